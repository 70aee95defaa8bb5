// Options of the automatic colour correction of the Levels and Curves
// panels: the algorithm and how much of each end of a channel's histogram
// the correction may clip. Kept in the subgroup "Auto" of the panel's
// settings group ("Filters/Parameters/Levels", ".../Curves").
#pragma once

#include <cstdint>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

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

} // namespace Zorpa::Document
