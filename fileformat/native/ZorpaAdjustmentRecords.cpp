// The adjustment records of the native document: the kind code of an
// adjustment layer's header and the parameter record of sub-block 34, the
// adjustments' entries of the painting-library table (NativeLayerKinds.h).
// Nothing calls into this file: programs link it by the name
// zorpa_native_adjustment_records (fileformat/CMakeLists.txt), and it
// installs its entries before main.
//
// What an adjustment holds beyond its record follows the record as value
// records, which older readers never reach: the noise gradient map's
// "Dithering" when it is on, a 3D LUT's input ranges and its trilinear
// interpolation.
//
// A 3D LUT keeps its embedded table. A table of the same name in the LUT
// library is used in its place; an embedded table never enters the
// process-wide cache, so a file cannot change the table other documents
// see, and a name that is no plain file name reaches no file.
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaVectorRecords.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <QColor>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

// The kind of each kind code 1 to 16, at code - 1.
constexpr AdjustmentKind kTypeOfCode[16] = {
    AdjustmentKind::Levels,
    AdjustmentKind::Curves,
    AdjustmentKind::ColorBalance,
    AdjustmentKind::BrightnessContrast,
    AdjustmentKind::HueSaturation,
    AdjustmentKind::Invert,
    AdjustmentKind::Threshold,
    AdjustmentKind::Posterize,
    AdjustmentKind::BlackAndWhite,
    AdjustmentKind::VibranceSaturation,
    AdjustmentKind::PhotoFilter,
    AdjustmentKind::GradientMapSolid,
    AdjustmentKind::GradientMapNoise,
    AdjustmentKind::SelectiveColor,
    AdjustmentKind::LUT3D,
    AdjustmentKind::Exposure,
};

// The posterize record's second word (our adjustment has no setting of it).
constexpr uint32_t kPosterizeWord = 2;

// Records of this size or less have no colorize fields.
constexpr int64_t kOldHueSaturationSize = 196;

// The limits of an embedded 3D LUT.
constexpr uint32_t kMaxLut1D = 4096;
// At the limit a grid has 256 * 256 * 256 nodes of three floats, 50,331,648 values or 201,326,592
// bytes. ReadLut tests the edge length against this before it multiplies, so its 64-bit products
// cannot overflow.
constexpr uint32_t kMaxLut3D = 256;

// These keys are stored in the file and looked up by the same text on reading. Changing one would
// leave the value unfound in documents already saved.
const char* const kKeyDithering = "Dithering";
const char* const kKeyRange1D = "Range1D";
const char* const kKeyRange3D = "Range3D";
const char* const kKeyTrilinear = "Trilinear";

// The inverse of the indexing in MakeAdjustment: Levels gives 1 and Exposure gives 16. Codes start
// at 1, which leaves 0 free to mean a kind without a code.
int CodeOfType(AdjustmentKind type)
{
    for (int code = 1; code <= 16; ++code)
        if (kTypeOfCode[code - 1] == type)
            return code;
    return 0;
}

// The code comes in as a plain number, so the range test has to precede the array access. Code 6,
// for example, reads kTypeOfCode[5] and makes an Invert adjustment.
Adjustment::ptr_t MakeAdjustment(int code)
{
    if (code < 1 || code > 16)
        return Adjustment::ptr_t();
    return Adjustment::ptr_t(CreateAdjustment(kTypeOfCode[code - 1]));
}

int AdjustmentCode(const Adjustment& adjustment) { return CodeOfType(adjustment.AdjustmentType()); }

// A flag stored as a whole 32-bit word, where any nonzero value reads as true. The spline flag of
// a curve goes through WriteBool and ReadBool instead, so a field must keep the same pair of calls
// on both sides.
int64_t WriteBoolWord(ZorpaFileStruct& out, bool v) { return out.WriteUInt32(v ? 1u : 0u); }
bool ReadBoolWord(BlockFileStruct& in) { return in.ReadUInt32() != 0; }

// Writes the bare values without a count. The reader has to know n from the record's layout or
// from a count written earlier. The result is the sum of what the single writes return, which the
// callers add to their own totals.
int64_t WriteFloats(ZorpaFileStruct& out, const float* values, size_t n)
{
    int64_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += out.WriteFloat(values[i]);
    return total;
}

// The caller provides room for n values beforehand; for vectors this means resizing them first,
// since the length passed is taken from the vector itself.
void ReadFloats(BlockFileStruct& in, float* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        values[i] = in.ReadFloat();
}

