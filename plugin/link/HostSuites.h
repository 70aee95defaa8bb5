// The scripting suites of the host that the engine's filter reaches through
// the link: action descriptors, references and control, the UI hooks and
// ZStrings. Acquired through SPBasicSuite by name and version.
#pragma once

#include "plugin/link/HostInterface.h"

namespace Zorpa::Host {

struct OpaqueActionDescriptor;
using PIActionDescriptor = OpaqueActionDescriptor*;
struct OpaqueActionReference;
using PIActionReference = OpaqueActionReference*;
struct OpaqueZString;
using ASZString = OpaqueZString*;
using SPErr = int32;

constexpr const char* kActionDescriptorSuite = "df135115-c769-11d0-8079-00c04fd7ec47";
constexpr const char* kActionReferenceSuite = "df135117-c769-11d0-8079-00c04fd7ec47";
constexpr const char* kActionControlSuite = "bc1e4d70-f953-11d0-8d9f-00c04fd5f7ee";
constexpr const char* kUIHooksSuite = "Photoshop UIHooks Suite for Plug-ins";
constexpr const char* kZStringSuite = "AS ZString Suite";

#pragma pack(push, 4)

struct ActionDescriptorSuite
{
    SPErr (*Make)(PIActionDescriptor* descriptor);
    SPErr (*Free)(PIActionDescriptor descriptor);
    SPErr (*HasKey)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean* hasKey);
    SPErr (*PutInteger)(PIActionDescriptor descriptor, DescriptorKeyID key, int32 value);
    SPErr (*PutFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, double value);
    SPErr (*PutUnitFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorTypeID unit, double value);
    SPErr (*PutEnumerated)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorEnumTypeID type,
                           DescriptorEnumID value);
    SPErr (*PutBoolean)(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean value);
    SPErr (*PutString)(PIActionDescriptor descriptor, DescriptorKeyID key, const char* text);
    SPErr (*GetInteger)(PIActionDescriptor descriptor, DescriptorKeyID key, int32* value);
    SPErr (*GetFloat)(PIActionDescriptor descriptor, DescriptorKeyID key, double* value);
    SPErr (*GetStringLength)(PIActionDescriptor descriptor, DescriptorKeyID key, uint32* length);
    SPErr (*GetString)(PIActionDescriptor descriptor, DescriptorKeyID key, char* text, uint32 maxLength);
    SPErr (*GetEnumerated)(PIActionDescriptor descriptor, DescriptorKeyID key, DescriptorEnumTypeID* type,
                           DescriptorEnumID* value);
    SPErr (*GetZString)(PIActionDescriptor descriptor, DescriptorKeyID key, ASZString* zstring);
};

struct ActionReferenceSuite
{
    SPErr (*Make)(PIActionReference* reference);
    SPErr (*Free)(PIActionReference reference);
    SPErr (*PutIndex)(PIActionReference reference, DescriptorTypeID desiredClass, uint32 index);
    SPErr (*PutProperty)(PIActionReference reference, DescriptorTypeID desiredClass, DescriptorKeyID key);
    SPErr (*PutEnumerated)(PIActionReference reference, DescriptorTypeID desiredClass, DescriptorEnumTypeID type,
                           DescriptorEnumID value);
};

using SuspendHistoryCallback = SPErr (*)(void* parameter);

struct ActionControlSuite
{
    SPErr (*Play)(PIActionDescriptor* result, DescriptorTypeID event, PIActionDescriptor descriptor, int32 options);
    SPErr (*Get)(PIActionDescriptor* result, PIActionReference reference);
    SPErr (*StringIDToTypeID)(const char* text, DescriptorTypeID* typeID);
    SPErr (*SuspendHistory)(PIActionReference reference, SuspendHistoryCallback callback, void* parameter,
                            ASZString operationName);
    // Not offered through the link: the engine's table has them so that a
    // call is refused loudly.
    SPErr (*TypeIDToStringID)(DescriptorTypeID typeID, char* text, uint32 maxLength);
    SPErr (*AddNotify)(void* plugInRef, DescriptorTypeID event, void* proc, void* data);
    SPErr (*RemoveNotify)(void* plugInRef, DescriptorTypeID event);
    SPErr (*MakeStringAlias)(const char* alias, const char* text);
};

constexpr const char* kHandleSuite = "Photoshop Handle Suite for Plug-ins";

// The handle suite (version 2) the engine hands out through its basic suite.
struct HandleSuite
{
    Handle (*New)(int32 size);
    void (*Dispose)(Handle h);
    void (*DisposeRegularHandle)(Handle h);
    void (*SetLock)(Handle h, Boolean lock, char** address, Boolean* oldLock);
    int32 (*GetSize)(Handle h);
    OSErr (*SetSize)(Handle h, int32 newSize);
    void (*RecoverSpace)(int32 size);
};

struct UIHooksSuite
{
    SPErr (*GetPluginName)(void* plugInRef, ASZString* name);
};

struct ZStringSuite
{
    SPErr (*Release)(ASZString zstring);
};

#pragma pack(pop)

} // namespace Zorpa::Host
