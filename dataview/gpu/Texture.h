// The view's texture object and the lock protocol through which textures are
// filled.
//
// A cTexture describes one texture (power-of-two size, mip levels, texel
// format, address and filter modes) and refers to the backend texture of the
// current device (DeviceTexture) through a shared cell, so that textures of
// one uniform colour can share one backend texture (MonotoneCache). The
// backend texture is made at the first lock, on the device that is current
// then (GPUDevice::Current()).
//
// Filling: Lock (or LockRect) hands out staging memory in the texture's own
// format; the caller writes its texels; Unlock uploads them, converting to
// the substitute format when the device lacks the texture's format, and for a
// whole-texture lock with the uniform test shares a cached one-colour texture
// instead of uploading. GUI thread only.
#pragma once

#include "datastorage/Rect.h"
#include "dataview/gpu/TextureFormat.h"

#include <QColor>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Zorpa::GPU {

class GPUDevice;
using IRect = Detail::RectT<int>;

// A texture living on one device. Backends derive from it; the device keeps
// track of its live textures and orphans them (drops the backend object
// without device calls) when it is destroyed first.
class DeviceTexture
{
public:
    DeviceTexture(GPUDevice* device, int width, int height, int levels, int format);
    virtual ~DeviceTexture();
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    // Writes the area of mip level `level` (level coordinates) from data in
    // the texture's format, rows pitch bytes apart. false on a device failure.
    virtual bool Upload(int level, const IRect& area, const void* data, int pitch) = 0;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Levels() const { return levels_; }
    int Format() const { return format_; }
    GPUDevice* Device() const { return device_; }
    // Called by the device that is being destroyed: forget it, free nothing
    // through it.
    virtual void Orphan() { device_ = nullptr; }

protected:
    GPUDevice* device_;
    int width_;
    int height_;
    int levels_;
    int format_;
};
using DeviceTexturePtr = std::shared_ptr<DeviceTexture>;

class cTexture
{
public:
    // One texture update in progress, filled by a lock and cleared by Unlock.
    struct sLock
    {
        int rows = 0;  // rows locked
        int pitch = 0; // bytes from one row to the next
        uint8_t* texels = nullptr;
        const IRect* rect = nullptr; // locked rectangle, null for the whole texture
        cTexture* texture = nullptr;
        int format = None;   // format of the backend texture the upload goes to
        int mode = 0;        // 0 plain; 1 whole with uniform test; -666 format unusable
        bool direct = false; // memory is the backend texture's own
        IRect rectStore;     // storage behind rect
    };

    cTexture();
    ~cTexture();
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    // Size becomes the largest power of two not above min(size, device limit)
    // (at least 1). Keeps an existing backend texture when size, format,
    // levels and address mode are unchanged (the filter modes then stay too);
    // otherwise releases it and stores everything. Returns whether the
    // backend texture was kept.
    bool Setup(int width, int height, int format, int addressMode = 1, bool mipLevels = false, int minFilter = 0,
               int magFilter = 0);
    // Locks the whole texture. whole: renew the texture and run the uniform
    // test at unlock. Warning "Texture not initialized" without a size.
    bool Lock(sLock& lock, bool whole = false);
    // Locks a rectangle of a created texture ("Updated texture don't
    // created", "Invalid locked rectange" otherwise).
    bool LockRect(sLock& lock, const IRect& rect, bool whole = false);
    // Uploads (or shares) what the lock's memory holds and clears the lock.
    bool Unlock(sLock& lock);

    void Release();
    bool IsCreated() const { return bool(handle_); }

    // 256 x 256 A8R8G8B8 patterns with wrap addressing and point filters:
    // a checkerboard of squares of (power of two, at most 128) `size`, and
    // diagonal stripes (at most 64 wide).
    void MakeChecker(int size, const QColor& first, const QColor& second);
    void MakeStripes(int size, const QColor& first, const QColor& second);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Levels() const { return levels_; }
    int Format() const { return format_; }
    int AddressMode() const { return addressMode_; }
    int MinFilter() const { return minFilter_; }
    int MagFilter() const { return magFilter_; }
    void SetFilters(int minFilter, int magFilter)
    {
        minFilter_ = minFilter;
        magFilter_ = magFilter;
    }
    // 0 own content; 1, -1, -2: shares a one-colour texture of that kind.
    int UniformCode() const { return uniformCode_; }
    // A shared texture that is fully transparent draws as nothing.
    bool IsEmptyMarker() const { return uniformCode_ < 0; }
    const DeviceTexturePtr& Handle() const { return handle_; }

    // Used by MonotoneCache: share another texture's backend object.
    void ShareHandle(const DeviceTexturePtr& handle, int code)
    {
        handle_ = handle;
        uniformCode_ = code;
    }

private:
    bool mapMemory(sLock& lock);

    int width_ = 0;
    int height_ = 0;
    int levels_ = 0;
    int uniformCode_ = 0;
    DeviceTexturePtr handle_;
    int format_ = None;
    int addressMode_ = 1;
    int minFilter_ = 0;
    int magFilter_ = 0;
};

// One backend texture per uniform colour, size, format and address mode,
// shared by every texture of that content. Owned by the device.
class MonotoneCache
{
public:
    ~MonotoneCache();
    // Makes the lock's texture share the cached texture for colour (made
    // from the lock's staging texels when missing). false when the shared
    // texture cannot be made: the texture keeps its own.
    bool Acquire(uint32_t colour, cTexture::sLock& lock);
    void Clear();
    bool IsEmpty() const { return map_.empty(); }
    size_t Count() const;

private:
    std::multimap<uint32_t, std::unique_ptr<cTexture>> map_;
};

} // namespace Zorpa::GPU
