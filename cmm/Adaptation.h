// White points and chromatic adaptation: Bradford adaptation of colours and
// matrices, the RGB-to-XYZ matrix of a set of primaries, the correlated colour
// temperature of a chromaticity (Robertson's method) and the name of a white
// point, used for the descriptions of built profiles.
#pragma once

#include "cmm/ColorMath.h"

#include <QString>

namespace Zorpa::CMM {

// Rows of the Bradford cone-response matrix.
constexpr sMatrix3 kBradfordMatrix = {0.8951f, 0.2664f, -0.1614f, -0.7502f, 1.7135f,
                                      0.0367f, 0.0389f, -0.0685f, 1.0296f};
// Black of version-4 perceptual rendering, D50-relative.
constexpr sCIEXYZ kPerceptualBlack = {0.00336f, 0.0034731f, 0.00287f};

// von Kries adaptation in the cone space of the Bradford matrix (or of the
// given cone matrix). False when the cone matrix cannot be inverted or a
// white has a zero cone response.
bool BradfordAdaptationMatrix(const sCIEXYZ& from, const sCIEXYZ& to, sMatrix3& out, const sMatrix3* cone = nullptr);
bool AdaptXYZ(const sCIEXYZ& from, const sCIEXYZ& to, const sCIEXYZ& colour, sCIEXYZ& out);
bool AdaptMatrixToD50(const sMatrix3& m, const sCIExyY& white, sMatrix3& out);
bool BuildRGBToXYZMatrix(const sCIExyY& white, const sCIExyY primaries[3], sMatrix3& out);

// Robertson's 31 isotemperature lines as published with the method:
// reciprocal temperature (mired), u and v (CIE 1960) and slope t.
struct IsotemperatureLine
{
    double mired, u, v, t;
};
constexpr int kIsotemperatureLineCount = 31;
const IsotemperatureLine* IsotemperatureLines();

// Kelvin, or -1 when the point lies where no isotemperature line changes sign.
double CorrelatedColorTemperature(double x, double y);
QString WhitePointName(const sCIExyY& white);

} // namespace Zorpa::CMM
