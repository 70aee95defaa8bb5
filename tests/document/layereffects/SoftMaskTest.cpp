// The soft mask of the shadows and glows: the margin table, the refusals
// and the cases without blur or morphology, and the mask against an
// independent implementation (tests/document/layereffects/soft_mask_opencv.py):
// - OpenCV's dilate and erode with the morphology's own disk, then OpenCV's
//   separable filter with the three-box kernel of the same sigma: within 2
//   levels everywhere, over the whole mask and over a part of it;
// - OpenCV's elliptic kernel and its true Gaussian of the same sigma: within
//   one level on average. Where the mask is steep they part by more (up to
//   some 25 levels on this fixture): the morphology's disks are lattice
//   polygons (squares up to radius 2) that reach about half a pixel further
//   than OpenCV's ellipses at some angles, and three box passes have a
//   flatter top and shorter tails than a Gaussian (7 levels at a concave
//   corner without any spread).
#include "EffectTestUtil.h"

#include "common/TestPaths.h"
#include "document/layereffects/ShadowMask.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace EffectTest;

namespace {

// The fixture shape without its thin bar when `blobs`: a dilation by the
// morphology's small disks (squares up to radius 2) and by OpenCV's ellipses
// (plus shapes) differ along a thin diagonal line by a pixel all along it.
DataChannel FloatShape(int w, int h, int pad, bool blobs = false)
{
    DataChannel c(QSize(w + 2 * pad, h + 2 * pad), DataStorage::kChannelFloat);
    std::vector<float> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[size_t(y) * size_t(w) + size_t(x)] = (blobs && y > h * 0.6 && std::fabs((x - y * 0.7) - w * 0.05) < 2.0)
                                                       ? 0.0f
                                                       : float(ShapeCoverage(x, y, w, h));
    DataStorage::setData(c, Rect(pad, pad, pad + w, pad + h), v.data(), unsigned(w * 4));
    return c;
}

} // namespace

TEST(SoftMask, MarginsAndPlans)
{
    struct Row
    {
        int size, margin;
    };
    for (const Row& r : {Row{0, 1}, Row{4, 5}, Row{5, 7}, Row{7, 9}, Row{10, 13}, Row{20, 25}, Row{250, 301}})
        EXPECT_EQ(ShadowMargin(r.size), r.margin) << r.size;
    // Size 20, spread 5: a one-pixel spread, then sigma 19 / 2.5.
    SoftMaskPlan p = PlanSoftMask(20, 5);
    EXPECT_EQ(p.e, 1);
    EXPECT_EQ(p.rest, 19);
    EXPECT_FLOAT_EQ(p.sigma, 7.6f);
    // Spread 100: all growth, no blur.
    p = PlanSoftMask(10, 100);
    EXPECT_EQ(p.e, 10);
    EXPECT_EQ(p.rest, 0);
    EXPECT_EQ(p.blurReach, 0);
    // Size 1: sigma is at least 1.
    EXPECT_FLOAT_EQ(PlanSoftMask(1, 0).sigma, 1.0f);
    // The reach covers what the blur reads, never less than the margin.
    for (int size = 0; size <= 250; size += 7)
        for (int percent : {0, 5, 50, 100}) {
            p = PlanSoftMask(size, percent);
            EXPECT_GE(p.reach, ShadowMargin(size));
            EXPECT_GE(p.reach, p.e + p.blurReach);
        }
}

TEST(SoftMask, RefusalsAndMasksLeftAsTheyAre)
{
    DataChannel mask = FloatShape(60, 40, 10);
    const std::vector<double> before = Samples(mask);
    const RectList all(mask.bounds());
    // Spread and choke together are refused.
    EXPECT_FALSE(ShadowMask(20, 5, 5, all, mask, nullptr));
    EXPECT_EQ(Samples(mask), before);
    // Size 0: nothing to do.
    EXPECT_TRUE(ShadowMask(0, 0, 0, all, mask, nullptr));
    EXPECT_EQ(Samples(mask), before);
    // A stop turns the answer to false.
    const std::atomic<int> stop{1};
    EXPECT_FALSE(ShadowMask(6, 0, 0, all, mask, &stop));
}

// A half-transparent layer peaks at 0.5 without spread, at 1 with it.
TEST(SoftMask, SpreadMakesTheCoverageHard)
{
    for (int spread : {0, 20}) {
        DataChannel mask(QSize(120, 120), DataStorage::kChannelFloat);
        const float half = 0.5f;
        DataStorage::fillRect(mask, Rect(30, 30, 90, 90), &half);
        EXPECT_TRUE(ShadowMask(10, spread, 0, RectList(mask.bounds()), mask, nullptr));
        const std::vector<double> s = Samples(mask);
        EXPECT_NEAR(s[60 * 120 + 60], spread ? 1.0 : 0.5, 1e-6) << spread;
    }
}

