// Reading of TIFF-style directories into the metadata tree: the header, the
// main IFD chain, the 12-byte entries, the sub-directories and the blocks
// (XMP, IPTC, JPEG thumbnail) that entries point to.
//
// The stream is hostile input. Every read goes through the stream's checked
// operations, an out-of-line value is checked against the stream's size
// before its buffer is made, the bytes and values one tree reads are
// budgeted (entries of a hostile file may all point at one large block), and
// every chain passes the visited-offset set, a directory count and a depth
// limit, so loops and endless nesting end quietly.
#include "fileformat/metadata/TagsFileStruct.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/PrivateLayerTags.h"
#include "fileformat/metadata/TagNaming.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zorpa::Document::FileFormat {

namespace {

[[noreturn]] void ThrowBadTag() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Bad TIFF tag!")); }

[[noreturn]] void ThrowReadError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!")); }

// Restores the stream position when a reader leaves, normally or by an
// exception, so its caller goes on where it was.
class PositionKeeper
{
public:
    explicit PositionKeeper(BaseReadWrite& s) : m_stream(s), m_pos(s.Pos()) {}
    ~PositionKeeper() { m_stream.Seek(m_pos); }
    PositionKeeper(const PositionKeeper&) = delete;
    PositionKeeper& operator=(const PositionKeeper&) = delete;

private:
    BaseReadWrite& m_stream;
    int64_t m_pos;
};

uint32_t FirstUInt(const DataNode::ptr_t& node) { return node->ValueAt(0).toUInt(); }

QByteArray FirstBytes(const DataNode::ptr_t& node) { return node->ValueAt(0).toByteArray(); }

// Root's child of that name; when it is empty (a miss, or an empty child)
// it is given the name and attached.
ContainerNode::ptr_t TakeContainer(const ContainerNode::ptr_t& parent, const QByteArray& name)
{
    ContainerNode::ptr_t c = parent->GetContainer(name);
    if (c->IsEmpty()) {
        c->name = name;
        parent->AddContainer(c);
    }
    return c;
}

} // namespace

struct TagsFileStruct::DepthGuard
{
    explicit DepthGuard(TagsFileStruct& s) : self(s) { ++self.m_depth; }
    ~DepthGuard() { --self.m_depth; }
    TagsFileStruct& self;
};

TagsFileStruct::TagsFileStruct(QIODevice* device, uint16_t byteOrder) : BaseReadWrite(device, byteOrder) {}

TagsFileStruct::~TagsFileStruct() = default;

void TagsFileStruct::ReadMakerData(const ContainerNode::ptr_t&, int64_t, int64_t, VisitedSet&) {}

void TagsFileStruct::NoteMakerNote(const ContainerNode::ptr_t& root, int64_t length)
{
    ContainerNode::ptr_t hints = TakeContainer(TakeContainer(root, "TMP"), "FileHints");
    hints->AddData(DataNode::Create(kMakerNoteKey, qlonglong(length)));
}

void TagsFileStruct::ReadDngPrivateData(const ContainerNode::ptr_t&, uint32_t) {}

void TagsFileStruct::NameTag(const DataNode::ptr_t& node) { NameTagNode(node, Swaps()); }

void TagsFileStruct::NameGpsTag(const DataNode::ptr_t& node) { NameGpsTagNode(node); }

void TagsFileStruct::NamePrivateTag(const DataNode::ptr_t& node) { NamePrivateTagNode(node, Swaps()); }

bool TagsFileStruct::ParseIptcData(const ContainerNode::ptr_t& root, const QByteArray& block)
{
    return FileFormat::ParseIptcData(root, block);
}

void TagsFileStruct::StoreXmpPacket(const ContainerNode::ptr_t& root, const QByteArray& packet)
{
    TakeContainer(root, "XMP")->AddData(DataNode::Create("XMLPacket", packet));
}

