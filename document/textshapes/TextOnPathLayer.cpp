// Text-on-path layers: the holder's layout and rendering through the shape
// rasteriser, and the layer's slots.
#include "document/textshapes/TextOnPathLayer.h"

#include "document/DocLog.h"
#include "document/DocumentData.h"
#include "document/LayerPanelFactory.h"
#include "document/LayerVisitor.h"
#include "document/TransformKernels.h"
#include "document/textshapes/RenderSupport.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextOnPathCache.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::PixelPlane;
using DataStorage::RectList;

namespace {

// A full sync when the cache mirrors another holder, else the mask.
int SyncMask(const TextOnPathLayer::sDataHolder& h, BlendPool& pool, int mask)
{
    // The stamp is the tag of the holder last mirrored. A partial mask is enough only when it
    // matches, because the fields the mask leaves out would otherwise still be those of another
    // holder.
    return TextOnPathCache(pool).stamp == h.Tag() ? mask : int(TextOnPathLayer::kSyncAll);
}

} // namespace

// ---- holder -----------------------------------------------------------------------

RectD TextOnPathLayer::sDataHolder::GlyphBounds(BlendPool& pool) const
{
    const Private::sTextOnPathLayerCache& c = UpdateTextOnPathCache(*this, pool);
    return RectD(c.x0, c.y0, c.x1, c.y1);
}

double TextOnPathLayer::sDataHolder::PathLength(BlendPool& pool) const
{
    return UpdateTextOnPathCache(*this, pool).Length();
}

bool TextOnPathLayer::sDataHolder::TextOverflows(BlendPool& pool) const
{
    return UpdateTextOnPathCache(*this, pool).overflow;
}

void TextOnPathLayer::sDataHolder::SetPath(const DocPath::ptr_t& p, BlendPool& pool)
{
    // Stored before the sync, which copies from the holder's fields. Nothing is rendered here: a
    // synced change raises renderDirty, and the next Layout acts on it.
    path = p;
    SyncCache(SyncMask(*this, pool, kSyncPath), pool);
    Private::sTextOnPathLayerCache& c = TextOnPathCache(pool);
    c.ShapeText();
    c.PlaceGlyphs();
}

void TextOnPathLayer::sDataHolder::Layout(Layer& layer, const QSize& documentSize, BlendPool& pool, RectList* changed)
{
    // Has to come before the test of renderDirty, since syncing a change into the cache is what
    // raises that flag.
    const Private::sTextOnPathLayerCache& c = UpdateTextOnPathCache(*this, pool);
    if (!renderDirty)
        return;
    // Lowered before rendering and left down even when Render gives up, so a text that cannot be
    // drawn is not tried again on each layout, only after a sync raises the flag.
    renderDirty = false;
    const double outset = StrokeOutset();
    layer.SetPosition(c.originX - outset, c.originY - outset);
    Render(documentSize, pool, changed);
}

