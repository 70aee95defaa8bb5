// Histograms: the statistics and resampling of the records, the binning of
// every sample type (with out-of-range floats clamped), the mask rules, the
// one-pass RGB/CMYK luminosity, and whole builds checked against
// numpy.bincount and the BT.601 integer luma rule.
#include "document/analysis/HistogramData.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Hist = HistogramData::Histogram;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// The buffer is read as tightly packed rows, each width * sizeof(T) bytes long, so v must hold
// width * height samples in row order and T must have the size of the channel's sample type.
// Neither is checked here.
template <class T>
void Put(DataChannel& ch, const std::vector<T>& v)
{
    setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

// The template argument only sets how the values are laid out in memory; the channel's own type
// comes from the separate type argument, so the two must be passed as a matching pair, such as
// uint16_t with kChannelU16.
template <class T>
DataChannel MakeChannel(int w, int h, int type, const std::vector<T>& v)
{
    DataChannel ch(QSize(w, h), type);
    Put(ch, v);
    return ch;
}

// Reset() has to run before a record is handed to a kernel: the tests index its bins straight away
// and expect 256 zeros to start from.
HistogramData::StatPtr NewStat()
{
    HistogramData::StatPtr s(new HistogramData::ChannelStat);
    s->Reset();
    return s;
}

// Counts steps and raises cancel once the given number is reached.
class CancelAfter : public ProgressData
{
public:
    explicit CancelAfter(int steps) : m_left(steps) {}
    // Cancel is raised inside the Step() call that brings m_left to exactly 0, so the caller can
    // see it as soon as that call returns. A start value of -1 only moves further from 0, which
    // turns the class into a plain step counter.
    void Step() override
    {
        ProgressData::Step();
        ++steps;
        if (--m_left == 0)
            SetCanceled(true);
    }
    int steps = 0;

private:
    int m_left;
};

// A plain int is wide enough for the totals taken here; the largest is the resampling source, 3 *
// 32640 + 256 = 98176.
int Sum(const std::vector<int32_t>& bins)
{
    int s = 0;
    for (int b : bins)
        s += b;
    return s;
}

} // namespace

// ---- records ---------------------------------------------------------------

TEST(HistogramRecord, Statistics)
{
    struct Case
    {
        std::vector<std::pair<int, int>> bins; // (bin, count)
        int total, mean, max, display;
    };
    // The mean is taken over the non-empty bins, and the display maximum is the smaller of the
    // largest bin and four times that mean. First case: 40 / 2 = 20, and 4 * 20 = 80 lies above
    // 30, so 30 stands. Second: 1090 / 10 = 109, and 4 * 109 = 436 cuts the spike of 1000 down.
    // With all bins zero there is nothing to average and every figure is 0.
    const Case cases[] = {
        {{{0, 10}, {2, 30}}, 40, 20, 30, 30},
        {{{0, 1000}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}},
         1090,
         109,
         1000,
         436},
        {{}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Hist h;
        h.bins.assign(256, 0);
        for (auto [b, n] : c.bins)
            h.bins[size_t(b)] = n;
        // The calls come before the field checks because meanCount and maxCount are plain fields
        // that are filled in by computing the statistics, not by writing to bins.
        EXPECT_EQ(h.DisplayMax(), c.display);
        EXPECT_EQ(h.TotalCount(), c.total);
        EXPECT_EQ(h.meanCount, c.mean);
        EXPECT_EQ(h.maxCount, c.max);
    }
    // Cached until marked stale.
    Hist h;
    h.bins.assign(256, 0);
    h.bins[3] = 5;
    EXPECT_EQ(h.DisplayMax(), 5);
    h.bins[4] = 7;
    EXPECT_EQ(h.DisplayMax(), 5);
    // -1 is the stale mark. Code that writes to bins directly must set it, or the old maximum is
    // returned, as the second 5 above shows. The fresh result comes from 12 counts in 2 bins: mean
    // 6, and 4 * 6 = 24 is above the largest bin, 7.
    h.displayMax = -1;
    EXPECT_EQ(h.DisplayMax(), 7);
    // No bins at all.
    Hist empty;
    EXPECT_EQ(empty.DisplayMax(), 0);
    EXPECT_EQ(empty.TotalCount(), 0);
}

