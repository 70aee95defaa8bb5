// The built-in presets rendered the way batch processing renders them, on
// small pictures made here: every preset changes a picture and leaves no
// flat colour, and the presets whose names promise a tone, an ink, a frame
// colour or a side give it. The expectations are arithmetic on the input
// (an inverse is 255 - v, a darkening lowers the mean) or the named colour's
// hue family, not the effects' own code.
#include "EditorTestSupport.h"

#include "datastorage/PixelPlane.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"
#include "tests/effects/EffectTestUtil.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

using EffectTest::MakeRgb;
using EffectTest::Px;
using EffectTest::ReadBgra;
using Zorpa::DataStorage::PixelPlane;

// A copy of a plane's pixels that the tests index freely: four bytes per pixel in the order blue,
// green, red, alpha, with rows following each other without padding.
struct Picture
{
    int w = 0, h = 0;
    std::vector<uint8_t> bgra;
    QColor At(int x, int y) const
    {
        // The casts make the multiplication run in size_t. At width 120, pixel (2, 1) starts at
        // byte (120 + 2) * 4 = 488. There is no range check, so x must be in 0..w-1 and y in
        // 0..h-1.
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4u;
        return QColor(bgra[i + 2], bgra[i + 1], bgra[i], bgra[i + 3]);
    }
};

Picture Read(const PixelPlane& plane) { return {plane.Width(), plane.Height(), ReadBgra(plane)}; }

// Hues across, brightness down: every hue at several levels.
PixelPlane Chart()
{
    return MakeRgb(120, 80, true, [](int x, int y) {
        // 120 columns at 3 degrees a step give hues 0 to 357, once around the circle. The value
        // runs from 60 in the top row to 218 in the bottom one, and with saturation 150 no channel
        // starts at 0 or 255, so a preset has room to darken as well as lighten.
        const QColor c = QColor::fromHsv(x * 3 % 360, 150, 60 + y * 2);
        return Px{uint8_t(c.blue()), uint8_t(c.green()), uint8_t(c.red()), 255};
    });
}

// Skin tone lighter to the right, with grain that skin smoothing smooths.
PixelPlane Skin()
{
    return MakeRgb(240, 160, true, [](int x, int y) {
        // The unsigned products wrap, which is well defined, so the grain is the same on each run.
        // It spans -20..20, and the slope x / 8 - 15 adds -15 at the left edge to 14 at the right,
        // so n stays within -35..34 and the bytes below cannot wrap.
        const int n = int((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) % 41u) - 20 + x / 8 - 15;
        return Px{uint8_t(152 + n), uint8_t(171 + n), uint8_t(std::min(255, 228 + n / 2)), 255};
    });
}

PixelPlane Grey()
{
    // An even grey with no saturation: colour or structure found after rendering comes from the
    // preset. The frame and curl tests compare against the literal 128, so the two must change
    // together.
    return MakeRgb(120, 80, true, [](int, int) { return Px{128, 128, 128, 255}; });
}

class BuiltinPresetLooks : public ::testing::Test
{
protected:
    // Runs once before the first test, so the tests share one DataUtils and one opened library.
    // The result is kept, not asserted, and SetUp reports it for each test.
    static void SetUpTestSuite()
    {
        data_ = new DataUtils();
        libraryOpen_ = data_->OpenTextureLibrary();
    }
    static void TearDownTestSuite()
    {
        delete data_;
        // The pointer is cleared because the suite can be set up again in the same process, as
        // with a repeated run.
        data_ = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no preset is rendered
        // without its textures.
        ASSERT_TRUE(libraryOpen_) << "no texture library found (" << DataUtils::FindTextureLibrary().toStdString()
                                  << ")";
    }

    // All presets of the built-in file of an effect.
    static EffectPresetList Presets(const QString& effect)
    {
        // A file is matched by the effect name stored inside it, not by its file name. The list is
        // declared inside the loop, so entries from a file of another effect cannot leak into the
        // result.
        for (const QString& file : BuiltinPresetFileNames()) {
            EffectPresetList list;
            int type = 0;
            QString typeName;
            if (ReadPresetFile(BuiltinPresetFolder() + file, list, type, typeName) && typeName == effect)
                return list;
        }
        // An effect without a built-in file gives an empty list, not a failure. The test over all
        // presets then skips it, while Rendered reports the preset as missing.
        return {};
    }

