// Pixel reads of the modern and shadow styles' complex controls: each
// extended role the drawing uses gets a colour of its own, so a pixel tells
// which role painted it; positions follow the stated geometry at scales 1
// and 2. The text halo is checked against its closed form.
#include "gui/styles/ModernStyles.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/TextGlow.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <qdrawutil.h>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zorpa::Style;

namespace {

// Pixels are compared for exact equality, so roles that can meet in one control need different
// colours here. A new entry has to differ from the ones in this list and from the palette colours
// below; otherwise a pixel painted from the wrong role would still match.
const QColor kFocus(250, 0, 0);
const QColor kSpinFrame(0, 0, 250);
const QColor kSpinBack(0, 200, 0);
const QColor kComboFrame(200, 200, 0);
const QColor kActiveTab(0, 200, 200);
const QColor kHandle(200, 0, 200);
const QColor kHandleFrame(100, 0, 100);
const QColor kSliderLeft(250, 120, 0);
const QColor kWindowBase(120, 120, 120);
const QColor kFloatingFrame(10, 60, 110);
const QColor kButtonNormal(40, 80, 160);
const QColor kSliderArrow(230, 230, 230);
const QColor kHovered(255, 128, 0);
// No expectation in this file uses kComboNormal or kComboHovered. The modern combo box is expected
// to fill from other roles, so a fill taken from ComboboxNormalColor or ComboboxHoveredColor shows
// up as a mismatch.
const QColor kComboNormal(30, 90, 30);
const QColor kComboHovered(90, 30, 90);
const QColor kSliderRight(70, 140, 210);

// These two reach the style through the option's QPalette and not through an extended role. A test
// that expects kWindow or kMidlight therefore checks that the style painted from the palette it
// was handed.
const QColor kWindow(50, 50, 50);
const QColor kMidlight(160, 160, 170);

// Installs a style of the given class as the application style at a scale,
// with distinct colours for the roles under test.
template <typename Style>
Style* Install(double scale)
{
    // QApplication::setStyle takes ownership of the new style and deletes the one it replaces. The
    // returned pointer is thus valid until the next call, and a test must not keep it across loop
    // turns that install again. That is why the loops over scales and cases fetch a fresh pointer
    // each time.
    auto* style = new Style;
    QApplication::setStyle(style);
    style->SetScaleValue(scale);
    // Roles that just a few tests need are not in this table. Those tests set them on the returned
    // pointer after the call, because the style object does not exist before it.
    const std::pair<int, QColor> roles[] = {{OnKeyBoardFocusColor, kFocus},
                                            {SpinBoxFrameColor, kSpinFrame},
                                            {SpinBoxBackgroundColor, kSpinBack},
                                            {ComboBoxFrameColor, kComboFrame},
                                            {ActiveTabHeaderColor, kActiveTab},
                                            {SliderHandleColor, kHandle},
                                            {SliderHandleFrameColor, kHandleFrame},
                                            {SliderLeftColor, kSliderLeft},
                                            {WindowBase, kWindowBase},
                                            {FloatingDockFrameColor, kFloatingFrame},
                                            {ButtonNormalColor, kButtonNormal},
                                            {SliderArrow, kSliderArrow},
                                            {ProductModeHoveredColor, kHovered},
                                            {ComboboxNormalColor, kComboNormal},
                                            {ComboboxHoveredColor, kComboHovered},
                                            {SliderRightColor, kSliderRight}};
    for (const auto& [role, colour] : roles)
        style->SetExtendedColor(role, colour);
    return style;
}

QPalette TestPalette()
{
    // setColor without a colour group writes the active, inactive and disabled groups alike, so a
    // disabled option still yields these colours. Window and Base share one colour, which means an
    // expected kWindow holds whichever of the two roles the style picks.
    QPalette p;
    p.setColor(QPalette::Window, kWindow);
    p.setColor(QPalette::Base, kWindow);
    p.setColor(QPalette::Midlight, kMidlight);
    return p;
}

QImage Canvas(QSize size)
{
    // The fill is needed because a new QImage has uninitialised pixels. Starting fully transparent
    // also lets a test read alpha 0 as "nothing was painted here", and lets two canvases of the
    // same size be compared as a whole.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The size is passed apart from option.rect so that a test can leave room around the control; the
// classic glow test does so to see paint outside the button. With no widget given, the style has
// no dynamic properties to read and goes by the option alone.
QImage Draw(QStyle* style, QStyle::ComplexControl control, const QStyleOptionComplex& option, QSize size,
            const QWidget* widget = nullptr)
{
    QImage image = Canvas(size);
    QPainter painter(&image);
    style->drawComplexControl(control, &option, &painter, widget);
    return image;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// One drawing of the spin box. The frame is expected to be two pixels wide in every listed case,
// so edge is checked in rows 0 and 1 with the same value.
struct SpinCase
{
    const char* name;
    double scale;
    bool focus;
    bool boxBorder;
    QColor edge;   // the pixel (W/2, 0)
    QColor corner; // the pixel (0, 0): square frames only
};

class SpinBoxFrame : public ::testing::TestWithParam<SpinCase>
{};

TEST_P(SpinBoxFrame, FrameWidthColourAndShape)
{
    const SpinCase c = GetParam();
    ModernStyle* style = Install<ModernStyle>(c.scale);
    QWidget host;
    // The value of the property decides, not its presence: the rounded cases set it to false and
    // still expect an open corner. It has to be on the widget before the drawing, since the style
    // reads it from there.
    host.setProperty("boxBorder", c.boxBorder);
    QStyleOptionSpinBox option;
    // The rectangle stays 80 x 24 at both scales; the scale acts on the style's own measures, not
    // on the option. Column 40 is the middle of the top edge, far from the corners, and (40, 12)
    // is the centre, clear of a frame two pixels wide.
    option.rect = QRect(0, 0, 80, 24);
    option.state = QStyle::State_Enabled | (c.focus ? QStyle::State_HasFocus : QStyle::State_None);
    option.palette = TestPalette();
    const QImage image = Draw(style, QStyle::CC_SpinBox, option, option.rect.size(), &host);
    EXPECT_EQ(At(image, 40, 0), c.edge) << c.name;
    EXPECT_EQ(At(image, 40, 1), c.edge) << c.name;
    EXPECT_EQ(At(image, 40, 12), kSpinBack) << c.name;
    // A default QColor is invalid, which marks a rounded case. There the corner pixel may be empty
    // or blended by antialiasing, so the test rules out the pure frame colour instead of naming an
    // exact one.
    if (c.corner.isValid())
        EXPECT_EQ(At(image, 0, 0), c.corner) << c.name;
    else
        EXPECT_NE(At(image, 0, 0), c.edge) << c.name << ": the corner is rounded";
}

// A frame of width 2 starts at the edge and covers two whole rows; scale 2
// makes the unfocused rounded frame 2 wide as well.
INSTANTIATE_TEST_SUITE_P(Cases, SpinBoxFrame,
                         ::testing::Values(SpinCase{"focus rounded s1", 1.0, true, false, kFocus, QColor()},
                                           SpinCase{"focus rounded s2", 2.0, true, false, kFocus, QColor()},
                                           SpinCase{"plain rounded s2", 2.0, false, false, kSpinFrame, QColor()},
                                           SpinCase{"focus square s1", 1.0, true, true, kFocus, kFocus},
                                           SpinCase{"focus square s2", 2.0, true, true, kFocus, kFocus}));

TEST(ModernSpinBox, FakeDisabledDrawsEnabledAndGivesTheOptionBack)
{
    ModernStyle* style = Install<ModernStyle>(1.0);
    QWidget panel;
    // The property sits on the parent while the child is the widget handed to the style, so this
    // covers a flag found on an ancestor. The option itself carries no State_Enabled, yet the
    // focus frame is expected.
    panel.setProperty("FakeDisabled", true);
    // The child is declared after its parent so that it is destroyed first and leaves the parent's
    // child list. In the reverse order the parent would delete an object that lives on the stack.
    // The same order matters for the tab scroll button and the header below.
    QWidget child(&panel);
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 60, 22);
    option.state = QStyle::State_HasFocus;
    option.palette = TestPalette();
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    const QImage image = Draw(style, QStyle::CC_SpinBox, option, option.rect.size(), &child);
    // The style works on the caller's option, so any state or colour group it switches for the
    // drawing has to be back in place on return. Both start values differ from the enabled look:
    // State_Enabled is missing and the current group is Disabled.
    EXPECT_EQ(option.state, QStyle::State_HasFocus);
    EXPECT_EQ(option.palette.currentColorGroup(), QPalette::Disabled);
    EXPECT_EQ(At(image, 30, 0), kFocus);
}

// fill is the colour expected inside the frame, the same at scales 1 and 2. The frame colour is
// not a field because it is kComboFrame in each state listed, the disabled one included.
struct ComboCase
{
    const char* name;
    bool editable;
    QStyle::State state;
    QColor fill;
};

class ModernComboBox : public ::testing::TestWithParam<ComboCase>
{};

TEST_P(ModernComboBox, FillByEditableAndHot)
{
    const ComboCase c = GetParam();
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        QStyleOptionComboBox option;
        option.rect = QRect(0, 0, 120, 26);
        option.editable = c.editable;
        option.state = c.state;
        option.palette = TestPalette();
        option.subControls = QStyle::SC_All;
        const QImage image = Draw(style, QStyle::CC_ComboBox, option, option.rect.size());
        // Pixel (12, 13) lies near the left end at half height, away from the drop-down arrow on
        // the right. No text can cover it, because CC_ComboBox does not draw the label and the
        // option has none.
        EXPECT_EQ(At(image, 12, 13), c.fill) << c.name << " at scale " << scale;
        // At scale 1 the frame is not expected to fill two rows, so row 1 says nothing definite
        // about its colour and is skipped.
        if (scale > 1) { // a frame of width 2 covers two whole rows
            EXPECT_EQ(At(image, 60, 1), kComboFrame) << c.name;
        }
    }
}

// An editable box takes the spin box background when hovered, whereas a plain one takes the active
// tab colour both when hovered and when pressed. The last case keeps State_MouseOver but drops
// State_Enabled, so the hover fill must give way to the palette colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModernComboBox,
    ::testing::Values(ComboCase{"editable hovered", true, QStyle::State_Enabled | QStyle::State_MouseOver, kSpinBack},
                      ComboCase{"plain hovered", false, QStyle::State_Enabled | QStyle::State_MouseOver, kActiveTab},
                      ComboCase{"plain pressed", false, QStyle::State_Enabled | QStyle::State_Sunken, kActiveTab},
                      ComboCase{"plain resting", false, QStyle::State_Enabled, kWindow},
                      ComboCase{"editable disabled", true, QStyle::State_MouseOver, kWindow}));

