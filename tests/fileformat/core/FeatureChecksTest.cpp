// What a save would lose: the colour-model codes, the document and layer
// feature checks, the lost bits that follow from used and kept, the layer
// counter, and the save options' kept-feature setters.
#include "FakeFormat.h"

#include "cmm/ProfileRegistry.h"
#include "document/DocumentData.h"
#include "document/LayerEffects.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "fileformat/FileSaveOptions.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;
using DataStorage::PixelPlane;

namespace {

// Checks which features a document uses and which of them a given format would drop. Each test
// builds a plane, profile, metadata or layer tree by hand, passes it to a FakeFormat made by like
// from capability bits and a mapping number, and compares the two bit sets that come back. A
// feature counts as lost when it is used and the capabilities lack it, or when the mapping changes
// the colour model or depth. The last tests drop the document and work on the save options alone,
// where used and kept bits decide the lost ones.
FakeSpec like(int caps, int mapping)
{
    FakeSpec s;
    s.caps = caps;
    s.mapping = mapping;
    return s;
}

// The 70 by 70 default is relied on by the single-pixel test, which addresses the pixel at 69, 69.
PixelPlane makePlane(uint32_t mask, int type, QSize size = QSize(70, 70)) { return PixelPlane(mask, type, size); }

// Takes an opacity from 0 to 1 and scales it to the channel's own type, since fillRect gets only a
// pointer to the value: 0.5 becomes 127 in 8 bits, 32767 in 16 bits and stays 0.5 in the floating
// types. The plane must have channel 13, so callers use a mask with bit 0x2000, such as 8220.
void fillAlpha(PixelPlane& plane, double value)
{
    DataStorage::DataChannel* alpha = plane.GetChannelForWrite(13);
    switch (alpha->type()) {
    case kType8: {
        const uint8_t v = uint8_t(value * 255);
        DataStorage::fillRect(*alpha, alpha->bounds(), &v);
        break;
    }
    case kType16: {
        const uint16_t v = uint16_t(value * 65535);
        DataStorage::fillRect(*alpha, alpha->bounds(), &v);
        break;
    }
    case kTypeFloat: {
        const float v = float(value);
        DataStorage::fillRect(*alpha, alpha->bounds(), &v);
        break;
    }
    default: {
        const double v = value;
        DataStorage::fillRect(*alpha, alpha->bounds(), &v);
        break;
    }
    }
}

// A layer of any kind number, for the kinds the document folder does not build.
class KindLayer : public Layer
{
public:
    // The number comes back unchanged from LayerType, which lets a test feed the layer counter a
    // kind without building a real layer of it.
    explicit KindLayer(int kind) : kind_(kind) {}
    Scriptable* Clone() const override { return new KindLayer(kind_); }
    int LayerType() const override { return kind_; }
    void ContentFlags(uint32_t& flags) const override { flags = 0; }
    void UpdateBounds(const IntRect*) override {}

private:
    int kind_;
};

// Reports the emboss type, whatever its name says. The layer test needs only that some effect sits
// on a raster layer.
class DropShadowLike : public LayerEffect
{
public:
    Scriptable* Clone() const override { return new DropShadowLike(); }
    int GetPlacement() const override { return 0; }
    int GetEffectType() const override { return kEffectEmboss; }
};

} // namespace

