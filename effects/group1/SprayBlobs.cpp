#include "effects/group1/SprayBlobs.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Zorpa::Effects::Spray {

using Zorpa::DataStorage::ProgressData;

namespace {

int RoundSize(float v)
{
    if (!(v > 0.0f))
        return 0;
    return int(std::lround(std::min(v, float(1 << 24))));
}

} // namespace

Geometry ComputeGeometry(int width, int height, float widthFrame, float maxSizeX, float maxSizeY, int numStroke)
{
    Geometry g;
    const float e = float(std::min(width, height));
    g.frame = RoundSize(e * widthFrame * 0.25f);
    // Blob sizes are held at the sliders' maximum: a blob paints its whole
    // box, and a box of the picture's size per blob costs a picture each.
    g.maxHalfX = RoundSize(e * std::min(maxSizeX, kMaxBlobSize) * 0.125f);
    g.maxHalfY = RoundSize(e * std::min(maxSizeY, kMaxBlobSize) * 0.125f);
    // The count is held at the slider's maximum: each blob can cost a whole
    // picture of work, and a count from a preset has no other limit.
    const int64_t m = 5 * int64_t(std::clamp(numStroke, 0, kMaxBlobCount));
    const int64_t longSide = std::max(width, height);
    if (longSide > 0) {
        g.blobsSide = int(std::min<int64_t>(int64_t(height) * m / longSide, 1 << 28));
        g.blobsTop = int(std::min<int64_t>(int64_t(width) * m / longSide, 1 << 28));
    }
    g.pull = (1.0f - widthFrame) / 1.5f;
    return g;
}

int64_t RandBelow(SeededRandom& random, int64_t n)
{
    if (n <= 0)
        return 0;
    if (n < 32767)
        return random.Next() % n;
    // Digits in base 32767, most significant first; three cover every int64
    // bound a blob count or an image side can give, more are folded in.
    uint64_t value = 0;
    uint64_t reach = 1;
    while (reach < uint64_t(n)) {
        value = value * 32767u + uint64_t(random.Next() % 32767);
        if (reach > UINT64_MAX / 32767u)
            break;
        reach *= 32767u;
    }
    return int64_t(value % uint64_t(n));
}

namespace {

// Pixels [x0, x1) of one row of a blob centred at column cx, one draw each
// from the state given (left at the state after the row).
void PaintBlobRow(uint8_t* row, int64_t x0, int64_t x1, int64_t cx, float ry, float spanX, bool reverse,
                  SeededRandom& random)
{
    for (int64_t x = x0; x < x1; ++x) {
        const float rx = float(std::llabs(x - cx)) / spanX;
        const int q = random.Next();
        float b = ry + rx - ry * rx + float(q % 513) / 1024.0f - 0.25f;
        b = std::clamp(b, 0.0f, 1.0f);
        const float a = std::max(ry, rx) * (1.0f - b) + b;
        if (!reverse) {
            // Screen the blob's coverage 1 - a over what is there.
            const float c = float(row[x]) / 255.0f;
            const float gain = 1.0f - a;
            row[x] = uint8_t(std::lround((c + gain - c * gain) * 255.0f));
        } else {
            row[x] = uint8_t(std::lround(float(row[x]) * a));
        }
    }
}

// The generator's step taken n times, as one multiply and add.
struct Leap
{
    uint32_t mul = 1;
    uint32_t add = 0;
    uint32_t Apply(uint32_t state) const { return state * mul + add; }
};

Leap LeapOf(uint64_t n)
{
    Leap leap;
    uint32_t m = 214013u, c = 2531011u; // the step taken 2^k times
    for (; n; n >>= 1) {
        if (n & 1) {
            leap.mul *= m;
            leap.add = leap.add * m + c;
        }
        c *= m + 1;
        m *= m;
    }
    return leap;
}

// A blob as the placing walk leaves it: its clipped rectangle, and the
// generator's state before the draw of its first pixel.
struct Blob
{
    int64_t cx = 0, cy = 0;
    int64_t left = 0, right = 0, top = 0, bottom = 0;
    float spanX = 1, spanY = 1;
    uint32_t state = 0;
    Leap row; // the draws of one row of the rectangle
};

// Draws the half-sizes of a blob centred at (cx, cy) and clips its
// rectangle; false when nothing of it lies in the picture.
bool SizeBlob(int cx, int cy, int limitX, int limitY, int width, int height, SeededRandom& random, Blob& blob)
{
    const int hx = int(RandBelow(random, limitX));
    const int hy = int(RandBelow(random, limitY));
    blob.cx = cx;
    blob.cy = cy;
    blob.left = std::max<int64_t>(0, int64_t(cx) - hx - 1);
    blob.right = std::min<int64_t>(width, int64_t(cx) + hx + 1);
    blob.top = std::max<int64_t>(0, int64_t(cy) - hy - 1);
    blob.bottom = std::min<int64_t>(height, int64_t(cy) + hy + 1);
    blob.spanX = float(hx + 1);
    blob.spanY = float(hy + 1);
    return blob.left < blob.right && blob.top < blob.bottom;
}

float RowDistance(int64_t y, const Blob& blob) { return float(std::llabs(y - blob.cy)) / blob.spanY; }

} // namespace

