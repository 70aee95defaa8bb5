// Pixel formats: derived offsets, positions, sizes and common type after every
// kind of construction and edit, checked against a layout recomputed here.
#include "datastorage/PixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

using Zorpa::DataStorage::PixelFormat;
using Pair = PixelFormat::Pair;

namespace {

// Independent layout: offsets are running sums of the element sizes (8, 16,
// 32, 64 bits or the user size), the first entry of an id owns its position.
void CheckLayout(const PixelFormat& f, const std::vector<Pair>& entries)
{
    // Indexed by the negated type, so -1, -2, -3 and -4 give 1, 2, 4 and 8 bytes. A positive type
    // never reaches the table: it is the element size in bytes itself.
    static const int sizes[] = {0, 1, 2, 4, 8};
    // A wrong count ends the check here, because the loop asks the format for every expected
    // index. The assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(f.Count(), int(entries.size()));
    int offset = 0;
    // One slot for each id from 0 to 30. An expected entry with any other id would index past the
    // vector, so callers must list only ids in that range.
    std::vector<int> first(31, -1);
    // Starts as the first entry's type and falls to 0 at the first different one; an empty list
    // expects 0.
    int common = entries.empty() ? 0 : entries[0].type;
    uint32_t mask = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(f.Id(int(i)), entries[i].id) << i;
        EXPECT_EQ(f.Type(int(i)), entries[i].type) << i;
        EXPECT_EQ(f.Offset(int(i)), offset) << i;
        const int t = entries[i].type;
        offset += t > 0 ? t : sizes[-t];
        if (first[size_t(entries[i].id)] < 0)
            first[size_t(entries[i].id)] = int(i);
        if (t != common)
            common = 0;
        // Placeholder entries with id 0 count too and set bit 0.
        mask |= 1u << entries[i].id;
    }
    EXPECT_EQ(f.PixelSize(), offset);
    EXPECT_EQ(f.CommonType(), common);
    EXPECT_EQ(f.ChannelMask(), mask);
    for (int id = 0; id <= 30; ++id)
        EXPECT_EQ(f.Position(id), first[size_t(id)]) << "id " << id;
}

} // namespace

TEST(PixelFormat, Bgra8MatchesArgbImageBytes)
{
    const PixelFormat f = PixelFormat::Bgra8();
    // Same ids as kMaskRGB but listed 4, 3, 2, 13: the mask ignores the order, while positions and
    // offsets follow it.
    CheckLayout(f, {{4, -1}, {3, -1}, {2, -1}, {13, -1}});
    EXPECT_EQ(f.Position(13), 3);
    EXPECT_EQ(f.Position(1), -1);
    EXPECT_EQ(f.ChannelMask(), Zorpa::DataStorage::kMaskRGB);
}

TEST(PixelFormat, Constructors)
{
    // A mask carries no order, so the entries come out by ascending id.
    CheckLayout(PixelFormat(Zorpa::DataStorage::kMaskRGB, -2), {{2, -2}, {3, -2}, {4, -2}, {13, -2}});
    CheckLayout(PixelFormat(0x1u | Zorpa::DataStorage::kAlphaMask, -3), {{0, -3}, {13, -3}});

    // A pair list carries no length and ends at the id -1. The sizes 1 + 1 + 4 give 6 bytes, and
    // the differing types give a common type of 0.
    const Pair mixed[] = {{2, -1}, {3, -1}, {4, -3}, {-1, 0}};
    const PixelFormat m(mixed);
    CheckLayout(m, {{2, -1}, {3, -1}, {4, -3}});
    EXPECT_EQ(m.PixelSize(), 6);
    EXPECT_EQ(m.CommonType(), 0);

    // Id lists end at -1 as well, with one type for all entries. The vector form below needs no
    // end mark, and its type 3 means 3-byte elements at offsets 0 and 3.
    const int ids[] = {9, 10, 11, 13, -1};
    CheckLayout(PixelFormat(ids, -4), {{9, -4}, {10, -4}, {11, -4}, {13, -4}});
    CheckLayout(PixelFormat(std::vector<int>{1, 13}, 3), {{1, 3}, {13, 3}});
    // The cast selects the pair list overload; a null list counts as an empty one.
    CheckLayout(PixelFormat(static_cast<const Pair*>(nullptr)), {});
    CheckLayout(PixelFormat(), {});
}

TEST(PixelFormat, AtMostSixteenChannels)
{
    std::vector<Pair> list;
    std::vector<int> ids;
    for (int id = 1; id <= 20; ++id) {
        list.push_back({id, -1});
        ids.push_back(id);
    }
    list.push_back({-1, 0});
    std::vector<Pair> first16(list.begin(), list.begin() + 16);
    CheckLayout(PixelFormat(list.data()), first16);
    CheckLayout(PixelFormat(ids, -1), first16);
    // Expecting ids 1 to 16 also means that bit 0, the placeholder, is not part of
    // kAllChannelsMask.
    CheckLayout(PixelFormat(Zorpa::DataStorage::kAllChannelsMask, -1), first16); // the 16 lowest ids

    PixelFormat full(list.data());
    // Id 30 is valid and not yet present, so only the full table can refuse it.
    EXPECT_FALSE(full.AddChannel(30, -1));
    const Pair more[] = {{29, -1}, {-1, 0}};
    full.Append(more);
    EXPECT_EQ(full.Count(), 16);
}

