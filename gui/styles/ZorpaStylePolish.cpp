// The classic style around the drawing: polishing the application and each
// widget, the busy-bar animation and the Ctrl-drag of spin boxes.
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/WindowFrame.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSplitterHandle>
#include <QTabBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>

namespace Zorpa::Style {

namespace {

// Matches on class-name text along the inheritance chain, so no header of these classes is needed
// here; a name that does not exist simply never matches.
bool InheritsDockSeparator(const QWidget* w)
{
    return w->inherits("QWorkspaceTitleBar") || w->inherits("QDockSeparator") || w->inherits("QDockWidgetSeparator") ||
           w->inherits("Q3DockWindowResizeHandle");
}

// The casts accept subclasses too, so a QSpinBox counts through QAbstractSpinBox. Both polish and
// unpolish use this test, so a class added here gets its hover attribute set and cleared.
bool HoverClass(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QSplitterHandle*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSlider*>(w) || qobject_cast<const QSizeGrip*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// Only a direct child of a tool bar counts, not a deeper descendant. The parent is tested first
// because a top-level widget may have none.
bool ToolBarChild(const QWidget* w)
{
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           (w->parentWidget() && qobject_cast<const QToolBar*>(w->parentWidget()));
}

// The process-wide state of the spin-box drag. The dragged spin box is
// guarded: deleting it mid-drag ends the drag instead of leaving a dangling
// pointer behind.
struct SpinDrag
{
    // Ctrl as the filter last saw it over a spin box's text field. Key events, Enter, Leave and
    // moves without a pressed button keep it up to date.
    bool sliderMode = false;
    // Left button held in a spin box's text field, with or without Ctrl. While it is set, moves do
    // not touch sliderMode.
    bool pressed = false;
    // Set only by a left press made in slider mode, and cleared by the release. While it is set,
    // key, Enter and Leave events leave the cursor alone.
    QPointer<QAbstractSpinBox> dragged;
    QPoint lastPos;
    QCursor sliderCursor{Qt::PointingHandCursor};
    bool sliderCursorLoaded = false;
    QCursor textCursor{Qt::IBeamCursor};
    // The scale the cursor was loaded for; a different current scale makes the filter load it
    // again.
    double sliderCursorScale = 0;
};

// Built on the filter's first use and not at program load, so that the QCursor members are not
// created before the application handles events.
SpinDrag& Drag()
{
    static SpinDrag drag;
    return drag;
}

// A box without the property yields false, so dragging is on by default and a box opts out by
// setting it to true.
bool DragDisabled(const QAbstractSpinBox* box) { return box->property("GlobalSliderModeDisable").toBool(); }

// Handles the spin-box drag; true when the event is consumed.
bool HandleSpinBoxSliderMode(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter is installed on the application and sees a flood of events, so types that play no
    // part in the drag leave before any state or cursor is touched.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove && type != QEvent::Enter &&
        type != QEvent::Leave)
        return false;
    SpinDrag& d = Drag();
    if (!d.sliderCursorLoaded || CurrentStyleScale() != d.sliderCursorScale) {
        d.sliderCursor = LoadStyleCursor(QStringLiteral("slider_cursor.svg"), 18, 6);
        d.sliderCursorLoaded = true;
        d.sliderCursorScale = CurrentStyleScale();
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding Ctrl down sends repeated key events; only the real press and release may switch
        // the mode.
        if (key->key() != Qt::Key_Control || key->isAutoRepeat())
            return false;
        // Key events are matched on the spin box, which holds the keyboard focus for its inner
        // line edit, while the mouse events further down arrive at the line edit itself.
        auto* box = qobject_cast<QAbstractSpinBox*>(watched);
        if (!box || DragDisabled(box))
            return false;
        QLineEdit* edit = box->findChild<QLineEdit*>();
        // A key event carries no pointer position, so the global one is mapped into the text
        // field. Ctrl pressed with the pointer elsewhere changes nothing.
        if (!edit || !edit->rect().contains(edit->mapFromGlobal(QCursor::pos())))
            return false;
        // Letting go of Ctrl during a drag changes only the flag: the drag goes on until the
        // button is released, and the release then restores the text cursor.
        d.sliderMode = type == QEvent::KeyPress;
        if (!d.dragged)
            edit->setCursor(d.sliderMode ? d.sliderCursor : d.textCursor);
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* box = edit ? qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) : nullptr;
    if (!box || DragDisabled(box))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            d.pressed = true;
            // Ctrl must already be down at the press; pressing it afterwards does not turn a text
            // selection into a drag. The event is passed on, so the line edit still gets its
            // click.
            if (d.sliderMode) {
                d.dragged = box;
                d.lastPos = mouse->pos();
            }
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            d.pressed = false;
            d.dragged = nullptr;
            if (!d.sliderMode)
                edit->setCursor(d.textCursor);
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (d.pressed) {
            // One horizontal pixel is one step: moving from x 40 to 47 calls stepBy(7), and back
            // to 45 calls stepBy(-2). Storing the position makes each move count from the last
            // one. The move is consumed so that the line edit does not select text as well.
            if (d.dragged && mouse->pos().x() != d.lastPos.x()) {
                const int steps = mouse->pos().x() - d.lastPos.x();
                d.lastPos = mouse->pos();
                d.dragged->stepBy(steps);
                return true;
            }
            return false;
        }
        const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
        // With no button down, the modifiers of the move correct the flag, for example when Ctrl
        // was pressed while another widget had the focus.
        if (ctrl != d.sliderMode) {
            d.sliderMode = ctrl;
            edit->setCursor(ctrl ? d.sliderCursor : d.textCursor);
        }
        return false;
    }
    case QEvent::Enter:
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            d.sliderMode = true;
            if (!d.dragged)
                edit->setCursor(d.sliderCursor);
        }
        return false;
    case QEvent::Leave:
        if (d.sliderMode) {
            d.sliderMode = false;
            if (!d.dragged)
                edit->setCursor(d.textCursor);
        }
        return false;
    default: return false;
    }
}

} // namespace

