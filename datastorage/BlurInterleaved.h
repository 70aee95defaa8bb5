// Gaussian blur of an interleaved 8-bit buffer (channels bytes per pixel,
// rows one after another), the buffer sister of the channel blur in Blur.h:
// the same three box passes per axis (boxBlurSetup, boxBlurPass), vertical
// first into a transposed float intermediate, then horizontal back into the
// bytes. Each stage walks its source in strips 64 pixels wide and each strip
// in bands of 64 rows, so one strip lives in the workspace's two band
// buffers and its running sums.
//
// With an alpha channel, colour channels are blurred premultiplied by alpha
// and divided by the blurred alpha afterwards (saturated to 0..255); a pixel
// whose blurred alpha is 0 keeps colour 0. The result inside rect equals a
// blur of the whole image whose edges repeat the border pixels: the work
// area is rect widened by passes x radius per axis (then to whole tiles).
//
// Runs on the caller's thread; a workspace and an intermediate must not be
// shared by two calls at once. Cancelling through the progress object stops
// at the next check (before each channel and stage, after each band):
// finished channels are complete, the current one may be partly written and
// the alpha channel is not written.
#pragma once

#include "datastorage/Blur.h"
#include "datastorage/Rect.h"

#include <QSize>

#include <cstdint>

namespace Zorpa::DataStorage {

class ProgressData;

// src and dst may be the same buffer; strides are in pixels. channelMask
// holds one byte per channel (non-zero: blur it); unflagged channels are
// copied whole when src != dst and left alone in place. intermediate holds
// at least w x h floats, or is null (allocated for the call). workspace is
// built for max(w, h). sigma: x then y; both <= 0 copies (or, in place, does
// nothing). alphaIndex: the alpha channel's index, -1 for none.
void gaussBlurInterleaved(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int channels,
                          const uint8_t* channelMask, float* intermediate, BlurWorkspace<uint8_t>& workspace,
                          const float sigma[2], const Detail::RectT<int>& rect, const QSize& size,
                          ProgressData* progress, int alphaIndex);

} // namespace Zorpa::DataStorage
