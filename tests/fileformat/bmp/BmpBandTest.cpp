// BMP rows reach the plane in bands of whole tile rows: images taller and
// wider than a tile in every row layout (bottom-up and top-down, palettes,
// RLE8, bit fields, 24 and 32 bits) decode to ImageMagick's pixels, and
// run-length files whose deltas and early end skip rows across band borders
// keep the background colour exactly there. A palette index beyond the
// palette half-way down still fails with its error. Saves of planes without
// alpha write it opaque in every band.
#include "ImageOracle.h"

#include "datastorage/PlaneTransfer.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/bmp/FileSaveOptionsBMP.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Reverses the rows of an uncompressed bottom-up file and negates its
// height: the same picture stored top-down.
QByteArray TopDown(const QByteArray& bmp)
{
    auto u32 = [&](int at) {
        uint32_t v = 0;
        std::memcpy(&v, bmp.constData() + at, 4);
        return v; // little-endian host
    };
    const uint32_t off = u32(10);
    const int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
    const int bits = uint8_t(bmp[28]);
    const int row = ((w * bits + 7) / 8 + 3) & ~3;
    QByteArray out = bmp;
    for (int y = 0; y < h; ++y)
        out.replace(int(off) + y * row, row, bmp.constData() + off + (h - 1 - y) * row, row);
    const int32_t neg = -h;
    out.replace(22, 4, reinterpret_cast<const char*>(&neg), 4);
    return out;
}

// An 8-bit RLE file of w x h with a 16-entry palette (entry i = (20 i, 255 -
// 15 i, 7 i)). Stored rows are listed from the bottom; each op is either a
// full-width run of one index, a delta skipping rows, or the end.
struct RleOp
{
    enum Kind { Run, Skip, End } kind;
    int value; // index of a run, rows of a skip
};

QByteArray MakeRle8(int w, int h, const std::vector<RleOp>& ops)
{
    QByteArray pixels;
    for (const RleOp& op : ops) {
        if (op.kind == RleOp::Run) {
            for (int left = w; left > 0; left -= 255) {
                pixels.append(char(std::min(left, 255)));
                pixels.append(char(op.value));
            }
            pixels.append('\0').append('\0'); // end of line
        } else if (op.kind == RleOp::Skip) {
            // Delta from the start of a row: dx 0, dy rows.
            for (int left = op.value; left > 0; left -= 255)
                pixels.append('\0').append('\2').append('\0').append(char(std::min(left, 255)));
        } else {
            pixels.append('\0').append('\1');
        }
    }
    QByteArray file(54 + 64, '\0');
    auto put32 = [&](int at, uint32_t v) { std::memcpy(file.data() + at, &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(file.data() + at, &v, 2); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(54 + 64 + pixels.size()));
    put32(10, 54 + 64);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    put16(26, 1);
    put16(28, 8);
    put32(30, 1); // RLE8
    put32(34, uint32_t(pixels.size()));
    put32(46, 16);
    for (int i = 0; i < 16; ++i) {
        file[54 + 4 * i] = char(7 * i);            // blue
        file[54 + 4 * i + 1] = char(255 - 15 * i); // green
        file[54 + 4 * i + 2] = char(20 * i);       // red
    }
    return file + pixels;
}

} // namespace

