// Matrix-shaper and PCS conversion stages. The matrix-shaper input stage of
// every RGB and gray matrix-shaper sample profile is compared with transicc
// converting the same device values to PCS XYZ.
#include "CmmTestUtil.h"
#include "fuzz/ProfileWalk.h"

#include "cmm/Adaptation.h"
#include "cmm/MatShaper.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

// The tags a shaper needs, read from a parsed profile and kept alive.
struct ShaperSource
{
    // The pointers in view are taken from the values held in this map, so a shaper source has to
    // outlive each use of its view. Map nodes keep their place when other entries are added.
    std::map<uint32_t, TagValue> tags;
    sMatShaperTags view;

    // Reads every tag first and only then looks up the ones a shaper uses. A tag the profile lacks
    // leaves a null pointer in view, and the builders answer that with a shaper that is not
    // usable, so no check is needed here.
    explicit ShaperSource(const ParsedProfile& p)
    {
        // Where a signature occurs twice in the tag table, the later entry replaces the earlier
        // one.
        for (const sTagEntry& e : p.tags)
            tags[e.signature] = ReadTag(p, e);
        view.colorSpace = p.header.colorSpace;
        view.pcs = p.header.pcs;
        view.illuminant = XYZFromFixed(p.header.illuminant);
        const char* trc[3] = {"rTRC", "gTRC", "bTRC"};
        const char* col[3] = {"rXYZ", "gXYZ", "bXYZ"};
        for (int i = 0; i < 3; ++i) {
            view.trc[i] = Get<cToneCurve>(trc[i]);
            view.colorant[i] = Get<sCIEXYZ>(col[i]);
        }
        view.grayTrc = Get<cToneCurve>("kTRC");
    }
    // Returns null both for a tag that is absent and for one whose value tests false after
    // reading. The name must have at least four characters, since exactly four are read; they are
    // copied into a terminated array of the same shape as the literals given to IccSig elsewhere.
    template <typename T>
    const T* Get(const char* s)
    {
        const char z[5] = {s[0], s[1], s[2], s[3], 0};
        auto it = tags.find(IccSig(z));
        return it != tags.end() && it->second ? &it->second.as<T>() : nullptr;
    }
};

sCIEXYZ Xyz16(const uint16_t w[3]) { return XYZFromEncoded16(w); }

} // namespace

TEST(CmmMatShaper, DocumentedStageEnds)
{
    // An input stage takes device words, where 0xFFFF is 1.0, and gives XYZ words with 15 fraction
    // bits, where 1.0 is 0x8000. With the identity matrix and no curves, white therefore comes out
    // as 0x8000 and not as 0xFFFF.
    const sMatShaper in(kIdentityMatrix3, nullptr, sMatShaper::kInputDevice);
    ASSERT_EQ(in.flags, sMatShaper::kInputDevice);
    uint16_t out[3];
    const uint16_t white[3] = {0xFFFF, 0xFFFF, 0xFFFF}, black[3] = {0, 0, 0};
    in.Eval(white, out);
    EXPECT_EQ(out[0], 0x8000);
    in.Eval(black, out);
    EXPECT_EQ(out[0], 0);
    // Without flags the scales are the other way round: XYZ words come in and full-range words go
    // out. 0x8000 is 1.0 and gives 0xFFFF; 0x9000 is 1.125 and 0xFFFF nearly 2.0, and both must
    // clip rather than wrap.
    const sMatShaper outStage(kIdentityMatrix3, nullptr, 0);
    const uint16_t one[3] = {0x8000, 0x9000, 0xFFFF};
    outStage.Eval(one, out);
    EXPECT_EQ(out[0], 0xFFFF);
    EXPECT_EQ(out[1], 0xFFFF);
    EXPECT_EQ(out[2], 0xFFFF);
    // First curves without both device flags is a combination no builder makes.
    cToneCurve g[3];
    const float gamma = 2.0f;
    for (cToneCurve& c : g)
        c.FromParametric(256, 1, &gamma, 1);
    const sMatShaper bad(kIdentityMatrix3, g, nullptr, sMatShaper::kInputDevice);
    EXPECT_FALSE(bad.IsUsable());
}

