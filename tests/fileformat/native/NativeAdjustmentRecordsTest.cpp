// The adjustment records of native documents: kind codes, every kind's
// parameter record written and read back with settings away from its
// defaults, the read rules of old hue/saturation records, levels entries,
// photo filter colours and 3D LUT limits, and short records refused.
#include "NativeRecordBytes.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using NativeRecordBytes::Le;

namespace {

// The tests reach the record code only through this table of functions, and the four entries they
// use are checked on each call.
const NativeLayerKinds::Services& Kinds()
{
    const NativeLayerKinds::Services* k = NativeLayerKinds::Get();
    EXPECT_TRUE(k && k->makeAdjustment && k->readAdjustment && k->writeAdjustment && k->adjustmentCode);
    return *k;
}

QByteArray RecordOf(const Adjustment& a)
{
    // The record holds the parameters alone. The kind code isn't part of it, so a reader has to be
    // given the code separately.
    return NativeRecordBytes::Written([&](ZorpaFileStruct& out) { Kinds().writeAdjustment(out, a); });
}

// A new adjustment of the code filled from bytes.
Adjustment::ptr_t ReadRecord(int code, const QByteArray& bytes, QString* error = nullptr)
{
    // The code must be one that makeAdjustment knows, since it returns null for others and the
    // result is dereferenced below. The adjustment comes back even when reading fails, filled as
    // far as the reader got, so callers that care must look at the error text, which is empty on
    // success.
    Adjustment::ptr_t a = Kinds().makeAdjustment(code);
    const QString message =
        NativeRecordBytes::Read(bytes, [&](BlockFileStruct& in) { Kinds().readAdjustment(in, *a); });
    if (error)
        *error = message;
    return a;
}

std::shared_ptr<cLUT_1D3_3D> SmallTable()
{
    auto t = std::make_shared<cLUT_1D3_3D>();
    // The sizes must be set before the curves and nodes are written, because they determine how
    // much storage there is. Curve values differ by channel and position, for example 4/16 + 0.01
    // = 0.26 for channel 1 at index 2, so swapped channels or a shifted read would show.
    t->Set1DSize(5);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 5; ++i)
            t->curves[c][size_t(i)] = float(i * i) / 16.0f + 0.01f * float(c);
    t->has1D = true;
    t->Set3DSize(3);
    // The pattern rises and falls between 0 and 1 (index 3 gives 21 % 11 = 10, so 1.0), which
    // makes nodes read in a wrong order differ from the original.
    for (size_t i = 0; i < t->grid.nodes.size(); ++i)
        t->grid.nodes[i] = float((i * 7) % 11) / 10.0f;
    t->has3D = true;
    t->hasRange3D = true;
    t->scale3D[1] = 0.5f;
    t->offset3D[2] = 0.125f;
    return t;
}

