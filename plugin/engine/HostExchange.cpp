/*
 * Moves pixels, the selection mask, the colour profile and the document title between the host's
 * filter record and the engine's own channels. A pixel transfer works on one plane and one tile at
 * a time: it sets a request rectangle, calls myAdvanceState, then converts rows from or to the
 * buffer the record points at. LoadHostImage builds an image through loadPlane, and
 * WriteResultToHost sends one back through putChannel. The transfers share the record held by
 * CurrentFilterRecord, which has to be set first. Requests stay in the record between calls, so
 * each transfer clears those of the other buffers before it starts.
 */
#include "plugin/engine/HostExchange.h"
#include "plugin/engine/EngineLog.h"

#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/ColorMath.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/ContentBounds.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

Q_LOGGING_CATEGORY(lcEngine, "lib.adobeplugin")

namespace Zorpa::Engine {

using namespace Zorpa::Host;
using DataStorage::DataChannel;
using DataStorage::PixelFormat;

namespace {

constexpr int kTile = DataChannel::kTileSize;

// Throws instead of returning null, so the helpers below can use the record unchecked. The pointer
// is fetched anew on each call and may differ from one filter call to the next.
FilterRecord& FR()
{
    FilterRecord* fr = CurrentFilterRecord();
    if (!fr)
        throw std::runtime_error("no filter record outside a filter call");
    return *fr;
}

// Maps a bit depth to the editor's element type: -1 for 8-bit, -2 for 16-bit, -3 for 32-bit float.
// Every other depth, including the -1 that HostBitDepth gives for an unknown mode, becomes 0,
// which callers test as "unsupported".
int HostType(int depth) { return depth == 8 ? -1 : depth == 16 ? -2 : depth == 32 ? -3 : 0; }

// Intersects r with to. Rectangles that do not meet would leave crossed edges, so that case is
// replaced by a default rectangle and callers need only test IsEmpty.
IntRect Clip(IntRect r, const IntRect& to)
{
    r.x1 = std::max(r.x1, to.x1);
    r.y1 = std::max(r.y1, to.y1);
    r.x2 = std::min(r.x2, to.x2);
    r.y2 = std::min(r.y2, to.y2);
    if (r.IsEmpty())
        return IntRect();
    return r;
}

// Rect16 is filled top, left, bottom, right, so y comes before x. Coordinates saturate instead of
// wrapping: 40000 becomes 32767, where a plain cast would turn it negative.
Rect16 To16(const IntRect& r)
{
    auto c = [](int v) { return int16_t(std::clamp(v, -32768, 32767)); };
    return Rect16{c(r.y1), c(r.x1), c(r.y2), c(r.x2)};
}

// Sets one of the record's requests: the 32-bit rectangle in big documents,
// the 16-bit one otherwise.
void SetRequest(Rect16 FilterRecord::*small, VRect BigDocumentStruct::*big, const IntRect& r)
{
    // The presence of bigDocumentData selects the 32-bit path. The 16-bit rectangle is zeroed
    // there, so that no stale request from an earlier call remains beside the 32-bit one.
    FilterRecord& fr = FR();
    if (fr.bigDocumentData) {
        fr.bigDocumentData->*big = r.IsEmpty() ? VRect{0, 0, 0, 0} : VRect{r.y1, r.x1, r.y2, r.x2};
        fr.*small = Rect16{0, 0, 0, 0};
    } else {
        fr.*small = r.IsEmpty() ? Rect16{0, 0, 0, 0} : To16(r);
    }
}
// Each of these three setters changes its own request and leaves the other two standing. An
// advance acts on the record as a whole, so a transfer has to empty the requests it does not want.
void SetIn(const IntRect& r) { SetRequest(&FilterRecord::inRect, &BigDocumentStruct::inRect32, r); }
void SetOut(const IntRect& r) { SetRequest(&FilterRecord::outRect, &BigDocumentStruct::outRect32, r); }
void SetMask(const IntRect& r) { SetRequest(&FilterRecord::maskRect, &BigDocumentStruct::maskRect32, r); }

// The test is written as !(f > 0) so that NaN, which fails every comparison, ends up as 0 and
// never reaches the integer casts below.
template <class F>
float Clamp01(F f)
{
    return !(f > 0) ? 0.0f : f > 1 ? 1.0f : float(f);
}

// The float to integer conversions: clamped, rounded half up.
uint8_t FloatTo8(float f) { return uint8_t(int(Clamp01(f) * 255.0f + 0.5f)); }
uint16_t FloatTo16(float f) { return uint16_t(int(Clamp01(f) * 65535.0f + 0.5f)); }

// Complements n elements in place, in the editor's ranges: 255, 65535 or 1.0 is full scale. Other
// types leave the row untouched.
void Invert(void* row, int editorType, int n)
{
    switch (editorType) {
    case -1: {
        auto* p = static_cast<uint8_t*>(row);
        for (int i = 0; i < n; ++i)
            p[i] = uint8_t(255 - p[i]);
        break;
    }
    case -2: {
        auto* p = static_cast<uint16_t*>(row);
        for (int i = 0; i < n; ++i)
            p[i] = uint16_t(65535 - p[i]);
        break;
    }
    case -3: {
        auto* p = static_cast<float*>(row);
        for (int i = 0; i < n; ++i)
            p[i] = 1.0f - p[i];
        break;
    }
    default: break;
    }
}

// Does the same in the host's ranges. Only 16-bit differs, since full scale there is 32768 and not
// 65535.
void InvertHost(void* row, int hostBits, int n)
{
    switch (hostBits) {
    case 8: Invert(row, -1, n); break;
    case 16: {
        auto* p = static_cast<uint16_t*>(row);
        // The min keeps the subtraction from going below zero: 0 becomes 32768, 32768 becomes 0,
        // and an out of range 40000 also becomes 0.
        for (int i = 0; i < n; ++i)
            p[i] = uint16_t(32768 - std::min<uint16_t>(p[i], 32768));
        break;
    }
    case 32: Invert(row, -3, n); break;
    default: break;
    }
}

// Ids 5 to 8 are the four channels of the CMYK modes, see ColourIds. The editor holds them
// complemented relative to the host, so they are inverted on the way in and again on the way out.
bool IsInk(int id) { return id >= 5 && id <= 8; }

} // namespace

// Returns a reference to the pointer itself, so the code that enters a filter call assigns through
// it. While it is null, every helper that goes through FR() throws.
FilterRecord*& CurrentFilterRecord()
{
    static FilterRecord* record = nullptr;
    return record;
}

// Held around each call into the host's callbacks. It is recursive, so a thread already holding it
// can call these wrappers, or be called back into them, without deadlocking on itself.
std::recursive_mutex& HostCallbackMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::atomic<bool>& OpaqueHostOutput()
{
    static std::atomic<bool> flag{false};
    return flag;
}

// The handle wrappers share one pattern: take the lock, then look up the suite in the current
// record. A missing suite or procedure gives a null or zero result instead of a call through a
// null pointer.
Handle myNewPIHandle(int32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    const HandleProcs* p = FR().handleProcs;
    return p && p->newProc ? p->newProc(size) : nullptr;
}

void myDisposePIHandle(Handle h)
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    const HandleProcs* p = FR().handleProcs;
    if (p && p->disposeProc && h)
        p->disposeProc(h);
}

