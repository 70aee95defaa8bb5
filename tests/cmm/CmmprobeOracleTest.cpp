// cmmprobe against transicc: the same grid of colours converted by both
// tools for every intent, with and without black-point compensation, in
// 8-bit, 16-bit and float samples, precalculated and kept as stages.
// transicc runs unprecalculated (-c0) in floating point and is the
// reference; both results are measured in Lab by transicc itself (relative
// colorimetric from the destination profile), so both engines' colours are
// read with the same ruler.
#include "CmmprobeUtil.h"

#include "cmm/ColorMath.h"
#include "cmm/Profile.h"

#include <QBuffer>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

enum class Space { RGB, CMYK, Gray, Lab };

int Channels(Space s) { return s == Space::CMYK ? 4 : s == Space::Gray ? 1 : 3; }
const char* FormatPrefix(Space s)
{
    return s == Space::RGB ? "rgb" : s == Space::CMYK ? "cmyk" : s == Space::Gray ? "gray" : "lab";
}
// transicc's units: 0..255 for RGB and gray, percent for CMYK.
double ToolScale(Space s) { return s == Space::CMYK ? 100.0 : 255.0; }

QString Profile(const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (n.startsWith('*') || n.startsWith('/'))
        return n;
    return CmmCorpusDir() + "/icc/" + n;
}
// The same profile for transicc: its own D50 Lab, or the file.
QString ToolProfile(const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (n == "*Lab")
        return "*Lab2";
    if (n == "*CMYK")
        return BuiltInCmykFile(); // the same file, compiled in
    return Profile(name);
}

// The grid in unit values (device 0..1; Lab as L, a, b).
std::vector<std::vector<double>> Grid(Space s)
{
    std::vector<std::vector<double>> g;
    if (s == Space::Lab) {
        // Real colours: the clipping of impossible ones (negative XYZ) is
        // not what is compared.
        for (double L = 25; L <= 95; L += 10)
            for (double a = -20; a <= 20; a += 10)
                for (double b = -20; b <= 20; b += 10)
                    g.push_back({L, a, b});
        return g;
    }
    // Steps that are exact in 8 bits (multiples of 51 or 17), so all three
    // sample types start from the same colour.
    const int steps = s == Space::Gray ? 16 : s == Space::CMYK ? 5 : 6;
    const int n = Channels(s);
    int total = 1;
    for (int i = 0; i < n; ++i)
        total *= steps;
    for (int k = 0; k < total; ++k) {
        std::vector<double> c;
        int rest = k;
        for (int i = 0; i < n; ++i, rest /= steps)
            c.push_back(double((rest % steps) * (255 / (steps - 1))) / 255.0);
        g.push_back(c);
    }
    return g;
}

// One colour as cmmprobe reads it in a sample type (0 float, 1 8-bit, 2 16-bit).
QString ProbeText(Space s, const std::vector<double>& c, int type)
{
    QStringList parts;
    for (size_t i = 0; i < c.size(); ++i) {
        double v = c[i];
        if (s == Space::Lab) {
            if (type == 2) // the ICC 16-bit encoding
                v = i == 0 ? v * 655.35 : (v + 128.0) * 257.0;
            parts << QString::number(type == 2 ? std::lround(v) : v, 'f', type == 2 ? 0 : 6);
            continue;
        }
        if (type == 1)
            parts << QString::number(std::lround(v * 255));
        else if (type == 2)
            parts << QString::number(std::lround(v * 65535));
        else
            parts << QString::number(v, 'f', 8);
    }
    return parts.join(' ');
}

QString ToolText(Space s, const std::vector<double>& c)
{
    QStringList parts;
    for (double v : c)
        parts << QString::number(s == Space::Lab ? v : v * ToolScale(s), 'f', 6);
    return parts.join(' ');
}

// A cmmprobe result row back to unit values.
std::vector<double> FromProbe(Space s, const std::vector<double>& row, int type)
{
    std::vector<double> c;
    for (size_t i = 0; i < row.size(); ++i) {
        const double v = row[i];
        if (s == Space::Lab)
            c.push_back(type == 2 ? (i == 0 ? v / 655.35 : v / 257.0 - 128.0) : v);
        else
            c.push_back(type == 1 ? v / 255.0 : type == 2 ? v / 65535.0 : v);
    }
    return c;
}

