// The image window's layout under the classic and the modern styles, with
// and without rulers and with a bottom panel: every rectangle from a table
// worked out by hand from the layout rules for an 800 x 600 window, in
// terms of the scroll bars' thickness (c: horizontal bar height, d:
// vertical bar width) as the style gives them.
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/FastViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleFactory>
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

struct StyleScope
{
    explicit StyleScope(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        QApplication::setStyle(n.startsWith(QLatin1String("Modern")) ? Style::CreateStyle(n)
                                                                     : QStyleFactory::create(n));
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

// A rectangle as four linear terms in c and d: value = k + kc * c + kd * d.
struct Term
{
    int k, kc, kd;
    int At(int c, int d) const { return k + kc * c + kd * d; }
};
struct RectTerms
{
    Term x, y, w, h;
    QRect At(int c, int d) const { return QRect(x.At(c, d), y.At(c, d), w.At(c, d), h.At(c, d)); }
};

struct LayoutCase
{
    const char* name;
    const char* style;
    int rulers; // ruler thickness
    int bottom; // bottom panel height (0: none)
    RectTerms vbar, joint, info, gpu;
};

// For the classic look the window keeps a one-pixel frame all round; the
// modern look keeps it only at the left and top, moves the vertical bar up
// and the info bar left by one pixel (or below and right of the rulers),
// and with rulers leaves the bars' thickness out of the picture area
// instead of shortening the bars.
const LayoutCase kCases[] = {
    {"classic",
     "Fusion",
     0,
     0,
     {{799, 0, -1}, {1, 0, 0}, {0, 0, 1}, {598, -1, 0}},
     {{799, 0, -1}, {599, -1, 0}, {0, 0, 1}, {0, 1, 0}},
     {{1, 0, 0}, {599, -1, 0}, {798, 0, -1}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {797, 0, -1}, {597, -1, 0}}},
    {"classic_rulers",
     "Fusion",
     13,
     0,
     {{799, 0, -1}, {1, 0, 0}, {0, 0, 1}, {598, -1, 0}},
     {{799, 0, -1}, {599, -1, 0}, {0, 0, 1}, {0, 1, 0}},
     {{1, 0, 0}, {599, -1, 0}, {798, 0, -1}, {0, 1, 0}},
     {{14, 0, 0}, {14, 0, 0}, {784, 0, -1}, {584, -1, 0}}},
    {"classic_bottom_panel",
     "Fusion",
     0,
     40,
     {{799, 0, -1}, {1, 0, 0}, {0, 0, 1}, {558, -1, 0}},
     {{799, 0, -1}, {559, -1, 0}, {0, 0, 1}, {0, 1, 0}},
     {{1, 0, 0}, {559, -1, 0}, {798, 0, -1}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {797, 0, -1}, {557, -1, 0}}},
    {"modern",
     "ModernGray",
     0,
     0,
     {{800, 0, -1}, {0, 0, 0}, {0, 0, 1}, {601, -1, 0}},
     {{800, 0, -1}, {600, -1, 0}, {1, 0, 1}, {0, 1, 0}},
     {{0, 0, 0}, {600, -1, 0}, {801, 0, -1}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {798, 0, -1}, {598, -1, 0}}},
    {"modern_dark_shadow",
     "ModernDarkShadow",
     0,
     0,
     {{800, 0, -1}, {0, 0, 0}, {0, 0, 1}, {601, -1, 0}},
     {{800, 0, -1}, {601, -1, 0}, {0, 0, 1}, {-1, 1, 0}},
     {{0, 0, 0}, {600, -1, 0}, {801, 0, -1}, {0, 1, 0}},
     {{1, 0, 0}, {1, 0, 0}, {798, 0, -1}, {598, -1, 0}}},
    {"modern_rulers",
     "ModernGray",
     13,
     0,
     {{800, 0, -1}, {13, 0, 0}, {0, 0, 1}, {588, -1, 0}},
     {{800, 0, -1}, {600, -1, 0}, {1, 0, 1}, {0, 1, 0}},
     {{13, 0, 0}, {600, -1, 0}, {788, -1, 0}, {0, 1, 0}},
     {{14, 0, 0}, {14, 0, 0}, {785, 0, -1}, {585, -1, 0}}},
};

class LayoutGeometry : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LayoutGeometry, PlacesEveryPart)
{
    const LayoutCase k = GetParam();
    RasterOnly raster;
    StyleScope style(k.style);
    ImageWindow window;
    ImageWindowLayout* l = window.GetLayout();
    QWidget panel;
    if (k.bottom) {
        panel.setFixedHeight(k.bottom);
        l->SetBottomWidget(&panel);
    }
    l->SetRulerThickness(k.rulers);
    const int c = l->HorizontalScrollBar()->sizeHint().height();
    const int d = l->VerticalScrollBar()->sizeHint().width();
    ASSERT_GT(c, 2);
    ASSERT_GT(d, 2);
    l->setGeometry(QRect(0, 0, 800, 600));
    EXPECT_EQ(l->VerticalScrollBar()->geometry(), k.vbar.At(c, d)) << k.name;
    EXPECT_EQ(l->Joint()->geometry(), k.joint.At(c, d)) << k.name;
    EXPECT_EQ(l->InfoBarGeometry(), k.info.At(c, d)) << k.name;
    const QRect gpu = k.gpu.At(c, d);
    EXPECT_EQ(window.GetGPUWidget()->geometry(), gpu) << k.name;
    EXPECT_EQ(window.GetPrimaryViewport()->GetViewportRect(), IRect(0, 0, gpu.width(), gpu.height())) << k.name;
    if (k.bottom) {
        EXPECT_EQ(panel.geometry(), QRect(0, 600 - k.bottom, 800, k.bottom));
        l->SetBottomWidget(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutGeometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
