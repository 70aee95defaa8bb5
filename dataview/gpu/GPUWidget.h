// The widget on which every image view is drawn.
//
// A GPUWidget owns one drawing device (GPUDevice), made when it is first
// shown and dropped when it is hidden, and drives the frame: on every
// repaint it asks its listeners (the fast viewports) whether anything must be
// drawn (TestPaintGPU), lets them draw (PaintGPU) and shows the result. It
// draws nothing itself except, when no device can be had, the reason as text
// in white on blue.
//
// Backend: "WorkSpace/Viewport/backend" ("auto", "opengl", "raster"), with
// the environment variable ZORPA_VIEW_BACKEND taking precedence. auto takes
// OpenGL when a context can be made on a renderer of the graphics card, and
// raster when no context can be made or the renderer runs on the processor
// (IsSoftwareRenderer: a software OpenGL draws a frame slower than raster). In OpenGL the drawing
// happens in a child QOpenGLWidget that lets mouse events through to this
// widget; in raster the widget keeps a premultiplied QImage and shows it.
#pragma once

#include "dataview/gpu/GPUCaps.h"
#include "dataview/gpu/GPUDevice.h"

#include <QCursor>
#include <QWidget>

#include <memory>
#include <vector>

namespace Zorpa::GPU {

class GLSurface;

class GPUWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GPUWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GPUWidget() override;

    // The backend the settings and the environment ask for (auto resolved).
    static Backend ChosenBackend();
    // Text of the setting/environment value: "auto", "opengl" or "raster".
    static QString BackendSetting();
    // Tests and tools: force a backend for widgets made from now on
    // (nullptr: back to the setting).
    static void SetBackendOverride(const Backend* backend);
    // Whether an OpenGL 3.3 core context can be made here (tested once).
    static bool OpenGLAvailable();
    // Whether that context's renderer is not a software one (tested once,
    // with OpenGLAvailable); what auto takes OpenGL for. False without a
    // context on an X server that the start's display check found without
    // direct rendering (XServerDirectRendering).
    static bool HardwareOpenGLAvailable();

    Backend BackendKind() const { return backend_; }

    // Draws one frame (also called by the paint event).
    virtual void UpdateGPU();
    // The gate of every drawing sequence: on the widget's thread makes its
    // device current and answers whether it is usable; elsewhere logs
    // "Attempt call GPU function from other thread" and refuses.
    bool CheckThread();
    void DoneCurrent();
    // Emits CleanupGPU after the device released its own resources.
    void ReleaseGPUResources(bool onlyVRAM_Objects);
    bool IsDeviceUsable() const;
    // Asks the window system for a frame soon.
    void RequestUpdate();
    // Paints now when possible, else as soon as possible.
    void RequestPaint();
    bool CheckVideoCard();

    GPUDevice* Device() const { return device_.get(); }
    GPUCaps* Caps() const { return caps_; }
    GPUDevice* GetDeviceContext() const { return device_.get(); }

    // The last frame as ARGB32 premultiplied (null without a device).
    QImage GrabFrame();
    // Test hook: play a lost or not-reset device on the next frames.
    void ForceDeviceState(GPUDevice::State state);
    bool ForceRepaintPending() const { return forceRepaint_; }

    // Cursor stack of the view tools.
    void PushCursor();
    void PopCursor();
    void RestoreCursor();
    void SetBlankCursor();
    void SetGPUCursor(const QCursor& cursor);

signals:
    void ResizeGPU(int w, int h);
    void VisibleChanged(bool show);
    void ScreenChanged();
    void CleanupGPU(bool onlyVRAM_Objects);
    void TestPaintGPU(bool forceRepaint, int* paints, int* present);
    void PaintGPU();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class GLSurface;
    void makeDevice();
    void dropDevice();
    // The state machine run on every MakeCurrent.
    void doCurrentContext();
    void frame();

    Backend backend_;
    GPUCaps* caps_ = nullptr;
    std::unique_ptr<GPUDevice> device_;
    GLSurface* surface_ = nullptr;
    bool forceRepaint_ = true;
    // bit 0: states must be set again (after a reset); bit 1: fresh device.
    int reinitFlags_ = 2;
    int currentDepth_ = 0;
    struct CursorEntry
    {
        bool hadCursor;
        QCursor cursor;
    };
    std::vector<CursorEntry> cursors_;
    QCursor blankCursor_;
    bool blankMade_ = false;
};

} // namespace Zorpa::GPU
