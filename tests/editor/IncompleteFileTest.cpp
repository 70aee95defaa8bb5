// A JPEG cut short opens with what it holds and a warning naming the file;
// a result never replaces that file without a question, and a whole file
// opens without a word. A PSD or TIFF cut anywhere in its data either does
// not open, with a message, or opens with the same warning: never as if it
// were whole. So does a camera file (a DNG) cut anywhere. A TIFF whose end
// cuts off a later page says that.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "editor/PluginUI.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

class IncompleteFile : public EditorWindowTest
{
protected:
    QByteArray whole;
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
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        whole = Read(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg");
        ASSERT_GT(whole.size(), 10000);
    }
};

} // namespace

TEST_F(IncompleteFile, ACutJpegIsNamedAndNotReplacedUnasked)
{
    const QByteArray cut = whole.left(whole.size() / 3);
    const QString path = Write(QStringLiteral("holiday.jpg"), cut);
    ASSERT_TRUE(Loaded(path));
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QImage(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg").size())
        << "the picture keeps its size; the missing part is made up";
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QString::fromUtf8("\u201choliday.jpg\u201d is damaged")))
        << messages.texts[0].toStdString();
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);

    // Saving over it asks; "No" leaves the file as it was.
    messages.texts.clear();
    messages.answers = {QDialogButtonBox::No};
    EXPECT_FALSE(w->SaveResult(true, path));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("Replace the file"))) << messages.texts[0].toStdString();
    EXPECT_EQ(Read(path), cut);

    // Another name is saved without a question.
    messages.texts.clear();
    const QString other = dir.filePath(QStringLiteral("holiday-bw.jpg"));
    EXPECT_TRUE(w->SaveResult(true, other));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
    EXPECT_FALSE(Read(other).isEmpty());

    // "Yes" replaces it; the file is whole from then on.
    messages.answers = {QDialogButtonBox::Yes};
    EXPECT_TRUE(w->SaveResult(true, path));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_NE(Read(path), cut);
    messages.texts.clear();
    EXPECT_TRUE(w->SaveResult(true, path));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}

TEST_F(IncompleteFile, AWholeJpegOpensWithoutAWord)
{
    const QString path = Write(QStringLiteral("whole.jpg"), whole);
    ASSERT_TRUE(Loaded(path));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);
    EXPECT_TRUE(w->SaveResult(true, path));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}

TEST_F(IncompleteFile, CutPsdAndTiffFilesAreNeverOpenedAsWhole)
{
    const struct
    {
        const char* corpus;
        const char* name;
        int cuts; // cuts spread over the file
        int near; // and bytes cut off its end one at a time
    } files[] = {
        {"psd-tools/1layer.psd", "layer.psd", 24, 24},
        {"libtiff/testfax4.tiff", "page.tif", 12, 40},
        {"generated/raw/synthetic-bayer-rggb-12bit.dng", "camera.dng", 12, 6},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.corpus);
        const QByteArray bytes = Read(ZorpaTest::CorpusDir() + "/" + f.corpus);
        ASSERT_GT(bytes.size(), 1000);
        // The whole file opens without a word.
        const QString path = Write(QString::fromLatin1(f.name), bytes);
        messages.texts.clear();
        ASSERT_TRUE(Loaded(path));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();

        std::vector<int> cuts;
        for (int k = 1; k < f.cuts; ++k)
            cuts.push_back(int(qint64(bytes.size()) * k / f.cuts));
        for (int k = 1; k <= f.near; ++k)
            cuts.push_back(bytes.size() - k);
        int named = 0, refused = 0;
        for (const int cut : cuts) {
            SCOPED_TRACE(cut);
            ASSERT_FALSE(Write(QString::fromLatin1(f.name), bytes.left(cut)).isEmpty());
            messages.texts.clear();
            const bool opened = Loaded(path);
            ASSERT_EQ(messages.texts.size(), 1)
                << "a cut file opens or fails with one message: " << messages.texts.join("\n").toStdString();
            const QString quoted = QString::fromUtf8("\u201c%1\u201d").arg(QString::fromLatin1(f.name));
            EXPECT_TRUE(messages.texts[0].contains(quoted)) << messages.texts[0].toStdString();
            if (opened) {
                EXPECT_TRUE(messages.texts[0].contains(quoted + QStringLiteral(" is damaged")))
                    << messages.texts[0].toStdString();
                ++named;
            } else {
                ++refused;
            }
        }
        EXPECT_GT(named, 0) << "some cuts keep the rows that arrived";
        EXPECT_GT(refused, 0);
    }
}

// A TIFF of three pages of ImageMagick whose end cuts off the third page's
// directory opens its first page, which is whole, with one warning that
// says so: a later page is lost, not the picture made up; the question
// before a result replaces it says the same.
TEST_F(IncompleteFile, ATiffCutAfterItsPictureSaysThatALaterPageIsLost)
{
    const QString source = dir.filePath(QStringLiteral("pages-source.tif"));
    const ZorpaTest::ToolRun made =
        ZorpaTest::RunProgram(ZorpaTest::FindTool(QStringLiteral("convert-im6.q16")),
                              {"-seed", "4", "-size", "24x16", "plasma:fractal", "(", "+clone", "-negate", ")", "(",
                               "+clone", "-flip", ")", "-compress", "None", source});
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    const QByteArray bytes = Read(source);
    ASSERT_TRUE(bytes.startsWith("II"));
    const auto u32 = [&](qint64 at) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + at;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    const auto next = [&](uint32_t ifd) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + ifd;
        return u32(qint64(ifd) + 2 + 12 * qint64(p[0] | p[1] << 8));
    };
    const uint32_t third = next(next(u32(4)));
    ASSERT_GT(third, 8u);
    ASSERT_LT(qint64(third), bytes.size());

    const QString path = Write(QStringLiteral("pages.tif"), bytes.left(int(third)));
    ASSERT_TRUE(Loaded(path));
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QSize(24, 16));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts[0].contains(
        QString::fromUtf8("\u201cpages.tif\u201d is damaged: its data ends after the picture shown, which is whole")))
        << messages.texts[0].toStdString();
    EXPECT_FALSE(messages.texts[0].contains(QStringLiteral("made up"))) << messages.texts[0].toStdString();

    // Saving over it asks, in the same words; "No" leaves the file as it was.
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);
    messages.texts.clear();
    messages.answers = {QDialogButtonBox::No};
    EXPECT_FALSE(w->SaveResult(true, path));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("a later page or the transparency mask is lost")))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("Replace the file"))) << messages.texts[0].toStdString();
    EXPECT_EQ(Read(path), bytes.left(int(third)));
}
