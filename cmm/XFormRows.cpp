// Row routines of precalculated transforms (see XFormRows.h): the 8-bit and
// 16-bit tetrahedral rows through a three-input table and the 8-bit rows
// through a merged matrix-shaper, with the per-transform tables they read
// and the layout probe that places the samples of two format codes.
#include "cmm/XFormRows.h"

#include "cmm/FormatCode.h"
#include "cmm/XForm.h"
#include "cmm/XFormRowsKernels.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <cstring>

namespace Zorpa::CMM {

namespace {

// The interpolation's own axis step (LUTInterp.cpp): cell offset, step to
// the upper node and 16-bit fraction of a word along an axis.
inline void AxisStep(uint16_t v, int32_t domain, int32_t stride, int32_t& lo, int32_t& step, int32_t& r)
{
    if (v == 0xFFFF || domain <= 0) {
        lo = domain > 0 ? domain * stride : 0;
        step = 0;
        r = 0;
        return;
    }
    const uint32_t x = uint32_t(v) * uint32_t(domain);
    const uint32_t f = x + (x + 0x7FFFu) / 0xFFFFu;
    lo = int32_t(f >> 16) * stride;
    step = stride;
    r = int32_t(f & 0xFFFFu);
}

// Tetrahedral interpolation of NO outputs in the cell at nodes + base with
// steps dx, dy, dz and fractions rx, ry, rz. The tetrahedron's path runs
// along the axes in falling order of their fractions; the sum of node
// differences times fractions is the table interpolation's, term for term
// (on ties both paths give the same exact sum), so only the branches on the
// six orders are replaced by selects, which random colours cannot mispredict.
template <int NO>
inline __attribute__((always_inline)) void Tetrahedral(const uint16_t* nodes, int32_t base, int32_t dx, int32_t dy,
                                                       int32_t dz, int32_t rx, int32_t ry, int32_t rz, uint16_t* out)
{
    int32_t ra = rx, sa = dx, rb = ry, sb = dy, rc = rz, sc = dz;
    auto order = [](int32_t& r1, int32_t& s1, int32_t& r2, int32_t& s2) {
        const bool swap = r2 > r1;
        const int32_t tr = swap ? r2 : r1, ts = swap ? s2 : s1;
        r2 = swap ? r1 : r2;
        s2 = swap ? s1 : s2;
        r1 = tr;
        s1 = ts;
    };
    order(ra, sa, rb, sb);
    order(ra, sa, rc, sc);
    order(rb, sb, rc, sc);
    const uint16_t* n0 = nodes + base;
    const uint16_t* n1 = n0 + sa;
    const uint16_t* n2 = n1 + sb;
    const uint16_t* n3 = n2 + sc;
    for (int o = 0; o < NO; ++o) {
        const int32_t d0 = n0[o], d1 = n1[o], d2 = n2[o], d3 = n3[o];
        const int64_t sum = int64_t(d1 - d0) * ra + int64_t(d2 - d1) * rb + int64_t(d3 - d2) * rc + 0x7FFF;
        out[o] = uint16_t(d0 + int32_t(sum / 0xFFFF));
    }
}

// A curve's table at a word, with the arithmetic of EvalToneTable16.
inline uint16_t CurveAt(const sCurveParams& p, uint16_t v, const uint16_t* t)
{
    if (v == 0xFFFF || p.domain <= 0)
        return t[p.domain > 0 ? p.domain : 0];
    const uint32_t x = uint32_t(v) * uint32_t(p.domain);
    const uint32_t f = x + (x + 0x7FFFu) / 0xFFFFu;
    const uint32_t i = f >> 16, r = f & 0xFFFFu;
    const int64_t lo = t[i], hi = t[i + 1];
    return uint16_t(lo + ((int64_t(r) * (hi - lo) + 0x8000) >> 16));
}

template <typename S>
inline void CopyExtras(const S* src, S* dst, const sRowLayout& l)
{
    for (int k = 0; k < l.extras; ++k)
        dst[l.extraOut[k]] = l.extraIn[k] < 0 ? S(~S(0)) : src[l.extraIn[k]];
}

// 8-bit rows through the grid; Lab outputs take the 8-bit Lab encoding of
// their words (LabWordTo8), as the generic pack does.
template <int NO, bool Lab = false>
void GridRow8(const cXForm& t, const uint8_t* src, uint8_t* dst, int count, const sRowLayout& l)
{
    const sRowTables& T = *t.rowTables;
    const uint16_t* nodes = t.deviceLink.nodes.data();
    const sRowTables::Axis &X = T.axes[0], &Y = T.axes[1], &Z = T.axes[2];
    int i = 0;
    if constexpr (NO == 3) {
        const int simd = Zorpa::DataStorage::GetSimdLevel();
        // (The 64-bit node reads take the last node from the word before it.)
        if (simd >= Zorpa::DataStorage::kSimdAvx512 && l.wide.usable && T.packedAxes &&
            t.deviceLink.nodes.size() >= 6) {
            const int lastNode = int(t.deviceLink.nodes.size()) - 3;
            i = RowKernels::GridRow8x3Avx512(T, nodes, lastNode, src, dst, count, l, Lab);
            src += size_t(i) * size_t(l.inSamples);
            dst += size_t(i) * size_t(l.outSamples);
        }
        // (Rows of 64 pixels, a tile's, leave nothing for the AVX2 rows,
        // whose set-up is not free.)
        if (simd >= Zorpa::DataStorage::kSimdAvx2 && count - i >= 8) {
            const int n = RowKernels::GridRow8x3Avx2(T, nodes, src, dst, count - i, l, Lab);
            src += size_t(n) * size_t(l.inSamples);
            dst += size_t(n) * size_t(l.outSamples);
            i += n;
        }
    }
    for (; i < count; ++i, src += l.inSamples, dst += l.outSamples) {
        const uint8_t r = src[l.inColour[0]], g = src[l.inColour[1]], b = src[l.inColour[2]];
        uint16_t w[NO];
        Tetrahedral<NO>(nodes, X.lo[r] + Y.lo[g] + Z.lo[b], X.step[r], Y.step[g], Z.step[b], X.r[r], Y.r[g], Z.r[b], w);
        for (int o = 0; o < NO; ++o)
            dst[l.outColour[o]] = Lab ? LabWordTo8(w[o]) : WordTo8(w[o]);
        CopyExtras(src, dst, l);
    }
}

template <int NO, bool Curves>
void GridRow16(const cXForm& t, const uint8_t* srcBytes, uint8_t* dstBytes, int count, const sRowLayout& l)
{
    const cLUT& lut = t.deviceLink;
    const uint16_t* nodes = lut.nodes.data();
    const int32_t domain = lut.gridParams.domain;
    const int32_t sx = lut.gridParams.strides[2], sy = lut.gridParams.strides[1], sz = lut.gridParams.strides[0];
    const uint16_t* curves[3] = {lut.inputCurves[0].table.data(), lut.inputCurves[1].table.data(),
                                 lut.inputCurves[2].table.data()};
    const auto* src = reinterpret_cast<const uint16_t*>(srcBytes);
    auto* dst = reinterpret_cast<uint16_t*>(dstBytes);
    for (int i = 0; i < count; ++i, src += l.inSamples, dst += l.outSamples) {
        uint16_t in[3] = {src[l.inColour[0]], src[l.inColour[1]], src[l.inColour[2]]};
        if constexpr (Curves)
            for (int c = 0; c < 3; ++c)
                in[c] = CurveAt(lut.inputCurveParams, in[c], curves[c]);
        int32_t xl, xs, xr, yl, ys, yr, zl, zs, zr;
        AxisStep(in[0], domain, sx, xl, xs, xr);
        AxisStep(in[1], domain, sy, yl, ys, yr);
        AxisStep(in[2], domain, sz, zl, zs, zr);
        uint16_t w[NO];
        Tetrahedral<NO>(nodes, xl + yl + zl, xs, ys, zs, xr, yr, zr, w);
        for (int o = 0; o < NO; ++o)
            dst[l.outColour[o]] = w[o];
        CopyExtras(src, dst, l);
    }
}

void ShaperRow8(const cXForm& t, const uint8_t* src, uint8_t* dst, int count, const sRowLayout& l)
{
    const sRowTables& T = *t.rowTables;
    const std::array<int32_t, 9>& m = t.mergedShaper.matrix;
    const std::array<int32_t, 3>& off = t.mergedShaper.offset;
    const uint8_t* out[3] = {T.shaperOut[0].data(), T.shaperOut[1].data(), T.shaperOut[2].data()};
    for (int i = 0; i < count; ++i, src += l.inSamples, dst += l.outSamples) {
        const int64_t x = T.shaperIn[0][src[l.inColour[0]]], y = T.shaperIn[1][src[l.inColour[1]]],
                      z = T.shaperIn[2][src[l.inColour[2]]];
        for (int o = 0; o < 3; ++o) {
            const int64_t s =
                (m[size_t(o * 3)] * x + m[size_t(o * 3 + 1)] * y + m[size_t(o * 3 + 2)] * z + 0x8000) >> 16;
            // FromFixed of the clamped 32-bit product plus the offset, as the
            // shaper does.
            const int64_t v = std::clamp<int64_t>(s, INT32_MIN, INT32_MAX) + off[size_t(o)];
            dst[l.outColour[o]] = out[o][FromFixed(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX))];
        }
        CopyExtras(src, dst, l);
    }
}

// 16-bit rows of a merged matrix-shaper: both curve sets through the
// per-word tables (their values are the curves' own evaluation), the
// matrix in the shaper's 64-bit arithmetic.
void ShaperRow16(const cXForm& t, const uint8_t* srcBytes, uint8_t* dstBytes, int count, const sRowLayout& l)
{
    const sMatShaper& s = t.mergedShaper;
    const sRowTables::Shaper16& T = t.rowTables->shaper16(s);
    const int64_t m0 = s.matrix[0], m1 = s.matrix[1], m2 = s.matrix[2], m3 = s.matrix[3], m4 = s.matrix[4],
                  m5 = s.matrix[5], m6 = s.matrix[6], m7 = s.matrix[7], m8 = s.matrix[8];
    const int64_t o0 = s.offset[0], o1 = s.offset[1], o2 = s.offset[2];
    const int32_t* in0 = T.in[0].data();
    const int32_t* in1 = T.in[1].data();
    const int32_t* in2 = T.in[2].data();
    const uint16_t* out0 = T.out[0].data();
    const uint16_t* out1 = T.out[1].data();
    const uint16_t* out2 = T.out[2].data();
    const int r = l.inColour[0], g = l.inColour[1], b = l.inColour[2];
    const int R = l.outColour[0], G = l.outColour[1], B = l.outColour[2];
    const auto* src = reinterpret_cast<const uint16_t*>(srcBytes);
    auto* dst = reinterpret_cast<uint16_t*>(dstBytes);
    // FromFixed of the clamped 32-bit product plus the offset, as the
    // shaper does.
    auto word = [](int64_t v, int64_t off) {
        const int64_t shifted = std::clamp<int64_t>(v >> 16, INT32_MIN, INT32_MAX) + off;
        return FromFixed(std::clamp<int64_t>(shifted, INT32_MIN, INT32_MAX));
    };
    for (int i = 0; i < count; ++i, src += l.inSamples, dst += l.outSamples) {
        const int64_t x = in0[src[r]], y = in1[src[g]], z = in2[src[b]];
        dst[R] = out0[word(m0 * x + m1 * y + m2 * z + 0x8000, o0)];
        dst[G] = out1[word(m3 * x + m4 * y + m5 * z + 0x8000, o1)];
        dst[B] = out2[word(m6 * x + m7 * y + m8 * z + 0x8000, o2)];
        CopyExtras(src, dst, l);
    }
}

// The byte orders of the 64-pixel rows. Their lookups take the pixels in
// the order that leaves pixels 16q .. 16q + 15 in group q after the byte and
// word interleaves: position 16L + 4q + j holds pixel 16q + 4L + j.
void MakeWideOrders(sRowLayout& l)
{
    sRowLayout::Wide& w = l.wide;
    w = sRowLayout::Wide();
    const int S = l.inSamples;
    if (l.sampleBytes != 1 || (S != 3 && S != 4) || l.outSamples != 3 || l.extras != 0)
        return;
    for (int c = 0; c < 3; ++c)
        for (int L = 0; L < 4; ++L)
            for (int q = 0; q < 4; ++q)
                for (int j = 0; j < 4; ++j) {
                    const int p = 16 * L + 4 * q + j, pixel = 16 * q + 4 * L + j;
                    const int o = pixel * S + l.inColour[c];
                    w.split[c][p] = uint8_t(o & 127);
                    if (o >= 128)
                        w.high[c] |= uint64_t(1) << p;
                }
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 64; ++b) {
            const int o = 64 * k + b, pixel = o / 3, s = o % 3;
            int c = 0;
            while (l.outColour[c] != s)
                ++c;
            w.pack[k][b] = uint8_t((pixel / 16 - k) * 64 + 4 * (pixel % 16) + c);
        }
    w.usable = true;
}

