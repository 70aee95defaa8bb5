/*
 * Lays photographs into the openings of a frame picture and draws the frame over them. The widget
 * state lives in one page shared by all effect objects; the GUI thread copies it into a constant
 * snapshot, and a run works from that copy instead of the widgets. Run then either places the
 * overlays as the user arranged them or, in a batch, queues images until there are enough for the
 * openings. Both ways build a list of placements for RenderFramed, which paints a white canvas,
 * blends the photographs in list order and puts the frame on top.
 */
#include "effects/packs/f26_Holes.h"
#include "effects/EffectsLog.h"

#include "effects/framework/FilterRun.h"
#include "effects/packs/PackSettings.h"
#include "effects/support/DataUtils.h"
#include "effects/support/Painting.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PerspectiveMatrix.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/PointTransform.h"
#include "datastorage/Progress.h"
#include "gui/GuiSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QToolButton>

#include <QListWidget>
#include <QPointer>
#include <QThread>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

using namespace Zorpa::DataStorage;
using Zorpa::Packs::FrameHole;
using Zorpa::Packs::Placement;

namespace {

// Guarded: while attached the page is a child of the image window, which
// deletes it when it goes first.
QPointer<f26_Holes_ui> g_page;
// Number of live effect objects: the first one creates the page, the last one deletes it.
int g_objects = 0;
// The page as the next run sees it: taken on the GUI thread when the editor
// reads the widgets before a run (SyncUi), handed to the worker under a lock.
std::mutex g_snapshotLock;
// Shared and constant, so a run that holds the old snapshot can finish with it while the GUI
// thread stores a new one.
std::shared_ptr<const HolesSnapshot> g_snapshot;

void StoreSnapshot()
{
    // Built before the lock is taken, which keeps the lock down to the pointer swap. Without a
    // page this stores null and so drops the previous snapshot.
    auto s = g_page ? std::make_shared<const HolesSnapshot>(g_page->Snapshot()) : nullptr;
    std::lock_guard<std::mutex> lock(g_snapshotLock);
    g_snapshot = std::move(s);
}

// The stored snapshot; on the GUI thread a fresh one when none is stored.
std::shared_ptr<const HolesSnapshot> RunSnapshot()
{
    {
        // This lock must end before StoreSnapshot below, which takes the same non-recursive mutex;
        // holding it across the call would deadlock.
        std::lock_guard<std::mutex> lock(g_snapshotLock);
        if (g_snapshot)
            return g_snapshot;
    }
    // Widgets may be read only on their own thread. A worker that finds nothing stored gets null,
    // and Run then returns false.
    if (g_page && QThread::currentThread() == g_page->thread())
        StoreSnapshot();
    std::lock_guard<std::mutex> lock(g_snapshotLock);
    return g_snapshot;
}

// Bits of channel ids 1 to 17.
constexpr uint32_t kCanvasChannels = kPlaneChannelsMask;

// Points are row vectors multiplied from the left, so the shift sits in the third row, and in a
// product the left matrix acts first.
PerspectiveMatrix Translate(double x, double y) { return PerspectiveMatrix(1, 0, 0, 0, 1, 0, x, y, 1); }

PerspectiveMatrix Scale(double x, double y) { return PerspectiveMatrix(x, 0, 0, 0, y, 0, 0, 0, 1); }

// With y pointing down, a positive angle turns clockwise: at 90 degrees the point (1, 0) goes to
// (0, 1).
PerspectiveMatrix Rotate(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return PerspectiveMatrix(std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1);
}

template <typename T>
bool Resample(const PixelPlane& photo, PixelPlane& temp, const IntRect& rect, const PerspectiveMatrix& inverse,
              ProgressData* progress)
{
    return transformPlane<T>(photo, temp, rect, inverse, progress, nullptr);
}

// temp alpha *= 1 - clip / 255 inside rect, the clip sampled from the
// opening's mask (0 inside the opening).
template <typename T>
void ClipAlpha(PixelPlane& temp, const IntRect& rect, const FrameHole& hole, int type)
{
    const int w = rect.x2 - rect.x1;
    const int h = rect.y2 - rect.y1;
    // An opening without a mask leaves the alpha as it is.
    if (w <= 0 || h <= 0 || hole.maskWidth <= 0)
        return;
    std::vector<T> alpha(size_t(w) * size_t(h));
    const PixelFormat format(kAlphaMask, type);
    getPlaneData(temp, rect, alpha.data(), unsigned(w * int(sizeof(T))), format);
    // The mask is stretched over the whole canvas, not over rect, hence the plane's full size here
    // and the rect offset in the lookups.
    const int W = temp.Width(), H = temp.Height();
    for (int y = 0; y < h; ++y) {
        // Nearest mask row: with a mask 250 high on a canvas 1000 high, row 999 reads 999 * 250 /
        // 1000 = 249. The 64-bit product keeps large pictures from overflowing.
        const int my = std::min(hole.maskHeight - 1, int(int64_t(rect.y1 + y) * hole.maskHeight / H));
        for (int x = 0; x < w; ++x) {
            const int mx = std::min(hole.maskWidth - 1, int(int64_t(rect.x1 + x) * hole.maskWidth / W));
            // A mask value of 51 keeps 1 - 51 / 255 = 0.8, so an 8-bit alpha of 200 becomes 160;
            // 255 removes the photograph entirely.
            const double keep = 1.0 - hole.mask[size_t(my) * size_t(hole.maskWidth) + size_t(mx)] / 255.0;
            T& a = alpha[size_t(y) * size_t(w) + size_t(x)];
            // Integer alpha is rounded, since a plain cast would cut the fraction off; float alpha
            // stays exact.
            a = std::is_floating_point_v<T> ? T(a * keep) : T(std::lround(double(a) * keep));
        }
    }
    setPlaneData(temp, rect, alpha.data(), unsigned(w * int(sizeof(T))), format);
}

// Blends one photograph into the canvas. The callback resampled runs exactly once on each path
// that returns true, also when there is nothing to draw, because the caller uses it to move the
// progress from the resampling stage to the blending stage. False means failure or cancellation
// and ends the whole render.
bool BlendOne(PixelPlane& canvas, const Placement& p, bool clip, ProgressData* progress,
              const std::function<void()>& resampled)
{
    IntRect rect(0, 0, canvas.Width(), canvas.Height());
    if (clip && p.hole) {
        const QRect r = p.hole->Rect();
        // x2 and y2 are exclusive, while QRect::right() is left + width - 1, so the far edges are
        // computed from the width and height. The rest clamps the opening to the canvas.
        rect = IntRect(std::max(0, r.left()), std::max(0, r.top()), std::min(canvas.Width(), r.left() + r.width()),
                       std::min(canvas.Height(), r.top() + r.height()));
    }
    if (rect.x2 <= rect.x1 || rect.y2 <= rect.y1 || !p.photo || p.photo->Width() <= 0) {
        resampled();
        return true;
    }
    // As large as the canvas, so the same rect is valid in both planes.
    PixelPlane temp(canvas.GetPixelFormat(), canvas.Size(), canvas.Profile());
    const int type = canvas.GetCommonType();
    if (!temp.HasChannel(kChannelAlpha))
        temp.AddChannel(kChannelAlpha, type);
    // Photo pixel q lands at q x F: centred, scaled, turned, moved.
    PerspectiveMatrix F = Translate(-p.photo->Width() / 2.0, -p.photo->Height() / 2.0);
    // The order matters: scaling and turning have to happen while the photo's centre is at the
    // origin. For a 400 x 200 photo at scale 0.5, angle 0 and centre (300, 300), the corner (0, 0)
    // goes to (-200, -100), then (-100, -50), then (200, 250).
    F = PerspectiveMatrix::Multiply(F, Scale(p.scale.x(), p.scale.y()));
    F = PerspectiveMatrix::Multiply(F, Rotate(p.angle));
    F = PerspectiveMatrix::Multiply(F, Translate(p.centre.x(), p.centre.y()));
    PerspectiveMatrix inverse = F;
    // A zero scale cannot be inverted; such a photograph is left out and the render goes on.
    if (!inverse.Invert()) {
        resampled();
        return true;
    }
    bool ok;
    if (type == -1)
        ok = Resample<uint8_t>(*p.photo, temp, rect, inverse, progress);
    else if (type == -2)
        ok = Resample<uint16_t>(*p.photo, temp, rect, inverse, progress);
    else
        ok = Resample<float>(*p.photo, temp, rect, inverse, progress);
    if (!ok || ProgressData::IsCanceled(progress))
        return false;
    resampled();
    // Must follow the resampling, as it scales the alpha that the photograph has in temp.
    if (clip && p.hole) {
        if (type == -1)
            ClipAlpha<uint8_t>(temp, rect, *p.hole, type);
        else if (type == -2)
            ClipAlpha<uint16_t>(temp, rect, *p.hole, type);
        else
            ClipAlpha<float>(temp, rect, *p.hole, type);
    }
    if (!ApplyMaskedTiles(temp, canvas, rect, QPoint(rect.x1, rect.y1)))
        return false;
    return !ProgressData::IsCanceled(progress);
}

} // namespace

