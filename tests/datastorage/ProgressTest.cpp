// Progress objects: published fractions of nested ranges and stages, flat
// mode, tile ranges, the null-tolerant guard forms, and stepping from many
// threads at once.
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Zorpa::DataStorage::BaseProgressData;
using Zorpa::DataStorage::ProgressData;
using Zorpa::DataStorage::ProgressRangeGuard;
using Rect = Zorpa::Detail::RectT<int>;

TEST(Progress, NestedRangesAndStagesWorkedExample)
{
    ProgressData p;
    p.BeginStage(0.6);
    EXPECT_DOUBLE_EQ(p.Weight(), 0.6);
    p.PushRange();
    EXPECT_DOUBLE_EQ(p.Scale(), 0.6);
    EXPECT_DOUBLE_EQ(p.Weight(), 1.0);
    p.SetTotal(10);
    for (int i = 0; i < 5; ++i)
        p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.3);
    p.PopRange();
    EXPECT_DOUBLE_EQ(p.RangeOffset(), 0.0);
    EXPECT_DOUBLE_EQ(p.Scale(), 1.0);
    EXPECT_DOUBLE_EQ(p.Weight(), 0.6);
    EXPECT_DOUBLE_EQ(p.Accumulated(), 0.6);
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.3); // not republished by the pop
    p.BeginStage(0.4);
    EXPECT_DOUBLE_EQ(p.Weight(), 0.4);
    p.SetTotal(4);
    p.Step();
    p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.8);
}

TEST(Progress, StepsAndStages)
{
    ProgressData p;
    p.SetTotal(4);
    p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.25);
    p.StepBy(10); // more than the total: capped at the stage's end
    EXPECT_DOUBLE_EQ(p.Fraction(), 1.0);

    ProgressData q;
    q.BeginStage(0.7);
    q.SetTotal(1);
    q.Step();
    q.BeginStage(0.5); // only 0.3 of the range is left
    EXPECT_DOUBLE_EQ(q.Accumulated(), 0.7);
    EXPECT_DOUBLE_EQ(q.Weight(), 0.3);

    // Without a total a step publishes offset + scale x min(1, accumulated).
    q.SetTotal(0);
    q.Step();
    EXPECT_DOUBLE_EQ(q.Fraction(), 0.7);
}

TEST(Progress, SecondRangeAtTopLevelContinues)
{
    ProgressData p;
    p.PushRange();
    p.SetTotal(2);
    p.Step();
    p.PopRange();
    EXPECT_DOUBLE_EQ(p.Accumulated(), 0.0); // 1.0 with weight 1.0 resets
    p.PushRange();
    EXPECT_DOUBLE_EQ(p.RangeOffset(), 0.5);
    p.SetTotal(4);
    p.Step();
    // The second range runs from 0.5 over the whole width.
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.75);
    p.PopRange();
    EXPECT_EQ(p.RangeDepth(), 0);
}

TEST(Progress, DeepNestingMapsOntoTheWhole)
{
    // Three levels, each giving its second half to the next: the innermost
    // range covers [0.875, 1.0) of the whole (fraction published at entry
    // plus the nested widths).
    ProgressData p;
    for (int level = 0; level < 3; ++level) {
        p.BeginStage(0.5);
        p.SetTotal(1);
        p.Step();
        p.BeginStage(0.5);
        p.PushRange();
    }
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.875);
    p.SetTotal(2);
    p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.875 + 0.125 * 0.5);
    for (int level = 0; level < 3; ++level)
        p.PopRange();
    EXPECT_EQ(p.RangeDepth(), 0);
    p.SetTotal(1);
    p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 1.0);
}

TEST(Progress, FlatModeIgnoresRangesAndDoesNotClamp)
{
    ProgressData p;
    p.SetFlat(true);
    p.BeginStage(0.2);
    p.PushRange();
    EXPECT_EQ(p.RangeDepth(), 0);
    p.SetTotal(3);
    for (int i = 0; i < 4; ++i)
        p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 4.0 / 3.0);
    p.PopRange();
    p.Reset(); // flat objects are not reset
    EXPECT_DOUBLE_EQ(p.Fraction(), 4.0 / 3.0);
    EXPECT_EQ(p.BarValue(), 133);
}

TEST(Progress, TileRanges)
{
    struct Case
    {
        Rect r;
        int64_t tiles;
    };
    const Case cases[] = {
        {{10, 10, 200, 70}, 8}, {{64, 0, 64, 64}, 1}, // empty: still one tile
        {{0, 0, 64, 64}, 1},    {{0, 0, 65, 64}, 2},
        {{63, 63, 65, 65}, 4},  {{-10, -10, 10, 10}, 4}, // negative coordinates count real tiles
        {{-128, 0, -64, 1}, 1}, {{0, 0, 6000, 4000}, 94 * 63},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressData::TileCount(c.r), c.tiles) << c.r.x1 << "," << c.r.y1 << "," << c.r.x2 << "," << c.r.y2;

    ProgressData p;
    p.BeginStage(0.5);
    ProgressData::PushTileRange(&p, {10, 10, 200, 70});
    EXPECT_EQ(p.Total(), 8);
    EXPECT_EQ(p.RangeDepth(), 1);
    for (int i = 0; i < 4; ++i)
        p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.25);
    ProgressData::PushTileRange(nullptr, {0, 0, 10, 10});
}