// The four flags say which outer edges carry a border line. A horizontal bar has its lines at top
// and bottom, a vertical one at left and right; "drawScrollEndLines" adds the other pair, and the
// "no..." properties each take one line away.
struct ScrollCase
{
    const char* name;
    Qt::Orientation orientation;
    const char* properties; // comma-separated flags set on the widget
    bool top, bottom, left, right;
};

class ModernScrollBar : public ::testing::TestWithParam<ScrollCase>
{};

TEST_P(ModernScrollBar, BorderLinesByProperties)
{
    const ScrollCase c = GetParam();
    ModernStyle* style = Install<ModernStyle>(1.0);
    QWidget bar;
    // SkipEmptyParts matters for the cases with an empty string: without it the split would yield
    // one empty name and setProperty would be called with it. The temporary made by toLatin1 lives
    // until the end of the statement, long enough for the pointer passed on.
    for (const QString& p : QString(c.properties).split(',', Qt::SkipEmptyParts))
        bar.setProperty(p.toLatin1().constData(), true);
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 40, 30);
    option.orientation = c.orientation;
    option.state = QStyle::State_Enabled;
    option.palette = TestPalette();
    // With the groove as the single sub-control, no handle covers the probed pixels. The centre
    // must then show the plain background, and each edge is either a line or that same background.
    option.subControls = QStyle::SC_ScrollBarGroove; // no handle
    const QImage image = Draw(style, QStyle::CC_ScrollBar, option, option.rect.size(), &bar);
    // An edge without a line is expected in kWindow, not transparent: the bar fills its whole
    // rectangle first, so a missing line shows the fill and not the empty canvas.
    auto line = [](bool on) { return on ? kMidlight : kWindow; };
    EXPECT_EQ(At(image, 20, 0), line(c.top)) << c.name << " top";
    EXPECT_EQ(At(image, 20, 29), line(c.bottom)) << c.name << " bottom";
    EXPECT_EQ(At(image, 0, 15), line(c.left)) << c.name << " left";
    EXPECT_EQ(At(image, 39, 15), line(c.right)) << c.name << " right";
    EXPECT_EQ(At(image, 20, 15), kWindow) << c.name << " inside";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernScrollBar,
    ::testing::Values(ScrollCase{"horizontal", Qt::Horizontal, "", true, true, false, false},
                      ScrollCase{"horizontal no bottom, ends", Qt::Horizontal, "noDownBorder,drawScrollEndLines", true,
                                 false, true, true},
                      ScrollCase{"vertical", Qt::Vertical, "", false, false, true, true},
                      ScrollCase{"vertical no right", Qt::Vertical, "noScrollRightBorder", false, false, true, false},
                      ScrollCase{"vertical no left, ends", Qt::Vertical, "noScrollLeftBorder,drawScrollEndLines", true,
                                 true, false, true}));

struct SliderCase
{
    const char* name;
    Qt::Orientation orientation;
    double scale;
    bool shadow;
    // The brush style selects the option type. QBrush(Qt::transparent) has a solid pattern, not
    // NoBrush, so that case does go through the version-2 option and checks that a transparent
    // groove brush falls back to the style's own colours.
    QBrush groove; // a version-2 option's groove brush; NoBrush: a plain option
    // before is the side left of the handle, or above it on a vertical slider; after is the side
    // to the right or below.
    QColor before, after;
};

class ModernSlider : public ::testing::TestWithParam<SliderCase>
{};