TEST(BmpBands, TallAndWideFilesDecodeToImageMagickPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString c = ConvertTool();
    ASSERT_FALSE(c.isEmpty());
    // 203 x 150: three tile columns (the last partial) and three tile rows
    // (the last partial), so every band border is crossed.
    const QString src = dir.filePath("src.png"), rgba = dir.filePath("rgba.png"), grey = dir.filePath("grey.png");
    ASSERT_TRUE(
        RunTool(c, {"-size", "203x150", "gradient:red-blue", "-swirl", "150", "(", "-size", "203x150", "plasma:fractal",
                    "-seed", "3", ")", "-compose", "multiply", "-composite", "-depth", "8", src}));
    ASSERT_TRUE(RunTool(c, {src, "(", "-size", "203x150", "gradient:white-none", ")", "-compose", "copy-opacity",
                            "-composite", "-depth", "8", rgba}));
    ASSERT_TRUE(RunTool(c, {src, "-colorspace", "gray", "-depth", "8", grey}));
    const struct
    {
        const char* name;
        QString source;
        QStringList options;
    } cases[] = {
        {"24.bmp", src, {"-define", "bmp:format=bmp3"}},
        {"32-alpha.bmp", rgba, {}},
        {"rle8.bmp", src, {"-type", "Palette", "-compress", "RLE"}},
        {"pal8.bmp", src, {"-type", "Palette", "-compress", "None"}},
        {"pal4.bmp", src, {"-colors", "16", "-type", "Palette", "-compress", "None"}},
        {"pal1.bmp", src, {"-colors", "2", "-type", "Palette", "-compress", "None"}},
        {"grey-pal8.bmp", grey, {"-type", "Palette", "-compress", "None"}},
        {"565.bmp", src, {"-define", "bmp:subtype=RGB565"}},
        {"core-24.bmp", src, {"-define", "bmp:format=bmp2"}},
    };
    FileFormatBMP format;
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const QString out = dir.filePath(t.name);
        QStringList args{t.source};
        args << t.options << out;
        ASSERT_TRUE(RunTool(c, args));
        PixelPlane plane;
        QString err;
        ASSERT_TRUE(LoadWith(format, out, plane, &err)) << err.toStdString();
        const Rgba expected = ImDecode(out);
        ASSERT_TRUE(expected.Valid());
        Difference d = Compare(PlaneToRgba(plane), expected);
        EXPECT_EQ(d.maxDiff, 0) << Describe(d);

        const QByteArray bytes = ReadFileBytes(out);
        const uint32_t compression = uint8_t(bytes[30]);
        if (uint8_t(bytes[14]) >= 40 && (compression == 0 || compression == 3)) {
            PixelPlane topDown;
            ASSERT_TRUE(LoadBytesWith(format, TopDown(bytes), topDown, &err)) << err.toStdString();
            d = Compare(PlaneToRgba(topDown), expected);
            EXPECT_EQ(d.maxDiff, 0) << "top-down: " << Describe(d);
        }
    }
}

TEST(BmpBands, RunLengthGapsKeepTheBackgroundAcrossBands)
{
    const int w = 150, h = 200;
    // Stored rows from the bottom: runs, a skip across the band border at
    // plane row 136 (stored row 63/64), more runs, a skip across the border
    // at 72, and an end of bitmap before the top rows.
    struct Case
    {
        const char* what;
        std::vector<RleOp> ops;
    };
    auto runs = [](int first, int count) {
        std::vector<RleOp> v;
        for (int i = 0; i < count; ++i)
            v.push_back({RleOp::Run, 1 + (first + i) % 15});
        return v;
    };
    std::vector<RleOp> gaps = runs(0, 50);
    gaps.push_back({RleOp::Skip, 30}); // stored rows 50..79 skipped
    for (const RleOp& op : runs(80, 45))
        gaps.push_back(op);            // 80..124
    gaps.push_back({RleOp::Skip, 10}); // 125..134
    for (const RleOp& op : runs(135, 20))
        gaps.push_back(op);          // 135..154
    gaps.push_back({RleOp::End, 0}); // 155..199 stay background
    const Case cases[] = {
        {"gaps across band borders", gaps},
        {"end right at a band border",
         [&] {
             std::vector<RleOp> v = runs(0, 136);
             v.push_back({RleOp::End, 0});
             return v;
         }()},
        {"every row", runs(0, h)},
    };
    FileFormatBMP format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected picture from the ops alone: index 0 everywhere a run
        // does not reach.
        std::vector<int> index(size_t(h), 0); // by stored row
        int row = 0;
        for (const RleOp& op : c.ops) {
            if (op.kind == RleOp::Run)
                index[size_t(row++)] = op.value;
            else if (op.kind == RleOp::Skip)
                row += op.value;
            else
                break;
        }
        PixelPlane plane;
        QString err;
        ASSERT_TRUE(LoadBytesWith(format, MakeRle8(w, h, c.ops), plane, &err)) << err.toStdString();
        const Rgba got = PlaneToRgba(plane);
        ASSERT_EQ(got.w, w);
        ASSERT_EQ(got.h, h);
        int wrong = 0;
        for (int y = 0; y < h && wrong < 5; ++y) {
            const int i = index[size_t(h - 1 - y)];
            const uint8_t want[4] = {uint8_t(20 * i), uint8_t(255 - 15 * i), uint8_t(7 * i), 255};
            for (int x = 0; x < w; ++x) {
                if (std::memcmp(&got.px[(size_t(y) * w + x) * 4], want, 4) != 0) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " should be index " << i;
                    ++wrong;
                    break;
                }
            }
        }
    }
}

