// Hostile TIFF files kept as named regressions (tests/fileformat/regressions/
// tiff/): crashers of other readers' fuzzers, directory loops and files with
// impossible geometry. Each must end in the error its row names ("" when it
// loads), quickly and without a crash; every file of the folder is listed.
#include "TiffTestSupport.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

TEST(TiffRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        {"clusterfuzz-5026894169374720.tif", ""},
        {"crash-0c7e0e8e11ce787078f00b5b0ca409a167f070e0.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-0da013a13571cc8eb457a39fee8db18f8a3c7127.tif", "Read error! [IFD 0] strip 0 ends before its rows"},
        {"crash-0e16d3bfb83be87356d026d66919deaefca44dac.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-1152ec2d1a1a71395b6f2ce6721c38924d025bf3.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-1185209cf7655b5aed8ae5e77784dfdd18ab59e9.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-2020-10-test.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"crash-338516dbd2f0e83caddb8ce256c22db3bd6dc40f.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-4f085cc12ece8cde18758d42608bed6a2a2cfb1c.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-63b1dffefc8c075ddc606c0a2f5fdc15ece78863.tif",
         "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"crash-74d2a78403a5a59db1fb0a2b8735ac068a75f6e3.tif", "Read error! [IFD 0] strip 0 ends before its rows"},
        {"crash-86214e58da443d2b80820cff9677a38a33dcbbca.tif",
         "Read error! [IFD 0] tile 0 ends inside its compressed data"},
        {"crash-f46f5b2f43c370fe65706c11449f567ecc345e74.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"fuzz-divide-by-zero-000000.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000001.tif", "Image width is zero!"},
        {"fuzz-divide-by-zero-000002.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000003.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000004.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000005.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000006.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000007.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000008.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000009.tif", ""},
        {"fuzz-divide-by-zero-000010.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000011.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000012.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000013.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000014.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000015.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000016.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000017.tif", "Invalid bit depth!"},
        {"fuzz-divide-by-zero-000018.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000019.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000020.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000021.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000022.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000023.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000024.tif", "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"fuzz-divide-by-zero-000025.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-divide-by-zero-000026.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000027.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000028.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000029.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000030.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-divide-by-zero-000031.tif", "Image width is zero!"},
        {"fuzz-divide-by-zero-000032.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000033.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-divide-by-zero-000034.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000035.tif", "Unsupported compression: 44916"},
        {"fuzz-divide-by-zero-000036.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000037.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000038.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000039.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000040.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-divide-by-zero-000041.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000042.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000043.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000044.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000045.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000046.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000047.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000048.tif", "Image height is zero!"},
        {"fuzz-inf-loop-000028.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-inf-loop-000031.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-inf-loop-000039.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-inf-loop-000045.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000000.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000001.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000002.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000003.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000004.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000005.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000006.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000007.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000008.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000009.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000010.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000011.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000012.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000013.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000014.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000015.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000016.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000021.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000022.tif", "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"fuzz-oom-crash-000025.tif", "[Palette] palette image without a colour map"},
        {"fuzz-oom-crash-000027.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000028.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000029.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000030.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000031.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000032.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000033.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000034.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000035.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000036.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000037.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000038.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000039.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000040.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000041.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000042.tif", "Image height is zero!"},
        {"fuzz-oom-crash-000043.tif", "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"fuzz-oom-crash-000045.tif", "[Palette] palette image without a colour map"},
        {"fuzz-oom-crash-000046.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000051.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000052.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000054.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000058.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000059.tif", "Invalid bit depth!"},
        {"fuzz-oom-crash-000060.tif", "Invalid bit depth!"},
        {"fuzz-oom-crash-000061.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000064.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oor-panic-000023.tif", ""},
        {"fuzz-oor-panic-000024.tif", "Image height is zero!"},
        {"fuzz-oor-panic-000044.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-oor-panic-000049.tif", ""},
        {"fuzz-oor-panic-000050.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-oor-panic-000055.tif", ""},
        {"fuzz-oor-panic-colormap-shl-overflow.tiff", "Invalid bit depth!"},
        {"fuzz-oor-panic-graydepth-invert-overflow-5a0aad5024cc4ff3.tiff", "Image width is zero!"},
        {"fuzz-oor-panic-graydepth-invert-overflow-9f2f479685f84884.tiff", "Image width is zero!"},
        {"fuzz-oor-panic-sample-format-empty-vec.tif",
         "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oor-panic-sample-get-lzw-stuck.tiff", "Read error! [IFD 0] tile 0 ends inside its compressed data"},
        {"hpredict-cmyk-truncated.tiff", ""},
        {"libtiff_segfault.tif", "[Image] 65535 samples per pixel"},
        {"oom-225817ca0f8c663be7ab4b9e717b02c661e66834.tif",
         "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"oom-20074d51848f2b07d1718eb033df2cd72d0ec00d.tif",
         "[Image] image size 2332033208 x 16 exceeds the reader limits"},
        {"test_ifd_loop_subifd.tif", ""},
        {"test_ifd_loop_to_first.tif", ""},
        {"test_ifd_loop_to_self.tif", ""},
        {"tiff_wrong_bits_per_sample.tiff", ""},
        {"tiff_wrong_bits_per_sample_2.tiff", ""},
        {"tiff_wrong_bits_per_sample_3.tiff", ""},
        // Our own: strip 12 of 16 starts a gigabyte past the file's end.
        {"strip-12-past-the-end.tif", "Read error! [IFD 0] strip 12 runs past the file"},
        {"total-pages-zero.tif", ""},
    };
    // TIFF_GEN=1 prints the table as the reader answers today instead.
    if (qEnvironmentVariableIsSet("TIFF_GEN")) {
        const QDir dir(ZorpaTest::SourceDir() + "/tests/fileformat/regressions/tiff");
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            Zorpa::DataStorage::PixelPlane p;
            QString e;
            TiffTest::Load(dir.filePath(name), p, &e);
            printf("GEN        {\"%s\", \"%s\"},\n", qPrintable(name), qPrintable(e));
        }
        return;
    }
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/tiff", expected,
                                 [](const QString& path, const char* want) {
                                     Zorpa::DataStorage::PixelPlane plane;
                                     QString err;
                                     const bool ok = TiffTest::Load(path, plane, &err);
                                     if (*want == 0)
                                         EXPECT_TRUE(ok) << err.toStdString();
                                     else
                                         EXPECT_EQ(err.toStdString(), std::string(want));
                                 });
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A fax-coded TIFF of 354 bytes whose width claims 2332033208 pixels: the
// reader refuses the size before a codec sizes its row buffers from it, so
// that within a small address space the answer is the size, not a failed
// allocation of gigabytes.
TEST(TiffRegressions, AHugeWidthIsRefusedBeforeTheCodecIsMade)
{
    const QString path =
        ZorpaTest::SourceDir() + "/tests/fileformat/regressions/tiff/oom-20074d51848f2b07d1718eb033df2cd72d0ec00d.tif";
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        "/bin/bash", {"-c", "ulimit -v 1000000 && exec \"$0\" decode \"$1\" /dev/null", probe, path});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains("[Image] image size 2332033208 x 16 exceeds the reader limits"))
        << run.err.constData();
}
#endif
