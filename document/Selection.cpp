// Selection masks: bounds cache, offset, placement and transform.
#include "document/Selection.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/Progress.h"
#include "document/DocLog.h"
#include "document/DocumentPaths.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;

namespace {
bool HasArea(const DataChannel::ptr_t& ch) { return ch && ch->width() > 0 && ch->height() > 0; }
} // namespace

Selection::Selection() { setObjectName(QStringLiteral("Selection")); }

Selection::Selection(const Selection& other)
    : Scriptable(other), m_id(other.m_id), m_name(other.m_name), m_state(other.m_state), m_offset(other.m_offset),
      m_bounds(other.m_bounds), m_mask(other.m_mask), m_thumbnails(other.m_thumbnails)
{}

Selection::~Selection() = default;

Scriptable* Selection::Clone() const { return new Selection(*this); }

Selection::IntRect Selection::Bounds() const
{
    if (m_state & (kNoContent | kBoundsDirty)) {
        if (HasArea(m_mask)) {
            m_bounds = DataStorage::contentBounds(*m_mask, IntRect(0, 0, m_mask->width(), m_mask->height()));
            m_state &= ~uint32_t(kNoContent | kBoundsDirty);
        } else if (!(m_state & kNoContent)) {
            m_state = (m_state & ~uint32_t(kBoundsDirty)) | kNoContent;
            m_bounds = IntRect();
        }
    }
    return m_bounds;
}

void Selection::SetIntOffset(int x, int y)
{
    if (x != int(std::floor(m_offset.x())) || y != int(std::floor(m_offset.y()))) {
        m_offset = QPointF(x, y);
        MarkChanged();
    }
}

void Selection::SetOffset(double x, double y)
{
    if (x != m_offset.x() || y != m_offset.y()) {
        m_offset = QPointF(x, y);
        MarkChanged();
    }
}

void Selection::SetBounds(const IntRect& rect, bool clean)
{
    m_bounds = rect;
    if (clean)
        m_state &= ~uint32_t(kNoContent | kBoundsDirty);
}

void Selection::SetChannel(const DataChannel::ptr_t& channel)
{
    MarkChanged();
    if (HasArea(channel))
        m_mask = channel;
    else
        m_mask.Reset();
}

XFormUtils::Transform Selection::Placement() const
{
    if (!HasArea(m_mask))
        return XFormUtils::Transform();
    return XFormUtils::Transform::FromRect(m_offset.x(), m_offset.y(), m_mask->width(), m_mask->height());
}

void Selection::Transform(const Selection& source, const XFormUtils::Transform& transform, BlendPool&, int flags,
                          DataStorage::ProgressData* progress)
{
    if (!(transform.width > 0) || !(transform.height > 0))
        return;
    m_state |= kChanged;
    const IntRect rect = source.Bounds();
    const ProjectiveMatrix forward = TransformForwardMatrix(source.Placement(), transform);
    const TransformDestination dest = TransformDestinationRect(rect, forward);
    if (dest.size.isEmpty() || !HasArea(source.m_mask)) {
        SetOffset(dest.origin.x(), dest.origin.y());
        return;
    }
    ProjectiveMatrix kernel;
    if (!TransformKernelMatrix(forward, dest, kernel))
        return; // a singular transform maps nothing: the selection stays
    // Always a new channel (its tiles start as shared zero tiles, so this
    // costs little): writing the current mask in place would leave a
    // half-transformed selection behind when the user cancels.
    DataChannel::ptr_t mask(new DataChannel(dest.size, source.m_mask->type()));
    const bool done = TransformChannel(*source.m_mask, *mask, rect, dest.DataRect(), kernel,
                                       InterpolationFromFlags(uint32_t(flags)), progress);
    m_state |= kBoundsDirty | kChanged;
    if (!done) {
        // Cancelled, or a mask type the kernels do not take (64-bit float,
        // user types): the selection keeps its mask rather than going blank.
        if (!DataStorage::ProgressData::IsCanceled(progress))
            qCWarning(lcDoc()) << "selection transform: mask of element type" << source.m_mask->type()
                               << "is not resampled";
        return;
    }
    SetChannel(mask);
    SetOffset(dest.origin.x(), dest.origin.y());
}

} // namespace Zorpa::Document
