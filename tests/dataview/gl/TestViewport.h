// A fixed view for draw-item tests: scale and pivot given, patterns made on
// the device under test.
#pragma once

#include "dataview/gpu/DrawItem.h"
#include "dataview/gpu/GPUDevice.h"

#include <QSize>

#include <memory>

namespace Zorpa::GPU::Test {

// Image and view are related by one zoom for both axes and by a pivot, fixed at construction. The
// device is borrowed and has to outlive the viewport, while the pattern textures are its own.
class TestViewport : public ViewportContext
{
public:
    TestViewport(GPUDevice* dev, QSize viewSize, QSize imageSize, double zoom, DPointT pivot)
        : dev_(dev), view_(viewSize), image_(imageSize), zoom_(zoom), pivot_(pivot)
    {
        // The patterns are made while the device is current, and it is released afterwards. A
        // caller that had it current must make it current again.
        dev_->MakeCurrent();
        checker_.MakeChecker(8, QColor(214, 214, 214), Qt::white);
        overlay_.MakeChecker(4, QColor(240, 240, 200), QColor(15, 15, 15));
        ants_.MakeStripes(4, Qt::white, Qt::black);
        dev_->DoneCurrent();
    }
    GPUDevice* Device() const override { return dev_; }
    DPointT GetImageScale() const override { return DPointT(zoom_, zoom_); }
    // The pivot sits at the view's centre.
    DPointT ImageToView(const DPointT& p) const override
    {
        return DPointT(view_.width() / 2.0 + (p.x - pivot_.x) * zoom_, view_.height() / 2.0 + (p.y - pivot_.y) * zoom_);
    }
    DRect GetVisibleImageRect(bool clip) const override
    {
        // Inverse of ImageToView for the view's corners: a view 256 wide at zoom 2 with pivot 128
        // shows image columns 64 to 192. Without clipping the result may reach past the image.
        DRect r(pivot_.x - view_.width() / 2.0 / zoom_, pivot_.y - view_.height() / 2.0 / zoom_,
                pivot_.x + view_.width() / 2.0 / zoom_, pivot_.y + view_.height() / 2.0 / zoom_);
        if (clip)
            r.Intersect(DRect(0, 0, image_.width(), image_.height()));
        return r;
    }
    // Only counts the requests; nothing is redrawn.
    void Repaint(int) override { ++repaints; }
    cTexture* CheckerTexture() const override { return &checker_; }
    cTexture* OverlayPatternTexture() const override { return &overlay_; }
    cTexture* AntsTexture() const override { return &ants_; }

    int repaints = 0;

private:
    GPUDevice* dev_;
    QSize view_;
    QSize image_;
    double zoom_;
    DPointT pivot_;
    // Mutable because the const getters hand out non-const pointers.
    mutable cTexture checker_;
    mutable cTexture overlay_;
    mutable cTexture ants_;
};

} // namespace Zorpa::GPU::Test
