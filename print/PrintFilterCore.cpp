// The print panel's engine: construction, settings and the printer choice,
// building the panel, attaching the image window and the navigator, and
// starting a print.
#include "print/PrintFilterCore.h"

#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrintPlacementTool.h"
#include "print/PrinterDirectory.h"

#include "cmm/ColorValue.h"
#include "cmm/ProfileRegistry.h"
#include "core/SettingsMap.h"
#include "core/ZorpaApplication.h"
#include "datastorage/PlaneTransfer.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "gui/ColorExchangeMetaType.h"
#include "gui/ColorSwatches.h"
#include "gui/ZorpaMessageBox.h"
#include "gui/Rollup.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside Zorpa. The
// constructor calls it before loading the animation frames, which come from the resource.
static void InitPrintResources() { Q_INIT_RESOURCE(zorpa_print); }

Q_LOGGING_CATEGORY(lcPrint, "lib.cmp.panels.print")

namespace Zorpa {

// Shared by all instances. While it is empty ShowWarning opens a message box; once set, it
// receives the title and the text instead.
PrintFilterCore::MessageHook PrintFilterCore::messageHook_;

using DataStorage::ColorExchange;
using DataStorage::DataPyramid;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

SettingsGroupRW PrintSettingsGroup()
{
    if (auto* app = ZorpaApplication::instance())
        return app->SettingsGroup(QStringLiteral("Printer"));
    // Without an application object (tests, tools) the settings live in
    // memory for the process.
    static SettingsMap store;
    // The group refers to the static store by pointer, so the store has to outlive each group
    // handed out. Being static, it also lets a later call see what an earlier one wrote.
    return SettingsGroupRW(&store, QStringLiteral("Printer"));
}

// The result is not empty in either case, which SelectNearestResolution relies on when it takes
// the first entry. A list the printer reports properly is passed on in the printer's own order.
QList<int> PrinterResolutions(const QPrinter& printer)
{
    // A queue that reports only 72 dpi has not said what it takes; the PDF
    // writer reports 72 whatever its resolution. Both get the usual steps.
    QList<int> list = printer.supportedResolutions();
    if (list.isEmpty() || (list.size() == 1 && list.first() == 72)) {
        list = {150, 300, 600, 1200};
        // The current resolution joins the usual steps unless it is one of them, so the caller can
        // select it: at 720 dpi the list becomes 150, 300, 600, 720, 1200.
        if (!list.contains(printer.resolution()) && printer.resolution() > 0)
            list.append(printer.resolution());
        std::sort(list.begin(), list.end());
    }
    return list;
}

namespace {

// A frame picture as a pyramid of 8-bit B, G, R and alpha.
DataPyramid PyramidOfImage(const QImage& image)
{
    // ARGB32 stores each pixel as one 32-bit number, which on a little-endian machine lies in
    // memory as B, G, R, A. That is the order Bgra8 expects, so the bytes can be handed over
    // without reshuffling.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    PixelPlane plane(PixelFormat::Bgra8(), argb.size());
    setPlaneData(plane, plane.Bounds(), argb.constBits(), unsigned(argb.bytesPerLine()), PixelFormat::Bgra8());
    return DataPyramid(plane);
}

} // namespace

PrintFilterCore::PrintFilterCore(QObject* parent)
    : QObject(parent), ui_(std::make_unique<Ui::PrintFilterCore>()),
      tool_(std::make_unique<DataView::PrintPlacementTool>())
{
    InitPrintResources();
    // Qt needs the types registered by name before it can carry them in a queued signal.
    qRegisterMetaType<Zorpa::DataStorage::ColorExchange>("Zorpa::DataStorage::ColorExchange");
    qRegisterMetaType<Zorpa::tPrintParams::moveMode>("Zorpa::tPrintParams::moveMode");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screenResolution_ = DPoint(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY());
    // Written as "not greater than" so that a NaN is caught along with zero and negative values.
    // If one axis is unusable both are replaced, which keeps the pixels square.
    if (!(screenResolution_.x > 0) || !(screenResolution_.y > 0))
        screenResolution_ = DPoint(72, 72);

    // Window and navigator get separate decorations because each is drawn for its own viewport.
    // They are built once here with placeholder shapes, and filled in when the page is drawn.
    pageWindow_ = std::make_unique<GPU::Decoration>();
    pageNavigator_ = std::make_unique<GPU::Decoration>();
    overlayWindow_ = std::make_unique<GPU::Decoration>();
    overlayNavigator_ = std::make_unique<GPU::Decoration>();
    animation_ = std::make_unique<GPU::Decoration>();
    for (GPU::Decoration* page : {pageWindow_.get(), pageNavigator_.get()}) {
        page->Reset(2, 1.0f, true, 0);
        page->SetColor(Qt::gray);
        page->SetStipple(0x17777);
        page->AddArea(0, 0, -1, -1, false, false, 1);
        page->AddArea(0, 0, -1, -1, false, true, 2);
        page->EndBuild();
    }
    for (GPU::Decoration* overlay : {overlayWindow_.get(), overlayNavigator_.get()}) {
        overlay->Reset(2, 1.0f, true, 4);
        overlay->SetColor(Qt::gray);
        overlay->SetStipple(0x17777);
        overlay->AddLines(nullptr, 0, true, 3);
        overlay->EndBuild();
    }
    animation_->Reset(2, 1.0f, false, 2);
    for (int i = 0; i < kAnimationFrames; ++i) {
        // The number is padded to five digits: frame 7 is Print_00007.png. Frame i is added under
        // the shape number i + 1, and the animation methods count their shapes from 1 accordingly.
        const QImage frame(
            QStringLiteral(":/Styles/ZorpaStyle/components/Print/Print_%1.png").arg(i, 5, 10, QLatin1Char('0')));
        DataPyramid pyramid = PyramidOfImage(frame);
        animation_->AddImageCopy(&pyramid, IRect(0, 0, frame.width(), frame.height()), DPoint(), false, i + 1);
        // The size of the last frame is the one that remains, and it serves to position all
        // frames, so the pictures are expected to share one size.
        animationFrameSize_ = frame.size();
    }
    animation_->EndBuild();
    animationTimer_.setInterval(50);
    connect(&animationTimer_, &QTimer::timeout, this, &PrintFilterCore::OnNextAnimationFrame);
    if (auto* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::languageChanged, this, &PrintFilterCore::Retranslate);
}

// The order matters. A running job is cancelled first, then the views are detached while the
// decorations and preview they refer to still exist, and the worker thread is stopped before any
// member it may use is destroyed. Settings are written only for a system printer, while it still
// exists to give its name.
PrintFilterCore::~PrintFilterCore()
{
    if (IsBusy()) {
        Progress().SetCanceled(true);
        SetActive(false);
    }
    DetachViews();
    StopThread();
    if (printer_ && !pdfOutput_) {
        SettingsGroupRW group = PrintSettingsGroup();
        SaveSettings(group);
        printer_.reset();
    }
    // Deleting a null pointer does nothing, so a core that has no panel needs no test.
    delete panel_.data();
}

PrintFilterCommon::~PrintFilterCommon() = default;

// ---------------------------------------------------------------------------
// Settings and the printer

IRect PrintFilterCore::PrinterPageRect() const
{
    // Both edges are rounded on their own instead of rounding the width: x = 10.4 with a width of
    // 100.3 gives 10 and 111, not 110. The numbers are device pixels at the printer's current
    // resolution and are out of date once that changes.
    if (!printer_)
        return IRect();
    const QRectF r = printer_->pageRect(QPrinter::DevicePixel);
    return IRect(qRound(r.x()), qRound(r.y()), qRound(r.x() + r.width()), qRound(r.y() + r.height()));
}

IRect PrintFilterCore::PrinterPaperRect() const
{
    // Uses the same pixels and rounding as PrinterPageRect, so that the differences between the
    // two rectangles can be taken as margins.
    if (!printer_)
        return IRect();
    const QRectF r = printer_->paperRect(QPrinter::DevicePixel);
    return IRect(qRound(r.x()), qRound(r.y()), qRound(r.x() + r.width()), qRound(r.y() + r.height()));
}

// The margins are counted in pixels of the printer's current resolution, so the resolution must be
// set before this call. At 600 dpi the factor is 0.12, and 300 pixels become 36 points, half an
// inch. The printer may refuse or alter margins it cannot print, so callers that need the real
// page read it back.
void PrintFilterCore::SetMargins(int left, int top, int right, int bottom)
{
    if (!printer_)
        return;
    // Device pixels through points: the page layout speaks lengths only.
    const double k = 72.0 / std::max(1, printer_->resolution());
    printer_->setPageMargins(QMarginsF(left * k, top * k, right * k, bottom * k), QPageLayout::Point);
}

// A null info leaves the core without a printer, which the other methods test for. The page record
// is not touched here: UpdatePageFromPrinter has to follow before params_ describes the new
// printer.
void PrintFilterCore::ChoosePrinter(const QPrinterInfo& info)
{
    printer_.reset(info.isNull() ? nullptr : new QPrinter(info, QPrinter::HighResolution));
    pdfOutput_ = false;
}

void PrintFilterCore::ChoosePdfOutput()
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    // Besides marking the output kind, this flag keeps SaveSettings from writing over the stored
    // keys of a system printer with those of the PDF writer.
    pdfOutput_ = true;
}

