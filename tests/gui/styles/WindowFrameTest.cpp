// The styles' window frame: caption metrics, the parts of a frame, hit
// testing in window coordinates, caption-button states and the records of
// framed windows, which a deleted window drops.
#include "gui/styles/StyleSelection.h"
#include "gui/styles/WindowFrame.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyleFactory>
#include "gui/styles/StyleInterface.h"
#include <gtest/gtest.h>

using namespace Zorpa::Style;

TEST(WindowFrame, CaptionMetrics)
{
    const FrameMetrics m = ComputeFrameMetrics(23);
    EXPECT_EQ(m.iconSize, 17);
    EXPECT_EQ(m.buttonWidth, 34);
    EXPECT_EQ(m.closeOffset, 34);
    EXPECT_EQ(m.maximizeOffset, 70);
    EXPECT_EQ(m.minimizeOffset, 106);
    EXPECT_EQ(m.titleStart, 27);
    const struct
    {
        int c, icon;
    } cases[] = {{23, 17}, {30, 22}, {34, 26}, {46, 34}, {69, 51}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeFrameMetrics(c.c).iconSize, c.icon) << c.c;
    auto* style = qobject_cast<ZorpaStyle*>(CreateStyle("ModernDarkShadow"));
    ZorpaStyle::SetScale(style, 1.0);
    style->SetScaleValue(1.5);
    UpdateFrameMetrics();
    EXPECT_EQ(CurrentFrameMetrics().caption, 34) << "c = int(23 x scale)";
    style->SetScaleValue(1.0);
    UpdateFrameMetrics();
    EXPECT_EQ(CurrentFrameMetrics().caption, 23);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    UpdateFrameMetrics();
}

TEST(WindowFrame, EligibleWindowsAndRecords)
{
    QMainWindow main;
    QDialog dialog;
    QDialog frameless(nullptr, Qt::FramelessWindowHint);
    QDialog titled(nullptr, Qt::FramelessWindowHint | Qt::WindowTitleHint);
    QWidget plain;
    EXPECT_TRUE(IsFrameEligible(&main));
    EXPECT_TRUE(IsFrameEligible(&dialog));
    EXPECT_FALSE(IsFrameEligible(&frameless));
    EXPECT_TRUE(IsFrameEligible(&titled));
    EXPECT_FALSE(IsFrameEligible(&plain));
    EXPECT_EQ(FindFramedWindow(&main, false, true), nullptr) << "no record without create";
    EXPECT_EQ(FindFramedWindow(&frameless, true, true), nullptr);
    const int before = FramedWindowCount();
    FramedWindow* record = FindFramedWindow(&main, true, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(FindFramedWindow(&main, false, false), record);
    EXPECT_EQ(FramedWindowCount(), before + 1);
    {
        auto* temporary = new QDialog;
        ASSERT_NE(FindFramedWindow(temporary, true, true), nullptr);
        EXPECT_EQ(FramedWindowCount(), before + 2);
        delete temporary;
    }
    EXPECT_EQ(FramedWindowCount(), before + 1) << "a deleted window's record is dropped";
}

TEST(WindowFrame, PartsHitTestAndButtons)
{
    UpdateFrameMetrics();
    QMainWindow window;
    window.setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    window.resize(400, 300);
    FramedWindow* record = FindFramedWindow(&window, true, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->captionHeight, 22);
    EXPECT_EQ(record->PartRect(HTCAPTION), QRect(QPoint(1, 1), QPoint(399, 23)));
    const QRect close = record->PartRect(HTCLOSE);
    EXPECT_EQ(close, QRect(399 - 34, 1 + (22 - 17) / 2, 34, 17));
    EXPECT_EQ(record->PartRect(HTMAXBUTTON).left(), 399 - 70);
    EXPECT_EQ(record->PartRect(HTMINBUTTON).left(), 399 - 106);
    const struct
    {
        QPoint at;
        int part;
    } cases[] = {
        {{2, 2}, HTTOPLEFT},
        {{398, 1}, HTTOPRIGHT},
        {{1, 298}, HTBOTTOMLEFT},
        {{398, 299}, HTBOTTOMRIGHT},
        {{200, 1}, HTTOP},
        {{200, 299}, HTBOTTOM},
        {{1, 150}, HTLEFT},
        {{399, 150}, HTRIGHT},
        {{200, 12}, HTCAPTION},
        {{10, 12}, HTSYSMENU},
        {close.center(), HTCLOSE},
        {record->PartRect(HTMAXBUTTON).center(), HTMAXBUTTON},
        {record->PartRect(HTMINBUTTON).center(), HTMINBUTTON},
        {{200, 150}, HTCLIENT},
        {{450, 150}, HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record->HitTest(c.at), c.part) << c.at.x() << "," << c.at.y();
    // A fixed-size window has a border but no sizing edges.
    window.setFixedSize(400, 300);
    EXPECT_EQ(record->HitTest(QPoint(200, 1)), HTBORDER);
    // Without the close hint the close button is caption.
    window.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(record->HitTest(close.center()), HTCAPTION);
    // One button is marked at a time; an unchanged state changes nothing.
    EXPECT_TRUE(record->SetButtonState(HTCLOSE, 1, true));
    EXPECT_EQ(record->ButtonState(HTCLOSE), 1);
    EXPECT_FALSE(record->SetButtonState(HTCLOSE, 1, true));
    EXPECT_TRUE(record->SetButtonState(HTMAXBUTTON, 2, true));
    EXPECT_EQ(record->ButtonState(HTCLOSE), 0);
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 2);
    EXPECT_TRUE(record->SetButtonState(HTMAXBUTTON, 2, false));
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 0);
}

