// Tone-curve construction, checksums and the 16-bit table interpolation that
// curves and lookup tables share.
#include "cmm/ToneCurve.h"

#include "cmm/CmmLog.h"
#include "cmm/ColorMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Zorpa::CMM {

// Stores tone curves as 16-bit tables whose entries are spread evenly over the input range 0 to
// 65535, optionally with the parametric formula they were sampled from. A type of 0 means a plain
// table; otherwise the checksum ties type, parameters and table together, and ParametricValue()
// and Reverse() use the formula only while it still matches. FromParametric() sets these together,
// while Resample() drops the formula. Evaluation goes through EvalToneTable16() and inversion of
// plain tables through ReverseToneTable16(), both of which take the last table index as the
// domain.
cToneCurve& cToneCurve::operator=(const cToneCurve& other)
{
    if (this == &other)
        return *this;
    checksum = other.checksum;
    type = other.type;
    table = other.table;
    // With type 0 the old parameters stay in place; ParametricValue() and Reverse() test the type
    // before they read them.
    if (other.type != 0)
        std::memcpy(params, other.params, sizeof(params));
    return *this;
}

cToneCurve& cToneCurve::operator=(cToneCurve&& other) noexcept
{
    // The source keeps its type and checksum although its table is taken, so assign it anew before
    // using it again.
    checksum = other.checksum;
    type = other.type;
    table = std::move(other.table);
    if (other.type != 0)
        std::memcpy(params, other.params, sizeof(params));
    return *this;
}

void cToneCurve::Swap(cToneCurve& other) noexcept
{
    std::swap(checksum, other.checksum);
    std::swap(type, other.type);
    table.swap(other.table);
    // Each side takes the other's parameters only when it became parametric.
    float mine[10], theirs[10];
    std::memcpy(mine, params, sizeof(mine));
    std::memcpy(theirs, other.params, sizeof(theirs));
    // The types are already exchanged here, so this tests the type just received. Both parameter
    // sets were copied beforehand because the first write would destroy what the second needs.
    if (type != 0)
        std::memcpy(params, theirs, sizeof(params));
    if (other.type != 0)
        std::memcpy(other.params, mine, sizeof(params));
}

int cToneCurve::ParameterCount(int t)
{
    // Indexed by the size of the type; a negative type is the inverse and uses the same parameters
    // as its forward form. Type 4, for example, takes five: g, a, b, c and d.
    static const int counts[6] = {0, 1, 3, 4, 5, 7};
    const int m = t < 0 ? -t : t;
    return m <= 5 ? counts[m] : 0;
}

sCurveParams cToneCurve::Params() const
{
    const int n = int(table.size());
    // The domain is the last index, 255 for 256 entries. It is 0 both for one entry and for none,
    // so callers test for an empty table themselves.
    return {n, n > 0 ? n - 1 : 0};
}

namespace {

// The parametric family in single precision; the comparisons are written so
// that a NaN intermediate falls to the "otherwise" branch.
float Parametric(int type, const float* p, float X)
{
    // Reads seven values whatever the type is, so the array must be padded; FromParametric() fills
    // unused places with 0.
    const float g = p[0], a = p[1], b = p[2], c = p[3], d = p[4], e = p[5], f = p[6];
    switch (type) {
    case 1: return std::pow(X, g);
    case 2: {
        const float t = a * X + b;
        return (X >= -b / a && t > 0.0f) ? std::pow(t, g) : 0.0f;
    }
    case 3: return X >= -b / a ? std::pow(a * X + b, g) + c : c;
    case 4: {
        if (X >= d) {
            // A negative base with a fractional exponent would give NaN, hence the test before the
            // power.
            const float t = a * X + b;
            return t > 0.0f ? std::pow(t, g) : 0.0f;
        }
        return c * X;
    }
    case 5: return X >= d ? std::pow(a * X + b, g) + e : c * X + f;
    case -1: return std::pow(X, 1.0f / g);
    case -2: return std::max(0.0f, (std::pow(X, 1.0f / g) - b) / a);
    case -3: return X < c ? -b / a : std::max(0.0f, (std::pow(X - c, 1.0f / g) - b) / a);
    // The switch point is the forward curve's value at X = d. With the sRGB parameters (g = 2.4, d
    // = 0.04045) it is about 0.0031; an X of 0.001 lies below it and gives X / c = 0.001 * 12.92 =
    // 0.01292.
    case -4: return X < std::pow(a * d + b, g) ? X / c : (std::pow(X, 1.0f / g) - b) / a;
    case -5: return X < std::pow(a * d + b, g) + e ? (X - f) / c : (std::pow(X - e, 1.0f / g) - b) / a;
    default: return 0.0f;
    }
}

inline uint16_t ClampWord(float v)
{
    // Written as a negation so that NaN also becomes 0. Both bounds come before the cast, which is
    // undefined for values outside the 16-bit range.
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return uint16_t(v + 0.5f);
}

} // namespace

