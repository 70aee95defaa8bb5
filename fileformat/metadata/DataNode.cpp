// Data nodes of the metadata tree.
#include "fileformat/metadata/DataNode.h"

namespace Zorpa::Document::FileFormat {

DataNode::ptr_t DataNode::Create() { return std::make_shared<DataNode>(); }

DataNode::ptr_t DataNode::Create(const QByteArray& name) { return std::make_shared<DataNode>(name); }

DataNode::ptr_t DataNode::Create(const QByteArray& name, const QVariant& value)
{
    auto node = std::make_shared<DataNode>(name);
    node->values.append(value);
    return node;
}

void DataNode::AddValue(const QVariant& value) { values.append(value); }

void DataNode::SetValue(const QVariant& value)
{
    values.clear();
    values.append(value);
}

QVariant DataNode::ValueAt(int index) const
{
    if (index < 0 || index >= values.size())
        return QVariant();
    return values.at(index);
}

QVariant DataNode::GetAttribute(const QByteArray& key) const { return attributes.value(key); }

void DataNode::SetAttribute(const QByteArray& key, const QVariant& value) { attributes.insert(key, value); }

quint8 DataNode::ByteAt(int index) const
{
    if (values.isEmpty() || index < 0)
        return 0;
    const QVariant& first = values.front();
    // Convert only when needed: a byte array is read in place, without the
    // copy that toByteArray() makes.
    if (first.userType() == QMetaType::QByteArray) {
        const QByteArray& bytes = *static_cast<const QByteArray*>(first.constData());
        return index < bytes.size() ? quint8(bytes.at(index)) : 0;
    }
    const QByteArray bytes = first.toByteArray();
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

quint8 DataNode::ByteAt(const ptr_t& node, int index) { return node ? node->ByteAt(index) : 0; }

} // namespace Zorpa::Document::FileFormat
