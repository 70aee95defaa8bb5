// Text layers: the holder's fields and small operations, and the layer's
// slots. Rendering is in TextRender.cpp.
#include "document/textshapes/TextLayer.h"

#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/LayerVisitor.h"
#include "document/TransformKernels.h"
#include "document/textshapes/LetterSpacing.h"
#include "document/textshapes/RenderSupport.h"
#include "document/textshapes/TextLayerDocument.h"

#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::PixelPlane;

namespace {

// The tolerance of IsIdentityParams, a float's 1e-6 widened to double.
constexpr double kEpsilon = double(1e-6f);

// Dots per metre of a resolution in dots per inch, halves away from zero.
int DotsPerMetre(double dpi)
{
    // An inch is 2.54 cm, so 72 dpi gives 2834.65 and becomes 2835. The cast cuts towards zero,
    // which is why the half is added with the sign of v.
    const double v = dpi * 100.0 / 2.54;
    return int(v >= 0 ? v + 0.5 : v - 0.5);
}

// The resolution the paint device reports (QPaintDevice::metric is
// protected: a derived image asks on a copy).
struct GetDpi : QImage
{
    // The copy carries the dots per metre of the image it is made from, and metric answers in
    // whole numbers, so X and Y give whole dots per inch.
    explicit GetDpi(const QImage& image) : QImage(image) {}
    double X() const { return double(metric(QPaintDevice::PdmDpiX)); }
    double Y() const { return double(metric(QPaintDevice::PdmDpiY)); }
};

void SetTabStop(QTextDocument& document, double dpiX)
{
    // The option is read, changed and set back so that alignment and wrap mode survive. The
    // distance shrinks as the resolution grows: about 48.6 at 72 dpi, 36.5 at 96.
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(3500.0 / dpiX);
    document.setDefaultTextOption(option);
}

// Lays the document out again without recording an undo step.
void Relayout(QTextDocument& document, QPaintDevice* device)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.documentLayout()->setPaintDevice(device);
    // Setting the option the document already has looks idle, but it is what makes the layout run
    // again, now against the device set above.
    document.setDefaultTextOption(document.defaultTextOption());
    document.setUndoRedoEnabled(undo);
}

bool IsIdentityParams(const XFormUtils::TransformParams& p)
{
    // Scales are measured from 1, the other parameters from 0. A scaleX of 1.0000005 still passes,
    // 1.00001 does not, and a NaN anywhere gives false.
    return std::abs(p.angle) <= kEpsilon && std::abs(p.scaleX - 1) <= kEpsilon && std::abs(p.scaleY - 1) <= kEpsilon &&
           std::abs(p.shearX) <= kEpsilon && std::abs(p.shearY) <= kEpsilon && std::abs(p.perspectiveX) <= kEpsilon &&
           std::abs(p.perspectiveY) <= kEpsilon;
}

// Takes the corner of the rectangle MapRect returns, so layers are placed by the mapped box and
// not by the mapped point (x1, y1).
QPointF MapTopLeft(const ProjectiveMatrix& m, double x1, double y1, double x2, double y2)
{
    const RectD r = MapRect(m, RectD(x1, y1, x2, y2));
    return QPointF(r.x1, r.y1);
}

} // namespace

// ---- holder -----------------------------------------------------------------------

TextLayer::sDataHolder::sDataHolder() : dpiImage(1, 1, QImage::Format_Mono), document(new TextLayerDocument)
{
    // A fixed resolution: the platform's default image resolution follows
    // the screen, which would make layouts machine-dependent.
    dpiImage.setDotsPerMeterX(DotsPerMetre(kTextDefaultResolution));
    dpiImage.setDotsPerMeterY(DotsPerMetre(kTextDefaultResolution));
    // QImage leaves the pixels of a new image unset.
    dpiImage.fill(0);
    document->documentLayout()->setPaintDevice(&dpiImage);
    // The resolution is read back from the image rather than copied from the constant, so the
    // fields start out agreeing with what the layout's device reports.
    const GetDpi dpi(dpiImage);
    resolutionX = dpi.X();
    resolutionY = dpi.Y();
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTabStopDistance(3500.0 / resolutionX);
    document->setDefaultTextOption(option);
    document->setIndentWidth(40);
    document->setDocumentMargin(0);
}

