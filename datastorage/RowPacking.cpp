// Row packing between tile cursors and interleaved pixels, and the
// per-thread scratch buffers.
#include "datastorage/RowPacking.h"

#include "datastorage/RowPackingKernels.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Zorpa::DataStorage {

namespace {

constexpr int kTileElements = DataChannel::kTileElements;

// Cuts a run to the tile; false when nothing is left.
bool ClipRun(int index, int& count)
{
    if (index < 0 || index >= kTileElements || count <= 0)
        return false;
    count = std::min(count, kTileElements - index);
    return true;
}

// The element copies are fixed-size memcpy calls, which the compiler turns
// into single loads and stores; the element size is decided once per call.
template <int N>
void Gather(uint8_t* dst, int pixelSize, const uint8_t* src, int count)
{
    for (int j = 0; j < count; ++j, dst += pixelSize, src += N)
        std::memcpy(dst, src, N);
}

template <int N>
void Scatter(uint8_t* dst, const uint8_t* src, int pixelSize, int count)
{
    for (int j = 0; j < count; ++j, dst += N, src += pixelSize)
        std::memcpy(dst, src, N);
}

template <int N>
void PackAll(uint8_t* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& f, int index, int count)
{
    int k = 0;
    for (int i = 0; i < f.Count(); ++i) {
        if (f.Id(i) == kChannelNone)
            continue;
        const uint8_t* data = cursors[k++].data();
        if (data)
            Gather<N>(dst + f.Offset(i), f.PixelSize(), data + size_t(index) * N, count);
    }
}

template <int N>
void UnpackAll(DataChannel::TileReadWrite* cursors, const uint8_t* src, const PixelFormat& f, int index, int count)
{
    int k = 0;
    for (int i = 0; i < f.Count(); ++i) {
        if (f.Id(i) == kChannelNone)
            continue;
        uint8_t* data = cursors[k++].data();
        if (data)
            Scatter<N>(data + size_t(index) * N, src + f.Offset(i), f.PixelSize(), count);
    }
}

// Four 8-bit channels into 32-bit pixels (the BGRA and RGBA layouts every
// screen and file path uses): one word per pixel, which the compiler
// vectorises, instead of four strided byte stores.
bool IsFourBytes(const PixelFormat& f)
{
    if (f.Count() != 4 || f.PixelSize() != 4 || f.CommonType() != kChannelU8)
        return false;
    for (int i = 0; i < 4; ++i)
        if (f.Id(i) == kChannelNone)
            return false;
    return true; // offsets are then 0, 1, 2, 3
}

void PackFour(uint8_t* dst, const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, int count)
{
    for (int j = 0; j < count; ++j) {
        const uint32_t w = uint32_t(s0[j]) | uint32_t(s1[j]) << 8 | uint32_t(s2[j]) << 16 | uint32_t(s3[j]) << 24;
        std::memcpy(dst + 4 * size_t(j), &w, 4);
    }
}

// Three 8-bit channels into 3-byte pixels (RGB and BGR, the colour
// converters' sources): sixteen pixels at a time by byte shuffles where the
// processor has them, instead of three strided byte stores per pixel.
bool IsThreeBytes(const PixelFormat& f)
{
    if (f.Count() != 3 || f.PixelSize() != 3 || f.CommonType() != kChannelU8)
        return false;
    for (int i = 0; i < 3; ++i)
        if (f.Id(i) == kChannelNone)
            return false;
    return true; // offsets are then 0, 1, 2
}

void PackThree(uint8_t* dst, const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, int count)
{
    int j = GetSimdLevel() >= kSimdSse41 ? RowPackingKernels::PackThreeSse41(dst, s0, s1, s2, count) : 0;
    for (; j < count; ++j) {
        dst[3 * size_t(j)] = s0[j];
        dst[3 * size_t(j) + 1] = s1[j];
        dst[3 * size_t(j) + 2] = s2[j];
    }
}

void UnpackFour(uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, const uint8_t* src, int count)
{
    for (int j = 0; j < count; ++j) {
        uint32_t w;
        std::memcpy(&w, src + 4 * size_t(j), 4);
        d0[j] = uint8_t(w);
        d1[j] = uint8_t(w >> 8);
        d2[j] = uint8_t(w >> 16);
        d3[j] = uint8_t(w >> 24);
    }
}

} // namespace

