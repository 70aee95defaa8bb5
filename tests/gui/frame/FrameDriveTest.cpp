// The style-drawn frame of a main window and a dialog, driven by xdotool on
// a real X server: a caption drag moves the window, edges and corners resize
// it, the caption buttons minimise, maximise/restore and close on a release
// inside, a caption double-click toggles maximised. The same expectations
// hold with no window manager and under openbox (ZORPA_FRAME_WM=openbox).
#include "gui/styles/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa::Style;

namespace {

bool UnderWindowManager() { return qgetenv("ZORPA_FRAME_WM") == "openbox"; }

// Pumps events for ms milliseconds.
void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    QApplication::processEvents();
}

// Runs xdotool with the arguments while the event loop keeps running, so the
// window sees every press and motion as it happens.
bool Xdo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        p.waitForFinished(5);
    }
    Settle(30);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool MoveTo(const QPoint& global)
{
    return Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

// Presses at from, travels in steps to to and releases there.
void Drag(const QPoint& from, const QPoint& to)
{
    ASSERT_TRUE(MoveTo(from));
    ASSERT_TRUE(Xdo({"mousedown", "1"}));
    Settle(80);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        ASSERT_TRUE(MoveTo(from + (to - from) * i / steps));
        Settle(40);
    }
    Settle(100);
    ASSERT_TRUE(Xdo({"mouseup", "1"}));
    Settle(250);
}

void Click(const QPoint& at, int repeat = 1)
{
    ASSERT_TRUE(MoveTo(at));
    Settle(50);
    ASSERT_TRUE(Xdo({"click", "--repeat", QString::number(repeat), "--delay", "60", "1"}));
    Settle(300);
}

class FrameDrive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (runs under xvfb-run with QT_QPA_PLATFORM=xcb)";
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty())
            << "xdotool is not installed (scripts/install-deps.sh)";
        EnableStyleFrames(qApp);
        window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("Framed"));
        window->setCentralWidget(new QWidget);
        window->setMinimumSize(200, 150);
        window->setGeometry(200, 150, 480, 320);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle(300);
        record = FindFramedWindow(window.get(), false, false);
        ASSERT_NE(record, nullptr);
    }

    QPoint Global(int part, QPoint offset = QPoint()) const
    {
        const QRect r = record->PartRect(part);
        return window->mapToGlobal(r.center() + offset);
    }

    // A caption point clear of the icon, the title's start and the buttons.
    QPoint CaptionPoint() const
    {
        const QRect c = record->PartRect(HTCAPTION);
        return window->mapToGlobal(QPoint(c.left() + c.width() / 3, c.center().y()));
    }

    std::unique_ptr<QMainWindow> window;
    FramedWindow* record = nullptr;
};

TEST_F(FrameDrive, TheSwitchFramesTheWindowBeforeItShows)
{
    EXPECT_TRUE(HasStyleFrame(window.get()));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowHandle()->flags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->contentsMargins().top(), record->captionHeight + 2);
    // The caption is the window's own: its points hit the caption.
    const QRect c = record->PartRect(HTCAPTION);
    EXPECT_EQ(record->HitTest(QPoint(c.left() + c.width() / 3, c.center().y())), HTCAPTION);
}

TEST_F(FrameDrive, CaptionDragMovesTheWindow)
{
    const QPoint before = window->frameGeometry().topLeft();
    const QPoint from = CaptionPoint();
    const QPoint travel(90, 60);
    Drag(from, from + travel);
    const QPoint moved = window->frameGeometry().topLeft() - before;
    // Under a window manager the move starts after the first step (the drag
    // threshold), so it may fall short by up to one step.
    EXPECT_NEAR(moved.x(), travel.x(), travel.x() / 6 + 3) << (UnderWindowManager() ? "openbox" : "bare");
    EXPECT_NEAR(moved.y(), travel.y(), travel.y() / 6 + 3);
    EXPECT_FALSE(window->isMaximized());
}

struct EdgeCase
{
    const char* name;
    int part;
    QPoint at; // in window coordinates; negative values count from the far edge
    QPoint travel;
    QSize grow;   // expected change of width and height
    QPoint shift; // expected change of the top-left corner
};

class FrameEdges : public FrameDrive, public ::testing::WithParamInterface<EdgeCase>
{};

