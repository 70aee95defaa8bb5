// The widgets' requests to the style: extended colours only from our own
// styles, styled-icon properties, the fake-disabled palette, cursors drawn
// at the interface scale and their fallback.
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa::Style;

TEST(StyleInterface, ColoursComeFromOurStylesOnly)
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_EQ(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(1, 2, 3));
    auto* style = new ZorpaStyle();
    ZorpaStyle::SetScale(style, 1.0);
    EXPECT_EQ(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(1, 2, 3)) << "role not defined";
    style->SetExtendedColor(TabBorder, QColor(9, 8, 7));
    EXPECT_EQ(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(9, 8, 7));
    EXPECT_FALSE(StyleColor(WindowTitle).isValid());
    EXPECT_EQ(style->pixelMetric(PM_ParamSpinBoxWidth), 54);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleInterface, StyledIconsAndShapes)
{
    QToolButton b;
    SetStyledIcon(&b, "skin/top-icon-closew", "None", QSize(16, 16));
    EXPECT_EQ(b.property("zorpaIcon").toString(), "skin/top-icon-closew");
    EXPECT_EQ(b.property("zorpaShape").toString(), "None");
    EXPECT_EQ(b.property("zorpaIconSize").toSize(), QSize(16, 16));
    EXPECT_FALSE(b.icon().isNull()) << "a plain stand-in until the skins draw it";
    QToolButton c;
    SetStyledIcon(&c, "gallery/download", "ToolType", QSize(-1, -1));
    EXPECT_FALSE(c.property("zorpaIconSize").isValid()) << "an invalid size sets no size";
    SetStyledShape(&c, "Flat");
    EXPECT_EQ(c.property("zorpaShape").toString(), "Flat");
}

TEST(StyleInterface, FakeDisabledLooksEnabledAndComesOff)
{
    QWidget parent;
    auto* child = new QPushButton(&parent);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, QColor(10, 20, 30));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(200, 200, 200));
    parent.setPalette(pal);
    SetFakeDisabled(&parent, 1, true);
    EXPECT_TRUE(parent.property("FakeDisabled").toBool());
    EXPECT_TRUE(child->property("FakeDisabled").toBool());
    EXPECT_EQ(parent.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(10, 20, 30));
    SetFakeDisabled(&parent, -1, true);
    EXPECT_FALSE(parent.property("FakeDisabled").isValid());
    EXPECT_FALSE(child->property("FakeDisabled").isValid());
    EXPECT_NE(child->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(10, 20, 30));
}

TEST(StyleInterface, CursorsAtTheInterfaceScale)
{
    auto* style = new ZorpaStyle();
    ZorpaStyle::SetScale(style, 1.0);
    const QCursor one = LoadStyleCursor("split_hor_cursor.svg", 12, 12, -1);
    EXPECT_EQ(one.pixmap().size(), QSize(24, 24));
    EXPECT_EQ(one.hotSpot(), QPoint(12, 12));
    const QCursor sized = LoadStyleCursor("split_hor_cursor.svg", 3, 4, 40);
    EXPECT_EQ(sized.pixmap().size(), QSize(40, 40));
    EXPECT_EQ(LoadStyleCursor("no_such_cursor.svg", 1, 1, -1).shape(), Qt::ArrowCursor);

    auto* doubled = new ZorpaStyle();
    ZorpaStyle::SetScale(doubled, 2.0);
    // The screen may limit the scale: the cursor follows the scale in force.
    const int side = int(24 * CurrentStyleScale() + 0.5);
    EXPECT_EQ(LoadStyleCursor("split_ver_cursor.svg", 12, 12, -1).pixmap().size(), QSize(side, side));
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleInterface, IgnoreScaleMarksTheTree)
{
    QWidget w;
    auto* layout = new QHBoxLayout(&w);
    auto* child = new QWidget(&w);
    layout->addWidget(child);
    SetIgnoreScale(&w, true, false);
    EXPECT_TRUE(w.property("IgnoreScale").toBool());
    EXPECT_FALSE(child->property("IgnoreScale").isValid());
    SetIgnoreScale(&w, true, true);
    EXPECT_TRUE(child->property("IgnoreScale").toBool());
    EXPECT_TRUE(layout->property("IgnoreScale").toBool());
    SetIgnoreScale(&w, false, true);
    EXPECT_FALSE(child->property("IgnoreScale").isValid());
    EXPECT_FALSE(w.property("IgnoreScale").isValid());
}
