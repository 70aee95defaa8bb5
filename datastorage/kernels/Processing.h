// Processing objects: the per-pixel operations that combine tiled channels.
//
// Every operation (multiply, alpha union, interpolation, normal blend, the
// blend modes, invert...) is a class template over the sample types of its
// arguments, derived from BaseDataProcessing and created by a public entry
// (MakeProcessing_<op>) from the channel types of its arguments. Argument 0
// is always the destination. A driver of matching arity (Drivers.h) walks the
// destination's tiles and talks to the object only through the virtual
// operations below: the argument types, the uniform-piece classification and
// the per-piece body.
//
// This header also holds the small sample-type toolkit all operation files
// share: sample traits, the dispatch from channel types to sample types, the
// working-type rules, the rounded integer products and interpolations and the
// clamped opacity forms. Keep it small: it is included by every kernel file.
//
// Traps:
//  - Element conversions between sample types are those of ConvertMemory.h
//    (ConvertElement). Float samples outside 0..1 are clamped when they are
//    stored into 8/16-bit samples, never wrapped.
//  - A caller that hands a driver channels of other types than the object was
//    made for gets a critical log line and a false result, not an abort.
#pragma once

#include "datastorage/ConvertMemory.h"
#include "datastorage/RefCounted.h"
#include "datastorage/Simd.h"

#include <cstdint>
#include <type_traits>

namespace Zorpa::DataStorage {

// The extent of one piece handed to ProcessTile: width elements per row and
// rows rows; rows lie 64 elements apart in every buffer (tile layout).
struct PieceSize
{
    int32_t width;
    int32_t rows;
};

// Result codes of ClassifyUniform besides k >= 1 (the piece equals source k).
enum : int {
    kClassifyCompute = 0,   // compute per pixel
    kClassifyOneValue = -1, // one computed value fills the piece
    kClassifyKeep = -2,     // the destination keeps its content
};

class BaseDataProcessing : public RefCounted<MultiThreadedLocks>
{
public:
    using ptr_t = SharedPtr<BaseDataProcessing>;

    explicit BaseDataProcessing(float initialOpacity = 0.0f) noexcept : opacity(initialOpacity) {}
    ~BaseDataProcessing() override;

    // Stores the value unclamped; operations with an opacity also keep a
    // clamped copy in the representation their arithmetic uses.
    virtual void SetOpacity(float value);
    // The channel type the object was made for at argument i (0 the
    // destination); 0 for an index beyond the arity.
    virtual int GetArgType(int i) const = 0;
    // True when the opacity alone may settle whole pieces: the driver then
    // asks ClassifyUniform for every piece, not only those with a uniform
    // source tile.
    virtual bool IsNoOp() const;
    // True when ProcessTile stores every element of its piece and reads the
    // destination only through its sources: for a whole-tile piece the
    // drivers then replace a shared destination tile without copying it
    // first (a source on the destination still reads the old tile).
    virtual bool StoresWholePiece() const { return false; }

    // One value pointer per source (its uniform value, or null when its tile
    // is not uniform). Base form: -1 when every pointer is set, else 0.
    virtual int ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4, const void* u5);
    virtual int ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4);
    virtual int ClassifyUniform(const void* u1, const void* u2, const void* u3);
    virtual int ClassifyUniform(const void* u1, const void* u2);
    virtual int ClassifyUniform(const void* u1);

    // Processes one piece; the base forms do nothing. Buffers hold rows 64
    // elements apart, each in its own argument's type. tileNumber is the
    // destination tile's row-major number (a position key for operations
    // whose result depends on position).
    virtual void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, const void* s4, const void* s5,
                             PieceSize size, int tileNumber);
    virtual void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, const void* s4, PieceSize size,
                             int tileNumber);
    virtual void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, PieceSize size, int tileNumber);
    virtual void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int tileNumber);
    virtual void ProcessTile(void* dst, const void* s1, PieceSize size, int tileNumber);
    // The four- or five-source body over count (2 to 4) colour channels that
    // share the alphas s2 and s4: dst[k] from s1[k], s2, s3[k], s4 and, when
    // s5 is not null, s5[k], each channel stored exactly as ProcessTile of
    // that arity stores it. The base form answers false, and the driver then
    // calls ProcessTile per channel.
    virtual bool ProcessTileChannels(void* const* dst, const void* const* s1, const void* s2, const void* const* s3,
                                     const void* s4, const void* const* s5, int count, PieceSize size, int tileNumber);

    // The value last passed to SetOpacity, unclamped.
    float opacity;
    // Set by the creator for CMYK planes (colour samples are ink amounts):
    // operations that honour it complement colour samples on input and the
    // result on output, never alphas.
    uint8_t invertedValues = 0;
};

