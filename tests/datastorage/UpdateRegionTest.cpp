// Update regions: routing of channel masks to the colour list and the five
// extra lists, and the bit bookkeeping when lists become empty.
#include "datastorage/UpdateRegion.h"

#include <gtest/gtest.h>

#include <vector>

using Zorpa::DataStorage::RectList;
using Zorpa::DataStorage::UpdateRegion;
using Rect = Zorpa::Detail::RectT<int>;

namespace {
// Bit positions are channel ids. Ids 2 and 3 are colours and share the colour list; 13, 14 and 17
// go to extra lists 0, 1 and 4. Masks go to Add, Set and SubtractList, plain ids to ClearChannel,
// ChannelRects and SubtractChannel.
constexpr uint32_t kRed = 1u << 2;
constexpr uint32_t kGreen = 1u << 3;
constexpr uint32_t kAlpha = 1u << 13;
constexpr uint32_t kMask = 1u << 14;
constexpr uint32_t kVMask = 1u << 17;

std::vector<Rect> Of(const RectList& l) { return l.Rects(); }
} // namespace

TEST(UpdateRegion, AddRoutesColourAndExtraBits)
{
    UpdateRegion u;
    EXPECT_TRUE(u.Add(kAlpha | kRed, {0, 0, 8, 8}));
    EXPECT_EQ(u.Mask(), kAlpha | kRed);
    EXPECT_EQ(Of(u.ColorRects()), (std::vector<Rect>{{0, 0, 8, 8}}));
    EXPECT_EQ(Of(u.ExtraRects(0)), (std::vector<Rect>{{0, 0, 8, 8}}));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(u.ExtraRects(i).IsEmpty());

    u.ClearChannel(2);
    EXPECT_EQ(u.Mask(), kAlpha);
    EXPECT_TRUE(u.ColorRects().IsEmpty());
    EXPECT_EQ(Of(u.ExtraRects(0)), (std::vector<Rect>{{0, 0, 8, 8}}));

    // Nothing for an empty rectangle or mask 0; bits without a list are kept
    // in the mask but route nowhere.
    EXPECT_FALSE(u.Add(kRed, {5, 5, 5, 9}));
    EXPECT_FALSE(u.Add(0, {0, 0, 100, 100}));
    EXPECT_EQ(u.Mask(), kAlpha);
    // The result tells whether a list grew, not whether the mask changed: bit 20 is newly set
    // here, yet Add returns false.
    EXPECT_FALSE(u.Add(1u << 20, {0, 0, 4, 4}));
    EXPECT_EQ(u.Mask(), kAlpha | (1u << 20));
    EXPECT_EQ(u.ChannelRects(20), nullptr);
    // Compared by address. Bit 3 is not in the mask at this point, so the lookup goes by id alone.
    EXPECT_EQ(u.ChannelRects(3), &u.ColorRects());
    EXPECT_EQ(u.ChannelRects(17), &u.ExtraRects(4));
}

TEST(UpdateRegion, ColourIdsShareOneList)
{
    UpdateRegion u;
    u.Add(kRed, {0, 0, 10, 10});
    EXPECT_FALSE(u.Add(kGreen, {2, 2, 8, 8})); // same list, already covered
    EXPECT_EQ(u.Mask(), kRed | kGreen);
    u.ClearChannel(3); // green clears every colour bit
    EXPECT_EQ(u.Mask(), 0u);
}

TEST(UpdateRegion, SetWithEmptyRectClearsOnlyChannelsPresent)
{
    UpdateRegion u;
    u.Add(kAlpha, {0, 0, 4, 4});
    // Neither red nor mask is present, so nothing is cleared. Alpha stays because an empty Set
    // does not replace the mask, as a Set with a real rectangle does.
    u.Set(kRed | kMask, Rect());
    EXPECT_EQ(u.Mask(), kAlpha);
    EXPECT_EQ(Of(u.ExtraRects(0)), (std::vector<Rect>{{0, 0, 4, 4}}));

    u.Add(kRed, {1, 1, 2, 2});
    u.Set(kRed | kAlpha, Rect());
    EXPECT_EQ(u.Mask(), 0u);
    EXPECT_TRUE(u.ColorRects().IsEmpty());
    EXPECT_TRUE(u.ExtraRects(0).IsEmpty());
}

