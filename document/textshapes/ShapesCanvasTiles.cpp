// The laying of placed shapes onto a block of canvas tiles
// (ShapesCanvasTiles.h): scans of painted pixels for their alpha, the plain
// rows of an 8-bit RGB and alpha tile with the Normal kernels, and the
// pieces of a tile each shape lays.
#include "document/textshapes/ShapesCanvasTiles.h"

#include "datastorage/RowPackingKernels.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/NormalBlendAvx2.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/textshapes/RectilinearCoverage.h"
#include "document/textshapes/RenderSupport.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zorpa::Document::ShapesCanvasDetail {

namespace {

// The OR of n pixels (B, G, R, A pixels, or 8-bit alpha); diff grown by
// the OR of each pixel XOR first (the bytes in which some pixel differs
// from first).
template <class Pixel>
Pixel OrOf(const Pixel* in, int n, Pixel first, Pixel& diff)
{
    static_assert(sizeof(Pixel) == 4 || sizeof(Pixel) == 1, "four-byte pixels or bytes");
    constexpr int kLanes = 16 / int(sizeof(Pixel));
    int x = 0;
    Pixel any = 0, other = 0;
#if defined(__SSE2__)
    __m128i acc = _mm_setzero_si128(), xacc = _mm_setzero_si128();
    const __m128i f = sizeof(Pixel) == 4 ? _mm_set1_epi32(int(first)) : _mm_set1_epi8(char(first));
    for (; x + kLanes <= n; x += kLanes) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        acc = _mm_or_si128(acc, p);
        xacc = _mm_or_si128(xacc, _mm_xor_si128(p, f));
    }
    // The lanes folded into the first.
    acc = _mm_or_si128(acc, _mm_srli_si128(acc, 8));
    acc = _mm_or_si128(acc, _mm_srli_si128(acc, 4));
    xacc = _mm_or_si128(xacc, _mm_srli_si128(xacc, 8));
    xacc = _mm_or_si128(xacc, _mm_srli_si128(xacc, 4));
    if (sizeof(Pixel) == 1) {
        acc = _mm_or_si128(acc, _mm_srli_si128(acc, 2));
        acc = _mm_or_si128(acc, _mm_srli_si128(acc, 1));
        xacc = _mm_or_si128(xacc, _mm_srli_si128(xacc, 2));
        xacc = _mm_or_si128(xacc, _mm_srli_si128(xacc, 1));
    }
    any = Pixel(uint32_t(_mm_cvtsi128_si32(acc)));
    other = Pixel(uint32_t(_mm_cvtsi128_si32(xacc)));
#endif
    for (; x < n; ++x) {
        any |= in[x];
        other |= Pixel(in[x] ^ first);
    }
    diff |= other;
    return any;
}

// Whether the w x h bytes at rows (stride apart) hold one value.
bool OneValue(const uint8_t* rows, size_t stride, int w, int h)
{
    for (int y = 0; y < h; ++y) {
        uint8_t diff = 0;
        OrOf<uint8_t>(rows + size_t(y) * stride, w, rows[0], diff);
        if (diff)
            return false;
    }
    return true;
}

// Whether the w x h B, G, R, A pixels at rows (stride bytes apart) hold
// one alpha.
bool OneAlpha(const uint8_t* rows, size_t stride, int w, int h)
{
    uint32_t first;
    std::memcpy(&first, rows, 4);
    for (int y = 0; y < h; ++y) {
        uint32_t diff = 0;
        OrOf<uint32_t>(reinterpret_cast<const uint32_t*>(rows + size_t(y) * stride), w, first, diff);
        if (diff & 0xff000000u)
            return false;
    }
    return true;
}

// The first of the B, G, R, A pixels row[from, to) whose alpha is not
// zero; to when there is none.
int FirstWithAlpha(const uint32_t* row, int from, int to)
{
    int x = from;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u)), zero = _mm_setzero_si128();
    // Runs of 16 pixels with no alpha are passed over a run at a time.
    const auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at)); };
    for (; x + 16 <= to; x += 16) {
        const __m128i any = _mm_or_si128(_mm_or_si128(load(x), load(x + 4)), _mm_or_si128(load(x + 8), load(x + 12)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alpha), zero)) != 0xffff)
            break;
    }
    for (; x + 4 <= to; x += 4) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), alpha);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(v, zero));
        if (clear != 0xffff)
            return x + __builtin_ctz(unsigned(~clear) & 0xffffu) / 4;
    }
#endif
    while (x < to && !(row[x] & 0xff000000u))
        ++x;
    return x;
}

// The last of the pixels row[from, to) whose alpha is not zero; from when
// there is none after it (row[from] is not looked at).
int LastWithAlpha(const uint32_t* row, int from, int to)
{
    int r = to - 1;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u)), zero = _mm_setzero_si128();
    for (; r - 3 > from; r -= 4) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + r - 3)), alpha);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(v, zero));
        if (clear != 0xffff)
            return r - 3 + (31 - __builtin_clz(unsigned(~clear) & 0xffffu)) / 4;
    }
#endif
    while (r > from && !(row[r] & 0xff000000u))
        --r;
    return r;
}

// The same over rows of 8-bit alpha.
int FirstWithAlpha(const uint8_t* row, int from, int to)
{
    int x = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= to; x += 16) {
        const int clear =
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), zero));
        if (clear != 0xffff)
            return x + __builtin_ctz(unsigned(~clear) & 0xffffu);
    }
#endif
    while (x < to && !row[x])
        ++x;
    return x;
}

int LastWithAlpha(const uint8_t* row, int from, int to)
{
    int r = to - 1;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; r - 15 > from; r -= 16) {
        const int clear =
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + r - 15)), zero));
        if (clear != 0xffff)
            return r - 15 + (31 - __builtin_clz(unsigned(~clear) & 0xffffu));
    }
#endif
    while (r > from && !row[r])
        --r;
    return r;
}

} // namespace

// A canvas tile of 8-bit red, green, blue and alpha held in plain rows
// (kTile bytes apart, as the blend kernels take them) while the painted
// shapes of a batch are laid onto it, and the painted pixels of one shape
// there. The kernels and their choices are the compositor's Normal blend
// (BlendFn_Normal): a channel counts as uniform where the tile holds one
// value throughout (the canvas tile over its part inside the canvas, the
// shape's pixels over the whole tile, zero outside what it paints).
class RawTile
{
public:
    static constexpr int kChannels = 4; // red, green, blue, alpha

    // The alpha rows of each laid box kept apart (a packed shape's): box
    // i's first element at bits[i], its rows stride[i] apart.
    struct BoxRows
    {
        const uint8_t* const* bits;
        const size_t* stride;
    };
    static constexpr int kIds[kChannels] = {DataStorage::kChannelRed, DataStorage::kChannelGreen,
                                            DataStorage::kChannelBlue, DataStorage::kChannelAlpha};

    RawTile()
        : m_colour(DataStorage::MakeProcessing_blend(DataStorage::kChannelU8, DataStorage::kChannelU8,
                                                     DataStorage::kChannelU8, DataStorage::kChannelU8,
                                                     DataStorage::kChannelU8)),
          m_alpha(DataStorage::MakeProcessing_alpha_blend(DataStorage::kChannelU8, DataStorage::kChannelU8,
                                                          DataStorage::kChannelU8))
    {}

    bool Ready() const { return m_colour && m_alpha; }
    bool Loaded() const { return m_loaded; }

