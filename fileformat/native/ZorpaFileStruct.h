// The byte layout every block of the native document shares: the magic, the
// containers (a header, blocks back to back, a block directory with a CRC-32
// and a trailing length), the bounded read view of one block and the writer,
// and the record primitives the block records are built from.
//
// Every number is little-endian. A container's directory stores no offsets:
// block k starts where the sizes of the entries before it add up to, counted
// from the end of the container's header, which the reader finds by reading
// the header. Writers return the number of bytes they wrote; a writer that
// wrote nothing returns 0 and gets no directory entry.
//
// Reading never trusts the file: every read of a view, bulk and codec reads
// included, stops at the end of the view's block ("Read beyond of file!"),
// strings are bounded by their block and by kMaxStringUnits, and counts taken
// from the file are checked against the bytes left before anything is
// allocated for them.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QIODevice;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

// Block ids. An id has its meaning within the kind of container that holds it.
namespace NativeId {
enum : uint32_t {
    // top level
    kComposite = 0x800001,
    kJpegPreview = 0x800003,
    kDocumentOld = 0x80000D,
    kCollectionMetadata = 0x80000F,
    kPreview = 0x800013,
    kDocument = 0x800017,
    kTileStore = 30,
    kTileStoreOld = 13,
    // document record
    kDocumentMetadata = 0x800004,
    kProfile = 3,
    kRootGroup = 0x800006,
    kSelection = 0x80000E,
    kPath = 39,
    kPathOne = 40,
    // metadata blocks
    kSection = 0x800005,
    kValue = 4,
    // layer kinds (in a group)
    kGroup = 0x800006,
    kRaster = 0x800007,
    kTextV1 = 0x800009,
    kAdjust = 0x80000A,
    kShapes = 0x80000B,
    kArtistic = 0x80000C,
    kTextV2 = 0x800011,
    kTextOnPathV1 = 0x800014,
    kTextOnPathV2 = 0x800015,
    kTextOnPath = 0x800016,
    kText = 0x800018,
    kSmartObject = 0x800019,
    // every layer
    kMask = 26,
    kMaskOld = 5,
    kVectorMask = 41,
    kEffects = 0x800010,
    // kinds
    kPixels = 0x800002,
    kAdjustmentParams = 34,
    kPaintColor = 9,
    kPaintBump = 27,
    kPaintDamp = 28,
    kTextureBump = 29,
    kPaintBumpOld = 10,
    kPaintDampOld = 11,
    kTextureBumpOld = 12,
    kNoPaint = 35,
    kFont = 8,
    kPackedText = 7,
    kWarp = 42,
    kPathText = 6,
    kTextPath = 39,
    kGradient = 31,
    kGradientPlacement = 32,
    kGeometry = 38,
    kGeometryV3 = 37,
    kGeometryV2 = 36,
    kGeometryV1 = 33,
    kSourcePlane = 0x800020,
    kWorkingPlane = 0x800021,
    kSmartFilters = 0x800022,
    kSmartFilter = 0x800023,
    // plane blocks and selection records
    kChannel = 25,
    kChannelOld = 2,
    // Values a record's own fields cannot hold (sub-pixel positions, fill
    // opacity, ids, flags): a container of value records (the metadata form)
    // in layer blocks, selection records and smart filters. Readers of older
    // versions skip the id.
    kExtras = 46,
};
}

// The codec ids of the tile store.
enum NativeCodecId : int { kCodecPlain = 0, kCodecZip = 1, kCodecZipPred = 2, kCodecLossy = 3 };

// One entry of a directory as read: the id (24 bits), the offset from the
// end of the container's header and the size.
struct BlockEntry
{
    uint32_t id = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};
using BlockDirectory = std::vector<BlockEntry>;

// One entry a writer records.
struct DirEntry
{
    uint32_t id = 0;
    uint64_t size = 0;
};
using DirList = std::vector<DirEntry>;

// The first entry of the id, or null.
const BlockEntry* FirstEntry(const BlockDirectory& dir, uint32_t id);
// Appends {id, size} when size is not 0; returns size.
inline int64_t AddEntry(DirList& list, uint32_t id, int64_t size)
{
    if (size > 0)
        list.push_back(DirEntry{id, uint64_t(size)});
    return size;
}

