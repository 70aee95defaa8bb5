// The adjustment layers' panels in uiprobe panel (AdjustPanelCommands.cpp).
#pragma once

#include <QStringList>

namespace UiProbe {

// KIND is an adjustment class name without "Adjustment_" (Levels, Curves,
// HueSaturation, LUT3D, ...).
bool IsAdjustmentPanelKind(const QString& kind);
int RunAdjustmentPanel(const QStringList& args);

} // namespace UiProbe
