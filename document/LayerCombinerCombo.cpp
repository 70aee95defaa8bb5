// Filling and adjusting blend-mode combo boxes.
#include "document/LayerCombinerCombo.h"

#include "document/LayerCombiner.h"

#include <QComboBox>
#include <QVariant>

namespace Zorpa::Document {

namespace {

// A combo that was never filled has no such property; it then reads as an invalid QVariant, whose
// toInt() is 0. Filled lists carry bit 0, so 0 can only mean "not filled yet".
const char kTypeTag[] = "typeTag";

int IndexOfId(const QComboBox* combo, int id)
{
    // Separator rows carry no id, and their invalid data would convert to 0. The isValid() test
    // keeps them from matching a search for id 0.
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant v = combo->itemData(i, Qt::UserRole);
        if (v.isValid() && v.toInt() == id)
            return i;
    }
    return -1;
}

void InsertModeItem(QComboBox* combo, int index, int id)
{
    combo->insertItem(index, BlendModeDisplayName(id), id);
    combo->setItemData(index, BlendModeHint(id), kBlendHintRole);
}

void Select(QComboBox* combo, int selectId)
{
    // An id that is not listed, for example Dissolve in a list built without it, falls back to the
    // first row.
    const int i = IndexOfId(combo, selectId);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

void AddBlendModeItem(QComboBox* combo, int id)
{
    combo->addItem(BlendModeDisplayName(id), id);
    combo->setItemData(combo->count() - 1, BlendModeHint(id), kBlendHintRole);
}

void RetranslateBlendModeCombo(QComboBox* combo)
{
    // Works from the stored ids alone, so row order, selection and the tag stay as they were.
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const int id = combo->itemData(i, Qt::UserRole).toInt();
        combo->setItemText(i, BlendModeDisplayName(id));
        combo->setItemData(i, BlendModeHint(id), kBlendHintRole);
    }
}

void FillBlendModeCombo(QComboBox* combo, bool withPassThrough, bool noDissolve, int selectId)
{
    if (!combo)
        return;
    const int tag = combo->property(kTypeTag).toInt();
    // A group's list with Dissolve gives 1 | 2 = 3; a layer-effect list without either extra gives
    // 1 | 4 = 5.
    const int wanted = 1 | (withPassThrough ? 2 : 0) | (noDissolve ? 4 : 0);

    if (tag == wanted && combo->count() > 0) {
        const int cur = combo->currentIndex();
        if (cur >= 0 && combo->itemData(cur, Qt::UserRole).isValid() &&
            combo->itemData(cur, Qt::UserRole).toInt() == selectId)
            return;
        Select(combo, selectId);
        return;
    }

    // Inserting and removing rows shifts the current index. Blocking hides those passing changes
    // from listeners, and the earlier blocking state is put back before the final selection.
    const bool wasBlocked = combo->blockSignals(true);
    if (tag != 0 && combo->count() > 0) {
        if (withPassThrough && !(tag & 2)) {
            InsertModeItem(combo, 0, kModePassThrough);
            combo->insertSeparator(1);
        } else if (!withPassThrough && (tag & 2)) {
            combo->removeItem(0);
            // The first removal moves the separator up to row 0, so the same index is removed
            // twice.
            combo->removeItem(0);
        }
        if (noDissolve && !(tag & 4)) {
            const int i = IndexOfId(combo, kModeDissolve);
            if (i >= 0)
                combo->removeItem(i);
        } else if (!noDissolve && (tag & 4)) {
            // Looked up after the Pass Through step, which may have shifted the rows: with Pass
            // Through and its separator on top, Normal is row 2 and Dissolve goes to row 3. If
            // Normal were missing, -1 + 1 inserts at the top.
            const int normal = IndexOfId(combo, kModeNormal);
            InsertModeItem(combo, normal + 1, kModeDissolve);
        }
    } else {
        combo->clear();
        if (withPassThrough) {
            AddBlendModeItem(combo, kModePassThrough);
            combo->insertSeparator(combo->count());
        }
        AddBlendModeItem(combo, kModeNormal);
        if (!noDissolve)
            AddBlendModeItem(combo, kModeDissolve);
        // Vivid Light (34) is listed before Linear Light (33); the height
        // modes are never offered.
        static const int kGroups[][7] = {{10, 11, 12, 13, 14, 0, 0},
                                         {20, 21, 22, 23, 24, 0, 0},
                                         {30, 31, 32, 34, 33, 35, 36},
                                         {40, 41, 42, 43, 0, 0, 0},
                                         {51, 52, 53, 54, 0, 0, 0}};
        for (const auto& group : kGroups) {
            combo->insertSeparator(combo->count());
            for (int id : group) {
                // Zeros only pad the shorter rows to seven entries.
                if (id)
                    AddBlendModeItem(combo, id);
            }
        }
    }
    combo->setProperty(kTypeTag, wanted);
    combo->setMaxVisibleItems(combo->count());
    combo->blockSignals(wasBlocked);
    // Runs unblocked, yet Qt signals only if the index differs from the one the edits above left
    // current.
    Select(combo, selectId);
}

} // namespace Zorpa::Document
