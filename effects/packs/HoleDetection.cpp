/*
 * Turns a frame mask into openings: the mask is reduced, see-through regions are labelled by flood
 * fill, and these become openings that are joined and merged, or one opening for the frame.
 * DetectFrameHoles prepares the pixels for DetectHolesOnLevel, whose steps share one s_accPoint
 * with its labels and region lists. Opening boxes are in full-size pixels, but masks and region
 * bounds are in analysis pixels, with a factor of 1 << level between them. ChooseHole and
 * CoverZoom then match pictures to openings.
 */
#include "effects/packs/HoleDetection.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Packs {

namespace {

// Rounds down: 1001 gives 900. Callers test with a strict greater-than, so exactly nine tenths is
// not yet the whole frame.
int64_t NineTenths(int64_t area) { return 9 * area / 10; }

// Half-open integer rectangle helpers (QRect's right() is inclusive).
struct Box
{
    double l = 0, t = 0, r = 0, b = 0;
    double Area() const { return std::max(0.0, r - l) * std::max(0.0, b - t); }
    bool Empty() const { return r <= l || b <= t; }
};

Box HoleBox(const FrameHole& h)
{
    return {h.centreX - h.width / 2.0, h.centreY - h.height / 2.0, h.centreX + h.width / 2.0,
            h.centreY + h.height / 2.0};
}

Box Union(const Box& a, const Box& b)
{
    if (a.Empty())
        return b;
    return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

double IntersectionArea(const Box& a, const Box& b)
{
    const Box i{std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
    return i.Empty() ? 0.0 : i.Area();
}

// Inverse of HoleBox. The size is rounded but the centre keeps halves: edges 0 and 5 become centre
// 2.5 and width 5, which HoleBox turns back into 0 and 5.
void SetFromBox(FrameHole& h, const Box& u)
{
    h.width = int(std::lround(u.r - u.l));
    h.height = int(std::lround(u.b - u.t));
    h.centreX = float((u.l + u.r) / 2.0);
    h.centreY = float((u.t + u.b) / 2.0);
}

// Clears the 3 x 3 blocks around every pixel of the label inside bounds.
void GrowInto(std::vector<uint8_t>& buffer, const s_accPoint& acc, const QRect& bounds, int label)
{
    const int w = acc.width;
    const int h = acc.height;
    // Centres stay one pixel away from the image edge so that the 3 x 3 writes remain in the
    // buffer: at width 10 they run from 1 to 8. Edge pixels are cleared as neighbours.
    const int y0 = std::max(bounds.top(), 1);
    const int y1 = std::min(bounds.top() + bounds.height(), h - 1);
    const int x0 = std::max(bounds.left(), 1);
    const int x1 = std::min(bounds.left() + bounds.width(), w - 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (acc.labels[size_t(y) * size_t(w) + size_t(x)] == label)
                for (int yy = y - 1; yy <= y + 1; ++yy)
                    std::fill_n(&buffer[size_t(yy) * size_t(w) + size_t(x - 1)], 3, uint8_t(0));
}

// k is an index into the comp vectors, not a label. The box is scaled to full size: left 10 and
// width 20 at level 3 give edges 80 and 240, so width and centre are both 160. The mask keeps the
// analysis size and may reach one analysis pixel beyond the box.
FrameHole BuildHoleMask(const s_accPoint& acc, int level, int k, int id)
{
    const QRect b = acc.compBounds[size_t(k)];
    const int scale = 1 << level;
    FrameHole hole;
    hole.id = id;
    hole.level = level;
    const int l = b.left() * scale, t = b.top() * scale;
    const int r = (b.left() + b.width()) * scale, bo = (b.top() + b.height()) * scale;
    hole.width = r - l;
    hole.height = bo - t;
    hole.centreX = float((l + r) / 2.0);
    hole.centreY = float((t + bo) / 2.0);
    hole.maskWidth = acc.width;
    hole.maskHeight = acc.height;
    hole.mask.assign(size_t(acc.width) * size_t(acc.height), 255);
    GrowInto(hole.mask, acc, b, acc.compLabels[size_t(k)]);
    return hole;
}

} // namespace

QRect FrameHole::Rect() const { return QRect(int(centreX - width / 2.0), int(centreY - height / 2.0), width, height); }

bool FrameHole::Contains(int x, int y) const
{
    // Tested before the shift, since -1 >> level stays negative and would index outside the mask.
    if (x < 0 || y < 0)
        return false;
    const int mx = x >> level;
    const int my = y >> level;
    if (mx >= maskWidth || my >= maskHeight)
        return false;
    return mask[size_t(my) * size_t(maskWidth) + size_t(mx)] == 0;
}

// ---------------------------------------------------------------- accumulator

s_accPoint::s_accPoint(int w, int h, const uint8_t* v)
    : width(w), height(h), values(v, v + size_t(w) * size_t(h)), labels(size_t(w) * size_t(h), 0)
{}

s_accPoint::~s_accPoint() = default;

// Labels a pixel and widens the running box. The label must not be 0, because IsFree would then
// let Flood visit the pixel again.
void s_accPoint::Mark(int x, int y)
{
    labels[size_t(y) * size_t(width) + size_t(x)] = currentLabel;
    ++currentCount;
    if (right <= left || bottom <= top) {
        left = x;
        top = y;
        right = x + 1;
        bottom = y + 1;
        return;
    }
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
}

bool s_accPoint::IsFree(int x, int y) const { return labels[size_t(y) * size_t(width) + size_t(x)] == 0; }

bool s_accPoint::IsBelow(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)] < threshold; }

// Fills in waves: frontier_ holds the last wave, next_ collects its new neighbours, and the two
// swap until a wave is empty. Pixels are marked before they are pushed, so none is queued twice.
// An unsuitable seed marks nothing.
void s_accPoint::Flood(int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height || !IsFree(x, y) || !IsBelow(x, y))
        return;
    Mark(x, y);
    frontier_.clear();
    frontier_.push_back(y * width + x);
    static const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    const size_t limit = size_t(width) * size_t(height);
    for (;;) {
        next_.clear();
        for (const int p : frontier_) {
            const int px = p % width;
            const int py = p / width;
            for (int k = 0; k < 8; ++k) {
                const int nx = px + dx[k];
                const int ny = py + dy[k];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                if (IsFree(nx, ny) && IsBelow(nx, ny)) {
                    Mark(nx, ny);
                    next_.push_back(ny * width + nx);
                }
            }
        }
        if (next_.empty() || next_.size() >= limit)
            break;
        frontier_.swap(next_);
    }
}

