// Frame packs: a list of 5,000 packs with Base64 thumbnails and 200 archives
// in the pack folder (load and sort), filter switches over the model, the
// icon grid painted page by page at 1920 x 1080, and the opening detection
// on a 6000 x 4000 frame (three windows and specks) apart from the reduction
// to the analysis level. packs_detection_vs_opencv.sh times OpenCV's
// connectedComponentsWithStats on the same analysis mask.
#include "effects/packs/HoleDetection.h"
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackGrid.h"
#include "effects/packs/PackList.h"
#include "effects/packs/PackManager.h"

#include "gui/GuiSettings.h"

#include <QBuffer>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shared fixture: it writes the list file and the archives into a temporary folder and then points
// the packFolder setting at it. The member dir is constructed before the constructor body runs, so
// its path is ready there, and the folder is deleted when the object is destroyed.
struct PackFolderSetup
{
    PackFolderSetup()
    {
        QImage thumb(64, 48, QImage::Format_ARGB32);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QString list = "<packs>\n";
        for (int i = 0; i < 5000; ++i) {
            thumb.fill(QColor::fromHsv(i % 360, 200, 200));
            png.clear();
            // Clearing the array does not move the buffer's position. Without the seek, the next
            // PNG would start at the old offset behind a gap.
            b.seek(0);
            thumb.save(&b, "PNG");
            // 7919 shares no factor with 5000, so the product modulo 5000 gives each number from 0
            // to 4999 once, in scrambled order: i = 1 gives Pack2919Pack.zip, i = 2 gives
            // Pack0838Pack.zip. The list therefore reaches the loader unsorted and without
            // duplicates.
            const QString name = QString("Pack%1Pack.zip").arg((i * 7919) % 5000, 4, 10, QLatin1Char('0'));
            list += QString("<pack fname=\"%1\" desc=\"{{en|Frames %2}}{{de|Rahmen %2}}\" image=\"%3\" size=\"100\" "
                            "sha256=\"%4\"/>\n")
                        .arg(name)
                        .arg((i * 7919) % 5000)
                        .arg(QString::fromLatin1(png.toBase64()))
                        .arg(QString(64, 'a'));
        }
        list += "</packs>\n";
        QFile f(dir.path() + "/zorpa_pack_list.txt");
        f.open(QIODevice::WriteOnly);
        f.write(list.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (int i = 0; i < 200; ++i) {
            // half of them listed, half custom
            const QString name = i < 100 ? QString("Pack%1Pack.zip").arg(i * 3, 4, 10, QLatin1Char('0'))
                                         : QString("Own%1Pack.zip").arg(i);
            Zorpa::Packs::PackArchiveWriter w;
            w.Create(dir.path() + "/" + name);
            // png still holds the last thumbnail of the list loop (i = 4999, hue 319), so all
            // archives carry the same picture.
            w.AddEntry("f.png", png);
            w.Commit(QString("My frames %1").arg(i));
        }
        Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packFolder", dir.path());
    }
    QTemporaryDir dir;
};

PackFolderSetup& Setup()
{
    // Built on the first call and kept until the program ends. The benchmarks call Setup() before
    // their timed loops, so this cost stays out of the figures.
    static PackFolderSetup setup;
    return setup;
}

void BM_PackListLoadAndSort(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        // A fresh list for each pass keeps entries of the previous load from adding up; freeing it
        // is timed too.
        PackList list;
        PackManager::LoadPackList(list, nullptr);
        benchmark::DoNotOptimize(list.fileNames.size());
    }
}
BENCHMARK(BM_PackListLoadAndSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackFilterSwitch(benchmark::State& state)
{
    Setup();
    PackList list;
    PackManager::LoadPackList(list, nullptr);
    ZorpaPackModel model;
    model.ReplaceContent(list);
    PackProxyModel proxy;
    proxy.setSourceModel(&model);
    const int modes[4] = {0, 1, 2, 4};
    int k = 0;
    for (auto _ : state) {
        // Cycles through 0, 1, 2, 4, so each pass switches to a mode other than the last one and
        // the reported time is a mean over the four.
        proxy.filterMode = modes[k++ % 4];
        proxy.refilter();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_PackFilterSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackGridPage(benchmark::State& state)
{
    Setup();
    PackList list;
    PackManager::LoadPackList(list, nullptr);
    ZorpaPackModel model;
    model.ReplaceContent(list);
    PackProxyModel proxy;
    proxy.setSourceModel(&model);
    // Declared after the model and the proxy, so it is destroyed before them and never points at a
    // dead model.
    QListView view;
    view.setModel(&proxy);
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setSpacing(4);
    view.setIconSize(QSize(200, 150));
    view.setUniformItemSizes(true);
    auto* delegate = new PackGridDelegate(&view, &view);
    view.setItemDelegate(delegate);
    view.resize(1920, 1080);
    // Shown after the resize and before the viewport size and scroll bar are read, so that both
    // reflect the laid-out grid.
    view.show();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        // Goes one page down and wraps to the top once a full step would pass the end. With a page
        // step of 1000 and a maximum of 2500 the positions run 0, 1000, 2000, 0.
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PackGridPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Openings are 0 on a background of 255, with no grey edges because antialiasing is off. The three
// windows are 300 pixels apart; the 60 specks measure 8 to 47 pixels a side and vanish where they
// fall inside a window. The fixed seed repeats the picture on each call.
QImage BigFrameMask()
{
    QImage mask(6000, 4000, QImage::Format_Grayscale8);
    mask.fill(255);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(300, 600, 1600, 2800);
    p.drawRect(2200, 600, 1600, 2800);
    p.drawEllipse(4100, 600, 1600, 2800);
    QRandomGenerator rng(5);
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(int(rng.bounded(6000)), int(rng.bounded(4000)), 8 + int(rng.bounded(40)),
                      8 + int(rng.bounded(40)));
    p.end();
    return mask;
}

void BM_PackDetection6000x4000(benchmark::State& state)
{
    const QImage full = BigFrameMask();
    const int level = Zorpa::Packs::AnalysisLevelFor(full.width(), full.height());
    const QImage reduced = Zorpa::Packs::ReduceMask(full, level);
    reduced.save(QDir::temp().filePath("zorpa_pack_detection_mask.pgm"), "PGM");
    std::vector<uint8_t> buffer(size_t(reduced.width()) * size_t(reduced.height()));
    // QImage pads each row to a multiple of 4 bytes (a 750-pixel grey row takes 752), while this
    // buffer holds rows without gaps, so the rows are copied one by one.
    for (int y = 0; y < reduced.height(); ++y)
        std::copy_n(reduced.constScanLine(y), reduced.width(), &buffer[size_t(y) * size_t(reduced.width())]);
    for (auto _ : state) {
        const auto result = Zorpa::Packs::DetectHolesOnLevel(buffer.data(), reduced.width(), reduced.height(), level,
                                                             full.width(), full.height());
        benchmark::DoNotOptimize(result.holes.size());
    }
    // The result inside the loop is gone by now, so the detection runs once more, untimed, to
    // report its count.
    state.counters["holes"] = double(Zorpa::Packs::DetectHolesOnLevel(buffer.data(), reduced.width(), reduced.height(),
                                                                      level, full.width(), full.height())
                                         .holes.size());
}
BENCHMARK(BM_PackDetection6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackReduceTo512(benchmark::State& state)
{
    const QImage full = BigFrameMask();
    // The level is fixed at 3 here rather than asked from AnalysisLevelFor. The reduced image is a
    // temporary, so freeing it is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(Zorpa::Packs::ReduceMask(full, 3).constBits());
}
BENCHMARK(BM_PackReduceTo512)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
