/*
 * Places images, selections and decorations in a viewport, keeps its zoom and pivot, and turns
 * source changes into repaint requests. Image items and decoration proxies sit in items_, sorted
 * by layer group, while directly connected decorations sit in decorations_, sorted by layer. The
 * visible layer 0 item is the base image, whose size drives all clamping and centring through
 * UpdateBaseImage, ApplyPivot and SetImagePivot. ready_ steers this: -1 means a base waits until
 * the view is shown, 0 silences signals during an update, and 1 lets moves and zooms be announced.
 * Textures belong to the device of the widget or the offscreen device and are released while that
 * device is current.
 */
#include "dataview/FastViewport.h"

#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"
#include "dataview/DvLog.h"
#include "dataview/ViewItems.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/Blur.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "core/Zoom.h"
#include "gui/styles/Palette.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zorpa::GPU {

using DataView::lcDv;

namespace {
constexpr double kEps = kViewEps;

double nextUp(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// The tolerance is absolute, not relative, and is used alike for scales, offsets and pivots.
bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= kEps; }

// Offset of one axis: centred when the image fits, else centred on c and
// clamped to the image; rounded to whole pixels.
double axisOffset(double L, double E, double c)
{
    // An image without extent gets offset 0 rather than being centred.
    if (std::fabs(E) <= kEps)
        return 0.0;
    double o;
    // With a view of 800 and an image of 400 the offset is 200 - 400 = -200, so the image starts
    // at view position 200. With an image of 2000 and c = 1900, c - 400 = 1500 is held at 2000 -
    // 800 = 1200, so no gap shows past the far edge.
    if (E <= L)
        o = E / 2 - L / 2;
    else
        o = std::min(std::max(c - L / 2, 0.0), E - L);
    return std::round(o);
}

QColor styleColor(int role, const QColor& fallback) { return Style::StyleColor(role, fallback); }
} // namespace

// Sets both bounds from the new region at once, which is why the stale flags can be cleared here:
// nothing is left to recompute until they are raised again.
void FastViewport::sPartialDrawMask::SetRegion(const RectList& region)
{
    region_ = region;
    const IRect b = region_.BoundingRect();
    bounds_ = DRect(b.x1, b.y1, b.x2, b.y2);
    projectedBounds_ = bounds_;
    flags_ &= ~(kProjectedStale | kProjectShapes | kBoundsStale);
}

// Gives the object that identifies an item: the decoration's object for a proxy, the pyramid for
// other items. findItem compares this pointer, and the disconnect calls use it as the signal
// sender, so both kinds can share one list.
QObject* FastViewport::sourceOf(const DrawItemWO* item)
{
    if (!item)
        return nullptr;
    if (auto* proxy = dynamic_cast<const DecorationProxyDI*>(item))
        return proxy->SourceObject();
    return item->GetSource();
}

FastViewport::FastViewport(QObject* parent)
    : QObject(parent), captionAlign_(int(Qt::AlignTop | Qt::AlignHCenter)),
      itemMask_(std::make_unique<sPartialDrawMask>()), decorationMask_(std::make_unique<sPartialDrawMask>())
{
    // SourceUpdated looks at this name: a viewport renamed to "NavigatorViewport" repaints with
    // another argument.
    setObjectName(QStringLiteral("FastViewport"));
    tickClock_.start();
    background_ = styleColor(66, QColor(136, 136, 136));
    captionColor_ = styleColor(33, QColor(255, 255, 255, 160));
    // Only the settings are stored here. No device needs to exist yet, since buildPatterns makes
    // the textures inside a frame once it finds built false.
    auto init = [](Pattern& p, const QColor& a, const QColor& b, int cell) {
        p.a = a;
        p.b = b;
        p.cell = cell;
        p.built = false;
    };
    init(stripes_, QColor(255, 255, 255), QColor(0, 0, 0), 4);
    init(overlayChecker_, QColor(240, 240, 200), QColor(15, 15, 15), 4);
    init(checkerboard_, QColor(214, 214, 214), QColor(255, 255, 255), 8);
    caption_ = std::make_unique<Decoration>();
    caption_->Reset(2, 1.0f, false, 1);
    // The caption starts with an empty image. renderCaption later puts the rendered text in its
    // place through SetImage, and connects the caption only when there is text to show.
    caption_->AddImage(DataStorage::PixelPlane(), IRect(), DPoint(), true, 1);
    caption_->EndBuild();
    if (auto* reg = DataStorage::cManagerCMM_Profile::Instance())
        connect(reg, &DataStorage::cManagerCMM_Profile::ProfileChanged, this, &FastViewport::MonitorProfileChanged);
}

// The viewport owns its items and its caption, but not the other decorations. Those outlive it, so
// they must lose their connections and their connected mark before the pointers go.
FastViewport::~FastViewport()
{
    if (caption_ && caption_->IsConnected()) {
        auto it = std::find(decorations_.begin(), decorations_.end(), caption_.get());
        if (it != decorations_.end())
            decorations_.erase(it);
        caption_->SetConnected(false);
    }
    timer_.stop();
    // For a proxy, sourceOf yields its decoration, so decorations shown through items_ stop
    // signalling this object too.
    for (auto& item : items_)
        if (QObject* s = sourceOf(item.get()))
            disconnect(s, nullptr, this, nullptr);
    for (Decoration* d : decorations_) {
        disconnect(d, nullptr, this, nullptr);
        d->SetConnected(false);
    }
    items_.clear();
    monitorProfile_ = ProfilePtr();
}

// ------------------------------------------------------------ attachment

bool FastViewport::deviceUsable() const
{
    // The offscreen device comes before the widget here as in Device and IsShown, so a viewport
    // that has both behaves as an offscreen one.
    if (offscreen_)
        return true;
    return widget_ && widget_->IsDeviceUsable();
}

// During a frame the device being painted on wins over the attached ones. The result is null when
// there is no frame, no offscreen device and no widget.
GPUDevice* FastViewport::Device() const
{
    if (frameDevice_)
        return frameDevice_;
    if (offscreen_)
        return offscreen_;
    return widget_ ? widget_->Device() : nullptr;
}

GPUCaps* FastViewport::GetGPUCaps() const
{
    if (GPUDevice* d = Device())
        return &d->Caps();
    return nullptr;
}

// Frees one item's textures with the right device current. Inside a frame no switch is made,
// because ending the current state there would break the painting under way; outside it, each
// switch is paired with DoneCurrent. If CheckThread refuses, the textures are left untouched.
void FastViewport::releaseItemGPU(DrawItemGPU* item)
{
    if (!item || !item->HasTextures())
        return;
    if (frameDevice_) {
        item->ReleaseTextures();
        return;
    }
    if (offscreen_) {
        offscreen_->MakeCurrent();
        item->ReleaseTextures();
        offscreen_->DoneCurrent();
        return;
    }
    if (widget_ && widget_->CheckThread()) {
        item->ReleaseTextures();
        widget_->DoneCurrent();
    }
}

// Clearing built along with the texture is what makes buildPatterns fill the pattern again in the
// next frame.
void FastViewport::releasePatterns()
{
    for (Pattern* p : {&stripes_, &overlayChecker_, &checkerboard_}) {
        p->texture.Release();
        p->built = false;
    }
}