// Against OpenCV on the fixture shape (with a zero margin of the reach),
// over the whole channel and over a part of it.
TEST(SoftMask, MatchesOpenCvMorphologyAndGaussian)
{
    struct Case
    {
        int size, spread, choke;
    };
    // With a spread or choke of 100 the mask stays hard and shows every
    // pixel where the two disks differ: those are the oracle test's.
    const Case cases[] = {{12, 0, 0}, {20, 5, 0}, {16, 50, 0}, {9, 0, 30}, {14, 0, 60}, {30, 20, 0}, {25, 0, 40}};
    const int w = 160, h = 120, pad = 40;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ZORPA_KEEP_ORACLE_FILES keeps the input, the references and the masks.
    dir.setAutoRemove(!qEnvironmentVariableIsSet("ZORPA_KEEP_ORACLE_FILES"));
    if (!dir.autoRemove())
        fprintf(stderr, "kept %s\n", qUtf8Printable(dir.path()));
    const DataChannel input = FloatShape(w, h, pad, true);
    const int W = input.width(), H = input.height();
    {
        QFile f(dir.filePath("in.raw"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::vector<double> v = Samples(input);
        f.write(reinterpret_cast<const char*>(v.data()), qint64(v.size() * sizeof(double)));
    }
    QStringList args{ZorpaTest::SourceDir() + "/tests/document/layereffects/soft_mask_opencv.py", QString::number(W),
                     QString::number(H), dir.filePath("in.raw"), dir.filePath("out.raw")};
    std::vector<std::vector<double>> got;
    const Rect part(pad + 20, pad + 10, pad + 130, pad + 95);
    std::vector<std::vector<double>> gotPart;
    for (const Case& c : cases) {
        const int percent = c.spread ? c.spread : c.choke;
        const SoftMaskPlan plan = PlanSoftMask(c.size, percent);
        QString foot = QStringLiteral("-");
        if (plan.e >= 1) {
            foot = dir.filePath(QStringLiteral("foot%1.raw").arg(got.size()));
            QFile ff(foot);
            EXPECT_TRUE(ff.open(QIODevice::WriteOnly));
            ff.write(DiskFootprint(plan.e));
        }
        for (const char* kind : {"box", "gauss"})
            args << QString::number(plan.e) << (c.spread ? "1" : "0") << QString::number(double(plan.sigma), 'g', 9)
                 << kind << foot;
        DataChannel m(input);
        EXPECT_TRUE(ShadowMask(c.size, c.spread, c.choke, RectList(m.bounds()), m, nullptr));
        got.push_back(Samples(m));
        if (!dir.autoRemove()) {
            QFile g(dir.filePath(QStringLiteral("got%1.raw").arg(got.size() - 1)));
            if (g.open(QIODevice::WriteOnly))
                g.write(reinterpret_cast<const char*>(got.back().data()), qint64(got.back().size() * sizeof(double)));
        }
        DataChannel mp(input);
        EXPECT_TRUE(ShadowMask(c.size, c.spread, c.choke, RectList(part), mp, nullptr));
        gotPart.push_back(Samples(mp));
    }
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(py.waitForFinished(120000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    QFile f(dir.filePath("out.raw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const size_t n = size_t(W) * size_t(H);
    ASSERT_EQ(size_t(bytes.size()), n * sizeof(double) * std::size(cases) * 2);
    const double* want = reinterpret_cast<const double*>(bytes.constData());
    for (size_t k = 0; k < std::size(cases); ++k) {
        const double* box = want + 2 * k * n;
        const double* gauss = box + n;
        double worst = 0, worstPart = 0, meanGauss = 0;
        for (size_t i = 0; i < n; ++i) {
            worst = std::max(worst, std::fabs(got[k][i] - box[i]) * 255.0);
            meanGauss += std::fabs(got[k][i] - gauss[i]) * 255.0 / double(n);
            const int x = int(i % size_t(W)), y = int(i / size_t(W));
            if (part.Contains(x, y))
                worstPart = std::max(worstPart, std::fabs(gotPart[k][i] - box[i]) * 255.0);
        }
        SCOPED_TRACE("size " + std::to_string(cases[k].size) + " spread " + std::to_string(cases[k].spread) +
                     " choke " + std::to_string(cases[k].choke));
        EXPECT_LE(worst, 2.0);
        EXPECT_LE(worstPart, 2.0);
        EXPECT_LE(meanGauss, 1.0);
    }
}
