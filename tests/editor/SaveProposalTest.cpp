// What the window's Save button proposes in the system's save dialog: the
// source's own name, in the folder of the last save, else in the source's
// own folder; a source of a format that cannot be written gets ".tif". The
// dialog is asked to confirm replacing an existing file, so that the
// proposal of the original's own name never replaces the original unasked.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"

#include "editor/PluginUI.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/ui/SaveAsDialog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

class SaveProposal : public EditorWindowSaveTest
{
protected:
    // Clicks Save and answers the system dialog with answer (empty:
    // cancelled); the path the dialog was opened at goes to proposed and
    // its options to options.
    bool Save(const QString& answer, QString& proposed, QFileDialog::Options& options)
    {
        FileDialogHooks hooks = FileDialogHooks::Current();
        hooks.getSaveFileName = [&](QWidget*, const QString&, const QString& start, const QString&, QString*,
                                    QFileDialog::Options o) {
            proposed = start;
            options = o;
            return answer;
        };
        hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
        hooks.runDialog = [](QDialog&) { return int(QDialog::Accepted); };
        const FileDialogHooks old = FileDialogHooks::Install(hooks);
        const bool saved = ClickSave(*w, messages);
        FileDialogHooks::Install(old);
        return saved;
    }

    QString MakePicture(const QString& folder, const QString& name)
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(folder));
        const QString path = dir.filePath(folder + QLatin1Char('/') + name);
        QImage picture(48, 32, QImage::Format_RGB32);
        picture.fill(QColor(120, 160, 90));
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        return path;
    }
};

TEST_F(SaveProposal, TheSaveButtonProposesTheSourcesNameInTheFolderOfTheLastSave)
{
    InstallSystemFileDialogs();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("raw")));
    const QString raw = dir.filePath(QStringLiteral("raw/shot.dng"));
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng", raw));
    struct Case
    {
        QString source;
        const char* lastSave; // the remembered path of the last save; "" for none
        QString expected;
    };
    const Case cases[] = {
        // The first save of all proposes the original's own name and folder.
        {MakePicture("a", "photo.png"), "", dir.filePath("a/photo.png")},
        {MakePicture("a", "scan.tif"), "", dir.filePath("a/scan.tif")},
        // After a save elsewhere, that folder with the source's own name.
        {MakePicture("a", "photo.png"), "b/earlier.jpg", dir.filePath("b/photo.png")},
        // A format that is read but never written becomes TIFF.
        {raw, "", dir.filePath("raw/shot.tif")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString() + " after " + c.lastSave);
        if (*c.lastSave)
            EditorSettingsRoot().setValue(QStringLiteral("currentSavePath"), dir.filePath(c.lastSave));
        else
            EditorSettingsRoot().remove(QStringLiteral("currentSavePath"));
        ASSERT_TRUE(Loaded(c.source));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
        Settle(*w);
        QString proposed;
        QFileDialog::Options options;
        EXPECT_FALSE(Save(QString(), proposed, options)) << "the dialog was cancelled";
        EXPECT_EQ(QFileInfo(proposed).absoluteFilePath(), QFileInfo(c.expected).absoluteFilePath());
        // The system dialog asks before it names an existing file.
        EXPECT_FALSE(options.testFlag(QFileDialog::DontConfirmOverwrite));
    }

    // A save remembers its folder for the next source's proposal, and a
    // cancelled dialog leaves the original untouched.
    EditorSettingsRoot().remove(QStringLiteral("currentSavePath"));
    const QString source = MakePicture("c", "leaf.png");
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("d")));
    QString proposed;
    QFileDialog::Options options;
    ASSERT_TRUE(Save(dir.filePath("d/leaf-bw.png"), proposed, options));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("d/leaf-bw.png")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    original.close();
    ASSERT_TRUE(Loaded(MakePicture("e", "stem.png")));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);
    EXPECT_FALSE(Save(QString(), proposed, options));
    EXPECT_EQ(QFileInfo(proposed).absoluteFilePath(), QFileInfo(dir.filePath("d/stem.png")).absoluteFilePath());
}

} // namespace
