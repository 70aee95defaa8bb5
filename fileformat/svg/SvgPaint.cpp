// Fill and stroke paints: colours, "currentColor", and linear and radial
// gradients turned into the gradient parameters of a shapes layer's fill.
//
// Gradient coordinates follow "gradientUnits": fractions (or percentages)
// of the painted element's bounding box by default, user units with
// "userSpaceOnUse" (percentages of the viewport there); "gradientTransform"
// acts in those units. A gradient may take attributes and stops from the
// gradients it links to; the chain is followed until it repeats. Stops are
// clamped to 0..1 and made non-decreasing. A stroke is always a plain
// colour: a gradient stroke takes the colour of its first stop. What the
// layers hold otherwise (oval radial gradients as circles, focal radii as
// large as the radius, gradient strokes) is noted in drawnOtherwise; a
// smaller focal radius moves the stops out onto the ring it leaves.
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgNotDrawn.h"
#include "fileformat/svg/SvgValues.h"

#include <cmath>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

namespace {

QColor ColorOfPaint(const SvgNodeData* node, const QVariant& v)
{
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    if (v.userType() == QMetaType::QByteArray && v.toByteArray() == "currentColor") {
        const QVariant c = SvgNodeProperty(node, "color");
        return c.userType() == QMetaType::QColor ? c.value<QColor>() : QColor(Qt::black);
    }
    return QColor();
}

double NumberProperty(const SvgNodeData* node, const char* name, double fallback)
{
    const QVariant v = SvgNodeProperty(node, name);
    QByteArray t = v.toByteArray().trimmed();
    if (v.userType() != QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && std::isfinite(d) ? d : fallback;
    }
    const bool percent = t.endsWith('%');
    if (percent)
        t.chop(1);
    double d = 0;
    return ToNumber(t, d) ? (percent ? d / 100 : d) : fallback;
}

} // namespace

SvgNodePtr SvgFileStruct::PaintServer(const SvgNodeData* from, const QByteArray& id)
{
    auto lookup = [&](const QByteArray& wanted, bool near) -> SvgNodePtr {
        if (near && from)
            if (SvgNodePtr n = from->FindNearById(wanted))
                return n;
        const auto d = nodesById.constFind(wanted);
        if (d != nodesById.constEnd())
            return d.value();
        const auto built = m_paintServers.constFind(wanted);
        if (built != m_paintServers.constEnd())
            return built.value();
        const auto xml = elementsById.constFind(wanted);
        if (xml == elementsById.constEnd() || m_building.contains(wanted))
            return nullptr;
        // Kept paint servers outlive the node being built: no parent.
        SvgNodeData* const parent = m_buildParent;
        m_buildParent = nullptr;
        SvgNodePtr n;
        try {
            n = BuildNode(xml.value(), SvgStyleRules());
        } catch (...) {
            m_buildParent = parent;
            throw;
        }
        m_buildParent = parent;
        m_paintServers.insert(wanted, n);
        return n;
    };
    SvgNodePtr first = lookup(id, true);
    if (!first)
        return nullptr;
    auto result = std::make_shared<SvgNodeData>(first->name);
    result->id = first->id;
    result->attributes = first->attributes;
    result->styleAttributes = first->styleAttributes;
    result->presentation = first->presentation;
    result->styleProperties = first->styleProperties;
    bool haveStops = false;
    auto takeStops = [&](const SvgNodePtr& n) {
        for (const SvgNodePtr& c : n->children)
            if (c && c->name == "stop") {
                haveStops = true;
                break;
            }
        if (haveStops)
            result->children = n->children; // the stops keep their own parent
    };
    takeStops(first);
    QSet<QByteArray> seen{id};
    SvgNodePtr current = first;
    for (int depth = 0; depth < limits.maxReferenceDepth; ++depth) {
        const QByteArray next = ReferenceId(ValueBytes(Href(*current)));
        if (next.isEmpty() || seen.contains(next))
            break;
        seen.insert(next);
        SvgNodePtr linked = lookup(next, false);
        if (!linked)
            break;
        const bool sameKind = linked->name == result->name;
        const bool gradients = linked->name.endsWith("Gradient") && result->name.endsWith("Gradient");
        for (auto a = linked->attributes.constBegin(); a != linked->attributes.constEnd(); ++a) {
            const QByteArray& k = a.key();
            if (k == "xlink:href" || k == "href" || result->attributes.contains(k) ||
                result->styleAttributes.contains(k))
                continue;
            if (sameKind || (gradients && (k == "gradientTransform" || k == "gradientUnits" || k == "spreadMethod")))
                result->attributes.insert(k, linked->Attribute(k));
        }
        if (!haveStops && gradients)
            takeStops(linked);
        current = linked;
    }
    return result;
}

