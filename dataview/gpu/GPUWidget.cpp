/*
 * Hosts a drawing device in a Qt widget: it picks the backend, makes the device on show, drops it
 * on hide and turns paint requests into frames that listeners fill through signals. Raster frames
 * run inside paintEvent and are then copied to the widget, while OpenGL frames come from a child
 * surface whose paintGL calls back into frame(). CheckThread makes the device current and
 * DoneCurrent undoes that, with currentDepth_ counting the open calls. reinitFlags_ and
 * forceRepaint_ carry the need for a full redraw over to the next frame.
 */
#include "dataview/gpu/GPUWidget.h"

#include "core/DisplayCheck.h"
#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "dataview/gpu/GLDevice.h"
#include "dataview/gpu/GpuLog.h"
#include "dataview/gpu/RasterDevice.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QThread>

namespace Zorpa::GPU {

// The child that hosts the OpenGL drawing; mouse events pass through it to
// the GPU widget.
class GLSurface : public QOpenGLWidget
{
public:
    explicit GLSurface(GPUWidget* owner) : QOpenGLWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keeps the previous picture between paints, which matters because frame() may run without
        // any listener drawing.
        setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        QSurfaceFormat f;
        f.setVersion(3, 3);
        f.setProfile(QSurfaceFormat::CoreProfile);
        f.setDepthBufferSize(24);
        f.setStencilBufferSize(8);
        // The format has to be set before the surface is first shown, since that is when Qt
        // creates the context.
        setFormat(f);
    }
    // True while paintGL runs; UpdateGPU reads it to avoid a repaint from within a paint.
    bool inPaint = false;

protected:
    void initializeGL() override
    {
        // The device must release its OpenGL objects while their context still exists and is
        // current. With owner_ as the receiver, the widget's destructor can cut this connection.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, owner_, [this]() {
            makeCurrent();
            owner_->dropDevice();
            doneCurrent();
        });
    }
    void paintGL() override
    {
        inPaint = true;
        owner_->frame();
        inPaint = false;
    }

private:
    GPUWidget* owner_;
};

namespace {

// The override holds for the whole process; g_override counts only while this is true.
bool g_hasOverride = false;
Backend g_override = Backend::Raster;

} // namespace

QString GPUWidget::BackendSetting()
{
    // The environment variable outranks the stored setting, which is read only when the variable
    // is unset or blank.
    QString v = qEnvironmentVariable("ZORPA_VIEW_BACKEND").trimmed().toLower();
    if (v.isEmpty()) {
        if (auto* app = ZorpaApplication::instance())
            v = app->SettingsStore()->value("WorkSpace/Viewport/backend", QStringLiteral("auto")).toString().toLower();
    }
    if (v == QLatin1String("gl"))
        v = QStringLiteral("opengl");
    // Unknown words, and the empty text left when there is no application object, end up as
    // "auto".
    if (v != QLatin1String("opengl") && v != QLatin1String("raster"))
        v = QStringLiteral("auto");
    return v;
}

namespace {

// The OpenGL probe's answer, made once per process: 0 no context, 1 a
// software renderer, 2 a renderer of the graphics card.
int OpenGLKind()
{
    static const int kind = [] {
        GPUCaps probe(Backend::OpenGL, 0);
        if (!OpenGLProbe(probe))
            return 0;
        if (!probe.hwRasterization)
            qCInfo(lcDv).noquote() << "OpenGL renderer" << probe.adapterDescription
                                   << "runs on the processor: the view draws with the raster backend";
        return probe.hwRasterization ? 2 : 1;
    }();
    return kind;
}

} // namespace

bool GPUWidget::OpenGLAvailable() { return OpenGLKind() > 0; }

namespace {

// An X server that offers no direct rendering (a virtual one) leaves OpenGL
// to the processor whatever the probe would find: no context is made to
// know it. Making one loads the driver, about a fifth of the start under
// Xvfb.
bool SoftwareOnlyDisplay()
{
    static const bool softwareOnly = [] {
        // Only an answer of exactly 0 counts, and only on the xcb platform, where Qt itself draws
        // through the X server.
        const bool none = XServerDirectRendering() == 0 && QGuiApplication::platformName() == QLatin1String("xcb");
        if (none)
            qCInfo(lcDv) << "the X server offers no direct rendering: the view draws with the raster backend";
        return none;
    }();
    return softwareOnly;
}

} // namespace

