// The eyedrop pick against an outside reference: the alpha-weighted mean of
// the window computed by NumPy, converted to sRGB by transicc (Little CMS),
// on 8- and 16-bit RGB, grey, CMYK and Lab images with alpha in profiles of
// the shared corpus. Then the transparency rules, the stroke average, the
// hover statistics and the ring.
#include "dataview/tools/EyeDropSampler.h"
#include "dataview/tools/EyeDropperTool.h"

#include "cmm/CmmTestUtil.h"
#include "cmm/ColorValue.h"
#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/XFormCache.h"
#include "common/TestPaths.h"
#include "datastorage/DataPyramid.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cstring>
#include <random>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::CMM::cProfile;
using Zorpa::DataStorage::PixelFormat;

namespace {

class EyeDropPick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataStorage::cManagerCMM_Profile* registry = DataStorage::cManagerCMM_Profile::Instance();
        ASSERT_TRUE(registry);
        // Transforms evaluated stage by stage (black-point compensation as
        // by default): the picks are checked, not the precision of the
        // precalculated tables, which have accuracy tests of their own.
        cache_ = registry->XFormManager();
        defaults_ = cache_->DefaultOptions();
        CMM::XFormOptions stages = defaults_;
        stages.flags = int(CMM::cXForm::NoPrecalculation | CMM::cXForm::BlackPointCompensation);
        cache_->SetDefaultOptions(stages);
        previous_ = CMM::SetProcessingFactory(nullptr);
        CMM::InstallProcessingFactory();
    }
    void TearDown() override
    {
        CMM::SetProcessingFactory(previous_);
        if (cache_)
            cache_->SetDefaultOptions(defaults_);
    }
    CMM::ProcessingFactory previous_ = nullptr;
    DataStorage::cManagerCMM_XForm* cache_ = nullptr;
    CMM::XFormOptions defaults_;
};

QString Python()
{
    // The system interpreter carries NumPy; a user-level one may not.
    QString p = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    return p.isEmpty() ? QStandardPaths::findExecutable("python3") : p;
}

QStringList RunMeanOracle(const QString& input)
{
    QProcess p;
    p.start(Python(), {ZorpaTest::SourceDir() + "/tests/dataview/tools/oracles/eyedrop_mean.py"});
    p.write(input.toLatin1());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

struct ImageCase
{
    const char* name;
    const char* model;    // as the oracle names it
    std::vector<int> ids; // colour ids then alpha
    int type;             // -1 8-bit, -2 16-bit
    const char* profile;  // below the corpus folder
};

const ImageCase kImages[] = {
    {"rgb8", "rgb", {2, 3, 4, 13}, -1, "icc/debian-colord/AdobeRGB1998.icc"},
    {"rgb16", "rgb", {2, 3, 4, 13}, -2, "icc/debian-colord/ProPhotoRGB.icc"},
    {"gray8", "gray", {1, 13}, -1, "icc/debian-icc-profiles-free/Gray.icc"},
    {"gray16", "gray", {1, 13}, -2, "icc/debian-ghostscript/sgray.icc"},
    {"cmyk8", "cmyk", {5, 6, 7, 8, 13}, -1, "icc/debian-ghostscript/default_cmyk.icc"},
    {"cmyk16", "cmyk", {5, 6, 7, 8, 13}, -2, "icc/debian-ghostscript/default_cmyk.icc"},
    {"lab8", "lab", {9, 10, 11, 13}, -1, "icc/debian-icc-profiles-free/LCMSLABI.ICM"},
    {"lab16", "lab", {9, 10, 11, 13}, -2, "icc/debian-icc-profiles-free/LCMSLABI.ICM"},
};

struct Picked
{
    int x, y, n;
};

const Picked kPicks[] = {{4, 3, 1}, {4, 3, 3}, {4, 3, 5}, {0, 0, 3}, {8, 6, 5}, {4, 3, 51}, {2, 5, 11}, {7, 1, 1}};

} // namespace