// Makes no device current itself, unlike releaseItemGPU, so the caller has to provide one.
// SetGPUWidget and SetOffscreenDevice do so around the call.
void FastViewport::releaseAllGPU()
{
    for (auto& item : items_)
        if (item->HasTextures())
            item->ReleaseTextures();
    for (Decoration* d : decorations_)
        if (d->HasTextures())
            d->ReleaseTextures();
    releasePatterns();
}

// Moves the viewport to another widget, or to none when given null. Setting the same widget again
// does nothing, so signals are not connected twice.
void FastViewport::SetGPUWidget(GPUWidget* widget)
{
    if (widget == widget_)
        return;
    if (widget_) {
        disconnect(widget_, nullptr, this, nullptr);
        // The textures belong to the old widget's device, so they have to go before widget_ is
        // overwritten. Afterwards that device could no longer be reached from here.
        if (widget_->IsDeviceUsable() && widget_->CheckThread()) {
            releaseAllGPU();
            widget_->DoneCurrent();
        }
        monitorProfile_ = ProfilePtr();
    }
    widget_ = widget;
    if (!widget_)
        return;
    connect(widget_, &GPUWidget::ScreenChanged, this, &FastViewport::OnScreenChanged);
    connect(widget_, &GPUWidget::VisibleChanged, this, &FastViewport::OnVisibleChanged);
    connect(widget_, &GPUWidget::CleanupGPU, this, &FastViewport::OnCleanupGPU);
    connect(widget_, &GPUWidget::TestPaintGPU, this, &FastViewport::OnTestPaintGPU);
    connect(widget_, &GPUWidget::PaintGPU, this, &FastViewport::OnPaintGPU);
    if (auto* reg = DataStorage::cManagerCMM_Profile::Instance()) {
        ProfilePtr p = reg->FindProfile(DataStorage::cManagerCMM_Profile::ScreenIndexText(widget_));
        // Passing monitorProfile_ as the old profile meets the test in MonitorProfileChanged that
        // the old profile is the one in use, so a differing profile of the new screen is taken
        // over.
        MonitorProfileChanged(p, monitorProfile_);
    }
    widget_->RequestPaint();
}

// Offscreen there is no widget whose visibility could count, so shown_ alone decides.
bool FastViewport::IsShown() const
{
    if (offscreen_)
        return shown_;
    return widget_ && widget_->isVisible() && shown_;
}

// Releases the textures on the former device before switching. The device is held as a plain
// pointer and not deleted here, so its owner must pass null before destroying it.
void FastViewport::SetOffscreenDevice(GPUDevice* device)
{
    if (device == offscreen_)
        return;
    if (offscreen_) {
        offscreen_->MakeCurrent();
        releaseAllGPU();
        offscreen_->DoneCurrent();
    }
    offscreen_ = device;
    fullRepaint_ = true;
    // A base image that came while the view was hidden left ready_ at -1. Its geometry is worked
    // out now that IsShown can be true.
    if (offscreen_ && shown_ && ready_ == -1)
        UpdateBaseImage();
}

void FastViewport::setVisible(bool visible)
{
    if (visible) {
        shown_ = true;
        if (offscreen_) {
            fullRepaint_ = true;
            // The postponed base update has to come after shown_ is set, because UpdateBaseImage
            // asks IsShown and would postpone itself again.
            if (ready_ == -1)
                UpdateBaseImage();
            return;
        }
        if (widget_ && widget_->isVisible()) {
            fullRepaint_ = true;
            if (ready_ == -1)
                UpdateBaseImage();
            if (deviceUsable() && !QApplication::activeWindow())
                widget_->RequestPaint();
            else
                Repaint(1);
        }
    } else {
        // ready_ keeps its value here, in contrast to OnVisibleChanged, so showing the view again
        // needs no new base update if one was already done.
        shown_ = false;
        if (widget_)
            widget_->RequestPaint();
    }
}

void FastViewport::OnScreenChanged() { fullRepaint_ = true; }

void FastViewport::OnVisibleChanged(bool visible)
{
    if (visible) {
        if (shown_) {
            fullRepaint_ = true;
            if (ready_ == -1)
                UpdateBaseImage();
        }
    } else {
        // While the widget is hidden, pivot and zoom calls still change the values but emit and
        // repaint nothing. The next showing finds -1 and runs UpdateBaseImage.
        ready_ = -1;
        timer_.stop();
    }
}

void FastViewport::OnCleanupGPU(bool onlyVRAM)
{
    if (onlyVRAM || !deviceUsable())
        return;
    releaseAllGPU();
}

// Takes the viewport's place within the widget. If no base is ready, just the rectangle and the
// caption are handled, since UpdateBaseImage applies the pivot later anyway.
void FastViewport::SetViewportRect(const IRect& rect)
{
    if (rect == rect_)
        return;
    rect_ = rect;
    fullRepaint_ = true;
    placeCaption();
    if (ready_ > 0) {
        // With ready_ at 0, ApplyPivot clamps to the new size without emitting ViewportMoved or
        // ImageZoomed. Listeners get the single ViewportSized, sent after the geometry is
        // complete.
        ready_ = 0;
        ApplyPivot();
        ready_ = 1;
        emit ViewportSized(GetViewportSize());
    }
}

// ------------------------------------------------------------ items

int FastViewport::findItem(const QObject* source) const
{
    // Null is turned away first, or it would match an item whose own source is null.
    if (!source)
        return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (sourceOf(items_[i].get()) == source)
            return int(i);
    return -1;
}

DrawItemWO* FastViewport::FindItem(const QObject* source) const
{
    const int i = findItem(source);
    return i < 0 ? nullptr : items_[size_t(i)].get();
}

// Finds the index that keeps items_ sorted by layer group. position 0 means before and 1 means
// after, counted from the reference if it is in the same group, otherwise from the whole group.
size_t FastViewport::insertPlace(int layer, const QObject* reference, int position) const
{
    const int g = LayerGroup(layer);
    const int r = findItem(reference);
    if (reference && r >= 0) {
        const int rg = LayerGroup(items_[size_t(r)]->GetLayer());
        if (rg == g)
            return size_t(position == 0 ? r : r + 1);
        // A reference in another group can't be a neighbour, so the item goes to the end of its
        // own group that lies nearest to the reference: the back if the reference is above, the
        // front if it is below.
        position = g < rg ? 1 : 0;
    }
    // With groups 0, 1, 1, 3 and g = 1, position 1 gives bound 2 and index 3, behind both items.
    // Position 0 gives bound 1 and index 1, in front of them.
    const int bound = position == 1 ? g + 1 : g;
    for (size_t i = 0; i < items_.size(); ++i)
        if (LayerGroup(items_[i]->GetLayer()) >= bound)
            return i;
    return items_.size();
}

