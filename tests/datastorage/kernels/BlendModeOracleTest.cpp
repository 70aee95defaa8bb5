// The blend modes against independent references:
//  - a double-precision evaluation of the published separable blend
//    functions (the W3C compositing formulas for the modes they cover, the
//    usual definitions of the linear, vivid, pin, hard-mix, subtract and
//    divide modes) with the source-over compositing of colour and alpha,
//    over every channel type, both paths, several alphas and opacities;
//  - ImageMagick's -compose operators on opaque 8-bit images for the modes
//    it shares, every pair of 8-bit values.
// Both within one level of the destination type.
#include "BlendModeTestUtil.h"
#include "common/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

using namespace BlendTest;

double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

double SoftLightB(double b, double s)
{
    if (s <= 0.5)
        return b - (1 - 2 * s) * b * (1 - b);
    const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}
double ColorDodgeB(double b, double s)
{
    if (b == 0)
        return 0;
    if (s >= 1)
        return 1;
    return std::min(1.0, b / (1 - s));
}
double ColorBurnB(double b, double s)
{
    if (b == 1)
        return 1;
    if (s <= 0)
        return 0;
    return 1 - std::min(1.0, (1 - b) / s);
}
double HardLightB(double b, double s) { return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }

// The blend function B(Cb, Cs) of each mode; "skip" tells the pairs where
// the function jumps, so that the last bit of the input decides.
struct Reference
{
    const char* mode;
    std::function<double(double, double)> blend;
    std::function<bool(double, double)> skip;
};

bool Never(double, double) { return false; }

const std::vector<Reference>& References()
{
    static const std::vector<Reference> refs = {
        {"multiply", [](double b, double s) { return b * s; }, Never},
        {"screen", [](double b, double s) { return b + s - b * s; }, Never},
        {"overlay", [](double b, double s) { return HardLightB(s, b); }, Never},
        {"darken", [](double b, double s) { return std::min(b, s); }, Never},
        {"lighten", [](double b, double s) { return std::max(b, s); }, Never},
        {"color_dodge", ColorDodgeB, Never},
        {"color_burn", ColorBurnB, Never},
        {"hard_light", HardLightB, Never},
        {"soft_light", SoftLightB, Never},
        {"difference", [](double b, double s) { return std::fabs(b - s); }, Never},
        {"exclusion", [](double b, double s) { return b + s - 2 * b * s; }, Never},
        {"linear_burn", [](double b, double s) { return Clamp01(b + s - 1); }, Never},
        {"plus", [](double b, double s) { return Clamp01(b + s); }, Never},
        // The Lab chroma form of Linear Dodge keeps the neutral middle.
        {"plus_ab", [](double b, double s) { return Clamp01(b + s - 0.5); }, Never},
        {"linear_light", [](double b, double s) { return Clamp01(b + 2 * s - 1); }, Never},
        {"pin_light", [](double b, double s) { return s <= 0.5 ? std::min(b, 2 * s) : std::max(b, 2 * s - 1); }, Never},
        // Vivid light: colour burn with 2 Cs, colour dodge with 2 Cs - 1. The
        // mode fixes the ends itself (a layer of 0 gives 0, of 1 gives 1,
        // whatever the backdrop), where the two halves disagree.
        {"vivid_light",
         [](double b, double s) {
             if (s >= 1)
                 return 1.0;
             if (s <= 0)
                 return 0.0;
             return s <= 0.5 ? ColorBurnB(b, 2 * s) : ColorDodgeB(b, 2 * s - 1);
         },
         Never},
        {"hard_mix", [](double b, double s) { return b + s > 1 ? 1.0 : 0.0; },
         [](double b, double s) { return std::fabs(b + s - 1) < 1e-6; }},
        {"subtract", [](double b, double s) { return std::max(0.0, b - s); }, Never},
        {"divide", [](double b, double s) { return s <= b ? 1.0 : b / s; }, Never},
    };
    return refs;
}

// Source-over compositing of the colour: (1 - a2) a1 Cb + (1 - a1) a2 Cs +
// a1 a2 B over the union alpha; the backdrop colour where that alpha is 0.
double Composite(const Reference& r, double cb, double ab, double cs, double as)
{
    const double ao = ab + as - ab * as;
    if (ao == 0)
        return cb;
    return ((1 - as) * ab * cb + (1 - ab) * as * cs + ab * as * r.blend(cb, cs)) / ao;
}

