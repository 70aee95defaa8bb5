// Bilinear and bicubic channel resampling: ImageMagick 6 (Triangle, Keys
// cubic) on enlargements, exact positions of the tap tables, uniform areas,
// clamping of overshoot, partial source rectangles, types and cancel.
#include "datastorage/ChannelResample.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Progress.h"
#include "RescaleTestUtil.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Zorpa::DataStorage;
using namespace ResampleTest;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// T must be the element type that the type code stands for: the row stride handed to setData is w
// * sizeof(T), and v has to hold w * h values, packed row by row. Neither is checked here.
template <typename T>
DataChannel channelOf(int w, int h, int type, const std::vector<T>& v)
{
    DataChannel ch(QSize(w, h), type);
    setData(ch, ch.bounds(), v.data(), unsigned(w * sizeof(T)));
    return ch;
}

// Reads the channel back without row padding, so pixel (x, y) is element y * width + x, which is
// the indexing the tests below use.
template <typename T>
std::vector<T> valuesOf(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * ch.height());
    getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

// Gets the reference by a round trip through files: img goes out as a one-channel PAM, the tool
// converts it, and the result is read back. An empty vector means the tool run failed, so callers
// have to test for that before comparing. The EXPECT checks only record a wrong size and don't
// stop the return.
std::vector<uint8_t> magickGray(const std::vector<uint8_t>& img, int w, int h, const QStringList& ops, int ow, int oh)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.pam"), out = dir.filePath("out.pam");
    EXPECT_TRUE(writePam(in, w, h, 1, img.data()));
    QStringList args{in};
    // The input comes first and the output last, because convert applies its operators in order to
    // the image already read.
    args << ops << out;
    if (!runTool("convert-im6.q16", args))
        return {};
    int rw = 0, rh = 0, rc = 0;
    std::vector<uint8_t> res;
    EXPECT_TRUE(readPam(out, rw, rh, rc, res));
    EXPECT_EQ(rw, ow);
    EXPECT_EQ(rh, oh);
    EXPECT_EQ(rc, 1);
    return res;
}

} // namespace

TEST(ChannelResample, EnlargementsMatchImageMagickTriangleAndKeysCubic)
{
    // Both axes grow by uneven factors, about 2.29 and 2.34, so the taps fall at many different
    // fractions. The size is repeated in the ops below, where the "!" makes the tool ignore the
    // aspect ratio; without it 70 x 50 would become about 160 x 114.
    const int sw = 70, sh = 50, dw = 160, dh = 117;
    const auto img = makeSmoothImage(sw, sh, 1, 2);
    const DataChannel src = channelOf<uint8_t>(sw, sh, kChannelU8, img);
    struct Case
    {
        bool cubic;
        QStringList ops;
    };
    // With b = 0, the c of 0.75 is the Keys cubic with a = -0.75.
    for (const Case& c :
         {Case{false, {"-filter", "Triangle", "-resize", "160x117!"}},
          Case{true,
               {"-filter", "Cubic", "-define", "filter:b=0", "-define", "filter:c=0.75", "-resize", "160x117!"}}}) {
        SCOPED_TRACE(c.cubic ? "bicubic" : "bilinear");
        DataChannel dst(QSize(dw, dh), kChannelU8);
        const bool ok = c.cubic ? resampleBicubic(dst, src, dst.bounds(), src.bounds())
                                : resampleBilinear(dst, src, dst.bounds(), src.bounds());
        ASSERT_TRUE(ok);
        const auto ref = magickGray(img, sw, sh, c.ops, dw, dh);
        ASSERT_FALSE(ref.empty());
        EXPECT_LE(maxDiff(valuesOf<uint8_t>(dst), ref, dw, dh, 1, 7), 1);
    }
}

