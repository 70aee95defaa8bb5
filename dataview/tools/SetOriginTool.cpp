/*
 * Turns pointer positions into a ruler origin and draws a crosshair where that origin would be.
 * Resolve converts and snaps a position for both the moves and the release, so what the crosshair
 * shows is what the release stores in the model. A left press starts the drag; key and wheel input
 * during it is replayed as a pointer move, which redraws the crosshair with the new modifiers or
 * snap state. The release ends the window's temporary tool, so a drag is the tool's last act.
 */
#include "dataview/tools/SetOriginTool.h"

#include "core/MeasureUnits.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/MouseInfoPanel.h"

#include <QLabel>
#include <QLayout>

#include <cmath>

namespace Zorpa::DataView {

SetOriginTool::SetOriginTool(Guidelines* model) : model_(model)
{
    crosshair_.Reset(9, 1.0f, false, 4);
    crosshair_.AddLine(0, 0, 0, 0, true, 1);
    crosshair_.AddLine(0, 0, 0, 0, true, 2);
    crosshair_.EndBuild();
}

SetOriginTool::~SetOriginTool() { ReleaseFromWindow(this); }

// connected_ holds the index of the viewport that has the crosshair, with 2 for none. The
// crosshair leaves the old viewport before it joins the new one, so it is in one at a time.
void SetOriginTool::ConnectCrosshair()
{
    if (!window_)
        return;
    const int a = window_->GetActiveViewportIndex();
    if (a == connected_)
        return;
    if (connected_ != 2)
        if (GPU::FastViewport* old = window_->GetViewportByIndex(connected_))
            if (old->IsConnected(&crosshair_))
                old->DisconnectDecoration(&crosshair_);
    connected_ = a;
    if (GPU::FastViewport* v = window_->GetViewportByIndex(a))
        if (!v->IsConnected(&crosshair_))
            v->ConnectDecoration(&crosshair_, 1, nullptr);
}

void SetOriginTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    ConnectCrosshair();
}

void SetOriginTool::Detach()
{
    if (window_) {
        if (MouseInfoPanel* panel = model_ ? model_->GetMouseInfoPanel(false) : nullptr)
            panel->SetContent(nullptr);
        if (connected_ != 2) {
            if (GPU::FastViewport* v = window_->GetViewportByIndex(connected_))
                if (v->IsConnected(&crosshair_))
                    v->DisconnectDecoration(&crosshair_);
            // Without this reset the next Attach could find the active index equal to connected_,
            // and ConnectCrosshair would return without connecting anything.
            connected_ = 2;
        }
    }
    dragging_ = false;
    AbstractTool::Detach();
}

// Control wins over Alt. Both the grid and the snap branch recompute view, so the crosshair sits
// on the adjusted position: 47 becomes 40 and -47 becomes -40 on the grid, while SnapPoint yields
// an offset, so 97.6 with 2.4 becomes 100. Without a viewport the point is returned unconverted.
DPoint SetOriginTool::Resolve(const IPoint& pos, Qt::KeyboardModifiers modifiers, DPoint& view)
{
    view = DPoint(pos.x, pos.y);
    GPU::FastViewport* v = window_ ? window_->GetViewport() : nullptr;
    if (!v)
        return view;
    DPoint img = v->ViewToImage(view);
    if (modifiers & Qt::ControlModifier) {
        img = DPoint(std::trunc(img.x / 10) * 10, std::trunc(img.y / 10) * 10);
        view = v->ImageToView(img);
    } else if (!(modifiers & Qt::AltModifier) && CanSnap()) {
        const DPoint off = SnapPoint(img);
        img = DPoint(img.x + off.x, img.y + off.y);
        view = v->ImageToView(img);
    }
    return img;
}

QString SetOriginTool::PanelText(double x, double y, int units, double resolution, int imageW, int imageH)
{
    const MeasureUnit& unit = MeasureUnitOf(units);
    const QString suffix = UnitLabel(unit.code);
    if (units != UnitPixels) {
        const MeasureUnit& px = MeasureUnitOf(UnitPixels);
        x = ConvertUnits(x, px, unit, resolution, imageW);
        y = ConvertUnits(y, px, unit, resolution, imageH);
    }
    // The four texts go into one arg call, which fills the places in a single pass; a percent sign
    // inside a formatted value is then not taken for a placeholder.
    return QStringLiteral("<html><body><table><tr><td align=right>X: </td><td align=right>%1%2</td></tr>"
                          "<tr><td align=right>Y: </td><td align=right>%3%4</td></tr></table></body></html>")
        .arg(FormatWithUnit(x, unit, 0), suffix, FormatWithUnit(y, unit, 0), suffix);
}

