// Row packing between tile cursors and interleaved pixels, and the
// per-thread scratch buffers.
#include "datastorage/RowPacking.h"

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

} // namespace

void packPixelRow(uint8_t* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& format, int index,
                  int count)
{
    if (!dst || !cursors || !ClipRun(index, count))
        return;
    switch (format.CommonType()) {
    case kChannelU8:
        PackAll<1>(dst, cursors, format, index, count);
        break;
    case kChannelU16:
        PackAll<2>(dst, cursors, format, index, count);
        break;
    case kChannelFloat:
        PackAll<4>(dst, cursors, format, index, count);
        break;
    case kChannelDouble:
        PackAll<8>(dst, cursors, format, index, count);
        break;
    default:
        break; // mixed or user types: nothing
    }
}

void unpackPixelRow(DataChannel::TileReadWrite* cursors, const uint8_t* src, const PixelFormat& format, int index,
                    int count)
{
    if (!src || !cursors || !ClipRun(index, count))
        return;
    switch (format.CommonType()) {
    case kChannelU8:
        UnpackAll<1>(cursors, src, format, index, count);
        break;
    case kChannelU16:
        UnpackAll<2>(cursors, src, format, index, count);
        break;
    case kChannelFloat:
        UnpackAll<4>(cursors, src, format, index, count);
        break;
    case kChannelDouble:
        UnpackAll<8>(cursors, src, format, index, count);
        break;
    default:
        break;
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

uint64_t ThreadScratchBuffer::FirstCapacity()
{
    return t_scratch.first.capacity;
}

uint64_t ThreadScratchBuffer::SecondCapacity()
{
    return t_scratch.second.capacity;
}

} // namespace Zorpa::DataStorage
