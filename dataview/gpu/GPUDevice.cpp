/*
 * Implements the part of drawing that does not depend on the backend: calls check the current
 * state, add the view translation on the CPU and pass finished coordinates to the lower-case
 * virtual hooks. Points, lines and polygons are built in member buffers that the next such call
 * overwrites, so a hook must use its pointer before it returns. Two variables steer the flow:
 * maskMode_ sends polygons and quads into the clip mask or onto the target, and imageMode_ lets
 * tiles through. EndFrame closes whatever is still open in either. A per-thread stack decides
 * which device is current.
 */
#include "dataview/gpu/GPUDevice.h"

#include "dataview/gpu/GpuLog.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::GPU {

int StipplePixelsPerBit(int pattern)
{
    const int p = (pattern >> 16) & 0xFF;
    // A field of 0 counts as 1 and larger values stop at 16, so the longest period is 16 bits x 16
    // pixels = 256 texels, the width of the stipple texture.
    return p == 0 ? 1 : std::min(p, 16);
}

bool StippleBit(int pattern, int i)
{
    const int p = StipplePixelsPerBit(pattern);
    // With 2 pixels per bit, texels 0 and 1 read bit 0, texels 2 and 3 bit 1, and texel 32 starts
    // again at bit 0.
    return (pattern >> ((i / p) % 16)) & 1;
}

namespace {

// One unbroken run of nested MakeCurrent calls. A device can have several entries when another
// device was made current in between.
struct CurrentEntry
{
    GPUDevice* device;
    int count;
};

std::vector<CurrentEntry>& currentStack()
{
    thread_local std::vector<CurrentEntry> stack;
    return stack;
}

// Colour preparation: alpha clamped to [0, 1]; false when it draws nothing.
bool prepareColour(QColor& c)
{
    const double a = std::clamp(c.alphaF(), 0.0, 1.0);
    c.setAlphaF(a);
    return a >= 0.00001;
}

} // namespace

GPUDevice::GPUDevice(Backend kind, GPUCaps* caps) : kind_(kind), caps_(caps) {}

GPUDevice::~GPUDevice()
{
    // Remove every trace of this device from the current stack.
    auto& s = currentStack();
    // Entries are erased without a doneCurrent: the derived part is already destroyed here, so a
    // virtual call would no longer reach the backend.
    s.erase(std::remove_if(s.begin(), s.end(), [this](const CurrentEntry& e) { return e.device == this; }), s.end());
}

void GPUDevice::OrphanTextures()
{
    stipples_.clear();
    monotone_.Clear();
    // The set is copied and emptied before the loop, so that a texture that unregisters itself
    // while being orphaned cannot invalidate the iterator.
    const std::set<DeviceTexture*> live = textures_;
    textures_.clear();
    for (DeviceTexture* t : live)
        t->Orphan();
}

void GPUDevice::MakeCurrent()
{
    auto& s = currentStack();
    if (!s.empty() && s.back().device == this) {
        s.back().count++;
        // Binding again on a nested call restores the context even if code outside this stack
        // changed it meanwhile.
        makeCurrent();
        return;
    }
    if (!s.empty())
        s.back().device->doneCurrent();
    // After A, A, B the stack holds (A, 2), (B, 1); one DoneCurrent on B removes its entry and
    // binds A again, with its count still 2.
    s.push_back({this, 1});
    makeCurrent();
}

void GPUDevice::DoneCurrent()
{
    auto& s = currentStack();
    // Calls must be undone in reverse order: a device that is not on top is ignored and its count
    // stays.
    if (s.empty() || s.back().device != this)
        return;
    if (--s.back().count > 0)
        return;
    s.pop_back();
    doneCurrent();
    if (!s.empty())
        s.back().device->makeCurrent();
}

GPUDevice* GPUDevice::Current()
{
    auto& s = currentStack();
    return s.empty() ? nullptr : s.back().device;
}

