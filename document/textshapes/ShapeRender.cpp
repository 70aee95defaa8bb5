// Rasterising shapes: a painter path with a fill and a stroke into a layer
// plane. Solid fills and strokes are drawn by QPainter onto the thread's
// straight-alpha scratch image, tile by tile, and converted into the plane
// (a drawing of one colour gets that colour exact in every pixel of some
// alpha, and its plane holds the colour in every pixel of the colour
// channels, the shape in the alpha alone);
// a gradient fill is drawn as coverage into the plane's alpha channel,
// coloured from a cached gradient plane, and a stroke beside it is drawn as
// coverage too and laid over it from a plane of the stroke colour.
#include "document/textshapes/ShapesLayer.h"

#include "core/JobsPool.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/DocLog.h"
#include "document/TransformKernels.h"
#include "document/textshapes/RectilinearCoverage.h"
#include "document/textshapes/RenderSupport.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;
using DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

const char* const kShapesFillCacheName = "ShapesLayerFillCache";

namespace {

QColor ToColour(const DataStorage::ColorExchange& c, double alpha)
{
    QColor q = c.ToQColor();
    if (!q.isValid())
        q = QColor(Qt::black);
    q.setAlphaF(std::min(1.0, std::max(0.0, alpha)));
    return q;
}

QPen StrokePen(const ShapeStroke& s, const QColor& colour)
{
    QPen pen(colour);
    pen.setStyle(Qt::PenStyle(std::min(6, std::max(0, s.penStyle))));
    pen.setCapStyle(Qt::PenCapStyle(s.capStyle == 0x10 || s.capStyle == 0x20 ? s.capStyle : 0));
    pen.setJoinStyle(Qt::PenJoinStyle(s.joinStyle == 0x40 || s.joinStyle == 0x80 ? s.joinStyle : 0));
    pen.setWidthF(std::max(s.width, 1));
    pen.setMiterLimit(2);
    if (s.penStyle == 6 && !s.dashes.empty()) {
        QVector<qreal> pattern;
        for (float v : s.dashes)
            pattern << qreal(std::max(v, 0.0f));
        // An odd or all-zero pattern is not a pattern: draw solid instead.
        bool any = false;
        for (qreal v : pattern)
            any = any || v > 0;
        if (pattern.size() % 2 == 0 && any)
            pen.setDashPattern(pattern);
        else
            pen.setStyle(Qt::SolidLine);
    } else if (s.penStyle == 6) {
        pen.setStyle(Qt::SolidLine);
    }
    return pen;
}

RectI Outward(const RectD& r) { return OutwardRect(r); }

QTransform ToQTransform(const ProjectiveMatrix& m)
{
    return QTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.dx, m.dy, m.m33);
}

// The stroke's coverage plane beside a gradient fill (null outputs unless
// the fill is a gradient).
void PrepareFillChannels(const ShapeFill& fill, const ShapeStroke& stroke, BlendPool& pool, PixelPlane& plane,
                         DataChannel*& fillMask, DataChannel*& strokeMask)
{
    fillMask = strokeMask = nullptr;
    if (fill.mode != ShapeFill::kGradient)
        return;
    fillMask = plane.GetChannelForWrite(DataStorage::kChannelAlpha);
    if (stroke.mode == 0)
        return;
    Private::sShapesLayerFillCache& cache = ShapesFillCache(pool);
    PixelPlane& sp = cache.strokePlane;
    if (sp.Size() != plane.Size() || sp.GetChannelMask() != plane.GetChannelMask() ||
        sp.GetCommonType() != plane.GetCommonType()) {
        sp = PixelPlane(plane.GetChannelMask(), plane.GetCommonType(), plane.Size(), plane.Profile());
        cache.strokeColorValid = false;
    } else {
        // The tiles draw the stroke's coverage where the shape reaches, and
        // the whole plane is laid over the fill: what an earlier shape drew
        // elsewhere must not show.
        ClearAlpha(sp, RectList(sp.Bounds()));
        if (sp.Profile() != plane.Profile()) {
            sp.SetProfile(plane.Profile());
            cache.strokeColorValid = false;
        }
    }
    strokeMask = sp.GetChannelForWrite(DataStorage::kChannelAlpha);
    cache.strokeOpacity = float(stroke.opacity) / 100.0f;
    if (cache.strokeColorValid && cache.strokeColor.IsEqual(stroke.color, false))
        return;
    cache.strokeColor = stroke.color;
    cache.strokeColorValid = true;
    const PixelFormat colours = sp.GetPixelFormat(DataStorage::kColorChannelsMask);
    if (colours.Count() == 0)
        return;
    alignas(8) uint8_t pixel[16 * 8] = {};
    stroke.color.ToPixel(colours, sp.Profile(), pixel, CMM::TransformOptions());
    sp.FillRect(sp.Bounds(), pixel, colours);
}

void ComposeGradientFill(const QSize& documentSize, const QPoint& planeOrigin, const ShapeFill& fill, BlendPool& pool,
                         DataChannel* strokeMask, PixelPlane& plane, DataChannel* fillMask)
{
    if (!fillMask)
        return;
    const RectI cover = DataStorage::contentBounds(*fillMask, plane.Bounds());
    Private::sShapesLayerFillCache& cache = ShapesFillCache(pool);
    if (!cover.IsEmpty()) {
        const int index = fill.alignWithLayer ? 0 : 1;
        const QSize ref = fill.alignWithLayer ? QSize(cover.x2 - cover.x1, cover.y2 - cover.y1) : documentSize;
        PixelPlane& g = cache.gradientPlanes[index];
        bool draw = !cache.rendered[index] || !GradientsEqual(cache.gradient, fill.gradient) ||
                    cache.params[index] != fill.gradientParams;
        if (g.Size() != ref || g.GetChannelMask() != plane.GetChannelMask() ||
            g.GetCommonType() != plane.GetCommonType() || g.Profile() != plane.Profile()) {
            g = PixelPlane(plane.GetChannelMask(), plane.GetCommonType(), ref, plane.Profile());
            draw = true;
        }
        if (draw && ref.width() > 0 && ref.height() > 0) {
            cache.gradient = fill.gradient;
            cache.params[index] = fill.gradientParams;
            cache.rendered[index] = true;
            // The other kind's plane was drawn from the old stops.
            cache.rendered[1 - index] = cache.rendered[1 - index] && GradientsEqual(cache.gradient, fill.gradient);
            GradientGeometry geometry;
            computeGradientGeometry(geometry, fill.gradientParams.ToFillParams(),
                                    RectI(0, 0, ref.width(), ref.height()));
            GradientFill(g, fill.gradient, geometry, RectList(g.Bounds()), nullptr, 0, nullptr);
            ++cache.gradientRenders;
        }
        const Zorpa::Detail::PointT<int> offset = fill.alignWithLayer
                                                      ? Zorpa::Detail::PointT<int>(cover.x1, cover.y1)
                                                      : Zorpa::Detail::PointT<int>(-planeOrigin.x(), -planeOrigin.y());
        const int maskType = fillMask->type();
        for (int id = 1; id <= 12; ++id) {
            if (!plane.HasChannel(id) || !g.HasChannel(id))
                continue;
            DataChannel* dst = plane.GetChannelForWrite(id);
            const DataChannel* src = g.GetChannel(id);
            DataStorage::ProcessingPtr op =
                DataStorage::MakeProcessing_copy_not_zero(dst->type(), src->type(), maskType);
            if (op)
                DataStorage::ProcessChannels3(*op, ProcessingTarget(dst, cover), ProcessingSource(src, offset),
                                              ProcessingSource(fillMask));
        }
        if (const DataChannel* ga = g.GetChannel(DataStorage::kChannelAlpha)) {
            // The mask is multiplied in place: read it from a shared copy.
            const DataChannel coverage(*fillMask);
            DataStorage::ProcessingPtr op = DataStorage::MakeProcessing_mul(maskType, maskType, ga->type());
            if (op)
                DataStorage::ProcessChannels3(*op, ProcessingTarget(fillMask, cover), ProcessingSource(&coverage),
                                              ProcessingSource(ga, offset));
        }
    }
    if (strokeMask) {
        const PixelPlane& sp = cache.strokePlane;
        CombineByMode(plane, RectList(sp.Bounds()),
                      plane.GetChannelMask(DataStorage::kColorChannelsMask) | DataStorage::kAlphaMask, sp, strokeMask,
                      QPoint(0, 0), QPoint(0, 0), kModeNormal, true, cache.strokeOpacity, pool, 0);
    }
}

