/*
 * Keeps one working hue/saturation record and a set of controls in step, in both directions. A
 * moved control runs its slot, which converts the slider's whole number to the record's unit,
 * stores it, marks the preset as custom and emits DefferedUpdate. The other way, SyncControls
 * writes the record into the controls with their signals blocked, so showing a value never counts
 * as an edit. The selected range index decides which of the seven ranges the three ordinary
 * sliders read and write. When the record is stored into the live adjustment, a cached hue table
 * is refilled and painted as the result strip.
 */
#include "adjustpanels/HueSaturationUI.h"

#include "adjustpanels/PanelForms.h"
#include "core/MathHelpers.h"
#include "gui/HueSaturationSlider.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr const char* kForm = "Adj_HueSaturationUIClass";
constexpr const char* kTexts = "Adj_HueSaturation";
// Red stands at both ends because hue is circular; the two hue sliders share this list.
const std::initializer_list<QColor> kHueList = {Qt::red,  Qt::yellow,  Qt::green, Qt::cyan,
                                                Qt::blue, Qt::magenta, Qt::red};

using Precalc = Adjustment_HueSaturation::sPrecalcParams;

// StoreWorking and PaintResultColors both come through here with the same cache and key, so the
// table that one fills is the table that the other paints. Both test the result for null.
SharedPtr<Precalc, NeverClone<Precalc>> CacheEntry(RenderCache& cache)
{
    return GetPrecalc<Precalc>(cache, QStringLiteral("HueSaturation"), true);
}

// Puts back the earlier blocking state instead of simply unblocking, so a row that a caller had
// already blocked stays blocked.
void SetBlocked(GUI::Param* row, int value)
{
    const bool was = row->blockSignals(true);
    row->setValue(value);
    row->blockSignals(was);
}

} // namespace

Adj_HueSaturationUI::Adj_HueSaturationUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::HueSaturation) {}

Adj_HueSaturationUI::~Adj_HueSaturationUI() = default;

