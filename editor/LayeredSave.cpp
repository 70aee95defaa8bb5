// The window's layered save: see LayeredSave.h.
#include "editor/LayeredSave.h"

#include "editor/LoadFailure.h"

#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRect>
#include <QStringList>

#include <cmath>

namespace Zorpa::Editor {

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Sets the manager's SVG formats to read layered documents without the
// pixels of their shapes and text layers (or back).
void DeferVectorPixels(FileFormatManager& manager, bool defer)
{
    for (FileFormatBase* f : manager.Formats())
        if (auto* svg = dynamic_cast<FileFormatSVG*>(f))
            svg->SetDeferVectorPixels(defer);
}

// More than one layer, or one that is not a plain raster layer.
bool HasLayers(const DocumentData& doc)
{
    const auto& top = doc.Root()->Children();
    if (top.size() != 1)
        return !top.empty();
    return !dynamic_cast<const RasterLayer*>(top.front().get());
}

// Moves a layer and what hangs on it by (dx, dy): its own content through
// the kind's Translate (raster, smart object, text, text on a path, shapes;
// groups and adjustments have no place of their own), its pixel mask and
// its vector mask; then the children of a group.
void MoveLayer(Layer& layer, int dx, int dy)
{
    layer.Translate(dx, dy);
    if (layer.Mask()) {
        const QPointF at = layer.MaskOffset();
        layer.SetMaskOffset(int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy);
    }
    if (layer.VectorMask()) {
        Layer::VectorMaskPtr path = layer.VectorMask();
        path.Detach();
        path->MoveBy(dx, dy);
        layer.SetVectorMask(path);
    }
    if (auto* group = dynamic_cast<LayerGroup*>(&layer))
        for (Layer::ptr_t& child : group->ChildrenForWrite())
            if (child) {
                child.Detach();
                MoveLayer(*child, dx, dy);
            }
}

// Puts the document on a canvas of `size` with its old canvas at origin:
// the layers, the document paths and the selections move by origin.
void PlaceOnCanvas(DocumentData& doc, const QSize& size, const QPoint& origin)
{
    const int dx = origin.x(), dy = origin.y();
    if (dx != 0 || dy != 0) {
        for (Layer::ptr_t& child : doc.Root()->ChildrenForWrite())
            if (child) {
                child.Detach();
                MoveLayer(*child, dx, dy);
            }
        for (DocumentData::PathPtr& path : doc.PathsForWrite())
            if (path) {
                path.Detach();
                path->MoveBy(dx, dy);
            }
        for (DocumentData::SelectionPtr& selection : doc.SelectionsForWrite())
            if (selection) {
                selection.Detach();
                const QPointF at = selection->Offset();
                selection->SetOffset(at.x() + dx, at.y() + dy);
            }
    }
    doc.SetSize(size);
}

} // namespace

DocumentStateList LayeredResultDocument(FileFormatManager& manager, const QString& sourcePath,
                                        const DataStorage::PixelPlane& result, const QString& layerName,
                                        const std::optional<QPoint>& sourceOrigin, bool* merged)
{
    if (merged)
        *merged = false;
    DocumentStateList states;
    if (sourcePath.isEmpty() || !QFileInfo::exists(sourcePath) || result.Width() <= 0 || result.Height() <= 0)
        return states;
    KeepTextAndShapesEditable(manager);
    DeferVectorPixels(manager, true);
    LoadedDocumentList docs;
    const bool read = manager.LoadData(sourcePath, docs, nullptr);
    DeferVectorPixels(manager, false);
    if (!read || docs.empty())
        return states;
    // A file of several documents keeps its first (the others are not the
    // picture the window shows).
    const DocumentPtr doc = docs.front().document;
    if (!doc || !HasLayers(*doc))
        return states;
    const uint32_t colours = result.GetChannelMask() & DataStorage::kColorChannelsMask;
    const bool sameModel = colours == (doc->ColorFormat() & DataStorage::kColorChannelsMask) &&
                           result.GetCommonType() == doc->ChannelType();
    // The source's canvas must lie inside the result where the effect put
    // the picture.
    const bool placed = sourceOrigin && QRect(QPoint(0, 0), result.Size()).contains(QRect(*sourceOrigin, doc->Size()));
    if (!sameModel || !placed) {
        if (merged)
            *merged = true;
        return states;
    }
    if (doc->Size() != result.Size() || !sourceOrigin->isNull())
        PlaceOnCanvas(*doc, result.Size(), *sourceOrigin);
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(layerName);
    layer->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(result)));
    // Children are stored bottom first: the result goes after the last one,
    // on top of the document.
    const auto& children = doc->Root()->Children();
    const uint32_t topId = children.empty() || !children.back() ? 0 : children.back()->Id();
    if (doc->AddLayer(Layer::ptr_t(layer.get()), 0, topId, 2) == 0)
        return states;
    ActiveLayers active = doc->Active();
    active.ids = {layer->Id()};
    doc->SetActiveLayers(active);
    states.entries.push_back({doc});
    states.current = 0;
    return states;
}