// Every kind (by type number) with its settings away from the defaults.
Adjustment::ptr_t NonDefault(int type)
{
    Adjustment::ptr_t a(CreateAdjustment(AdjustmentKind(type)));
    // The cases go by adjustment type number, not by the code used in files. Each static_cast
    // relies on CreateAdjustment making the class that belongs to the number, so a renumbering
    // must be followed here. Type 6 has no case because it writes no parameters. A new kind needs
    // a case as well, or the read-back test fails when it compares the result with a default
    // adjustment.
    switch (type) {
    case 0: {
        auto& c = static_cast<Adjustment_Levels&>(*a).channels;
        c[0] = {0.1f, 0.9f, 1.4f, 0.05f, 0.95f};
        c[3] = {0.2f, 0.7f, 0.6f, 0.0f, 1.0f};
        break;
    }
    case 1: {
        // The two ways of describing a curve are both covered: channel 0 has spline points, while
        // channel 2 has the spline turned off and uses drawn values.
        auto& c = static_cast<Adjustment_Curves&>(*a).channels;
        c[0].points = {{0, 0.1f}, {0.4f, 0.6f}, {1, 0.9f}};
        c[2].spline = false;
        c[2].drawn = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f};
        break;
    }
    case 2: static_cast<Adjustment_BrightnessContrast&>(*a).params = {37.5, -12.25}; break;
    case 3: static_cast<Adjustment_VibranceSaturation&>(*a).params = {-20.0, 44.5}; break;
    case 4: {
        auto& p = static_cast<Adjustment_HueSaturation&>(*a).params;
        p.colorize = true;
        p.hueColorize = 1.2f;
        p.saturationColorize = 0.6f;
        p.lightnessColorize = -0.1f;
        // Values are set in the first, a middle and the last range, so a reader that is off by one
        // range or stops early returns something different.
        p.ranges[0].hue = 0.5f;
        p.ranges[3].saturation = -0.4f;
        p.ranges[6].pH2 = 0.33f;
        break;
    }
    case 5: {
        auto& p = static_cast<Adjustment_ColorBalance&>(*a).params;
        p = {{10, -20, 30}, {-5, 6, -7}, {80, 0, -90}, true};
        break;
    }
    case 7: static_cast<Adjustment_Threshold&>(*a).level = 73; break;
    case 8: static_cast<Adjustment_Posterize&>(*a).levels = 6; break;
    case 9: {
        auto& p = static_cast<Adjustment_BlackAndWhite&>(*a).params;
        p = {{0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.9f}, 0.25f, 0.5f, 0.75f};
        break;
    }
    case 10: {
        auto& p = static_cast<Adjustment_PhotoFilter&>(*a).params;
        p = {80, QColor(200, 100, 50), false, 7, true};
        break;
    }
    case 11: {
        auto& p = static_cast<Adjustment_GradientMapSolid&>(*a).params;
        p.smoothness = 60.0f;
        p.useAlpha = true;
        p.gradient.smooth = 75;
        GradientData::Point mid;
        mid.position = 0.4f;
        mid.opacity = 40;
        mid.colorEnabled = false;
        mid.color = DataStorage::ColorExchange(2);
        mid.color.values[0] = 0.8f;
        p.gradient.AddPoint(mid);
        break;
    }
    case 12: {
        auto& p = static_cast<Adjustment_GradientMapNoise&>(*a).params;
        p = {2, 1234, {0.1f, 0.2f, 0.3f}, {0.9f, 0.8f, 0.7f}, 35.0f, true, true};
        break;
    }
    case 13: {
        auto& p = static_cast<Adjustment_SelectiveColor&>(*a).params;
        p.relative = false;
        p.ranges[0][1] = 0.5f;
        p.ranges[8][3] = -0.25f;
        break;
    }
    case 14: {
        auto& p = static_cast<Adjustment_LUT3D&>(*a).params;
        p.name = QStringLiteral("native-test-table.cube");
        p.table = SmallTable();
        p.trilinear = true;
        break;
    }
    case 15: static_cast<Adjustment_Exposure&>(*a).params = {0.75f, -0.05f, 1.3f}; break;
    default: break;
    }
    return a;
}

TEST(NativeAdjustmentRecords, CodesMakeTheirKinds)
{
    // The index is the code stored in files and the entry is the type number. They differ in
    // places: code 3 is type 5 and code 10 is type 3, and from code 11 on the type is one less
    // than the code. Index 0 is only a filler, since codes start at 1. Stored documents depend on
    // this mapping, so existing entries must not move.
    const int types[17] = {-1, 0, 1, 5, 2, 4, 6, 7, 8, 9, 3, 10, 11, 12, 13, 14, 15};
    for (int code = 1; code <= 16; ++code) {
        const Adjustment::ptr_t a = Kinds().makeAdjustment(code);
        ASSERT_TRUE(a) << code;
        EXPECT_EQ(a->AdjustmentType(), AdjustmentKind(types[code]));
        EXPECT_EQ(Kinds().adjustmentCode(*a), code);
    }
    for (int code : {0, 17, -1, 1000})
        EXPECT_FALSE(Kinds().makeAdjustment(code)) << code;
}

