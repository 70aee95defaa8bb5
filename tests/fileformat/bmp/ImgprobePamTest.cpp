// imgprobe's PAM output is written in bands of tile rows; its bytes are
// those of the PAM test format's row-by-row writer on the same loaded plane,
// for every sample layout the loaders give: 8- and 16-bit gray, RGB and
// CMYK with and without alpha, float planes, planes of one band and of
// several (sides off the tile grid), and layouts the band road hands back
// to the test format's writer.
#include "ImageOracle.h"

#include "common/TestPaths.h"
#include "core/PamTestFormat.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

// A PAM file of the tuple type with a pattern that differs in every sample.
QByteArray MakePam(int w, int h, const char* tuple, int depth, bool wide)
{
    QByteArray bytes = "P7\nWIDTH " + QByteArray::number(w) + "\nHEIGHT " + QByteArray::number(h) + "\nDEPTH " +
                       QByteArray::number(depth) + "\nMAXVAL " + QByteArray(wide ? "65535" : "255") + "\nTUPLTYPE " +
                       tuple + "\nENDHDR\n";
    const int header = bytes.size();
    bytes.resize(header + w * h * depth * (wide ? 2 : 1));
    auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + header;
    uint32_t state = uint32_t(w * 7919 + h * 104729 + depth);
    for (int i = 0; i < w * h * depth * (wide ? 2 : 1); ++i) {
        state = state * 1664525u + 1013904223u;
        p[i] = uint8_t(state >> 24);
    }
    return bytes;
}

} // namespace

TEST(ImgprobePam, BandOutputEqualsTheRowWriter)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    ASSERT_TRUE(QFileInfo::exists(probe)) << "imgprobe is not built: " << probe.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString c = ConvertTool();
    ASSERT_FALSE(c.isEmpty());

    struct Case
    {
        QString name;
        QByteArray bytes; // written to name when not empty
    };
    std::vector<Case> cases = {
        {"gray8.pam", MakePam(130, 70, "GRAYSCALE", 1, false)},
        {"grayalpha16.pam", MakePam(97, 150, "GRAYSCALE_ALPHA", 2, true)},
        // Several bands, more than are filled at once, the last one short.
        {"rgb8-big.pam", MakePam(2000, 1500, "RGB", 3, false)},
        {"rgb16-big.pam", MakePam(1500, 1300, "RGB", 3, true)},
        {"rgba8.pam", MakePam(203, 150, "RGB_ALPHA", 4, false)},
        {"cmyk8.pam", MakePam(100, 130, "CMYK", 4, false)},
        // Five samples: beyond the 8-bit band transfer.
        {"cmyka8.pam", MakePam(70, 66, "CMYK_ALPHA", 5, false)},
        {"cmyk16.pam", MakePam(65, 65, "CMYK", 4, true)},
        // Planes without alpha (JPEG) and with a uniform alpha (BMP), a float
        // plane (Radiance) and a CMYK JPEG.
        {"rgb.jpg", {}},
        {"gray.jpg", {}},
        {"pal.bmp", {}},
        {"float.hdr", {}},
        {"cmyk.jpg", ReadFileBytes(ZorpaTest::CorpusDir() + "/pillow/images/pil_sample_cmyk.jpg")},
    };
    const QString src = dir.filePath("src.png");
    ASSERT_TRUE(RunTool(
        c, {"-size", "203x131", "gradient:orange-purple", "-swirl", "200", "-depth", "8", "-type", "TrueColor", src}));
    ASSERT_TRUE(RunTool(c, {src, "-quality", "90", dir.filePath("rgb.jpg")}));
    ASSERT_TRUE(RunTool(c, {src, "-colorspace", "gray", "-quality", "90", dir.filePath("gray.jpg")}));
    ASSERT_TRUE(RunTool(c, {src, "-type", "Palette", "-compress", "None", dir.filePath("pal.bmp")}));
    ASSERT_TRUE(RunTool(c, {src, dir.filePath("float.hdr")}));

    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    manager.AddFormat(new Testing::FileFormatPAM());
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name.toStdString());
        const QString in = dir.filePath(t.name);
        if (!t.bytes.isEmpty()) {
            ASSERT_TRUE(WriteFileBytes(in, t.bytes));
        }
        const QString out = dir.filePath("out.pam");
        QString err;
        ASSERT_TRUE(RunTool(probe, {"--with-test-format", "--all-formats", "decode", in, out}, nullptr, &err))
            << err.toStdString();
        const QByteArray banded = ReadFileBytes(out);

        PixelPlane plane;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(manager.LoadPlane(in, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
        QByteArray rows;
        QBuffer buffer(&rows);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Testing::WritePam(plane, &buffer, true, &err)) << err.toStdString();
        ASSERT_GT(rows.size(), 64);
        EXPECT_EQ(banded.size(), rows.size());
        EXPECT_TRUE(banded == rows) << "first bytes " << banded.left(80).toStdString();
    }
}
