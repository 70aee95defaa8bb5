// A frameless tool window that behaves like a small modeless dialog: Escape
// rejects, Enter accepts, and losing activation accepts and closes it (and,
// up the chain, its parent popups), except where the owner marked the whole
// popup ("IgnoreAll") or one widget ("IgnoreWidget", a QObject pointer)
// as ignored.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace Zorpa::GUI {

class PopupDialog : public QWidget
{
    Q_OBJECT
public:
    PopupDialog(QWidget* parent, int movable);
    ~PopupDialog() override;

    virtual void done(int r);
    virtual void accept() { done(1); }
    virtual void reject() { done(0); }

    void ShowAt(const QPoint& position);
    void SetDelayedDeactivation() { delayedDeactivation = true; }
    bool NoDeactivationPending() const { return deactivateTimerId == 0; }
    int resultCode() const { return result; }
    bool isClosing() const { return closing; }

    // The rectangle to show widget in near position, kept 2 pixels inside
    // the available area of position's screen; invalid for a null widget.
    static QRect PlaceOnScreen(const QPoint& position, QWidget* widget);

    bool draggable = false;

signals:
    void finished(int r);
    void accepted();
    void rejected();
    void leave();

public slots:
    void Activate();
    void SetIgnoreKeyboard() { ignoreKeyboard = true; }
    void SetEnabledKeyboard() { ignoreKeyboard = false; }

protected slots:
    void TryDeactivate();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void deactivate();
    void startDeactivation();
    // What an active window A means for this popup: 0 deactivate, 1 stay,
    // 2 stay and take the activation back.
    int judge(QWidget* active) const;

    int result = 0;
    bool closing = false;
    bool ignoreKeyboard = false;
    bool delayedDeactivation = false;
    int deactivateTimerId = 0;
    bool dragging = false;
    QPoint lastGlobalPos;
    QPoint pressPos;
    int movable = 0;
};

} // namespace Zorpa::GUI