// Walks the colour circle in six 60-degree sections; in each, one channel is full, one is zero and
// one ramps. For 90 the second section gives r = (1 - 30/60) * 255 = 127 and g = 255.
QColor Adj_HueSaturationUI::HueToColor(int h)
{
    // 360 itself is not reduced: the last section turns it into pure red, the same as 0. A larger
    // value such as 480 becomes 120, green.
    if (h > 360)
        h %= 360;
    const double x = double(h);
    int r = 0, g = 0, b = 0;
    if (h <= 60) {
        r = 255, g = int(x / 60 * 255);
    } else if (h <= 120) {
        r = int((1 - (x - 60) / 60) * 255), g = 255;
    } else if (h <= 180) {
        g = 255, b = int((x - 120) / 60 * 255);
    } else if (h <= 240) {
        g = int((1 - (x - 180) / 60) * 255), b = 255;
    } else if (h <= 300) {
        r = int((x - 240) / 60 * 255), b = 255;
    } else {
        r = 255, b = int((1 - (x - 300) / 60) * 255);
    }
    // A negative hue would give a negative green in the first section; the clamp makes it plain
    // red.
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// Looks only at the three shifts. A range whose borders alone were moved does not count as
// modified, and neither do the colorize values.
int Adj_HueSaturationUI::FirstModifiedRange(const HueSaturationParams& p)
{
    for (int i = 0; i < 7; ++i) {
        const HueRange& r = p.ranges[size_t(i)];
        if (std::fabs(r.hue) > 1e-6f || std::fabs(r.saturation) > 1e-6f || std::fabs(r.lightness) > 1e-6f)
            return i;
    }
    return 0;
}

// Widgets come first, then texts and slider ranges, and the connections last, so that no slot runs
// while the form is half built.
void Adj_HueSaturationUI::SetUpForm()
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(kForm));
    resize(260, 187);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_3"));
    top->setSpacing(2);
    top->setContentsMargins(4, 4, 4, 0);
    auto* presets = new PresetsUI(this);
    presets->setObjectName(QStringLiteral("Presets"));
    top->addWidget(presets);
    auto* modeRow = new QHBoxLayout;
    modeRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    modeRow->setSpacing(5);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cbMode"));
    m_mode->setIconSize(QSize(0, 0));
    modeRow->addWidget(m_mode);
    modeRow->addStretch(1);
    top->addLayout(modeRow);
    auto* rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(2);
    rows->setContentsMargins(-1, 0, -1, -1);
    const char* names[6] = {"paramHueColorize", "paramSaturationColorize", "paramLightnessColorize",
                            "paramHue",         "paramSaturation",         "paramLightness"};
    // Addresses of the members, so that one loop can create all six rows. The order must match the
    // names array and is also the order on screen.
    GUI::Param** made[6] = {&m_hueColorize, &m_saturationColorize, &m_lightnessColorize,
                            &m_hue,         &m_saturation,         &m_lightness};
    for (int i = 0; i < 6; ++i) {
        *made[i] = new GUI::Param(this);
        (*made[i])->setObjectName(QString::fromLatin1(names[i]));
        rows->addWidget(*made[i]);
    }
    m_colorize = new QCheckBox(this);
    m_colorize->setObjectName(QStringLiteral("paramChbColorize"));
    rows->addWidget(m_colorize);
    top->addLayout(rows);
    auto* strips = new QVBoxLayout;
    strips->setObjectName(QStringLiteral("verticalLayout_2"));
    strips->setSpacing(2);
    strips->setContentsMargins(-1, 3, -1, -1);
    m_origin = new QLabel(this);
    m_origin->setObjectName(QStringLiteral("lblOriginColors"));
    m_rangeSelector = new GUI::HueSaturationSlider(this);
    m_rangeSelector->setObjectName(QStringLiteral("rangeSelector"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblResultColors"));
    for (QWidget* w :
         {static_cast<QWidget*>(m_origin), static_cast<QWidget*>(m_rangeSelector), static_cast<QWidget*>(m_result)}) {
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        w->setMinimumSize(0, 8);
        strips->addWidget(w);
    }
    top->addLayout(strips);
    FramePanel(presets);

    {
        const QSignalBlocker block(m_mode);
        m_mode->clear();
        m_mode->setIconSize(QSize(0, 0));
        // Items start without text and carry the range index as their data. RetranslateTexts fills
        // in the names later; the slots rely on the data and not on the text.
        for (int i = 0; i < 7; ++i)
            m_mode->addItem(QString(), i);
    }
    RetranslateTexts();
    // The strips are painted 1025 pixels wide; scaled contents squeeze them into whatever width
    // the label has.
    for (QLabel* strip : {m_origin, m_result}) {
        strip->setMinimumWidth(250);
        strip->setMaximumHeight(8);
        strip->setScaledContents(true);
    }
    const QColor grey(128, 128, 128);
    // The sliders work in whole degrees and percent, while the record holds fractions and radians.
    // These limits must agree with the clamps in OnParamChanged and OnParamChangedColorize.
    m_hueColorize->setRange(0, 360);
    m_hueColorize->setSliderColors(kHueList);
    m_saturationColorize->setRange(0, 100);
    m_saturationColorize->setSliderColors({grey, QColor(Qt::red)});
    m_lightnessColorize->setRange(-100, 100);
    m_lightnessColorize->setSliderColors({QColor(Qt::black), QColor(Qt::white)});
    m_hue->setRange(-180, 180);
    m_hue->setSliderColors(kHueList);
    m_saturation->setRange(-100, 100);
    m_saturation->setSliderColors({grey, QColor(Qt::red)});
    m_lightness->setRange(-100, 100);
    m_lightness->setSliderColors({QColor(Qt::black), QColor(Qt::white)});
    // Needs the rows, the check box and the mode list to exist; it hides the rows of the mode that
    // is not in use.
    OnParamChbColorizeChecked();
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Adj_HueSaturationUI::OnComboBoxChanged);
    // Unlike toggled, clicked is not emitted by setChecked, so only a user's action arrives here.
    connect(m_colorize, &QCheckBox::clicked, this, &Adj_HueSaturationUI::OnParamChbColorize);
    for (GUI::Param* row : {m_hueColorize, m_saturationColorize, m_lightnessColorize})
        connect(row, &GUI::Param::valueChanged, this, &Adj_HueSaturationUI::OnParamChangedColorize);
    for (GUI::Param* row : {m_hue, m_saturation, m_lightness})
        connect(row, &GUI::Param::valueChanged, this, &Adj_HueSaturationUI::OnParamChanged);
    connect(m_rangeSelector, &GUI::HueSaturationSlider::valueChanged, this, &Adj_HueSaturationUI::OnRangeChanged);
}

