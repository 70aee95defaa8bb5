// The view tool that edits guide lines. In its full form it shows handles on
// the guide under the pointer and moves a guide, slides its pivot, rotates
// it, tilts it by one end, copies it (Shift and Alt) or drags it off the
// image to delete it; in its ruler form it only creates the horizontal or
// vertical guide the user drags out of a ruler. The guides live in the
// window's guides model; a finished edit goes to the owner through
// CommitGuides with the name of the step ("New Guidelines", "Refresh
// Guidelines" or "Delete Guideline").
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"
#include "dataview/Guides.h"

#include <QCursor>
#include <QObject>

#include <functional>

namespace Zorpa::DataView {

class Guidelines;

class GuideTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    // rulerForm: the tool only creates guides dragged out of a ruler.
    explicit GuideTool(bool rulerForm, QObject* parent = nullptr);
    ~GuideTool() override;

    // Whether the guides may be changed now: the rulers start no drag and
    // the tool starts no edit while it is false.
    virtual bool IsEditable() const { return true; }
    // A finished edit, named for the undo step.
    virtual void CommitGuides(const QString& stepName) = 0;

    bool IsRulerForm() const { return rulerForm_; }
    bool IsDragging() const { return dragging_; }
    int DragOperation() const { return dragOp_; }
    int HoverOperation() const { return hoverOp_; }
    int GuideIndex() const { return guideIndex_; }
    const Guideline& EditedGuide() const { return edited_; }
    void SetFallbackTool(AbstractTool* tool) { fallback_ = tool; }

    // 1 vertical, 0 horizontal, 2 slanted.
    static int Classify(const Guideline& g) { return g.Classify(); }

    // --- tool interface
    int GetSnapMask() const override;
    void Attach(ImageWindow* window) override;
    void Detach() override;
    void UpdateCursor(CursorState state) override;
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseDblClick(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;
    void OnWheel(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

public slots:
    void Rescale();

protected:
    void timerEvent(QTimerEvent* event) override;
    Guidelines* Model() const;
    GPU::FastViewport* viewport() const;
    // The index of the shown guide within 4 view pixels of a viewport
    // position (the nearest), or -1; in either form.
    int GuideAt(const IPoint& pos) const;

private:
    void buildDecorations();
    void hover(const IPoint& pos, Qt::KeyboardModifiers modifiers);
    void placeRotationHandles(Guideline& g, DPoint out[2]) const;
    void updateHandles(bool show);
    void setOperationCursor();
    bool dragTo(const IPoint& q, Qt::KeyboardModifiers modifiers);
    void updateTip(const IPoint& pos);
    void endOperation(const IPoint& pos);
    void cancelDrag(const IPoint& pos);
    double imageLength(double viewPixels) const;

    bool rulerForm_;
    AbstractTool* fallback_ = nullptr;
    int fallbackDepth_ = 0;
    bool dragging_ = false;
    bool movedOnce_ = false;
    int guideIndex_ = -1;
    IPoint reference_;
    Guideline press_;
    Guideline edited_;
    DPoint rotation_[2];
    int hoverOp_ = 0;
    int dragOp_ = 0;
    bool copy_ = false;
    bool dragCopy_ = false;
    bool sourceHidden_ = false;
    double scale_ = 1;
    GPU::Decoration pivotMark_;
    GPU::Decoration endSquares_[2];
    GPU::Decoration rotateMarks_[2];
    GPU::Decoration dragLine_;
    QString cursorName_;
};

// A guide tool whose edits need no undo step: the guides model uses one in
// ruler form for drags out of the rulers until an owner (a document) sets a
// tool of its own; onCommit, when set, hears each step.
class PlainGuideTool : public GuideTool
{
    Q_OBJECT
public:
    using GuideTool::GuideTool;
    void CommitGuides(const QString& stepName) override
    {
        if (onCommit)
            onCommit(stepName);
    }
    std::function<void(const QString&)> onCommit;
};

} // namespace Zorpa::DataView