TEST(BmpBands, PaletteIndexBeyondThePaletteFailsHalfWay)
{
    // Index 15 is past a 16-entry palette cut to 12 entries: rows below it
    // decode, the row holding it ends the load with its error.
    std::vector<RleOp> ops;
    for (int i = 0; i < 100; ++i)
        ops.push_back({RleOp::Run, i == 90 ? 15 : 1});
    QByteArray file = MakeRle8(100, 130, ops);
    const uint32_t twelve = 12;
    file.replace(46, 4, reinterpret_cast<const char*>(&twelve), 4);
    PixelPlane plane;
    QString err;
    FileFormatBMP format;
    EXPECT_FALSE(LoadBytesWith(format, file, plane, &err));
    EXPECT_TRUE(err.contains("palette index 15")) << err.toStdString();
}

// Planes without an alpha channel or grey planes without alpha, saved at 32
// or 24 bits: the missing alpha is written opaque, the grey repeated in
// blue, green and red, across several bands, bottom-up and top-down.
TEST(BmpBands, SavesOfPlanesWithoutAlphaAreOpaque)
{
    using namespace Zorpa::DataStorage;
    const int w = 131, h = 150;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i * 31 + i / 7);
    struct Case
    {
        const char* what;
        bool grey;
        int depth;
        bool flipped;
    };
    const Case cases[] = {
        {"rgb at 32", false, 32, false},
        {"rgb at 32 top-down", false, 32, true},
        {"grey at 32", true, 32, false},
        {"grey at 24 top-down", true, 24, true},
    };
    FileFormatBMP format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelPlane plane(c.grey ? kColorsGray : kColorsRGB, kChannelU8, QSize(w, h));
        setPlaneData(plane, plane.Bounds(), rgb.data(), 0,
                     c.grey ? PixelFormat(std::vector<int>{kChannelGray}, kChannelU8)
                            : PixelFormat(std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue}, kChannelU8));
        ASSERT_FALSE(plane.HasChannel(kChannelAlpha));
        SaveOptionsPtr opts = format.CreateSaveOptions(c.grey ? 1 : 2, -1, plane.Size(), 0, 0, "BmpBandTest");
        auto* bmp = dynamic_cast<FileSaveOptionsBMP*>(opts.get());
        ASSERT_NE(bmp, nullptr);
        bmp->BitDepth = c.depth;
        bmp->Compress = false;
        bmp->Flipped = c.flipped;
        bmp->Plane = plane;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bmp->OutputDevice = &buffer;
        ASSERT_TRUE(format.Save(opts, nullptr)) << format.GetLastError().toStdString();
        ASSERT_EQ(uint8_t(bytes[28]), c.depth);
        // The stored pixels, straight from the bytes.
        const int bpp = c.depth / 8;
        const int stride = (w * bpp + 3) & ~3;
        ASSERT_EQ(bytes.size(), 54 + stride * h);
        int wrong = 0;
        for (int y = 0; y < h && wrong < 5; ++y) {
            const int stored = c.flipped ? y : h - 1 - y;
            for (int x = 0; x < w && wrong < 5; ++x) {
                const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + 54 + stored * stride + x * bpp;
                const uint8_t* s = &rgb[(size_t(y) * w + x) * (c.grey ? 1 : 3)];
                const uint8_t r = s[0], g = c.grey ? s[0] : s[1], b = c.grey ? s[0] : s[2];
                const bool ok = p[0] == b && p[1] == g && p[2] == r && (bpp == 3 || p[3] == 255);
                if (!ok) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                    ++wrong;
                }
            }
        }
    }
}