namespace Zorpa::Packs {

// Returns false for an empty frame, a failed step or a cancelled run. The destination is assigned
// only after the frame has been blended, so an earlier exit leaves its content alone.
bool RenderFramed(const PixelPlane& frame, const std::vector<Placement>& placements, bool clip, PixelPlane& destination,
                  ProgressData* progress)
{
    if (frame.Width() <= 0 || frame.Height() <= 0)
        return false;
    // Stages: the white canvas, per photograph its resampling and its
    // blend, and the frame laid on top.
    StageWeights weights;
    weights.Add("fillImage", 0.05);
    for (size_t i = 0; i < placements.size(); ++i) {
        weights.Add("bicubic", 15.7);
        weights.Add("applyOverlay", 0.17);
    }
    weights.Add("blendFrame", 0.4);
    // The share of a stage name is split evenly among the photographs; an empty list would
    // otherwise divide by zero.
    const double perPhotoBicubic = placements.empty() ? 0.0 : weights.Share("bicubic") / double(placements.size());
    const double perPhotoBlend = placements.empty() ? 0.0 : weights.Share("applyOverlay") / double(placements.size());
    ProgressData::PushRange(progress);
    // Pops the progress range on each way out, including the early returns below.
    struct Closer
    {
        ProgressData* p;
        ~Closer() { ProgressData::PopRangeOnExit(p); }
    } closer{progress};
    auto stage = [progress](double share) {
        if (progress) {
            progress->BeginStage(share);
            progress->SetTotal(1);
        }
    };
    auto step = [progress] {
        if (progress)
            progress->Step();
    };

    stage(weights.Share("fillImage"));
    // The canvas takes size, pixel format and profile from the frame, so the result has the
    // frame's dimensions whatever the photographs measure.
    PixelPlane canvas(frame.GetPixelFormat(kCanvasChannels), frame.Size(), frame.Profile());
    if (!FillPlaneColor(canvas, ColorExchange::FromQColor(Qt::white), IntRect(0, 0, canvas.Width(), canvas.Height()),
                        false))
        return false;
    step();
    if (ProgressData::IsCanceled(progress))
        return false;
    // Later placements are drawn over earlier ones where they overlap.
    for (const Placement& p : placements) {
        stage(perPhotoBicubic);
        if (!BlendOne(canvas, p, clip, progress, [&] {
                step();
                stage(perPhotoBlend);
            }))
            return false;
        step();
    }
    stage(weights.Share("blendFrame"));
    // The frame's alpha is what lets the photographs show through, so a frame without it fails the
    // render.
    if (!frame.HasChannel(kChannelAlpha))
        return false;
    if (!ApplyMaskedTiles(frame, canvas, IntRect(0, 0, frame.Width(), frame.Height()), QPoint(0, 0)))
        return false;
    step();
    destination = canvas;
    return !ProgressData::IsCanceled(progress);
}

} // namespace Zorpa::Packs

