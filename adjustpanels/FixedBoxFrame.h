// A fixed box over the image view: the preview rectangle of the effect
// area, kept visible while an eyedropper replaces the tool that showed it.
// The box follows zoom, move and resize of the window's primary viewport.
#pragma once

#include "dataview/Decoration.h"
#include "dataview/Geometry.h"

#include <QObject>
#include <QPointer>

namespace Zorpa::GPU {
class FastViewport;
}

namespace Zorpa::DataView {
class ImageWindow;
}

namespace Zorpa::Document {

class cFixedBoxFrame : public QObject
{
    Q_OBJECT
public:
    explicit cFixedBoxFrame(QObject* parent = nullptr);
    ~cFixedBoxFrame() override;

    // Shows the box at rect (image pixels) in the window's primary viewport.
    void Show(DataView::ImageWindow* window, const IRect& rect);
    void Hide();
    bool IsShown() const { return m_shown; }
    const IRect& Rect() const { return m_rect; }

private slots:
    void updateViewportDecoration();

private:
    GPU::FastViewport* Viewport() const;

    GPU::Decoration m_frame;
    QPointer<DataView::ImageWindow> m_window;
    IRect m_rect;
    bool m_shown = false;
};

} // namespace Zorpa::Document
