// Layer records to output elements (see SvgWriter.h).
//
// Shapes are written in document pixels: the holder's paths mapped through
// its placement, so turned, scaled or moved shapes keep their place, and
// gradients are written from the same geometry the layer renders them with
// (userSpaceOnUse vectors), so the file shows what the layer shows. A shape
// the recognisers take becomes its own element, positioned through its
// centre with a rotation about it when it is turned.
#include "fileformat/svg/SvgWriter.h"

#include "document/analysis/GradientFill.h"
#include "document/TransformKernels.h"
#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgValues.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace Zorpa::Document::FileFormat {

// Walks the layer tree depth first and turns each record into SVG nodes added through m_builder,
// whose Begin and End calls nest, so an opened group has to be ended before its writer returns.
// WriteDocument stores the document size before the layers, because gradient boxes need it, and
// writes the path definitions ahead of the text that may follow them. Shape layers and path
// definitions meet in AddShape, which flattens the paths into one element list, tries the
// recognisers from strict to loose and falls back to a path element. m_ids is shared by the layer
// writers to keep ids unique.
int PixelPlaneMetaType();

using namespace SvgDetail;
using DataStorage::VPath;
using DataStorage::VPaths;

namespace {

// Tolerance, in path units, for joined end points and equal lengths. The float literal is widened,
// so this is the float nearest to 1e-6 and differs slightly from the double 1e-6 used elsewhere.
const double kEps = double(1e-6f);

double Distance(const SvgPathElement& a, const SvgPathElement& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
// Exact on purpose of its callers, the closed-shape recognisers, while CollectPathElements allows
// kEps. A loop that misses its start by less than kEps counts as closed, is taken by none of them
// and ends as a path element with a close command.
bool Same(const SvgPathElement& a, const SvgPathElement& b) { return a.x == b.x && a.y == b.y; }
QPointF Pt(const SvgPathElement& e) { return QPointF(e.x, e.y); }

QColor ColorOf(const DataStorage::ColorExchange& c) { return c.ToQColor(); }

// The first row with an equal value wins; there is no nearest match, so a value between two rows
// gets the fallback.
QByteArray Keyword(int value, std::initializer_list<std::pair<int, const char*>> table, const char* fallback)
{
    for (const auto& row : table)
        if (row.first == value)
            return row.second;
    return fallback;
}

// The stops of a gradient as SVG draws them. SVG mixes linearly between
// stops; ours go from stop to stop along u = s * smoothstep(f) + (1 - s) * f
// (s the smoothness), which the stops in between follow, close enough that
// the drawn colours stay within a level.
std::vector<SVG::GradientStop> SmoothedStops(const GradientData& gradient)
{
    const std::vector<SVG::GradientStop>& points = gradient.points;
    // Without smoothing, or with fewer than two stops, SVG's own linear mixing is enough. The
    // stops also go out unchanged unless both enabled checks hold.
    if (gradient.smooth <= 0 || points.size() < 2 || !gradient.AllColorEnabled() || !gradient.AllOpacityEnabled())
        return points;
    constexpr int kSteps = 16;
    // Smoothness is a percentage; capping it at 100 keeps s within 0 to 1, so u never leaves that
    // range either.
    const float s = float(std::min(gradient.smooth, 100)) * 0.01f;
    std::vector<SVG::GradientStop> out;
    // Each interval gives its first stop and 15 in between, and the last stop follows: 3 stops
    // make 2 * 16 + 1 = 33.
    out.reserve((points.size() - 1) * kSteps + 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const SVG::GradientStop& a = points[i];
        const SVG::GradientStop& b = points[i + 1];
        out.push_back(a);
        const float span = b.position - a.position;
        // Two stops at one position form a hard edge: a is already stored, b comes with the next
        // round, and nothing goes between. The negated test also skips a falling or NaN span.
        if (!(span > 0))
            continue;
        for (int k = 1; k < kSteps; ++k) {
            const float f = float(k) / kSteps;
            // With f = 0.25 and s = 1 this is 2.5 * 0.0625 = 0.15625; with s = 0.5 it is 0.078125
            // + 0.125 = 0.203125. At s = 0 it would be plain f.
            const float u = (3.0f - 2.0f * f) * f * f * s + (1.0f - s) * f;
            // Starting from a copy of a keeps whatever fields are not set below.
            SVG::GradientStop p = a;
            p.position = a.position + span * f;
            p.color = MixColors(a.color, b.color, u);
            // Opacity is a whole number, so it is mixed in float and rounded: from 0 to 100 at u =
            // 0.15625 gives 16.
            p.opacity = RoundToInt(float(a.opacity) * (1.0f - u) + float(b.opacity) * u);
            out.push_back(p);
        }
    }
    // The loop stores only the left stop of each interval, so the final one is added here.
    out.push_back(points.back());
    return out;
}

// The gradient record of a fill over a box, from the renderer's own
// geometry.
SVG::Gradient GradientRecord(const ShapeFill& fill, const Zorpa::Detail::RectT<int>& box)
{
    // Both callers pass only gradient types 0 and 1, and the box has to be in document pixels, as
    // the vectors are written in user space.
    SVG::Gradient g;
    GradientGeometry geometry;
    computeGradientGeometry(geometry, fill.gradientParams.ToFillParams(), box);
    g.kind = fill.gradientParams.type;
    g.angle = fill.gradientParams.angle;
    g.stops = SmoothedStops(fill.gradient);
    // Type 0 keeps its angle and scale and gets a start point with a vector to the end. The other
    // type uses the start as centre and the distance to the end as its scale.
    if (g.kind == 0) {
        g.scale = fill.gradientParams.scale;
        g.x = geometry.start.x();
        g.y = geometry.start.y();
        g.dx = geometry.end.x() - geometry.start.x();
        g.dy = geometry.end.y() - geometry.start.y();
    } else {
        g.x = geometry.start.x();
        g.y = geometry.start.y();
        g.scale = Distance(geometry.start, geometry.end);
        // A circle needs no turn.
        g.angle = 0;
    }
    // Mirroring the positions leaves them falling, so the list is turned round as well: 0, 0.3, 1
    // becomes 1, 0.7, 0 and then 0, 0.7, 1. Doing this after the smoothing changes nothing, since
    // the curve is symmetric about its middle.
    if (fill.gradientParams.reverse)
        for (SVG::GradientStop& s : g.stops)
            s.position = 1 - s.position;
    if (fill.gradientParams.reverse)
        std::reverse(g.stops.begin(), g.stops.end());
    return g;
}

// QVariant copies the value behind the pointer, so the plane need not outlive the call. The
// pointer goes in untyped, so the id must be the one registered for PixelPlane.
QVariant PlaneValue(const DataStorage::PixelPlane& plane) { return QVariant(PixelPlaneMetaType(), &plane); }

} // namespace

// --- document ---------------------------------------------------------------------------

void SvgWriter::WriteDocument(const SvgWriteDocument& document)
{
    SVG::GroupNode* root = m_builder.BeginDocument();
    root->SetAttribute("width", document.documentSize.width());
    root->SetAttribute("height", document.documentSize.height());
    // Has to be set before the layers are written: WriteShapesLayer uses it as the box of
    // gradients that are not aligned with their layer.
    m_documentSize = document.documentSize;
    WriteDocumentPaths(document);
    if (document.layerTree)
        for (const SvgLayerPtr& c : document.layerTree->children)
            if (c)
                WriteLayer(*c, document);
    // Closes the root opened by BeginDocument; a writer that left its own group open would make
    // this end the wrong one.
    m_builder.EndGroup();
}

void SvgWriter::WriteDocumentPaths(const SvgWriteDocument& document)
{
    // Leaves out the defs group altogether when there is nothing to define.
    if (document.paths.empty())
        return;
    m_builder.BeginDefs();
    int i = 0;
    for (const DocPath::ptr_t& path : document.paths) {
        // The number is taken before the path is tested, so ids follow the position in
        // document.paths: with the second of three paths null, the ids end in 0 and 2.
        const int n = i++;
        if (!path || !path->Data() || !path->Data()->paths)
            continue;
        // The path is written as stored, without its placement; WriteTextOnPathLayer puts that on
        // the text element instead. These ids are not entered in m_ids, but they cannot meet a
        // layer's id, because SvgElementId never lets a colon through.
        if (SVG::Node* e = AddShape(*path->Data()->paths, QPointF(0, 0)))
            e->SetAttribute("id", "SVG::Path" + QByteArray::number(n));
    }
    m_builder.EndGroup();
}

void SvgWriter::WriteLayer(const SVGLayerStruct& record, const SvgWriteDocument& document)
{
    // Only groups and text on a path need the document: groups pass it on to their children, the
    // other looks up its path's name in it. A record of another kind writes nothing, and its
    // children are not visited.
    switch (record.kind) {
    case kSvgGroup: WriteGroupLayer(record, document); break;
    case kSvgShapes: WriteShapesLayer(record); break;
    case kSvgRaster: WriteRasterLayer(record); break;
    case kSvgText: WriteTextLayer(record); break;
    case kSvgTextOnPath: WriteTextOnPathLayer(record, document); break;
    default: break;
    }
}

QByteArray SvgElementId(const QString& name)
{
    // An XML name without colons: a letter or "_" first, then letters,
    // digits, marks, "-", "." and "_"; anything else becomes "_".
    QString id;
    // One more than the name, for the "_" that may be put in front.
    id.reserve(name.size() + 1);
    for (const QChar c : name) {
        const bool start = c.isLetter() || c == QLatin1Char('_');
        const bool rest = start || c.isDigit() || c.isMark() || c == QLatin1Char('-') || c == QLatin1Char('.');
        // Only the first character can meet an empty id. "2nd layer" becomes "_2nd_layer": the
        // digit is kept behind an added "_", and the space turns into one. A name starting with a
        // space gets two.
        if (id.isEmpty() && !start)
            id += QLatin1Char('_');
        // The loop runs over UTF-16 units, so a character stored as a surrogate pair turns into
        // two underscores.
        id += rest ? c : QLatin1Char('_');
    }
    return id.toUtf8();
}

void SvgWriter::NameElement(const SVGLayerStruct& record, SVG::Node* element, bool label)
{
    if (!element || record.name.isEmpty())
        return;
    const QByteArray base = SvgElementId(record.name);
    // Different names can give the same id, so a number is added until a free one is found: a
    // second "Logo" becomes "Logo-2", a third "Logo-3". If a layer really named "Logo-2" came
    // earlier, the loop simply moves on.
    QByteArray id = base;
    for (int n = 2; m_ids.contains(id); ++n)
        id = base + '-' + QByteArray::number(n);
    m_ids.insert(id);
    element->SetAttribute("id", id);
    // The comparison is with the final id, so a name that only gained a number also gets its
    // label, and the user's wording is kept. Groups pass false, as they carry an Inkscape label.
    if (label && QString::fromUtf8(id) != record.name)
        element->SetAttribute("aria-label", record.name);
}

void SvgWriter::MarkHidden(const SVGLayerStruct& record, SVG::Node* element)
{
    // Hidden as Inkscape hides a layer: the element is not displayed (an
    // element hidden by "visibility" is drawn by Inkscape 1.2), and stays in
    // the file, where our reader makes it a hidden layer again.
    if (element && !record.visible)
        element->SetAttribute("display", QByteArray("none"));
}

void SvgWriter::WriteGroupLayer(const SVGLayerStruct& record, const SvgWriteDocument& document)
{
    SVG::GroupNode* g = m_builder.BeginGroup();
    NameElement(record, g, false);
    // An Inkscape layer: Inkscape lists it under its label, the name as the
    // user gave it (an id holds only part of the characters of a name).
    g->SetAttribute("inkscape:groupmode", QByteArray("layer"));
    if (!record.name.isEmpty())
        g->SetAttribute("inkscape:label", record.name);
    g->SetAttribute("opacity", record.opacity);
    // Mode 2 and modes without an SVG keyword get no style, which leaves the group at normal
    // blending.
    if (const char* mode = SvgKeywordOfBlendMode(record.blendMode); mode && record.blendMode != 2)
        g->SetAttribute("style", QByteArray("mix-blend-mode:") + mode);
    MarkHidden(record, g);
    // Children are written in stored order while g is still open, which nests them in it; in SVG a
    // later sibling is drawn on top.
    for (const SvgLayerPtr& c : record.children)
        if (c)
            WriteLayer(*c, document);
    m_builder.EndGroup();
}

void SvgWriter::WriteRasterLayer(const SVGLayerStruct& record)
{
    // Returning before AddImage means an empty layer leaves neither an element nor a used id.
    if (!record.plane || record.plane->Width() <= 0 || record.plane->Height() <= 0)
        return;
    SVG::Node* e = AddImage(*record.plane);
    NameElement(record, e);
    e->SetAttribute("x", record.position[0]);
    e->SetAttribute("y", record.position[1]);
    e->SetAttribute("opacity", record.opacity);
    MarkHidden(record, e);
}

void SvgWriter::WriteShapesLayer(const SVGLayerStruct& record)
{
    if (!record.shapeData || !record.shapeData->paths)
        return;
    const ShapesLayer::sDataHolder& d = *record.shapeData;
    // The paths in document pixels.
    const XFormUtils::Transform placement = d.Bounds(m_pool);
    // Bounds without a width or height, such as those of a straight horizontal line, give no
    // usable placement, so the paths are only moved by the holder's origin.
    ProjectiveMatrix m = placement.matrix;
    if (!(placement.width > 0 && placement.height > 0))
        m = ProjectiveMatrix::Translation(d.originX, d.originY);
    VPaths placed;
    for (const VPath::ptr_t& p : d.paths->Paths()) {
        if (!p)
            continue;
        // Transform changes the points in place, so it works on a copy and the layer's own paths
        // stay as they are.
        VPath::ptr_t copy(new VPath(*p));
        copy->Transform(m, false);
        placed.Paths().push_back(copy);
    }
    // Stays an invalid colour when the stroke mode is 0; the isValid test below then leaves the
    // stroke off.
    QColor stroke;
    if (d.stroke.mode != 0)
        stroke = ColorOf(d.stroke.color);
    // An invalid colour stands for no fill, and it remains so for modes other than solid and for
    // gradient types other than 0 and 1.
    QVariant fill = QColor();
    if (d.fill.mode == ShapeFill::kSolid) {
        fill = ColorOf(d.fill.color);
    } else if (d.fill.mode == ShapeFill::kGradient &&
               (d.fill.gradientParams.type == 0 || d.fill.gradientParams.type == 1)) {
        Zorpa::Detail::RectT<int> box(0, 0, m_documentSize.width(), m_documentSize.height());
        // The bounds are taken from the placed copies, so they are in document pixels like the
        // written points. Rounding outwards keeps the whole shape inside: 10.2 to 19.5 becomes 10
        // to 20.
        if (d.fill.alignWithLayer) {
            const DataStorage::VRect b = placed.Bounds(m_pool);
            box = Zorpa::Detail::RectT<int>(TruncToInt(std::floor(b.left)), TruncToInt(std::floor(b.top)),
                                            TruncToInt(std::ceil(b.right)), TruncToInt(std::ceil(b.bottom)));
        }
        fill = SVG::ToVariant(GradientRecord(d.fill, box));
    }
    SVG::Node* e = AddShape(placed, QPointF(0, 0));
    // AddShape gives null when the paths have no points or when the first element is not a move;
    // the layer then leaves nothing in the output.
    if (!e)
        return;
    NameElement(record, e);
    e->SetFill(fill);
    if (stroke.isValid())
        e->SetStroke(stroke);
    e->SetAttribute("opacity", record.opacity);
    if (d.stroke.width != 0 && d.stroke.width != 1)
        e->SetAttribute("stroke-width", d.stroke.width);
    // Opacity is held in percent. 100 and above is SVG's default and is not written, 40 gives 0.4,
    // and a negative value is raised to 0.
    if (std::min(d.stroke.opacity, 100) < 100)
        e->SetAttribute("stroke-opacity", std::max(0, d.stroke.opacity) / 100.0);
    // Read from gradientParams in every fill mode, so a solid fill takes its opacity from there
    // too.
    if (std::min(d.fill.gradientParams.opacity, 100) < 100)
        e->SetAttribute("fill-opacity", std::max(0, d.fill.gradientParams.opacity) / 100.0);
    // One element has one fill rule, so the flag of the first path decides for all of them; no
    // path, or a null first one, gives evenodd. It is always written, since SVG's default is
    // nonzero.
    const bool nonZero =
        !d.paths->Paths().empty() && d.paths->Paths().front() && (d.paths->Paths().front()->Flags() & VPath::kNonZero);
    e->SetAttribute("fill-rule", QByteArray(nonZero ? "nonzero" : "evenodd"));
    // Other cap and join values give an empty keyword and no attribute, which leaves SVG's
    // defaults, butt and miter.
    const QByteArray cap = Keyword(d.stroke.capStyle, {{0x10, "square"}, {0x20, "round"}}, "");
    const QByteArray join = Keyword(d.stroke.joinStyle, {{0x40, "bevel"}, {0x80, "round"}}, "");
    if (!cap.isEmpty())
        e->SetAttribute("stroke-linecap", cap);
    if (!join.isEmpty())
        e->SetAttribute("stroke-linejoin", join);
    MarkHidden(record, e);
}

// --- text ----------------------------------------------------------------------------------

namespace {

// A fragment of a text layer's document: its text, whether it starts its
// block, the block's top-left corner in layout pixels and its format.
struct TextRun
{
    QString text;
    bool first = false;
    QPointF block;
    QTextCharFormat format;
};

std::vector<TextRun> TextRunsOf(QTextDocument& doc)
{
    std::vector<TextRun> runs;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Asking the layout for the block's rectangle gives its place with wrapping and block
        // spacing already counted.
        const QPointF at = layout ? layout->blockBoundingRect(b).topLeft() : QPointF();
        // Marks the block's first stored fragment, not its first fragment. An empty block yields
        // no run at all, but the gap survives, because the next block's top comes from the layout.
        bool first = true;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.text().isEmpty())
                continue;
            runs.push_back({f.text(), first, at, f.charFormat()});
            first = false;
        }
    }
    return runs;
}

