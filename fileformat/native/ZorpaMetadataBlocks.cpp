// Metadata blocks and value records (see ZorpaMetadataBlocks.h).
#include "fileformat/native/ZorpaMetadataBlocks.h"

#include "fileformat/FfLog.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::ColorExchange;
using DataStorage::DataChannel;

namespace {

// The numbers are what the file stores, so an existing one must keep its value. ReadValueRecord
// accepts the range from kBool to kDateTime, so a code added at the end also needs that check
// widened, besides its cases in CodeOf, WriteOne and ReadOne. 0 stays free, as CodeOf returns it
// for a type without a code.
enum Code : uint16_t {
    kBool = 1,
    kInt8 = 2,
    kUInt8 = 3,
    kInt16 = 4,
    kUInt16 = 5,
    kInt32 = 6,
    kUInt32 = 7,
    kInt64 = 8,
    kUInt64 = 9,
    kFloat = 10,
    kDouble = 11,
    // Read only: CodeOf never returns it and WriteOne has no case for it, so a channel read in
    // this form is stored as kChannel when saved again.
    kOldChannel = 12,
    kBytes = 13,
    kString = 14,
    kColor = 15,
    kChannel = 16,
    kLongBytes = 17,
    kLongString = 18,
    kDate = 19,
    kTime = 20,
    kDateTime = 21,
};
// Set in the code word when an element count and several values follow. A list of three strings
// starts with 0x800E (0x8000 | 14) and then the count 3; a single string has 0x000E and no count.
constexpr uint16_t kListBit = 0x8000;

// The code of a value; 0 for one no code holds.
uint16_t CodeOf(const QVariant& v)
{
    const int type = v.userType();
    switch (type) {
    case QMetaType::Bool: return kBool;
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::SChar: return kInt8;
    case QMetaType::UChar: return kUInt8;
    case QMetaType::Short: return kInt16;
    case QMetaType::UShort: return kUInt16;
    case QMetaType::Int: return kInt32;
    case QMetaType::UInt: return kUInt32;
    case QMetaType::Long:
    case QMetaType::LongLong: return kInt64;
    case QMetaType::ULong:
    case QMetaType::ULongLong: return kUInt64;
    case QMetaType::Float: return kFloat;
    case QMetaType::Double: return kDouble;
    // Bytes or text with a zero inside take the long form, which stores a length up front. The
    // text "ab" gets kString, while "a", 0, "b" gets kLongString with the count 3 and six bytes of
    // UTF-16.
    case QMetaType::QByteArray: return v.toByteArray().contains('\0') ? kLongBytes : kBytes;
    case QMetaType::QString: return v.toString().contains(QChar(0)) ? kLongString : kString;
    case QMetaType::QColor: return kColor;
    case QMetaType::QDate: return kDate;
    case QMetaType::QTime: return kTime;
    case QMetaType::QDateTime: return kDateTime;
    default: break;
    }
    // These ids are handed out when the types are registered at run time, so they cannot be case
    // labels above.
    if (type == qMetaTypeId<ColorExchange>())
        return kColor;
    if (type == ChannelVariantType())
        return kChannel;
    return 0;
}

// One value of the code into raw (channels and colours go to out directly,
// after raw is flushed).
int64_t WriteOne(ZorpaFileStruct& out, uint16_t code, const QVariant& v)
{
    switch (code) {
    case kBool: return out.WriteByte(v.toBool() ? 1 : 0);
    case kInt8: return out.WriteByte(uint8_t(v.userType() == QMetaType::QChar ? v.toChar().unicode() : v.toInt()));
    case kUInt8: return out.WriteByte(uint8_t(v.toUInt()));
    case kInt16: return out.WriteUInt16(uint16_t(int16_t(v.toInt())));
    case kUInt16: return out.WriteUInt16(uint16_t(v.toUInt()));
    case kInt32: return out.WriteUInt32(uint32_t(v.toInt()));
    case kUInt32: return out.WriteUInt32(v.toUInt());
    case kInt64: return out.WriteUInt64(uint64_t(v.toLongLong()));
    case kUInt64: return out.WriteUInt64(v.toULongLong());
    case kFloat: return out.WriteFloat(v.toFloat());
    case kDouble: return out.WriteDouble(v.toDouble());
    case kBytes: return out.WriteByteString(v.toByteArray());
    case kString: return out.WriteUtf16String(v.toString());
    case kLongBytes: {
        const QByteArray b = v.toByteArray();
        const int64_t n = out.WriteUInt32(uint32_t(b.size()));
        return n + out.WriteRawBytes(b.constData(), b.size());
    }
    case kLongString: {
        const QString s = v.toString();
        // The count is in UTF-16 units, not bytes; ReadOne doubles it in the same way.
        const int64_t n = out.WriteUInt32(uint32_t(s.size()));
        return n + out.WriteRawBytes(s.constData(), int64_t(s.size()) * 2);
    }
    case kDate: {
        const QDate d = v.toDate();
        // An invalid date is stored as the smallest 64-bit value, which ReadOne turns back into a
        // null QDate. Zero would not do, as it is a real Julian day.
        return out.WriteUInt64(uint64_t(d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min()));
    }
    case kTime: {
        const QTime t = v.toTime();
        // An invalid time becomes -1, stored as 0xFFFFFFFF; midnight is 0 and stays distinct from
        // it.
        return out.WriteUInt32(uint32_t(t.isValid() ? t.msecsSinceStartOfDay() : -1));
    }
    case kDateTime: {
        const QDateTime dt = v.toDateTime();
        int64_t n =
            out.WriteUInt64(uint64_t(dt.isValid() ? dt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min()));
        // The time spec and offset are written for an invalid date-time too, so the value always
        // takes 13 bytes (8 + 1 + 4) and the next element of a list starts where the reader
        // expects it.
        n += out.WriteByte(uint8_t(dt.timeSpec()));
        n += out.WriteUInt32(uint32_t(dt.offsetFromUtc()));
        return n;
    }
    case kColor: {
        ColorExchange c;
        if (v.userType() == qMetaTypeId<ColorExchange>()) {
            c = v.value<ColorExchange>();
        } else {
            // A QColor needs the conversion service. Writable has checked that it is there for the
            // first value of a record, but the conversion itself can still refuse a colour; the
            // fallback then keeps the number of stored values equal to the count already written.
            const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get();
            if (!kinds || !kinds->colorOfVariant || !kinds->colorOfVariant(v, c))
                c = ColorExchange(2);
        }
        return WriteColorRecord(out, c);
    }
    case kChannel: {
        const auto ch = *static_cast<const DataChannel::shared_ptr_t*>(v.constData());
        // Writable looks only at the first value of a list, so a null channel can turn up later in
        // it. An empty channel is written in its place to keep the element count true.
        if (!ch)
            return out.WriteChannelTiles(DataChannel());
        return out.WriteChannelTiles(*ch);
    }
    default: return 0;
    }
}

// Tells whether a value can really be stored, beyond having a code: a QColor needs the conversion
// service, and a channel must be non-null and have at least one tile. WriteValueRecord asks this
// before it writes anything.
bool Writable(uint16_t code, const QVariant& v)
{
    if (code == kColor && v.userType() == QMetaType::QColor)
        return NativeLayerKinds::Get() != nullptr && NativeLayerKinds::Get()->colorOfVariant != nullptr;
    if (code == kChannel) {
        const auto ch = *static_cast<const DataChannel::shared_ptr_t*>(v.constData());
        return ch && ch->tileCount() > 0;
    }
    return code != 0;
}

// Reads one value and leaves the position behind it, so that list elements can be read in a row.
// The 8 and 16 bit integers come back as int, so saving them again stores them as kInt32. tiles
// may be null as long as the record holds no channel.
QVariant ReadOne(BlockFileStruct& in, uint16_t code, ZorpaTileTable* tiles, int64_t recordStart)
{
    switch (code) {
    case kBool: return QVariant(in.ReadByte() != 0);
    // The cast through int8_t restores the sign: the byte 0xFF gives -1, not 255.
    case kInt8: return QVariant(int(int8_t(in.ReadByte())));
    case kUInt8: return QVariant(int(in.ReadByte()));
    case kInt16: return QVariant(int(int16_t(in.ReadUInt16())));
    case kUInt16: return QVariant(int(in.ReadUInt16()));
    case kInt32: return QVariant(int(in.ReadUInt32()));
    case kUInt32: return QVariant(uint(in.ReadUInt32()));
    case kInt64: return QVariant(qlonglong(in.ReadUInt64()));
    case kUInt64: return QVariant(qulonglong(in.ReadUInt64()));
    case kFloat: return QVariant(in.ReadFloat());
    case kDouble: return QVariant(in.ReadDouble());
    case kBytes: return QVariant(in.ReadByteString());
    case kString: return QVariant(in.ReadUtf16String());
    case kLongBytes: return QVariant(in.ReadExactly(in.ReadUInt32()));
    case kLongString: {
        const uint32_t units = in.ReadUInt32();
        // Widened before doubling, since a damaged count such as 0x80000000 would wrap to 0 in 32
        // bits.
        const QByteArray raw = in.ReadExactly(int64_t(units) * 2);
        return QVariant(QString(reinterpret_cast<const QChar*>(raw.constData()), int(units)));
    }
    case kDate: {
        const qint64 day = qint64(in.ReadUInt64());
        return QVariant(day == std::numeric_limits<qint64>::min() ? QDate() : QDate::fromJulianDay(day));
    }
    case kTime: {
        const int32_t ms = int32_t(in.ReadUInt32());
        // A day has 86400000 ms, so 86399999 (23:59:59.999) is the last valid value. The stored -1
        // and anything else out of range give a null time.
        return QVariant(ms < 0 || ms >= 86400000 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms));
    }
    case kDateTime: {
        const qint64 ms = qint64(in.ReadUInt64());
        const int spec = in.ReadByte();
        const int32_t offset = int32_t(in.ReadUInt32());
        // Tested only after the spec and offset are read, because they are present for an invalid
        // value as well.
        if (ms == std::numeric_limits<qint64>::min())
            return QVariant(QDateTime());
        QDateTime dt;
        switch (spec) {
        case Qt::UTC: dt = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); break;
        case Qt::OffsetFromUTC: dt = QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset); break;
        // Any other spec, a named time zone included, comes back as local time. The instant is the
        // same, but the zone is not kept.
        default: dt = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime); break;
        }
        return QVariant(dt);
    }
    // A value saved from a QColor also comes back as a ColorExchange.
    case kColor: return QVariant::fromValue(ReadColorRecord(in));
    case kChannel:
    case kOldChannel: {
        if (!tiles)
            ThrowDamaged();
        DataChannel::shared_ptr_t ch;
        if (code == kChannel) {
            ch = in.ReadChannelRecord(*tiles, nullptr);
        } else {
            // The old form is uniform when what is left of the record is
            // the element size plus the nine bytes of the header.
            const int64_t at = in.Pos();
            // The old reader judges by the size of its view, so it gets one that starts at the
            // channel and ends with the record. The position of the outer view is then set to its
            // end by hand.
            BlockFileStruct rest(in, uint64_t(at), uint64_t(in.Size() - at));
            ch = rest.ReadOldChannelRecord(*tiles, nullptr);
            in.MoveTo(in.Size());
        }
        (void)recordStart;
        // The variant takes its own copy of the shared pointer, so the local ch may go out of
        // scope.
        return QVariant(ChannelVariantType(), &ch);
    }
    default: return QVariant();
    }
}

