// The Squares, Ragged, Spray, Artistic and Frost frames as the editor and the
// batch path run them: their tables, the picture outside the frame left
// alone byte for byte, transparent modes touching only alpha, sources
// without alpha, colours through the colour engine, repeatable bytes for a
// seed (also with 1 and 16 pool threads and on the scalar path, checked in
// child processes), and the refusals.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/group1/f07_Square.h"
#include "effects/group1/f12_Soft.h"
#include "effects/group1/f17_IcePattern.h"
#include "effects/support/TransparencyLock.h"

#include "cmm/IccProfile.h"
#include "core/JobsPool.h"
#include "common/TestPaths.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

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

PixelFormat Format(std::vector<int> ids, int type) { return PixelFormat(ids, type); }

// A picture with different values in every channel, so any change shows.
PixelPlane MakePicture(int w, int h, const PixelFormat& format)
{
    PixelPlane plane(format, QSize(w, h));
    const PixelFormat bytes = Format(
        [&] {
            std::vector<int> ids;
            for (int i = 0; i < format.Count(); ++i)
                ids.push_back(format.Id(i));
            return ids;
        }(),
        kChannelU8);
    std::vector<uint8_t> data(size_t(w) * h * bytes.Count());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < bytes.Count(); ++c)
                data[(size_t(y) * w + x) * bytes.Count() + c] =
                    uint8_t(format.Id(c) == kChannelAlpha ? 200 + (x + y) % 50 : (x * 3 + y * 5 + c * 40) % 256);
    setPlaneData(plane, plane.Bounds(), data.data(), unsigned(w * bytes.Count()), bytes);
    return plane;
}

std::vector<uint8_t> Bytes(const PixelPlane& plane, const PixelFormat& format)
{
    std::vector<uint8_t> out(size_t(plane.Width()) * plane.Height() * format.PixelSize());
    getPlaneData(plane, plane.Bounds(), out.data(), unsigned(plane.Width() * format.PixelSize()), format);
    return out;
}

struct RunResult
{
    bool ok = false;
    PixelPlane plane;
};

RunResult RunEffect(int typeId, const PixelPlane& picture, const Lists& lists, ProgressData* progress = nullptr)
{
    std::unique_ptr<filterBase> f(CreateNamedFilter(typeId));
    RunResult r;
    if (!f)
        return r;
    DataPyramid source(picture);
    r.plane = PixelPlane(source);
    r.ok = filterBase::ExecuteRun(*f, source, r.plane, nullptr, nullptr, true, &lists.names, &lists.values, progress);
    return r;
}

// Squares with hard squares (softness 0) in a border of the colour, no
// frame band. Softness 0 lies below the parameter's range, so lists cannot
// carry it: the record is set directly and the run reads the table.
RunResult RunHardSquares(const PixelPlane& picture, const QColor& colour)
{
    std::unique_ptr<filterBase> f(CreateNamedFilter(6));
    RunResult r;
    if (!f)
        return r;
    f->ResetToDefaults();
    f->SetParams({"squareWidthFrame", "squareColorBord"}, {0.0, colour});
    f->Params().Find("squareLevelALpha")->currentValue = QVariant::fromValue(0.0f);
    DataPyramid source(picture);
    r.plane = PixelPlane(source);
    r.ok = filterBase::ExecuteRun(*f, source, r.plane, nullptr, nullptr, false, nullptr, nullptr, nullptr);
    f->ResetToDefaults();
    return r;
}

int SideDistance(int x, int y, int w, int h) { return std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)); }

// Every effect with settings that draw (seeded, random options on), and the
// distance from the sides beyond which the picture must stay as it was.
struct EffectCase
{
    const char* name;
    int typeId;
    Lists lists;
    int untouchedFrom;  // for a 240 x 160 picture
    const char* cutKey; // transparent-frame option, or null
};

