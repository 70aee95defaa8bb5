// Shaping text into one line of glyph outlines and placing the glyphs along
// a polyline: alignment, letter spacing, wrapping on closed paths, reversal
// and mirroring. Positions along the path are arc lengths in document
// pixels.
#include "document/textshapes/TextOnPathCache.h"

#include "core/MathHelpers.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/GlyphOutlines.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

const char* const kTextOnPathCacheName = "TextOnPathLayerCache";

namespace Private {

namespace {

constexpr double kEpsilon = double(1e-6f);
// Segments shorter than this count for nothing; their length joins the next.
constexpr double kTinySegment = 0.001;
// Glyphs are never laid out wider than this.
constexpr double kLineWidth = 16000;
// Start and end fractions beyond this many path lengths are refused.
constexpr double kMaxFraction = 1.0e6;

int DotsPerMetre(double dpi)
{
    const double v = dpi * 100.0 / 2.54;
    return int(v >= 0 ? v + 0.5 : v - 0.5);
}

bool SamePoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= kEpsilon && std::abs(a.y() - b.y()) <= kEpsilon;
}

struct Segment
{
    QPointF start;
    QPointF dir; // unit
    double length;
};

// The polyline as counted segments: both-axis-degenerate segments skipped,
// tiny ones merged into the next.
std::vector<Segment> Segments(const std::vector<QPointF>& pts)
{
    std::vector<Segment> out;
    if (pts.size() < 2)
        return out;
    QPointF from = pts[0];
    for (size_t i = 1; i < pts.size(); ++i) {
        const QPointF to = pts[i];
        if (SamePoint(from, to))
            continue;
        const double len = QLineF(from, to).length();
        if (len < kTinySegment)
            continue; // merged: the next segment starts where this one did
        out.push_back({from, (to - from) / len, len});
        from = to;
    }
    return out;
}

} // namespace

sTextOnPathLayerCache::sTextOnPathLayerCache() : paintDevice(1, 1, QImage::Format_Mono) { paintDevice.fill(0); }

double sTextOnPathLayerCache::Length() const
{
    double d = 0;
    for (size_t i = 1; i < points.size(); ++i)
        d += QLineF(points[i - 1], points[i]).length();
    return d;
}

void sTextOnPathLayerCache::ShapeText()
{
    if (!(dirty & 1))
        return;
    dirty = (dirty & ~1) | 2;
    items.clear();
    ++shapings;
    if (text.isEmpty())
        return;
    QTextCharFormat resolved = format;
    resolved.setFontFamily(ResolveFontFamily(format.fontFamily()));
    // Point sizes of 0 or less, or not a number, have no glyphs.
    if (!(resolved.fontPointSize() > 0) || resolved.fontPointSize() > 100000)
        return;
    const QFont font(resolved.font(), &paintDevice);
    const QFontMetricsF metrics(font, &paintDevice);
    spaceAdvance = int(metrics.horizontalAdvance(QLatin1Char(' ')));
    twoThirdsHeight = int((metrics.ascent() + metrics.descent()) * 2 / 3);

    QTextLayout layout(text, font, &paintDevice);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = text.size();
    range.format = resolved;
    layout.setFormats({range});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(kLineWidth);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid())
        return;
    std::vector<GlyphOutline> outlines;
    AppendLineGlyphOutlines(layout, 0, QPointF(0, 0), outlines);
    items.reserve(outlines.size());
    for (GlyphOutline& g : outlines)
        items.push_back({g.baseline, std::move(g.path)});
}

