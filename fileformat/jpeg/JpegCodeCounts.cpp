// The symbol counts and tables of a JPEG save (see JpegCodeCounts.h).
#include "fileformat/jpeg/JpegCodeCounts.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

constexpr int kBandRows = 64;

// Natural (row-major) index of each zig-zag position.
constexpr uint8_t kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The reciprocal quantiser of one divisor d = 8 q.
struct Divisor
{
    uint32_t multiplier = 0;
    uint32_t correction = 0;
    int shift = 0;
};

Divisor MakeDivisor(uint32_t d)
{
    Divisor v;
    int b = 0;
    while ((d >> (b + 1)) != 0)
        ++b;
    int r = 16 + b;
    uint64_t m = (uint64_t(1) << r) / d;
    const uint64_t rest = (uint64_t(1) << r) % d;
    uint32_t c = d / 2;
    if (rest == 0) {
        m >>= 1;
        --r;
    } else if (rest <= d / 2) {
        ++c;
    } else {
        ++m;
    }
    v.multiplier = uint32_t(m);
    v.correction = c;
    v.shift = r;
    return v;
}

struct QuantTable
{
    Divisor div[64];
};

// The 8 x 8 block of samples at src (stride bytes a row) transformed and
// quantised into out, natural order.
void TransformBlock(const uint8_t* src, size_t stride, const QuantTable& q, int32_t out[64])
{
    // The 13-bit constants of the flow graph.
    constexpr int32_t k0298 = 2446, k0390 = 3196, k0541 = 4433, k0765 = 6270, k0899 = 7373, k1175 = 9633,
                      k1501 = 12299, k1847 = 15137, k1961 = 16069, k2053 = 16819, k2562 = 20995, k3072 = 25172;
    int32_t w[64];
    // Rows: results scaled up by 4 (2 bits), the rotations rounded to
    // 11 fraction bits fewer.
    for (int y = 0; y < 8; ++y) {
        const uint8_t* s = src + size_t(y) * stride;
        const int32_t d0 = int32_t(s[0]) - 128, d1 = int32_t(s[1]) - 128, d2 = int32_t(s[2]) - 128,
                      d3 = int32_t(s[3]) - 128, d4 = int32_t(s[4]) - 128, d5 = int32_t(s[5]) - 128,
                      d6 = int32_t(s[6]) - 128, d7 = int32_t(s[7]) - 128;
        const int32_t t0 = d0 + d7, t7 = d0 - d7, t1 = d1 + d6, t6 = d1 - d6;
        const int32_t t2 = d2 + d5, t5 = d2 - d5, t3 = d3 + d4, t4 = d3 - d4;
        const int32_t e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
        int32_t* o = w + y * 8;
        o[0] = (e10 + e11) * 4;
        o[4] = (e10 - e11) * 4;
        const int32_t z = (e12 + e13) * k0541;
        o[2] = (z + e13 * k0765 + (1 << 10)) >> 11;
        o[6] = (z - e12 * k1847 + (1 << 10)) >> 11;
        const int32_t z5 = (t4 + t6 + t5 + t7) * k1175;
        const int32_t z1 = -(t4 + t7) * k0899, z2 = -(t5 + t6) * k2562;
        const int32_t z3 = -(t4 + t6) * k1961 + z5, z4 = -(t5 + t7) * k0390 + z5;
        o[7] = (t4 * k0298 + z1 + z3 + (1 << 10)) >> 11;
        o[5] = (t5 * k2053 + z2 + z4 + (1 << 10)) >> 11;
        o[3] = (t6 * k3072 + z2 + z3 + (1 << 10)) >> 11;
        o[1] = (t7 * k1501 + z1 + z4 + (1 << 10)) >> 11;
    }
    // Columns: the scale of 4 taken out again, the rotations rounded to
    // 15 fraction bits fewer; then the quantiser.
    auto quantise = [&q, out](int i, int32_t x) {
        const Divisor& d = q.div[i];
        const uint32_t a = uint32_t(x < 0 ? -x : x);
        const int32_t v = int32_t((uint64_t(a + d.correction) * d.multiplier) >> d.shift);
        out[i] = x < 0 ? -v : v;
    };
    for (int x = 0; x < 8; ++x) {
        const int32_t d0 = w[x], d1 = w[8 + x], d2 = w[16 + x], d3 = w[24 + x], d4 = w[32 + x], d5 = w[40 + x],
                      d6 = w[48 + x], d7 = w[56 + x];
        const int32_t t0 = d0 + d7, t7 = d0 - d7, t1 = d1 + d6, t6 = d1 - d6;
        const int32_t t2 = d2 + d5, t5 = d2 - d5, t3 = d3 + d4, t4 = d3 - d4;
        const int32_t e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
        quantise(x, (e10 + e11 + 2) >> 2);
        quantise(32 + x, (e10 - e11 + 2) >> 2);
        const int32_t z = (e12 + e13) * k0541;
        quantise(16 + x, (z + e13 * k0765 + (1 << 14)) >> 15);
        quantise(48 + x, (z - e12 * k1847 + (1 << 14)) >> 15);
        const int32_t z5 = (t4 + t6 + t5 + t7) * k1175;
        const int32_t z1 = -(t4 + t7) * k0899, z2 = -(t5 + t6) * k2562;
        const int32_t z3 = -(t4 + t6) * k1961 + z5, z4 = -(t5 + t7) * k0390 + z5;
        quantise(56 + x, (t4 * k0298 + z1 + z3 + (1 << 14)) >> 15);
        quantise(40 + x, (t5 * k2053 + z2 + z4 + (1 << 14)) >> 15);
        quantise(24 + x, (t6 * k3072 + z2 + z3 + (1 << 14)) >> 15);
        quantise(8 + x, (t7 * k1501 + z1 + z4 + (1 << 14)) >> 15);
    }
}

