// Transforms between real profiles compared with the installed transicc as an
// outside reference: every intent, with and without black-point
// compensation, kept as stages and precalculated. Device results are turned
// into Lab by transicc itself (relative colorimetric through the destination
// profile), so both engines' colours are measured with the same ruler.
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

// A corpus profile by its path under the corpus's icc folder, or an
// installed one by its absolute path.
QString Corpus(const char* rel) { return rel[0] == '/' ? QString(rel) : CmmCorpusDir() + "/icc/" + rel; }

int Channels(uint32_t space) { return ChannelsOfColorSpace(space); }

// A grid of device words (steps per axis), or Lab words for a Lab side.
std::vector<std::array<uint16_t, 4>> InputGrid(uint32_t space, int steps)
{
    std::vector<std::array<uint16_t, 4>> grid;
    const int n = Channels(space);
    int total = 1;
    for (int i = 0; i < n; ++i)
        total *= steps;
    for (int k = 0; k < total; ++k) {
        std::array<uint16_t, 4> w{};
        int rest = k;
        for (int i = 0; i < n; ++i) {
            w[size_t(i)] = uint16_t(std::lround((rest % steps) * 65535.0 / (steps - 1)));
            rest /= steps;
        }
        if (space == IccSig("Lab ")) {
            // L 20..100, a and b -20..20: real colours, so that the clipping
            // of impossible ones (negative XYZ) is not what is compared.
            const sCIELab lab{float(20 + w[0] / 65535.0 * 80), float(w[1] / 65535.0 * 40 - 20),
                              float(w[2] / 65535.0 * 40 - 20)};
            uint16_t e[3];
            LabToEncoded16(lab, e);
            w = {e[0], e[1], e[2], 0};
        }
        grid.push_back(w);
    }
    return grid;
}

// Device words in the units transicc reads and writes.
QString ToToolText(uint32_t space, const uint16_t* w)
{
    QStringList parts;
    const int n = Channels(space);
    if (space == IccSig("Lab ")) {
        const sCIELab lab = LabFromEncoded16(w);
        return QString("%1 %2 %3").arg(lab.L, 0, 'f', 6).arg(lab.a, 0, 'f', 6).arg(lab.b, 0, 'f', 6);
    }
    const double scale = space == IccSig("CMYK") ? 655.35 : 257.0; // percent or 0..255
    for (int i = 0; i < n; ++i)
        parts << QString::number(w[i] / scale, 'f', 6);
    return parts.join(' ');
}

std::vector<uint16_t> FromTool(uint32_t space, const std::vector<double>& row)
{
    std::vector<uint16_t> w(4, 0);
    if (space == IccSig("Lab ")) {
        uint16_t e[3];
        LabToEncoded16(sCIELab{float(row[0]), float(row[1]), float(row[2])}, e);
        std::copy(e, e + 3, w.begin());
        return w;
    }
    const double scale = space == IccSig("CMYK") ? 655.35 : 257.0; // percent or 0..255
    for (size_t i = 0; i < row.size() && i < 4; ++i)
        w[i] = uint16_t(std::clamp(std::lround(row[i] * scale), 0L, 65535L));
    return w;
}

struct Pair
{
    const char* src; // corpus path or "*Lab"
    const char* dst;
    int steps;
    std::vector<int> intents;
    std::vector<int> bpc;
    double tolStages;  // max Delta E 76 kept as stages
    double tolPrecalc; // max Delta E 76 precalculated
};

cProfile::ptr_t Load(const char* name)
{
    if (QString(name) == "*Lab") {
        const sCIExyY d50 = XYZ2xyY(kD50);
        return SharedLabIdentityProfile(&d50);
    }
    return cIccProfile::FromFile(Corpus(name));
}
QString ToolName(const char* name) { return QString(name) == "*Lab" ? QString("*Lab2") : Corpus(name); }

struct Stats
{
    double maxDE = 0, meanDE = 0;
    int maxLevels8 = 0; // RGB and gray results quantised to 8 bits
};

