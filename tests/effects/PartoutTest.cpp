// Partout: the worked geometry (mat width, opening, corner extents, light,
// bevel widths and ramps, step counts), the bevel's height field and shading
// against a double-precision walk of their formulas, runs at every depth
// with the picture untouched inside the opening and outside the mat where
// expected, outer placing and scaling, the Classic second pass and
// byte-identical runs through imgprobe across pool sizes and kernel paths.
#include "common/TestPaths.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/group1/f00_Frame.h"
#include "effects/group2/PartoutBevel.h"
#include "effects/group2/f29_Partout.h"
#include "effects/support/BatchRun.h"
#include "tests/effects/EffectTestUtil.h"
#include "tests/effects/FrameRunUtil.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFrame>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace FrameRun;
using namespace Zorpa::Effects;

namespace {

// ---- double-precision walk of the bevel's formulas ----------------------

double Sq(double v) { return v * v; }

int RoundD(double v) { return int(std::floor(std::fabs(v) + 0.5)) * (v < 0 ? -1 : 1); }

// Clamping comes before the scaling, because a height formula can leave 0..1 near the rim of a
// corner and the cast to 16 bits would wrap. 0 is the level of the opening, 65535 that of the mat;
// 0.5 gives 32768.
uint16_t HeightD(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return uint16_t(RoundD(v * 65535.0));
}

// Plain copy of the bevel's input for the reference walk, filled by ToRef. The light is held as a
// double vector, and the colours are in R, G, B order.
struct RefInput
{
    int W, H, Q, s, p, c;
    bool rounded, fully;
    int lx, ly;
    double Lx, Ly, Lz;
    int frame[3], bevel[3];
};

// Builds the expected height field in two stages: first the straight ramps around the opening,
// then one corner block that is worked out for the top left and mirrored into the other three. The
// corner rules mostly raise what the ramps left, or set full height.
std::vector<uint16_t> RefHeights(const RefInput& in)
{
    // The bevel width n is a percentage of Q - 1, at least 1. For Q = 17 and s = 25 this is 16 *
    // 0.25 = 4, so the band covers columns 13 to 16 on the left.
    const int W = in.W, H = in.H, n = std::max(1, RoundD((in.Q - 1) * in.s / 100.0));
    const int x0 = in.Q, y0 = in.Q, x1 = W - in.Q, y1 = H - in.Q;
    std::vector<uint16_t> T(size_t(W) * H, 65535);
    auto t = [&](int x, int y) -> uint16_t& { return T[size_t(y) * W + x]; };
    for (int y = y0 - n; y < y1 + n; ++y)
        for (int x = x0 - n; x < x1 + n; ++x) {
            int v = 0;
            // Here d counts from 1 at the band's outer edge to n next to the opening, so the
            // height falls inward. With n = 4 the steps are 52428, 39321, 26214 and 13107. Taking
            // the larger value where two sides meet forms the mitre, and a pixel of the opening
            // gets no ramp and stays 0.
            auto ramp = [&](int d) { v = std::max(v, RoundD((1.0 - double(d) / (n + 1)) * 65535.0)); };
            if (y < y0)
                ramp(y - (y0 - n) + 1);
            if (y >= y1)
                ramp((y1 + n) - y);
            if (x < x0)
                ramp(x - (x0 - n) + 1);
            if (x >= x1)
                ramp((x1 + n) - x);
            t(x, y) = uint16_t(v);
        }
    // Without a corner size the ramps are the whole result. The corner formulas below also need
    // extents of at least 1, since they divide by lx - 0.5 and ly - 0.5 or by a length made from
    // both.
    if (in.c <= 0)
        return T;
    // The corner block spans the n pixels of the band plus the corner's own extent into the
    // opening. Its index (0, 0) is the outermost band pixel of the top left corner.
    const int lx = in.lx, ly = in.ly, cw = n + lx, ch = n + ly;
    std::vector<uint16_t> B(size_t(cw) * ch);
    auto b = [&](int i, int j) -> uint16_t& { return B[size_t(j) * cw + i]; };
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            b(i, j) = t(x0 - n + i, y0 - n + j);
    // Keeps the larger of the old and the new height, so a corner can't dig into a ramp that is
    // already there.
    auto raise = [&](int i, int j, int v) { b(i, j) = uint16_t(std::max<int>(b(i, j), v)); };
    // Height by the distance k from the block's inner edges, the nearer one deciding. With n = 4,
    // k = 0 gives 0, k = 1 gives 13107 and k = 5 is past the ramp and gets full height. This draws
    // the square notch.
    auto straight = [&](int i, int j) {
        const int k = std::min(ch - 1 - j, cw - 1 - i);
        if (k > n)
            b(i, j) = 65535;
        else
            raise(i, j, (k * 65535 + n / 2) / (n + 1));
    };
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            if (!in.rounded && !in.fully) {
                // The chamfer is a line through (z, ey) and (ex, z) in block coordinates, and d is
                // the signed distance from it, positive toward the outer corner. With n = 4, d = 2
                // gives 2 * 65535 / 5 = 26214, and from d = 4.5 on the mat is at full height.
                const double z = n - 0.5, ey = ch - 0.5, ex = cw - 0.5;
                const double len = std::sqrt(Sq(z - ey) + Sq(ex - z));
                const double d = ((i - z) * (z - ey) - (j - ey) * (ex - z)) / len;
                if (d >= n + 0.5)
                    b(i, j) = 65535;
                else if (d > 0)
                    raise(i, j, RoundD(d * 65535.0 / (n + 1)));
            } else if (!in.rounded) {
                straight(i, j);
            } else if (!in.fully) {
                // X and Y are measured from the block's inner corner, which is the centre of the
                // ellipse with radii a and bb. The half pixel puts the samples at pixel centres.
                // Scaling Y by k = a / bb later turns that ellipse into a circle of radius a.
                const double X = cw - (i + 0.5), Y = ch - (j + 0.5), a = lx - 0.5, bb = ly - 0.5, k = a / bb;
                const double A = cw + 0.5, Bo = ch + 0.5;
                // Inside the ellipse lies the opening, where the heights of the straight stage
                // stay as they are.
                if (Sq(X / a) + Sq(Y / bb) <= 1)
                    continue;
                // Full height needs the pixel to be outside three ellipses: the one with both
                // outer radii and the two that keep the inner ellipse's proportions through A or
                // Bo. What remains lies between the rims, where the formula below applies.
                if (Sq(X / A) + Sq(Y / Bo) >= 1 && Sq(X / (k * Bo)) + Sq(Y / Bo) >= 1 &&
                    Sq(Y / (A / k)) + Sq(X / A) >= 1) {
                    b(i, j) = 65535;
                    continue;
                }
                const double r = std::sqrt(Sq(k * Y) + X * X);
                // The angle th runs from 0 on the X axis to 1 on the Y axis, and sg smooths it as
                // 3t^2 - 2t^3. The outer radius thus blends from A to k * Bo without a kink; at th
                // = 0.5, sg is 0.5 and both count equally.
                const double th = std::acos(X / r) / (M_PI / 2), sg = 3 * th * th - 2 * th * th * th;
                raise(i, j, HeightD((r - a) / ((1 - sg) * A + sg * k * Bo - a)));
            }
        }
    // This rule bulges the mat into the opening around the opening's own corner. The two band
    // strips take the square notch's ramps, and the lx by ly rest of the block follows the ellipse
    // below.
    if (in.rounded && in.fully) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < cw; ++i)
                straight(i, j);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < n; ++i)
                straight(i, j);
        const double a = lx - 0.5, bb = ly - 0.5, k = a / bb;
        // Inner radii, inside which the mat is at full height. They drop to 0 when the corner is
        // too small to hold the bevel: with n = 4 an extent of 3 gives 3 - 5.5, clamped to 0.
        const double ai = std::max(0.0, lx - n - 1.5), bi = std::max(0.0, ly - n - 1.5);
        for (int j = n; j < ch; ++j)
            for (int i = n; i < cw; ++i) {
                // Here the centre is the opening's corner at block index (n, n), not the block's
                // inner corner as in the plain rounded rule, so heights fall as r grows.
                const double X = i - n + 0.5, Y = j - n + 0.5;
                if (Sq(X / a) + Sq(Y / bb) >= 1)
                    continue;
                // The test of ai and bi must come first, because the ellipse terms after it divide
                // by them.
                if (ai > 0 && bi > 0 && Sq(X / ai) + Sq(Y / bi) <= 1 && Sq(X / (k * bi)) + Sq(Y / bi) <= 1 &&
                    Sq(Y / (ai / k)) + Sq(X / ai) <= 1) {
                    b(i, j) = 65535;
                    continue;
                }
                const double r = std::sqrt(X * X + Sq(k * Y));
                double v;
                if (ai > 0 && bi > 0) {
                    const double th = std::acos(X / r) / (M_PI / 2), sg = 3 * th * th - 2 * th * th * th;
                    v = (a - r) / (a - ((1 - sg) * ai + sg * k * bi));
                } else {
                    // A corner too small for the full slope doesn't reach the mat's level. With lx
                    // = 3, n = 4 and ai = 0 the factor is 2 / 4.5, so the height stays below 0.45
                    // of full even near the centre.
                    v = (a - r) * ((lx - 1) / (n + 0.5)) / (a - ai);
                }
                raise(i, j, HeightD(v));
            }
    }
    // The same block is written four times, with i counted from the right and j from the bottom
    // where needed. For W = 300, Q = 17 and n = 4, i = 0 lands on column 13 at the left and on 286
    // at the right.
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            t(x0 - n + i, y0 - n + j) = b(i, j);
            t(x1 + n - 1 - i, y0 - n + j) = b(i, j);
            t(x1 + n - 1 - i, y1 + n - 1 - j) = b(i, j);
            t(x0 - n + i, y1 + n - 1 - j) = b(i, j);
        }
    return T;
}

