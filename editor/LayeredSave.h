// The window's save of a result into a layered document: when the window's
// picture came from a layered document and the result is saved in the
// native document format, PSD, PSB or SVG, the file keeps the layers of that
// document and gets the result as a new layer on top of them, so the saved
// composite is the result; what the format cannot hold of the layers is
// named before the save (LostLayersText).
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatBase.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

namespace Zorpa::Editor {

// The document of sourcePath (read again through the manager) with result
// added on top as a raster layer named layerName; no entries when the source
// is not a layered document (a single raster layer, or a file without
// layers), does not read, or its layers cannot lie under the result.
// sourceOrigin is where the source's canvas lies in the result (the run's
// effect tells it, filterBase::PictureOrigin); none when the effect moved or
// scaled the picture. A result larger than the source whose origin is known
// and holds the whole source gets the layers on its own canvas, each moved
// by the origin (masks, vector masks, document paths and selections with
// them). merged, when given, is set when the source is layered but its
// layers cannot lie under the result (a result of another size without a
// known origin, or of another colour model or sample type), so that the
// window can say so before the save; cleared otherwise.
// An SVG source is read without the pixels of its shapes and text layers
// (FileFormatSVG::SetDeferVectorPixels), so that a map of many paths holds
// its records alone; AttachLayeredDocument draws them when the chosen format
// writes pixels.
Document::FileFormat::DocumentStateList LayeredResultDocument(
    Document::FileFormat::FileFormatManager& manager, const QString& sourcePath, const DataStorage::PixelPlane& result,
    const QString& layerName, const std::optional<QPoint>& sourceOrigin = QPoint(0, 0), bool* merged = nullptr);

// The question the window asks before a layered format's save whose
// source's layers cannot lie under the result (LayeredResultDocument's
// merged): the file will hold the result as one flat picture.
QString MergedLayersText(const QString& sourceName);

// Attaches the document of states (from LayeredResultDocument) to options
// made for the flat result: the options take the layers' features, then the
// format its layer records. Shapes and text layers without pixels are drawn
// first unless the format is SVG, which writes them from their records.
void AttachLayeredDocument(const Document::FileFormat::SaveOptionsPtr& options,
                           const Document::FileFormat::DocumentStateList& states,
                           const DataStorage::PixelPlane& result);

// What the attached file cannot keep of the layers (one line a kind of
// loss, naming the layers), for the save's warning; empty when it keeps all.
QString LostLayersText(const Document::FileFormat::SaveOptionsPtr& options);

// The names of the saved selections of the source the window's picture
// came from, as its load named them in meta's hints (kSavedChannelsKey: a
// PSD's saved channels, a native document's selections); empty for none.
QStringList SourceSelections(const Document::FileFormat::MetaDataPtr& meta);

// The line of the save's warning that names the source's saved selections
// (selections, from SourceSelections) when the save drops them: a
// flat save (states empty: the file holds the result alone) drops them in
// every format, a layered one where the format holds no selections (PSD,
// PSB, SVG: lost bit kLostSelections). Empty when there are none or the
// file keeps them.
QString LostSelectionsText(const Document::FileFormat::SaveOptionsPtr& options,
                           const Document::FileFormat::DocumentStateList& states, const QStringList& selections);

// The names of the document paths of the source the window's picture came
// from, as its load named them in meta's hints (kDocPathsKey: a PSD's work
// and saved paths, a native document's paths); empty for none.
QStringList SourcePaths(const Document::FileFormat::MetaDataPtr& meta);

// The line of the save's warning that names the source's document paths
// (paths, from SourcePaths) when the save drops them: a flat save drops
// them in every format, a layered one where the format holds no paths or
// the options do not keep them (lost bit kLostPaths: a PSD whose panel
// leaves them out). Empty when there are none, when the file keeps them and
// for a layered SVG save, whose LostLayersText names each path itself.
QString LostPathsText(const Document::FileFormat::SaveOptionsPtr& options,
                      const Document::FileFormat::DocumentStateList& states, const QStringList& paths);

// Everything the save's warning names: LostLayersText for a layered save
// (states not empty) and the parts an SVG source's layers hold otherwise
// than its file says (SvgDrawnOtherwiseSaveText of the document's load
// hints), then LostSelectionsText and LostPathsText; empty when the save
// keeps all of it.
QString SaveLossesText(const Document::FileFormat::SaveOptionsPtr& options,
                       const Document::FileFormat::DocumentStateList& states, const QStringList& selections,
                       const QStringList& paths = QStringList());

// What a save wrote beside its file (an SVG's pictures too large to embed,
// as PNG files), for the message after the save; empty when nothing.
QString FilesWrittenBesideText(const Document::FileFormat::SaveOptionsPtr& options);

// Whether options save a layered format: the native document format, PSD,
// PSB and SVG.
bool SavesLayeredDocument(const Document::FileFormat::SaveOptionsPtr& options);

// Tells the save dialog whether its source is a layered document: sets the
// load hints "LayeredSource" (layered) and "LayersKeptBy" (the short names
// of the formats SavesLayeredDocument names, blank-separated; none when
// kept is false: the layers cannot lie under the result, and every format
// merges them) in meta (a detached copy, made when null), which the save
// options dialog reads to say whether the chosen format keeps the layers or
// merges them. A flat source leaves a meta without the hints as it is.
void NoteLayeredSource(Document::FileFormat::MetaDataPtr& meta, bool layered, bool kept = true);

// Sets the manager's PSD and PSB formats to read and write text and shapes
// layers as editable text and vectors (their pixels are written as well),
// so that a layered save loses neither.
void KeepTextAndShapesEditable(Document::FileFormat::FileFormatManager& manager);

} // namespace Zorpa::Editor
