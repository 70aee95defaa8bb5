// BMP and TGA files of ImageMagick cut 1 to 16 bytes short, inside their
// last stored row (and, for the short rows, into the row before it). A cut
// inside the pixels of the last row opens with the hint that the data ends
// early: every other row as ImageMagick reads the whole file, the pixels of
// the last row that arrived as well, and the rest of that row one blank
// value instead of the bytes of the row before. A cut that reaches an
// earlier row is refused naming the row. A BMP row cut only in its padding
// loses nothing and opens as the whole file, without the hint.
#include "ImageOracle.h"

#include "common/CutSweep.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/tga/FileFormatTGA.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

struct Read
{
    bool ok = false;
    bool incomplete = false;
    QString error;
    Rgba img;
};

Read Open(FileFormatBase& format, const QByteArray& bytes)
{
    Read r;
    const ZorpaTest::FlatLoad load = ZorpaTest::LoadFlat(format, bytes);
    r.ok = load.ok;
    r.error = load.error;
    r.incomplete = load.incomplete;
    if (r.ok)
        r.img = PlaneToRgba(load.plane);
    return r;
}

uint32_t Le32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}

// The stored rows of an uncompressed file: where the pixels end, bytes a
// row takes in the file and of them the bytes of pixels, bits a pixel.
struct Layout
{
    int64_t end = 0;
    int rowBytes = 0;
    int pixelBytes = 0;
    int bits = 0;
};

Layout BmpLayout(const QByteArray& b)
{
    Layout l;
    const int w = int(Le32(b, 18)), h = std::abs(int32_t(Le32(b, 22)));
    l.bits = uint8_t(b[28]) | uint8_t(b[29]) << 8;
    l.pixelBytes = (w * l.bits + 7) / 8;
    l.rowBytes = (l.pixelBytes + 3) & ~3;
    l.end = int64_t(Le32(b, 10)) + int64_t(l.rowBytes) * h;
    return l;
}

Layout TgaLayout(const QByteArray& b)
{
    Layout l;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    const int idLength = p[0], mapLength = p[5] | p[6] << 8, mapBits = p[7];
    const int w = p[12] | p[13] << 8, h = p[14] | p[15] << 8;
    l.bits = p[16];
    l.pixelBytes = l.rowBytes = w * ((l.bits + 7) / 8);
    l.end = 18 + idLength + int64_t(p[1] ? mapLength * ((mapBits + 7) / 8) : 0) + int64_t(l.rowBytes) * h;
    return l;
}

// Whether all pixels of img's row y from x on are one value.
bool Uniform(const Rgba& img, int y, int x)
{
    for (int i = x + 1; i < img.w; ++i)
        for (int c = 0; c < 4; ++c)
            if (img.px[(size_t(y) * img.w + i) * 4 + c] != img.px[(size_t(y) * img.w + x) * 4 + c])
                return false;
    return true;
}

} // namespace

TEST(BmpTgaLastRowCut, ACutLastRowKeepsWhatArrivedWithTheHintAndAnEarlierRowIsRefused)
{
    const QString convert = ConvertTool();
    ASSERT_FALSE(convert.isEmpty());
    QTemporaryDir dir;
    struct Row
    {
        std::string name;
        QStringList args; // ImageMagick's options before the output
        QString output;
        bool bmp;
    };
    // Odd widths: BMP rows of 24 and 8 bits end in padding, 1-bit rows in
    // unused bits and padding.
    const std::vector<Row> rows{
        {"bmp 24", {"-type", "TrueColor"}, "BMP3:%1/a.bmp", true},
        {"bmp 8 palette", {"-colors", "200", "-type", "Palette", "-compress", "None"}, "BMP3:%1/b.bmp", true},
        {"bmp 1", {"-type", "Bilevel", "-compress", "None"}, "BMP3:%1/c.bmp", true},
        {"tga 24", {"-type", "TrueColor", "-compress", "None"}, "TGA:%1/d.tga", false},
        {"tga 32",
         {"-type", "TrueColorAlpha", "-channel", "A", "-fx", "(i+j)/40", "+channel", "-compress", "None"},
         "TGA:%1/e.tga",
         false},
        {"tga grey", {"-type", "Grayscale", "-compress", "None"}, "TGA:%1/f.tga", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString out = row.output.arg(dir.path());
        QStringList args{"-seed", "11", "-size", "13x7", "plasma:fractal"};
        args << row.args << out;
        QString err;
        ASSERT_TRUE(RunTool(convert, args, nullptr, &err)) << err.toStdString();
        const QString path = out.mid(out.indexOf(':') + 1);
        const QByteArray bytes = ReadFileBytes(path);
        ASSERT_FALSE(bytes.isEmpty());
        const std::function<std::unique_ptr<FileFormatBase>()> make = [&]() -> std::unique_ptr<FileFormatBase> {
            if (row.bmp)
                return std::make_unique<FileFormatBMP>();
            return std::make_unique<FileFormatTGA>();
        };
        const Layout l = row.bmp ? BmpLayout(bytes) : TgaLayout(bytes);
        ASSERT_LE(l.end, bytes.size());

        // Whole, as ImageMagick reads it.
        auto format = make();
        const Read whole = Open(*format, bytes);
        ASSERT_TRUE(whole.ok) << whole.error.toStdString();
        EXPECT_FALSE(whole.incomplete);
        const Rgba peer = ImDecode(path);
        ASSERT_TRUE(peer.Valid());
        const Difference d = Compare(whole.img, peer);
        EXPECT_EQ(d.pixels, 0) << Describe(d);

        for (int k = 1; k <= 16; ++k) {
            SCOPED_TRACE(k);
            const int64_t n = l.end - k;
            auto f = make();
            const Read r = Open(*f, bytes.left(int(n)));
            const int got = l.rowBytes - k; // bytes of the last row that arrived
            if (got < 0) {
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.error.contains(QStringLiteral("[Pixel data]"))) << r.error.toStdString();
                EXPECT_TRUE(r.error.contains(QStringLiteral("row"))) << r.error.toStdString();
                continue;
            }
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            ASSERT_EQ(r.img.w, whole.img.w);
            ASSERT_EQ(r.img.h, whole.img.h);
            if (got >= l.pixelBytes) {
                // Padding only.
                EXPECT_FALSE(r.incomplete);
                EXPECT_EQ(r.img.px, whole.img.px);
                continue;
            }
            EXPECT_TRUE(r.incomplete);
            // One row differs at most: the last stored one, from its first
            // pixel that did not arrive whole on, with one blank value.
            const int arrived = int(int64_t(got) * 8 / l.bits);
            const int blankFrom = int((int64_t(got) * 8 + l.bits - 1) / l.bits); // after a part-arrived pixel
            int differing = 0;
            for (int y = 0; y < r.img.h; ++y) {
                const auto at = r.img.px.begin() + long(size_t(y) * r.img.w * 4);
                const auto wat = whole.img.px.begin() + long(size_t(y) * r.img.w * 4);
                if (std::equal(at, at + r.img.w * 4, wat))
                    continue;
                ++differing;
                EXPECT_TRUE(std::equal(at, at + arrived * 4, wat)) << "row " << y;
                if (blankFrom < r.img.w) {
                    EXPECT_TRUE(Uniform(r.img, y, blankFrom)) << "row " << y << " is made of other rows' bytes";
                }
            }
            EXPECT_LE(differing, 1);
        }
    }
}
