// The print panel's engine: it owns the printer, the print parameters
// (tPrintParams), the page preview shown in the image window while the panel
// is open, the placement tool, the panel's controls and the background print
// job, and it holds every slot of the panel.
//
// The editor window creates one PrintFilterCommon the first time the user
// opens the print panel, puts the widget of CreatePanel into its side area,
// and attaches the shown image, the image window and the navigator with
// AttachViews (detached again with DetachViews when the panel closes); the
// object lives as long as the window.
//
// While attached, the window shows a blank sheet (the preview canvas, in
// preview pixels = inches x the screen's horizontal resolution) with the
// page outline, the poster grid and the placement tool's decorations, and
// the window's own tool, guides and view are kept aside and given back at
// detach.
//
// Printing runs as a job of the engine's work thread (WorkJobContext): the
// GUI thread takes a snapshot of the parameters, the image and the output
// profile when the job is requested (DoFillJobData), so the panel may change
// meanwhile; the work thread lays out the pages, converts the image tile by
// tile and hands each paint step to the GUI thread, which alone touches the
// printer and the painter (SignalFromWorkThread, a blocking queued call).
//
// Without a system printer the engine prints into PDF files: its printer is
// then Qt's PDF writer (PrintsToPdfFile), the printer list shows "PDF file",
// the page and the picture are laid out as on any printer, and "Print..."
// asks for the file to write instead of showing the system's print dialog.
//
// Settings: the group "Printer" of the root settings, read when the panel is
// built (LoadSettings, which also chooses the printer) and written at
// destruction when a system printer is in use (SaveSettings). Logging: the
// category "lib.cmp.panels.print".
#pragma once

#include "datastorage/DataPyramid.h"
#include "dataview/Geometry.h"
#include "dataview/Guides.h"
#include "document/WorkThread.h"
#include "print/PrintParams.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace Ui {
class PrintFilterCore;
}
namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa
namespace Zorpa::DataView {
class AbstractTool;
class ImageWindow;
class Navigator;
class PrintPlacementTool;
} // namespace Zorpa::DataView
namespace Zorpa::GPU {
class Decoration;
class FastViewport;
} // namespace Zorpa::GPU

namespace Zorpa {

// The print job's signals to the window (the tag of SignalFromWorkThread).
enum PrintSignal : int {
    kPrintJobBegins = -1,
    kPrintJobDone = -2,
    kPrintJobFailed = -3, // failure or cancel
    kPrintPaintStep = 1,  // the data is the PrintPaintStep to paint
};

// What one paint step puts on the printer's page.
enum PrintPaintStep : int {
    kPaintImage = 0,      // the command's image through its window and viewport
    kPaintRects = 1,      // the command's rectangles in its colour
    kPaintBackground = 2, // the viewport in the background colour
    kPaintLines = 3,      // the command's lines
    kPaintNewPage = 4,
};

class PrintFilterCore : public QObject, public Document::WorkJobContext
{
    Q_OBJECT
public:
    // State bits: attached to the main view, attached to the navigator.
    enum : int { AttachedMain = 1 << 1, AttachedNavigator = 1 << 2 };

    explicit PrintFilterCore(QObject* parent);
    ~PrintFilterCore() override;

    virtual void SaveSettings(SettingsGroupRW& group);
    virtual void LoadSettings(const SettingsGroupRO& group);
    // Builds the panel form (once) and returns its widget.
    virtual QWidget* CreatePanel(bool closeButton, bool sidePanel);
    QWidget* Panel() const { return panel_; }
    // The panel's controls from the print parameters (signals blocked).
    virtual void UpdatePanel();
    virtual void SetSourceImage(const DataStorage::DataPyramid& source);
    virtual void ReleaseSourceImage();
    virtual void AttachImageWindow(DataView::ImageWindow* window);
    virtual void DetachImageWindow();
    virtual void AttachNavigator(DataView::Navigator* navigator);
    virtual void DetachNavigator();
    // The image to print and the views the engine follows; DetachViews gives
    // the views back and drops the image.
    void AttachViews(DataStorage::DataPyramid* image, DataView::ImageWindow* mainView, DataView::Navigator* navigator);
    void DetachViews();

    int State() const { return state_; }
    DataStorage::DataPyramid* Image() const { return image_; }
    // How often the page decorations were drawn in each view.
    int MainRedraws() const { return mainRedraws_; }
    int NavigatorRedraws() const { return navigatorRedraws_; }

