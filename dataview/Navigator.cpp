/*
 * Shows a small fitted copy of the image with a frame around the part visible in the main view,
 * and steers that view by dragging, slider, buttons and a zoom box. User input is turned into
 * pivot and zoom calls on multi_; its signals come back to OnSyncImageZoomed and OnSyncVRect,
 * which update the controls and redraw the frame through UpdateFrame. The controls are set with
 * their signals blocked, so the answer does not start a new change. ratioX_ and ratioY_ convert
 * between the pixels of the two base images, which may differ in size. Without a controller that
 * has an image, the controls are disabled and the decorations hidden.
 */
#include "dataview/Navigator.h"

#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "core/Zoom.h"
#include "gui/ZorpaSlider.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QLocale>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::DataView {

using GPU::Decoration;
using GPU::FastViewport;

namespace {
// 33.3333 becomes 33.3. The zoom box shows and compares percentages in this form.
double oneDecimal(double v) { return std::round(v * 10.0) / 10.0; }
} // namespace

Navigator::Navigator(QWidget* parent) : QFrame(parent)
{
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("mainLayout"));
    main->setSpacing(0);
    main->setContentsMargins(6, 0, 6, 0);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("Caption"));
    QFont f = caption_->font();
    f.setBold(true);
    caption_->setFont(f);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setMinimumHeight(18);
    main->addWidget(caption_);
    pictureFrame_ = new QFrame(this);
    auto* hl = new QVBoxLayout(pictureFrame_);
    hl->setContentsMargins(0, 0, 0, 0);
    // Belongs to the picture frame as its Qt child, unlike viewport_, which has no parent and is
    // deleted in the destructor.
    gpu_ = new GPU::GPUWidget(pictureFrame_);
    gpu_->setObjectName(QStringLiteral("NavigatorGPU"));
    hl->addWidget(gpu_);
    main->addWidget(pictureFrame_, 1);
    modernSpacer_ = new QFrame(this);
    modernSpacer_->setFixedHeight(20);
    main->addWidget(modernSpacer_);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("InfoBarLayout"));
    bar->setSpacing(6);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomEdit"));
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setFixedWidth(80);
    zoomBox_->setProperty("navigatorZoomEdit", true);
    bar->addWidget(zoomBox_);
    bar->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    zoomOut_ = new QToolButton(this);
    zoomOut_->setObjectName(QStringLiteral("ZoomButtonOut"));
    zoomOut_->setFocusPolicy(Qt::NoFocus);
    zoomOut_->setAutoRaise(true);
    zoomOut_->setText(QStringLiteral("-"));
    Zorpa::Style::SetStyledIcon(zoomOut_, QStringLiteral("skin/palette-button-minus"));
    bar->addWidget(zoomOut_);
    slider_ = new GUI::ZorpaSlider(this);
    slider_->setObjectName(QStringLiteral("ZoomSlider"));
    slider_->setOrientation(Qt::Horizontal);
    // Whole steps over a position from 0 to 1: 80000 stands for 0.5.
    slider_->setRange(0, 160000);
    slider_->setSingleStep(100);
    slider_->setPageStep(8000);
    slider_->setValue(80000);
    bar->addWidget(slider_);
    zoomIn_ = new QToolButton(this);
    zoomIn_->setObjectName(QStringLiteral("ZoomButtonIn"));
    zoomIn_->setFocusPolicy(Qt::NoFocus);
    zoomIn_->setAutoRaise(true);
    zoomIn_->setText(QStringLiteral("+"));
    Zorpa::Style::SetStyledIcon(zoomIn_, QStringLiteral("skin/palette-button-plus"));
    bar->addWidget(zoomIn_);
    main->addLayout(bar);
    // Comes before the decorations are built because the shade below reads modern_. The zoom list
    // is not filled yet, since fitText_ is still empty; Retranslate does that further down.
    applyStyleVariant();

    viewport_ = new FastViewport();
    viewport_->setObjectName(QStringLiteral("NavigatorViewport"));
    viewport_->SetGPUWidget(gpu_);
    viewport_->show();
    QColor a, b;
    int cell;
    // The colours stay as they are and only the cell size is set to 4. The later colour copies
    // from the main view keep this 4 too.
    viewport_->GetCheckerboard(a, b, cell);
    viewport_->SetCheckerboard(a, b, 4);
    viewport_->GetOverlayChecker(a, b, cell);
    viewport_->SetOverlayChecker(a, b, 4);

    frame_ = std::make_unique<Decoration>();
    frame_->Reset(2, 1.0f, false, 4);
    // The last argument is the number by which UpdateFrame addresses the shape: -1 for the frame,
    // 1 to 4 for the pieces of the shade.
    frame_->AddArea(0, 0, 0, 0, false, true, -1);
    frame_->EndBuild();
    shade_ = std::make_unique<Decoration>();
    shade_->Reset(2, modern_ ? 2.0f : 1.0f, false, 4);
    for (int i = 1; i <= 4; ++i)
        shade_->AddArea(0, 0, 0, 0, true, false, i);
    shade_->EndBuild();

    connect(gpu_, &GPU::GPUWidget::ResizeGPU, this, &Navigator::OnResizeGPU);
    connect(gpu_, &QObject::destroyed, this, &Navigator::OnDestroyedGPU);
    connect(viewport_, &FastViewport::SetBaseImage, this, &Navigator::OnFitImage);
    connect(viewport_, &FastViewport::ViewportSized, this, &Navigator::OnFitImage);
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, &Navigator::OnZoomEdit);
    // Queued, so that the slot runs after the list has closed; OnZoomEdit does nothing while the
    // list is visible.
    connect(zoomBox_, QOverload<int>::of(&QComboBox::activated), this, &Navigator::OnZoomEdit, Qt::QueuedConnection);
    connect(slider_, &QSlider::valueChanged, this, &Navigator::OnZoomSlider);
    connect(slider_, &GUI::ZorpaSlider::calculateNowSignal, this, &Navigator::OnDefferedEndDrag);
    connect(slider_, &QSlider::sliderReleased, this, &Navigator::OnDefferedEndDrag);
    connect(zoomOut_, &QToolButton::clicked, this, &Navigator::OnZoomButtonOut);
    connect(zoomIn_, &QToolButton::clicked, this, &Navigator::OnZoomButtonIn);
    gpu_->installEventFilter(this);
    viewport_->ConnectDecoration(shade_.get(), 1, nullptr);
    viewport_->ConnectDecoration(frame_.get(), 1, nullptr);
    Retranslate();
    // There is no controller yet, so this disables the controls and shows 100%.
    OnSyncImageZoomed(1);
}

