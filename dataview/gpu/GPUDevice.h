// The device through which every image view draws.
//
// One interface, two backends that draw the same picture: OpenGL 3.3 core
// (GLDevice, the program's default) and QPainter on a premultiplied QImage
// with own spans where QPainter lacks a mode (RasterDevice). A device belongs
// to one GUI widget (GPUWidget) or, in tests and tools, to an offscreen
// target of a fixed size (CreateOffscreen).
//
// Coordinates: viewport pixels, origin at the top-left of the current
// viewport, y down; pixel (i, j) covers [i, i + 1) x [j, j + 1). A quad from
// 0 to 128 covers pixels 0..127 and its texels' centres meet the pixels'
// centres. Lines are 1 pixel wide.
//
// Frame: BeginFrame ... EndFrame on the current device (MakeCurrent /
// DoneCurrent bracket every sequence of calls, also outside frames, e.g. to
// fill textures). Between them: SetViewport/PushViewport/PopViewport,
// Clear, the clip mask, the primitives and the image draw modes.
//
// Clip mask (stencil in OpenGL, a mask in raster):
//   BeginDepthMask(clear, clearDepth) -> DrawMaskRects / DrawPolygon /
//   DrawQuad (drawn into the mask) -> EndDepthMask -> drawing is limited ->
//   DisableDepthTest. clearDepth 1 limits drawing to the inside of what was
//   drawn into the mask, 0 to the outside. clear false adds to the mask.
//   BeginClip/FillRects/UseClip/EndClip are the same four steps.
#pragma once

#include "datastorage/Rect.h"
#include "datastorage/RectList.h"
#include "dataview/gpu/GPUCaps.h"
#include "dataview/gpu/Texture.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zorpa::GPU {

using RectList = DataStorage::RectList;
using IRect = Detail::RectT<int>;

// Stipple patterns: bits 0..15 on/off, bit 0 first; bits 16..23 pixels per
// bit (0 = 1, at most 16).
constexpr int kSolidPattern = 0x1FFFF;
constexpr int kDotPattern = 0x15555;
// Pixels per bit and period (16 x pixels per bit) of a pattern.
int StipplePixelsPerBit(int pattern);
// Texel i of the 256-texel stipple texture is on.
bool StippleBit(int pattern, int i);

// Image draw modes, chosen by the layer of an image draw item.
enum ImageMode : int {
    ImageOverChecker = 0,    // composited over the checkerboard, opaque
    ImageOverlayPattern = 1, // overlay pattern where the image is opaque
    ImageAlpha = 2,          // the image with its alpha and the opacity
    ImageAlphaAsGray = 3,    // alpha as opaque grey
    ImageThreeLevelMask = 4, // alpha 0 black, 255 white, else dark grey
    ImageTintTransparent = 5,
    ImageTintOpaque = 6,
    ImageAlpha7 = 7,       // as 2
    ImageTintOpaque8 = 8,  // as 6
    ImageInvertedMark = 9, // alpha as a mark inverting the picture below
};

struct ImageModeParams
{
    float opacity = 1.0f;
    cTexture* checker = nullptr;                  // modes 0, 5, 6, 8
    cTexture* overlayPattern = nullptr;           // mode 1
    QColor overlayColor = QColor(255, 0, 0, 128); // modes 5, 6, 8
    int textureFormat = A8R8G8B8;                 // modes 2, 7
};

class GPUDevice
{
public:
    enum State : int { DeviceOk = 0, DeviceLost = 1, DeviceNotReset = 2, DeviceFailed = 3 };

    virtual ~GPUDevice();
    GPUDevice(const GPUDevice&) = delete;
    GPUDevice& operator=(const GPUDevice&) = delete;

    // An offscreen device with its own target of the given size: raster
    // always works; OpenGL returns null when no context can be made (error
    // text in *error).
    static std::unique_ptr<GPUDevice> CreateOffscreen(Backend backend, const QSize& size, QString* error = nullptr);

