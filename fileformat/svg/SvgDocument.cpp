// The document of an SVG file: the root's size and scale, the records of
// the root's children, and the layers built from the records.
//
// Size: the outermost "svg" element's viewBox gives the user space; its
// "width" and "height" give the document size, one uniform scale making
// the view box fit (a width or height of 0 or less is an error). Without a
// viewBox the content's bounding box stands in for it. A size the caller
// asks for (targetSize) replaces the element's width and height and centres
// the view box in it.
//
// Layers are made bottom first in document order: a group record's layers
// go into its group, the others into the document's root.
#include "fileformat/svg/SvgFileStruct.h"

#include "datastorage/Progress.h"
#include "document/BlendFunctions.h"
#include "document/LayerGroup.h"
#include "document/TransformKernels.h"
#include "document/textshapes/RenderSupport.h"
#include "document/textshapes/ShapesCanvas.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

namespace {

// The bounds of one element in its own user space, grown value by value.
struct LocalBounds
{
    double v[4] = {0, 0, 0, 0};
    bool used = false;

    void Extend(int axis, double value)
    {
        if (!std::isfinite(value))
            return;
        if (!used) {
            v[0] = v[2] = 0;
            v[1] = v[3] = 0;
        }
        double &lo = v[axis], &hi = v[axis + 2];
        if (!used || value < lo)
            lo = std::min(lo, value);
        if (!used || value > hi)
            hi = std::max(hi, value);
        used = true;
    }
};

// The points of the path data of e (end points and the control points the
// reader takes for them).
void ExtendByPathData(const SvgNodeData& e, LocalBounds& local)
{
    for (const QVariant& v : e.Attribute("d").toList()) {
        const SVG::Command c = SVG::CommandOf(v);
        const int i = c.code == 'Q' ? 1 : c.code == 'C' ? 2 : 0;
        if ((c.code == 'M' || c.code == 'L' || c.code == 'Z' || c.code == 'Q' || c.code == 'C') &&
            int(c.points.size()) > i) {
            local.Extend(0, c.points[size_t(i)].x());
            local.Extend(1, c.points[size_t(i)].y());
        }
    }
}

// b grown by the corners of local mapped by m (b all zero: b is set to
// them).
void AddMappedBounds(const ProjectiveMatrix& m, const LocalBounds& local, double b[4])
{
    const bool empty = !(b[0] < b[2] || b[1] < b[3]) && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0;
    bool first = empty;
    for (double x : {local.v[0], local.v[2]})
        for (double y : {local.v[1], local.v[3]}) {
            double mx = 0, my = 0;
            m.Map(x, y, mx, my);
            if (!std::isfinite(mx) || !std::isfinite(my))
                continue;
            if (first) {
                b[0] = b[2] = mx;
                b[1] = b[3] = my;
                first = false;
            } else {
                b[0] = std::min(b[0], mx);
                b[1] = std::min(b[1], my);
                b[2] = std::max(b[2], mx);
                b[3] = std::max(b[3], my);
            }
        }
}

// The geometry attributes of a basic shape or image element e into local.
void ExtendByShapeAttributes(const SvgFileStruct& s, const SvgNodeData& e, LocalBounds& local)
{
    const QByteArray& n = e.name;
    auto attr = [&](const char* name, double& out) {
        if (!e.attributes.contains(name))
            return false;
        out = s.LengthToPixels(e.Attribute(name), 100, &e, 100);
        return true;
    };
    double x = 0, y = 0, r = 0, rx = 0, ry = 0, v = 0;
    const bool hx = attr("x", x), hy = attr("y", y);
    attr("r", r);
    if (!attr("rx", rx))
        rx = r;
    if (!attr("ry", ry))
        ry = r;
    if (n == "rect" || n == "image") {
        double w = 0, h = 0;
        const bool hw = attr("width", w), hh = attr("height", h);
        if (hx || hw) {
            local.Extend(0, x);
            local.Extend(0, x + w);
        }
        if (hy || hh) {
            local.Extend(1, y);
            local.Extend(1, y + h);
        }
    }
    double cx = 0, cy = 0;
    if (n == "circle" || n == "ellipse") {
        attr("cx", cx);
        attr("cy", cy);
        local.Extend(0, cx - rx);
        local.Extend(0, cx + rx);
        local.Extend(1, cy - ry);
        local.Extend(1, cy + ry);
    }
    if (n == "line") {
        for (const char* k : {"x1", "x2"})
            if (attr(k, v))
                local.Extend(0, v);
        for (const char* k : {"y1", "y2"})
            if (attr(k, v))
                local.Extend(1, v);
    }
    if (e.attributes.contains("points")) {
        const QVariant list = e.Attribute("points");
        if (list.userType() == QMetaType::QVariantList) {
            const QVariantList l = list.toList();
            const double f = s.LengthToPixels(SvgNodeFontSize(&e), 100, 0);
            for (int i = 0; i + 1 < l.size(); i += 2) {
                local.Extend(0, s.LengthToPixels(l[i], 100, f));
                local.Extend(1, s.LengthToPixels(l[i + 1], 100, f));
            }
        }
    }
}

} // namespace

