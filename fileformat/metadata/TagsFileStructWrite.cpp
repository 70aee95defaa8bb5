// Writing one container of the metadata tree as a TIFF-style IFD block:
// entries from the directory's tag table, out-of-line values in a value
// area right behind the directory, child directories (EXIF, GPS,
// Interoperability, SubIFDs) as nested blocks inside that value area, and
// the JPEG thumbnail. The block is built in two memory buffers, entries and
// values, with lists of the offset fields in each, and goes to the output
// in one write once every position in it is final.
//
// TIFF wants every value that lies outside its entry to start on a word
// boundary. The directory part of a block has an even size, so each value,
// thumbnail and child block starts at an even position of the value area
// (a zero byte pads behind an odd-sized one), and the whole block has an
// even size: placed at an even position (behind an 8-byte header, or
// behind another block) all of its offsets are even.
#include "fileformat/metadata/TagsFileStruct.h"

#include "fileformat/FileFormatError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace Zorpa::Document::FileFormat {

namespace {

[[noreturn]] void ThrowWriteError()
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
}

enum class DirectoryKind { Tiff, Exif, Gps, Interop };

DirectoryKind KindOf(const QByteArray& name)
{
    if (name == "EXIF")
        return DirectoryKind::Exif;
    if (name == "GPS")
        return DirectoryKind::Gps;
    if (name == "Interoperability")
        return DirectoryKind::Interop;
    return DirectoryKind::Tiff;
}

// A memory buffer opened for reading and writing, wrapped in a stream of a
// given byte order.
struct MemoryStream
{
    explicit MemoryStream(uint16_t order) : stream(&buffer, order) { buffer.open(QIODevice::ReadWrite); }
    QBuffer buffer;
    TagsFileStruct stream;
};

uint16_t OrderOf(const BaseReadWrite& s) { return s.Swaps() ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian; }

// Bytes of one value element of a field type; types the writer does not
// know are written as bytes.
int ElementBytes(int type)
{
    const int size = TagTypeSize(type);
    return size > 0 ? size : 1;
}

// Moves to the end of the value area and pads it to an even size, so the
// next value starts on a word boundary. Returns that start.
int64_t AlignedValueEnd(BaseReadWrite& values)
{
    values.Seek(values.Size());
    if (values.Size() % 2 != 0) {
        const char zero = 0;
        if (values.WriteRawBytes(&zero, 1) != 1)
            ThrowWriteError();
    }
    return values.Size();
}

// Adds an offset field position that must fit the 32-bit offsets of the
// format; a block that grows past 4 GiB cannot be addressed.
uint32_t Position32(int64_t position)
{
    if (position < 0 || position > int64_t(std::numeric_limits<uint32_t>::max()))
        ThrowWriteError();
    return uint32_t(position);
}

// Writes count values of an entry in type into w.
void WriteValues(const DataNode& t, int type, int64_t count, BaseReadWrite& w)
{
    auto valueAt = [&t](int64_t i) { return i < t.ValueCount() ? t.ValueAt(int(i)) : QVariant(); };
    switch (type) {
    case TagTypeShort:
        for (int64_t i = 0; i < count; ++i)
            w.WriteUInt16(uint16_t(valueAt(i).toUInt()));
        break;
    case TagTypeSShort:
        for (int64_t i = 0; i < count; ++i)
            w.WriteUInt16(uint16_t(int16_t(valueAt(i).toInt())));
        break;
    case TagTypeLong:
    case TagTypeIfd:
        for (int64_t i = 0; i < count; ++i)
            w.WriteUInt32(valueAt(i).toUInt());
        break;
    case TagTypeSLong:
        for (int64_t i = 0; i < count; ++i)
            w.WriteUInt32(uint32_t(valueAt(i).toInt()));
        break;
    case TagTypeRational:
    case TagTypeSRational:
        for (int64_t i = 0; i < count; ++i) {
            double x = valueAt(i).toDouble();
            // An unsigned rational cannot hold a negative value; NaN fails
            // the test as well.
            if (type == TagTypeRational && !(x > 0.0))
                x = 0.0;
            const auto [num, den] = TagsFileStruct::DoubleToRational(x);
            w.WriteUInt32(uint32_t(num));
            w.WriteUInt32(uint32_t(den));
        }
        break;
    case TagTypeFloat:
        for (int64_t i = 0; i < count; ++i)
            w.WriteFloat(float(valueAt(i).toDouble()));
        break;
    case TagTypeDouble:
        for (int64_t i = 0; i < count; ++i)
            w.WriteDouble(valueAt(i).toDouble());
        break;
    case TagTypeSByte: {
        QByteArray bytes(int(count), '\0');
        for (int64_t i = 0; i < count; ++i)
            bytes[int(i)] = char(t.ByteAt(int(i)));
        w.WriteRawBytes(bytes.constData(), bytes.size());
        break;
    }
    default: { // BYTE, ASCII, UNDEFINED and types the writer does not know
        QByteArray bytes(int(count), '\0');
        if (t.ValueAt(0).type() == QVariant::ByteArray) {
            for (int64_t i = 0; i < count; ++i)
                bytes[int(i)] = char(t.ByteAt(int(i)));
        } else {
            for (int64_t i = 0; i < count; ++i)
                bytes[int(i)] = char(valueAt(i).toUInt() & 0xFF);
        }
        w.WriteRawBytes(bytes.constData(), bytes.size());
        break;
    }
    }
}