    // The piece plane's pixels into the rows.
    void Load(const DataStorage::PixelPlane& piece, int tileNumber)
    {
        m_w = piece.Width();
        m_h = piece.Height();
        m_tile = tileNumber;
        for (int c = 0; c < kChannels; ++c) {
            DataStorage::getData(*piece.GetChannel(kIds[c]), BlockRect(0, 0, m_w, m_h), m_dst[c], kTile);
            m_differ[c] = 0;
        }
        m_loaded = true;
    }

    // The rows back into the piece plane.
    void Store(DataStorage::PixelPlane& piece)
    {
        if (!m_loaded)
            return;
        for (int c = 0; c < kChannels; ++c)
            DataStorage::setData(*piece.GetChannelForWrite(kIds[c]), BlockRect(0, 0, m_w, m_h), m_dst[c], kTile);
        m_loaded = false;
    }

    // Whether the canvas tile's alpha is zero throughout.
    bool Transparent() { return DstUniform(3) && m_dst[3][0] == 0; }

    // A shape's B, G, R, A pixels of part (tile coordinates) from rows of
    // bits (uniform: its first pixel stands for all), laid Normal at
    // opacity over the laidCount boxes laid (within part, apart; where they
    // leave part the pixels are zero). With oneColour (not uniform) the
    // rows are of 8-bit alpha and the pixels that colour (an opaque B, G,
    // R, A pixel) wherever their alpha is not zero: its channels are laid
    // as one value throughout, which gives every pixel of some alpha the
    // same as its painted pixel would (where the alpha is zero the Normal
    // blend does not read the colour). With apart (and oneColour) each
    // box's alpha lies there instead of in bits.
    void Lay(const uint8_t* bits, size_t stride, bool uniform, const BlockRect& part, const BlockRect* laid,
             int laidCount, float opacity, bool combineAlpha, const uint32_t* oneColour = nullptr,
             const BoxRows* apart = nullptr)
    {
        const int pw = part.x2 - part.x1, ph = part.y2 - part.y1;
        int64_t laidArea = 0;
        for (int i = 0; i < laidCount; ++i)
            laidArea += int64_t(laid[i].x2 - laid[i].x1) * (laid[i].y2 - laid[i].y1);
        uint32_t any = 0;
        // The bytes in which some pixel of the part differs from its first
        // (known where the whole part is laid).
        uint32_t diff = ~0u;
        if (uniform) {
            diff = 0;
            std::memcpy(&any, bits, 4);
            const uint8_t v[kChannels] = {uint8_t(any >> 16), uint8_t(any >> 8), uint8_t(any), uint8_t(any >> 24)};
            for (int c = 0; c < kChannels; ++c)
                FillRows(m_src[c] + size_t(part.y1) * kTile + size_t(part.x1), v[c], pw, ph);
        } else if (LayInOnePass(bits, stride, part, laid, laidCount, laidArea, opacity, combineAlpha, oneColour,
                                apart)) {
            return;
        } else if (oneColour) {
            const bool full = laidArea == int64_t(pw) * ph;
            // (Boxes filling the part begin at its first element.)
            const uint8_t first = full ? (apart ? apart->bits[0][0] : bits[0]) : 0;
            uint8_t anyAlpha = 0, diffAlpha = full ? 0 : 0xff;
            for (int i = 0; i < laidCount; ++i)
                for (int y = laid[i].y1; y < laid[i].y2; ++y) {
                    const uint8_t* in = apart ? apart->bits[i] + size_t(y - laid[i].y1) * apart->stride[i]
                                              : bits + size_t(y - part.y1) * stride + size_t(laid[i].x1 - part.x1);
                    const int n = laid[i].x2 - laid[i].x1;
                    std::memcpy(m_src[3] + size_t(y) * kTile + size_t(laid[i].x1), in, size_t(n));
                    anyAlpha |= OrOf<uint8_t>(in, n, first, diffAlpha);
                }
            // The colour channels hold the colour throughout (each one
            // value); a shape of no alpha here gives zero, as its pixels.
            any = anyAlpha ? (uint32_t(anyAlpha) << 24) | (*oneColour & 0x00ffffffu) : 0;
            diff = uint32_t(diffAlpha) << 24;
            const uint8_t v[3] = {uint8_t(any >> 16), uint8_t(any >> 8), uint8_t(any)};
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < laidCount; ++i)
                    FillRows(m_src[c] + size_t(laid[i].y1) * kTile + size_t(laid[i].x1), v[c], laid[i].x2 - laid[i].x1,
                             laid[i].y2 - laid[i].y1);
        } else if (laidArea == int64_t(pw) * ph) {
            uint32_t first;
            std::memcpy(&first, bits, 4);
            diff = 0;
            for (int y = 0; y < ph; ++y)
                any |= Split(reinterpret_cast<const uint32_t*>(bits + size_t(y) * stride),
                             size_t(part.y1 + y) * kTile + size_t(part.x1), pw, first, diff);
        } else {
            // Outside the laid boxes the shape's pixels are clear (zero):
            // only the boxes are read, and the blend reads nothing else.
            for (int i = 0; i < laidCount; ++i)
                for (int y = laid[i].y1; y < laid[i].y2; ++y)
                    any |= Split(reinterpret_cast<const uint32_t*>(bits + size_t(y - part.y1) * stride +
                                                                   size_t(laid[i].x1 - part.x1) * 4),
                                 size_t(y) * kTile + size_t(laid[i].x1), laid[i].x2 - laid[i].x1, 0, diff);
        }
        const bool zero[kChannels] = {!(any & 0xff0000u), !(any & 0xff00u), !(any & 0xffu), !(any & 0xff000000u)};
        // The shape's tile holds zero outside part: one value throughout
        // when part fills the tile with one value, or holds zero only.
        const bool whole = pw == kTile && ph == kTile && laidArea == int64_t(pw) * ph;
        // Over the whole tile, a channel is uniform where no pixel differs
        // from the first in its byte (a colour laid from alpha rows is one
        // value throughout).
        const bool same[kChannels] = {!(diff & 0xff0000u), !(diff & 0xff00u), !(diff & 0xffu), !(diff & 0xff000000u)};
        bool srcUniform[kChannels];
        for (int c = 0; c < kChannels; ++c)
            srcUniform[c] = zero[c] || (whole && same[c]);
        static const uint8_t kZero[1] = {0};
        const auto srcValue = [&](int c, size_t first) -> const void* {
            return srcUniform[c] ? (zero[c] ? kZero : m_src[c] + first) : nullptr;
        };
        // Channel after channel, each over the laid boxes one after
        // another; a box sees the tile as the boxes before it left it.
        m_colour->SetOpacity(opacity);
        const bool colourClassify = m_colour->IsNoOp();
        const bool alphaUniform = DstUniform(3);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < laidCount; ++i) {
                const size_t first = size_t(laid[i].y1) * kTile + size_t(laid[i].x1);
                const void* data[4] = {m_dst[c] + first, m_dst[3] + first, m_src[c] + first, m_src[3] + first};
                const void* values[4] = {DstUniform(c) ? data[0] : nullptr, alphaUniform ? data[1] : nullptr,
                                         srcValue(c, first), srcValue(3, first)};
                uint8_t held[4];
                Hold(values, held, 4);
                const auto classify = [&] {
                    int verdict = DataStorage::kClassifyCompute;
                    if (colourClassify || values[0] || values[1] || values[2] || values[3])
                        verdict = m_colour->ClassifyUniform(values[0], values[1], values[2], values[3]);
                    return verdict;
                };
                const int verdict = classify();
                if (verdict == DataStorage::kClassifyCompute)
                    ComputeByCells(*m_colour, classify, laid[i], data, 4);
                else
                    Settle(*m_colour, verdict, m_dst[c] + first, data, values, 4, laid[i].x2 - laid[i].x1,
                           laid[i].y2 - laid[i].y1);
            }
        if (!combineAlpha)
            return;
        m_alpha->SetOpacity(opacity);
        for (int i = 0; i < laidCount; ++i) {
            const size_t first = size_t(laid[i].y1) * kTile + size_t(laid[i].x1);
            const void* data[2] = {m_dst[3] + first, m_src[3] + first};
            const void* values[2] = {DstUniform(3) ? data[0] : nullptr, srcValue(3, first)};
            uint8_t held[2];
            Hold(values, held, 2);
            const auto classify = [&] {
                int verdict = DataStorage::kClassifyCompute;
                if (m_alpha->IsNoOp() || values[0] || values[1])
                    verdict = m_alpha->ClassifyUniform(values[0], values[1]);
                return verdict;
            };
            const int verdict = classify();
            if (verdict == DataStorage::kClassifyCompute)
                ComputeByCells(*m_alpha, classify, laid[i], data, 2);
            else
                Settle(*m_alpha, verdict, m_dst[3] + first, data, values, 2, laid[i].x2 - laid[i].x1,
                       laid[i].y2 - laid[i].y1);
        }
    }

