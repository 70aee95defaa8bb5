// The band transfers between interleaved 8-bit rows and a plane's tiles
// that the JPEG, WebP, BMP and TIFF readers and the PAM output use, on a
// 6000 x 4000 picture, against the general transfer (setPlaneData /
// getPlaneData) moving the same rows. Arguments: components (3 RGB, 4 RGBA),
// road (0 band transfer a tile row at a time, 1 general transfer of the
// same rows). Out of the plane, the fourth component is a uniform alpha (an
// opaque picture written as RGBA). Throughput counts the interleaved bytes.
// The 16-bit pair moves RGB rows in (the TIFF reader's) and RGBA rows out,
// big-endian (the PAM writer's).
#include "datastorage/PlaneTransfer.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBands16.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;
constexpr int kTile = 64;
const int kIds[] = {2, 3, 4, 13};

PixelFormat FormatOf(int components)
{
    return PixelFormat(std::vector<int>(kIds, kIds + components), Zorpa::DataStorage::kChannelU8);
}

std::vector<uint8_t> Band(int components)
{
    std::vector<uint8_t> band(size_t(kW) * size_t(components) * kTile);
    uint32_t state = 99;
    for (uint8_t& b : band) {
        state = state * 1664525u + 1013904223u;
        b = uint8_t(state >> 24);
    }
    return band;
}

void BM_BandIntoPlane(benchmark::State& state)
{
    const int components = int(state.range(0));
    const bool general = state.range(1) != 0;
    const std::vector<uint8_t> band = Band(components);
    const size_t stride = size_t(kW) * size_t(components);
    PixelPlane plane(components == 4 ? Zorpa::DataStorage::kMaskRGB : Zorpa::DataStorage::kColorsRGB,
                     Zorpa::DataStorage::kChannelU8, QSize(kW, kH));
    for (auto _ : state) {
        for (int y = 0; y < kH; y += kTile) {
            const int n = std::min(kTile, kH - y);
            if (general)
                Zorpa::DataStorage::setPlaneData(plane, Rect(0, y, kW, y + n), band.data(), unsigned(stride),
                                                 FormatOf(components));
            else
                BandToPlane(plane, kIds, components, y, n, band.data(), stride);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stride) * kH);
}
BENCHMARK(BM_BandIntoPlane)->Args({3, 0})->Args({3, 1})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

void BM_PlaneIntoBand(benchmark::State& state)
{
    const int components = int(state.range(0));
    const bool general = state.range(1) != 0;
    const size_t stride = size_t(kW) * size_t(components);
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kChannelU8, QSize(kW, kH));
    const std::vector<uint8_t> rgb = Band(3);
    for (int y = 0; y < kH; y += kTile)
        BandToPlane(plane, kIds, 3, y, std::min(kTile, kH - y), rgb.data(), size_t(kW) * 3);
    const uint8_t opaque = 255;
    plane.FillRect(plane.Bounds(), &opaque, PixelFormat(std::vector<int>{13}, -1));
    std::vector<uint8_t> band(stride * kTile);
    for (auto _ : state) {
        for (int y = 0; y < kH; y += kTile) {
            const int n = std::min(kTile, kH - y);
            if (general)
                Zorpa::DataStorage::getPlaneData(plane, Rect(0, y, kW, y + n), band.data(), unsigned(stride),
                                                 FormatOf(components));
            else
                PlaneToBand(plane, kIds, components, y, n, band.data(), stride);
        }
        benchmark::DoNotOptimize(band.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stride) * kH);
}
BENCHMARK(BM_PlaneIntoBand)->Args({3, 0})->Args({3, 1})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

void BM_BandIntoPlane16(benchmark::State& state)
{
    const std::vector<uint8_t> band = Band(6);
    const size_t stride = size_t(kW) * 6;
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kChannelU16, QSize(kW, kH));
    for (auto _ : state) {
        for (int y = 0; y < kH; y += kTile)
            BandToPlane16(plane, kIds, 3, y, std::min(kTile, kH - y), band.data(), stride);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stride) * kH);
}
BENCHMARK(BM_BandIntoPlane16)->Unit(benchmark::kMillisecond);

void BM_PlaneIntoBand16(benchmark::State& state)
{
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kChannelU16, QSize(kW, kH));
    const std::vector<uint8_t> rgb = Band(6);
    for (int y = 0; y < kH; y += kTile)
        BandToPlane16(plane, kIds, 3, y, std::min(kTile, kH - y), rgb.data(), size_t(kW) * 6);
    const uint16_t opaque = 65535;
    plane.FillRect(plane.Bounds(), &opaque, PixelFormat(std::vector<int>{13}, Zorpa::DataStorage::kChannelU16));
    const size_t stride = size_t(kW) * 8;
    std::vector<uint8_t> band(stride * kTile);
    for (auto _ : state) {
        for (int y = 0; y < kH; y += kTile)
            PlaneToBand16(plane, kIds, 4, y, std::min(kTile, kH - y), band.data(), stride, true);
        benchmark::DoNotOptimize(band.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stride) * kH);
}
BENCHMARK(BM_PlaneIntoBand16)->Unit(benchmark::kMillisecond);

} // namespace
