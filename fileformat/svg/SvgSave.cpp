// Saving as SVG: the options, the walk that turns the document's layers into
// records (adjustment layers are not written, smart objects only as their
// pixels), the conversion of raster records to what the file holds, and the
// save.
#include "fileformat/svg/FileFormatSVG.h"

#include "cmm/Converter.h"
#include "document/Adjustment.h"
#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgOutput.h"
#include "fileformat/svg/SvgValues.h"
#include "fileformat/svg/SvgWriter.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <deque>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

// Carries a document to an SVG file in three steps, with the options object holding the state
// between them. AttachLayers walks the layer tree and stores the records, the paths and the list
// of losses in the options. PrepareSave then replaces raster planes in those same records, so it
// has to run after AttachLayers and before Save. Save passes the records through the writer and
// the builder to the output device. Without a layer tree, PrepareSave does nothing and Save writes
// the options' flat plane instead.
FileSaveOptionsSVG::FileSaveOptionsSVG(FileFormatBase* format, int used, int lost, const QString& groupName)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    SetUsedLayers(true);
}

FileSaveOptionsSVG::~FileSaveOptionsSVG() = default;

// The colour model, type and size are ignored: the options start the same for every image.
SaveOptionsPtr FileFormatSVG::CreateSaveOptions(int, int, const QSize&, int used, int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsSVG(this, used, lost, groupName));
}

SaveOptionsPtr FileFormatSVG::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used,
                                                         int lost, const QString& groupName)
{
    return CreateSaveOptions(colorModel, type, size, used, lost, groupName);
}

namespace {

// Builds the record tree during one walk from the document's root. Entering a group pushes its
// child list on a stack, each layer's record goes to the list on top, and leaving the group pops
// it. Losses are collected on the way, in walking order.
class SvgLayerVisitor : public LayerVisitor
{
public:
    // Children are stored bottom first: visiting them in order writes the
    // elements in painting order.
    SvgLayerVisitor(const QSize& documentSize)
        : LayerVisitor(true, true), documentRect(0, 0, documentSize.width(), documentSize.height())
    {}

