// The substitute host's callbacks. Most become one request to the master
// and one reply, which carries what the host's own procedure returned;
// buffers and memory blocks are served here; the procedures the link does
// not carry either refuse (error box, then not_implemented) or stop the
// engine (a consistency failure), as each row says.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <list>
#include <memory>

#include "plugin/glue/GlueAPI.h"
#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

using namespace Zorpa::Host;
using namespace Zorpa::RPC;

namespace {

// Serves the filter's host calls inside the engine. A forwarded call packs its arguments into a
// link record, sends it with Request or RequestVoid, checks the reply code with ZORPA_EXPECT and
// unpacks any answer with Reply, in that order. Buffers and suite memory blocks come from the
// local C heap instead. Locked host handles are shared state: g_locked holds a local copy of their
// bytes, loaded by the first glueLockPIHandle and sent back by the last glueUnlockPIHandle, or
// earlier by storeLockedHandles. The accessors near the end hand out static procedure tables,
// through which the filter reaches the private functions.
constexpr const char* kSource = "RPC/GlueAPI";

RpcSlaveBroker& Broker() { return RpcSlaveBroker::instance(); }

// Pointers and handles travel as 64-bit integers. Going through uintptr_t, which is unsigned,
// fills the upper half with zeros on a 32-bit build, so 0x80000000 stays 0x0000000080000000 and
// Local can turn it back into the same pointer.
uint64_t Wire(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }
template <class T = OpaqueHandle>
T* Local(uint64_t v)
{
    return reinterpret_cast<T*>(uintptr_t(v));
}

// Callers that wait for a person pass ignoreTimeout as true; in this file only the colour picker
// in glueColorServices does so.
template <class Record>
void Request(int32_t code, const Record& r, bool ignoreTimeout = false)
{
    Broker().send_record(code, r, ignoreTimeout);
}
void RequestVoid(int32_t code) { Broker().send_message(code, nullptr, 0); }

// Run this right after a request and before Reply: Reply copies the payload into whatever record
// type it is given and does not look at the message code itself.
#define ZORPA_EXPECT(code) ZORPA_LINK_ASSERT(kSource, Broker().message_code() == code)

template <class Record>
Record Reply()
{
    Record r;
    Broker().load(r);
    return r;
}

// Being noreturn lets the refusing procedures below have a return type but no return statement.
// The exception leaves through the filter code that made the call, so whoever runs the filter has
// to catch not_implemented.
[[noreturn]] void NotImplemented(const char* name)
{
    rpc_error_box("Not implemented: %s", name);
    throw not_implemented(name);
}

// These values are made up by the engine and mean nothing to the host, so glueDisposePIHandle
// drops them instead of forwarding them.
bool IsEngineHandle(uint64_t h) { return h == kTextHandle || h == kReadListHandle || h == kWrittenHandle; }

// ---- the locked-handle list ----

struct LockedHandle
{
    // The host's own handle value in wire form; it is the lookup key, and glueLockPIHandle adds an
    // entry only after FindLocked found none, so a handle appears at most once.
    uint64_t handle = 0;
    // The filter works directly in this block, so it must stay at the same address until the entry
    // is erased.
    std::unique_ptr<uint8_t[]> copy;
    uint32_t size = 0;
    // Number of locks not yet matched by an unlock. The bytes go back to the host when it falls to
    // zero.
    int32_t lockCount = 0;
};
// A std::list keeps its elements in place when others are added or erased, so the pointers that
// FindLocked returns stay valid while more handles are locked.
std::list<LockedHandle> g_locked; // newest first

LockedHandle* FindLocked(uint64_t handle)
{
    for (LockedHandle& e : g_locked)
        if (e.handle == handle)
            return &e;
    return nullptr;
}

// Sends one copy back in two steps: the request names the handle, and the bytes may follow only
// after the master answers M2S_ClearToSend. M2S_Void then confirms the block. The entry itself is
// left as it was.
void StoreHandle(const LockedHandle& e)
{
    HandleMsg m;
    m.handle = e.handle;
    Request(S2M_StoreHandleMemory, m);
    ZORPA_EXPECT(M2S_ClearToSend);
    Broker().send_data_block(e.copy.get(), e.size);
    ZORPA_EXPECT(M2S_Void);
}

// ---- filter record callbacks ----

OSErr ProcessEvent(void*) { NotImplemented("Zorpa::Glue::glueProcessEvent"); }
OSErr DisplayPixels(const void*, const void*, void*, void*) { NotImplemented("Zorpa::Glue::glueDisplayPixels"); }
// Unlike its two neighbours, this procedure accepts the call and does nothing, so a filter that
// calls it carries on.
void HostProc(int16, intptr_t*) {}

// ---- handle procedures ----

void DisposeRegular(Handle h)
{
    HandleMsg m;
    m.handle = Wire(h);
    Request(S2M_DisposeRegularHandlePIHandle, m);
    ZORPA_EXPECT(M2S_Void);
    rpc_log("glueDisposeRegularPIHandle( %p )\n", static_cast<void*>(h));
}

void RecoverSpace(int32) {}

// ---- resources ----

int16 CountResources(uint32 type)
{
    ResourceTypeMsg m;
    m.type = type;
    Request(S2M_CountPIResources, m);
    ZORPA_EXPECT(M2S_Int32);
    return int16(Reply<Int32Msg>().value);
}

Handle GetResource(uint32 type, int16 index)
{
    ResourceIndexMsg m;
    m.type = type;
    m.index = index;
    Request(S2M_GetPIResource, m);
    ZORPA_EXPECT(M2S_Handle);
    return Local(Reply<HandleMsg>().handle);
}

void DeleteResource(uint32 type, int16 index)
{
    ResourceIndexMsg m;
    m.type = type;
    m.index = index;
    Request(S2M_DeletePIResource, m);
    ZORPA_EXPECT(M2S_Void);
}

OSErr AddResource(uint32 type, Handle data)
{
    AddResourceMsg m;
    m.type = type;
    m.handle = Wire(data);
    Request(S2M_AddPIResource, m);
    ZORPA_EXPECT(M2S_Int32);
    return OSErr(Reply<Int32Msg>().value);
}

// ---- properties ----

OSErr SetProperty(uint32 signature, uint32 key, int32 index, intptr_t simple, Handle complex)
{
    PropertyMsg m;
    m.signature = signature;
    m.key = key;
    m.index = index;
    m.simple = int32_t(simple);
    m.complex = Wire(complex);
    Request(S2M_SetProperty, m);
    ZORPA_EXPECT(M2S_Int32);
    return OSErr(Reply<Int32Msg>().value);
}

// ---- buffers: local memory ----

OSErr AllocateBuffer(int32 size, void** id)
{
    *id = size >= 0 ? std::malloc(size_t(size) ? size_t(size) : 1) : nullptr;
    // A request for zero bytes allocates one, because malloc(0) may return null and would look
    // like a failure here. A negative size gives a null id and the error -108.
    return *id ? noErr : OSErr(-108);
}
OSErr AllocateBuffer64(int64_t size, void** id)
{
    *id = size >= 0 ? std::malloc(size_t(size) ? size_t(size) : 1) : nullptr;
    return *id ? noErr : OSErr(-108);
}
// The buffer id is the malloc pointer itself, so locking is only a cast and unlocking has nothing
// to do. FreeBuffer can therefore pass the id straight to free.
char* LockBuffer(void* id, Boolean) { return static_cast<char*>(id); }
void UnlockBuffer(void*) {}
void FreeBuffer(void* id) { std::free(id); }
// A fixed answer of 268435456 bytes (256 * 1024 * 1024), not a measurement; it does not shrink as
// buffers are allocated.
int32 BufferSpace() { return 268435456; }
int64_t BufferSpace64() { return 268435456; }
int32 ReserveSpace(int32) { NotImplemented("Zorpa::Glue::glueReserveSpaceProc"); }

// ---- image services and channel ports: none ----

OSErr Interpolate1D(const PSImagePlane*, PSImagePlane*, const Rect16*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate1D");
}
OSErr Interpolate2D(const PSImagePlane*, PSImagePlane*, const Rect16*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate2D");
}
OSErr Interpolate1DMulti(const PSImagePlane*, PSImagePlane*, const Rect16*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate1DMulti");
}
OSErr Interpolate2DMulti(const PSImagePlane*, PSImagePlane*, const Rect16*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate2DMulti");
}
OSErr Interpolate1DMulti32(const PSImagePlane*, PSImagePlane*, const VRect*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate1DMulti32");
}
OSErr Interpolate2DMulti32(const PSImagePlane*, PSImagePlane*, const VRect*, Fixed*, int16)
{
    NotImplemented("Zorpa::Glue::glueInterpolate2DMulti32");
}
OSErr ReadPixels(PIChannelPort, const PSScaling*, const VRect*, const PixelMemoryDesc*, VRect*)
{
    NotImplemented("Zorpa::Glue::glueReadPixels");
}
OSErr WriteBasePixels(PIChannelPort, const VRect*, const PixelMemoryDesc*)
{
    NotImplemented("Zorpa::Glue::glueWriteBasePixels");
}
OSErr ReadPortForWritePort(PIChannelPort*, PIChannelPort) { NotImplemented("Zorpa::Glue::glueReadPortForWritePort"); }

// ---- the basic suite ----

int32 AcquireSuite(const char* name, int32 version, const void** suite);
int32 ReleaseSuite(const char* name, int32 version);
Boolean IsEqualText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
int32 AllocateBlock(size_t size, void** block)
{
    *block = std::malloc(size ? size : 1);
    // 0xFFFFFF6C becomes the negative int32 -148. As in AllocateBuffer, a size of zero is raised
    // to one byte so that null can only mean failure.
    return *block ? 0 : int32(0xFFFFFF6C);
}
int32 FreeBlock(void* block)
{
    std::free(block);
    return 0;
}
// When realloc fails, the old block stays allocated and out is not written, so the caller still
// owns block. After success only the pointer in out may be used.
int32 ReallocateBlock(void* block, size_t size, void** out)
{
    void* p = std::realloc(block, size ? size : 1);
    if (!p)
        return int32(0xFFFFFF6C);
    *out = p;
    return 0;
}
int32 Undefined() { NotImplemented("Zorpa::Glue::glueSPUndefined"); }

// The initialisers are matched by position, so their order must follow the members of
// SPBasicSuite. AcquireSuite and ReleaseSuite are declared above because their definitions come
// after this table.
SPBasicSuite g_basic = {AcquireSuite, ReleaseSuite, IsEqualText, AllocateBlock, FreeBlock, ReallocateBlock, Undefined};

// Tells the master about an acquire or a release so that the host can follow along; the value
// returned is the host's own result code.
int32 TellSuite(bool acquire, const char* name, int32 version)
{
    SuiteMsg m;
    m.acquire = acquire ? 1 : 0;
    // The name field holds 256 characters; a longer name is cut there.
    if (name)
        std::memcpy(m.name, name, std::min(std::strlen(name), sizeof m.name));
    m.version = version;
    Request(S2M_AcquireOrReleaseSuite, m);
    ZORPA_EXPECT(M2S_AcquireOrReleaseSuiteReply);
    return Reply<Int32Msg>().value;
}

int32 AcquireSuite(const char* name, int32 version, const void** suite)
{
    rpc_log("glueSPAcquireSuite. name:%s version:%ld\n", name ? name : "", long(version));
    struct Offer
    {
        const char* name;
        int32 version;
        const void* table;
    };
    // Name and version must both match a row exactly: version 1 of the action descriptor suite is
    // refused although version 2 is offered. A new suite needs a row here and its own table.
    const Offer offers[] = {
        {kActionDescriptorSuite, 2, actionDescriptorSuite()},
        {kActionControlSuite, 2, actionControlSuite()},
        {kActionReferenceSuite, 2, actionReferenceSuite()},
        {kHandleSuite, 2, handleSuite()},
        {kUIHooksSuite, 1, uiHooksSuite()},
        {kZStringSuite, 1, zStringSuite()},
    };
    for (const Offer& o : offers) {
        if (name && std::strcmp(name, o.name) == 0 && version == o.version) {
            // The local table is stored before the host is asked, so the caller must go by the
            // returned code, not by the pointer, to learn whether the acquire succeeded.
            if (suite)
                *suite = o.table;
            return TellSuite(true, name, version);
        }
    }
    // No row matched, so the host is never asked and suite keeps its old value.
    return 0x53214664; // 'S!Fd'
}

int32 ReleaseSuite(const char* name, int32 version)
{
    rpc_log("glueSPAcquireRelease. name:%s version:%ld\n", name ? name : "", long(version));
    return TellSuite(false, name, version);
}

BufferProcs g_bufferProcs = {2,          5,           AllocateBuffer, LockBuffer,       UnlockBuffer,
                             FreeBuffer, BufferSpace, ReserveSpace,   AllocateBuffer64, BufferSpace64};
ResourceProcs g_resourceProcs = {3, 4, CountResources, GetResource, DeleteResource, AddResource};
HandleProcs g_handleProcs = {1,
                             8,
                             glueNewPIHandle,
                             glueDisposePIHandle,
                             glueGetPIHandleSize,
                             glueSetPIHandleSize,
                             glueLockPIHandle,
                             glueUnlockPIHandle,
                             RecoverSpace,
                             DisposeRegular};
ImageServicesProcs g_imageServices = {1,
                                      6,
                                      Interpolate1D,
                                      Interpolate2D,
                                      Interpolate1DMulti,
                                      Interpolate2DMulti,
                                      Interpolate1DMulti32,
                                      Interpolate2DMulti32};
PropertyProcs g_propertyProcs = {1, 2, glueGetProperty, SetProperty};
ChannelPortProcs g_channelPorts = {1, 3, ReadPixels, WriteBasePixels, ReadPortForWritePort};

} // namespace

