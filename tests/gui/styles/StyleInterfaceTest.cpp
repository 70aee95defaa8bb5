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

// Each request passes a fallback colour that shows whether the style answered. Fusion gives no
// extended colours, so the fallback comes back unchanged.
TEST(StyleInterface, ColoursComeFromOurStylesOnly)
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_EQ(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(1, 2, 3));
    auto* style = new ZorpaStyle();
    // There is no setStyle() call here, yet the requests below are answered by this style: after
    // SetScale it is the one in force.
    ZorpaStyle::SetScale(style, 1.0);
    // The classic files stop at role 84: a later role falls back.
    EXPECT_EQ(StyleColor(SliderRightColor, QColor(1, 2, 3)), QColor(1, 2, 3)) << "role not defined";
    EXPECT_NE(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(1, 2, 3)) << "role defined by the palette file";
    // A colour set at run time takes precedence over the one from the palette file.
    style->SetExtendedColor(TabBorder, QColor(9, 8, 7));
    EXPECT_EQ(StyleColor(TabBorder, QColor(1, 2, 3)), QColor(9, 8, 7));
    // Without a fallback, an undefined role gives an invalid colour, which callers can test for.
    EXPECT_FALSE(StyleColor(SliderRightColor).isValid());
    EXPECT_EQ(style->pixelMetric(PM_ParamEditMinWidth), 54);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleInterface, StyledIconsAndShapes)
{
    QToolButton b;
    SetStyledIcon(&b, "skin/top-icon-closew", "None", QSize(16, 16));
    // The request is stored on the button as dynamic properties, next to the icon that is set at
    // once.
    EXPECT_EQ(b.property("zorpaIcon").toString(), "skin/top-icon-closew");
    EXPECT_EQ(b.property("zorpaShape").toString(), "None");
    EXPECT_EQ(b.property("zorpaIconSize").toSize(), QSize(16, 16));
    EXPECT_FALSE(b.icon().isNull()) << "the skin folders hold the title-bar icons";
    QToolButton c;
    SetStyledIcon(&c, "gallery/download", "ToolType", QSize(-1, -1));
    EXPECT_FALSE(c.property("zorpaIconSize").isValid()) << "an invalid size sets no size";
    // Setting a shape alone overwrites the "ToolType" stored by the icon call.
    SetStyledShape(&c, "Flat");
    EXPECT_EQ(c.property("zorpaShape").toString(), "Flat");
}

// Covers three kinds of children: one that inherits the parent's palette, one with a palette of
// its own and one disabled by itself. Mode 1 switches the fake look on and -1 takes it off.
TEST(StyleInterface, FakeDisabledLooksEnabledAndComesOff)
{
    auto* style = new ZorpaStyle();
    ZorpaStyle::SetScale(style, 1.0);
    QWidget parent;
    auto* child = new QPushButton(&parent);
    auto* ownPalette = new QPushButton(&parent);
    QPalette own;
    own.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(1, 2, 3));
    ownPalette->setPalette(own);
    auto* forced = new QPushButton(&parent);
    // This has to come before the fake look is applied, so that the call finds a child that is
    // already disabled on its own.
    forced->setEnabled(false);
    SetFakeDisabled(&parent, 1, true);
    EXPECT_TRUE(parent.property("FakeDisabled").isValid());
    EXPECT_TRUE(parent.property("FakePalette").isValid());
    const QPalette standard = style->standardPalette();
    // The look is made by giving the disabled group the active colours, so it is in place before
    // the parent is disabled at all.
    EXPECT_EQ(parent.palette().color(QPalette::Disabled, QPalette::ButtonText),
              standard.color(QPalette::Active, QPalette::ButtonText));
    // The child inherits the parent's palette and is drawn as enabled.
    EXPECT_EQ(child->palette().color(QPalette::Disabled, QPalette::ButtonText),
              standard.color(QPalette::Active, QPalette::ButtonText));
    parent.setEnabled(false);
    EXPECT_TRUE(IsFakeDisabled(child));
    // A widget with a palette of its own keeps it; one disabled on its own
    // keeps the disabled look with the plain standard palette.
    EXPECT_EQ(ownPalette->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(1, 2, 3));
    EXPECT_FALSE(IsFakeDisabled(forced));
    EXPECT_EQ(forced->palette().color(QPalette::Disabled, QPalette::ButtonText),
              standard.color(QPalette::Disabled, QPalette::ButtonText));
    SetFakeDisabled(&parent, -1, true);
    EXPECT_FALSE(parent.property("FakeDisabled").isValid());
    EXPECT_FALSE(parent.property("FakePalette").isValid());
    // No mark may stay behind on the descendants either.
    EXPECT_FALSE(forced->property("FakePalette").isValid());
    // The parent is still disabled at this point, so the button now counts as really disabled.
    EXPECT_FALSE(IsFakeDisabled(child));
    SetFakeDisabled(&parent, 7, true);
    EXPECT_FALSE(parent.property("FakeDisabled").isValid()) << "other modes do nothing";
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleInterface, CursorsAtTheInterfaceScale)
{
    auto* style = new ZorpaStyle();
    ZorpaStyle::SetScale(style, 1.0);
    const QCursor one = LoadStyleCursor("split_hor_cursor.svg", 12, 12, -1);
    // Size -1 means the standard side of 24 pixels at the interface scale. At scale 1.0 the hot
    // spot (12, 12) is then the centre.
    EXPECT_EQ(one.pixmap().size(), QSize(24, 24));
    EXPECT_EQ(one.hotSpot(), QPoint(12, 12));
    // An explicit size is used for both sides in place of the 24 pixels.
    const QCursor sized = LoadStyleCursor("split_hor_cursor.svg", 3, 4, 40);
    EXPECT_EQ(sized.pixmap().size(), QSize(40, 40));
    // A cursor that cannot be loaded falls back to the plain arrow.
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
    // The last argument chooses recursion: without it only the widget itself is marked, with it
    // the children and the layout are marked too.
    SetIgnoreScale(&w, true, false);
    EXPECT_TRUE(w.property("IgnoreScale").toBool());
    EXPECT_FALSE(child->property("IgnoreScale").isValid());
    SetIgnoreScale(&w, true, true);
    EXPECT_TRUE(child->property("IgnoreScale").toBool());
    EXPECT_TRUE(layout->property("IgnoreScale").toBool());
    // Switching off removes the property instead of storing false, so the checks ask for isValid()
    // and not for the value.
    SetIgnoreScale(&w, false, true);
    EXPECT_FALSE(child->property("IgnoreScale").isValid());
    EXPECT_FALSE(w.property("IgnoreScale").isValid());
}
