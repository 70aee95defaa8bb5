// The metadata node tree: replacement on add, look-ups that never attach,
// path walking, and the trip into document metadata and back.
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/metadata/DataNode.h"
#include "fileformat/metadata/MetaDataTransfer.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

QByteArrayList containerNames(const ContainerNode& c)
{
    QByteArrayList out;
    for (const auto& child : c.containers)
        out << child->name;
    return out;
}

QByteArrayList dataNames(const ContainerNode& c)
{
    QByteArrayList out;
    for (const auto& node : c.data)
        out << node->name;
    return out;
}

// root { TMP { FileHints { OriginalFilename }, "" (empty-named) }, EXIF }
ContainerNode::ptr_t sampleTree()
{
    auto root = ContainerNode::Create();
    auto tmp = ContainerNode::Create("TMP");
    auto hints = ContainerNode::Create("FileHints");
    hints->AddData(DataNode::Create("OriginalFilename", QStringLiteral("a.bmp")));
    tmp->AddContainer(hints);
    auto unnamed = ContainerNode::Create();
    unnamed->SetAttribute("mark", 7);
    tmp->AddContainer(unnamed);
    root->AddContainer(tmp);
    root->AddContainer(ContainerNode::Create("EXIF"));
    return root;
}

TEST(MetadataTree, AddReplacesFirstOfSameNameAndAppends)
{
    auto root = ContainerNode::Create();
    auto oldExif = ContainerNode::Create("EXIF");
    root->AddContainer(ContainerNode::Create("IPTC"));
    root->AddContainer(oldExif);
    auto newExif = ContainerNode::Create("EXIF");
    root->AddContainer(newExif);
    EXPECT_EQ(containerNames(*root), (QByteArrayList{"IPTC", "EXIF"}));
    EXPECT_EQ(root->containers.back(), newExif);
    EXPECT_NE(root->GetContainer("EXIF"), oldExif);

    // The same on data nodes, and a name differing only in case or length is
    // another name.
    root->AddData(DataNode::Create("Make", 1));
    root->AddData(DataNode::Create("Model", 2));
    root->AddData(DataNode::Create("make", 3));
    root->AddData(DataNode::Create("Make", 4));
    root->AddData(DataNode::Create(QByteArray("Make\0", 5), 5));
    EXPECT_EQ(dataNames(*root), (QByteArrayList{"Model", "make", "Make", QByteArray("Make\0", 5)}));
    EXPECT_EQ(root->GetData("Make")->ValueAt(0), QVariant(4));

    // Adding shares the pointer: a node held by two trees is one node.
    auto other = ContainerNode::Create();
    other->AddData(root->GetData("Model"));
    other->GetData("Model")->SetValue(99);
    EXPECT_EQ(root->GetData("Model")->ValueAt(0), QVariant(99));
}

TEST(MetadataTree, MissedLookupsGiveFreshUnattachedNodes)
{
    auto root = sampleTree();
    const int before = root->ContainerCount();

    auto absent = root->GetContainer("IPTC");
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->IsEmpty());
    EXPECT_TRUE(absent->name.isEmpty());
    absent->AddData(DataNode::Create("x"));
    absent->AddContainer(ContainerNode::Create("y"));
    EXPECT_EQ(root->ContainerCount(), before);
    EXPECT_TRUE(root->GetContainer("IPTC")->IsEmpty()); // a new one each time

    auto noData = root->GetData("Nothing");
    ASSERT_TRUE(noData);
    EXPECT_TRUE(noData->IsEmpty());
    EXPECT_TRUE(root->data.isEmpty());

    // Positions: in range gives the child, at or past the end (and negative)
    // a fresh node.
    EXPECT_EQ(root->ContainerAt(1)->name, QByteArray("EXIF"));
    for (int index : {2, 3, 1000, -1}) {
        EXPECT_TRUE(root->ContainerAt(index)->IsEmpty()) << index;
        EXPECT_TRUE(root->DataAt(index)->IsEmpty()) << index;
    }
    EXPECT_EQ(root->ContainerCount(), before);
}