// Both eyedroppers against the reference: the view's eyedrop tool leaves
// out alphas below 2/255, the panels' eyedropper below 10/255.
TEST_F(EyeDropPick, AlphaWeightedMeanMatchesNumpyAndTransicc)
{
    for (int limit : {2, 10}) {
        SCOPED_TRACE(testing::Message() << "alpha limit " << limit);
        const int w = 9, h = 7;
        for (const ImageCase& ic : kImages) {
            SCOPED_TRACE(ic.name);
            const QString profilePath = ZorpaTest::CorpusDir() + "/" + ic.profile;
            const cProfile::ptr_t profile = CMM::cIccProfile::FromFile(profilePath);
            ASSERT_TRUE(profile) << profilePath.toStdString();
            const PixelFormat fmt(ic.ids, ic.type);
            const int nc = fmt.Count();
            const int maxval = ic.type == -1 ? 255 : 65535;
            std::mt19937 rng(11);
            std::vector<int> samples(size_t(w * h * nc));
            for (int i = 0; i < w * h; ++i) {
                for (int c = 0; c < nc - 1; ++c) {
                    int v = int(rng() % unsigned(maxval + 1));
                    // Lab stays inside the sRGB gamut (L 20..90, a and b within
                    // 40 of neutral): the pick is checked, not gamut clipping.
                    if (std::string(ic.model) == "lab")
                        v = c == 0 ? maxval / 5 + v * 7 / 10 : maxval / 2 + (v - maxval / 2) * 40 / 128;
                    samples[size_t(i * nc + c)] = v;
                }
                // A third fully transparent, some barely visible (below both
                // alpha limits, or between them), the rest any.
                const unsigned r = rng() % 10;
                const int a = r < 3    ? 0
                              : r == 3 ? maxval / 255
                              : r == 4 ? maxval / 255 * 6
                                       : int(rng() % unsigned(maxval + 1));
                samples[size_t(i * nc + nc - 1)] = a;
            }
            std::vector<uint8_t> raw(size_t(w * h * fmt.PixelSize()));
            for (size_t i = 0; i < samples.size(); ++i) {
                if (ic.type == -1)
                    raw[i] = uint8_t(samples[i]);
                else
                    reinterpret_cast<uint16_t*>(raw.data())[i] = uint16_t(samples[i]);
            }
            DataPyramid pyr(fmt, QSize(w, h), profile);
            pyr.SetData(DataPyramid::Rect(0, 0, w, h), raw.data(), w * fmt.PixelSize(), fmt);

            QString input;
            for (const Picked& pk : kPicks) {
                const PixelRect win = EyeDrop::SamplingWindow(pk.x, pk.y, pk.n, w, h);
                input += QString("%1 %2 %3 %4\n").arg(ic.model).arg(maxval).arg(nc - 1).arg(limit);
                for (int y = win.y1; y < win.y2; ++y)
                    for (int x = win.x1; x < win.x2; ++x) {
                        QStringList v;
                        for (int c = 0; c < nc; ++c)
                            v << QString::number(samples[size_t((y * w + x) * nc + c)]);
                        input += v.join(' ') + "\n";
                    }
                input += "\n";
            }
            const QStringList means = RunMeanOracle(input);
            ASSERT_EQ(means.size(), int(std::size(kPicks)));
            QStringList lines;
            for (const QString& m : means)
                if (m != "none")
                    lines << m;
            ASSERT_FALSE(lines.isEmpty());
            const auto ref = ZorpaTest::RunTransicc({"-i" + profilePath, "-o*sRGB", "-t0"}, lines);
            ASSERT_EQ(int(ref.size()), lines.size());
            int row = 0;
            for (size_t i = 0; i < std::size(kPicks); ++i) {
                const Picked& pk = kPicks[i];
                SCOPED_TRACE(testing::Message() << "pick " << pk.x << "," << pk.y << " size " << pk.n);
                ColorExchange c;
                EyeDropperTool dropper;
                dropper.SetSourcePyramid(&pyr);
                const bool picked = limit == 2 ? EyeDrop::PickAt(pyr, pk.x, pk.y, pk.n, c)
                                               : dropper.Sample(QPoint(pk.x, pk.y), pk.n, c);
                if (means[int(i)] == "none") {
                    EXPECT_FALSE(picked);
                    continue;
                }
                ASSERT_TRUE(picked);
                EXPECT_EQ(EyeDrop::AlphaOf(c), 1.0f);
                const QColor q = c.ToQColor();
                const auto& r = ref[size_t(row++)];
                EXPECT_NEAR(q.red(), std::clamp(r[0], 0.0, 255.0), 1.01);
                EXPECT_NEAR(q.green(), std::clamp(r[1], 0.0, 255.0), 1.01);
                EXPECT_NEAR(q.blue(), std::clamp(r[2], 0.0, 255.0), 1.01);
            }
        }
    }
}

