// Moving runs of tile elements between the planar channels of a plane and one
// interleaved pixel buffer, and the per-thread scratch buffers those buffers
// come from.
//
// Planes keep one tiled channel per channel id; colour converters, texture
// uploads and samplers want interleaved pixels described by a PixelFormat.
// packPixelRow gathers the elements of a run from one cursor per channel into
// interleaved pixels; unpackPixelRow scatters them back. Values are copied as
// stored: the channels must have the format's common type.
//
// A run is `count` elements from element index `index` of each cursor's tile
// (index = (y mod 64) * 64 + (x mod 64)); it may span several whole tile rows.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"

#include <cstdint>

namespace Zorpa::DataStorage {

// Copies elements index .. index + count - 1 of the tile of each cursor into
// count consecutive pixels of dst: entry i of the format (placeholders
// skipped; cursor k belongs to the k-th entry that is not a placeholder)
// lands at dst + offset(i) + j * pixel size. Placeholder bytes are not
// written. Formats whose common type is -1, -2, -3 or -4 are handled; mixed
// and user-type formats write nothing. A run reaching past the tile is cut
// at its end; a negative index, count <= 0 or a cursor on no tile writes
// nothing (for that cursor).
void packPixelRow(uint8_t* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& format, int index,
                  int count);

// The reverse: element j of each non-placeholder entry, read at src +
// offset(i) + j * pixel size, goes to element index + j of the next write
// cursor's tile. Same type rule and limits.
void unpackPixelRow(DataChannel::TileReadWrite* cursors, const uint8_t* src, const PixelFormat& format, int index,
                    int count);

// The calling thread's two scratch buffers. Each starts at 64 KiB on the
// thread's first request and is replaced by one of exactly `size` bytes
// (old content dropped) when a larger size is asked; buffers never shrink.
// With zero set, the first size bytes are cleared. A pointer stays valid
// until the same thread asks the same buffer for more, or ends. The two are
// independent (a conversion packs into the first and converts into the
// second). 64-byte aligned.
uint8_t* threadScratchBuffer1(uint64_t size, bool zero = false);
uint8_t* threadScratchBuffer2(uint64_t size, bool zero = false);

// The per-thread record behind the two functions.
struct ThreadScratchBuffer
{
    static constexpr uint64_t kInitialSize = 0x10000;

    // Current capacities of the calling thread's buffers (0 before its first
    // request).
    static uint64_t FirstCapacity();
    static uint64_t SecondCapacity();
};

} // namespace Zorpa::DataStorage
