// The host's filter record copied into the selector snapshot, and the
// engine's changes copied back. Coordinates come from the big-document
// record when the host has one (its 16-bit fields are then never read) and
// from the 16-bit fields, sign-extended, otherwise.
#include <cstring>

#include "plugin/link/LinkRecords.h"
#include "plugin/thunk/ThunkState.h"

namespace Zorpa::Thunk {

using namespace Zorpa::Host;
using RPC::WireRect;

namespace {

// Field order is top, left, bottom, right. The 16-bit values widen with their sign, so -5 stays
// -5.
WireRect Wire(const Rect16& r) { return {r.top, r.left, r.bottom, r.right}; }
WireRect Wire(const VRect& r) { return {r.top, r.left, r.bottom, r.right}; }
// Keeps the low 16 bits of each coordinate, so values from -32768 to 32767 survive and 40000 would
// become -25536. It serves hosts without a big-document record; the VRect overload below stores
// the full 32 bits.
void Put(Rect16& r, const WireRect& w)
{
    r.top = int16_t(w.top);
    r.left = int16_t(w.left);
    r.bottom = int16_t(w.bottom);
    r.right = int16_t(w.right);
}
void Put(VRect& r, const WireRect& w) { r = {w.top, w.left, w.bottom, w.right}; }

// Pascal error text of the last selector; the host keeps a pointer to it.
unsigned char g_errorString[256];

} // namespace

// The check only logs, and the full 64 bits are returned either way. It asks whether the value
// equals its low half sign-extended: 0x7FFF0000 does, while 0x80000000 does not, because its low
// half extends to 0xFFFFFFFF80000000.
uint64_t HandleToWire(const void* handle)
{
    const uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(handle));
    if (int64_t(int32_t(v)) != int64_t(v))
        RPC::rpc_log("rpc2h, handle %08X:%08X - data loss\n", unsigned(v >> 32), unsigned(v & 0xFFFFFFFF));
    return v;
}

// The way back from HandleToWire, with the same check and log text. Where pointers have 64 bits, a
// handle that went out comes back unchanged.
void* WireToHandle(uint64_t v)
{
    if (int64_t(int32_t(v)) != int64_t(v))
        RPC::rpc_log("rpc2h, handle %08X:%08X - data loss\n", unsigned(v >> 32), unsigned(v & 0xFFFFFFFF));
    return reinterpret_cast<void*>(uintptr_t(v));
}

