/*
 * Edits the ink shifts of one colour range at a time, plus a switch that belongs to the whole
 * record. Data runs both ways between the controls and m_working: ShowWorking copies the record
 * into the controls with their signals blocked, and OnParameterChanged copies the controls back
 * and asks for an update. m_range is shared by both directions, so it has to name the new range
 * before ShowWorking runs. SetUpForm must come first, since it creates the widgets the other
 * methods use.
 */
#include "adjustpanels/SelectiveColorUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "SelectiveColorUIClass";
// The position in this table is the combo box index and becomes m_range, so the order must match
// the one m_working.Range() expects. The macro only marks the words for translation;
// RetranslateTexts looks them up.
const char* const kTones[9] = {
    QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Reds"),   QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Yellows"),
    QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Greens"), QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Cyans"),
    QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Blues"),  QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Magentas"),
    QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Whites"), QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Neutrals"),
    QT_TRANSLATE_NOOP("SelectiveColorUIClass", "Blacks"),
};
// Row i, caption i and shift i of a range belong together, so these two tables must keep the order
// of the floats behind Range().
const char* const kRowNames[4] = {"paramCyan", "paramMagenta", "paramYellow", "paramBlack"};
const char* const kCaptions[4] = {"Cyan", "Magenta", "Yallow", "Black"};
} // namespace

SelectiveColorUI::SelectiveColorUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::SelectiveColor) {}

SelectiveColorUI::~SelectiveColorUI() = default;

// Rounding is needed because most percentages have no exact float: 0.29f times 100 is about
// 28.999999, which a plain cast would turn into 28 instead of 29.
int SelectiveColorUI::PercentOf(float shift) { return RoundHalfAwayToInt(double(shift) * 100.0); }

void SelectiveColorUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(376, 127), "verticalLayout", "verticalLayout_2", 6,
                                       QMargins(7, -1, 7, -1), nullptr, 0, QMargins());
    setWindowTitle(QStringLiteral("SelectiveColor"));
    auto* toneRow = new QHBoxLayout;
    toneRow->setObjectName(QStringLiteral("horizontalLayout"));
    toneRow->setSpacing(6);
    toneRow->setContentsMargins(7, 4, 7, 5);
    m_toneLabel = new QLabel(this);
    m_toneLabel->setObjectName(QStringLiteral("label_tone"));
    m_tone = new QComboBox(this);
    m_tone->setObjectName(QStringLiteral("cbTone"));
    m_tone->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toneRow->addWidget(m_toneLabel);
    toneRow->addWidget(m_tone);
    toneRow->addStretch(1);
    h.layout->addLayout(toneRow);
    auto* rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(6);
    rows->setContentsMargins(7, -1, 7, -1);
    for (int i = 0; i < 4; ++i) {
        m_rows[i] = new GUI::Param(this);
        m_rows[i]->setObjectName(QString::fromLatin1(kRowNames[i]));
        rows->addWidget(m_rows[i]);
    }
    h.layout->addLayout(rows);
    auto* relativeRow = new QHBoxLayout;
    relativeRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    relativeRow->setSpacing(6);
    relativeRow->setContentsMargins(7, 5, 7, 0);
    m_relative = new QCheckBox(this);
    m_relative->setObjectName(QStringLiteral("cBoxRealtive"));
    m_relative->setLayoutDirection(Qt::RightToLeft);
    m_relative->setChecked(true);
    m_relativeLabel = new QLabel(this);
    m_relativeLabel->setObjectName(QStringLiteral("label"));
    relativeRow->addWidget(m_relative);
    relativeRow->addWidget(m_relativeLabel);
    relativeRow->addStretch(1);
    h.layout->addLayout(relativeRow);
    // The texts are filled in before any signal is connected, so the first filling of the tone
    // list does not reach OnComboBoxChanged.
    RetranslateTexts();
    FramePanel(h.presets);
    for (GUI::Param* row : m_rows) {
        const bool was = row->blockSignals(true);
        // A row of -100 to 100 stands for a stored shift of -1 to 1.
        row->setRange(-100, 100);
        row->blockSignals(was);
    }
    connect(m_tone, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SelectiveColorUI::OnComboBoxChanged);
    connect(m_relative, &QCheckBox::stateChanged, this, &SelectiveColorUI::OnParameterChanged);
    for (GUI::Param* row : m_rows)
        connect(row, &GUI::Param::valueChanged, this, &SelectiveColorUI::OnParameterChanged);
}

void SelectiveColorUI::ShowWorking()
{
    {
        // Without the block, setChecked would run OnParameterChanged while the rows still show the
        // previous range, and their values would be written into the range now selected. The rows
        // below are blocked for the same reason: after the first setValue the other three would
        // still hold old numbers. Putting back the former state, not false, respects a block set
        // by a caller.
        const bool was = m_relative->blockSignals(true);
        m_relative->setChecked(m_working.relative);
        m_relative->blockSignals(was);
    }
    const float* range = m_working.Range(m_range);
    for (int i = 0; i < 4; ++i) {
        const bool was = m_rows[i]->blockSignals(true);
        m_rows[i]->setValue(PercentOf(range[i]));
        m_rows[i]->blockSignals(was);
    }
}

void SelectiveColorUI::RetranslateTexts()
{
    // The widgets are made together in SetUpForm, so this one test covers them all when the call
    // comes before the form exists.
    if (!m_tone)
        return;
    m_toneLabel->setText(FormText(kForm, "Tone"));
    m_relativeLabel->setText(FormText(kForm, "Relative"));
    m_relative->setText(QString());
    for (int i = 0; i < 4; ++i)
        m_rows[i]->setLabel(FormText(kForm, kCaptions[i]));
    // The refill reports no selection (-1) before it reports the first item;
    // OnComboBoxChanged ignores the -1.
    m_tone->clear();
    // Adding the first item to the empty list selects it, so once the signal is connected a change
    // of language takes the panel back to Reds and m_range to 0.
    for (const char* tone : kTones)
        m_tone->addItem(FormText(kForm, tone));
}

void SelectiveColorUI::OnComboBoxChanged(int index)
{
    if (index < 0 || index > 8)
        return;
    m_range = index;
    ShowWorking();
}

void SelectiveColorUI::OnParameterChanged(int)
{
    // The pointer leads to the four shifts of the selected range, so the other eight ranges stay
    // as they are.
    float* range = m_working.Range(m_range);
    // All rows are read whichever control sent the signal, which is why the argument is ignored. A
    // row at 35 is stored as 0.35f, and PercentOf turns it back into 35.
    for (int i = 0; i < 4; ++i)
        range[i] = float(m_rows[i]->value()) / 100.0f;
    m_working.relative = m_relative->isChecked();
    SetCustomPreset();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