TEST(UpdateRegion, SetReplacesMaskAndRoutedListsOnly)
{
    UpdateRegion u;
    u.Add(kRed | kVMask, {0, 0, 4, 4});
    u.Set(kAlpha, {10, 10, 20, 20});
    EXPECT_EQ(u.Mask(), kAlpha);
    EXPECT_EQ(Of(u.ExtraRects(0)), (std::vector<Rect>{{10, 10, 20, 20}}));
    // Lists outside the new mask keep what they had.
    EXPECT_EQ(Of(u.ColorRects()), (std::vector<Rect>{{0, 0, 4, 4}}));
    // AllRects still counts the colour list (4 x 4 = 16) although its bit has left the mask, while
    // Rects(kRed | kAlpha) skips it and gives the 10 x 10 of alpha.
    EXPECT_EQ(u.AllRects().Area(), 16 + 100);
    EXPECT_EQ(u.Rects(kRed | kAlpha).Area(), 100);
}

TEST(UpdateRegion, ConstructAddListAndUnite)
{
    RectList l;
    l.Add({0, 0, 10, 10});
    l.Add({20, 0, 30, 10});
    UpdateRegion a(kRed | kAlpha, l);
    EXPECT_EQ(a.Mask(), kRed | kAlpha);
    EXPECT_EQ(a.ColorRects().Area(), 200);
    EXPECT_EQ(a.ExtraRects(0).Area(), 200);
    EXPECT_EQ(UpdateRegion(kRed, RectList()).Mask(), 0u);

    UpdateRegion b;
    EXPECT_TRUE(b.AddList(kMask, l));
    EXPECT_FALSE(b.AddList(kMask, l));
    // This rectangle fills the gap from x = 10 to 20, and the three pieces merge into one of 30 x
    // 10.
    EXPECT_TRUE(b.AddList(kMask, RectList(Rect(10, 0, 20, 10))));
    EXPECT_EQ(Of(b.ExtraRects(1)), (std::vector<Rect>{{0, 0, 30, 10}}));
    // A region's own list added into itself.
    EXPECT_FALSE(b.AddList(kMask, b.ExtraRects(1)));
    EXPECT_EQ(b.ExtraRects(1).Area(), 300);

    EXPECT_TRUE(a.Unite(b));
    EXPECT_EQ(a.Mask(), kRed | kAlpha | kMask);
    EXPECT_FALSE(a.Unite(b));
    EXPECT_FALSE(a.Unite(a));
    EXPECT_EQ(a.Rects(kMask).Area(), 300);
}

TEST(UpdateRegion, IntersectDropsEmptiedChannels)
{
    UpdateRegion u;
    u.Add(kRed, {0, 0, 10, 10});
    u.Add(kAlpha, {50, 50, 60, 60});
    // The alpha rectangle starts at 50, outside 0..20, so its list empties and its bit goes with
    // it.
    u.IntersectRect({0, 0, 20, 20});
    EXPECT_EQ(u.Mask(), kRed);
    EXPECT_TRUE(u.ExtraRects(0).IsEmpty());
    u.IntersectRect(Rect());
    EXPECT_EQ(u.Mask(), 0u);
    EXPECT_TRUE(u.ColorRects().IsEmpty());

    UpdateRegion a, b;
    a.Add(kRed | kAlpha | kMask, {0, 0, 10, 10});
    b.Add(kGreen | kAlpha, {5, 5, 20, 20});
    b.Add(kMask, {100, 100, 110, 110});
    // Red is only in a and green only in b, so no colour bit is common and the colour list
    // empties, though the rectangles overlap in 5..10. Bit 14 is in both masks but its rectangles
    // are disjoint, so it drops out too.
    a.Intersect(b);
    // The mask bits of both survive; the colour part is shared by the lists.
    EXPECT_EQ(a.Mask(), kAlpha);
    EXPECT_TRUE(a.ColorRects().IsEmpty());
    EXPECT_EQ(Of(a.ExtraRects(0)), (std::vector<Rect>{{5, 5, 10, 10}}));
    EXPECT_TRUE(a.ExtraRects(1).IsEmpty());

    UpdateRegion c;
    c.Add(kRed, {0, 0, 4, 4});
    c.Intersect(UpdateRegion());
    EXPECT_EQ(c.Mask(), 0u);
    EXPECT_TRUE(c.ColorRects().IsEmpty());
}

