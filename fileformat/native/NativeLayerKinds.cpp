// The table of the native document's painting-library parts (see
// NativeLayerKinds.h).
#include "fileformat/native/NativeLayerKinds.h"

#include <atomic>

namespace Zorpa::Document::FileFormat::NativeLayerKinds {

namespace {
// Zero-initialised before any dynamic initialiser runs.
Services g_table{};
std::atomic<const Services*> g_services{nullptr};
} // namespace

void InstallPart(void (*fill)(Services& table))
{
    fill(g_table);
    g_services.store(&g_table, std::memory_order_release);
}

const Services* Get() { return g_services.load(std::memory_order_acquire); }

} // namespace Zorpa::Document::FileFormat::NativeLayerKinds
