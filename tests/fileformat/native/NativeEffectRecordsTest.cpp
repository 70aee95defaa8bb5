// The layer-effect records of native documents: the byte layout of a record
// and its list, every kind written and read back with settings away from
// its defaults, the read rules of ranges, positions and old relief records,
// unknown records skipped, the drop shadow's knock-out flag kept where an
// older reader does not look, and short records refused.
#include "NativeRecordBytes.h"

#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::ColorExchange;
using NativeRecordBytes::Le;

namespace {

// Hands out the table of hooks that the helpers below use for one record; ListOf and ReadList pass
// the same table on, so single records and whole lists run through the same writer and reader.
const NativeLayerKinds::Services& Kinds()
{
    const NativeLayerKinds::Services* k = NativeLayerKinds::Get();
    EXPECT_TRUE(k && k->writeEffect && k->readEffect);
    return *k;
}

// The model number 2 means three components are in use, as fractions of 1; values[3] is the alpha,
// opaque unless a caller says otherwise.
ColorExchange Rgb(float r, float g, float b, float a = 1.0f)
{
    ColorExchange c(2);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = a;
    return c;
}

// Each call makes a new combiner, so two effects, or the highlight and shadow of one effect, do
// not share one and a change to one cannot show up in another.
LayerCombiner::ptr_t Combiner(int mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(mode);
    c->SetOpacity(opacity);
    return c;
}

// id is an output: writeEffect fills it in. The record's own bytes do not name its kind, so a
// caller must keep the id and pass it to ReadRecord to get the effect back.
QByteArray RecordOf(const LayerEffect& e, uint32_t& id)
{
    return NativeRecordBytes::Written([&](ZorpaFileStruct& out) { Kinds().writeEffect(out, e, id); });
}

// The effect is assigned only if readEffect returns, so after a failed read the result is null and
// the message goes to error when the caller gave one.
LayerEffect::ptr_t ReadRecord(const QByteArray& bytes, uint32_t id, QString* error = nullptr)
{
    LayerEffect::ptr_t e;
    const QString message =
        NativeRecordBytes::Read(bytes, [&](BlockFileStruct& in) { e = Kinds().readEffect(in, id); });
    if (error)
        *error = message;
    return e;
}

// Every kind with each of its settings away from the class defaults.
std::vector<LayerEffect::ptr_t> EveryKind()
{
    std::vector<LayerEffect::ptr_t> list;
    // Effects are pushed in kind order, so an effect's index in the list is its kind; the test of
    // unknown records picks its effects that way.
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        // Kinds 0, 3, 6 and 9 are disabled and the rest enabled, so a reader that dropped the flag
        // or fixed it to one value would fail.
        e->SetDisabled(kind % 3 == 0);
        switch (kind) {
        case kEffectColorOverlay: {
            auto& p = static_cast<ColorOverlay&>(*e).ParamsForWrite();
            p.combiner = Combiner(12, 0.3f);
            p.colour = Rgb(0.1f, 0.6f, 0.2f, 0.75f);
            break;
        }
        case kEffectDropShadow: {
            auto& p = static_cast<DropShadow&>(*e).ParamsForWrite();
            // One of the four numbers is negative, so its sign has to survive the trip through a
            // four-byte word. The closing false also makes this record longer than its 39-byte
            // layout.
            p = {Combiner(7, 0.45f), Rgb(0.2f, 0.1f, 0.9f), 33, -40, 12, 41, false};
            break;
        }
        case kEffectInnerShadow: {
            auto& p = static_cast<InnerShadow&>(*e).ParamsForWrite();
            p = {Combiner(9, 0.8f), Rgb(1, 0.5f, 0), 4, 210, 17, 3};
            break;
        }
        case kEffectOuterGlow:
        case kEffectInnerGlow: {
            // Both glows are filled by one statement, since their parameters bind to one
            // reference. The three numbers lie between 1 and 100, so the clamp of the glow range
            // on reading cannot change them, and 21 + kind differs between the two, so a mix-up
            // would show.
            auto& p = kind == kEffectOuterGlow ? static_cast<OuterGlow&>(*e).ParamsForWrite()
                                               : static_cast<InnerGlow&>(*e).ParamsForWrite();
            p = {Combiner(14, 0.55f), Rgb(0.3f, 0.3f, 0.0f), 21 + kind, 77, 19};
            break;
        }
        case kEffectSatin: {
            auto& p = static_cast<Satin&>(*e).ParamsForWrite();
            p = {Combiner(5, 0.9f), Rgb(0, 0, 1), 8, 90, 13, true};
            break;
        }
        case kEffectColorStroke: {
            auto& p = static_cast<ColorStroke&>(*e).ParamsForWrite();
            p = {Combiner(3, 0.7f), Rgb(1, 1, 0), 9, 4, 2};
            break;
        }
        // Takes the kinds without a case above: bevel, emboss and scarf. The cast holds only while
        // these derive from BaseEmboss, so a new kind of another class needs its own case before
        // this one.
        default: {
            auto& p = static_cast<BaseEmboss&>(*e).ParamsForWrite();
            p.highlight = Combiner(16, 0.25f);
            p.shadow = Combiner(11, 0.65f);
            p.highlightColour = Rgb(0.9f, 0.8f, 0.7f);
            p.shadowColour = Rgb(0.1f, 0.0f, 0.3f, 0.5f);
            p.isUp = false;
            p.size = 14;
            p.smooth = 6;
            p.angle = 60;
            p.altitude = 44;
            p.depth = 120;
            p.border = 30;
            p.gradient = 80;
            // Each relief kind gets a position other than the one its reader falls back to: emboss
            // 2 instead of 1, bevel 1 instead of 0, scarf 0 instead of 2. A position lost on the
            // way would otherwise go unnoticed.
            p.position = (kind == kEffectEmboss) ? 2 : (kind == kEffectBevel ? 1 : 0);
            break;
        }
        }
        list.push_back(e);
    }
    return list;
}