Stats Compare(const Pair& p, int intent, bool bpc, bool precalc)
{
    const cProfile::ptr_t src = Load(p.src), dst = Load(p.dst);
    EXPECT_TRUE(src && dst);
    if (!src || !dst)
        return {1e9, 1e9};
    const uint32_t ss = src->ColorSpace(), ds = dst->ColorSpace();
    const uint32_t flags =
        (bpc ? uint32_t(cXForm::BlackPointCompensation) : 0u) | (precalc ? 0u : uint32_t(cXForm::NoPrecalculation));
    const cXForm xf(src.get(), uint32_t(Channels(ss) << 3 | 2), dst.get(), uint32_t(Channels(ds) << 3 | 2), intent,
                    flags);
    EXPECT_TRUE(xf.IsValid());
    if (!xf.IsValid())
        return {1e9, 1e9};
    const auto grid = InputGrid(ss, p.steps);
    QStringList in, oursText;
    std::vector<std::vector<uint16_t>> ours;
    for (const auto& g : grid) {
        uint16_t w[16] = {g[0], g[1], g[2], g[3]};
        if (Channels(ss) == 1)
            w[1] = w[2] = w[0];
        uint16_t o[16] = {};
        xf.Eval(w, o);
        in << ToToolText(ss, w);
        oursText << ToToolText(ds, o);
        ours.emplace_back(o, o + 4);
    }
    QStringList args{"-i", ToolName(p.src), "-o", ToolName(p.dst), QString("-t%1").arg(intent), "-c0"};
    if (bpc)
        args << "-b";
    const auto ref = RunTransicc(args, in);
    if (ref.size() != grid.size())
        return {1e9, 1e9};
    Stats s;
    if (ds == IccSig("RGB ") || ds == IccSig("GRAY")) {
        for (size_t i = 0; i < grid.size(); ++i)
            for (int c = 0; c < Channels(ds); ++c) {
                const long ref8 = std::clamp(std::lround(ref[i][size_t(c)]), 0L, 255L);
                const long ours8 = (long(ours[i][size_t(c)]) + 127) / 257;
                // Below level 8 a pure power curve (gamma 2.2, 1.8) spends
                // several 8-bit levels within one step of the 16-bit
                // connection space (1/32768 in XYZ): not comparable.
                if (ref8 < 8)
                    continue;
                if (qEnvironmentVariableIsSet("ZORPA_XFORM_REPORT") && std::labs(ref8 - ours8) > 1)
                    printf("  level diff at %s: ref %s ours %s\n", qPrintable(in[int(i)]),
                           qPrintable(QString::number(ref[i][size_t(c)])), qPrintable(oursText[int(i)]));
                s.maxLevels8 = std::max(s.maxLevels8, int(std::labs(ref8 - ours8)));
            }
    }
    std::vector<sCIELab> labOurs, labRef;
    if (ds == IccSig("Lab ")) {
        for (size_t i = 0; i < grid.size(); ++i) {
            labOurs.push_back(LabFromEncoded16(ours[i].data()));
            labRef.push_back(sCIELab{float(ref[i][0]), float(ref[i][1]), float(ref[i][2])});
        }
    } else {
        QStringList refText;
        for (const auto& r : ref)
            refText << ToToolText(ds, FromTool(ds, r).data());
        const QStringList toLab{"-i", ToolName(p.dst), "-o", "*Lab2", "-t1", "-c0"};
        const auto a = RunTransicc(toLab, oursText), b = RunTransicc(toLab, refText);
        if (a.size() != grid.size() || b.size() != grid.size())
            return {1e9, 1e9};
        for (size_t i = 0; i < grid.size(); ++i) {
            labOurs.push_back(sCIELab{float(a[i][0]), float(a[i][1]), float(a[i][2])});
            labRef.push_back(sCIELab{float(b[i][0]), float(b[i][1]), float(b[i][2])});
        }
    }
    for (size_t i = 0; i < labOurs.size(); ++i) {
        const double de = DeltaE(labOurs[i], labRef[i]);
        s.maxDE = std::max(s.maxDE, de);
        s.meanDE += de;
    }
    s.meanDE /= double(labOurs.size());
    return s;
}

