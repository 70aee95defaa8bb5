// The LUT editor from outside, through uiprobe panel on a 3D LUT layer: the
// panel's "Create" opens it, a lightness change in its polar grid is saved
// with OK into the library, and the settled composite then equals imgprobe
// composite of the same picture with that library LUT; its ".cube" export
// reads back through the LUT codec as the library's table.
#include "PanelFixture.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PlaneTransfer.h"
#include "document/adjustments/LUT3D.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace PanelTest;

namespace {

// Each probe sits in a folder of its own name, so the one argument fills both places.
QString Probe(const char* name)
{
    return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/%1/%1").arg(QString::fromLatin1(name));
}

// A file that can't be opened reads as empty, the same as an empty file. Callers must rule that
// out before comparing two results, or two missing files would count as equal.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(LutEditorProbe, CreateSaveAndTheCompositeOfTheSavedLUT)
{
    ASSERT_TRUE(QFileInfo::exists(Probe("uiprobe")) && QFileInfo::exists(Probe("imgprobe")))
        << "the probes are not built";
    QTemporaryDir dir;
    const QSize size(96, 64);
    const DataStorage::PixelPlane plane = MakePicture(size, Zorpa::DataStorage::kMaskRGB, -1, 5);
    QImage image(size, QImage::Format_RGB888);
    // Copied row by row because QImage aligns its scan lines to four bytes, so rows of three-byte
    // pixels needn't be contiguous at every width.
    for (int y = 0; y < size.height(); ++y)
        DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, size.width(), y + 1), image.scanLine(y),
                                  unsigned(size.width() * 3),
                                  DataStorage::PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    // PNG is lossless, so both probes start from the same pixels.
    const QString picture = dir.filePath("in.png");
    ASSERT_TRUE(image.save(picture));
    // The LUT is saved into the library, not into the temporary folder. The process id keeps test
    // runs going on at the same time from sharing a name.
    const QString name = QStringLiteral("probe-%1").arg(QCoreApplication::applicationPid());
    const QString p = dir.filePath("lut");
    // The order matters: the first composite comes before the editor opens, the export before "ok"
    // closes it, and the second composite and the item after "end", when the saved LUT is in use.
    const QString script = QStringLiteral("composite %1.start.pam\n"
                                          "press btnNewLUT\n"
                                          "set cboxFormat .cube (Re)\n"
                                          "zoff 0.5\n"
                                          "wait\n"
                                          "set lineFName %2\n"
                                          "export %1.export.cube\n"
                                          "shot %1.png\n"
                                          "ok\n"
                                          "end\n"
                                          "composite %1.after.pam\n"
                                          "item %1.item\n")
                               .arg(p, name);
    QFile f(p + ".txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    // Closing flushes the script to disk before the probe opens it.
    f.close();
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(Probe("uiprobe"), {"panel", "LUT3D", picture, p + ".txt"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("message")) << run.out.toStdString();
    // The item text is handed to imgprobe below as the layer to apply, so the reference is
    // computed from the LUT found by its library name.
    const QString item = QString::fromUtf8(Read(p + ".item")).trimmed();
    EXPECT_EQ(item, QStringLiteral("adjust:LUT3D,Name=%1.cube").arg(name));
    const QByteArray start = Read(p + ".start.pam"), after = Read(p + ".after.pam");
    ASSERT_FALSE(after.isEmpty());
    // Without this, an edit that did nothing could still pass the comparison with the reference.
    EXPECT_NE(after, start) << "the saved LUT changed nothing";
    const ZorpaTest::ToolRun ref =
        ZorpaTest::RunProgram(Probe("imgprobe"), {"composite", p + ".ref.pam", picture, item});
    ASSERT_EQ(ref.code, 0) << ref.err.toStdString();
    // Compared inside EXPECT_TRUE so that a failure doesn't print both pictures' bytes.
    EXPECT_TRUE(after == Read(p + ".ref.pam")) << "the composite differs from imgprobe composite of the saved LUT";
    EXPECT_FALSE(QImage(p + ".png").isNull());
    // The export and the library file hold one table.
    Adjustment_LUT3D::sParams exported, saved;
    ASSERT_TRUE(cLUT_1D3_3D::ReadFile(p + ".export.cube", exported));
    // LUTFilePath works from the name, so it is set before the path is asked for.
    saved.name = name + QStringLiteral(".cube");
    const QString library = Adjustment_LUT3D::LUTFilePath(saved);
    ASSERT_TRUE(cLUT_1D3_3D::ReadFile(library, saved)) << library.toStdString();
    ASSERT_TRUE(exported.table && saved.table);
    // The sizes come first, so tables of different size stop here with a short message.
    ASSERT_EQ(exported.table->grid.nodes.size(), saved.table->grid.nodes.size());
    EXPECT_EQ(exported.table->grid.nodes, saved.table->grid.nodes);
    EXPECT_TRUE(exported.table->has3D);
    // The library file lies outside the temporary folder, so nothing else here removes it.
    QFile::remove(library);
}
