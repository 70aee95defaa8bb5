// Plane blocks, channel records and the tile store (see ZorpaPlanes.h).
//
// Writing: channel records are written as planes and channels come; every
// tile met for the first time joins the writer's queue with the codec in
// force, and the queue becomes the tile store at the end of the save. Its
// tiles are coded on the job pool in batches and written in queue order, so
// the file is the same whatever the number of threads.
//
// Reading: a channel record's indices are read first; tiles read before are
// shared from the cache, the others are fetched by positioned reads (a file's
// descriptor or a buffer's bytes, else the device under a lock) and decoded
// on the job pool.
#include "fileformat/native/ZorpaPlanes.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/native/ZorpaCodecs.h"

#include <QBuffer>
#include <QFileDevice>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace Zorpa::Document::FileFormat {

using DataStorage::ChannelTile;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;

namespace {

// A decoded tile is accepted only when the codec returns exactly this many elements.
constexpr int kTileElements = DataChannel::kTileElements;
// Stands in the byte after the type of a uniform channel record. Tile records hold 0 there, and
// the reader takes any value but this one as the start of a list of tile indices.
constexpr uint8_t kUniformMarker = 0x4D;
// Tiles coded at once by the tile store writer.
constexpr size_t kTileBatch = 512;

bool IsStandardSize(int size) { return size == 1 || size == 2 || size == 4 || size == 8; }

// The codec that really codes a tile: user element sizes are not whole
// tiles of a standard type, so the prefix and lossy codecs code them as one
// plain zip transfer.
int EffectiveCodec(int codec, int elementSize)
{
    // Writer and reader both pass the stored codec through this function, so the tile store can
    // keep the requested id and still decode correctly. A tile of 3-byte elements queued under the
    // lossy codec is coded as zip, and the reader maps it to zip again. Changing the rule on one
    // side alone would make such tiles unreadable.
    if (!IsStandardSize(elementSize) && (codec == kCodecZipPred || codec == kCodecLossy))
        return kCodecZip;
    return codec;
}

// Element size 1 and the user sizes both end in the default. For user sizes the answer has no
// effect, because EffectiveCodec has already turned lossy into zip for them.
Codecs::LossyKind LossyKindOf(int elementSize)
{
    switch (elementSize) {
    case 2: return Codecs::LossyKind::U16;
    case 4: return Codecs::LossyKind::Float;
    case 8: return Codecs::LossyKind::Double;
    default: return Codecs::LossyKind::U8;
    }
}

// One coder per thread, so the pool's jobs encode and decode without sharing coder state or taking
// a lock.
Codecs::TileZlib& ThreadZlib()
{
    thread_local Codecs::TileZlib zlib;
    return zlib;
}

// Keeps the low eight bits as a signed number: -4 becomes 0xFC and comes back as -4 through
// ReadInt8.
int ChannelTypeByte(int type) { return int(int8_t(uint8_t(type & 0xFF))); }

// Applied to types read from a signed byte, before the element size is looked up from them. Zero
// and anything below -4 are refused; 127 is the most the byte can hold.
bool ValidType(int type) { return type >= -4 && type != 0 && type <= 127; }

// One lock for all tile tables of the process. Seek and read on a device are two steps on one
// shared position, so they must not interleave between threads.
std::mutex g_deviceReadLock;

} // namespace

// --- writing ---------------------------------------------------------------------

void ZorpaFileStruct::SetTileCodec(BaseReadWrite& stream, int codecId)
{
    // An id outside these four leaves the stream's present codec installed.
    switch (codecId) {
    case kCodecPlain: stream.SetCodec(std::make_shared<Codecs::BaseCodec>(&stream)); break;
    case kCodecZip: stream.SetCodec(std::make_shared<Codecs::ZorpaZipCodec>(&stream)); break;
    case kCodecZipPred: stream.SetCodec(std::make_shared<Codecs::ZorpaZipPredCodec>(&stream)); break;
    case kCodecLossy: stream.SetCodec(std::make_shared<Codecs::ZorpaLossyCodec>(&stream)); break;
    default: break;
    }
}

