// Drawing and reading the thumbnails of layers, masks, selections, paths
// and documents as pictures, apart from the objects' other code: programs
// that never draw one (the file tools) do not link the painting code for
// them (see ThumbnailList.h).
#include "datastorage/ImageHelpers.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"

#include <algorithm>

namespace Zorpa::Document {

// Replaces the whole list, so scaled copies of the old picture go too. The first entry is the
// master from which other sizes are made. A null image with a non-empty stamp still adds an entry.
void DrawThumbnailList(std::vector<QImage>& list, const QImage& image, const QString& stamp)
{
    list.clear();
    if (image.isNull() && stamp.isEmpty())
        return;
    // Limits the longer side to 256: a 512 by 300 picture is scaled, a 200 by 100 one is kept as
    // it is.
    QImage master = std::max(image.width(), image.height()) > 256 ? DataStorage::scaleImageToSide(image, 256) : image;
    master.setText(QStringLiteral("Thumbnail"), stamp);
    list.push_back(master);
}

// A negative size asks for the master; other sizes refer to the longer side. A size not yet in the
// list is scaled from the master and kept for the next request.
bool GetThumbnailFromList(std::vector<QImage>& list, QImage& out, int size)
{
    if (list.empty()) {
        out = QImage();
        return false;
    }
    if (size < 0) {
        out = list.front();
        return true;
    }
    for (const QImage& img : list) {
        // A null entry answers a request for any size, with a null picture and true.
        if (img.isNull() || std::max(img.width(), img.height()) == size) {
            out = img;
            return true;
        }
    }
    const QImage& master = list.front();
    // Size 0 leaves out unchanged, unlike an empty list, which resets it.
    if (master.isNull() || size == 0)
        return false;
    QImage scaled = DataStorage::scaleImageToSide(master, size);
    scaled.setText(QStringLiteral("Thumbnail"), master.text(QStringLiteral("Thumbnail")));
    // Must come after the last use of master, a reference into this list that push_back may
    // invalidate.
    list.push_back(scaled);
    out = scaled;
    return true;
}

void Layer::DrawThumbnail(const QImage& image, bool mask, const QString& stamp)
{
    std::vector<QImage>& list = (mask ? m_maskThumbnails : m_thumbnails).Images();
    // Without a mask, its old thumbnails are dropped whatever picture was passed.
    if (mask && !m_mask) {
        list.clear();
        return;
    }
    DrawThumbnailList(list, image, stamp);
}

bool Layer::GetThumbnail(QImage& out, bool mask, int size)
{
    if (mask && !m_mask) {
        out = QImage();
        return false;
    }
    return GetThumbnailFromList((mask ? m_maskThumbnails : m_thumbnails).Images(), out, size);
}

bool Selection::GetThumbnail(QImage& out, int size) { return GetThumbnailFromList(m_thumbnails.Images(), out, size); }

void Selection::DrawThumbnail(const QImage& image, const QString& stamp)
{
    DrawThumbnailList(m_thumbnails.Images(), image, stamp);
}

void DocumentData::SetThumbnail(int kind, int32_t id, const QImage& image, const QString& key)
{
    // A given key replaces the generated stamp. The tag comes from the object found, so this runs
    // only after the lookup succeeds.
    auto stampFor = [&](int32_t tag) { return key.isEmpty() ? MakeThumbnailStamp(tag, id) : key; };
    switch (kind) {
    case 0:
    case 1: {
        // Id 0 means the root group; an id that finds no layer changes nothing.
        Layer* layer = id == 0 ? static_cast<Layer*>(Root()) : FindLayer(uint32_t(id)).get();
        if (layer)
            layer->DrawThumbnail(image, kind == 1, stampFor(layer->Tag()));
        break;
    }
    case 2: {
        const LayerPtr& layer = FindLayer(uint32_t(id));
        DocPath* path = layer ? dynamic_cast<DocPath*>(layer->VectorMask().get()) : nullptr;
        if (path)
            path->DrawThumbnail(image, stampFor(path->Tag()));
        break;
    }
    case 3:
        if (Selection* sel = FindSelection(id, false).get())
            DrawThumbnailList(sel->Thumbnails(), image, stampFor(sel->Tag()));
        break;
    case 4:
        if (DocPath* path = FindPath(id).get())
            path->DrawThumbnail(image, stampFor(path->Tag()));
        break;
    default: break;
    }
}

} // namespace Zorpa::Document