void TextOnPathLayer::sDataHolder::Render(const QSize& documentSize, BlendPool& pool, RectList* changed)
{
    const Private::sTextOnPathLayerCache& c = UpdateTextOnPathCache(*this, pool);
    // The plane's extent before this render. When there is nothing to draw, clearAll makes the old
    // pixels transparent and reports this whole rectangle; with an empty plane it leaves `changed`
    // untouched.
    const Zorpa::Detail::RectT<int> whole(0, 0, plane.Width(), plane.Height());
    auto clearAll = [&] {
        if (plane.Width() > 0 && plane.Height() > 0) {
            ClearAlpha(plane, RectList(whole));
            if (changed)
                *changed = RectList(whole);
        }
    };
    // A fill of opacity 0 counts as no fill whatever its mode; the text is then drawn only if it
    // has a stroke.
    const bool noFill = fill.mode == ShapeFill::kNone || fill.gradientParams.opacity == 0;
    // The bounds are tested as not greater, so that NaN coordinates count as empty too.
    if (!(c.x1 > c.x0 && c.y1 > c.y0) || c.combined.isEmpty() || (noFill && stroke.mode == 0)) {
        clearAll();
        return;
    }
    const double outset = StrokeOutset();
    QPoint planeOrigin;
    if (!PlaneOriginOf(c.originX, c.originY, outset, planeOrigin)) {
        qCWarning(lcDoc()) << "layer at" << c.originX << "," << c.originY << "not rendered";
        clearAll();
        return;
    }
    XFormUtils::Transform placement;
    XFormUtils::TransformReset(placement);
    // The plane starts on a whole pixel, so the glyphs keep the fraction of their origin as an
    // offset inside it. With origin x 10.4 and outset 1.5 the plane starts at 8 and the glyphs at
    // 2.4; 20 wide, they end at 22.4, and with the outset the width is ceil(23.9) = 24.
    XFormUtils::TransformSetRect(placement, c.originX - planeOrigin.x(), c.originY - planeOrigin.y(), c.x1 - c.x0,
                                 c.y1 - c.y0);
    const RectD m = MapRect(placement.matrix, RectD(0, 0, c.x1 - c.x0, c.y1 - c.y0));
    // The plane starts at the placed paths' left less the outset, rounded
    // down; it ends at their right plus the outset, rounded up. (The
    // outset cut to whole pixels would lose up to a pixel and a half of a
    // stroke whose outset or origin has a fraction.)
    const double cw = std::ceil(m.x2 + outset);
    const double ch = std::ceil(m.y2 + outset);
    if (!(cw >= 1) || !(ch >= 1))
        return;
    // Checked while the sides are still doubles: the product cannot overflow here, and the casts
    // to int below only see sides within the limit.
    if (cw > kMaxPlaneSide || ch > kMaxPlaneSide || cw * ch > double(kMaxPlanePixels)) {
        qCWarning(lcDoc()) << "text on a path of" << cw << "x" << ch << "pixels not rendered";
        clearAll();
        return;
    }
    // A local copy, cheap because Qt shares the path data, so the outline handed on by pointer
    // does not depend on the pool's cache during the drawing.
    const QPainterPath drawn = c.combined;
    ShapeDrawing d;
    d.path = &drawn;
    d.fill = &fill;
    d.stroke = &stroke;
    d.placement = placement;
    d.content = QSize(int(cw), int(ch));
    d.planeOrigin = planeOrigin;
    d.documentSize = documentSize;
    d.antialias = antialias;
    RenderShapeDrawing(d, plane, pool, changed);
}

// ---- layer ------------------------------------------------------------------------

TextOnPathLayer::TextOnPathLayer() { setObjectName(QStringLiteral("TextOnPathLayer")); }

// Both layers share one holder after a copy, which is why the methods that edit content detach it
// first.
TextOnPathLayer::TextOnPathLayer(const TextOnPathLayer& other) : Layer(other), m_data(other.m_data) {}

TextOnPathLayer::~TextOnPathLayer() { m_data = nullptr; }

Scriptable* TextOnPathLayer::Clone() const { return new TextOnPathLayer(*this); }

BaseAutomationUI* TextOnPathLayer::CreateUI(const UIContext&) const { return MakeLayerPanel(7, *this); }

XFormUtils::Transform TextOnPathLayer::Placement(BlendPool* pool) const
{
    XFormUtils::Transform t;
    XFormUtils::TransformReset(t);
    if (!m_data)
        return t;
    // Stands in when the caller has no pool, at the price of shaping and placing anew. Declared at
    // function level because `c` refers into it until the return.
    BlendPool local;
    const Private::sTextOnPathLayerCache& c = UpdateTextOnPathCache(*m_data, pool ? *pool : local);
    if (c.x1 > c.x0 && c.y1 > c.y0)
        XFormUtils::TransformSetRect(t, c.originX, c.originY, c.x1 - c.x0, c.y1 - c.y0);
    return t;
}

void TextOnPathLayer::Translate(double dx, double dy)
{
    if (!m_data || !m_data->path)
        return;
    // The glyphs keep their shape under a move: they go with the layer's
    // pixels, and the path moves by the same amount.
    m_data.Detach();
    // Detaching the holder is not enough: its copy still shares the path with the old holder, and
    // moving that would shift the other layer's guide.
    m_data->path.Detach();
    m_data->path->MoveBy(dx, dy);
    m_position += QPointF(dx, dy);
    MarkMoved();
}