// Applied to the sections directly under the root only; a deeper section named "TMP" or "GPS" is
// written like any other.
bool SkippedSection(const QByteArray& name, bool exif)
{
    if (name == "TMP")
        return true;
    if (!exif && (name == "EXIF" || name == "IPTC" || name == "GPS" || name == "XMP"))
        return true;
    return false;
}

bool HoldsSomething(const MetaDataSection& s) { return !s.Entries().empty() || !s.Subsections().empty(); }

} // namespace

int ChannelVariantType()
{
    // Registered once, on the first call. CodeOf recognises channel values by this id, so code
    // that puts a channel into a variant has to use it too.
    static const int id = qRegisterMetaType<DataChannel::shared_ptr_t>("Zorpa::DataStorage::DataChannel::shared_ptr_t");
    return id;
}

// Writes the key, the code word, for a list the count, and then the values. Returns the bytes
// written, or 0 when the value has no stored form.
int64_t WriteValueRecord(ZorpaFileStruct& out, const QByteArray& key, const QVariant& value)
{
    const bool list = value.userType() == QMetaType::QVariantList || value.userType() == QMetaType::QStringList;
    QVariantList elements;
    if (list)
        elements = value.toList();
    else
        elements.append(value);
    // The count is stored in 16 bits, so a longer list cannot be represented. The check comes
    // before the first write, so no partial record is left behind.
    if (elements.size() > 0xFFFF)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "The metadata value %1 holds more than "
                                                                        "65535 values")
                                  .arg(QString::fromUtf8(key)));
    // An empty list has no value to take a code from and is stored as kInt32: the word 0x8006 and
    // the count 0. ReadValueRecord returns an empty list for it without looking at the code.
    uint16_t code = elements.isEmpty() ? uint16_t(kInt32) : CodeOf(elements.front());
    // A list takes the code of its first value; strings and byte arrays
    // with 0 inside make the whole list the long form.
    if (list)
        for (const QVariant& e : elements) {
            const uint16_t c = CodeOf(e);
            // Once switched to the long form, the code stays there, since neither condition
            // matches again. The long form can hold the short values as well, but not the other
            // way round.
            if ((code == kBytes && c == kLongBytes) || (code == kString && c == kLongString))
                code = c;
        }
    // Must stay ahead of the key: the result 0 tells the caller that nothing went into the file.
    if (!elements.isEmpty() && !Writable(code, elements.front())) {
        qCWarning(lcFf) << "Native document: the metadata value" << key << "of type"
                        << (elements.front().typeName() ? elements.front().typeName() : "(none)")
                        << "has no stored form and is not saved";
        return 0;
    }
    int64_t total = out.WriteByteString(key);
    total += out.WriteUInt16(uint16_t(code | (list ? kListBit : 0)));
    if (list)
        total += out.WriteUInt16(uint16_t(elements.size()));
    for (const QVariant& e : elements)
        total += WriteOne(out, code, e);
    return total;
}

