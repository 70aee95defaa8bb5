// The panels from outside, through uiprobe panel: every panel's settled
// preview is byte for byte what imgprobe composite renders for the settings
// the panel leaves in the layer, accept keeps one undo step that undo and
// redo walk bit for bit, and every other end of the edit (cancel, closing,
// another layer) reverts. The panels' histograms are checked against
// imgprobe histogram and ImageMagick's colour counts of the same 8-bit
// pixels.
#include "PanelFixture.h"

#include "adjustpanels/LevelsUI.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PlaneTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace PanelTest;

namespace {

QString UiProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/uiprobe/uiprobe"; }
QString ImgProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small photo-like picture, written as an 8-bit PNG.
QString WritePicture(const QTemporaryDir& dir)
{
    const QSize size(96, 64);
    const DataStorage::PixelPlane plane = MakePicture(size, Zorpa::DataStorage::kMaskRGB, -1, 11);
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, size.width(), y + 1), image.scanLine(y),
                                  unsigned(size.width() * 3),
                                  DataStorage::PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    const QString path = dir.filePath("in.png");
    return image.save(path) ? path : QString();
}

ZorpaTest::ToolRun RunPanelScript(const QTemporaryDir& dir, const QString& kind, const QString& picture,
                                  const QString& script)
{
    const QString file = dir.filePath(kind + ".txt");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(script.toUtf8());
    f.close();
    return ZorpaTest::RunProgram(UiProbe(), {"panel", kind, picture, file});
}

struct PanelCase
{
    const char* kind;
    const char* edits; // script lines that change the settings
};

// The 3D LUT panel changes nothing without a LUT of the library; its
// library and preview are tested in LutAndSliderTest.cpp.
const PanelCase kPanels[] = {
    {"Levels", "set srcDark 20\nset srcGamma 1.3\nset dstLight 240\n"},
    {"Curves", "set curveBox 0:0;0.4:0.6;1:1\n"},
    {"BrightnessContrast", "set vBrightness 25\nset vContrast -20\n"},
    {"VibranceSaturation", "set vVibrance 40\nset vSaturation -10\n"},
    {"HueSaturation", "set paramChbColorize 1\n"},
    {"ColorBalance", "set ap_cr2 30\nset ap_yb1 -20\n"},
    {"Threshold", "set vThreshold 100\n"},
    {"Posterize", "set vSample 5\n"},
    {"BlackAndWhite", "set vGrayMixer 60,30,20,50,20,70\n"},
    {"PhotoFilter", "set vCoefLightness 60\n"},
    {"GradientMapNoise", "set vRoughness 70\n"},
    {"GradientMapSolid", "set vSmoothness 40\npress btnReverseGradient\n"},
    {"SelectiveColor", "set paramCyan 30\nset paramBlack -15\n"},
    {"Exposure", "set vOffset 0.05\nset vGamma 1.4\n"},
};

} // namespace

TEST(PanelProbe, PreviewIsTheCompositeOfTheSettingsAndUndoWalksBack)
{
    ASSERT_TRUE(QFileInfo::exists(UiProbe()) && QFileInfo::exists(ImgProbe())) << "the probes are not built";
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.kind);
        const QString k = QString::fromLatin1(c.kind);
        const QString p = dir.filePath(k);
        const QString script = QStringLiteral("composite %1.start.pam\n%2composite %1.preview.pam\nitem %1.item\n"
                                              "shot %1.png\naccept\nundo\ncomposite %1.undo.pam\nredo\n"
                                              "composite %1.redo.pam\n")
                                   .arg(p, QString::fromLatin1(c.edits));
        const ZorpaTest::ToolRun run = RunPanelScript(dir, k, picture, script);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QByteArray start = Read(p + ".start.pam"), preview = Read(p + ".preview.pam");
        ASSERT_FALSE(start.isEmpty());
        const QString item = QString::fromUtf8(Read(p + ".item")).trimmed();
        ASSERT_TRUE(item.startsWith("adjust:" + k)) << item.toStdString();
        // imgprobe composite of the same picture and settings.
        const ZorpaTest::ToolRun ref = ZorpaTest::RunProgram(ImgProbe(), {"composite", p + ".ref.pam", picture, item});
        ASSERT_EQ(ref.code, 0) << ref.err.toStdString();
        EXPECT_TRUE(preview == Read(p + ".ref.pam")) << "the settled preview differs from imgprobe composite";
        EXPECT_TRUE(Read(p + ".undo.pam") == start) << "undo does not give the document back";
        EXPECT_TRUE(Read(p + ".redo.pam") == preview) << "redo does not give the accepted result";
        EXPECT_FALSE(preview == start) << "the edits changed nothing";
        EXPECT_FALSE(QImage(p + ".png").isNull());
    }
}

TEST(PanelProbe, CancelCloseAndAnotherLayerRevertAndLeaveNothingToUndo)
{
    ASSERT_TRUE(QFileInfo::exists(UiProbe())) << "the probe is not built";
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    for (const char* end : {"cancel", "close", "select 1"}) {
        SCOPED_TRACE(end);
        const QString p = dir.filePath("end");
        const ZorpaTest::ToolRun run = RunPanelScript(
            dir, "Levels", picture,
            QStringLiteral("composite %1.a.pam\nset srcDark 40\ncomposite %1.b.pam\n%2\ncomposite %1.c.pam\n")
                .arg(p, QString::fromLatin1(end)));
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_FALSE(Read(p + ".b.pam") == Read(p + ".a.pam"));
        EXPECT_TRUE(Read(p + ".c.pam") == Read(p + ".a.pam"));
        // Nothing was kept: there is no step to undo.
        const ZorpaTest::ToolRun undo = RunPanelScript(dir, "Levels", picture, QStringLiteral("%1\nundo\n").arg(end));
        EXPECT_NE(undo.code, 0);
        EXPECT_TRUE(undo.err.contains("nothing to undo")) << undo.err.toStdString();
    }
}

