// The small shared widgets: the application font, the standard buttons'
// tips, the drop shadow's reach, the tab button and the closing combo box.
#include "gui/SmallWidgets.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

// The bound is at most one, not exactly one, so a run in which the family is already installed
// passes without any registration. Both calls must still name the same family.
TEST(SmallWidgets, ApplicationFontIsRegisteredAtMostOnce)
{
    const QFont first = getRobotoFont();
    const QFont second = getRobotoFont();
    EXPECT_LE(RobotoFontRegistrations(), 1);
    EXPECT_EQ(first.family(), second.family());
    EXPECT_FALSE(first.italic());
    // Installed or bundled, the family is one the font database knows.
    EXPECT_FALSE(QFontDatabase().styles(first.family()).isEmpty()) << first.family().toStdString();
    EXPECT_EQ(first.family(), "Roboto");
}

TEST(SmallWidgets, CommonButtonTexts)
{
    QToolButton b;
    const struct
    {
        int kind;
        const char* tip;
        const char* status;
    } cases[] = {{1, "Load image from file", "LoadImage_HINT"},
                 {7, "Preferences", "BTN_OPTION_HINT"},
                 {14, "Share", "BTN_SHARE_HINT"},
                 {12, "Velmoria home page...", ""},
                 {0, "", ""},
                 {15, "", ""},
                 {-3, "", ""}};
    for (const auto& c : cases) {
        // Stale texts are put in before each case, so an empty expectation proves that the old
        // text was cleared and not merely left unset. Kind 12 has a tip but no status text, and
        // the kinds 0, 15 and -3 clear both.
        b.setText("text");
        b.setToolTip("old");
        b.setStatusTip("old");
        SetCommonButtonTexts(&b, c.kind);
        EXPECT_EQ(b.toolTip(), c.tip) << c.kind;
        EXPECT_EQ(b.statusTip(), c.status) << c.kind;
        EXPECT_TRUE(b.text().isEmpty());
    }
    SetCommonButtonTexts(nullptr, 1); // nothing to set, no crash
}

TEST(SmallWidgets, DropShadowDarkensRightAndBelowOnly)
{
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; starting from full transparency makes any alpha read
    // later the shadow's own.
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QRect r(10, 10, 60, 60); // right 69, bottom 69
    EXPECT_FALSE(DrawDropShadow(&p, r, 8, 4, 120));
    // Painting must be finished before the pixels are read back.
    p.end();
    auto alpha = [&](int x, int y) { return qAlpha(img.pixel(x, y)); };
    // QRect's right edge is inclusive, so x = 71 is two pixels outside the rectangle and x = 76
    // seven. The probes sit halfway along the edges, away from the corners, where the fade of two
    // sides would mix.
    EXPECT_GT(alpha(71, 40), 60) << "right edge, near";
    EXPECT_GT(alpha(40, 71), 60) << "bottom edge, near";
    EXPECT_GT(alpha(71, 40), alpha(76, 40)) << "fades outwards";
    EXPECT_EQ(alpha(5, 40), 0) << "nothing on the left";
    EXPECT_EQ(alpha(40, 5), 0) << "nothing above";
    EXPECT_EQ(alpha(95, 95), 0) << "nothing far away";
}

TEST(SmallWidgets, TabButtonAndClosingComboBox)
{
    ZorpaStyledPushBTab tab;
    EXPECT_TRUE(tab.isCheckable());
    EXPECT_TRUE(tab.autoExclusive());
    EXPECT_TRUE(tab.isFlat());
    EXPECT_EQ(tab.height(), 20);
    EXPECT_EQ(tab.focusPolicy(), Qt::NoFocus);
    tab.setText("Tab");
    // Grabbing renders the widget without showing it, so the paint code runs here too.
    tab.resize(60, 20);
    EXPECT_FALSE(tab.grab().isNull());

    ZorpaComboBox combo;
    QSignalSpy spy(&combo, &ZorpaComboBox::popupHided);
    // The signal follows the call itself, even though no popup was open; a receiver cannot take it
    // as proof that a list had been shown.
    combo.hidePopup();
    EXPECT_EQ(spy.count(), 1);

    // Unknown names give a null icon or pixmap, which callers can test for.
    EXPECT_TRUE(LoadStateIcon("no-such-icon").isNull());
    EXPECT_TRUE(LoadPngResource("no-such.png").isNull());
}