// transicc's unprecalculated float results are not clipped: device values
// clip to 0..1 as any stored sample does, Lab's a and b to the range of the
// 16-bit Lab words this engine converts through (ACEScg's green primary has
// a of -169; the reference's own 16-bit Lab clips it alike).
std::vector<double> FromTool(Space s, const std::vector<double>& row)
{
    std::vector<double> c;
    for (size_t i = 0; i < row.size(); ++i) {
        const double v = row[i];
        if (s != Space::Lab)
            c.push_back(std::clamp(v / ToolScale(s), 0.0, 1.0));
        else
            c.push_back(i == 0 ? v : std::clamp(v, -128.0, 65535.0 / 256.0 - 128.0));
    }
    return c;
}

struct sCase
{
    const char* src;
    const char* dst;
    Space in, out;
    std::vector<int> intents;
    std::vector<int> bpc;
    double tolStages;     // max Delta E 76, 16-bit and float, kept as stages
    double tolPrecalc;    // max Delta E 76, 16-bit and float, precalculated
    int tolLevels;        // max 8-bit levels apart (RGB, gray and CMYK results), stages
    int tolLevelsPrecalc; // the same, precalculated
};

struct sStats
{
    double maxDE = 0, meanDE = 0;
    int maxLevels = 0;
};

std::vector<sCIELab> MeasureLab(const sCase& c, const std::vector<std::vector<double>>& colours)
{
    std::vector<sCIELab> lab;
    if (c.out == Space::Lab) {
        for (const auto& v : colours)
            lab.push_back(sCIELab{float(v[0]), float(v[1]), float(v[2])});
        return lab;
    }
    QStringList text;
    for (const auto& v : colours)
        text << ToolText(c.out, v);
    const auto rows = RunTransicc({"-i", ToolProfile(c.dst), "-o", "*Lab2", "-t1", "-c0"}, text);
    for (const auto& r : rows)
        lab.push_back(sCIELab{float(r[0]), float(r[1]), float(r[2])});
    return lab;
}

// One (intent, compensation): the reference once, then every sample type
// precalculated and not.
void CompareCase(const sCase& c, int intent, bool bpc)
{
    const auto grid = Grid(c.in);
    QStringList toolIn;
    for (const auto& g : grid)
        toolIn << ToolText(c.in, g);
    QStringList refArgs{"-i", ToolProfile(c.src), "-o", ToolProfile(c.dst), QString("-t%1").arg(intent), "-c0"};
    if (bpc)
        refArgs << "-b";
    const auto refRows = RunTransicc(refArgs, toolIn);
    ASSERT_EQ(refRows.size(), grid.size());
    std::vector<std::vector<double>> ref;
    for (const auto& r : refRows)
        ref.push_back(FromTool(c.out, r));
    const auto refLab = MeasureLab(c, ref);
    ASSERT_EQ(refLab.size(), grid.size());

    for (int type : {1, 2, 0}) {
        if (type == 1 && (c.in == Space::Lab || c.out == Space::Lab))
            continue; // 8-bit Lab is not one of the tool's formats
        for (bool precalc : {false, true}) {
            QStringList in;
            for (const auto& g : grid)
                in << ProbeText(c.in, g, type);
            QStringList args{"transform",
                             Profile(c.src),
                             Profile(c.dst),
                             "--intent",
                             QString::number(intent),
                             "--format",
                             QString(FormatPrefix(c.in)) + (type == 1   ? "8"
                                                            : type == 2 ? "16"
                                                                        : "f")};
            if (bpc)
                args << "--bpc";
            if (!precalc)
                args << "--noprecalc";
            const sProbeRun run = RunCmmprobe(args, in);
            ASSERT_EQ(run.exitCode, 0) << qPrintable(args.join(' ')) << qPrintable(run.err);
            const auto rows = run.Rows();
            ASSERT_EQ(rows.size(), grid.size()) << qPrintable(args.join(' '));
            std::vector<std::vector<double>> ours;
            for (const auto& r : rows) {
                ASSERT_EQ(int(r.size()), Channels(c.out));
                ours.push_back(FromProbe(c.out, r, type));
            }
            sStats s;
            if (type == 1) {
                for (size_t i = 0; i < grid.size(); ++i)
                    for (size_t k = 0; k < ours[i].size(); ++k) {
                        const long r8 = std::clamp(std::lround(ref[i][k] * 255.0), 0L, 255L);
                        // Below level 8 a pure power curve (gamma 1.8, 2.2)
                        // spends several 8-bit levels within one step of the
                        // 16-bit connection space: the Delta E of the other
                        // sample types covers those colours.
                        if (r8 < 8 && c.out != Space::CMYK)
                            continue;
                        s.maxLevels = std::max(s.maxLevels, int(std::labs(std::lround(ours[i][k] * 255.0) - r8)));
                    }
            } else {
                const auto lab = MeasureLab(c, ours);
                ASSERT_EQ(lab.size(), grid.size());
                for (size_t i = 0; i < grid.size(); ++i) {
                    sCIELab r = refLab[i];
                    if (c.out == Space::Lab && type == 2) { // the 16-bit words end at 127
                        r.a = std::min(r.a, 127.0f);
                        r.b = std::min(r.b, 127.0f);
                    }
                    const double de = DeltaE(lab[i], r);
                    s.maxDE = std::max(s.maxDE, de);
                    s.meanDE += de / double(grid.size());
                }
            }
            const QString what = QString("%1 -> %2 intent %3 bpc %4 %5 %6")
                                     .arg(c.src, c.dst)
                                     .arg(intent)
                                     .arg(int(bpc))
                                     .arg(type == 1   ? "8-bit"
                                          : type == 2 ? "16-bit"
                                                      : "float")
                                     .arg(precalc ? "precalculated" : "stages");
            if (qEnvironmentVariableIsSet("ZORPA_PROBE_REPORT"))
                printf("%-80s max %.4f mean %.4f levels %d\n", qPrintable(what), s.maxDE, s.meanDE, s.maxLevels);
            if (type == 1)
                EXPECT_LE(s.maxLevels, precalc ? c.tolLevelsPrecalc : c.tolLevels) << qPrintable(what);
            else
                EXPECT_LE(s.maxDE, precalc ? c.tolPrecalc : c.tolStages) << qPrintable(what) << " mean " << s.meanDE;
        }
    }
}