// The preset bar driven as a user does: save the settings under a name,
// go back to the defaults, choose the saved preset (the preview is its
// settings again), delete it.
TEST(PanelProbe, PresetBarSavesAppliesAndDeletes)
{
    ASSERT_TRUE(QFileInfo::exists(UiProbe())) << "the probe is not built";
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    const QString p = dir.filePath("bar");
    const ZorpaTest::ToolRun run =
        RunPanelScript(dir, "BrightnessContrast", picture,
                       QStringLiteral("set vBrightness 35\ncomposite %1.saved.pam\npress bnCustomAction\n"
                                      "set cbPresets Punchy\nset cbPresets Default\ncomposite %1.default.pam\n"
                                      "set cbPresets Punchy\ncomposite %1.chosen.pam\nitem %1.item\n"
                                      "press bnCustomAction\nset cbPresets Default\nset cbPresets Punchy\n")
                           .arg(p));
    // The last line fails: the preset is gone.
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains(":12: bad value Punchy for cbPresets")) << run.err.toStdString();
    EXPECT_TRUE(Read(p + ".chosen.pam") == Read(p + ".saved.pam"));
    EXPECT_FALSE(Read(p + ".default.pam") == Read(p + ".saved.pam"));
    EXPECT_TRUE(Read(p + ".item").contains("Brightness=35"));
}

TEST(PanelProbe, RefusesUnknownKindsControlsAndValues)
{
    ASSERT_TRUE(QFileInfo::exists(UiProbe())) << "the probe is not built";
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    struct Case
    {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"set noSuchControl 3\n", "has no control noSuchControl"},
          Case{"set srcGamma many\n", "bad value many for srcGamma"},
          Case{"undo\n", "accept or cancel the panel first"}, Case{"accept\nset srcDark 3\n", "the panel is closed"}}) {
        const ZorpaTest::ToolRun run = RunPanelScript(dir, "Levels", picture, QString::fromLatin1(c.script));
        EXPECT_NE(run.code, 0) << c.script;
        EXPECT_TRUE(run.err.contains(c.message)) << c.script << run.err.toStdString();
    }
    const ZorpaTest::ToolRun invert = ZorpaTest::RunProgram(UiProbe(), {"panel", "Invert", picture});
    EXPECT_NE(invert.code, 0);
    EXPECT_TRUE(invert.err.contains("has no panel")) << invert.err.toStdString();
}

// The Levels panel's histograms (measured at start, the RGB composite under
// id 0) against imgprobe histogram of the picture file, and both against
// the per-channel sums of ImageMagick's colour counts.
TEST(PanelHistogram, EqualsImgprobeAndImageMagickCounts)
{
    ASSERT_TRUE(QFileInfo::exists(ImgProbe())) << "imgprobe is not built";
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick (imagemagick-6.q16) is missing";
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    ASSERT_FALSE(picture.isEmpty());

    // ImageMagick: "count: (r,g,b) ..." per distinct colour.
    const ZorpaTest::ToolRun im = ZorpaTest::RunProgram(convert, {picture, "-format", "%c", "histogram:info:-"});
    ASSERT_EQ(im.code, 0) << im.err.toStdString();
    std::map<int, std::vector<int32_t>> expected;
    for (int id : {0, 2, 3, 4})
        expected[id].assign(256, 0);
    const QRegularExpression line(QStringLiteral("^\\s*(\\d+):\\s*\\(\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    int64_t pixels = 0;
    for (const QString& l : QString::fromUtf8(im.out).split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        const int n = m.captured(1).toInt();
        pixels += n;
        for (int c = 0; c < 3; ++c) {
            const int v = m.captured(2 + c).toInt();
            expected[2 + c][size_t(v)] += n;
            expected[0][size_t(v)] += n;
        }
    }
    ASSERT_EQ(pixels, 96 * 64);

    // imgprobe: "channel ID: C0 ... C255", the sum under 24.
    const ZorpaTest::ToolRun probe = ZorpaTest::RunProgram(ImgProbe(), {"histogram", picture});
    ASSERT_EQ(probe.code, 0) << probe.err.toStdString();
    std::map<int, std::vector<int32_t>> probed;
    for (const QString& l : QString::fromUtf8(probe.out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList w = l.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(w.size(), 258) << l.toStdString();
        int id = w[1].chopped(1).toInt();
        if (id == 24)
            id = 0;
        std::vector<int32_t>& bins = probed[id];
        for (int i = 0; i < 256; ++i)
            bins.push_back(w[2 + i].toInt());
    }
    for (int id : {0, 2, 3, 4})
        EXPECT_EQ(probed[id], expected[id]) << "imgprobe, channel " << id;

    // The panel, on the same pixels read back from the file.
    const QImage image(picture);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    DataStorage::PixelPlane plane(Zorpa::DataStorage::kColorsRGB, -1, image.size());
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y)
        DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, rgb.width(), y + 1), rgb.constScanLine(y),
                                  unsigned(rgb.width() * 3),
                                  DataStorage::PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    Session s = MakeSessionOn(AdjustmentKind::Levels, plane);
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    for (int id : {0, 2, 3, 4}) {
        const auto* h = panel->Tools().Find(id);
        ASSERT_NE(h, nullptr) << id;
        EXPECT_EQ(std::vector<int32_t>(h->bins.begin(), h->bins.end()), expected[id]) << "the panel, channel " << id;
    }
    s.Accept(false);
}