// The standard texts of the native format (translated, context "FileFormat").
QString TextReadBeyond();   // "Read beyond of file!"
QString TextInvalidBlock(); // "Invalid block size!"
QString TextCrcError();     // "CRC error!"
QString TextDamagedFile();  // "Damaged file!" (shared with the PSD reader, PsdFileStruct.cpp)
QString TextReadError();    // "Read error!"
QString TextSeekError();    // "Seek error!"
[[noreturn]] void ThrowDamaged();
[[noreturn]] void ThrowReadBeyond();

// Where a read failed: the error again as "Damaged file! [place, place, ...]
// what", `where` the outermost place ("Damaged file! [document 1, layer
// "Sky", channel 3, tile 5 (stored 17)] incorrect data check"); a
// cancellation passes unchanged. Within runs body under that place.
[[noreturn]] void ThrowWithin(const QString& where, const FileFormatError& error);
template <class Body>
auto Within(const QString& where, Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const FileFormatError& e) {
        ThrowWithin(where, e);
    }
}

// Longest UTF-16 string (units) and byte string (bytes) a reader accepts.
constexpr int64_t kMaxStringUnits = int64_t(1) << 24;

class ZorpaTileTable;

// A read-only view of one block of the file: [start, start + length) of the
// device, positions counted from the block's first byte. Views nest (a view
// of a view adds the offsets) and are made on the stack for one block.
class BlockFileStruct : public BaseReadWrite
{
public:
    // The top-level container: the device from offset to its end.
    BlockFileStruct(QIODevice* device, int64_t offset);
    // A view of a block of parent, from parent offset `offset`, `size` bytes:
    // start = min(parent size - 1, offset), length = min(parent size -
    // start, size); a length of 0 throws "Invalid block size!". The parent
    // is positioned at the start.
    BlockFileStruct(BlockFileStruct& parent, uint64_t offset, uint64_t size);
    // The block of a directory entry whose header ended at `base`.
    BlockFileStruct(BlockFileStruct& parent, int64_t base, const BlockEntry& entry);
    ~BlockFileStruct() override;

    int64_t Size() override { return m_length; }
    int64_t Pos() override;
    // p >= length: false, the position stays.
    bool Seek(int64_t p) override;

    uint8_t ReadByte() override;
    uint16_t ReadUInt16() override;
    uint32_t ReadUInt32() override;
    uint64_t ReadUInt64() override;
    float ReadFloat() override;
    double ReadDouble() override;
    uint8_t ReadByteAt(int64_t& offset) override;
    uint16_t ReadUInt16At(int64_t& offset) override;
    uint32_t ReadUInt32At(int64_t& offset) override;
    uint64_t ReadUInt64At(int64_t& offset) override;
    float ReadFloatAt(int64_t& offset) override;
    double ReadDoubleAt(int64_t& offset) override;
    void UngetByte(uint8_t byte) override;
    // Bulk reads stop at the end of the view.
    int64_t ReadRawBytes(void* buffer, int64_t count) override;
    int64_t ReadDoubleArray(double* buffer, int64_t count) override;
    int64_t ReadFloatArray(float* buffer, int64_t count) override;
    int64_t ReadUInt64Array(uint64_t* buffer, int64_t count) override;
    int64_t ReadUInt32Array(uint32_t* buffer, int64_t count) override;
    int64_t ReadUInt16Array(uint16_t* buffer, int64_t count) override;
    int64_t ReadUInt32ArrayAt(uint32_t* buffer, int64_t count, int64_t& offset) override;
    int64_t ReadUInt16ArrayAt(uint16_t* buffer, int64_t count, int64_t& offset) override;
    int64_t ReadBytesAt(void* buffer, int64_t count, int64_t& offset) override;

    // Absolute device offset of the view's first byte.
    int64_t Start() const { return m_start; }
    int64_t Left() { return m_length - Pos(); }
    // Moves to p, the end of the view included ("Read beyond of file!"
    // outside it).
    void MoveTo(int64_t p);
    // Throws "Read beyond of file!" when fewer than n bytes are left.
    void Need(int64_t n);
    // Exactly n bytes, or "Read beyond of file!" (n checked against the
    // bytes left before anything is allocated).
    QByteArray ReadExactly(int64_t n);
    int8_t ReadInt8() { return int8_t(ReadByte()); }
    int32_t ReadInt32() { return int32_t(ReadUInt32()); }
    bool ReadBool() { return ReadByte() != 0; }

    // The directory at the end of the view ("CRC error!" when its checksum
    // differs). Positions count from the end of the container's header.
    BlockDirectory ReadBlockDirectory();