// Shaded R, G, B of (x, y), or false when the pixel keeps the frame colour.
bool RefShade(const RefInput& in, const std::vector<uint16_t>& T, int x, int y, int rgb[3])
{
    const int W = in.W, H = in.H, n = std::max(1, RoundD((in.Q - 1) * in.s / 100.0));
    auto inside = [&](int xx, int yy) { return xx >= 0 && yy >= 0 && xx < W && yy < H; };
    const double c = T[size_t(y) * W + x];
    // A neighbour outside the image repeats the centre's height, so the slope doesn't see a false
    // cliff at the border. The sum below takes such neighbours as full height instead, which lets
    // a flat mat at the image edge still count as flat.
    auto g = [&](int dx, int dy) { return inside(x + dx, y + dy) ? double(T[size_t(y + dy) * W + x + dx]) : c; };
    double sum = 0;
    bool top = false, border = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const double v = inside(x + dx, y + dy) ? double(T[size_t(y + dy) * W + x + dx]) : 65535.0;
            sum += v;
            top = top || v == 65535.0;
            border = border || !inside(x + dx, y + dy);
        }
    // Nine equal heights at either end of the range mean flat opening or flat mat, and rgb is left
    // as the caller set it. The heights are whole numbers, so comparing doubles exactly is sound
    // here.
    if (sum == 0 || sum == 9 * 65535.0)
        return false;
    double gx = (g(-1, 0) - g(1, 0)) / 65535, gy = (g(0, -1) - g(0, 1)) / 65535;
    // At a corner of the opening the left and right neighbours can be equal, as can the upper and
    // lower ones, though a diagonal neighbour is raised. The slope is then taken from whichever
    // diagonal pair differs; without this the pixel would be shaded as level.
    if (c == 0 && g(-1, 0) == g(1, 0) && g(0, -1) == g(0, 1) && !border) {
        if (g(-1, -1) == g(1, 1)) {
            gx = (g(-1, 1) - g(1, -1)) / 65535;
            gy = -gx;
        } else {
            gx = gy = (g(-1, -1) - g(1, 1)) / 65535;
        }
    }
    // The z part shrinks with the bevel width; on level ground with n = 4 it is 0.05. The clamp
    // covers a G above 1, which the diagonal case can reach. N can't be 0: either nz is positive
    // or G is at least 1.
    const double G = gx * gx + gy * gy, nz = std::sqrt(std::max(0.0, 1 - G)) * 0.25 / (n + 1);
    const double N = std::sqrt(nz * nz + G);
    double cosine = (gy * in.Ly + gx * in.Lx + nz * in.Lz) / N;
    // A slope facing the light is mixed with white and one turned away with black, by the size of
    // the cosine times the shadow strength. A cosine of 0.5 at p = 70 gives K = 89 of 255.
    const int light = cosine >= 0 ? 255 : 0;
    cosine = std::fabs(cosine);
    const int K = RoundD(cosine * in.p / 100.0 * 255);
    // P is 0 on level ground and grows with the slope. Next to full height it mixes the shaded
    // bevel with the frame colour, so the bevel's upper edge fades into the mat.
    const int P = RoundD((1 - nz / N) * 255);
    for (int k = 0; k < 3; ++k) {
        int v = (in.bevel[k] * (255 - K) + light * K) / 255;
        if (top)
            v = (P * v + in.frame[k] * (255 - P)) / 255;
        rgb[k] = v;
    }
    return true;
}

