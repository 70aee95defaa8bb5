// IPTC-IIM blocks: reading into the tree, naming, building back from
// document metadata, damaged blocks, and exiftool as the oracle both for
// blocks we build (wrapped in a JPEG APP13 Photoshop resource) and for the
// IPTC blocks of the sample JPEG, TIFF and PSD files.
#include "fileformat/FileFormatError.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/MetaDataTransfer.h"

#include "IptcTestData.h"
#include "common/TestPaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace IptcTestData;

// Parses into a fresh root and hands back its "IPTC" container. That container exists even for an
// empty or damaged block, so the callers use the result without a null check; complete receives
// false when the reader stopped at an error.
ContainerNode::ptr_t iptcOf(const QByteArray& block, bool* complete = nullptr)
{
    auto root = ContainerNode::Create();
    const bool ok = ParseIptcData(root, block);
    if (complete)
        *complete = ok;
    return root->GetContainer("IPTC");
}

// One node of the tree. Repeated datasets share a node, so two keywords are one Expected with two
// values, in the order they had in the block.
struct Expected
{
    QByteArray name;
    QVariantList values;
};

void expectNodes(const ContainerNode& iptc, const std::vector<Expected>& expected)
{
    // The count must fit before the loop may index. A failed ASSERT leaves only this helper, and
    // the calling test goes on. Nodes are compared by position, so their order counts as well.
    ASSERT_EQ(iptc.DataCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto node = iptc.DataAt(int(i));
        EXPECT_EQ(node->name, expected[i].name) << i;
        EXPECT_EQ(node->values, expected[i].values) << expected[i].name.constData();
    }
}

