// The TIFF-style directory stream: reads a chain of image file directories
// (IFDs) with their sub-directories (SubIFDs, EXIF, GPS, Interoperability,
// the Kodak private directories, the private layer directory), the XMP and
// IPTC blocks and the JPEG thumbnail they point to into a ContainerNode
// tree, writes one container back as a self-contained IFD block, and lists
// the images that a read tree holds.
//
// Users: the TIFF format derives its file structure from this class; the
// JPEG format reads the payload of an "Exif" APP1 segment and the PSD format
// its EXIF image resources, each through a TagsFileStruct over a memory
// buffer that holds exactly the block (the TIFF header at position 0).
//
// Everything the reader sees comes from a file: every count and offset is
// checked against the stream before it is used, value reads are bounded by
// a per-tree budget (IfdReadLimits), and directory chains that loop or nest
// without end are cut by the visited-offset set and a depth limit. Where
// damage stopped the reading of a directory of a chain is kept for it
// (StopOf), so that a reader can tell what the directory lost.
//
// The visit check (limits, loops), the entry rules and the damage records
// are those of the shared directory core (IfdWalk.h), with the limits
// record (IfdReadLimits) and the record of a stop (IfdStop).
#pragma once

#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/metadata/DataNode.h"
#include "fileformat/metadata/IfdWalk.h"
#include "fileformat/metadata/TagTables.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Zorpa::Document::FileFormat {

// One image found in a read tree (ListImages).
struct IfdImageEntry
{
    uint32_t page = 0;
    QByteArray path;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t compression = 0;
    // Bits: 1 reduced-resolution image, 2 page, 4 transparency mask,
    // 8 compressed data of unknown size.
    uint32_t kind = 0;
    uint32_t offset = 0;
};

enum IfdImageKind : uint32_t {
    IfdImageReduced = 1,
    IfdImagePage = 2,
    IfdImageMask = 4,
    IfdImageUnsized = 8,
};

class TagsFileStruct : public BaseReadWrite
{
public:
    // Offsets of directories read by one ReadIfdTree call.
    using VisitedSet = std::set<uint32_t>;
    // Output positions of offset fields written by the directory writer.
    using OffsetList = std::vector<uint32_t>;

    // The byte order is replaced by the header's when ReadIfdTree runs;
    // writers give their own.
    explicit TagsFileStruct(QIODevice* device, uint16_t byteOrder = BaseReadWrite::BigEndian);
    ~TagsFileStruct() override;

    // ---- reading -------------------------------------------------------

    // Reads the header and the main chain into root ("/TMP/IFD0"...,
    // "/EXIF", "/GPS", "/XMP", "/IPTC"). False only when the 8 header bytes
    // cannot be read; damage further in stops the directory that holds it
    // and leaves what was read. Throws nothing.
    virtual bool ReadIfdTree(const ContainerNode::ptr_t& root);
    // Hook for a private data block (maker note, LeafPKTS); the base
    // ignores it.
    virtual void ReadMakerData(const ContainerNode::ptr_t& root, int64_t position, int64_t length, VisitedSet& visited);
    // Keeps that the EXIF directory holds a maker note of length bytes: the
    // load hint kMakerNoteKey in root's "TMP/FileHints".
    static void NoteMakerNote(const ContainerNode::ptr_t& root, int64_t length);
    // Hook for DNG private data; the base ignores it.
    virtual void ReadDngPrivateData(const ContainerNode::ptr_t& container, uint32_t firstValue);
    // Names an entry of an image, EXIF or Interoperability directory and
    // converts its text and date-time values.
    virtual void NameTag(const DataNode::ptr_t& node);
    void NameGpsTag(const DataNode::ptr_t& node);
    void NamePrivateTag(const DataNode::ptr_t& node);

    // One chain of IFDs starting at offset into parent's container called
    // name ("IFD" numbers them IFD0, IFD1...; a "SubIFD<n>" chain puts its
    // later IFDs into "SubIFD<n>-1", "SubIFD<n>-2"...; other names take the
    // whole chain). True at a normal end, false when damage stopped it. The
    // stream position is restored either way.
    bool ReadIfdChain(const ContainerNode::ptr_t& root, const ContainerNode::ptr_t& parent, uint32_t offset,
                      const QByteArray& name, VisitedSet& visited);
    // The 12-byte entry at the current position into an empty node; leaves
    // the position after the entry. Throws FileFormatError.
    void ReadIfdEntry(const DataNode::ptr_t& node);
    bool ReadExifIfd(const ContainerNode::ptr_t& root, uint32_t offset, VisitedSet& visited);
    bool ReadGpsIfd(const ContainerNode::ptr_t& root, uint32_t offset, VisitedSet& visited);
    bool ReadPrivateDirectory(const ContainerNode::ptr_t& container, uint32_t offset, VisitedSet& visited);
    static void StoreXmpPacket(const ContainerNode::ptr_t& root, const QByteArray& packet);
    // The IPTC block of tag 33723 into root's "IPTC"; false on damage (what
    // was read stays).
    static bool ParseIptcData(const ContainerNode::ptr_t& root, const QByteArray& block);

