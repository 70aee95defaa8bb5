// Printing through a real spooler: the print panel prints a picture through
// the PDF queue, and pdftoppm's rendering of each page is compared with the
// page layout worked out here (sizes in dots at the printer's resolution):
// placement and size within a dot or two, copies with frames, posters whose
// sheets cover the picture once with blank glue strips, cutting marks, both
// orientations. Also the panel without any printer.
#include "common/PrintQueue.h"
#include "common/WaitFor.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "gui/ZorpaSpinBox.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrinterDirectory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zorpa;

namespace {

constexpr int kDpi = 150;

// A 600 x 400 picture at 100 pixels per inch (6 x 4 inches): red, with a
// magenta corner of 60 x 60 pixels at the top left that tells the picture's
// way up on the sheet.
DataStorage::DataPyramid RedPicture()
{
    DataStorage::PixelPlane plane(DataStorage::kColorsRGB, DataStorage::kChannelU8, QSize(600, 400));
    const DataStorage::PixelFormat rgb(DataStorage::kColorsRGB, DataStorage::kChannelU8);
    const uint8_t red[3] = {255, 0, 0}, magenta[3] = {255, 0, 255};
    plane.FillRect(plane.Bounds(), red, rgb);
    plane.FillRect(Detail::RectT<int>(0, 0, 60, 60), magenta, rgb);
    return DataStorage::DataPyramid(plane);
}

// The bounding box of the pixels that pass the test (empty when none).
template <class F>
QRect Box(const QImage& page, F&& test)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (test(row[x]))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

bool Red(QRgb c) { return qRed(c) > 160 && qGreen(c) < 100; }
bool Magenta(QRgb c) { return qRed(c) > 160 && qGreen(c) < 100 && qBlue(c) > 160; }
bool Dark(QRgb c) { return qGray(c) < 140; }

void ExpectNear(const QRect& got, const QRect& want, int tolerance, const char* what)
{
    EXPECT_NEAR(got.left(), want.left(), tolerance) << what;
    EXPECT_NEAR(got.top(), want.top(), tolerance) << what;
    EXPECT_NEAR(got.right(), want.right(), tolerance) << what;
    EXPECT_NEAR(got.bottom(), want.bottom(), tolerance) << what;
}

class PrintJob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZorpaTest::PdfQueueExists()) << "the PDF queue " << ZorpaTest::PdfQueueName().toStdString()
                                                 << " is missing: scripts/test.sh starts cupsd and adds it";
        // Each case starts from the defaults, not from what the last one stored.
        PrintSettingsGroup().remove(QString());
        picture.Assign(RedPicture());
        window = std::make_unique<DataView::ImageWindow>();
        window->resize(800, 600);
        window->SetImage(&picture);
        DataView::Guidelines::Of(window.get())->SetResolution(DataView::GuidePoint(100, 100));
        core = std::make_unique<PrintFilterCommon>(nullptr);
        panel = core->CreatePanel(true, true);
        ASSERT_TRUE(core->SelectPrinter(ZorpaTest::PdfQueueName()));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("DPI"), QString::number(kDpi)));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("Orientation"), QStringLiteral("0")));
        core->AttachViews(&picture, window.get(), nullptr);
        core->UpdatePanel();
        ASSERT_EQ(core->Params().DPI, kDpi);
    }
    void TearDown() override
    {
        if (core)
            core->DetachViews();
        core.reset();
        window.reset();
    }
    // Prints and returns the pages rendered at the printer's resolution.
    std::vector<QImage> Print(const char* what)
    {
        const QString title = ZorpaTest::UniqueJobTitle(what);
        core->SetJobTitle(title);
        QMetaObject::invokeMethod(core->Form()->btnPrint, "click");
        ZorpaTest::WaitFor([&] { return core->LastJobEnd() != 0; }, 60000);
        EXPECT_EQ(core->LastJobEnd(), -2) << what;
        const QString pdf = ZorpaTest::WaitForPdf(title);
        EXPECT_FALSE(pdf.isEmpty()) << "no PDF " << title.toStdString() << " in "
                                    << ZorpaTest::PdfOutputFolder().toStdString();
        if (pdf.isEmpty())
            return {};
        std::vector<QImage> pages = ZorpaTest::RenderPdf(pdf, kDpi, scratch.path());
        if (qEnvironmentVariableIsEmpty("ZORPA_KEEP_PRINTS"))
            QFile::remove(pdf);
        // The spooler hands landscape sheets over turned a quarter: turn them
        // back the way that puts the picture's marked corner at its top left.
        const bool landscape = core->Params().Orientation == 1;
        int turn = 0; // found on the sheet that holds the corner
        for (QImage& p : pages) {
            p = p.convertToFormat(QImage::Format_RGB32);
            if (!landscape || p.width() >= p.height())
                continue;
            for (int degrees : {90, -90}) {
                const QImage t = p.transformed(QTransform().rotate(degrees));
                const QRect m = Box(t, Magenta);
                if (!m.isEmpty() && m.topLeft() == Box(t, Red).topLeft())
                    turn = degrees;
            }
        }
        for (QImage& p : pages)
            if (landscape && p.width() < p.height())
                p = p.transformed(QTransform().rotate(turn ? turn : 90));
        return pages;
    }
    // The paper in dots (A4 at the printer's resolution, as the printer says).
    QSize Paper() const { return QSize(core->Params().PPR_x2, core->Params().PPR_y2); }

    QTemporaryDir scratch;
    DataStorage::DataPyramid picture;
    std::unique_ptr<DataView::ImageWindow> window;
    std::unique_ptr<PrintFilterCommon> core;
    QWidget* panel = nullptr;
};

} // namespace

