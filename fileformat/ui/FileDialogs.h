// The open-file dialog of the format code and the seam through which every
// file dialog of the format code reaches the user.
//
// LoadFileDialog shows the system's open dialog with a filter built from
// every loadable format of a manager and hands back absolute paths.
// OpenFileDialogProvider puts it behind FileFormatManager's dialog seam; it
// has no save dialog (the plug-in engine hands its result to the host and
// links only this file). The application installs SystemFileDialogProvider
// from SaveAsDialog.h instead, which adds the save dialog.
//
// FileDialogHooks are the calls that actually meet the user: Qt's static
// file-dialog functions, the warning question and the modal run of the
// options dialog. They default to the real thing; tests replace them to
// answer the dialogs without a person, or leave them to drive a real
// QFileDialog on the offscreen platform.
#pragma once

#include "fileformat/FileFormatManager.h"

#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace Zorpa::Document::FileFormat {

struct FileDialogHooks
{
    using OpenFile =
        std::function<QString(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                              QString* selectedFilter, QFileDialog::Options options)>;
    using OpenFiles =
        std::function<QStringList(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                                  QString* selectedFilter, QFileDialog::Options options)>;
    using SaveFile = OpenFile;
    // The pressed standard button (QDialogButtonBox::StandardButton).
    using Warning = std::function<int(QWidget* parent, const QString& title, const QString& text, int buttons)>;
    // Runs a built dialog modally; QDialog::Accepted or QDialog::Rejected.
    using RunDialog = std::function<int(QDialog& dialog)>;

    OpenFile getOpenFileName;
    OpenFiles getOpenFileNames;
    SaveFile getSaveFileName;
    Warning warning;
    RunDialog runDialog;

    // Qt's static file dialogs, ZorpaMessageBox::warning and QDialog::exec.
    static FileDialogHooks System();
    // A copy of the hooks in force (the system ones until replaced).
    static FileDialogHooks Current();
    // Replaces the hooks; an empty member falls back to the system call.
    // Returns the previous set so that a caller can put it back.
    static FileDialogHooks Install(const FileDialogHooks& hooks);
};

// True on the thread of the QApplication (widgets may be shown there only).
bool CanShowFileDialogs();

class LoadFileDialog : public QObject
{
    Q_OBJECT
public:
    LoadFileDialog(QWidget* parent, FileFormatManager* manager, const QString& startPath, bool single,
                   const QString& caption);
    ~LoadFileDialog() override;

    // Shows the system dialog; true when at least one file was chosen (the
    // absolute paths are then in Chosen()).
    bool Exec();

    const QStringList& Chosen() const { return m_chosen; }
    const QString& StartPath() const { return m_start; }
    const QString& Filter() const { return m_filter; }

    // The open filter of a manager's formats in their current order: an
    // "Image types" entry with every pattern (when more than one format is
    // registered), each loadable format's filter text, then "All files (*)".
    static QString BuildFilter(FileFormatManager* manager);
    // Where the dialog opens for a start path: the absolute path when its
    // folder exists, else the documents folder.
    static QString StartFor(const QString& startPath);

public slots:
    void OnFinished();

private:
    QStringList m_chosen;
    QWidget* m_parent = nullptr;
    FileFormatManager* m_manager = nullptr;
    QString m_start;
    bool m_single = true;
    QString m_caption;
    QString m_filter;
};

// The dialog provider without a save dialog: the open dialog through
// LoadFileDialog; a save answers "Canceled by user".
class OpenFileDialogProvider : public FileDialogProvider
{
public:
    ~OpenFileDialogProvider() override;
    QStringList RunOpenDialog(QWidget* parent, FileFormatManager* manager, const QString& startPath, bool single,
                              const QString& caption) override;
    SaveOptionsPtr RunSaveDialog(QWidget* parent, FileFormatManager* manager, FileFormatBase* format,
                                 const QString& folder, const QString& fileName, const DataStorage::PixelPlane& plane,
                                 const MetaDataPtr& metadata, const QString& groupName, bool checkFeatures) override;
};

// Installs a process-wide OpenFileDialogProvider (the plug-in engine's
// start-up calls this).
void InstallOpenFileDialogs();

} // namespace Zorpa::Document::FileFormat
