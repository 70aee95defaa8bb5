// Seamless texture synthesis from a small grey sample: the target is covered
// by square blocks copied from the sample, each block overlapping its left and
// upper neighbours; the block's source position is the one whose overlap
// strips best match what is already laid (least sum of squared differences),
// and the overlaps are cross-faded. The position is searched coarse to fine:
// over every position of the sample's coarsest pyramid level by FFT
// cross-correlation plus a summed-area table of the squared sample, then
// among 3 x 3 candidates at each finer level. Deterministic: the same
// arguments always give the same bytes, whatever the job pool's size
// (blocks are laid on the pool side by side, each after the blocks it
// overlaps).
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Effects {

// src: srcW x srcH bytes, stride srcW; dst: dstW x dstH bytes, stride dstW
// (its prior content does not matter). The caller ensures 1 <= blockW <= srcW,
// 1 <= blockH <= srcH, 0 <= overlapX < blockW, 0 <= overlapY < blockH,
// L >= 1. Levels whose block would be empty (blocks smaller than 2^L) are not
// used: L is lowered until the coarsest block has at least one pixel a side
// (or to 1). Returns false when the progress object reported cancellation
// after a block row (dst then holds the blocks laid so far, the rows above
// whole); progress advances by the target rows each block row covers, from
// the pool's threads.
bool GenerateTexture(Zorpa::DataStorage::ProgressData* progress, int srcW, int srcH, int dstW, int dstH, int blockW,
                     int blockH, int overlapX, int overlapY, int L, const uint8_t* src, uint8_t* dst);

// Block size n, overlap o and level count L the Texture effect uses for a
// scaled sample whose smaller side is m (m >= 1).
struct TextureBlockSizes
{
    int block = 1;
    int overlap = 0;
    int levels = 1;
};
TextureBlockSizes TextureSizesForSample(int m);

// The coarse search on its own, for tests: sample (sw x sh floats) and the
// block's template (bw x bh floats) are compared over the overlap region
// (left strip of ox columns when left is set, upper strip of oy rows when up
// is set). Returns the offset (x, y) of least cost, scanning rows outside,
// columns inside, first of equal costs winning, as the generator does.
struct TexturePos
{
    int x = 0;
    int y = 0;
};
TexturePos TextureCoarseSearch(const float* sample, int sw, int sh, const float* block, int bw, int bh, int ox, int oy,
                               bool left, bool up);

} // namespace Zorpa::Effects
