// Text, shapes and text-on-path layers in a 4000 x 3000 document: the first
// render of a fresh layer and the render after one property change (the
// shapes' fill colour alone among them).
//   bench_document --benchmark_filter=TextShapes
#include "datastorage/PixelPlane.h"
#include "document/DocumentPaths.h"
#include "document/LayerCombinerPool.h"
#include "document/SvgPathData.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathCache.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "tests/common/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

const QSize kDocument(4000, 3000);

// Adds the font folder at most once per process, since both text builders call this and MakeText
// does so in each pass of a benchmark. The flag is set before the work, so a missing folder is not
// looked for again.
void Fonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The corpus fonts of the source tree, when there; else the installed.
    const QDir fonts(ZorpaTest::CorpusDir() + "/resvg/fonts");
    // When the folder is absent, the "Noto Sans" asked for below is resolved from the installed
    // fonts, and the glyphs and timings then depend on the machine.
    if (fonts.exists())
        AddFontFolder(fonts.absolutePath());
}

// Appends the phrase until at least n characters are there, then cuts to exactly n. The phrase
// ends in a space, so words do not run together where it repeats.
QString Text(int n)
{
    const QString words = QStringLiteral("photographers judge us by pictures that come out right files that open "
                                         "everywhere nothing lost and speed ");
    QString t;
    while (t.size() < n)
        t += words;
    return t.left(n);
}

// Prepares 2,000 characters at 24 points in a 3600 x 2000 box but renders nothing. The plane
// starts at size 0 x 0, so a first RenderAll begins without pixels.
TextLayer::DataPtr MakeText()
{
    Fonts();
    TextLayer::DataPtr h(new TextLayer::sDataHolder);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPointSize(24);
    h->boxWidth = 3600;
    h->boxHeight = 2000;
    // The document's wrapping width is set from the box width here; a change to one needs the
    // other.
    h->document->setTextWidth(h->boxWidth);
    h->document->setDefaultFont(f);
    h->document->setPlainText(Text(2000));
    h->pixels = DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    return h;
}

