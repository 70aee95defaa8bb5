/*
 * Keeps a strip of photographs, matches them to the openings of a loaded frame and shows them live
 * under that frame in the main view and the navigator. A photograph's index in overlays is also
 * its row in the list, so code that adds, removes or moves one must change both; a holeId above 0
 * means it sits in an opening. Loading a frame detects its openings and deals the photographs out
 * again, after which drops, double clicks and the transform tool change single placements. Those
 * edits mark the result outdated, and RecalcFrameViewport brings the viewport decorations into
 * line. Attach(true) keeps the editor's own image aside and Attach(false) puts it back, while
 * Snapshot hands the placed photographs to a run.
 */
#include "effects/packs/f26_Holes_ui.h"
#include "effects/EffectsLog.h"

#include "effects/packs/f26_Holes.h"
#include "effects/support/DataUtils.h"
#include "effects/support/Painting.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PlaneTransfer.h"
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "datastorage/PerspectiveMatrix.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "fileformat/FileFormatManager.h"
#include "gui/GuiSettings.h"
#include "gui/ImageWidgets.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <functional>

#include <algorithm>
#include <cmath>

using Zorpa::DataStorage::kAlphaMask;
using Zorpa::DataStorage::kChannelAlpha;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Packs::FrameHole;

namespace {

// The level of a pyramid of that size whose longer side is still at least
// `side` (level 0 when no reduced level reaches it), as a size.
QSize LevelSizeFor(const QSize& full, int side)
{
    // For 6000 x 4000 and a side of 1536, level 1 is 3000 x 2000 and level 2 is 1500 x 1000, which
    // is too small, so the answer is 3000 x 2000.
    int level = 0;
    for (int i = 1; i < 30; ++i) {
        // Halving rounds up, so a side never falls to 0: 5 gives 3, then 2, then 1.
        const int w = ((full.width() - 1) >> i) + 1;
        const int h = ((full.height() - 1) >> i) + 1;
        if (std::max(w, h) < side)
            break;
        level = i;
    }
    return QSize(((full.width() - 1) >> level) + 1, ((full.height() - 1) >> level) + 1);
}

// A small picture of a plane, its longer side at most `side`, read row by
// row so a large photograph is never converted whole.
QImage Thumbnail(const PixelPlane& plane, int side)
{
    const int W = plane.Width(), H = plane.Height();
    if (W <= 0 || H <= 0)
        return QImage();
    // The factor is capped at 1, so small pictures are not enlarged. A 3072 x 2048 plane with side
    // 384 gives 0.125 and a 384 x 256 picture. A very thin plane would round down to 0 on its
    // short side, hence the minimum of 1 pixel below.
    const double f = std::min(1.0, double(side) / std::max(W, H));
    const int w = std::max(1, int(W * f)), h = std::max(1, int(H * f));
    QImage out(w, h, QImage::Format_RGB32);
    // If one of the three colour channels is missing, channel 1 alone is read and used as grey.
    // Each mask bit is the channel's id, and n is the number of bytes per pixel in the row buffer.
    const bool grey = !plane.HasChannel(2) || !plane.HasChannel(3) || !plane.HasChannel(4);
    const uint32_t mask = grey ? (1u << 1) : ((1u << 2) | (1u << 3) | (1u << 4));
    const int n = grey ? 1 : 3;
    std::vector<uint8_t> row(size_t(W) * size_t(n));
    for (int y = 0; y < h; ++y) {
        // Nearest source row, without averaging: at a factor of 0.125, row 3 reads source row 24.
        // The clamp guards against the division rounding past the last row.
        const int sy = std::min(H - 1, int(y / f));
        Zorpa::DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, sy, W, sy + 1), row.data(),
                                         unsigned(row.size()), PixelFormat(mask, -1));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &row[size_t(std::min(W - 1, int(x / f))) * size_t(n)];
            // Channel ids 2, 3, 4 are red, green, blue.
            d[x] = grey ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]);
        }
    }
    return out;
}

// Gives the frame's alpha channel as an 8-bit image, the input of the opening detection in
// DetectHoles. A plane without alpha yields a mask of 255 throughout, and an image that cannot be
// allocated is returned null.
QImage MaskOf(const PixelPlane& plane)
{
    QImage mask(plane.Size(), QImage::Format_Grayscale8);
    if (mask.isNull())
        return mask;
    if (!plane.HasChannel(kChannelAlpha)) {
        mask.fill(255);
        return mask;
    }
    // The plane is read into tightly packed rows and then copied line by line, because QImage pads
    // its scan lines to 4 bytes: a mask 5 pixels wide uses 8 bytes per line.
    std::vector<uint8_t> rows(size_t(plane.Width()) * size_t(plane.Height()));
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), rows.data(), unsigned(plane.Width()),
                                     PixelFormat(kAlphaMask, -1));
    for (int y = 0; y < plane.Height(); ++y)
        std::copy_n(&rows[size_t(y) * size_t(plane.Width())], plane.Width(), mask.scanLine(y));
    return mask;
}

} // namespace

// Builds the strip: the unload button on the left and a single, horizontally scrolling row of
// icons on the right. No window or frame is needed yet; those come in through SetImageWindow,
// LoadFrame and Attach.
f26_Holes_ui::f26_Holes_ui(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    layout->addWidget(line);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QFrame(this);
    column->setFrameShape(QFrame::NoFrame);
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(2);
    unload_ = new QToolButton(column);
    unload_->setToolTip(QCoreApplication::translate("QApplication", "Unload overlay image"));
    unload_->setMinimumSize(22, 22);
    unload_->setAutoRaise(true);
    unload_->setAcceptDrops(true);
    // From here on eventFilter can be called although list_ has not been created, which is why it
    // tests both widgets before it compares them.
    unload_->installEventFilter(this);
    Zorpa::Style::SetStyledIcon(unload_, QStringLiteral("components/delete"), QStringLiteral("ToolType"));
    buttons->addWidget(unload_);
    buttons->addStretch();
    row->addWidget(column);
    auto* vline = new QFrame(this);
    vline->setFrameShape(QFrame::VLine);
    vline->setFrameShadow(QFrame::Plain);
    row->addWidget(vline);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("imageListView"));
    list_->setStatusTip(QCoreApplication::translate("QApplication", "page_Holes imageListView HINT"));
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Fixed);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* delegate = new Zorpa::GUI::ListViewDelegate(list_);
    list_->setItemDelegate(delegate);
    // Must follow setItemDelegate, since fitStrip takes its margin from the delegate and returns
    // without one.
    fitStrip();
    list_->viewport()->setAcceptDrops(true);
    // Mouse and drop events of an item view arrive at its viewport, so the filter sits there and
    // eventFilter compares against the viewport, not the list.
    list_->viewport()->installEventFilter(this);
    row->addWidget(list_);
    layout->addLayout(row);
    connect(list_, &QListWidget::itemDoubleClicked, this, &f26_Holes_ui::my_listWidget_itemDoubleClicked);
    // The selection model's signal is used because it passes both the old and the new index, and
    // my_listWidget_activated needs the two.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &f26_Holes_ui::my_listWidget_activated);
    connect(unload_, &QToolButton::clicked, this, &f26_Holes_ui::my_btnUnload_clicked);
    dragTimer_.setSingleShot(true);
    connect(&dragTimer_, &QTimer::timeout, this, [this] {
        // Only while the left button alone is held where it was pressed.
        if (pressRow_ < 0 || QApplication::mouseButtons() != Qt::LeftButton || QCursor::pos() != pressPos_)
            return;
        // The row is cleared before the drag starts, because the drag runs its own event loop and
        // a leftover row could start a second one.
        const int row = pressRow_;
        pressRow_ = -1;
        startDragIcon(row);
    });
}

