// The fill and stroke blocks of a shapes layer written as vectors (name
// source "shap"; the outline is the record's vector mask):
//
//   "SoCo"  u32 16, descriptor "null": "Clr " the fill colour (also written
//           for a layer without fill, whose stroke style says so)
//   "GdFl"  u32 16, descriptor "null": "Dthr", "Rvrs", "Algn" (each only
//           when it differs from the reader's default), "Angl", "Type",
//           "Scl ", "Ofst" (only when not 0, 100 %, 0), "Grad" the stops
//   "vstk"  u32 16, descriptor "strokeStyle": switches, width in points at
//           the file's resolution, caps, joins, dashes, opacity, colour;
//           left out for a filled shape whose stroke is the default one
//           switched off (what the reader takes when the block is missing)
//
// The items are those the shapes reader takes (PsdShapesLayerQt.cpp), so a
// shapes layer reads back with its fill and stroke.
#include "core/MathHelpers.h"
#include "fileformat/psd/PsdFileStruct.h"

#include "document/textshapes/ShapeRecords.h"
#include "fileformat/FfLog.h"
#include "fileformat/psd/PsdWriteBlocks.h"

#include <cmath>
#include <map>

namespace Zorpa::Document::FileFormat {

namespace {

// Stop locations run from 0 to 4096.
constexpr double kLocationRange = 4096.0;

ContainerNode::ptr_t GradientObject(const GradientData& gradient)
{
    ContainerNode::ptr_t item = DescriptorNode("Grad", "Objc");
    ContainerNode::ptr_t g = DescriptorNode("Grdn", "Objc");
    g->AddData(DescriptorItem("Nm  ", "TEXT", QStringLiteral("Custom")));
    // The smoothness, 100 % the smoothest.
    const int smooth = std::max(0, std::min(100, int(gradient.smooth)));
    g->AddData(DescriptorItem("Intr", "doub", RoundHalfAway(smooth * kLocationRange / 100.0)));
    g->AddContainer(DescriptorEnum("GrdF", "GrdF", "CstS"));
    // By location; a later stop at the same location replaces an earlier one.
    std::map<int, DataStorage::ColorExchange> colours;
    std::map<int, double> opacities;
    for (const GradientData::Point& p : gradient.points) {
        const int at = int(RoundHalfAway(double(std::max(0.0f, std::min(1.0f, p.position))) * kLocationRange));
        if (p.colorEnabled)
            colours[at] = p.color;
        if (p.opacityEnabled)
            opacities[at] = double(p.opacity);
    }
    ContainerNode::ptr_t clrs = DescriptorNode("Clrs", "VlLs");
    int k = 0;
    for (const auto& [at, colour] : colours) {
        ContainerNode::ptr_t element = DescriptorNode(QByteArray::number(k++), "Objc");
        ContainerNode::ptr_t stop = DescriptorNode("Clrt", "Objc");
        stop->AddData(DescriptorItem("Lctn", "long", at));
        stop->AddData(DescriptorItem("Mdpn", "long", 50));
        stop->AddContainer(BuildColorDescriptor("Clr ", colour));
        stop->AddContainer(DescriptorEnum("Type", "Clry", "UsrS"));
        element->AddContainer(stop);
        clrs->AddContainer(element);
    }
    ContainerNode::ptr_t trns = DescriptorNode("Trns", "VlLs");
    k = 0;
    for (const auto& [at, opacity] : opacities) {
        ContainerNode::ptr_t element = DescriptorNode(QByteArray::number(k++), "Objc");
        ContainerNode::ptr_t stop = DescriptorNode("TrnS", "Objc");
        stop->AddData(DescriptorItem("Lctn", "long", at));
        stop->AddData(DescriptorItem("Mdpn", "long", 50));
        stop->AddContainer(DescriptorUnit("Opct", "#Prc", opacity));
        element->AddContainer(stop);
        trns->AddContainer(element);
    }
    g->AddContainer(clrs);
    g->AddContainer(trns);
    item->AddContainer(g);
    return item;
}

} // namespace

ContainerNode::ptr_t BuildSolidFillDescriptor(const DataStorage::ColorExchange& colour)
{
    ContainerNode::ptr_t null = DescriptorNode("null", "Objc");
    null->AddContainer(BuildColorDescriptor("Clr ", colour));
    return null;
}

ContainerNode::ptr_t BuildGradientFillDescriptor(const ShapeFill& fill)
{
    const GradientParams& g = fill.gradientParams;
    ContainerNode::ptr_t null = DescriptorNode("null", "Objc");
    if (g.dither)
        null->AddData(DescriptorItem("Dthr", "bool", true));
    if (g.reverse)
        null->AddData(DescriptorItem("Rvrs", "bool", true));
    if (!fill.alignWithLayer)
        null->AddData(DescriptorItem("Algn", "bool", false));
    const double angle = RoundHalfAway(g.angle * 100.0);
    if (angle != 0)
        null->AddContainer(DescriptorUnit("Angl", "#Ang", angle / 100.0));
    static const char* const kTypes[] = {"Lnr ", "Rdl ", "Angl", "Rflc", "Dmnd"};
    if (g.type >= 0 && g.type <= 4) {
        null->AddContainer(DescriptorEnum("Type", "GrdT", kTypes[g.type]));
    } else {
        null->AddContainer(DescriptorEnum("Type", QByteArray(), QByteArray()));
        qCDebug(lcFf) << "Unknown Gradient Type: " << g.type;
    }
    const double scale = RoundHalfAway(g.scale * 100.0);
    if (scale != 100)
        null->AddContainer(DescriptorUnit("Scl ", "#Prc", scale));
    if (RoundHalfAway(g.offsetX * 100000.0) != 0 || RoundHalfAway(g.offsetY * 100000.0) != 0) {
        ContainerNode::ptr_t offset = DescriptorNode("Ofst", "Objc");
        ContainerNode::ptr_t point = DescriptorNode("Pnt ", "Objc");
        point->AddContainer(DescriptorUnit("Hrzn", "#Prc", g.offsetX * 100.0));
        point->AddContainer(DescriptorUnit("Vrtc", "#Prc", g.offsetY * 100.0));
        offset->AddContainer(point);
        null->AddContainer(offset);
    }
    null->AddContainer(GradientObject(fill.gradient));
    return null;
}

bool IsPlainStroke(const ShapeStroke& stroke, const ShapeFill& fill)
{
    // What the reader takes for a shape without "vstk": the default stroke
    // (ShapeStroke's defaults, spelt out here: the file tools link none of
    // the shapes code), switched off, over a fill.
    const DataStorage::ColorExchange& c = stroke.color;
    const bool black = c.model == 2 && c.values[0] == 0 && c.values[1] == 0 && c.values[2] == 0 && c.values[3] == 1;
    return stroke.mode == 0 && stroke.penStyle == 1 && stroke.dashes.empty() && stroke.capStyle == 0 &&
           stroke.joinStyle == 0 && stroke.width == 1 && stroke.opacity == 100 && black &&
           fill.mode != ShapeFill::kNone;
}

ContainerNode::ptr_t BuildStrokeStyleDescriptor(const ShapeStroke& stroke, const ShapeFill& fill, double resolution)
{
    if (!(resolution > 0) || !std::isfinite(resolution))
        resolution = 72;
    ContainerNode::ptr_t s = DescriptorNode("strokeStyle", "Objc");
    s->AddData(DescriptorItem("strokeStyleVersion", "long", 2));
    s->AddData(DescriptorItem("strokeEnabled", "bool", stroke.mode != 0));
    s->AddData(DescriptorItem("fillEnabled", "bool", fill.mode != ShapeFill::kNone));
    s->AddData(DescriptorItem("strokeStyleMiterLimit", "doub", 100.0));
    s->AddData(DescriptorItem("strokeStyleScaleLock", "bool", false));
    s->AddData(DescriptorItem("strokeStyleStrokeAdjust", "bool", false));
    s->AddData(DescriptorItem("strokeStyleResolution", "doub", resolution));
    s->AddContainer(DescriptorUnit("strokeStyleLineWidth", "#Pnt", double(stroke.width) * 72.0 / resolution));
    s->AddContainer(DescriptorUnit("strokeStyleLineDashOffset", "#Pnt", 0.0));
    s->AddContainer(DescriptorEnum("strokeStyleLineCapType", "strokeStyleLineCapType",
                                   stroke.capStyle == 0x10   ? "strokeStyleSquareCap"
                                   : stroke.capStyle == 0x20 ? "strokeStyleRoundCap"
                                                             : "strokeStyleButtCap"));
    s->AddContainer(DescriptorEnum("strokeStyleLineJoinType", "strokeStyleLineJoinType",
                                   stroke.joinStyle == 0x40   ? "strokeStyleBevelJoin"
                                   : stroke.joinStyle == 0x80 ? "strokeStyleRoundJoin"
                                                              : "strokeStyleMiterJoin"));
    s->AddContainer(DescriptorEnum("strokeStyleLineAlignment", "strokeStyleLineAlignment", "strokeStyleAlignCenter"));
    std::vector<double> dashes;
    switch (stroke.penStyle) {
    case 1: break;
    case 2: dashes = {4, 2}; break;
    case 3: dashes = {1, 2}; break;
    case 4: dashes = {4, 2, 1, 2}; break;
    case 5: dashes = {4, 2, 1, 2, 1, 2}; break;
    case 6:
        for (float d : stroke.dashes)
            dashes.push_back(d < 0.01f ? 0.0 : double(d));
        break;
    default: qCDebug(lcFf) << "Unknown Pen Style: " << stroke.penStyle; break;
    }
    if (!dashes.empty()) {
        ContainerNode::ptr_t set = DescriptorNode("strokeStyleLineDashSet", "VlLs");
        for (size_t i = 0; i < dashes.size(); ++i)
            set->AddContainer(DescriptorUnit(QByteArray::number(qulonglong(i)), "#Nne", dashes[i]));
        s->AddContainer(set);
    }
    s->AddContainer(DescriptorEnum("strokeStyleBlendMode", "BlnM", "Nrml"));
    s->AddContainer(DescriptorUnit("strokeStyleOpacity", "#Prc", double(stroke.opacity)));
    ContainerNode::ptr_t content = DescriptorNode("strokeStyleContent", "Objc");
    ContainerNode::ptr_t solid = DescriptorNode("solidColorLayer", "Objc");
    solid->AddContainer(BuildColorDescriptor("Clr ", stroke.color));
    content->AddContainer(solid);
    s->AddContainer(content);
    return s;
}

int64_t PsdFileStruct::WriteVersionedDescriptorBlock(uint32_t key, const ContainerNode::ptr_t& descriptor)
{
    int64_t n = WriteSignatureKey(key);
    const int64_t at = Pos();
    n += WriteUInt32(0);
    int64_t payload = WriteUInt32(16);
    payload += WriteDescriptor(descriptor);
    PatchLength(at, uint64_t(payload), false);
    return n + payload;
}

int64_t PsdFileStruct::WriteShapeBlocks(const PsdLayerRecord& r)
{
    if (r.nameSource != PsdKey("shap") || !r.shapeFill || !r.shapeStroke)
        return 0;
    const ShapeFill& fill = *r.shapeFill;
    const ShapeStroke& stroke = *r.shapeStroke;
    int64_t n = 0;
    if (fill.mode == ShapeFill::kGradient)
        n += WriteVersionedDescriptorBlock(PsdKey("GdFl"), BuildGradientFillDescriptor(fill));
    else
        n += WriteVersionedDescriptorBlock(PsdKey("SoCo"), BuildSolidFillDescriptor(fill.color));
    if (!IsPlainStroke(stroke, fill))
        n += WriteVersionedDescriptorBlock(PsdKey("vstk"), BuildStrokeStyleDescriptor(stroke, fill, XResolution));
    return n;
}

} // namespace Zorpa::Document::FileFormat