void TextShapes_TextFirstRender(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the document is kept out of the timing. The holder is released at the end of
        // the pass, with the clock running.
        state.PauseTiming();
        TextLayer::DataPtr h = MakeText();
        state.ResumeTiming();
        h->RenderAll();
        benchmark::DoNotOptimize(h->pixels.Width());
    }
}
BENCHMARK(TextShapes_TextFirstRender)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextShapes_TextColourChange(benchmark::State& state)
{
    TextLayer::DataPtr h = MakeText();
    // The first render is done before the loop, so the passes measure rendering again after a
    // change.
    h->RenderAll();
    int i = 0;
    for (auto _ : state) {
        QTextCursor c(h->document);
        c.select(QTextCursor::Document);
        QTextCharFormat f;
        // Only the foreground is set in this format, and merging it leaves font and size alone.
        // Red goes 20, 200, 20 and so on, so each pass changes the colour; the merge itself is
        // timed too.
        f.setForeground(QColor(i & 1 ? 200 : 20, 40, 90));
        c.mergeCharFormat(f);
        h->RenderAll();
        ++i;
    }
}
BENCHMARK(TextShapes_TextColourChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// Builds 500 shapes from a fixed seed and lays them out with the caller's pool, which the
// benchmarks then also hand to Render.
ShapesLayer::ptr_t MakeShapes(BlendPool& pool)
{
    ShapesLayer::ptr_t layer(new ShapesLayer);
    ShapesLayer::DataPtr h(new ShapesLayer::sDataHolder);
    std::mt19937 rng(38);
    // Centres and radii keep the outlines short of the right and bottom edges (at most 3920 and
    // 2920), but shapes near the left or top may reach 120 pixels outside the document.
    std::uniform_real_distribution<double> x(0, 3800), y(0, 2800), r(20, 120);
    for (int i = 0; i < 500; ++i) {
        DataStorage::VPath::ptr_t p(new DataStorage::VPath);
        const double cx = x(rng), cy = y(rng), rr = r(rng);
        // Odd shapes are circles made of two half arcs, because an SVG arc that ends at its own
        // start draws nothing. Even ones are rectangles: with rr = 100 they are 200 wide and,
        // reaching only 0.6 rr below the centre, 160 high.
        const QString d =
            i % 2
                ? QStringLiteral("M %1 %2 A %3 %3 0 1 1 %4 %2 A %3 %3 0 1 1 %1 %2 Z")
                      .arg(cx + rr)
                      .arg(cy)
                      .arg(rr)
                      .arg(cx - rr)
                : QStringLiteral("M %1 %2 H %3 V %4 H %1 Z").arg(cx - rr).arg(cy - rr).arg(cx + rr).arg(cy + rr * 0.6);
        ParseSvgPathData(d, *p, nullptr);
        p->SetOptionBit(true);
        h->paths->Paths().push_back(p);
    }
    h->fill.color = DataStorage::ColorExchange::FromQColor(QColor(40, 110, 200));
    h->stroke.mode = 1;
    h->stroke.width = 3;
    h->stroke.joinStyle = 0x80;
    h->plane = DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    layer->SetData(h);
    XFormUtils::Transform none;
    // The layout goes through the layer, so it must follow SetData, which gives the layer its
    // data.
    layer->DataForWrite()->Layout(*layer, XFormUtils::TransformReset(none), pool);
    return layer;
}

void TextShapes_ShapesFirstRender(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass has its own pool and layer, so nothing kept from an earlier render can shorten
        // this one. Making the shapes and their layout is not timed, only Render is.
        BlendPool pool;
        ShapesLayer::ptr_t layer = MakeShapes(pool);
        state.ResumeTiming();
        layer->DataForWrite()->Render(kDocument, pool, nullptr);
        benchmark::DoNotOptimize(layer->Data()->plane.Width());
    }
}
BENCHMARK(TextShapes_ShapesFirstRender)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextShapes_ShapesFillColourChange(benchmark::State& state)
{
    BlendPool pool;
    ShapesLayer::ptr_t layer = MakeShapes(pool);
    // The reference is taken once and used in all passes, so nothing in the loop may replace the
    // layer's data.
    ShapesLayer::sDataHolder& h = *layer->DataForWrite();
    h.Render(kDocument, pool, nullptr);
    int i = 0;
    for (auto _ : state) {
        h.fill.color = DataStorage::ColorExchange::FromQColor(QColor(i & 1 ? 200 : 40, 110, 200));
        // The list is new in each pass, so rectangles do not pile up from one render to the next.
        DataStorage::RectList changed;
        h.Render(kDocument, pool, &changed);
        ++i;
    }
}
BENCHMARK(TextShapes_ShapesFillColourChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextShapes_ShapesStrokeWidthChange(benchmark::State& state)
{
    BlendPool pool;
    ShapesLayer::ptr_t layer = MakeShapes(pool);
    ShapesLayer::sDataHolder& h = *layer->DataForWrite();
    h.Render(kDocument, pool, nullptr);
    int i = 0;
    for (auto _ : state) {
        // MakeShapes starts with a width of 3, so the first pass sets 5, the second 3, and each
        // render meets a changed width.
        h.stroke.width = i & 1 ? 3 : 5;
        h.Render(kDocument, pool, nullptr);
        ++i;
    }
}
BENCHMARK(TextShapes_ShapesStrokeWidthChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sets 200 characters on one path. The path is filled before SetPath receives it along with the
// pool, and the layer gets its data last; nothing is laid out yet.
TextOnPathLayer::ptr_t MakeTextOnPath(BlendPool& pool)
{
    Fonts();
    TextOnPathLayer::ptr_t layer(new TextOnPathLayer);
    TextOnPathLayer::DataPtr h(new TextOnPathLayer::sDataHolder);
    h->text = Text(200);
    h->fontFamily = QStringLiteral("Noto Sans");
    h->fontSize = 24;
    h->plane = DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    DocPath::ptr_t path(new DocPath);
    path->DataForWrite().Detach();
    path->DataForWrite()->paths = DataStorage::VPaths::ptr_t(new DataStorage::VPaths(QStringLiteral("guide")));
    DataStorage::VPath::ptr_t p(new DataStorage::VPath);
    // One S-shaped cubic curve across the document: it starts and ends at y = 1500 and passes
    // through (2000, 1500) halfway, bending to opposite sides on the way, so the glyphs are turned
    // at many angles.
    ParseSvgPathData(QStringLiteral("M 200 1500 C 1000 100 3000 2900 3800 1500"), *p, nullptr);
    path->DataForWrite()->paths->Paths().push_back(p);
    h->SetPath(path, pool);
    layer->SetData(h);
    return layer;
}

void TextShapes_TextOnPathFirstRender(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BlendPool pool;
        TextOnPathLayer::ptr_t layer = MakeTextOnPath(pool);
        // A fresh cache: shaping and placing count.
        BlendPool fresh;
        state.ResumeTiming();
        layer->DataForWrite()->Layout(*layer, kDocument, fresh, nullptr);
        benchmark::DoNotOptimize(layer->Data()->plane.Width());
    }
}
BENCHMARK(TextShapes_TextOnPathFirstRender)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextShapes_TextOnPathFillColourChange(benchmark::State& state)
{
    BlendPool pool;
    TextOnPathLayer::ptr_t layer = MakeTextOnPath(pool);
    TextOnPathLayer::sDataHolder& h = *layer->DataForWrite();
    // The first layout, with the pool that the loop goes on using, is left out of the timing.
    h.Layout(*layer, kDocument, pool, nullptr);
    int i = 0;
    for (auto _ : state) {
        h.fill.color = DataStorage::ColorExchange::FromQColor(QColor(i & 1 ? 200 : 40, 110, 200));
        // Comes after the field is written and before Layout, and takes the same pool as both
        // layouts. The flag names the kind of change, here fill and stroke only.
        h.SyncCache(TextOnPathLayer::kSyncFillStroke, pool);
        h.Layout(*layer, kDocument, pool, nullptr);
        ++i;
    }
}
BENCHMARK(TextShapes_TextOnPathFillColourChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextShapes_TextOnPathSpacingChange(benchmark::State& state)
{
    BlendPool pool;
    TextOnPathLayer::ptr_t layer = MakeTextOnPath(pool);
    TextOnPathLayer::sDataHolder& h = *layer->DataForWrite();
    h.Layout(*layer, kDocument, pool, nullptr);
    int i = 0;
    for (auto _ : state) {
        h.letterSpacing = i & 1 ? 2 : 0;
        // Letter spacing moves the glyphs along the path, so the placement flag is passed here in
        // place of the fill and stroke one. The spacing alternates between 0 and 2.
        h.SyncCache(TextOnPathLayer::kSyncPlacement, pool);
        h.Layout(*layer, kDocument, pool, nullptr);
        ++i;
    }
}
BENCHMARK(TextShapes_TextOnPathSpacingChange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
