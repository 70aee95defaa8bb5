// The installed layer-kind services of the PSD reader (see PsdLayerKinds.h).
#include "fileformat/psd/PsdLayerKinds.h"

#include <atomic>

namespace Zorpa::Document::FileFormat::PsdLayerKinds {

namespace {
std::atomic<const Services*> g_services{nullptr};
}

void Install(const Services* services) { g_services.store(services, std::memory_order_release); }

const Services* Get() { return g_services.load(std::memory_order_acquire); }

} // namespace Zorpa::Document::FileFormat::PsdLayerKinds
