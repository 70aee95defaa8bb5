// The LUT editor: the modal dialog in which a new colour lookup table is
// built or the 3D LUT adjustment's current one changed. The 1D part (one
// curve per RGB channel) is edited as curves, the 3D part as the offsets of
// a polar colour grid (PolarView). A sample view shows the caller's image
// through the table being edited; every update is handed to the caller's
// record, so the document shows the edit live.
//
// Tables: initialLUT is the caller's table when the editor opened (never
// changed), workLUT the one every edit lands in; each update copies workLUT
// into a new previewLUT that the caller's record and the preview thread
// share. A table once handed over is never written again, so the
// compositor's thread may keep reading it.
//
// The preview runs on the editor's own thread over the visible part of the
// sample view only, at the pyramid level that matches the zoom, in 64 x 64
// blocks, skipping blocks computed for the same level, edit and
// interpolation. Between runs the GUI thread owns every field of the
// thread; during a run it only sets the atomic cancel flag. The editor
// cancels and waits for the thread before it goes.
#pragma once

#include "adjustpanels/lutedit/LutEditorForm.h"
#include "adjustpanels/lutedit/PolarView.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/ToneTables.h"
#include "document/analysis/HistogramData.h"

#include <QDialog>
#include <QImage>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Zorpa::DataView {
class EyeDropperTool;
class MoveTool;
} // namespace Zorpa::DataView
namespace Zorpa::DataStorage {
struct ColorExchange;
}

class QAbstractButton;

class Adj_LUTedit_UI : public QDialog, public Ui_Adj_LUTedit_UIClass
{
    Q_OBJECT
public:
    using sParams = Zorpa::Document::Adjustment_LUT3D::sParams;
    using LUTPtr = std::shared_ptr<Zorpa::Document::cLUT_1D3_3D>;

    class PreviewThread : public QThread
    {
    public:
        struct sJob
        {
            Zorpa::DataStorage::RectList rects;
            int level = -1;
            int updateCount = -1;
            LUTPtr lut;
            bool trilinear = false;
        };
        PreviewThread() = default;
        ~PreviewThread() override;

        Zorpa::DataStorage::ProgressData progress;
        bool succeeded = false;
        Zorpa::DataStorage::PixelPlane source;
        Zorpa::DataStorage::PixelPlane target;
        Zorpa::DataStorage::RectList computedArea;
        Zorpa::DataStorage::RectList resultArea;
        sJob lastJob;
        sJob pendingJob;
        bool running = false;
        bool restart = false;

        // The body has returned (or never ran). Set last by the body with
        // release order; the GUI thread reads it (acquire) before it touches
        // the fields above after a run, and clears it before a start.
        bool Ended() const { return ended.load(std::memory_order_acquire); }
        void Arm() { ended.store(false, std::memory_order_relaxed); }

    protected:
        void run() override;

    private:
        std::atomic<bool> ended{true};
    };

    // The save dialog the exports ask (Qt's unless replaced: tests, probes);
    // an empty answer is a cancel.
    using ChooseTarget =
        std::function<QString(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)>;
    static void SetSaveDialog(ChooseTarget choose);

    Adj_LUTedit_UI(bool isCreating, QWidget* parent = nullptr);
    ~Adj_LUTedit_UI() override;

    // Binds the editor to the caller's record and image (both outlive it);
    // once, before exec().
    void Init(sParams* info, const Zorpa::DataStorage::PixelPlane* image);

