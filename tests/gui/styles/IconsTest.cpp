// Icons by prefix on small fixtures (absolute prefixes in a temporary
// folder), live icons that follow style and scale, scaled pictures, cursors
// and the styled-icon properties.
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Zorpa::Style;

namespace {

// A one-colour picture file; the colour tells which file an icon state uses.
void WritePng(const QString& path, QRgb colour, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // A fatal assertion needs a function that returns void, and it leaves only this helper. The
    // calling test goes on after a failed save, with the failure recorded.
    ASSERT_TRUE(image.save(path, "PNG"));
}

// The rectangle covers the whole square, so a pixel taken from the middle has the given colour.
// The side is also the natural size of the picture, which the scaling tests multiply.
void WriteSvg(const QString& path, const char* colour, int side = 10)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\"><rect width=\"%1\" "
                    "height=\"%1\" fill=\"%2\"/></svg>")
                .arg(side)
                .arg(colour)
                .toUtf8());
}

// Reads one pixel from the middle of an 8 x 8 picture, away from blended edges. A null pixmap
// gives 0, which cannot equal one of the colours below, because qRgb sets alpha to 255.
QRgb Colour(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap pm = icon.pixmap(QSize(8, 8), mode, state);
    return pm.isNull() ? 0 : pm.toImage().pixel(4, 4);
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kGrey = qRgb(9, 9, 9);

} // namespace

TEST(StyleIcons, SimplePngFamily)
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/simple";
    WritePng(prefix + ".png", kRed);
    WritePng(prefix + "-hover.png", kGreen);
    // There is a plain and a hover file but none for the clicked state, so the last check has to
    // go through a fallback.
    const QIcon icon = iconByPrefixAbs(prefix, QSize(-1, -1), true);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(Colour(icon, QIcon::Normal, QIcon::Off), kRed);
    EXPECT_EQ(Colour(icon, QIcon::Active, QIcon::Off), kGreen);
    EXPECT_EQ(Colour(icon, QIcon::Active, QIcon::On), kGreen) << "clicked falls back to hover";
}

TEST(StyleIcons, StatesPngFamily)
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/states";
    WritePng(prefix + "-normal.png", kRed);
    // At this point only the normal picture exists, so each state asked for has to end at red.
    QIcon icon = iconByPrefixAbs(prefix, QSize(-1, -1), true);
    EXPECT_EQ(Colour(icon, QIcon::Active, QIcon::Off), kRed);
    EXPECT_EQ(Colour(icon, QIcon::Selected, QIcon::Off), kRed);
    EXPECT_EQ(Colour(icon, QIcon::Active, QIcon::On), kRed) << "no checked file: clicked as Active, On";
    WritePng(prefix + "-normal-hovered.png", kGreen);
    WritePng(prefix + "-checked.png", kBlue);
    WritePng(prefix + "-checked-clicked.png", kGrey);
    // The icon is built again because three files were added. Two states still have no file of
    // their own, clicked and checked-hovered, and each must fall back inside its own half: clicked
    // to the unchecked green, checked-hovered to the checked blue.
    icon = iconByPrefixAbs(prefix, QSize(-1, -1), true);
    EXPECT_EQ(Colour(icon, QIcon::Selected, QIcon::Off), kGreen) << "clicked falls back to hovered";
    EXPECT_EQ(Colour(icon, QIcon::Normal, QIcon::On), kBlue);
    EXPECT_EQ(Colour(icon, QIcon::Active, QIcon::On), kBlue) << "checked-hovered falls back to checked";
    EXPECT_EQ(Colour(icon, QIcon::Selected, QIcon::On), kGrey);
    // A prefix that matches no file and an empty prefix both give a null icon, which callers can
    // test for.
    EXPECT_TRUE(iconByPrefixAbs(dir.path() + "/nothing", QSize(-1, -1), false).isNull());
    EXPECT_TRUE(iconByPrefixAbs(QString(), QSize(-1, -1), false).isNull());
}

