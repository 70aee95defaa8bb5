// Scripting parameters and the scripting suites of the substitute host.
// The classic descriptor procedures work on two local parameter trees: the
// read tree, fetched from the host once per run, and the write tree, sent to
// the host after Start. The action descriptor, reference and control suites
// and the handle, UI-hooks and ZString suites are forwarded: one request and
// one reply per call. A procedure the link does not carry stops the engine.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <boost/property_tree/info_parser.hpp>

#include "plugin/glue/GlueAPI.h"
#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

using namespace Zorpa::Host;
using namespace Zorpa::RPC;
namespace pt = boost::property_tree;

namespace {

// Keeps the filter's scripting parameters in two property trees and forwards the newer suites to
// the master. OpenRead fills the read tree, GetKey moves a cursor over it and the other Get
// procedures read the entry under that cursor. OpenWrite starts an empty write tree, the Put
// procedures append to it through glue_add_prm, and it outlives CloseWrite so that
// send_parameters_to_host can be given it. The suite functions pack their arguments into numbered
// slots of a message and check the reply code before unpacking. The trees, cursor and current text
// are globals that glueResetParameters clears between runs.
constexpr const char* kSource = "RPC/GlueAPI";
// The four characters are packed with the first in the highest byte: 6C 6F 6E 67 spells l, o, n,
// g. string_from_code turns such a code into the text stored under "t", and GetKey turns it back.
constexpr uint32_t kTypeLong = 0x6C6F6E67;   // 'long'
constexpr uint32_t kTypeDouble = 0x646F7562; // 'doub'
constexpr uint32_t kTypeBool = 0x626F6F6C;   // 'bool'
constexpr uint32_t kTypeEnum = 0x656E756D;   // 'enum'
constexpr uint32_t kTypeText = 0x54455854;   // 'TEXT'

RpcSlaveBroker& Broker() { return RpcSlaveBroker::instance(); }

// Null until the first OpenRead. It survives CloseRead, so opening again in the same run reads the
// same entries without another request.
std::unique_ptr<ParameterTree> r_parameters;
// Points into r_parameters, so it must be reset whenever that tree is replaced or refilled. Empty
// means that no entry has been selected yet.
std::optional<ParameterTree::iterator> r_parameters_iterator;
// Tells the first GetKey after opening from the later ones; without it the first call would step
// past the first entry.
bool r_parameters_started = false;
// Created by OpenWrite and kept after CloseWrite, so that writeParameters can still hand it out
// once the filter has finished.
std::unique_ptr<ParameterTree> w_parameters;
// There is a single text slot behind kTextHandle: a second GetText replaces the text that the
// first one delivered, under the same handle value.
std::unique_ptr<std::string> cur_text;

#define ZORPA_EXPECT(code) ZORPA_LINK_ASSERT(kSource, Broker().message_code() == code)
// Functions that use this have no return after it, so they rely on the failed check not coming
// back. The log line is written first, so the name of the procedure is recorded.
#define ZORPA_STOP(name)                                                                                               \
    do {                                                                                                               \
        rpc_log("%s,%d: %s - NOT IMPLEMENTED!!!\n", kSource, __LINE__, name);                                          \
        ZORPA_LINK_ASSERT(kSource, false);                                                                             \
    } while (0)

uint64_t Wire(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }
template <class T>
T* Local(uint64_t v)
{
    return reinterpret_cast<T*>(uintptr_t(v));
}

template <class Record>
Record Reply()
{
    Record r;
    Broker().load(r);
    return r;
}

// Copies the bits instead of converting the value, so 1.0 travels as 0x3FF0000000000000 and
// BitsDouble restores exactly the same number. memcpy avoids reading a double through a pointer of
// another type.
uint64_t DoubleBits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
double BitsDouble(uint64_t b)
{
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// ---- read descriptor procedures ----

void CheckRead(PIReadDescriptor d)
{
    // The token is one constant shared by all read sessions, so this proves only that the caller
    // passes back what OpenRead returned, not that the session is still open.
    ZORPA_LINK_ASSERT(kSource, d == PIReadDescriptor(kToken));
    ZORPA_LINK_ASSERT(kSource, r_parameters);
}

// Gives the node under the cursor. The checks demand that GetKey has been called since opening and
// has not yet run off the end, because dereferencing the end iterator would be undefined.
const ParameterTree& Current(PIReadDescriptor d)
{
    CheckRead(d);
    ZORPA_LINK_ASSERT(kSource, r_parameters_iterator);
    ZORPA_LINK_ASSERT(kSource, *r_parameters_iterator != r_parameters->end());
    return (*r_parameters_iterator)->second;
}

PIReadDescriptor OpenRead(PIDescriptorHandle d, DescriptorKeyID*)
{
    ZORPA_LINK_ASSERT(kSource, d == PIDescriptorHandle(kReadListHandle));
    if (!r_parameters)
        r_parameters = std::make_unique<ParameterTree>();
    // An empty tree is requested again at the next open, so a run without parameters asks the host
    // each time. A failed read also leaves the tree empty, and the filter then simply finds no
    // keys.
    if (r_parameters->empty())
        read_parameters_from_host(*r_parameters);
    // Reading starts over from the first entry at every open, even if the previous session stopped
    // halfway.
    r_parameters_iterator.reset();
    r_parameters_started = false;
    return PIReadDescriptor(kToken);
}

// Only the cursor is dropped. The Get procedures then fail the check in Current until the
// descriptor is opened and GetKey is called again.
OSErr CloseRead(PIReadDescriptor d)
{
    ZORPA_LINK_ASSERT(kSource, d == PIReadDescriptor(kToken));
    r_parameters_iterator.reset();
    r_parameters_started = false;
    return noErr;
}

Boolean GetKey(PIReadDescriptor d, DescriptorKeyID* key, DescriptorTypeID* type, int32* flags)
{
    CheckRead(d);
    // With two entries, the first call selects entry one, the second entry two, and the third
    // reaches the end and returns 0. Further calls stay at the end, because the iterator is no
    // longer advanced there.
    if (!r_parameters_started) {
        r_parameters_iterator = r_parameters->begin();
        r_parameters_started = true;
    } else if (r_parameters_iterator && *r_parameters_iterator != r_parameters->end()) {
        ++*r_parameters_iterator;
    }
    if (!r_parameters_iterator || *r_parameters_iterator == r_parameters->end())
        return 0;
    const ParameterTree& node = (*r_parameters_iterator)->second;
    // All three fields are read before any output is written, so a node that lacks one throws from
    // the property tree and leaves key, type and flags untouched.
    const std::string n = node.get<std::string>("n"), t = node.get<std::string>("t");
    const int32_t f = int32_t(node.get<int64_t>("f"));
    if (key)
        *key = code_from_string(n);
    if (type)
        *type = code_from_string(t);
    if (flags)
        *flags = f;
    rpc_log("glueGetKey( %p ) -> %s, %s, %d\n", static_cast<void*>(d), n.c_str(), t.c_str(), int(f));
    return 1;
}

// The value is converted from the text stored under "v". A missing field or a text that is no
// int32 makes the property tree throw instead of returning an error code. GetFloat behaves the
// same way for doubles.
OSErr GetInteger(PIReadDescriptor d, int32* value)
{
    const int32_t v = Current(d).get<int32_t>("v");
    if (value)
        *value = v;
    return noErr;
}

OSErr GetFloat(PIReadDescriptor d, double* value)
{
    const double v = Current(d).get<double>("v");
    if (value)
        *value = v;
    return noErr;
}

// "true"/"false" (the filter library's text) and integers (what this
// engine writes) both read.
bool ReadBoolean(const std::string& text)
{
    std::string t = text;
    // tolower is defined only for values of unsigned char and EOF, so the lambda takes its
    // argument as unsigned char; a plain char above 127 could arrive negative.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // For a text of blanks only, find_first_not_of returns npos and the whole string is erased.
    // The next line then computes npos + 1, which wraps to 0 and is harmless on an empty string.
    t.erase(0, t.find_first_not_of(" \t"));
    t.erase(t.find_last_not_of(" \t") + 1);
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    std::istringstream in(t);
    long long n = 0;
    // The number must use up the whole text: "2" and "-1" read as true and "0" as false, while
    // "1.5" stops at the dot and falls through to the exception, as an empty text does.
    if (in >> n && in.peek() == std::char_traits<char>::eof())
        return n != 0;
    throw pt::ptree_bad_data("conversion of data to type \"bool\" failed", text);
}

OSErr GetBoolean(PIReadDescriptor d, Boolean* value)
{
    const bool v = ReadBoolean(Current(d).get<std::string>("v"));
    if (value)
        *value = v ? 1 : 0;
    return noErr;
}

// Hands out the engine's own handle instead of one from the host. The handle functions in the
// callbacks recognise kTextHandle and work on cur_text, so reading the text needs no message.
OSErr GetText(PIReadDescriptor d, Handle* value)
{
    const std::string v = Current(d).get<std::string>("v");
    if (!cur_text)
        cur_text = std::make_unique<std::string>();
    *cur_text = v;
    if (value)
        *value = reinterpret_cast<Handle>(uintptr_t(kTextHandle));
    return noErr;
}

// Delivers only the value; the enumeration type that PutEnumerated stores under "e" is not
// returned here.
OSErr GetEnumerated(PIReadDescriptor d, DescriptorEnumID* value)
{
    const int32_t v = Current(d).get<int32_t>("v");
    if (value)
        *value = DescriptorEnumID(v);
    return noErr;
}

OSErr GetUnitFloat(PIReadDescriptor, DescriptorTypeID*, double*) { ZORPA_STOP("Zorpa::Glue::glueGetUnitFloat"); }
OSErr GetAlias(PIReadDescriptor, Handle*) { ZORPA_STOP("Zorpa::Glue::glueGetAlias"); }
OSErr GetClass(PIReadDescriptor, DescriptorTypeID*) { ZORPA_STOP("Zorpa::Glue::glueGetClass"); }
OSErr GetSimpleReference(PIReadDescriptor, void*) { ZORPA_STOP("Zorpa::Glue::glueGetSimpleReference"); }
OSErr GetObject(PIReadDescriptor, DescriptorTypeID*, PIDescriptorHandle*) { ZORPA_STOP("Zorpa::Glue::glueGetObject"); }
OSErr GetCount(PIReadDescriptor, uint32*) { ZORPA_STOP("Zorpa::Glue::glueGetCount"); }

// Writes a length-prefixed string without a terminating zero. A text of 300 characters is cut to
// 255, the most that the length byte can express, so the caller's buffer must have room for 256
// bytes.
OSErr GetString(PIReadDescriptor d, unsigned char* pascal)
{
    const std::string v = Current(d).get<std::string>("v");
    const size_t n = std::min<size_t>(v.size(), 255);
    pascal[0] = uint8_t(n);
    std::memcpy(pascal + 1, v.data(), n);
    return noErr;
}

// Clamps silently: a stored 300 with limits 0 and 255 comes back as 255, still with noErr. The
// upper limit is applied last, so it wins if the limits are the wrong way round.
OSErr GetPinnedInteger(PIReadDescriptor d, int32 min, int32 max, int32* value)
{
    int32_t v = Current(d).get<int32_t>("v");
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    rpc_log("glueGetPinnedInteger( %p, %d, %d ) -> [%d] %d\n", static_cast<void*>(d), int(min), int(max), 0, int(v));
    if (value)
        *value = v;
    return noErr;
}

OSErr GetPinnedFloat(PIReadDescriptor d, const double* min, const double* max, double* value)
{
    double v = Current(d).get<double>("v");
    // A null limit leaves that side open. The log line prints 0.0 for it, which is not a limit
    // that was applied.
    if (min && v < *min)
        v = *min;
    if (max && v > *max)
        v = *max;
    rpc_log("glueGetPinnedFloat( %p, %f, %f ) -> [%d] %f\n", static_cast<void*>(d), min ? *min : 0.0, max ? *max : 0.0,
            0, v);
    if (value)
        *value = v;
    return noErr;
}

// The limits are ignored because the call ends in GetUnitFloat, which stops the engine.
OSErr GetPinnedUnitFloat(PIReadDescriptor d, const double*, const double*, DescriptorTypeID* unit, double* value)
{
    return GetUnitFloat(d, unit, value);
}

ReadDescriptorProcs MakeReadProcs()
{
    // The braces clear the whole table first, so a member not assigned below is null rather than
    // garbage.
    ReadDescriptorProcs p{};
    p.readDescriptorProcsVersion = 0;
    // Matches the 18 pointers assigned below and must change with them, since a filter can use the
    // count to decide which members exist.
    p.numReadDescriptorProcs = 18;
    p.openReadDescriptorProc = OpenRead;
    p.closeReadDescriptorProc = CloseRead;
    p.getKeyProc = GetKey;
    p.getIntegerProc = GetInteger;
    p.getFloatProc = GetFloat;
    p.getBooleanProc = GetBoolean;
    p.getTextProc = GetText;
    p.getEnumeratedProc = GetEnumerated;
    p.getUnitFloatProc = GetUnitFloat;
    p.getAliasProc = GetAlias;
    p.getClassProc = GetClass;
    p.getSimpleReferenceProc = GetSimpleReference;
    p.getObjectProc = GetObject;
    p.getCountProc = GetCount;
    p.getStringProc = GetString;
    p.getPinnedIntegerProc = GetPinnedInteger;
    p.getPinnedFloatProc = GetPinnedFloat;
    p.getPinnedUnitFloatProc = GetPinnedUnitFloat;
    return p;
}
ReadDescriptorProcs g_readProcs = MakeReadProcs();

// ---- write descriptor procedures ----

void CheckWrite(PIWriteDescriptor d)
{
    // Requires the token from OpenWrite and an existing tree. Because the tree outlives
    // CloseWrite, a late Put with the token still passes and appends.
    ZORPA_LINK_ASSERT(kSource, d == PIWriteDescriptor(kToken));
    ZORPA_LINK_ASSERT(kSource, w_parameters);
}

// Replaces any earlier write tree, so opening twice in one run discards what was written the first
// time.
PIWriteDescriptor OpenWrite()
{
    w_parameters = std::make_unique<ParameterTree>();
    return PIWriteDescriptor(kToken);
}

OSErr CloseWrite(PIWriteDescriptor d, PIDescriptorHandle* result)
{
    CheckWrite(d);
    // The handle is only a marker for the write tree. The parameters themselves go to the host
    // later, through send_parameters_to_host.
    if (result)
        *result = PIDescriptorHandle(kWrittenHandle);
    return noErr;
}

// The shared ending of the Put procedures that store a single value; glue_add_prm completes the
// node with name, type and flags.
template <class T>
OSErr PutValue(uint32_t key, uint32_t type, const T& value)
{
    ParameterTree node;
    node.put("v", value);
    glue_add_prm(key, type, node);
    return noErr;
}

OSErr PutInteger(PIWriteDescriptor d, DescriptorKeyID key, int32 value)
{
    CheckWrite(d);
    return PutValue(key, kTypeLong, value);
}
OSErr PutFloat(PIWriteDescriptor d, DescriptorKeyID key, const double* value)
{
    CheckWrite(d);
    // A null pointer is stored as 0.0 and not reported as an error.
    return PutValue(key, kTypeDouble, value ? *value : 0.0);
}
OSErr PutBoolean(PIWriteDescriptor d, DescriptorKeyID key, Boolean value)
{
    CheckWrite(d);
    // The cast to int makes the stored text a number such as 1, a form that ReadBoolean accepts
    // when the parameter is read back.
    return PutValue(key, kTypeBool, int(value));
}
OSErr PutText(PIWriteDescriptor d, DescriptorKeyID key, Handle h)
{
    CheckWrite(d);
    const int32_t size = glueGetPIHandleSize(h);
    std::string text;
    // An empty handle must not be locked: the lock would return null and add no entry, and the
    // unlock would then fail its check. Such a handle is stored as an empty text.
    if (size > 0) {
        const char* p = glueLockPIHandle(h, 0);
        if (p)
            text.assign(p, size_t(size));
        // For a host handle this final unlock also writes the unchanged bytes back to the host.
        // The text has already been copied, so the pointer is no longer needed.
        glueUnlockPIHandle(h);
    }
    return PutValue(key, kTypeText, text);
}
// Builds its node by hand because an enumeration needs two values, the choice under "v" and its
// type under "e", while PutValue stores only one.
OSErr PutEnumerated(PIWriteDescriptor, DescriptorKeyID key, DescriptorEnumTypeID type, DescriptorEnumID value)
{
    ParameterTree node;
    node.put("v", int64_t(value));
    node.put("e", int64_t(type));
    glue_add_prm(key, kTypeEnum, node);
    return noErr;
}
OSErr PutString(PIWriteDescriptor d, DescriptorKeyID key, const unsigned char* pascal)
{
    CheckWrite(d);
    // The first byte is the length and the characters follow it, so text containing zero bytes is
    // kept whole. A null pointer is stored as an empty text.
    return PutValue(key, kTypeText,
                    pascal ? std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]) : std::string());
}
OSErr PutUnitFloat(PIWriteDescriptor, DescriptorKeyID, DescriptorTypeID, const double*)
{
    ZORPA_STOP("Zorpa::Glue::gluePutUnitFloat");
}
OSErr PutAlias(PIWriteDescriptor, DescriptorKeyID, Handle) { ZORPA_STOP("Zorpa::Glue::gluePutAlias"); }
OSErr PutClass(PIWriteDescriptor, DescriptorKeyID, DescriptorTypeID) { ZORPA_STOP("Zorpa::Glue::gluePutClass"); }
OSErr PutSimpleReference(PIWriteDescriptor, DescriptorKeyID, const void*)
{
    ZORPA_STOP("Zorpa::Glue::gluePutSimpleReference");
}
OSErr PutObject(PIWriteDescriptor, DescriptorKeyID, DescriptorTypeID, PIDescriptorHandle)
{
    ZORPA_STOP("Zorpa::Glue::gluePutObject");
}
OSErr PutCount(PIWriteDescriptor, DescriptorKeyID, uint32) { ZORPA_STOP("Zorpa::Glue::gluePutCount"); }
OSErr PutScopedClass(PIWriteDescriptor, DescriptorKeyID, DescriptorTypeID)
{
    ZORPA_STOP("Zorpa::Glue::gluePutScopedClass");
}
OSErr PutScopedObject(PIWriteDescriptor, DescriptorKeyID, DescriptorTypeID, PIDescriptorHandle)
{
    ZORPA_STOP("Zorpa::Glue::gluePutScopedObject");
}

