// Reading and building IPTC-IIM blocks.
//
// Layout of a dataset: marker 0x1C, record number, dataset number, a 16-bit
// big-endian length, then the data. A length with its top bit set is an
// extended dataset: its low 15 bits count the bytes of the real length that
// follows. Everything is bounds-checked against the block before it is read.
#include "fileformat/metadata/Iptc.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QTime>

#include <zlib.h>

namespace Zorpa::Document::FileFormat {

namespace {

enum class IptcKind { Version, Envelope, CharSet, Text, Date, Time };

struct IptcDataset
{
    int record;
    int dataset;
    const char* name;
    IptcKind kind;
};

// Ordered by key; the names are the node names and section keys, matched
// exactly (spaces, apostrophe and case included).
const IptcDataset kDatasets[] = {
    {1, 0, "ModelVersion", IptcKind::Version},
    {1, 5, "Destination", IptcKind::Envelope},
    {1, 20, "FileFormat", IptcKind::Envelope},
    {1, 22, "FileFormatVersion", IptcKind::Envelope},
    {1, 30, "ServiceIdentifier", IptcKind::Envelope},
    {1, 40, "EnvelopeNumber", IptcKind::Envelope},
    {1, 50, "ProductID", IptcKind::Envelope},
    {1, 60, "EnvelopePriority", IptcKind::Envelope},
    {1, 70, "DateSent", IptcKind::Envelope},
    {1, 80, "TimeSent", IptcKind::Envelope},
    {1, 90, "CodeCharacterSet", IptcKind::CharSet},
    {1, 100, "UNO", IptcKind::Envelope},
    {1, 120, "ARMIdentifier", IptcKind::Envelope},
    {1, 122, "ARMVersion", IptcKind::Envelope},
    {2, 0, "RecordVersion", IptcKind::Version},
    {2, 3, "ObjectTypeReference", IptcKind::Text},
    {2, 4, "ObjectAttributeReference", IptcKind::Text},
    {2, 5, "ObjectName", IptcKind::Text},
    {2, 7, "EditStatus", IptcKind::Text},
    {2, 8, "EditorialUpdate", IptcKind::Text},
    {2, 10, "Urgency", IptcKind::Text},
    {2, 12, "SubjectReference", IptcKind::Text},
    {2, 15, "Category", IptcKind::Text},
    {2, 20, "SupplementalCategory", IptcKind::Text},
    {2, 22, "FixtureIdentifier", IptcKind::Text},
    {2, 25, "Keywords", IptcKind::Text},
    {2, 26, "ContentLocationCode", IptcKind::Text},
    {2, 27, "ContentLocationName", IptcKind::Text},
    {2, 30, "ReleaseDate", IptcKind::Date},
    {2, 35, "ReleaseTime", IptcKind::Time},
    {2, 37, "ExpirationDate", IptcKind::Date},
    {2, 38, "ExpirationTime", IptcKind::Time},
    {2, 40, "SpecialInstructions", IptcKind::Text},
    {2, 42, "ActionAdvised", IptcKind::Text},
    {2, 55, "DateCreated", IptcKind::Date},
    {2, 60, "TimeCreated", IptcKind::Time},
    {2, 62, "DigitalCreationDate", IptcKind::Date},
    {2, 63, "DigitalCreationTime", IptcKind::Time},
    {2, 65, "OriginatingProgram", IptcKind::Text},
    {2, 70, "ProgramVersion", IptcKind::Text},
    {2, 75, "ObjectCycle", IptcKind::Text},
    {2, 80, "Creator", IptcKind::Text},
    {2, 85, "Creator's jobtitle", IptcKind::Text},
    {2, 90, "City", IptcKind::Text},
    {2, 92, "SubLocation", IptcKind::Text},
    // Province/State has no name of its own in the vocabulary; a slash would
    // read as a path separator in the document metadata, hence the dash.
    {2, 95, "Province-State", IptcKind::Text},
    {2, 100, "Country code", IptcKind::Text},
    {2, 101, "Country", IptcKind::Text},
    {2, 103, "OriginalTransmissionReference", IptcKind::Text},
    {2, 105, "Headline", IptcKind::Text},
    {2, 110, "Credit", IptcKind::Text},
    {2, 115, "Source", IptcKind::Text},
    {2, 116, "CopyrightNotice", IptcKind::Text},
    {2, 118, "Contact", IptcKind::Text},
    {2, 120, "Caption", IptcKind::Text},
    {2, 122, "Writer", IptcKind::Text},
    {2, 125, "RasterizedCaption", IptcKind::Text},
    {2, 130, "ImageType", IptcKind::Text},
    {2, 131, "ImageOrientation", IptcKind::Text},
    {2, 135, "LanguageIdentifier", IptcKind::Text},
    {2, 150, "AudioType", IptcKind::Text},
    {2, 151, "AudioSamplingRate", IptcKind::Text},
    {2, 152, "AudioSamplingResolution", IptcKind::Text},
    {2, 153, "AudioDuration", IptcKind::Text},
    {2, 154, "AudioOutcue", IptcKind::Text},
    {2, 200, "ObjDataPreviewFileFormat", IptcKind::Text},
    {2, 201, "ObjDataPreviewFileFormatVer", IptcKind::Text},
    {2, 202, "ObjDataPreviewData", IptcKind::Text},
};

const IptcDataset* findDataset(int key)
{
    for (const IptcDataset& d : kDatasets)
        if (d.record * 65536 + d.dataset == key)
            return &d;
    return nullptr;
}

const QByteArray kUtf8Marker("\x1B%G", 3);

QString tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// CRC-32 of the zlib polynomial (reflected 0xEDB88320), usable in case
// labels; a unit test checks it against zlib's crc32 for every name.
constexpr quint32 crc32Of(const char* text)
{
    quint32 crc = 0xFFFFFFFFu;
    for (; *text; ++text) {
        crc ^= quint32(quint8(*text));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class BlockReader
{
public:
    explicit BlockReader(const QByteArray& block)
        : m_data(reinterpret_cast<const uchar*>(block.constData())), m_size(block.size())
    {}

    qint64 Remaining() const { return m_size - m_pos; }
    quint8 Byte() { return m_data[m_pos++]; }
    quint16 Word()
    {
        const quint16 v = quint16((m_data[m_pos] << 8) | m_data[m_pos + 1]);
        m_pos += 2;
        return v;
    }
    QByteArray Bytes(qint64 count)
    {
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), int(count));
        m_pos += count;
        return out;
    }
    void Skip(qint64 count) { m_pos += count; }

private:
    const uchar* m_data;
    qint64 m_size;
    qint64 m_pos = 0;
};

QString datasetLabel(int record, int dataset) { return QStringLiteral("%1:%2").arg(record).arg(dataset); }

QString textOf(QByteArray bytes, bool utf8)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLocal8Bit(bytes);
}

} // namespace

