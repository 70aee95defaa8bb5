// The callback server: sends a selector to the engine and serves the
// engine's requests with the host's real callbacks until S2M_Return. Each
// request is one row of the handler table below; every failure shows its
// error box and throws silent_exception, which the entry turns into an
// error result.
//
// Everything the engine sends is checked before it is used: record sizes
// (LoadRecord), rectangles and planes against the host's image and buffers,
// stream lengths against the buffers they fill.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "plugin/link/HostSuites.h"
#include "plugin/link/LinkRecords.h"
#include "plugin/thunk/RpcMasterBroker.h"
#include "plugin/thunk/ThunkState.h"

namespace Zorpa::Thunk {

using namespace Zorpa::Host;
using namespace Zorpa::RPC;

namespace {

RpcMasterBroker& Broker() { return RpcMasterBroker::instance(); }

template <class Record>
Record Load()
{
    Record r;
    Broker().load(r);
    return r;
}

template <class Record>
void Reply(int32_t code, const Record& r)
{
    if (!Broker().send_record(code, r))
        Fail(__LINE__);
}

void ReplyVoid(int32_t code = M2S_Void)
{
    if (!Broker().send_message(code, nullptr, 0))
        Fail(__LINE__);
}

void ReplyInt(int32_t code, int32_t value)
{
    Int32Msg m;
    m.value = value;
    Reply(code, m);
}

void ReplyHandle(int32_t code, const void* h)
{
    HandleMsg m;
    m.handle = HandleToWire(h);
    Reply(code, m);
}

template <class T>
T* Ptr(uint64_t wire)
{
    return static_cast<T*>(WireToHandle(wire));
}

// ---- suites ----

struct SuiteEntry
{
    const void* suite = nullptr;
    int count = 0;
};
std::map<std::pair<std::string, int32_t>, SuiteEntry> g_suites;

template <class Suite>
const Suite& GetSuite(const char* name, int32_t version)
{
    SuiteEntry& e = g_suites[{name, version}];
    if (!e.suite) {
        rpc_log_always("***Fatal error*** GetSuite: '%s' version:%ld - not acquired\n", name, long(version));
        throw silent_exception("RPC/ThunkSelectors", __LINE__);
    }
    return *static_cast<const Suite*>(e.suite);
}

const ActionDescriptorSuite& Descriptors() { return GetSuite<ActionDescriptorSuite>(kActionDescriptorSuite, 2); }
const ActionReferenceSuite& References() { return GetSuite<ActionReferenceSuite>(kActionReferenceSuite, 2); }
const ActionControlSuite& Control() { return GetSuite<ActionControlSuite>(kActionControlSuite, 2); }

std::string FourChars(int32_t v) { return string_from_code(uint32_t(v)); }

// ---- image rectangles ----

int BytesPerChannel(const FilterRecord& fr, int rectNumber)
{
    if (rectNumber == kRectMask)
        return 1;
    if (fr.depth / 8 > 0)
        return fr.depth / 8;
    switch (fr.imageMode) {
    case plugInModeGrayScale:
    case plugInModeRGBColor:
    case plugInModeCMYKColor:
    case plugInModeLabColor: return 1;
    case plugInModeGray16:
    case plugInModeRGB48:
    case plugInModeLab48:
    case plugInModeCMYK64: return 2;
    case plugInModeRGB96:
    case plugInModeGray32: return 4;
    default: rpc_log("*** Unknown bytes_per_channel: imageMode = %d ***\n", int(fr.imageMode)); return 1;
    }
}

int ColourPlanes(int imageMode)
{
    switch (imageMode) {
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

struct RectRequest
{
    RectDataMsg msg;
    int planes = 0, width = 0, rows = 0, bpc = 1;
    uint64_t rowSize = 0;
};

void ImageSize(const FilterRecord& fr, int32_t& w, int32_t& h)
{
    if (fr.bigDocumentData) {
        w = fr.bigDocumentData->imageSize32.h;
        h = fr.bigDocumentData->imageSize32.v;
    } else {
        w = fr.imageSize.h;
        h = fr.imageSize.v;
    }
}

void FloatOrigin(const FilterRecord& fr, int32_t& h, int32_t& v)
{
    if (fr.bigDocumentData) {
        h = fr.bigDocumentData->floatCoord32.h;
        v = fr.bigDocumentData->floatCoord32.v;
    } else {
        h = fr.floatCoord.h;
        v = fr.floatCoord.v;
    }
}

[[noreturn]] void BadRect(const RectRequest& r, const char* why, int line)
{
    rpc_error_box("Bad rectangle request\n%s [rNum=%d] [%d,%d,%d,%d] [%d:%d]", why, int(r.msg.rectNumber),
                  int(r.msg.left), int(r.msg.top), int(r.msg.right), int(r.msg.bottom), int(r.msg.firstPlane),
                  int(r.msg.lastPlane));
    Fail(line);
}

// Loads a rectangle request and checks it against the host's document: a
// non-negative extent, planes the host has, and a size the stream can carry.
RectRequest LoadRect(const FilterRecord& fr)
{
    RectRequest r;
    r.msg = Load<RectDataMsg>();
    const RectDataMsg& m = r.msg;
    if (m.bottom < m.top || m.right < m.left)
        BadRect(r, "negative extent", __LINE__);
    if (m.rectNumber > kRectMask)
        BadRect(r, "unknown rectangle number", __LINE__);
    if (m.lastPlane < m.firstPlane)
        BadRect(r, "plane range", __LINE__);
    r.planes = m.lastPlane - m.firstPlane + 1;
    r.width = int(int64_t(m.right) - m.left);
    r.rows = int(int64_t(m.bottom) - m.top);
    r.bpc = BytesPerChannel(fr, m.rectNumber);
    if (int64_t(m.right) - m.left > 0x7FFFFFFF || int64_t(m.bottom) - m.top > 0x7FFFFFFF)
        BadRect(r, "size", __LINE__);
    r.rowSize = uint64_t(r.planes) * uint64_t(r.bpc) * uint64_t(r.width);
    if (r.rowSize * uint64_t(r.rows) > RpcMsgPad::MaxDataStreamSize)
        BadRect(r, "larger than a stream", __LINE__);
    const int hostPlanes = m.rectNumber == kRectMask ? 1 : fr.planes;
    if (m.rectNumber == kRectMask ? (m.firstPlane != 0 || m.lastPlane != 0) : m.lastPlane >= hostPlanes)
        BadRect(r, "planes outside the image", __LINE__);
    return r;
}

// A rectangle as the host sees it must lie inside the image.
void CheckInImage(const FilterRecord& fr, const RectRequest& r, const VRect& host)
{
    int32_t w, h;
    ImageSize(fr, w, h);
    if (host.left < 0 || host.top < 0 || host.right > w || host.bottom > h)
        BadRect(r, "outside the image", __LINE__);
}

void ClearRequestRects(FilterRecord& fr)
{
    fr.inRect = fr.outRect = fr.maskRect = Rect16{0, 0, 0, 0};
    if (BigDocumentStruct* bd = fr.bigDocumentData)
        bd->inRect32 = bd->outRect32 = bd->maskRect32 = VRect{0, 0, 0, 0};
}

Rect16 To16(const VRect& r) { return Rect16{int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right)}; }

bool ChannelPorts() { return Entry().channelPortMode == 2; }

ReadChannelDesc* PickChannel(const FilterRecord& fr, int rectNumber, int plane, bool output)
{
    const ReadImageDocumentDesc* doc = fr.documentInfo;
    if (!doc)
        return nullptr;
    if (rectNumber == kRectMask)
        return doc->selection;
    const int colour = ColourPlanes(fr.imageMode);
    if (plane < colour) {
        ReadChannelDesc* c = doc->targetCompositeChannels;
        for (int i = 0; c && i < plane; ++i)
            c = c->next;
        return c;
    }
    if (plane == colour && (output ? fr.outTransparencyMask : fr.inTransparencyMask) != 0)
        return doc->targetTransparency;
    return nullptr;
}

PixelMemoryDesc Memory(uint8_t* buffer, const RectRequest& r, int index)
{
    PixelMemoryDesc d;
    d.data = buffer + size_t(index) * size_t(r.bpc);
    d.rowBits = int32_t(uint64_t(r.planes) * r.bpc * 8 * r.width);
    d.colBits = r.planes * r.bpc * 8;
    d.bitOffset = 0;
    d.depth = r.bpc * 8;
    return d;
}

// The planes of a GetRectData request read through the host's channel
// ports into one buffer and sent as rows.
void SendChannelPortRect(FilterRecord& fr, const RectRequest& r)
{
    const RectDataMsg& m = r.msg;
    VRect rect{m.top, m.left, m.bottom, m.right};
    CheckInImage(fr, r, rect);
    std::vector<uint8_t> buffer(size_t((r.rowSize + 1) * (uint64_t(r.rows) + 1)));
    for (int p = m.firstPlane, i = 0; p <= m.lastPlane; ++p, ++i) {
        ReadChannelDesc* channel = PickChannel(fr, m.rectNumber, p, false);
        if (!channel) {
            rpc_error_box("Zorpa::Thunk::processSelector() : S2M_GetRectData failed (rNum: %d, plane: %d)\n",
                          int(m.rectNumber), p);
            Fail(__LINE__);
        }
        PSScaling scaling{rect, rect};
        PixelMemoryDesc desc = Memory(buffer.data(), r, i);
        VRect wrote{};
        const OSErr err = fr.channelPortProcs->readPixelsProc(channel->port, &scaling, &rect, &desc, &wrote);
        if (err != noErr) {
            rpc_error_box("Zorpa::Thunk::processSelector() : S2M_GetRectData failed (readPixelProc return %d)\n",
                          int(err));
            Fail(__LINE__);
        }
    }
    if (!Broker().send_rows(buffer.data(), r.rowSize, uint64_t(r.rows), r.rowSize)) {
        rpc_error_box("Zorpa::Thunk::processSelector(): Error sending data block");
        Fail(__LINE__);
    }
}

// Asks the host for host (in its coordinates) in the rectangle and planes
// of m's rectangle number: input, output or (any other number) mask.
void RequestRect(FilterRecord& fr, const RectDataMsg& m, const VRect& host)
{
    BigDocumentStruct* bd = fr.bigDocumentData;
    switch (m.rectNumber) {
    case kRectInput:
        fr.inRect = To16(host);
        if (bd)
            bd->inRect32 = host;
        fr.inLoPlane = m.firstPlane;
        fr.inHiPlane = m.lastPlane;
        break;
    case kRectOutput:
        fr.outRect = To16(host);
        if (bd)
            bd->outRect32 = host;
        fr.outLoPlane = m.firstPlane;
        fr.outHiPlane = m.lastPlane;
        break;
    default:
        fr.maskRect = To16(host);
        if (bd)
            bd->maskRect32 = host;
        break;
    }
}

// The data and row bytes the host gave for the rectangle number.
void GrantedRows(const FilterRecord& fr, int32_t rectNumber, const uint8_t*& data, int32_t& rowBytes)
{
    switch (rectNumber) {
    case kRectInput:
        data = static_cast<const uint8_t*>(fr.inData);
        rowBytes = fr.inRowBytes;
        break;
    case kRectOutput:
        data = static_cast<const uint8_t*>(fr.outData);
        rowBytes = fr.outRowBytes;
        break;
    default:
        data = static_cast<const uint8_t*>(fr.maskData);
        rowBytes = fr.maskRowBytes;
        break;
    }
}

void GetRectData()
{
    FilterRecord& fr = *FR();
    RectRequest r = LoadRect(fr);
    const RectDataMsg& m = r.msg;
    int32_t fh, fv, wh, wv, ih, iv;
    FloatOrigin(fr, fh, fv);
    if (fr.bigDocumentData) {
        wh = fr.bigDocumentData->wholeSize32.h;
        wv = fr.bigDocumentData->wholeSize32.v;
    } else {
        wh = fr.wholeSize.h;
        wv = fr.wholeSize.v;
    }
    ImageSize(fr, ih, iv);
    rpc_log("S2M_GetRectData (%s) [rNum=%d] [%d,%d,%d,%d] [%d:%d] : (%d,%d) [%d,%d] [%d,%d]\n",
            fr.bigDocumentData ? "bigData" : "smallData", int(m.rectNumber), int(m.left), int(m.top), int(m.right),
            int(m.bottom), int(m.firstPlane), int(m.lastPlane), int(fh), int(fv), int(wh), int(wv), int(ih), int(iv));

    if (ChannelPorts()) {
        SendChannelPortRect(fr, r);
        return;
    }

    ClearRequestRects(fr);
    VRect host{m.top, m.left, m.bottom, m.right};
    if (fh < 0) {
        host.left -= fh;
        host.right -= fh;
    }
    if (fv < 0) {
        host.top -= fv;
        host.bottom -= fv;
    }
    CheckInImage(fr, r, host);
    RequestRect(fr, m, host);
    const OSErr err = fr.advanceState ? fr.advanceState() : paramErr;
    ClearRequestRects(fr);
    if (err != noErr) {
        rpc_error_box("Zorpa::Thunk::processSelector() : S2M_GetRectData failed (advanceState return %d)\n", int(err));
        Fail(__LINE__);
    }
    const uint8_t* data = nullptr;
    int32_t rowBytes = 0;
    GrantedRows(fr, m.rectNumber, data, rowBytes);
    if (!data && r.rows > 0 && r.rowSize > 0) {
        rpc_error_box("Zorpa::Thunk::processSelector() : no data to send");
        Fail(__LINE__);
    }
    if (r.rows > 0 && r.rowSize > 0 && (rowBytes < 0 || uint64_t(rowBytes) < r.rowSize))
        BadRect(r, "wider than the host's rows", __LINE__);
    if (r.rows == 0 || r.rowSize == 0) {
        // An empty rectangle moves nothing; the engine expects no stream.
        ReplyVoid();
        return;
    }
    if (!Broker().send_rows(data, r.rowSize, uint64_t(r.rows), uint64_t(rowBytes))) {
        rpc_error_box("Zorpa::Thunk::processSelector(): Error sending data block");
        Fail(__LINE__);
    }
}

void SetRectData()
{
    FilterRecord& fr = *FR();
    RectRequest r = LoadRect(fr);
    const RectDataMsg& m = r.msg;
    rpc_log("S2M_SetRectData [rNum=%d] [%d,%d,%d,%d] [%d:%d]\n", int(m.rectNumber), int(m.left), int(m.top),
            int(m.right), int(m.bottom), int(m.firstPlane), int(m.lastPlane));
    if (m.rectNumber != kRectOutput) {
        rpc_error_box("S2M_SetRectData: unexpected rect # %d", int(m.rectNumber));
        Fail(__LINE__);
    }
    if (ChannelPorts()) {
        VRect rect{m.top, m.left, m.bottom, m.right};
        CheckInImage(fr, r, rect);
        std::vector<uint8_t> buffer(size_t((r.rowSize + 1) * (uint64_t(r.rows) + 1)));
        ReplyVoid(M2S_ClearToSend);
        if (r.rows > 0 && r.rowSize > 0 &&
            !Broker().receive_rows(buffer.data(), r.rowSize, uint64_t(r.rows), r.rowSize)) {
            rpc_error_box("Zorpa::Thunk::processSelector() : S2M_SetRectData/receive_data_block failed\n");
            Fail(__LINE__);
        }
        for (int p = m.firstPlane, i = 0; p <= m.lastPlane; ++p, ++i) {
            ReadChannelDesc* channel = PickChannel(fr, m.rectNumber, p, true);
            if (!channel) {
                rpc_error_box("Zorpa::Thunk::processSelector() : S2M_SetRectData failed (rNum: %d, plane: %d)\n",
                              int(m.rectNumber), p);
                Fail(__LINE__);
            }
            PixelMemoryDesc desc = Memory(buffer.data(), r, i);
            const OSErr err = fr.channelPortProcs->writeBasePixelsProc(channel->writePort, &rect, &desc);
            if (err != noErr) {
                rpc_error_box("Zorpa::Thunk::processSelector() : S2M_SetRectData failed (writeBasePixelsProc return "
                              "%d)\n",
                              int(err));
                Fail(__LINE__);
            }
        }
        ReplyVoid();
        return;
    }

    int32_t fh, fv;
    FloatOrigin(fr, fh, fv);
    VRect host{m.top - fv, m.left - fh, m.bottom - fv, m.right - fh};
    CheckInImage(fr, r, host);
    BigDocumentStruct* bd = fr.bigDocumentData;
    if (bd) {
        bd->inRect32 = bd->maskRect32 = VRect{0, 0, 0, 0};
        bd->outRect32 = host;
    }
    fr.outRect = To16(host);
    fr.inRect = fr.maskRect = Rect16{0, 0, 0, 0};
    fr.outLoPlane = m.firstPlane;
    fr.outHiPlane = m.lastPlane;
    const OSErr err = fr.advanceState ? fr.advanceState() : paramErr;
    if (bd)
        bd->outRect32 = VRect{0, 0, 0, 0};
    fr.outRect = Rect16{0, 0, 0, 0};
    if (err != noErr) {
        rpc_error_box("Zorpa::Thunk::processSelector() : S2M_SetRectData failed (advanceState return %d), %s\n",
                      int(err), bd ? "bigDocumentData present" : "no bigDocumentData");
        Fail(__LINE__);
    }
    const bool empty = r.rows == 0 || r.rowSize == 0;
    if (!empty && !fr.outData) {
        rpc_error_box("Zorpa::Thunk::processSelector() : no data to receive");
        Fail(__LINE__);
    }
    if (!empty && (fr.outRowBytes < 0 || uint64_t(fr.outRowBytes) < r.rowSize))
        BadRect(r, "wider than the host's rows", __LINE__);
    ReplyVoid(M2S_ClearToSend);
    if (!empty && !Broker().receive_rows(static_cast<uint8_t*>(fr.outData), r.rowSize, uint64_t(r.rows),
                                         uint64_t(fr.outRowBytes))) {
        rpc_error_box("Zorpa::Thunk::processSelector() : S2M_SetRectData/receive_data_block failed\n");
        Fail(__LINE__);
    }
    ReplyVoid();
}

// ---- the other requests ----

void Progress()
{
    const auto m = Load<ProgressMsg>();
    EntryState& e = Entry();
    if (e.onWorkerThread) {
        e.progressDone.exchange(m.done);
        e.progressTotal.exchange(m.total);
        e.progressPending.exchange(true);
    } else if (FR()->progressProc) {
        FR()->progressProc(m.done, m.total);
    }
    ReplyVoid();
}

void TestAbort()
{
    const bool abort = FR()->abortProc && FR()->abortProc();
    ReplyInt(M2S_Boolean, abort ? 1 : 0);
}

HandleProcs* Handles() { return FR()->handleProcs; }

void NewPIHandle()
{
    const auto m = Load<Int32Msg>();
    Handle h = Handles() ? Handles()->newProc(m.value) : nullptr;
    rpc_log("newPIHandle( %d ) -> %p\n", int(m.value), static_cast<void*>(h));
    ReplyHandle(M2S_Handle, h);
}

void DisposePIHandle()
{
    const auto m = Load<HandleMsg>();
    rpc_log("disposePIHandle( %p )\n", WireToHandle(m.handle));
    if (Handles())
        Handles()->disposeProc(Ptr<OpaqueHandle>(m.handle));
    ReplyVoid();
}

void DisposeRegularHandlePIHandle()
{
    const auto m = Load<HandleMsg>();
    rpc_log("disposeRegularPIHandle( %p )\n", WireToHandle(m.handle));
    if (Handles() && Handles()->disposeRegularHandleProc)
        Handles()->disposeRegularHandleProc(Ptr<OpaqueHandle>(m.handle));
    ReplyVoid();
}

void GetPIHandleSize()
{
    const auto m = Load<HandleMsg>();
    const int32_t size = Handles() ? Handles()->getSizeProc(Ptr<OpaqueHandle>(m.handle)) : 0;
    rpc_log("getPIHandleSize( %p ) -> %d\n", WireToHandle(m.handle), int(size));
    ReplyInt(M2S_Int32, size);
}

void SetPIHandleSize()
{
    const auto m = Load<SetHandleSizeMsg>();
    const int32_t err = Handles() ? Handles()->setSizeProc(Ptr<OpaqueHandle>(m.handle), m.newSize) : paramErr;
    rpc_log("setPIHandleSize( %p, %d ) -> %d\n", WireToHandle(m.handle), int(m.newSize), int(err));
    ReplyInt(M2S_Int32, err);
}

void LoadHandleMemory()
{
    const auto m = Load<HandleMsg>();
    if (!Handles()) {
        rpc_error_box("S2M_LoadHandleMemory: the host has no handle procedures");
        Fail(__LINE__);
    }
    Handle h = Ptr<OpaqueHandle>(m.handle);
    const int32_t size = Handles()->getSizeProc(h);
    if (size <= 0) {
        // Nothing to stream: a stream of no bytes sends no message at all.
        ReplyVoid();
        return;
    }
    char* p = Handles()->lockProc(h, false);
    rpc_log("send handle %p [%d]\n", static_cast<void*>(h), int(size));
    const bool ok = p && Broker().send_data_block(p, uint64_t(size));
    Handles()->unlockProc(h);
    if (!ok)
        Fail(__LINE__);
}

void StoreHandleMemory()
{
    const auto m = Load<HandleMsg>();
    if (!Handles()) {
        rpc_error_box("S2M_StoreHandleMemory: the host has no handle procedures");
        Fail(__LINE__);
    }
    Handle h = Ptr<OpaqueHandle>(m.handle);
    const int32_t size = Handles()->getSizeProc(h);
    if (size <= 0) {
        rpc_error_box("S2M_StoreHandleMemory: handle %p has no memory", static_cast<void*>(h));
        Fail(__LINE__);
    }
    char* p = Handles()->lockProc(h, false);
    if (!p) {
        rpc_error_box("S2M_StoreHandleMemory: handle %p cannot be locked", static_cast<void*>(h));
        Fail(__LINE__);
    }
    ReplyVoid(M2S_ClearToSend);
    rpc_log("receive handle %p [%d]\n", static_cast<void*>(h), int(size));
    const bool ok = Broker().receive_data_block(p, uint64_t(size));
    Handles()->unlockProc(h);
    if (!ok)
        Fail(__LINE__);
    ReplyVoid();
}

void ColorServices()
{
    auto m = Load<ColorServicesMsg>();
    m.error = paramErr;
    ColorServicesInfo info{};
    info.infoSize = sizeof(ColorServicesInfo);
    info.selector = m.selector;
    info.sourceSpace = m.sourceSpace;
    info.resultSpace = m.resultSpace;
    std::memcpy(info.colorComponents, m.colorComponents, sizeof info.colorComponents);
    Point16 point{int16_t(m.sampleV), int16_t(m.sampleH)};
    int32_t special = m.specialColorID;
    switch (m.selector) {
    case 0: info.selectorParameter = m.pickerPrompt; break;
    case 2: info.selectorParameter = &point; break;
    case 3: info.selectorParameter = &special; break;
    default: info.selectorParameter = nullptr; break;
    }
    if (FR()->colorServices)
        m.error = FR()->colorServices(&info);
    m.resultSpace = info.resultSpace;
    m.resultGamutInfoValid = info.resultGamutInfoValid;
    m.resultInGamut = info.resultInGamut;
    std::memcpy(m.colorComponents, info.colorComponents, sizeof m.colorComponents);
    Reply(M2S_ColorServicesReply, m);
}

ResourceProcs* Resources() { return FR()->resourceProcs; }

void CountPIResources()
{
    const auto m = Load<ResourceTypeMsg>();
    ReplyInt(M2S_Int32, Resources() ? Resources()->countProc(m.type) : 0);
}

void GetPIResource()
{
    const auto m = Load<ResourceIndexMsg>();
    ReplyHandle(M2S_Handle, Resources() ? Resources()->getProc(m.type, m.index) : nullptr);
}

void DeletePIResource()
{
    const auto m = Load<ResourceIndexMsg>();
    if (Resources())
        Resources()->deleteProc(m.type, m.index);
    ReplyVoid();
}

void AddPIResource()
{
    const auto m = Load<AddResourceMsg>();
    ReplyInt(M2S_Int32, Resources() ? Resources()->addProc(m.type, Ptr<OpaqueHandle>(m.handle)) : paramErr);
}

void GetProperty()
{
    auto m = Load<PropertyMsg>();
    GetPropertyProc get = FR()->propertyProcs ? FR()->propertyProcs->getPropertyProc : FR()->getPropertyObsolete;
    intptr_t simple = 0;
    Handle complex = nullptr;
    m.error = get ? get(m.signature, m.key, m.index, &simple, &complex) : paramErr;
    m.simple = int32_t(simple);
    m.complex = HandleToWire(complex);
    Reply(M2S_PropertyReply, m);
}

void SetProperty()
{
    const auto m = Load<PropertyMsg>();
    const PropertyProcs* procs = FR()->propertyProcs;
    ReplyInt(M2S_Int32, procs && procs->setPropertyProc ? procs->setPropertyProc(m.signature, m.key, m.index, m.simple,
                                                                                 Ptr<OpaqueHandle>(m.complex))
                                                        : paramErr);
}

void AcquireOrReleaseSuite()
{
    const auto m = Load<SuiteMsg>();
    const std::string name(m.name, strnlen(m.name, sizeof m.name));
    const SPBasicSuite* basic = FR()->sSPBasic;
    int32_t result = 0;
    if (!basic) {
        result = paramErr;
    } else if (m.acquire) {
        SuiteEntry& e = g_suites[{name, m.version}];
        if (e.count > 0) {
            ++e.count;
        } else {
            result = basic->AcquireSuite(name.c_str(), m.version, &e.suite);
            if (result != 0) {
                rpc_log("S2M_AcquireOrReleaseSuite: Acquire result = %s\n", FourChars(result).c_str());
                e.suite = nullptr;
            } else {
                e.count = 1;
            }
        }
    } else {
        auto it = g_suites.find({name, m.version});
        if (it != g_suites.end()) {
            SuiteEntry& e = it->second;
            if (e.count-- == 1)
                result = basic->ReleaseSuite(name.c_str(), m.version);
            if (e.count < 1)
                g_suites.erase(it);
            if (result != 0)
                rpc_log("S2M_AcquireOrReleaseSuite: Release result = %s\n", FourChars(result).c_str());
        }
    }
    ReplyInt(M2S_AcquireOrReleaseSuiteReply, result);
}

// Replies of the 24-byte form: [8] object, [16] error.
void ReplyObject(int32_t code, const void* object, int32_t error)
{
    ActionMsg24 r;
    r.object = HandleToWire(object);
    r.slot16 = uint32_t(error);
    Reply(code, r);
}

void DescriptorMake()
{
    PIActionDescriptor d = nullptr;
    const SPErr err = Descriptors().Make(&d);
    ReplyObject(M2S_ActionDescriptorProcs_MakeReply, d, err);
}

void DescriptorFree()
{
    const auto m = Load<HandleMsg>();
    ReplyInt(M2S_ActionDescriptorProcs_FreeReply, Descriptors().Free(Ptr<OpaqueActionDescriptor>(m.handle)));
}

void DescriptorHasKey()
{
    const auto m = Load<ActionMsg24>();
    Boolean has = 0;
    const SPErr err = Descriptors().HasKey(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &has);
    ActionMsg24 r;
    r.object = has ? 1 : 0;
    r.slot16 = uint32_t(err);
    Reply(M2S_ActionDescriptorProcs_HasKeyReply, r);
}

void DescriptorPutInteger()
{
    const auto m = Load<ActionMsg48>();
    rpc_log("PutInteger key:%d (%X) value:%d (%X)\n", int(m.slot16), m.slot16, int(m.slot20), m.slot20);
    ReplyInt(M2S_ActionDescriptorProcs_PutIntegerReply,
             Descriptors().PutInteger(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, int32_t(m.slot20)));
}

double AsDouble(uint64_t bits)
{
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint64_t DoubleBits(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

void DescriptorPutDouble()
{
    const auto m = Load<ActionMsg48>();
    ReplyInt(M2S_ActionDescriptorProcs_PutDoubleReply,
             Descriptors().PutFloat(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, AsDouble(m.slot24)));
}

void DescriptorPutUnitDouble()
{
    const auto m = Load<ActionMsg48>();
    ReplyInt(M2S_ActionDescriptorProcs_PutUnitDoubleReply,
             Descriptors().PutUnitFloat(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, m.slot32, AsDouble(m.slot24)));
}

void DescriptorPutEnumerated()
{
    const auto m = Load<ActionMsg48>();
    ReplyInt(M2S_ActionDescriptorProcs_PutEnumeratedReply,
             Descriptors().PutEnumerated(Ptr<OpaqueActionDescriptor>(m.object), m.slot32, m.slot40, m.slot36));
}

void DescriptorPutBoolean()
{
    const auto m = Load<ActionMsg48>();
    const Boolean value = Boolean(m.slot20 & 0xFF);
    rpc_log("PutBoolean key:%d (%X) value:%d\n", int(m.slot16), m.slot16, int(value));
    ReplyInt(M2S_ActionDescriptorProcs_PutBooleanReply,
             Descriptors().PutBoolean(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, value));
}

void DescriptorGetInteger()
{
    const auto m = Load<ActionMsg24>();
    int32_t value = 0;
    const SPErr err = Descriptors().GetInteger(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &value);
    ActionMsg48 r;
    r.slot20 = uint32_t(value);
    r.slot40 = uint32_t(err);
    Reply(M2S_ActionDescriptorProcs_GetIntegerReply, r);
}

void DescriptorGetDouble()
{
    const auto m = Load<ActionMsg24>();
    double value = 0;
    const SPErr err = Descriptors().GetFloat(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &value);
    ActionMsg48 r;
    r.slot24 = DoubleBits(value);
    r.slot40 = uint32_t(err);
    Reply(M2S_ActionDescriptorProcs_GetDoubleReply, r);
}

void DescriptorGetStringLength()
{
    const auto m = Load<ActionMsg24>();
    uint32_t length = 0;
    const SPErr err = Descriptors().GetStringLength(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &length);
    ActionMsg48 r;
    r.slot20 = length;
    r.slot40 = uint32_t(err);
    Reply(M2S_ActionDescriptorProcs_GetStringLengthReply, r);
}

void DescriptorGetString()
{
    const auto m = Load<ActionMsg48>();
    const int32_t maxLength = int32_t(m.slot20);
    if (maxLength < 0 || maxLength > int32_t(RpcMsgPad::MaxDataStreamSize)) {
        rpc_error_box("S2M_ActionDescriptorProcs_GetString: bad length %d", int(maxLength));
        Fail(__LINE__);
    }
    std::vector<char> text(size_t(maxLength) + 1, 0);
    const SPErr err =
        Descriptors().GetString(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, text.data(), uint32_t(maxLength));
    const uint32_t size = err == 0 ? uint32_t(strnlen(text.data(), text.size() - 1) + 1) : 0;
    HandleMsg r; // [8] error as 64 bits
    r.handle = uint64_t(int64_t(err));
    struct
    {
        HandleMsg head;
        uint32_t size;
        uint32_t reserved;
    } reply{r, size, 0};
    reply.head.size = 24;
    static_assert(sizeof(reply) == 24);
    if (!Broker().send_message(M2S_ActionDescriptorProcs_GetStringReply, &reply, 24))
        Fail(__LINE__);
    if (Broker().message_code() != S2M_ActionDescriptorProcs_GetString) {
        rpc_error_box("S2M_ActionDescriptorProcs_GetString: unexpected answer %d", int(Broker().message_code()));
        Fail(__LINE__);
    }
    if (size == 0) {
        // The engine expects no text: answer its second message plainly.
        ReplyVoid();
        return;
    }
    if (!Broker().send_data_block(text.data(), size))
        Fail(__LINE__);
}

void DescriptorGetEnumerated()
{
    const auto m = Load<ActionMsg24>();
    DescriptorEnumTypeID type = 0;
    DescriptorEnumID value = 0;
    const SPErr err = Descriptors().GetEnumerated(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &type, &value);
    ActionMsg48 r;
    r.slot20 = value;
    r.slot36 = type;
    r.slot40 = uint32_t(err);
    Reply(M2S_ActionDescriptorProcs_GetEnumeratedReply, r);
}

void DescriptorGetZString()
{
    const auto m = Load<ActionMsg24>();
    ASZString z = nullptr;
    const SPErr err = Descriptors().GetZString(Ptr<OpaqueActionDescriptor>(m.object), m.slot16, &z);
    ReplyObject(M2S_ActionDescriptorProcs_GetZStringReply, z, err);
}

void DescriptorPutString()
{
    const auto m = Load<ActionMsg48>();
    const uint32_t length = m.slot36;
    if (length > RpcMsgPad::MaxDataStreamSize) {
        rpc_error_box("S2M_ActionDescriptorProcs_PutString: bad length %u", length);
        Fail(__LINE__);
    }
    std::vector<char> text(size_t(length) + 1, 0);
    if (length > 0) {
        ReplyVoid(M2S_ClearToSend);
        if (!Broker().receive_data_block(text.data(), length))
            Fail(__LINE__);
    }
    rpc_log("received string: %s (length: %d)\n", text.data(), int(length));
    ReplyInt(M2S_ActionDescriptorProcs_PutStringReply,
             Descriptors().PutString(Ptr<OpaqueActionDescriptor>(m.object), m.slot32, text.data()));
}

void UIHooksGetPluginName()
{
    const auto m = Load<HandleMsg>();
    ASZString name = nullptr;
    const SPErr err = GetSuite<UIHooksSuite>(kUIHooksSuite, 1).GetPluginName(WireToHandle(m.handle), &name);
    if (err != 0)
        rpc_log("S2M_UIHooksSuite_GetPluginName: [in] pluginRef: %p [out] pluginName: %s (%p) Error: %d\n",
                WireToHandle(m.handle), "", static_cast<void*>(name), int(err));
    ActionMsg24 r;
    r.object = HandleToWire(name);
    r.slot16 = uint32_t(err);
    Reply(M2S_UIHooksSuite_GetPluginNameReply, r);
}

void ZStringRelease()
{
    const auto m = Load<HandleMsg>();
    ReplyInt(M2S_ASZStringSuite_ReleaseReply,
             GetSuite<ZStringSuite>(kZStringSuite, 1).Release(Ptr<OpaqueZString>(m.handle)));
}

void ReferenceMake()
{
    PIActionReference r = nullptr;
    const SPErr err = References().Make(&r);
    ReplyObject(M2S_ActionReferenceProcs_MakeReply, r, err);
}

void ReferenceFree()
{
    const auto m = Load<HandleMsg>();
    ReplyInt(M2S_ActionReferenceProcs_FreeReply, References().Free(Ptr<OpaqueActionReference>(m.handle)));
}

void ReferencePutIndex()
{
    const auto m = Load<ActionMsg48>();
    ReplyInt(M2S_ActionReferenceProcs_PutIndexReply,
             References().PutIndex(Ptr<OpaqueActionReference>(m.object), m.slot16, m.slot20));
}

void ReferencePutProperty()
{
    const auto m = Load<ActionMsg48>();
    ReplyInt(M2S_ActionReferenceProcs_PutPropertyReply,
             References().PutProperty(Ptr<OpaqueActionReference>(m.object), m.slot16, m.slot20));
}

void ReferencePutEnumerated()
{
    const auto m = Load<ActionMsg48>();
    const SPErr err = References().PutEnumerated(Ptr<OpaqueActionReference>(m.object), m.slot16, m.slot36, m.slot20);
    if (err != 0)
        rpc_log("S2M_ActionReferenceProcs_PutEnumerated: [in] ref:%p desiredClass:%lu type:%lu value:%lu [out] "
                "err:%lu\n",
                WireToHandle(m.object), static_cast<unsigned long>(m.slot16), static_cast<unsigned long>(m.slot36),
                static_cast<unsigned long>(m.slot20), static_cast<unsigned long>(uint32_t(err)));
    ReplyInt(M2S_ActionReferenceProcs_PutEnumeratedReply, err);
}

void ControlPlay()
{
    const auto m = Load<ActionMsg48>();
    PIActionDescriptor result = nullptr;
    const SPErr err = Control().Play(&result, m.slot32, Ptr<OpaqueActionDescriptor>(m.object), int32_t(m.slot36));
    if (err != 0 && result && g_suites.count({kActionDescriptorSuite, 2}) &&
        g_suites[{kActionDescriptorSuite, 2}].suite) {
        uint32_t length = 0;
        if (Descriptors().GetStringLength(result, 0x4D736765, &length) == 0 && length < (1u << 20)) {
            std::vector<char> text(length + 1, 0);
            Descriptors().GetString(result, 0x4D736765, text.data(), length + 1);
            rpc_log("S2M_ActionControlProcs_Play - Error: %s\n", text.data());
        }
    }
    ReplyObject(M2S_ActionControlProcs_PlayReply, result, err);
}

void ControlGet()
{
    const auto m = Load<HandleMsg>();
    PIActionDescriptor result = nullptr;
    const SPErr err = Control().Get(&result, Ptr<OpaqueActionReference>(m.handle));
    ReplyObject(M2S_ActionControlProcs_GetReply, result, err);
}

void ControlStringIDToTypeID()
{
    const auto m = Load<Int32Msg>();
    if (m.value < 1 || m.value > int32_t(RpcMsgPad::MaxDataSize)) {
        rpc_error_box("S2M_ActionControlProcs_StringIDToTypeID: bad length %d", int(m.value));
        Fail(__LINE__);
    }
    std::vector<char> text(size_t(m.value) + 1, 0);
    ReplyVoid();
    if (!Broker().receive_data_block(text.data(), uint64_t(m.value)))
        Fail(__LINE__);
    DescriptorTypeID id = 0;
    const SPErr err = Control().StringIDToTypeID(text.data(), &id);
    ActionMsg24 r;
    r.object = id;
    r.slot16 = uint32_t(err);
    Reply(M2S_ActionControlProcs_StringIDToTypeIDReply, r);
}

SPErr Dummy_SuspendHistory(void* parameter)
{
    rpc_log("Dummy_SuspendHistory. Parameter: %p\n", parameter);
    ReplyVoid(M2S_ActionControlProcs_SuspendHistoryCallback);
    processSelector();
    if (Broker().message_code() != S2M_ActionControlProcs_SuspendHistoryCallbackReturn) {
        rpc_error_box("Dummy_SuspendHistory: unexpected answer %d", int(Broker().message_code()));
        Fail(__LINE__);
    }
    return Load<Int32Msg>().value;
}

void ControlSuspendHistory()
{
    const auto m = Load<ActionMsg24>();
    const SPErr result = Control().SuspendHistory(Ptr<OpaqueActionReference>(m.object), Dummy_SuspendHistory, nullptr,
                                                  Ptr<OpaqueZString>(m.slot16));
    if (result != 0)
        rpc_log("S2M_ActionControlProcs_SuspendHistory: result = %d (%s)\n", int(result), FourChars(result).c_str());
    ReplyInt(M2S_ActionControlProcs_SuspendHistoryReply, result);
}

void PluginTerminated()
{
    rpc_error_box("Internal error. Plugin is not running anymore");
    Fail(__LINE__);
}

void ReadParameters()
{
    const std::string text = read_params_as_string();
    ReplyInt(M2S_Int32, int32_t(text.size()));
    const char zero = 0;
    if (!(text.empty() ? Broker().send_data_block(&zero, 1) : Broker().send_data_block(text.data(), text.size())))
        Fail(__LINE__);
}

void WriteParameters()
{
    const auto m = Load<Int32Msg>();
    if (m.value < 0 || uint64_t(m.value) > RpcMsgPad::MaxDataStreamSize) {
        rpc_error_box("S2M_WriteParameters: bad text size %d", int(m.value));
        Fail(__LINE__);
    }
    std::string text(size_t(m.value), '\0');
    ReplyVoid(M2S_ClearToSend);
    if (m.value > 0 && !Broker().receive_data_block(text.data(), uint64_t(m.value)))
        Fail(__LINE__);
    write_params_from_string(text);
    const PIDescriptorParameters* dp = FR()->descriptorParameters;
    ReplyHandle(M2S_Handle, dp ? dp->descriptor : nullptr);
}

struct Request
{
    int32_t code;
    const char* name;
    void (*serve)();
};

#define ZORPA_REQUEST(code, fn)                                                                                        \
    {                                                                                                                  \
        code, #code, fn                                                                                                \
    }
const Request kRequests[] = {
    ZORPA_REQUEST(S2M_Progress, Progress),
    ZORPA_REQUEST(S2M_TestAbort, TestAbort),
    ZORPA_REQUEST(S2M_NewPIHandle, NewPIHandle),
    ZORPA_REQUEST(S2M_DisposePIHandle, DisposePIHandle),
    ZORPA_REQUEST(S2M_DisposeRegularHandlePIHandle, DisposeRegularHandlePIHandle),
    ZORPA_REQUEST(S2M_GetPIHandleSize, GetPIHandleSize),
    ZORPA_REQUEST(S2M_SetPIHandleSize, SetPIHandleSize),
    ZORPA_REQUEST(S2M_LoadHandleMemory, LoadHandleMemory),
    ZORPA_REQUEST(S2M_StoreHandleMemory, StoreHandleMemory),
    ZORPA_REQUEST(S2M_ColorServicesReq, ColorServices),
    ZORPA_REQUEST(S2M_CountPIResources, CountPIResources),
    ZORPA_REQUEST(S2M_GetPIResource, GetPIResource),
    ZORPA_REQUEST(S2M_DeletePIResource, DeletePIResource),
    ZORPA_REQUEST(S2M_AddPIResource, AddPIResource),
    ZORPA_REQUEST(S2M_GetProperty, GetProperty),
    ZORPA_REQUEST(S2M_SetProperty, SetProperty),
    ZORPA_REQUEST(S2M_GetRectData, GetRectData),
    ZORPA_REQUEST(S2M_SetRectData, SetRectData),
    ZORPA_REQUEST(S2M_AcquireOrReleaseSuite, AcquireOrReleaseSuite),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_Make, DescriptorMake),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_Free, DescriptorFree),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_HasKey, DescriptorHasKey),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutInteger, DescriptorPutInteger),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutDouble, DescriptorPutDouble),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutUnitDouble, DescriptorPutUnitDouble),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutEnumerated, DescriptorPutEnumerated),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_GetInteger, DescriptorGetInteger),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_GetDouble, DescriptorGetDouble),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutGetStringLength, DescriptorGetStringLength),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_GetString, DescriptorGetString),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_GetEnumerated, DescriptorGetEnumerated),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_GetZString, DescriptorGetZString),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutString, DescriptorPutString),
    ZORPA_REQUEST(S2M_UIHooksSuite_GetPluginName, UIHooksGetPluginName),
    ZORPA_REQUEST(S2M_ASZStringSuite_Release, ZStringRelease),
    ZORPA_REQUEST(S2M_ActionReferenceProcs_Make, ReferenceMake),
    ZORPA_REQUEST(S2M_ActionReferenceProcs_Free, ReferenceFree),
    ZORPA_REQUEST(S2M_ActionReferenceProcs_PutIndex, ReferencePutIndex),
    ZORPA_REQUEST(S2M_ActionReferenceProcs_PutProperty, ReferencePutProperty),
    ZORPA_REQUEST(S2M_ActionReferenceProcs_PutEnumerated, ReferencePutEnumerated),
    ZORPA_REQUEST(S2M_ActionControlProcs_Play, ControlPlay),
    ZORPA_REQUEST(S2M_ActionControlProcs_Get, ControlGet),
    ZORPA_REQUEST(S2M_ActionControlProcs_StringIDToTypeID, ControlStringIDToTypeID),
    ZORPA_REQUEST(S2M_ActionControlProcs_SuspendHistory, ControlSuspendHistory),
    ZORPA_REQUEST(S2M_PluginTerminated, PluginTerminated),
    ZORPA_REQUEST(S2M_ReadParameters, ReadParameters),
    ZORPA_REQUEST(S2M_WriteParameters, WriteParameters),
    ZORPA_REQUEST(S2M_ActionDescriptorProcs_PutBoolean, DescriptorPutBoolean),
};
#undef ZORPA_REQUEST