namespace {

// A glyph on its way to the path: its advance box's width and centre, and
// where on the path its centre lands.
struct GlyphWork
{
    size_t item;
    double width = 0;
    double centre = 0;
    QPointF point, dir;
    bool blank = false;
};

// The part of a path of length d the text may take: from e, C long, up to
// M = e + C; false when there is none (a path of no length, or fractions
// that are no sensible part of it, would make the walk divide by zero or
// spin).
struct PathSpan
{
    double d = 0, e = 0, C = 0, M = 0;
    bool closed = false;
};

bool SpanOf(const sTextOnPathLayerCache& c, PathSpan& span)
{
    const double d = c.Length();
    if (!(d > 0) || !(std::abs(c.startFraction) <= kMaxFraction) || !(std::abs(c.endFraction) <= kMaxFraction))
        return false;
    double start = d * c.startFraction, end = d * c.endFraction;
    if (start > end)
        start -= std::ceil((start - end) / d) * d;
    const bool closed = c.points.size() > 1 && SamePoint(c.points.front(), c.points.back());
    double C, e;
    if (closed) {
        C = std::min(d, end - start);
        e = std::fmod(start, d);
    } else {
        e = std::min(start, d);
        end = std::min(std::max(end, e), d);
        C = end - e;
    }
    if (!(C > 0))
        return false;
    span = PathSpan{d, e, C, e + C, closed};
    return true;
}

// The glyphs that fit into C, each a letter spacing a apart (a blank one
// a space's advance); sets the cache's overflow when one does not fit.
// v: the extent they take.
std::vector<GlyphWork> Advances(sTextOnPathLayerCache& c, double C, double a, double& v)
{
    std::vector<GlyphWork> work;
    double s = 0;
    v = 0;
    for (size_t i = 0; i < c.items.size(); ++i) {
        const QRectF box = c.items[i].outline.boundingRect();
        GlyphWork w;
        w.item = i;
        if (box.isEmpty()) {
            if (v + c.spaceAdvance > C) {
                c.overflow = true;
                break;
            }
            v += c.spaceAdvance + a;
            w.blank = true;
        } else {
            if (s + box.right() > C) {
                c.overflow = true;
                break;
            }
            w.width = box.right() - box.left();
            w.centre = (box.left() + box.right()) / 2;
            v = s + box.right() + a;
        }
        work.push_back(w);
        s += a;
    }
    if (v > 0)
        v -= a;
    return work;
}

// Where the first glyph's advance starts on the path (E) and the step
// between glyphs (h), by alignment (0 start, 1 centre, 2 end, 3 justified)
// and direction; u, the text's extent, becomes W when justified.
void StartAndStep(const sTextOnPathLayerCache& c, const PathSpan& span, double W, size_t count, double a, double& u,
                  double& E, double& h)
{
    const double d = span.d, e = span.e, M = span.M;
    const bool reversed = (c.pathFlags & 4) != 0;
    const int alignment = c.alignment;
    const double offset = c.offset;
    E = 0;
    h = a;
    if (alignment == 0 || ((alignment == 1 || alignment == 3) && !(W > u))) {
        E = offset + (reversed ? d - M : e);
    } else if (alignment == 2) {
        E = (reversed ? W : M) - u - offset;
    } else if (alignment == 1) {
        E = offset + e + (W - u) / 2;
        if (reversed)
            E = d - (E + u);
    } else {
        E = offset + e;
        if (count > 1) {
            h = (W - u) / double(count - 1);
            u = W;
        }
        if (reversed)
            E = d - (E + u);
    }
    if (span.closed) {
        if (E < 0)
            E += std::ceil(-E / d) * d;
        if (E > d)
            E = std::fmod(E, d);
    }
}

// The distances along the path at which a walk of its segments ends each
// one, summed as the walk sums them, from the distance where it begins: a
// glyph's walk looks its segment up in them instead of walking, and finds
// the same segment at the same distance.
class SegmentEnds
{
public:
    explicit SegmentEnds(const std::vector<Segment>& segs) : m_segs(segs) {}

    // The ends of a walk of count segments (cyclically) from the distance
    // from; false when those sums are not all finite (the walk is walked).
    bool Ready(double from, size_t count)
    {
        if (!m_known || m_from != from || m_ends.size() != count) {
            m_known = true;
            m_from = from;
            m_finite = std::isfinite(from);
            m_ends.resize(count);
            double acc = from;
            for (size_t k = 0; k < count; ++k) {
                acc += m_segs[k % m_segs.size()].length;
                m_ends[k] = acc;
                m_finite = m_finite && std::isfinite(acc);
            }
        }
        return m_finite;
    }

