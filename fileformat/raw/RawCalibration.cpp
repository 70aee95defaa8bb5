// Camera colour calibration: see RawCalibration.h.
#include "fileformat/raw/RawCalibration.h"

#include "cmm/Adaptation.h"
#include "fileformat/raw/CameraSensor.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// Turns a camera neutral into a white chromaticity, a temperature with tint, and the matrix from
// camera values to the D50 connection space. ComputeShotTemperatures drives the work:
// NeutralToWhiteXY finds the white through repeated calls of InterpolateCalibration, then
// SetWhitePoint writes gains, camera white and CameraToPCS into the CameraSensor, the state they
// share. The sensor's matrices and both illuminant temperatures must be filled in before that. The
// two histogram functions stand apart and use their arguments alone.
const double kBradford[9] = {0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296};

Zorpa::Matrix BradfordMatrix()
{
    Zorpa::Matrix m(3, 3);
    for (int i = 0; i < 9; ++i)
        m(i / 3, i % 3) = kBradford[i];
    return m;
}

Zorpa::Matrix Blend(double g, const Zorpa::Matrix& m1, const Zorpa::Matrix& m2)
{
    // At either end one matrix is returned as it is and the other is not read; strictly between,
    // both must have the same shape.
    if (g >= 1.0)
        return m1;
    if (g <= 0.0)
        return m2;
    return g * m1 + (1.0 - g) * m2;
}

} // namespace

Zorpa::Vector ChromaticityToXYZ(double x, double y)
{
    x = std::clamp(x, 1e-6, 0.999999);
    y = std::clamp(y, 1e-6, 0.999999);
    // Keeps Z from going negative: (0.8, 0.4) sums to 1.2 and is scaled to about (0.6667, 0.3333),
    // which leaves Z just above 0.
    if (x + y > 0.999999) {
        const double s = 0.999999 / (x + y);
        x *= s;
        y *= s;
    }
    return {x / y, 1.0, (1.0 - x - y) / y};
}

QPointF XYZToChromaticity(const Zorpa::Vector& v)
{
    // A vector with fewer than three entries, or a NaN sum, also ends at D50, so the iteration in
    // NeutralToWhiteXY gets a usable white.
    const double s = v.size() >= 3 ? v[0] + v[1] + v[2] : 0.0;
    if (s > 0.0)
        return QPointF(v[0] / s, v[1] / s);
    return QPointF(kD50x, kD50y);
}

QPointF WhiteXYToTemperature(double x, double y)
{
    // CIE 1960 (u, v), the plane in which the isotemperature lines are defined; D50 gives about
    // (0.2092, 0.3254).
    const double d = 1.5 - x + 6.0 * y;
    const double u = 2.0 * x / d;
    const double v = 3.0 * y / d;
    double lastDt = 0.0, lastDu = 0.0, lastDv = 0.0;
    int i = 1;
    double dt = 0.0, du = 0.0, dv = 0.0;
    for (; i <= 30; ++i) {
        const CMM::IsotemperatureLine& l = CMM::IsotemperatureLines()[i];
        du = 1.0 / std::sqrt(1.0 + l.t * l.t);
        dv = l.t * du;
        dt = (v - l.v) * du - (u - l.u) * dv;
        if (dt <= 0.0 || i == 30)
            break;
        lastDt = dt;
        lastDu = du;
        lastDv = dv;
    }
    double f = 0.0;
    // f is the weight of line i - 1: distances 0.003 and then -0.001 give 0.001 / 0.004 = 0.25. A
    // white beyond either end of the table gets f = 0 and so takes line i alone.
    if (i != 1) {
        const double neg = std::max(-dt, 0.0);
        f = neg + lastDt > 0.0 ? neg / (neg + lastDt) : 0.0;
    }
    const CMM::IsotemperatureLine& a = CMM::IsotemperatureLines()[i - 1];
    const CMM::IsotemperatureLine& b = CMM::IsotemperatureLines()[i];
    // Mireds are interpolated, not kelvins: with f = 0.25, mireds 200 and 210 give 207.5, about
    // 4819 K.
    const double temperature = 1000000.0 / (a.mired * f + b.mired * (1.0 - f));
    const double ub = a.u * f + b.u * (1.0 - f);
    const double vb = a.v * f + b.v * (1.0 - f);
    double iu = du * (1.0 - f) + lastDu * f;
    double iv = dv * (1.0 - f) + lastDv * f;
    const double len = std::sqrt(iu * iu + iv * iv);
    if (len > 0.0) {
        iu /= len;
        iv /= len;
    }
    // Offset from the interpolated point on the locus, measured along the blended line direction;
    // 0.01 along that direction is a tint of -30.
    const double tint = ((u - ub) * iu + (v - vb) * iv) * -3000.0;
    return QPointF(temperature, tint);
}