void AttachLayeredDocument(const SaveOptionsPtr& options, const DocumentStateList& states,
                           const DataStorage::PixelPlane& result)
{
    if (!options || !options->Format || states.entries.empty())
        return;
    // Only the SVG writer writes shapes and text from their records alone:
    // the others write their pixels too, drawn here as the load would have.
    const DocumentPtr doc = states.Current();
    if (doc && qstrcmp(options->Format->GetShortName(), "svg") != 0)
        FileFormatSVG::DrawVectorLayers(*doc);
    // The options were made for the flat picture: the layers' features
    // (layers, kinds the format keeps or loses) are the document's.
    int used = 0, lost = 0;
    options->Format->CheckLayerFeatures(states, result, used, lost);
    options->Used |= used;
    options->Lost |= lost;
    options->UpdateLostFeatures();
    options->Format->AttachLayers(options, states, result);
}

QString LostLayersText(const SaveOptionsPtr& options)
{
    if (const auto* psd = dynamic_cast<const FileSaveOptionsPSD*>(options.get()))
        return psd->LostLayersText();
    if (const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get()))
        return svg->LostLayersText();
    return QString();
}

QStringList SourceSelections(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kSavedChannelsKey).toStringList() : QStringList();
}

QString LostSelectionsText(const SaveOptionsPtr& options, const DocumentStateList& states,
                           const QStringList& selections)
{
    if (selections.isEmpty() || !options)
        return QString();
    if (!states.entries.empty() && !(options->Lost & kLostSelections))
        return QString();
    return QCoreApplication::translate("PluginUI", "Saved selections the file does not keep: %1")
        .arg(QuotedNames(selections));
}

QStringList SourcePaths(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kDocPathsKey).toStringList() : QStringList();
}

QString LostPathsText(const SaveOptionsPtr& options, const DocumentStateList& states, const QStringList& paths)
{
    if (paths.isEmpty() || !options)
        return QString();
    // A layered SVG save names each path among its own losses
    // (LostLayersText).
    if (!states.entries.empty() &&
        (!(options->Lost & kLostPaths) || dynamic_cast<const FileSaveOptionsSVG*>(options.get())))
        return QString();
    return QCoreApplication::translate("PluginUI", "Paths the file does not keep: %1").arg(QuotedNames(paths));
}

QString SaveLossesText(const SaveOptionsPtr& options, const DocumentStateList& states, const QStringList& selections,
                       const QStringList& paths)
{
    QStringList lines;
    if (!states.entries.empty()) {
        lines << LostLayersText(options);
        // Layers of an SVG source that hold parts otherwise than the file
        // says are written as they are held, in every layered format.
        if (const DocumentPtr doc = states.Current())
            lines << SvgDrawnOtherwiseSaveText(doc->Meta(), options && options->Format
                                                                ? QString::fromLatin1(options->Format->GetShortName())
                                                                : QString());
    }
    lines << LostSelectionsText(options, states, selections);
    lines << LostPathsText(options, states, paths);
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QString FilesWrittenBesideText(const SaveOptionsPtr& options)
{
    if (const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get()))
        return svg->PictureFilesText();
    return QString();
}

namespace {
// PSD and PSB hold layers of every kind as well as the native format (text
// and shapes editable, see KeepTextAndShapesEditable); SVG keeps groups,
// raster, text, text-on-path and shapes layers and names what it cannot
// hold (LostLayersText).
constexpr const char* kLayeredFormats[] = {"zorpa", "psd", "psb", "svg"};
} // namespace

bool SavesLayeredDocument(const SaveOptionsPtr& options)
{
    if (dynamic_cast<const FileSaveOptionsZorpa*>(options.get()))
        return true;
    FileFormatBase* format = options ? options->Format : nullptr;
    if (!format)
        return false;
    for (const char* name : kLayeredFormats)
        if (qstrcmp(format->GetShortName(), name) == 0)
            return true;
    return false;
}

void NoteLayeredSource(MetaDataPtr& meta, bool layered, bool kept)
{
    if (!layered) {
        const auto& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
        if (!hints || !hints->HasValue("LayeredSource"))
            return;
    }
    if (!meta)
        meta = MetaDataPtr(new MetaData());
    meta.Detach();
    QStringList names;
    if (kept)
        for (const char* name : kLayeredFormats)
            names << QString::fromLatin1(name);
    if (auto& hints = meta->MakeSection("/TMP/FileHints")) {
        hints->SetValue("LayeredSource", layered);
        hints->SetValue("LayersKeptBy", names.join(QLatin1Char(' ')));
    }
}

QString MergedLayersText(const QString& sourceName)
{
    return QCoreApplication::translate("PluginUI",
                                       "The layers of %1 cannot be kept under the result (the effect changed the "
                                       "picture's size, place or colour model): the file will hold the result as "
                                       "one flat picture.")
        .arg(sourceName);
}

void KeepTextAndShapesEditable(FileFormatManager& manager)
{
    for (FileFormatBase* f : manager.Formats())
        if (f && (qstrcmp(f->GetShortName(), "psd") == 0 || qstrcmp(f->GetShortName(), "psb") == 0))
            f->OptionWord |= FileFormatPSD::kOptionEditableLayers;
}

} // namespace Zorpa::Editor
