// The TIFF structure check ahead of LibRaw: see RawTiffCheck.h.
#include "fileformat/raw/RawTiffCheck.h"

#include "fileformat/metadata/TagTables.h"
#include "fileformat/metadata/IfdWalk.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

// The bounds of the walk, shared with the directory reader's limits record.
constexpr IfdReadLimits kLimits = CameraFileIfdLimits();
constexpr int kMaxEntries = kLimits.maxDirectoryEntries; // LibRaw stops reading a directory with more
constexpr int kMaxDepth = kLimits.maxDepth;              // the chain, SubIFDs, their SubIFDs, ...
constexpr int kMaxDirectories = kLimits.maxDirectories;  // every directory reached in a file

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// Walks the directories breadth first over bytes it does not own, so the data must outlive it.
// Findings about cut image data add up in dataEndsEarly_ during the walk, apart from the verdict
// that Run returns.
class Walker
{
public:
    Walker(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Whether the strips or tiles of a full-resolution image run past the
    // end of the file: a file cut short.
    bool DataEndsEarly() const { return dataEndsEarly_; }

    // Returns false at the first fault, with its text in why, and true when the walk ends without
    // one or the data has no classic TIFF header.
    bool Run(QString* why)
    {
        uint16_t magic = 0;
        uint32_t first = 0;
        if (!IfdBytes::FromHeader(data_, size_, block_, magic, first) || magic != 42)
            return true;
        struct Pending
        {
            uint64_t offset;
            int depth;
            // Set for directories of the main chain. Only these have their link to a next
            // directory followed; that of a SubIFD, Exif or GPS directory is not read.
            bool chain;
        };
        std::vector<Pending> todo{{first, 0, true}};
        IfdVisits visits(kLimits);
        int index = 0;
        while (!todo.empty()) {
            const Pending p = todo.front();
            // Taking from the front gives the numbering used in the messages. If the first
            // directory has two SubIFDs and a successor, the SubIFDs are 1 and 2 and the successor
            // is 3, as its link is queued after the entries.
            todo.erase(todo.begin());
            if (p.chain && p.offset == 0 && index > 0)
                continue; // the end of the chain
            // Numbered before the visit is judged, so that a refused directory has its number in
            // the message too.
            const int n = index++;
            switch (visits.Visit(p.offset, p.depth, int64_t(size_))) {
            case IfdVisit::Enter: break;
            case IfdVisit::TooMany: return Refuse(why, n, Tr("more than %1 directories").arg(kMaxDirectories));
            case IfdVisit::TooDeep:
                return Refuse(why, n, Tr("directories nested deeper than %1 levels").arg(kMaxDepth));
            case IfdVisit::NotDirectory:
            case IfdVisit::PastEnd:
                return Refuse(
                    why, n,
                    Tr("the directory at %1 lies outside the file of %2 bytes").arg(p.offset).arg(qulonglong(size_)));
            case IfdVisit::Seen: return Refuse(why, n, Tr("the directory at %1 is reached twice").arg(p.offset));
            }
            // The entry count can be read only now that Visit has accepted the offset. The count
            // is then held against the limit before the entries are checked to fit in the file.
            const int entries = block_.U16(size_t(p.offset));
            if (!visits.EntriesWithin(entries))
                return Refuse(why, n, Tr("%1 entries, more than %2").arg(entries).arg(kMaxEntries));
            uint16_t fitting = 0;
            if (!block_.DirectoryFits(p.offset, fitting))
                return Refuse(why, n, Tr("%1 entries run past the end of the file").arg(entries));
            // Two bytes of count, then 12 bytes an entry: a directory at 8 with 3 entries ends at
            // 46, where the four-byte link to the next one starts.
            const uint64_t end = p.offset + 2 + uint64_t(entries) * 12;
            int cfaRows = 0, cfaCols = 0;
            // -1 means that no pattern entry was seen, which keeps it apart from a pattern entry
            // with zero values.
            int64_t cfaValues = -1;
            // Per image-data tag its entry (type, count, where its values lie).
            IfdEntryRef strips, stripCounts, tiles, tileCounts;
            uint32_t subfileType = 0;
            for (int e = 0; e < entries; ++e) {
                // Unknown types count one byte a value, as LibRaw takes them.
                const IfdEntryRef entry = block_.Entry(p.offset, e, 1);
                const uint16_t tag = entry.tag, type = entry.type;
                const uint32_t count = entry.count;
                if (!entry.inside)
                    return Refuse(why, n,
                                  Tr("entry %1 (tag %2) holds %3 bytes at %4, past the end of the file")
                                      .arg(e)
                                      .arg(tag)
                                      .arg(entry.bytes)
                                      .arg(entry.where));
                const bool offsets = type == TagTypeLong || type == TagTypeIfd;
                if ((tag == kTagSubIfds && offsets) || ((tag == kTagExifIfd || tag == kTagGpsIfd) && offsets)) {
                    // The count comes from the file, so at most 64 directories are queued per
                    // entry, each one level deeper than this one.
                    for (uint32_t i = 0; i < count && i < 64; ++i)
                        todo.push_back({block_.Number(entry, i), p.depth + 1, false});
                } else if (tag == kTagCfaRepeatPatternDim) {
                    // Must come before the two reads below, which rely on there being two values.
                    if (count != 2 || type != TagTypeShort)
                        return Refuse(why, n, Tr("the colour filter repeat pattern is not two short values"));
                    cfaRows = int(block_.Number(entry, 0));
                    cfaCols = int(block_.Number(entry, 1));
                } else if (tag == kTagCfaPattern) {
                    cfaValues = int64_t(count);
                } else if (tag == kTagNewSubfileType && count == 1) {
                    subfileType = block_.Number(entry, 0);
                } else {
                    const struct
                    {
                        uint16_t tag;
                        // The entries are only remembered here, because offsets and byte counts
                        // are paired after the loop. If a tag occurs twice, the later entry wins.
                        IfdEntryRef* entry;
                    } kData[] = {{kTagStripOffsets, &strips},
                                 {kTagStripByteCounts, &stripCounts},
                                 {kTagTileOffsets, &tiles},
                                 {kTagTileByteCounts, &tileCounts}};
                    for (const auto& d : kData)
                        if (tag == d.tag)
                            *d.entry = entry;
                }
            }
            // Previews, masks and reduced images are not the picture LibRaw
            // decodes: only the full-resolution image's data counts.
            if (subfileType == 0) {
                NoteDataEnd(strips, stripCounts);
                NoteDataEnd(tiles, tileCounts);
            }
            // Compared only after all entries are read, so the order of the two colour filter tags
            // does not matter.
            if (cfaValues >= 0) {
                if (cfaRows == 0 || cfaCols == 0)
                    return Refuse(why, n,
                                  Tr("a colour filter pattern of %1 values without its repeat pattern").arg(cfaValues));
                // A 2 x 2 repeat pattern must hold exactly 4 values. The product is taken in 64
                // bits, since two large short values would overflow an int.
                if (int64_t(cfaRows) * cfaCols != cfaValues)
                    return Refuse(why, n,
                                  Tr("the colour filter pattern holds %1 values for a %2 x %3 repeat pattern")
                                      .arg(cfaValues)
                                      .arg(cfaRows)
                                      .arg(cfaCols));
                // 4 x 4 with 16 values passes, and so does 6 x 6 with 36; 4 x 8 with 32 and 2 x 18
                // with 36 are refused.
                if (cfaValues > 16 && !(cfaRows == 6 && cfaCols == 6))
                    return Refuse(why, n, Tr("a %1 x %2 colour filter repeat pattern").arg(cfaRows).arg(cfaCols));
            }
            // A file that stops before the link's four bytes just ends the chain and is not
            // refused for it. The next directory keeps this one's depth, so a long chain does not
            // count as nesting.
            if (p.chain && end + 4 <= size_)
                todo.push_back({block_.U32(size_t(end)), p.depth, true});
        }
        return true;
    }

private:
    // Pieces whose offset plus byte count passes the end of the file. The
    // values lie inside the file: Run refuses entries whose values do not.
    void NoteDataEnd(const IfdEntryRef& offsets, const IfdEntryRef& counts)
    {
        // Only pieces that have both an offset and a byte count can be judged, so surplus values
        // of the longer list are ignored.
        const uint32_t n = std::min(offsets.count, counts.count);
        for (uint32_t i = 0; i < n && !dataEndsEarly_; ++i) {
            const uint64_t at = block_.Number(offsets, i), bytes = block_.Number(counts, i);
            // The offset is compared first, so that size_ - at cannot wrap around. In a file of
            // 1000 bytes, a piece at 900 may hold 100 bytes but not 200. Empty pieces do not
            // count, wherever they point.
            dataEndsEarly_ = bytes > 0 && (at > size_ || bytes > size_ - at);
        }
    }
    // Always returns false, so that Run can report and leave in one statement. why may be null.
    static bool Refuse(QString* why, int directory, const QString& what)
    {
        if (why)
            *why = QStringLiteral("[IFD %1] %2").arg(directory).arg(what);
        return false;
    }

    const uint8_t* data_;
    size_t size_;
    IfdBytes block_;
    bool dataEndsEarly_ = false;
};

} // namespace

bool CheckRawTiffStructure(const uint8_t* data, size_t size, QString* why, bool* dataEndsEarly)
{
    if (dataEndsEarly)
        *dataEndsEarly = false;
    // Without data there is nothing to check: the answer is true and dataEndsEarly stays false.
    if (!data)
        return true;
    Walker walker(data, size);
    const bool sound = walker.Run(why);
    // Set for a refused file as well, where it covers only the directories walked before the
    // refusal.
    if (dataEndsEarly)
        *dataEndsEarly = walker.DataEndsEarly();
    return sound;
}

} // namespace Zorpa::Document::FileFormat
