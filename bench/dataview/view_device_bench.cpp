// Redraws of the image view on both drawing backends, beside their
// yardsticks: a QPainter drawImage of the same level area (raster) and one
// textured OpenGL draw of it (OpenGL).
//
// A 6000 x 4000 RGBA pyramid in a 1920 x 1080 view: full redraws at fit,
// 100 % and 300 %, a 64-pixel pan step with its uploads, and the first frame
// at fit (all uploads). Run under xvfb-run for the OpenGL cases; llvmpipe
// takes LP_NUM_THREADS threads.
#include "datastorage/DataPyramid.h"
#include "dataview/gpu/DrawItem.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/VirtualImage.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {

// The device, the coordinate mapping and the yardsticks all take their size from these two
// constants. The fit zoom follows from them too, so a change here shifts the figures of all cases.
const QSize kView(1920, 1080);
const QSize kImage(6000, 4000);

// Minimal stand-alone viewport: a fixed zoom about a pivot, the image point shown at the centre of
// the view. It borrows the device, so the device must outlive it; the benchmarks declare the
// device first.
class BenchViewport : public ViewportContext
{
public:
    // The textures are made while the device is current, and the device is released again at the
    // end. A caller therefore has to call MakeCurrent itself before it draws.
    BenchViewport(GPUDevice* dev, double zoom, DPointT pivot) : dev_(dev), zoom_(zoom), pivot_(pivot)
    {
        dev_->MakeCurrent();
        checker_.MakeChecker(8, QColor(214, 214, 214), Qt::white);
        overlay_.MakeChecker(4, QColor(240, 240, 200), QColor(15, 15, 15));
        ants_.MakeStripes(4, Qt::white, Qt::black);
        dev_->DoneCurrent();
    }
    GPUDevice* Device() const override { return dev_; }
    DPointT GetImageScale() const override { return DPointT(zoom_, zoom_); }
    DPointT ImageToView(const DPointT& p) const override
    {
        // At zoom 0.27 with pivot (3000, 2000), image point (0, 0) lands at x = 960 - 810 = 150
        // and y = 540 - 540 = 0.
        return DPointT(kView.width() / 2.0 + (p.x - pivot_.x) * zoom_, kView.height() / 2.0 + (p.y - pivot_.y) * zoom_);
    }
    DRect GetVisibleImageRect(bool clip) const override
    {
        // The inverse of ImageToView, taken at the view's corners. At zoom 3 and pivot (3000.5,
        // 2000.5) it gives x from 2680.5 to 3320.5 and y from 1820.5 to 2180.5.
        DRect r(pivot_.x - kView.width() / 2.0 / zoom_, pivot_.y - kView.height() / 2.0 / zoom_,
                pivot_.x + kView.width() / 2.0 / zoom_, pivot_.y + kView.height() / 2.0 / zoom_);
        // At fit the view is wider than the image: about pivot (3000, 2000) x runs from -555.6 to
        // 6555.6, and clipping brings it back to 0 to 6000.
        if (clip)
            r.Intersect(DRect(0, 0, kImage.width(), kImage.height()));
        return r;
    }
    // Requests are dropped, since the benchmarks decide themselves when a frame is drawn.
    void Repaint(int) override {}
    cTexture* CheckerTexture() const override { return &checker_; }
    cTexture* OverlayPatternTexture() const override { return &overlay_; }
    cTexture* AntsTexture() const override { return &ants_; }
    void SetPivot(DPointT p) { pivot_ = p; }

private:
    GPUDevice* dev_;
    double zoom_;
    DPointT pivot_;
    // Mutable because the const accessors above hand out non-const pointers to them.
    mutable cTexture checker_, overlay_, ants_;
};

// Built on first use and then shared by every case in the process. The benchmarks reach it before
// their timed loops, so the filling is not measured.
DataStorage::DataPyramid& Pyramid()
{
    static std::unique_ptr<DataStorage::DataPyramid> p;
    if (!p) {
        p = std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat::Bgra8(), kImage);
        // One row buffer of 24,000 bytes is refilled for each SetData call, which avoids a second
        // full copy of the 96 MB picture.
        std::vector<uint8_t> row(size_t(kImage.width()) * 4);
        for (int y = 0; y < kImage.height(); ++y) {
            for (int x = 0; x < kImage.width(); ++x) {
                uint8_t* q = &row[size_t(x) * 4];
                // The sums wrap at 256 and alpha stays within 200 to 231. Pixel x = 33, y = 2
                // gives 233, 6, 35, 201.
                q[0] = uint8_t(x * 7 + y);
                q[1] = uint8_t(y * 3);
                q[2] = uint8_t((x ^ y) & 255);
                q[3] = uint8_t(200 + (x & 31));
            }
            p->SetData(DataStorage::DataPyramid::Rect(0, y, kImage.width(), y + 1), row.data(), int(row.size()),
                       DataStorage::PixelFormat::Bgra8());
        }
    }
    return *p;
}