int32_t myGetPIHandleSize(Handle h)
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    const HandleProcs* p = FR().handleProcs;
    return p && p->getSizeProc && h ? p->getSizeProc(h) : 0;
}

// The returned address is for use only until the matching myUnlockPIHandle. Null means there is
// nothing to read, and then callers do not unlock.
char* myLockPIHandle(Handle h, bool moveHigh)
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    const HandleProcs* p = FR().handleProcs;
    return p && p->lockProc && h ? p->lockProc(h, moveHigh ? 1 : 0) : nullptr;
}

void myUnlockPIHandle(Handle h)
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    const HandleProcs* p = FR().handleProcs;
    if (p && p->unlockProc && h)
        p->unlockProc(h);
}

// Has the host act on the rectangles and planes now set in the record. Buffer pointers and row
// strides must be read from the record after this returns, as the host may change them. A host
// without the callback yields paramErr, which callers treat like any other failure.
OSErr myAdvanceState()
{
    std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
    FilterRecord& fr = FR();
    return fr.advanceState ? fr.advanceState() : paramErr;
}

int HostBitDepth()
{
    switch (FR().imageMode) {
    case plugInModeGrayScale:
    case plugInModeRGBColor:
    case plugInModeCMYKColor:
    case plugInModeLabColor: return 8;
    case plugInModeGray16:
    case plugInModeRGB48:
    case plugInModeLab48:
    case plugInModeCMYK64: return 16;
    case plugInModeRGB96:
    case plugInModeGray32: return 32;
    default: return -1;
    }
}