TEST(HistogramRecord, Resample)
{
    Hist h;
    h.channelId = 3;
    h.bins.resize(256);
    for (int i = 0; i < 256; ++i)
        h.bins[size_t(i)] = i * 3 + 1;
    // Calling this before resampling matters: it leaves h with cached statistics, so the checks
    // below can tell a result that was marked stale from one that took the cache over. The mean is
    // 98176 / 256 = 383.5, truncated to 383.
    EXPECT_EQ(h.DisplayMax(), 766); // mean 383, 4 x mean above the largest bin

    Hist half;
    h.Resample(half, 128);
    ASSERT_EQ(half.bins.size(), 128u);
    EXPECT_EQ(half.channelId, 3);
    EXPECT_EQ(half.displayMax, -1);
    // Halving adds neighbouring pairs, so no count is lost: bin 0 is 1 + 4 = 5, and in general bin
    // k is (6k + 1) + (6k + 4) = 12k + 5.
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(half.bins[size_t(k)], h.bins[size_t(2 * k)] + h.bins[size_t(2 * k + 1)]) << k;

    Hist twice;
    h.Resample(twice, 512);
    ASSERT_EQ(twice.bins.size(), 512u);
    // Widening repeats source bins instead of splitting their counts, so bins 0 and 1 both hold 1
    // and the total doubles. A widened histogram keeps the shape of the curve but not the number
    // of pixels.
    for (int k = 0; k < 512; ++k)
        EXPECT_EQ(twice.bins[size_t(k)], h.bins[size_t(k / 2)]) << k;
    EXPECT_EQ(twice.displayMax, -1);

    Hist same;
    h.Resample(same, 256);
    EXPECT_EQ(same.bins, h.bins);
    // At an equal size the bins are unchanged, so the cached figures remain true and travel with
    // them; the two size changes above had to come back with -1.
    EXPECT_EQ(same.displayMax, h.displayMax);
    EXPECT_EQ(same.meanCount, h.meanCount);

    // Narrowing by a factor that does not divide: nothing is created, at
    // most one count per source bin is lost to truncation.
    Hist odd;
    h.Resample(odd, 100);
    ASSERT_EQ(odd.bins.size(), 100u);
    // The bounds are 98176 at the top and 98176 - 256 = 97920 at the bottom.
    EXPECT_LE(Sum(odd.bins), Sum(h.bins));
    EXPECT_GE(Sum(odd.bins), Sum(h.bins) - 256);

    // Requests callers never make stay inside the arrays.
    Hist none, out;
    // An empty source gives an empty result, not 10 zero bins, so a caller can't rely on the
    // requested size without checking that the source has bins.
    none.Resample(out, 10);
    EXPECT_TRUE(out.bins.empty());
    h.Resample(out, 0);
    EXPECT_TRUE(out.bins.empty());
}

// ---- channel kernel ----------------------------------------------------------

TEST(HistogramKernel, BinsOfEverySampleType)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    {
        // A 16-bit sample goes to bin v * 255 / 65535 in integer arithmetic, which is v / 257
        // rounded down. So 256 is still in bin 0, 257 is the first value of bin 1, 65534 stops at
        // 254 and only 65535 reaches 255.
        auto ch = MakeChannel<uint16_t>(4, 1, kChannelU16, {256, 257, 65534, 65535});
        auto s = NewStat();
        // The second template argument is the mask's sample type. With a null mask there are no
        // mask samples to read, so uint8_t merely picks an instantiation.
        HistogramData::CountChannel<uint16_t, uint8_t>(s.get(), &ch, nullptr, nullptr);
        for (int b : {0, 1, 254, 255})
            EXPECT_EQ(s->histogram.bins[size_t(b)], 1) << b;
    }
    {
        auto ch = MakeChannel<uint16_t>(1, 1, kChannelU16, {32768});
        auto s = NewStat();
        HistogramData::CountChannel<uint16_t, uint8_t>(s.get(), &ch, nullptr, nullptr);
        // 32768 / 257 is about 127.5; the fraction is cut off, not rounded up to 128.
        EXPECT_EQ(s->histogram.bins[127], 1);
    }
    // Float and double: in-range worked values, then values outside [0, 1]
    // clamped into bins 0 and 255 (NaN to 0) instead of indexing past them.
    const std::vector<std::pair<double, int>> cases = {{0.0, 0},  {0.5, 127}, {0.999, 254}, {1.0, 255},
                                                       {-0.5, 0}, {1.5, 255}, {-1e30, 0},   {1e30, 255}};
    // In-range values are multiplied by 255 and truncated: 0.5 gives 127.5 and lands in 127, 0.999
    // gives 254.7 and lands in 254. Bin 255 therefore takes 1.0 and whatever is clamped down to
    // it.
    for (auto [v, bin] : cases) {
        auto f = MakeChannel<float>(1, 1, kChannelFloat, {float(v)});
        auto d = MakeChannel<double>(1, 1, kChannelDouble, {v});
        auto sf = NewStat(), sd = NewStat();
        HistogramData::CountChannel<float, uint8_t>(sf.get(), &f, nullptr, nullptr);
        HistogramData::CountChannel<double, uint8_t>(sd.get(), &d, nullptr, nullptr);
        EXPECT_EQ(sf->histogram.bins[size_t(bin)], 1) << v;
        EXPECT_EQ(sd->histogram.bins[size_t(bin)], 1) << v;
    }
    auto special = MakeChannel<float>(3, 1, kChannelFloat, {nan, inf, -inf});
    auto s = NewStat();
    HistogramData::CountChannel<float, uint8_t>(s.get(), &special, nullptr, nullptr);
    // NaN and minus infinity share bin 0. All three samples are still counted, so odd values do
    // not make a total fall short of the pixel count.
    EXPECT_EQ(s->histogram.bins[0], 2);
    EXPECT_EQ(s->histogram.bins[255], 1);
    auto dspecial = MakeChannel<double>(2, 1, kChannelDouble, {std::nan(""), HUGE_VAL});
    auto sd = NewStat();
    HistogramData::CountChannel<double, uint8_t>(sd.get(), &dspecial, nullptr, nullptr);
    EXPECT_EQ(sd->histogram.bins[0], 1);
    EXPECT_EQ(sd->histogram.bins[255], 1);
}

