// The print panel's slots: printer, resolution, unit, orientation and
// margins, scale and size, copies, poster options, frame and background,
// the placement modes, the print and page set-up dialogs, and the settings
// keys the probe sets. Each slot changes the parameters (or the printer)
// first, then refreshes what depends on the change.
#include "print/PrintFilterCore.h"

#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrintPlacementTool.h"

#include "fileformat/ui/FileDialogs.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace Zorpa {

// Hands the tool a fresh copy of the parameters. In these slots rebuild is true only where the
// number or grid of copies changes.
void PrintFilterCore::ToolGetsParams(bool rebuild) { tool_->SetParams(params_, true, rebuild); }

void PrintFilterCore::RedrawDecorations() { RefreshDecorations(true, true); }

void PrintFilterCore::ReservePageMarksMargin()
{
    // An eighth of an inch in dots, 75 at 600 DPI, is kept free inside the printer's own printable
    // area. The max and min only move an edge inward: with o.x1 at 100, a page starting at 120
    // moves to 175, and one starting at 300 stays. A second call therefore asks for the same
    // rectangle, and OnPageChanged returns at once.
    const int m = params_.DPI / 8;
    const IRect& o = params_.OrigPageRect;
    OnPageChanged(IRect(std::max(params_.PGR_x1, o.x1 + m), std::max(params_.PGR_y1, o.y1 + m),
                        std::min(params_.PGR_x2, o.x2 - m), std::min(params_.PGR_y2, o.y2 - m)));
}

QString PrintFilterCore::AskPdfFile() const
{
    const QString start =
        pdfProposal_.isEmpty() ? QDir(QDir::homePath()).filePath(QStringLiteral("print.pdf")) : pdfProposal_;
    const auto hooks = Document::FileFormat::FileDialogHooks::Current();
    QString selected;
    QString file = hooks.getSaveFileName(panel_, QCoreApplication::translate("PrintFilter", "Print to a PDF file"),
                                         start, QCoreApplication::translate("PrintFilter", "PDF files (*.pdf)"),
                                         &selected, QFileDialog::Options());
    // Only a name with no suffix gets one: "plan" becomes "plan.pdf", while "plan.v2" stays as
    // typed. A cancelled dialog leaves the name empty, which the caller takes as "do not print".
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    return file;
}

void PrintFilterCore::OnPrintDialogClicked()
{
    if (!sourcePresent_ || source_.NumLevels() == 0 || !printer_)
        return;
    if (pdfOutput_) {
        // No system printer, so no system print dialog: the pages go into
        // the PDF file the user names (one job at a time: the job owns its
        // file until it ends).
        if (jobBusy_)
            return;
        const QString file = AskPdfFile();
        if (file.isEmpty())
            return;
        // The file has to be open before the job starts; if opening fails, nothing is printed.
        if (!OpenPdfFile(file))
            return;
        StartPrinting();
        return;
    }
    QPrintDialog dialog(printer_.get(), nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    // Both values are taken before the dialog runs, because the dialog works on printer_ itself
    // and UpdatePageFromPrinter then brings its changes into params_. The comparisons below need
    // the old state.
    const IRect paper = params_.PaperRect();
    const uint32_t orientation = params_.Orientation;
    // The answer only decides whether printing starts at the end. The panel is brought in line
    // with the printer even after a cancel.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ui_->cbPrinters->currentText() != printer_->printerName()) {
        const int i = ui_->cbPrinters->findText(printer_->printerName(), Qt::MatchExactly);
        if (i >= 0)
            ui_->cbPrinters->setCurrentIndex(i);
    }
    FillResolutions();
    UpdatePageFromPrinter();
    const IRect now = params_.PaperRect();
    if (now != paper) {
        // Turned means that width and height have changed places exactly, as from 850 x 1100 to
        // 1100 x 850. Any other change is a different paper, whose printable area is taken over as
        // it is.
        const bool turned = now.Width() == paper.Height() && now.Height() == paper.Width();
        if (params_.Orientation == orientation || !turned) {
            params_.OrigPageRect = params_.PageRect();
            if (params_.IsCutLines || params_.IsPageNum)
                ReservePageMarksMargin();
        } else {
            // The old printable area is turned with the sheet, measured against the old paper.
            // These are the same two formulas as in the portrait and album slots, and each undoes
            // the other.
            IRect& D = params_.OrigPageRect;
            const IRect& P = paper;
            if (params_.Orientation == 0)
                D = IRect(P.y2 - D.y2, D.x1 - P.x1, P.y2 - D.y1, D.x2 - P.x1);
            else if (params_.Orientation == 1)
                D = IRect(D.y1 - P.y1, P.x2 - D.x2, D.y2 - P.y1, P.x2 - D.x1);
            else
                D = IRect();
        }
    }
    UpdateLayout(true, false);
    {
        // The radios only show what the printer already has, so their signals are blocked to keep
        // the orientation slots from running. Any orientation other than 1 shows as portrait.
        const QSignalBlocker a(ui_->radioAlbum), b(ui_->radioPortrait);
        ui_->radioAlbum->setChecked(params_.Orientation == 1);
        ui_->radioPortrait->setChecked(params_.Orientation != 1);
    }
    ui_->labelOrient->setChecked(params_.Orientation != 0);
    UpdatePreviewCanvas(true);
    RedrawDecorations();
    if (params_.IsCutLines || params_.IsPageNum)
        ReservePageMarksMargin();
    ToolGetsParams(false);
    if (accepted)
        StartPrinting();
}

