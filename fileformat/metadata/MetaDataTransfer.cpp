// Import of node trees into document metadata and export back.
#include "fileformat/metadata/MetaDataTransfer.h"

namespace Zorpa::Document::FileFormat {

namespace {

QVariant entryValueOf(const DataNode& node)
{
    switch (node.values.size()) {
    case 0: return QVariant();
    case 1: return node.values.front();
    default: return QVariant(node.values);
    }
}

void mergeInto(MetaDataSection& section, const ContainerNode& container)
{
    if (container.containers.isEmpty() && container.data.isEmpty())
        return;
    for (const ContainerNode::ptr_t& child : container.containers) {
        if (!child)
            continue;
        // MakeSubsection detaches an existing subsection on its way and
        // answers a null holder for a name it rejects (empty, blanks and
        // slashes only, or a path grown past the section limit): skip those.
        MetaDataSection::ptr_t& sub = section.MakeSubsection(child->name.constData());
        if (!sub)
            continue;
        sub.Detach();
        mergeInto(*sub, *child);
    }
    for (const DataNode::ptr_t& node : container.data) {
        if (node)
            section.SetValue(node->name.constData(), entryValueOf(*node));
    }
}

void fillFrom(ContainerNode& target, const MetaDataSection& section)
{
    for (const MetaDataSection::ptr_t& sub : section.Subsections()) {
        if (!sub)
            continue;
        auto child = ContainerNode::Create(sub->Name());
        fillFrom(*child, *sub);
        target.AddContainer(child);
    }
    for (const MetaDataSection::Entry& entry : section.Entries()) {
        auto node = DataNode::Create(entry.key);
        // Compared by type name on purpose: a QStringList or a list-like
        // user type is one value, only a QVariantList is spread out.
        if (qstrcmp(entry.value.typeName(), "QVariantList") == 0)
            node->values = entry.value.toList();
        else
            node->values.append(entry.value);
        target.AddData(node);
    }
}

} // namespace

void ImportContainer(MetaData::ptr_t& meta, const ContainerNode::ptr_t& root)
{
    if (!root || (root->containers.isEmpty() && root->data.isEmpty()))
        return;
    if (!meta)
        meta.Reset(new MetaData());
    meta.Detach();
    MetaData::SectionPtr& rootSection = meta->MakeSection("/");
    if (!rootSection)
        return;
    rootSection.Detach();
    mergeInto(*rootSection, *root);
}

void ExportContainer(const ContainerNode::ptr_t& target, const MetaDataSection* section)
{
    if (!target || !section)
        return;
    fillFrom(*target, *section);
}

} // namespace Zorpa::Document::FileFormat
