// The style-drawn frame of a main window and a dialog, driven by xdotool on
// a real X server: a caption drag moves the window, edges and corners resize
// it, the caption buttons minimise, maximise/restore and close on a release
// inside, a caption double-click toggles maximised. The same expectations
// hold with no window manager and under openbox (ZORPA_FRAME_WM=openbox).
// The window manager and the X server answer in their own time: each step
// waits for what it needs (the window has seen the pointer, the window
// manager manages the window, the geometry is the expected one) with a
// generous deadline, never for a fixed time.
#include "gui/styles/WindowFrame.h"

#include "common/WaitFor.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Zorpa::Style;
using ZorpaTest::WaitUntil;

namespace {

bool UnderWindowManager() { return qgetenv("ZORPA_FRAME_WM") == "openbox"; }

// Runs xdotool with the arguments while the event loop keeps running, so the
// window sees every press and motion as it happens. Once it returns, the X
// server has the events; the window may not have them yet.
bool Xdo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(ZorpaTest::kWaitMs))
        return false;
    ZorpaTest::WaitFor([&p] { return p.state() == QProcess::NotRunning || p.waitForFinished(5); });
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool MoveTo(const QPoint& global)
{
    return Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

// True once the window manager manages the window: it sets WM_STATE on the
// window when it takes it (and the window's requests for a new state or
// place then reach it).
bool Managed(const QWidget* window)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {"-id", QString::number(window->winId()), "WM_STATE"});
    if (!p.waitForFinished(ZorpaTest::kWaitMs))
        return false;
    return p.exitCode() == 0 && p.readAllStandardOutput().contains("window state:");
}

// The window's place and size as the X server has them, from xwininfo
// (invalid when it fails). A window manager that moves the window tells it
// only once the move is over; the server knows at once.
QRect ServerGeometry(const QWidget* window)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {"-id", QString::number(window->winId())});
    if (!p.waitForFinished(ZorpaTest::kWaitMs) || p.exitCode() != 0)
        return QRect();
    const char* const keys[] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    int values[4] = {0, 0, 0, 0};
    int found = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QByteArray t = line.trimmed();
        for (int k = 0; k < 4; ++k) {
            if (t.startsWith(keys[k])) {
                values[k] = t.mid(int(qstrlen(keys[k]))).trimmed().toInt();
                ++found;
            }
        }
    }
    return found == 4 ? QRect(values[0], values[1], values[2], values[3]) : QRect();
}

// The pointer events the X server delivered to the widgets of one window,
// seen before the frame's own filter handles them: a test waits on these to
// know that the window has had a motion, press or release.
class PointerLog : public QObject
{
public:
    explicit PointerLog(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PointerLog() override { qApp->removeEventFilter(this); }

    QPoint lastMove{-1, -1};
    int presses = 0;
    int releases = 0;
    QElapsedTimer sinceRelease; // started at each release

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove: lastMove = static_cast<QMouseEvent*>(event)->globalPos(); break;
        case QEvent::MouseButtonPress: ++presses; break;
        case QEvent::MouseButtonRelease:
            ++releases;
            sinceRelease.start();
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget* window_;
};

// Puts the pointer at a point of the window and waits until the window has
// seen it get there (hover states follow that motion). The X server reports
// no motion to where the pointer already is, and a window just mapped under
// the pointer may miss the first one: until the window has seen the pointer
// arrive, the pointer steps aside and comes back now and then.
void PointAt(PointerLog& log, const QPoint& at)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (QCursor::pos() == at) {
            ASSERT_TRUE(MoveTo(at + QPoint(3, 0)));
        }
        ASSERT_TRUE(MoveTo(at));
        if (ZorpaTest::WaitFor([&] { return log.lastMove == at; }, 250))
            return;
    } while (clock.elapsed() < ZorpaTest::kWaitMs);
    FAIL() << "waited " << clock.elapsed() << " ms for the window to see the pointer arrive at " << at.x() << ","
           << at.y() << "; last motion seen at " << log.lastMove.x() << "," << log.lastMove.y();
}