// Counts colour planes only, without transparency or masks. HostPlaneIndex uses the count as the
// index of the first plane after the colours.
int HostColourPlanes()
{
    switch (FR().imageMode) {
    case plugInModeGrayScale:
    case plugInModeGray16:
    case plugInModeGray32: return 1;
    case plugInModeRGBColor:
    case plugInModeLabColor:
    case plugInModeRGB48:
    case plugInModeLab48:
    case plugInModeRGB96: return 3;
    case plugInModeCMYKColor:
    case plugInModeCMYK64: return 4;
    default: return -1;
    }
}

namespace {

// The editor's colour channel ids of the host's mode, and its colour class.
std::vector<int> ColourIds(int& colourClass)
{
    // The class stays 0 for the 32-bit modes even though they have channel ids. With class 0,
    // WorkingProfile finds nothing and ComputeDocumentProfile skips its colour model checks.
    colourClass = 0;
    switch (FR().imageMode) {
    case plugInModeGrayScale:
    case plugInModeGray16: colourClass = 1; return {1};
    case plugInModeGray32: return {1};
    case plugInModeRGBColor:
    case plugInModeRGB48: colourClass = 2; return {2, 3, 4};
    case plugInModeRGB96: return {2, 3, 4};
    case plugInModeCMYKColor:
    case plugInModeCMYK64: colourClass = 3; return {5, 6, 7, 8};
    case plugInModeLabColor:
    case plugInModeLab48: colourClass = 4; return {9, 10, 11};
    default: return {};
    }
}

} // namespace

// Returns a default PixelFormat when the mode is unknown; LoadHostImage and HostPlaneChannels
// recognise that by its channel mask of 0.
PixelFormat HostPixelFormat(bool withAlpha)
{
    const int depth = HostBitDepth();
    const int type = HostType(depth);
    if (type == 0) {
        qCCritical(lcEngine, "Unknown host bit depth: %d", depth);
        return PixelFormat();
    }
    int colourClass = 0;
    std::vector<int> ids = ColourIds(colourClass);
    if (ids.empty())
        return PixelFormat();
    // Passing withAlpha as false does not rule alpha out: a layer with a transparency plane gets
    // the channel anyway. Passing true adds it even without such a plane, and loadPlane then fills
    // it as opaque.
    if (withAlpha || FR().inTransparencyMask != 0)
        ids.push_back(DataStorage::kChannelAlpha);
    return PixelFormat(ids, type);
}

IntRect HostWholeRect()
{
    const FilterRecord& fr = FR();
    if (const BigDocumentStruct* bd = fr.bigDocumentData)
        return IntRect(0, 0, std::max(0, bd->wholeSize32.h), std::max(0, bd->wholeSize32.v));
    return IntRect(0, 0, std::max<int>(0, fr.wholeSize.h), std::max<int>(0, fr.wholeSize.v));
}

bool HostHasMask() { return FR().haveMask != 0; }
bool HostOutputOpaque() { return FR().outTransparencyMask == 0; }
// Transparency can be read but not written back, so the filter may change colours but not the
// layer's shape.
bool HostTransparencyLocked() { return FR().inTransparencyMask != 0 && FR().outTransparencyMask == 0; }

// Ids 1, 2, 5 and 9 are the first channel of their colour models and share plane 0; the rest
// follow in order. The input flag matters only for id 14, because the planes the host supplies and
// those it accepts can differ.
int HostPlaneIndex(int id, bool input)
{
    const FilterRecord& fr = FR();
    switch (id) {
    case 1:
    case 2:
    case 5:
    case 9: return 0;
    case 3:
    case 6:
    case 10: return 1;
    case 4:
    case 7:
    case 11: return 2;
    case 8: return 3;
    case 13: return HostColourPlanes();
    // This plane sits behind transparency when there is any. In an RGB mode it is plane 4 with a
    // transparency plane and plane 3 without one.
    case 14: return HostColourPlanes() + ((input ? fr.inTransparencyMask : fr.outTransparencyMask) ? 1 : 0);
    // qFatal ends the process, so an id without a host plane never turns into a request for a
    // wrong one.
    default: qFatal("Unsupported channel: %d for host plane", id);
    }
    return -1;
}

