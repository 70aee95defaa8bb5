// The running application's settings store: see ApplicationSettings.h.
#include "core/ApplicationSettings.h"

#include <atomic>

namespace Zorpa {

namespace {
std::atomic<ISettings*> g_store{nullptr};
} // namespace

ISettings* ApplicationSettingsStore() { return g_store.load(std::memory_order_acquire); }

void PublishApplicationSettingsStore(ISettings* store) { g_store.store(store, std::memory_order_release); }

} // namespace Zorpa