// The block's alpha bytes into a channel at the rectangle.
void CopyImageByteChannel(PixelPlane& plane, int id, const QImage& image, const RectI& rect)
{
    const PixelFormat alphaOnly(std::vector<int>{0, 0, 0, id}, -1);
    DataStorage::setPlaneData(plane, rect, image.constBits(), unsigned(image.bytesPerLine()), alphaOnly);
}

} // namespace

Private::sShapesLayerFillCache& ShapesFillCache(BlendPool& pool)
{
    return pool.GetObject<Private::sShapesLayerFillCache>(QString::fromLatin1(kShapesFillCacheName));
}

namespace {

// The outline of a rectangle along the axes (a move and four lines back to
// its start) stroked solid with mitred corners: the rectangle grown by half
// the pen's width and, the other way round, the rectangle shrunk by it. The
// stroker's inner joins loop back through the rectangle's corners, and a
// pixel those loops cross is covered twice over; here each pixel is
// covered by the ring alone. False for other paths and pens, and for a
// rectangle no wider or taller than the pen.
bool RectangleStrokeOutline(const QPainterPath& path, const QPen& pen, QPainterPath& outline)
{
    const Qt::PenJoinStyle join = pen.joinStyle();
    if (pen.style() != Qt::SolidLine || (join != Qt::MiterJoin && join != Qt::SvgMiterJoin) || pen.isCosmetic() ||
        !(pen.widthF() > 0) || pen.miterLimit() < 1 || path.elementCount() != 5)
        return false;
    QPointF corner[5];
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((i == 0) != e.isMoveTo() || (i > 0 && !e.isLineTo()) || !std::isfinite(e.x) || !std::isfinite(e.y))
            return false;
        corner[i] = QPointF(e.x, e.y);
    }
    if (corner[4] != corner[0])
        return false;
    // Sides along the rows and the columns in turn.
    const bool firstAlongRow = corner[0].y() == corner[1].y();
    for (int i = 0; i < 4; ++i) {
        const QPointF &a = corner[i], &b = corner[i + 1];
        const bool alongRow = (i % 2 == 0) == firstAlongRow;
        if (alongRow ? (a.y() != b.y() || a.x() == b.x()) : (a.x() != b.x() || a.y() == b.y()))
            return false;
    }
    const double x1 = std::min(corner[0].x(), corner[2].x()), x2 = std::max(corner[0].x(), corner[2].x());
    const double y1 = std::min(corner[0].y(), corner[2].y()), y2 = std::max(corner[0].y(), corner[2].y());
    const double half = pen.widthF() / 2;
    if (!(x2 - x1 > 2 * half && y2 - y1 > 2 * half) || !std::isfinite(x2 - x1 + y2 - y1 + half))
        return false;
    outline = QPainterPath();
    outline.setFillRule(Qt::WindingFill);
    outline.moveTo(x1 - half, y1 - half);
    outline.lineTo(x2 + half, y1 - half);
    outline.lineTo(x2 + half, y2 + half);
    outline.lineTo(x1 - half, y2 + half);
    outline.closeSubpath();
    outline.moveTo(x1 + half, y1 + half);
    outline.lineTo(x1 + half, y2 - half);
    outline.lineTo(x2 - half, y2 - half);
    outline.lineTo(x2 - half, y1 + half);
    outline.closeSubpath();
    return true;
}

} // namespace

// The stroker's offset curves come out up to a tenth of a pixel thin on tight
// bends at its default precision; at 0.01 they agree with exact offsets
// (within the area of a few pixels on a whole stroke), at a small cost.
QPainterPath StrokeOutline(const QPainterPath& path, const QPen& pen)
{
    QPainterPath rectangle;
    if (RectangleStrokeOutline(path, pen, rectangle))
        return rectangle;
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(0.01);
    QPainterPath outline = stroker.createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

namespace {

// A path cut into its subpaths with their control-point boxes, so that a
// tile paints only the subpaths that can reach it. Leaving out a closed
// subpath whose box misses the tile changes nothing inside the tile: its
// winding number (and crossing parity) is 0 outside its box.
class SubpathIndex
{
public:
    // (The index shares the path's elements: a part is a run of them.)
    explicit SubpathIndex(const QPainterPath& path) : m_path(path), m_rule(path.fillRule())
    {
        const int n = path.elementCount();
        int begin = -1;
        Box box;
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                Flush(begin, i, box);
                begin = i;
                box = Box();
                box.Widen(e);
            } else if (begin < 0) {
                continue;
            } else if (e.isLineTo()) {
                box.Widen(e);
            } else if (e.isCurveTo() && i + 2 < n) {
                box.Widen(e);
                box.Widen(path.elementAt(i + 1));
                box.Widen(path.elementAt(i + 2));
                i += 2;
            }
        }
        Flush(begin, n, box);
    }

    // The subpaths that meet the rectangle, as one path of the same rule.
    QPainterPath Meeting(const QRectF& r) const
    {
        QPainterPath out;
        out.setFillRule(m_rule);
        int elements = 0;
        for (const Part& part : m_parts)
            if (part.box.intersects(r))
                elements += part.end - part.begin;
        if (elements == 0)
            return out;
        out.reserve(elements + 1);
        for (const Part& part : m_parts)
            if (part.box.intersects(r))
                Append(part, out);
        return out;
    }
    bool IsEmpty() const { return m_parts.empty(); }
    size_t Count() const { return m_parts.size(); }
    const QPainterPath& Path() const { return m_path; }
    // Subpath i alone.
    QPainterPath At(size_t i) const
    {
        QPainterPath out;
        Append(m_parts[i], out);
        return out;
    }
    Qt::FillRule Rule() const { return m_rule; }

private:
    struct Part
    {
        int begin, end; // its elements in the path
        QRectF box;
    };

    // The box of the points Qt's path takes (finite ones, below 1e128).
    struct Box
    {
        double x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        void Widen(const QPainterPath::Element& e)
        {
            if (!(std::abs(e.x) < 1e128 && std::abs(e.y) < 1e128))
                return;
            if (x2 < x1) {
                x1 = x2 = e.x;
                y1 = y2 = e.y;
                return;
            }
            x1 = std::min(x1, e.x);
            x2 = std::max(x2, e.x);
            y1 = std::min(y1, e.y);
            y2 = std::max(y2, e.y);
        }
    };

    // The part's elements onto out as moves, lines and curves: a run of
    // them painted alone or after others paints the same, elements Qt's
    // path leaves out (a repeated point, a curve without extent, a point
    // that is not finite) left out alike.
    void Append(const Part& part, QPainterPath& out) const
    {
        for (int i = part.begin; i < part.end; ++i) {
            const QPainterPath::Element e = m_path.elementAt(i);
            if (e.isMoveTo())
                out.moveTo(e);
            else if (e.isLineTo())
                out.lineTo(e);
            else if (e.isCurveTo() && i + 2 < part.end) {
                out.cubicTo(e, m_path.elementAt(i + 1), m_path.elementAt(i + 2));
                i += 2;
            }
        }
    }

    void Flush(int begin, int end, const Box& box)
    {
        if (begin < 0 || end <= begin + 1 || box.x2 < box.x1)
            return;
        // A straight vertical or horizontal subpath has a box without
        // area: widen it so that it still meets what it touches.
        m_parts.push_back(
            Part{begin, end, QRectF(box.x1 - 0.5, box.y1 - 0.5, box.x2 - box.x1 + 1, box.y2 - box.y1 + 1)});
    }

    const QPainterPath m_path;
    Qt::FillRule m_rule;
    std::vector<Part> m_parts;
};

// Calls move(p), line(p) and curve(c1, c2, end) for the path's elements
// in order (anything before its first move left out).
template <class Move, class Line, class Curve>
void WalkPath(const QPainterPath& path, Move&& move, Line&& line, Curve&& curve)
{
    const int n = path.elementCount();
    bool open = false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            move(p);
            open = true;
        } else if (!open) {
            continue;
        } else if (e.isLineTo()) {
            line(p);
        } else if (e.isCurveTo() && i + 2 < n) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            curve(p, QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
}