void SvgFileStruct::ContentBounds(const SvgNodeData* e, double b[4])
{
    if (!e)
        return;
    LocalBounds local;
    if (e->bounds[0] < e->bounds[2] && e->bounds[1] < e->bounds[3]) {
        std::copy(e->bounds, e->bounds + 4, local.v);
        local.used = true;
    }
    const QByteArray& n = e->name;
    if (n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" || n == "polygon" ||
        n == "image")
        ExtendByShapeAttributes(*this, *e, local);
    if (n == "path" && e->attributes.contains("d"))
        ExtendByPathData(*e, local);
    if (local.used)
        AddMappedBounds(e->AccumulatedTransform(), local, b);
    // What is not displayed takes no room.
    for (const SvgNodePtr& c : e->children)
        if (c && !c->name.isEmpty() && !DisplayNone(*c))
            ContentBounds(c.get(), b);
}

void SvgFileStruct::CollectLayerRecords(SVGLayerStruct& rootRecord, const SvgNodePtr& rootElement)
{
    ReadChildRecords(rootRecord, rootElement);
}

void SvgFileStruct::FitTargetSize(double docW, double docH, double& shiftX, double& shiftY, double& finalW,
                                  double& finalH)
{
    if (targetSize.width() > 0 && targetSize.height() > 0) {
        // The caller's size: the content scaled uniformly into it, centred.
        const double baseW = docW * scale, baseH = docH * scale;
        if (!(baseW > 0) || !(baseH > 0))
            Fail(nullptr, QCoreApplication::translate("FileFormat", "The image has no size: its width or height is 0"));
        const double s = std::min(targetSize.width() / baseW, targetSize.height() / baseH);
        scale *= s;
        shiftX = (targetSize.width() - baseW * s) / 2;
        shiftY = (targetSize.height() - baseH * s) / 2;
        finalW = targetSize.width();
        finalH = targetSize.height();
    }
    if (!(finalW >= 1) || !(finalH >= 1))
        Fail(nullptr, QCoreApplication::translate("FileFormat", "The image has no size: its width or height is 0"));
    if (finalW > double(limits.maxSide) || finalH > double(limits.maxSide))
        throw LimitError("SVG", PlaneTooLargeText(ReaderLimits::Default(), int64_t(std::min(finalW, 1e12)),
                                                  int64_t(std::min(finalH, 1e12)), 4));
    // The composite of the document is one plane of its size.
    CheckPlaneBytes(ReaderLimits::Default(), "SVG", int64_t(std::ceil(finalW)), int64_t(std::ceil(finalH)), 4);
}

