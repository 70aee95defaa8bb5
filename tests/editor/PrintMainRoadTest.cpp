// The main road of printing, as a photographer takes it in the window: open
// a picture, press the window's Print button, choose the PDF queue in the
// panel's printer list and press the panel's Print. The spooler's PDF holds
// one page with the window's result on it: its two halves in the colours the
// result has there, the left one left of the right one.
#include "EditorTestSupport.h"
#include "common/PrintQueue.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "editor/PluginUI.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A 300 x 200 picture at 100 pixels per inch: a red left half, a blue right
// half.
QString TwoHalves(const QTemporaryDir& dir)
{
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() / 2; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(30, 40, 200));
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    const QString path = dir.filePath("halves.png");
    return img.save(path) ? path : QString();
}

// The mean colour of the pixels of img in r.
QColor Mean(const QImage& img, const QRect& r)
{
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
            ++n;
        }
    return n ? QColor(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)) : QColor();
}

void ExpectClose(const QColor& got, const QColor& want, const char* what)
{
    EXPECT_NEAR(got.red(), want.red(), 40) << what;
    EXPECT_NEAR(got.green(), want.green(), 40) << what;
    EXPECT_NEAR(got.blue(), want.blue(), 40) << what;
}

class PrintMainRoad : public EditorWindowTest
{
protected:
    // The panel starts from its defaults, not from what another case stored.
    void BeforeWindow() override { Zorpa::PrintSettingsGroup().remove(QString()); }
    void TearDown() override
    {
        if (!pdf.isEmpty() && qEnvironmentVariableIsEmpty("ZORPA_KEEP_PRINTS"))
            QFile::remove(pdf);
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
    QString pdf;
};

} // namespace

TEST_F(PrintMainRoad, ThePrintButtonPrintsTheResultToTheQueue)
{
    ASSERT_TRUE(ZorpaTest::PdfQueueExists()) << "the PDF queue " << ZorpaTest::PdfQueueName().toStdString()
                                             << " is missing: scripts/test.sh starts cupsd and adds it";
    const QString picture = TwoHalves(dir);
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(picture));

    auto* print = Find<QToolButton>("btnPrint");
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    ASSERT_TRUE(w->ResultReady());
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->Form()->paramsWidget->isVisible());
    ASSERT_TRUE(core->SelectPrinter(ZorpaTest::PdfQueueName()));
    EXPECT_EQ(core->Form()->cbPrinters->currentText(), ZorpaTest::PdfQueueName());
    ASSERT_TRUE(core->SetSetting(QStringLiteral("DPI"), QStringLiteral("150")));

    QImage result;
    Zorpa::DataStorage::PlaneToQImage(result, Zorpa::CMM::cProfile::ptr_t(),
                                      Zorpa::DataStorage::PixelPlane(w->Data().resultPyramid), true);
    result = result.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(result.size(), QSize(300, 200));

    const QString title = ZorpaTest::UniqueJobTitle("window");
    core->SetJobTitle(title);
    core->Form()->btnPrint->click();
    ZorpaTest::WaitFor([&] { return core->LastJobEnd() != 0; }, 60000);
    ASSERT_EQ(core->LastJobEnd(), Zorpa::kPrintJobDone) << "the job did not reach the spooler";
    pdf = ZorpaTest::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF " << title.toStdString() << " in "
                                << ZorpaTest::PdfOutputFolder().toStdString();
    const std::vector<QImage> pages = ZorpaTest::RenderPdf(pdf, 50, dir.path());
    ASSERT_EQ(pages.size(), 1u);
    const QImage page = pages[0].convertToFormat(QImage::Format_RGB32);

    // The printed picture: the box of everything that is not paper.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 220)
                box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    // 3 x 2 inches at 50 dots per inch, give or take the edge's dots.
    EXPECT_NEAR(box.width(), 150, 4);
    EXPECT_NEAR(box.height(), 100, 4);
    const QRect left(box.left() + box.width() / 8, box.top() + box.height() / 4, box.width() / 4, box.height() / 2);
    const QRect right = left.translated(box.width() / 2, 0);
    const QRect resultLeft(37, 50, 75, 100);
    ExpectClose(Mean(page, left), Mean(result, resultLeft), "left half");
    ExpectClose(Mean(page, right), Mean(result, resultLeft.translated(150, 0)), "right half");

    core->Form()->btnCancel->click();
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
}

// The job the window prints is named after the picture: the spooler's job
// title is the product and the file name, the driver names its file after it
// and the PDF carries it as its title.
TEST_F(PrintMainRoad, TheJobIsNamedAfterThePicture)
{
    ASSERT_TRUE(ZorpaTest::PdfQueueExists()) << "the PDF queue " << ZorpaTest::PdfQueueName().toStdString()
                                             << " is missing: scripts/test.sh starts cupsd and adds it";
    // A name no other test process prints.
    const QString name = QStringLiteral("photo %1.png").arg(QCoreApplication::applicationPid());
    const QString picture = dir.filePath(name);
    ASSERT_TRUE(QFile::rename(TwoHalves(dir), picture));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(picture));
    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->SelectPrinter(ZorpaTest::PdfQueueName()));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("DPI"), QStringLiteral("150")));
    core->Form()->btnPrint->click();
    ZorpaTest::WaitFor([&] { return core->LastJobEnd() != 0; }, 60000);
    ASSERT_EQ(core->LastJobEnd(), Zorpa::kPrintJobDone);

    const QString title = QStringLiteral("Velmoria - ") + name;
    // The driver writes blanks in file names as "_".
    pdf = ZorpaTest::WaitForPdf(QString(title).replace(QLatin1Char(' '), QLatin1Char('_')));
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF named after \"" << title.toStdString() << "\" in "
                                << ZorpaTest::PdfOutputFolder().toStdString();
    QString pdfTitle = ZorpaTest::PdfTitle(pdf);
    // The driver's PDF gives the title as a PostScript string.
    if (pdfTitle.startsWith(QLatin1Char('(')) && pdfTitle.endsWith(QLatin1Char(')')))
        pdfTitle = pdfTitle.mid(1, pdfTitle.size() - 2);
    EXPECT_EQ(pdfTitle, title);
}
