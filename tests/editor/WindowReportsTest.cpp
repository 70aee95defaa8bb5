// What the French window says when a save or a print leaves the program: a
// save into a folder that is not there says so (not the system's "no such
// file" about the picture), and the end of a print job shows in the hint
// boxes, the job handed to the spooler as well as a job that did not reach it.
#include "FrenchWindow.h"
#include "TsFile.h"
#include "common/PrintQueue.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

QString Plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

class WindowReports : public FrenchWindowTest
{
protected:
    void TearDown() override
    {
        if (!pdf.isEmpty() && qEnvironmentVariableIsEmpty("ZORPA_KEEP_PRINTS"))
            QFile::remove(pdf);
        FrenchWindowTest::TearDown();
    }
    void ExpectHints(const QString& text)
    {
        for (const char* box : {"PLHint", "PLHint_2"})
            EXPECT_EQ(Find<QTextEdit>(box)->toPlainText().toStdString(), Plain(text).toStdString()) << box;
    }
    QString pdf;
};

TEST_F(WindowReports, ASaveIntoAFolderThatIsNotThereSaysSo)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Glitch")));
    Settle(*w);
    const QString folder = dir.filePath(QStringLiteral("pas de dossier"));
    const QString target = folder + QStringLiteral("/glitch.png");
    messages.texts.clear();
    EXPECT_FALSE(w->SaveResult(true, target));
    Settle(*w);
    const QString said =
        ZorpaTest::TsTranslation("fr", "FileFormat", "The folder %1 does not exist: %2 cannot be saved there")
            .arg(QDir::toNativeSeparators(folder), QStringLiteral("glitch.png"));
    ASSERT_FALSE(said.startsWith(QLatin1String("The folder")));
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts.join('\n').contains(said)) << messages.texts.join('\n').toStdString();
    EXPECT_FALSE(messages.texts.join('\n').contains(QStringLiteral("nouveau fichier")));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Through the queue of the PDF driver: the job handed over is said with the
// queue's name; a job that ends without reaching it is said as refused.
TEST_F(WindowReports, ThePrintJobsEndIsSaidInTheHintBoxes)
{
    ASSERT_TRUE(ZorpaTest::PdfQueueExists()) << "the PDF queue " << ZorpaTest::PdfQueueName().toStdString()
                                             << " is missing: scripts/test.sh starts cupsd and adds it";
    Zorpa::PrintSettingsGroup().remove(QString());
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Channel Mixer")));
    ASSERT_TRUE(Loaded(Photo()));
    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->SelectPrinter(ZorpaTest::PdfQueueName()));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("DPI"), QStringLiteral("150")));
    const QString title = ZorpaTest::UniqueJobTitle("reports");
    core->SetJobTitle(title);
    core->Form()->btnPrint->click();
    ZorpaTest::WaitFor([&] { return core->LastJobEnd() != 0; }, 60000, 20);
    ASSERT_EQ(core->LastJobEnd(), Zorpa::kPrintJobDone);
    Settle(*w);
    ExpectHints(ZorpaTest::TsTranslation("fr", "PluginUI", "The print job went to the spooler of %1.")
                    .arg(ZorpaTest::PdfQueueName()));
    pdf = ZorpaTest::WaitForPdf(title);

    // The end the job sends when the spooler did not take it.
    ASSERT_TRUE(QMetaObject::invokeMethod(core, "SignalFromWorkThread", Qt::DirectConnection,
                                          Q_ARG(int, Zorpa::kPrintJobFailed), Q_ARG(const void*, nullptr)));
    Settle(*w);
    EXPECT_EQ(core->LastJobEnd(), Zorpa::kPrintJobFailed);
    ExpectHints(
        ZorpaTest::TsTranslation("fr", "PluginUI", "The spooler of %1 refused the print job: nothing was printed.")
            .arg(ZorpaTest::PdfQueueName()));
    core->Form()->btnCancel->click();
    Settle(*w);
}

} // namespace