TEST_F(PrintJob, FullSizeCentredInPortrait)
{
    ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("6")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("Scale"), QStringLiteral("1")));
    const std::vector<QImage> pages = Print("full");
    ASSERT_EQ(pages.size(), 1u);
    const QSize paper = Paper();
    EXPECT_NEAR(pages[0].width(), paper.width(), 1);
    EXPECT_NEAR(pages[0].height(), paper.height(), 1);
    ASSERT_LT(paper.width(), paper.height());
    // 6 x 4 inches = 900 x 600 dots, centred on the printable area.
    const tPrintParams& p = core->Params();
    const int x = p.PGR_x1 + (p.PGR_x2 - p.PGR_x1 - 900) / 2, y = p.PGR_y1 + (p.PGR_y2 - p.PGR_y1 - 600) / 2;
    ExpectNear(Box(pages[0], Red), QRect(x, y, 900, 600), 2, "picture");
}

TEST_F(PrintJob, FitToPageInLandscape)
{
    ASSERT_TRUE(core->SetSetting(QStringLiteral("Orientation"), QStringLiteral("1")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("1")));
    const std::vector<QImage> pages = Print("fit");
    ASSERT_EQ(pages.size(), 1u);
    const QSize paper = Paper();
    ASSERT_GT(paper.width(), paper.height());
    EXPECT_NEAR(pages[0].width(), paper.width(), 1);
    EXPECT_NEAR(pages[0].height(), paper.height(), 1);
    // The picture's 3:2 fills the width of the landscape page.
    const tPrintParams& p = core->Params();
    const int pw = p.PGR_x2 - p.PGR_x1, ph = p.PGR_y2 - p.PGR_y1;
    const double scale = std::min(double(pw) / 900, double(ph) / 600);
    const int w = int(900 * scale), h = int(600 * scale);
    ExpectNear(Box(pages[0], Red), QRect(p.PGR_x1 + (pw - w) / 2, p.PGR_y1 + (ph - h) / 2, w, h), 2, "picture");
}

