// Header and directory records, the tag-handler table and the handlers of the
// tag types that are not tables: XYZ, s15Fixed16 arrays, chromaticity, date
// and time, the three text types and uninterpreted tags.
#include "cmm/IccIO.h"

#include "cmm/CmmLog.h"
#include "cmm/LUT.h"
#include "cmm/ToneCurve.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Zorpa::CMM {

// Converts between the bytes of ICC tags and heap objects, and reads and writes the profile header
// and directory entries. CallTagHandler maps a signature to a family, and Dispatch casts the
// untyped pointer to that family's C++ type before it duplicates, frees, reads or writes. The
// typed readers here start with ReadTypeBase, check the type they find and return an object the
// caller owns. Errors collect in the stream's status, which keeps the first failure, so a run of
// reads or writes can be checked once at its end.
void SetCorrupt(QDataStream& s)
{
    // QDataStream keeps the first failure; setStatus is ignored afterwards.
    s.setStatus(QDataStream::ReadCorruptData);
}

// pos is a device position and is compared with the profile's own size, so the profile has to
// start at position 0 of the device. Without a stream or device the end counts as 0.
qint64 BytesAvailable(const sTagIO& io, qint64 pos)
{
    qint64 end = io.stream && io.stream->device() ? io.stream->device()->size() : 0;
    if (io.profile && io.profile->profileSize > 0)
        end = std::min<qint64>(end, io.profile->profileSize);
    return end - pos;
}

// The family fixes which C++ type stands behind the void pointer in CallTagHandler. Moving a
// signature to another family therefore changes the type its callers must pass and cast to.
TagFamily TagFamilyOf(uint32_t sig)
{
    switch (sig) {
    case IccSig("A2B0"):
    case IccSig("A2B1"):
    case IccSig("A2B2"):
    case IccSig("B2A0"):
    case IccSig("B2A1"):
    case IccSig("B2A2"):
    case IccSig("gamt"):
    case IccSig("pre0"):
    case IccSig("pre1"):
    case IccSig("pre2"): return TagFamily::Lut;
    case IccSig("rTRC"):
    case IccSig("gTRC"):
    case IccSig("bTRC"):
    case IccSig("kTRC"): return TagFamily::Curve;
    case IccSig("rXYZ"):
    case IccSig("gXYZ"):
    case IccSig("bXYZ"):
    case IccSig("wtpt"):
    case IccSig("bkpt"): return TagFamily::XYZ;
    case IccSig("chad"): return TagFamily::Array;
    case IccSig("chrm"): return TagFamily::Chromaticity;
    case IccSig("calt"): return TagFamily::DateTime;
    case IccSig("cprt"):
    case IccSig("desc"):
    case IccSig("dmnd"):
    case IccSig("dmdd"):
    case IccSig("vued"):
    case IccSig("targ"): return TagFamily::Text;
    // Other signatures are not an error: their bytes are carried along uninterpreted.
    default: return TagFamily::Unknown;
    }
}

// Consumes the 8 bytes that open a typed tag. The reserved word is read only to move past it, and
// a non-zero value there is accepted; a type of 0 is refused.
bool ReadTypeBase(QDataStream& s, uint32_t& type)
{
    quint32 t = 0, reserved = 0;
    s >> t >> reserved;
    type = t;
    if (s.status() != QDataStream::Ok || t == 0) {
        qCCritical(CMMLogCategory(), "Bad icTagBase\n");
        SetCorrupt(s);
        return false;
    }
    return true;
}

bool WriteTypeBase(QDataStream& s, uint32_t type)
{
    s << quint32(type) << quint32(0);
    return s.status() == QDataStream::Ok;
}

bool WritePadding(QDataStream& s)
{
    QIODevice* d = s.device();
    if (!d)
        return false;
    static const char zeros[4] = {0, 0, 0, 0};
    // The outer mask turns a result of 4 into 0. Position 130 needs 2 zero bytes, position 132
    // none.
    const int n = int((4 - (d->pos() & 3)) & 3);
    return n == 0 || s.writeRawData(zeros, n) == n;
}