Zorpa::Matrix BradfordAdaptation(const QPointF& w1, const QPointF& w2)
{
    const Zorpa::Matrix mb = BradfordMatrix();
    Zorpa::Vector a = mb * ChromaticityToXYZ(w1.x(), w1.y());
    Zorpa::Vector b = mb * ChromaticityToXYZ(w2.x(), w2.y());
    Zorpa::Vector s(3);
    for (size_t k = 0; k < 3; ++k) {
        a[k] = std::max(a[k], 0.0);
        b[k] = std::max(b[k], 0.0);
        // Gain per cone response, held to [0.1, 10] so that an extreme white cannot blow up the
        // matrix; a source response of 0 takes the upper limit.
        s[k] = std::clamp(a[k] > 0.0 ? b[k] / a[k] : 10.0, 0.1, 10.0);
    }
    return Zorpa::Invert(mb) * Zorpa::MakeDiagonal(s) * mb;
}

Zorpa::Matrix InterpolateCalibration(const CameraSensor& s, const QPointF& white, const CalibrationOutputs& out)
{
    const double t = WhiteXYToTemperature(white.x(), white.y()).x();
    double g;
    // The fraction is reached only when Temperature1 < t < Temperature2, so equal temperatures
    // cannot divide by zero. For 2850 K and 6500 K, t = 4000 gives g of about 0.488.
    if (t <= s.Temperature1)
        g = 1.0;
    else if (t >= s.Temperature2)
        g = 0.0;
    else
        g = (1.0 / t - 1.0 / s.Temperature2) / (1.0 / s.Temperature1 - 1.0 / s.Temperature2);

    // Forward and reduction matrices may exist for one illuminant only; the one present is then
    // used at every temperature.
    auto pair = [g](const Zorpa::Matrix& m1, const Zorpa::Matrix& m2) {
        if (m1.Empty())
            return m2;
        if (m2.Empty() || g >= 1.0)
            return m1;
        return Blend(g, m1, m2);
    };
    if (out.forward)
        *out.forward = pair(s.ForwardMatrix1, s.ForwardMatrix2);
    if (out.reduction)
        *out.reduction = pair(s.ReductionMatrix1, s.ReductionMatrix2);
    if (out.calibration)
        *out.calibration = Blend(g, s.CameraCalibration1, s.CameraCalibration2);

    // Without a first colour matrix the result is empty, though the requested outputs above are
    // already written.
    if (s.ColorMatrix1.rows == 0 || s.ColorMatrix1.cols == 0)
        return Zorpa::Matrix();
    return Blend(g, s.ColorMatrix1, s.ColorMatrix2);
}

QPointF NeutralToWhiteXY(const CameraSensor& s, const Zorpa::Vector& neutral)
{
    QPointF last(kD50x, kD50y);
    if (neutral.size() == 1)
        return last;
    // The matrix depends on the white and the white on the matrix, so each pass uses the last
    // white to pick the matrix for the next, starting from D50.
    for (int pass = 0; pass < 30; ++pass) {
        const Zorpa::Matrix c = InterpolateCalibration(s, last);
        QPointF next = XYZToChromaticity(Zorpa::Invert(c) * neutral);
        if (std::fabs(next.x() - last.x()) + std::fabs(next.y() - last.y()) < 1e-7)
            return next;
        // When the passes have not settled, the mean of the last two whites is taken: x swinging
        // between 0.340 and 0.344 ends at 0.342.
        if (pass == 29)
            next = (last + next) * 0.5;
        last = next;
    }
    return last;
}

