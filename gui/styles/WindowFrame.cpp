// Caption metrics, frame records and hit testing of the styles' window frame.
#include "gui/styles/WindowFrame.h"

#include "gui/styles/Palette.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <memory>
#include <vector>

namespace Zorpa::Style {

namespace {

// Eligible top-level windows are made frameless and get a caption, border and buttons drawn inside
// their own area. EnableStyleFrame, called directly or by an application-wide filter when a window
// is polished, sets the flags and margins, makes the window's record and installs a controller on
// it. The controller turns paint and mouse events into calls on the record, whose part rectangles
// serve both drawing and hit testing, so a button is hit where it is drawn. All windows share one
// metrics object, which must be recomputed before a record refreshes its caption height.
FrameMetrics g_metrics;
// The records are held by pointer, so a FramedWindow* handed out by FindFramedWindow stays valid
// when the vector grows. It dies at the first look-up after its window is deleted.
std::vector<std::unique_ptr<FramedWindow>>& Records()
{
    static std::vector<std::unique_ptr<FramedWindow>> records;
    return records;
}

// Runs at the start of every look-up and count, so the code after it never meets a record whose
// window is gone.
void DropDeadRecords()
{
    auto& records = Records();
    records.erase(std::remove_if(records.begin(), records.end(), [](const auto& r) { return !r->Window(); }),
                  records.end());
}

class NativeFrameFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray&, void*, long*) override { return false; }
};
std::unique_ptr<NativeFrameFilter> g_filter;

} // namespace

// Integer arithmetic throughout. For c = 34 (scale 1.5): 4 * 34 / 30 = 4, so the icon is 34 - 8 =
// 26, a button 52 wide and the title starts at 36.
FrameMetrics ComputeFrameMetrics(int c)
{
    FrameMetrics m;
    m.caption = c;
    m.iconSize = c - 2 * ((4 * c) / 30);
    m.buttonWidth = 2 * m.iconSize;
    m.iconMargin = 5;
    // The icon with a 5 pixel margin on either side, so the title clears it.
    m.titleStart = m.iconSize + 10;
    m.closeOffset = m.buttonWidth;
    // Offsets run from the caption's right edge to a button's left edge. Each further button adds
    // its own width plus a gap of 2 pixels, e.g. 34, 70 and 106 for a width of 34.
    m.maximizeOffset = 2 * m.buttonWidth + 2;
    m.minimizeOffset = 3 * m.buttonWidth + 4;
    return m;
}

// Changes the shared metrics only. Records keep their old captionHeight until RefreshInsets is
// called on them, so the two calls belong together in this order.
void UpdateFrameMetrics() { g_metrics = ComputeFrameMetrics(int(23 * CurrentStyleScale())); }

const FrameMetrics& CurrentFrameMetrics() { return g_metrics; }

bool IsFrameEligible(const QWidget* widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QMainWindow*>(widget) || widget->inherits("Zorpa::GUI::ZorpaMainWindow"))
        return true;
    // A dialog that is frameless and has no title hint asked for a bare window and is refused. One
    // that is frameless but keeps the title hint still qualifies, which matters because
    // EnableStyleFrame adds the frameless flag before the record is created and this test runs
    // again.
    if (qobject_cast<const QDialog*>(widget)) {
        const Qt::WindowFlags flags = widget->windowFlags();
        return !((flags & Qt::FramelessWindowHint) && !(flags & Qt::WindowTitleHint));
    }
    return false;
}

// The caption font is a bold copy of the application font at the moment the record is made.
// RefreshInsets needs g_metrics to be up to date by now.
FramedWindow::FramedWindow(QWidget* w) : window(w)
{
    captionFont = QApplication::font();
    captionFont.setBold(true);
    RefreshInsets();
}

void FramedWindow::RefreshInsets()
{
    // The frame is drawn inside the window: nothing is cut away, the caption
    // band is the metrics' caption height.
    captionHeight = g_metrics.caption - 1;
    topInset = bottomInset = leftInset = rightInset = 0;
}

