// RAW colour spaces, transfer functions and tables: see RawColorSpace.h.
#include "fileformat/raw/RawColorSpace.h"

#include "fileformat/raw/RawCalibration.h"
#include "fileformat/raw/RawIcc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zorpa::DataStorage {

namespace {
#include "fileformat/raw/RawToneCurveData.inc"

// Linear interpolation in a 1025-entry table, index clamped to [0, 1023]
// (an input outside [0, 1] extrapolates from the end segments).
double Lookup1025(const int32_t* table, double x)
{
    const float y = float(x) * 1024.0f;
    int index = int(y);
    // Stopping at 1023 keeps index + 1 inside the table: x = 1 gives y = 1024, index 1023 and f =
    // 1, which is exactly the last entry.
    index = std::clamp(index, 0, 1023);
    const float f = y - float(index);
    // Entries are integers in units of 1/100000.
    const float a = float(table[index]) / 100000.0f;
    const float b = float(table[index + 1]) / 100000.0f;
    return double(a * (1.0f - f) + b * f);
}

// The point where the cubic toe meets the power curve: kToeX to the power 1/1.8 is kToeY.
constexpr double kToeX = 0.00082118790552;
constexpr double kToeY = 0.019310851;
} // namespace

double raw_1d_function::EvaluateInverse(double y) const
{
    // Secant search that starts from both ends of [0, 1]. For x squared and y = 0.25 the first
    // guesses are 0.25 and then 0.40, on the way to 0.5.
    double x0 = 0.0, y0 = Evaluate(0.0);
    double x1 = 1.0, y1 = Evaluate(1.0);
    for (int i = 0; i < 30; ++i) {
        // Ends the search once it has settled and also keeps the division below away from zero; a
        // constant function returns 1.
        if (std::fabs(y1 - y0) < 1e-10)
            break;
        double x2 = x1 + (y - y1) * (x1 - x0) / (y1 - y0);
        x2 = std::clamp(x2, 0.0, 1.0);
        const double y2 = Evaluate(x2);
        x0 = x1;
        y0 = y1;
        x1 = x2;
        y1 = y2;
    }
    return x1;
}

double raw_function_GammaEncode_sRGB::Evaluate(double x) const
{
    // Negative input takes the linear branch, so pow gets no negative base.
    if (x <= 0.0031308)
        return x * 12.92;
    return 1.055 * std::pow(x, 0.4166666666666667) - 0.055;
}

double raw_function_GammaEncode_sRGB::EvaluateInverse(double y) const
{
    // The limit is 0.0031308 * 12.92, the encoded value at which Evaluate changes branch, so both
    // directions split at the same point.
    if (y <= 0.040449936)
        return y * 0.07739938080495357;
    return std::pow((y + 0.055) * 0.9478672985781991, 2.4);
}

const raw_function_GammaEncode_sRGB& raw_function_GammaEncode_sRGB::Get()
{
    static const raw_function_GammaEncode_sRGB f;
    return f;
}

// Below x1 a cubic Hermite segment from (0, 0) with slope 32 to (x1, y1)
// with the slope of x^(1/1.8) there (13.064306598); B and C are the
// barycentric coordinates of x in [0, x1].
double raw_function_GammaEncode_1_8::Evaluate(double x) const
{
    if (x <= kToeX) {
        const double b = x / kToeX;
        const double c = (kToeX - x) / kToeX;
        // 0.02627801297664 is the start slope 32 times kToeX. At x = kToeX, b is 1 and c is 0,
        // which leaves kToeY, so the segments meet.
        return (0.0 * (2.0 - c + b) + 0.02627801297664 * b) * c * c +
               (kToeY * (2.0 - b + c) - 0.010728250572282737 * c) * b * b;
    }
    return std::pow(x, 0.5555555555555556);
}

double raw_function_GammaEncode_1_8::EvaluateInverse(double y) const
{
    // The toe is inverted by the numeric search of the base class, elsewhere the power is inverted
    // directly; y = 0 gives 0 either way.
    if (y > 0.0 && y < kToeY)
        return raw_1d_function::EvaluateInverse(y);
    return std::pow(y, 1.8);
}

const raw_function_GammaEncode_1_8& raw_function_GammaEncode_1_8::Get()
{
    static const raw_function_GammaEncode_1_8 f;
    return f;
}

double raw_tone_curve_acr3_default::Evaluate(double x) const { return Lookup1025(kAcr3Forward, x); }
double raw_tone_curve_acr3_default::EvaluateInverse(double y) const { return Lookup1025(kAcr3Inverse, y); }