WriteDescriptorProcs MakeWriteProcs()
{
    WriteDescriptorProcs p{};
    p.writeDescriptorProcsVersion = 0;
    // Equals the number of pointers assigned below, from OpenWrite to PutScopedObject, and must be
    // kept in step with them.
    p.numWriteDescriptorProcs = 16;
    p.openWriteDescriptorProc = OpenWrite;
    p.closeWriteDescriptorProc = CloseWrite;
    p.putIntegerProc = PutInteger;
    p.putFloatProc = PutFloat;
    p.putBooleanProc = PutBoolean;
    p.putTextProc = PutText;
    p.putEnumeratedProc = PutEnumerated;
    p.putStringProc = PutString;
    p.putUnitFloatProc = PutUnitFloat;
    p.putAliasProc = PutAlias;
    p.putClassProc = PutClass;
    p.putSimpleReferenceProc = PutSimpleReference;
    p.putObjectProc = PutObject;
    p.putCountProc = PutCount;
    p.putScopedClassProc = PutScopedClass;
    p.putScopedObjectProc = PutScopedObject;
    return p;
}
WriteDescriptorProcs g_writeProcs = MakeWriteProcs();

// ---- action descriptor suite ----

ActionMsg48 Msg48(uint64_t object)
{
    // Slots are named after their number, not their meaning; which slot carries which argument
    // differs from message to message, so the assignments in the callers are the protocol and both
    // sides must agree on them.
    ActionMsg48 m;
    m.object = object;
    return m;
}
ActionMsg24 Msg24(uint64_t object, uint32_t slot16)
{
    ActionMsg24 m;
    m.object = object;
    m.slot16 = slot16;
    return m;
}