int ZorpaFileStruct::CodecIdOf(const BaseReadWrite& stream)
{
    // The zip class is asked last, because a cast to it would also match a class derived from it.
    // A stream without a codec fails each cast and counts as plain.
    const Codecs::BaseCodec* codec = stream.GetCodec().get();
    if (dynamic_cast<const Codecs::ZorpaZipPredCodec*>(codec))
        return kCodecZipPred;
    if (dynamic_cast<const Codecs::ZorpaLossyCodec*>(codec))
        return kCodecLossy;
    if (dynamic_cast<const Codecs::ZorpaZipCodec*>(codec))
        return kCodecZip;
    return kCodecPlain;
}

// Writes the channel mask, then the channel records, then their directory, and returns the byte
// count. A plane with no channels writes nothing and returns 0.
int64_t ZorpaFileStruct::WritePlane(const PixelPlane& plane)
{
    const uint32_t mask = plane.GetChannelMask(DataStorage::kAllChannelsMask);
    if (mask == 0)
        return 0;
    int64_t total = WriteUInt32(mask);
    DirList entries;
    // A plane without area is stored as the mask, one type byte and an empty directory. The empty
    // directory is what tells ReadPlane to expect the type byte, and it always rebuilds such a
    // plane as 0 by 0, even if one side was not zero.
    if (plane.Width() < 1 || plane.Height() < 1) {
        // Channel 0 is asked for the type first, then the lowest channel in the mask: mask 0x0A
        // has its lowest set bit at 1, so channel 1 answers.
        int type = plane.GetChannelType(0);
        if (type == 0)
            type = plane.GetChannelType(__builtin_ctz(mask));
        total += WriteByte(uint8_t(ChannelTypeByte(type)));
        return total + WriteBlockDirectory(entries);
    }
    // Ascending order is part of the format: directory entries carry no channel number, and
    // ReadPlane gives the first channel entry to the lowest set bit, the second to the next, and
    // so on.
    for (int id = 1; id <= 30; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const DataChannel* ch = plane.GetChannel(id);
        if (!ch)
            continue;
        uint8_t value[256] = {};
        int64_t bytes = 0;
        // The short form holds a ten-byte header and one element, and puts no tile in the queue.
        if (ch->width() > 0 && ch->height() > 0 && ch->isUniform(value)) {
            bytes += WriteUInt32(uint32_t(ch->width()));
            bytes += WriteUInt32(uint32_t(ch->height()));
            bytes += WriteByte(uint8_t(ChannelTypeByte(ch->type())));
            bytes += WriteByte(kUniformMarker);
            // User element sizes store their value too: a reader fills the
            // channel with the bytes it finds there.
            bytes += WriteRawBytes(value, ch->elementSize());
        } else {
            bytes = WriteChannelTiles(*ch);
        }
        total += AddEntry(entries, NativeId::kChannel, bytes);
    }
    return total + WriteBlockDirectory(entries);
}

// Writes the header and one tile index per tile, while the pixels themselves wait in the queue for
// WriteTileStore. A channel without tiles writes nothing and returns 0.
int64_t ZorpaFileStruct::WriteChannelTiles(const DataChannel& channel)
{
    const int tiles = channel.tileCount();
    if (tiles <= 0)
        return 0;
    // The codec is noted per queued tile. A tile already queued keeps its first codec, even when
    // it is met again after the stream's codec has changed.
    const int codec = CodecIdOf(*this);
    QByteArray record;
    // Ten header bytes and two per index; indices up to 16383 fit in two bytes, and larger ones
    // just make the array grow.
    record.reserve(10 + tiles * 2);
    auto put32 = [&record](uint32_t v) { record.append(reinterpret_cast<const char*>(&v), 4); };
    put32(uint32_t(channel.width()));
    put32(uint32_t(channel.height()));
    record.append(char(ChannelTypeByte(channel.type())));
    // Takes the place of the uniform marker, so the reader expects indices next.
    record.append(char(0));
    for (int i = 0; i < tiles; ++i) {
        // Settles a tile whose uniformity is not known yet, interning it.
        channel.isTileUniform(i);
        ChannelTile* tile = channel.tileAt(i);
        uint32_t index = 0;
        // Tiles are matched by address, not by content, so a tile shared by several channels or
        // planes is stored once and referred to by the same index.
        const auto found = m_tileIndex.find(tile);
        if (found != m_tileIndex.end()) {
            index = found->second;
        } else {
            index = uint32_t(m_queue.size());
            // The queue keeps raw pointers until the end of the save. Without this ownership a
            // tile could be freed meanwhile, and its address reused by a different tile would then
            // find the wrong index in the map.
            tile->addOwner();
            m_queue.push_back(Queued{tile, codec});
            m_tileIndex.emplace(tile, index);
        }
        uint32_t v = index;
        // Seven bits per byte, lowest first, with the high bit set while more follow. Index 300 is
        // written as 0xAC 0x02: 300 & 0x7F is 44, plus 0x80, then 300 >> 7 is 2.
        while (v >= 128) {
            record.append(char((v & 0x7F) | 0x80));
            v >>= 7;
        }
        record.append(char(v));
    }
    return WriteRawBytes(record.constData(), record.size());
}