// The order of the reads is the file layout: 24 bytes of leading fields, 12 of date, 32 from magic
// to intent, 12 of illuminant, 4 of creator and 44 raw bytes make 128. h is filled even when the
// result is false.
bool ReadProfileHeader(QDataStream& s, sProfileHeader& h)
{
    quint32 u[6];
    for (quint32& v : u)
        s >> v;
    h.size = u[0], h.cmmType = u[1], h.version = u[2], h.deviceClass = u[3], h.colorSpace = u[4], h.pcs = u[5];
    for (uint16_t& d : h.date)
        s >> d;
    quint32 w[8];
    for (quint32& v : w)
        s >> v;
    h.magic = w[0], h.platform = w[1], h.flags = w[2], h.manufacturer = w[3], h.model = w[4];
    h.attributes[0] = w[5], h.attributes[1] = w[6], h.intent = w[7];
    qint32 ill[3];
    s >> ill[0] >> ill[1] >> ill[2];
    std::copy(ill, ill + 3, h.illuminant);
    quint32 creator = 0;
    s >> creator;
    h.creator = creator;
    if (s.readRawData(reinterpret_cast<char*>(h.reserved), 44) != 44)
        SetCorrupt(s);
    // The status is tested once for all the reads above, together with the magic number that
    // identifies a profile.
    if (s.status() != QDataStream::Ok || h.magic != IccSig("acsp")) {
        SetCorrupt(s);
        qCCritical(CMMLogCategory(), "Corrupted profile header\n");
        return false;
    }
    return true;
}

// Mirrors the field order of ReadProfileHeader; the two must change together. The magic and size
// are written as they stand in h, so the caller has to set them first.
bool WriteProfileHeader(QDataStream& s, const sProfileHeader& h)
{
    s << h.size << h.cmmType << h.version << h.deviceClass << h.colorSpace << h.pcs;
    for (uint16_t d : h.date)
        s << d;
    s << h.magic << h.platform << h.flags << h.manufacturer << h.model << h.attributes[0] << h.attributes[1] << h.intent
      << h.illuminant[0] << h.illuminant[1] << h.illuminant[2] << h.creator;
    s.writeRawData(reinterpret_cast<const char*>(h.reserved), 44);
    return s.status() == QDataStream::Ok;
}

bool ReadTagEntry(QDataStream& s, sTagEntry& e)
{
    // Only a stream failure is reported; offset and size are passed on as stored.
    s >> e.signature >> e.offset >> e.size;
    return s.status() == QDataStream::Ok;
}

bool WriteTagEntry(QDataStream& s, const sTagEntry& e)
{
    s << e.signature << e.offset << e.size;
    return s.status() == QDataStream::Ok;
}

sCIEXYZ XYZFromFixed(const int32_t v[3])
{
    sCIEXYZ r{v[0] / 65536.0f, v[1] / 65536.0f, v[2] / 65536.0f};
    // Some profiles store XYZ on a 0..100 scale. s15.16 values stay below
    // 32768, so this ends after at most five rounds.
    while (r.X > 2.0f && r.Y > 2.0f && r.Z > 2.0f) {
        r.X *= 0.1f;
        r.Y *= 0.1f;
        r.Z *= 0.1f;
    }
    return r;
}

// Scales to s15.16, so 1.0 becomes 65536. A rescaling done by XYZFromFixed is not undone: values
// read on the 0..100 scale are written back on the smaller one.
void XYZToFixed(const sCIEXYZ& v, int32_t out[3])
{
    out[0] = RoundHalfAwaySaturated(double(v.X) * 65536.0);
    out[1] = RoundHalfAwaySaturated(double(v.Y) * 65536.0);
    out[2] = RoundHalfAwaySaturated(double(v.Z) * 65536.0);
}

// The numbers are taken as local time. A month of 13 raises no error here but yields an invalid
// QDateTime, which callers can test with isValid.
QDateTime DateTimeFromNumber(const uint16_t v[6])
{
    return QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5], 0), Qt::LocalTime);
}

void DateTimeToNumber(const QDateTime& dt, uint16_t out[6])
{
    // An empty date-time gives 0 for the date and 65535 (-1) for the time.
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Zeros do not form a valid QDate, so an empty date-time written this way is read back as
    // invalid too.
    out[0] = uint16_t(d.isValid() ? d.year() : 0);
    out[1] = uint16_t(d.isValid() ? d.month() : 0);
    out[2] = uint16_t(d.isValid() ? d.day() : 0);
    out[3] = uint16_t(t.hour());
    out[4] = uint16_t(t.minute());
    out[5] = uint16_t(t.second());
}

