// The open-file dialog, the dialog hooks and the open-only provider: see
// FileDialogs.h.
#include "fileformat/ui/FileDialogs.h"
#include "core/Locations.h"

#include "fileformat/ui/SavePanels.h"
#include "gui/ZorpaMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <mutex>

namespace Zorpa::Document::FileFormat {

namespace {

// Shows the open-file dialog and holds the one process-wide set of hooks through which it does so.
// A request enters at RunOpenDialog, which turns away callers off the GUI thread and builds a
// LoadFileDialog; its constructor works out the start path and the filter, and Exec passes both to
// the hook in force. The answer comes back as absolute paths, and an empty list means cancelled.
// The hook set is shared between threads, so it is read and replaced under a mutex and handed out
// as a copy.
QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// Guards the contents of the set behind HooksSlot(), not only its creation.
std::mutex g_hooksLock;
// Returns a reference into the shared set, so the caller must hold g_hooksLock for as long as it
// uses it; Current() and Install() both lock first.
FileDialogHooks& HooksSlot()
{
    static FileDialogHooks hooks = FileDialogHooks::System();
    return hooks;
}

// Fills the empty members of a set from the system set.
FileDialogHooks Completed(FileDialogHooks hooks)
{
    // The gaps are filled from the system set, not from the hooks in force, so partial sets do not
    // stack: installing one with only warning filled puts the other four back to the system calls.
    const FileDialogHooks sys = FileDialogHooks::System();
    if (!hooks.getOpenFileName)
        hooks.getOpenFileName = sys.getOpenFileName;
    if (!hooks.getOpenFileNames)
        hooks.getOpenFileNames = sys.getOpenFileNames;
    if (!hooks.getSaveFileName)
        hooks.getSaveFileName = sys.getSaveFileName;
    if (!hooks.warning)
        hooks.warning = sys.warning;
    if (!hooks.runDialog)
        hooks.runDialog = sys.runDialog;
    return hooks;
}

// "name[Class]" of the dialog's parent for the log, or "nullptr".
QString DescribeParent(const QWidget* parent)
{
    if (!parent)
        return QStringLiteral("nullptr");
    // A QWidget named "main" reads "main[QWidget]"; without an object name only "[QWidget]" is
    // left.
    return parent->objectName() + QLatin1Char('[') + QLatin1String(parent->metaObject()->className()) +
           QLatin1Char(']');
}

} // namespace

// ------------------------------------------------------------------ hooks

FileDialogHooks FileDialogHooks::System()
{
    FileDialogHooks h;
    h.getOpenFileName = [](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QString* selected, QFileDialog::Options options) {
        return QFileDialog::getOpenFileName(parent, caption, start, filter, selected, options);
    };
    h.getOpenFileNames = [](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                            QString* selected, QFileDialog::Options options) {
        return QFileDialog::getOpenFileNames(parent, caption, start, filter, selected, options);
    };
    h.getSaveFileName = [](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                           QString* selected, QFileDialog::Options options) {
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selected, options);
    };
    h.warning = [](QWidget* parent, const QString& title, const QString& text, int buttons) {
        return ZorpaMessageBox::warning(parent, title, text, QDialogButtonBox::StandardButtons(buttons));
    };
    h.runDialog = [](QDialog& dialog) { return dialog.exec(); };
    return h;
}

// The copy is made before the lock is released, so a caller can run a modal dialog from it without
// holding the mutex, and a later Install() does not alter the copy.
FileDialogHooks FileDialogHooks::Current()
{
    std::lock_guard<std::mutex> lock(g_hooksLock);
    return HooksSlot();
}

FileDialogHooks FileDialogHooks::Install(const FileDialogHooks& hooks)
{
    // Completed before the lock is taken, which keeps the locked part down to the swap. No later
    // reader meets an empty std::function, whose call would throw.
    FileDialogHooks completed = Completed(hooks);
    std::lock_guard<std::mutex> lock(g_hooksLock);
    FileDialogHooks previous = HooksSlot();
    HooksSlot() = std::move(completed);
    return previous;
}

bool CanShowFileDialogs()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object, or with a plain QCoreApplication, the cast gives null and the
    // test stops before app->thread() is reached.
    return qobject_cast<const QApplication*>(app) && QThread::currentThread() == app->thread();
}

// ------------------------------------------------------------------ open dialog

LoadFileDialog::LoadFileDialog(QWidget* parent, FileFormatManager* manager, const QString& startPath, bool single,
                               const QString& caption)
    : m_parent(parent), m_manager(manager), m_start(StartFor(startPath)), m_single(single), m_caption(caption),
      m_filter(BuildFilter(manager))
{}

LoadFileDialog::~LoadFileDialog() = default;

// Only the containing folder has to exist, not the file: "/pics/new.png" is kept when "/pics" is
// there. A relative path is resolved against the current directory.
QString LoadFileDialog::StartFor(const QString& startPath)
{
    if (!startPath.isEmpty()) {
        const QFileInfo info(startPath);
        // A file path opens its folder with the file preselected; a folder
        // path opens that folder.
        if (QDir(info.absolutePath()).exists() && !info.absoluteFilePath().isEmpty())
            return info.absoluteFilePath();
    }
    return Zorpa::DialogStartFolder();
}

