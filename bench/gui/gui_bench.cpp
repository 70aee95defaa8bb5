// Pictures of the widget library against their yardsticks: the gradient
// preview against a QLinearGradient fill of the same area, the histogram
// picture against QImage::fill of the same image.
#include "cmm/Converter.h"
#include "cmm/ProfileRegistry.h"
#include "document/analysis/GradientColor.h"
#include "gui/ColorMixers.h"
#include "gui/ColorPalette.h"
#include "gui/ColorPickers.h"
#include "gui/DisplayColors.h"
#include "gui/GradientPreview.h"
#include "gui/HistogramPicture.h"
#include "tests/common/TestPaths.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace Zorpa;
using Zorpa::Document::GradientData;

namespace {

// The fixed seed gives the preview and its yardstick the same gradient. Positions run from 0 to
// 11/11 = 1, so both ends carry a stop, and opacities lie between 40 and 100 percent.
GradientData TwelveStops()
{
    GradientData g;
    g.points.clear();
    std::mt19937 rng(5);
    for (int i = 0; i < 12; ++i) {
        GradientData::Point p;
        p.position = float(i) / 11.0f;
        p.opacity = 40 + int(rng() % 61);
        p.color = Document::GradientColor::FromQColor(QColor(int(rng() % 256), int(rng() % 256), int(rng() % 256)));
        g.points.push_back(p);
    }
    // Only the preview receives this value; LinearOf does not carry it over to the Qt gradient.
    g.smooth = 70;
    return g;
}

// Translates the stops for Qt: positions are taken as they are over 0 to width, and a percentage
// becomes an alpha fraction, 40 giving 0.4. Qt then interpolates linearly between the stops.
QLinearGradient LinearOf(const GradientData& g, int width)
{
    QLinearGradient lg(0, 0, width, 0);
    for (const GradientData::Point& p : g.points) {
        QColor c = p.color.ToQColor();
        c.setAlphaF(p.opacity * 0.01);
        lg.setColorAt(p.position, c);
    }
    return lg;
}

void BM_GradientPreview(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), items = int(state.range(2));
    const GradientData g = TwelveStops();
    // A list of items painted in turn over eight rows of a view.
    QImage image(w, h * std::min(items, 8), QImage::Format_ARGB32_Premultiplied);
    // The painter is made and ended inside the loop, so its setup is timed. With one item that
    // cost falls on a single fill, with 500 it is spread over them.
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < items; ++i)
            GUI::PaintGradientPreview(painter, nullptr, g, QRect(1, (i % 8) * h + 1, w - 2, h - 2), true);
    }
    // Whole cells are counted although a margin of one pixel is left unpainted. The yardstick
    // counts in the same way, so the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h * items);
}

void BM_LinearGradientFill(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), items = int(state.range(2));
    const GradientData g = TwelveStops();
    QImage image(w, h * std::min(items, 8), QImage::Format_ARGB32_Premultiplied);
    // The gradient is built once, outside the timing. Passing it to fillRect still makes a brush
    // from it for each item.
    const QLinearGradient lg = LinearOf(g, w);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < items; ++i)
            painter.fillRect(QRect(1, (i % 8) * h + 1, w - 2, h - 2), lg);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h * items);
}

// Gives seven channels for the all-channels picture and three otherwise, each with 256 bins. The
// humps are shifted by 20 bins per channel, with centres from 60 for the first to 180 for the
// seventh, so the curves overlap without coinciding.
std::vector<DataStorage::HistogramData::StatPtr> PhotoLikeHistograms(bool cmyk)
{
    std::vector<DataStorage::HistogramData::StatPtr> stats;
    std::mt19937 rng(9);
    const int ids[] = {2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < (cmyk ? 7 : 3); ++k) {
        DataStorage::HistogramData::StatPtr s(new DataStorage::HistogramData::ChannelStat);
        s->histogram.channelId = ids[k];
        s->histogram.bins.resize(256);
        // 6000 x 4000 samples spread as a photo's: a broad hump and noise.
        for (int i = 0; i < 256; ++i) {
            const double d = (i - 60.0 - 20.0 * k) / 55.0;
            // The hump peaks at 24000000 / 140, about 171,428 samples, and falls to about 63,000
            // at 55 bins from its centre. Noise of up to 3,999 keeps neighbouring bins uneven.
            s->histogram.bins[size_t(i)] = int32_t(24000000.0 / 140.0 * std::exp(-d * d) + rng() % 4000);
        }
        stats.push_back(s);
    }
    return stats;
}

