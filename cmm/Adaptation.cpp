// Chromatic adaptation, primaries matrices, colour temperature and white-point
// names.
#include "cmm/Adaptation.h"

#include <cmath>
#include <vector>

namespace Zorpa::CMM {

// Computes white-point adaptation matrices and finds a readable name for a white. AdaptXYZ and
// AdaptMatrixToD50 both rest on the matrix built first here; BuildRGBToXYZMatrix stands apart and
// yields a matrix relative to its own white, not D50. The functions that return bool write their
// result only on success, so a false leaves the caller's value as it was. WhitePointName tries a
// table of known whites, then falls back on CorrelatedColorTemperature, which interpolates in the
// isotemperature table.
bool BradfordAdaptationMatrix(const sCIEXYZ& from, const sCIEXYZ& to, sMatrix3& out, const sMatrix3* cone)
{
    const sMatrix3& c = cone ? *cone : kBradfordMatrix;
    sMatrix3 ci;
    if (!InvertMatrix3(c, ci))
        return false;
    // The negated comparisons below also turn away NaN responses, which a plain <= test would let
    // through.
    const sCIEXYZ cf = Mat3Apply(c, from), ct = Mat3Apply(c, to);
    // A zero cone response of the source white has no ratio: refuse instead
    // of producing infinities.
    if (!(std::fabs(cf.X) > 1e-12f) || !(std::fabs(cf.Y) > 1e-12f) || !(std::fabs(cf.Z) > 1e-12f))
        return false;
    const sMatrix3 d = {ct.X / cf.X, 0, 0, 0, ct.Y / cf.Y, 0, 0, 0, ct.Z / cf.Z};
    // Read right to left: c goes to cone space, d scales each response, ci returns to XYZ. The
    // source white therefore lands on the target white.
    out = Mat3Multiply(ci, Mat3Multiply(d, c));
    return true;
}

bool AdaptXYZ(const sCIEXYZ& from, const sCIEXYZ& to, const sCIEXYZ& colour, sCIEXYZ& out)
{
    sMatrix3 m;
    if (!BradfordAdaptationMatrix(from, to, m))
        return false;
    out = Mat3Apply(m, colour);
    return true;
}

bool AdaptMatrixToD50(const sMatrix3& m, const sCIExyY& white, sMatrix3& out)
{
    if (!(white.y != 0.0f))
        return false;
    // Y is fixed at 1, so the luminance stored in the white has no influence.
    const sCIEXYZ w = xyY2XYZ({white.x, white.y, 1.0f});
    sMatrix3 a;
    if (!BradfordAdaptationMatrix(w, kD50, a))
        return false;
    out = Mat3Multiply(a, m);
    return true;
}

bool BuildRGBToXYZMatrix(const sCIExyY& white, const sCIExyY primaries[3], sMatrix3& out)
{
    const sCIExyY &r = primaries[0], &g = primaries[1], &b = primaries[2];
    // Each column is one primary with z = 1 - x - y; primaries on one line make this singular and
    // the build fails.
    const sMatrix3 P = {r.x, g.x, b.x, r.y, g.y, b.y, 1 - r.x - r.y, 1 - g.x - g.y, 1 - b.x - b.y};
    sMatrix3 Pi;
    if (!InvertMatrix3(P, Pi) || !(white.y != 0.0f))
        return false;
    // S holds the weights that make RGB (1, 1, 1) give the white at Y = 1. For x = 0.3127, y =
    // 0.3291 the target is about (0.950, 1, 1.088).
    const sCIEXYZ S = Mat3Apply(Pi, {white.x / white.y, 1.0f, (1 - white.x - white.y) / white.y});
    out = Mat3Multiply(P, {S.X, 0, 0, 0, S.Y, 0, 0, 0, S.Z});
    return true;
}

namespace {
// Rows must stay in rising mired order, because the search interpolates between neighbours.
const IsotemperatureLine kRobertson[kIsotemperatureLineCount] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};

struct NamedWhite
{
    QString name;
    float x, y;
};

const std::vector<NamedWhite>& WhiteTable()
{
    // Built once, on first use. The fixed entries come first, so a white close to both gets "D65
    // (daylight)" rather than the computed "D65".
    static const std::vector<NamedWhite> table = [] {
        std::vector<NamedWhite> t = {{QStringLiteral("D65 (daylight)"), 0.3127f, 0.3291f},
                                     {QStringLiteral("CIE illuminant A"), 0.4476f, 0.4074f},
                                     {QStringLiteral("CIE illuminant C"), 0.3101f, 0.3162f}};
        for (int k = 4000; k <= 14900; k += 100) {
            sCIExyY w;
            if (WhitePointFromTemp(w, k))
                t.push_back({QStringLiteral("D%1").arg(k / 100), w.x, w.y});
        }
        return t;
    }();
    return table;
}
} // namespace

const IsotemperatureLine* IsotemperatureLines() { return kRobertson; }

double CorrelatedColorTemperature(double x, double y)
{
    const double den = -x + 6.0 * y + 1.5;
    if (!(den != 0.0))
        return -1;
    const double u = 2.0 * x / den, v = 3.0 * y / den;
    double prev = 0;
    for (int i = 0; i < 31; ++i) {
        const IsotemperatureLine& L = kRobertson[i];
        // Signed distance of the point from this line; the sign tells on which side it lies.
        const double d = ((v - L.v) - L.t * (u - L.u)) / std::sqrt(1.0 + L.t * L.t);
        if (i > 0 && prev / d < 0.0) {
            // Distances 1 at 150 mired and -3 at 175 give 150 + 1/4 * 25 = 156.25 mired, which is
            // 6400 K.
            const double mired = kRobertson[i - 1].mired + prev / (prev - d) * (L.mired - kRobertson[i - 1].mired);
            return mired > 0 ? 1000000.0 / mired : -1;
        }
        prev = d;
    }
    return -1;
}

QString WhitePointName(const sCIExyY& white)
{
    for (const NamedWhite& w : WhiteTable()) {
        const float dx = white.x - w.x, dy = white.y - w.y;
        // A squared distance, so the radius is about 0.0022 in xy. The first entry within it wins,
        // not the nearest.
        if (dx * dx + dy * dy <= 5.0e-6f)
            return w.name;
    }
    const double k = CorrelatedColorTemperature(white.x, white.y);
    if (k > 0)
        return QStringLiteral("%1K").arg(qRound64(k));
    return QString();
}

} // namespace Zorpa::CMM
