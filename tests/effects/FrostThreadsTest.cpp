// Frost's growth and painting keep their bytes whatever the job pool holds:
// pictures large enough for the far walk, the pool's run table and its
// chunks, grown and painted with the recorded frozen map, layer and final
// generator state, in this process and in children started with one, three
// and sixteen threads (the table is made only with more than one; three
// leaves it two makers), and with the scalar walk alone.
#include "core/JobsPool.h"
#include "effects/group1/FrostGrowth.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <vector>

using namespace Zorpa::Effects;

namespace {

std::string Sha16(const std::vector<uint8_t>& bytes)
{
    const QByteArray h = QCryptographicHash::hash(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
        QCryptographicHash::Sha256);
    return h.toHex().left(16).toStdString();
}

} // namespace

TEST(FrostThreads, GrowthAndPaintingKeepTheirRecordedBytes)
{
    struct Case
    {
        int w, h;
        bool asym;
        float width, icep;
        int maxStep;
        uint32_t seed;
        const char* frozenHash;
        const char* layerHash;
        uint32_t finalState;
    };
    const Case cases[] = {
        // The symmetric mode's four release zones over a picture of a few
        // megapixels, at the default and at a thick, dense frost.
        {2400, 1600, false, 6.9f, 0.5f, 5000, 0, "796ad480c5c5ce11", "ed535425f735f353", 1137681558u},
        {1500, 1100, false, 20.0f, 2.0f, 5000, 7, "48e5fd89207ca4c4", "885eb781fdbe1024", 2800135411u},
        // The strip of a landscape and a portrait picture.
        {3000, 2000, true, 6.9f, 0.5f, 5000, 3, "e88f1af9bfb7308f", "154566f15281d950", 3049556665u},
        {1601, 2400, true, 6.9f, 5.0f, 5000, 5, "98ab5fcedb4ee69f", "9c80d16573643734", 3825579329u},
        // Walks cut short by a low step limit, and a sparse growth whose
        // walks cross many chunks of the run table.
        {1200, 800, false, 10.0f, 1.0f, 700, 8, "dc5dfb7fdf5a6799", "860416b989d0a8bb", 3090499182u},
        {900, 900, false, 6.9f, 0.01f, 300000, 28, "03d745997fa06053", "9691ce2373aed453", 3278538612u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.asym ? " asymmetric" : " symmetric") << " seed "
                                        << c.seed << ", " << Zorpa::MaxThreads() << " threads");
        const auto g = Frost::ComputeGeometry(c.w, c.h, c.asym, c.width, 5, c.icep, 80.0f);
        const size_t pixels = size_t(c.w) * size_t(c.h);
        std::vector<uint8_t> frozen(pixels), painted(pixels), layer(pixels * 4);
        SeededRandom random(c.seed);
        ASSERT_TRUE(Frost::GrowFrozenMap(frozen.data(), g, c.maxStep, random, nullptr));
        EXPECT_EQ(Sha16(frozen), c.frozenHash);
        ASSERT_TRUE(
            Frost::PaintFrost(frozen.data(), painted.data(), layer.data(), g, 230, 230, 255, 7.0f, random, nullptr));
        EXPECT_EQ(Sha16(layer), c.layerHash);
        EXPECT_EQ(random.State(), c.finalState);
    }
}

TEST(FrostThreads, TheRecordedBytesOnOneThreeAndSixteenThreadsAndScalar)
{
    struct Variant
    {
        const char* threads;
        bool scalar;
    };
    for (const Variant v : {Variant{"1", false}, Variant{"3", false}, Variant{"16", false}, Variant{"16", true}}) {
        SCOPED_TRACE(testing::Message() << v.threads << " threads" << (v.scalar ? ", scalar" : ""));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORPA_OVERRIDE_THREADS", v.threads);
        if (v.scalar)
            env.insert("ZORPA_DISABLE_SIMD", "1");
        else
            env.remove("ZORPA_DISABLE_SIMD");
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=FrostThreads.GrowthAndPaintingKeepTheirRecordedBytes"});
        // A failing child says why: its output comes with every failure.
        const bool ended = child.waitForFinished(300000);
        const std::string output = child.readAll().toStdString();
        if (!ended)
            child.kill();
        ASSERT_TRUE(ended) << output;
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}