TEST_P(ModernSlider, GrooveSplitsAtTheHandleCentre)
{
    const SliderCase c = GetParam();
    // Install creates the type it is given, so the shadow case must name ModernDarkShadow and is
    // used through the base pointer afterwards. Just one branch runs, so one style is installed
    // per case.
    ModernStyle* style =
        c.shadow ? static_cast<ModernStyle*>(Install<ModernDarkShadow>(c.scale)) : Install<ModernStyle>(c.scale);
    SliderGrooveBrushOption general;
    QStyleOptionSlider plain;
    // This has to stay a reference. It lets the shared set-up below fill whichever object was
    // chosen, and the style then receives the address of the full version-2 option. A copy into a
    // QStyleOptionSlider would cut off grooveBrush.
    QStyleOptionSlider& option = c.groove.style() == Qt::NoBrush ? plain : general;
    if (&option == &general)
        general.grooveBrush = c.groove;
    const bool horizontal = c.orientation == Qt::Horizontal;
    // The thickness depends on the scale, so it can be asked for only after the style is
    // installed. It becomes the short side of the rectangle, which gives the slider exactly the
    // room its metric claims.
    const int t = style->pixelMetric(QStyle::PM_SliderThickness);
    option.rect = horizontal ? QRect(0, 0, 200, t) : QRect(0, 0, t, 200);
    option.orientation = c.orientation;
    option.minimum = 0;
    option.maximum = 100;
    // Half of the range 0 to 100 puts the handle near the middle of the 200 pixel length, leaving
    // a long stretch of groove on either side to probe. Both fields are set so that the handle
    // position and the value agree.
    option.sliderPosition = option.sliderValue = 50;
    option.state = QStyle::State_Enabled | (horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.palette = TestPalette();
    const QImage image = Draw(style, QStyle::CC_Slider, option, option.rect.size());
    // The handle and groove positions are taken from the style's own geometry, with the same
    // option as the drawing. The probes thus follow a change of handle size, and the test fails if
    // the painting and subControlRect disagree.
    const QRect G = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove);
    const QRect H = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
    // The groove metric is unscaled and goes through Scaled here, while PM_SliderThickness above
    // is used as it comes. Scaling that one too would put the probes in the wrong place at scale
    // 2.
    const int g = int(style->Scaled(style->pixelMetric(PM_SliderGrooveThickness)));
    // The first term is the first row of a groove of g pixels centred in t, the second moves to
    // its middle. With t = 20 and g = 4 that is 8 + 2 = 10. Since g / 2 is less than g, the result
    // stays inside the groove for odd values as well.
    const int middle = (t - g) / 2 + g / 2;
    // Probes a few pixels inside each part, clear of rounded ends and handle.
    if (horizontal) {
        const int y = G.top() + middle;
        EXPECT_EQ(At(image, H.left() - 6, y), c.before) << c.name;
        EXPECT_EQ(At(image, H.right() + 6, y), c.after) << c.name;
    } else {
        const int x = G.left() + middle;
        EXPECT_EQ(At(image, x, H.top() - 6), c.before) << c.name;
        EXPECT_EQ(At(image, x, H.bottom() + 6), c.after) << c.name;
    }
    EXPECT_EQ(At(image, H.center().x(), H.center().y()), kHandle) << c.name;
}

// darker(120) divides the value by 1.2, so the grey 120 becomes exactly 100 and compares equal to
// an 8-bit pixel without rounding. The constant must stand after kWindowBase, as namespace-scope
// objects in one source are initialised from top to bottom.
const QColor kModernRight = kWindowBase.darker(120);

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernSlider,
    ::testing::Values(SliderCase{"horizontal s1", Qt::Horizontal, 1.0, false, Qt::NoBrush, kSliderLeft, kModernRight},
                      SliderCase{"horizontal s2", Qt::Horizontal, 2.0, false, Qt::NoBrush, kSliderLeft, kModernRight},
                      SliderCase{"vertical s1", Qt::Vertical, 1.0, false, Qt::NoBrush, kSliderLeft, kModernRight},
                      SliderCase{"vertical s2", Qt::Vertical, 2.0, false, Qt::NoBrush, kSliderLeft, kModernRight},
                      SliderCase{"transparent groove keeps own colours", Qt::Horizontal, 1.0, false,
                                 QBrush(Qt::transparent), kSliderLeft, kModernRight},
                      SliderCase{"own groove paints both sides", Qt::Horizontal, 1.0, false, QBrush(QColor(9, 99, 199)),
                                 QColor(9, 99, 199), QColor(9, 99, 199)},
                      SliderCase{"shadow s1", Qt::Horizontal, 1.0, true, Qt::NoBrush, kSliderLeft, kSliderRight},
                      SliderCase{"shadow vertical s2", Qt::Vertical, 2.0, true, Qt::NoBrush, kSliderLeft,
                                 kSliderRight}));

// lastFrame holds the last painted column and row, counted from 0. For the 24 x 16 button it is
// (22, 15): column 23 stays empty, while the height is used up to its last row. The square button
// is treated like a wide one.
struct ArrowButtonCase
{
    QSize size;
    QPoint lastFrame; // bottom-right corner of the drawn rectangle
};

class TabScrollButton : public ::testing::TestWithParam<ArrowButtonCase>
{};

// The drawn rectangle keeps one pixel more on the long side's far edge.
TEST_P(TabScrollButton, RectangleAndFill)
{
    const ArrowButtonCase c = GetParam();
    ModernStyle* style = Install<ModernStyle>(1.0);
    QTabBar bar;
    // The parent is what makes this a scroll button: the style is given a tool button with an
    // arrow that belongs to a QTabBar.
    QToolButton button(&bar);
    button.setArrowType(Qt::LeftArrow);
    QStyleOptionToolButton option;
    option.rect = QRect(QPoint(0, 0), c.size);
    option.state = QStyle::State_Enabled;
    option.palette = TestPalette();
    const QImage image = Draw(style, QStyle::CC_ToolButton, option, c.size, &button);
    const QPoint e = c.lastFrame;
    EXPECT_EQ(At(image, e.x(), e.y() / 2), kMidlight);
    EXPECT_EQ(At(image, e.x() / 2, e.y()), kMidlight);
    // The pixel past the frame is read only if the image has one. For the 24 x 16 button, 22 + 1
    // is below 24 and column 23 is checked, but 15 + 1 is not below 16, so no row is read below
    // the frame. pixelColor outside the image returns an invalid colour, whose alpha is not 0.
    if (e.x() + 1 < c.size.width()) {
        EXPECT_EQ(At(image, e.x() + 1, e.y() / 2).alpha(), 0);
    }
    if (e.y() + 1 < c.size.height()) {
        EXPECT_EQ(At(image, e.x() / 2, e.y() + 1).alpha(), 0);
    }
    // Two pixels in from both edges lies inside the frame and away from the arrow in the middle,
    // so the plain button fill shows.
    EXPECT_EQ(At(image, 2, 2), kButtonNormal);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabScrollButton,
                         ::testing::Values(ArrowButtonCase{QSize(24, 16), QPoint(22, 15)},
                                           ArrowButtonCase{QSize(16, 24), QPoint(15, 22)},
                                           ArrowButtonCase{QSize(20, 20), QPoint(18, 19)}));