// The ascent of a run's font, measured as the reader measures: on
// a device of the layer's resolution (the screen's resolution would depend
// on the platform).
double RunAscent(const QTextCharFormat& format, double rx, double ry)
{
    // A font sized in pixels reports a point size of -1, so 12 points stand in for it.
    const double p = format.font().pointSizeF() > 0 ? format.font().pointSizeF() : 12;
    QFont first = format.font();
    first.setPointSizeF(p);
    // A one-pixel image serves only as a paint device that carries the resolution; nothing is
    // drawn on it. Qt wants whole dots per metre, so 96 per inch becomes 3779.5 and is rounded to
    // 3780.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(int(std::lround((rx > 0 ? rx : 96) / 0.0254)));
    device.setDotsPerMeterY(int(std::lround((ry > 0 ? ry : 96) / 0.0254)));
    return SvgDetail::Finite(QFontMetricsF(first, &device).ascent());
}

// A tspan's fill, stroke and font attributes from its run's format; unit is the
// written user units of a pixel of the layout (a letter spacing in layout
// pixels is written in them).
void WriteRunStyle(SVG::Node* t, const QTextCharFormat& format, double unit)
{
    const QFont font = format.font();
    // A run without a fill (outline text) has a clear brush; a half-opaque
    // fill's alpha is its opacity.
    const QBrush brush = format.foreground();
    // An absent brush means the default black, while a brush with alpha 0 means no fill and is
    // passed on as an invalid colour. The two cases must stay apart.
    QColor fill = brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
    if (fill.alpha() == 0) {
        fill = QColor();
    } else if (fill.alpha() < 255) {
        t->SetAttribute("fill-opacity", fill.alphaF());
        // The alpha has gone into fill-opacity, so the colour is made opaque to keep it from
        // counting twice.
        fill.setAlpha(255);
    }
    t->SetFill(fill);
    // A size set on the format itself wins over the one of the resolved font.
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : font.pointSizeF();
    // Inches are used because the text element's scale is built on 96 user units per inch: 12
    // points are 1/6 inch, 16 units, which the scale turns into pixels of the layer's resolution.
    t->SetAttribute("font-size", SVG::ToVariant(SVG::Length(SVG::LengthInches, points / 72)));
    t->SetAttribute("font-family", font.family());
    t->SetAttribute("font-weight", CssFontWeightName(font.weight()));
    t->SetAttribute("font-style", QByteArray(font.style() == QFont::StyleItalic    ? "italic"
                                             : font.style() == QFont::StyleOblique ? "oblique"
                                                                                   : "normal"));
    // Only these exact stretch values have a keyword; a stretch of 80, for example, is written as
    // normal.
    t->SetAttribute("font-stretch", Keyword(font.stretch(),
                                            {{50, "ultra-condensed"},
                                             {62, "extra-condensed"},
                                             {75, "condensed"},
                                             {87, "semi-condensed"},
                                             {112, "semi-expanded"},
                                             {125, "expanded"},
                                             {150, "extra-expanded"},
                                             {200, "ultra-expanded"}},
                                            "normal"));
    // One decoration is written: a font that is both struck out and underlined comes out as
    // line-through.
    t->SetAttribute("text-decoration", QByteArray(font.strikeOut()   ? "line-through"
                                                  : font.underline() ? "underline"
                                                  : font.overline()  ? "overline"
                                                                     : "none"));
    // Only absolute spacing is a length in layout pixels; percentage spacing is left out. At a
    // resolution of 72 the unit is 96 / 72, so 3 pixels are written as 4.
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0 &&
        std::isfinite(font.letterSpacing() * unit))
        t->SetAttribute("letter-spacing", font.letterSpacing() * unit);
    // An outline of the glyphs is the tspan's stroke.
    const QPen outline = format.textOutline();
    // The outline has to be set on the format and be visible; the finite test keeps an overflowing
    // width out of the attributes.
    if (format.hasProperty(QTextFormat::TextOutline) && outline.style() != Qt::NoPen && outline.color().alpha() > 0 &&
        outline.widthF() > 0 && std::isfinite(outline.widthF() * unit)) {
        QColor colour = outline.color();
        if (colour.alpha() < 255) {
            t->SetAttribute("stroke-opacity", colour.alphaF());
            colour.setAlpha(255);
        }
        t->SetStroke(colour);
        t->SetAttribute("stroke-width", outline.widthF() * unit);
    }
}

} // namespace

