// Caption metrics, frame records and hit testing of the styles' window frame.
#include "gui/styles/WindowFrame.h"

#include "gui/styles/UiScale.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include <memory>
#include <vector>

namespace Zorpa::Style {

namespace {

FrameMetrics g_metrics;
std::vector<std::unique_ptr<FramedWindow>>& Records()
{
    static std::vector<std::unique_ptr<FramedWindow>> records;
    return records;
}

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

FrameMetrics ComputeFrameMetrics(int c)
{
    FrameMetrics m;
    m.caption = c;
    m.iconSize = c - 2 * ((4 * c) / 30);
    m.buttonWidth = 2 * m.iconSize;
    m.iconMargin = 5;
    m.titleStart = m.iconSize + 10;
    m.closeOffset = m.buttonWidth;
    m.maximizeOffset = 2 * m.buttonWidth + 2;
    m.minimizeOffset = 3 * m.buttonWidth + 4;
    return m;
}

void UpdateFrameMetrics()
{
    g_metrics = ComputeFrameMetrics(int(23 * CurrentStyleScale()));
}

const FrameMetrics& CurrentFrameMetrics() { return g_metrics; }

bool IsFrameEligible(const QWidget* widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QMainWindow*>(widget) || widget->inherits("Zorpa::GUI::ZorpaMainWindow"))
        return true;
    if (qobject_cast<const QDialog*>(widget)) {
        const Qt::WindowFlags flags = widget->windowFlags();
        return !((flags & Qt::FramelessWindowHint) && !(flags & Qt::WindowTitleHint));
    }
    return false;
}

FramedWindow::FramedWindow(QWidget* w)
    : window(w)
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

QRect FramedWindow::PartRect(int part) const
{
    const QWidget* w = window.data();
    const int width = w ? w->width() : 0, height = w ? w->height() : 0;
    const QRect frame(QPoint(leftInset, topInset), QPoint(width - rightInset, height - bottomInset));
    const QRect caption(QPoint(frame.left() + 1, frame.top() + 1),
                        QPoint(frame.right() - 1, frame.top() + captionHeight + 1));
    const FrameMetrics& m = g_metrics;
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
    case HTCLOSE: return button(caption.right() - m.closeOffset);
    case HTMAXBUTTON: return button(caption.right() - m.maximizeOffset);
    case HTMINBUTTON: return button(caption.right() - m.minimizeOffset);
    default: return QRect();
    }
}

int FramedWindow::HitTest(const QPoint& pos) const
{
    const QWidget* w = window.data();
    if (!w)
        return HTNOWHERE;
    const QRect frame = PartRect(HTBORDER);
    const bool maximized = w->isMaximized() || w->isFullScreen();
    if (!maximized) {
        if (!frame.contains(pos))
            return HTNOWHERE;
        const int dl = pos.x() - frame.left(), dr = frame.right() - pos.x();
        const int dt = pos.y() - frame.top(), db = frame.bottom() - pos.y();
        int code = HTNOWHERE;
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
            return sizable ? code : HTBORDER;
        }
    }
    const Qt::WindowFlags flags = w->windowFlags();
    if (PartRect(HTSYSMENU).contains(pos))
        return HTSYSMENU;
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
    if (std::equal(before, before + 3, after))
        return false;
    Repaint();
    return true;
}

void FramedWindow::Repaint()
{
    if (QWidget* w = window.data())
        w->update(PartRect(HTCAPTION));
}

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
    g_filter.reset();
}

bool WindowsEventFilterInstalled() { return g_filter != nullptr; }

} // namespace Zorpa::Style