// Start of the sequence Init, any number of Update calls, Final. Final does not reset the hash, so
// a context needs Init again before it digests other data.
void MD5Init(sMD5& ctx) { ctx.hash.reset(); }
void MD5Update(sMD5& ctx, const void* bytes, qint64 count)
{
    // Qt takes the length as an int, so count has to fit into one; larger data can be fed in
    // several calls.
    ctx.hash.addData(static_cast<const char*>(bytes), int(count));
}
void MD5Final(sMD5& ctx, uint8_t digest[16])
{
    const QByteArray r = ctx.hash.result();
    std::copy(r.begin(), r.begin() + 16, reinterpret_cast<char*>(digest));
}

namespace {

// Logs the reason, marks the stream corrupt and returns a null of the reader's own pointer type,
// so a reader can leave with a single return statement. arg must be an unsigned long to match the
// %lu and %lx in the formats.
template <typename T>
T* Fail(QDataStream& s, const char* fmt, unsigned long arg = 0)
{
    qCCritical(CMMLogCategory(), fmt, arg);
    SetCorrupt(s);
    return nullptr;
}

// Packs two letters in the order they have as a big-endian 16-bit value: 'e', 'n' gives 0x656E.
// The uint8_t casts stop a negative char from spreading its sign bits.
inline uint16_t Sig16(char a, char b) { return uint16_t((uint8_t(a) << 8) | uint8_t(b)); }

// ---- XYZ, arrays, chromaticity, date -----------------------------------

sCIEXYZ* ReadXYZ(const sTagIO& io)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    // The second type value is read with the same layout. WriteXYZ always stores 'XYZ ', so such a
    // tag changes its type when it is written back.
    if (type != IccSig("XYZ ") && type != 0x07C3B10Cu)
        return Fail<sCIEXYZ>(s, "Bad tag signature %lx found\n", type);
    qint32 v[3];
    s >> v[0] >> v[1] >> v[2];
    if (s.status() != QDataStream::Ok)
        return nullptr;
    return new sCIEXYZ(XYZFromFixed(v));
}

bool WriteXYZ(const sTagIO& io, const sCIEXYZ& v)
{
    int32_t f[3];
    XYZToFixed(v, f);
    // The result can be ignored because a failed stream stays failed and the status is checked
    // after the last value.
    WriteTypeBase(*io.stream, IccSig("XYZ "));
    *io.stream << f[0] << f[1] << f[2];
    return io.stream->status() == QDataStream::Ok;
}

sMatrix3* ReadArray(const sTagIO& io, uint32_t size)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    if (type != IccSig("sf32"))
        return Fail<sMatrix3>(s, "Bad tag signature %lx found\n", type);
    // Nine values of 4 bytes after the 8-byte type base make 44. Sizes up to 55 still hold only
    // three whole rows of 12 bytes, and the surplus is left unread; 56 would hold a fourth.
    if (size < 44 || size > 55)
        return Fail<sMatrix3>(s, "Bad array size of %lu entries.\n", size / 12);
    // The unique_ptr frees the matrix if a read fails part way; release hands it to the caller
    // only on success.
    auto m = std::make_unique<sMatrix3>();
    for (float& f : *m) {
        qint32 v;
        s >> v;
        f = v / 65536.0f;
    }
    return s.status() == QDataStream::Ok ? m.release() : nullptr;
}

bool WriteArray(const sTagIO& io, const sMatrix3& m)
{
    WriteTypeBase(*io.stream, IccSig("sf32"));
    for (float f : m)
        *io.stream << qint32(RoundHalfAwaySaturated(double(f) * 65536.0));
    return io.stream->status() == QDataStream::Ok;
}

// Accepts exactly three channels. The colorant code is read to reach the coordinates but not kept,
// and WriteChromaticity stores 0 in its place.
sChromaticity* ReadChromaticity(const sTagIO& io)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    if (type != IccSig("chrm"))
        return Fail<sChromaticity>(s, "Bad tag signature %lx found\n", type);
    quint16 count = 0, colorant = 0;
    s >> count >> colorant;
    if (s.status() != QDataStream::Ok)
        return nullptr;
    if (count != 3)
        return Fail<sChromaticity>(s, "Bad channels count %lu.\n", count);
    auto c = std::make_unique<sChromaticity>();
    for (sCIExyY& p : c->colorants) {
        qint32 x, y;
        s >> x >> y;
        // The tag holds only x and y, so Y is set to 1. A stored 41943 becomes about 0.64.
        p = {x / 65536.0f, y / 65536.0f, 1.0f};
    }
    return s.status() == QDataStream::Ok ? c.release() : nullptr;
}

