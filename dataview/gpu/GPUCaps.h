// What the system knows of the drawing backend ("adapter") and the check
// that decides once per process whether it is good enough for the view.
//
// One record per backend kind serves the whole process. It is filled by a
// probe: the OpenGL probe makes a context and reads GL_MAX_TEXTURE_SIZE,
// GL_RENDERER, GL_VENDOR and GL_VERSION; the raster probe describes the
// QPainter backend. Tests inject their own probe to play any adapter.
#pragma once

#include "datastorage/RefCounted.h"
#include "dataview/gpu/TextureFormat.h"

#include <QString>

#include <functional>

class QWidget;

namespace Zorpa::GPU {

enum class Backend : int { Raster = 0, OpenGL = 1 };

class GPUCaps : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
{
public:
    using ptr_t = Zorpa::SharedPtr<GPUCaps, Zorpa::NeverClone<GPUCaps>>;
    // Fills the record's adapter fields; false when the adapter cannot be
    // read (set driverVersion first when the identity was read).
    using Probe = std::function<bool(GPUCaps&)>;

    GPUCaps(Backend backend, int screenNum);
    ~GPUCaps() override;

    // 0 not examined, 1 ready, -1 failed.
    int status = 0;
    Backend backend;
    int screenNum = 0;
    QString driverVersion;
    QString adapterDescription;
    QString driverFileName;
    QString deviceName;
    int maxTextureSize = -1;
    int blendStages = -1;
    int maxAnisotropy = -1;
    bool formats[kTextureFormatCount] = {};
    // Added to the positions of image tiles, quads and clip rectangles
    // ("WorkSpace/Viewport/brushError"); 0 lines pixel and texel centres up.
    float pixelOffset = 0.0f;
    int initArgument = 0;
    // Abilities the drawing code asks for.
    bool hwRasterization = false;
    bool lineTexture = false;    // lines can carry a texture (dashes, ants)
    bool destColorBlend = false; // the multi-pass contrast inversion
    bool scissorTest = false;
    QString lastError;

    // The record of a backend; screenNum -1 means the primary screen, an
    // invalid number is logged and replaced by it. Never null.
    static GPUCaps* Get(int screenNum, Backend backend);
    static GPUCaps* ForWidget(QWidget* widget, Backend backend);

    // Reads the adapter through the backend's probe.
    bool Init();
    // Formats "ERROR: ..." (with the adapter lines when ready), makes it the
    // last error while ready, logs it as critical; returns the text.
    QString ReportError(int code, const QString& message);
    QString LastError() const { return lastError; }
    void SetStatus(const QString& text, int newStatus);

    // Probes: the default ones of each backend, or an injected one.
    static void SetProbe(Backend backend, Probe probe);
    static Probe DefaultProbe(Backend backend);
    // Forgets both records and injected probes (tests).
    static void ResetAll();
};

// The outcome of the video-card check, in the log's English and in the
// user's language.
struct VideoCardCheck
{
    bool ok = false;
    bool lineTextureWarning = false; // the only shortcoming: warn once, go on
    QString logText;
    QString userText;
};

// Runs the check on caps (Init when status is 0). A ready or failed record
// answers at once from its status. On failure the user text becomes the last
// error (status -1) and the log text is logged as critical.
VideoCardCheck CheckVideoCard(GPUCaps& caps, const char* context = "Zorpa::GPU::GPUWidget");

// Where to ask for help in the failure text; a setting of the application.
QString SupportAddress();

// Whether an OpenGL renderer name (GL_RENDERER) names a renderer that runs on
// the processor (Mesa's llvmpipe, softpipe and swrast, and the like). Such a
// renderer draws the view slower than the raster backend does, because it
// does the same work on the processor behind a copy of every frame.
bool IsSoftwareRenderer(const QString& renderer);

} // namespace Zorpa::GPU