bool f26_Holes_ui::event(QEvent* e)
{
    if (e->type() == QEvent::StyleChange && list_) {
        // The delegate is updated first, as fitStrip reads the new margin from it.
        if (auto* delegate = qobject_cast<Zorpa::GUI::ListViewDelegate*>(list_->itemDelegate()))
            delegate->UpdateMetrics();
        fitStrip();
    }
    if (e->type() == QEvent::FontChange && list_)
        fitStrip();
    return QWidget::event(e);
}

void f26_Holes_ui::fitStrip()
{
    auto* delegate = qobject_cast<Zorpa::GUI::ListViewDelegate*>(list_->itemDelegate());
    if (!delegate)
        return;
    // With a margin of 4 and a style scale of 1.5 the icon side is 2 * 4 + 150 = 158.
    const int side = 2 * delegate->margin() + int(std::lround(100 * Zorpa::Style::CurrentStyleScale()));
    list_->setIconSize(QSize(side, side));
    // 145 pixels, or more where the font's caption line and the scroll bar
    // need it: a cell is the icon and one line of text (down to the lowest
    // pixels of an underscore), laid out with the list's spacing.
    const int cell = side + Zorpa::GUI::ListViewDelegate::CaptionHeight(list_->fontMetrics()) + 2 * list_->spacing();
    const int bar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    // For a side of 108, a caption of 16, a bar of 16 and no spacing or frame, the sum is 108 + 16
    // + 16 + 4 = 144, so the minimum of 145 applies. A larger font or scale makes the sum win.
    list_->setFixedHeight(std::max(145, cell + bar + 2 * list_->frameWidth() + 4));
}

// The viewports were given plain pointers to the frame pyramid and the decorations owned here, so
// these are disconnected before the members are destroyed. After Attach(false) the second
// connectFrame(false) finds nothing left to drop.
f26_Holes_ui::~f26_Holes_ui()
{
    if (attached)
        Attach(false);
    connectFrame(false);
    if (unload_)
        unload_->removeEventFilter(this);
    if (list_)
        list_->viewport()->removeEventFilter(this);
}

// Packs the row as a 32-bit little-endian number, the layout DecodeDragRow expects: row 3 becomes
// the bytes 3, 0, 0, 0.
QByteArray f26_Holes_ui::EncodeDragRow(int row)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(row, bytes.data());
    return bytes;
}

// Returns -1 for a foreign data type, for a length other than 4 bytes and for a row outside the
// present list, so callers can use any result from 0 up as an index into overlays.
int f26_Holes_ui::DecodeDragRow(const QMimeData* mime) const
{
    if (!mime || !mime->hasFormat(QLatin1String(kMimeType)))
        return -1;
    const QByteArray bytes = mime->data(QLatin1String(kMimeType));
    if (bytes.size() != 4)
        return -1;
    const int row = qFromLittleEndian<qint32>(bytes.constData());
    return row >= 0 && row < int(overlays.size()) ? row : -1;
}

// Called after changes to the frame or to a placement, so that a result computed before them no
// longer counts as ready.
void f26_Holes_ui::markOutdated()
{
    if (data)
        data->resultReady_ = 0;
}

// Tells whether there is a window with a primary viewport; it does not look at the attached flag.
bool f26_Holes_ui::attachedToView() const { return window_ && window_->GetPrimaryViewport(); }

void f26_Holes_ui::Attach(bool on)
{
    // Ignoring a repeated call matters: a second Attach(true) would read the source pyramid again,
    // which by then may hold the white canvas from buildViews, and overwrite the image kept aside.
    if (on == attached)
        return;
    if (on) {
        if (window_ && window_->GetLayout())
            window_->GetLayout()->SetBottomWidget(this);
        if (data) {
            if (data->sourcePyramid.NumLevels() == 0 || data->sourcePyramid.Size().isEmpty()) {
                // An empty kept plane makes restoreViews empty both pyramids when the page is
                // detached.
                data->keptPlane = PixelPlane();
            } else {
                // The editor's own image is kept aside and joins the photographs.
                const PixelPlane own(data->sourcePyramid.GetLevel(0));
                data->keptPlane = own;
                // The same URL prefix is used in LoadPhotos, so a file opened there under the same
                // path is recognised as already listed. Attaching again adds no second entry for
                // the same reason.
                AddOverlayImage(own, QStringLiteral("osfile://") + data->fileName_);
            }
        }
        // Set before connectFrame, because RecalcFrameViewport shows no photographs while the flag
        // is false.
        attached = true;
        connectFrame(true);
        if (window_) {
            toolConnections_ << connect(&transformTool_, &Zorpa::DataView::TransformTool::transformChanged, this,
                                        &f26_Holes_ui::transformChanged);
            toolConnections_ << connect(&transformTool_, &Zorpa::DataView::TransformTool::mouseKeyPressed, this,
                                        &f26_Holes_ui::mouseKeyPressed);
            window_->SetTool(&transformTool_);
            if (QWidget* gpu = window_->GetGPUWidget()) {
                // Drops on the picture reach the GPU widget; the filter passes them on to
                // DropTargetAt and DropRow.
                gpu->setAcceptDrops(true);
                gpu->installEventFilter(this);
            }
        }
        ZoomFitToView();
        return;
    }
    selectedOverlay = -1;
    // The tool was given a pointer to the selected photograph's decoration, which
    // connectFrame(false) destroys further down, so it is switched off first.
    transformTool_.SetActive(false);
    if (window_) {
        // The bottom place and, below, the tool are cleared only if they are still ours; something
        // else may have been put there since.
        if (window_->GetLayout() && window_->GetLayout()->BottomWidget() == this)
            window_->GetLayout()->SetBottomWidget(nullptr);
        if (parentWidget() == window_)
            setParent(nullptr); // hidden; owned by the effect again
        if (QWidget* gpu = window_->GetGPUWidget()) {
            gpu->removeEventFilter(this);
            gpu->setAcceptDrops(false);
        }
        if (window_->GetTool() == &transformTool_)
            window_->SetTool(nullptr);
    }
    for (const QMetaObject::Connection& c : toolConnections_)
        disconnect(c);
    toolConnections_.clear();
    connectFrame(false);
    // With the URL cleared, the next LoadFrame of the same frame does not take its early return
    // and so builds the two views again.
    frameUrl.clear();
    packName.clear();
    restoreViews();
    attached = false;
    ZoomFitToView();
}

