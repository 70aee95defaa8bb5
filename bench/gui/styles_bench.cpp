// The styles against Qt's Fusion: the gallery page (every widget in its
// states and the styles' own elements) painted into an image per style at
// scales 1 and 2, warm and just after a scale change (pixmap cache cleared,
// live icons and SVG pictures rendered again); a style change and an
// in-place scale change over 1,000 widgets.
#include "Gallery.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace Zorpa::Style;

namespace {

const char* const kStyles[] = {"Fusion", "ZorpaStyle", "DarkStyle", "ModernGray", "ModernDarkShadow", "ZorpaOldStyle"};

QStyle* Install(const char* name, double scale)
{
    QStyle* style = QByteArray(name) == "Fusion" ? QStyleFactory::create("Fusion") : CreateStyle(name);
    if (auto* zs = qobject_cast<ZorpaStyle*>(style))
        zs->SetScaleValue(scale);
    QApplication::setPalette(style->standardPalette());
    QApplication::setStyle(style);
    return style;
}

std::unique_ptr<QWidget> Page(double scale)
{
    std::unique_ptr<QWidget> page(ZorpaTest::BuildGallery(false, false));
    ScaleWidget(page.get(), scale, true);
    page->resize(page->sizeHint());
    page->show();
    QApplication::processEvents();
    return page;
}

void BM_GalleryWarm(benchmark::State& state)
{
    const char* name = kStyles[state.range(0)];
    const double scale = double(state.range(1));
    Install(name, scale);
    auto page = Page(scale);
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    page->render(&image); // first paint fills the caches
    for (auto _ : state) {
        page->render(&image);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(name) + " x" + std::to_string(state.range(1)));
}

void BM_GalleryAfterScaleChange(benchmark::State& state)
{
    const char* name = kStyles[state.range(0)];
    const double scale = double(state.range(1));
    QStyle* style = Install(name, scale);
    auto* zs = qobject_cast<ZorpaStyle*>(style);
    auto page = Page(scale);
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    page->render(&image);
    bool flip = false;
    for (auto _ : state) {
        // A scale change clears the pixmap cache, and every live icon sees a
        // new scale at its next use (the value differs only in its last bit).
        QPixmapCache::clear();
        if (zs)
            zs->SetScaleValue(flip ? scale : std::nextafter(scale, 10.0));
        flip = !flip;
        page->render(&image);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(name) + " x" + std::to_string(state.range(1)));
}

std::unique_ptr<QWidget> ThousandWidgets()
{
    auto top = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(top.get());
    grid->setSpacing(4);
    for (int i = 0; i < 1000; ++i) {
        auto* button = new QPushButton(QStringLiteral("B%1").arg(i), top.get());
        button->setMinimumSize(30, 20);
        if (i % 10 == 0)
            SetStyledIcon(button, QStringLiteral("components/add"), QStringLiteral("None"), QSize(16, 16));
        grid->addWidget(button, i / 40, i % 40);
    }
    top->show();
    QApplication::processEvents();
    return top;
}

void BM_SetScaleThousandWidgets(benchmark::State& state)
{
    Install("ModernDarkShadow", 1.0);
    auto top = ThousandWidgets();
    bool flip = false;
    for (auto _ : state) {
        ZorpaStyle::SetScale(CreateStyle(flip ? "ModernDarkShadow" : "ModernMidShadow"), 1.0);
        flip = !flip;
    }
}

void BM_ApplyUiScaleThousandWidgets(benchmark::State& state)
{
    QStyle* style = Install("ModernDarkShadow", 1.0);
    auto top = ThousandWidgets();
    auto* zs = qobject_cast<ZorpaStyle*>(style);
    for (auto _ : state) {
        zs->SetScaleValue(2.0); // so that the call below is a change back
        ApplyUiScale(1.0);
    }
}

} // namespace

BENCHMARK(BM_GalleryWarm)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryAfterScaleChange)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetScaleThousandWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyUiScaleThousandWidgets)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
