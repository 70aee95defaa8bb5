// Stroke and scratch masks: sizes of the default tables, and masks byte for
// byte against a reference written in Python from the same description
// (tests/effects/stroke_reference.py), plus properties no formula restates.
#include "effects/group1/StrokeMasks.h"

#include "datastorage/Simd.h"

#include "common/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Zorpa::Effects;
using Zorpa::DataStorage::ScopedSimdLevel;

namespace {

// Runs the Python script and returns the mask it wrote. The first argument is the mode and goes
// before the output path, the others follow it. On failure the result is empty, which CountDiff
// then reports as one difference for each byte of the mask.
std::vector<uint8_t> Reference(const QStringList& args, size_t bytes)
{
    // The directory is deleted with its contents when this goes out of scope, so the file has to
    // be read completely before returning.
    QTemporaryDir dir;
    const QString out = dir.filePath("mask.raw");
    QStringList all{ZorpaTest::SourceDir() + "/tests/effects/stroke_reference.py", args.front(), out};
    all += args.mid(1);
    QProcess py;
    py.start("/usr/bin/python3", all);
    // The wait is limited to 120 seconds. It also returns false when the interpreter could not be
    // started, and the exit code is looked at only after a finished run.
    if (!py.waitForFinished(120000) || py.exitCode() != 0) {
        ADD_FAILURE() << "reference failed: " << py.readAllStandardError().toStdString();
        return {};
    }
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a vector.
    EXPECT_EQ(size_t(b.size()), bytes);
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Counts differing bytes, and a difference in length counts too: sizes 10 and 8 with 3 mismatches
// in the common part give 5. The larger size is always the one subtracted from, since size_t would
// wrap below zero.
size_t CountDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

} // namespace

namespace {

// The scalar level and, where the processor has it, the AVX2 runs.
std::vector<int> ScalarAndVector()
{
    using namespace Zorpa::DataStorage;
    std::vector<int> levels{kSimdNone};
    // The processor's own level is asked for, not the one currently set, so the vector pass is
    // left out only where the hardware lacks it.
    if (DetectSimdLevel() >= kSimdAvx2)
        levels.push_back(kSimdAvx2);
    return levels;
}

} // namespace

TEST(StrokeMasks, SizesOfTheDefaultTables)
{
    // F is 1500 * 1.0 / 4 = 375, S is 375 * 0.1 = 37.5 and s is 1500 * 0.03 / 4 = 11.25, rounded
    // to 11.
    const ScratchSizes sc = ComputeScratchSizes(2000, 1500, 1.0f, 0.1f, 0.03f, 30, 0.5f);
    EXPECT_EQ(sc.F, 375);
    EXPECT_EQ(sc.S, 38); // 37.5 rounded away from zero
    EXPECT_EQ(sc.s, 11);
    // What remains of the depth inside the solid strip: 375 - 38.
    EXPECT_EQ(sc.B(), 337);

    const StrokeSizes st = ComputeStrokeSizes(2000, 1500, 0.7f, 0.03f, 30, 0.5f);
    EXPECT_EQ(st.F, 263); // 262.5 away from zero
    EXPECT_EQ(st.s, 11);

    // A half-width rounding to 0 is raised to 1 by Strokes, kept by Scratches.
    EXPECT_EQ(ComputeStrokeSizes(40, 30, 0.7f, 0.03f, 30, 0.5f).s, 1);
    EXPECT_EQ(ComputeScratchSizes(40, 30, 1.0f, 0.1f, 0.03f, 30, 0.5f).s, 0);
    // A photo so small that F rounds to 0.
    EXPECT_EQ(ComputeStrokeSizes(2, 1, 0.7f, 0.03f, 30, 0.5f).F, 0);
}

TEST(StrokeMasks, StrokesMatchTheReference)
{
    struct Case
    {
        int W, H;
        float wf, ws;
        int N;
        float lambda;
        uint32_t seed;
    };
    // The extremes are deliberate inputs: 300 narrow strokes per side in a 64 x 64 mask, where 64
    // * 0.01 / 4 = 0.16 is raised to a half-width of 1, and a single stroke per side in the 200 x
    // 40 one.
    const Case cases[] = {
        {120, 90, 0.7f, 0.03f, 30, 0.5f, 0},    {97, 131, 0.9f, 0.1f, 12, 1.0f, 4711},
        {64, 64, 1.0f, 0.01f, 300, 0.2f, 9999}, {200, 40, 0.5f, 0.05f, 1, 0.01f, 3},
        {33, 77, 0.3f, 0.07f, 55, 0.8f, 17},
    };
    for (int level : ScalarAndVector())
        for (const Case& c : cases) {
            const ScopedSimdLevel scoped(level);
            SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " seed " << c.seed << " level " << level);
            const StrokeSizes z = ComputeStrokeSizes(c.W, c.H, c.wf, c.ws, c.N, c.lambda);
            std::vector<uint8_t> mask(size_t(c.W) * c.H, 0);
            int steps = 0;
            // The callback returns true to stop the build. This one never does and only counts its
            // calls.
            ASSERT_TRUE(BuildStrokesMask(mask.data(), c.W, c.H, z, c.seed, [&] {
                ++steps;
                return false;
            }));
            // One call for each stroke on each of the four sides: N = 30 gives 120 calls.
            EXPECT_EQ(steps, 4 * c.N);
            // The script receives the computed sizes, not the shares, so this checks the drawing
            // alone and SizesOfTheDefaultTables covers the rounding. Nine significant digits are
            // enough to tell any float from its neighbours.
            const std::vector<uint8_t> ref = Reference(
                {"strokes", QString::number(c.W), QString::number(c.H), QString::number(z.F), QString::number(z.s),
                 QString::number(z.N), QString::number(double(c.lambda), 'g', 9), QString::number(c.seed)},
                mask.size());
            EXPECT_EQ(CountDiff(mask, ref), 0u);
            // Every stroke lies within s + F of a side.
            const int band = z.s + z.F;
            // For 120 x 90, F = 16 and s = 1 give band 17, so rows 17 to 72 and columns 17 to 102
            // must stay empty. This holds without the script and would catch a mistake shared by
            // both implementations.
            for (int y = band; y < c.H - band; ++y)
                for (int x = band; x < c.W - band; ++x)
                    ASSERT_EQ(mask[size_t(y) * c.W + x], 0) << x << "," << y;
        }
}

