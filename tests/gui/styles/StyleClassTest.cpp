// The style classes: casts and the modern flag, the shared drawing helpers,
// the skin-picture loader, the fake-disabled guard, the busy animation and
// the Ctrl-drag of spin boxes.
#include "gui/styles/ModernStyles.h"
#include "gui/styles/OldStyle.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa::Style;

namespace {

// Puts a named style in force for one block and goes back to Fusion at its end, also when an
// ASSERT leaves the test early. The application owns the installed style, so the pointer held here
// is dead once another style is installed, be it by the destructor or by a second scope.
struct StyleScope
{
    explicit StyleScope(const char* name, double scale = 1.0)
    {
        style = CreateStyle(name);
        // The scale is set explicitly so that pixel expectations do not depend on the automatic
        // scale of the screen.
        ZorpaStyle::SetScale(style, scale);
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    QStyle* style;
};

} // namespace

TEST(StyleClasses, CastMatrixAndModernFlag)
{
    // The first three flags are the expected casts to ZorpaStyle, ModernStyle and
    // ModernDarkShadow; the last is the expected IsModernStyle(). The light and mid shadow styles
    // count as ModernDarkShadow because they derive from it, and ZorpaOldStyle is outside the
    // whole family.
    const struct
    {
        const char* name;
        bool zorpa, modern, shadow, modernFlag;
    } cases[] = {
        {"ZorpaStyle", true, false, false, false},     {"DarkStyle", true, false, false, false},
        {"MidStyle", true, false, false, false},       {"ModernStyle", true, true, false, true},
        {"ModernGray", true, true, false, true},       {"ModernDarkShadow", true, true, true, true},
        {"ModernLightShadow", true, true, true, true}, {"ModernMidShadow", true, true, true, true},
        {"ZorpaOldStyle", false, false, false, false},
    };
    for (const auto& c : cases) {
        StyleScope scope(c.name);
        QStyle* s = scope.style;
        EXPECT_EQ(qobject_cast<ZorpaStyle*>(s) != nullptr, c.zorpa) << c.name;
        EXPECT_EQ(qobject_cast<ModernStyle*>(s) != nullptr, c.modern) << c.name;
        EXPECT_EQ(qobject_cast<ModernDarkShadow*>(s) != nullptr, c.shadow) << c.name;
        EXPECT_TRUE(s->inherits("QCommonStyle")) << c.name;
        // A dynamic_cast is needed here: qobject_cast and inherits() work through meta-objects,
        // and BaseStyle has none.
        EXPECT_EQ(dynamic_cast<BaseStyle*>(s) != nullptr, c.zorpa) << c.name;
        EXPECT_FALSE(s->inherits("Zorpa::Style::BaseStyle")) << "BaseStyle has no meta-object";
        EXPECT_EQ(IsModernStyle(), c.modernFlag) << c.name;
        EXPECT_EQ(IsModernDarkShadowStyle(), c.shadow) << c.name << " (a dark-default product)";
        if (c.zorpa) {
            // The meta-object's class name includes the namespaces, so the short name of the table
            // gets them as a prefix, for example "Zorpa::Style::DarkStyle".
            EXPECT_STREQ(s->metaObject()->className(), (QByteArray("Zorpa::Style::") + c.name).constData());
        }
        // The scale and the extended colours exist only for our styles.
        EXPECT_EQ(StyleColor(ViewportBackground, QColor(1, 2, 3)) == QColor(1, 2, 3), !c.zorpa) << c.name;
    }
    EXPECT_EQ(ClassicDialogFlags(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // BaseStyle does not appear in the meta-object chain, so the step up from ZorpaStyle leads
    // straight to QCommonStyle.
    EXPECT_EQ(ZorpaStyle::staticMetaObject.superClass(), &QCommonStyle::staticMetaObject);
    EXPECT_EQ(ModernLightShadow::staticMetaObject.superClass(), &ModernDarkShadow::staticMetaObject);
}

TEST(StyleClasses, FillStyleChoicesOffersTheShadowStyles)
{
    StyleScope scope("ModernMidShadow");
    QComboBox combo;
    FillStyleChoices(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemData(0).toString(), "ModernDarkShadow");
    EXPECT_EQ(combo.itemData(1).toString(), "ModernLightShadow");
    EXPECT_EQ(combo.itemData(2).toString(), "ModernMidShadow");
    // The style in force decides the selection, so ModernMidShadow selects the last entry.
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.iconSize(), QSize(0, 0));
    // A current style that is not offered selects its normalised name.
    StyleScope classic("MidStyle");
    FillStyleChoices(&combo);
    EXPECT_EQ(combo.currentData().toString(), "ModernMidShadow");
    FillStyleChoices(nullptr);
}

TEST(StyleHelpers, DrawLineArrowRows)
{
    // Draws one arrow around the centre (10, 10) and returns the coordinates of its pixels.
    // Directions are 0 left, 1 up, 2 right and 3 down. Comparing whole sets also catches pixels
    // drawn where none belong.
    auto pixels = [](int rows, int offset, int direction) {
        QImage image(21, 21, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(Qt::black);
        DrawLineArrow(&p, QPoint(10, 10), rows, offset, direction);
        p.end();
        QSet<QPair<int, int>> set;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    set.insert({x, y});
        return set;
    };
    // Down, 3 rows, offset 0: the tip pixel and two widening lines above it.
    QSet<QPair<int, int>> down = {{10, 10}, {9, 9}, {10, 9}, {11, 9}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}};
    EXPECT_EQ(pixels(3, 0, 3), down);
    // Up with offset 2: the tip two pixels above the centre, rows below it.
    QSet<QPair<int, int>> up = {{10, 8}, {9, 9}, {10, 9}, {11, 9}};
    EXPECT_EQ(pixels(2, 2, 1), up);
    // Left and right are the same figure turned; a negative offset moves the
    // tip against the direction.
    QSet<QPair<int, int>> right = {{9, 10}, {8, 9}, {8, 10}, {8, 11}};
    EXPECT_EQ(pixels(2, -1, 2), right);
    QSet<QPair<int, int>> left = {{10, 10}, {11, 9}, {11, 10}, {11, 11}};
    EXPECT_EQ(pixels(2, 0, 0), left);
    // Zero or negative row counts draw nothing, not even the tip.
    EXPECT_TRUE(pixels(0, 0, 3).isEmpty());
    EXPECT_TRUE(pixels(-2, 0, 3).isEmpty());
}

TEST(StyleHelpers, MixColorsAndPainterGuard)
{
    // The number is the share of the first colour in percent, and the alpha is taken from the
    // first colour alone. Red is 200 x 0.75 = 150, green 75, and blue 255 x 0.25 = 63.75 is cut to
    // 63.
    EXPECT_EQ(MixColors(QColor(200, 100, 0, 77), QColor(0, 0, 255), 75), QColor(150, 75, 63, 77));
    EXPECT_EQ(MixColors(QColor(1, 2, 3), QColor(9, 9, 9), 100), QColor(1, 2, 3));
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setPen(Qt::red);
    p.setBrush(Qt::green);
    {
        PainterStateGuard guard(&p);
        p.setPen(Qt::blue);
        p.setBrush(Qt::NoBrush);
        p.setClipRect(0, 0, 3, 3);
    }
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
    EXPECT_FALSE(p.hasClipping());
    // The second round starts with a clip already set. The guard has to bring back that very
    // region; switching clipping off, which was enough in the first round, would fail here.
    p.setClipRect(1, 1, 5, 5);
    {
        PainterStateGuard guard(&p);
        p.setClipRect(0, 0, 2, 2, Qt::ReplaceClip);
    }
    EXPECT_EQ(p.clipRegion(), QRegion(1, 1, 5, 5));
}

TEST(StyleHelpers, EmptyPatternAndSkinPictures)
{
    StyleScope scope("ZorpaStyle");
    auto* style = qobject_cast<ZorpaStyle*>(scope.style);
    style->SetScaleValue(1.5);
    // The pixmap cache is shared by the whole application. Clearing it first makes sure that the
    // entry found below was stored by this call.
    QPixmapCache::clear();
    const QPixmap pattern = style->EmptyPatternPixmap(0);
    // Size 0 asks for the default cell of 3 pixels at the style's scale: 3 x 1.5 = 4.5, rounded to
    // 5. The picture is two cells wide and high, hence 10 x 10.
    EXPECT_EQ(pattern.size(), QSize(10, 10)) << "cells of qRound(4.5) = 5 pixels";
    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find(":/Styles/ZorpaStyle/emptyPattern_0", &cached));
    const QImage image = pattern.toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // x = 5 is the first pixel of the second cell. The four samples take one pixel from each cell
    // and show the checkerboard, white on one diagonal and grey on the other.
    EXPECT_EQ(image.pixel(5, 0), qRgb(204, 204, 204));
    EXPECT_EQ(image.pixel(0, 5), qRgb(204, 204, 204));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    // A cell size given by the caller is not scaled: 4 gives 2 x 4 = 8, where scaling by 1.5 would
    // give 12.
    EXPECT_EQ(style->EmptyPatternPixmap(4).size(), QSize(8, 8));

    // A picture only the classic folder holds loads under every style and is
    // cached under that style's own path.
    for (const char* name : {"ModernDarkShadow", "ModernLightShadow", "DarkStyle"}) {
        // Installing this style replaces the one made at the top of the test, so the pointer to
        // that one is not used any more.
        StyleScope other(name);
        auto* zs = qobject_cast<ZorpaStyle*>(other.style);
        QPixmapCache::clear();
        QPixmap pixmap;
        ASSERT_TRUE(zs->LoadSkinPixmap("skin/toolbar-handle.png", pixmap)) << name;
        EXPECT_FALSE(pixmap.isNull());
        QPixmap again;
        // The cache key is built from the resource path of the style in force, even though the
        // picture came from the classic folder.
        EXPECT_TRUE(QPixmapCache::find(zs->ResourcePath() + "skin/toolbar-handle.png", &again)) << name;
        EXPECT_FALSE(zs->LoadSkinPixmap("skin/no-such-picture.png", pixmap));
    }
}

TEST(StyleHelpers, FakeDisabledOptionIsDrawnEnabledAndRestored)
{
    StyleScope scope("ZorpaStyle");
    QWidget panel;
    auto* child = new QPushButton(&panel);
    SetFakeDisabled(&panel, 1, true);
    // The button is disabled only through its panel, and that is the case the fake look is meant
    // for. The option has to be filled after this line, or it would still carry the enabled state.
    panel.setEnabled(false);
    ASSERT_TRUE(IsFakeDisabled(child));
    QStyleOptionButton option;
    option.initFrom(child);
    ASSERT_FALSE(option.state & QStyle::State_Enabled);
    // The colour group is set by hand so that the guard has a known value to change and to put
    // back.
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    const QStyle::State before = option.state;
    {
        EnabledLookGuard guard(&option, child);
        EXPECT_TRUE(option.state & QStyle::State_Enabled);
        EXPECT_EQ(option.palette.currentColorGroup(), QPalette::Active);
    }
    EXPECT_EQ(option.state, before);
    EXPECT_EQ(option.palette.currentColorGroup(), QPalette::Disabled);
    // A widget disabled on its own inside the panel keeps its disabled look.
    auto* own = new QPushButton(&panel);
    own->setEnabled(false);
    // Enabling the panel again enables the children that were disabled only through it. This
    // button stays disabled because of its own setEnabled(false), so the guard must leave its
    // option alone.
    panel.setEnabled(true);
    EXPECT_FALSE(IsFakeDisabled(own));
    QStyleOptionButton ownOption;
    ownOption.initFrom(own);
    {
        EnabledLookGuard guard(&ownOption, own);
        EXPECT_FALSE(ownOption.state & QStyle::State_Enabled);
    }
}

TEST(StyleEvents, BusyBarsShareOneTimer)
{
    StyleScope scope("ZorpaStyle");
    auto* style = qobject_cast<ZorpaStyle*>(scope.style);
    QWidget window;
    auto* a = new QProgressBar(&window);
    auto* b = new QProgressBar(&window);
    auto* plain = new QProgressBar(&window);
    // The range 0 to 0 is Qt's way to mark a progress bar as busy; the third bar has an ordinary
    // range.
    a->setRange(0, 0);
    b->setRange(0, 0);
    plain->setRange(0, 100);
    window.show();
    // Shown bars are listed (the application's filter and the bar's own may
    // both report one show); one timer serves them all.
    EXPECT_GE(style->AnimatedBarCount(), 3);
    EXPECT_TRUE(style->AnimationRunning());
    // qWait runs the event loop, which the timer needs in order to advance the step.
    QTest::qWait(130);
    EXPECT_GE(style->AnimationStep(), 1);
    a->hide();
    b->hide();
    // The one bar still shown is not busy, yet the timer goes on: it depends on the list of shown
    // bars and not on their ranges.
    EXPECT_TRUE(style->AnimationRunning());
    delete plain; // destroyed while shown
    // Zero also means that a bar listed twice leaves with both entries. With the list empty, the
    // timer has to stop.
    EXPECT_EQ(style->AnimatedBarCount(), 0);
    EXPECT_FALSE(style->AnimationRunning());
}

TEST(StyleEvents, CtrlDragStepsTheSpinBoxAndEndsWithIt)
{
    StyleScope scope("ZorpaStyle");
    QWidget window;
    auto* spin = new QSpinBox(&window);
    spin->setRange(-100, 100);
    spin->setValue(0);
    window.show();
    // The mouse events go to the line edit inside the spin box, since that is the widget under the
    // pointer while dragging.
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The mouse enters with Ctrl held: drag mode; press, move 5 to the right.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 5), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 5), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QMouseEvent back(QEvent::MouseMove, QPointF(12, 5), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 5), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QMouseEvent hover(QEvent::MouseMove, QPointF(12, 5), Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(edit, &hover); // Ctrl seen on a move arms the drag mode
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &move);
    // One pixel is one step: from 10 to 15 adds 5, and going back to 12 leaves 2.
    EXPECT_EQ(spin->value(), 5);
    QApplication::sendEvent(edit, &back);
    EXPECT_EQ(spin->value(), 2);
    QApplication::sendEvent(edit, &release);
    // This move still reports the left button as down, so only the end of the drag at the release
    // can keep the value at 2.
    QApplication::sendEvent(edit, &move);
    EXPECT_EQ(spin->value(), 2) << "no drag after the release";

    // A spin box deleted in the middle of a drag ends it.
    QApplication::sendEvent(edit, &hover);
    QApplication::sendEvent(edit, &press);
    auto* other = new QSpinBox(&window);
    other->show();
    QLineEdit* otherEdit = other->findChild<QLineEdit*>();
    delete spin;
    QApplication::sendEvent(otherEdit, &move); // still pressed: would step the deleted box
    EXPECT_EQ(other->value(), 0);
    QApplication::sendEvent(otherEdit, &release);
    (void)ctrl;
}