// ---------------------------------------------------------------- effect

f26_Holes::f26_Holes()
{
    m_table = FilterParamTable::Shared<f26_Holes>(&f26_Holes::FillTable);
    if (g_objects++ == 0) {
        // The page is a widget: a process without a widget application
        // (tools, replays) runs the effect without one, and runs fail.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            g_page = new f26_Holes_ui;
        // Empties the queue of waiting batch images, so that leftovers do not end up in a later
        // frame.
        auto empty = [] {
            if (g_page)
                g_page->batchQueue.clear();
        };
        firstCallback = empty;
        secondCallback = empty;
    }
}

f26_Holes::~f26_Holes()
{
    // The callbacks go first, then the snapshot, then the page. If the image window has already
    // deleted the page, the guarded pointer is null and the delete does nothing.
    if (--g_objects == 0) {
        firstCallback = nullptr;
        secondCallback = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_snapshotLock);
            g_snapshot.reset();
        }
        delete g_page;
        g_page = nullptr;
    }
}

f26_Holes_ui* f26_Holes::Page() { return g_page; }

void f26_Holes::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kFramePreview].InitImage("holesFramePreview");
    t[kInnerClip].InitBool("holesInnerClip", false);
}

// Reports the two fixed parameters, then one entry per overlay that has an opening: the name is
// the photo's address, the value its placement as text, such as
// "size(800,600)offset(512.5,384)angle(0)zoom(1,1)".
void f26_Holes::GetParams(QStringList& names, QVariantList& values)
{
    names.clear();
    values.clear();
    names << QStringLiteral("holesFramePreview") << QStringLiteral("holesInnerClip");
    values << QVariant(Params()[kFramePreview].Image()) << QVariant(Params()[kInnerClip].Bool());
    if (!g_page)
        return;
    for (const OverlayImage& o : g_page->overlays) {
        if (o.holeId <= 0)
            continue;
        names << o.url;
        values << QStringLiteral("size(%1,%2)offset(%3,%4)angle(%5)zoom(%6,%7)")
                      .arg(o.previewSize.width())
                      .arg(o.previewSize.height())
                      .arg(QString::number(o.centre.x(), 'g', -1), QString::number(o.centre.y(), 'g', -1),
                           QString::number(o.angle, 'g', -1), QString::number(o.zoom.x(), 'g', -1),
                           QString::number(o.zoom.y(), 'g', -1));
    }
}