const Request* FindRequest(int32_t code)
{
    for (const Request& r : kRequests)
        if (r.code == code)
            return &r;
    return nullptr;
}

void HandleReturn()
{
    rpc_log("processSelector() : S2M_Return\n");
    const uint32_t size = Broker().pad().get_msg_size();
    if (Entry().selector == filterSelectorAbout) {
        // The record of About is the host's AboutRecord: only the 24-byte
        // reply may come back, never filter-record changes.
        if (size != sizeof(AboutReplyMsg)) {
            rpc_error_box("Zorpa::Thunk::processSelector(): S2M_Return of %u bytes after About", size);
            Fail(__LINE__);
        }
        rpc_log("return from about selector\n");
        AboutReplyMsg reply;
        Broker().load(reply);
        Entry().data = reply.data;
        Entry().result = reply.result;
    } else {
        // A selector's answer without its changes would leave the host's
        // record as it was while the engine thinks otherwise.
        if (size != sizeof(filterRecordChanges)) {
            rpc_error_box("Zorpa::Thunk::processSelector(): S2M_Return of %u bytes", size);
            Fail(__LINE__);
        }
        rpc_log("return from selector with filterRecordChanges\n");
        filterRecordChanges changes;
        Broker().load(changes);
        apply_filter_record_changes(&changes);
        rpc_log("result = %d data = %d\n", int(Entry().result), int(uint32_t(Entry().data)));
    }
    postEvReturn();
}

} // namespace