const char* IptcDatasetName(int key)
{
    const IptcDataset* d = findDataset(key);
    return d ? d->name : nullptr;
}

void ParseIptcBlock(const ContainerNode::ptr_t& container, const QByteArray& block)
{
    if (!container)
        return;
    ContainerNode::ptr_t iptc = container->GetContainer("IPTC");
    if (iptc->IsEmpty()) {
        iptc->name = "IPTC";
        container->AddContainer(iptc);
    }

    // Nodes by dataset key: a hostile block may hold tens of thousands of
    // datasets over all 512 keys, and a linear search per dataset would make
    // that quadratic. Seeded with the nodes already there (first one wins,
    // as a search by attribute would find it).
    QHash<int, DataNode::ptr_t> byKey;
    for (const DataNode::ptr_t& existing : iptc->data) {
        bool ok = false;
        const int id = existing ? existing->GetAttribute("Id").toInt(&ok) : 0;
        if (ok && !byKey.contains(id))
            byKey.insert(id, existing);
    }

    BlockReader in(block);
    bool utf8 = false;
    int datasets = 0;
    while (in.Remaining() >= 5) {
        const quint16 word = in.Word();
        const int dataset = in.Byte();
        const quint16 length = in.Word();
        const int record = word & 0xFF;

        qint64 count = length;
        if (length & 0x8000) {
            // Extended dataset: the low 15 bits count the bytes of the real
            // length. More than 8 cannot be held; 0 is not a length at all.
            const int fieldBytes = length & 0x7FFF;
            if (fieldBytes == 0 || fieldBytes > 8)
                throw FileFormatError(tr("[IPTC] dataset %1 has an extended length field of %2 bytes")
                                          .arg(datasetLabel(record, dataset))
                                          .arg(fieldBytes));
            if (fieldBytes > in.Remaining())
                throw FileFormatError(tr("[IPTC] dataset %1 is cut short inside its extended length field")
                                          .arg(datasetLabel(record, dataset)));
            quint64 extended = 0;
            for (int i = 0; i < fieldBytes; ++i)
                extended = (extended << 8) | in.Byte();
            count = qint64(qMin<quint64>(extended, quint64(in.Remaining())));
        }
        // A length past the end is cut to the rest of the block, which then
        // ends after this dataset.
        count = qMin(count, in.Remaining());

        if (word != 0x1C01 && word != 0x1C02) {
            in.Skip(count);
            continue;
        }
        if (++datasets > kMaxIptcDatasets)
            throw FileFormatError(tr("[IPTC] more than %1 datasets").arg(kMaxIptcDatasets));

        // The version number needs its two bytes inside the dataset; reading
        // them from the next header would lose the thread. Checked before the
        // node is made, so a damaged version leaves no half-made node.
        if (dataset == 0 && count < 2)
            throw FileFormatError(tr("[IPTC] version dataset %1 holds %2 bytes, two are needed")
                                      .arg(datasetLabel(record, dataset))
                                      .arg(count));

        const int key = record * 65536 + dataset;
        DataNode::ptr_t node = byKey.value(key);
        if (!node) {
            node = DataNode::Create();
            node->SetAttribute("Id", key);
            iptc->AddData(node);
            byKey.insert(key, node);
        }
        if (dataset == 0) {
            node->AddValue(int(in.Word()));
            in.Skip(count - 2);
        } else if (record == 1) {
            // CodeCharacterSet and the other envelope datasets keep their
            // bytes; ESC % G switches the rest of the block to UTF-8.
            const QByteArray bytes = in.Bytes(count);
            if (dataset == 90 && bytes == kUtf8Marker)
                utf8 = true;
            node->AddValue(bytes);
        } else {
            node->AddValue(textOf(in.Bytes(count), utf8));
        }
        NameIptcDataset(node);
    }
}

