// Rendering of relief surfaces (see SurfaceData.h).
//
// The surface is computed one band of 64 rows (one row of tiles) at a time
// into interleaved buffers kept in the pool: the fill, then the lighting of
// every pixel, then the band is stored in the working plane "cachePP". Pixels
// are visited tile by tile (tiles left to right, rows inside a tile top to
// bottom), which is also the order the gradient noise is drawn in, so a
// render is reproducible. The overlay heights of the band are read with one
// row above and below it, so neighbours across tile borders need no special
// path.
#include "fileformat/native/SurfaceData.h"

#include "cmm/ColorValue.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

using DataStorage::DataChannel;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = PixelPlane::Rect;

constexpr int kTile = DataChannel::kTileSize;
constexpr uint32_t kRgbaMask = DataStorage::kMaskRGB;

const PixelFormat& rgba8()
{
    static const PixelFormat::Pair p[] = {{DataStorage::kChannelRed, -1},
                                          {DataStorage::kChannelGreen, -1},
                                          {DataStorage::kChannelBlue, -1},
                                          {DataStorage::kChannelAlpha, -1},
                                          {-1, 0}};
    static const PixelFormat f(p);
    return f;
}

const PixelFormat& rgb8()
{
    static const PixelFormat::Pair p[] = {{2, -1}, {3, -1}, {4, -1}, {-1, 0}};
    static const PixelFormat f(p);
    return f;
}

SurfaceVector normalised(float x, float y, float z)
{
    const float len2 = x * x + y * y + z * z;
    if (!(len2 >= 1e-5f)) // also NaN from a damaged height field
        return SurfaceVector{0, 0, 1};
    const float inv = 1.0f / std::sqrt(len2);
    return SurfaceVector{x * inv, y * inv, z * inv};
}

// Byte = round(value * 255), halves away from zero; value is already 0..1.
inline int toByte(float v) { return int(std::lround(v * 255.0f)); }

void shadeBytes(const SurfaceVector& normal, uint8_t* rgb)
{
    float r = rgb[0] / 255.0f, g = rgb[1] / 255.0f, b = rgb[2] / 255.0f;
    ShadeColor(SurfaceLight(), normal, r, g, b);
    rgb[0] = uint8_t(toByte(r));
    rgb[1] = uint8_t(toByte(g));
    rgb[2] = uint8_t(toByte(b));
}

inline int wrap(long v, int n)
{
    const long m = v % n;
    return int(m < 0 ? m + n : m);
}

// Whether the overlay has any visible pixel: absent, empty, or an alpha
// channel whose tiles are all uniformly 0 counts as none. An overlay without
// an alpha channel is opaque.
bool overlayVisible(const PixelPlane& overlay)
{
    if (overlay.Width() < 1 || overlay.Height() < 1)
        return false;
    const DataChannel* alpha = overlay.GetChannel(DataStorage::kChannelAlpha);
    if (!alpha)
        return true;
    uint8_t value[8] = {};
    if (alpha->elementSize() > int(sizeof(value)))
        return true;
    for (int t = 0; t < alpha->tileCount(); ++t) {
        if (!alpha->isTileUniform(t))
            return true;
        std::fill(std::begin(value), std::end(value), 0);
        alpha->tileValue(t, value);
        for (int i = 0; i < alpha->elementSize(); ++i)
            if (value[i] != 0)
                return true;
    }
    return false;
}

// The fill colours as bytes of the working plane (no profile: working RGB).
void colourBytes(const DataStorage::ColorExchange& c, uint8_t out[3])
{
    uint8_t px[3] = {0, 0, 0};
    CMM::ColorValue::ToPixel(c, rgb8(), CMM::cProfile::ptr_t(), px);
    std::copy(px, px + 3, out);
}

// A small linear congruential generator (the C standard's example rand), so
// the noise is the same on every platform and threads do not share state.
struct NoiseSource
{
    uint32_t state = 0;
    int next()
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7fff);
    }
};

struct Gradient
{
    int x0, x1, y0, y1;
};

Gradient gradientEnds(float k, int w, int h)
{
    const double d = std::max(double(k), 0.0);
    const double e = k < 0 ? double(k) + 1.0 : 1.0;
    Gradient g{int(std::lround((w - 2) * d)), int(std::lround((w - 1) * e)), int(std::lround((h - 2) * d)),
               int(std::lround((h - 1) * e))};
    if (g.x0 >= g.x1)
        g.x0 = g.x1 - 1;
    if (g.y0 >= g.y1)
        g.y0 = g.y1 - 1;
    return g;
}

