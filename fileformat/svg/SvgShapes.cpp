// Elements to layer records: groups, definitions containers and the basic
// shapes. Each shape becomes a shapes record whose outline is a VPaths set
// in document pixels (the element's user units mapped by its accumulated
// transform, which carries the document's offset and scale), with the fill
// and stroke of the element's properties. Shapes with an id also register
// their untransformed outline for text on a path.
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgNotDrawn.h"
#include "fileformat/svg/SvgValues.h"

#include <cmath>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;
using DataStorage::VPath;
using DataStorage::VPaths;

namespace {

using Builder = SvgLayerPtr (SvgFileStruct::*)(const SvgNodePtr&, int);

struct ShapeRow
{
    const char* name;
    Builder build;
};

const ShapeRow kShapes[] = {
    {"path", &SvgFileStruct::ReadPath},       {"rect", &SvgFileStruct::ReadRect},
    {"circle", &SvgFileStruct::ReadCircle},   {"ellipse", &SvgFileStruct::ReadEllipse},
    {"line", &SvgFileStruct::ReadLine},       {"polyline", &SvgFileStruct::ReadPolyline},
    {"polygon", &SvgFileStruct::ReadPolygon},
};

double FontSizePixels(const SvgFileStruct& s, const SvgNodeData* node)
{
    return s.LengthToPixels(SvgNodeFontSize(node), s.height, 0);
}

// The geometric attribute in user units, when the element itself has it.
bool Geometry(const SvgFileStruct& s, const SvgNodeData& n, const char* name, double reference, double& out)
{
    if (!n.attributes.contains(name))
        return false;
    out = s.LengthToPixels(n.Attribute(name), reference, &n, s.height);
    return true;
}

double GeometryOr0(const SvgFileStruct& s, const SvgNodeData& n, const char* name, double reference)
{
    double v = 0;
    Geometry(s, n, name, reference, v);
    return v;
}

VPath::ptr_t NewPath(const SvgNodeData& n)
{
    VPath::ptr_t p(new VPath);
    p->SetOptionBitInverted(SvgNodeProperty(&n, "fill-rule").toByteArray().trimmed() == "evenodd");
    return p;
}

int CapOf(const QVariant& v)
{
    const QByteArray t = v.toByteArray().trimmed();
    if (t == "round")
        return 0x20;
    if (t == "square")
        return 0x10;
    return 0;
}

int JoinOf(const QVariant& v)
{
    const QByteArray t = v.toByteArray().trimmed();
    if (t == "round")
        return 0x80;
    if (t == "bevel")
        return 0x40;
    return 0;
}

} // namespace

