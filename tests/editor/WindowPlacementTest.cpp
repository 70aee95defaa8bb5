// Where the main window opens: without a stored geometry it takes nine
// tenths of the screen's available area, centred; a stored geometry of an
// earlier session wins. Run offscreen in the suite and again under an X
// server with a 1600 x 1000 screen (tests/editor/CMakeLists.txt).
#include "EditorTestSupport.h"

#include "editor/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using Zorpa::Editor::FirstWindowGeometry;

namespace {

TEST(WindowPlacementRule, NineTenthsOfTheAreaCentredAndNeverBelowTheMinimum)
{
    const QSize minimum(740, 680);
    struct Case
    {
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {{0, 0, 1600, 1000}, {80, 50, 1440, 900}},
        // A panel along the top: the area starts below it.
        {{0, 32, 1920, 1048}, {96, 84, 1728, 943}},
        // A second screen to the right of the first.
        {{1920, 0, 2560, 1440}, {2048, 72, 2304, 1296}},
        // Smaller than the minimum: the minimum, from the area's corner on.
        {{0, 0, 800, 600}, {30, 0, 740, 680}},
        {{0, 0, 0, 0}, {0, 0, 740, 680}},
    };
    for (const Case& c : cases) {
        const QRect r = FirstWindowGeometry(c.available, minimum);
        EXPECT_EQ(r, c.expected) << c.available.width() << "x" << c.available.height();
    }
}

class WindowPlacement : public EditorWindowTest
{
protected:
    WindowPlacement() : EditorWindowTest(QSize(), false) {}
};

TEST_F(WindowPlacement, AFirstStartFillsMostOfTheScreenAndALaterOneKeepsTheStoredSize)
{
    OpenWindow();
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    const QRect expected = FirstWindowGeometry(area, w->minimumSize());
    EXPECT_EQ(w->size(), expected.size()) << "area " << area.width() << "x" << area.height();
    if (area.width() >= 1600 && area.height() >= 1000) {
        // The size the 740 x 729 of the form used to give is long gone.
        EXPECT_GE(w->width(), 1400);
        EXPECT_GE(w->height(), 880);
    }

    // The geometry of this session is stored when the window goes and
    // restored by the next one.
    w->resize(w->minimumSize() + QSize(40, 0));
    Settle(*w);
    const QSize kept = w->size();
    ASSERT_NE(kept, expected.size());
    w.reset();
    OpenWindow();
    EXPECT_EQ(w->size(), kept);
}

} // namespace
