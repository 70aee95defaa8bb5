// The tag tables that the TIFF-style directory writer builds entries from:
// one constant table per directory kind (image directory, EXIF,
// Interoperability, GPS), each row giving a tag's number, the field types it
// may take, its usual value count and the node name under which the metadata
// tree holds it. A node whose name no row of its directory's table lists is
// not written.
//
// Rows stand in search order (first match wins) and names are unique within
// a table. The tables are constant-initialised, so they exist before any
// static constructor runs and can be read from any thread.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Zorpa::Document::FileFormat {

// Field types of a directory entry, plus the system's own date-time type:
// a date-time value in the tree, a 20-byte "yyyy:MM:dd HH:mm:ss" ASCII entry
// with a NUL in a file.
enum TagFieldType : int {
    TagTypeNone = 0,
    TagTypeByte = 1,
    TagTypeAscii = 2,
    TagTypeShort = 3,
    TagTypeLong = 4,
    TagTypeRational = 5,
    TagTypeSByte = 6,
    TagTypeUndefined = 7,
    TagTypeSShort = 8,
    TagTypeSLong = 9,
    TagTypeSRational = 10,
    TagTypeFloat = 11,
    TagTypeDouble = 12,
    TagTypeIfd = 13,
    TagTypeDateTime = 14,
};

// Bytes of one value of a field type (1 for BYTE, ASCII, SBYTE, UNDEFINED;
// 2 SHORT, SSHORT; 4 LONG, SLONG, FLOAT, IFD; 8 RATIONAL, SRATIONAL,
// DOUBLE); 0 for a type that is none of these. The one size table of every
// reader and writer of TIFF-structured directories.
constexpr int TagTypeSize(int type)
{
    switch (type) {
    case TagTypeByte:
    case TagTypeAscii:
    case TagTypeSByte:
    case TagTypeUndefined: return 1;
    case TagTypeShort:
    case TagTypeSShort: return 2;
    case TagTypeLong:
    case TagTypeSLong:
    case TagTypeFloat:
    case TagTypeIfd: return 4;
    case TagTypeRational:
    case TagTypeSRational:
    case TagTypeDouble: return 8;
    default: return 0;
    }
}

// Tags that the directory readers and writers treat by their number: the
// pointers to other directories and blocks, and the entries whose stored
// type is not the one they are read as.
enum TagId : quint16 {
    kTagNewSubfileType = 254,
    kTagImageWidth = 256,
    kTagImageLength = 257,
    kTagBitsPerSample = 258,
    kTagCompression = 259,
    kTagPhotometricInterpretation = 262,
    kTagSamplesPerPixel = 277,
    kTagStripOffsets = 273,
    kTagStripByteCounts = 279,
    kTagTileOffsets = 324,
    kTagTileByteCounts = 325,
    kTagSubIfds = 330,
    kTagJpegInterchangeFormat = 513,
    kTagJpegInterchangeFormatLength = 514,
    kTagXmlPacket = 700,
    // Two private tags of camera files stored with another type and count:
    // both are read as one LONG, as DNGPrivateData is.
    kTagPrivateLong7221 = 29217,
    kTagPrivateLong7250 = 29264,
    kTagCfaRepeatPatternDim = 33421,
    kTagCfaPattern = 33422,
    kTagKodakDcrPrivateIfd = 33424,
    kTagIptcNaa = 33723,
    kTagLeafPkts = 34310,
    kTagExifIfd = 34665,
    kTagGpsIfd = 34853,
    kTagMakerNote = 37500,
    kTagInteroperabilityIfd = 40965,
    kTagDngPrivateData = 50740,
    kTagZorpaPrivateDirectory = 51071,
    kTagKodakKdcPrivateIfd = 65024,
};

// Bits of NewSubfileType (tag 254).
enum NewSubfileTypeBits : quint32 {
    kSubfileReducedImage = 1,
    kSubfilePage = 2,
    kSubfileTransparencyMask = 4,
};

// Sets of field types: bit t stands for field type t.
namespace TagTypes {
constexpr quint32 Of(int type) { return quint32(1) << type; }
constexpr quint32 Byte = Of(TagTypeByte);           // 0x2
constexpr quint32 Ascii = Of(TagTypeAscii);         // 0x4
constexpr quint32 Short = Of(TagTypeShort);         // 0x8
constexpr quint32 Long = Of(TagTypeLong);           // 0x10
constexpr quint32 Rational = Of(TagTypeRational);   // 0x20
constexpr quint32 SByte = Of(TagTypeSByte);         // 0x40
constexpr quint32 Undefined = Of(TagTypeUndefined); // 0x80
constexpr quint32 SShort = Of(TagTypeSShort);       // 0x100
constexpr quint32 SLong = Of(TagTypeSLong);         // 0x200
constexpr quint32 SRational = Of(TagTypeSRational); // 0x400
constexpr quint32 Float = Of(TagTypeFloat);         // 0x800
constexpr quint32 Double = Of(TagTypeDouble);       // 0x1000
constexpr quint32 Ifd = Of(TagTypeIfd);             // 0x2000
constexpr quint32 DateTime = Of(TagTypeDateTime);   // 0x4000
} // namespace TagTypes

struct TagTableEntry
{
    quint16 id;       // tag number
    quint32 types;    // TagTypes set
    quint32 count;    // usual value count, 0: any
    const char* name; // node name in the metadata tree
};

// Directory IFD0 and every other image directory (sub-IFDs, pages).
constexpr int TiffTagTableRows = 57;
extern const TagTableEntry TiffTagTable[TiffTagTableRows];
// The EXIF directory.
constexpr int ExifTagTableRows = 64;
extern const TagTableEntry ExifTagTable[ExifTagTableRows];
// The Interoperability directory inside EXIF.
constexpr int InteropTagTableRows = 5;
extern const TagTableEntry InteropTagTable[InteropTagTableRows];
// The GPS directory.
constexpr int GpsTagTableRows = 32;
extern const TagTableEntry GpsTagTable[GpsTagTableRows];

// The first row whose name equals name byte for byte (case and length
// included), or null. A linear search: the largest table has 64 rows.
const TagTableEntry* FindTagTableRow(const TagTableEntry* table, int rows, const QByteArray& name);

} // namespace Zorpa::Document::FileFormat