// The path with every slanted line longer than kCutLine pixels (at the
// scale the drawing is painted) cut into equal pieces of kCutPiece pixels
// at most, the closing line of each subpath included, so that folding the
// outline around a tile (OutlineFolder) leaves only short lines reaching
// into it. The cuts depend on the path and the scale alone, so that every
// tile, block and plane the drawing is painted in paints the same outline.
// Curves stay as they are. A path whose long lines would make more than
// kCutBudget pieces has them cut into longer pieces, as many.
constexpr double kCutLine = 256, kCutPiece = 64, kCutBudget = 1 << 20;

// Whether the line from a to b is longer than longest and neither
// horizontal nor vertical (Qt's rasteriser walks such a line's cells
// alone: a row, or one cell a row).
bool Slanted(const QPointF& a, const QPointF& b, double longest)
{
    return a.x() != b.x() && a.y() != b.y() && std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) > longest;
}

QPainterPath CutLongLines(const QPainterPath& path, double scale)
{
    const int n = path.elementCount();
    if (!(scale > 0) || !std::isfinite(scale))
        return path;
    // (Most paths have no such line: they are shared as they are.)
    const double longest = kCutLine / scale;
    double slanted = 0; // the long lines' length, pixels
    QPointF first;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            first = QPointF(e.x, e.y);
        const bool last = i + 1 == n || path.elementAt(i + 1).isMoveTo();
        if (i > 0 && e.isLineTo()) {
            const QPainterPath::Element b = path.elementAt(i - 1);
            if (Slanted(QPointF(b.x, b.y), QPointF(e.x, e.y), longest))
                slanted += (std::abs(e.x - b.x) + std::abs(e.y - b.y)) * scale;
        }
        if (last && Slanted(QPointF(e.x, e.y), first, longest))
            slanted += (std::abs(e.x - first.x()) + std::abs(e.y - first.y())) * scale;
    }
    if (!(slanted > 0) || !std::isfinite(slanted))
        return path;
    const double piece = std::max(kCutPiece, slanted / kCutBudget);
    QPainterPath out;
    out.setFillRule(path.fillRule());
    out.reserve(n + 16);
    QPointF start, cur;
    bool open = false;
    const auto line = [&](const QPointF& to) {
        const QPointF d = to - cur;
        if (Slanted(cur, to, longest)) {
            const int pieces = int(std::ceil((std::abs(d.x()) + std::abs(d.y())) * scale / piece));
            for (int k = 1; k < pieces; ++k)
                out.lineTo(cur + d * (double(k) / pieces));
        }
        out.lineTo(to);
        cur = to;
    };
    const auto close = [&] {
        if (open && cur != start)
            line(start);
    };
    WalkPath(
        path,
        [&](const QPointF& p) {
            close();
            out.moveTo(p);
            start = cur = p;
            open = true;
        },
        line,
        [&](const QPointF& c1, const QPointF& c2, const QPointF& end) {
            out.cubicTo(c1, c2, end);
            cur = end;
        });
    close();
    return out;
}

// The largest factor the transform stretches a path's lengths by (0 for a
// projective one).
double StretchOf(const QTransform& t)
{
    if (t.type() == QTransform::TxProject)
        return 0;
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// A path with the parts of its outline that lie wholly outside `keep`
// folded onto keep's border, for a fill that paints only what lies inside
// keep less kFoldMargin. Qt's antialiasing rasteriser walks every row (and
// every cell of the row) that a line crosses, inside its clip or not, so
// that a shape many tiles wide costs its whole outline on every tile.
//
// A line or curve whose points all lie beyond one side of keep (a curve
// cut in halves until its pieces do) becomes the lines between the points
// of keep nearest to its ends, along that side; the outline joins them to
// the lines and curves it keeps at their own ends. What a folded piece and
// its fold enclose between them lies beyond that side, outside the pixels
// painted: such a loop only adds to the cover of the rows it crosses left
// of them, and adds nothing there (it leaves each row as often as it
// enters it), so every pixel painted gets exactly the coverage the path
// gives it. What reaches into keep is kept as it is, curves whole.
constexpr double kFoldMargin = 4;
// (Folded when the outline reaches beyond the tile by more than this.)
constexpr double kFoldReach = 8;

class OutlineFolder
{
public:
    explicit OutlineFolder(const QRectF& keep) : m_keep(keep) {}

    QPainterPath Fold(const QPainterPath& path)
    {
        m_out = QPainterPath();
        m_out.setFillRule(path.fillRule());
        m_out.reserve(path.elementCount() + 16);
        bool open = false;
        WalkPath(
            path,
            [&](const QPointF& p) {
                if (open)
                    Close();
                m_out.moveTo(p);
                m_start = m_cur = m_at = p;
                open = true;
            },
            [&](const QPointF& p) { Line(p); },
            [&](const QPointF& c1, const QPointF& c2, const QPointF& end) { Curve(c1, c2, end); });
        if (open)
            Close();
        return m_out;
    }

private:
    // Whether the points all lie beyond one side of keep.
    bool Beyond(const QPointF* pts, int count) const
    {
        bool left = true, right = true, above = true, below = true;
        for (int k = 0; k < count; ++k) {
            left = left && pts[k].x() < m_keep.left();
            right = right && pts[k].x() > m_keep.right();
            above = above && pts[k].y() < m_keep.top();
            below = below && pts[k].y() > m_keep.bottom();
        }
        return left || right || above || below;
    }
    QPointF Nearest(const QPointF& p) const
    {
        return QPointF(std::clamp(p.x(), m_keep.left(), m_keep.right()),
                       std::clamp(p.y(), m_keep.top(), m_keep.bottom()));
    }
    // The outline to `to`, folded: from the current point's nearest point
    // of keep.
    void FoldTo(const QPointF& to)
    {
        const QPointF from = Nearest(m_cur);
        if (m_at != from)
            m_out.lineTo(from);
        m_at = Nearest(to);
        m_out.lineTo(m_at);
    }
    // Back on the outline at the current point, for a part kept.
    void Rejoin()
    {
        if (m_at != m_cur)
            m_out.lineTo(m_cur);
        m_at = m_cur;
    }
    void Line(const QPointF& p)
    {
        const QPointF pts[2] = {m_cur, p};
        if (Beyond(pts, 2)) {
            FoldTo(p);
        } else {
            Rejoin();
            m_out.lineTo(p);
            m_at = p;
        }
        m_cur = p;
    }
    void Curve(const QPointF& c1, const QPointF& c2, const QPointF& end)
    {
        const QPointF pts[4] = {m_cur, c1, c2, end};
        m_ends.clear();
        if (Pieces(pts, 0)) {
            for (const QPointF& p : m_ends) {
                FoldTo(p);
                m_cur = p;
            }
            FoldTo(end);
        } else {
            Rejoin();
            m_out.cubicTo(c1, c2, end);
            m_at = end;
        }
        m_cur = end;
    }
    // Cuts the curve in halves until every piece lies beyond a side of
    // keep, keeping the ends between pieces in order; false when a piece
    // still reaches keep after kFoldDepth cuts.
    bool Pieces(const QPointF* pts, int depth)
    {
        if (Beyond(pts, 4))
            return true;
        if (depth == kFoldDepth)
            return false;
        const QPointF a = (pts[0] + pts[1]) * 0.5, b = (pts[1] + pts[2]) * 0.5, c = (pts[2] + pts[3]) * 0.5;
        const QPointF ab = (a + b) * 0.5, bc = (b + c) * 0.5, mid = (ab + bc) * 0.5;
        const QPointF first[4] = {pts[0], a, ab, mid}, second[4] = {mid, bc, c, pts[3]};
        if (!Pieces(first, depth + 1))
            return false;
        m_ends.push_back(mid);
        return Pieces(second, depth + 1);
    }
    // The subpath's closing line (fills close every subpath), then back at
    // its start.
    void Close()
    {
        if (m_cur != m_start)
            Line(m_start);
        if (m_at != m_start)
            m_out.lineTo(m_start);
        m_at = m_start;
    }

    static constexpr int kFoldDepth = 6;
    const QRectF m_keep;
    QPainterPath m_out;
    QPointF m_start, m_cur, m_at; // the subpath's start, the outline's point, the folded outline's
    std::vector<QPointF> m_ends;
};

// Sides of the tiles painted in parallel: 64-aligned, so that no two jobs
// write one tile of a channel.
constexpr int kParallelTile = 512;

// Tiles of a dense drawing: one whose paths hold more than
// kDenseElements elements for each 64 x 64 cell of its content (thousands
// of glyphs along a short path). Qt's antialiasing rasteriser goes through
// a fill's whole outline once for each band of rows its cell memory holds,
// and a row holds a cell for every pixel an edge crosses: on a narrow tile
// a band holds more rows, and the tile's fill holds only the subpaths that
// meet it.
constexpr int kDenseTile = 64;
constexpr int kDenseElements = 256;
constexpr int kDenseElementBytes = 80;
constexpr int kDenseBudget = 24 << 20;

} // namespace