void PaintBlob(int cx, int cy, int limitX, int limitY, uint8_t* mask, int width, int height, bool reverse,
               SeededRandom& random)
{
    Blob blob;
    if (!SizeBlob(cx, cy, limitX, limitY, width, height, random, blob))
        return;
    for (int64_t y = blob.top; y < blob.bottom; ++y)
        PaintBlobRow(mask + size_t(y) * width, blob.left, blob.right, blob.cx, RowDistance(y, blob), blob.spanX,
                     reverse, random);
}

void FillReverseBand(uint8_t* mask, int width, int height, int frame)
{
    const int f = frame;
    const int ramp = (f + 2) / 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = mask + size_t(y) * width;
        const int dy = std::min(y, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int d = std::min(std::min(x, width - 1 - x), dy);
            if (d < f - ramp)
                row[x] = 255;
            else if (d < f) // ramp >= 1 here: the interval is empty for ramp 0
                row[x] = uint8_t(std::lround(float(f - d) / float(ramp) * 255.0f));
            else
                row[x] = 0;
        }
    }
}

namespace {

// Paints blobs [first, last) in their order, cell by cell of 128 x 128
// pixels side by side on the job pool: a pixel sees the blobs over it in the
// same order as one walk would, and each blob row starts from the state the
// walk would have there.
void PaintBlobs(const std::vector<Blob>& blobs, size_t first, size_t last, bool reverse, uint8_t* mask, int width)
{
    constexpr int64_t kCell = 128;
    int64_t x0 = INT64_MAX, x1 = 0, y0 = INT64_MAX, y1 = 0;
    for (size_t i = first; i < last; ++i) {
        if (blobs[i].left >= blobs[i].right)
            continue; // outside the picture
        x0 = std::min(x0, blobs[i].left);
        x1 = std::max(x1, blobs[i].right);
        y0 = std::min(y0, blobs[i].top);
        y1 = std::max(y1, blobs[i].bottom);
    }
    if (x0 >= x1 || y0 >= y1)
        return;
    const int64_t cellX0 = x0 / kCell, cellY0 = y0 / kCell;
    const int64_t across = (x1 - 1) / kCell - cellX0 + 1;
    const int64_t cells = across * ((y1 - 1) / kCell - cellY0 + 1);
    std::atomic<int64_t> next{0};
    const int jobs = int(std::min<int64_t>(cells, MaxThreads()));
    JobsPool::ParallelFor(0, uint32_t(jobs), [&](uint32_t, uint32_t) {
        SeededRandom random;
        for (int64_t c = next++; c < cells; c = next++) {
            const int64_t cx0 = (cellX0 + c % across) * kCell, cy0 = (cellY0 + c / across) * kCell;
            const int64_t cx1 = cx0 + kCell, cy1 = cy0 + kCell;
            for (size_t i = first; i < last; ++i) {
                const Blob& b = blobs[i];
                const int64_t l = std::max(b.left, cx0), r = std::min(b.right, cx1);
                const int64_t t = std::max(b.top, cy0), u = std::min(b.bottom, cy1);
                if (l >= r || t >= u)
                    continue;
                uint32_t rowState =
                    LeapOf(uint64_t(t - b.top) * uint64_t(b.right - b.left) + uint64_t(l - b.left)).Apply(b.state);
                for (int64_t y = t; y < u; ++y) {
                    random.Seed(rowState);
                    PaintBlobRow(mask + size_t(y) * width, l, r, b.cx, RowDistance(y, b), b.spanX, reverse, random);
                    rowState = b.row.Apply(rowState);
                }
            }
        }
    });
}

} // namespace