// Sends one request and insists on the expected reply code. The payload stays with the broker
// until the caller fetches it with Reply.
template <class Record>
void Ask(int32_t code, const Record& r, int32_t reply)
{
    Broker().send_record(code, r);
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == reply);
}
void AskEmpty(int32_t code, int32_t reply)
{
    Broker().send_message(code, nullptr, 0);
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == reply);
}

SPErr DMake(PIActionDescriptor* d)
{
    rpc_log("> glueMake\n");
    AskEmpty(S2M_ActionDescriptorProcs_Make, M2S_ActionDescriptorProcs_MakeReply);
    // The new descriptor comes back in object and the error code in slot16; object is passed on
    // even when the error is set.
    const auto r = Reply<ActionMsg24>();
    if (d)
        *d = Local<OpaqueActionDescriptor>(r.object);
    return SPErr(r.slot16);
}
SPErr DFree(PIActionDescriptor d)
{
    rpc_log("> glueFree descriptor:%p\n", static_cast<void*>(d));
    HandleMsg m;
    m.handle = Wire(d);
    Ask(S2M_ActionDescriptorProcs_Free, m, M2S_ActionDescriptorProcs_FreeReply);
    return Reply<Int32Msg>().value;
}
SPErr DHasKey(PIActionDescriptor d, DescriptorKeyID key, Boolean* has)
{
    rpc_log("> glueHasKey: descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    Ask(S2M_ActionDescriptorProcs_HasKey, Msg24(Wire(d), key), M2S_ActionDescriptorProcs_HasKeyReply);
    const auto r = Reply<ActionMsg24>();
    // The object field carries a yes or no here, not a descriptor: nonzero means that the key is
    // present.
    if (has)
        *has = r.object ? 1 : 0;
    return SPErr(r.slot16);
}
SPErr DPutInteger(PIActionDescriptor d, DescriptorKeyID key, int32 value)
{
    rpc_log("> gluePutInteger descriptor: %p key:%d value:%d\n", static_cast<void*>(d), int(key), int(value));
    ActionMsg48 m = Msg48(Wire(d));
    m.slot16 = key;
    // The cast keeps the bit pattern of negative numbers: -1 travels as 0xFFFFFFFF, and the cast
    // back in DGetInteger makes it -1 again.
    m.slot20 = uint32_t(value);
    Ask(S2M_ActionDescriptorProcs_PutInteger, m, M2S_ActionDescriptorProcs_PutIntegerReply);
    return Reply<Int32Msg>().value;
}
SPErr DPutFloat(PIActionDescriptor d, DescriptorKeyID key, double value)
{
    rpc_log("> gluePutFloat descriptor: %p key:%d value:%f\n", static_cast<void*>(d), int(key), value);
    ActionMsg48 m = Msg48(Wire(d));
    m.slot16 = key;
    m.slot24 = DoubleBits(value);
    Ask(S2M_ActionDescriptorProcs_PutDouble, m, M2S_ActionDescriptorProcs_PutDoubleReply);
    return Reply<Int32Msg>().value;
}
SPErr DPutUnitFloat(PIActionDescriptor d, DescriptorKeyID key, DescriptorTypeID unit, double value)
{
    rpc_log("> gluePutUnitFloat descriptor: %p key:%d unit:%d value:%f\n", static_cast<void*>(d), int(key), int(unit),
            value);
    ActionMsg48 m = Msg48(Wire(d));
    m.slot16 = key;
    // The unit goes into slot32, and the value keeps the slot24 that DPutFloat also uses.
    m.slot32 = unit;
    m.slot24 = DoubleBits(value);
    Ask(S2M_ActionDescriptorProcs_PutUnitDouble, m, M2S_ActionDescriptorProcs_PutUnitDoubleReply);
    return Reply<Int32Msg>().value;
}
SPErr DPutEnumerated(PIActionDescriptor d, DescriptorKeyID key, DescriptorEnumTypeID type, DescriptorEnumID value)
{
    rpc_log("> gluePutEnumerated descriptor: %p key:%d type:%d value:%d\n", static_cast<void*>(d), int(key), int(type),
            int(value));
    ActionMsg48 m = Msg48(Wire(d));
    // The key sits in slot32 here, not in slot16 as in the numeric calls; the value goes into
    // slot36 and the type into slot40.
    m.slot32 = key;
    m.slot40 = type;
    m.slot36 = value;
    Ask(S2M_ActionDescriptorProcs_PutEnumerated, m, M2S_ActionDescriptorProcs_PutEnumeratedReply);
    return Reply<Int32Msg>().value;
}
SPErr DPutBoolean(PIActionDescriptor d, DescriptorKeyID key, Boolean value)
{
    rpc_log("> gluePutBoolean descriptor: %p key:%d value:%d\n", static_cast<void*>(d), int(key), int(value));
    ActionMsg48 m = Msg48(Wire(d));
    m.slot16 = key;
    m.slot20 = value;
    Ask(S2M_ActionDescriptorProcs_PutBoolean, m, M2S_ActionDescriptorProcs_PutBooleanReply);
    return Reply<Int32Msg>().value;
}
SPErr DPutString(PIActionDescriptor d, DescriptorKeyID key, const char* text)
{
    rpc_log("> gluePutString descriptor: %p key:%d cstrValue:%s\n", static_cast<void*>(d), int(key), text ? text : "");
    const size_t length = text ? std::strlen(text) : 0;
    // The text must fit into one data block; a longer one fails here, before anything has been
    // sent.
    ZORPA_LINK_ASSERT(kSource, length <= RpcMsgPad::MaxDataStreamSize);
    ActionMsg48 m = Msg48(Wire(d));
    m.slot32 = key;
    m.slot36 = uint32_t(length);
    Broker().send_record(S2M_ActionDescriptorProcs_PutString, m);
    // An empty text skips the clear-to-send step and the block, and the master answers the request
    // directly. For "abc" the length is 3, and three bytes follow without a terminating zero.
    if (length > 0) {
        ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ClearToSend);
        Broker().send_data_block(text, length);
    }
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ActionDescriptorProcs_PutStringReply);
    return Reply<Int32Msg>().value;
}
SPErr DGetInteger(PIActionDescriptor d, DescriptorKeyID key, int32* value)
{
    rpc_log("> glueGetInteger descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    Ask(S2M_ActionDescriptorProcs_GetInteger, Msg24(Wire(d), key), M2S_ActionDescriptorProcs_GetIntegerReply);
    const auto r = Reply<ActionMsg48>();
    if (value)
        *value = int32(r.slot20);
    // In the 48-byte replies the error is read from slot40, while the 24-byte replies carry it in
    // slot16.
    return SPErr(r.slot40);
}
SPErr DGetFloat(PIActionDescriptor d, DescriptorKeyID key, double* value)
{
    rpc_log("> glueGetFloat descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    Ask(S2M_ActionDescriptorProcs_GetDouble, Msg24(Wire(d), key), M2S_ActionDescriptorProcs_GetDoubleReply);
    const auto r = Reply<ActionMsg48>();
    if (value)
        *value = BitsDouble(r.slot24);
    return SPErr(r.slot40);
}
SPErr DGetStringLength(PIActionDescriptor d, DescriptorKeyID key, uint32* length)
{
    rpc_log("> glueGetStringLength descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    Ask(S2M_ActionDescriptorProcs_PutGetStringLength, Msg24(Wire(d), key),
        M2S_ActionDescriptorProcs_GetStringLengthReply);
    const auto r = Reply<ActionMsg48>();
    if (length)
        *length = r.slot20;
    return SPErr(r.slot40);
}

#pragma pack(push, 1)
// Wire layout with byte offsets: size at 0, error at 8, length at 16, each 32-bit field followed
// by a reserved one, 24 bytes in total. The packing and the static_assert guard this layout
// against padding and later edits.
struct StringReplyMsg
{
    uint32_t size = sizeof(StringReplyMsg);
    uint32_t reserved0 = 0;
    uint64_t error = 0;
    uint32_t length = 0;
    uint32_t reserved1 = 0;
};
#pragma pack(pop)
static_assert(sizeof(StringReplyMsg) == 24);

// The text comes with its terminating zero; the caller's buffer holds
// maxLength bytes, so never more than that is written (cut texts stay
// terminated).
SPErr DGetString(PIActionDescriptor d, DescriptorKeyID key, char* text, uint32 maxLength)
{
    rpc_log("> glueGetString descriptor:%p key:%d maxLength:%d\n", static_cast<void*>(d), int(key), int(maxLength));
    ActionMsg48 m = Msg48(Wire(d));
    m.slot16 = key;
    m.slot20 = maxLength;
    Ask(S2M_ActionDescriptorProcs_GetString, m, M2S_ActionDescriptorProcs_GetStringReply);
    const auto r = Reply<StringReplyMsg>();
    // The error arrives as 64 bits and is first read as signed, so a negative code keeps its sign
    // when it is narrowed to SPErr.
    const SPErr err = SPErr(int64_t(r.error));
    // This second, empty message is sent whatever the error and length say. A data block is read
    // afterwards only if there is no error and the length is not zero.
    Broker().send_message(S2M_ActionDescriptorProcs_GetString, nullptr, 0);
    if (err == 0 && r.length > 0) {
        ZORPA_LINK_ASSERT(kSource, r.length <= RpcMsgPad::MaxDataStreamSize);
        // The whole block is received into a buffer of its own, even when the caller has less
        // room, and is cut only when it is copied out.
        std::vector<char> received(r.length, 0);
        Broker().receive_data_block(received.data(), received.size());
        if (text && maxLength > 0) {
            const size_t n = std::min<size_t>(received.size(), maxLength);
            std::memcpy(text, received.data(), n);
            // Received "abc" plus its zero is 4 bytes. With maxLength 10, n is 4 and one more zero
            // is written at index 4; with maxLength 3, n is 3 and index 2 is overwritten, leaving
            // "ab".
            text[n == maxLength ? n - 1 : n] = 0;
        }
    } else if (text && maxLength > 0) {
        // An error or an empty text leaves the caller with an empty string instead of old buffer
        // contents.
        text[0] = 0;
    }
    return err;
}
SPErr DGetEnumerated(PIActionDescriptor d, DescriptorKeyID key, DescriptorEnumTypeID* type, DescriptorEnumID* value)
{
    Ask(S2M_ActionDescriptorProcs_GetEnumerated, Msg24(Wire(d), key), M2S_ActionDescriptorProcs_GetEnumeratedReply);
    const auto r = Reply<ActionMsg48>();
    // The reply has the type in slot36 and the value in slot20, unlike the request of
    // DPutEnumerated, which uses slot40 and slot36.
    if (type)
        *type = r.slot36;
    if (value)
        *value = r.slot20;
    return SPErr(r.slot40);
}
SPErr DGetZString(PIActionDescriptor d, DescriptorKeyID key, ASZString* z)
{
    Ask(S2M_ActionDescriptorProcs_GetZString, Msg24(Wire(d), key), M2S_ActionDescriptorProcs_GetZStringReply);
    const auto r = Reply<ActionMsg24>();
    if (z)
        *z = Local<OpaqueZString>(r.object);
    return SPErr(r.slot16);
}

// Filled by position: the order has to match the members of ActionDescriptorSuite, and a swap of
// two functions with the same signature would go unnoticed by the compiler.
const ActionDescriptorSuite g_descriptorSuite = {
    DMake,      DFree,       DHasKey,   DPutInteger,      DPutFloat,  DPutUnitFloat,  DPutEnumerated, DPutBoolean,
    DPutString, DGetInteger, DGetFloat, DGetStringLength, DGetString, DGetEnumerated, DGetZString};

// ---- action reference suite ----

SPErr RMake(PIActionReference* r)
{
    rpc_log("> glueMake reference:%p\n", static_cast<void*>(r));
    AskEmpty(S2M_ActionReferenceProcs_Make, M2S_ActionReferenceProcs_MakeReply);
    const auto reply = Reply<ActionMsg24>();
    if (r)
        *r = Local<OpaqueActionReference>(reply.object);
    return SPErr(reply.slot16);
}
SPErr RFree(PIActionReference r)
{
    rpc_log("> glueFree reference:%p\n", static_cast<void*>(r));
    HandleMsg m;
    m.handle = Wire(r);
    Ask(S2M_ActionReferenceProcs_Free, m, M2S_ActionReferenceProcs_FreeReply);
    return Reply<Int32Msg>().value;
}
SPErr RPutIndex(PIActionReference r, DescriptorTypeID desiredClass, uint32 index)
{
    rpc_log("> gluePutIndex reference:%p\n", static_cast<void*>(r));
    ActionMsg48 m = Msg48(Wire(r));
    // The class goes into slot16 and the index into slot20. RPutProperty uses the same slots with
    // the key in place of the index.
    m.slot16 = desiredClass;
    m.slot20 = index;
    Ask(S2M_ActionReferenceProcs_PutIndex, m, M2S_ActionReferenceProcs_PutIndexReply);
    return Reply<Int32Msg>().value;
}
SPErr RPutProperty(PIActionReference r, DescriptorTypeID desiredClass, DescriptorKeyID key)
{
    ActionMsg48 m = Msg48(Wire(r));
    m.slot16 = desiredClass;
    m.slot20 = key;
    Ask(S2M_ActionReferenceProcs_PutProperty, m, M2S_ActionReferenceProcs_PutPropertyReply);
    return Reply<Int32Msg>().value;
}
SPErr RPutEnumerated(PIActionReference r, DescriptorTypeID desiredClass, DescriptorEnumTypeID type,
                     DescriptorEnumID value)
{
    rpc_log("> gluePutEnumerated reference:%p\n", static_cast<void*>(r));
    ActionMsg48 m = Msg48(Wire(r));
    m.slot16 = desiredClass;
    // The enumeration type takes slot36, so that class and value can stay in slot16 and slot20 as
    // in the other reference calls.
    m.slot36 = type;
    m.slot20 = value;
    Ask(S2M_ActionReferenceProcs_PutEnumerated, m, M2S_ActionReferenceProcs_PutEnumeratedReply);
    return Reply<Int32Msg>().value;
}

const ActionReferenceSuite g_referenceSuite = {RMake, RFree, RPutIndex, RPutProperty, RPutEnumerated};

// ---- action control suite ----

SPErr CPlay(PIActionDescriptor* result, DescriptorTypeID event, PIActionDescriptor descriptor, int32 options)
{
    rpc_log("> gluePlay event:%d descriptor:%p options:%d\n", int(event), static_cast<void*>(descriptor), int(options));
    ActionMsg48 m = Msg48(Wire(descriptor));
    // The descriptor to play is the message's object, the event goes into slot32 and the options
    // into slot36.
    m.slot32 = event;
    m.slot36 = uint32_t(options);
    Ask(S2M_ActionControlProcs_Play, m, M2S_ActionControlProcs_PlayReply);
    const auto r = Reply<ActionMsg24>();
    if (result)
        *result = Local<OpaqueActionDescriptor>(r.object);
    // Only the low 16 bits count, read as a signed number: 0xFF94 becomes -108. Without the
    // int16_t step it would arrive as the positive 65428.
    return SPErr(int16_t(r.slot16));
}
SPErr CGet(PIActionDescriptor* result, PIActionReference reference)
{
    rpc_log("> glueGet reference:%p\n", static_cast<void*>(reference));
    HandleMsg m;
    m.handle = Wire(reference);
    Ask(S2M_ActionControlProcs_Get, m, M2S_ActionControlProcs_GetReply);
    const auto r = Reply<ActionMsg24>();
    if (result)
        *result = Local<OpaqueActionDescriptor>(r.object);
    return SPErr(int16_t(r.slot16));
}
SPErr CStringIDToTypeID(const char* text, DescriptorTypeID* typeID)
{
    rpc_log("> glueStringIDToTypeID stringID:'%s'\n", text ? text : "");
    // The terminating zero is counted and sent, so the block is never empty: "null" takes 5 bytes,
    // and a null pointer is sent as a single zero byte.
    const size_t length = (text ? std::strlen(text) : 0) + 1;
    ZORPA_LINK_ASSERT(kSource, length <= (size_t)std::numeric_limits<int>::max());
    Int32Msg m;
    m.value = int32_t(length);
    // The master's M2S_Void is the go-ahead for the text here; the actual reply comes only after
    // the block.
    Ask(S2M_ActionControlProcs_StringIDToTypeID, m, M2S_Void);
    const char empty = 0;
    Broker().send_data_block(text ? text : &empty, length);
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ActionControlProcs_StringIDToTypeIDReply);
    const auto r = Reply<ActionMsg24>();
    // The type number is delivered in the object field, which otherwise carries a pointer, and is
    // narrowed to the ID type.
    if (typeID)
        *typeID = DescriptorTypeID(r.object);
    return SPErr(int16_t(r.slot16));
}
SPErr CSuspendHistory(PIActionReference reference, SuspendHistoryCallback proc, void* procData, ASZString name)
{
    rpc_log(" *** glueSuspendHistory called: reference:%p proc:%p procData:%p operationName:%p \n",
            static_cast<void*>(reference), reinterpret_cast<void*>(proc), procData, static_cast<void*>(name));
    // The exchange has four steps: the request goes out, the master answers by asking for the
    // callback, the callback's result is sent back, and the final reply brings the host's result.
    Broker().send_record(S2M_ActionControlProcs_SuspendHistory, Msg24(Wire(reference), uint32_t(Wire(name))));
    rpc_log("glueSuspendHistory: step (1) message: %d\n", int(Broker().message_code()));
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ActionControlProcs_SuspendHistoryCallback);
    Int32Msg back;
    // The callback runs here, in the engine, while the outer request is still unanswered. A
    // message exchange it starts must be complete when it returns, because the next send continues
    // the outer one. A null callback counts as result 0.
    back.value = proc ? proc(procData) : 0;
    Broker().send_record(S2M_ActionControlProcs_SuspendHistoryCallbackReturn, back);
    rpc_log("glueSuspendHistory: step (2) message: %d\n", int(Broker().message_code()));
    ZORPA_LINK_ASSERT(kSource, Broker().message_code() == M2S_ActionControlProcs_SuspendHistoryReply);
    return SPErr(int16_t(Reply<Int32Msg>().value));
}
#define ZORPA_CONTROL_STUB(name)                                                                                       \
    do {                                                                                                               \
        rpc_log("> %s, %d -- NOT IMPLEMENTED!! \n", name, __LINE__);                                                   \
        ZORPA_LINK_ASSERT(kSource, false);                                                                             \
    } while (0)
