// The layout of the image window: it holds no layout items; it creates the
// scroll bars, the zoom box and the scroll-bar joint itself and places them,
// the GPU widget and the master viewport by hand whenever the window's
// geometry is set. It also keeps the window's progress widget, a frameless
// tool window shown over the top of the image.
#pragma once

#include <QLayout>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QDoubleSpinBox;
class QHBoxLayout;
class QToolButton;
class QScrollBar;

namespace Zorpa::DataView {

class MultiViewport;

class ScrollBarsJoint : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class ImageWindowLayout : public QLayout
{
    Q_OBJECT
public:
    ImageWindowLayout(QWidget* window, MultiViewport* controller);
    ~ImageWindowLayout() override;

    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    void addItem(QLayoutItem*) override {}

    // Ruler thickness the layout leaves at the top and left (0: no rulers).
    void SetRulerThickness(int t);
    int RulerThickness() const { return rulerThickness_; }
    void SetBottomWidget(QWidget* widget);
    QWidget* BottomWidget() const { return bottom_; }
    bool SetProgressWidget(QWidget* widget);
    QWidget* ProgressWidget() const { return progress_; }
    void ShowProgress();
    bool RefreshProgressGeometry();
    void SetInfoBarWidget(QWidget* widget);
    QWidget* InfoBarWidget() const { return infoWidget_; }
    void PaintWindowBackground(QPaintEvent* e);

    // Tab buttons: 0 "After" (viewport 0), 1 "Before" (viewport 1); shown in
    // tabbed mode only. The current tab's title is bold.
    void RetitleTabs();
    void ShowTabs(bool shown);
    void CheckTab(int index);
    int CurrentTab() const { return currentTab_; }
    QToolButton* TabButton(int index) const { return tabs_[index & 1]; }
    QButtonGroup* TabGroup() const { return tabGroup_; }

    // The divider of the divided mode: a drag from a point of the GPU
    // widget moves it by the pointer's travel; the ratio is clamped to
    // 0.1 .. 0.9 and a change within 1e-6 is ignored.
    bool IsDivided() const;
    void BeginDividerDrag(const QPoint& point);
    void MoveDividerTo(const QPoint& point);
    void EndDividerDrag(const QPoint& point);
    bool IsDividerDrag() const { return dividerDrag_; }
    void SetDividerRatio(double ratio);

    QScrollBar* VerticalScrollBar() const { return vbar_; }
    QScrollBar* HorizontalScrollBar() const { return hbar_; }
    QDoubleSpinBox* ZoomBox() const { return zoom_; }
    ScrollBarsJoint* Joint() const { return joint_; }
    // Where the zoom box and the horizontal scroll bar were placed.
    QRect InfoBarGeometry() const;

private:
    // The bottom panel's height from a size hint, within its limits.
    int bottomHeight(int hint) const;

    QWidget* window_;
    MultiViewport* controller_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    QDoubleSpinBox* zoom_;
    QHBoxLayout* info_;
    ScrollBarsJoint* joint_;
    QPointer<QWidget> bottom_;
    QPointer<QWidget> progress_;
    QPointer<QWidget> infoWidget_;
    int rulerThickness_ = 0;
    QToolButton* tabs_[2] = {nullptr, nullptr};
    QButtonGroup* tabGroup_ = nullptr;
    int currentTab_ = 0;
    bool dividerDrag_ = false;
    QPoint dragStart_;
    double dragRatio_ = 0.5;
};

} // namespace Zorpa::DataView
