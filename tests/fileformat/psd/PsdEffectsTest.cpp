// Layer effects read from both encodings into the system's effect
// parameters: which objects give effects, their order, the conversions and
// clamps of each parameter, the global light, and the legacy block's words.
#include "PsdTestSupport.h"

#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerBlocks.h"
#include "fileformat/psd/PsdLayerEffects.h"

#include <gtest/gtest.h>

using namespace PsdTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::Document::LayerEffectKind;
using namespace Zorpa::Document;

namespace {

// Builds effect blocks in memory, parses them through PsdFileStruct over a buffer and compares the
// PsdEffectParams that come out. Descriptor tests pass through Effects, which parses a serialized
// object into a container tree and hands its "null" child to ReadDescriptorEffects; the legacy
// tests fill a tree with ReadLegacyEffects and convert it with ReadLegacyEffectParams. Reader
// keeps bytes, buffer and parser together, and their declaration order matters: the buffer points
// at the bytes member and the parser at the buffer, so they are built in that order and destroyed
// in reverse. Colour mode and global light are set by hand, because no file header or resources
// are read here.
struct Reader
{
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<PsdFileStruct> s;
    // The default argument passes its length because the literal starts with a zero byte: measured
    // as a C string it would be empty. The buffer takes the address of the member, not of the
    // parameter, which may be gone once the constructor returns.
    explicit Reader(const QByteArray& b = QByteArray("\0\0\0\0", 4), int colorMode = 3) : bytes(b), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        s = std::make_unique<PsdFileStruct>(&buffer, 1);
        s->ColorMode = int16_t(colorMode);
    }
};

// Parses the body of an object that must be called "null", since the result is looked up under
// that name. The global light has to be set on the parser before ReadDescriptorEffects runs, as
// that call gets nothing else to take it from.
std::vector<PsdEffectParams> Effects(const Descriptor& null, bool* hidden = nullptr, float angle = 30.0f,
                                     float altitude = 0.0f)
{
    Reader r(null.Body());
    r.s->GlobalAngle = angle;
    r.s->GlobalAltitude = altitude;
    ContainerNode::ptr_t root = ContainerNode::Create();
    r.s->ReadDescriptor(root);
    bool h = false, given = false;
    std::vector<PsdEffectParams> out = ReadDescriptorEffects(*r.s, root->GetContainer("null"), &h, &given);
    // A switch that is absent from the descriptor counts as not hidden: h means something here
    // once given says the item was there.
    if (hidden)
        *hidden = given && h;
    return out;
}

// Colour, opacity (50 percent) and spread (10) are fixed, so tests vary the remaining items.
// "uglg" is false, which makes the shadow's own "lagl" count instead of the global light.
Descriptor Shadow(double angle, double distance, double size, bool enabled = true, const char* mode = "Mltp")
{
    Descriptor d("DrSh");
    d.Bool("enab", enabled).Enum("Md  ", "BlnM", mode).Object("Clr ", RgbColor(255, 0, 0));
    d.Unit("Opct", "#Prc", 50).Bool("uglg", false).Unit("lagl", "#Ang", angle).Unit("Dstn", "#Pxl", distance);
    d.Unit("Ckmt", "#Pxl", 10).Unit("blur", "#Pxl", size).Bool("layerConceals", false);
    return d;
}

} // namespace

TEST(PsdEffects, ShadowParametersAreConvertedAndClamped)
{
    Descriptor null("null");
    // "masterFXSwitch" false is what makes hidden come out true; the shadow itself is still
    // enabled and is still returned.
    null.Bool("masterFXSwitch", false).Object("DrSh", Shadow(270, 5000, 12.5));
    bool hidden = false;
    const std::vector<PsdEffectParams> e = Effects(null, &hidden);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(e[0].kind, kEffectDropShadow);
    EXPECT_EQ(e[0].mode, 11);
    EXPECT_FLOAT_EQ(e[0].opacity, 0.5f);
    EXPECT_TRUE(e[0].hasColor);
    EXPECT_FLOAT_EQ(e[0].color.values[0], 1.0f);
    // 270 lies outside -180..180 and is turned by a full circle: 270 - 360 = -90.
    EXPECT_EQ(e[0].ints.at("Angle"), -90);
    // Distance is cut to its upper limit, 5000 to 3000, while the size of 12.5 below is rounded to
    // 13.
    EXPECT_EQ(e[0].ints.at("Distance"), 3000);
    EXPECT_EQ(e[0].ints.at("Spread"), 10);
    EXPECT_EQ(e[0].ints.at("Size"), 13);
    EXPECT_FALSE(e[0].bools.at("LayerKnocks"));
}

