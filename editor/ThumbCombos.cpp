/*
 * Sizes the icons and pop-up grids of the editor's thumbnail combos. PluginUI::LayoutThumbCombos
 * finds the widgets by name and passes them to one layout function for textures and one for
 * frames, which share LayoutPopup for the grid.
 */
#include "editor/ThumbCombos.h"

#include "editor/PluginUI.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListView>
#include <QStyle>

#include <cmath>

namespace {

// Rounds to the nearest whole pixel: 217 at a scale of 1.5 is 325.5 and gives 326.
int Scaled(double v) { return int(std::lround(v * Zorpa::Style::CurrentStyleScale())); }

// The pop-up list as a grid of c by c cells in the given columns.
void LayoutPopup(QComboBox* combo, int c, int columns)
{
    auto* list = qobject_cast<QListView*>(combo->view());
    if (!list)
        return;
    list->setViewMode(QListView::IconMode);
    list->setGridSize(QSize(c, c));
    list->setSpacing(0);
    // Icon mode lets items be dragged about by default; Static pins them to the grid.
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    if (QWidget* container = list->parentWidget())
        Zorpa::Style::SetIgnoreScale(container, true, true);
    const int bar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The scroll bar's width is added so that it does not push the last column onto the next row.
    // Two columns of 217 need 436 pixels plus the bar.
    list->setFixedWidth(bar + columns * c + 2);
}

} // namespace

void LayoutTextureCombo(QComboBox* combo, QAbstractButton* button)
{
    if (!combo)
        return;
    const int icon = Scaled(100);
    combo->setIconSize(QSize(icon, icon));
    if (button)
        button->setIconSize(QSize(icon, icon));
    const bool modern = Zorpa::Style::IsModernStyle();
    LayoutPopup(combo, modern ? Scaled(217) : Scaled(112), modern ? 2 : 3);
}

void LayoutFrameCombo(QComboBox* combo, QAbstractButton* button)
{
    if (!combo)
        return;
    // At scale 1 this gives cells of 196 pixels in the modern styles and 212 otherwise.
    const int e = Zorpa::Style::IsModernStyle() ? 184 : 200;
    combo->setIconSize(QSize(Scaled(200), Scaled(e)));
    if (button)
        button->setIconSize(QSize(Scaled(e), Scaled(e)));
    // Keeps long item texts from widening the combo.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LayoutPopup(combo, Scaled(e + 12), 2);
}

void PluginUI::LayoutThumbCombos()
{
    const struct
    {
        const char* combo;
        const char* button;
    } textures[] = {{"cbIcoItem", "btnIcoItem"},
                    {"cbIcoItem2", "btnIcoItem2"},
                    {"cbIcoItem3", "btnIcoItem3"},
                    {"passe_cbIcoItem", "passe_btnIcoItem"}};
    // A name that finds no widget yields null, which the layout functions accept.
    for (const auto& t : textures)
        LayoutTextureCombo(findChild<QComboBox*>(QLatin1String(t.combo)),
                           findChild<QAbstractButton*>(QLatin1String(t.button)));
    LayoutFrameCombo(findChild<QComboBox*>(QStringLiteral("cbIcoItem4")),
                     findChild<QAbstractButton*>(QStringLiteral("btnIcoItem4")));
}