void SvgWriter::WriteTextLayer(const SVGLayerStruct& record)
{
    if (!record.textData || !record.textData->document)
        return;
    const TextLayer::sDataHolder& d = *record.textData;
    QTextDocument* doc = d.document;
    const double rx = d.resolutionX > 0 ? d.resolutionX : 72, ry = d.resolutionY > 0 ? d.resolutionY : 72;
    const double a = d.params.angle, gx = d.params.scaleX, gy = d.params.scaleY;
    const double kx = d.params.shearX, ky = d.params.shearY;
    // User units to document pixels. With a resolution of 72 and a scale of 2, sx is 1.5, so one
    // inch of 96 units covers 144 pixels, the same as 72 layout pixels scaled twice.
    const double sx = rx * gx / 96, sy = ry * gy / 96;
    // A zero scale would be divided by in Sb below. The negated form also stops NaN, while a
    // negative scale, which mirrors the text, passes.
    if (!(std::abs(sx) > 0) || !(std::abs(sy) > 0))
        return;
    // F: layout pixels to document pixels (scale, shear, rotation); B: the
    // document back into the written element's user space.
    const double ca = std::cos(a / kDegreesPerRadian), sa = std::sin(a / kDegreesPerRadian);
    const ProjectiveMatrix S(gx, 0, 0, 0, gy, 0, 0, 0, 1), K(1, ky, 0, kx, 1, 0, 0, 0, 1);
    const ProjectiveMatrix R(ca, sa, 0, -sa, ca, 0, 0, 0, 1);
    const ProjectiveMatrix F = ProjectiveMatrix::Multiply(ProjectiveMatrix::Multiply(S, K), R);
    const ProjectiveMatrix Rb(ca, -sa, 0, sa, ca, 0, 0, 0, 1), Kb(1, -ky, 0, -kx, 1, 0, 0, 0, 1);
    // Divides by sx and sy rather than gx and gy, so the result is in user units and not in layout
    // pixels.
    const ProjectiveMatrix Sb(1 / sx, 0, 0, 0, 1 / sy, 0, 0, 0, 1);
    const ProjectiveMatrix B = ProjectiveMatrix::Multiply(ProjectiveMatrix::Multiply(Rb, Kb), Sb);

    const std::vector<TextRun> runs = TextRunsOf(*doc);
    // The early returns all come before BeginText, so no text group is left open.
    if (runs.empty())
        return;
    SVG::GroupNode* text = m_builder.BeginText();
    NameElement(record, text);
    MarkHidden(record, text);
    text->SetAttribute("opacity", record.opacity);
    // A block's baseline lies the largest ascent of its runs' fonts below
    // its top (its line's ascent); the first block's below the layer's top.
    std::vector<double> lineAscents(runs.size(), 0);
    // Going backwards, each run gets the largest ascent from itself to the end of its block: 10,
    // 14, 12 becomes 14, 14, 12. The block's first run thus holds the value for the whole block,
    // and only the first runs' values are read later.
    for (size_t i = runs.size(); i-- > 0;) {
        const double a = RunAscent(runs[i].format, rx, ry);
        const bool lastOfBlock = i + 1 == runs.size() || runs[i + 1].first;
        lineAscents[i] = lastOfBlock ? a : std::max(a, lineAscents[i + 1]);
    }
    const double ascent = lineAscents.front();
    const QSizeF size = d.TextSize();
    const double W = size.width(), H = size.height();
    // The corners are measured from the start of the first baseline, so the smallest mapped values
    // say how far the turned box reaches left of it and above it. Without turn or shear and at
    // scale 1 they are 0 and -ascent.
    double minX = 0, minY = 0;
    bool any = false;
    for (const QPointF& c :
         {QPointF(0, H - ascent), QPointF(0, -ascent), QPointF(W, -ascent), QPointF(W, H - ascent)}) {
        double x = 0, y = 0;
        F.Map(c.x(), c.y(), x, y);
        minX = any ? std::min(minX, x) : x;
        minY = any ? std::min(minY, y) : y;
        any = true;
    }
    // The holder's position lies between pixels where the layer's does.
    const bool exact = std::abs(d.positionX - record.position[0]) < 1 && std::abs(d.positionY - record.position[1]) < 1;
    // Taking off the minimum turns the box's top-left corner into the start of the first baseline,
    // which is what SVG's x and y mean.
    const double X0 = (exact ? d.positionX : record.position[0]) - minX;
    const double Y0 = (exact ? d.positionY : record.position[1]) - minY;
    double ux = 0, uy = 0;
    // x and y are read inside the element's own rotation, skew and scale, so the document point
    // has to go back through them first.
    B.Map(X0, Y0, ux, uy);
    // Point text is anchored at the side its first block is aligned to.
    double anchorShift = 0;
    // The anchor attribute makes x mean the right edge or the middle, so x moves by the full or
    // half width to leave the text in place. A width of 72 pixels at a resolution of 72 is a shift
    // of 96 units.
    if (!d.HasBox()) {
        const Qt::Alignment align = doc->begin().blockFormat().alignment();
        if (align & Qt::AlignRight) {
            text->SetAttribute("text-anchor", QByteArray("end"));
            anchorShift = W * 96 / rx;
        } else if (align & Qt::AlignHCenter) {
            text->SetAttribute("text-anchor", QByteArray("middle"));
            anchorShift = W / 2 * 96 / rx;
        }
    }
    text->SetAttribute("x", ux + anchorShift);
    text->SetAttribute("y", uy);
    // Spaces that SVG's default handling would collapse or drop (two in a
    // row, at a block's start or end) are kept as they are.
    bool spaces = false;
    for (size_t i = 0; i < runs.size() && !spaces; ++i) {
        const QString& t = runs[i].text;
        const bool blockEnds = i + 1 == runs.size() || runs[i + 1].first;
        // The last case covers a pair of spaces split between two runs of one block, which SVG
        // would collapse across tspans too.
        spaces = t.contains(QLatin1String("  ")) || (runs[i].first && t.startsWith(QLatin1Char(' '))) ||
                 (blockEnds && t.endsWith(QLatin1Char(' '))) ||
                 (!blockEnds && t.endsWith(QLatin1Char(' ')) && runs[i + 1].text.startsWith(QLatin1Char(' ')));
    }
    if (spaces)
        text->SetAttribute("xml:space", QByteArray("preserve"));
    // SVG applies the last transform of a list to the point first, so this order scales, then
    // skews, then rotates, as F does.
    text->AddRotate(a);
    text->AddSkew(std::atan(kx) * kDegreesPerRadian, std::atan(ky) * kDegreesPerRadian);
    text->AddScale(sx, sy);
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun& r = runs[i];
        SVG::Node* t = m_builder.AddTspan(r.text);
        WriteRunStyle(t, r.format, 96 / rx);
        // Only the first run of a later block is placed; the other runs follow on from the text
        // before them, and the first block uses the position of the text element.
        if (r.first && i > 0) {
            t->SetAttribute("x", ux + anchorShift + r.block.x() * 96 / rx);
            // The distance between baselines is the block's top plus the difference in ascent.
            // With a top of 20, equal ascents and a resolution of 72 this adds 20 * 96 / 72 = 26.7
            // units.
            t->SetAttribute("y", uy + (r.block.y() + lineAscents[i] - ascent) * 96 / ry);
        }
    }
    MarkHidden(record, text);
    m_builder.EndGroup();
}

