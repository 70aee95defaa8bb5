/*
 * Shows presets with check boxes and turns the choice into an import or an export. On import,
 * loadFile reads the exchange file and fills the list, and OK merely accepts, leaving the rows and
 * options for the caller to read. On export, the list is filled from filePresets after the first
 * show, and OK asks for a path and writes the checked rows. The rows and the check box for all of
 * them keep each other in step, and the folder of the last answer is kept in the settings.
 */
#include "editor/presets/PresetsDialog.h"

#include "core/Locations.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "editor/presets/PresetFile.h"
#include "ui_PresetsUI.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The one hook shared by the open and save questions; while it is empty they use Qt's file
// dialogs.
PresetsUI::FileNameHook& Hook()
{
    static PresetsUI::FileNameHook hook;
    return hook;
}

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace

PresetsUI::PresetsUI(bool import, QWidget* parent)
    : Zorpa::GUI::FileOptionsDialog(parent, 29), importMode(import), ui(new Ui::PresetsUIClass)
{
    ui->setupUi(this);
    if (parent) {
        const QRect p = parent->frameGeometry();
        const QRect d = frameGeometry();
        move(p.left() + (p.width() - d.width()) / 2, p.top() + (p.height() - d.height()) / 2);
    }
    FileOptionsDialog::ApplyWindowFlags(ui->verticalLayout, 29);
    ui->chkDeleteAll->setVisible(importMode);
    ui->grpAction->setVisible(importMode);
    ui->line_2->setVisible(importMode);
    setWindowTitle(Tr("PluginUIClass", "User presets"));
    ui->btnOk->setText(importMode ? Tr("PresetsUIClass", "Import") : Tr("PresetsUIClass", "Export"));
    ui->btnOk->setEnabled(false);
}

PresetsUI::~PresetsUI() = default;

void PresetsUI::SetFileNameHook(FileNameHook hook) { Hook() = std::move(hook); }

void PresetsUI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again; filling the list on the first show only keeps the user's check
    // marks on later ones.
    if (shown_)
        return;
    shown_ = true;
    if (!importMode) {
        ui->labelAlgorithm->setText(Tr("Modules", fileTypeName.toUtf8().constData()));
        QTimer::singleShot(0, this, &PresetsUI::fillPresetList);
    }
}