// Returns false for an unknown code and leaves the position just after the header, as the length
// of such a value is not known. The section readers can go on regardless, because each of their
// records has its own view from the directory.
bool ReadValueRecord(BlockFileStruct& in, ZorpaTileTable* tiles, NativeValue& out)
{
    const int64_t start = in.Pos();
    out.key = in.ReadByteString();
    const uint16_t word = in.ReadUInt16();
    out.list = (word & kListBit) != 0;
    const int n = out.list ? in.ReadUInt16() : 1;
    out.values.clear();
    if (out.list && n == 0)
        return true;
    const uint16_t code = word & 0x7FFF;
    if (code < kBool || code > kDateTime)
        return false;
    // Every value takes at least one byte.
    in.Need(n);
    for (int i = 0; i < n; ++i)
        out.values.append(ReadOne(in, code, tiles, start));
    return true;
}

// Layout: the name, the subsections, the section's own values and last the directory that locates
// them. The running total must include every byte written, as the parent enters it as the size of
// this block.
int64_t WriteSectionBlock(ZorpaFileStruct& out, const MetaDataSection& section)
{
    if (!HoldsSomething(section))
        return 0;
    int64_t total = out.WriteByteString(section.Name());
    DirList entries;
    for (const MetaDataSection::ptr_t& sub : section.Subsections())
        if (sub)
            total += AddEntry(entries, NativeId::kSection, WriteSectionBlock(out, *sub));
    for (const MetaDataSection::Entry& e : section.Entries())
        total += AddEntry(entries, NativeId::kValue, WriteValueRecord(out, e.key, e.value));
    return total + out.WriteBlockDirectory(entries);
}