int BitCount(uint32_t v) { return v == 0 ? 0 : 32 - __builtin_clz(v); }

// The AC symbols of a block (natural order) into counts.
void CountAc(const int32_t* coef, int64_t* counts)
{
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int32_t v = coef[kZigZag[k]];
        if (v == 0) {
            ++run;
            continue;
        }
        for (; run > 15; run -= 16)
            ++counts[0xF0];
        ++counts[(run << 4) + BitCount(uint32_t(v < 0 ? -v : v))];
        run = 0;
    }
    if (run > 0)
        ++counts[0];
}

// One component's samples of a block row: 8 rows of width8 samples.
struct Setup
{
    int width = 0;
    int height = 0;
    int components = 0;
    int width8 = 0; // whole blocks
    bool ycc = false;
    int dcTable[MAX_COMPONENTS] = {};
    int acTable[MAX_COMPONENTS] = {};
    const QuantTable* quant[MAX_COMPONENTS] = {};
};

// The first and last DC value of each component in a band.
struct BandEnds
{
    int32_t first[MAX_COMPONENTS] = {};
    int32_t last[MAX_COMPONENTS] = {};
};

// Scratch of one pool slot.
struct Slot
{
    std::vector<uint8_t> band;    // the picture's rows as the compressor takes them
    std::vector<uint8_t> samples; // per component 8 rows of width8 samples
    JpegCodeCounts counts;
};

