// The symbol counts and tables of a JPEG save (see JpegCodeCounts.h).
#include "fileformat/jpeg/JpegCodeCounts.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/jpeg/JpegForwardDct.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

// Counts the Huffman symbols that libjpeg will produce for an image, and builds optimal code
// tables from them, so that the save needs a single coding pass. The image is cut into bands
// counted in parallel: each band is padded, transformed and quantised as libjpeg would do it, and
// only symbol counts and the DC values at the band's ends are kept. The bands are then summed and
// joined. JpegCountsApply must have accepted the settings first, and UseJpegCounts must put the
// tables in place before compression starts. A symbol that was not counted gets no code, so the
// arithmetic here must match libjpeg's exactly.
constexpr int kBandRows = 64;

// Filled once by CountJpegCodes before the bands start and only read by them, so it needs no lock.
// The quant pointers lead into a table array that CountJpegCodes owns.
struct Setup
{
    int width = 0;
    int height = 0;
    int components = 0;
    int width8 = 0; // whole blocks
    bool ycc = false;
    bool avx2 = false; // the AVX2 kernel: the processor has it, the divisors fit
    int dcTable[MAX_COMPONENTS] = {};
    int acTable[MAX_COMPONENTS] = {};
    const Detail::JpegQuantiser* quant[MAX_COMPONENTS] = {};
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
    std::vector<uint8_t> samples; // per component 64 rows of width8 samples
    std::vector<int32_t> dc;      // the DC values of one component's band
    // Summed over the bands the slot has taken, and not cleared between them.
    JpegCodeCounts counts;
};

// The counts of the band of n rows into the slot's counts, but for the DC
// symbols of the band's first blocks, whose differences need the band
// above: their values go into ends.
void CountBand(const Setup& s, const JpegRowsFill& fill, int y0, int n, Slot& slot, BandEnds& ends)
{
    const size_t stride = size_t(s.width8);
    const size_t plane = stride * kBandRows;
    // Bands start at multiples of 64 rows, so their blocks are the image's blocks, and only the
    // last band can be short: n = 2 gives 8 rows.
    const int rows8 = (n + 7) / 8 * 8;
    uint8_t* comp[MAX_COMPONENTS] = {};
    for (int ci = 0; ci < s.components; ++ci) {
        comp[ci] = slot.samples.data() + plane * size_t(ci);
        fill(y0, n, ci, comp[ci], stride);
    }
    // Conversion covers the real width only, so it has to come before the padding; the repeated
    // samples are then already converted. It tests the processor itself rather than s.avx2,
    // because large quantisers limit only the block kernel.
    if (s.ycc)
        for (int y = 0; y < n; ++y) {
            const size_t at = stride * size_t(y);
            if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2)
                Detail::YccInPlaceAvx2(comp[0] + at, comp[1] + at, comp[2] + at, s.width);
            else
                Detail::YccInPlaceScalar(comp[0] + at, comp[1] + at, comp[2] + at, s.width);
        }
    // The edges: the last column, then the last row, repeated to whole
    // blocks.
    for (int ci = 0; ci < s.components; ++ci) {
        for (int y = 0; y < n; ++y) {
            uint8_t* row = comp[ci] + stride * size_t(y);
            std::fill(row + s.width, row + s.width8, row[s.width - 1]);
        }
        // The copied row already has its right edge filled, so the bottom corner gets valid
        // samples too.
        for (int y = n; y < rows8; ++y)
            std::memcpy(comp[ci] + stride * size_t(y), comp[ci] + stride * size_t(n - 1), stride);
    }
    const int blocks = s.width8 / 8;
    for (int ci = 0; ci < s.components; ++ci) {
        // Counts go by table, not by component: components that share a table add to the same
        // counts.
        int64_t* ac = slot.counts.ac[size_t(s.acTable[ci])].data();
        for (int row = 0; row < rows8; row += 8) {
            int32_t* dc = slot.dc.data() + size_t(row / 8) * size_t(blocks);
            const uint8_t* src = comp[ci] + stride * size_t(row);
            if (s.avx2)
                Detail::CountBlockRowAvx2(src, stride, blocks, *s.quant[ci], dc, ac);
            else
                Detail::CountBlockRowScalar(src, stride, blocks, *s.quant[ci], dc, ac);
        }
        // The DC differences within the band, in the scan's order.
        const size_t count = size_t(rows8 / 8) * size_t(blocks);
        int64_t* dcCounts = slot.counts.dc[size_t(s.dcTable[ci])].data();
        // Starts at the second block, as the first has no predecessor in this band. DC values 5
        // and then 2 differ by -3, which takes 2 bits and counts as symbol 2.
        for (size_t i = 1; i < count; ++i) {
            const int32_t d = slot.dc[i] - slot.dc[i - 1];
            ++dcCounts[Detail::BitCount(uint32_t(d < 0 ? -d : d))];
        }
        ends.first[ci] = slot.dc[0];
        ends.last[ci] = slot.dc[count - 1];
    }
}

} // namespace