namespace {

// The brush of the fill: white (the gradient's mask) or the fill's colour,
// at the fill's opacity; none without a fill.
QBrush FillBrush(const ShapeDrawing& d, bool hasFill, bool gradient)
{
    if (!hasFill)
        return QBrush(Qt::NoBrush);
    const double fillAlpha = d.fill->gradientParams.opacity / 100.0;
    QColor white(Qt::white);
    white.setAlphaF(std::min(1.0, std::max(0.0, fillAlpha)));
    return QBrush(gradient ? white : ToColour(d.fill->color, fillAlpha));
}

QPen StrokePenOf(const ShapeDrawing& d, bool hasStroke, bool gradient)
{
    if (!hasStroke)
        return QPen(Qt::NoPen);
    return StrokePen(*d.stroke, gradient ? QColor(Qt::white) : ToColour(d.stroke->color, d.stroke->opacity / 100.0));
}

// A drawing of one solid colour (a fill or a stroke alone, or both of one
// colour) has that colour at every pixel it does not leave transparent,
// whatever its alpha there. Gives the colour as the painter writes it
// opaque, a B, G, R, A pixel (alpha 255).
bool OneColourOf(bool hasFill, bool hasStroke, bool gradient, const QBrush& fill, const QBrush& stroke,
                 uint32_t& colour)
{
    if (gradient || !(hasFill || hasStroke))
        return false;
    const uint32_t f = hasFill ? uint32_t(fill.color().rgba64().toArgb32()) | 0xff000000u : 0;
    const uint32_t s = hasStroke ? uint32_t(stroke.color().rgba64().toArgb32()) | 0xff000000u : 0;
    if (hasFill && hasStroke && f != s)
        return false;
    colour = hasFill ? f : s;
    return true;
}

// The straight pixels of a one-colour drawing given that colour wherever
// they have some alpha (the painter's trip through premultiplied values
// rounds the colour of faint pixels away from it); pixels of no alpha are
// zero.
void SetOneColour(uint8_t* bits, int stride, int width, int height, uint32_t colour)
{
    const uint32_t rgb = colour & 0x00ffffffu;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(bits + ptrdiff_t(y) * stride);
        int x = 0;
#if defined(__SSE2__)
        const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
        const __m128i colourBits = _mm_set1_epi32(int(rgb));
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= width; x += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i alpha = _mm_and_si128(_mm_loadu_si128(at), alphaBits);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            _mm_storeu_si128(at, _mm_or_si128(alpha, _mm_andnot_si128(clear, colourBits)));
        }
#endif
        for (; x < width; ++x) {
            const uint32_t a = row[x] & 0xff000000u;
            row[x] = a ? (a | rgb) : 0;
        }
    }
}

// Fills the plane's colour channels throughout with an opaque B, G, R, A
// colour, converted as the painted pixels are; the alpha channel is left as
// it is. False (nothing written) when the colour cannot be laid so.
bool FillColourChannels(PixelPlane& plane, uint32_t colour, const CMM::cProcessing* converter)
{
    if (plane.Width() <= 0 || plane.Height() <= 0 || !plane.HasChannel(DataStorage::kChannelAlpha))
        return false;
    alignas(8) uint8_t pixel[PixelFormat::kMaxChannels * 8] = {};
    PixelFormat format = PixelFormat::Bgra8();
    if (converter) {
        format = DataStorage::PixelFormatFromCMMFormat(converter->DestinationFormat());
        if (format.Count() == 0 || size_t(format.PixelSize()) > sizeof pixel)
            return false;
        converter->Process(&colour, pixel, 1);
    } else {
        std::memcpy(pixel, &colour, 4);
    }
    PixelFormat::Pair colours[PixelFormat::kMaxChannels + 1];
    for (int i = 0; i < format.Count(); ++i)
        colours[i] = {format.Id(i) == DataStorage::kChannelAlpha ? 0 : format.Id(i), format.Type(i)};
    colours[format.Count()] = {-1, 0};
    plane.FillRect(plane.Bounds(), pixel, PixelFormat(colours));
    return true;
}

// The tiles of a w x h drawing, side at most `side`.
std::vector<RectI> CutTiles(int w, int h, int side)
{
    const int tw = std::min(w, side), th = std::min(h, side);
    std::vector<RectI> tiles;
    for (int y = 0; y < h; y += th)
        for (int x = 0; x < w; x += tw)
            tiles.push_back(RectI(x, y, x + tw, y + th).Intersected(RectI(0, 0, w, h)));
    return tiles;
}

} // namespace

namespace Private {

// The fill and then the stroke over it (as the pen's outline), painted
// tile by tile on the calling job's scratch image: into the plane, or as
// the gradient's fill mask (alpha) and the stroke's alpha plane.
struct ShapeTilePainter
{
    ShapeTilePainter(const ShapeDrawing& drawing, PixelPlane& target, DataChannel* fill, PixelPlane* stroke,
                     const CMM::cProcessing* conv)
        : d(drawing), plane(target), fillMask(fill), strokePlane(stroke), converter(conv),
          hasFill(d.fill->mode != ShapeFill::kNone && d.fill->gradientParams.opacity != 0),
          hasStroke(d.stroke->mode != 0), gradient(d.fill->mode == ShapeFill::kGradient),
          brush(FillBrush(d, hasFill, gradient)), strokePen(StrokePenOf(d, hasStroke, gradient)),
          stretch(StretchOf(ToQTransform(d.placement.matrix))), fillParts(CutLongLines(*d.path, stretch)),
          strokeParts(hasStroke ? CutLongLines(StrokeOutline(*d.path, strokePen), stretch) : QPainterPath()),
          strokeBrush(hasStroke ? strokePen.brush() : QBrush()), forward(ToQTransform(d.placement.matrix)),
          oneColour(OneColourOf(hasFill, hasStroke, gradient, brush, strokeBrush, colour)),
          alongRowsAndColumns(oneColour && d.antialias && AlongRowsAndColumns())
    {}

    // Whether the whole fill and stroke outlines run along the rows and the
    // columns where they are painted (so does every part of them a tile
    // paints, folded or not): then every tile of the drawing is painted so,
    // and the pixels do not depend on how it is cut into tiles.
    bool AlongRowsAndColumns() const
    {
        thread_local RectilinearCoverage probe;
        return (!hasFill || probe.Set(fillParts.Path(), forward, 1, 1)) &&
               (!hasStroke || gradient || probe.Set(strokeParts.Path(), forward, 1, 1));
    }

    // False when nothing of the path reaches the tile: it is cleared with
    // the rest (alpha only), not painted. The path's subpaths that cannot
    // reach it are left out. alphaOnly: the plane's colour channels hold
    // the drawing's one colour already.
    bool Paint(const RectI& tile, bool alphaOnly) const
    {
        const QImage* image = PaintImage(tile);
        if (!image)
            return false;
        const int stride = int(image->bytesPerLine());
        if (alphaOnly) {
            CopyImageByteChannel(plane, DataStorage::kChannelAlpha, *image, tile);
            return true;
        }
        if (!fillMask) {
            WriteBgraBlock(plane, tile, image->constBits(), stride, converter);
            return true;
        }
        const int bw = tile.x2 - tile.x1, bh = tile.y2 - tile.y1;
        QImage& scratch = const_cast<QImage&>(*image);
        CopyImageByteChannel(plane, DataStorage::kChannelAlpha, scratch, tile);
        if (strokePlane) {
            const QPainterPath strokeHere = strokeParts.Meeting(Reach(tile));
            ClearImageRows(scratch.bits(), 0, 0, bw, bh, stride);
            QPainter again(&scratch);
            again.setRenderHint(QPainter::Antialiasing, d.antialias);
            again.setTransform(forward * QTransform::fromTranslate(-tile.x1, -tile.y1), false);
            again.fillPath(strokeHere, strokeBrush);
            again.end();
            CopyImageByteChannel(*strokePlane, DataStorage::kChannelAlpha, scratch, tile);
        }
        return true;
    }