// A channel of one value: four uniform tiles (64x64, 36x64, 64x6, 36x6) add
// 7000 counts, with one progress step per tile.
TEST(HistogramKernel, UniformChannelAndEdgeTiles)
{
    DataChannel ch(QSize(100, 70), kChannelU8);
    const uint8_t v = 42;
    fillRect(ch, ch.bounds(), &v);
    auto s = NewStat();
    CancelAfter progress(-1);
    HistogramData::CountChannel<uint8_t, uint8_t>(s.get(), &ch, nullptr, &progress);
    // The tiles add 4096 + 2304 + 384 + 216 = 7000. Counting a whole 64x64 tile for an edge tile
    // would push the total above this.
    EXPECT_EQ(s->histogram.bins[42], 7000);
    EXPECT_EQ(Sum(s->histogram.bins), 7000);
    EXPECT_EQ(progress.Total(), 4);
    EXPECT_EQ(progress.steps, 4);
    // Counting twice counts twice: the kernel only adds.
    HistogramData::CountChannel<uint8_t, uint8_t>(s.get(), &ch, nullptr, nullptr);
    EXPECT_EQ(s->histogram.bins[42], 14000);
}

// Mask rules for every mask type over uniform and non-uniform data: zero
// (and -0.0) masks skip, NaN selects, a half mask counts only its half.
TEST(HistogramKernel, MaskRules)
{
    const int w = 100, h = 70;
    // The modulus 251 fits in a byte and does not divide the width, so rows start at different
    // values: row 1 at 100, row 3 at 300 - 251 = 49. That keeps the tiles from being uniform, in
    // contrast to flat.
    std::vector<uint8_t> ramp(size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        ramp[size_t(i)] = uint8_t(i % 251);
    DataChannel varied = MakeChannel(w, h, kChannelU8, ramp);
    DataChannel flat(QSize(w, h), kChannelU8);
    const uint8_t seven = 7;
    fillRect(flat, flat.bounds(), &seven);

    // The mask's run-time type has to be turned into the matching template argument, since that
    // argument decides how the mask samples are read. Each call starts from a fresh record because
    // the kernel adds to whatever is already there.
    auto count = [&](DataChannel& data, DataChannel* mask) {
        auto s = NewStat();
        const int mt = mask ? mask->type() : kChannelU8;
        switch (mt) {
        case kChannelU8: HistogramData::CountChannel<uint8_t, uint8_t>(s.get(), &data, mask, nullptr); break;
        case kChannelU16: HistogramData::CountChannel<uint8_t, uint16_t>(s.get(), &data, mask, nullptr); break;
        case kChannelFloat: HistogramData::CountChannel<uint8_t, float>(s.get(), &data, mask, nullptr); break;
        default: HistogramData::CountChannel<uint8_t, double>(s.get(), &data, mask, nullptr); break;
        }
        return s->histogram.bins;
    };
    const auto all = count(varied, nullptr);
    const auto allFlat = count(flat, nullptr);

    struct MaskCase
    {
        int type;
        double value;
        bool selects;
    };
    // A mask only selects or rejects, it does not weight: a 16-bit 1 counts as fully as 65535
    // would. The rule is "not equal to 0", so -0.0 rejects although its bits are not all zero, and
    // NaN selects. The double 1e-300 would become 0 if the mask were narrowed to float first.
    const MaskCase uniformCases[] = {{kChannelU8, 255, true},     {kChannelU8, 0, false},
                                     {kChannelU16, 1, true},      {kChannelU16, 0, false},
                                     {kChannelFloat, 0.0, false}, {kChannelFloat, -0.0, false},
                                     {kChannelFloat, NAN, true},  {kChannelDouble, -0.0, false},
                                     {kChannelDouble, NAN, true}, {kChannelDouble, 1e-300, true}};
    for (const MaskCase& c : uniformCases) {
        SCOPED_TRACE(testing::Message() << "mask type " << c.type << " value " << c.value);
        DataChannel mask(QSize(w, h), c.type);
        // fillRect takes a raw pointer to one sample, so the value must first be put into the
        // mask's own representation; 8 bytes hold the widest type. Each conversion sits behind its
        // type check, so NAN is not converted to an integer type, which would be undefined.
        uint8_t buf[8];
        if (c.type == kChannelU8) {
            const uint8_t v = uint8_t(c.value);
            std::memcpy(buf, &v, 1);
        }
        if (c.type == kChannelU16) {
            const uint16_t v = uint16_t(c.value);
            std::memcpy(buf, &v, 2);
        }
        if (c.type == kChannelFloat) {
            const float v = float(c.value);
            std::memcpy(buf, &v, 4);
        }
        if (c.type == kChannelDouble)
            std::memcpy(buf, &c.value, 8);
        fillRect(mask, mask.bounds(), buf);
        EXPECT_EQ(count(varied, &mask), c.selects ? all : std::vector<int32_t>(256, 0));
        EXPECT_EQ(count(flat, &mask), c.selects ? allFlat : std::vector<int32_t>(256, 0));
    }

    // A float mask that is non-zero everywhere but not uniform equals no mask;
    // a byte mask with the left half zero counts only the right half.
    std::vector<float> fm(size_t(w * h));
    // NaN sits on every third pixel and the others run from 0.25 to 6.25, so no pixel equals 0.
    for (int i = 0; i < w * h; ++i)
        fm[size_t(i)] = (i % 3 == 0) ? NAN : 0.25f + float(i % 7);
    DataChannel fmask = MakeChannel(w, h, kChannelFloat, fm);
    EXPECT_EQ(count(varied, &fmask), all);

    std::vector<uint8_t> half(size_t(w * h));
    std::vector<int32_t> expect(256, 0), expectFlat(256, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The edge at column 32 falls inside the first 64-wide tile column, so those tiles
            // have a mixed mask and must be decided pixel by pixel, while the tiles to the right
            // are selected as a whole. For flat that leaves 68 * 70 = 4760 counts in bin 7.
            const bool on = x >= 32;
            half[size_t(y * w + x)] = on ? 255 : 0;
            if (on) {
                ++expect[ramp[size_t(y * w + x)]];
                ++expectFlat[7];
            }
        }
    DataChannel hmask = MakeChannel(w, h, kChannelU8, half);
    EXPECT_EQ(count(varied, &hmask), expect);
    EXPECT_EQ(count(flat, &hmask), expectFlat);

    // A mask of another size is refused rather than read past its tiles.
    DataChannel small(QSize(10, 10), kChannelU8);
    // The refusal yields zero counts; it does not fall back to counting without a mask.
    EXPECT_EQ(count(varied, &small), std::vector<int32_t>(256, 0));
}

TEST(HistogramKernel, CancelledBeforeFirstTile)
{
    DataChannel ch(QSize(200, 200), kChannelU8);
    auto s = NewStat();
    CancelAfter progress(1);
    HistogramData::CountChannel<uint8_t, uint8_t>(s.get(), &ch, nullptr, &progress);
    // The step is reported before the tile is counted and cancel is tested in between, so a cancel
    // raised by step n leaves n - 1 tiles counted. Here n is 1 of 16, hence the empty bins.
    EXPECT_EQ(progress.steps, 1);
    EXPECT_EQ(Sum(s->histogram.bins), 0);

    HistogramData::StatPtr held[4] = {NewStat(), NewStat(), NewStat(), NewStat()};
    // A composite pass needs one more record than it has colour channels: the channels come first
    // and the luminosity takes the next slot, index 3 for RGB and index 4 for CMYK.
    HistogramData::ChannelStat* stats[4] = {held[0].get(), held[1].get(), held[2].get(), held[3].get()};
    DataChannel* rgb[3] = {&ch, &ch, &ch};
    CancelAfter second(1);
    HistogramData::CountComposite<uint8_t, uint8_t>(stats, rgb, 3, nullptr, &second);
    // The 200x200 area has 4 x 4 tiles, and all three channels of a tile are handled under one
    // step, so the total is 16 and not 48.
    EXPECT_EQ(second.Total(), 16);
    for (auto& s2 : held)
        EXPECT_EQ(Sum(s2->histogram.bins), 0);
}

// ---- composite kernel --------------------------------------------------------

TEST(HistogramComposite, WorkedValues)
{
    // RGB 8-bit: (255,0,0) -> luma 76, (0,255,0) -> 149, (0,0,255) -> 29,
    // white -> 255.
    auto r = MakeChannel<uint8_t>(4, 1, kChannelU8, {255, 0, 0, 255});
    auto g = MakeChannel<uint8_t>(4, 1, kChannelU8, {0, 255, 0, 255});
    auto b = MakeChannel<uint8_t>(4, 1, kChannelU8, {0, 0, 255, 255});
    HistogramData::StatPtr held[5] = {NewStat(), NewStat(), NewStat(), NewStat(), NewStat()};
    // These are borrowed pointers; held owns the records and has to outlive every use of stats.
    HistogramData::ChannelStat* stats[5] = {held[0].get(), held[1].get(), held[2].get(), held[3].get(), held[4].get()};
    DataChannel* rgb[3] = {&r, &g, &b};
    HistogramData::BuildComposite(stats, rgb, 3, nullptr, nullptr);
    // Luma is (299 R + 587 G + 114 B) / 1000, truncated. Pure red gives 76245 / 1000 = 76, green
    // 149685 / 1000 = 149 and blue 29070 / 1000 = 29.
    for (int bin : {76, 149, 29, 255})
        EXPECT_EQ(stats[3]->histogram.bins[size_t(bin)], 1) << bin;
    EXPECT_EQ(stats[0]->histogram.bins[255], 2);
    EXPECT_EQ(stats[0]->histogram.bins[0], 2);
    EXPECT_EQ(Sum(stats[4]->histogram.bins), 0); // the RGB form leaves stats[4] alone

    // CMYK 8-bit counts inverted samples; K stays out of the luminosity.
    for (auto& s : held)
        s->Reset();
    auto c = MakeChannel<uint8_t>(2, 1, kChannelU8, {0, 255});
    auto m = MakeChannel<uint8_t>(2, 1, kChannelU8, {0, 255});
    auto y = MakeChannel<uint8_t>(2, 1, kChannelU8, {0, 255});
    // K runs opposite to the other inks, so it would show up in the luminosity if it took part.
    // Pixel 0 has no C, M or Y but full K: its luminosity is still 255 while its inverted K is 0.
    auto k = MakeChannel<uint8_t>(2, 1, kChannelU8, {255, 0});
    DataChannel* cmyk[4] = {&c, &m, &y, &k};
    HistogramData::BuildComposite(stats, cmyk, 4, nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stats[i]->histogram.bins[255], 1);
        EXPECT_EQ(stats[i]->histogram.bins[0], 1);
    }
    EXPECT_EQ(stats[3]->histogram.bins[0], 1);
    EXPECT_EQ(stats[3]->histogram.bins[255], 1);
    EXPECT_EQ(stats[4]->histogram.bins[255], 1);
    EXPECT_EQ(stats[4]->histogram.bins[0], 1);

    // Float CMYK all 0 -> everything in bin 255; out-of-range floats clamp.
    for (auto& s : held)
        s->Reset();
    // Inversion is 1 - v: 0 becomes 1 and lands in bin 255, 2 becomes -1 and is clamped to bin 0,
    // and NaN goes to bin 0. The K sample -3 becomes 4 and is clamped to 255, which is why K has
    // two counts there and the others have one.
    auto fc = MakeChannel<float>(3, 1, kChannelFloat, {0.f, 2.f, NAN});
    auto fm = MakeChannel<float>(3, 1, kChannelFloat, {0.f, 2.f, NAN});
    auto fy = MakeChannel<float>(3, 1, kChannelFloat, {0.f, 2.f, NAN});
    auto fk = MakeChannel<float>(3, 1, kChannelFloat, {0.f, -3.f, NAN});
    DataChannel* fcmyk[4] = {&fc, &fm, &fy, &fk};
    HistogramData::BuildComposite(stats, fcmyk, 4, nullptr, nullptr);
    EXPECT_EQ(stats[0]->histogram.bins[255], 1);
    EXPECT_EQ(stats[0]->histogram.bins[0], 2);
    EXPECT_EQ(stats[3]->histogram.bins[255], 2);
    EXPECT_EQ(stats[4]->histogram.bins[255], 1);
    EXPECT_EQ(stats[4]->histogram.bins[0], 2);
    for (auto& s : held)
        EXPECT_EQ(Sum(s->histogram.bins), 3);
}

