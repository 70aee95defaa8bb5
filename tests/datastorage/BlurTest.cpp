// Box and Gaussian blur: the published box parameters and impulse response,
// a double-precision direct convolution as reference (also over images with
// large uniform areas, where the uniform-tile shortcut runs), SSE against
// scalar bit for bit, alpha-aware blurring, rectangles, clipping, cancel, and
// the blur of a rectangle written only inside a frame of parts.
#include "datastorage/Blur.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Gives the channel type code for an element type, to pass where the tests otherwise write
// kChannelU8 and its siblings. The last branch takes whatever is neither uint8_t nor uint16_t, so
// a call with another type, double for example, would also yield -3 instead of failing to compile.
template <typename T>
int typeOf()
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return -1;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return -2;
    else
        return -3;
}

// Overwrites the whole channel from a tightly packed vector: the stride is given in bytes, width
// times sizeof(T), with no padding between rows. v must hold width * height elements and T must be
// the channel's element type; neither is checked here.
template <typename T>
void put(DataChannel& ch, const std::vector<T>& v)
{
    setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

// The counterpart of put: the whole channel as a packed vector, so that pixel (x, y) is found at y
// * width + x. The tests index the results in this way throughout.
template <typename T>
std::vector<T> get(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * ch.height());
    getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

// Three passes of the mixed box along each axis, edges repeated, in double:
// vertical first, then horizontal.
std::vector<double> referenceBlur(const std::vector<double>& img, int w, int h, float sx, float sy)
{
    // Index 0 holds the parameters along x, index 1 those along y. The weights come from the setup
    // under test, which BoxBlurSetup checks by itself; what stays independent here is the
    // summation.
    BoxBlurParams xy[2];
    boxBlurSetupXY(xy, sx, sy, 3);
    // One pass as a plain weighted sum over 2 * radius + 1 taps, with no running sum whose
    // rounding could build up. The two outermost taps take wideWeight, the others innerWeight.
    // With sigma 1 (weights 1/6, 2/3, 1/6) the input {6, 0, 0} gives {5, 1, 0}: the first value
    // counts twice at the left edge, as its own centre and as its repeated neighbour.
    auto pass1d = [](const std::vector<double>& in, int n, const BoxBlurParams& p) {
        std::vector<double> out(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = -p.radius; k <= p.radius; ++k) {
                const double wgt = (k == -p.radius || k == p.radius) ? double(p.wideWeight) : double(p.innerWeight);
                // The clamp repeats the edge sample for taps beyond either end. It holds for a
                // radius larger than n too, when many taps fall on the same end sample. n must be
                // at least 1.
                s += wgt * in[size_t(std::clamp(j + k, 0, n - 1))];
            }
            out[size_t(j)] = s;
        }
        return out;
    };
    std::vector<double> a = img;
    // The zeroSigma test sits in the loop condition, so an axis without blur is skipped as a whole
    // and its values stay bit for bit what they were.
    for (int x = 0; x < w && !xy[1].zeroSigma; ++x) {
        std::vector<double> col(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            col[size_t(y)] = a[size_t(y) * w + x];
        // Three passes, the same count that was given to boxBlurSetupXY. The weights are chosen so
        // that three passes together reach the variance sigma squared, so the two numbers must
        // change together.
        for (int p = 0; p < 3; ++p)
            col = pass1d(col, h, xy[1]);
        for (int y = 0; y < h; ++y)
            a[size_t(y) * w + x] = col[size_t(y)];
    }
    // Reads from a, which by now holds the vertically blurred values; reading img here would lose
    // the first direction.
    for (int y = 0; y < h && !xy[0].zeroSigma; ++y) {
        std::vector<double> row(a.begin() + ptrdiff_t(y) * w, a.begin() + ptrdiff_t(y + 1) * w);
        for (int p = 0; p < 3; ++p)
            row = pass1d(row, w, xy[0]);
        std::copy(row.begin(), row.end(), a.begin() + ptrdiff_t(y) * w);
    }
    return a;
}

// Large uniform blocks (several tiles) around a detailed area.
std::vector<uint8_t> blockImage(int w, int h)
{
    // The borders lie on the 64-sample tile grid: 320 is 5 tiles, 448 is 7 and 192 is 3, so the
    // tiles left and right of the detailed strip are wholly uniform. An image at most 320 wide has
    // neither strip nor right part and is 80 throughout.
    std::vector<uint8_t> img(size_t(w) * h);
    // A fixed seed: two calls with the same size return the same image, which lets a test build
    // source and reference separately.
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The detailed strip takes values from 60 to 199, the blocks are 80, 200 and 20. No
            // value is below 20, so the tests can use 7 as a mark for pixels that were not
            // written: a blur of this image cannot come near it.
            uint8_t v;
            if (x < 320)
                v = 80;
            else if (x >= 448)
                v = y < 192 ? 200 : 20;
            else
                v = uint8_t(60 + (rng() % 140));
            img[size_t(y) * w + x] = v;
        }
    return img;
}

// Largest difference inside r between 8-bit results and the unrounded reference. The reference is
// rounded half up first, so that 80.4 against a stored 80 counts as 0 and a limit of 1.0 means one
// level. Both arrays are w wide and r must lie inside them; it is not clipped here, and an empty r
// gives 0.
double maxAbs(const std::vector<uint8_t>& a, const std::vector<double>& ref, const Rect& r, int w)
{
    double m = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            m = std::max(m, std::fabs(double(a[size_t(y) * w + x]) - std::floor(ref[size_t(y) * w + x] + 0.5)));
    return m;
}

} // namespace

// Checks the parameters in two ways: against listed numbers, and by the properties that make three
// box passes stand in for a Gaussian, a weight sum of 1 and the right variance. For sigma 2 the
// pass is 0.1, three taps of 0.26667, 0.1: the sum is 1, the variance 2 * 0.26667 + 8 * 0.1 =
// 1.3333, and three passes give 4.
TEST(BoxBlurSetup, PublishedParameters)
{
    struct Case
    {
        float sigma;
        int radius;
        // An inner weight of 0 means that no weights are listed for this case; the sum and the
        // variance still are checked.
        float inner, wide;
        // The expected margins agree with the reach counted in 64-sample tiles, rounded up. Radius
        // 50 reaches 50 samples in one pass, which is 1 tile, and 150 in three, which is 3; radius
        // 20 reaches 60 in three passes and stays at 1.
        int marginOne, marginAll;
        bool zero;
    };
    for (const Case c : {Case{0.0f, 1, 1.0f, 0.0f, 1, 1, true}, Case{1.0f, 1, 2.0f / 3, 1.0f / 6, 1, 1, false},
                         Case{2.0f, 2, 0.26667f, 0.1f, 1, 1, false}, Case{20.0f, 20, 0, 0, 1, 1, false},
                         Case{50.0f, 50, 0, 0, 1, 3, false}}) {
        SCOPED_TRACE(c.sigma);
        BoxBlurParams p;
        boxBlurSetup(c.sigma, 3, p);
        EXPECT_EQ(p.radius, c.radius);
        EXPECT_EQ(p.passes, 3);
        if (c.inner > 0) {
            EXPECT_NEAR(p.innerWeight, c.inner, 1e-5);
            EXPECT_NEAR(p.wideWeight, c.wide, 1e-5);
        }
        // One pass sums to 1: 2r - 1 inner taps and two outer taps.
        EXPECT_NEAR((2 * p.radius - 1) * p.innerWeight + 2 * p.wideWeight, 1.0, 1e-5);
        // The three passes have the variance sigma^2.
        double var = 0;
        // The second moment of one pass about its centre. Variances add when passes follow each
        // other, hence the factor 3 below.
        for (int k = -p.radius; k <= p.radius; ++k)
            var += k * k * ((k == -p.radius || k == p.radius) ? p.wideWeight : p.innerWeight);
        // The tolerance grows with the variance, as the weights are floats: about 0.001 for sigma
        // 0 and 2.5 for sigma 50, whose variance is 2500.
        EXPECT_NEAR(3 * var, double(c.sigma) * c.sigma, 1e-3 * (1 + c.sigma * c.sigma));
        EXPECT_EQ(p.marginOne, c.marginOne);
        EXPECT_EQ(p.marginAll, c.marginAll);
        EXPECT_EQ(p.zeroSigma, c.zero);
    }
    BoxBlurParams xy[2];
    // Unequal sigmas show that each axis gets its own parameters, and in which order: x first,
    // then y.
    boxBlurSetupXY(xy, 2.0f, 0.0f, 3);
    EXPECT_EQ(xy[0].radius, 2);
    EXPECT_TRUE(xy[1].zeroSigma);
}