    // The path coordinates around the tile that its subpaths must meet.
    QRectF Reach(const RectI& tile) const
    {
        const RectI clip = Outward(MapRect(d.placement.inverse, RectD(tile.x1, tile.y1, tile.x2, tile.y2)));
        return QRectF(clip.x1 - 1, clip.y1 - 1, clip.x2 - clip.x1 + 2, clip.y2 - clip.y1 + 2);
    }

    // The part of the plane that tile shows (path coordinates, whole
    // pixels out) into clip, and the fill's and the stroke's subpaths that
    // meet it; false when nothing of the path can reach the tile.
    bool OutlinesMeeting(const RectI& tile, RectI& clip, QPainterPath& fillHere, QPainterPath& strokeHere) const
    {
        const RectD src = MapRect(d.placement.inverse, RectD(tile.x1, tile.y1, tile.x2, tile.y2));
        if (!(src.x2 > src.x1 && src.y2 > src.y1) || d.path->isEmpty())
            return false;
        clip = Outward(src);
        const QRectF reach(clip.x1 - 1, clip.y1 - 1, clip.x2 - clip.x1 + 2, clip.y2 - clip.y1 + 2);
        fillHere = hasFill ? fillParts.Meeting(reach) : QPainterPath();
        strokeHere = hasStroke ? strokeParts.Meeting(reach) : QPainterPath();
        return !fillHere.isEmpty() || !strokeHere.isEmpty();
    }

    // For a drawing laid from its exact coverage (alongRowsAndColumns):
    // the alpha it paints over tile, the tile's top left at (0, 0), into
    // alpha (empty when nothing reaches the tile). False for other
    // drawings.
    bool ExactAlpha(const RectI& tile, RectilinearAlpha& alpha) const
    {
        alpha.Clear();
        if (!alongRowsAndColumns)
            return false;
        const RectD src = MapRect(d.placement.inverse, RectD(tile.x1, tile.y1, tile.x2, tile.y2));
        if (!(src.x2 > src.x1 && src.y2 > src.y1) || d.path->isEmpty())
            return true;
        // The whole outlines: a closed subpath that misses the tile covers
        // nothing in it (no subpaths are picked out for the sweep).
        return SetExactAlpha(
            hasFill ? fillParts.Path() : QPainterPath(), hasStroke ? strokeParts.Path() : QPainterPath(),
            forward * QTransform::fromTranslate(-tile.x1, -tile.y1), tile.x2 - tile.x1, tile.y2 - tile.y1, alpha);
    }

    bool SetExactAlpha(const QPainterPath& fillHere, const QPainterPath& strokeHere, const QTransform& toTile, int bw,
                       int bh, RectilinearAlpha& alpha) const
    {
        const bool fills = hasFill && !fillHere.isEmpty(), strokes = hasStroke && !gradient && !strokeHere.isEmpty();
        return alpha.Set(fills ? &fillHere : nullptr, uint8_t(brush.color().alpha()), strokes ? &strokeHere : nullptr,
                         uint8_t(strokeBrush.color().alpha()), toTile, bw, bh);
    }

    // The fill and (for solid paint) the stroke of the tile painted on the
    // calling thread's straight scratch image (or into, a straight image at
    // least as large as the tile), the tile's top left at (0, 0); null when
    // nothing of the path reaches the tile. A one-colour drawing may be
    // painted into an 8-bit alpha image instead: its alpha alone, the same
    // values as the straight image's alpha.
    const QImage* PaintImage(const RectI& tile, QImage* into = nullptr) const
    {
        const bool alphaOnly = into && into->format() == QImage::Format_Alpha8;
        if (alphaOnly && !oneColour)
            return nullptr;
        const int bw = tile.x2 - tile.x1, bh = tile.y2 - tile.y1;
        // (The scratch image is no larger.)
        if (!into && (bw > kScratchMaxSide || bh > kScratchMaxSide))
            return nullptr;
        RectI clip;
        QPainterPath fillHere, strokeHere;
        if (!OutlinesMeeting(tile, clip, fillHere, strokeHere))
            return nullptr;
        QImage& image = into ? *into : ThreadScratchImage(bw, bh, false);
        const int stride = int(image.bytesPerLine());
        const QTransform toTile = forward * QTransform::fromTranslate(-tile.x1, -tile.y1);
        // A shape reaching far beyond the tile keeps only what reaches near
        // it (the tile less a margin, in the path's axis-aligned
        // coordinates), for Qt's rasteriser: an outline along the rows and
        // columns is laid whole (its edges beyond the tile cost nothing).
        if (d.antialias && toTile.type() <= QTransform::TxScale && !alongRowsAndColumns) {
            const QTransform back = toTile.inverted();
            const QRectF keep =
                back.mapRect(QRectF(-kFoldMargin, -kFoldMargin, bw + 2 * kFoldMargin, bh + 2 * kFoldMargin));
            const QRectF wide =
                back.mapRect(QRectF(-kFoldReach, -kFoldReach, bw + 2 * kFoldReach, bh + 2 * kFoldReach));
            OutlineFolder folder(keep);
            if (!fillHere.isEmpty() && !wide.contains(fillHere.controlPointRect()))
                fillHere = folder.Fold(fillHere);
            if (!strokeHere.isEmpty() && !wide.contains(strokeHere.controlPointRect()))
                strokeHere = folder.Fold(strokeHere);
        }
        if (alongRowsAndColumns && PaintAlongRowsAndColumns(fillHere, strokeHere, toTile, bw, bh, image, alphaOnly))
            return &image;
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing, d.antialias);
        painter.setTransform(toTile, false);
        painter.setClipRect(QRectF(clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1), Qt::ReplaceClip);
        if (alphaOnly) {
            uint8_t* const bits = image.bits();
            for (int y = 0; y < bh; ++y)
                std::memset(bits + ptrdiff_t(y) * stride, 0, size_t(bw));
        } else {
            ClearImageRows(image.bits(), 0, 0, bw, bh, stride);
        }
        if (hasFill)
            painter.fillPath(fillHere, brush);
        if (hasStroke && !gradient)
            painter.fillPath(strokeHere, strokeBrush);
        painter.end();
        if (oneColour && !alphaOnly)
            SetOneColour(image.bits(), stride, bw, bh, colour);
        return &image;
    }

    // A drawing of one colour whose outlines all run along the rows and the
    // columns of the tile (rectangles and their mitred strokes) painted
    // without the painter, as it would paint them: the fill's coverage laid
    // onto the cleared tile at its alpha, the stroke's over it. False,
    // nothing painted, for other outlines.
    bool PaintAlongRowsAndColumns(const QPainterPath& fillHere, const QPainterPath& strokeHere,
                                  const QTransform& toTile, int bw, int bh, QImage& image, bool alphaOnly) const
    {
        thread_local RectilinearAlpha exact;
        thread_local std::vector<uint8_t> alphaRows;
        if (!SetExactAlpha(fillHere, strokeHere, toTile, bw, bh, exact))
            return false;
        uint8_t* rows = nullptr;
        size_t stride = 0;
        if (alphaOnly) {
            rows = image.bits();
            stride = size_t(image.bytesPerLine());
        } else {
            alphaRows.resize(size_t(bw) * size_t(bh));
            rows = alphaRows.data();
            stride = size_t(bw);
        }
        exact.Lay(rows, stride, 0, 0, bw, bh);
        if (!alphaOnly) {
            // Straight pixels of the colour wherever they have some alpha.
            const uint32_t rgb = colour & 0x00ffffffu;
            for (int y = 0; y < bh; ++y) {
                uint32_t* out = reinterpret_cast<uint32_t*>(image.bits() + ptrdiff_t(y) * image.bytesPerLine());
                const uint8_t* a = rows + size_t(y) * stride;
                for (int x = 0; x < bw; ++x)
                    out[x] = a[x] ? (uint32_t(a[x]) << 24) | rgb : 0;
            }
        }
        return true;
    }