// A marked sample value (8-bit or 16-bit) and its word.
uint16_t Marker(int k, bool eight) { return eight ? uint16_t(k + 1) : uint16_t((k + 1) * 1000 + 7); }
uint16_t MarkerWord(int k, bool eight) { return eight ? uint16_t((k + 1) * 257) : Marker(k, false); }

bool ProbeLayout(uint32_t inCode, uint32_t outCode, UnpackRoutine unpack, PackRoutine pack, sRowLayout& l)
{
    const bool eight = CodeSampleType(inCode) == kSample8;
    const int ci = CodeColourCount(inCode), co = CodeColourCount(outCode);
    const int ei = CodeExtraCount(inCode), eo = CodeExtraCount(outCode);
    if (ci != 3 || (co != 3 && co != 4) || ei > 8 || eo > 8)
        return false;
    l = sRowLayout();
    l.sampleBytes = eight ? 1 : 2;
    l.inSamples = ci + ei;
    l.outSamples = co + eo;
    // Source: sample k carries marker k; find which word each became.
    uint16_t srcBuf[16] = {};
    uint8_t src8[16] = {};
    for (int k = 0; k < l.inSamples; ++k) {
        srcBuf[k] = Marker(k, eight);
        src8[k] = uint8_t(Marker(k, true));
    }
    uint16_t words[32] = {};
    unpack(eight ? src8 : reinterpret_cast<const uint8_t*>(srcBuf), words, l.inSamples);
    auto sourceOf = [&](uint16_t w) {
        int found = -1;
        for (int k = 0; k < l.inSamples; ++k)
            if (MarkerWord(k, eight) == w) {
                if (found >= 0)
                    return -1;
                found = k;
            }
        return found;
    };
    int extraSource[8] = {};
    for (int c = 0; c < 3; ++c)
        if ((l.inColour[c] = sourceOf(words[c])) < 0)
            return false;
    for (int e = 0; e < ei; ++e)
        if ((extraSource[e] = sourceOf(words[3 + e])) < 0)
            return false;
    // Destination: word j carries marker j (colours, then extras).
    uint16_t outWords[32] = {};
    for (int j = 0; j < l.outSamples; ++j)
        outWords[j] = MarkerWord(j, eight);
    uint16_t dstBuf[16] = {};
    uint8_t dst8[16] = {};
    pack(outWords, eight ? dst8 : reinterpret_cast<uint8_t*>(dstBuf), l.outSamples);
    int seen[16];
    std::fill(seen, seen + 16, 0);
    for (int s = 0; s < l.outSamples; ++s) {
        const uint16_t v = eight ? dst8[s] : dstBuf[s];
        int j = -1;
        for (int k = 0; k < l.outSamples; ++k)
            if (Marker(k, eight) == v)
                j = k;
        if (j < 0 || seen[j]++)
            return false;
        if (j < co)
            l.outColour[j] = s;
        else
            l.extraOut[j - co] = s;
    }
    l.extras = eo;
    for (int e = 0; e < eo; ++e)
        l.extraIn[e] = e < ei ? extraSource[e] : -1;
    MakeWideOrders(l);
    return true;
}

} // namespace