// Every rectangle derives from the current window size, so nothing needs updating after a resize.
// With a caption height of 22 the caption covers rows 1 to 23. Once the window is deleted, width
// and height count as 0.
QRect FramedWindow::PartRect(int part) const
{
    const QWidget* w = window.data();
    const int width = w ? w->width() : 0, height = w ? w->height() : 0;
    const QRect frame(QPoint(leftInset, topInset), QPoint(width - rightInset, height - bottomInset));
    const QRect caption(QPoint(frame.left() + 1, frame.top() + 1),
                        QPoint(frame.right() - 1, frame.top() + captionHeight + 1));
    const FrameMetrics& m = g_metrics;
    // Centres the button vertically in the caption: with height 22 and icon size 17 it starts (22
    // - 17) / 2 = 2 pixels below the caption's top.
    auto button = [&](int left) {
        return QRect(left, caption.top() + (captionHeight - m.iconSize) / 2, m.buttonWidth, m.iconSize);
    };
    switch (part) {
    case HTBORDER: return frame;
    case HTCLIENT:
        return QRect(QPoint(frame.left() + 1, frame.top() + captionHeight + 1),
                     QPoint(frame.right() - 1, frame.bottom() - 1));
    case HTCAPTION: return caption;
    case HTSYSMENU:
        return QRect(caption.left() + m.iconMargin, caption.top() + (captionHeight - m.iconSize) / 2, m.iconSize,
                     m.iconSize);
    // Each button has a fixed slot. Hiding one through the window flags does not move the others.
    case HTCLOSE: return button(caption.right() - m.closeOffset);
    case HTMAXBUTTON: return button(caption.right() - m.maximizeOffset);
    case HTMINBUTTON: return button(caption.right() - m.minimizeOffset);
    default: return QRect();
    }
}

// Parts overlap, so the order of the tests decides: corners, then edges, then icon and buttons,
// then the caption, and the client area last. Moving the caption test up would swallow the icon
// and the buttons.
int FramedWindow::HitTest(const QPoint& pos) const
{
    const QWidget* w = window.data();
    if (!w)
        return HTNOWHERE;
    const QRect frame = PartRect(HTBORDER);
    const bool maximized = w->isMaximized() || w->isFullScreen();
    // A maximised or full-screen window has no sizing edges, so the points along its border go
    // straight to the caption and client tests.
    if (!maximized) {
        if (!frame.contains(pos))
            return HTNOWHERE;
        const int dl = pos.x() - frame.left(), dr = frame.right() - pos.x();
        const int dt = pos.y() - frame.top(), db = frame.bottom() - pos.y();
        int code = HTNOWHERE;
        // A corner is a triangle measured by the sum of both distances, which makes it easier to
        // grab than the 3 pixel edges. A point 4 from the left and 6 from the top sums to 10 and
        // is the top left corner; 12 from the left and 2 from the top is the plain top edge.
        if (dl + dt <= 10)
            code = HTTOPLEFT;
        else if (dr + dt <= 10)
            code = HTTOPRIGHT;
        else if (dl + db <= 10)
            code = HTBOTTOMLEFT;
        else if (dr + db <= 10)
            code = HTBOTTOMRIGHT;
        else if (dt <= 3)
            code = dl <= 3 ? HTTOPLEFT : dr <= 3 ? HTTOPRIGHT : HTTOP;
        else if (db <= 3)
            code = dl <= 3 ? HTBOTTOMLEFT : dr <= 3 ? HTBOTTOMRIGHT : HTBOTTOM;
        else if (dl <= 3)
            code = HTLEFT;
        else if (dr <= 3)
            code = HTRIGHT;
        if (code != HTNOWHERE) {
            // A fixed-size window has a border but no sizing edges.
            const bool sizable = w->minimumSize() != w->maximumSize();
            // HTBORDER maps to no edges in EdgesOf and to the arrow in CursorOf, so the controller
            // neither resizes nor shows a sizing cursor there.
            return sizable ? code : HTBORDER;
        }
    }
    const Qt::WindowFlags flags = w->windowFlags();
    if (PartRect(HTSYSMENU).contains(pos))
        return HTSYSMENU;
    // The flag conditions for the three buttons match those in PaintStyleFrame. Both must change
    // together, or an invisible button would react or a drawn one would not.
    if ((flags & Qt::WindowCloseButtonHint) && !(flags & Qt::MSWindowsFixedSizeDialogHint) &&
        PartRect(HTCLOSE).contains(pos))
        return HTCLOSE;
    if ((flags & Qt::WindowMinimizeButtonHint) && PartRect(HTMINBUTTON).contains(pos))
        return HTMINBUTTON;
    if ((flags & Qt::WindowMaximizeButtonHint) && PartRect(HTMAXBUTTON).contains(pos))
        return HTMAXBUTTON;
    if (PartRect(HTCAPTION).contains(pos))
        return HTCAPTION;
    if (PartRect(HTCLIENT).contains(pos))
        return HTCLIENT;
    return HTNOWHERE;
}