    const ShapeDrawing& d;
    PixelPlane& plane;
    DataChannel* const fillMask;
    PixelPlane* const strokePlane;
    const CMM::cProcessing* const converter;
    const bool hasFill, hasStroke, gradient;
    const QBrush brush;
    const QPen strokePen;
    const double stretch;
    const SubpathIndex fillParts, strokeParts;
    const QBrush strokeBrush;
    const QTransform forward;
    // A drawing of one solid colour, and that colour (an opaque B, G, R, A
    // pixel).
    uint32_t colour = 0;
    const bool oneColour;
    const bool alongRowsAndColumns;
};

} // namespace Private

namespace {
using Private::ShapeTilePainter;

void BuildReachMap(const Private::ShapeTilePainter& p, const QSize& content, std::vector<uint8_t>& out, int& outX,
                   int& outY);
int CoverOf(const std::vector<uint8_t>& cells, int cellsX, int cellsY, const RectI& rect);
} // namespace

void RenderShapeDrawing(const ShapeDrawing& d, PixelPlane& plane, BlendPool& pool, RectList* changed)
{
    const int w = d.content.width(), h = d.content.height();

    // 4.-5. What the old plane showed outside the new content, and the size.
    RectList clear;
    if (plane.Width() > 0 && plane.Height() > 0) {
        clear = RectList(RectI(0, 0, plane.Width(), plane.Height()));
        clear.SubtractRect(RectI(0, 0, w, h));
    }
    const QSize size = RenderedPlaneSize(plane.Width(), plane.Height(), w, h);
    if (size != plane.Size()) {
        const int type = plane.GetCommonType() ? plane.GetCommonType() : -1;
        PixelPlane fresh(RenderedPlaneMask(plane), type, size, plane.Profile());
        plane.Swap(fresh);
    }

    // 6.-7.
    DataChannel *fillMask = nullptr, *strokeMask = nullptr;
    PrepareFillChannels(*d.fill, *d.stroke, pool, plane, fillMask, strokeMask);
    const CMM::cProcessing::ptr_t converter = MakeBgraConverter(plane);

    // 8. Tiles: up to the scratch image's largest side; cut finer, on the
    // 64 grid, when the job pool has threads to paint them side by side,
    // and finest for a dense drawing.
    const double cells64 = std::ceil(w / 64.0) * std::ceil(h / 64.0);
    const bool dense = d.path->elementCount() > kDenseElements * cells64;
    const bool large = dense ? w > kDenseTile || h > kDenseTile : w > kParallelTile || h > kParallelTile;
    // (The pool is made by its first use: ask for it before counting.)
    const bool parallel = large && !JobsPool::IsSerial() && (JobsPool::instance(), JobsPool::ThreadCount() > 1);
    const std::vector<RectI> tiles = CutTiles(w, h, dense ? kDenseTile : parallel ? kParallelTile : kScratchMaxSide);

    // 9. Pens and brush.
    PixelPlane* strokePlane = strokeMask ? &ShapesFillCache(pool).strokePlane : nullptr;
    const ShapeTilePainter painter(d, plane, fillMask, strokePlane, converter.get());
    // The channels the tiles write are made private here, once: the jobs
    // then only write tiles of their own.
    for (int id = 1; id <= 30; ++id)
        if (plane.HasChannel(id))
            plane.GetChannelForWrite(id);
    if (strokePlane)
        strokePlane->GetChannelForWrite(DataStorage::kChannelAlpha);
    // A drawing of one colour keeps that colour in every pixel of the
    // colour channels (uniform tiles, shared) and its shape in the alpha
    // alone.
    const bool alphaOnly = painter.oneColour && !fillMask && FillColourChannels(plane, painter.colour, converter.get());
    const PixelFormat alphaOfBgra(std::vector<int>{0, 0, 0, DataStorage::kChannelAlpha}, -1);
    const PixelFormat alphaAlone(std::vector<int>{DataStorage::kChannelAlpha}, -1);

    // 10.-11. Each tile with its own painter. A solid drawing writes only
    // the 64-pixel tiles of the plane that it reaches, and one it covers
    // all alike as that one value, so that the plane's memory follows what
    // is drawn (the others are cleared with the rest).
    // (A dense drawing reaches about every tile: it goes without the map,
    // which would flatten all its curves first.)
    std::vector<uint8_t> cells;
    int cellsX = 0, cellsY = 0;
    if (!fillMask && !dense)
        BuildReachMap(painter, d.content, cells, cellsX, cellsY);
    std::vector<uint8_t> painted(tiles.size(), 0);
    std::vector<std::vector<RectI>> written(tiles.size());
    auto paintTiles = [&](uint32_t from, uint32_t to) {
        JobsPool::SerialScope serial;
        for (uint32_t t = from; t < to; ++t) {
            const RectI& tile = tiles[t];
            if (tile.IsEmpty())
                continue;
            if (cells.empty()) {
                if (painter.Paint(tile, alphaOnly))
                    painted[t] = 1;
                continue;
            }
            std::vector<RectI>& parts = written[t];
            std::vector<int> covers;
            for (int y = tile.y1; y < tile.y2; y += 64)
                for (int x = tile.x1; x < tile.x2; x += 64) {
                    const RectI part(x, y, std::min(x + 64, tile.x2), std::min(y + 64, tile.y2));
                    const int cover = CoverOf(cells, cellsX, cellsY, part);
                    if (cover >= 0) {
                        parts.push_back(part);
                        covers.push_back(cover);
                    }
                }
            const QImage* image = parts.empty() ? nullptr : painter.PaintImage(tile);
            if (!image) {
                parts.clear();
                continue;
            }
            painted[t] = 1;
            const int stride = int(image->bytesPerLine());
            for (size_t k = 0; k < parts.size(); ++k) {
                const RectI& part = parts[k];
                const uint8_t* bits =
                    image->constBits() + size_t(part.y1 - tile.y1) * size_t(stride) + size_t(part.x1 - tile.x1) * 4;
                if (alphaOnly && covers[k] > 0)
                    plane.FillRect(part, bits + 3, alphaAlone);
                else if (alphaOnly)
                    DataStorage::setPlaneData(plane, part, bits, unsigned(stride), alphaOfBgra);
                else if (covers[k] > 0 && !converter)
                    plane.FillRect(part, bits, PixelFormat::Bgra8());
                else
                    WriteBgraBlock(plane, part, bits, stride, converter.get());
            }
        }
    };
    if (parallel) {
        // A dense drawing's tile holds its share of the outlines while it
        // is painted (the tile's path, Qt's copies of it and its flattened
        // curves: about kDenseElementBytes an element): as many tiles side
        // by side as keep that within kDenseBudget.
        int limit = 0;
        if (dense) {
            const double share = double(d.path->elementCount()) / double(tiles.size()) * kDenseElementBytes;
            limit = int(std::clamp(double(kDenseBudget) / share, 1.0, 64.0));
        }
        JobsPool::ParallelFor(0, uint32_t(tiles.size()), paintTiles, 1, limit);
    } else
        paintTiles(0, uint32_t(tiles.size()));
    RectList drawn;
    for (size_t t = 0; t < tiles.size(); ++t) {
        if (painted[t] && cells.empty()) {
            drawn.Add(tiles[t]);
        } else if (!tiles[t].IsEmpty()) {
            RectList rest(tiles[t]);
            for (const RectI& part : written[t]) {
                drawn.Add(part);
                rest.SubtractRect(part);
            }
            clear.Unite(rest);
        }
    }

    // 12.
    if (fillMask)
        ComposeGradientFill(d.documentSize, d.planeOrigin, *d.fill, pool, strokeMask, plane, fillMask);

    // 13.
    if (changed) {
        *changed = drawn;
        changed->Unite(clear);
    }
    clear.Subtract(drawn);
    ClearAlpha(plane, clear);
}

