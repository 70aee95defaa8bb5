// SVG files: read into layered documents (shapes, text, text-on-path and
// raster layers in groups) through the format's own XML reader, and written
// from them (groups, shapes as the simplest matching element, text, text on
// a path, raster layers as embedded PNG data).
//
// The default registry leaves the format out: only a registry made with
// its flag has it. Its class uses the painting library, so the file tools
// reach it through the registry's installed maker (SvgFormatMaker.h).
#pragma once

#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/svg/SvgNodeData.h"

#include <QSize>

namespace Zorpa::Document::FileFormat {

class SvgFileStruct;

// What attaching the layers leaves for the writer.
struct SvgWriteDocument
{
    QSize documentSize;
    SvgLayerPtr layerTree;
    // Document paths the file defines, in order; a path's position n gives
    // its element id "SVG::Path" followed by n.
    std::vector<DocPath::ptr_t> paths;
    QMap<uint32_t, QByteArray> pathNames; // layer id -> id of its path element
};

class FileSaveOptionsSVG : public FileSaveOptionsBase
{
public:
    FileSaveOptionsSVG(FileFormatBase* format, int used, int lost, const QString& groupName);
    ~FileSaveOptionsSVG() override;

    SvgWriteDocument document;
    // What the file cannot hold of the document's layers, as the attach
    // step found it: one line a layer ("'Sky': blend mode, mask, effects"),
    // for the save's warning. LostLayersText joins them; empty when the
    // file loses nothing of the layers.
    QStringList LostLayerParts;
    QString LostLayersText() const;
    // The PNG files a save wrote beside the SVG for pictures too large to
    // embed (SvgPictureFiles, SvgOutput.h), by name; PictureFilesText says
    // so for the save's message, empty when there are none.
    QStringList PictureFiles;
    QString PictureFilesText() const;
};

class FileFormatSVG : public FileFormatBase
{
public:
    FileFormatSVG() = default;
    ~FileFormatSVG() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "svg"; }
    const char* GetFilter() override { return "Scalable Vector Graphics (*.svg)"; }
    // XML whose first element is "svg"; anything else is "Bad File Format".
    bool CheckSignature(QIODevice* device) override;
    // Load, save, alpha, layers, non-raster layers.
    int GetCapabilities() override
    {
        return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureLayers | kFeatureNonRasterLayers;
    }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 9; }
    int MapColorModel(int model) override { return model == kModelGray ? kModelGray : kModelRGB; }
    int MapBitDepth(int type) override { return type == kType16 ? kType16 : kType8; }
    int MapPixelFormat(int channelSet) override
    {
        return (channelSet & DataStorage::kColorChannelsMask) == kSetGray ? 8194 : 8220;
    }

    bool LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress) override;
    // The document composited into one plane.
    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice*, MetaDataPtr&) override { return false; }
    bool GetImageInfo(QIODevice*, ImageInfo&) override { return false; }
    QList<QSize> GetThumbnailSizes(QIODevice*) override { return {}; }
    bool LoadThumbnail(QIODevice*, QImage&, int, DataStorage::ProgressData*) override { return false; }

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    // The document's layer tree as records and the paths text on a path
    // runs along.
    void AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                      const DataStorage::PixelPlane& plane) override;
    // Raster records converted to what the file holds (RGB or gray, 8 or 16
    // bits) as the lost and kept bits ask.
    void PrepareSave(const SaveOptionsPtr& options) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;

    // Loads draw the document at this size (the view box scaled uniformly
    // and centred); empty: its own size.
    void SetRenderSize(const QSize& size) { m_renderSize = size; }
    // Layered loads (LoadData) leave the pixels of shapes and text layers
    // undrawn: their planes stay empty and they have no bounds, so a map of
    // many paths holds its records alone. For a caller that writes those
    // layers from their records (an SVG save); anything that composites the
    // document or reads their pixels calls DrawVectorLayers first.
    void SetDeferVectorPixels(bool defer) { m_deferVectorPixels = defer; }
    // Draws the shapes and text layers of doc that have no pixels (those a
    // deferred load left undrawn) as the load draws them, and sets their
    // bounds.
    static void DrawVectorLayers(DocumentData& doc);

private:
    // The signature, then the file's elements and records into s (its size
    // at the render size); false with the error set when it is no SVG.
    // notDrawn, when given, gets what of the file the reader does not draw
    // (SvgNotDrawnParts).
    bool Read(QIODevice* device, SvgFileStruct& s, QStringList* notDrawn);

    QSize m_renderSize;
    bool m_deferVectorPixels = false;
};

} // namespace Zorpa::Document::FileFormat