    // The first segment of the walk whose end target does not pass (count
    // when there is none), and the distance where segment k begins.
    size_t First(double target) const
    {
        return size_t(std::lower_bound(m_ends.begin(), m_ends.end(), target) - m_ends.begin());
    }
    double Begins(size_t k) const { return k == 0 ? m_from : m_ends[k - 1]; }

private:
    const std::vector<Segment>& m_segs;
    std::vector<double> m_ends;
    double m_from = 0;
    bool m_known = false, m_finite = true;
};

// Each glyph's centre at its distance along the path (a closed path walked
// cyclically from its first point); a glyph with no place gets no width.
void PointsOnPath(std::vector<GlyphWork>& work, const std::vector<Segment>& segs, const PathSpan& span, double E,
                  double h)
{
    const double d = span.d;
    SegmentEnds ends(segs);
    for (GlyphWork& w : work) {
        if (w.width > 0 && !segs.empty()) {
            const double F = E + w.centre;
            bool found = false;
            const auto place = [&](const Segment& g, double acc) {
                w.point = g.start + g.dir * (F - acc);
                w.dir = g.dir;
                found = true;
            };
            if (span.closed) {
                const double target = std::abs(F);
                const double turns = std::floor(target / d);
                if (!std::isnan(target) && ends.Ready(turns * d, 2 * segs.size())) {
                    const size_t k = ends.First(target);
                    if (k < 2 * segs.size())
                        place(segs[k % segs.size()], ends.Begins(k));
                } else {
                    double acc = turns * d;
                    for (size_t k = 0; k < 2 * segs.size() && !found; ++k) {
                        const Segment& g = segs[k % segs.size()];
                        if (target <= acc + g.length)
                            place(g, acc);
                        acc += g.length;
                    }
                }
            } else if (!std::isnan(F) && ends.Ready(0, segs.size())) {
                // Past the end of the last segment: the last one, produced.
                const size_t k = std::min(ends.First(F), segs.size() - 1);
                place(segs[k], ends.Begins(k));
            } else {
                double acc = 0;
                for (size_t k = 0; k < segs.size() && !found; ++k) {
                    const Segment& g = segs[k];
                    if (F <= acc + g.length || k + 1 == segs.size())
                        place(g, acc);
                    acc += g.length;
                }
            }
            if (!found)
                w.width = 0;
        } else if (segs.empty()) {
            w.width = 0;
        }
        E += h;
    }
}

// The outlines turned along the path at their points, lifted by the
// baseline shift (and the sub- or superscript's), flipped by the path
// flags.
void PlaceOutlines(sTextOnPathLayerCache& c, const std::vector<GlyphWork>& work)
{
    const QTextCharFormat::VerticalAlignment va = c.format.verticalAlignment();
    const double P = c.baselineShift - (va == QTextCharFormat::AlignSubScript ? c.twoThirdsHeight / 6 : 0) +
                     (va == QTextCharFormat::AlignSuperScript ? c.twoThirdsHeight / 2 : 0);
    double hf = (c.pathFlags & 2) ? -1 : 1, vf = (c.pathFlags & 1) ? -1 : 1;
    if (c.pathFlags & 6) {
        hf = -hf;
        vf = -vf;
    }
    int elements = 0;
    for (const GlyphWork& w : work)
        if (w.width > 0)
            elements += c.items[w.item].outline.elementCount();
    for (const GlyphWork& w : work) {
        if (!(w.width > 0))
            continue;
        const sTextOnPathLayerCache::GlyphItem& item = c.items[w.item];
        const double angle = std::atan2(w.dir.y(), w.dir.x()) * 180.0 / kPi;
        QPainterPath outline;
        if (std::abs(angle) <= kEpsilon && c.pathFlags == 0) {
            outline = item.outline.translated(w.point.x() - w.centre, w.point.y() - P - item.baseline);
        } else {
            QTransform t;
            t.translate(w.point.x(), w.point.y());
            t.rotate(angle);
            t.scale(hf, vf);
            t.translate(-w.centre, -(P + item.baseline));
            outline = t.map(item.outline);
        }
        c.AddPlaced(outline, w.point, w.dir, elements);
    }
}

// The glyphs along the path; false when nothing is placed.
bool PlaceAlongPath(sTextOnPathLayerCache& c)
{
    PathSpan span;
    if (!SpanOf(c, span))
        return false;
    const double a = c.alignment == 3 ? 0.0 : double(std::max(c.letterSpacing, -c.spaceAdvance));
    double v = 0;
    std::vector<GlyphWork> work = Advances(c, span.C, a, v);
    const double W = std::max(v, span.C);
    double u = v;
    int trailing = 0;
    while (!work.empty() && work.back().blank) {
        u -= trailing == 0 ? c.spaceAdvance : c.spaceAdvance + a;
        ++trailing;
        work.pop_back();
    }
    if (work.empty())
        return false;
    double E = 0, h = a;
    StartAndStep(c, span, W, work.size(), a, u, E, h);
    PointsOnPath(work, Segments(c.points), span, E, h);
    PlaceOutlines(c, work);
    return true;
}

} // namespace

