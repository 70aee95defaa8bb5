// The shared core of the directory walkers: see IfdWalk.h.
#include "fileformat/metadata/IfdWalk.h"

#include "fileformat/metadata/TagTables.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat {

bool IfdBytes::FromHeader(const uint8_t* data, size_t size, IfdBytes& block, uint16_t& magic, uint32_t& first)
{
    if (!data || size < 8)
        return false;
    if (data[0] == 'I' && data[1] == 'I')
        block = IfdBytes(data, size, false);
    else if (data[0] == 'M' && data[1] == 'M')
        block = IfdBytes(data, size, true);
    else
        return false;
    magic = block.U16(2);
    first = block.U32(4);
    return true;
}

uint16_t IfdBytes::U16(size_t at) const
{
    const uint8_t* q = m_data + at;
    return m_big ? uint16_t((q[0] << 8) | q[1]) : uint16_t(q[0] | (q[1] << 8));
}

uint32_t IfdBytes::U32(size_t at) const
{
    const uint8_t* q = m_data + at;
    const uint32_t a = q[0], b = q[1], c = q[2], d = q[3];
    return m_big ? (a << 24) | (b << 16) | (c << 8) | d : a | (b << 8) | (c << 16) | (d << 24);
}

uint64_t IfdBytes::U64(size_t at) const
{
    const uint64_t a = U32(at), b = U32(at + 4);
    return m_big ? (a << 32) | b : (b << 32) | a;
}

bool IfdBytes::DirectoryFits(uint64_t offset, uint16_t& count) const
{
    if (!Fits(offset, 2))
        return false;
    count = U16(size_t(offset));
    return uint64_t(count) * 12 <= m_size - offset - 2;
}

IfdEntryRef IfdBytes::Entry(uint64_t offset, int i, int unknownUnit) const
{
    return EntryAt(size_t(offset) + 2 + size_t(i) * 12, unknownUnit);
}

IfdEntryRef IfdBytes::EntryAt(size_t at, int unknownUnit) const
{
    IfdEntryRef e;
    e.at = at;
    e.tag = U16(at);
    e.type = U16(at + 2);
    e.count = U32(at + 4);
    const int size = TagTypeSize(e.type);
    e.unit = size != 0 ? size : unknownUnit;
    e.bytes = uint64_t(e.count) * uint64_t(e.unit);
    e.where = e.bytes <= 4 ? uint64_t(at) + 8 : uint64_t(U32(at + 8));
    e.inside = e.bytes <= 4 || Fits(e.where, e.bytes);
    return e;
}

uint32_t IfdBytes::Number(const IfdEntryRef& entry, uint32_t i) const
{
    if (entry.type == TagTypeShort)
        return U16(size_t(entry.where) + 2 * size_t(i));
    if (entry.type == TagTypeLong || entry.type == TagTypeIfd)
        return U32(size_t(entry.where) + 4 * size_t(i));
    return 0;
}

IfdVisit IfdVisits::Visit(std::set<uint32_t>& visited, uint64_t offset, int depth, int64_t size)
{
    if (m_directories >= m_limits.maxDirectories)
        return IfdVisit::TooMany;
    if (depth > m_limits.maxDepth)
        return IfdVisit::TooDeep;
    if (offset < 8 || offset > UINT32_MAX)
        return IfdVisit::NotDirectory;
    if (!visited.insert(uint32_t(offset)).second)
        return IfdVisit::Seen;
    ++m_directories;
    return int64_t(offset) + 2 > std::max<int64_t>(0, size) ? IfdVisit::PastEnd : IfdVisit::Enter;
}

IfdEntryValues EntryValuesOf(uint16_t tag, uint16_t storedType, uint32_t storedCount)
{
    IfdEntryValues v;
    if (storedType > TagTypeIfd) {
        v.known = false;
        return v;
    }
    const int64_t count = storedCount == 0 ? 1 : storedCount;
    v.type = storedType;
    v.count = count;
    // Tags whose stored type lies about how they are read.
    if (tag == kTagPrivateLong7221 || tag == kTagPrivateLong7250 || tag == kTagDngPrivateData) {
        v.type = TagTypeLong;
        v.count = 1;
    } else if (tag == kTagIptcNaa && storedType == TagTypeLong) {
        v.type = TagTypeUndefined;
        v.count = count * 4;
    } else if (tag == kTagMakerNote) {
        v.type = TagTypeIfd;
        v.count = 1;
    }
    // No type: the value field is one 4-byte number, more of them lie
    // outside the entry.
    const int unit = v.type == TagTypeNone ? 4 : TagTypeSize(v.type);
    v.bytes = v.count * unit; // count < 2^34, unit <= 8: no overflow
    v.inEntry = v.bytes <= 4;
    return v;
}

