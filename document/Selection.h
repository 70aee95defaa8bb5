// A pixel selection of the document: an 8-bit mask channel placed at an
// offset, with cached content bounds and thumbnails. The document keeps a
// list of them, and every smart-filter mask is one.
//
// State bits: 0x2 bounds to be recomputed and there is no mask content,
// 0x4 bounds dirty, 0x8 changed (the next Validate refits the mask), 0x10
// fit to the document at the next Validate. A stored mask never has an
// empty size.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"
#include "document/LayerTransform.h"
#include "document/Scriptable.h"
#include "document/ThumbnailList.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document {

class DocumentData;

class Selection : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Selection>;
    using IntRect = Zorpa::Detail::RectT<int>;

    enum State : uint32_t { kNoContent = 0x2, kBoundsDirty = 0x4, kChanged = 0x8, kFitToDocument = 0x10 };

    Selection();
    // Every field copied; the mask shared; the thumbnails copied.
    Selection(const Selection& other);
    ~Selection() override;
    Scriptable* Clone() const override;

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    uint32_t State() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    QPointF Offset() const { return m_offset; }

    // Content bounds of the mask in mask coordinates, recomputed when dirty.
    IntRect Bounds() const;
    DataStorage::DataChannel::ptr_t& Channel() { return m_mask; }
    const DataStorage::DataChannel::ptr_t& Channel() const { return m_mask; }
    void MarkChanged() { m_state |= kBoundsDirty | kChanged; }
    void SetIntOffset(int x, int y);
    void SetOffset(double x, double y);
    void SetBounds(const IntRect& rect, bool clean);
    // A channel without area is released: the mask becomes null.
    void SetChannel(const DataStorage::DataChannel::ptr_t& channel);
    // Identity placement over the mask's rectangle at the offset (an
    // identity record with no size when there is no mask).
    XFormUtils::Transform Placement() const;

    // Refits the mask over the document (flag 0x1: geometry only, and only
    // when changed; 0x2: new thumbnail stamps).
    void Validate(const DocumentData& doc, int flags);
    std::vector<QImage>& Thumbnails() { return m_thumbnails.Images(); }
    const std::vector<QImage>& Thumbnails() const { return m_thumbnails.Images(); }
    bool GetThumbnail(QImage& out, int size);
    void DrawThumbnail(const QImage& image, const QString& stamp);

    // Resamples source's mask through transform into a new mask of this
    // selection, placed on the 64-pixel grid. Cancelling leaves this
    // selection's mask and offset as they were (the state bits stay set).
    // flags: interpolation bits of the transform tools. The buffer manager
    // is the caller's (a selection needs no scratch of its own from it).
    void Transform(const Selection& source, const XFormUtils::Transform& transform, BlendPool& pool, int flags,
                   DataStorage::ProgressData* progress);

private:
    int32_t m_id = 0;
    QString m_name;
    mutable uint32_t m_state = 0xA;
    QPointF m_offset{0, 0};
    mutable IntRect m_bounds;
    DataStorage::DataChannel::ptr_t m_mask;
    ThumbnailList m_thumbnails;
};

} // namespace Zorpa::Document
