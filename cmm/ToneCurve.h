// Tone curves: the one-dimensional curves that profiles keep in their TRC
// tags, that parametric curve tags turn into, and that tables and transforms
// use as prelinearisation and output curves. Evaluation always goes through
// the 16-bit table; type and parameters only let Reverse build an exact
// inverse of a parametric curve whose table was not changed since it was
// computed (the checksum tells).
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::CMM {

// Entry count and interpolation domain (count - 1) of a 16-bit table.
struct sCurveParams
{
    int32_t entries = 0;
    int32_t domain = 0;
};

class cToneCurve
{
public:
    static constexpr int kMaxParametricEntries = 65530;

    cToneCurve() = default;
    cToneCurve(const cToneCurve&) = default;
    cToneCurve(cToneCurve&&) noexcept = default;
    // Copies checksum, type and table; the parameters only when the source
    // is parametric (a table-only curve keeps the destination's parameters).
    cToneCurve& operator=(const cToneCurve& other);
    cToneCurve& operator=(cToneCurve&& other) noexcept;
    void Swap(cToneCurve& other) noexcept;

    // Type 1..5 (ICC parametric function type + 1) or -1..-5 for the inverse.
    // Refuses an unknown type with a logged reason and leaves an empty table.
    cToneCurve& FromParametric(int count, int type, const float* params, int paramCount);
    static cToneCurve FromSamples(const std::vector<float>& samples, float range);
    std::vector<float> Sample(int count) const;
    uint32_t Checksum() const;
    void Resample(int count);
    // The inverse on count entries (0: as many as this curve has; the
    // inverse of a parametric curve that bends sharply near black then takes
    // kMaxParametricEntries, so that it is resolved at every 16-bit input).
    cToneCurve Reverse(int count = 0) const;
    static cToneCurve Join(const cToneCurve& a, const cToneCurve& b);
    bool IsFullRange() const;
    bool IsMonotonic() const;
    void StraightenToe();

    // The parametric function itself at x (not its 16-bit table, which
    // clips to 0..1); 0 for a table-only curve or one whose table changed.
    float ParametricValue(float x) const;

    sCurveParams Params() const;
    // Parameter count of a type by its magnitude (0, 1, 3, 4, 5, 7).
    static int ParameterCount(int type);

    uint32_t checksum = 0;
    int32_t type = 0;
    float params[10] = {};
    std::vector<uint16_t> table;
};

void MakeIdentityCurves(cToneCurve& first, cToneCurve& second, cToneCurve& third);
void LStarCurveToXYZ(const cToneCurve& lstar, cToneCurve& x, cToneCurve& y, cToneCurve& z);
uint32_t Crc32Update(uint32_t reg, const void* bytes, int64_t length);

// Linear interpolation in a table of p.entries words (p.domain = entries - 1,
// at least one entry). 0xFFFF gives the last entry exactly.
uint16_t EvalToneTable16(const sCurveParams& p, uint16_t v, const uint16_t* table);
void EvalToneTable16(const sCurveParams& p, uint16_t v, const uint16_t* table, int32_t& out);
// The input at which the table reaches y (binary search, then a linear
// refinement); flat starts at 0 and flat ends at 0xFFFF are skipped.
uint16_t ReverseToneTable16(const sCurveParams& p, uint16_t y, const uint16_t* table);

} // namespace Zorpa::CMM