bool ParseIptcData(const ContainerNode::ptr_t& container, const QByteArray& block)
{
    try {
        ParseIptcBlock(container, block);
        return true;
    } catch (const FileFormatError& e) {
        qCCritical(lcFf()) << e.Message();
        return false;
    }
}

void NameIptcDataset(const DataNode::ptr_t& node)
{
    if (!node)
        return;
    bool ok = false;
    qint64 key = node->GetAttribute("Id").toLongLong(&ok);
    if (!ok)
        key = 0;
    const IptcDataset* d = (key >= 0 && key <= 0x7FFFFFFF) ? findDataset(int(key)) : nullptr;
    if (!d) {
        node->name = "Unknown (" + QByteArray::number(key) + ')';
        return;
    }
    node->name = QByteArray(d->name);
    if (d->kind != IptcKind::Date && d->kind != IptcKind::Time)
        return;
    node->SetAttribute("Length", 1);
    const QVariant first = node->ValueAt(0);
    // Naming runs after every stored dataset: a value converted by an
    // earlier call stays as it is instead of being parsed again from its
    // ISO text (which would make it invalid).
    if (d->kind == IptcKind::Date) {
        const QDate date = first.userType() == QMetaType::QDate
                               ? first.toDate()
                               : QDate::fromString(first.toString(), QStringLiteral("yyyyMMdd"));
        node->SetValue(date);
    } else {
        // The zone suffix ("+0100") is dropped: the time is kept as read.
        const QTime time = first.userType() == QMetaType::QTime
                               ? first.toTime()
                               : QTime::fromString(first.toString().left(6), QStringLiteral("HHmmss"));
        node->SetValue(time);
    }
}

