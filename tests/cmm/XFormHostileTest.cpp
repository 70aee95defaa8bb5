// Transforms from damaged profiles: sample profiles with bytes changed at
// seeded random places are read (most are refused) and every one that reads
// is used as input and output of transforms, kept as stages and, for a part
// of them, precalculated. Nothing may crash or read outside its tables (run
// it under the sanitizers), and a valid transform evaluates the same twice.
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

TEST(XFormHostile, DamagedProfilesNeverBreakTransformCreationOrEvaluation)
{
    const char* files[] = {"icc/debian-ghostscript/default_cmyk.icc", "pillow/icc/sRGB_v4_ICC_preference.icc",
                           "icc/debian-ghostscript/sgray.icc", "icc/debian-colord/AdobeRGB1998.icc"};
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    std::mt19937 rng(20261217);
    int read = 0, valid = 0;
    for (const char* f : files) {
        const QByteArray original = ReadAll(CmmCorpusDir() + "/" + f);
        ASSERT_FALSE(original.isEmpty()) << f;
        for (int m = 0; m < 150; ++m) {
            QByteArray bytes = original;
            const int changes = 1 + int(rng() % 4);
            for (int k = 0; k < changes; ++k) {
                // Mostly inside the tag data, sometimes in header and directory.
                const int at = (rng() % 4 == 0) ? int(rng() % 256) : int(rng() % uint32_t(bytes.size()));
                bytes[at] = char(rng() % 3 == 0 ? 0xFF : rng());
            }
            LogCapture quiet;
            const cProfile::ptr_t p = cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
            if (!p)
                continue;
            ++read;
            const uint32_t space = p->ColorSpace();
            const int n = ChannelsOfColorSpace(space);
            if (n < 1 || n > 15)
                continue;
            const uint32_t bare = uint32_t(n << 3 | 2);
            const uint32_t flags = (m % 10 == 0) ? 0u : uint32_t(cXForm::NoPrecalculation);
            const int intent = int(rng() % 4);
            const cXForm in(p.get(), bare, srgb.get(), 3 << 3 | 2, intent, flags | cXForm::BlackPointCompensation);
            const cXForm out(srgb.get(), 3 << 3 | 2, p.get(), bare, intent, flags);
            for (const cXForm* x : {&in, &out}) {
                if (!x->IsValid())
                    continue;
                ++valid;
                for (uint16_t v : {uint16_t(0), uint16_t(0x8000), uint16_t(0xFFFF)}) {
                    uint16_t w[16], a[16] = {}, b[16] = {};
                    std::fill(w, w + 16, v);
                    x->Eval(w, a);
                    x->Eval(w, b);
                    for (int i = 0; i < 16; ++i)
                        ASSERT_EQ(a[i], b[i]) << f << " mutation " << m;
                }
            }
        }
    }
    RecordProperty("read", read);
    RecordProperty("valid", valid);
    EXPECT_GT(valid, 50) << "the damage should leave many profiles usable";
}