TEST(ModernFloatingDock, CornerSquaresAndBody)
{
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        QStyleOptionComplex option;
        option.rect = QRect(0, 0, 80, 60);
        option.palette = TestPalette();
        const QImage image = Draw(style, CC_FloatingDockFrame, option, option.rect.size());
        // The corner size follows the current style scale, which Install has just set: 8 at scale
        // 1 and 16 at scale 2. The probe at (c + 1, c + 1) is then (9, 9) or (17, 17), just inside
        // the body.
        const int c = qRound(8 * CurrentStyleScale());
        for (const QPoint p : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 59), QPoint(79, 59)})
            EXPECT_EQ(At(image, p.x(), p.y()), kFloatingFrame) << scale;
        EXPECT_EQ(At(image, 40, 30), kWindow) << scale;
        // The square reaches c pixels in: its inner corner is frame-coloured
        // under the rounded body's outside only up to the arc.
        EXPECT_EQ(At(image, c + 1, c + 1), kWindow) << scale;
    }
}

TEST(HalfDiscHandle, LeftAndRightHalves)
{
    // The returned style is not needed, but the call is: DrawHalfDiscHandle takes no style
    // argument, and the kHandle colour it is expected to use comes from the style installed here.
    Install<ModernStyle>(1.0);
    for (bool left : {true, false}) {
        QImage image = Canvas(QSize(40, 40));
        QPainter painter(&image);
        DrawHalfDiscHandle(&painter, QRect(0, 0, 40, 40), left);
        painter.end();
        // Columns 10 and 30 are the middles of the two halves of the 40 pixel width. The half that
        // is not drawn must stay fully transparent, which also shows that the two values of left
        // are not swapped.
        const int inside = left ? 10 : 30, outside = left ? 30 : 10;
        EXPECT_EQ(At(image, inside, 20), kHandle) << left;
        EXPECT_EQ(At(image, outside, 20).alpha(), 0) << left;
        EXPECT_FALSE(painter.isActive());
    }
}

TEST(PainterRestoreGuard, RestoresEveryCountedSave)
{
    QImage image = Canvas(QSize(4, 4));
    QPainter painter(&image);
    painter.setPen(Qt::red);
    {
        // The inner scope ends the guard while the painter is still alive. Two saves need two
        // restores: the first brings back green, the second red. A guard that restored just once
        // would leave the pen green and fail the last check.
        PainterRestoreGuard guard(&painter);
        guard.Save();
        painter.setPen(Qt::green);
        guard.Save();
        painter.setPen(Qt::blue);
        EXPECT_EQ(guard.Saves(), 2);
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
}

// One text pixel: the halo at distance d is qRound(128 (1 - 2|0.5 - q|)^2)
// with q = d / (g + 1), zero on the pixel itself and from g + 1 outwards.
TEST(TextGlow, ClosedFormAroundOnePixel)
{
    for (int g : {5, 10}) {
        // The image reaches 2 g pixels from the text pixel on each side, twice the reach of the
        // halo, so the zeros outside are checked too. For g = 5 it is 21 x 21 with the text pixel
        // at (10, 10).
        const int n = 4 * g + 1, c = 2 * g;
        QImage text = Canvas(QSize(n, n));
        text.setPixelColor(c, c, QColor(0, 0, 0, 255));
        const QImage halo = TextGlowHalo(text, g, kHovered);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int dx = x - c, dy = y - c;
                const double d2 = dx * dx + dy * dy;
                int expected = 0;
                // The limit is strict and round, not square. For g = 5, offset (4, 4) has d2 = 32,
                // below 36, and still gets alpha 2; the corner (5, 5) has d2 = 50 and gets 0.
                if (std::abs(dx) <= g && std::abs(dy) <= g && d2 > 0 && d2 < (g + 1) * (g + 1)) {
                    const double q = std::sqrt(d2) / (g + 1);
                    // v rises from 0 at the pixel to 1 halfway out and falls again. For g = 5,
                    // distance 3 gives q = 0.5, v = 1 and alpha 128; distance 1 gives q = 1/6, v =
                    // 1/3 and 128 / 9 rounded to 14, and distance 5 gives the same.
                    const double v = 1 - 2 * std::fabs(0.5 - q);
                    expected = int(std::lround(v * v * 128));
                }
                // ASSERT stops at the first wrong pixel. With EXPECT, one error in the formula
                // could report hundreds of pixels, as the larger image has 41 x 41 of them.
                ASSERT_EQ(qAlpha(halo.pixel(x, y)), expected) << "g " << g << " at " << dx << "," << dy;
                if (expected > 0) {
                    // The halo keeps the hover colour at full strength and varies the alpha alone,
                    // so a result with channels multiplied by alpha fails. The mask drops the
                    // alpha byte, and pixels with alpha 0 are left out because their colour
                    // carries no meaning.
                    ASSERT_EQ(QColor(halo.pixel(x, y)).rgb() & 0xffffff, kHovered.rgb() & 0xffffff);
                }
            }
        }
    }
}

TEST(TextGlow, FaintTextDoesNotCount)
{
    QImage text = Canvas(QSize(9, 9));
    // An alpha of 20 out of 255 is too weak to count as text, whereas 255 does in the test above.
    // The expected result is no halo at all, not a fainter one.
    text.setPixelColor(4, 4, QColor(0, 0, 0, 20));
    const QImage halo = TextGlowHalo(text, 3, kHovered);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(qAlpha(halo.pixel(x, y)), 0);
}

// A hovered text-only "None" button gets a halo in the hover colour around
// its text; without hover the same button draws none.
TEST(ToolButtonGlow, OnlyWhenHovered)
{
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        QToolButton button;
        button.setProperty("zorpaShape", "None");
        button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 120, 40);
        option.text = "Glow";
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.subControls = QStyle::SC_ToolButton;
        option.palette = TestPalette();
        option.palette.setColor(QPalette::ButtonText, Qt::white);
        // Index 0 counts for the resting button and index 1 for the hovered one. The array is set
        // up anew at each scale, so the counts do not add up across scales.
        int hoverPixels[2] = {0, 0};
        for (int hovered = 0; hovered < 2; ++hovered) {
            option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            const QImage image = Draw(style, QStyle::CC_ToolButton, option, option.rect.size(), &button);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    // The limits accept kHovered (255, 128, 0) even where blending at low alpha
                    // has shifted its channels a little. The white text fails on blue and the grey
                    // palette colours fail on red, so neither is counted as halo.
                    if (p.alpha() > 0 && p.red() > 200 && p.blue() < 40)
                        ++hoverPixels[hovered];
                }
        }
        EXPECT_EQ(hoverPixels[0], 0) << scale;
        // The bound is loose on purpose of the font: the number of halo pixels depends on the
        // glyphs, and the test needs just a clear presence.
        EXPECT_GT(hoverPixels[1], 20) << scale;
    }
}

