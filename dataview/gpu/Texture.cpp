/*
 * Fills textures through staging memory and lets textures of one colour share a backend. A lock
 * allocates a zeroed block and picks the backend format, the caller writes texels, and Unlock
 * tests for one colour, converts, creates the backend if missing and uploads the mip chain. Setup
 * has to come before Lock, and LockRect needs a backend from an earlier fill. MonotoneCache builds
 * its shared textures with these same calls, so Unlock and Acquire call each other. A nonzero
 * uniform code marks a backend that other textures may hold too.
 */
#include "dataview/gpu/Texture.h"

#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GpuLog.h"
#include "dataview/gpu/TextureHeap.h"

#include <cstring>

namespace Zorpa::GPU {

DeviceTexture::DeviceTexture(GPUDevice* device, int width, int height, int levels, int format)
    : device_(device), width_(width), height_(height), levels_(levels), format_(format)
{
    if (device_)
        device_->RegisterTexture(this);
}

// Once Orphan has nulled device_, destruction makes no call to the device, which may already be
// gone.
DeviceTexture::~DeviceTexture()
{
    if (device_)
        device_->UnregisterTexture(this);
}

namespace {

int deviceLimit()
{
    if (GPUDevice* d = GPUDevice::Current())
        if (d->Caps().maxTextureSize > 0)
            return d->Caps().maxTextureSize;
    // Setup also works before a device is current or reports a limit.
    return 4096;
}

// Doubles from 1, so 300 gives 256, 256 stays 256, and a value below 2 gives 1.
int powerOfTwoNotAbove(int v)
{
    int p = 1;
    while (p * 2 <= v && p < (1 << 30))
        p *= 2;
    return p;
}

void clearLock(cTexture::sLock& lock) { lock = cTexture::sLock(); }

} // namespace

cTexture::cTexture() = default;

cTexture::~cTexture() = default;

bool cTexture::Setup(int width, int height, int format, int addressMode, bool mipLevels, int minFilter, int magFilter)
{
    const int limit = deviceLimit();
    const int w = powerOfTwoNotAbove(std::max(1, std::min(width, limit)));
    const int h = powerOfTwoNotAbove(std::max(1, std::min(height, limit)));
    int levels = 1;
    // Counts halvings of the longer side down to 1: 256 x 64 gives 9 levels.
    if (mipLevels) {
        int side = std::max(w, h);
        while (side > 1) {
            side /= 2;
            ++levels;
        }
    }
    // Without a backend, even an identical repeated call returns false, which tells the caller
    // that the texels still have to be supplied.
    if (handle_ && w == width_ && h == height_ && format == format_ && levels == levels_ && addressMode == addressMode_)
        return true;
    Release();
    width_ = w;
    height_ = h;
    levels_ = levels;
    format_ = format;
    addressMode_ = addressMode;
    minFilter_ = minFilter;
    magFilter_ = magFilter;
    uniformCode_ = 0;
    return false;
}

void cTexture::Release()
{
    handle_.reset();
    uniformCode_ = 0;
}

bool cTexture::Lock(sLock& lock, bool whole)
{
    if (width_ <= 0 || height_ <= 0 || levels_ <= 0) {
        qCWarning(lcDv, "Texture not initialized");
        return false;
    }
    // A backend with a nonzero code may be held by other textures. Dropping this reference first
    // makes Unlock give this texture another backend, so the new texels do not show up in the
    // others.
    if (handle_ && (uniformCode_ != 0 || whole))
        Release();
    clearLock(lock);
    lock.rows = height_;
    lock.pitch = TexelSize(format_) * width_;
    lock.format = format_;
    lock.mode = whole ? 1 : 0;
    lock.texture = this;
    return mapMemory(lock);
}

bool cTexture::LockRect(sLock& lock, const IRect& rect, bool whole)
{
    if (!handle_) {
        qCWarning(lcDv, "Updated texture don't created");
        return false;
    }
    // A shared backend is refused here rather than released as in Lock: a partial update relies on
    // the texels outside the rectangle staying in place.
    if (rect.IsEmpty() || rect.x1 < 0 || rect.y1 < 0 || rect.x2 > width_ || rect.y2 > height_ || uniformCode_ != 0) {
        qCWarning(lcDv, "Invalid locked rectange");
        return false;
    }
    const bool full = rect == IRect(0, 0, width_, height_);
    clearLock(lock);
    lock.rows = rect.Height();
    lock.pitch = TexelSize(format_) * rect.Width();
    lock.format = format_;
    // One colour in part of a texture says nothing about the rest, so the uniform test needs the
    // full rectangle.
    lock.mode = whole && full ? 1 : 0;
    lock.texture = this;
    if (!full) {
        lock.rectStore = rect;
        // Points into the lock itself. A copied sLock would still refer to the original's
        // rectStore, so the same object should go from lock to Unlock.
        lock.rect = &lock.rectStore;
    }
    return mapMemory(lock);
}

bool cTexture::mapMemory(sLock& lock)
{
    GPUDevice* dev = GPUDevice::Current();
    if (!dev) {
        qCWarning(lcDv, "Texture lock without a current device");
        clearLock(lock);
        return false;
    }
    const GPUCaps& caps = dev->Caps();
    // A8 falls back to A8L8, or to A8R8G8B8 when that is missing as well. A format without a
    // substitute, such as R5G6B5, gets mode -666, and Unlock then shares a zero-filled texture
    // instead of uploading the caller's texels.
    int f = format_;
    if (f < 0 || f >= kTextureFormatCount || !caps.formats[f]) {
        if (f == A8 || f == L8)
            f = caps.formats[A8L8] ? A8L8 : A8R8G8B8;
        else if (f == A8L8 || f == X8R8G8B8)
            f = A8R8G8B8;
        else {
            qCCritical(lcDv) << "Convertion not found for texture format:" << format_;
            f = A8R8G8B8;
            lock.mode = -666;
        }
    }
    lock.format = f;
    if (lock.rect && f != format_ && lock.mode != -666) {
        // A partial update of a substituted texture converts its rows; the
        // staging rows stay in the texture's own format.
    }
    // Sized for the texture's own format, not for f, so callers write the same layout whatever the
    // device takes. Present texels are not read back: what the caller leaves unwritten in a locked
    // rectangle is uploaded as zeros.
    lock.texels = static_cast<uint8_t*>(TextureHeap::Alloc(size_t(std::max(1, lock.pitch * lock.rows))));
    lock.direct = false;
    // Fresh staging memory: start from zeros so unwritten texels are
    // transparent, never stale bytes of an earlier upload.
    std::memset(lock.texels, 0, size_t(lock.pitch) * size_t(lock.rows));
    return true;
}

// Past the first test, each path frees the staging memory and clears the lock, so a second Unlock
// on it returns false and frees nothing twice.
bool cTexture::Unlock(sLock& lock)
{
    if (!lock.texture || !lock.texels) {
        clearLock(lock);
        return false;
    }
    GPUDevice* dev = GPUDevice::Current();
    if (!dev) {
        TextureHeap::Free(lock.texels);
        clearLock(lock);
        return false;
    }
    uint8_t* buf = lock.texels;
    if (lock.mode == -666) {
        dev->Monotone().Acquire(0, lock);
        TextureHeap::Free(buf);
        clearLock(lock);
        return true;
    }
    const IRect area = lock.rect ? *lock.rect : IRect(0, 0, width_, height_);
    int dataFormat = format_;
    // Has to precede the uniform test: an unused byte left at 0 would otherwise be taken for alpha
    // 0 and the block for transparent. Both formats use 4 bytes, so this works in place.
    if (format_ == X8R8G8B8 && lock.format == A8R8G8B8) {
        ConvertTexels(buf, A8R8G8B8, lock.pitch, buf, area.Width(), area.Height(), X8R8G8B8);
        dataFormat = A8R8G8B8;
    }
    if (lock.mode != 0) {
        uint32_t colour = 0;
        const int code = IsUniformTexels(buf, area.Width() * area.Height(), dataFormat, colour);
        if (code != 0) {
            // Acquire takes the code from lock.mode and copies from lock.texels, so buf is freed
            // only after it. If it fails, control goes on to the ordinary upload.
            lock.mode = code;
            if (dev->Monotone().Acquire(colour, lock)) {
                TextureHeap::Free(buf);
                clearLock(lock);
                return true;
            }
        }
    }
    if (!handle_) {
        handle_ = dev->CreateTexture(width_, height_, levels_, lock.format);
        uniformCode_ = 0;
        if (!handle_) {
            qCCritical(lcDv, "Couldn't create texture\n");
            TextureHeap::Free(buf);
            clearLock(lock);
            return false;
        }
    }
    int pitch = lock.pitch;
    // Needs a second buffer because texels grow: A8 to A8R8G8B8 goes from 1 byte to 4.
    if (dataFormat != lock.format) {
        const int newPitch = area.Width() * TexelSize(lock.format);
        auto* conv = static_cast<uint8_t*>(TextureHeap::Alloc(size_t(newPitch) * size_t(area.Height())));
        ConvertTexels(conv, lock.format, newPitch, buf, area.Width(), area.Height(), dataFormat);
        TextureHeap::Free(buf);
        buf = conv;
        pitch = newPitch;
    }
    bool ok = true;
    IRect levelArea = area;
    for (int i = 0; i < levels_; ++i) {
        if (!handle_->Upload(i, levelArea, buf, pitch)) {
            qCCritical(lcDv) << "Couldn't lock texture level:" << i;
            ok = false;
            break;
        }
        dev->Statistics().uploads++;
        if (i + 1 >= levels_)
            break;
        // Rounding up keeps the shorter side at 1: 256 x 64 reaches 2 x 1 at level 7 and 1 x 1 at
        // level 8.
        const int w2 = (levelArea.Width() + 1) / 2;
        const int h2 = (levelArea.Height() + 1) / 2;
        auto* next =
            static_cast<uint8_t*>(TextureHeap::Alloc(size_t(w2) * size_t(h2) * size_t(TexelSize(lock.format))));
        // Tightly packed source: reduce row by row from the pitched buffer.
        if (pitch != levelArea.Width() * TexelSize(lock.format)) {
            const int tight = levelArea.Width() * TexelSize(lock.format);
            for (int y = 0; y < levelArea.Height(); ++y)
                std::memmove(buf + size_t(y) * tight, buf + size_t(y) * pitch, size_t(tight));
        }
        ReduceTexels2x(next, buf, levelArea.Width(), levelArea.Height(), lock.format);
        TextureHeap::Free(buf);
        buf = next;
        pitch = w2 * TexelSize(lock.format);
        levelArea = IRect(0, 0, w2, h2);
    }
    TextureHeap::Free(buf);
    clearLock(lock);
    return ok;
}

namespace {

void fillPattern(cTexture& t, int size, const QColor& first, const QColor& second, bool stripes)
{
    t.Setup(256, 256, A8R8G8B8, 0, false, 0, 0);
    cTexture::sLock lock;
    if (!t.Lock(lock, false))
        return;
    // s is a single bit, so x & s flips after s texels. The caps keep the period 2 * s within 256,
    // and opposite edges meet when the pattern repeats.
    int s = 1;
    while (s * 2 <= size)
        s *= 2;
    s = std::min(s, stripes ? 64 : 128);
    const uint32_t c1 = first.rgba();
    const uint32_t c2 = second.rgba();
    for (int y = 0; y < lock.rows; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(lock.texels + size_t(y) * lock.pitch);
        for (int x = 0; x < 256; ++x) {
            bool useSecond;
            // Adding 255 keeps the value from going negative. With s = 64, row 0 has the second
            // colour at x 0 to 63 and the first at 64 to 127; the next row is shifted right by one
            // texel.
            if (stripes)
                useSecond = ((y + 255 - x) & s) != 0;
            else
                useSecond = ((x & s) != 0) == ((y & s) != 0);
            row[x] = useSecond ? c2 : c1;
        }
    }
    t.Unlock(lock);
}

} // namespace

void cTexture::MakeChecker(int size, const QColor& first, const QColor& second)
{
    fillPattern(*this, size, first, second, false);
}

void cTexture::MakeStripes(int size, const QColor& first, const QColor& second)
{
    fillPattern(*this, size, first, second, true);
}

// Clear is expected to have run before this. Entries still present are freed with the map after
// the warning.
MonotoneCache::~MonotoneCache()
{
    if (!map_.empty())
        qCWarning(lcDv, "MonotoneCache has texture object");
}

size_t MonotoneCache::Count() const { return map_.size(); }

bool MonotoneCache::Acquire(uint32_t colour, cTexture::sLock& lock)
{
    cTexture* q = lock.texture;
    if (!q)
        return false;
    auto range = map_.equal_range(colour);
    // The colour alone does not decide: size, levels, address mode and format must match too,
    // hence several entries under one key.
    for (auto it = range.first; it != range.second; ++it) {
        cTexture* t = it->second.get();
        if (t->IsCreated() && t->Width() == q->Width() && t->Height() == q->Height() && t->Levels() == q->Levels() &&
            t->AddressMode() == q->AddressMode() && t->Format() == lock.format) {
            q->ShareHandle(t->Handle(), t->UniformCode());
            return true;
        }
    }
    auto t = std::make_unique<cTexture>();
    t->Setup(q->Width(), q->Height(), lock.format, q->AddressMode(), q->Levels() > 1, q->MinFilter(), 0);
    cTexture::sLock l2;
    // A plain lock keeps the uniform test off. With it on, t's Unlock would call Acquire again
    // before the entry is in the map.
    if (!t->Lock(l2, false))
        return false;
    int code;
    // The caller's texels are ignored here. Code -2 makes IsEmptyMarker true for the texture.
    if (lock.mode == -666) {
        const int ts = TexelSize(l2.format);
        for (int y = 0; y < l2.rows; ++y)
            for (int x = 0; x < l2.pitch / std::max(1, ts); ++x)
                std::memcpy(l2.texels + size_t(y) * l2.pitch + size_t(x) * ts, &colour, size_t(ts));
        code = -2;
    } else {
        // Unlock has already rewritten such staging texels as A8R8G8B8, while q still reports its
        // own format.
        const int srcFormat = (q->Format() == X8R8G8B8 && lock.format == A8R8G8B8) ? A8R8G8B8 : q->Format();
        if (srcFormat == t->Format()) {
            const int rowBytes = std::min(l2.pitch, lock.pitch);
            for (int y = 0; y < l2.rows; ++y)
                std::memcpy(l2.texels + size_t(y) * l2.pitch, lock.texels + size_t(y) * lock.pitch, size_t(rowBytes));
        } else {
            ConvertTexels(l2.texels, t->Format(), l2.pitch, lock.texels, q->Width(), q->Height(), srcFormat);
        }
        code = lock.mode;
    }
    if (!t->Unlock(l2) || !t->IsCreated())
        return false;
    // t's Unlock left code 0. Storing the real code lets later hits pass it on.
    t->ShareHandle(t->Handle(), code);
    q->ShareHandle(t->Handle(), code);
    // Added last, so a failure above leaves no entry behind.
    map_.emplace(colour, std::move(t));
    return true;
}

// Textures that share a cached backend hold their own reference, so it outlives the entry.
void MonotoneCache::Clear() { map_.clear(); }

} // namespace Zorpa::GPU