    // Where the last ReadIfdTree stopped inside, or right after, the
    // directory of a container that ReadIfdChain filled (its "IFD"
    // attribute); null when it read all of its entries and the chain went
    // on or ended there.
    const IfdStop* StopOf(const ContainerNode::ptr_t& directory) const;

    void SetReadLimits(const IfdReadLimits& limits) { m_limits = limits; }
    const IfdReadLimits& ReadLimits() const { return m_limits; }

    // ---- writing -------------------------------------------------------

    // Writes container as one IFD block with its child directories at the
    // end of out. Appends the output positions of every offset field to
    // offsets and sets nextIfdPosition to the block's next-IFD field.
    // Values outside their entries start on word boundaries of the block
    // and the block's size is even, so a block written at an even position
    // (behind the 8-byte header or behind another block) has only even
    // offsets, as TIFF requires.
    // Returns the number of entries; 0 writes nothing and leaves
    // nextIfdPosition alone. Throws FileFormatError ("Write error!").
    static int WriteExifIfds(const ContainerNode::ptr_t& container, BaseReadWrite& out, OffsetList& offsets,
                             uint32_t& nextIfdPosition);
    // The same, also giving the output positions of the StripOffsets or
    // TileOffsets values and of the StripByteCounts or TileByteCounts
    // values (0 when the container has no such node), for a writer that
    // fills them after writing the image data.
    static int WriteExifIfds(const ContainerNode::ptr_t& container, BaseReadWrite& out, OffsetList& offsets,
                             uint32_t& nextIfdPosition, uint32_t& stripOffsetsPosition,
                             uint32_t& stripByteCountsPosition);
    // One entry to entries (at its end) with an out-of-line value appended
    // to values. The position of the value field in entries when the value
    // went to values, else 0.
    static int64_t WriteIfdEntry(const DataNode::ptr_t& entry, BaseReadWrite& entries, BaseReadWrite& values);
    // The pointer entry of a child block and the block itself into the
    // value area. 0 when the name has no pointer tag.
    static int64_t WriteSubIfdPointer(const QByteArray& childName, const QByteArray& childBlock,
                                      const OffsetList& childOffsets, BaseReadWrite& entries, BaseReadWrite& values,
                                      OffsetList& valueOffsets);
    // Fills an empty entry node from the first table row that names source.
    static bool MakeIfdEntry(const DataNode::ptr_t& source, const DataNode::ptr_t& entry, const TagTableEntry* table,
                             int rows);
    // Numerator and denominator within a relative error of one millionth.
    static std::pair<int32_t, int32_t> DoubleToRational(double x);

    // ---- image listing -------------------------------------------------

    // Every image of a tree that ReadIfdTree filled from this stream, pages
    // first. Throws nothing.
    QList<IfdImageEntry> ListImages(const ContainerNode::ptr_t& root);
    QList<QByteArray> ListImagePaths(const ContainerNode::ptr_t& root, uint32_t kindMask);
    QList<QSize> ListImageSizes(const ContainerNode::ptr_t& root, uint32_t kindMask);

protected:
    // Width and height of the JPEG data at offset of this stream, from its
    // frame header read by the JPEG format's reader; false when it is no
    // readable JPEG header.
    virtual bool ReadJpegHeaderSize(uint32_t offset, uint32_t& width, uint32_t& height);

private:
    struct DepthGuard;
    bool EnterDirectory(uint32_t offset, VisitedSet& visited);
    void ChargeValueBytes(int64_t bytes);
    void ChargeNumericValues(int64_t count);
    bool FillImageEntry(const ContainerNode::ptr_t& container, IfdImageEntry& entry);
    // Keeps why the entry at entryStart of the n-entry directory at
    // directory stopped the reader, just after ReadIfdEntry threw.
    void RecordStop(uint32_t directory, int entry, int n, int64_t entryStart);
    // Keeps that the directory at `directory` points to one at lost, to be
    // called name, whose entry count lies past the end.
    void RecordLostDirectory(uint32_t directory, int n, uint32_t lost, const QByteArray& name);
    // Keeps that the next-directory offset of the n-entry directory at
    // `directory`, at field, runs past the end.
    void RecordCutNextOffset(uint32_t directory, int n, int64_t field);

    IfdReadLimits m_limits;
    int m_depth = 0;
    IfdVisits m_visits;
    int64_t m_valueBytes = 0;
    int64_t m_numericValues = 0;
    int64_t m_entries = 0;
    int m_jpegHeaderReads = 0;
    bool m_limitLogged = false;
    // Directory offset -> where its reading stopped, for this tree.
    std::map<uint32_t, IfdStop> m_stops;
    // Set by ReadIfdEntry: its tag, and the values it refused as lying past
    // the end (why ValuesPastEnd), for RecordStop.
    IfdStop m_entryFault;
    // Later tags RecordStop read for this tree, bounded by maxEntries.
    int64_t m_laterTags = 0;
};

} // namespace Zorpa::Document::FileFormat
