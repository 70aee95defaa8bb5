/*
 * Draws textured gradient bands into a byte mask and fills or cuts a copy of the source through
 * it. For the Spot texture a second map is built first and handed to the band drawing; the other
 * textures pass null in its place. One generator runs through both steps, seeded from a value
 * shared by all instances of the class rather than from the parameter table.
 */
#include "effects/group1/f12_Soft.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/ArtisticBands.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/Painting.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
namespace Artistic = Zorpa::Effects::Artistic;

namespace {
// A run loads this once, when its generator is made, so a later SetSeed affects only runs that get
// there afterwards; being atomic, it can be set from another thread meanwhile.
std::atomic<int> g_softSeed{0};
}

f12_Soft::f12_Soft() { m_table = FilterParamTable::Shared<f12_Soft>(&f12_Soft::FillTable); }

f12_Soft::~f12_Soft() = default;

int f12_Soft::Seed() { return g_softSeed.load(); }

void f12_Soft::SetSeed(int seed) { g_softSeed.store(seed); }

void f12_Soft::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorFrame].InitColor("softColorFrame", QColor(255, 255, 255, 255));
    t[kWidthFrame].InitFloat("softWidthFrame", 0.6f, 0, 100, 0.0f, 1.0f, true);
    // The order is tied to Run, which takes index 1 as Grain, 2 as Spot and anything else as
    // Smooth; moving an entry here needs the same change there.
    t[kType].InitChoice("softType", 0, {QStringLiteral("Smooth"), QStringLiteral("Grain"), QStringLiteral("Spot")});
    t[kNum].InitInt("softNum", 3, 1, 10, 1.0f, 10.0f, false);
    t[kDirectAlpha].InitBool("softDirectAlpha", true);
    t[kColorAlpha].InitBool("softColorAlpha", false);
    t[kCircleSize].InitFloat("softCircleSize", 0.5f, 0, 100, 0.0f, 1.0f, true);
}

void f12_Soft::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& t = Params();
    ApplyTransparencyLock(t[kColorAlpha], page, mode);
    SetNamedWidgetEnabled(page, "softColorFrame", !t[kColorAlpha].Bool());
    SetNamedWidgetEnabled(page, "softColorFrame_label", !t[kColorAlpha].Bool());
}

bool f12_Soft::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f12_Soft::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                   const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W < 1 || H < 1)
        return false;
    const Artistic::Geometry g =
        Artistic::ComputeGeometry(W, H, run.P(kWidthFrame).Real(), run.P(kCircleSize).Real(), run.P(kNum).Int());
    // An unknown texture index (a preset) draws plain bands.
    const int typeIndex = run.P(kType).Int();
    const Artistic::Texture texture = typeIndex == 1
                                          ? Artistic::Texture::Grain
                                          : (typeIndex == 2 ? Artistic::Texture::Spot : Artistic::Texture::Smooth);
    const bool cut = run.P(kColorAlpha).Bool();
    if (cut && !(source.GetLevel(0).GetChannelMask(kAllChannelsMask) & (1u << kChannelAlpha)))
        return run.Fail(FilterMessages::kNoAlpha);
    if (g.drawn == 0) {
        destination = source;
        return true;
    }
    run.SetTotal(int(std::min<int64_t>(g.ProgressTotal(texture, W, H), std::numeric_limits<int>::max())));

    std::vector<uint8_t> mask, spots;
    try {
        mask.assign(size_t(W) * size_t(H), 0);
        // The second buffer doubles the bytes: 48,000,000 instead of 24,000,000 at 6000 x 4000.
        // Left empty, it becomes the null pointer given to DrawBands.
        if (texture == Artistic::Texture::Spot)
            spots.assign(size_t(W) * size_t(H), 0);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    SeededRandom random{uint32_t(Seed())};
    // The texture is tested first, so BuildSpotMap is not called with the empty buffer.
    if (texture == Artistic::Texture::Spot &&
        !Artistic::BuildSpotMap(spots.data(), mask.data(), W, H, g, random, run.Progress()))
        return false;
    if (!Artistic::DrawBands(mask.data(), spots.empty() ? nullptr : spots.data(), W, H, g, texture,
                             run.P(kDirectAlpha).Bool(), random, run.Progress()))
        return false;
    // clear alone keeps the capacity; shrink_to_fit asks for the memory back before the
    // destination's pixels are written.
    spots.clear();
    spots.shrink_to_fit();
    destination = source;
    QColor colour = run.P(kColorFrame).Color();
    colour.setAlpha(255); // the mask decides the coverage
    // The depth given to the fill is the corner radius plus the drawn width: 150 and 90 give 240.
    // The sum is made in 64 bits because two large ints could overflow before the clamp.
    const int band = int(std::min<int64_t>(int64_t(g.radius) + g.drawn, std::numeric_limits<int>::max()));
    return FillColorByMask(mask.data(), cut, band, destination, ColorExchange::FromQColor(colour),
                           destination.Bounds());
}
