// The Glitch effect: its row in the registry, its parameter lists, caches
// across runs and size changes, results in every source format, imgprobe's
// bytes across threads and runs, and the page's widgets. The generator's own
// tests are in GlitchGenerateTest.cpp.
#include "common/TestPaths.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/group2/GlitchGenerate.h"
#include "effects/group2/f32_Glitch.h"
#include "effects/support/DataUtils.h"
#include "gui/ZorpaDualParam.h"
#include "tests/effects/FrameRunUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace FrameRun;
using namespace Zorpa::Effects;

namespace {

std::unique_ptr<filterBase> MakeGlitch() { return std::unique_ptr<filterBase>(CreateNamedFilter(24)); }

PixelPlane MaskPlane(int W, int H, int x0, int y0, int x1, int y1)
{
    PixelPlane m(1u << kChannelMask, kChannelU8, QSize(W, H));
    std::vector<uint8_t> v(size_t(W) * size_t(H), 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            v[size_t(y) * W + x] = 1;
    setPlaneData(m, m.Bounds(), v.data(), 0, PixelFormat(1u << kChannelMask, kChannelU8));
    return m;
}

std::vector<uint8_t> Rgba8(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * size_t(p.Height()) * 4u);
    getPlaneData(p, p.Bounds(), v.data(), 0, PixelFormat(kRgba, kChannelU8));
    return v;
}

} // namespace

TEST(GlitchEffect, RegisteredWithItsTable)
{
    auto e = MakeGlitch();
    ASSERT_TRUE(e);
    QStringList names;
    QVariantList values;
    e->GetParams(names, values);
    ASSERT_EQ(names.size(), 17);
    EXPECT_EQ(names.front(), "cbInverseImage");
    EXPECT_EQ(names[4], "apHeight_Glitch");
    EXPECT_EQ(values[4].toPointF(), QPointF(0.001, 0.01));
    EXPECT_EQ(names[7], "Seed_Glitch");
    EXPECT_EQ(names.back(), "apInterlacing_opacity");
    EXPECT_EQ(values[13].toInt(), 0);
}

TEST(GlitchEffect, ListsIgnoreTheMaskAndOrderPairs)
{
    const int W = 240, H = 160;
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8);
    auto e = MakeGlitch();
    const QStringList names{"apSimpleShifts_Density", "apHeight_Glitch"};
    const QVariantList values{100, QPointF(0.01, 0.1)};
    const Result plain = RunWithLists(*e, photo, names, values);
    ASSERT_TRUE(plain.ok);
    // A painted mask does not reach runs with lists.
    DataUtils data;
    {
        DataPyramid m(MaskPlane(W, H, 0, 0, W, H));
        data.maskPyramid.Swap(m);
    }
    e->Activate(nullptr, &data, nullptr, nullptr);
    const Result masked = RunWithLists(*e, photo, names, values);
    ASSERT_TRUE(masked.ok);
    EXPECT_EQ(ReadPlane(masked.plane), ReadPlane(plain.plane));
    // A pair given upside down is the same range.
    const Result swapped = RunWithLists(*e, photo, names, QVariantList{100, QPointF(0.1, 0.01)});
    ASSERT_TRUE(swapped.ok);
    EXPECT_EQ(ReadPlane(swapped.plane), ReadPlane(plain.plane));

    // The interactive run with the painted mask keeps every block out; with
    // an empty mask it equals the list run.
    e->ResetToDefaults();
    e->SetParams(names, values);
    DataPyramid source(photo);
    PixelPlane dst;
    ProgressData progress;
    ASSERT_TRUE(e->Run(source, dst, nullptr, nullptr, false, nullptr, nullptr, &progress));
    const QVariantList noBlocks{0, QPointF(0.01, 0.1), 0, 0};
    const Result ref = RunWithLists(*e, photo,
                                    QStringList{"apSimpleShifts_Density", "apHeight_Glitch",
                                                "apSimpleStretches_density", "apInverseShifts_density"},
                                    noBlocks);
    EXPECT_EQ(ReadPlane(dst), ReadPlane(ref.plane));
    {
        DataPyramid m(MaskPlane(W, H, 0, 0, 0, 0));
        const auto lock = f32_Glitch::MaskLock();
        data.maskPyramid.Swap(m);
    }
    PixelPlane dst2;
    ASSERT_TRUE(e->Run(source, dst2, nullptr, nullptr, false, nullptr, nullptr, &progress));
    EXPECT_EQ(ReadPlane(dst2), ReadPlane(plain.plane));
    e->Deactivate();
    e->ResetToDefaults();
}

TEST(GlitchEffect, InvalidateAndSizeChangesRemakeTheCaches)
{
    auto e = MakeGlitch();
    e->ResetToDefaults();
    e->Invalidate();
    const QStringList none;
    const QVariantList noValues;
    ProgressData progress;
    for (auto [W, H] : {std::pair{200, 120}, std::pair{120, 200}, std::pair{200, 120}}) {
        const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, uint32_t(W));
        DataPyramid source(photo);
        PixelPlane dst;
        ASSERT_TRUE(e->Run(source, dst, nullptr, nullptr, false, nullptr, nullptr, &progress));
        const Result fresh = RunWithLists(*e, photo, none, noValues);
        ASSERT_TRUE(fresh.ok);
        EXPECT_EQ(ReadPlane(dst), ReadPlane(fresh.plane)) << W << "x" << H;
    }
}

