// Small helpers shared by the plane, pyramid and plane-cache tests: filling a
// channel from a generator, reading it back as a plain vector, a test colour
// profile and a test converter registered as the colour engine's factory.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace PlaneTest {

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

template <typename T>
std::vector<T> ReadAll(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * size_t(ch.height()));
    if (!v.empty())
        getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

template <typename T>
void WriteAll(DataChannel& ch, const std::vector<T>& v)
{
    setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

template <typename T>
void FillWith(DataChannel& ch, const std::function<T(int, int)>& f)
{
    std::vector<T> v(size_t(ch.width()) * size_t(ch.height()));
    for (int y = 0; y < ch.height(); ++y)
        for (int x = 0; x < ch.width(); ++x)
            v[size_t(y) * size_t(ch.width()) + size_t(x)] = f(x, y);
    WriteAll(ch, v);
}

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = uint8_t(rng());
    return v;
}

class TestProfile : public Zorpa::CMM::cProfile
{
public:
    explicit TestProfile(uint32_t space) : space_(space) {}
    uint32_t ColorSpace() const override { return space_; }

private:
    uint32_t space_;
};

// An 8-bit RGB "conversion" that inverts every colour sample: easy to
// predict, and plainly different from a copy.
class InvertRgb8 : public Zorpa::CMM::cProcessing
{
public:
    InvertRgb8(uint32_t in, uint32_t out) : cProcessing(in, out) {}
    void Process(const void* src, void* dst, int count) const override
    {
        const int inPs = Zorpa::CMM::FormatPixelSize(SourceFormat());
        const int outPs = Zorpa::CMM::FormatPixelSize(DestinationFormat());
        const int inC = Zorpa::CMM::FormatColours(SourceFormat());
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        for (int i = 0; i < count; ++i) {
            std::memset(d + i * outPs, 0xEE, size_t(outPs));
            for (int c = 0; c < std::min(inC, outPs); ++c)
                d[i * outPs + c] = uint8_t(255 - s[i * inPs + c]);
        }
        calls += count;
    }
    mutable long calls = 0;
};

// Registers a factory making InvertRgb8 between the two formats' codes for
// the life of the object.
class InvertFactoryScope
{
public:
    InvertFactoryScope() { old_ = Zorpa::CMM::SetProcessingFactory(&Make); }
    ~InvertFactoryScope() { Zorpa::CMM::SetProcessingFactory(old_); }

private:
    static Zorpa::CMM::cProcessing::ptr_t Make(const PixelFormat& sf, const Zorpa::CMM::cProfile::ptr_t&,
                                               const PixelFormat& df, const Zorpa::CMM::cProfile::ptr_t&,
                                               const Zorpa::CMM::TransformOptions&)
    {
        return Zorpa::CMM::cProcessing::ptr_t(
            new InvertRgb8(Zorpa::CMM::CMMFormatFromPixelFormat(sf), Zorpa::CMM::CMMFormatFromPixelFormat(df)));
    }
    Zorpa::CMM::ProcessingFactory old_;
};

} // namespace PlaneTest
