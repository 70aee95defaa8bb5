// hostprobe: a small host image editor for the filter library. It loads
// Velmoria_64.8bf, fills a filter record for an image read from a file,
// calls the selectors in host order and writes the result, so the plug-in
// link is tested end to end and from outside.
//
//   hostprobe LIBRARY.8bf IN OUT.pam [options]
//     --about                  only the About selector (OUT unused)
//     --mode rgb|grey|cmyk|lab|multi  --depth 8|16|32   host image mode
//     --mask MASK.png          a selection mask (the host masks the output with it)
//     --lock-transparency      the layer's transparency is locked
//     --big                    the big-document record (required over 30000)
//     --effect NAME [--preset FILE] [key=value ...]   replay a recorded step
//     --interactive            start with the dialog shown
//     --descriptor-out FILE    write the descriptor the engine wrote back
//     --engine PATH            the engine to start
//     --fake-engine SCRIPT     the scripted test engine instead ("none": no script)
//   Writes the host's image to OUT after the call whatever its result.
//   Prints "result N" (the host result code) last; exits 0 only for result 0.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plugin/link/HostInterface.h"
#include "plugin/link/LinkSupport.h"
#include "tools/hostprobe/HostImage.h"

using namespace Zorpa::Host;
using HostProbe::Image;