std::vector<EffectCase> Effects()
{
    std::vector<EffectCase> cases;
    // Squares: border 4, frame band 12, squares of 4.
    cases.push_back(
        {"Squares", 6, Lists().Set("squareSeed", 77).Set("squareColorRandom", true), 4 + 12 + 4, "squareColorAlpha"});
    // Ragged: band 28, noise width 46.
    cases.push_back(
        {"Ragged", 7, Lists().Set("breakup2Seed", 5).Set("breakup2EdgeApply", 60), 46, "breakup2ColorAlpha"});
    // Spray: band 28, blobs up to 10 across; the right and bottom ones sit one further out.
    cases.push_back({"Spray", 8, Lists().Set("rodSeed", 31).Set("rodNumStroke", 60), 28 + 10 + 2, "rodColorAlpha"});
    cases.push_back(
        {"Spray reverse", 8, Lists().Set("rodSeed", 31).Set("rodReverse", true), 28 + 10 + 2, "rodColorAlpha"});
    // Artistic: D = 24, R = 20 (the spots lie within D + R).
    cases.push_back({"Artistic grain", 9, Lists().Set("softType", 1), 24 + 20, "softColorAlpha"});
    cases.push_back({"Artistic spot", 9, Lists().Set("softType", 2), 24 + 20, "softColorAlpha"});
    // Frost: depth 23; the frost stays well within three depths.
    cases.push_back({"Frost", 10, Lists().Set("iceSeed", 12).Set("iceAsymmetric", false), 3 * 23, nullptr});
    cases.push_back({"Frost asymmetric", 10, Lists().Set("iceSeed", 12), 3 * 23, nullptr});
    return cases;
}

const PixelFormat& Rgba8()
{
    static const PixelFormat f = Format({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, kChannelU8);
    return f;
}

std::string Digest(const std::vector<uint8_t>& bytes)
{
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

TEST(FrameEffects, TablesAndRegistryRows)
{
    struct Case
    {
        int typeId;
        const char* displayName;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {6,
         "Squares",
         {"squareColorFill", "squareColorRandom", "squareSizeQuad", "squareWidthFrame", "squareWidthBorder",
          "squareLevelALpha", "squareColorAlpha", "squareSeed", "squareColorBord", "squareSizeQuadBord",
          "squareBordRandom"}},
        {7,
         "Ragged",
         {"breakup2ColorFill", "breakup2WidthBorder", "breakup2RegMed", "breakup2ColorAlpha", "breakup2Seed",
          "breakup2EdgeColor", "breakup2EdgeApply"}},
        {8,
         "Spray",
         {"rodColorFrame", "rodWidthFrame", "rodMaxSizeX", "rodMaxSizeY", "rodNumStroke", "rodColorAlpha", "rodSeed",
          "rodReverse"}},
        // softSeed travels in no list.
        {9,
         "Artistic",
         {"softColorFrame", "softWidthFrame", "softType", "softNum", "softDirectAlpha", "softColorAlpha",
          "softCircleSize"}},
        // iceMaxStep travels in no list.
        {10,
         "Frost",
         {"iceAsymmetric", "iceColorFill", "iceWidth", "iceFragment", "icekAlpha", "icep", "icepc", "iceshadow",
          "iceSeed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName);
        std::unique_ptr<filterBase> f(CreateNamedFilter(c.typeId));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->displayName, QString::fromLatin1(c.displayName));
        QStringList names;
        QVariantList values;
        f->GetParams(names, values);
        QStringList expected;
        for (const char* k : c.keys)
            expected << QString::fromLatin1(k);
        EXPECT_EQ(names, expected);
        EXPECT_FALSE(f->UsesTransparency());
    }
    std::unique_ptr<filterBase> frost(CreateNamedFilter(10));
    const FilterParam* width = frost->Params().Find("iceWidth");
    ASSERT_TRUE(width);
    // A backwards slider: position 50 of 10..100 stands for the default 6.9 (within a slider step).
    EXPECT_NEAR(width->RealOfPosition(50), 6.9, 0.1);
    EXPECT_NEAR(frost->Params().Find("icepc")->RealOfPosition(121), 80.0, 1.0);
}

TEST(FrameEffects, TwoObjectsOfOneClassShareTheTable)
{
    auto a = std::unique_ptr<filterBase>(CreateFilter(6));
    {
        auto b = std::unique_ptr<filterBase>(CreateFilter(6));
        b->SetParams({"squareSeed"}, {QVariant(41)});
    }
    QStringList names;
    QVariantList values;
    a->GetParams(names, values);
    EXPECT_EQ(values[names.indexOf("squareSeed")].toInt(), 41);
    a->ResetToDefaults();
}

TEST(FrameEffects, PictureOutsideTheFrameIsUnchanged)
{
    const int W = 240, H = 160;
    const PixelPlane picture = MakePicture(W, H, Rgba8());
    const auto before = Bytes(picture, Rgba8());
    for (const EffectCase& c : Effects()) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunEffect(c.typeId, picture, c.lists);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.plane.Size(), QSize(W, H));
        const auto after = Bytes(r.plane, Rgba8());
        int changedInside = 0, changedBand = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const size_t i = (size_t(y) * W + x) * 4 + ch;
                    if (before[i] == after[i])
                        continue;
                    (SideDistance(x, y, W, H) >= c.untouchedFrom ? changedInside : changedBand)++;
                }
        EXPECT_EQ(changedInside, 0);
        EXPECT_GT(changedBand, 0);
        // The source is never written.
        EXPECT_EQ(Bytes(picture, Rgba8()), before);
    }
}