// The list written as a layer's effects container.
QByteArray ListOf(const std::vector<LayerEffect::ptr_t>& effects)
{
    return NativeRecordBytes::Written(
        [&](ZorpaFileStruct& out) { WriteLayerEffects(out, effects, NativeLayerKinds::Get()); });
}

// The effects a layer reads from a container of these bytes.
std::vector<LayerEffect::ptr_t> ReadList(const QByteArray& bytes, QString* error = nullptr)
{
    // A bare layer is enough to receive the effects, since the container holds nothing that refers
    // to its pixels.
    RasterLayer layer;
    const QString message = NativeRecordBytes::Read(bytes, [&](BlockFileStruct& in) {
        // Plays the part of the layer block's directory: a single effects entry that starts at 0
        // and spans the whole array, so the container's own directory is found at its end.
        const BlockDirectory dir = {BlockEntry{NativeId::kEffects, 0, uint64_t(bytes.size())}};
        ReadLayerEffects(in, layer, dir, 0, NativeLayerKinds::Get());
    });
    if (error)
        *error = message;
    // Returned by value, because the layer ends with this call.
    return layer.Effects();
}

TEST(NativeEffectRecords, OneOverlayIsTwentyThreeBytesAndAOneEntryDirectory)
{
    // The numbers are exact in binary (0.5, 1, 0, 0.25), so the expected bytes can be written down
    // without rounding.
    LayerEffect::ptr_t e = CreateLayerEffect(kEffectColorOverlay);
    auto& p = static_cast<ColorOverlay&>(*e).ParamsForWrite();
    p.combiner = Combiner(2, 0.5f);
    p.colour = Rgb(1, 0, 0.25f);
    const QByteArray bytes = ListOf({e});
    // Disabled flag 1 byte, mode 4, opacity 4, colour 14, which makes 23. The colour opens with
    // its own length (0x0e is 14) and its model, followed by three floats; the opaque alpha is not
    // stored.
    const QByteArray expected = QByteArray(1, 0) + Le<uint32_t>(2) + Le<float>(0.5f) + QByteArray("\x0e\x02", 2) +
                                Le<float>(1) + Le<float>(0) + Le<float>(0.25f);
    // What follows the 23 bytes is the directory, so the list has to be longer than the record.
    ASSERT_GT(bytes.size(), 23);
    EXPECT_EQ(bytes.left(23).toHex(), expected.toHex());
    NativeRecordBytes::Read(bytes, [](BlockFileStruct& in) {
        const BlockDirectory dir = in.ReadBlockDirectory();
        // A failed ASSERT leaves only the lambda, which is enough to keep dir[0] from being read
        // in an empty directory.
        ASSERT_EQ(dir.size(), 1u);
        EXPECT_EQ(dir[0].id, 14u);
        EXPECT_EQ(dir[0].size, 23u);
    });
}