namespace {

// GetProperty answers this for everything but the title, and SetProperty answers it for every
// call.
constexpr OSErr errPropertyUndefined = -30901;
constexpr uint32_t k8BIM = 0x3842494D;
constexpr uint32_t kTitle = 0x7469746C; // 'titl'
constexpr uint32_t kTypeText = 0x54455854;

// ---- handles: every handle the host made is known, and only those are used ----

struct KeyItem
{
    // One item has a field for each kind of value, and `type` says which one counts. The others
    // keep their defaults, so reading the integer of a text item gives 0, not an error.
    uint32_t key = 0, type = 0;
    int32_t flags = 0;
    std::string text;
    int32_t integer = 0;
    double real = 0;
    bool boolean = false;
    uint32_t enumType = 0, enumValue = 0;
};

// A Handle is the address of one of these records in disguise. A plain handle has a null `keys`; a
// descriptor handle has a key list and no bytes.
struct HandleRec
{
    std::vector<char> bytes;
    std::unique_ptr<std::vector<KeyItem>> keys; // a descriptor
};

// The live records. DisposeHandle is the one place that removes and deletes them, so whatever the
// filter does not dispose of stays here until the process ends.
std::set<HandleRec*> g_handles;
int g_badHandles = 0;

// The pointer is looked up by its address and not dereferenced before it is found. Null and
// already disposed handles therefore end here: a second DisposeHandle on one handle adds 1 to
// g_badHandles and deletes nothing.
HandleRec* Valid(Handle h)
{
    auto* r = reinterpret_cast<HandleRec*>(h);
    if (!r || !g_handles.count(r)) {
        ++g_badHandles;
        return nullptr;
    }
    return r;
}

// Size 0 is valid and is what descriptors use; 1 << 30 is the largest size taken. A size outside
// that range gives null and is not counted in g_badHandles. The bytes start as zeros.
Handle NewHandle(int32 size)
{
    if (size < 0 || size > (1 << 30))
        return nullptr;
    auto* r = new HandleRec;
    r->bytes.assign(size_t(size), 0);
    g_handles.insert(r);
    return reinterpret_cast<Handle>(r);
}
// The record leaves the set before it is deleted, so the set holds no dead address. A descriptor's
// key list goes with its record.
void DisposeHandle(Handle h)
{
    if (HandleRec* r = Valid(h)) {
        g_handles.erase(r);
        delete r;
    }
}
// 0 can mean an empty handle or an unknown one; only g_badHandles tells them apart.
int32 GetHandleSize(Handle h)
{
    HandleRec* r = Valid(h);
    return r ? int32(r->bytes.size()) : 0;
}
// Growing keeps the old bytes and adds zeros. The resize may move the storage, so a pointer from
// an earlier LockHandle must be fetched again.
OSErr SetHandleSize(Handle h, int32 size)
{
    HandleRec* r = Valid(h);
    if (!r || size < 0 || size > (1 << 30))
        return paramErr;
    r->bytes.resize(size_t(size));
    return noErr;
}
// No lock is counted: the caller gets the address of the record's own bytes, valid until the
// handle is resized or disposed of. An empty handle may give null, just as an unknown one does.
char* LockHandle(Handle h, Boolean)
{
    HandleRec* r = Valid(h);
    return r ? r->bytes.data() : nullptr;
}
void UnlockHandle(Handle) {}
void RecoverSpace(int32) {}

// The functions are matched to the table by position, so their order must follow the fields of
// HandleProcs. DisposeHandle fills two slots.
HandleProcs g_handleProcs = {1,
                             9,
                             NewHandle,
                             DisposeHandle,
                             GetHandleSize,
                             SetHandleSize,
                             LockHandle,
                             UnlockHandle,
                             RecoverSpace,
                             DisposeHandle};

// The handle has exactly the characters, with no terminating zero, so a reader must go by
// GetHandleSize. Whoever receives the handle has to dispose of it.
Handle TextHandle(const std::string& text)
{
    Handle h = NewHandle(int32(text.size()));
    // An empty text skips the copy, because a handle without bytes may have no address to copy to.
    if (!text.empty())
        std::memcpy(LockHandle(h, 0), text.data(), text.size());
    return h;
}

// ---- properties ----

std::string g_title;

// Both outputs are cleared first, so a refused request leaves 0 and null behind. Each request for
// the title makes a new handle that belongs to the caller.
OSErr GetProperty(uint32 signature, uint32 key, int32, intptr_t* simple, Handle* complex)
{
    if (simple)
        *simple = 0;
    if (complex)
        *complex = nullptr;
    // The title exists only as a handle, so asking for it without a place for one ends as an
    // undefined property.
    if (signature == k8BIM && key == kTitle && complex) {
        *complex = TextHandle(g_title);
        return noErr;
    }
    return errPropertyUndefined;
}
OSErr SetProperty(uint32, uint32, int32, intptr_t, Handle) { return errPropertyUndefined; }
PropertyProcs g_propertyProcs = {1, 2, GetProperty, SetProperty};

// ---- descriptors over a key list ----

struct ReadToken
{
    // The list is borrowed from the descriptor's HandleRec, so that handle must outlive the token.
    // `next` is the index GetKey reads next; `current` is the item it handed out last, null before
    // the first call. `current` points into the vector, so the list must not grow while it is
    // read.
    std::vector<KeyItem>* keys;
    size_t next = 0;
    KeyItem* current = nullptr;
};
struct WriteToken
{
    // Items gather here in the order written until CloseWrite moves them into a descriptor handle.
    std::vector<KeyItem> keys;
};
// The open tokens, kept for the same address check as the handles. An unknown token is refused but
// not counted in g_badHandles.
std::set<ReadToken*> g_readTokens;
std::set<WriteToken*> g_writeTokens;

// A null descriptor fails in Valid and counts as a bad handle; a plain handle without keys gives
// null uncounted. The key argument is ignored, so a token walks the whole list. Two tokens on one
// descriptor keep separate positions.
PIReadDescriptor OpenRead(PIDescriptorHandle d, DescriptorKeyID*)
{
    HandleRec* r = Valid(reinterpret_cast<Handle>(d));
    if (!r || !r->keys)
        return nullptr;
    auto* t = new ReadToken{r->keys.get()};
    g_readTokens.insert(t);
    return reinterpret_cast<PIReadDescriptor>(t);
}
ReadToken* R(PIReadDescriptor t)
{
    auto* r = reinterpret_cast<ReadToken*>(t);
    return g_readTokens.count(r) ? r : nullptr;
}
// An unknown token also gets noErr, so closing a second time changes nothing.
OSErr CloseRead(PIReadDescriptor t)
{
    if (ReadToken* r = R(t)) {
        g_readTokens.erase(r);
        delete r;
    }
    return noErr;
}
// Steps to the next item and makes it the one the value readers answer for. With three keys, three
// calls return 1 and move `next` to 1, 2 and 3; the fourth finds 3 equal to the size and returns
// 0. That last call writes no output and leaves `current` on the third item.
Boolean GetKey(PIReadDescriptor t, DescriptorKeyID* key, DescriptorTypeID* type, int32* flags)
{
    ReadToken* r = R(t);
    if (!r || r->next >= r->keys->size())
        return 0;
    r->current = &(*r->keys)[r->next++];
    *key = r->current->key;
    *type = r->current->type;
    *flags = r->current->flags;
    return 1;
}
// Null for an unknown token and also before the first GetKey; the value readers turn both into
// paramErr.
KeyItem* Cur(PIReadDescriptor t)
{
    ReadToken* r = R(t);
    return r ? r->current : nullptr;
}
// The comma expression stores the value and then yields noErr; on paramErr the output stays
// untouched. The readers below work the same way, and none compares the item's type with the value
// asked for.
OSErr GetInteger(PIReadDescriptor t, int32* v)
{
    KeyItem* k = Cur(t);
    return k ? (*v = k->integer, noErr) : paramErr;
}
OSErr GetFloat(PIReadDescriptor t, double* v)
{
    KeyItem* k = Cur(t);
    return k ? (*v = k->real, noErr) : paramErr;
}
OSErr GetBoolean(PIReadDescriptor t, Boolean* v)
{
    KeyItem* k = Cur(t);
    return k ? (*v = k->boolean, noErr) : paramErr;
}
// Each call makes a new handle that the caller owns, so reading one key twice leaves two handles
// to dispose of.
OSErr GetText(PIReadDescriptor t, Handle* v)
{
    KeyItem* k = Cur(t);
    return k ? (*v = TextHandle(k->text), noErr) : paramErr;
}
// Only the value is passed on; the item's enumType does not reach the reader.
OSErr GetEnumerated(PIReadDescriptor t, DescriptorEnumID* v)
{
    KeyItem* k = Cur(t);
    return k ? (*v = k->enumValue, noErr) : paramErr;
}
// The procedures after the eight this host serves stay null.
ReadDescriptorProcs MakeReadProcs()
{
    // The empty braces clear the whole table, which is what makes the slots not assigned below
    // null.
    ReadDescriptorProcs p{};
    p.readDescriptorProcsVersion = 1;
    // Must equal the number of procedures assigned below, or the filter is told of slots that are
    // null.
    p.numReadDescriptorProcs = 8;
    p.openReadDescriptorProc = OpenRead;
    p.closeReadDescriptorProc = CloseRead;
    p.getKeyProc = GetKey;
    p.getIntegerProc = GetInteger;
    p.getFloatProc = GetFloat;
    p.getBooleanProc = GetBoolean;
    p.getTextProc = GetText;
    p.getEnumeratedProc = GetEnumerated;
    return p;
}
ReadDescriptorProcs g_readProcs = MakeReadProcs();

// The token lives until CloseWrite; one that is never closed stays in g_writeTokens and is
// reported at the end of main.
PIWriteDescriptor OpenWrite()
{
    auto* t = new WriteToken;
    g_writeTokens.insert(t);
    return reinterpret_cast<PIWriteDescriptor>(t);
}
WriteToken* W(PIWriteDescriptor t)
{
    auto* w = reinterpret_cast<WriteToken*>(t);
    return g_writeTokens.count(w) ? w : nullptr;
}
int g_openWriteTokens() { return int(g_writeTokens.size()); }
// Moves the gathered items into a new descriptor handle, which then belongs to the caller, and
// ends the token. An unknown token leaves the output untouched.
OSErr CloseWrite(PIWriteDescriptor t, PIDescriptorHandle* out)
{
    WriteToken* w = W(t);
    if (!w)
        return paramErr;
    Handle h = NewHandle(0);
    // The direct cast needs no lookup, since the record was made on the line above and size 0 is
    // within NewHandle's range.
    reinterpret_cast<HandleRec*>(h)->keys = std::make_unique<std::vector<KeyItem>>(std::move(w->keys));
    g_writeTokens.erase(w);
    delete w;
    *out = reinterpret_cast<PIDescriptorHandle>(h);
    return noErr;
}
// Items are appended without looking for an earlier one of the same key: a key written twice is
// stored twice, and GetKey hands out both.
OSErr Put(PIWriteDescriptor t, KeyItem item)
{
    WriteToken* w = W(t);
    if (!w)
        return paramErr;
    w->keys.push_back(std::move(item));
    return noErr;
}
OSErr PutInteger(PIWriteDescriptor t, DescriptorKeyID key, int32 v)
{
    KeyItem k;
    // The type code has to match a case in WriteDescriptor's switch, or the value would be missing
    // from the descriptor file. The same holds for the other writers.
    k.key = key, k.type = 0x6C6F6E67, k.integer = v;
    return Put(t, k);
}
// The number is read through the pointer during the call, so the caller's variable need not
// outlive it.
OSErr PutFloat(PIWriteDescriptor t, DescriptorKeyID key, const double* v)
{
    KeyItem k;
    k.key = key, k.type = 0x646F7562, k.real = *v;
    return Put(t, k);
}
// Any nonzero byte is stored as true.
OSErr PutBoolean(PIWriteDescriptor t, DescriptorKeyID key, Boolean v)
{
    KeyItem k;
    k.key = key, k.type = 0x626F6F6C, k.boolean = v != 0;
    return Put(t, k);
}
// Takes the text and the handle itself, so the caller must not use the handle afterwards.
OSErr PutText(PIWriteDescriptor t, DescriptorKeyID key, Handle h)
{
    HandleRec* r = Valid(h);
    if (!r)
        return paramErr;
    KeyItem k;
    k.key = key, k.type = kTypeText;
    // The text ends at the first zero byte or at the handle's size, whichever comes first: the
    // bytes 'a', 'b', 0, 'c' give "ab", and a handle without a zero gives its full content.
    k.text.assign(r->bytes.data(), strnlen(r->bytes.data(), r->bytes.size()));
    // The text has been copied by now. This runs before the token is checked in Put, so the handle
    // is gone even when the write is refused.
    DisposeHandle(h); // the host takes the handle over
    return Put(t, k);
}
OSErr PutEnumerated(PIWriteDescriptor t, DescriptorKeyID key, DescriptorEnumTypeID type, DescriptorEnumID v)
{
    KeyItem k;
    k.key = key, k.type = 0x656E756D, k.enumType = type, k.enumValue = v;
    return Put(t, k);
}
// A Pascal string has its length in the first byte: 3, 'a', 'b', 'c' gives "abc". The length byte
// limits it to 255 characters, and a zero byte inside is kept, unlike in PutText.
OSErr PutString(PIWriteDescriptor t, DescriptorKeyID key, const unsigned char* pascal)
{
    KeyItem k;
    k.key = key, k.type = kTypeText;
    k.text.assign(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
    return Put(t, k);
}
WriteDescriptorProcs MakeWriteProcs()
{
    WriteDescriptorProcs p{};
    p.writeDescriptorProcsVersion = 1;
    // Counts the procedures assigned below and has to change with them; the cleared table leaves
    // the rest null.
    p.numWriteDescriptorProcs = 8;
    p.openWriteDescriptorProc = OpenWrite;
    p.closeWriteDescriptorProc = CloseWrite;
    p.putIntegerProc = PutInteger;
    p.putFloatProc = PutFloat;
    p.putBooleanProc = PutBoolean;
    p.putTextProc = PutText;
    p.putEnumeratedProc = PutEnumerated;
    p.putStringProc = PutString;
    return p;
}
WriteDescriptorProcs g_writeProcs = MakeWriteProcs();

// ---- suites: this host offers none ----

int32 AcquireSuite(const char*, int32, const void** suite)
{
    *suite = nullptr;
    return 0x21536E53; // '!SnS': suite not found
}
int32 ReleaseSuite(const char*, int32) { return 0; }
Boolean IsEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
int32 AllocateBlock(size_t size, void** block)
{
    *block = std::malloc(size);
    // Success is 0 and any other value a failure, so the caller is to look at the code before
    // using the block.
    return *block ? 0 : -108;
}
int32 FreeBlock(void* block)
{
    std::free(block);
    return 0;
}
// When it fails, realloc leaves the old block allocated; the caller gets null in `out` and still
// has to free the original.
int32 ReallocateBlock(void* block, size_t size, void** out)
{
    *out = std::realloc(block, size);
    return *out ? 0 : -108;
}
int32 Undefined() { return -1; }
SPBasicSuite g_basic = {AcquireSuite, ReleaseSuite, IsEqual, AllocateBlock, FreeBlock, ReallocateBlock, Undefined};

// ---- the image and advanceState ----

struct Host
{
    // `in` is read but not written after setup, so the filter sees the original pixels even where
    // it has already delivered output. `out` starts as a copy of it and collects the results.
    // `mask` has one 8-bit channel and the image's size.
    Image in, out, mask;
    bool haveMask = false, lockTransparency = false, big = false;
    FilterRecord fr{};
    BigDocumentStruct bd{};
    PlatformData platform{0};
    PIDescriptorParameters dp{};
    // Packed copies of the rectangles the filter asked for; its data pointers lead into them. The
    // next AdvanceState may refill or move them, so those pointers last only until then.
    std::vector<uint8_t> inBuf, outBuf, maskBuf;
    // The output rectangle the filter is writing into outBuf, not yet in `out`; empty means
    // nothing waits. It is kept here with its planes because the filter may set new ones in its
    // record before the buffer is committed.
    VRect outPending{0, 0, 0, 0};
    int outLo = 0, outHi = -1;
    int progressCalls = 0;
    std::pair<int32, int32> lastProgress{0, 0};
    std::thread::id progressThread;
    std::string error; // why advanceState refused
};
Host g_host;

// Widens the 16-bit rectangle so the code after it handles a single type. The field order is top,
// left, bottom, right.
VRect RectOf(const Rect16& r) { return VRect{r.top, r.left, r.bottom, r.right}; }
// Reversed rectangles count as empty too: top 20 and bottom 10 is nothing to copy.
bool Empty(const VRect& r) { return r.bottom <= r.top || r.right <= r.left; }

// Right and bottom are exclusive, so {0, 0, 64, 64} fits a 64 x 64 image. CopyRect and MaskOutput
// check no bounds and depend on this test having passed.
bool Inside(const VRect& r, const Image& im)
{
    return r.left >= 0 && r.top >= 0 && r.right <= im.width && r.bottom <= im.height && r.left <= r.right &&
           r.top <= r.bottom;
}

// Copies planes lo..hi of rectangle r between an image and a packed buffer.
void CopyRect(Image& im, std::vector<uint8_t>& buf, const VRect& r, int lo, int hi, bool toImage, int skipPlane)
{
    // `hi` is included: planes 0 to 2 are three planes.
    const int planes = hi - lo + 1, b = im.bytes;
    const size_t w = size_t(r.right - r.left);
    // Only the copy out of the image sizes the buffer. The copy back expects the layout from that
    // earlier call, so it must get the same rectangle and planes.
    if (!toImage)
        buf.assign(w * size_t(r.bottom - r.top) * planes * b, 0);
    if (planes == 1 && b == 1) {
        // One 8-bit plane, as an engine asks tile by tile: a plain gather.
        if (toImage && lo == skipPlane)
            return;
        // With one byte per sample the channel count is also the byte distance between
        // neighbouring pixels of one plane.
        const size_t step = size_t(im.channels);
        for (int y = r.top; y < r.bottom; ++y) {
            // For a 64-pixel-wide RGB image, y = 1, left = 2 and plane 1 this is byte (64 + 2) * 3
            // + 1 = 199. The buffer has just the one plane, so there a row starts at a multiple of
            // w.
            uint8_t* px = &im.data[(size_t(y) * im.width + r.left) * step + size_t(lo)];
            uint8_t* bx = &buf[size_t(y - r.top) * w];
            if (toImage)
                for (size_t x = 0; x < w; ++x)
                    px[x * step] = bx[x];
            else
                for (size_t x = 0; x < w; ++x)
                    bx[x] = px[x * step];
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        for (size_t x = 0; x < w; ++x) {
            // px points at plane 0 of the pixel, while bx points at plane `lo`, the first one in
            // the buffer. With 16-bit samples and planes 1 to 3, plane 2 is at px + 4 and at bx +
            // 2.
            uint8_t* px = &im.data[(size_t(y) * im.width + r.left + x) * im.channels * b];
            uint8_t* bx = &buf[((size_t(y - r.top) * w) + x) * planes * b];
            for (int p = lo; p <= hi; ++p) {
                if (toImage) {
                    // skipPlane counts planes of the image, not of the buffer; -1 matches none, so
                    // every plane is written.
                    if (p != skipPlane)
                        std::memcpy(px + p * b, bx + (p - lo) * b, b);
                } else {
                    std::memcpy(bx + (p - lo) * b, px + p * b, b);
                }
            }
        }
    }
}

// With autoMask the host masks the filter's output with its selection: where
// the mask is 0 the image keeps its pixels, where it is 255 it takes the
// filter's, in between a blend.
void MaskOutput(const VRect& r, int lo, int hi)
{
    // Blends inside outBuf while `out` still has the old pixels, so it must run before CopyRect
    // overwrites them.
    Host& h = g_host;
    const int planes = hi - lo + 1, b = h.out.bytes;
    const size_t w = size_t(r.right - r.left);
    for (int y = r.top; y < r.bottom; ++y) {
        for (size_t x = 0; x < w; ++x) {
            // The mask is indexed by image position, not by position in the rectangle; this relies
            // on main accepting only a mask of the image's size.
            const unsigned m = h.mask.data[size_t(y) * size_t(h.mask.width) + size_t(r.left) + x];
            // Fully selected: the buffer already has the value the blend would give.
            if (m == 255)
                continue;
            const uint8_t* px = &h.out.data[(size_t(y) * h.out.width + r.left + x) * h.out.channels * b];
            uint8_t* bx = &h.outBuf[((size_t(y - r.top) * w) + x) * planes * b];
            for (int p = lo; p <= hi; ++p) {
                uint8_t* nv = bx + (p - lo) * b;
                const uint8_t* ov = px + p * b;
                if (b == 1) {
                    // Adding 127 rounds the division to the nearest value. New 200, old 100 and
                    // mask 128 give (25600 + 12700 + 127) / 255 = 150; mask 0 gives exactly the
                    // old value.
                    nv[0] = uint8_t((nv[0] * m + ov[0] * (255 - m) + 127) / 255);
                } else if (b == 2) {
                    uint16_t n, o;
                    std::memcpy(&n, nv, 2);
                    std::memcpy(&o, ov, 2);
                    // The sum is at most 65535 * 255 + 127 = 16711552, which fits 32 bits but not
                    // 16, hence the widening.
                    n = uint16_t((uint32_t(n) * m + uint32_t(o) * (255 - m) + 127) / 255);
                    std::memcpy(nv, &n, 2);
                } else {
                    float n, o;
                    std::memcpy(&n, nv, 4);
                    std::memcpy(&o, ov, 4);
                    // Written as a step from the old value, so a mask of 0 leaves a finite sample
                    // as it was without any rounding.
                    n = o + (n - o) * float(m) / 255.0f;
                    std::memcpy(nv, &n, 4);
                }
            }
        }
    }
}

// Moves the filter's finished buffer into the host's image. AdvanceStateWork calls it before
// handing out new buffers, and main once more after the last selector that draws.
void CommitOut()
{
    Host& h = g_host;
    if (Empty(h.outPending))
        return;
    // The host blends only if the record still has autoMask set; a filter that clears it gets its
    // output stored unblended.
    if (h.fr.autoMask && h.haveMask)
        MaskOutput(h.outPending, h.outLo, h.outHi);
    // With locked transparency the last channel keeps the host's values whatever the filter wrote:
    // for RGBA this is plane 3. Without the lock or without alpha, -1 skips nothing.
    const int skip = h.lockTransparency && h.in.alpha ? h.in.channels - 1 : -1;
    CopyRect(h.out, h.outBuf, h.outPending, h.outLo, h.outHi, true, skip);
    // Clearing the rectangle makes a further call do nothing, so one buffer is not committed
    // twice.
    h.outPending = VRect{0, 0, 0, 0};
}

// The time the host spends in its own callbacks (copying its buffers), to
// tell it apart from the library's and the engine's share of a call.
std::atomic<int64_t> g_hostOwnNs{0};

OSErr AdvanceStateWork();

// Times the work for both callers: the filter, which gets this function through its record, and
// main's own loop between Start and Continue.
OSErr AdvanceState()
{
    const auto t0 = std::chrono::steady_clock::now();
    const OSErr r = AdvanceStateWork();
    g_hostOwnNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

OSErr AdvanceStateWork()
{
    Host& h = g_host;
    FilterRecord& fr = h.fr;
    // Must come first: the copies below reuse outBuf, and without this the pixels the filter just
    // wrote would be lost.
    CommitOut();
    // With the big-document record only the 32-bit rectangles count, and the 16-bit ones are
    // ignored.
    const VRect in = h.big ? h.bd.inRect32 : RectOf(fr.inRect);
    const VRect out = h.big ? h.bd.outRect32 : RectOf(fr.outRect);
    const VRect mask = h.big ? h.bd.maskRect32 : RectOf(fr.maskRect);
    // The input's channel count serves for the output planes as well, because `out` is a copy of
    // `in` in shape.
    const auto planesOk = [&](int lo, int hi) { return lo >= 0 && hi < h.in.channels && lo <= hi; };
    // A rectangle that is empty leaves its pointer null, so the filter cannot go on with data from
    // the step before.
    fr.inData = fr.outData = fr.maskData = nullptr;
    if (!Empty(in)) {
        if (!Inside(in, h.in) || !planesOk(fr.inLoPlane, fr.inHiPlane)) {
            h.error = "input rectangle outside the image";
            return paramErr;
        }
        CopyRect(h.in, h.inBuf, in, fr.inLoPlane, fr.inHiPlane, false, -1);
        fr.inData = h.inBuf.data();
        // Rows are packed without padding: 64 pixels of three 16-bit planes are 64 * 3 * 2 = 384
        // bytes.
        fr.inRowBytes = int32((in.right - in.left) * (fr.inHiPlane - fr.inLoPlane + 1) * h.in.bytes);
    }
    if (!Empty(out)) {
        if (!Inside(out, h.out) || !planesOk(fr.outLoPlane, fr.outHiPlane)) {
            h.error = "output rectangle outside the image";
            return paramErr;
        }
        // The buffer is filled from the current output, so pixels the filter does not touch are
        // committed back with the value they had.
        CopyRect(h.out, h.outBuf, out, fr.outLoPlane, fr.outHiPlane, false, -1);
        fr.outData = h.outBuf.data();
        fr.outRowBytes = int32((out.right - out.left) * (fr.outHiPlane - fr.outLoPlane + 1) * h.out.bytes);
        // Noted only after the checks have passed, so a refused output rectangle leaves nothing to
        // commit.
        h.outPending = out;
        h.outLo = fr.outLoPlane;
        h.outHi = fr.outHiPlane;
    }
    // Asking for a mask when the host has none is no error; maskData just stays null, which the
    // filter can foresee from haveMask.
    if (!Empty(mask) && h.haveMask) {
        if (!Inside(mask, h.mask)) {
            h.error = "mask rectangle outside the image";
            return paramErr;
        }
        CopyRect(h.mask, h.maskBuf, mask, 0, 0, false, -1);
        fr.maskData = h.maskBuf.data();
        // The mask is one byte per pixel, so its row size is the width whatever the image's depth.
        fr.maskRowBytes = int32(mask.right - mask.left);
    }
    return noErr;
}

// This host does not cancel a call.
Boolean TestAbort() { return 0; }
void Progress(int32 done, int32 total)
{
    ++g_host.progressCalls;
    g_host.lastProgress = {done, total};
    // Kept so main can say whether the last progress call arrived on the host's own thread.
    g_host.progressThread = std::this_thread::get_id();
}

// ---- image modes ----

struct ModeRow
{
    // `colour` is the number of colour channels, where 0 means as many as the file has. A mode of
    // -1 marks a depth the mode does not have, which main refuses. `tupl` is the tuple type for
    // the PAM file.
    const char* name;
    int colour;
    ImageMode mode8, mode16, mode32;
    const char* tupl;
};
const ModeRow kModes[] = {
    {"rgb", 3, plugInModeRGBColor, plugInModeRGB48, plugInModeRGB96, "RGB"},
    {"grey", 1, plugInModeGrayScale, plugInModeGray16, plugInModeGray32, "GRAYSCALE"},
    {"cmyk", 4, plugInModeCMYKColor, plugInModeCMYK64, ImageMode(-1), "CMYK"},
    {"lab", 3, plugInModeLabColor, plugInModeLab48, ImageMode(-1), "LAB"},
    {"multi", 0, plugInModeMultichannel, plugInModeDeepMultichannel, ImageMode(-1), ""},
};

// Undoes the sRGB curve for a value from 0 to 1: 0.5 becomes about 0.214. Small values take the
// straight part of the curve.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The file's colours in the host's mode and depth.
Image Convert(const Image& src, const ModeRow& mode, int depth, bool& alpha)
{
    Image im;
    im.width = src.width;
    im.height = src.height;
    im.bytes = depth / 8;
    const int srcColour = src.channels - (src.alpha ? 1 : 0);
    // Multichannel mode takes each channel of the file as colour, its alpha too, so an RGBA file
    // gives four channels and no alpha.
    const int colour = mode.colour ? mode.colour : src.channels;
    alpha = mode.colour && src.alpha;
    im.alpha = alpha;
    im.channels = colour + (alpha ? 1 : 0);
    im.data.resize(im.rowBytes() * size_t(im.height));
    const bool host16 = im.bytes == 2;
    for (size_t p = 0; p < size_t(im.width) * im.height; ++p) {
        // These count samples, not bytes; Sample and SetSample get the image along with them.
        const size_t s = p * src.channels, d = p * im.channels;
        double rgb[3];
        // A file with fewer than three colour channels repeats its first one, so grey gives equal
        // red, green and blue.
        for (int c = 0; c < 3; ++c)
            rgb[c] = HostProbe::Sample(src, s + (srcColour >= 3 ? c : 0));
        std::vector<double> v(static_cast<size_t>(colour));
        const std::string name = mode.name;
        if (name == "multi") {
            for (int c = 0; c < colour; ++c)
                v[size_t(c)] = HostProbe::Sample(src, s + size_t(c));
        } else if (name == "rgb") {
            v = {rgb[0], rgb[1], rgb[2]};
        } else if (name == "grey") {
            v = {srcColour >= 3 ? 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2] : rgb[0]};
        } else if (name == "cmyk") {
            // The plain complement with black left at 0: pure red becomes 0, 1, 1, 0.
            v = {1 - rgb[0], 1 - rgb[1], 1 - rgb[2], 0.0};
        } else {
            // sRGB (D65) to CIE Lab (D50 white left aside: a test host), L/100, a and b offset by 128/255.
            const double r = Linear(rgb[0]), g = Linear(rgb[1]), b = Linear(rgb[2]);
            const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
            const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            const double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
            // The cube root gets infinitely steep towards 0, so values up to about 0.0089 use a
            // straight line that meets it there.
            auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
            // White has X, Y and Z near 1, so L is 100 and a and b about 0; the scaling below
            // stores that as 1 and twice 128 / 255, about 0.5.
            const double L = 116 * f(Y) - 16, A = 500 * (f(X) - f(Y)), B = 200 * (f(Y) - f(Z));
            v = {L / 100, (A + 128) / 255, (B + 128) / 255};
        }
        for (int c = 0; c < colour; ++c)
            HostProbe::SetSample(im, d + size_t(c), v[size_t(c)], host16);
        // Alpha is the last channel on both sides and is copied without any colour conversion.
        if (alpha)
            HostProbe::SetSample(im, d + size_t(colour), HostProbe::Sample(src, s + size_t(src.channels - 1)), host16);
    }
    return im;
}

// Three bytes become four characters: "abc" gives "YWJj". An empty input gives an empty text.
std::string Base64(const std::string& in)
{
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, because size - 2 would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts through uint8_t keep bytes from 0x80 up from turning negative and filling the
        // higher bits.
        const uint32_t n = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        out += {t[n >> 18], t[(n >> 12) & 63], t[(n >> 6) & 63], t[n & 63]};
    }
    // One byte left gives two characters and two signs of padding: "a" becomes "YQ==". Two bytes
    // left give three and one: "ab" becomes "YWI=".
    if (i + 1 == in.size()) {
        const uint32_t n = uint32_t(uint8_t(in[i])) << 16;
        out += {t[n >> 18], t[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        const uint32_t n = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8;
        out += {t[n >> 18], t[(n >> 12) & 63], t[(n >> 6) & 63], '='};
    }
    return out;
}

std::string FolderOfSelf()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length. If it
    // fails, the folder becomes ".".
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string p = n > 0 ? std::string(path, size_t(n)) : std::string();
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

// A path that cannot be resolved, such as one to a missing file, is returned as given, so the
// failure shows up where the path is used.
std::string Absolute(const std::string& path)
{
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

[[noreturn]] void Usage(const std::string& why)
{
    std::fprintf(stderr, "hostprobe: %s\n", why.c_str());
    std::fprintf(stderr, "usage: hostprobe LIBRARY.8bf IN OUT.pam [--about] [--mode M] [--depth D] [--mask F] "
                         "[--lock-transparency] [--big] [--effect NAME [--preset F] [k=v ...]] [--interactive] "
                         "[--descriptor-out F] [--engine PATH | --fake-engine SCRIPT]\n");
    // Scripts that read the last line of the output find a result here too; exit code 2 tells a
    // setup error from a filter error, which exits with 1.
    std::printf("result %d\n", int(paramErr));
    std::exit(2);
}

// Writes one line per item with key, type and value. The file is created before the descriptor is
// checked, so a null one leaves an empty file.
void WriteDescriptor(const std::string& path, PIDescriptorHandle d)
{
    std::ofstream out(path);
    HandleRec* r = Valid(reinterpret_cast<Handle>(d));
    if (!r || !r->keys)
        return;
    for (const KeyItem& k : *r->keys) {
        out << Zorpa::RPC::string_from_code(k.key) << " " << Zorpa::RPC::string_from_code(k.type) << " ";
        switch (k.type) {
        case kTypeText: out << k.text; break;
        case 0x6C6F6E67: out << k.integer; break;
        case 0x646F7562: out << k.real; break;
        case 0x626F6F6C: out << (k.boolean ? "true" : "false"); break;
        case 0x656E756D: out << Zorpa::RPC::string_from_code(k.enumType) << " " << k.enumValue; break;
        // A type without a case gets a line with its key and type alone.
        default: break;
        }
        out << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        Usage("needs LIBRARY IN OUT");
    const std::string library = argv[1], inPath = argv[2], outPath = argv[3];
    bool about = false, interactive = false;
    std::string modeName, maskPath, effect, preset, descriptorOut, engine, fakeScript;
    int depth = 0;
    std::vector<std::string> pairs;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves `i` on to the value, so the loop does not take the value for an option of its own.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--about")
            about = true;
        else if (a == "--mode")
            modeName = value();
        else if (a == "--depth")
            depth = std::atoi(value().c_str());
        else if (a == "--mask")
            maskPath = value();
        else if (a == "--lock-transparency")
            g_host.lockTransparency = true;
        else if (a == "--big")
            g_host.big = true;
        else if (a == "--effect")
            effect = value();
        else if (a == "--preset")
            preset = value();
        else if (a == "--interactive")
            interactive = true;
        else if (a == "--descriptor-out")
            descriptorOut = value();
        else if (a == "--engine")
            engine = value();
        else if (a == "--fake-engine")
            fakeScript = value();
        else if (a.find('=') != std::string::npos && a.rfind("--", 0) != 0)
            pairs.push_back(a);
        else
            Usage("unknown option " + a);
    }
    // The variables are set before the library is loaded, so they are in place for whatever it
    // reads at load time or later.
    if (!engine.empty())
        ::setenv("ZORPA_PLUGIN_ENGINE", Absolute(engine).c_str(), 1);
    // Comes after --engine and sets the same variable, so the scripted engine wins when both
    // options are given.
    if (!fakeScript.empty()) {
        ::setenv("ZORPA_PLUGIN_ENGINE", (FolderOfSelf() + "/fake_engine").c_str(), 1);
        if (fakeScript != "none")
            ::setenv("ZORPA_FAKE_ENGINE_SCRIPT", Absolute(fakeScript).c_str(), 1);
        else
            ::unsetenv("ZORPA_FAKE_ENGINE_SCRIPT");
    }

    // RTLD_NOW makes a missing symbol fail here, where it is reported, and not in the middle of a
    // selector.
    void* lib = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        Usage(std::string("cannot load the library: ") + ::dlerror());
    using EntryFn = void (*)(int16_t, void*, intptr_t*, int16_t*);
    auto entry = reinterpret_cast<EntryFn>(::dlsym(lib, "ENTRYPOINT"));
    if (!entry)
        Usage("the library exports no ENTRYPOINT");

    // One word shared by all selector calls through its address, so what the filter stores in it
    // is still there at the next selector.
    intptr_t data = 0;
    int16_t result = 0;
    // About takes its own small record and ends here, before any image is read; the image paths
    // must be given but are not opened.
    if (about) {
        AboutRecord record{};
        record.platformData = &g_host.platform;
        record.sSPBasic = &g_basic;
        entry(filterSelectorAbout, &record, &data, &result);
        std::printf("result %d\n", int(result));
        ::dlclose(lib);
        return result == 0 ? 0 : 1;
    }

    Host& h = g_host;
    try {
        const Image file = HostProbe::ReadImage(inPath);
        const ModeRow* mode = nullptr;
        std::string want = modeName;
        if (want.empty())
            want = file.channels - (file.alpha ? 1 : 0) >= 3 ? "rgb" : "grey";
        for (const ModeRow& m : kModes)
            if (want == m.name)
                mode = &m;
        if (!mode)
            Usage("unknown mode " + want);
        // Without --depth the file's own depth is used: 1, 2 or 4 bytes per sample give 8, 16 or
        // 32.
        if (depth == 0)
            depth = file.bytes * 8;
        if (depth != 8 && depth != 16 && depth != 32)
            Usage("depth must be 8, 16 or 32");
        const ImageMode imageMode = depth == 8 ? mode->mode8 : depth == 16 ? mode->mode16 : mode->mode32;
        if (imageMode < 0)
            Usage(std::string("mode ") + mode->name + " has no 32-bit form");
        bool alpha = false;
        h.in = Convert(file, *mode, depth, alpha);
        // Starting from a copy means that what the filter leaves alone is written out unchanged.
        h.out = h.in;
        if (!maskPath.empty()) {
            const Image m = HostProbe::ReadImage(maskPath);
            if (m.width != file.width || m.height != file.height)
                Usage("the mask must have the image's size");
            h.mask.width = m.width, h.mask.height = m.height, h.mask.channels = 1, h.mask.bytes = 1;
            h.mask.data.resize(size_t(m.width) * m.height);
            // Takes the first channel of each pixel and rounds it to 0..255: a sample of 0.5
            // becomes 128.
            for (size_t p = 0; p < h.mask.data.size(); ++p)
                h.mask.data[p] = uint8_t(std::lround(HostProbe::Sample(m, p * m.channels) * 255));
            h.haveMask = true;
        }
        if ((file.width > 30000 || file.height > 30000) && !h.big)
            Usage("sizes over 30000 need --big");
        // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path is the
        // title.
        const std::string slash = inPath.substr(inPath.rfind('/') + 1);
        g_title = slash;

        FilterRecord& fr = h.fr;
        fr.serialNumber = 0;
        fr.abortProc = TestAbort;
        fr.progressProc = Progress;
        // The fields are 16 bits wide, so sizes are cut to 30000: an image 40000 wide says 30000
        // here and has its true width in imageSize32. Height comes first.
        fr.imageSize = Point16{int16_t(std::min(file.height, 30000)), int16_t(std::min(file.width, 30000))};
        fr.planes = int16_t(h.in.channels);
        fr.filterRect = Rect16{0, 0, fr.imageSize.v, fr.imageSize.h};
        fr.background = RGBColor{65535, 65535, 65535};
        fr.foreground = RGBColor{0, 0, 0};
        fr.maxSpace = 1 << 30;
        fr.bufferSpace = 1 << 28;
        fr.haveMask = h.haveMask;
        fr.autoMask = h.haveMask; // the host applies its selection to the output
        fr.hostSig = 0x5A487374;  // 'ZHst'
        fr.imageMode = imageMode;
        // 72 pixels per inch as a fixed-point number with 16 fraction bits.
        fr.imageHRes = fr.imageVRes = 72 << 16;
        fr.wholeSize = fr.imageSize;
        fr.platformData = &h.platform;
        fr.handleProcs = &g_handleProcs;
        fr.advanceState = AdvanceState;
        fr.propertyProcs = &g_propertyProcs;
        fr.sSPBasic = &g_basic;
        fr.depth = depth;
        // With alpha the colour planes are counted as layer planes, otherwise as non-layer planes:
        // RGBA gives 3 layer planes, 1 transparency plane and 0 others; RGB gives 0, 0 and 3.
        fr.inLayerPlanes = fr.outLayerPlanes = int16_t(alpha ? h.in.channels - 1 : 0);
        fr.inTransparencyMask = int16_t(alpha ? 1 : 0);
        // A locked transparency is not offered for output; CommitOut also holds it back if the
        // filter writes that plane anyway.
        fr.outTransparencyMask = int16_t(alpha && !h.lockTransparency ? 1 : 0);
        fr.inNonLayerPlanes = fr.outNonLayerPlanes = int16_t(alpha ? 0 : h.in.channels);
        fr.supportsAbsolute = 1;
        fr.supportsPadding = 1;
        fr.inputRate = fr.maskRate = 1 << 16;
        if (h.big) {
            h.bd.imageSize32 = VPoint{file.height, file.width};
            h.bd.filterRect32 = VRect{0, 0, file.height, file.width};
            h.bd.wholeSize32 = h.bd.imageSize32;
            // The pointer is set only with --big, the same switch by which AdvanceStateWork and
            // main's loop choose the 32-bit rectangles. The two must agree.
            fr.bigDocumentData = &h.bd;
        }
        h.dp.descriptorParametersVersion = 1;
        // A replay without the dialog needs an effect name; with none given the dialog is asked
        // for even without --interactive.
        h.dp.playInfo = interactive || effect.empty() ? plugInDialogDisplay : plugInDialogDontDisplay;
        h.dp.readDescriptorProcs = &g_readProcs;
        h.dp.writeDescriptorProcs = &g_writeProcs;
        if (!effect.empty()) {
            std::string params;
            if (!preset.empty()) {
                std::ifstream p(preset, std::ios::binary);
                if (!p)
                    Usage("cannot read the preset " + preset);
                params.assign(std::istreambuf_iterator<char>(p), {});
            }
            for (const std::string& kv : pairs) {
                const auto eq = kv.find('=');
                // Each pair starts with its own line break, so a preset file without one at its
                // end still works, and pairs follow the preset's text. Only the first equals sign
                // splits: a=b=c becomes "a b=c".
                params += "\n" + kv.substr(0, eq) + " " + kv.substr(eq + 1);
            }
            Handle d = NewHandle(0);
            auto keys = std::make_unique<std::vector<KeyItem>>();
            const char* names[3] = {"kAPm", "kAMp", "kASp"};
            // Values match `names` by index. Base64 turns the parameters, line breaks included,
            // into a text on a single line.
            const std::string values[3] = {effect, "base64:" + Base64(params), ""};
            for (int k = 0; k < 3; ++k) {
                KeyItem item;
                item.key = Zorpa::RPC::code_from_string(names[k]);
                item.type = kTypeText;
                item.text = values[k];
                keys->push_back(item);
            }
            reinterpret_cast<HandleRec*>(d)->keys = std::move(keys);
            h.dp.descriptor = reinterpret_cast<PIDescriptorHandle>(d);
        }
        fr.descriptorParameters = &h.dp;
    } catch (const std::exception& e) {
        Usage(e.what());
    }

    FilterRecord& fr = h.fr;
    std::chrono::steady_clock::duration inCalls{};
    // Calls one selector and keeps the first nonzero result: if Start fails with -1 and Finish
    // with -2, `result` stays -1. The return value concerns this call alone.
    auto call = [&](int16_t selector) {
        int16_t r = 0;
        const auto t0 = std::chrono::steady_clock::now();
        entry(selector, &fr, &data, &r);
        inCalls += std::chrono::steady_clock::now() - t0;
        if (r != 0 && result == 0)
            result = r;
        return r == 0;
    };
    bool ok = true;
    // A silent replay leaves out the Parameters selector, since its settings come from the
    // descriptor.
    if (interactive || effect.empty())
        ok = call(filterSelectorParameters);
    if (ok)
        ok = call(filterSelectorPrepare);
    if (ok) {
        ok = call(filterSelectorStart);
        // Gives the filter its next rectangles and calls Continue until it asks for nothing more.
        // The guard stops a filter that keeps asking after a million rounds.
        for (int guard = 0; ok && guard < 1000000; ++guard) {
            const VRect in = h.big ? h.bd.inRect32 : RectOf(fr.inRect);
            const VRect out = h.big ? h.bd.outRect32 : RectOf(fr.outRect);
            const VRect mask = h.big ? h.bd.maskRect32 : RectOf(fr.maskRect);
            // A filter that calls advanceState itself and clears its rectangles at the end of
            // Start leaves here at once, without a Continue.
            if (Empty(in) && Empty(out) && Empty(mask))
                break;
            if (AdvanceState() != noErr) {
                result = paramErr;
                ok = false;
                break;
            }
            ok = call(filterSelectorContinue);
        }
        // The last buffer has no later AdvanceState to commit it, so this does, before Finish.
        CommitOut();
        // Runs whenever Prepare succeeded, even if Start or Continue failed, so the filter gets
        // its Finish after each Start.
        call(filterSelectorFinish);
    }
    std::fprintf(stderr, "hostprobe: host calls %.1f ms, the host's own callbacks %.1f ms of them\n",
                 std::chrono::duration<double, std::milli>(inCalls).count(), double(g_hostOwnNs.load()) / 1e6);
    if (!h.error.empty())
        std::fprintf(stderr, "hostprobe: %s\n", h.error.c_str());
    if (h.progressCalls)
        std::fprintf(stderr, "hostprobe: progress %d/%d%s\n", int(h.lastProgress.first), int(h.lastProgress.second),
                     h.progressThread == std::this_thread::get_id() ? " on the host thread" : " on another thread");
    if (g_badHandles)
        std::fprintf(stderr, "hostprobe: %d unknown handles refused\n", g_badHandles);
    if (g_openWriteTokens())
        std::fprintf(stderr, "hostprobe: %d write descriptors left open\n", g_openWriteTokens());
    // The error text is a Pascal string, so its first byte is the length to print and the
    // characters start one further on.
    if (fr.errorString && fr.errorString[0])
        std::fprintf(stderr, "hostprobe: filter error text: %.*s\n", int(fr.errorString[0]), fr.errorString + 1);
    if (!descriptorOut.empty())
        WriteDescriptor(descriptorOut, h.dp.descriptor);
    // What the filter keeps in its parameters handle, as far as it is text.
    if (HandleRec* p = g_handles.count(reinterpret_cast<HandleRec*>(fr.parameters))
                           ? reinterpret_cast<HandleRec*>(fr.parameters)
                           : nullptr)
        std::fprintf(stderr, "hostprobe: parameters %d bytes: %.*s\n", int(p->bytes.size()),
                     int(strnlen(p->bytes.data(), std::min<size_t>(p->bytes.size(), 64))), p->bytes.data());
    // The host's image after the call, whatever its result: after a cancel
    // or an error it must be the image the host had.
    {
        try {
            const ModeRow* mode = nullptr;
            for (const ModeRow& m : kModes)
                if (m.mode8 == fr.imageMode || m.mode16 == fr.imageMode || m.mode32 == fr.imageMode)
                    mode = &m;
            std::string tupl = mode ? mode->tupl : "";
            // Multichannel has an empty tuple type and keeps it, with or without alpha.
            if (h.out.alpha && !tupl.empty())
                tupl += "_ALPHA";
            HostProbe::WritePam(outPath, h.out, tupl.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hostprobe: %s\n", e.what());
            // A failed write turns a success into an error but does not replace an error the
            // filter reported.
            if (result == 0)
                result = paramErr;
        }
    }
    std::printf("result %d\n", int(result));
    // Flushed before the library is unloaded, so the result line is out even if unloading goes
    // wrong.
    std::fflush(stdout);
    ::dlclose(lib);
    return result == 0 ? 0 : 1;
}