void PresetsUI::fillPresetList()
{
    {
        // Each setCheckState would otherwise emit itemChanged and run syncCheckBox for a
        // half-filled list; one call after the loop does.
        QSignalBlocker b(ui->presetList);
        ui->presetList->clear();
        for (const EffectPreset& p : filePresets) {
            auto* item = new QListWidgetItem(p.name, ui->presetList);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
    }
    syncCheckBox();
}

// Derives the box for all rows and the OK button from the rows: 2 of 5 checked gives a partial
// mark and OK enabled, 0 of 5 or an empty list gives no mark and OK disabled.
void PresetsUI::syncCheckBox()
{
    const int n = ui->presetList->count();
    int checked = 0;
    for (int i = 0; i < n; ++i)
        checked += ui->presetList->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (checked > 0 && checked < n) {
        ui->ckGlobal->setTristate(true);
        ui->ckGlobal->setCheckState(Qt::PartiallyChecked);
        ui->btnOk->setEnabled(true);
    } else {
        ui->ckGlobal->setTristate(false);
        ui->ckGlobal->setCheckState(checked > 0 ? Qt::Checked : Qt::Unchecked);
        ui->btnOk->setEnabled(checked > 0);
    }
}

void PresetsUI::on_presetList_itemChanged(QListWidgetItem*) { syncCheckBox(); }

void PresetsUI::on_ckGlobal_clicked()
{
    ui->btnOk->setEnabled(ui->presetList->count() > 0 && ui->ckGlobal->checkState() != Qt::Unchecked);
    // With tristate still on, a click can go from unchecked to partially checked; the user's click
    // then counts as "all".
    if (ui->ckGlobal->checkState() == Qt::PartiallyChecked) {
        ui->ckGlobal->setCheckState(Qt::Checked);
        ui->ckGlobal->setTristate(false);
    }
    // The loop reads ckGlobal for every row, so the rows must not signal back: unchecking the
    // first of three checked rows would run syncCheckBox, set ckGlobal to partial and hand that
    // state to the other two.
    QSignalBlocker b(ui->presetList);
    for (int i = 0; i < ui->presetList->count(); ++i)
        ui->presetList->item(i)->setCheckState(ui->ckGlobal->checkState());
}

QList<int> PresetsUI::CheckedRows() const
{
    QList<int> rows;
    for (int i = 0; i < ui->presetList->count(); ++i)
        if (ui->presetList->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

bool PresetsUI::DeleteAllFirst() const { return ui->chkDeleteAll->isChecked(); }

bool PresetsUI::RenameOnClash() const { return ui->btnRename->isChecked(); }

void PresetsUI::on_btnOk_clicked()
{
    if (importMode) {
        accept();
        return;
    }
    const QString path = askSaveFileName(this);
    if (path.isEmpty())
        return;
    EffectPresetList chosen;
    // Row numbers serve as indexes into filePresets because fillPresetList adds one item per
    // preset in the same order.
    for (int row : CheckedRows())
        if (row < filePresets.size())
            chosen << filePresets[row];
    if (WritePresetFile(path, chosen, fileType, fileTypeName))
        accept();
}

bool PresetsUI::loadFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Read into locals first, so a bad file leaves the shown list and its type as they were.
    EffectPresetList list;
    int type = 0;
    QString typeName;
    if (!ReadPresetFile(path, list, type, typeName))
        return false;
    filePresets = list;
    fileType = type;
    fileTypeName = typeName;
    ui->labelAlgorithm->setText(Tr("Modules", fileTypeName.toUtf8().constData()));
    fillPresetList();
    return true;
}

QString PresetsUI::lastFolder()
{
    if (auto* app = Zorpa::ZorpaApplication::instance()) {
        const QString stored = app->SettingsGroup(QString()).value(QStringLiteral("presetsFilePath")).toString();
        if (!stored.isEmpty())
            return stored;
    }
    try {
        return Zorpa::Locations::writable(Zorpa::Locations::UserPresets);
    } catch (...) {
        return QString();
    }
}

void PresetsUI::RememberFolder(const QString& path)
{
    if (auto* app = Zorpa::ZorpaApplication::instance())
        app->SettingsGroup(QString()).setValue(QStringLiteral("presetsFilePath"),
                                               QFileInfo(path).absoluteDir().absolutePath());
}

QString PresetsUI::askOpenFileName(QWidget* parent)
{
    const QString filter = Tr("Velmoria", "Velmoria preset") + QStringLiteral(" (*.arts *.frame)");
    QString path =
        Hook() ? Hook()(false, lastFolder())
               : QFileDialog::getOpenFileName(parent, Tr("Velmoria", "Load parameters from"), lastFolder(), filter);
    if (path.isEmpty())
        return path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RememberFolder(path);
    return path;
}

// Dots are cut before the suffix is tested, so "Sepia.arts." gives "Sepia.arts" and "Sepia.."
// gives "Sepia.arts". The test is case-sensitive: "Sepia.ARTS" becomes "Sepia.ARTS.arts".
QString PresetsUI::NormalizeSaveName(const QString& chosen)
{
    QString path = chosen.trimmed();
    while (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    if (!path.endsWith(QLatin1String(".arts")))
        path += QStringLiteral(".arts");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString PresetsUI::askSaveFileName(QWidget* parent) const
{
    const QString proposed = lastFolder() + QLatin1Char('/') + effectIdName + QStringLiteral("-1.arts");
    const QString filter = Tr("Velmoria", "Velmoria preset") + QStringLiteral(" (*.arts)");
    const QString chosen =
        Hook() ? Hook()(true, proposed)
               : QFileDialog::getSaveFileName(parent, Tr("Velmoria", "Save current parameters as"), proposed, filter);
    if (chosen.trimmed().isEmpty())
        return QString();
    const QString path = NormalizeSaveName(chosen);
    RememberFolder(path);
    return path;
}
