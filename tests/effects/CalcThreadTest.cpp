// The calculation thread: messages that never wait for a missing GUI, a GUI
// that answers through the queued signal, the second pass and its progress
// share, cancel between the passes, empty sources and allocation failures.
#include "EffectTestUtil.h"

#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/f00_Frame.h"
#include "effects/support/CalcThread.h"
#include "effects/support/DataUtils.h"
#include "effects/support/TransparencyLock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <new>

using namespace EffectTest;

namespace {

// A scripted effect: records what the thread hands it.
class ProbeEffect : public filterBase
{
public:
    // What Run does after it has finished its steps and filled the destination. Even a failing or
    // cancelled run has therefore produced a full-sized picture.
    enum Mode { kSucceed, kFail, kCancelAndSucceed, kCancelAndFail, kThrowBadAlloc, kAsk };

    ProbeEffect()
    {
        // The table holds a single record; its name is what a successful run leaves in
        // lastRunNames. Effects derived from this class inherit it.
        m_table = FilterParamTable::Shared<ProbeEffect>([](FilterParamTable& t) {
            t.records.resize(1);
            t[0].InitInt("probeValue", 3, 0, 10, 0, 0, false);
        });
    }
    bool PrepareSecondPass(bool, const QStringList*, const QVariantList*, QStringList& names,
                           QVariantList& values) override
    {
        // Returning false means no second pass, and the output lists stay untouched.
        if (!wantSecondPass)
            return false;
        // Parallel lists: the value at an index belongs to the name at the same index. They are
        // meant for the second effect, not for this one.
        names = secondNames;
        values = secondValues;
        return true;
    }
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override
    {
        // Holds the run's progress range for as long as it lives. Being a local object, it also
        // closes the range when the bad_alloc below unwinds the stack.
        FilterRun run(*this, thread, useLists, names, values, progress);
        ++runs;
        sawSize = source.Size();
        sawThread = thread;
        run.SetTotal(4);
        for (int i = 0; i < 4; ++i)
            run.Step();
        // All four steps are done here, so the fraction equals the share of the progress given to
        // this pass: 1.0 alone, 0.6 with a second pass to come. -1 marks a run without progress
        // data.
        fractionAtEnd = run.Progress() ? run.Progress()->Fraction() : -1;
        destination = source;
        // The cancelling and asking modes use the thread pointer, so they need a run started by a
        // CalcThread.
        switch (mode) {
        case kSucceed: return true;
        case kFail: return false;
        case kCancelAndSucceed: thread->setCancel(); return true;
        case kCancelAndFail: thread->setCancel(); return false;
        case kThrowBadAlloc: throw std::bad_alloc();
        case kAsk: reply = thread->AskUser("question", QString()); return true;
        }
        // Each mode above returns or throws; this line gives the function a return value on the
        // path the compiler still sees.
        return false;
    }

    Mode mode = kSucceed;
    bool wantSecondPass = false;
    QStringList secondNames;
    QVariantList secondValues;
    int runs = 0;
    QSize sawSize;
    CalcThread* sawThread = nullptr;
    double fractionAtEnd = 0;
    int reply = 0;
};

QImage Texture()
{
    return MakeImage(16, 4, [](int x, int y) { return Px{uint8_t(x * 9), uint8_t(y * 40), 90, 255}; });
}

// Fills the source the thread reads. Without this call the source is empty and a run fails before
// it reaches the effect.
void Load(DataUtils& data, int w, int h)
{
    data.sourcePyramid.Assign(MakeRgb(w, h, true, [](int x, int y) { return Px{uint8_t(x), uint8_t(y), 7, 255}; }));
}

} // namespace

TEST(CalcThread, AskUserAnswersAtOnceWithoutAGui)
{
    CalcThread silent;
    // Silent mode and a signal without a receiver lead to the same outcome: the fixed reply 1024
    // at once, with the question kept in Messages().
    silent.SetSilent(true);
    EXPECT_EQ(silent.AskUser("one", QString()), 1024);
    // Not silent, but nobody listens: the run must not wait for ever.
    CalcThread unheard;
    EXPECT_EQ(unheard.AskUser("two", QString()), 1024);
    EXPECT_EQ(silent.Messages(), QStringList{"one"});
    EXPECT_EQ(unheard.Messages(), QStringList{"two"});
}