TEST(StyleDrawing, WrappedPushButtonLabelAndToolBoxTab)
{
    StyleScope scope("ZorpaStyle");
    QPushButton button(QStringLiteral("A long label that wraps onto two lines"));
    button.setProperty("zorpaShape", "PushWrapText");
    QStyleOptionButton option;
    option.initFrom(&button);
    // initFrom() takes the state and the palette from the widget but not the text, so the text is
    // set by hand. The rectangle is made to fit the image.
    option.rect = QRect(0, 0, 80, 40);
    option.text = button.text();
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    scope.style->drawControl(QStyle::CE_PushButtonLabel, &option, &p, &button);
    p.end();
    // The words reach both text lines: ink above and below the middle.
    auto inkInRows = [&image](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInRows(0, 20));
    EXPECT_TRUE(inkInRows(20, 40));
    // The tool-box tab: dark lines, then base-coloured ones a pixel lower.
    QStyleOptionToolBox tab;
    tab.rect = QRect(0, 0, 100, 20);
    tab.palette = QApplication::palette();
    QImage tabImage(100, 20, QImage::Format_ARGB32);
    // On a transparent ground an undrawn pixel cannot match the opaque colours expected below.
    tabImage.fill(Qt::transparent);
    QPainter t(&tabImage);
    scope.style->drawControl(QStyle::CE_ToolBoxTabShape, &tab, &t, nullptr);
    t.end();
    // The rectangle ends at y = 19, so the dark line lies at 17 and the base-coloured one at 18.
    EXPECT_EQ(tabImage.pixel(95, 17), tab.palette.color(QPalette::Window).darker(178).rgb()) << "at the bottom less 2";
    EXPECT_EQ(tabImage.pixel(95, 18), tab.palette.color(QPalette::Base).rgb());
}