// The order matters: on a software-only display the short circuit keeps OpenGLKind from creating a
// context.
bool GPUWidget::HardwareOpenGLAvailable() { return !SoftwareOnlyDisplay() && OpenGLKind() == 2; }

Backend GPUWidget::ChosenBackend()
{
    if (g_hasOverride)
        return g_override;
    const QString v = BackendSetting();
    if (v == QLatin1String("raster"))
        return Backend::Raster;
    // An explicit "opengl" is taken without probing, so it also accepts a software renderer; only
    // "auto" insists on hardware.
    if (v == QLatin1String("opengl"))
        return Backend::OpenGL;
    return HardwareOpenGLAvailable() ? Backend::OpenGL : Backend::Raster;
}

// Affects widgets constructed afterwards, because the constructor reads the choice into backend_.
// Null removes the override.
void GPUWidget::SetBackendOverride(const Backend* backend)
{
    g_hasOverride = backend != nullptr;
    if (backend)
        g_override = *backend;
}

GPUWidget::GPUWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), backend_(ChosenBackend())
{
    caps_ = GPUCaps::ForWidget(this, backend_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    setForegroundRole(QPalette::HighlightedText);
    setFocusPolicy(Qt::WheelFocus);
    QPalette pal = palette();
    // Set for all three groups, so that the message drawn by paintEvent looks the same whether or
    // not the window is active or enabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setBrush(group, QPalette::Highlight, Qt::blue);
        pal.setBrush(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(pal);
    setFont(QFont(QStringLiteral("Arial"), 10));
}

GPUWidget::~GPUWidget()
{
    if (device_ && CheckThread()) {
        ReleaseGPUResources(false);
        DoneCurrent();
    }
    // The DoneCurrent above may have let go of the context, but destroying the device still needs
    // it.
    if (surface_ && surface_->context())
        surface_->makeCurrent();
    device_.reset();
    if (surface_) {
        // The surface's context announces its end to this widget: cut that
        // before the surface goes, while this object is still whole.
        if (surface_->context()) {
            disconnect(surface_->context(), nullptr, this, nullptr);
            surface_->doneCurrent();
        }
        // Deleted here because QWidget's destructor would remove the child only after this class's
        // members are gone.
        delete surface_;
        surface_ = nullptr;
    }
}

bool GPUWidget::CheckVideoCard()
{
    // Read before the check, which may fill in the status: the warning box appears only if no
    // status was known beforehand.
    const bool hadStatus = caps_->status != 0;
    const VideoCardCheck r = ::Zorpa::GPU::CheckVideoCard(*caps_);
    if (!hadStatus && r.lineTextureWarning) {
        QMessageBox box(QMessageBox::Critical, GetLocalizedProductName(), r.userText, QMessageBox::Ok);
        box.exec();
    }
    return r.ok;
}

void GPUWidget::makeDevice()
{
    if (device_ || !CheckVideoCard())
        return;
    if (backend_ == Backend::Raster) {
        device_ = std::make_unique<RasterDevice>(caps_);
        // Any value other than 0 makes the next frame a full repaint; bit 0 is kept for the reset
        // in doCurrentContext.
        reinitFlags_ = 2;
        forceRepaint_ = true;
        return;
    }
    if (!surface_) {
        surface_ = new GLSurface(this);
        surface_->setGeometry(rect());
        surface_->show();
    }
    // Showing the surface can paint it at once, and that first frame makes
    // the device (CheckThread): it is kept. Replacing it here would destroy
    // the device the viewports just built their patterns and tiles on.
    if (!device_ && surface_->context()) {
        surface_->makeCurrent();
        device_ = GLDevice::CreateForWidget(caps_, surface_);
        surface_->doneCurrent();
        reinitFlags_ = 2;
        forceRepaint_ = true;
    }
}

// Runs on hide and when the OpenGL context ends. The surface itself stays, so a later show only
// has to make a new device.
void GPUWidget::dropDevice()
{
    if (!device_)
        return;
    if (CheckThread()) {
        ReleaseGPUResources(false);
        DoneCurrent();
    }
    device_.reset();
}

// Besides checking the thread, this creates a missing OpenGL device as soon as the surface has a
// context, so a paint that arrives before makeDevice has finished still finds one.
bool GPUWidget::CheckThread()
{
    if (QThread::currentThread() != thread()) {
        qCCritical(lcDv, "Attempt call GPU function from other thread\n");
        return false;
    }
    if (!device_ && backend_ == Backend::OpenGL && surface_ && surface_->context()) {
        surface_->makeCurrent();
        device_ = GLDevice::CreateForWidget(caps_, surface_);
        reinitFlags_ = 2;
        forceRepaint_ = true;
    }
    if (!device_)
        return false;
    // From here on the device is current and counted, even if its state makes the result false;
    // that is why frame() calls DoneCurrent on its failure path too.
    device_->MakeCurrent();
    ++currentDepth_;
    doCurrentContext();
    return device_->DeviceState() == GPUDevice::DeviceOk;
}

void GPUWidget::DoneCurrent()
{
    // A call with nothing open, as after a CheckThread that found no device, does nothing.
    if (!device_ || currentDepth_ <= 0)
        return;
    --currentDepth_;
    device_->DoneCurrent();
}

void GPUWidget::doCurrentContext()
{
    switch (device_->DeviceState()) {
    case GPUDevice::DeviceNotReset:
        // The device must be reset: objects in video memory go first, the
        // next frame sets every state again and redraws everything.
        if (!(reinitFlags_ & 1)) {
            // Set before the release, because a CleanupGPU listener may call CheckThread and
            // arrive here again while the state is still DeviceNotReset.
            reinitFlags_ |= 1;
            ReleaseGPUResources(true);
        }
        // With the state back at DeviceOk, the CheckThread in progress returns true and the same
        // frame can already draw.
        device_->ForceDeviceState(GPUDevice::DeviceOk);
        break;
    case GPUDevice::DeviceLost: break;
    default: break;
    }
}

void GPUWidget::ReleaseGPUResources(bool onlyVRAM_Objects)
{
    if (!device_)
        return;
    device_->ReleaseResources(onlyVRAM_Objects);
    emit CleanupGPU(onlyVRAM_Objects);
}

// A lost or not yet reset device still counts as usable, since it can recover; only DeviceFailed
// is final.
bool GPUWidget::IsDeviceUsable() const { return device_ && device_->DeviceState() != GPUDevice::DeviceFailed; }

void GPUWidget::RequestUpdate()
{
    // With OpenGL the child surface does the drawing, so the update has to go to it and not to
    // this widget.
    if (surface_)
        surface_->update();
    else
        update();
}

void GPUWidget::RequestPaint() { RequestUpdate(); }

void GPUWidget::ForceDeviceState(GPUDevice::State state)
{
    if (device_)
        device_->ForceDeviceState(state);
}

// Draws at once instead of scheduling like RequestUpdate. Inside paintGL it calls frame()
// directly, and BeginFrame refuses if a frame is already open.
void GPUWidget::UpdateGPU()
{
    if (testAttribute(Qt::WA_UpdatesDisabled) || !device_)
        return;
    if (surface_) {
        if (surface_->inPaint)
            frame();
        else
            surface_->repaint();
        return;
    }
    repaint();
}

void GPUWidget::frame()
{
    if (testAttribute(Qt::WA_UpdatesDisabled) || !isVisible())
        return;
    // OpenGL draws in device pixels: an 800 x 600 surface at a ratio of 1.5 gives a target of 1200
    // x 900.
    const QSize size = surface_ ? surface_->size() * surface_->devicePixelRatioF() : this->size();
    if (CheckThread()) {
        if (reinitFlags_ != 0) {
            reinitFlags_ = 0;
            forceRepaint_ = true;
        }
        if (device_->BeginFrame(size)) {
            int paints = 0;
            int present = 0;
            // Listeners answer through the two integers: whether anything needs painting and
            // whether to present the result. forceRepaint_ is cleared only after a real paint, so
            // an unanswered request carries over to the next frame.
            emit TestPaintGPU(forceRepaint_, &paints, &present);
            if (paints != 0) {
                emit PaintGPU();
                forceRepaint_ = false;
            }
            // Tested again because a listener may have hidden the widget, which drops the device
            // in the middle of the frame.
            if (device_)
                device_->EndFrame(present != 0);
        }
        DoneCurrent();
        return;
    }
    // A lost device is tried again by asking for another paint.
    if (device_ && device_->DeviceState() == GPUDevice::DeviceLost)
        RequestUpdate();
    DoneCurrent();
}

QImage GPUWidget::GrabFrame()
{
    if (!device_ && !surface_)
        return QImage();
    // grabFramebuffer renders the surface again before reading it; the conversion gives the same
    // pixel format as ReadFrame.
    if (surface_)
        return surface_->grabFramebuffer().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return device_->ReadFrame();
}

bool GPUWidget::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ScreenChangeInternal: emit ScreenChanged(); break;
    case QEvent::Show:
        // The device is made before VisibleChanged(true) and dropped before VisibleChanged(false),
        // so listeners see the state that matches the signal.
        if (!device_)
            makeDevice();
        emit VisibleChanged(true);
        break;
    case QEvent::Hide:
        if (device_)
            dropDevice();
        emit VisibleChanged(false);
        break;
    default: break;
    }
    return QWidget::event(e);
}