// Clicks (repeat times) at a point of the window and waits until the window
// has seen every release. A click right after the previous one would make a
// double-click of the two: it comes once the double-click time has passed
// since the window saw the last release (the X server stamped that release
// before).
void Click(PointerLog& log, const QPoint& at, int repeat = 1)
{
    PointAt(log, at);
    if (::testing::Test::HasFatalFailure())
        return;
    const qint64 apart = QApplication::doubleClickInterval() + 50;
    if (log.sinceRelease.isValid() && log.sinceRelease.elapsed() < apart)
        ZorpaTest::RunEventsFor(int(apart - log.sinceRelease.elapsed()));
    const int releases = log.releases;
    ASSERT_TRUE(Xdo({"click", "--repeat", QString::number(repeat), "--delay", "60", "1"}));
    ASSERT_TRUE(WaitUntil([&] { return log.releases >= releases + repeat; }, "the window to see the click"));
}

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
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
        window->setGeometry(kNormal);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitUntil([&] { return Managed(window.get()); }, "the window manager to manage the window"));
            ASSERT_TRUE(WaitUntil([&] { return window->frameGeometry() == kNormal; },
                                  "the window manager to keep the window's place"))
                << Describe(window->frameGeometry()).toStdString();
        }
        record = FindFramedWindow(window.get(), false, false);
        ASSERT_NE(record, nullptr);
        log = std::make_unique<PointerLog>(window.get());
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

    // Presses at from, travels in steps to to and releases there;
    // done(before, now) says when the window's geometry changed as the drag
    // should change it. The frame follows the pointer itself or hands the
    // drag to the window manager, which then grabs the pointer and sees only
    // the motions after that. A caption press hands the move over at the
    // first motion, which must have reached the window before the next: the
    // window manager's move starts where the pointer is when the window asks
    // (an edge is handed over at the press). The moment of the grab cannot be
    // seen from here, so until the X server has the window where done() wants
    // it the pointer steps off the end and back now and then; the release
    // comes only after, so that it never overtakes the last motion. Then the
    // window itself must learn its new geometry.
    template <typename Done>
    void Drag(const QPoint& from, const QPoint& to, Done done)
    {
        PointAt(*log, from);
        if (HasFatalFailure())
            return;
        const bool movesOnTravel = record->HitTest(window->mapFromGlobal(from)) == HTCAPTION;
        const QRect start = window->frameGeometry();
        const QRect serverStart = ServerGeometry(window.get());
        ASSERT_TRUE(serverStart.isValid()) << "xwininfo cannot read the window (scripts/install-deps.sh)";
        const int presses = log->presses;
        ASSERT_TRUE(Xdo({"mousedown", "1"}));
        ASSERT_TRUE(WaitUntil([&] { return log->presses > presses; }, "the window to see the press"));
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            ASSERT_TRUE(MoveTo(at));
            if (i == 1 && movesOnTravel) {
                EXPECT_TRUE(WaitUntil([&] { return log->lastMove == at; }, "the first motion to reach the window"));
            }
        }
        auto onServer = [&] {
            const QRect now = ServerGeometry(window.get());
            return now.isValid() && done(serverStart, now);
        };
        QElapsedTimer clock;
        clock.start();
        bool reached = false;
        while (!(reached = ZorpaTest::WaitFor(onServer, 250)) && clock.elapsed() < ZorpaTest::kWaitMs) {
            ASSERT_TRUE(MoveTo(to + QPoint(1, 0)));
            ASSERT_TRUE(MoveTo(to));
        }
        ASSERT_TRUE(Xdo({"mouseup", "1"}));
        EXPECT_TRUE(reached) << "waited " << clock.elapsed() << " ms for the X server to have the drag's effect; "
                             << "the server has " << Describe(ServerGeometry(window.get())).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return done(start, window->frameGeometry()); },
                              "the window to learn its geometry after the drag"))
            << State();
    }

    // Maximised, and under a window manager placed over the screen's
    // available area (so its buttons are where the next click looks).
    bool ShowsMaximised() const
    {
        return window->isMaximized() &&
               (!UnderWindowManager() || window->frameGeometry() == window->screen()->availableGeometry());
    }

    // Back to normal, and under a window manager at the place and size it
    // had before.
    bool ShowsNormal() const
    {
        return !window->isMaximized() && (!UnderWindowManager() || window->frameGeometry() == kNormal);
    }

    std::string State() const
    {
        return (Describe(window->frameGeometry()) + (window->isMaximized() ? " maximised" : " normal")).toStdString();
    }

    static constexpr QRect kNormal{200, 150, 480, 320};
    std::unique_ptr<QMainWindow> window;
    FramedWindow* record = nullptr;
    std::unique_ptr<PointerLog> log;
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
    // Under a window manager the move starts after the first step (the drag
    // threshold), so it may fall short by up to one step.
    const QPoint slack(travel.x() / 6 + 3, travel.y() / 6 + 3);
    auto moved = [&] { return window->frameGeometry().topLeft() - before; };
    Drag(from, from + travel, [&](const QRect& was, const QRect& now) {
        const QPoint d = now.topLeft() - was.topLeft();
        return std::abs(d.x() - travel.x()) <= slack.x() && std::abs(d.y() - travel.y()) <= slack.y();
    });
    EXPECT_NEAR(moved().x(), travel.x(), slack.x()) << (UnderWindowManager() ? "openbox" : "bare");
    EXPECT_NEAR(moved().y(), travel.y(), slack.y());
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
    const int tolerance = 4;
    auto near = [&](int got, int want) { return std::abs(got - want) <= tolerance; };
    Drag(from, from + c.travel, [&](const QRect& was, const QRect& now) {
        return near(now.width() - was.width(), c.grow.width()) && near(now.height() - was.height(), c.grow.height()) &&
               near(now.left() - was.left(), c.shift.x()) && near(now.top() - was.top(), c.shift.y());
    });
    const QRect after = window->frameGeometry();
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
    PointAt(*log, Global(HTCLOSE));
    EXPECT_EQ(record->ButtonState(HTCLOSE), 1);
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 0);
    PointAt(*log, Global(HTMAXBUTTON));
    EXPECT_EQ(record->ButtonState(HTCLOSE), 0);
    EXPECT_EQ(record->ButtonState(HTMAXBUTTON), 1);
}

