// The core every walker of TIFF-structured directories shares: the byte
// order and bounds of a block held in memory, the 12-byte entries of a
// directory with where their values lie, the visit check of a directory
// against the limits record (depth, directory count, entries, loops), the
// reading rules of an entry's type and count, and the records of where
// damage cut a directory (IfdStop).
//
// Users: the directory reader (TagsFileStruct) takes its visit check, its
// entry rules and its damage records from here; the camera-file checks
// ahead of LibRaw (RawTiffCheck.cpp, RawPreviewCheck.cpp) and the WebP EXIF
// reader walk their blocks with IfdBytes and IfdVisits and keep only what
// they do with the entries. The WebP reader gives its cut records through
// IfdScanDirectory, which follows the directory reader's own rules, so a
// cut block gives one record whichever format holds it.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Zorpa::Document::FileFormat {

// Bounds of one walk of a directory tree (one ReadIfdTree call, one
// camera-file check, one EXIF block) against hostile directories. A legal file
// stays far below each: they exist so that a small file cannot make the
// reader loop, recurse or allocate without bound.
struct IfdReadLimits
{
    // Nesting of sub-directories below the main chain (SubIFD inside SubIFD
    // inside EXIF...). Deeper pointers are not followed.
    int maxDepth = 16;
    // Directories read by one tree, over all chains. Further ones end their
    // chain as if the offset had been read already.
    int maxDirectories = 65536;
    // Entries of one directory. The directory reader takes any 16-bit count
    // (each entry is bounded by maxEntries); the camera-file check ahead of
    // LibRaw refuses more than LibRaw reads (CameraFileIfdLimits).
    int maxDirectoryEntries = 65535;
    // Value bytes one tree may read from out-of-line values and thumbnails:
    // twice the stream's size plus this allowance. Values of a valid file
    // never overlap, so they add up to less than the stream; a hostile file
    // can point thousands of entries at the same large block.
    int64_t extraValueBytes = int64_t(1) << 20;
    // Numeric values (each a QVariant in the tree) one tree may hold.
    int64_t maxNumericValues = int64_t(1) << 23;
    // Entries one tree may read. Directories may overlap: IFDs two bytes
    // apart share all but one of their entries, so the directory count
    // alone does not bound the nodes a small file can make.
    int64_t maxEntries = int64_t(1) << 18;
};

// The bounds of the structure check of a camera file ahead of LibRaw
// (RawTiffCheck.h): what LibRaw's own directory parser reads safely. Nesting
// four levels below the chain, 64 directories a file, 512 entries a
// directory; the value budgets are those of the directory reader.
constexpr IfdReadLimits CameraFileIfdLimits()
{
    IfdReadLimits limits;
    limits.maxDepth = 4;
    limits.maxDirectories = 64;
    limits.maxDirectoryEntries = 512;
    return limits;
}

// Where and why the directory reader stopped inside one directory of a
// chain, or right after it (TagsFileStruct::StopOf). The entries before
// `entry` were read into the directory's container; that entry, the ones
// after it and the rest of the chain were not.
struct IfdStop
{
    enum Why : uint8_t {
        // The values the entry keeps outside the directory run past the
        // end of the stream.
        ValuesPastEnd,
        // The entry's own 12 bytes run past the end of the stream.
        EntryPastEnd,
        // Anything else: an unknown type, a read budget, a device error.
        Damaged,
        // A directory this one points to, the next of its chain (all of
        // this one's entries read: entry == entries) or a SubIFD (entry and
        // entries 0), at valueOffset, has its entry count past the end;
        // lostName is the container name that directory would have had.
        PointsPastEnd,
        // The directory's 4-byte offset of the next one in its chain, at
        // valueOffset, runs past the end of the stream (all of its entries
        // read: entry == entries): whether more followed is unknown.
        NextOffsetPastEnd,
    };
    Why why = Damaged;
    // Index of the entry the reader stopped at, and the directory's count.
    int entry = 0;
    int entries = 0;
    // The entry's tag; 0 for EntryPastEnd.
    uint16_t tag = 0;
    // ValuesPastEnd: where the values start, their count as stored (at
    // least 1) and their bytes. PointsPastEnd: the lost directory's offset.
    // NextOffsetPastEnd: where the next-directory offset starts.
    uint32_t valueOffset = 0;
    uint32_t valueCount = 0;
    int64_t valueBytes = 0;
    int64_t streamSize = 0;
    QByteArray lostName;
    // The tags of the entries after it that lie whole in the stream, in
    // directory order (none of them read); laterTagsComplete is false when
    // the reader's bound on such tags cut the list.
    std::vector<uint16_t> laterTags;
    bool laterTagsComplete = true;
};

// One entry of a directory as it lies in a block.
struct IfdEntryRef
{
    size_t at = 0; // where its 12 bytes start
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    // Bytes of one value (TagTypeSize, or the caller's unit for unknown
    // types) and of all of them.
    int unit = 0;
    uint64_t bytes = 0;
    // Where the values start: inside the entry when they take 4 bytes or
    // fewer, else at the entry's offset field.
    uint64_t where = 0;
    // Whether all of the values lie inside the block.
    bool inside = true;
};