// A directory offset that may be read: not in the header, not read before,
// within the nesting and directory bounds (the shared visit check). Enters
// it into the visited set.
bool TagsFileStruct::EnterDirectory(uint32_t offset, VisitedSet& visited)
{
    switch (m_visits.Visit(visited, offset, m_depth, Size())) {
    case IfdVisit::Enter: return true;
    // An offset past the end fails like the read that would follow it,
    // without asking the device to seek there.
    case IfdVisit::PastEnd: ThrowReadError();
    case IfdVisit::TooMany:
    case IfdVisit::TooDeep:
        if (!m_limitLogged) // once per tree: a hostile file may hit it for every entry
            qCWarning(lcFf()) << "TagsFileStruct: directory at" << offset << "not read (nesting or directory limit)";
        m_limitLogged = true;
        return false;
    case IfdVisit::NotDirectory:
    case IfdVisit::Seen: break;
    }
    return false;
}

void TagsFileStruct::ChargeValueBytes(int64_t bytes)
{
    const int64_t size = std::max<int64_t>(0, Size());
    const int64_t allowance = 2 * size + m_limits.extraValueBytes;
    m_valueBytes += bytes;
    if (m_valueBytes > allowance)
        ThrowBadTag();
}

void TagsFileStruct::ChargeNumericValues(int64_t count)
{
    m_numericValues += count;
    if (m_numericValues > m_limits.maxNumericValues)
        ThrowBadTag();
}

bool TagsFileStruct::ReadIfdTree(const ContainerNode::ptr_t& root)
{
    m_depth = 0;
    m_visits = IfdVisits(m_limits);
    m_valueBytes = 0;
    m_numericValues = 0;
    m_entries = 0;
    m_limitLogged = false;
    m_stops.clear();
    m_laterTags = 0;
    try {
        Seek(0);
        // "II" and "MM" read the same in either order; any word but "II"
        // means big-endian.
        const uint16_t order = ReadUInt16();
        m_byteOrder = order == LittleEndian ? LittleEndian : BigEndian;
        ReadUInt16(); // magic: 42, 43 or anything else reads the same
        ContainerNode::ptr_t tmp = TakeContainer(root, "TMP");
        const uint32_t first = ReadUInt32();
        VisitedSet visited;
        ReadIfdChain(root, tmp, first, "IFD", visited);
        return true;
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct::ReadIfdTree:" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ReadIfdTree: unknown exception";
    }
    return false;
}