void ZorpaStyle::polish(QApplication* app)
{
    // No window-theme library on this platform: windows keep their look.
    InstallWindowsEventFilter(app);
    // Installed on the application, the filter sees the events of spin boxes and their line edits
    // without being installed on each of them.
    app->installEventFilter(this);
    ApplyScaledFontSize(app);
    QCommonStyle::polish(app);
}

void ZorpaStyle::unpolish(QApplication* app)
{
    app->removeEventFilter(this);
    RemoveWindowsEventFilter(app);
    QCommonStyle::unpolish(app);
}

void ZorpaStyle::polish(QWidget* widget)
{
    if (!widget)
        return;
    // The shape and icon come from dynamic properties, which must be set before the widget is
    // polished to be seen here.
    const QString shape = widget->property("zorpaShape").toString();
    if (shape == QLatin1String("TopBar")) {
        widget->setContentsMargins(0, 0, 0, 0);
        if (auto* frame = qobject_cast<QFrame*>(widget))
            frame->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
        QPalette palette = widget->palette();
        const QColor top = GetExtendedPalette()->Color(TopBarBackground, palette.color(QPalette::Window));
        palette.setColor(QPalette::All, QPalette::Window, top);
        palette.setColor(QPalette::All, QPalette::WindowText, Qt::white);
        widget->setPalette(palette);
        // Without this a plain widget would not fill itself with the Window colour just put into
        // its palette.
        widget->setAutoFillBackground(true);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString iconName = button->property("zorpaIcon").toString();
        if (!iconName.isEmpty()) {
            const QSize size = button->property("zorpaIconSize").toSize();
            // An icon the button already has is kept; the property only fills an empty one.
            if (button->icon().isNull())
                button->setIcon(iconByPrefix(iconName, size));
            if (!button->icon().isNull() && !shape.isEmpty()) {
                // A missing size property gives an invalid QSize with negative sides, so the other
                // branch runs: actualSize never exceeds the request, and an icon with a single
                // 24x24 pixmap yields 24x24.
                if (size.width() > 0 && size.height() > 0)
                    button->setIconSize(size);
                else
                    button->setIconSize(button->icon().actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off));
            }
        }
    }
    // With WA_Hover Qt repaints the widget when the pointer enters or leaves, which hover drawing
    // depends on.
    if (HoverClass(widget) || qobject_cast<QToolButton*>(widget) || InheritsDockSeparator(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    if (ToolBarChild(widget))
        widget->setBackgroundRole(QPalette::Window);
    if (qobject_cast<QProgressBar*>(widget))
        widget->installEventFilter(this);
    // Qt's dialog, popup and tool window types contain the Window bit, so they match here too.
    if (widget->windowFlags() & Qt::Window)
        widget->installEventFilter(this);
}

void ZorpaStyle::unpolish(QWidget* widget)
{
    if (!widget)
        return;
    if (HoverClass(widget) || InheritsDockSeparator(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    if (ToolBarChild(widget) || qobject_cast<QToolBox*>(widget))
        widget->setBackgroundRole(QPalette::Button);
    if (qobject_cast<QProgressBar*>(widget))
        widget->removeEventFilter(this);
    if (IsFrameEligible(widget))
        widget->removeEventFilter(this);
}

bool ZorpaStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The drag goes first because it alone may consume an event; whatever is handled below is
    // still passed on to its receiver.
    if (HandleSpinBoxSliderMode(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::Show:
        if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
            animatedBars.append(bar);
            // The first bar starts the clock and the 40 ms timer, and later bars share both, so
            // all busy bars move in step.
            if (animatedBars.size() == 1) {
                animationStart.start();
                animationTimer = startTimer(40, Qt::CoarseTimer);
            }
        }
        break;
    case QEvent::Hide:
    case QEvent::Destroy:
        // No type check: a destroyed object has none any more.
        for (int i = animatedBars.size() - 1; i >= 0; --i)
            if (animatedBars[i].isNull() || animatedBars[i].data() == watched)
                animatedBars.removeAt(i);
        if (animatedBars.isEmpty() && animationTimer) {
            killTimer(animationTimer);
            animationTimer = 0;
        }
        break;
    case QEvent::StyleChange:
    case QEvent::WindowStateChange:
    // These three events refresh the frame metrics and then repaint like a palette change, which
    // needs the repaint only.
    case QEvent::WinIdChange: UpdateFrameMetrics(); Q_FALLTHROUGH();
    case QEvent::ApplicationPaletteChange:
        // The watched object may be no widget at all, so its type is checked before the static
        // cast.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && IsFrameEligible(widget)) {
                if (FramedWindow* record = FindFramedWindow(widget, event->type() == QEvent::WinIdChange, true))
                    record->Repaint();
            }
        }
        break;
    default: break;
    }
    return false;
}

void ZorpaStyle::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == animationTimer && animationTimer) {
        // The step comes from elapsed time and not from a count of ticks: 410 ms gives step 10
        // even if some ticks came late, so the speed stays even.
        animationStep = int(animationStart.elapsed() / 40);
        for (int i = animatedBars.size() - 1; i >= 0; --i) {
            auto* bar = qobject_cast<QProgressBar*>(animatedBars[i].data());
            if (!bar) {
                animatedBars.removeAt(i);
                continue;
            }
            // A range of 0 to 0 is Qt's sign for a busy bar. Bars with a real range stay in the
            // list, as their range may change, but are not repainted here.
            if (bar->minimum() == 0 && bar->maximum() == 0)
                bar->update();
        }
    }
    event->ignore();
}

} // namespace Zorpa::Style
