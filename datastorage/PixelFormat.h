// The layout of one interleaved pixel, and the channel ids.
//
// A PixelFormat lists up to 16 (channel id, channel type) entries in pixel
// order and derives from them the byte offset of each entry, the position of
// each id, the pixel size and the type common to all entries. It is the
// contract between the planar channel storage (one DataChannel per id) and
// every interleaved buffer: plane transfers, QImage exchange, colour
// converters and colour values. A small value type without heap memory.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

// Channel ids. Bit n of a 32-bit channel mask stands for id n.
enum ChannelId : int32_t {
    kChannelNone = 0, // placeholder: occupies bytes in a pixel but is skipped
    kChannelGray = 1,
    kChannelRed = 2,
    kChannelGreen = 3,
    kChannelBlue = 4,
    kChannelCyan = 5,
    kChannelMagenta = 6,
    kChannelYellow = 7,
    kChannelBlack = 8,
    kChannelL = 9,
    kChannelA = 10,
    kChannelB = 11,
    kChannelIndex = 12, // palette index
    kChannelAlpha = 13,
    kChannelMask = 14,
    kChannelSelection = 15,
    kChannelExtra = 16,
    kChannelVMask = 17, // a second mask
    kChannelUser0 = 18, // user channels 0 to 7: ids 18 to 25
    kChannelUser7 = 25,
    kChannelMaxId = 30,
};

// Channel masks in use.
constexpr uint32_t kColorChannelsMask = 0x1ffeu;       // ids 1 to 12
constexpr uint32_t kExtraChannelsMask = 0x3e000u;      // ids 13 to 17
constexpr uint32_t kPlaneChannelsMask = 0x3fffeu;      // ids 1 to 17
constexpr uint32_t kAllChannelsMask = 0x7ffffffeu;     // ids 1 to 30
constexpr uint32_t kAlphaMask = 1u << kChannelAlpha;   // id 13
constexpr uint32_t kLayerMaskBit = 1u << kChannelMask; // id 14: the layer mask
// Colour models: their colour channels, and those plus alpha (indexed: the
// index alone).
constexpr uint32_t kColorsGray = 1u << kChannelGray;
constexpr uint32_t kColorsRGB = (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue);
constexpr uint32_t kColorsCMYK =
    (1u << kChannelCyan) | (1u << kChannelMagenta) | (1u << kChannelYellow) | (1u << kChannelBlack);
constexpr uint32_t kColorsLab = (1u << kChannelL) | (1u << kChannelA) | (1u << kChannelB);
constexpr uint32_t kMaskGray = kColorsGray | kAlphaMask;
constexpr uint32_t kMaskRGB = kColorsRGB | kAlphaMask;
constexpr uint32_t kMaskCMYK = kColorsCMYK | kAlphaMask;
constexpr uint32_t kMaskLab = kColorsLab | kAlphaMask;
constexpr uint32_t kMaskIndexed = 1u << kChannelIndex;
static_assert(kMaskGray == 0x2002u && kMaskRGB == 0x201cu && kMaskCMYK == 0x21e0u && kMaskLab == 0x2e00u);

// Index (0 to 31) of the lowest set bit of mask; 32 for 0. Picks a channel id
// out of a channel mask.
constexpr int LowestSetBit(uint32_t mask)
{
    if (mask == 0)
        return 32;
    int n = 0;
    if ((mask & 0xffffu) == 0) {
        mask >>= 16;
        n += 16;
    }
    if ((mask & 0xffu) == 0) {
        mask >>= 8;
        n += 8;
    }
    if ((mask & 0xfu) == 0) {
        mask >>= 4;
        n += 4;
    }
    if ((mask & 0x3u) == 0) {
        mask >>= 2;
        n += 2;
    }
    return (mask & 1u) ? n : n + 1;
}

