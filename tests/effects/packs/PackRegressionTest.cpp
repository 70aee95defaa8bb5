// Hostile frame packs and pack lists kept as named regressions (tests/
// effects/regressions/pack_archive/, written by make_hostile_packs.py), each
// with the reason its pictures are refused. Their pictures go through our
// own readers under the carried-picture limits: a header that claims a huge
// picture, or a chunk that claims gigabytes, is refused before anything of
// that size is made. They also replay through the pack fuzz entry.
#include "PackTestUtil.h"

#include "common/RegressionFolder.h"
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackList.h"
#include "effects/packs/PackManager.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(PackRegressions, HostilePicturesAreRefusedWithTheirReason)
{
    const std::map<QString, const char*> expected = {
        {"icon-text-chunk-claims-2gib.zip", "Missing 'IDAT' chunk!"},
        {"icon-16000-square.zip", "[IHDR] a picture of 16000 x 16000 pixels is larger than 4096 x 4096 or 4.2 "
                                  "megapixels, the limit of a picture carried in other data"},
        {"list-thumbnail-16000-square.txt", "[IHDR] a picture of 16000 x 16000 pixels is larger than 4096 x 4096"},
    };
    ZorpaTest::ForEachRegression(
        "tests/effects/regressions/pack_archive", expected, [](const QString& path, const char* want) {
            QString why;
            if (path.endsWith(".txt")) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const auto entries = ParsePackListText(QString::fromUtf8(f.readAll()));
                ASSERT_EQ(entries.size(), 1u);
                EXPECT_TRUE(PackManager::DecodeLimitedImage(QByteArray::fromBase64(entries[0].imageBase64), "PNG",
                                                            PackManager::PictureSize::Thumbnail, &why)
                                .isNull());
            } else {
                EXPECT_TRUE(PackManager::LoadPackIconImage(path).isNull());
                Zorpa::Packs::PackArchiveReader archive;
                ASSERT_TRUE(archive.Open(path));
                // The icon as a thumbnail, and the same picture as a frame.
                for (const auto size : {PackManager::PictureSize::Thumbnail, PackManager::PictureSize::Frame}) {
                    QString reason;
                    EXPECT_TRUE(PackManager::DecodeLimitedImage(archive.Read(0), "PNG", size, &reason).isNull());
                    if (why.isEmpty())
                        why = reason;
                    EXPECT_FALSE(reason.isEmpty());
                }
            }
            EXPECT_TRUE(why.contains(QString::fromUtf8(want))) << why.toStdString();
        });
}

TEST(PackRegressions, CarriedPicturesKeepTheirPixelsAndResolution)
{
    // A frame-sized picture with its resolution passes the frame limits but
    // not the thumbnail ones; an ordinary thumbnail passes both.
    QImage frame(3000, 2000, QImage::Format_ARGB32);
    frame.fill(qRgba(10, 20, 30, 128));
    frame.setDotsPerMeterX(5906);
    frame.setDotsPerMeterY(2835);
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(frame.save(&b, "PNG"));
    }
    QString why;
    EXPECT_TRUE(PackManager::DecodeLimitedImage(bytes, "PNG", PackManager::PictureSize::Thumbnail, &why).isNull());
    EXPECT_TRUE(why.startsWith("[IHDR] a picture of 3000 x 2000 pixels is larger than")) << why.toStdString();
    const QImage back = PackManager::DecodeLimitedImage(bytes, "PNG", PackManager::PictureSize::Frame, &why);
    ASSERT_EQ(back.size(), frame.size()) << why.toStdString();
    EXPECT_EQ(back.pixel(1500, 1000), frame.pixel(1500, 1000));
    EXPECT_EQ(back.dotsPerMeterX(), 5906);
    EXPECT_EQ(back.dotsPerMeterY(), 2835);
    // A JPEG is not taken where a PNG is asked for.
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(frame.scaled(64, 64).convertToFormat(QImage::Format_RGB32).save(&b, "JPEG"));
    }
    EXPECT_TRUE(PackManager::DecodeLimitedImage(jpeg, "PNG").isNull());
    EXPECT_EQ(PackManager::DecodeLimitedImage(jpeg, "JPEG").size(), QSize(64, 64));
    EXPECT_EQ(PackManager::DecodeLimitedImage(jpeg, nullptr).size(), QSize(64, 64));
}