TEST(StrokeMasks, ScratchesMatchTheReference)
{
    struct Case
    {
        int W, H;
        float wf, wsp, ws;
        int N;
        float lambda;
        uint32_t seed;
    };
    const Case cases[] = {
        {160, 120, 1.0f, 0.1f, 0.03f, 30, 0.5f, 0}, {120, 90, 0.8f, 0.5f, 0.08f, 100, 1.0f, 77},
        {90, 140, 1.0f, 0.0f, 0.05f, 7, 0.0f, 12},  {40, 30, 1.0f, 0.1f, 0.03f, 30, 0.5f, 5}, // half-width 0
        {50, 200, 2.5f, 0.1f, 0.04f, 9, 0.4f, 2}, // frame deeper than half the width
    };
    for (int level : ScalarAndVector())
        for (const Case& c : cases) {
            const ScopedSimdLevel scoped(level);
            SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " seed " << c.seed << " level " << level);
            const ScratchSizes z = ComputeScratchSizes(c.W, c.H, c.wf, c.wsp, c.ws, c.N, c.lambda);
            // The filler 7 shows that the build sets the whole mask itself: a byte left unwritten
            // would keep the 7 and differ from the reference.
            std::vector<uint8_t> mask(size_t(c.W) * c.H, 7);
            ASSERT_TRUE(BuildScratchesMask(mask.data(), c.W, c.H, z, c.seed, {}));
            const std::vector<uint8_t> ref =
                Reference({"scratches", QString::number(c.W), QString::number(c.H), QString::number(z.F),
                           QString::number(z.S), QString::number(z.s), QString::number(z.N),
                           QString::number(double(c.lambda), 'g', 9), QString::number(c.seed)},
                          mask.size());
            EXPECT_EQ(CountDiff(mask, ref), 0u);
            // The outer strip of width S stays solid.
            for (int y = 0; y < c.H; ++y)
                for (int x = 0; x < c.W; ++x)
                    if (x < z.S || y < z.S || x >= c.W - z.S || y >= c.H - z.S) {
                        // For 160 x 120, F = 30 and S = 3, so columns 0 to 2 and 157 to 159 must
                        // be solid, and likewise the rows. The case with a space share of 0 has S
                        // = 0, and the condition then selects nothing.
                        ASSERT_EQ(mask[size_t(y) * c.W + x], 255) << x << "," << y;
                    }
        }
}