// A single 1 in a field of zeros makes the result the kernel itself. The blur runs in place, with
// the same channel as source and destination.
TEST(GaussBlurChannel, ImpulseResponseIsTheOuterProductOfThePublishedKernel)
{
    DataChannel ch(QSize(200, 150), kChannelFloat);
    const float one = 1.0f;
    fillRect(ch, Rect(100, 70, 101, 71), &one);
    const float sigma[2] = {1.0f, 1.0f};
    ASSERT_TRUE(gaussBlurChannel(ch, ch, sigma, ch.bounds(), ch.bounds(), nullptr, false));
    // The pass (1, 4, 1) / 6 convolved with itself gives (1, 8, 18, 8, 1) / 36, and once more (1,
    // 12, 51, 88, 51, 12, 1) / 216. The centre pixel is therefore 88 * 88 / 46656, about 0.166,
    // and everything more than 3 samples away on either axis must be 0.
    const double k[7] = {1, 12, 51, 88, 51, 12, 1};
    const auto v = get<float>(ch);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const int dx = x - 100, dy = y - 70;
            const double expect =
                (std::abs(dx) <= 3 && std::abs(dy) <= 3) ? k[dx + 3] * k[dy + 3] / (216.0 * 216.0) : 0.0;
            ASSERT_NEAR(v[size_t(y) * 200 + x], expect, 2e-7) << x << "," << y;
        }
}

// Runs both versions of the pass over the same random rows, chunk by chunk, and compares the
// output and the running sums as bytes. A tolerance would not do: other tests require equal
// results whichever SIMD level is set.
TEST(BoxBlurPass, SseEqualsScalarBitForBit)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-2.0f, 300.0f);
    for (float sigma : {0.7f, 1.0f, 2.0f, 9.0f, 40.0f})
        for (int length : {1, 3, 64, 130, 257})
            for (int columns : {64, 37, 3})
                for (bool transposed : {false, true}) {
                    BoxBlurParams p;
                    boxBlurSetup(sigma, 3, p);
                    // The length rounded up to a multiple of 4, for instance 130 to 132. It is the
                    // row stride of the transposed output, in which a column of the source becomes
                    // a row.
                    const int padded = (length + 3) & ~3;
                    std::vector<float> src(size_t(64) * length);
                    for (float& f : src)
                        f = d(rng);
                    const int step = transposed ? padded : 64;
                    // Room for both layouts: 64 rows of padded samples when transposed, length
                    // rows of 64 otherwise. The maximum with 64 and the extra 64 leave spare space
                    // after short outputs.
                    std::vector<float> a(size_t(64) * std::max(padded, 64) + 64, 0.0f), b = a;
                    std::vector<float> sa(64), sb(64);
                    // The sums are the state carried from one chunk to the next. Each version
                    // starts from the same values and then updates its own array, so the chunks
                    // must run in ascending order from 0 and none may be left out.
                    boxBlurInitialSums(src.data(), sa.data(), p, 0, length, 64, 64);
                    sb = sa;
                    for (int chunk = 0; chunk * 64 < length; ++chunk) {
                        boxBlurPass(src.data(), a.data(), sa.data(), p, chunk, length, columns, 64, step, transposed);
                        boxBlurPassSse(src.data(), b.data(), sb.data(), p, chunk, length, columns, 64, step,
                                       transposed);
                    }
                    for (int c = 0; c < columns; ++c) {
                        // Equal sums after the last chunk show that the two did not drift apart in
                        // state that the written rows might not reveal. memcmp also tells 0.0 from
                        // -0.0, which == would not.
                        ASSERT_EQ(std::memcmp(&sa[size_t(c)], &sb[size_t(c)], 4), 0);
                        for (int j = 0; j < length; ++j) {
                            // Transposed, column c is a row of its own and j runs along it;
                            // otherwise the layout is that of the source, 64 samples to a row.
                            // Columns from `columns` on are not compared.
                            const size_t i = transposed ? size_t(c) * step + j : size_t(j) * step + c;
                            ASSERT_EQ(std::memcmp(&a[i], &b[i], 4), 0)
                                << "sigma " << sigma << " length " << length << " column " << c << " row " << j;
                        }
                    }
                }
}