BufferProcs* bufferProcs() { return &g_bufferProcs; }
ResourceProcs* resourceProcs() { return &g_resourceProcs; }
HandleProcs* handleProcs() { return &g_handleProcs; }
ImageServicesProcs* imageServicesProcs() { return &g_imageServices; }
PropertyProcs* propertyProcs() { return &g_propertyProcs; }
ChannelPortProcs* channelPortProcs() { return &g_channelPorts; }
SPBasicSuite* basicSuite() { return &g_basic; }
void* glueProcessEventProc() { return reinterpret_cast<void*>(&ProcessEvent); }
void* glueDisplayPixelsProc() { return reinterpret_cast<void*>(&DisplayPixels); }
void* glueHostProc() { return reinterpret_cast<void*>(&HostProc); }

// Costs a full round trip to the master on each call; nothing is cached here.
Boolean glueTestAbort()
{
    RequestVoid(S2M_TestAbort);
    ZORPA_EXPECT(M2S_Boolean);
    return Reply<Int32Msg>().value != 0;
}

void glueProgress(int32_t done, int32_t total)
{
    ProgressMsg m;
    m.done = done;
    m.total = total;
    Request(S2M_Progress, m);
    ZORPA_EXPECT(M2S_Void);
}

OSErr glueColorServices(ColorServicesInfo* info)
{
    if (!info)
        return paramErr;
    // The filter states how large its record is. A smaller one would make the reads and the result
    // writes below run past its end.
    ZORPA_LINK_ASSERT(kSource, info->infoSize >= (int)sizeof(ColorServicesInfo));
    ColorServicesMsg m;
    m.selector = info->selector;
    m.sourceSpace = info->sourceSpace;
    m.resultSpace = info->resultSpace;
    std::memcpy(m.colorComponents, info->colorComponents, sizeof m.colorComponents);
    switch (info->selector) {
    // The parameter is a length-prefixed string: a first byte of 5 means 6 bytes are copied,
    // prefix included. The longest possible copy is 256 bytes, which pickerPrompt has to hold.
    case 0:
        if (const auto* prompt = static_cast<const unsigned char*>(info->selectorParameter))
            std::memcpy(m.pickerPrompt, prompt, size_t(prompt[0]) + 1);
        break;
    case 1: break;
    case 2:
        if (const auto* point = static_cast<const Point16*>(info->selectorParameter)) {
            m.sampleH = point->h;
            m.sampleV = point->v;
        }
        break;
    case 3:
        if (const auto* id = static_cast<const int32*>(info->selectorParameter))
            m.specialColorID = *id;
        break;
    // An unknown selector is turned down before anything is sent, so info is unchanged.
    default: return paramErr;
    }
    // The host's colour picker waits for the user as long as it takes.
    Request(S2M_ColorServicesReq, m, info->selector == 0);
    ZORPA_EXPECT(M2S_ColorServicesReply);
    const ColorServicesMsg r = Reply<ColorServicesMsg>();
    // The results are copied back even when r.error is set, so the caller has to look at the
    // return value before using them.
    info->resultSpace = r.resultSpace;
    std::memcpy(info->colorComponents, r.colorComponents, sizeof info->colorComponents);
    info->resultGamutInfoValid = r.resultGamutInfoValid;
    info->resultInGamut = r.resultInGamut;
    return r.error;
}

