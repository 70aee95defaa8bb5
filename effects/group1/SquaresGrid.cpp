#include "effects/group1/SquaresGrid.h"

#include "core/MathHelpers.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Effects::Squares {

using Zorpa::DataStorage::ProgressData;

namespace {

int RoundHalfAwayWithin24Bits(float v) { return RoundHalfAwayToInt(std::clamp(v, -float(1 << 24), float(1 << 24))); }

// Truncation toward zero of a grid count; values no image can need (squares
// far below a pixel, from a preset) saturate instead of overflowing.
int TruncCount(float v)
{
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -float(1 << 24), float(1 << 24)));
}

// Steps the progress object; false when the run is to stop.
bool StepAndGoOn(ProgressData* progress)
{
    if (!progress)
        return true;
    if (progress->IsCanceled())
        return false;
    progress->Step();
    return true;
}

} // namespace

bool Geometry::Bad() const
{
    if (borderBand > 0 && (borderCols < 2 || borderRows < 2))
        return true;
    if (frameBand > 0 && (frameCols < 2 || frameRows < 2))
        return true;
    return false;
}

Geometry ComputeGeometry(int width, int height, float widthFrame, float widthBorder, int sizeQuad, int sizeQuadBord)
{
    Geometry g;
    const float side = float(std::min(width, height));
    // More squares across a band than the slider gives (from a preset) are
    // held at its maximum: the grid grows with their square, and squares
    // far below a pixel would make billions of cells.
    sizeQuad = std::min(sizeQuad, kMaxSquaresAcross);
    sizeQuadBord = std::min(sizeQuadBord, kMaxSquaresAcross);
    g.frameSquaresAcross = sizeQuad;
    g.borderSquaresAcross = sizeQuadBord;
    // A negative width (only from a preset) is no band; left as it is, the
    // border's would widen the frame grid beyond the image.
    widthFrame = widthFrame > 0.0f ? widthFrame : 0.0f;
    widthBorder = widthBorder > 0.0f ? widthBorder : 0.0f;
    g.frameWidth = side * widthFrame * 0.25f;
    g.frameBand = sizeQuad != 0 ? RoundHalfAwayWithin24Bits(g.frameWidth) : 0;
    g.borderWidth = side * widthBorder * 0.25f;
    g.borderBand = sizeQuadBord != 0 ? RoundHalfAwayWithin24Bits(g.borderWidth) : 0;

    if (g.borderBand > 0 && sizeQuadBord > 0) {
        g.borderSquare = g.borderWidth / float(sizeQuadBord);
        g.borderCols = TruncCount(float(width) / g.borderSquare);
        g.borderRows = TruncCount(float(height) / g.borderSquare);
    }
    if (g.frameBand > 0 && sizeQuad > 0) {
        g.frameSquare = g.frameWidth / float(sizeQuad);
        // The frame grid lies inside the unrounded border width.
        g.frameCols = TruncCount((float(width) - 2 * g.borderWidth) / g.frameSquare);
        g.frameRows = TruncCount((float(height) - 2 * g.borderWidth) / g.frameSquare);
    }
    if (g.borderBand > 0 && std::fabs(g.borderSquare - g.frameSquare) <= 0.001f) {
        g.sameSize = true;
        auto inner = [&](int count) {
            return int(std::clamp<int64_t>(int64_t(count) - 2 * int64_t(sizeQuadBord), -(1 << 24), 1 << 24));
        };
        g.frameCols = inner(g.borderCols);
        g.frameRows = inner(g.borderRows);
    }
    return g;
}

