// The view controller of a gradient that the gradient panels edit on the
// image: a line from the start to the end point and one round handle per
// stop at start + t (end - start), drawn as decorations of the image
// window's viewport. The first and the last stop get the large handle, the
// stops between the small one, both sized by the interface scale.
#pragma once

#include "datastorage/PixelPlane.h"
#include "dataview/Decoration.h"
#include "dataview/Geometry.h"

#include <memory>
#include <vector>

namespace Zorpa::DataView {
class ImageWindow;
}

namespace Zorpa::GPU {
class FastViewport;
}

namespace Zorpa::Document::Helpers {

class GradientController
{
public:
    // window may be null (nothing is connected then).
    explicit GradientController(DataView::ImageWindow* window);
    ~GradientController();
    GradientController(const GradientController&) = delete;
    GradientController& operator=(const GradientController&) = delete;

    // Start and end in image coordinates, the stops' positions t in 0..1.
    void SetGradient(const DPoint& start, const DPoint& end, const std::vector<double>& stops);

    // Rebuilds the line decoration and, when the number of handles differs
    // from the number of stops or force is set, every handle decoration:
    // decorations connected to the window's viewport are disconnected for
    // the rebuild and connected again; then the line and the handles are
    // placed.
    void RebuildDecorations(bool force);
    // The line between start and end and each handle at its stop, in view
    // coordinates of the window's viewport (image coordinates without one).
    void Place();
    // Connects the line and the handles to the window's viewport.
    void Connect();

    GPU::Decoration& Line() { return m_line; }
    const std::vector<std::unique_ptr<GPU::Decoration>>& Handles() const { return m_handles; }
    // The side of the small (inner stops) and large (first and last) handle
    // images at interface scale s: 6 s + 2 and 10 s + 2 pixels.
    static int SmallSide(double s);
    static int LargeSide(double s);

private:
    DataStorage::PixelPlane HandleImage(int side) const;
    GPU::FastViewport* Viewport() const;
    DPoint ToView(const DPoint& p) const;

    DataView::ImageWindow* m_window = nullptr;
    GPU::Decoration m_line;
    std::vector<std::unique_ptr<GPU::Decoration>> m_handles;
    DataStorage::PixelPlane m_small, m_large;
    double m_imagesScale = 0.0;
    DPoint m_start, m_end;
    std::vector<double> m_stops;
};

} // namespace Zorpa::Document::Helpers
