// The running-extremum line passes of the circular morphology: results
// against a brute-force extremum over each pass's element, the published
// one-line values (ties, NaN, signed zeros), the order of the lines (seen
// through cancel) and the progress protocol.
#include "MorphTestUtil.h"

#include "datastorage/Progress.h"
#include "document/analysis/MorphOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

// The operation is a template argument, so a pass pointer belongs to one instantiation and the
// table is rebuilt for each sample type and extremum. A leading m in a pass name marks a negative
// column step; row steps stay at zero or above.
template <class T, T& (*op)(T&, T&)>
struct PassTable
{
    using Apply = vHGW_Circle_apply<T, op, 1024>;
    struct Entry
    {
        const char* name;
        int dx, dy; // step of the element, columns and rows
        typename Apply::Pass pass;
    };
    static std::vector<Entry> All()
    {
        return {
            {"1_0", 1, 0, &Apply::linePass_1_0},    {"0_1", 0, 1, &Apply::linePass_0_1},
            {"1_1", 1, 1, &Apply::linePass_1_1},    {"m1_1", -1, 1, &Apply::linePass_m1_1},
            {"2_1", 2, 1, &Apply::linePass_2_1},    {"1_2", 1, 2, &Apply::linePass_1_2},
            {"m2_1", -2, 1, &Apply::linePass_m2_1}, {"m1_2", -1, 2, &Apply::linePass_m1_2},
            {"4_1", 4, 1, &Apply::linePass_4_1},    {"1_4", 1, 4, &Apply::linePass_1_4},
            {"m4_1", -4, 1, &Apply::linePass_m4_1}, {"m1_4", -1, 4, &Apply::linePass_m1_4},
        };
    }
};

// An operation object whose channels are never touched: the passes only use
// its work vectors.
template <class Apply>
struct Host
{
    // Must stay declared before apply: members are initialised in declaration order and apply is
    // constructed from this channel.
    DataChannel ch{QSize(1, 1), -1};
    Apply apply{&ch, ch, 1};
};

// op over the element of (x, y) clipped to the buffer, by definition.
template <class T, bool isMax>
std::vector<T> BruteForce(const std::vector<T>& in, int w, int h, int dx, int dy, int L)
{
    // Fills a separate buffer, so a result already written is never read back as a neighbour's
    // input.
    std::vector<T> out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T v = in[size_t(y) * w + x];
            for (int t = -L; t <= L; ++t) {
                const int xx = x + t * dx, yy = y + t * dy;
                // Skips the outside sample instead of ending the loop: with t starting at -L, the
                // element can begin outside the buffer and enter it later. For x = 0, dx = 1, L =
                // 2, t = -2 and -1 are skipped and 0 to 2 are used.
                if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                    continue;
                const T s = in[size_t(yy) * w + xx];
                v = isMax ? std::max(v, s) : std::min(v, s);
            }
            out[size_t(y) * w + x] = v;
        }
    return out;
}

// isMax has to agree with op, because the reference picks std::max or std::min from the flag alone
// while the pass uses op.
template <class T, T& (*op)(T&, T&), bool isMax>
void CheckAgainstBruteForce()
{
    using Table = PassTable<T, op>;
    Host<typename Table::Apply> host;
    // Includes single rows and columns, and sizes smaller than the longest element: L = 7 spans 15
    // samples, so in a 3 x 9 buffer it is clipped at both ends.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1},   {3, 9},   {9, 3},
                                         {2, 5}, {5, 4}, {17, 13}, {40, 23}, {90, 70}};
    uint32_t seed = 1;
    for (const auto& e : Table::All())
        for (const auto& [w, h] : sizes)
            for (int L : {0, 1, 2, 3, 7}) {
                // A new seed per combination gives each one its own samples, and since the count
                // starts at 1 in each instantiation, a failing combination meets the same data
                // again on the next run.
                const std::vector<T> in = MorphTest::RandomSamples<T>(size_t(w) * h, seed++);
                const std::vector<T> want = BruteForce<T, isMax>(in, w, h, e.dx, e.dy, L);
                std::vector<T> out(in.size(), T(0));
                (host.apply.*e.pass)(w, h, in.data(), L, out.data(), nullptr);
                // Exact comparison is right for float too: an extremum returns one of its input
                // samples without arithmetic, and the random samples hold no NaN.
                EXPECT_EQ(out, want) << e.name << " " << w << "x" << h << " L=" << L;
                // Source and destination are the same buffer here, so a pass that read a sample
                // after overwriting it would differ from the reference.
                std::vector<T> inPlace = in;
                (host.apply.*e.pass)(w, h, inPlace.data(), L, inPlace.data(), nullptr);
                EXPECT_EQ(inPlace, want) << e.name << " in place " << w << "x" << h << " L=" << L;
                // With a progress object the lines run one at a time.
                ProgressData progress;
                std::vector<T> stepped = in;
                (host.apply.*e.pass)(w, h, stepped.data(), L, stepped.data(), &progress);
                EXPECT_EQ(stepped, want) << e.name << " with progress " << w << "x" << h << " L=" << L;
            }
}