// ---- builds against numpy ---------------------------------------------------

namespace {

// numpy's view of an RGB(A) image: bincount of each channel and of the
// BT.601 integer luma over the pixels whose alpha is not 0.
std::vector<std::vector<int>> NumpyCounts(const std::vector<uint8_t>& rgba, int pixels, bool alpha)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("px.bin"), dst = dir.filePath("out.txt");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before Python opens it.
    std::ofstream(src.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
    // The script writes six rows: the three colours, the luma, the sum of the colour rows and the
    // alpha. The first five use only the kept pixels; the alpha row is made from p, so it also
    // counts pixels whose alpha is 0. Widening to uint32 is needed because 587 * 255 = 149685 does
    // not fit in 8 or 16 bits.
    const QString script = QString("import numpy as np\n"
                                   "p = np.fromfile('%1', dtype=np.uint8).reshape(%2, 4).astype(np.uint32)\n"
                                   "keep = p[:, 3] != 0 if %3 else np.ones(len(p), bool)\n"
                                   "q = p[keep]\n"
                                   "lum = (299 * q[:, 0] + 587 * q[:, 1] + 114 * q[:, 2]) // 1000\n"
                                   "rows = [np.bincount(q[:, k], minlength=256) for k in range(3)]\n"
                                   "rows.append(np.bincount(lum, minlength=256))\n"
                                   "rows.append(rows[0] + rows[1] + rows[2])\n"
                                   "rows.append(np.bincount(p[:, 3], minlength=256))\n"
                                   "np.savetxt('%4', np.array(rows), fmt='%d')\n")
                               .arg(src)
                               .arg(pixels)
                               .arg(alpha ? "True" : "False")
                               .arg(dst);
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    // EXPECT is used because the ASSERT macros need a function returning void. After a failure the
    // function therefore carries on and returns rows that mean nothing.
    EXPECT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    std::vector<std::vector<int>> rows(6, std::vector<int>(256));
    std::ifstream in(dst.toStdString());
    for (auto& row : rows)
        for (int& v : row)
            in >> v;
    // The stream fails if the output is missing or holds fewer than 6 * 256 numbers, so a short
    // file is reported here and not only as a puzzling bin mismatch.
    EXPECT_TRUE(bool(in));
    return rows;
}

// The same pixels in two forms: rgba is what numpy reads, plane is what the builder reads. A
// comparison means something only while both hold equal data.
struct RgbPlane
{
    int w, h;
    std::vector<uint8_t> rgba; // interleaved, alpha 255 when the plane has none
    PixelPlane plane;
};

RgbPlane MakeRgbPlane(int w, int h, bool alpha, unsigned seed)
{
    RgbPlane p{w, h, std::vector<uint8_t>(size_t(w * h * 4)),
               PixelPlane(alpha ? kMaskRGB : kColorsRGB, kChannelU8, QSize(w, h))};
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        // Skewed values so bins differ widely; a uniform block keeps some
        // tiles uniform.
        const int x = i % w, y = i / w;
        const bool block = x < 64 && y < 64;
        // The block is one colour, (10, 40, 70), and exactly fills the first 64x64 tile. Elsewhere
        // the product of two random bytes over 255 stays within 0..255 and leans towards dark
        // values.
        for (int k = 0; k < 3; ++k)
            p.rgba[size_t(i * 4 + k)] = block ? uint8_t(30 * k + 10) : uint8_t((rng() % 256) * (rng() % 256) / 255);
        // Transparent and visible pixels alternate like a chessboard. Visible ones get 1 to 255,
        // so a random 0 cannot disturb the exact half that a test relies on.
        p.rgba[size_t(i * 4 + 3)] = alpha ? ((x + y) % 2 ? 0 : uint8_t(1 + rng() % 255)) : 255;
    }
    // Colour k is stored under channel id 2 + k and alpha under id 13. Without alpha the loop
    // stops at 3, as the plane then has no such channel to write.
    for (int k = 0; k < (alpha ? 4 : 3); ++k) {
        std::vector<uint8_t> plane(size_t(w * h));
        for (int i = 0; i < w * h; ++i)
            plane[size_t(i)] = p.rgba[size_t(i * 4 + k)];
        Put(*p.plane.GetChannelForWrite(k == 3 ? 13 : 2 + k), plane);
    }
    return p;
}

