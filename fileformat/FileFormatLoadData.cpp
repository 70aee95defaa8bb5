// The default document loader: a flattened image read by LoadPlane becomes a
// document with one raster layer (and the format's transparency mask, when
// it has one, as the layer mask).
#include "fileformat/FileFormatBase.h"

#include "fileformat/FormatPictures.h"

#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

bool FileFormatBase::LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress)
{
    // Thumbnails only where pictures can be made (not in the file tools).
    const FormatPictures::Services* pictures = FormatPictures::Get();
    MetaDataPtr meta(new MetaData());
    PixelPlane plane;
    ProfilePtr profile;
    FormatPictures::PicturePtr preview =
        pictures ? pictures->newPicture() : FormatPictures::PicturePtr(nullptr, nullptr);
    if (!LoadPlane(device, plane, profile, meta, preview.get(), progress))
        return false;
    plane.SetProfile(profile);

    const int channelSet = int(plane.GetChannelMask(DataStorage::kPlaneChannelsMask));
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(channelSet);
    doc->SetChannelType(plane.GetCommonType());
    doc->SetSize(plane.Size());
    doc->SetProfile(profile);
    doc->SetMetaData(meta);

    RasterLayer::ptr_t layer(new RasterLayer());
    // An opaque alpha channel marks a background; no alpha, or alpha that is
    // transparent somewhere (or of type double), makes an ordinary layer.
    const bool background = plane.HasChannel(DataStorage::kChannelAlpha) &&
                            plane.GetChannelType(DataStorage::kChannelAlpha) != kTypeDouble && IsAlphaOpaque(plane);
    layer->SetName(background ? QCoreApplication::translate("Document", "Background")
                              : QCoreApplication::translate("Document", "Layer %1").arg(QStringLiteral("1")));
    const QSize size = plane.Size();
    layer->SetData(RasterLayer::PlaneHolder(new PixelPlane(plane)));

    DataStorage::DataChannel::ptr_t mask(new DataStorage::DataChannel(size, kType8));
    if (LoadTransparencyMask(device, mask) && mask) {
        layer->SetMask(mask);
        if (pictures)
            pictures->drawMaskThumbnail(*layer, *mask);
        layer->SetBlendChannels(uint32_t(channelSet | DataStorage::kLayerMaskBit));
    } else {
        layer->SetBlendChannels(uint32_t(channelSet));
    }
    layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));

    const uint32_t id = doc->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
    ActiveLayers active;
    active.Select(id);
    doc->SetActiveLayers(active);

    if (preview)
        pictures->setPreview(*doc, int32_t(id), *preview);
    out.push_back(LoadedDocument{doc, QString()});
    return true;
}

} // namespace Zorpa::Document::FileFormat
