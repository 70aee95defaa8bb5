// Every sample profile as the input and as the output of a transform, for
// every intent, kept as stages and precalculated: creation either gives a
// valid transform or an invalid one with a logged reason, and evaluating a
// valid one on extreme and ordinary words stays within the word range and
// gives the same result twice (no reads of undefined memory).
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

uint32_t Bare16(uint32_t space) { return uint32_t(ChannelsOfColorSpace(space) << 3 | 2); }

void Exercise(const cXForm& x, int inChannels, const QString& what)
{
    const uint16_t levels[] = {0, 1, 0x7FFF, 0x8000, 0xFF00, 0xFFFE, 0xFFFF};
    for (uint16_t a : levels)
        for (uint16_t b : {uint16_t(0), uint16_t(0x8000), uint16_t(0xFFFF)}) {
            uint16_t in[16] = {};
            for (int i = 0; i < inChannels; ++i)
                in[i] = i % 2 ? b : a;
            if (inChannels == 1)
                in[1] = in[2] = in[0];
            uint16_t o1[16] = {}, o2[16] = {};
            x.Eval(in, o1);
            x.Eval(in, o2);
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ(o1[i], o2[i]) << what.toStdString();
        }
}

} // namespace

TEST(XFormProfiles, EverySampleProfileBuildsOrRefusesCleanly)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    int built = 0, refused = 0;
    for (const QString& path : ProfileFiles()) {
        const cProfile::ptr_t p = cIccProfile::FromFile(path);
        if (!p)
            continue; // refused profiles are the reader's tests
        const uint32_t space = p->ColorSpace();
        if (ChannelsOfColorSpace(space) > 15)
            continue;
        for (int intent = 0; intent < 4; ++intent)
            for (uint32_t flags : {uint32_t(cXForm::NoPrecalculation), 0u, uint32_t(cXForm::BlackPointCompensation)}) {
                const QString what = QString("%1 intent %2 flags %3").arg(path).arg(intent).arg(flags);
                LogCapture log;
                const cXForm in(p.get(), Bare16(space), srgb.get(), Bare16(IccSig("RGB ")), intent, flags);
                const cXForm out(srgb.get(), Bare16(IccSig("RGB ")), p.get(),
                                 Bare16(p->DeviceClass() == IccSig("link") ? p->ConnectionSpace() : space), intent,
                                 flags);
                for (const cXForm* x : {&in, &out}) {
                    if (x->IsValid()) {
                        ++built;
                        Exercise(*x, ChannelsOfColorSpace(x->entrySpace), what);
                    } else {
                        ++refused;
                        EXPECT_FALSE(log.lines.isEmpty()) << "refused without a reason: " << what.toStdString();
                    }
                }
            }
    }
    EXPECT_GT(built, 200);
    RecordProperty("built", built);
    RecordProperty("refused", refused);
}
