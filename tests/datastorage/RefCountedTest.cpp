// Reference counts, shared holders, copy-on-write detach, tags and palettes.
#include "datastorage/RefCounted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Zorpa;
using Zorpa::DataStorage::DataPalette;

namespace {

// Counts constructions and destructions so a test sees "deleted exactly once".
struct Probe : RefCounted<MultiThreadedLocks>, Tagged
{
    // Shared by every test that uses Probe, so a test that checks destroyed sets it to zero first.
    // Atomic because the last release, and with it the destructor, can run on any thread.
    static std::atomic<int> alive;
    static std::atomic<int> destroyed;
    int payload = 0;
    Probe() { ++alive; }
    // The bases receive o as well, yet the tests below expect the copy to start unheld and with a
    // higher tag of its own; only payload carries over.
    Probe(const Probe& o) : RefCounted(o), Tagged(o), payload(o.payload) { ++alive; }
    Probe& operator=(const Probe&) = default;
    ~Probe() override
    {
        --alive;
        ++destroyed;
    }
};
std::atomic<int> Probe::alive{0};
std::atomic<int> Probe::destroyed{0};

// A holder whose counted base is not the first base, as with QObject-derived
// document objects: the holder must adjust the pointer.
struct Other
{
    virtual ~Other() = default;
    // Gives Other some size, so that in Second the counted base lies behind it and its address
    // differs from that of the whole object.
    double filler[3] = {1, 2, 3};
};
struct Second : Other, RefCounted<MultiThreadedLocks>
{
    static std::atomic<int> destroyed;
    ~Second() override { ++destroyed; }
};
std::atomic<int> Second::destroyed{0};

} // namespace

TEST(RefCounted, HolderCountsAndDeletesExactlyOnce)
{
    Probe::destroyed = 0;
    auto* raw = new Probe;
    EXPECT_EQ(raw->RefCount(), 0);
    SharedPtr<Probe> a(raw);
    EXPECT_EQ(a.RefCount(), 1);
    {
        SharedPtr<Probe> b = a;
        SharedPtr<Probe> c;
        c = b;
        EXPECT_EQ(a.RefCount(), 3);
        c = c; // self-assignment keeps the object
        EXPECT_EQ(a.RefCount(), 3);
    }
    EXPECT_EQ(a.RefCount(), 1);
    a.Reset();
    EXPECT_FALSE(a);
    EXPECT_EQ(Probe::destroyed.load(), 1);
}

TEST(RefCounted, CopiedObjectStartsUnheldAndWithNewTag)
{
    SharedPtr<Probe> a(new Probe);
    SharedPtr<Probe> b(new Probe(*a));
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(b.RefCount(), 1);
    EXPECT_GT(b->Tag(), a->Tag());

    Probe x, y;
    const int32_t tagX = x.Tag(), tagY = y.Tag();
    EXPECT_NE(tagX, tagY);
    x = y; // assignment never moves tags
    EXPECT_EQ(x.Tag(), tagX);
    // Probe declares its own copy constructor and destructor, so it has no implicit move
    // constructor: std::move still ends in the copy constructor, which gives moved a new tag and
    // leaves y as it was.
    Probe moved(std::move(y));
    EXPECT_GT(moved.Tag(), tagY);
    EXPECT_EQ(y.Tag(), tagY);
}

TEST(RefCounted, NonFirstCountedBaseIsAdjusted)
{
    Second::destroyed = 0;
    {
        SharedPtr<Second> p(new Second);
        SharedPtr<Second> q = p;
        EXPECT_EQ(p.RefCount(), 2);
        EXPECT_EQ(q->filler[2], 3.0);
    }
    EXPECT_EQ(Second::destroyed.load(), 1);
}