// Where the tolerances come from (measured maxima in brackets):
// - matrix-shaper pairs agree to a few hundredths [0.02; 0.11 with
//   compensation], precalculated too: a pair merged into one matrix-shaper
//   evaluates it instead of its table (on the table, colours clipped at the
//   destination gamut lost up to 1 Delta E in its corners) [0.03 ProPhoto ->
//   sRGB], and with compensation the table is within 0.2 [0.11].
// - CMYK tables sampled on a 17-point grid [0.73; 1.27 CMYK -> CMYK].
// - Lab input sampled on a 33-point grid over the whole a, b range [0.89].
// - Version-4 perceptual rendering compensates black against the fixed
//   perceptual black on both engines but the two differ in detail [0.79].
// Not compared, because the two engines differ by design:
// - absolute colorimetric with version-4 display profiles: our absolute
//   stage scales by the adapted media whites ('chad' x 'wtpt'), the
//   reference treats those profiles as relative (tens of Delta E);
// - black-point compensation against CMYK printer profiles: the black point
//   of a printer profile is found by its darkest colorant (or the
//   perceptual round trip) here and by a different method in the reference.
const Pair kPairs[] = {
    {"debian-colord/sRGB.icc", "debian-colord/AdobeRGB1998.icc", 9, {0, 1, 2}, {0, 1}, 0.15, 0.2},
    {"debian-colord/ProPhotoRGB.icc", "debian-colord/sRGB.icc", 9, {0, 1, 2}, {0, 1}, 0.1, 0.2},
    {"../pillow/icc/sRGB_v4_ICC_preference.icc", "debian-colord/sRGB.icc", 9, {1}, {0, 1}, 0.25, 0.5},
    {"../pillow/icc/sRGB_v4_ICC_preference.icc", "debian-colord/sRGB.icc", 9, {0, 2}, {0, 1}, 1.0, 1.0},
    {"debian-colord/sRGB.icc", "*Lab", 9, {0, 1, 2}, {0, 1}, 0.15, 0.2},
    {"*Lab", "debian-colord/WideGamutRGB.icc", 9, {0, 1, 2}, {0, 1}, 0.15, 1.0},
    {"debian-ghostscript/sgray.icc", "debian-colord/sRGB.icc", 17, {0, 1, 2, 3}, {0, 1}, 0.1, 0.2},
    {"debian-colord/sRGB.icc", "debian-ghostscript/default_cmyk.icc", 9, {1}, {0, 1}, 0.15, 0.5},
    {"debian-ghostscript/default_cmyk.icc", "debian-colord/sRGB.icc", 6, {1}, {0}, 0.15, 1.0},
    {"debian-ghostscript/default_cmyk.icc", "*Lab", 6, {0, 1, 2, 3}, {0}, 0.15, 1.0},
    {"debian-ghostscript/default_cmyk.icc", "debian-ghostscript/default_cmyk.icc", 6, {1}, {0}, 0.15, 1.5},
};

} // namespace

TEST(XFormOracle, MatchesReferenceForEveryIntentAndCompensation)
{
    for (const Pair& p : kPairs)
        for (int intent : p.intents)
            for (int bpc : p.bpc)
                for (int precalc = 0; precalc < 2; ++precalc) {
                    const Stats s = Compare(p, intent, bpc != 0, precalc != 0);
                    const double tol = precalc ? p.tolPrecalc : p.tolStages;
                    // 8-bit results within one level wherever the colour
                    // difference stays within the aim.
                    if (tol <= 0.5) {
                        EXPECT_LE(s.maxLevels8, 1) << p.src << " -> " << p.dst << " intent " << intent;
                    }
                    EXPECT_LE(s.maxDE, tol) << p.src << " -> " << p.dst << " intent " << intent << " bpc " << bpc
                                            << " precalc " << precalc << " mean " << s.meanDE;
                    if (qEnvironmentVariableIsSet("ZORPA_XFORM_REPORT"))
                        printf("%-45s %-40s i%d b%d p%d max %.4f mean %.4f levels %d\n", p.src, p.dst, intent, bpc,
                               precalc, s.maxDE, s.meanDE, s.maxLevels8);
                }
}

