// Descriptors of a PSD save, written from a tree of containers and data
// nodes whose attribute "Type" (a four-character code as a 32-bit number)
// says how each item is stored:
//
//   data nodes       "TEXT" u32 count of UTF-16 units and the units,
//                    "bool" one byte, "doub" a 64-bit float, "long" a 32-bit
//                    integer; any other type only its code
//   containers       "Objc" the first child container as a descriptor,
//                    "UntF" the first data child's name (the unit) and its
//                    value as a 64-bit float, "VlLs" the child containers as
//                    items without keys, "enum" the first data child's name
//                    as the type and its value as the enumeration value,
//                    "tdta" u32 length and the EngineData text of the
//                    container's children (PsdEngineData.h)
//
// A descriptor body is an empty Unicode name, the class id, the item count
// and the items, the data children before the container children. Keys and
// ids shorter than four characters are padded with blanks; one of four
// characters is written as a 0 length and its bytes, a longer one as its
// length and its bytes.
#include "fileformat/psd/PsdEngineData.h"
#include "fileformat/psd/PsdFileStruct.h"

namespace Zorpa::Document::FileFormat {

namespace {

uint32_t TypeOf(const NodeAttributes& attributes) { return uint32_t(attributes.value("Type").toLongLong()); }

} // namespace

int64_t PsdFileStruct::WriteDescriptorKey(const QByteArray& key)
{
    QByteArray k = key;
    while (k.size() < 4)
        k.append(' ');
    int64_t n = WriteUInt32(k.size() == 4 ? 0 : uint32_t(k.size()));
    return n + WriteRawBytes(k.constData(), k.size());
}

int64_t PsdFileStruct::WriteDescriptor(const ContainerNode::ptr_t& container)
{
    int64_t n = WriteUInt32(1);
    n += WriteUInt16(0);
    n += WriteDescriptorKey(container->name);
    n += WriteUInt32(uint32_t(container->data.size() + container->containers.size()));
    for (const DataNode::ptr_t& d : container->data) {
        n += WriteDescriptorKey(d->name);
        n += WriteDataItem(*d);
    }
    for (const ContainerNode::ptr_t& c : container->containers) {
        n += WriteDescriptorKey(c->name);
        n += WriteContainerItem(*c);
    }
    return n;
}

int64_t PsdFileStruct::WriteDataItem(const DataNode& d)
{
    const uint32_t type = TypeOf(d.attributes);
    int64_t n = WriteUInt32(type);
    const QVariant v = d.ValueAt(0);
    switch (type) {
    case PsdKey("TEXT"): {
        const QString text = v.toString();
        n += WriteUInt32(uint32_t(text.size() + 1));
        for (QChar c : text)
            n += WriteUInt16(c.unicode());
        n += WriteUInt16(0);
        break;
    }
    case PsdKey("bool"): n += WriteByte(v.toBool() ? 1 : 0); break;
    case PsdKey("doub"): n += WriteDouble(v.toDouble()); break;
    case PsdKey("long"): n += WriteUInt32(uint32_t(v.toLongLong())); break;
    default: break;
    }
    return n;
}

int64_t PsdFileStruct::WriteContainerItem(const ContainerNode& c)
{
    const uint32_t type = TypeOf(c.attributes);
    int64_t n = WriteUInt32(type);
    switch (type) {
    case PsdKey("Objc"):
        if (!c.containers.isEmpty())
            n += WriteDescriptor(c.containers.front());
        break;
    case PsdKey("UntF"):
        if (!c.data.isEmpty()) {
            QByteArray unit = c.data.front()->name.left(4);
            while (unit.size() < 4)
                unit.append(' ');
            n += WriteRawBytes(unit.constData(), 4);
            n += WriteDouble(c.data.front()->ValueAt(0).toDouble());
        }
        break;
    case PsdKey("VlLs"):
        n += WriteUInt32(uint32_t(c.containers.size()));
        for (const ContainerNode::ptr_t& item : c.containers)
            n += WriteContainerItem(*item);
        break;
    case PsdKey("enum"):
        if (!c.data.isEmpty()) {
            n += WriteDescriptorKey(c.data.front()->name);
            n += WriteDescriptorKey(c.data.front()->ValueAt(0).toByteArray());
        }
        break;
    case PsdKey("tdta"): {
        const QByteArray text = EngineDataText(c);
        n += WriteUInt32(uint32_t(text.size()));
        n += WriteRawBytes(text.constData(), text.size());
        break;
    }
    default: break;
    }
    return n;
}

} // namespace Zorpa::Document::FileFormat