SPErr CTypeIDToStringID(DescriptorTypeID, char*, uint32) { ZORPA_CONTROL_STUB("Zorpa::Glue::glueTypeIDToStringID"); }
SPErr CAddNotify(void*, DescriptorTypeID, void*, void*) { ZORPA_CONTROL_STUB("Zorpa::Glue::glueAddNotify"); }
SPErr CRemoveNotify(void*, DescriptorTypeID) { ZORPA_CONTROL_STUB("Zorpa::Glue::glueRemoveNotify"); }
SPErr CMakeStringAlias(const char*, const char*) { ZORPA_CONTROL_STUB("Zorpa::Glue::glueMakeStringAlias"); }

const ActionControlSuite g_controlSuite = {
    CPlay, CGet, CStringIDToTypeID, CSuspendHistory, CTypeIDToStringID, CAddNotify, CRemoveNotify, CMakeStringAlias};

// ---- handle, UI hooks and ZString suites ----

void HSetLock(Handle h, Boolean lock, char** address, Boolean* oldLock)
{
    rpc_log("> glueLockPiHandle2 h:%p\n", static_cast<void*>(h));
    // The old state has to be read before the lock or unlock below changes it. The text handle
    // never enters the locked list, so it is always reported as unlocked.
    if (oldLock)
        *oldLock = glueHandleLocked(h) ? 1 : 0;
    if (lock) {
        // The copy comes from the same list as the classic handle procedures, so locks taken
        // through either interface share one count. An empty handle yields a null address.
        char* p = glueLockPIHandle(h, 0);
        if (address)
            *address = p;
    } else {
        glueUnlockPIHandle(h);
    }
}
void HRecoverSpace(int32)
{
    rpc_log(" *** [PSHandleSuite2] %s - NOT IMPLEMENTED YET ***\n", "RecoverSpace");
    ZORPA_LINK_ASSERT(kSource, false);
}
// Goes through the table because the function behind it is private to the callbacks source and
// cannot be named here.
void HDisposeRegular(Handle h) { handleProcs()->disposeRegularHandleProc(h); }