// Appends to three vectors that share one index per component. A seed that can't be filled still
// adds an entry, with count 0 and a 1 x 1 box.
void AccumulateComponent(s_accPoint& acc, int x, int y, int label)
{
    acc.currentLabel = label;
    acc.currentCount = 0;
    acc.left = x;
    acc.top = y;
    acc.right = x + 1;
    acc.bottom = y + 1;
    acc.Flood(x, y);
    acc.compLabels.push_back(label);
    acc.compCounts.push_back(acc.currentCount);
    acc.compBounds.push_back(QRect(acc.left, acc.top, acc.right - acc.left, acc.bottom - acc.top));
}

// ---------------------------------------------------------------- box average

void BoxBlurChannel(uint8_t* dst, const uint8_t* src, int w, int h, int rx, int ry)
{
    // Running sums make the cost per pixel independent of the radii: column holds vertical sums,
    // and run slides across them. Rows of src up to y are read after dst row y is written, so the
    // buffers must be separate.
    if (w <= 0 || h <= 0)
        return;
    // A width of 1 would give radius -1, which the outer max turns into 0. Radius 1 needs a width
    // of 4.
    rx = std::max(0, std::min(rx, w / 2 - 1));
    ry = std::max(0, std::min(ry, h / 2 - 1));
    std::vector<float> column(size_t(w), 0.f);
    // Column sums over rows [y - ry, y + ry] limited to the image.
    for (int y = 0; y <= std::min(ry, h - 1); ++y)
        for (int x = 0; x < w; ++x)
            column[size_t(x)] += src[size_t(y) * size_t(w) + size_t(x)];
    for (int y = 0; y < h; ++y) {
        const int rows = std::min(h - 1, y + ry) - std::max(0, y - ry) + 1;
        float run = 0.f;
        for (int x = 0; x <= std::min(rx, w - 1); ++x)
            run += column[size_t(x)];
        for (int x = 0; x < w; ++x) {
            // The divisor counts pixels inside the image: with radii of 1, a corner averages 4 and
            // an inner pixel 9, so borders don't darken.
            const int cols = std::min(w - 1, x + rx) - std::max(0, x - rx) + 1;
            dst[size_t(y) * size_t(w) + size_t(x)] = uint8_t(run / float(rows * cols));
            const int enter = x + rx + 1;
            const int leave = x - rx;
            if (enter < w)
                run += column[size_t(enter)];
            if (leave >= 0)
                run -= column[size_t(leave)];
        }
        const int enterRow = y + ry + 1;
        const int leaveRow = y - ry;
        for (int x = 0; x < w; ++x) {
            if (enterRow < h)
                column[size_t(x)] += src[size_t(enterRow) * size_t(w) + size_t(x)];
            if (leaveRow >= 0)
                column[size_t(x)] -= src[size_t(leaveRow) * size_t(w) + size_t(x)];
        }
    }
}

