// The EXIF block inside the "EXIF" chunk of WebP files: a TIFF-structured
// byte block (byte-order mark, 42, directories of 12-byte entries). The
// reader turns one into a metadata tree ("STD", "EXIF" and, when present,
// "GPS" under an unnamed "/" root); WriteExifBlock builds a little-endian
// block with IFD0 and the EXIF directory from the document metadata.
//
// Both are table-driven by WebpExifTagTable, which also says which directory
// a tag is written to and which tags feed the standard ("STD") values. The
// WebP load reads its block with ReadExifBlock; the WebP save writes its
// block with the directory writer every save shares (SaveExif.h), which
// writes EXIF dates, the GPS directory and word-aligned values, so the
// program itself no longer calls WriteExifBlock. Value sizes come from the
// one type-size table of the directory code (TagTypeSize).
//
// Reading never fails and never trusts a number of the block: every count,
// offset and value length is checked against what remains of the block
// before anything is read or allocated, and an entry whose value lies
// outside the block is left out.
#pragma once

#include "document/MetaData.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

// Field types of a directory entry.
enum ExifFieldType : uint16_t {
    kExifByte = 1,
    kExifAscii = 2,
    kExifShort = 3,
    kExifLong = 4,
    kExifRational = 5,
    kExifSByte = 6,
    kExifUndefined = 7,
    kExifSShort = 8,
    kExifSLong = 9,
    kExifSRational = 10,
    kExifFloat = 11,
    kExifDouble = 12,
};

// Directory a tag is written to.
enum class ExifDir : uint8_t {
    Image, // IFD0
    Exif,  // the EXIF directory IFD0 points to
};

struct ExifTagRow
{
    uint16_t tag;
    const char* name;
    uint16_t type;
    ExifDir dir;
    bool standard; // also feeds a "STD" value
};

// The 116 rows in ascending tag order.
const ExifTagRow* WebpExifTagTable(int& count);
// The row of a tag, or null.
const ExifTagRow* FindExifTag(uint16_t tag);
// Bytes of one value of a field type; 0 for an unknown type.
int ExifTypeSize(int type);
// "tag:" and the tag as four lower-case hexadecimal digits.
QByteArray ExifTagName(uint16_t tag);
// Name of a GPS-directory tag 0..30, or null.
const char* GpsTagTableName(uint16_t tag);

// Whole block to tree. size may be anything; bytes may be null when size is 0.
ContainerNode::ptr_t ReadExifBlock(const uint8_t* bytes, size_t size);

// Flags of WriteExifBlock: which sections besides "/EXIF" supply values.
enum ExifWriteFlags : int {
    kExifFromStd = 1,
    kExifFromIptc = 2,
    kExifFromXmp = 4,
};

// Builds the block from the metadata (null metadata: a block with only the
// pointer entry and an empty EXIF directory). errors is cleared first and
// collects "Error tag dir.\n" / "Error tag data.\n" for entries left out.
void WriteExifBlock(const MetaData* metadata, std::vector<uint8_t>& out, QString& errors, int flags);

// Inner steps, public for the tests.
namespace ExifDetail {
// Value of one 12-byte entry: entry points at it inside the block [block,
// block + blockSize); ok is false when its value lies outside the block (or
// would be too large to hold), and the entry is then to be left out.
QVariant ReadExifValue(const uint8_t* entry, bool bigEndian, const uint8_t* block, size_t blockSize, bool& ok);
// The closest fraction n/d to f (0 <= f < 1) with 1 <= d <= maxDen.
void BestRational(double f, uint32_t maxDen, uint32_t& n, uint32_t& d);
// Rationals of a value as (numerator, denominator) pairs; false when an
// element is not a finite number.
bool PackExifRationals(const QVariantList& values, bool isSigned, std::vector<uint32_t>& pairs);
// A value as a list the way both the ISO reader and the number packer see
// it: a list unchanged, a text split at blanks, anything else one element.
QVariantList ValueAsList(const QVariant& value);
} // namespace ExifDetail

} // namespace Zorpa::Document::FileFormat