TEST(PsdEffects, AnglesRoundHalfAwayFromZeroAndTheGlobalLightReplacesThem)
{
    // Both ends of the range stay as they are, so -180 and 180 remain distinct. Beyond them a full
    // turn is taken off or added: 540 - 360 = 180 and -190 + 360 = 170. The halves move away from
    // zero, -30.5 to -31, where rounding half up would give -30.
    struct Case
    {
        double angle;
        int expected;
    } cases[] = {{-180, -180}, {180, 180}, {-30.5, -31}, {30.5, 31}, {540, 180}, {-190, 170}};
    for (const Case& c : cases) {
        Descriptor null("null");
        null.Object("DrSh", Shadow(c.angle, 1, 1));
        const std::vector<PsdEffectParams> e = Effects(null);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].ints.at("Angle"), c.expected) << c.angle;
    }
    Descriptor relief("ebbl");
    // The object's own angle of 10 differs from the global 120.4, so an expected 120 proves that
    // "uglg" picked the global light. The altitude comes from the same place and rounds from 25.5
    // to 26.
    relief.Bool("enab", true).Bool("uglg", true).Unit("lagl", "#Ang", 10).Unit("blur", "#Pxl", 0);
    relief.Enum("bvlS", "BESl", "Embs");
    Descriptor null("null");
    null.Object("ebbl", relief);
    const std::vector<PsdEffectParams> e = Effects(null, nullptr, 120.4f, 25.5f);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, kEffectEmboss);
    EXPECT_EQ(e[0].ints.at("Angle"), 120);
    EXPECT_EQ(e[0].ints.at("Altitude"), 26);
    EXPECT_EQ(e[0].ints.at("Size"), 1) << "blur 0 is clamped up to 1";
    // New combiners: Normal at full opacity without "hglM"/"hglO".
    EXPECT_EQ(e[0].mode, 2);
    EXPECT_FLOAT_EQ(e[0].opacity2, 1.0f);
}

// Known objects with "enab" give effects (switched off when it is false,
// unless "present" says the object only keeps the dialog's settings);
// lists run last first.
TEST(PsdEffects, KnownObjectsGiveEffectsSwitchedAsSavedAndListsRunBackwards)
{
    Descriptor glowOff("OrGl");
    glowOff.Bool("enab", false).Bool("present", true).Unit("blur", "#Pxl", 7);
    // Without an "enab" item the object gives no effect at all, not even a switched-off one.
    Descriptor glowNoEnab("IrGl");
    glowNoEnab.Unit("blur", "#Pxl", 3);
    Descriptor unknown("GrFl");
    unknown.Bool("enab", true);
    // Differs from the outer glow above in "present": both are switched off, but false here drops
    // the object, while true there keeps it as a disabled effect.
    Descriptor satinDialogOnly("ChFX");
    satinDialogOnly.Bool("enab", false).Bool("present", false);
    Descriptor null("null");
    null.Object("OrGl", glowOff).Object("IrGl", glowNoEnab).Object("GrFl", unknown).Object("ChFX", satinDialogOnly);
    // The angles 1, 2, 3 serve as labels for the order. The list comes out as 3, 2, 1, with the
    // disabled middle shadow still in its place.
    null.List("dropShadowMulti", {Shadow(1, 1, 1), Shadow(2, 1, 1, false), Shadow(3, 1, 1)});
    null.Object("DrSh", Shadow(4, 1, 1));
    const std::vector<PsdEffectParams> e = Effects(null);
    // One outer glow, three shadows from the list and the single "DrSh" make five; "IrGl", "GrFl"
    // and "ChFX" add nothing. The single shadow is kept beside the list, not taken as a duplicate
    // of it.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, kEffectOuterGlow);
    EXPECT_FALSE(e[0].enabled);
    EXPECT_EQ(e[0].ints.at("Size"), 7) << "a switched-off effect keeps its settings";
    EXPECT_EQ(e[1].ints.at("Angle"), 3);
    EXPECT_EQ(e[2].ints.at("Angle"), 2);
    EXPECT_FALSE(e[2].enabled) << "no \"present\" item: the object stands on the layer";
    EXPECT_EQ(e[3].ints.at("Angle"), 1);
    EXPECT_EQ(e[4].ints.at("Angle"), 4);
    for (size_t i : {1u, 3u, 4u})
        EXPECT_TRUE(e[i].enabled);
}

