// The WebP EXIF block reader: see WebpExif.h.
#include "fileformat/webp/WebpExif.h"

#include "fileformat/FfLog.h"
#include "fileformat/metadata/IfdWalk.h"
#include "fileformat/metadata/TagTables.h"
#include "fileformat/metadata/TagNaming.h"

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// A numeric entry holds at most this many values: each becomes a QVariant
// in a list, some twenty times the bytes it takes in the block, so a block
// of a few megabytes must not turn into gigabytes of lists.
constexpr uint32_t kMaxListValues = 65536;

constexpr uint16_t kTagIso = 0x8827;
constexpr uint16_t kTagFlash = 0x9209;

// A double as a 64-bit integer, truncated toward zero; NaN is 0 and the
// infinities and huge values are clamped, so no conversion is undefined.
int64_t ClampToInt64(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 9.2e18)
        return INT64_C(9200000000000000000);
    if (d <= -9.2e18)
        return -INT64_C(9200000000000000000);
    return int64_t(d);
}

// Any value as an integer without Qt's own double rounding (which is
// undefined for NaN and the infinities).
int64_t SafeInt64(const QVariant& v)
{
    const int t = v.userType();
    if (t == QMetaType::Double || t == QMetaType::Float)
        return ClampToInt64(v.toDouble());
    bool ok = false;
    const qlonglong x = v.toLongLong(&ok);
    if (ok)
        return x;
    const double d = v.toDouble(&ok);
    return ok ? ClampToInt64(d) : 0;
}

