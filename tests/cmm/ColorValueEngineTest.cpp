// The colour value through the real engine (registry, transform cache and
// converters), compared with transicc: Lab colours for display, an RGB colour
// written as a CMYK pixel with alpha, and a colour in a profile of its own
// stored in the settings as Lab. These catch wiring faults the stand-in
// converters of ColorValueTest cannot: the profile a missing one stands for,
// the normalised Lab encoding, channel order and the alpha passing by.
#include "CmmTestUtil.h"

#include "cmm/ColorValue.h"
#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/XForm.h"
#include "cmm/XFormCache.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Zorpa::CMM;
using Zorpa::DataStorage::cManagerCMM_Profile;
using Zorpa::DataStorage::ColorExchange;
using Zorpa::DataStorage::PixelFormat;

namespace {

class CmmColorValueEngine : public ::testing::Test
{
protected:
    // The colour value converts with the cache's default flags: here
    // transforms as stages without black-point compensation (precalculated
    // tables and black-point detection have accuracy tests of their own).
    void SetUp() override
    {
        cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
        ASSERT_TRUE(registry);
        cache_ = registry->XFormManager();
        defaults_ = cache_->DefaultOptions();
        XFormOptions stages = defaults_;
        stages.flags = int(cXForm::NoPrecalculation);
        cache_->SetDefaultOptions(stages);
        previous_ = SetProcessingFactory(nullptr);
        InstallProcessingFactory();
    }
    void TearDown() override
    {
        SetProcessingFactory(previous_);
        if (cache_)
            cache_->SetDefaultOptions(defaults_);
    }
    ProcessingFactory previous_ = nullptr;
    Zorpa::DataStorage::cManagerCMM_XForm* cache_ = nullptr;
    XFormOptions defaults_;
};

double Clamp(double v, double hi) { return std::min(std::max(v, 0.0), hi); }

const QString kCmykFile = ZorpaTest::BuiltInCmykFile();
const QString kWideFile = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

QString Line(double a, double b, double c) { return QString("%1 %2 %3").arg(a).arg(b).arg(c); }

} // namespace

// A Lab colour without profile is in the working Lab profile ("*LabD65"); for
// display it goes to the working RGB profile ("*sRGB"), by LabToQColor and by
// the value's own ToQColor alike.
TEST_F(CmmColorValueEngine, LabColoursForDisplayMatchTransicc)
{
    std::vector<sCIELab> labs;
    QStringList lines;
    for (float L : {25.0f, 50.0f, 75.0f, 95.0f})
        for (float a : {-20.0f, 0.0f, 15.0f})
            for (float b : {-25.0f, 0.0f, 20.0f}) {
                labs.push_back({L, a, b});
                lines << Line(L, a, b);
            }
    const auto ref = ZorpaTest::RunTransicc({"-i*LabD65", "-o*sRGB", "-t0"}, lines);
    ASSERT_EQ(ref.size(), labs.size());
    double worst = 0;
    for (size_t i = 0; i < labs.size(); ++i) {
        QColor direct(Qt::magenta);
        ColorValue::LabToQColor(labs[i], direct);
        const QColor viaValue = ColorValue::ToQColor(ColorValue::FromLab(labs[i]));
        const double got[3] = {direct.redF(), direct.greenF(), direct.blueF()};
        const double value[3] = {viaValue.redF(), viaValue.greenF(), viaValue.blueF()};
        for (int k = 0; k < 3; ++k) {
            const double want = Clamp(ref[i][size_t(k)], 255.0) / 255.0;
            worst = std::max(worst, std::fabs(got[k] - want) * 255.0);
            EXPECT_NEAR(got[k], want, 1.5 / 255) << lines[int(i)].toStdString() << " channel " << k;
            EXPECT_NEAR(value[k], got[k], 1.0 / 65535) << lines[int(i)].toStdString() << " channel " << k;
        }
        EXPECT_EQ(viaValue.alphaF(), 1.0);
        if (labs[i].a == 0 && labs[i].b == 0) {
            EXPECT_NEAR(got[0], got[1], 2e-4) << "neutral stays neutral: " << lines[int(i)].toStdString();
            EXPECT_NEAR(got[2], got[1], 2e-4) << "neutral stays neutral: " << lines[int(i)].toStdString();
        }
    }
    RecordProperty("worst_levels", QString::number(worst, 'f', 3).toStdString());
}