// Replaces the contents of both pyramids, so from then on the editor's own image is held in
// keptPlane. If the canvas cannot be filled, both pyramids stay as they are.
void f26_Holes_ui::buildViews()
{
    if (!data || frame.Width() <= 0 || frame.Height() <= 0)
        return;
    // The before view: white canvas of the frame's size; the after view: the
    // frame laid over it through its mask.
    PixelPlane white(frame.GetPixelFormat(Zorpa::DataStorage::kPlaneChannelsMask), frame.Size(), frame.Profile());
    if (!FillPlaneColor(white, Zorpa::DataStorage::ColorExchange::FromQColor(Qt::white),
                        IntRect(0, 0, white.Width(), white.Height()), false))
        return;
    PixelPlane over;
    // No placements are passed, since photographs are shown as separate decorations that can be
    // moved without rendering again. When the frame cannot be composited, the bare canvas serves
    // as the after view.
    if (!Zorpa::Packs::RenderFramed(frame, {}, false, over, nullptr))
        over = white;
    data->sourcePyramid.Assign(white);
    data->resultPyramid.Assign(over);
    if (window_)
        window_->Refresh();
}

// Undoes buildViews: the kept image goes into both the before and the after view, or both are
// emptied if there was none. The kept plane is then released, so a second call would empty the
// views.
void f26_Holes_ui::restoreViews()
{
    if (!data)
        return;
    if (data->keptPlane.Width() > 0 && data->keptPlane.Height() > 0) {
        data->sourcePyramid.Assign(data->keptPlane);
        data->resultPyramid.Assign(data->keptPlane);
    } else {
        data->sourcePyramid.Assign(Zorpa::DataStorage::DataPyramid());
        data->resultPyramid.Assign(Zorpa::DataStorage::DataPyramid());
    }
    data->keptPlane = PixelPlane();
    markOutdated();
    if (window_)
        window_->Refresh();
}

void f26_Holes_ui::SetImageWindow(Zorpa::DataView::ImageWindow* window)
{
    if (window == window_)
        return;
    // The old window must be disconnected while window_ still points to it, because connectFrame
    // finds its viewports through that member.
    connectFrame(false);
    window_ = window;
    if (attached)
        connectFrame(true);
}

// Connects or disconnects the frame and photographs in the main viewport and the navigator's.
// Connecting may be repeated: what is already connected is skipped and only the positions are
// worked out again. Without a window or primary viewport it does nothing.
void f26_Holes_ui::connectFrame(bool on)
{
    if (!window_)
        return;
    Zorpa::GPU::FastViewport* viewport = window_->GetPrimaryViewport();
    if (!viewport)
        return;
    if (!on) {
        for (const QMetaObject::Connection& c : viewConnections_)
            disconnect(c);
        viewConnections_.clear();
        dropFrameFrom(viewport, decorations_);
        dropFrameFrom(navViewport_, navDecorations_);
        navViewport_ = nullptr;
        return;
    }
    if (!framePyramid_)
        return;
    if (!viewport->IsConnected(framePyramid_.get()))
        viewport->ConnectSource(framePyramid_.get(), Zorpa::Detail::PointT<double>(), 2, 1.0f);
    // The navigator shows the frame over the same canvas: it gets the frame
    // and the photographs as well.
    Zorpa::GPU::FastViewport* nav = navigatorViewport();
    // The navigator may have appeared, gone or changed since the last call; its former viewport is
    // cleared before the new one is remembered.
    if (nav != navViewport_) {
        dropFrameFrom(navViewport_, navDecorations_);
        navViewport_ = nav;
    }
    if (nav && !nav->IsConnected(framePyramid_.get()))
        nav->ConnectSource(framePyramid_.get(), Zorpa::Detail::PointT<double>(), 2, 1.0f);
    // Connected once only, otherwise each further call would add another recalculation per signal.
    // The signals are needed because PhotoToView builds the current zoom and origin into each
    // transform, so a pan, zoom or resize makes the old ones stale.
    if (viewConnections_.isEmpty()) {
        for (Zorpa::GPU::FastViewport* v : {viewport, nav}) {
            if (!v)
                continue;
            viewConnections_ << connect(v, &Zorpa::GPU::FastViewport::ImageZoomed, this,
                                        [this] { RecalcFrameViewport(); });
            viewConnections_ << connect(v, &Zorpa::GPU::FastViewport::ViewportMoved, this,
                                        [this] { RecalcFrameViewport(); });
            viewConnections_ << connect(v, &Zorpa::GPU::FastViewport::ViewportSized, this,
                                        [this] { RecalcFrameViewport(); });
        }
    }
    RecalcFrameViewport();
}

Zorpa::GPU::FastViewport* f26_Holes_ui::navigatorViewport() const
{
    Zorpa::DataView::Navigator* nav = window_ ? window_->GetNavigator() : nullptr;
    return nav ? nav->GetViewport() : nullptr;
}

// Takes the photographs and then the frame out of one viewport, and destroys the decorations. Call
// it while framePyramid_ is still the pyramid that was connected; a later one would not match. A
// null viewport just empties the map.
void f26_Holes_ui::dropFrameFrom(Zorpa::GPU::FastViewport* viewport,
                                 std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations)
{
    if (viewport) {
        for (auto& d : decorations)
            if (viewport->IsConnected(d.second.get()))
                viewport->DisconnectDecoration(d.second.get());
        if (framePyramid_ && viewport->IsConnected(framePyramid_.get()))
            viewport->DisconnectSource(framePyramid_.get());
    }
    decorations.clear();
}

// Gives the photograph's decoration in the main viewport, building it if needed, for use as the
// transform tool's target. Returns null without a window, viewport, frame or pixels.
Zorpa::GPU::Decoration* f26_Holes_ui::decorationFor(const OverlayImage& o)
{
    if (!window_ || !framePyramid_ || o.plane.Width() <= 0)
        return nullptr;
    Zorpa::GPU::FastViewport* viewport = window_->GetPrimaryViewport();
    return viewport ? decorationIn(viewport, decorations_, o) : nullptr;
}

// The caller makes sure that framePyramid_ exists and the photograph has pixels. Each viewport has
// its own map, since a decoration carries the transform for one viewport's zoom.
Zorpa::GPU::Decoration* f26_Holes_ui::decorationIn(
    Zorpa::GPU::FastViewport* viewport, std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations,
    const OverlayImage& o)
{
    // The photograph's plane is shared, not copied: the viewport draws it
    // at its own scale.
    std::unique_ptr<Zorpa::GPU::Decoration>& d = decorations[o.url];
    // Built on first use and then kept under the photograph's URL, so the pointer handed to the
    // transform tool stays valid until showFrameIn or dropFrameFrom removes the entry.
    if (!d) {
        d = std::make_unique<Zorpa::GPU::Decoration>();
        d->Reset();
        d->AddImage(o.plane, Zorpa::Detail::RectT<int>(0, 0, o.plane.Width(), o.plane.Height()),
                    Zorpa::Detail::PointT<double>(0, 0));
        d->EndBuild();
    }
    if (!viewport->IsConnected(d.get()))
        viewport->ConnectDecorationProxy(d.get(), 2, framePyramid_.get());
    return d.get();
}