// The samples of rows [row, row + 8) of the band (n rows, the last one
// repeated below) per component, the last column repeated to whole blocks.
void ConvertBlockRow(const Setup& s, const uint8_t* band, size_t stride, int row, int n, uint8_t* samples)
{
    const size_t plane = size_t(s.width8) * 8;
    for (int y = 0; y < 8; ++y) {
        const uint8_t* in = band + stride * size_t(std::min(row + y, n - 1));
        uint8_t* out[MAX_COMPONENTS] = {};
        for (int ci = 0; ci < s.components; ++ci)
            out[ci] = samples + plane * size_t(ci) + size_t(s.width8) * size_t(y);
        if (s.ycc) {
            uint8_t* oy = out[0];
            uint8_t* ob = out[1];
            uint8_t* orr = out[2];
            for (int x = 0; x < s.width; ++x) {
                const int32_t r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
                oy[x] = uint8_t((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
                ob[x] = uint8_t((-11059 * r - 21709 * g + 32768 * b + 8421375) >> 16);
                orr[x] = uint8_t((32768 * r - 27439 * g - 5329 * b + 8421375) >> 16);
            }
        } else if (s.components == 1) {
            std::memcpy(out[0], in, size_t(s.width));
        } else {
            for (int x = 0; x < s.width; ++x)
                for (int ci = 0; ci < s.components; ++ci)
                    out[ci][x] = in[s.components * x + ci];
        }
        for (int ci = 0; ci < s.components; ++ci)
            std::fill(out[ci] + s.width, out[ci] + s.width8, out[ci][s.width - 1]);
    }
}

// The counts of the band of n rows at y0 into the slot's counts, but for
// the DC symbols of the band's first blocks, whose differences need the
// band above: their values go into ends.
void CountBand(const Setup& s, Slot& slot, int n, BandEnds& ends)
{
    const size_t stride = size_t(s.width) * size_t(s.components);
    const size_t plane = size_t(s.width8) * 8;
    const int blocks = s.width8 / 8;
    int32_t previous[MAX_COMPONENTS] = {};
    bool first = true;
    alignas(32) int32_t coef[64];
    for (int row = 0; row < n; row += 8) {
        ConvertBlockRow(s, slot.band.data(), stride, row, n, slot.samples.data());
        for (int bx = 0; bx < blocks; ++bx) {
            for (int ci = 0; ci < s.components; ++ci) {
                TransformBlock(slot.samples.data() + plane * size_t(ci) + size_t(bx) * 8, size_t(s.width8),
                               *s.quant[ci], coef);
                if (first)
                    ends.first[ci] = coef[0];
                else
                    ++slot.counts.dc[size_t(s.dcTable[ci])][size_t(BitCount(
                        uint32_t(coef[0] >= previous[ci] ? coef[0] - previous[ci] : previous[ci] - coef[0])))];
                previous[ci] = coef[0];
                CountAc(coef, slot.counts.ac[size_t(s.acTable[ci])].data());
            }
            first = false;
        }
    }
    for (int ci = 0; ci < s.components; ++ci)
        ends.last[ci] = previous[ci];
}

} // namespace

bool JpegCountsApply(const jpeg_compress_struct& c)
{
    if (c.data_precision != 8 || c.dct_method != JDCT_ISLOW || c.progressive_mode || c.arith_code ||
        c.scan_info != nullptr || c.smoothing_factor != 0 || c.restart_interval != 0 || c.restart_in_rows != 0 ||
        c.CCIR601_sampling || c.image_width == 0 || c.image_height == 0 || !c.comp_info)
        return false;
    const bool ycc = c.in_color_space == JCS_RGB && c.jpeg_color_space == JCS_YCbCr && c.num_components == 3 &&
                     c.input_components == 3;
    const bool gray = c.in_color_space == JCS_GRAYSCALE && c.jpeg_color_space == JCS_GRAYSCALE &&
                      c.num_components == 1 && c.input_components == 1;
    const bool cmyk = c.in_color_space == JCS_CMYK && c.jpeg_color_space == JCS_CMYK && c.num_components == 4 &&
                      c.input_components == 4;
    if (!ycc && !gray && !cmyk)
        return false;
    for (int ci = 0; ci < c.num_components; ++ci) {
        const jpeg_component_info& comp = c.comp_info[ci];
        if (comp.h_samp_factor != 1 || comp.v_samp_factor != 1 || comp.quant_tbl_no < 0 ||
            comp.quant_tbl_no >= NUM_QUANT_TBLS || !c.quant_tbl_ptrs[comp.quant_tbl_no] || comp.dc_tbl_no < 0 ||
            comp.dc_tbl_no >= NUM_HUFF_TBLS || comp.ac_tbl_no < 0 || comp.ac_tbl_no >= NUM_HUFF_TBLS ||
            !c.dc_huff_tbl_ptrs[comp.dc_tbl_no] || !c.ac_huff_tbl_ptrs[comp.ac_tbl_no])
            return false;
        for (int i = 0; i < DCTSIZE2; ++i)
            if (c.quant_tbl_ptrs[comp.quant_tbl_no]->quantval[i] == 0)
                return false;
    }
    return true;
}

JpegCodeCounts CountJpegCodes(const jpeg_compress_struct& c, const JpegRowsFill& fill,
                              DataStorage::ProgressData* progress)
{
    Setup s;
    s.width = int(c.image_width);
    s.height = int(c.image_height);
    s.components = c.num_components;
    s.width8 = (s.width + 7) / 8 * 8;
    s.ycc = c.jpeg_color_space == JCS_YCbCr;
    QuantTable tables[NUM_QUANT_TBLS];
    for (int t = 0; t < NUM_QUANT_TBLS; ++t)
        if (const JQUANT_TBL* q = c.quant_tbl_ptrs[t])
            for (int i = 0; i < DCTSIZE2; ++i)
                if (q->quantval[i] != 0)
                    tables[t].div[i] = MakeDivisor(uint32_t(q->quantval[i]) * 8u);
    for (int ci = 0; ci < s.components; ++ci) {
        s.dcTable[ci] = c.comp_info[ci].dc_tbl_no;
        s.acTable[ci] = c.comp_info[ci].ac_tbl_no;
        s.quant[ci] = &tables[c.comp_info[ci].quant_tbl_no];
    }

    const uint32_t bands = uint32_t((s.height + kBandRows - 1) / kBandRows);
    std::vector<BandEnds> ends(bands);
    std::vector<Slot> scratch(Zorpa::JobsPool::PartSlots(bands));
    const size_t stride = size_t(s.width) * size_t(s.components);
    Zorpa::JobsPool::ForEachPart(bands, [&](uint32_t band, uint32_t slotIndex) {
        ThrowIfCanceled(progress);
        Slot& slot = scratch[slotIndex];
        if (slot.band.empty()) {
            slot.band.resize(stride * kBandRows);
            slot.samples.resize(size_t(s.width8) * 8 * size_t(s.components));
        }
        const int y0 = int(band) * kBandRows;
        const int n = std::min(kBandRows, s.height - y0);
        fill(y0, n, slot.band.data(), stride);
        CountBand(s, slot, n, ends[band]);
    });

    JpegCodeCounts total;
    for (const Slot& slot : scratch)
        for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
            for (size_t i = 0; i < 17; ++i)
                total.dc[size_t(t)][i] += slot.counts.dc[size_t(t)][i];
            for (size_t i = 0; i < 256; ++i)
                total.ac[size_t(t)][i] += slot.counts.ac[size_t(t)][i];
        }
    // The first blocks of each band, predicted from the band above (the
    // first band's from 0).
    for (uint32_t b = 0; b < bands; ++b)
        for (int ci = 0; ci < s.components; ++ci) {
            const int32_t before = b == 0 ? 0 : ends[b - 1].last[ci];
            const int32_t now = ends[b].first[ci];
            ++total.dc[size_t(s.dcTable[ci])][size_t(BitCount(uint32_t(now >= before ? now - before : before - now)))];
        }
    return total;
}