bool IptcDatasetId(const QByteArray& name, int& key)
{
    // A CRC match alone is not proof: a foreign name may share the CRC of a
    // table name, so the name itself is compared on a hit.
    const auto match = [&](const char* tableName, int tableKey) {
        if (name != tableName)
            return false;
        key = tableKey;
        return true;
    };
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(name.constData()), uInt(name.size())));
    switch (crc) {
    case crc32Of("ModelVersion"): return match("ModelVersion", 65536);
    case crc32Of("Destination"): return match("Destination", 65541);
    case crc32Of("FileFormat"): return match("FileFormat", 65556);
    case crc32Of("FileFormatVersion"): return match("FileFormatVersion", 65558);
    case crc32Of("ServiceIdentifier"): return match("ServiceIdentifier", 65566);
    case crc32Of("EnvelopeNumber"): return match("EnvelopeNumber", 65576);
    case crc32Of("ProductID"): return match("ProductID", 65586);
    case crc32Of("EnvelopePriority"): return match("EnvelopePriority", 65596);
    case crc32Of("DateSent"): return match("DateSent", 65606);
    case crc32Of("TimeSent"): return match("TimeSent", 65616);
    case crc32Of("UNO"): return match("UNO", 65636);
    case crc32Of("ARMIdentifier"): return match("ARMIdentifier", 65656);
    case crc32Of("ARMVersion"): return match("ARMVersion", 65658);
    case crc32Of("RecordVersion"): return match("RecordVersion", 131072);
    case crc32Of("ObjectTypeReference"): return match("ObjectTypeReference", 131075);
    case crc32Of("ObjectAttributeReference"): return match("ObjectAttributeReference", 131076);
    case crc32Of("ObjectName"): return match("ObjectName", 131077);
    case crc32Of("EditStatus"): return match("EditStatus", 131079);
    case crc32Of("EditorialUpdate"): return match("EditorialUpdate", 131080);
    case crc32Of("Urgency"): return match("Urgency", 131082);
    case crc32Of("SubjectReference"): return match("SubjectReference", 131084);
    case crc32Of("Category"): return match("Category", 131087);
    case crc32Of("SupplementalCategory"): return match("SupplementalCategory", 131092);
    case crc32Of("FixtureIdentifier"): return match("FixtureIdentifier", 131094);
    case crc32Of("Keywords"): return match("Keywords", 131097);
    case crc32Of("ContentLocationCode"): return match("ContentLocationCode", 131098);
    case crc32Of("ContentLocationName"): return match("ContentLocationName", 131099);
    case crc32Of("ReleaseDate"): return match("ReleaseDate", 131102);
    case crc32Of("ReleaseTime"): return match("ReleaseTime", 131107);
    case crc32Of("ExpirationDate"): return match("ExpirationDate", 131109);
    case crc32Of("ExpirationTime"): return match("ExpirationTime", 131110);
    case crc32Of("SpecialInstructions"): return match("SpecialInstructions", 131112);
    case crc32Of("ActionAdvised"): return match("ActionAdvised", 131114);
    case crc32Of("DateCreated"): return match("DateCreated", 131127);
    case crc32Of("TimeCreated"): return match("TimeCreated", 131132);
    case crc32Of("DigitalCreationDate"): return match("DigitalCreationDate", 131134);
    case crc32Of("DigitalCreationTime"): return match("DigitalCreationTime", 131135);
    case crc32Of("OriginatingProgram"): return match("OriginatingProgram", 131137);
    case crc32Of("ProgramVersion"): return match("ProgramVersion", 131142);
    case crc32Of("ObjectCycle"): return match("ObjectCycle", 131147);
    case crc32Of("Creator"): return match("Creator", 131152);
    case crc32Of("Creator's jobtitle"): return match("Creator's jobtitle", 131157);
    case crc32Of("City"): return match("City", 131162);
    case crc32Of("SubLocation"): return match("SubLocation", 131164);
    case crc32Of("Province-State"): return match("Province-State", 131167);
    case crc32Of("Country code"): return match("Country code", 131172);
    case crc32Of("Country"): return match("Country", 131173);
    case crc32Of("OriginalTransmissionReference"): return match("OriginalTransmissionReference", 131175);
    case crc32Of("Headline"): return match("Headline", 131177);
    case crc32Of("Credit"): return match("Credit", 131182);
    case crc32Of("Source"): return match("Source", 131187);
    case crc32Of("CopyrightNotice"): return match("CopyrightNotice", 131188);
    case crc32Of("Contact"): return match("Contact", 131190);
    case crc32Of("Caption"): return match("Caption", 131192);
    case crc32Of("Writer"): return match("Writer", 131194);
    case crc32Of("RasterizedCaption"): return match("RasterizedCaption", 131197);
    case crc32Of("ImageType"): return match("ImageType", 131202);
    case crc32Of("ImageOrientation"): return match("ImageOrientation", 131203);
    case crc32Of("LanguageIdentifier"): return match("LanguageIdentifier", 131207);
    case crc32Of("AudioType"): return match("AudioType", 131222);
    case crc32Of("AudioSamplingRate"): return match("AudioSamplingRate", 131223);
    case crc32Of("AudioSamplingResolution"): return match("AudioSamplingResolution", 131224);
    case crc32Of("AudioDuration"): return match("AudioDuration", 131225);
    case crc32Of("AudioOutcue"): return match("AudioOutcue", 131226);
    case crc32Of("ObjDataPreviewFileFormat"): return match("ObjDataPreviewFileFormat", 131272);
    case crc32Of("ObjDataPreviewFileFormatVer"): return match("ObjDataPreviewFileFormatVer", 131273);
    case crc32Of("ObjDataPreviewData"): return match("ObjDataPreviewData", 131274);
    default: return false;
    }
}