// Looks up the main viewport's decoration without creating one; null for a photograph that has
// none.
Zorpa::GPU::Decoration* f26_Holes_ui::DecorationOf(const QString& url) const
{
    const auto it = decorations_.find(url);
    return it == decorations_.end() ? nullptr : it->second.get();
}

namespace {

// Photo pixel -> frame pixel -> view pixel of the viewport.
Zorpa::DAffineTransform PhotoToView(const OverlayImage& o, Zorpa::GPU::FastViewport* viewport)
{
    using Zorpa::DataStorage::PerspectiveMatrix;
    const double zoom = viewport->GetImageZoom();
    const auto origin = viewport->ImageToView(Zorpa::Detail::PointT<double>(0, 0));
    // The stored zoom counts preview pixels while the plane is full size, so it is scaled by
    // preview / full: 3000 / 6000 turns a zoom of 0.5 into 0.25.
    const double w = o.fullSize.width() > 0 ? double(o.previewSize.width()) / o.fullSize.width() : 1.0;
    const double a = o.angle * M_PI / 180.0;
    // Applied in this order: photo centre to the origin, scale, rotate, move to the place in the
    // frame, then view zoom and offset. Take a 6000 x 4000 photo at scale 0.25, angle 0, centre
    // (1000, 800): its corner goes from (-3000, -2000) to (-750, -500) to (250, 300). With view
    // zoom 0.5 and origin (10, 20) it lands at (135, 170). Scaling or turning before the first
    // step would pivot about the corner.
    PerspectiveMatrix m(1, 0, 0, 0, 1, 0, -o.plane.Width() / 2.0, -o.plane.Height() / 2.0, 1);
    m = PerspectiveMatrix::Multiply(m, PerspectiveMatrix(o.zoom.x() * w, 0, 0, 0, o.zoom.y() * w, 0, 0, 0, 1));
    m = PerspectiveMatrix::Multiply(
        m, PerspectiveMatrix(std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1));
    m = PerspectiveMatrix::Multiply(m, PerspectiveMatrix(1, 0, 0, 0, 1, 0, o.centre.x(), o.centre.y(), 1));
    m = PerspectiveMatrix::Multiply(m, PerspectiveMatrix(zoom, 0, 0, 0, zoom, 0, origin.x, origin.y, 1));
    return Zorpa::DAffineTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33);
}

} // namespace

// Brings both viewports into line with overlays. Frame and photographs are visible only in view
// mode 1, and without data they are hidden. While detached, only the visibility of the frame is
// set.
void f26_Holes_ui::RecalcFrameViewport()
{
    if (!window_ || !framePyramid_ || !window_->GetPrimaryViewport())
        return;
    Zorpa::GPU::FastViewport* viewport = window_->GetPrimaryViewport();
    const bool editing = data && data->viewMode == 1;
    viewport->SetItemVisible(framePyramid_.get(), editing);
    if (navViewport_ && navViewport_->IsConnected(framePyramid_.get()))
        navViewport_->SetItemVisible(framePyramid_.get(), editing);
    if (!attached)
        return;
    showFrameIn(viewport, decorations_, editing);
    if (navViewport_)
        showFrameIn(navViewport_, navDecorations_, editing);
}

void f26_Holes_ui::showFrameIn(Zorpa::GPU::FastViewport* viewport,
                               std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations, bool editing)
{
    // Photographs that left their opening (or the list) lose their decoration.
    for (auto it = decorations.begin(); it != decorations.end();) {
        const auto o = std::find_if(overlays.begin(), overlays.end(), [&](const OverlayImage& i) {
            return i.url == it->first && i.holeId > 0 && i.plane.Width() > 0;
        });
        if (o == overlays.end()) {
            // Disconnected first, because erase destroys the decoration the viewport was given.
            if (viewport->IsConnected(it->second.get()))
                viewport->DisconnectDecoration(it->second.get());
            it = decorations.erase(it);
        } else {
            ++it;
        }
    }
    for (const OverlayImage& o : overlays) {
        if (o.holeId <= 0 || o.plane.Width() <= 0)
            continue;
        Zorpa::GPU::Decoration* d = decorationIn(viewport, decorations, o);
        // Set anew on each call, as the transform depends on this viewport's zoom and origin as
        // well as on the photograph.
        d->SetTransform(PhotoToView(o, viewport));
        d->SetVisible(editing);
    }
}

void f26_Holes_ui::Retranslate()
{
    list_->setStatusTip(QCoreApplication::translate("QApplication", "page_Holes imageListView HINT"));
    unload_->setToolTip(QCoreApplication::translate("QApplication", "Unload overlay image"));
}

void f26_Holes_ui::ZoomFitToView()
{
    if (!window_)
        return;
    // Only a picture larger than the view is fitted to it; a smaller one goes through Reset
    // instead.
    if (window_->HasImage() && window_->IsImageLargerThanView())
        window_->Fit2Viewport();
    else
        window_->Reset();
}

bool f26_Holes_ui::LoadFrame(const QString& url)
{
    if (url.isEmpty() || !data)
        return false;
    // Clearing the current row also ends the selection through my_listWidget_activated; the
    // explicit SelectOverlay(-1) below covers the cases where that handler returns early.
    list_->setCurrentRow(-1);
    // The pack is compared too, because the same reference in another pack is another frame. For
    // an unchanged frame the placements are left alone.
    if (url == frameUrl && data->packPath == packName && frame.Width() > 0)
        return true;
    setEnabled(false);
    const PixelPlane loaded = data->LoadPackFrame(url);
    bool ok = false;
    // If loading fails, the former frame, its URL and its views stay and the method returns false,
    // though the openings are still detected again below.
    if (loaded.Width() > 0 && loaded.Height() > 0) {
        frame = loaded;
        frameUrl = url;
        packName = data->packPath;
        data->holesFrameRef = url;
        // Needs the new frame already stored, since without an opened photograph the resolution is
        // derived from the frame's size.
        FollowImageResolution();
        ok = true;
    }
    SelectOverlay(-1);
    if (frame.Width() == 0)
        holes.clear();
    else
        DetectHoles();
    if (ok) {
        // The old pyramid has to leave the viewports before the assignment below destroys it.
        connectFrame(false);
        framePyramid_ = std::make_unique<Zorpa::DataStorage::DataPyramid>(frame);
        if (attached) {
            buildViews();
            connectFrame(true);
        }
    }
    setEnabled(true);
    markOutdated();
    return ok;
}