int JpegOptimalTable(const int64_t* counts, int symbols, uint8_t bits[17], uint8_t huffval[256])
{
    // Symbol 256 is the reserved one.
    int64_t freq[257] = {};
    int codeLength[257] = {};
    int next[257];
    std::fill(std::begin(next), std::end(next), -1);
    for (int i = 0; i < symbols && i < 256; ++i)
        freq[i] = std::max<int64_t>(0, counts[i]);
    freq[256] = 1;
    for (;;) {
        // The two smallest nonzero counts, of equal ones the larger symbol.
        int c1 = -1;
        int64_t v = std::numeric_limits<int64_t>::max();
        for (int i = 0; i <= 256; ++i)
            if (freq[i] != 0 && freq[i] <= v) {
                v = freq[i];
                c1 = i;
            }
        int c2 = -1;
        v = std::numeric_limits<int64_t>::max();
        for (int i = 0; i <= 256; ++i)
            if (freq[i] != 0 && freq[i] <= v && i != c1) {
                v = freq[i];
                c2 = i;
            }
        if (c2 < 0)
            break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        // Every symbol of both trees one level deeper; c2's chain after c1's.
        ++codeLength[c1];
        while (next[c1] >= 0) {
            c1 = next[c1];
            ++codeLength[c1];
        }
        next[c1] = c2;
        ++codeLength[c2];
        while (next[c2] >= 0) {
            c2 = next[c2];
            ++codeLength[c2];
        }
    }
    // Codes of each length (a tree of 257 leaves is at most 256 deep).
    int lengths[258] = {};
    int longest = 0;
    for (int i = 0; i <= 256; ++i)
        if (codeLength[i] != 0) {
            ++lengths[codeLength[i]];
            longest = std::max(longest, codeLength[i]);
        }
    // Codes over 16 bits: two of the longest become one a bit shorter and
    // the other the second child of a shorter code moved down a level.
    for (int i = longest; i > 16; --i)
        while (lengths[i] > 0) {
            int j = i - 2;
            while (lengths[j] == 0)
                --j;
            lengths[i] -= 2;
            ++lengths[i - 1];
            lengths[j + 1] += 2;
            --lengths[j];
        }
    // The reserved symbol's code, one of the longest, taken out.
    int i = 16;
    while (i > 0 && lengths[i] == 0)
        --i;
    if (i > 0)
        --lengths[i];
    bits[0] = 0;
    for (int k = 1; k <= 16; ++k)
        bits[k] = uint8_t(lengths[k]);
    int p = 0;
    for (int len = 1; len <= longest; ++len)
        for (int j = 0; j < 256; ++j)
            if (codeLength[j] == len)
                huffval[p++] = uint8_t(j);
    return p;
}