TEST(CalcThread, QuestionsTravelToTheGuiAndBack)
{
    DataUtils data;
    Load(data, 20, 10);
    ProbeEffect probe;
    probe.mode = ProbeEffect::kAsk;
    CalcThread thread(&data);
    QStringList shown;
    // The receiver is qApp and the connection is queued, so the lambda runs in the main thread
    // while the worker waits inside AskUser. errorReply hands the number back and wakes it.
    QObject::connect(
        &thread, &CalcThread::errorMsg, qApp,
        [&shown](CalcThread* t, QString text, QString, bool, bool) {
            shown << text;
            t->errorReply(77);
        },
        Qt::QueuedConnection);
    thread.SetFilter(&probe);
    thread.start();
    // The main thread has to keep handling events while it waits. A plain wait() would never
    // deliver the question, and both threads would wait for each other.
    while (!thread.wait(10))
        QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{"question"});
    EXPECT_EQ(probe.reply, 77);
    EXPECT_TRUE(thread.RunOk());
    // A question that was shown and answered is not kept in the list as well.
    EXPECT_TRUE(thread.Messages().isEmpty());
}

TEST(CalcThread, EmptySourceOrNoEffectIsAFailure)
{
    DataUtils data;
    ProbeEffect probe;
    CalcThread thread(&data);
    thread.SetFilter(&probe);
    thread.RunNow();
    EXPECT_FALSE(thread.RunOk());
    EXPECT_EQ(probe.runs, 0);
    // The thread lets go of its effect at the end of a run, even a failed one, so SetFilter has to
    // come before each RunNow.
    EXPECT_EQ(thread.Filter(), nullptr);
    Load(data, 8, 8);
    thread.RunNow(); // no effect set any more
    EXPECT_FALSE(thread.RunOk());
}

TEST(CalcThread, RunStoresParametersOfSuccessfulRuns)
{
    DataUtils data;
    Load(data, 30, 20);
    ProbeEffect probe;
    CalcThread thread(&data);
    thread.SetFilter(&probe);
    thread.RunNow();
    ASSERT_TRUE(thread.RunOk());
    EXPECT_EQ(probe.sawSize, QSize(30, 20));
    EXPECT_EQ(probe.sawThread, &thread);
    // Stored under the names in the effect's own table, although the run was started without
    // lists.
    EXPECT_EQ(data.lastRunNames, QStringList{"probeValue"});
    EXPECT_EQ(data.resultPlane.Size(), QSize(30, 20));
    // With no second pass the first one gets the whole range, and its four steps fill it.
    EXPECT_NEAR(thread.Progress().Fraction(), 1.0, 1e-9);
}

TEST(CalcThread, SecondPassFramesTheResultWithItsOwnLists)
{
    DataUtils data;
    Load(data, 100, 80);
    ProbeEffect probe;
    probe.wantSecondPass = true;
    probe.secondNames = QStringList{"framePanelTexture", "frameOuterPlace"};
    // The texture travels as a QImage inside a QVariant and belongs to framePanelTexture, the true
    // to frameOuterPlace.
    probe.secondValues = QVariantList{QVariant::fromValue(Texture()), true};
    f00_Frame classic;
    CalcThread thread(&data);
    thread.SetSilent(true);
    // Setting this effect is not enough to run it: the second pass also needs PrepareSecondPass of
    // the first effect to return true.
    thread.SetSecondPassFilter(&classic);
    thread.SetFilter(&probe);
    thread.RunNow();
    ASSERT_TRUE(thread.RunOk());
    // The first pass had 60 % of the progress.
    EXPECT_NEAR(probe.fractionAtEnd, 0.6, 1e-9);
    // The frame adds 8 pixels on each side, 100 + 16 by 80 + 16. A growing picture shows that the
    // frame ran on the first result and that frameOuterPlace reached it.
    EXPECT_EQ(data.resultPlane.Size(), QSize(116, 96));
    EXPECT_EQ(thread.SecondPassNames(), probe.secondNames);
}

