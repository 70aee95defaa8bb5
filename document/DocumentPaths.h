// Document paths: named vector paths of a document (saved and working
// paths, layer vector masks, the paths of text-on-path layers). The geometry
// is a shared VPaths set in local coordinates plus a placement; each path
// keeps an antialiased 8-bit mask of itself, rebuilt by Rasterize.
//
// The geometry lives in a copy-on-write holder (sDataHolder): writers call
// DataForWrite(), detach the holder it hands out, then change it.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"
#include "document/LayerTransform.h"
#include "document/Scriptable.h"
#include "document/ThumbnailList.h"
#include "document/VPath.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace Zorpa::Document {

class DocumentData;

// Thumbnail lists shared by paths and selections: the first image is the
// master (at most 256 on its longer side), scaled copies follow.
void DrawThumbnailList(std::vector<QImage>& list, const QImage& image, const QString& stamp);
bool GetThumbnailFromList(std::vector<QImage>& list, QImage& out, int size);

class DocPath : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<DocPath>;
    using IntRect = Zorpa::Detail::RectT<int>;

    struct sDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged
    {
        sDataHolder();
        // Shares the path set; copies the placement and the mask (sharing
        // its tiles).
        sDataHolder(const sDataHolder& other);
        ~sDataHolder() override;

        DataStorage::VPaths::ptr_t paths;
        float angle = 0;
        double scaleX = 1, scaleY = 1, shearX = 0, shearY = 0, perspectiveX = 0, perspectiveY = 0;
        double posX = 0, posY = 0;
        DataStorage::DataChannel mask;
        bool maskStale = true;
        IntRect maskBounds;

        // The path's placement: the placement parameters over the paths'
        // bounds at the position; identity when the bounds have no area.
        XFormUtils::Transform Bounds(BlendPool& cache) const;
        // Moves the paths so that their bounds start at (0, 0) and the
        // position takes up the difference.
        void Normalize(const XFormUtils::Transform& record, BlendPool& cache);
        // Draws the paths into the mask (255 inside, antialiased edges, 0
        // outside). `update`, when given, receives the rectangles written.
        void Rasterize(BlendPool& cache, std::vector<IntRect>* update);
        // Local path coordinates to mask pixels.
        ProjectiveMatrix MaskMatrix(const DataStorage::VRect& bounds) const;
        XFormUtils::TransformParams Params() const;
    };
    using DataPtr = SharedPtr<sDataHolder>;

    DocPath();
    DocPath(const DocPath& other);
    ~DocPath() override;
    Scriptable* Clone() const override;

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const DataPtr& Data() const { return m_data; }
    // Detaches the holder, marks its mask stale and hands it out.
    DataPtr& DataForWrite();

    IntRect MaskBounds() const;
    DataPtr& MoveBy(double dx, double dy);
    // Places this path as `source` moved through `record` (text on a path
    // follows its layer this way) and rasterises it. When the cache carries
    // the "DirectXForm" request the record's parameters become the placement
    // instead of being composed with it.
    void TransformFrom(const DocPath& source, const XFormUtils::Transform& record, BlendPool& cache);

    void Validate(const DocumentData& doc, bool force);
    bool GetThumbnail(QImage& out, int size) { return GetThumbnailFromList(m_thumbnails.Images(), out, size); }
    void DrawThumbnail(const QImage& image, const QString& stamp)
    {
        DrawThumbnailList(m_thumbnails.Images(), image, stamp);
    }
    std::vector<QImage>& Thumbnails() { return m_thumbnails.Images(); }

private:
    int32_t m_id = 0;
    QString m_name;
    DataPtr m_data;
    ThumbnailList m_thumbnails;
};

} // namespace Zorpa::Document
