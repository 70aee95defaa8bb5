// The small frameless window that follows the pointer during a drag in the
// image view and shows what the dragging tool wants to tell (the would-be
// ruler origin, a guide's position or angle). It hosts one content widget
// that the tool puts into it and places itself beside a point of the view
// while keeping inside the screen. One per guides model, created on first
// use (Guidelines::GetMouseInfoPanel) and destroyed with the image window.
#pragma once

#include "dataview/Guides.h"

#include <QWidget>

class QVBoxLayout;

namespace Zorpa::DataView {

class Guidelines;

class MouseInfoPanel : public QWidget
{
    Q_OBJECT
public:
    // A child of window (a tool window above it); the guides model gives the
    // ruler units and resolution.
    MouseInfoPanel(QWidget* window, Guidelines* model);
    ~MouseInfoPanel() override;

    // The widget of the layout's first item, or null.
    QWidget* GetContent() const;
    // Replaces the content: the previous one is taken out and deleted later
    // (at the event loop's next pass). Null hides the panel; otherwise the
    // panel's visibility does not change.
    void SetContent(QWidget* content);
    void HidePanel();

    // The global top-left position for the panel beside point (in the view
    // widget's coordinates) with the offset: a negative offset puts the panel
    // to the right of the pointer with its bottom 5 pixels below it, a
    // positive one to the right and below, offset pixels away.
    QPoint PlacePanel(const QPoint& point, int offset) const;
    // Moves the panel there and shows and raises it when hidden.
    void MoveNear(const QPoint& point, int offset);

    // The same placement from a global point, the screen's available
    // geometry and the panel's size: the arithmetic of PlacePanel.
    static QPoint PlaceGlobal(const QPoint& global, int offset, const QRect& available, const QSize& size);

    int GetUnits() const;
    GuidePoint GetResolution() const;

    // The widget whose coordinates MoveNear takes (the window's view widget);
    // the window itself when none is set.
    void SetViewWidget(QWidget* widget) { view_ = widget; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Guidelines* model_;
    QWidget* view_ = nullptr;
    QVBoxLayout* layout_;
};

} // namespace Zorpa::DataView
