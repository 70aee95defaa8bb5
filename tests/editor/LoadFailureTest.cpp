// What the window says of a picture that does not open is decided by the
// failure's kind: a JPEG cut before its frame header and a cut OpenDocument
// image are damaged files with the reader's words on where their data ends
// (in English and in French, as the translation sources word it), words
// named as a JPEG are no picture, and a failure's kind, not its text, picks
// the sentence.
#include "EditorTestSupport.h"
#include "TsFile.h"

#include "common/TestPaths.h"
#include "editor/LoadFailure.h"
#include "editor/PluginUI.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

static void RegisterLoadFailureTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

using namespace Zorpa::Document::FileFormat;

class LoadFailure : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }
    void Speak(const QString& lang)
    {
        RegisterLoadFailureTranslations();
        translator = std::make_unique<QTranslator>();
        ASSERT_TRUE(translator->load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(translator.get());
        w->setLang(lang);
        Settle(*w);
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? f.fileName() : QString();
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The window's one message for a file that does not open.
    QString Refusal(const QString& path)
    {
        messages.texts.clear();
        EXPECT_FALSE(w->LoadImageFile(path));
        Settle(*w);
        EXPECT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
        return messages.texts.isEmpty() ? QString() : messages.texts[0];
    }
    // A JPEG of the corpus cut inside its quantisation tables (they start
    // at byte 20, its frame header at 89), and the program's sample
    // OpenDocument image cut inside its content.xml entry.
    QByteArray CutJpeg() const { return Read(ZorpaTest::CorpusDir() + "/libvips/cd1.1.jpg").left(50); }
    QByteArray CutOdi() const
    {
        return Read(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/odi/good.odi").left(300);
    }

    std::unique_ptr<QTranslator> translator;
};

} // namespace

TEST_F(LoadFailure, CutFilesAreCalledDamagedWithWhereTheirDataEnds)
{
    ASSERT_EQ(CutJpeg().size(), 50);
    ASSERT_EQ(CutOdi().size(), 300);
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* report;
    } cases[] = {
        {"cut.jpg", CutJpeg(),
         "Reader's report: Damaged file! [Frame header] the file ends after 50 bytes, inside the DQT segment before "
         "it"},
        {"cut.odi", CutOdi(),
         "Reader's report: Damaged file! [Archive] the file ends after 300 bytes, inside the entry "
         "\u201ccontent.xml\u201d "
         "and before the directory of its entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = Refusal(Write(c.name, c.bytes));
        EXPECT_TRUE(text.contains(QString::fromUtf8("\u201c") + c.name + QString::fromUtf8("\u201d")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("The file is damaged or incomplete.")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.report))) << text.toStdString();
        EXPECT_FALSE(text.contains("not a picture")) << text.toStdString();
    }
    // Words named as a JPEG are still no picture.
    const QString words = Refusal(Write("words.jpg", "These are words about a photograph, not one.\n"));
    EXPECT_TRUE(words.contains("It is not a picture of a type the program reads.")) << words.toStdString();
}

TEST_F(LoadFailure, CutFilesAreCalledDamagedInFrench)
{
    Speak(QStringLiteral("fr"));
    const auto ui = [](const char* source) { return ZorpaTest::TsTranslation("fr", "PluginUI", source); };
    const auto ff = [](const char* source) { return ZorpaTest::TsTranslation("fr", "FileFormat", source); };
    const QString damaged = ui("The file is damaged or incomplete.");
    const QString report = ui("Reader's report: %1");
    const QString headline = ff("Damaged file!");
    ASSERT_FALSE(damaged.isEmpty());
    ASSERT_FALSE(report.isEmpty());
    ASSERT_FALSE(headline.isEmpty());

    const QString jpeg = Refusal(Write("cut.jpg", CutJpeg()));
    EXPECT_TRUE(jpeg.contains(damaged)) << jpeg.toStdString();
    EXPECT_TRUE(jpeg.contains(
        report.arg(headline + " [" + ff("Frame header") + "] " +
                   ff("the file ends after %1 bytes, inside the %2 segment before it").arg(50).arg("DQT"))))
        << jpeg.toStdString();

    const QString odi = Refusal(Write("cut.odi", CutOdi()));
    EXPECT_TRUE(odi.contains(damaged)) << odi.toStdString();
    EXPECT_TRUE(odi.contains(report.arg(
        headline + " [" + ff("Archive") + "] " +
        ff("the file ends after %1 bytes, inside the entry \u201c%2\u201d and before the directory of its entries")
            .arg(300)
            .arg("content.xml"))))
        << odi.toStdString();

    const QString words = Refusal(Write("words.jpg", "Des mots, pas une photographie.\n"));
    const QString notAPicture = ui("It is not a picture of a type the program reads.");
    ASSERT_FALSE(notAPicture.isEmpty());
    EXPECT_TRUE(words.contains(notAPicture)) << words.toStdString();
}

// The sentence follows the kind whatever the text says: the same words of
// kind OverLimit, Damaged or NotAPicture give the three answers for a file
// of words, and a pipe is named as one by its kind.
TEST_F(LoadFailure, TheKindNotTheTextPicksTheSentence)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    const QString words = Write("words.jpg", "These are words about a photograph, not one.\n");
    const QString said = QStringLiteral("a reader's words");
    const struct
    {
        ErrorKind kind;
        const char* expected;
        bool damaged;
    } cases[] = {
        {ErrorKind::OverLimit, "Reader's report: a reader's words", false},
        {ErrorKind::Damaged, "Reader's report: a reader's words", true},
        {ErrorKind::NotAPicture, "It is not a picture of a type the program reads.", false},
        {ErrorKind::Failed, "It is not a picture of a type the program reads.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const QString text = Zorpa::Editor::LoadFailureText(words, FormatFailure(c.kind, said), manager);
        EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
        EXPECT_EQ(text.contains("damaged or incomplete"), c.damaged) << text.toStdString();
    }
    // A failure of no telling kind from a file of its extension's type is
    // its damage: a PNG whose data stream is broken.
    const QString png = ZorpaTest::CorpusDir() + "/pillow/images/broken_data_stream.png";
    ASSERT_TRUE(QFile::exists(png));
    EXPECT_TRUE(Zorpa::Editor::LoadFailureText(png, FormatFailure(ErrorKind::Failed, said), manager)
                    .contains("damaged or incomplete"));
    const QString text = Zorpa::Editor::LoadFailureText(QStringLiteral("/dev/zero"), FormatFailure(), manager);
    EXPECT_TRUE(text.contains("This is a pipe, device or socket, not a picture.")) << text.toStdString();
}