// Must run after the last channel record is written, since later tiles would get indices with no
// stored data. Each run of tiles with one codec becomes a block: a queue of zip, zip, lossy, zip
// gives three blocks. Indices count on across the blocks, so their order in the directory must
// stay the queue order.
void ZorpaFileStruct::WriteTileStore(DirList& top, ProgressData* progress)
{
    if (m_queue.empty())
        return;
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(std::min<size_t>(m_queue.size(), size_t(INT32_MAX))));
    int openCodec = -1;
    int64_t blockSize = 0;
    // Reused by every batch, so at most kTileBatch coded tiles are held at once. Each job writes
    // only the slot of its own tile and needs no lock.
    std::vector<std::vector<uint8_t>> coded(kTileBatch);
    for (size_t first = 0; first < m_queue.size(); first += kTileBatch) {
        const size_t count = std::min(kTileBatch, m_queue.size() - first);
        // Code the batch's plain tiles on the pool; uniform ones need nothing.
        Zorpa::JobsPool::ParallelFor(0, uint32_t(count), [&](uint32_t a, uint32_t b) {
            for (uint32_t k = a; k < b; ++k) {
                const Queued& q = m_queue[first + k];
                coded[k].clear();
                if (q.tile->state() == ChannelTile::StateUniform)
                    continue;
                const int size = q.tile->elementSize();
                // The pin covers the whole time the encoder reads the tile's data, and is released
                // on the error path too before the exception goes on.
                q.tile->lock(ChannelTile::ReadPin);
                try {
                    ThreadZlib().EncodeTile(EffectiveCodec(q.codec, size), q.tile->data(), size, LossyKindOf(size),
                                            coded[k]);
                } catch (...) {
                    q.tile->unlock(ChannelTile::ReadPin);
                    throw;
                }
                q.tile->unlock(ChannelTile::ReadPin);
            }
        });
        for (size_t k = 0; k < count; ++k) {
            const Queued& q = m_queue[first + k];
            // A change of codec closes the open block, whose size includes its leading codec byte,
            // and starts another. With openCodec at -1 there is no block to close yet.
            if (q.codec != openCodec) {
                if (openCodec >= 0)
                    top.push_back(DirEntry{NativeId::kTileStore, uint64_t(blockSize)});
                SetTileCodec(*this, q.codec);
                // Stores the requested id, not the effective one; the reader applies
                // EffectiveCodec again for each channel's element size.
                blockSize = WriteByte(uint8_t(q.codec));
                openCodec = q.codec;
            }
            const int size = q.tile->elementSize();
            // A uniform tile is stored as a single element, and ReadTiles recognises it by a
            // record length equal to the element size.
            if (q.tile->state() == ChannelTile::StateUniform) {
                uint8_t value[256] = {};
                q.tile->value(value);
                blockSize += WriteUInt16(uint16_t(size));
                blockSize += WriteRawBytes(value, size);
            } else {
                const std::vector<uint8_t>& bytes = coded[k];
                // The length field is a uint16, so a longer coded tile cannot be recorded and ends
                // the save with an error.
                if (bytes.size() > 0xFFFF)
                    throw FileFormatError(TextReadError());
                blockSize += WriteUInt16(uint16_t(bytes.size()));
                blockSize += WriteRawBytes(bytes.data(), int64_t(bytes.size()));
            }
            CheckCancelAndUpdate(progress);
        }
    }
    // The loop closes a block only when the codec changes, so the last one is entered here.
    top.push_back(DirEntry{NativeId::kTileStore, uint64_t(blockSize)});
}

