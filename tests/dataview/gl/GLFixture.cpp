/*
 * Runs one scene on a raster and an OpenGL offscreen device and measures how far the resulting
 * frames differ. SetUp makes both devices at size_, and DrawBoth takes each through begin, scene,
 * end and read, leaving the images in rasterFrame_ and glFrame_. Tests pass these to CompareFrames
 * for differences at equal positions, or to UnmatchedWithin, which forgives small shifts. A
 * missing device is skipped and its image stays as it was, so tests check gl_ before they draw.
 */
#include "GLFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Zorpa::GPU::Test {

FrameDiff CompareFrames(const QImage& a0, const QImage& b0)
{
    FrameDiff d;
    const QImage a = a0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = b0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size()) {
        // One more than two 8-bit channels can differ by, so any limit on maxDiff fails.
        d.maxDiff = 256;
        return d;
    }
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int m = 0;
            // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha. 0xFF102030 against
            // 0xFF132030 gives a pixel maximum of 3, adds 3 to the sum and counts as differing.
            for (int s = 0; s < 32; s += 8) {
                const int diff = std::abs(int((pa[x] >> s) & 0xFF) - int((pb[x] >> s) & 0xFF));
                sum += diff;
                m = std::max(m, diff);
            }
            // Strictly greater, so worst is the first pixel in row order that reaches the maximum.
            if (m > d.maxDiff) {
                d.maxDiff = m;
                d.worst = QPoint(x, y);
            }
            if (m > 2)
                d.differing++;
        }
    }
    // The mean is over channels: a 256 x 192 frame has 196608 of them, so a mean of 0.5 stands for
    // 98304 levels in total. Two null images give 0 / 0, a NaN, which fails a less-than check.
    d.meanDiff = sum / (4.0 * a.width() * a.height());
    return d;
}

namespace {

// Expects images of one size. A line at x = 20 in a and x = 21 in b matches with r = 1 through dx
// = 1; with r = 0 it would be counted.
int unmatchedOneWay(const QImage& a, const QImage& b, int r)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb va = a.pixel(x, y);
            if (va == b.pixel(x, y))
                continue;
            bool found = false;
            for (int dy = -r; dy <= r && !found; ++dy) {
                for (int dx = -r; dx <= r && !found; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= b.width() || yy >= b.height())
                        continue;
                    const QRgb vb = b.pixel(xx, yy);
                    found = std::abs(qRed(va) - qRed(vb)) <= 2 && std::abs(qGreen(va) - qGreen(vb)) <= 2 &&
                            std::abs(qBlue(va) - qBlue(vb)) <= 2 && std::abs(qAlpha(va) - qAlpha(vb)) <= 2;
                }
            }
            if (!found) {
                ++count;
                if (qEnvironmentVariableIsSet("ZORPA_TEST_VERBOSE"))
                    fprintf(stderr, "unmatched %d,%d %08x\n", x, y, unsigned(va));
            }
        }
    }
    return count;
}

} // namespace

int UnmatchedWithin(const QImage& a, const QImage& b, int r)
{
    // One direction is not enough. If b has an extra thin line, the background pixels of a find
    // background beside it and count nothing; only the search from b to a sees it.
    return unmatchedOneWay(a, b, r) + unmatchedOneWay(b, a, r);
}

void DeviceTest::SetUp()
{
    raster_ = GPUDevice::CreateOffscreen(Backend::Raster, size_);
    gl_ = GPUDevice::CreateOffscreen(Backend::OpenGL, size_, &glError_);
}

void DeviceTest::TearDown()
{
    gl_.reset();
    raster_.reset();
}

void DeviceTest::DrawBoth(const std::function<void(GPUDevice&)>& scene)
{
    for (GPUDevice* dev : {raster_.get(), gl_.get()}) {
        if (!dev)
            continue;
        dev->MakeCurrent();
        ASSERT_TRUE(dev->BeginFrame(size_));
        scene(*dev);
        dev->EndFrame(true);
        (dev == raster_.get() ? rasterFrame_ : glFrame_) = dev->ReadFrame();
        dev->DoneCurrent();
    }
}

void DeviceTest::Fill(GPUDevice& dev, cTexture& t, int w, int h, int format,
                      const std::function<void(uint8_t*, int, int)>& texel, int minF, int magF)
{
    dev.MakeCurrent();
    t.Setup(w, h, format, 1, false, minF, magF);
    cTexture::sLock lock;
    ASSERT_TRUE(t.Lock(lock, false));
    const int ts = TexelSize(format);
    // Rows are stepped by the lock's pitch, which need not equal width times texel size. With a
    // pitch of 512 and 4-byte texels, (3, 2) lies at byte 2 * 512 + 3 * 4 = 1036.
    for (int y = 0; y < lock.rows; ++y)
        for (int x = 0; x < t.Width(); ++x)
            texel(lock.texels + size_t(y) * lock.pitch + size_t(x) * ts, x, y);
    ASSERT_TRUE(t.Unlock(lock));
    dev.DoneCurrent();
}

} // namespace Zorpa::GPU::Test
