// Blend-mode combo boxes of the blend and layer-effect panels. Each mode item
// holds its id in Qt::UserRole and its translated hint in the role after it;
// the combo's "typeTag" property remembers which list it holds (bit 0
// filled, bit 1 with "Pass Through", bit 2 without "Dissolve") so that a
// second fill for another kind of layer only adjusts the list.
#pragma once

class QComboBox;

namespace Zorpa::Document {

constexpr int kBlendHintRole = 257; // Qt::UserRole + 1

// Fills or adjusts the combo and selects selectId (item 0 when it is not
// listed). Groups pass withPassThrough; the layer-effect panels pass
// noDissolve. The final selection is not signal-blocked.
void FillBlendModeCombo(QComboBox* combo, bool withPassThrough, bool noDissolve, int selectId);
// Appends one mode item (empty texts for an id the table lacks).
void AddBlendModeItem(QComboBox* combo, int id);
// Re-reads every item's text and hint from its id (after a language change).
void RetranslateBlendModeCombo(QComboBox* combo);

} // namespace Zorpa::Document