// Value of the given type at `at` of the block.
QVariant ReadOne(const IfdBytes& b, uint64_t at, int type)
{
    const size_t q = size_t(at);
    switch (type) {
    case kExifByte: return int(b.Data()[q]);
    case kExifShort: return int(b.U16(q));
    case kExifLong: return uint(b.U32(q));
    case kExifSByte: return int(int8_t(b.Data()[q]));
    case kExifSShort: return int(int16_t(b.U16(q)));
    case kExifSLong: return int(int32_t(b.U32(q)));
    case kExifRational: {
        const uint32_t numerator = b.U32(q);
        const uint32_t denominator = b.U32(q + 4);
        return double(numerator) / double(denominator);
    }
    case kExifSRational: {
        const int32_t numerator = int32_t(b.U32(q));
        const int32_t denominator = int32_t(b.U32(q + 4));
        return double(numerator) / double(denominator);
    }
    case kExifFloat: {
        const uint32_t bits = b.U32(q);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case kExifDouble: {
        const uint64_t bits = b.U64(q);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    default: return QVariant();
    }
}

// Value of one entry of the block; ok is false when its values lie outside
// the block (or would be too large to hold), and the entry is then to be
// left out. Entries of unknown types and of the IFD type give no value.
QVariant ReadEntryValue(const IfdBytes& b, const IfdEntryRef& e, bool& ok)
{
    ok = true;
    if (e.unit == 0 || e.type == TagTypeIfd)
        return QVariant();
    if (!e.inside) {
        ok = false;
        return QVariant();
    }
    const uint8_t* v = b.Data() + e.where;
    const uint32_t count = e.count;
    if (e.type == kExifAscii) {
        if (count == 0)
            return QString();
        size_t len = count;
        if (v[count - 1] == 0)
            len = size_t(static_cast<const uint8_t*>(std::memchr(v, 0, count)) - v);
        return QString::fromLatin1(reinterpret_cast<const char*>(v), int(len));
    }
    if (e.type == kExifUndefined)
        return QByteArray(reinterpret_cast<const char*>(v), int(count));
    if (count == 1)
        return ReadOne(b, e.where, e.type);
    if (count > kMaxListValues) {
        ok = false;
        return QVariant();
    }
    QVariantList list;
    list.reserve(int(count));
    for (uint32_t i = 0; i < count; ++i)
        list.append(ReadOne(b, e.where + uint64_t(i) * uint64_t(e.unit), e.type));
    return list;
}

// The tree being read: root "/" with "STD" and "EXIF".
struct ReadState
{
    ContainerNode::ptr_t root;
    ContainerNode::ptr_t std;
    ContainerNode::ptr_t exif;
};

// The standard key a table row feeds, or null.
const char* StandardKey(const ExifTagRow& row)
{
    if (!row.standard)
        return nullptr;
    switch (row.tag) {
    case 0x0100: // ImageWidth
    case 0x0101: // ImageLength
    case 0xA002: // PixelXDimension
    case 0xA003: // PixelYDimension
        return nullptr;
    case 0x013B: return "Author";
    case 0x9003: return "CreationDate";
    case 0x9286: return "Comment";
    default: return row.name;
    }
}

void StoreExifTag(ReadState& s, const ExifTagRow& row, const QVariant& value)
{
    s.exif->AddData(DataNode::Create(row.name, value));
    if (const char* key = StandardKey(row)) {
        // The first occurrence of a standard value wins.
        if (s.std->GetData(key)->IsEmpty())
            s.std->AddData(DataNode::Create(key, value));
    }
}

void ReadIsoSensitivity(ReadState& s, const QVariant& value)
{
    const QVariantList list = ExifDetail::ValueAsList(value);
    auto c = ContainerNode::Create(FindExifTag(kTagIso)->name);
    if (!list.isEmpty())
        c->AddData(DataNode::Create("ISO Speed", int(SafeInt64(list[0]))));
    if (list.size() > 1)
        c->AddData(DataNode::Create("ISO Latitude", int(SafeInt64(list[1]))));
    s.exif->AddContainer(c);
}

void ReadFlashFields(ReadState& s, const QVariant& value)
{
    const int v = int(SafeInt64(value) & 0xFF);
    static const char* const kModes[] = {"Unknown", "On", "Off", "Auto"};
    auto c = ContainerNode::Create("Flash");
    auto yes = [](bool on) { return QString::fromLatin1(on ? "True" : "False"); };
    c->AddData(DataNode::Create("Fired: ", yes(v & 0x01)));
    c->AddData(DataNode::Create("Return: ", QString::number(v & 0x06)));
    c->AddData(DataNode::Create("Mode: ", QString::fromLatin1(kModes[(v & 0x18) >> 3])));
    c->AddData(DataNode::Create("Function: ", yes(v & 0x20)));
    c->AddData(DataNode::Create("RedEyeMode: ", yes(v & 0x40)));
    s.exif->AddContainer(c);
}

struct Offsets
{
    bool exif = false, gps = false, interop = false;
    uint32_t exifOff = 0, gpsOff = 0, interopOff = 0;
};

// An offset from the entry's value; an unreadable one is not taken.
void TakeOffset(const QVariant& v, bool& found, uint32_t& off)
{
    bool ok = false;
    const uint x = v.toUInt(&ok);
    if (ok && (v.userType() == QMetaType::UInt || v.userType() == QMetaType::Int)) {
        found = true;
        off = x;
    }
}

} // namespace

namespace ExifDetail {

QVariantList ValueAsList(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantList: return value.toList();
    case QMetaType::QStringList: {
        QVariantList out;
        for (const QString& s : value.toStringList())
            out.append(s);
        return out;
    }
    case QMetaType::QString: {
        QVariantList out;
        const QStringList parts = value.toString().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& p : parts)
            out.append(p);
        return out;
    }
    default: return QVariantList{value};
    }
}

} // namespace ExifDetail