TEST_P(FrameEdges, EdgesAndCornersResize)
{
    const EdgeCase c = GetParam();
    const QRect before = window->frameGeometry();
    const int W = window->width(), H = window->height();
    const QPoint local((c.at.x() < 0 ? W + c.at.x() : c.at.x()), (c.at.y() < 0 ? H + c.at.y() : c.at.y()));
    ASSERT_EQ(record->HitTest(local), c.part) << c.name;
    const QPoint from = window->mapToGlobal(local);
    Drag(from, from + c.travel);
    const QRect after = window->frameGeometry();
    const int tolerance = 4;
    EXPECT_NEAR(after.width() - before.width(), c.grow.width(), tolerance) << c.name;
    EXPECT_NEAR(after.height() - before.height(), c.grow.height(), tolerance) << c.name;
    EXPECT_NEAR(after.left() - before.left(), c.shift.x(), tolerance) << c.name;
    EXPECT_NEAR(after.top() - before.top(), c.shift.y(), tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameEdges,
    ::testing::Values(EdgeCase{"right", HTRIGHT, QPoint(-1, 160), QPoint(60, 0), QSize(60, 0), QPoint()},
                      EdgeCase{"bottom", HTBOTTOM, QPoint(240, -1), QPoint(0, 50), QSize(0, 50), QPoint()},
                      EdgeCase{"left", HTLEFT, QPoint(0, 160), QPoint(-40, 0), QSize(40, 0), QPoint(-40, 0)},
                      EdgeCase{"bottom-right", HTBOTTOMRIGHT, QPoint(-1, -1), QPoint(50, 40), QSize(50, 40), QPoint()},
                      EdgeCase{"shrink right", HTRIGHT, QPoint(-1, 160), QPoint(-80, 0), QSize(-80, 0), QPoint()}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return name;
    });

TEST_F(FrameDrive, HoverMarksTheButtonUnderThePointer)
{
    ASSERT_TRUE(MoveTo(Global(HTCLOSE)));
    Settle(150);
    EXPECT_EQ(record->ButtonState(HTCLOSE), 1);
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 0);
    ASSERT_TRUE(MoveTo(Global(HTMAXBUTTON)));
    Settle(150);
    EXPECT_EQ(record->ButtonState(HTCLOSE), 0);
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 1);
}

TEST_F(FrameDrive, MaximiseButtonTogglesAndRestores)
{
    Click(Global(HTMAXBUTTON));
    EXPECT_TRUE(window->isMaximized());
    if (UnderWindowManager()) {
        EXPECT_GT(window->width(), 480);
    }
    // The button moved with the window's right edge: look it up again.
    Click(Global(HTMAXBUTTON));
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(FrameDrive, MinimiseButtonMinimises)
{
    Click(Global(HTMINBUTTON));
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(FrameDrive, CloseButtonClosesOnAReleaseInside)
{
    // Pressed on close, released elsewhere: nothing happens.
    Drag(Global(HTCLOSE), Global(HTCLOSE) + QPoint(0, 120));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(record->ButtonState(HTCLOSE), 0);
    Click(Global(HTCLOSE));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrameDrive, CaptionDoubleClickTogglesMaximised)
{
    const QPoint before = window->frameGeometry().topLeft();
    Click(CaptionPoint(), 2);
    EXPECT_TRUE(window->isMaximized());
    Click(CaptionPoint(), 2);
    EXPECT_FALSE(window->isMaximized());
    // A click without travel never moved the window.
    EXPECT_EQ(window->frameGeometry().topLeft(), before);
}

TEST_F(FrameDrive, DialogsAreFramedAndOptOutKeepsTheNativeFrame)
{
    QDialog dialog(window.get());
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    // An explicit place: a window manager keeps it instead of placing the
    // dialog itself after it maps.
    dialog.setGeometry(300, 220, 300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A window manager places the dialog after it maps.
    Settle(400);
    EXPECT_TRUE(HasStyleFrame(&dialog));
    FramedWindow* framed = FindFramedWindow(&dialog, false, false);
    ASSERT_NE(framed, nullptr);
    // A dialog shows a close button only.
    Click(dialog.mapToGlobal(framed->PartRect(HTCLOSE).center()));
    EXPECT_FALSE(dialog.isVisible()) << "dialog at " << dialog.geometry().x() << "," << dialog.geometry().y() << " "
                                     << dialog.width() << "x" << dialog.height() << " close "
                                     << framed->PartRect(HTCLOSE).center().x() << " pointer " << QCursor::pos().x()
                                     << "," << QCursor::pos().y() << " state " << framed->ButtonState(HTCLOSE);

    QDialog native;
    native.setProperty("NativeFrame", true);
    native.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&native));
    EXPECT_FALSE(HasStyleFrame(&native));
    EXPECT_FALSE(native.windowFlags() & Qt::FramelessWindowHint);

    QDialog popup(nullptr, Qt::FramelessWindowHint);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    EXPECT_FALSE(HasStyleFrame(&popup));
}

} // namespace
