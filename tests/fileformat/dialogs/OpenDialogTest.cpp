// The open dialog: its filter from the manager's formats, where it starts,
// its titles, absolute answers, the manager's open-and-load loop, the
// refusal off the GUI thread, and one run through a real QFileDialog.
#include "DialogTestSupport.h"

#include "../core/FakeFormat.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ui/SaveAsDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {

// Where a dialog without a usable path starts: the documents folder, or the
// home folder when there is none (a test home often has none).
QString Documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

FakeFormat* MakeFake(const char* name, const char* filter, int caps)
{
    // Fields not set here keep the defaults of FakeSpec.
    FakeSpec s;
    s.shortName = name;
    s.filter = filter;
    s.caps = caps;
    return new FakeFormat(s);
}

// A small valid BMP written by Qt, and a file that claims to be a BMP but
// is cut off inside its header.
struct ImageFiles
{
    ImageFiles()
    {
        // The uneven 5 x 3 size is what the load test later looks for in the plane, so a swapped
        // width and height would show.
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        good = dir.filePath(QStringLiteral("good.bmp"));
        image.save(good, "BMP");
        damaged = dir.filePath(QStringLiteral("damaged.bmp"));
        QFile f(damaged);
        f.open(QIODevice::WriteOnly);
        // The length is passed because the data holds zero bytes: without it, write would stop at
        // the first one, after three bytes. The file is closed, and so flushed, when f goes out of
        // scope at the end of the constructor.
        f.write("BM\x10\x00\x00\x00", 6);
    }
    QTemporaryDir dir;
    QString good;
    QString damaged;
};

} // namespace

TEST(OpenDialog, FilterNamesEveryLoadableFormatInTheManagersOrder)
{
    FileFormatManager manager;
    manager.AddFormat(MakeFake("rd", "Reader Only (*.rd *.rdx)", kFeatureLoad));
    manager.AddFormat(MakeFake("sv", "Saver Only (*.sv)", kFeatureSave));
    // Three kinds of brackets: this one never closes, "Backward) *.bkw" never opens, and "Odd) one
    // (*.odd)" has a stray closing bracket before a proper pair. The last must stay in the list,
    // so comparing the numbers of brackets is not enough to tell good from bad.
    manager.AddFormat(MakeFake("brk", "Broken (*.brk", kFeatureLoad | kFeatureSave));
    manager.AddFormat(MakeFake("bkw", "Backward) *.bkw", kFeatureLoad));
    manager.AddFormat(MakeFake("odd", "Odd) one (*.odd)", kFeatureLoad));

    const QStringList entries = LoadFileDialog::BuildFilter(&manager).split(QStringLiteral(";;"));
    // Fatal because the fixed indexes below, 1 to 3 from the front and 3 from the back, would run
    // outside a shorter list.
    ASSERT_GE(entries.size(), 6);
    // The registry's first formats, in their initial order.
    EXPECT_EQ(entries[1], QStringLiteral("Portable Network Graphics (*.png)"));
    EXPECT_EQ(entries[2], QStringLiteral("Windows Bitmap (*.bmp)"));
    EXPECT_EQ(entries[3], QStringLiteral("Joint Photographic Experts Group (*.jpg *.jpeg)"));
    // The added ones: save-only and unbalanced filters are left out.
    EXPECT_EQ(entries[entries.size() - 3], QStringLiteral("Reader Only (*.rd *.rdx)"));
    EXPECT_EQ(entries[entries.size() - 2], QStringLiteral("Odd) one (*.odd)"));
    EXPECT_EQ(entries.back(), QStringLiteral("All files (*)"));
    for (const QString& e : entries) {
        EXPECT_FALSE(e.contains(QStringLiteral("Saver"))) << qPrintable(e);
        EXPECT_FALSE(e.contains(QStringLiteral("brk"))) << qPrintable(e);
        EXPECT_FALSE(e.contains(QStringLiteral("bkw"))) << qPrintable(e);
    }
    // The first entry gathers every listed pattern in list order.
    QStringList patterns;
    // The bounds leave out entry 0, which is the gathered one under test, and the final "All
    // files" entry, whose pattern is not gathered.
    for (int i = 1; i + 1 < entries.size(); ++i) {
        const int open = entries[i].indexOf(QLatin1Char('('));
        // The closing bracket is searched from the opening one onwards. In "Odd) one (*.odd)" the
        // opening bracket is at 9 and the next closing one at 15, which gives 15 - 9 - 1 = 5
        // characters, "*.odd"; a search from the start would find the stray one at 3.
        patterns << entries[i].mid(open + 1, entries[i].indexOf(QLatin1Char(')'), open) - open - 1);
    }
    EXPECT_EQ(entries[0], QStringLiteral("Image types (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")"));
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("Image types (*.png *.bmp *.jpg *.jpeg ")));

    // A find by extension (a load attempt, say) puts that format first.
    ASSERT_TRUE(manager.FindFormat(QStringLiteral("tga"), 0, 0, false));
    // The filter has to be built again, since the earlier list of entries is a copy that does not
    // follow the manager's new order.
    const QStringList after = LoadFileDialog::BuildFilter(&manager).split(QStringLiteral(";;"));
    EXPECT_EQ(after[1], QStringLiteral("Truevision Graphics Adapter (*.tga)"));
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("Image types (*.tga ")));
}