// --- levels and curves

int64_t WriteLevels(ZorpaFileStruct& out, const LevelsChannels& channels)
{
    // The channel count, then for each channel its id and five floats, 24 bytes. Four channels
    // make 4 + 4 * 24 = 100 bytes. The order of the values in v is the file's order and must match
    // the indices in ReadLevels.
    int64_t n = out.WriteUInt32(uint32_t(channels.size()));
    for (const auto& [id, p] : channels) {
        n += out.WriteUInt32(uint32_t(id));
        const float v[5] = {p.SrcDark, p.SrcLight, p.Gamma, p.DstDark, p.DstLight};
        n += WriteFloats(out, v, 5);
    }
    return n;
}

// Channels are merged into what the adjustment already holds: one the record does not name keeps
// its values, and an id that occurs twice ends with the later values.
void ReadLevels(BlockFileStruct& in, LevelsChannels& channels)
{
    const uint32_t count = in.ReadUInt32();
    for (uint32_t i = 0; i < count; ++i) {
        // The id was cast to unsigned for writing, and the way back through int32_t restores its
        // sign: -1 is stored as 0xFFFFFFFF and is read as -1 again.
        const int id = int32_t(in.ReadUInt32());
        float v[5];
        ReadFloats(in, v, 5);
        LevelsParams& p = channels[id];
        p.SrcDark = v[0];
        p.SrcLight = v[1];
        p.Gamma = v[2];
        p.DstDark = v[3];
        p.DstLight = v[4];
    }
}

int64_t WriteCurves(ZorpaFileStruct& out, const CurvesChannels& channels)
{
    // Each channel has its two counts ahead of both arrays, so that ReadCurves can compute the
    // room they take before it reads either. Points are stored as x, y pairs, the drawn values as
    // single floats.
    int64_t n = out.WriteUInt32(uint32_t(channels.size()));
    for (const auto& [id, p] : channels) {
        n += out.WriteUInt32(uint32_t(id));
        n += out.WriteBool(p.spline);
        n += out.WriteUInt32(uint32_t(p.points.size()));
        n += out.WriteUInt32(uint32_t(p.drawn.size()));
        for (const CurvePoint& pt : p.points) {
            n += out.WriteFloat(pt.x);
            n += out.WriteFloat(pt.y);
        }
        n += WriteFloats(out, p.drawn.data(), p.drawn.size());
    }
    return n;
}

void ReadCurves(BlockFileStruct& in, CurvesChannels& channels)
{
    const uint32_t count = in.ReadUInt32();
    for (uint32_t i = 0; i < count; ++i) {
        const int id = int32_t(in.ReadUInt32());
        const bool spline = in.ReadBool();
        // A point takes 8 bytes and a drawn value 4, so 2 points and 256 values need 2 * 8 + 256 *
        // 4 = 1040 bytes. The sum is formed in 64 bits because the counts can be any 32-bit
        // number.
        const uint32_t points = in.ReadUInt32();
        const uint32_t values = in.ReadUInt32();
        // Both counts are checked against the block before anything is
        // allocated.
        in.Need(int64_t(points) * 8 + int64_t(values) * 4);
        CurveParams& p = channels[id];
        p.spline = spline;
        // Resizing drops surplus points the adjustment came with, and the loop overwrites the
        // rest. A count of 0 leaves the curve without points.
        p.points.resize(points);
        for (CurvePoint& pt : p.points) {
            pt.x = in.ReadFloat();
            pt.y = in.ReadFloat();
        }
        p.drawn.resize(values);
        ReadFloats(in, p.drawn.data(), p.drawn.size());
    }
}

// --- hue/saturation

int64_t WriteHueSaturation(ZorpaFileStruct& out, const HueSaturationParams& p)
{
    // The colorize word and its three floats form a head of 16 bytes, followed by 28 bytes (seven
    // floats) for each range. No range count is stored, so the reader relies on p.ranges having
    // the same length.
    int64_t n = WriteBoolWord(out, p.colorize);
    n += out.WriteFloat(p.hueColorize);
    n += out.WriteFloat(p.saturationColorize);
    n += out.WriteFloat(p.lightnessColorize);
    for (const HueRange& r : p.ranges) {
        const float v[7] = {r.hue, r.saturation, r.lightness, r.pH0, r.pH1, r.pH2, r.pH3};
        n += WriteFloats(out, v, 7);
    }
    return n;
}

