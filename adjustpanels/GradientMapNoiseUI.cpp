/*
 * Edits the settings of a gradient map made from noise and keeps the controls matched to the
 * chosen colour model. The handlers follow one pattern: compare the control's value with
 * m_working, return if it is the same, else store it and call Changed, which marks the preset as
 * custom and emits DefferedUpdate. Two methods work in the other direction: ShowWorking sets the
 * values, and ShowChannelControls sets the captions and colours of the channel rows. Whatever
 * replaces the whole record, such as a preset or the defaults, therefore needs both.
 */
#include "adjustpanels/GradientMapNoiseUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/Param.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace Zorpa::Document {

namespace {

constexpr const char* kForm = "GradientMapNoise";

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

} // namespace

// The channel keys count from 1 while the arrays count from 0, so min[0] is saved as
// "Channel1Min". Reading is left to the record's own Read, so a key renamed here has to be renamed
// there too.
void GradientMapNoiseTraits::Write(const Record& r, SettingsGroupRW& g)
{
    g.setValue(QStringLiteral("ColorModelType"), r.colorModel);
    g.setValue(QStringLiteral("Seed"), r.seed);
    for (int c = 0; c < 3; ++c) {
        g.setValue(QStringLiteral("Channel%1Min").arg(c + 1), r.min[c]);
        g.setValue(QStringLiteral("Channel%1Max").arg(c + 1), r.max[c]);
    }
    g.setValue(QStringLiteral("Roughness"), r.roughness);
    g.setValue(QStringLiteral("UseTransparency"), r.useTransparency);
    g.setValue(QStringLiteral("Dithering"), r.dithering);
}

GradientMapNoiseUI::GradientMapNoiseUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::GradientMapNoise) {}

GradientMapNoiseUI::~GradientMapNoiseUI() = default;

void GradientMapNoiseUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(231, 187), "verticalLayout", "verticalLayout_2", 2,
                                       QMargins(7, -1, 7, -1), nullptr, 0, QMargins());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* modelRow = new QHBoxLayout;
    modelRow->setObjectName(QStringLiteral("horizontalLayout"));
    modelRow->setSpacing(2);
    modelRow->setContentsMargins(7, 5, 7, -1);
    m_modelLabel = new QLabel(this);
    m_modelLabel->setObjectName(QStringLiteral("label"));
    m_model = new QComboBox(this);
    m_model->setObjectName(QStringLiteral("cbColorModelType"));
    modelRow->addWidget(m_modelLabel);
    modelRow->addWidget(m_model);
    h.layout->addLayout(modelRow);
    auto* body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout_3"));
    body->setSpacing(0);
    body->setContentsMargins(7, 5, 7, 0);
    auto* ranges = new QVBoxLayout;
    ranges->setObjectName(QStringLiteral("verticalLayout_5"));
    ranges->setSpacing(6);
    ranges->setContentsMargins(-1, 0, -1, 5);
    for (int c = 0; c < 3; ++c) {
        m_channels[c] = new ZorpaDualParam(this);
        m_channels[c]->setObjectName(QStringLiteral("vChannel%1").arg(c + 1));
        m_channels[c]->setToolTip(QString());
        ranges->addWidget(m_channels[c]);
    }
    m_roughness = new GUI::Param(this);
    m_roughness->setObjectName(QStringLiteral("vRoughness"));
    ranges->addWidget(m_roughness);
    body->addLayout(ranges);
    auto* seedRow = new QHBoxLayout;
    seedRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    seedRow->setSpacing(2);
    seedRow->setContentsMargins(0, -1, 0, 2);
    m_randomSeed = new QPushButton(this);
    m_randomSeed->setObjectName(QStringLiteral("btnSeed"));
    m_randomSeed->setIconSize(QSize(0, 0));
    seedRow->addWidget(m_randomSeed);
    seedRow->addSpacing(40);
    seedRow->addStretch(1);
    m_seed = new ZorpaSpinBox(this);
    m_seed->setObjectName(QStringLiteral("sBoxSeed"));
    seedRow->addWidget(m_seed);
    body->addLayout(seedRow);
    auto* checks = new QVBoxLayout;
    checks->setObjectName(QStringLiteral("verticalLayout_4"));
    checks->setSpacing(1);
    checks->setContentsMargins(-1, 0, -1, -1);
    m_dithering = new QCheckBox(this);
    m_dithering->setObjectName(QStringLiteral("chDithering"));
    m_dithering->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_dithering->setIconSize(QSize(0, 0));
    m_transparency = new QCheckBox(this);
    m_transparency->setObjectName(QStringLiteral("vUseTransparency"));
    m_transparency->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_transparency->setIconSize(QSize(16, 16));
    checks->addWidget(m_dithering);
    checks->addWidget(m_transparency);
    body->addLayout(checks);
    h.layout->addLayout(body);
    FramePanel(h.presets);

    m_seed->setMinimum(0);
    m_seed->setMaximum(1000);
    for (ZorpaDualParam* ch : m_channels) {
        ch->setMinDistance(5);
        ch->setRange(0, 100, 0, 0);
    }
    m_roughness->setRange(0, 100);
    {
        // The items carry the model number as their data and start without text. RetranslateTexts
        // names them by that number, not by their position in the list.
        const QSignalBlocker block(m_model);
        m_model->clear();
        m_model->addItem(QString(), 0);
        m_model->addItem(QString(), 1);
        m_model->addItem(QString(), 2);
        m_model->setMaxVisibleItems(m_model->count());
    }
    RetranslateTexts();
    ShowChannelControls(m_working.colorModel);
    // activated, like clicked on the two check boxes below, is emitted for a user's action and not
    // when code sets the control, so ShowWorking does not trigger these three handlers.
    connect(m_model, QOverload<int>::of(&QComboBox::activated), this, &GradientMapNoiseUI::OnColorModelTypeActivated);
    connect(m_seed, &ZorpaSpinBox::valueChanged, this, &GradientMapNoiseUI::OnSeedChanged);
    connect(m_randomSeed, &QPushButton::clicked, this, &GradientMapNoiseUI::OnBtnRandomSeedClicked);
    // The signal carries just the two ends of the range, so each channel has its own slot to
    // supply the index.
    connect(m_channels[0], &ZorpaDualParam::finalizedValue, this, &GradientMapNoiseUI::OnChannel1Changed);
    connect(m_channels[1], &ZorpaDualParam::finalizedValue, this, &GradientMapNoiseUI::OnChannel2Changed);
    connect(m_channels[2], &ZorpaDualParam::finalizedValue, this, &GradientMapNoiseUI::OnChannel3Changed);
    connect(m_roughness, &GUI::Param::valueChanged, this, &GradientMapNoiseUI::OnRoughnessChanged);
    connect(m_transparency, &QCheckBox::clicked, this, &GradientMapNoiseUI::OnUseTransparencyChanged);
    connect(m_dithering, &QCheckBox::clicked, this, &GradientMapNoiseUI::OnChDitheringChanged);
}