void clearTarget(PixelPlane& target)
{
    target.FillRect(target.Bounds(), nullptr, target.GetPixelFormat(DataStorage::kAllChannelsMask));
}

} // namespace

const SurfaceVector& SurfaceLight()
{
    static const SurfaceVector l = [] {
        const double phi = 0.9250245, theta = 4.1887903;
        return SurfaceVector{float(std::sin(phi) * std::cos(theta)), float(std::sin(phi) * std::sin(theta)),
                             float(std::cos(phi))};
    }();
    return l;
}

void ShadeColor(const SurfaceVector& light, const SurfaceVector& n, float& red, float& green, float& blue)
{
    const float e = std::max(0.0f, light.x * n.x + light.y * n.y + light.z * n.z);
    // z of the light reflected about the normal.
    const float s = std::max(0.0f, 2.0f * e * n.z - light.z);
    float y = 0.299f * red + 0.587f * green + 0.114f * blue;
    const float cb = -0.16874f * red - 0.33126f * green + 0.5f * blue;
    const float cr = 0.5f * red - 0.41869f * green - 0.08131f * blue;
    // A flat surface (e = L.z, about 0.602) leaves the luma almost alone.
    y += (e - 0.602f) * 0.5f;
    if (s > 0.0f)
        y += std::pow(s, 32.0f) * std::min(1.0f - y, 0.8f * y);
    red = std::clamp(y + 1.402f * cr, 0.0f, 1.0f);
    green = std::clamp(y - 0.34414f * cb - 0.71414f * cr, 0.0f, 1.0f);
    blue = std::clamp(y + 1.772f * cb, 0.0f, 1.0f);
}

namespace {

// The per-pixel rules of a render: the fill (a colour, or a gradient with
// noise between two), then the light on the bump texture's relief and on
// the overlay's heights, the lit overlay laid over the lit fill.
struct SurfacePixels
{
    // Fill.
    bool filled = false;
    int fillAlpha = 0;
    uint8_t colA[3] = {0, 0, 0}, colB[3] = {0, 0, 0};
    float position = 1.0f;
    bool gradient = false;
    Gradient g{0, 1, 0, 1};
    NoiseSource noise;
    // Bump texture as bytes.
    bool bumpUsed = false, relief = false;
    int bw = 0, bh = 0;
    const uint8_t* bump = nullptr;
    double scale = 1.0;
    float k = 1.0f;
    // Overlay: the heights of the band in progress with a row of margin
    // (row r at index r - y0 + 1).
    bool shadeOverlay = false;
    int ow = 0, oh = 0, W = 0;
    const float* heights = nullptr;
    int y0 = 0;

    void Fill(uint8_t* p, int x, int y)
    {
        if (!filled) {
            p[0] = p[1] = p[2] = p[3] = 0;
        } else if (!gradient) {
            const uint8_t* c = position == 1.0f ? colA : colB;
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = uint8_t(fillAlpha);
        } else {
            const double t = std::clamp(
                (double(y - g.y0) / double(g.y1 - g.y0) + double(x - g.x0) / double(g.x1 - g.x0)) / 2.0, 0.0, 1.0);
            const double n = double(noise.next() % 11 - 5) / 5.0 * 0.4;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::clamp(std::lround(colA[c] * (1.0 - t) + colB[c] * t + n), 0L, 255L));
            p[3] = uint8_t(fillAlpha);
        }
    }

    int Texel(long u, long v) const { return int(bump[size_t(wrap(v, bh)) * size_t(bw) + size_t(wrap(u, bw))]); }
    long UOf(int x) const { return std::lround(x / scale); }

    // h(x, y) inside the overlay; a neighbour outside it is the centre.
    float Height(int x, int y, float centre) const
    {
        if (x < 0 || y < 0 || x >= ow || y >= oh)
            return centre;
        return heights[size_t(y - y0 + 1) * size_t(W) + size_t(x)];
    }