// --- the tile table --------------------------------------------------------------

ZorpaTileTable::ZorpaTileTable(BlockFileStruct& top) : m_top(top), m_device(top.Device())
{
    // Chooses how ReadAt gets its bytes: straight from a buffer's memory, by file descriptor, or
    // through the device. The memory pointer is kept, so the buffer's contents must not change
    // while the table is in use. A file without a descriptor reports -1 and falls to the device.
    if (auto* buffer = qobject_cast<QBuffer*>(m_device)) {
        m_memory = buffer->data().constData();
        m_memorySize = buffer->data().size();
    } else if (auto* file = qobject_cast<QFileDevice*>(m_device)) {
        m_handle = file->handle();
    }
    // Limits the tile slots of all channels together in proportion to the file: for 1,000,000
    // bytes it is 4,194,304 + 16,000,000 = 20,194,304. A small file therefore cannot ask for huge
    // channels again and again.
    m_slotBudget = (int64_t(1) << 22) + 16 * std::max<int64_t>(0, m_top.Size());
}

ZorpaTileTable::~ZorpaTileTable() = default;

// Position counts from the start of the top block. The result can be short, 0 outside the block or
// negative on a device error, so callers must compare it with the count they need. Pool threads
// call this concurrently.
int64_t ZorpaTileTable::ReadAt(int64_t position, void* buffer, int64_t n)
{
    const int64_t size = m_top.Size();
    if (position < 0 || position >= size || n <= 0)
        return 0;
    n = std::min(n, size - position);
    const int64_t absolute = m_top.Start() + position;
    if (m_memory) {
        if (absolute >= m_memorySize)
            return 0;
        n = std::min(n, m_memorySize - absolute);
        std::memcpy(buffer, m_memory + absolute, size_t(n));
        return n;
    }
    // pread leaves the descriptor's position alone, so threads can share it without a lock. It may
    // deliver less than asked, hence the loop; end of file or an error returns what has arrived so
    // far.
    if (m_handle >= 0) {
        int64_t done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_handle, static_cast<char*>(buffer) + done, size_t(n - done), absolute + done);
            if (got <= 0)
                break;
            done += got;
        }
        return done;
    }
    // Any other device: one reader at a time, its position put back.
    std::lock_guard<std::mutex> lock(g_deviceReadLock);
    const int64_t saved = m_device->pos();
    int64_t got = -1;
    if (m_device->seek(absolute))
        got = m_device->read(static_cast<char*>(buffer), n);
    m_device->seek(saved);
    return got;
}

// Lists every stored tile's position, length and codec without decoding anything. The place in
// m_entries is the index that channel records use, so blocks are taken strictly in directory
// order. It has to run before channels are read.
void ZorpaTileTable::Build(const BlockDirectory& top, int64_t base)
{
    // The codec last installed: a block of an unknown id keeps it.
    int codec = kCodecZipPred;
    std::vector<uint8_t> window;
    for (const BlockEntry& e : top) {
        if ((e.id != NativeId::kTileStore && e.id != NativeId::kTileStoreOld) || e.size == 0)
            continue;
        const int64_t topSize = m_top.Size();
        // Offset and size are 64-bit numbers from the file. Each is cut to the top block's size
        // before it is converted and added, so large values cannot overflow the sums.
        const int64_t blockStart =
            std::min<int64_t>(base + int64_t(std::min<uint64_t>(e.offset, uint64_t(topSize))), topSize - 1);
        const int64_t blockEnd =
            std::min<int64_t>(topSize, blockStart + int64_t(std::min<uint64_t>(e.size, uint64_t(topSize))));
        int64_t pos = blockStart;
        if (e.id == NativeId::kTileStore) {
            uint8_t id = 0;
            if (ReadAt(pos, &id, 1) != 1)
                ThrowReadBeyond();
            if (id <= kCodecLossy)
                codec = id;
            ++pos;
        } else {
            // Blocks of the old id have no codec byte; their first byte already belongs to a tile
            // length.
            codec = kCodecZipPred;
        }
        // Scan the lengths through a window of the block.
        int64_t windowStart = 0, windowEnd = 0;
        while (pos < blockEnd) {
            // Only the two length bytes must lie in the window; tile data is stepped over, and the
            // next window starts at the current record. A single byte left at the end of a block
            // cannot hold a length and is refused.
            if (pos + 2 > windowEnd || pos < windowStart) {
                const int64_t n = std::min<int64_t>(int64_t(1) << 20, blockEnd - pos);
                window.resize(size_t(n));
                const int64_t got = ReadAt(pos, window.data(), n);
                windowStart = pos;
                windowEnd = pos + std::max<int64_t>(0, got);
                if (pos + 2 > windowEnd)
                    ThrowReadBeyond();
            }
            uint16_t length = 0;
            std::memcpy(&length, window.data() + (pos - windowStart), 2);
            // A record at 100 with length 40 ends at 142. If the block ends at 120, the record is
            // still listed, marked incomplete, and the scan stops; it causes an error only when a
            // channel refers to it.
            const int64_t next = pos + 2 + length;
            m_entries.push_back(Entry{pos, length, uint8_t(codec), next <= blockEnd});
            // A record takes at least two bytes, so separate blocks cannot reach this count.
            // Directory entries that cover the same bytes repeatedly can, and are stopped here.
            if (m_entries.size() > size_t(std::max<int64_t>(0, m_top.Size())))
                ThrowDamaged();
            pos = next;
        }
    }
}