// Replaces the division by d with an addition, a multiplication and a shift that give the rounded
// quotient of a magnitude. A zero quantiser is taken as 1.
Detail::JpegQuantiser Detail::MakeJpegQuantiser(const uint16_t* quantval)
{
    JpegQuantiser t;
    for (int i = 0; i < DCTSIZE2; ++i) {
        // The reciprocal of the divisor d = 8 q.
        const uint32_t d = uint32_t(std::max<uint16_t>(quantval[i], 1)) * 8u;
        // b becomes the position of the highest set bit of d, so that the multiplier 2^(16+b) / d
        // uses the full 16 bits.
        int b = 0;
        while ((d >> (b + 1)) != 0)
            ++b;
        int r = 16 + b;
        uint64_t m = (uint64_t(1) << r) / d;
        const uint64_t rest = (uint64_t(1) << r) % d;
        uint32_t c = d / 2;
        // An exact division means d is a power of two, where m would be 65536 and need 17 bits;
        // halving it and shifting one less gives the same quotient. For q = 1, d = 8 gives m =
        // 32768, r = 18 and c = 4, so 12 becomes (16 * 32768) >> 18 = 2.
        if (rest == 0) {
            m >>= 1;
            --r;
        } else if (rest <= d / 2) {
            // The multiplier was cut down, and the larger correction makes up for it. For q = 7, d
            // = 56 gives m = 37449, r = 21 and c = 29: 28, exactly half of d, becomes (57 * 37449)
            // >> 21 = 1, where c = 28 would give 0.
            ++c;
        } else {
            ++m;
        }
        t.multiplier[i] = uint32_t(m);
        t.correction[i] = c;
        t.shift[i] = uint32_t(r);
    }
    return t;
}

// Transforms, quantises and counts one row of blocks. The DC values only go to dc, since their
// symbols depend on the block before; the AC symbols are counted at once, as they depend on their
// own block alone.
void Detail::CountBlockRowScalar(const uint8_t* src, size_t stride, int blocks, const JpegQuantiser& q, int32_t* dc,
                                 int64_t* ac)
{
    for (int bx = 0; bx < blocks; ++bx) {
        const uint8_t* b = src + size_t(bx) * 8;
        int32_t w[64];
        int32_t d[8], o[8];
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                d[x] = int32_t(b[size_t(y) * stride + size_t(x)]) - 128;
            // Rows are transformed first and columns second, each pass with its own variant of the
            // transform; the intermediate values are rounded, so the order affects the result.
            ForwardDct8<1>(d, o);
            for (int u = 0; u < 8; ++u)
                w[y * 8 + u] = o[u];
        }
        int32_t coef[64];
        for (int u = 0; u < 8; ++u) {
            for (int y = 0; y < 8; ++y)
                d[y] = w[y * 8 + u];
            ForwardDct8<2>(d, o);
            for (int v = 0; v < 8; ++v) {
                const int i = v * 8 + u;
                const int32_t x = o[v];
                const uint32_t a = uint32_t(x < 0 ? -x : x);
                // The magnitude is quantised and the sign put back afterwards, so that halves
                // round away from zero on both sides. The product is formed in 64 bits because
                // large quantisers can exceed 32.
                const int32_t m = int32_t((uint64_t(a + q.correction[i]) * q.multiplier[i]) >> q.shift[i]);
                coef[i] = x < 0 ? -m : m;
            }
        }
        dc[bx] = coef[0];
        int run = 0;
        for (int k = 1; k < 64; ++k) {
            const int32_t v = coef[kZigZag[k]];
            if (v == 0) {
                ++run;
                continue;
            }
            // A symbol holds a run of at most 15 zeros, so each 16 zeros before a value count as
            // 0xF0. After 20 zeros, the value 5 gives one 0xF0 and then 0x43: run 4, size 3.
            for (; run > 15; run -= 16)
                ++ac[0xF0];
            ++ac[(run << 4) + BitCount(uint32_t(v < 0 ? -v : v))];
            run = 0;
        }
        // Trailing zeros take one end-of-block symbol whatever their number; a block whose last
        // coefficient is nonzero has none.
        if (run > 0)
            ++ac[0];
    }
}

