// PSD writing of the layered file that bench/fileformat/psd_write.sh makes
// with ImageMagick (6000 x 4000 RGB, 8 bits, 20 RLE layers): the document
// the file opens as is saved with its layers into a file (PsdSaveLayered),
// and its channels are PackBits-coded alone (PsdPackBitsAlone), the floor of
// the save. The file comes from PSD_BENCH_FILE; the benchmarks skip with an
// error without it.
#include "document/LayerGroup.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// The input in both its forms, the layered document and the flat composite. A null doc means that
// nothing could be loaded.
struct Opened
{
    DocumentData::ptr_t doc;
    Zorpa::DataStorage::PixelPlane composite;
};

const Opened& Input()
{
    // The static runs the lambda once, on the first call, so both benchmarks share one decoded
    // document. HaveInput makes that call before the timed loops start, which keeps the loading
    // out of their results.
    static const Opened opened = [] {
        Opened o;
        const char* path = std::getenv("PSD_BENCH_FILE");
        QFile f(QString::fromLocal8Bit(path ? path : ""));
        if (!f.open(QIODevice::ReadOnly))
            return o;
        FileFormatPSD format;
        LoadedDocumentList docs;
        if (format.LoadData(&f, docs, nullptr) && !docs.empty())
            o.doc = docs.front().document;
        ProfilePtr profile;
        MetaDataPtr meta;
        format.LoadPlane(&f, o.composite, profile, meta, nullptr, nullptr);
        return o;
    }();
    return opened;
}

bool HaveInput(benchmark::State& state)
{
    // An unset variable, a file that won't open and a load that gives no document all leave doc
    // null, so one test covers the three.
    if (Input().doc)
        return true;
    state.SkipWithError("set PSD_BENCH_FILE (bench/fileformat/psd_write.sh makes it)");
    return false;
}

void PsdSaveLayered(benchmark::State& state)
{
    if (!HaveInput(state))
        return;
    const Opened& in = Input();
    FileFormatPSD format;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{in.doc});
    int64_t bytes = 0;
    // The feature check, the options, the attaching of layers and the temporary file's creation
    // and removal are all timed along with Save.
    for (auto _ : state) {
        int used = 0, lost = 0;
        format.CheckLayerFeatures(states, in.composite, used, lost);
        SaveOptionsPtr options =
            format.CreateSaveOptions(kModelRGB, kType8, in.composite.Size(), used, lost, QStringLiteral("Bench"));
        format.AttachLayers(options, states, in.composite);
        QTemporaryFile out;
        out.open();
        options->OutputDevice = &out;
        if (!format.Save(options, nullptr))
            state.SkipWithError("save failed");
        bytes = out.size();
        // out is declared after options and so is destroyed first. Clearing the pointer keeps
        // options from holding a dead device while it is released itself.
        options->OutputDevice = nullptr;
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(PsdSaveLayered)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void PsdPackBitsAlone(benchmark::State& state)
{
    if (!HaveInput(state))
        return;
    const Opened& in = Input();
    std::vector<const Zorpa::DataStorage::DataChannel*> channels;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(const Layer&)> walk = [&](const Layer& l) {
        const Zorpa::DataStorage::PixelPlane& p = l.PixelData();
        // A layer adds just the channels it has; a null from GetChannel is skipped.
        for (int id : {2, 3, 4, 13})
            if (const auto* c = p.GetChannel(id))
                channels.push_back(c);
        // The cast is unchecked, so the type test must come before it.
        if (l.LayerType() == 0)
            for (const Layer::ptr_t& child : static_cast<const LayerGroup&>(l).Children())
                walk(*child);
    };
    walk(*in.doc->Root());
    for (auto _ : state) {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        PsdFileStruct s(&sink, 1);
        int64_t n = 0;
        for (const auto* c : channels) {
            // Each channel overwrites the one before, so the sink doesn't grow to hold the sum of
            // them all.
            sink.seek(0);
            n += s.WriteChannel(*c, 1, false);
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(PsdPackBitsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