void sTextOnPathLayerCache::PlaceGlyphs()
{
    if (!(dirty & 2))
        return;
    dirty &= ~2;
    ++placings;
    placed.clear();
    combined = QPainterPath();
    combined.setFillRule(Qt::WindingFill);
    overflow = false;
    x0 = y0 = x1 = y1 = 0;
    originX = originY = 0;
    if (items.empty())
        return;
    if (!hasPath) {
        int elements = 0;
        for (const GlyphItem& item : items)
            elements += item.outline.elementCount();
        for (const GlyphItem& item : items)
            AddPlaced(item.outline, QPointF(), QPointF(1, 0), elements);
    } else if (!PlaceAlongPath(*this)) {
        return;
    }
    MoveCombined();
}

void sTextOnPathLayerCache::AddPlaced(const QPainterPath& outline, const QPointF& point, const QPointF& direction,
                                      int reserve)
{
    // (Elements reserved once it holds the first outline, which it shares
    // until then.)
    const bool first = placed.empty();
    combined.addPath(outline);
    if (first)
        combined.reserve(reserve + 1);
    placed.push_back({outline.boundingRect(), point, direction});
}

void sTextOnPathLayerCache::MoveCombined()
{
    bool any = false;
    for (const PlacedGlyph& g : placed) {
        const QRectF& b = g.bounds;
        if (b.isEmpty())
            continue;
        if (!any) {
            x0 = b.left();
            y0 = b.top();
            x1 = b.right();
            y1 = b.bottom();
            any = true;
        } else {
            x0 = std::min(x0, b.left());
            y0 = std::min(y0, b.top());
            x1 = std::max(x1, b.right());
            y1 = std::max(y1, b.bottom());
        }
    }
    if (!any) {
        x0 = y0 = x1 = y1 = 0;
        return;
    }
    originX = x0;
    originY = y0;
    if (originX != 0 || originY != 0) {
        combined.translate(-originX, -originY);
        x1 -= x0;
        y1 -= y0;
        x0 = y0 = 0;
    }
}

} // namespace Private

Private::sTextOnPathLayerCache& TextOnPathCache(BlendPool& pool)
{
    return pool.GetObject<Private::sTextOnPathLayerCache>(QString::fromLatin1(kTextOnPathCacheName));
}

Private::sTextOnPathLayerCache& UpdateTextOnPathCache(const TextOnPathLayer::sDataHolder& holder, BlendPool& pool)
{
    Private::sTextOnPathLayerCache& cache = TextOnPathCache(pool);
    if (cache.stamp != holder.Tag())
        holder.SyncCache(TextOnPathLayer::kSyncAll, pool);
    cache.ShapeText();
    cache.PlaceGlyphs();
    return cache;
}

