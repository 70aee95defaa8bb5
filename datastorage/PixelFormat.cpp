// Pixel format: construction, derived tables and edits.
#include "datastorage/PixelFormat.h"

#include <cstring>

namespace Zorpa::DataStorage {

// Builds and edits the ordered entry list of an interleaved pixel and keeps the derived tables
// (offsets, positions, pixel size, common type) in step with it. Constructors start from the
// cleared state, add entries through Push, which leaves the tables stale, and then call
// UpdateTables once. AddChannel instead extends the tables in place, while removing, masking and
// compacting change the entries and recompute everything. Any new edit must end in one of these
// two ways, because the queries read the tables without checking them.
PixelFormat::PixelFormat() { Clear(); }

PixelFormat::PixelFormat(const Pair* list) : PixelFormat() { Append(list); }

PixelFormat::PixelFormat(const int* ids, int type) : PixelFormat()
{
    if (ids) {
        // Ids that Push drops use up no entry, so valid ids after them can still fit.
        for (int i = 0; ids[i] != -1 && m_count < kMaxChannels; ++i)
            Push(ids[i], type);
    }
    UpdateTables();
}

PixelFormat::PixelFormat(const std::vector<int>& ids, int type) : PixelFormat()
{
    for (int id : ids) {
        if (m_count >= kMaxChannels)
            break;
        Push(id, type);
    }
    UpdateTables();
}

PixelFormat::PixelFormat(uint32_t mask, int type) : PixelFormat()
{
    // Bit 31 would be id 31, which no format may hold.
    for (int id = 0; id <= kChannelMaxId && m_count < kMaxChannels; ++id) {
        if (mask & (1u << id))
            Push(id, type);
    }
    UpdateTables();
}

PixelFormat PixelFormat::Bgra8()
{
    // The four one-byte entries get offsets 0 to 3 and a pixel size of 4.
    static const Pair list[] = {
        {kChannelBlue, -1}, {kChannelGreen, -1}, {kChannelRed, -1}, {kChannelAlpha, -1}, {-1, 0}};
    return PixelFormat(list);
}

int PixelFormat::ElementSize(int type)
{
    if (type > 0)
        return type;
    // For example -3 gives 1 << 2 = 4 bytes and -4 gives 1 << 3 = 8.
    if (type >= -4 && type <= -1)
        return 1 << (-type - 1);
    return 0;
}

int PixelFormat::Position(int id) const
{
    if (id < 0 || id > kChannelMaxId)
        return -1;
    return m_position[id];
}

uint32_t PixelFormat::ChannelMask() const
{
    uint32_t mask = 0;
    for (int i = 0; i < m_count; ++i)
        mask |= 1u << (static_cast<uint32_t>(m_channels[i].id) & 31u);
    return mask;
}

bool PixelFormat::operator==(const PixelFormat& o) const
{
    if (m_count != o.m_count || m_pixelSize != o.m_pixelSize)
        return false;
    for (int i = 0; i < m_count; ++i) {
        if (m_channels[i].id != o.m_channels[i].id || m_channels[i].type != o.m_channels[i].type)
            return false;
    }
    return true;
}

PixelFormat& PixelFormat::operator=(const Pair* list)
{
    Clear();
    Append(list);
    return *this;
}

// Unlike AddChannel, this accepts an id that is already present; Position then keeps reporting the
// first entry.
void PixelFormat::Append(const Pair* list)
{
    if (!list)
        return;
    for (int i = 0; list[i].id != -1 && m_count < kMaxChannels; ++i)
        Push(list[i].id, list[i].type);
    UpdateTables();
}

bool PixelFormat::AddChannel(int id, int type)
{
    if (m_count >= kMaxChannels || id <= 0 || id > kChannelMaxId || m_position[id] >= 0)
        return false;
    const int i = m_count;
    m_channels[i] = {id, type};
    // The new entry starts where the pixel ended so far, so the offset is taken before the size
    // grows.
    m_offsets[i] = m_pixelSize;
    m_pixelSize += ElementSize(type);
    m_position[id] = static_cast<int8_t>(i);
    if (i == 0)
        m_commonType = type;
    else if (type != m_commonType)
        m_commonType = 0;
    ++m_count;
    return true;
}

void PixelFormat::RemoveChannel(int id)
{
    const int p = Position(id);
    if (p < 0)
        return;
    for (int i = p + 1; i < m_count; ++i)
        m_channels[i - 1] = m_channels[i];
    --m_count;
    UpdateTables();
}

void PixelFormat::Clear()
{
    std::memset(m_channels, 0, sizeof(m_channels));
    std::memset(m_offsets, 0, sizeof(m_offsets));
    // Filling every byte with -1 works because the positions are single signed bytes.
    std::memset(m_position, -1, sizeof(m_position));
    m_count = 0;
    m_pixelSize = 0;
    m_commonType = 0;
}

// Alpha masked out of Bgra8 keeps offset 3 and the pixel size of 4; Compacted would then shrink
// the pixel to 3 bytes.
PixelFormat PixelFormat::MaskedOut(uint32_t mask) const
{
    PixelFormat f = *this;
    for (int i = 0; i < f.m_count; ++i) {
        if (mask & (1u << (static_cast<uint32_t>(f.m_channels[i].id) & 31u)))
            f.m_channels[i].id = kChannelNone;
    }
    f.UpdateTables();
    return f;
}

PixelFormat PixelFormat::Compacted() const
{
    PixelFormat f;
    for (int i = 0; i < m_count; ++i) {
        if (m_channels[i].id != kChannelNone)
            f.m_channels[f.m_count++] = m_channels[i];
    }
    f.UpdateTables();
    return f;
}

void PixelFormat::Push(int id, int type)
{
    if (id < 0 || id > kChannelMaxId)
        return;
    // There is no capacity check here: callers test m_count against kMaxChannels first.
    m_channels[m_count++] = {id, type};
}

void PixelFormat::UpdateTables()
{
    std::memset(m_position, -1, sizeof(m_position));
    m_pixelSize = 0;
    m_commonType = m_count > 0 ? m_channels[0].type : 0;
    for (int i = 0; i < m_count; ++i) {
        m_offsets[i] = m_pixelSize;
        const int id = m_channels[i].id;
        // The first entry of a repeated id wins, which also holds for several placeholders under
        // id 0.
        if (m_position[id] < 0)
            m_position[id] = static_cast<int8_t>(i);
        m_pixelSize += ElementSize(m_channels[i].type);
        if (m_channels[i].type != m_commonType)
            m_commonType = 0;
    }
    // Unused entries are zeroed so that nothing stays behind after a removal.
    for (int i = m_count; i < kMaxChannels; ++i) {
        m_channels[i] = {0, 0};
        m_offsets[i] = 0;
    }
}

} // namespace Zorpa::DataStorage