bool TagsFileStruct::ReadIfdChain(const ContainerNode::ptr_t& root, const ContainerNode::ptr_t& parent, uint32_t offset,
                                  const QByteArray& name, VisitedSet& visited)
{
    PositionKeeper keep(*this);
    DepthGuard depth(*this);
    int sub = parent->ContainerCount();
    int k = 0;
    // IFDs of a sub-IFD chain after the first (reduced images chained
    // behind each other) get containers of their own, "SubIFD0-1",
    // "SubIFD0-2"...: filled into the first one's container they would
    // overwrite its image's tags with theirs and mix two images into one.
    const bool ownContainers = name.startsWith("SubIFD");
    int chained = 0;
    // A SubIFD lost to the end of the file is kept on the directory that
    // points to it (its container, the parent, holds its offset).
    if (const QVariant from = parent->GetAttribute("IFD"); from.isValid() && ownContainers)
        RecordLostDirectory(from.toUInt(), 0, offset, name);
    try {
        uint32_t o = offset;
        while (EnterDirectory(o, visited)) {
            Seek(o);
            const uint16_t n = ReadUInt16();
            if (n != 0) {
                QByteArray containerName = name;
                if (ownContainers && chained > 0)
                    containerName = name + '-' + QByteArray::number(chained);
                ++chained;
                ContainerNode::ptr_t c = parent->GetContainer(containerName);
                if (c->IsEmpty() && name == "IFD") {
                    containerName = name + QByteArray::number(k++);
                    c = parent->GetContainer(containerName);
                }
                if (c->IsEmpty()) {
                    c->name = containerName;
                    c->SetAttribute("IFD", o);
                    parent->AddContainer(c);
                }
                uint32_t thumbOffset = 0;
                uint32_t thumbLength = 0;
                for (int i = 0; i < n; ++i) {
                    auto node = DataNode::Create();
                    try {
                        ReadIfdEntry(node);
                    } catch (...) {
                        RecordStop(o, i, n, int64_t(o) + 2 + 12 * int64_t(i));
                        throw;
                    }
                    NameTag(node);
                    const int64_t id = TagIdOf(*node);
                    switch (id) {
                    case kTagSubIfds:
                        for (const QVariant& v : node->values)
                            ReadIfdChain(root, c, v.toUInt(), "SubIFD" + QByteArray::number(sub++), visited);
                        break;
                    case kTagJpegInterchangeFormat:
                        node->SetAttribute("Offset", FirstUInt(node));
                        thumbOffset = FirstUInt(node);
                        c->AddData(node);
                        break;
                    case kTagJpegInterchangeFormatLength:
                        thumbLength = FirstUInt(node);
                        c->AddData(node);
                        break;
                    case kTagXmlPacket: StoreXmpPacket(root, FirstBytes(node)); break;
                    case kTagKodakDcrPrivateIfd:
                        ReadIfdChain(root, c, FirstUInt(node), "KodakDCRPrivateIFD", visited);
                        break;
                    case kTagIptcNaa: ParseIptcData(root, FirstBytes(node)); break;
                    case kTagLeafPkts:
                        ReadMakerData(root, node->GetAttribute("Offset").toLongLong(),
                                      node->GetAttribute("Length").toLongLong(), visited);
                        break;
                    case kTagExifIfd: ReadExifIfd(root, FirstUInt(node), visited); break;
                    case kTagGpsIfd: ReadGpsIfd(root, FirstUInt(node), visited); break;
                    case kTagDngPrivateData: ReadDngPrivateData(c, FirstUInt(node)); break;
                    case kTagZorpaPrivateDirectory: ReadPrivateDirectory(c, FirstUInt(node), visited); break;
                    case kTagKodakKdcPrivateIfd:
                        ReadIfdChain(root, c, FirstUInt(node), "KodakKDCPrivateIFD", visited);
                        break;
                    default:
                        if (node->GetAttribute("Type").toInt() == TagTypeIfd)
                            ReadIfdChain(root, c, FirstUInt(node), "SubIFD" + QByteArray::number(sub++), visited);
                        else
                            c->AddData(node);
                        break;
                    }
                }
                const int64_t size = Size();
                if (thumbOffset > 0 && thumbLength != 0 && size > 0 && int64_t(thumbOffset) < size &&
                    size - int64_t(thumbOffset) >= int64_t(thumbLength) &&
                    thumbLength <= uint32_t(std::numeric_limits<int>::max())) {
                    ChargeValueBytes(thumbLength);
                    QByteArray jpeg(int(thumbLength), '\0');
                    int64_t at = thumbOffset;
                    if (ReadBytesAt(jpeg.data(), thumbLength, at) == int64_t(thumbLength)) {
                        auto thumb = DataNode::Create("JPEGInterchangeFormatArray", jpeg);
                        thumb->SetAttribute("Type", 0);
                        c->AddData(thumb);
                    }
                }
            }
            const uint32_t here = o;
            // A file cut inside the next-directory offset: kept on this
            // directory of images before the read below stops the chain.
            if (const int64_t size = Size();
                n != 0 && (name == "IFD" || ownContainers) && size >= 0 && Pos() + 4 > size)
                RecordCutNextOffset(here, n, Pos());
            o = ReadUInt32();
            // A next image directory lost to the end of the file is kept on
            // this one.
            if (n != 0 && (name == "IFD" || ownContainers)) {
                const QByteArray next =
                    name == "IFD" ? name + QByteArray::number(k) : name + '-' + QByteArray::number(chained);
                RecordLostDirectory(here, n, o, next);
            }
        }
        return true;
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct::ReadIfdChain" << name << "at" << offset << ":" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ReadIfdChain: unknown exception";
    }
    return false;
}

