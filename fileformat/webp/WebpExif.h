// The EXIF block inside the "EXIF" chunk of WebP files: a TIFF-structured
// byte block (byte-order mark, 42, directories of 12-byte entries). The
// reader turns one into a metadata tree ("STD", "EXIF" and, when present,
// "GPS" under an unnamed "/" root). The WebP save writes its block with the
// directory writer every save shares (SaveExif.h).
//
// The reader is table-driven by WebpExifTagTable, which also says which
// tags feed the standard ("STD") values. It walks the block with the shared
// directory core (IfdWalk.h): its byte order and bounds, its entries, the
// one type-size table (TagTypeSize) and the visit check; where the block is
// cut it gives the damage record the directory reader gives for the same
// bytes in a JPEG or a TIFF.
//
// Reading never fails and never trusts a number of the block: every count,
// offset and value length is checked against what remains of the block
// before anything is read or allocated, and an entry whose value lies
// outside the block is left out.
#pragma once

#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/metadata/IfdWalk.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <optional>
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
// "tag:" and the tag as four lower-case hexadecimal digits.
QByteArray ExifTagName(uint16_t tag);
// Name of a GPS-directory tag 0..30, or null.
const char* GpsTagTableName(uint16_t tag);

// Whole block to tree. size may be anything; bytes may be null when size is
// 0. firstStop, when given, is set to where the directory reader would stop
// in IFD0 (TagsFileStruct::StopOf), or reset when it reads whole.
ContainerNode::ptr_t ReadExifBlock(const uint8_t* bytes, size_t size, std::optional<IfdStop>* firstStop = nullptr);

// Inner steps, public for the tests.
namespace ExifDetail {
// A value as a list the way the ISO reader sees it: a list unchanged, a
// text split at blanks, anything else one element.
QVariantList ValueAsList(const QVariant& value);
} // namespace ExifDetail

} // namespace Zorpa::Document::FileFormat
