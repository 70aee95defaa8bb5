// The WebP EXIF block reader and writer: see WebpExif.h.
#include "fileformat/webp/WebpExif.h"

#include "fileformat/FfLog.h"
#include "fileformat/metadata/TagTables.h"
#include "fileformat/metadata/TagNaming.h"

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>

namespace Zorpa::Document::FileFormat {

namespace {

// A numeric entry holds at most this many values: each becomes a QVariant
// in a list, some twenty times the bytes it takes in the block, so a block
// of a few megabytes must not turn into gigabytes of lists.
constexpr uint32_t kMaxListValues = 65536;
// A written block stays well inside the 32-bit offsets of its entries.
constexpr uint64_t kMaxBlockBytes = 0x7FFF0000u;

constexpr uint16_t kTagIso = 0x8827;
constexpr uint16_t kTagFlash = 0x9209;
constexpr uint16_t kTagUserComment = 0x9286;

uint16_t Get16(const uint8_t* q, bool big) { return big ? uint16_t((q[0] << 8) | q[1]) : uint16_t(q[0] | (q[1] << 8)); }

uint32_t Get32(const uint8_t* q, bool big)
{
    return big ? (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | uint32_t(q[3])
               : uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16) | (uint32_t(q[3]) << 24);
}

uint64_t Get64(const uint8_t* q, bool big)
{
    const uint64_t a = Get32(q, big), b = Get32(q + 4, big);
    return big ? (a << 32) | b : (b << 32) | a;
}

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

double SafeDouble(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

QVariant ReadOne(const uint8_t* q, int type, bool big)
{
    switch (type) {
    case kExifByte: return int(q[0]);
    case kExifShort: return int(Get16(q, big));
    case kExifLong: return uint(Get32(q, big));
    case kExifSByte: return int(int8_t(q[0]));
    case kExifSShort: return int(int16_t(Get16(q, big)));
    case kExifSLong: return int(int32_t(Get32(q, big)));
    case kExifRational: return double(Get32(q, big)) / double(Get32(q + 4, big));
    case kExifSRational: return double(int32_t(Get32(q, big))) / double(int32_t(Get32(q + 4, big)));
    case kExifFloat: {
        const uint32_t bits = Get32(q, big);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case kExifDouble: {
        const uint64_t bits = Get64(q, big);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    default: return QVariant();
    }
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

// The bounds of one directory at off: false when its count or its entries
// do not fit in the block.
bool DirectoryFits(size_t blockSize, uint64_t off, bool big, const uint8_t* block, uint16_t& count)
{
    if (off > blockSize || blockSize - off < 2)
        return false;
    count = Get16(block + off, big);
    return uint64_t(count) * 12 <= blockSize - off - 2;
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

QVariant ReadExifValue(const uint8_t* entry, bool big, const uint8_t* block, size_t blockSize, bool& ok)
{
    ok = true;
    const int type = Get16(entry + 2, big);
    const uint32_t count = Get32(entry + 4, big);
    const int size = ExifTypeSize(type);
    if (size == 0)
        return QVariant();
    const uint64_t total = uint64_t(count) * uint64_t(size);
    const uint8_t* v = entry + 8;
    if (total >= 5) {
        const uint32_t off = Get32(entry + 8, big);
        if (off > blockSize || total > blockSize - off) {
            ok = false;
            return QVariant();
        }
        v = block + off;
    }
    if (type == kExifAscii) {
        if (count == 0)
            return QString();
        size_t len = count;
        if (v[count - 1] == 0)
            len = size_t(static_cast<const uint8_t*>(std::memchr(v, 0, count)) - v);
        return QString::fromLatin1(reinterpret_cast<const char*>(v), int(len));
    }
    if (type == kExifUndefined)
        return QByteArray(reinterpret_cast<const char*>(v), int(count));
    if (count == 1)
        return ReadOne(v, type, big);
    if (count > kMaxListValues) {
        ok = false;
        return QVariant();
    }
    QVariantList list;
    list.reserve(int(count));
    for (uint32_t i = 0; i < count; ++i)
        list.append(ReadOne(v + size_t(i) * size_t(size), type, big));
    return list;
}

void BestRational(double f, uint32_t maxDen, uint32_t& n, uint32_t& d)
{
    if (maxDen < 1)
        maxDen = 1;
    // Convergents p/q of the continued fraction of f; when the next one
    // would need a denominator above maxDen, the best semiconvergent below
    // it competes with the last convergent.
    uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = f;
    for (int guard = 0; guard < 64; ++guard) {
        const double a = std::floor(x);
        if (a > double(maxDen) || a * double(q1) + double(q0) > double(maxDen)) {
            const uint64_t k = q1 ? (maxDen - q0) / q1 : 0;
            const uint64_t ps = p0 + k * p1, qs = q0 + k * q1;
            const double es = std::fabs(double(ps) / double(qs) - f);
            const double e1 = q1 ? std::fabs(double(p1) / double(q1) - f) : 1e300;
            if (es < e1) {
                p1 = ps;
                q1 = qs;
            }
            break;
        }
        const uint64_t ai = uint64_t(a);
        const uint64_t p2 = ai * p1 + p0, q2 = ai * q1 + q0;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double rest = x - a;
        if (rest <= 0.0 || std::fabs(double(p1) / double(q1) - f) == 0.0)
            break;
        x = 1.0 / rest;
    }
    if (q1 == 0) {
        p1 = 0;
        q1 = 1;
    }
    n = uint32_t(p1);
    d = uint32_t(q1);
}

bool PackExifRationals(const QVariantList& values, bool isSigned, std::vector<uint32_t>& pairs)
{
    pairs.clear();
    for (const QVariant& e : values) {
        double x = SafeDouble(e);
        if (!std::isfinite(x))
            return false;
        if (!isSigned)
            x = std::fabs(x);
        const double ax = std::fabs(x);
        const double limit = isSigned ? 2147483647.0 : 4294967295.0;
        uint32_t num = 0, den = 1;
        if (ax >= limit) {
            num = uint32_t(limit);
        } else {
            const auto i = uint64_t(std::floor(ax));
            const double f = ax - double(i);
            if (f == 0.0) {
                num = uint32_t(i);
            } else {
                const uint64_t bound = std::min<uint64_t>(0x7FFFFFFFu / (i + 1), 10000u);
                if (bound < 1) {
                    // No room for a fraction: the nearest whole number.
                    num = uint32_t(std::min<double>(std::floor(ax + 0.5), limit));
                } else {
                    uint32_t n = 0, d = 1;
                    BestRational(f, uint32_t(bound), n, d);
                    num = uint32_t(i * d + n);
                    den = d;
                }
            }
        }
        if (x < 0)
            num = uint32_t(-int64_t(num));
        pairs.push_back(num);
        pairs.push_back(den);
    }
    return true;
}

} // namespace ExifDetail

ContainerNode::ptr_t ReadExifBlock(const uint8_t* bytes, size_t size)
{
    ReadState s;
    s.root = ContainerNode::Create("/");
    s.std = ContainerNode::Create("STD");
    s.exif = ContainerNode::Create("EXIF");
    s.root->AddContainer(s.std);
    s.root->AddContainer(s.exif);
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
    if (!found || size - p < 8)
        return s.root;
    const uint8_t* block = bytes + p;
    const size_t blockSize = size - p;
    const bool big = block[0] == 'M';
    if (Get16(block + 2, big) != 42 || Get32(block + 4, big) != 8)
        return s.root;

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
    if (!DirectoryFits(blockSize, 8, big, block, n))
        return s.root;
    for (uint16_t i = 0; i < n; ++i) {
        const uint8_t* e = block + 10 + size_t(i) * 12;
        bool ok = false;
        const QVariant v = ExifDetail::ReadExifValue(e, big, block, blockSize, ok);
        if (ok)
            plainEntry(Get16(e, big), v);
    }

    if (o.exif) {
        const uint32_t at = o.exifOff;
        if (!DirectoryFits(blockSize, at, big, block, n))
            return s.root;
        for (uint16_t i = 0; i < n; ++i) {
            const uint8_t* e = block + at + 2 + size_t(i) * 12;
            bool ok = false;
            const QVariant v = ExifDetail::ReadExifValue(e, big, block, blockSize, ok);
            if (!ok)
                continue;
            const uint16_t tag = Get16(e, big);
            if (tag == kTagIso)
                ReadIsoSensitivity(s, v);
            else if (tag == kTagFlash)
                ReadFlashFields(s, v);
            else
                plainEntry(tag, v);
        }
    }

    auto readSubDir = [&](uint32_t at, const char* name, bool gps) -> ContainerNode::ptr_t {
        uint16_t count = 0;
        if (!DirectoryFits(blockSize, at, big, block, count))
            return nullptr;
        auto c = ContainerNode::Create(name);
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t* e = block + at + 2 + size_t(i) * 12;
            bool ok = false;
            const QVariant v = ExifDetail::ReadExifValue(e, big, block, blockSize, ok);
            if (!ok)
                continue;
            const uint16_t tag = Get16(e, big);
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
        auto c = readSubDir(o.interopOff, "Interoperability", false);
        if (!c)
            return s.root;
        s.exif->AddContainer(c);
    }
    if (o.gps) {
        auto c = readSubDir(o.gpsOff, "GPS", true);
        if (!c)
            return s.root;
        s.root->AddContainer(c);
    }
    return s.root;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

struct OutEntry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    QByteArray bytes;
};

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void Append16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void Append32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void Report(QString& errors, const char* text)
{
    qCCritical(lcFf(), "%s", text);
    errors += QString::fromLatin1(text);
}

// The alias a row's value may stand under in "/STD".
const char* StdAlias(uint16_t tag)
{
    switch (tag) {
    case 0x0100: return "Width";
    case 0x0101: return "Height";
    case 0x013B: return "Author";
    case 0x8827: return "ISOSpeedRatings";
    case 0x9003: return "CreationDate";
    case 0x9286: return "Comment";
    default: return nullptr;
    }
}

QVariant FindValue(const MetaData& meta, const ExifTagRow& row, int flags)
{
    struct Source
    {
        const char* path;
        bool on;
        bool std;
    };
    const Source sources[] = {
        {"/STD", (flags & kExifFromStd) != 0, true},
        {"/EXIF", true, false},
        {"/IPTC", (flags & kExifFromIptc) != 0, false},
        {"/XMP", (flags & kExifFromXmp) != 0, false},
    };
    for (const Source& src : sources) {
        if (!src.on)
            continue;
        const MetaDataSection::ptr_t& section = meta.GetSection(src.path);
        if (!section)
            continue;
        const char* names[2] = {row.name,
                                src.std ? StdAlias(row.tag) : (row.tag == kTagIso ? "ISOSpeedRatings" : nullptr)};
        for (const char* name : names) {
            if (!name)
                continue;
            QStringList where;
            section->FindSections(name, where, false);
            // A key held only deeper down supplies nothing and ends the search.
            if (!where.isEmpty())
                return section->GetValue(name);
        }
    }
    // The reader keeps flash and ISO only in its decoded containers; build
    // the tag back from them so that a loaded file saves them again.
    if (row.tag == kTagFlash) {
        const MetaDataSection::ptr_t& f = meta.GetSection("/EXIF/Flash");
        if (f && f->HasValue("Fired: ")) {
            int v = 0;
            auto is = [&](const char* key) { return f->GetValue(key).toString() == QLatin1String("True"); };
            v |= is("Fired: ") ? 0x01 : 0;
            v |= int(SafeInt64(f->GetValue("Return: ")) & 0x06);
            const QString mode = f->GetValue("Mode: ").toString();
            v |= (mode == QLatin1String("On")     ? 1
                  : mode == QLatin1String("Off")  ? 2
                  : mode == QLatin1String("Auto") ? 3
                                                  : 0)
                 << 3;
            v |= is("Function: ") ? 0x20 : 0;
            v |= is("RedEyeMode: ") ? 0x40 : 0;
            return v;
        }
    } else if (row.tag == kTagIso) {
        const MetaDataSection::ptr_t& iso = meta.GetSection("/EXIF/PhotographicSensitivity");
        if (iso && iso->HasValue("ISO Speed")) {
            QVariantList list{iso->GetValue("ISO Speed")};
            if (iso->HasValue("ISO Latitude"))
                list.append(iso->GetValue("ISO Latitude"));
            return list;
        }
    }
    return QVariant();
}

// The value's bytes by the row's type; false (with the error noted) when
// the row is to be left out.
bool EncodeValue(const ExifTagRow& row, const QVariant& value, QByteArray& bytes, QString& errors)
{
    bytes.clear();
    switch (row.type) {
    case kExifAscii:
        bytes = value.toString().toLatin1();
        bytes.append('\0');
        return true;
    case kExifUndefined:
        if (row.tag == kTagUserComment && value.userType() == QMetaType::QString) {
            // A comment needs its 8-byte character code in front, or other
            // readers take its first eight characters for one.
            bytes = UserCommentBytes(value, false);
            return true;
        }
        bytes = value.userType() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
        return true;
    default: break;
    }
    const QVariantList list = ExifDetail::ValueAsList(value);
    if (list.isEmpty())
        return false;
    switch (row.type) {
    case kExifByte:
    case kExifSByte:
        for (const QVariant& e : list)
            bytes.append(char(uint8_t(SafeInt64(e))));
        return true;
    case kExifShort:
    case kExifSShort:
        for (const QVariant& e : list)
            Append16(bytes, uint16_t(SafeInt64(e)));
        return true;
    case kExifLong:
    case kExifSLong:
        for (const QVariant& e : list)
            Append32(bytes, uint32_t(SafeInt64(e)));
        return true;
    case kExifFloat:
        for (const QVariant& e : list) {
            double d = SafeDouble(e);
            if (std::isfinite(d))
                d = std::max(-double(FLT_MAX), std::min(double(FLT_MAX), d));
            const float f = float(d);
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            Append32(bytes, bits);
        }
        return true;
    case kExifDouble:
        for (const QVariant& e : list) {
            const double d = SafeDouble(e);
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            Append32(bytes, uint32_t(bits));
            Append32(bytes, uint32_t(bits >> 32));
        }
        return true;
    case kExifRational:
    case kExifSRational: {
        std::vector<uint32_t> pairs;
        if (!ExifDetail::PackExifRationals(list, row.type == kExifSRational, pairs)) {
            Report(errors, "Error tag data.\n");
            return false;
        }
        for (uint32_t v : pairs)
            Append32(bytes, v);
        return true;
    }
    default: Report(errors, "Error tag data.\n"); return false;
    }
}

// One directory with its out-of-line values: entries at dirStart, values
// from the byte after its next-directory field.
void PutDirectory(std::vector<uint8_t>& out, const std::vector<OutEntry>& entries, const OutEntry* pointer)
{
    const size_t count = entries.size() + (pointer ? 1 : 0);
    const uint64_t dirStart = out.size();
    uint64_t valueAt = dirStart + 2 + 12 * count + 4;
    Put16(out, uint16_t(count));
    auto putEntry = [&](const OutEntry& e) {
        Put16(out, e.tag);
        Put16(out, e.type);
        Put32(out, e.count);
        if (e.bytes.size() <= 4) {
            for (int i = 0; i < 4; ++i)
                out.push_back(i < e.bytes.size() ? uint8_t(e.bytes[i]) : 0);
        } else {
            Put32(out, uint32_t(valueAt));
            valueAt += uint64_t(e.bytes.size());
        }
    };
    for (const OutEntry& e : entries)
        putEntry(e);
    if (pointer)
        putEntry(*pointer);
    Put32(out, 0);
    for (const OutEntry& e : entries)
        if (e.bytes.size() > 4)
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
}

uint64_t OutOfLine(const std::vector<OutEntry>& entries)
{
    uint64_t n = 0;
    for (const OutEntry& e : entries)
        if (e.bytes.size() > 4)
            n += uint64_t(e.bytes.size());
    return n;
}

} // namespace

void WriteExifBlock(const MetaData* metadata, std::vector<uint8_t>& out, QString& errors, int flags)
{
    errors.clear();
    out.clear();
    std::vector<OutEntry> ifd0, exifDir;
    std::set<uint16_t> written;
    uint64_t total = 32;
    int rows = 0;
    const ExifTagRow* table = WebpExifTagTable(rows);
    for (int r = 0; metadata && r < rows; ++r) {
        const ExifTagRow& row = table[r];
        const QVariant value = FindValue(*metadata, row, flags);
        if (!value.isValid() || value.isNull() || written.count(row.tag))
            continue;
        OutEntry e{row.tag, row.type, 0, QByteArray()};
        if (!EncodeValue(row, value, e.bytes, errors))
            continue;
        total += 12 + uint64_t(e.bytes.size());
        if (total > kMaxBlockBytes) {
            total -= 12 + uint64_t(e.bytes.size());
            Report(errors, "Error tag data.\n");
            continue;
        }
        e.count = uint32_t(e.bytes.size() / ExifTypeSize(row.type));
        switch (row.dir) {
        case ExifDir::Image: ifd0.push_back(std::move(e)); break;
        case ExifDir::Exif: exifDir.push_back(std::move(e)); break;
        default: Report(errors, "Error tag dir.\n"); continue;
        }
        written.insert(row.tag);
    }

    const uint64_t n0 = ifd0.size() + 1;
    const uint64_t exifAt = 14 + 12 * n0 + OutOfLine(ifd0);
    OutEntry pointer{kTagExifIfd, kExifLong, 1, QByteArray()};
    Append32(pointer.bytes, uint32_t(exifAt));

    out.reserve(size_t(exifAt + 6 + 12 * exifDir.size() + OutOfLine(exifDir)));
    out.push_back('I');
    out.push_back('I');
    Put16(out, 42);
    Put32(out, 8);
    PutDirectory(out, ifd0, &pointer);
    PutDirectory(out, exifDir, nullptr);
}

} // namespace Zorpa::Document::FileFormat