bool GPUDevice::BeginFrame(const QSize& targetSize)
{
    if (inFrame_ || state_ != DeviceOk)
        return false;
    if (!beginFrame(targetSize))
        return false;
    // Set only once the backend has agreed, so a false result needs no EndFrame.
    inFrame_ = true;
    // Uses targetSize_ and not the argument, because an offscreen target keeps its own size
    // whatever is asked for.
    viewport_ = IRect(0, 0, targetSize_.width(), targetSize_.height());
    viewportStack_.clear();
    viewDx_ = viewDy_ = 0.0f;
    scissorOn_ = false;
    maskMode_ = MaskOff;
    imageMode_ = -1;
    applyViewport();
    applyScissor();
    disableMask();
    return true;
}

void GPUDevice::EndFrame(bool present)
{
    if (!inFrame_)
        return;
    // Open modes must be closed before the backend ends the frame; the next BeginFrame only resets
    // imageMode_ and never calls endImage.
    if (imageMode_ >= 0)
        EndImageMode();
    if (maskMode_ != MaskOff)
        DisableDepthTest();
    inFrame_ = false;
    endFrame(present);
}

void GPUDevice::SetViewport(const IRect& rect)
{
    viewport_ = rect;
    applyViewport();
}

void GPUDevice::PushViewport() { viewportStack_.push_back(viewport_); }

void GPUDevice::PopViewport()
{
    if (viewportStack_.empty())
        return;
    viewport_ = viewportStack_.back();
    viewportStack_.pop_back();
    applyViewport();
}

void GPUDevice::SetViewTranslation(float dx, float dy)
{
    // Only stored, and added to primitives prepared later; viewport and scissor are not moved by
    // it.
    viewDx_ = dx;
    viewDy_ = dy;
}

void GPUDevice::SetScissor(const IRect* rect)
{
    // When switched off, scissor_ keeps its old rectangle, so scissorOn_ has to be tested before
    // it is read.
    scissorOn_ = rect != nullptr;
    if (rect)
        scissor_ = *rect;
    applyScissor();
}

void GPUDevice::BeginDepthMask(bool clear, float clearDepth)
{
    // Tiles are ignored after this until BeginImageMode is called again.
    if (imageMode_ >= 0)
        EndImageMode();
    maskInside_ = clearDepth >= 0.5f;
    maskMode_ = MaskBuilding;
    beginMask(clear, maskInside_);
}

void GPUDevice::DrawMaskRects(const RectList& rects)
{
    if (maskMode_ != MaskBuilding)
        return;
    if (viewDx_ == 0.0f && viewDy_ == 0.0f) {
        maskRects(rects, PixelOffset());
        return;
    }
    RectList moved = rects;
    // Mask rectangles are whole pixels, so the translation is rounded, halves away from zero: 2.5
    // moves by 3 and -2.5 by -3. DrawPolygon and DrawQuad keep the fraction.
    moved.Translate(int(std::lround(viewDx_)), int(std::lround(viewDy_)));
    maskRects(moved, PixelOffset());
}

void GPUDevice::EndDepthMask()
{
    if (maskMode_ != MaskBuilding)
        return;
    maskMode_ = MaskActive;
    endMask();
}

void GPUDevice::DisableDepthTest()
{
    // Works from any mask state, so it also abandons a mask that is still being built.
    maskMode_ = MaskOff;
    disableMask();
}

void GPUDevice::DrawPoints(const float* points, int n, const QColor& colour)
{
    QColor c = colour;
    if (n <= 0 || !prepareColour(c))
        return;
    scratchXY_.resize(size_t(2 * n));
    for (int i = 0; i < n; ++i) {
        scratchXY_[size_t(2 * i)] = points[2 * i] + viewDx_;
        scratchXY_[size_t(2 * i + 1)] = points[2 * i + 1] + viewDy_;
    }
    drawPointList(scratchXY_.data(), n, c, false);
}

void GPUDevice::DrawInvertedPoints(const float* points, int n)
{
    if (n <= 0)
        return;
    scratchXY_.resize(size_t(2 * n));
    for (int i = 0; i < n; ++i) {
        scratchXY_[size_t(2 * i)] = points[2 * i] + viewDx_;
        scratchXY_[size_t(2 * i + 1)] = points[2 * i + 1] + viewDy_;
    }
    drawPointList(scratchXY_.data(), n, Qt::white, true);
}