const HandleSuite g_handleSuite = {glueNewPIHandle,     glueDisposePIHandle, HDisposeRegular, HSetLock,
                                   glueGetPIHandleSize, glueSetPIHandleSize, HRecoverSpace};

SPErr UIGetPluginName(void* plugInRef, ASZString* name)
{
    rpc_log("> glueGetPluginName pluginRef: %p\n", plugInRef);
    // The output is cleared before the request, so it does not hold an old value while the master
    // is being asked.
    if (name)
        *name = nullptr;
    HandleMsg m;
    m.handle = Wire(plugInRef);
    Ask(S2M_UIHooksSuite_GetPluginName, m, M2S_UIHooksSuite_GetPluginNameReply);
    const auto r = Reply<ActionMsg24>();
    if (name)
        *name = Local<OpaqueZString>(r.object);
    rpc_log(" *** gluePluginName: result: %d, pluginName:%p\n", int(int32_t(r.slot16)),
            reinterpret_cast<void*>(uintptr_t(r.object)));
    return SPErr(r.slot16);
}
const UIHooksSuite g_uiHooks = {UIGetPluginName};

SPErr ZRelease(ASZString z)
{
    HandleMsg m;
    m.handle = Wire(z);
    Ask(S2M_ASZStringSuite_Release, m, M2S_ASZStringSuite_ReleaseReply);
    return Reply<Int32Msg>().value;
}
const ZStringSuite g_zstring = {ZRelease};

} // namespace

