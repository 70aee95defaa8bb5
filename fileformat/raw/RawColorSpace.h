// The fixed colour definitions of the RAW development: 1-D functions on
// [0, 1] (the ACR3 default tone curve, the sRGB and gamma-1.8 encodings),
// the sampled table through which every per-pixel curve is applied, and the
// two RGB working spaces with their matrices to and from the profile
// connection space (XYZ relative to D50). All process-wide instances are
// built on first use and read-only afterwards, so tile workers share them
// without locks.
#pragma once

#include "fileformat/raw/RawMatrix.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class raw_1d_function
{
public:
    virtual ~raw_1d_function() = default;
    virtual bool IsIdentity() const { return false; }
    virtual double Evaluate(double x) const = 0;
    // Secant search on [0, 1], at most 30 steps.
    virtual double EvaluateInverse(double y) const;
};

class raw_function_GammaEncode_sRGB : public raw_1d_function
{
public:
    double Evaluate(double x) const override;
    double EvaluateInverse(double y) const override;
    static const raw_function_GammaEncode_sRGB& Get();
};

// Gamma 1.8 with a cubic Hermite toe below 0.00082118790552 (slope 32 at 0),
// so the encoding has a finite slope at black.
class raw_function_GammaEncode_1_8 : public raw_1d_function
{
public:
    double Evaluate(double x) const override;
    double EvaluateInverse(double y) const override;
    static const raw_function_GammaEncode_1_8& Get();
};

class raw_tone_curve_acr3_default : public raw_1d_function
{
public:
    double Evaluate(double x) const override;
    double EvaluateInverse(double y) const override;
    static const raw_tone_curve_acr3_default& Get();
};

// A function sampled at count + 1 regular steps over [0, 1] (plus one
// repeated entry so x = 1 has a right neighbour), read by linear
// interpolation.
class raw_1d_table
{
public:
    explicit raw_1d_table(uint32_t segments = 4096) : values(size_t(segments) + 2, 0.0f), count(segments) {}
    virtual ~raw_1d_table() = default;

    void Initialize(const raw_1d_function& function);
    // Throws std::runtime_error "raw_1d_table::Interpolate parameter out of
    // range" when count * x truncates outside [0, count] or x is NaN.
    float Interpolate(float x) const;
    // Interpolate for x already known to lie in [0, 1] (no check).
    float InterpolateUnchecked(float x) const
    {
        const float y = float(count) * x;
        const int i = int(y);
        const float f = y - float(i);
        return (1.0f - f) * values[size_t(i)] + f * values[size_t(i) + 1];
    }

    std::vector<float> values;
    uint32_t count;
};

class RawColorSpace
{
public:
    virtual ~RawColorSpace() = default;
    virtual const raw_1d_function& GammaFunction() const = 0;
    // True with the space's ICC profile bytes; the base has none.
    virtual bool ICCProfile(uint32_t& size, const uint8_t*& bytes) const;

    Zorpa::Matrix ToPCS;
    Zorpa::Matrix FromPCS;

protected:
    // ToPCS from the primaries, scaled so that RGB white maps to D50.
    void SetPrimaries(const Zorpa::Matrix& primaries);
};

class ColorSpace_ProPhoto : public RawColorSpace
{
public:
    const raw_1d_function& GammaFunction() const override;
    bool ICCProfile(uint32_t& size, const uint8_t*& bytes) const override;
    static const ColorSpace_ProPhoto& Get();

private:
    ColorSpace_ProPhoto();
    std::vector<uint8_t> icc;
};

class ColorSpace_sRGB : public RawColorSpace
{
public:
    const raw_1d_function& GammaFunction() const override;
    bool ICCProfile(uint32_t& size, const uint8_t*& bytes) const override;
    static const ColorSpace_sRGB& Get();

private:
    ColorSpace_sRGB();
    std::vector<uint8_t> icc;
};

} // namespace Zorpa::DataStorage
