// The histogram picture's edge cases: empty and all-zero histograms, a
// channel not in the list, the spike cut at four times the mean, and the
// mixed colour of overlapping red and green bars.
#include "gui/HistogramPicture.h"

#include <gtest/gtest.h>

using namespace Zorpa::GUI;
using Zorpa::DataStorage::HistogramData;

namespace {

HistogramData::StatPtr Stat(int id, std::vector<int32_t> bins)
{
    HistogramData::StatPtr s(new HistogramData::ChannelStat);
    s->histogram.channelId = id;
    s->histogram.bins = std::move(bins);
    return s;
}

int Count(const QImage& img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

struct BackgroundCase
{
    const char* name;
    std::vector<HistogramData::StatPtr> stats;
    int channel;
};

class HistogramBackgroundOnly : public ::testing::TestWithParam<BackgroundCase>
{};

TEST_P(HistogramBackgroundOnly, PaintsNothingElse)
{
    QImage img(64, 20, QImage::Format_ARGB32);
    img.fill(Qt::red);
    PaintHistogram(img, GetParam().stats, GetParam().channel, true, QColor(1, 2, 3), Qt::black);
    EXPECT_EQ(Count(img, qRgb(1, 2, 3)), 64 * 20);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistogramBackgroundOnly,
    ::testing::Values(BackgroundCase{"empty_list", {}, 2},
                      BackgroundCase{"all_zero", {Stat(2, std::vector<int32_t>(256, 0))}, 2},
                      BackgroundCase{"all_zero_overlay", {Stat(2, std::vector<int32_t>(256, 0))}, 18},
                      BackgroundCase{"channel_missing", {Stat(3, std::vector<int32_t>(256, 5))}, 2}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST(HistogramPictureTest, SpikeIsCutSoTheRestStaysVisible)
{
    std::vector<int32_t> bins(256, 10);
    bins[100] = 100000;
    QImage img(256, 40, QImage::Format_RGB32);
    PaintHistogram(img, {Stat(2, bins)}, 2, false, Qt::white, Qt::black);
    // Mean of the non-zero bins is (255 * 10 + 100000) / 256 = 400: the cut
    // is 1600, the others stand ceil(40 * 10 / 1600) = 1 pixel high.
    EXPECT_EQ(img.pixel(0, 39), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 38), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(100, 0), qRgb(0, 0, 0));
}

TEST(HistogramPictureTest, OverlappingRedAndGreenMix)
{
    std::vector<int32_t> red(256, 4), green(256, 4);
    green[10] = 2; // lower there: the single red colour shows above it
    QImage img(256, 8, QImage::Format_ARGB32);
    PaintHistogram(img, {Stat(2, red), Stat(3, green)}, 18, true, Qt::white, Qt::black);
    EXPECT_EQ(img.pixel(20, 7), 0xFFE3F012u);
    EXPECT_EQ(img.pixel(10, 7), 0xFFE3F012u);
    EXPECT_EQ(img.pixel(10, 0), 0xFFE22D11u);
    // Not coloured: every bar has the bar colour.
    PaintHistogram(img, {Stat(2, red), Stat(3, green)}, 18, false, Qt::white, QColor(7, 8, 9));
    EXPECT_EQ(img.pixel(10, 0), qRgb(7, 8, 9));
}

} // namespace
