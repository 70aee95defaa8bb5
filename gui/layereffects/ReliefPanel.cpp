// The relief effect panel. See ReliefPanel.h.
#include "gui/layereffects/ReliefPanel.h"

#include "core/SignalBlocker.h"
#include "document/LayerCombinerCombo.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/ReliefEffects.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Zorpa::Document {

namespace {

using DataStorage::ColorExchange;

QString Tr(const char* text) { return QCoreApplication::translate("EmbossUIClass", text); }

LayerCombiner& Own(LayerCombiner::ptr_t& c)
{
    if (!c)
        c.Reset(new LayerCombiner);
    else
        c.Detach();
    return *c;
}

int32_t ModeOf(const LayerCombiner::ptr_t& c) { return c ? c->Mode() : kModeNormal; }
float OpacityOf(const LayerCombiner::ptr_t& c) { return c ? c->Opacity() : 1.0f; }

QComboBox* ModeRow(EffectPanelForm& f, QLabel*& label, const char* labelName, const char* comboName)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    label = new QLabel(f.group);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* combo = new QComboBox(f.group);
    combo->setObjectName(QString::fromLatin1(comboName));
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->setIconSize(QSize(0, 0));
    row->addWidget(label);
    row->addWidget(combo);
    f.rows->addLayout(row);
    FillBlendModeCombo(combo, false, true, kModeNormal);
    return combo;
}

// An opacity row with its swatch inside the row's own layout.
GUI::Param* OpacityRow(EffectPanelForm& f, const char* name, GUI::ColorWidget*& swatch, const char* swatchName)
{
    GUI::Param* row = AddParamRow(f, name);
    swatch = new GUI::ColorWidget(row);
    swatch->setObjectName(QString::fromLatin1(swatchName));
    swatch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    swatch->setMinimumSize(48, 20);
    swatch->setFixedWidth(48);
    swatch->setCursor(Qt::PointingHandCursor);
    if (QHBoxLayout* own = row->captionLayout()) {
        own->insertWidget(std::min(2, own->count()), swatch);
        own->setSpacing(6);
    }
    SetUpSwatch(swatch);
    row->setRange(0, 100);
    row->setSuffix(QStringLiteral("%"));
    return row;
}

} // namespace