bool PlaceBlobs(const Geometry& g, bool reverse, SeededRandom& random, uint8_t* mask, int width, int height,
                ProgressData* progress)
{
    // The walk draws every blob's place and size and steps over the draws of
    // its pixels; the pixels are painted afterwards, in groups of blobs so
    // that progress moves and a cancel is seen between groups.
    enum Side { Left, Right, Top, Bottom };
    std::vector<Blob> blobs;
    blobs.reserve(size_t(std::min<int64_t>(g.ProgressTotal(), 1 << 16)));
    for (Side side : {Left, Right, Top, Bottom}) {
        const bool vertical = side == Left || side == Right;
        const int count = vertical ? g.blobsSide : g.blobsTop;
        const float offset = float(vertical ? g.maxHalfX : g.maxHalfY) * g.pull;
        const int64_t length = vertical ? height : width;
        for (int i = 0; i < count; ++i) {
            const int64_t r = RandBelow(random, i);
            float p = float(r) / float(count);
            if (reverse)
                p = 1.0f - p;
            // Depths far outside any picture (from presets) are held in range.
            const float depth = p * float(g.frame) - offset;
            const int64_t E = depth == depth ? std::lround(std::clamp(depth, -float(1 << 28), float(1 << 28))) : 0;
            const int64_t along = E + RandBelow(random, length - 2 * E);
            const int a = int(std::clamp<int64_t>(along, INT32_MIN / 2, INT32_MAX / 2));
            const int e = int(std::clamp<int64_t>(E, INT32_MIN / 2, INT32_MAX / 2));
            Blob blob;
            bool inside = false;
            switch (side) {
            case Left: inside = SizeBlob(e, a, g.maxHalfX, g.maxHalfY, width, height, random, blob); break;
            case Right: inside = SizeBlob(width - e, a, g.maxHalfX, g.maxHalfY, width, height, random, blob); break;
            case Top: inside = SizeBlob(a, e, g.maxHalfY, g.maxHalfX, width, height, random, blob); break;
            case Bottom: inside = SizeBlob(a, height - e, g.maxHalfY, g.maxHalfX, width, height, random, blob); break;
            }
            if (inside) {
                const uint64_t across = uint64_t(blob.right - blob.left);
                blob.state = random.State();
                blob.row = LeapOf(across);
                random.Seed(LeapOf(across * uint64_t(blob.bottom - blob.top)).Apply(random.State()));
            }
            // Blobs outside the picture keep their place in the count.
            blobs.push_back(inside ? blob : Blob{});
        }
    }
    const size_t total = blobs.size();
    const size_t group = std::max<size_t>(256, (total + 15) / 16);
    for (size_t first = 0; first < total; first += group) {
        const size_t last = std::min(total, first + group);
        PaintBlobs(blobs, first, last, reverse, mask, width);
        if (progress) {
            if (progress->IsCanceled())
                return false;
            progress->StepBy(int(last - first));
        }
    }
    return true;
}

} // namespace Zorpa::Effects::Spray