TEST(GlitchEffect, ResultsLandInTheSourceFormat)
{
    const int W = 90, H = 70;
    auto e = MakeGlitch();
    struct Case
    {
        uint32_t mask;
        int type;
    } cases[] = {{kRgba, kChannelU16}, {kRgba, kChannelFloat}, {kRgb, kChannelU8}, {kRgb, kChannelU16}};
    const Result ref8 = RunWithLists(*e, MakePhoto(W, H, kRgba, kChannelU8), {}, {});
    ASSERT_TRUE(ref8.ok);
    for (const Case& c : cases) {
        const PixelPlane photo = MakePhoto(W, H, c.mask, c.type);
        const Result r = RunWithLists(*e, photo, {}, {});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), c.mask);
        EXPECT_EQ(r.plane.GetChannelType(kChannelRed), c.type);
        if (c.type == kChannelU16) {
            std::vector<uint16_t> v(size_t(W) * H * 3);
            getPlaneData(r.plane, r.plane.Bounds(), v.data(), 0, PixelFormat(kRgb, kChannelU16));
            for (uint16_t x : v)
                ASSERT_EQ(x % 257, 0) << "not 8-bit precision";
        }
        if (c.mask == kRgba) {
            EXPECT_EQ(Rgba8(r.plane), Rgba8(ref8.plane)) << c.type;
        }
    }
}

namespace {

QByteArray ProbeDigest(const QString& in, const QString& out, const QStringList& extra, const QString& threads,
                       bool scalar)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZORPA_OVERRIDE_THREADS", threads);
    if (scalar)
        env.insert("ZORPA_DISABLE_SIMD", "1");
    p.setProcessEnvironment(env);
    p.start(ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe",
            QStringList{"effect", "Glitch", in, out} + extra);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QByteArray();
    const QImage img = QImage(out).convertToFormat(QImage::Format_ARGB32);
    if (img.isNull())
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int y = 0; y < img.height(); ++y)
        h.addData(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    return h.result();
}

} // namespace

TEST(GlitchEffect, ImgprobeSameBytesAcrossThreadsAndRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(640, 480, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba((x * 3) & 255, (y * 5) & 255, (x ^ y) & 255, 120 + ((x + y) & 127)));
    const QString in = dir.filePath("in.png");
    ASSERT_TRUE(img.save(in));
    const QStringList cases[] = {
        {},
        {"cbInverseImage=true", "Seed_Glitch=17", "cbInterlacing=1", "apInterlacing_contrast=0.3"},
    };
    for (const QStringList& c : cases) {
        const QByteArray one = ProbeDigest(in, dir.filePath("a.png"), c, "1", true);
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, ProbeDigest(in, dir.filePath("b.png"), c, "16", true)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, ProbeDigest(in, dir.filePath("c.png"), c, "16", false)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, ProbeDigest(in, dir.filePath("d.png"), c, "1", true)) << qPrintable(c.join(' '));
    }
}

TEST(GlitchEffect, PageWidgetsCarryPairsSeedAndChoice)
{
    auto e = MakeGlitch();
    e->ResetToDefaults();
    QWidget page;
    auto* height = new ZorpaDualParam(&page);
    height->setObjectName("apHeight_Glitch");
    auto* seed = new QSpinBox(&page);
    seed->setObjectName("Seed_Glitch");
    auto* blend = new QComboBox(&page);
    blend->setObjectName("cbInterlacing");
    auto* inverse = new QCheckBox(&page);
    inverse->setObjectName("cbInverseImage");
    e->InitUi(&page);
    e->FindUi(&page);
    EXPECT_EQ(seed->maximum(), 1000);
    ASSERT_EQ(blend->count(), 2);
    EXPECT_EQ(blend->itemData(1).toInt(), 1);

    QStringList names{"apHeight_Glitch", "Seed_Glitch", "cbInterlacing", "cbInverseImage"};
    e->SetParams(names, QVariantList{QPointF(0.02, 0.1), 321, 1, true});
    e->SyncUi(&page, 1);
    EXPECT_NEAR(height->realValues().first, 0.02, 1e-6);
    EXPECT_NEAR(height->realValues().second, 0.1, 1e-6);
    EXPECT_EQ(seed->value(), 321);
    EXPECT_EQ(blend->currentIndex(), 1);
    EXPECT_TRUE(inverse->isChecked());

    height->setRealValues(0.005, 0.05);
    seed->setValue(7);
    blend->setCurrentIndex(0);
    inverse->setChecked(false);
    e->SyncUi(&page, 2);
    QStringList outNames;
    QVariantList out;
    e->GetParams(outNames, out);
    EXPECT_NEAR(out[outNames.indexOf("apHeight_Glitch")].toPointF().x(), 0.005, 1e-6);
    EXPECT_NEAR(out[outNames.indexOf("apHeight_Glitch")].toPointF().y(), 0.05, 1e-6);
    EXPECT_EQ(out[outNames.indexOf("Seed_Glitch")].toInt(), 7);
    EXPECT_EQ(out[outNames.indexOf("cbInterlacing")].toInt(), 0);
    EXPECT_FALSE(out[outNames.indexOf("cbInverseImage")].toBool());
    e->ResetToDefaults();
}