namespace {

// The box of the shape in the user space of its element: userBoxIn when
// given, else box (document pixels) mapped back through m.
void UserBoxOf(const ProjectiveMatrix& m, const int box[4], const double* userBoxIn, double userBox[4])
{
    if (userBoxIn) {
        std::copy(userBoxIn, userBoxIn + 4, userBox);
        return;
    }
    ProjectiveMatrix inverse = m;
    const RectD r = inverse.Invert() ? MapRect(inverse, RectD(box[0], box[1], box[2], box[3]))
                                     : RectD(box[0], box[1], box[2], box[3]);
    userBox[0] = r.x1;
    userBox[1] = r.y1;
    userBox[2] = r.x2;
    userBox[3] = r.y2;
}

// The stops of gradient g, clamped into 0..1 and never decreasing; fs the
// font size for relative lengths.
std::vector<SVG::GradientStop> GradientStops(const SvgFileStruct& s, const SvgNodeData& g, double fs)
{
    std::vector<SVG::GradientStop> stops;
    float previous = 0;
    for (const SvgNodePtr& c : g.children) {
        if (!c || c->name != "stop")
            continue;
        SVG::GradientStop stop;
        QVariant offset = c->styleAttributes.value("offset");
        if (!offset.isValid())
            offset = c->attributes.value("offset");
        const float position = float(std::clamp(s.LengthToPixels(offset, 1, fs), 0.0, 1.0));
        stop.position = std::max(position, previous);
        previous = stop.position;
        QColor color = ColorOfPaint(c.get(), SvgNodeProperty(c.get(), "stop-color"));
        if (!color.isValid())
            color = QColor(Qt::black);
        stop.color = DataStorage::ColorExchange::FromQColor(color);
        stop.opacity = RoundToInt(std::clamp(NumberProperty(c.get(), "stop-opacity", 1), 0.0, 1.0) * 100);
        stops.push_back(stop);
    }
    return stops;
}

// The colour a gradient that shows one stop paints with.
QColor SolidOfStop(const SVG::GradientStop& s)
{
    QColor c = s.color.ToQColor();
    c.setAlpha(RoundToInt(c.alpha() * s.opacity / 100.0));
    return c;
}

// The first and last stops repeated at 0 and 1 when the stops start later
// or end earlier.
void PadStops(std::vector<SVG::GradientStop>& stops)
{
    if (stops.front().position > 1e-6f) {
        SVG::GradientStop s = stops.front();
        s.position = 0;
        stops.insert(stops.begin(), s);
    }
    if (stops.back().position < 0.999999f) {
        SVG::GradientStop s = stops.back();
        s.position = 1;
        stops.push_back(s);
    }
}

} // namespace

