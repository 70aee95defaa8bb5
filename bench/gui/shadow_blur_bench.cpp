// The shadow blur: a random 1920 x 1080 image at sigma 4 (against which the
// whole-program figure of widgetprobe blur and vips gaussblur is compared by
// hand), and a dialog's shadow image against a random image of the same size,
// which the skipping of equal lines makes far cheaper.
#include "gui/FileOptionsDialog.h"
#include "gui/ShadowBlur.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>

using Zorpa::GUI::blurAlpha8;

namespace {

QImage RandomAlpha(int w, int h)
{
    QImage img(w, h, QImage::Format_Alpha8);
    std::mt19937 rng(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = uchar(rng());
    return img;
}

// What a 450 x 200 dialog's shadow window fills before blurring: its
// rounded shape at (7, 7) in black of alpha 96, on a 464 x 214 image.
QImage DialogShadowShape()
{
    QImage img(464, 214, QImage::Format_Alpha8);
    img.fill(0);
    QPainter p(&img);
    const QRegion region = Zorpa::GUI::FileOptionsDialog::RoundedRectRegion(QRect(0, 0, 450, 200));
    for (const QRect& r : region)
        p.fillRect(r.translated(7, 7), QColor(0, 0, 0, 96));
    return img;
}

void BM_BlurRandomFullHd(benchmark::State& state)
{
    const QImage source = RandomAlpha(1920, 1080);
    for (auto _ : state) {
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        blurAlpha8(img, 4.0);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_BlurRandomFullHd)->Unit(benchmark::kMillisecond);

void BM_BlurDialogShadow(benchmark::State& state)
{
    const QImage source = DialogShadowShape();
    for (auto _ : state) {
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        blurAlpha8(img, 4.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BlurDialogShadow)->Unit(benchmark::kMicrosecond);

void BM_BlurRandomDialogSize(benchmark::State& state)
{
    const QImage source = RandomAlpha(464, 214);
    for (auto _ : state) {
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        blurAlpha8(img, 4.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BlurRandomDialogSize)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// The fixed cost: an empty image of the dialog shadow's size (one row and
// one column filtered, the rest copied).
void BM_BlurEmptyDialogSize(benchmark::State& state)
{
    QImage source(464, 214, QImage::Format_Alpha8);
    source.fill(0);
    for (auto _ : state) {
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        blurAlpha8(img, 4.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BlurEmptyDialogSize)->Unit(benchmark::kMicrosecond);
} // namespace
