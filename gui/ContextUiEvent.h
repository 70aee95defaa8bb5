// The event filter of a floating context panel: Return / Enter accept,
// Escape declines, hiding or leaving the panel accepts once; optionally the
// panel can be dragged by the mouse. The owner installs it on the panel and
// resets sent before each showing.
#pragma once

#include <QObject>
#include <QPoint>

namespace Zorpa::GUI {

class ContextUiEvent : public QObject
{
    Q_OBJECT
public:
    ContextUiEvent();
    ~ContextUiEvent() override;

    bool sent = false; // a notification went out since the last reset
    bool dragging = false;
    QPoint lastPos;       // screen position of the last press or move
    bool movable = false; // the watched panel can be dragged

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void accept(bool accepted);
};

} // namespace Zorpa::GUI