TEST(PixelFormat, MaskOutCompactRemove)
{
    // Masking out turns id 13 into the placeholder 0 but keeps its type and its byte, so the pixel
    // stays 4 bytes wide and the other offsets hold. Compacting then drops the placeholder and
    // leaves 3 bytes.
    const PixelFormat masked = PixelFormat::Bgra8().MaskedOut(1u << 13);
    CheckLayout(masked, {{4, -1}, {3, -1}, {2, -1}, {0, -1}});
    EXPECT_EQ(masked.Position(13), -1);
    EXPECT_EQ(masked.Position(0), 3);
    CheckLayout(masked.Compacted(), {{4, -1}, {3, -1}, {2, -1}});

    PixelFormat r = PixelFormat::Bgra8();
    // Removal closes the gap: id 13 moves from offset 3 to offset 2.
    r.RemoveChannel(3);
    CheckLayout(r, {{4, -1}, {2, -1}, {13, -1}});
    r.RemoveChannel(7); // absent
    CheckLayout(r, {{4, -1}, {2, -1}, {13, -1}});

    PixelFormat one(std::vector<int>{13}, -2);
    // Removing the last entry must also reset the size, mask and common type, or the result would
    // differ from a default format.
    one.RemoveChannel(13);
    CheckLayout(one, {});
    EXPECT_EQ(one, PixelFormat());
}

TEST(PixelFormat, AddChannelUpdatesIncrementally)
{
    PixelFormat f(std::vector<int>{2, 3, 4}, -1);
    // The new entry starts at the old pixel size, 3, and adds 2 bytes; its different type turns
    // the common type from -1 to 0.
    EXPECT_TRUE(f.AddChannel(13, -2));
    CheckLayout(f, {{2, -1}, {3, -1}, {4, -1}, {13, -2}});
    EXPECT_EQ(f.Offset(3), 3);
    EXPECT_EQ(f.PixelSize(), 5);

    PixelFormat e;
    // The first entry sets the common type instead of being compared with the 0 of an empty
    // format.
    EXPECT_TRUE(e.AddChannel(16, -3));
    CheckLayout(e, {{16, -3}});

    // Refused: duplicates, the placeholder and ids out of range.
    EXPECT_FALSE(f.AddChannel(13, -1));
    EXPECT_FALSE(f.AddChannel(0, -1));
    EXPECT_FALSE(f.AddChannel(31, -1));
    EXPECT_FALSE(f.AddChannel(-1, -1));
    // Refused calls leave no trace: id 13 keeps its type -2.
    CheckLayout(f, {{2, -1}, {3, -1}, {4, -1}, {13, -2}});
}

TEST(PixelFormat, EqualityIsOrderSensitive)
{
    const PixelFormat a(std::vector<int>{2, 3, 4}, -1);
    const PixelFormat b(std::vector<int>{4, 3, 2}, -1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    EXPECT_NE(a, PixelFormat(Zorpa::DataStorage::kColorsRGB, -2));

    PixelFormat assigned;
    const Pair list[] = {{4, -1}, {3, -1}, {2, -1}, {13, -1}, {-1, 0}};
    assigned = list;
    EXPECT_EQ(assigned, PixelFormat::Bgra8());
    assigned.Clear();
    EXPECT_EQ(assigned, PixelFormat());
}

TEST(PixelFormat, ElementSizes)
{
    EXPECT_EQ(PixelFormat::ElementSize(-1), 1);
    EXPECT_EQ(PixelFormat::ElementSize(-2), 2);
    EXPECT_EQ(PixelFormat::ElementSize(-3), 4);
    EXPECT_EQ(PixelFormat::ElementSize(-4), 8);
    EXPECT_EQ(PixelFormat::ElementSize(12), 12);
    // Zero and unknown negative codes have size 0, so -40 must not be used as a table index.
    EXPECT_EQ(PixelFormat::ElementSize(0), 0);
    EXPECT_EQ(PixelFormat::ElementSize(-40), 0);
}

TEST(PixelFormat, OutOfRangeIdsAreDropped)
{
    // Ids 31 and 57 are skipped without ending the list, so id 3 behind them still arrives. Only
    // -1 ends it.
    const Pair list[] = {{2, -1}, {31, -1}, {57, -1}, {3, -1}, {-1, 0}};
    CheckLayout(PixelFormat(list), {{2, -1}, {3, -1}});
    // Bits 31 and 2 are set; bit 31 has no valid id and is dropped.
    CheckLayout(PixelFormat(0x80000004u, -1), {{2, -1}});
}