void TagsFileStruct::RecordStop(uint32_t directory, int entry, int n, int64_t entryStart)
{
    IfdStop& stop = m_stops[directory];
    stop = MakeEntryStop(entry, n, entryStart, Size(), m_entryFault);
    int64_t budget = std::max<int64_t>(0, m_limits.maxEntries - m_laterTags);
    const int64_t before = budget;
    CollectLaterTags(stop, directory, budget, [this](int64_t pos, uint16_t& tag) {
        try {
            Seek(pos);
            tag = ReadUInt16();
            return true;
        } catch (...) {
            return false;
        }
    });
    m_laterTags += before - budget;
}

void TagsFileStruct::RecordLostDirectory(uint32_t directory, int n, uint32_t lost, const QByteArray& name)
{
    if (std::optional<IfdStop> stop = MakeLostDirectoryStop(n, lost, Size(), name))
        m_stops[directory] = std::move(*stop);
}

void TagsFileStruct::RecordCutNextOffset(uint32_t directory, int n, int64_t field)
{
    m_stops[directory] = MakeCutNextOffsetStop(n, field, Size());
}

const IfdStop* TagsFileStruct::StopOf(const ContainerNode::ptr_t& directory) const
{
    const QVariant at = directory ? directory->GetAttribute("IFD") : QVariant();
    if (!at.isValid())
        return nullptr;
    const auto it = m_stops.find(at.toUInt());
    return it == m_stops.end() ? nullptr : &it->second;
}