TEST(MetadataTree, FindDataByAttributeUsesVariantEquality)
{
    auto c = ContainerNode::Create("IPTC");
    auto plain = DataNode::Create("NoId");
    auto keywords = DataNode::Create("Keywords");
    keywords->SetAttribute("Id", 131097);
    auto caption = DataNode::Create("Caption");
    caption->SetAttribute("Id", 131192);
    c->AddData(plain);
    c->AddData(keywords);
    c->AddData(caption);

    EXPECT_EQ(c->FindDataByAttribute("Id", 131192), caption);
    EXPECT_EQ(c->FindDataByAttribute("Id", 131097u), keywords); // int and uint compare equal
    // A node without the key holds an invalid variant there.
    EXPECT_EQ(c->FindDataByAttribute("Id", QVariant()), plain);
    auto none = c->FindDataByAttribute("Id", 5);
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_EQ(c->DataCount(), 3);
}

TEST(MetadataTree, FindByPathWalksNamesAndNeverReturnsItself)
{
    auto root = sampleTree();
    auto tmp = root->GetContainer("TMP");
    auto hints = tmp->GetContainer("FileHints");
    auto unnamed = tmp->ContainerAt(1);

    struct Case
    {
        const char* path;
        ContainerNode::ptr_t expected; // null: a fresh empty container
    };
    const Case cases[] = {
        {"/TMP/FileHints", hints},
        {"TMP/FileHints", hints},
        {"///TMP//FileHints", hints}, // slashes dropped again at every step
        {"/TMP", tmp},
        {"/TMP/", unnamed}, // empty last part finds the empty-named child
        {"/TMP/FileHints/", nullptr},
        {"/tmp/FileHints", nullptr}, // case-sensitive
        {"/TMP/FileHint", nullptr},
        {"/IPTC/FileHints", nullptr},
        {"/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto found = root->FindByPath(c.path);
        ASSERT_TRUE(found) << c.path;
        if (c.expected) {
            EXPECT_EQ(found, c.expected) << c.path;
        } else {
            EXPECT_TRUE(found->IsEmpty()) << c.path;
            EXPECT_NE(found.get(), root.get()) << c.path;
        }
    }
    // A root holding an empty-named child finds it for "/".
    auto withEmpty = ContainerNode::Create();
    auto empty = ContainerNode::Create();
    withEmpty->AddContainer(empty);
    EXPECT_EQ(withEmpty->FindByPath("/"), empty);

    // Look-ups chain without checks, and a very long path neither recurses
    // nor changes the tree.
    EXPECT_TRUE(root->FindByPath("/nope")->FindByPath("/TMP")->GetData("x")->IsEmpty());
    QByteArray deep;
    for (int i = 0; i < 200000; ++i)
        deep += "/TMP";
    EXPECT_TRUE(root->FindByPath(deep)->IsEmpty());
    EXPECT_EQ(containerNames(*root), (QByteArrayList{"TMP", "EXIF"}));
}

TEST(MetadataTree, DataNodeValuesAttributesAndBytes)
{
    auto node = DataNode::Create("Tag", 1);
    node->AddValue(2);
    node->AddValue(3);
    EXPECT_EQ(node->ValueCount(), 3);
    for (int index : {-1, 3, 100})
        EXPECT_FALSE(node->ValueAt(index).isValid()) << index;
    EXPECT_EQ(node->ValueAt(2), QVariant(3));
    node->SetValue(QByteArray("\x01\xFE", 2));
    EXPECT_EQ(node->ValueCount(), 1);

    EXPECT_EQ(node->ByteAt(0), 1);
    EXPECT_EQ(node->ByteAt(1), 0xFE);
    EXPECT_EQ(node->ByteAt(2), 0);
    EXPECT_EQ(node->ByteAt(-1), 0);
    EXPECT_EQ(DataNode::ByteAt(nullptr, 0), 0);
    EXPECT_EQ(DataNode::Create()->ByteAt(0), 0);
    // A text value is read through its bytes (the date-time entry relies on
    // the zero beyond the 19 characters).
    auto text = DataNode::Create("DateTime", QStringLiteral("2024:02:29 13:05:09"));
    EXPECT_EQ(text->ByteAt(4), ':');
    EXPECT_EQ(text->ByteAt(19), 0);

    EXPECT_FALSE(node->GetAttribute("Id").isValid());
    node->SetAttribute("Id", 271);
    node->SetAttribute("Id", 272);
    EXPECT_EQ(node->GetAttribute("Id"), QVariant(272));
    EXPECT_EQ(node->attributes.size(), 1);
    EXPECT_TRUE(DataNode::Create("named")->IsEmpty()); // a name alone is empty
}

// --- import into and export from document metadata ---------------------------

ContainerNode::ptr_t importTree()
{
    auto root = ContainerNode::Create();
    auto exif = ContainerNode::Create("EXIF");
    exif->AddData(DataNode::Create("ExposureTime", 0.004));
    auto list = DataNode::Create("ISOSpeedRatings");
    for (int v : {1, 2, 3})
        list->AddValue(v);
    exif->AddData(list);
    exif->AddData(DataNode::Create("Empty"));
    auto interop = ContainerNode::Create("Interoperability");
    interop->AddData(DataNode::Create("InteroperabilityIndex", QByteArray("R98")));
    exif->AddContainer(interop);
    root->AddContainer(exif);
    auto tmp = ContainerNode::Create("TMP");
    auto hints = ContainerNode::Create("FileHints");
    hints->AddData(DataNode::Create("FileFormat", QStringLiteral("BMP")));
    tmp->AddContainer(hints);
    root->AddContainer(tmp);
    root->AddData(DataNode::Create("TopLevel", QDate(2020, 1, 2)));
    return root;
}

TEST(MetadataTransfer, ImportMergesSectionsAndEntries)
{
    MetaData::ptr_t meta(new MetaData());
    // Existing content that the tree does not mention stays; entries it does
    // mention are replaced in place.
    meta->MakeSection("/EXIF")->SetValue("ExposureTime", 1.0);
    meta->MakeSection("/EXIF")->SetValue("Keep", QStringLiteral("me"));
    meta->MakeSection("/STD")->SetValue("DateTime", 5);

    ImportContainer(meta, importTree());

    const auto& exif = meta->GetSection("/EXIF");
    ASSERT_TRUE(exif);
    EXPECT_EQ(exif->GetValue("ExposureTime"), QVariant(0.004));
    EXPECT_EQ(exif->GetValue("Keep"), QVariant(QStringLiteral("me")));
    const QVariant iso = exif->GetValue("ISOSpeedRatings");
    EXPECT_EQ(iso.userType(), QMetaType::QVariantList);
    EXPECT_EQ(iso.toList(), (QVariantList{1, 2, 3}));
    EXPECT_TRUE(exif->HasValue("Empty"));
    EXPECT_FALSE(exif->GetValue("Empty").isValid());
    ASSERT_TRUE(meta->GetSection("/EXIF/Interoperability"));
    EXPECT_EQ(meta->GetSection("/EXIF/Interoperability")->GetValue("InteroperabilityIndex"),
              QVariant(QByteArray("R98")));
    ASSERT_TRUE(meta->GetSection("/TMP/FileHints"));
    EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("FileFormat"), QVariant(QStringLiteral("BMP")));
    EXPECT_EQ(meta->Root()->GetValue("TopLevel"), QVariant(QDate(2020, 1, 2)));
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("DateTime"), QVariant(5));
    // Entry order: replaced in place, new ones appended.
    QByteArrayList keys;
    for (const auto& e : exif->Entries())
        keys << e.key;
    EXPECT_EQ(keys, (QByteArrayList{"ExposureTime", "Keep", "ISOSpeedRatings", "Empty"}));
}