// The rectangles and DPI are read together because the rectangles are pixels of that DPI. Taking
// over one without the other would change the page's size in inches.
void PrintFilterCore::UpdatePageFromPrinter()
{
    if (!printer_)
        return;
    params_.Orientation = printer_->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    params_.PageSize = uint32_t(printer_->pageLayout().pageSize().id());
    params_.SetPaperRect(PrinterPaperRect());
    params_.SetPageRect(PrinterPageRect());
    params_.DPI = printer_->resolution();
}

// Picks the resolution with the smallest distance to params_.DPI: with 150, 300, 600 and 1200 on
// offer, 700 becomes 600. On a tie the earlier entry wins, so 450 becomes 300. The page rectangles
// still count in the old pixels afterwards and must be read again.
void PrintFilterCore::SelectNearestResolution()
{
    if (!printer_)
        return;
    const QList<int> list = PrinterResolutions(*printer_);
    int best = list.first();
    for (int r : list)
        if (std::abs(r - params_.DPI) < std::abs(best - params_.DPI))
            best = r;
    if (best > 0)
        params_.DPI = best;
    printer_->setResolution(best);
}

// The printer is chosen in steps: the one used last if it is still listed, then the system's
// default, then the first in the list, and finally the PDF writer. Values missing from the group
// keep what the core holds, since each read passes the current value as its default.
void PrintFilterCore::LoadSettings(const SettingsGroupRO& g)
{
    const QString last = g.value(QStringLiteral("LastPrinterName")).toString();
    const PrinterDirectory& directory = PrinterDirectory::Current();
    const QList<QPrinterInfo> printers = directory.AvailablePrinters();
    QPrinterInfo chosen;
    if (!last.isEmpty())
        for (const QPrinterInfo& info : printers)
            if (info.printerName() == last) {
                chosen = info;
                break;
            }
    if (chosen.isNull())
        chosen = directory.DefaultPrinter();
    if (chosen.isNull() && !printers.isEmpty())
        chosen = printers.first();
    ChoosePrinter(chosen);
    // The stored printer keys belong to a system printer: the PDF writer
    // keeps its own page and resolution.
    if (!printer_) {
        ChoosePdfOutput();
        UpdatePageFromPrinter();
    }

    auto readInt = [&](const char* key, int current) { return g.value(QLatin1String(key), current).toInt(); };
    auto readDouble = [&](const char* key, double current) { return g.value(QLatin1String(key), current).toDouble(); };
    auto readBool = [&](const char* key, bool current) { return g.value(QLatin1String(key), current).toBool(); };
    if (printer_ && !pdfOutput_) {
        // The printer's own page is taken first, so it supplies the defaults for stored keys that
        // are missing.
        UpdatePageFromPrinter();
        const int dpi = params_.DPI;
        // Copies, because params_ is overwritten below while these still serve as the fallback for
        // an empty stored rectangle.
        const IRect paper = params_.PaperRect(), page = params_.PageRect();
        params_.Orientation = uint32_t(readInt("Orientation", int(params_.Orientation)));
        params_.PageSize = uint32_t(readInt("PageSize", int(params_.PageSize)));
        const int storedDpi = readInt("DPI", params_.DPI);
        // A stored 0, or text that is not a number, reads as 0. The printer's own resolution
        // replaces it, as later steps calculate with this value.
        params_.DPI = storedDpi != 0 ? storedDpi : dpi;
        const IRect ppr(readInt("PPR_x1", paper.x1), readInt("PPR_y1", paper.y1), readInt("PPR_x2", paper.x2),
                        readInt("PPR_y2", paper.y2));
        params_.SetPaperRect(ppr.IsEmpty() ? paper : ppr);
        const IRect pgr(readInt("PGR_x1", page.x1), readInt("PGR_y1", page.y1), readInt("PGR_x2", page.x2),
                        readInt("PGR_y2", page.y2));
        params_.SetPageRect(pgr.IsEmpty() ? page : pgr);
        printer_->setPageOrientation(params_.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer_->setPageSize(QPageSize(QPageSize::PageSizeId(params_.PageSize)));
        // The stored rectangles are pixels of the printer they were saved for. They are turned
        // into margins only when that printer was found again; the resolution is set first because
        // SetMargins converts with it.
        if (printer_->printerName() == last) {
            printer_->setResolution(params_.DPI);
            const tPrintParams& p = params_;
            if (p.Orientation == 1)
                SetMargins(p.PGR_y1 - p.PPR_y1, p.PPR_x2 - p.PGR_x2, p.PPR_y2 - p.PGR_y2, p.PGR_x1 - p.PPR_x1);
            else
                SetMargins(p.PGR_x1 - p.PPR_x1, p.PGR_y1 - p.PPR_y1, p.PPR_x2 - p.PGR_x2, p.PPR_y2 - p.PGR_y2);
            // What the printer made of it is what prints.
            params_.SetPageRect(PrinterPageRect());
            params_.SetPaperRect(PrinterPaperRect());
        } else {
            // Another printer stands in. It keeps the stored orientation, page size and, as near
            // as it can, the resolution, but the rectangles come from the printer itself because
            // the stored pixels mean nothing to it.
            SelectNearestResolution();
            UpdatePageFromPrinter();
        }
    }
    unitType_ = readInt("UnitType", unitType_);
    copyCount_ = std::max(1, readInt("CopyCount", copyCount_));
    params_.PrintMode = uint32_t(std::clamp(readInt("PrintMode", int(params_.PrintMode)), 0, 1));
    // The value is limited before the cast, so a damaged setting cannot yield a mode outside the
    // known range: 15 becomes 10, and -3 becomes 0.
    params_.MoveMode = tPrintParams::moveMode(std::clamp(readInt("MoveMode", int(params_.MoveMode)), 0, 10));
    params_.Scale = readDouble("Scale", params_.Scale);
    params_.Offset_x = readDouble("Offset_x", params_.Offset_x);
    params_.Offset_y = readDouble("Offset_y", params_.Offset_y);
    params_.HasFrame = readBool("HasFrame", params_.HasFrame);
    params_.FrameSize = readDouble("FrameSize", params_.FrameSize);
    params_.HasGlue = readBool("HasGlue", params_.HasGlue);
    // The limits for the copies match the ranges CreatePanel gives the spin boxes; 400 is a full
    // grid of 20 by 20. If they differed, the panel would show a number other than the one in use.
    params_.ArrNum = std::clamp(readInt("ArrNum", params_.ArrNum), 1, 400);
    params_.ArrHor = std::clamp(readInt("ArrHor", params_.ArrHor), 1, 20);
    params_.ArrVer = std::clamp(readInt("ArrVer", params_.ArrVer), 1, 20);
    params_.ArrSpace = readDouble("ArrSpace", params_.ArrSpace);
    params_.IsCutLines = readBool("IsCutLines", params_.IsCutLines);
    params_.IsPageNum = readBool("IsPageNum", params_.IsPageNum);
    params_.FrameColor = ColorExchange::Load(g, "FrameColor", params_.FrameColor);
    params_.BgrColor = ColorExchange::Load(g, "BgrColor", params_.BgrColor);
    // Taken after the page rectangle is settled, whichever branch above set it.
    params_.OrigPageRect = params_.PageRect();
}

void PrintFilterCore::SaveSettings(SettingsGroupRW& g)
{
    g.setValue(QStringLiteral("CopyCount"), copyCount_);
    // The printer's keys are left alone during PDF output or without a printer, so the last system
    // printer is found again next time. The layout keys below are written in either case and must
    // keep the names that LoadSettings reads.
    if (printer_ && !pdfOutput_) {
        g.setValue(QStringLiteral("LastPrinterName"), printer_->printerName());
        g.setValue(QStringLiteral("Orientation"), int(params_.Orientation));
        g.setValue(QStringLiteral("PageSize"), int(params_.PageSize));
        g.setValue(QStringLiteral("DPI"), params_.DPI);
        g.setValue(QStringLiteral("PPR_x1"), params_.PPR_x1);
        g.setValue(QStringLiteral("PPR_y1"), params_.PPR_y1);
        g.setValue(QStringLiteral("PPR_x2"), params_.PPR_x2);
        g.setValue(QStringLiteral("PPR_y2"), params_.PPR_y2);
        g.setValue(QStringLiteral("PGR_x1"), params_.PGR_x1);
        g.setValue(QStringLiteral("PGR_y1"), params_.PGR_y1);
        g.setValue(QStringLiteral("PGR_x2"), params_.PGR_x2);
        g.setValue(QStringLiteral("PGR_y2"), params_.PGR_y2);
    }
    g.setValue(QStringLiteral("UnitType"), unitType_);
    g.setValue(QStringLiteral("PrintMode"), int(params_.PrintMode));
    g.setValue(QStringLiteral("MoveMode"), int(params_.MoveMode));
    g.setValue(QStringLiteral("Scale"), params_.Scale);
    g.setValue(QStringLiteral("Offset_x"), params_.Offset_x);
    g.setValue(QStringLiteral("Offset_y"), params_.Offset_y);
    g.setValue(QStringLiteral("HasFrame"), params_.HasFrame);
    g.setValue(QStringLiteral("FrameSize"), params_.FrameSize);
    g.setValue(QStringLiteral("HasGlue"), params_.HasGlue);
    g.setValue(QStringLiteral("ArrNum"), params_.ArrNum);
    g.setValue(QStringLiteral("ArrHor"), params_.ArrHor);
    g.setValue(QStringLiteral("ArrVer"), params_.ArrVer);
    g.setValue(QStringLiteral("ArrSpace"), params_.ArrSpace);
    g.setValue(QStringLiteral("IsCutLines"), params_.IsCutLines);
    g.setValue(QStringLiteral("IsPageNum"), params_.IsPageNum);
    params_.FrameColor.Save(g, "FrameColor");
    params_.BgrColor.Save(g, "BgrColor");
}

// ---------------------------------------------------------------------------
// The panel

QWidget* PrintFilterCore::CreatePanel(bool closeButton, bool sidePanel)
{
    // A core has one panel. A second call returns it as it is and ignores both arguments.
    if (panel_)
        return panel_;
    // The settings have to be loaded before the controls are filled, because they decide which
    // printer is shown and which buttons are usable. The warning below also covers the fallback to
    // PDF, where printer_ is set but no system printer was found.
    LoadSettings(PrintSettingsGroup());
    if (!printer_ || pdfOutput_)
        ShowWarning(QCoreApplication::translate("PrintFilter", "No printer found"));
    auto* panel = new QWidget;
    panel_ = panel;
    ui_->setupUi(panel);
    Ui::PrintFilterCore& ui = *ui_;
    Style::SetStyledIcon(ui.labelOrient, QStringLiteral("components/Print/print_portrait"));
    ui.labelOrient->setEnabled(false);
    if (sidePanel)
        panel->setMinimumWidth(270);
    ui.headerWidget->setVisible(sidePanel);
    QFont bold = ui.lbPrintLabel->font();
    bold.setWeight(75);
    ui.lbPrintLabel->setFont(bold);
    ui.tabPrintMode->setTabShape(Style::IsModernStyle() ? QTabWidget::Rounded : QTabWidget::Triangular);

    // The listed printers are kept: a later change of the system's list never
    // makes an index pick another printer.
    listedPrinters_ = PrinterDirectory::Current().AvailablePrinters();
    ui.cbPrinters->clear();
    for (const QPrinterInfo& info : listedPrinters_)
        ui.cbPrinters->addItem(info.printerName());
    // The PDF entry follows the listed printers, so its index is one past the last index of
    // listedPrinters_.
    if (pdfOutput_)
        ui.cbPrinters->addItem(QCoreApplication::translate("PrintFilter", "PDF file"));
    else if (printer_)
        ui.cbPrinters->setCurrentIndex(ui.cbPrinters->findText(printer_->printerName(), Qt::MatchExactly));
    FillResolutions();
    ui.comboSizeUnits->clear();
    ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "cm"), 0);
    ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "mm"), 1);
    ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "inches"), 2);
    ui.comboSizeUnits->setCurrentIndex(0);
    ui.lbResolution->setEnabled(true);
    ui.cbResolutions->setEnabled(true);
    ui.spinCopies->setMinimum(1);
    ui.spinCopies->setMaximum(400);
    ui.spinHor->setMinimum(1);
    ui.spinHor->setMaximum(20);
    ui.spinVert->setMinimum(1);
    ui.spinVert->setMaximum(20);
    ui.spinPageCopies->setMinimum(1);
    ui.spinPageCopies->setMaximum(50);
    ui.spinBoxPosterPages->setMinimum(1);
    ui.spinBoxPosterPages->setMaximum(100);
    if (closeButton)
        connect(ui.btnCancel, &QPushButton::clicked, this, &PrintFilterCore::CloseClicked);
    else
        ui.btnCancel->hide();
    if (Style::IsModernStyle()) {
        GUI::ColorWidget::Frame frame;
        frame.color = QColor(131, 130, 129, 255);
        frame.width = 1;
        frame.radius = 4;
        frame.bevel = false;
        frame.innerLine = true;
        ui.colFrame->setColorValue(frame);
        ui.colBg->setColorValue(frame);
    }

    // activated and clicked report what the user does, not what the code sets, so filling the
    // lists does not choose a printer. The valueChanged, stateChanged and currentChanged signals
    // below also react to code, which is why UpdatePanel blocks them.
    connect(ui.cbPrinters, QOverload<int>::of(&QComboBox::activated), this, &PrintFilterCore::OnComboPrinterActivated);
    connect(ui.cbResolutions, QOverload<int>::of(&QComboBox::activated), this,
            &PrintFilterCore::OnComboResolutionActivated);
    connect(ui.radioAlbum, &QRadioButton::clicked, this, &PrintFilterCore::OnAlbumRadioToggled);
    connect(ui.radioPortrait, &QRadioButton::clicked, this, &PrintFilterCore::OnPortraitRadioToggled);
    connect(ui.btnSetup, &QPushButton::clicked, this, &PrintFilterCore::OnPageSetupClicked);
    connect(ui.btnMargins, &QPushButton::clicked, this, &PrintFilterCore::OnMarginsResetClicked);
    connect(ui.spinBoxScale, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnSpinBoxScaleChanged);
    connect(ui.spinBoxWidth, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnSpinBoxWidthChanged);
    connect(ui.spinBoxHeight, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnSpinBoxHeightChanged);
    connect(ui.spinCopies, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this,
            &PrintFilterCore::OnSpinBoxCopiesChanged);
    connect(ui.spinHor, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this, &PrintFilterCore::OnSpinBoxHorChanged);
    connect(ui.spinVert, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this, &PrintFilterCore::OnSpinBoxVertChanged);
    connect(ui.spinSpace, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnSpinBoxSpaceChanged);
    connect(ui.comboSizeUnits, QOverload<int>::of(&QComboBox::activated), this,
            &PrintFilterCore::OnComboSizeUnitsActivated);
    // checkFit and checkAllocate share a slot because they stand for the same fit mode on two
    // tabs; EnterFitMode keeps them equal.
    connect(ui.checkFit, &QCheckBox::stateChanged, this, &PrintFilterCore::OnFitChecked);
    connect(ui.tabPrintMode, &QTabWidget::currentChanged, this, &PrintFilterCore::OnTabChanged);
    connect(ui.spinBoxPosterPages, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this,
            &PrintFilterCore::OnPosterPagesChanged);
    connect(ui.checkAllocate, &QCheckBox::stateChanged, this, &PrintFilterCore::OnFitChecked);
    connect(ui.spinBoxGlue, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnPosterGlueChanged);
    connect(ui.checkGlue, &QCheckBox::stateChanged, this, &PrintFilterCore::OnGlueChecked);
    connect(ui.checkFrame, &QCheckBox::stateChanged, this, &PrintFilterCore::OnFrameChecked);
    connect(ui.checkPageNumbers, &QCheckBox::stateChanged, this, &PrintFilterCore::OnPageNumbersChecked);
    connect(ui.checkCutLines, &QCheckBox::stateChanged, this, &PrintFilterCore::OnCutLinesChecked);
    connect(ui.checkFrame, &QCheckBox::toggled, ui.printFrameParams, &QWidget::setEnabled);
    connect(ui.colFrame, &GUI::ColorWidget::colorChanged, this, &PrintFilterCore::OnFrameColorChanged);
    connect(ui.spinFrame, QOverload<double>::of(&ZorpaSpinBoxDbl::valueChanged), this,
            &PrintFilterCore::OnFrameSizeChanged);
    connect(ui.spinPageCopies, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this,
            &PrintFilterCore::OnSpinPageCopiesChanged);
    for (int n = 1; n <= 9; ++n) {
        QToolButton* b = ui.MoveButton(n);
        // One slot serves all nine buttons, and the number stored here tells them apart: button 1
        // carries mode 2 and button 9 mode 10, the upper end of the range LoadSettings accepts.
        b->setProperty("mode", n + 1);
        connect(b, &QToolButton::clicked, this, &PrintFilterCore::on_btnMove_clicked);
    }
    connect(tool_.get(), &DataView::PrintPlacementTool::UserMove, this, &PrintFilterCore::OnUserMove);
    connect(tool_.get(), &DataView::PrintPlacementTool::ScaleChanged, this, &PrintFilterCore::OnScaleChanged);
    connect(tool_.get(), &DataView::PrintPlacementTool::PageChanged, this, &PrintFilterCore::OnPageChanged);
    connect(ui.colBg, &GUI::ColorWidget::colorChanged, this, &PrintFilterCore::OnBgColorChanged);
    connect(ui.btnPrint, &QPushButton::clicked, this, &PrintFilterCore::OnPrintClicked);
    connect(ui.btnPrintDlg, &QPushButton::clicked, this, &PrintFilterCore::OnPrintDialogClicked);
    for (int n = 1; n <= 9; ++n)
        Style::SetStyledIcon(ui.MoveButton(n), QStringLiteral("png/arrow_%1").arg(n));
    // Print sends to a printer at once; a PDF file is named through Print...
    if (!printer_ || pdfOutput_)
        ui.btnPrint->setEnabled(false);
    if (!printer_)
        ui.paramsWidget->setEnabled(false);
    Retranslate();
    return panel;
}