// Bundles what a run would derive from its parameters, with light, shadow strength and colours
// fixed. The corner fields have to be set before PartoutCornerExtents, which works lx and ly out
// from them.
PartoutBevelInput MakeInput(int W, int H, int frameWidth, int s, int c, bool rounded, bool fully)
{
    PartoutBevelInput in;
    in.W = W;
    in.H = H;
    in.Q = PartoutMatWidth(std::min(W, H), frameWidth);
    in.R = IntRect(in.Q, in.Q, W - in.Q, H - in.Q);
    in.shearWidth = s;
    in.shadowPlay = 70;
    in.corners.size = c;
    in.corners.rounded = rounded;
    in.corners.fully = fully;
    PartoutCornerExtents(in.corners, W, H, in.Q, std::min(W, H));
    in.light = PartoutLightFromPoint(-0.35, -0.61);
    in.frame = {250, 240, 230};
    in.bevel = {226, 212, 186};
    return in;
}

// The light is computed again from its angles in double precision instead of copying the stored
// vector. For azimuth -30 and elevation 45, a is 120 degrees and the result is about (-0.354,
// -0.612, 0.707).
RefInput ToRef(const PartoutBevelInput& in)
{
    RefInput r{};
    r.W = in.W;
    r.H = in.H;
    r.Q = in.Q;
    r.s = in.shearWidth;
    r.p = in.shadowPlay;
    r.c = in.corners.size;
    r.rounded = in.corners.rounded;
    r.fully = in.corners.fully;
    r.lx = in.corners.lx;
    r.ly = in.corners.ly;
    const double a = (90 - in.light.azimuth) * M_PI / 180, e = in.light.elevation * M_PI / 180;
    r.Lx = std::cos(a) * std::cos(e);
    r.Ly = -std::sin(a) * std::cos(e);
    r.Lz = std::sin(e);
    for (int k = 0; k < 3; ++k) {
        r.frame[k] = in.frame[size_t(k)];
        r.bevel[k] = in.bevel[size_t(k)];
    }
    return r;
}

// B, G, R, A of every pixel.
std::vector<uint8_t> Bgra(const PixelPlane& plane)
{
    std::vector<uint8_t> v(size_t(plane.Width()) * size_t(plane.Height()) * 4u);
    getPlaneData(plane, plane.Bounds(), v.data(), 0, PixelFormat::Bgra8());
    return v;
}

// W has to be the width of the plane the buffer was read from. Source and result have different
// widths when the mat is placed outside, so each lookup passes its own.
const uint8_t* At(const std::vector<uint8_t>& v, int W, int x, int y)
{
    return &v[(size_t(y) * size_t(W) + size_t(x)) * 4u];
}

// Records the total of the stage each step belongs to.
class StepLog : public ProgressData
{
public:
    // The base class takes the step first, so the total read afterwards is the one in force for
    // that step.
    void Step() override
    {
        ProgressData::Step();
        totals.push_back(Total());
    }
    // This override adds one entry of its own however large n is.
    void StepBy(int n) override
    {
        ProgressData::StepBy(n);
        totals.push_back(Total());
    }
    std::vector<int> totals;
};

} // namespace

// The mat carries the frame's records for its Classic pass: the same records
// under "passe_" keys, differing only where meant (the brightness
// equalisation is off by default), and the pass hands Classic its own keys.
TEST(PartoutTable, ClassicPassRecordsAreTheFramesUnderItsKeys)
{
    f00_Frame frame;
    f29_Partout mat;
    const FilterParamTable& c = frame.Params();
    const FilterParamTable& m = mat.Params();
    // The loop pairs the frame's carried list with a consecutive run of the mat's records, so both
    // the count and the order have to agree. A mismatch stops the test before anything is indexed.
    ASSERT_EQ(f29_Partout::kCount - f29_Partout::kClassicFirst, f00_Frame::kCarriedCount);
    for (int i = 0; i < f00_Frame::kCarriedCount; ++i) {
        const FilterParam& a = c[f00_Frame::kCarried[i]];
        const FilterParam& b = m[f29_Partout::kClassicFirst + i];
        SCOPED_TRACE(a.key);
        EXPECT_EQ(QString::fromLatin1(b.key), QStringLiteral("passe_") + QString::fromLatin1(a.key));
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.intMin, a.intMin);
        EXPECT_EQ(b.intMax, a.intMax);
        EXPECT_EQ(b.realMin, a.realMin);
        EXPECT_EQ(b.realMax, a.realMax);
        EXPECT_EQ(b.percent, a.percent);
        if (f00_Frame::kCarried[i] == f00_Frame::kAverage) {
            EXPECT_TRUE(a.defaultValue.toBool());
            EXPECT_FALSE(b.defaultValue.toBool());
        } else {
            EXPECT_EQ(b.defaultValue, a.defaultValue);
        }
    }
    // Only the switch is given, so the remaining values come from the mat's defaults and the pass
    // still has to name each carried key, in the carried order.
    const QStringList names{QStringLiteral("passeAddClassic")};
    const QVariantList values{QVariant(true)};
    QStringList passNames;
    QVariantList passValues;
    ASSERT_TRUE(mat.PrepareSecondPass(true, &names, &values, passNames, passValues));
    ASSERT_EQ(passNames.size(), f00_Frame::kCarriedCount);
    for (int i = 0; i < passNames.size(); ++i)
        EXPECT_EQ(passNames[i], QString::fromLatin1(c[f00_Frame::kCarried[i]].key));
}

