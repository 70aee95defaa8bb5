// Style names offered by this (dark-default) product, normalisation of stored
// names, the style factory and the interface scale limits.
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Zorpa::Style;

TEST(StyleSelection, DarkProductOffersOnlyShadowStyles)
{
    ASSERT_TRUE(ProductUsesDarkStyle());
    EXPECT_EQ(DefaultStyleName(), "ModernDarkShadow");
    const QStringList known = KnownStyleNames();
    ASSERT_EQ(known.size(), 8);
    for (const QString& name : known)
        EXPECT_EQ(IsStyleOffered(name), name.endsWith("Shadow")) << name.toStdString();
    EXPECT_FALSE(IsStyleOffered("ZorpaOldStyle"));
    EXPECT_FALSE(IsStyleOffered(""));
    EXPECT_FALSE(IsStyleOffered("modernDarkShadow")) << "names are case-sensitive";
}

TEST(StyleSelection, NormalizeStoredNames)
{
    const struct
    {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"", "ModernDarkShadow"},
        {"ZorpaOldStyle", "ModernDarkShadow"},
        {"garbage", "ModernDarkShadow"},
        {"moderngray", "ModernDarkShadow"}, // wrong case is unknown
        {"ModernGray", "ModernDarkShadow"},
        {"DarkStyle", "ModernDarkShadow"},
        {"MidStyle", "ModernMidShadow"},
        {"ZorpaStyle", "ModernLightShadow"},
        {"ModernStyle", "ModernLightShadow"},
        {"ModernDarkShadow", "ModernDarkShadow"},
        {"ModernLightShadow", "ModernLightShadow"},
        {"ModernMidShadow", "ModernMidShadow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeStyleName(c.stored), c.expected) << c.stored;
    // Whatever comes out is offered.
    for (const auto& c : cases)
        EXPECT_TRUE(IsStyleOffered(NormalizeStyleName(c.stored))) << c.stored;
}

TEST(StyleSelection, CreateStyleMakesTheNamedClassNotInstalled)
{
    QStyle* before = QApplication::style();
    const struct
    {
        const char* name;
        const char* className;
        const char* objectName;
        const char* folder;
        int modern;
    } cases[] = {
        {"ZorpaStyle", "Zorpa::Style::ZorpaStyle", "ZorpaStyle", ":/Styles/ZorpaStyle/", 0},
        {"zorpastyle", "Zorpa::Style::ZorpaStyle", "ZorpaStyle", ":/Styles/ZorpaStyle/", 0},
        {"", "Zorpa::Style::ZorpaStyle", "ZorpaStyle", ":/Styles/ZorpaStyle/", 0},
        {"MidStyle", "Zorpa::Style::MidStyle", "MidStyle", ":/Styles/MidStyle/", 0},
        {"DarkStyle", "Zorpa::Style::DarkStyle", "DarkStyle", ":/Styles/DarkStyle/", 0},
        {"ModernStyle", "Zorpa::Style::ModernStyle", "ModernStyle", ":/Styles/ModernStyle/", 1},
        {"ModernGray", "Zorpa::Style::ModernGray", "ModernGray", ":/Styles/ModernGray/", 1},
        {"ModernDarkShadow", "Zorpa::Style::ModernDarkShadow", "ModernDarkShadow", ":/Styles/ModernDarkShadow/", 1},
        {"ModernLightShadow", "Zorpa::Style::ModernLightShadow", "ModernLightShadow", ":/Styles/ModernLightShadow/", 1},
        {"ModernMidShadow", "Zorpa::Style::ModernMidShadow", "ModernMidShadow", ":/Styles/ModernMidShadow/", 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QStyle> style(CreateStyle(c.name));
        ASSERT_TRUE(style);
        EXPECT_STREQ(style->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(style->objectName(), c.objectName);
        EXPECT_EQ(style->property("ResourcePath").toString(), c.folder);
        auto* zs = qobject_cast<ZorpaStyle*>(style.get());
        ASSERT_NE(zs, nullptr) << c.name;
        EXPECT_EQ(zs->ResourcePath(), c.folder);
        EXPECT_TRUE(style->inherits("QCommonStyle"));
        EXPECT_EQ(zs->IsModern(), c.modern) << c.name;
        EXPECT_EQ(QApplication::style(), before) << "creating must not install";
    }
    std::unique_ptr<QStyle> old(CreateStyle("ZorpaOldStyle"));
    EXPECT_EQ(old->objectName(), "ZorpaOldStyle");
    EXPECT_EQ(old->property("ResourcePath").toString(), ":/OldStyle/");
    EXPECT_EQ(qobject_cast<ZorpaStyle*>(old.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BaseStyle*>(old.get()), nullptr);
    EXPECT_FALSE(IsStyleOffered("ZorpaOldStyle"));
}

TEST(UiScale, RoundingToQuartersAndHalves)
{
    // The screen examples: 1920x1080 -> 2.133, 1680x1050 -> 1.867,
    // 1366x768 -> 1.518, 2560x1440 -> 2.844, 1280x720 -> 1.422.
    const struct
    {
        double in, out;
    } cases[] = {
        {1.0, 1.0},   {1.146, 1.25}, {1.0417, 1.0}, {2.1333, 2.0}, {1.8667, 1.75},
        {1.518, 1.5}, {2.844, 3.0},  {1.422, 1.5},  {2.0, 2.0},    {2.26, 2.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundUiScale(c.in), c.out) << c.in;
}

TEST(UiScale, LimitsFollowThePrimaryScreen)
{
    const QSize size = QGuiApplication::primaryScreen()->virtualSize();
    double expectedMax = std::min(size.height() / 500.0, size.width() / 900.0);
    expectedMax = std::max(1.0, std::min(3.0, expectedMax));
    EXPECT_DOUBLE_EQ(MaxUiScale(), RoundUiScale(expectedMax));

    const double dpiScale = int(QGuiApplication::primaryScreen()->logicalDotsPerInch()) / 96.0;
    const double expectedDefault = RoundUiScale(std::min(std::max(dpiScale, 1.0), MaxUiScale()));
    EXPECT_DOUBLE_EQ(DefaultUiScale(), expectedDefault);
    EXPECT_DOUBLE_EQ(DefaultUiScale(), expectedDefault) << "cached value is stable";
    EXPECT_GE(DefaultUiScale(), 1.0);
    EXPECT_LE(DefaultUiScale(), MaxUiScale());
}

TEST(UiScale, SetScaleInstallsTheStyleWithAClampedScale)
{
    const double maxScale = MaxUiScale();
    const struct
    {
        double asked, expected;
    } cases[] = {
        {0.0, DefaultUiScale()},
        {maxScale + 5.0, maxScale},
        {1.0, 1.0},
        {0.5, 0.5}, // no lower bound for real scales
        {-1.0, DefaultUiScale()},
        {std::nan(""), DefaultUiScale()},
        {std::numeric_limits<double>::infinity(), DefaultUiScale()}, // no finite scale: automatic
    };
    for (const auto& c : cases) {
        QPointer<QStyle> style = CreateStyle("ModernDarkShadow");
        ZorpaStyle::SetScale(style, c.asked);
        ASSERT_EQ(QApplication::style(), style.data());
        EXPECT_DOUBLE_EQ(CurrentStyleScale(), c.expected) << c.asked;
        EXPECT_EQ(QApplication::palette(), style->standardPalette());
    }
    // A style outside the family: installed, but the scale reads as 1.
    QStyle* fusion = QStyleFactory::create("Fusion");
    ZorpaStyle::SetScale(fusion, 2.0);
    EXPECT_EQ(QApplication::style(), fusion);
    EXPECT_DOUBLE_EQ(CurrentStyleScale(), 1.0);
    EXPECT_FALSE(IsModernStyle());
}