// The sum runs over all channels read through this table and is never reduced. Call it before
// allocating the channel, so an excessive size fails first.
void ZorpaTileTable::ChargeTileSlots(int64_t slotCount)
{
    m_slots += std::max<int64_t>(0, slotCount);
    if (m_slots > m_slotBudget)
        ThrowDamaged();
}

// Fills the channel from one index per tile. Tiles are first sorted into cached ones, repeats and
// jobs, then the jobs are decoded on the pool, and last the repeats are shared and the cache is
// filled. An error or cancel throws before the cache is touched, so it never holds a half-read
// tile.
void ZorpaTileTable::ReadTiles(const DataChannel::ptr_t& channel, const std::vector<uint64_t>& indices,
                               ProgressData* progress)
{
    DataChannel& ch = *channel;
    const int size = ch.elementSize();
    struct Job
    {
        int tile;
        uint64_t index;
    };
    std::vector<Job> jobs;
    std::vector<std::pair<int, int>> repeats; // (tile, first tile of the same index here)
    std::unordered_map<uint64_t, int> firstHere;
    for (size_t t = 0; t < indices.size(); ++t) {
        const uint64_t index = indices[t];
        // Checked here on the calling thread, so the jobs can use the index without a further
        // test.
        if (index >= m_entries.size())
            throw FileFormatError(TextReadError());
        const auto cached = m_cache.find(index);
        if (cached != m_cache.end()) {
            // The same stored bytes cannot serve two element sizes, so a tile cached with another
            // size is refused instead of shared.
            if (cached->second.channel->elementSize() != size)
                throw FileFormatError(TextReadError());
            ch.shareTile(int(t), *cached->second.channel, cached->second.tile);
            continue;
        }
        const auto here = firstHere.find(index);
        if (here != firstHere.end()) {
            // With indices 5, 7, 5, tiles 0 and 1 become jobs and tile 2 waits to share tile 0.
            // Sharing must wait, as tile 0 has no pixels yet.
            repeats.emplace_back(int(t), here->second);
            continue;
        }
        firstHere.emplace(index, int(t));
        jobs.push_back(Job{int(t), index});
    }
    std::atomic<bool> failed{false};
    // The first failing tile (the lowest job of those that failed) and why.
    std::mutex failureLock;
    uint32_t failedJob = UINT32_MAX;
    QString failure;
    auto fail = [&](uint32_t k, const QString& why) {
        std::lock_guard<std::mutex> lock(failureLock);
        // Jobs fail in any order, so the lowest one is kept to report the earliest tile among the
        // failures.
        if (k < failedJob) {
            failedJob = k;
            failure = why;
        }
        failed = true;
    };
    Zorpa::JobsPool::ParallelFor(0, uint32_t(jobs.size()), [&](uint32_t a, uint32_t b) {
        thread_local std::vector<uint8_t> record;
        // The flag only lets the other threads stop early; the failure itself is read after the
        // parallel loop.
        for (uint32_t k = a; k < b && !failed.load(std::memory_order_relaxed); ++k) {
            if (ProgressData::IsCanceled(progress))
                return;
            const Job& job = jobs[k];
            const Entry& e = m_entries[size_t(job.index)];
            if (!e.complete) {
                fail(k, TextReadBeyond());
                return;
            }
            // The entry's position points at the length field, so two more bytes are read and the
            // tile's data starts at record + 2.
            record.resize(size_t(e.length) + 2);
            if (ReadAt(e.position, record.data(), int64_t(record.size())) != int64_t(record.size())) {
                fail(k, TextReadBeyond());
                return;
            }
            if (e.length == size) {
                // A uniform tile: its value repeated over the tile.
                ch.setTileValue(job.tile, record.data() + 2);
                continue;
            }
            DataChannel::TileReadWrite cursor(&ch, job.tile, DataChannel::TileReadWrite::kOverwrite);
            int got = 0;
            try {
                // Decodes straight into the channel's tile. A codec error is turned into a
                // recorded failure, so that it is reported with the tile's place.
                got = ThreadZlib().DecodeTile(EffectiveCodec(e.codec, size), record.data() + 2, e.length, size,
                                              LossyKindOf(size), cursor.data());
            } catch (const FileFormatError& error) {
                fail(k, error.Message());
                return;
            }
            if (got != kTileElements) {
                fail(k, TextReadError());
                return;
            }
        }
    });
    if (failed) {
        // "tile 5 (stored 17)": its place in the channel, row by row, and its
        // number in the tile store.
        const Job& job = jobs[failedJob];
        ThrowWithin(QStringLiteral("tile %1 (stored %2)").arg(job.tile).arg(job.index), FileFormatError(failure));
    }
    // Cancelled jobs return without filling their tiles, so this must come before anything is
    // shared or cached.
    ThrowIfCanceled(progress);
    for (const auto& r : repeats)
        ch.shareTile(r.first, ch, r.second);
    // Later channels that use the same index share this channel's tile instead of decoding it
    // again.
    for (const Job& job : jobs)
        m_cache.emplace(job.index, Cached{channel, job.tile});
    // Counts cached and repeated tiles as well, matching the total that ReadChannelBody set.
    if (progress)
        progress->StepBy(int(indices.size()));
}