// Converts n consecutive samples of one plane; ranges are 0 to 255, 0 to 32768 and float on the
// host's side. An unsupported pairing is logged and returns false with the output untouched.
bool HostRowToEditor(const void* host, int hostBits, void* editor, int editorType, int n)
{
    if (hostBits == 8) {
        const auto* s = static_cast<const uint8_t*>(host);
        switch (editorType) {
        case -1: std::memcpy(editor, s, size_t(n)); return true;
        case -2:
            // Multiplying by 257 repeats the byte in both halves, so full scale is met exactly:
            // 255 x 257 = 65535.
            for (int i = 0; i < n; ++i)
                static_cast<uint16_t*>(editor)[i] = uint16_t(s[i] * 257);
            return true;
        case -3:
            for (int i = 0; i < n; ++i)
                static_cast<float*>(editor)[i] = float(s[i]) * 0.003921569f;
            return true;
        default: break;
        }
    } else if (hostBits == 16) {
        const auto* s = static_cast<const uint16_t*>(host);
        switch (editorType) {
        case -1:
            // Host values are capped at 32768 because larger ones would wrap in the cast: 65535 x
            // 255 >> 15 is 509, which does not fit a byte. At the cap the result is 255, and 16384
            // gives 127 as the shift drops the fraction.
            for (int i = 0; i < n; ++i)
                static_cast<uint8_t*>(editor)[i] = uint8_t((uint32_t(std::min<uint16_t>(s[i], 32768)) * 255) >> 15);
            return true;
        case -2:
            for (int i = 0; i < n; ++i)
                static_cast<uint16_t*>(editor)[i] = uint16_t((uint32_t(std::min<uint16_t>(s[i], 32768)) * 65535) >> 15);
            return true;
        case -3:
            for (int i = 0; i < n; ++i)
                static_cast<float*>(editor)[i] = float(std::min<uint16_t>(s[i], 32768)) * (1.0f / 32768.0f);
            return true;
        default: break;
        }
    } else if (hostBits == 32) {
        const auto* s = static_cast<const float*>(host);
        switch (editorType) {
        case -1:
            for (int i = 0; i < n; ++i)
                static_cast<uint8_t*>(editor)[i] = FloatTo8(s[i]);
            return true;
        case -2:
            for (int i = 0; i < n; ++i)
                static_cast<uint16_t*>(editor)[i] = FloatTo16(s[i]);
            return true;
        // Floats are copied as they are, so values below 0 or above 1 survive here, while the
        // integer targets clamp them.
        case -3: std::memcpy(editor, s, size_t(n) * 4); return true;
        default: break;
        }
    } else {
        qCCritical(lcEngine) << "Unknown host channel type: " << hostBits;
        return false;
    }
    qCCritical(lcEngine) << "Unknown zorpa channel type: " << editorType;
    return false;
}

