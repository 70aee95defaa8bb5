// Placement of the pointer panel on the screen and its content handling.
#include "dataview/Guidelines.h"
#include "dataview/MouseInfoPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

using namespace Zorpa::DataView;

TEST(MouseInfoPanel, PlacementKeepsInsideTheScreen)
{
    struct Case
    {
        QPoint pointer;
        int offset;
        QPoint expected;
    };
    const QRect screen(0, 0, 1920, 1040); // (0, 0) to (1919, 1039) inclusive
    const QSize panel(120, 40);
    const Case cases[] = {
        {{100, 500}, -10, {110, 465}},    // right of the pointer, bottom 5 below it
        {{1850, 500}, -10, {1798, 505}},  // pushed left, so moved below the pointer
        {{100, 10}, -10, {110, 2}},       // raised to the top margin
        {{100, 1030}, 20, {120, 998}},    // lifted off the bottom
        {{100, 100}, 20, {120, 120}},     // plain offset in both directions
        {{-50, 500}, -10, {2, 465}},      // off the left edge
        {{1850, 1020}, -10, {1798, 985}}, // pushed left, no room below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y() << " offset " << c.offset);
        EXPECT_EQ(MouseInfoPanel::PlaceGlobal(c.pointer, c.offset, screen, panel), c.expected);
    }
    // A screen not at the origin.
    EXPECT_EQ(MouseInfoPanel::PlaceGlobal({1930, 10}, -10, QRect(1920, 0, 1280, 1024), panel), QPoint(1940, 2));
}

TEST(MouseInfoPanel, ContentIsReplacedAndDeletedLater)
{
    QWidget window;
    Guidelines model(&window);
    MouseInfoPanel* panel = model.GetMouseInfoPanel(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(model.GetMouseInfoPanel(false), panel); // one per model
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->GetContent(), nullptr);

    QPointer<QLabel> first = new QLabel("X: 1");
    panel->SetContent(first);
    EXPECT_EQ(panel->GetContent(), first.data());
    EXPECT_TRUE(panel->isHidden()); // visibility unchanged

    QPointer<QLabel> second = new QLabel("X: 2");
    panel->SetContent(second);
    EXPECT_EQ(panel->GetContent(), second.data());
    EXPECT_FALSE(first.isNull()); // not at once...
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()); // ...but at the next pass

    panel->MoveNear(QPoint(5, 5), -10);
    EXPECT_TRUE(panel->isVisible());
    panel->SetContent(nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->GetContent(), nullptr);
    panel->SetContent(nullptr); // empty panel: still fine, still hidden
    EXPECT_TRUE(panel->isHidden());
}

TEST(MouseInfoPanel, UnitsAndResolutionComeFromTheModel)
{
    Guidelines model(nullptr);
    RulerStyle style = model.GetRulerStyle();
    style.units = 1;
    model.SetRulerStyle(style);
    model.SetResolution(GuidePoint(300, 150));
    MouseInfoPanel* panel = model.GetMouseInfoPanel(true);
    EXPECT_EQ(panel->GetUnits(), 1);
    EXPECT_EQ(panel->GetResolution().x, 300);
    EXPECT_EQ(panel->GetResolution().y, 150);
}
