#include "effects/group1/SprayBlobs.h"

#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

void PaintBlob(int cx, int cy, int limitX, int limitY, uint8_t* mask, int width, int height, bool reverse,
               SeededRandom& random)
{
    const int hx = int(RandBelow(random, limitX));
    const int hy = int(RandBelow(random, limitY));
    const int64_t left = std::max<int64_t>(0, int64_t(cx) - hx - 1);
    const int64_t right = std::min<int64_t>(width, int64_t(cx) + hx + 1);
    const int64_t top = std::max<int64_t>(0, int64_t(cy) - hy - 1);
    const int64_t bottom = std::min<int64_t>(height, int64_t(cy) + hy + 1);
    if (left >= right || top >= bottom)
        return;
    const float spanX = float(hx + 1);
    const float spanY = float(hy + 1);
    for (int64_t y = top; y < bottom; ++y) {
        uint8_t* row = mask + size_t(y) * width;
        const float ry = float(std::llabs(y - cy)) / spanY;
        for (int64_t x = left; x < right; ++x) {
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

bool PlaceBlobs(const Geometry& g, bool reverse, SeededRandom& random, uint8_t* mask, int width, int height,
                ProgressData* progress)
{
    enum Side { Left, Right, Top, Bottom };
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
            switch (side) {
            case Left: PaintBlob(e, a, g.maxHalfX, g.maxHalfY, mask, width, height, reverse, random); break;
            case Right: PaintBlob(width - e, a, g.maxHalfX, g.maxHalfY, mask, width, height, reverse, random); break;
            case Top: PaintBlob(a, e, g.maxHalfY, g.maxHalfX, mask, width, height, reverse, random); break;
            case Bottom: PaintBlob(a, height - e, g.maxHalfY, g.maxHalfX, mask, width, height, reverse, random); break;
            }
            if (progress) {
                if (progress->IsCanceled())
                    return false;
                progress->Step();
            }
        }
    }
    return true;
}

} // namespace Zorpa::Effects::Spray
