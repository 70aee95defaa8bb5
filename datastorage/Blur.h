// Box and Gaussian blur of channels.
//
// A Gaussian of standard deviation sigma is emulated along each axis by three
// successive passes of a fractional box filter (a narrow odd box and the next
// wider one, mixed so that the variance matches). Each pass is a running sum,
// so its cost does not depend on the radius. The two axes run one after the
// other, vertical first, through a transposed float intermediate, so that both
// directions walk down the rows of 64-column bands; colour can be blurred
// premultiplied by alpha. Tiles deep inside uniform runs are not computed but
// written as shared uniform tiles.
//
// The bands of one direction are independent and are handed to the job pool
// (each job has its own band buffers); the result does not depend on how the
// bands are split.
#pragma once

#include "datastorage/Rect.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Zorpa::DataStorage {

class DataChannel;
class DataPyramid;
class PixelPlane;
class ProgressData;

// One axis of the blur.
struct BoxBlurParams
{
    int32_t radius = 1;     // outermost taps at -radius and +radius
    int32_t passes = 3;     // box passes along the axis
    float narrowWeight = 1; // g / wL, narrow box of width 2r - 1
    float wideWeight = 0;   // (1 - g) / wU, wide box of width 2r + 1
    float innerWeight = 1;  // narrow + wide: taps with |k| < r
    int32_t marginOne = 1;  // tiles one pass can reach beyond a tile
    int32_t marginAll = 1;  // tiles all passes can reach
    bool zeroSigma = true;  // |sigma| <= 1e-6
};

void boxBlurSetup(float sigma, int passes, BoxBlurParams& out);
// xy[0] for x, xy[1] for y.
void boxBlurSetupXY(BoxBlurParams (&xy)[2], float sigmaX, float sigmaY, int passes);

// One box pass over rows [64 chunk, min(64 chunk + 64, length)) of a band of
// length rows and columns columns (source rows sourceStride floats apart).
// sums holds the running value of every column on entry (the filtered value
// of the row above the chunk) and on exit. Output row j, column c goes to
// destination[j * destinationStep + c], or to destination[c * destinationStep
// + j] when transposed. Rows outside [0, length) repeat the edge rows.
void boxBlurPass(const float* source, float* destination, float* sums, const BoxBlurParams& params, int chunk,
                 int length, int columns, int sourceStride, int destinationStep, bool transposed);
// The same, four columns at a time (four rows at a time with a 4 x 4
// transposition when transposed); columns are read and written in groups of
// four, so buffers are padded to a multiple of four columns. Bit-identical to
// boxBlurPass.
void boxBlurPassSse(const float* source, float* destination, float* sums, const BoxBlurParams& params, int chunk,
                    int length, int columns, int sourceStride, int destinationStep, bool transposed);
// The same pass over a band of 64 columns whose rows are held in rings:
// row j of the input at in + ((j / 64) % inHeld * 64 + j % 64) * 64, of the
// output likewise in out (outHeld chunks), or, when out is null, written
// transposed to t[c * 64 + (j - 64 chunk)] for c < columns only.
// Bit-identical to boxBlurPass.
void boxBlurRingPassSse(const float* in, int inHeld, float* out, int outHeld, float* t, int columns, float* sums,
                        const BoxBlurParams& params, int chunk, int length);
// destination[c * destinationStep + j] = source[j * sourceStride + c] for the
// rows of the chunk (an axis without blur).
void transposeBand(const float* source, float* destination, int chunk, int length, int columns, int sourceStride,
                   int destinationStep);
// The running value before row l of a band: the clamped convolution at l - 1
// when the rows above l repeat row l.
void boxBlurInitialSums(const float* source, float* sums, const BoxBlurParams& params, int firstRow, int length,
                        int columns, int sourceStride);

// CPUID leaf 1, EDX bit 25.
bool cpuHasSse();

// out = in with every run of set bits shrunk by n at each end that borders a
// clear bit (the two ends of the vector do not count as clear).
void erodeRuns(std::vector<uint8_t>& out, const std::vector<uint8_t>& in, int count, int n);

// Scratch of one band job: two band buffers, the running sums and the
// per-tile uniform bits of the band.
struct BlurBandScratch
{
    std::vector<float> a, b, sums;
    std::vector<uint8_t> uniform, stable, deep;
    std::vector<float> uniformValue;
    std::vector<float> alphaRow; // one row of blurred alpha while storing
};