TEST(CmmMatShaper, SmeltingIdenticalProfilesIsANoOp)
{
    // The three colorants add up to about 0.9643, 1.0000, 0.8251, the D50 white, and are
    // independent, so their matrix has an inverse.
    const sCIEXYZ r{0.4361f, 0.2225f, 0.0139f}, gg{0.3851f, 0.7169f, 0.0971f}, b{0.1431f, 0.0606f, 0.7141f};
    cToneCurve lin[3];
    // Two entries, 0 and full scale, make a straight line, so neither direction of the curve adds
    // rounding of its own.
    for (cToneCurve& c : lin)
        c.table = {0, 0xFFFF};
    sMatShaperTags p;
    p.colorSpace = IccSig("RGB ");
    p.pcs = IccSig("XYZ ");
    for (int i = 0; i < 3; ++i)
        p.trc[i] = &lin[i];
    p.colorant[0] = &r, p.colorant[1] = &gg, p.colorant[2] = &b;
    // Using one profile on both sides multiplies the colorant matrix by its own inverse. The
    // result goes from device to device, which is why both flags are expected, and the words must
    // come back exactly, without a tolerance.
    const sMatShaper s = SmeltMatShaper(p, p);
    ASSERT_TRUE(s.IsUsable());
    EXPECT_EQ(s.flags, sMatShaper::kInputDevice | sMatShaper::kOutputDevice);
    // 4369 is 65535 / 15, so sixteen values are tried and the last is exactly 0xFFFF. The counter
    // is 32 bits wide because a 16-bit one would wrap and never end the loop. The three components
    // differ, so channels that leak into each other show up.
    for (uint32_t v = 0; v <= 0xFFFF; v += 4369) {
        const uint16_t in[3] = {uint16_t(v), uint16_t(0xFFFF - v), uint16_t(v / 2)};
        uint16_t out[3];
        s.Eval(in, out);
        EXPECT_EQ(out[0], in[0]);
        EXPECT_EQ(out[1], in[1]);
        EXPECT_EQ(out[2], in[2]);
    }
    // A single absent curve is enough: it must make the combined stage unusable as well as the
    // input and the output stage built alone.
    sMatShaperTags missing = p;
    missing.trc[1] = nullptr;
    EXPECT_FALSE(SmeltMatShaper(p, missing).IsUsable());
    EXPECT_FALSE(BuildInputMatShaper(missing).IsUsable());
    EXPECT_FALSE(BuildOutputMatShaper(missing).IsUsable());
}

TEST(CmmMatShaper, InputStagesAgreeWithTransicc)
{
    const QStringList files = ProfileFiles();
    int profiles = 0;
    QStringList lines;
    std::vector<std::array<uint16_t, 3>> device;
    // Six by four by six steps give 144 colours. Both lists are filled in the same order, so index
    // k means the same colour in each: transicc reads 0 to 255, and the stage gets that number
    // times 257, for example 255 * 257 = 65535.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 85)
            for (int b = 0; b <= 255; b += 51) {
                lines << QString("%1 %2 %3").arg(r).arg(g).arg(b);
                device.push_back({uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)});
            }
    bool negative = false; // some primary's XYZ has a negative component
    for (const QString& path : files) {
        ParsedProfile p;
        // The header is looked at only after parsing has succeeded, which the order of these
        // conditions ensures.
        if (!ParseProfile(ReadAll(path), p) || p.header.deviceClass != IccSig("mntr") ||
            p.header.pcs != IccSig("XYZ ") || p.header.colorSpace != IccSig("RGB "))
            continue;
        ShaperSource src(p);
        const sMatShaper s = BuildInputMatShaper(src.view);
        if (!s.IsUsable())
            continue; // a LUT-based display profile
        const auto ref = RunTransicc({"-i" + path, "-o*XYZ", "-t1"}, lines);
        ASSERT_EQ(ref.size(), device.size()) << path.toStdString();
        for (size_t k = 0; k < device.size(); ++k) {
            uint16_t out[3];
            s.Eval(device[k].data(), out);
            const sCIEXYZ got = Xyz16(out);
            ASSERT_EQ(ref[k].size(), 3u);
            // The reference is unbounded; the words hold 0 .. 1.99997 (the
            // reference's own 16-bit XYZ clips alike: ACEScg's red has Z
            // -0.0036), the wide values of the stage keep the rest.
            double clipped[3];
            // transicc prints XYZ on a scale of 100, so 96.42 stands for 0.9642. The upper limit
            // is the largest word, 65535 / 32768.
            for (int i = 0; i < 3; ++i)
                clipped[i] = std::clamp(ref[k][size_t(i)] / 100.0, 0.0, 65535.0 / 32768.0);
            // XYZ16 holds 1/32768 steps; the curves are 4096-entry tables.
            ASSERT_NEAR(got.X, clipped[0], 2.5e-3) << path.toStdString() << " " << lines[int(k)].toStdString();
            ASSERT_NEAR(got.Y, clipped[1], 2.5e-3) << path.toStdString() << " " << lines[int(k)].toStdString();
            ASSERT_NEAR(got.Z, clipped[2], 2.5e-3) << path.toStdString() << " " << lines[int(k)].toStdString();
            int32_t wide[3];
            // Wide values have 16 fraction bits and a sign, so they are compared with the
            // reference unclipped, negative components included.
            ASSERT_TRUE(s.EvalToWide(device[k].data(), wide));
            for (int i = 0; i < 3; ++i) {
                ASSERT_NEAR(wide[i] / 65536.0, ref[k][size_t(i)] / 100.0, 2.5e-3)
                    << path.toStdString() << " " << lines[int(k)].toStdString() << " component " << i;
                // Within range the words are the wide values' steps.
                if (wide[i] >= 0 && wide[i] < 0x20000) {
                    ASSERT_EQ(out[i], uint16_t(wide[i] >> 1)) << path.toStdString();
                }
            }
            negative = negative || wide[0] < 0 || wide[1] < 0 || wide[2] < 0;
        }
        ++profiles;
    }
    // These two checks keep the test from passing emptily: enough profiles must have got past the
    // filters above, and at least one colour must have gone below zero.
    EXPECT_GE(profiles, 30);
    EXPECT_TRUE(negative);
}

