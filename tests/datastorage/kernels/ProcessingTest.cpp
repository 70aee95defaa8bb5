// Processing objects: entries and factories for every type combination,
// refusals with their log lines, opacity clamping and the no-op answer.
#include "OpsTestUtil.h"

#include "datastorage/DsLog.h"
#include "datastorage/kernels/Ops3.h"

#include <gtest/gtest.h>

using namespace Zorpa::DataStorage;
using namespace OpsTest;

namespace {

using Make3 = ProcessingPtr (*)(int, int, int);
using Make4 = ProcessingPtr (*)(int, int, int, int);

// Pairs a factory with the name shown in failure traces. A plain function pointer is enough, as
// the factories listed take exactly the three type codes.
struct Entry3
{
    const char* name;
    Make3 make;
};
const Entry3 kEntries3[] = {
    {"mul", MakeProcessing_mul},
    {"alpha_blend", MakeProcessing_alpha_blend},
    {"copy_not_zero", MakeProcessing_copy_not_zero},
    {"invert_mul", MakeProcessing_invert_mul},
};
struct Entry4
{
    const char* name;
    Make4 make;
};
// The blend factory takes five types, but x1 and a1 must be the same, so the lambda repeats b and
// fits the four-code signature. It captures nothing, which is what lets it convert to Make4.
const Entry4 kEntries4[] = {
    {"mul3", MakeProcessing_mul3},
    {"ipol3", MakeProcessing_ipol3},
    {"blend", [](int a, int b, int c, int d) { return MakeProcessing_blend(a, b, b, c, d); }},
};

} // namespace

TEST(ProcessingFactory, EveryThreeTypeCombinationAnswersItsTypes)
{
    for (const Entry3& e : kEntries3)
        for (int t0 : kTypes)
            for (int t1 : kTypes)
                for (int t2 : kTypes) {
                    SCOPED_TRACE(testing::Message() << e.name << " " << t0 << " " << t1 << " " << t2);
                    ProcessingPtr p = e.make(t0, t1, t2);
                    // Fatal, because the lines below dereference p.
                    ASSERT_TRUE(p);
                    EXPECT_EQ(p->GetArgType(0), t0);
                    EXPECT_EQ(p->GetArgType(1), t1);
                    EXPECT_EQ(p->GetArgType(2), t2);
                    // Asks one past the last argument and one before the first: an index outside
                    // the list answers 0, which none of the supported types uses.
                    EXPECT_EQ(p->GetArgType(3), 0);
                    EXPECT_EQ(p->GetArgType(-1), 0);
                    // p is the sole owner. A higher count would mean that a reference taken while
                    // the object was made is still outstanding.
                    EXPECT_EQ(p->RefCount(), 1);
                }
}

TEST(ProcessingFactory, EveryFourTypeCombinationAnswersItsTypes)
{
    for (const Entry4& e : kEntries4)
        for (int t0 : kTypes)
            for (int t1 : kTypes)
                for (int t2 : kTypes)
                    for (int t3 : kTypes) {
                        SCOPED_TRACE(testing::Message() << e.name << " " << t0 << " " << t1 << " " << t2 << " " << t3);
                        ProcessingPtr p = e.make(t0, t1, t2, t3);
                        ASSERT_TRUE(p);
                        // Compared as std::string, since == on two const char pointers would
                        // compare addresses and not text.
                        const bool blend = std::string(e.name) == "blend";
                        const std::vector<int> want =
                            blend ? std::vector<int>{t0, t1, t1, t2, t3} : std::vector<int>{t0, t1, t2, t3};
                        for (size_t i = 0; i < want.size(); ++i)
                            EXPECT_EQ(p->GetArgType(int(i)), want[i]);
                        // The first index past the end is 5 for blend, whose x1 type appears twice
                        // in the list, and 4 for the others.
                        EXPECT_EQ(p->GetArgType(int(want.size())), 0);
                    }
}