    void EnterGroup(LayerGroup* group) override
    {
        SvgLayerPtr r = Common(*group, kSvgGroup);
        r->bounds[0] = group->Bounds().x1;
        r->bounds[1] = group->Bounds().y1;
        r->bounds[2] = group->Bounds().x2;
        r->bounds[3] = group->Bounds().y2;
        // Id 0 marks the document's root group: it becomes the top of the tree and is added to no
        // parent, while any other group joins the innermost open one.
        if (group->Id() == 0)
            root = r;
        else if (!open.empty())
            open.back()->push_back(r);
        // A raw pointer into the record. It outlives this call because the root or the parent's
        // list shares ownership of the record, and a list that grows moves only its shared
        // pointers, not the records.
        open.push_back(&r->children);
    }
    void LeaveGroup(LayerGroup*) override
    {
        if (!open.empty())
            open.pop_back();
    }
    void VisitRasterLayer(RasterLayer* layer) override
    {
        SvgLayerPtr r = Common(*layer, kSvgRaster);
        // Empty cached bounds fall back to the document's rectangle, which the next step cuts to
        // the pixels that exist.
        IntRect b = layer->CachedBounds();
        if (b.IsEmpty())
            b = documentRect;
        // Limits the rectangle to the plane, since the copy below reads from it. With a 40 x 40
        // plane, bounds of (-5, 0, 50, 30) become (0, 0, 40, 30).
        if (layer->Data())
            b = IntRect(std::max(b.x1, 0), std::max(b.y1, 0), std::min(b.x2, layer->Data()->Width()),
                        std::min(b.y2, layer->Data()->Height()));
        if (!layer->Data() || b.IsEmpty())
            return;
        r->bounds[0] = b.x1;
        r->bounds[1] = b.y1;
        r->bounds[2] = b.x2;
        r->bounds[3] = b.y2;
        // The record's plane starts at the crop's corner, so the position moves by as much to keep
        // the pixels in place: a layer at x = 10 cropped from x1 = 3 is written at 13.
        r->position[0] += b.x1;
        r->position[1] += b.y1;
        const DataStorage::PixelPlane& data = *layer->Data();
        const uint32_t mask = data.GetChannelMask(DataStorage::kAllChannelsMask);
        // A plane of its own, as large as the crop, so the record does not depend on the layer's
        // pixels afterwards.
        SharedPtr<DataStorage::PixelPlane> plane(
            new DataStorage::PixelPlane(mask, data.GetCommonType(), QSize(b.Width(), b.Height())));
        plane->CopyRect(data, mask, b, QPoint(0, 0));
        plane->SetProfile(data.Profile());
        r->plane = plane;
        Append(r);
    }
    void VisitShapesLayer(ShapesLayer* layer) override
    {
        SvgLayerPtr r = Common(*layer, kSvgShapes);
        r->shapeData = layer->Data();
        if (r->shapeData) {
            // The shape data's origin replaces the layer position that Common() set.
            r->position[0] = TruncToInt(r->shapeData->originX);
            r->position[1] = TruncToInt(r->shapeData->originY);
        }
        if (r->shapeData)
            NoteFill(*layer, r->shapeData->fill);
        shapeNames.insert(layer->Id(), layer->Name());
        Append(r);
    }
    void VisitTextLayer(TextLayer* layer) override
    {
        SvgLayerPtr r = Common(*layer, kSvgText);
        r->textData = layer->Data();
        // SVG text has no warp: the text is written straight.
        if (r->textData && r->textData->HasWarp())
            Lose(*layer, QStringLiteral("text warp (written straight)"));
        Append(r);
    }
    void VisitAdjustLayer(AdjustLayer* layer) override { Lose(*layer, QStringLiteral("adjustment layer")); }
    // A smart object keeps what it shows, as an image; its source and
    // placement are lost.
    void VisitSmartObjectLayer(SmartObjectLayer* layer) override
    {
        // Named before the raster visit, which may add a second entry for parts such as a mask,
        // and writes no record when there are no pixels.
        Lose(*layer, QStringLiteral("smart object (kept as its pixels)"));
        VisitRasterLayer(layer);
    }
    void VisitTextOnPathLayer(TextOnPathLayer* layer) override
    {
        SvgLayerPtr r = Common(*layer, kSvgTextOnPath);
        r->textOnPathData = layer->Data();
        if (r->textOnPathData)
            NoteFill(*layer, r->textOnPathData->fill);
        // Kept by layer id, as the path's index in the written document is known only once
        // AttachLayers has gathered the document's own paths.
        if (r->textOnPathData && r->textOnPathData->path)
            textPathObjects.insert(layer->Id(), r->textOnPathData->path);
        Append(r);
    }

