// The styles' own window frame: caption metrics, per-window records, the
// parts of a frame and hit testing in Qt window coordinates.
//
// Main windows and ordinary dialogs are the eligible windows. Each gets a
// record (FramedWindow) with the caption height, the insets of the frame and
// the hover/pressed state of its caption buttons. Records hold a guarded
// pointer to their window: a deleted window's record is dropped on the next
// look-up. There is no native frame to replace on this platform, so the
// native event filter is an inert object that exists between polishing and
// unpolishing the application.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QCoreApplication;
class QObject;
class QPainter;

namespace Zorpa::Style {

// Window parts, numbered as the hit-test codes of the frame.
enum FramePart {
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTSYSMENU = 3,
    HTMINBUTTON = 8,
    HTMAXBUTTON = 9,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTBORDER = 18,
    HTCLOSE = 20,
};

// Process-wide sizes derived from the caption height c.
struct FrameMetrics
{
    int caption = 23;
    int iconSize = 17;    // c - 2 x floor(4c / 30)
    int buttonWidth = 34; // 2 x icon size
    int iconMargin = 5;
    int titleStart = 27;      // icon size + 10
    int closeOffset = 34;     // from the right: b
    int maximizeOffset = 70;  // 2b + 2
    int minimizeOffset = 106; // 3b + 4
};

FrameMetrics ComputeFrameMetrics(int captionHeight);
// Recomputes the metrics from c = int(23 x CurrentStyleScale()).
void UpdateFrameMetrics();
const FrameMetrics& CurrentFrameMetrics();

// A QMainWindow, or a QDialog that is not frameless without a title hint.
bool IsFrameEligible(const QWidget* widget);

class FramedWindow
{
public:
    explicit FramedWindow(QWidget* window);

    QWidget* Window() const { return window.data(); }
    // Recomputes caption height and insets from the current metrics.
    void RefreshInsets();
    // A part's rectangle in window coordinates.
    QRect PartRect(int part) const;
    // The part under a point in window coordinates.
    int HitTest(const QPoint& pos) const;
    // Marks one caption button hovered (1) or pressed (2), the others normal;
    // true when something changed (the frame is then repainted).
    bool SetButtonState(int part, int state, bool on);
    int ButtonState(int part) const;
    void Repaint();

    int captionHeight = 0;
    int topInset = 0, bottomInset = 0, leftInset = 0, rightInset = 0;
    QFont captionFont;

private:
    QPointer<QWidget> window;
    int minimizeState = 0, maximizeState = 0, closeState = 0;
};

// The record of a window, or null. A registered window is refreshed
// (insets with refreshInsets); an unregistered eligible window is
// registered only with create. Records of deleted windows are dropped.
FramedWindow* FindFramedWindow(QWidget* window, bool create, bool refreshInsets);
int FramedWindowCount();

// Draws the frame of an eligible window with the style's own band, border,
// icon, title and caption buttons: the window becomes frameless, its contents
// margins leave room for the caption (c = int(23 x scale)) and a one-pixel
// border, and a controller on the window paints the frame and handles the
// pointer (caption drag moves, edges resize, buttons act on a release inside
// the pressed button, a caption double-click toggles maximised). Without a
// window manager that moves windows the drag follows the pointer itself.
// Returns false for a window that is not eligible.
bool EnableStyleFrame(QWidget* window);
bool HasStyleFrame(const QWidget* window);
// From now on every eligible window gets the style's frame when it is first
// polished (before it shows), unless it carries the property "NativeFrame".
void EnableStyleFrames(QCoreApplication* application);
bool StyleFramesEnabled();
// Paints the frame of a record's window (band, border, icon, title, buttons).
void PaintStyleFrame(FramedWindow* record, QPainter* painter);

void InstallWindowsEventFilter(QObject* application);
void RemoveWindowsEventFilter(QObject* application);
bool WindowsEventFilterInstalled();

} // namespace Zorpa::Style