QVariant SvgFileStruct::FillPaint(const SvgNodeData* node, const int box[4], const double* userBoxIn)
{
    const ProjectiveMatrix m = node ? node->AccumulatedTransform() : ProjectiveMatrix();
    double userBox[4];
    UserBoxOf(m, box, userBoxIn, userBox);
    const QVariant v = SvgNodeProperty(node, "fill");
    if (!v.isValid())
        return QVariant();
    if (v.userType() == QMetaType::QColor || v.toByteArray() == "currentColor")
        return ColorOfPaint(node, v);
    if (v.userType() != QMetaType::QByteArray)
        return QVariant();
    const QByteArray ref = v.toByteArray();
    if (!ref.startsWith('#'))
        return QVariant();
    const SvgNodePtr g = PaintServer(node, ref.mid(1));
    if (!g || (g->name != "linearGradient" && g->name != "radialGradient"))
        return QVariant();
    const bool linear = g->name == "linearGradient";
    const double fs = LengthToPixels(SvgNodeFontSize(node), height, 0);

    std::vector<SVG::GradientStop> stops = GradientStops(*this, *g, fs);
    // The stops stay with the layer that the paint fills.
    Charge(int64_t(stops.size()) * int64_t(sizeof(SVG::GradientStop)) * 2);
    if (stops.empty())
        return QVariant();

    const bool userSpace = g->Attribute("gradientUnits").toByteArray().trimmed() == "userSpaceOnUse";
    // A coordinate of the gradient in its units: user units (percentages of
    // the viewport) or fractions of the bounding box (percentages of it).
    auto coordinate = [&](const char* name, double fallback, bool horizontal) {
        if (!g->attributes.contains(name) && !g->styleAttributes.contains(name)) {
            return fallback;
        }
        QVariant value = g->Attribute(name);
        if (!SVG::IsLength(value) && value.userType() != QMetaType::QVariantList)
            value = ParseSvgLengthList(ValueBytes(value));
        if (userSpace)
            return LengthToPixels(value, horizontal ? width : height, fs);
        return LengthToPixels(value, 1, fs);
    };
    ProjectiveMatrix t;
    if (g->attributes.contains("gradientTransform") || g->styleAttributes.contains("gradientTransform"))
        ParseTransformList(t, ValueBytes(g->Attribute("gradientTransform")));
    if (!userSpace) {
        const double bw = userBox[2] - userBox[0], bh = userBox[3] - userBox[1];
        // A box without area has nothing a fraction could be taken of.
        if (!(bw > 0) || !(bh > 0))
            return SolidOfStop(stops.back());
        ProjectiveMatrix unit = ProjectiveMatrix::Scaling(bw, bh);
        unit.dx = userBox[0];
        unit.dy = userBox[1];
        t = ProjectiveMatrix::Multiply(t, unit);
    }
    t = ProjectiveMatrix::Multiply(t, m);
    auto mappedLength = [&t](QPointF a, QPointF b) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        t.Map(a.x(), a.y(), ax, ay);
        t.Map(b.x(), b.y(), bx, by);
        return std::hypot(bx - ax, by - ay);
    };
    const double full = userSpace ? 0 : 1;
    SVG::Gradient out;
    SvgGradientParams params;
    if (linear) {
        const QPointF p(coordinate("x1", 0, true), coordinate("y1", 0, false));
        const QPointF q(coordinate("x2", userSpace ? width : full, true), coordinate("y2", 0, false));
        const double len = mappedLength(p, q);
        if (!(len >= 0.5) || stops.size() == 1)
            return SolidOfStop(stops.back());
        MapLinearGradient(params, t, p, q, box);
        out.kind = 0;
    } else {
        const double half = userSpace ? 0 : 0.5;
        const QPointF c(coordinate("cx", userSpace ? width / 2 : half, true),
                        coordinate("cy", userSpace ? height / 2 : half, false));
        const double r = coordinate("r", userSpace ? std::hypot(width, height) / std::sqrt(8.0) : half, true);
        const QPointF edge = c + QPointF(r, 0);
        if (!(r > 0) || !(mappedLength(c, edge) >= 0.1) || stops.size() == 1)
            return SolidOfStop(stops.back());
        // The layer's radial gradient is a circle: a gradient that its box
        // or its transforms stretch or skew into an ellipse (by half a pixel
        // or more at its edge) is drawn as the circle through the mapped
        // edge point.
        double cx = 0, cy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
        t.Map(c.x(), c.y(), cx, cy);
        t.Map(edge.x(), edge.y(), ux, uy);
        t.Map(c.x(), c.y() + r, vx, vy);
        ux -= cx;
        uy -= cy;
        vx -= cx;
        vy -= cy;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (std::abs(lu - lv) >= 0.5 || std::abs(ux * vx + uy * vy) >= 0.5 * std::max(lu, lv))
            NoteDrawnOtherwise(kSvgEllipticGradients);
        // A focal radius inside the radius starts the stops there: the
        // stops move out onto the ring from fr to r, and the first one fills
        // the disc inside. One as large as the radius is taken as 0.
        const double fr = coordinate("fr", 0, true);
        if (fr > 0 && fr < r) {
            const double f = fr / r;
            for (SVG::GradientStop& stop : stops)
                stop.position = float(f + stop.position * (1 - f));
        } else if (fr > 0) {
            NoteDrawnOtherwise(kSvgFocalRadii);
        }
        MapRadialGradient(params, t, c, edge, box);
        out.kind = 1;
    }
    out.scale = params.scale;
    out.angle = params.angle;
    out.x = params.centerX;
    out.y = params.centerY;
    PadStops(stops);
    out.stops = stops;
    return SVG::ToVariant(out);
}

QVariant SvgFileStruct::StrokeColor(const SvgNodeData* node)
{
    const QVariant v = SvgNodeProperty(node, "stroke");
    if (!v.isValid())
        return QVariant();
    if (v.userType() == QMetaType::QColor || v.toByteArray() == "currentColor")
        return ColorOfPaint(node, v);
    const QByteArray ref = v.toByteArray();
    if (v.userType() != QMetaType::QByteArray || !ref.startsWith('#'))
        return QVariant();
    const SvgNodePtr g = PaintServer(node, ref.mid(1));
    if (!g || !g->name.endsWith("Gradient"))
        return QVariant();
    NoteDrawnOtherwise(kSvgGradientStrokes);
    for (const SvgNodePtr& c : g->children)
        if (c && c->name == "stop") {
            const QColor color = ColorOfPaint(c.get(), SvgNodeProperty(c.get(), "stop-color"));
            return color.isValid() ? color : QColor(Qt::black);
        }
    return QVariant();
}

} // namespace Zorpa::Document::FileFormat
