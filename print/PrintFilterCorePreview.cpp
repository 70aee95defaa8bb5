// The print panel's controls and preview following the parameters: the size
// boxes and units, the placement mode, the resolution chooser, the texts and
// the profile chooser, the paper canvas and the page outline and poster grid
// drawn over it.
#include "print/PrintFilterCore.h"

#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrintPlacementTool.h"

#include "cmm/ProfileRegistry.h"
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPrinter>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace Zorpa {

namespace {

// A negative step or an empty suffix leaves the box's own as it was. Rounding the maximum up to a
// whole number keeps it exact at whatever number of decimals the box has when it is set.
void ConfigureLengthSpin(ZorpaSpinBoxDbl* box, double maximum, int decimals, double step, const QString& suffix)
{
    box->setMinimum(0);
    box->setMaximum(std::ceil(maximum));
    box->setDecimals(decimals);
    if (step >= 0)
        box->setSingleStep(step);
    if (!suffix.isEmpty())
        box->setSuffix(suffix);
}

} // namespace

// keepPosterGrid counts only outside poster mode; in poster mode the grid is worked out anew on
// every call.
void PrintFilterCore::UpdateLayout(bool keepPosterGrid, bool resetZoomIfSame)
{
    if (params_.PrintMode == 1 || !keepPosterGrid) {
        const bool changed = params_.UpdatePosterGrid();
        UpdatePanel();
        // A changed grid gives up the kept zoom, so that UpdatePreviewCanvas chooses a new one for
        // the new canvas.
        resetZoomIfSame = resetZoomIfSame && !changed;
    }
    // The canvas goes first: it may change the zoom, and the decorations are mapped through the
    // viewport as it stands when they are drawn.
    UpdatePreviewCanvas(resetZoomIfSame);
    RefreshDecorations(true, true);
}

// Writes the scale s into the chosen boxes only; params_ is not touched. With an ImageWidth of 8
// and s = 0.5 the scale box shows 50 and the width box 4 times the unit factor.
void PrintFilterCore::ShowScale(double s, bool setScale, bool setWidth, bool setHeight)
{
    if (!panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    // All three boxes stay silent until the return, so that setting one does not start the
    // handlers that recompute the others.
    const QSignalBlocker a(ui.spinBoxScale), b(ui.spinBoxWidth), c(ui.spinBoxHeight);
    const double unit = UnitFactor(unitType_);
    if (setScale)
        ui.spinBoxScale->setValue(s * 100);
    if (setWidth)
        ui.spinBoxWidth->setValue(params_.ImageWidth * s * unit);
    if (setHeight)
        ui.spinBoxHeight->setValue(params_.ImageHeight * s * unit);
}

void PrintFilterCore::SetMode(tPrintParams::moveMode mode)
{
    if (mode == params_.MoveMode)
        return;
    // Has to run while MoveMode still holds the old mode: leaving fit puts the scale from before
    // it back into the boxes.
    if (params_.MoveMode == tPrintParams::kFit)
        ShowScale(scaleBeforeFit_, true, true, true);
    params_.MoveMode = mode;
    // Kept for the way back out of fit. The branch below remembers the last anchored placement;
    // free placement changes neither value.
    if (mode == tPrintParams::kFit)
        scaleBeforeFit_ = params_.Scale;
    else if (mode != tPrintParams::kFree)
        lastAnchorMode_ = int(mode);
    SetUiMode(mode);
    UpdateLayout(false, true);
    tool_->SetMoveMode(int(mode));
}

void PrintFilterCore::SetUiMode(tPrintParams::moveMode mode)
{
    if (!panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    // Both boxes show the same state, fit or not, and are set silently so that showing a mode does
    // not look like the user choosing one.
    for (QCheckBox* box : {ui.checkFit, ui.checkAllocate}) {
        const QSignalBlocker b(box);
        box->setChecked(mode == tPrintParams::kFit);
    }
    const bool fit = mode == tPrintParams::kFit;
    ui.spinBoxScale->setEnabled(!fit);
    ui.spinBoxWidth->setEnabled(!fit);
    ui.spinBoxHeight->setEnabled(!fit);
    // The reverse of the size boxes: the page count can be edited only in fit mode, where scale,
    // width and height cannot.
    ui.spinBoxPosterPages->setEnabled(fit);
    // Buttons are numbered from 0 and the anchored modes from 1, so the mode values must stay in
    // step with the button order. Fit and free have no button and leave the checked one alone.
    if (mode >= tPrintParams::kTopLeft && mode <= tPrintParams::kBottomRight)
        if (QToolButton* b = ui.MoveButton(int(mode) - 1))
            b->setChecked(true);
}

// Sets ranges, decimals and steps from the printable area in OrigPageRect and the chosen unit. It
// must run again when either changes.
void PrintFilterCore::ApplyUnits()
{
    if (!panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    const QSignalBlocker a(ui.spinBoxWidth), b(ui.spinBoxHeight), c(ui.spinFrame), d(ui.spinSpace), e(ui.spinBoxGlue);
    const IRect& o = params_.OrigPageRect;
    const double dpi = std::max(1, params_.DPI);
    // Each edge is rounded to a whole inch before subtracting. An area from 0, 0 to 2480, 3508 at
    // 300 dpi gives 8.27 and 11.69, so W = 8 and H = 12.
    auto inches = [&](int v) { return std::round(v / dpi); };
    const double W = inches(o.x2) - inches(o.x1), H = inches(o.y2) - inches(o.y1);
    double scaleMax = 999;
    // The print may grow to ten times the area in its tighter direction, but not beyond 999
    // percent. An image of 20 x 10 inches on 8 x 12 gives min(80 / 20, 120 / 10) = 4, so 400
    // percent. An image without a size would divide by zero and keeps 999.
    if (params_.ImageWidth > 0 && params_.ImageHeight > 0)
        scaleMax = std::min(999.0, 100 * std::min(10 * W / params_.ImageWidth, 10 * H / params_.ImageHeight));
    ui.spinBoxScale->setMaximum(scaleMax);
    ui.spinBoxScale->setDecimals(1);
    ui.spinBoxScale->setSingleStep(1);
    QString suffix;
    int decimals = 1;
    double step = 1;
    switch (unitType_) {
    case 0:
        suffix = QLatin1Char(' ') + QCoreApplication::translate("PrintFiler", "cm");
        decimals = 2;
        step = 0.1;
        break;
    case 1: suffix = QLatin1Char(' ') + QCoreApplication::translate("PrintFiler", "mm"); break;
    case 2:
        suffix = QLatin1Char(' ') + QCoreApplication::translate("PrintFiler", "in");
        decimals = 2;
        step = 0.1;
        break;
    default: break;
    }
    const double unit = UnitFactor(unitType_);
    // Width and height pass no suffix and so keep their own; the frame, space and glue boxes below
    // carry the unit in their text.
    ConfigureLengthSpin(ui.spinBoxWidth, 10 * W * unit, decimals, step, QString());
    ConfigureLengthSpin(ui.spinBoxHeight, 10 * H * unit, decimals, step, QString());
    // The smaller side sets the limit for both directions: with 8 x 12 inches it is 7.6 times the
    // unit factor, which ConfigureLengthSpin then rounds up.
    for (ZorpaSpinBoxDbl* box : {ui.spinFrame, ui.spinSpace, ui.spinBoxGlue})
        ConfigureLengthSpin(box, 0.95 * std::min(W, H) * unit, decimals, step, suffix);
}

void PrintFilterCore::FillResolutions()
{
    if (!printer_ || !panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    // The first row is shown when the printer does not offer params_.DPI; the parameter itself
    // stays as it is.
    int current = 0;
    {
        const QSignalBlocker b(ui.cbResolutions);
        ui.cbResolutions->clear();
        const QList<int> list = PrinterResolutions(*printer_);
        for (int i = 0; i < list.size(); ++i) {
            // The number travels as item data, so that reading the choice does not depend on the
            // text.
            ui.cbResolutions->addItem(QStringLiteral("%1 dpi").arg(list[i]), list[i]);
            if (list[i] == params_.DPI)
                current = i;
        }
        ui.cbResolutions->setCurrentIndex(current);
    }
    const bool any = ui.cbResolutions->count() > 0;
    ui.lbResolution->setEnabled(any);
    ui.cbResolutions->setEnabled(any);
    const bool copies = printer_->supportsMultipleCopies();
    ui.spinPageCopies->setEnabled(copies);
    ui.lbPageCopies->setEnabled(copies);
}

void PrintFilterCore::Retranslate()
{
    if (!panel_)
        return;
    Ui::PrintFilterCore& ui = *ui_;
    ui.retranslateUi(panel_);
    {
        const QSignalBlocker b(ui.comboSizeUnits);
        // Read before clear(), which drops the selection. If nothing was selected, the index is -1
        // and the first unit is taken.
        const int index = ui.comboSizeUnits->currentIndex();
        ui.comboSizeUnits->clear();
        ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "cm"), 0);
        ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "mm"), 1);
        ui.comboSizeUnits->addItem(QCoreApplication::translate("PrintDlgClass", "inches"), 2);
        ui.comboSizeUnits->setCurrentIndex(std::max(0, index));
    }
    // The PDF entry is the last row of the printer chooser.
    if (pdfOutput_ && ui.cbPrinters->count() > 0)
        ui.cbPrinters->setItemText(ui.cbPrinters->count() - 1, QCoreApplication::translate("PrintFilter", "PDF file"));
    auto* registry = DataStorage::cManagerCMM_Profile::Instance();
    if (!registry)
        return;
    registry->FillProfileChooser(ui.cbProfile, 2, true, false);
    const QString builtIn = DataStorage::cManagerCMM_Profile::BuiltInProfileName(2);
    const CMM::cProfile::ptr_t builtInProfile = registry->FindProfile(builtIn);
    // Without an image the mask is 0, which fails the RGB test below, so no document row is added.
    const uint32_t colours = source_.NumLevels() ? DataStorage::PixelPlane(source_.GetLevel(0)).GetChannelMask() : 0;
    if ((colours & DataStorage::kColorChannelsMask) == DataStorage::kColorsRGB && source_.Profile() &&
        source_.Profile().get() != builtInProfile.get()) {
        // The image's profile may already be listed under one of three name prefixes; a second row
        // for it would be a duplicate.
        bool found = false;
        for (const QChar prefix : {QLatin1Char('+'), QLatin1Char(':'), QLatin1Char('-')})
            found = found ||
                    ui.cbProfile->findData(DataStorage::cManagerCMM_Profile::ProfileName(source_.Profile(), prefix),
                                           Qt::UserRole) >= 0;
        if (!found) {
            // The row carries an empty name on purpose: DoFillJobData then looks up no profile,
            // and PrepareJobData falls back to the one of the image.
            ui.cbProfile->insertItem(0, QCoreApplication::translate("PrintDlgClass", "Document Profile"), QString());
            ui.cbProfile->insertSeparator(1);
        }
    }
    // Looked up only now, because the document row and its separator move the other rows down by
    // two.
    const int builtInRow = ui.cbProfile->findData(builtIn, Qt::UserRole);
    if (builtInRow >= 0)
        ui.cbProfile->setCurrentIndex(builtInRow);
}

void PrintFilterCore::UpdatePreviewCanvas(bool resetZoom)
{
    const tPrintParams& p = params_;
    // Screen pixels per printer dot, from the horizontal screen resolution for both axes so that
    // the paper keeps its shape. At 96 and 300 dpi k is 0.32, and a page of 2480 x 3508 dots
    // becomes a canvas of 793 x 1122.
    const double k = p.DPI > 0 ? screenResolution_.x / p.DPI : 0;
    QSize size(0, 0);
    if (p.PrintMode == 0)
        size = QSize(int((p.PPR_x2 - p.PPR_x1) * k), int((p.PPR_y2 - p.PPR_y1) * k));
    else if (p.PrintMode == 1)
        size = QSize(int(p.PrintAreaSize(true).x * screenResolution_.x),
                     int(p.PrintAreaSize(true).y * screenResolution_.x));
    const QSize current = preview_.NumLevels() ? preview_.Size() : QSize(0, 0);
    // An unchanged or empty size keeps the present canvas, its zoom and the box limits; only the
    // placement tool is brought up to date.
    if (size != current && size.width() > 0 && size.height() > 0) {
        DataStorage::DataPyramid canvas(DataStorage::kMaskRGB, DataStorage::kChannelU8, size);
        const uint8_t white[4] = {255, 255, 255, 255};
        canvas.FillRect(IRect(0, 0, size.width(), size.height()), white,
                        DataStorage::PixelFormat(DataStorage::kMaskRGB, DataStorage::kChannelU8));
        preview_.Assign(canvas);
        if (navigator_ && navigator_->GetViewport())
            navigator_->GetViewport()->SetItemVisible(&preview_, true);
        if (window_) {
            if (GPU::FastViewport* vp = window_->GetPrimaryViewport()) {
                if (resetZoom && vp->IsConnected(&preview_)) {
                    // Read before the canvas is shown again and put back afterwards, so that the
                    // user's zoom survives the change of size.
                    const double zoom = window_->GetImageZoomFactor();
                    vp->SetItemVisible(&preview_, true);
                    window_->SetImageZoom(zoom);
                } else {
                    vp->SetItemVisible(&preview_, true);
                    if (resetZoom)
                        window_->SetImageZoom(1.0);
                    else if (size.width() < vp->GetViewportWidth() && size.height() < vp->GetViewportHeight())
                        window_->Reset();
                    else
                        window_->Fit2Viewport();
                }
            }
        }
        ApplyUnits();
    }
    tool_->SetParams(params_, true, true);
}

void PrintFilterCore::DrawPageDecorations(GPU::FastViewport* vp, GPU::Decoration& page, GPU::Decoration& overlay)
{
    if (!vp)
        return;
    const tPrintParams& p = params_;
    const double k = p.DPI > 0 ? screenResolution_.x / p.DPI : 0;
    // Printer dots become canvas pixels through k, the same factor that sized the canvas, and then
    // view coordinates.
    const DRect mapped = vp->ImageRectToView(DRect(p.PGR_x1 * k, p.PGR_y1 * k, p.PGR_x2 * k, p.PGR_y2 * k));
    if (p.PrintMode == 1) {
        const double pw = (p.PPR_x2 - p.PPR_x1) * k, ph = (p.PPR_y2 - p.PPR_y1) * k;
        std::vector<DPoint> points;
        // Only the inner borders are drawn, as pairs of end points: 3 columns and 2 rows give two
        // upright lines and one level line, 6 points in all.
        for (int j = 1; j < p.PosterCols; ++j) {
            points.push_back(vp->ImageToView(DPoint(j * pw, 0)));
            points.push_back(vp->ImageToView(DPoint(j * pw, p.PosterRows * ph)));
        }
        for (int i = 1; i < p.PosterRows; ++i) {
            points.push_back(vp->ImageToView(DPoint(0, i * ph)));
            points.push_back(vp->ImageToView(DPoint(p.PosterCols * pw, i * ph)));
        }
        overlay.BeginUpdate();
        overlay.SetLinesPoints(3, points.data(), int(points.size()));
        overlay.EndUpdate();
    } else {
        page.BeginUpdate();
        const QColor bg = p.BgrColor.ToQColor();
        // White counts as no background, as it does in RenderPages, so the preview and the print
        // agree on when the page is filled.
        const bool filled = bg != QColor(Qt::white);
        if (filled) {
            page.SetShapeColor(1, bg);
            page.SetAreaRect(1, mapped.x1, mapped.y1, mapped.x2 - 1, mapped.y2 - 1, true);
        }
        page.SetShapeVisible(1, filled);
        page.SetAreaRect(2, mapped.x1, mapped.y1, mapped.x2 - 1, mapped.y2 - 1, false);
        page.EndUpdate();
    }
    overlay.SetVisible(p.PrintMode == 1);
    page.SetVisible(p.PrintMode == 0);
}

void PrintFilterCore::RefreshDecorations(bool window, bool navigator)
{
    // The attached flag is tested because the decorations are dereferenced below without a check
    // of their own.
    if (window && (state_ & AttachedMain) && window_ && window_->GetPrimaryViewport()) {
        DrawPageDecorations(window_->GetPrimaryViewport(), *pageWindow_, *overlayWindow_);
        ++mainRedraws_;
        OnNextAnimationFrame();
    }
    if (navigator && (state_ & AttachedNavigator) && navigator_ && navigator_->GetViewport()) {
        DrawPageDecorations(navigator_->GetViewport(), *pageNavigator_, *overlayNavigator_);
        ++navigatorRedraws_;
    }
}

} // namespace Zorpa
