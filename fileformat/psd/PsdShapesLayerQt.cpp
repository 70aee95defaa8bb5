// Shapes layers from shape and fill layer records (see PsdShapesLayer.h).
//
// The outline is the record's vector mask (document coordinates); a fill
// layer without one covers the document. The fill is the solid colour of
// "SoCo" or the gradient of "GdFl" (either may also come inside "vscg"),
// the stroke the "strokeStyle" of "vstk": its width in points at the
// style's resolution, caps, joins, opacity, colour and dash pattern. The
// record's switches then turn the fill off or the stroke on.
//
// The layer strokes along the outline in one colour with normal blending;
// a stroke aligned inside or outside, or painted with a gradient, a pattern
// or another blend mode, makes the layer inexact: it keeps the rest and
// the caller shows the record's pixels beside it. A pattern fill has no
// place in the layer at all, and a record that names no fill (a shape
// layer turned into pixels keeps its name source) is none: no layer is
// made for either.
#include "fileformat/psd/PsdShapesLayer.h"

#include "document/LayerCombinerPool.h"
#include "document/LayerTransform.h"
#include "document/textshapes/ShapesLayer.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <cmath>
#include <tuple>

namespace Zorpa::Document::FileFormat {

namespace {

bool Flag(const ContainerNode::ptr_t& object, const char* key, bool& target)
{
    const DataNode::ptr_t d = object->GetData(key);
    if (!IsPresent(d))
        return false;
    target = IntAt(d) != 0;
    return true;
}

QByteArray Enum(const ContainerNode::ptr_t& object, const char* key)
{
    const DataNode::ptr_t v = EnumValue(object, key, key);
    return v ? BytesAt(v) : QByteArray();
}

// Dash lists of the pen styles 2 to 5, in stroke widths.
struct DashStyle
{
    int32_t style;
    std::vector<float> dashes;
};
const DashStyle kDashStyles[] = {
    {2, {4, 2}},
    {3, {1, 2}},
    {4, {4, 2, 1, 2}},
    {5, {4, 2, 1, 2, 1, 2}},
};

// The midpoints of the stops of a "Grad" object: each stop's "Mdpn" (percent)
// says where between the stop before it and itself the colours (or
// opacities) are mixed half and half; a midpoint other than 50 becomes a
// point of its own there.
void AddMidpoints(GradientData& gradient, const ContainerNode::ptr_t& object)
{
    const ContainerNode::ptr_t g = object->FindByPath("Grad/Grdn");
    if (!IsPresent(g))
        return;
    double range = std::max(0.0, DoubleAt(g->GetData("Intr")));
    struct Mid
    {
        double location, midpoint;
    };
    std::vector<Mid> colours, opacities;
    for (const auto& [list, kind, out] :
         {std::make_tuple("Clrs", "Clrt", &colours), std::make_tuple("Trns", "TrnS", &opacities)}) {
        // A missing list comes back as a new empty node: it must outlive the loop.
        const ContainerNode::ptr_t elements = g->GetContainer(list);
        for (const ContainerNode::ptr_t& element : elements->containers) {
            const ContainerNode::ptr_t stop = element->GetContainer(kind);
            const DataNode::ptr_t at = stop->GetData("Lctn"), mid = stop->GetData("Mdpn");
            if (!IsPresent(at))
                continue;
            range = std::max(range, DoubleAt(at));
            if (IsPresent(mid))
                out->push_back({DoubleAt(at), DoubleAt(mid)});
        }
    }
    if (!(range > 0))
        return;
    const std::vector<GradientData::Point> points = gradient.points;
    for (int pass = 0; pass < 2; ++pass) {
        const bool colour = pass == 0;
        const GradientData::Point* before = nullptr;
        for (const GradientData::Point& p : points) {
            if (!(colour ? p.colorEnabled : p.opacityEnabled))
                continue;
            if (before && p.position > before->position) {
                double m = 50;
                for (const Mid& mid : colour ? colours : opacities)
                    if (std::fabs(mid.location / range - double(p.position)) < 0.5 / range)
                        m = mid.midpoint;
                if (m > 0.5 && m < 99.5 && std::fabs(m - 50) > 0.5) {
                    GradientData::Point half;
                    half.position = float(before->position + (p.position - before->position) * m / 100.0);
                    half.colorEnabled = colour;
                    half.opacityEnabled = !colour;
                    half.color = MixColors(before->color, p.color, 0.5f);
                    half.opacity = int32_t(std::lround((before->opacity + p.opacity) / 2.0));
                    gradient.AddPoint(half);
                }
            }
            before = &p;
        }
    }
}

} // namespace

void LoadPsdSolidFill(ShapeFill& fill, const ContainerNode::ptr_t& tree)
{
    if (!tree)
        return;
    const ContainerNode::ptr_t colour = tree->FindByPath("null/Clr ");
    if (IsPresent(colour))
        fill.color = ReadColorDescriptor(colour);
}

void ReadGradientFillDescriptor(ShapeFill& fill, const ContainerNode::ptr_t& tree)
{
    const ContainerNode::ptr_t null = tree ? tree->GetContainer("null") : ContainerNode::ptr_t();
    if (!IsPresent(null))
        return;
    fill.mode = ShapeFill::kGradient;
    fill.alignWithLayer = true;
    GradientParams& g = fill.gradientParams;
    g.angle = 0;
    g.scale = 1.0;
    g.offsetX = g.offsetY = 0;
    g.reverse = false;
    g.dither = false;
    g.type = 0;
    Flag(null, "Algn", fill.alignWithLayer);
    Flag(null, "Dthr", g.dither);
    Flag(null, "Rvrs", g.reverse);
    if (const DataNode::ptr_t a = UnitValue(null, "Angl", "#Ang"))
        g.angle = DoubleAt(a);
    if (const DataNode::ptr_t t = EnumValue(null, "Type", "GrdT")) {
        const QByteArray v = BytesAt(t);
        g.type = v == "Rdl " ? 1 : v == "Angl" ? 2 : v == "Rflc" ? 3 : v == "Dmnd" ? 4 : 0;
    }
    if (const DataNode::ptr_t s = UnitValue(null, "Scl ", "#Prc"))
        g.scale = DoubleAt(s) / 100.0;
    const ContainerNode::ptr_t offset = null->FindByPath("Ofst/Pnt ");
    if (IsPresent(offset)) {
        if (const DataNode::ptr_t h = UnitValue(offset, "Hrzn", "#Prc"))
            g.offsetX = DoubleAt(h) / 100.0;
        if (const DataNode::ptr_t v = UnitValue(offset, "Vrtc", "#Prc"))
            g.offsetY = DoubleAt(v) / 100.0;
    }
    // "Intr" is the smoothness, 4096 the smoothest; it comes first, since
    // the stops' in-between values depend on it.
    const DataNode::ptr_t smooth = null->FindByPath("Grad/Grdn")->GetData("Intr");
    if (IsPresent(smooth) && DoubleAt(smooth) >= 0 && DoubleAt(smooth) <= 4096)
        fill.gradient.smooth = int32_t(std::lround(DoubleAt(smooth) * 100.0 / 4096.0));
    // The stops, completed to run from 0 to 1 (ReadGradientStops); a
    // gradient without stops keeps the default one.
    const std::vector<PsdGradientStop> stops = ReadGradientStops(null);
    if (stops.size() >= 2) {
        fill.gradient.points.clear();
        for (const PsdGradientStop& s : stops) {
            GradientData::Point p;
            p.position = std::min(1.0f, std::max(0.0f, s.position));
            p.colorEnabled = s.colorEnabled;
            p.opacityEnabled = s.opacityEnabled;
            p.opacity = s.opacity;
            p.color = s.color;
            fill.gradient.points.push_back(p);
        }
        AddMidpoints(fill.gradient, null);
        fill.gradient.UpdatePoints();
    }
}

bool ReadStrokeStyle(ShapeStroke& stroke, const ContainerNode::ptr_t& tree, bool& strokeEnabled, bool& fillEnabled,
                     bool& exact)
{
    const ContainerNode::ptr_t style = tree ? tree->GetContainer("strokeStyle") : ContainerNode::ptr_t();
    if (!IsPresent(style))
        return false;
    stroke.width = 1;
    stroke.penStyle = 1;
    stroke.capStyle = 0;
    stroke.joinStyle = 0;
    stroke.opacity = 100;
    stroke.dashes.clear();
    double resolution = 72;
    if (const DataNode::ptr_t r = style->GetData("strokeStyleResolution"); IsPresent(r) && DoubleAt(r) > 0)
        resolution = DoubleAt(r);
    Flag(style, "strokeEnabled", strokeEnabled);
    Flag(style, "fillEnabled", fillEnabled);
    // The width in points at the style's resolution, or in pixels; whole
    // pixels, cut toward zero (a hair over, so that 1.5 points at 144 dots
    // per inch stay 3 pixels), within what a layer can hold.
    const DataNode::ptr_t points = UnitValue(style, "strokeStyleLineWidth", "#Pnt");
    const DataNode::ptr_t pixels = UnitValue(style, "strokeStyleLineWidth", "#Pxl");
    if (points || pixels) {
        const double px = points ? DoubleAt(points) * resolution / 72.0 : DoubleAt(pixels);
        stroke.width = std::isfinite(px) ? int32_t(std::min(10000.0, std::max(0.0, px + 1e-6))) : 1;
    }
    const QByteArray cap = Enum(style, "strokeStyleLineCapType");
    stroke.capStyle = cap == "strokeStyleSquareCap" ? 0x10 : cap == "strokeStyleRoundCap" ? 0x20 : 0;
    const QByteArray join = Enum(style, "strokeStyleLineJoinType");
    stroke.joinStyle = join == "strokeStyleBevelJoin" ? 0x40 : join == "strokeStyleRoundJoin" ? 0x80 : 0;
    if (const DataNode::ptr_t o = UnitValue(style, "strokeStyleOpacity", "#Prc"))
        stroke.opacity = int32_t(std::min(100.0, std::max(0.0, DoubleAt(o))));
    const ContainerNode::ptr_t content = style->GetContainer("strokeStyleContent");
    const ContainerNode::ptr_t solid = content->GetContainer("solidColorLayer");
    if (IsPresent(solid)) {
        const ContainerNode::ptr_t colour = solid->GetContainer("Clr ");
        if (IsPresent(colour))
            stroke.color = ReadColorDescriptor(colour);
    } else if (IsPresent(content)) {
        exact = false; // a gradient or a pattern
    }
    const ContainerNode::ptr_t dashes = style->GetContainer("strokeStyleLineDashSet");
    std::vector<float> pattern;
    for (const ContainerNode::ptr_t& item : dashes->containers) {
        const DataNode::ptr_t v = item->GetData("#Nne");
        if (IsPresent(v))
            pattern.push_back(std::max(0.001f, float(DoubleAt(v))));
    }
    if (!pattern.empty()) {
        stroke.penStyle = 6;
        for (const DashStyle& d : kDashStyles) {
            bool same = d.dashes.size() == pattern.size();
            for (size_t i = 0; same && i < pattern.size(); ++i)
                same = std::fabs(pattern[i] - d.dashes[i]) <= 0.01f;
            if (same)
                stroke.penStyle = d.style;
        }
        if (stroke.penStyle == 6)
            stroke.dashes = pattern;
    }
    const QByteArray alignment = Enum(style, "strokeStyleLineAlignment");
    if (!alignment.isEmpty() && alignment != "strokeStyleAlignCenter")
        exact = false;
    if (const DataNode::ptr_t mode = EnumValue(style, "strokeStyleBlendMode", "BlnM"))
        if (BytesAt(mode) != "Nrml")
            exact = false;
    return true;
}

Layer::ptr_t MakePsdShapesLayer(const PsdShapeContext& ctx, PsdShapeFidelity& fidelity)
{
    fidelity = PsdShapeFidelity::kExact;
    // A record that names no fill (a shape layer turned into pixels keeps
    // its name source) or a pattern fill gives no layer.
    if (ctx.fillKey != PsdKey("SoCo") && ctx.fillKey != PsdKey("GdFl"))
        return Layer::ptr_t();
    ShapesLayer::ptr_t layer(new ShapesLayer());
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder());
    ShapesLayer::sDataHolder& d = *data;