const raw_tone_curve_acr3_default& raw_tone_curve_acr3_default::Get()
{
    static const raw_tone_curve_acr3_default f;
    return f;
}

void raw_1d_table::Initialize(const raw_1d_function& function)
{
    // count cells need count + 1 samples. The extra entry repeats the last one, so x = 1, which
    // lands on index count, can still read its right neighbour.
    values.assign(size_t(count) + 2, 0.0f);
    const double step = 1.0 / double(count);
    for (uint32_t i = 0; i <= count; ++i)
        values[i] = float(function.Evaluate(step * double(i)));
    values[size_t(count) + 1] = values[count];
}

float raw_1d_table::Interpolate(float x) const
{
    const float y = float(count) * x;
    // The negation also rejects NaN. Within these limits the index is 0 to count, so both reads
    // stay in the table; inputs slightly outside [0, 1] are accepted.
    if (!(y > -1.0f && y < float(count) + 1.0f))
        throw std::runtime_error("raw_1d_table::Interpolate parameter out of range");
    const int i = int(y);
    const float f = y - float(i);
    return (1.0f - f) * values[size_t(i)] + f * values[size_t(i) + 1];
}

bool RawColorSpace::ICCProfile(uint32_t& size, const uint8_t*& bytes) const
{
    size = 0;
    bytes = nullptr;
    return false;
}

void RawColorSpace::SetPrimaries(const Zorpa::Matrix& m)
{
    // w holds the row sums, the XYZ of RGB (1, 1, 1). Scaling the rows makes that white exactly
    // D50: for ProPhoto, X moves from 0.9642 to about 0.9643. Since each space set up here shares
    // this white, greys stay grey between them.
    const Zorpa::Vector w = m * Zorpa::Vector{1.0, 1.0, 1.0};
    const Zorpa::Vector d = Zorpa::Document::FileFormat::ChromaticityToXYZ(0.3457, 0.3585);
    ToPCS = Zorpa::MakeDiagonal({d[0] / w[0], d[1] / w[1], d[2] / w[2]}) * m;
    FromPCS = Zorpa::Invert(ToPCS);
}

namespace {
Zorpa::Matrix Rows(std::initializer_list<double> v)
{
    Zorpa::Matrix m(3, 3);
    int i = 0;
    for (double x : v) {
        m(i / 3, i % 3) = x;
        ++i;
    }
    return m;
}
} // namespace

ColorSpace_ProPhoto::ColorSpace_ProPhoto()
{
    // Must run first, because the profile is built from the ToPCS it sets.
    SetPrimaries(Rows({0.7977, 0.1352, 0.0313, 0.288, 0.7119, 0.0001, 0, 0, 0.8249}));
    icc = Zorpa::Document::FileFormat::BuildRawIccProfile("ProPhoto RGB", ToPCS, nullptr);
}

const raw_1d_function& ColorSpace_ProPhoto::GammaFunction() const { return raw_function_GammaEncode_1_8::Get(); }

bool ColorSpace_ProPhoto::ICCProfile(uint32_t& size, const uint8_t*& bytes) const
{
    size = uint32_t(icc.size());
    // The bytes stay owned by this object, so the pointer is valid only as long as it lives.
    bytes = icc.data();
    return true;
}

const ColorSpace_ProPhoto& ColorSpace_ProPhoto::Get()
{
    static const ColorSpace_ProPhoto s;
    return s;
}

ColorSpace_sRGB::ColorSpace_sRGB()
{
    SetPrimaries(Rows({0.4361, 0.3851, 0.1431, 0.2225, 0.7169, 0.0606, 0.0139, 0.0971, 0.7141}));
    // Unlike ProPhoto, the encoding function is passed along with the matrix.
    icc = Zorpa::Document::FileFormat::BuildRawIccProfile("sRGB IEC61966-2.1", ToPCS,
                                                          &raw_function_GammaEncode_sRGB::Get());
}

const raw_1d_function& ColorSpace_sRGB::GammaFunction() const { return raw_function_GammaEncode_sRGB::Get(); }

bool ColorSpace_sRGB::ICCProfile(uint32_t& size, const uint8_t*& bytes) const
{
    size = uint32_t(icc.size());
    bytes = icc.data();
    return true;
}

const ColorSpace_sRGB& ColorSpace_sRGB::Get()
{
    // Built at the first call, profile included; C++ makes this initialisation thread-safe, so
    // pool workers may call it.
    static const ColorSpace_sRGB s;
    return s;
}

} // namespace Zorpa::DataStorage
