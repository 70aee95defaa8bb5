// The "User presets" dialog: the presets of an exchange file (import) or the
// current effect's user presets (export), each with a check box; on import
// also whether all user presets go first and what a name clash does. The
// file questions remember their folder under "presetsFilePath".
#pragma once

#include "editor/presets/EffectPreset.h"
#include "gui/FileOptionsDialog.h"

#include <functional>
#include <memory>

class QListWidgetItem;
namespace Ui {
class PresetsUIClass;
}

class PresetsUI : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    PresetsUI(bool importMode, QWidget* parent);
    ~PresetsUI() override;

    // Reads the file into the list (false for an empty path or a bad file).
    bool loadFile(const QString& path);
    // The file questions: an empty answer means cancel.
    static QString askOpenFileName(QWidget* parent);
    QString askSaveFileName(QWidget* parent) const;
    // The folder of the last preset file, else the user presets folder.
    static QString lastFolder();
    // A typed save name as it is written: trimmed, trailing dots gone,
    // ".arts" appended unless it ends so, "/" separators.
    static QString NormalizeSaveName(const QString& path);
    // Replaces the file dialogs (tools and tests): save tells the question,
    // proposed is the offered path; the answer is the chosen path.
    using FileNameHook = std::function<QString(bool save, const QString& proposed)>;
    static void SetFileNameHook(FileNameHook hook);

    // Rows whose check box is set, in order.
    QList<int> CheckedRows() const;
    bool DeleteAllFirst() const;
    bool RenameOnClash() const;
    Ui::PresetsUIClass& Form() { return *ui; }

    const bool importMode;
    int fileType = 0;
    QString fileTypeName;
    QString effectIdName;
    EffectPresetList filePresets;

public slots:
    void fillPresetList();
    void syncCheckBox();
    void on_presetList_itemChanged(QListWidgetItem* item);
    void on_ckGlobal_clicked();
    void on_btnOk_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static void RememberFolder(const QString& path);

    std::unique_ptr<Ui::PresetsUIClass> ui;
    bool shown_ = false;
};
