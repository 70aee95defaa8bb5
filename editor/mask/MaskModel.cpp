/*
 * Paints round-pen strokes into an indexed mask and keeps an undo history of whole-mask snapshots.
 * A dab or segment copies its clipped bounding box into buffer_, sets the pixels within the pen
 * radius and writes the box back only if one changed. Painting adds no history by itself: the
 * caller ends a stroke with CommitStroke, which stores the mask as a new state. Reset has to come
 * first, as it makes the blank mask and the base state that Undo can return to.
 */
#include "editor/mask/MaskModel.h"

#include "core/MathHelpers.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/RefCounted.h"

#include <cmath>
#include <limits>

using Zorpa::DataStorage::DataPalette;
using Zorpa::DataStorage::DataPyramid;
using Zorpa::DataStorage::PixelFormat;

namespace {

using Zorpa::RoundHalfAway;

const int kIndexChannel = 12;

PixelFormat IndexFormat() { return PixelFormat(1u << kIndexChannel, -1); }

// The centre of a dab of diameter class d: on a pixel for odd d, on a pixel
// corner for even d.
QPointF Snap(QPointF p, int d)
{
    if (d % 2)
        return QPointF(std::floor(p.x()), std::floor(p.y()));
    // With d = 4, x = 10.3 gives 9.5, the edge between pixels 9 and 10; with d = 3 it gives 10.
    return QPointF(RoundHalfAway(p.x()) - 0.5, RoundHalfAway(p.y()) - 0.5);
}

} // namespace

// The pyramid is held by reference, so it must outlive the model.
MaskModel::MaskModel(DataPyramid& mask, QObject* parent) : QObject(parent), mask_(mask) {}

MaskModel::~MaskModel() = default;

// An invalid size gives a 0 x 0 mask. nextId_ keeps running, so the new base state gets a fresh
// id.
void MaskModel::Reset(const QSize& size, uint32_t argb)
{
    DataPalette::ptr_t palette(new DataPalette());
    palette->Resize(3);
    palette->Set(0, 0);
    palette->Set(1, argb);
    palette->Set(2, 0);
    DataPyramid blank(palette, size.isValid() ? size : QSize(0, 0), DataPyramid::ProfilePtr());
    mask_.Assign(blank);
    snapshots_.clear();
    stateIds_.clear();
    current_ = 0;
    edited_ = false;
    PushMaskState();
    emit MaskChanged();
}

void MaskModel::SetColor(uint32_t argb)
{
    DataPalette::ptr_t palette(new DataPalette());
    palette->Resize(2);
    palette->Set(0, 0);
    palette->Set(1, argb);
    mask_.SetPalette(palette);
    emit MaskChanged();
}

uint8_t MaskModel::At(int x, int y) const
{
    const QSize s = mask_.Size();
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height())
        return 0;
    uint8_t v = 0;
    mask_.GetData(DataPyramid::Rect(x, y, x + 1, y + 1), &v, 1, IndexFormat());
    return v;
}

// Clips the box (right and bottom exclusive) and copies it into buffer_ as rows of w bytes; false
// if nothing is left. The clipped origin is not handed back, so callers clip left and top to 0
// themselves.
bool MaskModel::ReadBox(int left, int top, int right, int bottom, int& w, int& h)
{
    const QSize s = mask_.Size();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.width());
    bottom = std::min(bottom, s.height());
    w = right - left;
    h = bottom - top;
    if (w <= 0 || h <= 0)
        return false;
    buffer_.resize(size_t(w) * size_t(h));
    mask_.GetData(DataPyramid::Rect(left, top, right, bottom), buffer_.data(), w, IndexFormat());
    return true;
}

// Expects buffer_ as the last ReadBox laid it out. edited_ then stays set until Reset, even after
// Undo.
void MaskModel::WriteBox(int left, int top, int w, int h)
{
    mask_.SetData(DataPyramid::Rect(left, top, left + w, top + h), buffer_.data(), w, IndexFormat());
    edited_ = true;
}

// With r = 1.5 at (10.3, 10.3), d is 3 and the centre (10, 10). Pixels 8 to 12 are read on each
// axis and the 3 x 3 block from 9 to 11 is painted, its corners having 2 <= 2.25.
bool MaskModel::PaintDab(QPointF p, float r)
{
    const int d = int(RoundHalfAway(2.0 * double(r)));
    const QPointF c = Snap(p, d);
    double hiX = p.x() + r, hiY = p.y() + r;
    if (p.x() - r == hiX)
        hiX = std::nextafter(float(hiX), std::numeric_limits<float>::max());
    if (p.y() - r == hiY)
        hiY = std::nextafter(float(hiY), std::numeric_limits<float>::max());
    int left = int(std::trunc(p.x() - r)), top = int(std::trunc(p.y() - r));
    const int right = int(std::trunc(hiX)) + 2, bottom = int(std::trunc(hiY)) + 2;
    int w = 0, h = 0;
    const int l0 = std::max(left, 0), t0 = std::max(top, 0);
    if (!ReadBox(left, top, right, bottom, w, h))
        return false;
    left = l0;
    top = t0;
    const double r2 = double(r) * double(r);
    bool changed = false;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = buffer_.data() + size_t(y) * size_t(w);
        const double dy = (top + y) - c.y();
        for (int x = 0; x < w; ++x) {
            // Pixels that already hold the value are no change, so going over a painted spot
            // writes and signals nothing.
            if (row[x] == penValue_)
                continue;
            const double dx = (left + x) - c.x();
            if (dx * dx + dy * dy <= r2) {
                row[x] = penValue_;
                changed = true;
            }
        }
    }
    if (changed) {
        WriteBox(left, top, w, h);
        mask_.EmitUpdated();
        emit MaskChanged();
    }
    return changed;
}