// --- reading planes and channels -----------------------------------------------

namespace {

// "channel 3" for the place of a read error (the plane's channel id).
QString ChannelPlace(int id) { return QStringLiteral("channel %1").arg(id); }

} // namespace

// Reads both record forms. The newer one has a marker byte after the type, the old one does not.
// All sizes are checked before the channel is allocated, and afterwards the position stands right
// behind the record's last byte used.
DataChannel::ptr_t BlockFileStruct::ReadChannelBody(ZorpaTileTable& tiles, ProgressData* progress, bool oldForm)
{
    const uint32_t width = ReadUInt32();
    const uint32_t height = ReadUInt32();
    const int type = ReadInt8();
    if (!ValidType(type))
        ThrowDamaged();
    const int size = DataStorage::ChannelElementSize(type);
    bool uniform = false;
    // The old form shows uniformity by its length alone: nine header bytes and one element, so 13
    // bytes for 4-byte elements. The view must therefore cover exactly the record.
    if (oldForm)
        uniform = Size() == int64_t(size) + 9;
    else
        uniform = ReadByte() == kUniformMarker;
    const ReaderLimits& limits = ReaderLimits::Default();
    // Bounding the sides also keeps the later conversions to int and the tile count in range.
    if (int64_t(width) > limits.maxSide || int64_t(height) > limits.maxSide)
        ThrowDamaged();
    // Partly covered tiles count as whole ones: 100 by 65 pixels give 2 by 2, four slots.
    const int64_t tilesX = (int64_t(width) + 63) / 64, tilesY = (int64_t(height) + 63) / 64;
    const int64_t slotCount = tilesX * tilesY;
    if (!uniform && slotCount > Left())
        ThrowReadBeyond(); // every index takes at least one byte
    // Uniform channels are charged too, although they have no indices in the file.
    tiles.ChargeTileSlots(slotCount);
    DataChannel::ptr_t ch(new DataChannel(QSize(int(width), int(height)), type));
    DataStorage::ProgressRangeGuard range(progress);
    if (uniform) {
        if (progress)
            progress->SetTotal(1);
        const QByteArray value = ReadExactly(size);
        DataStorage::fillRect(*ch, ch->bounds(), value.constData());
        if (progress)
            progress->Step();
        return ch;
    }
    if (progress)
        progress->SetTotal(int(slotCount));
    // At most ten bytes an index: read what the indices can take, then stand
    // after the last one (a channel inside a value record may be followed by
    // more values).
    const int64_t indicesStart = Pos();
    const QByteArray bytes = ReadExactly(std::min<int64_t>(Left(), slotCount * 10));
    std::vector<uint64_t> indices(static_cast<size_t>(slotCount));
    int64_t at = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int64_t t = 0; t < slotCount; ++t) {
        uint64_t value = 0;
        // Undoes the writer's seven-bit groups: 0xAC 0x02 gives 44 + (2 << 7) = 300. Shifting by
        // 64 or more is undefined in C++, so bits beyond that are not added, and a run that still
        // continues there is refused.
        for (int shift = 0;; shift += 7) {
            if (at >= bytes.size())
                ThrowReadBeyond();
            const uint8_t b = p[at++];
            if (shift < 64)
                value |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
            if (shift > 63)
                ThrowDamaged();
        }
        indices[size_t(t)] = value;
    }
    MoveTo(indicesStart + at);
    tiles.ReadTiles(ch, indices, progress);
    return ch;
}