TEST(FormatCodes, ColorModelOfChannelMasks)
{
    struct Case
    {
        uint32_t mask;
        int model;
    };
    // The decimal masks are a colour set plus the alpha bit 0x2000: 8220 is 0x1C with alpha, 8672
    // is 0x1E0 with alpha and 11776 is 0xE00 with alpha. Alpha does not change the model, but
    // alpha alone has none. Incomplete or mixed sets give kModelOther: 0x0C lacks one RGB channel,
    // 0x1E adds gray to RGB, and 0x3C adds a CMYK channel.
    const Case cases[] = {
        {DataStorage::kColorsGray, kModelGray},
        {DataStorage::kMaskGray, kModelGray},
        {DataStorage::kColorsRGB, kModelRGB},
        {8220, kModelRGB},
        {DataStorage::kColorsCMYK, kModelCMYK},
        {8672, kModelCMYK},
        {0xE00, kModelLab},
        {11776, kModelLab},
        {0x1000, kModelIndexed},
        {0x1E, kModelOther},
        {0x0C, kModelOther},
        {0x2000, kModelOther},
        {0x3C, kModelOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorModelOfMask(c.mask), c.model) << std::hex << c.mask;
}

TEST(FeatureChecks, DocumentFeaturesTable)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        int type;
        double alpha; // < 0: no alpha channel
        int caps;
        int mapping;
        int used, lost;
    };
    // Of the capability sums, 27 lacks the alpha bit 0x4, while 15 and 7 have it. In the CMYK
    // float row, mapping 1 turns CMYK into RGB and float into 8 bits, so both the colour space and
    // the depth are lost. Gray16 under mapping 3 keeps model and depth, so nothing is.
    const Case cases[] = {
        // JPEG-like: 8-bit only, no alpha capability.
        {"RGB16 for JPEG: depth, not colour space", 0x1C, kType16, -1, 27, 2, 0, kLostBitDepth},
        {"RGBA16 opaque for JPEG: no alpha use", 8220, kType16, 1.0, 27, 2, 0, kLostBitDepth},
        {"RGBA8 half for JPEG: transparency lost", 8220, kType8, 0.5, 27, 2, kFeatureAlpha, kLostTransparency},
        {"Lab for PNG: colour space", 0xE00, kType8, -1, 15, 3, 0, kLostColorSpace},
        {"Gray16 for PNG: nothing", 0x2, kType16, -1, 15, 3, 0, 0},
        {"CMYK float for BMP", 0x1E0, kTypeFloat, -1, 7, 1, 0, kLostColorSpace | kLostBitDepth},
        {"RGBA float half for BMP: alpha kept", 8220, kTypeFloat, 0.5, 7, 1, kFeatureAlpha, kLostBitDepth},
        {"RGBA double zero alpha for unchanged", 8220, kTypeDouble, 0.0, 7, 0, kFeatureAlpha, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFormat f(like(c.caps, c.mapping));
        PixelPlane plane = makePlane(c.mask, c.type);
        // Zero is a real case, fully transparent, so only a negative alpha skips the fill; those
        // rows have no channel 13 to fill.
        if (c.alpha >= 0)
            fillAlpha(plane, c.alpha);
        // Starting from -1, with every bit set, shows that the check assigns both results instead
        // of adding bits to them.
        int used = -1, lost = -1;
        f.CheckDocumentFeatures(plane, ProfilePtr(), MetaDataPtr(), used, lost);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(lost, c.lost);
    }
}

TEST(FeatureChecks, OneTransparentPixelMakesAlphaUsed)
{
    FakeFormat jpegLike(like(27, 2));
    PixelPlane plane = makePlane(8220, kType8);
    fillAlpha(plane, 1.0);
    const uint8_t zero = 0;
    // Clears only the last pixel of the last row, so a scan that stopped short of the right or
    // bottom edge would still call the plane opaque.
    DataStorage::fillRect(*plane.GetChannelForWrite(13), DataStorage::DataChannel::Rect(69, 69, 70, 70), &zero);
    int used = 0, lost = 0;
    jpegLike.CheckDocumentFeatures(plane, ProfilePtr(), MetaDataPtr(), used, lost);
    EXPECT_EQ(used & kFeatureAlpha, kFeatureAlpha);
    EXPECT_EQ(lost & kLostTransparency, kLostTransparency);
}

TEST(FeatureChecks, ProfileIsUsedOnlyWhenTheColourSpaceStays)
{
    auto* registry = DataStorage::cManagerCMM_Profile::Instance();
    ASSERT_NE(registry, nullptr);
    const ProfilePtr srgb = registry->FindProfile(DataStorage::cManagerCMM_Profile::BuiltInProfileName(kModelRGB));
    // Stops here because an empty profile would make the rows below fail for a reason unrelated to
    // the feature check.
    ASSERT_TRUE(srgb);
    struct Case
    {
        uint32_t mask;
        int caps, mapping;
        int used, lost;
    };
    // The same sRGB profile goes with every mask. The Lab row has the profile bit 0x8 in its
    // capabilities (15), yet the profile is neither used nor lost, because mapping 3 turns Lab
    // into RGB and only the colour space is reported.
    const Case cases[] = {
        {0x1C, 27, 2, kFeatureProfile, 0},           // JPEG keeps profiles
        {0x1C, 7, 1, kFeatureProfile, kLostProfile}, // BMP does not
        {0xE00, 15, 3, 0, kLostColorSpace},          // Lab to PNG: converted anyway
    };
    for (const Case& c : cases) {
        FakeFormat f(like(c.caps, c.mapping));
        int used = 0, lost = 0;
        f.CheckDocumentFeatures(makePlane(c.mask, kType8), srgb, MetaDataPtr(), used, lost);
        EXPECT_EQ(used, c.used) << std::hex << c.mask;
        EXPECT_EQ(lost, c.lost) << std::hex << c.mask;
    }
}