TEST(PartoutGeometry, WorkedValues)
{
    // The results fit shorter side * width / 300, rounded: 200 * 25 / 300 = 16.67 gives 17, and
    // 200 * 100 / 300 = 66.67 gives 67.
    EXPECT_EQ(PartoutMatWidth(200, 25), 17);
    EXPECT_EQ(PartoutMatWidth(90, 1), 2); // round(0.3) = 0, raised to 2
    EXPECT_EQ(PartoutMatWidth(200, 100), 67);

    const PartoutLight L = PartoutLightFromPoint(-0.35, -0.61);
    EXPECT_EQ(L.azimuth, -30);
    EXPECT_EQ(L.elevation, 45);
    EXPECT_NEAR(L.x, -0.35355, 1e-5);
    EXPECT_NEAR(L.y, -0.61237, 1e-5);
    EXPECT_NEAR(L.z, 0.70711, 1e-5);
    // A point in the centre puts the light straight overhead. The azimuth has no effect on the
    // vector then, so no value is expected for it.
    const PartoutLight top = PartoutLightFromPoint(0, 0);
    EXPECT_EQ(top.elevation, 90);
    EXPECT_NEAR(top.z, 1.0, 1e-6);

    struct
    {
        // Rows are 16 * 0.25 = 4, 16 * 1 = 16, 16 * 0.01 = 0.16 raised to 1, and 1 * 1 = 1.
        int Q, s, n;
    } widths[] = {{17, 25, 4}, {17, 100, 16}, {17, 1, 1}, {2, 100, 1}};
    for (const auto& w : widths)
        EXPECT_EQ(PartoutBevelWidth(w.Q, w.s), w.n) << w.Q << " " << w.s;

    const uint16_t ramps[] = {0, 13107, 26214, 39321, 52428};
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(PartoutRamp(k, 4), ramps[k]);

    // The opening here is 266 by 166. The cut's 8 is 10 percent of half the shorter side (8.3),
    // the rounded 13 is 10 percent of half the longer side (13.3).
    PartoutCorners cut;
    cut.size = 10;
    PartoutCornerExtents(cut, 300, 200, 17, 200);
    EXPECT_EQ(cut.lx, 8);
    EXPECT_EQ(cut.ly, 8);
    PartoutCorners round = cut;
    round.rounded = true;
    PartoutCornerExtents(round, 300, 200, 17, 200);
    EXPECT_EQ(round.lx, 13);
    EXPECT_EQ(round.ly, 13);
    // Beyond the cap t = trunc(166 / 2) = 83 the shorter side's radius is t.
    round.size = 100;
    PartoutCornerExtents(round, 300, 200, 17, 200);
    EXPECT_EQ(round.lx, 133);
    EXPECT_EQ(round.ly, 83);
    round.size = 0;
    PartoutCornerExtents(round, 300, 200, 17, 200);
    EXPECT_EQ(round.lx, 0);

    struct
    {
        // The first row is the default run, whose progress log is checked against the same 11
        // steps further down. The cancel test takes its loop bounds from MatSteps too, so a wrong
        // count here would also shift that test.
        int c, s;
        bool inside;
        int steps;
    } steps[] = {{10, 25, false, 11}, {0, 0, false, 4},  {0, 25, true, 7},
                 {0, 25, false, 6},   {10, 25, true, 8}, {10, 0, true, 5}};
    for (const auto& c : steps)
        EXPECT_EQ(f29_Partout::MatSteps(c.c, c.s, c.inside), c.steps) << c.c << " " << c.s << " " << c.inside;
}

TEST(PartoutBevel, StraightRampsFromTheMatTowardTheOpening)
{
    PartoutBevelInput in = MakeInput(300, 200, 25, 25, 0, false, false);
    ASSERT_EQ(in.Q, 17);
    std::vector<uint16_t> T;
    ASSERT_TRUE(BuildPartoutHeights(in, T, nullptr));
    // Seven pixels from 12 on: the last one at full height, the four of the bevel, then two of the
    // opening. 187 and 287 are the mirrored starts, 199 - 12 and 299 - 12, and the samples lie
    // midway along each side, clear of the mitres.
    const uint16_t expect[] = {65535, 52428, 39321, 26214, 13107, 0, 0};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(T[size_t(12 + k) * 300 + 150], expect[k]) << "top " << k;
        EXPECT_EQ(T[size_t(187 - k) * 300 + 150], expect[k]) << "bottom " << k;
        EXPECT_EQ(T[size_t(100) * 300 + 12 + k], expect[k]) << "left " << k;
        EXPECT_EQ(T[size_t(100) * 300 + 287 - k], expect[k]) << "right " << k;
    }
    // Mitre: the corner of E takes the larger of the two ramps.
    EXPECT_EQ(T[size_t(14) * 300 + 13], 52428);
    // (15, 14) is three columns and two rows into the band, so the row's 39321 beats the column's
    // 26214. At (15, 16) the column's 26214 beats the row's 13107.
    EXPECT_EQ(T[size_t(14) * 300 + 15], 39321);
    EXPECT_EQ(T[size_t(16) * 300 + 15], 26214);
}

