// Reading and writing ICC profile data: the 128-byte header, the tag
// directory entries, the tag-handler table that maps a tag signature to the
// four operations of its tag type (duplicate, free, read, write), and the
// number and date conversions of the header.
//
// All data is big-endian and goes through QDataStream in its default byte
// order. A handler marks a format error by setting the stream's status to
// ReadCorruptData (with a logged reason on "lib.cmm") and returning null; the
// profile reader then refuses the whole profile.
//
// Profiles come from files and from blocks inside image files, so every count
// and size a tag declares is checked against the bytes that remain up to the
// end of the profile before anything is allocated or read.
#pragma once

#include "cmm/ColorMath.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Zorpa::CMM {

struct sProfileHeader
{
    uint32_t size = 0;
    uint32_t cmmType = 0;
    uint32_t version = 0;
    uint32_t deviceClass = 0;
    uint32_t colorSpace = 0;
    uint32_t pcs = 0;
    uint16_t date[6] = {};
    uint32_t magic = 0;
    uint32_t platform = 0;
    uint32_t flags = 0;
    uint32_t manufacturer = 0;
    uint32_t model = 0;
    uint32_t attributes[2] = {};
    uint32_t intent = 0;
    int32_t illuminant[3] = {};
    uint32_t creator = 0;
    uint8_t reserved[44] = {}; // profile ID (16 bytes) and 28 reserved bytes
};

struct sTagEntry
{
    uint32_t signature = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// What a tag handler needs to know of the profile it belongs to.
struct sTagProfileInfo
{
    uint32_t version = 0x02300000;
    uint32_t colorSpace = IccSig("RGB ");
    uint32_t pcs = IccSig("XYZ ");
    // Declared size of the profile in bytes (0: unknown, the device's size
    // alone limits the tags).
    uint32_t profileSize = 0;
};

// Context of one tag read or write. Offsets inside a tag (lookup-table
// elements) are relative to `offset`.
struct sTagIO
{
    const sTagProfileInfo* profile = nullptr;
    QDataStream* stream = nullptr;
    uint32_t signature = 0;
    qint64 offset = 0;
    const void* object = nullptr; // the value to write
};

struct sChromaticity
{
    sCIExyY colorants[3];
};

// Tag of a type the engine does not interpret, kept byte for byte.
struct sUnknownTag
{
    static constexpr uint32_t kMarker = 0x5A5AECEC;
    uint32_t marker = kMarker;
    QByteArray bytes;
};

enum class TagFamily { Lut, Curve, XYZ, Array, Chromaticity, DateTime, Text, Unknown };
TagFamily TagFamilyOf(uint32_t signature);

enum TagOperation { kTagDuplicate = 0, kTagFree = 1, kTagRead = 2, kTagWrite = 3 };
// Operation 0 duplicates arg (or makes an empty value when arg is null), 1
// frees arg, 2 reads a new value through the sTagIO in arg (size = the
// directory size), 3 writes the value held by the sTagIO in arg (non-null
// means success; text tags receive the tag signature as size). Values by
// family: QString, sCIEXYZ, sMatrix3, sChromaticity, QDateTime, cToneCurve,
// cLUT, sUnknownTag.
void* CallTagHandler(uint32_t signature, int operation, void* arg, uint32_t size);

// Marks the stream corrupt (keeping an earlier failure as it is).
void SetCorrupt(QDataStream& s);
// Bytes that remain between pos and the end of the profile (declared size
// and device size, whichever ends first); negative when pos is past it.
qint64 BytesAvailable(const sTagIO& io, qint64 pos);

bool ReadTypeBase(QDataStream& s, uint32_t& type);
bool WriteTypeBase(QDataStream& s, uint32_t type);
bool WritePadding(QDataStream& s);

bool ReadProfileHeader(QDataStream& s, sProfileHeader& h);
bool WriteProfileHeader(QDataStream& s, const sProfileHeader& h);
bool ReadTagEntry(QDataStream& s, sTagEntry& e);
bool WriteTagEntry(QDataStream& s, const sTagEntry& e);

sCIEXYZ XYZFromFixed(const int32_t v[3]);
void XYZToFixed(const sCIEXYZ& v, int32_t out[3]);
QDateTime DateTimeFromNumber(const uint16_t v[6]);
void DateTimeToNumber(const QDateTime& dt, uint16_t out[6]);

// MD5 of RFC 1321, used for the version-4 profile ID.
struct sMD5
{
    QCryptographicHash hash{QCryptographicHash::Md5};
};
void MD5Init(sMD5& ctx);
void MD5Update(sMD5& ctx, const void* bytes, qint64 count);
void MD5Final(sMD5& ctx, uint8_t digest[16]);

// Curve and lookup-table tag types (IccLutTags.cpp).
class cToneCurve;
class cLUT;
cToneCurve* ReadCurve(const sTagIO& io, uint32_t size);
bool WriteCurve(const sTagIO& io, const cToneCurve& curve);
cLUT* ReadLutTag(const sTagIO& io, uint32_t size);
bool WriteLutTag(const sTagIO& io, const cLUT& lut);
// Every entry within 3 of the ramp round(k * 65535 / (n - 1)).
bool IsIdentityTable(const uint16_t* table, int n);

} // namespace Zorpa::CMM