OSErr glueGetProperty(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple, Handle* complex)
{
    PropertyMsg m;
    m.signature = signature;
    m.key = key;
    m.index = index;
    Request(S2M_GetProperty, m);
    ZORPA_EXPECT(M2S_PropertyReply);
    const PropertyMsg r = Reply<PropertyMsg>();
    if (simple)
        *simple = intptr_t(r.simple);
    if (complex)
        *complex = Local(r.complex);
    // Both outputs are optional and are filled from the reply whatever the error says; complex
    // receives a host handle that must be locked through this table before its bytes can be read.
    return r.error;
}

Handle glueNewPIHandle(int32_t size)
{
    Int32Msg m;
    m.value = size;
    Request(S2M_NewPIHandle, m);
    ZORPA_EXPECT(M2S_Handle);
    Handle h = Local(Reply<HandleMsg>().handle);
    rpc_log("glueNewPIHandle( %d ) -> %p\n", int(size), static_cast<void*>(h));
    return h;
}

void glueDisposePIHandle(Handle h)
{
    // Disposing of an engine handle counts as success without a message. The text behind
    // kTextHandle belongs to cur_text and is released by glueResetParameters.
    if (IsEngineHandle(Wire(h))) {
        rpc_log("glueDisposePIHandle : skip %p\n", static_cast<void*>(h));
        return;
    }
    HandleMsg m;
    m.handle = Wire(h);
    Request(S2M_DisposePIHandle, m);
    ZORPA_EXPECT(M2S_Void);
    rpc_log("glueDisposePIHandle( %p )\n", static_cast<void*>(h));
}