TEST(NativeAdjustmentRecords, EveryKindReadsBackEqualAndWritesTheSameBytes)
{
    for (int type = 0; type < kAdjustmentKindCount; ++type) {
        SCOPED_TRACE(type);
        const Adjustment::ptr_t a = NonDefault(type);
        const QByteArray bytes = RecordOf(*a);
        // Type 6 has no parameters, so its record is empty and there is nothing to read back.
        if (type == 6) {
            EXPECT_TRUE(bytes.isEmpty());
            continue;
        }
        QString error;
        const Adjustment::ptr_t back = ReadRecord(Kinds().adjustmentCode(*a), bytes, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(back->IsEqual(*a));
        // The two comparisons complement each other. A setting that is never written would leave
        // the bytes identical but fail IsEqual, while a stored value that IsEqual doesn't look at
        // would show up in the bytes.
        EXPECT_EQ(RecordOf(*back).toHex(), bytes.toHex());
        // The reader is not fooled into equality by a default adjustment.
        EXPECT_FALSE(back->IsEqual(*Adjustment::ptr_t(CreateAdjustment(AdjustmentKind(type)))));
    }
}

TEST(NativeAdjustmentRecords, ValuesBeyondTheLayoutFollowIt)
{
    // The noise map's dithering follows the 40-byte layout; without it the
    // class default stays.
    const Adjustment::ptr_t noise = NonDefault(12);
    const QByteArray bytes = RecordOf(*noise);
    // The record must be longer than 40 bytes, or the cut version below would be the same record
    // and the comparison would prove nothing.
    ASSERT_GT(bytes.size(), 40);
    EXPECT_TRUE(static_cast<const Adjustment_GradientMapNoise&>(*ReadRecord(13, bytes)).params.dithering);
    EXPECT_FALSE(static_cast<const Adjustment_GradientMapNoise&>(*ReadRecord(13, bytes.left(40))).params.dithering);
    // The table's input range follows the arrays.
    const Adjustment::ptr_t lutRead = ReadRecord(15, RecordOf(*NonDefault(14)));
    // This is a reference into the adjustment, so lutRead has to stay alive as long as it is used.
    const auto& lut = static_cast<const Adjustment_LUT3D&>(*lutRead).params;
    EXPECT_TRUE(lut.trilinear);
    ASSERT_TRUE(lut.table);
    EXPECT_TRUE(lut.table->hasRange3D);
    EXPECT_FLOAT_EQ(lut.table->scale3D[1], 0.5f);
    EXPECT_FLOAT_EQ(lut.table->offset3D[2], 0.125f);
    EXPECT_FALSE(lut.table->hasRange1D);
}

TEST(NativeAdjustmentRecords, HueSaturationRecordsOfTheOldSize)
{
    const Adjustment::ptr_t a = NonDefault(4);
    const QByteArray full = RecordOf(*a);
    // The full record is 16 bytes of colorize settings followed by 49 floats: 16 + 49 * 4 = 212.
    // Skipping the first 16 leaves 196 bytes, the old form, which the reader recognises by its
    // size alone.
    ASSERT_EQ(full.size(), 212);
    // The 49 range values alone: colorize off, colorize saturation 0.25.
    const Adjustment::ptr_t old = ReadRecord(5, full.mid(16));
    const auto& p = static_cast<const Adjustment_HueSaturation&>(*old).params;
    EXPECT_FALSE(p.colorize);
    // The values 0.25 and 0 are what the reader supplies for an old record. They differ from the
    // 0.6 and 1.2 of the full one, so this also shows that nothing was taken from the wrong place.
    EXPECT_FLOAT_EQ(p.saturationColorize, 0.25f);
    EXPECT_FLOAT_EQ(p.hueColorize, 0.0f);
    EXPECT_FLOAT_EQ(p.ranges[0].hue, 0.5f);
    EXPECT_FLOAT_EQ(p.ranges[6].pH2, 0.33f);
}

TEST(NativeAdjustmentRecords, LevelsEntriesOnlyReplaceTheChannelsTheyName)
{
    // The record is a count, then for each entry a channel number and five floats, 4 + 4 + 20 = 28
    // bytes here. The third float is the gamma. Only channel 3 is named, so the map must end up
    // with that single entry.
    const QByteArray bytes = Le<uint32_t>(1) + Le<uint32_t>(3) + Le<float>(0.2f) + Le<float>(0.8f) + Le<float>(2.0f) +
                             Le<float>(0.1f) + Le<float>(0.9f);
    const Adjustment::ptr_t a = ReadRecord(1, bytes);
    const auto& c = static_cast<const Adjustment_Levels&>(*a).channels;
    ASSERT_EQ(c.size(), 1u);
    EXPECT_FLOAT_EQ(c.at(3).Gamma, 2.0f);
    EXPECT_FALSE(c.at(3).IsIdentity());
    // A count of 0 reads nothing.
    EXPECT_TRUE(static_cast<const Adjustment_Levels&>(*ReadRecord(1, Le<uint32_t>(0))).channels.empty());
}

TEST(NativeAdjustmentRecords, PhotoFilterColourIsReadOpaque)
{
    // The last value is a colour with alpha in the top byte: 0x80FF0000 is red at half opacity.
    // The reader keeps the red and sets alpha to 255.
    const QByteArray bytes =
        Le<uint32_t>(50) + Le<uint32_t>(0) + Le<uint32_t>(0) + Le<uint32_t>(0) + Le<uint32_t>(0x80FF0000u);
    const Adjustment::ptr_t a = ReadRecord(11, bytes);
    const auto& p = static_cast<const Adjustment_PhotoFilter&>(*a).params;
    EXPECT_EQ(p.color, QColor(255, 0, 0));
    EXPECT_EQ(p.color.alpha(), 255);
    EXPECT_FALSE(p.isFilter);
}

TEST(NativeAdjustmentRecords, LutSizesOutsideTheLimitsKeepTheNameOnly)
{
    const auto name =
        NativeRecordBytes::Written([](ZorpaFileStruct& out) { out.WriteUtf16String(QStringLiteral("outside.cube")); });
    // Each pair is the 1D size and the 3D size. One size beyond its limit drops the whole table
    // even if the other is usable, as in 2 with 257, and two zeros mean that there is no table.
    // None of this counts as an error, so the layer still loads with its name.
    for (auto [size1, size3] : {std::pair<uint32_t, uint32_t>{4097, 2}, {4097, 0}, {2, 257}, {0, 0}}) {
        const QByteArray bytes = name + Le<uint32_t>(size1) + Le<uint32_t>(size3) + QByteArray(64, 0);
        QString error;
        const Adjustment::ptr_t a = ReadRecord(15, bytes, &error);
        const auto& p = static_cast<const Adjustment_LUT3D&>(*a).params;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(p.name, QStringLiteral("outside.cube"));
        EXPECT_FALSE(p.table) << size1 << " " << size3;
    }
    // An empty name ends the record.
    const Adjustment::ptr_t empty = ReadRecord(15, QByteArray(2, 0));
    EXPECT_TRUE(static_cast<const Adjustment_LUT3D&>(*empty).params.name.isEmpty());
    // Sizes the block cannot hold are refused before the table is made.
    QString error;
    // A grid of 256 points per side is within the limit but needs 256 * 256 * 256 * 3 floats,
    // about 201 million bytes, while only 100 follow. The size has to be compared with the
    // remaining bytes before memory is requested.
    ReadRecord(15, name + Le<uint32_t>(0) + Le<uint32_t>(256) + QByteArray(100, 0), &error);
    EXPECT_EQ(error, QStringLiteral("Read beyond of file!"));
}

// A stored table that no text reader accepts (a one-point grid behind curves
// that hold infinity and NaN) still reads, and every pixel mapped through it
// stays inside the table: such a layer once crashed the composite.
TEST(NativeAdjustmentRecords, AStoredTableOfOnePointMapsAnyPixelSafely)
{
    Adjustment_LUT3D stored;
    stored.params.name = QStringLiteral("one-point.cube");
    auto t = std::make_shared<cLUT_1D3_3D>();
    t->Set1DSize(3);
    t->curves[1][2] = std::numeric_limits<float>::infinity();
    t->curves[2][1] = std::numeric_limits<float>::quiet_NaN();
    t->has1D = true;
    t->Set3DSize(1);
    t->has3D = true;
    stored.params.table = t;
    QString error;
    const Adjustment::ptr_t read = ReadRecord(15, RecordOf(stored), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const auto& p = static_cast<const Adjustment_LUT3D&>(*read).params;
    ASSERT_TRUE(p.table);
    // The odd size must survive reading; if the table were dropped or resized, the mapping below
    // would not exercise a one-point grid.
    ASSERT_EQ(p.table->Grid3DSize(), 1);
    for (const bool trilinear : {false, true})
        for (float v : {0.0f, 0.5f, 1.0f, 2.0f}) {
            const float in[3] = {v, v, v};
            // The output starts at -1 so that a channel Apply leaves untouched fails the check.
            // The grid's only node was never given a value and reads as 0, so each input must map
            // to 0, whatever the curves yield and even for 2.0, which lies above the normal range.
            float out[3] = {-1, -1, -1};
            p.table->Apply(in, out, trilinear);
            for (float o : out)
                EXPECT_EQ(o, 0.0f) << v;
        }
}

TEST(NativeAdjustmentRecords, AnEmbeddedTableNeverEntersTheSharedCache)
{
    const Adjustment::ptr_t a = NonDefault(14);
    const QByteArray bytes = RecordOf(*a);
    // The result is dropped on purpose: only the effect of reading on the shared cache matters
    // here.
    ReadRecord(15, bytes);
    ASSERT_TRUE(LUTCache::Instance());
    EXPECT_EQ(LUTCache::Instance()->Records().count(QStringLiteral("native-test-table.cube")), 0u);
    // A name that leaves the library folder is kept as text and reaches no
    // file; the embedded table is used.
    Adjustment_LUT3D escape;
    escape.params.name = QStringLiteral("../../etc/passwd");
    escape.params.table = SmallTable();
    const Adjustment::ptr_t read = ReadRecord(15, RecordOf(escape));
    const auto& p = static_cast<const Adjustment_LUT3D&>(*read).params;
    EXPECT_EQ(p.name, escape.params.name);
    ASSERT_TRUE(p.table);
    // The nodes are compared exactly, without a tolerance, because floats are stored bit for bit
    // and must come back unchanged.
    EXPECT_EQ(p.table->grid.nodes, escape.params.table->grid.nodes);
}

TEST(NativeAdjustmentRecords, ShortRecordsAreErrors)
{
    for (int type = 0; type < kAdjustmentKindCount; ++type) {
        if (type == 6)
            continue;
        const Adjustment::ptr_t a = NonDefault(type);
        QByteArray bytes = RecordOf(*a);
        // Cuts inside the layout (the hue/saturation record switches to its
        // old form at 196 bytes and below).
        int layout = bytes.size();
        // Whatever follows byte 40 of this record is optional, so a cut there is a valid older
        // record and not an error.
        if (type == 12)
            layout = 40;
        // The name has 22 characters plus a terminator, 23 units of 2 bytes. With 8 bytes of
        // sizes, 60 of curves and 324 of grid nodes the layout is 438 bytes. The input range after
        // it is left out, so changing the name or sizes in NonDefault means changing this sum.
        if (type == 14) // name, sizes, the 1D and 3D arrays
            layout = 2 * 23 + 8 + 3 * 5 * 4 + 27 * 3 * 4;
        // Steps of 5 make most cuts fall inside a 4-byte value as well as between values. The
        // hue/saturation cuts start at 197, the shortest length still read as the new form, and
        // give 197, 202 and 207 out of 212.
        for (int cut = type == 4 ? 197 : 1; cut < layout; cut += 5) {
            QString error;
            ReadRecord(Kinds().adjustmentCode(*a), bytes.left(cut), &error);
            EXPECT_EQ(error, QStringLiteral("Read beyond of file!")) << type << " cut " << cut;
        }
    }
}

} // namespace