// The loaded record may use another colour model than the one the rows were given in SetUpForm.
void GradientMapNoiseUI::AfterLoad() { ShowChannelControls(m_working.colorModel); }

// Changes how the channel rows look, not their values. A model above 2 has no entry in the table,
// so the rows keep their present captions and colours and are merely repainted.
void GradientMapNoiseUI::ShowChannelControls(uint32_t model)
{
    struct Look
    {
        const char* caption[3];
        std::vector<QColor> colours[3];
    };
    // Built once, at the first call, and indexed by model number: 0 RGB, 1 HSB, 2 LAB. The hue
    // strip starts and ends with the same red because hue is a circle.
    static const Look looks[3] = {
        {{"R:", "G:", "B:"}, {{Qt::black, Qt::red}, {Qt::black, Qt::green}, {Qt::black, Qt::blue}}},
        {{"H:", "S:", "B:"},
         {{Rgb(255, 0, 0), Rgb(249, 90, 97), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(0, 0, 255),
           Rgb(128, 0, 128), Rgb(255, 19, 213), Rgb(255, 0, 0)},
          {Qt::white, Qt::red},
          {Qt::black, Qt::red}}},
        {{"L:", "A:", "B:"},
         {{Qt::black, Qt::white},
          {Rgb(0, 217, 174), Rgb(168, 172, 170), Rgb(174, 170, 170), Rgb(255, 5, 167)},
          {Rgb(0, 181, 248), Rgb(170, 172, 173), Rgb(172, 170, 169), Rgb(211, 168, 46)}}},
    };
    if (model <= 2) {
        for (int c = 0; c < 3; ++c) {
            // "B:" stands for blue, brightness and the B of LAB alike, with the same form name, so
            // the three uses share one translation.
            m_channels[c]->setLabel(FormText(kForm, looks[model].caption[c]));
            m_channels[c]->setColors(looks[model].colours[c]);
        }
    }
    for (ZorpaDualParam* ch : m_channels)
        ch->update();
}

void GradientMapNoiseUI::ShowWorking()
{
    // A model number without an item selects the first entry; m_working keeps its number.
    int index = m_model->findData(int(m_working.colorModel));
    m_model->setCurrentIndex(index < 0 ? 0 : index);
    m_seed->setValue(m_working.seed);
    m_roughness->setValue(RoundHalfAwayToInt(m_working.roughness));
    m_transparency->setChecked(m_working.useTransparency);
    m_dithering->setChecked(m_working.dithering);
    for (int c = 0; c < 3; ++c)
        m_channels[c]->setValues(RoundHalfAwayToInt(double(m_working.min[c]) * 100.0),
                                 RoundHalfAwayToInt(double(m_working.max[c]) * 100.0));
}