cToneCurve& cToneCurve::FromParametric(int count, int t, const float* p, int paramCount)
{
    // An unsupported type leaves an empty plain curve. The logged number is one less than the
    // type's size, which matches the ICC numbering of parametric functions from 0.
    if (t == 0 || t > 5 || t < -5) {
        qCCritical(CMMLogCategory(), "Unsupported parametric curve type=%d", (t < 0 ? -t : t) - 1);
        type = 0;
        checksum = 0;
        table.clear();
        return *this;
    }
    const int n = std::max(0, std::min(count, kMaxParametricEntries));
    type = t;
    const int used = ParameterCount(t);
    // Missing parameters and a null pointer count as 0. Clearing the unused places also keeps
    // leftovers of an earlier curve out of the checksum.
    for (int i = 0; i < 10; ++i)
        params[i] = (i < used && i < paramCount && p) ? p[i] : 0.0f;
    table.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        // A single entry samples the curve at 0 (no spacing to divide by).
        const float X = n > 1 ? float(i) / float(n - 1) : 0.0f;
        // Three entries with gamma 2 sample X at 0, 0.5 and 1 and store 0, 16384 and 65535.
        const float Y = Parametric(t, params, X) * 65535.0f;
        table[size_t(i)] = ClampWord(Y);
    }
    // Has to come last, as it covers the type, the parameters and the finished table.
    checksum = Checksum();
    return *this;
}

float cToneCurve::ParametricValue(float x) const
{
    // The checksum is recomputed over the whole table at each call, so this is costly in a loop. A
    // table edited after FromParametric() makes the result 0.
    if (type == 0 || checksum != Checksum())
        return 0.0f;
    return Parametric(type, params, x);
}

cToneCurve cToneCurve::FromSamples(const std::vector<float>& samples, float range)
{
    cToneCurve c;
    c.table.resize(samples.size());
    // The range is the sample value that maps to 65535 and has to be positive. With range 255 the
    // scale is 257, and a sample of 128 becomes 32896. NaN samples become 0.
    const float scale = 65535.0f / range;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        if (!(s > 0.0f))
            c.table[i] = 0;
        else if (s >= range)
            c.table[i] = 65535;
        else
            c.table[i] = ClampWord(s * scale);
    }
    return c;
}

std::vector<float> cToneCurve::Sample(int count) const
{
    std::vector<float> out(size_t(std::max(0, count)), 0.0f);
    if (table.empty())
        return out;
    const sCurveParams p = Params();
    for (int i = 0; i < count; ++i) {
        // Results stay on the scale 0 to 65535. A count of 3 reads the curve at 0, 32768 (32767.5
        // rounded away from zero) and 65535; a count of 1 reads it at 0.
        const float pos = count > 1 ? float(i) * 65535.0f / float(count - 1) : 0.0f;
        out[size_t(i)] = float(EvalToneTable16(p, uint16_t(RoundHalfAwaySaturated(pos)), table.data()));
    }
    return out;
}