void TagsFileStruct::ReadIfdEntry(const DataNode::ptr_t& node)
{
    const int64_t entryStart = Pos();
    m_entryFault.why = IfdStop::Damaged;
    m_entryFault.tag = 0;
    if (++m_entries > m_limits.maxEntries)
        ThrowBadTag();
    const uint16_t tag = ReadUInt16();
    m_entryFault.tag = tag;
    const uint16_t storedType = ReadUInt16();
    if (!EntryValuesOf(tag, storedType, 1).known)
        ThrowBadTag();
    const uint32_t storedCount = std::max<uint32_t>(1, ReadUInt32());
    node->SetAttribute("Id", int(tag));
    node->SetAttribute("Type", int(storedType));
    node->SetAttribute("Length", storedCount);

    // The type and count the entry is read as (the shared entry rules:
    // some tags lie about theirs).
    const IfdEntryValues rules = EntryValuesOf(tag, storedType, storedCount);
    const int type = rules.type;
    const int64_t count = rules.count;

    const int64_t size = std::max<int64_t>(0, Size());
    // The values of this entry lie past the end of the stream: kept for
    // RecordStop before the read fails.
    auto valuesPastEnd = [&](uint32_t at, int64_t bytes) {
        m_entryFault.why = IfdStop::ValuesPastEnd;
        m_entryFault.valueOffset = at;
        m_entryFault.valueCount = storedCount;
        m_entryFault.valueBytes = bytes;
    };
    // Checks that count elements of width bytes lie at offset inside the
    // stream; a value beyond the end throws the read error that reading it
    // value by value would give, before anything is allocated for it.
    auto checkRange = [&](uint32_t at, int64_t width) {
        const int64_t bytes = count * width; // count < 2^34, width <= 8: no overflow
        if (int64_t(at) > size || bytes > size - int64_t(at)) {
            valuesPastEnd(at, bytes);
            ThrowReadError();
        }
        ChargeValueBytes(bytes);
    };

    QVariantList values;
    switch (type) {
    case TagTypeNone: {
        // No type: the value field is kept as one number. Taken as 4-byte
        // values, a count above 1 puts them outside the entry; when they
        // would run past the end the directory stops here as at any such
        // entry (an entry this broken is no sign that the rest is sound).
        const uint32_t v = ReadUInt32();
        if (count > 1 && (int64_t(v) > size || count * 4 > size - int64_t(v))) {
            valuesPastEnd(v, count * 4);
            ThrowReadError();
        }
        values.append(v);
        break;
    }
    case TagTypeByte:
    case TagTypeAscii:
    case TagTypeUndefined:
    case TagTypeSByte: {
        if (count <= 4) {
            char raw[4] = {0, 0, 0, 0};
            if (ReadRawBytes(raw, 4) != 4)
                ThrowBadTag();
            values.append(QByteArray(raw, int(count)));
        } else {
            const uint32_t at = ReadUInt32();
            if (type != TagTypeSByte)
                node->SetAttribute("Offset", at);
            // A count whose bytes are not all in the stream is refused
            // before the buffer is made.
            if (int64_t(at) > size || count > size - int64_t(at)) {
                valuesPastEnd(at, count);
                ThrowBadTag();
            }
            if (count > std::numeric_limits<int>::max())
                ThrowBadTag();
            ChargeValueBytes(count);
            QByteArray bytes(int(count), '\0');
            int64_t pos = at;
            if (ReadBytesAt(bytes.data(), count, pos) != count)
                ThrowBadTag();
            values.append(bytes);
        }
        break;
    }
    case TagTypeShort:
    case TagTypeSShort: {
        const bool sign = type == TagTypeSShort;
        auto toVariant = [sign](uint16_t v) { return sign ? QVariant(int(int16_t(v))) : QVariant(int(v)); };
        if (count <= 2) {
            values.append(toVariant(ReadUInt16()));
            const uint16_t second = ReadUInt16();
            if (count == 2)
                values.append(toVariant(second));
        } else {
            const uint32_t at = ReadUInt32();
            checkRange(at, 2);
            ChargeNumericValues(count);
            std::vector<uint16_t> raw(static_cast<size_t>(count));
            int64_t pos = at;
            if (ReadUInt16ArrayAt(raw.data(), count, pos) != count)
                ThrowReadError();
            values.reserve(int(count));
            for (uint16_t v : raw)
                values.append(toVariant(v));
        }
        break;
    }
    case TagTypeLong:
    case TagTypeIfd:
    case TagTypeSLong: {
        const bool sign = type == TagTypeSLong;
        auto toVariant = [sign](uint32_t v) { return sign ? QVariant(int(int32_t(v))) : QVariant(v); };
        if (count == 1) {
            const uint32_t v = ReadUInt32();
            values.append(toVariant(v));
            if (!sign)
                node->SetAttribute("Offset", v);
        } else {
            const uint32_t at = ReadUInt32();
            checkRange(at, 4);
            ChargeNumericValues(count);
            std::vector<uint32_t> raw(static_cast<size_t>(count));
            int64_t pos = at;
            if (ReadUInt32ArrayAt(raw.data(), count, pos) != count)
                ThrowReadError();
            values.reserve(int(count));
            for (uint32_t v : raw)
                values.append(toVariant(v));
        }
        break;
    }
    case TagTypeFloat: {
        if (count == 1) {
            values.append(ReadFloat());
        } else {
            const uint32_t at = ReadUInt32();
            checkRange(at, 4);
            ChargeNumericValues(count);
            std::vector<uint32_t> raw(static_cast<size_t>(count));
            int64_t pos = at;
            if (ReadUInt32ArrayAt(raw.data(), count, pos) != count)
                ThrowReadError();
            values.reserve(int(count));
            for (uint32_t bits : raw) {
                float f;
                std::memcpy(&f, &bits, 4);
                values.append(f);
            }
        }
        break;
    }
    case TagTypeRational:
    case TagTypeSRational:
    case TagTypeDouble: {
        const uint32_t at = ReadUInt32();
        checkRange(at, 8);
        ChargeNumericValues(count);
        values.reserve(int(count));
        if (type == TagTypeDouble) {
            std::vector<uint64_t> raw(static_cast<size_t>(count));
            if (!Seek(at) || ReadUInt64Array(raw.data(), count) != count)
                ThrowReadError();
            for (uint64_t bits : raw) {
                double d;
                std::memcpy(&d, &bits, 8);
                values.append(d);
            }
        } else {
            std::vector<uint32_t> raw(static_cast<size_t>(count) * 2);
            int64_t pos = at;
            if (ReadUInt32ArrayAt(raw.data(), count * 2, pos) != count * 2)
                ThrowReadError();
            for (int64_t i = 0; i < count; ++i) {
                const uint32_t num = raw[size_t(2 * i)];
                const uint32_t den = raw[size_t(2 * i + 1)];
                double d =
                    type == TagTypeRational ? double(num) / double(den) : double(int32_t(num)) / double(int32_t(den));
                if (std::isnan(d))
                    d = 0.0;
                values.append(d);
            }
        }
        break;
    }
    default: ThrowBadTag();
    }
    node->values = values;
    // Positioned reads kept the position; in-place reads moved it to the
    // end of the value field. Either way the next entry follows.
    Seek(entryStart + 12);
}