// The reverse of HostRowToEditor, with the same ranges and the same false result for an
// unsupported pairing.
bool EditorRowToHost(const void* editor, int editorType, void* host, int hostBits, int n)
{
    if (editorType == -1) {
        const auto* s = static_cast<const uint8_t*>(editor);
        switch (hostBits) {
        case 8: std::memcpy(host, s, size_t(n)); return true;
        case 16:
            for (int i = 0; i < n; ++i)
                static_cast<uint16_t*>(host)[i] = uint16_t(uint32_t(s[i]) * 32768 / 255);
            return true;
        case 32:
            for (int i = 0; i < n; ++i)
                static_cast<float*>(host)[i] = float(s[i]) * 0.003921569f;
            return true;
        default: break;
        }
    } else if (editorType == -2) {
        const auto* s = static_cast<const uint16_t*>(editor);
        switch (hostBits) {
        case 8:
            // A byte widened by 257 on the way in comes back unchanged, since the added 127 is
            // less than one step: 255 is held as 65535, and 65662 / 257 gives 255.
            for (int i = 0; i < n; ++i)
                static_cast<uint8_t*>(host)[i] = uint8_t((uint32_t(s[i]) + 127) / 257);
            return true;
        case 16:
            // For example, host 16384 is held as 32767; 32767 x 32768 + 32767 = 1073741823, and
            // dividing by 65535 gives 16384 again. The largest input, 65535, makes the sum
            // 2147483647, which still fits 32 bits.
            for (int i = 0; i < n; ++i)
                // Rounded: the way in (v x 65535 >> 15) then comes back to
                // the host's value exactly, so untouched pixels stay as they were.
                static_cast<uint16_t*>(host)[i] = uint16_t((uint32_t(s[i]) * 32768 + 32767) / 65535);
            return true;
        case 32:
            // 65537 / 2^32 stands in for 1 / 65535, because 65535 x 65537 is 2^32 - 1. The product
            // is formed in double, which holds it exactly; full scale then rounds to 1.0 as a
            // float.
            for (int i = 0; i < n; ++i)
                static_cast<float*>(host)[i] = float(double(s[i]) * 65537.0 / 4294967296.0);
            return true;
        default: break;
        }
    } else if (editorType == -3) {
        const auto* s = static_cast<const float*>(editor);
        switch (hostBits) {
        case 8:
            for (int i = 0; i < n; ++i)
                static_cast<uint8_t*>(host)[i] = FloatTo8(s[i]);
            return true;
        case 16:
            // Scales by 32768 and truncates. Host values read as v / 32768 are exact in float, so
            // unchanged pixels return to the same integer.
            for (int i = 0; i < n; ++i)
                static_cast<uint16_t*>(host)[i] = uint16_t(int(Clamp01(s[i]) * 32768.0f));
            return true;
        case 32: std::memcpy(host, s, size_t(n) * 4); return true;
        default: break;
        }
    } else {
        qCCritical(lcEngine) << "Unknown zorpa channel type: " << editorType;
        return false;
    }
    qCCritical(lcEngine) << "Unknown host channel type: " << hostBits;
    return false;
}

// The host buffer a tile walk reads: the input planes or the selection
// mask.
enum class HostBuffer { kInput, kMask };

// The host's pixels of rect into scratch (rect's size), a tile at a time:
// each tile's part of rect is asked for in the buffer, its rows converted
// from depth bits and, for an ink channel id, inverted. False when the host
// fails to give a part or a row does not convert.
bool ReadHostTiles(DataChannel& scratch, const IntRect& rect, HostBuffer buffer, int depth, int id)
{
    FilterRecord& fr = FR();
    const int type = scratch.type();
    const bool mask = buffer == HostBuffer::kMask;
    for (int t = 0; t < scratch.tileCount(); ++t) {
        IntRect part = Clip(scratch.tileRect(t), scratch.bounds());
        if (part.IsEmpty())
            continue;
        // Tiles are laid out in scratch coordinates, but the host wants document ones. With
        // rect.x1 at 100, a part spanning x 10 to 20 is requested as 110 to 120.
        const IntRect asked(part.x1 + rect.x1, part.y1 + rect.y1, part.x2 + rect.x1, part.y2 + rect.y1);
        if (mask)
            SetMask(asked);
        else
            SetIn(asked);
        if (myAdvanceState() != noErr)
            return false;
        // Fetched inside the loop because each advance may leave a different buffer, and a
        // different stride, in the record.
        const void* data = mask ? fr.maskData : fr.inData;
        if (!data)
            return false;
        DataChannel::TileReadWrite tile(&scratch, t, DataChannel::TileReadWrite::kOverwrite);
        const auto* host = static_cast<const uint8_t*>(data);
        const int32 rowBytes = mask ? fr.maskRowBytes : fr.inRowBytes;
        const int w = part.Width();
        // Offset of the part within its tile, needed because element() addresses the tile and not
        // the whole channel.
        const int tx = part.x1 - scratch.tileRect(t).x1, ty = part.y1 - scratch.tileRect(t).y1;
        for (int y = 0; y < part.Height(); ++y) {
            uint8_t* dst = tile.element(tx, ty + y);
            if (!HostRowToEditor(host, depth, dst, type, w))
                return false;
            if (IsInk(id))
                Invert(dst, type, w);
            // Steps by the host's own stride, which may be larger than the bytes of the w samples
            // used.
            host += rowBytes;
        }
    }
    return true;
}