    IntRect documentRect;
    SvgLayerPtr root;
    // Child lists of the groups being visited, the innermost last.
    std::deque<std::vector<SvgLayerPtr>*> open;
    QMap<uint32_t, QString> shapeNames;
    QMap<uint32_t, DocPath::ptr_t> textPathObjects;
    QStringList lost;

private:
    // A layer the file leaves out (its kind named), or the parts of a
    // written layer it cannot hold.
    void Lose(const Layer& layer, const QString& kind) { lost << QStringLiteral("'%1': %2").arg(layer.Name(), kind); }
    // SVG gradients are linear or radial: the other kinds are written
    // without a fill.
    void NoteFill(const Layer& layer, const ShapeFill& fill)
    {
        if (fill.mode == ShapeFill::kGradient && fill.gradientParams.type != 0 && fill.gradientParams.type != 1)
            Lose(layer, QStringLiteral("gradient fill other than linear or radial"));
    }
    void NoteParts(const Layer& layer)
    {
        QStringList parts;
        const LayerCombiner* c = layer.Combiner().get();
        // A group's pass-through is how an SVG group draws; its blend modes
        // that CSS has are written as its "mix-blend-mode".
        const bool group = layer.LayerType() == 0;
        // Only groups get their blend mode into the record, so a mode with a CSS keyword is no
        // loss on a group but is one on any other layer.
        const bool groupMode =
            group && c && (c->Mode() == kModePassThrough || SvgKeywordOfBlendMode(c->Mode()) != nullptr);
        if (c && c->Mode() != kModeNormal && !groupMode)
            parts << QStringLiteral("blend mode");
        if (c && c->FillOpacity() != 1.0f)
            parts << QStringLiteral("fill opacity");
        if (layer.State() & kStateClipped)
            parts << QStringLiteral("clipping");
        if (layer.BlendIf() && !layer.BlendIf()->IsDefault())
            parts << QStringLiteral("Blend If");
        if (layer.Mask())
            parts << QStringLiteral("mask");
        if (layer.VectorMask())
            parts << QStringLiteral("vector mask");
        if (!layer.Effects().empty())
            parts << QStringLiteral("effects");
        // One entry for the layer with all its parts, such as "'Sky': blend mode, mask".
        if (!parts.isEmpty())
            lost << QStringLiteral("'%1': %2").arg(layer.Name(), parts.join(QStringLiteral(", ")));
    }
    SvgLayerPtr Common(Layer& layer, int kind)
    {
        // The root stands for the document, so its parts are not listed as a layer's losses.
        if (layer.Id() != 0)
            NoteParts(layer);
        auto r = std::make_shared<SVGLayerStruct>();
        r->id = layer.Id();
        r->kind = kind;
        r->name = layer.Name();
        // Floor rounds negative positions down as well: -0.5 gives -1, where plain truncation
        // would give 0.
        r->position[0] = TruncToInt(std::floor(layer.Position().x()));
        r->position[1] = TruncToInt(std::floor(layer.Position().y()));
        // A layer without a combiner counts as fully opaque.
        r->opacity = layer.Combiner() ? double(layer.Combiner()->Opacity()) : 1.0;
        if (layer.LayerType() == 0 && layer.Combiner())
            r->blendMode = layer.Combiner()->Mode();
        r->visible = layer.IsVisible();
        return r;
    }
    void Append(const SvgLayerPtr& r)
    {
        // A record that comes outside any group is dropped.
        if (!open.empty())
            open.back()->push_back(r);
    }
};

} // namespace

// Empty when nothing is lost, so a caller can test the text itself. Entries are parted by
// semicolons because one entry may hold commas.
QString FileSaveOptionsSVG::LostLayersText() const
{
    if (LostLayerParts.isEmpty())
        return QString();
    return QCoreApplication::translate("FileFormat", "Not kept by the SVG file: %1")
        .arg(LostLayerParts.join(QStringLiteral("; ")));
}

// Filled by Save() only after the pictures are committed, so the text is empty before that.
QString FileSaveOptionsSVG::PictureFilesText() const
{
    if (PictureFiles.isEmpty())
        return QString();
    return QCoreApplication::translate("FileFormat",
                                       "Pictures too large to embed in the SVG file are written beside it as PNG "
                                       "files, which must stay in its folder: %1")
        .arg(PictureFiles.join(QStringLiteral(", ")));
}