// The reader turns an ASCII or UNICODE user comment into text; written as
// the bare text it would lose the 8-byte character code that tells other
// readers what the bytes are. Text that is all ASCII gets the "ASCII" code,
// anything else "UNICODE" and UTF-16 in the block's byte order, which is how
// the reader decodes it.
void EncodeUserComment(const QString& text, uint16_t order, const DataNode::ptr_t& entry)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    QByteArray bytes;
    if (ascii) {
        bytes = QByteArray("ASCII\0\0\0", 8) + text.toLatin1();
    } else {
        bytes = QByteArray("UNICODE\0", 8);
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (order == BaseReadWrite::BigEndian)
                bytes.append(char(u >> 8)).append(char(u & 0xFF));
            else
                bytes.append(char(u & 0xFF)).append(char(u >> 8));
        }
    }
    entry->values = {bytes};
    entry->SetAttribute("Length", uint32_t(bytes.size()));
}

// The closest fraction to x whose numerator and denominator fit in 31 bits,
// from the continued fraction of |x| and the last semiconvergent that still
// fits.
std::pair<int64_t, int64_t> BestBoundedFraction(double x)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const double ax = std::fabs(x);
    int64_t h0 = 0, h1 = 1, k0 = 1, k1 = 0; // the two previous convergents
    std::pair<int64_t, int64_t> best{0, 1};
    auto error = [ax](int64_t h, int64_t k) { return std::fabs(ax - double(h) / double(k)); };
    double r = ax;
    for (int i = 0; i < 64; ++i) {
        const double whole = std::floor(r);
        if (whole > double(kMax))
            break;
        const int64_t a = int64_t(whole);
        const int64_t h2 = a * h1 + h0;
        const int64_t k2 = a * k1 + k0;
        if (h2 > kMax || k2 > kMax) {
            const int64_t th = h1 ? (kMax - h0) / h1 : a;
            const int64_t tk = k1 ? (kMax - k0) / k1 : a;
            const int64_t t = std::min(th, tk);
            if (t > 0 && error(t * h1 + h0, t * k1 + k0) < error(best.first, best.second))
                best = {t * h1 + h0, t * k1 + k0};
            break;
        }
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        best = {h1, k1};
        const double fraction = r - whole;
        if (fraction <= 0.0 || error(h1, k1) == 0.0)
            break;
        r = 1.0 / fraction;
    }
    if (x < 0)
        best.first = -best.first;
    return best;
}

} // namespace

