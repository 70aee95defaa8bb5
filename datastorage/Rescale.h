// Resampling of images to another size: exact area averaging of a pyramid's
// full-size level into a smaller plane, and three routines on interleaved
// 4-channel 8-bit buffers (area average, integer box reduction and the bicubic
// rescale that picks between the three).
//
// All of them report to an optional progress object, stop when it is
// cancelled (leaving the rows or tiles not reached unwritten) and split their
// work over the job pool.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class ProgressData;
class DataPyramid;
class PixelPlane;

using uchar = unsigned char;
using ushort = unsigned short;

// One destination position of a bicubic axis: the weights of source taps
// k - 1, k, k + 1, k + 2, and whether a tap can fall outside the source.
struct BicubicTap
{
    float w0 = 0, w1 = 0, w2 = 0, w3 = 0;
    int32_t k = 0;
    bool edge = false;
};

// Cubic convolution kernel of Keys with a = -0.75.
float bicubicKernel(float x);

// dstSize taps mapping pixel centres of dstSize onto srcSize (positions
// before the first source centre are pinned to it).
std::vector<BicubicTap> makeBicubicTable(int srcSize, int dstSize);

// Area average of level 0 of source into destination, whose size is not
// larger in either axis and which already holds a channel of type T for each
// channel id (from 1) of level 0. T is uchar, ushort or float; clampToUnit
// matters for float only.
template <typename T, typename Pyramid, typename Plane>
void rescaleSumming(const Pyramid& source, Plane& destination, ProgressData* progress, bool clampToUnit);

// The same for a sample type given at run time (kChannelU8, kChannelU16 or
// kChannelFloat, as DataChannel::Type names them). False, with destination
// untouched, for any other type.
bool rescaleSummingOfType(int32_t channelType, const DataPyramid& source, PixelPlane& destination,
                          ProgressData* progress, bool clampToUnit);

// Interleaved buffers of N bytes a pixel, rows packed. alphaIndex 0..N-1
// names the alpha byte (colour is then weighted by it); anything else means no
// alpha.
//
// Area average; dst is not larger than src in either axis and may be src.
template <typename T, int N>
void rescaleSumming(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight,
                    ProgressData* progress, bool clampToUnit, int alphaIndex);

// Box reduction by integer factors: dstWidth = ceil(srcWidth / factorX),
// dstHeight = ceil(srcHeight / factorY). dst may be src.
template <typename T, int N>
void reduceBoxed(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight, int factorX,
                 int factorY, ProgressData* progress);

// Any pair of sizes; dst and src are different buffers. Reductions to half or
// less go through the box reduction or the area average, never a bicubic
// pass over a large reduction.
template <typename T, int N>
void rescaleBicubic(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight,
                    ProgressData* progress, bool clampToUnit, int alphaIndex);

// One-byte grey pixels (N = 1 only): the same choice of box reduction, area
// average and cubic pass as rescaleBicubic, without alpha; the flag has no
// effect.
template <typename T, int N>
void rescaleBSpline(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight,
                    ProgressData* progress, bool flag);
template <>
void rescaleBSpline<uint8_t, 1>(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth,
                                int srcHeight, ProgressData* progress, bool flag);

} // namespace Zorpa::DataStorage