TEST(FrameEffects, TransparentModesChangeOnlyAlpha)
{
    const int W = 240, H = 160;
    const PixelPlane picture = MakePicture(W, H, Rgba8());
    const auto before = Bytes(picture, Rgba8());
    for (EffectCase c : Effects()) {
        if (!c.cutKey)
            continue;
        SCOPED_TRACE(c.name);
        // Ragged's edge tint lies under the band in colour, cut or not: off here.
        const int tint = c.lists.names.indexOf("breakup2EdgeApply");
        if (tint >= 0)
            c.lists.values[tint] = 0;
        c.lists.Set(c.cutKey, true);
        const RunResult r = RunEffect(c.typeId, picture, c.lists);
        ASSERT_TRUE(r.ok);
        const auto after = Bytes(r.plane, Rgba8());
        int alphaChanged = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            if (i % 4 == 3) {
                alphaChanged += after[i] != before[i];
                EXPECT_LE(after[i], before[i]); // cutting only lowers alpha
            } else {
                ASSERT_EQ(after[i], before[i]) << "colour byte " << i;
            }
        }
        EXPECT_GT(alphaChanged, 0);
        // Without an alpha channel the option is refused.
        const PixelPlane rgb = MakePicture(W, H, Format({kChannelRed, kChannelGreen, kChannelBlue}, kChannelU8));
        EXPECT_FALSE(RunEffect(c.typeId, rgb, c.lists).ok);
    }
}

TEST(FrameEffects, SourcesWithoutAlphaGetTheirFrame)
{
    const int W = 240, H = 160;
    const PixelFormat rgb = Format({kChannelRed, kChannelGreen, kChannelBlue}, kChannelU8);
    const PixelPlane picture = MakePicture(W, H, rgb);
    const auto before = Bytes(picture, rgb);
    for (const EffectCase& c : Effects()) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunEffect(c.typeId, picture, c.lists);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.plane.HasChannel(kChannelAlpha));
        EXPECT_NE(Bytes(r.plane, rgb), before);
    }
}