    // The preset run on picture through the batch path; false when it fails.
    static bool Render(const QString& effect, const EffectPreset& preset, PixelPlane& picture, QString* why)
    {
        // The filters are created anew for each call and freed on return, so settings of one
        // preset cannot carry over into the next.
        std::unique_ptr<filterBase> f(CreateNamedFilter(FilterTypeByDisplayName(effect)));
        std::unique_ptr<filterBase> classic(CreateNamedFilter(TypeId(FilterType::Classic)));
        if (!f) {
            *why = QStringLiteral("no effect");
            return false;
        }
        // A copy, because the preset is const and its picture values are replaced below. Values
        // are swapped in place, so they keep their positions alongside paramNames.
        QVariantList values = preset.paramValues;
        for (QVariant& v : values)
            if (v.userType() == QMetaType::QImage) {
                // A picture parameter is located by the address in its "Url" text; the pixels are
                // loaded from the library under that address.
                const QString url = v.value<QImage>().text(QStringLiteral("Url"));
                QImage texture = data_->LoadTexture(url, false);
                if (texture.isNull()) {
                    *why = QStringLiteral("no picture ") + url;
                    return false;
                }
                // The loaded image takes the place of the one that carried the address, so the
                // address has to be attached again.
                texture.setText(QStringLiteral("Url"), url);
                v = texture;
            }
        return RunFilterBatch(*f, picture, preset.paramNames, values, nullptr, data_, classic.get(), why);
    }

    // Takes the picture by value and lets Render work on that copy. The name must match exactly,
    // including spaces, and the first preset that matches is used. A failed render is recorded but
    // still returns whatever the picture then holds.
    static Picture Rendered(const char* effect, const char* name, PixelPlane picture)
    {
        for (const EffectPreset& p : Presets(QLatin1String(effect)))
            if (p.name == QString::fromUtf8(name)) {
                QString why;
                EXPECT_TRUE(Render(QLatin1String(effect), p, picture, &why)) << why.toStdString();
                return Read(picture);
            }
        ADD_FAILURE() << "no preset " << name << " of " << effect;
        // The empty picture has width 0, so callers check the width or a pixel count before they
        // divide by it.
        return {};
    }

    static DataUtils* data_;
    static bool libraryOpen_;
};

DataUtils* BuiltinPresetLooks::data_ = nullptr;
bool BuiltinPresetLooks::libraryOpen_ = false;

// The weights add up to 1, so a grey keeps its level: 128 in all three channels gives a luma of
// 128.
double Luma(const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

struct Means
{
    double r = 0, g = 0, b = 0, luma = 0;
    // The highest saturation, not the mean: a single coloured pixel is enough to fail the grey
    // presets.
    int maxSat = 0;
};

Means MeansOf(const Picture& p)
{
    Means m;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const QColor c = p.At(x, y);
            m.r += c.red(), m.g += c.green(), m.b += c.blue(), m.luma += Luma(c);
            m.maxSat = std::max(m.maxSat, c.hsvSaturation());
        }
    // The picture must not be empty, or the means become 0 / 0.
    const double n = double(p.w) * p.h;
    m.r /= n, m.g /= n, m.b /= n, m.luma /= n;
    return m;
}

// Hue distance in degrees on the circle.
int HueGap(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    // Takes the shorter way round: hues 353 and 6 differ by 347, so the gap is 13. QColor gives
    // hue -1 for a colourless pixel, so saturation has to be judged alongside the gap.
    return std::min(d, 360 - d);
}

} // namespace