TEST(PsdEffects, StrokesAndGlowsTakeGradientColoursAndStrokePositions)
{
    auto stop = [](double r, uint32_t at) {
        Descriptor s("Clrt");
        s.Object("Clr ", RgbColor(r, 0, 0)).Long("Lctn", at);
        return s;
    };
    // Listed out of order: the stop at 0 comes second.
    Descriptor gradient("Grdn");
    // Red tells the two stops apart. Taking the first entry of the list would give 255, taking the
    // lowest "Lctn" gives 10, which is what the checks below expect.
    gradient.Double("Intr", 4096).List("Clrs", {stop(255, 2048), stop(10, 0)});
    Descriptor stroke("FrFX");
    // "PntT" set to "GrFl" makes the gradient supply the colour, so the blue "Clr " must lose.
    // "CtrF" is expected as position 1, and the width of 500 is cut to 200.
    stroke.Bool("enab", true).Enum("PntT", "FrFl", "GrFl").Enum("Styl", "FStl", "CtrF").Unit("Sz  ", "#Pxl", 500);
    stroke.Object("Clr ", RgbColor(0, 0, 255)).Object("Grad", gradient);
    Descriptor plain("FrFX");
    // Carries the same gradient but paints with "SClr", so blue must survive. It has no "Styl"
    // item, and the check below wants the "Position" key absent, not filled with a default.
    plain.Bool("enab", true).Enum("PntT", "FrFl", "SClr").Object("Clr ", RgbColor(0, 0, 255)).Object("Grad", gradient);
    Descriptor glow("IrGl");
    // A glow has no paint type item here: the mere presence of "Grad" is enough to replace the
    // green "Clr ".
    glow.Bool("enab", true).Object("Clr ", RgbColor(0, 255, 0)).Object("Grad", gradient);
    Descriptor null("null");
    null.List("frameFXMulti", {plain, stroke}).Object("IrGl", glow);
    const std::vector<PsdEffectParams> e = Effects(null);
    ASSERT_EQ(e.size(), 3u);
    // The list runs backwards: the gradient stroke first.
    EXPECT_EQ(e[0].kind, kEffectColorStroke);
    EXPECT_FLOAT_EQ(e[0].color.values[0], 10.0f / 255.0f) << "the first colour stop by location";
    EXPECT_EQ(e[0].ints.at("Position"), 1);
    EXPECT_EQ(e[0].ints.at("Size"), 200);
    EXPECT_FLOAT_EQ(e[1].color.values[2], 1.0f) << "another fill keeps its colour";
    EXPECT_FALSE(e[1].ints.count("Position"));
    EXPECT_EQ(e[2].kind, kEffectInnerGlow);
    EXPECT_FLOAT_EQ(e[2].color.values[0], 10.0f / 255.0f);
}

TEST(PsdEffects, OpacityItemsWithoutTheirPercentReadAsZero)
{
    Descriptor overlay("SoFi");
    // A value in the wrong unit is not reinterpreted: 80 "#Pxl" gives opacity 0, not 0.8.
    overlay.Bool("enab", true).Unit("Opct", "#Pxl", 80);
    Descriptor over("SoFi");
    over.Bool("enab", true).Unit("Opct", "#Prc", 150);
    Descriptor null("null");
    null.List("solidFillMulti", {overlay, over});
    const std::vector<PsdEffectParams> e = Effects(null);
    ASSERT_EQ(e.size(), 2u);
    // The list is reversed, so this is the second object, whose 150 percent is cut to 1.0.
    EXPECT_FLOAT_EQ(e[0].opacity, 1.0f);
    EXPECT_FLOAT_EQ(e[1].opacity, 0.0f);
}

