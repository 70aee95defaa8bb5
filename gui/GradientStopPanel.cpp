/*
 * Builds the controls for one gradient stop and moves its values both ways between them and stop.
 * A caller fills stop and endStop and then calls UpdateControls, which copies them into the
 * controls. User edits come back through the slots, which write stop and emit ParamsChanged;
 * OnColorSelected alone emits nothing itself. Colours enter stop through SetStopColor, so it holds
 * RGB whatever the source. Showing the panel loads the recent colours and sizes the parent widget,
 * and hiding it saves them.
 */
#include "gui/GradientStopPanel.h"

#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "gui/ColorPalette.h"
#include "gui/ColorSpaceSliders.h"
#include "gui/ColorSwatches.h"
#include "gui/GuiSettings.h"
#include "gui/RecentColors.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// Stops keep RGB colours: the colour as an sRGB screen colour, back as RGB.
ColorExchange AsRgb(const ColorExchange& c) { return ColorExchange::FromQColor(c.ToQColor()); }

} // namespace

GradientContextUI::GradientContextUI(QWidget* parent) : QWidget(parent)
{
    stop.color = ColorExchange(2);
    setMinimumWidth(180);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 2, 3, 2);
    outer->setSpacing(2);
    palette = new ColorPalette(this);
    palette->setMinimumSize(185, 53);
    palette->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(palette);
    connect(palette, &ColorPalette::colorSelected, this, &GradientContextUI::OnColorSelected);
    connect(palette, &ColorPalette::colorFinished, this, &GradientContextUI::OnColorFinished);

    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    QMargins gm = grid->contentsMargins();
    gm.setRight(gm.right() + 2);
    grid->setContentsMargins(gm);
    colorCheck = new QCheckBox(this);
    recent = new RecentColors(this);
    recent->SetCellCount(5);
    recent->setMinimumSize(15, 15);
    recent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A recent colour counts as a final choice, so it shares the slot of a finished palette colour
    // and of the swatch.
    connect(recent, &RecentColors::ColorSelected, this, &GradientContextUI::OnColorFinished);
    auto* first = new QHBoxLayout;
    first->addWidget(colorCheck);
    first->addWidget(recent);
    grid->addLayout(first, 0, 0, 1, 2);
    opacityCheck = new QCheckBox(this);
    opacityBox = new ZorpaSpinBox(this);
    opacityBox->setMinimum(0);
    opacityBox->setMaximum(100);
    opacityBox->setSingleStep(1);
    opacityBox->setMinimumWidth(50);
    opacityBox->setSizePolicy(QSizePolicy::Fixed, opacityBox->sizePolicy().verticalPolicy());
    grid->addWidget(opacityCheck, 1, 0);
    grid->addWidget(opacityBox, 1, 1);
    positionLabel = new QLabel(this);
    positionBox = new ZorpaSpinBox(this);
    positionBox->setMinimum(1);
    positionBox->setMaximum(99);
    positionBox->setSingleStep(1);
    positionBox->setMinimumWidth(50);
    positionBox->setSizePolicy(QSizePolicy::Fixed, positionBox->sizePolicy().verticalPolicy());
    grid->addWidget(positionLabel, 2, 0);
    grid->addWidget(positionBox, 2, 1);
    row->addLayout(grid);
    auto* column = new QVBoxLayout;
    swatch = new ColorWidget(this);
    swatch->setMinimumSize(57, 57);
    swatch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    swatch->clickMode = 0;
    column->addWidget(swatch, 0, Qt::AlignTop);
    connect(swatch, &ColorWidget::colorSelected, this, &GradientContextUI::OnColorFinished);
    row->addLayout(column);
    outer->addLayout(row);

    auto* slidersLayout = new QVBoxLayout;
    slidersLayout->setContentsMargins(0, 0, 0, 0);
    sliders = new ColorSpaceSliders(this);
    if (sliders->layout())
        sliders->layout()->setContentsMargins(0, 0, 0, 0);
    slidersLayout->addWidget(sliders);
    outer->addLayout(slidersLayout);
    connect(sliders, &ColorSpaceSliders::colorChanged, this, &GradientContextUI::OnColorChanged);

    // Connected only now that every control exists and has its range: OnParamsChanged reads all of
    // them, whichever one changed.
    connect(colorCheck, &QCheckBox::toggled, this, &GradientContextUI::OnParamsChanged);
    connect(opacityCheck, &QCheckBox::toggled, this, &GradientContextUI::OnParamsChanged);
    connect(opacityBox, &ZorpaSpinBox::valueChanged, this, &GradientContextUI::OnParamsChanged);
    connect(positionBox, &ZorpaSpinBox::valueChanged, this, &GradientContextUI::OnParamsChanged);
    if (ZorpaApplication* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::languageChanged, this, &GradientContextUI::Retranslate);
    // The languageChanged signal covers later switches only, so the first texts are set here.
    Retranslate();
}

void GradientContextUI::Retranslate()
{
    colorCheck->setText(QCoreApplication::translate("GradientEditor", "Color"));
    opacityCheck->setText(QCoreApplication::translate("GradientEditor", "Opacity"));
    positionLabel->setText(QCoreApplication::translate("GradientEditor", "Position"));
    // New texts can change the widths the row needs; this applies them at once instead of at a
    // later layout pass.
    if (layout())
        layout()->activate();
}