void GPUWidget::paintEvent(QPaintEvent*)
{
    if (device_ && backend_ == Backend::Raster && IsDeviceUsable()) {
        frame();
        QPainter p(this);
        // Copied on every paint event, even when the frame drew nothing new, because Qt may need
        // the widget's area filled again.
        p.drawImage(0, 0, static_cast<RasterDevice*>(device_.get())->Target());
        return;
    }
    // A visible surface covers the whole widget. Otherwise the last capability error is written on
    // the highlight colour.
    if (surface_ && surface_->isVisible())
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().brush(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
    p.setFont(font());
    p.drawText(QRect(1, 1, width(), height()), Qt::AlignLeft | Qt::TextWordWrap, caps_->LastError());
}

void GPUWidget::resizeEvent(QResizeEvent* e)
{
    if (e->size() != e->oldSize())
        forceRepaint_ = true;
    // The surface is resized before ResizeGPU goes out, so listeners already find it at its new
    // size.
    if (surface_)
        surface_->setGeometry(rect());
    emit ResizeGPU(e->size().width(), e->size().height());
}

// Also records whether the widget had a cursor of its own, so that restoring can return to the
// parent's cursor with unsetCursor.
void GPUWidget::PushCursor() { cursors_.push_back({testAttribute(Qt::WA_SetCursor), cursor()}); }

void GPUWidget::PopCursor()
{
    if (cursors_.empty())
        return;
    // Restoring comes first, because RestoreCursor reads the entry that is removed next.
    RestoreCursor();
    cursors_.pop_back();
}

void GPUWidget::RestoreCursor()
{
    if (cursors_.empty())
        return;
    const CursorEntry& e = cursors_.back();
    if (e.hadCursor)
        setCursor(e.cursor);
    else
        unsetCursor();
}

void GPUWidget::SetBlankCursor()
{
    // Without a usable device the pointer stays visible as an arrow.
    if (!IsDeviceUsable()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (!blankMade_) {
        QPixmap pm(32, 32);
        pm.fill(Qt::white);
        // Masking out white in an all-white pixmap leaves every pixel transparent. The cursor is
        // built once and then reused.
        pm.setMask(pm.createMaskFromColor(Qt::white));
        blankCursor_ = QCursor(pm, 0, 0);
        blankMade_ = true;
    }
    setCursor(blankCursor_);
}

void GPUWidget::SetGPUCursor(const QCursor& c)
{
    if (c.shape() == Qt::BlankCursor)
        SetBlankCursor();
    else
        setCursor(c);
}

} // namespace Zorpa::GPU