void SvgWriter::WriteTextOnPathLayer(const SVGLayerStruct& record, const SvgWriteDocument& document)
{
    if (!record.textOnPathData)
        return;
    const TextOnPathLayer::sDataHolder& d = *record.textOnPathData;
    // Alignment 3 fits the text to its part of the path; text that overflows is not written at
    // all.
    if (d.alignment == 3 && d.TextOverflows(m_pool))
        return;
    // Font size in inches: 12 at a resolution of 96 gives 1/6, and at 192 it gives 1/3.
    const double n = d.fontSize * (d.resolutionY / 96) / 72;
    SVG::GroupNode* text = m_builder.BeginText();
    NameElement(record, text);
    MarkHidden(record, text);
    if (d.stroke.mode == 1) {
        text->SetStroke(ColorOf(d.stroke.color));
        text->SetAttribute("stroke-width", d.stroke.width);
    }
    // Starts from the solid colour, so a gradient type other than 0 and 1 falls back to that
    // colour, unlike in WriteShapesLayer, where it leaves no fill.
    QVariant fill = ColorOf(d.fill.color);
    if (d.fill.mode == ShapeFill::kNone) {
        fill = QColor();
    } else if (d.fill.mode == ShapeFill::kGradient &&
               (d.fill.gradientParams.type == 0 || d.fill.gradientParams.type == 1)) {
        Zorpa::Detail::RectT<int> box(0, 0, document.documentSize.width(), document.documentSize.height());
        if (d.fill.alignWithLayer) {
            // The glyph bounds are relative to the layer, so the record's position is added to
            // bring the box into document pixels.
            const RectD b = d.GlyphBounds(m_pool);
            box =
                Zorpa::Detail::RectT<int>(TruncToInt(b.x1) + record.position[0], TruncToInt(b.y1) + record.position[1],
                                          TruncToInt(b.x2) + record.position[0], TruncToInt(b.y2) + record.position[1]);
        }
        fill = SVG::ToVariant(GradientRecord(d.fill, box));
    }
    text->SetAttribute("font-family", d.fontFamily);
    text->SetAttribute("font-size", SVG::ToVariant(SVG::Length(SVG::LengthInches, n)));
    text->SetAttribute("font-weight", CssFontWeightName(d.fontWeight));
    text->SetFill(fill);
    text->SetAttribute("font-style", QByteArray(d.italic ? "italic" : "normal"));
    if (!d.path || !d.path->Data() || !d.path->Data()->paths) {
        m_builder.AddTspan(d.text);
        MarkHidden(record, text);
        // This branch has opened only the text group, so it ends one group, where the full route
        // below ends two.
        m_builder.EndGroup();
        return;
    }
    const XFormUtils::Transform placement = d.path->Data()->Bounds(m_pool);
    // The bounds of the path as stored, which is also how WriteDocumentPaths writes it; the
    // placement therefore goes on the text element.
    const DataStorage::VRect pb = d.path->Data()->paths->Bounds(m_pool);
    const double cx = (pb.left + pb.right) / 2, cy = (pb.top + pb.bottom) / 2;
    const double r = placement.angle, px = placement.scaleX, py = placement.scaleY;
    const double qx = placement.shearX, qy = placement.shearY;
    // Without a usable width the stored position is taken; adding cx here cancels the subtraction
    // below, so the translation is just posX. The height works alike.
    const double tx = placement.width > 0 ? placement.translateX : d.path->Data()->posX + cx;
    const double ty = placement.height > 0 ? placement.translateY : d.path->Data()->posY + cy;
    // Moves the path's centre onto the placement: a path from 0 to 100 with tx at 80 is moved by
    // 30. The thresholds below keep identity steps out of the transform.
    text->AddTranslate(tx - cx, ty - cy);
    if (std::abs(r) > 1e-6)
        text->AddRotateAbout(r, cx, cy);
    if (std::abs(qx) > 1e-6 || std::abs(qy) > 1e-6)
        text->AddSkew(qx, qy);
    if (std::abs(px - 1) > 1e-6 || std::abs(py - 1) > 1e-6)
        text->AddScale(px, py);
    const bool otherSide = (d.pathFlags & 4) != 0;
    // With side="right" SVG runs along the path the other way, so the fractions are mirrored and
    // swapped: 0.1 to 0.4 becomes 0.6 to 0.9.
    const double s0 = otherSide ? 1 - d.endFraction : d.startFraction;
    const double e0 = otherSide ? 1 - d.startFraction : d.endFraction;
    // SVG's y axis points down, so a positive baseline shift, which raises the text, becomes a
    // negative dy.
    int hx = d.offset, hy = -d.baselineShift;
    double offset = 0;
    switch (d.alignment) {
    case 0:
        text->SetAttribute("text-anchor", QByteArray("start"));
        offset = s0 * 100;
        break;
    case 1:
        text->SetAttribute("text-anchor", QByteArray("middle"));
        // The middle of the range in percent: 0.2 and 0.6 give 0.8 * 50 = 40.
        offset = (s0 + e0) * 50;
        break;
    case 2:
        text->SetAttribute("text-anchor", QByteArray("end"));
        offset = e0 * 100;
        hx = -hx;
        break;
    case 3:
        // textLength makes the viewer spread the text over exactly this part of the path, which
        // begins at the start offset.
        text->SetAttribute("textLength", (e0 - s0) * d.PathLength(m_pool));
        text->SetAttribute("text-anchor", QByteArray("start"));
        offset = s0 * 100;
        break;
    default: break;
    }
    // A start before the path's beginning is moved once round: -10 becomes 90.
    if (d.alignment >= 0 && d.alignment <= 3 && offset < 0)
        offset += 100;
    if (d.letterSpacing != 0)
        text->SetAttribute("letter-spacing", d.letterSpacing);
    SVG::GroupNode* path = m_builder.BeginTextPath();
    path->SetAttribute("xlink:href", "#" + document.pathNames.value(record.id));
    if (std::abs(offset) > 1e-6)
        path->SetAttribute("startOffset", SvgNumberText(offset) + "%");
    if (otherSide)
        path->SetAttribute("side", QByteArray("right"));
    SVG::Node* span = m_builder.AddTspan(d.text);
    if (hx != 0)
        span->SetAttribute("dx", hx);
    if (hy != 0)
        span->SetAttribute("dy", hy);
    // Ends the text path first and then, below, the text element around it.
    m_builder.EndGroup();
    MarkHidden(record, text);
    m_builder.EndGroup();
}