bool IptcDatasetId(const MetaDataSection::Entry& entry, int& key) { return IptcDatasetId(entry.key, key); }

namespace {

class BlockWriter
{
public:
    void Header(int record, int dataset)
    {
        m_out.append(char(0x1C));
        m_out.append(char(record));
        m_out.append(char(dataset));
    }
    void Word(quint16 v)
    {
        m_out.append(char(v >> 8));
        m_out.append(char(v & 0xFF));
    }
    // Up to 32767 bytes in the 16-bit field; longer data as an extended
    // dataset with a 4-byte length (a 16-bit field would wrap and wreck
    // every dataset after it).
    void Data(const QByteArray& bytes)
    {
        if (bytes.size() <= 0x7FFF) {
            Word(quint16(bytes.size()));
        } else {
            Word(0x8004);
            const quint32 n = quint32(bytes.size());
            Word(quint16(n >> 16));
            Word(quint16(n & 0xFFFF));
        }
        m_out.append(bytes);
    }
    const QByteArray& Bytes() const { return m_out; }

private:
    QByteArray m_out;
};

// A block that repeats 1:90 (some writers do) reads back as a list of
// markers; the last one is the one in force, as for every repeated
// non-list dataset. Taking the list as "no marker" would write UTF-8 text
// back in the local code page.
bool isUtf8Marker(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        return !list.isEmpty() && list.back().toByteArray() == kUtf8Marker;
    }
    return value.toByteArray() == kUtf8Marker;
}

QByteArray encodeText(const QString& text, bool utf8) { return utf8 ? text.toUtf8() : text.toLocal8Bit(); }

void writeValue(BlockWriter& out, int key, const QVariant& value, bool utf8)
{
    const int record = key >> 16;
    const int dataset = key & 0xFF;
    out.Header(record, dataset);
    if (dataset == 0) {
        // Version numbers are 16-bit binary whatever type the document
        // holds them in; any other integer is text like the rest.
        out.Word(2);
        out.Word(quint16(value.toInt()));
        return;
    }
    switch (value.userType()) {
    case QMetaType::QDate: out.Data(value.toDate().toString(QStringLiteral("yyyyMMdd")).toLocal8Bit()); break;
    case QMetaType::QTime: out.Data(value.toTime().toString(QStringLiteral("HHmmss'+0000'")).toLocal8Bit()); break;
    case QMetaType::QByteArray:
        // Envelope datasets and other byte strings go back byte for byte.
        out.Data(value.toByteArray());
        break;
    default: out.Data(encodeText(value.toString(), utf8)); break;
    }
}

} // namespace

QByteArray BuildIptcData(const MetaData* meta)
{
    if (!meta)
        return QByteArray();
    const MetaDataSection::ptr_t& section = meta->GetSection("IPTC");
    if (!section || section->Entries().empty())
        return QByteArray();

    BlockWriter out;
    bool utf8 = false;
    if (section->HasValue("CodeCharacterSet") && isUtf8Marker(section->GetValue("CodeCharacterSet"))) {
        utf8 = true;
        out.Header(1, 90);
        out.Data(kUtf8Marker);
    }
    for (const MetaDataSection::Entry& entry : section->Entries()) {
        int key = 0;
        if (!IptcDatasetId(entry, key))
            continue;
        if (entry.value.userType() == QMetaType::QVariantList) {
            // One dataset per element, in list order (Keywords).
            for (const QVariant& element : entry.value.toList())
                writeValue(out, key, element, utf8);
        } else {
            writeValue(out, key, entry.value, utf8);
        }
    }
    // Only a UTF-8 marker and nothing the table knows: no block at all.
    if (utf8 && out.Bytes().size() == 8)
        return QByteArray();
    return out.Bytes();
}

} // namespace Zorpa::Document::FileFormat