void PrintFilterCore::OnAlbumRadioToggled(bool)
{
    // The test is on the printer's state and the bool is ignored, so the slot may be called
    // directly, as SetSetting does, and a second call does nothing.
    if (!printer_ || printer_->pageLayout().orientation() == QPageLayout::Landscape)
        return;
    const IRect P = params_.PaperRect();
    IRect& D = params_.OrigPageRect;
    // A quarter turn: the old top margin becomes the left one, right becomes top, bottom becomes
    // right and left becomes bottom. On an 850 x 1100 sheet (30, 50, 830, 1080) turns into (50,
    // 20, 1080, 820).
    D = IRect(D.y1 - P.y1, P.x2 - D.x2, D.y2 - P.y1, P.x2 - D.x1);
    // The margins below are worked out from this copy and from P, so they describe the sheet
    // before the turn whatever the calls in between do to params_.
    const tPrintParams old = params_;
    printer_->setPageOrientation(QPageLayout::Landscape);
    // The arguments are left, top, right and bottom of the turned sheet, so the orientation has to
    // be set first. The page is read back from the printer only after both.
    SetMargins(old.PGR_y1 - P.y1, P.x2 - old.PGR_x2, P.y2 - old.PGR_y2, old.PGR_x1 - P.x1);
    ui_->labelOrient->setChecked(true);
    UpdatePageFromPrinter();
    UpdateLayout(true, false);
    ToolGetsParams(false);
}

void PrintFilterCore::OnPortraitRadioToggled(bool)
{
    if (!printer_ || printer_->pageLayout().orientation() == QPageLayout::Portrait)
        return;
    const IRect P = params_.PaperRect();
    IRect& D = params_.OrigPageRect;
    // The turn opposite to the one in the album slot: bottom becomes left, left becomes top, top
    // becomes right and right becomes bottom. Going to album and back gives the rectangle it
    // started from.
    D = IRect(P.y2 - D.y2, D.x1 - P.x1, P.y2 - D.y1, D.x2 - P.x1);
    const tPrintParams old = params_;
    printer_->setPageOrientation(QPageLayout::Portrait);
    // The user's margins turn the same way as the printable area above, again in the order left,
    // top, right, bottom.
    SetMargins(P.y2 - old.PGR_y2, old.PGR_x1 - P.x1, old.PGR_y1 - P.y1, P.x2 - old.PGR_x2);
    ui_->labelOrient->setChecked(false);
    UpdatePageFromPrinter();
    UpdateLayout(true, false);
    ToolGetsParams(false);
}