ReadDescriptorProcs* readDescriptorProcs() { return &g_readProcs; }
WriteDescriptorProcs* writeDescriptorProcs() { return &g_writeProcs; }
const ActionDescriptorSuite* actionDescriptorSuite() { return &g_descriptorSuite; }
const ActionReferenceSuite* actionReferenceSuite() { return &g_referenceSuite; }
const ActionControlSuite* actionControlSuite() { return &g_controlSuite; }
const HandleSuite* handleSuite() { return &g_handleSuite; }
const UIHooksSuite* uiHooksSuite() { return &g_uiHooks; }
const ZStringSuite* zStringSuite() { return &g_zstring; }

// Returns a plain pointer that the next OpenWrite or glueResetParameters makes invalid; the tree
// stays owned here.
ParameterTree* writeParameters() { return w_parameters.get(); }
std::string* currentText() { return cur_text.get(); }

// Completes the caller's node and appends a copy of it. The children all have the name "z" and the
// real key is stored under "n", so entries keep their writing order, and putting the same key
// twice gives two entries.
void glue_add_prm(uint32_t key, uint32_t type, ParameterTree& node)
{
    ZORPA_LINK_ASSERT(kSource, w_parameters);
    node.put("n", string_from_code(key));
    node.put("t", string_from_code(type));
    node.put("f", 0);
    w_parameters->push_back(ParameterTree::value_type("z", node));
}

