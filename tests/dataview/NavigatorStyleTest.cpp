// The navigator under a classic and under the modern styles: zoom entries,
// margins and minimum sizes, the shade's opacity, the frame's colour and how
// far it is widened around the view's visible rectangle; a style change on
// a living panel switches between the two.
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::DataView;

namespace {

struct RasterOnly
{
    RasterOnly()
    {
        static const GPU::Backend raster = GPU::Backend::Raster;
        GPU::GPUWidget::SetBackendOverride(&raster);
    }
    ~RasterOnly() { GPU::GPUWidget::SetBackendOverride(nullptr); }
};

// Installs a style for the test's lifetime; the suite's default (Fusion)
// comes back afterwards.
struct StyleScope
{
    explicit StyleScope(const char* name)
    {
        QStyle* s = QString::fromLatin1(name).startsWith(QLatin1String("Modern"))
                        ? Style::CreateStyle(QString::fromLatin1(name))
                        : QStyleFactory::create(QString::fromLatin1(name));
        QApplication::setStyle(s);
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

struct StyleCase
{
    const char* style;
    bool modern;
    int entries;
    const char* last;
    int sideMargin;
    int minimumHeight; // -1: none set, the layout's minimum holds
    int gpuMinimumHeight;
    int shadeAlpha; // 90 x the shade's opacity factor
    double widenY;  // frame widening above and below the visible rectangle
};

const StyleCase kStyles[] = {
    {"Fusion", false, 8, "400%", 6, 155, 0, 90, 1.0},
    {"ModernDarkShadow", true, 15, "6400%", 0, -1, 130, 180, 0.0},
    {"ModernGray", true, 15, "6400%", 0, -1, 130, 180, 0.0},
};

class NavigatorStyles : public ::testing::TestWithParam<StyleCase>
{};

TEST_P(NavigatorStyles, VariantFollowsTheStyle)
{
    const StyleCase c = GetParam();
    RasterOnly raster;
    StyleScope style(c.style);
    ASSERT_EQ(Style::IsModernStyle(), c.modern);
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    Navigator nav;
    nav.resize(240, 260);
    nav.show();
    QApplication::processEvents();

    EXPECT_EQ(nav.ZoomBox()->count(), c.entries) << c.style;
    EXPECT_EQ(nav.ZoomBox()->itemText(nav.ZoomBox()->count() - 1), QString::fromLatin1(c.last));
    const QMargins m = nav.layout()->contentsMargins();
    EXPECT_EQ(m.left(), c.sideMargin);
    EXPECT_EQ(m.right(), c.sideMargin);
    EXPECT_EQ(nav.minimumWidth(), 155);
    const int layoutMinimum = nav.layout()->minimumSize().height();
    EXPECT_EQ(nav.minimumHeight(), c.minimumHeight < 0 ? layoutMinimum : c.minimumHeight);
    EXPECT_EQ(nav.GetGPUWidget()->minimumHeight(), c.gpuMinimumHeight);
    if (c.modern) {
        EXPECT_GE(layoutMinimum, 130 + 20); // the picture and the spacer under it
    }

    auto p = std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1),
                                                        QSize(3000, 2000));
    window.SetImage(p.get(), false);
    window.SetNavigator(&nav);
    window.SetImagePivotScale(DPoint(1234.5, 876.25), DPoint(0.5, 0.5), false);
    nav.UpdateFrame();
    GPU::Decoration* f = nav.FrameDecoration();
    ASSERT_TRUE(f->IsVisible());
    const GPU::cDecoShape* frameShape = f->FindShape(0, -1);
    ASSERT_TRUE(frameShape);
    const QColor want =
        c.modern ? Style::StyleColor(Style::NavigatorImageFrameColor, QColor(190, 60, 60)) : QColor(190, 60, 60);
    EXPECT_EQ(frameShape->color, want) << c.style;
    if (c.modern) {
        EXPECT_NE(want, QColor(190, 60, 60)) << "the modern palettes give the frame its own colour";
    }
    // The frame: the visible rectangle in the navigator's picture, one
    // pixel wider left and right, and above and below only when classic.
    const DRect expect = nav.GetViewport()->ImageRectToView(window.GetVisibleImageRect(true));
    const DRect fb = f->GetViewBounds();
    EXPECT_NEAR(fb.x1, expect.x1 - 1, 1e-9);
    EXPECT_NEAR(fb.x2, expect.x2 + 1, 1e-9);
    EXPECT_NEAR(fb.y1, expect.y1 - c.widenY, 1e-9);
    EXPECT_NEAR(fb.y2, expect.y2 + c.widenY, 1e-9);
    // The shade's pieces in the shade colour at the style's opacity.
    GPU::Decoration* shade = nav.ShadeDecoration();
    ASSERT_TRUE(shade->IsVisible());
    const GPU::cDecoShape* piece = shade->FindShape(0, 1);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->EffectiveColor().alpha(), c.shadeAlpha) << c.style;
    window.SetNavigator(nullptr);
    window.SetImage(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Styles, NavigatorStyles, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.style); });

// A panel made under a classic style takes the modern variant when the
// application style changes, keeping what the zoom box shows, and back.
TEST(NavigatorStyles, StyleChangeSwitchesTheVariant)
{
    RasterOnly raster;
    StyleScope classic("Fusion");
    Navigator nav;
    nav.show();
    nav.ZoomBox()->setEditText(QStringLiteral("33.3%"));
    ASSERT_EQ(nav.ZoomBox()->count(), 8);
    QApplication::setStyle(Style::CreateStyle(QStringLiteral("ModernGray")));
    QApplication::processEvents();
    EXPECT_EQ(nav.ZoomBox()->count(), 15);
    EXPECT_EQ(nav.ZoomBox()->currentText(), QStringLiteral("33.3%"));
    EXPECT_EQ(nav.minimumHeight(), nav.layout()->minimumSize().height());
    EXPECT_EQ(nav.GetGPUWidget()->minimumHeight(), 130);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::processEvents();
    EXPECT_EQ(nav.ZoomBox()->count(), 8);
    EXPECT_EQ(nav.minimumHeight(), 155);
    EXPECT_EQ(nav.ZoomBox()->itemText(0), QStringLiteral("Fit image"));
}

} // namespace

// The zoom buttons carry the skin pictures of every style of ours (the
// style's own folder or its fallbacks): a missing picture would leave the
// buttons as bare text.
TEST(NavigatorStyle, ZoomButtonsShowTheirSkinPictures)
{
    RasterOnly raster;
    for (const QString& name : Style::KnownStyleNames()) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setStyle(Style::CreateStyle(name));
        Navigator nav;
        for (const char* button : {"ZoomButtonOut", "ZoomButtonIn"}) {
            auto* b = nav.findChild<QToolButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            ASSERT_FALSE(b->icon().isNull()) << button;
            const QImage img = b->icon().pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
            int drawn = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    drawn += qAlpha(img.pixel(x, y)) > 0;
            EXPECT_GT(drawn, 8) << button;
        }
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