void FileFormatSVG::AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                                 const DataStorage::PixelPlane& plane)
{
    auto* o = dynamic_cast<FileSaveOptionsSVG*>(options.get());
    const DocumentPtr doc = states.Current();
    // Other options, or no current document, leave only the flat image to attach.
    if (!o || !doc) {
        FileFormatBase::AttachLayers(options, states, plane);
        return;
    }
    SvgWriteDocument& w = o->document;
    // Starts from an empty document, so attaching again to the same options does not add to the
    // earlier paths and names.
    w = SvgWriteDocument();
    // A document path is written as an element of the definitions, which
    // the file's readers (ours too) draw nowhere and read back as no path:
    // named among the losses.
    // A path without a name (a work path) is named by its place.
    QStringList lostPaths;
    const QString pathLoss = QCoreApplication::translate("FileFormat", "document path (not read back as a path)");
    for (const DocumentData::PathPtr& p : doc->Paths())
        if (p) {
            w.paths.push_back(p);
            // Taken after the push, so places count from 1: an unnamed first path is listed as
            // '1'.
            const QString name = p->Name().isEmpty() ? QString::number(w.paths.size()) : p->Name();
            lostPaths << QStringLiteral("'%1': %2").arg(name, pathLoss);
        }
    SvgLayerVisitor visitor(doc->Size());
    if (LayerGroup* root = doc->Root())
        root->Accept(visitor);
    // Stays null when the document has no root, and Save() then writes the flat plane.
    w.layerTree = visitor.root;
    w.documentSize = doc->Size();
    o->LostLayerParts = visitor.lost + lostPaths;
    // Gives each text on a path the name of the path it follows. A path is matched by object
    // identity, not by its points: one already in the list is reused, even between two layers, and
    // another is appended. With two document paths, a layer's own path gets index 2 and the name
    // "SVG::Path2". Unlike the places in the list of losses, these indices count from 0.
    for (auto it = visitor.textPathObjects.constBegin(); it != visitor.textPathObjects.constEnd(); ++it) {
        int index = -1;
        for (size_t i = 0; i < w.paths.size(); ++i)
            if (w.paths[i].get() == it.value().get())
                index = int(i);
        if (index < 0) {
            index = int(w.paths.size());
            w.paths.push_back(it.value());
        }
        w.pathNames.insert(it.key(), "SVG::Path" + QByteArray::number(index));
    }
    FileFormatBase::AttachDocument(options, plane, doc->Profile(), doc->Meta());
}

namespace {

// Goes down through the groups and gives every raster record with a plane a new one in a format
// the file takes. Null children and other kinds are passed over.
void ConvertLayerPlanes(SVGLayerStruct& record, FileFormatBase& format, bool keepProfiles)
{
    for (const SvgLayerPtr& c : record.children) {
        if (!c)
            continue;
        if (c->kind == kSvgGroup) {
            ConvertLayerPlanes(*c, format, keepProfiles);
            continue;
        }
        if (c->kind != kSvgRaster || !c->plane)
            continue;
        const DataStorage::PixelPlane& old = *c->plane;
        const uint32_t mask = old.GetChannelMask(DataStorage::kPlaneChannelsMask);
        int target = format.MapPixelFormat(int(mask));
        // Alpha follows the source whatever the mapping returned: an opaque plane gains none, and
        // a transparent one keeps its own.
        target = old.HasChannel(DataStorage::kChannelAlpha) ? (target | kSetAlpha) : (target & ~kSetAlpha);
        const int type = format.MapBitDepth(old.GetCommonType());
        SharedPtr<DataStorage::PixelPlane> fresh(new DataStorage::PixelPlane(uint32_t(target), type, old.Size()));
        const CMM::cProcessing::ptr_t converter =
            CMM::CreateCMMProcessing(old.GetPixelFormat(DataStorage::kColorChannelsMask), old.Profile(),
                                     fresh->GetPixelFormat(DataStorage::kColorChannelsMask), ProfilePtr());
        // Without a converter, or when profiles are kept, the values are copied unconverted, so
        // the old profile must go with them to keep their meaning.
        if (!converter || keepProfiles) {
            fresh->CopyRect(old, old.GetChannelMask(DataStorage::kPlaneChannelsMask), old.Bounds(), QPoint(0, 0));
            fresh->SetProfile(old.Profile());
        } else {
            fresh->ConvertRect(old, *converter, old.Bounds(), QPoint(0, 0));
            // The converter is made for the colour channels alone, so alpha is copied separately.
            if (target & kSetAlpha)
                fresh->CopyRect(old, kSetAlpha, old.Bounds(), QPoint(0, 0));
        }
        // Comes last because "old" refers to the plane this assignment releases.
        c->plane = fresh;
    }
}

} // namespace