// The ring pass reads its rows from a ring holding only the chunks it still
// needs and writes into a one-chunk ring or a 64 x 64 transposed block, of
// which it may touch only the first `columns` rows.
TEST(BoxBlurPass, RingPassEqualsTheBandPassBitForBit)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-2.0f, 300.0f);
    // Sigma 1200 reaches over more chunks than the pass keeps slots for.
    for (float sigma : {0.7f, 2.0f, 9.0f, 40.0f, 70.0f, 1200.0f})
        for (int length : {1, 5, 64, 130, 257, 500, 2600})
            for (int columns : {64, 37, 3})
                for (bool transposed : {false, true}) {
                    BoxBlurParams p;
                    boxBlurSetup(sigma, 3, p);
                    const int chunks = (length + 63) / 64;
                    // m is the radius in chunks, rounded up: how many chunks after the current one
                    // must be loaded before the pass may run. Radius 1 to 64 gives 1, radius 70
                    // gives 133 / 64 = 2.
                    const int m = (63 + p.radius) / 64;
                    // Slots for m chunks ahead, for radius + 1 rows behind (rounded up to chunks)
                    // and for the current chunk. Radius 70 gives 2 + 2 + 1 = 5. A short input
                    // needs no more slots than it has chunks: length 130 has 3.
                    const int held = std::min(chunks, m + (p.radius + 64) / 64 + 1);
                    const int padded = (length + 3) & ~3;
                    std::vector<float> src(size_t(64) * length);
                    for (float& f : src)
                        f = d(rng);
                    const int step = transposed ? padded : 64;
                    std::vector<float> a(size_t(64) * std::max(padded, 64) + 64, 0.0f);
                    std::vector<float> sa(64), sb(64);
                    // The initial sums are still taken from the whole source; the ring is first
                    // filled in the loop below.
                    boxBlurInitialSums(src.data(), sa.data(), p, 0, length, 64, 64);
                    sb = sa;
                    // The filler -7 lies outside the source range of -2 to 300. In the ring it
                    // makes a read of a row that was never loaded change the result; in the output
                    // it marks samples that were not written.
                    std::vector<float> ring(size_t(held) * 64 * 64, -7.0f), out(64 * 64, -7.0f);
                    int loaded = -1;
                    for (int chunk = 0; chunk < chunks; ++chunk) {
                        // Loads chunks until the one m ahead of the current is present, or the
                        // last one. `loaded` is the index of the newest chunk in the ring, -1 at
                        // first, so the first round loads chunks 0 to m and each later one at most
                        // one more.
                        for (; loaded < std::min(chunk + m, chunks - 1); ++loaded)
                            for (int j = (loaded + 1) * 64; j < std::min((loaded + 2) * 64, length); ++j)
                                std::memcpy(&ring[(size_t(((j / 64) % held)) * 64 + size_t(j % 64)) * 64],
                                            &src[size_t(j) * 64], 64 * sizeof(float));
                        // The output block is reused for each chunk, so the mark has to be
                        // renewed; otherwise the samples of the previous chunk would hide a
                        // missing or a stray write.
                        std::fill(out.begin(), out.end(), -7.0f);
                        // The reference pass covers the full 64 columns whatever `columns` is, as
                        // the comparison of the sums at the end needs all of them.
                        boxBlurPass(src.data(), a.data(), sa.data(), p, chunk, length, 64, 64, step, transposed);
                        // One of the two destinations is null: rows go to a ring of a single slot,
                        // transposed samples to a 64 x 64 block. The output therefore starts at 0
                        // in each chunk, unlike the reference, which fills one large array.
                        boxBlurRingPassSse(ring.data(), held, transposed ? nullptr : out.data(), 1,
                                           transposed ? out.data() : nullptr, columns, sb.data(), p, chunk, length);
                        for (int c = 0; c < 64; ++c) {
                            for (int j = chunk * 64; j < std::min(chunk * 64 + 64, length); ++j) {
                                const size_t i = transposed ? size_t(c) * step + j : size_t(j) * step + c;
                                // Position inside the one-chunk output, where rows count from the
                                // start of the chunk. Row 130 of chunk 2 is row 2 here, while i
                                // still uses 130.
                                const size_t o =
                                    transposed ? size_t(c) * 64 + (j - chunk * 64) : size_t(j % 64) * 64 + c;
                                // `columns` limits the transposed output only. With rows as output
                                // the test expects all 64 columns to be right, even for 37 or 3.
                                if (transposed && c >= columns) {
                                    ASSERT_EQ(out[o], -7.0f) << "wrote past the columns, sigma " << sigma;
                                    continue;
                                }
                                ASSERT_EQ(std::memcmp(&a[i], &out[o], 4), 0)
                                    << "sigma " << sigma << " length " << length << " column " << c << " row " << j;
                            }
                        }
                    }
                    // All 64 sums must agree, also for columns whose output was held back:
                    // `columns` limits what is written, not what is summed.
                    ASSERT_EQ(std::memcmp(sa.data(), sb.data(), 64 * sizeof(float)), 0);
                }
}

// The image is 10 by 6 whole tiles with uniform blocks, so both the shortcut for uniform tiles and
// the real convolution contribute to one result. The reference knows no tiles, so a seam between
// the two would show as a difference.
TEST(BlurPyramidToPlane, MatchesDirectConvolutionAcrossUniformAreasOnBothSimdPaths)
{
    const int w = 640, h = 384;
    const auto img = blockImage(w, h);
    std::vector<double> dimg(img.begin(), img.end());
    PixelPlane src(1u << 1, kChannelU8, QSize(w, h));
    put(*src.GetChannelForWrite(1), img);
    DataPyramid pyr(src);
    for (auto [sx, sy] : {std::pair{2.0f, 2.0f}, {20.0f, 20.0f}, {7.0f, 0.0f}, {0.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "sigma " << sx << ", " << sy);
        const auto ref = referenceBlur(dimg, w, h, sx, sy);
        const float sigma[2] = {sx, sy};
        std::vector<uint8_t> results[2];
        for (int simd : {0, 1}) {
            // Sets the level for this round only and puts the former one back at the end of the
            // loop body, also when an ASSERT leaves the test.
            ScopedSimdLevel level(simd ? DetectSimdLevel() : 0);
            PixelPlane dst(1u << 1, kChannelU8, QSize(w, h));
            ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst, sigma, Rect(0, 0, w, h), 1u << 1, Rect(0, 0, w, h),
                                                    nullptr, true, false));
            results[simd] = get<uint8_t>(*dst.GetChannel(1));
            // One level is allowed against the double reference, since the blur computes in float
            // before it rounds. Between the two SIMD levels nothing is allowed: the comparison
            // after the loop is exact.
            EXPECT_LE(maxAbs(results[simd], ref, Rect(0, 0, w, h), w), 1.0);
            if (sx > 0 && sy > 0) {
                // Deep inside the left block the tiles are the shared uniform
                // tile of 80, the same object a fill of 80 yields.
                DataChannel probe(QSize(64, 64), kChannelU8);
                const uint8_t v80 = 80;
                fillRect(probe, probe.bounds(), &v80);
                const DataChannel* out = dst.GetChannel(1);
                // Tile (1, 2) covers x 64 to 127 and y 128 to 191. The widest blur here, radius 20
                // in three passes, reaches 60 samples, so it reads up to x = 187, far from the
                // border of the block at 320.
                EXPECT_TRUE(out->isTileUniform(out->tileIndex(1, 2)));
                // Compares tile identity, not contents: a tile of its own filled with 80 would
                // pass a comparison of values and still fail here.
                EXPECT_EQ(out->tileAt(out->tileIndex(1, 2)), probe.tileAt(0));
            }
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

TEST(BlurPyramidToPlane, SingleAxisSigmaBlursOnlyThatAxis)
{
    // Horizontal stripes survive a blur along x exactly; vertical stripes are
    // blurred by it and survive a blur along y.
    const int w = 200, h = 140;
    std::vector<uint8_t> rows(size_t(w) * h), cols(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Stripes 3 pixels wide, alternating 10 and 230. Sigma 2 has radius 2, so even a
            // single pass reaches across a stripe's border and must change the picture in the
            // direction it crosses.
            rows[size_t(y) * w + x] = uint8_t((y / 3) % 2 ? 230 : 10);
            cols[size_t(y) * w + x] = uint8_t((x / 3) % 2 ? 230 : 10);
        }
    PixelPlane src(kColorsRGB, kChannelU8, QSize(w, h));
    put(*src.GetChannelForWrite(2), rows);
    put(*src.GetChannelForWrite(3), cols);
    DataPyramid pyr(src);
    for (int axis : {0, 1}) {
        const float sigma[2] = {axis == 0 ? 2.0f : 0.0f, axis == 1 ? 2.0f : 0.0f};
        PixelPlane dst(kColorsRGB, kChannelU8, QSize(w, h));
        // 0x1c flags the channels 2, 3 and 4. The test fills and checks the first two.
        ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst, sigma, Rect(0, 0, w, h), 0x1cu, Rect(0, 0, w, h), nullptr,
                                                true, false));
        const auto r = get<uint8_t>(*dst.GetChannel(2));
        const auto c = get<uint8_t>(*dst.GetChannel(3));
        // The pattern constant along the blurred axis must come back exactly, without the usual
        // one level of tolerance; the other one must have changed, which shows that the blur did
        // run.
        EXPECT_EQ(axis == 0 ? r : c, axis == 0 ? rows : cols);
        EXPECT_NE(axis == 0 ? c : r, axis == 0 ? cols : rows);
    }
}