// The smaller ratio wins, so the whole image fits: min(1920 / 6000, 1080 / 4000) = min(0.32, 0.27)
// = 0.27.
double FitZoom() { return std::min(double(kView.width()) / kImage.width(), double(kView.height()) / kImage.height()); }

// Returns null after marking the run as skipped. The caller must then return before its timed
// loop.
std::unique_ptr<GPUDevice> MakeDevice(benchmark::State& state, Backend b)
{
    QString err;
    auto dev = GPUDevice::CreateOffscreen(b, kView, &err);
    if (!dev)
        state.SkipWithError(("no device: " + err).toStdString().c_str());
    return dev;
}

// One full-view frame. Prepare runs before BeginFrame, and Paint is given the whole view rectangle
// whatever Prepare did with the region, so a still image is redrawn in full as well.
void Draw(GPUDevice& dev, BenchViewport& vp, VirtualImage& item)
{
    RectList region;
    item.Prepare(&vp, region, IRect(0, 0, kView.width(), kView.height()), false, nullptr);
    dev.BeginFrame(kView);
    dev.Clear(QColor(80, 80, 80));
    item.Paint(&vp, RectList(IRect(0, 0, kView.width(), kView.height())));
    dev.EndFrame(true);
    dev.Finish();
}

// range(0): backend; range(1): zoom in percent (0 = fit).
void BM_Redraw(benchmark::State& state)
{
    const Backend b = Backend(state.range(0));
    auto dev = MakeDevice(state, b);
    if (!dev)
        return;
    const double zoom = state.range(1) ? state.range(1) / 100.0 : FitZoom();
    // With the half-pixel pivot at 100 %, image pixel edges fall between view pixels: x = 3000
    // maps to 959.5.
    BenchViewport vp(dev.get(), zoom, DPointT(3000.5, 2000.5));
    dev->MakeCurrent();
    VirtualImage item(&vp, &Pyramid());
    Draw(*dev, vp, item); // uploads
    for (auto _ : state)
        Draw(*dev, vp, item);
    // The untimed first Draw is counted by the device too, hence the + 1: ten iterations mean
    // eleven frames.
    state.counters["tiles"] = double(dev->Statistics().tilesDrawn) / double(state.iterations() + 1);
    dev->DoneCurrent();
}

// The furthest pivot is 1500.5 + 64 * 39 = 3996.5, whose view ends at x = 4956.5. The view thus
// stays inside the image and no step shows less of it than another.
void BM_PanStep(benchmark::State& state)
{
    const Backend b = Backend(state.range(0));
    auto dev = MakeDevice(state, b);
    if (!dev)
        return;
    DPointT pivot(1500.5, 1500.5);
    BenchViewport vp(dev.get(), 1.0, pivot);
    dev->MakeCurrent();
    VirtualImage item(&vp, &Pyramid());
    Draw(*dev, vp, item);
    int step = 0;
    for (auto _ : state) {
        // 64 view pixels to the right, back to the start every 40 steps.
        pivot.x = 1500.5 + 64.0 * (++step % 40);
        // The counter is raised before use, so the first timed frame is already 64 pixels away
        // from the one drawn above.
        vp.SetPivot(pivot);
        Draw(*dev, vp, item);
    }
    dev->DoneCurrent();
}

void BM_FirstFrameAtFit(benchmark::State& state)
{
    const Backend b = Backend(state.range(0));
    auto dev = MakeDevice(state, b);
    if (!dev)
        return;
    BenchViewport vp(dev.get(), FitZoom(), DPointT(3000, 2000));
    dev->MakeCurrent();
    Pyramid().GetLevel(1); // the level itself is derived outside the timing
    {
        // Drawn in a scope of its own, so that this item is gone before the timing starts.
        VirtualImage warm(&vp, &Pyramid());
        Draw(*dev, vp, warm);
    }
    for (auto _ : state) {
        // A new item per iteration carries nothing over from the last frame. Its construction and
        // its destruction, which follows ResumeTiming, are both part of the time.
        VirtualImage item(&vp, &Pyramid());
        Draw(*dev, vp, item);
        state.PauseTiming();
        dev->Monotone().Clear();
        state.ResumeTiming();
    }
    dev->DoneCurrent();
}