void Detail::YccInPlaceScalar(uint8_t* r, uint8_t* g, uint8_t* b, int count)
{
    for (int x = 0; x < count; ++x) {
        const int32_t R = r[x], G = g[x], B = b[x];
        // The factors of Y add up to 65536, so white stays 255. Those of the other two add up to
        // 0, so any gray gives 128. Their constant is 128 * 65536 + 32767: with 32768 instead,
        // pure blue would reach 256 and wrap to 0.
        r[x] = uint8_t((19595 * R + 38470 * G + 7471 * B + 32768) >> 16);
        g[x] = uint8_t((-11059 * R - 21709 * G + 32768 * B + 8421375) >> 16);
        b[x] = uint8_t((32768 * R - 27439 * G - 5329 * B + 8421375) >> 16);
    }
}

// Accepts only what the counting reproduces: one sequential Huffman scan of 8-bit samples with the
// slow integer transform, without smoothing or restarts. On false the caller leaves libjpeg to
// optimise the tables itself.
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
        // With 1x1 sampling, each component's blocks are coded in plain row order, which the DC
        // differences rely on. The table checks let the later functions use the pointers without
        // testing them.
        if (comp.h_samp_factor != 1 || comp.v_samp_factor != 1 || comp.quant_tbl_no < 0 ||
            comp.quant_tbl_no >= NUM_QUANT_TBLS || !c.quant_tbl_ptrs[comp.quant_tbl_no] || comp.dc_tbl_no < 0 ||
            comp.dc_tbl_no >= NUM_HUFF_TBLS || comp.ac_tbl_no < 0 || comp.ac_tbl_no >= NUM_HUFF_TBLS ||
            !c.dc_huff_tbl_ptrs[comp.dc_tbl_no] || !c.ac_huff_tbl_ptrs[comp.ac_tbl_no])
            return false;
        // MakeJpegQuantiser would count a zero as 1, so such a table is turned down here.
        for (int i = 0; i < DCTSIZE2; ++i)
            if (c.quant_tbl_ptrs[comp.quant_tbl_no]->quantval[i] == 0)
                return false;
    }
    return true;
}