ContainerNode::ptr_t ReadExifBlock(const uint8_t* bytes, size_t size, std::optional<IfdStop>* firstStop)
{
    ReadState s;
    s.root = ContainerNode::Create("/");
    s.std = ContainerNode::Create("STD");
    s.exif = ContainerNode::Create("EXIF");
    s.root->AddContainer(s.std);
    s.root->AddContainer(s.exif);
    if (firstStop)
        firstStop->reset();
    if (!bytes || size < 2)
        return s.root;

    // Anything before the byte-order mark (an "Exif\0\0" marker) is passed over.
    size_t p = 0;
    bool found = false;
    for (; p + 1 < size; ++p) {
        if ((bytes[p] == 'I' && bytes[p + 1] == 'I') || (bytes[p] == 'M' && bytes[p + 1] == 'M')) {
            found = true;
            break;
        }
    }
    IfdBytes b;
    uint16_t magic = 0;
    uint32_t first = 0;
    // IFD0 follows the header wherever the header puts it (writers leave
    // room before it); the directory must fit the block (enter, below).
    if (!found || !IfdBytes::FromHeader(bytes + p, size - p, b, magic, first) || magic != 42 || first < 8)
        return s.root;
    // Where the directory reader would stop in IFD0: the same record as a
    // JPEG's or a TIFF's block of these bytes gives.
    if (firstStop)
        *firstStop = IfdScanDirectory(b, first, "IFD1");

    // The directories read: IFD0, the EXIF directory, its Interoperability
    // directory and the GPS directory, each once.
    IfdVisits visits;
    auto enter = [&](uint32_t at, int depth, uint16_t& count) {
        return b.DirectoryFits(at, count) && visits.Visit(at, depth, int64_t(b.Size())) == IfdVisit::Enter;
    };
    auto entryValue = [&](uint32_t at, int i, bool& ok) {
        const IfdEntryRef e = b.Entry(at, i, 0);
        return std::make_pair(e.tag, ReadEntryValue(b, e, ok));
    };

    Offsets o;
    auto plainEntry = [&](uint16_t tag, const QVariant& v) {
        if (tag == kTagExifIfd)
            TakeOffset(v, o.exif, o.exifOff);
        else if (tag == kTagGpsIfd)
            TakeOffset(v, o.gps, o.gpsOff);
        else if (tag == kTagInteroperabilityIfd)
            TakeOffset(v, o.interop, o.interopOff);
        else if (const ExifTagRow* row = FindExifTag(tag))
            StoreExifTag(s, *row, v);
        else
            s.exif->AddData(DataNode::Create(ExifTagName(tag), v));
    };

    uint16_t n = 0;
    if (!enter(first, 0, n))
        return s.root;
    for (uint16_t i = 0; i < n; ++i) {
        bool ok = false;
        const auto [tag, v] = entryValue(first, i, ok);
        if (ok)
            plainEntry(tag, v);
    }

    if (o.exif) {
        const uint32_t at = o.exifOff;
        if (!enter(at, 1, n))
            return s.root;
        for (uint16_t i = 0; i < n; ++i) {
            bool ok = false;
            const auto [tag, v] = entryValue(at, i, ok);
            if (!ok)
                continue;
            if (tag == kTagIso)
                ReadIsoSensitivity(s, v);
            else if (tag == kTagFlash)
                ReadFlashFields(s, v);
            else
                plainEntry(tag, v);
        }
    }

    auto readSubDir = [&](uint32_t at, int depth, const char* name, bool gps) -> ContainerNode::ptr_t {
        uint16_t count = 0;
        if (!enter(at, depth, count))
            return nullptr;
        auto c = ContainerNode::Create(name);
        for (uint16_t i = 0; i < count; ++i) {
            bool ok = false;
            const auto [tag, v] = entryValue(at, i, ok);
            if (!ok)
                continue;
            const char* known = nullptr;
            if (gps) {
                known = GpsTagTableName(tag);
            } else if (const ExifTagRow* row = FindExifTag(tag)) {
                known = row->name;
            }
            c->AddData(DataNode::Create(known ? QByteArray(known) : ExifTagName(tag), v));
        }
        return c;
    };
    if (o.interop) {
        auto c = readSubDir(o.interopOff, 2, "Interoperability", false);
        if (!c)
            return s.root;
        s.exif->AddContainer(c);
    }
    if (o.gps) {
        auto c = readSubDir(o.gpsOff, 1, "GPS", true);
        if (!c)
            return s.root;
        s.root->AddContainer(c);
    }
    return s.root;
}

} // namespace Zorpa::Document::FileFormat