// These are not part of Install's table. The tests that use them set them on the new style right
// after installing it.
const QColor kButtonHovered(11, 22, 33);
const QColor kButtonChecked(44, 55, 66);
const QColor kButtonClicked(77, 88, 99);
const QColor kToolHighlight(200, 100, 0);

struct PushCase
{
    const char* name;
    QStyle::State state;
    QColor fill, border;
};

class ModernPushPanel : public ::testing::TestWithParam<PushCase>
{};

// The fill and border by state; focus makes the border 2 pixels wide in the
// focus colour (whole rows at any scale); otherwise it is qRound(scale) wide.
TEST_P(ModernPushPanel, FillAndBorderByState)
{
    const PushCase c = GetParam();
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        style->SetExtendedColor(ButtonHoveredColor, kButtonHovered);
        style->SetExtendedColor(ButtonCheckedColor, kButtonChecked);
        style->SetExtendedColor(ButtonClickedColor, kButtonClicked);
        QStyleOptionButton option;
        // Column 45 is the middle of the width, so the three top rows are read on the straight
        // part of the border, away from the corners.
        option.rect = QRect(0, 0, 90, 30);
        option.state = c.state;
        option.palette = TestPalette();
        QImage image = Canvas(option.rect.size());
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        painter.end();
        EXPECT_EQ(At(image, 45, 15), c.fill) << c.name << " at " << scale;
        const bool focus = c.state & QStyle::State_HasFocus;
        // Without focus at scale 1 the border is one pixel wide and rows 0 and 1 would differ, so
        // the rows are skipped then. In the other cases row 2 must already be fill, which fixes
        // the width at exactly two pixels.
        if (focus || scale > 1) {
            EXPECT_EQ(At(image, 45, 0), focus ? kFocus : c.border) << c.name << " at " << scale;
            EXPECT_EQ(At(image, 45, 1), focus ? kFocus : c.border) << c.name << " at " << scale;
            EXPECT_EQ(At(image, 45, 2), c.fill) << c.name << " at " << scale;
        }
    }
}

using St = QStyle;
// The cases also fix the order of precedence: hovered beats on, and on beats pressed, as the "on"
// case carries State_Sunken too. Without State_Enabled a pressed button looks like a resting one.
// In the hovered, on and pressed states the border takes the colour of the fill.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModernPushPanel,
    ::testing::Values(PushCase{"resting", St::State_Enabled, kButtonNormal, kComboFrame},
                      PushCase{"hovered", St::State_Enabled | St::State_MouseOver, kButtonHovered, kButtonHovered},
                      PushCase{"hovered wins over on", St::State_Enabled | St::State_MouseOver | St::State_On,
                               kButtonHovered, kButtonHovered},
                      PushCase{"on", St::State_Enabled | St::State_On | St::State_Sunken, kButtonChecked,
                               kButtonChecked},
                      PushCase{"pressed", St::State_Enabled | St::State_Sunken, kButtonClicked, kButtonClicked},
                      PushCase{"disabled pressed", St::State_Sunken, kButtonNormal, kComboFrame},
                      PushCase{"focus", St::State_Enabled | St::State_HasFocus, kButtonNormal, kFocus}));

// Per channel (normal x p + highlight x (100 - p)) / 100, integer division.
QColor Mix(const QColor& a, const QColor& b, int p)
{
    // With p = 85, kButtonNormal (40, 80, 160) and kToolHighlight (200, 100, 0) give (64, 83,
    // 136). For the percentages used here each division comes out even; with other colours the
    // truncation would matter and the style has to divide the same way.
    return QColor((a.red() * p + b.red() * (100 - p)) / 100, (a.green() * p + b.green() * (100 - p)) / 100,
                  (a.blue() * p + b.blue() * (100 - p)) / 100);
}

TEST(ModernToolPanel, ShapedButtonsMixTheHighlightByState)
{
    const struct
    {
        QStyle::State state;
        // The share of the normal colour. Each state takes its own amount off 100: pressed 15,
        // hovered 10, on 20. They add up, so the last case is 100 - 45 = 55.
        int percent;
    } cases[] = {{St::State_Enabled, 100},
                 {St::State_Enabled | St::State_Sunken, 85},
                 {St::State_Enabled | St::State_MouseOver, 90},
                 {St::State_Enabled | St::State_On, 80},
                 {St::State_Enabled | St::State_Sunken | St::State_MouseOver | St::State_On, 55}};
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        style->SetExtendedColor(ToolButtonHighlight, kToolHighlight);
        // A plain QWidget is enough here, since the shape comes from the "zorpaShape" property and
        // not from the widget's class.
        QWidget button;
        button.setProperty("zorpaShape", "ToolButton");
        for (const auto& c : cases) {
            QStyleOptionToolButton option;
            option.rect = QRect(0, 0, 40, 40);
            option.state = c.state;
            option.palette = TestPalette();
            QImage image = Canvas(option.rect.size());
            QPainter painter(&image);
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, &button);
            painter.end();
            // The outline is inset by one scaled pixel: it lies in row 1 at scale 1 and in row 2
            // at scale 2, and the row before it has to stay empty.
            const int i = int(scale);
            EXPECT_EQ(At(image, 20, 20), Mix(kButtonNormal, kToolHighlight, c.percent)) << c.percent << " " << scale;
            EXPECT_EQ(At(image, 20, i), kMidlight) << "outline at " << i;
            EXPECT_EQ(At(image, 20, i - 1).alpha(), 0) << "nothing outside the inset";
        }
    }
}

// With radius 0 the panel is Qt's own plain rectangle; a zero width draws
// nothing at all.
TEST(StylePanel, RadiusZeroIsQtsPlainRectAndEmptyDrawsNothing)
{
    const QPalette palette = TestPalette();
    for (int lw : {1, 2, 3}) {
        QImage ours = Canvas(QSize(30, 20)), qts = Canvas(QSize(30, 20));
        QPainter a(&ours), b(&qts);
        // The rectangle leaves a margin on all four sides of the 30 x 20 canvas. As the whole
        // images are compared with Qt's qDrawPlainRect, a line that strays outside or a filled
        // inside fails as well as a wrong width.
        qDrawStylePanel(&a, QRect(2, 2, 24, 14), palette, QFrame::Plain, lw, 0);
        qDrawPlainRect(&b, QRect(2, 2, 24, 14), palette.color(QPalette::Midlight), lw, nullptr);
        a.end();
        b.end();
        EXPECT_EQ(ours, qts) << lw;
    }
    QImage empty = Canvas(QSize(10, 10));
    QPainter p(&empty);
    // Height, line width and radius are all usable values, so the zero width alone has to stop the
    // drawing. The result is compared with an untouched canvas.
    qDrawStylePanel(&p, QRect(0, 0, 0, 10), palette, QFrame::Sunken, 2, 4.0);
    p.end();
    EXPECT_EQ(empty, Canvas(QSize(10, 10)));
}

TEST(StylePanel, RoundedPlainFrameKeepsCornersOpen)
{
    QImage image = Canvas(QSize(40, 30));
    QPainter p(&image);
    qDrawStylePanel(&p, QRect(0, 0, 40, 30), TestPalette(), QFrame::Plain, 2, 8.0);
    p.end();
    EXPECT_EQ(At(image, 20, 0), kMidlight);
    EXPECT_EQ(At(image, 20, 1), kMidlight);
    EXPECT_EQ(At(image, 20, 15).alpha(), 0) << "no fill";
    EXPECT_EQ(At(image, 0, 0).alpha(), 0) << "rounded corner";
}