// The colour is weighted by alpha, blurred and divided by the blurred alpha. Left of x = 100 the
// picture is opaque with R 255 and G 0, right of it transparent with G 255. A blur that ignored
// alpha would mix that G into the border; the weighted one gives it weight 0.
TEST(BlurPyramidToPlane, AlphaAwareKeepsColourOfOpaqueSideAndClearsFarTransparentArea)
{
    const int w = 256, h = 192;
    PixelPlane src(kMaskRGB, kChannelU8, QSize(w, h));
    std::vector<uint8_t> r(size_t(w) * h), g(size_t(w) * h), a(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool left = x < 100;
            r[size_t(y) * w + x] = left ? 255 : 0;
            g[size_t(y) * w + x] = left ? 0 : 255; // hidden colour that must not bleed
            a[size_t(y) * w + x] = left ? 255 : 0;
        }
    put(*src.GetChannelForWrite(2), r);
    put(*src.GetChannelForWrite(3), g);
    put(*src.GetChannelForWrite(13), a);
    DataPyramid pyr(src);
    PixelPlane dst(kMaskRGB, kChannelU8, QSize(w, h));
    const float sigma[2] = {4.0f, 4.0f};
    ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst, sigma, Rect(0, 0, w, h), kMaskRGB, Rect(0, 0, w, h), nullptr,
                                            true, true));
    const auto R = get<uint8_t>(*dst.GetChannel(2));
    const auto G = get<uint8_t>(*dst.GetChannel(3));
    const auto A = get<uint8_t>(*dst.GetChannel(13));
    std::vector<double> da(a.begin(), a.end());
    const auto refA = referenceBlur(da, w, h, 4.0f, 4.0f);
    EXPECT_LE(maxAbs(A, refA, Rect(0, 0, w, h), w), 1.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            // While some alpha is left, the division restores the colour of the opaque side
            // exactly, even where A is only 1.
            if (A[i] > 0) {
                ASSERT_EQ(R[i], 255) << x << "," << y;
                ASSERT_EQ(G[i], 0) << x << "," << y;
            }
            // From x = 192, 92 pixels past the border, the blur no longer reaches opaque pixels:
            // alpha is 0 and the colour must be 0, not the hidden 255. Pixels nearer the border
            // whose alpha rounds to 0 are left unchecked.
            if (x >= 192) {
                ASSERT_EQ(A[i], 0);
                ASSERT_EQ(R[i], 0);
                ASSERT_EQ(G[i], 0);
            }
        }
    // Alpha alone with alphaAware: blurred like any channel.
    PixelPlane dst2(kMaskRGB, kChannelU8, QSize(w, h));
    ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst2, sigma, Rect(0, 0, w, h), 1u << 13, Rect(0, 0, w, h), nullptr,
                                            true, true));
    EXPECT_LE(maxAbs(get<uint8_t>(*dst2.GetChannel(13)), refA, Rect(0, 0, w, h), w), 1.0);
}

// The clip limits what may be read, the rectangle what may be written, and a pixel is written
// where both hold it. The poisoned source and the mark 7 in the destination make a breach of
// either visible.
TEST(BlurPyramidToPlane, WritesOnlyRectAndReadsOnlyClip)
{
    const int w = 300, h = 220;
    auto img = blockImage(640, 384);
    std::vector<uint8_t> src8(size_t(w) * h);
    // Takes columns 300 to 599 of the block image, so all its areas fit into the narrower picture:
    // 80 up to x = 19, detail up to 147, then 200, and 20 from y = 192 on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            src8[size_t(y) * w + x] = img[size_t(y) * 640 + x + 300];
    const Rect clip(13, 7, 250, 190);
    // Outside the clip the source holds values that would show if read.
    auto poisoned = src8;
    // 255 is above every value of the source, so a sample read from outside would raise the
    // result. It would show most at the right, where the written area ends at x = 249, right
    // beside the first poisoned column.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!clip.Contains(x, y))
                poisoned[size_t(y) * w + x] = 255;
    PixelPlane src(1u << 1, kChannelU8, QSize(w, h));
    put(*src.GetChannelForWrite(1), poisoned);
    DataPyramid pyr(src);
    PixelPlane dst(1u << 1, kChannelU8, QSize(w, h));
    const uint8_t seven = 7;
    fillRect(*dst.GetChannelForWrite(1), Rect(0, 0, w, h), &seven);
    const Rect rect(30, 20, 280, 150);
    const float sigma[2] = {3.0f, 2.0f};
    ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst, sigma, rect, 1u << 1, clip, nullptr, true, false));
    const auto out = get<uint8_t>(*dst.GetChannel(1));
    // Reference: the clip's crop blurred with its edges repeated.
    const int cw = clip.Width(), chh = clip.Height();
    std::vector<double> crop(size_t(cw) * chh);
    for (int y = 0; y < chh; ++y)
        for (int x = 0; x < cw; ++x)
            crop[size_t(y) * cw + x] = src8[size_t(y + clip.y1) * w + x + clip.x1];
    // Blurring the crop makes the reference repeat the clip's edge samples, which is what the blur
    // has to do at a clip instead of reading on.
    const auto ref = referenceBlur(crop, cw, chh, 3.0f, 2.0f);
    // Here (30, 20) to (250, 150): the clip cuts the rectangle at the right, the rectangle bounds
    // the other three sides.
    const Rect written = rect.Intersected(clip);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = out[size_t(y) * w + x];
            if (written.Contains(x, y))
                ASSERT_NEAR(v, std::floor(ref[size_t(y - clip.y1) * cw + x - clip.x1] + 0.5), 1) << x << "," << y;
            else
                ASSERT_EQ(v, 7) << x << "," << y;
        }
}

// The left 65 columns are 3, the rest keeps the 0 of a new channel. The same blur runs without and
// with clamping.
TEST(GaussBlurChannel, FloatValuesAboveOneSurviveUnlessClamped)
{
    DataChannel ch(QSize(130, 100), kChannelFloat);
    const float three = 3.0f;
    fillRect(ch, Rect(0, 0, 65, 100), &three);
    const float sigma[2] = {2.0f, 2.0f};
    DataChannel a(QSize(130, 100), kChannelFloat), b(QSize(130, 100), kChannelFloat);
    ASSERT_TRUE(gaussBlurChannel(ch, a, sigma, ch.bounds(), ch.bounds(), nullptr, false));
    ASSERT_TRUE(gaussBlurChannel(ch, b, sigma, ch.bounds(), ch.bounds(), nullptr, true));
    const auto va = get<float>(a), vb = get<float>(b);
    EXPECT_NEAR(va[10 * 130 + 5], 3.0f, 1e-5f);
    // The step lies between the columns 64 and 65. The kernel is symmetric, so what one loses the
    // other gains, and their mean is 1.5 whatever the sigma.
    EXPECT_NEAR((va[10 * 130 + 64] + va[10 * 130 + 65]) / 2, 1.5f, 1e-4f); // symmetric about the step
    for (float f : vb)
        ASSERT_LE(f, 1.0f);
    EXPECT_EQ(vb[10 * 130 + 5], 1.0f);
}

