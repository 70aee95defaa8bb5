// The readers' pictures when they are linked: see FormatPictures.h.
#include "fileformat/FormatPictures.h"

namespace Zorpa::Document::FileFormat::FormatPictures {

namespace {
// Set during static initialisation, read afterwards only.
const Services* g_services = nullptr;
} // namespace

void Install(const Services* services) { g_services = services; }

const Services* Get() { return g_services; }

} // namespace Zorpa::Document::FileFormat::FormatPictures