TEST(OpenDialog, StartsAtTheFileOrFolderWhenItsFolderExists)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("a.png"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    struct Case
    {
        const char* name;
        QString start;
        QString expected;
    };
    // A missing file keeps its full path as long as its folder exists. Once the folder is missing
    // too, the file name is dropped along with it and the bare fallback folder is used.
    const Case cases[] = {
        {"existing file", existing, existing},
        {"missing file in an existing folder", dir.filePath(QStringLiteral("new.png")),
         dir.filePath(QStringLiteral("new.png"))},
        {"folder", dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("sub"))},
        {"file in a missing folder", dir.filePath(QStringLiteral("gone/a.png")), Documents()},
        {"empty", QString(), Documents()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFileDialog::StartFor(c.start), c.expected);
    }
    // A relative path is taken against the working folder.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(LoadFileDialog::StartFor(QStringLiteral("a.png")), existing);
    // The working folder belongs to the whole process. It has to go back before dir is deleted, or
    // later relative paths would be taken against a folder that no longer exists.
    QDir::setCurrent(cwd);
}

TEST(OpenDialog, TitlesAnswersAndCancel)
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    // The relative answer "x.png" is resolved against this folder, both by the dialog and by the
    // expected list built below.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    FileFormatManager manager;
    QWidget parent;
    struct Case
    {
        const char* name;
        bool single;
        QString caption;
        QStringList answer; // empty: cancelled
        QString title;
    };
    const Case cases[] = {
        {"single, default title", true, QString(), {QStringLiteral("x.png")}, QStringLiteral("Select file to open")},
        {"single, caption",
         true,
         QStringLiteral("Pick a frame"),
         {QStringLiteral("x.png")},
         QStringLiteral("Pick a frame")},
        {"several, default title",
         false,
         QString(),
         {QStringLiteral("x.png"), dir.filePath(QStringLiteral("y.bmp"))},
         QStringLiteral("Select one or more files to open")},
        {"several, caption",
         false,
         QStringLiteral("Pick textures"),
         {QStringLiteral("x.png")},
         QStringLiteral("Pick textures")},
        {"single, cancelled", true, QString(), {}, QStringLiteral("Select file to open")},
        {"several, cancelled", false, QString(), {}, QStringLiteral("Select one or more files to open")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each row starts with no recorded calls, so the size of 1 checked below
        // counts this row's dialog alone.
        ScriptedDialogs script;
        // In a cancelled row value(0) of the empty list is an empty QString, the same answer a
        // cancelled dialog gives. The multiple-file branch queues the empty list itself.
        if (c.single)
            script.openAnswers = {c.answer.value(0)};
        else
            script.openManyAnswers = {c.answer};
        LoadFileDialog dialog(&parent, &manager, dir.path(), c.single, c.caption);
        EXPECT_EQ(dialog.Exec(), !c.answer.isEmpty());
        ASSERT_EQ(script.calls.size(), 1u);
        const DialogCall& call = script.calls[0];
        EXPECT_EQ(call.kind, c.single ? DialogCall::Open : DialogCall::OpenMany);
        EXPECT_EQ(call.parent, &parent);
        EXPECT_EQ(call.title, c.title);
        EXPECT_EQ(call.start, dir.path());
        EXPECT_EQ(call.filter, LoadFileDialog::BuildFilter(&manager));
        EXPECT_FALSE(call.selectedFilterGiven);
        EXPECT_EQ(call.options, 0);
        // Relative answers come back absolute.
        QStringList expected;
        // With the working folder at dir, "x.png" becomes the path of x.png in dir, while the
        // already absolute y.bmp stays as it is.
        for (const QString& a : c.answer)
            expected << QFileInfo(a).absoluteFilePath();
        EXPECT_EQ(dialog.Chosen(), expected);
        for (const QString& p : dialog.Chosen())
            EXPECT_TRUE(QFileInfo(p).isAbsolute()) << qPrintable(p);
    }
    QDir::setCurrent(cwd);
}

