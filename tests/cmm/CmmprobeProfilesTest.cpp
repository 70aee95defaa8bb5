// cmmprobe's profile commands on every sample profile: what "info" reports
// survives "copy" (header fields and tag signatures), a copy of the copy is
// byte for byte the copy (the tags read back as they were written), and
// version-4 profile ids verify, checked with Qt's MD5 as an outside
// digest. Also the tool's refusals and the compiled-in CMYK profile.
#include "CmmprobeUtil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ZorpaTest;

namespace {

struct sInfo
{
    QMap<QString, QString> fields; // "version", "class", ... -> rest of the line
    QStringList tags;              // signatures in directory order
};

sInfo ParseInfo(const QString& out)
{
    sInfo info;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const int space = line.indexOf(' ');
        const QString key = line.left(space), rest = line.mid(space + 1);
        if (key == "tag")
            info.tags << rest.left(4);
        else
            info.fields[key] = rest;
    }
    return info;
}

// The id bytes 84..99 against the MD5 of the profile with flags, intent and
// id zeroed (0 when the id is all zero).
int IdCheck(const QByteArray& bytes)
{
    if (bytes.size() < 128 || bytes.mid(84, 16) == QByteArray(16, '\0'))
        return 0;
    QByteArray d = bytes;
    d.replace(44, 4, QByteArray(4, '\0'));
    d.replace(64, 4, QByteArray(4, '\0'));
    d.replace(84, 16, QByteArray(16, '\0'));
    return QCryptographicHash::hash(d, QCryptographicHash::Md5) == bytes.mid(84, 16) ? 1 : -1;
}

QStringList AllProfiles()
{
    QStringList files = ProfileFiles();
    for (const QString& f : QDir(CmmCorpusDir() + "/pillow/icc").entryList({"*.icc", "*.icm"}, QDir::Files))
        files << CmmCorpusDir() + "/pillow/icc/" + f;
    return files;
}

} // namespace

TEST(CmmprobeProfiles, InfoAndCopyRoundTripEveryProfile)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QStringList files = AllProfiles();
    ASSERT_GE(files.size(), 60);
    int accepted = 0, v4 = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const sProbeRun info = RunCmmprobe({"info", path});
        ASSERT_TRUE(info.exitCode == 0 || info.exitCode == 1) << info.exitCode;
        if (info.exitCode == 1) {
            // Refused: a reason, and no half report on standard output.
            EXPECT_TRUE(info.err.contains("refused")) << qPrintable(info.err);
            EXPECT_TRUE(info.out.isEmpty());
            continue;
        }
        ++accepted;
        const sInfo a = ParseInfo(info.out);
        for (const char* key : {"version", "class", "colorspace", "pcs", "intent", "illuminant", "id"})
            EXPECT_TRUE(a.fields.contains(key)) << key;
        EXPECT_FALSE(a.tags.isEmpty());
        // A profile id that the source carries verifies exactly when the
        // outside digest says it does.
        const int sourceId = IdCheck(ReadAll(path));
        EXPECT_EQ(a.fields["id"].endsWith("verified"), sourceId == 1) << qPrintable(a.fields["id"]);

        const QString copy1 = tmp.filePath("copy1.icc"), copy2 = tmp.filePath("copy2.icc");
        const sProbeRun c1 = RunCmmprobe({"copy", path, copy1});
        ASSERT_EQ(c1.exitCode, 0) << qPrintable(c1.err);
        const sProbeRun info1 = RunCmmprobe({"info", copy1});
        ASSERT_EQ(info1.exitCode, 0) << qPrintable(info1.err);
        const sInfo b = ParseInfo(info1.out);
        for (const char* key : {"version", "class", "colorspace", "pcs", "intent", "illuminant", "description"})
            EXPECT_EQ(b.fields[key], a.fields[key]) << key;
        QStringList ta = a.tags, tb = b.tags;
        ta.sort();
        tb.sort();
        EXPECT_EQ(tb, ta);
        // The writer lists tags in ascending signature order.
        QStringList sorted = b.tags;
        auto signedSig = [](const QString& t) {
            const QByteArray b = t.toLatin1();
            return int32_t(uint32_t(uint8_t(b[0])) << 24 | uint32_t(uint8_t(b[1])) << 16 |
                           uint32_t(uint8_t(b[2])) << 8 | uint8_t(b[3]));
        };
        std::sort(sorted.begin(), sorted.end(),
                  [&](const QString& x, const QString& y) { return signedSig(x) < signedSig(y); });
        EXPECT_EQ(b.tags, sorted);

        const QByteArray bytes1 = ReadAll(copy1);
        const bool isV4 = uint8_t(bytes1.at(8)) >= 4;
        v4 += isV4;
        EXPECT_EQ(IdCheck(bytes1), isV4 ? 1 : 0) << "written profile id";
        EXPECT_EQ(b.fields["id"].endsWith(isV4 ? "verified" : "absent"), true) << qPrintable(b.fields["id"]);

        const sProbeRun c2 = RunCmmprobe({"copy", copy1, copy2});
        ASSERT_EQ(c2.exitCode, 0) << qPrintable(c2.err);
        EXPECT_TRUE(ReadAll(copy2) == bytes1) << "a copy of the copy differs";
    }
    EXPECT_GE(accepted, 55);
    EXPECT_GE(v4, 5);
}