silent_exception::silent_exception(const char* file, int line)
    : std::runtime_error([&] {
          char text[128];
          std::snprintf(text, sizeof text, "EXCEPTION: at %s, %d", file, line);
          return std::string(text);
      }())
{}

void Fail(int line) { throw silent_exception("RPC/ThunkSelectors", line); }

void ResetSuiteTable() { g_suites.clear(); }

void processSelector()
{
    for (;;) {
        if (machine_terminated()) {
            rpc_error_box("### Zorpa::Thunk::processSelector(): machine_terminated() ###\n");
            Fail(__LINE__);
        }
        const int32_t code = Broker().message_code();
        if (code == S2M_Return) {
            HandleReturn();
            return;
        }
        if (code == S2M_ActionControlProcs_SuspendHistoryCallbackReturn) {
            rpc_log("processSelector() : S2M_ActionControlProcs_SuspendHistoryCallbackReturn\n");
            return;
        }
        const Request* request = FindRequest(code);
        if (!request) {
            if (Broker().childAlive())
                rpc_error_box("Zorpa::Thunk::processSelector(): Unexpected message ID = %d", int(code));
            Fail(__LINE__);
        }
        rpc_log("processSelector() : %s\n", request->name);
        request->serve();
    }
}

void processWorkSelector(int32_t code)
{
    rpc_log("processWorkSelector( %d )\n", int(code));
    FilterRecordSnapshot snapshot;
    fill_filter_record_snapshot(&snapshot);
    rpc_log("processSelector %d [%d]\n", int(code), int(sizeof snapshot));
    if (!Broker().send_record(code, snapshot))
        throw std::runtime_error("Selector: call error");
    processSelector();
}

void selectorAbout()
{
    postEvAbout();
    AboutMsg msg;
    msg.data = Entry().data;
    msg.result = Entry().result;
    rpc_log("processSelector %d [%d]\n", int(M2S_About), int(sizeof msg));
    if (!Broker().send_record(M2S_About, msg))
        throw std::runtime_error("Selector: call error");
    processSelector();
}

void selectorParameters()
{
    postEvParameters();
    processWorkSelector(M2S_Parameters);
}

void selectorPrepare()
{
    postEvPrepare();
    processWorkSelector(M2S_Prepare);
}

void selectorStart()
{
    postEvStart();
    processWorkSelector(M2S_Start);
}

void selectorFinish()
{
    postEvFinish();
    processWorkSelector(M2S_Finish);
}

} // namespace Zorpa::Thunk