TEST(StrokeMasks, SeedDecidesAndStopIsHonoured)
{
    const int W = 150, H = 100;
    const StrokeSizes z = ComputeStrokeSizes(W, H, 0.7f, 0.03f, 30, 0.5f);
    // b and c are copies of the zeroed a, so the three builds start from equal masks and only the
    // seed can separate them.
    std::vector<uint8_t> a(size_t(W) * H, 0), b(a), c(a);
    ASSERT_TRUE(BuildStrokesMask(a.data(), W, H, z, 42, {}));
    ASSERT_TRUE(BuildStrokesMask(b.data(), W, H, z, 42, {}));
    ASSERT_TRUE(BuildStrokesMask(c.data(), W, H, z, 43, {}));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The first stroke of the left side lies on column 0.
    bool onEdge = false;
    for (int y = 0; y < H; ++y)
        onEdge |= a[size_t(y) * W] != 0;
    EXPECT_TRUE(onEdge);

    int steps = 0;
    std::vector<uint8_t> d(size_t(W) * H, 0);
    // The callback asks for a stop on its fifth call. The build must return false and must not
    // call again; if it ignored the answer, the count would go on to 4 * 30 = 120.
    EXPECT_FALSE(BuildStrokesMask(d.data(), W, H, z, 42, [&] { return ++steps == 5; }));
    EXPECT_EQ(steps, 5);
}

