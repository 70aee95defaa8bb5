// The texture controls of the Classic effect: choosing "<Custom>..." and
// cancelling goes back to the folder chosen before; a chosen file stays on
// the custom button and is taken again without asking; a reference the
// library lacks falls back to the first texture of the set's first folder;
// the Texture effect's folder combo holds the surface library and the own
// file only, and its item combo lists every surface texture.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "editor/PluginUI.h"
#include "effects/framework/filterBase.h"
#include "gui/EffectPickers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TextureChoiceTest : public EditorWindowTest
{
protected:
    void BeforeWindow() override
    {
        // The file dialog answers with dialogAnswer; a given path is read.
        Zorpa::GUI::SetTextureFileLoader(
            [this](QWidget*, const QString& path, const QString&, QString& chosen, QImage& image) {
                asked.append(path);
                const QString file = path.isEmpty() ? dialogAnswer : path;
                if (file.isEmpty() || !image.load(file))
                    return false;
                chosen = file;
                return true;
            });
    }
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ASSERT_TRUE(w->SelectEffect("Classic"));
        Settle(*w);
        dirCombo = w->findChild<QComboBox*>("cbIcoDir");
        stack = w->findChild<QStackedWidget*>("swFrame");
        button = w->findChild<QAbstractButton*>("btnIcoItem");
        preview = w->findChild<Zorpa::GUI::TexturePrew*>("framePanelTexture");
        ASSERT_TRUE(dirCombo && stack && button && preview);
        ASSERT_GT(dirCombo->count(), 2);
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        Zorpa::GUI::SetTextureFileLoader(nullptr);
        EditorSettingsRoot().remove(QString());
    }
    QString EffectUrl() const
    {
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        const int at = names.indexOf("framePanelTexture");
        return at < 0 ? QString() : values[at].value<QImage>().text("Url");
    }
    // The user's pick: the combo's current index changes.
    void Choose(int index)
    {
        dirCombo->setCurrentIndex(index);
        Settle(*w);
    }
    int CustomIndex() const { return dirCombo->count() - 1; }

    QString dialogAnswer;
    QStringList asked;
    QComboBox* dirCombo = nullptr;
    QStackedWidget* stack = nullptr;
    QAbstractButton* button = nullptr;
    Zorpa::GUI::TexturePrew* preview = nullptr;
};

} // namespace

