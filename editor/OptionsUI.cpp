/*
 * Fills the Preferences dialog from the settings, and writes it back when the user presses OK. The
 * constructor prepares the controls and ends with Load, which also notes the theme and scale then
 * selected; OK runs Store before accept, while Cancel closes without storing. Store asks
 * StyleChanged, which compares the combos with those notes, whether a new style must be installed.
 * In the plug-in engine three groups of controls are deleted and their pointers are null, so Load,
 * Store and ResetToDefaults test Engine() before using them.
 */
#include "editor/OptionsUI.h"
#include "editor/EditorSettings.h"
#include "effects/packs/PackSettings.h"

#include "core/ApplicationHooks.h"
#include "core/Locations.h"
#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "editor/PluginUI.h"
#include "effects/packs/PackManager.h"
#include "gui/ZorpaSlider.h"
#include "ui_OptionsUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("OptionsUIClass", text); }

// The plug-in engine opens no files (no recent files) and has no frame packs.
bool Engine() { return Zorpa::GetProgramKind() == Zorpa::ProgramKind::Plugin; }

// The pack manager's default: the writable folder of the frame-pack location.
QString DefaultPackFolder()
{
    try {
        return PackManager::DefaultPackFolder();
    } catch (...) {
        return QString();
    }
}

// A path into a field narrower than it: the field shows the path from its
// start (setText leaves the cursor at the end, which scrolls the start,
// the leading "/" first, out of view), and its tool tip the whole path.
void ShowPath(QLineEdit* field, const QString& path)
{
    field->setText(path);
    field->setCursorPosition(0);
    field->setToolTip(path);
}

} // namespace

OptionsUI::OptionsUI(QWidget* parent) : FileOptionsDialog(parent, 29), ui(new Ui::OptionsUIClass)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("OptionsUI"));
    FileOptionsDialog::ApplyWindowFlags(layout(), 32);
    resize(420, 330);
    setMinimumWidth(420);
    langCombo = ui->langCombo;
    scaleCombo = ui->scaleCombo;
    styleCombo = ui->styleCombo;
    autorun = ui->chkAutoRun;
    recentCount = ui->sboxRecent;
    lockTopPanel = ui->chkLockTopPanel;
    frameZoomFit = ui->chkFrameZoomFit;
    packFolder = ui->lblPackFolder;
    hints = ui->hintsCombo;
    // Slider and spin box: 5 to 30 in steps of 5, each following the other.
    for (QAbstractSlider* s : {static_cast<QAbstractSlider*>(ui->sliderRecent)}) {
        s->setRange(5, 30);
        // The steps rule the arrows, keys and wheel, not the range: a typed 7 is accepted and
        // moves the slider to 7.
        s->setSingleStep(5);
        s->setPageStep(5);
        s->setValue(10);
    }
    ui->sboxRecent->setRange(5, 30);
    ui->sboxRecent->setSingleStep(5);
    ui->sboxRecent->setValue(10);
    // The two connections do not call each other endlessly, because setValue emits valueChanged
    // only when the value really changes: slider to 15, spin box to 15, slider already at 15, end.
    connect(ui->sliderRecent, &QSlider::valueChanged, ui->sboxRecent, &QSpinBox::setValue);
    connect(ui->sboxRecent, QOverload<int>::of(&QSpinBox::valueChanged), ui->sliderRecent, &QSlider::setValue);
    // The item data, not the translated text, is what Store writes and Load looks up, so a
    // language change does not disturb the setting.
    hints->addItem(Tr("Under Settings Panel"), QStringLiteral("right"));
    hints->addItem(Tr("Under Image Window"), QStringLiteral("left"));
    hints->addItem(Tr("Hide"), QStringLiteral("hide"));
    if (Engine()) {
        // Deleting a widget deletes its children and their connections too, so the pointers into
        // it are cleared along with the form's own.
        delete ui->widgetRecent;
        delete ui->chkFrameZoomFit;
        delete ui->gbPackFolder;
        ui->widgetRecent = nullptr;
        ui->chkFrameZoomFit = nullptr;
        ui->gbPackFolder = nullptr;
        recentCount = nullptr;
        frameZoomFit = nullptr;
        packFolder = nullptr;
    }
    // Comes last, since Load looks up rows in the hints combo and must find the engine's missing
    // controls already settled.
    Load();
}

OptionsUI::~OptionsUI() = default;

void OptionsUI::on_btnOk_clicked()
{
    Store();
    accept();
}

void OptionsUI::on_btnCancel_clicked() { reject(); }

void OptionsUI::on_btnReset_clicked() { ResetToDefaults(); }

void OptionsUI::on_btnPackFolder_clicked()
{
    const QString d = QFileDialog::getExistingDirectory(this, Tr("Select Pack Folder"), packFolder->text(),
                                                        QFileDialog::ShowDirsOnly);
    if (!d.isEmpty() && packFolder)
        ShowPath(packFolder, d);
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
    // Read after the combos are filled, so the notes hold the selection the user starts from.
    themeAtOpen_ = styleCombo->currentData().toString();
    scaleAtOpen_ = scaleCombo->currentData();
    autorun->setChecked(EditorKeys::kAutorun.Read(root));
    lockTopPanel->setChecked(EditorKeys::kLockTopPanel.Read(root));
    if (!Engine()) {
        recentCount->setValue(EditorKeys::kRecentCount.Read(root));
        frameZoomFit->setChecked(Zorpa::Packs::kFrameZoomFit.Read(root));
        ShowPath(packFolder, root.value(QStringLiteral("packFolder"), DefaultPackFolder()).toString());
    }
    const int h = hints->findData(EditorKeys::kShowHints.Read(root));
    // A stored word that matches no row gives -1 and selects row 2, the hidden hints.
    hints->setCurrentIndex(h < 0 ? 2 : h);
}

// Scales are compared as numbers. If one of them does not convert to a number, the style counts as
// changed, so in doubt it is installed again.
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
    // Installing a style is skipped when nothing changed, when no theme is selected, or when the
    // application lacks one of the two hooks.
    if (StyleChanged() && !theme.isEmpty()) {
        const Zorpa::ApplicationHooks& hooks = Zorpa::GetApplicationHooks();
        if (hooks.createStyle && hooks.setStyleScale)
            hooks.setStyleScale(hooks.createStyle(theme), scaleCombo->currentData().toDouble());
    }
    EditorKeys::kAutorun.Write(root, autorun->isChecked());
    EditorKeys::kLockTopPanel.Write(root, lockTopPanel->isChecked());
    EditorKeys::kShowHints.Write(root, hints->currentData().toString());
    if (Engine())
        return;
    EditorKeys::kRecentCount.Write(root, recentCount->value());
    Zorpa::Packs::kFrameZoomFit.Write(root, frameZoomFit->isChecked());
    root.setValue(QStringLiteral("packFolder"), packFolder->text());
    // mkpath also creates missing parent folders and accepts a folder that already exists.
    if (!packFolder->text().isEmpty())
        QDir().mkpath(packFolder->text());
}

void OptionsUI::ResetToDefaults()
{
    // If the default style is not among the choices, the theme selection stays as it is.
    const int style = styleCombo->findData(Zorpa::Style::DefaultStyleName());
    if (style >= 0)
        styleCombo->setCurrentIndex(style);
    scaleCombo->setCurrentIndex(0);
    autorun->setChecked(true);
    lockTopPanel->setChecked(true);
    hints->setCurrentIndex(0);
    if (Engine())
        return;
    recentCount->setValue(10);
    frameZoomFit->setChecked(true);
    ShowPath(packFolder, DefaultPackFolder());
}
