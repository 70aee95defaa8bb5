// The adjustments from outside: imgprobe composite with adjustment-layer
// items against ImageMagick's -level/-gamma, -negate, -threshold and
// -posterize on the same 8-bit RGB picture, and imgprobe lut converting the
// LUT corpus between .cube and .3dl.
#include "document/adjustments/AdjustTestUtil.h"

#include "document/adjustments/LUT3D.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

using namespace AdjustTest;

namespace {

struct Pam
{
    int w = 0, h = 0, depth = 0;
    std::vector<uint8_t> data;
};

bool WritePam(const QString& path, const Pam& p)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("P7\nWIDTH " + QByteArray::number(p.w) + "\nHEIGHT " + QByteArray::number(p.h) + "\nDEPTH " +
            QByteArray::number(p.depth) + "\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n");
    f.write(reinterpret_cast<const char*>(p.data.data()), qint64(p.data.size()));
    return true;
}

bool ReadPam(const QString& path, Pam& p)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    int maxval = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line == "ENDHDR")
            break;
        const QList<QByteArray> t = line.split(' ');
        if (t.size() < 2)
            continue;
        if (t[0] == "WIDTH")
            p.w = t[1].toInt();
        else if (t[0] == "HEIGHT")
            p.h = t[1].toInt();
        else if (t[0] == "DEPTH")
            p.depth = t[1].toInt();
        else if (t[0] == "MAXVAL")
            maxval = t[1].toInt();
    }
    if (maxval != 255 || p.w <= 0 || p.h <= 0 || p.depth <= 0)
        return false;
    const QByteArray b = f.readAll();
    p.data.assign(b.begin(), b.end());
    return p.data.size() == size_t(p.w) * size_t(p.h) * size_t(p.depth);
}

// A picture with every level and smooth colours; grey rows at the bottom.
Pam Picture()
{
    Pam p{96, 80, 3, {}};
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int base = (x * 255) / (p.w - 1);
            for (int c = 0; c < 3; ++c) {
                int v = y >= 60 ? (x * 255 + y) / (p.w - 1) : base + (c - 1) * (y - 30) * 2 + noise(rng);
                p.data.push_back(uint8_t(std::min(255, std::max(0, v))));
            }
        }
    return p;
}

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

struct PeerCase
{
    const char* name;
    const char* item;
    std::vector<const char*> im;
    bool greyOnly; // compare the grey rows only (luminance rules differ on colour)
};

TEST(AdjustProbeTest, MatchesImageMagickWhereBothDoTheSameJob)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pam"));
    const Pam picture = Picture();
    ASSERT_TRUE(WritePam(in, picture));
    const PeerCase cases[] = {
        {"Levels",
         "adjust:Levels,Channels/(None)/SrcDark=0.1,Channels/(None)/SrcLight=0.9,Channels/(None)/Gamma=1.5,"
         "Channels/(None)/DstDark=0,Channels/(None)/DstLight=1",
         {"-level", "10%,90%,1.5"},
         false},
        {"Gamma",
         "adjust:Levels,Channels/Red/SrcLight=1,Channels/Red/Gamma=0.6,Channels/Red/DstLight=1,"
         "Channels/Green/SrcLight=1,Channels/Green/Gamma=0.6,Channels/Green/DstLight=1,"
         "Channels/Blue/SrcLight=1,Channels/Blue/Gamma=0.6,Channels/Blue/DstLight=1",
         {"-gamma", "0.6"},
         false},
        {"Invert", "adjust:Invert", {"-negate"}, false},
        {"Threshold", "adjust:Threshold,Threshold=50", {"-threshold", "50%"}, true},
        {"Posterize", "adjust:Posterize,Levels=2", {"+dither", "-posterize", "2"}, false},
    };
    for (const PeerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ours = dir.filePath(QStringLiteral("ours.pam")), theirs = dir.filePath(QStringLiteral("im.pam"));
        const ZorpaTest::ToolRun a =
            ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), ours, in,
                                            QString::fromLatin1(c.item)});
        ASSERT_TRUE(a.ok()) << a.err.toStdString();
        QStringList im{in};
        for (const char* arg : c.im)
            im << QString::fromLatin1(arg);
        im << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("pam:") + theirs;
        const ZorpaTest::ToolRun b = ZorpaTest::RunProgram(QStringLiteral("convert-im6.q16"), im);
        ASSERT_TRUE(b.ok()) << "ImageMagick (convert-im6.q16) is needed: " << b.err.toStdString();
        Pam p, q;
        ASSERT_TRUE(ReadPam(ours, p));
        ASSERT_TRUE(ReadPam(theirs, q));
        ASSERT_EQ(p.w, q.w);
        ASSERT_EQ(p.h, q.h);
        int worst = 0;
        for (int y = c.greyOnly ? 60 : 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                for (int k = 0; k < 3; ++k) {
                    const int u = p.data[(size_t(y) * size_t(p.w) + size_t(x)) * size_t(p.depth) + size_t(k)];
                    const int v = q.data[(size_t(y) * size_t(q.w) + size_t(x)) * size_t(q.depth) + size_t(k)];
                    worst = std::max(worst, std::abs(u - v));
                }
        EXPECT_LE(worst, 1);
    }
}

