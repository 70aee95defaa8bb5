// Settings keys of the frame-pack effect that the editor's options set.
#pragma once

#include "core/SettingKey.h"

namespace Zorpa::Packs {

// A frame chosen in the pack's preview is zoomed to fit the view.
inline constexpr SettingKey<bool> kFrameZoomFit{"frameZoomFit", true};

} // namespace Zorpa::Packs
