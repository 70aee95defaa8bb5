// Hostile WebP files kept as named regressions (tests/fileformat/regressions/
// webp/), each with the error it must end in, or "" when it must load. Every
// file of the folder must be listed here. They are also seeds of the WebP
// metadata fuzz entry, which replays them under the sanitizers.
#include "WebpTestUtil.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <webp/encode.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

TEST(WebpRegressions, HostileFilesEndInTheirExpectedError)
{
    struct Expected
    {
        const char* error;
        const char* make; // "/STD" "Make" after a successful load, or null
    };
    const std::map<QString, Expected> expected = {
        {"riff-header-only.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        {"riff-size-huge.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        {"truncated-lossless.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        {"vp8x-without-image.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        {"anim-without-frames.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        // A one-colour lossless frame that decodes, but libwebp's own ARGB
        // copy of it beside our plane and rows passes the memory limit: it
        // is refused before the decoder allocates 1 GiB.
        {"lossless-16383-square-in-38-bytes.webp",
         {"[VP8L] a picture of 16383 x 16383 pixels needs 3072 MiB of memory, more than the limit of 2048 MiB",
          nullptr}},
        {"iccp-length-past-end.webp", {"Damaged file! [RIFF] the chunks are damaged or cut short", nullptr}},
        // A profile that does not load is replaced; the pixels load.
        {"iccp-garbage.webp", {"", nullptr}},
        // EXIF counts and offsets past the block: left out, nothing read
        // outside it, the pixels load.
        {"exif-counts-past-end.webp", {"", ""}},
        {"exif-ifd0-count-huge.webp", {"", ""}},
        // Directories pointing back at IFD0 are read once each.
        {"exif-directories-loop.webp", {"", "Cam"}},
        // Nested entities end the XMP scan; the packet is still kept.
        {"xmp-entity-expansion.webp", {"", ""}},
        {"xmp-not-xml.webp", {"", ""}},
    };
    ZorpaTest::ForEachRegression(
        "tests/fileformat/regressions/webp", expected, [](const QString& path, const Expected& want) {
            Zorpa::DataStorage::PixelPlane plane;
            MetaData::ptr_t meta(new MetaData());
            QString error;
            const bool ok = WebpTest::LoadBytes(WebpTest::ReadFile(path), plane, &meta, &error);
            if (*want.error == '\0') {
                EXPECT_TRUE(ok) << error.toStdString();
                EXPECT_EQ(plane.Size(), QSize(16, 16));
                if (want.make) {
                    const auto& std = meta->GetSection("/STD");
                    EXPECT_EQ(std ? std->GetValue("Make").toString() : QString(), QString::fromLatin1(want.make));
                }
            } else {
                EXPECT_FALSE(ok);
                EXPECT_EQ(error.toStdString(), std::string(want.error));
            }
        });
}

// A large lossless frame in a few hundred bytes is a real image (almost
// uniform) and loads; the same frame with its data cut short fails with the
// format's text after a scaled trial decode, before libwebp is asked for the
// full-size output (21 MB here, 1 GiB for the largest frame a header can
// claim).
TEST(WebpRegressions, LargeFramesOfLittleDataLoadOnlyWhenTheyDecodeInFull)
{
    const int w = 2560, h = 2048;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200, rgba[i + 1] = 120, rgba[i + 2] = 40, rgba[i + 3] = 255;
    }
    // A little pattern in the last rows: its bits come last in the stream.
    for (int y = h - 4; y < h; ++y)
        for (int x = 0; x < w; x += 3)
            rgba[(size_t(y) * w + size_t(x)) * 4 + 1] = uint8_t((x * 7 + y) & 255);
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &encoded);
    ASSERT_GT(size, 0u);
    const QByteArray file(reinterpret_cast<const char*>(encoded), int(size));
    WebPFree(encoded);
    rgba.clear();
    rgba.shrink_to_fit();
    ASSERT_LT(file.size(), int64_t(w) * h / 16) << "small enough for the trial decode";

    Zorpa::DataStorage::PixelPlane plane;
    MetaData::ptr_t meta(new MetaData());
    QString error;
    ASSERT_TRUE(WebpTest::LoadBytes(file, plane, &meta, &error)) << error.toStdString();
    EXPECT_EQ(plane.Size(), QSize(w, h));

    // Cut inside the pattern's data; the RIFF sizes still claim the whole.
    const QByteArray cut = file.left(file.size() - 24);
    Zorpa::DataStorage::PixelPlane none;
    EXPECT_FALSE(WebpTest::LoadBytes(cut, none, &meta, &error));
    EXPECT_EQ(error.toStdString(), "Damaged file! [RIFF] the chunks are damaged or cut short");
    EXPECT_TRUE(none.Size().isEmpty());
}