MaskRect AddSquareToMask(float x, float y, float s, float softness, uint8_t* mask, int width, int height)
{
    const float h = s * 0.5f;
    // Truncation toward zero, kept within int for sizes no image has.
    auto trunc = [](float v) { return v == v ? int(std::clamp(v, -float(1 << 30), float(1 << 30))) : 0; };
    const int x0 = std::max(0, trunc(x - h));
    const int x1 = std::min(width - 1, trunc(x + h - 0.1f));
    const int y0 = std::max(0, trunc(y - h));
    const int y1 = std::min(height - 1, trunc(y + h - 0.1f));
    const MaskRect covered(x0, y0, x1 + 1, y1 + 1);
    if (x1 < x0 || y1 < y0)
        return covered;
    if (softness == 0.0f) {
        for (int j = y0; j <= y1; ++j)
            std::fill(mask + size_t(j) * width + x0, mask + size_t(j) * width + x1 + 1, uint8_t(255));
        return covered;
    }
    if (!(h > 0.0f))
        return covered; // a square of no size covers nothing: coverage 0 everywhere

    // r = max(|dx|, |dy|) and every step after it is monotone, so the pixel's
    // coverage is the coverage of whichever of its column and row distances is
    // larger: both are computed once per column and per row, and the pixel
    // takes the one its own comparison picks (the same float value the
    // per-pixel formula would see).
    thread_local std::vector<float> colDist, rowDist, colCover, rowCover;
    const int nx = x1 - x0 + 1;
    const int ny = y1 - y0 + 1;
    colDist.resize(size_t(nx));
    colCover.resize(size_t(nx));
    rowDist.resize(size_t(ny));
    rowCover.resize(size_t(ny));
    const float log2Div = std::log10(2.0f);
    auto cover = [&](float r) {
        r = std::min(1.0f, std::max(1.0f, r) / h);
        float t = 1.0f - std::pow(softness, -std::log10(r) / log2Div);
        return std::clamp(t, 0.0f, 1.0f);
    };
    for (int i = 0; i < nx; ++i) {
        colDist[size_t(i)] = std::fabs(float(x0 + i) + 0.5f - x);
        colCover[size_t(i)] = cover(colDist[size_t(i)]);
    }
    for (int j = 0; j < ny; ++j) {
        rowDist[size_t(j)] = std::fabs(float(y0 + j) + 0.5f - y);
        rowCover[size_t(j)] = cover(rowDist[size_t(j)]);
    }
    for (int j = 0; j < ny; ++j) {
        uint8_t* row = mask + size_t(y0 + j) * width + x0;
        const float rd = rowDist[size_t(j)];
        const float rc = rowCover[size_t(j)];
        for (int i = 0; i < nx; ++i) {
            const float t = colDist[size_t(i)] >= rd ? colCover[size_t(i)] : rc;
            const float m = float(row[i]) / 255.0f;
            // Screen: t + m - t m, rounded half up (the value is never negative).
            row[i] = uint8_t(int((t + m - t * m) * 255.0f + 0.5f));
        }
    }
    return covered;
}

QColor DrawColor(SeededRandom& random)
{
    const int b1 = random.Next() & 255;
    const int b2 = random.Next() & 255;
    const int b3 = random.Next() & 255;
    return QColor(b3, b2, b1, 255);
}

bool DrawBorderBand(const Geometry& g, float softness, SeededRandom& random, uint8_t* mask, int width, int height,
                    ProgressData* progress, const PaintSquare& paint)
{
    const int K = g.borderCols;
    const int J = g.borderRows;
    const int o = g.borderSquaresAcross;
    const float Lb = g.borderSquare;
    // The first and last squares touch the image sides.
    const float stepX = (float(width) - Lb) / float(K - 1);
    const float stepY = (float(height) - Lb) / float(J - 1);
    float y = Lb / 2;
    for (int i = 0; i < J; ++i, y += stepY) {
        float x = Lb / 2;
        for (int j = 0; j < K; ++j, x += stepX) {
            if (j < o || i < o || j >= K - o || i >= J - o) {
                const MaskRect r = AddSquareToMask(x, y, Lb, softness, mask, width, height);
                if (paint)
                    paint(r, DrawColor(random));
            }
            if (!StepAndGoOn(progress))
                return false;
        }
    }
    return true;
}

bool DrawFrameBand(const Geometry& g, float softness, SeededRandom& random, uint8_t* mask, int width, int height,
                   ProgressData* progress, const PaintSquare& paint)
{
    const int C = g.frameCols;
    const int Rw = g.frameRows;
    const int v = g.frameBand;
    const float u = g.frameSquare;
    float x0, y0, stepX, stepY;
    if (g.sameSize) {
        const float Lb = g.borderSquare;
        stepX = (float(width) - Lb) / float(g.borderCols - 1);
        stepY = (float(height) - Lb) / float(g.borderRows - 1);
        x0 = float(g.borderSquaresAcross) * stepX + Lb / 2;
        y0 = float(g.borderSquaresAcross) * stepY + Lb / 2;
    } else {
        const float fB = g.borderWidth;
        x0 = u / 2 + fB;
        y0 = u / 2 + fB;
        stepX = (float(width) - 2 * fB - u) / float(C - 1);
        stepY = (float(height) - 2 * fB - u) / float(Rw - 1);
    }
    float y = y0;
    for (int i = 0; i < Rw; ++i, y += stepY) {
        float x = x0;
        for (int j = 0; j < C; ++j, x += stepX) {
            const int q = random.Next() % v;
            // Distance of the square from the outer side of the frame grid.
            const float d = std::min(std::min(float(i) * stepY, float(j) * stepX),
                                     std::min(float(Rw - 1 - i) * stepY, float(C - 1 - j) * stepX));
            if (float(q) > d) {
                const MaskRect r = AddSquareToMask(x, y, u, softness, mask, width, height);
                if (paint)
                    paint(r, DrawColor(random));
            }
            if (!StepAndGoOn(progress))
                return false;
        }
    }
    return true;
}

} // namespace Zorpa::Effects::Squares