// An RGB colour without profile (working "*sRGB") written as an 8-bit CMYK
// pixel with alpha in the built-in CMYK profile: the colour channels as
// transicc converts them, the alpha as the colour's own.
TEST_F(CmmColorValueEngine, RgbColourAsCmykPixelMatchesTransicc)
{
    cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
    const cProfile::ptr_t cmyk = registry->FindProfile("*CMYK");
    ASSERT_TRUE(cmyk);
    QStringList lines;
    std::vector<ColorExchange> colours;
    for (int r : {0, 64, 200, 255})
        for (int g : {0, 128, 255})
            for (int b : {30, 220}) {
                ColorExchange c = ColorValue::FromQColor(QColor(r, g, b));
                c.values[3] = 0.5f;
                colours.push_back(c);
                lines << Line(r, g, b);
            }
    const auto ref = ZorpaTest::RunTransicc({"-i*sRGB", "-o" + kCmykFile, "-t0"}, lines);
    ASSERT_EQ(ref.size(), colours.size());
    const PixelFormat cmykAlpha({5, 6, 7, 8, 13}, -1);
    for (size_t i = 0; i < colours.size(); ++i) {
        uint8_t px[5] = {};
        ColorValue::ToPixel(colours[i], cmykAlpha, cmyk, px);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(px[k], Clamp(ref[i][size_t(k)], 100.0) * 2.55, 1.5)
                << lines[int(i)].toStdString() << " ink " << k;
        // Alpha passes by the transform: float 0.5 to the word 32768, which
        // the 8-bit packer writes as (w + 127) div 257.
        EXPECT_EQ(px[4], (std::lround(0.5 * 65535) + 127) / 257) << lines[int(i)].toStdString();
    }
}

// A colour in a profile that is not its model's built-in one is stored as the
// normalised Lab of the working Lab profile; loading gives that Lab colour.
TEST_F(CmmColorValueEngine, ColourInAnotherProfileIsStoredAsLab)
{
    const cProfile::ptr_t wide = cIccProfile::FromFile(kWideFile);
    ASSERT_TRUE(wide);
    const int rgb[][3] = {{255, 255, 255}, {200, 30, 60}, {20, 180, 90}, {90, 90, 240}, {128, 128, 128}};
    QStringList lines;
    for (const auto& c : rgb)
        lines << Line(c[0], c[1], c[2]);
    const auto ref = ZorpaTest::RunTransicc({"-i" + kWideFile, "-o*LabD65", "-t0"}, lines);
    ASSERT_EQ(ref.size(), std::size(rgb));
    Zorpa::SettingsMap store;
    Zorpa::SettingsGroupRW root(&store, QString());
    for (size_t i = 0; i < std::size(rgb); ++i) {
        ColorExchange c = ColorValue::FromQColor(QColor(rgb[i][0], rgb[i][1], rgb[i][2]));
        c.profile = wide;
        c.values[3] = 0.25f;
        ColorValue::Save(root, "c", c);
        EXPECT_EQ(store.value("c/colorSpace").toInt(), 4);
        const double L = store.value("c/L").toDouble() * 100.0;
        const double a = store.value("c/a").toDouble() * 255.99609375 - 128.0;
        const double b = store.value("c/b").toDouble() * 255.99609375 - 128.0;
        const double dE =
            std::sqrt(std::pow(L - ref[i][0], 2) + std::pow(a - ref[i][1], 2) + std::pow(b - ref[i][2], 2));
        EXPECT_LT(dE, 1.0) << lines[int(i)].toStdString() << ": " << L << " " << a << " " << b;
        // The alpha passes the converter as a 16-bit word.
        const double alpha = double(float(std::lround(0.25 * 65535)) * (1.0f / 65535.0f));
        EXPECT_NEAR(store.value("c/T").toDouble(), alpha, 1e-9);

        const ColorExchange back = ColorValue::Load(root, "c", ColorValue::FromModel(1));
        EXPECT_EQ(back.model, 4);
        EXPECT_FALSE(back.profile);
        EXPECT_EQ(double(back.values[0]), store.value("c/L").toDouble());
        EXPECT_EQ(double(back.values[3]), store.value("c/T").toDouble());
    }
}