TEST(CmmMatShaper, OutputStageInvertsTheInputStage)
{
    ParsedProfile p;
    ASSERT_TRUE(ParseProfile(ReadAll(CmmCorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc"), p));
    ShaperSource src(p);
    const sMatShaper in = BuildInputMatShaper(src.view), out = BuildOutputMatShaper(src.view);
    ASSERT_TRUE(in.IsUsable());
    ASSERT_TRUE(out.IsUsable());
    // Each channel takes 16, 64, 112, 160 and 208, which leaves out black. There the inverse of a
    // gamma curve is steep, and one XYZ step becomes many device steps.
    for (int r = 16; r < 256; r += 48)
        for (int g = 16; g < 256; g += 48)
            for (int b = 16; b < 256; b += 48) {
                const uint16_t dev[3] = {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)};
                uint16_t xyz[3], back[3];
                in.Eval(dev, xyz);
                out.Eval(xyz, back);
                // 200 is less than the 257 words between neighbouring 8-bit values.
                for (int i = 0; i < 3; ++i)
                    ASSERT_NEAR(back[i], dev[i], 200) << r << " " << g << " " << b;
            }
}

TEST(CmmMatShaper, GrayProfilesAgreeWithTransicc)
{
    for (const char* name : {"debian-icc-profiles-free/Gray.icc", "debian-ghostscript/sgray.icc"}) {
        const QString path = CmmCorpusDir() + "/icc/" + name;
        ParsedProfile p;
        ASSERT_TRUE(ParseProfile(ReadAll(path), p)) << name;
        ShaperSource src(p);
        const sMatShaper s = BuildInputMatShaper(src.view);
        ASSERT_TRUE(s.IsUsable()) << name;
        QStringList lines;
        for (int v = 0; v <= 255; v += 15)
            lines << QString::number(v);
        const auto ref = RunTransicc({"-i" + path, "-o*XYZ", "-t1"}, lines);
        ASSERT_EQ(ref.size(), size_t(lines.size()));
        for (int k = 0; k < lines.size(); ++k) {
            const uint16_t w = uint16_t(lines[k].toInt() * 257);
            // The gray value fills all three words, the same form in which the unpack routines
            // deliver a gray sample.
            const uint16_t in[3] = {w, w, w};
            uint16_t out[3];
            s.Eval(in, out);
            EXPECT_NEAR(Xyz16(out).Y, ref[size_t(k)][1] / 100.0, 2.5e-3) << name << " " << w;
            // X is checked as well because the D50 white has X 0.9642 and Y 1: a stage giving
            // equal components would pass for Y and fail here.
            EXPECT_NEAR(Xyz16(out).X, ref[size_t(k)][0] / 100.0, 2.5e-3) << name << " " << w;
        }
    }
}

TEST(CmmPcsConversion, PhasesAndNoOps)
{
    const sMatrix3& I = kIdentityMatrix3;
    const sCIEXYZ zero{0, 0, 0};
    sPcsConversion s;
    ASSERT_TRUE(ChooseConversion(s, false, kPhaseXYZ, zero, kD50, kD50, I, kPhaseXYZ, zero, kD50, kD50, I, false, 1));
    // A null evaluate marks a conversion with nothing to do. Eval can still be called on it and
    // must then copy the words.
    EXPECT_EQ(s.evaluate, nullptr);
    const uint16_t w[3] = {1, 2, 3};
    uint16_t o[3];
    s.Eval(w, o);
    EXPECT_EQ(o[2], 3);
    // Compensation between equal black points and equal whites is a no-op too.
    const sCIEXYZ black{0.01f, 0.01f, 0.01f};
    ASSERT_TRUE(ChooseConversion(s, false, kPhaseXYZ, black, kD50, kD50, I, kPhaseXYZ, black, kD50, kD50, I, true, 1));
    EXPECT_EQ(s.evaluate, nullptr);
    // XYZ -> Lab: zero stays Lab black, white becomes L 100.
    ASSERT_TRUE(ChooseConversion(s, false, kPhaseXYZ, zero, kD50, kD50, I, kPhaseLab, zero, kD50, kD50, I, false, 1));
    ASSERT_NE(s.evaluate, nullptr);
    const uint16_t z[3] = {0, 0, 0};
    // Lab words put a and b zero at 0x8000 and L 100 at 0xFF00. The tolerance of 40 words below is
    // about 0.06 in L and 0.16 in a.
    s.Eval(z, o);
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[1], 0x8000);
    EXPECT_EQ(o[2], 0x8000);
    uint16_t d50[3];
    XYZToEncoded16(kD50, d50);
    s.Eval(d50, o);
    EXPECT_NEAR(o[0], 0xFF00, 40);
    EXPECT_NEAR(o[1], 0x8000, 40);
    // Lab -> XYZ -> Lab through two stages returns the Lab words.
    sPcsConversion back;
    ASSERT_TRUE(
        ChooseConversion(back, false, kPhaseLab, zero, kD50, kD50, I, kPhaseXYZ, zero, kD50, kD50, I, false, 1));
    // These words are about L 46, a -16, b 16. They go through back first and then through s,
    // which still holds the XYZ to Lab conversion chosen above.
    const uint16_t lab[3] = {30000, 0x7000, 0x9000};
    uint16_t xyz[3], lab2[3];
    back.Eval(lab, xyz);
    s.Eval(xyz, lab2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lab2[i], lab[i], 60);
    // A phase of 2 is neither XYZ nor Lab and must be refused.
    EXPECT_FALSE(ChooseConversion(s, false, 2, zero, kD50, kD50, I, kPhaseXYZ, zero, kD50, kD50, I, false, 1));
}

TEST(CmmPcsConversion, AbsoluteAndBlackPointScaling)
{
    const sMatrix3& I = kIdentityMatrix3;
    const sCIEXYZ zero{0, 0, 0};
    const sCIEXYZ paper{0.85f, 0.88f, 0.70f};
    sPcsConversion s;
    // Absolute: XYZ scales by the ratio of the media whites.
    ASSERT_TRUE(ChooseConversion(s, true, kPhaseXYZ, zero, paper, kD50, I, kPhaseXYZ, zero, kD50, kD50, I, false, 1));
    ASSERT_NE(s.evaluate, nullptr);
    uint16_t in[3], out[3];
    XYZToEncoded16({0.5f, 0.5f, 0.5f}, in);
    s.Eval(in, out);
    // X becomes 0.5 * 0.85 / 0.9642, about 0.4408. Y needs no divisor because the Y of D50 is 1.
    EXPECT_NEAR(XYZFromEncoded16(out).X, 0.5 * 0.85 / 0.9642, 1e-4);
    EXPECT_NEAR(XYZFromEncoded16(out).Y, 0.5 * 0.88, 1e-4);
    // Black-point compensation maps the source black to the destination
    // black and keeps white.
    const sCIEXYZ bIn{0.02f, 0.02f, 0.02f}, bOut{0.005f, 0.005f, 0.005f};
    // A straight line per component through both points does this. For Y the slope is (1 - 0.005)
    // / (1 - 0.02), about 1.0153, and the offset about -0.0153, so 0.02 goes to 0.005 and 1 stays
    // 1.
    ASSERT_TRUE(ChooseConversion(s, false, kPhaseXYZ, bIn, kD50, kD50, I, kPhaseXYZ, bOut, kD50, kD50, I, true, 1));
    ASSERT_NE(s.evaluate, nullptr);
    XYZToEncoded16(bIn, in);
    s.Eval(in, out);
    EXPECT_NEAR(XYZFromEncoded16(out).Y, 0.005, 1e-4);
    XYZToEncoded16(kD50, in);
    s.Eval(in, out);
    EXPECT_NEAR(XYZFromEncoded16(out).Y, 1.0, 1e-4);
    // A black point equal to the illuminant in a component must not divide
    // by zero: that component passes unchanged.
    const sCIEXYZ odd{0.9642f, 0.02f, 0.02f};
    ASSERT_TRUE(ChooseConversion(s, false, kPhaseXYZ, odd, kD50, kD50, I, kPhaseXYZ, bOut, kD50, kD50, I, true, 1));
    // In fixed point with 16 fraction bits 0x10000 is a factor of 1.0.
    EXPECT_EQ(s.matrix[0], 0x10000);
    EXPECT_EQ(s.offset[0], 0);
    // Infinity or NaN converted to a 32-bit integer comes out as INT32_MIN on x86, so that value
    // would betray a division by zero.
    for (int32_t v : s.matrix)
        EXPECT_NE(v, INT32_MIN);
}