// --- shapes ---------------------------------------------------------------------------------

bool SvgWriter::CollectPathElements(const VPaths& paths, std::vector<SvgPathElement>& out)
{
    out.clear();
    for (const VPath::ptr_t& p : paths.Paths()) {
        if (!p)
            continue;
        // The points of all paths go into one list without a marker between them; the move
        // elements alone separate them later.
        for (const DataStorage::VPathPoint& pt : p->Points())
            out.push_back({pt.x, pt.y, pt.type});
    }
    // A single point is never closed, yet it stays in out, which AddShape still reads.
    if (out.size() < 2)
        return false;
    // Compares the very first point with the very last, so the answer describes a loop only when
    // there is a single path.
    return std::abs(out.front().x - out.back().x) <= kEps && std::abs(out.front().y - out.back().y) <= kEps;
}

SVG::Node* SvgWriter::AddShape(const VPaths& paths, QPointF offset)
{
    // Null and empty paths are not counted, so one real path among them can still become a simple
    // element.
    int count = 0;
    for (const VPath::ptr_t& p : paths.Paths())
        if (p && !p->Points().empty())
            ++count;
    std::vector<SvgPathElement> e;
    const bool closed = CollectPathElements(paths, e);
    if (e.empty())
        return nullptr;
    if (count == 1) {
        SVG::Node* found = nullptr;
        if (closed) {
            // From strict to loose: a rectangle would also pass as a polygon, so TryPolygon has to
            // come last. Each recogniser adds its element only after its checks have passed, so a
            // failed try leaves nothing in the tree.
            if (!(found = TryRect(e, offset)))
                if (!(found = TryCircleOrEllipse(e, offset)))
                    if (!(found = TryRoundedRect(e, offset)))
                        found = TryPolygon(e, offset);
        } else {
            found = TryLineOrPolyline(e, offset);
        }
        if (found)
            return found;
    }
    // A path command list has to begin with a move, so anything else is refused before an element
    // is added.
    if (e.front().type != 0)
        return nullptr;
    SVG::Node* path = m_builder.AddPath();
    // A curve arrives as three elements, two control points and an end point. Type 2 opens it and
    // type 3 completes it, so they are gathered here until three are present.
    QPointF pending[3];
    int stored = 0;
    size_t subpathStart = 0;
    auto closeIfLoop = [&](size_t end) {
        // A subpath that ends where it started is closed.
        if (end > subpathStart + 1 && std::abs(e[end - 1].x - e[subpathStart].x) <= kEps &&
            std::abs(e[end - 1].y - e[subpathStart].y) <= kEps)
            path->AppendPathClose();
    };
    for (size_t i = 0; i < e.size(); ++i) {
        const double x = e[i].x + offset.x(), y = e[i].y + offset.y();
        switch (e[i].type) {
        case 0:
            // The next move is what shows that the previous subpath is finished, so it is closed
            // before the new one starts.
            if (i > 0)
                closeIfLoop(i);
            subpathStart = i;
            path->AppendPathMove(x, y);
            // Drops the points of an incomplete curve, so that they cannot mix with those of the
            // next subpath.
            stored = 0;
            break;
        case 1: path->AppendPathLine(x, y); break;
        case 2:
        case 3:
            if (stored < 3)
                pending[stored++] = QPointF(x, y);
            if (e[i].type == 3 && stored == 3) {
                path->AppendPathCubic(pending[0].x(), pending[0].y(), pending[1].x(), pending[1].y(), pending[2].x(),
                                      pending[2].y());
                stored = 0;
            }
            break;
        default: break;
        }
    }
    // No move follows the last subpath, so it is checked here.
    closeIfLoop(e.size());
    return path;
}