void BM_PaintHistogram(benchmark::State& state)
{
    const int channel = int(state.range(0));
    // The all-channels constant selects the seven-channel set; a single channel is painted from
    // the three-channel one.
    const auto stats = PhotoLikeHistograms(channel == GUI::kHistogramAllChannels);
    QImage image(4096, 1024, QImage::Format_ARGB32);
    for (auto _ : state) {
        GUI::PaintHistogram(image, stats, channel, true, QColor(Qt::white), QColor(Qt::black));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(4096) * 1024);
}

// Uses the image size and pixel count of BM_PaintHistogram; keep them equal, or the rates stop
// being comparable.
void BM_ImageFill(benchmark::State& state)
{
    QImage image(4096, 1024, QImage::Format_ARGB32);
    for (auto _ : state) {
        image.fill(QColor(Qt::white));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(4096) * 1024);
}

// The spectrum palette's pictures (colour and grey) at 1024 x 512, against
// the colour engine converting as many Bgra8 pixels to the display profile.
void BM_PalettePictures(benchmark::State& state)
{
    QImage colour, grey;
    for (auto _ : state) {
        GUI::ColorPalette::BuildPictures(colour, grey, 1024, 512, 0.0f, nullptr);
        benchmark::DoNotOptimize(colour.constBits());
    }
    // Two pictures are built in a pass but the area is counted once, so the rate covers a colour
    // and a grey pixel together.
    state.SetItemsProcessed(state.iterations() * int64_t(1024) * 512);
}

// The colour dialog's hue/saturation field at 1024 x 512 with its display
// conversion, and the hue and saturation wheel of 512 pixels.
void BM_PickerField(benchmark::State& state)
{
    for (auto _ : state) {
        QImage field = GUI::ColorPicker::DisplayFieldPicture(1024, 512, nullptr);
        benchmark::DoNotOptimize(field.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(1024) * 512);
}

void BM_HueWheel(benchmark::State& state)
{
    for (auto _ : state) {
        QImage wheel = GUI::HueSaturationWidget::Wheel(512);
        benchmark::DoNotOptimize(wheel.constBits());
    }
    // The full square is counted, corners outside the circle included.
    state.SetItemsProcessed(state.iterations() * int64_t(512) * 512);
}

void BM_EngineBgra8(benchmark::State& state)
{
    const CMM::cProcessing::ptr_t converter = GUI::DisplayConverter(nullptr);
    QImage image(1024, 512, QImage::Format_ARGB32);
    image.fill(QColor(120, 30, 200));
    for (auto _ : state) {
        // The conversion runs in place, so later passes convert the output of earlier ones; the
        // pixel count of 524,288 stays the same. Without a converter the loop does no conversion,
        // and the label says so.
        if (converter)
            converter->Process(image.bits(), image.bits(), size_t(1024) * 512);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(1024) * 512);
    state.SetLabel(converter ? "converter" : "no converter");
}

} // namespace

BENCHMARK(BM_PalettePictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBgra8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickerField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HueWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientPreview)
    ->Args({4096, 64, 1})
    ->Args({4096, 64, 500})
    ->Args({200, 20, 500})
    ->Unit(benchmark::kMicrosecond);
// The argument sets repeat those of BM_GradientPreview and have to change with them. The 200 x 20
// case covers only 2,000,000 pixels with 500 items, so the cost per item weighs most there.
BENCHMARK(BM_LinearGradientFill)
    ->Args({4096, 64, 1})
    ->Args({4096, 64, 500})
    ->Args({200, 20, 500})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintHistogram)->Arg(2)->Arg(GUI::kHistogramAllChannels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageFill)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // QGuiApplication picks its platform plugin while it is constructed, so the variable must be
    // set before it. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CMM::InstallProcessingFactory();
    // A display profile other than the working one, so that the palette's
    // pictures and the yardstick really convert: ZORPA_BENCH_DISPLAY_PROFILE
    // or the corpus's AdobeRGB1998 profile in the source tree.
    QString display = qEnvironmentVariable("ZORPA_BENCH_DISPLAY_PROFILE");
    if (display.isEmpty())
        display = ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc";
    // Without a registry, or when the import yields no name, the screen profile is simply not
    // registered and the benchmarks still run.
    if (auto* registry = DataStorage::cManagerCMM_Profile::Instance()) {
        const QString name = registry->ImportProfile(display, QLatin1Char('-'), 2);
        if (!name.isEmpty())
            registry->RegisterProfile(QStringLiteral("*SCREEN0"), registry->FindProfile(name));
    }
    // Runs after the application object, which has by then taken Qt's own arguments out of argc
    // and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