using ProcessingPtr = BaseDataProcessing::ptr_t;

// ---- public entries of the three- and four-argument operations and the
// normal blend (channel types in argument order; null for an unsupported
// type, with the critical "unsupported parameters type" line in "lib.ds") --

ProcessingPtr MakeProcessing_mul(int dstType, int x1Type, int x2Type);
ProcessingPtr MakeProcessing_alpha_blend(int dstType, int x1Type, int x2Type);
ProcessingPtr MakeProcessing_copy_not_zero(int dstType, int x1Type, int maskType);
ProcessingPtr MakeProcessing_invert_mul(int dstType, int x1Type, int x2Type);
ProcessingPtr MakeProcessing_mul3(int dstType, int x1Type, int x2Type, int x3Type);
ProcessingPtr MakeProcessing_ipol3(int dstType, int x1Type, int x2Type, int tType);
// x1Type and a1Type must be equal: otherwise a critical line
// "Assert x1 channelType same as a1 channelType" and a null handle.
ProcessingPtr MakeProcessing_blend(int dstType, int x1Type, int a1Type, int x2Type, int a2Type);

// ---- logging shared by every factory -------------------------------------

// "( %d, %d, %d ) unsupported parameters type" at critical level in "lib.ds"
// when that level is enabled.
void LogUnsupportedTypes(int t0, int t1, int t2);
// "( %d, %d ) unsupported parameters type".
void LogUnsupportedTypes(int t0, int t1);
// The five-argument entries' check that the backdrop colour and alpha share
// one type; logs "Assert x1 channelType same as a1 channelType" (critical,
// "lib.ds") and answers false when they differ.
bool CheckSameX1A1(int x1Type, int a1Type);

// ---- sample types ---------------------------------------------------------

template <class T>
struct SampleTraits;

template <>
struct SampleTraits<uint8_t>
{
    static constexpr int kType = -1;
    static constexpr uint32_t kMaxInt = 255;
    static constexpr uint8_t Max() noexcept { return 255; }
};
template <>
struct SampleTraits<uint16_t>
{
    static constexpr int kType = -2;
    static constexpr uint32_t kMaxInt = 65535;
    static constexpr uint16_t Max() noexcept { return 65535; }
};
template <>
struct SampleTraits<float>
{
    static constexpr int kType = -3;
    static constexpr uint32_t kMaxInt = 1;
    static constexpr float Max() noexcept { return 1.0f; }
};

template <class T>
struct SampleTag
{
    using type = T;
};

// Calls f(SampleTag<T>{}) with the sample type of channel type (-1, -2, -3)
// and returns its result; any other type answers a value-initialised result
// without calling f. Nest calls to dispatch several arguments; put each
// nest in the file that should instantiate its combinations.
template <class F>
auto DispatchSampleType(int type, F&& f) -> decltype(f(SampleTag<uint8_t>{}))
{
    switch (type) {
    case -1: return f(SampleTag<uint8_t>{});
    case -2: return f(SampleTag<uint16_t>{});
    case -3: return f(SampleTag<float>{});
    default: return decltype(f(SampleTag<uint8_t>{})){};
    }
}