TEST(ProcessingFactory, UnsupportedTypesGiveNullAndOneCriticalLine)
{
    // The cases put a bad code in different positions. The expected line lists the codes as they
    // were passed, valid ones included, and does not say which was refused.
    struct Case
    {
        std::function<ProcessingPtr()> make;
        const char* expected;
    };
    const Case cases[] = {
        {[] { return MakeProcessing_invert_mul(-4, -1, -1); }, "( -4, -1, -1 ) unsupported parameters type"},
        {[] { return MakeProcessing_mul(-1, 3, -2); }, "( -1, 3, -2 ) unsupported parameters type"},
        {[] { return MakeProcessing_copy_not_zero(-1, -1, 0); }, "( -1, -1, 0 ) unsupported parameters type"},
        {[] { return MakeProcessing_alpha_blend(-3, -4, -3); }, "( -3, -4, -3 ) unsupported parameters type"},
        // The fourth type is not printed.
        {[] { return MakeProcessing_ipol3(-1, -1, -1, -4); }, "( -1, -1, -1 ) unsupported parameters type"},
        {[] { return MakeProcessing_mul3(-4, -1, -2, -3); }, "( -4, -1, -2 ) unsupported parameters type"},
        // blend prints destination, x1 and x2 (not a1).
        {[] { return MakeProcessing_blend(-4, -1, -1, -2, -3); }, "( -4, -1, -2 ) unsupported parameters type"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one below covers this refusal alone.
        MessageCapture capture;
        EXPECT_FALSE(c.make());
        // Fatal, because the checks after it index element 0.
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_EQ(capture.messages[0].trimmed(), QString(c.expected));
        EXPECT_EQ(capture.categories[0], "lib.ds");
        EXPECT_EQ(capture.types[0], QtCriticalMsg);
    }
}

TEST(ProcessingFactory, NoLineWhenCriticalIsDisabled)
{
    // lcDs() hands out a const reference, while setEnabled is not const. The category is shared by
    // the whole process, so the change reaches beyond this test until it is undone.
    QLoggingCategory& cat = const_cast<QLoggingCategory&>(lcDs());
    cat.setEnabled(QtCriticalMsg, false);
    MessageCapture capture;
    // EXPECT and not ASSERT: an early return would leave critical messages switched off for the
    // tests that follow.
    EXPECT_FALSE(MakeProcessing_invert_mul(-4, -1, -1));
    cat.setEnabled(QtCriticalMsg, true);
    EXPECT_TRUE(capture.messages.isEmpty());
}

// Both types are supported on their own; only the pair is refused. The single message also shows
// that the line about unsupported types is not printed on top.
TEST(ProcessingFactory, BlendWithMismatchedBackdropTypesIsRefusedNotFatal)
{
    MessageCapture capture;
    EXPECT_FALSE(MakeProcessing_blend(-1, -1, -2, -1, -1));
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_EQ(capture.messages[0].trimmed(), "Assert x1 channelType same as a1 channelType");
}

TEST(ProcessingOpacity, NoOpAndClampingTable)
{
    // {entry, opacity, expected IsNoOp}
    struct Case
    {
        const char* what;
        std::function<ProcessingPtr()> make;
        float opacity;
        bool noOp;
    };
    const auto ab = [] { return MakeProcessing_alpha_blend(-1, -1, -1); };
    const auto ip8 = [] { return MakeProcessing_ipol3(-1, -1, -1, -1); };
    // Differs from ip8 only in the type of the factor, which is enough to move the rounding to 16
    // bits.
    const auto ip16 = [] { return MakeProcessing_ipol3(-1, -1, -1, -2); };
    const auto ipf = [] { return MakeProcessing_ipol3(-3, -3, -3, -3); };
    const auto nb8 = [] { return MakeProcessing_blend(-1, -1, -1, -1, -1); };
    const Case cases[] = {
        {"alpha_blend 0.5", ab, 0.5f, false},
        {"alpha_blend 1.7", ab, 1.7f, true},
        {"alpha_blend -2", ab, -2.0f, true},
        {"alpha_blend 0.999", ab, 0.999f, false},
        // 0.999 * 255 + 0.5 = 255.2: the 8-bit form is full.
        {"ipol3 8 0.999", ip8, 0.999f, true},
        {"ipol3 8 0.001", ip8, 0.001f, true},
        {"ipol3 8 0.5", ip8, 0.5f, false},
        {"ipol3 16 0.999", ip16, 0.999f, false},
        {"ipol3 16 1e-6", ip16, 1e-6f, true},
        {"ipol3 f 0.999", ipf, 0.999f, false},
        {"ipol3 f 1", ipf, 1.0f, true},
        {"blend 8 NaN", nb8, std::nanf(""), true},
        {"blend 8 0.3", nb8, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessingPtr p = c.make();
        p->SetOpacity(c.opacity);
        EXPECT_EQ(p->IsNoOp(), c.noOp);
        // The NaN case is left out because EXPECT_EQ on two NaNs fails even when the value was
        // stored unchanged.
        if (!std::isnan(c.opacity)) {
            EXPECT_EQ(p->opacity, c.opacity); // kept unclamped
        }
    }
    // Fresh objects: alpha_blend starts at full opacity, mul never settles
    // pieces by opacity.
    EXPECT_TRUE(MakeProcessing_alpha_blend(-1, -2, -3)->IsNoOp());
    ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
    EXPECT_FALSE(mul->IsNoOp());
    mul->SetOpacity(0.0f);
    EXPECT_FALSE(mul->IsNoOp());
    // The opacity is still stored, although it has no influence on the answer of mul.
    EXPECT_EQ(mul->opacity, 0.0f);
}

TEST(ProcessingBase, DefaultClassificationNeedsEveryValue)
{
    ProcessingPtr p = MakeProcessing_copy_not_zero(-1, -1, -1);
    // Calls through the base see all overloads, whereas an override in a derived class hides those
    // it does not redeclare.
    BaseDataProcessing& base = *p;
    const uint8_t v = 3;
    // copy_not_zero overrides the three-argument form only; the others keep
    // the base rule.
    EXPECT_EQ(base.ClassifyUniform(&v), -1);
    // One null pointer is enough for 0, whether it is the only one, in the middle or last; with
    // all pointers set the answer is -1.
    EXPECT_EQ(base.ClassifyUniform(nullptr), 0);
    EXPECT_EQ(base.ClassifyUniform(&v, &v, &v), -1);
    EXPECT_EQ(base.ClassifyUniform(&v, nullptr, &v), 0);
    EXPECT_EQ(base.ClassifyUniform(&v, &v, &v, &v), -1);
    EXPECT_EQ(base.ClassifyUniform(&v, &v, &v, &v, nullptr), 0);
}