// Formats "PNG (*.png)" and "JPEG (*.jpg *.jpeg)" give "Image types (*.png *.jpg *.jpeg);;PNG
// (*.png);;JPEG (*.jpg *.jpeg);;All files (*)", before translation. A null manager leaves just the
// last entry.
QString LoadFileDialog::BuildFilter(FileFormatManager* manager)
{
    QString list;
    QString patterns;
    const std::vector<FileFormatBase*> formats = manager ? manager->Formats() : std::vector<FileFormatBase*>();
    for (FileFormatBase* f : formats) {
        if (!f || !(f->GetCapabilities() & kFeatureLoad))
            continue;
        // A null filter becomes empty text, which has no parenthesis and is skipped below.
        const QString text = QString::fromUtf8(f->GetFilter() ? f->GetFilter() : "");
        const int open = text.indexOf(QLatin1Char('('));
        if (open < 0)
            continue;
        const int close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            continue;
        list += text + QStringLiteral(";;");
        if (!patterns.isEmpty())
            patterns += QLatin1Char(' ');
        // Takes what stands between the first parentheses: in "PNG (*.png)" open is 4 and close is
        // 10, so five characters from index 5 give "*.png".
        patterns += text.mid(open + 1, close - open - 1);
    }
    QString filter;
    // Counted over every registered format, loadable or not.
    if (formats.size() > 1)
        filter = Tr("Image types") + QStringLiteral(" (") + patterns + QStringLiteral(");;");
    return filter + list + Tr("All files (*)");
}

bool LoadFileDialog::Exec()
{
    qDebug("LFD:exec(sys)\n");
    const FileDialogHooks hooks = FileDialogHooks::Current();
    if (m_single) {
        // The text goes in as an argument of "%s" because a percent sign in a path or filter would
        // otherwise be read as a format directive.
        qDebug("%s",
               qPrintable(QStringLiteral("LFD:exec.sys.1 m_pParent = ") + DescribeParent(m_parent) +
                          QStringLiteral(" m_FilePath = ") + m_start + QStringLiteral(" m_FileFilters = ") + m_filter));
        const QString title = m_caption.isEmpty() ? Tr("Select file to open") : m_caption;
        const QString answer =
            hooks.getOpenFileName(m_parent, title, m_start, m_filter, nullptr, QFileDialog::Options());
        qDebug("LFD:exec.sys.1a\n");
        // Cleared before the answer is tested, so a cancelled second run does not leave the paths
        // of the first in Chosen().
        m_chosen.clear();
        if (answer.isEmpty()) {
            qDebug("LFD:exec.sys.2=\n");
            return false;
        }
        qDebug("LFD:exec.sys.3 = %s\n", qPrintable(answer));
        m_chosen.append(answer);
    } else {
        qDebug("%s", qPrintable(QStringLiteral("LFD:exec.sys.4 m_FilePath = ") + m_start +
                                QStringLiteral(" m_FileFilters = ") + m_filter));
        const QString title = m_caption.isEmpty() ? Tr("Select one or more files to open") : m_caption;
        m_chosen = hooks.getOpenFileNames(m_parent, title, m_start, m_filter, nullptr, QFileDialog::Options());
        if (m_chosen.isEmpty()) {
            qDebug("LFD:exec.sys.5=\n");
            return false;
        }
    }
    qDebug("LFD:exec.sys.6, %d files:\n", int(m_chosen.size()));
    for (int i = 0; i < m_chosen.size(); ++i) {
        // Rewritten in place, since a replaced hook may answer with relative paths while callers
        // are promised absolute ones.
        m_chosen[i] = QFileInfo(m_chosen[i]).absoluteFilePath();
        qDebug("#%d : %s\n", i, qPrintable(m_chosen[i]));
    }
    qDebug("LFD:exec.=\n");
    return !m_chosen.isEmpty();
}

void LoadFileDialog::OnFinished() {}

// ------------------------------------------------------------------ provider

OpenFileDialogProvider::~OpenFileDialogProvider() = default;

QStringList OpenFileDialogProvider::RunOpenDialog(QWidget* parent, FileFormatManager* manager, const QString& startPath,
                                                  bool single, const QString& caption)
{
    // A dialog from a worker thread (batch processing, thumbnails) would
    // touch widgets off the GUI thread: answer as if cancelled.
    if (!CanShowFileDialogs()) {
        qCWarning(lcFf(), "open dialog asked for outside the GUI thread; answered as cancelled");
        return QStringList();
    }
    LoadFileDialog dialog(parent, manager, startPath, single, caption);
    // Chosen() refers into the local dialog, so the list is returned by value.
    return dialog.Exec() ? dialog.Chosen() : QStringList();
}

// Shows nothing: it records the cancelled failure on the manager, if there is one, and returns
// null options, the same outcome as a user's cancel.
SaveOptionsPtr OpenFileDialogProvider::RunSaveDialog(QWidget*, FileFormatManager* manager, FileFormatBase*,
                                                     const QString&, const QString&, const DataStorage::PixelPlane&,
                                                     const MetaDataPtr&, const QString&, bool)
{
    if (manager)
        manager->SetLastError(CanceledFailure());
    return SaveOptionsPtr();
}

void InstallOpenFileDialogs()
{
    InstallSavePanels();
    // Static because the manager is given its address, which has to stay valid after this function
    // returns.
    static OpenFileDialogProvider provider;
    FileFormatManager::SetFileDialogProvider(&provider);
}

} // namespace Zorpa::Document::FileFormat
