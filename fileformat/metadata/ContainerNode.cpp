// Containers of the metadata tree: children by name, position, attribute
// and path.
#include "fileformat/metadata/ContainerNode.h"

namespace Zorpa::Document::FileFormat {

namespace {

template <class Ptr>
void replaceOrAppend(QList<Ptr>& list, const Ptr& node)
{
    if (!node)
        return;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->name == node->name) {
            list.removeAt(i);
            break;
        }
    }
    list.append(node);
}

template <class Ptr>
Ptr findByName(const QList<Ptr>& list, const QByteArray& name)
{
    for (const Ptr& node : list)
        if (node && node->name == name)
            return node;
    return nullptr;
}

} // namespace

ContainerNode::ptr_t ContainerNode::Create() { return std::make_shared<ContainerNode>(); }

ContainerNode::ptr_t ContainerNode::Create(const QByteArray& name) { return std::make_shared<ContainerNode>(name); }

void ContainerNode::AddContainer(const ptr_t& container) { replaceOrAppend(containers, container); }

void ContainerNode::AddData(const DataNode::ptr_t& node) { replaceOrAppend(data, node); }

ContainerNode::ptr_t ContainerNode::GetContainer(const QByteArray& childName) const
{
    if (ptr_t found = findByName(containers, childName))
        return found;
    return Create();
}

DataNode::ptr_t ContainerNode::GetData(const QByteArray& nodeName) const
{
    if (DataNode::ptr_t found = findByName(data, nodeName))
        return found;
    return DataNode::Create();
}

ContainerNode::ptr_t ContainerNode::ContainerAt(int index) const
{
    if (index >= 0 && index < containers.size() && containers.at(index))
        return containers.at(index);
    return Create();
}

DataNode::ptr_t ContainerNode::DataAt(int index) const
{
    if (index >= 0 && index < data.size() && data.at(index))
        return data.at(index);
    return DataNode::Create();
}

DataNode::ptr_t ContainerNode::FindDataByAttribute(const QByteArray& key, const QVariant& value) const
{
    for (const DataNode::ptr_t& node : data)
        if (node && node->attributes.value(key) == value)
            return node;
    return DataNode::Create();
}

ContainerNode::ptr_t ContainerNode::FindByPath(const QByteArray& path) const
{
    // Walked as a loop rather than by recursion so that a long hostile path
    // cannot exhaust the stack. Each step drops leading slashes again, so
    // "/TMP//FileHints" finds the same node as "/TMP/FileHints"; a trailing
    // slash leaves one empty part, which matches only an empty-named child.
    const ContainerNode* current = this;
    ptr_t found;
    int pos = 0;
    const int size = path.size();
    while (true) {
        while (pos < size && path.at(pos) == '/')
            ++pos;
        int end = path.indexOf('/', pos);
        const bool last = end < 0;
        if (last)
            end = size;
        found = findByName(current->containers, path.mid(pos, end - pos));
        if (!found)
            return Create(); // an unattached empty node has no children to go on with
        if (last)
            return found;
        current = found.get();
        pos = end + 1;
    }
}

QVariant ContainerNode::GetAttribute(const QByteArray& key) const { return attributes.value(key); }

void ContainerNode::SetAttribute(const QByteArray& key, const QVariant& value) { attributes.insert(key, value); }

} // namespace Zorpa::Document::FileFormat