// With sigma 0 on both axes the blur is a copy, exact to the bit and still limited to the
// rectangle, unlike the interleaved blur, which copies the whole image.
TEST(BlurSigmaZero, CopiesTheRectangle)
{
    DataChannel src(QSize(100, 80), kChannelFloat), dst(QSize(100, 80), kChannelFloat);
    std::vector<float> v(100 * 80);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float(i % 97) / 97.0f;
    put(src, v);
    const float zero[2] = {0.0f, 0.0f};
    ASSERT_TRUE(gaussBlurChannel(src, dst, zero, Rect(10, 10, 50, 40), src.bounds(), nullptr, false));
    const auto out = get<float>(dst);
    // Sample (20, 20) has index 2020 and is 80 / 97 in the source, sample (5, 5) has index 505 and
    // is 20 / 97. Neither is 0, so the 0 expected below proves that the second was not copied.
    EXPECT_EQ(out[size_t(20) * 100 + 20], v[size_t(20) * 100 + 20]);
    EXPECT_EQ(out[size_t(5) * 100 + 5], 0.0f);

    PixelPlane plane(1u << 1, kChannelFloat, QSize(100, 80));
    put(*plane.GetChannelForWrite(1), v);
    DataPyramid pyr(plane);
    PixelPlane target(1u << 1, kChannelFloat, QSize(100, 80));
    ASSERT_TRUE(blurPyramidToPlane<float>(pyr, target, zero, Rect(0, 0, 100, 80), 1u << 1, Rect(0, 0, 100, 80), nullptr,
                                          false, false));
    EXPECT_EQ(get<float>(*target.GetChannel(1)), v);
}

// A blur cancelled before it starts must return false and leave the destination as it was. The
// same call with fresh progress then succeeds on the same destination.
TEST(BlurCancel, StopsWithFailure)
{
    PixelPlane plane(1u << 1, kChannelU16, QSize(300, 200));
    std::vector<uint16_t> v(300 * 200);
    // The product wraps at 65536, which spreads the values over the whole range; an accidental
    // write would hardly leave zeros.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint16_t(i * 7919);
    put(*plane.GetChannelForWrite(1), v);
    DataPyramid pyr(plane);
    PixelPlane dst(1u << 1, kChannelU16, QSize(300, 200));
    ProgressData progress;
    progress.SetCanceled(true);
    const float sigma[2] = {3.0f, 3.0f};
    EXPECT_FALSE(blurPyramidToPlane<uint16_t>(pyr, dst, sigma, Rect(0, 0, 300, 200), 1u << 1, Rect(0, 0, 300, 200),
                                              &progress, true, false));
    // Nothing reached the destination.
    for (uint16_t x : get<uint16_t>(*dst.GetChannel(1)))
        ASSERT_EQ(x, 0);
    // Not cancelled: the progress runs to its end.
    ProgressData p2;
    ASSERT_TRUE(blurPyramidToPlane<uint16_t>(pyr, dst, sigma, Rect(0, 0, 300, 200), 1u << 1, Rect(0, 0, 300, 200), &p2,
                                             true, false));
    // The steps counted on the way must add up to the announced total; the tolerance covers the
    // rounding of the fractions.
    EXPECT_NEAR(p2.Fraction(), 1.0, 1e-6);
}

// Each 0 clears the n entries on both sides of it. In the second case the 0 at index 3 with n = 2
// clears 1 to 5. In the third the zeros at both ends with n = 3 meet in the middle. A run without
// a 0 beside it stays whole even when n exceeds its length.
TEST(BlurUniformRuns, ErosionShrinksRunsAtClearNeighboursOnly)
{
    struct Case
    {
        std::vector<uint8_t> in;
        int n;
        std::vector<uint8_t> out;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 1, 1, 1, 1, 1}, 1, {1, 1, 0, 0, 0, 1, 1, 1, 1}}, // the ends of the vector do not erode
        {{1, 1, 1, 0, 1, 1, 1, 1, 1}, 2, {1, 0, 0, 0, 0, 0, 1, 1, 1}},
        {{0, 1, 1, 1, 1, 1, 0}, 3, {0, 0, 0, 0, 0, 0, 0}},
        {{1, 1, 1, 1}, 5, {1, 1, 1, 1}},
        {{1, 0, 1}, 0, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        // Empty on purpose: erodeRuns has to give the vector its size, and the comparison covers
        // the size too.
        std::vector<uint8_t> out;
        erodeRuns(out, c.in, int(c.in.size()), c.n);
        EXPECT_EQ(out, c.out);
    }
}

// First a uniform channel, where tiles wholly inside the rectangle must be the shared uniform tile
// and cut ones are filled in part; then a varied one, to compare a blur in place with one into
// another channel.
TEST(GaussBlurChannel, UniformChannelGivesSharedTilesInsideRectAndInPlaceEqualsCopy)
{
    DataChannel ch(QSize(300, 200), kChannelFloat);
    const float v = 0.25f;
    fillRect(ch, ch.bounds(), &v);
    DataChannel out(QSize(300, 200), kChannelFloat);
    const float sigma[2] = {5.0f, 5.0f};
    const Rect rect(10, 10, 250, 190);
    ASSERT_TRUE(gaussBlurChannel(ch, out, sigma, rect, ch.bounds(), nullptr, false));
    DataChannel probe(QSize(64, 64), kChannelFloat);
    fillRect(probe, probe.bounds(), &v);
    // Tile (1, 1) covers 64 to 127 on both axes, inside the rectangle (10, 10) to (250, 190). Tile
    // 0 is cut at 10 and has to keep its old samples outside.
    EXPECT_EQ(out.tileAt(out.tileIndex(1, 1)), probe.tileAt(0)); // wholly inside rect
    const auto o = get<float>(out);
    EXPECT_EQ(o[size_t(12) * 300 + 12], v);  // a tile cut by rect's border: filled
    EXPECT_EQ(o[size_t(5) * 300 + 5], 0.0f); // outside rect: untouched

    // In place equals into another channel.
    std::vector<float> data(300 * 200);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = float((i * 31) % 257) / 256.0f;
    put(ch, data);
    DataChannel copy(QSize(300, 200), kChannelFloat);
    // The blur into the copy has to come first, as the one in place overwrites the source.
    ASSERT_TRUE(gaussBlurChannel(ch, copy, sigma, ch.bounds(), ch.bounds(), nullptr, false));
    ASSERT_TRUE(gaussBlurChannel(ch, ch, sigma, ch.bounds(), ch.bounds(), nullptr, false));
    EXPECT_EQ(get<float>(ch), get<float>(copy));
}

