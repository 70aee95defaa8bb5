// Words of the window that follow the language: the batch dialog names the
// effect as the effect list does, the halftone page's pattern label shows a
// word in every language (English too), and the name of an edited built-in
// preset follows a switch of language, in the combo and in the batch
// dialog's note.
#include "EditorTestSupport.h"

#include "editor/PluginUI.h"
#include "editor/batch/BatchDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

static void RegisterWordsTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

// The window with the translation of one language installed and shown.
class WindowWords : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        for (auto& t : translators)
            QCoreApplication::removeTranslator(t.get());
    }
    // Installs the language's file in front of the others and tells the window.
    void Speak(const QString& lang)
    {
        RegisterWordsTranslations();
        for (auto& t : translators)
            QCoreApplication::removeTranslator(t.get());
        translators.clear();
        auto t = std::make_unique<QTranslator>();
        ASSERT_TRUE(t->load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(t.get());
        translators.push_back(std::move(t));
        w->setLang(lang);
        Settle(*w);
    }
    // Opens the batch dialog and closes it at once: its title and its note.
    std::pair<QString, QString> BatchDialogWords()
    {
        QString title, note;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* batch = qobject_cast<BatchUI*>(modal)) {
                    title = batch->windowTitle();
                    note = batch->presetNote;
                }
                modal->close();
            }
        });
        w->showBatch();
        return {title, note};
    }
    std::vector<std::unique_ptr<QTranslator>> translators;
};

TEST_F(WindowWords, TheBatchTitleNamesTheEffectInTheLanguage)
{
    Speak(QStringLiteral("fr"));
    ASSERT_TRUE(w->SelectEffect("Stripes"));
    Settle(*w);
    const QString title = BatchDialogWords().first;
    EXPECT_TRUE(title.endsWith(QString::fromUtf8("Traitement par lots [Bandes]"))) << title.toStdString();
}

TEST_F(WindowWords, TheHalftonePatternLabelIsAWordInEveryLanguage)
{
    const struct
    {
        const char* lang;
        const char* word;
    } kWords[] = {{"en", "Pattern"}, {"fr", "Motif"}, {"de", "Muster"}, {"ru", "Узор"}};
    for (const auto& c : kWords) {
        SCOPED_TRACE(c.lang);
        Speak(QString::fromLatin1(c.lang));
        auto* label = Find<QLabel>("lblHalftoneSign");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.word));
    }
}

// Edited in German, the preset's name is the German built-in name with
// " (1)"; after a switch to French it is the French one, and the batch
// dialog's note quotes that.
TEST_F(WindowWords, AnEditedBuiltinPresetIsRenamedByALanguageSwitch)
{
    Speak(QStringLiteral("de"));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    QComboBox* combo = w->PresetCombo();
    ASSERT_NE(combo, nullptr);
    const int row = combo->currentIndex();
    ASSERT_GE(row, 0);
    const QString german = combo->itemText(row);
    QString error;
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error)) << error.toStdString();
    Settle(*w);
    ASSERT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), german + QStringLiteral(" (1)"));

    Speak(QStringLiteral("fr"));
    const QString french = combo->itemText(row);
    ASSERT_NE(french, german) << "the preset needs a name that differs between the two languages";
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), french + QStringLiteral(" (1)"));
    const QString note = BatchDialogWords().second;
    EXPECT_TRUE(note.contains(french + QStringLiteral(" (1)"))) << note.toStdString();
    EXPECT_FALSE(note.contains(german)) << note.toStdString();

    // A name the user typed stays as it is.
    combo->setEditText(QStringLiteral("Mon mélange"));
    Speak(QStringLiteral("de"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Mon mélange"));
}

} // namespace