// SyncControls reads m_range, so the range has to be chosen before the controls are shown.
void Adj_HueSaturationUI::AfterLoad() { m_range = FirstModifiedRange(m_working); }

void Adj_HueSaturationUI::ShowWorking() { SyncControls(); }

// Shows the record for the current range without emitting an update. The colorize rows do not
// depend on the range.
void Adj_HueSaturationUI::SyncControls()
{
    {
        const QSignalBlocker block(m_colorize);
        m_colorize->setChecked(m_working.colorize);
    }
    // This call copies the check box back into the record. The box must therefore be set first, or
    // its old state would overwrite the loaded flag.
    OnParamChbColorizeChecked();
    const HueRange& r = m_working.ranges[size_t(m_range)];
    // Rounding matters here: 0.29 held as a float times 100 is slightly below 29, and truncation
    // would show 28.
    SetBlocked(m_hueColorize, RoundHalfAwayToInt(double(m_working.hueColorize) * 100.0));
    SetBlocked(m_saturationColorize, RoundHalfAwayToInt(double(m_working.saturationColorize) * 100.0));
    SetBlocked(m_lightnessColorize, RoundHalfAwayToInt(double(m_working.lightnessColorize) * 100.0));
    SetBlocked(m_hue, RoundHalfAwayToInt(double(r.hue) * 180.0 / kPi));
    SetBlocked(m_saturation, RoundHalfAwayToInt(double(r.saturation) * 100.0));
    SetBlocked(m_lightness, RoundHalfAwayToInt(double(r.lightness) * 100.0));
    m_rangeSelector->blockSignals(true);
    if (m_range != 0) {
        // Maps an angle from -pi..pi to a strip position from 0 to 1, so that 0 lands at 0.5.
        // OnRangeChanged holds the inverse.
        auto pos = [](float angle) { return std::clamp(float(double(angle) / (2 * kPi) + 0.5), 0.0f, 1.0f); };
        m_rangeSelector->SetValues(pos(r.pH0), pos(r.pH1), pos(r.pH2), pos(r.pH3));
        m_rangeSelector->SetActive(true);
    } else {
        m_rangeSelector->SetActive(false);
    }
    m_rangeSelector->blockSignals(false);
    const int at = m_mode->findData(m_range);
    if (at >= 0) {
        // Without the block, the new index would run OnComboBoxChanged, which calls SyncControls
        // again.
        const QSignalBlocker block(m_mode);
        m_mode->setCurrentIndex(at);
    }
}

void Adj_HueSaturationUI::RetranslateTexts()
{
    // A null mode list means that the form is not built yet, and there is nothing to label.
    if (!m_mode)
        return;
    m_colorize->setText(FormText(kForm, "Colorize"));
    static const char* const modes[7] = {
        QT_TRANSLATE_NOOP("Adj_HueSaturation", "Master"),  QT_TRANSLATE_NOOP("Adj_HueSaturation", "Reds"),
        QT_TRANSLATE_NOOP("Adj_HueSaturation", "Yellows"), QT_TRANSLATE_NOOP("Adj_HueSaturation", "Greens"),
        QT_TRANSLATE_NOOP("Adj_HueSaturation", "Cyans"),   QT_TRANSLATE_NOOP("Adj_HueSaturation", "Blues"),
        QT_TRANSLATE_NOOP("Adj_HueSaturation", "Magentas")};
    {
        const QSignalBlocker block(m_mode);
        // The texts are replaced in place, so the item data and the selected range survive a
        // change of language.
        for (int i = 0; i < 7 && i < m_mode->count(); ++i)
            m_mode->setItemText(i, FormText(kTexts, modes[i]));
    }
    m_colorize->setText(FormText(kTexts, "Colorize"));
    m_hueColorize->setLabel(FormText(kTexts, "HueColorize"));
    m_saturationColorize->setLabel(FormText(kTexts, "SaturationColorize"));
    m_lightnessColorize->setLabel(FormText(kTexts, "LighnessColorize"));
    m_hue->setLabel(FormText(kTexts, "Hue"));
    m_saturation->setLabel(FormText(kTexts, "Saturation"));
    m_lightness->setLabel(FormText(kTexts, "Lighness"));
}