// One image in double serves both types, as whole numbers for 16 bits and divided by 65535 for
// float, so a single reference is enough.
TEST(BlurPyramidToPlane, SixteenBitAndFloatMatchTheReference)
{
    const int w = 260, h = 190;
    std::vector<double> img(size_t(w) * h);
    std::mt19937 rng(9);
    // Cells of 40 x 30 pixels, bright and dark in turn, whose borders mostly miss the 64-sample
    // tile grid. The largest value is 58999, below the 16-bit limit.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img[size_t(y) * w + x] = (x / 40 + y / 30) % 2 ? 50000.0 + rng() % 9000 : 3000.0 + rng() % 500;
    const auto ref = referenceBlur(img, w, h, 3.5f, 1.5f);
    const float sigma[2] = {3.5f, 1.5f};
    const Rect all(0, 0, w, h);

    std::vector<uint16_t> v16(img.begin(), img.end());
    PixelPlane p16(1u << 1, kChannelU16, QSize(w, h));
    put(*p16.GetChannelForWrite(1), v16);
    PixelPlane d16(1u << 1, kChannelU16, QSize(w, h));
    ASSERT_TRUE(blurPyramidToPlane<uint16_t>(DataPyramid(p16), d16, sigma, all, 1u << 1, all, nullptr, true, false));
    const auto o16 = get<uint16_t>(*d16.GetChannel(1));

    std::vector<float> vf(img.size());
    for (size_t i = 0; i < img.size(); ++i)
        vf[i] = float(img[i] / 65535.0);
    PixelPlane pf(1u << 1, kChannelFloat, QSize(w, h));
    put(*pf.GetChannelForWrite(1), vf);
    PixelPlane df(1u << 1, kChannelFloat, QSize(w, h));
    ASSERT_TRUE(blurPyramidToPlane<float>(DataPyramid(pf), df, sigma, all, 1u << 1, all, nullptr, false, false));
    const auto of = get<float>(*df.GetChannel(1));
    for (size_t i = 0; i < img.size(); ++i) {
        ASSERT_NEAR(o16[i], std::floor(ref[i] + 0.5), 1.0) << i;
        // 2e-6 of the float range is about 0.13 of a 16-bit level, tighter than the whole level
        // allowed for the rounded integers above.
        ASSERT_NEAR(of[i], ref[i] / 65535.0, 2e-6) << i;
    }
}

// The rectangle starts and ends inside tiles, while the clip is the whole picture. Uniform tiles
// that the rectangle cuts must be written in part, even where the shortcut supplies their value.
TEST(BlurPyramidToPlane, PartialRectOnTheTileGridUsesTheShortcutAndStaysInside)
{
    const int w = 640, h = 384;
    const auto img = blockImage(w, h);
    std::vector<double> dimg(img.begin(), img.end());
    PixelPlane src(1u << 1, kChannelU8, QSize(w, h));
    put(*src.GetChannelForWrite(1), img);
    DataPyramid pyr(src);
    PixelPlane dst(1u << 1, kChannelU8, QSize(w, h));
    const uint8_t seven = 7;
    fillRect(*dst.GetChannelForWrite(1), Rect(0, 0, w, h), &seven);
    const Rect rect(70, 50, 500, 300);
    const float sigma[2] = {6.0f, 4.0f};
    ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, dst, sigma, rect, 1u << 1, Rect(0, 0, w, h), nullptr, true, false));
    const auto out = get<uint8_t>(*dst.GetChannel(1));
    const auto ref = referenceBlur(dimg, w, h, 6.0f, 4.0f);
    EXPECT_LE(maxAbs(out, ref, rect, w), 1.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!rect.Contains(x, y)) {
                // 7 occurs neither in the image nor in a blur of it, so a tile put in place whole
                // would be noticed at the rectangle's border.
                ASSERT_EQ(out[size_t(y) * w + x], 7) << x << "," << y;
            }
}