std::pair<int32_t, int32_t> TagsFileStruct::DoubleToRational(double x)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The reader turns n/0 into an infinity and 0/0 into 0; writing them the
    // same way keeps a value read from a file as it was.
    if (std::isnan(x))
        return {0, 1};
    if (std::isinf(x))
        return {x > 0 ? 1 : -1, 0};
    // Beyond the 32-bit range the nearest representable fraction is the
    // largest numerator over 1; the sign stays.
    if (std::fabs(x) >= double(kMax))
        return {x > 0 ? int32_t(kMax) : -int32_t(kMax), 1};

    int64_t a = int64_t(x); // truncation toward zero
    int64_t b = 1;
    // The refinement adds 1/f to the fraction, a continued-fraction step; it
    // reaches the tolerance in a few dozen steps for any double, the bound
    // only guards against a surprise.
    for (int step = 0; step < 64; ++step) {
        const double diff = x - double(a) / double(b);
        if (!(std::fabs(diff) > std::fabs(x) / 1000000.0))
            break;
        const double r = 1.0 / diff;
        const double rounded = r >= 0 ? r + 0.5 : r - 0.5;
        // A step whose 1/f or result needs more than 32 bits ends the
        // refinement with the best fraction so far (values below 2^-31 stay
        // 0/1, whose error is below that).
        if (std::fabs(rounded) >= double(kMax))
            break;
        const int64_t f = int64_t(rounded);
        if (f == 0)
            break;
        int64_t na = a * f + b;
        if (f < 0)
            na = -na;
        int64_t nb = b * (f < 0 ? -f : f);
        const int64_t g = std::gcd(na < 0 ? -na : na, nb);
        if (g > 1) {
            na /= g;
            nb /= g;
        }
        if (na > kMax || na < -kMax || nb > kMax || nb <= 0)
            break;
        a = na;
        b = nb;
    }
    // Each step multiplies the denominator by 1/f, so for some values the
    // refinement runs out of 32 bits before it reaches a millionth; the
    // closest fraction that fits then takes its place when it is closer.
    if (std::fabs(x - double(a) / double(b)) > std::fabs(x) / 1000000.0) {
        const auto [h, k] = BestBoundedFraction(x);
        if (std::fabs(x - double(h) / double(k)) < std::fabs(x - double(a) / double(b))) {
            a = h;
            b = k;
        }
    }
    if (a < 0 && b < 0) {
        a = -a;
        b = -b;
    }
    return {int32_t(a), int32_t(b)};
}

bool TagsFileStruct::MakeIfdEntry(const DataNode::ptr_t& source, const DataNode::ptr_t& entry,
                                  const TagTableEntry* table, int rows)
{
    const TagTableEntry* row = FindTagTableRow(table, rows, source->name);
    if (!row)
        return false;
    entry->name = row->name;
    entry->SetAttribute("Id", int(row->id));
    entry->SetAttribute("Length", uint32_t(row->count));

    auto bytesEntry = [&](int type) {
        const QByteArray bytes = source->ValueAt(0).toByteArray(); // text as UTF-8
        entry->SetAttribute("Type", type);
        entry->values = {bytes};
        entry->SetAttribute("Length", uint32_t(bytes.size()));
    };
    auto numericEntry = [&](int type, auto convert) {
        entry->SetAttribute("Type", type);
        if (source->ValueCount() == 0)
            return; // written with the row's count and zeros
        // Numbers given as one text ("10 20 30") are its words.
        QVariantList given = source->values;
        if (given.size() == 1 && given.front().type() == QVariant::String) {
            const QStringList words = given.front().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty()) {
                given.clear();
                for (const QString& word : words)
                    given.append(word);
            }
        }
        QVariantList values;
        values.reserve(given.size());
        for (const QVariant& v : given)
            values.append(convert(v));
        entry->values = values;
        entry->SetAttribute("Length", uint32_t(values.size()));
    };
    const auto asUnsigned = [](const QVariant& v) { return QVariant(v.toUInt()); };
    const auto asSigned = [](const QVariant& v) { return QVariant(v.toInt()); };
    const auto asDouble = [](const QVariant& v) { return QVariant(v.toDouble()); };

    switch (row->types) {
    case TagTypes::Byte: bytesEntry(TagTypeByte); break;
    case TagTypes::Ascii: bytesEntry(TagTypeAscii); break;
    case TagTypes::Short:
    case TagTypes::Byte | TagTypes::Short: numericEntry(TagTypeShort, asUnsigned); break;
    case TagTypes::Long:
    case TagTypes::Short | TagTypes::Long: numericEntry(TagTypeLong, asUnsigned); break;
    case TagTypes::Rational: numericEntry(TagTypeRational, asDouble); break;
    case TagTypes::SByte: bytesEntry(TagTypeSByte); break;
    case TagTypes::Undefined: bytesEntry(TagTypeUndefined); break;
    case TagTypes::SShort: numericEntry(TagTypeSShort, asSigned); break;
    case TagTypes::SLong: numericEntry(TagTypeSLong, asSigned); break;
    case TagTypes::SRational: numericEntry(TagTypeSRational, asDouble); break;
    case TagTypes::Float: numericEntry(TagTypeFloat, asDouble); break;
    case TagTypes::Double: numericEntry(TagTypeDouble, asDouble); break;
    case TagTypes::Ifd: numericEntry(TagTypeIfd, asUnsigned); break;
    case TagTypes::DateTime: {
        // 19 characters; the twentieth byte of the entry is the NUL that
        // ByteAt gives beyond them.
        const QDateTime when = source->ValueAt(0).toDateTime();
        entry->SetAttribute("Type", int(TagTypeAscii));
        entry->values = {when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1()};
        entry->SetAttribute("Length", 20u);
        break;
    }
    default: return false;
    }
    return true;
}

