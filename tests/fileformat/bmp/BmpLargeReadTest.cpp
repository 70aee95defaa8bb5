// Large uncompressed BMP files, whose tile memory the reader commits ahead
// on the job pool over many 2 MiB slabs while it stores the rows: every
// pixel comes back as written, bottom-up and top-down, 24 and 32 bits, in
// widths that end inside a tile and exactly on one. The files are built
// here byte by byte from a pattern, and the loaded plane is checked against
// the same pattern (a block committed under rows already stored would read
// as zeros).
#include "ImageOracle.h"

#include "fileformat/bmp/FileFormatBMP.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;

namespace {

// Blue, green, red, alpha of pixel (x, y), y counted from the top.
void Pattern(int x, int y, uint8_t out[4])
{
    out[0] = uint8_t(x * 7 + y);
    out[1] = uint8_t(y * 3 + (x >> 5));
    out[2] = uint8_t((x ^ y) + 11);
    out[3] = uint8_t(255 - ((x + 2 * y) & 127));
}

void PutU32(QByteArray& b, int at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void PutU16(QByteArray& b, int at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// A BITMAPINFOHEADER file of the pattern; 32-bit rows keep the pattern's
// alpha in their fourth byte (read as alpha since it is not all zero).
QByteArray MakeBmp(int w, int h, int bits, bool topDown)
{
    const int bytes = bits / 8;
    const int row = (w * bytes + 3) & ~3;
    QByteArray b(54 + row * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, uint32_t(b.size()));
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, uint32_t(w));
    PutU32(b, 22, uint32_t(topDown ? -h : h));
    PutU16(b, 26, 1);
    PutU16(b, 28, uint16_t(bits));
    for (int stored = 0; stored < h; ++stored) {
        const int y = topDown ? stored : h - 1 - stored;
        uint8_t* p = reinterpret_cast<uint8_t*>(b.data()) + 54 + size_t(stored) * size_t(row);
        for (int x = 0; x < w; ++x) {
            uint8_t px[4];
            Pattern(x, y, px);
            std::memcpy(p + size_t(x) * size_t(bytes), px, size_t(bytes));
        }
    }
    return b;
}

} // namespace

TEST(BmpLargeRead, EveryPixelOfLargeFilesComesBackAsStored)
{
    struct Case
    {
        int w, h, bits;
        bool topDown;
    };
    const Case cases[] = {
        {3001, 1201, 24, false},                          // bottom-up, ends inside a tile
        {3001, 1201, 24, true},  {2048, 1280, 32, false}, // ends on a tile, with alpha
        {2048, 1280, 32, true},  {5, 2600, 24, false},    // one tile across, many bands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.bits << " bits"
                                        << (c.topDown ? ", top-down" : ", bottom-up"));
        FileFormatBMP format;
        Zorpa::DataStorage::PixelPlane plane;
        QString error;
        ASSERT_TRUE(LoadBytesWith(format, MakeBmp(c.w, c.h, c.bits, c.topDown), plane, &error)) << qPrintable(error);
        const Rgba got = PlaneToRgba(plane);
        ASSERT_TRUE(got.Valid());
        ASSERT_EQ(got.w, c.w);
        ASSERT_EQ(got.h, c.h);
        int64_t wrong = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                uint8_t px[4];
                Pattern(x, y, px);
                const uint8_t* g = got.px.data() + (size_t(y) * size_t(c.w) + size_t(x)) * 4;
                const uint8_t alpha = c.bits == 32 ? px[3] : 255;
                if (g[0] != px[2] || g[1] != px[1] || g[2] != px[0] || g[3] != alpha) {
                    if (wrong++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << firstX << "," << firstY;
    }
}