TEST(MorphLinePass, EveryPassIsTheClippedElementExtremum)
{
    CheckAgainstBruteForce<unsigned char, fmax<unsigned char>, true>();
    CheckAgainstBruteForce<unsigned char, fmin<unsigned char>, false>();
    CheckAgainstBruteForce<unsigned short, fmax<unsigned short>, true>();
    CheckAgainstBruteForce<unsigned short, fmin<unsigned short>, false>();
    CheckAgainstBruteForce<float, fmax<float>, true>();
    CheckAgainstBruteForce<float, fmin<float>, false>();
}

// One line run along a row and, transposed, along a column: the values of a
// single line, including the order-dependent NaN and signed-zero outcomes.
TEST(MorphLinePass, OneLineValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        bool isMax;
        int L;
        std::vector<float> in, want;
    };
    // In the first case L = 1, so index 3 looks at 4, 1, 5 and gives 5, while index 0 has just 3
    // and 1 and gives 3. With L = 5 over three samples each window covers the whole line. The two
    // signed-zero cases expect the sign of the later of two equal samples, and the NaN cases show
    // that a NaN survives or vanishes depending on its place in the line.
    const Case cases[] = {
        {true, 1, {3, 1, 4, 1, 5, 9, 2, 6}, {3, 4, 4, 5, 9, 9, 9, 6}},
        {true, 2, {3, 1, 4, 1, 5, 9, 2, 6}, {4, 4, 5, 9, 9, 9, 9, 9}},
        {false, 5, {3, 1, 4}, {1, 1, 1}},
        {true, 1, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 6}}, // length a multiple of 2L + 1
        {true, 1, {1, nan, 0}, {nan, 1, 0}},
        {false, 1, {1, nan, 0}, {nan, 0, 0}},
        {true, 1, {nan, 1, 2}, {1, 2, 2}},
        {true, 1, {0.0f, -0.0f}, {-0.0f, -0.0f}},
        {true, 1, {-0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    Host<vHGW_Circle_apply<float, fmax<float>, 1024>> hmax;
    Host<vHGW_Circle_apply<float, fmin<float>, 1024>> hmin;
    // Plain == will not do: NaN differs from itself, and 0.0f equals -0.0f although the cases tell
    // them apart.
    auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    for (const Case& c : cases) {
        const int n = int(c.in.size());
        for (bool column : {false, true}) {
            std::vector<float> buf = c.in;
            // A single line is contiguous either way, as n x 1 or 1 x n, so the same buffer serves
            // both directions without being rearranged.
            const int w = column ? 1 : n, h = column ? n : 1;
            if (c.isMax) {
                auto pass = column ? &decltype(hmax.apply)::linePass_0_1 : &decltype(hmax.apply)::linePass_1_0;
                (hmax.apply.*pass)(w, h, buf.data(), c.L, buf.data(), nullptr);
            } else {
                auto pass = column ? &decltype(hmin.apply)::linePass_0_1 : &decltype(hmin.apply)::linePass_1_0;
                (hmin.apply.*pass)(w, h, buf.data(), c.L, buf.data(), nullptr);
            }
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(same(buf[i], c.want[i]))
                    << "case " << (&c - cases) << (column ? " column" : " row") << " at " << i << ": " << buf[i];
        }
    }
}

// Cancels once a given number of steps has been counted.
class CancelAfter : public ProgressData
{
public:
    explicit CancelAfter(int steps) : m_limit(steps)
    {
        // A limit of 0 has to cancel here, before the pass starts, because Step would cancel after
        // one step at the earliest.
        if (m_limit <= 0)
            SetCanceled();
    }
    void Step() override
    {
        // The total is sampled at the first step, while the pass's range is open; the tests expect
        // that range to be closed once the pass returns. Without a step it stays -1.
        if (m_steps == 0)
            m_totalSeen = Total();
        ProgressData::Step();
        if (++m_steps >= m_limit)
            SetCanceled();
    }
    int steps() const { return m_steps; }
    int totalSeen() const { return m_totalSeen; }

private:
    int m_limit;
    int m_steps = 0;
    int m_totalSeen = -1;
};

using U8Max = vHGW_Circle_apply<unsigned char, fmax<unsigned char>, 1024>;

// The samples written by the first k lines, for every k, give the lines one
// by one in processing order.
std::vector<std::set<std::pair<int, int>>> LinesInOrder(U8Max::Pass pass, int w, int h, int* stepTotal)
{
    // With L = 0 the element is the sample itself, so a line copies the ones of src into the
    // zeroed dst, and the nonzero samples show exactly which positions have been written.
    Host<U8Max> host;
    const std::vector<unsigned char> src(size_t(w) * h, 1);
    std::vector<std::set<std::pair<int, int>>> lines;
    std::set<std::pair<int, int>> before;
    {
        std::vector<unsigned char> dst(src.size(), 0);
        // The limit is far above the number of lines in these buffers, so this run is not
        // cancelled and its step count is the total number of lines.
        CancelAfter all(1 << 30);
        (host.apply.*pass)(w, h, src.data(), 0, dst.data(), &all);
        *stepTotal = all.steps();
    }
    for (int k = 1; k <= *stepTotal; ++k) {
        std::vector<unsigned char> dst(src.size(), 0);
        // The limit is k - 1 because the pass still writes the line it is on before it heeds the
        // cancel, and does not count that line. For k = 1 it starts out cancelled, takes no step
        // and yet delivers the first line.
        CancelAfter progress(k - 1);
        (host.apply.*pass)(w, h, src.data(), 0, dst.data(), &progress);
        // The range must be closed after a cancelled run as well, not just after a complete one.
        EXPECT_EQ(progress.RangeDepth(), 0);
        EXPECT_EQ(progress.steps(), k - 1);
        std::set<std::pair<int, int>> now;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (dst[size_t(y) * w + x])
                    now.insert({x, y});
        std::set<std::pair<int, int>> line;
        // What this run wrote and the previous one did not is line k. A line without samples
        // inside the buffer leaves the set empty but still takes its place in the list.
        for (const auto& p : now)
            if (!before.count(p))
                line.insert(p);
        lines.push_back(line);
        before = now;
    }
    return lines;
}

// "x,y x,y|x,y|..." one line per '|'; an empty entry is an empty line.
std::vector<std::set<std::pair<int, int>>> Parse(const std::string& s, bool rowColumn)
{
    // Starts with one open line, so n bars give n + 1 entries: the eight bars of the "4_1 narrow"
    // case make nine lines, the last six of them empty.
    std::vector<std::set<std::pair<int, int>>> out(1);
    int a = 0, b = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '|') {
            out.emplace_back();
            ++i;
        } else if (s[i] == ' ') {
            ++i;
        } else {
            size_t used = 0;
            a = std::stoi(s.substr(i), &used);
            // The extra 1 steps over the comma. For "12,3" stoi uses two characters, i moves by
            // three and the next number starts at the 3.
            i += used + 1;
            b = std::stoi(s.substr(i), &used);
            i += used;
            // Stored as (x, y) whichever way the text lists it, to match LinesInOrder: "0,8" in a
            // row-first case becomes x = 8, y = 0.
            out.back().insert(rowColumn ? std::make_pair(b, a) : std::make_pair(a, b));
        }
    }
    return out;
}