Navigator::~Navigator()
{
    // The GPU widget is a child and goes after this body: its signals must
    // not reach a panel that is half gone.
    if (gpu_) {
        disconnect(gpu_, nullptr, this, nullptr);
        gpu_->removeEventFilter(this);
    }
    if (viewport_) {
        // Both decorations were connected together, so one test serves for both. They must be
        // released here, because the viewport is deleted in this body while the two objects live
        // on until the members are destroyed.
        if (frame_->IsConnected()) {
            viewport_->DisconnectDecoration(frame_.get());
            viewport_->DisconnectDecoration(shade_.get());
        }
        if (image_)
            viewport_->DisconnectSource(image_);
    }
    if (multi_)
        disconnect(multi_, nullptr, this, nullptr);
    // Deleted while the GPU widget still exists; the widget goes later with the child widgets.
    delete viewport_;
}

void Navigator::Retranslate()
{
    setStatusTip(tr("NAVIGATOR_HINT"));
    caption_->setText(tr("Navigator"));
    caption_->setToolTip(tr("Navigator"));
    zoomBox_->setToolTip(tr("Scaling"));
    slider_->setToolTip(tr("Scaling"));
    zoomOut_->setToolTip(tr("Reduce Scale"));
    zoomIn_->setToolTip(tr("Increase Scale"));
    // Kept and put back at the end, because filling the list or renaming its entry can change the
    // edit field.
    const QString text = zoomBox_->currentText();
    const QString newFit = tr("Fit image");
    const QSignalBlocker block(zoomBox_);
    if (zoomBox_->count() == 0) {
        fitText_ = newFit;
        fillZoomEntries();
    } else if (zoomBox_->itemText(0) == fitText_) {
        zoomBox_->setItemText(0, newFit);
    }
    fitText_ = newFit;
    fitEditWidth();
    zoomBox_->setEditText(text);
    widenZoomList();
}