TEST(OpenDialog, ManagerAsksAgainAfterAFailedLoadAndReportsCancel)
{
    ImageFiles files;
    OpenFileDialogProvider provider;
    // The manager takes its provider from the process-wide setting, so the scope must be in place
    // before the manager is asked for a dialog.
    ProviderScope scope(&provider);
    FileFormatManager manager;
    manager.SetQuiet(true);

    {
        ScriptedDialogs script;
        // The first answer fails to load and brings up the dialog again; the second loads and ends
        // the loop. Should the manager ask a third time, the drained queue answers as cancelled.
        script.openAnswers = {files.damaged, files.good};
        DataStorage::PixelPlane plane;
        MetaDataPtr meta(new MetaData());
        ASSERT_TRUE(manager.OpenAndLoadPlane(nullptr, files.dir.path(), plane, meta, nullptr, nullptr));
        // Matches the picture written by ImageFiles, so the plane comes from the second answer and
        // not from what was read of the damaged file.
        EXPECT_EQ(plane.Size(), QSize(5, 3));
        ASSERT_EQ(script.Count(DialogCall::Open), 2);
        EXPECT_EQ(script.calls[0].start, files.dir.path());
        // The second round starts at the file that failed.
        EXPECT_EQ(script.calls[1].start, files.damaged);
        // Fatal because the next line calls through the returned section.
        ASSERT_TRUE(meta->GetSection("/TMP/FileHints"));
        EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("OriginalFilename").toString(), files.good);
        EXPECT_EQ(manager.GetLastLoadedPath(), files.good);
    }
    {
        ScriptedDialogs script; // answers nothing: cancelled
        DataStorage::PixelPlane plane;
        MetaDataPtr meta;
        // No start path is given and the working state left by the first round must not stand in
        // for it: the dialog is expected at the fallback folder, not beside the file loaded last.
        EXPECT_FALSE(manager.OpenAndLoadPlane(nullptr, QString(), plane, meta, nullptr, nullptr));
        EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
        ASSERT_EQ(script.Count(DialogCall::Open), 1);
        EXPECT_EQ(script.calls[0].start, Documents());
    }
    {
        ScriptedDialogs script;
        // One queued answer that holds two paths, not two answers. The damaged file comes back as
        // well, because here names are returned without loading anything.
        script.openManyAnswers = {{files.good, files.damaged}};
        EXPECT_EQ(manager.GetOpenFileName(nullptr, files.good, false, QStringLiteral("Textures")),
                  (QStringList{files.good, files.damaged}));
        // at() throws when no call was recorded, where [] would read past the end.
        EXPECT_EQ(script.calls.at(0).title, QStringLiteral("Textures"));
        EXPECT_EQ(script.calls.at(0).start, files.good);
    }
}