// A TIFF-structured block in memory. Reads are not checked: callers check
// with Fits (or take entries of a directory that DirectoryFits).
class IfdBytes
{
public:
    IfdBytes() = default;
    IfdBytes(const uint8_t* data, size_t size, bool bigEndian) : m_data(data), m_size(size), m_big(bigEndian) {}

    // The block's header: "II" or "MM", the magic word and the offset of
    // the first directory. False when the block is shorter than 8 bytes or
    // starts with neither mark.
    static bool FromHeader(const uint8_t* data, size_t size, IfdBytes& block, uint16_t& magic, uint32_t& first);

    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool BigEndian() const { return m_big; }

    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    uint64_t U64(size_t at) const;
    bool Fits(uint64_t at, uint64_t bytes) const { return at <= m_size && bytes <= m_size - at; }

    // The entry count of the directory at offset when it and its entries
    // lie inside the block.
    bool DirectoryFits(uint64_t offset, uint16_t& count) const;
    // Entry i of the directory at offset (which must fit). unknownUnit is
    // the bytes of a value of a type TagTypeSize does not know.
    IfdEntryRef Entry(uint64_t offset, int i, int unknownUnit) const;
    IfdEntryRef EntryAt(size_t at, int unknownUnit) const;
    // Value i of an entry of SHORT, LONG or IFD values whose values lie
    // inside; 0 for other types.
    uint32_t Number(const IfdEntryRef& entry, uint32_t i) const;

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_big = false;
};

// What a walker may do with a directory offset (IfdVisits::Visit).
enum class IfdVisit : uint8_t {
    Enter,        // read it
    TooMany,      // the limits' directory count is reached
    TooDeep,      // nested deeper than the limits' depth
    NotDirectory, // inside the 8-byte header (0 ends a chain)
    Seen,         // read before: a loop or a shared directory
    PastEnd,      // its entry count runs past the end (counted and entered)
};

// The visit check of one walk: the directory count, the depth and the
// offsets seen, against an IfdReadLimits record.
class IfdVisits
{
public:
    explicit IfdVisits(const IfdReadLimits& limits = IfdReadLimits()) : m_limits(limits) {}

    // The verdict on a directory at offset, depth levels below the walk's
    // start, in a block or stream of size bytes; Enter and PastEnd count it
    // and enter it into visited. The checks run in the order of IfdVisit.
    IfdVisit Visit(std::set<uint32_t>& visited, uint64_t offset, int depth, int64_t size);
    // The same with the walk's own set.
    IfdVisit Visit(uint64_t offset, int depth, int64_t size) { return Visit(m_seen, offset, depth, size); }

    // Whether a directory of that many entries is within the limits.
    bool EntriesWithin(int entries) const { return entries <= m_limits.maxDirectoryEntries; }

    int Directories() const { return m_directories; }
    const IfdReadLimits& Limits() const { return m_limits; }
    void Reset()
    {
        m_directories = 0;
        m_seen.clear();
    }

private:
    IfdReadLimits m_limits;
    int m_directories = 0;
    std::set<uint32_t> m_seen;
};

// How the directory reader reads an entry's values: the type and count it
// takes (some tags lie about theirs), the bytes they take and whether the
// type is one it reads at all.
struct IfdEntryValues
{
    int type = 0;
    int64_t count = 1;
    int64_t bytes = 0;
    bool inEntry = true;
    bool known = true;
};
IfdEntryValues EntryValuesOf(uint16_t tag, uint16_t storedType, uint32_t storedCount);

// The damage records. The record of an n-entry directory of a stream of
// streamSize bytes, whose entry `entry` starting at
// entryStart could not be read; fault gives what the entry's read found
// (why ValuesPastEnd with the value fields, else its tag).
IfdStop MakeEntryStop(int entry, int n, int64_t entryStart, int64_t streamSize, const IfdStop& fault);
// Fills stop.laterTags with the tags of the entries behind the stop that
// lie whole in the stream, at most budget of them (less what it takes).
// readTag reads the tag of the entry at a position; false ends the list.
void CollectLaterTags(IfdStop& stop, uint32_t directory, int64_t& budget,
                      const std::function<bool(int64_t, uint16_t&)>& readTag);
// The record of a directory whose pointer to the directory `lost` (to be
// called name) leads past the end; none when lost is none or lies inside.
std::optional<IfdStop> MakeLostDirectoryStop(int n, uint32_t lost, int64_t streamSize, const QByteArray& name);
// The record of a directory whose next-directory offset at field runs past
// the end.
IfdStop MakeCutNextOffsetStop(int n, int64_t field, int64_t streamSize);

// Where the directory reader would stop in the chain directory at offset of
// the block (an image directory whose next one would be called nextName):
// the first entry it cannot read, else a cut or lost next directory; none
// when the directory reads whole. Value budgets are not charged.
std::optional<IfdStop> IfdScanDirectory(const IfdBytes& block, uint32_t offset, const QByteArray& nextName,
                                        int64_t laterTagBudget = IfdReadLimits().maxEntries);

} // namespace Zorpa::Document::FileFormat