int FramedWindow::ButtonState(int part) const
{
    switch (part) {
    case HTMINBUTTON: return minimizeState;
    case HTMAXBUTTON: return maximizeState;
    case HTCLOSE: return closeState;
    default: return 0;
    }
}

// All three states are cleared before one is set, so at most one button is hovered or pressed. A
// part that is no button, such as HTNOWHERE, therefore resets them all.
bool FramedWindow::SetButtonState(int part, int state, bool on)
{
    const int before[3] = {minimizeState, maximizeState, closeState};
    minimizeState = maximizeState = closeState = 0;
    const int value = on ? state : 0;
    switch (part) {
    case HTMINBUTTON: minimizeState = value; break;
    case HTMAXBUTTON: maximizeState = value; break;
    case HTCLOSE: closeState = value; break;
    default: break;
    }
    const int after[3] = {minimizeState, maximizeState, closeState};
    // Mouse moves within one button end here, without a repaint for each move.
    if (std::equal(before, before + 3, after))
        return false;
    Repaint();
    return true;
}

// Only schedules an update of the caption band. The drawing happens when the resulting paint event
// reaches the window's FrameController.
void FramedWindow::Repaint()
{
    if (QWidget* w = window.data())
        w->update(PartRect(HTCAPTION));
}

// Matching is by window address. A record that already exists is returned even if the window is no
// longer eligible, as eligibility is tested only before a new one is made. With create, an
// existing record is refreshed too, whatever refreshInsets says.
FramedWindow* FindFramedWindow(QWidget* window, bool create, bool refreshInsets)
{
    DropDeadRecords();
    if (!window)
        return nullptr;
    for (auto& record : Records()) {
        if (record->Window() == window) {
            if (create || refreshInsets)
                record->RefreshInsets();
            return record.get();
        }
    }
    if (!create || !IsFrameEligible(window))
        return nullptr;
    Records().push_back(std::make_unique<FramedWindow>(window));
    return Records().back().get();
}

int FramedWindowCount()
{
    DropDeadRecords();
    return int(Records().size());
}

void InstallWindowsEventFilter(QObject* application)
{
    auto* app = qobject_cast<QCoreApplication*>(application);
    if (!app)
        return;
    // One filter object serves repeated calls and is owned here, not by the application.
    if (!g_filter)
        g_filter = std::make_unique<NativeFrameFilter>();
    app->installNativeEventFilter(g_filter.get());
}

void RemoveWindowsEventFilter(QObject* application)
{
    if (!g_filter)
        return;
    if (auto* app = qobject_cast<QCoreApplication*>(application))
        app->removeNativeEventFilter(g_filter.get());
    // Runs even when the argument is no application object, so WindowsEventFilterInstalled is
    // false after any call.
    g_filter.reset();
}

bool WindowsEventFilterInstalled() { return g_filter != nullptr; }

} // namespace Zorpa::Style

// ---- The frame drawn by the style on frameless windows.

