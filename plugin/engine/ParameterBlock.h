// The filter's parameter block, kept by the host in the record's parameters
// handle between calls, and the host's scripting parameters it is exchanged
// with: three texts (the effect's display name, its parameters, the
// signature) under the keys 'kAPm', 'kAMp' and 'kASp'.
#pragma once

#include <QString>

#include <boost/property_tree/ptree.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorpa::Engine {

#pragma pack(push, 1)
struct ParameterBlock
{
    char modeName[32];
    char paramsText[8192];
    char signText[2048];
    uint8_t showDialog; // 1: the next Start shows the editor window
    uint8_t fromHost;   // 1: this Start's parameters came from the host
};
#pragma pack(pop)
static_assert(sizeof(ParameterBlock) == 10274);
static_assert(offsetof(ParameterBlock, paramsText) == 32);
static_assert(offsetof(ParameterBlock, signText) == 8224);
static_assert(offsetof(ParameterBlock, showDialog) == 10272);

constexpr uint32_t kKeyMode = 0x6B41506D;   // 'kAPm'
constexpr uint32_t kKeyParams = 0x6B414D70; // 'kAMp'
constexpr uint32_t kKeySign = 0x6B415370;   // 'kASp'

// A key of the parameter tree: "0x" and hexadecimal digits, else four
// characters (most significant first); 0 (no key) for anything else.
uint32_t KeyFromText(const std::string& text);

// A new block: the texts empty, showDialog 1, fromHost 0.
void InitBlock(ParameterBlock& block);

// The stored form of a text: "base64:" and the Base64 of its UTF-8 bytes
// (empty for an empty text), with its terminating zero. False, with the
// field left as it was, when that does not fit the field.
bool BlockText(const QString& text, char* field, size_t fieldSize);
// The text of a stored field: "base64:" forms decoded, other bytes read as
// UTF-8 (or the local 8-bit code page when they are not UTF-8). Reads up to
// the first zero or the field's end.
QString TextFromBlock(const char* field, size_t fieldSize);
// The display name into modeName (Latin-1); false when it does not fit.
bool BlockModeName(const QString& name, ParameterBlock& block);

// The three texts from the host's parameter tree: every child of the root
// whose "n" names one of the keys sets its field from "v" (a later one wins);
// a child without "n" or "v" is skipped. The fields are cleared first. False
// with the reason in error when a value is longer than its field.
bool FillBlockFromTree(ParameterBlock& block, const boost::property_tree::ptree& tree, QString* error);
// The tree of the block's three texts as stored.
boost::property_tree::ptree TreeFromBlock(const ParameterBlock& block);
// Sends the block's texts to the host's scripting system; failures are
// logged only.
int write_parameters_to_host(const ParameterBlock& block);

} // namespace Zorpa::Engine
