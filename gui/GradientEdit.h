// The strip with which a user edits a colour-and-opacity gradient: the
// gradient's preview with a round marker per stop along its lower edge. A
// click in the marker band adds a stop; a middle stop can be dragged along
// the strip or off it (which removes it, and coming back puts it back while
// the button is down); a right click or double click on a stop opens the
// stop panel in a popup.
#pragma once

#include "document/analysis/GradientData.h"
#include "gui/GradientStopPanel.h"

#include <QPointer>
#include <QWidget>

namespace Zorpa::GUI {

class GradientContextUI;
class PopupDialog;

class GradientEdit : public QWidget
{
    Q_OBJECT
public:
    enum HitState { HitNone = 0, HitBand = 1, HitFirstStop = 2, HitLastStop = 3, HitMiddleStop = 4 };

    explicit GradientEdit(QWidget* parent = nullptr);
    ~GradientEdit() override;

    void setGradient(const Document::GradientData& gradient);
    const Document::GradientData& gradient() const { return gradient_; }
    int HitTest(int x, int y);
    int radius() const;
    int currentStop() const { return current_; }
    int hoverState() const { return hover_; }
    GradientContextUI* stopPanel() const { return panel_; }
    PopupDialog* popup() const { return popup_; }
    // The marker centre of a stop, as the hit test computes it.
    QPoint markerCentre(int index) const;

signals:
    void dataChanged();
    void EyedropperEnabled(bool on, int index);

public slots:
    void OnContextChanged();
    void StopPopupForm(int);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateCursor();
    void OpenStopPopup(int index);
    bool popupVisible() const;

    Document::GradientData gradient_;
    Document::GradientData::Point held_;
    int hover_ = HitNone;
    int pressed_ = 0;
    int current_ = -1;
    int currentX_ = 0;
    int dragOffset_ = 0;
    QPointer<GradientContextUI> panel_;
    PopupDialog* popup_ = nullptr;
};

} // namespace Zorpa::GUI