// With a hook set no dialog opens, so a caller without a user in front of it is not held up. This
// path is independent of the panel and works before one exists.
void PrintFilterCore::ShowWarning(const QString& text) const
{
    const QString title = QCoreApplication::translate("PrintFilter", "Warning");
    if (messageHook_)
        messageHook_(title, text);
    else
        ZorpaMessageBox::warning(nullptr, title, text, QDialogButtonBox::Ok);
}

// Shows the record in the controls, one way only. Without a panel there is nothing to do, so the
// callers need not check. Lengths are multiplied by the unit's factor for display, while the
// record keeps its own unit.
void PrintFilterCore::UpdatePanel()
{
    if (!panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    const tPrintParams& p = params_;
    ApplyUnits();
    const double unit = UnitFactor(unitType_);
    // The blocker silences the control while its value is set and restores the former state when
    // the lambda returns. Without it, setting one control would run its slot, which could write a
    // rounded number back into the record before the rest has been shown.
    auto quietly = [](QObject* o, auto&& set) {
        const QSignalBlocker b(o);
        set();
    };
    quietly(ui.radioAlbum, [&] { ui.radioAlbum->setChecked(p.Orientation == 1); });
    quietly(ui.radioPortrait, [&] { ui.radioPortrait->setChecked(p.Orientation != 1); });
    quietly(ui.labelOrient, [&] { ui.labelOrient->setChecked(p.Orientation != 0); });
    quietly(ui.spinPageCopies, [&] { ui.spinPageCopies->setValue(copyCount_); });
    quietly(ui.spinCopies, [&] { ui.spinCopies->setValue(p.ArrNum); });
    quietly(ui.spinHor, [&] { ui.spinHor->setValue(p.ArrHor); });
    quietly(ui.spinVert, [&] { ui.spinVert->setValue(p.ArrVer); });
    quietly(ui.spinSpace, [&] { ui.spinSpace->setValue(p.ArrSpace * unit); });
    // Set by hand because the connection from checkFrame to this box is silenced by the blocker in
    // the next line.
    ui.printFrameParams->setEnabled(p.HasFrame);
    quietly(ui.checkFrame, [&] { ui.checkFrame->setChecked(p.HasFrame); });
    quietly(ui.colFrame, [&] { ui.colFrame->setColor(p.FrameColor); });
    quietly(ui.colBg, [&] { ui.colBg->setColor(p.BgrColor); });
    quietly(ui.spinFrame, [&] { ui.spinFrame->setValue(p.FrameSize * unit); });
    quietly(ui.checkPageNumbers, [&] { ui.checkPageNumbers->setChecked(p.IsPageNum); });
    quietly(ui.checkCutLines, [&] { ui.checkCutLines->setChecked(p.IsCutLines); });
    quietly(ui.spinBoxPosterPages, [&] { ui.spinBoxPosterPages->setValue(int(p.PosterPages)); });
    quietly(ui.checkGlue, [&] { ui.checkGlue->setChecked(p.HasGlue); });
    quietly(ui.spinBoxGlue, [&] { ui.spinBoxGlue->setValue(p.GlueSize * unit); });
    quietly(ui.tabPrintMode, [&] { ui.tabPrintMode->setCurrentIndex(int(p.PrintMode)); });
    SetUiMode(p.MoveMode);
    // In fit mode the scale in effect is computed, not stored, so the boxes show that one; in the
    // other modes they show the record's own Scale.
    ShowScale(p.MoveMode == tPrintParams::kFit ? p.EffectiveScale() : p.Scale, true, true, true);
}

// ---------------------------------------------------------------------------
// The image and the views

void PrintFilterCore::SetSourceImage(const DataPyramid& source)
{
    // Set for an empty picture too, so that DetachViews stops the thread and clears the source in
    // either case. Code that needs pixels must also test the number of levels.
    sourcePresent_ = true;
    const uint32_t colours = source.NumLevels() ? PixelPlane(source.GetLevel(0)).GetChannelMask() : 0;
    // An empty pyramid has no level 0 to inspect: its mask is taken as 0 above, and it is assigned
    // as it stands.
    if (DataStorage::ColorModelOfMask(colours) != 0 || source.NumLevels() == 0) {
        source_.Assign(source);
    } else {
        // No colour channels: the extra channel with the lowest id prints as grey.
        const PixelPlane plane(source.GetLevel(0));
        // The lowest bit among the extra channels picks the channel: with channels 5 and 7 present
        // it is 5. A result of 32 or more means there is none, and the source is then used
        // unchanged.
        const int id = DataStorage::LowestSetBit(plane.GetChannelMask() & DataStorage::kExtraChannelsMask);
        const DataStorage::DataChannel* extra = id < 32 ? plane.GetChannel(id) : nullptr;
        if (extra) {
            auto* registry = DataStorage::cManagerCMM_Profile::Instance();
            DataPyramid grey(*extra, DataStorage::kChannelGray);
            if (registry)
                grey.SetProfile(registry->FindProfile(registry->GetWorkingProfile(1)));
            source_.Assign(grey);
        } else {
            source_.Assign(source);
        }
    }
    // ReleaseSourceImage leaves the progress cancelled, so it has to be reset before a new thread
    // starts on this source.
    Progress().Reset();
    StartThread(this, SLOT(SignalFromWorkThread(int, const void*)), false, QThread::LowPriority);
}

void PrintFilterCore::ReleaseSourceImage()
{
    // The worker is told to give up first, so that StopThread need not wait for the full job, and
    // the pictures are emptied only once it no longer runs.
    Progress().SetCanceled(true);
    StopThread();
    source_.Assign(DataPyramid());
    preview_.Assign(DataPyramid());
    sourcePresent_ = false;
}

// Asks the viewport itself instead of the state flags, so it tells whether the sheet is really
// connected, even in the middle of attaching or detaching.
bool PrintFilterCore::CanvasShown() const
{
    GPU::FastViewport* vp = window_ ? window_->GetPrimaryViewport() : nullptr;
    return vp && vp->IsConnected(&preview_);
}

void PrintFilterCore::EnterFitMode()
{
    // The user's scale is kept before the mode changes, so it is still at hand when fit mode is
    // left.
    scaleBeforeFit_ = params_.Scale;
    params_.MoveMode = tPrintParams::kFit;
    if (panel_) {
        Ui::PrintFilterCore& ui = *ui_;
        {
            // Both boxes report to OnFitChecked; unblocked, setting them here would enter the slot
            // while the mode is only half set up.
            const QSignalBlocker a(ui.checkFit), b(ui.checkAllocate);
            ui.checkFit->setChecked(true);
            ui.checkAllocate->setChecked(true);
        }
        // Scale, width and height follow from the fit, so they cannot be edited now; the number of
        // poster pages is what the user can still choose.
        ui.spinBoxScale->setEnabled(false);
        ui.spinBoxWidth->setEnabled(false);
        ui.spinBoxHeight->setEnabled(false);
        ui.spinBoxPosterPages->setEnabled(true);
    }
    UpdateLayout(false, true);
    tool_->SetMoveMode(tPrintParams::kFit);
}

// Puts the print sheet in place of the window's picture. Each thing replaced (tool, guides, guide
// resolution, pivot, zoom, image) is saved before it is changed, for DetachImageWindow to put
// back. The source must already be set, since its size is read here.
void PrintFilterCore::AttachImageWindow(DataView::ImageWindow* window)
{
    window_ = window;
    if (!window)
        return;
    savedTool_ = window->GetTool();
    auto* guides = DataView::Guidelines::Of(window);
    if (guides) {
        savedGuidesShown_ = guides->IsGuidesShown();
        guides->SetGuidesShown(false);
        const DataView::GuidePoint r = guides->GetResolution();
        // Read before the guides are switched to the screen's resolution further down; afterwards
        // the picture's own value could no longer be had from them. An axis without a usable value
        // counts as 72.
        imageResolution_ = DPoint(r.x > 0 ? r.x : 72, r.y > 0 ? r.y : 72);
    }
    const QSize size = source_.Size();
    // Pixels divided by resolution give the size in inches: 3000 pixels at 300 per inch are 10.
    params_.ImageWidth = size.width() / imageResolution_.x;
    params_.ImageHeight = size.height() / imageResolution_.y;
    params_.OrigPageRect = params_.PageRect();
    if (GPU::FastViewport* vp = window->GetPrimaryViewport()) {
        if (guides) {
            savedGuides_ = guides->GetGuides();
            guidesSaved_ = true;
            guides->SetGuides(DataView::GuideList());
        }
        // Pivot and zoom belong to the picture being replaced, so they are taken before SetImage
        // changes the view.
        savedPivot_ = window->GetImagePivot();
        savedZoom_ = window->GetImageZoomFactor();
        UpdatePreviewCanvas(false);
        // The sheet takes the picture's place as the window's base image
        // (and the navigator's, which follows the window).
        savedImage_ = window->GetImage();
        window->SetImage(&preview_, false);
        vp->ConnectDecoration(pageWindow_.get());
        vp->ConnectDecoration(overlayWindow_.get());
        vp->ConnectDecoration(animation_.get());
        UpdatePreviewCanvas(false);
        RefreshDecorations(true, navigator_ != nullptr);
    }
    if (guides) {
        savedGuideResolution_ = DPoint(guides->GetResolution().x, guides->GetResolution().y);
        // While the sheet is shown the guides measure it, and the sheet is drawn at the screen's
        // resolution, not the picture's.
        guides->SetResolution(DataView::GuidePoint(screenResolution_.x, screenResolution_.y));
    }
    tool_->SetImageResolution(imageResolution_.x, imageResolution_.y);
    tool_->SetPreviewResolution(screenResolution_.x, screenResolution_.y);
    tool_->SetParams(params_, true, false);
    if (source_.NumLevels())
        tool_->SetImage(source_);
    // Compares the picture's printed size with the page, multiplied out so that nothing is
    // divided. A picture 6000 pixels wide at 300 per inch needs 12000 printer pixels at 600 dpi;
    // on a page of 4800 the test reads 3600000 > 1440000, so it is too large. Working in double
    // keeps the products from overflowing an int.
    const bool tooLarge =
        double(params_.DPI) * size.width() > double(params_.PGR_x2 - params_.PGR_x1) * imageResolution_.x ||
        double(params_.DPI) * size.height() > double(params_.PGR_y2 - params_.PGR_y1) * imageResolution_.y;
    if (tooLarge && params_.MoveMode != tPrintParams::kFit)
        EnterFitMode();
    else
        UpdateLayout(false, true);
    // Without a printer there is no page to place anything on, so the window is left without a
    // tool.
    window->SetTool(printer_ ? tool_.get() : nullptr);
    // Set near the end, so that zoom and move events arriving during the setup are ignored by the
    // handlers that test this flag.
    state_ |= AttachedMain;
    UpdatePanel();
}

void PrintFilterCore::DetachImageWindow()
{
    // Cleared before anything is restored, because restoring image and zoom can raise view events
    // whose handlers would redraw the decorations being removed.
    state_ &= ~AttachedMain;
    if (!window_)
        return;
    DataView::ImageWindow* window = window_;
    if (GPU::FastViewport* vp = window->GetPrimaryViewport()) {
        window->SetTool(nullptr);
        // The saved picture goes back only if the sheet is still the window's image. If something
        // else was shown in the meantime, that stays and just the preview is disconnected.
        if (window->GetImage() == &preview_)
            window->SetImage(savedImage_, false);
        else
            vp->DisconnectSource(&preview_);
        savedImage_ = nullptr;
        vp->DisconnectDecoration(pageWindow_.get());
        vp->DisconnectDecoration(overlayWindow_.get());
        vp->DisconnectDecoration(animation_.get());
    }
    if (auto* guides = DataView::Guidelines::Of(window)) {
        // The guides were saved only if the window had a viewport when it was attached. Without
        // this test an empty list would wipe out the window's own guides.
        if (guidesSaved_)
            guides->SetGuides(savedGuides_);
        guidesSaved_ = false;
        savedGuides_.clear();
        guides->SetGuidesShown(savedGuidesShown_);
        guides->SetResolution(DataView::GuidePoint(savedGuideResolution_.x, savedGuideResolution_.y));
    }
    window->SetTool(savedTool_);
    savedTool_ = nullptr;
    // Comes after the image is back, as the saved pivot and zoom refer to that image and not to
    // the sheet.
    window->SetImagePivotZoom(savedPivot_, savedZoom_, false);
    window_ = nullptr;
}

void PrintFilterCore::AttachNavigator(DataView::Navigator* navigator)
{
    navigator_ = navigator;
    if (navigator && navigator->GetViewport()) {
        GPU::FastViewport* vp = navigator->GetViewport();
        // The navigator follows the window's base image, so it may show the preview already; the
        // test avoids connecting it twice.
        if (!vp->IsConnected(&preview_))
            vp->ConnectSource(&preview_);
        vp->ConnectDecoration(pageNavigator_.get());
        vp->ConnectDecoration(overlayNavigator_.get());
        DrawPageDecorations(vp, *pageNavigator_, *overlayNavigator_);
        ++navigatorRedraws_;
        // The placement tool draws the copies in the navigator as well.
        tool_->SetNavigator(navigator);
        tool_->UpdatePlacement(true, false);
    }
    // Set for a null navigator as well. DetachNavigator copes with that and resets the tool and
    // the flag.
    state_ |= AttachedNavigator;
}

void PrintFilterCore::DetachNavigator()
{
    state_ &= ~AttachedNavigator;
    tool_->ClearNavigator();
    if (navigator_ && navigator_->GetViewport()) {
        GPU::FastViewport* vp = navigator_->GetViewport();
        // While the window still has the sheet as its image, the navigator shows it through the
        // window and loses it when DetachImageWindow swaps the image back. Otherwise the
        // connection was made here and has to be undone here.
        if (!window_ || window_->GetImage() != &preview_)
            vp->DisconnectSource(&preview_);
        vp->DisconnectDecoration(pageNavigator_.get());
        vp->DisconnectDecoration(overlayNavigator_.get());
    }
    navigator_ = nullptr;
}

// Earlier views are released first, so their saved state is restored before it is overwritten. The
// source comes before the window, which needs its size, and the navigator last, because it follows
// the window's image.
void PrintFilterCore::AttachViews(DataPyramid* image, DataView::ImageWindow* mainView, DataView::Navigator* navigator)
{
    DetachViews();
    image_ = image;
    SetSourceImage(image ? *image : DataPyramid());
    AttachImageWindow(mainView);
    if (mainView)
        if (auto* common = qobject_cast<PrintFilterCommon*>(this)) {
            connect(mainView, &DataView::ImageWindow::ImageZoomed, common, &PrintFilterCommon::OnImageZoomed_Slot);
            connect(mainView, &DataView::ImageWindow::ViewportMoved, common, &PrintFilterCommon::OnViewportMoved_Slot);
            connect(mainView, &DataView::ImageWindow::ViewportSized, common, &PrintFilterCommon::OnViewportSized_Slot);
            connect(mainView, &DataView::ImageWindow::NavigatorSized, common,
                    &PrintFilterCommon::OnNavigatorSized_Slot);
        }
    AttachNavigator(navigator);
}

// Undoes AttachViews in reverse: signals, navigator, window, then the source, whose preview the
// views were showing. Each step is guarded by a flag or pointer, so a repeated call, or one before
// anything was attached, does no harm.
void PrintFilterCore::DetachViews()
{
    // Restoring the window's zoom would otherwise call back into this object while it is taking
    // itself apart.
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    if (state_ & AttachedNavigator)
        DetachNavigator();
    if (state_ & AttachedMain)
        DetachImageWindow();
    if (sourcePresent_)
        ReleaseSourceImage();
    StopPrintAnimation();
    image_ = nullptr;
    state_ &= ~(AttachedMain | AttachedNavigator);
}

// Zooming, moving and resizing the view end in the same refresh, which reads the view itself. The
// argument is therefore unused, and the two handlers below can pass 0.0.
void PrintFilterCore::OnImageZoomed(double)
{
    if (state_ & AttachedMain)
        RefreshDecorations(true, false);
}

void PrintFilterCore::OnViewportMoved(DPoint) { OnImageZoomed(0.0); }

void PrintFilterCore::OnViewportSized(ISize) { OnImageZoomed(0.0); }

void PrintFilterCore::OnNavigatorSized(ISize)
{
    if (state_ & AttachedNavigator)
        RefreshDecorations(false, true);
}

// ---------------------------------------------------------------------------
// Printing and the animation

void PrintFilterCore::OnPrintClicked()
{
    if (!sourcePresent_ || source_.NumLevels() == 0)
        return;
    StartPrinting();
}

// The animation starts only when the job was accepted. Stopping first hides a frame left from an
// earlier print, and the direct call at the end shows the first picture at once instead of after
// the first 50 ms.
void PrintFilterCore::StartPrinting()
{
    if (!RunJob(nullptr))
        return;
    StopPrintAnimation();
    animationTick_ = 0;
    animation_->SetVisible(true);
    animationTimer_.start();
    OnNextAnimationFrame();
}

bool PrintFilterCore::AnimationShown() const { return animation_->IsVisible(); }

void PrintFilterCore::OnNextAnimationFrame()
{
    GPU::FastViewport* vp = window_ && (state_ & AttachedMain) ? window_->GetPrimaryViewport() : nullptr;
    if (!vp || !animation_->IsVisible())
        return;
    // Only the timer advances the count. The call from StartPrinting has another sender or none,
    // so it shows tick 0. At the 44th tick, about 2.2 seconds in, the animation ends.
    if (sender() == &animationTimer_) {
        if (++animationTick_ >= 44) {
            StopPrintAnimation();
            return;
        }
    }
    animation_->BeginUpdate();
    // Hides the picture of the previous tick and shows the next, wrapping at the end: when the
    // tick reaches kAnimationFrames the last shape is hidden and shape 1 appears again.
    if (animationTick_ > 0)
        animation_->SetShapeVisible(((animationTick_ - 1) % kAnimationFrames) + 1, false);
    animation_->SetShapeVisible((animationTick_ % kAnimationFrames) + 1, true);
    animation_->EndUpdate();
    // Places the frame so that it ends at the viewport's far edges: a 64 x 64 frame in an 800 x
    // 600 view starts at (736, 536). Done at each tick, so the animation follows a resized view.
    animation_->SetTransform(DAffineTransform::Translation(vp->GetViewportWidth() - animationFrameSize_.width(),
                                                           vp->GetViewportHeight() - animationFrameSize_.height()));
}

// Hides the frames one by one besides the decoration itself, so the next run begins without a
// leftover picture. It can be called when no animation runs.
void PrintFilterCore::StopPrintAnimation()
{
    animation_->SetVisible(false);
    animation_->BeginUpdate();
    for (int i = 1; i <= kAnimationFrames; ++i)
        animation_->SetShapeVisible(i, false);
    animation_->EndUpdate();
    animationTimer_.stop();
}

// ---------------------------------------------------------------------------
// Probe and test entries

bool PrintFilterCore::SelectPrinter(const QString& name)
{
    if (!panel_)
        return false;
    const int index = ui_->cbPrinters->findText(name, Qt::MatchExactly);
    if (index < 0)
        return false;
    // Setting the index from code does not raise activated, so the slot is called by hand to
    // switch the printer as a user's choice would. The result is true only if the core ended up
    // with the printer asked for.
    ui_->cbPrinters->setCurrentIndex(index);
    OnComboPrinterActivated(index);
    return printer_ && printer_->printerName() == name;
}

} // namespace Zorpa