// Colour model of a channel mask by the exact set of its colour channels
// (ids 1 to 12): 1 grey, 2 RGB, 3 CMYK, 4 Lab, 5 indexed, 0 none, a mixture
// or an incomplete set. Extra channels (alpha included) do not count.
constexpr int ColorModelOfMask(uint32_t mask)
{
    switch (mask & kColorChannelsMask) {
    case kColorsGray: return 1;
    case kColorsRGB: return 2;
    case kColorsCMYK: return 3;
    case kColorsLab: return 4;
    case kMaskIndexed: return 5;
    default: return 0;
    }
}

class PixelFormat
{
public:
    // One entry of a pixel: a channel id and a channel type (-1 8-bit, -2
    // 16-bit, -3 float, -4 double, > 0 a user element of that many bytes).
    struct Pair
    {
        int32_t id;
        int32_t type;
    };

    static constexpr int kMaxChannels = 16;
    static constexpr int kIdCount = kChannelMaxId + 1;

    // The empty format.
    PixelFormat();
    // Pairs of a list ended by an entry with id -1, at most 16; null: empty.
    explicit PixelFormat(const Pair* list);
    // Ids of a list ended by -1, at most 16, all of one type.
    PixelFormat(const int* ids, int type);
    PixelFormat(const std::vector<int>& ids, int type);
    // One channel per set bit, in ascending id, at most 16 (the lowest ids);
    // bit 0 gives a placeholder channel.
    PixelFormat(uint32_t mask, int type);

    static PixelFormat FromMask(uint32_t mask, int type) { return PixelFormat(mask, type); }
    static PixelFormat FromIds(const std::vector<int>& ids, int type) { return PixelFormat(ids, type); }
    // Blue, green, red, alpha, 8 bits each: the bytes of a 32-bit ARGB QImage
    // pixel in memory.
    static PixelFormat Bgra8();

    // Element size in bytes of a channel type: t for t > 0, 1 << (-t - 1) for
    // -1 to -4, 0 for anything else.
    static int ElementSize(int type);

    // Queries.
    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int PixelSize() const { return m_pixelSize; }
    // The type shared by all entries; 0 when they differ or the format is empty.
    int CommonType() const { return m_commonType; }
    Pair At(int i) const { return m_channels[i]; }
    int Id(int i) const { return m_channels[i].id; }
    int Type(int i) const { return m_channels[i].type; }
    int Offset(int i) const { return m_offsets[i]; }
    // Position of the id's first entry, -1 when absent or out of range.
    int Position(int id) const;
    bool HasChannel(int id) const { return Position(id) >= 0; }
    // OR of 1 << (id mod 32) over all entries (a placeholder sets bit 0).
    uint32_t ChannelMask() const;

    // Equal when count, pixel size and every (id, type) pair in order match.
    bool operator==(const PixelFormat& o) const;
    bool operator!=(const PixelFormat& o) const { return !(*this == o); }

    // Changes.
    PixelFormat& operator=(const Pair* list);
    // Appends pairs until id -1 or until 16 entries; null changes nothing.
    void Append(const Pair* list);
    // Appends one channel of an id the format does not hold yet. Refused
    // (false, no change) for a full format, id 0, an id outside 1 to 30 or an
    // id already present.
    bool AddChannel(int id, int type);
    // Removes the id's entry; later entries move forward. Absent id: nothing.
    void RemoveChannel(int id);
    void Clear();
    // A copy in which every entry whose bit (id mod 32) is in mask becomes a
    // placeholder (id 0): its bytes stay in the pixel but are skipped.
    PixelFormat MaskedOut(uint32_t mask) const;
    // A copy without the placeholder entries.
    PixelFormat Compacted() const;

private:
    // Appends one entry without recomputing; ids outside 0 to 30 are dropped.
    void Push(int id, int type);
    // Recomputes offsets, positions, pixel size and common type.
    void UpdateTables();

    Pair m_channels[kMaxChannels];
    int32_t m_offsets[kMaxChannels];
    int8_t m_position[kIdCount];
    int32_t m_count = 0;
    int32_t m_pixelSize = 0;
    int32_t m_commonType = 0;
};

} // namespace Zorpa::DataStorage