// Unlike the pixels and plain fields, the document is a QObject held by pointer, so each holder
// gets a copy of its own, which its destructor deletes.
TextLayer::sDataHolder::sDataHolder(const sDataHolder& o)
    : RefCounted(o), Tagged(o), antiAlias(o.antiAlias), boxWidth(o.boxWidth), boxHeight(o.boxHeight),
      resolutionX(o.resolutionX), resolutionY(o.resolutionY), dpiImage(o.dpiImage),
      document(CopyTextDocument(*o.document)), params(o.params), positionX(o.positionX), positionY(o.positionY),
      warp(o.warp), warpOutline(o.warpOutline), warpX1(o.warpX1), warpY1(o.warpY1), warpX2(o.warpX2), warpY2(o.warpY2),
      pixels(o.pixels)
{
    // Undo is off while the copy is set up, so the setup leaves no undo step; the source's setting
    // is taken over at the end.
    document->setUndoRedoEnabled(false);
    // The copy must measure against its own dpiImage: the source's image goes away with the source
    // holder.
    document->documentLayout()->setPaintDevice(&dpiImage);
    // Setting the same option again lays the text out against the new device; an empty document
    // has nothing to lay out.
    if (!document->isEmpty())
        document->setDefaultTextOption(document->defaultTextOption());
    document->setUndoRedoEnabled(o.document->isUndoRedoEnabled());
}

// The document goes first, while dpiImage, which its layout points to, still exists; members are
// destroyed only after this body.
TextLayer::sDataHolder::~sDataHolder() { delete document; }

QSizeF TextLayer::sDataHolder::LayoutSize() const
{
    // A box fixes the size whatever the text measures, so the letter spacing growth does not apply
    // to it.
    if (HasBox())
        return QSizeF(boxWidth, boxHeight);
    // The letter spacing the layout leaves out widens the text.
    QSizeF s = document->size();
    if (s.width() > 0) {
        const LetterSpacingFix fix = LetterSpacingFixOf(*document, false);
        // A width of 100 with a growth of 12 gives 112; a negative growth larger than the width
        // gives 0 instead of a negative width.
        if (fix.growth != 0)
            s.setWidth(std::max(0.0, s.width() + fix.growth));
    }
    return s;
}

QSizeF TextLayer::sDataHolder::TextSize() const
{
    QSizeF s = LayoutSize();
    // For warped text the size is that of the stored warp bounds, so UpdateWarpBounds has to run
    // after the text, box or warp changes. A layout without width or height stays empty even if
    // older warp bounds are still stored.
    if (HasWarp()) {
        if (!(s.width() > 0))
            return QSizeF(0, 0);
        if (s.height() > 0)
            s = QSizeF(warpX2 - warpX1, warpY2 - warpY1);
    }
    if (!(s.width() > 0) || !(s.height() > 0))
        return QSizeF(0, 0);
    // The cap works on each side by itself, so a very long line loses width but keeps its height.
    return QSizeF(std::min(s.width(), kTextMaxSide), std::min(s.height(), kTextMaxSide));
}

void TextLayer::sDataHolder::SetResolution(double dpiX, double dpiY)
{
    // An unchanged resolution returns early and saves a new layout.
    if (dpiX == resolutionX && dpiY == resolutionY)
        return;
    // Every layout divides by the resolution; the device takes whole dots
    // per metre, so a resolution that rounds to none is refused as well.
    if (!std::isfinite(dpiX) || !std::isfinite(dpiY) || DotsPerMetre(dpiX) <= 0 || DotsPerMetre(dpiY) <= 0 ||
        dpiX > 1.0e6 || dpiY > 1.0e6)
        return;
    // The fields keep the exact value while the image holds whole dots per metre: 72.5 dpi stays
    // 72.5 here and is 2854 there.
    resolutionX = dpiX;
    resolutionY = dpiY;
    // The image is updated before the tab stop, because setting the text option can already lay
    // the document out against it.
    dpiImage.setDotsPerMeterX(DotsPerMetre(dpiX));
    dpiImage.setDotsPerMeterY(DotsPerMetre(dpiY));
    SetTabStop(*document, dpiX);
    if (!document->isEmpty())
        Relayout(*document, &dpiImage);
}