TEST_F(BuiltinPresetLooks, EveryPresetChangesThePictureAndLeavesNoFlatColour)
{
    const Picture skin = Read(Skin());
    int checked = 0;
    for (const FilterDescriptor& row : FilterRows()) {
        const QString effect = QLatin1String(row.displayName);
        for (const EffectPreset& preset : Presets(effect)) {
            SCOPED_TRACE((effect + QLatin1String(" / ") + preset.name).toStdString());
            // Render changes the picture in place, so each preset needs a fresh one; otherwise the
            // effects would pile up.
            PixelPlane picture = Skin();
            QString why;
            ASSERT_TRUE(Render(effect, preset, picture, &why)) << why.toStdString();
            const Picture out = Read(picture);
            double changed = 0, sum = 0, sum2 = 0;
            // Pixels can be compared one to one when the size is unchanged. A preset that alters
            // the size has changed the picture by that alone.
            const bool sameSize = out.w == skin.w && out.h == skin.h;
            for (size_t i = 0; i < out.bgra.size(); i += 4) {
                const double l = 0.299 * out.bgra[i + 2] + 0.587 * out.bgra[i + 1] + 0.114 * out.bgra[i];
                sum += l, sum2 += l * l;
                // Alpha is compared too, so a preset that only makes parts transparent counts as a
                // change.
                if (sameSize)
                    for (size_t k = 0; k < 4; ++k)
                        changed += std::abs(int(out.bgra[i + k]) - int(skin.bgra[i + k]));
            }
            const double n = double(out.bgra.size() / 4);
            if (sameSize) {
                // The mean difference per byte. At 240 x 160 there are 153600 bytes, so the
                // differences must add up to more than 76800.
                EXPECT_GT(changed / (n * 4), 0.5) << "the picture is left as it was";
            }
            // The standard deviation of the luma, from the mean of squares minus the squared mean.
            // Rounding can push that slightly below zero, where sqrt gives NaN, hence the max.
            // Half the pixels at 100 and half at 104 give exactly 2 and still fail.
            EXPECT_GT(std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))), 2.0) << "one flat colour";
            ++checked;
        }
    }
    // Effects without presets pass through the loops silently, so this floor catches a run in
    // which few or no preset files were found.
    EXPECT_GT(checked, 250);
}

TEST_F(BuiltinPresetLooks, TonePresetsDoWhatTheirNamesSay)
{
    enum Kind { Grey, Inverse, Darker, Lighter, MoreRed, MoreGreen, MoreBlue, Cooler, Warmer };
    const struct
    {
        const char* effect;
        const char* preset;
        Kind kind;
    } cases[] = {
        {"Channel Mixer", "BW", Grey},
        {"Channel Mixer", "BW Contrast", Grey},
        {"Channel Mixer", "Inverse", Inverse},
        {"Two Keys", "Inverse", Inverse},
        {"Channel Mixer", "Dark", Darker},
        {"Two Keys", "Darkening", Darker},
        {"Channel Mixer", "Light", Lighter},
        {"Two Keys", "Lightening", Lighter},
        {"Channel Mixer", "More Red", MoreRed},
        {"Channel Mixer", "More Green", MoreGreen},
        {"Channel Mixer", "More Blue", MoreBlue},
        {"Two Keys", "Cold", Cooler},
        {"Two Keys", "Warm", Warmer},
        {"Vintage", "Warm", Warmer},
    };
    const Picture in = Read(Chart());
    const Means before = MeansOf(in);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " / " + c.preset);
        const Picture out = Rendered(c.effect, c.preset, Chart());
        // Must come before MeansOf, since a missing preset comes back with width 0. The inverse
        // case also reads both pictures at the same x.
        ASSERT_EQ(out.w, in.w);
        const Means after = MeansOf(out);
        switch (c.kind) {
        case Grey: EXPECT_LE(after.maxSat, 3); break;
        case Inverse: {
            int worst = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const QColor a = in.At(x, y), b = out.At(x, y);
                    // For an exact inverse the two values add up to 255: 90 must become 165, and
                    // 163 to 167 pass as rounding.
                    worst = std::max({worst, std::abs(255 - a.red() - b.red()), std::abs(255 - a.green() - b.green()),
                                      std::abs(255 - a.blue() - b.blue())});
                }
            EXPECT_LE(worst, 2) << "not 255 - v";
            break;
        }
        case Darker: EXPECT_LT(after.luma, before.luma - 10); break;
        case Lighter: EXPECT_GT(after.luma, before.luma + 10); break;
        case MoreRed:
        case MoreGreen:
        case MoreBlue: {
            const double dr = after.r - before.r, dg = after.g - before.g, db = after.b - before.b;
            // Subtracting the named change from the sum leaves the net change of the other two
            // channels. Changes of +25, +1 and +2 for a red preset leave 3, which is below 6.
            const double named = c.kind == MoreRed ? dr : c.kind == MoreGreen ? dg : db;
            EXPECT_GT(named, 10);
            EXPECT_LT(dr + dg + db - named, 6) << "other channels changed";
            break;
        }
        // Compares the balance of blue against red, so a plain change of brightness cancels out:
        // +20 in both channels gives 0.
        case Cooler: EXPECT_GT((after.b - after.r) - (before.b - before.r), 10); break;
        case Warmer: EXPECT_GT((after.r - after.b) - (before.r - before.b), 10); break;
        }
    }
}