private:
    // Lay's painted pixels (with oneColour, the alpha of a drawing of that
    // colour) in one pass over the four rows, where the blend computes every
    // element the same way: over a canvas opaque throughout, and under a
    // canvas alpha neither clear nor opaque throughout with a shape's alpha
    // not one value over the whole tile, at an opacity above zero in both
    // the colour's and the alpha's scale. Elsewhere false, nothing laid.
    // (Where the shape's alpha is zero the blend gives the canvas back as
    // it is.)
    bool LayInOnePass(const uint8_t* bits, size_t stride, const BlockRect& part, const BlockRect* laid, int laidCount,
                      int64_t laidArea, float opacity, bool combineAlpha, const uint32_t* oneColour,
                      const BoxRows* apart)
    {
        if (!m_onePassRows)
            return false;
        const uint8_t o = DataStorage::OpacityIn<uint8_t>(opacity);
        const float c = DataStorage::ClampOpacity(opacity);
        const uint32_t colour = oneColour ? *oneColour : 0;
        const uint8_t rgb[3] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
        const size_t pixelBytes = oneColour ? 1 : 4;
        const auto shapeAt = [&](int i) {
            return apart ? apart->bits[i]
                         : bits + size_t(laid[i].y1 - part.y1) * stride + size_t(laid[i].x1 - part.x1) * pixelBytes;
        };
        const auto strideOf = [&](int i) { return apart ? apart->stride[i] : stride; };
        if (DstUniform(3) && m_dst[3][0] == 255) {
            // Over an opaque canvas every mode of the blend interpolates each
            // element alike, and the alpha stays.
            for (int i = 0; i < laidCount; ++i) {
                const size_t first = size_t(laid[i].y1) * kTile + size_t(laid[i].x1);
                uint8_t* const rows[3] = {m_dst[0] + first, m_dst[1] + first, m_dst[2] + first};
                const int w = laid[i].x2 - laid[i].x1, h = laid[i].y2 - laid[i].y1;
                if (oneColour)
                    DataStorage::Detail::Avx2LerpOneColourRows8(w, h, o, rgb, rows, shapeAt(i), strideOf(i));
                else
                    DataStorage::Detail::Avx2LerpPixelRows8(w, h, o, rows, shapeAt(i), strideOf(i));
            }
            return true;
        }
        if (o == 0 || !(c > 0.0f) || (DstUniform(3) && m_dst[3][0] == 0))
            return false;
        if (part.x2 - part.x1 == kTile && part.y2 - part.y1 == kTile && laidArea == kTilePixels) {
            bool one = true;
            if (apart) {
                for (int i = 0; i < laidCount && one; ++i)
                    one = apart->bits[i][0] == apart->bits[0][0] &&
                          OneValue(apart->bits[i], apart->stride[i], laid[i].x2 - laid[i].x1, laid[i].y2 - laid[i].y1);
            } else {
                one = oneColour ? OneValue(bits, stride, kTile, kTile) : OneAlpha(bits, stride, kTile, kTile);
            }
            if (one)
                return false;
        }
        for (int i = 0; i < laidCount; ++i) {
            const size_t first = size_t(laid[i].y1) * kTile + size_t(laid[i].x1);
            uint8_t* const rows[kChannels] = {m_dst[0] + first, m_dst[1] + first, m_dst[2] + first, m_dst[3] + first};
            const int w = laid[i].x2 - laid[i].x1, h = laid[i].y2 - laid[i].y1;
            const float colourC = o == 255 ? 1.0f : c;
            if (oneColour)
                DataStorage::Detail::Avx2NormalBlendOneColourRows8(w, h, colourC, c, rgb, rows, shapeAt(i), strideOf(i),
                                                                   combineAlpha);
            else
                DataStorage::Detail::Avx2NormalBlendPixelRows8(w, h, colourC, c, rows, shapeAt(i), strideOf(i),
                                                               combineAlpha);
        }
        return true;
    }

    // The cells a box to be computed is looked at in: where every source
    // of the blend holds one value throughout a cell, so does the result
    // there (each element is computed from its own elements alone), and
    // one row of the cell's value is computed instead of the cell.
    static constexpr int kCellWidth = 16, kCellRows = 8;

    // Computes box (tile coordinates) of the count sources data (each at
    // the box's first element; data[0] the destination's own rows) after
    // classify's verdict of compute, cell by cell: a cell whose sources
    // hold one value each is filled with that value's result, computed in
    // a row of kCellWidth like elements (as the kernels' vector rows take
    // it); the cells between, run by run of a band, computed as they are.
    // classify is asked again before each computation (the kernel forgets
    // its choice of mode after each).
    // The uniform values into held, and values pointed there: the cells
    // computed change the destination's first element, the values the
    // verdict is asked again with must not.
    static void Hold(const void** values, uint8_t* held, int count)
    {
        for (int k = 0; k < count; ++k)
            if (values[k]) {
                held[k] = *static_cast<const uint8_t*>(values[k]);
                values[k] = &held[k];
            }
    }

    template <class Classify>
    void ComputeByCells(DataStorage::BaseDataProcessing& op, const Classify& classify, const BlockRect& box,
                        const void* const* data, int count)
    {
        const size_t first = size_t(box.y1) * kTile + size_t(box.x1);
        uint8_t* const dst = static_cast<uint8_t*>(const_cast<void*>(data[0]));
        // The sources of the last uniform cell computed and its result:
        // like cells after it take the result again.
        uint8_t last[kPadSources] = {};
        uint8_t result = 0;
        bool known = false;
        // The run of cells to be computed as they are, waiting for the same
        // columns of the band below (the cells apart, each element its own).
        BlockRect pending;
        const auto compute = [&] {
            if (pending.IsEmpty())
                return;
            const size_t at = size_t(pending.y1) * kTile + size_t(pending.x1) - first;
            const void* from[kPadSources];
            for (int k = 0; k < count; ++k)
                from[k] = static_cast<const uint8_t*>(data[k]) + at;
            // Asked again for the mode it sets in the kernel; the verdict
            // was compute for the whole box.
            classify();
            Settle(op, DataStorage::kClassifyCompute, dst + at, from, from, count, pending.x2 - pending.x1,
                   pending.y2 - pending.y1);
            pending = BlockRect();
        };
        for (int y = box.y1; y < box.y2;) {
            const int y2 = std::min(box.y2, (y / kCellRows + 1) * kCellRows);
            int run = box.x1;
            const auto flush = [&](int to) {
                if (to <= run)
                    return;
                if (!pending.IsEmpty() && pending.x1 == run && pending.x2 == to && pending.y2 == y) {
                    pending.y2 = y2;
                    return;
                }
                compute();
                pending = BlockRect(run, y, to, y2);
            };
            for (int x = box.x1; x < box.x2;) {
                const int x2 = std::min(box.x2, (x / kCellWidth + 1) * kCellWidth), cw = x2 - x;
                const size_t at = size_t(y) * kTile + size_t(x) - first;
                bool same = true;
                for (int k = 0; k < count && same; ++k)
                    same = CellUniform(static_cast<const uint8_t*>(data[k]) + at, cw, y2 - y);
                if (same) {
                    flush(x);
                    bool again = known;
                    for (int k = 0; k < count; ++k)
                        again = again && last[k] == *(static_cast<const uint8_t*>(data[k]) + at);
                    if (!again) {
                        const void* row[kPadSources];
                        for (int k = 0; k < count; ++k) {
                            last[k] = *(static_cast<const uint8_t*>(data[k]) + at);
                            std::memset(m_pad[k], last[k], kCellWidth);
                            row[k] = m_pad[k];
                        }
                        classify(); // the kernel's mode again, as above
                        Process(op, m_pad[count], row, count, DataStorage::PieceSize{kCellWidth, 1});
                        result = m_pad[count][0];
                        known = true;
                    }
                    FillCell(dst + at, result, cw, y2 - y);
                    run = x2;
                }
                x = x2;
            }
            flush(box.x2);
            y = y2;
        }
        compute();
    }

    // Whether the cell of w x h at rows (rows kTile apart) holds one value.
    static bool CellUniform(const uint8_t* rows, int w, int h)
    {
#if defined(__SSE2__)
        if (w == kCellWidth) {
            const __m128i v = _mm_set1_epi8(char(rows[0]));
            __m128i all = _mm_set1_epi8(char(0xff));
            for (int y = 0; y < h; ++y)
                all = _mm_and_si128(
                    all,
                    _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + size_t(y) * kTile)), v));
            return _mm_movemask_epi8(all) == 0xffff;
        }