// Switching the range only changes what the sliders show. The record stays as it is, so no update
// is emitted. An index of -1 means that nothing is selected.
void Adj_HueSaturationUI::OnComboBoxChanged(int i)
{
    if (i < 0)
        return;
    const int range = m_mode->itemData(i).toInt();
    if (range < 0 || range > 6)
        return;
    m_range = range;
    SyncControls();
}

// The common exit of the slider slots. A change within the tolerance neither turns the preset into
// a custom one nor starts a render; a real slider step is at least 0.01 and passes.
void Adj_HueSaturationUI::StoreValue(float& field, float value)
{
    if (std::fabs(field - value) <= 1e-6f)
        return;
    field = value;
    SetCustomPreset();
    emit DefferedUpdate();
}

// Depends on sender() to tell the rows apart, so it works only as a slot of these three rows; a
// direct call would store nothing.
void Adj_HueSaturationUI::OnParamChanged(int v)
{
    HueRange& r = m_working.ranges[size_t(m_range)];
    if (sender() == m_hue) {
        // The slider runs from -180 to 180 and its bar begins with red, so adding 180 gives the
        // colour under the handle: -60 becomes 120, green.
        m_saturation->setSliderColors({QColor(128, 128, 128), HueToColor(v + 180)});
        StoreValue(r.hue, std::clamp(float(double(v) * kPi / 180.0), float(-kPi), float(kPi)));
    } else if (sender() == m_saturation) {
        StoreValue(r.saturation, std::clamp(float(v) / 100.0f, -1.0f, 1.0f));
    } else if (sender() == m_lightness) {
        StoreValue(r.lightness, std::clamp(float(v) / 100.0f, -1.0f, 1.0f));
    }
}

void Adj_HueSaturationUI::OnParamChangedColorize(int v)
{
    if (sender() == m_hueColorize) {
        // The sum lies between 360 and 720 and HueToColor reduces it, so 120 becomes 480 and then
        // 120 again, green.
        m_saturationColorize->setSliderColors({QColor(128, 128, 128), HueToColor(v + 360)});
        // The colorize hue is kept as degrees divided by 100, not in radians: 240 is stored as
        // 2.4, and 3.6 is the full circle.
        StoreValue(m_working.hueColorize, std::clamp(float(v) / 100.0f, 0.0f, 3.6f));
    } else if (sender() == m_saturationColorize) {
        StoreValue(m_working.saturationColorize, std::clamp(float(v) / 100.0f, 0.0f, 1.0f));
    } else if (sender() == m_lightnessColorize) {
        StoreValue(m_working.lightnessColorize, std::clamp(float(v) / 100.0f, -1.0f, 1.0f));
    }
}

void Adj_HueSaturationUI::OnParamChbColorize()
{
    m_working.colorize = m_colorize->isChecked();
    OnParamChbColorizeChecked();
    SetCustomPreset();
    emit DefferedUpdate();
}

// Shared by set-up, SyncControls and the user's click. It emits nothing, so the click handler has
// to send the update itself.
void Adj_HueSaturationUI::OnParamChbColorizeChecked()
{
    const bool on = m_colorize->isChecked();
    m_working.colorize = on;
    for (GUI::Param* row : {m_hue, m_saturation, m_lightness})
        row->setVisible(!on);
    for (GUI::Param* row : {m_hueColorize, m_saturationColorize, m_lightnessColorize})
        row->setVisible(on);
    // Colorize has a single set of values for all hues, so choosing a range has no meaning while
    // it is on.
    m_mode->setEnabled(!on);
}