namespace Zorpa::Style {

namespace {

// Paints the frame and handles the pointer on one framed window; a child of
// the window, so it ends with it.
class FrameController : public QObject
{
public:
    // The window is the parent, which ties the controller's lifetime to it. EnableStyleFrame
    // creates one per window.
    explicit FrameController(QWidget* window) : QObject(window), window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window)
            return false;
        // Looked up for each event instead of being stored, since the record list owns the record
        // and may drop it.
        FramedWindow* record = FindFramedWindow(window, false, false);
        if (!record)
            return false;
        switch (event->type()) {
        // The filter runs before the window's own paint handler, so the frame lies beneath
        // whatever the window paints itself. The painter ends with this block, before the window
        // opens its own, because a widget takes only one active painter at a time.
        case QEvent::Paint: {
            QPainter painter(window);
            PaintStyleFrame(record, &painter);
            return false;
        }
        case QEvent::MouseButtonPress: return Press(record, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return Move(record, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: return Release(record, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            if (record->HitTest(static_cast<QMouseEvent*>(event)->pos()) == HTCAPTION) {
                window->isMaximized() ? window->showNormal() : window->showMaximized();
                return true;
            }
            return false;
        // Without this a button would stay highlighted after the pointer leaves the window, as no
        // further move event arrives to clear it.
        case QEvent::Leave: record->SetButtonState(HTNOWHERE, 0, false); return false;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::WindowStateChange: record->Repaint(); return false;
        case QEvent::StyleChange:
            // A new scale changes the caption's height.
            UpdateFrameMetrics();
            // The order matters: the metrics above feed captionHeight, and captionHeight feeds the
            // top margin below.
            record->RefreshInsets();
            window->setContentsMargins(1, record->captionHeight + 2, 1, 1);
            record->Repaint();
            return false;
        default: return false;
        }
    }

private:
    static bool IsButton(int part) { return part == HTCLOSE || part == HTMAXBUTTON || part == HTMINBUTTON; }

    static Qt::Edges EdgesOf(int part)
    {
        switch (part) {
        case HTLEFT: return Qt::LeftEdge;
        case HTRIGHT: return Qt::RightEdge;
        case HTTOP: return Qt::TopEdge;
        case HTBOTTOM: return Qt::BottomEdge;
        case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
        case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
        case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
        case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
        default: return {};
        }
    }

    // Returns true for what the frame handles itself, so that the window does not see those
    // presses. Client area presses and buttons other than the left one pass through.
    bool Press(FramedWindow* record, QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton)
            return false;
        const int part = record->HitTest(e->pos());
        pressedPart = part;
        if (IsButton(part)) {
            record->SetButtonState(part, 2, true);
            return true;
        }
        QWindow* handle = window->windowHandle();
        if (part == HTCAPTION || part == HTSYSMENU) {
            // The move starts once the pointer travels, so a click (or the
            // first click of a double-click) never hands the pointer over.
            pendingMove = true;
            pressPos = e->globalPos();
            // The pointer's offset inside the window, which keeps the grabbed point under the
            // pointer. With the window at (100, 100) and a press at (140, 110) it is (40, 10); a
            // pointer at (200, 150) then puts the window at (160, 140).
            dragOrigin = e->globalPos() - window->frameGeometry().topLeft();
            return true;
        }
        const Qt::Edges edges = EdgesOf(part);
        if (edges) {
            // Without a window manager that resizes, the frame follows the
            // pointer itself.
            if (!(handle && handle->startSystemResize(edges))) {
                resizing = edges;
                resizeOrigin = e->globalPos();
                resizeStart = window->geometry();
            }
            return true;
        }
        return false;
    }

    void FollowResize(const QPoint& global)
    {
        // Every step is computed from the geometry at the press, not from the last one, so
        // clamping at a limit does not shift the edge away from the pointer.
        const QPoint d = global - resizeOrigin;
        QRect g = resizeStart;
        // The last term keeps the size at 1 x 1 or more, because minimumSizeHint is invalid (-1)
        // for a widget without a layout.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()).expandedTo(QSize(1, 1));
        const QSize most = window->maximumSize();
        auto clampWidth = [&](int w) { return std::max(least.width(), std::min(most.width(), w)); };
        auto clampHeight = [&](int h) { return std::max(least.height(), std::min(most.height(), h)); };
        // The right edge must stay put while the left one moves. Starting at left 100 and width
        // 400, a drag of 50 to the right gives width 350 and left 500 - 350 = 150. If the minimum
        // width is 380, the left edge stops at 120. The top edge works the same way.
        if (resizing & Qt::LeftEdge)
            g.setLeft(g.right() + 1 - clampWidth(resizeStart.width() - d.x()));
        if (resizing & Qt::RightEdge)
            g.setWidth(clampWidth(resizeStart.width() + d.x()));
        if (resizing & Qt::TopEdge)
            g.setTop(g.bottom() + 1 - clampHeight(resizeStart.height() - d.y()));
        if (resizing & Qt::BottomEdge)
            g.setHeight(clampHeight(resizeStart.height() + d.y()));
        window->setGeometry(g);
    }

    static Qt::CursorShape CursorOf(int part)
    {
        switch (part) {
        case HTLEFT:
        case HTRIGHT: return Qt::SizeHorCursor;
        case HTTOP:
        case HTBOTTOM: return Qt::SizeVerCursor;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
        default: return Qt::ArrowCursor;
        }
    }

    bool Move(FramedWindow* record, QMouseEvent* e)
    {
        // startDragDistance separates a click from a drag. When the platform takes over the move,
        // following stays false and nothing more is done here; otherwise this same event already
        // moves the window.
        if (pendingMove && (e->buttons() & Qt::LeftButton) &&
            (e->globalPos() - pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            pendingMove = false;
            QWindow* handle = window->windowHandle();
            following = !(handle && handle->startSystemMove());
        }
        if (following && (e->buttons() & Qt::LeftButton)) {
            window->move(e->globalPos() - dragOrigin);
            return true;
        }
        if (resizing && (e->buttons() & Qt::LeftButton)) {
            FollowResize(e->globalPos());
            return true;
        }
        const int part = record->HitTest(e->pos());
        // The cursor is left alone during a drag, so it does not flicker as the pointer crosses
        // other parts.
        if (!(e->buttons() & Qt::LeftButton)) {
            const Qt::CursorShape shape = CursorOf(part);
            if (shape == Qt::ArrowCursor)
                window->unsetCursor();
            else
                window->setCursor(shape);
        }
        // While a button is held, it looks pressed only with the pointer over it, and no other
        // button lights up. Hovering is shown only when the left button is up.
        if (IsButton(pressedPart))
            record->SetButtonState(pressedPart, 2, part == pressedPart);
        else if (!(e->buttons() & Qt::LeftButton))
            record->SetButtonState(part, 1, IsButton(part));
        return IsButton(part) || part == HTCAPTION;
    }

    bool Release(FramedWindow* record, QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton)
            return false;
        // Saved first, because the press and drag state is cleared on every left release,
        // whichever part was pressed.
        const int pressed = pressedPart;
        pressedPart = HTNOWHERE;
        following = false;
        pendingMove = false;
        resizing = {};
        if (!IsButton(pressed))
            return false;
        record->SetButtonState(pressed, 0, false);
        // A button acts only when the release is inside the pressed button.
        if (record->HitTest(e->pos()) != pressed)
            return true;
        if (pressed == HTCLOSE)
            window->close();
        else if (pressed == HTMINBUTTON)
            window->showMinimized();
        else
            window->isMaximized() ? window->showNormal() : window->showMaximized();
        return true;
    }

    QWidget* window;
    int pressedPart = HTNOWHERE;
    bool following = false;
    bool pendingMove = false;
    QPoint pressPos;
    QPoint dragOrigin;
    Qt::Edges resizing;
    QPoint resizeOrigin;
    QRect resizeStart;
};

} // namespace

// The property is set by EnableStyleFrame and makes a second call return early, so a window never
// gets two controllers painting and reacting twice.
bool HasStyleFrame(const QWidget* window) { return window && window->property("StyleFrame").toBool(); }

bool EnableStyleFrame(QWidget* window)
{
    if (!IsFrameEligible(window) || !window->isWindow())
        return false;
    if (HasStyleFrame(window))
        return true;
    // Needed before the record is created below, since its caption height is taken from the
    // metrics.
    UpdateFrameMetrics();
    // Read before the flags change: setWindowFlags hides a visible window, so it has to be shown
    // again at the end.
    const bool visible = window->isVisible();
    const Qt::WindowFlags flags = window->windowFlags() | Qt::FramelessWindowHint;
    if (visible) {
        window->setWindowFlags(flags);
    } else {
        // A hidden window keeps its native window (a dialog being shown by
        // exec must not be hidden again); the new flags reach it directly.
        window->overrideWindowFlags(flags);
        if (QWindow* handle = window->windowHandle())
            handle->setFlags(flags);
    }
    window->setProperty("StyleFrame", true);
    // Qt otherwise sends move events only while a button is down, and neither the hover state nor
    // the sizing cursors would work.
    window->setMouseTracking(true);
    window->setAttribute(Qt::WA_Hover, true);
    FramedWindow* record = FindFramedWindow(window, true, true);
    if (!record)
        return false;
    // With a caption height of 22 the contents start at row 24, just below the caption's last row
    // 23. The other sides leave one pixel for the border.
    window->setContentsMargins(1, record->captionHeight + 2, 1, 1);
    window->installEventFilter(new FrameController(window));
    if (visible)
        window->show();
    return true;
}

namespace {

// Gives every eligible window the style's frame as it is first polished,
// before it is shown.
class FrameSwitch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the filter sees the events of every object, so the cheap
        // type test comes first. The widget test makes the cast below valid.
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // "NativeFrame" is read at this moment only, so it has to be set before the window is
        // polished.
        if (widget->isWindow() && !widget->isVisible() && !HasStyleFrame(widget) && IsFrameEligible(widget) &&
            !widget->property("NativeFrame").toBool())
            EnableStyleFrame(widget);
        return false;
    }
};