TEST_F(TextureChoiceTest, CancellingTheOwnFileGoesBackToTheFolderChosenBefore)
{
    Choose(1);
    const QString folderUrl = EffectUrl();
    ASSERT_TRUE(folderUrl.startsWith("zipframe://1-Classic/" + dirCombo->itemText(1) + "/")) << folderUrl.toStdString();
    struct Case
    {
        const char* answer; // the dialog's file ("" cancels)
        bool writeIt;       // false: a path that cannot be read
    };
    for (const Case& c : {Case{"", false}, Case{"missing.png", false}, Case{"broken.png", true}}) {
        SCOPED_TRACE(c.answer);
        dialogAnswer = *c.answer ? dir.filePath(c.answer) : QString();
        if (c.writeIt) {
            QFile f(dialogAnswer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        asked.clear();
        Choose(CustomIndex());
        EXPECT_EQ(asked, QStringList{QString()}) << "the dialog was shown once";
        EXPECT_EQ(stack->currentIndex(), 0);
        EXPECT_EQ(dirCombo->currentIndex(), 1);
        EXPECT_EQ(preview->url(), folderUrl);
        EXPECT_EQ(EffectUrl(), folderUrl);
        EXPECT_TRUE(button->icon().isNull());
    }
}

TEST_F(TextureChoiceTest, AChosenFileStaysOnTheButtonAndIsTakenAgainWithoutAsking)
{
    const QString file = dir.filePath("own.png");
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(QColor(200, 30, 40));
    ASSERT_TRUE(img.save(file));
    dialogAnswer = file;
    Choose(CustomIndex());
    EXPECT_EQ(asked, QStringList{QString()});
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(dirCombo->currentIndex(), CustomIndex());
    EXPECT_EQ(button->text(), file);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(EffectUrl(), "osfile://" + file);

    // A library folder, then the own file again: no dialog this time.
    Choose(2);
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_TRUE(EffectUrl().startsWith("zipframe://")) << EffectUrl().toStdString();
    asked.clear();
    dialogAnswer.clear(); // a dialog now would cancel
    Choose(CustomIndex());
    EXPECT_EQ(asked, QStringList{file});
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(EffectUrl(), "osfile://" + file);

    // The file is gone: nothing is read, and the library folder comes back.
    Choose(2);
    ASSERT_TRUE(QFile::remove(file));
    const QString libraryUrl = EffectUrl();
    Choose(CustomIndex());
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_EQ(dirCombo->currentIndex(), 2);
    EXPECT_EQ(EffectUrl(), libraryUrl);
}

TEST_F(TextureChoiceTest, AReferenceTheLibraryLacksFallsBackToTheFirstTexture)
{
    QImage stale(8, 8, QImage::Format_ARGB32);
    stale.fill(Qt::green);
    preview->setImage(stale, "zipframe://1-Classic/9-Gone/007.png.webp");
    Settle(*w);
    ASSERT_EQ(EffectUrl(), "zipframe://1-Classic/9-Gone/007.png.webp");
    // Leaving the effect and coming back shows its stored values again.
    ASSERT_TRUE(w->SelectEffect("Pattern"));
    Settle(*w);
    ASSERT_TRUE(w->SelectEffect("Classic"));
    Settle(*w);
    const QString first = "zipframe://1-Classic/" + dirCombo->itemText(0) + "/001.png.webp";
    EXPECT_EQ(preview->url().toStdString(), first.toStdString());
    EXPECT_EQ(EffectUrl().toStdString(), first.toStdString());
    EXPECT_EQ(dirCombo->currentIndex(), 0);
    EXPECT_EQ(stack->currentIndex(), 0);
}

TEST_F(TextureChoiceTest, TheSurfaceComboHoldsTheLibraryAndTheOwnFileOnly)
{
    ASSERT_TRUE(w->SelectEffect("Texture"));
    Settle(*w);
    auto* surfaceDir = w->findChild<QComboBox*>("cbIcoDir3");
    auto* surfaceItem = w->findChild<QComboBox*>("cbIcoItem3");
    auto* surfaceStack = w->findChild<QStackedWidget*>("swFrame3");
    auto* surfaceButton = w->findChild<QAbstractButton*>("btnIcoItem3");
    auto* surfacePreview = w->findChild<Zorpa::GUI::TexturePrew*>("faceTexture_2");
    ASSERT_TRUE(surfaceDir && surfaceItem && surfaceStack && surfaceButton && surfacePreview);
    ASSERT_EQ(surfaceDir->count(), 2);
    EXPECT_EQ(surfaceDir->itemText(0), "3-Surface");
    EXPECT_EQ(surfaceDir->itemText(1), "<Custom>...");
    // Every picture of the surface library, whatever its folder, in one list.
    ASSERT_GT(surfaceItem->count(), 4);
    QStringList folders;
    for (int row = 0; row < surfaceItem->count(); ++row) {
        const QString entry = surfaceItem->model()->data(surfaceItem->model()->index(row, 0), 358).toString();
        ASSERT_TRUE(entry.startsWith("3-Surface/")) << entry.toStdString();
        const QString folder = entry.section('/', 1, 1);
        if (!folders.contains(folder))
            folders << folder;
    }
    ASSERT_GT(folders.size(), 1) << "the list reaches more than one folder";

    auto surfaceUrl = [&] {
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        const int at = names.indexOf("faceTexture_2");
        return at < 0 ? QString() : values[at].value<QImage>().text("Url");
    };
    // Each pick reaches the effect and is shown again after the effect
    // comes back; the folder combo stays on the library.
    for (int row : {1, surfaceItem->count() - 1, 0}) {
        SCOPED_TRACE(row);
        surfaceItem->setCurrentIndex(row);
        Settle(*w);
        const QString entry = surfaceItem->model()->data(surfaceItem->model()->index(row, 0), 358).toString();
        EXPECT_EQ(surfaceUrl().toStdString(), ("zipframe://" + entry).toStdString());
        ASSERT_TRUE(w->SelectEffect("Classic"));
        Settle(*w);
        ASSERT_TRUE(w->SelectEffect("Texture"));
        Settle(*w);
        EXPECT_EQ(surfaceItem->currentIndex(), row);
        EXPECT_EQ(surfaceDir->currentIndex(), 0);
        EXPECT_EQ(surfacePreview->url().toStdString(), ("zipframe://" + entry).toStdString());
    }

    // Index 1 is the own file: cancelled, the library comes back; chosen,
    // the button shows it; index 0 takes the list's texture again.
    const QString libraryUrl = surfaceUrl();
    dialogAnswer.clear();
    surfaceDir->setCurrentIndex(1);
    Settle(*w);
    EXPECT_EQ(surfaceDir->currentIndex(), 0);
    EXPECT_EQ(surfaceStack->currentIndex(), 0);
    EXPECT_EQ(surfaceUrl(), libraryUrl);
    const QString file = dir.filePath("surface.png");
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(file));
    dialogAnswer = file;
    surfaceDir->setCurrentIndex(1);
    Settle(*w);
    EXPECT_EQ(surfaceDir->currentIndex(), 1);
    EXPECT_EQ(surfaceStack->currentIndex(), 1);
    EXPECT_EQ(surfaceButton->text(), file);
    EXPECT_EQ(surfaceUrl(), "osfile://" + file);
    surfaceDir->setCurrentIndex(0);
    Settle(*w);
    EXPECT_EQ(surfaceStack->currentIndex(), 0);
    EXPECT_EQ(surfaceUrl(), libraryUrl);
}

TEST_F(TextureChoiceTest, AStoredSurfaceEntryOfAnyFolderSelectsTheLibraryItem)
{
    // References saved by earlier versions name the entry's own folder.
    auto* surfacePreview = w->findChild<Zorpa::GUI::TexturePrew*>("faceTexture_2");
    auto* surfaceDir = w->findChild<QComboBox*>("cbIcoDir3");
    auto* surfaceItem = w->findChild<QComboBox*>("cbIcoItem3");
    ASSERT_TRUE(surfacePreview && surfaceDir && surfaceItem);
    const int last = surfaceItem->count() - 1;
    const QString entry = surfaceItem->model()->data(surfaceItem->model()->index(last, 0), 358).toString();
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    surfacePreview->setImage(img, "zipframe://" + entry);
    Settle(*w);
    EXPECT_EQ(surfaceDir->currentIndex(), 0);
    EXPECT_EQ(surfaceItem->currentIndex(), last);
}

// The translations are a resource of a static library: referenced here so
// that the linker keeps them.
static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

TEST_F(TextureChoiceTest, ALanguageSwitchRetranslatesEveryLibraryItem)
{
    RegisterTranslations();
    QTranslator german;
    ASSERT_TRUE(german.load(":/translate/Translations/velmoria_de.qm"));
    const struct
    {
        const char* combo;
        int row; // -1: the last item
        const char* english;
        const char* translated;
    } rows[] = {
        {"cbIcoDir", 0, "1-Antique", "Antik"},
        {"cbIcoDir", 1, "2-Wood", "Holz"},
        {"cbIcoDir", 5, "6-Festive", "Festlich"},
        {"cbIcoDir", -1, "<Custom>...", "<Eigene>..."},
        {"passe_cbIcoDir", 0, "1-Antique", "Antik"},
        {"passe_cbIcoDir", 3, "4-Ornament", "Ornament"},
        {"passe_cbIcoDir", -1, "<Custom>...", "<Eigene>..."},
        {"cbIcoDir2", 0, "1-Hearts", "Herzen"},
        {"cbIcoDir2", 1, "2-Happy Birthday", "Alles Gute"},
        {"cbIcoDir2", 2, "3-Flowers", "Blumen"},
        {"cbIcoDir2", -1, "<Custom>...", "<Eigene>..."},
        {"cbIcoDir3", 0, "3-Surface", "Oberfläche"},
        {"cbIcoDir3", -1, "<Custom>...", "<Eigene>..."},
    };
    auto text = [&](const char* combo, int row) {
        auto* c = w->findChild<QComboBox*>(combo);
        return c ? c->itemText(row < 0 ? c->count() - 1 : row) : QString("(no combo)");
    };
    Choose(2);
    const int chosen = dirCombo->currentIndex();
    for (const auto& r : rows)
        ASSERT_EQ(text(r.combo, r.row).toStdString(), r.english) << r.combo;
    QCoreApplication::installTranslator(&german);
    w->setLang("de");
    for (const auto& r : rows)
        EXPECT_EQ(text(r.combo, r.row).toStdString(), r.translated) << r.combo << " " << r.row;
    EXPECT_EQ(dirCombo->currentIndex(), chosen) << "the choice stays";
    // The own file still counts as the last item in the new language.
    const QString file = dir.filePath("own.png");
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::yellow);
    ASSERT_TRUE(img.save(file));
    dialogAnswer = file;
    Choose(CustomIndex());
    EXPECT_EQ(dirCombo->currentText().toStdString(), "<Eigene>...");
    EXPECT_EQ(stack->currentIndex(), 1);
    QCoreApplication::removeTranslator(&german);
    w->setLang("en");
    for (const auto& r : rows)
        EXPECT_EQ(text(r.combo, r.row).toStdString(), r.english) << r.combo << " " << r.row;
}

TEST_F(TextureChoiceTest, AnEffectWhosePresetHasNoTextureRunsWithTheLibrarysFirst)
{
    // The Texture effect's Default preset names no texture: choosing the
    // effect with a picture open applies it, and the run still has one.
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg"));
    ASSERT_TRUE(w->SelectEffect("Texture"));
    Settle(*w);
    w->runFilter();
    Settle(*w);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_TRUE(w->ResultReady());
    auto* surfacePreview = w->findChild<Zorpa::GUI::TexturePrew*>("faceTexture_2");
    ASSERT_NE(surfacePreview, nullptr);
    EXPECT_TRUE(surfacePreview->url().startsWith("zipframe://3-Surface/")) << surfacePreview->url().toStdString();
    EXPECT_EQ(w->findChild<QComboBox*>("cbIcoDir3")->currentIndex(), 0);
}