double Unit(int type, double v) { return type == -3 ? v : v / MaxOf(type); }

TEST(BlendModeOracle, DoublePrecisionReference)
{
    std::mt19937 rng(2024);
    const int codes[3] = {-1, -2, -3};
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (bool sse : {false, true}) {
        SimdLevelFor level(sse);
        for (const Reference& ref : References()) {
            const ModeInfo& m = Mode(ref.mode);
            for (int t : codes) {
                const double max = MaxOf(t);
                auto sample = [&](double unit) { return t == -3 ? double(float(unit)) : std::floor(unit * max + 0.5); };
                const int types[4] = {t, t, t, t};
                for (int n = 0; n < 600; ++n) {
                    // A grid of colours at the edges and in between, then random.
                    const double grid[] = {0, 1.0 / 255, 0.2, 0.25, 0.5, 0.51, 0.75, 254.0 / 255, 1};
                    const double ux1 = n < 81 ? grid[n % 9] : u(rng);
                    const double ux2 = n < 81 ? grid[n / 9] : u(rng);
                    const double alphas[] = {1, 1, 0.8, 0.5, 0.1, 0};
                    const double ua1 = alphas[n % 6], ua2 = alphas[(n / 6) % 6];
                    const float opacity = (n / 36) % 3 == 0 ? 0.6f : 1.0f;
                    const Pixel px{sample(ux1), sample(ua1), sample(ux2), sample(ua2)};
                    const double cb = Unit(t, px.x1), cs = Unit(t, px.x2);
                    if (ref.skip(cb, cs))
                        continue;
                    const double expect =
                        Composite(ref, cb, Unit(t, px.a1), cs, Unit(t, px.a2) * double(opacity)) * max;
                    const double got = BlendOne(m, types, px, RunOptions{opacity, false, sse});
                    const double tol = t == -3 ? 2e-6 : 1.0;
                    ASSERT_NEAR(got, expect, tol)
                        << ref.mode << " type " << t << " x1 " << px.x1 << " a1 " << px.a1 << " x2 " << px.x2 << " a2 "
                        << px.a2 << " opacity " << opacity << (sse ? " SSE" : " scalar");
                }
            }
        }
    }
}

// Ink planes: the mode acts on the complements and stores the complement.
TEST(BlendModeOracle, InvertedValuesComplementAroundTheBlend)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> v8(0, 255);
    const int types[4] = {-1, -1, -1, -1};
    for (bool sse : {false, true}) {
        SimdLevelFor level(sse);
        for (const Reference& ref : References()) {
            const ModeInfo& m = Mode(ref.mode);
            for (int n = 0; n < 300; ++n) {
                const Pixel px{double(v8(rng)), double(v8(rng)), double(v8(rng)), double(v8(rng))};
                const double cb = 1 - px.x1 / 255, cs = 1 - px.x2 / 255;
                if (ref.skip(cb, cs))
                    continue;
                const double expect = 255 - 255 * Composite(ref, cb, px.a1 / 255, cs, px.a2 / 255);
                ASSERT_NEAR(BlendOne(m, types, px, RunOptions{1.0f, true, sse}), expect, 1.0)
                    << ref.mode << " x1 " << px.x1 << " a1 " << px.a1 << " x2 " << px.x2 << " a2 " << px.a2
                    << (sse ? " SSE" : " scalar");
            }
        }
    }
}

// ---- ImageMagick ---------------------------------------------------------

QByteArray Pgm(int w, int h, const std::function<int(int, int)>& fn)
{
    QByteArray out = QByteArray("P5\n") + QByteArray::number(w) + " " + QByteArray::number(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.append(char(fn(x, y)));
    return out;
}

// Pixels of an 8-bit binary PGM, empty when it is not one.
std::vector<uint8_t> ReadPgm(const QString& path, int w, int h)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    const QByteArray header = QByteArray("P5\n") + QByteArray::number(w) + " " + QByteArray::number(h) + "\n255\n";
    if (!all.startsWith(header) || all.size() != header.size() + w * h)
        return {};
    return std::vector<uint8_t>(all.begin() + header.size(), all.end());
}

