// The editor's settings keys that more than one place reads or writes, each
// with the value a missing entry reads as (keys of the settings root).
#pragma once

#include "core/SettingKey.h"

#include <QString>

namespace EditorKeys {

using Zorpa::SettingKey;

// Options.
inline constexpr SettingKey<bool> kAutorun{"autorun", true};
inline const SettingKey<QString> kShowHints{"showHints", QStringLiteral("right")};
inline constexpr SettingKey<int> kRecentCount{"recentCount", 10};
// The effect shown at start (a type id).
inline constexpr SettingKey<int> kCurrentEffect{"currentFrameType", 1};

// The top panel.
inline constexpr SettingKey<bool> kLockTopPanel{"Topbar/LockPanel", true};
inline constexpr SettingKey<bool> kTopPanelExpanded{"Topbar/isExpanded", true};

// The pen of the Glitch mask.
inline constexpr SettingKey<int> kPenSizeRed{"GlitchTools/sizeRedPen", 20};
inline constexpr SettingKey<int> kPenSizeErase{"GlitchTools/sizeErasePen", 80};
inline constexpr SettingKey<bool> kPenOpColor{"GlitchTools/opColor", true};
inline constexpr SettingKey<bool> kPenOpChess{"GlitchTools/opChess", false};
inline constexpr SettingKey<int> kMaskColor{"GlitchTools/MaskColor", int(0xFFFF0000u)};
inline constexpr SettingKey<int> kPenOpacity{"GlitchTools/PenOpacity", 50};

} // namespace EditorKeys
