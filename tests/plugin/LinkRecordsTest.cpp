// Records through the pad: the size checks of loading, the snapshot of the
// host's filter record and the changes copied back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/link/LinkRecords.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::RPC;
using namespace Zorpa::Host;
namespace Thunk = Zorpa::Thunk;

namespace {

// A pad over zeroed private memory, so a test can plant any header or payload without a second
// process. `bytes` has to stay declared before `pad`: members are initialised in declaration
// order, and `pad` takes the vector's data pointer.
struct PadBuffer
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(RpcMsgPad::MappingSize, 0);
    RpcMsgPad pad{bytes.data()};

    // Sets the size a record claims in its first four bytes and the message size in the pad's
    // header independently, so that the two can disagree.
    void put(uint32_t sizeField, uint32_t msgSize)
    {
        std::memcpy(pad.data(), &sizeField, 4);
        pad.set_msg_size(msgSize);
    }
};

} // namespace

TEST(LinkRecords, FreshPadHoldsIdle)
{
    PadBuffer b;
    b.pad.init(1234);
    EXPECT_EQ(b.pad.get_msg_code(), M2S_Idle);
    EXPECT_TRUE(IsMasterCode(b.pad.get_msg_code()));
    EXPECT_EQ(b.pad.get_version(), 5u);
    EXPECT_EQ(b.pad.get_max_data_size(), 0x400000u);
    EXPECT_FALSE(b.pad.is_byte_order_swapped());
    EXPECT_NO_THROW(b.pad.check_version());
    // Spoils the first byte of the mapping after the same check has just passed, so the throw
    // below can only come from this change.
    b.bytes[0] = 4;
    EXPECT_THROW(b.pad.check_version(), std::runtime_error);
}