TEST(PsdEffects, TheSourceIsTheFirstPresentBlockAndLegacyOnlyWithoutDescriptors)
{
    PsdLayerRecord record(0);
    Descriptor null("null");
    null.Object("DrSh", Shadow(10, 1, 1));
    Reader r(null.Body());
    r.s->ReadDescriptor(record.Tree(kTreeEffects));
    // Both trees are filled now, and the count of one below matches the single descriptor shadow:
    // the legacy entry adds nothing to it.
    record.Tree(kTreeLegacyEffects)->AddContainer(ContainerNode::Create("dsdw"));
    bool hidden = false, given = false;
    EXPECT_EQ(ReadRecordEffects(*r.s, record, &hidden, &given).size(), 1u);
    // An "lmfx" tree wins even when its "null" object is missing.
    record.Tree(kTreeMultiEffects)->AddContainer(ContainerNode::Create("other"));
    // The source is chosen by which tree has content, before looking at what it yields. There is
    // no fall back to the "DrSh" that gave one effect a moment ago.
    EXPECT_TRUE(ReadRecordEffects(*r.s, record, &hidden, &given).empty());
}

TEST(PsdEffects, LegacyBlocksReadTheirWordsByTheDocumentsColourMode)
{
    // A colour takes ten bytes, a leading word of 0 and four component words; the sizes 41, 51 and
    // 34 below depend on that.
    auto colour = [](int w1, int w2, int w3, int w4) { return Bytes().u16(0).u16(w1).u16(w2).u16(w3).u16(w4).b; };
    // Makes 16.16 fixed point. The step through int32_t is needed for negative values, since
    // converting a negative double straight to an unsigned type is undefined.
    auto fixed = [](double v) { return uint32_t(int32_t(v * 65536)); };
    // Builds a whole legacy block and returns its effects. The size must be 41 or 51: five 32-bit
    // values, one colour, two keys and three bytes make 20 + 10 + 8 + 3 = 41, and a second colour
    // brings it to 51.
    auto block = [&](int mode, const QByteArray& shadowColour, double angle, double distance, double blur, bool global,
                     int size) {
        Bytes effects;
        // The second word is the number of entries that follow: "cmnS", "dsdw" and "sofi".
        effects.u16(0).u16(3);
        effects.key4("8BIM").key4("cmnS").u32(7).u32(0).u8(1).u16(0);
        Bytes d;
        d.u32(2).u32(fixed(blur)).u32(fixed(0)).u32(fixed(angle)).u32(fixed(distance)).raw(shadowColour);
        d.key4("8BIM").key4("mul ").u8(1).u8(global).u8(191);
        if (size > 41)
            d.raw(shadowColour);
        effects.key4("8BIM").key4("dsdw").u32(uint32_t(size)).raw(d.b);
        // A second drop shadow replaces the first; then a solid fill.
        Bytes f;
        f.u32(2).key4("8BIM").key4("norm").raw(colour(0, 65535, 0, 0)).u8(255).u8(1).raw(colour(0, 0, 0, 0));
        effects.key4("8BIM").key4("sofi").u32(34).raw(f.b);
        Reader r(effects.b, mode);
        ContainerNode::ptr_t tree = ContainerNode::Create("0");
        ReadLegacyEffects(*r.s, tree, uint32_t(effects.size()));
        EXPECT_EQ(r.s->Pos(), effects.size()) << "the reader ends at the block's end";
        bool hidden = true, given = false;
        return ReadLegacyEffectParams(*r.s, tree, &hidden, &given);
    };
    // 200.4 rounds to 200 and wraps to -160. The distance stops at 300 here, against 3000 in a
    // descriptor. Blue is 32896 / 65535, which equals 128 / 255, and the opacity byte gives 191 /
    // 255 = 0.749.
    std::vector<PsdEffectParams> e = block(3, colour(65535, 0, 32896, 0), 200.4, 412.6, 12.4, false, 51);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kind, kEffectDropShadow);
    EXPECT_EQ(e[0].mode, 11);
    EXPECT_NEAR(e[0].opacity, 0.749f, 1e-3);
    EXPECT_FLOAT_EQ(e[0].color.values[0], 1.0f);
    EXPECT_FLOAT_EQ(e[0].color.values[2], 128.0f / 255.0f);
    EXPECT_EQ(e[0].ints.at("Angle"), -160);
    EXPECT_EQ(e[0].ints.at("Distance"), 300);
    EXPECT_EQ(e[0].ints.at("Size"), 12);
    EXPECT_EQ(e[1].kind, kEffectColorOverlay);
    EXPECT_FLOAT_EQ(e[1].color.values[1], 1.0f);
    // The global angle, and a Lab colour (words 10000, -50, 50).
    e = block(9, colour(10000, 0xEC78, 0x1388, 0), 0, 1, 1, true, 41);
    ASSERT_EQ(e.size(), 2u);
    // The shadow's own angle is 0 and neither the block nor Reader supplies 30, so this is the
    // global angle in force when nothing has set one.
    EXPECT_EQ(e[0].ints.at("Angle"), 30);
    EXPECT_EQ(e[0].color.model, 4);
    // Lab words are hundredths, the second and third signed: 10000 is L 100 and gives 1.0; 0xEC78
    // is -5000, so -50, and is shifted by 128 before the division by 255.
    EXPECT_NEAR(e[0].color.values[0], 1.0f, 1e-6);
    EXPECT_NEAR(e[0].color.values[1], (-50.0 + 128.0) / 255.0, 1e-6);
    // A duotone document keeps no colours.
    e = block(8, colour(1, 2, 3, 4), 0, 1, 1, false, 41);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FALSE(e[0].hasColor);
}