void SvgFileStruct::ReadRoot()
{
    const XmlPtr document = ReadDocument();
    SelectEncoding(document);
    const XmlPtr svg = document->FindChild("svg");
    if (!svg)
        Throw("Missing 'svg' section!");

    // The view box first: percentages of the elements refer to it.
    double box[4] = {0, 0, 0, 0};
    const bool hasViewBox = svg->HasAttribute("viewBox") &&
                            ParseViewBox(box, ValueBytes(svg->GetAttribute("viewBox")).split('\0').front()) &&
                            box[0] < box[2] && box[1] < box[3];
    auto rootLength = [&](const char* name, double reference, double& out) {
        if (!svg->HasAttribute(name))
            return false;
        const QVariant v = ParseSvgLengthList(ValueBytes(svg->GetAttribute(name)));
        if (!v.isValid())
            return false;
        out = LengthToPixels(v, reference, 0);
        return true;
    };
    double vbW = hasViewBox ? box[2] - box[0] : 0, vbH = hasViewBox ? box[3] - box[1] : 0;
    if (!hasViewBox) {
        // Without a view box user units are pixels; absolute sizes of the
        // root are what percentages refer to.
        double w = 0, h = 0;
        if (rootLength("width", 0, w) && w > 0)
            vbW = w;
        if (rootLength("height", 0, h) && h > 0)
            vbH = h;
    }
    width = TruncToInt(vbW);
    height = TruncToInt(vbH);

    const SvgNodePtr r = BuildNode(svg, SvgStyleRules());
    const PlaceScope place(*this, static_cast<const XmlNodeData*>(svg.get())->Offset(), "svg");
    if (!r)
        Fail("Read error!", QCoreApplication::translate("FileFormat", "the outermost element is not displayed"));

    double bounds[4] = {0, 0, 0, 0};
    if (!hasViewBox)
        ContentBounds(r.get(), bounds);
    double contentW = hasViewBox ? vbW : bounds[2] - bounds[0];
    double contentH = hasViewBox ? vbH : bounds[3] - bounds[1];

    double fx = 1, fy = 1, ox = hasViewBox ? 0 : bounds[0], oy = hasViewBox ? 0 : bounds[1];
    double docW = contentW, docH = contentH;
    double w = 0, h = 0;
    const bool hasW = rootLength("width", contentW, w), hasH = rootLength("height", contentH, h);
    if ((hasW && !(w > 0)) || (hasH && !(h > 0)))
        Fail(nullptr, QCoreApplication::translate("FileFormat", "The image has no size: its width or height is 0"));
    if (hasW) {
        if (hasViewBox)
            fx = contentW / w;
        else {
            docW = w;
            ox = 0;
        }
    }
    if (hasH) {
        if (hasViewBox)
            fy = contentH / h;
        else {
            docH = h;
            oy = 0;
        }
    }
    if (!std::isfinite(fx) || !std::isfinite(fy) || !(fx > 0) || !(fy > 0))
        Fail("Read error!",
             QCoreApplication::translate("FileFormat", "its width, height and view box give the picture no scale"));
    scale = std::min(1 / fx, 1 / fy);
    double shiftX = 0, shiftY = 0;
    double finalW = docW * scale, finalH = docH * scale;
    FitTargetSize(docW, docH, shiftX, shiftY, finalW, finalH);
    ProjectiveMatrix t = ProjectiveMatrix::Scaling(scale, scale);
    t.dx = -ox * scale + shiftX;
    t.dy = -oy * scale + shiftY;
    r->matrix = ProjectiveMatrix::Multiply(r->matrix, t);

    CollectLayerRecords(*root, r);
    width = TruncToInt(finalW);
    height = TruncToInt(finalH);
    if (!PlaneFits(ReaderLimits::Default(), width, height, 4))
        throw LimitError("SVG", PlaneTooLargeText(ReaderLimits::Default(), width, height, 4));
}

// --- layers -----------------------------------------------------------------------------

namespace {

void SetUp(Layer& layer, const SVGLayerStruct& record, const DocumentData& doc, double opacity)
{
    layer.SetName(record.name);
    layer.SetState(record.visible ? uint32_t(kStateVisible) : 0u);
    layer.SetLocks(0);
    layer.SetBlendChannels(uint32_t(doc.ColorFormat()) & ~DataStorage::kLayerMaskBit);
    LayerCombiner::ptr_t combiner(new LayerCombiner());
    combiner->SetMode(kModeNormal);
    combiner->SetOpacity(float(std::clamp(opacity, 0.0, 1.0)));
    layer.SetCombiner(combiner);
}

} // namespace