void Navigator::fillZoomEntries()
{
    const QSignalBlocker block(zoomBox_);
    // Clearing the box also empties its edit field, so the text is saved first. The fit entry must
    // stay at index 0, where Retranslate looks for it.
    const QString text = zoomBox_->currentText();
    zoomBox_->clear();
    zoomBox_->addItem(fitText_);
    for (const char* e : {"25%", "50%", "100%", "150%", "200%", "300%", "400%"})
        zoomBox_->addItem(QString::fromLatin1(e));
    if (modern_)
        for (const char* e : {"500%", "800%", "1000%", "1200%", "1600%", "3200%", "6400%"})
            zoomBox_->addItem(QString::fromLatin1(e));
    zoomBox_->setEditText(text);
    widenZoomList();
}

void Navigator::fitEditWidth()
{
    // The text field asks for the fit text's width + 6, but no more than the
    // box's field beside its arrow: a wider field would lie over the arrow
    // the style draws and take its clicks, so that only the box's last
    // pixels opened the list.
    QStyleOptionComboBox opt;
    opt.initFrom(zoomBox_);
    opt.editable = true;
    opt.frame = zoomBox_->hasFrame();
    opt.subControls = QStyle::SC_All;
    // The box keeps its fixed width; before the first layout its height may
    // not be its own yet.
    opt.rect = QRect(0, 0, zoomBox_->width(), std::max(zoomBox_->height(), zoomBox_->sizeHint().height()));
    const QRect field =
        zoomBox_->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, zoomBox_);
    const int wanted = zoomBox_->fontMetrics().horizontalAdvance(fitText_) + 6;
    // If the text wants 90 pixels and the style leaves 58, the field gets 58. Without a usable
    // width from the style the wanted width stands.
    zoomBox_->lineEdit()->setMinimumWidth(field.width() > 0 ? std::min(wanted, field.width()) : wanted);
}

void Navigator::widenZoomList()
{
    // The box is 80 pixels wide, less than its fit entry takes in a bold
    // font: its list opens as wide as its widest entry with the list's
    // frame and, when the entries outnumber the visible rows, its scroll
    // bar.
    QAbstractItemView* list = zoomBox_->view();
    if (!list)
        return;
    list->ensurePolished();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    // The classic list has 8 entries and the modern one 15, so with Qt's default of 10 visible
    // rows only the modern list needs room for the bar.
    if (zoomBox_->count() > zoomBox_->maxVisibleItems())
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    list->setMinimumWidth(width);
}

void Navigator::applyStyleVariant()
{
    const bool modern = Style::IsModernStyle();
    const bool changed = modern != modern_ || zoomBox_->count() == 0;
    // Both comparisons need the former variant, so they precede the assignment.
    const bool wasClassic = !modern_;
    modern_ = modern;
    if (auto* main = qobject_cast<QVBoxLayout*>(layout()))
        main->setContentsMargins(modern ? 0 : 6, 0, modern ? 0 : 6, 0);
    gpu_->setMinimumHeight(modern ? 130 : 0);
    pictureFrame_->setMinimumHeight(modern ? 0 : 50);
    modernSpacer_->setVisible(modern);
    // The modern styles set only the width. Coming from the classic
    // variant its height goes; between modern themes the height the owner
    // gave stays, so that a theme switch does not change the panel's height.
    if (modern && wasClassic)
        setMinimumSize(155, 0);
    else if (modern)
        setMinimumWidth(155);
    else
        setMinimumSize(155, 155);
    if (shade_)
        for (int i = 1; i <= 4; ++i)
            shade_->SetShapeOpacity(i, modern ? 2.0f : 1.0f);
    // An empty fit text means that the constructor is still running, and Retranslate will fill the
    // list.
    if (changed && !fitText_.isEmpty())
        fillZoomEntries();
}

