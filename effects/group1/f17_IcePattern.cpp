#include "effects/group1/f17_IcePattern.h"

#include "cmm/ProfileRegistry.h"
#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/FrostGrowth.h"
#include "effects/support/Painting.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
namespace Frost = Zorpa::Effects::Frost;

namespace {

std::atomic<int> g_maxStep{5000};

Zorpa::CMM::cProfile::ptr_t WorkingRgbProfile()
{
    cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
    if (!registry)
        return Zorpa::CMM::cProfile::ptr_t();
    return registry->FindProfile(registry->GetWorkingProfile(2));
}

} // namespace

f17_IcePattern::f17_IcePattern() { m_table = FilterParamTable::Shared<f17_IcePattern>(&f17_IcePattern::FillTable); }

f17_IcePattern::~f17_IcePattern() = default;

int f17_IcePattern::MaxStep() { return g_maxStep.load(); }

void f17_IcePattern::SetMaxStep(int steps) { g_maxStep.store(steps); }

void f17_IcePattern::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kAsymmetric].InitBool("iceAsymmetric", true);
    t[kColorFill].InitColor("iceColorFill", QColor(230, 230, 255, 255));
    // Three sliders run backwards: a higher position gives a smaller value.
    t[kWidth].InitFloat("iceWidth", 6.9f, 10, 100, 10.0f, 3.0f, true);
    t[kFragment].InitInt("iceFragment", 5, 1, 10, 1.0f, 10.0f, false);
    t[kFade].InitFloat("icekAlpha", 7.0f, 0, 100, 0.0f, 20.0f, false);
    t[kDensity].InitFloat("icep", 0.5f, 1, 50, 0.1f, 5.0f, false);
    t[kJitter].InitFloat("icepc", 80.0f, 1, 200, 200.0f, 1.0f, false);
    t[kShadow].InitFloat("iceshadow", 0.5f, 0, 100, 1.0f, 0.0f, true);
    t[kSeed].InitInt("iceSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
}

bool f17_IcePattern::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*,
                         bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W <= 0 || H <= 0)
        return false;
    FilterRun run(*this, thread, useLists, names, values, progress);
    const Frost::Geometry g =
        Frost::ComputeGeometry(W, H, run.P(kAsymmetric).Bool(), run.P(kWidth).Real(), run.P(kFragment).Int(),
                               run.P(kDensity).Real(), run.P(kJitter).Real());
    run.SetTotal(int(std::min<int64_t>(g.ProgressTotal(), std::numeric_limits<int>::max())));
    destination = source;

    // The growth clears its map itself.
    std::unique_ptr<uint8_t[]> frozen;
    try {
        frozen.reset(new uint8_t[size_t(W) * size_t(H)]);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    // The layer in the working RGB space, painted straight into its tiles;
    // the frozen map becomes the painted map, then the rim. In the
    // asymmetric mode its tiles and the strip buffer, and in either mode the
    // conversion into the destination, are made on the job pool while the
    // growth runs on this thread.
    static const int kArgb[] = {kChannelAlpha, kChannelRed, kChannelGreen, kChannelBlue, -1};
    const PixelFormat layerFormat(kArgb, kChannelU8);
    PixelPlane layerPlane(layerFormat, QSize(W, H), WorkingRgbProfile());
    Frost::LayerTiles tiles;
    bool opened = false;
    Zorpa::CMM::cProcessing::ptr_t converter;
    const auto prepare = [&] {
        opened = tiles.Open(layerPlane, g);
        converter = makePlaneProcessing(layerPlane, destination);
    };
    {
        // Waited for on every way out of this block, before what it writes.
        Zorpa::PendingJob preparing;
        try {
            if (Zorpa::JobsPool::IsSerial())
                prepare();
            else
                preparing.Start(prepare);
        } catch (const std::bad_alloc&) {
            return run.Fail(FilterMessages::kNoMemory);
        }
        SeededRandom random(uint32_t(run.P(kSeed).Int()));
        if (!Frost::GrowFrozenMap(frozen.get(), g, MaxStep(), random, run.Progress()))
            return false;
        const QColor colour = run.P(kColorFill).Color();
        try {
            preparing.Finish();
            if (!opened || !Frost::PaintFrost(frozen.get(), frozen.get(), tiles, colour.red(), colour.green(),
                                              colour.blue(), run.P(kFade).Real(), random, run.Progress()))
                return false;
        } catch (const std::bad_alloc&) {
            return run.Fail(FilterMessages::kNoMemory);
        }
    }
    // The rim, one level, kept as bits through the compositing: an eighth
    // of the map, which is released before the destination's tiles are
    // written.
    const float shadow = run.P(kShadow).Real();
    std::vector<uint64_t> rim;
    size_t rimWords = 0;
    try {
        if (shadow < 1.0f)
            rimWords = Frost::RimBitsOfPainted(frozen.get(), W, H, shadow, rim);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    frozen.reset();

    // The layer composited through its alpha with the conversion into the
    // destination's colour model and profile, in bands of tile rows, each
    // band's layer tiles dropped once composited (the destination's new
    // tiles then reuse their memory).
    {
        constexpr int kBandRows = 256;
        for (int y = 0; y < H; y += kBandRows) {
            const IntRect band(0, y, W, std::min(H, y + kBandRows));
            ApplyMaskedTiles(layerPlane, destination, band, QPoint(0, y), converter);
            for (int id : {kChannelAlpha, kChannelRed, kChannelGreen, kChannelBlue}) {
                DataChannel* channel = layerPlane.GetChannelForWrite(id);
                for (int ty = y >> 6; ty < (band.y2 + 63) >> 6; ++ty)
                    for (int tx = 0; tx < channel->tilesX(); ++tx)
                        channel->setTileValue(channel->tileIndex(tx, ty), nullptr);
            }
        }
    }
    layerPlane = PixelPlane();

    if (shadow < 1.0f)
        PaintColorBits(rim.data(), rimWords, Frost::RimLevel(shadow), g.depth + 1, destination,
                       ColorExchange::FromQColor(QColor(0, 0, 0, 255)), destination.Bounds());
    return true;
}