// Control elements go through drawControl and take a plain QStyleOption, hence a helper beside
// Draw. Taking the option by reference keeps the concrete type behind it, so the style can still
// cast it to the slider, tab or header option.
QImage DrawControl(QStyle* style, QStyle::ControlElement element, const QStyleOption& option, QSize size,
                   const QWidget* widget = nullptr)
{
    QImage image = Canvas(size);
    QPainter painter(&image);
    style->drawControl(element, &option, &painter, widget);
    return image;
}

const QColor kScrollSlider(150, 150, 30);
const QColor kSliderFrame(30, 30, 150);

struct HandleCase
{
    const char* name;
    Qt::Orientation orientation;
    const char* property;
    // QRect built from two corner points includes both. In the 40 x 20 bar, (2, 1) to (37, 18)
    // leaves columns 0, 1, 38 and 39 and rows 0 and 19 free; without the bottom line the handle
    // reaches row 19.
    QRect handle; // the outline's outermost pixels in a 40 x 20 (or 20 x 40) bar
};

class ModernScrollHandle : public ::testing::TestWithParam<HandleCase>
{};

// The pill spans two pixels in from the ends and one from the sides; a
// missing border line gives the handle that line's pixel.
TEST_P(ModernScrollHandle, PillGeometry)
{
    const HandleCase c = GetParam();
    ModernStyle* style = Install<ModernStyle>(1.0);
    style->SetExtendedColor(ScrollSliderColor, kScrollSlider);
    style->SetExtendedColor(SliderFrame, kSliderFrame);
    QWidget bar;
    // The first character tells whether there is a name: the cases with an empty string set no
    // property.
    if (*c.property)
        bar.setProperty(c.property, true);
    QStyleOptionSlider option;
    const bool horizontal = c.orientation == Qt::Horizontal;
    option.rect = horizontal ? QRect(0, 0, 40, 20) : QRect(0, 0, 20, 40);
    option.orientation = c.orientation;
    option.state = QStyle::State_Enabled;
    option.palette = TestPalette();
    const QImage image = DrawControl(style, QStyle::CE_ScrollBarSlider, option, option.rect.size(), &bar);
    const QRect e = c.handle;
    const QPoint mid = e.center();
    EXPECT_EQ(At(image, mid.x(), mid.y()), kScrollSlider) << c.name;
    // The outline sits on the handle's edges, nothing beyond them.
    if (horizontal) {
        EXPECT_GT(At(image, mid.x(), e.top()).alpha(), 0) << c.name;
        EXPECT_GT(At(image, mid.x(), e.bottom()).alpha(), 0) << c.name;
        EXPECT_EQ(At(image, mid.x(), e.top() - 1).alpha(), 0) << c.name;
        // With "noDownBorder" the handle ends in row 19, the last of the image, so there is no row
        // below to read. The guards on the left and right edges of the vertical bar serve the same
        // end.
        if (e.bottom() + 1 < 20) {
            EXPECT_EQ(At(image, mid.x(), e.bottom() + 1).alpha(), 0) << c.name;
        }
    } else {
        EXPECT_GT(At(image, e.left(), mid.y()).alpha(), 0) << c.name;
        EXPECT_GT(At(image, e.right(), mid.y()).alpha(), 0) << c.name;
        if (e.left() > 0) {
            EXPECT_EQ(At(image, e.left() - 1, mid.y()).alpha(), 0) << c.name;
        }
        if (e.right() + 1 < 20) {
            EXPECT_EQ(At(image, e.right() + 1, mid.y()).alpha(), 0) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernScrollHandle,
    ::testing::Values(
        HandleCase{"horizontal", Qt::Horizontal, "", QRect(QPoint(2, 1), QPoint(37, 18))},
        HandleCase{"horizontal no bottom line", Qt::Horizontal, "noDownBorder", QRect(QPoint(2, 1), QPoint(37, 19))},
        HandleCase{"vertical", Qt::Vertical, "", QRect(QPoint(1, 2), QPoint(18, 37))},
        HandleCase{"vertical no left line", Qt::Vertical, "noScrollLeftBorder", QRect(QPoint(0, 2), QPoint(18, 37))},
        HandleCase{"vertical no right line", Qt::Vertical, "noScrollRightBorder",
                   QRect(QPoint(1, 2), QPoint(19, 37))}));

TEST(ModernControls, ScrollBarArrowsDrawNothing)
{
    ModernStyle* style = Install<ModernStyle>(1.0);
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 20, 20);
    // The hovered and pressed flags are set so that the empty result holds for an active arrow and
    // not just for an idle one.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
    for (auto element : {QStyle::CE_ScrollBarAddLine, QStyle::CE_ScrollBarSubLine})
        EXPECT_EQ(DrawControl(style, element, option, QSize(20, 20)), Canvas(QSize(20, 20)));
}

const QColor kTabShadow(90, 60, 30);
const QColor kTabLine(240, 200, 0);
const QColor kTabLineShadow(20, 120, 20);

// pageLine tells how the tab meets the page. An unselected tab is closed off by the highlight
// line, while a selected one carries its own fill through that row and so runs into the page
// without a seam.
struct TabCase
{
    const char* name;
    bool selected;
    QStyleOptionTab::TabPosition position;
    QColor activeProperty; // "ActiveTabColor" on the bar, invalid for none
    QColor fill;
    QColor pageLine;   // the line along the bottom (north tabs)
    bool rightOutline; // the last tab shows its right outline
};

class ModernTabShape : public ::testing::TestWithParam<TabCase>
{};

TEST_P(ModernTabShape, FillPageLineAndJoin)
{
    const TabCase c = GetParam();
    ModernStyle* style = Install<ModernStyle>(1.0);
    style->SetExtendedColor(TabShadow, kTabShadow);
    style->SetExtendedColor(TabLineHighlight, kTabLine);
    style->SetExtendedColor(TabLineShadow, kTabLineShadow);
    QTabBar bar;
    // The property is left unset for an invalid colour, so those cases show the style's own active
    // colour. Where it is set, it replaces both the fill and the page line of the selected tab.
    if (c.activeProperty.isValid())
        bar.setProperty("ActiveTabColor", c.activeProperty);
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 60, 24);
    option.shape = QTabBar::RoundedNorth;
    option.position = c.position;
    option.state = QStyle::State_Enabled | (c.selected ? QStyle::State_Selected : QStyle::State_None);
    option.palette = TestPalette();
    const QImage image = DrawControl(style, QStyle::CE_TabBarTabShape, option, option.rect.size(), &bar);
    EXPECT_EQ(At(image, 30, 12), c.fill) << c.name;
    // The tab is 24 rows high with the page below it, as the shape is RoundedNorth. The last row,
    // 23, is kept free, which puts the page line in row 22.
    EXPECT_EQ(At(image, 30, 22), c.pageLine) << c.name;
    EXPECT_EQ(At(image, 30, 23).alpha(), 0) << c.name << ": the last row stays free";
    // the page-side corners are square: the outline reaches the corner pixel
    EXPECT_GT(At(image, 0, 21).alpha(), 0) << c.name;
    // Two truth values are compared, so the check works both ways: an end tab must show the
    // outline colour in its last column, and a middle tab must not. The outline is the highlight
    // colour on a selected tab and the shadow colour otherwise.
    EXPECT_EQ(At(image, 59, 12) == (c.selected ? kTabLine : kTabLineShadow), c.rightOutline) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernTabShape,
    ::testing::Values(TabCase{"unselected", false, QStyleOptionTab::Middle, QColor(), kTabShadow, kTabLine, false},
                      TabCase{"selected", true, QStyleOptionTab::Middle, QColor(), kActiveTab, kActiveTab, false},
                      TabCase{"selected blinking", true, QStyleOptionTab::Middle, QColor(9, 90, 190),
                              QColor(9, 90, 190), QColor(9, 90, 190), false},
                      TabCase{"last unselected", false, QStyleOptionTab::End, QColor(), kTabShadow, kTabLine, true},
                      TabCase{"last selected", true, QStyleOptionTab::End, QColor(), kActiveTab, kActiveTab, true}));

