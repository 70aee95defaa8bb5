// The device-to-PCS tables of the sample LUT profiles (8- and 16-bit tables,
// version-4 A-to-B tables; RGB, CMYK and Lab inputs) evaluated on device
// values and compared with transicc converting the same values to Lab.
#include "CmmTestUtil.h"
#include "fuzz/ProfileWalk.h"

#include "cmm/ColorMath.h"
#include "cmm/LUT.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

TEST(CmmLutProfiles, AToBTablesAgreeWithTransicc)
{
    struct Case
    {
        const char* file;
        double maxDeltaE;
    } cases[] = {
        // Observed worst differences are a tenth of these limits or less,
        // except for the 8-bit RGB table, whose 8-bit input curves round
        // differently in float and in 16-bit evaluation.
        {"lcms/test1.icc", 0.05},                      // CMYK, 8/16-bit tables
        {"lcms/test2.icc", 0.05},                      // CMYK
        {"debian-ghostscript/default_cmyk.icc", 0.05}, // CMYK
        {"lcms/test3.icc", 0.8},                       // RGB, 8-bit table
        {"lcms/test4.icc", 0.2},                       // RGB, version-4 A-to-B
        {"debian-icc-profiles-free/ITULab.icc", 0.05}, // Lab -> Lab
        {"debian-ghostscript/lab.icc", 0.05},          // Lab, 8-bit
    };
    for (const Case& c : cases) {
        const QString path = CmmCorpusDir() + "/icc/" + c.file;
        ParsedProfile p;
        ASSERT_TRUE(ParseProfile(ReadAll(path), p)) << c.file;
        ASSERT_EQ(p.header.pcs, IccSig("Lab ")) << c.file;
        const sTagEntry* a2b = nullptr;
        for (const sTagEntry& e : p.tags)
            if (e.signature == IccSig("A2B1") || (!a2b && e.signature == IccSig("A2B0")))
                a2b = &e;
        ASSERT_NE(a2b, nullptr) << c.file;
        const TagValue v = ReadTag(p, *a2b);
        ASSERT_TRUE(v) << c.file;
        const cLUT& t = v.as<cLUT>();
        ASSERT_TRUE(t.IsUsable()) << c.file;

        const int channels = ChannelsOfColorSpace(p.header.colorSpace);
        const bool lab = p.header.colorSpace == IccSig("Lab ");
        QStringList lines;
        std::vector<std::array<uint16_t, 4>> words;
        uint32_t seed = 77;
        for (int k = 0; k < 150; ++k) {
            std::array<double, 4> x{};
            for (int i = 0; i < channels; ++i) {
                seed = seed * 1664525u + 1013904223u;
                x[size_t(i)] = k == 0 ? 0.0 : k == 1 ? 1.0 : (seed >> 8) / double(1 << 24);
            }
            std::array<uint16_t, 4> w{};
            QStringList parts;
            if (lab) {
                // transicc takes Lab as numbers; the table takes the
                // version-2 Lab encoding of the profile's PCS side.
                const sCIELab in{float(x[0] * 100), float(x[1] * 200 - 100), float(x[2] * 200 - 100)};
                uint16_t e[3];
                LabToEncoded16(in, e);
                std::copy(e, e + 3, w.begin());
                const sCIELab exact = LabFromEncoded16(e);
                parts << QString::number(exact.L, 'f', 6) << QString::number(exact.a, 'f', 6)
                      << QString::number(exact.b, 'f', 6);
            } else if (channels == 4) {
                for (int i = 0; i < 4; ++i) {
                    w[size_t(i)] = uint16_t(std::lround(x[size_t(i)] * 65535));
                    parts << QString::number(w[size_t(i)] / 655.35, 'f', 6);
                }
            } else {
                for (int i = 0; i < channels; ++i) {
                    w[size_t(i)] = uint16_t(std::lround(x[size_t(i)] * 255) * 257);
                    parts << QString::number(w[size_t(i)] / 257);
                }
            }
            lines << parts.join(' ');
            words.push_back(w);
        }
        const auto ref = RunTransicc({"-i" + path, "-o*Lab", "-t1"}, lines);
        ASSERT_EQ(ref.size(), words.size()) << c.file;
        double worst = 0;
        for (size_t k = 0; k < words.size(); ++k) {
            uint16_t out[16];
            t.Eval(words[k].data(), out);
            const sCIELab got = LabFromEncoded16(out);
            const sCIELab want{float(ref[k][0]), float(ref[k][1]), float(ref[k][2])};
            worst = std::max(worst, double(DeltaE(got, want)));
            ASSERT_LE(DeltaE(got, want), c.maxDeltaE)
                << c.file << " input " << lines[int(k)].toStdString() << " got " << got.L << " " << got.a << " "
                << got.b << " want " << want.L << " " << want.a << " " << want.b;
        }
        RecordProperty(c.file, std::to_string(worst));
    }
}
