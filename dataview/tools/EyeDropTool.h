// The colour picker of the effects editor. The editor points it at the image
// the view shows (SetPyramid) and makes it the window's tool; a left click
// picks the mean of a square window around the pointer ("Point Sample" up
// to "51 x 51 Average", chosen in a parameter menu) and emits it as an sRGB
// QColor; a drag started with Shift averages the single pixels along the
// stroke. While the pointer moves, a sampling ring around it can show the
// colour under it, the last pick, a lightness scale, six window averages
// and six neighbours; with Control held the ring stays and a click on it
// picks one of its colours.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"
#include "dataview/tools/EyeDropSampler.h"

#include <QCursor>
#include <QMenu>
#include <QObject>
#include <QSignalMapper>

#include <vector>

namespace Zorpa {

class EyeDropTool : public QObject, public DataView::AbstractTool
{
    Q_OBJECT
public:
    EyeDropTool();
    ~EyeDropTool() override;

    // The image sampled (not owned); set before the tool is activated.
    void SetPyramid(DataStorage::DataPyramid* pyramid) { pyramid_ = pyramid; }
    DataStorage::DataPyramid* GetPyramid() const { return pyramid_; }

    int AroundSize() const { return aroundSize_; }
    bool IsRingShown() const { return showRing_; }
    bool IsRingFrozen() const { return ringFrozen_; }
    QMenu* ParamMenu() { return &menu_; }
    const GPU::Decoration& Overlay() const { return decoration_; }
    const DataView::EyeDrop::HoverStats& Stats() const { return stats_; }
    const DataStorage::ColorExchange& PreviousColor() const { return previous_; }

    // --- tool interface
    void Attach(DataView::ImageWindow* window) override;
    void Detach() override;
    void UpdateCursor(DataView::CursorState state) override;
    void OnEnter(const IPoint& pos) override;
    void OnLeave(const IPoint& pos) override;
    void OnMousePress(DataView::ToolEvent& e) override;
    void OnMouseRelease(DataView::ToolEvent& e) override;
    void OnMouseMove(DataView::ToolEvent& e) override;
    void OnKeyPress(DataView::ToolEvent& e) override;
    void OnKeyRelease(DataView::ToolEvent& e) override;

signals:
    void colorSelected(const QColor& color);

protected slots:
    void Retranslate();

private slots:
    void setAroundSize(const QString& key);
    void paramMenuExec();

protected:
    virtual void BuildDecoration();
    virtual void SampleAround(const IPoint& pixel);
    virtual void UpdateRing();

private:
    GPU::FastViewport* view() const;
    bool hasImage(GPU::FastViewport* v) const;
    IPoint pixelOf(GPU::FastViewport* v, const IPoint& pos) const;
    bool pointerInView(GPU::FastViewport* v, IPoint* pos = nullptr) const;
    void moveOverlay(const IPoint& pos);
    void pickAt(const IPoint& pixel);
    void emitStroke();
    void track(const IPoint& pos, bool buttonHeld);

    DataStorage::DataPyramid* pyramid_ = nullptr;
    QSignalMapper mapper_;
    QMenu menu_;
    IPoint lastPoint_;
    bool pressed_ = false;
    bool strokeMode_ = false;
    QCursor cursor_;
    int aroundSize_ = 1;
    bool showRing_ = true;
    DataView::EyeDrop::StrokeAverage stroke_;
    GPU::Decoration decoration_;
    bool ringFrozen_ = false;
    DataView::EyeDrop::HoverStats stats_;
    DataStorage::ColorExchange frozen_;
    DataStorage::ColorExchange previous_;
    std::vector<uint8_t> sampleBuffer_;
};

} // namespace Zorpa
