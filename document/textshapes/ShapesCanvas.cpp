// The canvas of DrawShapesOntoCanvas (ShapesCanvas.h): batches of shapes
// rendered or set up for painting and placed on the canvas, the canvas
// tiles they reach taken out of it into planes of one tile each, and blocks
// of those tiles laid side by side (ShapesCanvasTiles.cpp).
#include "document/textshapes/ShapesCanvas.h"

#include "document/textshapes/ShapesCanvasTiles.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "datastorage/Tile.h"
#include "document/BlendFunctions.h"
#include "document/DocumentData.h"
#include "document/XFormUtils.h"
#include "document/textshapes/RectilinearCoverage.h"
#include "document/textshapes/RenderSupport.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Zorpa::Document {

using namespace ShapesCanvasDetail;

namespace {

// Shapes drawn side by side before they are laid onto the canvas in order
// (each holds its plane until it is laid), a few to a job.
constexpr size_t kShapesPerBatch = 128;
constexpr size_t kBatchShapesPerJob = 4;
// Shapes painted straight into the canvas tiles (no plane of their own)
// hold only their paths and paints: a batch takes up to this many shapes.
constexpr size_t kPaintedPerBatch = 1024;
// A painted shape whose place on the canvas is at most this wide and high
// and reaches more than one block of tiles is painted whole once (not
// block by block); a batch holds at most kPrepaintBudget bytes of such
// drawings: 4 a pixel painted in colour, 1 a pixel of the alpha of a
// drawing of one colour laid in plain rows (what its pack holds at most).
// (The threads' scratch images grow to the widest and to the highest piece
// painted.)
constexpr int kPrepaintSide = 512;
constexpr int64_t kPrepaintBudget = int64_t(1) << 25;
// The bytes the packed alpha of a place in the batch (kept from batch to
// batch) may hold beyond a quarter more than those of its shape.
constexpr size_t kPackSlack = 4096;

// A shape whose drawing is wider or taller than this (in pixels) is cut
// into tiles that RenderShapeDrawing draws side by side itself; smaller
// ones are drawn whole, a run of them to a job.
constexpr double kSmallShapeSide = 512;

// Whether a painted holder looks drawn in one colour (its fill or its
// stroke alone, or both of one colour): the length of a batch is reckoned
// with it, the painter tells for sure (ShapePiecePainter::OneColour).
bool LooksOneColour(const ShapesLayer::sDataHolder& d)
{
    if (d.fill.mode == ShapeFill::kGradient)
        return false;
    const bool fill = d.fill.mode != ShapeFill::kNone && d.fill.gradientParams.opacity != 0;
    const bool stroke = d.stroke.mode != 0;
    if (fill && stroke)
        return d.fill.color.ToQColor().rgb() == d.stroke.color.ToQColor().rgb();
    return fill || stroke;
}

} // namespace

bool IsSmallShape(const ShapesLayer::sDataHolder& d, BlendPool& pool)
{
    const DataStorage::VRect box = d.paths ? d.paths->Bounds(pool) : DataStorage::VRect{};
    const double reach = 2 * double(d.StrokeOutset()) + 2;
    return box.right - box.left + reach <= kSmallShapeSide && box.bottom - box.top + reach <= kSmallShapeSide;
}

void RenderShapeHolders(const std::vector<ShapesLayer::sDataHolder*>& holders, const QSize& documentSize,
                        BlendPool& pool, std::vector<std::unique_ptr<BlendPool>>& pools, size_t perJob,
                        const std::function<void(size_t)>& rendered)
{
    std::vector<size_t> small;
    small.reserve(holders.size());
    for (size_t i = 0; i < holders.size(); ++i) {
        if (IsSmallShape(*holders[i], pool)) {
            small.push_back(i);
        } else {
            holders[i]->Render(documentSize, pool, nullptr);
            if (rendered)
                rendered(i);
        }
    }
    const uint32_t parts = uint32_t((small.size() + perJob - 1) / perJob);
    const uint32_t slotCount = std::max<uint32_t>(JobsPool::PartSlots(parts), 1);
    if (pools.size() < slotCount)
        pools.resize(slotCount);
    JobsPool::ForEachPart(parts, [&](uint32_t part, uint32_t slot) {
        JobsPool::SerialScope serial;
        std::unique_ptr<BlendPool>& own = pools[slot];
        if (!own)
            own.reset(new BlendPool);
        const size_t end = std::min(small.size(), size_t(part + 1) * perJob);
        for (size_t k = size_t(part) * perJob; k < end; ++k) {
            holders[small[k]]->Render(documentSize, *own, nullptr);
            // Each shape is drawn once: its outline need not stay cached.
            own->DropPathCaches();
            if (rendered)
                rendered(small[k]);
        }
    });
}