void ReadHueSaturation(BlockFileStruct& in, HueSaturationParams& p)
{
    // The two forms differ only in length, with no version field to tell them apart. 196 bytes is
    // exactly seven ranges of 28 bytes; with the head of 16 bytes the same ranges take 212.
    // Appending anything to the short form would make it read as the long one.
    if (in.Size() > kOldHueSaturationSize) {
        p.colorize = ReadBoolWord(in);
        p.hueColorize = in.ReadFloat();
        p.saturationColorize = in.ReadFloat();
        p.lightnessColorize = in.ReadFloat();
    } else {
        // The short form carries no colorize values, so they are set here instead of being left as
        // the caller had them.
        p.colorize = false;
        p.hueColorize = 0.0f;
        p.saturationColorize = 0.25f;
        p.lightnessColorize = 0.0f;
    }
    for (HueRange& r : p.ranges) {
        float v[7];
        ReadFloats(in, v, 7);
        r.hue = v[0];
        r.saturation = v[1];
        r.lightness = v[2];
        r.pH0 = v[3];
        r.pH1 = v[4];
        r.pH2 = v[5];
        r.pH3 = v[6];
    }
}

// --- 3D LUT

QVariantList RangeOf(const float* scale, const float* offset)
{
    // Six numbers in one list: the three scales, then the three offsets. Widening a float to
    // double is exact, so the conversion itself loses nothing. TakeRange depends on this order.
    QVariantList l;
    for (int c = 0; c < 3; ++c)
        l << double(scale[c]);
    for (int c = 0; c < 3; ++c)
        l << double(offset[c]);
    return l;
}

// A missing key or a list of another length leaves has, scale and offset untouched, so a range is
// taken whole or not at all. For component 1 the scale is l[1] and the offset l[4].
void TakeRange(const NativeExtras& extras, const char* key, bool& has, float* scale, float* offset)
{
    if (!extras.Has(key))
        return;
    const QVariantList l = extras.Value(key).toList();
    if (l.size() != 6)
        return;
    for (int c = 0; c < 3; ++c) {
        scale[c] = float(l[c].toDouble());
        offset[c] = float(l[c + 3].toDouble());
    }
    has = true;
}

int64_t WriteLut(ZorpaFileStruct& out, const Adjustment_LUT3D::sParams& p)
{
    // The name, both sizes, the three curves, the grid, then the extras. ReadLut walks the same
    // order, and the sizes are the only guide to where the arrays end.
    int64_t n = out.WriteUtf16String(p.name);
    const cLUT_1D3_3D* t = p.table.get();
    // Without a table both sizes become 0. A size above 0 therefore implies that t is not null,
    // which the writes below rely on when they use t without testing it again.
    const uint32_t size1 = t && t->has1D && t->size1D > 0 ? uint32_t(t->size1D) : 0u;
    const uint32_t size3 = t && t->has3D && t->Grid3DSize() > 0 ? uint32_t(t->Grid3DSize()) : 0u;
    n += out.WriteUInt32(size1);
    n += out.WriteUInt32(size3);
    // The cap cuts a curve longer than size1, whose surplus values would otherwise shift the grid
    // behind it.
    if (size1 > 0)
        for (const std::vector<float>& curve : t->curves)
            n += WriteFloats(out, curve.data(), std::min<size_t>(curve.size(), size1));
    if (size3 > 0)
        n += WriteFloats(out, t->grid.nodes.data(), t->grid.nodes.size());
    NativeExtras extras;
    // A range is stored only along with the part of the table it describes. A grid of its own
    // without curves therefore gets no Range1D.
    if (t && t->hasRange1D && size1 > 0)
        extras.Set(kKeyRange1D, RangeOf(t->scale1D, t->offset1D));
    if (t && t->hasRange3D && size3 > 0)
        extras.Set(kKeyRange3D, RangeOf(t->scale3D, t->offset3D));
    if (p.trilinear)
        extras.Set(kKeyTrilinear, true);
    // Sizes a reader refuses leave nothing after them it could find.
    if (size1 <= kMaxLut1D && size3 <= kMaxLut3D && !p.name.isEmpty())
        n += WriteExtrasRecords(out, extras);
    return n;
}