bool TagsFileStruct::ReadExifIfd(const ContainerNode::ptr_t& root, uint32_t offset, VisitedSet& visited)
{
    PositionKeeper keep(*this);
    DepthGuard depth(*this);
    try {
        if (!EnterDirectory(offset, visited))
            return true;
        Seek(offset);
        const uint16_t n = ReadUInt16();
        if (n == 0)
            return true;
        ContainerNode::ptr_t exif = TakeContainer(root, "EXIF");
        int i = 0;
        for (int e = 0; e < n; ++e) {
            auto node = DataNode::Create();
            ReadIfdEntry(node);
            NameTag(node);
            switch (TagIdOf(*node)) {
            case kTagSubIfds:
                for (const QVariant& v : node->values)
                    ReadIfdChain(root, exif, v.toUInt(), "SubIFD" + QByteArray::number(i++), visited);
                break;
            case kTagMakerNote:
                NoteMakerNote(root, node->GetAttribute("Length").toLongLong());
                ReadMakerData(root, node->GetAttribute("Offset").toLongLong(),
                              node->GetAttribute("Length").toLongLong(), visited);
                break;
            case kTagInteroperabilityIfd: ReadIfdChain(root, exif, FirstUInt(node), "Interoperability", visited); break;
            default:
                if (node->GetAttribute("Type").toInt() == TagTypeIfd)
                    ReadIfdChain(root, exif, FirstUInt(node), "SubIFD" + QByteArray::number(i++), visited);
                else
                    exif->AddData(node);
                break;
            }
        }
        // Only this directory: its next-IFD offset is not followed.
        return true;
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct::ReadExifIfd at" << offset << ":" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ReadExifIfd: unknown exception";
    }
    return false;
}

bool TagsFileStruct::ReadGpsIfd(const ContainerNode::ptr_t& root, uint32_t offset, VisitedSet& visited)
{
    PositionKeeper keep(*this);
    DepthGuard depth(*this);
    try {
        uint32_t o = offset;
        while (EnterDirectory(o, visited)) {
            Seek(o);
            const uint16_t n = ReadUInt16();
            if (n != 0) {
                ContainerNode::ptr_t gps = TakeContainer(root, "GPS");
                for (int e = 0; e < n; ++e) {
                    auto node = DataNode::Create();
                    ReadIfdEntry(node);
                    NameGpsTag(node);
                    gps->AddData(node);
                }
            }
            o = ReadUInt32();
        }
        return true;
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct::ReadGpsIfd at" << offset << ":" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ReadGpsIfd: unknown exception";
    }
    return false;
}

bool TagsFileStruct::ReadPrivateDirectory(const ContainerNode::ptr_t& container, uint32_t offset, VisitedSet& visited)
{
    PositionKeeper keep(*this);
    DepthGuard depth(*this);
    try {
        ContainerNode::ptr_t privateDir = TakeContainer(container, "ZORPA");
        int i = 0;
        uint32_t o = offset;
        while (EnterDirectory(o, visited)) {
            Seek(o);
            const uint16_t n = ReadUInt16();
            if (n != 0) {
                ContainerNode::ptr_t layer = TakeContainer(privateDir, "SubIFD" + QByteArray::number(i++));
                for (int e = 0; e < n; ++e) {
                    auto node = DataNode::Create();
                    ReadIfdEntry(node);
                    NamePrivateTag(node);
                    layer->AddData(node);
                }
            }
            o = ReadUInt32();
        }
        return true;
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct::ReadPrivateDirectory at" << offset << ":" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ReadPrivateDirectory: unknown exception";
    }
    return false;
}

} // namespace Zorpa::Document::FileFormat
