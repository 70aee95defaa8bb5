// The EXIF directories that the JPEG and PSD saves write for a document:
// the IFD0 texts the document states, the document's "/EXIF" section with
// the values that describe the saved picture, and its "/GPS" section.
#pragma once

#include "datastorage/CMMInterface.h"
#include "document/MetaData.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/metadata/TagTables.h"

#include <QByteArray>
#include <QDateTime>

namespace Zorpa::Document::FileFormat {

// Entries of a directory in ascending tag order, as TIFF readers expect
// (the directory writer keeps the container's order). Names the table does
// not know keep their order after the known ones; the writer drops them.
void SortByTag(const ContainerNode::ptr_t& c, const TagTableEntry* table, int rows);

// Adds to ifd0 the texts a save states about the picture: "Make" and
// "Model" from stdInfo (when not empty), "Software" (this program),
// "DateTime" (now), then "Artist" (stdInfo "Author") and "Copyright" (when
// not empty). The texts are converted to the local 8-bit encoding. stdInfo
// may be null.
void AddSaveIfd0Texts(const ContainerNode::ptr_t& ifd0, const MetaDataSection* stdInfo);

// Adds to ifd0 the texts of the source's image directory ("/TMP/IFD0") that
// describe the picture rather than its pixel layout: "ImageDescription",
// "DocumentName", "PageName" and "HostComputer". The source's strips, sizes
// and samples describe the source's pixels, not the saved ones, and are
// never carried.
void AddCarriedIfd0Texts(const ContainerNode::ptr_t& ifd0, const MetaData& meta);
// Those tags; a format that keeps the document's metadata in its own blocks
// keeps these entries of "/TMP/IFD0" with its EXIF values.
inline constexpr const char* kCarriedIfd0Tags[] = {"ImageDescription", "DocumentName", "PageName", "HostComputer"};

// The last step of every save's EXIF directory, whose IFD0 "DateTime" is the
// save time: the flash and ISO values that the WebP reader keeps decoded in
// containers of their own become their tags again; a directory that states an offset of any of its times
// ("OffsetTime", "OffsetTimeOriginal", "OffsetTimeDigitized") gets the
// machine's current offset as "OffsetTime", the offset of that save-time
// DateTime; and "ExifVersion" becomes the source's version when that is
// newer than the one the written tags need, else that one ("0231" when an
// offset time is written, "0230" otherwise).
void FinishSaveExifDirectory(const ContainerNode::ptr_t& exif);

// The machine's offset from UTC at the given local time as EXIF writes it
// ("+05:30", "-08:00", "+00:00").
QByteArray ExifOffsetText(const QDateTime& local);
// The seconds east of UTC of an EXIF offset text ("+05:30", "-08:00"); false
// for any other text (the "   :  " of an unknown offset among them).
bool ExifOffsetSeconds(const QVariant& text, int& seconds);
// The camera's wall-clock time of a date read from EXIF (a local date-time
// with no zone) placed in the zone the document's "/EXIF" states for it:
// "OffsetTimeDigitized", else "OffsetTimeOriginal". The date as it is when
// neither reads as an offset.
QDateTime WithExifCaptureOffset(const QDateTime& captured, const MetaData& meta);

// The "EXIF" directory of a saved picture of width x height: the document's
// "/EXIF" section, then "ExifVersion" (FinishSaveExifDirectory), "PixelXDimension",
// "PixelYDimension", "ColorSpace" (1 when the profile's description begins
// with "sRGB", else 0xFFFF; without a profile 1 for an RGB picture, else
// 0xFFFF) and "DateTimeOriginal" (stdInfo "CreationDate", when a valid date),
// finished by FinishSaveExifDirectory and sorted by tag.
ContainerNode::ptr_t MakeSaveExifDirectory(const MetaData& meta, const MetaDataSection* stdInfo, int width, int height,
                                           bool rgb, const CMM::cProfile::ptr_t& profile);

// The document's "/GPS" section as a "GPS" directory; null when it is empty.
ContainerNode::ptr_t MakeSaveGpsDirectory(const MetaData& meta);

// True when the document holds EXIF values of its own: entries in "/EXIF"
// or "/GPS", or a maker, model, author, copyright or creation date in
// "/STD". A picture read from a file without EXIF (or made here) has none.
bool HasSaveExifValues(const MetaData& meta, const MetaDataSection* stdInfo);

// The whole EXIF tree of a saved picture that has no thumbnail: "IFD0"
// with the texts (AddSaveIfd0Texts, AddCarriedIfd0Texts), orientation 1 and the resolution
// given, holding the "EXIF" directory (MakeSaveExifDirectory, without an
// "InterColorProfile" copy: the file's own profile describes the pixels
// saved) and the "GPS" one when the document has GPS values.
ContainerNode::ptr_t MakeSaveIfd0(const MetaData& meta, const MetaDataSection* stdInfo, double xResolution,
                                  double yResolution, int resolutionUnit, int width, int height, bool rgb,
                                  const CMM::cProfile::ptr_t& profile);

// The tree from MakeSaveIfd0 as a big-endian TIFF stream (header, IFD0 at
// offset 8, its directories), the payload of an EXIF block that carries no
// identifier of its own; empty when nothing is written.
QByteArray ExifTiffBytes(const ContainerNode::ptr_t& ifd0);

} // namespace Zorpa::Document::FileFormat