// Yardstick: QPainter drawImage of the level area the view shows.
void BM_QPainterDrawImage(benchmark::State& state)
{
    double zoom = state.range(0) ? state.range(0) / 100.0 : FitZoom();
    const int level = Pyramid().LevelForScale(zoom);
    const QSize ls = Pyramid().GetLevel(level).Size();
    const double vis = 1.0 / zoom;
    // A view pixel covers 1 / zoom image pixels: at 300 % the source is 640 x 360, at 100 % it is
    // 1920 x 1080.
    const int w = std::min(ls.width(), int(std::ceil(kView.width() * vis)));
    const int h = std::min(ls.height(), int(std::ceil(kView.height() * vis)));
    QImage src(w, h, QImage::Format_ARGB32_Premultiplied);
    Pyramid().GetLevel(level).GetData(DataStorage::DataPyramid::Rect(0, 0, w, h), src.bits(), int(src.bytesPerLine()),
                                      DataStorage::PixelFormat::Bgra8());
    src = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is opened and closed in each iteration, while source and target are prepared
        // once outside the timing.
        QPainter p(&target);
        p.fillRect(target.rect(), QColor(80, 80, 80));
        p.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1.0);
        p.drawImage(QRectF(0, 0, w * zoom, h * zoom), src);
    }
}

// Yardstick: one textured OpenGL draw of the level area.
void BM_GLOneTexturedDraw(benchmark::State& state)
{
    auto dev = MakeDevice(state, Backend::OpenGL);
    if (!dev)
        return;
    double zoom = state.range(0) ? state.range(0) / 100.0 : FitZoom();
    const int level = Pyramid().LevelForScale(zoom);
    const QSize ls = Pyramid().GetLevel(level).Size();
    // The extra limit of 4096 is the side of the texture set up below; a larger area would not fit
    // into it.
    const int w = std::min({ls.width(), int(std::ceil(kView.width() / zoom)), 4096});
    const int h = std::min({ls.height(), int(std::ceil(kView.height() / zoom)), 4096});
    dev->MakeCurrent();
    cTexture t;
    t.Setup(4096, 4096, A8R8G8B8, 1, false, zoom < 1.0 ? 1 : 0, 0);
    cTexture::sLock lock;
    t.Lock(lock);
    // Written between Lock and Unlock with the texture's own pitch, so the area occupies the top
    // left corner of the 4096 x 4096 texels.
    Pyramid().GetLevel(level).GetData(DataStorage::DataPyramid::Rect(0, 0, w, h), lock.texels, lock.pitch,
                                      DataStorage::PixelFormat::Bgra8());
    t.Unlock(lock);
    // Corners as x, y pairs, from the top left by way of the top right and bottom right to the
    // bottom left.
    const float quad[8] = {0, 0, float(w * zoom), 0, float(w * zoom), float(h * zoom), 0, float(h * zoom)};
    const float origin[2] = {0, 0};
    ImageModeParams params;
    for (auto _ : state) {
        // The same frame bracket and clear as in Draw, so the two times differ by the image
        // drawing alone.
        dev->BeginFrame(kView);
        dev->Clear(QColor(80, 80, 80));
        dev->BeginImageMode(2, params);
        dev->DrawImageTile(quad, origin, QSize(w, h), &t);
        dev->EndImageMode();
        dev->EndFrame(true);
        dev->Finish();
    }
    dev->DoneCurrent();
}

} // namespace

// Benchmark arguments are integers; the functions cast them back to Backend.
constexpr int kRaster = int(Backend::Raster);
constexpr int kGL = int(Backend::OpenGL);

// Without UseRealTime the iteration count follows the main thread's processor time; work on other
// threads shows only in the wall time.
BENCHMARK(BM_Redraw)
    ->Args({kRaster, 0})
    ->Args({kRaster, 100})
    ->Args({kRaster, 300})
    ->Args({kGL, 0})
    ->Args({kGL, 100})
    ->Args({kGL, 300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanStep)->Arg(kRaster)->Arg(kGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameAtFit)->Arg(kRaster)->Arg(kGL)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QPainterDrawImage)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLOneTexturedDraw)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// A main of its own, because a QGuiApplication has to exist while the benchmarks run. It takes out
// the arguments Qt knows before the benchmark library reads the rest.
int main(int argc, char** argv)
{
    // Must precede the QGuiApplication constructor, which loads the platform plugin. A value set
    // by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