TEST(MetadataTransfer, ImportIsCopyOnWriteAndEmptyTreesChangeNothing)
{
    MetaData::ptr_t original(new MetaData());
    original->MakeSection("/EXIF")->SetValue("Make", QStringLiteral("A"));
    MetaData::ptr_t shared = original;

    ImportContainer(shared, importTree());
    EXPECT_NE(shared.get(), original.get());
    EXPECT_FALSE(original->GetSection("/EXIF")->HasValue("ExposureTime"));
    EXPECT_FALSE(original->HasSection("/TMP"));
    EXPECT_EQ(shared->GetSection("/EXIF")->GetValue("Make"), QVariant(QStringLiteral("A")));

    // Only attributes (or nothing): no change, not even a detach.
    auto attrsOnly = ContainerNode::Create();
    attrsOnly->SetAttribute("IFD", 8);
    MetaData::ptr_t second = original;
    ImportContainer(second, attrsOnly);
    ImportContainer(second, ContainerNode::Create());
    ImportContainer(second, nullptr);
    EXPECT_EQ(second.get(), original.get());
    EXPECT_EQ(original->Root()->Subsections().size(), 1u);
    EXPECT_TRUE(original->Root()->Entries().empty());

    // A null holder gets a metadata object.
    MetaData::ptr_t none;
    ImportContainer(none, importTree());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->HasSection("/TMP/FileHints"));
}