// Expects settings that JpegCountsApply accepted. It leaves c unchanged, so a cancel thrown from a
// band happens before any Huffman table is replaced.
JpegCodeCounts CountJpegCodes(const jpeg_compress_struct& c, const JpegRowsFill& fill,
                              DataStorage::ProgressData* progress)
{
    Setup s;
    s.width = int(c.image_width);
    s.height = int(c.image_height);
    s.components = c.num_components;
    s.width8 = (s.width + 7) / 8 * 8;
    s.ycc = c.jpeg_color_space == JCS_YCbCr;
    // The AVX2 kernel multiplies in 32 bits, which holds the products of
    // baseline divisors (quantisers up to 255) only.
    s.avx2 = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    std::unique_ptr<Detail::JpegQuantiser[]> tables(new Detail::JpegQuantiser[NUM_QUANT_TBLS]);
    for (int t = 0; t < NUM_QUANT_TBLS; ++t)
        if (const JQUANT_TBL* q = c.quant_tbl_ptrs[t])
            tables[size_t(t)] = Detail::MakeJpegQuantiser(q->quantval);
    for (int ci = 0; ci < s.components; ++ci)
        for (int i = 0; i < DCTSIZE2; ++i)
            if (c.quant_tbl_ptrs[c.comp_info[ci].quant_tbl_no]->quantval[i] > 255)
                s.avx2 = false;
    for (int ci = 0; ci < s.components; ++ci) {
        s.dcTable[ci] = c.comp_info[ci].dc_tbl_no;
        s.acTable[ci] = c.comp_info[ci].ac_tbl_no;
        s.quant[ci] = &tables[size_t(c.comp_info[ci].quant_tbl_no)];
    }

    // A height of 130 gives 3 bands, the last with 2 rows. The bands may finish in any order, so
    // each stores its end values under its own index.
    const uint32_t bands = uint32_t((s.height + kBandRows - 1) / kBandRows);
    std::vector<BandEnds> ends(bands);
    std::vector<Slot> scratch(Zorpa::JobsPool::PartSlots(bands));
    Zorpa::JobsPool::ForEachPart(bands, [&](uint32_t band, uint32_t slotIndex) {
        ThrowIfCanceled(progress);
        Slot& slot = scratch[slotIndex];
        // A slot's buffers are made for its first band, at full band size, and reused for later
        // ones, short bands included.
        if (slot.samples.empty()) {
            slot.samples.resize(size_t(s.width8) * kBandRows * size_t(s.components));
            slot.dc.resize(size_t(s.width8 / 8) * (kBandRows / 8));
        }
        const int y0 = int(band) * kBandRows;
        CountBand(s, fill, y0, std::min(kBandRows, s.height - y0), slot, ends[band]);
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
            const int32_t d = ends[b].first[ci] - before;
            ++total.dc[size_t(s.dcTable[ci])][size_t(Detail::BitCount(uint32_t(d < 0 ? -d : d)))];
        }
    return total;
}

// Builds a Huffman code limited to 16 bits, and returns the number of symbols written to huffval.
// Counts of 5 for symbol 0 and 2 for symbol 1 give lengths 1 and 2, so bits[1] = bits[2] = 1 and
// the result is 2. If all counts are zero, bits stays zero and the result is 0.
int JpegOptimalTable(const int64_t* counts, int symbols, uint8_t bits[17], uint8_t huffval[256])
{
    // Symbol 256 is the reserved one.
    int64_t freq[257] = {};
    int codeLength[257] = {};
    int next[257];
    std::fill(std::begin(next), std::end(next), -1);
    for (int i = 0; i < symbols && i < 256; ++i)
        freq[i] = std::max<int64_t>(0, counts[i]);
    // Its code, dropped at the end, keeps the code of all one bits free, which JPEG does not allow
    // for a real symbol. With the smallest possible count and the highest number, it is always in
    // the first merge.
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
        // c1 now stands for the merged tree, and the zero count takes c2 out of later searches.
        // next links the symbols of a tree, so that all of them can be deepened at the next merge.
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
    // Symbols are listed by their lengths before the limit. The limit changes only how many codes
    // each length has, so frequent symbols still get the shorter ones.
    for (int len = 1; len <= longest; ++len)
        for (int j = 0; j < 256; ++j)
            if (codeLength[j] == len)
                huffval[p++] = uint8_t(j);
    return p;
}

// Returned by reference, so that callers can also switch the counting off; the save then keeps
// libjpeg's own optimisation.
bool& JpegSaveCountsCodes()
{
    static bool counts = true;
    return counts;
}

void UseJpegCounts(jpeg_compress_struct& c, const JpegCodeCounts& counts)
{
    // Components may share a table, which is then built only once.
    bool dcDone[NUM_HUFF_TBLS] = {};
    bool acDone[NUM_HUFF_TBLS] = {};
    for (int ci = 0; ci < c.num_components; ++ci) {
        const int dc = c.comp_info[ci].dc_tbl_no;
        const int ac = c.comp_info[ci].ac_tbl_no;
        if (!dcDone[dc]) {
            JHUFF_TBL* t = c.dc_huff_tbl_ptrs[dc];
            std::memset(t->huffval, 0, sizeof(t->huffval));
            JpegOptimalTable(counts.dc[size_t(dc)].data(), 17, t->bits, t->huffval);
            // Marks the table as not yet written, so that libjpeg puts the new one in the file.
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
    // Left on, this would make libjpeg run its own gathering pass and replace the tables just set.
    c.optimize_coding = FALSE;
}

} // namespace Zorpa::Document::FileFormat