TEST(FeatureChecks, MetadataSections)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> sections;
        bool author;
        int caps;
        int used, lost;
    };
    // GPS and TMP count for nothing, and STD counts only once it holds an author. EXIF metadata
    // shares one bit with IPTC and XMP, while a section name outside the known ones counts as own
    // information. The TMPX row shows that names are compared whole, not by prefix.
    const Case cases[] = {
        {"GPS and TMP only", {"GPS", "TMP"}, false, 7, 0, 0},
        {"STD without author", {"STD"}, false, 7, 0, 0},
        {"STD Author", {"STD"}, true, 7, kFeatureExif, kLostExif},
        {"EXIF kept", {"EXIF"}, false, 27, kFeatureExif, 0},
        {"IPTC and XMP", {"IPTC", "XMP", "TEXT"}, false, 7, kFeatureExif, kLostExif},
        {"own section", {"ZorpaLayers"}, false, 7, kFeatureOwnInfo, kLostOwnInfo},
        {"own section kept", {"ZorpaLayers"}, false, kFeatureAll, kFeatureOwnInfo, 0},
        {"TMP and an own section", {"TMP", "TMPX"}, false, 7, kFeatureOwnInfo, kLostOwnInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetaDataPtr meta(new MetaData());
        for (const char* s : c.sections)
            meta->MakeSection(s);
        if (c.author)
            meta->MakeSection("/STD")->SetValue("Author", QStringLiteral("me"));
        // Mapping 0 changes nothing, and the plane has neither alpha nor a profile, so any bit
        // reported comes from the sections.
        FakeFormat f(like(c.caps, 0));
        int used = 0, lost = 0;
        f.CheckDocumentFeatures(makePlane(0x1C, kType8), ProfilePtr(), meta, used, lost);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(lost, c.lost);
    }
}

