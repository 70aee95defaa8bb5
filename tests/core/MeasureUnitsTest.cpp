// Length units: conversions and formatting, checked against values worked
// out by hand from the unit table.
#include "core/MeasureUnits.h"

#include <gtest/gtest.h>

using namespace Zorpa;

namespace {
// The id serves directly as the table index, and the cast turns a negative id into a huge one, so
// pass only the ids 0 to 6.
const MeasureUnit& U(int id) { return MeasureUnits()[size_t(id)]; }
} // namespace

TEST(MeasureUnits, Table)
{
    // The three arrays run in parallel, indexed by unit id: a new unit needs an entry in each, at
    // the same position, and a higher loop bound.
    const char* codes[] = {"px", "in", "mm", "cm", "pt", "pc", "pr"};
    // Zero marks the units without a fixed length: pixels need a resolution and percent needs a
    // reference length. The comparison below is exact, so the table must hold these very factors.
    const double mm[] = {0, 25.4, 1, 10, 0.35277, 4.23333, 0};
    const int decimals[] = {0, 3, 1, 2, 3, 3, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(U(i).code, QString::fromLatin1(codes[i]));
        EXPECT_EQ(U(i).mmPerUnit, mm[i]);
        EXPECT_EQ(U(i).decimals, decimals[i]);
        // Compares addresses, so the lookup has to return the table's own element and not an equal
        // copy.
        EXPECT_EQ(&MeasureUnitOf(i), &U(i));
    }
    EXPECT_EQ(UnitName(0), QStringLiteral("pixels"));
    EXPECT_EQ(UnitName(6), QStringLiteral("percent"));
    // The ids just outside both ends of the table give an empty name.
    EXPECT_TRUE(UnitName(7).isEmpty());
    EXPECT_TRUE(UnitName(-1).isEmpty());
    EXPECT_EQ(UnitLabel(QStringLiteral("pr")), QStringLiteral("%"));
    EXPECT_EQ(UnitLabel(QStringLiteral("px")), QStringLiteral("px"));
}

TEST(MeasureUnits, ConvertLength)
{
    struct Case
    {
        double v;
        int from, to;
        double res, expected, tol;
    };
    // A tolerance of 0 demands the exact double. 300 pixels at 300 per inch are exactly 1 inch. A
    // resolution of 1e-7 counts as none and gives 0, while a negative one is used as it stands: 5
    // * -72 = -360. Percent has no reference length here, so 5 mm become 100.
    const Case cases[] = {
        {1, UnitInches, UnitPixels, 300, 300, 1e-9},
        {300, UnitPixels, UnitInches, 300, 1, 0},
        {100, UnitPixels, UnitMillimeters, 72, 35.3, 0},                   // 35.2777... to one decimal
        {10, UnitPoints, UnitPixels, 72, 10 * 0.35277 * 72 / 25.4, 1e-12}, // 9.99978..., not rounded
        {1, UnitInches, UnitPoints, 72, 72.002, 1e-12},                    // 25.4 / 0.35277 = 72.00159 -> 72.002
        {2.54, UnitCentimeters, UnitInches, 96, 1, 0},
        {-100, UnitPixels, UnitMillimeters, 72, -35.3, 0}, // halves away from zero
        {1, UnitPicas, UnitPixels, 72, 4.23333 * 72 / 25.4, 1e-12},
        {5, UnitMillimeters, UnitMillimeters, 0, 0, 0}, // resolution 0: 0 even to itself
        {5, UnitMillimeters, UnitMillimeters, 72, 5, 0},
        {5, UnitMillimeters, UnitPercent, 72, 100, 0},
        {5, UnitInches, UnitPixels, 1e-7, 0, 0},
        {5, UnitInches, UnitPixels, -72, -360, 1e-9},
    };
    for (const Case& c : cases) {
        const double got = ConvertLength(c.v, U(c.from), U(c.to), c.res);
        EXPECT_NEAR(got, c.expected, c.tol) << c.v << " " << c.from << "->" << c.to;
    }
    // Rounding is to the unit's decimals, halves away from zero.
    EXPECT_DOUBLE_EQ(ConvertLength(0.25, U(UnitMillimeters), U(UnitCentimeters), 72), 0.03);
    // 0.25 mm are 0.025 cm, a half at two decimals. The negative value must mirror the positive
    // one; rounding halves upwards would give -0.02.
    EXPECT_DOUBLE_EQ(ConvertLength(-0.25, U(UnitMillimeters), U(UnitCentimeters), 72), -0.03);
}

TEST(MeasureUnits, ConvertUnitsWithPercent)
{
    // The last argument is the length in pixels that 100 percent stands for: half of 800 is 400.
    EXPECT_DOUBLE_EQ(ConvertUnits(50, U(UnitPercent), U(UnitPixels), 72, 800), 400);
    EXPECT_DOUBLE_EQ(ConvertUnits(200, U(UnitPixels), U(UnitPercent), 72, 800), 25);
    // A reference length of 0 would mean dividing by zero, so the answer is defined as 0.
    EXPECT_EQ(ConvertUnits(200, U(UnitPixels), U(UnitPercent), 72, 0), 0);
    EXPECT_EQ(ConvertUnits(0, U(UnitPercent), U(UnitPixels), 72, 800), 0);
    // Goes through pixels: 50 percent of 800 is 400 pixels, which at 100 per inch makes 4 inches.
    EXPECT_DOUBLE_EQ(ConvertUnits(50, U(UnitPercent), U(UnitInches), 100, 800), 4);
    EXPECT_DOUBLE_EQ(ConvertUnits(1, U(UnitInches), U(UnitPercent), 100, 400), 25);
    // From a unit to itself: the value at any resolution.
    EXPECT_EQ(ConvertUnits(7.77, U(UnitMillimeters), U(UnitMillimeters), 0, 0), 7.77);
    EXPECT_EQ(ConvertUnits(7.77, U(UnitPercent), U(UnitPercent), 0, 0), 7.77);
    // Without percent on either side the reference length plays no part, so 0 does no harm here.
    EXPECT_DOUBLE_EQ(ConvertUnits(25.4, U(UnitMillimeters), U(UnitPixels), 300, 0), 300);
}

TEST(MeasureUnits, FormatWithUnit)
{
    struct Case
    {
        double v;
        int unit, pixelDecimals;
        const char* text;
    };
    // pixelDecimals counts for pixels alone; inches keep their own three decimals even when it is
    // 0. A value takes as few decimals as it needs, up to that limit. 2.0004 does not fit in
    // three, so it is rounded to them and its zeros stay.
    const Case cases[] = {
        {2.5, UnitInches, 0, "2.5"},        {2, UnitInches, 0, "2"},
        {2.0004, UnitInches, 0, "2.000"},   {7, UnitPixels, 2, "7"},
        {7.26, UnitPixels, 1, "7.3"},       {7.26, UnitPixels, 0, "7"},
        {0.29, UnitInches, 0, "0.29"}, // 0.29 * 100 is just below 29
        {-2.5, UnitCentimeters, 0, "-2.5"}, {35.3, UnitMillimeters, 0, "35.3"},
        {12.5, UnitPercent, 3, "13"}, // percent has no decimals of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatWithUnit(c.v, U(c.unit), c.pixelDecimals), QString::fromLatin1(c.text)) << c.v;
}
