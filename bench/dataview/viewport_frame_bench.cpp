// Whole frames of a fast viewport (test paint, clears, the image item, a
// tool's decoration) on both backends: what the view costs beyond drawing
// the image item alone (view_device_bench.cpp). A 6000 x 4000 RGBA pyramid
// in a 1920 x 1080 viewport; a full redraw at fit, 100 % and 300 %, and a
// 64-pixel pan step with its uploads. Run under xvfb-run for OpenGL.
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/gpu/GPUDevice.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {

const QSize kFrameView(1920, 1080);
const QSize kFrameImage(6000, 4000);

DataStorage::DataPyramid& FramePyramid()
{
    static std::unique_ptr<DataStorage::DataPyramid> p;
    if (!p) {
        p = std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat::Bgra8(), kFrameImage);
        std::vector<uint8_t> row(size_t(kFrameImage.width()) * 4);
        for (int y = 0; y < kFrameImage.height(); ++y) {
            for (int x = 0; x < kFrameImage.width(); ++x) {
                uint8_t* q = &row[size_t(x) * 4];
                q[0] = uint8_t(x + 3 * y);
                q[1] = uint8_t(y * 5);
                q[2] = uint8_t((x * y) >> 4);
                q[3] = 255;
            }
            p->SetData(DataStorage::DataPyramid::Rect(0, y, kFrameImage.width(), y + 1), row.data(), int(row.size()),
                       DataStorage::PixelFormat::Bgra8());
        }
    }
    return *p;
}

struct Frames
{
    explicit Frames(benchmark::State& state, Backend b)
    {
        QString err;
        device = GPUDevice::CreateOffscreen(b, kFrameView, &err);
        if (!device) {
            state.SkipWithError(("no device: " + err).toStdString().c_str());
            return;
        }
        viewport = std::make_unique<FastViewport>();
        viewport->SetOffscreenDevice(device.get());
        viewport->SetViewportRect(IRect(0, 0, kFrameView.width(), kFrameView.height()));
        viewport->show();
        viewport->ConnectSource(&FramePyramid());
        frame.Reset(2, 1.0f, true, 0);
        frame.SetColor(Qt::white);
        frame.AddArea(300, 200, 1599, 899, false);
        frame.EndBuild();
        viewport->ConnectDecoration(&frame);
    }
    ~Frames()
    {
        if (!viewport)
            return;
        viewport->DisconnectDecoration(&frame);
        viewport->DisconnectSource(&FramePyramid());
        viewport->SetOffscreenDevice(nullptr);
    }
    // One frame as the widget runs it; returns whether it painted.
    bool Run(bool force)
    {
        int paints = 0, present = 0;
        device->MakeCurrent();
        device->BeginFrame(kFrameView);
        viewport->OnTestPaintGPU(force, &paints, &present);
        if (paints)
            viewport->PaintFrame(device.get());
        device->EndFrame(present != 0);
        device->Finish();
        device->DoneCurrent();
        return paints != 0;
    }
    // Frames until nothing asks for another (all uploads done).
    void Settle()
    {
        for (int i = 0; i < 500 && viewport->RepaintRequests() > 0; ++i)
            Run(false);
    }
    std::unique_ptr<GPUDevice> device;
    std::unique_ptr<FastViewport> viewport;
    Decoration frame;
};

// range(0): 0 raster, 1 OpenGL; range(1): zoom in percent (0 = fit).
void BM_ViewportFullFrame(benchmark::State& state)
{
    Frames f(state, Backend(state.range(0)));
    if (!f.device)
        return;
    if (state.range(1) == 0)
        f.viewport->FitImage(false);
    else
        f.viewport->SetImagePivotScale(DPoint(3000.5, 2000.5), DPoint(state.range(1) / 100.0, state.range(1) / 100.0));
    f.Run(true);
    f.Settle();
    for (auto _ : state)
        f.Run(true);
}

void BM_ViewportPanStep(benchmark::State& state)
{
    Frames f(state, Backend(state.range(0)));
    if (!f.device)
        return;
    f.viewport->SetImagePivotScale(DPoint(1500.5, 1500.5), DPoint(1, 1));
    f.Run(true);
    f.Settle();
    double x = 1500.5;
    for (auto _ : state) {
        x += 64;
        if (x > 4500)
            x = 1500.5;
        f.viewport->SetImagePivot(DPoint(x, 1500.5), false);
        f.Run(false);
        f.Settle();
        state.counters["frames"] = 1;
    }
}

} // namespace

BENCHMARK(BM_ViewportFullFrame)
    ->Args({0, 0})
    ->Args({0, 100})
    ->Args({0, 300})
    ->Args({1, 0})
    ->Args({1, 100})
    ->Args({1, 300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewportPanStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
