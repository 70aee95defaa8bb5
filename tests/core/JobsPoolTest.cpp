#include "core/JobsPool.h"

#include "common/WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <fstream>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Zorpa;

TEST(SplitRange, CutsAsDocumented)
{
    struct Case
    {
        uint32_t first, last, grain;
        int limit;
        uint32_t size, count;
    };
    const int mt = MaxThreads();
    const Case cases[] = {
        {0, 100, 1, 3, 34, 3}, // [0,34) [34,68) [68,100)
        {0, 0, 1, 3, 0, 1},    // empty range: one call
        {5, 6, 1, 3, 1, 1},    // no longer than the grain
        {0, 10, 10, 3, 10, 1},
        {0, 100, 0, 3, 34, 3},  // grain 0 counts as 1
        {0, 100, 40, 8, 50, 2}, // units = 100/40 = 2 parts
        {0, 3, 1, 8, 1, mt < 3 ? 1u : 3u},
    };
    for (const Case& c : cases) {
        if (c.limit > mt && c.count > 1)
            continue;
        const RangeSplit s = SplitRange(c.first, c.last, c.grain, c.limit);
        EXPECT_EQ(s.size, c.size) << c.first << ".." << c.last << " grain " << c.grain;
        EXPECT_EQ(s.count, c.count) << c.first << ".." << c.last << " grain " << c.grain;
    }
    // limit 0 and limits above MaxThreads mean MaxThreads.
    EXPECT_EQ(SplitRange(0, 1000, 1, 0).count, static_cast<uint32_t>(mt));
    EXPECT_EQ(SplitRange(0, 1000, 1, 1000).count, static_cast<uint32_t>(mt));
}

TEST(ParallelFor, EveryIndexOnceLastChunkOnCaller)
{
    constexpr uint32_t kFirst = 7, kLast = 100007;
    std::vector<std::atomic<int>> hits(kLast);
    std::mutex m;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    std::pair<uint32_t, uint32_t> callerRange{0, 0};
    const auto caller = std::this_thread::get_id();
    JobsPool::ParallelFor(
        kFirst, kLast,
        [&](uint32_t a, uint32_t b) {
            for (uint32_t i = a; i < b; ++i)
                hits[i].fetch_add(1);
            std::lock_guard<std::mutex> lock(m);
            ranges.emplace_back(a, b);
            if (std::this_thread::get_id() == caller && b == kLast)
                callerRange = {a, b};
        },
        1, 0);
    for (uint32_t i = 0; i < kLast; ++i)
        ASSERT_EQ(hits[i].load(), i >= kFirst ? 1 : 0) << i;
    EXPECT_EQ(ranges.size(), static_cast<size_t>(MaxThreads()));
    EXPECT_EQ(callerRange.second, kLast) << "the last chunk runs on the calling thread";
    if (MaxThreads() > 1) {
        EXPECT_GT(JobsPool::ThreadCount(), 0);
    }
}