TEST_F(PrintJob, GivenSizesInCentimetresAndInches)
{
    struct Case
    {
        const char* what;
        int unit;
        double width;  // in the unit
        int mode;      // anchor
        double inches; // the printed width
    };
    for (const Case& c : {Case{"cm", 0, 10.16, 2, 4.0}, Case{"in", 2, 3.0, 10, 3.0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(core->SetSetting(QStringLiteral("UnitType"), QString::number(c.unit)));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QString::number(c.mode)));
        core->Form()->spinBoxWidth->spinBox()->setValue(c.width); // as typed
        EXPECT_NEAR(core->Params().Scale, c.inches / 6, 1e-6);
        const std::vector<QImage> pages = Print(c.what);
        ASSERT_EQ(pages.size(), 1u);
        const int w = int(c.inches * kDpi), h = int(c.inches / 1.5 * kDpi);
        const tPrintParams& p = core->Params();
        const QRect want = c.mode == 2 ? QRect(p.PGR_x1, p.PGR_y1, w, h) : QRect(p.PGR_x2 - w, p.PGR_y2 - h, w, h);
        ExpectNear(Box(pages[0], Red), want, 2, "picture");
    }
}

TEST_F(PrintJob, TwoFramedCopiesSideBySide)
{
    ASSERT_TRUE(core->SetSetting(QStringLiteral("Scale"), QStringLiteral("0.5")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("2")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("ArrHor"), QStringLiteral("2")));
    ASSERT_EQ(core->Params().ArrNum, 2); // two across, one down
    ASSERT_TRUE(core->SetSetting(QStringLiteral("ArrSpace"), QStringLiteral("0.5")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("HasFrame"), QStringLiteral("1")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("FrameSize"), QStringLiteral("0.2")));
    const std::vector<QImage> pages = Print("copies");
    ASSERT_EQ(pages.size(), 1u);
    // From the page's top-left: frame 30 dots, copy 450 x 300, frame, gap
    // 75, frame, copy, frame.
    const tPrintParams& p = core->Params();
    const QImage page = pages[0].copy(p.PGR_x1, p.PGR_y1, p.PGR_x2 - p.PGR_x1, p.PGR_y2 - p.PGR_y1);
    const int copy2 = 30 + 450 + 30 + 75 + 30;
    const QImage left = page.copy(0, 0, copy2 - 30 - 37, page.height());
    ExpectNear(Box(left, Red), QRect(30, 30, 450, 300), 2, "first copy");
    ExpectNear(Box(page, Red), QRect(30, 30, copy2 + 450 - 30, 300), 2, "both copies");
    // The frames are black rings around each copy; nothing dark between them.
    ExpectNear(Box(page, Dark), QRect(0, 0, copy2 + 450 + 30, 360), 2, "frames");
    EXPECT_TRUE(Box(page.copy(30 + 450 + 30 + 5, 0, 75 - 10, 360), Dark).isEmpty());
    EXPECT_FALSE(Box(page.copy(5, 100, 20, 20), Dark).isEmpty());
}

