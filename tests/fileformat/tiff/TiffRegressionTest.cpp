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

// Runs a table of damaged TIFF files through TiffTest::Load and compares each answer with the text
// written beside the file name; a second test puts one of these files through the imgprobe program
// with little address space. The first test has two modes. With TIFF_GEN in the environment it
// prints rows for the files found on disk and checks nothing; otherwise ForEachRegression gets the
// folder, the table and a callback that loads one path and judges the result. The tests share no
// state apart from one file on disk, whose size message both expect, so a change to that message
// touches both.
TEST(TiffRegressions, HostileFilesEndInTheirExpectedError)
{
    // Rows are matched on the whole message, so counts, offsets and file sizes are pinned and
    // resaving a file can break its row. Long messages are adjacent literals joined by the
    // compiler, which makes the space before a break part of the text. Example: 22 values at
    // offset 3202 end at byte 3224 or later, even at one byte each, hence the error in a file of
    // 3221 bytes. A count of one has its own wording, "the value ... runs past". The map sorts by
    // name, so row order here is free, but of two rows with one name just the first is kept.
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
        {"crash-2020-10-test.tif", "Damaged file! [IFD 0] the 33554432 values of tag 0 at offset 4278584323 run past "
                                   "the end of the file (4883 bytes), and tag 278 (RowsPerStrip) after it is not read"},
        {"crash-338516dbd2f0e83caddb8ce256c22db3bd6dc40f.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"crash-4f085cc12ece8cde18758d42608bed6a2a2cfb1c.tif",
         "Damaged file! [IFD 0] the 4160749570 values of tag 530 (YCbCrSubSampling) at offset 65536 run past the end "
         "of the file (4050 bytes)"},
        {"crash-63b1dffefc8c075ddc606c0a2f5fdc15ece78863.tif",
         "Damaged file! [IFD 0] the 33554432 values of tag 0 at offset 4278584323 run past the end of the file (3728 "
         "bytes), and tag 278 (RowsPerStrip) after it is not read"},
        {"crash-74d2a78403a5a59db1fb0a2b8735ac068a75f6e3.tif", "Read error! [IFD 0] strip 0 ends before its rows"},
        {"crash-86214e58da443d2b80820cff9677a38a33dcbbca.tif",
         "Damaged file! [IFD 0] the 574 values of tag 347 (JPEGTables) at offset 294 run past the end of the file (286 "
         "bytes)"},
        {"crash-f46f5b2f43c370fe65706c11449f567ecc345e74.tif",
         "Read error! [IFD 0] strip 0 ends inside its compressed data"},
        {"fuzz-divide-by-zero-000000.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000001.tif", "Damaged file! [IFD 0] the 33357825 values of tag 256 (ImageWidth) at "
                                           "offset 1073741824 run past the end of the file (642 bytes)"},
        {"fuzz-divide-by-zero-000002.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000003.tif",
         "Damaged file! [IFD 0] the 536870912 values of tag 0 at offset 34676 run past the end of the file (705 "
         "bytes), and tag 262 (PhotometricInterpretation) after it is not read"},
        {"fuzz-divide-by-zero-000004.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (669 bytes)"},
        {"fuzz-divide-by-zero-000005.tif", "Damaged file! [IFD 0] the 151 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (168 bytes)"},
        {"fuzz-divide-by-zero-000006.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000007.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (625 bytes)"},
        {"fuzz-divide-by-zero-000008.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (583 bytes)"},
        {"fuzz-divide-by-zero-000009.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (2413 bytes)"},
        {"fuzz-divide-by-zero-000010.tif",
         "Damaged file! [IFD 0] the 22 values of tag 64525 at offset 3202 run past the end of the file (3217 bytes), "
         "and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-divide-by-zero-000011.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (597 bytes)"},
        {"fuzz-divide-by-zero-000012.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (166 bytes)"},
        {"fuzz-divide-by-zero-000013.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (289 bytes)"},
        {"fuzz-divide-by-zero-000014.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000015.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (156 bytes)"},
        {"fuzz-divide-by-zero-000016.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "1835674 run past the end of the file (8167 bytes)"},
        {"fuzz-divide-by-zero-000017.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (289 bytes)"},
        {"fuzz-divide-by-zero-000018.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (686 bytes)"},
        {"fuzz-divide-by-zero-000019.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000020.tif", "Damaged file! [IFD 0] the value of tag 278 (RowsPerStrip) at offset 65536 "
                                           "runs past the end of the file (1334 bytes)"},
        {"fuzz-divide-by-zero-000021.tif", "Damaged file! [IFD 0] the 50331649 values of tag 278 (RowsPerStrip) at "
                                           "offset 26804224 run past the end of the file (3229 bytes)"},
        {"fuzz-divide-by-zero-000022.tif", "Damaged file! [IFD 0] the 50331649 values of tag 278 (RowsPerStrip) at "
                                           "offset 26804224 run past the end of the file (3229 bytes)"},
        {"fuzz-divide-by-zero-000023.tif", "Damaged file! [IFD 0] the 22 values of tag 258 (BitsPerSample) at offset "
                                           "4294904962 run past the end of the file (3225 bytes)"},
        {"fuzz-divide-by-zero-000024.tif", "Damaged file! [IFD 0] the 16448 values of tag 284 (PlanarConfiguration) at "
                                           "offset 1077952576 run past the end of the file (3229 bytes)"},
        {"fuzz-divide-by-zero-000025.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-divide-by-zero-000026.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (670 bytes)"},
        {"fuzz-divide-by-zero-000027.tif", "Damaged file! [IFD 0] the 16384 values of tag 277 (SamplesPerPixel) at "
                                           "offset 1 run past the end of the file (1486 bytes)"},
        {"fuzz-divide-by-zero-000028.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (692 bytes)"},
        {"fuzz-divide-by-zero-000029.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000030.tif", "Damaged file! [IFD 0] the 33549059 values of tag 258 (BitsPerSample) at "
                                           "offset 153 run past the end of the file (173 bytes)"},
        {"fuzz-divide-by-zero-000031.tif", "Damaged file! [IFD 0] the 33423361 values of tag 256 (ImageWidth) at "
                                           "offset 503382019 run past the end of the file (172 bytes)"},
        {"fuzz-divide-by-zero-000032.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (156 bytes)"},
        {"fuzz-divide-by-zero-000033.tif", "Read error! [IFD 0] strip 0 runs past the file"},
        {"fuzz-divide-by-zero-000034.tif", "Damaged file! [IFD 0] the 537067521 values of tag 258 (BitsPerSample) at "
                                           "offset 34676 run past the end of the file (156 bytes)"},
        {"fuzz-divide-by-zero-000035.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 44916 run past the end of the file (173 bytes)"},
        {"fuzz-divide-by-zero-000036.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (156 bytes)"},
        {"fuzz-divide-by-zero-000037.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3204 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-divide-by-zero-000038.tif", "Damaged file! [IFD 0] the 3774873601 values of tag 278 (RowsPerStrip) at "
                                           "offset 26804224 run past the end of the file (3243 bytes)"},
        {"fuzz-divide-by-zero-000039.tif", "Damaged file! [IFD 0] the 536870913 values of tag 259 (Compression) at "
                                           "offset 34676 run past the end of the file (523 bytes)"},
        {"fuzz-divide-by-zero-000040.tif",
         "Damaged file! [IFD 0] the 33318870 values of tag 262 (PhotometricInterpretation) at offset 4177526783 run "
         "past the end of the file (3213 bytes)"},
        {"fuzz-divide-by-zero-000041.tif", "Damaged file! [IFD 0] the 16843008 values of tag 256 (ImageWidth) at "
                                           "offset 16843009 run past the end of the file (2766 bytes)"},
        {"fuzz-divide-by-zero-000042.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000043.tif", "Damaged file! [IFD 0] the 128 values of tag 273 (StripOffsets) at offset "
                                           "666 run past the end of the file (156 bytes)"},
        {"fuzz-divide-by-zero-000044.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3204 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-divide-by-zero-000045.tif", "Damaged file! [IFD 0] the 3841982464 values of tag 278 (RowsPerStrip) at "
                                           "offset 4288217088 run past the end of the file (3264 bytes)"},
        {"fuzz-divide-by-zero-000046.tif",
         "Damaged file! [IFD 0] the 19 values of tag 269 (DocumentName) at offset 3214 run past the end of the file "
         "(3221 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-divide-by-zero-000047.tif", "Image height is zero!"},
        {"fuzz-divide-by-zero-000048.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3209 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-inf-loop-000028.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3203 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-inf-loop-000031.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3221 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-inf-loop-000039.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3203 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-inf-loop-000045.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3212 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-oom-crash-000000.tif",
         "Damaged file! [IFD 0] the 536870913 values of tag 262 (PhotometricInterpretation) at offset 32845 run past "
         "the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000001.tif", "Damaged file! [IFD 0] the 4294901761 values of tag 256 (ImageWidth) at offset "
                                      "131072 run past the end of the file (181 bytes)"},
        {"fuzz-oom-crash-000002.tif", "Damaged file! [IFD 0] the 4278190081 values of tag 257 (ImageLength) at offset "
                                      "1 run past the end of the file (154 bytes)"},
        {"fuzz-oom-crash-000003.tif", "Damaged file! [IFD 0] the 4294901761 values of tag 256 (ImageWidth) at offset "
                                      "237 run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000004.tif",
         "Damaged file! [IFD 0] the 4278190081 values of tag 262 (PhotometricInterpretation) at offset 32880 run past "
         "the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000005.tif", "Damaged file! [IFD 0] the 3791650817 values of tag 256 (ImageWidth) at offset "
                                      "4194304250 run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000006.tif", "Damaged file! [IFD 0] the 553648129 values of tag 257 (ImageLength) at offset 1 "
                                      "run past the end of the file (196 bytes)"},
        {"fuzz-oom-crash-000007.tif", "Damaged file! [IFD 0] the 4093640448 values of tag 257 (ImageLength) at offset "
                                      "1 run past the end of the file (174 bytes)"},
        {"fuzz-oom-crash-000008.tif", "Damaged file! [IFD 0] the 4127195137 values of tag 256 (ImageWidth) at offset "
                                      "4143380214 run past the end of the file (217 bytes)"},
        {"fuzz-oom-crash-000009.tif", "Damaged file! [IFD 0] the 4294377473 values of tag 256 (ImageWidth) at offset 1 "
                                      "run past the end of the file (159 bytes)"},
        {"fuzz-oom-crash-000010.tif", "Image width is zero!"},
        {"fuzz-oom-crash-000011.tif", "Damaged file! [IFD 0] the 469770241 values of tag 256 (ImageWidth) at offset 1 "
                                      "run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000012.tif", "Damaged file! [IFD 0] the 4294961923 values of tag 258 (BitsPerSample) at "
                                      "offset 153 run past the end of the file (193 bytes)"},
        {"fuzz-oom-crash-000013.tif", "Damaged file! [IFD 0] the 4227858433 values of tag 257 (ImageLength) at offset "
                                      "0 run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000014.tif", "Damaged file! [IFD 0] the 3724541953 values of tag 256 (ImageWidth) at offset 0 "
                                      "run past the end of the file (188 bytes)"},
        {"fuzz-oom-crash-000015.tif", "Damaged file! [IFD 0] the 1515847681 values of tag 256 (ImageWidth) at offset "
                                      "5921370 run past the end of the file (178 bytes)"},
        {"fuzz-oom-crash-000016.tif", "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oom-crash-000021.tif", "Damaged file! [IFD 0] the 4294934527 values of tag 257 (ImageLength) at offset "
                                      "64 run past the end of the file (4060 bytes)"},
        {"fuzz-oom-crash-000022.tif", "Damaged file! [IFD 0] the 3875536897 values of tag 277 (SamplesPerPixel) at "
                                      "offset 2 run past the end of the file (4060 bytes)"},
        {"fuzz-oom-crash-000025.tif", "Damaged file! [IFD 0] the 4293656577 values of tag 284 (PlanarConfiguration) at "
                                      "offset 65536 run past the end of the file (3312 bytes)"},
        {"fuzz-oom-crash-000027.tif", "Damaged file! [IFD 0] the 4060086273 values of tag 256 (ImageWidth) at offset 1 "
                                      "run past the end of the file (179 bytes)"},
        {"fuzz-oom-crash-000028.tif", "Damaged file! [IFD 0] the 128 values of tag 258 (BitsPerSample) at offset 666 "
                                      "run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000029.tif", "Damaged file! [IFD 0] the 128 values of tag 258 (BitsPerSample) at offset 666 "
                                      "run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000030.tif",
         "Damaged file! [IFD 0] the 128 values of tag 291 (GrayResponseCurve) at offset 638 run past the end of the "
         "file (187 bytes), and tag 259 (Compression) after it is not read"},
        {"fuzz-oom-crash-000031.tif", "Damaged file! [IFD 0] the 128 values of tag 258 (BitsPerSample) at offset 666 "
                                      "run past the end of the file (175 bytes)"},
        {"fuzz-oom-crash-000032.tif",
         "Damaged file! [IFD 0] the 128 values of tag 281 (MaxSampleValue) at offset 16777882 run past the end of the "
         "file (166 bytes), and tag 256 (ImageWidth) after it is not read"},
        {"fuzz-oom-crash-000033.tif", "Damaged file! [IFD 0] the 4244635649 values of tag 256 (ImageWidth) at offset 1 "
                                      "run past the end of the file (3972 bytes)"},
        {"fuzz-oom-crash-000034.tif", "Damaged file! [IFD 0] the 4110417921 values of tag 257 (ImageLength) at offset "
                                      "1 run past the end of the file (166 bytes)"},
        {"fuzz-oom-crash-000035.tif", "Damaged file! [IFD 0] the 2147418113 values of tag 256 (ImageWidth) at offset 0 "
                                      "run past the end of the file (156 bytes)"},
        {"fuzz-oom-crash-000036.tif",
         "Damaged file! [IFD 0] the 17 values of tag 272 (Model) at offset 539164673 run past the end of the file (176 "
         "bytes), and tag 256 (ImageWidth) after it is not read"},
        {"fuzz-oom-crash-000037.tif", "Damaged file! [IFD 0] the 2147483649 values of tag 256 (ImageWidth) at offset 1 "
                                      "run past the end of the file (144 bytes)"},
        {"fuzz-oom-crash-000038.tif", "Damaged file! [IFD 0] the 1258291216 values of tag 256 (ImageWidth) at offset "
                                      "4353 run past the end of the file (221 bytes)"},
        {"fuzz-oom-crash-000039.tif", "Damaged file! [IFD 0] the 4278780168 values of tag 256 (ImageWidth) at offset "
                                      "2292 run past the end of the file (196 bytes)"},
        {"fuzz-oom-crash-000040.tif", "Damaged file! [IFD 0] the 2048 values of tag 256 (ImageWidth) at offset 0 run "
                                      "past the end of the file (183 bytes)"},
        {"fuzz-oom-crash-000041.tif", "Damaged file! [IFD 0] the 16843008 values of tag 256 (ImageWidth) at offset "
                                      "16843009 run past the end of the file (155 bytes)"},
        {"fuzz-oom-crash-000042.tif", "Damaged file! [IFD 0] the 4293591041 values of tag 257 (ImageLength) at offset "
                                      "851969 run past the end of the file (154 bytes)"},
        {"fuzz-oom-crash-000043.tif", "Damaged file! [IFD 0] the 4294901760 values of tag 256 (ImageWidth) at offset "
                                      "3956 run past the end of the file (4060 bytes)"},
        {"fuzz-oom-crash-000045.tif", "Damaged file! [IFD 0] the 4294115329 values of tag 279 (StripByteCounts) at "
                                      "offset 3020 run past the end of the file (3308 bytes)"},
        {"fuzz-oom-crash-000046.tif", "Damaged file! [IFD 0] the 3892314113 values of tag 256 (ImageWidth) at offset 3 "
                                      "run past the end of the file (158 bytes)"},
        {"fuzz-oom-crash-000051.tif", "Damaged file! [IFD 0] the 128 values of tag 8194 at offset 666 run past the end "
                                      "of the file (156 bytes), and tag 259 (Compression) after it is not read"},
        {"fuzz-oom-crash-000052.tif", "Damaged file! [IFD 0] the 128 values of tag 8194 at offset 666 run past the end "
                                      "of the file (156 bytes), and tag 259 (Compression) after it is not read"},
        {"fuzz-oom-crash-000054.tif", "Damaged file! [IFD 0] the 128 values of tag 258 (BitsPerSample) at offset 666 "
                                      "run past the end of the file (201 bytes)"},
        {"fuzz-oom-crash-000058.tif", "Damaged file! [IFD 0] the 4294206465 values of tag 273 (StripOffsets) at offset "
                                      "8 run past the end of the file (3268 bytes)"},
        {"fuzz-oom-crash-000059.tif", "Damaged file! [IFD 0] the 4194304250 values of tag 278 (RowsPerStrip) at offset "
                                      "26804224 run past the end of the file (3229 bytes)"},
        {"fuzz-oom-crash-000060.tif", "Damaged file! [IFD 0] the 50331649 values of tag 278 (RowsPerStrip) at offset "
                                      "26804224 run past the end of the file (3229 bytes)"},
        {"fuzz-oom-crash-000061.tif",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 3202 run past the end of the file "
         "(3220 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-oom-crash-000064.tif", "Damaged file! [IFD 0] the 4294377600 values of tag 258 (BitsPerSample) at "
                                      "offset 666 run past the end of the file (1161 bytes)"},
        {"fuzz-oor-panic-000023.tif",
         "Damaged file! [IFD 0] the 65 values of tag 305 (Software) at offset 3224 run past the end of the file (3281 "
         "bytes), and tag 339 (SampleFormat) after it is not read"},
        {"fuzz-oor-panic-000024.tif", "Image height is zero!"},
        {"fuzz-oor-panic-000044.tif", "Damaged file! [IFD 0] the 50331649 values of tag 278 (RowsPerStrip) at offset "
                                      "26804224 run past the end of the file (3281 bytes)"},
        {"fuzz-oor-panic-000049.tif", ""},
        {"fuzz-oor-panic-000050.tif", "Damaged file! [IFD 0] the 50331649 values of tag 278 (RowsPerStrip) at offset "
                                      "26804224 run past the end of the file (3229 bytes)"},
        {"fuzz-oor-panic-000055.tif", "Damaged file! [IFD 0] the 65 values of tag 284 (PlanarConfiguration) at offset "
                                      "3234 run past the end of the file (3268 bytes)"},
        {"fuzz-oor-panic-colormap-shl-overflow.tiff",
         "Damaged file! [IFD 0] the 22 values of tag 269 (DocumentName) at offset 1036 run past the end of the file "
         "(1036 bytes), and tag 273 (StripOffsets) after it is not read"},
        {"fuzz-oor-panic-graydepth-invert-overflow-5a0aad5024cc4ff3.tiff", "Image width is zero!"},
        {"fuzz-oor-panic-graydepth-invert-overflow-9f2f479685f84884.tiff", "Image width is zero!"},
        {"fuzz-oor-panic-sample-format-empty-vec.tif",
         "Damaged file! [IFD 0] the directory has no StripOffsets or TileOffsets"},
        {"fuzz-oor-panic-sample-get-lzw-stuck.tiff", "Read error! [IFD 0] tile 0 ends inside its compressed data"},
        {"hpredict-cmyk-truncated.tiff", ""},
        {"libtiff_segfault.tif", "[Image] 65535 samples per pixel"},
        {"oom-225817ca0f8c663be7ab4b9e717b02c661e66834.tif",
         "Damaged file! [IFD 0] the directory at 8 with 11 entries runs past the end of the file (88 bytes)"},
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
        // Any set value leads here, since the test asks whether TIFF_GEN exists and not what it
        // holds: TIFF_GEN=0 prints the table too. The folder is spelled out a second time in the
        // ForEachRegression call below, so both have to change together if the files move. The
        // path starts at the source directory, which makes the result independent of the directory
        // the test is started in.
        const QDir dir(ZorpaTest::SourceDir() + "/tests/fileformat/regressions/tiff");
        // The rows come from the files on disk and not from the table, so a newly added file gets
        // a row before anyone has written one for it. QDir::Files leaves out subfolders, and
        // hidden files are not listed without QDir::Hidden. Sorting by name gives a steady order,
        // which keeps the difference between two printed tables down to the rows that really
        // changed. An empty or missing folder gives no names and prints nothing.
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            // Declared inside the loop so that every file starts with a new plane. Pixels or a
            // size left over from the file before would otherwise be present when the next one is
            // loaded, and the answer for a file could then depend on its neighbours in the folder.
            Zorpa::DataStorage::PixelPlane p;
            // Also new for each file, and empty at the start. If a load writes no text, the row is
            // printed with "", which is the table's mark for a file that loads. A string kept
            // across the loop could carry the message of one file into the row of the next.
            QString e;
            // The return value is dropped here, and the row is built from the text alone. A load
            // that failed without a message would therefore be printed as "", the same as a
            // success. The normal run tells the two apart, because for an empty row it checks the
            // returned bool and not the text.
            TiffTest::Load(dir.filePath(name), p, &e);
            // The line is laid out to become a table entry: once GEN is cut off, the eight spaces
            // that follow are the table's own indentation. The prefix also lets the rows be picked
            // out of the other test output. Each row is one line, however long, so long messages
            // still need to be broken into adjacent literals. The pointers from qPrintable point
            // into temporaries that live until the end of this full expression, which is long
            // enough for printf but not for storing them.
            printf("GEN        {\"%s\", \"%s\"},\n", qPrintable(name), qPrintable(e));
        }
        // Leaves before any expectation has run, so a printing run passes whatever the reader
        // answers. Its output records present behaviour and says nothing about whether that
        // behaviour is right. Compare new rows with the old ones before pasting them, or a changed
        // answer becomes the expected one unnoticed.
        return;
    }
    // The folder is passed as a relative path here, unlike the full path built in the printing
    // branch. The callback captures nothing: all it knows is the path and the expected text it is
    // given, so one file's check can't lean on another's. Its checks are EXPECT and not ASSERT, so
    // a mismatch is recorded and the callback still runs to its end. One run can thus report
    // several changed rows.
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/tiff", expected,
                                 [](const QString& path, const char* want) {
                                     // Local to the callback, so each file is loaded into a plane
                                     // no other file has touched. Its content is not looked at
                                     // afterwards: for the files that load, this test checks that
                                     // the reader accepts them and comes back, not what the pixels
                                     // are. A change that alters decoded pixels alone will not
                                     // show up here.
                                     Zorpa::DataStorage::PixelPlane plane;
                                     // Starts empty for each call, which matters in the error
                                     // branch: if a load that should fail leaves no text, the
                                     // comparison is between "" and a message that is not empty,
                                     // and so it fails. For a file that should load, this string
                                     // only serves to explain a failure.
                                     QString err;
                                     // A return at all is part of what is tested. The directory
                                     // loop files, such as test_ifd_loop_to_self.tif, have an
                                     // empty row and must load, so following directories must come
                                     // to an end. Other rows need wide arithmetic: 2147483649
                                     // values at two bytes each are 4294967298 bytes, which kept
                                     // in 32 bits would shrink to 2 and seem to fit at offset 1 of
                                     // a 144 byte file. The row for that file expects the error
                                     // with the full count.
                                     const bool ok = TiffTest::Load(path, plane, &err);
                                     // Looks at the first character, so an empty literal means
                                     // "must load"; a null pointer is not allowed in the table.
                                     // The two branches check different things. An empty row
                                     // checks the bool and prints the message if it is false. A
                                     // row with text checks the message alone and does not look at
                                     // ok. Both sides of that comparison are std::string, so
                                     // contents are compared and not addresses. The if and else
                                     // need no braces, as the gtest macros are written to be used
                                     // this way.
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
    // The same file has a row in the table above, where it is loaded inside the test process with
    // no limit on memory. There the message would appear even if large buffers had been allocated
    // first; here it can't. Renaming the file or changing its message means editing both places.
    // The test is left out under the address and thread sanitizers, which reserve far more address
    // space for themselves than the limit below grants.
    const QString path =
        ZorpaTest::SourceDir() + "/tests/fileformat/regressions/tiff/oom-20074d51848f2b07d1718eb033df2cd72d0ec00d.tif";
    // The program is taken from the build tree while the image comes from the source tree, so
    // imgprobe has to be built before this test runs. A separate program is needed because the
    // limit applies to a whole process: set in the test itself, it would stay in force for the
    // tests that follow.
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    // ulimit -v counts units of 1024 bytes, so the limit is 1024000000 bytes, and one row of
    // 2332033208 pixels at a byte each is already more than twice that. The shell takes the first
    // argument after the command text as $0 and the next as $1; passed this way and quoted, paths
    // with spaces stay whole. The && keeps the probe from running without the limit if ulimit
    // fails. exec replaces the shell with the probe, which inherits the limit and gives its own
    // exit code as the result.
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        "/bin/bash", {"-c", "ulimit -v 1000000 && exec \"$0\" decode \"$1\" /dev/null", probe, path});
    // A code other than zero shows that the decode did not succeed, but not why. A failed
    // allocation would give one too, and so would a probe that is not there, for which bash exits
    // with 127. The text check that follows is what separates these cases, so the two belong
    // together.
    EXPECT_NE(run.code, 0);
    // This is the check that proves the order: the size message can only be the answer if the size
    // was refused before an allocation failed. The text is searched for and not compared whole, so
    // anything the tool prints around it does no harm. The width must appear as 2332033208, which
    // is above 2147483647 and would turn into -1962934088 if it passed through a signed 32 bit
    // integer. On a mismatch the full error output is shown.
    EXPECT_TRUE(run.err.contains("[Image] image size 2332033208 x 16 exceeds the reader limits"))
        << run.err.constData();
}
#endif