void SetOriginTool::OnMousePress(ToolEvent& e)
{
    if (!window_ || e.button != Qt::LeftButton)
        return;
    dragging_ = true;
    e.handled = true;
    ConnectCrosshair();
    crosshair_.BeginUpdate();
    // Collapses lines left over from earlier moves, so that showing the crosshair does not flash
    // them at an old position.
    crosshair_.SetLine(1, 0, 0, 0, 0);
    crosshair_.SetLine(2, 0, 0, 0, 0);
    crosshair_.SetVisible(true);
    crosshair_.EndUpdate();
    ResetSnap();
}

void SetOriginTool::OnMouseMove(ToolEvent& e)
{
    if (!window_)
        return;
    e.handled = true;
    lastPos_ = e.pos;
    DPoint p;
    Resolve(e.pos, e.modifiers, p);
    ConnectCrosshair();
    GPU::FastViewport* v = window_->GetViewport();
    if (!v)
        return;
    const ISize s = v->GetViewportSize();
    crosshair_.BeginUpdate();
    crosshair_.SetLine(1, p.x, 0, p.x, s.h);
    crosshair_.SetLine(2, 0, p.y, s.w, p.y);
    crosshair_.EndUpdate();
    if (!model_)
        return;
    MouseInfoPanel* panel = model_->GetMouseInfoPanel(true);
    // Converted back from the adjusted point p and not from the pointer, so the panel names the
    // position under the crosshair.
    const DPoint img = v->ViewToImage(p);
    const ISize is = v->GetBaseImageSize();
    auto* label = qobject_cast<QLabel*>(panel->GetContent());
    if (!label) {
        label = new QLabel;
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        label->setScaledContents(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        panel->SetContent(label);
    }
    label->setText(PanelText(img.x, img.y, model_->GetRulerStyle().units, model_->GetResolution().x, is.w, is.h));
    panel->MoveNear(QPoint(e.pos.x, e.pos.y), -10);
}

void SetOriginTool::OnMouseRelease(ToolEvent& e)
{
    if (!window_ || e.button != Qt::LeftButton || !dragging_)
        return;
    if (MouseInfoPanel* panel = model_ ? model_->GetMouseInfoPanel(false) : nullptr)
        panel->SetContent(nullptr);
    dragging_ = false;
    e.handled = true;
    DPoint p;
    const DPoint img = Resolve(e.pos, e.modifiers, p);
    if (GPU::FastViewport* v = window_->GetViewport()) {
        const ISize s = v->GetViewportSize();
        // The test uses the adjusted position, not the raw pointer: a pointer at view x 3 that
        // snaps to an edge at -2 leaves the origin unchanged, as does a release outside the
        // viewport.
        if (p.x >= 0 && p.x < s.w && p.y >= 0 && p.y < s.h && model_)
            model_->SetOrigin(RoundHalfAwayClamped(img.x), RoundHalfAwayClamped(img.y));
    }
    ConnectCrosshair();
    crosshair_.BeginUpdate();
    crosshair_.SetLine(1, 0, 0, 0, 0);
    crosshair_.SetLine(2, 0, 0, 0, 0);
    crosshair_.EndUpdate();
    HideSnapMarks();
    // Ends the temporary tool, which detaches this one: nothing may follow.
    window_->BeginTemporaryTool(nullptr);
}

// Pressing or releasing a modifier changes what Resolve returns although the pointer stands still,
// so the last position is sent through OnMouseMove again. The snap state is changed first, because
// that move already uses it.
void SetOriginTool::keyEvent(ToolEvent& e, bool press)
{
    if (!dragging_)
        return;
    if (e.key == Qt::Key_Shift) {
        if (press)
            HideSnapMarks();
        else
            ResetSnap();
    }
    ToolEvent move = ToolEvent::Pointer(lastPos_, Qt::LeftButton, e.modifiers, Qt::NoButton, e.time);
    OnMouseMove(move);
    e.handled = true;
}

void SetOriginTool::OnKeyPress(ToolEvent& e) { keyEvent(e, true); }

void SetOriginTool::OnKeyRelease(ToolEvent& e) { keyEvent(e, false); }

void SetOriginTool::OnWheel(ToolEvent& e)
{
    if (!dragging_)
        return;
    NudgeSnap(e.delta);
    ToolEvent move = ToolEvent::Pointer(e.pos, e.buttons, e.modifiers, Qt::NoButton, e.time);
    OnMouseMove(move);
    e.handled = true;
}

} // namespace Zorpa::DataView
