/*
 * Draws a rectangle given in image pixels as a decoration of a window's primary viewport. Show
 * stores the size in the decoration once, and updateViewportDecoration then places it through a
 * transform, renewed at each zoom, move or resize signal. Hide undoes the connections, and Show
 * calls it first, so one viewport at most is connected.
 */
#include "adjustpanels/FixedBoxFrame.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"

namespace Zorpa::Document {

cFixedBoxFrame::cFixedBoxFrame(QObject* parent) : QObject(parent)
{
    m_frame.Reset(2, 1.0f, true, 2);
    m_frame.SetColor(Qt::white);
    m_frame.SetStipple(0x13333);
    m_frame.AddArea(0, 0, 0, 0, false, true, 1);
    m_frame.EndBuild();
    m_frame.SetVisible(false);
}

// The viewport is connected to m_frame, a member, so it must be detached before the member is
// destroyed.
cFixedBoxFrame::~cFixedBoxFrame() { Hide(); }

GPU::FastViewport* cFixedBoxFrame::Viewport() const { return m_window ? m_window->GetPrimaryViewport() : nullptr; }

void cFixedBoxFrame::Show(DataView::ImageWindow* window, const IRect& rect)
{
    Hide();
    if (!window || rect.IsEmpty())
        return;
    m_window = window;
    m_rect = rect;
    GPU::FastViewport* v = Viewport();
    if (!v)
        return;
    m_frame.BeginUpdate();
    m_frame.SetAreaRect(1, 0, 0, rect.Width() - 1, rect.Height() - 1, false);
    m_frame.EndUpdate();
    if (!v->IsConnected(&m_frame))
        v->ConnectDecoration(&m_frame);
    connect(v, &GPU::FastViewport::ImageZoomed, this, &cFixedBoxFrame::updateViewportDecoration);
    connect(v, &GPU::FastViewport::ViewportMoved, this, &cFixedBoxFrame::updateViewportDecoration);
    connect(v, &GPU::FastViewport::ViewportSized, this, &cFixedBoxFrame::updateViewportDecoration);
    // Set before the update, which returns at once while m_shown is false.
    m_shown = true;
    updateViewportDecoration();
    m_frame.SetVisible(true);
}

void cFixedBoxFrame::Hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_frame.SetVisible(false);
    // The window may be gone already; m_window is then null and there is nothing to detach from.
    if (GPU::FastViewport* v = Viewport()) {
        disconnect(v, nullptr, this, nullptr);
        if (v->IsConnected(&m_frame))
            v->DisconnectDecoration(&m_frame);
    }
    m_window = nullptr;
}

void cFixedBoxFrame::updateViewportDecoration()
{
    GPU::FastViewport* v = Viewport();
    if (!m_shown || !v)
        return;
    const DPoint scale = v->GetImageScale();
    // Image to view: with x1 = 100, scale 2 and the image origin at view x = 30, the box's left
    // edge lands at 100 * 2 + 30 = 230.
    DAffineTransform t = DAffineTransform::Translation(m_rect.x1, m_rect.y1);
    t.Append(DAffineTransform::Scaling(scale.x, scale.y));
    const DPoint o = v->ImageToView(DPoint(0, 0));
    t.Append(DAffineTransform::Translation(o.x, o.y));
    m_frame.SetTransform(t);
}

} // namespace Zorpa::Document