ShapesLayer::sDataHolder::Drawn ShapesLayer::sDataHolder::SetUpDrawing(BlendPool& pool, ShapeDrawing& d) const
{
    // 1. Nothing to draw.
    const DataStorage::VRect b = paths ? paths->Bounds(pool) : DataStorage::VRect{};
    const bool noFill = fill.mode == ShapeFill::kNone || fill.gradientParams.opacity == 0;
    if (!(b.right > b.left || b.bottom > b.top) || (noFill && stroke.mode == 0))
        return Drawn::kCleared;
    // 2.-3. Plane origin and the placement of the paths in plane pixels.
    const double outset = StrokeOutset();
    QPoint planeOrigin;
    if (!PlaneOriginOf(originX, originY, outset, planeOrigin)) {
        qCWarning(lcDoc()) << "layer at" << originX << "," << originY << "not rendered";
        return Drawn::kCleared;
    }
    XFormUtils::Transform placement;
    XFormUtils::TransformReset(placement);
    XFormUtils::SetParams(placement, params);
    XFormUtils::TransformSetRect(placement, originX - planeOrigin.x(), originY - planeOrigin.y(), b.right - b.left,
                                 b.bottom - b.top);
    const RectD m = MapRect(placement.matrix, RectD(0, 0, b.right - b.left, b.bottom - b.top));
    // The plane starts at the placed paths' left less the outset, rounded
    // down; it ends at their right plus the outset, rounded up. (The
    // outset cut to whole pixels would lose up to a pixel and a half of a
    // stroke whose outset or origin has a fraction.)
    const double cw = std::ceil(m.x2 + outset);
    const double ch = std::ceil(m.y2 + outset);
    if (!(cw >= 1) || !(ch >= 1))
        return Drawn::kUntouched;
    if (cw > kMaxPlaneSide || ch > kMaxPlaneSide || cw * ch > double(kMaxPlanePixels)) {
        qCWarning(lcDoc()) << "shapes layer of" << cw << "x" << ch << "pixels not rendered";
        return Drawn::kCleared;
    }
    d.path = &paths->CachedPath(pool);
    d.fill = &fill;
    d.stroke = &stroke;
    d.placement = placement;
    d.content = QSize(int(cw), int(ch));
    d.planeOrigin = planeOrigin;
    d.antialias = true;
    return Drawn::kDrawn;
}

void ShapesLayer::sDataHolder::Render(const QSize& documentSize, BlendPool& pool, RectList* changed)
{
    renderedDocumentSize = documentSize;
    ShapeDrawing d;
    const Drawn drawn = SetUpDrawing(pool, d);
    if (drawn == Drawn::kCleared) {
        const RectI whole(0, 0, plane.Width(), plane.Height());
        if (plane.Width() > 0 && plane.Height() > 0) {
            ClearAlpha(plane, RectList(whole));
            if (changed)
                *changed = RectList(whole);
        }
        return;
    }
    if (drawn == Drawn::kUntouched)
        return;
    d.documentSize = documentSize;
    // The painter path lives in the pool: keep a copy while the pool's
    // caches may be touched by the gradient code.
    const QPainterPath path = *d.path;
    d.path = &path;
    RenderShapeDrawing(d, plane, pool, changed);
}

ShapePiecePainter::ShapePiecePainter(const ShapesLayer::sDataHolder& holder, BlendPool& pool)
{
    for (std::atomic<uint64_t>& kept : m_classPixels)
        kept.store(0, std::memory_order_relaxed);
    if (!Paints(holder) || holder.SetUpDrawing(pool, m_drawing) != ShapesLayer::sDataHolder::Drawn::kDrawn)
        return;
    m_path = *m_drawing.path;
    m_drawing.path = &m_path;
    m_painter.reset(new Private::ShapeTilePainter(m_drawing, m_unwritten, nullptr, nullptr, nullptr));
    MapReach();
}

