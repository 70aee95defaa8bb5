// The LUT editor's work at an edit: the preview thread recomputing a
// 1920 x 1080 block of the sample through a 33^3 table made from a polar
// grid (both interpolations), and one redraw of the polar view with its
// wheel and image cloud ready.
#include "adjustpanels/lutedit/LutEditor.h"
#include "adjustpanels/lutedit/PolarLut.h"
#include "adjustpanels/lutedit/PolarView.h"
#include "datastorage/PlaneTransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// The returned grid has nonzero offsets in every circle from 1 outwards. Circle 0, the centre, is
// left as the constructor made it.
PolarGrid Displaced(int sectors, int circles)
{
    // The constructor takes circles first, the reverse of this function's parameters, so
    // Displaced(16, 12) makes 12 circles of 16 sectors.
    PolarGrid g(circles, sectors);
    // The first offset cycles through -0.02, 0 and 0.02 with the sector, and the second is -0.015
    // on even circles and 0.015 on odd ones. Node (3, 4) gets 4 % 3 - 1 = 0 and 0.015.
    for (int c = 1; c < circles; ++c)
        for (int s = 0; s < sectors; ++s)
            g(c, s) = PolarView::GridPoint{0.02f * float((s % 3) - 1), 0.015f * float((c % 2) * 2 - 1), 0.05f};
    return g;
}

DataStorage::PixelPlane Picture(QSize size)
{
    DataStorage::PixelPlane plane(DataStorage::kMaskRGB, -1, size);
    std::vector<uint8_t> row(size_t(size.width()) * 4);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            uint8_t* p = &row[size_t(x) * 4];
            // Dividing by the full width keeps the ramp below 255: at 1920 pixels the last column
            // gives 1919 * 255 / 1920 = 254.
            p[0] = uint8_t(x * 255 / size.width()), p[1] = uint8_t(y * 255 / size.height());
            p[2] = uint8_t((x + y) & 255), p[3] = 255;
        }
        // Rows go in one at a time through the same buffer. The rectangle's right and bottom edges
        // are exclusive, so y to y + 1 is a single row.
        DataStorage::setPlaneData(plane, DataStorage::PixelPlane::Rect(0, y, size.width(), y + 1), row.data(),
                                  unsigned(row.size()), DataStorage::PixelFormat::Bgra8());
    }
    return plane;
}

void BM_PreviewBlock1920x1080(benchmark::State& state)
{
    const bool trilinear = state.range(0) != 0;
    const ColorSpaceConverter converter;
    auto table = std::make_shared<cLUT_1D3_3D>();
    table->Set3DSize(33);
    // The nodes are the builder's destination, so its size argument has to match the 33 given to
    // Set3DSize() above.
    table->has3D = makeLUTbyOffs(converter, PolarView::HSL, Displaced(16, 12), table->grid.nodes, 33);
    Adj_LUTedit_UI::PreviewThread thread;
    thread.source = Picture(QSize(1920, 1080));
    thread.pendingJob.rects = DataStorage::RectList(DataStorage::RectList::Rect(0, 0, 1920, 1080));
    thread.pendingJob.level = 0;
    thread.pendingJob.lut = table;
    thread.pendingJob.trilinear = trilinear;
    int edit = 0;
    for (auto _ : state) {
        // Every update is a new edit: the visible blocks are computed again.
        thread.pendingJob.updateCount = ++edit;
        // Progress is reset and the thread armed before each start. The outcome is read only after
        // wait(), so the time measured includes starting and joining the thread.
        thread.progress.Reset();
        thread.Arm();
        thread.start();
        thread.wait();
        if (!thread.Ended() || !thread.succeeded)
            state.SkipWithError("the preview run failed");
    }
    state.SetLabel(trilinear ? "trilinear" : "tetrahedral");
}

void BM_PolarViewRedraw(benchmark::State& state)
{
    PolarView view;
    view.resize(int(state.range(0)), int(state.range(0)));
    view.setGridSize(16, 12);
    view.setSourceImage(Picture(QSize(1200, 800)));
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner scope ends this painter before the timed loop opens its own, as an image takes
        // one active painter at a time.
        QPainter warm(&canvas);
        view.render(warm, QPoint(view.width() / 3, view.height() / 3)); // starts the wheel
    }
    QElapsedTimer t;
    t.start();
    // The loop pumps events until both parts are ready or 20 seconds have passed, hence the second
    // check below.
    while ((!view.wheelReady() || !view.scatterReady()) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!view.wheelReady() || !view.scatterReady()) {
        state.SkipWithError("the wheel or the image cloud did not come");
        return;
    }
    view.setCurrZOff(0.3f, false);
    for (auto _ : state) {
        QPainter p(&canvas);
        view.render(p, QPoint(view.width() / 3, view.height() / 3));
    }
}

} // namespace

// Argument 0 is tetrahedral and 1 trilinear. Wall time is used because the work runs on the
// preview thread, outside the CPU time of the calling one.
BENCHMARK(BM_PreviewBlock1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PolarViewRedraw)->Arg(320)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is constructed, so it must be set
    // first. The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