void Navigator::SetCaptionVisible(bool visible) { caption_->setVisible(visible); }

void Navigator::SetImage(DataStorage::DataPyramid* pyramid)
{
    if (pyramid == image_ || !viewport_)
        return;
    // The pyramid is not owned: it is connected and disconnected here but never deleted.
    if (image_)
        viewport_->DisconnectSource(image_);
    image_ = pyramid;
    if (image_)
        viewport_->ConnectSource(image_, DPoint(), 0, 1.0f, 1, nullptr);
    OnFitImage();
    // OnFitImage returns early without an image, so the ratios and the frame are brought up to
    // date here in that case as well.
    OnSyncVRect();
}

bool Navigator::following() const { return multi_ && multi_->HasImage(); }

void Navigator::hideDecorations()
{
    frame_->SetVisible(false);
    shade_->SetVisible(false);
}

void Navigator::setControlsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{zoomBox_, slider_, zoomOut_, zoomIn_})
        if (w->isEnabled() != on)
            w->setEnabled(on);
}

void Navigator::SetMultiViewport(MultiViewport* m)
{
    if (m == multi_)
        return;
    // The controller is held by a plain pointer and its destruction is not watched. Its owner has
    // to pass null here before deleting it.
    if (multi_)
        disconnect(multi_, nullptr, this, nullptr);
    // A drag begun on the former view must not go on to move the new one.
    dragging_ = false;
    hideDecorations();
    multi_ = m;
    if (!m) {
        OnSyncImageZoomed(1);
        return;
    }
    connect(m, &MultiViewport::SetBaseImage, this, &Navigator::OnSetBaseImage);
    connect(m, &MultiViewport::ImageZoomed, this, &Navigator::OnSyncImageZoomed);
    connect(m, &MultiViewport::ViewportSized, this, &Navigator::OnSyncVRect);
    connect(m, &MultiViewport::ViewportMoved, this, &Navigator::OnSyncVRect);
    connect(m, &MultiViewport::EffectSchemeChanged, this, &Navigator::OnSyncViewportEffectSchemeChanged);
    // Later colour changes arrive one by one through the signal, so the present ones have to be
    // fetched once. The stripes keep the main view's cell size, while the two checkerboards stay
    // at 4.
    if (FastViewport* v = m->GetViewport(0)) {
        viewport_->SetMaskColor(v->GetMaskColor());
        QColor a, b;
        int cell;
        v->GetStripes(a, b, cell);
        viewport_->SetStripes(a, b, cell);
        v->GetOverlayChecker(a, b, cell);
        viewport_->SetOverlayChecker(a, b, 4);
        v->GetCheckerboard(a, b, cell);
        viewport_->SetCheckerboard(a, b, 4);
    }
    OnSyncImageZoomed(m->GetImageZoom());
    if (m->HasImage())
        UpdateFrame();
}

void Navigator::OnSyncVRect()
{
    // Set back first, so that no ratio of a former image survives when the sizes match or one is
    // missing.
    ratioX_ = ratioY_ = 1;
    if (following()) {
        const ISize M = multi_->GetBaseImageSize();
        const ISize N = viewport_->GetBaseImageSize();
        if (M != N && N.w > 0 && N.h > 0) {
            // A main image of 4000 x 3000 over a navigator image of 1000 x 750 gives 4 for both
            // axes.
            ratioX_ = double(M.w) / N.w;
            ratioY_ = double(M.h) / N.h;
        }
        setControlsEnabled(true);
        // Before the first fit the small viewport has no settled mapping in which a frame could be
        // placed.
        if (fitted_)
            UpdateFrame();
    } else {
        setControlsEnabled(false);
        dragging_ = false;
        hideDecorations();
    }
}

