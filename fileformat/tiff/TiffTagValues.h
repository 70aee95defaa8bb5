// Reading tag values out of the node tree of a TIFF directory. The
// directory reader stores SHORT and LONG values one QVariant each, but BYTE
// and UNDEFINED values as one byte array; a file may give a numeric tag
// either type, so these helpers spread a byte array into its bytes.
#pragma once

#include "fileformat/metadata/DataNode.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

// Every value of the node as unsigned 32-bit numbers.
inline std::vector<uint32_t> TagUInts(const DataNode::ptr_t& node)
{
    std::vector<uint32_t> out;
    if (!node)
        return out;
    out.reserve(size_t(node->values.size()));
    for (const QVariant& v : node->values) {
        if (v.type() == QVariant::ByteArray) {
            const QByteArray b = v.toByteArray();
            for (char c : b)
                out.push_back(uint8_t(c));
        } else {
            out.push_back(uint32_t(v.toLongLong()));
        }
    }
    return out;
}

// The first value as an unsigned 32-bit number (0 when there is none).
inline uint32_t TagUInt(const DataNode::ptr_t& node)
{
    if (!node || node->values.isEmpty())
        return 0;
    const QVariant& v = node->values.front();
    if (v.type() == QVariant::ByteArray) {
        const QByteArray b = v.toByteArray();
        return b.isEmpty() ? 0 : uint8_t(b[0]);
    }
    return uint32_t(v.toLongLong());
}

// The first value as bytes (a text value in its UTF-8 form).
inline QByteArray TagBytes(const DataNode::ptr_t& node)
{
    if (!node || node->values.isEmpty())
        return {};
    const QVariant& v = node->values.front();
    if (v.type() == QVariant::String)
        return v.toString().toUtf8();
    return v.toByteArray();
}

} // namespace Zorpa::Document::FileFormat