#endif
        return Uniform(rows, w, h);
    }

    // w x h elements at to (rows kTile apart) set to v: whole rows at once.
    static void FillRows(uint8_t* to, uint8_t v, int w, int h)
    {
        if (w == kTile) {
            std::memset(to, v, size_t(kTile) * size_t(h));
            return;
        }
        for (int y = 0; y < h; ++y)
            std::memset(to + size_t(y) * kTile, v, size_t(w));
    }

    // The cell of w x h at to (rows kTile apart) filled with v.
    static void FillCell(uint8_t* to, uint8_t v, int w, int h)
    {
#if defined(__SSE2__)
        if (w == kCellWidth) {
            const __m128i all = _mm_set1_epi8(char(v));
            for (int y = 0; y < h; ++y)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size_t(y) * kTile), all);
            return;
        }
#endif
        for (int y = 0; y < h; ++y)
            std::memset(to + size_t(y) * kTile, v, size_t(w));
    }

    // n B, G, R, A pixels into the channel rows at offset at; the OR of
    // the pixels, diff grown by the bytes in which one differs from first.
    uint32_t Split(const uint32_t* __restrict in, size_t at, int n, uint32_t first, uint32_t& diff)
    {
        uint8_t* __restrict r = m_src[0] + at;
        uint8_t* __restrict g = m_src[1] + at;
        uint8_t* __restrict b = m_src[2] + at;
        uint8_t* __restrict a = m_src[3] + at;
        if (m_splitSse41) {
            DataStorage::RowPackingKernels::SplitFourSse41(reinterpret_cast<const uint8_t*>(in), b, g, r, a, n);
            return OrOf<uint32_t>(in, n, first, diff);
        }
        uint32_t any = 0, other = 0;
        for (int x = 0; x < n; ++x) {
            const uint32_t p = in[x];
            any |= p;
            other |= p ^ first;
            b[x] = uint8_t(p);
            g[x] = uint8_t(p >> 8);
            r[x] = uint8_t(p >> 16);
            a[x] = uint8_t(p >> 24);
        }
        diff |= other;
        return any;
    }

    // Whether the w x h rows hold one value throughout; where they do not,
    // differ is the offset of an element unlike the first.
    static bool Uniform(const uint8_t* rows, int w, int h, int* differ = nullptr)
    {
        const uint8_t v = rows[0];
        const uint64_t all = uint64_t(v) * 0x0101010101010101ull;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = rows + size_t(y) * kTile;
            int x = 0;
            for (; x + 8 <= w; x += 8) {
                uint64_t q;
                std::memcpy(&q, row + x, 8);
                if (q != all) {
                    while (row[x] == v)
                        ++x;
                    if (differ)
                        *differ = y * kTile + x;
                    return false;
                }
            }
            for (; x < w; ++x)
                if (row[x] != v) {
                    if (differ)
                        *differ = y * kTile + x;
                    return false;
                }
        }
        return true;
    }

    // Whether the canvas tile's channel c holds one value throughout. A
    // tile found otherwise keeps the offset of an element unlike its first
    // (m_differ): while the two still differ the answer stands without a
    // scan (the boxes laid meanwhile may have changed either).
    bool DstUniform(int c)
    {
        const uint8_t* rows = m_dst[c];
        if (m_differ[c] > 0 && rows[m_differ[c]] != rows[0])
            return false;
        m_differ[c] = 0;
        return Uniform(rows, m_w, m_h, &m_differ[c]);
    }

    // The piece of w x h at dst after the verdict, settled as the drivers
    // settle it (SettlePiece), in the rows.
    void Settle(DataStorage::BaseDataProcessing& op, int verdict, uint8_t* dst, const void* const* data,
                const void* const* values, int count, int w, int h)
    {
        bool uniform[kChannels], itself[kChannels];
        for (int k = 0; k < count; ++k) {
            uniform[k] = values[k] != nullptr;
            itself[k] = data[k] == dst;
        }
        const DataStorage::PieceSettlement settled =
            DataStorage::SettlePiece(op, verdict, data, uniform, itself, count, m_tile);
        switch (settled.action) {
        case DataStorage::PieceSettlement::kKeep: return;
        case DataStorage::PieceSettlement::kFill: {
            const uint8_t v =
                settled.source < 0 ? settled.value[0] : *static_cast<const uint8_t*>(values[settled.source]);
            FillRows(dst, v, w, h);
            return;
        }
        case DataStorage::PieceSettlement::kTake: {
            const uint8_t* from = static_cast<const uint8_t*>(data[settled.source]);
            if (w == kTile) {
                std::memcpy(dst, from, size_t(kTile) * size_t(h));
                return;
            }
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + size_t(y) * kTile, from + size_t(y) * kTile, size_t(w));
            return;
        }
        case DataStorage::PieceSettlement::kCompute: break;
        }
        if (m_padTails && (w & 15) >= kPadFrom) {
            // The kernels take their vector rows in runs of 16 columns and
            // give the bytes of their scalar loops there: a piece of some
            // columns less is computed on copies padded to the next run,
            // and its own columns copied back.
            const int wide = (w + 15) & ~15;
            const void* padded[kPadSources];
            for (int k = 0; k < count; ++k) {
                CopyRows(m_pad[k], static_cast<const uint8_t*>(data[k]), w, h);
                padded[k] = m_pad[k];
            }
            Process(op, m_pad[count], padded, count, DataStorage::PieceSize{wide, h});
            CopyRows(dst, m_pad[count], w, h);
            return;
        }
        Process(op, dst, data, count, w == kTile ? DataStorage::PieceSize{kTile * h, 1} : DataStorage::PieceSize{w, h});
    }

    void Process(DataStorage::BaseDataProcessing& op, void* dst, const void* const* data, int count,
                 DataStorage::PieceSize size)
    {
        if (count == 4)
            op.ProcessTile(dst, data[0], data[1], data[2], data[3], size, m_tile);
        else
            op.ProcessTile(dst, data[0], data[1], size, m_tile);
    }

    // w x h elements from rows kTile apart into rows kTile apart.
    static void CopyRows(uint8_t* to, const uint8_t* from, int w, int h)
    {
        for (int y = 0; y < h; ++y)
            std::memcpy(to + size_t(y) * kTile, from + size_t(y) * kTile, size_t(w));
    }

    DataStorage::ProcessingPtr m_colour, m_alpha;
    const bool m_splitSse41 = DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41;
    const bool m_onePassRows = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    int m_w = 0, m_h = 0, m_tile = 0;
    bool m_loaded = false;
    // For each channel of m_dst: 0, or the offset of an element unlike the
    // first one (DstUniform).
    int m_differ[kChannels] = {};
    // (Sixteen bytes past each channel's rows for the one-pass kernel.)
    alignas(16) uint8_t m_dst[kChannels][kTilePixels + 16];
    alignas(16) uint8_t m_src[kChannels][kTilePixels];
    // The sources and the destination of a piece computed padded (Settle).
    static constexpr int kPadSources = 4;
    // Pieces narrower than this are computed by the kernels' scalar loops:
    // copying them costs more than the loops.
    static constexpr int kPadFrom = 8;
    const bool m_padTails = DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41;
    alignas(16) uint8_t m_pad[kPadSources + 1][kTilePixels] = {};
};