// ---------------------------------------------------------------- levels

int AnalysisLevelFor(int width, int height)
{
    // Level count of the pyramid: 64-pixel tiles halved until one remains.
    int t = std::max((width + 63) / 64, (height + 63) / 64);
    if (width <= 0 || height <= 0 || t <= 0)
        return 0;
    int n = 1;
    while (t > 1) {
        ++n;
        t = (t + 1) / 2;
    }
    // Goes from the coarsest level down, so the first hit is the smallest level that is large
    // enough. The formula rounds up like repeated halving in ReduceMask. For 6000 x 4000, level 4
    // is 375 wide and fails, and level 3 with 750 x 500 is returned.
    for (int i = n - 1; i >= 1; --i) {
        const int w = ((width - 1) >> i) + 1;
        const int h = ((height - 1) >> i) + 1;
        if (std::max(w, h) >= 512)
            return i;
    }
    return 0;
}

QImage ReduceMask(const QImage& grey, int levels)
{
    QImage cur = grey.convertToFormat(QImage::Format_Grayscale8);
    for (int k = 0; k < levels && !cur.isNull(); ++k) {
        const int w = (cur.width() + 1) / 2;
        const int h = (cur.height() + 1) / 2;
        QImage next(w, h, QImage::Format_Grayscale8);
        for (int y = 0; y < h; ++y) {
            const uchar* r0 = cur.constScanLine(2 * y);
            // On an odd side the last row or column is paired with itself.
            const uchar* r1 = cur.constScanLine(std::min(2 * y + 1, cur.height() - 1));
            uchar* d = next.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const int x1 = std::min(2 * x + 1, cur.width() - 1);
                // Adding 2 rounds to nearest: 255, 255, 255 and 0 give 767 / 4 = 191.
                d[x] = uchar((r0[2 * x] + r0[x1] + r1[2 * x] + r1[x1] + 2) / 4);
            }
        }
        cur = next;
    }
    return cur;
}

// ---------------------------------------------------------------- detection

