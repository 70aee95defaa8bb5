// Frame effects given values no slider offers, the way parameter lists and
// presets can carry them: huge and negative counts, sizes far beyond any
// picture, squares far below a pixel, NaN and infinities. Every run must end
// in a bounded amount of work, either with a picture or with a clean
// failure; counts and densities beyond the sliders act as the slider's
// maximum.
#include "FrameRunUtil.h"

#include "datastorage/Progress.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

using namespace FrameRun;

namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// Counts the work a run reports. Every progress call of these effects stands
// for a bounded piece of work (a stroke, a blob, a grid cell, a row, 1024
// walkers, a tile); a call is counted as its step count, but never as more
// than one picture of pixels, since a row or a tile can report a window's
// size without doing that much. A run that goes beyond the budget is
// cancelled there, so a regression fails here instead of hanging.
class WorkCounter : public ProgressData
{
public:
    explicit WorkCounter(int64_t budget) : m_budget(budget) {}
    void Step() override
    {
        Count(1);
        ProgressData::Step();
    }
    void StepBy(int n) override
    {
        Count(n);
        ProgressData::StepBy(n);
    }
    int64_t Work() const { return m_work.load(); }
    bool OverBudget() const { return m_work.load() > m_budget; }

private:
    void Count(int n)
    {
        const int64_t w = std::clamp<int64_t>(n, 1, int64_t(kW) * kH);
        if (m_work.fetch_add(w) + w > m_budget)
            SetCanceled(true);
    }
    const int64_t m_budget;
    std::atomic<int64_t> m_work{0};
};

// Well above what any in-range run on a 64 x 48 picture reports (the most,
// about 3.1 million, is Squares at twenty squares across a one-pixel band;
// ZORPA_PRINT_WORK=1 prints each case's figure), far below the billions of
// steps unbounded counts ask for.
constexpr int64_t kBudget = 8'000'000;

struct Lists
{
    QStringList names;
    QVariantList values;
    Lists& Set(const char* key, const QVariant& v)
    {
        names << QString::fromLatin1(key);
        values << v;
        return *this;
    }
};

struct Outcome
{
    bool ok = false;
    bool overBudget = false;
    int64_t work = 0;
    std::vector<uint8_t> bytes;
};