bool& JpegSaveCountsCodes()
{
    static bool counts = true;
    return counts;
}

void UseJpegCounts(jpeg_compress_struct& c, const JpegCodeCounts& counts)
{
    bool dcDone[NUM_HUFF_TBLS] = {};
    bool acDone[NUM_HUFF_TBLS] = {};
    for (int ci = 0; ci < c.num_components; ++ci) {
        const int dc = c.comp_info[ci].dc_tbl_no;
        const int ac = c.comp_info[ci].ac_tbl_no;
        if (!dcDone[dc]) {
            JHUFF_TBL* t = c.dc_huff_tbl_ptrs[dc];
            std::memset(t->huffval, 0, sizeof(t->huffval));
            JpegOptimalTable(counts.dc[size_t(dc)].data(), 17, t->bits, t->huffval);
            t->sent_table = FALSE;
            dcDone[dc] = true;
        }
        if (!acDone[ac]) {
            JHUFF_TBL* t = c.ac_huff_tbl_ptrs[ac];
            std::memset(t->huffval, 0, sizeof(t->huffval));
            JpegOptimalTable(counts.ac[size_t(ac)].data(), 256, t->bits, t->huffval);
            t->sent_table = FALSE;
            acDone[ac] = true;
        }
    }
    c.optimize_coding = FALSE;
}

} // namespace Zorpa::Document::FileFormat
