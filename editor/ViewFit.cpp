#include "editor/ViewFit.h"

#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"

#include <algorithm>
#include <cmath>

using Zorpa::DataView::ImageWindow;

ViewFit::ViewFit(ImageWindow* view, std::function<void()> fit, std::function<bool()> allowed)
    : QObject(view), view_(view), fit_(std::move(fit)), allowed_(std::move(allowed))
{
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &ViewFit::refit);
    if (!view_)
        return;
    connect(view_, &ImageWindow::ImageZoomed, this, &ViewFit::zoomed);
    connect(view_, &ImageWindow::SetBaseImage, this, &ViewFit::pictureChanged);
    connect(view_, &ImageWindow::ViewportSized, this, &ViewFit::viewSized);
}

double ViewFit::FitZoom(bool rounded) const
{
    auto* multi = view_ ? view_->GetMultiViewport() : nullptr;
    if (!multi)
        return 0;
    const Zorpa::ISize a = multi->GetViewportAreaSize();
    const Zorpa::ISize b = multi->GetBaseImageSize();
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0)
        return 0;
    return Zorpa::DataView::MultiViewport::CheckZoomRange(std::min(double(a.h) / b.h, double(a.w) / b.w), rounded);
}

bool ViewFit::matchesFit(double zoom) const
{
    // A picture that fits the view at 100 % is shown so when fitted.
    if (auto* multi = view_ ? view_->GetMultiViewport() : nullptr) {
        const Zorpa::ISize a = multi->GetViewportAreaSize();
        const Zorpa::ISize b = multi->GetBaseImageSize();
        if (b.w > 0 && b.h > 0 && b.w <= a.w && b.h <= a.h)
            return std::fabs(zoom - 1.0) <= 1e-6;
    }
    // A fit rounds to the zoom steps' thousandths, or not at all (the frame
    // effect's own fit).
    for (bool rounded : {true, false}) {
        const double fit = FitZoom(rounded);
        if (fit > 0 && std::fabs(zoom - fit) <= std::max(1e-3, 0.005 * fit))
            return true;
    }
    return false;
}

void ViewFit::Fitted()
{
    if (fitting_ || !view_)
        return;
    zoom_ = view_->GetImageZoomFactor();
    fitted_ = matchesFit(zoom_);
}

void ViewFit::zoomed(double zoom)
{
    // Only a change of the zoom tells anything: a new picture or view size
    // keeps the zoom and is handled by its own signal.
    if (fitting_ || zoom == zoom_)
        return;
    zoom_ = zoom;
    fitted_ = matchesFit(zoom);
}

void ViewFit::pictureChanged()
{
    auto* multi = view_ ? view_->GetMultiViewport() : nullptr;
    if (!multi)
        return;
    const Zorpa::ISize b = multi->GetBaseImageSize();
    const bool resized = b != picture_;
    picture_ = b;
    if (fitted_ && resized && b.w > 0 && b.h > 0 && (!allowed_ || allowed_()))
        later_.start();
}

void ViewFit::viewSized()
{
    if (fitted_)
        later_.start();
}

void ViewFit::refit()
{
    if (!fitted_ || !view_ || !fit_)
        return;
    fitting_ = true;
    fit_();
    fitting_ = false;
    zoom_ = view_->GetImageZoomFactor();
    fitted_ = matchesFit(zoom_);
}