std::vector<int> Bins(const Hist& h) { return std::vector<int>(h.bins.begin(), h.bins.end()); }

} // namespace

TEST(HistogramData, RgbBuildMatchesNumpy)
{
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "no alpha");
        RgbPlane p = MakeRgbPlane(150, 130, alpha, alpha ? 11 : 12);
        const auto expected = NumpyCounts(p.rgba, p.w * p.h, alpha);

        HistogramData hd;
        // Bit n of the mask selects histogram id n: 0x1000000 is bit 24, the sum, and 0x2000000 is
        // bit 25, the luminosity.
        hd.SetChannels(kColorsRGB | 0x1000000u | 0x2000000u | (alpha ? kAlphaMask : 0u));
        hd.Build(&p.plane, nullptr);
        ASSERT_TRUE(hd.IsUpToDate());
        // Ascending ids, then the luminosity, then the sum.
        std::vector<int> order;
        for (int i = 0; i < hd.Count(); ++i)
            order.push_back(hd.GetHistogram(i).channelId);
        // The luminosity comes before the sum although its id is larger, so code that wants either
        // should look it up by id and not assume positions sorted by id.
        EXPECT_EQ(order, alpha ? std::vector<int>({2, 3, 4, 13, 25, 24}) : std::vector<int>({2, 3, 4, 25, 24}));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Bins(hd.GetHistogram(k)), expected[size_t(k)]) << "channel " << k + 2;
        EXPECT_EQ(Bins((*hd.FindStat(25))->histogram), expected[3]);
        EXPECT_EQ(Bins((*hd.FindStat(24))->histogram), expected[4]);
        if (alpha) {
            EXPECT_EQ(Bins((*hd.FindStat(13))->histogram), expected[5]); // alpha counts every pixel
        }
        EXPECT_EQ((*hd.FindStat(24))->histogram.TotalCount(), 3 * (*hd.FindStat(2))->histogram.TotalCount());
        // The width is even, so the alternating alpha hides exactly half of each row: 19500 / 2 =
        // 9750 pixels remain.
        EXPECT_EQ(hd.GetHistogram(0).TotalCount(), alpha ? p.w * p.h / 2 : p.w * p.h);
    }
}