// Calls with nested set come from the split below and leave the signals to the outermost call.
bool MaskModel::PaintSegment(QPointF a, QPointF b, float r, bool nested)
{
    if (!nested && a == b)
        return false;
    double minX = std::min(a.x(), b.x()), maxX = std::max(a.x(), b.x());
    double minY = std::min(a.y(), b.y()), maxY = std::max(a.y(), b.y());
    if (minX == maxX)
        maxX = std::nextafter(float(maxX), std::numeric_limits<float>::max());
    if (minY == maxY)
        maxY = std::nextafter(float(maxY), std::numeric_limits<float>::max());
    int left = int(std::trunc(minX - r)), top = int(std::trunc(minY - r));
    const int right = int(std::trunc(maxX + r)) + 2, bottom = int(std::trunc(maxY + r)) + 2;
    const int d = int(RoundHalfAway(2.0 * double(r)));
    const long long area = (long long)(right - left) * (bottom - top);
    // A long slanted stroke fills little of its box, so it is halved. From (0, 0) to (200, 200)
    // with r = 5 the box is 212 x 212 and 202 * 202 exceeds half of it; each half has a 112 x 112
    // box, below the limit, and is painted directly.
    if (area > 0x4000 && (long long)(bottom - top - d) * (right - left - d) > area / 2) {
        const QPointF m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        // Both halves must run before the results are combined, since || would skip the second
        // once the first had painted.
        const bool c1 = PaintSegment(a, m, r, true);
        const bool c2 = PaintSegment(m, b, r, true);
        if (!nested && (c1 || c2)) {
            mask_.EmitUpdated();
            emit MaskChanged();
        }
        return c1 || c2;
    }
    const QPointF s0 = Snap(a, d), s1 = Snap(b, d);
    int w = 0, h = 0;
    const int l0 = std::max(left, 0), t0 = std::max(top, 0);
    // Equal snapped ends would make len2, a divisor below, zero.
    if (s0 == s1 || !ReadBox(left, top, right, bottom, w, h))
        return false;
    left = l0;
    top = t0;
    const double x0 = s0.x(), y0 = s0.y(), x1 = s1.x(), y1 = s1.y();
    const double len2 = (x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1);
    const double r2 = double(r) * double(r);
    bool changed = false;
    for (int yy = 0; yy < h; ++yy) {
        uint8_t* row = buffer_.data() + size_t(yy) * size_t(w);
        const double y = top + yy;
        for (int xx = 0; xx < w; ++xx) {
            if (row[xx] == penValue_)
                continue;
            const double x = left + xx;
            double D;
            // D is the squared distance to an end if the pixel projects beyond it, otherwise to
            // the line. From (0, 0) to (4, 0), pixel (2, 1) gives cross = -4 and D = 16 / 16 = 1.
            if ((x1 - x0) * (x - x0) + (y1 - y0) * (y - y0) < 0)
                D = (x - x0) * (x - x0) + (y - y0) * (y - y0);
            else if ((x1 - x) * (x1 - x0) + (y1 - y) * (y1 - y0) < 0)
                D = (x - x1) * (x - x1) + (y - y1) * (y - y1);
            else {
                const double cross = (y1 - y0) * (x - x0) - (y - y0) * (x1 - x0);
                D = cross * cross / len2;
            }
            if (D <= r2) {
                row[xx] = penValue_;
                changed = true;
            }
        }
    }
    if (changed) {
        WriteBox(left, top, w, h);
        if (!nested) {
            mask_.EmitUpdated();
            emit MaskChanged();
        }
    }
    return changed;
}

// Drops the states Redo could reach, then appends the present mask. With 5 states and current_ =
// 2, states 3 and 4 go and the new one takes index 3.
void MaskModel::PushMaskState()
{
    ++current_;
    if (current_ < int(snapshots_.size())) {
        snapshots_.resize(size_t(current_));
        stateIds_.resize(size_t(current_));
    }
    snapshots_.push_back(std::make_unique<DataPyramid>(mask_));
    stateIds_.push_back(nextId_++);
    current_ = int(snapshots_.size()) - 1;
    emit UndoRedoChanged();
}

// Painting not yet committed is lost here, as no snapshot holds it.
void MaskModel::Undo()
{
    if (current_ <= 0)
        return;
    --current_;
    mask_.Assign(*snapshots_[size_t(current_)]);
    mask_.EmitUpdated();
    emit UndoRedoChanged();
    emit MaskChanged();
}

void MaskModel::Redo()
{
    if (current_ >= int(snapshots_.size()) - 1)
        return;
    ++current_;
    mask_.Assign(*snapshots_[size_t(current_)]);
    mask_.EmitUpdated();
    emit UndoRedoChanged();
    emit MaskChanged();
}

// Undo and Redo bring back the id of the state they restore; uncommitted painting does not change
// it. With no history yet, this is the id the next push will take.
int MaskModel::MaskStateId() const
{
    if (current_ >= int(snapshots_.size()))
        return nextId_;
    return stateIds_[size_t(current_)];
}