// Heights and shading against the double walk, for every corner rule.
TEST(PartoutBevel, MatchesDoublePrecisionReference)
{
    struct Case
    {
        int W, H, width, s, c;
        bool rounded, fully;
    };
    // The cases cover no corners, the chamfer, the notch and both rounded rules, with landscape,
    // portrait and square sizes and both narrow and full-width bevels.
    const Case cases[] = {
        {120, 90, 25, 25, 0, false, false}, {120, 90, 25, 25, 10, false, false},   {120, 90, 40, 60, 30, false, true},
        {120, 90, 40, 50, 40, true, false}, {90, 120, 40, 50, 90, true, false},    {120, 90, 40, 30, 60, true, true},
        {160, 100, 50, 20, 15, true, true}, {64, 64, 100, 100, 100, false, false}, {70, 50, 30, 100, 5, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.W << "x" << k.H << " w" << k.width << " s" << k.s << " c" << k.c << " r"
                                        << k.rounded << " f" << k.fully);
        const PartoutBevelInput in = MakeInput(k.W, k.H, k.width, k.s, k.c, k.rounded, k.fully);
        const RefInput ref = ToRef(in);
        std::vector<uint16_t> T;
        ASSERT_TRUE(BuildPartoutHeights(in, T, nullptr));
        const std::vector<uint16_t> R = RefHeights(ref);
        size_t far = 0;
        // One unit of 65535 is allowed for rounding differences; anything beyond that counts as an
        // error.
        for (size_t i = 0; i < T.size(); ++i)
            if (std::abs(int(T[i]) - int(R[i])) > 1)
                ++far;
        EXPECT_EQ(far, 0u);

        // Shading of the layer, compared on the reference heights' pixels.
        PixelPlane layer(PixelFormat::Bgra8(), QSize(k.W, k.H));
        // The same colour as the input's frame, in B, G, R order. RefShade leaves unshaded pixels
        // alone, so the fill, the input and the starting rgb below must agree.
        const uint8_t frame[4] = {230, 240, 250, 255};
        layer.FillRect(layer.Bounds(), frame, PixelFormat::Bgra8());
        ShadePartoutBevel(in, T, layer);
        const std::vector<uint8_t> got = Bgra(layer);
        int worst = 0, shaded = 0;
        for (int y = 0; y < k.H; ++y)
            for (int x = 0; x < k.W; ++x) {
                int rgb[3] = {250, 240, 230};
                // The reference shades the heights that were built, T, and not its own R. A height
                // off by one could otherwise change which pixels count as flat or touch full
                // height, and the colour comparison would fail for that reason.
                shaded += RefShade(ref, T, x, y, rgb) ? 1 : 0;
                const uint8_t* p = At(got, k.W, x, y);
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(p[2 - c]) - rgb[c]));
            }
        EXPECT_LE(worst, 1);
        // Guards against a pass in which no pixel was shaded and both sides merely show the fill.
        EXPECT_GT(shaded, 0);
    }
}

// Corners of a few pixels (or none) only raise the height field.
TEST(PartoutBevel, TinyCornersNeverLowerTheRamps)
{
    for (int lx : {0, 1, 2, 3})
        for (int ly : {0, 1, 5})
            for (int rule = 0; rule < 4; ++rule) {
                // The first build has corner size 0 and gives the plain ramps. The extents are
                // then set by hand, past PartoutCornerExtents, to reach combinations such as 0 by
                // 5. Rules 0 to 3 are chamfer, notch, rounded and rounded with the fully flag.
                PartoutBevelInput in = MakeInput(60, 50, 30, 40, 0, false, false);
                std::vector<uint16_t> plain;
                ASSERT_TRUE(BuildPartoutHeights(in, plain, nullptr));
                in.corners.size = 1;
                in.corners.rounded = rule >= 2;
                in.corners.fully = rule % 2 == 1;
                in.corners.lx = lx;
                in.corners.ly = ly;
                std::vector<uint16_t> T;
                int steps = 0;
                ASSERT_TRUE(BuildPartoutHeights(in, T, [&steps] {
                    ++steps;
                    return false;
                }));
                // The callback returns false to let the build go on, and the number of calls must
                // be 5 for each rule and extent, even for 0 by 0.
                EXPECT_EQ(steps, 5);
                for (size_t i = 0; i < T.size(); ++i)
                    ASSERT_GE(T[i], plain[i]) << "lx " << lx << " ly " << ly << " rule " << rule << " at " << i;
            }
}

TEST(PartoutCorners, CutChamferAndNotches)
{
    const int W = 60, H = 40;
    // The right and bottom bounds are exclusive, so the last pixel inside is (54, 34). That makes
    // (51, 34) the pixel with i = 3, j = 0 in its mirrored corner.
    const IntRect R(5, 5, 55, 35);
    PartoutCorners c;
    c.size = 10;
    c.lx = c.ly = 4;
    std::vector<uint8_t> a(size_t(W) * H, 0);
    PartoutCutCorners(a.data(), W, H, R, c);
    auto A = [&](int x, int y) { return int(a[size_t(y) * W + x]); };
    // i + j < 3: 255, == 3: 127, beyond: untouched; mirrored in every corner.
    EXPECT_EQ(A(5, 5), 255);
    // (7, 5) has i + j = 2 and is fully covered, (6, 7) has 1 + 2 = 3 and gets half cover, and (8,
    // 6) has 4 and stays 0.
    EXPECT_EQ(A(7, 5), 255);
    EXPECT_EQ(A(8, 5), 127);
    EXPECT_EQ(A(6, 7), 127);
    EXPECT_EQ(A(8, 6), 0);
    EXPECT_EQ(A(54, 34), 255);
    EXPECT_EQ(A(51, 34), 127);
    EXPECT_EQ(A(54, 5), 255);
    EXPECT_EQ(A(5, 34), 255);
    EXPECT_EQ(A(30, 20), 0);
    // The notch fills a 4 by 4 square and gives half cover to the row and column nearest the
    // opening. The buffer is cleared first because the cut leaves pixels outside its shape as they
    // were.
    c.fully = true;
    std::fill(a.begin(), a.end(), 0);
    PartoutCutCorners(a.data(), W, H, R, c);
    EXPECT_EQ(A(5, 5), 255);
    EXPECT_EQ(A(8, 5), 127);
    EXPECT_EQ(A(5, 8), 127);
    EXPECT_EQ(A(51, 5), 127);  // TR: first column
    EXPECT_EQ(A(54, 31), 127); // BR: first row
    EXPECT_EQ(A(9, 5), 0);
}