namespace {

// A record of the root that the picture alone (a backdrop given to
// BuildDocumentLayers) draws straight onto the canvas: a shapes record.
bool DrawnOntoCanvas(const SvgLayerPtr& r) { return r && r->kind == kSvgShapes && r->shapeData; }

// The pixels of the 64 x 64 tiles the planes of a record and its
// descendants cover (shapes and pictures; text counts none).
double RecordTilePixels(const SVGLayerStruct& r, BlendPool& pool)
{
    double n = 0;
    auto tiles = [](double left, double top, double right, double bottom) {
        if (!(right > left) || !(bottom > top))
            return 0.0;
        const double w = std::ceil(std::min(right - left, 1e6) / 64) + 1;
        const double h = std::ceil(std::min(bottom - top, 1e6) / 64) + 1;
        return w * h * 4096;
    };
    if (r.kind == kSvgShapes && r.shapeData && r.shapeData->paths) {
        const DataStorage::VRect b = r.shapeData->paths->Bounds(pool);
        const double outset = r.shapeData->StrokeOutset() + 1;
        n += tiles(b.left - outset, b.top - outset, b.right + outset, b.bottom + outset);
    }
    if (r.kind == kSvgRaster && r.plane) {
        const RectD m = MapRect(r.matrix, RectD(0, 0, r.plane->Width(), r.plane->Height()));
        n += tiles(m.x1, m.y1, m.x2, m.y2);
    }
    for (const SvgLayerPtr& c : r.children)
        if (c)
            n += RecordTilePixels(*c, pool);
    return n;
}

// The layer tiles a part of the picture may hold (in pixels): 64 MB of
// 8-bit tiles, or four canvases when the canvas is larger.
constexpr double kPartTilePixels = double(1 << 24);

} // namespace

std::vector<std::pair<size_t, size_t>> SvgFileStruct::LayerParts(size_t maxLayers) const
{
    std::vector<std::pair<size_t, size_t>> parts;
    if (!root)
        return parts;
    std::function<size_t(const SVGLayerStruct&)> count = [&](const SVGLayerStruct& r) {
        size_t n = 1;
        for (const SvgLayerPtr& c : r.children)
            if (c)
                n += count(*c);
        return n;
    };
    // A part opens with the shapes records that are drawn onto the canvas
    // one at a time (they hold no layer); the records after them are
    // layers, up to maxLayers of them or the tile budget.
    BlendPool pool;
    const double budget = std::max(kPartTilePixels, 4.0 * double(width) * double(height));
    const std::vector<SvgLayerPtr>& records = root->children;
    size_t first = 0, layers = 0;
    double pixels = 0;
    bool leading = true;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!(leading && DrawnOntoCanvas(records[i]))) {
            leading = false;
            if (records[i]) {
                layers += count(*records[i]);
                pixels += RecordTilePixels(*records[i], pool);
            }
        }
        if (layers >= maxLayers || pixels >= budget || i + 1 == records.size()) {
            parts.emplace_back(first, i + 1 - first);
            first = i + 1;
            layers = 0;
            pixels = 0;
            leading = true;
        }
    }
    return parts;
}

void SvgFileStruct::BuildDocumentLayers(DocumentData& document, DataStorage::ProgressData* progress)
{
    BuildDocumentLayers(document, progress, 0, root ? root->children.size() : 0, nullptr);
}

namespace {

// Small shapes layers are drawn side by side, a run of them to a job.
constexpr size_t kShapesPerJob = 32;

} // namespace

// What the layers of one BuildDocumentLayers call share: the document they
// are made for, the progress to check for cancelling, and the next layer id.
struct SvgFileStruct::LayerBuild
{
    DocumentData& document;
    DataStorage::ProgressData* progress;
    uint32_t nextId;
    // The shapes layers made so far whose pixels are still to be drawn
    // (DrawShapesLayers, once every layer of the call is made).
    std::vector<ShapesLayer*> undrawn;
};

