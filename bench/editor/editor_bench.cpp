// Live preview of the editor window on a 6000 x 4000 picture fitted in a
// 1920 x 1080 view: from a parameter's announced change to the repainted
// frame that shows the result, for Channel Mixer, Page Curl (beside the
// effect's own time on the same picture) and a run skipped because nothing
// changed.
#include "core/Settings.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "effects/framework/filterBase.h"
#include "effects/support/CalcThread.h"
#include "effects/support/BatchRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

QTemporaryDir* g_dir = nullptr;

QString BigPhoto()
{
    const QString path = g_dir->filePath("big.jpg");
    if (QFileInfo::exists(path))
        return path;
    QImage img(6000, 4000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 6000, 4000);
    g.setColorAt(0, QColor(30, 80, 160));
    g.setColorAt(0.5, QColor(220, 190, 90));
    g.setColorAt(1, QColor(40, 140, 60));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 200));
        p.drawEllipse(QPoint((i * 7919) % 6000, (i * 104729) % 4000), 60 + i % 90, 40 + i % 70);
    }
    p.end();
    img.save(path, "JPEG", 90);
    return path;
}

void Settle(PluginUI& w)
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (w.RunInProgress() || w.IsRunning())
            idle = 0;
        else
            ++idle;
    }
}

std::unique_ptr<PluginUI> MakeWindow(const char* effect)
{
    Zorpa::Editor::SetMessageAnswerer([](const Zorpa::Editor::MessageRequest&) { return int(QDialogButtonBox::Ok); });
    EditorSettingsRoot().remove(QString());
    auto w = std::make_unique<PluginUI>();
    w->resize(2300, 1250);
    w->show();
    // The user works in the window: it is the active one.
    QApplication::setActiveWindow(w.get());
    Settle(*w);
    w->LoadImageFile(BigPhoto());
    Settle(*w);
    w->SelectEffect(effect);
    Settle(*w);
    return w;
}

// The main view's picture of the latest result is uploaded and drawn (the
// grid is current only after the frame that painted it).
bool ResultOnScreen(PluginUI& w)
{
    if (!w.ResultReady() || w.RunInProgress() || w.IsRunning() || !w.View())
        return false;
    Zorpa::GPU::FastViewport* vp = w.View()->GetPrimaryViewport();
    Zorpa::GPU::DrawItemWO* item = vp ? vp->FindItem(&w.Data().resultPyramid) : nullptr;
    return item && item->IsReady();
}

// One change announced, then until the frame with the result is painted.
double ChangeToFrame(PluginUI& w, const QString& key, const QString& value)
{
    // Wakes the wait below now and then, should no event arrive.
    QTimer wake;
    wake.start(5);
    const auto t0 = std::chrono::steady_clock::now();
    QString error;
    w.SetParameter(key, value, &error);
    QElapsedTimer guard;
    guard.start();
    while (!ResultOnScreen(w) && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Settle(w);
    return s;
}

void BM_PreviewChannelMixer(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    int i = 0;
    for (auto _ : state) {
        const double s = ChangeToFrame(*w, "matrix1", (i++ % 2) ? "0.9;0.1;0;0" : "0.8;0.2;0;0");
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_PreviewChannelMixer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PreviewPageCurl(benchmark::State& state)
{
    auto w = MakeWindow("Page Curl");
    int i = 0;
    for (auto _ : state) {
        const double s = ChangeToFrame(*w, "cornerRadius", (i++ % 2) ? "0.3" : "0.4");
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_PreviewPageCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The effect alone on the same picture (what the editor adds is the
// difference to the case above).
void BM_PageCurlEffectOnly(benchmark::State& state)
{
    auto w = MakeWindow("Page Curl");
    filterBase* effect = w->CurrentEffect();
    QStringList names;
    QVariantList values;
    effect->GetParams(names, values);
    for (auto _ : state) {
        Zorpa::DataStorage::PixelPlane plane(w->Data().sourcePyramid);
        const auto t0 = std::chrono::steady_clock::now();
        RunFilterBatch(*effect, plane, names, values, nullptr, &w->Data(), nullptr);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_PageCurlEffectOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_PreviewSkippedRun(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    // The first run computes; the measured ones find nothing changed. The
    // result already on screen stays valid, so no frame is due: the time is
    // the request and whatever it leaves for the event loop.
    w->runFilter();
    Settle(*w);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w->runFilter();
        Settle(*w);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

BENCHMARK(BM_PreviewSkippedRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

namespace {
// The view's own repaint of the fitted result (the floor under every case
// above; on a software OpenGL server it dominates).
void BM_ViewRepaintOnly(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (w->View())
            w->View()->repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_ViewRepaintOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Channel Mixer alone on the same picture, with a mixing matrix (its
// identity defaults hand the picture on untouched).
void BM_ChannelMixerEffectOnly(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    filterBase* effect = w->CurrentEffect();
    QStringList names{"matrix1", "matrix2", "matrix3"};
    QVariantList values{QString("0.8;0.3;-0.1;0"), QString("0.1;0.8;0.1;0"), QString("-0.1;0.2;0.9;0")};
    for (auto _ : state) {
        Zorpa::DataStorage::PixelPlane plane(w->Data().sourcePyramid);
        const auto t0 = std::chrono::steady_clock::now();
        RunFilterBatch(*effect, plane, names, values, nullptr, &w->Data(), nullptr);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_ChannelMixerEffectOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Building the shown result's pyramid from the result plane.
void BM_ResultPyramidAssign(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    Zorpa::DataStorage::PixelPlane plane(w->Data().sourcePyramid);
    Zorpa::DataStorage::DataPyramid pyramid;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pyramid.Assign(plane);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_ResultPyramidAssign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The calculation thread's share after the effect: the result's pyramid with
// every coarser level derived on the job pool.
void BM_ResultLevelsDerived(benchmark::State& state)
{
    auto w = MakeWindow("Channel Mixer");
    const Zorpa::DataStorage::PixelPlane plane(w->Data().sourcePyramid);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Zorpa::DataStorage::DataPyramid pyramid(plane);
        CalcThread::DeriveCoarserLevels(pyramid);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_ResultLevelsDerived)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