bool TextLayer::sDataHolder::UpdateWarpBounds()
{
    // Noted before clear can zero the bounds, as the return value tells whether they changed.
    const bool oldAny = warpX1 != 0 || warpY1 != 0 || warpX2 != 0 || warpY2 != 0;
    auto clear = [this] {
        warpOutline = QPainterPath();
        warpX1 = warpY1 = warpX2 = warpY2 = 0;
    };
    if (HasWarp()) {
        const QSizeF s = LayoutSize();
        // Warped text without a layout area has no outline. The first such call after real bounds
        // returns true, the next one false.
        if (!(s.width() > 0) || !(s.height() > 0)) {
            clear();
            return oldAny;
        }
        // The plain layout rectangle is sent through the warp, and the box of the result is the
        // warp bounds, in layout coordinates. Its left or top can be negative where the warp
        // bulges outwards.
        const QRectF rect(0, 0, s.width(), s.height());
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRect(rect);
        WarpPath(path, warp, rect);
        const QRectF b = path.boundingRect();
        const double x1 = b.left(), y1 = b.top(), x2 = b.right(), y2 = b.bottom();
        const bool same = x1 == warpX1 && y1 == warpY1 && x2 == warpX2 && y2 == warpY2;
        // The outline is stored even when the bounds are the same, since a different warp can bend
        // the shape inside an equal box.
        warpOutline = path;
        warpX1 = x1;
        warpY1 = y1;
        warpX2 = x2;
        warpY2 = y2;
        return !same;
    }
    // The warp has been taken off: bounds left over from it are dropped once and reported as a
    // change.
    if (warpX1 < warpX2 && warpY1 < warpY2) {
        clear();
        return true;
    }
    return false;
}

// The size is a parameter because callers may need the frame of the unwarped layout, which differs
// from TextSize once a warp is set.
XFormUtils::Transform TextLayer::sDataHolder::Frame(double x, double y, const QSizeF& size) const
{
    XFormUtils::Transform t;
    XFormUtils::TransformReset(t);
    XFormUtils::SetParams(t, params);
    XFormUtils::TransformSetRect(t, x, y, size.width(), size.height());
    return t;
}

QPointF TextLayer::sDataHolder::WarpedOrigin() const
{
    // Without rotation, scale or the like the origin is a plain sum: warpX1 of -10 and positionX
    // of 50 give 40.
    if (IsIdentityParams(params))
        return QPointF(warpX1 + positionX, warpY1 + positionY);
    // The parameters act on the frame of the unwarped layout at the holder's position; the warp
    // box is then mapped through that frame's matrix.
    const XFormUtils::Transform t = Frame(positionX, positionY, LayoutSize());
    return MapTopLeft(t.matrix, warpX1, warpY1, warpX2, warpY2);
}

// ---- layer ------------------------------------------------------------------------

TextLayer::TextLayer() { setObjectName(QStringLiteral("TextLayer")); }

TextLayer::TextLayer(const TextLayer& other) : Layer(other), m_data(other.m_data) {}

TextLayer::~TextLayer() { m_data = nullptr; }

Scriptable* TextLayer::Clone() const { return new TextLayer(*this); }

// Built on the layer position and TextSize, thus on the warped box. The holder's positionX and
// positionY refer to the unwarped layout and differ from it under a warp.
XFormUtils::Transform TextLayer::Placement(BlendPool*) const
{
    XFormUtils::Transform t;
    XFormUtils::TransformReset(t);
    if (!m_data)
        return t;
    XFormUtils::SetParams(t, m_data->params);
    const QSizeF s = m_data->TextSize();
    XFormUtils::TransformSetRect(t, m_position.x(), m_position.y(), s.width(), s.height());
    return t;
}