// Each early return keeps the name but leaves p.table as it was. Only a record whose sizes are
// accepted goes on to build a table.
void ReadLut(BlockFileStruct& in, Adjustment_LUT3D::sParams& p)
{
    p.name = in.ReadUtf16String();
    if (p.name.isEmpty())
        return;
    const uint32_t size1 = in.ReadUInt32();
    const uint32_t size3 = in.ReadUInt32();
    // Either part may be missing, but not both. Sizes 1024 and 0 pass, as do 0 and 33; 5000 and 33
    // fail on the first limit, and 0 and 0 fail because there is nothing to read.
    const bool accepted = ((size1 != 0 && size1 <= kMaxLut1D) || (size1 == 0 && size3 != 0)) && size3 <= kMaxLut3D;
    if (!accepted) {
        // Sizes 0 and 0 are what WriteLut stores for a LUT without a table. No arrays follow them,
        // so the extras start right here and the interpolation setting can still be read. With
        // other refused sizes the position is not at the extras.
        if (size1 == 0 && size3 == 0)
            p.trilinear = ReadTrailingExtras(in).Value(kKeyTrilinear).toBool();
        return;
    }
    // The arrays must be in the block before their room is made.
    const int64_t nodes = int64_t(size3) * size3 * size3 * 3;
    // A grid of 33 has 33 * 33 * 33 * 3 = 107,811 floats. With curves of 1024 entries the need is
    // (3072 + 107,811) * 4 = 443,532 bytes.
    in.Need((int64_t(size1) * 3 + nodes) * 4);
    auto table = std::make_shared<cLUT_1D3_3D>();
    if (size1 > 0) {
        // The size is set before the reading because ReadFloats takes its length from each curve.
        // The grid below follows the same order.
        table->Set1DSize(int(size1));
        for (std::vector<float>& curve : table->curves)
            ReadFloats(in, curve.data(), curve.size());
        table->has1D = true;
    }
    if (size3 > 0) {
        table->Set3DSize(int(size3));
        ReadFloats(in, table->grid.nodes.data(), table->grid.nodes.size());
        table->has3D = true;
    }
    // The extras lie behind both arrays, so they can be read only once the curves and the grid
    // have been consumed.
    const NativeExtras extras = ReadTrailingExtras(in);
    TakeRange(extras, kKeyRange1D, table->hasRange1D, table->scale1D, table->offset1D);
    TakeRange(extras, kKeyRange3D, table->hasRange3D, table->scale3D, table->offset3D);
    p.trilinear = extras.Value(kKeyTrilinear).toBool();
    p.table = table;
    // A table of the library under this name wins; the cache refuses names
    // that are no plain file name.
    if (LUTCache* cache = LUTCache::Instance()) {
        // The lookup works on parameters of its own that hold just the name. If it finds no table
        // with data, p still has the embedded one. The name test stands first in the condition, so
        // Load is not called for a refused name. The interpolation setting stays the file's in
        // either case.
        Adjustment_LUT3D::sParams probe;
        probe.name = p.name;
        if (LUTCache::IsSafeName(p.name) && cache->Load(probe) && probe.table && probe.table->HasData())
            p.table = probe.table;
    }
}

// --- every kind

