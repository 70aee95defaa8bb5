// Gradient, placement, fill and stroke records and the shapes layer block
// (id 0x80000B): header = common record, fill record, stroke record;
// sub-blocks 31 and 32 (gradient fills only) and 38, the geometry (position,
// transform parameters, path list). Older geometry forms (33, 36, 37) are
// read. See ZorpaVectorRecords.h.
#include "core/MathHelpers.h"
#include "fileformat/native/ZorpaVectorRecords.h"

#include "document/LayerCombinerPool.h"
#include "document/textshapes/ShapesLayer.h"
#include "fileformat/native/ZorpaLayers.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::ColorExchange;
using DataStorage::VPath;
using DataStorage::VPaths;

namespace {

// Gives the place of alpha in a colour's values for each model number, or -1 when the model has
// none here. The callers test for a negative result before they use it as an index, and a new
// caller must do the same.
int AlphaIndex(int model)
{
    switch (model) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 3;
    default: return -1;
    }
}

// Extras keys of shapes and text-on-path blocks.
const char* const kKeyFillAlpha = "FillColorAlpha";

} // namespace

// --- gradients ----------------------------------------------------------------------------

GradientData ReadGradientRecord(BlockFileStruct& in)
{
    // With a stop count of 0 the points that GradientData starts with are returned unchanged, and
    // with a count of 1 they keep their positions and take only the colour, opacity and switches
    // of that stop.
    GradientData g;
    g.smooth = int32_t(in.ReadUInt32());
    const uint32_t count = in.ReadUInt32();
    // A stop takes at least 17 bytes (a single-channel colour is 7).
    in.Need(int64_t(count) * 17);
    std::vector<GradientData::Point> stops;
    // The count comes from the file, so memory is reserved only after the check against the bytes
    // left. The 17 bytes are position 4, two switches 2, opacity 4 and colour 7, so a count of 3
    // asks for 51 bytes.
    stops.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        GradientData::Point p;
        p.position = in.ReadFloat();
        p.colorEnabled = in.ReadBool();
        p.opacityEnabled = in.ReadBool();
        p.opacity = int32_t(in.ReadUInt32());
        p.color = ReadColorRecord(in);
        stops.push_back(p);
    }
    // From two stops on, the list replaces the default points as a whole, in file order; nothing
    // is sorted here.
    if (count >= 2) {
        g.points = std::move(stops);
    } else if (count == 1) {
        // One stop is a gradient of one colour and opacity.
        for (GradientData::Point& end : g.points) {
            end.color = stops[0].color;
            end.opacity = stops[0].opacity;
            end.colorEnabled = stops[0].colorEnabled;
            end.opacityEnabled = stops[0].opacityEnabled;
        }
    }
    return g;
}

// Writes the fields in the order ReadGradientRecord takes them and returns the byte count, which
// AddGradientFillEntries passes on as the size of the directory entry. A field added here has to
// be added to the total as well.
int64_t WriteGradientRecord(ZorpaFileStruct& out, const GradientData& g)
{
    int64_t total = out.WriteUInt32(uint32_t(g.smooth));
    total += out.WriteUInt32(uint32_t(g.points.size()));
    for (const GradientData::Point& p : g.points) {
        total += out.WriteFloat(p.position);
        total += out.WriteBool(p.colorEnabled);
        total += out.WriteBool(p.opacityEnabled);
        total += out.WriteUInt32(uint32_t(p.opacity));
        total += WriteColorRecord(out, p.color);
    }
    return total;
}

void ReadGradientPlacement(BlockFileStruct& in, GradientParams& p)
{
    p.opacity = int32_t(in.ReadUInt32());
    (void)in.ReadUInt32(); // placement word: always 2 in our files
    p.reverse = in.ReadBool();
    p.dither = in.ReadBool();
    const uint8_t kind = in.ReadByte();
    // A kind above 4 falls back to 0, so a byte of 7 reads as type 0. WriteGradientPlacement
    // limits the type in the same way.
    p.type = kind <= 4 ? kind : 0;
    p.offsetX = in.ReadDouble();
    p.offsetY = in.ReadDouble();
    p.angle = in.ReadDouble();
    p.scale = in.ReadDouble();
}

int64_t WriteGradientPlacement(ZorpaFileStruct& out, const GradientParams& p)
{
    int64_t total = out.WriteUInt32(uint32_t(p.opacity));
    total += out.WriteUInt32(2);
    total += out.WriteBool(p.reverse);
    total += out.WriteBool(p.dither);
    total += out.WriteByte(uint8_t(p.type >= 0 && p.type <= 4 ? p.type : 0));
    total += out.WriteDouble(p.offsetX);
    total += out.WriteDouble(p.offsetY);
    total += out.WriteDouble(p.angle);
    total += out.WriteDouble(p.scale);
    return total;
}