TEST(ParallelFor, SingleChunkCases)
{
    int calls = 0;
    uint32_t ga = 1, gb = 1;
    JobsPool::ParallelFor(5, 5, [&](uint32_t a, uint32_t b) {
        ++calls;
        ga = a;
        gb = b;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ga, 5u);
    EXPECT_EQ(gb, 5u);
    calls = 0;
    const auto caller = std::this_thread::get_id();
    JobsPool::ParallelFor(
        0, 8,
        [&](uint32_t a, uint32_t b) {
            ++calls;
            EXPECT_EQ(a, 0u);
            EXPECT_EQ(b, 8u);
            EXPECT_EQ(std::this_thread::get_id(), caller);
        },
        8, 4);
    EXPECT_EQ(calls, 1);
}

TEST(ParallelFor, FirstExceptionRethrownAfterAllChunksEnd)
{
    if (MaxThreads() < 2)
        GTEST_SKIP() << "needs two hardware threads";
    std::atomic<int> finished{0};
    bool caught = false;
    try {
        JobsPool::ParallelFor(
            0, 2,
            [&](uint32_t a, uint32_t) {
                std::this_thread::sleep_for(std::chrono::milliseconds(a == 0 ? 50 : 1));
                finished.fetch_add(1);
                throw std::runtime_error(a == 0 ? "zero" : "one");
            },
            1, 2);
    } catch (const std::runtime_error& e) {
        caught = true;
        EXPECT_TRUE(std::string(e.what()) == "zero" || std::string(e.what()) == "one");
        EXPECT_EQ(finished.load(), 2) << "both chunks finished before the rethrow";
    }
    EXPECT_TRUE(caught);
    // The pool survives a failed job.
    std::atomic<int> sum{0};
    JobsPool::ParallelFor(0, 64, [&](uint32_t a, uint32_t b) { sum += int(b - a); });
    EXPECT_EQ(sum.load(), 64);
}

TEST(ParallelFor, NestedCallsMakeProgress)
{
    std::atomic<int> total{0};
    JobsPool::ParallelFor(0, 64, [&](uint32_t a, uint32_t b) {
        for (uint32_t i = a; i < b; ++i)
            JobsPool::ParallelFor(0, 100, [&](uint32_t c, uint32_t d) { total += int(d - c); });
    });
    EXPECT_EQ(total.load(), 6400);
}

// Parts are handed out one at a time: one part held up does not hold up the
// parts a fixed cut would have given its thread, each part runs once, and a
// slot is never in two parts at once.
TEST(ForEachPart, PartsGoToTheThreadsThatAreFree)
{
    if (MaxThreads() < 2)
        GTEST_SKIP() << "needs two hardware threads";
    for (const uint32_t parts : {2u, 17u, 64u, 1000u}) {
        std::vector<std::atomic<int>> runs(parts);
        std::vector<std::atomic<int>> inSlot(JobsPool::PartSlots(parts));
        std::atomic<uint32_t> ended{0};
        std::atomic<bool> overlap{false}, timedOut{false};
        JobsPool::ForEachPart(parts, [&](uint32_t p, uint32_t slot) {
            ASSERT_LT(slot, inSlot.size());
            if (inSlot[slot].fetch_add(1) != 0)
                overlap = true;
            runs[p].fetch_add(1);
            if (p == 0) {
                // Waits for every other part: with a fixed cut the parts next
                // to it would wait for it in turn.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (ended.load() < parts - 1 && !(timedOut = std::chrono::steady_clock::now() > until))
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            inSlot[slot].fetch_sub(1);
            ended.fetch_add(1);
        });
        EXPECT_FALSE(timedOut.load()) << parts << " parts: the other parts waited for part 0";
        EXPECT_FALSE(overlap.load()) << parts << " parts";
        EXPECT_EQ(ended.load(), parts);
        for (uint32_t p = 0; p < parts; ++p)
            EXPECT_EQ(runs[p].load(), 1) << "part " << p << " of " << parts;
    }
    int calls = 0;
    JobsPool::ForEachPart(0, [&](uint32_t, uint32_t) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JobsPool::PartSlots(0), 0u);
    EXPECT_EQ(JobsPool::PartSlots(1), 1u);
    EXPECT_EQ(JobsPool::PartSlots(100000), uint32_t(MaxThreads()));
}

TEST(ForEachPart, SerialRunsThePartsInOrderOnTheCaller)
{
    const auto self = std::this_thread::get_id();
    for (const bool scope : {false, true}) {
        std::vector<uint32_t> order;
        bool elsewhere = false, otherSlot = false;
        const auto job = [&](uint32_t p, uint32_t slot) {
            order.push_back(p);
            elsewhere = elsewhere || std::this_thread::get_id() != self;
            otherSlot = otherSlot || slot != 0;
        };
        if (scope) {
            const JobsPool::SerialScope serial;
            EXPECT_EQ(JobsPool::PartSlots(50), 1u);
            JobsPool::ForEachPart(50, job);
        } else {
            JobsPool::SetSerial(true);
            JobsPool::ForEachPart(50, job);
            JobsPool::SetSerial(false);
        }
        ASSERT_EQ(order.size(), 50u);
        for (uint32_t p = 0; p < 50; ++p)
            EXPECT_EQ(order[p], p);
        EXPECT_FALSE(elsewhere);
        EXPECT_FALSE(otherSlot);
    }
}

TEST(ForEachPart, AFailureStopsTheTakingAndIsRethrown)
{
    std::atomic<uint32_t> started{0};
    std::atomic<bool> thrown{false};
    bool caught = false;
    try {
        JobsPool::ForEachPart(100000, [&](uint32_t p, uint32_t) {
            started.fetch_add(1);
            if (p == 10) {
                thrown = true;
                throw std::runtime_error("ten");
            }
            // Parts after the failing one take a while once it has thrown,
            // so the result does not hang on how soon its thread runs again
            // on a busy machine: trivial parts would let the other threads
            // reach the end of the range before the failure is seen.
            if (p > 10) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!thrown.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    } catch (const std::runtime_error& e) {
        caught = std::string(e.what()) == "ten";
    }
    EXPECT_TRUE(caught);
    // Parts already taken end; no thread goes on to the end of the range.
    EXPECT_LT(started.load(), 100000u);
}

TEST(ParallelForParts, CoversTheRangeOnceInPartsOfAtLeastTheGrain)
{
    struct Case
    {
        uint32_t first, last, grain;
    };
    const Case cases[] = {{0, 1000, 1}, {7, 100007, 1}, {0, 1080, 64}, {3, 5, 1}, {0, 100, 40}, {9, 9, 1}};
    const uint64_t wanted = uint64_t(JobsPool::kPartsPerThread) * uint64_t(MaxThreads());
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> hits(c.last + 1);
        std::mutex m;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        JobsPool::ParallelForParts(
            c.first, c.last,
            [&](uint32_t a, uint32_t b) {
                for (uint32_t i = a; i < b; ++i)
                    hits[i].fetch_add(1);
                std::lock_guard<std::mutex> g(m);
                ranges.emplace_back(a, b);
            },
            c.grain);
        for (uint32_t i = 0; i <= c.last; ++i)
            EXPECT_EQ(hits[i].load(), i >= c.first && i < c.last ? 1 : 0) << c.first << ".." << c.last << " at " << i;
        ASSERT_FALSE(ranges.empty());
        std::sort(ranges.begin(), ranges.end());
        EXPECT_LE(ranges.size(), std::max<uint64_t>(1, wanted)) << c.first << ".." << c.last;
        for (size_t k = 0; k + 1 < ranges.size(); ++k)
            EXPECT_GE(ranges[k].second - ranges[k].first, c.grain) << c.first << ".." << c.last;
        if (c.first == c.last) {
            EXPECT_EQ(ranges, (std::vector<std::pair<uint32_t, uint32_t>>{{c.first, c.first}}));
        }
    }
}

TEST(Fill, StridedRunsAndSteps)
{
    // Dense area is one run of count * rows elements.
    std::vector<uint8_t> buf(64, 0xEE);
    const uint16_t v16 = 0xABCD;
    FillStrided(buf.data(), &v16, 2, 4, 3, 8);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(buf[2 * i] | (buf[2 * i + 1] << 8), 0xABCD);
    EXPECT_EQ(buf[24], 0xEE);

    // Padded rows leave the gaps alone; size 3 copies three bytes.
    std::fill(buf.begin(), buf.end(), 0);
    const uint8_t v3[3] = {1, 2, 3};
    FillStrided(buf.data(), v3, 3, 2, 2, 10);
    const uint8_t expect[] = {1, 2, 3, 1, 2, 3, 0, 0, 0, 0, 1, 2, 3, 1, 2, 3, 0};
    for (size_t i = 0; i < sizeof expect; ++i)
        EXPECT_EQ(buf[i], expect[i]) << i;

    // Nothing for count or rows <= 0.
    std::fill(buf.begin(), buf.end(), 0);
    FillStrided(buf.data(), v3, 1, 0, 4, 4);
    FillStrided(buf.data(), v3, 1, 4, -1, 4);
    for (uint8_t b : buf)
        EXPECT_EQ(b, 0);

    // Step 4 with size 1 writes every fourth byte.
    const uint8_t v1 = 9;
    FillStridedTyped(buf.data(), &v1, 1, 4, 2, 4, 16);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(buf[i], i % 4 == 0 ? 9 : 0) << i;

    // 8-byte elements through FillRun.
    std::vector<double> d(5, 0.0);
    const double pi = 3.25;
    FillRun(reinterpret_cast<uint8_t*>(d.data()), &pi, 8, 5);
    for (double x : d)
        EXPECT_EQ(x, 3.25);
}

TEST(Fill, RunMatchesElementByElementCopyForEverySizeAndLength)
{
    // Lengths around the internal block size catch seams in the doubling.
    const int sizes[] = {2, 3, 4, 5, 8, 12, 16, 300};
    const int counts[] = {1, 2, 7, 85, 86, 128, 129, 1000, 4097};
    for (int es : sizes) {
        std::vector<uint8_t> value(static_cast<size_t>(es));
        for (int i = 0; i < es; ++i)
            value[static_cast<size_t>(i)] = static_cast<uint8_t>(17 * i + es);
        for (int n : counts) {
            std::vector<uint8_t> buf(static_cast<size_t>(es) * n + 8, 0xA5);
            FillRun(buf.data(), value.data(), es, n);
            for (int k = 0; k < n; ++k)
                for (int b = 0; b < es; ++b)
                    ASSERT_EQ(buf[static_cast<size_t>(k * es + b)], value[static_cast<size_t>(b)])
                        << "size " << es << " count " << n << " element " << k;
            for (size_t t = static_cast<size_t>(es) * n; t < buf.size(); ++t)
                ASSERT_EQ(buf[t], 0xA5) << "wrote past the run, size " << es << " count " << n;
        }
    }
}

TEST(JobsPool, SerialModeRunsEveryRangeOnTheCallingThreadInOneChunk)
{
    JobsPool::SetSerial(true);
    std::vector<std::pair<uint32_t, uint32_t>> calls;
    const std::thread::id self = std::this_thread::get_id();
    bool elsewhere = false;
    JobsPool::ParallelFor(3, 1000, [&](uint32_t a, uint32_t b) {
        calls.emplace_back(a, b);
        elsewhere = elsewhere || std::this_thread::get_id() != self;
    });
    JobsPool::SetSerial(false);
    EXPECT_FALSE(JobsPool::IsSerial());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(3u, 1000u));
    EXPECT_FALSE(elsewhere);
}

namespace {
// The pool's workers among this process's threads, known by their names
// (other threads, such as a sanitizer's, come and go on their own).
int PoolThreads()
{
    int n = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            n += name.rfind("JobsPool #", 0) == 0;
        }
        closedir(dir);
    }
    return n;
}

// The pool's workers that sleep (state S in /proc/self/task/*/stat) and the
// workers there are. With no job handed over and the test's thread not in
// the pool, a sleeping worker can only be in its wait for work: nobody holds
// the pool's mutex long enough to block one on it.
std::pair<int, int> SleepingPoolThreads()
{
    int sleeping = 0, all = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string task = std::string("/proc/self/task/") + e->d_name;
            std::ifstream comm(task + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name.rfind("JobsPool #", 0) != 0)
                continue;
            ++all;
            // "pid (comm) S ...": the state follows the last parenthesis.
            std::ifstream statFile(task + "/stat");
            std::string stat;
            std::getline(statFile, stat);
            const size_t paren = stat.rfind(')');
            sleeping += paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'S';
        }
        closedir(dir);
    }
    return {sleeping, all};
}
} // namespace