void f26_Holes_ui::FollowImageResolution()
{
    if (!data || frame.Width() <= 0)
        return;
    // The editor's image is the photograph the user opened (its file name
    // is set); the white canvas under a frame is none.
    if (!data->fileName_.isEmpty()) {
        data->holesFrameResolution = DataUtils::ReadResolution(data->metaData_);
        return;
    }
    // The frame counts as the long side of an A4 page.
    const int d = int(std::floor(std::max(frame.Width(), frame.Height()) / 297.0 * 25.4 + 0.5));
    // The computed density is rounded to one of three values. A long side of 3508 pixels gives 300
    // and stays 300, 1754 gives 150 and becomes 180, and 800 gives 68 and becomes 72.
    const double dpi = d <= 72 ? 72 : d <= 220 ? 180 : 300;
    data->holesFrameResolution = QPointF(dpi, dpi);
}

// Takes a frame directly as pixels: unlike LoadFrame it leaves the URL, the pack name and the
// before and after views untouched. An empty plane removes the pyramid and the openings.
void f26_Holes_ui::SetFrame(const PixelPlane& plane)
{
    frame = plane;
    connectFrame(false);
    framePyramid_ = plane.Width() > 0 ? std::make_unique<Zorpa::DataStorage::DataPyramid>(plane) : nullptr;
    if (attached)
        connectFrame(true);
    selectedOverlay = -1;
    if (frame.Width() == 0)
        holes.clear();
    else
        DetectHoles();
}

// Finds the openings of the current frame and deals the photographs out again in three rounds:
// those that were in an opening, those the user once placed by hand, then the rest. Previous
// positions, angles and zooms are replaced for each photograph that gets an opening.
void f26_Holes_ui::DetectHoles()
{
    std::vector<int> placed, remembered;
    for (size_t i = 0; i < overlays.size(); ++i) {
        if (overlays[i].holeId >= 1)
            placed.push_back(int(i));
        else if (placeCounts.value(overlays[i].url, 0) > 0)
            remembered.push_back(int(i));
        // The old ids belong to the former set of openings and must not be matched against the new
        // ones.
        overlays[i].holeId = -1;
    }
    holes.clear();
    const Zorpa::Packs::HoleResult result = Zorpa::Packs::DetectFrameHoles(MaskOf(frame));
    holes = result.holes;
    wholeFrame = result.wholeFrame;
    if (innerClipButton)
        innerClipButton->setVisible(wholeFrame);
    // Inner clipping is switched off where there is no opening or the photograph covers the whole
    // frame; clipReset is optional.
    if (clipReset && (holes.empty() || wholeFrame))
        clipReset(false);
    if (holes.empty())
        return;
    std::vector<bool> used(holes.size(), false);
    int remaining = int(holes.size());
    auto byCount = [this](std::vector<int>& v) {
        // Photographs placed by hand more often come first. The stable sort keeps list order among
        // equals: counts 1, 3, 1 for photographs 0, 1, 2 give the order 1, 0, 2.
        std::stable_sort(v.begin(), v.end(), [this](int a, int b) {
            return placeCounts.value(overlays[size_t(a)].url) > placeCounts.value(overlays[size_t(b)].url);
        });
    };
    byCount(placed);
    byCount(remembered);
    refit(placed, used, remaining);
    if (remaining > 0)
        refit(remembered, used, remaining);
    if (remaining > 0) {
        std::vector<int> rest;
        for (size_t i = 0; i < overlays.size(); ++i)
            if (overlays[i].holeId <= 0)
                rest.push_back(int(i));
        refit(rest, used, remaining);
    }
}

// Goes through the photographs in the given order, passing over those already placed, and stops at
// the first that gets no opening.
void f26_Holes_ui::refit(const std::vector<int>& order, std::vector<bool>& used, int& remaining)
{
    for (const int i : order)
        if (overlays[size_t(i)].holeId <= 0 && !refitOverlay(i, used, remaining))
            return;
}

// Gives one photograph an opening. False means that none is left or none was chosen, which ends
// the round in refit. The list of used openings goes by reference to ChooseHole; here only the
// remaining count is lowered.
bool f26_Holes_ui::refitOverlay(int index, std::vector<bool>& used, int& remaining)
{
    if (remaining <= 0)
        return false;
    OverlayImage& o = overlays[size_t(index)];
    const int h = ChooseHole(used, o.previewSize.width(), o.previewSize.height());
    if (h < 0)
        return false;
    --remaining;
    o.holeId = holes[size_t(h)].id;
    coverFit(o, holes[size_t(h)]);
    return true;
}

// Resets centre, angle and zoom to the starting fit, so adjustments made with the tool are lost.
// The zoom is the same on both axes and relative to the preview size, not to the full photograph.
void f26_Holes_ui::coverFit(OverlayImage& o, const FrameHole& h) const
{
    const double pw = o.previewSize.width(), ph = o.previewSize.height();
    // In whole-frame mode the opening's own box and angle are ignored: the photograph is centred
    // upright and measured against the full frame.
    if (wholeFrame) {
        o.centre = QPointF(frame.Width() / 2.0, frame.Height() / 2.0);
        o.angle = 0;
        const double z = Zorpa::Packs::CoverZoom(frame.Width(), frame.Height(), pw, ph);
        o.zoom = QPointF(z, z);
        return;
    }
    o.centre = QPointF(h.centreX, h.centreY);
    o.angle = h.angle;
    const double z = Zorpa::Packs::CoverZoom(h.width, h.height, pw, ph);
    o.zoom = QPointF(z, z);
}

int f26_Holes_ui::ChooseHole(std::vector<bool>& used, int w, int h) const
{
    return Zorpa::Packs::ChooseHole(holes, used, w, h);
}

// Puts photograph k into the opening at index o; this is an index into holes, not an opening id.
// Indices out of range are ignored, which also covers a failed ChooseHole result of -1.
void f26_Holes_ui::PlaceInHole(int k, int o)
{
    if (k < 0 || k >= int(overlays.size()) || o < 0 || o >= int(holes.size()))
        return;
    const int id = holes[size_t(o)].id;
    // Already in this opening: returning keeps the position and zoom the user has set.
    if (overlays[size_t(k)].holeId == id)
        return;
    for (OverlayImage& other : overlays)
        if (other.holeId == id) {
            // An opening holds one photograph, so the previous one goes back to being unplaced;
            // the two are not swapped.
            other.holeId = -1;
            break;
        }
    OverlayImage& img = overlays[size_t(k)];
    img.holeId = id;
    coverFit(img, holes[size_t(o)]);
    int& count = placeCounts[img.url];
    // Counts placements made by the user, which DetectHoles uses as priority for the next frame.
    // Automatic fitting does not count.
    count = count < 0 ? 1 : count + 1;
    markOutdated();
    if (data && data->viewMode != 1)
        data->SetMode(1, true);
    SelectOverlay(k);
    // Deferred to the event loop, so decorations are rebuilt after the calling drop, double click
    // or tool signal has been handled.
    QTimer::singleShot(0, this, &f26_Holes_ui::RecalcFrameViewport);
}