void FileFormatSVG::PrepareSave(const SaveOptionsPtr& options)
{
    auto* o = dynamic_cast<FileSaveOptionsSVG*>(options.get());
    if (!o || !o->document.layerTree)
        return;
    const bool profileUsedKept = (o->Used & kFeatureProfile) && (o->Kept & kFeatureProfile);
    // True when the options report a loss of colour space, depth or profile, or when the image
    // uses a profile that is not kept.
    const bool convert = (o->Lost & (kLostColorSpace | kLostBitDepth | kLostProfile)) ||
                         ((o->Used & kFeatureProfile) && !(o->Kept & kFeatureProfile));
    // Planes the file cannot hold as they are (other models or depths) are
    // converted whatever the bits say: PNG holds RGB and gray at 8 or 16 bits.
    bool needed = convert;
    // A std::function, since the lambda has to call itself for nested groups.
    std::function<void(const SVGLayerStruct&)> scan = [&](const SVGLayerStruct& r) {
        for (const SvgLayerPtr& c : r.children) {
            if (!c)
                continue;
            if (c->kind == kSvgGroup)
                scan(*c);
            else if (c->kind == kSvgRaster && c->plane) {
                const uint32_t colours = c->plane->GetChannelMask(DataStorage::kColorChannelsMask);
                const int type = c->plane->GetCommonType();
                // The mask covers colour channels only, so alpha does not count against a plane.
                if ((colours != uint32_t(kSetRGB) && colours != uint32_t(kSetGray)) ||
                    (type != kType8 && type != kType16))
                    needed = true;
            }
        }
    };
    scan(*o->document.layerTree);
    // One unfit plane sends all of them through the conversion, not just itself.
    if (needed)
        ConvertLayerPlanes(*o->document.layerTree, *this, profileUsedKept);
}

bool FileFormatSVG::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatSVG::Save()", [&] {
        auto* o = dynamic_cast<FileSaveOptionsSVG*>(options.get());
        if (!o || !o->OutputDevice)
            Throw("Write error!");
        // The copy still shares the layer records with the options, but the flat image's tree
        // built below is set on the copy alone, so the options stay without one.
        SvgWriteDocument document = o->document;
        if (!document.layerTree) {
            // A flat image: one raster layer of the options' plane.
            document.documentSize = o->Plane.Size();
            document.layerTree = std::make_shared<SVGLayerStruct>();
            auto raster = std::make_shared<SVGLayerStruct>();
            raster->kind = kSvgRaster;
            raster->plane = SharedPtr<DataStorage::PixelPlane>(new DataStorage::PixelPlane(o->Plane));
            document.layerTree->children.push_back(raster);
        }
        SvgTreeBuilder builder;
        SvgWriter writer(builder);
        // Fills the builder only; the output device is first written to by WriteSvgDocument().
        writer.WriteDocument(document);
        SvgPictureFiles pictures;
        // Picture files take the target's folder and its name without the last suffix:
        // "plan.v2.svg" gives "plan.v2".
        if (!o->TargetPath.isEmpty()) {
            const QFileInfo target(o->TargetPath);
            pictures.folder = target.absolutePath();
            pictures.baseName = target.completeBaseName();
        }
        // Cleared first, so a save that fails does not leave the names of an earlier one.
        o->PictureFiles.clear();
        WriteSvgDocument(builder, o->OutputDevice, progress, &pictures);
        QString error;
        // The pictures are committed once the SVG data is written, and their names are published
        // only if that succeeds.
        if (!pictures.Commit(error))
            throw FileFormatError(error);
        o->PictureFiles = pictures.names;
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