uint32_t cToneCurve::Checksum() const
{
    // Numbers enter in little-endian byte order whatever the host is.
    auto le32 = [](uint32_t v, uint8_t* b) {
        b[0] = uint8_t(v);
        b[1] = uint8_t(v >> 8);
        b[2] = uint8_t(v >> 16);
        b[3] = uint8_t(v >> 24);
    };
    uint8_t buf[4];
    uint32_t reg = 0xFFFFFFFFu;
    le32(uint32_t(type), buf);
    reg = Crc32Update(reg, buf, 4);
    for (float f : params) {
        uint32_t bits;
        // The bit pattern is hashed, not the numeric value, so the parameters must be kept bit for
        // bit for the checksum to match.
        std::memcpy(&bits, &f, 4);
        le32(bits, buf);
        reg = Crc32Update(reg, buf, 4);
    }
    // The entry count goes in ahead of the table bytes.
    le32(uint32_t(int32_t(table.size())), buf);
    reg = Crc32Update(reg, buf, 4);
    std::vector<uint8_t> bytes(table.size() * 2);
    for (size_t i = 0; i < table.size(); ++i) {
        bytes[2 * i] = uint8_t(table[i]);
        bytes[2 * i + 1] = uint8_t(table[i] >> 8);
    }
    reg = Crc32Update(reg, bytes.data(), int64_t(bytes.size()));
    return ~reg;
}

void cToneCurve::Resample(int count)
{
    // An unchanged count keeps the formula and checksum, so a parametric curve stays parametric.
    if (count == int(table.size()))
        return;
    *this = FromSamples(Sample(count), 65535.0f);
    // The new table is interpolated from the old one and is no longer a direct sampling of the
    // formula, so the curve becomes a plain table.
    type = 0;
    checksum = 0;
}

cToneCurve cToneCurve::Reverse(int count) const
{
    const bool ownCount = count <= 0;
    if (ownCount)
        count = int(table.size());
    cToneCurve r;
    // Only forward types are inverted by formula. Curves that are already inverses, plain tables
    // and edited tables go through the table search below.
    if (type >= 1 && type <= 5 && checksum == Checksum()) {
        // The inverse of a pure power law rises from black with an infinite
        // slope: on the forward curve's 4096 entries its first interval
        // spans 10 levels of 8 bits for gamma 2.6 (the straight line across
        // it misses level 8 by 3), 6 for gamma 2.2. Where the straight line
        // across the first interval strays from the curve by more than 1/16
        // of a level, the inverse is sampled at every 16-bit input.
        if (ownCount && count > 1 && count < kMaxParametricEntries) {
            // Compares the inverse at the middle of the first interval with the average of its two
            // ends. A count the caller asked for is kept as it is.
            const float h = 1.0f / float(count - 1);
            const float y0 = Parametric(-type, params, 0.0f), y1 = Parametric(-type, params, h);
            const float mid = Parametric(-type, params, h / 2);
            if (std::fabs(mid - (y0 + y1) / 2) * 65535.0f > 16.0f)
                count = kMaxParametricEntries;
        }
        r.FromParametric(count, -type, params, 10);
        return r;
    }
    // The new entries start at 0, which is also the result for an empty curve.
    r.table.resize(size_t(count));
    if (table.empty())
        return r;
    const sCurveParams p = Params();
    for (int i = 0; i < count; ++i) {
        const float pos = count > 1 ? float(i) * 65535.0f / float(count - 1) : 0.0f;
        r.table[size_t(i)] = ReverseToneTable16(p, uint16_t(RoundHalfAwaySaturated(pos)), table.data());
    }
    return r;
}

cToneCurve cToneCurve::Join(const cToneCurve& a, const cToneCurve& b)
{
    cToneCurve r;
    // Entry i is the input at which b gives the value a has at i, that is b's inverse applied
    // after a. The factor 257 spreads 8-bit steps over 16 bits: 128 becomes 32896 and 255 becomes
    // 65535. An empty input curve leaves 256 zeros.
    r.table.resize(256);
    if (a.table.empty() || b.table.empty())
        return r;
    const sCurveParams pa = a.Params(), pb = b.Params();
    for (int i = 0; i < 256; ++i)
        r.table[size_t(i)] =
            ReverseToneTable16(pb, EvalToneTable16(pa, uint16_t(i * 257), a.table.data()), b.table.data());
    return r;
}

bool cToneCurve::IsFullRange() const { return !table.empty() && table.front() == 0 && table.back() == 65535; }

bool cToneCurve::IsMonotonic() const
{
    // Equal neighbours are allowed, and tables with fewer than two entries pass.
    for (size_t i = table.size(); i > 1; --i)
        if (table[i - 2] > table[i - 1])
            return false;
    return true;
}

