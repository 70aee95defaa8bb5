// The window's lookups at run time: a translator installed in front of the
// French one records every text the window, its print panel, its dialogs and
// the close question hand to QCoreApplication::translate, with the context
// the code uses, and each one must be found in the compiled French file (or,
// for Qt's own classes, in Qt's catalog). A text whose context the
// extraction got wrong, or that no translation file holds, is named.
#include "common/RecordingTranslator.h"
#include "editor/EditorTestSupport.h"

#include "editor/OptionsUI.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/presets/PresetsDialog.h"
#include "effects/framework/FilterRegistry.h"
#include "gui/QuitDialog.h"
#include "gui/ZorpaMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

static void RegisterTexts() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

using Lookup = ZorpaTest::TextLookup;
using ZorpaTest::RecordingTranslator;

class WindowTexts : public EditorWindowTest
{
protected:
    WindowTexts() : EditorWindowTest(QSize(1280, 800)) {}
    void BeforeWindow() override
    {
        RegisterTexts();
        ASSERT_TRUE(qt.load(QStringLiteral(":/translate/Translations/qt_fr.qm")));
        ASSERT_TRUE(product.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
        QCoreApplication::installTranslator(&qt);
        QCoreApplication::installTranslator(&product);
        QCoreApplication::installTranslator(&recorder);
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        QCoreApplication::removeTranslator(&recorder);
        QCoreApplication::removeTranslator(&product);
        QCoreApplication::removeTranslator(&qt);
    }
    // Closes the next modal dialog with Escape once it shows.
    static void CloseNextModal()
    {
        QTimer::singleShot(50, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            else
                CloseNextModal();
        });
    }
    QTranslator qt, product;
    RecordingTranslator recorder;
};

