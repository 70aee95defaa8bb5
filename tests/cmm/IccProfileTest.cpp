// The shared engine profile: header queries through the abstract profile,
// the checked way back to the profile data, the ICC bytes for embedding
// (also from several threads at once) and the profile queries of transform
// creation.
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

class ForeignProfile : public cProfile
{
public:
    uint32_t ColorSpace() const override { return kSpaceRgb; }
};

} // namespace

TEST(IccProfile, AbstractQueriesAndBytesDescribeTheProfile)
{
    const cProfile::ptr_t p = cIccProfile::FromFile(CmmCorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ColorSpace(), kSpaceCmyk);
    EXPECT_EQ(p->DeviceClass(), IccSig("prtr"));
    EXPECT_EQ(p->ConnectionSpace(), IccSig("Lab "));
    EXPECT_FALSE(p->Description().isEmpty());
    // The bytes read back as the same profile, from every thread alike.
    std::vector<QByteArray> bytes(6);
    std::vector<std::thread> threads;
    for (auto& b : bytes)
        threads.emplace_back([&p, &b] { b = p->IccBytes(); });
    for (auto& t : threads)
        t.join();
    for (const QByteArray& b : bytes)
        EXPECT_EQ(b, bytes[0]);
    const cProfile::ptr_t again = cIccProfile::FromMemory(bytes[0].constData(), int32_t(bytes[0].size()));
    ASSERT_TRUE(again);
    const cProfileData &a = *IccData(p), &b = *IccData(again);
    EXPECT_EQ(a.colorSpace, b.colorSpace);
    EXPECT_EQ(a.TagCount(), b.TagCount());
    EXPECT_TRUE(b.HasTag(IccSig("B2A1")));
}

TEST(IccProfile, DownCastRefusesWhatIsNotAnEngineProfile)
{
    EXPECT_EQ(IccData(nullptr), nullptr);
    LogCapture log;
    const cProfile::ptr_t foreign(new ForeignProfile);
    EXPECT_EQ(IccData(foreign), nullptr);
    EXPECT_TRUE(log.Contains("not an engine profile"));
    EXPECT_FALSE(cIccProfile::FromMemory("not a profile", 13));
    EXPECT_FALSE(cIccProfile::Wrap(nullptr));
}

TEST(IccProfile, QueriesOfTransformCreation)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), lab = SharedLabIdentityProfile(nullptr);
    const cProfile::ptr_t cmyk = cIccProfile::FromFile(CmmCorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && lab && cmyk);
    EXPECT_TRUE(IsMatrixShaper(*IccData(srgb)));
    EXPECT_FALSE(IsMatrixShaper(*IccData(cmyk)));
    EXPECT_EQ(PcsKind(*IccData(srgb)), 0);
    EXPECT_EQ(PcsKind(*IccData(lab)), 1);
    // A matrix-shaper supports every intent; a table profile those it has.
    for (int intent = 0; intent < 4; ++intent)
        EXPECT_TRUE(SupportsIntent(*IccData(srgb), intent, 1));
    EXPECT_TRUE(SupportsIntent(*IccData(cmyk), 2, 0));
    EXPECT_FALSE(SupportsIntent(*IccData(cmyk), 2, 2)); // no 'pre2'
    LogCapture log;
    EXPECT_FALSE(SupportsIntent(*IccData(cmyk), 0, 3));
    EXPECT_TRUE(log.Contains("Unexpected direction 3"));
    EXPECT_EQ(IntentTag(3, 0), IccSig("A2B1"));
    EXPECT_EQ(IntentTag(4, 0), 0u);
    // A printer profile without 'chad' or the embedded flag keeps its white.
    const sMatrix3 printer = AdaptationMatrix(*IccData(cmyk));
    EXPECT_EQ(printer, kIdentityMatrix3);
}