// The mode over every pair of 8-bit values, opaque (backdrop = column,
// layer = row), on the scalar loops: one row of 256 pixels per layer value.
std::vector<uint8_t> BlendGrid(const ModeInfo& m)
{
    SimdLevelFor level(false);
    ProcessingPtr op = m.make(-1, -1, -1, -1, -1);
    std::vector<uint8_t> out(256 * 256);
    Buf d(-1, 4), x1(-1, 4), a1(-1, 4), x2(-1, 4), a2(-1, 4);
    for (int i = 0; i < 256; ++i) {
        x1.Set(i, i);
        a1.Set(i, 255);
        a2.Set(i, 255);
    }
    for (int y = 0; y < 256; ++y) {
        for (int i = 0; i < 256; ++i)
            x2.Set(i, y);
        op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{256, 1}, 0);
        for (int i = 0; i < 256; ++i)
            out[size_t(y) * 256 + i] = uint8_t(d.Get(i));
    }
    return out;
}

// Every pair of 8-bit values (backdrop = column, layer = row), opaque.
TEST(BlendModeOracle, ImageMagickComposeOpaque)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick 6 (convert-im6.q16) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString backdrop = dir.filePath("backdrop.pgm"), layer = dir.filePath("layer.pgm");
    {
        QFile b(backdrop), l(layer);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly) && l.open(QIODevice::WriteOnly));
        b.write(Pgm(256, 256, [](int x, int) { return x; }));
        l.write(Pgm(256, 256, [](int, int y) { return y; }));
    }
    struct Pair
    {
        const char* mode;
        const char* compose;
    };
    const Pair pairs[] = {
        {"multiply", "Multiply"},      {"screen", "Screen"},        {"overlay", "Overlay"},
        {"hard_light", "HardLight"},   {"color_burn", "ColorBurn"}, {"color_dodge", "ColorDodge"},
        {"linear_burn", "LinearBurn"}, {"plus", "LinearDodge"},     {"linear_light", "LinearLight"},
        {"pin_light", "PinLight"},     {"hard_mix", "HardMix"},     {"difference", "Difference"},
        {"exclusion", "Exclusion"},    {"lighten", "Lighten"},      {"darken", "Darken"},
    };
    for (const Pair& p : pairs) {
        const QString out = dir.filePath(QString(p.compose) + ".pgm");
        QProcess proc;
        proc.start(convert, {backdrop, layer, "-compose", p.compose, "-composite", "-depth", "8", out});
        ASSERT_TRUE(proc.waitForFinished(60000)) << p.compose;
        ASSERT_EQ(proc.exitCode(), 0) << p.compose << ": " << proc.readAllStandardError().toStdString();
        const std::vector<uint8_t> im = ReadPgm(out, 256, 256);
        ASSERT_EQ(im.size(), size_t(256 * 256)) << p.compose;
        const std::vector<uint8_t> ours = BlendGrid(Mode(p.mode));
        int worst = 0;
        for (int x2 = 0; x2 < 256; ++x2) {
            for (int x1 = 0; x1 < 256; ++x1) {
                // Hard Mix jumps on the line x1 + x2 = 255, where the last
                // bit of each side's arithmetic decides.
                if (std::string(p.mode) == "hard_mix" && x1 + x2 == 255)
                    continue;
                // Colour Dodge of a black backdrop under a white layer: the
                // W3C formula (and ours) keep black, ImageMagick gives white.
                if (std::string(p.mode) == "color_dodge" && x1 == 0 && x2 == 255)
                    continue;
                const int diff = std::abs(int(ours[size_t(x2) * 256 + x1]) - int(im[size_t(x2) * 256 + x1]));
                worst = std::max(worst, diff);
                EXPECT_LE(diff, 1) << p.mode << " (" << p.compose << ") x1 " << x1 << " x2 " << x2 << ": ours "
                                   << int(ours[size_t(x2) * 256 + x1]) << ", ImageMagick "
                                   << int(im[size_t(x2) * 256 + x1]);
                if (diff > 1)
                    break;
            }
        }
        RecordProperty(p.mode, worst);
    }
}

} // namespace