// Reads one plane into channel, which takes on the size of the clipped rectangle and keeps its
// element type. Everything is gathered in a scratch channel and swapped in at the end, so a
// failure leaves the caller's channel as it was. An empty intersection with the document counts as
// failure.
bool loadPlane(DataChannel& channel, int id, IntRect rect)
{
    const int depth = HostBitDepth();
    if (HostType(depth) == 0) {
        qCCritical(lcEngine) << "Unknown host channel type: " << depth << " bits";
        return false;
    }
    FilterRecord& fr = FR();
    SetOut(IntRect());
    SetMask(IntRect());
    // Low and high plane are equal so the buffer holds a single plane's samples side by side, as
    // the row converters expect.
    fr.inLoPlane = fr.inHiPlane = int16_t(HostPlaneIndex(id, true));
    rect = Clip(rect, HostWholeRect());
    if (rect.IsEmpty())
        return false;
    const int type = channel.type();
    DataChannel scratch(QSize(rect.Width(), rect.Height()), type);
    // A layer without transparency or without a layer mask has no such plane to read. The channel
    // is then filled with full scale in its own element type, without asking the host.
    const bool opaque = (id == DataStorage::kChannelAlpha && fr.inTransparencyMask == 0) ||
                        (id == DataStorage::kChannelMask && fr.inLayerMasks == 0);
    if (opaque) {
        const uint8_t v8 = 255;
        const uint16_t v16 = 65535;
        const float vf = 1.0f;
        const void* value = type == -1   ? static_cast<const void*>(&v8)
                            : type == -2 ? static_cast<const void*>(&v16)
                                         : static_cast<const void*>(&vf);
        for (int t = 0; t < scratch.tileCount(); ++t)
            scratch.setTileValue(t, value);
    } else if (!ReadHostTiles(scratch, rect, HostBuffer::kInput, depth, id)) {
        return false;
    }
    SetIn(IntRect());
    channel.swap(scratch);
    qCDebug(lcEngine, "A plane was read from the host");
    return true;
}

// Reads the selection as 8-bit samples and reports in outBounds, in document coordinates, where
// its content lies. With crop set, channel is cut to that area and its element (0, 0) matches the
// corner of outBounds; without it, channel covers the whole clipped rectangle.
bool loadMask(DataChannel& channel, IntRect rect, IntRect& outBounds, bool crop)
{
    FilterRecord& fr = FR();
    if (!fr.haveMask) {
        outBounds = IntRect();
        qCCritical(lcEngine, "The host has no selection mask to read");
        return false;
    }
    SetIn(IntRect());
    SetOut(IntRect());
    rect = Clip(rect, HostWholeRect());
    if (rect.IsEmpty())
        return false;
    const int type = channel.type();
    DataChannel scratch(QSize(rect.Width(), rect.Height()), type);
    if (!ReadHostTiles(scratch, rect, HostBuffer::kMask, 8, DataStorage::kChannelMask))
        return false;
    SetMask(IntRect());
    const IntRect bounds = DataStorage::contentBounds(scratch, scratch.bounds());
    if (!bounds.IsEmpty()) {
        // The copy is skipped when the content already fills the scratch channel.
        if (crop &&
            !(bounds.x1 == 0 && bounds.y1 == 0 && bounds.x2 == scratch.width() && bounds.y2 == scratch.height())) {
            DataChannel cut(QSize(bounds.Width(), bounds.Height()), type);
            DataStorage::copyRect(cut, scratch, bounds, Zorpa::Detail::PointT<int>(0, 0));
            scratch.swap(cut);
        }
        // Moves the bounds from scratch to document coordinates: content at (10, 5) to (30, 25) in
        // a rectangle starting at (100, 50) is reported as (110, 55) to (130, 75).
        outBounds = IntRect(bounds.x1 + rect.x1, bounds.y1 + rect.y1, bounds.x2 + rect.x1, bounds.y2 + rect.y1);
    } else {
        // A selection with no content reports the whole clipped rectangle, and the channel stays
        // uncropped.
        outBounds = rect;
    }
    channel.swap(scratch);
    qCDebug(lcEngine, "The selection mask was read from the host");
    return true;
}

