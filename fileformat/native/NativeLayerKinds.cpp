// The table of the native document's painting-library parts (see
// NativeLayerKinds.h).
#include "fileformat/native/NativeLayerKinds.h"

#include <atomic>

namespace Zorpa::Document::FileFormat::NativeLayerKinds {

namespace {
std::atomic<const Services*> g_services{nullptr};
}

void Install(const Services* services) { g_services.store(services, std::memory_order_release); }

const Services* Get() { return g_services.load(std::memory_order_acquire); }

} // namespace Zorpa::Document::FileFormat::NativeLayerKinds
