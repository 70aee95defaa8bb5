// Printing in the window on a system without printers: after the "No
// printer found" warning the panel lays the picture out on a PDF page, the
// view shows the page with the picture on it, and "Print..." writes the page
// into the PDF file the user names (replacing a file of that name only once
// the new one is complete), or says why it could not; a job the user stops
// is not said to have failed.
#include "EditorTestSupport.h"
#include "common/PrintQueue.h"
#include "common/WaitFor.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"
#include "fileformat/ui/FileDialogs.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrinterDirectory.h"

#include "document/WorkThread.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Zorpa::Document::FileFormat::FileDialogHooks;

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

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How many pixels of img are within tolerance of colour.
int CountNear(const QImage& img, QRgb colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Near(img.pixel(x, y), colour, tolerance);
    return n;
}

// Frames of the view until no viewport asks for another; the last frame.
QImage ViewFrame(Zorpa::DataView::ImageWindow& view)
{
    Zorpa::GPU::GPUWidget* gpu = view.GetGPUWidget();
    Zorpa::DataView::MultiViewport* m = view.GetMultiViewport();
    for (int i = 0; i < 400; ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
        bool pending = false;
        for (Zorpa::GPU::FastViewport* v : {m->GetViewport(0), m->GetViewport(1), m->GetDivider()})
            if (v && v->IsShown() && (v->RepaintRequests() > 0 || v->FullRepaintPending()))
                pending = true;
        if (!pending)
            break;
    }
    gpu->UpdateGPU();
    return gpu->GrabFrame().convertToFormat(QImage::Format_RGB32);
}

// Stops the print job the way the panel's own stop does (its progress
// cancelled) when the window takes the job's first message, which the job's
// thread waits on: the job has opened its file and not yet painted a page.
class StopAtTheJobsFirstMessage : public QObject
{
public:
    explicit StopAtTheJobsFirstMessage(Zorpa::PrintFilterCommon& core) : m_core(core) {}
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!m_stopped && e->type() == QEvent::MetaCall && receiver->inherits("Zorpa::Document::WorkRelay")) {
            m_core.Progress().SetCanceled(true);
            m_stopped = true;
        }
        return false;
    }
    bool Stopped() const { return m_stopped; }

private:
    Zorpa::PrintFilterCommon& m_core;
    bool m_stopped = false;
};

class PrintWithoutPrinter : public EditorWindowTest
{
protected:
    void BeforeWindow() override
    {
        Zorpa::PrintSettingsGroup().remove(QString());
        Zorpa::PrinterDirectory::Install(&none_);
    }
    void TearDown() override
    {
        FileDialogHooks::Install(oldHooks_);
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        Zorpa::PrinterDirectory::Install(nullptr);
    }

    // Opens the picture and the print panel with the window's Print button.
    Zorpa::PrintFilterCommon* OpenPanel(const QString& picture)
    {
        if (!w->SelectEffect("Channel Mixer") || !Loaded(picture))
            return nullptr;
        auto* print = Find<QToolButton>("btnPrint");
        if (!print || !print->isEnabled())
            return nullptr;
        print->click();
        Settle(*w);
        return w->InPrintMode() ? w->PrintCore() : nullptr;
    }

    // The two-halves picture in the print panel.
    Zorpa::PrintFilterCommon* OpenHalves()
    {
        const QString picture = TwoHalves(dir);
        return picture.isEmpty() ? nullptr : OpenPanel(picture);
    }

    // "Print..." answered with file (empty: the dialog cancelled); the end of
    // the job it started (0 when none started). The button stays disabled
    // while a job runs.
    int PrintTo(Zorpa::PrintFilterCommon& core, const QString& file)
    {
        FileDialogHooks hooks;
        hooks.getSaveFileName = [this, file](QWidget*, const QString&, const QString& start, const QString& filter,
                                             QString*, QFileDialog::Options) {
            proposed = start;
            offeredFilter = filter;
            return file;
        };
        oldHooks_ = FileDialogHooks::Install(hooks);
        core.Form()->btnPrintDlg->click();
        ZorpaTest::WaitFor([&core] { return core.Form()->btnPrintDlg->isEnabled(); }, 120000);
        return core.LastJobEnd();
    }

    // The result's colours at the middle of its left and right halves.
    void ResultColours(QRgb& left, QRgb& right) const
    {
        QImage result;
        Zorpa::DataStorage::PlaneToQImage(result, Zorpa::CMM::cProfile::ptr_t(),
                                          Zorpa::DataStorage::PixelPlane(w->Data().resultPyramid), true);
        left = result.pixel(result.width() / 4, result.height() / 2);
        right = result.pixel(3 * result.width() / 4, result.height() / 2);
    }

    QString proposed, offeredFilter;

private:
    Zorpa::NoPrinters none_;
    FileDialogHooks oldHooks_ = FileDialogHooks::Current();
};

} // namespace