void f26_Holes::SetParams(const QStringList& names, const QVariantList& values)
{
    // Stops at the shorter list, so a name without a value is ignored. A frame value that is not
    // an image becomes a null image.
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i] == QLatin1String("holesFramePreview")) {
            const QVariant& v = values[i];
            Params()[kFramePreview].currentValue =
                v.canConvert<QImage>() ? QVariant(v.value<QImage>()) : QVariant(QImage());
        } else if (names[i] == QLatin1String("holesInnerClip")) {
            Params()[kInnerClip].currentValue = values[i].toBool();
        }
    }
}

void f26_Holes::InitUi(QWidget* page) { filterBase::InitUi(page); }

void f26_Holes::FindUi(QWidget* page)
{
    filterBase::FindUi(page);
    if (!g_page || !page)
        return;
    g_page->Retranslate();
    g_page->innerClipButton = page->findChild<QToolButton*>(QStringLiteral("holesInnerClip"));
    if (g_page->innerClipButton)
        g_page->innerClipButton->setToolTip(QCoreApplication::translate("PluginUIClass", "Clip photo by central area"));
    g_page->clipReset = [this](bool on) {
        Params()[kInnerClip].currentValue = on;
        if (g_page && g_page->innerClipButton) {
            // Signals are blocked so that setting the button from code does not come back as a
            // click by the user.
            const bool blocked = g_page->innerClipButton->blockSignals(true);
            g_page->innerClipButton->setChecked(on);
            g_page->innerClipButton->blockSignals(blocked);
        }
    };
}

