#include "plugin/engine/ParameterBlock.h"
#include "plugin/engine/EngineLog.h"

#include "plugin/glue/GlueAPI.h"
#include "plugin/link/LinkSupport.h"

#include <QByteArray>
#include <QTextCodec>

#include <cstdlib>
#include <cstring>
#include <string>

namespace Zorpa::Engine {

namespace pt = boost::property_tree;

namespace {

size_t FieldLength(const char* field, size_t size)
{
    const void* zero = std::memchr(field, 0, size);
    return zero ? size_t(static_cast<const char*>(zero) - field) : size;
}

struct Field
{
    uint32_t key;
    size_t offset;
    size_t size;
};
const Field kFields[3] = {
    {kKeyMode, offsetof(ParameterBlock, modeName), sizeof(ParameterBlock::modeName)},
    {kKeyParams, offsetof(ParameterBlock, paramsText), sizeof(ParameterBlock::paramsText)},
    {kKeySign, offsetof(ParameterBlock, signText), sizeof(ParameterBlock::signText)},
};

char* FieldOf(ParameterBlock& b, const Field& f) { return reinterpret_cast<char*>(&b) + f.offset; }
const char* FieldOf(const ParameterBlock& b, const Field& f) { return reinterpret_cast<const char*>(&b) + f.offset; }

} // namespace

uint32_t KeyFromText(const std::string& text)
{
    if (text.size() > 2 && text[0] == '0' && text[1] == 'x')
        return uint32_t(std::strtoul(text.c_str() + 2, nullptr, 16));
    if (text.size() == 4)
        return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
               uint32_t(uint8_t(text[3]));
    return 0;
}

void InitBlock(ParameterBlock& block)
{
    std::memset(&block, 0, sizeof block);
    block.showDialog = 1;
    block.fromHost = 0;
}

bool BlockText(const QString& text, char* field, size_t fieldSize)
{
    QByteArray stored;
    if (!text.isEmpty())
        stored = "base64:" + text.toUtf8().toBase64();
    if (size_t(stored.size()) + 1 > fieldSize)
        return false;
    std::memcpy(field, stored.constData(), size_t(stored.size()));
    field[stored.size()] = 0;
    return true;
}

QString TextFromBlock(const char* field, size_t fieldSize)
{
    const QByteArray bytes(field, int(FieldLength(field, fieldSize)));
    if (bytes.isEmpty())
        return QString();
    if (bytes.startsWith("base64:"))
        return QString::fromUtf8(QByteArray::fromBase64(bytes.mid(7)));
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return QString::fromLocal8Bit(bytes);
    return text;
}

bool BlockModeName(const QString& name, ParameterBlock& block)
{
    const QByteArray latin = name.toLatin1();
    if (size_t(latin.size()) + 1 > sizeof block.modeName)
        return false;
    std::memset(block.modeName, 0, sizeof block.modeName);
    std::memcpy(block.modeName, latin.constData(), size_t(latin.size()));
    return true;
}

bool FillBlockFromTree(ParameterBlock& block, const pt::ptree& tree, QString* error)
{
    for (const Field& f : kFields)
        FieldOf(block, f)[0] = 0;
    for (const auto& child : tree) {
        const auto n = child.second.get_optional<std::string>("n");
        if (!n) {
            qCWarning(lcEngine, "A host parameter without its key (n) was skipped");
            continue;
        }
        const uint32_t key = KeyFromText(*n);
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (f.key == key)
                field = &f;
        if (!field)
            continue;
        std::string v;
        try {
            v = child.second.get<std::string>("v");
        } catch (const pt::ptree_error& e) {
            qCWarning(lcEngine, "The host parameter %s was skipped: %s", n->c_str(), e.what());
            continue;
        }
        // A value the field cannot hold whole would be cut and then not read
        // back: refuse it.
        if (v.size() + 1 > field->size) {
            if (error)
                *error = QStringLiteral("The host's value of %1 has %2 bytes; the filter keeps at most %3.")
                             .arg(QString::fromStdString(*n))
                             .arg(v.size())
                             .arg(field->size - 1);
            return false;
        }
        char* out = FieldOf(block, *field);
        std::memcpy(out, v.data(), v.size());
        out[v.size()] = 0;
    }
    return true;
}

pt::ptree TreeFromBlock(const ParameterBlock& block)
{
    pt::ptree tree;
    for (const Field& f : kFields) {
        const char* field = FieldOf(block, f);
        pt::ptree node;
        node.put("v", std::string(field, FieldLength(field, f.size)));
        node.put("n", RPC::string_from_code(f.key));
        node.put("t", "TEXT");
        node.put("f", 0);
        tree.push_back(pt::ptree::value_type("z", node));
    }
    return tree;
}

int write_parameters_to_host(const ParameterBlock& block)
{
    const pt::ptree tree = TreeFromBlock(block);
    qCDebug(lcEngine, "Sending the effect's parameters to the host");
    // (A property-tree error is a standard exception too.)
    try {
        Glue::send_parameters_to_host(tree);
    } catch (const std::exception& e) {
        qCWarning(lcEngine, "The parameters could not be sent to the host: %s", e.what());
        return 0;
    }
    qCDebug(lcEngine, "The host has the effect's parameters");
    return 0;
}

} // namespace Zorpa::Engine