TEST(CmmprobeProfiles, CompiledInCmykProfile)
{
    const sProbeRun run = RunCmmprobe({"info", "*CMYK"});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const sInfo info = ParseInfo(run.out);
    EXPECT_EQ(info.fields["version"], "2.2.0");
    EXPECT_EQ(info.fields["class"], "prtr");
    EXPECT_EQ(info.fields["colorspace"], "CMYK");
    EXPECT_EQ(info.fields["pcs"], "Lab ");
    EXPECT_EQ(info.fields["description"], "Coated offset CMYK (FOGRA39 data)"); // its own 'desc' stays
    for (const char* tag : {"desc", "cprt", "wtpt", "dmdd", "A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2"})
        EXPECT_TRUE(info.tags.contains(tag)) << tag;
    // The built-in name converts like the file it was made from.
    const QStringList colours{"0 0 0 0", "100 0 0 0", "20 40 60 10", "65535 65535 65535 65535"};
    const sProbeRun a = RunCmmprobe({"transform", "*CMYK", "*Lab", "--format", "cmyk16", "--intent", "1"}, colours);
    const sProbeRun b =
        RunCmmprobe({"transform", BuiltInCmykFile(), "*Lab", "--format", "cmyk16", "--intent", "1"}, colours);
    ASSERT_EQ(a.exitCode, 0) << qPrintable(a.err);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.Rows().size(), size_t(colours.size()));
}

// The compiled-in CMYK profile is a sound characterisation: printable
// colours (ink within the press limit) go to Lab, back to ink and to Lab
// again (relative colorimetric, as another engine evaluates the profile)
// within the usual error of a CMYK output profile, and white and black land
// on paper and the darkest ink.
TEST(CmmprobeProfiles, CompiledInCmykProfileRoundTripsWithAnotherEngine)
{
    QStringList ink;
    for (int c = 0; c <= 100; c += 25)
        for (int m = 0; m <= 100; m += 25)
            for (int y = 0; y <= 100; y += 25)
                for (int k : {0, 40})
                    if (c + m + y + k <= 300)
                        ink << QString("%1 %2 %3 %4").arg(c).arg(m).arg(y).arg(k);
    auto text = [](const std::vector<std::vector<double>>& rows) {
        QStringList out;
        for (const auto& r : rows) {
            QStringList parts;
            for (double v : r)
                parts << QString::number(v, 'f', 4);
            out << parts.join(' ');
        }
        return out;
    };
    const auto lab = RunTransicc({"-i", BuiltInCmykFile(), "-o", "*Lab2", "-t1", "-c0"}, ink);
    ASSERT_EQ(lab.size(), size_t(ink.size()));
    const auto again = RunTransicc({"-i", "*Lab2", "-o", BuiltInCmykFile(), "-t1", "-c0"}, text(lab));
    ASSERT_EQ(again.size(), lab.size());
    for (const auto& r : again) {
        ASSERT_EQ(r.size(), 4u);
        EXPECT_LE(r[0] + r[1] + r[2] + r[3], 331.0) << "total ink stays within the press limit";
    }
    const auto back = RunTransicc({"-i", BuiltInCmykFile(), "-o", "*Lab2", "-t1", "-c0"}, text(again));
    ASSERT_EQ(back.size(), lab.size());
    double worst = 0, mean = 0;
    for (size_t i = 0; i < back.size(); ++i) {
        const double de = std::sqrt(std::pow(back[i][0] - lab[i][0], 2) + std::pow(back[i][1] - lab[i][1], 2) +
                                    std::pow(back[i][2] - lab[i][2], 2));
        worst = std::max(worst, de);
        mean += de / double(back.size());
    }
    // Measured: mean 1.48, largest 5.8 on the gamut surface (two full inks),
    // where the inverse table clips; the profile this one replaced gives
    // mean 1.42 and 10.8 on the same grid.
    EXPECT_LT(mean, 2.0);
    EXPECT_LT(worst, 7.0);
    const auto paper =
        RunTransicc({"-i", BuiltInCmykFile(), "-o", "*Lab2", "-t3", "-c0"}, {"0 0 0 0", "100 100 100 100"});
    ASSERT_EQ(paper.size(), 2u);
    EXPECT_NEAR(paper[0][0], 95.0, 1.0) << "the paper white of the data";
    EXPECT_LT(paper[1][0], 20.0);
}