namespace {

// Which of the host's callback suites the record offers.
void SnapshotServices(RPC::FilterRecordSnapshot& s, const FilterRecord& fr)
{
    // Only the presence of each suite is recorded. The pointers are addresses in the host's
    // process and would mean nothing in the engine's.
    s.hasResourceProcs = fr.resourceProcs != nullptr;
    s.hasHandleProcs = fr.handleProcs != nullptr;
    s.hasAdvanceState = fr.advanceState != nullptr;
    s.hasColorServices = fr.colorServices != nullptr;
    s.hasImageServicesProcs = fr.imageServicesProcs != nullptr;
    s.hasPropertyProcs = fr.propertyProcs != nullptr;
    s.hasChannelPortProcs = fr.channelPortProcs != nullptr;
    s.hasSPBasic = fr.sSPBasic != nullptr;
    s.hasDescriptorParameters = fr.descriptorParameters != nullptr;
}

// The image size and the rectangles (32-bit ones when the host gives
// them), and the float origin and whole size when the host gives document
// information.
void SnapshotGeometry(RPC::FilterRecordSnapshot& s, const FilterRecord& fr)
{
    // Held in locals because two separate choices meet here: which record supplies the numbers,
    // and whether document information lets them be used at all.
    int32_t floatH, floatV, wholeH, wholeV;
    if (const BigDocumentStruct* bd = fr.bigDocumentData) {
        s.imageWidth = bd->imageSize32.h;
        s.imageHeight = bd->imageSize32.v;
        s.filterRect = Wire(bd->filterRect32);
        s.inRect = Wire(bd->inRect32);
        s.outRect = Wire(bd->outRect32);
        s.maskRect = Wire(bd->maskRect32);
        floatH = bd->floatCoord32.h;
        floatV = bd->floatCoord32.v;
        wholeH = bd->wholeSize32.h;
        wholeV = bd->wholeSize32.v;
    } else {
        s.imageWidth = fr.imageSize.h;
        s.imageHeight = fr.imageSize.v;
        s.filterRect = Wire(fr.filterRect);
        s.inRect = Wire(fr.inRect);
        s.outRect = Wire(fr.outRect);
        s.maskRect = Wire(fr.maskRect);
        floatH = fr.floatCoord.h;
        floatV = fr.floatCoord.v;
        wholeH = fr.wholeSize.h;
        wholeV = fr.wholeSize.v;
    }
    // Without document information the image counts as the whole document with its origin at 0,0:
    // an 800 by 600 image gets wholeSize 800, 600. The horizontal value is at index 0 and the
    // vertical one at index 1.
    if (fr.documentInfo) {
        s.floatCoord[0] = floatH;
        s.floatCoord[1] = floatV;
        s.wholeSize[0] = wholeH;
        s.wholeSize[1] = wholeV;
    } else {
        s.floatCoord[0] = s.floatCoord[1] = 0;
        s.wholeSize[0] = s.imageWidth;
        s.wholeSize[1] = s.imageHeight;
    }
}

// Planes and colours, the image's mode and resolution, and the layout,
// padding, sampling and layer plane counts.
void SnapshotPlanes(RPC::FilterRecordSnapshot& s, const FilterRecord& fr)
{
    s.planes = fr.planes;
    s.background[0] = fr.background.red;
    s.background[1] = fr.background.green;
    s.background[2] = fr.background.blue;
    s.foreground[0] = fr.foreground.red;
    s.foreground[1] = fr.foreground.green;
    s.foreground[2] = fr.foreground.blue;
    s.inLoPlane = fr.inLoPlane;
    s.inHiPlane = fr.inHiPlane;
    s.outLoPlane = fr.outLoPlane;
    s.outHiPlane = fr.outHiPlane;
    s.isFloating = fr.isFloating;
    s.haveMask = fr.haveMask;
    s.autoMask = fr.autoMask;
    std::memcpy(s.backColor, fr.backColor, 4);
    std::memcpy(s.foreColor, fr.foreColor, 4);
    s.hostSig = fr.hostSig;
    s.imageMode = fr.imageMode;
    s.imageHRes = fr.imageHRes;
    s.imageVRes = fr.imageVRes;
    // The monitor record is copied as raw bytes, so a change in size on either side has to stop
    // the build instead of shifting or cutting fields.
    static_assert(sizeof(fr.monitor) == sizeof(s.monitor));
    std::memcpy(s.monitor, &fr.monitor, sizeof s.monitor);
    s.supportsDummyChannels = fr.supportsDummyChannels;
    s.supportsAlternateLayouts = fr.supportsAlternateLayouts;
    s.wantLayout = fr.wantLayout;
    s.filterCase = fr.filterCase;
    s.dummyPlaneValue = fr.dummyPlaneValue;
    s.supportsAbsolute = fr.supportsAbsolute;
    s.wantsAbsolute = fr.wantsAbsolute;
    s.supportsPadding = fr.supportsPadding;
    s.inputPadding = fr.inputPadding;
    s.outputPadding = fr.outputPadding;
    s.maskPadding = fr.maskPadding;
    s.samplingSupport = uint8_t(fr.samplingSupport);
    s.inputRate = fr.inputRate;
    s.maskRate = fr.maskRate;
    // The position in this list is the only thing that identifies a value in the snapshot, so the
    // order is part of the format and the reader must use the same one. The 19 values take 38
    // bytes, which layerPlanes must be able to hold. Indexes 15 to 18 are the dummy plane counts,
    // the ones that apply_filter_record_changes also takes back, by name.
    const int16_t planes[19] = {
        fr.inLayerPlanes,         fr.inTransparencyMask,    fr.inLayerMasks,        fr.inInvertedLayerMasks,
        fr.inNonLayerPlanes,      fr.outLayerPlanes,        fr.outTransparencyMask, fr.outLayerMasks,
        fr.outInvertedLayerMasks, fr.outNonLayerPlanes,     fr.absLayerPlanes,      fr.absTransparencyMask,
        fr.absLayerMasks,         fr.absInvertedLayerMasks, fr.absNonLayerPlanes,   fr.inPreDummyPlanes,
        fr.inPostDummyPlanes,     fr.outPreDummyPlanes,     fr.outPostDummyPlanes};
    std::memcpy(s.layerPlanes, planes, sizeof planes);
}

// When the host gives no descriptor parameters, the fields here are not written and keep what the
// caller's buffer held; hasDescriptorParameters, set in SnapshotServices, tells the two cases
// apart.
void SnapshotDescriptorParameters(RPC::FilterRecordSnapshot& s, const FilterRecord& fr)
{
    if (const PIDescriptorParameters* dp = fr.descriptorParameters) {
        s.descriptorParametersVersion = dp->descriptorParametersVersion;
        s.playInfo = dp->playInfo;
        s.recordInfo = dp->recordInfo;
        s.descriptor = HandleToWire(dp->descriptor);
        RPC::rpc_log("thunk descriptorParameters descriptor = %p playInfo = %d recordInfo = %d\n",
                     static_cast<void*>(dp->descriptor), int(dp->playInfo), int(dp->recordInfo));
    }
}

} // namespace