void GPUDevice::drawLinesImpl(const float* points, int n, bool strip, const LineStyle& style)
{
    if (n < 2)
        return;
    // A list needs whole pairs: of 5 points, 4 are used and the last is dropped.
    if (!strip)
        n &= ~1;
    scratchXY_.resize(size_t(2 * n));
    scratchU_.resize(size_t(n));
    // Summed in double, so that rounding errors stay small on long strips.
    double along = 0.0;
    for (int i = 0; i < n; ++i) {
        const float x = points[2 * i] + viewDx_;
        const float y = points[2 * i + 1] + viewDy_;
        scratchXY_[size_t(2 * i)] = x;
        scratchXY_[size_t(2 * i + 1)] = y;
        if (strip) {
            if (i > 0)
                along +=
                    std::hypot(double(x - scratchXY_[size_t(2 * i - 2)]), double(y - scratchXY_[size_t(2 * i - 1)]));
            // The dash runs on along the strip; the backends wrap u at 256.
            scratchU_[size_t(i)] = float(along + 0.5);
        } else if (i % 2 == 0) {
            scratchU_[size_t(i)] = 0.5f;
        } else {
            // Each segment measures from its own first point, so its dash restarts: ends 10 pixels
            // apart get u 0.5 and 10.5. As a strip, (0,0), (3,4), (3,10) would get 0.5, 5.5 and
            // 11.5.
            const double len =
                std::hypot(double(x - scratchXY_[size_t(2 * i - 2)]), double(y - scratchXY_[size_t(2 * i - 1)]));
            scratchU_[size_t(i)] = float(len + 0.5);
        }
    }
    drawSegments(scratchXY_.data(), scratchU_.data(), n, strip, style);
    stats_.drawCalls++;
}

void GPUDevice::DrawLines(const float* points, int n, bool strip, const QColor& colour, int pattern, float width)
{
    QColor c = colour;
    if (pattern == 0 || n < 2 || !prepareColour(c))
        return;
    LineStyle style;
    style.colour = c;
    style.pattern = pattern;
    // A solid pattern with a width other than 1 also takes the textured path. Without line
    // textures a dashed pattern goes out as LineSolid, with the pattern still in the style.
    if (((pattern & 0xFFFF) != 0xFFFF || width != 1.0f) && caps_->lineTexture) {
        style.kind = LineStipple;
        style.texture = StippleTexture(pattern);
    } else {
        style.kind = LineSolid;
    }
    drawLinesImpl(points, n, strip, style);
}

void GPUDevice::DrawInvertedLines(const float* points, int n, bool strip, int pattern)
{
    if (pattern == 0 || n < 2)
        return;
    LineStyle style;
    style.colour = Qt::white;
    style.pattern = pattern;
    if ((pattern & 0xFFFF) != 0xFFFF && caps_->lineTexture) {
        style.kind = LineInvertedStipple;
        style.texture = StippleTexture(pattern);
    } else {
        style.kind = LineInverted;
    }
    drawLinesImpl(points, n, strip, style);
}

void GPUDevice::DrawAntsLines(const float* points, int n, bool strip, cTexture* ants, const QColor& colour)
{
    if (n < 2)
        return;
    // Without a usable ants texture the line becomes inverted dots, and the colour is not used.
    if (!caps_->lineTexture || !ants || !ants->IsCreated()) {
        DrawInvertedLines(points, n, strip, kDotPattern);
        return;
    }
    LineStyle style;
    style.kind = LineAnts;
    style.colour = colour;
    style.texture = ants;
    drawLinesImpl(points, n, strip, style);
}