int32_t glueGetPIHandleSize(Handle h)
{
    // The text handle has no counterpart in the host, so its size comes from the string that
    // GetText filled last. The size is capped at the int32 maximum, since the return type can hold
    // no more.
    if (Wire(h) == kTextHandle) {
        ZORPA_LINK_ASSERT(kSource, currentText());
        return int32_t(std::min<size_t>(currentText()->size(), size_t(std::numeric_limits<int32_t>::max())));
    }
    HandleMsg m;
    m.handle = Wire(h);
    Request(S2M_GetPIHandleSize, m);
    ZORPA_EXPECT(M2S_Int32);
    const int32_t size = Reply<Int32Msg>().value;
    rpc_log("glueGetPIHandleSize( %p ) -> %d\n", static_cast<void*>(h), int(size));
    return size;
}

OSErr glueSetPIHandleSize(Handle h, int32_t size)
{
    if (Wire(h) == kTextHandle) {
        ZORPA_LINK_ASSERT(kSource, currentText());
        if (size < 0)
            return paramErr;
        // Growing pads with zero bytes. Resizing may move the string's storage, so a pointer
        // obtained from an earlier lock must be fetched again afterwards.
        currentText()->resize(size_t(size), '\0');
        return noErr;
    }
    SetHandleSizeMsg m;
    m.handle = Wire(h);
    m.newSize = size;
    Request(S2M_SetPIHandleSize, m);
    ZORPA_EXPECT(M2S_Int32);
    const OSErr err = OSErr(Reply<Int32Msg>().value);
    rpc_log("glueSetPIHandleSize( %p, %d ) -> %d\n", static_cast<void*>(h), int(size), int(err));
    return err;
}