    // The filled pixel p lit, with the overlay's pixel q over it.
    void Light(uint8_t* p, const uint8_t* q, int x, int y) const
    {
        const int ad = p[3];
        const int ap = shadeOverlay ? q[3] : 0;
        SurfaceVector nb{0, 0, 1};
        if (relief && (ad != 0 || ap != 0)) {
            const long u = UOf(x), v = std::lround(y / scale);
            const float dx = float(Texel(UOf(x - 1), v) - Texel(UOf(x + 1), v));
            const float dy = float(Texel(u, std::lround((y - 1) / scale)) - Texel(u, std::lround((y + 1) / scale)));
            nb = normalised(dx, dy, k);
        } else if (!bumpUsed && ap == 0) {
            return;
        }
        uint8_t cp[3] = {0, 0, 0};
        if (ap != 0) {
            const float h = Height(x, y, 0.0f);
            const float mx = Height(x - 1, y, h) - Height(x + 1, y, h);
            const float my = Height(x, y - 1, h) - Height(x, y + 1, h);
            const SurfaceVector np = normalised(mx, my, 1.0f);
            const SurfaceVector n = relief ? normalised(np.x + nb.x, np.y + nb.y, np.z + nb.z - 1.0f) : np;
            cp[0] = q[0], cp[1] = q[1], cp[2] = q[2];
            shadeBytes(n, cp);
        }
        if (ad == 0 || ap == 255) {
            p[0] = cp[0], p[1] = cp[1], p[2] = cp[2], p[3] = uint8_t(ap);
            return;
        }
        uint8_t cd[3] = {p[0], p[1], p[2]};
        if (bumpUsed)
            shadeBytes(nb, cd);
        // Integer "over" of the lit overlay on the lit fill, truncating as
        // the stored layers always did.
        const int a = ad + ap - ad * ap / 255;
        const int w = ad * (255 - ap);
        for (int c = 0; c < 3; ++c)
            p[c] = uint8_t(std::min(255, (cp[c] * ap + cd[c] * w / 255) / a));
        p[3] = uint8_t(a);
    }
};

void SetUpFill(const SurfaceData& d, SurfacePixels& px, int W, int H)
{
    px.filled = (d.flags & SurfaceData::FillOn) != 0 && d.fillOpacity > 0.0f;
    px.fillAlpha = px.filled ? std::clamp(int(std::lround(double(d.fillOpacity) * 255.0)), 0, 255) : 0;
    // Stored values come from a file: a position outside -1..1 (or NaN)
    // would move the gradient's ends off the plane by any amount.
    px.position = std::isfinite(d.gradientPosition) ? std::clamp(d.gradientPosition, -1.0f, 1.0f) : 1.0f;
    px.gradient = px.filled && px.position != 1.0f && px.position != -1.0f;
    if (px.filled) {
        colourBytes(d.fillColorA, px.colA);
        colourBytes(d.fillColorB, px.colB);
    }
    px.g = px.gradient ? gradientEnds(px.position, W, H) : Gradient{0, 1, 0, 1};
}

bool SetUpBump(const SurfaceData& d, SurfacePixels& px, bool used, DataStorage::tBufferMgr<PixelPlane>& pool)
{
    px.bumpUsed = used;
    px.relief = used && d.bumpDepth > 0.0f && std::isfinite(d.bumpDepth);
    px.bw = used ? d.bumpTexture.width() : 0;
    px.bh = used ? d.bumpTexture.height() : 0;
    if (used) {
        uint8_t* buffer = pool.template GetBuffer<uint8_t>(QStringLiteral("textureBumpBuff"),
                                                           uint64_t(px.bw) * uint64_t(px.bh), true);
        if (!buffer)
            return false;
        const PixelPlane bumpPlane(d.bumpTexture, 1);
        const PixelFormat::Pair one[] = {{1, -1}, {-1, 0}};
        DataStorage::getPlaneData(bumpPlane, Rect{0, 0, px.bw, px.bh}, buffer, unsigned(px.bw), PixelFormat(one));
        px.bump = buffer;
    }
    // Texel coordinates must stay far inside the range of long.
    px.scale = std::isfinite(d.bumpScale) && d.bumpScale > 0.0f ? std::max(double(d.bumpScale), 1e-6) : 1.0;
    px.k = px.relief ? 255.0f / d.bumpDepth : 1.0f;
    return true;
}