void SvgFileStruct::BuildDocumentLayers(DocumentData& document, DataStorage::ProgressData* progress, size_t first,
                                        size_t count, const DataStorage::PixelPlane* backdrop)
{
    if (!root || first > root->children.size() || count > root->children.size() - first)
        ThrowReadError();
    LayerBuild b{document, progress, 1, {}};
    std::vector<Layer::ptr_t> top;
    if (progress) {
        progress->PushRange();
        progress->SetTotal(int(std::min<size_t>(count, 1u << 30)));
    }
    size_t i = first;
    if (backdrop) {
        // The picture alone: the shapes records the records begin with are
        // drawn onto the canvas (what the records before them composite to,
        // or transparency) one after another, as the composite lays their
        // layers, each plane released once it is laid.
        DataStorage::PixelPlane canvas = *backdrop;
        size_t end = i;
        while (end < first + count && DrawnOntoCanvas(root->children[end]))
            ++end;
        if (end > i) {
            if (canvas.Width() == 0 || canvas.Height() == 0) {
                canvas = DataStorage::PixelPlane(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask,
                                                 document.ChannelType(), document.Size());
                canvas.SetProfile(document.Profile());
            }
            std::vector<CanvasShape> shapes;
            shapes.reserve(end - i);
            for (; i < end; ++i) {
                const SVGLayerStruct& r = *root->children[i];
                shapes.push_back(CanvasShape{r.shapeData, r.opacity, r.visible});
            }
            if (!DrawShapesOntoCanvas(shapes, canvas, document, progress, m_pool))
                ThrowIfCanceled(progress);
        }
        // The canvas as the bottom layer: a plane at the origin, laid from
        // its own tiles.
        if (canvas.Width() > 0 && canvas.Height() > 0) {
            SVGLayerStruct below;
            RasterLayer::ptr_t raster(new RasterLayer);
            SetUp(*raster, below, document, 1.0);
            raster->SetData(SharedPtr<DataStorage::PixelPlane>(new DataStorage::PixelPlane(canvas)));
            raster->SetId(b.nextId++);
            raster->UpdateBounds(nullptr);
            top.push_back(Layer::ptr_t(raster.get()));
        }
    }
    for (; i < first + count; ++i) {
        if (const SvgLayerPtr& c = root->children[i])
            BuildRecordLayer(*c, top, b);
        if (progress)
            progress->Step();
    }
    if (progress)
        progress->PopRange();
    ThrowIfCanceled(progress);
    DrawShapesLayers(b.undrawn, document.Size());
    if (top.empty()) {
        // Nothing drawn (no elements, or none that is shown): the document
        // opens as one transparent layer of its size.
        SVGLayerStruct empty;
        empty.name = QCoreApplication::translate("FileFormat", "Layer 1");
        RasterLayer::ptr_t raster(new RasterLayer);
        SetUp(*raster, empty, document, 1.0);
        SharedPtr<DataStorage::PixelPlane> plane(new DataStorage::PixelPlane(
            uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask, document.ChannelType(), document.Size()));
        plane->SetProfile(document.Profile());
        raster->SetData(plane);
        raster->SetId(b.nextId++);
        raster->UpdateBounds(nullptr);
        top.push_back(Layer::ptr_t(raster.get()));
    }
    LayerGroup* group = static_cast<LayerGroup*>(document.RootForWrite().get());
    for (const Layer::ptr_t& l : top)
        group->ChildrenForWrite().push_back(l);
    ActiveLayers active = document.Active();
    active.ids = {1};
    document.SetActiveLayers(active);
}

void SvgFileStruct::BuildRecordLayer(SVGLayerStruct& record, std::vector<Layer::ptr_t>& out, LayerBuild& b)
{
    ThrowIfCanceled(b.progress);
    Layer::ptr_t layer;
    switch (record.kind) {
    case kSvgGroup: layer = MakeGroupLayer(record, b); break;
    case kSvgShapes: layer = MakeShapesLayer(record, b); break;
    case kSvgRaster: layer = MakeRasterLayer(record, b); break;
    case kSvgText: layer = MakeTextLayer(record, b); break;
    case kSvgTextOnPath: layer = MakeTextOnPathLayer(record, b); break;
    default: break;
    }
    if (!layer)
        return;
    // A layer placed further out than any canvas reaches (a damaged file
    // can place an element anywhere) stays out of sight at a place whose
    // pixel coordinates, and the plane's extent from them, stay integers.
    constexpr double kFarOut = double(1 << 29);
    const QPointF p = layer->Position();
    if (!(std::fabs(p.x()) <= kFarOut) || !(std::fabs(p.y()) <= kFarOut))
        layer->SetPosition(std::isnan(p.x()) ? kFarOut : std::clamp(p.x(), -kFarOut, kFarOut),
                           std::isnan(p.y()) ? kFarOut : std::clamp(p.y(), -kFarOut, kFarOut));
    layer->UpdateBounds(nullptr);
    out.push_back(layer);
}