int64_t TagsFileStruct::WriteIfdEntry(const DataNode::ptr_t& entry, BaseReadWrite& entries, BaseReadWrite& values)
{
    const int type = entry->GetAttribute("Type").toInt();
    const int64_t count = entry->GetAttribute("Length").toUInt();
    const int64_t bytes = count * ElementBytes(type);
    if (bytes > std::numeric_limits<int>::max())
        ThrowWriteError();

    entries.Seek(entries.Size());
    entries.WriteUInt16(uint16_t(entry->GetAttribute("Id").toInt()));
    entries.WriteUInt16(uint16_t(type));
    entries.WriteUInt32(uint32_t(count));

    // The values in the entries' byte order, then in place or out of line.
    MemoryStream value(OrderOf(entries));
    WriteValues(*entry, type, count, value.stream);
    const QByteArray& data = value.buffer.data();
    const bool alwaysOutOfLine = type == TagTypeRational || type == TagTypeSRational || type == TagTypeDouble;
    if (!alwaysOutOfLine && data.size() <= 4) {
        char field[4] = {0, 0, 0, 0};
        std::memcpy(field, data.constData(), size_t(data.size()));
        entries.WriteRawBytes(field, 4);
        return 0;
    }
    const int64_t r = entries.Size();
    entries.WriteUInt32(Position32(AlignedValueEnd(values)));
    values.WriteRawBytes(data.constData(), data.size());
    return r;
}

int64_t TagsFileStruct::WriteSubIfdPointer(const QByteArray& childName, const QByteArray& childBlock,
                                           const OffsetList& childOffsets, BaseReadWrite& entries,
                                           BaseReadWrite& values, OffsetList& valueOffsets)
{
    uint16_t tag = 0;
    if (childName == "EXIF")
        tag = kTagExifIfd;
    else if (childName == "GPS")
        tag = kTagGpsIfd;
    else if (childName == "Interoperability")
        tag = kTagInteroperabilityIfd;
    else if (childName.startsWith("SubIFD"))
        tag = kTagSubIfds;
    else
        return 0;

    entries.Seek(entries.Size());
    entries.WriteUInt16(tag);
    entries.WriteUInt16(TagTypeLong);
    entries.WriteUInt32(1);
    const int64_t r = entries.Size();
    const uint32_t c = Position32(AlignedValueEnd(values));
    entries.WriteUInt32(c);

    // Offsets inside the child block count from the block's start; in the
    // value area they count from its start, c bytes earlier.
    QByteArray block = childBlock;
    QBuffer blockBuffer(&block);
    blockBuffer.open(QIODevice::ReadWrite);
    TagsFileStruct b(&blockBuffer, OrderOf(values));
    for (uint32_t q : childOffsets) {
        int64_t at = q;
        const uint32_t v = b.ReadUInt32At(at);
        b.Seek(q);
        b.WriteUInt32(Position32(int64_t(c) + v));
        valueOffsets.push_back(Position32(int64_t(c) + q));
    }
    blockBuffer.close();
    values.Seek(c);
    values.WriteRawBytes(block.constData(), block.size());
    return r;
}

