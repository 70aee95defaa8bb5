// The thumbnail list: copies own their pictures, restamping follows the
// first picture's stamp, and a list never drawn needs no picture code.
#include "document/ThumbnailList.h"

#include <gtest/gtest.h>

#include <QImage>

using Zorpa::Document::ThumbnailList;

namespace {

QImage Picture(int side, const QString& stamp)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(0xff336699u);
    image.setText(QStringLiteral("Thumbnail"), stamp);
    return image;
}

} // namespace

TEST(ThumbnailList, AListNeverDrawnIsEmptyAndIsNotRestamped)
{
    ThumbnailList list;
    int made = 0;
    list.Restamp(true, [&] { return QString::number(++made); });
    const ThumbnailList copy(list);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(list.Stamp().isEmpty());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(static_cast<const ThumbnailList&>(list).Images().empty());
}

TEST(ThumbnailList, CopiesOwnTheirPictures)
{
    ThumbnailList list;
    list.Images().push_back(Picture(8, QStringLiteral("a")));
    ThumbnailList copy(list);
    ThumbnailList assigned;
    assigned = list;
    copy.Images().push_back(Picture(4, QStringLiteral("a")));
    assigned.Restamp(true, [] { return QStringLiteral("b"); });
    EXPECT_EQ(list.Images().size(), 1u);
    EXPECT_EQ(copy.Images().size(), 2u);
    EXPECT_EQ(list.Stamp(), QStringLiteral("a"));
    EXPECT_EQ(assigned.Stamp(), QStringLiteral("b"));
    ThumbnailList moved(std::move(copy));
    EXPECT_EQ(moved.Images().size(), 2u);
    moved.Clear();
    EXPECT_TRUE(moved.Empty());
}

TEST(ThumbnailList, RestampRenewsEveryPictureWhenForcedOrUnstamped)
{
    struct Case
    {
        const char* firstStamp;
        bool force;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, "new"},    // no stamp yet: every picture gets one
        {"", true, "new"},     //
        {"old", false, "old"}, // stamped and not forced: kept
        {"old", true, "new"},  // forced: renewed
    };
    for (const Case& c : cases) {
        ThumbnailList list;
        list.Images().push_back(Picture(8, QString::fromLatin1(c.firstStamp)));
        list.Images().push_back(Picture(4, QStringLiteral("other")));
        int made = 0;
        list.Restamp(c.force, [&] {
            ++made;
            return QStringLiteral("new");
        });
        EXPECT_EQ(list.Stamp(), QString::fromLatin1(c.expected)) << c.firstStamp << " " << c.force;
        EXPECT_EQ(made, QString::fromLatin1(c.expected) == QLatin1String("new") ? 1 : 0);
        if (made == 1) {
            for (const QImage& image : list.Images())
                EXPECT_EQ(image.text(QStringLiteral("Thumbnail")), QStringLiteral("new"));
        }
    }
}
