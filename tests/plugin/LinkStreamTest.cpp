// Data streams between two ends of one pad, each end on its own thread: the
// number and size of the blocks, the clear-to-send answers between them, and
// row streams whose gaps never reach the wire.
#include <gtest/gtest.h>

#include <boost/interprocess/sync/interprocess_semaphore.hpp>

#include <numeric>
#include <thread>
#include <tuple>
#include <vector>

#include "plugin/link/LinkStreams.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::RPC;
using boost::interprocess::interprocess_semaphore;

namespace {

// One posted message as it stood in the pad. The values are copied because the peer's answer
// overwrites the pad.
struct Sent
{
    int32_t code;
    uint32_t size, block;
};

// One side of the link, with the members the stream templates use. `own` is the semaphore this
// side waits on and `peer` the one it posts. The pad itself has no lock: the sides take turns, and
// a side touches it only between being woken and posting.
struct End
{
    RpcMsgPad* pad_;
    interprocess_semaphore* own;
    interprocess_semaphore* peer;
    std::vector<Sent>* log;

    // Returns once the peer has posted back, so the pad then holds the answer and no longer the
    // message sent. Without a running peer it never returns.
    bool send_message(int32_t code, const void* buffer, uint32_t size)
    {
        post(code, buffer, size);
        own->wait();
        return true;
    }
    // The last word of an exchange: posted, not awaited.
    void post(int32_t code, const void* buffer, uint32_t size)
    {
        pad_->set_msg_code(code);
        if (size)
            std::memcpy(pad_->data(), buffer, size);
        pad_->set_msg_size(size);
        // Logged before the semaphore is posted, since from then on the peer may change the pad.
        log->push_back({code, size, pad_->get_msg_block()});
        peer->post();
    }
    RpcMsgPad& pad() { return *pad_; }
    const char* source() const { return "test"; }
    // Does nothing, as the tests judge an oversized stream by the exception alone.
    void block_too_large(uint64_t, uint64_t, uint32_t) {}
};

// Turns a failed link assertion into an exception that carries the condition's text, which lets a
// test tell which check refused.
[[noreturn]] void Throw(const char* condition) { throw Zorpa::Thunk::link_assertion(condition); }

class Streams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_assert_handler = Throw;
        pad.init(1);
    }

    // The master streams `src`; the engine receives `size` bytes.
    void Transfer(const std::vector<uint8_t>& src, uint64_t size, std::vector<uint8_t>& dst)
    {
        // Sized before the thread starts, because the engine writes through dst.data().
        dst.assign(size, 0);
        // The engine needs its own thread since the sender blocks after every block until it is
        // answered. `src` must not be empty: a send that posts nothing would leave the engine
        // waiting and join() stuck.
        std::thread engine([&] {
            engineSide.own->wait(); // block 0 is in the pad
            // An exception leaving a thread's function would terminate the test program, so a
            // refusal becomes received = false.
            try {
                received = ReceiveDataBlock<SlaveStreamCodes>(engineSide, dst.data(), size);
            } catch (const std::exception&) {
                received = false;
            }
            // Answers the last data block. Without it the master would still be waiting inside
            // send_message.
            engineSide.post(S2M_Return, nullptr, 0);
        });
        sent = SendDataBlock<MasterStreamCodes>(masterSide, src.data(), src.size());
        // `received`, `dst` and the engine's log may be read only after this.
        engine.join();
    }

    std::vector<uint8_t> bytes = std::vector<uint8_t>(RpcMsgPad::MappingSize, 0);
    RpcMsgPad pad{bytes.data()};
    // Both start at zero, so a wait blocks until the other side has posted.
    interprocess_semaphore m{0}, s{0};
    std::vector<Sent> masterLog, engineLog;
    End masterSide{&pad, &m, &s, &masterLog};
    // The semaphores are crossed: what the master posts is what the engine waits on, and the other
    // way round.
    End engineSide{&pad, &s, &m, &engineLog};
    bool sent = false, received = false;
};

// i * 131 alone repeats every 256 bytes. The shifted term adds one per 4096 bytes, so byte 0 is 0
// and byte 4096 is 1, and neighbouring 4096-byte stretches differ.
std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 131 + (i >> 12));
    return v;
}

} // namespace

TEST_F(Streams, BlockCountsAndClearToSend)
{
    struct Case
    {
        uint64_t size;
        std::vector<uint32_t> blocks;
    };
    // A block holds at most 0x400000 bytes. One byte more costs a second block of size 1, and
    // 0x900000 splits into two full blocks and 0x100000.
    const Case cases[] = {
        {1, {1}},
        {0x400000, {0x400000}},
        {0x400001, {0x400000, 1}},
        {0x900000, {0x400000, 0x400000, 0x100000}},
    };
    for (const Case& c : cases) {
        masterLog.clear();
        engineLog.clear();
        // The pad still carries the S2M_Return that ended the previous case.
        pad.set_msg_code(M2S_Idle);
        const std::vector<uint8_t> src = Pattern(c.size);
        std::vector<uint8_t> dst;
        Transfer(src, c.size, dst);
        EXPECT_TRUE(sent && received) << c.size;
        EXPECT_TRUE(dst == src) << c.size;
        // Must stop the test on a mismatch, as the loop below indexes the log by the expected
        // count.
        ASSERT_EQ(masterLog.size(), c.blocks.size()) << c.size;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(masterLog[i].code, M2S_DataStream);
            EXPECT_EQ(masterLog[i].size, c.blocks[i]);
            EXPECT_EQ(masterLog[i].block, i);
        }
        // One clear-to-send between blocks, then the engine's own next message.
        ASSERT_EQ(engineLog.size(), c.blocks.size());
        // Leaves out the last entry: three blocks give two clear-to-send answers and then the
        // return.
        for (size_t i = 0; i + 1 < engineLog.size(); ++i)
            EXPECT_EQ(engineLog[i].code, S2M_ClearToSend);
        EXPECT_EQ(engineLog.back().code, S2M_Return);
    }
}