// Buffers of one blur call, reused for every channel and band. Jobs take a
// scratch set for their run and give it back; sets are made on demand, so
// nested or concurrent jobs never share one.
class BlurScratchPool
{
public:
    // maxLength: the longest band (the larger side of the processed region).
    explicit BlurScratchPool(int maxLength);
    std::unique_ptr<BlurBandScratch> Acquire();
    void Release(std::unique_ptr<BlurBandScratch> s);
    int Length() const { return m_length; }
    int PaddedLength() const { return m_padded; }
    int TilesAlong() const { return m_tiles; }

private:
    int m_length;
    int m_padded;
    int m_tiles;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<BlurBandScratch>> m_free;
};

// The workspace of one blurred plane of element type T (the band data are
// float whatever T is).
template <typename T>
class BlurWorkspace : public BlurScratchPool
{
public:
    using BlurScratchPool::BlurScratchPool;
};

// One direction: passes box passes down the columns of region of source
// (element type S), written transposed into destination (element type D):
// source (x, y) lands at destination (placement.x + (y - region.y1),
// placement.y + (x - region.x1)); only destination pixels inside writeRect are
// written. Nothing outside clip is read; at clip's edges the edge pixel
// repeats. premultiplyAlpha (S channel, source coordinates) multiplies colour
// by alpha on loading; unpremultiplyAlpha (float, destination coordinates)
// divides the result where |alpha| > 1e-6. (S, D) in {(u8, f), (u16, f),
// (f, u8), (f, u16), (f, f)}.
template <typename S, typename D>
bool boxBlurBands(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                  const DataChannel* unpremultiplyAlpha, const BoxBlurParams& params, BlurScratchPool& workspace,
                  const Detail::RectT<int>& region, const Detail::RectT<int>& writeRect, const Detail::RectT<int>& clip,
                  const Detail::PointT<int>& placement, ProgressData* progress, bool clampToUnit);

// The processed region of a two-direction blur of rect: rect grown by passes x
// radius per axis, clipped, aligned outward to the tile grid within clip.
Detail::RectT<int> blurProcessedRegion(const Detail::RectT<int>& rect, const Detail::RectT<int>& clip,
                                       const BoxBlurParams (&xy)[2]);

// Both directions for one channel of type T. transposed is a float channel of
// the processed region's transposed size. Only rect (within clip) is written;
// with writes, only the parts of those rectangles inside rect and clip: the
// region processed is still rect's, so every pixel written has the value the
// blur of rect gives it, and the second direction runs only over the rows
// the rectangles cover.
template <typename T>
bool blurChannelTwoPass(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                        const DataChannel* unpremultiplyAlpha, DataChannel& transposed, const BoxBlurParams (&xy)[2],
                        BlurWorkspace<T>& workspace, const Detail::RectT<int>& rect, const Detail::RectT<int>& clip,
                        ProgressData* progress, bool clampToUnit,
                        const std::vector<Detail::RectT<int>>* writes = nullptr);

// Which walk the two-direction blurs take: the one that holds less memory
// (Chosen, the default), always through the transposed channel of the whole
// region, or streamed wherever it can be; for tests comparing the walks,
// which give the same bits. Returns the previous setting.
enum class BlurWalk { Chosen, TwoChannel, Streamed };
BlurWalk SetBlurWalkForTesting(BlurWalk walk);
// SetBlurWalkForTesting(on ? Chosen : TwoChannel); true when it was not
// TwoChannel.
bool SetBlurStreamingForTesting(bool on);

// Blurs a float channel into another or into itself over rect (within clip).
// Sigmas both <= 0 copy the rectangle.
bool gaussBlurChannel(const DataChannel& source, DataChannel& destination, const float sigma[2],
                      const Detail::RectT<int>& rect, const Detail::RectT<int>& clip, ProgressData* progress,
                      bool clampToUnit);

// Blurs the channels of mask from level 0 of source into destination (same
// size and element type T), writing only rect within clip. alphaAware blurs
// colour premultiplied by alpha.
template <typename T>
bool blurPyramidToPlane(const DataPyramid& source, PixelPlane& destination, const float sigma[2],
                        const Detail::RectT<int>& rect, uint32_t mask, const Detail::RectT<int>& clip,
                        ProgressData* progress, bool clampToUnit, bool alphaAware);
// The same blur of rect, written only inside the rectangles of writes (a
// frame of strips, say): each written pixel is what blurPyramidToPlane gives
// it, and no plane of the whole blurred rect is needed.
template <typename T>
bool blurPyramidToPlaneParts(const DataPyramid& source, PixelPlane& destination, const float sigma[2],
                             const Detail::RectT<int>& rect, const std::vector<Detail::RectT<int>>& writes,
                             uint32_t mask, const Detail::RectT<int>& clip, ProgressData* progress, bool clampToUnit,
                             bool alphaAware);

} // namespace Zorpa::DataStorage
