/*
 * Keeps one function pointer in an atomic slot: Install stores it with release order, and
 * NewSvgFormat loads it with acquire order before calling it.
 */
#include "fileformat/svg/SvgFormatMaker.h"

#include <atomic>

namespace Zorpa::Document::FileFormat {

namespace {
std::atomic<SvgFormatMaker::Maker> g_maker{nullptr};
}

void SvgFormatMaker::Install(Maker maker) { g_maker.store(maker, std::memory_order_release); }

FileFormatBase* NewSvgFormat()
{
    const SvgFormatMaker::Maker maker = g_maker.load(std::memory_order_acquire);
    return maker ? maker() : nullptr;
}

} // namespace Zorpa::Document::FileFormat
