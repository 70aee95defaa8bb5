// Small things a user meets in the window at 1280 x 800: print mode opens at
// the printer row however far the effect page was scrolled; the preset
// buttons' tool tips speak of the effect, as their hints do (in French); the
// German preferences show the pack folder from its leading "/"; and the first
// Open dialog starts in a folder that exists.
#include "FrenchWindow.h"
#include "TsFile.h"
#include "common/TestPaths.h"

#include "editor/OptionsUI.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ui/FileDialogs.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Zorpa::Document::FileFormat::FileDialogHooks;

class WindowSmallOnes : public FrenchWindowTest
{
protected:
    WindowSmallOnes() : FrenchWindowTest(QSize(1280, 800)) {}
};

TEST_F(WindowSmallOnes, PrintModeOpensAtThePrinterRow)
{
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Glitch")));
    Settle(*w);
    auto* area = Find<QScrollArea>("scrollArea");
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the Glitch page fits the column: nothing to scroll";
    bar->setValue(bar->maximum());
    Settle(*w);
    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_TRUE(core);
    QComboBox* printers = core->Form()->cbPrinters;
    ASSERT_TRUE(printers->isVisible());
    const QRect row(printers->mapTo(area->viewport(), QPoint()), printers->size());
    EXPECT_TRUE(area->viewport()->rect().contains(row))
        << "the printer row at " << row.y() << " in a column " << area->viewport()->height() << " high";
    core->Form()->btnCancel->click();
    Settle(*w);
}

TEST_F(WindowSmallOnes, ThePresetButtonsTipsSpeakOfTheEffect)
{
    const struct
    {
        const char* button;
        const char* tip;
        const char* hint;
    } rows[] = {{"btnLoadPresets", "Load a frame parameters from preset file", "BTN_LOAD_PRESET_HINT"},
                {"btnSavePresets", "Save the current frame parameters into preset file", "BTN_SAVE_PRESET_HINT"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        auto* button = Find<QToolButton>(r.button);
        ASSERT_TRUE(button);
        const QString tip = button->toolTip();
        EXPECT_EQ(tip, ZorpaTest::TsTranslation("fr", "PluginUIClass", r.tip));
        EXPECT_TRUE(tip.contains(QStringLiteral("effet"))) << tip.toStdString();
        EXPECT_FALSE(tip.contains(QStringLiteral("cadre"))) << tip.toStdString();
        const QString hint = ZorpaTest::TsTranslation("fr", "PluginUIClass", r.hint);
        EXPECT_TRUE(hint.contains(QStringLiteral("effet"))) << hint.toStdString();
    }
}

TEST_F(WindowSmallOnes, TheGermanPackFolderFieldShowsItsLeadingSlash)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/velmoria_de.qm")));
    QCoreApplication::installTranslator(&german);
    // A folder longer than the field.
    const QString folder = dir.filePath(QStringLiteral("Rahmenpakete/sehr/lange/Ordnernamen/Velmoria/Packs"));
    EditorSettingsRoot().setValue(QStringLiteral("packFolder"), folder);
    {
        OptionsUI options(w.get());
        options.Load();
        options.show();
        Settle(*w);
        QLineEdit* field = options.packFolder;
        ASSERT_TRUE(field && field->isVisible());
        ASSERT_GT(field->fontMetrics().horizontalAdvance(folder), field->width()) << "the path fits the field";
        EXPECT_EQ(field->text(), folder);
        EXPECT_EQ(field->cursorPosition(), 0) << "the field is scrolled to the path's end";
        EXPECT_EQ(field->toolTip(), folder);
        options.ResetToDefaults();
        EXPECT_EQ(field->cursorPosition(), 0);
        options.reject();
    }
    QCoreApplication::removeTranslator(&german);
}

// The home folder without a documents folder: the first Open dialog starts
// in the home folder; once the documents folder is there, in that one.
TEST_F(WindowSmallOnes, TheFirstOpenDialogStartsInAFolderThatExists)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QStringList starts;
    FileDialogHooks hooks;
    hooks.getOpenFileName = [&](QWidget*, const QString&, const QString& start, const QString&, QString*,
                                QFileDialog::Options) {
        starts << start;
        return QString();
    };
    hooks.getOpenFileNames = [&](QWidget*, const QString&, const QString& start, const QString&, QString*,
                                 QFileDialog::Options) {
        starts << start;
        return QStringList();
    };
    const FileDialogHooks old = FileDialogHooks::Install(hooks);
    // The program's own open dialogs, as it installs them at start.
    Zorpa::Document::FileFormat::InstallOpenFileDialogs();
    Find<QToolButton>("btnFileLoad")->click();
    Settle(*w);
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    Find<QToolButton>("btnFileLoad")->click();
    Settle(*w);
    FileDialogHooks::Install(old);
    Zorpa::Document::FileFormat::FileFormatManager::SetFileDialogProvider(nullptr);
    qputenv("HOME", oldHome);
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(QDir::cleanPath(starts[0]), QDir::cleanPath(home.path()));
    EXPECT_EQ(QDir::cleanPath(starts[1]), QDir::cleanPath(home.path() + QStringLiteral("/Documents")));
}

} // namespace