// GetArgType of an instantiation over the sample types T...: the channel
// type of argument i, 0 beyond the arity.
template <class... T>
inline int ArgTypeOf(int i) noexcept
{
    constexpr int types[] = {SampleTraits<T>::kType...};
    return (i >= 0 && i < int(sizeof...(T))) ? types[i] : 0;
}

inline bool IsSupportedSampleType(int type) noexcept { return type == -1 || type == -2 || type == -3; }

// Working type of a multi-source operation: 16-bit if any source is 16-bit,
// float if all are float, otherwise 8-bit.
template <class... S>
struct WorkTypeOf
{
    static constexpr bool kAny16 = (std::is_same<S, uint16_t>::value || ...);
    static constexpr bool kAllFloat = (std::is_same<S, float>::value && ...);
    using type = std::conditional_t<kAny16, uint16_t, std::conditional_t<kAllFloat, float, uint8_t>>;
};
template <class... S>
using WorkType = typename WorkTypeOf<S...>::type;

// Convert between sample types by the element rules (float to integer
// clamps).
template <class To, class From>
inline To Cvt(From v) noexcept
{
    return ConvertElement<To, From>(v);
}

// A zero sample: 0, or a float that compares equal to 0 (-0 yes, NaN no).
template <class T>
inline bool IsZeroSample(T v) noexcept
{
    return v == T(0);
}
template <class T>
inline bool IsFullSample(T v) noexcept
{
    return v == SampleTraits<T>::Max();
}
// The complement in the sample's full scale.
inline uint8_t Complement(uint8_t v) noexcept { return uint8_t(255 - v); }
inline uint16_t Complement(uint16_t v) noexcept { return uint16_t(65535 - v); }
inline float Complement(float v) noexcept { return 1.0f - v; }

// Rounded products and interpolations in a working type. Unsigned 32-bit
// arithmetic; no term can overflow (65535 * 65535 + 32767 < 2^32).
inline uint8_t MulW(uint8_t a, uint8_t b) noexcept { return uint8_t((uint32_t(a) * b + 127u) / 255u); }
inline uint16_t MulW(uint16_t a, uint16_t b) noexcept { return uint16_t((uint32_t(a) * b + 32767u) / 65535u); }
inline float MulW(float a, float b) noexcept { return a * b; }

inline uint8_t LerpW(uint8_t a, uint8_t b, uint8_t k) noexcept
{
    return uint8_t((uint32_t(a) * (255u - k) + uint32_t(b) * k + 127u) / 255u);
}
inline uint16_t LerpW(uint16_t a, uint16_t b, uint16_t k) noexcept
{
    // a * (65535 - k) + b * k <= 65535 * 65535: fits with the addend.
    return uint16_t((uint32_t(a) * (65535u - k) + uint32_t(b) * k + 32767u) / 65535u);
}
inline float LerpW(float a, float b, float k) noexcept { return (1.0f - k) * a + b * k; }

// Opacity clamped to [0, 1]; NaN passes the clamp unchanged.
inline float ClampOpacity(float x) noexcept
{
    if (x > 1.0f)
        return 1.0f;
    if (x < 0.0f)
        return 0.0f;
    return x;
}
// The clamped opacity in a sample type: trunc(c * 255 + 0.5),
// trunc(c * 65535 + 0.5) or c itself; NaN gives 0 in the integer forms.
template <class T>
inline T OpacityIn(float x) noexcept
{
    const float c = ClampOpacity(x);
    if constexpr (std::is_same<T, float>::value) {
        return c;
    } else {
        const float p = c * float(SampleTraits<T>::kMaxInt) + 0.5f;
        if (!(p >= 1.0f))
            return T(0);
        return T(uint32_t(p));
    }
}

// The test every operation body makes before it hands a piece to its SSE row
// kernel: at least two elements, a multiple of 16, and a processor level that
// runs the kernels' files (they are compiled for SSE4.1).
inline bool UseSseRows(PieceSize size) noexcept
{
    return size.width >= 2 && (size.width & 15) == 0 && GetSimdLevel() >= kSimdSse41;
}

} // namespace Zorpa::DataStorage