// The sum is made without the luminosity, from the channel passes.
TEST(HistogramData, SumWithoutLuminosityAndRebuild)
{
    RgbPlane p = MakeRgbPlane(100, 70, false, 3);
    HistogramData hd;
    hd.SetChannels(kColorsRGB | 0x1000000u);
    hd.Build(&p.plane, nullptr);
    ASSERT_EQ(hd.Count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hd.GetHistogram(i).TotalCount(), 7000);
    Hist& sum = hd.GetHistogram(3);
    EXPECT_EQ(sum.channelId, 24);
    EXPECT_EQ(sum.TotalCount(), 21000);
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(sum.bins[size_t(b)], hd.GetHistogram(0).bins[size_t(b)] + hd.GetHistogram(1).bins[size_t(b)] +
                                           hd.GetHistogram(2).bins[size_t(b)]);

    // A second build changes nothing; copies taken out stay intact because
    // the builder detaches before it writes.
    HistogramData::StatPtr kept = *hd.FindStat(2);
    const auto before = kept->histogram.bins;
    hd.Build(&p.plane, nullptr);
    EXPECT_EQ(hd.GetHistogram(0).bins, before);

    // 0x4 is bit 2, so only channel 2 stays. Changing the selection alone makes the data stale
    // until the next build.
    hd.SetChannels(0x4u);
    EXPECT_FALSE(hd.IsUpToDate());
    hd.Build(&p.plane, nullptr);
    ASSERT_EQ(hd.Count(), 1);
    EXPECT_EQ(hd.GetHistogram(0).channelId, 2);
    EXPECT_EQ(hd.GetHistogram(0).TotalCount(), 7000);
    EXPECT_EQ(kept->histogram.bins, before); // the shared holder was copied, not reset
}

TEST(HistogramData, LuminositySelection)
{
    struct Case
    {
        uint32_t mask;
        bool keeps25;
    };
    // Luminosity survives beside a full RGB set (ids 2 to 4), a full CMYK set (ids 5 to 8), RGB
    // with id 13, or entirely alone. It is dropped beside ids 9 to 11, beside id 1, and beside ids
    // 2 and 3 without 4.
    const Case cases[] = {{0x1cu | 0x2000000u, true}, {0x1e0u | 0x2000000u, true}, {0xe00u | 0x2000000u, false},
                          {0x2u | 0x2000000u, false}, {0x2000000u, true},          {0x1cu | 0x2000u | 0x2000000u, true},
                          {0x0cu | 0x2000000u, false}};
    for (const Case& c : cases) {
        HistogramData hd;
        hd.SetChannels(c.mask);
        // The bit is read back before any build, so the selection is corrected in SetChannels()
        // itself.
        EXPECT_EQ(bool(hd.Channels() & 0x2000000u), c.keeps25) << std::hex << c.mask;
    }
    // Luminosity alone on an RGB plane: 256 zero bins.
    RgbPlane p = MakeRgbPlane(64, 64, false, 4);
    HistogramData hd;
    hd.SetChannels(0x2000000u);
    hd.Build(&p.plane, nullptr);
    ASSERT_EQ(hd.Count(), 1);
    EXPECT_EQ(hd.GetHistogram(0).channelId, 25);
    EXPECT_EQ(hd.GetHistogram(0).bins, std::vector<int32_t>(256, 0));
}

