// The colour-operation widgets of the GUI library (grey mixer, hue and
// saturation wheel, colour shifter, matrix mixer) report their values as
// texts through valueText()/setValueText(), which are plain members: this
// registers the text-kind adapters that let parameter records bind to them.
#pragma once

namespace Zorpa::Effects {

// Once per process; later calls do nothing.
void RegisterToneWidgetAdapters();

} // namespace Zorpa::Effects
