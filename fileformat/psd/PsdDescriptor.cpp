// Descriptors: the typed key-value structures inside many tagged blocks
// (effects, fills, stroke, type tool, placed and smart objects). A
// descriptor is read into the metadata tree, not into fixed structures:
//
//   body     u32 n and n UTF-16 units of a name (dropped), the class id (a
//            key), u32 item count, then per item: key, u32 type, payload
//   key      u32 length; 0: four bytes as they stand, else that many bytes
//
//   type    payload                         tree node under key K
//   Objc    body                            container K > container <class>
//   GlbO    body                            as Objc
//   ObAr    u32, then a body                as Objc
//   VlLs    u32 count, (u32 type, payload)* container K with items "0", "1"...
//   doub    double                          data node K (double)
//   UntF    4-byte unit, double             container K > data node <unit>
//   UnFl    4-byte unit, u32 n, n doubles   container K > data node <unit>
//   TEXT    u32 n, n UTF-16 units           data node K (text)
//   enum    key type, key value             container K > data node <type> (bytes)
//   long    u32                             data node K (unsigned)
//   comp    64-bit integer                  data node K (qint64)
//   bool    1 byte                          data node K (bool)
//   tdta    u32 length, EngineData text     container K (PsdEngineData.cpp)
//
// The item types the system does not interpret are passed over by their
// own lengths, so that the items after them stay in step: references
// ("obj "), classes ("type", "GlbC"), aliases and file paths ("alis",
// "Pth "). A type code outside this list cannot be measured: the rest of the
// descriptor would be read out of step, so it is "Damaged file! ... has the unknown type".
//
// The class container is added to its parent before the items are read, so
// the items read before an error stay; a container for one item is added
// only once that item is read whole. Nesting is bounded (kMaxDescriptorDepth).
#include "fileformat/psd/PsdFileStruct.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

namespace {

// Keeps the nesting count of one descriptor level.
struct DepthGuard
{
    DepthGuard(const PsdFileStruct& s, int& depth) : m_depth(depth)
    {
        if (++m_depth > PsdFileStruct::kMaxDescriptorDepth) {
            --m_depth;
            s.Damaged(QCoreApplication::translate("FileFormat", "the descriptors nest deeper than %1 levels")
                          .arg(PsdFileStruct::kMaxDescriptorDepth));
        }
    }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

} // namespace

QByteArray PsdFileStruct::ReadDescriptorKey()
{
    const uint32_t length = ReadUInt32();
    if (length == 0) {
        QByteArray k = ReadBlock(4);
        if (k.size() != 4)
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
        return k;
    }
    RequireBytes(length);
    QByteArray k = ReadBlock(length);
    if (k.size() != int(length))
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    k.replace('\0', QByteArray());
    return k;
}

QString PsdFileStruct::ReadUnicodeString()
{
    const uint32_t count = ReadUInt32();
    if (count == 0)
        return QString();
    RequireBytes(uint64_t(count) * 2);
    QByteArray bytes = ReadBlock(int64_t(count) * 2);
    if (bytes.size() != int64_t(count) * 2)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    QString text;
    text.reserve(int(count));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (uint32_t i = 0; i < count; ++i) {
        const char16_t u = char16_t((p[2 * i] << 8) | p[2 * i + 1]);
        if (u != 0)
            text.append(QChar(u));
    }
    return text;
}

void PsdFileStruct::ReadDescriptor(const ContainerNode::ptr_t& parent)
{
    DepthGuard guard(*this, m_descriptorDepth);
    ReadUnicodeString(); // the display name is not kept
    const QByteArray classId = ReadDescriptorKey();
    ContainerNode::ptr_t object = ContainerNode::Create(classId);
    parent->AddContainer(object);
    const uint32_t count = ReadUInt32();
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArray key = ReadDescriptorKey();
        ReadDescriptorItem(key, object);
    }
}