    // State for tests and probes.
    bool IsReady() const { return isReady; }
    bool IsFinished() const { return isFinished; }
    bool PreviewRunning() const { return previewThread.running; }
    bool PreviewExecuting() const { return previewThread.isRunning(); }
    const LUTPtr& WorkLUT() const { return workLUT; }
    const LUTPtr& PreviewLUT() const { return previewLUT; }
    const Zorpa::DataStorage::DataPyramid& PreviewPyramid() const { return previewPyramid; }
    const PreviewThread& Preview() const { return previewThread; }
    const Zorpa::Document::CurvesChannels& ChannelCurves() const { return channelCurves; }
    // The pyramid level for a zoom factor (0 for z >= 1, else the largest
    // halving not below z, at most the coarsest level).
    static int LevelForZoom(double zoom, int levels);
    // Ends a running preview and waits for it (destruction, tests).
    void StopPreview();

signals:
    void DefferedUpdate();

private slots:
    void OnFormatChanged(int idx, bool doEmit = true);
    void OnDatasetChanged(bool btn1D, bool doEmit = true);
    void on_btnReset1D_clicked();
    void on_btnRestore1D_clicked();
    void on_btnReset3D_clicked();
    void on_btnRestore3D_clicked();
    void on_btnSave_clicked();
    void on_btnCancel_clicked();
    void on_btnSaveAs_clicked();
    void on_btnSaveHald_clicked();
    void OnChannelsChanged(int);
    void OnCurveBoxChanged(int);
    void OnCurveBoxResized();
    void OnCurvesSliderChanged(int, float);
    void OnCubeGridChanged();
    void OnCurrNodeChanged();
    void OnDefferedUpdate();
    void zoomSample(int zoomVal = -1);
    void OnEyeDropMoved(const Zorpa::DataStorage::ColorExchange& color, const QPoint& pt, bool mousePressed);
    void viewAreaChanged();
    void previewFinishEvent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateTitle();
    void FinishInit(const Zorpa::DataStorage::PixelPlane* image);
    void RevertPreview();
    void SyncCubeSize(int a);
    void OnCubeSliderChanged(int v);
    void OnCubeListActivated(int i);
    void OnHaldLevelActivated(int i);
    void OnCSpaceActivated(int i);
    void OnGridSizeActivated(int i);
    void OnCurveSizeChanged(int b);
    void OnCurveSliderMoved(int v);
    void StartUpdateTimer();
    // The 3D grid is built again from the cube at the next update: now, or
    // when the update timer fires (only once the editor is ready).
    void RemakeGrid3D(bool now);
    bool Is1DEnabledFormat() const;
    // 1D curves.
    void CurvesFromTable();
    void UpdateCurves();
    void UpdateChannelControls();
    void BuildSourceHistograms(const Zorpa::DataStorage::PixelPlane& image);
    void UpdateCurveBackground();
    // Exports: the record to write, with the form's texts and the grid state.
    sParams FormRecord(const QString& name) const;
    QString ProposedFile(const QString& fileName) const;
    QString FormatExtension() const;
    QColor ShowPixelColor(const Zorpa::DataStorage::DataPyramid& pyramid, const QPoint& pt,
                          Zorpa::GUI::colorButton* swatch, QLabel* label);

    bool isCreating;
    bool canSave = false;
    bool initialTrilinear = false;
    LUTPtr initialLUT;
    LUTPtr workLUT;
    LUTPtr previewLUT;
    sParams* lutInfo = nullptr;
    int loadedColorSpace = 0;
    Zorpa::Document::PolarView::Grid loadedGrid;
    bool isReady = false;
    bool isFinished = false;
    int curChannel = 2;
    Zorpa::Document::CurvesChannels channelCurves;
    std::map<int, int> curveIndex;
    bool curves1DDirty = false;
    std::vector<Zorpa::DataStorage::HistogramData::Histogram> histograms;
    std::map<int, QImage> histogramImages;
    bool grid3DDirty = false;
    QTimer updateTimer;
    Zorpa::DataStorage::DataPyramid sourcePyramid;
    Zorpa::DataStorage::DataPyramid previewPyramid;
    std::unique_ptr<Zorpa::DataView::EyeDropperTool> eyeDropper;
    std::unique_ptr<Zorpa::DataView::MoveTool> moveTool;
    bool retryPending = false;
    PreviewThread previewThread;
};

namespace Zorpa::Document {
// The maker the 3D LUT panel runs its editor through (installed with the
// panels).
Adj_LUTedit_UI* MakeLUTEditor(bool isCreating, Adjustment_LUT3D::sParams* params,
                              const DataStorage::PixelPlane& preview);
} // namespace Zorpa::Document