EmbossUI::EmbossUI(const UIContext& place, const ReliefParams& defaults, QWidget* parent)
    : BaseAutomationUI(parent), m_session(place), m_defaults(defaults)
{
    BuildEffectForm(this, m_form, "EmbossUIClass", "groupBox", "", 250, 314, 250, false);
    m_highlightMode = ModeRow(m_form, m_highlightLabel, "label", "cbBlendMode");
    m_highlightOpacity = OpacityRow(m_form, "slHighlightOpacity", m_highlightColour, "highlightColor");
    m_shadowMode = ModeRow(m_form, m_shadowLabel, "label_3", "cbShadowMode");
    m_shadowOpacity = OpacityRow(m_form, "slShadowOpacity", m_shadowColour, "shadowColor");
    auto* direction = new QWidget(m_form.group);
    direction->setObjectName(QStringLiteral("horizontalWidget"));
    auto* dl = new QHBoxLayout(direction);
    dl->setSpacing(8);
    dl->setContentsMargins(0, 0, 0, 0);
    m_directionLabel = new QLabel(direction);
    m_directionLabel->setObjectName(QStringLiteral("label_4"));
    m_up = new QRadioButton(direction);
    m_up->setObjectName(QStringLiteral("btnUp"));
    m_down = new QRadioButton(direction);
    m_down->setObjectName(QStringLiteral("btnDown"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_up);
    group->addButton(m_down);
    m_up->setChecked(true);
    dl->addWidget(m_directionLabel);
    dl->addStretch();
    dl->addWidget(m_up);
    dl->addWidget(m_down);
    m_form.rows->addWidget(direction);
    m_smooth = AddParamRow(m_form, "slSmooth");
    m_size = AddParamRow(m_form, "slSize");
    m_angle = AddAngleRow(m_form, "slAngle");
    m_altitude = AddParamRow(m_form, "slAltitude");
    m_depth = AddParamRow(m_form, "slDepth");
    m_border = AddParamRow(m_form, "slBorder");
    m_positionFrame = new QFrame(m_form.group);
    m_positionFrame->setObjectName(QStringLiteral("framePosition"));
    auto* pl = new QHBoxLayout(m_positionFrame);
    pl->setSpacing(4);
    pl->setContentsMargins(0, 0, 0, 0);
    m_positionLabel = new QLabel(m_positionFrame);
    m_positionLabel->setObjectName(QStringLiteral("label_2"));
    m_position = new QComboBox(m_positionFrame);
    m_position->setObjectName(QStringLiteral("cbPosition"));
    pl->addWidget(m_positionLabel);
    pl->addWidget(m_position);
    m_form.rows->addWidget(m_positionFrame);
    m_positionFrame->hide();

    m_form.group->setTitle(Tr("Emboss"));
    m_highlightLabel->setText(Tr("Highlight Mode"));
    m_highlightOpacity->setLabel(Tr("Highlight Opacity"));
    m_shadowLabel->setText(Tr("Shadow Mode"));
    m_shadowOpacity->setLabel(Tr("Shadow Opacity"));
    m_highlightColour->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    m_shadowColour->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    m_directionLabel->setText(Tr("Direction"));
    m_up->setText(Tr("Up"));
    m_up->setToolTip(Tr("Layer appears to extrude"));
    m_down->setText(Tr("Down"));
    m_down->setToolTip(Tr("Layer appears to recede"));
    m_smooth->setLabel(Tr("Smooth"));
    m_size->setLabel(Tr("Size"));
    m_angle->setText(Tr("Angle"));
    m_altitude->setLabel(Tr("Altitude"));
    m_depth->setLabel(Tr("Depth"));
    m_border->setLabel(Tr("Border"));
    m_positionLabel->setText(Tr("Position"));
    m_form.defaults->setText(Tr("Default"));

    const std::pair<GUI::Param*, const char*> ranged[] = {
        {m_size, "Size"}, {m_smooth, "Smooth"}, {m_altitude, "Altitude"}, {m_depth, "Depth"}, {m_border, "Border"}};
    for (const auto& [row, key] : ranged) {
        const auto* f = FindEffectField(BaseEmboss::kFields, key);
        SetUpFieldRow(row, f->low, f->high, f->unit);
    }
    {
        const auto blocked = BlockSignalsList({m_position});
        m_position->addItem(QCoreApplication::translate("EmbossEffect", "Bevel"), 0);
        m_position->addItem(QCoreApplication::translate("EmbossEffect", "BaseEmboss"), 1);
        m_position->addItem(QCoreApplication::translate("EmbossEffect", "Scarf"), 2);
    }
    const auto comboIndex = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_highlightMode, comboIndex, this, &EmbossUI::OnBlendModeChanged);
    connect(m_shadowMode, comboIndex, this, &EmbossUI::OnShadowModeChanged);
    connect(m_highlightOpacity, &GUI::Param::valueChanged, this, &EmbossUI::OnHlOpacityChanged);
    connect(m_shadowOpacity, &GUI::Param::valueChanged, this, &EmbossUI::OnShOpacityChanged);
    connect(m_highlightColour, &GUI::ColorWidget::colorChanged, this, &EmbossUI::OnHlColorChanged);
    connect(m_shadowColour, &GUI::ColorWidget::colorChanged, this, &EmbossUI::OnShColorChanged);
    connect(m_up, &QRadioButton::clicked, this, &EmbossUI::OnUpDownClicked);
    connect(m_down, &QRadioButton::clicked, this, &EmbossUI::OnUpDownClicked);
    connect(m_smooth, &GUI::Param::valueChanged, this, &EmbossUI::OnSmoothChanged);
    connect(m_size, &GUI::Param::valueChanged, this, &EmbossUI::OnSizeChanged);
    connect(m_angle, &GUI::ZorpaAngleParam::finalizedValue, this, &EmbossUI::OnAngleChanged);
    connect(m_altitude, &GUI::Param::valueChanged, this, &EmbossUI::OnAltitudeChanged);
    connect(m_depth, &GUI::Param::valueChanged, this, &EmbossUI::OnDepthChanged);
    connect(m_border, &GUI::Param::valueChanged, this, &EmbossUI::OnBorderChanged);
    connect(m_position, comboIndex, this, &EmbossUI::OnPositionChanged);
    connect(m_form.defaults, &QPushButton::pressed, this, &EmbossUI::OnDefaultPressed);
}

EmbossUI::~EmbossUI() = default;

void EmbossUI::RefreshControls(const ReliefParams& p)
{
    const auto blocked = BlockSignalsList({m_highlightMode, m_highlightOpacity, m_shadowMode, m_shadowOpacity,
                                           m_highlightColour, m_shadowColour, m_up, m_down, m_size, m_smooth, m_angle,
                                           m_altitude, m_depth, m_border, m_position});
    m_highlightMode->setCurrentIndex(IndexOfMode(m_highlightMode, ModeOf(p.highlight)));
    m_highlightOpacity->setValue(OpacityPercent(OpacityOf(p.highlight)));
    m_shadowMode->setCurrentIndex(IndexOfMode(m_shadowMode, ModeOf(p.shadow)));
    m_shadowOpacity->setValue(OpacityPercent(OpacityOf(p.shadow)));
    m_highlightColour->setColor(p.highlightColour);
    m_shadowColour->setColor(p.shadowColour);
    (p.isUp ? m_up : m_down)->setChecked(true);
    m_size->setValue(p.size);
    m_smooth->setValue(p.smooth);
    m_angle->setValue(p.angle);
    m_altitude->setValue(p.altitude);
    m_depth->setValue(p.depth);
    m_border->setValue(p.border);
    m_position->setCurrentIndex(std::clamp(p.position, 0, 2));
}

void EmbossUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    const auto* e = qobject_cast<const BaseEmboss*>(m_session.Current());
    if (!e)
        return;
    const int kind = e->GetEffectType();
    const char* title = kind == kEffectEmboss  ? "BaseEmboss"
                        : kind == kEffectBevel ? "Bevel"
                        : kind == kEffectScarf ? "Scarf"
                                               : nullptr;
    if (title)
        m_form.group->setTitle(QCoreApplication::translate("EmbossEffect", title));
    RefreshControls(e->Params());
}

void EmbossUI::accept(bool apply) { m_session.Accept(*this, apply); }

namespace {

template <class Same, class Set>
void ChangeRelief(EffectEditSession& s, Same same, Set set)
{
    s.Change<BaseEmboss>([&](const BaseEmboss& e) { return same(e.Params()); },
                         [&](BaseEmboss& e) { set(e.ParamsForWrite()); }, true);
}

template <class V>
void ChangeMember(EffectEditSession& s, V ReliefParams::*member, V value)
{
    ChangeRelief(
        s, [&](const ReliefParams& p) { return p.*member == value; }, [&](ReliefParams& p) { p.*member = value; });
}

} // namespace

void EmbossUI::OnBlendModeChanged(int index)
{
    if (index < 0)
        return;
    const int mode = m_highlightMode->itemData(index).toInt();
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return ModeOf(p.highlight) == mode; },
        [&](ReliefParams& p) { Own(p.highlight).SetMode(mode); });
}

void EmbossUI::OnShadowModeChanged(int index)
{
    if (index < 0)
        return;
    const int mode = m_shadowMode->itemData(index).toInt();
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return ModeOf(p.shadow) == mode; },
        [&](ReliefParams& p) { Own(p.shadow).SetMode(mode); });
}

// The opacity rows compare in whole percent.
void EmbossUI::OnHlOpacityChanged(int value)
{
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return OpacityPercent(OpacityOf(p.highlight)) == value; },
        [&](ReliefParams& p) { Own(p.highlight).SetOpacity(float(value) / 100.0f); });
}

void EmbossUI::OnShOpacityChanged(int value)
{
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return OpacityPercent(OpacityOf(p.shadow)) == value; },
        [&](ReliefParams& p) { Own(p.shadow).SetOpacity(float(value) / 100.0f); });
}

void EmbossUI::OnHlColorChanged(ColorExchange colour)
{
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return p.highlightColour.IsEqual(colour, false); },
        [&](ReliefParams& p) { p.highlightColour = colour; });
}

void EmbossUI::OnShColorChanged(ColorExchange colour)
{
    ChangeRelief(
        m_session, [&](const ReliefParams& p) { return p.shadowColour.IsEqual(colour, false); },
        [&](ReliefParams& p) { p.shadowColour = colour; });
}

void EmbossUI::OnUpDownClicked() { ChangeMember(m_session, &ReliefParams::isUp, m_up->isChecked()); }
void EmbossUI::OnSizeChanged(int v) { ChangeMember(m_session, &ReliefParams::size, int32_t(v)); }
void EmbossUI::OnSmoothChanged(int v) { ChangeMember(m_session, &ReliefParams::smooth, int32_t(v)); }
void EmbossUI::OnAngleChanged(int v) { ChangeMember(m_session, &ReliefParams::angle, int32_t(v)); }
void EmbossUI::OnAltitudeChanged(int v) { ChangeMember(m_session, &ReliefParams::altitude, int32_t(v)); }
void EmbossUI::OnDepthChanged(int v) { ChangeMember(m_session, &ReliefParams::depth, int32_t(v)); }
void EmbossUI::OnBorderChanged(int v) { ChangeMember(m_session, &ReliefParams::border, int32_t(v)); }

void EmbossUI::OnPositionChanged(int index)
{
    if (index < 0)
        return;
    ChangeMember(m_session, &ReliefParams::position, int32_t(m_position->itemData(index).toInt()));
}

void EmbossUI::OnDefaultPressed()
{
    if (!m_session.Editing())
        return;
    const auto* now = qobject_cast<const BaseEmboss*>(m_session.Current());
    if (!now || now->Params().IsEqual(m_defaults))
        return;
    auto* e = qobject_cast<BaseEmboss*>(m_session.ForWrite());
    if (!e)
        return;
    e->ParamsForWrite() = m_defaults;
    RefreshControls(m_defaults);
    m_session.Invalidate(false);
}

} // namespace Zorpa::Document