TEST_F(BuiltinPresetLooks, HalftoneInksAreTheNamedOnes)
{
    // hue -1: a black ink, so nothing coloured is left.
    const struct
    {
        const char* preset;
        int hue;
    } cases[] = {{"B&W", -1},         {"Black", -1},       {"Gross BW", -1}, {"Orange Dots", 30},
                 {"Pink Disco", 328}, {"Blue Lines", 227}, {"Brown", 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        const Picture out = Rendered("Halftone", c.preset, Chart());
        int inked = 0, coloured = 0, inHue = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const QColor p = out.At(x, y);
                // Saturation is needed besides the value, because a bright ink has a high value as
                // well: (255, 128, 0) has value 255 and would pass for paper.
                if (p.value() < 235 || p.hsvSaturation() > 40)
                    ++inked;
                // Stricter than the ink test: pale pixels with saturation 41 to 60 count as ink,
                // but their hue is not judged.
                if (p.hsvSaturation() > 60) {
                    ++coloured;
                    inHue += c.hue >= 0 && HueGap(p.hsvHue(), c.hue) <= 20;
                }
            }
        // Without this a blank page would pass the checks below, since it has no coloured pixels
        // and 0 >= 0 holds.
        EXPECT_GT(inked, out.w * out.h / 10) << "no ink";
        if (c.hue < 0) {
            EXPECT_EQ(coloured, 0);
        } else {
            // Nine tenths, rounded down: of 95 coloured pixels at least 85 must lie within 20
            // degrees of the named hue.
            EXPECT_GE(inHue, coloured * 9 / 10) << inHue << " of " << coloured << " coloured pixels in the hue";
        }
    }
    // Color Halftone keeps the picture's colours: its dots span the chart's hues.
    const Picture colour = Rendered("Halftone", "Color Halftone", Chart());
    std::set<int> sixths;
    for (int y = 0; y < colour.h; ++y)
        for (int x = 0; x < colour.w; ++x) {
            const QColor p = colour.At(x, y);
            // The saturation test also keeps out colourless pixels, whose hue -1 would divide to 0
            // and be counted as red.
            if (p.hsvSaturation() > 60)
                sixths.insert(p.hsvHue() / 60);
        }
    EXPECT_EQ(sixths.size(), 6u);
}

TEST_F(BuiltinPresetLooks, FramesAreInTheNamedColour)
{
    // The mean colour of what the preset draws on a grey picture (the pixels
    // that differ from the grey). hue -1: black (value at most valMax) or
    // white (value at least valMin), with no colour.
    const struct
    {
        const char* effect;
        const char* preset;
        int hue;
        // Bounds on the value of the mean colour. Rows with a hue use 0 to 255, which leaves the
        // value open and lets the hue decide.
        int valMin, valMax;
    } cases[] = {
        {"Artistic", "Gold Frame", 46, 0, 255},      {"Artistic", "Black Strokes", -1, 0, 90},
        {"Artistic Crop", "Black Frame", -1, 0, 40}, {"Frost", "Amethyst", 270, 0, 255},
        {"Partout", "Gold Gigger", 46, 0, 255},      {"Partout", "Peach", 28, 0, 255},
        {"Ragged", "Black Rags", -1, 0, 40},         {"Ragged", "White Rags", -1, 230, 255},
        {"Scratches", "Deep Blue", 226, 0, 255},     {"Spray", "Gold Leaf", 46, 0, 255},
        {"Squares", "Flamingo", 344, 0, 255},        {"Strokes", "Wine Red", 353, 0, 255},
        {"Vintage", "Joyful Orange", 32, 0, 255},    {"Vintage", "White Cloud", -1, 160, 255},
        {"Classic", "Pumpkins", 33, 0, 255},         {"Classic", "Dark Green", 134, 0, 255},
        {"Pattern", "Strawberry", 6, 0, 255},        {"Pattern", "Green ", 119, 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " / " + c.preset);
        const Picture out = Rendered(c.effect, c.preset, Grey());
        ASSERT_GT(out.w, 4);
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const QColor p = out.At(x, y);
                // The three differences are added, so a pixel at 138, 138, 138 reaches 30 and
                // still counts as untouched grey.
                if (std::abs(p.red() - 128) + std::abs(p.green() - 128) + std::abs(p.blue() - 128) > 30)
                    r += p.red(), g += p.green(), b += p.blue(), ++n;
            }
        // More than a fiftieth of the picture, which is 192 pixels at 120 x 80. It is fatal
        // because the means below divide by n.
        ASSERT_GT(n, out.w * out.h / 50) << "nothing drawn";
        // Channels are averaged, not hues: reds at 353 and 6 degrees would average to a hue near
        // 180, while their channel means stay red.
        const QColor mean(int(r / n), int(g / n), int(b / n));
        if (c.hue < 0) {
            EXPECT_LE(mean.hsvSaturation(), 40) << mean.name().toStdString();
        } else {
            // A nearly grey mean has no dependable hue, so it must be clearly coloured for the
            // next check to mean something.
            EXPECT_GE(mean.hsvSaturation(), 50) << mean.name().toStdString();
            EXPECT_LE(HueGap(mean.hsvHue(), c.hue), 25) << mean.name().toStdString();
        }
        EXPECT_GE(mean.value(), c.valMin) << mean.name().toStdString();
        EXPECT_LE(mean.value(), c.valMax) << mean.name().toStdString();
    }
}