int64_t WriteMetadataBlock(ZorpaFileStruct& out, const MetaData* meta, bool exif)
{
    if (!meta || !meta->Root())
        return 0;
    // Plain pointers that own nothing: the sections belong to meta or to the local object carried
    // below, which therefore has to live until the writing loop is done.
    std::vector<const MetaDataSection*> chosen;
    for (const MetaDataSection::ptr_t& sub : meta->Root()->Subsections())
        if (sub && HoldsSomething(*sub) && !SkippedSection(sub->Name(), exif))
            chosen.push_back(sub.get());
    // "/TMP" is the state of one load, but the texts of the source's image
    // directory that every EXIF save carries (ImageDescription...) stay with
    // the EXIF values, or a later save of this file would lose them.
    MetaData carried;
    // Copies only the listed tags into a separate tree, so the rest of "/TMP" stays out of the
    // file. The section is made only once a tag is found; without one there is no carried "/TMP"
    // to write.
    if (exif)
        if (const MetaData::SectionPtr& ifd0 = meta->GetSection("/TMP/IFD0"))
            for (const char* tag : kCarriedIfd0Tags)
                if (ifd0->HasValue(tag))
                    if (MetaData::SectionPtr& target = carried.MakeSection("/TMP/IFD0"))
                        target->SetValue(tag, ifd0->GetValue(tag));
    const MetaData::SectionPtr& carriedTmp = carried.GetSection("/TMP");
    if (carriedTmp)
        chosen.push_back(carriedTmp.get());
    if (chosen.empty())
        return 0;
    int64_t total = out.WriteByteString(QByteArray("/"));
    DirList entries;
    for (const MetaDataSection* s : chosen)
        total += AddEntry(entries, NativeId::kSection, WriteSectionBlock(out, *s));
    return total + out.WriteBlockDirectory(entries);
}