TEST(CalcThread, CancelBetweenPassesSkipsTheSecond)
{
    struct Case
    {
        ProbeEffect::Mode mode;
        bool ok;
    } cases[] = {{ProbeEffect::kCancelAndFail, false}, {ProbeEffect::kCancelAndSucceed, true}};
    // All objects are made anew for each case, so a cancel from the first cannot carry over into
    // the second.
    for (const Case& c : cases) {
        DataUtils data;
        Load(data, 100, 80);
        ProbeEffect probe;
        probe.mode = c.mode;
        probe.wantSecondPass = true;
        probe.secondNames = QStringList{"framePanelTexture", "frameOuterPlace"};
        probe.secondValues = QVariantList{QVariant::fromValue(Texture()), true};
        f00_Frame classic;
        CalcThread thread(&data);
        thread.SetSilent(true);
        thread.SetSecondPassFilter(&classic);
        thread.SetFilter(&probe);
        thread.RunNow();
        // The outcome follows what the first pass returned: a cancel that came too late to stop it
        // leaves its result valid.
        EXPECT_EQ(thread.RunOk(), c.ok);
        EXPECT_EQ(data.resultPlane.Size(), QSize(100, 80)); // no frame added
    }
}

TEST(CalcThread, AllocationFailureEndsTheRunWithTheMemoryMessage)
{
    DataUtils data;
    Load(data, 10, 10);
    ProbeEffect probe;
    // Thrown out of Run itself, so the thread has to catch it; an exception leaving a thread
    // function would end the program.
    probe.mode = ProbeEffect::kThrowBadAlloc;
    CalcThread thread(&data);
    thread.SetSilent(true);
    thread.SetFilter(&probe);
    thread.RunNow();
    EXPECT_FALSE(thread.RunOk());
    EXPECT_EQ(thread.Messages(), QStringList{"There is no memory for filter work"});
    // The run's progress range was closed on the way out.
    EXPECT_EQ(thread.Progress().RangeDepth(), 0);
}

TEST(CalcThread, SizeBeyondMemoryCountsAsAllocationFailure)
{
    // A container asked for more than it can hold throws std::length_error:
    // the run ends with the memory message too.
    class Thrower : public ProbeEffect
    {
    public:
        bool Run(const DataPyramid&, PixelPlane&, CalcThread*, DataUtils*, bool, const QStringList*,
                 const QVariantList*, ProgressData*) override
        {
            std::vector<int> v;
            // The length check comes before any memory is requested, so the test does not depend
            // on how much the machine has.
            v.reserve(v.max_size() + 1); // throws std::length_error
            return true;
        }
    } thrower;
    DataUtils data;
    Load(data, 10, 10);
    CalcThread thread(&data);
    thread.SetSilent(true);
    thread.SetFilter(&thrower);
    thread.RunNow();
    EXPECT_FALSE(thread.RunOk());
    // The same text as for a real allocation failure, although std::length_error is not derived
    // from std::bad_alloc.
    EXPECT_EQ(thread.Messages(), QStringList{"There is no memory for filter work"});
}

TEST(CalcThread, LockedTransparencyKeepsTheSourceAlpha)
{
    // Copies the source and then clears its alpha, so that an alpha of 255 in the result can come
    // from the lock alone.
    class ClearAlpha : public ProbeEffect
    {
    public:
        bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread*, DataUtils*, bool, const QStringList*,
                 const QVariantList*, ProgressData*) override
        {
            destination = source;
            const uint8_t zero = 0;
            // The format names the alpha channel alone, so one byte is enough as the value and the
            // colours keep theirs.
            destination.FillRect(destination.Bounds(), &zero, PixelFormat(Zorpa::DataStorage::kAlphaMask, -1));
            return true;
        }
    } effect;
    for (bool locked : {false, true}) {
        DataUtils data;
        Load(data, 20, 20);
        CalcThread thread(&data);
        thread.SetFilter(&effect);
        TransparencyLocked().store(locked);
        thread.RunNow();
        // The flag is shared by the whole process. It is reset before the assertion, which could
        // leave the test early and would keep the lock on for the tests that follow.
        TransparencyLocked().store(false);
        ASSERT_TRUE(thread.RunOk());
        // Index 3 is the alpha of the first pixel in B, G, R, A order; Load gave the source 255
        // there.
        EXPECT_EQ(ReadBgra(data.resultPlane)[3], locked ? 255 : 0);
    }
}