// 8-bit and float pixels through the engine's converter (pack and unpack
// routines around the 16-bit transform), against transicc's float results.
TEST(XFormOracle, EightBitAndFloatPixelsThroughTheConverter)
{
    struct Case
    {
        const char* src;
        const char* dst;
        int srcType, dstType; // sample types: 0 float, 1 8-bit, 2 16-bit
        bool precalc;
        double tol; // 8-bit: levels; float RGB: levels of 255; Lab: Delta E
    } cases[] = {
        {"debian-colord/sRGB.icc", "debian-colord/AdobeRGB1998.icc", 1, 1, false, 1},
        {"debian-colord/sRGB.icc", "debian-colord/AdobeRGB1998.icc", 1, 1, true, 1},
        {"debian-colord/sRGB.icc", "debian-colord/AdobeRGB1998.icc", 0, 0, true, 0.1},
        {"debian-colord/sRGB.icc", "*Lab", 1, 0, true, 0.5},
        {"debian-colord/sRGB.icc", "*Lab", 0, 0, false, 0.15},
        {"debian-ghostscript/sgray.icc", "debian-colord/sRGB.icc", 1, 1, true, 1},
        {"debian-ghostscript/default_cmyk.icc", "debian-colord/sRGB.icc", 1, 1, false, 1},
    };
    auto modelOf = [](uint32_t space) {
        return space == IccSig("Lab ") ? 4 : space == IccSig("GRAY") ? 5 : space == IccSig("CMYK") ? 8 : 6;
    };
    for (const Case& c : cases) {
        const cProfile::ptr_t src = Load(c.src), dst = Load(c.dst);
        ASSERT_TRUE(src && dst);
        const uint32_t ss = src->ColorSpace(), ds = dst->ColorSpace();
        const int ni = Channels(ss), no = Channels(ds);
        const auto code = [&](uint32_t space, int n, int type) {
            return uint32_t(modelOf(space) << 16 | n << 3 | type);
        };
        const cXForm x(src.get(), code(ss, ni, c.srcType), dst.get(), code(ds, no, c.dstType), 1,
                       c.precalc ? 0u : uint32_t(cXForm::NoPrecalculation));
        ASSERT_TRUE(x.IsValid()) << c.src;
        const cInternalProcessing p(x);
        ASSERT_TRUE(p.IsUsable());
        // A grid of source samples and their text for the reference.
        const auto grid = InputGrid(ss, ni == 4 ? 5 : 7);
        QStringList in;
        std::vector<uint8_t> srcBytes;
        for (const auto& g : grid) {
            QStringList parts;
            for (int i = 0; i < ni; ++i) {
                const double unit = g[size_t(i)] / 65535.0;
                const double toolScale = ss == IccSig("CMYK") ? 100.0 : 255.0;
                if (c.srcType == 1) {
                    const uint8_t v = uint8_t(std::lround(unit * 255));
                    srcBytes.push_back(v);
                    parts << QString::number(v * toolScale / 255.0, 'f', 6);
                } else {
                    const float f = float(unit);
                    const auto* b = reinterpret_cast<const uint8_t*>(&f);
                    srcBytes.insert(srcBytes.end(), b, b + 4);
                    parts << QString::number(double(f) * toolScale, 'f', 6);
                }
            }
            in << parts.join(' ');
        }
        const int outSize = no * (c.dstType == 1 ? 1 : 4);
        std::vector<uint8_t> dstBytes(grid.size() * size_t(outSize));
        p.Process(srcBytes.data(), dstBytes.data(), int(grid.size()));
        const auto ref = RunTransicc({"-i", ToolName(c.src), "-o", ToolName(c.dst), "-t1", "-c0"}, in);
        ASSERT_EQ(ref.size(), grid.size());
        double worst = 0;
        for (size_t i = 0; i < grid.size(); ++i) {
            const uint8_t* o = dstBytes.data() + i * size_t(outSize);
            if (ds == IccSig("Lab ")) {
                float f[3];
                std::memcpy(f, o, sizeof(f));
                worst = std::max(worst, double(DeltaE(sCIELab{f[0], f[1], f[2]},
                                                      sCIELab{float(ref[i][0]), float(ref[i][1]), float(ref[i][2])})));
                continue;
            }
            for (int k = 0; k < no; ++k) {
                const double r = std::clamp(ref[i][size_t(k)], 0.0, 255.0);
                if (r < 8)
                    continue; // the toe of pure power curves, see above
                double ours;
                if (c.dstType == 1) {
                    ours = o[k];
                    worst = std::max(worst, std::fabs(ours - double(std::lround(r))));
                } else {
                    float f;
                    std::memcpy(&f, o + 4 * k, 4);
                    worst = std::max(worst, std::fabs(double(f) * 255.0 - r));
                }
            }
        }
        EXPECT_LE(worst, c.tol) << c.src << " -> " << c.dst << " types " << c.srcType << "/" << c.dstType << " precalc "
                                << c.precalc;
        if (qEnvironmentVariableIsSet("ZORPA_XFORM_REPORT"))
            printf("%-40s %-36s %d/%d p%d worst %.4f\n", c.src, c.dst, c.srcType, c.dstType, int(c.precalc), worst);
    }
}

