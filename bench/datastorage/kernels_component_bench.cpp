// The Color blend mode over two 6000 x 4000 RGBA layers (8-bit, 16-bit and
// float): the compositing pass of the component modes (DataProcessingHSL run
// by ProcessChannels6 over the three colour channels, blend result given)
// and the whole mode (the per-pixel Color blend result into a float plane,
// then that pass). Each runs single-threaded, as the drivers do, and over the
// job pool by tile rows. A memcpy whose read and write traffic equals the
// compositing pass's gives the reference in the same run.
//
// The blend-result pass here is a plain float loop of the published Color
// formula (SetLum(layer, Lum(backdrop)) with ClipColor), standing in for the
// layer compositing's own pass, so that the whole mode can be compared with
// other tools.
#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000;

template <class T>
void FillRandom(DataChannel& ch, uint32_t seed, bool alpha)
{
    std::vector<T> row(size_t(kW) * 64);
    uint32_t s = seed;
    for (int y0 = 0; y0 < kH; y0 += 64) {
        const int rows = std::min(64, kH - y0);
        for (size_t i = 0; i < size_t(kW) * size_t(rows); ++i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            // Alphas mostly opaque with partial edges, colours anywhere.
            const float u = float(s >> 8) * (1.0f / 16777216.0f);
            const float v = alpha ? (u < 0.7f ? 1.0f : u) : u;
            if constexpr (std::is_same<T, float>::value)
                row[i] = v;
            else
                row[i] = T(v * float(SampleTraits<T>::kMaxInt) + 0.5f);
        }
        setData(ch, Zorpa::Detail::RectT<int>(0, y0, kW, y0 + rows), row.data(), unsigned(kW * sizeof(T)));
    }
}

template <class T>
struct Scene
{
    Scene()
    {
        for (int c = 0; c < 4; ++c) {
            back.emplace_back(new DataChannel(QSize(kW, kH), SampleTraits<T>::kType));
            layer.emplace_back(new DataChannel(QSize(kW, kH), SampleTraits<T>::kType));
            FillRandom<T>(*back.back(), 11u + uint32_t(c), c == 3);
            FillRandom<T>(*layer.back(), 101u + uint32_t(c), c == 3);
        }
        for (int c = 0; c < 3; ++c) {
            blend.emplace_back(new DataChannel(QSize(kW, kH), -3));
            dst.emplace_back(new DataChannel(QSize(kW, kH), SampleTraits<T>::kType));
        }
        ColorBlendRows(0, uint32_t(back[0]->tilesY()));
        // The first pass makes the destination tiles private (allocation and
        // copy-on-write); the figures are about the steady state.
        Composite(0, kH);
    }

    template <class U>
    static float Unit(U v)
    {
        if constexpr (std::is_same<U, float>::value)
            return v;
        else
            return float(v) * (1.0f / float(SampleTraits<U>::kMaxInt));
    }