TEST(CmmprobeProfiles, RefusalsAndBadInput)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A profile cut short after its header and directory.
    QByteArray cut = ReadAll(CmmCorpusDir() + "/icc/debian-colord/sRGB.icc").left(200);
    QFile f(tmp.filePath("cut.icc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();
    const QString srgb = "*sRGB";
    struct
    {
        QStringList args;
        QStringList input;
        int exitCode;
        const char* reason; // in standard error
    } cases[] = {
        {{"info", tmp.filePath("cut.icc")}, {}, 1, "refused"},
        {{"info", tmp.filePath("missing.icc")}, {}, 1, "no such file"},
        {{"info", "*Nothing"}, {}, 1, "no built-in profile"},
        {{"copy", tmp.filePath("cut.icc"), tmp.filePath("out.icc")}, {}, 1, "refused"},
        {{"transform", srgb, "*Lab", "--format", "cmyk8"}, {"1 2 3 4"}, 1, "does not fit"},
        {{"transform", srgb, "*Lab", "--format", "rgb8"}, {"1 2"}, 1, "3 numbers expected"},
        {{"transform", srgb, "*Lab", "--format", "rgb8"}, {"1 2 256"}, 1, "outside"},
        {{"transform", srgb, "*Lab", "--format", "rgb16"}, {"1 x 3"}, 1, "not a number"},
        {{"transform", srgb, "*Lab", "--format", "rgb9"}, {"1 2 3"}, 2, "unknown format"},
        {{"transform", srgb, "*Lab", "--intent", "7"}, {"1 2 3"}, 2, "intent"},
        {{"transform", srgb, "*XYZ", "--format", "rgb8"}, {"1 2 3"}, 1, "not supported"},
        {{"frobnicate"}, {}, 2, "usage"},
    };
    for (const auto& c : cases) {
        const sProbeRun r = RunCmmprobe(c.args, c.input);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.reason)) << qPrintable(c.args.join(' ')) << ": " << qPrintable(r.err);
    }
    EXPECT_FALSE(QFile::exists(tmp.filePath("out.icc")));
    // Float samples out of range and NaN are the engine's to clamp: they
    // convert without failing, to the ends of the range.
    const sProbeRun r = RunCmmprobe({"transform", srgb, srgb, "--format", "rgbf", "--intent", "1"},
                                    {"-1 2 nan", "# a comment", "", "0.5 0.5 0.5"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const auto rows = r.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0][0], 0.0, 1e-3);
    EXPECT_NEAR(rows[0][1], 1.0, 1e-3);
    EXPECT_NEAR(rows[0][2], 0.0, 1e-3);
    EXPECT_NEAR(rows[1][1], 0.5, 2e-3);
}