void cToneCurve::StraightenToe()
{
    const int count = int(table.size());
    // Two percent of the entries, rounded down: 5 for 256 entries, none below 50. If entry 5 holds
    // 100, entries 0 to 4 become 0, 20, 40, 60 and 80. Type and checksum stay, so once an entry
    // changes, Reverse() works from the table and no longer from the formula.
    const int k = (2 * count) / 100;
    if (count == 0 || k == 0)
        return;
    const float s = float(table[size_t(k)]) / float(k);
    for (int i = 0; i < k; ++i)
        table[size_t(i)] = uint16_t(RoundHalfAwaySaturated(double(float(i) * s)));
}

void MakeIdentityCurves(cToneCurve& first, cToneCurve& second, cToneCurve& third)
{
    cToneCurve ramp;
    ramp.table.resize(257);
    for (int i = 0; i < 256; ++i)
        ramp.table[size_t(i)] = uint16_t(i * 257);
    // Entry 255 is already 65535, and the last entry repeats it. Entry 128 is therefore 32896 here
    // but 32768 in the parametric curves below, which divide the range by 256.
    ramp.table[256] = 65535;
    first = ramp;
    first.type = 0;
    first.checksum = 0;
    const float g = 1.0f;
    second.FromParametric(257, 1, &g, 1);
    third = second;
}

void LStarCurveToXYZ(const cToneCurve& lstar, cToneCurve& x, cToneCurve& y, cToneCurve& z)
{
    // The outputs are cleared before the input is read, so none of them may be the same object as
    // lstar. An empty input leaves 4096 zeros in each.
    for (cToneCurve* c : {&x, &y, &z}) {
        c->type = 0;
        c->checksum = 0;
        c->table.assign(4096, 0);
    }
    if (lstar.table.empty())
        return;
    const sCurveParams p = lstar.Params();
    for (int i = 0; i < 4096; ++i) {
        // Spreads 0 to 4095 over 0 to 65535 with rounding; 2048 becomes 32776.
        const uint16_t in = uint16_t((i * 65535 + 4095 / 2) / 4095);
        const uint16_t v = EvalToneTable16(p, in, lstar.table.data());
        const float L = float(v) * 100.0f * (1.0f / 65535.0f);
        const sCIEXYZ xyz = Lab2XYZ({L, 0.0f, 0.0f});
        // X and Z are divided by the D50 white so that each curve reaches full scale at L = 100.
        // An L of 50 gives Y of about 0.1842, stored as 12071.
        x.table[size_t(i)] = ClampWord(xyz.X * 65535.0f / kD50.X);
        y.table[size_t(i)] = ClampWord(xyz.Y * 65535.0f);
        z.table[size_t(i)] = ClampWord(xyz.Z * 65535.0f / kD50.Z);
    }
}

uint32_t Crc32Update(uint32_t reg, const void* bytes, int64_t length)
{
    // Bit by bit, each data bit enters at bit 0 and the polynomial is added
    // when bit 31 falls out. The decisions of eight steps depend only on the
    // top byte, so a byte at a time is (reg << 8 | byte) ^ T[reg >> 24].
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r << 1) ^ ((r & 0x80000000u) ? 0x04C11DB7u : 0u);
            t[i] = r;
        }
        return t;
    }();
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    // New bytes enter at the low end and meet the polynomial only after four more have followed.
    // From a register of 0, the bytes 1, 0, 0, 0, 0 give 0x04C11DB7.
    for (int64_t i = 0; i < length; ++i)
        reg = ((reg << 8) | b[i]) ^ table[reg >> 24];
    return reg;
}