TEST(ChannelResample, EqualSizesCopyAndDoublingHitsQuarterPositions)
{
    std::vector<float> v(90 * 70);
    // Neighbours in a row differ by 0.37 or 0.64, so a result shifted by one pixel can't pass for
    // the right one.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float((i * 37) % 101) / 100.0f;
    const DataChannel src = channelOf<float>(90, 70, kChannelFloat, v);
    for (bool cubic : {false, true}) {
        DataChannel same(QSize(90, 70), kChannelFloat);
        ASSERT_TRUE(cubic ? resampleBicubic(same, src, same.bounds(), src.bounds())
                          : resampleBilinear(same, src, same.bounds(), src.bounds()));
        // The comparison is exact, with no tolerance: at equal sizes neither filter may blend in
        // any neighbour.
        EXPECT_EQ(valuesOf<float>(same), v);
    }
    // Doubling along x with bilinear: columns 0..3 at 0 (pinned), 0.25,
    // 0.75, 1.25.
    DataChannel wide(QSize(180, 70), kChannelFloat);
    ASSERT_TRUE(resampleBilinear(wide, src, wide.bounds(), src.bounds()));
    const auto o = valuesOf<float>(wide);
    // The height stays 70, so row 5 of the result depends on row 5 of the source alone. That row
    // starts at 5 * 90 in the source and at 5 * 180 in the result.
    const float s0 = v[5 * 90], s1 = v[5 * 90 + 1], s2 = v[5 * 90 + 2];
    EXPECT_FLOAT_EQ(o[5 * 180 + 0], s0);
    // Here s0 = 0.86, s1 = 0.22 and s2 = 0.59, so columns 1 to 3 should hold 0.70, 0.38 and
    // 0.3125.
    EXPECT_NEAR(o[5 * 180 + 1], 0.75f * s0 + 0.25f * s1, 1e-6f);
    EXPECT_NEAR(o[5 * 180 + 2], 0.25f * s0 + 0.75f * s1, 1e-6f);
    EXPECT_NEAR(o[5 * 180 + 3], 0.75f * s1 + 0.25f * s2, 1e-6f);
}

TEST(ChannelResample, UniformSourceAreaBecomesSharedUniformTiles)
{
    DataChannel src(QSize(300, 300), kChannelU16);
    const uint16_t v = 40000;
    fillRect(src, src.bounds(), &v);
    DataChannel dst(QSize(256, 256), kChannelU16);
    // The rectangle is 280 pixels square and shrinks to 256, so this is a real resampling and not
    // the equal-size copy.
    ASSERT_TRUE(resampleBicubic(dst, src, dst.bounds(), Rect(10, 10, 290, 290)));
    // One fully filled 64 x 64 channel supplies the tile to compare with. 256 is a multiple of 64,
    // so the result has no partly covered tile at its edges.
    DataChannel probe(QSize(64, 64), kChannelU16);
    fillRect(probe, probe.bounds(), &v);
    for (int i = 0; i < dst.tileCount(); ++i)
        EXPECT_EQ(dst.tileAt(i), probe.tileAt(0));
}

TEST(ChannelResample, OvershootIsClampedNeverWrapped)
{
    // A hard 0 / 255 step rings under the cubic kernel.
    std::vector<uint8_t> s8(40 * 10);
    std::vector<float> sf(40 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            s8[size_t(y) * 40 + x] = x < 20 ? 0 : 255;
            sf[size_t(y) * 40 + x] = x < 20 ? 0.0f : 1.0f;
        }
    // The enlargement is exactly threefold, which puts the step between source columns 19 and 20
    // between result columns 59 and 60.
    DataChannel d8(QSize(120, 10), kChannelU8), df(QSize(120, 10), kChannelFloat);
    ASSERT_TRUE(resampleBicubic(d8, channelOf<uint8_t>(40, 10, kChannelU8, s8), d8.bounds(), Rect(0, 0, 40, 10)));
    ASSERT_TRUE(resampleBicubic(df, channelOf<float>(40, 10, kChannelFloat, sf), df.bounds(), Rect(0, 0, 40, 10)));
    const auto o8 = valuesOf<uint8_t>(d8);
    const auto of = valuesOf<float>(df);
    // Column 62 lies at source position 62.5 / 3 - 0.5 = 20.33. The tap on column 19 weighs about
    // -0.11 there, so the sum is about 1.11 * 255 = 283; wrapped to eight bits that would read 27.
    // Column 57 mirrors it with about -28. Columns 58 to 61 hold the transition and have no 8-bit
    // check.
    for (int x = 0; x < 120; ++x) {
        // Right of the step the ring overshoots above full scale: 255, not
        // a wrapped small value; left of it the undershoot gives 0.
        if (x >= 62) {
            ASSERT_GE(o8[size_t(5) * 120 + x], 250) << x;
        }
        if (x < 58) {
            ASSERT_LE(o8[size_t(5) * 120 + x], 5) << x;
        }
        // Floats could hold 1.11 or -0.11, yet they must be clamped to 0..1 as well, and this is
        // checked in the transition columns too.
        ASSERT_GE(of[size_t(5) * 120 + x], 0.0f);
        ASSERT_LE(of[size_t(5) * 120 + x], 1.0f);
    }
}