// Makes a photograph the target of the transform tool. An index out of range or a photograph
// outside the openings clears the selection, so -1 is the way to deselect.
void f26_Holes_ui::SelectOverlay(int k)
{
    selectedOverlay = k >= 0 && k < int(overlays.size()) && overlays[size_t(k)].holeId > 0 ? k : -1;
    if (selectedOverlay < 0) {
        transformTool_.SetActive(false);
        return;
    }
    const OverlayImage& o = overlays[size_t(k)];
    Zorpa::GPU::Decoration* d = decorationFor(o);
    if (!d) {
        transformTool_.SetActive(false);
        return;
    }
    // The tool edits the full-size photograph: its zoom is the preview zoom
    // scaled by preview / full.
    const double w = o.fullSize.width() > 0 ? double(o.previewSize.width()) / o.fullSize.width() : 1.0;
    // With a zoom of 0.5 and a preview half as wide as the photograph, the tool is given 0.25;
    // transformChanged divides by the same factor on the way back.
    transformTool_.SetTarget(d, Zorpa::ISize(o.plane.Width(), o.plane.Height()),
                             Zorpa::DPoint(o.centre.x(), o.centre.y()), o.angle,
                             Zorpa::DPoint(o.zoom.x() * w, o.zoom.y() * w));
    transformTool_.SetActive(true);
}

void f26_Holes_ui::AddOverlayImage(const PixelPlane& photo, const QString& url)
{
    // The URL is the identity of a photograph: decorations and placement counts are stored under
    // it, so a second entry with the same URL is refused.
    for (const OverlayImage& o : overlays)
        if (o.url == url)
            return;
    OverlayImage o;
    o.url = url;
    o.fullSize = photo.Size();
    // Zooms are stored relative to this size; changing the 1536 changes the meaning of each stored
    // zoom.
    o.previewSize = LevelSizeFor(photo.Size(), 1536);
    o.plane = photo;
    if (!holes.empty()) {
        // The openings held by other photographs are marked first, so a new one can go straight
        // into a free opening. If none is chosen it just joins the list.
        std::vector<bool> used(holes.size(), false);
        for (const OverlayImage& other : overlays)
            for (size_t h = 0; h < holes.size(); ++h)
                if (holes[h].id == other.holeId)
                    used[h] = true;
        const int h = ChooseHole(used, o.previewSize.width(), o.previewSize.height());
        if (h >= 0) {
            o.holeId = holes[size_t(h)].id;
            coverFit(o, holes[size_t(h)]);
            // Must not run at once: the photograph enters overlays only below, and a direct call
            // would not see it.
            QTimer::singleShot(0, this, &f26_Holes_ui::RecalcFrameViewport);
        }
    }
    overlays.push_back(o);
    QString name = url;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The caption is the part after the last slash, with backslashes counted as slashes; a URL
    // without any is shown whole.
    auto* item = new QListWidgetItem(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    item->setData(Qt::UserRole, url);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    const QImage icon = Thumbnail(photo, 384);
    if (!icon.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(icon)));
    list_->addItem(item);
}