void PrintFilterCore::OnPageSetupClicked()
{
    if (!printer_)
        return;
    QPageSetupDialog dialog(printer_.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillResolutions();
    // The page rectangles are dots at params_.DPI, so the printer is set to that resolution before
    // its page is read.
    printer_->setResolution(params_.DPI);
    UpdatePageFromPrinter();
    UpdateLayout(true, false);
    const QSignalBlocker a(ui_->radioAlbum), b(ui_->radioPortrait);
    ui_->radioAlbum->setChecked(params_.Orientation == 1);
    ui_->radioPortrait->setChecked(params_.Orientation != 1);
    ui_->labelOrient->setChecked(params_.Orientation != 0);
}

// Goes through OnPageChanged like any other margin change, so a reset is also ignored while a job
// runs.
void PrintFilterCore::OnMarginsResetClicked() { OnPageChanged(params_.OrigPageRect); }

void PrintFilterCore::OnPageChanged(const IRect& r)
{
    // The printer's margins stay as they are while a job paints.
    if (r == params_.PageRect() || !printer_ || jobBusy_)
        return;
    // The rectangle is in sheet dots, the margins are distances from the paper's edges: on paper
    // 2100 wide, r.x2 = 2000 gives a right margin of 100.
    SetMargins(r.x1 - params_.PPR_x1, r.y1 - params_.PPR_y1, params_.PPR_x2 - r.x2, params_.PPR_y2 - r.y2);
    // The record takes the rectangle the printer reports after the change, not r, so that layout
    // and printer agree if the printer adjusts the margins.
    params_.SetPageRect(PrinterPageRect());
    UpdateLayout(false, true);
    RedrawDecorations();
}

void PrintFilterCore::OnComboPrinterActivated(int index)
{
    if (index < 0 || index >= listedPrinters_.size())
        return;
    // The printer listed at that row when the list was made, never a row of
    // a list read again later.
    const QPrinterInfo info = listedPrinters_[index];
    if (printer_ && info.printerName() == printer_->printerName())
        return;
    // Work still running is cancelled before the printer it may depend on is replaced.
    if (IsBusy()) {
        Progress().SetCanceled(true);
        SetActive(false);
    }
    ChoosePrinter(info);
    if (!printer_)
        return;
    // The sheet chosen so far is carried over to the new printer. Orientation, size and resolution
    // come before UpdatePageFromPrinter, which reads the result.
    printer_->setPageOrientation(params_.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer_->setPageSize(QPageSize(QPageSize::PageSizeId(params_.PageSize)));
    SelectNearestResolution();
    UpdatePageFromPrinter();
    // Must come before ReservePageMarksMargin, which measures from this rectangle.
    params_.OrigPageRect = params_.PageRect();
    FillResolutions();
    // The controls are touched only if there is a panel; the slot can also run without one.
    if (panel_) {
        ui_->paramsWidget->setEnabled(true);
        ui_->btnPrint->setEnabled(true);
    }
    UpdatePreviewCanvas(true);
    RedrawDecorations();
    if (params_.IsCutLines || params_.IsPageNum)
        ReservePageMarksMargin();
    ToolGetsParams(false);
}

void PrintFilterCore::OnComboResolutionActivated(int index)
{
    if (!printer_ || index < 0)
        return;
    // The printable area's margins are held in inches across the change, since their dots mean
    // something else at the new resolution. A margin of 75 dots at 300 DPI is 0.25 inch and
    // becomes 150 dots at 600.
    const IRect D = params_.OrigPageRect;
    const double dpi = params_.DPI;
    const double left = (D.x1 - params_.PPR_x1) / dpi, top = (D.y1 - params_.PPR_y1) / dpi;
    const double right = (params_.PPR_x2 - D.x2) / dpi, bottom = (params_.PPR_y2 - D.y2) / dpi;
    printer_->setResolution(ui_->cbResolutions->itemData(index, Qt::UserRole).toInt());
    UpdatePageFromPrinter();
    // Read again after UpdatePageFromPrinter, so the conversion uses the record's new DPI. Left
    // and top count from 0, right and bottom from the new paper's far edges.
    const double n = params_.DPI;
    params_.OrigPageRect =
        IRect(int(n * left), int(n * top), int(params_.PPR_x2 - n * right), int(params_.PPR_y2 - n * bottom));
    UpdatePreviewCanvas(true);
    RedrawDecorations();
    ToolGetsParams(false);
}

void PrintFilterCore::OnComboSizeUnitsActivated(int index)
{
    const int unit = ui_->comboSizeUnits->itemData(index, Qt::UserRole).toInt();
    if (unit == unitType_)
        return;
    // The record keeps its lengths in inches whatever the unit, so only the displayed numbers are
    // converted.
    unitType_ = unit;
    ApplyUnits();
    ShowScale(params_.Scale, false, true, true);
    const double k = UnitFactor(unitType_);
    // Without the blockers each new number would come back as an edit, and the box's rounding
    // would end up in the record.
    const QSignalBlocker a(ui_->spinFrame), b(ui_->spinSpace), c(ui_->spinBoxGlue);
    ui_->spinFrame->setValue(params_.FrameSize * k);
    ui_->spinSpace->setValue(params_.ArrSpace * k);
    ui_->spinBoxGlue->setValue(params_.GlueSize * k);
}

void PrintFilterCore::OnSpinBoxScaleChanged(double v)
{
    // A zero is ignored and the last scale stays. The box holds percent, the record a factor: 150
    // is stored as 1.5.
    if (v == 0)
        return;
    params_.Scale = v / 100;
    ShowScale(params_.Scale, false, true, true);
    UpdateLayout(false, true);
}

void PrintFilterCore::OnSpinBoxWidthChanged(double v)
{
    if (v == 0 || params_.ImageWidth <= 0)
        return;
    // The typed width is divided by the width at scale 1 in the same unit. An image 4 inches wide
    // set to 6 gets scale 1.5, and a height of 3 then shows as 4.5. The check above keeps the
    // divisor from being zero.
    params_.Scale = v / (params_.ImageWidth * UnitFactor(unitType_));
    {
        // The box being typed into is not rewritten; the other two follow, with signals blocked so
        // that they do not set the scale again from their rounded values.
        const QSignalBlocker a(ui_->spinBoxScale), b(ui_->spinBoxWidth), c(ui_->spinBoxHeight);
        ui_->spinBoxScale->setValue(params_.Scale * 100);
        ui_->spinBoxHeight->setValue(params_.Scale * params_.ImageHeight * UnitFactor(unitType_));
    }
    UpdateLayout(false, true);
}

void PrintFilterCore::OnSpinBoxHeightChanged(double v)
{
    if (v == 0 || params_.ImageHeight <= 0)
        return;
    // The mirror of the width slot: the height sets the scale, and the width box follows.
    params_.Scale = v / (params_.ImageHeight * UnitFactor(unitType_));
    {
        const QSignalBlocker a(ui_->spinBoxScale), b(ui_->spinBoxWidth), c(ui_->spinBoxHeight);
        ui_->spinBoxScale->setValue(params_.Scale * 100);
        ui_->spinBoxWidth->setValue(params_.Scale * params_.ImageWidth * UnitFactor(unitType_));
    }
    UpdateLayout(false, true);
}

void PrintFilterCore::OnScaleChanged(double scale)
{
    // Only stores and shows the scale; unlike the box slots it does not run UpdateLayout.
    params_.Scale = scale;
    ShowScale(scale, true, true, true);
}

void PrintFilterCore::OnUserMove(const DPoint& offset)
{
    // The offset is stored in every mode. If placement is free already, nothing else has to
    // change.
    params_.Offset_x = offset.x;
    params_.Offset_y = offset.y;
    if (params_.MoveMode == tPrintParams::kFree)
        return;
    // Has to be tested before MoveMode is overwritten: leaving fit mode brings back the scale held
    // from before it.
    if (params_.MoveMode == tPrintParams::kFit)
        ShowScale(scaleBeforeFit_, true, true, true);
    params_.MoveMode = tPrintParams::kFree;
    if (panel_) {
        {
            // An unblocked untick of the fit box would reach OnFitChecked, which selects the last
            // anchor and so ends the free mode just set.
            const QSignalBlocker a(ui_->checkFit), b(ui_->checkAllocate);
            ui_->checkFit->setChecked(false);
            ui_->checkAllocate->setChecked(false);
        }
        ui_->spinBoxScale->setEnabled(true);
        ui_->spinBoxWidth->setEnabled(true);
        ui_->spinBoxHeight->setEnabled(true);
        // The number of sheets is the user's choice only in fit mode; otherwise UpdatePosterGrid
        // derives it from the scale.
        ui_->spinBoxPosterPages->setEnabled(false);
    }
    UpdateLayout(false, true);
    tool_->SetMoveMode(tPrintParams::kFree);
}

void PrintFilterCore::OnFitChecked(int state)
{
    // Unticking goes back to the anchor used last, not to free placement.
    SetMode(state == Qt::Checked ? tPrintParams::kFit : tPrintParams::moveMode(lastAnchorMode_));
}

void PrintFilterCore::on_btnMove_clicked()
{
    // The anchor buttons share this slot, and each carries its moveMode number in the "mode"
    // property. A direct call has no sender and does nothing.
    if (QObject* s = sender())
        SetMode(tPrintParams::moveMode(s->property("mode").toInt()));
}

void PrintFilterCore::OnTabChanged(int index)
{
    // An index of -1, a tab widget without a current tab, is stored as 0, page mode.
    params_.PrintMode = uint32_t(std::max(0, index));
    tool_->SetPrintMode(index);
    // Free placement is not carried into the poster tab; it turns into fit mode there.
    if (params_.MoveMode == tPrintParams::kFree && index == 1)
        EnterFitMode();
    UpdateLayout(false, false);
}

void PrintFilterCore::OnSpinBoxCopiesChanged(int n)
{
    int h = ui_->spinHor->value(), v = ui_->spinVert->value();
    // A grid that already holds n copies is kept. Otherwise columns are chosen so that the cells
    // come close to the image's shape: for 6 copies of a 3 x 2 image on an 8 x 10 page, aspect is
    // 1.5 / 0.8 = 1.875, the root of 6 / 1.875 rounds to 2 columns, and 3 rows follow.
    if (h * v < n) {
        const double pageW = params_.PGR_x2 - params_.PGR_x1, pageH = params_.PGR_y2 - params_.PGR_y1;
        const double aspect =
            params_.ImageHeight > 0 && pageH > 0 ? (params_.ImageWidth / params_.ImageHeight) / (pageW / pageH) : 1.0;
        const double q = n / aspect;
        const int c = int(std::lround(std::sqrt(q)));
        h = std::max(h, c);
        // Integer division rounded up: 7 copies in 3 columns need 6 / 3 + 1 = 3 rows.
        int rows = (n - 1) / h + 1;
        if (rows < v)
            h = std::max(h, (n - 1) / v + 1);
        rows = (n - 1) / h + 1;
        // The column and row slots write their product into the copies box, which would turn 7
        // copies in a 3 x 3 grid into 9.
        const QSignalBlocker a(ui_->spinHor), b(ui_->spinVert);
        ui_->spinHor->setValue(h);
        ui_->spinVert->setValue(rows);
        v = rows;
    }
    params_.ArrVer = v;
    params_.ArrHor = h;
    // ArrNum may be smaller than ArrHor * ArrVer after this slot; the column and row slots make
    // them equal again.
    params_.ArrNum = n;
    ToolGetsParams(true);
    UpdatePanel();
}

void PrintFilterCore::OnSpinBoxHorChanged(int h)
{
    const int v = ui_->spinVert->value();
    {
        // The number of copies follows the grid, 3 x 2 giving 6. Blocked, because
        // OnSpinBoxCopiesChanged could otherwise work out a grid of its own.
        const QSignalBlocker b(ui_->spinCopies);
        ui_->spinCopies->setValue(h * v);
    }
    params_.ArrHor = h;
    params_.ArrNum = h * v;
    ToolGetsParams(true);
    UpdatePanel();
}

void PrintFilterCore::OnSpinBoxVertChanged(int v)
{
    const int h = ui_->spinHor->value();
    {
        const QSignalBlocker b(ui_->spinCopies);
        ui_->spinCopies->setValue(h * v);
    }
    params_.ArrVer = v;
    params_.ArrNum = h * v;
    ToolGetsParams(true);
    UpdatePanel();
}

void PrintFilterCore::OnSpinBoxSpaceChanged(double v)
{
    params_.ArrSpace = v / UnitFactor(unitType_);
    ToolGetsParams(false);
    UpdatePanel();
}

// Kept apart from ArrNum, the copies on one sheet. It is no part of the record, so no layout has
// to run.
void PrintFilterCore::OnSpinPageCopiesChanged(int n) { copyCount_ = n; }

void PrintFilterCore::OnPosterPagesChanged(int n)
{
    if (uint32_t(n) == params_.PosterPages)
        return;
    // In fit mode this is the upper limit for the grid search in UpdatePosterGrid, which may use
    // fewer sheets.
    params_.PosterPages = uint32_t(std::max(1, n));
    UpdateLayout(false, true);
}

void PrintFilterCore::OnPosterGlueChanged(double value)
{
    const double v = value / UnitFactor(unitType_);
    if (v == params_.GlueSize)
        return;
    params_.GlueSize = v;
    UpdateLayout(false, true);
}

void PrintFilterCore::OnGlueChecked(int state)
{
    const bool checked = state == Qt::Checked;
    if (checked == params_.HasGlue)
        return;
    params_.HasGlue = checked;
    UpdateLayout(false, true);
}

void PrintFilterCore::OnPageNumbersChecked(int state)
{
    const bool checked = state == Qt::Checked;
    if (checked == params_.IsPageNum)
        return;
    params_.IsPageNum = checked;
    // Switching on moves the page edges inward where needed; switching off leaves the margins as
    // they are, and OnMarginsResetClicked widens them again.
    if (checked)
        ReservePageMarksMargin();
    else
        UpdateLayout(false, true);
    // Needed in both cases, since OnPageChanged returns early when the page already leaves enough
    // room, and the tool would then miss the new flag.
    ToolGetsParams(false);
}

void PrintFilterCore::OnCutLinesChecked(int state)
{
    const bool checked = state == Qt::Checked;
    if (checked == params_.IsCutLines)
        return;
    params_.IsCutLines = checked;
    // Cutting marks and page numbers share one reserved margin, so having both on takes no more
    // room than one.
    if (checked)
        ReservePageMarksMargin();
    else
        UpdateLayout(false, true);
    ToolGetsParams(false);
}

void PrintFilterCore::OnFrameChecked(int state)
{
    const bool checked = state == Qt::Checked;
    if (checked == params_.HasFrame)
        return;
    // FrameSize is kept while the frame is off; Frame() returns 0 then, and ticking the box again
    // brings the old width back.
    params_.HasFrame = checked;
    ToolGetsParams(false);
    UpdatePanel();
}

void PrintFilterCore::OnFrameSizeChanged(double v)
{
    params_.FrameSize = v / UnitFactor(unitType_);
    UpdateLayout(false, true);
}

void PrintFilterCore::OnFrameColorChanged(DataStorage::ColorExchange c)
{
    params_.FrameColor = c;
    ToolGetsParams(false);
}

void PrintFilterCore::OnBgColorChanged(DataStorage::ColorExchange c)
{
    params_.BgrColor = c;
    RedrawDecorations();
    ToolGetsParams(false);
}

// ---------------------------------------------------------------------------
// Settings keys set from outside (the probe), as the controls would

bool PrintFilterCore::SetSetting(const QString& key, const QString& text)
{
    if (!panel_)
        return false;
    Ui::PrintFilterCore& ui = *ui_;
    bool ok = true;
    // The number is parsed for each key, but a failure counts only after the keys that take a name
    // or a flag.
    const double number = text.toDouble(&ok);
    // Anything but "1" or "true" in any case means off, so "yes" unticks the box.
    const bool flag = text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    auto check = [&](QCheckBox* box) {
        box->setChecked(flag);
        return true;
    };
    // As typed into the box: a spin box's own setValue announces nothing.
    auto type = [](auto* box, double v) { box->spinBox()->setValue(v); };
    const double unit = UnitFactor(unitType_);
    if (key == QLatin1String("LastPrinterName"))
        return SelectPrinter(text);
    if (key == QLatin1String("HasFrame"))
        return check(ui.checkFrame);
    if (key == QLatin1String("HasGlue"))
        return check(ui.checkGlue);
    if (key == QLatin1String("IsCutLines"))
        return check(ui.checkCutLines);
    if (key == QLatin1String("IsPageNum"))
        return check(ui.checkPageNumbers);
    if (!ok)
        return false;
    // For whole-number keys the value is rounded, not cut: 2.6 counts as 3.
    const int n = int(std::lround(number));
    if (key == QLatin1String("Orientation")) {
        if (n == 1)
            OnAlbumRadioToggled(true);
        else
            OnPortraitRadioToggled(true);
        UpdatePanel();
    } else if (key == QLatin1String("UnitType")) {
        const int i = ui.comboSizeUnits->findData(n);
        if (i < 0)
            return false;
        // QComboBox announces an activation only for a user's choice, so the slot is called by
        // hand. A value missing from the list is refused before anything changes.
        ui.comboSizeUnits->setCurrentIndex(i);
        OnComboSizeUnitsActivated(i);
    } else if (key == QLatin1String("DPI")) {
        const int i = ui.cbResolutions->findData(n);
        if (i < 0)
            return false;
        ui.cbResolutions->setCurrentIndex(i);
        OnComboResolutionActivated(i);
    } else if (key == QLatin1String("CopyCount")) {
        type(ui.spinPageCopies, n);
    } else if (key == QLatin1String("PrintMode")) {
        if (n != 0 && n != 1)
            return false;
        ui.tabPrintMode->setCurrentIndex(n);
    } else if (key == QLatin1String("MoveMode")) {
        if (n < 0 || n > 10)
            return false;
        if (n == tPrintParams::kFree) {
            OnUserMove(DPoint(params_.Offset_x, params_.Offset_y));
        } else {
            SetMode(tPrintParams::moveMode(n));
        }
    } else if (key == QLatin1String("Scale")) {
        if (number <= 0)
            return false;
        // Scale has no effect in fit mode, where EffectiveScale works out its own, so the
        // placement goes back to the last anchor first. The value is a factor, not percent.
        if (params_.MoveMode == tPrintParams::kFit)
            SetMode(tPrintParams::moveMode(lastAnchorMode_));
        params_.Scale = number;
        ShowScale(number, true, true, true);
        UpdateLayout(false, true);
    } else if (key == QLatin1String("Offset_x") || key == QLatin1String("Offset_y")) {
        // The other coordinate keeps its value, so the two keys can be set in either order.
        DPoint o(params_.Offset_x, params_.Offset_y);
        (key.endsWith(QLatin1Char('x')) ? o.x : o.y) = number;
        OnUserMove(o);
        // OnUserMove may have run a layout on the way to free placement; storing the offsets once
        // more makes the requested ones hold.
        params_.Offset_x = o.x;
        params_.Offset_y = o.y;
        UpdateLayout(false, true);
    } else if (key == QLatin1String("FrameSize")) {
        type(ui.spinFrame, number * unit);
        // The value comes in inches and goes into the box in the current unit. The slot is then
        // called with the exact number, so the box's rounding does not stay in the record.
        OnFrameSizeChanged(number * unit);
    } else if (key == QLatin1String("ArrNum")) {
        // ArrHor and ArrVer each reset the number of copies to their product, so this key has to
        // come after them: 3, 3 and then 7 keeps a 3 x 3 grid with 7 copies.
        type(ui.spinCopies, n);
    } else if (key == QLatin1String("ArrHor")) {
        type(ui.spinHor, n);
    } else if (key == QLatin1String("ArrVer")) {
        type(ui.spinVert, n);
    } else if (key == QLatin1String("ArrSpace")) {
        type(ui.spinSpace, number * unit);
        OnSpinBoxSpaceChanged(number * unit);
    } else if (key == QLatin1String("PosterPages")) {
        type(ui.spinBoxPosterPages, n);
    } else if (key == QLatin1String("GlueSize")) {
        // Multiplied by the unit because the slot divides by it again.
        OnPosterGlueChanged(number * unit);
    } else {
        return false;
    }
    return true;
}

} // namespace Zorpa