char* glueLockPIHandle(Handle h, Boolean)
{
    const uint64_t wire = Wire(h);
    if (wire == kTextHandle) {
        ZORPA_LINK_ASSERT(kSource, currentText());
        return currentText()->data();
    }
    // A nested lock returns the same copy and does not reload it, since a reload would overwrite
    // what the filter has written so far.
    if (LockedHandle* e = FindLocked(wire)) {
        ++e->lockCount;
        return reinterpret_cast<char*>(e->copy.get());
    }
    const int32_t size = glueGetPIHandleSize(h);
    if (size <= 0)
        return nullptr; // nothing to hold: the stream of no bytes does not exist
    g_locked.emplace_front();
    LockedHandle& e = g_locked.front();
    e.handle = wire;
    e.size = uint32_t(size);
    // The trailing parentheses zero the block before the host's bytes arrive.
    e.copy.reset(new uint8_t[size_t(size)]());
    rpc_log("addToLockedList( %p, %d ) -> %p\n", static_cast<void*>(h), int(size), static_cast<void*>(&e));
    HandleMsg m;
    m.handle = wire;
    Request(S2M_LoadHandleMemory, m);
    const bool ok = Broker().receive_data_block(e.copy.get(), e.size);
    ZORPA_LINK_ASSERT(kSource, ok);
    rpc_log("glueLockPIHandle -- LoadHandleMemory done\n");
    e.lockCount = 1;
    return reinterpret_cast<char*>(e.copy.get());
}