void PsdFileStruct::ReadDescriptorItem(const QByteArray& key, const ContainerNode::ptr_t& container)
{
    DepthGuard guard(*this, m_descriptorDepth);
    const uint32_t type = ReadUInt32();
    switch (type) {
    case PsdKey("Objc"):
    case PsdKey("GlbO"):
    case PsdKey("ObAr"): {
        if (type == PsdKey("ObAr"))
            ReadUInt32();
        ContainerNode::ptr_t k = ContainerNode::Create(key);
        ReadDescriptor(k);
        container->AddContainer(k);
        break;
    }
    case PsdKey("VlLs"): {
        ContainerNode::ptr_t k = ContainerNode::Create(key);
        const uint32_t count = ReadUInt32();
        for (uint32_t i = 0; i < count; ++i)
            ReadDescriptorItem(QByteArray::number(i), k);
        container->AddContainer(k);
        break;
    }
    case PsdKey("doub"): container->AddData(DataNode::Create(key, ReadDouble())); break;
    // A signed 32-bit integer.
    case PsdKey("long"): container->AddData(DataNode::Create(key, int(int32_t(ReadUInt32())))); break;
    case PsdKey("comp"): container->AddData(DataNode::Create(key, qint64(ReadUInt64()))); break;
    case PsdKey("bool"): container->AddData(DataNode::Create(key, ReadByte() != 0)); break;
    case PsdKey("TEXT"): container->AddData(DataNode::Create(key, ReadUnicodeString())); break;
    case PsdKey("UntF"): {
        ContainerNode::ptr_t k = ContainerNode::Create(key);
        const QByteArray unit = PsdKeyText(ReadUInt32());
        k->AddData(DataNode::Create(unit, ReadDouble()));
        container->AddContainer(k);
        break;
    }
    case PsdKey("UnFl"): ReadUnitFloats(key, container); break;
    case PsdKey("enum"): {
        ContainerNode::ptr_t k = ContainerNode::Create(key);
        const QByteArray typeId = ReadDescriptorKey();
        const QByteArray value = ReadDescriptorKey();
        k->AddData(DataNode::Create(typeId, value));
        container->AddContainer(k);
        break;
    }
    case PsdKey("tdta"): ReadEngineDataItem(key, container, 0); break;
    // Read past without keeping anything.
    case PsdKey("obj "): SkipDescriptorReference(key); break;
    case PsdKey("type"):
    case PsdKey("GlbC"):
        ReadUnicodeString();
        ReadDescriptorKey();
        break;
    case PsdKey("alis"):
    case PsdKey("Pth "): {
        const uint32_t length = ReadUInt32();
        RequireBytes(length);
        SeekTo(Pos() + int64_t(length));
        break;
    }
    default:
        Damaged(QCoreApplication::translate("FileFormat", "the descriptor item '%1' has the unknown type '%2'")
                    .arg(QString::fromLatin1(key), QString::fromLatin1(PsdKeyText(type))));
    }
}

void PsdFileStruct::SkipDescriptorReference(const QByteArray& key)
{
    const uint32_t count = ReadUInt32();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t form = ReadUInt32();
        switch (form) {
        case PsdKey("prop"):
            ReadUnicodeString();
            ReadDescriptorKey();
            ReadDescriptorKey();
            break;
        case PsdKey("Clss"):
            ReadUnicodeString();
            ReadDescriptorKey();
            break;
        case PsdKey("Enmr"):
            ReadUnicodeString();
            ReadDescriptorKey();
            ReadDescriptorKey();
            ReadDescriptorKey();
            break;
        case PsdKey("rele"):
            ReadUnicodeString();
            ReadDescriptorKey();
            ReadUInt32();
            break;
        case PsdKey("Idnt"):
        case PsdKey("indx"): ReadUInt32(); break;
        case PsdKey("name"):
            ReadUnicodeString();
            ReadDescriptorKey();
            ReadUnicodeString();
            break;
        default:
            Damaged(QCoreApplication::translate("FileFormat", "the reference '%1' has the unknown form '%2'")
                        .arg(QString::fromLatin1(key), QString::fromLatin1(PsdKeyText(form))));
        }
    }
}

void PsdFileStruct::ReadUnitFloats(const QByteArray& key, const ContainerNode::ptr_t& container)
{
    ContainerNode::ptr_t k = ContainerNode::Create(key);
    const QByteArray unit = PsdKeyText(ReadUInt32());
    const uint32_t count = ReadUInt32();
    RequireBytes(uint64_t(count) * 8);
    DataNode::ptr_t values = DataNode::Create(unit);
    for (uint32_t i = 0; i < count; ++i)
        values->AddValue(ReadDouble());
    k->AddData(values);
    container->AddContainer(k);
}

} // namespace Zorpa::Document::FileFormat