namespace {

// Sorts the n entry records that follow the 2-byte count in `entries` by tag
// (stable) and moves the recorded positions inside them along.
void SortEntriesByTag(QByteArray& entries, uint16_t order, int n, TagsFileStruct::OffsetList& positions,
                      int64_t& stripOffsetsAt, int64_t& stripCountsAt)
{
    if (n < 2 || entries.size() < 2 + 12 * int64_t(n))
        return;
    const auto* raw = reinterpret_cast<const uint8_t*>(entries.constData()) + 2;
    auto tagOf = [&](int k) {
        const uint8_t* p = raw + 12 * size_t(k);
        return order == BaseReadWrite::LittleEndian ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
    };
    std::vector<int> byTag(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        byTag[size_t(k)] = k;
    std::stable_sort(byTag.begin(), byTag.end(), [&](int a, int b) { return tagOf(a) < tagOf(b); });
    std::vector<int> newIndex(static_cast<size_t>(n));
    bool moved = false;
    for (int k = 0; k < n; ++k) {
        newIndex[size_t(byTag[size_t(k)])] = k;
        moved = moved || byTag[size_t(k)] != k;
    }
    if (!moved)
        return;
    QByteArray sorted = entries.left(2);
    for (int k = 0; k < n; ++k)
        sorted.append(entries.constData() + 2 + 12 * byTag[size_t(k)], 12);
    sorted.append(entries.mid(2 + 12 * n));
    entries = sorted;
    auto move = [&](int64_t at) -> int64_t {
        if (at < 2 || at >= 2 + 12 * int64_t(n))
            return at;
        const int64_t k = (at - 2) / 12;
        return 2 + 12 * int64_t(newIndex[size_t(k)]) + (at - 2) % 12;
    };
    for (uint32_t& q : positions)
        q = uint32_t(move(q));
    stripOffsetsAt = move(stripOffsetsAt);
    stripCountsAt = move(stripCountsAt);
}

} // namespace

int TagsFileStruct::WriteExifIfds(const ContainerNode::ptr_t& container, BaseReadWrite& out, OffsetList& offsets,
                                  uint32_t& nextIfdPosition)
{
    uint32_t unusedOffsets = 0;
    uint32_t unusedCounts = 0;
    return WriteExifIfds(container, out, offsets, nextIfdPosition, unusedOffsets, unusedCounts);
}

int TagsFileStruct::WriteExifIfds(const ContainerNode::ptr_t& container, BaseReadWrite& out, OffsetList& offsets,
                                  uint32_t& nextIfdPosition, uint32_t& stripOffsetsPosition,
                                  uint32_t& stripByteCountsPosition)
{
    const DirectoryKind kind = KindOf(container->name);
    const uint16_t order = OrderOf(out);
    MemoryStream entriesStream(order);
    MemoryStream valuesStream(order);
    BaseReadWrite& e = entriesStream.stream;
    BaseReadWrite& v = valuesStream.stream;
    e.WriteUInt16(0);
    OffsetList le;
    OffsetList lv;
    int n = 0;

    // Where the strip (tile) offsets and byte counts went: a position in E,
    // and whether the values lie in the value area.
    int64_t stripOffsetsAt = -1;
    int64_t stripCountsAt = -1;
    bool stripOffsetsOutOfLine = false;
    bool stripCountsOutOfLine = false;

    auto writeEntry = [&](const DataNode::ptr_t& t) {
        const int64_t r = WriteIfdEntry(t, e, v);
        if (r != 0)
            le.push_back(Position32(r));
        ++n;
        const int id = t->GetAttribute("Id").toInt();
        if (id == kTagStripOffsets || id == kTagTileOffsets) {
            stripOffsetsAt = r != 0 ? r : e.Size() - 4;
            stripOffsetsOutOfLine = r != 0;
        } else if (id == kTagStripByteCounts || id == kTagTileByteCounts) {
            stripCountsAt = r != 0 ? r : e.Size() - 4;
            stripCountsOutOfLine = r != 0;
        }
    };

    for (const DataNode::ptr_t& s : container->data) {
        auto t = DataNode::Create();
        switch (kind) {
        case DirectoryKind::Exif:
            if (MakeIfdEntry(s, t, ExifTagTable, ExifTagTableRows)) {
                if (t->name == "UserComment" && s->ValueAt(0).type() == QVariant::String)
                    EncodeUserComment(s->ValueAt(0).toString(), order, t);
                writeEntry(t);
            }
            break;
        case DirectoryKind::Gps:
            if (s->name == "GPSVersionID") {
                // The dotted text "2.2.0.0" back to four bytes. The text is
                // split at the dots rather than read digit by digit, so the
                // "-1.0.0.0" that the reader makes of a byte 255 and numbers
                // of two digits come back as they were; parts the text lacks
                // give 0.
                const QStringList parts = s->ValueAt(0).toString().split(QLatin1Char('.'));
                QByteArray version(4, '\0');
                for (int i = 0; i < 4 && i < parts.size(); ++i) {
                    bool ok = false;
                    const int value = parts.at(i).trimmed().toInt(&ok);
                    if (ok)
                        version[i] = char(value & 0xFF);
                }
                t->name = "GPSVersionID";
                t->SetAttribute("Id", 0);
                t->SetAttribute("Type", int(TagTypeByte));
                t->SetAttribute("Length", 4u);
                t->values = {version};
                writeEntry(t);
            } else if (MakeIfdEntry(s, t, GpsTagTable, GpsTagTableRows)) {
                writeEntry(t);
            }
            break;
        case DirectoryKind::Interop:
            if (MakeIfdEntry(s, t, InteropTagTable, InteropTagTableRows))
                writeEntry(t);
            break;
        case DirectoryKind::Tiff:
            if (MakeIfdEntry(s, t, TiffTagTable, TiffTagTableRows)) {
                writeEntry(t);
            } else if (s->name == "JPEGInterchangeFormatArray") {
                const QByteArray jpeg = s->ValueAt(0).toByteArray();
                le.push_back(Position32(e.Size() + 8));
                auto pointer = DataNode::Create("JPEGInterchangeFormat");
                pointer->SetAttribute("Id", int(kTagJpegInterchangeFormat));
                pointer->SetAttribute("Length", 1u);
                pointer->SetAttribute("Type", int(TagTypeLong));
                const int64_t jpegAt = AlignedValueEnd(v);
                pointer->SetValue(Position32(jpegAt));
                WriteIfdEntry(pointer, e, v);
                pointer->name = "JPEGInterchangeFormatLength";
                pointer->SetAttribute("Id", int(kTagJpegInterchangeFormatLength));
                pointer->SetValue(uint32_t(jpeg.size()));
                WriteIfdEntry(pointer, e, v);
                v.Seek(jpegAt);
                v.WriteRawBytes(jpeg.constData(), jpeg.size());
                n += 2;
            }
            break;
        }
    }

    for (const ContainerNode::ptr_t& child : container->containers) {
        MemoryStream block(order);
        OffsetList childOffsets;
        uint32_t unused = 0;
        const int m = WriteExifIfds(child, block.stream, childOffsets, unused);
        if (m > 0) {
            const int64_t r = WriteSubIfdPointer(child->name, block.buffer.data(), childOffsets, e, v, lv);
            if (r != 0) {
                le.push_back(Position32(r));
                ++n;
            }
        }
    }

    if (n == 0)
        return 0;
    if (n > 0xFFFF)
        ThrowWriteError(); // the entry count is 16 bits

    // Readers expect the entries of a directory in ascending tag order; the
    // container's order (and the sub-directory pointers added last) is not.
    // The 12-byte records are sorted in place and every position recorded in
    // them moves with its record; the value area stays as it was written.
    SortEntriesByTag(entriesStream.buffer.buffer(), order, n, le, stripOffsetsAt, stripCountsAt);

    // The block ends on a word boundary, so a block written behind it
    // starts on one too.
    AlignedValueEnd(v);
    const int64_t f = out.Size();
    e.Seek(0);
    e.WriteUInt16(uint16_t(n));
    e.Seek(e.Size());
    nextIfdPosition = Position32(f + e.Size());
    e.WriteUInt32(0);
    const int64_t g = e.Size();
    // Every position must fit in 32 bits once the block sits at f.
    Position32(f + g + v.Size());

    stripOffsetsPosition = 0;
    stripByteCountsPosition = 0;
    auto finalStripPosition = [&](int64_t at, bool outOfLine) -> uint32_t {
        if (at < 0)
            return 0;
        if (outOfLine) {
            int64_t where = at;
            at = g + e.ReadUInt32At(where);
        }
        return Position32(f + at);
    };
    stripOffsetsPosition = finalStripPosition(stripOffsetsAt, stripOffsetsOutOfLine);
    stripByteCountsPosition = finalStripPosition(stripCountsAt, stripCountsOutOfLine);

    for (uint32_t q : le) {
        int64_t at = q;
        const uint32_t value = e.ReadUInt32At(at);
        e.Seek(q);
        e.WriteUInt32(Position32(f + g + value));
        offsets.push_back(Position32(f + q));
    }
    for (uint32_t p : lv) {
        int64_t at = p;
        const uint32_t value = v.ReadUInt32At(at);
        v.Seek(p);
        v.WriteUInt32(Position32(f + g + value));
        offsets.push_back(Position32(f + g + p));
    }

    QByteArray block = entriesStream.buffer.data();
    block.append(valuesStream.buffer.data());
    out.Seek(out.Size());
    if (out.WriteRawBytes(block.constData(), block.size()) != block.size())
        ThrowWriteError();
    return n;
}

} // namespace Zorpa::Document::FileFormat
