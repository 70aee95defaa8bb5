// The table of the native document's painting-library parts (see
// NativeLayerKinds.h).
#include "fileformat/native/NativeLayerKinds.h"

#include <atomic>

namespace Zorpa::Document::FileFormat::NativeLayerKinds {

namespace {
// Zero-initialised before any dynamic initialiser runs.
Services g_table{};
// Null until the first install, which is how callers can tell that no functions are linked.
std::atomic<const Services*> g_services{nullptr};
} // namespace

void InstallPart(void (*fill)(Services& table))
{
    // The part writes straight into the shared table, so it can set its own entries and leave
    // those of other parts alone.
    fill(g_table);
    // The release store pairs with the acquire load in Get: a thread that sees the pointer also
    // sees the entries filled in before it.
    g_services.store(&g_table, std::memory_order_release);
}

namespace {
template <class F>
void Take(F& target, F source)
{
    // A null entry means "not provided" and keeps what is there, so Install can add functions but
    // not remove them.
    if (source)
        target = source;
}
} // namespace

void Install(const Services* s)
{
    if (!s)
        return;
    // Every entry is listed here: a new one must be added as well.
    static_assert(sizeof(Services) == 19 * sizeof(void*), "an entry of Services is not merged");
    Take(g_table.writeEffect, s->writeEffect);
    Take(g_table.readEffect, s->readEffect);
    Take(g_table.makeAdjustment, s->makeAdjustment);
    Take(g_table.adjustmentCode, s->adjustmentCode);
    Take(g_table.writeAdjustment, s->writeAdjustment);
    Take(g_table.readAdjustment, s->readAdjustment);
    Take(g_table.writeVectorHeader, s->writeVectorHeader);
    Take(g_table.writeVectorSubBlocks, s->writeVectorSubBlocks);
    Take(g_table.readVectorLayer, s->readVectorLayer);
    Take(g_table.linkTextOnPath, s->linkTextOnPath);
    Take(g_table.rasterizePath, s->rasterizePath);
    Take(g_table.layerThumbnail, s->layerThumbnail);
    Take(g_table.maskThumbnail, s->maskThumbnail);
    Take(g_table.selectionThumbnail, s->selectionThumbnail);
    Take(g_table.planeImage, s->planeImage);
    Take(g_table.documentThumbnail, s->documentThumbnail);
    Take(g_table.newImage, s->newImage);
    Take(g_table.deleteImage, s->deleteImage);
    Take(g_table.colorOfVariant, s->colorOfVariant);
    g_services.store(&g_table, std::memory_order_release);
}

// May return null, and single entries may be null too, so callers test both, as CheckWritable
// does.
const Services* Get() { return g_services.load(std::memory_order_acquire); }

} // namespace Zorpa::Document::FileFormat::NativeLayerKinds
