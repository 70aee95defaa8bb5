/*
 * Draws an editable gradient over the image as one line decoration and one handle decoration per
 * stop. SetGradient only stores the values; RebuildDecorations makes shapes and handle images to
 * match, and Place maps the stored points to the view and moves the decorations there. The
 * controller owns the decorations while the viewport is given plain pointers to them, so they are
 * disconnected before they are rebuilt or destroyed. Moving points or stops needs only Place
 * afterwards, a different number of stops needs RebuildDecorations.
 */
#include "dataview/GradientController.h"

#include "core/MathHelpers.h"
#include "datastorage/DataChannel.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "gui/styles/UiScale.h"

#include <QColor>

#include <cmath>
#include <vector>

namespace Zorpa::Document::Helpers {

namespace {

// Id under which RebuildDecorations adds the line and Place finds it again; both must use the same
// one.
constexpr int kLineShape = 1;

} // namespace

GradientController::GradientController(DataView::ImageWindow* window) : m_window(window) {}

GradientController::~GradientController()
{
    // The viewport is reached through the window, so a non-null window has to outlive this
    // controller.
    if (GPU::FastViewport* v = Viewport()) {
        if (v->IsConnected(&m_line))
            v->DisconnectDecoration(&m_line);
        for (const auto& h : m_handles)
            if (v->IsConnected(h.get()))
                v->DisconnectDecoration(h.get());
    }
}

void GradientController::SetGradient(const DPoint& start, const DPoint& end, const std::vector<double>& stops)
{
    m_start = start;
    m_end = end;
    m_stops = stops;
}

// Scale 1 gives 8 pixels, 1.25 gives lround(7.5) + 2 = 10.
int GradientController::SmallSide(double s) { return int(std::lround(6.0 * s)) + 2; }

int GradientController::LargeSide(double s) { return int(std::lround(10.0 * s)) + 2; }

GPU::FastViewport* GradientController::Viewport() const { return m_window ? m_window->GetPrimaryViewport() : nullptr; }

// A white disc with a dark rim, side x side, alpha at the edge anti-aliased.
DataStorage::PixelPlane GradientController::HandleImage(int side) const
{
    DataStorage::PixelPlane plane(DataStorage::kMaskRGB, DataStorage::kChannelU8, QSize(side, side));
    std::vector<uint8_t> rgb(size_t(side) * size_t(side)), a(rgb.size());
    // The radius stays half a pixel inside the image to leave room for the soft edge. For side 8
    // the centre is 4 and r is 3.5.
    const double c = side / 2.0, r = side / 2.0 - 0.5;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            const size_t i = size_t(y) * size_t(side) + size_t(x);
            // Opacity falls from 1 to 0 over one pixel around r. With side 8, pixel (0, 3) has its
            // centre at distance 3.54, giving 0.46 or 118; the corner pixel at 4.95 gets 0.
            a[i] = uint8_t(std::lround(std::clamp(r - d + 0.5, 0.0, 1.0) * 255.0));
            rgb[i] = d > r - 1.5 ? 40 : 250;
        }
    // One buffer fills all three colour channels, so the handle is a neutral grey; the opacity
    // goes to channel 13.
    for (int id = 2; id <= 4; ++id)
        DataStorage::setData(*plane.GetChannelForWrite(id), plane.Bounds(), rgb.data(), unsigned(side));
    DataStorage::setData(*plane.GetChannelForWrite(13), plane.Bounds(), a.data(), unsigned(side));
    return plane;
}

void GradientController::RebuildDecorations(bool force)
{
    const double s = Style::CurrentStyleScale();
    GPU::FastViewport* v = Viewport();
    // The line alone decides whether everything is connected again at the end.
    const bool reconnect = v && v->IsConnected(&m_line);
    if (reconnect) {
        v->DisconnectDecoration(&m_line);
        for (const auto& h : m_handles)
            if (v->IsConnected(h.get()))
                v->DisconnectDecoration(h.get());
    }
    m_line.Reset();
    m_line.SetLineWidth(1.0);
    m_line.SetColor(QColor(0xA0, 0xA0, 0xA4));
    // A placeholder of zero length; Place sets the real end points.
    m_line.AddLine(0, 0, 0, 0, true, kLineShape);
    m_line.EndUpdate();
    // m_imagesScale starts at 0, so the first call at a positive scale draws the images. New
    // images force the handles to be rebuilt, since theirs have the old size.
    if (s != m_imagesScale) {
        m_small = HandleImage(SmallSide(s));
        m_large = HandleImage(LargeSide(s));
        m_imagesScale = s;
        force = true;
    }
    // A new count changes the role of existing handles: going from 3 to 4 stops turns the third
    // from a large end handle into a small inner one.
    if (m_handles.size() != m_stops.size() || force) {
        while (m_handles.size() > m_stops.size()) {
            // Still needed after the disconnecting above, which is skipped when the line was not
            // connected.
            if (v && v->IsConnected(m_handles.back().get()))
                v->DisconnectDecoration(m_handles.back().get());
            m_handles.pop_back();
        }
        while (m_handles.size() < m_stops.size())
            m_handles.push_back(std::make_unique<GPU::Decoration>());
        for (size_t i = 0; i < m_handles.size(); ++i) {
            GPU::Decoration& h = *m_handles[i];
            const bool end = i == 0 || i + 1 == m_handles.size();
            const int side = end ? LargeSide(s) : SmallSide(s);
            h.Reset();
            h.SetLineWidth(1.0);
            h.AddPie(DPoint(0, 0), side / 2.0, 1.0, 0.0, 2.0 * kPi, 0);
            // Disc and image are centred on (0, 0), so a plain translation in Place puts the
            // handle's centre on its stop.
            h.AddImage(end ? m_large : m_small, IRect(0, 0, side, side), DPoint(-side / 2.0, -side / 2.0));
            h.EndUpdate();
        }
    }
    if (reconnect)
        Connect();
    Place();
}

void GradientController::Connect()
{
    GPU::FastViewport* v = Viewport();
    if (!v)
        return;
    if (!v->IsConnected(&m_line))
        v->ConnectDecoration(&m_line);
    for (const auto& h : m_handles)
        if (!v->IsConnected(h.get()))
            v->ConnectDecoration(h.get());
}

DPoint GradientController::ToView(const DPoint& p) const
{
    const GPU::FastViewport* v = Viewport();
    return v ? v->ImageToView(p) : p;
}

void GradientController::Place()
{
    const DPoint a = ToView(m_start), b = ToView(m_end);
    m_line.SetLine(kLineShape, a.x, a.y, b.x, b.y);
    // The second bound covers a SetGradient with fewer stops before the next rebuild.
    for (size_t i = 0; i < m_handles.size() && i < m_stops.size(); ++i) {
        const double t = m_stops[i];
        // Interpolated in image coordinates, then mapped: from (0, 0) to (100, 50), t = 0.25 gives
        // (25, 12.5).
        const DPoint p = ToView(DPoint(m_start.x + t * (m_end.x - m_start.x), m_start.y + t * (m_end.y - m_start.y)));
        m_handles[i]->SetTransform(DAffineTransform::Translation(p.x, p.y));
    }
}

} // namespace Zorpa::Document::Helpers
