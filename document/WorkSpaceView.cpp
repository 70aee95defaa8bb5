// The workspace's side of the image-window binding: which of the scene
// graph's pyramids the bound viewport shows (the composite, the channel view
// or the selection overlay over it), with which background, and the window's
// view changes passed back to the scene graph.
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

namespace Zorpa::Document {

namespace {

// A colour channel alone: exactly one bit of 0x1FFE.
bool SingleColourChannel(uint32_t mask)
{
    // Only the colour bits are judged: 0x8004 gives c = 0x4 and counts as a single channel, so a
    // caller that cares about 0x8000 has to test it itself.
    const uint32_t c = mask & DataStorage::kColorChannelsMask;
    // Clearing the lowest set bit leaves 0 only if one bit was set: 0x4 & 0x3 = 0 passes, 0x6 &
    // 0x5 = 0x4 fails. Zero would pass that test too, hence the separate check.
    return c != 0 && (c & (c - 1)) == 0;
}

// Blocks the bound viewport's signals for a scope.
class SignalBlock
{
public:
    explicit SignalBlock(WorkSpaceView* v) : view(v), was(v->BlockViewportSignals(true)) {}
    ~SignalBlock() { view->BlockViewportSignals(was); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    WorkSpaceView* view;
    bool was;
};

} // namespace

// Modes 0, 2 and 3 share layer 5; mode 4 and values not listed get layer 3.
int WorkSpace::ChannelViewLayer(int overlayMode)
{
    switch (overlayMode) {
    case 0:
    case 2:
    case 3: return 5;
    case 1: return 6;
    case 5: return 4;
    default: return 3;
    }
}

void WorkSpace::ConnectView(WorkSpaceView* view)
{
    BindView(view);
    if (!view)
        return;
    // Read before any source is connected: in modes 2 and 3 the channel view overwrites the view's
    // colours, and reading them afterwards would keep that black or white as the window's own
    // setting.
    backgroundColor = view->BackgroundColor();
    checkerboard = view->Checkerboard();
    // The overlay's handles take their size from the interface scale (0
    // until told: no handles would show).
    Rescale();
    UpdateGuidesResolution();
    UpdateGuideDecorations();
    UpdateLayersBounds(ActiveLayers());
    UpdatePathOverlay(false);
    // In a state other than 4 the work is left as bit 0x1 of viewUpdates, the same bit
    // ScheduleViewUpdates stores for a 0x4 request.
    if (sceneGraph->State() == 4)
        ReconnectViewSources();
    else
        viewUpdates |= 0x1;
}

void WorkSpace::ScheduleViewUpdates(int bits)
{
    if (!(bits & 0xC))
        return;
    if (sceneGraph->State() != 4) {
        // Request bits and pending bits differ: 0x4 is kept as 0x1 and 0x8 as 0x2, so a request of
        // 0xC leaves 0x3.
        viewUpdates |= ((bits & 0x4) ? 0x1 : 0) | ((bits & 0x8) ? 0x2 : 0);
        return;
    }
    // A 0x4 request covers 0x8 as well, since ReconnectViewSources refreshes the selection overlay
    // itself whenever a view is bound.
    if (bits & 0x4)
        ReconnectViewSources();
    else if (boundView)
        ShowSelectionOverlay();
}

void WorkSpace::ReconnectViewSources()
{
    // Both pending bits go at once, even with no view bound; ConnectView asks for the reconnection
    // again when a view arrives.
    viewUpdates &= ~0x3;
    Detail::cSceneGraph& sg = *sceneGraph;
    if (sg.WorkingMode() != 1) {
        if (boundView) {
            ShowChannelView();
            ShowSelectionOverlay();
        }
        return;
    }
    DataStorage::DataPyramid* output = &sg.Output();
    // The workspace keeps no base pyramid of its own: a second window always
    // shows the composite.
    if (secondView && secondView->IsSourceConnected(output))
        secondView->SetSourceVisible(output, true);
    if (!boundView)
        return;
    if (boundView->IsSourceConnected(output)) {
        // With 4 here, ImageWindowEffectSchemeChanged only stores new colours and no longer puts
        // black or white over them.
        displayMode = 4;
        SignalBlock block(boundView);
        // Puts back the stored colours, which the channel view may have replaced in modes 2 and 3.
        boundView->SetBackgroundColor(backgroundColor);
        boundView->SetCheckerboard(checkerboard);
        boundView->SetSourceVisible(output, true);
    }
    boundView->SetSourceChannels(output, workingColorFormat);
    if (boundView->IsSourceConnected(&sg.ChannelView()))
        boundView->SetSourceVisible(&sg.ChannelView(), false);
    ShowSelectionOverlay();
}

// Returns whether the channel pyramid is to be shown. Modes 2 and 3 paint a uniform black or
// white: through the background if the mask has 0x8000, otherwise through a checkerboard with two
// equal colours, and then the pyramid is hidden. Other modes restore the stored colours. The
// caller must have checked boundView.
bool WorkSpace::ApplyChannelViewColours(int mode, uint32_t workingMask)
{
    if (mode != 2 && mode != 3) {
        boundView->SetBackgroundColor(backgroundColor);
        boundView->SetCheckerboard(checkerboard);
        return true;
    }
    const QColor c = mode == 2 ? QColor(Qt::black) : QColor(Qt::white);
    if (workingMask & 0x8000u) {
        boundView->SetBackgroundColor(c);
        return true;
    }
    boundView->SetCheckerboard(ViewCheckerboard{c, c, 64});
    return false;
}

void WorkSpace::ShowChannelView()
{
    if (!boundView)
        return;
    Detail::cSceneGraph& sg = *sceneGraph;
    const int mode = sg.ViewOverlayMode();
    const int layer = ChannelViewLayer(mode);
    DataStorage::DataPyramid* channel = &sg.ChannelView();
    // The layer depends on the mode, so a pyramid that is already connected is moved instead of
    // being connected a second time.
    if (boundView->IsSourceConnected(channel))
        boundView->SetSourceLayer(channel, layer);
    else
        boundView->ConnectSource(channel, layer, 1.0f);
    displayMode = mode;
    bool visible = true;
    {
        // The colours set here are temporary. If their change signal reached
        // ImageWindowEffectSchemeChanged, they would be stored as the window's own and the real
        // ones lost.
        SignalBlock block(boundView);
        visible = ApplyChannelViewColours(mode, sg.WorkingChannels());
    }
    boundView->SetSourceVisible(channel, visible);
}

void WorkSpace::ShowSelectionOverlay()
{
    viewUpdates &= ~0x2;
    if (!boundView)
        return;
    Detail::cSceneGraph& sg = *sceneGraph;
    DataStorage::DataPyramid* overlay = &sg.SelectionOverlay();
    const bool hasSelection =
        document && activeLayers.activeSelection != 0 && document->FindSelection(activeLayers.activeSelection, false);
    // The overlay is connected on first need; without an active selection, or in working mode 3,
    // it is hidden but stays connected.
    if (hasSelection && sg.WorkingMode() != 3) {
        if (!boundView->IsSourceConnected(overlay))
            boundView->ConnectSource(overlay, overlayItemLayer, 1.0f);
        boundView->SetSourceVisible(overlay, true);
    } else if (boundView->IsSourceConnected(overlay)) {
        boundView->SetSourceVisible(overlay, false);
    }
}

void WorkSpace::ImageWindowEffectSchemeChanged(int effect)
{
    if (!boundView)
        return;
    // The new value is stored even while black or white covers it, so leaving modes 2 and 3 brings
    // back the latest choice.
    if (effect == 3)
        backgroundColor = boundView->BackgroundColor();
    else if (effect == 1)
        checkerboard = boundView->Checkerboard();
    else
        return;
    if (displayMode != 2 && displayMode != 3)
        return;
    const uint32_t mask = sceneGraph->WorkingChannels();
    const bool selection = (mask & 0x8000u) != 0;
    // Black or white is reapplied only when the change hit the property that carries it. Mask
    // 0x8000 reacts to effect 3, mask 0x4 to effect 1; with mask 0x6 the new checkerboard stays.
    if ((effect == 3 && selection) || (effect == 1 && !selection && SingleColourChannel(mask))) {
        SignalBlock block(boundView);
        ApplyChannelViewColours(displayMode, mask);
    }
}

void WorkSpace::ImageWindowZoomed(double imageZoom)
{
    sceneGraph->ViewportZoomed(imageZoom);
    UpdatePathOverlayTransform();
}

void WorkSpace::ImageWindowMoved()
{
    sceneGraph->ViewportPanned();
    UpdatePathOverlayTransform();
}

void WorkSpace::ImageWindowSized()
{
    // A resize takes the same route as a move, as it brings no zoom value.
    sceneGraph->ViewportPanned();
    UpdatePathOverlayTransform();
}

} // namespace Zorpa::Document