namespace {

// Returns whether a value was read here or in any section below. The top sections come in with
// depth 0, so 65 nested levels are accepted and the next one throws.
bool ReadSectionBlock(BlockFileStruct& in, ZorpaTileTable* tiles, MetaDataSection& parent, int depth)
{
    // Sections nest as deep as the file says; a limit keeps the reader's
    // stack bounded.
    if (depth > 64)
        ThrowDamaged();
    const BlockDirectory dir = in.ReadBlockDirectory();
    // Reading the directory moves the position, so go back to the start for the name. The entries
    // are located relative to the point just after the name, which is why base is taken there.
    in.Seek(0);
    const QByteArray name = in.ReadByteString();
    const int64_t base = in.Pos();
    // Asked before MakeSubsection, which would make the answer always true.
    const bool existed = parent.HasSubsection(name.constData());
    MetaDataSection::ptr_t& sub = parent.MakeSubsection(name.constData());
    if (!sub)
        return false;
    sub.Detach();
    bool any = false;
    for (const BlockEntry& e : dir) {
        if (e.id != NativeId::kValue && e.id != NativeId::kSection)
            continue;
        BlockFileStruct view(in, base, e);
        if (e.id == NativeId::kValue) {
            NativeValue v;
            if (ReadValueRecord(view, tiles, v)) {
                sub->SetValue(v.key.constData(), v.Variant());
                any = true;
            }
        } else if (ReadSectionBlock(view, tiles, *sub, depth + 1)) {
            any = true;
        }
    }
    // A section can be stored with no usable content, for instance when none of its values had a
    // stored form. One that was made here and stayed empty is removed again; one that was there
    // before is kept.
    if (!existed && !HoldsSomething(*parent.GetSubsection(name.constData())))
        parent.RemoveSubsection(name.constData());
    return any;
}

} // namespace

// Adds src to dst recursively. Sections and keys that only dst has are left as they are: A and B
// merged with B and C ends with A, B and C, where B was set from src.
void MergeMetaSection(MetaDataSection& dst, const MetaDataSection& src)
{
    for (const MetaDataSection::ptr_t& sub : src.Subsections()) {
        if (!sub)
            continue;
        MetaDataSection::ptr_t& target = dst.MakeSubsection(sub->Name().constData());
        if (!target)
            continue;
        // Detached before the recursion writes into it, so that another holder sharing this
        // section does not see the change.
        target.Detach();
        MergeMetaSection(*target, *sub);
    }
    for (const MetaDataSection::Entry& e : src.Entries())
        dst.SetValue(e.key.constData(), e.value);
}

// Reads into a tree of its own first and merges at the end. If the block is damaged and a read
// throws, or if nothing usable is found, holder is unchanged; in the second case the result is
// false.
bool ReadMetadataBlock(BlockFileStruct& in, ZorpaTileTable* tiles, MetaData::ptr_t& holder)
{
    const BlockDirectory dir = in.ReadBlockDirectory();
    in.Seek(0);
    in.ReadByteString(); // "/"
    const int64_t base = in.Pos();
    MetaData::ptr_t read(new MetaData());
    MetaData::SectionPtr& root = read->MakeSection("/");
    root.Detach();
    bool any = false;
    for (const BlockEntry& e : dir) {
        if (e.size == 0 || (e.id != NativeId::kValue && e.id != NativeId::kSection))
            continue;
        BlockFileStruct view(in, base, e);
        // WriteMetadataBlock puts only sections at this level, but values directly under the root
        // are accepted too.
        if (e.id == NativeId::kValue) {
            NativeValue v;
            if (ReadValueRecord(view, tiles, v)) {
                root->SetValue(v.key.constData(), v.Variant());
                any = true;
            }
        } else if (ReadSectionBlock(view, tiles, *root, 0)) {
            any = true;
        }
    }
    if (!any)
        return false;
    // Created only now that there is something to store, so a null holder stays null after a block
    // without values.
    if (!holder)
        holder.Reset(new MetaData());
    holder.Detach();
    MetaData::SectionPtr& target = holder->MakeSection("/");
    target.Detach();
    MergeMetaSection(*target, *read->Root());
    return true;
}

} // namespace Zorpa::Document::FileFormat