TEST(PsdEffects, LegacyBevelStylesAndTheDownwardLight)
{
    auto bevel = [](int style, double angle, bool up, double blur) {
        auto fixed = [](double v) { return uint32_t(int32_t(v * 65536)); };
        Bytes b;
        b.u32(2).u32(fixed(angle)).u32(fixed(1)).u32(fixed(blur));
        b.key4("8BIM").key4("scrn").key4("8BIM").key4("mul ");
        b.u16(0).u16(65535).u16(65535).u16(65535).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
        // The two opacity bytes are read as percent, unlike the shadow's: 75 gives 0.75 and 191 is
        // cut to 1.0. The last byte is the direction; 0 turns the light by half a circle.
        b.u8(style).u8(75).u8(191).u8(1).u8(0).u8(up);
        Bytes effects;
        effects.u16(0).u16(1).key4("8BIM").key4("bevl").u32(58).raw(b.b);
        Reader r(effects.b, 3);
        ContainerNode::ptr_t tree = ContainerNode::Create("0");
        ReadLegacyEffects(*r.s, tree, uint32_t(effects.size()));
        bool hidden = false, given = false;
        return ReadLegacyEffectParams(*r.s, tree, &hidden, &given);
    };
    std::vector<PsdEffectParams> e = bevel(3, 120, false, 0.2);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, kEffectEmboss);
    // 120 + 180 = 300, which wraps to -60. In the second call -170 + 180 = 10 needs no wrap.
    EXPECT_EQ(e[0].ints.at("Angle"), -60);
    EXPECT_EQ(e[0].ints.at("Size"), 1);
    EXPECT_FLOAT_EQ(e[0].opacity, 0.75f);
    EXPECT_FLOAT_EQ(e[0].opacity2, 1.0f);
    EXPECT_EQ(e[0].mode, 21);
    EXPECT_EQ(e[0].mode2, 11);
    e = bevel(2, -170, false, 150);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, kEffectBevel);
    EXPECT_EQ(e[0].ints.at("Angle"), 10);
    EXPECT_EQ(e[0].ints.at("Size"), 200);
}