void ReadOverlayBand(const SurfaceData& d, const PixelPlane& heightPlane, const SurfacePixels& px, uint8_t* over,
                     float* heights, int y0, int y1)
{
    const int W = px.W, rows = y1 - y0;
    std::fill(over, over + size_t(W) * size_t(rows) * 4, uint8_t(0));
    if (!px.shadeOverlay)
        return;
    if (y0 < px.oh)
        DataStorage::getPlaneData(d.overlay, Rect{0, y0, px.ow, std::min(y1, px.oh)}, over, unsigned(W * 4), rgba8());
    // Heights of rows y0 - 1 .. y1 (row r at index r - y0 + 1); outside
    // the height field they stay 0.
    std::fill(heights, heights + size_t(W) * size_t(rows + 2), 0.0f);
    if (!heightPlane.Size().isEmpty()) {
        const int hw = d.overlayHeight.width(), hh = d.overlayHeight.height();
        const PixelFormat::Pair heightEntry[] = {{1, -3}, {-1, 0}};
        const int r0 = std::max(0, y0 - 1), r1 = std::min({hh, y1 + 1});
        if (r0 < r1)
            DataStorage::getPlaneData(heightPlane, Rect{0, r0, std::min(hw, W), r1},
                                      heights + size_t(r0 - y0 + 1) * size_t(W), unsigned(W * 4),
                                      PixelFormat(heightEntry));
    }
}

} // namespace

void SurfaceData::Render(PixelPlane& target, DataStorage::tBufferMgr<PixelPlane>& pool) const
{
    const int W = target.Width(), H = target.Height();
    if (W < 1 || H < 1)
        return;
    const bool overlayOn = overlayVisible(overlay);
    const bool bumpPresent = bumpTexture.width() > 0 && bumpTexture.height() > 0;
    const bool fillOn = (flags & FillOn) != 0;
    const bool bumpOn = (flags & BumpOn) != 0;
    if (!overlayOn && (flags == 0 || (fillOn && std::fabs(fillOpacity) <= 1e-6f) || (bumpOn && !bumpPresent))) {
        clearTarget(target);
        return;
    }

    PixelPlane* work = pool.GetPlane(QStringLiteral("cachePP"), -1, QSize(W, H), kRgbaMask, true);
    SurfacePixels px;
    SetUpFill(*this, px, W, H);
    if (!SetUpBump(*this, px, bumpOn && bumpPresent, pool)) {
        clearTarget(target);
        return;
    }

    // Overlay: colours of the band, heights of the band with a row of margin.
    px.shadeOverlay = overlay.Width() > 0 && overlay.Height() > 0;
    px.ow = std::min(overlay.Width(), W);
    px.oh = std::min(overlay.Height(), H);
    px.W = W;
    const int hw = overlayHeight.width(), hh = overlayHeight.height();
    const PixelPlane heightPlane = px.shadeOverlay && hw > 0 && hh > 0 ? PixelPlane(overlayHeight, 1) : PixelPlane();
    const uint64_t bandPixels = uint64_t(W) * uint64_t(kTile);
    auto* band = pool.template GetBuffer<uint8_t>(QStringLiteral("surfaceBand"), bandPixels * 4, true);
    // Without an overlay the overlay band stays transparent.
    auto* over = pool.template GetBuffer<uint8_t>(QStringLiteral("surfaceOverlayBand"), bandPixels * 4, true);
    float* heights = nullptr;
    if (px.shadeOverlay)
        heights = pool.template GetBuffer<float>(QStringLiteral("surfaceHeightBand"), uint64_t(W) * (kTile + 2), true);
    if (!band || !over || (px.shadeOverlay && !heights)) {
        clearTarget(target);
        return;
    }
    px.heights = heights;

    for (int y0 = 0; y0 < H; y0 += kTile) {
        const int y1 = std::min(H, y0 + kTile);
        px.y0 = y0;
        ReadOverlayBand(*this, heightPlane, px, over, heights, y0, y1);
        for (int x0 = 0; x0 < W; x0 += kTile) {
            const int x1 = std::min(W, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                uint8_t* p = band + (size_t(y - y0) * size_t(W) + size_t(x0)) * 4;
                const uint8_t* q = over + (size_t(y - y0) * size_t(W) + size_t(x0)) * 4;
                for (int x = x0; x < x1; ++x, p += 4, q += 4) {
                    px.Fill(p, x, y);
                    if (px.bumpUsed || px.shadeOverlay)
                        px.Light(p, q, x, y);
                }
            }
        }
        DataStorage::setPlaneData(*work, Rect{0, y0, W, y1}, band, unsigned(W * 4), rgba8());
    }
    target.CopyRectConverted(*work, Rect{0, 0, W, H}, QPoint(0, 0));
}

} // namespace Zorpa::Document::FileFormat