uint16_t EvalToneTable16(const sCurveParams& p, uint16_t v, const uint16_t* t)
{
    // Full input would give the index of the last entry, and the interpolation would then read one
    // entry past the table. A table with a domain of 0 still needs its one entry.
    if (v == 0xFFFF || p.domain <= 0)
        return t[p.domain > 0 ? p.domain : 0];
    // v * domain needs 32 unsigned bits for the largest tables.
    const uint32_t x = uint32_t(v) * uint32_t(p.domain);
    // Adding x / 65535, rounded, turns the scale of 65535 into 65536, so that a shift splits index
    // and fraction. For domain 255, v = 32896 gives f = 128 * 65536: entry 128 exactly, with
    // fraction 0.
    const uint32_t f = x + (x + 0x7FFFu) / 0xFFFFu;
    const uint32_t i = f >> 16, r = f & 0xFFFFu;
    // Signed and 64 bits wide, since falling curves make the difference negative and its product
    // with r can exceed 32 bits.
    const int64_t lo = t[i], hi = t[i + 1];
    return uint16_t(lo + ((int64_t(r) * (hi - lo) + 0x8000) >> 16));
}

void EvalToneTable16(const sCurveParams& p, uint16_t v, const uint16_t* table, int32_t& out)
{
    out = EvalToneTable16(p, v, table);
}

uint16_t ReverseToneTable16(const sCurveParams& p, uint16_t y, const uint16_t* t)
{
    const int d = p.domain;
    if (d <= 0)
        return 0;
    // Becomes the index of the first nonzero entry when the table starts at 0, or the last index
    // when it holds nothing but zeros.
    int z = 0;
    if (t[0] == 0) {
        z = d;
        for (int i = 1; i <= d; ++i)
            if (t[i] != 0) {
                z = i;
                break;
            }
    }
    // A curve that starts above black never reaches 0, so output 0 maps to input 0.
    if (z == 0 && y == 0)
        return 0;
    // Counts the run of full-scale entries at the end of the table.
    int poles = 0;
    if (t[d] == 0xFFFF)
        for (int i = d; i > 0 && t[i] == 0xFFFF && poles < d; --i)
            ++poles;
    // The search variable is the input plus 1, so 1 to 0x10000 stands for inputs 0 to 65535.
    int lo = 1, hi = 0x10000, m = 1;
    bool search = true;
    if (z > 1 || poles > 1) {
        // In a table with a flat end, many inputs can share one output, so black is fixed at input
        // 0 and the search range is cut. With domain 255 and the first nonzero entry at 5, the
        // lower bound is 4 * 65535 / 255 - 1 = 1027.
        if (y == 0)
            return 0;
        if (z > 1)
            lo = int(int64_t(z - 1) * 65535 / d) - 1;
        if (poles > 1)
            hi = int(int64_t(d - poles) * 65535 / d) + 1;
        // Never probe below input 0.
        lo = std::max(lo, 1);
        if (hi <= lo)
            search = false;
    }
    if (search) {
        // The bisection relies on a rising curve. An exact hit returns at once; otherwise m keeps
        // the last probe as the start for the refinement below.
        while (hi > lo) {
            m = (lo + hi) / 2;
            const int x = m - 1;
            const uint16_t e = x >= 0xFFFF ? t[d] : EvalToneTable16(p, uint16_t(x), t);
            if (e == y)
                return uint16_t(x);
            if (e > y)
                hi = m - 1;
            else
                lo = m + 1;
        }
    }
    const float s = float(m - 1) * (1.0f / 65535.0f) * float(d);
    const int a = int(std::floor(s)), b = std::min(int(std::ceil(s)), d);
    // The last probe fell exactly on a table entry, so there is no segment to solve.
    if (a == b)
        return uint16_t(std::min(m, 0xFFFF));
    const float x0 = float(a) * 65535.0f / float(d), x1 = float(b) * 65535.0f / float(d);
    const float slope = (float(t[b]) - float(t[a])) / (x1 - x0);
    // On a nearly flat segment the division below would magnify rounding errors, so the probe is
    // returned instead.
    if (std::fabs(slope) < 0.01f)
        return uint16_t(std::min(m, 0xFFFF));
    // Solves the segment's line for the input. With 500 at input 2570 and 1014 at 2827 the slope
    // is 2, so an output of 601 gives 2620.5, rounded to 2621. The clamp below covers solutions
    // that fall outside the input range.
    const float x = (float(y) - (float(t[a]) - slope * x0)) / slope;
    const int32_t r = RoundHalfAwaySaturated(double(x));
    return uint16_t(std::clamp(r, 0, 0xFFFF));
}

} // namespace Zorpa::CMM