namespace {

// Two colour channels over large uniform blocks and one detailed area, and an
// alpha channel (varied, uniform, in uniform tiles of two values, or none),
// of element type T.
template <typename T>
PixelPlane FramePhoto(int w, int h, int alphaKind)
{
    // Kind 0 leaves channel 13 out altogether, so callers take the mask from the plane and skip
    // the ids it lacks.
    const uint32_t mask = (1u << 1) | (1u << 2) | (alphaKind ? 1u << 13 : 0u);
    PixelPlane p(mask, typeOf<T>(), QSize(w, h));
    const auto blocks = blockImage(w, h);
    // Stretches 8-bit values to the range of T: 255 becomes 65535 for 16 bits (255 * 257) and 1.0
    // for float. All types thus show the same picture.
    const double top = std::is_same_v<T, float> ? 1.0 / 255.0 : std::is_same_v<T, uint16_t> ? 257.0 : 1.0;
    std::mt19937 rng(11);
    for (int id : {1, 2, 13}) {
        if (!(mask & (1u << id)))
            continue;
        std::vector<T> v(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Channel 1 is the block image, channel 2 its complement. In pictures at most 320
                // wide they are constant, 80 and 175, and the variation comes from alpha.
                int b = blocks[size_t(y) * w + x];
                if (id == 2)
                    b = 255 - b;
                if (id == 13 && alphaKind == 3) {
                    // Columns of whole tiles of 200, of 0 and varied (the
                    // last column and row of tiles among them), crossed by
                    // a varied stripe.
                    const int kind = y >= h / 3 && y < h / 2 ? 2 : (x / 64 + 2) % 3;
                    // Tile columns 0, 1, 2 are varied, 200 and 0, and so on in turn. In a picture
                    // 1000 high the varied stripe covers the rows 333 to 499. Varied values run
                    // from 40 to 255, never 0.
                    b = kind == 0 ? 200 : kind == 1 ? 0 : int(40 + rng() % 216);
                } else if (id == 13) {
                    // Kind 2 is opaque throughout. Kind 1 is transparent in the triangle x + y <
                    // 200 at the top left and varied elsewhere, so colour meets alpha 0 along a
                    // slanted border.
                    b = alphaKind == 2 ? 255 : (x + y < 200 ? 0 : int(40 + rng() % 216));
                }
                v[size_t(y) * w + x] = T(double(b) * top);
            }
        put(*p.GetChannelForWrite(id), v);
    }
    return p;
}

// The blur through the transposed channel of the whole region, the walk
// the streamed one must equal to the bit, and the streamed walk wherever it
// can run (by default a mostly uniform source takes the other).
template <BlurWalk kWalk>
struct Walk
{
    // The setter returns the former walk, and the destructor puts it back. The object must be a
    // named local: an unnamed one would restore the setting at the end of its own statement,
    // before the blur runs.
    BlurWalk was = SetBlurWalkForTesting(kWalk);
    ~Walk() { SetBlurWalkForTesting(was); }
};
using TwoChannelWalk = Walk<BlurWalk::TwoChannel>;
using StreamedWalk = Walk<BlurWalk::Streamed>;

// One picture size with its sigmas and the clip, passed alike to the whole blur and to the one in
// parts. The rectangle is derived from the size.
struct PartsCase
{
    int w, h;
    float sigmaX, sigmaY;
    Rect clip;
};

// Declared ahead because the function below calls it. The parameters must match those of the
// definition further down, or the two become separate overloads.
template <typename T>
void ExpectPartsMatch(const PixelPlane& photo, const DataPyramid& pyr, const PixelPlane& whole, const float* sigma,
                      const Rect& rect, const Rect& clip, const std::vector<Rect>& strips, const PartsCase& c,
                      int alphaKind);

// Blurs the whole rectangle once by the two-channel walk and holds two sets of parts against that
// one result.
template <typename T>
void ExpectPartsOfTheWholeBlur(int alphaKind, const PartsCase& c)
{
    const int w = c.w, h = c.h;
    const PixelPlane photo = FramePhoto<T>(w, h, alphaKind);
    const DataPyramid pyr(photo);
    const uint32_t mask = photo.GetChannelMask();
    // A rectangle a few pixels inside the picture, (5, 3) to (630, 380) for 640 x 384, so parts
    // that touch the picture's edge are cut by it as well.
    const Rect clip = c.clip, rect(5, 3, w - 10, h - 4);
    const float sigma[2] = {c.sigmaX, c.sigmaY};
    PixelPlane whole(photo);
    {
        // The braces end the forced walk before ExpectPartsMatch forces the other one.
        const TwoChannelWalk walk;
        ASSERT_TRUE(blurPyramidToPlane<T>(pyr, whole, sigma, rect, mask, clip, nullptr, true, true));
    }
    // A frame of strips off the tile grid, overlapping at the corners, one
    // reaching out of rect and the picture, one empty; and bands across the
    // top and the bottom with a small part between them, whose rows leave
    // out rows of tiles in between.
    const std::vector<Rect> frame = {Rect(0, 0, w / 6, h),
                                     Rect(w - 63, 0, w + 60, h),
                                     Rect(0, 0, w, h / 5),
                                     Rect(0, h - h / 5, w, h),
                                     Rect(w / 3, h / 2, w / 3, h / 2 + 20),
                                     Rect(w / 2, h / 2, w / 2 + 10, h / 2 + 10)};
    const std::vector<Rect> bands = {Rect(0, 0, w, 40), Rect(w / 4, h / 2 + 3, w / 4 + 30, h / 2 + 9),
                                     Rect(0, h - 70, w, h)};
    for (const std::vector<Rect>* set : {&frame, &bands})
        ExpectPartsMatch<T>(photo, pyr, whole, sigma, rect, clip, *set, c, alphaKind);
}

// Blurs the given strips by the streamed walk into a plane filled with 7. Samples inside a strip,
// the rectangle and the clip must equal the whole blur byte for byte; the others must still be 7.
template <typename T>
void ExpectPartsMatch(const PixelPlane& photo, const DataPyramid& pyr, const PixelPlane& whole, const float* sigma,
                      const Rect& rect, const Rect& clip, const std::vector<Rect>& strips, const PartsCase& c,
                      int alphaKind)
{
    const int w = c.w, h = c.h;
    const uint32_t mask = photo.GetChannelMask();
    PixelPlane parts(mask, typeOf<T>(), QSize(w, h));
    std::vector<T> seven(size_t(w) * h, T(7));
    for (int id : {1, 2, 13})
        if (mask & (1u << id))
            put(*parts.GetChannelForWrite(id), seven);
    {
        const StreamedWalk walk;
        ASSERT_TRUE(blurPyramidToPlaneParts<T>(pyr, parts, sigma, rect, strips, mask, clip, nullptr, true, true));
    }
    for (int id : {1, 2, 13}) {
        if (!(mask & (1u << id)))
            continue;
        const auto a = get<T>(*parts.GetChannel(id));
        const auto b = get<T>(*whole.GetChannel(id));
        size_t written = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A pixel in several overlapping strips counts once. The empty strip contains no
                // pixel and must cause no write.
                bool inside = false;
                for (const Rect& s : strips)
                    inside |= s.Intersected(rect).Intersected(clip).Contains(x, y);
                const size_t i = size_t(y) * w + x;
                if (inside) {
                    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(T)), 0)
                        << w << " x " << h << " sigma " << c.sigmaX << ", " << c.sigmaY << " channel " << id << " at "
                        << x << "," << y << " alpha kind " << alphaKind << ": " << double(a[i]) << " against "
                        << double(b[i]);
                    ++written;
                } else {
                    ASSERT_EQ(a[i], T(7)) << "channel " << id << " at " << x << "," << y;
                }
            }
        // Guards against a comparison that passes because hardly anything was inside. For 640 x
        // 384 the bands cover 103 rows of 625 columns and a small part of 180 pixels, 64555 in all
        // against the 25600 required.
        EXPECT_GT(written, size_t(w) * 40);
    }
}

} // namespace

TEST(BlurPyramidToPlaneParts, WritesTheWholeBlursValuesInsideTheParts)
{
    // Without alpha, with varied alpha (colour blurred premultiplied), with
    // uniform alpha and with alpha in uniform tiles of two values, in every
    // element type. A short picture takes the walk through a transposed
    // channel; tall ones stream the first direction (a wide radius holds
    // more rows per band), and a clip off the tile grid leaves out the
    // uniform-tile shortcut and runs the second direction's bands one after
    // the other.
    const PartsCase cases[] = {
        {640, 384, 4.5f, 3.0f, Rect(0, 0, 640, 384)},
        {300, 1000, 4.5f, 3.0f, Rect(0, 0, 300, 1000)},
        {260, 1300, 2.0f, 70.0f, Rect(0, 0, 260, 1300)},
        {333, 900, 6.0f, 5.0f, Rect(3, 5, 330, 897)},
        // A clip on the grid at the top left that cuts the last column and
        // row of tiles short of the picture's edge.
        {300, 1000, 4.5f, 3.0f, Rect(0, 0, 290, 990)},
    };
    // The inner loop covers the four alpha kinds. The photo and the reference blur are built anew
    // for each kind and type, so no state passes from one run to the next.
    for (const PartsCase& c : cases)
        for (int alphaKind : {0, 1, 2, 3}) {
            ExpectPartsOfTheWholeBlur<uint8_t>(alphaKind, c);
            ExpectPartsOfTheWholeBlur<uint16_t>(alphaKind, c);
            ExpectPartsOfTheWholeBlur<float>(alphaKind, c);
        }
}

