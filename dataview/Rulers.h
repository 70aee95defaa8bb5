// The rulers along the top and left of an image window's viewports and the
// corner widget between them. The rulers show the scale in the user's units
// counted from the ruler origin of the guides model, mark the pointer, offer
// the units in a context menu, and start a new guide when dragged from; the
// corner widget starts the set-origin tool when dragged from and resets the
// origin on a double click. Both hand a drag on to the view by posting the
// mouse and key events to the window's GPU widget, where the window's input
// routing delivers them to the temporary tool.
#pragma once

#include "dataview/RulerScale.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Zorpa::DataView {

class Guidelines;
class ImageWindow;
class SetOriginTool;

// Posts a copy of a mouse event, mapped into the window's GPU widget, as if
// it happened there (spontaneous mark cleared).
void PostMouseToView(ImageWindow* window, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
void PostKeyToView(ImageWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);

class Ruler : public QWidget
{
    Q_OBJECT
public:
    enum Orientation { Horizontal = 1, Vertical = 2 };

    Ruler(int orientation, Guidelines* model, QWidget* window);
    ~Ruler() override;

    void SetWindow(ImageWindow* window) { window_ = window; }
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    void SetCursorPos(const QPoint& global)
    {
        cursor_ = global;
        update();
    }
    void RetitleUnits();
    int GetOrientation() const { return orientation_; }
    bool IsDragging() const { return drag_; }
    QAction* UnitAction(int i) const { return units_[i]; }
    // The scale picture as last drawn (for tests).
    const QPixmap& ScalePicture() const { return cache_; }
    // Draws the scale picture now when dirty.
    void RedrawScale();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void OnActionUnits_triggered();
    void showContextMenu(const QPoint& pos);
    void Rescale();

private:
    void endDrag(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    int orientation_;
    QPoint cursor_;
    QPixmap cache_;
    bool dirty_ = true;
    Guidelines* model_;
    ImageWindow* window_ = nullptr;
    bool drag_ = false;
    QAction* units_[7];
    QCursor guideCursorV_;
    QCursor guideCursorH_;
};

class CornerWidget : public QWidget
{
    Q_OBJECT
public:
    CornerWidget(Guidelines* model, QWidget* window);
    ~CornerWidget() override;

    void SetWindow(ImageWindow* window) { window_ = window; }
    SetOriginTool* OriginTool() const { return tool_.get(); }
    bool IsDragging() const { return drag_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Guidelines* model_;
    ImageWindow* window_ = nullptr;
    std::unique_ptr<SetOriginTool> tool_;
    bool drag_ = false;
};

} // namespace Zorpa::DataView