Outcome RunCounted(int typeId, const Lists& lists)
{
    std::unique_ptr<filterBase> f(CreateNamedFilter(typeId));
    Outcome o;
    if (!f)
        return o;
    const PixelPlane photo = MakePhoto(kW, kH, kRgba, kChannelU8, 3);
    WorkCounter counter(kBudget);
    const Result r = RunWithLists(*f, photo, lists.names, lists.values, &counter);
    o.ok = r.ok;
    o.overBudget = counter.OverBudget();
    o.work = counter.Work();
    if (r.ok)
        o.bytes = ReadPlane(r.plane);
    return o;
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct HostileCase
{
    const char* what;
    int typeId;
    Lists hostile;
    // When set, the hostile run must give the same picture as this one
    // (the value held at the slider's maximum).
    bool sameAsHeld;
    Lists held;
};

std::vector<HostileCase> Cases()
{
    std::vector<HostileCase> c;
    auto add = [&](const char* what, int id, Lists hostile) { c.push_back({what, id, hostile, false, Lists()}); };
    auto held = [&](const char* what, int id, Lists hostile, Lists max) {
        c.push_back({what, id, hostile, true, max});
    };

    // Strokes (3) and Scratches (4): the counts set the number of strokes.
    held("strokes: count at int max", 3, Lists().Set("strokeNumStroke", kIntMax), Lists().Set("strokeNumStroke", 300));
    held("strokes: count 301", 3, Lists().Set("strokeNumStroke", 301).Set("strokeSeed", 9),
         Lists().Set("strokeNumStroke", 300).Set("strokeSeed", 9));
    held("strokes: width 1e30", 3, Lists().Set("strokeWidthStroke", 1e30).Set("strokeWidthFrame", 1.0),
         Lists().Set("strokeWidthStroke", 0.1).Set("strokeWidthFrame", 1.0));
    add("strokes: huge width, length and depth", 3,
        Lists().Set("strokeWidthStroke", 1e30).Set("strokeLengthStroke", 1e30).Set("strokeWidthFrame", 1e30));
    add("strokes: negative and NaN sizes", 3,
        Lists().Set("strokeWidthStroke", -1e30).Set("strokeLengthStroke", kNaN).Set("strokeNumStroke", kIntMin));
    held("scratches: count at int max", 4, Lists().Set("rstrokeNumStroke", kIntMax),
         Lists().Set("rstrokeNumStroke", 100));
    add("scratches: huge sizes, negative space", 4,
        Lists()
            .Set("rstrokeWidthFrame", 1e30)
            .Set("rstrokeWidthSpace", -1e30)
            .Set("rstrokeWidthStroke", 1e30)
            .Set("rstrokeLengthStroke", kInf));

    // Squares (6): squares across a band set the grid's cell count.
    held("squares: frame squares at int max", 6, Lists().Set("squareSizeQuad", kIntMax),
         Lists().Set("squareSizeQuad", 20));
    held("squares: border squares at int max", 6, Lists().Set("squareSizeQuadBord", kIntMax),
         Lists().Set("squareSizeQuadBord", 20));
    // A band of one pixel: squares of a billionth of a pixel before.
    held("squares: sub-pixel squares in a one-pixel band", 6,
         Lists().Set("squareSizeQuad", 1 << 30).Set("squareWidthFrame", 0.05).Set("squareColorRandom", true),
         Lists().Set("squareSizeQuad", 20).Set("squareWidthFrame", 0.05).Set("squareColorRandom", true));
    add("squares: negative counts, huge widths", 6,
        Lists()
            .Set("squareSizeQuad", kIntMin)
            .Set("squareSizeQuadBord", -5)
            .Set("squareWidthFrame", 1e30)
            .Set("squareWidthBorder", -1e30));

    // Ragged (7): the majority filter's radius.
    add("ragged: radius of 85 million", 7, Lists().Set("breakup2RegMed", 85'000'000));
    add("ragged: radius at int max, huge band", 7,
        Lists().Set("breakup2RegMed", kIntMax).Set("breakup2WidthBorder", 1e30).Set("breakup2EdgeApply", kIntMax));

    // Spray (8): the blob count; depths far outside the picture.
    held("spray: count at int max", 8, Lists().Set("rodNumStroke", kIntMax), Lists().Set("rodNumStroke", 200));
    held("spray reverse: count at int max", 8, Lists().Set("rodNumStroke", kIntMax).Set("rodReverse", true),
         Lists().Set("rodNumStroke", 200).Set("rodReverse", true));
    held("spray: blobs of 1e30", 8, Lists().Set("rodMaxSizeX", 1e30).Set("rodMaxSizeY", kInf),
         Lists().Set("rodMaxSizeX", 1.0).Set("rodMaxSizeY", 1.0));
    add("spray: huge blobs, depth far outside", 8,
        Lists().Set("rodWidthFrame", -1e30).Set("rodMaxSizeX", 1e30).Set("rodMaxSizeY", 1e30));
    add("spray reverse: huge depth", 8, Lists().Set("rodWidthFrame", 1e30).Set("rodReverse", true));

    // Frost (10): the density sets the number of walkers.
    held("frost: density 1e9", 10, Lists().Set("icep", 1e9), Lists().Set("icep", 5.0));
    held("frost: infinite density, four sides", 10, Lists().Set("icep", kInf).Set("iceAsymmetric", false),
         Lists().Set("icep", 5.0).Set("iceAsymmetric", false));
    add("frost: tiny width, huge jitter and fragment", 10,
        Lists().Set("iceWidth", 1e-30).Set("icepc", 1e30).Set("iceFragment", kIntMin).Set("icep", kNaN));

    // The other frame effects with extreme values of every kind.
    add("classic: tiny panel, light at infinity", 1,
        Lists().Set("framePanelSize", 1e-30).Set("frame3DPointS", QPointF(kInf, kNaN)).Set("frame3DTopcut", kIntMax));
    add("pattern: huge panel and random count", 2,
        Lists().Set("objectPanelSize", 1e30).Set("objectRandomUse", true).Set("objectRandomCount", kIntMax));
    add("page curl: tiny radius, huge slopes", 5,
        Lists().Set("cornerRadius", 1e-30).Set("cornerSlopping", QPointF(1e30, -1e30)).Set("cornerObiliquity", kNaN));
    add("artistic: band count at int max", 9, Lists().Set("softNum", kIntMax).Set("softType", 2));
    add("artistic: huge corners and type", 9, Lists().Set("softCircleSize", 1e30).Set("softType", kIntMax));
    add("artistic crop: huge radius and border", 11,
        Lists().Set("blurRadius", kIntMax).Set("blurBorderSize", kIntMax).Set("blurSize", 1e30));
    add("artistic crop: negative sizes", 11,
        Lists().Set("blurRadius", kIntMin).Set("blurBorderSize", kIntMin).Set("blurOffsetX", -1e30));
    return c;
}

} // namespace

TEST(FrameHostileValues, EndWithinBoundedWork)
{
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Outcome a = RunCounted(c.typeId, c.hostile);
        EXPECT_FALSE(a.overBudget) << "reported work " << a.work;
        if (qEnvironmentVariableIntValue("ZORPA_PRINT_WORK") == 1)
            std::printf("%-50s %lld\n", c.what, static_cast<long long>(a.work));
        if (!c.sameAsHeld)
            continue;
        // A held value is the slider's maximum: the same picture, and the
        // run succeeds as that one does.
        const Outcome b = RunCounted(c.typeId, c.held);
        EXPECT_TRUE(b.ok);
        EXPECT_FALSE(b.overBudget);
        EXPECT_TRUE(a.ok);
        EXPECT_TRUE(a.bytes == b.bytes);
    }
}

TEST(FrameHostileValues, RepeatedHostileRunsAgree)
{
    // A value clamped inside the run, not by chance: two runs agree byte
    // for byte, whatever the value.
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Outcome a = RunCounted(c.typeId, c.hostile);
        const Outcome b = RunCounted(c.typeId, c.hostile);
        EXPECT_EQ(a.ok, b.ok);
        EXPECT_EQ(a.bytes, b.bytes);
    }
}