TEST(StrokeMasks, HostileSizesStayInsideTheMask)
{
    // Values a hand-made preset can carry: negative and huge shares. Every
    // build succeeds and writes nothing outside the mask (guard bytes on both
    // sides stay as they were); with sizes of zero and more (huge ones
    // included) the mask is the reference's; a stroke of negative half-width
    // paints nothing.
    const int W = 37, H = 23;
    const size_t kGuard = 4096;
    // The largest share gives 23 * 1e9 / 4 = 5.75e9, more than a 32-bit int holds, so the size
    // functions have to bring it into range before the builders use it.
    const float shares[] = {-3.f, -0.5f, 0.f, 5.f, 1e9f};
    struct Build
    {
        bool ok = false;
        std::vector<uint8_t> mask;
    };
    // Runs one build in the middle of a larger buffer: 4096 guard bytes, 37 * 23 = 851 mask bytes,
    // 4096 guard bytes. The builder gets a pointer to the first mask byte and knows nothing of the
    // guards.
    auto build = [&](auto&& fn) {
        std::vector<uint8_t> buffer(kGuard + size_t(W) * H + kGuard, 0xA5);
        std::fill(buffer.begin() + long(kGuard), buffer.end() - long(kGuard), 0);
        Build b;
        b.ok = fn(buffer.data() + kGuard);
        // Both guards are walked from their outer ends towards the mask, so kGuard - i is the
        // distance in the message: 4096 at i = 0 and 1 for the byte next to the mask.
        for (size_t i = 0; i < kGuard; ++i) {
            EXPECT_EQ(buffer[i], 0xA5) << "written " << kGuard - i << " bytes before the mask";
            EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xA5) << "written " << kGuard - i << " bytes after the mask";
        }
        b.mask.assign(buffer.begin() + long(kGuard), buffer.end() - long(kGuard));
        return b;
    };
    auto arg = [](int v) { return QString::number(v); };
    for (float wf : shares)
        for (float ws : shares) {
            SCOPED_TRACE(testing::Message() << "shares " << wf << ", " << ws);
            const StrokeSizes st = ComputeStrokeSizes(W, H, wf, ws, 5, 0.5f);
            const Build strokes = build([&](uint8_t* m) { return BuildStrokesMask(m, W, H, st, 1, {}); });
            EXPECT_TRUE(strokes.ok);
            // A negative half-width must leave all 851 bytes at zero. With a usable half-width but
            // a negative depth, only success and the guards are checked, since the reference
            // covers sizes of zero and more.
            if (st.s < 0) {
                EXPECT_EQ(std::count(strokes.mask.begin(), strokes.mask.end(), 0), W * H);
            } else if (st.F >= 0) {
                EXPECT_EQ(CountDiff(strokes.mask,
                                    Reference({"strokes", arg(W), arg(H), arg(st.F), arg(st.s), arg(st.N), "0.5", "1"},
                                              strokes.mask.size())),
                          0u);
            }
            // The first set uses ws for both the space and the half-width. The second keeps a
            // normal depth, uses wf as the space share and adds an enormous lambda.
            const ScratchSizes scratchSets[] = {ComputeScratchSizes(W, H, wf, ws, ws, 5, 0.5f),
                                                ComputeScratchSizes(W, H, 1.f, wf, ws, 5, 1e30f)};
            for (const ScratchSizes& sc : scratchSets) {
                const Build scratches = build([&](uint8_t* m) { return BuildScratchesMask(m, W, H, sc, 1, {}); });
                EXPECT_TRUE(scratches.ok);
                if (sc.F >= 0 && sc.S >= 0 && sc.s >= 0) {
                    // Lambda comes from the struct because the two sets differ in it, and the
                    // final "1" has to match the seed given to the builder.
                    EXPECT_EQ(CountDiff(scratches.mask,
                                        Reference({"scratches", arg(W), arg(H), arg(sc.F), arg(sc.S), arg(sc.s),
                                                   arg(sc.N), QString::number(double(sc.lambda), 'g', 9), "1"},
                                                  scratches.mask.size())),
                              0u)
                        << "F " << sc.F << " S " << sc.S << " s " << sc.s;
                }
            }
        }
}

TEST(StrokeMasks, OneScratchPerSideWearsOnlyTheInnerPartOfTheFrame)
{
    // N = 1: the only scratch of each side is centred at depth F, so only
    // depths F - s .. F - 1 are worn; the rest of the frame stays solid.
    const int W = 200, H = 160;
    const ScratchSizes z = ComputeScratchSizes(W, H, 1.0f, 0.0f, 0.1f, 1, 0.5f); // F = 40, s = 4
    // The limits in the loops below rest on these two values, so the test stops if the rounding
    // ever changes them.
    ASSERT_EQ(z.F, 40);
    ASSERT_EQ(z.s, 4);
    std::vector<uint8_t> m(size_t(W) * H);
    ASSERT_TRUE(BuildScratchesMask(m.data(), W, H, z, 9, {}));
    size_t worn = 0;
    // Rows 40 to 119 leave out the top and bottom frames, whose own scratches would otherwise be
    // counted as wear of the left side.
    for (int y = z.F; y < H - z.F; ++y) {
        for (int x = 0; x < z.F; ++x) {
            const uint8_t v = m[size_t(y) * W + x];
            // Columns 0 to 35 must be solid. Columns 36 to 39 may be worn, but not every pixel
            // there has to be, so they are only counted.
            if (x < z.F - z.s)
                ASSERT_EQ(v, 255) << x << "," << y;
            else
                worn += v < 255;
        }
    }
    EXPECT_GT(worn, 0u);
}