TEST(AdjustProbeTest, ItemsTakeTheCommonKeysAndRefuseUnknownKinds)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pam"));
    ASSERT_TRUE(WritePam(in, Picture()));
    const QString out = dir.filePath(QStringLiteral("out.pam"));
    // Invert at half opacity: every sample near the middle of its pair.
    ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), out, in,
                                        QStringLiteral("adjust:Invert,opacity=0.5,mode=Normal")});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    Pam p;
    ASSERT_TRUE(ReadPam(out, p));
    for (size_t i = 0; i < p.data.size(); i += size_t(p.depth))
        ASSERT_NEAR(p.data[i], 127.5, 1.0);
    r = ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), out, in,
                                        QStringLiteral("adjust:Sharpen")});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.err.contains("unknown adjustment Sharpen"));
    r = ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), out, in,
                                        QStringLiteral("adjust:LUT3D,lut=") + dir.filePath("missing.cube")});
    EXPECT_FALSE(r.ok());
    // A LUT from a file: the corpus' 33-point table over the picture.
    r = ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), out, in,
                                        QStringLiteral("adjust:LUT3D,lut=") + ZorpaTest::CorpusDir() +
                                            QStringLiteral("/luts/ocio/lustre_33x33x33.3dl")});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    // A six-line text of a one-point grid behind a curve reaching 1e44 once
    // crashed the composite (both interpolations): now the text is refused
    // with its line and the probe ends with the reason.
    const QString tiny = dir.filePath(QStringLiteral("x.cube"));
    {
        QFile f(tiny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LUT_1D_SIZE 3\nLUT_3D_SIZE 1\n0 0 1\n0 1 0\n1 1e44 1\n0 1 1\n");
    }
    for (const char* interpolation : {"", ",trilinear=1"}) {
        r = ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("--all-formats"),
                                            QStringLiteral("composite"), out, in,
                                            QStringLiteral("adjust:LUT3D,lut=") + tiny + interpolation});
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("LUT_3D_SIZE 1 is out of range (2 to 256), line: 2")) << r.err.toStdString();
    }
}

TEST(AdjustProbeTest, LutCommandConvertsTheCorpus)
{
    QTemporaryDir dir;
    const QDir corpus(ZorpaTest::CorpusDir() + QStringLiteral("/luts/ocio"));
    const QStringList files = corpus.entryList({QStringLiteral("*.cube"), QStringLiteral("*.3dl")}, QDir::Files);
    ASSERT_GE(files.size(), 7);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QString in = corpus.filePath(f);
        const bool cube = f.endsWith(QLatin1String(".cube"));
        const QString out =
            dir.filePath(QStringLiteral("out") + (cube ? QStringLiteral(".cube") : QStringLiteral(".3dl")));
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(Probe(), {QStringLiteral("lut"), in, out});
        if (f.startsWith(QLatin1String("error_"))) {
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains("Error parsing file")) << r.err.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        Zorpa::Document::Adjustment_LUT3D::sParams a, b;
        ASSERT_TRUE(Zorpa::Document::cLUT_1D3_3D::ReadFile(in, a));
        ASSERT_TRUE(Zorpa::Document::cLUT_1D3_3D::ReadFile(out, b));
        ASSERT_EQ(a.table->grid.nodes.size(), b.table->grid.nodes.size());
        for (size_t i = 0; i < a.table->grid.nodes.size(); ++i)
            ASSERT_NEAR(a.table->grid.nodes[i], b.table->grid.nodes[i], cube ? 1e-6 : 1.0 / 1023) << i;
    }
    // Across the formats: a 3D table in [0, 1] keeps its nodes within a
    // 12-bit step.
    const QString dl = dir.filePath(QStringLiteral("x.3dl")), back = dir.filePath(QStringLiteral("x.cube"));
    ASSERT_TRUE(
        ZorpaTest::RunProgram(Probe(), {QStringLiteral("lut"), corpus.filePath("lustre_33x33x33.3dl"), back}).ok());
    ASSERT_TRUE(ZorpaTest::RunProgram(Probe(), {QStringLiteral("lut"), back, dl}).ok());
    Zorpa::Document::Adjustment_LUT3D::sParams a, b;
    ASSERT_TRUE(Zorpa::Document::cLUT_1D3_3D::ReadFile(corpus.filePath("lustre_33x33x33.3dl"), a));
    ASSERT_TRUE(Zorpa::Document::cLUT_1D3_3D::ReadFile(dl, b));
    for (size_t i = 0; i < a.table->grid.nodes.size(); ++i)
        ASSERT_NEAR(a.table->grid.nodes[i], b.table->grid.nodes[i], 1.0 / 4095 + 1e-6) << i;
    EXPECT_EQ(ZorpaTest::RunProgram(Probe(), {QStringLiteral("lut"), corpus.filePath("iridas_3d.cube")}).code, 2);
}

} // namespace
