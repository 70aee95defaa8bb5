/*
 * Edits a private copy of the auto correction options through radio buttons, spin boxes and a
 * check box built in code. Signals from the option controls lead to OnParamChanged_Private, which
 * rereads the algorithm and both clip values together into m_options and emits parametersChanged.
 * ShowOptions carries values the other way, from m_options to the controls. The save-as-defaults
 * tick is kept apart from the options and is recorded without that signal.
 */
#include "adjustpanels/ACCOptionsDlg.h"

#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
// The context is the bare class name, while QObject::tr would use the name with its namespaces, so
// translation entries must sit under "ACCOptionsDlg". Without a matching entry the source text
// comes back.
QString Tr(const char* text) { return QCoreApplication::translate("ACCOptionsDlg", text); }
} // namespace

ACCOptionsDlg::ACCOptionsDlg(const ACCOptions& options, QWidget* parent, bool allowAlgorithms)
    : QDialog(parent), m_options(options), m_allowAlgorithms(allowAlgorithms)
{
    setObjectName(QStringLiteral("ACCOptionsDlg"));
    auto* root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_4"));
    m_algorithms = new QGroupBox(this);
    m_algorithms->setObjectName(QStringLiteral("gbAlgorithms"));
    auto* algorithms = new QVBoxLayout(m_algorithms);
    m_monochromatic = new QRadioButton(m_algorithms);
    m_monochromatic->setObjectName(QStringLiteral("rbMonochromatic"));
    m_perChannel = new QRadioButton(m_algorithms);
    m_perChannel->setObjectName(QStringLiteral("rbPerChannel"));
    algorithms->addWidget(m_monochromatic);
    algorithms->addWidget(m_perChannel);
    root->addWidget(m_algorithms);
    m_clipping = new QGroupBox(this);
    m_clipping->setObjectName(QStringLiteral("groupBox_2"));
    auto* clipping = new QVBoxLayout(m_clipping);
    // Takes the label and box members by reference and fills them in. The box shows percent
    // without scaling: a shadowsClip of 0.5 reads as 0.5%, and the same number is stored back.
    auto clipRow = [&](const char* labelName, QLabel*& label, const char* boxName, ZorpaSpinBoxDbl*& box) {
        auto* row = new QHBoxLayout;
        label = new QLabel(m_clipping);
        label->setObjectName(QString::fromLatin1(labelName));
        box = new ZorpaSpinBoxDbl(m_clipping);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setMaximum(9.99);
        box->setSingleStep(0.01);
        box->setSuffix(QStringLiteral("%"));
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(box);
        clipping->addLayout(row);
    };
    clipRow("lblShadowsClip", m_shadowsLabel, "dsbShadows", m_shadows);
    clipRow("lblHighlightsClip", m_highlightsLabel, "dsbHighlights", m_highlights);
    root->addWidget(m_clipping);
    m_saveDefaults = new QCheckBox(this);
    m_saveDefaults->setObjectName(QStringLiteral("cbSaveAsDefaults"));
    root->addWidget(m_saveDefaults);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    root->addWidget(line);
    auto* buttons = new QHBoxLayout;
    m_restore = new QPushButton(this);
    m_restore->setObjectName(QStringLiteral("btnRestoreDefaults"));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    box->setObjectName(QStringLiteral("dlgButtons"));
    buttons->addWidget(m_restore);
    buttons->addWidget(box);
    root->addLayout(buttons);
    Retranslate();
    // The controls are filled before the connect calls below, so no handler runs meanwhile. Were
    // the radio buttons connected already, their signal would copy spin boxes that are not filled
    // yet into m_options.
    ShowOptions();
    m_algorithms->setEnabled(allowAlgorithms);
    m_algorithms->setVisible(allowAlgorithms);
    // Neither button touches m_options, so after Cancel Options() still returns the edited values.
    // The caller has to look at the dialog's result before using them.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_restore, &QPushButton::clicked, this, &ACCOptionsDlg::OnRestoreDefaults);
    // One click toggles both radio buttons, one off and one on. Both are connected, and
    // OnRbAlgParamChanged passes on just the "on" signal, so a switch is reported once.
    connect(m_monochromatic, &QRadioButton::toggled, this, &ACCOptionsDlg::OnRbAlgParamChanged);
    connect(m_perChannel, &QRadioButton::toggled, this, &ACCOptionsDlg::OnRbAlgParamChanged);
    connect(m_shadows, &ZorpaSpinBoxDbl::valueChanged, this, &ACCOptionsDlg::OnParamChanged_Private);
    connect(m_highlights, &ZorpaSpinBoxDbl::valueChanged, this, &ACCOptionsDlg::OnParamChanged_Private);
    connect(m_saveDefaults, &QCheckBox::toggled, this, &ACCOptionsDlg::OnSaveAsDefaults);
    // Comes after the texts are set and the algorithm group is shown or hidden, since both change
    // the size hint.
    resize(sizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ACCOptionsDlg::~ACCOptionsDlg() = default;

void ACCOptionsDlg::Retranslate()
{
    setWindowTitle(Tr("Auto Color Correction Options"));
    m_algorithms->setTitle(Tr("Algorithms"));
    m_monochromatic->setText(Tr("Enhance Monochromatic Contrast"));
    m_perChannel->setText(Tr("Enhance Per Channel Contrast"));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter in the
    // title.
    m_clipping->setTitle(Tr("Target Colors && Clipping"));
    m_shadowsLabel->setText(Tr("Shadows clip"));
    m_highlightsLabel->setText(Tr("Highlights clip"));
    m_saveDefaults->setText(Tr("Save as defaults"));
    m_restore->setText(Tr("Restore Defaults"));
}

void ACCOptionsDlg::ShowOptions()
{
    // The controls report real changes through their own signals.
    (m_options.algorithm == 1 ? m_monochromatic : m_perChannel)->setChecked(true);
    m_shadows->setValue(double(m_options.shadowsClip));
    m_highlights->setValue(double(m_options.highlightsClip));
    m_saveDefaults->setChecked(m_saveAsDefaults);
}

void ACCOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Posted to the event loop, so parametersChanged goes out after the show event has been
    // handled. Having this as the context object drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, this, &ACCOptionsDlg::OnParamChanged_Private);
}

void ACCOptionsDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void ACCOptionsDlg::OnParamChanged_Private()
{
    // With the algorithm choice disallowed the result is 2 even if the hidden monochromatic button
    // is checked, as it is for options that came in with algorithm 1. Until this first runs,
    // Options() still returns the algorithm passed in.
    m_options.algorithm = (!m_allowAlgorithms || m_perChannel->isChecked()) ? 2 : 1;
    m_options.shadowsClip = float(m_shadows->value());
    m_options.highlightsClip = float(m_highlights->value());
    emit parametersChanged();
}

void ACCOptionsDlg::OnRbAlgParamChanged(bool set)
{
    if (set)
        OnParamChanged_Private();
}

// Stays silent because the tick changes none of the options a listener would read.
void ACCOptionsDlg::OnSaveAsDefaults() { m_saveAsDefaults = m_saveDefaults->isChecked(); }

void ACCOptionsDlg::OnRestoreDefaults()
{
    m_options = ACCOptions();
    m_saveAsDefaults = false;
    ShowOptions();
    OnParamChanged_Private();
}

} // namespace Zorpa::Document