TEST_F(WindowTexts, EveryLookupOfTheWindowIsTranslated)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 200));
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(picture.save(path));
    // A damaged file first: its message goes through the readers' texts.
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath("cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    Loaded(cut.fileName());
    ASSERT_TRUE(Loaded(path));
    w->setLang(QStringLiteral("fr"));
    Settle(*w);
    // Every effect's page, the print panel and back.
    for (const FilterDescriptor& row : FilterRows()) {
        w->SelectEffect(QLatin1String(row.displayName));
        Settle(*w);
    }
    w->my_PrintDlg_called();
    Settle(*w);
    EXPECT_TRUE(w->InPrintMode());
    w->my_PrintDlg_called();
    Settle(*w);
    // The dialogs of the window and the close question.
    {
        OptionsUI options;
    }
    {
        BatchUI batch;
    }
    {
        PresetsUI importing(true, nullptr);
    }
    {
        PresetsUI exporting(false, nullptr);
    }
    CloseNextModal();
    Zorpa::GUI::QuitDialog::Ask(w.get(), QStringLiteral("photo.png"));

    ASSERT_GT(recorder.seen.size(), 300u);
    EXPECT_FALSE(messages.texts.isEmpty()) << "the damaged file was not reported";
    // Qt's own classes ("QFileDialog", "QPlatformTheme") take their words
    // from Qt's catalog; the product's contexts never look like them, but the
    // product also asks Qt's contexts for words of its own.
    const QRegularExpression qtClass(QStringLiteral("^Q[A-Z][A-Za-z]+$"));
    QStringList missing;
    for (const auto& [context, source, disambiguation] : recorder.seen) {
        const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
        if (!product.translate(context, source, dis).isEmpty() || !qt.translate(context, source, dis).isEmpty())
            continue;
        if (qtClass.match(QString::fromLatin1(context)).hasMatch() && context != "QObject" &&
            context != "QApplication" && context != "QDialogButtonBox")
            continue; // Qt's own lookups that its catalog leaves in English
        missing << QStringLiteral("context \"%1\": \"%2\"%3")
                       .arg(QString::fromUtf8(context), QString::fromUtf8(source),
                            dis ? QStringLiteral(" (%1)").arg(QString::fromUtf8(dis)) : QString());
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " lookups found in no French translation:\n"
                                   << missing.join('\n').toStdString();

    // What French finds, every other language finds too.
    for (const char* lang : {"de", "es", "it", "jp", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        QTranslator other;
        ASSERT_TRUE(other.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(QLatin1String(lang))));
        QStringList absent;
        for (const auto& [context, source, disambiguation] : recorder.seen) {
            const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
            if (!product.translate(context, source, dis).isEmpty() && other.translate(context, source, dis).isEmpty())
                absent << QStringLiteral("context \"%1\": \"%2\"")
                              .arg(QString::fromUtf8(context), QString::fromUtf8(source));
        }
        EXPECT_TRUE(absent.isEmpty()) << absent.join('\n').toStdString();
    }
}

// The print panel in every language: each caption, button and list shows
// its translated words whole, and the panel still fits the column.
class PrintPanelWords : public EditorWindowTest
{
protected:
    PrintPanelWords() : EditorWindowTest(QSize(1280, 800), false) {}
    void BeforeWindow() override { RegisterTexts(); }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
};

TEST_F(PrintPanelWords, EveryCaptionShowsWholeInEveryLanguage)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(200, 150, 90));
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(picture.save(path));
    for (const char* lang : {"de", "es", "fr", "it", "jp", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        // A window made in the language, as the program starts in it.
        QTranslator t;
        ASSERT_TRUE(t.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&t);
        OpenWindow();
        ASSERT_TRUE(Loaded(path));
        w->my_PrintDlg_called();
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode());
        QWidget* panel = Find("PrintFilterCore");
        ASSERT_NE(panel, nullptr);
        EXPECT_LE(panel->minimumSizeHint().width(), panel->width());
        // Both pages of the panel: copies on a page and the poster.
        auto* modes = panel->findChild<QTabWidget*>(QStringLiteral("tabPrintMode"));
        ASSERT_NE(modes, nullptr);
        int captions = 0;
        for (int page = 0; page < modes->count(); ++page) {
            modes->setCurrentIndex(page);
            Settle(*w);
            for (QWidget* c : panel->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                auto* label = qobject_cast<QLabel*>(c);
                auto* button = qobject_cast<QAbstractButton*>(c);
                const bool captioned = (label && !label->wordWrap() && !label->text().isEmpty()) ||
                                       (button && !button->text().isEmpty()) || qobject_cast<QComboBox*>(c);
                if (!captioned)
                    continue;
                ++captions;
                const QString text = label ? label->text() : button ? button->text() : QString();
                EXPECT_GE(c->width(), c->sizeHint().width())
                    << c->objectName().toStdString() << " \"" << text.toStdString() << "\"";
            }
        }
        modes->setCurrentIndex(0);
        EXPECT_GT(captions, 10);
        w->Data().resultSaved_ = 1;
        w.reset();
        QCoreApplication::removeTranslator(&t);
    }
}

// The question whether the result becomes the source, and every other
// question box of the window, takes its Yes and No from Qt's catalog of the
// language, the one the application object loads first.
TEST(QuestionButtons, YesAndNoSpeakTheLanguage)
{
    RegisterTexts();
    for (const char* lang : {"de", "es", "fr", "it", "jp", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        QTranslator qt;
        ASSERT_TRUE(qt.load(QStringLiteral(":/translate/Translations/qt_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&qt);
        ZorpaMessageBox box(ZorpaMessageBox::Question, QStringLiteral("Velmoria"), QStringLiteral("?"),
                            QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        QStringList shown;
        for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
            shown << b->text();
        for (const char* word : {"&Yes", "&No", "Cancel"}) {
            const QString wanted = qt.translate("QPlatformTheme", word);
            EXPECT_FALSE(wanted.isEmpty()) << word;
            EXPECT_TRUE(shown.contains(wanted)) << word << " " << shown.join(", ").toStdString();
        }
        EXPECT_FALSE(shown.contains(QStringLiteral("&Yes"))) << shown.join(", ").toStdString();
        QCoreApplication::removeTranslator(&qt);
    }
}

} // namespace