TEST(PartoutCorners, RoundedCornersStayInRangeForTinyRadii)
{
    for (int rx : {1, 2, 3})
        for (int ry : {1, 2, 7})
            for (bool fully : {false, true}) {
                PartoutCorners c;
                c.size = 1;
                c.rounded = true;
                c.fully = fully;
                c.lx = rx;
                c.ly = ry;
                // The fill of 7 is a marker that differs from the cover values 0, 127 and 255, so
                // a write outside the four rx by ry corner rectangles shows up.
                std::vector<uint8_t> a(size_t(30) * 30, 7);
                PartoutCutCorners(a.data(), 30, 30, IntRect(3, 3, 27, 27), c);
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 30; ++x) {
                        const bool corner = (x < 3 + rx || x >= 27 - rx) && (y < 3 + ry || y >= 27 - ry) && x >= 3 &&
                                            y >= 3 && x < 27 && y < 27;
                        if (!corner) {
                            ASSERT_EQ(a[size_t(y) * 30 + x], 7) << x << "," << y;
                        }
                    }
            }
}

// GoogleTest builds a new fixture for each test, so parameters left in the effect don't reach the
// next test. Runs inside one test do share it.
class PartoutRun : public ::testing::Test
{
protected:
    f29_Partout effect;
};

TEST_F(PartoutRun, DefaultsKeepThePictureInsideTheOpening)
{
    const PixelPlane photo = MakePhoto(300, 200, kRgb, kChannelU8, 3);
    StepLog log;
    const Result r = RunWithLists(effect, photo, {}, {}, &log);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.plane.Width(), 300);
    ASSERT_EQ(r.plane.Height(), 200);
    // Entries are filtered by their total, because other stages of the run may log steps of their
    // own.
    EXPECT_EQ(std::count(log.totals.begin(), log.totals.end(), 11), 11);

    const std::vector<uint8_t> src = Bgra(photo), out = Bgra(r.plane);
    // Inside the opening beyond the ring and the 8-pixel chamfers: untouched.
    for (int y = 18; y < 182; ++y)
        for (int x = 18; x < 282; ++x) {
            // Distances from the opening's edges, which lie at 17 and 282 across and 17 and 182
            // down. Pixels with i + j up to 8 belong to a chamfer or its soft edge and are
            // skipped.
            const int i = std::min(x - 17, 282 - x), j = std::min(y - 17, 182 - y);
            if (i + j <= 8)
                continue;
            ASSERT_EQ(0, std::memcmp(At(src, 300, x, y), At(out, 300, x, y), 4)) << x << "," << y;
        }
    // The flat mat beyond the bevel band is the frame colour.
    for (const QPoint pt : {QPoint(2, 2), QPoint(150, 5), QPoint(297, 100), QPoint(11, 188)}) {
        // (11, 188) sits 11 pixels from both edges. Pixel 12 is still at full height but touches
        // the ramp that starts at 13, so shading may already change it.
        const uint8_t* p = At(out, 300, pt.x(), pt.y());
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 255);
        EXPECT_EQ(p[2], 255);
    }
    // The bevel is shaded: not the frame colour, not the picture.
    const uint8_t* b = At(out, 300, 150, 14);
    EXPECT_FALSE(b[0] == 255 && b[1] == 255 && b[2] == 255);
}

TEST_F(PartoutRun, ResultsKeepTheSourceDepth)
{
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)})
        for (uint32_t mask : {kRgb, kRgba, kGray}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " mask " << mask);
            const PixelPlane photo = MakePhoto(90, 70, mask, type, 5);
            for (bool inside : {false, true}) {
                // The inside variant turns passeOuterBtn off and the rounded corners on, so both
                // settings are covered in one run for each depth.
                const Result r = RunWithLists(effect, photo, {"passeOuterBtn", "passeRoundBtn"}, {!inside, inside});
                ASSERT_TRUE(r.ok);
                EXPECT_EQ(r.plane.GetChannelMask(), photo.GetChannelMask());
                EXPECT_EQ(r.plane.GetChannelType(0), type);
                // Every channel as 8 bits: white mat, the picture kept in the middle.
                const PixelFormat f8(mask, kChannelU8);
                // Source and result are both read in the source's channel layout at 8 bits, which
                // lets one comparison serve all depths. Pixel 91 is (1, 1) on the mat, and the
                // middle one is (45, 35).
                const int px = f8.PixelSize();
                std::vector<uint8_t> out(size_t(90 * 70 * px)), src(out.size());
                getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, f8);
                getPlaneData(photo, photo.Bounds(), src.data(), 0, f8);
                for (int c = 0; c < px; ++c)
                    EXPECT_EQ(out[size_t(91 * px + c)], 255) << c;
                const size_t mid = size_t((35 * 90 + 45) * px);
                EXPECT_EQ(0, std::memcmp(&src[mid], &out[mid], size_t(px)));
            }
        }
}

TEST_F(PartoutRun, OuterPlacingGrowsTheImageAndShowsTheWholePicture)
{
    const PixelPlane photo = MakePhoto(300, 200, kRgba, kChannelU8, 9);
    // Scaling is ignored with outer placing.
    const Result r =
        RunWithLists(effect, photo, {"passeOuterPlace", "passeImageScale", "passeCornerSize"}, {true, true, 0});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.plane.Width(), 334);
    ASSERT_EQ(r.plane.Height(), 234);
    const std::vector<uint8_t> src = Bgra(photo), out = Bgra(r.plane);
    // The picture starts at (17, 17) in the enlarged image. Its outermost pixels are left out
    // because the opening's ring lies over them; with corner size 0 nothing else covers it.
    for (int y = 1; y < 199; ++y)
        for (int x = 1; x < 299; ++x)
            ASSERT_EQ(0, std::memcmp(At(src, 300, x, y), At(out, 334, x + 17, y + 17), 4)) << x << "," << y;
    EXPECT_EQ(At(out, 334, 3, 3)[3], 255);
}