// Does for decorations_ what insertPlace does for items_, but sorts by the exact layer instead of
// the layer group.
size_t FastViewport::insertDecorationPlace(const Decoration* d, const Decoration* reference, int position) const
{
    const int layer = d->GetLayer();
    auto r = std::find(decorations_.begin(), decorations_.end(), reference);
    if (reference && r != decorations_.end()) {
        const size_t ri = size_t(r - decorations_.begin());
        const size_t candidate = position == 0 ? ri : ri + 1;
        const Decoration* at = candidate < decorations_.size() ? decorations_[candidate] : nullptr;
        if (position == 0)
            at = *r;
        // The place next to the reference is taken if a decoration of the same layer already
        // stands there, as the order then holds. At the end of a layer the search below finds the
        // same place: with layers 1, 2, 2 and the last one as reference, bound 3 gives index 3.
        if (at && at->GetLayer() == layer)
            return candidate;
        if ((*r)->GetLayer() != layer)
            position = layer < (*r)->GetLayer() ? 1 : 0;
    }
    const int bound = position == 1 ? layer + 1 : layer;
    for (size_t i = 0; i < decorations_.size(); ++i)
        if (decorations_[i]->GetLayer() >= bound)
            return i;
    return decorations_.size();
}

// Several layer 0 items may be connected, but ConnectSource, SetItemVisible and SetItemLayer hide
// the others when one becomes visible. The first visible one is therefore the base.
DrawItemWO* FastViewport::GetBaseItem() const
{
    for (const auto& item : items_)
        if (item->GetLayer() == 0 && item->IsVisible())
            return item.get();
    return nullptr;
}

FastViewport::DataPyramid* FastViewport::GetBasePyramid() const
{
    DrawItemWO* b = GetBaseItem();
    return b ? b->GetSource() : nullptr;
}

// A missing base and a pyramid without levels give the same empty size, so callers need one test
// for both.
ISize FastViewport::GetBaseImageSize() const
{
    DataPyramid* p = GetBasePyramid();
    if (!p || p->NumLevels() == 0)
        return ISize();
    return ISize(p->Size().width(), p->Size().height());
}

bool FastViewport::HasBaseImage() const
{
    const ISize s = GetBaseImageSize();
    return s.w > 0 && s.h > 0;
}

// Picks the successor when the base goes or is hidden. It changes visibility only: the geometry
// still belongs to the former base until UpdateBaseImage runs.
void FastViewport::showFirstOtherBase(const DrawItemWO* except)
{
    for (auto& item : items_)
        if (item.get() != except && item->GetLayer() == 0) {
            item->SetVisible(true);
            return;
        }
}

// Layer 8 takes a different kind of item, which gets no opacity. The caller owns the returned
// pointer and has to wrap it in an ItemPtr.
DrawItemWO* FastViewport::makeItem(DataPyramid* pyramid, const DPoint& offset, int layer, float opacity)
{
    if (layer == 8)
        return CreateSelectionItem(this, pyramid, offset);
    return CreateImageItem(this, pyramid, offset, layer, opacity);
}

// Palette and profile changes share a slot that skips the base update, while Recreated has one
// that includes it. Connections are made once per pyramid, which the duplicate test in
// ConnectSource ensures.
void FastViewport::connectPyramid(DataPyramid* pyramid)
{
    connect(pyramid, &DataPyramid::Updated, this, &FastViewport::SourceUpdated);
    connect(pyramid, &DataPyramid::Recreated, this, &FastViewport::SourceRecreated);
    connect(pyramid, &DataPyramid::PaletteChanged, this, &FastViewport::SourceFullRepaint);
    connect(pyramid, &DataPyramid::ProfileChanged, this, &FastViewport::SourceFullRepaint);
    connect(pyramid, &QObject::destroyed, this, &FastViewport::SourceDestroyed);
}

void FastViewport::disconnectSourceSignals(QObject* source)
{
    if (source)
        disconnect(source, nullptr, this, nullptr);
}