void TextOnPathLayer::Transform(const Layer& sourceLayer, const XFormUtils::Transform& record, const QSize& targetSize,
                                BlendPool& pool, int, DataStorage::ProgressData*)
{
    if (!(record.width > 0) || !(record.height > 0) || !m_data)
        return;
    const auto* source = qobject_cast<const TextOnPathLayer*>(&sourceLayer);
    // Falls back to the layer's own path when the source is of another type or has no content. The
    // extra reference keeps the path shared, so the Detach below yields a separate copy and
    // TransformFrom reads unmodified points even if source and target are the same.
    const DocPath::ptr_t sourcePath = source && source->m_data ? source->m_data->path : m_data->path;
    MarkMoved();
    m_data.Detach();
    sDataHolder& d = *m_data;
    int mask = 0;
    if (d.path && sourcePath) {
        d.path.Detach();
        d.path->TransformFrom(*sourcePath, record, pool);
        mask |= kSyncPath;
    }
    if (const double* dpi = pool.GetBuffer<double>(QStringLiteral("DPI"), 1, false)) {
        // A resolution of zero, infinity or NaN is ignored, and one equal to the present value
        // sets no bit, which avoids shaping the text again.
        if (*dpi != 0 && std::isfinite(*dpi) && std::abs(*dpi - d.resolutionY) > 1e-6) {
            d.resolutionX = d.resolutionY = *dpi;
            mask |= kSyncResolution;
        }
    }
    // The font follows the vertical scale alone; the absolute value makes a plain flip count as
    // scale 1.
    const double sy = std::abs(record.scaleY);
    if (std::abs(sy - 1) > 1e-6) {
        if (const int* resize = pool.GetBuffer<int>(QStringLiteral("ResizeFont"), 1, false)) {
            if (*resize != 0) {
                const double v = sy * d.fontSize;
                // Rounds halves away from zero: 10 points at scale 1.25 give 12.5, hence 13. A
                // result of 0 becomes 1, and the cap is applied before the cast to int.
                const double rounded = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
                d.fontSize = rounded <= 0 ? 1 : int(std::min(rounded, 100000.0));
                mask |= kSyncFont;
            }
        }
    }
    if (!mask)
        return;
    // Worked out after the Detach above: a copied holder carries a fresh tag, which turns the mask
    // into a full sync.
    d.SyncCache(SyncMask(d, pool, mask), pool);
    const Private::sTextOnPathLayerCache& c = UpdateTextOnPathCache(d, pool);
    if (d.renderDirty) {
        d.renderDirty = false;
        const double outset = d.StrokeOutset();
        SetPosition(c.originX - outset, c.originY - outset);
        d.Render(targetSize, pool, nullptr);
    }
}

void TextOnPathLayer::UpdateBounds(const IntRect* hint)
{
    UpdateBoundsFromRendered(*this, m_data ? &m_data->plane : nullptr, hint);
}

const PixelPlane& TextOnPathLayer::PixelData() const { return m_data ? m_data->plane : EmptyPlane(); }

void TextOnPathLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);
    if ((flags & kValidateGeometryOnly) || !m_data)
        return;
    if (m_data->path && (flags & kValidateNewStamps)) {
        // Validation restamps the path's thumbnails: never on a path another
        // document state still holds.
        m_data.Detach();
        m_data->path.Detach();
        m_data->path->Validate(doc, flags & kValidateNewStamps);
    }
    ConvertHeldPlane(doc, m_data, &sDataHolder::plane);
}

void TextOnPathLayer::Accept(LayerVisitor& visitor) { AcceptAs(visitor, &LayerVisitor::VisitTextOnPathLayer, this); }

void TextOnPathLayer::SetData(const DataPtr& data)
{
    // No sync is needed here: a holder whose tag differs from the cache's stamp is synced in full
    // at the next update.
    m_data = data;
    MarkMoved();
}

} // namespace Zorpa::Document
