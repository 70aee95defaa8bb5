// Metadata blocks of the native document: a MetaData tree as nested section
// blocks (0x800005) holding value records (id 4); also the value record form
// that the extras of layers and records use.
//
// Value record: key (byte string), type word (code in bits 0-14, bit 15 the
// list form), in the list form a uint16 count, then the values. Codes 1-16
// are the classic ones. Values those cannot hold are stored under codes an
// older reader drops with its record, and every other value is named in the
// log instead of being dropped silently:
//   17 byte array with a 0 byte (uint32 length, bytes),
//   18 string with a 0 unit (uint32 units, units),
//   19 date (int64 Julian day), 20 time (int32 ms since midnight, -1 none),
//   21 date and time (int64 ms since 1970 UTC, int8 time spec, int32 offset).
// Float values are written under code 10 and short integers under 3 to 5,
// which every reader takes. Lists keep their form (an empty list or a list
// of one value reads back as a list); a list of more than 65535 values is
// refused with an error.
#pragma once

#include "document/MetaData.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QVariant>

namespace Zorpa::Document::FileFormat {

class ZorpaTileTable;

struct NativeValue
{
    QByteArray key;
    QVariantList values;
    bool list = false;
    // A list, the single value, or invalid for a single form without one.
    QVariant Variant() const
    {
        if (list)
            return QVariant(values);
        return values.isEmpty() ? QVariant() : values.front();
    }
};

// The meta type under which channels travel in variants
// ("Zorpa::DataStorage::DataChannel::shared_ptr_t"), registered on first use.
int ChannelVariantType();

// 0 (nothing written, logged) for a value no code holds.
int64_t WriteValueRecord(ZorpaFileStruct& out, const QByteArray& key, const QVariant& value);
// False, nothing kept, for a code this reader does not know; channel codes
// need the tile table (null: refused).
bool ReadValueRecord(BlockFileStruct& in, ZorpaTileTable* tiles, NativeValue& out);

// The sections of the root that hold something, except "TMP" (and "EXIF",
// "IPTC", "GPS", "XMP" unless exif is set); 0 when none.
int64_t WriteMetadataBlock(ZorpaFileStruct& out, const MetaData* meta, bool exif);
int64_t WriteSectionBlock(ZorpaFileStruct& out, const MetaDataSection& section);
// Merges the block into the holder's metadata (made when null); whether
// anything was read.
bool ReadMetadataBlock(BlockFileStruct& in, ZorpaTileTable* tiles, MetaData::ptr_t& holder);

// Copies every value and section of src into dst (values replaced).
void MergeMetaSection(MetaDataSection& dst, const MetaDataSection& src);

} // namespace Zorpa::Document::FileFormat
