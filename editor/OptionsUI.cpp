#include "editor/OptionsUI.h"

#include "core/Locations.h"
#include "core/Settings.h"
#include "editor/PluginUI.h"
#include "effects/packs/PackManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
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
        const QString d = QFileDialog::getExistingDirectory(this, Tr("Set Frame Packs Folder"), packFolder->text());
        if (!d.isEmpty())
            packFolder->setText(d);
    });
    form->addRow(Tr("Set Frame Packs Folder"), packRow);
    hints = new QComboBox(this);
    hints->setObjectName(QStringLiteral("hintsCombo"));
    hints->addItem(Tr("Right"), QStringLiteral("right"));
    hints->addItem(Tr("Left"), QStringLiteral("left"));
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
    autorun->setChecked(root.value(QStringLiteral("autorun"), true).toBool());
    recentCount->setValue(root.value(QStringLiteral("recentCount"), 10).toInt());
    lockTopPanel->setChecked(root.value(QStringLiteral("Topbar/LockPanel"), true).toBool());
    frameZoomFit->setChecked(root.value(QStringLiteral("frameZoomFit"), true).toBool());
    packFolder->setText(root.value(QStringLiteral("packFolder"), DefaultPackFolder()).toString());
    const int h = hints->findData(root.value(QStringLiteral("showHints"), QStringLiteral("right")).toString());
    hints->setCurrentIndex(h < 0 ? 2 : h);
}

void OptionsUI::Store() const
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    root.setValue(QStringLiteral("autorun"), autorun->isChecked());
    root.setValue(QStringLiteral("recentCount"), recentCount->value());
    root.setValue(QStringLiteral("Topbar/LockPanel"), lockTopPanel->isChecked());
    root.setValue(QStringLiteral("frameZoomFit"), frameZoomFit->isChecked());
    root.setValue(QStringLiteral("packFolder"), packFolder->text());
    root.setValue(QStringLiteral("showHints"), hints->currentData().toString());
}

void OptionsUI::ResetToDefaults()
{
    autorun->setChecked(true);
    recentCount->setValue(10);
    lockTopPanel->setChecked(true);
    frameZoomFit->setChecked(true);
    packFolder->setText(DefaultPackFolder());
    hints->setCurrentIndex(0);
}