    // --- state for the slots, the tool, tests and the probe
    tPrintParams& Params() { return params_; }
    const tPrintParams& Params() const { return params_; }
    QPrinter* Printer() const { return printer_.get(); }
    Ui::PrintFilterCore* Form() const { return ui_.get(); }
    DataView::PrintPlacementTool* PlacementTool() const { return tool_.get(); }
    const DataStorage::DataPyramid& PreviewCanvas() const { return preview_; }
    int UnitType() const { return unitType_; }
    int CopyCount() const { return copyCount_; }
    double ScaleBeforeFit() const { return scaleBeforeFit_; }
    int LastAnchorMode() const { return lastAnchorMode_; }
    DPoint ScreenResolution() const { return screenResolution_; }
    DPoint ImageResolution() const { return imageResolution_; }
    bool AnimationShown() const;
    int AnimationTick() const { return animationTick_; }
    // Sets the parameter or panel value of a "Printer" settings key as the
    // user would through the panel (text converted to the key's type); false
    // for an unknown key or an unusable value.
    bool SetSetting(const QString& key, const QString& value);
    // Chooses the printer by name as the printer list would; false when no
    // listed printer has the name.
    bool SelectPrinter(const QString& name);
    // The job title the printer gets (the spooler's document name, the
    // title of a written PDF).
    void SetJobTitle(const QString& title) { jobTitle_ = title; }
    const QString& JobTitle() const { return jobTitle_; }
    // The file "Print..." proposes when the engine prints into PDF files.
    void SetPdfFileProposal(const QString& path) { pdfProposal_ = path; }
    // True when the system has no printer and the engine's printer writes
    // PDF files.
    bool PrintsToPdfFile() const { return pdfOutput_; }
    // The printer the last job went to, and the PDF file it wrote when the
    // engine prints into files.
    QString PrinterName() const;
    const QString& PdfTarget() const { return pdfTarget_; }
    // Ends of the last job: 0 none yet, kPrintJobDone or kPrintJobFailed.
    int LastJobEnd() const { return lastJobEnd_; }
    // Shows the panel's warnings instead of a message box (tests; null: the box).
    using MessageHook = std::function<void(const QString& title, const QString& text)>;
    static void SetMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    // --- page layout operations shared by the slots
    void UpdateLayout(bool keepPosterGrid, bool resetZoomIfSame);
    void UpdatePageFromPrinter();
    void ReservePageMarksMargin();
    void SelectNearestResolution();
    void ShowScale(double scale, bool setScale, bool setWidth, bool setHeight);
    void ApplyUnits();
    void FillResolutions();
    void UpdatePreviewCanvas(bool resetZoom);
    void DrawPageDecorations(GPU::FastViewport* viewport, GPU::Decoration& page, GPU::Decoration& overlay);
    void RefreshDecorations(bool window, bool navigator);

signals:
    void CloseClicked();
    void EndPrinting();
    // A job that ended without reaching its printer (the spooler refused it,
    // or the PDF file could not be written); not sent for a job the user
    // stopped.
    void PrintingFailed();

protected slots:
    void SignalFromWorkThread(int tag, const void* userData);
    void Retranslate();
    void OnPrintClicked();
    void OnPrintDialogClicked();
    void OnPageSetupClicked();
    void OnMarginsResetClicked();
    void OnBgColorChanged(Zorpa::DataStorage::ColorExchange color);
    void OnUserMove(const Zorpa::DPoint& offset);
    void OnScaleChanged(double scale);
    void OnPageChanged(const Zorpa::IRect& pageRect);
    void OnComboPrinterActivated(int index);
    void OnComboResolutionActivated(int index);
    void OnAlbumRadioToggled(bool);
    void OnPortraitRadioToggled(bool);
    void OnComboSizeUnitsActivated(int index);
    void OnSpinBoxScaleChanged(double value);
    void OnSpinBoxWidthChanged(double value);
    void OnSpinBoxHeightChanged(double value);
    void OnFitChecked(int state);
    void OnTabChanged(int index);
    void OnPosterPagesChanged(int pages);
    void OnGlueChecked(int state);
    void OnPosterGlueChanged(double value);
    void OnPageNumbersChecked(int state);
    void OnCutLinesChecked(int state);
    void OnFrameChecked(int state);
    void OnFrameColorChanged(Zorpa::DataStorage::ColorExchange color);
    void OnFrameSizeChanged(double value);
    void OnSpinBoxCopiesChanged(int copies);
    void OnSpinBoxHorChanged(int columns);
    void OnSpinBoxVertChanged(int rows);
    void OnSpinBoxSpaceChanged(double value);
    void OnSpinPageCopiesChanged(int copies);
    void OnNextAnimationFrame();
    void StopPrintAnimation();
    void on_btnMove_clicked();
    void SetMode(Zorpa::tPrintParams::moveMode mode);
    void SetUiMode(Zorpa::tPrintParams::moveMode mode);

protected:
    virtual void OnImageZoomed(double imageZoom);
    virtual void OnViewportMoved(DPoint imagePivot);
    virtual void OnViewportSized(ISize viewportSize);
    virtual void OnNavigatorSized(ISize viewportSize);