TEST(LinkRecords, LoadChecksSizeFieldAndMessageSize)
{
    struct Case
    {
        uint32_t field, total;
        const char* error; // nullptr: loads
    };
    // The record is 24 bytes long. A message cut to 16 fails although its field is right, and
    // 30/30 fails although both sizes agree, so the field is held against the record's own size
    // and not against the message. 24/0 fails although the four field bytes are in the pad.
    const Case cases[] = {
        {24, 24, nullptr},
        {24, 40, nullptr}, // a longer message with the right field is loaded
        {24, 16, "SimpleMsgBase::load failed -- small buffer"},
        {20, 24, "SimpleMsgBase::load failed -- invalid size"},
        {30, 30, "SimpleMsgBase::load failed -- invalid size"},
        {24, 0, "SimpleMsgBase::load failed -- small buffer"},
    };
    for (const Case& c : cases) {
        PadBuffer b;
        b.put(c.field, c.total);
        AboutReplyMsg r;
        try {
            LoadRecord(b.pad, r);
            EXPECT_EQ(c.error, nullptr) << c.field << "/" << c.total;
        } catch (const std::runtime_error& e) {
            // ASSERT leaves the whole test, so an unexpected throw also ends the cases after it.
            ASSERT_NE(c.error, nullptr) << c.field << "/" << c.total;
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// The code under test finds the host's record through Thunk::Entry(), not through an argument.
// SetUp therefore points the entry at this fixture's `fr` before each test; fields not set here
// stay zero, which leaves the optional pointers null.
class RecordsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points are written vertical first: {-3, 700} is height -3 and width 700. Rectangles run
        // top, left, bottom, right.
        fr.imageSize = Point16{-3, 700};
        fr.filterRect = Rect16{1, 2, 3, 4};
        fr.inRect = Rect16{-1, -2, 30, 40};
        fr.planes = 4;
        fr.floatCoord = Point16{5, 6};
        fr.wholeSize = Point16{80, 90};
        fr.hostSig = 0x3842494D;
        fr.depth = 16;
        // Wider than a byte on purpose; the snapshot is expected to hold 0xFF.
        fr.canUseICCProfiles = 0x1FF;
        fr.outTransparencyMask = 7;
        fr.outPostDummyPlanes = 9;
        Thunk::Entry().filterRecord = &fr;
        Thunk::Entry().data = 0x1122334455667788ull;
        Thunk::Entry().result = -5;
    }

    FilterRecord fr{};
    BigDocumentStruct bd{};
};

TEST_F(RecordsFixture, SnapshotOfASmallDocument)
{
    FilterRecordSnapshot s;
    Thunk::fill_filter_record_snapshot(&s);
    EXPECT_EQ(s.size, 600u);
    EXPECT_EQ(s.data, 0x1122334455667788ull);
    EXPECT_EQ(s.result, -5);
    EXPECT_EQ(s.imageWidth, 700);
    EXPECT_EQ(s.imageHeight, -3); // sign-extended
    EXPECT_EQ(s.inRect.top, -1);
    EXPECT_EQ(s.inRect.right, 40);
    // Without document information the origin is (0, 0) and the whole size
    // the image's, whatever the floating fields say.
    EXPECT_EQ(s.floatCoord[0], 0);
    EXPECT_EQ(s.floatCoord[1], 0);
    EXPECT_EQ(s.wholeSize[0], 700);
    EXPECT_EQ(s.wholeSize[1], -3);
    EXPECT_EQ(s.canUseICCProfiles, 0xFF);
    EXPECT_EQ(s.layerPlanes[kOutTransparencyMask], 7);
    EXPECT_EQ(s.layerPlanes[kOutPostDummyPlanes], 9);
    // `fr` has no descriptor parameters here, so the flag and the handle must both come out as
    // zero.
    EXPECT_EQ(s.hasDescriptorParameters, 0);
    EXPECT_EQ(s.descriptor, 0u);
    EXPECT_EQ(s.hostSig, 0x3842494Du);
}

TEST_F(RecordsFixture, SnapshotOfABigDocumentReadsOnlyThe32BitFields)
{
    // 40000 and 50000 do not fit in 16 bits (at most 32767), so reading the old fields by mistake
    // cannot give the expected values.
    bd.imageSize32 = VPoint{40000, 50000};
    bd.inRect32 = VRect{100, 200, 35000, 45000};
    bd.floatCoord32 = VPoint{-7, -8};
    bd.wholeSize32 = VPoint{41000, 51000};
    fr.bigDocumentData = &bd;
    // An all-zero document is enough: its presence alone makes the floating position and whole
    // size count, unlike in the test above.
    ReadImageDocumentDesc doc{};
    fr.documentInfo = &doc;
    FilterRecordSnapshot s;
    Thunk::fill_filter_record_snapshot(&s);
    EXPECT_EQ(s.imageWidth, 50000);
    EXPECT_EQ(s.imageHeight, 40000);
    EXPECT_EQ(s.inRect.top, 100);
    EXPECT_EQ(s.inRect.bottom, 35000);
    EXPECT_EQ(s.floatCoord[0], -8); // h first
    EXPECT_EQ(s.floatCoord[1], -7);
    EXPECT_EQ(s.wholeSize[0], 51000);
}

TEST_F(RecordsFixture, ChangesGoBackIntoTheHostsRecord)
{
    PIDescriptorParameters dp{};
    // A marker that is only compared here. The change record carries 0xDEAD for the same field, so
    // an overwritten handle would show.
    dp.descriptor = reinterpret_cast<PIDescriptorHandle>(0x1234);
    fr.descriptorParameters = &dp;
    filterRecordChanges c;
    c.data = 77;
    c.result = -128;
    c.parameters = 0x100000000ull; // beyond 32 bits: applied in full
    c.inRect = WireRect{1, 2, 70000, 4};
    c.playInfo = 2;
    c.recordInfo = 1;
    c.descriptorParametersVersion = 99;
    c.descriptor = 0xDEAD;
    c.errorString[0] = 10;
    std::memcpy(c.errorString + 1, "0123456789", 10);
    Thunk::apply_filter_record_changes(&c);
    EXPECT_EQ(Thunk::Entry().data, 77u);
    EXPECT_EQ(Thunk::Entry().result, -128);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(fr.parameters), 0x100000000ull);
    // 70000 - 65536 = 4464 is what remains in the 16-bit field.
    EXPECT_EQ(fr.inRect.bottom, int16_t(70000 & 0xFFFF)); // low 16 bits
    EXPECT_EQ(dp.playInfo, 2);
    EXPECT_EQ(dp.recordInfo, 1);
    EXPECT_EQ(dp.descriptorParametersVersion, 0); // never applied
    EXPECT_EQ(dp.descriptor, reinterpret_cast<PIDescriptorHandle>(0x1234));
    // The pointer was null before the call, so applying the changes has to supply the storage for
    // the string itself.
    ASSERT_NE(fr.errorString, nullptr);
    EXPECT_EQ(fr.errorString[0], 10);
    // Building the string from a bare pointer relies on a zero byte after the ten characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fr.errorString + 1)), "0123456789");
}

TEST_F(RecordsFixture, ChangesOfABigDocumentLeaveThe16BitRectanglesAlone)
{
    fr.bigDocumentData = &bd;
    filterRecordChanges c;
    c.outRect = WireRect{10, 20, 40000, 50000};
    // The longest Pascal string: with its length byte it takes 256 bytes, so the last character
    // sits at index 255.
    c.errorString[0] = 255;
    std::memset(c.errorString + 1, 'x', 255);
    Thunk::apply_filter_record_changes(&c);
    EXPECT_EQ(bd.outRect32.bottom, 40000);
    EXPECT_EQ(bd.outRect32.right, 50000);
    // The 16-bit rectangle started at zero and must stay so; a truncated copy of 40000 would read
    // -25536.
    EXPECT_EQ(fr.outRect.bottom, 0);
    EXPECT_EQ(fr.errorString[0], 255);
    EXPECT_EQ(fr.errorString[255], 'x');
}