void f26_Holes::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    if (mode != 1)
        StoreSnapshot();
    // A newly chosen frame brings its own openings, so the snapshot is taken again after
    // LoadFrame; the one stored above still describes the previous frame.
    if (mode == 2 && sender && sender->objectName() == QLatin1String("holesFramePreview") && g_page) {
        const QString url = Params()[kFramePreview].Image().text(QStringLiteral("Url"));
        g_page->LoadFrame(url);
        StoreSnapshot();
        g_page->RecalcFrameViewport();
        if (Zorpa::Packs::kFrameZoomFit.Read(Zorpa::GUI::GuiSettingsGroup(QString())))
            g_page->ZoomFitToView();
    }
}

void f26_Holes::ResetToDefaults() { filterBase::ResetToDefaults(); }

bool f26_Holes::Activate(PluginUI*, DataUtils* data, Zorpa::DataView::ImageWindow* view, Zorpa::DataView::Navigator*)
{
    if (!g_page)
        return false;
    // The page gets its data and window before it is attached, and the frame is loaded last. A
    // frame that fails to load is only logged, and activation still succeeds.
    g_page->data = data;
    g_page->SetImageWindow(view);
    g_page->Attach(true);
    const QString url = Params()[kFramePreview].Image().text(QStringLiteral("Url"));
    if (!url.isEmpty() && !g_page->LoadFrame(url))
        qCWarning(lcEffects, "Unable load frame '%s'", qUtf8Printable(url));
    return true;
}

bool f26_Holes::Deactivate()
{
    if (g_page)
        g_page->Attach(false);
    return true;
}

bool f26_Holes::SetItems(const QStringList& paths)
{
    if (g_page)
        g_page->LoadPhotos(paths);
    return true;
}

bool f26_Holes::ViewChanged()
{
    if (!g_page || !g_page->data)
        return true;
    const bool editing = g_page->data->viewMode == 1;
    g_page->RecalcFrameViewport(); // frame and decorations shown only while editing
    const int row = g_page->list()->currentRow();
    // List rows and overlays share their index. An overlay is selected only while editing and only
    // when it has an opening; otherwise -1 clears the selection.
    if (editing && row >= 0 && row < int(g_page->overlays.size()) && g_page->overlays[size_t(row)].holeId > 0)
        g_page->SelectOverlay(row);
    else
        g_page->SelectOverlay(-1);
    return true;
}

// For a whole-frame snapshot the user's switch decides. Otherwise clipping is on with two or more
// openings, so a photograph cannot show through its neighbour's opening, and off with one.
bool f26_Holes::ClipFlag(const HolesSnapshot& s, bool innerClip)
{
    return s.wholeFrame ? innerClip : s.holes.size() > 1;
}

// Turns the user's overlays into placements, which point into the snapshot; the caller has to keep
// it alive until the render returns.
bool f26_Holes::RenderInteractive(const HolesSnapshot& s, bool innerClip, PixelPlane& destination,
                                  ProgressData* progress)
{
    std::vector<Placement> placements;
    for (const OverlayImage& o : s.overlays) {
        const FrameHole* hole = nullptr;
        for (const FrameHole& h : s.holes)
            if (h.id == o.holeId)
                hole = &h;
        // An overlay whose id matches no opening of this frame is left out.
        if (!hole)
            continue;
        // The zoom refers to the preview, so it is converted to the full picture: a preview 800
        // wide of a photo 4000 wide gives 0.2, and a zoom of 1.5 becomes a scale of 0.3. The width
        // ratio serves both axes.
        const double w = o.fullSize.width() > 0 ? double(o.previewSize.width()) / o.fullSize.width() : 1.0;
        placements.push_back({&o.plane, o.centre, o.angle, QPointF(o.zoom.x() * w, o.zoom.y() * w), hole});
    }
    return Zorpa::Packs::RenderFramed(s.frame, placements, ClipFlag(s, innerClip), destination, progress);
}

