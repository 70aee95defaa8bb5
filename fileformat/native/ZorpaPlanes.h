// Plane blocks, channel records and the read side of the tile store.
//
// A plane block is a container of channel records (id 25) after its channel
// mask. A channel record holds no pixels: a uniform channel stores its one
// value, any other one tile index (unsigned LEB128) per 64 x 64 tile. The
// tiles lie in the tile store at the end of the file, each distinct tile
// once, so tiles that channels share in memory are stored once and read back
// as one shared tile.
//
// ZorpaTileTable is the read side of one load: the position, length and
// codec of every tile record, and a cache from tile index to the tile already
// read for it. Tile records are fetched by positioned reads and decoded on
// the job pool, a channel at a time.
#pragma once

#include "fileformat/native/ZorpaFileStruct.h"

#include <unordered_map>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

class QIODevice;
class QImage;
class QSize;

namespace Zorpa::Document::FileFormat {

class ZorpaTileTable
{
public:
    // top: the view of the top-level container (tile positions count from
    // its first byte).
    explicit ZorpaTileTable(BlockFileStruct& top);
    ~ZorpaTileTable();
    ZorpaTileTable(const ZorpaTileTable&) = delete;
    ZorpaTileTable& operator=(const ZorpaTileTable&) = delete;

    // Every tile record of the blocks 30 (codec byte first) and 13 (codec 2)
    // in directory order; base is where the top-level header ended.
    void Build(const BlockDirectory& top, int64_t base);
    size_t Count() const { return m_entries.size(); }

    // Gives tile t of channel the tile of index indices[t], for every t:
    // tiles read before are shared, the others are read and decoded (on the
    // job pool). "Read error!" for an index beyond the table, a record that
    // yields fewer than 4096 elements or one that runs past the file;
    // "Canceled by user" when the progress object is cancelled.
    void ReadTiles(const DataStorage::DataChannel::ptr_t& channel, const std::vector<uint64_t>& indices,
                   DataStorage::ProgressData* progress);

    // Counts tile slots made for channels of this load against what the
    // file can justify; "Damaged file!" beyond it.
    void ChargeTileSlots(int64_t slotCount);

private:
    struct Entry
    {
        int64_t position; // of the record's length field, in the top-level view
        uint16_t length;
        uint8_t codec;
        bool complete; // the record lies inside its block
    };
    struct Cached
    {
        DataStorage::DataChannel::ptr_t channel;
        int tile;
    };
    // Positioned read of the top-level view: the bytes delivered.
    int64_t ReadAt(int64_t position, void* buffer, int64_t n);

    BlockFileStruct& m_top;
    QIODevice* m_device;
    int m_handle = -1;              // file descriptor for positioned reads, or -1
    const char* m_memory = nullptr; // a buffer device's bytes, or null
    int64_t m_memorySize = 0;
    std::vector<Entry> m_entries;
    std::unordered_map<uint64_t, Cached> m_cache;
    int64_t m_slots = 0;
    int64_t m_slotBudget = 0;
};

// The legacy preview block (0x800003): a whole JPEG stream. Its picture
// size from the JPEG header, and its picture drawn into image at most side
// pixels on the longer side ("Damaged file!" when it gives none; libjpeg's
// message for a damaged stream). ZorpaJpegPreview.cpp.
QSize JpegPreviewSize(BlockFileStruct& block);
void ReadJpegPreview(BlockFileStruct& block, QImage& image, int side);

} // namespace Zorpa::Document::FileFormat