bool putChannel(const DataChannel& channel, int id, IntRect rect)
{
    FilterRecord& fr = FR();
    // A host that takes no transparency or layer mask is not an error. Returning true lets
    // WriteResultToHost go on with the remaining channels.
    if ((id == DataStorage::kChannelAlpha && fr.outTransparencyMask == 0) ||
        (id == DataStorage::kChannelMask && fr.outLayerMasks == 0))
        return true;
    const int depth = HostBitDepth();
    if (HostType(depth) == 0) {
        qCCritical(lcEngine) << "Unknown host bit depth: " << depth;
        return false;
    }
    SetIn(IntRect());
    SetMask(IntRect());
    fr.outLoPlane = fr.outHiPlane = int16_t(HostPlaneIndex(id, false));
    rect = Clip(rect, HostWholeRect());
    // Element (0, 0) of the channel is the rectangle's top-left corner.
    const IntRect area =
        Clip(IntRect(0, 0, channel.width(), channel.height()), IntRect(0, 0, rect.Width(), rect.Height()));
    if (area.IsEmpty())
        return false;
    const int type = channel.type();
    const int hostBytes = depth / 8;
    // Holds one tile row in host format. Conversion and ink inversion happen here, which leaves
    // the const channel unmodified and puts only finished samples into the host's buffer.
    std::vector<uint8_t> row(size_t(kTile) * size_t(hostBytes));
    for (int t = 0; t < channel.tileCount(); ++t) {
        const IntRect part = Clip(channel.tileRect(t), area);
        if (part.IsEmpty())
            continue;
        SetOut(IntRect(part.x1 + rect.x1, part.y1 + rect.y1, part.x2 + rect.x1, part.y2 + rect.y1));
        if (myAdvanceState() != noErr || !fr.outData)
            return false;
        DataChannel::TileReadOnly tile(&channel, t);
        auto* host = static_cast<uint8_t*>(fr.outData);
        const int tx = part.x1 - channel.tileRect(t).x1, ty = part.y1 - channel.tileRect(t).y1;
        for (int y = 0; y < part.Height(); ++y) {
            if (!EditorRowToHost(tile.element(tx, ty + y), type, row.data(), depth, part.Width()))
                return false;
            if (IsInk(id))
                InvertHost(row.data(), depth, part.Width());
            std::memcpy(host, row.data(), size_t(part.Width()) * size_t(hostBytes));
            host += fr.outRowBytes;
        }
    }
    SetOut(IntRect());
    qCDebug(lcEngine, "A channel was written to the host");
    return true;
}

// Asks for the format with alpha so its bit is included even for opaque layers, then adds the
// layer mask. Planes the host does not accept are dropped later by putChannel. An unknown mode
// gives 0.
uint32_t HostPlaneChannels()
{
    const uint32_t loaded = HostPixelFormat(true).ChannelMask();
    return loaded ? loaded | DataStorage::kLayerMaskBit : 0;
}

// Writes channels in ascending id order and stops at the first failure; channels sent before that
// are not taken back.
bool WriteResultToHost(const DataStorage::PixelPlane& result, const IntRect& rect)
{
    const uint32_t present = result.GetChannelMask(HostPlaneChannels());
    for (int id = 1; id <= DataStorage::kChannelMaxId; ++id) {
        if (!(present & (1u << id)))
            continue;
        const DataChannel* c = result.GetChannel(id);
        if (!c || !putChannel(*c, id, rect))
            return false;
    }
    return true;
}

// An empty rect means the whole document. On return rect holds the area actually read, and it may
// have changed even when a later plane fails. The pyramid is assigned only after every channel has
// loaded, so a failure does not alter it.
bool LoadHostImage(DataStorage::DataPyramid& pyramid, IntRect& rect, bool withAlpha)
{
    const PixelFormat format = HostPixelFormat(withAlpha);
    if (format.ChannelMask() == 0)
        return false;
    rect = rect.IsEmpty() ? HostWholeRect() : Clip(rect, HostWholeRect());
    if (rect.IsEmpty())
        return false;
    DataStorage::PixelPlane plane(format, QSize(rect.Width(), rect.Height()), HostDocumentProfile());
    const uint32_t mask = format.ChannelMask();
    for (int id = 1; id < 32; ++id) {
        if (!(mask & (1u << id)))
            continue;
        DataChannel* c = plane.GetChannelForWrite(id);
        if (!c || !loadPlane(*c, id, rect))
            return false;
    }
    pyramid.Assign(plane);
    return true;
}