// Collects one image per call and renders when there is one for each opening or the batch ends.
// With 3 openings and 7 files, calls 3 and 6 render full frames, call 7 renders one with a single
// photograph, and the others only mark their file as finished.
bool f26_Holes::RenderBatch(const HolesSnapshot& s, const PixelPlane& image, bool lastFile, bool innerClip,
                            PixelPlane& destination, ProgressData* progress)
{
    if (!g_page)
        return false;
    g_page->batchQueue.push_back(image);
    const size_t n = g_page->batchQueue.size();
    if (n < s.holes.size() && !lastFile) {
        if (progress)
            progress->SetFinished(true); // nothing to save for this file
        return true;
    }
    std::vector<PixelPlane> queue;
    // Emptying the shared queue before the render means a failed render leaves no images behind
    // for the next frame. The local vector must outlive the placements, which point to its
    // elements.
    queue.swap(g_page->batchQueue);
    std::vector<Placement> placements;
    std::vector<bool> used(s.holes.size(), false);
    for (const PixelPlane& q : queue) {
        const int h = Zorpa::Packs::ChooseHole(s.holes, used, q.Width(), q.Height());
        // A negative index means there is no opening for this photograph, which is then dropped.
        if (h < 0)
            continue;
        const FrameHole& hole = s.holes[size_t(h)];
        Placement p;
        p.photo = &q;
        p.hole = &hole;
        if (s.wholeFrame) {
            p.centre = QPointF(s.frame.Width() / 2.0, s.frame.Height() / 2.0);
            // Picks the larger of the two ratios so that the photo covers the frame. In a 1200 x
            // 800 frame, a 1000 x 1000 photo is scaled by 1200 / 1000 = 1.2 to 1200 x 1200, and a
            // 3000 x 1000 one by 800 / 1000 = 0.8 to 2400 x 800.
            const double z = double(q.Width()) / q.Height() <= double(s.frame.Width()) / s.frame.Height()
                                 ? double(s.frame.Width()) / q.Width()
                                 : double(s.frame.Height()) / q.Height();
            p.scale = QPointF(z, z);
        } else {
            p.centre = QPointF(hole.centreX, hole.centreY);
            p.angle = hole.angle;
            const double z = Zorpa::Packs::CoverZoom(hole.width, hole.height, q.Width(), q.Height());
            p.scale = QPointF(z, z);
        }
        placements.push_back(p);
    }
    return Zorpa::Packs::RenderFramed(s.frame, placements, ClipFlag(s, innerClip), destination, progress);
}

bool f26_Holes::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data,
                    bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    if (!g_page)
        return false;
    const bool innerClip = run.P(kInnerClip).Bool();
    // The calculation thread runs the interactive render; a run without a
    // thread and with parameter lists is the batch run (the editor sets
    // batchLastInFolder for the last file of a batch).
    const bool batch = thread == nullptr && useLists;
    // This local pointer keeps the frame, openings and overlays alive for the whole render, even
    // if the GUI stores another snapshot meanwhile.
    const std::shared_ptr<const HolesSnapshot> snapshot = RunSnapshot();
    if (!snapshot)
        return false;
    if (!batch)
        return RenderInteractive(*snapshot, innerClip, destination, run.Progress());
    // Only a batch run reads the source; the interactive one takes its photographs from the
    // snapshot, so an empty source does not stop it.
    if (source.Size().width() <= 0 || source.Size().height() <= 0)
        return false;
    const PixelPlane image(source.GetLevel(0));
    return RenderBatch(*snapshot, image, data && data->batchLastInFolder != 0, innerClip, destination, run.Progress());
}
