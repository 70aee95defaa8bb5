// Placement, normalisation and the tiled, antialiased rasterisation of a
// document path into its mask.
//
// Rasterising goes through a per-thread 8-bit scratch image of at most
// 2048 x 2048, one tile of the target at a time; tiles the outline does not
// reach are only zero-filled. The mask keeps its size while it is less than
// 1.6 times larger than needed and grows in steps of 64, so small edits do
// not reallocate it.
#include "document/DocumentPaths.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/ImageHelpers.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::VRect;

XFormUtils::Transform DocPath::sDataHolder::Bounds(BlendPool& cache) const
{
    XFormUtils::Transform t;
    const VRect b = paths ? paths->Bounds(cache) : VRect{};
    if (!b.HasArea())
        return t;
    XFormUtils::SetParams(t, Params());
    XFormUtils::TransformSetRect(t, posX, posY, b.right - b.left, b.bottom - b.top);
    return t;
}

void DocPath::sDataHolder::Normalize(const XFormUtils::Transform& record, BlendPool& cache)
{
    const VRect b = paths ? paths->Bounds(cache) : VRect{};
    if (!b.HasArea()) {
        posX = posY = 0;
        return;
    }
    if (b.left != 0 || b.top != 0) {
        paths.Detach();
        paths->Translate(-b.left, -b.top);
    }
    if (record.width > 0 && record.height > 0) {
        const RectD m = MapRect(record.matrix, RectD(b.left, b.top, b.right, b.bottom));
        posX = m.x1;
        posY = m.y1;
    } else {
        posX = b.left;
        posY = b.top;
    }
}

// The placement over the bounds' size, set at the fraction of the position:
// the whole pixels of the position are the mask's origin.
ProjectiveMatrix DocPath::sDataHolder::MaskMatrix(const VRect& b) const
{
    XFormUtils::Transform r;
    XFormUtils::SetParams(r, Params());
    XFormUtils::TransformSetRect(r, posX - std::floor(posX), posY - std::floor(posY), b.right - b.left,
                                 b.bottom - b.top);
    return r.matrix;
}

void DocPath::sDataHolder::Rasterize(BlendPool& cache, std::vector<IntRect>* update)
{
    const IntRect whole(0, 0, mask.width(), mask.height());
    const VRect b = paths ? paths->Bounds(cache) : VRect{};
    if (!b.HasArea()) {
        if (!whole.IsEmpty()) {
            DataStorage::fillRect(mask, whole, nullptr);
            if (update)
                *update = {whole};
        }
        return;
    }
    const ProjectiveMatrix r = MaskMatrix(b);
    const RectD t = MapRect(r, RectD(b.left, b.top, b.right, b.bottom));
    constexpr double kLimit = 1 << 20; // masks beyond a million pixels a side are refused
    if (!(t.x2 < kLimit && t.y2 < kLimit && t.x1 > -kLimit && t.y1 > -kLimit))
        return;
    const IntRect target(std::max(int(std::floor(t.x1)), 0), std::max(int(std::floor(t.y1)), 0), int(std::ceil(t.x2)),
                         int(std::ceil(t.y2)));
    if (target.IsEmpty())
        return;

    // Mask size: keep it while it is larger in both directions but less
    // than 1.6 times the needed area; otherwise the needed size, in 64s.
    const int64_t needW = target.x2, needH = target.y2;
    int64_t w = needW, h = needH;
    if (mask.width() > needW && mask.height() > needH &&
        double(mask.width()) * mask.height() < 1.6 * double(needW) * double(needH)) {
        w = mask.width();
        h = mask.height();
    }
    w = (w + 63) & ~int64_t(63);
    h = (h + 63) & ~int64_t(63);
    const bool hadArea = !whole.IsEmpty();
    if (w != mask.width() || h != mask.height())
        mask = DataChannel(QSize(int(w), int(h)), mask.type() ? mask.type() : DataStorage::kChannelU8);

    thread_local QImage scratch;
    const int sw = std::clamp(std::max(target.Width(), scratch.isNull() ? 0 : scratch.width()), 256, 2048);
    const int sh = std::clamp(std::max(target.Height(), scratch.isNull() ? 0 : scratch.height()), 256, 2048);
    if (scratch.width() != sw || scratch.height() != sh)
        scratch = QImage(sw, sh, QImage::Format_Grayscale8);
    const int tw = std::min(sw, target.Width()), th = std::min(sh, target.Height());

    const QPainterPath& path = paths->CachedPath(cache);
    const QTransform qr(r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.dx, r.dy, r.m33);
    bool invertible = false;
    const QTransform back = qr.inverted(&invertible);
    std::vector<IntRect> drawn, cleared;
    std::vector<uint8_t> block;
    for (int y = target.y1; y < target.y2; y += th) {
        for (int x = target.x1; x < target.x2; x += tw) {
            const IntRect tile = IntRect(x, y, x + tw, y + th).Intersected(target);
            const QRectF box = back.mapRect(QRectF(tile.x1, tile.y1, tile.Width(), tile.Height()));
            if (!invertible || box.isEmpty() || path.isEmpty() || !path.intersects(box)) {
                cleared.push_back(tile);
                continue;
            }
            scratch.fill(0);
            {
                QPainter p(&scratch);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setTransform(qr * QTransform::fromTranslate(-tile.x1, -tile.y1));
                p.setClipRect(box.toAlignedRect());
                p.fillPath(path, Qt::white);
            }
            block.resize(size_t(tile.Width()) * size_t(tile.Height()));
            for (int row = 0; row < tile.Height(); ++row)
                std::copy_n(scratch.constScanLine(row), tile.Width(), block.data() + size_t(row) * tile.Width());
            DataStorage::setData(mask, tile, block.data(), unsigned(tile.Width()));
            drawn.push_back(tile);
        }
    }
    // The old content outside the target: strips above, below, left, right.
    if (hadArea) {
        const IntRect m(0, 0, mask.width(), mask.height());
        const IntRect strips[4] = {IntRect(m.x1, m.y1, m.x2, target.y1), IntRect(m.x1, target.y2, m.x2, m.y2),
                                   IntRect(m.x1, target.y1, target.x1, target.y2),
                                   IntRect(target.x2, target.y1, m.x2, target.y2)};
        for (const IntRect& s : strips)
            if (!s.Intersected(m).IsEmpty())
                cleared.push_back(s.Intersected(m));
    }
    for (const IntRect& c : cleared)
        DataStorage::fillRect(mask, c, nullptr);
    if (update) {
        *update = drawn;
        update->insert(update->end(), cleared.begin(), cleared.end());
    }
    maskStale = true;
}

} // namespace Zorpa::Document
