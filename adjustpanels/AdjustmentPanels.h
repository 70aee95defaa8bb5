// The adjustment panels library: one property panel per adjustment kind
// (Invert has none). InstallAdjustmentPanels makes each kind's CreateUI
// build its panel; the program's start-up and the probes call it once.
#pragma once

namespace Zorpa::Document {

void InstallAdjustmentPanels();

} // namespace Zorpa::Document