void SetWhitePoint(CameraSensor& s, const QPointF& white)
{
    Zorpa::Matrix reduction, forward, calibration;
    const Zorpa::Matrix c = InterpolateCalibration(s, white, {&forward, &reduction, &calibration});
    Zorpa::Vector w = c * ChromaticityToXYZ(white.x(), white.y());
    if (!w.empty()) {
        const double m = *std::max_element(w.begin(), w.end());
        // Scales the largest response to 1. (0.5, 1.25, 0.8) becomes (0.4, 1, 0.64), with gains
        // 2.5, 1 and 1.5625. The lower clamp of 0.001 limits a gain to 1000.
        const double k = (m == 0.0 || m == 1.0) ? 1.0 : 1.0 / m;
        for (int i = 0; i < s.Colors && size_t(i) < w.size(); ++i) {
            double v = k * w[size_t(i)];
            v = std::isnan(v) ? 1.0 : std::clamp(v, 0.001, 1.0);
            w[size_t(i)] = v;
            if (i < 4)
                s.WhiteBalance[size_t(i)] = float(1.0 / v);
        }
    }
    s.CameraWhite = w;

    // Maps D50-based XYZ to camera values: adapt from D50 to the scene white, then apply the
    // colour matrix. The scaling below makes the largest camera response to D50 equal to 1.
    Zorpa::Matrix p = c * BradfordAdaptation(QPointF(kD50x, kD50y), white);
    const Zorpa::Vector pw = p * ChromaticityToXYZ(kD50x, kD50y);
    if (!pw.empty()) {
        const double h = *std::max_element(pw.begin(), pw.end());
        if (h != 0.0)
            p = (1.0 / h) * p;
    }
    // A four-colour camera has a 4 x 3 matrix; a 3 x 4 reduction brings it to 3 x 3, which can be
    // inverted, and is then applied to the camera values first.
    if (p.rows != p.cols && reduction.cols == p.rows && reduction.rows == p.cols)
        s.CameraToPCS = Zorpa::Invert(reduction * p) * reduction;
    else
        s.CameraToPCS = Zorpa::Invert(p);
}

uint16_t RoundTemperature(double kelvin)
{
    // The negated test also sends NaN to 0.
    if (!(kelvin > 0.0))
        return 0;
    if (kelvin >= 65535.0)
        return 65535;
    return uint16_t(kelvin + 0.5);
}

int16_t RoundTint(double tint)
{
    if (std::isnan(tint))
        return 0;
    const double r = tint >= 0.0 ? tint + 0.5 : tint - 0.5;
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined.
    // -2.5 becomes -3.
    return int16_t(std::clamp(r, -32768.0, 32767.0));
}

void ComputeShotTemperatures(CameraSensor& s)
{
    QPointF white(s.DefaultWhite[0], s.DefaultWhite[1]);
    if (!s.AsShotNeutral.empty())
        white = NeutralToWhiteXY(s, s.AsShotNeutral);
    SetWhitePoint(s, white);
    const QPointF tt = WhiteXYToTemperature(white.x(), white.y());
    s.ColorTempAsShot = RoundTemperature(tt.x());
    s.TintAsShot = RoundTint(tt.y());
    // The automatic neutral yields only a temperature and tint; the white point set above stays
    // that of the shot.
    if (!s.AutoNeutral.empty()) {
        const QPointF w = NeutralToWhiteXY(s, s.AutoNeutral);
        const QPointF at = WhiteXYToTemperature(w.x(), w.y());
        s.ColorTempAuto = RoundTemperature(at.x());
        s.TintAuto = RoundTint(at.y());
    }
}

uint32_t DarkLevelFromHistogram(const std::vector<uint32_t>& h, uint64_t threshold)
{
    uint64_t cumulative = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        cumulative += h[i];
        // With counts {0, 3, 5} and threshold 2048, the products are 0, 768 and 2048, so bin 2 is
        // returned.
        if (cumulative * 256 >= threshold)
            return uint32_t(i);
    }
    return 0;
}

Zorpa::Vector AutoNeutralFromHistograms(const std::vector<std::vector<uint32_t>>& histograms,
                                        const std::vector<uint16_t>& blacks)
{
    const size_t n = std::min<size_t>(histograms.size(), 4);
    std::vector<uint32_t> level(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const std::vector<uint32_t>& h = histograms[k];
        uint64_t total = 0;
        for (uint32_t c : h)
            total += c;
        uint32_t white = 0;
        if (total != 0 && h.size() > 2) {
            white = uint32_t(h.size() - 1);
            uint64_t cumulative = 0;
            // Walks down from the brightest bin until 1/256 of all pixels are passed, so a few hot
            // pixels do not set the white level. Stopping at bin 2 also keeps the unsigned index
            // from wrapping.
            for (size_t i = h.size() - 1; i >= 2; --i) {
                cumulative += h[i];
                if (cumulative * 256 >= total) {
                    white = uint32_t(i);
                    break;
                }
            }
        }
        const uint32_t black = k < blacks.size() ? blacks[k] : 0;
        level[k] = white - black;
    }
    const uint32_t m = n ? *std::max_element(level.begin(), level.end()) : 0;
    Zorpa::Vector r(n, 1.0);
    // Levels 4000, 8000 and 6000 give 0.5, 1 and 0.75; the test avoids dividing by 0.
    if (m != 0)
        for (size_t k = 0; k < n; ++k)
            r[k] = double(level[k]) / double(m);
    return r;
}

} // namespace Zorpa::Document::FileFormat