TEST(Progress, GuardsClosePathsAndAcceptNull)
{
    ProgressData p;
    try {
        ProgressRangeGuard g(&p);
        g.SetStep(0.5);
        EXPECT_EQ(p.RangeDepth(), 1);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(p.RangeDepth(), 0);
    {
        ProgressRangeGuard tiles(&p, Rect(0, 0, 128, 128));
        EXPECT_EQ(p.Total(), 4);
        EXPECT_EQ(p.RangeDepth(), 1);
    }
    EXPECT_EQ(p.RangeDepth(), 0);

    {
        ProgressRangeGuard none(nullptr);
        none.SetStep(0.3);
        ProgressRangeGuard noneTiles(nullptr, Rect(0, 0, 10, 10));
        EXPECT_EQ(none.get(), nullptr);
    }
    ProgressData::SetStep(nullptr, 0.5);
    ProgressData::PopRangeOnExit(nullptr);
    EXPECT_FALSE(ProgressData::IsCanceled(nullptr));

    // An unpaired pop leaves the object usable.
    p.PopRange();
    p.SetTotal(2);
    p.Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.5);
}

TEST(Progress, ResetAndFlags)
{
    ProgressData p;
    p.BeginStage(0.3);
    p.PushRange();
    p.SetTotal(5);
    p.Step();
    p.SetCanceled();
    p.SetFinished();
    EXPECT_TRUE(p.IsCanceled());
    EXPECT_TRUE(ProgressData::IsCanceled(&p));
    p.Reset();
    EXPECT_FALSE(p.IsCanceled());
    EXPECT_FALSE(p.IsFinished());
    EXPECT_EQ(p.RangeDepth(), 0);
    EXPECT_EQ(p.Total(), 0);
    EXPECT_EQ(p.Done(), 0);
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.0);
    EXPECT_DOUBLE_EQ(p.Scale(), 1.0);
    EXPECT_DOUBLE_EQ(p.Weight(), 1.0);
}

TEST(Progress, BarValueRoundsHalfAwayFromZero)
{
    ProgressData p;
    p.SetTotal(8);
    p.Step(); // 0.125 -> 12.5 -> 13
    EXPECT_EQ(p.BarValue(), 13);
    p.SetBarRange(10, 4);
    p.SetTotal(8);
    p.StepBy(3); // 0.375 x 4 = 1.5 -> 2
    EXPECT_EQ(p.BarValue(), 12);
}

TEST(Progress, BaseCountsOnlyAndVirtualStepPublishes)
{
    BaseProgressData b;
    b.Step();
    b.StepBy(4);
    EXPECT_EQ(b.Done(), 5);

    // Pixel drivers step through the base class.
    ProgressData p;
    p.SetTotal(2);
    BaseProgressData* base = &p;
    base->Step();
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.5);
}

TEST(Progress, ConcurrentStepsCountExactly)
{
    ProgressData p;
    p.BeginStage(0.5);
    p.PushRange();
    const int threads = 8, perThread = 20000;
    p.SetTotal(threads * perThread);
    std::vector<std::thread> workers;
    std::atomic<bool> outOfRange{false};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) {
                p.Step();
                const double f = p.Fraction();
                if (f < 0.0 || f > 0.5)
                    outOfRange = true;
            }
        });
    }
    // The user-interface side reads while the workers step.
    for (int i = 0; i < 1000; ++i) {
        const double f = p.Fraction();
        if (f < 0.0 || f > 0.5)
            outOfRange = true;
        (void)p.BarValue();
    }
    p.SetCanceled();
    for (std::thread& w : workers)
        w.join();
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(p.Done(), threads * perThread);
    p.Update(); // a dropped publish is made up by the next one
    EXPECT_DOUBLE_EQ(p.Fraction(), 0.5);
    EXPECT_TRUE(p.IsCanceled());
}

// Threads whose last steps come at the same moment: the fraction published
// once every step returned is the whole, in both modes, with no later
// publish to make up for one that lost a race (the stepping threads of an
// operation end with their last steps).
TEST(Progress, LastStepsOfManyThreadsPublishTheWhole)
{
    constexpr int kThreads = 6;
    constexpr int kTrials = 400;
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "ranges");
        int short_ = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            ProgressData p;
            p.SetFlat(flat);
            p.SetTotal(kThreads * 4);
            std::atomic<int> ready{0};
            std::vector<std::thread> workers;
            for (int t = 0; t < kThreads; ++t)
                workers.emplace_back([&] {
                    ready.fetch_add(1);
                    while (ready.load() < kThreads) {}
                    for (int i = 0; i < 4; ++i)
                        p.Step();
                });
            for (std::thread& w : workers)
                w.join();
            if (p.Fraction() != 1.0)
                ++short_;
        }
        EXPECT_EQ(short_, 0) << "of " << kTrials << " trials";
    }
}