TEST(UpdateRegion, SubtractVariants)
{
    UpdateRegion u;
    u.Add(kRed | kAlpha | kMask, {0, 0, 10, 10});
    const RectList left(Rect(0, 0, 5, 10));
    EXPECT_FALSE(u.SubtractList(kVMask, left)); // not in the mask
    EXPECT_TRUE(u.SubtractList(kRed | kAlpha, left));
    EXPECT_EQ(u.ColorRects().Area(), 50);
    EXPECT_EQ(u.ExtraRects(0).Area(), 50);
    EXPECT_EQ(u.ExtraRects(1).Area(), 100);

    EXPECT_TRUE(u.SubtractChannel(13, RectList(Rect(0, 0, 100, 100))));
    EXPECT_EQ(u.Mask(), kRed | kMask);
    EXPECT_FALSE(u.SubtractChannel(13, RectList(Rect(0, 0, 100, 100))));
    EXPECT_FALSE(u.SubtractChannel(2, RectList()));
    // Id 40 lies past the last bit of a 32-bit mask, where shifting 1u by the id would be
    // undefined, so it has to be rejected before any shift.
    EXPECT_FALSE(u.SubtractChannel(40, left));

    UpdateRegion other;
    other.Add(kGreen | kMask, {0, 0, 100, 100});
    // Only channels in both masks take part: green is not in ours, so the
    // colour list stays although both regions have one.
    EXPECT_TRUE(u.Subtract(other));
    EXPECT_EQ(u.Mask(), kRed);
    EXPECT_EQ(u.ColorRects().Area(), 50);
    EXPECT_FALSE(u.Subtract(other));
    // The shared list already covers this rectangle, so just the red bit is new. That bit is what
    // lets the next Subtract reach the colour list.
    other.Add(kRed, {0, 0, 100, 100});
    EXPECT_TRUE(u.Subtract(other));
    EXPECT_EQ(u.Mask(), 0u);

    UpdateRegion self;
    self.Add(kRed | kAlpha, {0, 0, 3, 3});
    // Operand and target are the same lists here, so the result must not depend on reading a list
    // after it has been cut.
    EXPECT_TRUE(self.Subtract(self));
    EXPECT_EQ(self.Mask(), 0u);
}

TEST(UpdateRegion, CopyAndSwapAreDeep)
{
    UpdateRegion a;
    a.Add(kRed | kAlpha, {0, 0, 4, 4});
    UpdateRegion b = a;
    b.Add(kAlpha, {10, 10, 12, 12});
    // b's alpha list grew by 2 x 2 to 20 while a's stays at 16, so the copy shares no list with
    // its source.
    EXPECT_EQ(a.ExtraRects(0).Area(), 16);
    EXPECT_EQ(b.ExtraRects(0).Area(), 20);
    UpdateRegion c;
    c.Swap(b);
    EXPECT_EQ(b.Mask(), 0u);
    EXPECT_EQ(c.Mask(), kRed | kAlpha);
    EXPECT_EQ(c.ExtraRects(0).Area(), 20);
}