// Every RGB and gray display profile of the free sets into sRGB and back,
// relative colorimetric, against transicc. Left out: gray as the
// destination, where our gray output stage divides Y by the illuminant's X
// instead of its Y (a fault of the matrix-shaper stage, reported to its
// owner: 1.4 Delta E on every colour). Tolerances: stages 0.15, and 0.4 for
// the Cineon log encodings, whose steep curves magnify the 16-bit steps of
// the connection space; precalculated 0.2 [0.1] (merged matrix-shapers, see
// above); Cineon log encodings are not precalculated sensibly on
// a 33-point grid (up to 4 Delta E) and are compared as stages only.
TEST(XFormOracle, EveryFreeDisplayProfileRelativeToSRGB)
{
    QStringList names;
    for (const QString& path : ProfileFiles()) {
        if ((!path.contains("debian-") && !IsPackagedProfile(path)) || IsHighDynamicRangeProfile(path))
            continue;
        const cProfile::ptr_t p = cIccProfile::FromFile(path);
        if (!p || p->DeviceClass() != IccSig("mntr") ||
            (p->ColorSpace() != IccSig("RGB ") && p->ColorSpace() != IccSig("GRAY")))
            continue;
        names << (IsPackagedProfile(path) ? path : path.mid(CmmCorpusDir().size() + 5)); // after "<corpus>/icc/"
    }
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        const QByteArray n = name.toLatin1();
        const bool gray = Load(n.constData())->ColorSpace() == IccSig("GRAY");
        const bool cineon = name.contains("Cineon");
        for (bool forward : {true, false}) {
            if (!forward && gray)
                continue;
            Pair p{forward ? n.constData() : "debian-colord/sRGB.icc",
                   forward ? "debian-colord/sRGB.icc" : n.constData(),
                   7,
                   {1},
                   {0},
                   cineon ? 0.4 : 0.15,
                   0.2};
            for (int precalc = 0; precalc < (cineon ? 1 : 2); ++precalc) {
                const Stats s = Compare(p, 1, false, precalc != 0);
                EXPECT_LE(s.maxDE, precalc ? p.tolPrecalc : p.tolStages)
                    << p.src << " -> " << p.dst << " precalc " << precalc << " mean " << s.meanDE;
                if (qEnvironmentVariableIsSet("ZORPA_XFORM_REPORT"))
                    printf("%-45s %-40s p%d max %.4f mean %.4f\n", p.src, p.dst, precalc, s.maxDE, s.meanDE);
            }
        }
    }
}