TEST_F(PartoutRun, ScalingShrinksThePictureIntoTheOpening)
{
    // Red left of x = 100, blue right; green above y = 20.
    const PixelPlane photo = EffectTest::MakeRgb(400, 200, false, [](int x, int y) -> EffectTest::Px {
        // Px lists blue first, so {0, 0, 255, 255} is red.
        if (y < 20)
            return {0, 255, 0, 255};
        return x < 100 ? EffectTest::Px{0, 0, 255, 255} : EffectTest::Px{255, 0, 0, 255};
    });
    // The opening is 366 by 166. The scale 366 / 400 = 0.915 fills its width and gives a height of
    // 183, which overlaps the opening above and below.
    const Result r = RunWithLists(effect, photo, {"passeImageScale", "passeCornerSize"}, {true, 0});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = Bgra(r.plane);
    // Scaled to 366 x 183 at (17, 8): the red edge moves to 108.5, the green
    // band ends at 26.3.
    EXPECT_GT(At(out, 400, 104, 100)[2], 200);
    // The samples tell scaled from unscaled: without scaling, x = 104 would already be blue and
    // row 24 would lie below the green band.
    EXPECT_GT(At(out, 400, 113, 100)[0], 200);
    EXPECT_GT(At(out, 400, 300, 24)[1], 200);
    EXPECT_LT(At(out, 400, 300, 29)[1], 50);
}

TEST_F(PartoutRun, HalfTransparentMatAndOpeningRing)
{
    // On a black picture each channel reads directly as the opacity of the white laid over it: 128
    // for the mat, 127 for the ring and 0 just inside it. Shear width 0 keeps the bevel out of the
    // way.
    const PixelPlane photo = EffectTest::MakeRgb(300, 200, false, [](int, int) {
        return EffectTest::Px{0, 0, 0, 255};
    });
    const Result r = RunWithLists(effect, photo, {"passeFrameColor", "passeShearWidth", "passeCornerSize"},
                                  {QColor(255, 255, 255, 128), 0, 0});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = Bgra(r.plane);
    EXPECT_NEAR(At(out, 300, 5, 5)[0], 128, 1);
    // The ring's alpha is 127 whatever the mat's opacity.
    EXPECT_NEAR(At(out, 300, 150, 17)[0], 127, 1);
    EXPECT_EQ(At(out, 300, 150, 18)[0], 0);
}

TEST_F(PartoutRun, InnerShadowFallsAwayFromTheLight)
{
    const PixelPlane photo = EffectTest::MakeRgb(300, 200, false, [](int, int) {
        return EffectTest::Px{200, 200, 200, 255};
    });
    const Result r = RunWithLists(effect, photo, {"passeOuterBtn", "passeCornerSize"}, {false, 0});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = Bgra(r.plane);
    // Light from the upper left: shadow below the top edge and right of the
    // left edge, none along the bottom and right edges.
    EXPECT_LT(At(out, 300, 150, 20)[0], 170);
    // Column 20 is 3 pixels inside the left edge. The samples at 168 and 268 are 14 pixels short
    // of the bottom and right edges and must keep the exact grey.
    EXPECT_LT(At(out, 300, 20, 100)[0], 170);
    EXPECT_EQ(At(out, 300, 150, 168)[0], 200);
    EXPECT_EQ(At(out, 300, 268, 100)[0], 200);
    EXPECT_EQ(At(out, 300, 150, 100)[0], 200);
}

TEST_F(PartoutRun, TinyPicturesAndExtremeListValues)
{
    for (QSize size : {QSize(1, 1), QSize(3, 2), QSize(5, 9), QSize(7, 5), QSize(12, 4)})
        for (int c : {1, 50, 100})
            for (int flags = 0; flags < 8; ++flags) {
                // Pictures this small leave little or no opening at full mat and bevel width. The
                // three flag bits go through all combinations of rounded, fully and outer, and
                // success alone is checked.
                const PixelPlane photo = MakePhoto(size.width(), size.height(), kRgba, kChannelU8, 2);
                const Result r = RunWithLists(effect, photo,
                                              {"passeCornerSize", "passeRoundBtn", "passeFullyBtn", "passeOuterBtn",
                                               "passeShearWidth", "passeFrameWidth"},
                                              {c, bool(flags & 1), bool(flags & 2), bool(flags & 4), 100, 100});
                EXPECT_TRUE(r.ok) << size.width() << "x" << size.height() << " c" << c << " flags " << flags;
            }
    // List values outside the parameter ranges, and a light point that is not a number, must not
    // make the run fail.
    const PixelPlane photo = MakePhoto(40, 30, kRgb, kChannelU8, 2);
    EXPECT_TRUE(RunWithLists(effect, photo, {"passeFrameWidth", "passeShearWidth", "passeCornerSize", "passeSunPointS"},
                             {100000, -5, 1000, QPointF(std::nan(""), 4)})
                    .ok);
}

