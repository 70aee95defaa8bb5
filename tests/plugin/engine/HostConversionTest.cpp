// The sample conversions between the host's rows and the editor's: the
// published values of the tables, the exact way back of 16-bit samples, and
// floats outside 0..1 clamped instead of wrapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plugin/engine/HostExchange.h"

using namespace Zorpa::Engine;

namespace {

// Each check pushes samples through HostRowToEditor or EditorRowToHost and compares the result
// with fixed numbers or with the starting row. ToEditor and ToHost wrap the two calls for a row of
// one sample. In and Out must fit the type codes passed along: 8, 16 and 32 go with uint8_t,
// uint16_t and float on the host's side, -1, -2 and -3 with the same types on the editor's.
template <class In, class Out>
Out ToEditor(In v, int hostBits, int editorType)
{
    Out out{};
    EXPECT_TRUE(HostRowToEditor(&v, hostBits, &out, editorType, 1));
    return out;
}

template <class In, class Out>
Out ToHost(In v, int editorType, int hostBits)
{
    Out out{};
    EXPECT_TRUE(EditorRowToHost(&v, editorType, &out, hostBits, 1));
    return out;
}

TEST(HostConversion, PublishedValues)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((ToEditor<uint16_t, uint16_t>(32768, 16, -2)), 65535);
    EXPECT_EQ((ToEditor<uint16_t, uint16_t>(40000, 16, -2)), 65535) << "above 32768 counts as 32768";
    EXPECT_FLOAT_EQ((ToEditor<uint16_t, float>(32768, 16, -3)), 1.0f);
    EXPECT_EQ((ToEditor<uint16_t, uint8_t>(32768, 16, -1)), 255);
    EXPECT_EQ((ToEditor<uint8_t, uint16_t>(255, 8, -2)), 65535);
    EXPECT_EQ((ToHost<uint16_t, uint16_t>(65535, -2, 16)), 32768);
    EXPECT_EQ((ToHost<uint8_t, uint16_t>(255, -1, 16)), 32768);
    // Scaled by 32768 / 255, not by 128: 128 * 32768 / 255 is 16448.25, whereas 128 * 128 would be
    // 16384.
    EXPECT_EQ((ToHost<uint8_t, uint16_t>(128, -1, 16)), 16448);
    EXPECT_EQ((ToHost<uint16_t, uint8_t>(65535, -2, 8)), 255);
    // These two values enclose the step from 0 to 1, as 128 / 257 is 0.498 and 130 / 257 is 0.506.
    // Merely dropping the low byte would give 0 for both.
    EXPECT_EQ((ToHost<uint16_t, uint8_t>(128, -2, 8)), 0);
    EXPECT_EQ((ToHost<uint16_t, uint8_t>(130, -2, 8)), 1);
}

TEST(HostConversion, SixteenBitSamplesComeBackExactly)
{
    // One element for every host value from 0 to 32768 inclusive, hence 32769.
    std::vector<uint16_t> host(32769), editor(32769), back(32769);
    for (uint32_t h = 0; h <= 32768; ++h)
        host[h] = uint16_t(h);
    ASSERT_TRUE(HostRowToEditor(host.data(), 16, editor.data(), -2, 32769));
    ASSERT_TRUE(EditorRowToHost(editor.data(), -2, back.data(), 16, 32769));
    // Mismatches are counted so that a broken table gives one failure, not thousands.
    int wrong = 0;
    for (uint32_t h = 0; h <= 32768; ++h)
        wrong += back[h] != host[h];
    EXPECT_EQ(wrong, 0) << "a filter that changes nothing must give the host its pixels back";
}

TEST(HostConversion, FloatsOutsideTheRangeAreClamped)
{
    struct Case
    {
        float f;
        // to8 and to16 are full-range values; toHost16 is apart because the host's 16-bit white is
        // 32768.
        uint8_t to8;
        uint16_t to16;
        uint16_t toHost16;
    };
    // Unclamped, 1.5 * 255 = 382 would wrap to 126 in a byte. The 0.5 row pins the rounding: 127.5
    // becomes 128 and 32767.5 becomes 32768.
    const Case cases[] = {
        {1.5f, 255, 65535, 32768}, {-0.25f, 0, 0, 0},         {1.0f, 255, 65535, 32768},
        {0.5f, 128, 32768, 16384}, {2.0f, 255, 65535, 32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((ToEditor<float, uint8_t>(c.f, 32, -1)), c.to8) << c.f;
        EXPECT_EQ((ToEditor<float, uint16_t>(c.f, 32, -2)), c.to16) << c.f;
        EXPECT_EQ((ToHost<float, uint8_t>(c.f, -3, 8)), c.to8) << c.f;
        EXPECT_EQ((ToHost<float, uint16_t>(c.f, -3, 16)), c.toHost16) << c.f;
    }
}

TEST(HostConversion, UnknownTypesFail)
{
    uint8_t a = 0, b = 0;
    // Each call pairs one unknown code with a known one, so the refusal can only come from the
    // unknown code.
    EXPECT_FALSE(HostRowToEditor(&a, 12, &b, -1, 1));
    EXPECT_FALSE(HostRowToEditor(&a, 8, &b, -4, 1));
    EXPECT_FALSE(EditorRowToHost(&a, -1, &b, 24, 1));
}

} // namespace
