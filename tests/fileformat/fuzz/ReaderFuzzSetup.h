// What the fuzz entries of the readers set up before each input, so that
// an execution of a campaign costs the reader's work and little else:
// - small reader limits (16 K pixels), so that a header claiming a huge
//   picture is refused at once instead of being filled slowly from a fake
//   end of data, and a picture that is allowed decodes in a millisecond;
// - no colour transforms: the previews and thumbnails the readers make are
//   converted to display pixels without the colour engine, whose transform
//   set-up (a new one for every profile a mutated file carries) would take
//   most of the time. The engine's own parsers have a fuzz entry of their own.
// A campaign (ZORPA_FUZZ_CAMPAIGN=1, set by scripts/fuzz-campaign.sh) runs
// every reader so. Outside one, the kept inputs of the raster readers replay
// under the default limits and with the colour engine, the way a user's file
// is read, so that an input kept for a size or profile check still reaches
// that check; those of the layered readers (PSD, native) under the limits
// and without the engine they were found with (SetUpLayeredReader).
#pragma once

#include "cmm/ProfileRegistry.h"
#include "datastorage/CMMInterface.h"
#include "fileformat/ReaderLimits.h"

#include <QtGlobal>

namespace ZorpaFuzz {

// The colour engine left out: the registry installs the engine's factory
// on first use, so it is made first and the factory taken away after.
inline void WithoutColourEngine()
{
    Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    Zorpa::CMM::SetProcessingFactory(nullptr);
}

inline bool InCampaign()
{
    static const bool on = qEnvironmentVariableIntValue("ZORPA_FUZZ_CAMPAIGN") == 1;
    return on;
}

// The campaign's set-up, for every reader.
inline void SetUpCampaign()
{
    static const bool once = [] {
        WithoutColourEngine();
        Zorpa::Document::FileFormat::ReaderLimits& limits = Zorpa::Document::FileFormat::ReaderLimits::Current();
        limits.maxSide = 4096;
        limits.maxPixels = int64_t(1) << 14;
        limits.maxPlaneBytes = int64_t(16) << 20;
        limits.maxRowBytes = int64_t(1) << 20;
        limits.maxProfileBytes = int64_t(1) << 20;
        limits.maxLibraryMemory = int64_t(64) << 20;
        limits.baseLibraryMemory = int64_t(16) << 20;
        return true;
    }();
    (void)once;
}

inline void SetUpReader()
{
    if (InCampaign())
        SetUpCampaign();
}

// The layered readers' replays: 4 megapixels and no colour engine, the
// limits their kept inputs were found under.
inline void SetUpLayeredReader()
{
    if (InCampaign()) {
        SetUpCampaign();
        return;
    }
    static const bool once = [] {
        WithoutColourEngine();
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