TEST(NativeEffectRecords, EveryKindReadsBackEqualAndWritesTheSameBytes)
{
    const std::vector<LayerEffect::ptr_t> effects = EveryKind();
    const QByteArray first = ListOf(effects);
    QString error;
    const std::vector<LayerEffect::ptr_t> read = ReadList(first, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(read.size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i]->GetEffectType(), effects[i]->GetEffectType());
        // Compared apart from IsEqual, so that a lost flag is reported by itself.
        EXPECT_EQ(read[i]->IsDisabled(), effects[i]->IsDisabled());
        EXPECT_TRUE(read[i]->IsEqual(*effects[i]));
    }
    // Writing the effects that were read must give the first bytes again, which also catches a
    // stored value that IsEqual does not look at.
    EXPECT_EQ(ListOf(read).toHex(), first.toHex());
}

TEST(NativeEffectRecords, RecordIdsFollowTheKind)
{
    // Kind 0 to 9 in the writer's table.
    const uint32_t ids[kLayerEffectKindCount] = {44, 14, 16, 21, 24, 22, 20, 15, 43, 45};
    // The ids are stored in files, so a changed number would make existing documents read as
    // another kind or lose the effect. None of them is 17, 18 or 19, which the reader takes for
    // the old relief records.
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        uint32_t id = 0;
        RecordOf(*CreateLayerEffect(kind), id);
        EXPECT_EQ(id, ids[kind]) << kind;
    }
}

TEST(NativeEffectRecords, GlowRangeIsClampedOnReading)
{
    // The valid range is 1 to 100. The -5 also shows that the word is read as signed: taken as
    // unsigned it would be huge and clamp to 100, not to 1.
    for (auto [stored, read] : {std::pair<int, int>{0, 1}, {250, 100}, {-5, 1}, {64, 64}}) {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectOuterGlow);
        // Writing straight to the field lets values outside the range get as far as the record.
        static_cast<OuterGlow&>(*e).ParamsForWrite().range = stored;
        uint32_t id = 0;
        const QByteArray bytes = RecordOf(*e, id);
        const LayerEffect::ptr_t back = ReadRecord(bytes, id);
        ASSERT_TRUE(back);
        EXPECT_EQ(static_cast<const OuterGlow&>(*back).Params().range, read) << stored;
    }
}

TEST(NativeEffectRecords, LayerKnocksOffIsKeptAfterTheLayoutOlderReadersStopAt)
{
    LayerEffect::ptr_t e = CreateLayerEffect(kEffectDropShadow);
    // Only the value false takes extra bytes. They come after the layout, so a reader that stops
    // at 39 bytes still gets the other settings.
    static_cast<DropShadow&>(*e).ParamsForWrite().knocksOut = false;
    uint32_t id = 0;
    const QByteArray bytes = RecordOf(*e, id);
    // The layout: head 9, colour 14 (opaque RGB), four words.
    const int layout = 9 + 14 + 16;
    ASSERT_GT(bytes.size(), layout);
    const LayerEffect::ptr_t back = ReadRecord(bytes, id);
    EXPECT_FALSE(static_cast<const DropShadow&>(*back).Params().knocksOut);
    // A record of the layout alone (the form without the extras) reads with
    // the class default.
    const LayerEffect::ptr_t plain = ReadRecord(bytes.left(layout), id);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(static_cast<const DropShadow&>(*plain).Params().knocksOut);
    // A shadow that knocks out writes the layout alone.
    static_cast<DropShadow&>(*e).ParamsForWrite().knocksOut = true;
    // Without the extra bytes the size is exactly 9 + 14 + 16 = 39, and reading then relies on the
    // class default being true.
    EXPECT_EQ(RecordOf(*e, id).size(), layout);
}