TEST_F(BuiltinPresetLooks, CurlsLiftTheSideTheyName)
{
    // Where the result differs from the grey picture: its centre lies on the
    // named side.
    const struct
    {
        const char* preset;
        // Only a side marked true is checked; the position along the other axis is left open.
        bool left, bottom;
    } cases[] = {{"Left Curl", true, false}, {"Bottom Curl", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        const Picture out = Rendered("Page Curl", c.preset, Grey());
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const QColor p = out.At(x, y);
                // Alpha is included so that an area that merely turned transparent counts: grey at
                // alpha 0 differs by 255.
                if (std::abs(p.red() - 128) + std::abs(p.green() - 128) + std::abs(p.blue() - 128) +
                        std::abs(p.alpha() - 255) >
                    30) {
                    sx += x, sy += y, ++n;
                }
            }
        ASSERT_GT(n, 50) << "nothing lifted";
        if (c.left) {
            // At width 120 the mean x must be below 42; changes spread evenly over the picture
            // would centre at 59.5.
            EXPECT_LT(sx / n, out.w * 0.35);
        }
        if (c.bottom) {
            EXPECT_GT(sy / n, out.h * 0.65);
        }
    }
}

TEST_F(BuiltinPresetLooks, RightShiftMovesTheCropWindowToTheRight)
{
    // The sharp window is where the picture is left as it was; the frame
    // around it is blurred and tinted. "Right Shift" leaves most of the
    // frame's room on the left and keeps the window centred vertically.
    const Picture in = Read(Chart());
    const Picture out = Rendered("Artistic Crop", "Right Shift", Chart());
    ASSERT_EQ(out.w, in.w);
    // An exact match of all channels including alpha, so the slightest blur or tint puts a pixel
    // outside the window.
    auto same = [&](int x, int y) { return out.At(x, y) == in.At(x, y); };
    // The value -1 means no match yet, and it is also what ends each scan at its first match. All
    // four are widths of the frame, counted from their own edge.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < in.w && left < 0; ++x)
        if (same(x, in.h / 2))
            left = x;
    for (int x = in.w - 1; x >= 0 && right < 0; --x)
        if (same(x, in.h / 2))
            right = in.w - 1 - x;
    for (int y = 0; y < in.h && top < 0; ++y)
        if (same(in.w * 2 / 3, y))
            top = y;
    for (int y = in.h - 1; y >= 0 && bottom < 0; --y)
        if (same(in.w * 2 / 3, y))
            bottom = in.h - 1 - y;
    // One check covers the right side too: both scans read the same row, so a match found from the
    // left is also found from the right.
    ASSERT_GE(left, 0) << "no sharp window";
    EXPECT_GE(left, in.w / 5) << "left frame " << left;
    // A left frame of 30 allows at most 7 on the right, since 4 * 8 is already 32.
    EXPECT_GE(left, 4 * right) << "left frame " << left << ", right frame " << right;
    EXPECT_GT(right, 0) << "the frame keeps a strip on the right";
    // An odd remainder cannot be split evenly: 29 rows of frame give 14 and 15.
    EXPECT_NEAR(top, bottom, 1);
}