Layer::ptr_t SvgFileStruct::MakeGroupLayer(SVGLayerStruct& record, LayerBuild& b)
{
    LayerGroup::ptr_t group(new LayerGroup);
    SetUp(*group, record, b.document, record.opacity);
    if (record.blendMode != kModeNormal) {
        LayerCombiner::ptr_t combiner(new LayerCombiner(*group->Combiner()));
        combiner->SetMode(record.blendMode);
        group->SetCombiner(combiner);
    }
    group->SetId(b.nextId++);
    record.id = group->Id();
    for (const SvgLayerPtr& c : record.children)
        if (c)
            BuildRecordLayer(*c, group->ChildrenForWrite(), b);
    if (group->Children().empty())
        return Layer::ptr_t();
    return Layer::ptr_t(group.get());
}

Layer::ptr_t SvgFileStruct::MakeShapesLayer(SVGLayerStruct& record, LayerBuild& b)
{
    DocumentData& document = b.document;
    ShapesLayer::ptr_t shapes(new ShapesLayer);
    SetUp(*shapes, record, document, record.opacity);
    ShapesLayer::DataPtr data = record.shapeData;
    data.Detach();
    data->plane = DataStorage::PixelPlane(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask,
                                          document.ChannelType(), QSize(0, 0));
    data->plane.SetProfile(document.Profile());
    shapes->SetData(data);
    XFormUtils::Transform none;
    XFormUtils::TransformReset(none);
    shapes->DataForWrite()->Layout(*shapes, none, m_pool);
    ShapesLayer::sDataHolder& d = *shapes->DataForWrite();
    shapes->SetPosition(d.originX - d.StrokeOutset(), d.originY - d.StrokeOutset());
    if (!deferVectorPixels)
        b.undrawn.push_back(shapes.get());
    shapes->SetId(b.nextId++);
    record.id = shapes->Id();
    return Layer::ptr_t(shapes.get());
}

void SvgFileStruct::DrawShapesLayers(const std::vector<ShapesLayer*>& layers, const QSize& documentSize)
{
    // A map holds thousands of small paths, each drawn on its own: drawn one
    // after another they took most of the time of reading it. Every layer
    // draws into its own plane from its own paths, so the small ones are
    // drawn side by side, with a pool of caches for each slot (the caches
    // are not shared between threads); the large ones before them, one at a
    // time, each cut into tiles drawn side by side.
    std::vector<ShapesLayer::sDataHolder*> holders;
    holders.reserve(layers.size());
    for (ShapesLayer* layer : layers)
        holders.push_back(layer->DataForWrite().get());
    std::vector<std::unique_ptr<BlendPool>> pools;
    RenderShapeHolders(holders, documentSize, m_pool, pools, kShapesPerJob,
                       [&](size_t i) { layers[i]->UpdateBounds(nullptr); });
}

Layer::ptr_t SvgFileStruct::MakeRasterLayer(SVGLayerStruct& record, LayerBuild& b)
{
    if (!record.plane)
        return Layer::ptr_t();
    RasterLayer::ptr_t raster(new RasterLayer);
    SetUp(*raster, record, b.document, record.opacity);
    raster->SetData(record.plane);
    raster->SetPosition(record.position[0], record.position[1]);
    const double pw = record.plane->Width(), ph = record.plane->Height();
    const RectD mapped = MapRect(record.matrix, RectD(0, 0, pw, ph));
    const double left = std::floor(mapped.x1), top = std::floor(mapped.y1);
    const double right = std::ceil(mapped.x2), bottom = std::ceil(mapped.y2);
    if (!(right - left >= 1) || !(bottom - top >= 1) || right - left > limits.maxSide || bottom - top > limits.maxSide)
        return Layer::ptr_t();
    if (record.matrix != ProjectiveMatrix()) {
        XFormUtils::Transform t;
        XFormUtils::TransformReset(t);
        t.width = pw;
        t.height = ph;
        t.matrix = record.matrix;
        t.inverse = record.matrix;
        if (!t.inverse.Invert())
            return Layer::ptr_t();
        RasterLayer::ptr_t source(new RasterLayer(*raster));
        raster->Transform(*source, t, QSize(int(right - left), int(bottom - top)), m_pool, 0, b.progress);
    }
    raster->SetId(b.nextId++);
    record.id = raster->Id();
    return Layer::ptr_t(raster.get());
}