HoleResult DetectHolesOnLevel(const uint8_t* values, int w, int h, int L, int fullW, int fullH)
{
    HoleResult result;
    result.level = L;
    result.analysisWidth = w;
    result.analysisHeight = h;
    if (w <= 0 || h <= 0)
        return result;
    const int64_t area = int64_t(w) * h;
    const int64_t fullArea = int64_t(fullW) * fullH;
    s_accPoint acc(w, h, values);
    int64_t below = 0;
    for (size_t i = 0; i < acc.values.size(); ++i) {
        if (acc.values[i] == 255)
            acc.labels[i] = 1;
        else
            ++below;
    }
    // W selects whole-frame mode; the scan, the joining and the merging below can also set it.
    bool W = below > NineTenths(area);
    int label = 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            // A region needs a value up to 160 to start, but then spreads over neighbours up to
            // 254. An isolated patch of 200s keeps label 0 and makes no component.
            if (acc.labels[i] != 0 || acc.values[i] > 160)
                continue;
            AccumulateComponent(acc, x, y, label++);
            const QRect& b = acc.compBounds.back();
            // The box counts, not the pixels, so a thin ring around the frame is enough. The scan
            // goes on because whole-frame mode needs the region under the centre.
            if (!W && int64_t(b.width()) * b.height() > NineTenths(area))
                W = true;
        }
    // Copied now, because whole-frame mode may empty and refill the comp vectors.
    for (size_t k = 0; k < acc.compLabels.size(); ++k)
        result.components.push_back({acc.compLabels[k], acc.compCounts[k], acc.compBounds[k]});

    std::vector<FrameHole>& holes = result.holes;
    const int scale = 1 << L;
    if (!W) {
        std::vector<size_t> small;
        int nextId = 1;
        for (size_t k = 0; k < acc.compLabels.size(); ++k) {
            // At 750 x 500 the limit is 375000 / 25 = 15000, and a region of exactly 15000 becomes
            // an opening.
            if (acc.compCounts[k] < area / 25)
                small.push_back(k);
            else
                holes.push_back(BuildHoleMask(acc, L, int(k), nextId++));
        }
        if (holes.empty())
            return result; // no opening: nothing placed
        // Attach the small regions.
        const int r = std::min(w, h) / 2;
        // Boxes as they were before joining, so that a match doesn't depend on how far earlier
        // regions stretched an opening.
        std::vector<QRect> snapshot;
        for (const FrameHole& hole : holes)
            snapshot.push_back(hole.Rect());
        for (const size_t k : small) {
            const QRect cb = acc.compBounds[k];
            const QRect scaled(cb.left() * scale, cb.top() * scale, cb.width() * scale, cb.height() * scale);
            const QRect grown = scaled.adjusted(-r, -r, r, r);
            int best = -1;
            int64_t bestArea = 0;
            for (size_t o = 0; o < snapshot.size(); ++o) {
                const QRect i = snapshot[o].intersected(grown);
                const int64_t a = i.isEmpty() ? 0 : int64_t(i.width()) * i.height();
                // On a tie the lower index wins. Without overlap best stays -1 and the region
                // joins nothing.
                if (a > bestArea) {
                    bestArea = a;
                    best = int(o);
                }
            }
            if (best < 0)
                continue;
            FrameHole& hole = holes[size_t(best)];
            const Box u = Union(HoleBox(hole),
                                Box{double(scaled.left()), double(scaled.top()), double(scaled.left() + scaled.width()),
                                    double(scaled.top() + scaled.height())});
            SetFromBox(hole, u);
            if (int64_t(hole.width) * hole.height > NineTenths(fullArea)) {
                W = true;
                break;
            }
            GrowInto(hole.mask, acc, cb, acc.compLabels[k]);
        }
        // Merge overlapping openings.
        for (size_t i = 0; !W && i < holes.size();) {
            bool merged = false;
            // After a merge i stays put, because the grown opening may now reach ones already
            // tested. It moves on when a full pass merges nothing.
            for (size_t j = holes.size() - 1; j > i; --j) {
                FrameHole& A = holes[i];
                const FrameHole& B = holes[j];
                const Box a = HoleBox(A), b = HoleBox(B);
                auto inside = [](double x, double y, const Box& r) {
                    return x >= r.l && x < r.r && y >= r.t && y < r.b;
                };
                const double inter = IntersectionArea(a, b);
                // Two 100 x 100 boxes shifted by 40 merge, as the centre at 50 lies in [40, 140).
                // Shifted by 60 they share 4000 of 10000 pixels and no centre, and stay apart.
                const bool overlap = inside(A.centreX, A.centreY, b) || inside(B.centreX, B.centreY, a) ||
                                     inter > 0.5 * a.Area() || inter > 0.5 * b.Area();
                if (!overlap)
                    continue;
                const Box u = Union(a, b);
                SetFromBox(A, u);
                if (u.Area() > double(NineTenths(fullArea))) {
                    W = true;
                    break;
                }
                // Converts full-size edges back to mask pixels. Both masks have the analysis size,
                // so p indexes either. The copy must come before the erase, which ends B.
                const int bl = int(std::floor(b.l)) / scale, bt = int(std::floor(b.t)) / scale;
                const int br = int(std::ceil(b.r)) / scale, bb = int(std::ceil(b.b)) / scale;
                for (int y = std::max(0, bt); y < std::min(bb, A.maskHeight); ++y)
                    for (int x = std::max(0, bl); x < std::min(br, A.maskWidth); ++x) {
                        const size_t p = size_t(y) * size_t(A.maskWidth) + size_t(x);
                        if (B.mask[p] == 0)
                            A.mask[p] = 0;
                    }
                holes.erase(holes.begin() + long(j));
                merged = true;
                break;
            }
            if (W)
                break;
            if (!merged)
                ++i;
        }
        if (!W)
            return result;
        holes.clear();
    }

    // Whole-frame mode.
    result.wholeFrame = true;
    const int cx = w / 2, cy = h / 2;
    const int centreLabel = acc.labels[size_t(cy) * size_t(w) + size_t(cx)];
    int found = -1;
    for (size_t k = 0; k < acc.compLabels.size(); ++k)
        if (acc.compLabels[k] == centreLabel && centreLabel >= 3)
            found = int(k);
    auto restart = [&acc]() {
        acc.compLabels.clear();
        acc.compCounts.clear();
        acc.compBounds.clear();
    };
    // With no region under the centre, values and labels are zeroed so that the flood covers the
    // entire image.
    if (found < 0) {
        restart();
        std::fill(acc.values.begin(), acc.values.end(), uint8_t(0));
        std::fill(acc.labels.begin(), acc.labels.end(), 0);
        AccumulateComponent(acc, cx, cy, 3);
        found = 0;
    } else {
        const QRect b = acc.compBounds[size_t(found)];
        // A region spanning nearly the whole frame is traced again with a stricter limit, which
        // blocks pixels from 128 up. Labels are rebuilt, since those of the first pass would not
        // be free.
        if (int64_t(b.width()) * b.height() > NineTenths(area)) {
            restart();
            acc.threshold = 128;
            for (size_t i = 0; i < acc.values.size(); ++i)
                acc.labels[i] = acc.values[i] >= 128 ? 1 : 0;
            AccumulateComponent(acc, cx, cy, 3);
            found = 0;
        }
    }
    FrameHole hole = BuildHoleMask(acc, L, found, 1);
    // The blur can't work in place. A pixel with 3 opaque ones in its 3 x 3 window becomes 765 / 9
    // = 85.
    std::vector<uint8_t> soft(hole.mask.size());
    BoxBlurChannel(soft.data(), hole.mask.data(), w, h, 1, 1);
    hole.mask.swap(soft);
    holes.push_back(std::move(hole));
    return result;
}