// A GUI that never answers: an interruption request (the window going down)
// releases the waiting run.
TEST(CalcThread, InterruptionReleasesAQuestionNobodyAnswers)
{
    DataUtils data;
    Load(data, 20, 10);
    ProbeEffect probe;
    probe.mode = ProbeEffect::kAsk;
    CalcThread thread(&data);
    // A plain bool will do: the queued lambda sets it in the main thread, which is also the one
    // that reads it.
    bool asked = false;
    QObject::connect(
        &thread, &CalcThread::errorMsg, qApp, [&asked](CalcThread*, QString, QString, bool, bool) { asked = true; },
        Qt::QueuedConnection);
    thread.SetFilter(&probe);
    thread.start();
    // Waits until the question has arrived, so the interruption meets a run that has really asked
    // and has had no reply.
    while (!asked)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    thread.requestInterruption();
    // A limit of one minute turns a run that is never released into a failure instead of a hanging
    // test.
    ASSERT_TRUE(thread.wait(60000));
    // The same reply as without a GUI; the effect then carries on and the run counts as
    // successful.
    EXPECT_EQ(probe.reply, 1024);
    EXPECT_TRUE(thread.RunOk());
}

// A successful run hands over the result as a pyramid whose coarser levels
// are all derived (every tile valid for every channel) and hold what a
// pyramid of the result plane derives when read; a failed run hands over
// nothing.
TEST(CalcThread, SuccessfulRunsHandOverTheResultWithItsLevelsBuilt)
{
    using Zorpa::DataStorage::DataPyramid;
    using Zorpa::DataStorage::PixelFormat;
    struct Case
    {
        ProbeEffect::Mode mode;
        bool built;
    };
    for (const Case& c : {Case{ProbeEffect::kSucceed, true}, Case{ProbeEffect::kFail, false}}) {
        DataUtils data;
        data.sourcePyramid.Assign(MakeRgb(700, 300, true, [](int x, int y) {
            return Px{uint8_t(x * 7 + y), uint8_t(y * 3 ^ x), uint8_t((x * y) >> 3), uint8_t(255 - (x & 63))};
        }));
        ProbeEffect probe;
        probe.mode = c.mode;
        CalcThread thread(&data);
        thread.SetSilent(true);
        thread.SetFilter(&probe);
        thread.RunNow();
        ASSERT_EQ(thread.RunOk(), c.built);
        // The flag tells the receiver that a new pyramid is there to be taken over; after a failed
        // run it stays off.
        EXPECT_EQ(data.resultLevelsNew, c.built);
        if (!c.built) {
            EXPECT_EQ(data.resultLevels.NumLevels(), 0);
            continue;
        }
        const DataPyramid& built = data.resultLevels;
        ASSERT_EQ(built.Size(), QSize(700, 300));
        ASSERT_EQ(built.NumLevels(), DataPyramid::LevelCount(QSize(700, 300)));
        const uint32_t mask = built.GetLevel(0).GetChannelMask();
        const PixelFormat format = built.GetLevel(0).GetPixelFormat();
        // A second pyramid of the same result, with nothing derived yet. Reading a level from it
        // builds that level and gives the expected bytes.
        DataPyramid lazy(data.resultPlane);
        // Level 0 is the result itself, so the derived levels start at 1.
        for (int l = 1; l < built.NumLevels(); ++l) {
            const auto& level = built.GetLevel(l);
            // Has to come before GetData on this level, since a read can derive missing tiles and
            // would hide that they were not built. Other validity bits than those of the picture's
            // channels are masked out.
            for (int t = 0; t < level.TilesAcross() * level.TilesDown(); ++t)
                EXPECT_EQ(uint32_t(level.TileValidity(t)) & mask, mask) << "level " << l << " tile " << t;
            const QSize s = level.Size();
            // Rows without padding, so the two buffers can be compared as a whole.
            const int stride = s.width() * format.PixelSize();
            std::vector<uint8_t> want(size_t(stride) * s.height()), got(want.size());
            lazy.GetLevel(l).GetData(DataPyramid::Rect(0, 0, s.width(), s.height()), want.data(), stride, format);
            level.GetData(DataPyramid::Rect(0, 0, s.width(), s.height()), got.data(), stride, format);
            EXPECT_EQ(got, want) << "level " << l;
        }
    }
}
