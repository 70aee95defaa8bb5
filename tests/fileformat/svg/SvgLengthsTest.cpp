// Length values as the reader keeps them: one length read as it is
// written, lists split at commas and white space, units to the reader's
// units (pixels, inches, percent, em, ex), and what is no length left out.
#include "fileformat/svg/SvgValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorpa::Document::FileFormat;

struct LengthCase
{
    const char* text;
    // The lengths read, in order; none: the value is no length.
    std::vector<SVG::Length> lengths;
};

std::vector<SVG::Length> Read(const QVariant& v)
{
    if (!v.isValid())
        return {};
    if (v.userType() == QMetaType::QVariantList) {
        std::vector<SVG::Length> out;
        for (const QVariant& item : v.toList()) {
            EXPECT_TRUE(SVG::IsLength(item));
            out.push_back(SVG::LengthOf(item));
        }
        return out;
    }
    EXPECT_TRUE(SVG::IsLength(v));
    return {SVG::LengthOf(v)};
}

} // namespace

TEST(SvgLengths, ListsUnitsAndWhatIsNoLength)
{
    const SVG::Length px10(SVG::LengthPixels, 10), px20(SVG::LengthPixels, 20);
    const std::vector<LengthCase> cases = {
        {"10", {px10}},
        {"10px", {px10}},
        {"2.5em", {{SVG::LengthEm, 2.5}}},
        {"3ex", {{SVG::LengthEx, 3}}},
        {"5%", {{SVG::LengthPercent, 5}}},
        {"1in", {{SVG::LengthInches, 1}}},
        {"36pt", {{SVG::LengthInches, 0.5}}},
        {"1e2", {{SVG::LengthPixels, 100}}},
        {"-4.5", {{SVG::LengthPixels, -4.5}}},
        {" 10 ", {px10}},
        {"\t10\n", {px10}},
        {"10,20", {px10, px20}},
        {"10 20", {px10, px20}},
        {"10, ,20", {px10, px20}},
        {"10 oops 20", {px10, px20}},
        {"", {}},
        {"   ", {}},
        {",", {}},
        {"oops", {}},
        {"10q", {}},
        {"px", {}},
        {"inf", {}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<SVG::Length> got = Read(ParseSvgLengthList(c.text));
        ASSERT_EQ(got.size(), c.lengths.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].unit, c.lengths[i].unit);
            EXPECT_DOUBLE_EQ(got[i].value, c.lengths[i].value);
        }
    }
}