namespace {

#if defined(__SSE2__)
// AlphaBox over rows of 8-bit alpha 1 to kTile wide: the rows' OR column by
// column gives the box's sides, each row's OR its top and bottom.
BlockRect NarrowAlphaBox(const uint8_t* bits, size_t stride, int w, int h)
{
    constexpr int kMaxRuns = kTile / 16;
    const int runs = w / 16, rest = w - runs * 16;
    __m128i cols[kMaxRuns];
    for (int r = 0; r < kMaxRuns; ++r)
        cols[r] = _mm_setzero_si128();
    uint8_t tail[16] = {};
    const __m128i zero = _mm_setzero_si128();
    int top = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bits + size_t(y) * stride;
        __m128i any = zero;
        for (int r = 0; r < runs; ++r) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * r));
            cols[r] = _mm_or_si128(cols[r], v);
            any = _mm_or_si128(any, v);
        }
        uint8_t anyRest = 0;
        for (int x = 0; x < rest; ++x) {
            tail[x] |= row[16 * runs + x];
            anyRest |= row[16 * runs + x];
        }
        if (anyRest || _mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xffff) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return BlockRect();
    int left = -1, right = -1;
    for (int r = 0; r < runs; ++r) {
        const unsigned set = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(cols[r], zero))) & 0xffffu;
        if (!set)
            continue;
        if (left < 0)
            left = 16 * r + __builtin_ctz(set);
        right = 16 * r + 31 - __builtin_clz(set);
    }
    for (int x = 0; x < rest; ++x)
        if (tail[x]) {
            if (left < 0)
                left = 16 * runs + x;
            right = 16 * runs + x;
        }
    return BlockRect(left, top, right + 1, bottom + 1);
}
#endif

// The box (relative to the block's top left) of the pixels of the w x h
// block at bits (B, G, R, A pixels, or 8-bit alpha) whose alpha is not
// zero; empty when there are none.
template <class Pixel>
BlockRect AlphaBox(const uint8_t* bits, size_t stride, int w, int h)
{
#if defined(__SSE2__)
    if constexpr (sizeof(Pixel) == 1)
        if (w > 0 && w <= kTile)
            return NarrowAlphaBox(bits, stride, w, h);
#endif
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const Pixel* row = reinterpret_cast<const Pixel*>(bits + size_t(y) * stride);
        const int x = FirstWithAlpha(row, 0, w);
        if (x == w)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, LastWithAlpha(row, std::max(right, x), w));
    }
    if (top < 0)
        return BlockRect();
    return BlockRect(left, top, right + 1, bottom + 1);
}

// Rows of a tile whose alpha box a painted shape is laid over, band by
// band.
constexpr int kLaidBand = 8;
static_assert(kTile % kLaidBand == 0, "a tile's rows are whole bands");
constexpr int kMaxLaidBoxes = kTile / kLaidBand;

// Whether the piece's alpha is zero throughout.
bool TransparentPiece(const DataStorage::PixelPlane& piece)
{
    const DataStorage::DataChannel* under = piece.GetChannel(DataStorage::kChannelAlpha);
    if (!under || !under->isTileUniform(0))
        return false;
    uint8_t value = 1;
    under->tileValue(0, &value);
    return value == 0;
}

// The boxes (tile coordinates, apart) of part (tile coordinates) band by
// band, each band's box (rows y to y + bh of part) from boxOf, into laid:
// a box under the one before, of its columns, lengthens it (an outline
// down the tile is laid as one box). Their count.
template <class BandBox>
int BandBoxes(const BlockRect& part, const BandBox& boxOf, BlockRect* laid)
{
    const int ph = part.y2 - part.y1;
    int laidCount = 0;
    for (int y = 0; y < ph; y += kLaidBand) {
        const BlockRect here = boxOf(y, std::min(kLaidBand, ph - y));
        if (here.IsEmpty())
            continue;
        BlockRect* last = laidCount ? &laid[laidCount - 1] : nullptr;
        if (last && last->x1 == here.x1 && last->x2 == here.x2 && last->y2 == here.y1)
            last->y2 = here.y2;
        else
            laid[laidCount++] = here;
    }
    return laidCount;
}

// The boxes (as BandBoxes) of the pixels of part (the tile's top left at
// corner on the canvas) at bits whose alpha is not zero: only the columns
// of a band that the shape's drawing reaches are looked at (its painter's
// map; elsewhere it is clear).
template <class Pixel>
int AlphaBoxes(const PlacedShape& s, const BlockRect& part, const QPoint& corner, const uint8_t* bits, size_t stride,
               BlockRect* laid)
{
    const int pw = part.x2 - part.x1;
    const QPoint plane(corner.x() - s.origin.x(), corner.y() - s.origin.y());
    return BandBoxes(
        part,
        [&](int y, int bh) {
            int x1 = 0, x2 = pw;
            if (s.painter) {
                const std::pair<int, int> reached = s.painter->ReachedColumns(BlockRect(
                    plane.x() + part.x1, plane.y() + part.y1 + y, plane.x() + part.x2, plane.y() + part.y1 + y + bh));
                x1 = reached.first - plane.x() - part.x1;
                x2 = reached.second - plane.x() - part.x1;
                if (x1 >= x2)
                    return BlockRect();
            }
            const uint8_t* at = bits + size_t(y) * stride + size_t(x1) * sizeof(Pixel);
            const BlockRect box = AlphaBox<Pixel>(at, stride, x2 - x1, bh);
            if (box.IsEmpty())
                return BlockRect();
            return BlockRect(part.x1 + x1 + box.x1, part.y1 + y + box.y1, part.x1 + x1 + box.x2, part.y1 + y + box.y2);
        },
        laid);
}

