#include "editor/OptionsUI.h"

#include "core/ApplicationHooks.h"
#include "core/Locations.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "editor/PluginUI.h"
#include "effects/packs/PackManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("OptionsUIClass", text); }

// The pack manager's default: the writable folder of the frame-pack location.
QString DefaultPackFolder()
{
    try {
        return PackManager::DefaultPackFolder();
    } catch (...) {
        return QString();
    }
}

} // namespace

OptionsUI::OptionsUI(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsUI"));
    setWindowTitle(Tr("Preferences"));
    auto* form = new QFormLayout;
    langCombo = new QComboBox(this);
    langCombo->setObjectName(QStringLiteral("langCombo"));
    form->addRow(Tr("Language"), langCombo);
    scaleCombo = new QComboBox(this);
    scaleCombo->setObjectName(QStringLiteral("scaleCombo"));
    form->addRow(Tr("Interface Scale"), scaleCombo);
    styleCombo = new QComboBox(this);
    styleCombo->setObjectName(QStringLiteral("styleCombo"));
    form->addRow(Tr("Interface Theme"), styleCombo);
    autorun = new QCheckBox(Tr("Autorun after each changing"), this);
    autorun->setObjectName(QStringLiteral("chkAutoRun"));
    form->addRow(autorun);
    recentCount = new QSpinBox(this);
    recentCount->setObjectName(QStringLiteral("sboxRecent"));
    recentCount->setRange(5, 30);
    form->addRow(Tr("Recent Files"), recentCount);
    lockTopPanel = new QCheckBox(Tr("Lock the Control Panel"), this);
    lockTopPanel->setObjectName(QStringLiteral("chkLockTopPanel"));
    form->addRow(lockTopPanel);
    frameZoomFit = new QCheckBox(Tr("Zoom fit after frame select"), this);
    frameZoomFit->setObjectName(QStringLiteral("chkFrameZoomFit"));
    form->addRow(frameZoomFit);
    auto* packRow = new QWidget(this);
    auto* ph = new QHBoxLayout(packRow);
    ph->setContentsMargins(0, 0, 0, 0);
    packFolder = new QLineEdit(packRow);
    packFolder->setObjectName(QStringLiteral("lblPackFolder"));
    auto* browse = new QPushButton(Tr("Browse..."), packRow);
    ph->addWidget(packFolder, 1);
    ph->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, Tr("Select Pack Folder"), packFolder->text());
        if (!d.isEmpty())
            packFolder->setText(d);
    });
    form->addRow(Tr("Set Frame Packs Folder"), packRow);
    hints = new QComboBox(this);
    hints->setObjectName(QStringLiteral("hintsCombo"));
    hints->addItem(Tr("Under Settings Panel"), QStringLiteral("right"));
    hints->addItem(Tr("Under Image Window"), QStringLiteral("left"));
    hints->addItem(Tr("Hide"), QStringLiteral("hide"));
    form->addRow(Tr("Hints"), hints);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(Tr("Default"), this);
    auto* ok = new QPushButton(Tr("OK"), this);
    auto* cancel = new QPushButton(Tr("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(reset, &QPushButton::clicked, this, &OptionsUI::ResetToDefaults);
    connect(ok, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    Load();
}

void OptionsUI::Load()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    if (auto* app = Zorpa::ZorpaApplication::instance()) {
        app->FillLanguageCombo(langCombo);
    } else {
        // Without the application object only the running language is known.
        langCombo->clear();
        langCombo->addItem(QStringLiteral("English"), QStringLiteral("en"));
        langCombo->setEnabled(false);
    }
    Zorpa::Style::FillStyleChoices(styleCombo);
    Zorpa::Style::FillScaleChoices(scaleCombo);
    themeAtOpen_ = styleCombo->currentData().toString();
    scaleAtOpen_ = scaleCombo->currentData();
    autorun->setChecked(root.value(QStringLiteral("autorun"), true).toBool());
    recentCount->setValue(root.value(QStringLiteral("recentCount"), 10).toInt());
    lockTopPanel->setChecked(root.value(QStringLiteral("Topbar/LockPanel"), true).toBool());
    frameZoomFit->setChecked(root.value(QStringLiteral("frameZoomFit"), true).toBool());
    packFolder->setText(root.value(QStringLiteral("packFolder"), DefaultPackFolder()).toString());
    const int h = hints->findData(root.value(QStringLiteral("showHints"), QStringLiteral("right")).toString());
    hints->setCurrentIndex(h < 0 ? 2 : h);
}

bool OptionsUI::StyleChanged() const
{
    bool ok1 = false;
    bool ok2 = false;
    const double now = scaleCombo->currentData().toDouble(&ok1);
    const double then = scaleAtOpen_.toDouble(&ok2);
    return styleCombo->currentData().toString() != themeAtOpen_ || !ok1 || !ok2 || now != then;
}

void OptionsUI::Store() const
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    if (auto* app = Zorpa::ZorpaApplication::instance())
        if (langCombo->currentIndex() >= 0)
            app->switchLanguage(langCombo->currentData().toString());
    const QString theme = styleCombo->currentData().toString();
    root.setValue(QStringLiteral("Style"), theme);
    root.setValue(QStringLiteral("UIScale"), scaleCombo->currentData());
    if (StyleChanged() && !theme.isEmpty()) {
        const Zorpa::ApplicationHooks& hooks = Zorpa::GetApplicationHooks();
        if (hooks.createStyle && hooks.setStyleScale)
            hooks.setStyleScale(hooks.createStyle(theme), scaleCombo->currentData().toDouble());
    }
    root.setValue(QStringLiteral("autorun"), autorun->isChecked());
    root.setValue(QStringLiteral("recentCount"), recentCount->value());
    root.setValue(QStringLiteral("Topbar/LockPanel"), lockTopPanel->isChecked());
    root.setValue(QStringLiteral("frameZoomFit"), frameZoomFit->isChecked());
    root.setValue(QStringLiteral("packFolder"), packFolder->text());
    root.setValue(QStringLiteral("showHints"), hints->currentData().toString());
    if (!packFolder->text().isEmpty())
        QDir().mkpath(packFolder->text());
}

void OptionsUI::ResetToDefaults()
{
    const int style = styleCombo->findData(Zorpa::Style::DefaultStyleName());
    if (style >= 0)
        styleCombo->setCurrentIndex(style);
    scaleCombo->setCurrentIndex(0);
    autorun->setChecked(true);
    recentCount->setValue(10);
    lockTopPanel->setChecked(true);
    frameZoomFit->setChecked(true);
    packFolder->setText(DefaultPackFolder());
    hints->setCurrentIndex(0);
}