bool read_parameters_from_host(ParameterTree& tree)
{
    Broker().send_message(S2M_ReadParameters, nullptr, 0);
    Int32Msg sizeReply;
    Broker().load(sizeReply);
    const int32_t size = sizeReply.value;
    // The go-ahead is sent before the size is checked, so it goes out for an empty or unusable
    // size too.
    Broker().send_message(S2M_ClearToSend, nullptr, 0);
    tree.clear();
    // A negative size is caught first, because the conversion to uint64_t would turn it into a
    // huge number. The upper bound keeps a wrong size from causing a large allocation.
    if (size < 0 || uint64_t(size) > RpcMsgPad::MaxDataStreamSize) {
        rpc_log("read_parameters_from_host : bad text size %d\n", int(size));
        return false;
    }
    std::string text(size_t(size), '\0');
    if (size > 0 && !Broker().receive_data_block(text.data(), text.size()))
        return false;
    try {
        if (!text.empty()) {
            std::istringstream in(text);
            // Parsing into a separate tree means that the caller's tree receives either the
            // complete result or nothing. An empty text skips the parser and counts as success
            // with no parameters.
            ParameterTree parsed;
            pt::read_info(in, parsed);
            tree.swap(parsed);
        }
        rpc_log("read_parameters_from_host : serialized as %d bytes, %d parameters parsed\n", int(size),
                int(tree.size()));
    } catch (const pt::ptree_error& e) {
        rpc_log("read_parameters_from_host : ptree_error caught, %s\n", e.what());
        tree.clear();
        return false;
    }
    return true;
}

