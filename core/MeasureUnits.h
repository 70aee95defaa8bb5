// Length units of rulers, view tools and panels, and conversions between them.
//
// Resolutions are in pixels per inch. Pixels and percent depend on the image
// (their mmPerUnit is 0); percent is taken of a reference length in pixels.
// Callers hold a unit as a reference to its row of MeasureUnits() and compare
// units by identity.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace Zorpa {

struct MeasureUnit
{
    QString code;     // two characters: "px", "in", ...
    QString name;     // untranslated; UnitName() gives the translation
    double mmPerUnit; // 0 for pixels and percent
    int32_t decimals; // digits after the point when converting into the unit
};

enum MeasureUnitId : int32_t {
    UnitPixels = 0,
    UnitInches = 1,
    UnitMillimeters = 2,
    UnitCentimeters = 3,
    UnitPoints = 4,
    UnitPicas = 5,
    UnitPercent = 6,
};

// The unit table, indexed by unit id.
const std::array<MeasureUnit, 7>& MeasureUnits();
// The unit of an id; ids outside 0 to 6 give pixels.
const MeasureUnit& MeasureUnitOf(int32_t id);

// Converts between two units without a reference length (into percent gives
// 100; a resolution of magnitude 1e-6 or less gives 0). Results in a unit
// with decimals are rounded to them, halves away from zero; results in
// pixels are not rounded.
double ConvertLength(double value, const MeasureUnit& from, const MeasureUnit& to, double resolution);
// Converts between any two units; percent is taken of `reference` pixels.
double ConvertUnits(double value, const MeasureUnit& from, const MeasureUnit& to, double resolution, int32_t reference);
// The value with the fewest decimals it needs, at most the unit's
// (`pixelDecimals` for pixels). No unit label is added.
QString FormatWithUnit(double value, const MeasureUnit& unit, int32_t pixelDecimals);
// The unit's name translated in the context "Measure"; empty outside 0 to 6.
QString UnitName(int32_t id);
// The short label: "%" for "pr", else the code translated in the context
// "Measure" with the disambiguation "Short".
QString UnitLabel(const QString& code);

} // namespace Zorpa
