// Shared set-up of the device tests: one offscreen device per backend of the
// same size, and frame comparison with an oracle's tolerances.
#pragma once

#include "dataview/gpu/GLDevice.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/RasterDevice.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Zorpa::GPU::Test {

struct FrameDiff
{
    int maxDiff = 0;
    double meanDiff = 0.0;
    int differing = 0; // pixels with any channel off by more than 2
    QPoint worst;
};

// Channel differences of two premultiplied frames of one size.
FrameDiff CompareFrames(const QImage& a, const QImage& b);
// Pixels of a whose value is not found in b within a (2r+1)^2 neighbourhood
// (tolerance 2 per channel), and the other way round: decorations that agree
// within r pixels give 0.
int UnmatchedWithin(const QImage& a, const QImage& b, int r);

// Both backends on one size; GL is null when no context can be made (the
// test then fails through RequireGL).
class DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Draws the same scene on both devices; scene runs inside a frame with
    // the device current.
    void DrawBoth(const std::function<void(GPUDevice&)>& scene);
    // Fills a texture on a device (made current) from a function of (x, y)
    // giving 0xAARRGGBB texels in A8R8G8B8, or raw bytes for other formats.
    static void Fill(GPUDevice& dev, cTexture& t, int w, int h, int format,
                     const std::function<void(uint8_t* texel, int x, int y)>& texel, int minF = 0, int magF = 0);

    QSize size_{256, 192};
    std::unique_ptr<GPUDevice> raster_;
    std::unique_ptr<GPUDevice> gl_;
    QString glError_;
    QImage rasterFrame_;
    QImage glFrame_;
};

#define REQUIRE_GL()                                                                                                   \
    do {                                                                                                               \
        ASSERT_TRUE(gl_) << "no OpenGL context: " << glError_.toStdString();                                           \
    } while (0)

} // namespace Zorpa::GPU::Test
