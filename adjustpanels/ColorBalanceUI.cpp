/*
 * Nine tone shifts and one switch, held in m_working, are edited through three tabs of three rows.
 * One flat index from 0 to 8 ties together the record fields, the stored keys, the object names
 * and the rows, and Amount translates it to a field. ShowWorking writes the record to the rows
 * with their signals blocked, and OnColorChanged reads the rows back. SetUpForm looks up the
 * document's channels once, and the result decides the labels, the slider colours and which rows
 * are visible.
 */
#include "adjustpanels/ColorBalanceUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/Param.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {

constexpr const char* kForm = "ColorBalance";
// The order is the flat index of Amount, tone range first and colour pair second: entry 7 belongs
// to highlights[1]. Presets are stored under these strings, so a changed spelling would no longer
// find saved values.
const char* const kKeys[9] = {"Shadows_Cyan_Red",    "Shadows_Magenta_Green",    "Shadows_Yellow_Blue",
                              "Midtones_Cyan_Red",   "Midtones_Magenta_Green",   "Midtones_Yellow_Blue",
                              "Highlights_Cyan_Red", "Highlights_Magenta_Green", "Highlights_Yellow_Blue"};
const char* const kRowNames[9] = {"ap_cr1", "ap_mg1", "ap_yb1", "ap_cr2", "ap_mg2",
                                  "ap_yb2", "ap_cr3", "ap_mg3", "ap_yb3"};

// Splits the flat index into groups of three: 4 gives midtones[1] and 8 gives highlights[2]. The
// index must lie in 0 to 8, as nothing is checked here. The result is a reference so that Read and
// OnColorChanged can assign through it.
int32_t& Amount(ColorBalanceParams& p, int i)
{
    return i < 3 ? p.shadows[i] : i < 6 ? p.midtones[i - 3] : p.highlights[i - 6];
}
// The cast selects the overload above; without it this function would call itself endlessly.
// Returning a copy keeps the const record untouched.
int32_t Amount(const ColorBalanceParams& p, int i) { return Amount(const_cast<ColorBalanceParams&>(p), i); }

} // namespace

bool ColorBalanceTraits::Equal(const Record& a, const Record& b)
{
    for (int i = 0; i < 9; ++i)
        if (Amount(a, i) != Amount(b, i))
            return false;
    return a.preserveLuminosity == b.preserveLuminosity;
}

void ColorBalanceTraits::Write(const Record& r, SettingsGroupRW& g)
{
    for (int i = 0; i < 9; ++i)
        g.setValue(QString::fromLatin1(kKeys[i]), Amount(r, i));
    // This spelling is part of the stored format and must match the key in Read, or the switch
    // would come back as false.
    g.setValue(QStringLiteral("Preserve_Luminocity"), r.preserveLuminosity);
}

void ColorBalanceTraits::Read(Record& r, const SettingsGroupRO& g)
{
    // A missing key yields 0, and a missing switch yields false, so the whole record is replaced
    // even when the group holds just some of the keys.
    for (int i = 0; i < 9; ++i)
        Amount(r, i) = g.value(QString::fromLatin1(kKeys[i]), 0).toInt();
    r.preserveLuminosity = g.value(QStringLiteral("Preserve_Luminocity"), false).toBool();
}

ColorBalanceUI::ColorBalanceUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::ColorBalance) {}

ColorBalanceUI::~ColorBalanceUI() = default;

void ColorBalanceUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(321, 146), "verticalLayout", "verticalLayout_2", -1,
                                       QMargins(7, 0, 7, -1), nullptr, 0, QMargins());
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_4"));
    auto* frameBox = new QVBoxLayout(frame);
    frameBox->setObjectName(QStringLiteral("verticalLayout_8"));
    frameBox->setSpacing(0);
    frameBox->setContentsMargins(1, 5, 0, 0);
    m_tabs = new QTabWidget(frame);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setProperty("AllTabs", true);
    frameBox->addWidget(m_tabs);
    const char* pages[3] = {"tab", "tab_2", "tab_3"};
    const char* outer[3] = {"verticalLayout_4", "verticalLayout_5", "verticalLayout_6"};
    const char* inner[3] = {"verticalLayout_3", "verticalLayout_7", "verticalLayout_9"};
    // A page starts without a parent and gets one from addTab. With t = 2 and k = 1 the row lands
    // in m_rows[7], the same place that Amount maps to highlights[1].
    for (int t = 0; t < 3; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(pages[t]));
        auto* o = new QVBoxLayout(page);
        o->setObjectName(QString::fromLatin1(outer[t]));
        o->setSpacing(4);
        o->setContentsMargins(2, 4, 2, 4);
        auto* in = new QVBoxLayout;
        in->setObjectName(QString::fromLatin1(inner[t]));
        in->setContentsMargins(7, 2, 7, -1);
        for (int k = 0; k < 3; ++k) {
            auto* row = new GUI::Param(page);
            row->setObjectName(QString::fromLatin1(kRowNames[t * 3 + k]));
            in->addWidget(row);
            m_rows[t * 3 + k] = row;
        }
        o->addLayout(in);
        m_tabs->addTab(page, QString());
    }
    m_tabs->setCurrentIndex(0);
    h.layout->addWidget(frame);
    auto* preserveRow = new QHBoxLayout;
    preserveRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    preserveRow->setContentsMargins(7, 4, 7, -1);
    m_preserve = new QCheckBox(this);
    m_preserve->setObjectName(QStringLiteral("chbPerserveLuminocity"));
    m_preserve->setIconSize(QSize(0, 0));
    preserveRow->addWidget(m_preserve);
    preserveRow->addStretch(1);
    h.layout->addLayout(preserveRow);
    FramePanel(h.presets);

    Style::SetStyledShape(m_tabs, QStringLiteral("BorderOver"));
    m_tabs->setCurrentIndex(0);
    m_tabs->setTabPosition(Style::IsModernStyle() ? QTabWidget::North : QTabWidget::South);
    m_tabs->setUsesScrollButtons(false);
    // Must be set before the loop below and before RetranslateTexts, since both read it.
    m_lab = DocumentChannels() == DataStorage::kColorsLab;
    for (int i = 0; i < 9; ++i) {
        GUI::Param* row = m_rows[i];
        row->setRange(-100, 100);
        // The remainder picks the colour pair whatever the tone range: i = 5 gives 2, the
        // yellow-blue pair of the midtones. In Lab the two visible pairs swap their end colours,
        // in step with the labels in RetranslateTexts.
        switch (i % 3) {
        case 0:
            row->setSliderColors({QColor(Qt::cyan), QColor(Qt::red)});
            // A hidden row still takes part in the loops over the nine rows, so ShowWorking fills
            // it and OnColorChanged carries its amount along.
            row->setVisible(!m_lab);
            break;
        case 1:
            row->setSliderColors(m_lab ? std::initializer_list<QColor>{QColor(Qt::green), QColor(Qt::magenta)}
                                       : std::initializer_list<QColor>{QColor(Qt::magenta), QColor(Qt::green)});
            break;
        default:
            row->setSliderColors(m_lab ? std::initializer_list<QColor>{QColor(Qt::blue), QColor(Qt::yellow)}
                                       : std::initializer_list<QColor>{QColor(Qt::yellow), QColor(Qt::blue)});
            break;
        }
        connect(row, &GUI::Param::valueChanged, this, &ColorBalanceUI::OnColorChanged);
    }
    // The clicked signal is not sent by setChecked, so ShowWorking needs no blocker for this box.
    connect(m_preserve, &QCheckBox::clicked, this, &ColorBalanceUI::OnchbPerserveLuminocityChanged);
    RetranslateTexts();
}

void ColorBalanceUI::ShowWorking()
{
    m_preserve->setChecked(m_working.preserveLuminosity);
    for (int i = 0; i < 9; ++i) {
        // OnColorChanged copies the nine rows at once. If the first setValue reached it, the rows
        // not yet updated would overwrite the new record with their old values. Restoring the
        // earlier state keeps a block set by a caller in force.
        const bool was = m_rows[i]->blockSignals(true);
        m_rows[i]->setValue(Amount(m_working, i));
        m_rows[i]->blockSignals(was);
    }
}

void ColorBalanceUI::RetranslateTexts()
{
    // Null before SetUpForm; the call made there comes last, when the rows and the check box exist
    // too.
    if (!m_tabs)
        return;
    m_tabs->setTabText(0, FormText(kForm, "Shadows"));
    m_tabs->setTabText(1, FormText(kForm, "Midtones"));
    m_tabs->setTabText(2, FormText(kForm, "Highlights"));
    m_preserve->setText(FormText(kForm, "Preserve Luminocity"));
    for (int t = 0; t < 3; ++t) {
        m_rows[t * 3]->setLabel(FormText(kForm, "Cyan Red"));
        m_rows[t * 3 + 1]->setLabel(FormText(kForm, m_lab ? "Green Magenta" : "Magenta Green"));
        m_rows[t * 3 + 2]->setLabel(FormText(kForm, m_lab ? "Blue Yellow" : "Yellow Blue"));
    }
}

void ColorBalanceUI::OnColorChanged()
{
    // Every row change replaces all nine amounts by the rows' values (no
    // test for an unchanged value).
    for (int i = 0; i < 9; ++i)
        Amount(m_working, i) = m_rows[i]->value();
    SetCustomPreset();
    emit DefferedUpdate();
}

void ColorBalanceUI::OnchbPerserveLuminocityChanged()
{
    const bool on = m_preserve->isChecked();
    if (on == m_working.preserveLuminosity)
        return;
    m_working.preserveLuminosity = on;
    SetCustomPreset();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
