// imgprobe on TIFF files: decode gives the pixels the format loads (the
// corpus comparison with libtiff runs in process, TiffCorpusTest), info
// names the format, and convert writes a TIFF that libtiff reads back.
#include "TiffTestSupport.h"

#include "common/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TiffTest;

namespace {
// The path is relative to the build tree, so the tool has to be built there before this test runs.
QString Probe() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }
} // namespace

TEST(ImgprobeTiff, DecodeInfoAndConvert)
{
    ASSERT_TRUE(QFileInfo::exists(Probe())) << "imgprobe is not built";
    QTemporaryDir dir;
    for (const char* name : {"libtiff/rgb-3c-8b.tiff", "libtiff/rgb-3c-16b.tiff", "libtiff/palette-1c-4b.tiff",
                             "libtiff/minisblack-2c-8b-alpha.tiff", "libtiff/quad-lzw-compat.tiff",
                             "image-tiff/images/seq/seq-1c-32f-390fe673.tiff", "pillow/images/hopper_g4.tif"}) {
        SCOPED_TRACE(name);
        const QString path = ZorpaTest::CorpusDir() + "/" + name;
        // Each pass overwrites the same out.pam. The assertion on Run ends the test when decode
        // fails, so the previous picture is never compared with the current file.
        const QString pam = dir.filePath("out.pam");
        QString out;
        ASSERT_TRUE(TiffTest::Run(Probe(), {"decode", path, pam}, &out)) << out.toStdString();
        BmpTgaTest::Rgba probed;
        ASSERT_TRUE(BmpTgaTest::ParsePam(BmpTgaTest::ReadFileBytes(pam), probed));
        Zorpa::DataStorage::PixelPlane plane;
        QString err;
        ASSERT_TRUE(Load(path, plane, &err)) << err.toStdString();
        const BmpTgaTest::Difference d = BmpTgaTest::Compare(probed, BmpTgaTest::PlaneToRgba(plane));
        // A difference of 1 passes and 2 fails. EXPECT lets the loop go on to the next file, while
        // the ASSERTs above end the whole test.
        EXPECT_LE(d.maxDiff, 1) << BmpTgaTest::Describe(d);
    }
    QString info;
    ASSERT_TRUE(TiffTest::Run(Probe(), {"info", ZorpaTest::CorpusDir() + "/libtiff/rgb-3c-16b.tiff"}, &info));
    EXPECT_TRUE(info.contains("format: tif")) << info.toStdString();
    EXPECT_TRUE(info.contains("bits: 16"));

    const QString saved = dir.filePath("saved.tif");
    QString out;
    ASSERT_TRUE(TiffTest::Run(Probe(),
                              {"convert", ZorpaTest::CorpusDir() + "/libtiff/rgb-3c-8b.tiff", saved, "Compression=8",
                               "Format=19789", "Planar=2"},
                              &out))
        << out.toStdString();
    // libtiff, not our own reader, decodes the saved file, so a mistake shared by our writer and
    // reader cannot cancel out. out now receives libtiff's error text.
    const BmpTgaTest::Rgba theirs = LibtiffRgba(saved, &out);
    ASSERT_TRUE(theirs.Valid()) << out.toStdString();
    Zorpa::DataStorage::PixelPlane original;
    ASSERT_TRUE(Load(ZorpaTest::CorpusDir() + "/libtiff/rgb-3c-8b.tiff", original));
    // The options may change how the file is stored but not one pixel value, hence 0 here. Unlike
    // CompareRgba in the corpus test, nothing is premultiplied first, which only suits an opaque
    // source.
    EXPECT_EQ(BmpTgaTest::Compare(BmpTgaTest::PlaneToRgba(original), theirs).maxDiff, 0);
}