// The one way a slot stores a colour: converting here keeps stop in RGB even when the palette or
// sliders deliver another colour space.
void GradientContextUI::SetStopColor(const ColorExchange& c) { stop.color = AsRgb(c); }

// Follows a palette colour that is not final yet: stop, swatch and sliders change, but this slot
// adds no recent colour and does not emit ParamsChanged. OnColorFinished does both.
void GradientContextUI::OnColorSelected(ColorExchange c)
{
    SetStopColor(c);
    swatch->setColor(c);
    sliders->setColor(AsRgb(c));
}

// Takes a final choice from the palette, the recent colours or the swatch. The sliders get the
// colour unconverted, while stop gets its RGB form.
void GradientContextUI::OnColorFinished(ColorExchange c)
{
    SetStopColor(c);
    swatch->setColor(c);
    recent->PushColor(c);
    sliders->setColor(c);
    emit ParamsChanged();
}

// The sliders sent this colour, so they are not set again.
void GradientContextUI::OnColorChanged(ColorExchange c)
{
    SetStopColor(c);
    swatch->setColor(c);
    recent->PushColor(c);
    emit ParamsChanged();
}

// Gathers the whole stop from the controls, whichever one changed. The sliders' colour is written
// last, so it is the one that stays.
void GradientContextUI::OnParamsChanged()
{
    stop.colorEnabled = colorCheck->isChecked();
    stop.opacityEnabled = opacityCheck->isChecked();
    SetStopColor(swatch->color());
    SetStopColor(sliders->currentColor());
    stop.opacity = opacityBox->value();
    // The box counts per cent while the stop keeps a fraction, so 25 becomes 0.25. An end stop
    // keeps the position it was given.
    if (!endStop)
        stop.position = float(positionBox->value() * 0.01);
    swatch->setEnabled(stop.colorEnabled);
    palette->setEnabled(stop.colorEnabled);
    sliders->setEnabled(stop.colorEnabled);
    opacityBox->setEnabled(stop.opacityEnabled);
    emit ParamsChanged();
}

// Call after changing stop or endStop from outside; nothing here watches those fields.
void GradientContextUI::UpdateControls()
{
    // The range must suit the stop before its value is set below: 0 and 100 lie outside the 1..99
    // of an inner stop.
    if (endStop) {
        positionBox->setMinimum(0);
        positionBox->setMaximum(100);
    } else {
        positionBox->setMinimum(1);
        positionBox->setMaximum(99);
    }
    {
        // Without the blockers the first setter could run OnParamsChanged, which would overwrite
        // stop with values the remaining controls still hold from the previous stop.
        const QSignalBlocker b1(colorCheck), b2(opacityCheck), b3(swatch), b4(opacityBox), b5(positionBox), b6(sliders);
        colorCheck->setChecked(stop.colorEnabled);
        opacityCheck->setChecked(stop.opacityEnabled);
        swatch->setColor(stop.color);
        opacityBox->setValue(stop.opacity);
        // Rounded because a float fraction can fall just short: 0.29f times 100 is about
        // 28.999999, which truncation would show as 28.
        positionBox->setValue(int(std::lround(double(stop.position) * 100.0)));
        sliders->setColor(stop.color);
    }
    // For an end stop the panel offers no way to move it or to switch its colour or opacity off.
    colorCheck->setEnabled(!endStop);
    opacityCheck->setEnabled(!endStop);
    positionBox->setEnabled(!endStop);
    positionLabel->setEnabled(!endStop);
    // The blocked toggled signals did not reach OnParamsChanged, so the dependent controls are
    // enabled or disabled here.
    swatch->setEnabled(stop.colorEnabled);
    palette->setEnabled(stop.colorEnabled);
    sliders->setEnabled(stop.colorEnabled);
    opacityBox->setEnabled(stop.opacityEnabled);
}

void GradientContextUI::showEvent(QShowEvent* event)
{
    if (QWidget* parent = parentWidget()) {
        // Read at every show, so a changed colour space setting takes effect the next time the
        // panel opens.
        const int space = GuiSettingsGroup(QString()).value(QStringLiteral("colorSpaceForPopup"), 2).toInt();
        sliders->setContextMenuPolicy(space == 1 ? Qt::NoContextMenu : Qt::CustomContextMenu);
        sliders->SetColorSpace(space);
        const double s = Style::CurrentStyleScale();
        // Read after SetColorSpace, so that the height fits the space just set.
        const int rows = sliders->rowCount();
        const double base = rows == 1 ? 158 : rows == 3 ? 228 : rows == 4 ? 265 : 0;
        // Rounds to the nearest pixel: one row at scale 1.25 gives 197.5, hence 198.
        parent->setFixedHeight(int(std::floor(s * base + 0.5)));
    }
    recent->Load(GuiSettingsGroup(QString()));
    Style::SetFakeDisabled(colorCheck, 1, false);
    Style::SetFakeDisabled(opacityCheck, 1, false);
    QWidget::showEvent(event);
}

// Writes the recent colours to the settings root, where the next showEvent loads them from.
void GradientContextUI::hideEvent(QHideEvent* event)
{
    SettingsGroupRW root = GuiSettingsGroup(QString());
    recent->Save(root);
    // Counterpart of the calls with 1 in showEvent; keep the two sets matched.
    Style::SetFakeDisabled(colorCheck, -1, false);
    Style::SetFakeDisabled(opacityCheck, -1, false);
    QWidget::hideEvent(event);
}

} // namespace Zorpa::GUI