SVG::Node* SvgWriter::TryRect(const std::vector<SvgPathElement>& e, QPointF offset)
{
    // A move and four lines, the last of them returning exactly to the start.
    if (e.size() != 5 || e[0].type != 0 || !Same(e[4], e[0]))
        return nullptr;
    for (int i = 1; i <= 4; ++i)
        if (e[size_t(i)].type != 1)
            return nullptr;
    const SvgPathElement &p0 = e[0], &p1 = e[1], &p2 = e[2], &p3 = e[3];
    // Equal diagonals and equal opposite sides make a rectangle at any angle, so the test needs no
    // axis.
    if (std::abs(Distance(p0, p2) - Distance(p1, p3)) > kEps || std::abs(Distance(p1, p2) - Distance(p0, p3)) > kEps ||
        std::abs(Distance(p2, p3) - Distance(p0, p1)) > kEps)
        return nullptr;
    const double w = Distance(p0, p1), h = Distance(p0, p3);
    if (!(w > 0) || !(h > 0))
        return nullptr;
    // The element is written upright around the centre and then turned about it. For (0,0),
    // (0,10), (-20,10), (-20,0) the first side points down: w = 10, h = 20, centre (-10,5) and a
    // turn of 90 degrees, which covers the same area.
    const QPointF c = (Pt(p0) + Pt(p1) + Pt(p2) + Pt(p3)) / 4 + offset;
    const double angle = std::atan2(p1.y - p0.y, p1.x - p0.x) * kDegreesPerRadian;
    SVG::Node* r = AddRect(c.x() - w / 2, c.y() - h / 2, w, h);
    if (std::abs(angle) > 1e-6)
        r->AddRotateAbout(angle, c.x(), c.y());
    return r;
}