IfdStop MakeEntryStop(int entry, int n, int64_t entryStart, int64_t streamSize, const IfdStop& fault)
{
    IfdStop stop;
    stop.entry = entry;
    stop.entries = n;
    const int64_t size = std::max<int64_t>(0, streamSize);
    stop.streamSize = size;
    if (fault.why == IfdStop::ValuesPastEnd) {
        stop.why = IfdStop::ValuesPastEnd;
        stop.tag = fault.tag;
        stop.valueOffset = fault.valueOffset;
        stop.valueCount = fault.valueCount;
        stop.valueBytes = fault.valueBytes;
    } else if (entryStart + 12 > size) {
        stop.why = IfdStop::EntryPastEnd;
    } else {
        stop.tag = fault.tag;
    }
    return stop;
}

void CollectLaterTags(IfdStop& stop, uint32_t directory, int64_t& budget,
                      const std::function<bool(int64_t, uint16_t&)>& readTag)
{
    // Only the first two bytes of the entries that lie whole in the stream
    // are read.
    const int64_t entryStart = int64_t(directory) + 2 + 12 * int64_t(stop.entry);
    const int64_t whole = std::clamp<int64_t>((stop.streamSize - int64_t(directory) - 2) / 12, 0, stop.entries);
    const int64_t later = std::max<int64_t>(0, whole - stop.entry - 1);
    const int64_t taken = std::min(later, std::max<int64_t>(0, budget));
    budget -= taken;
    stop.laterTagsComplete = taken == later;
    stop.laterTags.reserve(size_t(taken));
    for (int64_t j = 0; j < taken; ++j) {
        uint16_t tag = 0;
        if (!readTag(entryStart + 12 * (j + 1), tag)) {
            stop.laterTagsComplete = false;
            return;
        }
        stop.laterTags.push_back(tag);
    }
}

std::optional<IfdStop> MakeLostDirectoryStop(int n, uint32_t lost, int64_t streamSize, const QByteArray& name)
{
    // 0 ends a chain; an offset into the header is no directory.
    const int64_t size = std::max<int64_t>(0, streamSize);
    if (lost < 8 || int64_t(lost) + 2 <= size)
        return std::nullopt;
    IfdStop stop;
    stop.why = IfdStop::PointsPastEnd;
    stop.entry = n;
    stop.entries = n;
    stop.valueOffset = lost;
    stop.streamSize = size;
    stop.lostName = name;
    return stop;
}

IfdStop MakeCutNextOffsetStop(int n, int64_t field, int64_t streamSize)
{
    IfdStop stop;
    stop.why = IfdStop::NextOffsetPastEnd;
    stop.entry = n;
    stop.entries = n;
    stop.valueOffset = uint32_t(std::max<int64_t>(0, field));
    stop.streamSize = std::max<int64_t>(0, streamSize);
    return stop;
}

std::optional<IfdStop> IfdScanDirectory(const IfdBytes& block, uint32_t offset, const QByteArray& nextName,
                                        int64_t laterTagBudget)
{
    const int64_t size = int64_t(block.Size());
    if (offset < 8 || !block.Fits(offset, 2))
        return std::nullopt;
    const int n = block.U16(offset);
    if (n == 0)
        return std::nullopt;
    for (int i = 0; i < n; ++i) {
        const int64_t entryStart = int64_t(offset) + 2 + 12 * int64_t(i);
        IfdStop fault;
        bool stops = entryStart + 12 > size;
        if (!stops) {
            fault.tag = block.U16(size_t(entryStart));
            const uint32_t storedCount = block.U32(size_t(entryStart) + 4);
            const IfdEntryValues v = EntryValuesOf(fault.tag, block.U16(size_t(entryStart) + 2), storedCount);
            if (!v.known) {
                stops = true;
            } else if (!v.inEntry) {
                const uint32_t at = block.U32(size_t(entryStart) + 8);
                if (!block.Fits(at, uint64_t(v.bytes))) {
                    stops = true;
                    fault.why = IfdStop::ValuesPastEnd;
                    fault.valueOffset = at;
                    fault.valueCount = storedCount == 0 ? 1 : storedCount;
                    fault.valueBytes = v.bytes;
                }
            }
        }
        if (stops) {
            IfdStop stop = MakeEntryStop(i, n, entryStart, size, fault);
            CollectLaterTags(stop, offset, laterTagBudget, [&](int64_t pos, uint16_t& tag) {
                if (!block.Fits(uint64_t(pos), 2))
                    return false;
                tag = block.U16(size_t(pos));
                return true;
            });
            return stop;
        }
    }
    const int64_t field = int64_t(offset) + 2 + 12 * int64_t(n);
    if (field + 4 > size)
        return MakeCutNextOffsetStop(n, field, size);
    return MakeLostDirectoryStop(n, block.U32(size_t(field)), size, nextName);
}

} // namespace Zorpa::Document::FileFormat