    void DoFillJobData(const void* userData) override;
    bool PrepareJobData() override;
    void EvalJob() override;
    // Lays out and hands over every page of the job; false on failure or cancel.
    bool RenderPages(DataStorage::ProgressData& progress);

private:
    // What the work thread hands over for one paint step.
    struct PrintPaintCommand
    {
        QColor color;
        DataStorage::RectList rects;
        DRect viewport;
        DRect window;
        Detail::PointT<int> imagePosition;
        DRect clip; // x1, y1 = x, y; x2, y2 = width, height
        std::vector<DPoint> lines;
        QImage image;
    };
    // What the job prints: taken on the GUI thread when it is requested.
    struct JobSnapshot
    {
        tPrintParams params;
        DataStorage::DataPyramid source;
        CMM::cProfile::ptr_t outputProfile;
        DPoint imageResolution{72, 72};
        bool printerValid = false;
        QSize device; // the printable area in dots while the job paints
    };

    void ChoosePrinter(const QPrinterInfo& info);
    // The PDF writer in place of a printer when the system has none.
    void ChoosePdfOutput();
    // Asks for the PDF file to write (the proposal first); empty: cancelled.
    QString AskPdfFile() const;
    void ShowWarning(const QString& text) const;
    // Makes the side file of a PDF job for target; false (with the reason
    // shown) when the folder takes no file.
    bool OpenPdfFile(const QString& target);
    // Ends a PDF job: a complete one replaces the target with the written
    // file; false (with the reason shown) when the target was not written.
    bool FinishPdfFile(bool complete, bool painted);
    void SetMargins(int left, int top, int right, int bottom);
    IRect PrinterPageRect() const;
    IRect PrinterPaperRect() const;
    void ToolGetsParams(bool rebuild);
    void RedrawDecorations();
    void StartPrinting();
    void SetJobBusy(bool busy);
    bool Step(PrintPaintStep kind);
    bool CanvasShown() const;
    void EnterFitMode();

    QPointer<DataView::ImageWindow> window_;
    QPointer<DataView::Navigator> navigator_;
    bool sourcePresent_ = false;
    int state_ = 0;
    std::unique_ptr<Ui::PrintFilterCore> ui_;
    QPointer<QWidget> panel_;
    double scaleBeforeFit_ = 1.0;
    DataStorage::DataPyramid source_;
    DataStorage::DataPyramid preview_;
    std::unique_ptr<GPU::Decoration> pageWindow_, pageNavigator_, overlayWindow_, overlayNavigator_, animation_;
    CMM::cProfile::ptr_t outputProfile_;
    int animationTick_ = 0;
    QTimer animationTimer_;
    QSize animationFrameSize_;
    int unitType_ = 0;
    tPrintParams params_;
    std::unique_ptr<QPrinter> printer_;
    QList<QPrinterInfo> listedPrinters_;
    QPainter painter_;
    PrintPaintCommand command_;
    int copyCount_ = 1;
    DPoint screenResolution_{72, 72};
    DPoint imageResolution_{72, 72};
    bool savedGuidesShown_ = false;
    DataView::GuideList savedGuides_;
    bool guidesSaved_ = false;
    DPoint savedGuideResolution_{72, 72};
    DPoint savedPivot_;
    double savedZoom_ = 1.0;
    int lastAnchorMode_ = 6;
    DataView::AbstractTool* savedTool_ = nullptr;
    DataStorage::DataPyramid* savedImage_ = nullptr;
    std::unique_ptr<DataView::PrintPlacementTool> tool_;
    DataStorage::DataPyramid* image_ = nullptr;
    JobSnapshot job_;
    QString jobTitle_;
    bool pdfOutput_ = false;
    QString pdfProposal_;
    // The PDF file the next job writes, and the side file it writes first
    // (renamed over the target only when the job is complete).
    QString pdfTarget_;
    QString pdfPartial_;
    bool jobBusy_ = false;
    int lastJobEnd_ = 0;
    static MessageHook messageHook_;
    int mainRedraws_ = 0;
    int navigatorRedraws_ = 0;
};

// The engine with the four slots through which the image window reports its
// view changes.
class PrintFilterCommon : public PrintFilterCore
{
    Q_OBJECT
public:
    using PrintFilterCore::PrintFilterCore;
    ~PrintFilterCommon() override;

public slots:
    virtual void OnImageZoomed_Slot(double imageZoom) { OnImageZoomed(imageZoom); }
    virtual void OnViewportMoved_Slot(const Zorpa::DPoint& imagePivot) { OnViewportMoved(imagePivot); }
    virtual void OnViewportSized_Slot(const Zorpa::ISize& viewportSize) { OnViewportSized(viewportSize); }
    virtual void OnNavigatorSized_Slot(const Zorpa::ISize& viewportSize) { OnNavigatorSized(viewportSize); }
};

} // namespace Zorpa

Q_DECLARE_METATYPE(Zorpa::tPrintParams::moveMode)