namespace {

// An sRGB-less RGBA 8-bit pyramid from a list of pixels (row-major).
std::unique_ptr<DataPyramid> Rgba(int w, int h, const std::vector<std::array<uint8_t, 4>>& px)
{
    const PixelFormat fmt(std::vector<int>{2, 3, 4, 13}, -1);
    auto pyr = std::make_unique<DataPyramid>(fmt, QSize(w, h));
    pyr->SetData(DataPyramid::Rect(0, 0, w, h), px.data(), w * 4, fmt);
    return pyr;
}

} // namespace

TEST_F(EyeDropPick, TransparencyRules)
{
    // 5 x 5: two opaque red pixels, the rest fully transparent green.
    std::vector<std::array<uint8_t, 4>> px(25, {0, 255, 0, 0});
    px[6] = {255, 0, 0, 255};
    px[18] = {255, 0, 0, 255};
    auto pyr = Rgba(5, 5, px);
    ColorExchange c;
    ASSERT_TRUE(EyeDrop::PickAt(*pyr, 2, 2, 5, c));
    EXPECT_EQ(c.ToQColor(), QColor(255, 0, 0));
    // Point sample on a transparent pixel, and on alpha 1/255: nothing.
    EXPECT_FALSE(EyeDrop::PickAt(*pyr, 0, 0, 1, c));
    px[0] = {10, 20, 30, 1};
    pyr = Rgba(5, 5, px);
    EXPECT_FALSE(EyeDrop::PickAt(*pyr, 0, 0, 1, c));
    // Outside the image: nothing.
    EXPECT_FALSE(EyeDrop::PickAt(*pyr, 5, 0, 1, c));
    EXPECT_FALSE(EyeDrop::PickAt(*pyr, -1, 2, 3, c));
    // 3 x 3 at the corner averages the four pixels of the clipped window;
    // the raw mean alpha is their alpha sum over 4.
    std::vector<std::array<uint8_t, 4>> q(4, {0, 0, 0, 0});
    q[0] = {200, 0, 0, 255};
    q[1] = {0, 200, 0, 51};
    auto small = Rgba(2, 2, q);
    const ColorExchange raw = EyeDrop::SampleRect(*small, EyeDrop::SamplingWindow(0, 0, 3, 2, 2));
    EXPECT_NEAR(EyeDrop::AlphaOf(raw), (1.0 + 0.2) / 4, 1e-6);
    EXPECT_NEAR(raw.values[0], 200.0 / 255 * 1.0 / 1.2, 1e-6);
    EXPECT_NEAR(raw.values[1], 200.0 / 255 * 0.2 / 1.2, 1e-6);
}

TEST_F(EyeDropPick, StrokeAverageSkipsTransparentPixels)
{
    // One row: opaque red, transparent, opaque blue, transparent, opaque gray.
    std::vector<std::array<uint8_t, 4>> px = {
        {255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}, {0, 255, 0, 1}, {90, 90, 90, 255}};
    auto pyr = Rgba(5, 1, px);
    EyeDrop::StrokeAverage s;
    s.Start();
    s.AddPixel(*pyr, 0, 0);
    s.AddLine(*pyr, QPoint(0, 0), QPoint(4, 0));
    s.AddLine(*pyr, QPoint(4, 0), QPoint(9, 0)); // beyond the image: ignored
    EXPECT_EQ(s.Count(), 3);
    ColorExchange c;
    ASSERT_TRUE(s.Average(c));
    EXPECT_NEAR(c.values[0] * 255, (255 + 0 + 90) / 3.0, 1e-3);
    EXPECT_NEAR(c.values[2] * 255, (0 + 255 + 90) / 3.0, 1e-3);
    EXPECT_EQ(EyeDrop::AlphaOf(c), 1.0f);

    // Only transparent pixels: nothing to emit.
    EyeDrop::StrokeAverage t;
    t.Start();
    t.AddPixel(*pyr, 1, 0);
    t.AddPixel(*pyr, 3, 0);
    EXPECT_FALSE(t.Average(c));
}

TEST_F(EyeDropPick, StrokeLineVisitsEachStepOnce)
{
    // A 12 x 12 image whose pixel value is its own index: a diagonal line of
    // slope 1/2 from (0,0) to (10,5) visits ten pixels, one per x step.
    std::vector<std::array<uint8_t, 4>> px(144);
    for (int i = 0; i < 144; ++i)
        px[size_t(i)] = {uint8_t(i % 12 * 20), uint8_t(i / 12 * 20), 0, 255};
    auto pyr = Rgba(12, 12, px);
    EyeDrop::StrokeAverage s;
    s.Start();
    s.AddLine(*pyr, QPoint(0, 0), QPoint(10, 5));
    EXPECT_EQ(s.Count(), 10);
    ColorExchange c;
    ASSERT_TRUE(s.Average(c));
    // x runs 1..10: mean 5.5 steps of 20.
    EXPECT_NEAR(c.values[0] * 255, 5.5 * 20, 1e-3);
}