// --- fill and stroke ------------------------------------------------------------------------

void ReadFillRecord(BlockFileStruct& in, ShapeFill& fill)
{
    const uint8_t mode = in.ReadByte();
    fill.mode = mode == 1 || mode == 2 ? mode : 0;
    fill.color = ReadColorRecord(in);
    // In a fill that is not a gradient, the alpha of the stored colour carries the opacity. A
    // stored 0.35f times 100 is about 34.9999994 and rounds to 35, where cutting off the fraction
    // would give 34. A value that is not finite gives 0.
    if (fill.mode != ShapeFill::kGradient) {
        const int a = AlphaIndex(fill.color.model);
        if (a >= 0) {
            const double opacity = double(fill.color.values[a]) * 100.0;
            fill.gradientParams.opacity = std::isfinite(opacity) ? RoundHalfAwayClamped(opacity) : 0;
            // Alpha goes back to 1 because its value has moved into the opacity. ApplyFillExtras
            // may later put the colour's own alpha here, so it has to run after this function.
            fill.color.values[a] = 1.0f;
        }
    }
    fill.alignWithLayer = in.ReadBool();
}

int64_t WriteFillRecord(ZorpaFileStruct& out, const ShapeFill& fill)
{
    const int mode = fill.mode == 1 || fill.mode == 2 ? fill.mode : 0;
    int64_t total = out.WriteByte(uint8_t(mode));
    // Works on a copy, as the alpha is replaced by the opacity for the file only: an opacity of 35
    // is written as 0.35. The test below uses the limited mode and not fill.mode, so it decides by
    // the same value that the reader will find in the record.
    ColorExchange colour = fill.color;
    if (mode != ShapeFill::kGradient) {
        const int a = AlphaIndex(colour.model);
        if (a >= 0)
            colour.values[a] = float(fill.gradientParams.opacity) / 100.0f;
    }
    total += WriteColorRecord(out, colour);
    total += out.WriteBool(fill.alignWithLayer);
    return total;
}

// Reads the exact reverse of WriteStrokeRecord. The record has no length of its own and lies
// inside the layer header, so one byte too many or too few would shift every later header field
// and the base from which the sub-blocks are found.
void ReadStrokeRecord(BlockFileStruct& in, ShapeStroke& stroke)
{
    const uint8_t mode = in.ReadByte();
    stroke.mode = mode == 1 || mode == 2 ? mode : 0;
    const uint8_t cap = in.ReadByte();
    // Bytes 2 and 3 have their own cap values, and all others, 1 included, become 0. The writer
    // turns 0 back into 1. The join below works the same way with 0x40 and 0x80.
    stroke.capStyle = cap == 2 ? 0x10 : cap == 3 ? 0x20 : 0x00;
    const uint8_t join = in.ReadByte();
    stroke.joinStyle = join == 2 ? 0x40 : join == 3 ? 0x80 : 0x00;
    stroke.width = int32_t(in.ReadUInt32());
    stroke.color = ReadColorRecord(in);
    stroke.opacity = int32_t(in.ReadUInt32());
    const uint8_t style = in.ReadByte();
    // Styles 2 to 5 are stored as they are. Only style 6 is followed by a dash count and the
    // dashes, and any other byte becomes style 1 with nothing after it.
    if (style >= 2 && style <= 5) {
        stroke.penStyle = style;
    } else if (style == 6) {
        const uint32_t count = in.ReadUInt32();
        // Each dash is a 4-byte float, so a count of 3 asks for 12 bytes. The check stands before
        // the list is sized by a count from the file.
        in.Need(int64_t(count) * 4);
        stroke.dashes.assign(count, 0.0f);
        for (float& d : stroke.dashes)
            d = in.ReadFloat();
        stroke.penStyle = 6;
    } else {
        stroke.penStyle = 1;
    }
}