    // Blend results of the Color mode for the tile rows [ty0, ty1).
    void ColorBlendRows(uint32_t ty0, uint32_t ty1)
    {
        const int tx = back[0]->tilesX();
        for (uint32_t ty = ty0; ty < ty1; ++ty)
            for (int x = 0; x < tx; ++x) {
                const int t = int(ty) * tx + x;
                DataChannel::TileReadOnly b0(back[0].get(), t), b1(back[1].get(), t), b2(back[2].get(), t);
                DataChannel::TileReadOnly l0(layer[0].get(), t), l1(layer[1].get(), t), l2(layer[2].get(), t);
                DataChannel::TileReadWrite o0(blend[0].get(), t, DataChannel::TileReadWrite::kOverwrite),
                    o1(blend[1].get(), t, DataChannel::TileReadWrite::kOverwrite),
                    o2(blend[2].get(), t, DataChannel::TileReadWrite::kOverwrite);
                const T* cb[3] = {b0.dataAs<T>(), b1.dataAs<T>(), b2.dataAs<T>()};
                const T* cs[3] = {l0.dataAs<T>(), l1.dataAs<T>(), l2.dataAs<T>()};
                float* out[3] = {o0.dataAs<float>(), o1.dataAs<float>(), o2.dataAs<float>()};
                for (int i = 0; i < 4096; ++i) {
                    const float lb = 0.3f * Unit(cb[0][i]) + 0.59f * Unit(cb[1][i]) + 0.11f * Unit(cb[2][i]);
                    float c[3] = {Unit(cs[0][i]), Unit(cs[1][i]), Unit(cs[2][i])};
                    const float d = lb - (0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]);
                    c[0] += d, c[1] += d, c[2] += d;
                    const float n = std::min({c[0], c[1], c[2]}), m = std::max({c[0], c[1], c[2]});
                    for (float& v : c) {
                        if (n < 0.0f)
                            v = lb + (v - lb) * lb / (lb - n);
                        if (m > 1.0f)
                            v = lb + (v - lb) * (1.0f - lb) / (m - lb);
                    }
                    out[0][i] = c[0], out[1][i] = c[1], out[2][i] = c[2];
                }
            }
    }

    // The compositing pass over the rows [y0, y1) of the three channels.
    void Composite(int y0, int y1)
    {
        auto op = MakeBlendProcessing(SampleTraits<T>::kType, SampleTraits<T>::kType, SampleTraits<T>::kType,
                                      SampleTraits<T>::kType, SampleTraits<T>::kType, -3);
        op->SetOpacity(0.8f);
        for (int c = 0; c < 3; ++c)
            ProcessChannels6(*op, ProcessingTarget(dst[size_t(c)].get(), Zorpa::Detail::RectT<int>(0, y0, kW, y1)),
                             ProcessingSource(back[size_t(c)].get()), ProcessingSource(back[3].get()),
                             ProcessingSource(layer[size_t(c)].get()), ProcessingSource(layer[3].get()),
                             ProcessingSource(blend[size_t(c)].get()));
    }

    // Bytes the compositing pass reads and writes.
    static int64_t PassBytes() { return int64_t(kW) * kH * 3 * int64_t(5 * sizeof(T) + sizeof(float)); }

    std::vector<std::unique_ptr<DataChannel>> back, layer, blend, dst;
};

template <class T>
Scene<T>& GetScene()
{
    static Scene<T> scene;
    return scene;
}

void RunPooled(int tileRows, const std::function<void(uint32_t, uint32_t)>& job)
{
    Zorpa::JobsPool::ParallelFor(0, uint32_t(tileRows), job, 1, 0);
}

// range(0): 0 single-threaded, 1 job pool by tile rows.
template <class T>
void BM_ColorComposite(benchmark::State& state)
{
    Scene<T>& s = GetScene<T>();
    const bool pooled = state.range(0) != 0;
    for (auto _ : state) {
        if (pooled)
            RunPooled(s.back[0]->tilesY(),
                      [&](uint32_t a, uint32_t b) { s.Composite(int(a) * 64, std::min(kH, int(b) * 64)); });
        else
            s.Composite(0, kH);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Scene<T>::PassBytes());
    state.counters["Mpix/s"] =
        benchmark::Counter(double(kW) * kH * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

template <class T>
void BM_ColorModeWhole(benchmark::State& state)
{
    Scene<T>& s = GetScene<T>();
    const bool pooled = state.range(0) != 0;
    for (auto _ : state) {
        if (pooled)
            RunPooled(s.back[0]->tilesY(), [&](uint32_t a, uint32_t b) {
                s.ColorBlendRows(a, b);
                s.Composite(int(a) * 64, std::min(kH, int(b) * 64));
            });
        else {
            s.ColorBlendRows(0, uint32_t(s.back[0]->tilesY()));
            s.Composite(0, kH);
        }
    }
    state.counters["Mpix/s"] =
        benchmark::Counter(double(kW) * kH * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// A memcpy with the compositing pass's traffic: it reads and writes half of
// the pass's bytes each.
template <class T>
void BM_ColorCompositeMemcpyEquivalent(benchmark::State& state)
{
    const size_t bytes = size_t(Scene<T>::PassBytes() / 2);
    std::vector<unsigned char> a(bytes, 1), b(bytes, 0);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes) * 2);
}

} // namespace

BENCHMARK_TEMPLATE(BM_ColorComposite, uint8_t)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorComposite, uint16_t)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorComposite, float)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorCompositeMemcpyEquivalent, uint8_t)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorCompositeMemcpyEquivalent, uint16_t)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorCompositeMemcpyEquivalent, float)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorModeWhole, uint8_t)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorModeWhole, uint16_t)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ColorModeWhole, float)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