QByteArray OldBevel(uint32_t highlightPercent, uint32_t shadowPercent)
{
    // The old form has one mode and opacity for both sides, then a highlight colour of 14 bytes
    // and a shadow colour of 6 (model 1, one float), the two percentages, seven words of settings
    // and a position byte: 9 + 14 + 6 + 8 + 28 + 1 = 66 bytes.
    return QByteArray(1, 1) + Le<uint32_t>(8) + Le<float>(0.9f) + QByteArray("\x0e\x02", 2) + Le<float>(1) +
           Le<float>(1) + Le<float>(0.5f) + QByteArray("\x06\x01", 2) + Le<float>(0.2f) +
           Le<uint32_t>(highlightPercent) + Le<uint32_t>(shadowPercent) + Le<uint32_t>(12) + Le<uint32_t>(5) +
           Le<uint32_t>(120) + Le<uint32_t>(25) + Le<uint32_t>(40) + Le<uint32_t>(60) + Le<uint32_t>(7) +
           QByteArray(1, 3);
}

TEST(NativeEffectRecords, AnOldBevelRecordTakesItsPercentagesAndDefaults)
{
    // The head's opacity of 0.9 must not come through: the highlight takes 75 / 100 and the shadow
    // 40 / 100.
    const LayerEffect::ptr_t e = ReadRecord(OldBevel(75, 40), 17);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->GetEffectType(), kEffectBevel);
    EXPECT_TRUE(e->IsDisabled());
    const ReliefParams& p = static_cast<const BaseEmboss&>(*e).Params();
    EXPECT_EQ(p.highlight->Mode(), 8);
    EXPECT_FLOAT_EQ(p.highlight->Opacity(), 0.75f);
    // The record's only mode, 8, goes to the highlight; the shadow's mode is a default, and so is
    // isUp below, since the record has no field for either.
    EXPECT_EQ(p.shadow->Mode(), 2);
    EXPECT_FLOAT_EQ(p.shadow->Opacity(), 0.40f);
    EXPECT_TRUE(p.isUp);
    EXPECT_FLOAT_EQ(p.highlightColour.values[2], 0.5f);
    EXPECT_EQ(p.shadowColour.model, 1);
    EXPECT_EQ(p.size, 12);
    EXPECT_EQ(p.smooth, 5);
    EXPECT_EQ(p.angle, 120);
    EXPECT_EQ(p.altitude, 25);
    EXPECT_EQ(p.depth, 40);
    EXPECT_EQ(p.border, 60);
    EXPECT_EQ(p.gradient, 7);
    // The stored byte is one more than the position, so 3 reads as 2.
    EXPECT_EQ(p.position, 2);
    // Ids 18 and 19 are the old emboss and scarf; percentages above 100
    // clamp with the opacity setter.
    EXPECT_EQ(ReadRecord(OldBevel(75, 40), 18)->GetEffectType(), kEffectEmboss);
    const LayerEffect::ptr_t scarf = ReadRecord(OldBevel(250, 0), 19);
    EXPECT_EQ(scarf->GetEffectType(), kEffectScarf);
    // 250 percent would be an opacity of 2.5, which ends up as 1.
    EXPECT_FLOAT_EQ(static_cast<const BaseEmboss&>(*scarf).Params().highlight->Opacity(), 1.0f);
}