// The switch is a child of the application, so the guarded pointer turns null with it and
// StyleFramesEnabled reports false again.
QPointer<FrameSwitch> g_switch;

} // namespace

void EnableStyleFrames(QCoreApplication* application)
{
    if (!application || g_switch)
        return;
    g_switch = new FrameSwitch(application);
    application->installEventFilter(g_switch);
}

bool StyleFramesEnabled() { return !g_switch.isNull(); }

void PaintStyleFrame(FramedWindow* record, QPainter* painter)
{
    QWidget* window = record->Window();
    if (!window)
        return;
    // The application's palette for this kind of widget, not a palette set on the window itself.
    const QPalette palette = QApplication::palette(window);
    const QColor border = StyleColor(WindowBorder, QColor(112, 112, 112));
    const FrameMetrics& m = CurrentFrameMetrics();
    const QRect caption = record->PartRect(HTCAPTION);
    painter->save();
    // The band is filled before the border is drawn, or it would cover the border's top line and
    // upper sides.
    painter->fillRect(QRect(0, 0, window->width(), caption.bottom() + 1), palette.window());
    painter->setPen(border);
    painter->setBrush(Qt::NoBrush);
    if (!window->isMaximized())
        painter->drawRect(QRect(0, 0, window->width() - 1, window->height() - 1));
    const QIcon icon = window->windowIcon();
    const QRect iconRect = record->PartRect(HTSYSMENU);
    if (!icon.isNull())
        icon.paint(painter, iconRect);
    QFont font = record->captionFont;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(palette.color(QPalette::WindowText));
    // Only the buttons the window's flags ask for are drawn.
    const Qt::WindowFlags flags = window->windowFlags();
    const bool shown[3] = {bool(flags & Qt::WindowMinimizeButtonHint), bool(flags & Qt::WindowMaximizeButtonHint),
                           (flags & Qt::WindowCloseButtonHint) && !(flags & Qt::MSWindowsFixedSizeDialogHint)};
    const int titleLeft = caption.left() + m.titleStart;
    int titleRight = caption.right() - 4;
    const int parts[3] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
    // Goes from the rightmost button to the left, so the last visible one sets the limit and the
    // title ends 4 pixels before it. With no button shown the title runs almost to the caption's
    // right edge.
    for (int i = 2; i >= 0; --i)
        if (shown[i])
            titleRight = record->PartRect(parts[i]).left() - 4;
    painter->drawText(QRect(QPoint(titleLeft, caption.top()), QPoint(titleRight, caption.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, window->windowTitle());
    const struct
    {
        int part;
        const char* icon;
    } buttons[] = {{HTMINBUTTON, "skin/top-icon-minw"},
                   {HTMAXBUTTON, window->isMaximized() ? "skin/top-icon-restoresize" : "skin/top-icon-maxw"},
                   {HTCLOSE, "skin/top-icon-closew"}};
    for (int i = 0; i < 3; ++i) {
        const auto& b = buttons[i];
        if (!shown[i])
            continue;
        const QRect r = record->PartRect(b.part);
        const int state = record->ButtonState(b.part);
        // States are those stored by SetButtonState: 2 is pressed, 1 is hovered and 0 is normal.
        const QIcon::Mode mode = state == 2 ? QIcon::Selected : state == 1 ? QIcon::Active : QIcon::Normal;
        iconByPrefix(QString::fromLatin1(b.icon)).paint(painter, r, Qt::AlignCenter, mode, QIcon::Off);
    }
    painter->restore();
}

} // namespace Zorpa::Style