namespace {

// Side of the cells of a piece painter's map of where its drawing reaches.
constexpr int kReachCell = 16;
// The map is made when its edge pieces and crossing tests stay below this.
constexpr int64_t kReachBudget = int64_t(1) << 24;
// A map cell that an outline passes near; the others are 0 or the bits of
// the painted parts (1 the fill, 2 the stroke) that enclose them.
constexpr uint8_t kEdgeCell = 0x80;

// The cells of a cellsX x cellsY map (kReachCell pixels a side) that the
// closed polygons' edges pass through or near (within 2 pixels), set to
// kEdgeCell;
// false when that takes more than budget pieces.
bool MarkEdgeCells(const QList<QPolygonF>& polygons, int cellsX, int cellsY, std::vector<uint8_t>& cells,
                   int64_t& budget)
{
    constexpr double kNear = 2.0, kStep = kReachCell / 2.0;
    for (const QPolygonF& poly : polygons) {
        const int n = int(poly.size());
        for (int i = 0; i < n; ++i) {
            const QPointF p = poly[i], q = poly[(i + 1) % n];
            const double len = std::hypot(q.x() - p.x(), q.y() - p.y());
            if (!std::isfinite(len))
                return false;
            const int64_t pieces = int64_t(std::min(len / kStep, 1e12)) + 1;
            budget -= pieces;
            if (budget < 0)
                return false;
            const auto mark = [&](double x0, double y0, double x1, double y1) {
                const int cx0 = int(std::clamp(std::floor((std::min(x0, x1) - kNear) / kReachCell), 0.0, cellsX - 1.0));
                const int cx1 = int(std::clamp(std::floor((std::max(x0, x1) + kNear) / kReachCell), 0.0, cellsX - 1.0));
                const int cy0 = int(std::clamp(std::floor((std::min(y0, y1) - kNear) / kReachCell), 0.0, cellsY - 1.0));
                const int cy1 = int(std::clamp(std::floor((std::max(y0, y1) + kNear) / kReachCell), 0.0, cellsY - 1.0));
                for (int cy = cy0; cy <= cy1; ++cy)
                    for (int cx = cx0; cx <= cx1; ++cx)
                        cells[size_t(cy) * size_t(cellsX) + size_t(cx)] = kEdgeCell;
            };
            // An edge along a row or a column marks the cells of its pieces
            // at once: they are the cells about its two ends.
            if (p.x() == q.x() || p.y() == q.y()) {
                mark(p.x(), p.y(), p.x() + (q.x() - p.x()), p.y() + (q.y() - p.y()));
                continue;
            }
            for (int64_t k = 0; k < pieces; ++k) {
                const double t0 = double(k) / double(pieces), t1 = double(k + 1) / double(pieces);
                mark(p.x() + (q.x() - p.x()) * t0, p.y() + (q.y() - p.y()) * t0, p.x() + (q.x() - p.x()) * t1,
                     p.y() + (q.y() - p.y()) * t1);
            }
        }
    }
    return true;
}

// The cells no edge comes near whose middle the closed polygons enclose by
// the rule, given bit (crossings of each row's middle line counted from the
// left); false when that takes more than budget crossing tests.
bool MarkInsideCells(const QList<QPolygonF>& polygons, Qt::FillRule rule, int cellsX, int cellsY,
                     const std::vector<uint8_t>& edges, uint8_t bit, std::vector<uint8_t>& cells, int64_t& budget)
{
    int64_t points = 0;
    for (const QPolygonF& poly : polygons)
        points += poly.size();
    budget -= points * cellsY;
    if (budget < 0)
        return false;
    std::vector<std::pair<double, int>> crossings;
    for (int cy = 0; cy < cellsY; ++cy) {
        const double y = cy * kReachCell + kReachCell / 2.0;
        crossings.clear();
        for (const QPolygonF& poly : polygons) {
            const int n = int(poly.size());
            for (int i = 0; i < n; ++i) {
                const QPointF p = poly[i], q = poly[(i + 1) % n];
                if ((p.y() <= y) == (q.y() <= y))
                    continue;
                const double x = p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
                crossings.emplace_back(x, q.y() > p.y() ? 1 : -1);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        size_t next = 0;
        int winding = 0;
        for (int cx = 0; cx < cellsX; ++cx) {
            const double x = cx * kReachCell + kReachCell / 2.0;
            while (next < crossings.size() && crossings[next].first < x)
                winding += crossings[next++].second;
            const size_t at = size_t(cy) * size_t(cellsX) + size_t(cx);
            if (!edges[at] && (rule == Qt::WindingFill ? winding != 0 : (winding & 1) != 0))
                cells[at] |= bit;
        }
    }
    return true;
}

// The map of the cells (kReachCell pixels a side) of a drawing of the
// given content that the painter's fill and stroke reach: kEdgeCell where
// an outline passes near, else the bits of the parts that enclose the
// cell. Left empty for a path too long to map.
void BuildReachMap(const Private::ShapeTilePainter& p, const QSize& content, std::vector<uint8_t>& out, int& outX,
                   int& outY)
{
    out.clear();
    outX = outY = 0;
    const int w = content.width(), h = content.height();
    const int cellsX = (w + kReachCell - 1) / kReachCell, cellsY = (h + kReachCell - 1) / kReachCell;
    if (cellsX <= 0 || cellsY <= 0 || int64_t(cellsX) * cellsY > kReachBudget)
        return;
    std::vector<uint8_t> edges(size_t(cellsX) * size_t(cellsY), 0);
    int64_t budget = kReachBudget;
    struct Painted
    {
        QList<QPolygonF> polygons;
        Qt::FillRule rule;
        uint8_t bit;
    };
    std::vector<Painted> painted;
    for (int k = 0; k < 2; ++k) {
        if (k == 0 ? !p.hasFill : !p.hasStroke)
            continue;
        const SubpathIndex& parts = k == 0 ? p.fillParts : p.strokeParts;
        QList<QPolygonF> polygons;
        for (size_t i = 0; i < parts.Count(); ++i)
            polygons += parts.At(i).toSubpathPolygons(p.forward);
        if (!MarkEdgeCells(polygons, cellsX, cellsY, edges, budget))
            return;
        painted.push_back(Painted{std::move(polygons), parts.Rule(), uint8_t(k == 0 ? 1 : 2)});
    }
    std::vector<uint8_t> cells = edges;
    for (const Painted& part : painted)
        if (!MarkInsideCells(part.polygons, part.rule, cellsX, cellsY, edges, part.bit, cells, budget))
            return;
    out.swap(cells);
    outX = cellsX;
    outY = cellsY;
}

// How the mapped drawing covers rect (plane pixels): -1 not at all, a
// class above 0 when alike throughout, 0 otherwise (and for no map).
static_assert(ShapePiecePainter::kCoverClasses > std::numeric_limits<uint8_t>::max(), "a cell's value is a class");
int CoverOf(const std::vector<uint8_t>& cells, int cellsX, int cellsY, const RectI& rect)
{
    if (rect.IsEmpty())
        return -1;
    if (cells.empty())
        return 0;
    const int cx0 = std::max(0, rect.x1 / kReachCell), cy0 = std::max(0, rect.y1 / kReachCell);
    const int cx1 = std::min(cellsX - 1, (rect.x2 - 1) / kReachCell);
    const int cy1 = std::min(cellsY - 1, (rect.y2 - 1) / kReachCell);
    // Outside the map (the plane's area beyond the content) nothing is
    // drawn; a rect reaching there is painted when it reaches anything.
    const bool beyond =
        rect.x1 < 0 || rect.y1 < 0 || (rect.x2 - 1) / kReachCell >= cellsX || (rect.y2 - 1) / kReachCell >= cellsY;
    if (cx0 > cx1 || cy0 > cy1)
        return -1;
    const uint8_t first = cells[size_t(cy0) * size_t(cellsX) + size_t(cx0)];
    bool same = !beyond, any = false;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const uint8_t c = cells[size_t(cy) * size_t(cellsX) + size_t(cx)];
            same = same && c == first;
            any = any || c != 0;
        }
    if (!any)
        return -1;
    return same && !(first & kEdgeCell) ? int(first) : 0;
}

} // namespace

void ShapePiecePainter::MapReach() { BuildReachMap(*m_painter, m_drawing.content, m_cells, m_cellsX, m_cellsY); }

uint32_t ShapePiecePainter::ClassPixel(int cls, const RectI& rect) const
{
    if (cls <= 0 || cls >= kCoverClasses)
        return 0;
    for (const std::atomic<uint64_t>& kept : m_classPixels) {
        const uint64_t v = kept.load(std::memory_order_acquire);
        if (v == 0)
            break;
        if (int(v >> 32) == cls)
            return uint32_t(v);
    }
    const QImage* one = Paint(RectI(rect.x1, rect.y1, rect.x1 + 1, rect.y1 + 1));
    uint32_t pixel = 0;
    if (one)
        std::memcpy(&pixel, one->constBits(), 4);
    // (Two threads painting one class at once keep the same pixel twice.)
    const uint64_t entry = (uint64_t(cls) << 32) | pixel;
    for (std::atomic<uint64_t>& kept : m_classPixels) {
        uint64_t expected = 0;
        if (kept.compare_exchange_strong(expected, entry, std::memory_order_acq_rel) || int(expected >> 32) == cls)
            break;
    }
    return pixel;
}

int ShapePiecePainter::Cover(const RectI& rect) const
{
    if (!m_painter)
        return -1;
    return CoverOf(m_cells, m_cellsX, m_cellsY, rect);
}

bool ShapePiecePainter::Reaches(const RectI& rect) const { return CoverOf(m_cells, m_cellsX, m_cellsY, rect) >= 0; }

std::pair<int, int> ShapePiecePainter::ReachedColumns(const RectI& rect) const
{
    if (!m_painter || rect.IsEmpty())
        return {rect.x1, rect.x1};
    if (m_cells.empty())
        return {rect.x1, rect.x2};
    const int cx0 = std::max(0, rect.x1 / kReachCell), cy0 = std::max(0, rect.y1 / kReachCell);
    const int cx1 = std::min(m_cellsX - 1, (rect.x2 - 1) / kReachCell);
    const int cy1 = std::min(m_cellsY - 1, (rect.y2 - 1) / kReachCell);
    int first = -1, last = -1;
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy)
            if (m_cells[size_t(cy) * size_t(m_cellsX) + size_t(cx)] != 0) {
                if (first < 0)
                    first = cx;
                last = cx;
                break;
            }
    if (first < 0)
        return {rect.x1, rect.x1};
    return {std::max(rect.x1, first * kReachCell), std::min(rect.x2, (last + 1) * kReachCell)};
}

ShapePiecePainter::~ShapePiecePainter() = default;

bool ShapePiecePainter::Paints(const ShapesLayer::sDataHolder& holder)
{
    return holder.fill.mode != ShapeFill::kGradient;
}

const QImage* ShapePiecePainter::Paint(const RectI& rect) const
{
    if (!m_painter || rect.IsEmpty() || !Reaches(rect))
        return nullptr;
    return m_painter->PaintImage(rect);
}

bool ShapePiecePainter::OneColour(uint32_t& colour) const
{
    if (!m_painter || !m_painter->oneColour)
        return false;
    colour = m_painter->colour;
    return true;
}

const QImage* ShapePiecePainter::PaintAlpha(const RectI& rect) const
{
    if (!m_painter || !m_painter->oneColour || rect.IsEmpty() || !Reaches(rect))
        return nullptr;
    return m_painter->PaintImage(rect, &ThreadScratchAlpha(rect.x2 - rect.x1, rect.y2 - rect.y1));
}

bool ShapePiecePainter::ExactAlpha(const RectI& rect, RectilinearAlpha& alpha) const
{
    alpha.Clear();
    if (!m_painter || !m_painter->alongRowsAndColumns)
        return false;
    if (rect.IsEmpty() || !Reaches(rect))
        return true;
    return m_painter->ExactAlpha(rect, alpha);
}

bool ShapePiecePainter::PaintInto(const RectI& rect, QImage& image) const
{
    const bool alpha = image.format() == QImage::Format_Alpha8 && m_painter && m_painter->oneColour;
    if (!m_painter || rect.IsEmpty() || !Reaches(rect) || !(image.format() == QImage::Format_ARGB32 || alpha) ||
        image.width() < rect.x2 - rect.x1 || image.height() < rect.y2 - rect.y1)
        return false;
    return m_painter->PaintImage(rect, &image) != nullptr;
}

} // namespace Zorpa::Document
