// The navigator panel: the whole picture small, a frame around the part the
// image window shows with the rest shaded, dragging the frame (or clicking
// elsewhere) moves the view; and the zoom controls: an editable zoom box,
// zoom-out and zoom-in buttons and a zoom slider.
//
// It follows the multi viewport of the image window it is linked to
// (ImageWindow::SetNavigator); the window also hands it the pyramid it shows.
#pragma once

#include "dataview/Geometry.h"
#include "dataview/MultiViewport.h"
#include "datastorage/DataPyramid.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QToolButton;

namespace Zorpa::DataStorage {
class DataPyramid;
}

namespace Zorpa::GPU {
class Decoration;
class FastViewport;
class GPUWidget;
} // namespace Zorpa::GPU

namespace Zorpa::GUI {
class ZorpaSlider;
}

namespace Zorpa::DataView {

class Navigator : public QFrame
{
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    void SetMultiViewport(MultiViewport* multi);
    MultiViewport* GetMultiViewport() const { return multi_; }
    // Shows the pyramid (not owned) in the panel's viewport; null shows none.
    void SetImage(DataStorage::DataPyramid* pyramid);
    GPU::FastViewport* GetViewport() const { return viewport_; }
    GPU::GPUWidget* GetGPUWidget() const { return gpu_; }
    void UpdateFrame();
    void SetCaptionVisible(bool visible);

    // For tests: the frame (id -1) and shade decorations, the controls.
    GPU::Decoration* FrameDecoration() const { return frame_.get(); }
    GPU::Decoration* ShadeDecoration() const { return shade_.get(); }
    QComboBox* ZoomBox() const { return zoomBox_; }
    GUI::ZorpaSlider* ZoomSlider() const { return slider_; }
    QToolButton* ZoomInButton() const { return zoomIn_; }
    QToolButton* ZoomOutButton() const { return zoomOut_; }
    DPoint Ratio() const { return DPoint(ratioX_, ratioY_); }
    bool IsDragging() const { return dragging_; }

public slots:
    void Retranslate();
    void OnResizeGPU(int w, int h);
    void OnDestroyedGPU();
    void OnSetBaseImage();
    void OnSyncVRect();
    void OnFitImage();
    void OnSyncImageZoomed(double imageZoom);
    void OnDefferedEndDrag();
    void OnSyncViewportEffectSchemeChanged(int effect);
    void OnZoomEdit();
    void OnZoomSlider(int value);
    void OnZoomButtonOut();
    void OnZoomButtonIn();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool following() const;
    void setControlsEnabled(bool on);
    void hideDecorations();
    DPoint pointerImage(const QPoint& widgetPos) const;
    // What differs with the modern styles: margins, minimum sizes, the
    // spacer under the picture, the shade's opacity and the zoom entries.
    void applyStyleVariant();
    void fillZoomEntries();
    void widenZoomList();
    // The zoom box's text field: wide enough for the fit text, never over
    // the box's arrow.
    void fitEditWidth();

    GPU::GPUWidget* gpu_ = nullptr;
    GPU::FastViewport* viewport_ = nullptr;
    QPointer<MultiViewport> multi_;
    std::unique_ptr<GPU::Decoration> frame_;
    std::unique_ptr<GPU::Decoration> shade_;
    QPointer<DataStorage::DataPyramid> image_;
    double ratioX_ = 1, ratioY_ = 1;
    bool fitted_ = false;
    bool dragging_ = false;
    double grabX_ = 0, grabY_ = 0;
    QColor frameColor_{190, 60, 60, 255};
    QColor dragColor_{0, 255, 0, 255};
    QColor shadeColor_{128, 128, 128, 90};
    QString fitText_;
    QLabel* caption_ = nullptr;
    QFrame* pictureFrame_ = nullptr;
    QFrame* modernSpacer_ = nullptr;
    bool modern_ = false;
    QComboBox* zoomBox_ = nullptr;
    GUI::ZorpaSlider* slider_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
};

} // namespace Zorpa::DataView