struct HeaderCase
{
    const char* name;
    bool noDownBorder;
    QColor top, secondRow, bottom, right;
};

TEST(ModernControls, HeaderSectionFrames)
{
    const QColor border(200, 10, 10);
    const HeaderCase cases[] = {{"framed", false, border, border, border, border},
                                {"bottom and right only", true, kWindowBase, kWindowBase, border, border}};
    for (const HeaderCase& c : cases) {
        ModernStyle* style = Install<ModernStyle>(1.0);
        style->SetExtendedColor(WindowBorder, border);
        QWidget parent;
        // The flag goes on the header's parent, while the header is the widget passed on. It is
        // set in both cases, so a value of false has to give the full frame just as an absent
        // property would.
        parent.setProperty("noDownBorder", c.noDownBorder);
        QWidget header(&parent);
        QStyleOptionHeader option;
        option.rect = QRect(0, 0, 80, 24);
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.palette = TestPalette();
        const QImage image = DrawControl(style, QStyle::CE_HeaderSection, option, option.rect.size(), &header);
        EXPECT_EQ(At(image, 40, 0), c.top) << c.name;
        // In the framed case the border colour is expected in row 1 as well as row 0; with the
        // flag set, both top rows show the plain fill.
        EXPECT_EQ(At(image, 40, 1), c.secondRow) << c.name;
        EXPECT_EQ(At(image, 40, 23), c.bottom) << c.name;
        EXPECT_EQ(At(image, 79, 12), c.right) << c.name;
        EXPECT_EQ(At(image, 40, 12), kWindowBase) << c.name;
    }
}

TEST(ModernControls, MenuBarItemHighlightOnlyWhenEnabled)
{
    ModernStyle* style = Install<ModernStyle>(1.0);
    QPalette palette = TestPalette();
    palette.setColor(QPalette::Highlight, QColor(0, 90, 220));
    for (bool enabled : {true, false}) {
        QStyleOptionMenuItem option;
        option.rect = QRect(0, 0, 60, 22);
        option.palette = palette;
        option.state = QStyle::State_Selected | (enabled ? QStyle::State_Enabled : QStyle::State_None);
        const QImage image = DrawControl(style, QStyle::CE_MenuBarItem, option, option.rect.size());
        // No text is set, so the centre pixel shows the background alone. A selected but disabled
        // item falls back to the window colour.
        EXPECT_EQ(At(image, 30, 11), enabled ? QColor(0, 90, 220) : kWindow) << enabled;
    }
}

// Unlike PushCase, the frame here can differ from the fill in the hovered and pressed states, so
// each has a role of its own; an "on" button still has a frame in the colour of its fill.
struct ShadowPushCase
{
    const char* name;
    QStyle::State state;
    QColor fill, frame;
};

// The shadow styles frame hovered and pressed buttons in colours of their own.
TEST(ShadowControls, PushPanelFramesByState)
{
    const QColor hoverFrame(1, 2, 250), clickFrame(250, 2, 1);
    const ShadowPushCase cases[] = {{"resting", St::State_Enabled, kButtonNormal, kComboFrame},
                                    {"hovered", St::State_Enabled | St::State_MouseOver, kButtonHovered, hoverFrame},
                                    {"on", St::State_Enabled | St::State_On, kButtonChecked, kButtonChecked},
                                    {"pressed", St::State_Enabled | St::State_Sunken, kButtonClicked, clickFrame},
                                    {"disabled hovered", St::State_MouseOver, kButtonNormal, kComboFrame}};
    for (const auto& c : cases) {
        ModernDarkShadow* style = Install<ModernDarkShadow>(2.0);
        style->SetExtendedColor(ButtonHoveredColor, kButtonHovered);
        style->SetExtendedColor(ButtonCheckedColor, kButtonChecked);
        style->SetExtendedColor(ButtonClickedColor, kButtonClicked);
        style->SetExtendedColor(ButtonHoveredFrame, hoverFrame);
        style->SetExtendedColor(ButtonClickedFrame, clickFrame);
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 90, 30);
        option.state = c.state;
        option.palette = TestPalette();
        QImage image = Canvas(option.rect.size());
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        painter.end();
        EXPECT_EQ(At(image, 45, 15), c.fill) << c.name;
        EXPECT_EQ(At(image, 45, 0), c.frame) << c.name << ": a frame 2 wide at scale 2";
        EXPECT_EQ(At(image, 45, 1), c.frame) << c.name;
    }
}

TEST(ShadowControls, IdleToolPanelFillUnlessNoBackground)
{
    const QColor toolBackground(12, 140, 77);
    for (bool noBackground : {false, true}) {
        ModernDarkShadow* style = Install<ModernDarkShadow>(1.0);
        style->SetExtendedColor(ToolButtonBG, toolBackground);
        QWidget button;
        // The property is present in both runs and its value decides. With true the centre must
        // stay transparent, which differs from being painted in the background colour.
        button.setProperty("NoBG", noBackground);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 30, 30);
        option.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
        option.palette = TestPalette();
        QImage image = Canvas(option.rect.size());
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, &button);
        painter.end();
        if (noBackground) {
            EXPECT_EQ(At(image, 15, 15).alpha(), 0);
        } else {
            EXPECT_EQ(At(image, 15, 15), toolBackground);
        }
    }
}