void Navigator::OnSyncImageZoomed(double z)
{
    OnSyncVRect();
    // Without an image only the neutral 100% is shown; other values leave the slider and the text
    // unchanged.
    if (!following() && z != 1.0)
        return;
    // Without the block the slider would call OnZoomSlider and replace the exact zoom with the one
    // of its nearest step.
    const QSignalBlocker bs(slider_), bb(zoomBox_);
    slider_->setValue(slider_->minimum() + int((slider_->maximum() - slider_->minimum()) * ZoomToSlider(z)));
    // In the widget's locale (the interface language's decimal separator),
    // as the edit is read back.
    QLocale figures = locale();
    figures.setNumberOptions(QLocale::OmitGroupSeparator);
    // Format 'g' drops trailing zeros: 1.0 gives 100% and 0.333333 gives 33.3%. The 15 digits keep
    // large values such as 6400% out of exponent form.
    zoomBox_->setEditText(figures.toString(oneDecimal(z * 100), 'g', 15) + QLatin1Char('%'));
}

void Navigator::OnZoomEdit()
{
    // Opening the list takes the focus from the edit field and can end the editing; that is not
    // yet an entry by the user.
    if (!following() || zoomBox_->view()->isVisible())
        return;
    const QString text = zoomBox_->currentText();
    if (text == fitText_) {
        multi_->Fit2Viewport(false);
        // Called directly because the fit may leave the zoom as it was, and then no signal would
        // replace the fit text with the percentage.
        OnSyncImageZoomed(multi_->GetImageZoom());
        multi_->EmitDefferedUpdate(true);
        return;
    }
    // Everything from the first percent sign on is dropped: "150 %" is read as 150.
    const QString number = text.section(QLatin1Char('%'), 0, 0).trimmed();
    bool ok = false;
    double v = locale().toDouble(number, &ok);
    // Second attempt with a decimal point, for figures such as 12.5 that the widget's locale may
    // reject.
    if (!ok)
        v = number.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return;
    v = oneDecimal(v);
    // The field shows a rounded figure. Leaving it untouched at 33.3% must not turn a zoom of
    // 0.333333 into 0.333, so values equal to one decimal count as unchanged. Text that is no
    // finite number is ignored above.
    if (v == oneDecimal(multi_->GetImageZoom() * 100))
        return;
    multi_->SetImageZoom(v / 100.0, true);
    multi_->EmitDefferedUpdate(true);
}

void Navigator::OnZoomSlider(int value)
{
    if (!following())
        return;
    // Maps the slider to 0 to 1, so 40000 gives 0.25. No deferred update is requested for the
    // single steps; OnDefferedEndDrag does this once the slider comes to rest.
    const double t = double(value - slider_->minimum()) / (slider_->maximum() - slider_->minimum());
    multi_->SetImageZoom(SliderToZoom(t), true);
}

void Navigator::OnDefferedEndDrag()
{
    // Serves two slider signals. The argument false marks the end of a drag, whereas clicks and
    // typed values pass true.
    if (multi_)
        multi_->EmitDefferedUpdate(false);
}

void Navigator::OnZoomButtonOut()
{
    if (!following())
        return;
    multi_->SetImageZoom(ZoomStepDown(multi_->GetImageZoom()), true);
    multi_->EmitDefferedUpdate(true);
}

void Navigator::OnZoomButtonIn()
{
    if (!following())
        return;
    multi_->SetImageZoom(ZoomStepUp(multi_->GetImageZoom()), true);
    multi_->EmitDefferedUpdate(true);
}

void Navigator::OnFitImage()
{
    if (!viewport_ || !viewport_->HasBaseImage())
        return;
    // Set before the sync below, since OnSyncVRect draws the frame only when this is true. The
    // slot also runs on a resize, which keeps the whole image in view and the frame in the right
    // place.
    fitted_ = true;
    viewport_->FitImage(false);
    if (multi_)
        OnSyncImageZoomed(multi_->GetImageZoom());
}

void Navigator::OnSetBaseImage()
{
    // A new main image can change the ratios, the zoom and the enabled state; this one call renews
    // all three, as it runs OnSyncVRect first.
    if (multi_)
        OnSyncImageZoomed(multi_->GetImageZoom());
    viewport_->Repaint(1);
}