HoleResult DetectFrameHoles(const QImage& fullMask)
{
    if (fullMask.isNull())
        return HoleResult();
    const int L = AnalysisLevelFor(fullMask.width(), fullMask.height());
    const QImage reduced = ReduceMask(fullMask, L);
    std::vector<uint8_t> buffer(size_t(reduced.width()) * size_t(reduced.height()));
    // Copied row by row because QImage pads scan lines to four bytes, while the detector expects
    // them packed.
    for (int y = 0; y < reduced.height(); ++y)
        std::copy_n(reduced.constScanLine(y), reduced.width(), &buffer[size_t(y) * size_t(reduced.width())]);
    return DetectHolesOnLevel(buffer.data(), reduced.width(), reduced.height(), L, fullMask.width(), fullMask.height());
}

int ChooseHole(const std::vector<FrameHole>& holes, std::vector<bool>& used, int w, int h)
{
    if (used.size() < holes.size())
        used.resize(holes.size(), false);
    if (h <= 0 || w <= 0)
        return -1;
    const double f = double(w) / double(h);
    int choice = -1;
    double ec = 0;
    for (size_t i = 0; i < holes.size(); ++i) {
        if (used[i] || holes[i].height <= 0)
            continue;
        const double e = double(holes[i].width) / double(holes[i].height);
        if (choice < 0) {
            choice = int(i);
            ec = e;
            continue;
        }
        // Aspect distance decides if picture, choice and candidate share an orientation; otherwise
        // a candidate matching the picture's orientation wins. For a 1500 x 1000 picture, 200 x
        // 300 gives way to 400 x 200 for being wide, and that to 300 x 200, as 1.5 is nearer than
        // 2. A square picture takes the first free opening.
        const bool allWide = f > 1 && e > 1 && ec > 1;
        const bool allTall = f < 1 && e < 1 && ec < 1;
        bool replace;
        if (allWide || allTall)
            replace = std::fabs(f - ec) > std::fabs(f - e);
        else
            replace = (f > 1 && e > 1) || (f < 1 && e < 1);
        if (replace) {
            choice = int(i);
            ec = e;
        }
    }
    if (choice >= 0)
        used[size_t(choice)] = true;
    return choice;
}

double CoverZoom(double W, double H, double w, double h)
{
    if (w <= 0 || h <= 0 || H <= 0)
        return 1.0;
    // Picks the larger ratio: a 300 x 300 picture in a 400 x 200 opening gets 400 / 300 = 1.33 and
    // becomes 400 x 400.
    return W / H >= w / h ? W / w : H / h;
}

} // namespace Zorpa::Packs