TEST(NativeEffectRecords, PositionBytesOutsideTheTable)
{
    struct Case
    {
        int kind;
        uint8_t byte;
        int position;
    };
    // Bytes 1 to 3 stand for positions 0 to 2. Other bytes fall back by kind: bevel and stroke to
    // 0, emboss to 1, scarf to 2. So byte 9 in an emboss gives 1, while byte 1 in a scarf is valid
    // and gives 0.
    const Case cases[] = {
        {kEffectBevel, 0, 0},       {kEffectEmboss, 0, 1},      {kEffectScarf, 0, 2},       {kEffectEmboss, 9, 1},
        {kEffectScarf, 1, 0},       {kEffectBevel, 3, 2},       {kEffectColorStroke, 0, 0}, {kEffectColorStroke, 1, 0},
        {kEffectColorStroke, 2, 1}, {kEffectColorStroke, 3, 2}, {kEffectColorStroke, 7, 0},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        QByteArray bytes = RecordOf(*CreateLayerEffect(c.kind), id);
        // The position is the last byte of both the stroke and the relief records; a field
        // appended after it would make this line overwrite something else.
        bytes[bytes.size() - 1] = char(c.byte);
        const LayerEffect::ptr_t e = ReadRecord(bytes, id);
        ASSERT_TRUE(e);
        const int position = c.kind == kEffectColorStroke ? static_cast<const ColorStroke&>(*e).Params().position
                                                          : static_cast<const BaseEmboss&>(*e).Params().position;
        // The byte is cast because a uint8_t would be printed as a character.
        EXPECT_EQ(position, c.position) << c.kind << " byte " << int(c.byte);
    }
}

TEST(NativeEffectRecords, UnknownRecordsAreSkippedAndTheOrderKept)
{
    const std::vector<LayerEffect::ptr_t> effects = EveryKind();
    // Overlay, a record 23, a drop shadow, a record 42, a satin.
    const QByteArray bytes = NativeRecordBytes::Written([&](ZorpaFileStruct& out) {
        // The directory holds ids and sizes, so where a record starts follows from the sizes
        // before it. Entries must be added in the order the records are written, and the unknown
        // ones need theirs too, or the effects after them would be read from the wrong place.
        DirList entries;
        uint32_t id = 0;
        AddEntry(entries, 14, Kinds().writeEffect(out, *effects[kEffectColorOverlay], id));
        AddEntry(entries, 23, out.WriteUInt32(0xDEADBEEF));
        AddEntry(entries, 16, Kinds().writeEffect(out, *effects[kEffectDropShadow], id));
        AddEntry(entries, 42, out.WriteUInt32(7));
        AddEntry(entries, 24, Kinds().writeEffect(out, *effects[kEffectSatin], id));
        out.WriteBlockDirectory(entries);
    });
    QString error;
    const std::vector<LayerEffect::ptr_t> read = ReadList(bytes, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->GetEffectType(), kEffectColorOverlay);
    EXPECT_EQ(read[1]->GetEffectType(), kEffectDropShadow);
    EXPECT_EQ(read[2]->GetEffectType(), kEffectSatin);
    // This shadow comes right after an unknown record, so equal settings show that the skip went
    // over exactly its four bytes.
    EXPECT_TRUE(read[1]->IsEqual(*effects[kEffectDropShadow]));
}

TEST(NativeEffectRecords, ShortRecordsAndBadColoursAreErrors)
{
    for (const LayerEffect::ptr_t& e : EveryKind()) {
        uint32_t id = 0;
        const QByteArray bytes = RecordOf(*e, id);
        // Every cut inside the layout.
        const int layout = e->GetEffectType() == kEffectDropShadow ? 39 : bytes.size();
        // Steps of three from 1 (for the drop shadow 1, 4, 7 up to 37) put cuts both between
        // fields and in the middle of them.
        for (int cut = 1; cut < layout; cut += 3) {
            QString error;
            ReadRecord(bytes.left(cut), id, &error);
            EXPECT_EQ(error, QStringLiteral("Read beyond of file!")) << id << " cut " << cut;
        }
    }
    // A colour record of model 9.
    QByteArray bad = QByteArray(1, 0) + Le<uint32_t>(2) + Le<float>(1) + QByteArray("\x0e\x09", 2) + QByteArray(12, 0);
    QString error;
    // The record has the full 23 bytes of an overlay, so the error can only come from the model
    // number, and its message differs from that of a short record.
    ReadRecord(bad, 14, &error);
    EXPECT_EQ(error, QStringLiteral("Damaged file!"));
}

} // namespace