namespace {

// The character format the holder's font fields give, capitalization and
// vertical alignment clamped to their ranges.
QTextCharFormat FontFormatOf(const TextOnPathLayer::sDataHolder& h)
{
    QTextCharFormat f;
    f.setFontFamily(h.fontFamily);
    f.setFontPointSize(h.fontSize);
    f.setFontWeight(h.fontWeight);
    f.setFontItalic(h.italic);
    f.setFontCapitalization(QFont::Capitalization(std::min(4, std::max(0, int(h.capitalization)))));
    f.setVerticalAlignment(QTextCharFormat::VerticalAlignment(std::min(2, std::max(0, int(h.verticalAlignment)))));
    return f;
}

// The first subpath of the guide path flattened, in document coordinates;
// empty without one.
std::vector<QPointF> GuidePolyline(const DocPath::ptr_t& path, BlendPool& pool)
{
    std::vector<QPointF> pts;
    if (path && path->Data() && path->Data()->paths && !path->Data()->paths->Paths().empty() &&
        path->Data()->paths->Paths().front()) {
        const DocPath::sDataHolder& ph = *path->Data();
        std::vector<QPolygonF> lines;
        ph.paths->Paths().front()->Flatten(lines, 0, 0.5);
        if (!lines.empty()) {
            const ProjectiveMatrix m = ph.Bounds(pool).matrix;
            for (const QPointF& p : lines.front()) {
                double x, y;
                m.Map(p.x(), p.y(), x, y);
                pts.emplace_back(x, y);
            }
        }
    }
    return pts;
}

} // namespace

void TextOnPathLayer::sDataHolder::SyncCache(int mask, BlendPool& pool) const
{
    if (mask == 0)
        return;
    Private::sTextOnPathLayerCache& c = TextOnPathCache(pool);
    if (c.stamp != Tag()) {
        c.stamp = Tag();
        mask = kSyncAll;
    }
    if (mask & kSyncFont) {
        const QTextCharFormat f = FontFormatOf(*this);
        if (f != c.format) {
            c.format = f;
            c.dirty = 3;
        }
    }
    if ((mask & kSyncText) && text != c.text) {
        c.text = text;
        c.dirty = 3;
    }
    if (mask & kSyncResolution) {
        const int dx = Private::DotsPerMetre(resolutionX), dy = Private::DotsPerMetre(resolutionY);
        // A resolution that gives no dots per metre keeps the device's.
        if (dx > 0 && dy > 0 && (dx != c.paintDevice.dotsPerMeterX() || dy != c.paintDevice.dotsPerMeterY())) {
            c.paintDevice.setDotsPerMeterX(dx);
            c.paintDevice.setDotsPerMeterY(dy);
            c.dirty = 3;
        }
    }
    if (mask & kSyncPath) {
        const bool hadPath = c.hasPath;
        c.hasPath = path && path->Data() && path->Data()->paths;
        if (hadPath != c.hasPath)
            c.dirty |= 2;
        const std::vector<QPointF> pts = GuidePolyline(path, pool);
        std::vector<QPointF> cached = c.points;
        if (c.pathFlags & 4)
            std::reverse(cached.begin(), cached.end());
        if (cached != pts) {
            c.points = pts;
            c.dirty |= 2;
            if (c.pathFlags & 4) {
                c.pathFlags &= ~4;
                mask |= kSyncPathFlags;
            }
        }
    }
    if (mask & kSyncPlacement) {
        if (c.startFraction != startFraction || c.endFraction != endFraction || c.alignment != alignment ||
            c.offset != offset || c.baselineShift != baselineShift || c.letterSpacing != letterSpacing) {
            c.startFraction = startFraction;
            c.endFraction = endFraction;
            c.alignment = alignment;
            c.offset = offset;
            c.baselineShift = baselineShift;
            c.letterSpacing = letterSpacing;
            c.dirty |= 2;
        }
    }
    if ((mask & kSyncPathFlags) && pathFlags != c.pathFlags) {
        if ((pathFlags ^ c.pathFlags) & 4)
            std::reverse(c.points.begin(), c.points.end());
        c.pathFlags = pathFlags;
        c.dirty |= 2;
    }
    if (mask & kSyncFillStroke) {
        bool any = false;
        if (c.antialias != antialias) {
            c.antialias = antialias;
            any = true;
        }
        if (c.fill != fill) {
            c.fill = fill;
            any = true;
        }
        if (c.stroke.Differs(stroke)) {
            c.stroke = stroke;
            any = true;
        }
        if (any)
            renderDirty = true;
    }
    if (c.dirty)
        renderDirty = true;
}

} // namespace Zorpa::Document
