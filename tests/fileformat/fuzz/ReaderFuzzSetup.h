// What the fuzz entries of the layered readers (PSD, native) set up before
// each input, so that an execution costs the reader's work and little else:
// - small reader limits, so that a header claiming a huge picture is refused
//   at once instead of being filled slowly from a fake end of data;
// - no colour transforms: the previews and thumbnails the readers make are
//   converted to display pixels without the colour engine, whose transform
//   set-up (a new one for every profile a mutated file carries) would take
//   most of the time. The engine's own parsers have a fuzz entry of their own.
#pragma once

#include "cmm/ProfileRegistry.h"
#include "datastorage/CMMInterface.h"
#include "fileformat/ReaderLimits.h"

namespace ZorpaFuzz {

inline void SetUpLayeredReader()
{
    static const bool once = [] {
        // The registry installs the colour engine's factory on first use:
        // make it first, then take the factory away.
        Zorpa::DataStorage::cManagerCMM_Profile::Instance();
        Zorpa::CMM::SetProcessingFactory(nullptr);
        Zorpa::Document::FileFormat::ReaderLimits& limits = Zorpa::Document::FileFormat::ReaderLimits::Current();
        limits.maxSide = 8192;
        limits.maxPixels = int64_t(1) << 22;
        limits.maxPlaneBytes = int64_t(64) << 20;
        limits.maxRowBytes = int64_t(1) << 20;
        limits.maxProfileBytes = int64_t(1) << 20;
        return true;
    }();
    (void)once;
}

} // namespace ZorpaFuzz