SVG::Node* SvgWriter::TryCircleOrEllipse(const std::vector<SvgPathElement>& e, QPointF offset)
{
    // A move and four curves of three points each; elements 0, 3, 6 and 9 are the ends of the two
    // axes.
    if (e.size() != 13 || e[0].type != 0 || !Same(e[12], e[0]))
        return nullptr;
    for (int i : {1, 4, 7, 10})
        if (e[size_t(i)].type != 2)
            return nullptr;
    const auto& q = e;
    if (std::abs(Distance(q[1], q[7]) - Distance(q[5], q[11])) > kEps)
        return nullptr;
    const double rx = Distance(q[0], q[6]) / 2, ry = Distance(q[3], q[9]) / 2;
    const double hx = kKappa * rx, hy = kKappa * ry;
    for (auto pair : {std::pair<int, int>{2, 3}, {3, 4}, {8, 9}, {9, 10}})
        if (std::abs(Distance(q[size_t(pair.first)], q[size_t(pair.second)]) - hy) > 0.1)
            return nullptr;
    for (auto pair : {std::pair<int, int>{0, 11}, {0, 1}, {5, 6}, {6, 7}})
        if (std::abs(Distance(q[size_t(pair.first)], q[size_t(pair.second)]) - hx) > 0.1)
            return nullptr;
    // Both radii axes at right angles (a sheared ellipse is no ellipse).
    const QPointF ax = Pt(q[0]) - Pt(q[6]), ay = Pt(q[3]) - Pt(q[9]);
    // The dot product of the full axes is compared with their lengths' product, 4 * rx * ry, so
    // the limit is about 0.06 degrees at larger sizes. The added 1 keeps it above zero for tiny
    // shapes.
    if (std::abs(ax.x() * ay.x() + ax.y() * ay.y()) > 1e-3 * (rx * ry * 4 + 1))
        return nullptr;
    QPointF m(0, 0);
    // Leaves out the thirteenth point, which repeats the first and would pull the mean off the
    // centre.
    for (int i = 0; i < 12; ++i)
        m += Pt(q[size_t(i)]);
    m /= 12;
    const double angle = std::atan2(q[0].y - m.y(), q[0].x - m.x()) * kDegreesPerRadian;
    const QPointF c = m + offset;
    // Radii that differ by no more than 0.1 are written as one circle with rx.
    SVG::Node* n = std::abs(rx - ry) > 0.1 ? AddEllipse(c.x(), c.y(), rx, ry) : AddCircle(c.x(), c.y(), rx);
    if (std::abs(angle) > 1e-6)
        n->AddRotateAbout(angle, c.x(), c.y());
    return n;
}