int64_t WriteStrokeRecord(ZorpaFileStruct& out, const ShapeStroke& s)
{
    int64_t total = out.WriteByte(uint8_t(s.mode == 1 || s.mode == 2 ? s.mode : 0));
    total += out.WriteByte(s.capStyle == 0x10 ? 2 : s.capStyle == 0x20 ? 3 : 1);
    total += out.WriteByte(s.joinStyle == 0x40 ? 2 : s.joinStyle == 0x80 ? 3 : 1);
    total += out.WriteUInt32(uint32_t(s.width));
    total += WriteColorRecord(out, s.color);
    total += out.WriteUInt32(uint32_t(s.opacity));
    if (s.penStyle >= 2 && s.penStyle <= 5) {
        total += out.WriteByte(uint8_t(s.penStyle));
    } else if (s.penStyle == 6) {
        total += out.WriteByte(6);
        total += out.WriteUInt32(uint32_t(s.dashes.size()));
        for (float d : s.dashes)
            total += out.WriteFloat(d);
    } else {
        total += out.WriteByte(1);
    }
    return total;
}

// The alpha of a solid fill's own colour has no place in the record (its
// alpha field carries the opacity): extras keep it.
void CollectFillExtras(const ShapeFill& fill, NativeExtras& extras)
{
    if (fill.mode == ShapeFill::kGradient)
        return;
    // The key is set only for an alpha other than 1, because ReadFillRecord leaves 1 in its place.
    // A missing key therefore means 1.
    const int a = AlphaIndex(fill.color.model);
    if (a >= 0 && fill.color.values[a] != 1.0f)
        extras.Set(kKeyFillAlpha, double(fill.color.values[a]));
}

void AddGradientFillEntries(ZorpaFileStruct& out, const ShapeFill& fill, DirList& entries)
{
    if (fill.mode != ShapeFill::kGradient)
        return;
    // Each inner call writes its bytes first and returns their number, which AddEntry takes as the
    // size. Entries must be added in the order in which their bytes are written.
    AddEntry(entries, NativeId::kGradient, WriteGradientRecord(out, fill.gradient));
    AddEntry(entries, NativeId::kGradientPlacement, WriteGradientPlacement(out, fill.gradientParams));
}

void ReadGradientFillEntries(BlockFileStruct& block, int64_t base, const BlockDirectory& dir, ShapeFill& fill)
{
    // Either record may be missing, and its part of the fill then keeps its values. The placement
    // record also sets the opacity, which for a gradient fill does not come from the fill record's
    // alpha.
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kGradient)) {
        BlockFileStruct view(block, base, *e);
        fill.gradient = ReadGradientRecord(view);
    }
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kGradientPlacement)) {
        BlockFileStruct view(block, base, *e);
        ReadGradientPlacement(view, fill.gradientParams);
    }
}

void ApplyFillExtras(ShapeFill& fill, const NativeExtras& extras)
{
    // Needs the mode and colour model from the fill record. The stored alpha is limited to 0..1,
    // so 1.5 becomes 1, and a value that is not finite leaves the alpha as it is.
    const int a = AlphaIndex(fill.color.model);
    if (fill.mode == ShapeFill::kGradient || a < 0 || !extras.Has(kKeyFillAlpha))
        return;
    const double v = extras.Double(kKeyFillAlpha, 1.0);
    if (std::isfinite(v))
        fill.color.values[a] = float(std::clamp(v, 0.0, 1.0));
}

// --- shapes layers --------------------------------------------------------------------------------

int64_t WriteShapesHeader(ZorpaFileStruct& out, const ShapesLayer& layer, NativeExtras& extras)
{
    // A layer without data still writes a blank fill and stroke, so that the header has all its
    // fields and the reader needs no special case.
    const ShapesLayer::DataPtr& d = layer.Data();
    const ShapeFill blankFill{};
    const ShapeStroke blankStroke{};
    if (d)
        CollectFillExtras(d->fill, extras);
    const int64_t n = WriteFillRecord(out, d ? d->fill : blankFill);
    return n + WriteStrokeRecord(out, d ? d->stroke : blankStroke);
}

void WriteShapesSubBlocks(ZorpaFileStruct& out, const ShapesLayer& layer, DirList& entries)
{
    const ShapesLayer::DataPtr& d = layer.Data();
    if (!d)
        return;
    AddGradientFillEntries(out, d->fill, entries);
    int64_t n = out.WriteDouble(d->originX);
    n += out.WriteDouble(d->originY);
    n += WriteTransformParams(out, d->params);
    // Without a path list a count of 0 is written in its place, so the geometry block still has
    // all its parts. The sum n is the entry's size and must cover each write above.
    n += d->paths ? WritePathList(out, *d->paths) : out.WriteUInt32(0);
    AddEntry(entries, NativeId::kGeometry, n);
}

namespace {

double FloorOf(double v) { return std::isfinite(v) ? std::floor(v) : 0.0; }

} // namespace