int64_t WriteAdjustment(ZorpaFileStruct& out, const Adjustment& a)
{
    // The record does not say which kind it is; that is kept by the code from AdjustmentCode. The
    // casts rely on AdjustmentType matching the object's class. A field added, dropped or moved in
    // a case here needs the same change in ReadAdjustment.
    switch (a.AdjustmentType()) {
    case AdjustmentKind::Levels: return WriteLevels(out, static_cast<const Adjustment_Levels&>(a).channels);
    case AdjustmentKind::Curves: return WriteCurves(out, static_cast<const Adjustment_Curves&>(a).channels);
    case AdjustmentKind::BrightnessContrast: {
        const auto& p = static_cast<const Adjustment_BrightnessContrast&>(a).params;
        // The first write has a statement of its own because C++ does not fix the order in which
        // the operands of + are evaluated. Two writes in one sum could land in the file in either
        // order. The other cases with a split sum keep to the same rule.
        const int64_t n = out.WriteDouble(p.brightness);
        return n + out.WriteDouble(p.contrast);
    }
    case AdjustmentKind::VibranceSaturation: {
        const auto& p = static_cast<const Adjustment_VibranceSaturation&>(a).params;
        const int64_t n = out.WriteDouble(p.vibrance);
        return n + out.WriteDouble(p.saturation);
    }
    case AdjustmentKind::HueSaturation:
        return WriteHueSaturation(out, static_cast<const Adjustment_HueSaturation&>(a).params);
    case AdjustmentKind::ColorBalance: {
        const auto& p = static_cast<const Adjustment_ColorBalance&>(a).params;
        int64_t n = WriteBoolWord(out, p.preserveLuminosity);
        // Nine signed integers: the three of the shadows, then those of the midtones, then those
        // of the highlights.
        for (const int32_t* part : {p.shadows, p.midtones, p.highlights})
            for (int i = 0; i < 3; ++i)
                n += out.WriteInt32(part[i]);
        return n;
    }
    case AdjustmentKind::Invert: return 0;
    case AdjustmentKind::Threshold: return out.WriteUInt32(uint32_t(static_cast<const Adjustment_Threshold&>(a).level));
    case AdjustmentKind::Posterize: {
        // The level count is followed by a constant word, which ReadAdjustment reads and discards.
        const int64_t n = out.WriteUInt32(uint32_t(static_cast<const Adjustment_Posterize&>(a).levels));
        return n + out.WriteUInt32(kPosterizeWord);
    }
    case AdjustmentKind::BlackAndWhite: {
        const auto& p = static_cast<const Adjustment_BlackAndWhite&>(a).params;
        const float tint[] = {p.coloration, p.hue, p.saturation};
        const int64_t n = WriteFloats(out, tint, 3);
        return n + WriteFloats(out, p.weights, 6);
    }
    case AdjustmentKind::PhotoFilter: {
        const auto& p = static_cast<const Adjustment_PhotoFilter&>(a).params;
        int64_t n = out.WriteUInt32(uint32_t(p.strength));
        n += out.WriteUInt32(uint32_t(p.filterColor));
        n += WriteBoolWord(out, p.isFilter);
        n += WriteBoolWord(out, p.preserveLuminosity);
        return n + out.WriteUInt32(uint32_t(p.color.rgba()));
    }
    case AdjustmentKind::GradientMapSolid: {
        const auto& p = static_cast<const Adjustment_GradientMapSolid&>(a).params;
        int64_t n = WriteBoolWord(out, p.useAlpha);
        n += out.WriteFloat(p.smoothness);
        return n + WriteGradientRecord(out, p.gradient);
    }
    case AdjustmentKind::GradientMapNoise: {
        const auto& p = static_cast<const Adjustment_GradientMapNoise&>(a).params;
        int64_t n = out.WriteUInt32(p.colorModel);
        n += out.WriteUInt32(uint32_t(p.seed));
        n += WriteBoolWord(out, p.useTransparency);
        // The maximum comes before the minimum for each component, and the pairs are interleaved:
        // max 0, min 0, max 1, min 1 and so on.
        for (int c = 0; c < 3; ++c) {
            n += out.WriteFloat(p.max[c]);
            n += out.WriteFloat(p.min[c]);
        }
        n += out.WriteFloat(p.roughness);
        // With dithering off nothing follows the roughness, so the record consists of its fixed
        // fields alone.
        if (p.dithering) {
            NativeExtras extras;
            extras.Set(kKeyDithering, true);
            n += WriteExtrasRecords(out, extras);
        }
        return n;
    }
    case AdjustmentKind::SelectiveColor: {
        const auto& p = static_cast<const Adjustment_SelectiveColor&>(a).params;
        int64_t n = WriteBoolWord(out, p.relative);
        for (const auto& range : p.ranges)
            n += WriteFloats(out, range, 4);
        return n;
    }
    case AdjustmentKind::LUT3D: return WriteLut(out, static_cast<const Adjustment_LUT3D&>(a).params);
    case AdjustmentKind::Exposure: {
        const auto& p = static_cast<const Adjustment_Exposure&>(a).params;
        const float values[] = {p.exposure, p.offset, p.gamma};
        return WriteFloats(out, values, 3);
    }
    default: return 0;
    }
}