SVG::Node* SvgWriter::TryRoundedRect(const std::vector<SvgPathElement>& e, QPointF offset)
{
    // Four lines and four curves after the move make 17 elements; with two opposite sides shrunk
    // to nothing it is 15.
    if ((e.size() != 15 && e.size() != 17) || e[0].type != 0 || !Same(e.back(), e[0]) ||
        (e[1].type != 1 && e[1].type != 2))
        return nullptr;
    std::vector<QPointF> r;
    int n = 1;
    for (const SvgPathElement& el : e) {
        if (el.type == 2) {
            // A curve that does not follow a line marks a side of zero length, so the previous
            // point is repeated as that side's end. Both element counts thus come to 17 points,
            // and 16 once the repeated start is dropped, with each corner at a fixed index.
            if (n != 0 && !r.empty())
                r.push_back(r.back());
            ++n;
        } else if (el.type == 1) {
            n = 0;
        }
        r.push_back(Pt(el));
    }
    if (!r.empty())
        r.pop_back();
    if (r.size() != 16)
        return nullptr;
    // The ends of opposite straight sides must span equal diagonals, which rules out sheared
    // shapes.
    if (std::abs(Distance(r[0], r[8]) - Distance(r[1], r[9])) > kEps ||
        std::abs(Distance(r[4], r[12]) - Distance(r[5], r[13])) > kEps)
        return nullptr;
    // Points 13 and 4 lie on the two side edges and points 0 and 9 on the top and bottom ones. The
    // straight side is the width less two radii: 100 wide with a side of 80 gives rx = 10.
    const double w = Distance(r[4], r[13]), h = Distance(r[0], r[9]);
    const double rx = (w - Distance(r[0], r[1])) / 2, ry = (h - Distance(r[4], r[5])) / 2;
    const double hx = kKappa * rx, hy = kKappa * ry;
    for (auto pair : {std::pair<int, int>{1, 2}, {7, 8}, {9, 10}, {15, 0}})
        if (std::abs(Distance(r[size_t(pair.first)], r[size_t(pair.second)]) - hx) > 0.1)
            return nullptr;
    for (auto pair : {std::pair<int, int>{3, 4}, {5, 6}, {11, 12}, {13, 14}})
        if (std::abs(Distance(r[size_t(pair.first)], r[size_t(pair.second)]) - hy) > 0.1)
            return nullptr;
    if (!(w > 0) || !(h > 0) || rx < 0 || ry < 0)
        return nullptr;
    QPointF m(0, 0);
    // The sixteen points lie symmetrically, so their mean is the centre, repeated points included.
    for (const QPointF& p : r)
        m += p;
    m /= double(r.size());
    const QPointF c = m + offset;
    // Measured along the width, from point 13 to point 4, so w and rx belong to the turned x axis.
    const double angle = std::atan2(r[4].y() - r[13].y(), r[4].x() - r[13].x()) * kDegreesPerRadian;
    SVG::Node* node = AddRoundedRect(c.x() - w / 2, c.y() - h / 2, w, h, rx, ry);
    if (std::abs(angle) > 1e-6)
        node->AddRotateAbout(angle, c.x(), c.y());
    return node;
}

SVG::Node* SvgWriter::TryPolygon(const std::vector<SvgPathElement>& e, QPointF offset)
{
    if (e.size() < 2 || e[0].type != 0 || !Same(e.back(), e[0]))
        return nullptr;
    std::vector<QPointF> points{Pt(e[0]) + offset};
    // Stops before the last element, because a polygon closes itself and the start would appear
    // twice: a triangle of four elements gives three points.
    for (size_t i = 1; i + 1 < e.size(); ++i) {
        if (e[i].type != 1)
            return nullptr;
        points.push_back(Pt(e[i]) + offset);
    }
    // The closing side has to be a line as well; the loop above does not look at it.
    if (e.back().type != 1)
        return nullptr;
    return AddPolygon(points);
}

SVG::Node* SvgWriter::TryLineOrPolyline(const std::vector<SvgPathElement>& e, QPointF offset)
{
    if (e.empty() || e[0].type != 0)
        return nullptr;
    std::vector<QPointF> points;
    // One curve anywhere refuses the whole path, which then goes to the path element in AddShape.
    for (size_t i = 0; i < e.size(); ++i) {
        if (i > 0 && e[i].type != 1)
            return nullptr;
        points.push_back(Pt(e[i]) + offset);
    }
    if (points.size() == 2)
        return AddLine(points[0].x(), points[0].y(), points[1].x(), points[1].y());
    return AddPolyline(points);
}

// --- element builders -------------------------------------------------------------------------

SVG::Node* SvgWriter::AddGeometry(const char* name, std::initializer_list<std::pair<const char*, double>> attributes)
{
    SVG::Node* n = m_builder.AddElement(name);
    // The names must be valid attributes of the given element; they are set in list order without
    // a check.
    for (const auto& a : attributes)
        n->SetAttribute(a.first, a.second);
    return n;
}

SVG::Node* SvgWriter::AddCircle(double cx, double cy, double r)
{
    return AddGeometry("circle", {{"cx", cx}, {"cy", cy}, {"r", r}});
}

SVG::Node* SvgWriter::AddEllipse(double cx, double cy, double rx, double ry)
{
    return AddGeometry("ellipse", {{"cx", cx}, {"cy", cy}, {"rx", rx}, {"ry", ry}});
}

SVG::Node* SvgWriter::AddLine(double x1, double y1, double x2, double y2)
{
    return AddGeometry("line", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
}

SVG::Node* SvgWriter::AddRect(double x, double y, double w, double h)
{
    return AddGeometry("rect", {{"x", x}, {"y", y}, {"width", w}, {"height", h}});
}

SVG::Node* SvgWriter::AddRoundedRect(double x, double y, double w, double h, double rx, double ry)
{
    SVG::Node* n = AddRect(x, y, w, h);
    n->SetAttribute("rx", rx);
    n->SetAttribute("ry", ry);
    return n;
}

namespace {

QVariant PointList(const std::vector<QPointF>& points)
{
    // The points go as a variant list of points, not as text, so no number formatting happens
    // here.
    QVariantList list;
    for (const QPointF& p : points)
        list.append(p);
    return list;
}

} // namespace

SVG::Node* SvgWriter::AddPolygon(const std::vector<QPointF>& points)
{
    SVG::Node* n = m_builder.AddElement("polygon");
    n->SetAttribute("points", PointList(points));
    return n;
}

SVG::Node* SvgWriter::AddPolyline(const std::vector<QPointF>& points)
{
    SVG::Node* n = m_builder.AddElement("polyline");
    n->SetAttribute("points", PointList(points));
    return n;
}

SVG::Node* SvgWriter::AddImage(const DataStorage::PixelPlane& plane)
{
    SVG::Node* n = m_builder.AddElement("image");
    n->SetAttribute("width", plane.Width());
    n->SetAttribute("height", plane.Height());
    // The reference holds the pixel plane itself as a variant, not an address or encoded text.
    n->SetAttribute("xlink:href", PlaneValue(plane));
    return n;
}

} // namespace Zorpa::Document::FileFormat
