// The substitute filter record and its image rectangles. The record is
// rebuilt from the snapshot of every selector but About; the three holders
// keep what they fetched across advanceState calls and selectors, so a
// rectangle held already costs no round trip. A holder is filled with more
// than was asked (up to one pad block, in 64-pixel steps to the right and
// down), so that later requests inside it are answered at once.
#include "plugin/glue/GlueAPI.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

using namespace Zorpa::Host;
using namespace Zorpa::RPC;

namespace {

constexpr const char* kSource = "RPC/GlueAPI";

FilterRecord g_record;
BigDocumentStruct g_bigDocument;
PIDescriptorParameters g_descriptorParameters;
PlatformData g_platform{0};
intptr_t g_data = 0;
int16_t g_result = 0;
uint64_t g_hostDescriptor = 0;
FilterRecord* g_current = nullptr;
RectHolder g_rects[3];

RpcSlaveBroker& Broker() { return RpcSlaveBroker::instance(); }

int16_t To16(int32_t v)
{
    return int16_t(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
Rect16 To16(const WireRect& w) { return Rect16{To16(w.top), To16(w.left), To16(w.bottom), To16(w.right)}; }
VRect ToV(const WireRect& w) { return VRect{w.top, w.left, w.bottom, w.right}; }
WireRect Wire(const Rect16& r) { return WireRect{r.top, r.left, r.bottom, r.right}; }
WireRect Wire(const VRect& r) { return WireRect{r.top, r.left, r.bottom, r.right}; }
Rect32 From(const Rect16& r) { return Rect32{r.left, r.top, r.right, r.bottom}; }
Rect32 From(const VRect& r) { return Rect32{r.left, r.top, r.right, r.bottom}; }
bool AllZero(const VRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

void HostProcNothing() {}

Rect32 Current(const Rect16& small, const VRect BigDocumentStruct::*big)
{
    const FilterRecord* fr = filterRecord();
    if (fr->bigDocumentData && !AllZero(fr->bigDocumentData->*big))
        return From(fr->bigDocumentData->*big);
    return From(small);
}

// The region a request may grow into: the whole document, else the image,
// else the filtered area.
Rect32 LoadableRegion()
{
    const FilterRecord* fr = filterRecord();
    const BigDocumentStruct* bd = fr->bigDocumentData;
    int32_t wholeH = bd ? bd->wholeSize32.h : fr->wholeSize.h;
    int32_t wholeV = bd ? bd->wholeSize32.v : fr->wholeSize.v;
    if (wholeH != 0 || wholeV != 0) {
        const int32_t floatH = bd ? bd->floatCoord32.h : fr->floatCoord.h;
        const int32_t floatV = bd ? bd->floatCoord32.v : fr->floatCoord.v;
        const int32_t l0 = std::max(0, -floatH), t0 = std::max(0, -floatV);
        return Rect32{l0, t0, l0 + wholeH, t0 + wholeV};
    }
    const int32_t imageH = bd ? bd->imageSize32.h : fr->imageSize.h;
    const int32_t imageV = bd ? bd->imageSize32.v : fr->imageSize.v;
    if (imageH != 0 || imageV != 0)
        return Rect32{0, 0, imageH, imageV};
    if (bd && !AllZero(bd->filterRect32))
        return From(bd->filterRect32);
    return From(fr->filterRect);
}

bool Inside(const Rect32& inner, const Rect32& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The expansion rule: grows the request to the right and down in 64-pixel
// steps while the holder stays within one pad block.
Rect32 Expanded(const Rect32& rect, int lo, int hi)
{
    const Rect32 region = LoadableRegion();
    if (!Inside(rect, region))
        return rect;
    const uint64_t budget = Broker().isOpen() ? Broker().max_data_size() : RpcMsgPad::MaxDataSize;
    const uint64_t bytesPerPixel = uint64_t(std::max(0, bytesPerChannel())) * uint64_t(hi - lo + 1);
    if (bytesPerPixel == 0)
        return rect;
    const auto up64 = [](int64_t v) { return (v + 63) / 64 * 64; };
    const auto down64 = [](int64_t v) { return v / 64 * 64; };
    const int64_t r64 = std::min<int64_t>(up64(rect.right), region.right);
    const int64_t b64 = std::min<int64_t>(up64(rect.bottom), region.bottom);
    int64_t h = b64 - rect.top;
    if (h <= 0 || uint64_t(r64 - rect.left) * uint64_t(h) * bytesPerPixel >= budget)
        return rect;
    int64_t k = int64_t(budget / (uint64_t(h) * bytesPerPixel));
    if (rect.left + k >= region.right)
        k = region.right - rect.left;
    else if (down64(rect.left + k) >= rect.right)
        k = down64(rect.left + k) - rect.left;
    if (k <= 0)
        return rect;
    const int64_t rows = int64_t(budget / (uint64_t(k) * bytesPerPixel));
    if (rows > h) {
        if (rect.top + rows > region.bottom)
            h = region.bottom - rect.top;
        else if (down64(rect.top + rows) >= rect.bottom)
            h = down64(rect.top + rows) - rect.top;
    }
    const Rect32 grown{rect.left, rect.top, int32_t(rect.left + k), int32_t(rect.top + h)};
    if (!Inside(rect, grown)) {
        rpc_log(" checkLoadRectData : logic error\n");
        return rect;
    }
    rpc_log("checkLoadRectData: expand rect from [%d,%d:%d,%d] to [%d,%d:%d,%d]\n", int(rect.left), int(rect.top),
            int(rect.right), int(rect.bottom), int(grown.left), int(grown.top), int(grown.right), int(grown.bottom));
    return grown;
}

RectDataMsg RectMessage(const RectHolder& h, int rectNum)
{
    RectDataMsg m;
    m.left = h.rect_.left;
    m.top = h.rect_.top;
    m.bottom = h.rect_.bottom;
    m.right = h.rect_.right;
    m.firstPlane = uint8_t(h.loPlane);
    m.lastPlane = uint8_t(h.hiPlane);
    m.rectNumber = uint8_t(rectNum);
    return m;
}

} // namespace

bool RectHolder::haveData(const Rect32& r, int lo, int hi) const
{
    return lo >= loPlane && hi <= hiPlane && r.left >= rect_.left && r.right <= rect_.right && r.top >= rect_.top &&
           r.bottom <= rect_.bottom;
}

int RectHolder::sampleBytes() const { return bytesPerSample ? bytesPerSample : std::max(0, bytesPerChannel()); }

void RectHolder::setRect(const Rect32& r, int lo, int hi, int bps)
{
    rect_ = r;
    loPlane = lo;
    hiPlane = hi;
    bytesPerSample = bps;
    const uint64_t planes = hi >= lo ? uint64_t(hi - lo + 1) : 0;
    const uint64_t w = r.right > r.left ? uint64_t(int64_t(r.right) - r.left) : 0;
    const uint64_t h = r.bottom > r.top ? uint64_t(int64_t(r.bottom) - r.top) : 0;
    const uint64_t size = planes * uint64_t(sampleBytes()) * w * h;
    ZORPA_LINK_ASSERT(kSource, size <= std::numeric_limits<unsigned>::max());
    buf_.resize(size_t(size));
    rpc_log("RectHolder::setRect() done\n    rect_ = (%d,%d,%d,%d) %d:%d [%d]\n", int(r.left), int(r.top), int(r.right),
            int(r.bottom), lo, hi, int(buf_.size()));
}

FilterRecord* filterRecord() { return g_current; }
intptr_t& filterData() { return g_data; }
int16_t& filterResult() { return g_result; }
uint64_t& hostDescriptor() { return g_hostDescriptor; }
PlatformData* platformRecord() { return &g_platform; }

RectHolder& rectData(int rectNum)
{
    ZORPA_LINK_ASSERT(kSource, unsigned(rectNum) < 3U);
    return g_rects[rectNum];
}

Rect32 currentInRect() { return Current(filterRecord()->inRect, &BigDocumentStruct::inRect32); }
Rect32 currentOutRect() { return Current(filterRecord()->outRect, &BigDocumentStruct::outRect32); }
Rect32 currentMaskRect() { return Current(filterRecord()->maskRect, &BigDocumentStruct::maskRect32); }

void initFilterRecord(const FilterRecordSnapshot& s)
{
    g_data = intptr_t(s.data);
    g_result = s.result;
    std::memset(&g_record, 0, sizeof g_record);
    g_current = &g_record;
    // A filter's 32-bit rectangles of an earlier selector must not be taken
    // for this one's requests.
    std::memset(&g_bigDocument, 0, sizeof g_bigDocument);
    FilterRecord& fr = g_record;
    rpc_log("Zorpa::Glue::initFilterRecord():\n  descriptor parameters : %d\n  advance state         : %d\n  channel "
            "port procs    : %d\n  color services        : %d\n  handle procs          : %d\n  image services        "
            ": %d\n  property procs        : %d\n  resource procs        : %d\n  SPBasic suite         : %d\n\n  "
            "parameters : %p\n  image size : %d x %d\n  planes     : %d\n",
            int(s.hasDescriptorParameters), int(s.hasAdvanceState), int(s.hasChannelPortProcs), int(s.hasColorServices),
            int(s.hasHandleProcs), int(s.hasImageServicesProcs), int(s.hasPropertyProcs), int(s.hasResourceProcs),
            int(s.hasSPBasic), reinterpret_cast<void*>(uintptr_t(s.parameters)), int(s.imageWidth), int(s.imageHeight),
            int(s.planes));
    const bool big = s.imageWidth > 30000 || s.imageHeight > 30000 || s.wholeSize[0] > 30000 || s.wholeSize[1] > 30000;
    fr.abortProc = glueTestAbort;
    fr.progressProc = glueProgress;
    fr.parameters = reinterpret_cast<Handle>(uintptr_t(s.parameters));
    if (big) {
        BigDocumentStruct& bd = g_bigDocument;
        bd.imageSize32 = VPoint{s.imageHeight, s.imageWidth};
        bd.filterRect32 = ToV(s.filterRect);
        bd.inRect32 = ToV(s.inRect);
        bd.outRect32 = ToV(s.outRect);
        bd.floatCoord32 = VPoint{s.floatCoord[1], s.floatCoord[0]};
        bd.wholeSize32 = VPoint{s.wholeSize[1], s.wholeSize[0]};
        fr.bigDocumentData = &bd;
    } else {
        fr.imageSize = Point16{To16(s.imageHeight), To16(s.imageWidth)};
        fr.filterRect = To16(s.filterRect);
        fr.inRect = To16(s.inRect);
        fr.outRect = To16(s.outRect);
        fr.floatCoord = Point16{To16(s.floatCoord[1]), To16(s.floatCoord[0])};
        fr.wholeSize = Point16{To16(s.wholeSize[1]), To16(s.wholeSize[0])};
    }
    fr.planes = To16(s.planes);
    fr.background = RGBColor{s.background[0], s.background[1], s.background[2]};
    fr.foreground = RGBColor{s.foreground[0], s.foreground[1], s.foreground[2]};
    fr.inLoPlane = s.inLoPlane;
    fr.inHiPlane = s.inHiPlane;
    fr.outLoPlane = s.outLoPlane;
    fr.outHiPlane = s.outHiPlane;
    fr.isFloating = s.isFloating;
    fr.haveMask = s.haveMask;
    fr.autoMask = s.autoMask;
    fr.maskRect = To16(s.maskRect);
    std::memcpy(fr.backColor, s.backColor, 4);
    std::memcpy(fr.foreColor, s.foreColor, 4);
    fr.hostSig = s.hostSig;
    fr.imageMode = s.imageMode;
    fr.imageHRes = s.imageHRes;
    fr.imageVRes = s.imageVRes;
    static_assert(sizeof fr.monitor == sizeof s.monitor);
    std::memcpy(&fr.monitor, s.monitor, sizeof fr.monitor);
    fr.hostProc = reinterpret_cast<void*>(&HostProcNothing);
    fr.platformData = &g_platform;
    fr.bufferProcs = bufferProcs();
    fr.resourceProcs = s.hasResourceProcs ? resourceProcs() : nullptr;
    fr.processEvent = glueProcessEventProc();
    fr.displayPixels = glueDisplayPixelsProc();
    fr.handleProcs = s.hasHandleProcs ? handleProcs() : nullptr;
    fr.supportsDummyChannels = 0;
    fr.supportsAlternateLayouts = 0;
    fr.wantLayout = s.wantLayout;
    fr.filterCase = s.filterCase;
    fr.dummyPlaneValue = s.dummyPlaneValue;
    fr.advanceState = glueAdvanceState;
    fr.supportsAbsolute = 0;
    fr.wantsAbsolute = s.wantsAbsolute;
    fr.getPropertyObsolete = glueGetProperty;
    fr.supportsPadding = 0;
    fr.inputPadding = s.inputPadding;
    fr.outputPadding = s.outputPadding;
    fr.maskPadding = s.maskPadding;
    fr.samplingSupport = 0;
    fr.inputRate = s.inputRate;
    fr.maskRate = s.maskRate;
    fr.colorServices = s.hasColorServices ? glueColorServices : nullptr;
    int16_t* planes[19] = {
        &fr.inLayerPlanes,         &fr.inTransparencyMask,    &fr.inLayerMasks,        &fr.inInvertedLayerMasks,
        &fr.inNonLayerPlanes,      &fr.outLayerPlanes,        &fr.outTransparencyMask, &fr.outLayerMasks,
        &fr.outInvertedLayerMasks, &fr.outNonLayerPlanes,     &fr.absLayerPlanes,      &fr.absTransparencyMask,
        &fr.absLayerMasks,         &fr.absInvertedLayerMasks, &fr.absNonLayerPlanes,   &fr.inPreDummyPlanes,
        &fr.inPostDummyPlanes,     &fr.outPreDummyPlanes,     &fr.outPostDummyPlanes};
    for (int i = 0; i < 19; ++i)
        *planes[i] = s.layerPlanes[i];
    fr.imageServicesProcs = s.hasImageServicesProcs ? imageServicesProcs() : nullptr;
    fr.propertyProcs = s.hasPropertyProcs ? propertyProcs() : nullptr;
    fr.channelPortProcs = s.hasChannelPortProcs ? channelPortProcs() : nullptr;
    fr.sSPBasic = s.hasSPBasic ? basicSuite() : nullptr;
    fr.plugInRef = reinterpret_cast<void*>(uintptr_t(s.plugInRef));
    fr.depth = s.depth;
    fr.iCCprofileData = reinterpret_cast<Handle>(uintptr_t(s.iCCprofileData));
    fr.iCCprofileSize = s.iCCprofileSize;
    fr.canUseICCProfiles = s.canUseICCProfiles;
    g_hostDescriptor = s.descriptor;
    if (s.hasDescriptorParameters) {
        PIDescriptorParameters& dp = g_descriptorParameters;
        dp.descriptorParametersVersion = s.descriptorParametersVersion;
        dp.playInfo = s.playInfo;
        dp.recordInfo = s.recordInfo;
        dp.descriptor = s.descriptor ? reinterpret_cast<PIDescriptorHandle>(uintptr_t(kReadListHandle)) : nullptr;
        dp.writeDescriptorProcs = writeDescriptorProcs();
        dp.readDescriptorProcs = readDescriptorProcs();
        fr.descriptorParameters = &dp;
        rpc_log("glue descriptorParameters descriptor = %p playInfo = %d recordInfo = %d\n",
                static_cast<void*>(dp.descriptor), int(dp.playInfo), int(dp.recordInfo));
    }
}

void initAboutRecord(AboutRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.platformData = &g_platform;
    record.sSPBasic = basicSuite();
}

void fillFilterRecordChanges(filterRecordChanges& c)
{
    const FilterRecord& fr = *filterRecord();
    const BigDocumentStruct* bd = fr.bigDocumentData;
    c.parameters = uint64_t(reinterpret_cast<uintptr_t>(fr.parameters));
    c.inRect = bd ? Wire(bd->inRect32) : Wire(fr.inRect);
    c.inLoPlane = fr.inLoPlane;
    c.inHiPlane = fr.inHiPlane;
    c.outRect = bd ? Wire(bd->outRect32) : Wire(fr.outRect);
    c.outLoPlane = fr.outLoPlane;
    c.outHiPlane = fr.outHiPlane;
    c.autoMask = fr.autoMask;
    c.maskRect = bd ? Wire(bd->maskRect32) : Wire(fr.maskRect);
    c.wantLayout = fr.wantLayout;
    c.dummyPlaneValue = fr.dummyPlaneValue;
    c.wantsAbsolute = fr.wantsAbsolute;
    c.inputPadding = fr.inputPadding;
    c.outputPadding = fr.outputPadding;
    c.maskPadding = fr.maskPadding;
    c.inputRate = fr.inputRate;
    c.maskRate = fr.maskRate;
    c.inPreDummyPlanes = fr.inPreDummyPlanes;
    c.inPostDummyPlanes = fr.inPostDummyPlanes;
    c.outPreDummyPlanes = fr.outPreDummyPlanes;
    c.outPostDummyPlanes = fr.outPostDummyPlanes;
    if (const PIDescriptorParameters* dp = fr.descriptorParameters) {
        c.descriptorParametersVersion = dp->descriptorParametersVersion;
        c.playInfo = dp->playInfo;
        c.recordInfo = dp->recordInfo;
        c.descriptor = g_hostDescriptor;
        rpc_log("glue FR changes descriptor = %p playInfo = %d recordInfo = %d\n", static_cast<void*>(dp->descriptor),
                int(dp->playInfo), int(dp->recordInfo));
    } else {
        c.descriptorParametersVersion = c.playInfo = c.recordInfo = 0;
        c.descriptor = 0;
    }
    std::memset(c.errorString, 0, sizeof c.errorString);
    if (fr.errorString)
        copy_pascal_string(c.errorString, fr.errorString);
}

int bytesPerChannel()
{
    const FilterRecord* fr = filterRecord();
    ZORPA_LINK_ASSERT(kSource, fr);
    switch (fr->imageMode) {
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
    default: return 0;
    }
}

bool loadRectData(int rectNum, const Rect32& rect, int lo, int hi)
{
    ZORPA_LINK_ASSERT(kSource, unsigned(rectNum) < 3U);
    if (rect.empty())
        return true;
    RectHolder& h = g_rects[rectNum];
    if (h.haveData(rect, lo, hi))
        return true;
    // Planes travel as bytes; a range the wire cannot carry is refused.
    if (lo < 0 || hi < lo || hi > 255)
        return false;
    // Nothing is asked beyond the image: a rectangle outside it would only
    // make the holder as large as the rectangle says, for bytes the host
    // does not have.
    const Rect32 region = LoadableRegion();
    if (!region.empty() && !Inside(rect, region)) {
        rpc_log("Zorpa::Glue::loadRectData( %d ) : [%d,%d,%d,%d] outside the image [%d,%d,%d,%d]\n", rectNum,
                int(rect.left), int(rect.top), int(rect.right), int(rect.bottom), int(region.left), int(region.top),
                int(region.right), int(region.bottom));
        return false;
    }
    const Rect32 grown = Expanded(rect, lo, hi);
    h.setRect(grown, lo, hi, rectNum == RPC_MaskRect ? 1 : 0);
    rpc_log("Zorpa::Glue::loadRectData( %d ) : [%d,%d,%d,%d] [%d:%d]\n", rectNum, int(h.rect_.left), int(h.rect_.top),
            int(h.rect_.right), int(h.rect_.bottom), lo, hi);
    if (!Broker().send_record(S2M_GetRectData, RectMessage(h, rectNum))) {
        rpc_log("Zorpa::Glue::loadRectData() : S2M_GetRectData failed\n");
        return false;
    }
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_DataStream);
    if (!Broker().receive_data_block(h.buf_.data(), h.buf_.size())) {
        // What the holder says it has is not there.
        h.setRect(Rect32{}, 0, 0, h.bytesPerSample);
        return false;
    }
    fixBuffer(h);
    return true;
}

void fixBuffer(RectHolder& h)
{
    const int bpc = bytesPerChannel();
    if (!Broker().byte_order_differs() || h.sampleBytes() == 1)
        return;
    if (bpc == 2) {
        for (size_t i = 0; i + 1 < h.buf_.size(); i += 2)
            std::swap(h.buf_[i], h.buf_[i + 1]);
    } else if (bpc == 4) {
        for (size_t i = 0; i + 3 < h.buf_.size(); i += 4) {
            std::swap(h.buf_[i], h.buf_[i + 3]);
            std::swap(h.buf_[i + 1], h.buf_[i + 2]);
        }
    } else {
        throw std::runtime_error("fixBuffer() : unexpected bytesPerChannel");
    }
}

void fixPointers()
{
    FilterRecord& fr = *filterRecord();
    const Rect32 maskR = currentMaskRect(), inR = currentInRect(), outR = currentOutRect();
    auto pointer = [](RectHolder& h, const Rect32& r, int lo) -> void* {
        const size_t bps = size_t(h.sampleBytes());
        const size_t np = size_t(h.hiPlane - h.loPlane + 1);
        const size_t w = size_t(h.rect_.right - h.rect_.left);
        const size_t offset =
            bps * (np * (size_t(r.top - h.rect_.top) * w + size_t(r.left - h.rect_.left)) + size_t(lo - h.loPlane));
        return h.buf_.data() + offset;
    };
    RectHolder& mask = g_rects[RPC_MaskRect];
    if (maskR.empty()) {
        fr.maskData = nullptr;
        fr.maskRowBytes = 0;
    } else {
        ZORPA_LINK_ASSERT(kSource, rectData(RPC_MaskRect).haveData(maskR, 0, 0));
        fr.maskData = pointer(mask, maskR, 0);
        fr.maskRowBytes = mask.rect_.right - mask.rect_.left;
    }
    RectHolder& in = g_rects[RPC_InRect];
    if (inR.empty()) {
        fr.inData = nullptr;
        fr.inRowBytes = fr.inColumnBytes = fr.inPlaneBytes = 0;
    } else {
        ZORPA_LINK_ASSERT(kSource,
                          rectData(RPC_InRect).haveData(inR, filterRecord()->inLoPlane, filterRecord()->inHiPlane));
        const int np = in.hiPlane - in.loPlane + 1, bps = in.sampleBytes();
        fr.inPlaneBytes = bytesPerChannel();
        fr.inColumnBytes = np * bps;
        fr.inRowBytes = bps * (in.rect_.right - in.rect_.left) * np;
        fr.inData = pointer(in, inR, fr.inLoPlane);
    }
    RectHolder& out = g_rects[RPC_OutRect];
    if (outR.empty()) {
        fr.outData = nullptr;
        fr.outRowBytes = fr.outColumnBytes = fr.outPlaneBytes = 0;
    } else {
        ZORPA_LINK_ASSERT(kSource,
                          rectData(RPC_OutRect).haveData(outR, filterRecord()->outLoPlane, filterRecord()->outHiPlane));
        const int np = out.hiPlane - out.loPlane + 1, bps = out.sampleBytes();
        fr.outPlaneBytes = bytesPerChannel();
        fr.outColumnBytes = np * bps;
        fr.outRowBytes = bps * (out.rect_.right - out.rect_.left) * np;
        fr.outData = pointer(out, outR, fr.outLoPlane);
    }
}

bool syncRectsLoad()
{
    const FilterRecord& fr = *filterRecord();
    if (!loadRectData(RPC_MaskRect, currentMaskRect(), 0, 0))
        return false;
    if (!loadRectData(RPC_OutRect, currentOutRect(), fr.outLoPlane, fr.outHiPlane))
        return false;
    if (!loadRectData(RPC_InRect, currentInRect(), fr.inLoPlane, fr.inHiPlane))
        return false;
    fixPointers();
    return true;
}

bool saveOutRectData(bool force)
{
    RectHolder& h = g_rects[RPC_OutRect];
    if (h.rect_.empty() || h.buf_.empty())
        return true;
    if (!force) {
        const Rect32 outR = currentOutRect();
        const FilterRecord& fr = *filterRecord();
        // The same rectangle with other planes is new output: the held
        // planes go to the host before the next load replaces them.
        const bool samePlanes = fr.outLoPlane == h.loPlane && fr.outHiPlane == h.hiPlane;
        if ((outR == h.rect_ && samePlanes) || outR.empty() || h.haveData(outR, fr.outLoPlane, fr.outHiPlane))
            return true;
    }
    rpc_log("Zorpa::Glue::saveOutRectData() : [%d,%d,%d,%d] [%d:%d]\n", int(h.rect_.left), int(h.rect_.top),
            int(h.rect_.right), int(h.rect_.bottom), int(h.loPlane), int(h.hiPlane));
    if (!Broker().send_record(S2M_SetRectData, RectMessage(h, RPC_OutRect))) {
        rpc_error_box("Zorpa::Glue::saveOutRectData() : S2M_SetRectData failed\n");
        return false;
    }
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ClearToSend);
    fixBuffer(h);
    if (!Broker().send_data_block(h.buf_.data(), h.buf_.size())) {
        rpc_error_box("Zorpa::Glue::saveOutRectData() : send_data_block() failed\n");
        return false;
    }
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_Void);
    h.setRect(Rect32{}, 0, 0, 0);
    return true;
}

OSErr glueAdvanceState()
{
    if (!saveOutRectData(false)) {
        rpc_log("glueAdvanceState() : syncRectsSave error\n");
        return paramErr;
    }
    if (!syncRectsLoad()) {
        rpc_log("glueAdvanceState() : syncRectsLoad error\n");
        return paramErr;
    }
    return noErr;
}

} // namespace Zorpa::Glue