TEST(FeatureChecks, LayersCountVisitorAndLayeredCheck)
{
    struct Case
    {
        const char* name;
        int layers, nonRaster, smart, kind6;
        int used, lost; // for a format without layer capabilities (7)
    };
    // Picks the document by the row's name, so a renamed row must be renamed here too. A name
    // without a branch gives a document with no layers, which is what the "empty" row wants.
    auto build = [](const char* name) {
        DocumentData::ptr_t doc(new DocumentData());
        const std::string n = name;
        if (n == "one raster") {
            doc->AddLayer(Layer::ptr_t(new RasterLayer()), 0, 0, 0);
        } else if (n == "raster with effect") {
            RasterLayer::ptr_t layer(new RasterLayer());
            layer->InsertEffect(LayerEffect::ptr_t(new DropShadowLike()), 0);
            doc->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
        } else if (n == "group with raster") {
            // The number AddLayer returns for the group is passed on as the second argument of the
            // next call, which puts the raster inside the group.
            const uint32_t g = doc->AddLayer(Layer::ptr_t(new LayerGroup()), 0, 0, 0);
            doc->AddLayer(Layer::ptr_t(new RasterLayer()), g, 0, 0);
        } else if (n == "one text layer") {
            doc->AddLayer(Layer::ptr_t(new KindLayer(3)), 0, 0, 0);
        } else if (n == "smart object") {
            doc->AddLayer(Layer::ptr_t(new SmartObjectLayer()), 0, 0, 0);
        } else if (n == "kind 6") {
            doc->AddLayer(Layer::ptr_t(new KindLayer(6)), 0, 0, 0);
        }
        return doc;
    };
    // An effect counts as a layer, so one raster with one effect gives 2 and sets kFeatureLayers,
    // while a count of 1 does not. A group counts as a layer and as non-raster. A smart object
    // sets its own bit on top of the non-raster one, and kind 6 adds own information.
    const Case cases[] = {
        {"empty", 0, 0, 0, 0, 0, 0},
        {"one raster", 1, 0, 0, 0, 0, 0},
        {"raster with effect", 2, 0, 0, 0, kFeatureLayers, kLostLayers},
        {"group with raster", 2, 1, 0, 0, kFeatureLayers | kFeatureNonRasterLayers, kLostLayers | kLostNonRasterLayers},
        {"one text layer", 1, 1, 0, 0, kFeatureNonRasterLayers, kLostNonRasterLayers},
        {"smart object", 1, 1, 1, 0, kFeatureNonRasterLayers | kFeatureSmartObjects,
         kLostNonRasterLayers | kLostSmartObjects},
        {"kind 6", 1, 1, 0, 1, kFeatureNonRasterLayers | kFeatureOwnInfo, kLostNonRasterLayers | kLostOwnInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData::ptr_t doc = build(c.name);
        FileFormat::LayersCountVisitor counter;
        // The walk starts at the root, which is not counted itself: the empty document must give
        // 0.
        doc->Root()->Accept(counter);
        EXPECT_EQ(counter.LayerCount, c.layers);
        EXPECT_EQ(counter.NonRasterCount, c.nonRaster);
        EXPECT_EQ(counter.SmartObjectCount, c.smart);
        EXPECT_EQ(counter.Kind6Count, c.kind6);

        DocumentStateList states;
        // The current index keeps its default here, and no row expects kFeatureCurrentEntry; the
        // block after the loop sets it.
        states.entries.push_back({doc});
        FakeFormat flat(like(7, 0));
        int used = 0, lost = 0;
        flat.CheckLayerFeatures(states, makePlane(0x1C, kType8), used, lost);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(lost, c.lost);

        // Option bit 2 skips the walk; a layered format loses nothing.
        flat.OptionWord = 4;
        // used still holds the row's bits from the call before, so a 0 afterwards shows that the
        // skipped walk also resets it.
        flat.CheckLayerFeatures(states, makePlane(0x1C, kType8), used, lost);
        EXPECT_EQ(used, 0);
        FakeFormat layered(like(kFeatureAll, 0));
        layered.CheckLayerFeatures(states, makePlane(0x1C, kType8), used, lost);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(lost, 0);
    }
    // A current index marks the current entry; a negative one does not.
    DocumentStateList states;
    // One raster gave no bits in the table, so whatever is reported here comes from the current
    // index alone.
    states.entries.push_back({build("one raster")});
    states.current = 0;
    FakeFormat flat(like(7, 0));
    int used = 0, lost = 0;
    flat.CheckLayerFeatures(states, makePlane(0x1C, kType8), used, lost);
    EXPECT_EQ(used, kFeatureCurrentEntry);
    EXPECT_EQ(lost, kLostCurrentEntry);
}

TEST(SaveOptions, UpdateLostFeaturesTable)
{
    struct Case
    {
        int used, kept, lostBefore, lostAfter;
    };
    // A feature that is used but not kept becomes a lost bit, and its value may differ: 0x4 gives
    // 0x2, 0x8 gives 0x4, 0x10 gives 0x8 and 0x800 gives 0x10, while 0x40 to 0x400 keep theirs.
    // The lost bits 0x20, 0x800 and 0x1000 have no such source and pass through. In the last row
    // everything used is kept, so 0x7FE shrinks to 0x20.
    const Case cases[] = {
        {0x4, 0, 0, 0x2},
        {0x4, 0x4, 0x2, 0},
        {0x8, 0, 0, 0x4},
        {0x10, 0, 0, 0x8},
        {0x40 | 0x80 | 0x100 | 0x200 | 0x400, 0, 0, 0x40 | 0x80 | 0x100 | 0x200 | 0x400},
        {0x800, 0, 0, 0x10},                                  // not 0x800
        {0, 0, 0x20 | 0x800 | 0x1000, 0x20 | 0x800 | 0x1000}, // untouched bits
        {0, 0, 0x2 | 0x4 | 0x8 | 0x10, 0},                    // stale bits cleared
        {0x7FC, 0x7FC, 0x7FE, 0x20},
    };
    FakeFormat f(like(7, 0));
    for (const Case& c : cases) {
        FakeSaveOptions o(&f, c.used, c.lostBefore, QString());
        // Set after construction because the constructor reads kept features from the settings,
        // which an earlier object's destructor may have written.
        o.Kept = c.kept;
        EXPECT_EQ(o.UpdateLostFeatures(), c.lostAfter) << std::hex << c.used << " " << c.kept;
        EXPECT_EQ(o.Lost, c.lostAfter);
    }
}

TEST(SaveOptions, KeptFeatureSetters)
{
    using Setter = void (FileSaveOptionsBase::*)(bool);
    const std::pair<Setter, int> setters[] = {
        {&FileSaveOptionsBase::SetUsedAlpha, 0x4},      {&FileSaveOptionsBase::SetUsedProfile, 0x8},
        {&FileSaveOptionsBase::SetUsedExif, 0x10},      {&FileSaveOptionsBase::SetUsedLayers, 0x40},
        {&FileSaveOptionsBase::SetUsedDocPaths, 0x200}, {&FileSaveOptionsBase::SetUsedSelections, 0x400},
        {&FileSaveOptionsBase::SetUsedOwnInfo, 0x800},
    };
    // Declared before the options so that it is destroyed after them; their destructor still asks
    // it for its capabilities.
    FakeFormat f(like(0, 0)); // no kept features read from settings
    FakeSaveOptions o(&f, 0, 0, QString());
    EXPECT_EQ(o.Kept, 0);
    // Each bit is checked alone and then cleared back to 0, so a setter that touched another
    // feature's bit would fail here.
    for (const auto& [setter, bit] : setters) {
        (o.*setter)(true);
        EXPECT_EQ(o.Kept, bit);
        (o.*setter)(false);
        EXPECT_EQ(o.Kept, 0);
    }
}