TEST_F(Streams, EmptyAndOversizedStreams)
{
    const uint8_t one = 1;
    // No engine runs in this test, so a call that posted a message would hang. An empty send
    // succeeds without posting, while an empty receive reports false.
    EXPECT_TRUE(SendDataBlock<MasterStreamCodes>(masterSide, &one, 0));
    EXPECT_TRUE(masterLog.empty());
    uint8_t into = 0;
    EXPECT_FALSE(ReceiveDataBlock<MasterStreamCodes>(masterSide, &into, 0));
    EXPECT_FALSE(SendDataBlock<MasterStreamCodes>(masterSide, nullptr, 10));
    // One byte of source is enough because the size has to be refused before anything is read.
    EXPECT_THROW(SendDataBlock<MasterStreamCodes>(masterSide, &one, RpcMsgPad::MaxDataStreamSize + 1),
                 std::runtime_error);
    EXPECT_THROW(ReceiveDataBlock<MasterStreamCodes>(masterSide, &into, RpcMsgPad::MaxDataStreamSize + 1),
                 std::runtime_error);
    EXPECT_TRUE(masterLog.empty());
}

TEST_F(Streams, ReceiverRefusesBlocksItDidNotAskFor)
{
    struct Case
    {
        int32_t code;
        uint32_t size, block;
        const char* condition;
    };
    // Every row is meant for a 16-byte receive that expects block 0, and the reported condition
    // shows the order of the checks. MaxDataSize + 1 also exceeds the 16 bytes remaining, yet the
    // block limit is what must be named; 17 passes that limit and fails on the remainder.
    const Case cases[] = {
        {S2M_Progress, 8, 0, "pad.get_msg_code() == Codes::PeerDataStream"},
        {S2M_DataStream, 0, 0, "b > 0"},
        {S2M_DataStream, RpcMsgPad::MaxDataSize + 1, 0, "b <= RpcMsgPad::MaxDataSize"},
        {S2M_DataStream, 8, 1, "pad.get_msg_block() == block"},
        {S2M_DataStream, 17, 0, "b <= remaining"},
    };
    for (const Case& c : cases) {
        // The pad is filled by hand, as if a peer had just posted; the refusal comes before any
        // semaphore is needed.
        pad.set_msg_code(c.code);
        pad.set_msg_size(c.size);
        pad.set_msg_block(c.block);
        std::vector<uint8_t> dst(16, 0xAB);
        try {
            ReceiveDataBlock<MasterStreamCodes>(masterSide, dst.data(), 16);
            ADD_FAILURE() << c.condition;
        } catch (const Zorpa::Thunk::link_assertion& e) {
            EXPECT_STREQ(e.what(), c.condition);
        }
        EXPECT_EQ(dst, std::vector<uint8_t>(16, 0xAB)) << "nothing copied for " << c.condition;
    }
}

TEST_F(Streams, RowsWithGapsArePackedOnTheWire)
{
    // 3 rows of 5 bytes, 8 bytes apart: the gap bytes are 0xEE.
    std::vector<uint8_t> src(24, 0xEE);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            src[size_t(r * 8 + x)] = uint8_t(10 * r + x);
    std::vector<uint8_t> wire(15);
    std::thread engine([&] {
        engineSide.own->wait();
        received = ReceiveDataBlock<SlaveStreamCodes>(engineSide, wire.data(), 15);
        engineSide.post(S2M_Return, nullptr, 0);
    });
    // Row length 5, three rows, stride 8. The 15 packed bytes fit one block, so the engine answers
    // just once.
    sent = SendRows<MasterStreamCodes>(masterSide, src.data(), 5, 3, 8);
    engine.join();
    ASSERT_TRUE(sent && received);
    // Row 1, column 2 moves from source index 10 to wire index 7 and keeps the value 12.
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(wire[size_t(r * 5 + x)], 10 * r + x);
    // Refused in turn: a stride shorter than the row, an empty row, and 0x10000 rows of 0x10000
    // bytes, a total of 2^32 that would wrap to 0 in 32 bits. The engine has already ended, so
    // these must throw before posting.
    EXPECT_THROW(SendRows<MasterStreamCodes>(masterSide, src.data(), 8, 3, 5), Zorpa::Thunk::link_assertion);
    EXPECT_THROW(SendRows<MasterStreamCodes>(masterSide, src.data(), 0, 3, 8), Zorpa::Thunk::link_assertion);
    EXPECT_THROW(SendRows<MasterStreamCodes>(masterSide, src.data(), 0x10000, 0x10000, 0x10000),
                 Zorpa::Thunk::link_assertion);
}