TEST(FrameEffects, FrameColourReachesEveryDepthAndModel)
{
    // A hard white-free border of Squares in pure red: the corner pixel holds
    // the colour as the colour engine converts it into the picture's model.
    struct Case
    {
        const char* what;
        std::vector<int> ids;
        int type;
    };
    const Case cases[] = {
        {"RGBA 8", {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, kChannelU8},
        {"RGB 16", {kChannelRed, kChannelGreen, kChannelBlue}, kChannelU16},
        {"RGBA float", {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, kChannelFloat},
        {"CMYK 8", {kChannelCyan, kChannelMagenta, kChannelYellow, kChannelBlack}, kChannelU8},
        {"CMYK 16", {kChannelCyan, kChannelMagenta, kChannelYellow, kChannelBlack}, kChannelU16},
    };
    const QColor red(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelFormat format = Format(c.ids, c.type);
        const PixelPlane picture = MakePicture(64, 48, format);
        const RunResult r = RunHardSquares(picture, red);
        ASSERT_TRUE(r.ok);
        const auto bytes = Bytes(r.plane, format);
        std::vector<uint8_t> expected(size_t(format.PixelSize()));
        ColorExchange::FromQColor(red).ToPixel(format, picture.Profile(), expected.data(), {});
        const size_t colourBytes =
            size_t(format.PixelSize()) - (format.HasChannel(kChannelAlpha) ? size_t(format.ElementSize(c.type)) : 0);
        // Alpha is the last entry of these formats; the corner is fully covered.
        EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + long(colourBytes), bytes.begin()));
        if (c.ids[0] == kChannelRed) {
            // Red in the picture's own RGB space stays the full-scale red.
            if (c.type == kChannelU8) {
                EXPECT_EQ(bytes[0], 255);
            } else if (c.type == kChannelU16) {
                EXPECT_EQ(reinterpret_cast<const uint16_t*>(bytes.data())[0], 65535);
            } else {
                EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(bytes.data())[0], 1.0f);
            }
        }
    }
}