TEST(OpenDialog, ProvidersAnswerCancelledOffTheGuiThread)
{
    ScriptedDialogs script;
    // Real answers are queued on purpose: a provider that did reach the hooks would return this
    // path, so an empty result cannot be mistaken for an ordinary cancel by the script.
    script.openAnswers = {QStringLiteral("/tmp/a.png")};
    script.saveAnswers = {QStringLiteral("/tmp/a.png")};
    SystemFileDialogProvider provider;
    FileFormatManager manager;
    const DataStorage::PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    // Starts filled so that the empty list checked later must have been assigned by the worker.
    QStringList opened{QStringLiteral("unset")};
    SaveOptionsPtr saved;
    std::thread worker([&] {
        opened = provider.RunOpenDialog(nullptr, &manager, QString(), true, QString());
        saved = provider.RunSaveDialog(nullptr, &manager, manager.FindFormat(QStringLiteral("png"), 1, 4, true),
                                       QStringLiteral("/tmp"), QStringLiteral("a.png"), plane, MetaDataPtr(), QString(),
                                       true);
    });
    // The worker writes opened and saved through references. Joining first makes those writes
    // visible here and keeps the locals alive until it has finished.
    worker.join();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(saved);
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
    EXPECT_TRUE(script.calls.empty()) << "no dialog may be shown from a worker thread";
}

TEST(OpenDialog, OpenOnlyProviderHasNoSaveDialog)
{
    ScriptedDialogs script;
    // Queued so that a save dialog, if one were shown, would give a path and make the call
    // succeed.
    script.saveAnswers = {QStringLiteral("/tmp/a.png")};
    OpenFileDialogProvider provider;
    ProviderScope scope(&provider);
    FileFormatManager manager;
    const DataStorage::PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    EXPECT_FALSE(manager.GetSaveFileName(nullptr, QStringLiteral("/tmp/a.png"), plane, MetaDataPtr(), QString(), true));
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
    EXPECT_TRUE(script.calls.empty());
}

// The system hooks, unreplaced: Qt's own file dialog on the offscreen
// platform, found and answered like a user would.
TEST(OpenDialog, RealFileDialogReturnsTheChosenFile)
{
    ImageFiles files;
    SystemFileDialogProvider provider;
    ProviderScope scope(&provider);
    QtOwnDialogsScope qtDialogs;
    FileFormatManager manager;
    QString title;
    QStringList nameFilters;
    QString shownFolder;
    // Has to exist before GetOpenFileName, which blocks until the dialog closes. The lambda may
    // run on several polls, so it overwrites what it noted rather than adding to it.
    ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return false;
        title = dialog->windowTitle();
        nameFilters = dialog->nameFilters();
        shownFolder = dialog->directory().absolutePath();
        // Typed as a user would (selectFile waits for the folder's listing
        // on some platforms).
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return false;
        // A bare name is enough, as the dialog resolves it against the folder it shows.
        edit->setText(QFileInfo(files.good).fileName());
        static_cast<QDialog*>(dialog)->accept(); // public there, protected in QFileDialog
        // accept() can leave a file dialog open when it does not take the typed name. Reporting
        // success just for a closed dialog makes the driver try again at the next poll.
        return !dialog->isVisible();
    });
    const QStringList chosen = manager.GetOpenFileName(nullptr, files.dir.path() + QStringLiteral("/"), true,
                                                       QStringLiteral("Open a picture"));
    // Checked first because a timeout also ends in an empty list, and this message names the real
    // cause.
    ASSERT_TRUE(driver.Acted()) << "no file dialog appeared";
    EXPECT_EQ(chosen, QStringList{files.good});
    EXPECT_EQ(title, QStringLiteral("Open a picture"));
    // Canonical paths, because a temporary folder may be reached through a symbolic link and then
    // be spelled in two ways.
    EXPECT_EQ(QDir(shownFolder).canonicalPath(), QDir(files.dir.path()).canonicalPath());
    ASSERT_FALSE(nameFilters.isEmpty());
    EXPECT_TRUE(nameFilters.front().startsWith(QStringLiteral("Image types (")));
    EXPECT_EQ(nameFilters.back(), QStringLiteral("All files (*)"));
}