void Navigator::OnResizeGPU(int w, int h)
{
    if (viewport_)
        viewport_->SetViewportRect(IRect(0, 0, w, h));
}

void Navigator::OnDestroyedGPU()
{
    if (viewport_)
        viewport_->SetGPUWidget(nullptr);
    // The destructor and event() test this pointer, so neither touches the destroyed widget.
    gpu_ = nullptr;
}

void Navigator::OnSyncViewportEffectSchemeChanged(int effect)
{
    FastViewport* v = multi_ ? multi_->GetViewport(0) : nullptr;
    if (!v)
        return;
    QColor a, b;
    int cell;
    // The number tells which colour group has changed, and just that group is copied. Unknown
    // numbers are ignored.
    switch (effect) {
    case 0: viewport_->SetBackgroundColor(v->GetBackgroundColor()); break;
    case 1:
        v->GetCheckerboard(a, b, cell);
        viewport_->SetCheckerboard(a, b, 4);
        break;
    case 2:
        v->GetOverlayChecker(a, b, cell);
        viewport_->SetOverlayChecker(a, b, 4);
        break;
    case 3: viewport_->SetMaskColor(v->GetMaskColor()); break;
    case 4:
        v->GetStripes(a, b, cell);
        viewport_->SetStripes(a, b, cell);
        break;
    default: break;
    }
}

void Navigator::UpdateFrame()
{
    if (!multi_) {
        hideDecorations();
        return;
    }
    const DRect R = multi_->GetVisibleImageRect(true);
    const ISize vs = multi_->GetViewSize();
    if (R.IsEmpty() || vs.w <= 0 || vs.h <= 0) {
        hideDecorations();
        return;
    }
    // The visible part is converted from main image pixels to navigator image pixels and then to
    // the view. With a ratio of 4, (400, 300) to (2400, 1800) becomes (100, 75) to (600, 450)
    // before the view mapping.
    DRect f = viewport_->ImageRectToView(DRect(R.x1 / ratioX_, R.y1 / ratioY_, R.x2 / ratioX_, R.y2 / ratioY_));
    // One pixel wider: left and right only with the modern styles.
    const double dy = modern_ ? 0.0 : 1.0;
    f = DRect(f.x1 - 1, f.y1 - dy, f.x2 + 1, f.y2 + dy);
    const QColor colour = dragging_ ? dragColor_
                          : modern_ ? Style::StyleColor(Style::NavigatorImageFrameColor, frameColor_)
                                    : frameColor_;
    frame_->BeginUpdate();
    frame_->SetShapeColor(-1, colour);
    // The shape is described from (0, 0) and moved by the transform. Its far corner is inclusive,
    // hence the - 1: a width of 50 runs from 0 to 49.
    frame_->SetAreaRect(-1, 0, 0, f.Width() - 1, f.Height() - 1, false);
    frame_->SetTransform(DAffineTransform::Translation(f.x1, f.y1));
    frame_->EndUpdate();
    frame_->SetVisible(true);
    // A nearly invisible or nearly opaque shade is not drawn at all; the frame remains.
    if (shadeColor_.alpha() < 10 || shadeColor_.alpha() > 240) {
        shade_->SetVisible(false);
        return;
    }
    const ISize b = viewport_->GetBaseImageSize();
    IRect area = viewport_->ImageRectToView(IRect(0, 0, b.w, b.h));
    area.Intersect(IRect(0, 0, viewport_->GetViewportWidth(), viewport_->GetViewportHeight()));
    IRect pieces[4];
    // Cuts the frame out of the visible image area, which leaves up to four rectangles around it.
    // A frame inside the image on all sides leaves four; one that covers the whole image leaves
    // none, and the shade is hidden.
    const int n = area.Subtract(RoundRect(f), pieces);
    shade_->BeginUpdate();
    for (int i = 0; i < 4; ++i) {
        if (i < n) {
            shade_->SetShapeColor(i + 1, shadeColor_);
            shade_->SetAreaRect(i + 1, pieces[i].x1, pieces[i].y1, pieces[i].x2 - 1, pieces[i].y2 - 1, true);
            shade_->SetShapeVisible(i + 1, true);
        } else {
            // Pieces left over from an earlier, larger count would otherwise stay on screen.
            shade_->SetShapeVisible(i + 1, false);
        }
    }
    shade_->EndUpdate();
    shade_->SetVisible(n > 0);
}