    // The record primitives.
    QString ReadUtf16String();
    QByteArray ReadByteString();
    // uint32 n, then n / 2 units through a new zip-with-prefix codec; empty
    // when fewer units decode.
    QString ReadPackedString();
    uint64_t ReadLEB128();

    // --- plane blocks and channel records (ZorpaPlanes.cpp) -----------------
    // The plane block the view covers into out ("Damaged file!" for a mask
    // of no channel or more than 30, a channel without its record, a bad
    // type, records of different sizes).
    void ReadPlane(ZorpaTileTable& tiles, DataStorage::PixelPlane& out, DataStorage::ProgressData* progress);
    // A channel record (id 25), and the old form (id 2) without the marker.
    DataStorage::DataChannel::ptr_t ReadChannelRecord(ZorpaTileTable& tiles, DataStorage::ProgressData* progress);
    DataStorage::DataChannel::ptr_t ReadOldChannelRecord(ZorpaTileTable& tiles, DataStorage::ProgressData* progress);

private:
    DataStorage::DataChannel::ptr_t ReadChannelBody(ZorpaTileTable& tiles, DataStorage::ProgressData* progress,
                                                    bool oldForm);
    // Reads n bytes at the current position from the device, bounded by the
    // view: the count delivered.
    int64_t BoundedRead(void* buffer, int64_t n);
    template <class T>
    T ReadScalar();
    template <class T>
    T ReadScalarAt(int64_t& offset);
    template <class T>
    int64_t ReadArrayOf(T* buffer, int64_t count);

    int64_t m_start = 0;
    int64_t m_length = 0;
};

// The writer of one save: the device is written in one pass, in the order
// of the writers' calls. It also keeps the tile queue of the save: every
// distinct tile met while planes and channels are written, in the order met,
// with the codec in force then (see ZorpaPlanes.cpp).
class ZorpaFileStruct : public BaseReadWrite
{
public:
    static const char kMagic[8]; // "Zorpa" 0D 0A 00

    // Little-endian, seeks the device to 0, installs a zip-with-prefix codec.
    explicit ZorpaFileStruct(QIODevice* device);
    ~ZorpaFileStruct() override;

    int32_t width = 64;
    int32_t height = 64;
    double resolutionX = 72.0;
    double resolutionY = 72.0;

    // Seeks to 0, reads 8 bytes and compares them with the magic; the
    // position ends at 8.
    bool CheckMagic();

    int64_t WriteMagic();
    int64_t WriteBlockDirectory(const DirList& entries);
    int64_t WriteUtf16String(const QString& text);
    int64_t WriteByteString(const QByteArray& bytes);
    int64_t WritePackedString(const QString& text);
    int64_t WriteLEB128(uint64_t value);
    int64_t WriteInt32(int32_t v) { return WriteUInt32(uint32_t(v)); }
    int64_t WriteBool(bool v) { return WriteByte(v ? 1 : 0); }

    // --- planes, channels and the tile store (ZorpaPlanes.cpp) --------------
    // A plane block; 0 for a plane without channels.
    int64_t WritePlane(const DataStorage::PixelPlane& plane);
    // The tiled form of a channel record (its tiles queued); 0 for a channel
    // without tiles.
    int64_t WriteChannelTiles(const DataStorage::DataChannel& channel);
    // Installs a fresh codec of the id on the stream (unknown ids: nothing).
    static void SetTileCodec(BaseReadWrite& stream, int codecId);
    // The id of the codec installed on the stream (0 for any other class).
    static int CodecIdOf(const BaseReadWrite& stream);
    // Writes every queued tile as tile store blocks ({30, size} each into
    // top) with progress steps ("Canceled by user"). Tiles are coded on the
    // job pool and written in queue order.
    void WriteTileStore(DirList& top, DataStorage::ProgressData* progress);
    size_t QueuedTiles() const { return m_queue.size(); }

private:
    struct Queued
    {
        DataStorage::ChannelTile* tile;
        int codec;
    };
    // Holds one owner of every queued tile, so that no tile dies (and no
    // other tile takes its address) before the store is written.
    std::unordered_map<const DataStorage::ChannelTile*, uint32_t> m_tileIndex;
    std::vector<Queued> m_queue;
};

// Bytes 0 .. n as the standard CRC-32 (IEEE 802.3), continuing crc.
uint32_t NativeCrc32(uint32_t crc, const void* data, size_t n);

} // namespace Zorpa::Document::FileFormat