TEST_F(FrameDrive, MaximiseButtonTogglesAndRestores)
{
    Click(*log, Global(HTMAXBUTTON));
    // Under a window manager it also takes the screen's available area.
    EXPECT_TRUE(WaitUntil([&] { return ShowsMaximised(); }, "the window to show maximised")) << State();
    if (UnderWindowManager()) {
        EXPECT_GT(window->width(), kNormal.width());
    }
    // The button moved with the window's right edge: look it up again.
    Click(*log, Global(HTMAXBUTTON));
    EXPECT_TRUE(WaitUntil([&] { return ShowsNormal(); }, "the window to show normal again")) << State();
}

TEST_F(FrameDrive, MinimiseButtonMinimises)
{
    Click(*log, Global(HTMINBUTTON));
    EXPECT_TRUE(WaitUntil([&] { return window->isMinimized(); }, "the window to minimise"));
}

TEST_F(FrameDrive, CloseButtonClosesOnAReleaseInside)
{
    // Pressed on close, released elsewhere: nothing happens.
    const QPoint away = Global(HTCLOSE) + QPoint(0, 120);
    const int releases = log->releases;
    Drag(Global(HTCLOSE), away, [&](const QRect&, const QRect&) { return log->lastMove == away; });
    ASSERT_TRUE(WaitUntil([&] { return log->releases > releases; }, "the window to see the release"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(record->ButtonState(HTCLOSE), 0);
    Click(*log, Global(HTCLOSE));
    EXPECT_TRUE(WaitUntil([&] { return !window->isVisible(); }, "the window to close"));
}

TEST_F(FrameDrive, CaptionDoubleClickTogglesMaximised)
{
    Click(*log, CaptionPoint(), 2);
    EXPECT_TRUE(WaitUntil([&] { return ShowsMaximised(); }, "the window to show maximised")) << State();
    Click(*log, CaptionPoint(), 2);
    EXPECT_TRUE(WaitUntil([&] { return !window->isMaximized(); }, "the window to show normal again")) << State();
    // A click without travel never moved the window.
    EXPECT_TRUE(WaitUntil([&] { return window->frameGeometry().topLeft() == kNormal.topLeft(); },
                          "the window back at its place"))
        << State();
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
    // A window manager takes the dialog after it maps.
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitUntil([&] { return Managed(&dialog); }, "the window manager to manage the dialog"));
        ASSERT_TRUE(WaitUntil([&] { return dialog.frameGeometry() == QRect(300, 220, 300, 200); },
                              "the window manager to keep the dialog's place"))
            << Describe(dialog.frameGeometry()).toStdString();
    }
    EXPECT_TRUE(HasStyleFrame(&dialog));
    FramedWindow* framed = FindFramedWindow(&dialog, false, false);
    ASSERT_NE(framed, nullptr);
    // A dialog shows a close button only.
    PointerLog dialogLog(&dialog);
    Click(dialogLog, dialog.mapToGlobal(framed->PartRect(HTCLOSE).center()));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }, "the dialog to close"))
        << "dialog at " << dialog.geometry().x() << "," << dialog.geometry().y() << " " << dialog.width() << "x"
        << dialog.height() << " close " << framed->PartRect(HTCLOSE).center().x() << " pointer " << QCursor::pos().x()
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
