// Layout of the editor's thumbnail combo boxes for the interface scale: the
// icon sizes of a combo and its tool button, and its pop-up list shown as a
// grid of square cells whose width fits the columns exactly.
#pragma once

class QComboBox;
class QAbstractButton;

// Texture combos: 100-pixel icons; the pop-up shows 2 columns of 217-pixel
// cells in the modern styles, else 3 columns of 112 (times the scale).
void LayoutTextureCombo(QComboBox* combo, QAbstractButton* button);
// Frame combo: 200 by 184 (modern) or 200 by 200 icons, 2 columns of cells
// 12 pixels larger than the icon's height (times the scale).
void LayoutFrameCombo(QComboBox* combo, QAbstractButton* button);