bool send_parameters_to_host(const ParameterTree& tree)
{
    std::string text;
    try {
        std::ostringstream out;
        // The same info format that read_parameters_from_host parses, indented by four spaces for
        // each level.
        pt::write_info(out, tree, pt::info_writer_make_settings(' ', 4));
        if (!out)
            throw pt::info_parser_error("write error", "", 0);
        text = out.str();
    } catch (const pt::ptree_error& e) {
        rpc_log("write_parameters_to_host : ptree_error caught, %s\n", e.what());
        return false;
    }
    rpc_log("write_parameters_to_host : %d parameters serialized into %d bytes\n", int(tree.size()), int(text.size()));
    // The text must fit into one data block. The check stands before the request, so an oversized
    // text fails before the master has been told to expect it.
    ZORPA_LINK_ASSERT(kSource, text.size() <= RpcMsgPad::MaxDataStreamSize);
    Int32Msg m;
    m.value = int32_t(text.size());
    Broker().send_record(S2M_WriteParameters, m);
    const char zero = 0;
    // An empty text is announced as size 0 but still followed by one zero byte, so a block is sent
    // in both cases.
    if (text.empty())
        Broker().send_data_block(&zero, 1);
    else
        Broker().send_data_block(text.data(), text.size());
    HandleMsg handle;
    Broker().load(handle);
    // The host's real handle is kept in hostDescriptor, while the filter's record shows the
    // engine's marker. Without a filter record or parameter block the returned handle is not kept,
    // and the call still reports success.
    if (PIDescriptorParameters* dp = filterRecord() ? filterRecord()->descriptorParameters : nullptr) {
        hostDescriptor() = handle.handle;
        dp->descriptor = PIDescriptorHandle(kWrittenHandle);
    }
    return true;
}

// Has to run between filter runs: a read tree left over would stop OpenRead from fetching the new
// run's parameters. It also invalidates the pointers from writeParameters and currentText, and
// leaves the locked handles alone.
void glueResetParameters()
{
    r_parameters.reset();
    r_parameters_iterator.reset();
    r_parameters_started = false;
    w_parameters.reset();
    cur_text.reset();
}

} // namespace Zorpa::Glue