TEST(ChannelResample, SourcePartlyOutsideLeavesUnreachedPixelsAlone)
{
    std::vector<uint8_t> img(50 * 50, 100);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint8_t(100 + i % 7);
    const DataChannel src = channelOf<uint8_t>(50, 50, kChannelU8, img);
    for (bool cubic : {false, true}) {
        DataChannel dst(QSize(100, 100), kChannelU8);
        const uint8_t nine = 9;
        // 9 lies well outside the source's 100..106, so an untouched pixel can't be mistaken for a
        // written one.
        fillRect(dst, dst.bounds(), &nine);
        // The source rectangle's top half lies above the channel.
        ASSERT_TRUE(cubic ? resampleBicubic(dst, src, dst.bounds(), Rect(0, -50, 50, 50))
                          : resampleBilinear(dst, src, dst.bounds(), Rect(0, -50, 50, 50)));
        // The rectangle is 100 rows high for 100 result rows, so result row y takes source row y -
        // 50 and the channel's own rows begin at result row 50.
        const auto o = valuesOf<uint8_t>(dst);
        EXPECT_EQ(o[size_t(20) * 100 + 40], 9);  // source row -40: outside
        EXPECT_GE(o[size_t(80) * 100 + 40], 99); // source row 30: inside
        // Bilinear stays within 100..106; the extra level on each side leaves room for the cubic's
        // overshoot.
        EXPECT_LE(o[size_t(80) * 100 + 40], 107);
    }
}

TEST(ChannelResample, RefusesMismatchedOrUserTypesAndStopsOnCancel)
{
    DataChannel a(QSize(64, 64), kChannelU8), b(QSize(64, 64), kChannelU16), u1(QSize(64, 64), 3), u2(QSize(64, 64), 3);
    EXPECT_FALSE(resampleBilinear(b, a, b.bounds(), a.bounds()));
    // Equal types are not enough: type 3 is a user type, and it is refused even when both channels
    // have it.
    EXPECT_FALSE(resampleBicubic(u2, u1, u2.bounds(), u1.bounds()));
    EXPECT_TRUE(resampleBicubic(a, a, Rect(0, 0, 0, 0), a.bounds())); // nothing to do
    std::vector<uint8_t> img(200 * 200);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint8_t(i * 13);
    const DataChannel src = channelOf<uint8_t>(200, 200, kChannelU8, img);
    DataChannel dst(QSize(300, 300), kChannelU8);
    ProgressData progress;
    // The flag is set before the call, so the result doesn't depend on timing.
    progress.SetCanceled(true);
    EXPECT_FALSE(resampleBicubic(dst, src, dst.bounds(), src.bounds(), &progress));
    // Only the first tile was written before the flag was seen.
    const auto o = valuesOf<uint8_t>(dst);
    // This corner belongs to the last tile. The source ends in 39999 * 13 mod 256 = 51, so a 0
    // here is the new channel's initial content.
    EXPECT_EQ(o[size_t(299) * 300 + 299], 0);
}