Layer::ptr_t SvgFileStruct::MakeTextLayer(SVGLayerStruct& record, LayerBuild& b)
{
    if (!record.textData)
        return Layer::ptr_t();
    DocumentData& document = b.document;
    TextLayer::ptr_t text(new TextLayer);
    SetUp(*text, record, document, record.opacity);
    TextLayer::DataPtr data = record.textData;
    data.Detach();
    data->positionX = record.position[0];
    data->positionY = record.position[1];
    data->document->setUndoRedoEnabled(true);
    data->pixels = DataStorage::PixelPlane(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask,
                                           document.ChannelType(), QSize(0, 0));
    data->pixels.SetProfile(document.Profile());
    text->SetData(data);
    text->SetPosition(record.position[0], record.position[1]);
    if (!deferVectorPixels)
        text->DataForWrite()->RenderAll();
    text->SetId(b.nextId++);
    record.id = text->Id();
    return Layer::ptr_t(text.get());
}

Layer::ptr_t SvgFileStruct::MakeTextOnPathLayer(SVGLayerStruct& record, LayerBuild& b)
{
    if (!record.textOnPathData)
        return Layer::ptr_t();
    DocumentData& document = b.document;
    TextOnPathLayer::ptr_t text(new TextOnPathLayer);
    SetUp(*text, record, document, record.opacity);
    TextOnPathLayer::DataPtr data = record.textOnPathData;
    data.Detach();
    data->plane = DataStorage::PixelPlane(uint32_t(document.ColorFormat()) | DataStorage::kAlphaMask,
                                          document.ChannelType(), QSize(0, 0));
    data->plane.SetProfile(document.Profile());
    text->SetData(data);
    text->DataForWrite()->Layout(*text, document.Size(), m_pool, nullptr);
    text->SetId(b.nextId++);
    record.id = text->Id();
    return Layer::ptr_t(text.get());
}

// --- text placement -------------------------------------------------------------------------

void SVGLayerStruct::PlaceText(const ProjectiveMatrix& m, int alignment)
{
    if (!textData)
        return;
    textData.Detach();
    TextLayer::sDataHolder& d = *textData;
    const QSizeF size = d.TextSize();
    const double w = size.width(), h = size.height();
    const double s = d.HasBox() ? 0 : alignment == 2 ? w : alignment == 4 ? w / 2 : 0;
    double minX = 0, minY = 0;
    bool first = true;
    for (const QPointF& p : {QPointF(-s, 0), QPointF(-s, h), QPointF(w - s, 0), QPointF(w - s, h)}) {
        double x = 0, y = 0;
        m.Map(p.x(), p.y(), x, y);
        minX = first ? x : std::min(minX, x);
        minY = first ? y : std::min(minY, y);
        first = false;
    }
    position[0] = SvgDetail::RoundToInt(minX);
    position[1] = SvgDetail::RoundToInt(minY);
    double rotation = 0, sx = 1, sy = 1, shear = 0, fifth = 0;
    SvgDecomposeMatrix(m, rotation, sx, sy, shear, fifth);
    d.params.angle = float(rotation);
    d.params.scaleX = sx;
    d.params.scaleY = sy;
    d.params.shearX = shear;
    d.params.shearY = 0;
    d.positionX = position[0];
    d.positionY = position[1];
}

void SVGLayerStruct::PlaceTextOnPath(const ProjectiveMatrix& m)
{
    if (!textOnPathData)
        return;
    textOnPathData.Detach();
    double rotation = 0, sx = 1, sy = 1, shear = 0, fifth = 0;
    SvgDecomposeMatrix(m, rotation, sx, sy, shear, fifth);
    const double fx = std::abs(sx), fy = std::abs(sy);
    if (fx > 0 && std::isfinite(fx))
        textOnPathData->resolutionX *= fx;
    if (fy > 0 && std::isfinite(fy))
        textOnPathData->resolutionY *= fy;
}

} // namespace Zorpa::Document::FileFormat