void glueUnlockPIHandle(Handle h)
{
    const uint64_t wire = Wire(h);
    if (wire == kTextHandle)
        return;
    LockedHandle* lh = FindLocked(wire);
    // Only a handle with an entry can be unlocked. Locking an empty handle returns null and adds
    // none, so such a lock must not be paired with an unlock.
    ZORPA_LINK_ASSERT(kSource, lh);
    // With two locks the count is 2: the first unlock leaves 1 and returns here, the second
    // reaches 0 and sends the bytes to the host.
    if (--lh->lockCount > 0)
        return;
    // The store has to come before the erase below, which frees the copy it reads.
    StoreHandle(*lh);
    rpc_log("glueUnlockPIHandle -- StoreHandleMemory done\n");
    rpc_log("dropFromLockedList( %p ) handle = %p size = %d\n", static_cast<void*>(lh), static_cast<void*>(h),
            int(lh->size));
    ZORPA_LINK_ASSERT(kSource, !g_locked.empty());
    ZORPA_LINK_ASSERT(kSource, lh->lockCount == 0);
    // Erasing from the list needs an iterator while FindLocked returns a plain pointer, so the
    // entry is found again by its address.
    for (auto it = g_locked.begin(); it != g_locked.end(); ++it) {
        if (&*it == lh) {
            g_locked.erase(it);
            break;
        }
    }
}

void storeLockedHandles()
{
    // The entries stay in the list with their counts, so the filter's pointers remain valid and a
    // later final unlock sends the bytes once more.
    for (const LockedHandle& e : g_locked) {
        rpc_log("storeLockedHandles: %p still locked (%d), %d bytes to the host\n",
                reinterpret_cast<void*>(uintptr_t(e.handle)), int(e.lockCount), int(e.size));
        StoreHandle(e);
    }
}

size_t lockedHandleCount() { return g_locked.size(); }

bool glueHandleLocked(Handle h) { return FindLocked(Wire(h)) != nullptr; }

} // namespace Zorpa::Glue