// Document tabs: the selected tab in its own colour (or the bar's
// "ActiveTabColor"), the others with an outline only over the header strip,
// a shade darker than the page (the accent marks the current tab alone).
TEST(ShadowControls, DocumentTabsFillByState)
{
    // darker(125) turns the channel 99 into 79.2, which QColor keeps in its finer 16-bit
    // components. A pixel holds 8 bits, so the expected colour below goes through rgb() first;
    // without that step the two would not compare equal.
    const QColor realBackground(33, 66, 99), blink(240, 10, 120);
    const struct
    {
        const char* name;
        bool selected;
        QColor property;
        QColor centre;
    } cases[] = {{"selected", true, QColor(), realBackground},
                 {"selected blinking", true, blink, blink},
                 {"other", false, QColor(), QColor(realBackground.darker(125).rgb())}};
    for (const auto& c : cases) {
        ModernDarkShadow* style = Install<ModernDarkShadow>(1.0);
        style->SetExtendedColor(TabRealBackgroundColor, realBackground);
        QTabBar bar;
        bar.addTab("One");
        bar.addTab("Two");
        bar.addTab("Three");
        // The current index stays 0 in all three cases. What changes is State_Selected in the
        // option, so the fill is expected to follow the option.
        bar.setCurrentIndex(0);
        if (c.property.isValid())
            bar.setProperty("ActiveTabColor", c.property);
        QStyleOptionTab option;
        option.rect = QRect(0, 0, 70, 26);
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        option.state = QStyle::State_Enabled | (c.selected ? QStyle::State_Selected : QStyle::State_None);
        option.palette = TestPalette();
        const QImage image = DrawControl(style, QStyle::CE_TabBarTabShape, option, option.rect.size(), &bar);
        EXPECT_EQ(At(image, 35, 13), c.centre) << c.name;
    }
}

// The classic style's halo is the BrightText colour and reaches past the
// button by up to 5 x scale pixels; without hover there is none.
TEST(ClassicToolButtonGlow, HaloOnlyWhenHoveredAndPastTheButton)
{
    const QColor bright(0, 255, 0);
    for (double scale : {1.0, 2.0}) {
        // The style is created here instead of through Install, as no extended role is involved:
        // the halo colour comes from the palette's BrightText.
        auto* style = new ZorpaStyle;
        QApplication::setStyle(style);
        style->SetScaleValue(scale);
        QToolButton button;
        button.setProperty("zorpaShape", "None");
        button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QStyleOptionToolButton option;
        // The margin must be larger than the halo's reach at the largest scale, which is 10 at
        // scale 2. The 2 pixels left over make paint beyond the reach visible instead of letting
        // the image edge cut it off.
        const int margin = 12;
        option.rect = QRect(margin, margin, 100, 30);
        option.text = "Glow";
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.subControls = QStyle::SC_ToolButton;
        option.palette = TestPalette();
        option.palette.setColor(QPalette::BrightText, bright);
        option.palette.setColor(QPalette::ButtonText, Qt::white);
        for (int hovered = 0; hovered < 2; ++hovered) {
            option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            const QImage image =
                Draw(style, QStyle::CC_ToolButton, option, QSize(100 + 2 * margin, 30 + 2 * margin), &button);
            const int g = qRound(5 * scale);
            const QRect reach = option.rect.adjusted(-g, -g, g, g);
            int halo = 0, beyond = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    // The limits single out the green BrightText colour. The white button text has
                    // a high red and blue and fails them.
                    if (p.alpha() > 0 && p.green() > 200 && p.red() < 60 && p.blue() < 60) {
                        ++halo;
                        // contains yields a bool, so this adds 1 for each halo pixel outside the
                        // allowed area. The area is the button grown by g on each side: 110 x 40
                        // at scale 1 and 120 x 50 at scale 2.
                        beyond += !reach.contains(x, y);
                    }
                }
            if (hovered) {
                EXPECT_GT(halo, 20) << scale;
            } else {
                EXPECT_EQ(halo, 0) << scale;
            }
            EXPECT_EQ(beyond, 0) << scale;
        }
    }
}

// A shaped "ToolButton" with a menu but no menu part gets the small arrow in
// its bottom-right corner; a "None" button with the same features gets none.
TEST(ModernToolButton, MenuArrowInTheCornerForShapedButtonsOnly)
{
    for (double scale : {1.0, 2.0}) {
        ModernStyle* style = Install<ModernStyle>(scale);
        const int i = style->pixelMetric(QStyle::PM_MenuButtonIndicator);
        // side is the length of the corner square in which the arrow has to stay, measured from
        // the bottom-right of the 48 x 48 button. The indicator metric is used as it comes, while
        // the 6 is scaled here.
        const int side = i - int(style->Scaled(6));
        for (const char* shape : {"ToolButton", "None"}) {
            QToolButton button;
            button.setProperty("zorpaShape", shape);
            QStyleOptionToolButton option;
            option.rect = QRect(0, 0, 48, 48);
            option.state = QStyle::State_Enabled;
            option.subControls = QStyle::SC_ToolButton;
            option.toolButtonStyle = Qt::ToolButtonIconOnly;
            option.palette = TestPalette();
            const QImage plain = Draw(style, QStyle::CC_ToolButton, option, option.rect.size(), &button);
            // The feature is added only after the plain picture is taken. Both drawings share
            // everything else, so the pixels that differ are the arrow itself, whatever the panel
            // looks like. For the "None" shape the two must be identical.
            option.features = QStyleOptionToolButton::HasMenu;
            const QImage menu = Draw(style, QStyle::CC_ToolButton, option, option.rect.size(), &button);
            int inCorner = 0, elsewhere = 0;
            const QRect corner(48 - side, 48 - side, side, side);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    if (plain.pixel(x, y) != menu.pixel(x, y))
                        ++(corner.contains(x, y) ? inCorner : elsewhere);
            const bool shaped = QByteArray(shape) == "ToolButton";
            EXPECT_EQ(inCorner > 0, shaped) << shape << " at " << scale;
            EXPECT_EQ(elsewhere, 0) << shape << " at " << scale;
        }
    }
}

// Lightening by 150 multiplies the value of each pixel by 1.5 and keeps its
// hue and saturation: (100, 50, 20) becomes (150, 75, 30). The second paint
// (from the kept copy) gives the same pixels; factor 100 leaves them alone.
TEST(TintedPixmap, LightensByTheFactorAndRepeatsExactly)
{
    Install<ModernStyle>(1.0);
    QTemporaryDir dir;
    // PNG stores the pixels without loss, so the colour read back is exactly (100, 50, 20) and the
    // results can be compared for equality. The directory and the swatch are removed when dir goes
    // out of scope.
    const QString path = dir.filePath("swatch.png");
    QImage source(6, 4, QImage::Format_ARGB32);
    source.fill(QColor(100, 50, 20));
    ASSERT_TRUE(source.save(path));
    const struct
    {
        int factor;
        QColor expected;
    } cases[] = {{150, QColor(150, 75, 30)}, {100, QColor(100, 50, 20)}, {150, QColor(150, 75, 30)}};
    for (const auto& c : cases) {
        QImage image = Canvas(QSize(20, 20));
        QPainter painter(&image);
        DrawTintedPixmap(&painter, path, QPointF(10, 10), c.factor);
        painter.end();
        // 6 x 4 centred on (10, 10): columns 7..12, rows 8..11
        EXPECT_EQ(At(image, 7, 8), c.expected) << c.factor;
        EXPECT_EQ(At(image, 12, 11), c.expected) << c.factor;
        EXPECT_EQ(At(image, 6, 8).alpha(), 0);
        EXPECT_EQ(At(image, 7, 12).alpha(), 0);
    }
}

} // namespace