TEST(RefCounted, DetachClonesOnlyWhenShared)
{
    SharedPtr<Probe> a(new Probe);
    a->payload = 5;
    Probe* before = a.get();
    a.Detach();
    EXPECT_EQ(a.get(), before) << "sole holder must keep its object";

    SharedPtr<Probe> b = a;
    // Two holders share the object here, so b gets a clone and gives up its share: both counts end
    // at 1, and the later write of 9 through b cannot reach a.
    b.Detach();
    EXPECT_NE(b.get(), a.get());
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(b.RefCount(), 1);
    EXPECT_EQ(b->payload, 5);
    EXPECT_GT(b->Tag(), a->Tag());
    b->payload = 9;
    EXPECT_EQ(a->payload, 5);

    SharedPtr<Probe> none;
    none.Detach();
    EXPECT_FALSE(none);
}

TEST(RefCounted, ConcurrentCopiesLeaveCountAndObjectIntact)
{
    Probe::destroyed = 0;
    SharedPtr<Probe> root(new Probe);
    // Each pass adds two references and drops both, so two threads raise the count to at most 5.
    // root holds on throughout, so it cannot fall to 0 while they run.
    auto hammer = [&] {
        for (int i = 0; i < 1000000; ++i) {
            SharedPtr<Probe> copy = root;
            SharedPtr<Probe> other(copy);
            other.Reset();
        }
    };
    std::thread t1(hammer), t2(hammer);
    t1.join();
    t2.join();
    EXPECT_EQ(root.RefCount(), 1);
    EXPECT_EQ(Probe::destroyed.load(), 0);
    root.Reset();
    EXPECT_EQ(Probe::destroyed.load(), 1);
}

TEST(RefCounted, LastReleaseRacingOnManyThreadsDeletesOnce)
{
    Probe::destroyed = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<SharedPtr<Probe>> holders;
        SharedPtr<Probe> obj(new Probe);
        for (int k = 0; k < 8; ++k)
            holders.push_back(obj);
        // Leaves the eight vector entries as the only holders, so that the last release happens on
        // one of the threads.
        obj.Reset();
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int k = 0; k < 8; ++k)
            threads.emplace_back([&, k] {
                // All threads wait for go, which brings the eight releases close together. Each
                // resets only its own element, chosen by its own copy of k, so the vector needs no
                // lock.
                while (!go.load()) {}
                holders[size_t(k)].Reset();
            });
        go = true;
        for (auto& t : threads)
            t.join();
    }
    EXPECT_EQ(Probe::destroyed.load(), 200);
}

TEST(DataPalette, ResizeZeroesNewEntriesAndKeepsOld)
{
    DataPalette p;
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_FALSE(p.Flag());
    p.Resize(1);
    p[0] = 0xFF112233u;
    p.Resize(3);
    EXPECT_EQ(p.At(0), 0xFF112233u);
    EXPECT_EQ(p.At(1), 0u);
    EXPECT_EQ(p.At(2), 0u);
    p[2] = 7;
    p.Resize(2);
    EXPECT_EQ(p.Count(), 2u);
    EXPECT_EQ(p.At(0), 0xFF112233u);
    // Index 2 was valid before the shrink: At checks against the count in use. The largest
    // accepted size is 256, so 257 throws.
    EXPECT_THROW(p.At(2), std::out_of_range);
    EXPECT_THROW(p.Resize(257), std::out_of_range);
    p.Resize(256);
    EXPECT_EQ(p.At(255), 0u);
}

TEST(DataPalette, CopyTakesEntriesInUseAndDetachIsolates)
{
    DataPalette::ptr_t a(new DataPalette);
    a->Resize(3);
    // Entries 0 and 2 are zero, so a copy must go by the count and not by which entries hold
    // something.
    a->Set(0, 0);
    a->Set(1, 0xFF00FF00u);
    a->Set(2, 0);
    DataPalette::ptr_t b = a;
    b.Detach();
    ASSERT_NE(a.get(), b.get());
    EXPECT_TRUE(*a == *b);
    b->Set(1, 0xFFFF0000u);
    EXPECT_EQ(a->At(1), 0xFF00FF00u);
    EXPECT_FALSE(*a == *b);
    EXPECT_EQ(b->Count(), 3u);
}
