// The records that travel through the pad: the handshake, the selector
// records and the request and reply records of the host callbacks. Each is
// a plain structure of fixed size, copied byte for byte, that begins with a
// u32 holding its own size. Fields marked reserved are padding: the sender
// leaves them zero and the receiver never reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "plugin/link/RpcMsgPad.h"

namespace Zorpa::RPC {

#pragma pack(push, 1)

struct SimpleMsgBase
{
    uint32_t size;
};

// A rectangle on the wire: top, left, bottom, right.
struct WireRect
{
    int32_t top, left, bottom, right;
};
static_assert(sizeof(WireRect) == 16);

struct InitMsg
{
    uint32_t size = sizeof(InitMsg);
    int32_t entry_point = 0;
};
static_assert(sizeof(InitMsg) == 8);

struct InitedMsg
{
    uint32_t size = sizeof(InitedMsg);
    uint32_t reserved0 = 0;
    uint64_t handle = 0;
    uint32_t slave_pid = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(InitedMsg, handle) == 8 && offsetof(InitedMsg, slave_pid) == 16);
static_assert(sizeof(InitedMsg) == 24);

struct AboutMsg
{
    uint32_t size = sizeof(AboutMsg);
    uint32_t reserved0 = 0;
    uint64_t data = 0;
    int16_t result = 0;
    uint8_t reserved1[6] = {};
    uint64_t zero0 = 0;
    int16_t zero1 = 0;
    uint8_t reserved2[6] = {};
};
static_assert(offsetof(AboutMsg, data) == 8 && offsetof(AboutMsg, result) == 16);
static_assert(offsetof(AboutMsg, zero0) == 24 && offsetof(AboutMsg, zero1) == 32);
static_assert(sizeof(AboutMsg) == 40);

struct AboutReplyMsg
{
    uint32_t size = sizeof(AboutReplyMsg);
    uint32_t reserved0 = 0;
    uint64_t data = 0;
    int16_t result = 0;
    uint8_t reserved1[6] = {};
};
static_assert(offsetof(AboutReplyMsg, data) == 8 && offsetof(AboutReplyMsg, result) == 16);
static_assert(sizeof(AboutReplyMsg) == 24);

// A snapshot of the host's filter record for one selector. Points are
// (h, v), unlike the host's own point layout.
struct FilterRecordSnapshot
{
    uint32_t size = sizeof(FilterRecordSnapshot);
    uint32_t reserved0 = 0;
    uint64_t data = 0;
    int16_t result = 0;
    uint8_t reserved1[6] = {};
    uint8_t hasResourceProcs = 0;
    uint8_t hasHandleProcs = 0;
    uint8_t hasAdvanceState = 0;
    uint8_t hasColorServices = 0;
    uint8_t hasImageServicesProcs = 0;
    uint8_t hasPropertyProcs = 0;
    uint8_t hasChannelPortProcs = 0;
    uint8_t hasSPBasic = 0;
    uint8_t hasDescriptorParameters = 0;
    uint8_t reserved2[7] = {};
    uint64_t parameters = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t planes = 0;
    WireRect filterRect = {};
    uint16_t background[3] = {};
    uint16_t foreground[3] = {};
    WireRect inRect = {};
    int16_t inLoPlane = 0;
    int16_t inHiPlane = 0;
    WireRect outRect = {};
    int16_t outLoPlane = 0;
    int16_t outHiPlane = 0;
    uint8_t isFloating = 0;
    uint8_t haveMask = 0;
    uint8_t autoMask = 0;
    uint8_t reserved3 = 0;
    WireRect maskRect = {};
    uint8_t backColor[4] = {};
    uint8_t foreColor[4] = {};
    uint32_t hostSig = 0;
    int16_t imageMode = 0;
    uint8_t reserved4[2] = {};
    int32_t imageHRes = 0;
    int32_t imageVRes = 0;
    int32_t floatCoord[2] = {};
    int32_t wholeSize[2] = {};
    int32_t monitor[10] = {};
    uint8_t supportsDummyChannels = 0;
    uint8_t supportsAlternateLayouts = 0;
    int16_t wantLayout = 0;
    int16_t filterCase = 0;
    int16_t dummyPlaneValue = 0;
    uint8_t supportsAbsolute = 0;
    uint8_t wantsAbsolute = 0;
    uint8_t supportsPadding = 0;
    uint8_t reserved5 = 0;
    int16_t inputPadding = 0;
    int16_t outputPadding = 0;
    int16_t maskPadding = 0;
    uint8_t samplingSupport = 0;
    uint8_t reserved6 = 0;
    int32_t inputRate = 0;
    int32_t maskRate = 0;
    int16_t layerPlanes[19] = {};
    uint8_t reserved7[2] = {};
    int16_t descriptorParametersVersion = 0;
    int16_t playInfo = 0;
    int16_t recordInfo = 0;
    uint8_t reserved8[2] = {};
    uint64_t descriptor = 0;
    uint8_t reserved9[256] = {};
    uint64_t plugInRef = 0;
    int32_t depth = 0;
    uint8_t reserved10[4] = {};
    uint64_t iCCprofileData = 0;
    int32_t iCCprofileSize = 0;
    uint8_t canUseICCProfiles = 0;
    uint8_t reserved11[3] = {};
};
static_assert(offsetof(FilterRecordSnapshot, data) == 8);
static_assert(offsetof(FilterRecordSnapshot, result) == 16);
static_assert(offsetof(FilterRecordSnapshot, hasResourceProcs) == 24);
static_assert(offsetof(FilterRecordSnapshot, hasSPBasic) == 31);
static_assert(offsetof(FilterRecordSnapshot, hasDescriptorParameters) == 32);
static_assert(offsetof(FilterRecordSnapshot, parameters) == 40);
static_assert(offsetof(FilterRecordSnapshot, imageWidth) == 48);
static_assert(offsetof(FilterRecordSnapshot, imageHeight) == 52);
static_assert(offsetof(FilterRecordSnapshot, planes) == 56);
static_assert(offsetof(FilterRecordSnapshot, filterRect) == 60);
static_assert(offsetof(FilterRecordSnapshot, background) == 76);
static_assert(offsetof(FilterRecordSnapshot, foreground) == 82);
static_assert(offsetof(FilterRecordSnapshot, inRect) == 88);
static_assert(offsetof(FilterRecordSnapshot, inLoPlane) == 104);
static_assert(offsetof(FilterRecordSnapshot, inHiPlane) == 106);
static_assert(offsetof(FilterRecordSnapshot, outRect) == 108);
static_assert(offsetof(FilterRecordSnapshot, outLoPlane) == 124);
static_assert(offsetof(FilterRecordSnapshot, outHiPlane) == 126);
static_assert(offsetof(FilterRecordSnapshot, isFloating) == 128);
static_assert(offsetof(FilterRecordSnapshot, haveMask) == 129);
static_assert(offsetof(FilterRecordSnapshot, autoMask) == 130);
static_assert(offsetof(FilterRecordSnapshot, maskRect) == 132);
static_assert(offsetof(FilterRecordSnapshot, backColor) == 148);
static_assert(offsetof(FilterRecordSnapshot, foreColor) == 152);
static_assert(offsetof(FilterRecordSnapshot, hostSig) == 156);
static_assert(offsetof(FilterRecordSnapshot, imageMode) == 160);
static_assert(offsetof(FilterRecordSnapshot, imageHRes) == 164);
static_assert(offsetof(FilterRecordSnapshot, imageVRes) == 168);
static_assert(offsetof(FilterRecordSnapshot, floatCoord) == 172);
static_assert(offsetof(FilterRecordSnapshot, wholeSize) == 180);
static_assert(offsetof(FilterRecordSnapshot, monitor) == 188);
static_assert(offsetof(FilterRecordSnapshot, supportsDummyChannels) == 228);
static_assert(offsetof(FilterRecordSnapshot, supportsAlternateLayouts) == 229);
static_assert(offsetof(FilterRecordSnapshot, wantLayout) == 230);
static_assert(offsetof(FilterRecordSnapshot, filterCase) == 232);
static_assert(offsetof(FilterRecordSnapshot, dummyPlaneValue) == 234);
static_assert(offsetof(FilterRecordSnapshot, supportsAbsolute) == 236);
static_assert(offsetof(FilterRecordSnapshot, wantsAbsolute) == 237);
static_assert(offsetof(FilterRecordSnapshot, supportsPadding) == 238);
static_assert(offsetof(FilterRecordSnapshot, inputPadding) == 240);
static_assert(offsetof(FilterRecordSnapshot, outputPadding) == 242);
static_assert(offsetof(FilterRecordSnapshot, maskPadding) == 244);
static_assert(offsetof(FilterRecordSnapshot, samplingSupport) == 246);
static_assert(offsetof(FilterRecordSnapshot, inputRate) == 248);
static_assert(offsetof(FilterRecordSnapshot, maskRate) == 252);
static_assert(offsetof(FilterRecordSnapshot, layerPlanes) == 256);
static_assert(offsetof(FilterRecordSnapshot, descriptorParametersVersion) == 296);
static_assert(offsetof(FilterRecordSnapshot, playInfo) == 298);
static_assert(offsetof(FilterRecordSnapshot, recordInfo) == 300);
static_assert(offsetof(FilterRecordSnapshot, descriptor) == 304);
static_assert(offsetof(FilterRecordSnapshot, reserved9) == 312);
static_assert(offsetof(FilterRecordSnapshot, plugInRef) == 568);
static_assert(offsetof(FilterRecordSnapshot, depth) == 576);
static_assert(offsetof(FilterRecordSnapshot, iCCprofileData) == 584);
static_assert(offsetof(FilterRecordSnapshot, iCCprofileSize) == 592);
static_assert(offsetof(FilterRecordSnapshot, canUseICCProfiles) == 596);
static_assert(sizeof(FilterRecordSnapshot) == 600);

// Order of FilterRecordSnapshot::layerPlanes.
enum LayerPlaneIndex {
    kInLayerPlanes,
    kInTransparencyMask,
    kInLayerMasks,
    kInInvertedLayerMasks,
    kInNonLayerPlanes,
    kOutLayerPlanes,
    kOutTransparencyMask,
    kOutLayerMasks,
    kOutInvertedLayerMasks,
    kOutNonLayerPlanes,
    kAbsLayerPlanes,
    kAbsTransparencyMask,
    kAbsLayerMasks,
    kAbsInvertedLayerMasks,
    kAbsNonLayerPlanes,
    kInPreDummyPlanes,
    kInPostDummyPlanes,
    kOutPreDummyPlanes,
    kOutPostDummyPlanes,
};

// The fields a filter may change, sent back with S2M_Return.
struct filterRecordChanges
{
    uint32_t size = sizeof(filterRecordChanges);
    uint32_t reserved0 = 0;
    uint64_t data = 0;
    int16_t result = 0;
    uint8_t reserved1[6] = {};
    uint64_t parameters = 0;
    WireRect inRect = {};
    int16_t inLoPlane = 0;
    int16_t inHiPlane = 0;
    WireRect outRect = {};
    int16_t outLoPlane = 0;
    int16_t outHiPlane = 0;
    uint8_t autoMask = 0;
    uint8_t reserved2[3] = {};
    WireRect maskRect = {};
    int16_t wantLayout = 0;
    int16_t dummyPlaneValue = 0;
    uint8_t wantsAbsolute = 0;
    uint8_t reserved3 = 0;
    int16_t inputPadding = 0;
    int16_t outputPadding = 0;
    int16_t maskPadding = 0;
    int32_t inputRate = 0;
    int32_t maskRate = 0;
    int16_t inPreDummyPlanes = 0;
    int16_t inPostDummyPlanes = 0;
    int16_t outPreDummyPlanes = 0;
    int16_t outPostDummyPlanes = 0;
    int16_t descriptorParametersVersion = 0;
    int16_t playInfo = 0;
    int16_t recordInfo = 0;
    uint8_t reserved4[2] = {};
    uint64_t descriptor = 0;
    uint8_t errorString[256] = {};
};
static_assert(offsetof(filterRecordChanges, data) == 8);
static_assert(offsetof(filterRecordChanges, result) == 16);
static_assert(offsetof(filterRecordChanges, parameters) == 24);
static_assert(offsetof(filterRecordChanges, inRect) == 32);
static_assert(offsetof(filterRecordChanges, inLoPlane) == 48);
static_assert(offsetof(filterRecordChanges, inHiPlane) == 50);
static_assert(offsetof(filterRecordChanges, outRect) == 52);
static_assert(offsetof(filterRecordChanges, outLoPlane) == 68);
static_assert(offsetof(filterRecordChanges, outHiPlane) == 70);
static_assert(offsetof(filterRecordChanges, autoMask) == 72);
static_assert(offsetof(filterRecordChanges, maskRect) == 76);
static_assert(offsetof(filterRecordChanges, wantLayout) == 92);
static_assert(offsetof(filterRecordChanges, dummyPlaneValue) == 94);
static_assert(offsetof(filterRecordChanges, wantsAbsolute) == 96);
static_assert(offsetof(filterRecordChanges, inputPadding) == 98);
static_assert(offsetof(filterRecordChanges, outputPadding) == 100);
static_assert(offsetof(filterRecordChanges, maskPadding) == 102);
static_assert(offsetof(filterRecordChanges, inputRate) == 104);
static_assert(offsetof(filterRecordChanges, maskRate) == 108);
static_assert(offsetof(filterRecordChanges, inPreDummyPlanes) == 112);
static_assert(offsetof(filterRecordChanges, inPostDummyPlanes) == 114);
static_assert(offsetof(filterRecordChanges, outPreDummyPlanes) == 116);
static_assert(offsetof(filterRecordChanges, outPostDummyPlanes) == 118);
static_assert(offsetof(filterRecordChanges, descriptorParametersVersion) == 120);
static_assert(offsetof(filterRecordChanges, playInfo) == 122);
static_assert(offsetof(filterRecordChanges, recordInfo) == 124);
static_assert(offsetof(filterRecordChanges, descriptor) == 128);
static_assert(offsetof(filterRecordChanges, errorString) == 136);
static_assert(sizeof(filterRecordChanges) == 392);

// ---- request and reply records of the host callbacks ----

// Replies of one value: M2S_Boolean, M2S_Int32 and the 8-byte error or
// result replies.
struct Int32Msg
{
    uint32_t size = sizeof(Int32Msg);
    int32_t value = 0;
};
static_assert(sizeof(Int32Msg) == 8);

// Requests and replies that carry one 64-bit handle at [8].
struct HandleMsg
{
    uint32_t size = sizeof(HandleMsg);
    uint32_t reserved0 = 0;
    uint64_t handle = 0;
};
static_assert(offsetof(HandleMsg, handle) == 8 && sizeof(HandleMsg) == 16);

struct ProgressMsg
{
    uint32_t size = sizeof(ProgressMsg);
    uint32_t reserved0 = 0;
    int32_t done = 0;
    int32_t total = 0;
};
static_assert(offsetof(ProgressMsg, done) == 8 && offsetof(ProgressMsg, total) == 12 && sizeof(ProgressMsg) == 16);

struct SetHandleSizeMsg
{
    uint32_t size = sizeof(SetHandleSizeMsg);
    uint32_t reserved0 = 0;
    uint64_t handle = 0;
    int32_t newSize = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(SetHandleSizeMsg, newSize) == 16 && sizeof(SetHandleSizeMsg) == 24);

struct ResourceTypeMsg
{
    uint32_t size = sizeof(ResourceTypeMsg);
    uint32_t type = 0;
};
static_assert(sizeof(ResourceTypeMsg) == 8);

struct ResourceIndexMsg
{
    uint32_t size = sizeof(ResourceIndexMsg);
    uint32_t type = 0;
    int16_t index = 0;
    uint8_t reserved0[2] = {};
};
static_assert(offsetof(ResourceIndexMsg, index) == 8 && sizeof(ResourceIndexMsg) == 12);

struct AddResourceMsg
{
    uint32_t size = sizeof(AddResourceMsg);
    uint32_t reserved0 = 0;
    uint64_t handle = 0;
    uint32_t type = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(AddResourceMsg, type) == 16 && sizeof(AddResourceMsg) == 24);

// S2M_GetProperty, S2M_SetProperty and M2S_PropertyReply.
struct PropertyMsg
{
    uint32_t size = sizeof(PropertyMsg);
    uint32_t reserved0 = 0;
    uint32_t signature = 0;
    uint32_t key = 0;
    int32_t index = 0;
    int32_t simple = 0;
    uint64_t complex = 0;
    int16_t error = 0;
    uint8_t reserved1[6] = {};
};
static_assert(offsetof(PropertyMsg, signature) == 8 && offsetof(PropertyMsg, key) == 12);
static_assert(offsetof(PropertyMsg, index) == 16 && offsetof(PropertyMsg, simple) == 20);
static_assert(offsetof(PropertyMsg, complex) == 24 && offsetof(PropertyMsg, error) == 32);
static_assert(sizeof(PropertyMsg) == 40);

// S2M_ColorServicesReq and M2S_ColorServicesReply.
struct ColorServicesMsg
{
    uint32_t size = sizeof(ColorServicesMsg);
    uint32_t reserved0 = 0;
    int16_t error = 0;
    int16_t selector = 0;
    int16_t sourceSpace = 0;
    int16_t resultSpace = 0;
    uint8_t resultGamutInfoValid = 0;
    uint8_t resultInGamut = 0;
    int16_t colorComponents[4] = {};
    uint8_t reserved1[2] = {};
    int32_t specialColorID = 0;
    int32_t sampleH = 0;
    int32_t sampleV = 0;
    uint8_t pickerPrompt[256] = {};
};
static_assert(offsetof(ColorServicesMsg, error) == 8 && offsetof(ColorServicesMsg, selector) == 10);
static_assert(offsetof(ColorServicesMsg, sourceSpace) == 12 && offsetof(ColorServicesMsg, resultSpace) == 14);
static_assert(offsetof(ColorServicesMsg, resultGamutInfoValid) == 16 &&
              offsetof(ColorServicesMsg, resultInGamut) == 17);
static_assert(offsetof(ColorServicesMsg, colorComponents) == 18 && offsetof(ColorServicesMsg, specialColorID) == 28);
static_assert(offsetof(ColorServicesMsg, sampleH) == 32 && offsetof(ColorServicesMsg, sampleV) == 36);
static_assert(offsetof(ColorServicesMsg, pickerPrompt) == 40 && sizeof(ColorServicesMsg) == 296);

// Rectangle numbers of S2M_GetRectData and S2M_SetRectData.
enum RectNumber : uint8_t {
    kRectInput = 0,
    kRectOutput = 1,
    kRectMask = 2,
};

// S2M_GetRectData, S2M_SetRectData. Note the order: left, top, bottom, right.
struct RectDataMsg
{
    uint32_t size = sizeof(RectDataMsg);
    uint32_t reserved0 = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    uint8_t firstPlane = 0;
    uint8_t lastPlane = 0;
    uint8_t rectNumber = 0;
    uint8_t zero = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(RectDataMsg, left) == 8 && offsetof(RectDataMsg, top) == 12);
static_assert(offsetof(RectDataMsg, bottom) == 16 && offsetof(RectDataMsg, right) == 20);
static_assert(offsetof(RectDataMsg, firstPlane) == 24 && offsetof(RectDataMsg, lastPlane) == 25);
static_assert(offsetof(RectDataMsg, rectNumber) == 26 && sizeof(RectDataMsg) == 32);

struct SuiteMsg
{
    uint32_t size = sizeof(SuiteMsg);
    uint8_t acquire = 0;
    char name[256] = {};
    uint8_t reserved0[3] = {};
    int32_t version = 0;
};
static_assert(offsetof(SuiteMsg, acquire) == 4 && offsetof(SuiteMsg, name) == 5);
static_assert(offsetof(SuiteMsg, version) == 264 && sizeof(SuiteMsg) == 268);

// The 48-byte records of the descriptor, reference and control procedures.
// Each request uses the slots its table row names; `slot20` and friends are
// the u32 or i32 at those offsets.
struct ActionMsg48
{
    uint32_t size = sizeof(ActionMsg48);
    uint32_t reserved0 = 0;
    uint64_t object = 0;
    uint32_t slot16 = 0;
    uint32_t slot20 = 0;
    uint64_t slot24 = 0;
    uint32_t slot32 = 0;
    uint32_t slot36 = 0;
    uint32_t slot40 = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(ActionMsg48, object) == 8 && offsetof(ActionMsg48, slot16) == 16);
static_assert(offsetof(ActionMsg48, slot20) == 20 && offsetof(ActionMsg48, slot24) == 24);
static_assert(offsetof(ActionMsg48, slot32) == 32 && offsetof(ActionMsg48, slot36) == 36);
static_assert(offsetof(ActionMsg48, slot40) == 40 && sizeof(ActionMsg48) == 48);

// The 24-byte records: [8] u64, [16] u32 (and [20] reserved).
struct ActionMsg24
{
    uint32_t size = sizeof(ActionMsg24);
    uint32_t reserved0 = 0;
    uint64_t object = 0;
    uint32_t slot16 = 0;
    uint32_t reserved1 = 0;
};
static_assert(offsetof(ActionMsg24, object) == 8 && offsetof(ActionMsg24, slot16) == 16);
static_assert(sizeof(ActionMsg24) == 24);

// M2S_Automation: a run of the engine's automation entry. Only the engine
// reads it (the filter library never sends it).
struct AutomationMsg
{
    uint32_t size = sizeof(AutomationMsg);
    uint32_t reserved0 = 0;
    char caller[64] = {};
    char selector[64] = {};
    uint64_t self = 0;
    uint64_t globals = 0;
    int32_t playInfo = 0;
    int32_t recordInfo = 0;
    uint64_t descriptor = 0;
    uint8_t hasActionParameters = 0;
    uint8_t reserved1[7] = {};
};
static_assert(offsetof(AutomationMsg, caller) == 8 && offsetof(AutomationMsg, selector) == 72);
static_assert(offsetof(AutomationMsg, self) == 136 && offsetof(AutomationMsg, globals) == 144);
static_assert(offsetof(AutomationMsg, playInfo) == 152 && offsetof(AutomationMsg, recordInfo) == 156);
static_assert(offsetof(AutomationMsg, descriptor) == 160 && offsetof(AutomationMsg, hasActionParameters) == 168);
static_assert(sizeof(AutomationMsg) == 176);

// S2M_AutomationFinish: the engine's answer to M2S_Automation.
struct AutomationFinishMsg
{
    uint32_t size = sizeof(AutomationFinishMsg);
    uint32_t reserved0 = 0;
    uint64_t descriptor = 0;
    int32_t hasActionParameters = 0;
    int32_t recordInfo = 0;
    uint8_t reserved1[16] = {};
    int32_t error = 0;
    uint32_t reserved2 = 0;
};
static_assert(offsetof(AutomationFinishMsg, descriptor) == 8);
static_assert(offsetof(AutomationFinishMsg, hasActionParameters) == 16);
static_assert(offsetof(AutomationFinishMsg, recordInfo) == 20 && offsetof(AutomationFinishMsg, error) == 40);
static_assert(sizeof(AutomationFinishMsg) == 48);

#pragma pack(pop)

// Loads the record now in the pad into `record`, whose size field the caller
// has preset. A size field that differs from the expected size, or a message
// shorter than its size field, throws; a message longer than a correct size
// field is logged and loaded.
template <class Record>
void LoadRecord(const RpcMsgPad& pad, Record& record)
{
    const uint32_t expected = record.size;
    const uint32_t total = pad.get_msg_size();
    uint32_t inpad = 0;
    std::memcpy(&inpad, pad.data(), sizeof inpad);
    if (inpad != expected || total != inpad) {
        rpc_log("SimpleMsgBase::load()  : expected %08X, size in buffer %08X, total %d\n", expected, inpad, int(total));
        if (total < inpad)
            throw std::runtime_error("SimpleMsgBase::load failed -- small buffer");
        if (inpad != expected)
            throw std::runtime_error("SimpleMsgBase::load failed -- invalid size");
    }
    std::memcpy(&record, pad.data(), expected);
}

} // namespace Zorpa::RPC
