// The preset bar's export and import dialogs: a list of preset names with
// check boxes and "Select all"; the import dialog adds "Delete all before
// import" and the choice for names already used (rename and add, or
// replace). Export lists the store's user presets and writes the checked ones
// into an exchange file the user names; import asks for an exchange file
// first, lists what it holds for this store and imports the checked ones. The
// folder of the file used last is kept in "Filters/LastPresetsPath" and shared
// by both dialogs and every panel.
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace Zorpa::Document {

class Presets;

class PresetsDialog : public GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    // The file choosers (the system's dialogs unless replaced, as tests do):
    // open(parent, caption, folder, filter) and save(parent, caption,
    // proposed path, filter); empty: cancelled.
    using ChooseFile = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static void SetFileDialogs(ChooseFile open, ChooseFile save);

    PresetsDialog(Presets* store, bool import, QWidget* parent);
    ~PresetsDialog() override;

    // The folder of "Filters/LastPresetsPath", else the writable user
    // presets folder.
    static QString LastPresetsFolder();
    // The open dialog; the chosen path (with '/') is remembered.
    static QString AskImportFile(QWidget* parent, const QString& filter);
    // The save dialog proposing defaultName in the last folder; the chosen
    // path is trimmed, loses trailing dots, gets extension unless it ends
    // with it, and is remembered.
    static QString AskExportFile(QWidget* parent, const QString& defaultName, const QString& filter,
                                 const QString& extension);
    // "presets (*.presets)", translated.
    static QString Filter();

    QListWidget* List() const { return m_list; }

protected:
    virtual QStringList PresetNames() = 0;
    virtual void Apply(const QStringList& names, bool replace, bool deleteAll) = 0;
    void showEvent(QShowEvent* event) override;

    Presets* m_store;

protected slots:
    void on_btnOk_clicked();
    void on_ckGlobal_clicked();
    void on_lsPresets_itemChanged(QListWidgetItem* item);

private:
    void SyncSelectAll();

    QListWidget* m_list = nullptr;
    QCheckBox* m_global = nullptr;
    QCheckBox* m_deleteAll = nullptr;
    QGroupBox* m_action = nullptr;
    QRadioButton* m_rename = nullptr;
    QRadioButton* m_replace = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

class ExportPresetsDialog : public PresetsDialog
{
    Q_OBJECT
public:
    ExportPresetsDialog(Presets* store, QWidget* parent) : PresetsDialog(store, false, parent) {}

protected:
    QStringList PresetNames() override;
    void Apply(const QStringList& names, bool replace, bool deleteAll) override;
};

class ImportPresetsDialog : public PresetsDialog
{
    Q_OBJECT
public:
    ImportPresetsDialog(Presets* store, QWidget* parent) : PresetsDialog(store, true, parent) {}
    const QString& Path() const { return m_path; }

protected:
    QStringList PresetNames() override;
    void Apply(const QStringList& names, bool replace, bool deleteAll) override;

private:
    QString m_path;
};

} // namespace Zorpa::Document
