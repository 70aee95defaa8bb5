// Options of the automatic colour correction of the Levels and Curves
// panels: the algorithm and how much of each end of a channel's histogram
// the correction may clip. Kept in the subgroup "Auto" of the panel's
// settings group ("Filters/Parameters/Levels", ".../Curves").
#pragma once

#include "document/adjustments/ToneTables.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Zorpa::Document {

struct ACCOptions
{
    // 1 "Enhance Monochromatic Contrast", 2 "Enhance Per Channel Contrast";
    // 0 in a panel's record: not read from the settings yet.
    int32_t algorithm = 1;
    float shadowsClip = 0.1f;    // percent of a channel's samples
    float highlightsClip = 0.1f; // percent
};

// A missing "Algorithm" reads 2 (not the record's 1); missing clips 0.1.
void LoadACCOptions(const SettingsGroupRO& group, ACCOptions& options);
void SaveACCOptions(SettingsGroupRW& group, const ACCOptions& options);

// Input black and white points of the colour channels of mask from their
// 256-bin histograms (bins by channel id), clipping the options' percentages
// at each end; gamma 1 and output 0 and 1. The monochromatic algorithm (1)
// gives every channel the common pair (the darkest black, the lightest
// white). A channel without a histogram or with no counts is left alone;
// false when no channel was set (empty histograms change nothing).
bool ComputeAutoLevels(const ACCOptions& options, uint32_t mask, const std::map<int, std::vector<int32_t>>& bins,
                       LevelsChannels& levels);

} // namespace Zorpa::Document