TEST_F(PrintJob, PosterSheetsCoverThePictureOnceWithGlueAndCutMarks)
{
    struct Case
    {
        const char* what;
        int orientation;
        double scale;
        bool glue;
        int cols, rows;
    };
    for (const Case& c : {Case{"poster2x2", 1, 2.5, true, 2, 2}, Case{"poster3x2", 0, 3.0, false, 3, 2}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(core->SetSetting(QStringLiteral("Orientation"), QString::number(c.orientation)));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("PrintMode"), QStringLiteral("1")));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("2")));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("Scale"), QString::number(c.scale)));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("HasGlue"), c.glue ? QStringLiteral("1") : QStringLiteral("0")));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("IsCutLines"), QStringLiteral("1")));
        const tPrintParams& p = core->Params();
        ASSERT_EQ(p.PosterCols, c.cols);
        ASSERT_EQ(p.PosterRows, c.rows);
        // Cutting marks keep an eighth of an inch free round the page.
        EXPECT_GE(p.PGR_x1 - p.OrigPageRect.x1, kDpi / 8);
        const std::vector<QImage> pages = Print(c.what);
        ASSERT_EQ(int(pages.size()), c.cols * c.rows);

        const int W = int(600 * c.scale * kDpi / 100), H = int(400 * c.scale * kDpi / 100);
        const int pageW = p.PGR_x2 - p.PGR_x1, pageH = p.PGR_y2 - p.PGR_y1;
        const int glue = c.glue ? int(std::lround(p.GlueSize * kDpi - (p.PPR_x2 - p.PGR_x2))) : 0;
        const int stepW = pageW - std::max(0, glue);
        int coveredW = 0, coveredH = 0;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                SCOPED_TRACE(testing::Message() << "sheet " << col << "," << r);
                const QImage& sheet = pages[size_t(r * c.cols + col)];
                const QRect red = Box(sheet, Red);
                ASSERT_FALSE(red.isEmpty());
                // Each sheet's part starts at the page's left (top) edge, the
                // first one at the picture's corner; a sheet that is not the
                // last of its row ends at its step, leaving the glue strip
                // blank for the next sheet to be glued over.
                EXPECT_NEAR(red.left(), p.PGR_x1, 2);
                EXPECT_NEAR(red.top(), p.PGR_y1, 2);
                if (col < c.cols - 1) {
                    EXPECT_NEAR(red.right() + 1, p.PGR_x1 + stepW, 2);
                }
                if (r == 0)
                    coveredW += red.width();
                if (col == 0)
                    coveredH += red.height();
                // Cutting marks: dark strokes in the free margin above the
                // picture's left edge on the first sheet.
                if (col == 0 && r == 0) {
                    const QRect mark(p.PGR_x1 - 2, 0, 5, p.PGR_y1 - 7);
                    EXPECT_FALSE(Box(sheet.copy(mark), Dark).isEmpty()) << "no cutting mark";
                }
            }
        // Together the parts cover the picture exactly once.
        EXPECT_NEAR(coveredW, W, 2 * c.cols);
        EXPECT_NEAR(coveredH, H, 2 * c.rows);
        (void)pageH;
        ASSERT_TRUE(core->SetSetting(QStringLiteral("IsCutLines"), QStringLiteral("0")));
        ASSERT_TRUE(core->SetSetting(QStringLiteral("PrintMode"), QStringLiteral("0")));
    }
}

// Without printers the panel warns, then lays out a PDF page: the list
// names the PDF file, the layout controls work, Print (straight to a
// printer) is off, and nothing of a printer is stored at the end.
TEST(PrintPanel, WithoutPrintersWarnsAndPrintsIntoPdfFiles)
{
    NoPrinters none;
    PrinterDirectory::Install(&none);
    QStringList warnings;
    PrintFilterCore::SetMessageHook(
        [&](const QString& title, const QString& text) { warnings << title + ": " + text; });
    SettingsGroupRW stored = PrintSettingsGroup();
    stored.remove(QString());
    {
        PrintFilterCommon core(nullptr);
        core.CreatePanel(true, true);
        EXPECT_EQ(warnings, QStringList{QStringLiteral("Warning: No printer found")});
        ASSERT_TRUE(core.Printer());
        EXPECT_TRUE(core.PrintsToPdfFile());
        EXPECT_EQ(core.Printer()->outputFormat(), QPrinter::PdfFormat);
        EXPECT_TRUE(core.Form()->paramsWidget->isEnabled());
        EXPECT_FALSE(core.Form()->btnPrint->isEnabled());
        EXPECT_TRUE(core.Form()->btnPrintDlg->isEnabled());
        EXPECT_EQ(core.Form()->cbPrinters->count(), 1);
        EXPECT_EQ(core.Form()->cbPrinters->currentText(), QStringLiteral("PDF file"));
        // The page is the PDF writer's, at a resolution the list offers.
        const tPrintParams& p = core.Params();
        EXPECT_EQ(p.DPI, core.Printer()->resolution());
        EXPECT_GT(p.PGR_x2 - p.PGR_x1, 5 * p.DPI);
        EXPECT_GE(core.Form()->cbResolutions->findData(p.DPI), 0);
        EXPECT_EQ(core.Form()->cbResolutions->currentData().toInt(), p.DPI);
    }
    EXPECT_TRUE(stored.allKeys().isEmpty()) << stored.allKeys().join(' ').toStdString();
    PrinterDirectory::Install(nullptr);
    PrintFilterCore::SetMessageHook(nullptr);
}