// Loads the given files, or asks for them when the list is empty. A file that fails is reported
// and the others still load.
void f26_Holes_ui::LoadPhotos(const QStringList& paths)
{
    QStringList chosen = paths;
    if (chosen.isEmpty()) {
        Zorpa::SettingsGroupRW root = Zorpa::GUI::GuiSettingsGroup(QString());
        const QString start = root.value(QStringLiteral("currentLoadPath"), QString()).toString();
        Zorpa::Document::FileFormat::FileFormatManager dialogs;
        dialogs.SetQuiet(true);
        dialogs.RegisterFormats({Zorpa::Document::FileFormat::FormatGroup::Native});
        chosen = dialogs.GetOpenFileName(window(), start, false, QString());
        if (chosen.isEmpty())
            return;
        root.setValue(QStringLiteral("currentLoadPath"), chosen.first());
    }
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Zorpa::Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({Zorpa::Document::FileFormat::FormatGroup::Native});
    QStringList loaded;
    for (const QString& path : chosen) {
        PixelPlane plane;
        Zorpa::Document::MetaData::ptr_t meta(new Zorpa::Document::MetaData());
        if (manager.LoadPlane(path, plane, meta, nullptr, nullptr) && plane.Width() > 0) {
            AddOverlayImage(plane, QStringLiteral("osfile://") + path);
            // True at most for the first file that loads, and only if the editor has no file yet.
            // The plane kept here is what restoreViews shows after detaching.
            if (data && data->fileName_.isEmpty() && loaded.isEmpty()) {
                // The first photograph becomes the editor's picture, with its
                // metadata: the frame takes its resolution.
                data->keptPlane = plane;
                data->fileName_ = path;
                data->shortName_ = QFileInfo(path).fileName();
                data->metaData_ = meta;
                FollowImageResolution();
            }
            loaded << path;
        } else {
            // The wait cursor is lifted for the time of the message and set again after it, so the
            // restore at the end still has its match.
            QApplication::restoreOverrideCursor();
            qCWarning(lcEffects, "Unable load file '%s'", qUtf8Printable(path));
            if (data && data->loadFailed)
                data->loadFailed(path, manager.GetLastFailure(), manager);
            else if (QApplication::activeWindow())
                QMessageBox::critical(nullptr, QCoreApplication::translate("ProductName", "Velmoria"),
                                      QCoreApplication::translate("QApplication", "Unable load file '%1'").arg(path),
                                      QMessageBox::Ok);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    if (!loaded.isEmpty()) {
        Zorpa::SettingsGroupRW root = Zorpa::GUI::GuiSettingsGroup(QString());
        QStringList recent = root.value(QStringLiteral("recentFiles"), QStringList()).toStringList();
        // Runs backwards so that a removal does not shift entries not yet looked at.
        for (int i = recent.size() - 1; i >= 0; --i)
            if (!QFileInfo::exists(recent[i]))
                recent.removeAt(i);
        // Files already in the list move to its end, which holds the newest. With 29 old and 3 new
        // entries, the 2 oldest are dropped to get back to 30.
        for (const QString& p : loaded)
            recent.removeOne(p);
        recent += loaded;
        while (recent.size() > 30)
            recent.removeFirst();
        root.setValue(QStringLiteral("recentFiles"), recent);
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (data && data->viewMode != 1)
        data->SetMode(1, true);
}

// Removes a photograph from the list and from its opening. An index of -1, as when no row is
// current, is ignored.
void f26_Holes_ui::Unload(int a)
{
    if (a < 0 || a >= int(overlays.size()))
        return;
    // The selection is an index and the tool points at a decoration; both would be stale after the
    // removal, so it is cleared first.
    SelectOverlay(-1);
    // takeItem hands the item to the caller, hence the delete. The selection signal it may raise
    // finds list and overlays of different lengths, and my_listWidget_activated returns.
    delete list_->takeItem(a);
    const bool held = overlays[size_t(a)].holeId > 0;
    // Forgetting the count means the same file, if loaded again, starts without priority.
    if (placeCounts.value(overlays[size_t(a)].url) >= 1)
        placeCounts.remove(overlays[size_t(a)].url);
    overlays.erase(overlays.begin() + a);
    list_->setCurrentRow(std::min(a, list_->count() - 1));
    RecalcFrameViewport();
    // A photograph outside the openings is not part of the result, so removing it leaves the
    // result valid.
    if (held) {
        markOutdated();
        if (data)
            data->SetMode(1, true);
    }
}

// Changes the order of the strip only; the openings keep their photographs. Both containers remove
// first and insert second, so the target is the final index: moving 0 to 2 turns A B C D into B C
// A D.
void f26_Holes_ui::MoveOverlay(int from, int to)
{
    if (from < 0 || to < 0 || from >= int(overlays.size()) || to >= int(overlays.size()) || from == to)
        return;
    OverlayImage o = overlays[size_t(from)];
    overlays.erase(overlays.begin() + from);
    overlays.insert(overlays.begin() + to, o);
    QListWidgetItem* item = list_->takeItem(from);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
    // The selected index may now mean another photograph, so the selection is set again to the
    // moved one, or cleared if it is unplaced.
    SelectOverlay(to);
}

// Double-clicking a photograph that is not yet placed puts it into an opening; one already placed
// is left alone.
void f26_Holes_ui::my_listWidget_itemDoubleClicked(QListWidgetItem* item)
{
    const int a = list_->row(item);
    if (a < 0 || a >= int(overlays.size()) || overlays[size_t(a)].holeId > 0 || holes.empty())
        return;
    std::vector<bool> used(holes.size(), false);
    for (size_t i = 0; i < overlays.size(); ++i)
        for (size_t h = 0; h < holes.size(); ++h)
            if (int(i) != a && overlays[i].holeId == holes[h].id)
                used[h] = true;
    // If all openings are taken, all are offered again, and PlaceInHole displaces the photograph
    // in the chosen one.
    if (std::all_of(used.begin(), used.end(), [](bool u) { return u; }))
        std::fill(used.begin(), used.end(), false);
    const OverlayImage& o = overlays[size_t(a)];
    const int h = ChooseHole(used, o.previewSize.width(), o.previewSize.height());
    PlaceInHole(a, h);
}

void f26_Holes_ui::my_btnUnload_clicked() { Unload(list_->currentRow()); }

void f26_Holes_ui::keyReleaseEvent(QKeyEvent* event)
{
    if (attached && event->key() == Qt::Key_Delete && list_->currentRow() >= 0) {
        my_btnUnload_clicked();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// Handles the list's mouse events for starting drags and opening files, and the drag events of the
// list, the unload button and the GPU widget.
bool f26_Holes_ui::eventFilter(QObject* watched, QEvent* event)
{
    if (!list_ || !unload_)
        return QWidget::eventFilter(watched, event); // still being built
    const QEvent::Type t = event->type();
    if (watched == list_->viewport() && t == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Stays -1 for another button or a press on empty space, and no drag can start from there.
        pressRow_ = e->button() == Qt::LeftButton && list_->itemAt(e->pos()) ? list_->row(list_->itemAt(e->pos())) : -1;
        pressPos_ = e->globalPos();
        // Holding still for the drag time starts a drag as well.
        if (pressRow_ >= 0)
            dragTimer_.start(QApplication::startDragTime());
        return false;
    }
    if (watched == list_->viewport() && t == QEvent::MouseButtonRelease) {
        pressRow_ = -1;
        dragTimer_.stop();
        return false;
    }
    if (watched == list_->viewport() && t == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        // A move ends the hold-still start; from then on the distance decides. With a drag
        // distance of 10, a move of 6 across and 4 down is enough.
        if (pressRow_ >= 0 && e->buttons() == Qt::LeftButton)
            dragTimer_.stop();
        if (pressRow_ >= 0 && e->buttons() == Qt::LeftButton &&
            (e->globalPos() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            const int row = pressRow_;
            pressRow_ = -1;
            startDragIcon(row);
            return true;
        }
        return false;
    }
    if (watched == list_->viewport() && t == QEvent::MouseButtonDblClick) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!list_->itemAt(e->pos())) {
            LoadPhotos(QStringList());
            return true;
        }
        return false;
    }
    if (t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::DragLeave || t == QEvent::Drop) {
        // Must come before the cast below, as a leave event is not a QDropEvent and carries no
        // position or data.
        if (t == QEvent::DragLeave)
            return true;
        auto* drop = static_cast<QDropEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Global coordinates are needed because the drag may be over any of the watched widgets,
        // whichever of them received the event.
        const QPoint global = widget ? widget->mapToGlobal(drop->pos()) : QCursor::pos();
        bool accept = false;
        // On entering, only the data is tested. Refusing here because of the position would keep
        // Qt from sending the moves that find a target.
        if (t == QEvent::DragEnter)
            accept = DecodeDragRow(drop->mimeData()) >= 0;
        else if (t == QEvent::DragMove)
            accept = DropTargetAt(drop->mimeData(), global);
        else
            accept = DropRow(drop->mimeData(), global);
        if (accept)
            drop->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Finds what lies under the cursor: an opening sets dropHole, another row sets dropRow, and the
// unload button returns true with both left at -1. DropRow relies on this distinction.
bool f26_Holes_ui::DropTargetAt(const QMimeData* mime, const QPoint& global)
{
    dropHole = -1;
    dropRow = -1;
    const int row = DecodeDragRow(mime);
    if (row < 0)
        return false;
    if (window_ && window_->HasImage() && window_->GetPrimaryViewport()) {
        Zorpa::GPU::FastViewport* v = window_->GetPrimaryViewport();
        const Zorpa::IPoint p = v->ScreenToViewport(Zorpa::IPoint(global.x(), global.y()));
        QWidget* gpu = window_->GetGPUWidget();
        const bool overGpu = gpu && gpu->isVisible() && gpu->rect().contains(gpu->mapFromGlobal(global));
        if (overGpu && v->GetLocalRect().contains(QPoint(p.x, p.y))) {
            const Zorpa::DPoint image = v->ViewToImage(Zorpa::DPoint(p.x, p.y));
            // Rounding down keeps points just outside the frame outside: -0.4 becomes -1, where a
            // plain cast would give 0.
            const int x = int(std::floor(image.x)), y = int(std::floor(image.y));
            // In whole-frame mode any pixel of the frame counts as the first opening, provided
            // there is one.
            if (wholeFrame) {
                if (!holes.empty() && x >= 0 && y >= 0 && x < frame.Width() && y < frame.Height())
                    dropHole = 0;
            } else {
                for (size_t i = 0; i < holes.size() && dropHole < 0; ++i)
                    if (holes[i].Contains(x, y))
                        dropHole = int(i);
            }
            // Over the picture the search ends here, so a spot outside the openings is refused.
            return dropHole >= 0;
        }
    }
    if (unload_->isVisible() && unload_->rect().contains(unload_->mapFromGlobal(global)))
        return true;
    QWidget* vp = list_->viewport();
    const QPoint local = vp->mapFromGlobal(global);
    if (vp->isVisible() && vp->rect().contains(local)) {
        QListWidgetItem* item = list_->itemAt(local);
        const int to = item ? list_->row(item) : -1;
        // Empty space and the dragged row itself are no targets.
        if (to >= 0 && to != row) {
            dropRow = to;
            return true;
        }
    }
    return false;
}

// Looks for the target again at the drop position, then places, unloads or moves. False leaves
// everything unchanged.
bool f26_Holes_ui::DropRow(const QMimeData* mime, const QPoint& global)
{
    const int row = DecodeDragRow(mime);
    if (row < 0 || !DropTargetAt(mime, global))
        return false;
    // The target is copied and reset first, so nothing of this drop remains in the members while
    // the action runs.
    const int hole = dropHole, to = dropRow;
    dropHole = dropRow = -1;
    if (hole >= 0)
        PlaceInHole(row, hole);
    else if (to < 0)
        Unload(list_->currentRow());
    else
        MoveOverlay(row, to);
    return true;
}

// A click in an opening selects the photograph there. The position is compared with the openings
// directly, so it is in frame pixels.
void f26_Holes_ui::mouseKeyPressed(QPoint mousePos, bool pressed)
{
    if (!pressed || !data || data->viewMode != 1)
        return;
    using Zorpa::DataView::TransformTool;
    // While the tool is active, a press in any of its zones but the rotating one belongs to the
    // current photograph and must not switch the selection.
    if (transformTool_.IsActive() && transformTool_.GetZone() != TransformTool::kRotate &&
        transformTool_.GetZone() != TransformTool::kNone)
        return;
    const int own = selectedOverlay >= 0 ? overlays[size_t(selectedOverlay)].holeId : -1;
    for (const FrameHole& h : holes) {
        if (h.id <= 0 || h.id == own || !h.Contains(mousePos.x(), mousePos.y()))
            continue;
        for (size_t k = 0; k < overlays.size(); ++k)
            if (overlays[k].holeId == h.id) {
                SelectOverlay(int(k));
                const bool blocked = list_->blockSignals(true);
                // my_listWidget_activated is connected to the selection model, so blocking the
                // list alone would not stop it from selecting a second time.
                const bool blockedModel = list_->selectionModel()->blockSignals(true);
                list_->setCurrentRow(int(k));
                list_->selectionModel()->blockSignals(blockedModel);
                list_->blockSignals(blocked);
                return;
            }
        // The opening that was hit is empty: the current selection stays.
        return;
    }
}

// Takes over what the user does with the tool. While moving, the cursor decides first: over
// another opening the photograph changes place, over the list it is taken out; otherwise the new
// transform is stored.
void f26_Holes_ui::transformChanged(QPoint mousePos, QPointF offset, qreal angle, QPointF zoom)
{
    if (selectedOverlay < 0 || selectedOverlay >= int(overlays.size()))
        return;
    const int k = selectedOverlay;
    OverlayImage& o = overlays[size_t(k)];
    if (transformTool_.GetZone() == Zorpa::DataView::TransformTool::kMove) {
        bool inOwn = false;
        int other = -1;
        for (size_t i = 0; i < holes.size(); ++i) {
            if (!holes[i].Contains(mousePos.x(), mousePos.y()))
                continue;
            if (holes[i].id == o.holeId)
                inOwn = true;
            else
                other = int(i);
        }
        // Where openings overlap, the photograph's own one wins, so it does not jump while the
        // cursor is still inside it.
        if (!inOwn && other >= 0) {
            PlaceInHole(k, other);
            return;
        }
        if (list_->isVisible() && list_->rect().contains(list_->mapFromGlobal(QCursor::pos()))) {
            // Dragged onto the list: the photograph leaves its opening.
            if (o.holeId > 0) {
                o.holeId = -1;
                markOutdated();
            }
            SelectOverlay(-1);
            RecalcFrameViewport();
            return;
        }
    }
    const double w = o.fullSize.width() > 0 ? double(o.previewSize.width()) / o.fullSize.width() : 1.0;
    o.centre = offset;
    o.angle = angle;
    // Reverses the conversion in SelectOverlay: a tool zoom of 0.25 with a preview at half width
    // is stored as 0.5.
    o.zoom = QPointF(zoom.x() / w, zoom.y() / w);
    if (o.holeId > 0) {
        for (FrameHole& h : holes)
            if (h.id == o.holeId)
                h.angle = int(angle);
        markOutdated();
    }
}

void f26_Holes_ui::my_listWidget_activated(const QModelIndex& current, const QModelIndex& previous)
{
    if (!window_ || !window_->HasImage() || !data || data->viewMode != 1)
        return;
    // The signal can arrive while a photograph is being added, removed or moved. Comparing the
    // lengths and then the URLs row by row makes sure that a row number is valid as an index.
    if (list_->count() != int(overlays.size()))
        return;
    for (int r = 0; r < list_->count(); ++r)
        if (list_->item(r)->data(Qt::UserRole).toString() != overlays[size_t(r)].url)
            return;
    if (previous.isValid() && previous.row() < int(overlays.size()) && overlays[size_t(previous.row())].holeId <= 0)
        RecalcFrameViewport(); // drops the decoration of a photograph outside the openings
    if (!current.isValid() || current.row() >= int(overlays.size()) || overlays[size_t(current.row())].holeId <= 0)
        SelectOverlay(-1);
    else
        SelectOverlay(current.row());
}

// Starts a drag carrying the row number, with a faded icon under the cursor. Called after a long
// enough move or when the button is held still.
void f26_Holes_ui::startDragIcon(int row)
{
    if (row < 0 || row >= list_->count())
        return;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kMimeType), EncodeDragRow(row));
    QDrag drag(this);
    drag.setMimeData(mime);
    const int side = int(std::lround(100 * Zorpa::Style::CurrentStyleScale()));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter p(&pixmap);
        p.setOpacity(0.6);
        p.drawPixmap(0, 0, list_->item(row)->icon().pixmap(side, side));
    }
    drag.setPixmap(pixmap);
    drag.setHotSpot(QPoint(side / 2, side / 2));
    // The view's tool takes no input while the drag runs.
    if (window_)
        window_->EnableToolCursor(false, false);
    // Does not return until the drag ends, and the drop is handled in eventFilter meanwhile. The
    // row may have been moved or removed by then, so it is not used afterwards, and window_ is
    // tested again.
    drag.exec(Qt::MoveAction);
    if (window_)
        window_->EnableToolCursor(true, false);
}

// Copies what a run needs, so later edits on the page do not change the placements of that run.
// Only photographs in an opening are taken, in list order.
HolesSnapshot f26_Holes_ui::Snapshot() const
{
    HolesSnapshot s;
    s.frame = frame;
    s.holes = holes;
    s.wholeFrame = wholeFrame;
    for (const OverlayImage& o : overlays)
        if (o.holeId > 0)
            s.overlays.push_back(o);
    return s;
}