TEST_F(PrintWithoutPrinter, ThePageShowsThePictureAndPrintWritesItIntoAPdfFile)
{
    Zorpa::PrintFilterCommon* core = OpenHalves();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("No printer found"))) << messages.texts.join('|').toStdString();
    EXPECT_TRUE(core->PrintsToPdfFile());
    EXPECT_EQ(core->Form()->cbPrinters->currentText(), QStringLiteral("PDF file"));
    EXPECT_TRUE(core->Form()->paramsWidget->isEnabled());
    EXPECT_TRUE(core->Form()->btnPrintDlg->isEnabled());
    // The print button sends to a printer at once: there is none.
    EXPECT_FALSE(core->Form()->btnPrint->isEnabled());

    // The page in the view carries the picture, both halves.
    QRgb left = 0, right = 0;
    ResultColours(left, right);
    const QImage frame = ViewFrame(*w->View());
    ASSERT_FALSE(frame.isNull());
    EXPECT_GT(CountNear(frame, left, 12), 1000) << "no left half on the page preview";
    EXPECT_GT(CountNear(frame, right, 12), 1000) << "no right half on the page preview";

    // A file of the chosen name is there already: the PDF replaces it.
    const QString pdf = dir.filePath("printed.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    ASSERT_EQ(PrintTo(*core, dir.filePath("printed")), Zorpa::kPrintJobDone);
    EXPECT_EQ(proposed, dir.filePath("halves.pdf")) << "the PDF is proposed beside the picture";
    EXPECT_TRUE(offeredFilter.contains(QLatin1String("*.pdf")));
    EXPECT_TRUE(messages.texts.filter(QStringLiteral("PDF")).isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(ZorpaTest::PdfTitle(pdf), QStringLiteral("Velmoria - halves.png"));

    const std::vector<QImage> pages = ZorpaTest::RenderPdf(pdf, 50, dir.path());
    ASSERT_EQ(pages.size(), 1u) << "the file is no PDF of one page";
    const QImage page = pages[0].convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 220)
                box |= QRect(x, y, 1, 1);
    // 3 x 2 inches at 50 dots per inch, the left half red, the right one blue.
    EXPECT_NEAR(box.width(), 150, 4);
    EXPECT_NEAR(box.height(), 100, 4);
    EXPECT_TRUE(Near(page.pixel(box.left() + box.width() / 4, box.center().y()), left, 40));
    EXPECT_TRUE(Near(page.pixel(box.left() + 3 * box.width() / 4, box.center().y()), right, 40));
}

TEST_F(PrintWithoutPrinter, ACancelledChoicePrintsNothingAndAnUnwritableFileIsNamed)
{
    Zorpa::PrintFilterCommon* core = OpenHalves();
    ASSERT_NE(core, nullptr);
    messages.texts.clear();

    EXPECT_EQ(PrintTo(*core, QString()), 0) << "a cancelled file choice started a job";
    EXPECT_TRUE(messages.texts.isEmpty());

    // A folder that takes no file: said before any job starts.
    const QString unwritable = dir.filePath("no such folder/print.pdf");
    EXPECT_EQ(PrintTo(*core, unwritable), 0);
    EXPECT_EQ(
        messages.texts,
        QStringList{QStringLiteral("The PDF file could not be written: %1").arg(QDir::toNativeSeparators(unwritable))});
    EXPECT_FALSE(QFile::exists(unwritable));
    // The panel is ready for the next try.
    EXPECT_TRUE(core->Form()->btnPrintDlg->isEnabled());
    EXPECT_TRUE(core->Form()->paramsWidget->isEnabled());
}

// A job the user stops once it has begun is no failure: nothing is said as
// refused or unwritable, and the named file is not written.
TEST_F(PrintWithoutPrinter, AJobTheUserStopsIsNotSaidToHaveFailed)
{
    Zorpa::PrintFilterCommon* core = OpenHalves();
    ASSERT_NE(core, nullptr);
    Settle(*w);
    messages.texts.clear();
    QSignalSpy failed(core, &Zorpa::PrintFilterCore::PrintingFailed);
    QSignalSpy ended(core, &Zorpa::PrintFilterCore::EndPrinting);
    const QString hints = Find<QTextEdit>("PLHint")->toPlainText();

    const QString pdf = dir.filePath("stopped.pdf");
    StopAtTheJobsFirstMessage stop(*core);
    qApp->installEventFilter(&stop);
    const int end = PrintTo(*core, pdf);
    qApp->removeEventFilter(&stop);
    ASSERT_TRUE(stop.Stopped()) << "the job sent the window nothing";
    EXPECT_EQ(end, Zorpa::kPrintJobFailed) << "the job ran to its end";
    EXPECT_EQ(failed.count(), 0) << "a stopped job was reported as failed";
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_EQ(Find<QTextEdit>("PLHint")->toPlainText(), hints);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    // The panel is ready for the next job.
    EXPECT_TRUE(core->Form()->btnPrintDlg->isEnabled());
}