void TextLayer::Translate(double dx, double dy)
{
    // Without a holder nothing moves, not even the layer position. With one, both positions shift
    // alike and keep their distance.
    if (!m_data)
        return;
    m_data.Detach();
    m_data->positionX += dx;
    m_data->positionY += dy;
    m_position += QPointF(dx, dy);
}

void TextLayer::Transform(const Layer& sourceLayer, const XFormUtils::Transform& record, const QSize&, BlendPool& pool,
                          int, DataStorage::ProgressData*)
{
    if (!(record.width > 0) || !(record.height > 0))
        return;
    const auto* source = qobject_cast<const TextLayer*>(&sourceLayer);
    const sDataHolder* src = source ? source->m_data.get() : nullptr;
    if (!m_data)
        return;
    // A source of another type or without a holder counts as an empty frame with default
    // parameters.
    const QSizeF srcSize = src ? src->TextSize() : QSizeF(0, 0);
    XFormUtils::Transform frame;
    XFormUtils::TransformReset(frame);
    if (src)
        XFormUtils::SetParams(frame, src->params);
    XFormUtils::TransformSetRect(frame, sourceLayer.Position().x(), sourceLayer.Position().y(), srcSize.width(),
                                 srcSize.height());
    MarkMoved();
    m_data.Detach();
    sDataHolder& d = *m_data;

    const bool direct = DirectTransformRequested(pool);
    // M takes coordinates counted from the corner of the source's text box to the document. A
    // direct request uses the record's own matrix; otherwise it leads from the source frame to the
    // record.
    const ProjectiveMatrix M = direct ? record.matrix : TransformForwardMatrix(frame, record);
    const QPointF pos = MapTopLeft(M, 0, 0, srcSize.width(), srcSize.height());
    SetPosition(pos.x(), pos.y());
    // M starts at the corner of the warp box, so the unwarped layout begins at minus the warp
    // offset: with warpX1 of -10 and a layout 200 wide, it runs from 10 to 210. Mapping that
    // rectangle gives the holder's position.
    if (d.HasWarp() && src) {
        const QSizeF ls = src->LayoutSize();
        const QPointF hp =
            MapTopLeft(M, -src->warpX1, -src->warpY1, ls.width() - src->warpX1, ls.height() - src->warpY1);
        if (hp.x() != d.positionX || hp.y() != d.positionY) {
            d.positionX = hp.x();
            d.positionY = hp.y();
        }
    } else {
        // Without a warp the layout's corner is the layer's corner, so the two positions are the
        // same.
        d.positionX = m_position.x();
        d.positionY = m_position.y();
    }
    // Copied before d.params is written, because src can be the same holder as d.
    const XFormUtils::TransformParams current = src ? src->params : XFormUtils::TransformParams();
    d.params = TransformedParams(current, record, M, srcSize.width() / 2, srcSize.height() / 2, direct);
    // Rendering comes last, when position and parameters are both set.
    d.RenderAll(nullptr);
}

void TextLayer::UpdateBounds(const IntRect* hint)
{
    UpdateBoundsFromRendered(*this, m_data ? &m_data->pixels : nullptr, hint);
}

const PixelPlane& TextLayer::PixelData() const { return m_data ? m_data->pixels : EmptyPlane(); }

void TextLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);
    // The pixels are converted only in a full validation; the base class's part runs in either
    // case.
    if ((flags & kValidateGeometryOnly) || !m_data)
        return;
    ConvertHeldPlane(doc, m_data, &sDataHolder::pixels);
}

void TextLayer::Accept(LayerVisitor& visitor) { AcceptAs(visitor, &LayerVisitor::VisitTextLayer, this); }

void TextLayer::SetData(const DataPtr& data)
{
    // Shares the holder given and leaves m_position alone, so the caller has to set a matching
    // position.
    m_data = data;
    MarkMoved();
}

} // namespace Zorpa::Document