void GPUDevice::DrawPolygon(const float centre[2], const float* points, int n, const QColor& colour)
{
    QColor c = colour;
    if (n < 2)
        return;
    // The colour does not matter while a mask is built, so even a fully transparent one marks it.
    if (maskMode_ != MaskBuilding && !prepareColour(c))
        return;
    // With the centre this makes at most 1024 vertices; further points are dropped.
    n = std::min(n, 1023);
    scratchXY_.resize(size_t(2 * (n + 1)));
    scratchXY_[0] = centre[0] + viewDx_;
    scratchXY_[1] = centre[1] + viewDy_;
    for (int i = 0; i < n; ++i) {
        scratchXY_[size_t(2 * i + 2)] = points[2 * i] + viewDx_;
        scratchXY_[size_t(2 * i + 3)] = points[2 * i + 1] + viewDy_;
    }
    if (maskMode_ == MaskBuilding)
        maskPolygon(scratchXY_.data(), n + 1);
    else
        drawFan(scratchXY_.data(), n + 1, c);
    stats_.drawCalls++;
}

void GPUDevice::DrawQuad(const float corners[8], const QColor& colour)
{
    QColor c = colour;
    if (maskMode_ != MaskBuilding && !prepareColour(c))
        return;
    const float off = PixelOffset();
    float xy[8];
    for (int i = 0; i < 4; ++i) {
        xy[2 * i] = corners[2 * i] + off + viewDx_;
        xy[2 * i + 1] = corners[2 * i + 1] + off + viewDy_;
    }
    if (maskMode_ == MaskBuilding)
        maskPolygon(xy, 4);
    else
        drawFan(xy, 4, c);
    stats_.drawCalls++;
}

bool GPUDevice::BeginImageMode(int mode, const ImageModeParams& params)
{
    if (mode < 0 || mode > 9)
        return false;
    if ((mode == 1 || mode == 2 || mode == 7) && params.opacity < 0.00001f)
        return false;
    if (imageMode_ >= 0)
        EndImageMode();
    imageParams_ = params;
    if (!beginImage(mode, params))
        return false;
    // Set last: if beginImage fails, imageMode_ stays -1 and DrawImageTile ignores its calls.
    imageMode_ = mode;
    return true;
}

void GPUDevice::DrawImageTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture)
{
    if (imageMode_ < 0 || !texture || !texture->IsCreated())
        return;
    // The other modes still draw an empty tile, since they give opaque output or a tint even where
    // alpha is 0.
    if (texture->IsEmptyMarker() && (imageMode_ == 1 || imageMode_ == 2 || imageMode_ == 7 || imageMode_ == 9))
        return;
    const float off = PixelOffset();
    float q[8];
    for (int i = 0; i < 4; ++i) {
        q[2 * i] = quad[2 * i] + off + viewDx_;
        q[2 * i + 1] = quad[2 * i + 1] + off + viewDy_;
    }
    // The origin gets the same shift as the quad, so patterns anchored to it stay in place on the
    // image.
    const float o[2] = {origin[0] + off + viewDx_, origin[1] + off + viewDy_};
    drawTile(q, o, used, texture);
    stats_.tilesDrawn++;
}

void GPUDevice::EndImageMode()
{
    if (imageMode_ < 0)
        return;
    endImage();
    imageMode_ = -1;
}

cTexture* GPUDevice::StippleTexture(int pattern)
{
    auto& slot = stipples_[pattern];
    if (!slot)
        slot = std::make_unique<cTexture>();
    // Tested apart from the slot's existence, because ReleaseResources empties textures but keeps
    // their slots; such a texture is filled again here.
    if (!slot->IsCreated()) {
        MakeCurrent();
        slot->Setup(256, 1, A8R8G8B8, 0, false, 0, 0);
        cTexture::sLock lock;
        if (slot->Lock(lock, false)) {
            auto* row = reinterpret_cast<uint32_t*>(lock.texels);
            for (int i = 0; i < 256; ++i)
                row[i] = StippleBit(pattern, i) ? 0xFFFFFFFFu : 0u;
            slot->Unlock(lock);
        }
        DoneCurrent();
    }
    return slot.get();
}

void GPUDevice::ReleaseResources(bool onlyVRAM)
{
    releaseResources(onlyVRAM);
    // Stipple slots are released, not erased, so pointers handed out by StippleTexture still point
    // to live objects.
    if (!onlyVRAM) {
        monotone_.Clear();
        for (auto& entry : stipples_)
            if (entry.second)
                entry.second->Release();
    }
}

} // namespace Zorpa::GPU