TEST(WindowFrame, FilterLivesBetweenPolishingAndUnpolishing)
{
    auto* style = CreateStyle("ZorpaStyle");
    ZorpaStyle::SetScale(style, 1.0);
    EXPECT_TRUE(WindowsEventFilterInstalled());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_FALSE(WindowsEventFilterInstalled());
}

namespace {

void Click(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(WindowFrame, StyleFrameDrawsAndActs)
{
    auto* style = CreateStyle("ModernDarkShadow");
    ZorpaStyle::SetScale(style, 1.0);
    QMainWindow window;
    window.setWindowTitle("Framed");
    window.setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(EnableStyleFrame(&window));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins(1, 24, 1, 1)) << "room for the caption and the border";
    QWidget plain;
    EXPECT_FALSE(EnableStyleFrame(&plain));
    FramedWindow* record = FindFramedWindow(&window, false, false);
    ASSERT_NE(record, nullptr);

    // The border in the window-border colour, the band in the window colour.
    const QImage image = window.grab().toImage();
    const QColor border = StyleColor(WindowBorder, QColor(112, 112, 112));
    EXPECT_EQ(QColor(image.pixel(0, 150)), border);
    EXPECT_EQ(QColor(image.pixel(399, 150)), border);
    EXPECT_EQ(QColor(image.pixel(record->PartRect(HTCAPTION).left() + 100, 2)),
              QApplication::palette().color(QPalette::Window));

    // Hovering lights a button; a press outside-released does nothing.
    const QPoint close = record->PartRect(HTCLOSE).center();
    Click(&window, QEvent::MouseMove, close, Qt::NoButton);
    EXPECT_EQ(record->ButtonState(HTCLOSE), 1);
    Click(&window, QEvent::MouseButtonPress, close, Qt::LeftButton);
    EXPECT_EQ(record->ButtonState(HTCLOSE), 2);
    Click(&window, QEvent::MouseButtonRelease, QPoint(200, 150), Qt::NoButton);
    EXPECT_TRUE(window.isVisible()) << "released outside the button";
    // A caption drag follows the pointer where no window manager moves it.
    const QPoint before = window.pos();
    Click(&window, QEvent::MouseButtonPress, QPoint(150, 10), Qt::LeftButton);
    Click(&window, QEvent::MouseMove, QPoint(180, 30), Qt::LeftButton);
    Click(&window, QEvent::MouseButtonRelease, QPoint(180, 30), Qt::NoButton);
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));
    // Double-click on the caption maximises, again restores.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(150, 10), window.mapToGlobal(QPoint(150, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dbl);
    EXPECT_TRUE(window.isMaximized());
    QApplication::sendEvent(&window, &dbl);
    EXPECT_FALSE(window.isMaximized());
    // Press and release inside the close button closes the window.
    const QPoint closeNow = record->PartRect(HTCLOSE).center();
    Click(&window, QEvent::MouseButtonPress, closeNow, Qt::LeftButton);
    Click(&window, QEvent::MouseButtonRelease, closeNow, Qt::NoButton);
    EXPECT_FALSE(window.isVisible());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