// The kernels take whole runs of 16 columns on their fast rows: each of
// the boxes is laid as its widest such run and the columns after it, into
// pieces (twice as many at most); for each piece the box it is of into
// of. Their count.
int CutRuns(const BlockRect* laid, int laidCount, BlockRect* pieces, int* of = nullptr)
{
    int count = 0;
    for (int i = 0; i < laidCount; ++i) {
        const int w = laid[i].x2 - laid[i].x1, fast = w & ~15;
        if (of)
            of[count] = i;
        if (fast > 0 && fast < w) {
            pieces[count++] = BlockRect(laid[i].x1, laid[i].y1, laid[i].x1 + fast, laid[i].y2);
            if (of)
                of[count] = i;
            pieces[count++] = BlockRect(laid[i].x1 + fast, laid[i].y1, laid[i].x2, laid[i].y2);
        } else {
            pieces[count++] = laid[i];
        }
    }
    return count;
}

// Lays the pixels a painted shape gives part (canvas coordinates, within
// the tile at corner) onto piece, the plane of that tile alone: from rows
// of B, G, R, A bits (uniform: one pixel for all), or with oneColour rows
// of 8-bit alpha of a drawing of that colour, through raw when the canvas
// is laid in plain rows, else converted into the job's scratch plane as
// Render converts them into the shape's own plane. Over a tile transparent
// throughout the whole part is laid, elsewhere the box its alpha covers.
void LayPaintedPart(const PlacedShape& s, BlockRect part, const QPoint& corner, const uint8_t* bits, size_t stride,
                    bool uniform, uint32_t channels, DataStorage::PixelPlane& piece, RawTile* raw, TileLayer& job,
                    const CMM::cProcessing* converter, const uint32_t* oneColour = nullptr)
{
    part.Translate(-corner.x(), -corner.y());
    const int pw = part.x2 - part.x1, ph = part.y2 - part.y1;
    // A uniform alpha stands for its pixel. (Rows of alpha are painted only
    // for canvases laid in plain rows.)
    uint32_t one = 0;
    if (oneColour && uniform) {
        one = bits[0] ? (uint32_t(bits[0]) << 24) | (*oneColour & 0x00ffffffu) : 0;
        bits = reinterpret_cast<const uint8_t*>(&one);
        stride = 0;
        oneColour = nullptr;
    }
    if (oneColour && !raw)
        return;
    if (raw) {
        if (!raw->Loaded())
            raw->Load(piece, 0);
        // The whole part, or in each band of rows the box its alpha covers.
        BlockRect laid[kMaxLaidBoxes];
        int laidCount = 0;
        if (raw->Transparent()) {
            laid[laidCount++] = part;
        } else if (uniform) {
            if (!(bits[3]))
                return;
            laid[laidCount++] = part;
        } else {
            laidCount = oneColour ? AlphaBoxes<uint8_t>(s, part, corner, bits, stride, laid)
                                  : AlphaBoxes<uint32_t>(s, part, corner, bits, stride, laid);
            if (laidCount == 0)
                return;
        }
        BlockRect pieces[2 * kMaxLaidBoxes];
        const int pieceCount = CutRuns(laid, laidCount, pieces);
        raw->Lay(bits, stride, uniform, part, pieces, pieceCount, s.opacity, (channels & DataStorage::kAlphaMask) != 0,
                 oneColour);
        return;
    }
    if (uniform) {
        uint32_t pixel;
        std::memcpy(&pixel, bits, 4);
        job.spread.assign(size_t(pw), pixel);
        bits = reinterpret_cast<const uint8_t*>(job.spread.data());
        stride = 0;
    }
    BlockRect laid = part;
    if (!TransparentPiece(piece)) {
        const BlockRect box = AlphaBox<uint32_t>(bits, stride, pw, ph);
        if (box.IsEmpty())
            return;
        laid = BlockRect(part.x1 + box.x1, part.y1 + box.y1, part.x1 + box.x2, part.y1 + box.y2);
    }
    WriteBgraBlock(job.scratch, part, bits, int(stride), converter);
    CombineByMode(piece, DataStorage::RectList(laid), channels, job.scratch,
                  job.scratch.GetChannel(DataStorage::kChannelAlpha), QPoint(0, 0), QPoint(0, 0), kModeNormal, true,
                  s.opacity, job.pool, 0);
}

// Lays the packed alpha a shape of one colour gives a tile (t, the tile's
// top left at corner) onto piece through raw, as LayPaintedPart lays its
// painted rows.
void LayPackedPart(const PlacedShape& s, const PackedAlpha::Tile& t, const QPoint& corner, uint32_t channels,
                   DataStorage::PixelPlane& piece, RawTile& raw, TileLayer& job)
{
    if (!raw.Loaded())
        raw.Load(piece, 0);
    BlockRect part = t.here;
    part.Translate(-corner.x(), -corner.y());
    const PackedAlpha::Box* boxes = s.packed->boxes.data() + t.firstBox;
    if (raw.Transparent()) {
        // Over a tile transparent throughout the whole part is laid; its
        // alpha is zero outside the boxes.
        const int pw = part.x2 - part.x1, ph = part.y2 - part.y1;
        job.wholePart.assign(size_t(pw) * size_t(ph), 0);
        for (uint32_t b = 0; b < t.boxCount; ++b) {
            const BlockRect& r = boxes[b].rect;
            const int w = r.x2 - r.x1;
            for (int y = r.y1; y < r.y2; ++y)
                std::memcpy(job.wholePart.data() + size_t(y - part.y1) * size_t(pw) + size_t(r.x1 - part.x1),
                            s.packed->bytes.data() + boxes[b].offset + size_t(y - r.y1) * size_t(w), size_t(w));
        }
        LayPaintedPart(s, t.here, corner, job.wholePart.data(), size_t(pw), false, channels, piece, &raw, job, nullptr,
                       &s.colour);
        return;
    }
    if (t.boxCount == 0)
        return;
    BlockRect laid[kMaxLaidBoxes];
    for (uint32_t b = 0; b < t.boxCount; ++b)
        laid[b] = boxes[b].rect;
    BlockRect pieces[2 * kMaxLaidBoxes];
    int of[2 * kMaxLaidBoxes];
    const int pieceCount = CutRuns(laid, int(t.boxCount), pieces, of);
    const uint8_t* bits[2 * kMaxLaidBoxes];
    size_t strides[2 * kMaxLaidBoxes];
    for (int i = 0; i < pieceCount; ++i) {
        const PackedAlpha::Box& box = boxes[of[i]];
        strides[i] = size_t(box.rect.x2 - box.rect.x1);
        bits[i] = s.packed->bytes.data() + box.offset + size_t(pieces[i].x1 - box.rect.x1);
    }
    const RawTile::BoxRows apart{bits, strides};
    raw.Lay(nullptr, 0, false, part, pieces, pieceCount, s.opacity, (channels & DataStorage::kAlphaMask) != 0,
            &s.colour, &apart);
}

