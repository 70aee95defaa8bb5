#include "effects/group2/FaceLight.h"

#include "core/MathHelpers.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace Zorpa::Effects::FaceLight {

namespace {

template <typename T>
T StoreSample(float v)
{
    // NaN (from lists with NaN strengths or exponents) stores 0.
    if (!(v > 0.0f))
        return T(0);
    if constexpr (std::is_same_v<T, float>)
        return std::min(v, 1.0f);
    else
        return T(std::min(std::floor(v + 0.5f), FullScale<T>()));
}

} // namespace

template <typename T>
void LightPixels(const Row& row, const T* src, T* out, int x0, int x1)
{
    const int W = row.W, H = row.H, y = row.y, bandTop = row.bandTop, nc = row.nc;
    const bool hasAlpha = row.hasAlpha;
    const LightValues& v = row.v;
    const uint8_t* tex = row.tex;
    const size_t rowLen = size_t(W) * size_t(nc);
    auto t = [&](int x, int yy) -> float {
        x = std::clamp(x, 0, W - 1);
        yy = std::clamp(yy, 0, H - 1);
        return float(tex[size_t(yy - bandTop) * size_t(W) + size_t(x)]);
    };
    auto px = [&](int x, int yy) -> const T* {
        x = std::clamp(x, 0, W - 1);
        yy = std::clamp(yy, 0, H - 1);
        return src + size_t(yy - bandTop) * rowLen + size_t(x) * size_t(nc);
    };
    const float M = FullScale<T>();
    const int nColour = hasAlpha ? nc - 1 : nc;
    for (int x = x0; x < x1; ++x) {
        const float gx = 3.0f * (t(x + 1, y) - t(x - 1, y)) + (t(x + 2, y) - t(x - 2, y));
        const float gy = 3.0f * (t(x, y + 1) - t(x, y - 1)) + (t(x, y + 2) - t(x, y - 2));
        const float gz = 4.0f * t(x, y);
        const float len = std::sqrt(gx * gx + gy * gy + gz * gz);
        float nx = 0, ny = 0, nz = 1;
        if (len > 0) {
            nx = gx / len;
            ny = gy / len;
            nz = gz / len;
        }
        T* o = out + size_t(x) * size_t(nc);
        if (v.d != 0.0f) {
            const int xe = std::clamp(int(float(x) + nx * v.d), 0, W - 1);
            const int ye = std::clamp(int(float(y) + ny * v.d), 0, H - 1);
            const int c = std::max(std::abs(xe - x), std::abs(ye - y));
            if (c >= 1) {
                float sumC[4] = {0, 0, 0, 0};
                float sumWA = 0, sumW = 0;
                const float stepX = float(xe - x) / float(c), stepY = float(ye - y) / float(c);
                for (int i = 0; i <= c; ++i) {
                    const T* s = px(int(RoundHalfAway(float(x) + float(i) * stepX)),
                                    int(RoundHalfAway(float(y) + float(i) * stepY)));
                    const float w = float(c + 1 - i);
                    const float a = hasAlpha ? float(s[nc - 1]) : M;
                    const float wa = w * a;
                    for (int ch = 0; ch < nColour; ++ch)
                        sumC[ch] += wa * float(s[ch]);
                    sumWA += wa;
                    sumW += w;
                }
                if (sumWA > 0) {
                    for (int ch = 0; ch < nColour; ++ch)
                        o[ch] = StoreSample<T>(sumC[ch] / sumWA);
                }
                if (hasAlpha)
                    o[nc - 1] = StoreSample<T>(sumWA / sumW);
            }
        }
        if (hasAlpha && o[nc - 1] == T(0))
            continue;
        const float l = std::max(0.0f, v.lx * nx + v.ly * ny + v.lz * nz);
        if (l == v.b)
            continue;
        const float R = float(o[0]), G = float(o[1]), B = float(o[2]);
        float Y = 0.299f * R + 0.587f * G + 0.114f * B;
        const float Cb = -0.16874f * R - 0.33126f * G + 0.5f * B;
        const float Cr = 0.5f * R - 0.41869f * G - 0.08131f * B;
        if (l > v.b)
            Y += v.k * std::pow(l - v.b, v.e) * M;
        else
            Y -= v.k * std::pow(v.b - l, v.e) * M;
        o[0] = StoreSample<T>(Y + 1.402f * Cr);
        o[1] = StoreSample<T>(Y - 0.34414f * Cb - 0.71414f * Cr);
        o[2] = StoreSample<T>(Y + 1.772f * Cb);
    }
}

template <typename T>
void LightRow(const Row& row, const T* src, T* out)
{
    int x = 0;
    if (row.W >= 12 && Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2) {
        LightPixels<T>(row, src, out, 0, 2);
        x = LightRowAvx2(row, src, out, 2);
    }
    LightPixels<T>(row, src, out, x, row.W);
}

template void LightPixels<uint8_t>(const Row&, const uint8_t*, uint8_t*, int, int);
template void LightPixels<uint16_t>(const Row&, const uint16_t*, uint16_t*, int, int);
template void LightPixels<float>(const Row&, const float*, float*, int, int);
template void LightRow<uint8_t>(const Row&, const uint8_t*, uint8_t*);
template void LightRow<uint16_t>(const Row&, const uint16_t*, uint16_t*);
template void LightRow<float>(const Row&, const float*, float*);

} // namespace Zorpa::Effects::FaceLight