// A selected channel the plane lacks is skipped (its histogram stays empty)
// instead of being read through a null channel.
TEST(HistogramData, MissingChannelSkipped)
{
    // Nothing is written to the plane, so its 70 * 70 = 4900 samples are all 0 and fall into bin
    // 0.
    PixelPlane gray(kColorsGray, kChannelU8, QSize(70, 70));
    HistogramData hd;
    hd.SetChannels(kColorsGray | kColorsRGB | 0x1000000u | 0x2000000u);
    hd.Build(&gray, nullptr);
    EXPECT_TRUE(hd.IsUpToDate());
    EXPECT_EQ((*hd.FindStat(1))->histogram.bins[0], 4900);
    EXPECT_EQ((*hd.FindStat(3))->histogram.TotalCount(), 0);
    hd.BuildChannel(9, gray.GetChannel(1), nullptr, nullptr); // id without a histogram: nothing
    // For an id without a histogram FindStat() still returns something that can be dereferenced,
    // but the holder behind it is null. Check the holder before using -> on it.
    EXPECT_FALSE(*hd.FindStat(9));
}

// Cancel in the second of three channels: the first is complete, the second
// partial, the third empty, no sum, still dirty; the range is closed.
TEST(HistogramData, CancelledBuild)
{
    RgbPlane p = MakeRgbPlane(200, 200, false, 5); // 16 tiles per channel
    HistogramData hd;
    hd.SetChannels(kColorsRGB | 0x1000000u);
    // The first channel uses steps 1 to 16, so step 21 is the fifth tile of the second channel.
    // That tile is not counted any more, which leaves the four tiles of the first row.
    CancelAfter progress(16 + 5);
    hd.Build(&p.plane, &progress);
    EXPECT_FALSE(hd.IsUpToDate());
    EXPECT_EQ(progress.RangeDepth(), 0);
    EXPECT_EQ(hd.GetHistogram(0).TotalCount(), 40000);
    EXPECT_EQ(hd.GetHistogram(1).TotalCount(), 3 * 64 * 64 + 8 * 64); // the first tile row
    EXPECT_EQ(hd.GetHistogram(2).TotalCount(), 0);
    EXPECT_EQ(hd.GetHistogram(3).TotalCount(), 0);

    progress.SetCanceled(false);
    hd.Build(&p.plane, nullptr);
    EXPECT_TRUE(hd.IsUpToDate());
    // Exactly 40000 shows that the rebuild started from empty bins; adding to the 12800 counts
    // left by the cancelled run would give 52800.
    EXPECT_EQ(hd.GetHistogram(1).TotalCount(), 40000);
    EXPECT_EQ(hd.GetHistogram(3).TotalCount(), 120000);
}

TEST(HistogramData, ProgressReachesTheEnd)
{
    RgbPlane p = MakeRgbPlane(130, 130, true, 6);
    HistogramData hd;
    // The selection mixes colours and luminosity with the alpha channel, so the fraction ends at 1
    // only if the shares given to the different parts of the build add up.
    hd.SetChannels(kColorsRGB | 0x2000000u | kAlphaMask);
    ProgressData progress;
    hd.Build(&p.plane, &progress);
    EXPECT_TRUE(hd.IsUpToDate());
    EXPECT_EQ(progress.RangeDepth(), 0);
    EXPECT_NEAR(progress.Fraction(), 1.0, 1e-9);
}

