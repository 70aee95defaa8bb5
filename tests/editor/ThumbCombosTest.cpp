// The thumbnail combos laid out for the interface scale: icon sizes of the
// combo and its button, and a pop-up grid whose width holds exactly the
// columns (the next item starts a new row).
#include "EditorTestSupport.h"

#include "core/Settings.h"
#include "editor/PluginUI.h"
#include "editor/ThumbCombos.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QComboBox>
#include <QListView>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Checks the layout in two ways: one test compares the sizes set on the editor window's own
// combos, the other opens bare combos and measures where their items land. Expected sizes are
// multiplied by the current style scale and rounded to the nearest pixel, so at a scale of 1.25 a
// size of 217 becomes 271. Both tests take the style in force as they find it and choose their
// expectations by IsModernStyle().
int Scaled(double v) { return int(std::lround(v * Zorpa::Style::CurrentStyleScale())); }

} // namespace

TEST(ThumbCombos, EditorCombosTakeTheirIconAndGridSizes)
{
    // Cleared before the window is built, so that stored choices cannot shape it.
    EditorSettingsRoot().remove(QString());
    // Declared before the window and so destroyed after it.
    RecordedMessages messages;
    auto w = std::make_unique<PluginUI>();
    const bool modern = Zorpa::Style::IsModernStyle();
    const struct
    {
        const char* combo;
        const char* button;
        QSize icon;
        // Separate from the combo's icon because the two can differ: at scale 1 a modern style
        // gives cbIcoItem4 icons of 200 x 184 and its button 184 x 184.
        QSize buttonIcon;
        // Side of a square grid cell. For cbIcoItem4 at scale 1 it is 184 + 12 = 196 in a modern
        // style and 212 otherwise; the sum is scaled as a whole, as rounding the parts apart could
        // be a pixel off.
        int cell;
        int columns;
    } cases[] = {
        {"cbIcoItem", "btnIcoItem", QSize(Scaled(100), Scaled(100)), QSize(Scaled(100), Scaled(100)),
         modern ? Scaled(217) : Scaled(112), modern ? 2 : 3},
        {"passe_cbIcoItem", "passe_btnIcoItem", QSize(Scaled(100), Scaled(100)), QSize(Scaled(100), Scaled(100)),
         modern ? Scaled(217) : Scaled(112), modern ? 2 : 3},
        {"cbIcoItem4", "btnIcoItem4", QSize(Scaled(200), Scaled(modern ? 184 : 200)),
         QSize(Scaled(modern ? 184 : 200), Scaled(modern ? 184 : 200)), Scaled((modern ? 184 : 200) + 12), 2},
    };
    for (const auto& c : cases) {
        auto* combo = w->findChild<QComboBox*>(c.combo);
        auto* button = w->findChild<QAbstractButton*>(c.button);
        ASSERT_TRUE(combo && button) << c.combo;
        EXPECT_EQ(combo->iconSize(), c.icon) << c.combo;
        EXPECT_EQ(button->iconSize(), c.buttonIcon) << c.combo;
        auto* list = qobject_cast<QListView*>(combo->view());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->viewMode(), QListView::IconMode) << c.combo;
        EXPECT_EQ(list->gridSize(), QSize(c.cell, c.cell)) << c.combo;
        const int bar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        // With a scroll bar of 16 and three cells of 112 this is 16 + 336 + 2 = 354. Leaving out
        // the bar would take its room from the last column.
        EXPECT_EQ(list->width(), bar + c.columns * c.cell + 2) << c.combo;
        // Equal limits fix the width, so the pop-up cannot be stretched to another number of
        // columns.
        EXPECT_EQ(list->maximumWidth(), list->minimumWidth()) << c.combo;
    }
    EXPECT_EQ(w->findChild<QComboBox*>("cbIcoItem4")->sizeAdjustPolicy(),
              QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w->Data().resultSaved_ = 1;
}

TEST(ThumbCombos, PopupRowsHoldTheColumns)
{
    const bool modern = Zorpa::Style::IsModernStyle();
    const struct
    {
        bool frame;
        int columns;
    } cases[] = {{false, modern ? 2 : 3}, {true, 2}};
    for (const auto& c : cases) {
        QComboBox combo;
        QToolButton button;
        QStandardItemModel model;
        // Seven items fill more than one row with either two or three columns.
        for (int i = 0; i < 7; ++i)
            model.appendRow(new QStandardItem(QString::number(i)));
        combo.setModel(&model);
        if (c.frame)
            LayoutFrameCombo(&combo, &button);
        else
            LayoutTextureCombo(&combo, &button);
        auto* list = qobject_cast<QListView*>(combo.view());
        ASSERT_NE(list, nullptr);
        combo.showPopup();
        // The view has to be shown and laid out before visualRect gives real positions.
        QCoreApplication::processEvents();
        const QRect first = list->visualRect(model.index(0, 0));
        // With three columns, item 2 ends the first row and item 3 starts the second.
        const QRect last = list->visualRect(model.index(c.columns - 1, 0));
        const QRect wrapped = list->visualRect(model.index(c.columns, 0));
        EXPECT_EQ(last.top(), first.top()) << c.frame;
        EXPECT_GT(wrapped.top(), first.top()) << c.frame;
        EXPECT_EQ(wrapped.left(), first.left()) << c.frame;
        combo.hidePopup();
        // Null widgets are ignored.
        LayoutTextureCombo(nullptr, nullptr);
        LayoutFrameCombo(&combo, nullptr);
    }
}