namespace {

// Bands of a shape's plane looked at for coverage, and the gap of clear
// columns that parts a band's covered runs: a stroke along the edge of a
// shape as large as the canvas covers a few columns of most bands.
constexpr int kCoverBand = 16;
constexpr int kCoverGap = 16;

bool AnyByte(const uint8_t* p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        if (v)
            return true;
    }
    for (; i < n; ++i)
        if (p[i])
            return true;
    return false;
}

// What the plane's 8-bit alpha covers within place (plane coordinates),
// moved by origin into the canvas: in each band of rows, the boxes of the
// runs of columns whose alpha is not zero somewhere in the band (runs
// closer than kCoverGap joined), a box that continues one of the band above
// (the same columns) joined to it.
void AddCoveredBoxes(const DataStorage::DataChannel& alpha, const BlockRect& place, const QPoint& origin,
                     std::vector<uint8_t>& rows, DataStorage::RectList& out)
{
    const int w = place.x2 - place.x1, h = place.y2 - place.y1;
    const size_t stride = (size_t(w) + 7) & ~size_t(7);
    rows.assign(stride * size_t(h + 1), 0);
    DataStorage::getData(alpha, place, rows.data(), unsigned(stride));
    uint8_t* columns = rows.data() + stride * size_t(h);
    std::vector<BlockRect> above, here;
    for (int by = 0; by < h; by += kCoverBand) {
        const int bh = std::min(kCoverBand, h - by);
        std::fill(columns, columns + stride, uint8_t(0));
        for (int y = 0; y < bh; ++y) {
            const uint8_t* row = rows.data() + size_t(by + y) * stride;
            for (size_t x = 0; x < stride; x += 8) {
                uint64_t a, c;
                std::memcpy(&a, row + x, 8);
                std::memcpy(&c, columns + x, 8);
                c |= a;
                std::memcpy(columns + x, &c, 8);
            }
        }
        here.clear();
        int x = 0;
        while (x < w) {
            while (x < w && !columns[x])
                ++x;
            if (x >= w)
                break;
            const int left = x;
            int right = x, gap = 0;
            for (; x < w && gap < kCoverGap; ++x) {
                if (columns[x]) {
                    right = x;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            int top = 0, bottom = bh - 1;
            while (!AnyByte(rows.data() + size_t(by + top) * stride + size_t(left), right + 1 - left))
                ++top;
            while (!AnyByte(rows.data() + size_t(by + bottom) * stride + size_t(left), right + 1 - left))
                --bottom;
            here.push_back(BlockRect(left, by + top, right + 1, by + bottom + 1));
        }
        // A box over the same columns that starts where one of the band
        // above ends continues it.
        for (BlockRect& r : here)
            for (BlockRect& u : above)
                if (u.x1 == r.x1 && u.x2 == r.x2 && u.y2 == r.y1 && !u.IsEmpty()) {
                    r.y1 = u.y1;
                    u = BlockRect();
                }
        for (const BlockRect& u : above)
            if (!u.IsEmpty())
                out.Add(BlockRect(u.x1 + place.x1 + origin.x(), u.y1 + place.y1 + origin.y(),
                                  u.x2 + place.x1 + origin.x(), u.y2 + place.y1 + origin.y()));
        above.swap(here);
    }
    for (const BlockRect& u : above)
        if (!u.IsEmpty())
            out.Add(BlockRect(u.x1 + place.x1 + origin.x(), u.y1 + place.y1 + origin.y(), u.x2 + place.x1 + origin.x(),
                              u.y2 + place.y1 + origin.y()));
}

// The canvas rectangle of w x h pixels at origin, clipped to the canvas.
BlockRect PlaceOf(const QPoint& origin, int w, int h, const DataStorage::PixelPlane& canvas)
{
    BlockRect place(origin.x(), origin.y(), origin.x() + w, origin.y() + h);
    place.Intersect(BlockRect(0, 0, canvas.Width(), canvas.Height()));
    return place;
}

// Where a drawn holder lies on the canvas and what it covers there: the
// composite lays its layer Normal at the layer's opacity over the plane's
// place in the canvas. Reads the holder's plane only.
void PlaceOnCanvas(const ShapesLayer::sDataHolder& d, float opacity, const DataStorage::PixelPlane& canvas,
                   std::vector<uint8_t>& rows, PlacedShape& out)
{
    out = PlacedShape();
    const DataStorage::PixelPlane& p = d.plane;
    const DataStorage::DataChannel* alpha = p.GetChannel(DataStorage::kChannelAlpha);
    QPoint origin;
    if (!alpha || p.Width() <= 0 || p.Height() <= 0 || !PlaneOriginOf(d.originX, d.originY, d.StrokeOutset(), origin))
        return;
    const BlockRect place = PlaceOf(origin, p.Width(), p.Height(), canvas);
    if (place.IsEmpty())
        return;
    out.plane = &p;
    out.alpha = alpha;
    out.Set(opacity, origin, place);
    out.byCoverage = alpha->elementSize() == 1 && canvas.GetChannel(DataStorage::kChannelAlpha);
    if (out.byCoverage) {
        const BlockRect local(place.x1 - origin.x(), place.y1 - origin.y(), place.x2 - origin.x(),
                              place.y2 - origin.y());
        AddCoveredBoxes(*alpha, local, origin, rows, out.covered);
    } else {
        out.covered = DataStorage::RectList(place);
    }
}

// Where a shape painted piece by piece lies on the canvas: its content's
// box there, clipped to the canvas.
void PlacePainted(const ShapePiecePainter& painter, float opacity, const DataStorage::PixelPlane& canvas,
                  PlacedShape& out)
{
    out = PlacedShape();
    if (!painter.Draws())
        return;
    const QPoint origin = painter.PlaneOrigin();
    const BlockRect place = PlaceOf(origin, painter.Content().width(), painter.Content().height(), canvas);
    if (place.IsEmpty())
        return;
    out.painter = &painter;
    out.Set(opacity, origin, place);
}

} // namespace

bool DrawShapesOntoCanvas(const std::vector<CanvasShape>& shapes, DataStorage::PixelPlane& canvas,
                          const DocumentData& document, DataStorage::ProgressData* progress, BlendPool& pool)
{
    const uint32_t channels =
        (uint32_t(document.ColorFormat()) & ~DataStorage::kLayerMaskBit) & canvas.GetChannelMask();
    const uint32_t present = canvas.GetChannelMask();
    const int tilesX = (canvas.Width() + kTile - 1) / kTile, tilesY = (canvas.Height() + kTile - 1) / kTile;
    // Each canvas tile a shape reaches is laid in a plane of its own, which
    // takes the canvas's tile at first and gives it back at the end.
    std::vector<DataStorage::PixelPlane> pieces(size_t(tilesX) * size_t(tilesY));
    std::vector<uint32_t> pieced;
    const auto takePiece = [&](uint32_t t) {
        const int tx = int(t % uint32_t(tilesX)), ty = int(t / uint32_t(tilesX));
        const QSize size(std::min(kTile, canvas.Width() - tx * kTile), std::min(kTile, canvas.Height() - ty * kTile));
        DataStorage::PixelPlane& piece = pieces[t];
        piece = DataStorage::PixelPlane(present, canvas.GetCommonType(), size);
        const int i = tx + ty * tilesX;
        // The canvas lets go of its tile meanwhile, so that laying writes
        // the tile in place instead of a copy of it.
        for (int id = 0; id < 32; ++id)
            if (present & (1u << id)) {
                DataStorage::DataChannel* c = canvas.GetChannelForWrite(id);
                piece.GetChannelForWrite(id)->shareTile(0, *c, i);
                c->setTileValue(i, nullptr);
            }
        pieced.push_back(t);
    };
    const auto givePiecesBack = [&] {
        for (int id = 0; id < 32; ++id) {
            if (!(present & (1u << id)))
                continue;
            DataStorage::DataChannel* c = canvas.GetChannelForWrite(id);
            for (uint32_t t : pieced)
                c->shareTile(int(t), *pieces[t].GetChannel(id), 0);
        }
    };
    std::vector<std::unique_ptr<BlendPool>> pools;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<ShapesLayer::DataPtr> batch;
    std::vector<float> opacities;
    std::vector<ShapesLayer::sDataHolder*> drawn;
    std::vector<PlacedShape> placed;
    // The canvas is laid in blocks of tiles side by side: as large as
    // leaves a few blocks for each thread (a painted shape is painted once
    // for each block it reaches).
    int blockTiles = kBlockTiles;
    (void)JobsPool::instance();
    const int64_t wantBlocks = 3 * int64_t(std::max(1, int(JobsPool::ThreadCount())));
    while (blockTiles > 1 &&
           int64_t((tilesX + blockTiles - 1) / blockTiles) * ((tilesY + blockTiles - 1) / blockTiles) < wantBlocks)
        blockTiles /= 2;
    const int blocksX = (tilesX + blockTiles - 1) / blockTiles, blocksY = (tilesY + blockTiles - 1) / blockTiles;
    // For each block the batch's shapes that reach it, and the blocks some
    // shape reaches.
    std::vector<std::vector<uint32_t>> reaching(size_t(blocksX) * size_t(blocksY));
    std::vector<uint32_t> touched;
    ShapesLayer layer;
    // The shapes painted straight into the tiles, and what a job laying
    // tiles keeps; the pixels are converted as Render converts them.
    std::vector<std::unique_ptr<ShapePiecePainter>> painters;
    std::vector<uint32_t> prepaint;
    std::vector<QImage> prepainted;
    // The packed alpha of each prepainted drawing of one colour, and each
    // job's image it is painted on first (kept from batch to batch).
    std::vector<PackedAlpha> packs;
    std::vector<QImage> paintedAlpha;
    std::vector<RectilinearAlpha> exactAlpha;
    std::vector<std::unique_ptr<TileLayer>> tileJobs;
    DataStorage::PixelPlane format(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask, document.ChannelType(),
                                   QSize(kTile, kTile));
    format.SetProfile(document.Profile());
    const CMM::cProcessing::ptr_t converter = MakeBgraConverter(format);
    // A canvas of 8-bit RGB and alpha whose pixels the painted shapes give
    // as they are is laid in plain rows.
    constexpr uint32_t kRgba = (1u << DataStorage::kChannelRed) | (1u << DataStorage::kChannelGreen) |
                               (1u << DataStorage::kChannelBlue) | DataStorage::kAlphaMask;
    const bool rawRows = !converter && present == kRgba && format.GetChannelMask() == kRgba &&
                         canvas.GetCommonType() == DataStorage::kChannelU8 &&
                         format.GetCommonType() == DataStorage::kChannelU8 &&
                         (channels & kRgba & ~DataStorage::kAlphaMask) == (kRgba & ~DataStorage::kAlphaMask);
    const bool rawLaying = rawRows && RawTileReady();
    const size_t end = shapes.size();
    for (size_t from = 0, to = 0; from < end; from = to) {
        if (DataStorage::ProgressData::IsCanceled(progress)) {
            givePiecesBack();
            return false;
        }
        batch.clear();
        opacities.clear();
        drawn.clear();
        size_t planes = 0;
        // About the bytes of the shapes to be painted whole: the batch ends
        // where they pass the budget.
        int64_t whole = 0;
        for (; to < end && planes < kShapesPerBatch && batch.size() < kPaintedPerBatch && whole < kPrepaintBudget;
             ++to) {
            // The holder of a shapes layer of the document, laid out the
            // same way; a hidden layer or one of no opacity adds nothing to
            // the composite.
            const CanvasShape& r = shapes[to];
            const float opacity = float(std::clamp(r.opacity, 0.0, 1.0));
            if (!r.visible || !r.data || !(opacity > 0.0f))
                continue;
            ShapesLayer::DataPtr data = r.data;
            data.Detach();
            // Only a shape drawn into a plane of its own has one (a painted
            // shape is painted straight into the canvas tiles).
            if (!ShapePiecePainter::Paints(*data)) {
                data->plane = DataStorage::PixelPlane(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask,
                                                      document.ChannelType(), QSize(0, 0));
                data->plane.SetProfile(document.Profile());
            }
            XFormUtils::Transform none;
            XFormUtils::TransformReset(none);
            data->Layout(layer, none, pool);
            batch.push_back(data);
            opacities.push_back(opacity);
            if (!ShapePiecePainter::Paints(*data)) {
                drawn.push_back(data.get());
                ++planes;
            } else {
                const DataStorage::VRect b = data->paths ? data->paths->Bounds(pool) : DataStorage::VRect{};
                const double reach = 2 * double(data->StrokeOutset()) + 2;
                const double w = std::min(b.right - b.left + reach, double(canvas.Width()));
                const double h = std::min(b.bottom - b.top + reach, double(canvas.Height()));
                const double side = blockTiles * kTile;
                if (w <= kPrepaintSide && h <= kPrepaintSide && (w > side || h > side))
                    whole += int64_t(w * h) * (rawLaying && LooksOneColour(*data) ? 1 : 4);
            }
        }
        RenderShapeHolders(drawn, document.Size(), pool, pools, kBatchShapesPerJob);
        placed.resize(batch.size());
        painters.clear();
        painters.resize(batch.size());
        const uint32_t slotCount = std::max<uint32_t>(JobsPool::PartSlots(uint32_t(batch.size())), 1);
        if (rows.size() < slotCount)
            rows.resize(slotCount);
        if (pools.size() < slotCount)
            pools.resize(slotCount);
        JobsPool::ForEachPart(uint32_t(batch.size()), [&](uint32_t k, uint32_t slot) {
            JobsPool::SerialScope serial;
            if (!ShapePiecePainter::Paints(*batch[k])) {
                PlaceOnCanvas(*batch[k], opacities[k], canvas, rows[slot], placed[k]);
                return;
            }
            std::unique_ptr<BlendPool>& own = pools[slot];
            if (!own)
                own.reset(new BlendPool);
            painters[k].reset(new ShapePiecePainter(*batch[k], *own));
            // The painter keeps its own copy of the outline: the pool's
            // cache of it would only grow, shape after shape.
            own->DropPathCaches();
            PlacePainted(*painters[k], opacities[k], canvas, placed[k]);
        });
        // Small painted shapes that reach more than one block are painted
        // whole, side by side, within the batch's budget of bytes.
        prepaint.clear();
        int64_t prepaintBytes = 0;
        for (uint32_t k = 0; k < uint32_t(placed.size()); ++k) {
            const BlockRect& r = placed[k].place;
            const int side = blockTiles * kTile;
            const bool blocks = r.x1 / side != (r.x2 - 1) / side || r.y1 / side != (r.y2 - 1) / side;
            if (!placed[k].painter || r.IsEmpty() || !blocks || r.x2 - r.x1 > kPrepaintSide ||
                r.y2 - r.y1 > kPrepaintSide)
                continue;
            uint32_t colour = 0;
            const int64_t bytes =
                int64_t(r.x2 - r.x1) * (r.y2 - r.y1) * (rawLaying && placed[k].painter->OneColour(colour) ? 1 : 4);
            if (prepaintBytes + bytes <= kPrepaintBudget) {
                prepaint.push_back(k);
                prepaintBytes += bytes;
            }
        }
        // Only as many images are kept as this batch paints.
        prepainted.resize(prepaint.size());
        packs.resize(prepaint.size());
        const uint32_t paintSlots = std::max<uint32_t>(JobsPool::PartSlots(uint32_t(prepaint.size())), 1);
        if (paintedAlpha.size() < paintSlots)
            paintedAlpha.resize(paintSlots);
        if (exactAlpha.size() < paintSlots)
            exactAlpha.resize(paintSlots);
        JobsPool::ForEachPart(uint32_t(prepaint.size()), [&](uint32_t part, uint32_t slot) {
            JobsPool::SerialScope serial;
            PlacedShape& p = placed[prepaint[part]];
            const BlockRect local(p.place.x1 - p.origin.x(), p.place.y1 - p.origin.y(), p.place.x2 - p.origin.x(),
                                  p.place.y2 - p.origin.y());
            // The image of the same place in the batch before is painted
            // over when it is large enough and at most a quarter larger
            // (painting fresh memory costs a page fault a page; the images
            // kept stay within 5/4 of the batch's budget); it is held by the
            // batch's shape alone by now. The shape's pixels are its top
            // left w x h.
            QImage& image = prepainted[part];
            uint32_t colour = 0;
            const int w = p.place.x2 - p.place.x1, h = p.place.y2 - p.place.y1;
            if (rawLaying && p.painter->OneColour(colour)) {
                // A drawing of one colour laid in plain rows: its alpha alone,
                // painted on the job's own image, which stays in its cache,
                // and kept as the few bytes laying reads.
                image = QImage();
                // Laid from its exact coverage, it is packed without being
                // painted.
                RectilinearAlpha& exact = exactAlpha[slot];
                bool drawn = false;
                if (p.painter->ExactAlpha(local, exact)) {
                    drawn = !exact.Empty();
                    if (drawn)
                        PackExactAlpha(p, exact, packs[part], kPackSlack);
                } else {
                    QImage& alpha = paintedAlpha[slot];
                    if (alpha.width() < w || alpha.height() < h)
                        alpha = QImage(std::max(w, alpha.width()), std::max(h, alpha.height()), QImage::Format_Alpha8);
                    if (alpha.isNull())
                        return; // painted block by block
                    drawn = p.painter->PaintInto(local, alpha);
                    if (drawn)
                        PackAlpha(p, alpha.constBits(), size_t(alpha.bytesPerLine()), packs[part], kPackSlack);
                }
                if (drawn) {
                    p.packed = &packs[part];
                    p.colour = colour;
                } else {
                    p.place = BlockRect(); // nothing of the shape reaches its place
                }
                return;
            }
            if (image.width() < w || image.height() < h || image.format() != QImage::Format_ARGB32 ||
                4 * int64_t(image.width()) * image.height() > 5 * int64_t(w) * h)
                image = QImage(w, h, QImage::Format_ARGB32);
            if (image.isNull())
                return; // painted block by block
            if (p.painter->PaintInto(local, image))
                p.pixels = image;
            else
                p.place = BlockRect(); // nothing of the shape reaches its place
        });
        touched.clear();
        for (uint32_t k = 0; k < uint32_t(placed.size()); ++k) {
            const BlockRect& r = placed[k].place;
            if (r.IsEmpty())
                continue;
            for (int ty = r.y1 / kTile; ty * kTile < r.y2; ++ty)
                for (int tx = r.x1 / kTile; tx * kTile < r.x2; ++tx) {
                    const uint32_t t = uint32_t(ty * tilesX + tx);
                    if (pieces[t].Width() == 0)
                        takePiece(t);
                }
            const int side = blockTiles * kTile;
            for (int by = r.y1 / side; by * side < r.y2; ++by)
                for (int bx = r.x1 / side; bx * side < r.x2; ++bx) {
                    std::vector<uint32_t>& list = reaching[size_t(by) * size_t(blocksX) + size_t(bx)];
                    if (list.empty())
                        touched.push_back(uint32_t(by * blocksX + bx));
                    list.push_back(k);
                }
        }
        const uint32_t laySlots = std::max<uint32_t>(JobsPool::PartSlots(uint32_t(touched.size())), 1);
        if (tileJobs.size() < laySlots)
            tileJobs.resize(laySlots);
        JobsPool::ForEachPart(uint32_t(touched.size()), [&](uint32_t part, uint32_t slot) {
            JobsPool::SerialScope serial;
            std::unique_ptr<TileLayer>& own = tileJobs[slot];
            if (!own) {
                own.reset(new TileLayer);
                own->scratch = format;
                own->rawRows = rawLaying;
            }
            const uint32_t b = touched[part];
            const int bx = int(b % uint32_t(blocksX)), by = int(b / uint32_t(blocksX));
            CanvasBlock block;
            block.firstTileX = bx * blockTiles;
            block.firstTileY = by * blockTiles;
            block.tilesX = std::min(blockTiles, tilesX - block.firstTileX);
            block.tilesY = std::min(blockTiles, tilesY - block.firstTileY);
            block.rect = BlockRect(block.firstTileX * kTile, block.firstTileY * kTile,
                                   std::min(canvas.Width(), (block.firstTileX + block.tilesX) * kTile),
                                   std::min(canvas.Height(), (block.firstTileY + block.tilesY) * kTile));
            DataStorage::PixelPlane* blockPieces[kMaxBlockPieces];
            for (int i = 0; i < block.tilesX * block.tilesY; ++i)
                blockPieces[i] = &pieces[size_t(block.firstTileY + i / block.tilesX) * size_t(tilesX) +
                                         size_t(block.firstTileX + i % block.tilesX)];
            block.pieces = blockPieces;
            LayOntoBlock(placed, reaching[b], block, channels, *own, converter.get());
        });
        for (uint32_t t : touched)
            reaching[t].clear();
        // The drawn planes, painters and painted images are released here,
        // one after another: freed side by side, memory another thread
        // allocated takes the lock of that thread's heap, and the threads
        // waited on those locks longer than the freeing takes.
        for (size_t k = 0; k < batch.size(); ++k) {
            placed[k] = PlacedShape();
            painters[k].reset();
            batch[k] = ShapesLayer::DataPtr();
        }
        placed.clear();
        painters.clear();
        if (progress)
            progress->StepBy(int(to - from));
    }
    givePiecesBack();
    return true;
}

} // namespace Zorpa::Document