TEST(StyleIcons, SvgFamilyWinsAndFadesTheDisabledPicture)
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/both";
    WritePng(prefix + ".png", kRed);
    // Both families exist under one prefix, red as PNG and blue as SVG, so the colour alone shows
    // which one was taken.
    WriteSvg(prefix + "-normal.svg", "#0000ff");
    const QIcon icon = iconByPrefixAbs(prefix, QSize(8, 8), true);
    EXPECT_EQ(Colour(icon, QIcon::Normal, QIcon::Off), kBlue) << "the SVG family wins";
    // 255 x 0.25 is 63.75, so the alpha is about 64; the tolerance of 1 allows for either
    // rounding.
    const QRgb disabled = icon.pixmap(QSize(8, 8), QIcon::Disabled, QIcon::Off).toImage().pixel(4, 4);
    EXPECT_NEAR(qAlpha(disabled), 64, 1) << "the normal picture at opacity 0.25";
}

TEST(StyleIcons, AbsoluteNamesAndResolution)
{
    // A leading colon, slash, backslash or dollar sign makes a name absolute. So does a colon in
    // second place, as in a drive letter: "x:y" counts, while "ab:c", with its colon one place
    // later, stays relative to the style folder.
    const struct
    {
        const char* name;
        bool absolute;
    } cases[] = {{"", false},   {"topbar/open", false}, {":/x", true}, {"/tmp/x", true}, {"$HOME/x", true},
                 {"\\x", true}, {"C:/x", true},         {"x:y", true}, {"ab:c", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsoluteResourceName(c.name), c.absolute) << c.name;
    auto* style = CreateStyle("ModernGray");
    ZorpaStyle::SetScale(style, 1.0);
    // A relative name gets the folder of the current style in front, an absolute one passes
    // unchanged, and an empty one stays empty instead of becoming the bare folder.
    EXPECT_EQ(ResolveStyleResourcePath("skin/x.png"), ":/Styles/ModernGray/skin/x.png");
    EXPECT_EQ(ResolveStyleResourcePath(":/abs.png"), ":/abs.png");
    EXPECT_EQ(ResolveStyleResourcePath(""), "");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_EQ(CurrentStyleFolder(), "") << "a style not of ours has no folder";
}

TEST(StyleIcons, FallbackFolders)
{
    // The lists are compared with their order, because the order decides which folder supplies a
    // picture that several of them hold. The dark and mid shadow styles take ModernGray followed
    // by the fallbacks of ModernGray itself. A foreign style such as Fusion still gets the classic
    // folder, while ZorpaStyle has nothing behind it.
    const struct
    {
        const char* style;
        QStringList folders;
    } cases[] = {
        {"ModernDarkShadow",
         {":/Styles/ModernGray/", ":/Styles/DarkStyle/", ":/Styles/MidStyle/", ":/Styles/ZorpaStyle/"}},
        {"ModernMidShadow",
         {":/Styles/ModernGray/", ":/Styles/DarkStyle/", ":/Styles/MidStyle/", ":/Styles/ZorpaStyle/"}},
        {"ModernLightShadow", {":/Styles/ModernStyle/", ":/Styles/ZorpaStyle/"}},
        {"ModernGray", {":/Styles/DarkStyle/", ":/Styles/MidStyle/", ":/Styles/ZorpaStyle/"}},
        {"ModernStyle", {":/Styles/ZorpaStyle/"}},
        {"MidStyle", {":/Styles/DarkStyle/", ":/Styles/ZorpaStyle/"}},
        {"DarkStyle", {":/Styles/ZorpaStyle/"}},
        {"Fusion", {":/Styles/ZorpaStyle/"}},
        {"ZorpaStyle", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FallbackStyleFolders(c.style), c.folders) << c.style;
}

TEST(StyleIcons, LiveIconsFollowStyleAndScale)
{
    auto* gray = CreateStyle("ModernGray");
    ZorpaStyle::SetScale(gray, 1.0);
    // Only the classic folders hold this icon: it resolves under every style.
    const QIcon icon = iconByPrefix("components/add");
    ASSERT_FALSE(icon.isNull());
    // The conversion to an image keeps the grey picture as it is now, so it can be compared after
    // the style has changed. Both pictures are asked for at the same size, so a difference comes
    // from their content.
    const QImage grayPicture = icon.pixmap(QSize(20, 20)).toImage();
    auto* light = CreateStyle("ModernLightShadow");
    ZorpaStyle::SetScale(light, 1.0);
    const QImage lightPicture = icon.pixmap(QSize(20, 20)).toImage();
    EXPECT_NE(grayPicture, lightPicture) << "the icon reloaded from the light folders at its next use";
    // A scale change renders the SVG again, larger.
    qobject_cast<ZorpaStyle*>(light)->SetScaleValue(2.0);
    // The large bound of 512 lets the icon report its own size: 20 x 2 = 40. Going back to scale 1
    // must give 20 again, which shows that sizes come from the design value and do not build up
    // from change to change.
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(40, 40));
    qobject_cast<ZorpaStyle*>(light)->SetScaleValue(1.0);
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(20, 20));
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleIcons, ScaledPicturesAndCursors)
{
    QTemporaryDir dir;
    WritePng(dir.path() + "/p.png", kRed, QSize(10, 6));
    WriteSvg(dir.path() + "/v.svg", "#ff0000", 10);
    auto* style = qobject_cast<ZorpaStyle*>(CreateStyle("ZorpaStyle"));
    ZorpaStyle::SetScale(style, 1.0);
    style->SetScaleValue(2.0);
    QPixmap pm;
    // Scale 2 is active, yet the given size is not doubled to 64.
    ASSERT_TRUE(LoadScaledPixmap(pm, dir.path() + "/v.svg", QSize(32, 32)));
    EXPECT_EQ(pm.size(), QSize(32, 32)) << "an explicit size is final";
    ASSERT_TRUE(LoadScaledPixmap(pm, dir.path() + "/p.png", QSize(32, 32)));
    EXPECT_EQ(pm.size(), QSize(10, 6)) << "a raster picture with a size keeps its natural size";
    // Without a size the scale applies to the natural one: the 10-pixel SVG becomes 20, and the
    // PNG of height 6 becomes 12.
    ASSERT_TRUE(LoadScaledPixmap(pm, dir.path() + "/v.svg"));
    EXPECT_EQ(pm.size(), QSize(20, 20));
    ASSERT_TRUE(LoadScaledPixmap(pm, dir.path() + "/p.png"));
    EXPECT_EQ(pm.height(), 12);
    EXPECT_FALSE(LoadScaledPixmap(pm, dir.path() + "/none.svg"));
    // Hot spot and size are taken as given: at scale 2 the cursor is still 20 wide and its hot
    // spot is still (3, 4). Only the default size of 24 in the later call is scaled.
    const QCursor cursor = LoadStyleCursor("split_hor_cursor.svg", 3, 4, 20);
    EXPECT_EQ(cursor.pixmap().size(), QSize(20, 20));
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));
    EXPECT_EQ(LoadStyleCursor("split_ver_cursor.svg").pixmap().size(), QSize(48, 48)) << "24 at scale 2";
    // A missing picture gives the plain arrow, so the caller still gets a usable cursor.
    EXPECT_EQ(LoadStyleCursor("none.svg").shape(), Qt::ArrowCursor);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(StyleIcons, StyledIconProperties)
{
    auto* style = CreateStyle("ZorpaStyle");
    ZorpaStyle::SetScale(style, 1.0);
    QToolButton button;
    // Only the size is dropped here. The shape and the icon from the same call must still take
    // effect.
    SetStyledIcon(&button, "components/add", "ToolType", QSize(0, 16));
    EXPECT_FALSE(button.property("zorpaIconSize").isValid()) << "a size with an empty side is not stored";
    EXPECT_EQ(button.property("zorpaShape").toString(), "ToolType");
    EXPECT_FALSE(button.icon().isNull());
    SetStyledIcon(&button, "components/add", "None", QSize(24, 24));
    EXPECT_EQ(button.property("zorpaIconSize").toSize(), QSize(24, 24));
    SetStyledShape(&button, "Flat");
    // Setting a shape also sets the icon size of the button, to the size that its icon reports as
    // its own.
    EXPECT_EQ(button.iconSize(), button.icon().actualSize(QSize(512, 512)));
    // Polishing restores a missing icon from "zorpaIcon".
    QToolButton restored;
    restored.setProperty("zorpaIcon", "texttab/bold");
    restored.setProperty("zorpaShape", "None");
    // The widget is never shown, so the test calls polish itself. The properties must be set
    // before that, since polishing reads the icon name from them.
    style->polish(&restored);
    EXPECT_FALSE(restored.icon().isNull());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