TEST_F(PartoutRun, SecondPassHandsOverTheClassicRecords)
{
    QStringList names;
    QVariantList values;
    names << "kept";
    const QStringList noNames;
    const QVariantList noValues;
    // The Classic pass is off by default, so empty lists give false and the output lists keep what
    // they held.
    EXPECT_FALSE(effect.PrepareSecondPass(true, &noNames, &noValues, names, values));
    EXPECT_EQ(names, QStringList{"kept"});

    const QImage texture = EffectTest::MakeImage(40, 12, [](int x, int y) {
        return EffectTest::Px{uint8_t(60 + x), uint8_t(90 + y * 5), uint8_t(140), 255};
    });
    // passeFrameWidth belongs to the mat alone and must not turn up in the pass. The other passe_
    // entries arrive without their prefix, and keys not given here, such as framePanelBright, come
    // with their defaults.
    const QStringList in{"passeAddClassic", "passe_framePanelTexture", "passe_framePanelSize", "passe_frame3DShadow",
                         "passeFrameWidth"};
    const QVariantList inValues{true, texture, 0.3, 70, 40};
    ASSERT_TRUE(effect.PrepareSecondPass(true, &in, &inValues, names, values));
    const QStringList expect{"framePanelTexture", "framePanelBright", "framePanelSize",  "framePanelVert",
                             "frameAloneMirror",  "frameAverage",     "frameOuterPlace", "frameUse3D",
                             "frame3DPointS",     "frame3DShadow",    "frame3DConvex",   "frame3DTopcut"};
    // Comparing whole lists also shows that the earlier "kept" entry was replaced and not added
    // to.
    EXPECT_EQ(names, expect);
    ASSERT_EQ(values.size(), 12);
    EXPECT_NEAR(values[2].toDouble(), 0.3, 1e-6);
    EXPECT_EQ(values[9].toInt(), 70);
    EXPECT_EQ(values[1].toDouble(), 1.0);

    // The batch run equals Partout followed by Classic with those values.
    f00_Frame classic;
    const PixelPlane photo = MakePhoto(160, 120, kRgb, kChannelU8, 4);
    PixelPlane both = photo;
    // The batch works in place on a copy of the photo, so the original stays available for the two
    // runs done by hand below.
    ASSERT_TRUE(RunFilterBatch(effect, both, in, inValues, nullptr, nullptr, &classic));
    const Result first = RunWithLists(effect, photo, in, inValues);
    ASSERT_TRUE(first.ok);
    const Result second = RunWithLists(classic, first.plane, names, values);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(ReadPlane(both), ReadPlane(second.plane));
    // Without this the equality above would also hold if Classic had changed nothing.
    EXPECT_NE(ReadPlane(both), ReadPlane(first.plane));
}

// Cancelling at any step of the mat stage ends the run with false.
class CancelAt : public ProgressData
{
public:
    // Counts down to the step that cancels, so 1 cancels at the first. After that the count goes
    // negative and doesn't reach 0 again.
    explicit CancelAt(int n) : left(n) {}
    void Step() override
    {
        ProgressData::Step();
        if (--left == 0)
            SetCanceled(true);
    }
    int left;
};

TEST_F(PartoutRun, CancelAtEveryStepFails)
{
    const PixelPlane photo = MakePhoto(120, 90, kRgb, kChannelU8, 6);
    const QStringList variants[] = {{}, {"passeOuterBtn"}};
    // An empty variant runs with the defaults and has 11 steps. The other sets passeOuterBtn to
    // false, which is the inside case with 8. The last step is included: a cancel there must still
    // fail the run.
    for (const QStringList& v : variants)
        for (int k = 1; k <= f29_Partout::MatSteps(10, 25, !v.isEmpty()); ++k) {
            CancelAt progress(k);
            QVariantList values;
            for (int i = 0; i < v.size(); ++i)
                values << false;
            EXPECT_FALSE(RunWithLists(effect, photo, v, values, &progress).ok) << k << " " << v.size();
        }
    // A cancel set before the run starts has to be noticed as well.
    ProgressData cancelled;
    cancelled.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(effect, photo, {}, {}, &cancelled).ok);
}

TEST_F(PartoutRun, PageEnablesClassicControlsAndScaling)
{
    QWidget page;
    auto* classic = new QFrame(&page);
    // SyncUi receives just the page, so the controls are found by these object names. The page is
    // their parent and deletes them.
    classic->setObjectName("passeClassicFrame");
    auto* add = new QCheckBox(&page);
    add->setObjectName("passeAddClassic");
    auto* outer = new QCheckBox(&page);
    outer->setObjectName("passeOuterPlace");
    auto* scale = new QCheckBox(&page);
    scale->setObjectName("passeImageScale");
    for (int mode : {1, 2})
        for (bool on : {false, true}) {
            effect.ResetToDefaults();
            add->setChecked(on);
            outer->setChecked(on);
            // In mode 2 the parameters stay at their defaults and just the check boxes change, so
            // the result must come from the controls. In mode 1 both are set alike.
            if (mode == 1) {
                effect.Params()[f29_Partout::kAddClassic].SetCurrent(on);
                effect.Params()[f29_Partout::kOuterPlace].SetCurrent(on);
            }
            effect.SyncUi(&page, mode);
            EXPECT_EQ(classic->isEnabled(), on) << mode;
            EXPECT_EQ(scale->isEnabled(), !on) << mode;
        }
    effect.ResetToDefaults();
}

namespace {

QByteArray Digest(const QString& in, const QString& out, const QStringList& pairs, const QString& threads, bool scalar)
{
    return EffectTest::ImgprobeEffectDigest(in, out, QStringList{"Partout"} + pairs, threads, scalar);
}

} // namespace

TEST(PartoutDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage img = EffectTest::MakeImage(613, 411, [](int x, int y) {
        // Alpha runs from 120 to 247, so no pixel is opaque and blending with transparency is part
        // of what the digests compare.
        return EffectTest::Px{uint8_t((x * 3) & 255), uint8_t((y * 5) & 255), uint8_t((x ^ y) & 255),
                              uint8_t(120 + ((x + y) & 127))};
    });
    const QString in = dir.filePath("in.png");
    ASSERT_TRUE(img.save(in));
    const QStringList cases[] = {
        {},
        {"passeOuterBtn=false", "passeShearWidth=60"},
        {"passeRoundBtn=true", "passeCornerSize=45", "passeImageScale=true"},
        {"passeRoundBtn=true", "passeFullyBtn=true", "passeCornerSize=70", "passeOuterPlace=true"},
    };
    for (const QStringList& c : cases) {
        const QByteArray one = Digest(in, dir.filePath("a.png"), c, "1", false);
        // An empty digest means the run failed. Without this check, failed runs would compare
        // equal to each other.
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, Digest(in, dir.filePath("b.png"), c, "16", false)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, Digest(in, dir.filePath("c.png"), c, "16", true)) << qPrintable(c.join(' '));
        // Repeating the first setup shows that the bytes are also stable from one run to the next.
        EXPECT_EQ(one, Digest(in, dir.filePath("d.png"), c, "1", false)) << qPrintable(c.join(' '));
    }
}
