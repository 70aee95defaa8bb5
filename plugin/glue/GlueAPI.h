// The engine's substitute host: the filter record it builds for its
// in-process filter entry from each selector's snapshot, the three image
// rectangles it fetches from the real host and sends back, the host
// callbacks it forwards, and the scripting parameters it keeps. One filter
// run at a time; everything here runs on the engine's main thread, one call
// after another (the in-process filter serialises its host calls).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "plugin/link/HostInterface.h"
#include "plugin/link/HostSuites.h"
#include "plugin/link/LinkRecords.h"

namespace Zorpa::Glue {

// Rectangles of the engine: left, top, right, bottom, half-open.
struct Rect32
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool operator==(const Rect32& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

enum RectNumber { RPC_InRect = 0, RPC_OutRect = 1, RPC_MaskRect = 2 };

// One image area the engine holds: interleaved samples of planes
// loPlane..hiPlane, rows without padding.
struct RectHolder
{
    Rect32 rect_;
    int32_t loPlane = -1;
    int32_t hiPlane = -1;
    std::vector<uint8_t> buf_;
    int32_t bytesPerSample = 0; // 0: bytesPerChannel()

    bool haveData(const Rect32& r, int lo, int hi) const;
    void setRect(const Rect32& r, int lo, int hi, int bytesPerSample);
    int sampleBytes() const;
};

// ---- the filter record (GlueAPI.cpp) ----

Host::FilterRecord* filterRecord();
intptr_t& filterData();
int16_t& filterResult();
RectHolder& rectData(int rectNum);

void initFilterRecord(const RPC::FilterRecordSnapshot& snapshot);
void initAboutRecord(Host::AboutRecord& record);
void fillFilterRecordChanges(RPC::filterRecordChanges& changes);
int bytesPerChannel();
bool loadRectData(int rectNum, const Rect32& rect, int loPlane, int hiPlane);
void fixBuffer(RectHolder& holder);
void fixPointers();
bool syncRectsLoad();
bool saveOutRectData(bool force);
Host::OSErr glueAdvanceState();
// The rectangles the record asks for now (32-bit ones in big documents).
Rect32 currentInRect();
Rect32 currentOutRect();
Rect32 currentMaskRect();
// The descriptor handle the host gave (or the one it returned for the
// parameters sent back), for the changes record.
uint64_t& hostDescriptor();
// The platform record (its window is always 0) and the basic suite.
Host::PlatformData* platformRecord();
Host::SPBasicSuite* basicSuite();

// ---- host callbacks (GlueCallbacks.cpp) ----

Host::BufferProcs* bufferProcs();
Host::ResourceProcs* resourceProcs();
Host::HandleProcs* handleProcs();
Host::ImageServicesProcs* imageServicesProcs();
Host::PropertyProcs* propertyProcs();
Host::ChannelPortProcs* channelPortProcs();
Host::Boolean glueTestAbort();
void glueProgress(int32_t done, int32_t total);
Host::OSErr glueColorServices(Host::ColorServicesInfo* info);
Host::OSErr glueGetProperty(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple, Host::Handle* complex);
void* glueProcessEventProc();
void* glueDisplayPixelsProc();
void* glueHostProc();
Host::Handle glueNewPIHandle(int32_t size);
void glueDisposePIHandle(Host::Handle h);
int32_t glueGetPIHandleSize(Host::Handle h);
Host::OSErr glueSetPIHandleSize(Host::Handle h, int32_t size);
char* glueLockPIHandle(Host::Handle h, Host::Boolean moveHigh);
void glueUnlockPIHandle(Host::Handle h);
// Sends the bytes of every host handle still locked to the host, so that
// what the filter wrote reaches it even when the filter never unlocks.
void storeLockedHandles();
bool glueHandleLocked(Host::Handle h);
size_t lockedHandleCount();

// The engine's own handle values, never sent to the master for disposal.
constexpr uint64_t kTextHandle = 0x44000000;
constexpr uint64_t kReadListHandle = 0x44448888; // SPD_ReadedList
constexpr uint64_t kWrittenHandle = 0x44888888;
constexpr uint64_t kToken = 0x44444488; // SPD_Token

// Thrown by the procedures the engine does not offer; its text is the
// procedure's name.
class not_implemented : public std::exception
{
public:
    explicit not_implemented(std::string name) : name_(std::move(name)) {}
    const char* what() const noexcept override { return name_.c_str(); }

private:
    std::string name_;
};

// ---- descriptors and scripting parameters (GlueDescriptors.cpp) ----

using ParameterTree = boost::property_tree::ptree;

Host::ReadDescriptorProcs* readDescriptorProcs();
Host::WriteDescriptorProcs* writeDescriptorProcs();
const Host::ActionDescriptorSuite* actionDescriptorSuite();
const Host::ActionReferenceSuite* actionReferenceSuite();
const Host::ActionControlSuite* actionControlSuite();
const Host::HandleSuite* handleSuite();
const Host::UIHooksSuite* uiHooksSuite();
const Host::ZStringSuite* zStringSuite();

// The write tree of the classic descriptor procedures (null when none is open).
ParameterTree* writeParameters();
// The text that getTextProc handed out last (null when none).
std::string* currentText();
void glue_add_prm(uint32_t key, uint32_t type, ParameterTree& node);
bool read_parameters_from_host(ParameterTree& tree);
bool send_parameters_to_host(const ParameterTree& tree);
void glueResetParameters();

} // namespace Zorpa::Glue
