// The TIFF structure check ahead of LibRaw: see RawTiffCheck.h.
#include "fileformat/raw/RawTiffCheck.h"

#include "fileformat/metadata/TagTables.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

// The bounds of the walk, shared with the directory reader's limits record.
constexpr IfdReadLimits kLimits = CameraFileIfdLimits();
constexpr int kMaxEntries = kLimits.maxDirectoryEntries; // LibRaw stops reading a directory with more
constexpr int kMaxDepth = kLimits.maxDepth;              // the chain, SubIFDs, their SubIFDs, ...
constexpr int kMaxDirectories = kLimits.maxDirectories;  // every directory reached in a file

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

class Walker
{
public:
    Walker(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Whether the strips or tiles of a full-resolution image run past the
    // end of the file: a file cut short.
    bool DataEndsEarly() const { return dataEndsEarly_; }

    bool Run(QString* why)
    {
        if (size_ < 8)
            return true;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return true;
        if (U16(2) != 42)
            return true;
        struct Pending
        {
            uint64_t offset;
            int depth;
            bool chain;
        };
        std::vector<Pending> todo{{U32(4), 0, true}};
        int index = 0;
        while (!todo.empty()) {
            const Pending p = todo.front();
            todo.erase(todo.begin());
            if (p.chain && p.offset == 0 && index > 0)
                continue; // the end of the chain
            const int n = index++;
            if (n >= kMaxDirectories)
                return Refuse(why, n, Tr("more than %1 directories").arg(kMaxDirectories));
            if (p.depth > kMaxDepth)
                return Refuse(why, n, Tr("directories nested deeper than %1 levels").arg(kMaxDepth));
            if (p.offset < 8 || p.offset + 2 > size_)
                return Refuse(
                    why, n,
                    Tr("the directory at %1 lies outside the file of %2 bytes").arg(p.offset).arg(qulonglong(size_)));
            if (!seen_.insert(p.offset).second)
                return Refuse(why, n, Tr("the directory at %1 is reached twice").arg(p.offset));
            const int entries = U16(size_t(p.offset));
            if (entries > kMaxEntries)
                return Refuse(why, n, Tr("%1 entries, more than %2").arg(entries).arg(kMaxEntries));
            const uint64_t end = p.offset + 2 + uint64_t(entries) * 12;
            if (end > size_)
                return Refuse(why, n, Tr("%1 entries run past the end of the file").arg(entries));
            int cfaRows = 0, cfaCols = 0;
            int64_t cfaValues = -1;
            // Per image-data tag its values (type, count, where they lie).
            struct Values
            {
                uint16_t type = 0;
                uint32_t count = 0;
                size_t where = 0;
            };
            Values strips, stripCounts, tiles, tileCounts;
            uint32_t subfileType = 0;
            for (int e = 0; e < entries; ++e) {
                const size_t at = size_t(p.offset) + 2 + size_t(e) * 12;
                const uint16_t tag = U16(at), type = U16(at + 2);
                const uint32_t count = U32(at + 4);
                // Unknown types count one byte a value, as LibRaw takes them.
                const int unit = std::max(1, TagTypeSize(type));
                const uint64_t bytes = uint64_t(count) * uint64_t(unit);
                const uint64_t where = bytes <= 4 ? at + 8 : U32(at + 8);
                if (bytes > 4 && (where > size_ || bytes > size_ - where))
                    return Refuse(why, n,
                                  Tr("entry %1 (tag %2) holds %3 bytes at %4, past the end of the file")
                                      .arg(e)
                                      .arg(tag)
                                      .arg(bytes)
                                      .arg(where));
                const bool offsets = type == TagTypeLong || type == TagTypeIfd;
                if ((tag == kTagSubIfds && offsets) || ((tag == kTagExifIfd || tag == kTagGpsIfd) && offsets)) {
                    for (uint32_t i = 0; i < count && i < 64; ++i)
                        todo.push_back({U32(size_t(where) + 4 * i), p.depth + 1, false});
                } else if (tag == kTagCfaRepeatPatternDim) {
                    if (count != 2 || type != TagTypeShort)
                        return Refuse(why, n, Tr("the colour filter repeat pattern is not two short values"));
                    cfaRows = U16(size_t(where));
                    cfaCols = U16(size_t(where) + 2);
                } else if (tag == kTagCfaPattern) {
                    cfaValues = int64_t(count);
                } else if (tag == kTagNewSubfileType && count == 1) {
                    subfileType = uint32_t(ValueAt(Values{type, count, size_t(where)}, 0));
                } else {
                    const struct
                    {
                        uint16_t tag;
                        Values* values;
                    } kData[] = {{kTagStripOffsets, &strips},
                                 {kTagStripByteCounts, &stripCounts},
                                 {kTagTileOffsets, &tiles},
                                 {kTagTileByteCounts, &tileCounts}};
                    for (const auto& d : kData)
                        if (tag == d.tag)
                            *d.values = Values{type, count, size_t(where)};
                }
            }
            // Previews, masks and reduced images are not the picture LibRaw
            // decodes: only the full-resolution image's data counts.
            if (subfileType == 0) {
                NoteDataEnd(strips, stripCounts);
                NoteDataEnd(tiles, tileCounts);
            }
            if (cfaValues >= 0) {
                if (cfaRows == 0 || cfaCols == 0)
                    return Refuse(why, n,
                                  Tr("a colour filter pattern of %1 values without its repeat pattern").arg(cfaValues));
                if (int64_t(cfaRows) * cfaCols != cfaValues)
                    return Refuse(why, n,
                                  Tr("the colour filter pattern holds %1 values for a %2 x %3 repeat pattern")
                                      .arg(cfaValues)
                                      .arg(cfaRows)
                                      .arg(cfaCols));
                if (cfaValues > 16 && !(cfaRows == 6 && cfaCols == 6))
                    return Refuse(why, n, Tr("a %1 x %2 colour filter repeat pattern").arg(cfaRows).arg(cfaCols));
            }
            if (p.chain && end + 4 <= size_)
                todo.push_back({U32(size_t(end)), p.depth, true});
        }
        return true;
    }

private:
    uint16_t U16(size_t at) const
    {
        return little_ ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
    }
    uint32_t U32(size_t at) const
    {
        const uint32_t a = data_[at], b = data_[at + 1], c = data_[at + 2], d = data_[at + 3];
        return little_ ? a | b << 8 | c << 16 | d << 24 : a << 24 | b << 16 | c << 8 | d;
    }
    // The value i of an entry of 16- or 32-bit values; 0 for other types.
    template <class V>
    uint64_t ValueAt(const V& v, uint32_t i) const
    {
        if (v.type == 3)
            return U16(v.where + 2 * size_t(i));
        if (v.type == 4 || v.type == 13)
            return U32(v.where + 4 * size_t(i));
        return 0;
    }
    // Pieces whose offset plus byte count passes the end of the file. The
    // values lie inside the file: Run refuses entries whose values do not.
    template <class V>
    void NoteDataEnd(const V& offsets, const V& counts)
    {
        const uint32_t n = std::min(offsets.count, counts.count);
        for (uint32_t i = 0; i < n && !dataEndsEarly_; ++i) {
            const uint64_t at = ValueAt(offsets, i), bytes = ValueAt(counts, i);
            dataEndsEarly_ = bytes > 0 && (at > size_ || bytes > size_ - at);
        }
    }
    static bool Refuse(QString* why, int directory, const QString& what)
    {
        if (why)
            *why = QStringLiteral("[IFD %1] %2").arg(directory).arg(what);
        return false;
    }

    const uint8_t* data_;
    size_t size_;
    bool little_ = true;
    bool dataEndsEarly_ = false;
    std::set<uint64_t> seen_;
};

} // namespace

bool CheckRawTiffStructure(const uint8_t* data, size_t size, QString* why, bool* dataEndsEarly)
{
    if (dataEndsEarly)
        *dataEndsEarly = false;
    if (!data)
        return true;
    Walker walker(data, size);
    const bool sound = walker.Run(why);
    if (dataEndsEarly)
        *dataEndsEarly = walker.DataEndsEarly();
    return sound;
}

} // namespace Zorpa::Document::FileFormat