    // Outline: the vector mask's paths, or the document's rectangle.
    if (ctx.vectorMask && ctx.vectorMask->Data() && ctx.vectorMask->Data()->paths) {
        d.paths = ctx.vectorMask->Data()->paths;
    } else {
        DataStorage::VPath::ptr_t rect(new DataStorage::VPath());
        const double w = ctx.documentSize.width(), h = ctx.documentSize.height();
        rect->MoveTo(0, 0);
        rect->LineTo(w, 0);
        rect->LineTo(w, h);
        rect->LineTo(0, h);
        rect->LineTo(0, 0);
        rect->SetOptionBit(true);
        d.paths->Paths().push_back(rect);
    }

    // Fill and stroke.
    LoadPsdSolidFill(d.fill, ctx.solidColor);
    ReadGradientFillDescriptor(d.fill, ctx.gradientFill);
    bool strokeOn = ctx.strokeEnabled, fillOn = ctx.fillEnabled, exact = true;
    ReadStrokeStyle(d.stroke, ctx.stroke, strokeOn, fillOn, exact);
    if (!fillOn)
        d.fill.mode = ShapeFill::kNone;
    if (strokeOn && d.stroke.mode == 0)
        d.stroke.mode = 1;
    if (!strokeOn)
        d.stroke.mode = 0;
    if (d.stroke.mode == 0)
        exact = true; // what the stroke would have been does not show
    if (!exact)
        fidelity = PsdShapeFidelity::kInexact;

    // An empty plane of the document's kind, the paths laid out at their
    // bounds (the layer goes to them less the stroke's reach) and drawn.
    d.plane = DataStorage::PixelPlane(ctx.colorFormat, ctx.channelType, QSize(0, 0));
    layer->SetData(data);
    BlendPool pool;
    XFormUtils::Transform none;
    XFormUtils::TransformReset(none);
    ShapesLayer::DataPtr& held = layer->DataForWrite();
    held->Layout(*layer, none, pool);
    held->Render(ctx.documentSize, pool, nullptr);
    return Layer::ptr_t(layer.get());
}

} // namespace Zorpa::Document::FileFormat