TEST(FrameEffects, FrameColourFollowsThePictureProfile)
{
    // sRGB red in an Adobe RGB (1998) picture is about (219, 0, 0): the frame
    // colour is converted into the picture's own profile.
    const auto adobe =
        Zorpa::CMM::cIccProfile::FromFile(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    ASSERT_TRUE(adobe);
    const PixelFormat rgb = Format({kChannelRed, kChannelGreen, kChannelBlue}, kChannelU8);
    PixelPlane picture = MakePicture(64, 48, rgb);
    picture.SetProfile(adobe);
    const RunResult r = RunHardSquares(picture, QColor(255, 0, 0));
    ASSERT_TRUE(r.ok);
    const auto bytes = Bytes(r.plane, rgb);
    EXPECT_NEAR(bytes[0], 219, 3);
    EXPECT_LE(bytes[1], 3);
    EXPECT_LE(bytes[2], 3);
}

TEST(FrameEffects, RefusalsAndEdgeSizes)
{
    const PixelPlane picture = MakePicture(40, 30, Rgba8());
    const auto before = Bytes(picture, Rgba8());
    // Squares: a grid of -1 squares in the band is taken as the least, 1.
    const RunResult negative = RunEffect(6, picture, Lists().Set("squareSizeQuadBord", -1));
    const RunResult least = RunEffect(6, picture, Lists().Set("squareSizeQuadBord", 1));
    ASSERT_TRUE(negative.ok && least.ok);
    EXPECT_EQ(Bytes(negative.plane, Rgba8()), Bytes(least.plane, Rgba8()));
    struct Unchanged
    {
        const char* what;
        int typeId;
        Lists lists;
    };
    const Unchanged unchanged[] = {
        {"Squares both widths 0", 6, Lists().Set("squareWidthFrame", 0.0).Set("squareWidthBorder", 0.0)},
        {"Ragged width 0", 7, Lists().Set("breakup2WidthBorder", 0.0)},
        {"Spray width 0 cutting alpha", 8, Lists().Set("rodWidthFrame", 0.0).Set("rodColorAlpha", true)},
        {"Artistic width 0", 9, Lists().Set("softWidthFrame", 0.0)},
        {"Spray no blobs", 8, Lists().Set("rodNumStroke", 0)},
    };
    for (const Unchanged& c : unchanged) {
        SCOPED_TRACE(c.what);
        const RunResult r = RunEffect(c.typeId, picture, c.lists);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(Bytes(r.plane, Rgba8()), before);
    }
    // Empty sources fail.
    DataPyramid empty;
    PixelPlane out;
    for (int t : {6, 7, 8, 9, 10}) {
        std::unique_ptr<filterBase> f(CreateFilter(t));
        EXPECT_FALSE(filterBase::ExecuteRun(*f, empty, out, nullptr, nullptr, false, nullptr, nullptr, nullptr)) << t;
    }
}

TEST(FrameEffects, FrostOnDegenerateSizesAndValues)
{
    // Short sides below the frost width, one-pixel-wide pictures and values
    // that would divide by zero all give a defined, repeatable result.
    struct Case
    {
        const char* what;
        int w, h;
        Lists lists;
    };
    const Case cases[] = {
        {"short side below the width", 5, 90, Lists().Set("iceAsymmetric", false)},
        {"short side below the width, asymmetric", 5, 90, Lists()},
        {"one pixel wide", 1, 70, Lists().Set("iceAsymmetric", false)},
        {"one pixel high, asymmetric", 70, 1, Lists()},
        {"one pixel", 1, 1, Lists().Set("iceAsymmetric", false)},
        {"width 0", 50, 40, Lists().Set("iceWidth", 0.0)},
        {"fragment 11", 50, 40, Lists().Set("iceFragment", 11)},
        {"jitter 0", 50, 40, Lists().Set("icepc", 0.0)},
        {"negative fade", 50, 40, Lists().Set("icekAlpha", -30.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelPlane picture = MakePicture(c.w, c.h, Rgba8());
        const RunResult a = RunEffect(10, picture, c.lists);
        const RunResult b = RunEffect(10, picture, c.lists);
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(Bytes(a.plane, Rgba8()), Bytes(b.plane, Rgba8()));
    }
}

TEST(FrameEffects, CancelledRunsFail)
{
    const PixelPlane picture = MakePicture(120, 80, Rgba8());
    for (const EffectCase& c : Effects()) {
        SCOPED_TRACE(c.name);
        ProgressData progress;
        progress.SetCanceled(true);
        EXPECT_FALSE(RunEffect(c.typeId, picture, c.lists, &progress).ok);
    }
}

TEST(FrameEffects, PageStatesAndLockedTransparency)
{
    QWidget page;
    auto* cut = new QCheckBox(&page);
    cut->setObjectName("squareColorAlpha");
    auto* random = new QCheckBox(&page);
    random->setObjectName("squareColorRandom");
    auto* fill = new QWidget(&page);
    fill->setObjectName("squareColorFill_label");
    std::unique_ptr<filterBase> f(CreateFilter(6));
    cut->setChecked(true);
    f->SyncUi(&page, 2);
    EXPECT_TRUE(f->UsesTransparency());
    EXPECT_FALSE(random->isEnabled());
    EXPECT_FALSE(fill->isEnabled());
    // While transparency is locked the option is cleared (mode 1 shows no box).
    TransparencyLocked().store(true);
    f->SyncUi(&page, 1);
    TransparencyLocked().store(false);
    EXPECT_FALSE(f->UsesTransparency());
    EXPECT_FALSE(cut->isChecked());
    EXPECT_TRUE(random->isEnabled());
    EXPECT_TRUE(fill->isEnabled());
    f->ResetToDefaults();
}

// Writes the digests of seeded runs to the file named by ZORPA_FRAME_DIGESTS
// (one line per effect); with the variable unset it checks that two runs in
// this process agree.
TEST(FrameEffectsDigest, SeededRunsRepeat)
{
    const PixelPlane picture = MakePicture(300, 200, Rgba8());
    QStringList lines;
    for (const EffectCase& c : Effects()) {
        SCOPED_TRACE(c.name);
        const RunResult a = RunEffect(c.typeId, picture, c.lists);
        ASSERT_TRUE(a.ok);
        const std::string d = Digest(Bytes(a.plane, Rgba8()));
        lines << QString::fromLatin1(c.name) + " " + QString::fromStdString(d);
        if (qEnvironmentVariableIsEmpty("ZORPA_FRAME_DIGESTS")) {
            const RunResult b = RunEffect(c.typeId, picture, c.lists);
            EXPECT_EQ(Digest(Bytes(b.plane, Rgba8())), d);
        }
    }
    const QString out = qEnvironmentVariable("ZORPA_FRAME_DIGESTS");
    if (!out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toUtf8());
    }
}

// In serial mode Frost opens its layer tiles and makes its conversion on the
// calling thread instead of as a pool job beside the growth: the same bytes.
TEST(FrameEffects, FrostInSerialModeGivesThePoolsBytes)
{
    const PixelPlane picture = MakePicture(300, 200, Rgba8());
    for (const EffectCase& c : Effects()) {
        if (c.typeId != 10)
            continue;
        SCOPED_TRACE(c.name);
        const RunResult pool = RunEffect(c.typeId, picture, c.lists);
        Zorpa::JobsPool::SetSerial(true);
        const RunResult serial = RunEffect(c.typeId, picture, c.lists);
        Zorpa::JobsPool::SetSerial(false);
        ASSERT_TRUE(pool.ok);
        ASSERT_TRUE(serial.ok);
        EXPECT_EQ(Bytes(serial.plane, Rgba8()), Bytes(pool.plane, Rgba8()));
    }
}

TEST(FrameEffectsDigest, SameBytesWithOneOrSixteenThreadsAndScalar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Variant
    {
        const char* name;
        const char* threads;
        bool scalar;
    };
    const Variant variants[] = {{"one thread", "1", false}, {"sixteen threads", "16", false}, {"scalar", "16", true}};
    QStringList results;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString file = dir.filePath(QString::fromLatin1(v.name));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORPA_FRAME_DIGESTS", file);
        env.insert("ZORPA_OVERRIDE_THREADS", v.threads);
        if (v.scalar)
            env.insert("ZORPA_DISABLE_SIMD", "1");
        else
            env.remove("ZORPA_DISABLE_SIMD");
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FrameEffectsDigest.SeededRunsRepeat"});
        // A failing child says why: its output comes with every failure.
        const bool ended = child.waitForFinished(120000);
        const std::string output = child.readAll().toStdString();
        if (!ended)
            child.kill();
        ASSERT_TRUE(ended) << output;
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        ASSERT_EQ(child.exitCode(), 0) << output;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        results << QString::fromUtf8(f.readAll());
        EXPECT_EQ(results.back().count('\n'), int(Effects().size()) - 1);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST(FrameEffects, ValuesNoSliderGivesRunSafely)
{
    // Presets and parameter lists can carry any number: every numeric key of
    // every effect, one at a time, at values far outside its slider range.
    const PixelPlane picture = MakePicture(37, 23, Rgba8());
    const double reals[] = {-1e6, -1.0, 0.0, 1e6, std::numeric_limits<double>::quiet_NaN()};
    const int ints[] = {-1000000, -1, 0, 50};
    for (int typeId : {6, 7, 8, 9, 10}) {
        std::unique_ptr<filterBase> f(CreateFilter(typeId));
        const FilterParamTable& table = f->Params();
        for (int i = 0; i < table.Count(); ++i) {
            const FilterParam& p = table[i];
            std::vector<QVariant> values;
            if (p.kind == ParamKind::Real)
                for (double v : reals)
                    // A particle density far beyond the slider is a long
                    // (cancellable) run, not a fault: kept moderate here.
                    values.push_back(QByteArray(p.key) == "icep" && v > 100 ? 50.0 : v);
            else if (p.kind == ParamKind::Integer || p.kind == ParamKind::Choice)
                for (int v : ints)
                    values.push_back(v);
            for (const QVariant& v : values) {
                SCOPED_TRACE(testing::Message() << typeId << " " << p.key << " = " << v.toString().toStdString());
                Lists lists;
                lists.Set(p.key, v);
                const RunResult r = RunEffect(typeId, picture, lists);
                if (r.ok) {
                    EXPECT_EQ(r.plane.Size(), picture.Size());
                }
            }
        }
    }
    // Textures with bands wider than the picture.
    for (int type : {1, 2}) {
        for (double width : {1e6, 3.0}) {
            SCOPED_TRACE(testing::Message() << "texture " << type << " width " << width);
            EXPECT_TRUE(RunEffect(9, picture, Lists().Set("softType", type).Set("softWidthFrame", width)).ok);
            EXPECT_TRUE(RunEffect(9, picture, Lists().Set("softType", type).Set("softCircleSize", width)).ok);
        }
    }
}

TEST(FrameEffects, FillColourWidgetsFollowTheTransparentOption)
{
    struct Case
    {
        int typeId;
        const char* cutKey;
        const char* colourKey;
    };
    const Case cases[] = {{7, "breakup2ColorAlpha", "breakup2ColorFill"},
                          {8, "rodColorAlpha", "rodColorFrame"},
                          {9, "softColorAlpha", "softColorFrame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutKey);
        QWidget page;
        auto* cut = new QCheckBox(&page);
        cut->setObjectName(c.cutKey);
        auto* label = new QWidget(&page);
        label->setObjectName(QString::fromLatin1(c.colourKey) + "_label");
        auto* hidden = new QWidget(&page);
        hidden->setObjectName("rodHideParams");
        page.show();
        std::unique_ptr<filterBase> f(CreateFilter(c.typeId));
        cut->setChecked(true);
        f->SyncUi(&page, 2);
        EXPECT_TRUE(f->UsesTransparency());
        EXPECT_FALSE(label->isEnabled());
        cut->setChecked(false);
        f->SyncUi(&page, 2);
        EXPECT_FALSE(f->UsesTransparency());
        EXPECT_TRUE(label->isEnabled());
        // Spray hides its group of extra settings on every call.
        EXPECT_EQ(hidden->isVisible(), c.typeId != 8);
    }
}

TEST(FrameEffects, ArtisticTextureItemsComeFromTheTable)
{
    QWidget container;
    auto* combo = new QComboBox(&container);
    combo->setObjectName("softType");
    combo->addItems({"stale", "items"});
    combo->setEditable(true);
    std::unique_ptr<filterBase> f(CreateFilter(9));
    f->InitUi(&container);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->itemText(0), "Smooth");
    EXPECT_EQ(combo->itemText(2), "Spot");
    EXPECT_EQ(combo->itemData(1).toInt(), 1);
    combo->setCurrentIndex(2);
    f->SyncUi(&container, 2);
    QStringList names;
    QVariantList values;
    f->GetParams(names, values);
    EXPECT_EQ(values[names.indexOf("softType")].toInt(), 2);
    f->ResetToDefaults();
}

namespace {
// Records the step count against the total the run announced.
class StepCounter : public ProgressData
{
public:
    void Step() override
    {
        ProgressData::Step();
        Record();
    }
    void StepBy(int n) override
    {
        ProgressData::StepBy(n);
        Record();
    }
    int lastDone = 0;
    int lastTotal = 0;
    int overruns = 0;

private:
    void Record()
    {
        lastDone = Done();
        lastTotal = Total();
        if (lastDone > lastTotal)
            ++overruns;
    }
};
} // namespace

TEST(FrameEffects, StepsFillTheAnnouncedTotal)
{
    const PixelPlane picture = MakePicture(240, 160, Rgba8());
    std::vector<EffectCase> cases = Effects();
    cases.push_back({"Artistic smooth", 9, Lists(), 0, nullptr});
    cases.push_back({"Artistic spot, bands wider than the picture", 9,
                     Lists().Set("softType", 2).Set("softWidthFrame", 5.0), 0, nullptr});
    cases.push_back({"Ragged raw noise", 7, Lists().Set("breakup2RegMed", 0), 0, nullptr});
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        StepCounter progress;
        ASSERT_TRUE(RunEffect(c.typeId, picture, c.lists, &progress).ok);
        EXPECT_GT(progress.lastTotal, 0);
        EXPECT_EQ(progress.lastDone, progress.lastTotal);
        EXPECT_EQ(progress.overruns, 0);
    }
}