TEST(MorphLinePass, LinesAreProcessedInTheirOrder)
{
    struct Case
    {
        const char* name;
        U8Max::Pass pass;
        int w, h;
        bool rowColumn; // listed as (row, column)
        const char* lines;
    };
    // The order of the bars is what counts; samples within a line are compared as a set. For 1_1
    // on 5 x 3 the lines start along the top row from right to left, then up the left column from
    // the bottom, 5 + 3 - 1 = 7 in all.
    const Case cases[] = {
        {"1_1", &U8Max::linePass_1_1, 5, 3, false, "4,0|3,0 4,1|2,0 3,1 4,2|1,0 2,1 3,2|0,0 1,1 2,2|0,2|0,1 1,2"},
        {"m1_1", &U8Max::linePass_m1_1, 5, 3, false, "0,0|1,0 0,1|2,0 1,1 0,2|3,0 2,1 1,2|4,0 3,1 2,2|4,2|4,1 3,2"},
        {"2_1", &U8Max::linePass_2_1, 5, 4, false,
         "4,0|3,0|2,0 4,1|1,0 3,1|0,0 2,1 4,2|0,3|0,2 2,3|0,1 2,2 4,3|1,3|1,2 3,3|1,1 3,2"},
        {"1_2", &U8Max::linePass_1_2, 5, 4, false,
         "0,3|0,2|0,1 1,3|0,0 1,2|4,0|3,0 4,2|2,0 3,2|1,0 2,2|4,1|3,1 4,3|2,1 3,3|1,1 2,3"},
        {"m2_1", &U8Max::linePass_m2_1, 5, 4, false,
         "4,3|3,3|2,3 4,2|1,3 3,2|0,3 2,2 4,1|0,0|0,1 2,0|0,2 2,1 4,0|1,0|1,1 3,0|1,2 3,1"},
        {"m1_2", &U8Max::linePass_m1_2, 5, 4, false,
         "0,0|0,1|0,2 1,0|0,3 1,1|4,3|3,3 4,1|2,3 3,1|1,3 2,1|4,2|3,2 4,0|2,2 3,0|1,2 2,0"},
        {"4_1", &U8Max::linePass_4_1, 9, 3, true,
         "0,8|0,7|0,6|0,5|0,4 1,8|0,3 1,7|0,2 1,6|0,1 1,5|0,0 1,4 2,8|2,0|1,0 2,4|2,1|1,1 2,5|2,2|1,2 2,6|2,3|1,3 "
         "2,7"},
        {"m4_1", &U8Max::linePass_m4_1, 9, 3, true,
         "2,8|2,7|2,6|2,5|2,4 1,8|2,3 1,7|2,2 1,6|2,1 1,5|2,0 1,4 0,8|0,0|1,0 0,4|0,1|1,1 0,5|0,2|1,2 0,6|0,3|1,3 "
         "0,7"},
        {"1_4", &U8Max::linePass_1_4, 3, 9, true,
         "8,0|7,0|6,0|5,0|4,0 8,1|3,0 7,1|2,0 6,1|1,0 5,1|0,0 4,1 8,2|0,2|0,1 4,2|1,2|1,1 5,2|2,2|2,1 6,2|3,2|3,1 "
         "7,2"},
        {"m1_4", &U8Max::linePass_m1_4, 3, 9, true,
         "0,0|1,0|2,0|3,0|4,0 0,1|5,0 1,1|6,0 2,1|7,0 3,1|8,0 4,1 0,2|8,2|8,1 4,2|7,2|7,1 3,2|6,2|6,1 2,2|5,2|5,1 "
         "1,2"},
        // A buffer one column wide: the phases beyond it are empty lines that
        // still count (4H - 3 lines).
        {"4_1 narrow", &U8Max::linePass_4_1, 1, 3, false, "0,0|0,2|0,1||||||"},
        {"2_1 narrow", &U8Max::linePass_2_1, 1, 3, false, "0,0|0,2|0,1||"},
        {"1x1", &U8Max::linePass_m1_4, 1, 1, false, "0,0"},
    };
    for (const Case& c : cases) {
        int total = -1;
        // Has to run before the checks below, since it fills total through the pointer.
        const auto got = LinesInOrder(c.pass, c.w, c.h, &total);
        const auto want = Parse(c.lines, c.rowColumn);
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(total, int(want.size())) << c.name;
    }
}