namespace {

// numpy's counts for a plane of colour channels of one dtype ('<u2' or
// '<f4'), laid out channel after channel, gated by a float mask where given;
// cmyk counts inverted samples. Rows: the colour channels, then the luma.
std::vector<std::vector<int>> NumpyComposite(const QByteArray& colours, const char* dtype, int channels,
                                             const std::vector<float>& mask, bool cmyk)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("c.bin"), msk = dir.filePath("m.bin"), dst = dir.filePath("out.txt");
    std::ofstream(src.toStdString(), std::ios::binary).write(colours.constData(), colours.size());
    // With an empty mask this writes an empty file, which the script reads as size 0 and takes to
    // mean that every pixel counts.
    std::ofstream(msk.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(mask.data()), std::streamsize(mask.size() * sizeof(float)));
    // Floats stay in float32 throughout, so that rounding matches single-precision sums; NaN,
    // negatives and anything below 1 after scaling go to bin 0 and large values to 255. Integers
    // are widened to uint32, which holds both 65535 * 255 and 65535 * 1000. The luma uses only the
    // first three rows, so K gets its own row but no part in it. The first arg() call fills %1 and
    // %2 together, and each later one fills the lowest marker left, so their order must follow the
    // numbering.
    const QString script =
        QString("import numpy as np\n"
                "ch = np.fromfile('%1', dtype='%2').reshape(%3, -1)\n"
                "m = np.fromfile('%4', dtype='<f4')\n"
                "ch = ch[:, m != 0] if m.size else ch\n"
                "f32 = ch.dtype == np.float32\n"
                "one = np.float32(1) if f32 else np.uint32(65535)\n"
                "if %5: ch = (one - ch) if f32 else (65535 - ch.astype(np.uint32))\n"
                "def bins(v):\n"
                "    if f32:\n"
                "        with np.errstate(invalid='ignore'):\n"
                "            f = v * np.float32(255)\n"
                "            b = np.where(np.isnan(f) | (f < 1), 0, np.minimum(f, 255)).astype(np.int64)\n"
                "    else:\n"
                "        b = (v.astype(np.uint32) * 255) // 65535\n"
                "    return np.bincount(b, minlength=256)\n"
                "rows = [bins(c) for c in ch]\n"
                "a, b, c = ch[0], ch[1], ch[2]\n"
                "if f32:\n"
                "    with np.errstate(invalid='ignore'):\n"
                "        lum = ((np.float32(299) * a + np.float32(587) * b) + np.float32(114) * c) / np.float32(1000)\n"
                "else:\n"
                "    a, b, c = (x.astype(np.uint32) for x in (a, b, c))\n"
                "    lum = (299 * a + 587 * b + 114 * c) // 1000\n"
                "rows.append(bins(lum))\n"
                "np.savetxt('%6', np.array(rows), fmt='%d')\n")
            .arg(src, dtype)
            .arg(channels)
            .arg(msk)
            .arg(cmyk ? "True" : "False")
            .arg(dst);
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    EXPECT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // The extra row is the luma, so it is found at index 3 for RGB and at index 4 for CMYK.
    std::vector<std::vector<int>> rows(size_t(channels + 1), std::vector<int>(256));
    std::ifstream in(dst.toStdString());
    for (auto& row : rows)
        for (int& v : row)
            in >> v;
    EXPECT_TRUE(bool(in));
    return rows;
}

} // namespace

// 16-bit RGB under a float alpha (zeros, -0.0, NaN and ordinary values) and
// float CMYK with samples outside [0, 1], built through HistogramData and
// compared with numpy.
TEST(HistogramData, WideTypesMatchNumpy)
{
    // Neither side is a multiple of 64, so the right and bottom tiles are partial, 3 pixels wide
    // and 33 high.
    const int w = 131, h = 97, n = w * h;
    std::mt19937 rng(21);
    std::vector<float> alpha(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int k = int(rng() % 8);
        alpha[size_t(i)] = k == 0 ? 0.0f : k == 1 ? -0.0f : k == 2 ? NAN : float(rng() % 100) / 100.0f;
    }
    {
        PixelPlane plane(kColorsRGB, kChannelU16, QSize(w, h));
        plane.AddChannel(13, kChannelFloat);
        Put(*plane.GetChannelForWrite(13), alpha);
        QByteArray raw;
        for (int id = 2; id <= 4; ++id) {
            std::vector<uint16_t> v(static_cast<size_t>(n));
            // About one sample in five is drawn from 65236 to 65535, which fills bins 253 to 255
            // well and puts the truncation near the top of the range to the test.
            for (auto& s : v)
                s = uint16_t(rng() % 5 == 0 ? 65535 - rng() % 300 : rng() % 65536);
            Put(*plane.GetChannelForWrite(id), v);
            raw.append(reinterpret_cast<const char*>(v.data()), int(v.size() * 2));
        }
        const auto expected = NumpyComposite(raw, "<u2", 3, alpha, false);
        HistogramData hd;
        // Id 13 is not among the selected channels, yet the expected counts are gated by it: the
        // plane's alpha masks the colours whether or not its own histogram is asked for.
        hd.SetChannels(kColorsRGB | 0x2000000u);
        hd.Build(&plane, nullptr);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Bins((*hd.FindStat(2 + k))->histogram), expected[size_t(k)]) << "u16 channel " << 2 + k;
        EXPECT_EQ(Bins((*hd.FindStat(25))->histogram), expected[3]) << "u16 luminosity";
    }
    {
        PixelPlane plane(kColorsCMYK, kChannelFloat, QSize(w, h));
        QByteArray raw;
        for (int id = 5; id <= 8; ++id) {
            std::vector<float> v(static_cast<size_t>(n));
            for (auto& s : v) {
                const int k = int(rng() % 50);
                // After inversion the odd values fall at both ends: -0.25 becomes 1.25 and is
                // clamped to bin 255, 1.75 becomes -0.75 and goes to bin 0 together with NaN.
                s = k == 0 ? NAN : k == 1 ? -0.25f : k == 2 ? 1.75f : float(rng() % 100001) / 100000.0f;
            }
            Put(*plane.GetChannelForWrite(id), v);
            raw.append(reinterpret_cast<const char*>(v.data()), int(v.size() * 4));
        }
        const auto expected = NumpyComposite(raw, "<f4", 4, {}, true);
        HistogramData hd;
        hd.SetChannels(kColorsCMYK | 0x2000000u | 0x1000000u);
        hd.Build(&plane, nullptr);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Bins((*hd.FindStat(5 + k))->histogram), expected[size_t(k)]) << "float channel " << 5 + k;
        EXPECT_EQ(Bins((*hd.FindStat(25))->histogram), expected[4]) << "float luminosity";
        // Unlike the luminosity, the sum includes K, so every pixel adds four counts, NaN samples
        // among them.
        EXPECT_EQ((*hd.FindStat(24))->histogram.TotalCount(), 4 * n);
    }
}