    Backend Kind() const { return kind_; }
    GPUCaps& Caps() const { return *caps_; }
    // Tests replace the capabilities (formats, line texturing, ...).
    void SetCaps(GPUCaps* caps) { caps_ = caps; }

    // --- current device (per thread; a stack with nesting counts)
    void MakeCurrent();
    void DoneCurrent();
    static GPUDevice* Current();

    // --- frame
    // Starts drawing into the target of the given size (the offscreen
    // target ignores it). false when a frame is open or the device is not
    // usable.
    bool BeginFrame(const QSize& targetSize);
    void EndFrame(bool present);
    bool InFrame() const { return inFrame_; }
    QSize TargetSize() const { return targetSize_; }
    // The target's pixels, ARGB32 premultiplied (tests, tools).
    virtual QImage ReadFrame() = 0;
    // Waits until everything drawn so far is done (timings).
    virtual void Finish() {}
    // Device loss as a state machine (OpenGL has none: tests force it).
    State DeviceState() const { return state_; }
    void ForceDeviceState(State s) { state_ = s; }

    // --- viewport and projection stack
    // Sets the viewport (target pixels); drawing coordinates start at its
    // top-left and are clipped to it.
    void SetViewport(const IRect& rect);
    IRect Viewport() const { return viewport_; }
    void PushViewport();
    void PopViewport();
    // Translation added to every position (a view matrix).
    void SetViewTranslation(float dx, float dy);
    // Scissor rectangle in viewport pixels; null switches it off.
    void SetScissor(const IRect* rect);
    // Fills the whole viewport, or the given rectangles, with the colour
    // (colour, alpha included, replaces what is there; the clip mask is
    // cleared with it when clearMask).
    virtual void Clear(const QColor& colour, const RectList* rects = nullptr, bool clearMask = true) = 0;

    // --- drawing state
    void SetClock(uint64_t ms) { clock_ = ms; }
    uint64_t Clock() const { return clock_; }
    float PixelOffset() const { return caps_ ? caps_->pixelOffset : 0.0f; }

    // --- clip mask
    void BeginDepthMask(bool clear, float clearDepth);
    void DrawMaskRects(const RectList& rects);
    void EndDepthMask();
    void DisableDepthTest();
    bool InMask() const { return maskMode_ == MaskBuilding; }
    bool ClipActive() const { return maskMode_ == MaskActive; }
    void BeginClip(bool clear, float reference) { BeginDepthMask(clear, reference); }
    void FillRects(const RectList& rects) { DrawMaskRects(rects); }
    void UseClip() { EndDepthMask(); }
    void EndClip() { DisableDepthTest(); }

    // --- primitives (points as float pairs, viewport pixels)
    void DrawPoints(const float* points, int n, const QColor& colour);
    void DrawInvertedPoints(const float* points, int n);
    // strip false: pairs of points as separate segments; true: one line
    // through all points. Pattern 0 draws nothing; dashes restart at every
    // segment of a list and run on along a strip. Width only chooses the
    // textured path (lines are always 1 pixel wide).
    void DrawLines(const float* points, int n, bool strip, const QColor& colour, int pattern = kSolidPattern,
                   float width = 1.0f);
    void DrawInvertedLines(const float* points, int n, bool strip, int pattern = kSolidPattern);
    // Marching ants: the ants texture in screen space, sliding one texture
    // width per 10 s of the clock.
    void DrawAntsLines(const float* points, int n, bool strip, cTexture* ants, const QColor& colour = Qt::white);
    // A fan around centre through at most 1023 points.
    void DrawPolygon(const float centre[2], const float* points, int n, const QColor& colour);
    // corners p0..p3 in order around the quadrilateral.
    void DrawQuad(const float corners[8], const QColor& colour);