bool WriteChromaticity(const sTagIO& io, const sChromaticity& c)
{
    WriteTypeBase(*io.stream, IccSig("chrm"));
    *io.stream << quint16(3) << quint16(0);
    for (const sCIExyY& p : c.colorants)
        *io.stream << qint32(RoundHalfAwaySaturated(double(p.x) * 65536.0))
                   << qint32(RoundHalfAwaySaturated(double(p.y) * 65536.0));
    return io.stream->status() == QDataStream::Ok;
}

QDateTime* ReadDate(const sTagIO& io)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    if (type != IccSig("dtim"))
        return Fail<QDateTime>(s, "Bad tag signature %lx found\n", type);
    uint16_t v[6];
    for (uint16_t& x : v)
        s >> x;
    if (s.status() != QDataStream::Ok)
        return nullptr;
    // Numbers that form no real date still give a non-null object holding an invalid QDateTime;
    // null is kept for type and stream errors.
    return new QDateTime(DateTimeFromNumber(v));
}

bool WriteDate(const sTagIO& io, const QDateTime& dt)
{
    uint16_t v[6];
    DateTimeToNumber(dt, v);
    WriteTypeBase(*io.stream, IccSig("dtim"));
    for (uint16_t x : v)
        *io.stream << x;
    return io.stream->status() == QDataStream::Ok;
}

// ---- text ---------------------------------------------------------------

QString* ReadText(const sTagIO& io, uint32_t size)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    const qint64 avail = BytesAvailable(io, s.device()->pos());
    if (type == IccSig("text") || type == IccSig("cprt")) {
        if (size == 8)
            return new QString();
        // Testing for less than 8 first keeps the unsigned subtraction from wrapping. avail was
        // measured after the type base, so it is compared with size - 8, and this happens before
        // the buffer is allocated.
        if (size < 8 || qint64(size) - 8 > avail)
            return Fail<QString>(s, "Invalid plane text structure\n");
        QByteArray buf(int(size - 8), Qt::Uninitialized);
        if (s.readRawData(buf.data(), buf.size()) != buf.size())
            return Fail<QString>(s, "Invalid plane text structure\n");
        // The text ends at the first NUL, or at the end of the buffer if there is none.
        return new QString(QString::fromUtf8(buf.constData(), int(qstrnlen(buf.constData(), uint(buf.size())))));
    }
    if (type == IccSig("desc")) {
        quint32 count = 0;
        s >> count;
        // Type base and count take 12 bytes, so a tag of 100 bytes may declare at most 88
        // characters. avail was taken before the count was read, hence the 4 subtracted from it.
        if (s.status() != QDataStream::Ok || size < 12 || size - 12 < count || qint64(count) > avail - 4)
            return Fail<QString>(s, "Invalid TextDescriptionType structure\n");
        if (count == 0)
            return new QString();
        QByteArray buf(int(count), Qt::Uninitialized);
        if (s.readRawData(buf.data(), buf.size()) != buf.size())
            return Fail<QString>(s, "Invalid TextDescriptionType structure\n");
        return new QString(QString::fromUtf8(buf.constData(), int(qstrnlen(buf.constData(), uint(buf.size())))));
    }
    if (type == IccSig("mluc")) {
        quint32 records = 0, recordSize = 0;
        s >> records >> recordSize;
        if (s.status() != QDataStream::Ok)
            return nullptr;
        if (recordSize != 12)
            return new QString();
        // A record count that cannot fit into the profile is a broken tag,
        // not a reason to scan billions of records.
        if (qint64(records) * 12 > avail - 8)
            return new QString();
        bool chosen = false;
        quint16 lang = 0, country = 0;
        quint32 length = 0, offset = 0;
        for (quint32 i = 0; i < records; ++i) {
            quint16 l, c;
            quint32 len, off;
            s >> l >> c >> len >> off;
            if (s.status() != QDataStream::Ok)
                break;
            // The first record is kept as a fallback, and after that only English ones replace it.
            // With de-DE, en-GB, en-US the choice moves through all three and stops at the last,
            // since a kept record with country US ends the search.
            if (l != Sig16('e', 'n') && chosen)
                continue;
            chosen = true;
            lang = l, country = c, length = len, offset = off;
            if (country == Sig16('U', 'S'))
                break;
        }
        (void)lang;
        if (s.status() != QDataStream::Ok || length == 0 || offset == 0)
            return new QString();
        // Record offsets count from the start of the tag, so io.offset must hold the tag's device
        // position. The seek leaves the device wherever the string ends; a caller has to position
        // it itself for the next tag.
        const qint64 at = io.offset + offset;
        // Caps the text at 10240 UTF-16 units; a longer string is cut, not refused. The check
        // below uses the capped length.
        const quint32 bytes = std::min<quint32>(length, 20480);
        if (BytesAvailable(io, at) < qint64(bytes) || !s.device()->seek(at))
            return new QString();
        // An odd last byte is dropped by the division. Reading unit by unit lets the stream
        // convert from big-endian to the host order that fromUtf16 expects.
        std::vector<quint16> units(bytes / 2);
        for (quint16& u : units)
            s >> u;
        if (s.status() != QDataStream::Ok)
            return nullptr;
        // Many writers count a terminating NUL into the record's length; it
        // is not part of the text that is shown or compared.
        while (!units.empty() && units.back() == 0)
            units.pop_back();
        return new QString(QString::fromUtf16(reinterpret_cast<const ushort*>(units.data()), int(units.size())));
    }
    return Fail<QString>(s, "Bad tag signature %lx found\n", type);
}