double NumberOf(const QVariant& v, double fallback)
{
    if (v.userType() == QMetaType::QByteArray) {
        QByteArray t = v.toByteArray().trimmed();
        const bool percent = t.endsWith('%');
        if (percent)
            t.chop(1);
        double d = 0;
        return ToNumber(t, d) ? (percent ? d / 100 : d) : fallback;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : fallback;
}

double SvgOpacityOf(const SvgNodeData* node)
{
    return std::clamp(NumberOf(SvgNodeProperty(node, "opacity"), 1), 0.0, 1.0);
}

namespace {

int Percent(double fraction) { return RoundToInt(std::clamp(fraction, 0.0, 1.0) * 100); }

} // namespace

SvgLayerPtr SvgFileStruct::ElementToLayer(const SvgNodePtr& node, int applyTransform)
{
    if (!node)
        return nullptr;
    const QByteArray& name = node->name;
    const PlaceScope place(*this, node->sourceOffset, name);
    if (name == "use" || name == "svg" || name == "g" || name == "switch" || name == "a")
        return ReadGroup(node);
    if (name == "defs")
        return ReadDefsElement(node);
    for (const ShapeRow& row : kShapes)
        if (name == row.name)
            return (this->*row.build)(node, applyTransform);
    if (name == "image")
        return ReadImage(node);
    return nullptr;
}

namespace {

bool IsHiddenKeyword(const QVariant& value)
{
    const QByteArray v = value.toByteArray().trimmed();
    return v == "hidden" || v == "collapse";
}

bool HiddenValue(const SvgNodeData* n) { return IsHiddenKeyword(SvgNodeProperty(n, "visibility")); }

} // namespace

bool SvgFileStruct::StartsHidden(const SvgNodeData& n)
{
    // Visibility is inherited: the layer of the element where it turns
    // hidden is the hidden one, and its descendants' layers stay shown under
    // it unless they say hidden themselves.
    if (!HiddenValue(&n))
        return false;
    if (!n.parent || !HiddenValue(n.parent))
        return true;
    const QVariant style = n.StyleProperty("visibility");
    return IsHiddenKeyword(style.isValid() ? style : n.presentation.value("visibility"));
}

void SvgFileStruct::NameAndShow(SVGLayerStruct& record, const SvgNodeData& n)
{
    record.visible = !StartsHidden(n) && !DisplayNone(n);
    // Inkscape names its layers, groups and shapes in "inkscape:label"; a
    // layer's name that is no valid id is written in "aria-label" beside an
    // id made from it.
    if (record.name == DecodeText(n.id)) {
        if (!DecodeText(n.attributes.value("inkscape:label")).isEmpty())
            record.name = DecodeText(n.attributes.value("inkscape:label"));
        else if (n.attributes.contains("aria-label"))
            record.name = DecodeText(n.attributes.value("aria-label"));
    }
    // The blend mode, and what the layers do not hold: text flowed into a
    // shape.
    auto keyword = [&](const char* name) {
        QVariant v = n.Attribute(name);
        if (!v.isValid())
            v = n.StyleProperty(name);
        return v.isValid() ? ValueBytes(v).trimmed().toLower() : QByteArray();
    };
    // A group blends as its layer group; any other element, or a mode
    // the layers lack, draws normally.
    const QByteArray blend = keyword("mix-blend-mode");
    if (!blend.isEmpty() && blend != "normal" && blend != "initial" && blend != "inherit" && blend != "unset") {
        const int32_t mode = SvgBlendModeOfKeyword(blend);
        if (record.kind == kSvgGroup && mode != 0)
            record.blendMode = mode;
        else
            NoteDrawnOtherwise(kSvgBlendModes);
    }
    if (n.name == "text") {
        const QByteArray inside = keyword("shape-inside");
        if (!inside.isEmpty() && inside != "none" && inside != "auto" && inside != "initial" && inside != "unset")
            NoteDrawnOtherwise(kSvgFlowedText);
    }
}

void SvgFileStruct::ReadChildRecords(SVGLayerStruct& parent, const SvgNodePtr& node)
{
    for (const SvgNodePtr& child : node->children) {
        if (!child || child->name.isEmpty())
            continue;
        if (child->name == "text") {
            for (SvgLayerPtr& r : ReadText(child)) {
                NameAndShow(*r, *child);
                parent.children.push_back(r);
            }
            continue;
        }
        if (SvgLayerPtr r = ElementToLayer(child, 0)) {
            NameAndShow(*r, *child);
            parent.children.push_back(r);
        }
    }
}

SvgLayerPtr SvgFileStruct::ReadGroup(const SvgNodePtr& node)
{
    auto r = std::make_shared<SVGLayerStruct>();
    r->kind = kSvgGroup;
    r->name = DecodeText(node->id);
    r->opacity = SvgOpacityOf(node.get());
    ReadChildRecords(*r, node);
    if (r->children.empty())
        return nullptr;
    CountLayer();
    return r;
}

SvgLayerPtr SvgFileStruct::ReadDefsElement(const SvgNodePtr& node)
{
    auto r = std::make_shared<SVGLayerStruct>();
    r->kind = kSvgDefinitions;
    r->name = QStringLiteral("Defs");
    ReadChildRecords(*r, node);
    if (r->children.empty())
        return nullptr;
    return r;
}

SvgLayerPtr SvgFileStruct::MakeShapesRecord(const SvgNodePtr& node)
{
    CountLayer();
    auto r = std::make_shared<SVGLayerStruct>();
    r->kind = kSvgShapes;
    const SvgNodeData* n = node.get();
    if (n && !n->id.isEmpty())
        r->name = DecodeText(n->id);
    r->opacity = SvgOpacityOf(n);
    r->matrix = n ? n->AccumulatedTransform() : ProjectiveMatrix();
    r->shapeData = ShapesLayer::DataPtr(new ShapesLayer::sDataHolder);
    ShapesLayer::sDataHolder& d = *r->shapeData;
    d.fill.mode = ShapeFill::kNone;
    d.fill.gradientParams.opacity = Percent(NumberOf(SvgNodeProperty(n, "fill-opacity"), 1));
    d.stroke.color = DataStorage::ColorExchange::FromQColor(QColor(Qt::transparent));
    d.stroke.mode = 0;
    const QVariant stroke = StrokeColor(n);
    if (stroke.isValid() && stroke.canConvert<QColor>()) {
        const QColor c = stroke.value<QColor>();
        if (c.isValid()) {
            d.stroke.mode = 1;
            d.stroke.color = DataStorage::ColorExchange::FromQColor(c);
        }
    }
    // The width scales with the element's transform (its mean scale, exact
    // for uniform scales and rotations), the document's scale included.
    const double unit = std::sqrt(std::abs(r->matrix.Determinant()));
    const double strokeWidth = LengthToPixels(SvgNodeProperty(n, "stroke-width"), width, n, height);
    const double pixels = strokeWidth * Finite(unit, 1);
    // Layers hold whole pixel widths. A stroke thinner than a pixel is a
    // hairline one pixel wide whose opacity is scaled by its width: an
    // antialiased line of that width covers as much per length, so it shows
    // as faint, not missing (under half a pixel) or too strong (up to one).
    double coverage = 1;
    if (pixels > 0 && pixels < 1) {
        d.stroke.width = 1;
        coverage = pixels;
    } else {
        d.stroke.width = std::clamp(RoundToInt(pixels), 0, 10000);
        // A width between whole pixels is drawn (and saved) rounded.
        if (d.stroke.mode == 1 && std::abs(d.stroke.width - pixels) > kWholeWidth)
            NoteDrawnOtherwise(kSvgStrokeWidths);
    }
    d.stroke.opacity = Percent(NumberOf(SvgNodeProperty(n, "stroke-opacity"), 1) * coverage);
    if (d.stroke.width == 0 || !(pixels > 0))
        d.stroke.mode = 0;
    d.stroke.penStyle = 1;
    d.stroke.capStyle = CapOf(SvgNodeProperty(n, "stroke-linecap"));
    d.stroke.joinStyle = JoinOf(SvgNodeProperty(n, "stroke-linejoin"));
    return r;
}

namespace {

// Paths whose points are all finite; a coordinate that is not makes the
// whole shape go (it could be drawn nowhere).
bool AllFinite(const std::vector<VPath::ptr_t>& paths)
{
    for (const VPath::ptr_t& p : paths)
        for (const DataStorage::VPathPoint& pt : p->Points())
            if (!std::isfinite(pt.x) || !std::isfinite(pt.y))
                return false;
    return true;
}

} // namespace

// The common tail of the shape builders.
static SvgLayerPtr FinishShape(SvgFileStruct& s, const SvgNodePtr& node, int applyTransform, SvgLayerPtr record,
                               std::vector<VPath::ptr_t>& paths)
{
    if (!AllFinite(paths))
        return nullptr;
    ShapesLayer::sDataHolder& d = *record->shapeData;
    // The element's own box, for gradients in bounding-box units.
    double userBox[4] = {0, 0, 0, 0};
    bool first = true;
    for (const VPath::ptr_t& p : paths) {
        const DataStorage::VRect r = p->Bounds();
        if (p->Points().empty())
            continue;
        userBox[0] = first ? r.left : std::min(userBox[0], r.left);
        userBox[1] = first ? r.top : std::min(userBox[1], r.top);
        userBox[2] = first ? r.right : std::max(userBox[2], r.right);
        userBox[3] = first ? r.bottom : std::max(userBox[3], r.bottom);
        first = false;
    }
    if (!node->id.isEmpty()) {
        VPaths::ptr_t registered(new VPaths(QStringLiteral("path")));
        for (const VPath::ptr_t& p : paths)
            registered->Paths().push_back(VPath::ptr_t(new VPath(*p)));
        s.pathsById.insert(node->id, registered);
    }
    if (applyTransform == 0)
        for (VPath::ptr_t& p : paths)
            p->Transform(record->matrix, false);
    d.paths.Detach();
    for (VPath::ptr_t& p : paths)
        d.paths->Paths().push_back(p);
    if (!AllFinite(d.paths->Paths()))
        return nullptr;
    BlendPool pool;
    const DataStorage::VRect b = d.paths->Bounds(pool);
    const int box[4] = {TruncToInt(std::floor(b.left)), TruncToInt(std::floor(b.top)), TruncToInt(std::ceil(b.right)),
                        TruncToInt(std::ceil(b.bottom))};
    const QVariant fill = s.FillPaint(node.get(), box, userBox);
    SvgApplyFillPaint(d, fill);
    return record;
}

void SvgApplyFillPaint(ShapesLayer::sDataHolder& d, const QVariant& fill)
{
    if (fill.userType() == QMetaType::QColor) {
        const QColor c = fill.value<QColor>();
        if (c.isValid()) {
            d.fill.mode = ShapeFill::kSolid;
            d.fill.color = DataStorage::ColorExchange::FromQColor(c);
            // An "rgba()" colour's alpha goes with the fill's opacity.
            if (c.alpha() < 255)
                d.fill.gradientParams.opacity = RoundToInt(d.fill.gradientParams.opacity * c.alphaF());
        }
        return;
    }
    if (SVG::IsGradient(fill))
        SvgSetGradientFill(d.fill, SVG::GradientOf(fill), 0, false, true);
}

void SvgSetGradientFill(ShapeFill& fill, const SVG::Gradient& g, int smooth, bool dither, bool alignWithLayer)
{
    fill.mode = ShapeFill::kGradient;
    fill.gradient.points = g.stops;
    fill.gradient.smooth = smooth;
    fill.gradientParams.type = g.kind;
    fill.gradientParams.offsetX = g.x;
    fill.gradientParams.offsetY = g.y;
    fill.gradientParams.angle = g.angle;
    fill.gradientParams.scale = g.scale;
    fill.gradientParams.reverse = false;
    fill.gradientParams.dither = dither;
    fill.alignWithLayer = alignWithLayer;
}

SvgLayerPtr SvgFileStruct::ReadPath(const SvgNodePtr& node, int applyTransform)
{
    SvgLayerPtr r = MakeShapesRecord(node);
    std::vector<VPath::ptr_t> paths;
    if (node->attributes.contains("d")) {
        const QVariantList commands = node->Attribute("d").toList();
        // Under the even-odd rule a subpath inside another is a hole: the
        // subpaths of the element are one path (one component whose
        // crossings count together). Paths of the non-zero rule add up the
        // same whether they are one or several, one a subpath.
        const bool oneComponent = SvgNodeProperty(node.get(), "fill-rule").toByteArray().trimmed() == "evenodd";
        VPath::ptr_t current;
        bool open = false; // a subpath is open (a move came since the last close)
        for (const QVariant& v : commands) {
            const SVG::Command c = SVG::CommandOf(v);
            const auto& p = c.points;
            if (c.code != 'M' && c.code != 0 && !open)
                Fail("Read error!",
                     QCoreApplication::translate("FileFormat", "the path data does not start with a move"));
            switch (c.code) {
            case 'M':
                if (p.size() < 1)
                    break;
                if (current && !oneComponent) {
                    paths.push_back(current);
                    current = VPath::ptr_t();
                }
                if (!current)
                    current = NewPath(*node);
                current->MoveTo(p[0].x(), p[0].y());
                open = true;
                break;
            case 'L':
                if (p.size() >= 1)
                    current->LineTo(p[0].x(), p[0].y());
                break;
            case 'C':
                if (p.size() >= 3)
                    current->CubicTo(p[0], p[1], p[2]);
                break;
            case 'Q':
                if (p.size() >= 2)
                    current->QuadTo(p[0], p[1]);
                break;
            case 'Z':
                if (p.size() >= 1)
                    current->LineTo(p[0].x(), p[0].y());
                open = false;
                if (!oneComponent) {
                    paths.push_back(current);
                    current = VPath::ptr_t();
                }
                break;
            default: break;
            }
        }
        if (current)
            paths.push_back(current);
    }
    return FinishShape(*this, node, applyTransform, r, paths);
}

SvgLayerPtr SvgFileStruct::ReadRect(const SvgNodePtr& node, int applyTransform)
{
    const SvgNodeData& n = *node;
    const double x = GeometryOr0(*this, n, "x", width), y = GeometryOr0(*this, n, "y", height);
    const double w = GeometryOr0(*this, n, "width", width), h = GeometryOr0(*this, n, "height", height);
    // A rectangle without area is not drawn, its stroke neither.
    if (!(w > 0) || !(h > 0))
        return nullptr;
    double rx = 0, ry = 0;
    bool hasRx = Geometry(*this, n, "rx", width, rx), hasRy = Geometry(*this, n, "ry", height, ry);
    // A negative radius counts as not given.
    hasRx = hasRx && rx >= 0;
    hasRy = hasRy && ry >= 0;
    if (hasRx && !hasRy)
        ry = rx;
    else if (hasRy && !hasRx)
        rx = ry;
    else if (!hasRx && !hasRy)
        rx = ry = 0;
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    const double k = kKappa, r = x + w, b = y + h;
    SvgLayerPtr rec = MakeShapesRecord(node);
    VPath::ptr_t p = NewPath(n);
    if (rx > 0 && ry > 0) {
        p->MoveTo(x + rx, y);
        p->LineTo(r - rx, y);
        p->CubicTo(QPointF(r - rx + k * rx, y), QPointF(r, y + ry - k * ry), QPointF(r, y + ry));
        p->LineTo(r, b - ry);
        p->CubicTo(QPointF(r, b - ry + k * ry), QPointF(r - rx + k * rx, b), QPointF(r - rx, b));
        p->LineTo(x + rx, b);
        p->CubicTo(QPointF(x + rx - k * rx, b), QPointF(x, b - ry + k * ry), QPointF(x, b - ry));
        p->LineTo(x, y + ry);
        p->CubicTo(QPointF(x, y + ry - k * ry), QPointF(x + rx - k * rx, y), QPointF(x + rx, y));
    } else {
        p->MoveTo(x, y);
        p->LineTo(r, y);
        p->LineTo(r, b);
        p->LineTo(x, b);
        p->LineTo(x, y);
    }
    std::vector<VPath::ptr_t> paths{p};
    return FinishShape(*this, node, applyTransform, rec, paths);
}

namespace {

VPath::ptr_t EllipsePath(const SvgNodeData& n, double cx, double cy, double rx, double ry)
{
    const double k = kKappa;
    VPath::ptr_t p = NewPath(n);
    p->MoveTo(cx + rx, cy);
    p->CubicTo(QPointF(cx + rx, cy + k * ry), QPointF(cx + k * rx, cy + ry), QPointF(cx, cy + ry));
    p->CubicTo(QPointF(cx - k * rx, cy + ry), QPointF(cx - rx, cy + k * ry), QPointF(cx - rx, cy));
    p->CubicTo(QPointF(cx - rx, cy - k * ry), QPointF(cx - k * rx, cy - ry), QPointF(cx, cy - ry));
    p->CubicTo(QPointF(cx + k * rx, cy - ry), QPointF(cx + rx, cy - k * ry), QPointF(cx + rx, cy));
    return p;
}

} // namespace

SvgLayerPtr SvgFileStruct::ReadCircle(const SvgNodePtr& node, int applyTransform)
{
    const SvgNodeData& n = *node;
    const double cx = GeometryOr0(*this, n, "cx", width), cy = GeometryOr0(*this, n, "cy", height);
    // A percentage of r is one of the viewport's normalised diagonal.
    const double r = GeometryOr0(*this, n, "r", std::hypot(width, height) / std::sqrt(2.0));
    if (!(r > 0))
        return nullptr;
    SvgLayerPtr rec = MakeShapesRecord(node);
    std::vector<VPath::ptr_t> paths{EllipsePath(n, cx, cy, r, r)};
    return FinishShape(*this, node, applyTransform, rec, paths);
}

SvgLayerPtr SvgFileStruct::ReadEllipse(const SvgNodePtr& node, int applyTransform)
{
    const SvgNodeData& n = *node;
    const double cx = GeometryOr0(*this, n, "cx", width), cy = GeometryOr0(*this, n, "cy", height);
    double rx = 0, ry = 0;
    const bool hasRx = Geometry(*this, n, "rx", width, rx), hasRy = Geometry(*this, n, "ry", height, ry);
    if (hasRx && !hasRy)
        ry = rx;
    else if (hasRy && !hasRx)
        rx = ry;
    if (!(rx > 0) || !(ry > 0))
        return nullptr;
    SvgLayerPtr rec = MakeShapesRecord(node);
    std::vector<VPath::ptr_t> paths{EllipsePath(n, cx, cy, rx, ry)};
    return FinishShape(*this, node, applyTransform, rec, paths);
}

SvgLayerPtr SvgFileStruct::ReadLine(const SvgNodePtr& node, int applyTransform)
{
    const SvgNodeData& n = *node;
    SvgLayerPtr rec = MakeShapesRecord(node);
    VPath::ptr_t p = NewPath(n);
    p->MoveTo(GeometryOr0(*this, n, "x1", width), GeometryOr0(*this, n, "y1", height));
    p->LineTo(GeometryOr0(*this, n, "x2", width), GeometryOr0(*this, n, "y2", height));
    std::vector<VPath::ptr_t> paths{p};
    return FinishShape(*this, node, applyTransform, rec, paths);
}

namespace {

// The points of a polyline or polygon; empty when there is no list.
std::vector<QPointF> PointList(const SvgFileStruct& s, const SvgNodeData& n)
{
    std::vector<QPointF> out;
    if (!n.attributes.contains("points"))
        return out;
    const QVariant v = n.Attribute("points");
    if (v.userType() != QMetaType::QVariantList)
        return out;
    const QVariantList list = v.toList();
    const double fs = FontSizePixels(s, &n);
    for (int i = 0; i + 1 < list.size(); i += 2)
        out.emplace_back(s.LengthToPixels(list[i], s.width, fs), s.LengthToPixels(list[i + 1], s.height, fs));
    return out;
}

// The shape of a "polyline" or (closed, back to its first point) a
// "polygon": null without points.
SvgLayerPtr ReadPointShape(SvgFileStruct& s, const SvgNodePtr& node, int applyTransform, bool closed)
{
    const std::vector<QPointF> pts = PointList(s, *node);
    if (pts.empty())
        return nullptr;
    SvgLayerPtr rec = s.MakeShapesRecord(node);
    VPath::ptr_t p = NewPath(*node);
    p->MoveTo(pts[0].x(), pts[0].y());
    for (size_t i = 1; i < pts.size(); ++i)
        p->LineTo(pts[i].x(), pts[i].y());
    if (closed)
        p->LineTo(pts[0].x(), pts[0].y());
    std::vector<VPath::ptr_t> paths{p};
    return FinishShape(s, node, applyTransform, rec, paths);
}

} // namespace

SvgLayerPtr SvgFileStruct::ReadPolyline(const SvgNodePtr& node, int applyTransform)
{
    return ReadPointShape(*this, node, applyTransform, false);
}

SvgLayerPtr SvgFileStruct::ReadPolygon(const SvgNodePtr& node, int applyTransform)
{
    return ReadPointShape(*this, node, applyTransform, true);
}

} // namespace Zorpa::Document::FileFormat