void GradientMapNoiseUI::RetranslateTexts()
{
    // This one test stands for all the controls, since SetUpForm creates them all before it calls
    // this method.
    if (!m_model)
        return;
    m_modelLabel->setText(FormText(kForm, "Color model"));
    m_roughness->setLabel(FormText(kForm, "Roughness"));
    m_randomSeed->setText(FormText(kForm, "Random Seed"));
    m_dithering->setText(FormText(kForm, "Dithering"));
    m_transparency->setText(FormText(kForm, "Add transparency"));
    static const char* const names[3] = {"RGB", "HSB", "LAB"};
    for (int i = 0; i < m_model->count(); ++i) {
        const int data = m_model->itemData(i).toInt();
        m_model->setItemText(i, data >= 0 && data <= 2 ? FormText(kForm, names[data]) : QString());
    }
    ShowChannelControls(m_working.colorModel);
}

// Callers must have stored the new value in m_working before this, and must have checked that it
// differs, or a mere click would turn a named preset into a custom one.
void GradientMapNoiseUI::Changed()
{
    SetCustomPreset();
    emit DefferedUpdate();
}

void GradientMapNoiseUI::OnColorModelTypeActivated(int index)
{
    const uint32_t model = m_model->itemData(index).toUInt();
    if (model == m_working.colorModel)
        return;
    // The channel ranges are kept as they are: a first channel set to 20-80 percent of red becomes
    // 20-80 percent of hue.
    m_working.colorModel = model;
    ShowChannelControls(model);
    Changed();
}

void GradientMapNoiseUI::OnSeedChanged()
{
    // The value is read from the spin box and not taken from the signal, which lets
    // OnBtnRandomSeedClicked call this method directly.
    const int32_t seed = m_seed->value();
    if (seed == m_working.seed)
        return;
    m_working.seed = seed;
    Changed();
}

void GradientMapNoiseUI::ChannelChanged(int c, int low, int high)
{
    // Percent to fraction: 25 and 80 become 0.25 and 0.8. The tolerance below is far smaller than
    // one step of 0.01, so it absorbs float error without hiding a real move.
    const float lo = float(low) / 100.0f, hi = float(high) / 100.0f;
    if (std::fabs(lo - m_working.min[c]) <= 0.000001f && std::fabs(hi - m_working.max[c]) <= 0.000001f)
        return;
    m_working.min[c] = lo;
    m_working.max[c] = hi;
    Changed();
}

void GradientMapNoiseUI::OnChannel1Changed(int val1, int val2) { ChannelChanged(0, val1, val2); }
void GradientMapNoiseUI::OnChannel2Changed(int val1, int val2) { ChannelChanged(1, val1, val2); }
void GradientMapNoiseUI::OnChannel3Changed(int val1, int val2) { ChannelChanged(2, val1, val2); }

void GradientMapNoiseUI::OnRoughnessChanged(int val)
{
    // Unlike the channel ranges, roughness is stored on the control's own scale: 40 stays 40.0.
    if (std::fabs(m_working.roughness - float(val)) <= 0.000001f)
        return;
    m_working.roughness = float(val);
    Changed();
}

void GradientMapNoiseUI::OnUseTransparencyChanged(bool use)
{
    if (use == m_working.useTransparency)
        return;
    m_working.useTransparency = use;
    Changed();
}

void GradientMapNoiseUI::OnChDitheringChanged(bool dithering)
{
    if (dithering == m_working.dithering)
        return;
    m_working.dithering = dithering;
    Changed();
}

void GradientMapNoiseUI::OnBtnRandomSeedClicked()
{
    // The GUI thread's generator, seeded with the time at start-up: a seed
    // from 1 to 1000.
    {
        // Blocked so that the new seed is handled once, by the call below. The draw can reach
        // 1000, the box's maximum, but not 0, which can still be typed. Drawing the seed already
        // in use changes nothing.
        const QSignalBlocker block(m_seed);
        m_seed->setValue(std::rand() % 1000 + 1);
    }
    OnSeedChanged();
}

void GradientMapNoiseUI::OnRestoreDefaults()
{
    // Returns without an update, and without touching the preset shown, when there is nothing to
    // reset.
    if (WorkingIsDefault())
        return;
    ResetWorking();
    // Has to follow ResetWorking, as both display calls read m_working.
    ShowChannelControls(m_working.colorModel);
    ShowWorking();
    ShowPreset(QStringLiteral("Default"));
    emit DefferedUpdate();
}

void GradientMapNoiseUI::Preset_Activated(QString key)
{
    Presets::Preset::ptr_t p;
    // "Default" is not looked up in the store. That key, an unknown one and a panel without a
    // store all leave p null, and so lead to the defaults.
    if (key != QLatin1String("Default") && Store())
        p = Store()->Find(key);
    if (p)
        TakePreset(*p);
    else
        ResetWorking();
    ShowWorking();
    ShowChannelControls(m_working.colorModel);
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
