// Scene graph: working layer and channels, the selection overlay and the
// channel view. Both views are small single-channel pyramids of the
// document's size refreshed during validation: the overlay holds the shown
// selection as channel 15, the channel view the working layer's alpha or
// layer mask, or the selection, as channel 13, 8-bit.
#include "document/DocLog.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"

#include "datastorage/TileDiff.h"

#include <cmath>

namespace Zorpa::Document::Detail {

using DataStorage::DataChannel;
using DataStorage::DataPyramid;
using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;
using DataStorage::kChannelSelection;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::kLayerMaskBit;
using DataStorage::kMaskIndexed;
using DataStorage::RectList;
using Rect = RectList::Rect;

namespace {

constexpr int kType8 = -1;

// Colour model codes: 1 gray, 2 RGB, 3 CMYK, 4 Lab, 5 indexed, 0 other.
int RequestedModel(uint32_t colour)
{
    // Any subset of a model's channels matches, so one RGB plane can be requested alone. A zero
    // mask would match here too and give 2; SetWorkingChannels calls this only when some colour
    // bit is set.
    if ((colour & ~kColorsRGB) == 0)
        return 2;
    if ((colour & ~kColorsLab) == 0)
        return 4;
    if ((colour & ~kColorsCMYK) == 0)
        return 3;
    if (colour == kColorsGray)
        return 1;
    if (colour == kMaskIndexed)
        return 5;
    return 0;
}

int PresentModel(uint32_t colour)
{
    // Unlike RequestedModel this needs the exact full mask, because it describes the planes the
    // graph holds; a partial set gives 0.
    switch (colour) {
    case kColorsGray: return 1;
    case kColorsRGB: return 2;
    case kColorsCMYK: return 3;
    case kColorsLab: return 4;
    case kMaskIndexed: return 5;
    default: return 0;
    }
}

Rect LevelZeroRect(const DataPyramid& p)
{
    const QSize s = p.Size();
    return Rect(0, 0, s.width(), s.height());
}

void ZeroFill(DataPyramid& p, int id, const RectList& region)
{
    if (region.IsEmpty() || p.NumLevels() == 0)
        return;
    const uint8_t zero[8] = {};
    // The one-channel format limits the fill to channel id.
    p.FillRegion(region, zero, DataStorage::PixelFormat::FromMask(1u << id, kType8));
}

// The parts of old outside now.
RectList Outside(const Rect& old, const Rect& now)
{
    RectList gone;
    if (old.IsEmpty())
        return gone;
    // If old spans x 0 to 100 and now spans x 0 to 60 at the same height, the strip from 60 to 100
    // remains. An empty now returns all of old.
    gone.Add(old);
    if (!now.IsEmpty())
        gone.SubtractRect(now);
    return gone;
}

} // namespace

void cSceneGraph::SetViewport(FastViewportLink* viewport) { m_viewportLink = viewport; }

int cSceneGraph::ViewOverlayMode() const
{
    // Slot 0 of m_overlayMode serves the alpha view, slot 1 the layer mask and slot 2 the
    // selection. With colour planes as the working channels the answer is a fixed 4.
    if (m_workingMode == 2)
        return (m_workingMask & kLayerMaskBit) ? m_overlayMode[1] : m_overlayMode[0];
    if (m_workingMode == 3)
        return m_overlayMode[2];
    return 4;
}

void cSceneGraph::SetOverlayMode(int view, int mode)
{
    if (view >= 0 && view < 3)
        m_overlayMode[view] = mode;
}

// Picks the working mode from the mask: 1 for planes, 2 for alpha or layer mask, 3 for the
// selection. A refused mask leaves all state untouched. The result tells whether m_workingMask
// changed, so false can mean either refused or already set.
bool cSceneGraph::SetWorkingChannels(uint32_t mask)
{
    const uint32_t colour = mask & kColorChannelsMask;
    int mode = 1;
    uint32_t newMask = 0;
    if (colour) {
        const int requested = RequestedModel(colour);
        const int present = PresentModel(m_planeMask & kColorChannelsMask);
        // Both codes must agree before any member is written, so colour planes of another model
        // can't become the working ones.
        if (requested != present) {
            qCWarning(lcDoc()) << "Set working channels from different color space ( old:" << present
                               << ", new:" << requested;
            return false;
        }
        newMask = mask & DataStorage::kPlaneChannelsMask;
    } else {
        const uint32_t extra = mask & DataStorage::kExtraChannelsMask;
        if (!extra) {
            qCWarning(lcDoc()) << "Set empty working channels\n";
            return false;
        }
        // Clearing the lowest set bit leaves something only when two or more are set: 0x6 & 0x5 is
        // 0x4 and is refused, 0x4 & 0x3 is 0 and passes.
        if (extra & (extra - 1)) {
            qCWarning(lcDoc()) << "Working extra channels must be one\n";
            return false;
        }
        if ((extra & (1u << kChannelSelection)) && m_selection && m_selection->Channel()) {
            mode = 3;
            newMask = extra;
        } else if (((extra & kLayerMaskBit) && m_workingLayer && m_workingLayer->Mask()) || (extra & kAlphaMask)) {
            mode = 2;
            newMask = extra;
        } else {
            // The requested selection or layer mask has no data to show, so mode stays 1 and the
            // planes become the working channels again.
            newMask = m_planeMask & DataStorage::kPlaneChannelsMask;
        }
    }
    const bool changed = newMask != m_workingMask;
    const bool modeChanged = mode != m_workingMode;
    m_workingMode = mode;
    m_workingMask = newMask;
    if (mode == 1) {
        m_modeDirty.Clear();
    } else {
        PrepareChannelView();
        if (changed || modeChanged) {
            // A new view must be redrawn whole. Resetting m_modeShown keeps UpdateViews from
            // comparing tiles with the channel of the previous view.
            m_modeDirty.Clear();
            m_modeDirty.Add(LevelZeroRect(m_modeView));
            m_modeShown = DataChannel();
        }
    }
    return changed;
}

bool cSceneGraph::RequestWorkingChannels(uint32_t mask)
{
    const uint32_t m = mask & DataStorage::kPlaneChannelsMask;
    if (m == m_workingMask || !SetWorkingChannels(m))
        return false;
    if (m_state > 2)
        RequestValidation();
    return true;
}

void cSceneGraph::PrepareChannelView()
{
    const QSize size = CanvasSize();
    // The level count is tested first, so GetLevel(0) is reached only when a level exists.
    if (m_modeView.NumLevels() == 0 || m_modeView.Size() != size ||
        m_modeView.GetLevel(0).GetChannelMask() != kAlphaMask ||
        m_modeView.GetLevel(0).GetChannelType(kChannelAlpha) != kType8) {
        if (size.isEmpty()) {
            DataPyramid empty;
            m_modeView.Swap(empty);
        } else {
            DataPyramid fresh(kAlphaMask, kType8, size);
            m_modeView.Swap(fresh);
        }
        // The replaced pyramid shows nothing yet: empty bounds mean no old area to zero, and an
        // empty m_modeShown forces a full copy from the next source.
        m_modeBounds = Rect();
        m_modeShown = DataChannel();
    } else if (m_modeView.Profile()) {
        m_modeView.SetProfile(DataPyramid::ProfilePtr());
        m_modeBounds = Rect();
    }
}

// Returns 4 when the change of layer ends the channel view and 0 otherwise.
int cSceneGraph::SetWorkingLayer(const Layer::ptr_t& layer, int editTarget, bool moveAnchor)
{
    const uint32_t id = layer ? layer->Id() : 0;
    // The same id may come with a new layer object. Only the pointer is replaced; UpdateViews
    // finds changed pixels by comparing the channel with m_modeShown.
    if (id == m_workingLayerId) {
        m_workingLayer = layer;
        return 0;
    }
    m_workingLayerId = id;
    m_workingLayer = layer;
    if (moveAnchor)
        SetAnchor(0, 2, id);
    if (m_workingMode != 2) {
        if (m_state > 2)
            RequestValidation();
        return 0;
    }
    DataChannel ch;
    QPoint at;
    Rect bounds;
    const bool maskView = (m_workingMask & kLayerMaskBit) != 0;
    const bool hasNode = layer && WorkingSource(maskView, ch, at, bounds);
    const bool ends = (maskView && (!layer->Mask() || editTarget != 1)) || (m_workingMask & kAlphaMask);
    if (hasNode && !ends) {
        // Reached only in the layer mask view, with editTarget 1 and a mask on the new layer. The
        // view stays but is redrawn whole. An alpha view ends with the change of layer.
        m_modeDirty.Clear();
        m_modeDirty.Add(LevelZeroRect(m_modeView));
        m_modeShown = DataChannel();
        if (m_state > 2)
            RequestValidation();
        return 0;
    }
    if (SetWorkingChannels(m_planeMask) && m_state == 3)
        RequestValidation();
    return 4;
}

int cSceneGraph::SetSelection(const DocumentData::SelectionPtr& selection)
{
    const int32_t id = selection ? selection->Id() : 0;
    if (id == m_selectionId) {
        if (selection.get() == m_selection.get())
            return 0;
        // The old selection is held here because MarkSelectionChanged compares it with
        // m_selection, which must already be the new one.
        DocumentData::SelectionPtr previous = m_selection;
        m_selection = selection;
        MarkSelectionChanged(previous);
        if (m_state > 2)
            RequestValidation();
        return 0;
    }
    DocumentData::SelectionPtr previous = m_selection;
    m_selectionId = id;
    m_selection = selection;
    // The selection view can't go on without a channel, so the working channels return to the
    // planes and the caller gets 4.
    if (m_workingMode == 3 && (!selection || !selection->Channel())) {
        if (SetWorkingChannels(m_planeMask) && m_state == 3)
            RequestValidation();
        return 4;
    }
    const int result = SyncSelectionOverlay(CanvasSize(), previous);
    if (m_state > 2)
        RequestValidation();
    return result;
}

// Makes the overlay fit the given size and marks what must be redrawn. The result is 0 when the
// previous selection could serve as the base for a comparison, and 8 when the overlay starts anew
// or the selection has gone.
int cSceneGraph::SyncSelectionOverlay(const QSize& size, const DocumentData::SelectionPtr& previousIn)
{
    DocumentData::SelectionPtr previous = previousIn;
    if (!m_selection)
        return previous ? 8 : 0;
    if (m_selOverlay.NumLevels() == 0 || m_selOverlay.Size() != size) {
        if (size.isEmpty()) {
            DataPyramid empty;
            m_selOverlay.Swap(empty);
        } else {
            DataPyramid fresh(1u << kChannelSelection, kType8, size);
            m_selOverlay.Swap(fresh);
        }
        m_selBounds = Rect();
        // A fresh overlay holds none of the old pixels, so comparing with the previous selection
        // would miss the unchanged tiles. Without it MarkSelectionChanged marks the whole overlay.
        previous = DocumentData::SelectionPtr();
    } else if (previous && previous->Id() != m_selection->Id()) {
        previous = DocumentData::SelectionPtr();
    }
    MarkSelectionChanged(previous);
    return previous ? 0 : 8;
}

void cSceneGraph::MarkSelectionChanged(const DocumentData::SelectionPtr& previous)
{
    const Selection* p = previous.get();
    const Selection* s = m_selection.get();
    if (p == s)
        return;
    // Tiles can be compared only if both channels land on the same canvas pixel. Offsets 3.2 and
    // 3.9 both floor to 3 and pass; 2.9 and 3.1 give 2 and 3, and the whole overlay is marked.
    if (p && s && std::floor(p->Offset().x()) == std::floor(s->Offset().x()) &&
        std::floor(p->Offset().y()) == std::floor(s->Offset().y())) {
        const DataChannel* a = p->Channel().get();
        const DataChannel* b = s->Channel().get();
        if (a == b)
            return;
        if (a && b && a->size() == b->size()) {
            RectList local;
            DataStorage::DifferingTileRects(*a, *b, local);
            // The differing rects are in channel coordinates, while m_selDirty is in canvas
            // coordinates. With an offset of 10, a rect starting at x 64 moves to 74.
            local.Translate(int(std::floor(s->Offset().x())), int(std::floor(s->Offset().y())));
            local.Intersect(Rect(0, 0, CanvasSize().width(), CanvasSize().height()));
            m_selDirty.Unite(local);
            return;
        }
    }
    m_selDirty.Clear();
    m_selDirty.Add(LevelZeroRect(m_selOverlay));
}

void cSceneGraph::SelectionRegionChanged(int32_t selectionId, const RectList& rects)
{
    if (m_state <= 2 || selectionId != m_selectionId || rects.IsEmpty())
        return;
    // These rects are united without translation, so the caller must pass canvas coordinates.
    m_selDirty.Unite(rects);
    RequestValidation();
}

void cSceneGraph::SelectionTakenForWriting(int32_t selectionId, const DocumentData::SelectionPtr& selection,
                                           const DocumentData* doc, bool thumbnail)
{
    if (!selection || selectionId != m_selectionId || selection.get() == m_selection.get())
        return;
    // Swaps the object under an unchanged id without marking any area; changed pixels have to
    // arrive through SelectionRegionChanged.
    m_selection = selection;
    if (thumbnail)
        QueueThumbnail(3, doc, selectionId);
}

void cSceneGraph::ResetViewsForCanvas()
{
    // Passing the current selection as its own predecessor marks nothing if the overlay still
    // fits. If the size differs, the predecessor is dropped and the whole new overlay is marked.
    if (m_selection)
        SyncSelectionOverlay(CanvasSize(), m_selection);
    if (m_workingMode != 1) {
        PrepareChannelView();
        m_modeDirty.Clear();
        m_modeDirty.Add(LevelZeroRect(m_modeView));
        m_modeShown = DataChannel();
    }
}

void cSceneGraph::UpdateSelectionOverlay()
{
    if (!m_selection || m_selDirty.IsEmpty() || m_selOverlay.NumLevels() == 0)
        return;
    // Handed on before the steps below trim and clear m_selDirty, because the channel view is
    // copied from this overlay and must follow the same changes.
    if (m_workingMode == 3)
        m_modeDirty.Unite(m_selDirty);
    const Rect old = m_selBounds;
    // Floor rather than a plain cast keeps negative offsets consistent: -0.5 becomes -1, where a
    // cast would give 0.
    const int ox = int(std::floor(m_selection->Offset().x()));
    const int oy = int(std::floor(m_selection->Offset().y()));
    const DataChannel* ch = m_selection->Channel().get();
    Rect bounds = ch ? m_selection->Bounds().Translated(ox, oy) : Rect();
    bounds.Intersect(LevelZeroRect(m_selOverlay));
    if (bounds.IsEmpty())
        bounds = Rect();
    m_selBounds = bounds;
    m_selOverlay.SetCurrentLevel(0, false);
    // Pixels the selection has left have no source to copy from, so they are zeroed and taken out
    // of the dirty region.
    const RectList gone = Outside(old, bounds);
    ZeroFill(m_selOverlay, 15, gone);
    m_selDirty.Subtract(gone);
    if (bounds.IsEmpty())
        m_selDirty.Clear();
    else
        m_selDirty.Intersect(bounds);
    if (!m_selDirty.IsEmpty() && ch) {
        // The test passes only for offsets that are multiples of 64, where the grids of channel
        // and overlay coincide: 128 & 63 is 0, 100 & 63 is 36.
        if ((ox & 63) == 0 && (oy & 63) == 0) {
            m_selDirty.AlignToGrid(64, false);
            m_selDirty.Intersect(LevelZeroRect(m_selOverlay));
        }
        m_selOverlay.CopyChannelRegion(m_selDirty, *ch, 15, QPoint(ox, oy));
    }
    m_selOverlay.EmitUpdated();
    m_selDirty.Clear();
}

bool cSceneGraph::UpdateViews()
{
    // Must run first: in mode 3 the code below reads m_selBounds, the overlay's pixels and the
    // dirty region this call passes on.
    UpdateSelectionOverlay();
    if (m_workingMode <= 1)
        return false;
    // Channel view.
    PrepareChannelView();
    const Rect old = m_modeBounds;
    Rect bounds = old;
    DataChannel source;
    QPoint at(0, 0);
    bool haveSource = false;
    if (m_workingMode == 3) {
        // With nothing dirty, bounds keep their old value, so nothing is zeroed or copied.
        if (!m_modeDirty.IsEmpty()) {
            bounds = m_selBounds;
            if (m_selOverlay.NumLevels() > 0 && m_selOverlay.GetLevel(0).HasChannel(15)) {
                m_selOverlay.SetCurrentLevel(0, false);
                source = *m_selOverlay.GetChannel(15);
                haveSource = true;
            }
        }
    } else {
        DataChannel ch;
        Rect chBounds;
        if (WorkingSource((m_workingMask & kLayerMaskBit) != 0, ch, at, chBounds)) {
            RectList changed;
            // A tile comparison is valid only against a channel of the same size at the same
            // place. Otherwise, or when m_modeShown was reset, the channel's full bounds are
            // marked.
            if (m_modeShown.size() == ch.size() && m_modeShownAt == at && m_modeShown.size().width() > 0) {
                DataStorage::DifferingTileRects(m_modeShown, ch, changed);
                changed.Translate(at.x(), at.y());
            } else {
                changed.Add(chBounds);
            }
            m_modeDirty.Unite(changed);
            bounds = chBounds;
            if (!m_modeDirty.IsEmpty()) {
                source = ch;
                haveSource = true;
            }
            m_modeShown = ch;
            m_modeShownAt = at;
        } else {
            // With no source left, empty bounds make Outside return all of the old area below,
            // which is then zeroed.
            bounds = Rect();
            m_modeDirty.Clear();
            if (!old.IsEmpty())
                m_modeDirty.Add(old);
            m_modeShown = DataChannel();
        }
    }
    bounds.Intersect(LevelZeroRect(m_modeView));
    if (bounds.IsEmpty())
        bounds = Rect();
    m_modeBounds = bounds;
    m_modeView.SetCurrentLevel(0, false);
    if (!old.IsEmpty()) {
        const RectList gone = Outside(old, bounds);
        ZeroFill(m_modeView, 13, gone);
        m_modeDirty.Subtract(gone);
        // Signals here only when zeroing was the whole change. If dirty parts remain, the block
        // below signals, so a pass emits at most once.
        if (m_modeDirty.IsEmpty() && !gone.IsEmpty())
            m_modeView.EmitUpdated();
    }
    if (!m_modeDirty.IsEmpty()) {
        if (bounds.IsEmpty())
            m_modeDirty.Clear();
        else
            m_modeDirty.Intersect(bounds);
        if (!m_modeDirty.IsEmpty() && haveSource) {
            m_modeDirty.AlignToGrid(64, false);
            // Keeps the grid-aligned rects within the view when the canvas size is not a multiple
            // of 64.
            m_modeDirty.Intersect(LevelZeroRect(m_modeView));
            m_modeView.CopyChannelRegion(m_modeDirty, source, 13, at);
        }
        m_modeDirty.Clear();
        m_modeView.EmitUpdated();
    }
    const int shown = ViewOverlayMode();
    // True only for overlay modes 4 and 5 in a graph without m_thumbnails; mode 1 has already
    // returned false above.
    return !m_thumbnails && (shown == 4 || shown == 5);
}

} // namespace Zorpa::Document::Detail