// `out` must point to a FilterRecordSnapshot. The current host record and entry state must already
// be set up, since FR() is dereferenced without a test. The buffer is not cleared here, so a field
// that no step writes keeps its earlier content.
void fill_filter_record_snapshot(void* out)
{
    auto& s = *static_cast<RPC::FilterRecordSnapshot*>(out);
    const FilterRecord& fr = *FR();
    const EntryState& e = Entry();
    // The data and result values come from the entry state, not from the filter record, and
    // apply_filter_record_changes puts them back in the same place.
    s.data = e.data;
    s.result = e.result;
    SnapshotServices(s, fr);
    s.parameters = HandleToWire(fr.parameters);

    SnapshotGeometry(s, fr);
    SnapshotPlanes(s, fr);
    SnapshotDescriptorParameters(s, fr);
    s.plugInRef = HandleToWire(fr.plugInRef);
    s.depth = fr.depth;
    s.iCCprofileData = HandleToWire(fr.iCCprofileData);
    s.iCCprofileSize = fr.iCCprofileSize;
    s.canUseICCProfiles = uint8_t(fr.canUseICCProfiles & 0xFF);
}

// Takes the engine's answer into the record of the current call; `in` must point to a
// filterRecordChanges. Host fields that are not assigned here, such as planes, imageSize,
// filterRect and the colours, keep the host's values.
void apply_filter_record_changes(const void* in)
{
    const auto& c = *static_cast<const RPC::filterRecordChanges*>(in);
    FilterRecord& fr = *FR();
    EntryState& e = Entry();
    e.data = c.data;
    e.result = c.result;
    fr.parameters = static_cast<Handle>(WireToHandle(c.parameters));
    // Makes the same choice as SnapshotGeometry, so the rectangles return to the fields they were
    // read from. With a big-document record the 16-bit rectangles are left alone, which also
    // avoids cutting large coordinates.
    if (BigDocumentStruct* bd = fr.bigDocumentData) {
        Put(bd->inRect32, c.inRect);
        Put(bd->outRect32, c.outRect);
        Put(bd->maskRect32, c.maskRect);
    } else {
        Put(fr.inRect, c.inRect);
        Put(fr.outRect, c.outRect);
        Put(fr.maskRect, c.maskRect);
    }
    fr.inLoPlane = c.inLoPlane;
    fr.inHiPlane = c.inHiPlane;
    fr.outLoPlane = c.outLoPlane;
    fr.outHiPlane = c.outHiPlane;
    fr.autoMask = c.autoMask;
    fr.wantLayout = c.wantLayout;
    fr.dummyPlaneValue = c.dummyPlaneValue;
    fr.wantsAbsolute = c.wantsAbsolute;
    fr.inputPadding = c.inputPadding;
    fr.outputPadding = c.outputPadding;
    fr.maskPadding = c.maskPadding;
    fr.inputRate = c.inputRate;
    fr.maskRate = c.maskRate;
    fr.inPreDummyPlanes = c.inPreDummyPlanes;
    fr.inPostDummyPlanes = c.inPostDummyPlanes;
    fr.outPreDummyPlanes = c.outPreDummyPlanes;
    fr.outPostDummyPlanes = c.outPostDummyPlanes;
    // Only the two info values are taken back; the descriptor handle and the version stay as the
    // host set them.
    if (PIDescriptorParameters* dp = fr.descriptorParameters) {
        dp->playInfo = c.playInfo;
        dp->recordInfo = c.recordInfo;
        RPC::rpc_log("thunk apply FR changes descriptor = %p playInfo = %d recordInfo = %d\n",
                     static_cast<void*>(dp->descriptor), int(dp->playInfo), int(dp->recordInfo));
    } else {
        RPC::rpc_log("thunk apply FR changes descriptor parameters = NULL\n");
    }
    // The text is copied out of the message because the host reads it after this function returns,
    // when the message buffer may hold something else. A Pascal string is a length byte and up to
    // 255 characters, which is the 256 bytes of the buffer. Each call overwrites the text of the
    // one before.
    RPC::copy_pascal_string(g_errorString, c.errorString);
    fr.errorString = g_errorString;
}

} // namespace Zorpa::Thunk