    // --- image draw modes
    // false when the mode draws nothing (mode above 9, opacity too small).
    bool BeginImageMode(int mode, const ImageModeParams& params);
    // quad: four corners (left-top, right-top, right-bottom, left-bottom) in
    // viewport pixels; origin: the image's first tile corner (anchors the
    // patterns); used: texels of the tile that hold image pixels.
    void DrawImageTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture);
    void EndImageMode();
    int CurrentImageMode() const { return imageMode_; }

    // --- textures
    // A backend texture; null on failure ("Couldn't create texture").
    virtual DeviceTexturePtr CreateTexture(int width, int height, int levels, int format) = 0;
    // The stipple texture of a pattern (256 x 1 A8R8G8B8), made on first use.
    cTexture* StippleTexture(int pattern);
    MonotoneCache& Monotone() { return monotone_; }
    // Drops the device's own resources (vertex buffers; unless onlyVRAM,
    // also the shared one-colour and stipple textures, keeping the keys).
    void ReleaseResources(bool onlyVRAM);
    // Called once by every backend texture.
    void RegisterTexture(DeviceTexture* t) { textures_.insert(t); }
    void UnregisterTexture(DeviceTexture* t) { textures_.erase(t); }
    size_t LiveTextureCount() const { return textures_.size(); }

    // Counters for tests and benchmarks.
    struct Stats
    {
        int drawCalls = 0;
        int tilesDrawn = 0;
        int uploads = 0;
    };
    Stats& Statistics() { return stats_; }

protected:
    GPUDevice(Backend kind, GPUCaps* caps);
    // Called by the destructor of every backend before its own state goes.
    void OrphanTextures();

    // Backend hooks. Positions reaching them already include the view
    // translation; the clip (viewport, scissor, mask) is the backend's.
    virtual bool beginFrame(const QSize& size) = 0;
    virtual void endFrame(bool present) = 0;
    virtual void makeCurrent() {}
    virtual void doneCurrent() {}
    virtual void applyViewport() = 0;
    virtual void applyScissor() = 0;
    virtual void beginMask(bool clear, bool inside) = 0;
    virtual void endMask() = 0;
    virtual void disableMask() = 0;
    virtual void maskRects(const RectList& rects, float offset) = 0;
    virtual void maskPolygon(const float* points, int n) = 0; // closed polygon
    virtual void releaseResources(bool onlyVRAM) { (void)onlyVRAM; }

    // Line kinds for drawSegments.
    enum LineKind : int { LineSolid, LineStipple, LineInverted, LineInvertedStipple, LineAnts };
    struct LineStyle
    {
        LineKind kind = LineSolid;
        QColor colour;
        int pattern = kSolidPattern;
        cTexture* texture = nullptr; // stipple or ants
    };
    // A run of vertices with their u coordinates along the length (in
    // texels, 0.5 at the start); strip or pairs.
    virtual void drawSegments(const float* xy, const float* u, int n, bool strip, const LineStyle& style) = 0;
    virtual void drawPointList(const float* xy, int n, const QColor& colour, bool inverted) = 0;
    // Triangle fan (first point the centre) or a quad strip, solid colour.
    virtual void drawFan(const float* xy, int n, const QColor& colour) = 0;
    virtual bool beginImage(int mode, const ImageModeParams& params) = 0;
    virtual void drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture) = 0;
    virtual void endImage() = 0;

    Backend kind_;
    GPUCaps* caps_;
    State state_ = DeviceOk;
    bool inFrame_ = false;
    QSize targetSize_;
    IRect viewport_;
    std::vector<IRect> viewportStack_;
    float viewDx_ = 0.0f;
    float viewDy_ = 0.0f;
    bool scissorOn_ = false;
    IRect scissor_;
    uint64_t clock_ = 0;
    enum MaskMode : int { MaskOff, MaskBuilding, MaskActive };
    MaskMode maskMode_ = MaskOff;
    bool maskInside_ = true;
    int imageMode_ = -1;
    ImageModeParams imageParams_;
    MonotoneCache monotone_;
    std::map<int, std::unique_ptr<cTexture>> stipples_;
    std::set<DeviceTexture*> textures_;
    Stats stats_;

private:
    void drawLinesImpl(const float* points, int n, bool strip, const LineStyle& style);
    std::vector<float> scratchXY_;
    std::vector<float> scratchU_;
};

} // namespace Zorpa::GPU
