// The print panel's core: the panel widget that takes the place of the
// editor's parameter pages in its print mode, its attachment to the main
// view and the navigator, and the view reactions. Pages are not laid out or
// printed yet: the panel offers only its close control, and the page
// decorations are counted rather than drawn. The print settings live in the
// settings group "PrintFilter": read at construction, written back by the
// destructor.
#pragma once

#include "dataview/Geometry.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "document/WorkThread.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace Zorpa::DataStorage {
class DataPyramid;
}
namespace Zorpa::DataView {
class ImageWindow;
class Navigator;
} // namespace Zorpa::DataView

namespace Zorpa {

class PrintFilterCore : public QObject, public Document::WorkJobContext
{
    Q_OBJECT
public:
    // State bits: attached to the main view, attached to the navigator.
    enum : int { AttachedMain = 1 << 1, AttachedNavigator = 1 << 2 };

    explicit PrintFilterCore(QObject* parent);
    ~PrintFilterCore() override;

    // Builds the panel form (once) and returns its widget.
    QWidget* CreatePanel(bool withClose, bool withPreview);
    QWidget* Panel() const { return panel_; }
    // The panel's controls from the current print settings.
    void UpdatePanel();
    // The image to print and the views the core follows.
    void AttachViews(DataStorage::DataPyramid* image, DataView::ImageWindow* mainView, DataView::Navigator* navigator);
    void DetachViews();

    int State() const { return state_; }
    DataStorage::DataPyramid* Image() const { return image_; }
    QVariantMap& Settings() { return settings_; }
    // How often the page decorations were redrawn in each view.
    int MainRedraws() const { return mainRedraws_; }
    int NavigatorRedraws() const { return navigatorRedraws_; }

signals:
    void CloseClicked();

protected:
    virtual void OnImageZoomed(double imageZoom);
    virtual void OnViewportMoved(DPoint imagePivot);
    virtual void OnViewportSized(ISize viewportSize);
    virtual void OnNavigatorSized(ISize viewportSize);
    void RedrawPageDecorations(bool mainView, bool navigator);

    void DoFillJobData(const void*) override {}
    bool PrepareJobData() override { return false; }
    void EvalJob() override {}

private:
    QPointer<QWidget> panel_;
    QPointer<DataView::ImageWindow> mainView_;
    QPointer<DataView::Navigator> navigator_;
    DataStorage::DataPyramid* image_ = nullptr;
    QVariantMap settings_;
    int state_ = 0;
    int mainRedraws_ = 0;
    int navigatorRedraws_ = 0;
};

// The core with Qt slots for the main view's change signals.
class PrintFilterCommon : public PrintFilterCore
{
    Q_OBJECT
public:
    using PrintFilterCore::PrintFilterCore;

public slots:
    void OnImageZoomed_Slot(double imageZoom) { OnImageZoomed(imageZoom); }
    void OnViewportMoved_Slot(const Zorpa::DPoint& imagePivot) { OnViewportMoved(imagePivot); }
    void OnViewportSized_Slot(const Zorpa::ISize& viewportSize) { OnViewportSized(viewportSize); }
    void OnNavigatorSized_Slot(const Zorpa::ISize& viewportSize) { OnNavigatorSized(viewportSize); }
};

} // namespace Zorpa