TEST_F(EyeDropPick, HoverStatisticsWindowsAndNeighbours)
{
    // 16-bit grey with alpha, 120 x 80: value = x / 119, alpha 0 on even rows
    // of the left half.
    const int w = 120, h = 80;
    const PixelFormat fmt(std::vector<int>{1, 13}, -2);
    std::vector<uint16_t> raw(size_t(w * h * 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            raw[size_t((y * w + x) * 2)] = uint16_t(std::lround(65535.0 * x / 119));
            raw[size_t((y * w + x) * 2 + 1)] = (x < 60 && y % 2 == 0) ? 0 : 65535;
        }
    DataPyramid pyr(fmt, QSize(w, h));
    pyr.SetData(DataPyramid::Rect(0, 0, w, h), raw.data(), w * 4, fmt);
    EyeDrop::HoverStats st;
    std::vector<uint8_t> buffer;
    const QPoint p(80, 41);
    EyeDrop::SampleAround(pyr, p, 3, st, buffer);
    // Oracle: the unweighted mean over the counting pixels of each window.
    const int halves[6] = {1, 2, 5, 15, 25, 50};
    for (int k = 0; k < 6; ++k) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, p.y() - halves[k]); y < std::min(h, p.y() + halves[k] + 1); ++y)
            for (int x = std::max(0, p.x() - halves[k]); x < std::min(w, p.x() + halves[k] + 1); ++x)
                if (!(x < 60 && y % 2 == 0)) {
                    sum += std::lround(65535.0 * x / 119) / 65535.0;
                    ++n;
                }
        EXPECT_NEAR(st.windowAverages[k].values[0], sum / n, 1e-6) << k;
        EXPECT_EQ(EyeDrop::AlphaOf(st.windowAverages[k]), 1.0f);
    }
    EXPECT_NEAR(st.current.values[0], 80.0 / 119, 1e-4);
    EXPECT_NEAR(st.neighbours[2].values[0], 81.0 / 119, 1e-4); // (1, 0)
    EXPECT_NEAR(st.neighbours[5].values[0], 79.0 / 119, 1e-4); // (-1, 0)
    const size_t grown = buffer.size();
    EXPECT_EQ(grown, size_t(90 * 80 * 4)); // the 101 window clipped to the image

    // A pointer more than 50 pixels outside reports no sample, once.
    EyeDrop::SampleAround(pyr, QPoint(-60, 10), 3, st, buffer);
    EXPECT_TRUE(st.outsideReported);
    EXPECT_EQ(EyeDrop::AlphaOf(st.current), 0.0f);
    EXPECT_EQ(EyeDrop::AlphaOf(st.windowAverages[5]), 0.0f);
    EXPECT_EQ(buffer.size(), grown); // never shrinks
    // At a transparent pixel the sampling window counts nothing.
    EyeDrop::SampleAround(pyr, QPoint(10, 10), 1, st, buffer);
    EXPECT_FALSE(st.outsideReported);
    EXPECT_EQ(EyeDrop::AlphaOf(st.current), 0.0f);
    EXPECT_EQ(EyeDrop::AlphaOf(st.neighbours[3]), 1.0f); // (0, 1): odd row
}