TEST(Iptc, ReadsDatasetsIntoNamedNodes)
{
    struct Case
    {
        const char* what;
        QByteArray block;
        std::vector<Expected> nodes;
    };
    // The same five bytes serve three rows, so only the marker decides how they are read. The
    // local 8-bit expectations are computed with Qt at run time and so hold under whatever locale
    // the test runs in.
    const QByteArray umlaut("W\xC3\xB6rd", 5);
    // Numbers are big-endian: CF C0 is 207 * 256 + 192 = 53184. An unknown dataset is named after
    // its key, so 2:45 becomes 2 * 65536 + 45 = 131117. A malformed date or time keeps its node
    // but holds an invalid QDate or QTime. In the row with the cut length, 01 00 announces 256
    // bytes while five are left, so the value is "short" and reading ends without an error.
    const Case cases[] = {
        {"repeated keywords add values in order",
         ds(2, 25, "alpha") + ds(2, 25, "beta"),
         {{"Keywords", {QString("alpha"), QString("beta")}}}},
        {"UTF-8 marker switches the text",
         ds(1, 90, "\x1B%G") + ds(2, 25, umlaut),
         {{"CodeCharacterSet", {QByteArray("\x1B%G")}}, {"Keywords", {QString::fromUtf8(umlaut)}}}},
        {"without the marker text is local 8-bit", ds(2, 25, umlaut), {{"Keywords", {QString::fromLocal8Bit(umlaut)}}}},
        {"another character set is not UTF-8",
         ds(1, 90, "\x1B%F") + ds(2, 25, umlaut),
         {{"CodeCharacterSet", {QByteArray("\x1B%F")}}, {"Keywords", {QString::fromLocal8Bit(umlaut)}}}},
        {"versions are 16-bit numbers",
         ds(1, 0, QByteArray("\x00\x04", 2)) + ds(2, 0, QByteArray("\xCF\xC0", 2)),
         {{"ModelVersion", {4}}, {"RecordVersion", {53184}}}},
        {"a longer version keeps its first two bytes and stays in step",
         ds(2, 0, QByteArray("\x00\x02\x99\x99", 4)) + ds(2, 5, "Title"),
         {{"RecordVersion", {2}}, {"ObjectName", {QString("Title")}}}},
        {"dates and times",
         ds(2, 55, "20190630") + ds(2, 60, "101530+0100") + ds(2, 30, "2019063") + ds(2, 63, "2400"),
         {{"DateCreated", {QDate(2019, 6, 30)}},
          {"TimeCreated", {QTime(10, 15, 30)}},
          {"ReleaseDate", {QDate()}},
          {"DigitalCreationTime", {QTime()}}}},
        {"text ends at the first NUL", ds(2, 120, QByteArray("cap\0tail", 8)), {{"Caption", {QString("cap")}}}},
        {"record 3 is skipped by its length, unknown datasets keep their text",
         ds(3, 10, "\x01\x02\x03") + ds(2, 45, "x") + ds(2, 95, "Pest"),
         {{"Unknown (131117)", {QString("x")}}, {"Province-State", {QString("Pest")}}}},
        {"envelope datasets keep their bytes",
         ds(1, 5, "dest") + ds(1, 122, QByteArray("\x00\x02", 2)),
         {{"Destination", {QByteArray("dest")}}, {"ARMVersion", {QByteArray("\x00\x02", 2)}}}},
        {"names with spaces and apostrophes",
         ds(2, 85, "Boss") + ds(2, 100, "HUN"),
         {{"Creator's jobtitle", {QString("Boss")}}, {"Country code", {QString("HUN")}}}},
        {"a length past the end is cut and ends the block",
         ds(2, 25, "one") + QByteArray("\x1C\x02\x19\x01\x00", 5) + "short",
         {{"Keywords", {QString("one"), QString("short")}}}},
        {"an extended dataset",
         extended(2, 120, QByteArray(40000, 'x')) + ds(2, 25, "after"),
         {{"Caption", {QString(40000, 'x')}}, {"Keywords", {QString("after")}}}},
        {"bytes that are no header are skipped by their length",
         QByteArray("\x00\x00\x00\x00\x02", 5) + "ab" + ds(2, 25, "k"),
         {{"Keywords", {QString("k")}}}},
        {"four bytes or fewer: nothing", QByteArray("\x1C\x02\x19\x00", 4), {}},
        {"empty block: nothing", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool complete = false;
        auto iptc = iptcOf(c.block, &complete);
        // Odd input such as a cut value or stray bytes still counts as fully read; false is kept
        // for the errors in DamagedBlocksStopWithAClearError.
        EXPECT_TRUE(complete);
        EXPECT_EQ(iptc->name, QByteArray("IPTC")); // made and attached even when empty
        expectNodes(*iptc, c.nodes);
    }

    // Every node carries its dataset key; dates and times get "Length" 1.
    auto iptc = iptcOf(ds(2, 25, "a") + ds(2, 55, "20190630"));
    // 131097 is 2 * 65536 + 25, the record in the upper bits and the dataset below.
    // NameIptcDataset and the comparison with exiftool both find the dataset through this
    // attribute, not through the name.
    EXPECT_EQ(iptc->GetData("Keywords")->GetAttribute("Id"), QVariant(131097));
    EXPECT_EQ(iptc->GetData("DateCreated")->GetAttribute("Length").toInt(), 1);
}

TEST(Iptc, ReadsIntoAnExistingIptcContainer)
{
    auto root = ContainerNode::Create();
    ASSERT_TRUE(ParseIptcData(root, ds(2, 25, "first")));
    ASSERT_TRUE(ParseIptcData(root, ds(2, 25, "second") + ds(2, 5, "T")));
    // A second block goes into the container the first one made: the keyword joins the existing
    // node and only the title adds a new one.
    EXPECT_EQ(root->ContainerCount(), 1);
    expectNodes(*root->GetContainer("IPTC"),
                {{"Keywords", {QString("first"), QString("second")}}, {"ObjectName", {QString("T")}}});
    EXPECT_NO_THROW(ParseIptcData(nullptr, ds(2, 25, "x"))); // a null container is harmless
}

// Each row is checked through both entry points: ParseIptcBlock throws a FileFormatError, while
// ParseIptcData reports the same damage by returning false.
TEST(Iptc, DamagedBlocksStopWithAClearError)
{
    struct Case
    {
        const char* what;
        QByteArray block;
        const char* error;
        std::vector<Expected> kept; // nodes made before the damage
    };
    // A set high bit in the length field marks an extended dataset, and the remaining bits say how
    // many bytes its real length takes. So 80 00 announces none, 80 09 nine, and 80 04 followed by
    // two bytes is cut short. In the first row the version claims two bytes and one is left, hence
    // "holds 1 bytes".
    const Case cases[] = {
        {"version whose two bytes run past the end",
         ds(2, 25, "kw") + QByteArray("\x1C\x02\x00\x00\x02\x04", 6),
         "version dataset 2:0 holds 1 bytes",
         {{"Keywords", {QString("kw")}}}},
        {"empty version dataset inside the block",
         QByteArray("\x1C\x01\x00\x00\x00", 5) + ds(2, 25, "kw"),
         "version dataset 1:0 holds 0 bytes",
         {}},
        {"extended length field of zero bytes",
         QByteArray("\x1C\x02\x78\x80\x00", 5) + "abcdef",
         "dataset 2:120 has an extended length field of 0 bytes",
         {}},
        {"extended length field of nine bytes",
         QByteArray("\x1C\x02\x78\x80\x09", 5) + QByteArray(12, '\0'),
         "dataset 2:120 has an extended length field of 9 bytes",
         {}},
        {"extended length field cut off",
         ds(2, 25, "kw") + QByteArray("\x1C\x02\x78\x80\x04\x00\x00", 7),
         "dataset 2:120 is cut short inside its extended length field",
         {{"Keywords", {QString("kw")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = ContainerNode::Create();
        try {
            ParseIptcBlock(root, c.block);
            ADD_FAILURE() << "no error";
        } catch (const FileFormatError& e) {
            EXPECT_TRUE(e.Message().startsWith("[IPTC] ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.error)) << e.Message().toStdString();
        }
        // Nodes read before the damage stay in the tree after the throw, so a caller that catches
        // the error still has them.
        expectNodes(*root->GetContainer("IPTC"), c.kept);
        // Starts as true so that the false expected below can only come from the call.
        bool complete = true;
        iptcOf(c.block, &complete);
        EXPECT_FALSE(complete);
    }

    // A huge extended length is cut to the block like any other.
    bool complete = false;
    // Eight FF bytes are the largest length the field can hold, and would be -1 as a signed 64-bit
    // number. The reader must cut it to the four bytes that are left, "tail", without overflowing
    // on the way.
    auto huge = iptcOf(QByteArray("\x1C\x02\x78\x80\x08", 5) + QByteArray(8, '\xFF') + "tail", &complete);
    EXPECT_TRUE(complete);
    expectNodes(*huge, {{"Caption", {QString("tail")}}});

    // The dataset cap bounds what a hostile block can make.
    QByteArray many;
    // The <= makes one dataset more than the cap allows, and that last one must raise the error.
    for (int i = 0; i <= kMaxIptcDatasets; ++i)
        many += ds(2, 25, "");
    auto root = ContainerNode::Create();
    EXPECT_THROW(ParseIptcBlock(root, many), FileFormatError);
    // All datasets up to the cap have already been added as values when the error comes.
    EXPECT_EQ(root->GetContainer("IPTC")->GetData("Keywords")->ValueCount(), kMaxIptcDatasets);
    // An empty dataset is just its five header bytes, so this cut drops exactly the surplus one
    // and the block reads without an error.
    EXPECT_NO_THROW(ParseIptcBlock(ContainerNode::Create(), many.left(kMaxIptcDatasets * 5)));

    // The cap's worth of datasets spread over every key of both records.
    QByteArray spread;
    // Runs of 256 datasets go to record 1 and record 2 in turn. Dataset 0 is replaced by 1 because
    // it is the version, which needs two bytes, and "v" has only one.
    for (int i = 0; i < kMaxIptcDatasets; ++i)
        spread += ds(1 + (i / 256) % 2, i % 256 ? i % 256 : 1, "v");
    auto wide = ContainerNode::Create();
    ParseIptcBlock(wide, spread);
    // Datasets 1 to 255 in two records give 2 * 255 = 510 nodes; further occurrences of a key add
    // values, not nodes.
    EXPECT_EQ(wide->GetContainer("IPTC")->DataCount(), 510);
}

// Bytes that once went through the reader as hostile input, each with the
// error it must give: tests/fileformat/regressions/iptc/<name>.iptc.
TEST(Iptc, Regressions)
{
    struct Case
    {
        const char* file;
        const char* error; // empty: reads to its end
    };
    const Case cases[] = {
        {"version-empty.iptc", "[IPTC] version dataset 2:0 holds 0 bytes, two are needed"},
        {"version-at-end.iptc", "[IPTC] version dataset 2:0 holds 1 bytes, two are needed"},
        {"extended-zero.iptc", "[IPTC] dataset 2:120 has an extended length field of 0 bytes"},
        {"extended-nine.iptc", "[IPTC] dataset 2:120 has an extended length field of 9 bytes"},
        {"extended-cut.iptc", "[IPTC] dataset 2:120 is cut short inside its extended length field"},
        {"extended-huge.iptc", ""},
        {"length-past-end.iptc", ""},
    };
    const QDir dir(ZorpaTest::SourceDir() + "/tests/fileformat/regressions/iptc");
    ASSERT_TRUE(dir.exists()) << dir.path().toStdString();
    // The count ties the directory to the table: a file added without a row, or a row without its
    // file, fails here.
    ASSERT_EQ(dir.entryList(QDir::Files).size(), int(std::size(cases))) << "every regression file has a row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(dir.filePath(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Stays empty when the block reads to its end, which is what the rows with an empty error
        // expect. The whole message is compared here, not a part of it as in the test above.
        QString error;
        try {
            ParseIptcBlock(ContainerNode::Create(), f.readAll());
        } catch (const FileFormatError& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QString(c.error));
    }
}

// Walks all 512 keys of the two records and requires that name and key lead back to each other, so
// two datasets can't share a name unnoticed.
TEST(Iptc, DatasetNamesAndKeys)
{
    int named = 0;
    for (int record : {1, 2}) {
        for (int dataset = 0; dataset < 256; ++dataset) {
            const int key = record * 65536 + dataset;
            const char* name = IptcDatasetName(key);
            if (!name)
                continue;
            // Counted before CodeCharacterSet is set aside below, so the total of 68 includes it.
            ++named;
            int found = -1;
            const bool ok = IptcDatasetId(QByteArray(name), found);
            if (QByteArray(name) == "CodeCharacterSet") {
                EXPECT_FALSE(ok); // written by the builder itself, first
                continue;
            }
            ASSERT_TRUE(ok) << name;
            EXPECT_EQ(found, key) << name;
            // The overload for section entries must accept the same names; the value plays no
            // part, so it is left invalid.
            MetaDataSection::Entry entry{name, QVariant(), QVariant()};
            EXPECT_TRUE(IptcDatasetId(entry, found));
        }
    }
    EXPECT_EQ(named, 68); // the 67 datasets of the vocabulary and 2:95
    EXPECT_EQ(IptcDatasetName(131097), QByteArray("Keywords"));

    int key = 0;
    // The match is exact: a different case, a trailing space or a missing apostrophe makes a name
    // foreign. So is the name the reader gives to an unknown dataset, which is why such a node is
    // not written back.
    for (const char* foreign : {"keywords", "Keywords ", "Creators jobtitle", "Unknown (131117)", ""})
        EXPECT_FALSE(IptcDatasetId(QByteArray(foreign), key)) << foreign;
    // A name that shares the CRC-32 of a table name is still foreign.
    const QByteArray forged = forgeCrc32("Foreign", crc32Of("Keywords"));
    // Makes sure that the checksums really collide; without that the refusal below would prove
    // nothing about comparing the names themselves.
    ASSERT_EQ(crc32Of(forged), crc32Of("Keywords"));
    EXPECT_FALSE(IptcDatasetId(forged, key));

    // Naming: unknown keys, and a second naming pass keeps converted values.
    auto node = DataNode::Create();
    node->SetAttribute("Id", 131117);
    node->AddValue(QString("x"));
    NameIptcDataset(node);
    EXPECT_EQ(node->name, QByteArray("Unknown (131117)"));
    auto date = DataNode::Create();
    date->SetAttribute("Id", 2 * 65536 + 55);
    date->AddValue(QString("20190630"));
    // The first pass turns the text into a QDate. The second meets a value that is no longer text
    // and must leave it as it is, not parse it again into an invalid date.
    NameIptcDataset(date);
    NameIptcDataset(date);
    EXPECT_EQ(date->values, (QVariantList{QDate(2019, 6, 30)}));
    auto noId = DataNode::Create();
    // A node without the attribute is treated as key 0 and still gets a name.
    NameIptcDataset(noId);
    EXPECT_EQ(noId->name, QByteArray("Unknown (0)"));
}

// Entries go into the section in the order given. That order matters, since the builder writes its
// datasets in section order.
MetaData::ptr_t metaWithIptc(const std::vector<std::pair<const char*, QVariant>>& entries)
{
    MetaData::ptr_t meta(new MetaData());
    auto& section = meta->MakeSection("IPTC");
    for (const auto& [key, value] : entries)
        section->SetValue(key, value);
    return meta;
}

TEST(Iptc, BuildsBlocksFromTheDocumentSection)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> entries;
        QByteArray block;
    };
    const QByteArray utf8Marker = ds(1, 90, "\x1B%G");
    // Only the marker is moved to the front; the other datasets keep section order, even where
    // record 1 comes after record 2. A plain length field has 15 bits for the size, at most 32767,
    // so the caption of 40000 bytes needs the extended form. A QTime has no zone and is written
    // with +0000, and an invalid QVariant becomes a dataset of length zero. The marker alone does
    // not make a block, because it has no text to describe.
    const Case cases[] = {
        {"keywords list in order, then the rest in section order",
         {{"Keywords", QVariantList{"b", "a"}}, {"ObjectName", QString("T")}},
         ds(2, 25, "b") + ds(2, 25, "a") + ds(2, 5, "T")},
        {"date and time",
         {{"DateCreated", QDate(2019, 6, 30)}, {"TimeCreated", QTime(10, 15, 30)}},
         ds(2, 55, "20190630") + ds(2, 60, "101530+0000")},
        {"versions are two-byte numbers, other integers text",
         {{"ModelVersion", 4}, {"RecordVersion", 4u}, {"Urgency", 5}},
         ds(1, 0, QByteArray("\x00\x04", 2)) + ds(2, 0, QByteArray("\x00\x04", 2)) + ds(2, 10, "5")},
        {"UTF-8 marker first, text in UTF-8",
         {{"Keywords", QString::fromUtf8("W\xC3\xB6rd")}, {"CodeCharacterSet", QByteArray("\x1B%G")}},
         utf8Marker + ds(2, 25, "W\xC3\xB6rd")},
        {"repeated markers, read back as a list, still select UTF-8",
         {{"CodeCharacterSet", QVariantList{QByteArray("\x1B%G"), QByteArray("\x1B%G")}},
          {"Keywords", QString::fromUtf8("W\xC3\xB6rd")}},
         utf8Marker + ds(2, 25, "W\xC3\xB6rd")},
        {"names outside the table are skipped",
         {{"Unknown (131117)", QString("x")}, {"Foo", 1}, {"Creator", QString("Me")}},
         ds(2, 80, "Me")},
        {"byte strings and empty values",
         {{"Destination", QByteArray("\x01\x02", 2)}, {"Headline", QVariant()}},
         ds(1, 5, QByteArray("\x01\x02", 2)) + ds(2, 105, "")},
        {"long text as an extended dataset",
         {{"Caption", QString(40000, 'c')}},
         extended(2, 120, QByteArray(40000, 'c'))},
        {"only unknown entries: no block", {{"Unknown (131117)", QString("x")}}, QByteArray()},
        {"only the character set: no block", {{"CodeCharacterSet", QByteArray("\x1B%G")}}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as hex text, so a failure shows the differing bytes even where they are not
        // printable.
        EXPECT_EQ(BuildIptcData(metaWithIptc(c.entries)).toHex().toStdString(), c.block.toHex().toStdString());
    }
    // The cast gives the null a pointer type, so that the call names the overload it means.
    EXPECT_TRUE(BuildIptcData(static_cast<const MetaData*>(nullptr)).isEmpty());
    MetaData::ptr_t noSection(new MetaData());
    // "Keywords" is a valid dataset name, but here it sits in another section, and the builder
    // must look only in "IPTC".
    noSection->MakeSection("EXIF")->SetValue("Keywords", QString("x"));
    EXPECT_TRUE(BuildIptcData(noSection).isEmpty());
    MetaData::ptr_t emptySection(new MetaData());
    emptySection->MakeSection("IPTC");
    EXPECT_TRUE(BuildIptcData(emptySection).isEmpty());
}

TEST(Iptc, ReadImportBuildRoundTrip)
{
    // A canonical block comes back byte for byte through the document.
    const QByteArray block = ds(1, 90, "\x1B%G") + ds(1, 0, QByteArray("\x00\x04", 2)) + ds(1, 5, "dest") +
                             ds(2, 0, QByteArray("\x00\x04", 2)) + ds(2, 25, "k1") + ds(2, 5, "Title") +
                             ds(2, 25, "k2") + ds(2, 55, "20190630") + ds(2, 60, "101530+0000") + ds(2, 85, "Boss") +
                             ds(2, 95, "Pest") + ds(2, 120, "\xC3\xBC") + extended(2, 202, QByteArray(33000, 'p'));
    // Takes the whole path: block to tree, tree to document section, section back to block. The
    // times in the block use +0000 because the tree keeps no zone; any other zone would come back
    // changed.
    auto root = ContainerNode::Create();
    ASSERT_TRUE(ParseIptcData(root, block));
    MetaData::ptr_t meta(new MetaData());
    ImportContainer(meta, root);
    // Keywords come together in one list, placed where the first one was.
    const QByteArray expected = ds(1, 90, "\x1B%G") + ds(1, 0, QByteArray("\x00\x04", 2)) + ds(1, 5, "dest") +
                                ds(2, 0, QByteArray("\x00\x04", 2)) + ds(2, 25, "k1") + ds(2, 25, "k2") +
                                ds(2, 5, "Title") + ds(2, 55, "20190630") + ds(2, 60, "101530+0000") +
                                ds(2, 85, "Boss") + ds(2, 95, "Pest") + ds(2, 120, "\xC3\xBC") +
                                extended(2, 202, QByteArray(33000, 'p'));
    EXPECT_EQ(BuildIptcData(meta).toHex().toStdString(), expected.toHex().toStdString());
}

// --- exiftool ------------------------------------------------------------------

// exiftool's IPTC tag names by dataset key, from its own tag tables.
const QMap<int, QString>& exifToolIptcNames()
{
    // The lambda runs once per process, so exiftool lists its tables a single time for all tests
    // here. If it does not finish in time the empty map is kept, and compareWithExifTool then
    // fails on it.
    static const QMap<int, QString> names = [] {
        QMap<int, QString> out;
        QProcess p;
        p.start(ZorpaTest::FindTool("exiftool"), {"-listx", "-IPTC:All", "-lang", "en"});
        if (!p.waitForFinished(120000))
            return out;
        QXmlStreamReader xml(p.readAllStandardOutput());
        int record = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("table")) {
                const auto table = a.value("name");
                // The record number holds for the tags that follow until the next table starts.
                // Tables other than these two set it to 0, which makes the tag branch skip their
                // entries.
                record = table == QLatin1String("IPTC::EnvelopeRecord")      ? 1
                         : table == QLatin1String("IPTC::ApplicationRecord") ? 2
                                                                             : 0;
            } else if (xml.name() == QLatin1String("tag") && record) {
                bool ok = false;
                const int dataset = a.value("id").toInt(&ok);
                // Ids that are not plain numbers are left out. Dataset 90 of the envelope table
                // gets the key 65536 + 90 = 65626, the same form as our "Id" attribute.
                if (ok)
                    out.insert(record * 65536 + dataset, a.value("name").toString());
            }
        }
        return out;
    }();
    return names;
}

// With -j exiftool prints an array holding one object per file, and -n keeps it from turning
// values into readable phrases. If there is no usable output, the result is an empty object and
// the callers' checks for single tags fail.
QJsonObject exifToolIptc(const QString& path)
{
    QProcess p;
    p.start(ZorpaTest::FindTool("exiftool"), {"-j", "-n", "-IPTC:All", path});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array().at(0).toObject();
}

// Our node's values as exiftool prints them with -n.
QStringList asExifToolValues(const DataNode& node)
{
    QStringList out;
    for (const QVariant& v : node.values) {
        // The stored type picks the notation: exiftool puts colons in dates as well as times.
        // Bytes go through Latin-1, which gives one character per byte and loses none.
        switch (v.userType()) {
        case QMetaType::QDate: out << v.toDate().toString("yyyy:MM:dd"); break;
        case QMetaType::QTime: out << v.toTime().toString("HH:mm:ss"); break;
        case QMetaType::QByteArray: out << QString::fromLatin1(v.toByteArray()); break;
        default: out << v.toString();
        }
    }
    return out;
}

QStringList fromExifTool(const QJsonValue& value, bool isTime)
{
    QStringList out;
    // A tag with one value comes as a bare value and one with several as an array; wrapping the
    // former lets one loop serve both.
    const QJsonArray list = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& v : list) {
        // exiftool writes text that looks like a number as a JSON number, so the keyword "2006"
        // arrives as a double. Ten digits of precision bring back integers of up to ten digits;
        // the usual six would turn 20190630 into 2.01906e+07.
        QString s = v.isDouble() ? QString::number(v.toDouble(), 'g', 10) : v.toString();
        if (isTime)
            s = s.left(8); // exiftool keeps the zone ("+01:00"); the system drops it
        out << s;
    }
    return out;
}

// Compares every node of our IPTC container with exiftool's reading of the
// same file, and that exiftool reports nothing we left out.
void compareWithExifTool(const ContainerNode& iptc, const QJsonObject& theirs)
{
    const auto& names = exifToolIptcNames();
    ASSERT_FALSE(names.isEmpty()) << "exiftool -listx gave no IPTC tables";
    QSet<QString> seen;
    for (const auto& node : iptc.data) {
        // The two sides are matched by key because their names differ: our "Caption" is
        // "Caption-Abstract" in exiftool.
        const int key = node->GetAttribute("Id").toInt();
        const QString theirName = names.value(key);
        ASSERT_FALSE(theirName.isEmpty()) << key;
        SCOPED_TRACE(theirName.toStdString());
        ASSERT_TRUE(theirs.contains(theirName));
        seen.insert(theirName);
        // The count is checked first because a node may have no value to ask for its type.
        const bool isTime = node->ValueCount() && node->ValueAt(0).userType() == QMetaType::QTime;
        QStringList ours = asExifToolValues(*node);
        const QJsonValue their = theirs.value(theirName);
        // A dataset that is not a list in exiftool's tables shows its last
        // occurrence there; the tree keeps every occurrence in order.
        if (!their.isArray() && ours.size() > 1)
            ours = ours.mid(ours.size() - 1);
        // Joining the values into one string checks their number, order and text together.
        EXPECT_EQ(ours.join('|').toStdString(), fromExifTool(their, isTime).join('|').toStdString());
    }
    for (const QString& key : theirs.keys()) {
        // SourceFile is the path exiftool adds to each object, not a tag of the file.
        if (key != "SourceFile") {
            EXPECT_TRUE(seen.contains(key)) << key.toStdString() << " read by exiftool only";
        }
    }
}

TEST(Iptc, ExifToolReadsTheBlocksWeBuild)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool is required";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "Über" is spelt with \x62\x65 because b and e are hex digits: written plainly after \x9C
    // they would be read as part of that escape. The keyword "2006" is there to come back as a
    // JSON number.
    const auto meta = metaWithIptc({
        {"ModelVersion", 4},
        {"Destination", QByteArray("somewhere")},
        {"CodeCharacterSet", QByteArray("\x1B%G")},
        {"RecordVersion", 4},
        {"ObjectName", QString::fromUtf8("Titel \xC3\xBC")},
        {"Keywords", QVariantList{QString("Alpha"), QString::fromUtf8("\xC3\x9C\x62\x65r"), QString("2006")}},
        {"DateCreated", QDate(2019, 6, 30)},
        {"TimeCreated", QTime(10, 15, 30)},
        {"Creator", QString("Somebody")},
        {"Creator's jobtitle", QString("Boss")},
        {"City", QString("Budapest")},
        {"Province-State", QString("Pest")},
        {"Country code", QString("HUN")},
        {"Country", QString("Hungary")},
        {"CopyrightNotice", QString::fromUtf8("\xC2\xA9 2019")},
        {"Caption", QString(40000, 'c')},
        {"Unknown (131117)", QString("skipped")},
    });
    const QByteArray block = BuildIptcData(meta);
    const QString path = dir.filePath("built.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpegWithIptc(block));
    // Closing flushes the buffered bytes to disk, which has to happen before the separate exiftool
    // process opens the file.
    f.close();
    const QJsonObject theirs = exifToolIptc(path);
    // A caption of this length is written as an extended dataset, so its full size here shows that
    // exiftool understands our extended length field.
    ASSERT_EQ(theirs.value("Caption-Abstract").toString().size(), 40000);

    auto root = ContainerNode::Create();
    ASSERT_TRUE(ParseIptcData(root, block));
    const auto iptc = root->GetContainer("IPTC");
    // Of the 17 entries above the unknown one is not written. The three keywords share one node,
    // so 16 nodes remain.
    EXPECT_EQ(iptc->DataCount(), 16);
    compareWithExifTool(*iptc, theirs);
}

// The blocks here come from other programs' files, so the reader is checked on data that our
// builder did not shape. The kinds of container differ on purpose: JPEG, TIFF, PSD and PSB.
TEST(Iptc, SampleFilesReadAsExifToolReadsThem)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool is required";
    const char* files[] = {
        "pillow/images/iptc.jpg", // keywords, city, country in a JPEG
        "pillow/images/jpeg_ff00_header.jpg",
        "pillow/images/hopper.Lab.tif", // the IPTCNAA tag of a TIFF
        "ag-psd/test.psd",              // a PSD resource with creator, caption...
        "psd-tools/issues/issue397.psd",
        "psd-tools/metadata.psb", // PSB resources
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QString path = ZorpaTest::CorpusDir() + "/" + file;
        QFile f(path);
        // A missing sample fails the test instead of being skipped, and the ASSERT also ends the
        // loop, so the samples after it are not read.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing sample " << file;
        const QByteArray block = extractIptcBlock(f.readAll());
        ASSERT_FALSE(block.isEmpty()) << "no IPTC block found";
        auto root = ContainerNode::Create();
        ASSERT_TRUE(ParseIptcData(root, block));
        const auto iptc = root->GetContainer("IPTC");
        // With no nodes the first loop of compareWithExifTool would have nothing to compare.
        ASSERT_GT(iptc->DataCount(), 0);
        compareWithExifTool(*iptc, exifToolIptc(path));
    }
}

} // namespace