DataChannel::ptr_t BlockFileStruct::ReadChannelRecord(ZorpaTileTable& tiles, ProgressData* progress)
{
    return ReadChannelBody(tiles, progress, false);
}

DataChannel::ptr_t BlockFileStruct::ReadOldChannelRecord(ZorpaTileTable& tiles, ProgressData* progress)
{
    return ReadChannelBody(tiles, progress, true);
}

// Reads the planes WritePlane makes, and also old channel records. The result is built aside and
// swapped in at the end, so an error leaves out as it was.
void BlockFileStruct::ReadPlane(ZorpaTileTable& tiles, PixelPlane& out, ProgressData* progress)
{
    // The directory is needed first, since it decides what follows the mask; the read position
    // then goes back to the start.
    const BlockDirectory dir = ReadBlockDirectory();
    Seek(0);
    const uint32_t mask = ReadUInt32();
    const int count = __builtin_popcount(mask);
    // Channel ids run from 1 to 30, so bits 0 and 31 must be clear. Mask 0x0E means channels 1, 2
    // and 3.
    if (mask == 0 || (mask & 0x80000001u) || count > 30)
        ThrowDamaged();
    DataStorage::ProgressRangeGuard range(progress);
    if (dir.empty()) {
        const int type = ReadInt8();
        if (!ValidType(type))
            ThrowDamaged();
        PixelPlane empty(mask, type, QSize(0, 0));
        out.Swap(empty);
        return;
    }
    // Directory offsets count from here, just after the mask.
    const int64_t base = Pos();
    PixelPlane plane;
    size_t next = 0;
    // A default QSize is invalid, so the first channel sets the size and the others are compared
    // with it.
    QSize size;
    for (int id = 1; id <= 30; ++id) {
        if (!(mask & (1u << id)))
            continue;
        // Entries of other kinds are passed over, so the next channel entry belongs to this bit. A
        // mask with more channels than entries is damaged; surplus entries are ignored.
        while (next < dir.size() && dir[next].id != NativeId::kChannel && dir[next].id != NativeId::kChannelOld)
            ++next;
        if (next >= dir.size())
            ThrowDamaged();
        const BlockEntry& e = dir[next++];
        // Limits reading to this one record, on which the length checks in ReadChannelBody depend.
        BlockFileStruct view(*this, base, e);
        // Gives each channel an equal share of the plane's progress.
        ProgressData::SetStep(progress, 1.0 / count);
        const DataChannel::ptr_t ch = Within(ChannelPlace(id), [&] {
            return e.id == NativeId::kChannel ? view.ReadChannelRecord(tiles, progress)
                                              : view.ReadOldChannelRecord(tiles, progress);
        });
        if (size.isValid() && ch->size() != size)
            ThrowDamaged();
        size = ch->size();
        plane.SetChannel(id, *ch);
    }
    out.Swap(plane);
}

} // namespace Zorpa::Document::FileFormat