void ReadAdjustment(BlockFileStruct& in, Adjustment& a)
{
    // The adjustment must already be of the record's kind, as MakeAdjustment creates it from the
    // stored code, since the kind chooses both the cast and the layout that is read.
    switch (a.AdjustmentType()) {
    case AdjustmentKind::Levels: ReadLevels(in, static_cast<Adjustment_Levels&>(a).channels); break;
    case AdjustmentKind::Curves: ReadCurves(in, static_cast<Adjustment_Curves&>(a).channels); break;
    case AdjustmentKind::BrightnessContrast: {
        auto& p = static_cast<Adjustment_BrightnessContrast&>(a).params;
        p.brightness = in.ReadDouble();
        p.contrast = in.ReadDouble();
        break;
    }
    case AdjustmentKind::VibranceSaturation: {
        auto& p = static_cast<Adjustment_VibranceSaturation&>(a).params;
        p.vibrance = in.ReadDouble();
        p.saturation = in.ReadDouble();
        break;
    }
    case AdjustmentKind::HueSaturation: ReadHueSaturation(in, static_cast<Adjustment_HueSaturation&>(a).params); break;
    case AdjustmentKind::ColorBalance: {
        auto& p = static_cast<Adjustment_ColorBalance&>(a).params;
        p.preserveLuminosity = ReadBoolWord(in);
        for (int32_t* part : {p.shadows, p.midtones, p.highlights})
            for (int i = 0; i < 3; ++i)
                part[i] = in.ReadInt32();
        break;
    }
    case AdjustmentKind::Invert: break;
    case AdjustmentKind::Threshold: static_cast<Adjustment_Threshold&>(a).level = in.ReadInt32(); break;
    case AdjustmentKind::Posterize:
        static_cast<Adjustment_Posterize&>(a).levels = in.ReadInt32();
        in.ReadUInt32(); // the posterize word
        break;
    case AdjustmentKind::BlackAndWhite: {
        auto& p = static_cast<Adjustment_BlackAndWhite&>(a).params;
        p.coloration = in.ReadFloat();
        p.hue = in.ReadFloat();
        p.saturation = in.ReadFloat();
        ReadFloats(in, p.weights, 6);
        break;
    }
    case AdjustmentKind::PhotoFilter: {
        auto& p = static_cast<Adjustment_PhotoFilter&>(a).params;
        p.strength = in.ReadInt32();
        p.filterColor = in.ReadInt32();
        p.isFilter = ReadBoolWord(in);
        p.preserveLuminosity = ReadBoolWord(in);
        // The word is a QRgb, 0xAARRGGBB. Only red, green and blue are taken over, and the QColor
        // built from them is opaque: 0x80FF8000 becomes 255, 128, 0 with alpha 255.
        const QRgb rgba = in.ReadUInt32();
        p.color = QColor(qRed(rgba), qGreen(rgba), qBlue(rgba));
        break;
    }
    case AdjustmentKind::GradientMapSolid: {
        auto& p = static_cast<Adjustment_GradientMapSolid&>(a).params;
        p.useAlpha = ReadBoolWord(in);
        p.smoothness = in.ReadFloat();
        p.gradient = ReadGradientRecord(in);
        break;
    }
    case AdjustmentKind::GradientMapNoise: {
        auto& p = static_cast<Adjustment_GradientMapNoise&>(a).params;
        p.colorModel = in.ReadUInt32();
        p.seed = in.ReadInt32();
        p.useTransparency = ReadBoolWord(in);
        for (int c = 0; c < 3; ++c) {
            p.max[c] = in.ReadFloat();
            p.min[c] = in.ReadFloat();
        }
        p.roughness = in.ReadFloat();
        const NativeExtras extras = ReadTrailingExtras(in);
        // Without the key the adjustment keeps the dithering setting it came with.
        if (extras.Has(kKeyDithering))
            p.dithering = extras.Value(kKeyDithering).toBool();
        break;
    }
    case AdjustmentKind::SelectiveColor: {
        auto& p = static_cast<Adjustment_SelectiveColor&>(a).params;
        p.relative = ReadBoolWord(in);
        for (auto& range : p.ranges)
            ReadFloats(in, range, 4);
        break;
    }
    case AdjustmentKind::LUT3D: ReadLut(in, static_cast<Adjustment_LUT3D&>(a).params); break;
    case AdjustmentKind::Exposure: {
        auto& p = static_cast<Adjustment_Exposure&>(a).params;
        p.exposure = in.ReadFloat();
        p.offset = in.ReadFloat();
        p.gamma = in.ReadFloat();
        break;
    }
    default: break;
    }
}

// Sets just the four adjustment entries and must leave the others alone. The table is shared with
// the other files that install parts, and C++ gives no fixed order for the initialisation of
// separate source files.
void Fill(NativeLayerKinds::Services& table)
{
    table.makeAdjustment = &MakeAdjustment;
    table.adjustmentCode = &AdjustmentCode;
    table.writeAdjustment = &WriteAdjustment;
    table.readAdjustment = &ReadAdjustment;
}

// The comma expression turns a call without a result into an initialiser, so the installation runs
// while this file's static objects are set up. Fill stores only function addresses and needs no
// other object to be initialised first.
const bool g_installed = (NativeLayerKinds::InstallPart(&Fill), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_native_adjustment_records = 1;