namespace {

CMM::cProfile::ptr_t WorkingProfile(int colourClass)
{
    DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance();
    return m && colourClass > 0 ? m->FindProfile(m->GetWorkingProfile(colourClass)) : CMM::cProfile::ptr_t();
}

QString RawDescription(const CMM::cProfile::ptr_t& p)
{
    const CMM::cProfileData* data = CMM::IccData(p);
    const QString* text = data ? data->TagAs<QString>(CMM::IccSig("desc")) : nullptr;
    return text ? *text : QString();
}

// Picks the profile in steps: the one embedded in the record, else the working profile for the
// mode's colour class, with placeholder profiles swapped for the working one. The result may be
// null.
CMM::cProfile::ptr_t ComputeDocumentProfile()
{
    using CMM::cProfile;
    FilterRecord& fr = FR();
    cProfile::ptr_t profile;
    if (fr.iCCprofileData && fr.iCCprofileSize > 0) {
        // The smaller of the stated size and the handle's real size is used, so the parser is
        // never given more bytes than the handle holds.
        const int32_t size = std::min(fr.iCCprofileSize, myGetPIHandleSize(fr.iCCprofileData));
        if (const char* bytes = size > 0 ? myLockPIHandle(fr.iCCprofileData, false) : nullptr) {
            profile = CMM::cIccProfile::FromMemory(bytes, size);
            myUnlockPIHandle(fr.iCCprofileData);
        }
    }
    int colourClass = 0;
    ColourIds(colourClass);
    // RGB without a usable embedded profile stays without one, whereas the gray, CMYK and Lab
    // classes go on to their working profile.
    if (!profile && colourClass == 2)
        return cProfile::ptr_t();
    if (!profile ||
        (colourClass != 0 && DataStorage::ColorExchange::ModelFromSignature(profile->ColorSpace()) != colourClass))
        profile = WorkingProfile(colourClass);
    if (!profile)
        return profile;
    const QString d = RawDescription(profile);
    const uint32_t space = profile->ColorSpace();
    bool replace = false;
    // Profiles with these generic descriptions, or of another colour space, give way to the
    // working profile. For RGB the first four characters decide, so each description starting with
    // sRGB matches.
    switch (colourClass) {
    case 1: replace = d == QLatin1String("Gray D50 virtual profile") || space != CMM::kSpaceGray; break;
    case 2: replace = d.left(4) == QLatin1String("sRGB") || space != CMM::kSpaceRgb; break;
    case 3: replace = d == QLatin1String("CMYK virtual profile") || space != CMM::kSpaceCmyk; break;
    case 4: replace = d == QLatin1String("Lab D50 identity") || space != CMM::kSpaceLab; break;
    default: break;
    }
    if (replace)
        profile = WorkingProfile(colourClass);
    return profile;
}

} // namespace

// The first call must happen inside a filter call. If it throws for want of a record, the static
// stays uninitialised and the next call tries again; a null result, however, is kept like any
// other.
CMM::cProfile::ptr_t HostDocumentProfile()
{
    // Once per process: the engine serves one host document.
    static const CMM::cProfile::ptr_t profile = ComputeDocumentProfile();
    return profile;
}

QString HostDocumentTitle()
{
    FilterRecord& fr = FR();
    if (!fr.propertyProcs || !fr.propertyProcs->getPropertyProc)
        return QString();
    Handle h = nullptr;
    intptr_t simple = 0;
    OSErr err;
    {
        std::lock_guard<std::recursive_mutex> lock(HostCallbackMutex());
        err = fr.propertyProcs->getPropertyProc(0x3842494D /* '8BIM' */, 0x7469746C /* 'titl' */, 0, &simple, &h);
    }
    QString title;
    if (err == noErr && h) {
        const int32_t size = myGetPIHandleSize(h);
        if (size > 0) {
            // fromLocal8Bit copies the bytes, so the handle can be unlocked and disposed of while
            // the title lives on.
            if (const char* bytes = myLockPIHandle(h, false)) {
                title = QString::fromLocal8Bit(bytes, size);
                myUnlockPIHandle(h);
            }
        }
    }
    // The property call passes its handle to the caller, so it is released here even when the call
    // reported an error or the text was empty.
    if (h)
        myDisposePIHandle(h);
    return title;
}

// The text is logged first, so it is recorded even when no box can appear. Message boxes need a
// QApplication; a plain QCoreApplication fails the cast and gets the log entry alone. The box is
// modal and blocks until dismissed.
void ShowErrorBox(const QString& text)
{
    qCCritical(lcEngine, "%s", qUtf8Printable(text));
    if (QApplication::instance() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QStringLiteral("ERROR"), text);
}

} // namespace Zorpa::Engine