namespace {

// Like PartsCase, but with the rectangle given, as it may differ from the clip here.
struct WholeCase
{
    int w, h;
    float sigmaX, sigmaY;
    Rect rect, clip;
};

// Runs the same blur three times, with each walk forced and once with the walk left to the code,
// and expects one result from all three.
template <typename T>
void ExpectStreamedWholeBlurEqualsTheTwoChannelWalk(int alphaKind, const WholeCase& c)
{
    const PixelPlane photo = FramePhoto<T>(c.w, c.h, alphaKind);
    const DataPyramid pyr(photo);
    const uint32_t mask = photo.GetChannelMask();
    const float sigma[2] = {c.sigmaX, c.sigmaY};
    // All three start as copies of the photo, so samples outside the rectangle or the clip are
    // expected to hold the photo's values, and the comparison can cover the whole picture.
    PixelPlane streamed(photo), walked(photo), chosen(photo);
    {
        const StreamedWalk walk;
        ASSERT_TRUE(blurPyramidToPlane<T>(pyr, streamed, sigma, c.rect, mask, c.clip, nullptr, true, true));
    }
    // Stands outside both scopes on purpose: no walk is forced here, so this run takes whichever
    // one the blur picks by itself.
    ASSERT_TRUE(blurPyramidToPlane<T>(pyr, chosen, sigma, c.rect, mask, c.clip, nullptr, true, true));
    {
        const TwoChannelWalk walk;
        ASSERT_TRUE(blurPyramidToPlane<T>(pyr, walked, sigma, c.rect, mask, c.clip, nullptr, true, true));
    }
    for (int id : {1, 2, 13}) {
        if (!(mask & (1u << id)))
            continue;
        const auto a = get<T>(*streamed.GetChannel(id));
        const auto b = get<T>(*walked.GetChannel(id));
        // Compares by value; the loop below compares bytes and reports the place of the first
        // difference.
        ASSERT_EQ(get<T>(*chosen.GetChannel(id)), b);
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(T)), 0)
                << c.w << " x " << c.h << " sigma " << c.sigmaX << ", " << c.sigmaY << " channel " << id << " at "
                << i % size_t(c.w) << "," << i / size_t(c.w) << " alpha kind " << alphaKind << ": " << double(a[i])
                << " against " << double(b[i]);
    }
}

} // namespace

// Blurs of a whole rectangle (no parts) stream too: every sample, written
// or left alone, equals the two-channel walk's, for tall and wide pictures,
// a radius reaching over several tiles, rectangles and clips off the tile
// grid, and sizes where the walk falls back (a short picture, one axis
// without blur).
TEST(BlurStreaming, WholeBlursEqualTheTwoChannelWalk)
{
    const WholeCase cases[] = {
        {300, 1000, 4.5f, 3.0f, Rect(0, 0, 300, 1000), Rect(0, 0, 300, 1000)},
        {1300, 700, 3.0f, 4.5f, Rect(0, 0, 1300, 700), Rect(0, 0, 1300, 700)},
        {260, 1300, 70.0f, 70.0f, Rect(0, 0, 260, 1300), Rect(0, 0, 260, 1300)},
        {333, 900, 6.0f, 5.0f, Rect(10, 200, 300, 700), Rect(3, 5, 330, 897)},
        {300, 1000, 2.0f, 9.0f, Rect(70, 130, 250, 900), Rect(0, 0, 290, 990)},
        {640, 100, 4.5f, 3.0f, Rect(0, 0, 640, 100), Rect(0, 0, 640, 100)},
        {200, 900, 0.0f, 5.0f, Rect(0, 0, 200, 900), Rect(0, 0, 200, 900)},
    };
    // Kind 2, opaque alpha, is left to the test of the parts above.
    for (const WholeCase& c : cases)
        for (int alphaKind : {0, 1, 3}) {
            ExpectStreamedWholeBlurEqualsTheTwoChannelWalk<uint8_t>(alphaKind, c);
            ExpectStreamedWholeBlurEqualsTheTwoChannelWalk<uint16_t>(alphaKind, c);
            ExpectStreamedWholeBlurEqualsTheTwoChannelWalk<float>(alphaKind, c);
        }
}

// Narrow and odd pictures on the streamed walk, at the scalar level and at
// the processor's: one pixel and three pixels wide (a single short band in
// the second direction), a width just past a tile, a horizontal radius wider
// than the picture, odd heights whose last chunk is short.
TEST(BlurStreaming, NarrowAndOddPicturesEqualTheTwoChannelWalkAtEachLevel)
{
    // The heights leave short last chunks of 64 rows: 1500 leaves 28 rows, 1301 leaves 21, 1111
    // leaves 23 and 1027 leaves just 3.
    const WholeCase cases[] = {
        {1, 1500, 3.0f, 4.0f, Rect(0, 0, 1, 1500), Rect(0, 0, 1, 1500)},
        {3, 1301, 40.0f, 6.0f, Rect(0, 0, 3, 1301), Rect(0, 0, 3, 1301)},
        {65, 1111, 2.0f, 3.0f, Rect(0, 0, 65, 1111), Rect(0, 0, 65, 1111)},
        {130, 1027, 150.0f, 5.0f, Rect(0, 0, 130, 1027), Rect(0, 0, 130, 1027)},
        {77, 999, 9.0f, 2.5f, Rect(1, 3, 76, 990), Rect(0, 1, 77, 998)},
        // A horizontal radius whose taps span more chunks than the ring
        // pass keeps slots for.
        {2300, 700, 1000.0f, 3.0f, Rect(0, 0, 2300, 700), Rect(0, 0, 2300, 700)},
    };
    for (const int level : {int(kSimdNone), DetectSimdLevel()}) {
        // Lives for one round, so all three walks inside the helper run at the same level and the
        // former level is back before the next one.
        const ScopedSimdLevel scoped(level);
        for (const WholeCase& c : cases)
            for (int alphaKind : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "level " << level);
                ExpectStreamedWholeBlurEqualsTheTwoChannelWalk<uint8_t>(alphaKind, c);
                ExpectStreamedWholeBlurEqualsTheTwoChannelWalk<float>(alphaKind, c);
            }
    }
}

// gaussBlurChannel in place (as masks and layer effects call it) streams
// over its own rows: the result equals the two-channel walk into another
// channel, for values above one with and without clamping.
TEST(BlurStreaming, InPlaceChannelBlurEqualsTheWalkIntoACopy)
{
    // The range goes below 0 and above 1, so clamping has something to do at both ends.
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> d(-0.2f, 1.4f);
    for (const Rect rect : {Rect(0, 0, 400, 1100), Rect(30, 170, 333, 1000)})
        for (bool clamp : {false, true}) {
            DataChannel src(QSize(400, 1100), kChannelFloat);
            std::vector<float> v(size_t(400) * 1100);
            // i / 400 is the row. Rows 0 to 119 are 0.25, then 180 rows of noise, and so on. The
            // tile rows 0 to 63, 320 to 383 and 640 to 703 are wholly uniform, the others hold
            // noise.
            for (size_t i = 0; i < v.size(); ++i)
                v[i] = (i / 400) % 300 < 120 ? 0.25f : d(rng); // uniform bands of tiles between noise
            put(src, v);
            const float sigma[2] = {5.0f, 8.0f};
            DataChannel walked(QSize(400, 1100), kChannelFloat);
            // Filled with the source's values so that samples outside the rectangle agree with the
            // channel blurred in place, which keeps them.
            put(walked, v);
            {
                // This walk must come first: it needs the source untouched, and the blur in place
                // below replaces it.
                const TwoChannelWalk walk;
                ASSERT_TRUE(gaussBlurChannel(src, walked, sigma, rect, src.bounds(), nullptr, clamp));
            }
            {
                const StreamedWalk walk;
                ASSERT_TRUE(gaussBlurChannel(src, src, sigma, rect, src.bounds(), nullptr, clamp));
            }
            const auto a = get<float>(src);
            const auto b = get<float>(walked);
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(std::memcmp(&a[i], &b[i], 4), 0) << "at " << i % 400 << "," << i / 400 << " clamp " << clamp;
        }
}