Layer::ptr_t ReadShapesLayer(BlockFileStruct& block, ZorpaLoadContext& context, ZorpaLayerStruct& record)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    // Reading the directory moves the position, so the block is set back to its start before the
    // header is read.
    block.MoveTo(0);
    record = *ReadLayerRecord(block);
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder());
    ShapesLayer::sDataHolder& h = *data;
    ReadFillRecord(block, h.fill);
    ReadStrokeRecord(block, h.stroke);
    // Sub-block positions count from the end of the header. The base can be taken only when the
    // common, fill and stroke records have been read in full.
    const int64_t base = block.Pos();

    ShapesLayer::ptr_t layer(new ShapesLayer());
    ApplyLayerRecord(*layer, record);
    ReadLayerMask(block, *layer, context, dir, base, false);
    ReadVectorMask(block, *layer, dir, base, context.kinds);
    ReadLayerEffects(block, *layer, dir, base, context.kinds);

    ReadGradientFillEntries(block, base, dir, h.fill);
    h.paths.Reset(new VPaths(QStringLiteral("ShapesLayer")));
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kGeometry)) {
        BlockFileStruct view(block, base, *e);
        h.originX = view.ReadDouble();
        h.originY = view.ReadDouble();
        ReadTransformParams(view, h.params);
        ReadPathList(view, *h.paths);
    } else {
        const BlockEntry* old = nullptr;
        int version = 0;
        // Looks for the older geometry blocks from the newest to the oldest and takes the first
        // one found. The version goes to ReadPathRecord, which reads the path records by it.
        for (const auto& [id, v] : {std::pair<uint32_t, int>{NativeId::kGeometryV3, 3},
                                    {NativeId::kGeometryV2, 2},
                                    {NativeId::kGeometryV1, 1}}) {
            if ((old = FirstEntry(dir, id)) != nullptr) {
                version = v;
                break;
            }
        }
        if (old) {
            BlockFileStruct view(block, base, *old);
            // The older forms store no origin, so it is worked out from the layer position. With x
            // = 10.7 and an outset of 3 the origin is 13, and the position set further down is 10
            // again if the paths start at 0. The stroke must have been read by now.
            const double outset = h.StrokeOutset();
            h.originX = FloorOf(double(record.x)) + outset;
            h.originY = FloorOf(double(record.y)) + outset;
            ReadTransformParams(view, h.params, false);
            const uint32_t count = view.ReadUInt32();
            // Counts at least 6 bytes for each path record, so 100 paths ask for 600 bytes before
            // the first one is read.
            view.Need(int64_t(count) * 6);
            for (uint32_t i = 0; i < count; ++i)
                h.paths->Paths().push_back(ReadPathRecord(view, version));
        }
    }
    const NativeExtras extras = ReadExtrasBlock(block, base, dir);
    ApplyFillExtras(h.fill, extras);

    DocumentData& doc = context.doc;
    h.plane = DataStorage::PixelPlane(doc.ColorFormat() | DataStorage::kAlphaMask, doc.ChannelType(), QSize(0, 0));
    h.plane.SetProfile(doc.Profile());
    const uint32_t state = layer->State();
    layer->SetData(data);
    BlendPool pool;
    ShapesLayer::DataPtr& held = layer->DataForWrite();
    // Detach gives the layer data of its own where it is shared, so from here on changes go
    // through held; h may no longer be what the layer holds.
    held.Detach();
    // Paths are stored from (0, 0) with their origin beside them; paths of
    // other writers are moved there, the origin taking their offset.
    const DataStorage::VRect b = held->paths->Bounds(pool);
    // For bounds that start at (12, 5) the paths move by (-12, -5) and an origin of (100, 50)
    // becomes (112, 55). Paths whose bounds have no area stay where they are.
    if (b.HasArea() && (b.left != 0 || b.top != 0)) {
        held->paths.Detach();
        held->paths->Translate(-b.left, -b.top);
        held->originX += b.left;
        held->originY += b.top;
    }
    const double outset = held->StrokeOutset();
    // Follows the origin shift above, since it uses the final origin: 112 with an outset of 3
    // gives 109.
    layer->SetPosition(held->originX - outset, held->originY - outset);
    ApplyLayerExtras(*layer, extras);
    held->Render(doc.Size(), pool, nullptr);
    // The state was taken after the layer record was applied and is put back last, so that
    // whatever the steps in between do to it does not remain.
    layer->SetState(state);
    return Layer::ptr_t(layer.get());
}

} // namespace Zorpa::Document::FileFormat