TEST(MetadataTransfer, ImportSkipsContainersTheSectionsReject)
{
    auto root = ContainerNode::Create();
    for (const char* bad : {"", "  ", "//"}) {
        auto c = ContainerNode::Create(bad);
        c->AddData(DataNode::Create("x", 1));
        root->containers.append(c); // appended directly: AddContainer would replace
    }
    auto good = ContainerNode::Create("Good");
    good->AddData(DataNode::Create("y", 2));
    root->AddContainer(good);
    MetaData::ptr_t meta(new MetaData());
    ImportContainer(meta, root);
    EXPECT_EQ(meta->GetSection("/Good")->GetValue("y"), QVariant(2));
    EXPECT_FALSE(meta->Root()->HasValue("x"));
    EXPECT_EQ(meta->Root()->Subsections().size(), 1u);
}

TEST(MetadataTransfer, ExportRebuildsTheTreeAndRoundTrips)
{
    MetaData::ptr_t meta(new MetaData());
    ImportContainer(meta, importTree());

    auto out = ContainerNode::Create("EXIF");
    ExportContainer(out, meta->GetSection("/EXIF"));
    EXPECT_EQ(out->name, QByteArray("EXIF")); // the target keeps its own name
    EXPECT_EQ(dataNames(*out), (QByteArrayList{"ExposureTime", "ISOSpeedRatings", "Empty"}));
    EXPECT_EQ(containerNames(*out), (QByteArrayList{"Interoperability"}));
    EXPECT_EQ(out->GetData("ISOSpeedRatings")->values, (QVariantList{1, 2, 3}));
    EXPECT_EQ(out->GetData("ExposureTime")->values, (QVariantList{0.004}));
    EXPECT_EQ(out->GetData("Empty")->ValueCount(), 1); // the invalid value itself
    EXPECT_EQ(out->FindByPath("Interoperability")->GetData("InteroperabilityIndex")->ValueAt(0),
              QVariant(QByteArray("R98")));

    // A stored list of one element comes back as a one-value node and goes
    // in again as that single element; a QStringList stays one value.
    meta->MakeSection("/EXIF")->SetValue("One", QVariantList{42});
    meta->MakeSection("/EXIF")->SetValue("Strings", QStringList{"a", "b"});
    auto again = ContainerNode::Create();
    ExportContainer(again, meta->GetSection("/EXIF"));
    EXPECT_EQ(again->GetData("One")->values, (QVariantList{42}));
    EXPECT_EQ(again->GetData("Strings")->ValueCount(), 1);
    auto wrapper = ContainerNode::Create();
    again->name = "EXIF";
    wrapper->AddContainer(again);
    MetaData::ptr_t second(new MetaData());
    ImportContainer(second, wrapper);
    EXPECT_EQ(second->GetSection("/EXIF")->GetValue("One"), QVariant(42));
    EXPECT_EQ(second->GetSection("/EXIF")->GetValue("ISOSpeedRatings").toList(), (QVariantList{1, 2, 3}));

    // Whole-root export and import reproduces every section.
    auto all = ContainerNode::Create();
    ExportContainer(all, meta->Root());
    MetaData::ptr_t third(new MetaData());
    ImportContainer(third, all);
    EXPECT_EQ(third->GetSection("/TMP/FileHints")->GetValue("FileFormat"), QVariant(QStringLiteral("BMP")));
    EXPECT_EQ(third->Root()->GetValue("TopLevel"), QVariant(QDate(2020, 1, 2)));

    // Null arguments do nothing.
    ExportContainer(nullptr, meta->Root());
    auto untouched = ContainerNode::Create();
    ExportContainer(untouched, static_cast<const MetaDataSection*>(nullptr));
    EXPECT_TRUE(untouched->IsEmpty());
}

} // namespace