const sRowTables::Shaper16& sRowTables::shaper16(const sMatShaper& s) const
{
    std::call_once(shaper16Once, [this, &s] {
        const bool first = s.flags & sMatShaper::kFirstCurves, dev = s.flags & sMatShaper::kDeviceCurves;
        for (size_t c = 0; c < 3; ++c) {
            std::vector<int32_t>& in = shaper16Tables.in[c];
            std::vector<uint16_t>& out = shaper16Tables.out[c];
            in.resize(65536);
            out.resize(65536);
            for (uint32_t w = 0; w < 65536; ++w) {
                in[w] = ToFixed(first ? EvalToneTable16(s.firstParams, uint16_t(w), s.firstCurves[c].data()) : w);
                out[w] = dev ? EvalToneTable16(s.deviceParams, uint16_t(w), s.deviceCurves[c].data()) : uint16_t(w);
            }
        }
    });
    return shaper16Tables;
}

std::shared_ptr<const sRowTables> BuildRowTables(const cXForm& t)
{
    if (!t.IsValid() || t.entrySpace != IccSig("RGB "))
        return nullptr;
    if ((t.flags & cXForm::GamutCheck) && t.gamutCheckLut.IsUsable())
        return nullptr;
    auto tables = std::make_shared<sRowTables>();
    tables->evaluate = t.evaluate;
    const cLUT& lut = t.deviceLink;
    const bool curves = lut.stageFlags == (cLUT::kGrid | cLUT::kInputCurves);
    if (t.TableIsEvaluated() && lut.IsUsable() && lut.inputChannels == 3 && lut.gridParams.tetrahedral &&
        (lut.outputChannels == 3 || lut.outputChannels == 4) && (lut.stageFlags == cLUT::kGrid || curves) &&
        !lut.nodes.empty()) {
        const int32_t strides[3] = {lut.gridParams.strides[2], lut.gridParams.strides[1], lut.gridParams.strides[0]};
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v) {
                uint16_t w = WordFrom8(uint8_t(v));
                if (curves)
                    w = EvalToneTable16(lut.inputCurveParams, w, lut.inputCurves[size_t(c)].table.data());
                sRowTables::Axis& a = tables->axes[size_t(c)];
                AxisStep(w, lut.gridParams.domain, strides[c], a.lo[v], a.step[v], a.r[v]);
            }
        // Node indices of at most 255 (and positive strides) pack.
        tables->packedAxes = lut.gridParams.domain <= 255;
        for (int c = 0; c < 3; ++c) {
            sRowTables::Axis& a = tables->axes[size_t(c)];
            a.stride = strides[c];
            tables->packedAxes = tables->packedAxes && strides[c] > 0;
            for (int v = 0; v < 256 && tables->packedAxes; ++v) {
                a.packed[v] = a.r[v] | ((a.lo[v] / strides[c]) << 16) | (a.step[v] == strides[c] ? 1 << 24 : 0);
                for (int b = 0; b < 4; ++b)
                    a.packedBytes[b][v] = uint8_t(uint32_t(a.packed[v]) >> (8 * b));
            }
        }
        tables->grid = true;
    }
    const sMatShaper& s = t.mergedShaper;
    const uint32_t devices = sMatShaper::kInputDevice | sMatShaper::kOutputDevice;
    if (s.IsUsable() && (s.flags & devices) == devices && t.exitSpace == IccSig("RGB ")) {
        const bool first = s.flags & sMatShaper::kFirstCurves, dev = s.flags & sMatShaper::kDeviceCurves;
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 256; ++v) {
                const uint16_t w = WordFrom8(uint8_t(v));
                tables->shaperIn[size_t(c)][size_t(v)] =
                    ToFixed(first ? EvalToneTable16(s.firstParams, w, s.firstCurves[size_t(c)].data()) : w);
            }
            std::vector<uint8_t>& out = tables->shaperOut[size_t(c)];
            out.resize(65536);
            for (uint32_t w = 0; w < 65536; ++w)
                out[w] = WordTo8(dev ? EvalToneTable16(s.deviceParams, uint16_t(w), s.deviceCurves[size_t(c)].data())
                                     : uint16_t(w));
        }
        tables->shaper = true;
    }
    if (!tables->grid && !tables->shaper)
        return nullptr;
    return tables;
}