bool WriteText(const sTagIO& io, const QString& text, uint32_t tagSig)
{
    QDataStream& s = *io.stream;
    const uint32_t version = io.profile ? io.profile->version : 0x02300000;
    uint32_t type;
    if (version < 0x04000000)
        type = (tagSig == IccSig("cprt") || tagSig == IccSig("targ")) ? IccSig("text") : IccSig("desc");
    else
        type = tagSig == IccSig("targ") ? IccSig("text") : IccSig("mluc");
    WriteTypeBase(s, type);
    if (type == IccSig("text")) {
        const QByteArray b = text.toLocal8Bit();
        s.writeRawData(b.constData(), b.size());
        s << quint8(0);
    } else if (type == IccSig("desc")) {
        const QByteArray b = text.toLocal8Bit();
        // The count includes the terminating NUL, so "abc" is stored with 4.
        s << quint32(b.size() + 1);
        s.writeRawData(b.constData(), b.size());
        s << quint8(0);
        static const char zeros[78] = {};
        s.writeRawData(zeros, 78); // empty Unicode and ScriptCode parts
    } else {
        // Writes a single en-US record. The text starts at 28: 8 bytes of type base, 8 of record
        // count and record size, 12 of the record. The length is in bytes without a terminator, so
        // "Hi" gives 4.
        s << quint32(1) << quint32(12) << Sig16('e', 'n') << Sig16('U', 'S') << quint32(2 * text.size()) << quint32(28);
        for (QChar c : text)
            s << quint16(c.unicode());
    }
    return s.status() == QDataStream::Ok;
}

// ---- uninterpreted ------------------------------------------------------

sUnknownTag* ReadUnknown(const sTagIO& io, uint32_t size)
{
    QDataStream& s = *io.stream;
    // All limits are tested before the buffer is resized. The last one exists because QByteArray
    // takes its size as an int.
    if (size == 0 || qint64(size) > BytesAvailable(io, s.device()->pos()) || size > uint32_t(INT32_MAX))
        return Fail<sUnknownTag>(s, "Tag of %lu bytes does not fit into the profile\n", size);
    auto t = std::make_unique<sUnknownTag>();
    t->bytes.resize(int(size));
    const int got = s.readRawData(t->bytes.data(), int(size));
    if (got <= 0)
        return Fail<sUnknownTag>(s, "Tag of %lu bytes could not be read\n", size);
    // A partial read still returns the object, so a caller must look at the stream's status as
    // well as at the pointer.
    if (got < int(size))
        s.setStatus(QDataStream::ReadPastEnd);
    return t.release();
}

// A null source yields a default-constructed value, which is how callers obtain an empty tag. The
// result belongs to the caller and goes back through Free with the same T.
template <typename T>
void* Duplicate(const void* src)
{
    return src ? new T(*static_cast<const T*>(src)) : new T();
}

template <typename T>
void Free(void* p)
{
    delete static_cast<T*>(p);
}