// Lays a shape drawn into a plane of its own onto piece, the plane of the
// tile at canvas rectangle tile alone, over the boxes its alpha covers
// (over a tile transparent throughout, the whole part of the plane there:
// the blend takes the layer's pixels as they are).
void LayPlaneOntoTile(const PlacedShape& s, const BlockRect& tile, uint32_t channels, DataStorage::PixelPlane& piece,
                      BlendPool& pool)
{
    DataStorage::RectList rects = s.covered;
    rects.Intersect(tile);
    if (s.byCoverage && TransparentPiece(piece)) {
        BlockRect part = tile;
        part.Intersect(s.place);
        rects.Add(part);
    }
    if (rects.IsEmpty())
        return;
    const QPoint corner(tile.x1, tile.y1);
    rects.Translate(-corner.x(), -corner.y());
    const QPoint at = s.origin - corner;
    CombineByMode(piece, rects, channels, *s.plane, s.alpha, at, at, kModeNormal, true, s.opacity, pool, 0);
}

} // namespace

TileLayer::TileLayer() = default;
TileLayer::~TileLayer() = default;

bool RawTileReady() { return std::make_unique<RawTile>()->Ready(); }

namespace {

// PackAlpha's work, the shape's alpha read through source: At(x, y), the
// byte at canvas pixel (x, y); Boxes(part, corner, laid), part's boxes
// (tile coordinates, the tile's top left at corner) as AlphaBoxes gives
// them; Copy(box, corner, to), the box's bytes row by row into to.
template <class Source>
void PackThrough(const PlacedShape& s, const Source& source, PackedAlpha& out, size_t slack)
{
    out.tiles.clear();
    out.boxes.clear();
    const BlockRect& place = s.place;
    if (place.IsEmpty() || !s.painter) {
        out.bytes.clear();
        return;
    }
    // The tiles and their boxes first, then their bytes, held at their size.
    BlockRect laid[kMaxLaidBoxes];
    size_t total = 0;
    out.firstTileX = place.x1 / kTile;
    out.firstTileY = place.y1 / kTile;
    out.tilesX = (place.x2 - 1) / kTile + 1 - out.firstTileX;
    for (int ty = place.y1 / kTile; ty * kTile < place.y2; ++ty)
        for (int tx = place.x1 / kTile; tx * kTile < place.x2; ++tx) {
            const QPoint corner(tx * kTile, ty * kTile);
            BlockRect here(corner.x(), corner.y(), corner.x() + kTile, corner.y() + kTile);
            here.Intersect(place);
            PackedAlpha::Tile t;
            t.here = here;
            t.cover = s.painter->Cover(BlockRect(here.x1 - s.origin.x(), here.y1 - s.origin.y(), here.x2 - s.origin.x(),
                                                 here.y2 - s.origin.y()));
            if (t.cover < 0) {
                out.tiles.push_back(t);
                continue;
            }
            t.value = source.At(here.x1, here.y1);
            t.firstBox = uint32_t(out.boxes.size());
            if (t.cover == 0) {
                BlockRect part = here;
                part.Translate(-corner.x(), -corner.y());
                const int count = source.Boxes(part, corner, laid);
                for (int b = 0; b < count; ++b) {
                    out.boxes.push_back(PackedAlpha::Box{laid[b], total});
                    total += size_t(laid[b].x2 - laid[b].x1) * size_t(laid[b].y2 - laid[b].y1);
                }
                t.boxCount = uint32_t(count);
            }
            out.tiles.push_back(t);
        }
    if (out.bytes.capacity() > total + total / 4 + slack)
        std::vector<uint8_t>().swap(out.bytes);
    out.bytes.resize(total);
    for (const PackedAlpha::Tile& t : out.tiles) {
        const QPoint corner(t.here.x1 / kTile * kTile, t.here.y1 / kTile * kTile);
        for (uint32_t b = t.firstBox; b < t.firstBox + t.boxCount; ++b)
            source.Copy(out.boxes[b].rect, corner, out.bytes.data() + out.boxes[b].offset);
    }
}

} // namespace

void PackAlpha(const PlacedShape& s, const uint8_t* bits, size_t stride, PackedAlpha& out, size_t slack)
{
    struct Painted
    {
        const PlacedShape& s;
        const uint8_t* bits;
        size_t stride;
        const uint8_t* Pixel(int x, int y) const
        {
            return bits + size_t(y - s.place.y1) * stride + size_t(x - s.place.x1);
        }
        uint8_t At(int x, int y) const { return *Pixel(x, y); }
        int Boxes(const BlockRect& part, const QPoint& corner, BlockRect* laid) const
        {
            return AlphaBoxes<uint8_t>(s, part, corner, Pixel(part.x1 + corner.x(), part.y1 + corner.y()), stride,
                                       laid);
        }
        void Copy(const BlockRect& r, const QPoint& corner, uint8_t* to) const
        {
            const size_t w = size_t(r.x2 - r.x1);
            for (int y = r.y1; y < r.y2; ++y, to += w)
                std::memcpy(to, Pixel(r.x1 + corner.x(), y + corner.y()), w);
        }
    };
    PackThrough(s, Painted{s, bits, stride}, out, slack);
}

void PackExactAlpha(const PlacedShape& s, const RectilinearAlpha& alpha, PackedAlpha& out, size_t slack)
{
    // The alpha's (0, 0) is the place's top left.
    struct Exact
    {
        const RectilinearAlpha& alpha;
        QPoint at;
        uint8_t At(int x, int y) const { return alpha.At(x - at.x(), y - at.y()); }
        int Boxes(const BlockRect& part, const QPoint& corner, BlockRect* laid) const
        {
            const QPoint shift = corner - at;
            return BandBoxes(
                part,
                [&](int y, int bh) {
                    const RectilinearAlpha::Box b = alpha.BoxOf(part.x1 + shift.x(), part.y1 + y + shift.y(),
                                                                part.x2 + shift.x(), part.y1 + y + bh + shift.y());
                    if (b.x1 >= b.x2)
                        return BlockRect();
                    return BlockRect(b.x1 - shift.x(), b.y1 - shift.y(), b.x2 - shift.x(), b.y2 - shift.y());
                },
                laid);
        }
        void Copy(const BlockRect& r, const QPoint& corner, uint8_t* to) const
        {
            const QPoint shift = corner - at;
            alpha.Lay(to, size_t(r.x2 - r.x1), r.x1 + shift.x(), r.y1 + shift.y(), r.x2 + shift.x(), r.y2 + shift.y());
        }
    };
    PackThrough(s, Exact{alpha, QPoint(s.place.x1, s.place.y1)}, out, slack);
}