TEST_F(EyeDropPick, RingPictureAndPicksFromIt)
{
    EyeDrop::HoverStats st;
    st.current = ColorExchange::FromQColor(QColor(200, 40, 40));
    for (int k = 0; k < 6; ++k) {
        st.windowAverages[k] = ColorExchange::FromQColor(QColor(10 * k, 0, 0));
        st.neighbours[k] = ColorExchange::FromQColor(QColor(0, 10 * k, 0));
    }
    const ColorExchange previous = ColorExchange::FromQColor(QColor(0, 0, 250));
    const QImage ring = EyeDrop::RingPicture(st, previous);
    ASSERT_EQ(ring.size(), QSize(125, 125));
    auto at = [&](int dx, int dy) { return ring.pixel(62 + dx, 62 + dy); };
    EXPECT_EQ(qAlpha(at(0, 0)), 0);            // the hole
    EXPECT_EQ(qAlpha(at(-30, 30)), 0);         // lower left quarter
    EXPECT_EQ(at(28, -28), qRgb(200, 40, 40)); // inner upper right: current
    EXPECT_EQ(at(-28, -28), qRgb(0, 0, 250));  // inner upper left: previous
    EXPECT_EQ(at(40, 5), qRgb(0, 0, 0));       // inner, just below 3 o'clock: neighbour 0
    EXPECT_EQ(at(54, 5), qRgb(0, 0, 0));       // outer: window average 0
    EXPECT_EQ(at(1, 40), qRgb(0, 50, 0));      // just right of 6 o'clock inner: neighbour 5
    EXPECT_EQ(qAlpha(at(0, 40)), 0);           // 6 o'clock itself belongs to the cut quarter
    EXPECT_EQ(qAlpha(at(0, -61)), 0);          // beyond the rim

    // Frozen-ring picks: the lower left quarter picks nothing; 3 o'clock on
    // the outer half gives the frozen colour's lightness plus 0.3.
    ColorExchange out;
    EXPECT_FALSE(EyeDrop::PickFromRing(-40, 40, st, st.current, previous, out));
    EXPECT_FALSE(EyeDrop::PickFromRing(10, 10, st, st.current, previous, out));
    ASSERT_TRUE(EyeDrop::PickFromRing(55, 0, st, st.current, previous, out));
    const QColor frozen(200, 40, 40);
    EXPECT_NEAR(out.ToQColor().lightnessF(), std::min(1.0, frozen.lightnessF() + 0.3), 0.01);
    ASSERT_TRUE(EyeDrop::PickFromRing(-28, -28, st, st.current, previous, out));
    EXPECT_EQ(out.ToQColor(), QColor(0, 0, 250));
}

TEST_F(EyeDropPick, HoverStatisticsAgreeAcrossSampleTypes)
{
    // The same grey-and-alpha picture in 8-bit, 16-bit, float and double:
    // the window means agree within the 8-bit quantisation, and a pixel
    // whose alpha is zero never counts.
    const int w = 30, h = 20;
    std::vector<double> grey(size_t(w * h)), alpha(size_t(w * h));
    for (int i = 0; i < w * h; ++i) {
        grey[size_t(i)] = (i * 37 % 256) / 255.0;
        alpha[size_t(i)] = (i % 7 == 0) ? 0.0 : 1.0;
    }
    std::vector<double> means;
    for (int type : {-1, -2, -3, -4}) {
        SCOPED_TRACE(type);
        const PixelFormat fmt(std::vector<int>{1, 13}, type);
        std::vector<uint8_t> raw(size_t(w * h) * size_t(fmt.PixelSize()));
        for (int i = 0; i < w * h; ++i) {
            const double v[2] = {grey[size_t(i)], alpha[size_t(i)]};
            for (int c = 0; c < 2; ++c) {
                uint8_t* at = raw.data() + size_t(i) * size_t(fmt.PixelSize()) + size_t(fmt.Offset(c));
                switch (type) {
                case -1: *at = uint8_t(std::lround(v[c] * 255)); break;
                case -2: {
                    const uint16_t s = uint16_t(std::lround(v[c] * 65535));
                    std::memcpy(at, &s, 2);
                    break;
                }
                case -3: {
                    const float f = float(v[c]);
                    std::memcpy(at, &f, 4);
                    break;
                }
                default: std::memcpy(at, &v[c], 8); break;
                }
            }
        }
        DataPyramid pyr(fmt, QSize(w, h));
        pyr.SetData(DataPyramid::Rect(0, 0, w, h), raw.data(), w * fmt.PixelSize(), fmt);
        EyeDrop::HoverStats st;
        std::vector<uint8_t> buffer;
        EyeDrop::SampleAround(pyr, QPoint(12, 9), 5, st, buffer);
        // Oracle: the plain mean over the counting pixels of the 11 window.
        double sum = 0;
        int n = 0;
        for (int y = 9 - 5; y <= 9 + 5; ++y)
            for (int x = 12 - 5; x <= 12 + 5; ++x)
                if (alpha[size_t(y * w + x)] != 0) {
                    sum += grey[size_t(y * w + x)];
                    ++n;
                }
        EXPECT_NEAR(st.windowAverages[2].values[0], sum / n, 1e-6);
        means.push_back(st.current.values[0]);
    }
    for (double m : means)
        EXPECT_NEAR(m, means[0], 1e-6);
}