TEST(MorphLinePass, ProgressCountsOneStepPerLineAndClosesItsRange)
{
    Host<U8Max> host;
    const int w = 9, h = 3;
    // Reused in place by each pass; the values do not matter because this test looks at the
    // progress object alone.
    std::vector<unsigned char> buf(size_t(w) * h, 3);
    for (const auto& e : PassTable<unsigned char, fmax<unsigned char>>::All()) {
        CancelAfter progress(1 << 30);
        (host.apply.*e.pass)(w, h, buf.data(), 2, buf.data(), &progress);
        // A direction and its mirror image have the same number of lines, so the sign of the
        // column step is dropped.
        const int dx = std::abs(e.dx), dy = e.dy;
        // A line starts at each sample whose predecessor lies outside the buffer: for a step of
        // (dx, 1) that is the whole first row plus dx samples in each further row. With 9 x 3 this
        // gives 9 + 2 * 2 = 13 for 2_1 and 9 + 4 * 2 = 17 for 4_1; the steep 1_4 swaps the roles
        // and gives 3 + 4 * 8 = 35.
        const int expected = e.dy == 0            ? h
                             : e.dx == 0          ? w
                             : dx == 1 && dy == 1 ? w + h - 1
                             : dy == 1            ? w + dx * (h - 1)
                                                  : h + dy * (w - 1);
        EXPECT_EQ(progress.steps(), expected) << e.name;
        // The total announced at the first step must equal the steps then taken, or the progress
        // would end short of or beyond its range.
        EXPECT_EQ(progress.totalSeen(), expected) << e.name;
        EXPECT_EQ(progress.RangeDepth(), 0) << e.name;
        EXPECT_FALSE(progress.IsCanceled());
    }
}

} // namespace