void LayOntoBlock(const std::vector<PlacedShape>& shapes, const std::vector<uint32_t>& reaching,
                  const CanvasBlock& block, uint32_t channels, TileLayer& job, const CMM::cProcessing* converter)
{
    const int count = block.tilesX * block.tilesY;
    if (job.rawRows && int(job.raws.size()) < count) {
        job.raws.resize(size_t(count));
        for (std::unique_ptr<RawTile>& r : job.raws)
            if (!r)
                r.reset(new RawTile);
    }
    const auto tileRect = [&](int i) {
        const int tx = block.firstTileX + i % block.tilesX, ty = block.firstTileY + i / block.tilesX;
        BlockRect r(tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile);
        r.Intersect(block.rect);
        return r;
    };
    const auto rawOf = [&](int i) { return job.rawRows ? job.raws[size_t(i)].get() : nullptr; };
    // For each tile of the block: -1 not reached, 0 painted, else the class
    // of its uniform cover.
    int cover[kMaxBlockPieces];
    uint32_t classPixels[ShapePiecePainter::kCoverClasses];
    bool classKnown[ShapePiecePainter::kCoverClasses];
    // The shapes' packs were made on other threads: what laying the next
    // few reads is fetched ahead, each step's address read from what the
    // step before fetched (the shape, its pack, the pack's first tile in
    // the block, that tile's boxes and their first bytes).
    const auto packTileIn = [&](const PackedAlpha& pack) {
        return pack.TileAt(std::max(block.firstTileX, pack.firstTileX), std::max(block.firstTileY, pack.firstTileY));
    };
    const size_t reachCount = reaching.size();
    // (An instruction of its own: GCC 12 drops __builtin_prefetch here.)
    const auto fetch = [](const void* p) {
#if defined(__x86_64__)
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
        __builtin_prefetch(p);
#endif
    };
    const auto fetchAhead = [&](size_t at) {
        if (at + 8 < reachCount) {
            const char* next = reinterpret_cast<const char*>(&shapes[reaching[at + 8]]);
            fetch(next);
            fetch(next + 64);
        }
        if (at + 6 < reachCount)
            if (const PackedAlpha* pack = shapes[reaching[at + 6]].packed)
                fetch(pack);
        if (at + 4 < reachCount)
            if (const PackedAlpha* pack = shapes[reaching[at + 4]].packed)
                if (const PackedAlpha::Tile* t = packTileIn(*pack))
                    fetch(t);
        if (at + 2 < reachCount)
            if (const PackedAlpha* pack = shapes[reaching[at + 2]].packed)
                if (const PackedAlpha::Tile* t = packTileIn(*pack))
                    if (t->boxCount)
                        fetch(&pack->boxes[t->firstBox]);
        if (at + 1 < reachCount)
            if (const PackedAlpha* pack = shapes[reaching[at + 1]].packed)
                if (const PackedAlpha::Tile* t = packTileIn(*pack))
                    if (t->boxCount) {
                        const uint8_t* bytes = pack->bytes.data() + pack->boxes[t->firstBox].offset;
                        fetch(bytes);
                        fetch(bytes + 64);
                    }
    };
    for (size_t at = 0; at < reachCount; ++at) {
        fetchAhead(at);
        const PlacedShape& s = shapes[reaching[at]];
        BlockRect part = block.rect;
        part.Intersect(s.place);
        if (part.IsEmpty())
            continue;
        if (!s.painter) {
            for (int i = 0; i < count; ++i) {
                const BlockRect tile = tileRect(i);
                if (!tile.Intersects(part))
                    continue;
                if (RawTile* raw = rawOf(i))
                    raw->Store(*block.pieces[i]);
                LayPlaneOntoTile(s, tile, channels, *block.pieces[i], job.pool);
            }
            continue;
        }
        if (s.packed) {
            // Only the pack's tiles in the block are read (the pack lies in
            // the memory of the thread that made it).
            const PackedAlpha& pack = *s.packed;
            const int packRows = pack.tilesX > 0 ? int(pack.tiles.size()) / pack.tilesX : 0;
            const int x1 = std::max(block.firstTileX, pack.firstTileX),
                      x2 = std::min(block.firstTileX + block.tilesX, pack.firstTileX + pack.tilesX);
            const int y1 = std::max(block.firstTileY, pack.firstTileY),
                      y2 = std::min(block.firstTileY + block.tilesY, pack.firstTileY + packRows);
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x) {
                    const PackedAlpha::Tile& t = *pack.TileAt(x, y);
                    if (t.cover < 0)
                        continue;
                    const int i = (y - block.firstTileY) * block.tilesX + (x - block.firstTileX);
                    const QPoint corner(x * kTile, y * kTile);
                    RawTile* raw = rawOf(i);
                    if (!raw)
                        continue;
                    if (t.cover > 0)
                        LayPaintedPart(s, t.here, corner, &t.value, 0, true, channels, *block.pieces[i], raw, job,
                                       converter, &s.colour);
                    else
                        LayPackedPart(s, t, corner, channels, *block.pieces[i], *raw, job);
                }
            continue;
        }
        if (!s.pixels.isNull()) {
            const size_t stride = size_t(s.pixels.bytesPerLine());
            for (int i = 0; i < count; ++i) {
                BlockRect here = tileRect(i);
                const QPoint corner(here.x1, here.y1);
                here.Intersect(part);
                if (here.IsEmpty())
                    continue;
                const int c = s.painter->Cover(BlockRect(here.x1 - s.origin.x(), here.y1 - s.origin.y(),
                                                         here.x2 - s.origin.x(), here.y2 - s.origin.y()));
                if (c < 0)
                    continue;
                const uint8_t* bits =
                    s.pixels.constBits() + size_t(here.y1 - s.place.y1) * stride + size_t(here.x1 - s.place.x1) * 4;
                LayPaintedPart(s, here, corner, bits, stride, c > 0, channels, *block.pieces[i], rawOf(i), job,
                               converter);
            }
            continue;
        }
        BlockRect box;
        std::fill(std::begin(classKnown), std::end(classKnown), false);
        for (int i = 0; i < count; ++i) {
            BlockRect here = tileRect(i);
            here.Intersect(part);
            cover[i] = -1;
            if (here.IsEmpty())
                continue;
            here.Translate(-s.origin.x(), -s.origin.y());
            cover[i] = s.painter->Cover(here);
            if (cover[i] == 0) {
                here.Translate(s.origin.x(), s.origin.y());
                box = box.IsEmpty() ? here : box.United(here);
            } else if (cover[i] > 0 && !classKnown[cover[i]]) {
                // The pixel of a uniform cover, painted before the box
                // (both go on the thread's one scratch image).
                classPixels[cover[i]] = s.painter->ClassPixel(cover[i], here);
                classKnown[cover[i]] = true;
            }
        }
        // A drawing of one colour laid in plain rows is painted as its
        // alpha alone.
        uint32_t colour = 0;
        const bool alphaOnly = job.rawRows && s.painter->OneColour(colour);
        const QImage* image = nullptr;
        if (!box.IsEmpty()) {
            const BlockRect local(box.x1 - s.origin.x(), box.y1 - s.origin.y(), box.x2 - s.origin.x(),
                                  box.y2 - s.origin.y());
            image = alphaOnly ? s.painter->PaintAlpha(local) : s.painter->Paint(local);
        }
        for (int i = 0; i < count; ++i) {
            if (cover[i] < 0)
                continue;
            BlockRect here = tileRect(i);
            here.Intersect(part);
            const QPoint corner(tileRect(i).x1, tileRect(i).y1);
            if (cover[i] == 0) {
                if (!image)
                    continue;
                const size_t stride = size_t(image->bytesPerLine());
                const uint8_t* bits = image->constBits() + size_t(here.y1 - box.y1) * stride +
                                      size_t(here.x1 - box.x1) * (alphaOnly ? 1 : 4);
                LayPaintedPart(s, here, corner, bits, stride, false, channels, *block.pieces[i], rawOf(i), job,
                               converter, alphaOnly ? &colour : nullptr);
            } else {
                LayPaintedPart(s, here, corner, reinterpret_cast<const uint8_t*>(&classPixels[cover[i]]), 0, true,
                               channels, *block.pieces[i], rawOf(i), job, converter);
            }
        }
    }
    for (int i = 0; i < count; ++i)
        if (RawTile* raw = rawOf(i))
            raw->Store(*block.pieces[i]);
}

} // namespace Zorpa::Document::ShapesCanvasDetail
