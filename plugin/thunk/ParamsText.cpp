// The host's scripting descriptor as parameter text: a property tree in
// INFO form whose root holds one "z" entry per descriptor key, with the
// children "n" (key), "t" (type), "f" (flags), "v" (value) and, for
// enumerations, "e" (enumeration type).
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "plugin/link/LinkSupport.h"
#include "plugin/thunk/ThunkState.h"

namespace Zorpa::Thunk {

using namespace Zorpa::Host;
using RPC::code_from_string;
using RPC::rpc_log;
using RPC::string_from_code;
namespace pt = boost::property_tree;

namespace {

constexpr uint32_t kTypeText = 0x54455854;   // 'TEXT'
constexpr uint32_t kTypeBool = 0x626F6F6C;   // 'bool'
constexpr uint32_t kTypeDouble = 0x646F7562; // 'doub'
constexpr uint32_t kTypeEnum = 0x656E756D;   // 'enum'
constexpr uint32_t kTypeLong = 0x6C6F6E67;   // 'long'

std::string DoubleText(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The text of the descriptor's current key ("" when the host gives none).
std::string ReadTextValue(const ReadDescriptorProcs& procs, PIReadDescriptor token, const HandleProcs* hp)
{
    std::string text;
    Handle h = nullptr;
    if (procs.getTextProc && procs.getTextProc(token, &h) == noErr && h) {
        if (hp) {
            const int32 size = hp->getSizeProc(h);
            if (size > 0) {
                const char* p = hp->lockProc(h, false);
                if (p) {
                    size_t n = size_t(size);
                    if (p[n - 1] == 0)
                        --n;
                    text.assign(p, n);
                }
                hp->unlockProc(h);
            }
            hp->disposeProc(h);
        }
    }
    return text;
}

// The value of the current key, of type, as entry's "v"; false for a type
// that is not kept.
bool ReadEntryValue(const ReadDescriptorProcs& procs, PIReadDescriptor token, DescriptorTypeID type,
                    const HandleProcs* hp, pt::ptree& entry)
{
    switch (type) {
    case kTypeText: entry.put("v", ReadTextValue(procs, token, hp)); return true;
    case kTypeBool: {
        Boolean b = 0;
        if (procs.getBooleanProc)
            procs.getBooleanProc(token, &b);
        entry.put("v", b ? "true" : "false");
        return true;
    }
    case kTypeDouble: {
        double d = 0;
        if (procs.getFloatProc)
            procs.getFloatProc(token, &d);
        entry.put("v", DoubleText(d));
        return true;
    }
    case kTypeEnum: {
        DescriptorEnumID e = 0;
        if (procs.getEnumeratedProc)
            procs.getEnumeratedProc(token, &e);
        entry.put("v", std::to_string(uint32_t(e)));
        return true;
    }
    case kTypeLong: {
        int32 v = 0;
        if (procs.getIntegerProc)
            procs.getIntegerProc(token, &v);
        entry.put("v", std::to_string(uint32_t(v)));
        return true;
    }
    default: rpc_log("read_params_as_string() : unexpected type %08X\n", type); return false;
    }
}

// A text value: longer than a Pascal string holds, as a text handle.
void PutTextValue(const WriteDescriptorProcs& procs, PIWriteDescriptor token, uint32_t key, const std::string& v,
                  const HandleProcs* hp)
{
    if (v.size() > 254) {
        if (!hp || !procs.putTextProc)
            return;
        Handle h = hp->newProc(int32(v.size() + 1));
        if (!h)
            return;
        if (char* p = hp->lockProc(h, false))
            std::memcpy(p, v.c_str(), v.size() + 1);
        hp->unlockProc(h);
        procs.putTextProc(token, key, h);
    } else if (procs.putStringProc) {
        unsigned char pascal[256];
        pascal[0] = uint8_t(v.size());
        std::memcpy(pascal + 1, v.data(), v.size());
        pascal[v.size() + 1] = 0;
        procs.putStringProc(token, key, pascal);
    }
}

// entry's value under key, of type; a ptree_error for a value that does
// not parse.
void PutEntryValue(const WriteDescriptorProcs& procs, PIWriteDescriptor token, uint32_t key, uint32_t type,
                   const pt::ptree& entry, const HandleProcs* hp)
{
    switch (type) {
    case kTypeText: PutTextValue(procs, token, key, entry.get<std::string>("v"), hp); break;
    case kTypeBool:
        if (procs.putBooleanProc)
            procs.putBooleanProc(token, key, entry.get<bool>("v") ? 1 : 0);
        break;
    case kTypeDouble: {
        const double v = entry.get<double>("v");
        if (procs.putFloatProc)
            procs.putFloatProc(token, key, &v);
        break;
    }
    case kTypeEnum: {
        const uint32_t e = entry.get<uint32_t>("e");
        const uint32_t v = entry.get<uint32_t>("v");
        if (procs.putEnumeratedProc)
            procs.putEnumeratedProc(token, key, e, v);
        break;
    }
    case kTypeLong: {
        const uint32_t v = entry.get<uint32_t>("v");
        if (procs.putIntegerProc)
            procs.putIntegerProc(token, key, int32(v));
        break;
    }
    default: rpc_log("write_params_from_string() : unexpected type %08X\n", type); break;
    }
}

} // namespace

std::string read_params_as_string()
{
    rpc_log("read_params_as_string() :\n");
    const FilterRecord& fr = *FR();
    const PIDescriptorParameters* dp = fr.descriptorParameters;
    if (!dp || !dp->descriptor) {
        rpc_log("read_params_as_string() : descriptor is NULL\n");
        return {};
    }
    const ReadDescriptorProcs* procs = dp->readDescriptorProcs;
    if (!procs || !procs->openReadDescriptorProc) {
        rpc_log("read_params_as_string() : openReadDescriporProc is NULL\n");
        return {};
    }
    if (!procs->getKeyProc) {
        rpc_log("read_params_as_string() : getKeyProc is NULL\n");
        return {};
    }
    PIReadDescriptor token = procs->openReadDescriptorProc(dp->descriptor, nullptr);
    if (!token) {
        rpc_log("read_params_as_string() : openReadDescriporProc FAILED\n");
        return {};
    }
    pt::ptree root;
    DescriptorKeyID key = 0;
    DescriptorTypeID type = 0;
    int32 flags = 0;
    while (procs->getKeyProc(token, &key, &type, &flags)) {
        pt::ptree entry;
        entry.put("n", string_from_code(key));
        entry.put("t", string_from_code(type));
        entry.put("f", std::to_string(uint32_t(flags)));
        if (ReadEntryValue(*procs, token, type, fr.handleProcs, entry))
            root.push_back({"z", entry});
    }
    if (procs->closeReadDescriptorProc)
        procs->closeReadDescriptorProc(token);
    std::ostringstream out;
    pt::write_info(out, root, pt::info_writer_make_settings(' ', 4));
    if (!out)
        throw pt::info_parser_error("write error", "", 0);
    const std::string text = out.str();
    rpc_log("read_params_as_string() : params\n%s\n--- end of params ---\n", text.c_str());
    return text;
}

bool write_params_from_string(const std::string& text)
{
    rpc_log("write_params_from_string() : params\n%s\n--- end of params ---\n", text.c_str());
    FilterRecord& fr = *FR();
    PIDescriptorParameters* dp = fr.descriptorParameters;
    if (!dp) {
        rpc_log("descriptorParameters is NULL\n");
        return false;
    }
    const WriteDescriptorProcs* procs = dp->writeDescriptorProcs;
    if (!procs || !procs->openWriteDescriptorProc || !procs->closeWriteDescriptorProc) {
        rpc_log("writeDescriptorProcs is NULL\n");
        return false;
    }
    pt::ptree root;
    try {
        std::istringstream in(text);
        pt::read_info(in, root);
    } catch (const pt::ptree_error& e) {
        rpc_log("read_info: ptree_error exception caught, %s\n", e.what());
        return false;
    }
    // The engine writes nothing but "z" entries: anything else is a broken
    // engine, refused before the host sees any of it.
    for (const auto& child : root) {
        if (child.first != "z") {
            RPC::rpc_log_always("write_params_from_string: unexpected entry '%s'\n", child.first.c_str());
            throw link_assertion("i->first == \"z\"");
        }
    }
    PIWriteDescriptor token = procs->openWriteDescriptorProc();
    if (!token) {
        rpc_log("openWriteDescriptor FAILED\n");
        return false;
    }
    const HandleProcs* hp = fr.handleProcs;
    try {
        for (const auto& child : root) {
            const pt::ptree& entry = child.second;
            const uint32_t key = code_from_string(entry.get<std::string>("n"));
            const uint32_t type = code_from_string(entry.get<std::string>("t"));
            PutEntryValue(*procs, token, key, type, entry, hp);
        }
    } catch (const pt::ptree_error& e) {
        rpc_log("bpt parsing: ptree_error exception caught, %s\n", e.what());
        // Close what was opened and drop the half-written descriptor: the
        // host keeps the one it had.
        PIDescriptorHandle partial = nullptr;
        procs->closeWriteDescriptorProc(token, &partial);
        if (partial && hp)
            hp->disposeProc(reinterpret_cast<Handle>(partial));
        return false;
    }
    PIDescriptorHandle written = nullptr;
    procs->closeWriteDescriptorProc(token, &written);
    if (dp->descriptor && hp)
        hp->disposeProc(reinterpret_cast<Handle>(dp->descriptor));
    dp->descriptor = written;
    dp->recordInfo = 0;
    return true;
}

} // namespace Zorpa::Thunk