DPoint Navigator::pointerImage(const QPoint& pos) const
{
    // The way back from UpdateFrame: widget pixel, viewport pixel, navigator image, main image.
    // With a ratio of 4, navigator pixel 150 is main pixel 600.
    const IRect r = viewport_->GetViewportRect();
    const DPoint p = viewport_->ViewToImage(DPoint(pos.x() - r.x1, pos.y() - r.y1), nullptr);
    return DPoint(p.x * ratioX_, p.y * ratioY_);
}

bool Navigator::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != gpu_ || !following() || !isEnabled())
        return QFrame::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            break;
        // Set before the frame is redrawn, so that UpdateFrame picks the drag colour.
        dragging_ = true;
        const DPoint P = pointerImage(m->pos());
        const IRect r = viewport_->GetViewportRect();
        const std::vector<int> hit = frame_->HitTest(DPoint(m->pos().x() - r.x1, m->pos().y() - r.y1), 0);
        if (!hit.empty()) {
            const DPoint pv = multi_->GetImagePivot();
            // Remembers how far the pivot lies from the pointer, so the frame does not jump when
            // grabbed off centre. With the pivot at 2000 and the pointer at 1900 the offset is
            // 100; moving the pointer to 2100 puts the pivot at 2200.
            grabX_ = pv.x - P.x;
            grabY_ = pv.y - P.y;
            UpdateFrame();
        } else {
            // A press beside the frame centres the view on that point, so the following moves need
            // no offset. The frame comes back through UpdateFrame when the controller reports the
            // move.
            grabX_ = grabY_ = 0;
            frame_->SetVisible(false);
            multi_->SetImagePivot(P, true);
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (!dragging_)
            break;
        auto* m = static_cast<QMouseEvent*>(e);
        const DPoint P = pointerImage(m->pos());
        // The frame is not moved here: the controller's ViewportMoved signal leads to UpdateFrame,
        // so the frame shows the pivot that was really taken.
        multi_->SetImagePivot(DPoint(P.x + grabX_, P.y + grabY_), true);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !dragging_)
            break;
        // Cleared before UpdateFrame, which then returns to the normal colour. The deferred update
        // is requested only now, once for the whole drag.
        dragging_ = false;
        UpdateFrame();
        multi_->EmitDefferedUpdate(false);
        return true;
    }
    default: break;
    }
    return QFrame::eventFilter(watched, e);
}

bool Navigator::event(QEvent* e)
{
    if (e->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(e)->reason() != QContextMenuEvent::Keyboard) {
        // Marked as ignored so that Qt offers the event to the parent widget, whose menu can then
        // open. A request from the keyboard takes the normal path.
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::LanguageChange && caption_)
        Retranslate();
    // The percentage is written again with the decimal separator of the new locale, in which
    // OnZoomEdit will read it.
    if (e->type() == QEvent::LocaleChange && zoomBox_ && multi_)
        OnSyncImageZoomed(multi_->GetImageZoom());
    if (e->type() == QEvent::MouseTrackingChange && gpu_)
        gpu_->setMouseTracking(hasMouseTracking());
    if (e->type() == QEvent::StyleChange && zoomBox_) {
        // A style change can bring a new font, so the bold caption is derived from it again. The
        // list is widened even if its entries stay, because the font and the frame width count in
        // its size; the frame is redrawn for its colour and height.
        QFont f = font();
        f.setBold(true);
        caption_->setFont(f);
        fitEditWidth();
        applyStyleVariant();
        widenZoomList();
        if (multi_)
            UpdateFrame();
    }
    return QFrame::event(e);
}

} // namespace Zorpa::DataView