// Shared body of the four operations for one value type. arg is a T for duplicate and free, but an
// sTagIO for read and write. The last parameter of write receives size unchanged, which text tags
// use to carry a signature.
template <typename T>
void* Dispatch(int op, void* arg, uint32_t size, T* (*read)(const sTagIO&, uint32_t),
               bool (*write)(const sTagIO&, const T&, uint32_t))
{
    switch (op) {
    case kTagDuplicate: return Duplicate<T>(arg);
    // Null is the normal result here and does not signal a failure.
    case kTagFree: Free<T>(arg); return nullptr;
    case kTagRead: return arg ? read(*static_cast<const sTagIO*>(arg), size) : nullptr;
    case kTagWrite: {
        const sTagIO* io = static_cast<const sTagIO*>(arg);
        if (!io || !io->object || !io->stream)
            return nullptr;
        // Success returns the object that was passed in, not a new one, so the caller must not
        // free the result as a separate value.
        return write(*io, *static_cast<const T*>(io->object), size) ? const_cast<void*>(io->object) : nullptr;
    }
    default: return nullptr;
    }
}

} // namespace

// One value must go through the same family for its whole life. An object read under 'rXYZ' is an
// sCIEXYZ, and freeing it under 'cprt' would delete it as a QString. The small lambdas adapt
// readers and writers that take no size to the signature Dispatch expects.
void* CallTagHandler(uint32_t sig, int op, void* arg, uint32_t size)
{
    switch (TagFamilyOf(sig)) {
    case TagFamily::Lut:
        return Dispatch<cLUT>(op, arg, size, ReadLutTag,
                              [](const sTagIO& io, const cLUT& v, uint32_t) { return WriteLutTag(io, v); });
    case TagFamily::Curve:
        return Dispatch<cToneCurve>(op, arg, size, ReadCurve,
                                    [](const sTagIO& io, const cToneCurve& v, uint32_t) { return WriteCurve(io, v); });
    case TagFamily::XYZ:
        return Dispatch<sCIEXYZ>(
            op, arg, size, [](const sTagIO& io, uint32_t) { return ReadXYZ(io); },
            [](const sTagIO& io, const sCIEXYZ& v, uint32_t) { return WriteXYZ(io, v); });
    case TagFamily::Array:
        return Dispatch<sMatrix3>(op, arg, size, ReadArray,
                                  [](const sTagIO& io, const sMatrix3& v, uint32_t) { return WriteArray(io, v); });
    case TagFamily::Chromaticity:
        return Dispatch<sChromaticity>(
            op, arg, size, [](const sTagIO& io, uint32_t) { return ReadChromaticity(io); },
            [](const sTagIO& io, const sChromaticity& v, uint32_t) { return WriteChromaticity(io, v); });
    case TagFamily::DateTime:
        return Dispatch<QDateTime>(
            op, arg, size, [](const sTagIO& io, uint32_t) { return ReadDate(io); },
            [](const sTagIO& io, const QDateTime& v, uint32_t) { return WriteDate(io, v); });
    case TagFamily::Text:
        return Dispatch<QString>(op, arg, size, ReadText, [](const sTagIO& io, const QString& v, uint32_t tagSig) {
            // The written layout depends on the signature, so size carries it here; 0 falls back
            // to the one in the sTagIO.
            return WriteText(io, v, tagSig ? tagSig : io.signature);
        });
    case TagFamily::Unknown:
        switch (op) {
        case kTagDuplicate: {
            const sUnknownTag* src = static_cast<const sUnknownTag*>(arg);
            // The pointer arrives untyped, so the marker is compared before the bytes are copied;
            // a block without it is logged and not duplicated.
            if (src && src->marker != sUnknownTag::kMarker) {
                qCCritical(CMMLogCategory(), "destroy_sUnknownTag: invalid memory block\n");
                return nullptr;
            }
            return src ? new sUnknownTag(*src) : new sUnknownTag();
        }
        case kTagFree: delete static_cast<sUnknownTag*>(arg); return nullptr;
        case kTagRead: return arg ? ReadUnknown(*static_cast<const sTagIO*>(arg), size) : nullptr;
        case kTagWrite: {
            const sTagIO* io = static_cast<const sTagIO*>(arg);
            if (!io || !io->object || !io->stream)
                return nullptr;
            const sUnknownTag* t = static_cast<const sUnknownTag*>(io->object);
            if (t->marker != sUnknownTag::kMarker)
                return nullptr;
            // No type base is written first, because the stored bytes already begin with the one
            // that was read.
            const int n = io->stream->writeRawData(t->bytes.constData(), t->bytes.size());
            return n == t->bytes.size() && io->stream->status() == QDataStream::Ok ? const_cast<void*>(io->object)
                                                                                   : nullptr;
        }
        default: return nullptr;
        }
    }
    return nullptr;
}

} // namespace Zorpa::CMM