// Work that is not split, an owner of pending work that never starts any and
// the pool's mere existence start no worker; jobs handed over start as many
// as there are pieces not yet done, up to the pool's size.
// Each test runs in a process of its own under CTest, where the pool has not
// started before.
TEST(JobsPool, ThreadsStartAsTheJobsHandedOverNeedThem)
{
    // Run with other tests in one process, the pool may exist already; then
    // only the job's result is checked.
    const bool fresh = JobsPool::ThreadCount() == 0;
    int calls = 0;
    JobsPool::ParallelFor(
        0, 40, [&](uint32_t, uint32_t) { ++calls; }, 64);
    JobsPool::ParallelFor(0, 1, [&](uint32_t, uint32_t) { ++calls; });
    {
        Zorpa::PendingJob unused;
        unused.Finish();
        EXPECT_FALSE(unused.Active());
    }
    EXPECT_EQ(calls, 2);
    if (fresh) {
        EXPECT_EQ(JobsPool::ThreadCount(), 0) << "nothing so far made the pool";
    }
    JobsPool& pool = JobsPool::instance();
    EXPECT_GT(JobsPool::ThreadCount(), 0) << "the size is known before the threads run";
    if (fresh) {
        EXPECT_EQ(PoolThreads(), 0) << "no worker before the first job";
    }

    // The caller's wait would run the job itself even without workers, so
    // the thread list shows that they started, as many as the jobs so far
    // had pieces: one band handed over wakes one worker, not the pool.
    const int size = JobsPool::ThreadCount();
    std::atomic<int> ran{0};
    {
        Zorpa::PendingJob band;
        band.Start([&ran] { ++ran; });
        band.Finish();
    }
    EXPECT_EQ(ran.load(), 1);
    if (fresh) {
        EXPECT_EQ(PoolThreads(), 1);
    }
    // Bands handed over one after another while the earlier ones still run
    // (a decoder's ring) get a worker each: three pieces that each wait for
    // all three to be running at once all see it. With one worker for all
    // of them, the caller's wait would be the only other thread, and they
    // would give up after their time limit.
    if (size >= 3) {
        std::atomic<int> running{0};
        std::atomic<int> sawAll{0};
        auto piece = [&running, &sawAll] {
            ++running;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (running.load() < 3 && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
            if (running.load() >= 3)
                ++sawAll;
        };
        Zorpa::PendingJob ring[3];
        for (Zorpa::PendingJob& band : ring)
            band.Start(piece);
        for (Zorpa::PendingJob& band : ring)
            band.Finish();
        EXPECT_EQ(sawAll.load(), 3);
        if (fresh) {
            EXPECT_EQ(PoolThreads(), 3);
        }
    }
    pool.wait_job(pool.add_job([&ran](uint64_t a, uint64_t b) { ran += int(b - a); }, 0, 3, 1));
    EXPECT_EQ(ran.load(), 4);
    if (fresh) {
        EXPECT_EQ(PoolThreads(), std::min(3, size));
    }
    pool.wait_job(pool.add_job([&ran](uint64_t a, uint64_t b) { ran += int(b - a); }, 0, uint64_t(2 * size), 1));
    EXPECT_EQ(ran.load(), 4 + 2 * size);
    EXPECT_EQ(PoolThreads(), size);
}

// StartWorkers brings up the whole pool at once (none in serial mode), and
// the pool goes on running jobs as before.
TEST(JobsPool, StartWorkersStartsEveryWorker)
{
    const bool fresh = JobsPool::ThreadCount() == 0;
    JobsPool::SetSerial(true);
    JobsPool::StartWorkers();
    JobsPool::SetSerial(false);
    if (fresh) {
        EXPECT_EQ(JobsPool::ThreadCount(), 0) << "serial mode makes no pool";
        EXPECT_EQ(PoolThreads(), 0);
    }
    JobsPool::StartWorkers();
    const int size = JobsPool::ThreadCount();
    ASSERT_GT(size, 0);
    EXPECT_EQ(PoolThreads(), size);
    JobsPool::StartWorkers();
    EXPECT_EQ(PoolThreads(), size) << "a second call starts no more";
    std::atomic<uint64_t> sum{0};
    JobsPool::ParallelFor(0, 1000, [&](uint32_t a, uint32_t b) {
        for (uint32_t i = a; i < b; ++i)
            sum += i;
    });
    EXPECT_EQ(sum.load(), 999u * 1000u / 2u);
}

// A pending job ends before its owner goes, whichever way the owner leaves,
// and its failure reaches the one who finishes it.
TEST(PendingJob, EndsBeforeItsOwnerAndReportsItsFailure)
{
    std::atomic<int> done{0};
    {
        Zorpa::PendingJob job;
        job.Start([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = 1;
        });
        EXPECT_TRUE(job.Active());
    }
    EXPECT_EQ(done.load(), 1);

    // Starting the next one waits for the previous one first.
    std::vector<int> order;
    std::mutex lock;
    Zorpa::PendingJob chain;
    for (int i = 0; i < 5; ++i)
        chain.Start([&order, &lock, i] {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(i);
        });
    chain.Finish();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(chain.Active());

    Zorpa::PendingJob failing;
    failing.Start([] { throw std::runtime_error("band failed"); });
    EXPECT_THROW(failing.Finish(), std::runtime_error);
    // A failure nobody finished is dropped by the destructor.
    {
        Zorpa::PendingJob dropped;
        dropped.Start([] { throw std::runtime_error("late"); });
    }
}

TEST(JobsPool, SerialScopeKeepsRangesOnItsOwnThreadOnly)
{
    const std::thread::id self = std::this_thread::get_id();
    std::vector<std::pair<uint32_t, uint32_t>> calls;
    bool elsewhere = false;
    std::atomic<int> otherCalls{0};
    {
        JobsPool::SerialScope outer;
        {
            JobsPool::SerialScope inner; // scopes nest
        }
        JobsPool::ParallelFor(3, 1000, [&](uint32_t a, uint32_t b) {
            calls.emplace_back(a, b);
            elsewhere = elsewhere || std::this_thread::get_id() != self;
        });
        // Another thread's calls still split.
        std::thread other([&] { JobsPool::ParallelFor(0, 1000, [&](uint32_t, uint32_t) { ++otherCalls; }); });
        other.join();
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(3u, 1000u));
    EXPECT_FALSE(elsewhere);
    if (MaxThreads() > 1) {
        EXPECT_GT(otherCalls.load(), 1);
    }
    // After the scope the calling thread splits again.
    std::atomic<int> after{0};
    JobsPool::ParallelFor(0, 1000, [&](uint32_t, uint32_t) { ++after; });
    if (MaxThreads() > 1) {
        EXPECT_GT(after.load(), 1);
    }
}

// add_job's pieces are the documented cut of [first, end): in order on one
// thread's view, each once, the last one short; an empty range has none and
// a range of more than 2^32 - 1 pieces is refused.
TEST(JobsPool, AddJobPiecesCoverTheRangeOnce)
{
    struct Case
    {
        uint64_t first, end, chunk;
    };
    const Case cases[] = {{0, 1, 1}, {5, 6, 0}, {3, 1003, 7}, {0, 40000, 1}, {1ull << 40, (1ull << 40) + 100, 33}};
    JobsPool& pool = JobsPool::instance();
    for (const Case& c : cases) {
        const uint64_t chunk = c.chunk ? c.chunk : 1;
        const uint64_t n = c.end - c.first;
        std::vector<std::atomic<int>> hits(size_t(n + chunk - 1) / chunk);
        std::atomic<int> wrong{0};
        pool.wait_job(pool.add_job(
            [&](uint64_t a, uint64_t b) {
                const uint64_t k = (a - c.first) / chunk;
                if ((a - c.first) % chunk != 0 || b != std::min(a + chunk, c.end) || k >= hits.size())
                    ++wrong;
                else
                    hits[size_t(k)].fetch_add(1);
            },
            c.first, c.end, c.chunk));
        EXPECT_EQ(wrong.load(), 0) << c.first << ".." << c.end << " by " << c.chunk;
        for (size_t k = 0; k < hits.size(); ++k)
            ASSERT_EQ(hits[k].load(), 1) << "piece " << k << " of " << c.first << ".." << c.end;
    }
    int calls = 0;
    pool.wait_job(pool.add_job([&calls](uint64_t, uint64_t) { ++calls; }, 9, 9, 4));
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(pool.add_job([](uint64_t, uint64_t) {}, 0, uint64_t(1) << 33, 1), std::length_error);
    std::atomic<int> after{0};
    JobsPool::ParallelFor(0, 100, [&after](uint32_t a, uint32_t b) { after += int(b - a); });
    EXPECT_EQ(after.load(), 100);
}

// Workers that went to sleep all wake for a job with a piece for each: the
// pieces wait until every one of them runs at once, which happens only when
// the hand-over woke as many workers as there are pieces (the caller runs
// the last one and never joins in before its own piece ends).
TEST(JobsPool, SleepingWorkersWakeForEveryPiece)
{
    const int size = std::min(JobsPool::instance().ThreadCount(), MaxThreads() - 1);
    if (size < 2)
        GTEST_SKIP() << "needs three hardware threads";
    JobsPool::ParallelFor(0, uint32_t(MaxThreads()), [](uint32_t, uint32_t) {});
    for (int round = 0; round < 3; ++round) {
        // Every worker asleep in its wait for work.
        ASSERT_TRUE(ZorpaTest::WaitUntil(
            [] {
                const auto [sleeping, all] = SleepingPoolThreads();
                return all > 0 && sleeping == all;
            },
            "the pool's workers to sleep"))
            << "round " << round;
        std::atomic<int> running{0}, sawAll{0};
        const int pieces = size + 1;
        JobsPool::ParallelFor(
            0, uint32_t(pieces),
            [&](uint32_t, uint32_t) {
                ++running;
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (running.load() < pieces && std::chrono::steady_clock::now() < limit)
                    std::this_thread::yield();
                if (running.load() >= pieces)
                    ++sawAll;
            },
            1, pieces);
        EXPECT_EQ(sawAll.load(), pieces) << "round " << round;
    }
}

// Many callers at once, small jobs, nested jobs and bands handed over: job
// records are handed out again while workers still hold the names of their
// earlier jobs, and no piece may run twice, go missing or run a later job's
// work.
TEST(JobsPool, ConcurrentCallersAndReusedRecordsRunEveryPieceOnce)
{
    constexpr int kCallers = 4, kRounds = 300;
    std::atomic<int> bad{0};
    auto caller = [&bad](int who) {
        for (int r = 0; r < kRounds; ++r) {
            const uint32_t n = uint32_t(1 + (r * 7 + who * 13) % 97);
            std::vector<std::atomic<int>> hits(n);
            JobsPool::ParallelFor(0, n, [&](uint32_t a, uint32_t b) {
                for (uint32_t i = a; i < b; ++i)
                    hits[i].fetch_add(1);
                if (r % 10 == 0) {
                    std::atomic<int> inner{0};
                    JobsPool::ParallelFor(0, 40, [&inner](uint32_t c, uint32_t d) { inner += int(d - c); });
                    if (inner.load() != 40)
                        ++bad;
                }
            });
            for (uint32_t i = 0; i < n; ++i)
                if (hits[i].load() != 1)
                    ++bad;
            if (r % 5 == 0) {
                int value = 0;
                {
                    Zorpa::PendingJob band;
                    band.Start([&value, r] { value = r + 1; });
                }
                if (value != r + 1)
                    ++bad;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int who = 0; who < kCallers; ++who)
        threads.emplace_back(caller, who);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(bad.load(), 0);
}

// More jobs handed over and finished by their callers than the queue has
// entries, while every worker is held up: the callers take their own pieces
// and never empty the queue, so it must drop the finished jobs itself.
TEST(JobsPool, QueueOfFinishedJobsMakesRoomWhileTheWorkersAreBusy)
{
    JobsPool& pool = JobsPool::instance();
    const int size = JobsPool::ThreadCount();
    std::atomic<bool> release{false};
    std::atomic<int> held{0};
    const int holding = pool.add_job(
        [&](uint64_t, uint64_t) {
            ++held;
            while (!release.load())
                std::this_thread::yield();
        },
        0, uint64_t(size), 1);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (held.load() < size && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    EXPECT_EQ(held.load(), size);
    const int jobs = 3 * JobsPool::kJobRecords;
    int64_t sum = 0;
    for (int j = 0; j < jobs; ++j)
        pool.wait_job(pool.add_job([&sum, j](uint64_t a, uint64_t b) { sum += int64_t(b - a) * j; }, 0, 2, 2));
    release = true;
    pool.wait_job(holding);
    EXPECT_EQ(sum, 2 * int64_t(jobs) * (jobs - 1) / 2);
}

// Job records live in blocks made as the ring of records first reaches
// them: jobs handed over from several threads with hundreds outstanding at
// once (records of many blocks busy side by side), over more than twice the
// ring, each run its own pieces exactly once.
TEST(JobsPool, JobsAcrossRecordBlocksAndRingWrapsRunTheirOwnPieces)
{
    JobsPool& pool = JobsPool::instance();
    constexpr int kThreads = 4, kOutstanding = 600, kPieces = 3;
    const int rounds = 2 * JobsPool::kJobRecords / (kThreads * kOutstanding) + 2;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::atomic<uint64_t>> sums(kOutstanding);
            std::vector<int> ids(kOutstanding);
            for (int r = 0; r < rounds; ++r) {
                for (int j = 0; j < kOutstanding; ++j) {
                    sums[size_t(j)].store(0);
                    // Each job adds its own tag per index: a piece run for
                    // the wrong record shows up as a wrong sum.
                    const uint64_t tag = uint64_t(t) << 40 | uint64_t(r) << 20 | uint64_t(j);
                    std::atomic<uint64_t>* sum = &sums[size_t(j)];
                    ids[size_t(j)] = pool.add_job([sum, tag](uint64_t a, uint64_t b) { sum->fetch_add((b - a) * tag); },
                                                  0, kPieces, 1);
                }
                for (int j = 0; j < kOutstanding; ++j) {
                    pool.wait_job(ids[size_t(j)]);
                    const uint64_t tag = uint64_t(t) << 40 | uint64_t(r) << 20 | uint64_t(j);
                    if (sums[size_t(j)].load() != kPieces * tag)
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}