// Adds an item for the pyramid, which itself stays with its owner and has to be disconnected
// before it is destroyed. Null and a second connection of the same pyramid are refused with a
// warning, because findItem could tell only one item per source apart.
bool FastViewport::ConnectSource(DataPyramid* pyramid, const DPoint& offset, int layer, float opacity, int position,
                                 QObject* reference)
{
    if (!pyramid) {
        qCWarning(lcDv, "FastViewport::IsConnected(DataPyramid==nullptr)\n");
        return false;
    }
    if (findItem(pyramid) >= 0) {
        qCWarning(lcDv, "Attempt connect data source twice\n");
        return false;
    }
    // Asked before the insertion, since afterwards the new item could itself be taken for the
    // base.
    const bool hadBase = GetBaseItem() != nullptr;
    const size_t at = insertPlace(layer, reference, position);
    DrawItemWO* item = makeItem(pyramid, offset, layer, opacity);
    // A further base image joins hidden, so the picture on screen doesn't change until
    // SetItemVisible selects it.
    if (layer == 0 && hadBase)
        item->SetVisible(false);
    items_.insert(items_.begin() + std::ptrdiff_t(at), ItemPtr(item));
    connectPyramid(pyramid);
    // Has to follow the insertion: UpdateBaseImage finds the size through items_.
    if (layer == 0 && !hadBase)
        UpdateBaseImage();
    if (item->IsVisible()) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

// Removes the pyramid's item and, if it was the base, hands that role to another layer 0 item.
bool FastViewport::DisconnectSource(DataPyramid* pyramid)
{
    const int i = findItem(pyramid);
    if (!pyramid || i < 0) {
        qCWarning(lcDv, "Data source not connected to this viewport\n");
        return false;
    }
    DrawItemWO* item = items_[size_t(i)].get();
    const bool wasVisible = item->IsVisible();
    const bool wasBase = wasVisible && item->GetLayer() == 0;
    if (wasBase) {
        fullRepaint_ = true;
        // The successor is shown while the old item is still in the list, so the old one is hidden
        // first and passed as the exception.
        item->SetVisible(false);
        showFirstOtherBase(item);
    }
    disconnectSourceSignals(pyramid);
    ItemPtr owned = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    releaseItemGPU(owned.get());
    // Runs after the erase, so slots on SetBaseImage already see the new base and no trace of the
    // removed item.
    if (wasBase)
        UpdateBaseImage();
    owned.reset();
    if (wasVisible) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

// Puts the decoration into decorations_ without taking ownership. DecorationDestroyed covers an
// owner that deletes it while it is still connected.
bool FastViewport::ConnectDecoration(Decoration* decoration, int position, Decoration* reference)
{
    if (!decoration) {
        qCWarning(lcDv, "FastViewport::IsConnected(Decoration==nullptr)\n");
        return false;
    }
    if (IsConnected(decoration)) {
        qCWarning(lcDv, "Attempt connect decoration twice\n");
        return false;
    }
    const size_t at = insertDecorationPlace(decoration, reference, position);
    decorations_.insert(decorations_.begin() + std::ptrdiff_t(at), decoration);
    connect(decoration, &QObject::destroyed, this, &FastViewport::DecorationDestroyed);
    connect(decoration, &Decoration::Repaint, this, &FastViewport::DecorationUpdated);
    decoration->SetConnected(true);
    if (decoration->IsDrawable()) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

// Places a decoration among the images instead of above or below them all: a proxy item that the
// viewport owns stands for it in items_. The decoration remains its owner's, and a decoration can
// be connected in just one of the two ways at a time.
bool FastViewport::ConnectDecorationProxy(Decoration* decoration, int layer, QObject* reference, int position)
{
    if (!decoration) {
        qCWarning(lcDv, "FastViewport::IsConnected(Decoration==nullptr)\n");
        return false;
    }
    if (IsConnected(decoration)) {
        qCWarning(lcDv, "Attempt connect decoration twice\n");
        return false;
    }
    const size_t at = insertPlace(layer, reference, position);
    items_.insert(items_.begin() + std::ptrdiff_t(at), std::make_unique<DecorationProxyDI>(decoration, layer));
    connect(decoration, &QObject::destroyed, this, &FastViewport::DecorationDestroyed);
    connect(decoration, &Decoration::Repaint, this, &FastViewport::DecorationUpdated);
    decoration->SetConnected(true);
    if (decoration->IsDrawable()) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

bool FastViewport::DisconnectDecoration(Decoration* decoration)
{
    auto it = std::find(decorations_.begin(), decorations_.end(), decoration);
    // Keeps a removed proxy alive until the function returns, past the release of the decoration's
    // textures.
    ItemPtr proxy;
    if (it != decorations_.end()) {
        decorations_.erase(it);
    } else {
        // Not in the direct list, so it may be behind a proxy; findItem recognises the proxy by
        // its source object. Null ends in the warning as well.
        const int i = decoration ? findItem(decoration) : -1;
        if (i < 0) {
            qCWarning(lcDv, "Decoration not connected to this viewport\n");
            return false;
        }
        proxy = std::move(items_[size_t(i)]);
        items_.erase(items_.begin() + i);
    }
    disconnect(decoration, nullptr, this, nullptr);
    releaseItemGPU(decoration);
    decoration->SetConnected(false);
    if (decoration->IsDrawable()) {
        fullRepaint_ = true;
        Repaint(1);
    }
    return true;
}

// Empties both lists, giving the decorations back to their owners, but keeps the viewport's own
// caption on show.
void FastViewport::DisconnectAll()
{
    bool gpu = false;
    for (auto& item : items_)
        gpu = gpu || item->HasTextures();
    for (Decoration* d : decorations_)
        gpu = gpu || d->HasTextures();
    // CheckThread is called once for all textures, and only if there are some. During a frame it
    // is skipped, and so is the matching DoneCurrent below.
    const bool current = gpu && !frameDevice_ && widget_ && widget_->CheckThread();
    bool hadBase = false;
    for (auto& item : items_) {
        disconnectSourceSignals(sourceOf(item.get()));
        if (Decoration* d = item->GetDecoration())
            d->SetConnected(false);
        if (current || frameDevice_)
            item->ReleaseTextures();
        hadBase = hadBase || (item->GetLayer() == 0 && item->IsVisible());
    }
    items_.clear();
    // Read before the loop, which clears the connected mark of the caption along with the others.
    // ConnectDecoration then puts the caption back into the emptied list.
    const bool captionWasConnected = caption_->IsConnected();
    for (Decoration* d : decorations_) {
        disconnect(d, nullptr, this, nullptr);
        if (current || frameDevice_)
            d->ReleaseTextures();
        d->SetConnected(false);
    }
    decorations_.clear();
    if (captionWasConnected)
        ConnectDecoration(caption_.get(), 1, nullptr);
    if (current)
        widget_->DoneCurrent();
    fullRepaint_ = true;
    Repaint(1);
    // items_ is empty by now, so this takes the branch without a base: offset 0 and scale 1.
    if (hadBase)
        UpdateBaseImage();
}

bool FastViewport::IsConnected(const DataPyramid* pyramid) const
{
    if (!pyramid) {
        qCWarning(lcDv, "FastViewport::IsConnected(DataPyramid==nullptr)\n");
        return false;
    }
    return findItem(pyramid) >= 0;
}

bool FastViewport::IsConnected(const Decoration* decoration) const
{
    if (!decoration) {
        qCWarning(lcDv, "FastViewport::IsConnected(Decoration==nullptr)\n");
        return false;
    }
    // The mark is a quick way out, but it doesn't say which viewport holds the decoration. The
    // searches below settle that.
    if (!decoration->IsConnected())
        return false;
    return std::find(decorations_.begin(), decorations_.end(), decoration) != decorations_.end() ||
           findItem(decoration) >= 0;
}

// Shows or hides one item while keeping a single visible base. With repaint false just the
// visibility and fullRepaint_ change, and the geometry for a different base is left for a later
// UpdateBaseImage.
void FastViewport::SetItemVisible(QObject* source, bool visible, bool repaint)
{
    DrawItemWO* item = FindItem(source);
    if (!item || item->IsVisible() == visible)
        return;
    const bool base = item->GetLayer() == 0;
    if (visible) {
        // The former base is hidden before the new one is shown, or two layer 0 items would be
        // visible and GetBaseItem would return whichever comes first.
        if (base)
            if (DrawItemWO* b = GetBaseItem(); b && b != item)
                b->SetVisible(false);
        fullRepaint_ = true;
        item->SetVisible(true);
    } else {
        fullRepaint_ = true;
        item->SetVisible(false);
        if (base)
            showFirstOtherBase(item);
    }
    if (repaint) {
        if (base)
            UpdateBaseImage();
        Repaint(1);
    }
}

// Changes an item's layer and, if the layer group differs, its place in items_ as well. An item
// that moves goes to the end of its new group.
void FastViewport::SetItemLayer(QObject* source, int layer, bool repaint)
{
    const int i = findItem(source);
    if (i < 0)
        return;
    DrawItemWO* item = items_[size_t(i)].get();
    const int old = item->GetLayer();
    if (old == layer)
        return;
    // The list is sorted by group, so within a group the number can change without moving the
    // item.
    if (LayerGroup(old) == LayerGroup(layer)) {
        item->SetLayer(layer);
        if (item->IsVisible()) {
            fullRepaint_ = true;
            if (repaint)
                Repaint(1);
        }
        return;
    }
    ItemPtr owned = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    const bool wasBase = old == 0 && owned->IsVisible();
    if (wasBase)
        showFirstOtherBase(owned.get());
    bool hidden = !owned->IsVisible();
    // The item is out of the list here, so a base found now is another one. It keeps its role and
    // the moved item arrives hidden.
    if (layer == 0 && GetBaseItem())
        hidden = true;
    DataPyramid* pyramid = owned->GetSource();
    // Selections and images are different kinds of item, so crossing layer 8 in either direction
    // needs a new one from makeItem. The old item's offset and opacity are read first, and its
    // textures are released before it is deleted.
    if (pyramid && !owned->GetDecoration() && (old == 8 || layer == 8)) {
        const DPoint off = owned->GetOffset();
        const float op = owned->GetOpacity();
        releaseItemGPU(owned.get());
        owned.reset(makeItem(pyramid, off, layer, op));
    } else {
        owned->SetLayer(layer);
    }
    owned->SetVisible(!hidden);
    // owned is empty once it has been moved into the list, so the steps after that go through this
    // pointer.
    DrawItemWO* raw = owned.get();
    const size_t at = insertPlace(layer, nullptr, 1);
    items_.insert(items_.begin() + std::ptrdiff_t(at), std::move(owned));
    if (wasBase || (layer == 0 && GetBaseItem() == raw))
        UpdateBaseImage();
    if (raw->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

void FastViewport::SetItemOpacity(QObject* source, float opacity, bool repaint)
{
    DrawItemWO* item = FindItem(source);
    if (!item)
        return;
    const int l = item->GetLayer();
    // Opacity is accepted only for layers 1, 2 and 7; a call for another layer is ignored without
    // a warning.
    if ((l != 1 && l != 2 && l != 7) || item->GetOpacity() == opacity)
        return;
    item->SetOpacity(opacity);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

void FastViewport::SetChannelMask(DataPyramid* pyramid, int mask, bool repaint)
{
    DrawItemWO* item = FindItem(pyramid);
    if (!item || !pyramid || pyramid->NumLevels() == 0 || item->GetChannelMask() == mask)
        return;
    item->SetChannelMask(mask);
    // The item is handled as if its source had been recreated, so that nothing prepared under the
    // old mask goes on being used.
    item->SourceRecreated(0);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        if (repaint)
            Repaint(1);
    }
}

// Unites the visible layer 8 items in base image coordinates and cuts the result to the base. With
// a base 100 wide, a selection from 10 to 30 at offset 80 lies at 90 to 110 and is returned as 90
// to 100.
DRect FastViewport::GetSelectionBounds() const
{
    const ISize base = GetBaseImageSize();
    DRect u;
    for (const auto& item : items_) {
        if (item->GetLayer() != 8 || !item->IsVisible())
            continue;
        DRect b = SelectionItemBounds(item.get());
        if (b.IsEmpty())
            continue;
        const DPoint o = item->GetOffset();
        u.Unite(b.Translated(o.x, o.y));
    }
    if (u.IsEmpty())
        return DRect();
    u.Intersect(DRect(0, 0, base.w, base.h));
    return u.IsEmpty() ? DRect() : u;
}

// ------------------------------------------------------------ geometry

IPoint FastViewport::ScreenToViewport(const IPoint& global) const
{
    QPoint p(global.x, global.y);
    if (widget_)
        p = widget_->mapFromGlobal(p);
    // rect_ is given in widget coordinates, so its corner is taken off to get a position inside
    // the viewport.
    return IPoint(p.x() - rect_.x1, p.y() - rect_.y1);
}

DPoint FastViewport::itemOffset(const QObject* source) const
{
    if (!source)
        return DPoint();
    DrawItemWO* item = FindItem(source);
    // The base image defines the coordinate system and counts as lying at the origin, whatever
    // offset its item carries. An unknown source is treated the same way.
    if (!item || item->GetLayer() == 0)
        return DPoint();
    return item->GetOffset();
}

// Adds the item's offset in image pixels, scales, then takes off offset_ in view pixels. At scale
// 2 with offset_ 100 and an item offset of 10, image x = 60 gives 70 * 2 - 100 = 40.
DPoint FastViewport::ImageToView(const DPoint& p, const QObject* source) const
{
    const DPoint o = itemOffset(source);
    return DPoint((p.x + o.x) * scale_.x - offset_.x, (p.y + o.y) * scale_.y - offset_.y);
}

DRect FastViewport::ImageRectToView(const DRect& r, const QObject* source) const
{
    return RectFromPoints(ImageToView(DPoint(r.x1, r.y1), source), ImageToView(DPoint(r.x2, r.y2), source));
}

// Each edge is rounded by itself rather than origin plus size, so rectangles that share an edge in
// the image still share it in the view.
IRect FastViewport::ImageRectToView(const IRect& r, const QObject* source) const
{
    const DPoint a = ImageToView(DPoint(r.x1, r.y1), source), b = ImageToView(DPoint(r.x2, r.y2), source);
    return IRect(RoundHalfAwayClamped(a.x), RoundHalfAwayClamped(a.y), RoundHalfAwayClamped(b.x),
                 RoundHalfAwayClamped(b.y));
}

DRect FastViewport::ImageRectToViewExact(const DRect& r, const QObject* source) const
{
    const DPoint a = ImageToView(DPoint(r.x1, r.y1), source), b = ImageToView(DPoint(r.x2, r.y2), source);
    return DRect(a.x, a.y, b.x, b.y);
}

// The exact reverse of ImageToView, which needs a scale other than 0; SetImagePivotScale keeps it
// at kEps or more. View x = 40 at scale 2, offset_ 100 and item offset 10 gives 140 / 2 - 10 = 60.
DPoint FastViewport::ViewToImage(const DPoint& p, const QObject* source) const
{
    const DPoint o = itemOffset(source);
    return DPoint((p.x + offset_.x) / scale_.x - o.x, (p.y + offset_.y) / scale_.y - o.y);
}

IPoint FastViewport::ViewToImage(const IPoint& p, const QObject* source) const
{
    const DPoint d = ViewToImage(DPoint(p.x, p.y), source);
    // The casts drop the fraction toward zero: 12.9 becomes 12, and -0.5 becomes 0.
    return IPoint(int(d.x), int(d.y));
}

DRect FastViewport::ViewRectToImage(const DRect& r, const QObject* source) const
{
    return RectFromPoints(ViewToImage(DPoint(r.x1, r.y1), source), ViewToImage(DPoint(r.x2, r.y2), source));
}

// A size has no position, so only the scale applies and offset_ is left out.
DPoint FastViewport::ViewSizeToImage(const DPoint& size) const { return DPoint(size.x / scale_.x, size.y / scale_.y); }

DPoint FastViewport::GetImageSizeInView() const
{
    const ISize b = GetBaseImageSize();
    return DPoint(b.w * scale_.x, b.h * scale_.y);
}

// The mapping of ImageToView as a matrix, with the translation in the last row. The item offset is
// multiplied by the scale there because it is applied after the scaling; a change to one of the
// two methods has to be made in the other.
DAffineTransform FastViewport::GetTransform(const QObject* source) const
{
    const DPoint o = itemOffset(source);
    return DAffineTransform(scale_.x, 0, 0, 0, scale_.y, 0, -offset_.x + o.x * scale_.x, -offset_.y + o.y * scale_.y,
                            1);
}

// Without clip the result can reach beyond the image, as it does when the image is smaller than
// the view. A null pyramid means the base image.
DRect FastViewport::GetVisibleImageRect(const DataPyramid* pyramid, bool clip) const
{
    const ISize vs = GetViewportSize();
    DRect r = ViewRectToImage(DRect(0, 0, vs.w, vs.h), pyramid);
    if (clip && !r.IsEmpty()) {
        ISize s = GetBaseImageSize();
        if (pyramid)
            s = ISize(pyramid->Size().width(), pyramid->Size().height());
        r.Intersect(DRect(0, 0, s.w, s.h));
    }
    return r;
}

// ------------------------------------------------------------ zoom and pivot

double FastViewport::QuantiseZoom(double z, bool testRange)
{
    // Cuts to six decimals instead of rounding, so that a fitted image doesn't come out larger
    // than the view: 2/3 becomes 0.666666.
    if (!testRange)
        return double(int64_t(z * 1000000.0)) / 1e6;
    // The limits are applied before rounding to three decimals, so 2/3 becomes 0.667 if it lies
    // within them.
    z = std::min(std::max(z, ZoomMin()), ZoomMax());
    return std::round(z * 1000.0) / 1000.0;
}

// Brings the given image point as near to the centre of the view as the image edges allow. With
// test set, a call that wouldn't move the offset leaves everything as it is, including the stored
// pivot.
void FastViewport::SetImagePivot(const DPoint& pivot, bool test)
{
    const ISize base = GetBaseImageSize();
    // A frame set by SetViewFrame replaces the viewport's size for centring and clamping, and its
    // position is added to the offset.
    const ISize vs = frameSize_.w > 0 && frameSize_.h > 0 ? frameSize_ : GetViewportSize();
    const IPoint fp = frameSize_.w > 0 && frameSize_.h > 0 ? framePos_ : IPoint();
    const double ox = axisOffset(vs.w, base.w * scale_.x, pivot.x * scale_.x);
    const double oy = axisOffset(vs.h, base.h * scale_.y, pivot.y * scale_.y);
    if (test && nearlyEqual(ox + fp.x, offset_.x) && nearlyEqual(oy + fp.y, offset_.y))
        return;
    offset_ = DPoint(ox + fp.x, oy + fp.y);
    // The pivot is taken back from the offset actually reached, not from the request. With an
    // image 2000 wide at scale 1, a view of 800 and a requested 100, ox is held at 0 and the pivot
    // becomes 400.
    double x0 = ox / scale_.x, x1 = (ox + vs.w) / scale_.x;
    double y0 = oy / scale_.y, y1 = (oy + vs.h) / scale_.y;
    // A view without width gives two equal edges. Moving one to the next larger double keeps the
    // span from being empty.
    if (x0 == x1)
        x1 = nextUp(x1);
    if (y0 == y1)
        y1 = nextUp(y1);
    pivot_ = DPoint((x0 + x1) / 2, (y0 + y1) / 2);
    storedPivot_ = pivot_;
    if (ready_ > 0) {
        // Compared with the last announced pivot, not the previous one, so moves made silently
        // while ready_ was 0 are still reported by the next call that gets here.
        if (std::fabs(pivot_.x - lastEmittedPivot_.x) > kEps || std::fabs(pivot_.y - lastEmittedPivot_.y) > kEps) {
            lastEmittedPivot_ = pivot_;
            emit ViewportMoved(pivot_);
        }
        Repaint(1);
    }
}

// Sets zoom and pivot together. Both axes get the zoom from scale.x; scale.y counts only in the
// test for an unchanged scale, where the call becomes a plain move.
void FastViewport::SetImagePivotScale(const DPoint& pivot, const DPoint& scale, bool testRange)
{
    if (nearlyEqual(scale.x, scale_.x) && nearlyEqual(scale.y, scale_.y)) {
        SetImagePivot(pivot, true);
        return;
    }
    double z = QuantiseZoom(scale.x, testRange);
    // Written as a negation so that NaN ends up at kEps too, along with zero and negative values.
    // The view mapping divides by the scale.
    if (!(z >= kEps))
        z = kEps;
    // Snaps to exactly 1 what the cut to six decimals has pushed just below it: 0.9999995 becomes
    // 0.999999 and then 1.
    if (z > 0.9999989867210388 && z < 1.000001)
        z = 1.0;
    requestedScale_ = DPoint(z, z);
    scale_ = DPoint(z, z);
    if (ready_ > 0) {
        const int r = ready_;
        // Holds back ViewportMoved and the inner Repaint, so a zoom is announced by ImageZoomed
        // alone. ready_ is restored before the signal, because a slot may call back into the view.
        ready_ = 0;
        SetImagePivot(pivot, false);
        ready_ = r;
        emit ImageZoomed(scale_.x);
        Repaint(1);
    } else {
        SetImagePivot(pivot, false);
    }
}

// Makes the view agree with storedPivot_ and requestedScale_ for the current sizes.
// UpdateBaseImage and SetViewportRect set ready_ to 0 around it, so that it emits nothing.
void FastViewport::ApplyPivot()
{
    if (nearlyEqual(scale_.x, requestedScale_.x) && nearlyEqual(scale_.y, requestedScale_.y))
        SetImagePivot(storedPivot_, true);
    else
        SetImagePivotScale(storedPivot_, requestedScale_, false);
}

void FastViewport::FitImage(bool testRange)
{
    if (rect_.IsEmpty()) {
        ResetView();
        return;
    }
    const ISize vs = GetViewportSize();
    const ISize b = GetBaseImageSize();
    if (vs.w == 0 || vs.h == 0 || b.w == 0 || b.h == 0)
        return;
    // The smaller ratio lets both sides fit. An image of 1600 x 900 in a view of 800 x 600 has
    // ratios 0.5 and 0.667, so the zoom is 0.5.
    const double z = QuantiseZoom(std::min(double(vs.h) / b.h, double(vs.w) / b.w), testRange);
    SetImagePivotScale(DPoint(b.w / 2.0, b.h / 2.0), DPoint(z, z), false);
}

void FastViewport::ResetView()
{
    const ISize b = GetBaseImageSize();
    const DPoint pivot = (b.w > 0 && b.h > 0) ? DPoint(b.w / 2.0, b.h / 2.0) : DPoint();
    SetImagePivotScale(pivot, DPoint(1, 1), false);
}

// Keeps a pivot for the next ApplyPivot without moving the view. The size -666 marks that no base
// is remembered, so UpdateBaseImage uses this pivot unscaled.
void FastViewport::StorePivot(const DPoint& pivot)
{
    storedPivot_ = pivot;
    rememberedBase_ = ISize(-666, -666);
}

// Both sides have to be positive, otherwise the frame is dropped and the whole viewport counts
// again. Nothing moves until the next pivot is set.
void FastViewport::SetViewFrame(const IPoint& position, const ISize& size)
{
    framePos_ = size.w > 0 && size.h > 0 ? position : IPoint();
    frameSize_ = size.w > 0 && size.h > 0 ? size : ISize();
}

void FastViewport::StorePivotScale(const DPoint& pivot, const DPoint& scale)
{
    storedPivot_ = pivot;
    requestedScale_ = scale;
    rememberedBase_ = ISize(-666, -666);
}

// True while a stored pivot or scale has not been applied yet, for instance after StorePivotScale.
bool FastViewport::IsViewChanged() const
{
    return !(nearlyEqual(scale_.x, requestedScale_.x) && nearlyEqual(scale_.y, requestedScale_.y) &&
             nearlyEqual(pivot_.x, storedPivot_.x) && nearlyEqual(pivot_.y, storedPivot_.y));
}

// Fits the view to the current base image and has to be called whenever the base or its size
// changes.
void FastViewport::UpdateBaseImage()
{
    const ISize b = GetBaseImageSize();
    if (b.w > 0 && b.h > 0) {
        if (!IsShown()) {
            // Hidden views put the work off. setVisible, OnVisibleChanged and SetOffscreenDevice
            // look for -1 and call again.
            ready_ = -1;
            return;
        }
        // The pivot moves in proportion when the base size changes, so the same part of the
        // picture stays in view: x = 600 in a width of 1000 becomes 300 in a width of 500.
        if (b != rememberedBase_ && rememberedBase_ != ISize(-666, -666) && rememberedBase_.w > 0 &&
            rememberedBase_.h > 0)
            storedPivot_ = DPoint(storedPivot_.x * b.w / rememberedBase_.w, storedPivot_.y * b.h / rememberedBase_.h);
        rememberedBase_ = b;
        // Keeps ApplyPivot quiet. SetBaseImage goes out once ready_ is 1, so its slots can move
        // the view in the normal way.
        ready_ = 0;
        ApplyPivot();
        ready_ = 1;
        emit SetBaseImage();
    } else {
        // storedPivot_, requestedScale_ and rememberedBase_ are left alone, so the next base image
        // can take up the former view.
        offset_ = DPoint();
        scale_ = DPoint(1, 1);
        lastEmittedPivot_ = DPoint(-1, -1);
        pivot_ = DPoint();
        emit SetBaseImage();
    }
}

// ------------------------------------------------------------ colours

void FastViewport::setSchemeChanged(int code)
{
    // Raised even while hidden, so the next frame shows the change. The code passed on tells
    // listeners what changed: 0 background, 1 checkerboard, 2 overlay checker, 3 mask colour, 4
    // stripes.
    fullRepaint_ = true;
    if (IsShown())
        Repaint(1);
    emit EffectSchemeChanged(code);
}

void FastViewport::SetBackgroundColor(const QColor& c)
{
    if (c == background_)
        return;
    background_ = c;
    setSchemeChanged(0);
}

void FastViewport::setPattern(Pattern& pattern, const QColor& a, const QColor& b, int cell, int code)
{
    if (a == pattern.a && b == pattern.b && cell == pattern.cell)
        return;
    pattern.a = a;
    pattern.b = b;
    pattern.cell = cell;
    // The texture can't be remade here, as no device need be current. buildPatterns does it in the
    // next frame.
    pattern.built = false;
    setSchemeChanged(code);
}

void FastViewport::getPattern(const Pattern& pattern, QColor& a, QColor& b, int& cell)
{
    a = pattern.a;
    b = pattern.b;
    cell = pattern.cell;
}

void FastViewport::SetCheckerboard(const QColor& a, const QColor& b, int cell)
{
    setPattern(checkerboard_, a, b, cell, 1);
}

void FastViewport::GetCheckerboard(QColor& a, QColor& b, int& cell) const { getPattern(checkerboard_, a, b, cell); }

void FastViewport::SetOverlayChecker(const QColor& a, const QColor& b, int cell)
{
    setPattern(overlayChecker_, a, b, cell, 2);
}

void FastViewport::GetOverlayChecker(QColor& a, QColor& b, int& cell) const { getPattern(overlayChecker_, a, b, cell); }

void FastViewport::SetMaskColor(const QColor& c)
{
    if (c == maskColor_)
        return;
    maskColor_ = c;
    setSchemeChanged(3);
}

void FastViewport::SetStripes(const QColor& a, const QColor& b, int cell) { setPattern(stripes_, a, b, cell, 4); }

void FastViewport::GetStripes(QColor& a, QColor& b, int& cell) const { getPattern(stripes_, a, b, cell); }

void FastViewport::buildPatterns()
{
    // Pattern textures are filled on the current device only (inside a frame).
    if (!Device() || GPUDevice::Current() != Device())
        return;
    // A pattern whose texture lives on another device, or on none because
    // its device is gone, is made again: drawn from there it would sample
    // nothing (black under transparent pixels).
    for (Pattern* p : {&stripes_, &overlayChecker_, &checkerboard_}) {
        if (p->built && p->texture.IsCreated() && p->texture.Handle()->Device() != Device()) {
            p->texture.Release();
            p->built = false;
        }
    }
    // built is false at the start, after a changed setting and after a release, so one test covers
    // all three.
    if (!stripes_.built) {
        stripes_.texture.MakeStripes(stripes_.cell, stripes_.a, stripes_.b);
        stripes_.built = true;
    }
    if (!overlayChecker_.built) {
        overlayChecker_.texture.MakeChecker(overlayChecker_.cell, overlayChecker_.a, overlayChecker_.b);
        overlayChecker_.built = true;
    }
    if (!checkerboard_.built) {
        checkerboard_.texture.MakeChecker(checkerboard_.cell, checkerboard_.a, checkerboard_.b);
        checkerboard_.built = true;
    }
}

// ------------------------------------------------------------ caption

void FastViewport::SetCaption(const QString& text)
{
    if (text == captionText_)
        return;
    captionText_ = text;
    renderCaption();
}

std::vector<uint8_t> FastViewport::CaptionHalo(const QImage& text)
{
    const int w = text.width(), h = text.height();
    std::vector<uint8_t> out(size_t(std::max(0, w)) * size_t(std::max(0, h)), 0);
    if (w <= 0 || h <= 0)
        return out;
    // Fixes the layout to 32-bit pixels with separate alpha, which the QRgb access below relies
    // on.
    const QImage argb = text.convertToFormat(QImage::Format_ARGB32);
    std::vector<float> mask(out.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            mask[size_t(y) * w + x] = qAlpha(row[x]) / 255.0f;
    }
    DataStorage::DataChannel channel(QSize(w, h), DataStorage::kChannelFloat);
    const IRect all(0, 0, w, h);
    DataStorage::setData(channel, all, mask.data(), unsigned(w * sizeof(float)));
    const float sigma[2] = {1.5f, 1.5f};
    // Source and target are the same channel, so the blur replaces the mask in place.
    DataStorage::gaussBlurChannel(channel, channel, sigma, all, all, nullptr, true);
    DataStorage::getData(channel, all, mask.data(), unsigned(w * sizeof(float)));
    // Clamped first, because a value slightly above 1 would wrap round in a byte.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint8_t(std::lround(std::clamp(mask[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

// Draws the caption text with its halo into an image and hands that to the caption decoration.
// Empty text, or text without extent, hides the caption but leaves it connected.
void FastViewport::renderCaption()
{
    if (captionText_.isEmpty()) {
        caption_->SetVisible(false);
        captionShown_ = false;
        return;
    }
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setWeight(75);
    font.setPixelSize(30);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics fm(font);
    const QRect tb = fm.boundingRect(captionText_);
    if (tb.width() <= 0 || tb.height() <= 0) {
        caption_->SetVisible(false);
        captionShown_ = false;
        return;
    }
    // Two pixels are added on each side so the halo has room to spread; the text is drawn shifted
    // by the same 2.
    const int w = tb.width() + 4, h = tb.height() + 4;
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Text and halo are drawn at full strength. The colour's own alpha is applied afterwards as
    // shape opacity, so both fade together.
    QColor opaque = captionColor_;
    opaque.setAlpha(255);
    {
        // The block ends the painter before the image's rows are read and rewritten.
        QPainter p(&img);
        // Text antialiasing only: the raster engine never smoothed the
        // caption's outlines beyond it.
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(opaque);
        p.drawText(2, fm.ascent() + 2, captionText_);
    }
    // Halo: the text's alpha as an 8-bit mask, softened by a Gaussian of
    // 1.5 pixels on each axis (the data storage's channel blur), gives a dark
    // surround H; the text (alpha G) is laid over it: A = H + G - H G.
    const std::vector<uint8_t> halo = CaptionHalo(img);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double H = halo[size_t(y) * w + x] / 255.0, G = qAlpha(row[x]) / 255.0;
            if (H <= 0)
                continue;
            const double A = H + G - H * G;
            // The halo is black and adds no colour, so the text colour is weighted with G / A.
            // With H and G both 0.5, A is 0.75 and a channel of 255 becomes 170.
            auto ch = [&](int c) { return int(std::lround(c * G / A)); };
            row[x] = qRgba(ch(opaque.red()), ch(opaque.green()), ch(opaque.blue()), int(std::lround(A * 255)));
        }
    }
    DataStorage::PixelPlane plane = CaptionPlaneFromImage(img);
    caption_->BeginUpdate();
    caption_->SetShapeOpacity(1, float(captionColor_.alphaF()));
    caption_->SetImage(1, plane, IRect(0, 0, w, h), DPoint());
    caption_->EndUpdate();
    // True for the first text; afterwards the caption stays in the list and just gets a new image.
    if (!IsConnected(caption_.get()))
        ConnectDecoration(caption_.get(), 1, nullptr);
    // Both marks are set before placeCaption, which does nothing for a hidden caption.
    caption_->SetVisible(true);
    captionShown_ = true;
    placeCaption();
}

void FastViewport::placeCaption()
{
    if (!captionShown_ || !caption_->IsVisible())
        return;
    // Whole pixels (integer halves round down), so that the text's texels
    // land on pixels unfiltered.
    const DRect b = caption_->GetBounds();
    const int cw = int(std::lround(b.Width())), ch = int(std::lround(b.Height()));
    // The position depends on the viewport's size, which is why SetViewportRect calls this too.
    // Right-aligned in a width of 800 with margin 10, a caption 200 wide starts at 590.
    const int w = rect_.Width(), h = rect_.Height();
    int x, y;
    if (captionAlign_ & Qt::AlignLeft)
        x = captionMarginX_;
    else if (captionAlign_ & Qt::AlignRight)
        x = w - captionMarginX_ - cw;
    else
        x = (w - cw) / 2;
    if (captionAlign_ & Qt::AlignTop)
        y = captionMarginY_;
    else if (captionAlign_ & Qt::AlignBottom)
        y = h - captionMarginY_ - ch;
    else
        y = (h - ch) / 2;
    caption_->SetTransform(DAffineTransform::Translation(x, y));
}

void FastViewport::SetCursor(const QCursor& cursor)
{
    if (widget_)
        widget_->SetGPUCursor(cursor);
}

void FastViewport::HideCursor()
{
    if (widget_)
        widget_->SetBlankCursor();
}

// ------------------------------------------------------------ notifications

FastViewport::DataPyramid* FastViewport::senderPyramid(const char* what, int* index)
{
    // sender() is valid only while a signal is being delivered, so the slots that use this can't
    // be called directly. The index is written on success only.
    auto* p = qobject_cast<DataPyramid*>(sender());
    if (!p) {
        qCWarning(lcDv, "Can't determine %s source sender\n", what);
        return nullptr;
    }
    const int i = findItem(p);
    if (i < 0) {
        qCWarning(lcDv, "Data source not connected to this viewport\n");
        return nullptr;
    }
    *index = i;
    return p;
}

void FastViewport::SourceUpdated(int transaction)
{
    int i = -1;
    if (!senderPyramid("updated", &i))
        return;
    DrawItemWO* item = items_[size_t(i)].get();
    // A hidden item is told as well, so that it is up to date when shown. fullRepaint_ stays as it
    // is, unlike after a recreation.
    item->SourceUpdated(transaction);
    if (item->IsVisible())
        Repaint(objectName() == QLatin1String("NavigatorViewport") ? 1 : 500);
}

void FastViewport::SourceRecreated(int transaction)
{
    int i = -1;
    if (!senderPyramid("recreated", &i))
        return;
    DrawItemWO* item = items_[size_t(i)].get();
    item->SourceRecreated(transaction);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        // A recreated source may have another size, so for the base the pivot and clamping have to
        // be worked out again before the repaint.
        if (item == GetBaseItem())
            UpdateBaseImage();
        Repaint(1);
        // A new picture joins the window's next frame at once, with the
        // other views that show it, rather than a frame of its own after the
        // timer; that frame stops the timer.
        if (IsShown() && !offscreen_ && widget_ && deviceUsable())
            widget_->RequestPaint();
    }
}

// Serves palette and profile changes: the item is renewed like a recreated one, but the size is
// taken as unchanged and the base geometry is kept.
void FastViewport::SourceFullRepaint(int transaction)
{
    int i = -1;
    if (!senderPyramid("recreated", &i))
        return;
    DrawItemWO* item = items_[size_t(i)].get();
    item->SourceRecreated(transaction);
    if (item->IsVisible()) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

void FastViewport::DecorationUpdated(bool fullRepaint)
{
    if (fullRepaint)
        fullRepaint_ = true;
    Repaint(1);
}

void FastViewport::SourceDestroyed(QObject* object)
{
    // The owner should have disconnected the pyramid first. Its item is
    // dropped here without touching the (dying) pyramid.
    const int i = findItem(object);
    if (i < 0)
        return;
    qCWarning(lcDv, "Data source destroyed before disconnect from viewport\n");
    ItemPtr owned = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    const bool wasBase = owned->GetLayer() == 0 && owned->IsVisible();
    // The dying item is already out of the list, so the successor is chosen from the remaining
    // ones.
    if (wasBase)
        showFirstOtherBase(owned.get());
    releaseItemGPU(owned.get());
    owned.reset(); // items never read their pyramid when they go
    fullRepaint_ = true;
    if (wasBase)
        UpdateBaseImage();
    Repaint(1);
}

void FastViewport::DecorationDestroyed(QObject* object)
{
    // Compared as QObjects: the object is no longer a Decoration here.
    auto it = std::find_if(decorations_.begin(), decorations_.end(),
                           [object](Decoration* d) { return static_cast<QObject*>(d) == object; });
    const int i = findItem(object);
    if (it == decorations_.end() && i < 0)
        return;
    qCWarning(lcDv, "Decoration destroyed before disconnect from viewport\n");
    if (it != decorations_.end())
        decorations_.erase(it);
    if (i >= 0) {
        // The cast holds because this slot is connected to decorations only, and a decoration is
        // found in items_ only through its proxy. Forget comes before the erase, as the proxy's
        // decoration is already being destroyed.
        static_cast<DecorationProxyDI*>(items_[size_t(i)].get())->Forget();
        items_.erase(items_.begin() + i);
    }
    fullRepaint_ = true;
    Repaint(1);
}

// Takes over a new profile only if the old one is the profile in use, so changes that concern
// other screens are ignored.
void FastViewport::MonitorProfileChanged(CMM::cProfile::ptr_t newProfile, CMM::cProfile::ptr_t oldProfile)
{
    if (monitorProfile_ != oldProfile || oldProfile == newProfile)
        return;
    monitorProfile_ = newProfile;
    bool affected = false;
    for (auto& item : items_) {
        // Proxies are passed over, as they stand for a decoration and have no image source to
        // renew.
        if (item->GetDecoration())
            continue;
        item->SourceRecreated(0);
        affected = affected || item->IsVisible();
    }
    // Each decoration is told, visible or not, but only a drawable one that reports a change calls
    // for a repaint.
    for (Decoration* d : decorations_)
        if (d->OnMonitorProfileChanged())
            affected = affected || d->IsDrawable();
    if (affected) {
        fullRepaint_ = true;
        Repaint(1);
    }
}

} // namespace Zorpa::GPU