void packPixelRow(uint8_t* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& format, int index,
                  int count)
{
    if (!dst || !cursors || !ClipRun(index, count))
        return;
    if (IsFourBytes(format) && cursors[0].data() && cursors[1].data() && cursors[2].data() && cursors[3].data()) {
        PackFour(dst, cursors[0].data() + index, cursors[1].data() + index, cursors[2].data() + index,
                 cursors[3].data() + index, count);
        return;
    }
    if (IsThreeBytes(format) && cursors[0].data() && cursors[1].data() && cursors[2].data()) {
        PackThree(dst, cursors[0].data() + index, cursors[1].data() + index, cursors[2].data() + index, count);
        return;
    }
    switch (format.CommonType()) {
    case kChannelU8: PackAll<1>(dst, cursors, format, index, count); break;
    case kChannelU16: PackAll<2>(dst, cursors, format, index, count); break;
    case kChannelFloat: PackAll<4>(dst, cursors, format, index, count); break;
    case kChannelDouble: PackAll<8>(dst, cursors, format, index, count); break;
    default: break; // mixed or user types: nothing
    }
}

void unpackPixelRow(DataChannel::TileReadWrite* cursors, const uint8_t* src, const PixelFormat& format, int index,
                    int count)
{
    if (!src || !cursors || !ClipRun(index, count))
        return;
    if (IsFourBytes(format) && cursors[0].data() && cursors[1].data() && cursors[2].data() && cursors[3].data()) {
        UnpackFour(cursors[0].data() + index, cursors[1].data() + index, cursors[2].data() + index,
                   cursors[3].data() + index, src, count);
        return;
    }
    switch (format.CommonType()) {
    case kChannelU8: UnpackAll<1>(cursors, src, format, index, count); break;
    case kChannelU16: UnpackAll<2>(cursors, src, format, index, count); break;
    case kChannelFloat: UnpackAll<4>(cursors, src, format, index, count); break;
    case kChannelDouble: UnpackAll<8>(cursors, src, format, index, count); break;
    default: break;
    }
}

// ---- scratch buffers --------------------------------------------------------

namespace {

constexpr std::align_val_t kAlign{64};

struct ScratchBuffer
{
    uint64_t capacity = 0;
    uint8_t* data = nullptr;

    ~ScratchBuffer() { Free(); }
    void Free() noexcept
    {
        if (data)
            ::operator delete[](data, kAlign);
        data = nullptr;
        capacity = 0;
    }
    uint8_t* Get(uint64_t size, bool zero)
    {
        if (!data || capacity < size) {
            const uint64_t want = data ? size : std::max(size, ThreadScratchBuffer::kInitialSize);
            // Free first: the old content is not kept, and two large blocks
            // at once would double the peak. A failed allocation leaves an
            // empty record and throws std::bad_alloc.
            Free();
            data = static_cast<uint8_t*>(::operator new[](size_t(want), kAlign));
            capacity = want;
        }
        if (zero && size > 0)
            std::memset(data, 0, size_t(size));
        return data;
    }
};

struct ScratchRecord
{
    ScratchBuffer first;
    ScratchBuffer second;
};

// One record per thread, created on the first request and freed with both
// buffers when the thread ends.
thread_local ScratchRecord t_scratch;

} // namespace

uint8_t* threadScratchBuffer1(uint64_t size, bool zero)
{
    ScratchRecord& r = t_scratch;
    // Both buffers come to life together at the initial size.
    if (!r.second.data)
        r.second.Get(0, false);
    return r.first.Get(size, zero);
}

uint8_t* threadScratchBuffer2(uint64_t size, bool zero)
{
    ScratchRecord& r = t_scratch;
    if (!r.first.data)
        r.first.Get(0, false);
    return r.second.Get(size, zero);
}

uint64_t ThreadScratchBuffer::FirstCapacity() { return t_scratch.first.capacity; }

uint64_t ThreadScratchBuffer::SecondCapacity() { return t_scratch.second.capacity; }

} // namespace Zorpa::DataStorage
