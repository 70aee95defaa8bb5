// Keeps a fitted picture fitted. While the image view shows its picture at
// the zoom a fit gives, a picture of another size (a result with a frame
// outside the photograph, the next frame of a pack) or a view of another
// size (the window maximized or restored) is fitted again. A zoom of the
// user's own ends that until the view is fitted again.
#pragma once

#include "dataview/Geometry.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace Zorpa::DataView {
class ImageWindow;
}

class ViewFit : public QObject
{
public:
    // fit fits the view; allowed (when set) says whether a new picture size
    // may refit it now (a new view size always may).
    ViewFit(Zorpa::DataView::ImageWindow* view, std::function<void()> fit, std::function<bool()> allowed = {});

    // Whether the view shows its picture at the fitted zoom (as last seen).
    bool IsFitted() const { return fitted_; }
    // The owner has just fitted the view: a fit that left the zoom as it was
    // (a picture shown at 100 % before and after) sends no zoom signal.
    void Fitted();
    // The zoom a fit of the current picture into the current view gives
    // (with and without the zoom steps' rounding); 0 without a picture.
    double FitZoom(bool rounded) const;

private:
    bool matchesFit(double zoom) const;
    void zoomed(double zoom);
    void pictureChanged();
    void viewSized();
    void refit();

    QPointer<Zorpa::DataView::ImageWindow> view_;
    std::function<void()> fit_;
    std::function<bool()> allowed_;
    QTimer later_;
    bool fitted_ = false;
    bool fitting_ = false;
    double zoom_ = 0;
    Zorpa::ISize picture_;
};
