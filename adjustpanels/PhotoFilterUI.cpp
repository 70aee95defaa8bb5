/*
 * Edits a photo filter record, m_working, through two radio buttons, a filter list, a colour
 * button, a strength row and a check box. SetUpForm builds the widgets and connects them last;
 * ShowWorking copies the record into them, and the handlers bring edits back. Each handler stops
 * when its widget agrees with the record, which keeps ShowWorking from being taken for an edit. A
 * real edit is stored first and then announced through Changed.
 */
#include "adjustpanels/PhotoFilterUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "PhotoFilter";
}

// The position in this table is the number kept in filterColor and saved with a record: 14 means
// "Sepia". Reordering the entries would change what saved records select. The macro only marks the
// texts for translation; RetranslateTexts looks them up.
const char* const PhotoFilterUI::kFilterNames[20] = {
    QT_TRANSLATE_NOOP("PhotoFilter", "Warming Filter (85)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Warming Filter (LBA)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Warming Filter(81)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Cooling Filter (80)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Cooling Filter (LBB)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Cooling Filter (82)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Red"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Orange"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Yellow"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Green"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Cyan"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Blue"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Violet"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Magenta"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Sepia"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Deep Red (85)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Deep Blue (85)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Deep Emerald (85)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Deep Yellow (85)"),
    QT_TRANSLATE_NOOP("PhotoFilter", "Underwater"),
};

// These keys are the stored format and have to match those in Read, spelling and leading
// underscore included.
void PhotoFilterTraits::Write(const Record& r, SettingsGroupRW& g)
{
    g.setValue(QStringLiteral("coef_lightness"), r.strength);
    g.setValue(QStringLiteral("color1"), SettingsGroupRO::WriteColor(r.color));
    g.setValue(QStringLiteral("filterColor"), r.filterColor);
    g.setValue(QStringLiteral("preserve_luminosity"), r.preserveLuminosity);
    g.setValue(QStringLiteral("_IsFilter"), r.isFilter);
}

// Sets all five fields: a key that is absent takes its value from a default record, so nothing of
// the old contents of r survives.
void PhotoFilterTraits::Read(Record& r, const SettingsGroupRO& g)
{
    const Record d;
    r.strength = g.value(QStringLiteral("coef_lightness"), d.strength).toInt();
    // Testing for the key first keeps ReadColor from being given the text of a missing entry.
    r.color = g.contains(QStringLiteral("color1"))
                  ? SettingsGroupRO::ReadColor(g.value(QStringLiteral("color1")).toString())
                  : d.color;
    // Any stored transparency is dropped. Alpha counts when QColor values are compared, so a
    // differing one would make equal shades look unequal.
    r.color.setAlpha(255);
    r.filterColor = g.value(QStringLiteral("filterColor"), d.filterColor).toInt();
    r.preserveLuminosity = g.value(QStringLiteral("preserve_luminosity"), d.preserveLuminosity).toBool();
    r.isFilter = g.value(QStringLiteral("_IsFilter"), d.isFilter).toBool();
}

PhotoFilterUI::PhotoFilterUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::PhotoFilter) {}

PhotoFilterUI::~PhotoFilterUI() = default;

void PhotoFilterUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(321, 124), "verticalLayout", "verticalLayout_4", -1,
                                       QMargins(7, -1, 7, -1), "verticalLayout_3", 6, QMargins(7, 5, 7, -1));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(-1, 0, -1, 0);
    m_rbFilter = new QRadioButton(this);
    m_rbFilter->setObjectName(QStringLiteral("rbFilter"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cbFilter"));
    m_filter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rbColor = new QRadioButton(this);
    m_rbColor->setObjectName(QStringLiteral("rbColor"));
    m_color = new GUI::colorButton(this);
    m_color->setObjectName(QStringLiteral("photoFilterColor"));
    m_color->setMinimumSize(54, 22);
    grid->addWidget(m_rbFilter, 0, 0);
    grid->addWidget(m_filter, 0, 1);
    grid->addWidget(m_rbColor, 1, 0);
    grid->addWidget(m_color, 1, 1);
    // The group makes the two buttons exclusive and reports both through one idToggled signal.
    m_group = new QButtonGroup(this);
    m_group->setObjectName(QStringLiteral("bgFilterColor"));
    m_group->addButton(m_rbFilter);
    m_group->addButton(m_rbColor);
    h.body->addLayout(grid);
    auto* strengthRow = new QHBoxLayout;
    strengthRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_strength = new GUI::Param(this);
    m_strength->setObjectName(QStringLiteral("vCoefLightness"));
    strengthRow->addWidget(m_strength);
    h.body->addLayout(strengthRow);
    auto* preserveRow = new QHBoxLayout;
    preserveRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_preserve = new QCheckBox(this);
    m_preserve->setObjectName(QStringLiteral("chbPerserveLuminocity"));
    m_preserve->setIconSize(QSize(0, 0));
    preserveRow->addWidget(m_preserve);
    preserveRow->addStretch(1);
    h.body->addLayout(preserveRow);
    FramePanel(h.presets);
    // The set-up reads the working settings before start copies the
    // owner's (so: the defaults).
    m_strength->setRange(1, 100);
    m_rbFilter->setChecked(m_working.isFilter);
    m_rbColor->setChecked(!m_working.isFilter);
    // Set by hand because the handler is not connected yet, and it will not run later if the radio
    // choice stays as it is.
    m_filter->setEnabled(m_working.isFilter);
    m_color->setEnabled(!m_working.isFilter);
    m_filter->clear();
    // Items start without text and carry their filter number as data, which RetranslateTexts uses
    // to find them. It must therefore run after this loop.
    for (int i = 0; i < 20; ++i)
        m_filter->addItem(QString(), i);
    RetranslateTexts();
    // Connected only now because the set-up itself changes values: adding the first item to an
    // empty combo, for one, moves its index from -1 to 0 and signals that.
    connect(m_strength, &GUI::Param::valueChanged, this, &PhotoFilterUI::OnCoefLightnessChanged);
    connect(m_group, &QButtonGroup::idToggled, this, &PhotoFilterUI::OnrbFilterOrColorChanged);
    connect(m_color, &GUI::colorButton::valueChanged, this, &PhotoFilterUI::OnColorChanged);
    connect(m_filter, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PhotoFilterUI::OnPositionChanged);
    connect(m_preserve, &QCheckBox::stateChanged, this, &PhotoFilterUI::OnchbPerserveLuminocityChanged);
}

void PhotoFilterUI::ShowWorking()
{
    // Unblocked: each handler finds its field equal and only the radio
    // switch sets the enabled states.
    m_rbFilter->setChecked(m_working.isFilter);
    // Needed as well as the line before: an exclusive group ignores unchecking its checked button,
    // so going from filter to colour happens only when this one is checked.
    m_rbColor->setChecked(!m_working.isFilter);
    m_strength->setValue(m_working.strength);
    // Rows were added in the order 0 to 19, so a filter number is also its row.
    m_filter->setCurrentIndex(m_working.filterColor);
    m_preserve->setChecked(m_working.preserveLuminosity);
    m_color->setColor(m_working.color);
}

void PhotoFilterUI::RetranslateTexts()
{
    // The widgets are null until SetUpForm has run; the first one stands for them all.
    if (!m_rbFilter)
        return;
    setWindowTitle(FormText(kForm, "Form"));
    m_rbFilter->setText(FormText(kForm, "Filter"));
    m_rbColor->setText(FormText(kForm, "Color"));
    m_color->setStatusTip(FormText(kForm, "outlineForeground_HINT"));
    m_strength->setLabel(FormText(kForm, "Lightness Coefficient"));
    m_preserve->setText(FormText(kForm, "Preserve Luminocity"));
    // Renaming in place keeps the selection. Clearing and refilling the list would move the index
    // and run OnPositionChanged.
    for (int i = 0; i < 20; ++i) {
        const int at = m_filter->findData(i);
        if (at >= 0)
            m_filter->setItemText(at, FormText("PhotoFilter", kFilterNames[i]));
    }
}

// Callers store the new value in m_working first, so the record is already up to date when the
// signal goes out.
void PhotoFilterUI::Changed()
{
    SetCustomPreset();
    emit DefferedUpdate();
}

void PhotoFilterUI::OnCoefLightnessChanged(int v)
{
    if (v == m_working.strength)
        return;
    m_working.strength = v;
    Changed();
}

void PhotoFilterUI::OnrbFilterOrColorChanged(int, bool)
{
    // The group reports a switch twice (off, then on): the enabled states
    // follow the field as it is at each call.
    m_filter->setEnabled(m_working.isFilter);
    // Example, a click from filter to colour: the first call still sees isFilter true and leaves
    // the list enabled, then stores false and calls Changed. The second call sees false, disables
    // the list, enables the colour button and returns because the values now agree.
    m_color->setEnabled(!m_working.isFilter);
    const bool isFilter = m_rbFilter->isChecked();
    if (isFilter == m_working.isFilter)
        return;
    m_working.isFilter = isFilter;
    Changed();
}

void PhotoFilterUI::OnColorChanged(int)
{
    // The signal's argument is not used; the button is asked for the full colour. QColor equality
    // also covers alpha and the colour model, so the same shade in HSV form counts as a change.
    const QColor c = m_color->color();
    if (c == m_working.color)
        return;
    m_working.color = c;
    Changed();
}

void PhotoFilterUI::OnPositionChanged(int i)
{
    if (i == m_working.filterColor)
        return;
    m_working.filterColor = i;
    Changed();
}

void PhotoFilterUI::OnchbPerserveLuminocityChanged(int)
{
    // Read from the box as a bool to match the field, instead of using the signal's integer state.
    const bool on = m_preserve->isChecked();
    if (on == m_working.preserveLuminosity)
        return;
    m_working.preserveLuminosity = on;
    Changed();
}

} // namespace Zorpa::Document
