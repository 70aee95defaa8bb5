// A stand-in colour engine for the compositing tests: simple, exactly known
// conversions between grey, RGB, CMYK and Lab samples and between "profiles"
// that are plain power curves, installed as the data storage's converter
// factory. Tests compute their references with the same double-precision
// functions, so a composite can be checked against convert -> process ->
// convert back pixel by pixel without the real engine's tables.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ComposeTest {

// A profile of a colour space whose values are linear values raised to
// 1 / gamma.
class PowerProfile : public Zorpa::CMM::cProfile
{
public:
    PowerProfile(uint32_t space, double gamma) : m_space(space), m_gamma(gamma) {}
    uint32_t ColorSpace() const override { return m_space; }
    double Gamma() const { return m_gamma; }

private:
    uint32_t m_space;
    double m_gamma;
};

inline Zorpa::CMM::cProfile::ptr_t MakePowerProfile(uint32_t space, double gamma)
{
    return Zorpa::CMM::cProfile::ptr_t(new PowerProfile(space, gamma));
}

// 1 grey, 2 RGB, 3 CMYK, 4 Lab by the colour ids of a mask.
inline int ModelOf(uint32_t mask) { return Zorpa::CMM::ModelFromChannelMask(mask); }
inline int ColoursOf(int model) { return model == 1 ? 1 : model == 3 ? 4 : 3; }
inline double GammaOf(const Zorpa::CMM::cProfile* p)
{
    const auto* g = dynamic_cast<const PowerProfile*>(p);
    return g ? g->Gamma() : 1.0;
}
inline double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Normalised colour of one model to RGB and back (not inverses of each
// other everywhere; the references use the same functions).
inline void ToRgb(int model, const double* in, double* rgb)
{
    switch (model) {
    case 1: rgb[0] = rgb[1] = rgb[2] = in[0]; break;
    case 3:
        for (int i = 0; i < 3; ++i)
            rgb[i] = (1.0 - in[i]) * (1.0 - in[3]);
        break;
    case 4:
        rgb[0] = in[0] + 0.8 * (in[1] - 0.5);
        rgb[1] = in[0] - 0.4 * (in[1] - 0.5) + 0.3 * (in[2] - 0.5);
        rgb[2] = in[0] - 0.9 * (in[2] - 0.5);
        break;
    default: std::copy(in, in + 3, rgb); break;
    }
    for (int i = 0; i < 3; ++i)
        rgb[i] = Clamp01(rgb[i]);
}

inline void FromRgb(int model, const double* rgb, double* out)
{
    switch (model) {
    case 1: out[0] = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; break;
    case 3: {
        const double k = 1.0 - std::max({rgb[0], rgb[1], rgb[2]});
        for (int i = 0; i < 3; ++i)
            out[i] = k < 1.0 ? (1.0 - rgb[i] - k) / (1.0 - k) : 0.0;
        out[3] = k;
        break;
    }
    case 4:
        out[0] = (rgb[0] + rgb[1] + rgb[2]) / 3.0;
        out[1] = 0.5 + 0.5 * (rgb[0] - rgb[1]);
        out[2] = 0.5 + 0.5 * (rgb[1] - rgb[2]);
        break;
    default: std::copy(rgb, rgb + 3, out); break;
    }
    for (int i = 0; i < ColoursOf(model); ++i)
        out[i] = Clamp01(out[i]);
}

// One colour from (model, gamma) to (model, gamma), normalised samples.
inline void ConvertColour(int fromModel, double fromGamma, const double* in, int toModel, double toGamma, double* out)
{
    double lin[4], rgb[3], o[4];
    for (int i = 0; i < ColoursOf(fromModel); ++i)
        lin[i] = fromGamma == 1.0 ? in[i] : std::pow(in[i], fromGamma);
    ToRgb(fromModel, lin, rgb);
    FromRgb(toModel, rgb, o);
    for (int i = 0; i < ColoursOf(toModel); ++i)
        out[i] = toGamma == 1.0 ? o[i] : std::pow(o[i], 1.0 / toGamma);
}

// Samples by size (1 8-bit, 2 16-bit, 4 float) to normalised values and back
// with rounding to nearest.
inline double DecodeSample(const uint8_t* p, int bytes)
{
    if (bytes == 1)
        return double(*p) / 255.0;
    if (bytes == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return double(v) / 65535.0;
    }
    float f;
    std::memcpy(&f, p, 4);
    return double(f);
}

inline void EncodeSample(double v, uint8_t* p, int bytes)
{
    if (bytes == 1) {
        *p = uint8_t(std::lround(Clamp01(v) * 255.0));
    } else if (bytes == 2) {
        const uint16_t s = uint16_t(std::lround(Clamp01(v) * 65535.0));
        std::memcpy(p, &s, 2);
    } else {
        const float f = float(v);
        std::memcpy(p, &f, 4);
    }
}

// A value quantised as a sample of the type (-1, -2, -3) would hold it.
inline double Quantise(double v, int type)
{
    uint8_t b[4];
    const int bytes = type == -1 ? 1 : type == -2 ? 2 : 4;
    EncodeSample(v, b, bytes);
    return DecodeSample(b, bytes);
}

class PowerConverter : public Zorpa::CMM::cProcessing
{
public:
    PowerConverter(uint32_t src, uint32_t dst, double srcGamma, double dstGamma)
        : cProcessing(src, dst), m_in(Zorpa::DataStorage::PixelFormatFromCMMFormat(src)),
          m_out(Zorpa::DataStorage::PixelFormatFromCMMFormat(dst)), m_gs(srcGamma), m_gd(dstGamma)
    {}
    void Process(const void* src, void* dst, int count) const override
    {
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        const int bi = Zorpa::CMM::FormatBytes(SourceFormat()), bo = Zorpa::CMM::FormatBytes(DestinationFormat());
        const int mi = ModelOf(m_in.ChannelMask()), mo = ModelOf(m_out.ChannelMask());
        for (int p = 0; p < count; ++p, s += m_in.PixelSize(), d += m_out.PixelSize()) {
            // Colours in the model's id order, whatever the layout.
            double in[4] = {}, out[4] = {};
            for (int i = 0; i < m_in.Count(); ++i)
                if (m_in.Id(i) >= 1 && m_in.Id(i) <= 12)
                    in[Slot(m_in.Id(i))] = DecodeSample(s + m_in.Offset(i), bi);
            ConvertColour(mi, m_gs, in, mo, m_gd, out);
            for (int i = 0; i < m_out.Count(); ++i)
                if (m_out.Id(i) >= 1 && m_out.Id(i) <= 12)
                    EncodeSample(out[Slot(m_out.Id(i))], d + m_out.Offset(i), bo);
        }
    }

private:
    // Position of a colour id within its model: grey 1, RGB 2..4, CMYK
    // 5..8, Lab 9..11.
    static int Slot(int id) { return id == 1 ? 0 : id <= 4 ? id - 2 : id <= 8 ? id - 5 : id - 9; }
    Zorpa::DataStorage::PixelFormat m_in, m_out;
    double m_gs, m_gd;
};

inline Zorpa::CMM::cProcessing::ptr_t PowerFactory(const Zorpa::DataStorage::PixelFormat& srcFormat,
                                                   const Zorpa::CMM::cProfile::ptr_t& srcProfile,
                                                   const Zorpa::DataStorage::PixelFormat& dstFormat,
                                                   const Zorpa::CMM::cProfile::ptr_t& dstProfile,
                                                   const Zorpa::CMM::TransformOptions&)
{
    const uint32_t a = Zorpa::CMM::CMMFormatFromPixelFormat(srcFormat);
    const uint32_t b = Zorpa::CMM::CMMFormatFromPixelFormat(dstFormat);
    if (!a || !b)
        return Zorpa::CMM::cProcessing::ptr_t();
    return Zorpa::CMM::cProcessing::ptr_t(
        new PowerConverter(a, b, GammaOf(srcProfile.get()), GammaOf(dstProfile.get())));
}

// Installs the stand-in engine for a scope and puts the previous factory
// back.
class PowerEngineScope
{
public:
    PowerEngineScope() : m_previous(Zorpa::CMM::SetProcessingFactory(&PowerFactory)) {}
    ~PowerEngineScope() { Zorpa::CMM::SetProcessingFactory(m_previous); }
    PowerEngineScope(const PowerEngineScope&) = delete;
    PowerEngineScope& operator=(const PowerEngineScope&) = delete;

private:
    Zorpa::CMM::ProcessingFactory m_previous;
};

} // namespace ComposeTest