// The Master range has no borders to move. For the others all four borders are rewritten together,
// whichever one was dragged.
void Adj_HueSaturationUI::OnRangeChanged()
{
    if (m_range == 0)
        return;
    const std::array<float, 4> p = m_rangeSelector->Values();
    HueRange& r = m_working.ranges[size_t(m_range)];
    // Strip position to radians: 0.75 gives 1.5 pi - pi, which is a quarter turn.
    auto angle = [](float v) { return float(double(v) * 2 * kPi - kPi); };
    r.pH0 = angle(p[0]), r.pH1 = angle(p[1]), r.pH2 = angle(p[2]), r.pH3 = angle(p[3]);
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_HueSaturationUI::StoreWorking(Adjustment& live)
{
    // The comparison below reads the live params, so the base class has to store the record first.
    RecordPanel::StoreWorking(live);
    // The result strip follows the Master values of the previewed record.
    auto entry = CacheEntry(m_cache);
    const auto* x = dynamic_cast<const Adjustment_HueSaturation*>(&live);
    // Rebuilding and repainting happen only when the params differ from those the table was made
    // for. The table must be filled before painting, because the painter reads nothing else.
    if (entry && x && !entry->params.Equals(x->params)) {
        entry->params = x->params;
        entry->FillHueTable();
        PaintResultColors();
    }
}

void Adj_HueSaturationUI::PaintResultColors()
{
    auto entry = CacheEntry(m_cache);
    if (!entry)
        return;
    // One column for each of the table's steps 0 to 1024, with three floats per step.
    QPixmap strip(1025, 8);
    QPainter p(&strip);
    for (int i = 0; i <= 1024; ++i) {
        const float* step = &entry->table[size_t(i) * 3];
        // The shift in radians becomes a fraction of a turn and is added to the column's own hue.
        // Column 768 with a shift of pi gives 0.75 + 0.5 = 1.25, which wraps to 0.25.
        float hue = float(double(step[0]) / (2 * kPi) + double(i) * (1.0 / 1024));
        if (hue > 1)
            hue -= 1;
        if (hue < 0)
            hue += 1;
        // An unshifted hue is already fully saturated, so a positive shift changes nothing here; a
        // shift of -0.5 gives about 0.65.
        const float s = std::clamp(1.0f + 0.70710677f * step[1], 0.0f, 1.0f);
        // No shift gives half brightness, -1 gives black and +1 gives full brightness.
        const float v = std::clamp(0.5f + 0.5f * step[2], 0.0f, 1.0f);
        p.setPen(QColor::fromHsvF(double(std::clamp(hue, 0.0f, 1.0f)), double(s), double(v)));
        p.drawLine(i, 0, i, 8);
    }
    // Painting has to be finished before the label takes the pixmap.
    p.end();
    m_result->setPixmap(strip);
}

void Adj_HueSaturationUI::showEvent(QShowEvent* event)
{
    RecordPanel::showEvent(event);
    // The reference strip never changes, so it is drawn on the first show only; later shows stop
    // here.
    if (!m_origin || !m_origin->pixmap(Qt::ReturnByValue).isNull())
        return;
    QPixmap strip(1025, 8);
    QPainter p(&strip);
    for (int i = 0; i <= 1024; ++i) {
        // Half brightness matches what PaintResultColors yields for an unshifted hue, so both
        // strips look alike under neutral settings.
        p.setPen(QColor::fromHsvF(double(i) / 1025.0, 1.0, 0.5));
        p.drawLine(i, 0, i, 8);
    }
    p.end();
    m_origin->setPixmap(strip);
    m_result->setPixmap(strip);
}

void Adj_HueSaturationUI::OnRestoreDefaults()
{
    // A record that is already at its defaults causes no new render.
    if (WorkingIsDefault())
        return;
    ResetWorking();
    SyncControls();
    ShowPreset(QStringLiteral("Default"));
    emit DefferedUpdate();
}

void Adj_HueSaturationUI::Preset_Activated(QString key)
{
    Presets::Preset::ptr_t p;
    // The name "Default", an absent store and an unknown key all leave p empty and end in a reset
    // to defaults.
    if (key != QLatin1String("Default") && Store())
        p = Store()->Find(key);
    if (p)
        TakePreset(*p);
    else
        ResetWorking();
    // The new record may have its changes in another range than the one on show, so the range is
    // chosen again before the controls are filled.
    m_range = FirstModifiedRange(m_working);
    SyncControls();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