RowRoutine ChooseRowRoutine(const cXForm& t, uint32_t inCode, uint32_t outCode, UnpackRoutine unpack, PackRoutine pack,
                            sRowLayout& layout)
{
    if (!t.IsValid() || !t.rowTables || !unpack || !pack)
        return nullptr;
    const int type = CodeSampleType(inCode);
    // Lab samples have an encoding of their own: only 8-bit Lab outputs of
    // the grid have rows (the merged shaper's tables are RGB's).
    const bool labOut = CodeIsLab(outCode);
    if (type != CodeSampleType(outCode) || (type != kSample8 && type != kSample16) || CodeIsLab(inCode) ||
        (labOut && type != kSample8))
        return nullptr;
    if (!ProbeLayout(inCode, outCode, unpack, pack, layout))
        return nullptr;
    const int co = CodeColourCount(outCode);
    const sRowTables& T = *t.rowTables;
    if (labOut) {
        if (!T.grid || co != 3 || t.deviceLink.outputChannels != 3)
            return nullptr;
        // The pack routines store 8-bit Lab either in the Lab encoding
        // (LabWordTo8) or as plain words (WordTo8): the rows take the one
        // the pack routine uses, told apart by words where the two differ.
        bool lab = true, plain = true;
        for (uint16_t w : {uint16_t(0x8000), uint16_t(0xFF80), uint16_t(0x7F7F)}) {
            uint16_t words[32] = {};
            std::fill(words, words + 16, w);
            uint8_t out[16] = {};
            pack(words, out, layout.outSamples);
            for (int c = 0; c < 3; ++c) {
                lab = lab && out[layout.outColour[c]] == LabWordTo8(w);
                plain = plain && out[layout.outColour[c]] == WordTo8(w);
            }
        }
        return lab ? GridRow8<3, true> : plain ? GridRow8<3, false> : nullptr;
    }
    if (T.shaper && co == 3) {
        if (type == kSample8)
            return ShaperRow8;
        T.shaper16(t.mergedShaper); // made here, not by the first row of many threads
        return ShaperRow16;
    }
    if (!T.grid || co != t.deviceLink.outputChannels)
        return nullptr;
    const bool curves = t.deviceLink.stageFlags & cLUT::kInputCurves;
    if (type == kSample8)
        return co == 3 ? GridRow8<3> : GridRow8<4>;
    if (curves)
        return co == 3 ? GridRow16<3, true> : GridRow16<4, true>;
    return co == 3 ? GridRow16<3, false> : GridRow16<4, false>;
}

} // namespace Zorpa::CMM
