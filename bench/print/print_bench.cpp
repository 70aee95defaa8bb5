// Printing and signing, each beside the plain Qt operation it is measured
// against:
//  - the print job's own rendering of a 6000 x 4000 photo into a PDF file
//    (no spooler) against QPainter drawing the same image onto a QPdfWriter
//    page at the same resolution;
//  - one redraw of the placement preview after a move (the tool's
//    decorations and a full raster frame of a 1280 x 800 view);
//  - stamping a text signature on a 24 MP result (the sign made already).
// Run with QT_QPA_PLATFORM=offscreen; the print cases need the PDF queue of
// scripts/test.sh.
#include "cmm/Converter.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUDevice.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrintPlacementTool.h"
#include "print/sign/PostSign.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Zorpa;

namespace {

const QSize kPhoto(6000, 4000);
constexpr int kDpi = 300;

DataStorage::DataPyramid& Photo()
{
    static std::unique_ptr<DataStorage::DataPyramid> p;
    if (!p) {
        p = std::make_unique<DataStorage::DataPyramid>(DataStorage::kColorsRGB, DataStorage::kChannelU8, kPhoto);
        std::vector<uint8_t> row(size_t(kPhoto.width()) * 3);
        const DataStorage::PixelFormat rgb(DataStorage::kColorsRGB, DataStorage::kChannelU8);
        for (int y = 0; y < kPhoto.height(); ++y) {
            for (int x = 0; x < kPhoto.width(); ++x) {
                row[size_t(x) * 3] = uint8_t(x / 24 + y / 40);
                row[size_t(x) * 3 + 1] = uint8_t((x * 7 + y * 3) >> 5);
                row[size_t(x) * 3 + 2] = uint8_t(200 - y / 25);
            }
            p->SetData(DataStorage::DataPyramid::Rect(0, y, kPhoto.width(), y + 1), row.data(), int(row.size()), rgb);
        }
    }
    return *p;
}

// The engine on the photo, its printer writing a PDF file of its own.
struct Engine
{
    explicit Engine(benchmark::State& state)
    {
        window.resize(1280, 800);
        window.SetImage(&Photo());
        DataView::Guidelines::Of(&window)->SetResolution(DataView::GuidePoint(300, 300));
        core.CreatePanel(true, true);
        if (!core.Printer() || !core.SelectPrinter(QStringLiteral("VelmoriaTest"))) {
            state.SkipWithError("no PDF queue VelmoriaTest (scripts/test.sh adds it)");
            return;
        }
        core.SetSetting(QStringLiteral("DPI"), QString::number(kDpi));
        core.AttachViews(&Photo(), &window, nullptr);
        core.SetSetting(QStringLiteral("MoveMode"), QStringLiteral("1"));
        core.Printer()->setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
        ok = true;
    }
    ~Engine() { core.DetachViews(); }
    bool Print()
    {
        core.Form()->btnPrint->click();
        QElapsedTimer t;
        t.start();
        while (core.LastJobEnd() == 0 && t.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return core.LastJobEnd() == -2;
    }
    QTemporaryDir dir;
    DataView::ImageWindow window;
    PrintFilterCommon core{nullptr};
    bool ok = false;
};

void BM_PrintJobToPdf(benchmark::State& state)
{
    Engine e(state);
    if (!e.ok)
        return;
    for (auto _ : state)
        if (!e.Print())
            state.SkipWithError("the job failed");
}

void BM_QPdfWriterDrawImage(benchmark::State& state)
{
    QImage image;
    DataStorage::PlaneToQImage(image, nullptr, DataStorage::PixelPlane(Photo()), false);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect page = painter.viewport();
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
        painter.end();
    }
}

void BM_PlacementPreviewRedraw(benchmark::State& state)
{
    Engine e(state);
    if (!e.ok)
        return;
    QString err;
    std::unique_ptr<GPU::GPUDevice> device = GPU::GPUDevice::CreateOffscreen(GPU::Backend(0), QSize(1280, 800), &err);
    GPU::FastViewport* vp = e.window.GetPrimaryViewport();
    if (!device || !vp) {
        state.SkipWithError("no raster device");
        return;
    }
    vp->SetOffscreenDevice(device.get());
    vp->SetViewportRect(IRect(0, 0, 1280, 800));
    vp->show();
    e.core.SetSetting(QStringLiteral("MoveMode"), QStringLiteral("6"));
    e.core.SetSetting(QStringLiteral("Scale"), QStringLiteral("0.5"));
    auto frame = [&] {
        int paints = 0, present = 0;
        device->MakeCurrent();
        device->BeginFrame(QSize(1280, 800));
        vp->OnTestPaintGPU(true, &paints, &present);
        if (paints)
            vp->PaintFrame(device.get());
        device->EndFrame(present != 0);
        device->Finish();
        device->DoneCurrent();
    };
    for (int i = 0; i < 100 && vp->RepaintRequests() > 0; ++i)
        frame();
    tPrintParams p = e.core.Params();
    double x = 0.5;
    for (auto _ : state) {
        // A drag step: the block moves, the tool redraws, the view paints.
        x = x > 2 ? 0.5 : x + 0.01;
        p.MoveMode = tPrintParams::kFree;
        p.Offset_x = x;
        p.Offset_y = 0.5;
        e.core.PlacementTool()->SetParams(p, true, false);
        frame();
    }
    vp->SetOffscreenDevice(nullptr);
}

void BM_StampSignature24MP(benchmark::State& state)
{
    DataStorage::PixelPlane result(Photo());
    SignParams sign;
    sign.enabled = true;
    sign.text = QStringLiteral("Velmoria photography 2026");
    sign.fontSize = 60;
    PostSign renderer;
    {
        DataStorage::PixelPlane warm(result);
        renderer.Render(sign, warm.Bounds(), warm, warm, nullptr); // makes the sign
    }
    for (auto _ : state) {
        DataStorage::PixelPlane shown(result); // the editor signs a tile-sharing copy
        if (!renderer.Render(sign, shown.Bounds(), shown, shown, nullptr))
            state.SkipWithError("render failed");
        benchmark::DoNotOptimize(shown);
    }
}

} // namespace

BENCHMARK(BM_PrintJobToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QPdfWriterDrawImage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlacementPreviewRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampSignature24MP)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CMM::InstallProcessingFactory(); // as the program does at start
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