const std::vector<int> kAllIntents{0, 1, 2, 3};
const std::vector<int> kNotAbsolute{0, 1, 2};

// Absolute colorimetric rendering is compared where a printer profile's
// paper white differs from D50 (the compiled-in CMYK profile against Lab):
// for display profiles the reference takes the media white as D50 whatever
// 'wtpt' says (its absolute rendering is then the relative one), while this
// engine scales by the display's white, as the intent means. "v4" marks
// version-4 display profiles.
//
// Tolerances (measured maxima in brackets; Delta E 76 for 16-bit and
// float, 8-bit levels where the destination is RGB, gray or CMYK):
// - matrix-shaper and gray pairs: stages 0.15 [0.08], precalculated 0.2
//   [0.11; pairs merged into one matrix-shaper convert through it, the
//   others through their table], 8-bit within 1 level, beyond the toe of
//   pure power curves; RGB to Lab precalculated 0.3 [0.26];
// - tables of the CMYK profile: stages 0.15 [0.09], to Lab 0.2 [0.16,
//   absolute colorimetric]; precalculated RGB to
//   CMYK 0.75 [0.70] and 8-bit 7 levels [7], CMYK to RGB 0.65 [0.60] and 5
//   levels [4], CMYK to Lab 0.2 [0.14]: a 4-dimensional table sampled on a
//   17-point grid and a 3-dimensional one on 33 points do not resolve the
//   printer tables' finer grids near the darkest colours;
// - Lab sources, precalculated: the table spans the whole a, b range on 33
//   points, so the few real colours near the gamut edge are interpolated
//   across it: 1.3 [1.26] into RGB, 1.3 [1.24] into CMYK.
const sCase kCases[] = {
    // Matrix-shaper RGB to RGB.
    {"*sRGB", "debian-colord/AdobeRGB1998.icc" /* v4 */, Space::RGB, Space::RGB, kNotAbsolute, {0, 1}, 0.15, 0.2, 1, 1},
    {"debian-colord/sRGB.icc" /* v4 */,
     "debian-colord/WideGamutRGB.icc" /* v4 */,
     Space::RGB,
     Space::RGB,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    {"/usr/share/color/icc/sRGB.icc",
     "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc",
     Space::RGB,
     Space::RGB,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    // Gray destinations (and a gray source).
    {"/usr/share/color/icc/sRGB.icc",
     "/usr/share/color/icc/Gray.icc",
     Space::RGB,
     Space::Gray,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    {"debian-ghostscript/srgb.icc",
     "debian-ghostscript/sgray.icc",
     Space::RGB,
     Space::Gray,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    {"*Lab", "/usr/share/color/icc/Gray-CIE_L.icc", Space::Lab, Space::Gray, kNotAbsolute, {0, 1}, 0.15, 0.2, 1, 1},
    // A Rec. 709 curve whose linear segment ends at 0.018 of the code (the
    // luminance's end): the curve steps up there and its inverse falls back.
    {"/usr/share/color/icc/sRGB.icc",
     "/usr/share/color/icc/krita/Gray-D50-elle-V4-rec709.icc",
     Space::RGB,
     Space::Gray,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    {"debian-ghostscript/sgray.icc",
     "/usr/share/color/icc/sRGB.icc",
     Space::Gray,
     Space::RGB,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.2,
     1,
     1},
    // Lab both ways. ACEScg's red primary has a negative Z: the
    // matrix-shaper hands it on unclipped, as the reference does (clipped at
    // the 16-bit XYZ's 0, full red missed by 11.4 Delta E). Stages 0.15
    // [0.014]; precalculated 0.5 [0.41]: its greens and blues lie beyond the
    // Lab words' a, b range, so table nodes next to them hold clipped values
    // that the colours between them are interpolated from.
    {"/usr/share/color/icc/sRGB.icc", "*Lab", Space::RGB, Space::Lab, kNotAbsolute, {0, 1}, 0.15, 0.3, 1, 1},
    {"/usr/share/color/icc/krita/ACEScg-elle-V4-g10.icc",
     "*Lab",
     Space::RGB,
     Space::Lab,
     kNotAbsolute,
     {0, 1},
     0.15,
     0.5,
     1,
     1},
    {"*Lab",
     "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc",
     Space::Lab,
     Space::RGB,
     kNotAbsolute,
     {0, 1},
     0.15,
     1.3,
     1,
     1},
    // Tables: RGB to the compiled-in CMYK and back; CMYK and Lab for the
    // absolute intent too.
    {"debian-ghostscript/srgb.icc", "*CMYK", Space::RGB, Space::CMYK, kNotAbsolute, {0}, 0.15, 0.75, 1, 7},
    {"*CMYK", "debian-ghostscript/srgb.icc", Space::CMYK, Space::RGB, kNotAbsolute, {0}, 0.15, 0.65, 1, 5},
    {"*CMYK", "*Lab", Space::CMYK, Space::Lab, kAllIntents, {0}, 0.2, 0.2, 1, 1},
    {"*Lab", "*CMYK", Space::Lab, Space::CMYK, kAllIntents, {0}, 0.15, 1.3, 1, 6},
};

} // namespace

TEST(CmmprobeOracle, AgreesWithTransiccForEveryIntentCompensationAndSampleType)
{
    for (const sCase& c : kCases)
        for (int intent : c.intents)
            for (int bpc : c.bpc) {
                SCOPED_TRACE(QString("%1 -> %2 intent %3 bpc %4").arg(c.src, c.dst).arg(intent).arg(bpc).toStdString());
                CompareCase(c, intent, bpc != 0);
            }
}

// Black-ink preservation between two printer profiles (perceptual): pure
// black ink stays pure black ink of the same lightness on both engines, and
// the other colours land near the reference. Into the version-4 profile the
// two engines' perceptual renderings differ for every colour (the version-2
// to version-4 perceptual black, see XFormOracleTest), so there only the
// black ink is compared.
TEST(CmmprobeOracle, PreservedBlackInkAgreesWithTransicc)
{
    const QString cmykFile = BuiltInCmykFile();
    const QString v4 = CmmCorpusDir() + "/icc/debian-ghostscript/ps_cmyk.icc";
    struct
    {
        QString dst, toolDst;
        double tolDE; // other colours; negative: not compared
    } cases[] = {{"*CMYK", cmykFile, 1.0}, {v4, v4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dst.toStdString());
        QStringList probeIn, toolIn;
        std::vector<bool> pureK;
        for (int cy = 0; cy <= 100; cy += 25)
            for (int m = 0; m <= 100; m += 50)
                for (int y = 0; y <= 100; y += 50)
                    for (int k = 0; k <= 100; k += 20) {
                        toolIn << QString("%1 %2 %3 %4").arg(cy).arg(m).arg(y).arg(k);
                        probeIn << QString("%1 %2 %3 %4")
                                       .arg(std::lround(cy * 655.35))
                                       .arg(std::lround(m * 655.35))
                                       .arg(std::lround(y * 655.35))
                                       .arg(std::lround(k * 655.35));
                        pureK.push_back(cy == 0 && m == 0 && y == 0);
                    }
        const sProbeRun run = RunCmmprobe(
            {"transform", "*CMYK", c.dst, "--format", "cmyk16", "--intent", "0", "--preserve-black"}, probeIn);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const auto ours = run.Rows();
        const auto ref = RunTransicc({"-i", cmykFile, "-o", c.toolDst, "-t10", "-c0"}, toolIn);
        ASSERT_EQ(ours.size(), size_t(toolIn.size()));
        ASSERT_EQ(ref.size(), size_t(toolIn.size()));
        QStringList oursText, refText;
        for (size_t i = 0; i < ours.size(); ++i) {
            QStringList a, b;
            for (int k = 0; k < 4; ++k) {
                a << QString::number(ours[i][size_t(k)] / 655.35, 'f', 4);
                b << QString::number(std::clamp(ref[i][size_t(k)], 0.0, 100.0), 'f', 4);
            }
            oursText << a.join(' ');
            refText << b.join(' ');
            if (pureK[i]) {
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(ours[i][size_t(k)], 0) << qPrintable(toolIn[int(i)]);
                EXPECT_NEAR(ours[i][3] / 655.35, ref[i][3], 0.6) << qPrintable(toolIn[int(i)]);
            }
        }
        if (c.tolDE < 0)
            continue;
        const QStringList toLab{"-i", c.toolDst, "-o", "*Lab2", "-t1", "-c0"};
        const auto a = RunTransicc(toLab, oursText), b = RunTransicc(toLab, refText);
        ASSERT_EQ(a.size(), b.size());
        double worst = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            const double de = DeltaE(sCIELab{float(a[i][0]), float(a[i][1]), float(a[i][2])},
                                     sCIELab{float(b[i][0]), float(b[i][1]), float(b[i][2])});
            if (qEnvironmentVariableIsSet("ZORPA_PROBE_REPORT") && de > 0.5)
                printf("  %s: ours %s ref %s dE %.3f\n", qPrintable(toolIn[int(i)]), qPrintable(oursText[int(i)]),
                       qPrintable(refText[int(i)]), de);
            worst = std::max(worst, de);
        }
        if (qEnvironmentVariableIsSet("ZORPA_PROBE_REPORT"))
            printf("preserved black: worst Delta E %.4f\n", worst);
        EXPECT_LE(worst, c.tolDE);
    }
}

// Every gray profile of the samples as the destination of sRGB and as the
// source into sRGB (relative colorimetric, with and without compensation).
TEST(CmmprobeOracle, EveryGrayProfileAgreesWithTransicc)
{
    QStringList grays;
    for (const QString& path : ProfileFiles()) {
        const sProbeRun info = RunCmmprobe({"info", path});
        if (info.exitCode == 0 && info.out.contains("\ncolorspace GRAY\n"))
            grays << path;
    }
    ASSERT_GE(grays.size(), 5);
    const char* srgb = "/usr/share/color/icc/sRGB.icc";
    for (const QString& g : grays) {
        const QByteArray name = g.toLocal8Bit();
        SCOPED_TRACE(name.constData());
        const sCase into{srgb, name.constData(), Space::RGB, Space::Gray, {1}, {0, 1}, 0.15, 0.2, 1, 1};
        const sCase from{name.constData(), srgb, Space::Gray, Space::RGB, {1}, {0, 1}, 0.15, 0.2, 1, 1};
        for (const sCase* c : {&into, &from})
            for (int bpc : c->bpc)
                CompareCase(*c, 1, bpc != 0);
    }
}

// Every RGB display profile of the free sets into sRGB and back (relative
// colorimetric). Tolerances (measured maxima in brackets):
// - stages: 0.15 Delta E [0.14], 8-bit within 1 level [1];
// - precalculated, both ways: 0.2 [0.14], 1 level [1]. Two matrix-shaper
//   profiles merge into one matrix-shaper, which the converter evaluates
//   instead of the table sampled from it: the 33-point table resolves the
//   steep toe of L* encodings coarsely (0.78, 3 levels) and clips colours of
//   wide gamuts between grid points that straddle the sRGB gamut (1.64, 8
//   levels).
// Encodings with flat ends (the Cineon log curves, extended sRGB) are
// compared in Delta E only, 0.4 [0.37]: beyond their black and white codes
// any code is the right answer, and the reference's unbounded inverse picks
// another one than the clipped table.
TEST(CmmprobeOracle, EveryRgbDisplayProfileAgreesWithTransicc)
{
    QStringList rgbs;
    for (const QString& path : ProfileFiles()) {
        if ((!path.contains("debian-") && !IsPackagedProfile(path)) || IsHighDynamicRangeProfile(path))
            continue; // the other sets are test profiles, not characterisations
        const sProbeRun info = RunCmmprobe({"info", path});
        if (info.exitCode == 0 && info.out.contains("\nclass mntr\n") && info.out.contains("\ncolorspace RGB \n"))
            rgbs << path;
    }
    ASSERT_GE(rgbs.size(), 20);
    const char* srgb = "/usr/share/color/icc/sRGB.icc";
    for (const QString& p : rgbs) {
        const QByteArray name = p.toLocal8Bit();
        SCOPED_TRACE(name.constData());
        const bool flat = p.contains("Cineon") || p.endsWith("esrgb.icc");
        const sCase into{srgb, name.constData(),  Space::RGB,       Space::RGB,     {1},
                         {0},  flat ? 0.4 : 0.15, flat ? 0.4 : 0.2, flat ? 255 : 1, flat ? 255 : 1};
        const sCase from{name.constData(), srgb,           Space::RGB,    Space::RGB, {1}, {0}, flat ? 0.4 : 0.15,
                         flat ? 0.4 : 0.2, flat ? 255 : 1, flat ? 255 : 1};
        for (const sCase* c : {&into, &from})
            CompareCase(*c, 1, false);
    }
}

namespace {

uint32_t Be32(const QByteArray& b, int at) { return qFromBigEndian<quint32>(b.constData() + at); }
QByteArray Be32(uint32_t v)
{
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(v, b.data());
    return b;
}

// The profile with one more tag, its data appended at the end; the profile
// id is cleared, since the bytes change.
QByteArray WithTag(const QByteArray& icc, const char* sig, const QByteArray& data)
{
    const uint32_t n = Be32(icc, 128);
    QByteArray out = icc.left(132);
    out.replace(128, 4, Be32(n + 1));
    for (uint32_t i = 0; i < n; ++i) {
        const int at = 132 + int(i) * 12;
        out += icc.mid(at, 4) + Be32(Be32(icc, at + 4) + 12) + icc.mid(at + 8, 4);
    }
    QByteArray body = icc.mid(132 + int(n) * 12);
    while ((out.size() + 12 + body.size()) % 4)
        body += '\0';
    out += QByteArray(sig, 4) + Be32(uint32_t(out.size() + 12 + body.size())) + Be32(uint32_t(data.size()));
    out += body + data;
    out.replace(0, 4, Be32(uint32_t(out.size())));
    out.replace(84, 16, QByteArray(16, '\0'));
    return out;
}

// The encodings of Rec. 2100 from linear light (relative to the light at
// signal 1) to signal, as published.
double PqEncode(double y)
{
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    const double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(y, m1);
    return std::pow((c1 + c2 * p) / (1 + c3 * p), m2);
}
double HlgEncode(double x)
{
    const double a = 0.17883277, b = 0.28466892, c = 0.55991073;
    return x <= 1.0 / 12 ? std::sqrt(3 * x) : a * std::log(12 * x - b) + c;
}
double GammaEncode(double x) { return std::pow(x, 1 / 2.6); }

// The tone curve of a profile (signal to linear light, to the power gamma
// after it) of an encoding, inverted by bisection, on 1024 entries.
cToneCurve CurveOfEncoding(double (*encode)(double), double gamma)
{
    cToneCurve c;
    c.table.resize(1024);
    for (int i = 0; i < 1024; ++i) {
        double lo = 0, hi = 1;
        for (int k = 0; k < 50; ++k) {
            const double m = (lo + hi) / 2;
            (encode(m) < i / 1023.0 ? lo : hi) = m;
        }
        c.table[size_t(i)] = uint16_t(std::lround(std::pow(lo, gamma) * 65535));
    }
    return c;
}

} // namespace

// High-dynamic-range encodings are refused with their reason rather than
// converted through a connection space that ends at twice the white: the PQ
// profile (10,000 cd/m2 at 100 times the white; the reference, unbounded,
// puts sRGB white at code 130 of 255 where this engine made 82 of black and
// missed by up to 125 levels), and any profile whose 'cicp' tag names the PQ
// or HLG transfer. A 'cicp' tag of another transfer changes nothing.
// Without a 'cicp' tag the transfer is told by the tone curves: profiles
// made here whose curves are the PQ EOTF, the HLG inverse OETF (RGB) and
// the HLG display light (gray, system gamma 1.2) are refused, a gamma 2.6
// curve is not.
TEST(CmmprobeOracle, HighDynamicRangeProfilesAreRefusedWithTheirReason)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString srgb = "/usr/share/color/icc/sRGB.icc";
    const QString pq = "/usr/share/color/icc/krita/ITUR_2100_PQ_FULL.ICC";
    const QByteArray base = ReadAll("/usr/share/color/icc/krita/Rec2020-elle-V4-g10.icc");
    ASSERT_FALSE(base.isEmpty());
    struct sCicpCase
    {
        const char* name;
        int transfer;
        bool refused;
    } const cicp[] = {{"hlg.icc", 18, true}, {"pq.icc", 16, true}, {"bt709.icc", 1, false}};
    QList<QPair<QString, bool>> cases{{pq, true}};
    for (const sCicpCase& c : cicp) {
        // 'cicp', reserved, primaries 9 (BT.2020), transfer, matrix 0, full range.
        QByteArray tag = QByteArray("cicp") + QByteArray(4, '\0');
        tag += char(9);
        tag += char(c.transfer);
        tag += char(0);
        tag += char(1);
        const QString path = tmp.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WithTag(base, "cicp", tag));
        f.close();
        cases.append({path, c.refused});
    }
    const sCIExyY d65{0.3127f, 0.329f, 1}, bt2020[3] = {{0.708f, 0.292f, 1}, {0.170f, 0.797f, 1}, {0.131f, 0.046f, 1}};
    struct sCurveCase
    {
        const char* name;
        double (*encode)(double);
        double gamma;
        bool gray, refused;
    } const curves[] = {{"pq-curve.icc", PqEncode, 1, false, true},
                        {"hlg-curve.icc", HlgEncode, 1, false, true},
                        {"hlg-gray.icc", HlgEncode, 1.2, true, true},
                        {"gamma26.icc", GammaEncode, 1, false, false}};
    for (const sCurveCase& c : curves) {
        const cToneCurve curve = CurveOfEncoding(c.encode, c.gamma);
        const cToneCurve rgb[3] = {curve, curve, curve};
        const std::unique_ptr<cProfileData> made =
            c.gray ? CreateGrayProfile(&d65, &curve) : CreateRGBProfile(&d65, bt2020, rgb);
        ASSERT_TRUE(made) << c.name;
        ASSERT_FALSE(made->HasTag(IccSig("cicp")));
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(made->SaveToBuffer(buffer)) << c.name;
        const QString path = tmp.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(buffer.data());
        f.close();
        cases.append({path, c.refused});
    }
    for (const auto& [path, refused] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(IsHighDynamicRangeProfile(path), refused);
        const sProbeRun info = RunCmmprobe({"info", path});
        EXPECT_EQ(info.exitCode, 0) << qPrintable(info.err); // read, kept, embeddable
        const bool gray = path.endsWith("gray.icc");
        for (const QStringList& pair : {QStringList{srgb, path}, QStringList{path, srgb}}) {
            const bool graySource = gray && pair[0] == path; // the format is the source's
            const sProbeRun run =
                RunCmmprobe({"transform", pair[0], pair[1], "--format", graySource ? "gray8" : "rgb8"},
                            {graySource ? "255" : "255 255 255"});
            EXPECT_EQ(run.exitCode, refused ? 1 : 0) << qPrintable(run.err);
            EXPECT_EQ(run.err.contains("high-dynamic-range levels (PQ or HLG)"), refused) << qPrintable(run.err);
        }
    }
}
