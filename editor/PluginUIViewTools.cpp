// The editor window's pen controls (size, colour or pattern, opacity), the
// pen's context panel at the cursor, the window-wide event filter, the
// eyedropper mode of the effect pages' colour buttons, the keyboard
// registry, the zoom steps and the Artistic Crop margins.
#include "core/MathHelpers.h"
#include "editor/PluginUI.h"
#include "editor/EditorSettings.h"
#include "editor/HintText.h"

#include "core/ActionSet.h"
#include "core/Settings.h"
#include "core/Zoom.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/EyeDropTool.h"
#include "dataview/tools/PenTool.h"
#include "dataview/tools/PreviewRectTool.h"
#include "editor/mask/MaskModel.h"
#include "effects/framework/filterBase.h"
#include "gui/ColorSwatches.h"
#include "gui/ContextUiEvent.h"
#include "gui/ZorpaParam.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Zorpa::GUI::colorButton;
using Zorpa::GUI::PowerParam;
using Zorpa::GUI::ZorpaParam;

namespace {

using Zorpa::RoundHalfAway;

// One filter for every panel of the process; it carries the done flag.
Zorpa::GUI::ContextUiEvent& ContextFilter()
{
    // Made on first use and never deleted, so it outlives the panels it is installed on.
    // BuildContextPanel resets its flags and AcceptContextUI removes it from the panel.
    static auto* filter = new Zorpa::GUI::ContextUiEvent();
    return *filter;
}

// Climbs the parent chain, counting o itself. It takes a QObject because the event filter also
// asks about actions, which are no widgets. A null o or a null ancestor gives false.
bool Inside(const QObject* o, const QWidget* ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

// The same lookup as in PluginUI.cpp (a template defined alike in both).
template <class T>
T* PluginUI::W(const char* name) const
{
    // The search covers the whole child tree and needs both name and type to match. The result is
    // null otherwise, which is why the callers test it.
    return findChild<T*>(QLatin1String(name));
}

// ---------------------------------------------------------------- pen controls

std::vector<Zorpa::GPU::FastViewport*> PluginUI::MaskViewports() const
{
    // Either viewport may be absent, so the list holds none, one or two entries, and loops over it
    // need no null check.
    std::vector<Zorpa::GPU::FastViewport*> out;
    if (mainView_ && mainView_->GetPrimaryViewport())
        out.push_back(mainView_->GetPrimaryViewport());
    if (navigator_ && navigator_->GetViewport())
        out.push_back(navigator_->GetViewport());
    return out;
}

void PluginUI::SetUpPenControls()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    auto* size = W<PowerParam>("maskingPenSize");
    auto* opColor = W<QRadioButton>("opColor");
    auto* opChess = W<QRadioButton>("opChess");
    auto* colour = W<colorButton>("maskColor");
    auto* opacity = W<ZorpaParam>("apPenOpacity");
    if (size) {
        size->setRange(1, 300, 100);
        // The control starts with the red pen's size. It is connected after this, so loading the
        // value does not come back through setBrushSize.
        size->setValue(sizeRedPen);
        connect(size, &PowerParam::finalizedValue, this, &PluginUI::setBrushSize);
    }
    // The pattern wins if both flags are stored as true: opColor then gets true && !true, which is
    // false, and opChess is checked.
    const bool chess = EditorKeys::kPenOpChess.Read(root);
    if (opColor)
        opColor->setChecked(EditorKeys::kPenOpColor.Read(root) && !chess);
    if (opChess)
        opChess->setChecked(chess);
    if (colour) {
        // Stored as 0xAARRGGBB; the alpha byte is dropped. 0xFF3366CC gives red 51, green 102 and
        // blue 204.
        const uint32_t argb = uint32_t(EditorKeys::kMaskColor.Read(root));
        colour->blockSignals(true);
        colour->setColor(QColor(int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)));
        colour->blockSignals(false);
        // The colour can be picked unless the pattern is in use; without a pattern button it stays
        // enabled.
        colour->setEnabled(!opChess || !opChess->isChecked());
        connect(colour, &colorButton::valueChanged, this, &PluginUI::ChangeColorPen);
    }
    if (opacity) {
        opacity->setRange(10, 90);
        // A stored value outside the control's range is pulled in: 5 becomes 10 and 95 becomes 90.
        // The control works in percent, the viewports in fractions, hence the division by 100
        // below.
        opacity->setValue(std::clamp(EditorKeys::kPenOpacity.Read(root), 10, 90));
        connect(opacity, qOverload<int>(&ZorpaParam::finalizedValue), this,
                [this](int v) { SetMaskOpacity(v / 100.0); });
    }
    // One connection serves both directions: toggled(true) selects the colour layer and
    // toggled(false) the pattern layer. It is made after setChecked, so restoring the choice does
    // not trigger it.
    if (opColor)
        connect(opColor, &QRadioButton::toggled, this, &PluginUI::ChangeTypeColorPen);

    // The mask shows in the navigator too, and on the layer of the stored
    // choice: its colour (2) or the viewport's pattern (1).
    const float alpha = float((opacity ? opacity->value() : 50) / 100.0);
    // The navigator has to be given the mask before the loop below sets the mask's opacity and
    // layer there. SavePenControls undoes this with DisconnectSource.
    if (navigator_ && navigator_->GetViewport())
        navigator_->GetViewport()->ConnectSource(&dataUtils.maskPyramid, Zorpa::DPoint(), 2, alpha);
    for (auto* vp : MaskViewports()) {
        vp->SetItemOpacity(&dataUtils.maskPyramid, alpha, false);
        vp->SetItemLayer(&dataUtils.maskPyramid, chess ? 1 : 2, false);
    }
}

// Counterpart of SetUpPenControls. A control that is not found leaves its stored value as it was.
void PluginUI::SavePenControls()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    if (auto* b = W<QRadioButton>("opColor"))
        EditorKeys::kPenOpColor.Write(root, b->isChecked());
    if (auto* b = W<QRadioButton>("opChess"))
        EditorKeys::kPenOpChess.Write(root, b->isChecked());
    // The alpha byte is forced to 255 and the result is stored as a signed int: 0xFF3366CC is kept
    // as -13408564. SetUpPenControls casts it back to unsigned before taking the bytes apart.
    if (auto* c = W<colorButton>("maskColor"))
        EditorKeys::kMaskColor.Write(root, int(c->color().rgb() | 0xFF000000u));
    if (auto* o = W<ZorpaParam>("apPenOpacity"))
        EditorKeys::kPenOpacity.Write(root, o->value());
    // The sizes come from the members, not from the control, which shows one size while there are
    // two pens to save.
    EditorKeys::kPenSizeRed.Write(root, sizeRedPen);
    EditorKeys::kPenSizeErase.Write(root, sizeErasePen);
    if (navigator_ && navigator_->GetViewport())
        navigator_->GetViewport()->DisconnectSource(&dataUtils.maskPyramid);
}

// Takes a fraction, not a percentage: callers divide the control's value by 100, so 35 arrives as
// 0.35.
void PluginUI::SetMaskOpacity(double opacity)
{
    for (auto* vp : MaskViewports())
        vp->SetItemOpacity(&dataUtils.maskPyramid, float(opacity), true);
}

// The size is remembered for the checked pen, the red one being asked first. With neither checked
// the tool still takes the size, but no pen keeps it.
void PluginUI::setBrushSize(int brushSize)
{
    auto* red = W<QAbstractButton>("btnRedPen");
    auto* erase = W<QAbstractButton>("btnErasePen");
    if (red && red->isChecked())
        sizeRedPen = brushSize;
    else if (erase && erase->isChecked())
        sizeErasePen = brushSize;
    penTool_->SetSize(brushSize);
}

// Whatever alpha the button reports is replaced by 255: 0x003366CC becomes 0xFF3366CC. How
// strongly the mask shows is set apart from this, by SetMaskOpacity.
void PluginUI::ChangeColorPen(int color) { mask_->SetColor(uint32_t(color) | 0xFF000000u); }

// True shows the mask on layer 2, its colour, and false on layer 1, the pattern. The colour button
// is of use for the first only and is disabled for the second.
void PluginUI::ChangeTypeColorPen(bool type)
{
    for (auto* vp : MaskViewports())
        vp->SetItemLayer(&dataUtils.maskPyramid, type ? 2 : 1, true);
    if (auto* c = W("maskColor"))
        c->setEnabled(type);
}

// ---------------------------------------------------------------- context panel

QWidget* PluginUI::BuildContextPanel()
{
    // The panel exists for tools 1 and 2 while the view has an active tool; otherwise the answer
    // is null and ExecContextUI shows nothing.
    if (!mainView_ || !mainView_->GetTool() || (activeTool_ != 1 && activeTool_ != 2))
        return nullptr;
    // An open panel is handed out again with its saved values untouched, so a cancel still returns
    // to the state before it was first opened.
    if (contextPanel_)
        return contextPanel_;
    // A popup window of its own, yet a child of the view, which deletes it if AcceptContextUI has
    // not done so before.
    auto* panel = new QWidget(mainView_, Qt::Popup | Qt::FramelessWindowHint);
    panel->setObjectName(QStringLiteral("contextPanel"));
    panel->setProperty("ContextUI", true);
    panel->setMinimumWidth(200);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* lay = new QVBoxLayout;
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(2);

    // The connections are collected so that AcceptContextUI can cut them together. The two flags
    // tell it which saved values were really taken for this panel.
    contextConnections_.clear();
    contextHasOpacity_ = contextHasColor_ = false;
    auto* formSize = W<PowerParam>("maskingPenSize");
    auto* size = new PowerParam(panel);
    size->setObjectName(QStringLiteral("context_PowerParamPenSize"));
    if (formSize) {
        int lo = 1, hi = 300, linear = 100;
        formSize->range(lo, hi, linear);
        size->setText(formSize->text());
        size->setToolTip(formSize->toolTip());
        size->setRange(lo, hi, linear);
        size->setValue(formSize->value());
    }
    size->setDelay(250);
    // Read after the form's value was copied in: this is the size that a cancel restores. The
    // connection follows for the same reason as in SetUpPenControls, so filling the panel does not
    // count as a change.
    contextSavedSize_ = size->value();
    contextConnections_ << connect(size, &PowerParam::finalizedValue, this, &PluginUI::ChangeContextUI);
    lay->addWidget(size);

    // Tool 2 gets the size alone; colour, pattern and opacity are added for tool 1.
    if (activeTool_ == 1) {
        auto* opColor = W<QRadioButton>("opColor");
        auto* opChess = W<QRadioButton>("opChess");
        auto* formColour = W<colorButton>("maskColor");
        auto* formOpacity = W<ZorpaParam>("apPenOpacity");
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("context_LayoutPen"));
        auto* colourRb = new QRadioButton(panel);
        colourRb->setObjectName(QStringLiteral("context_ColorRB"));
        auto* colour = new colorButton(panel);
        colour->setObjectName(QStringLiteral("context_MaskColorCB"));
        colour->setProperty("IgnoreScale", true);
        colour->setDialogEnabled(1);
        if (opColor) {
            colourRb->setText(opColor->text());
            colourRb->setToolTip(opColor->toolTip());
            colourRb->setChecked(opColor->isChecked());
        }
        if (formColour) {
            colour->setMinimumSize(formColour->minimumSize());
            colour->setColor(formColour->color());
            colour->setToolTip(formColour->toolTip());
            // Kept for a cancel; the flag tells AcceptContextUI that the value is valid.
            contextSavedColor_ = formColour->color();
            contextHasColor_ = true;
            // The swatch has no dialog flow of its own: a click opens the form button's dialog,
            // whose valueChanged then updates the mask and, through the next connection, this
            // swatch. Queued, so that the click is fully handled before the dialog opens.
            contextConnections_ << connect(colour, &QAbstractButton::clicked, formColour, &colorButton::showDialog,
                                           Qt::QueuedConnection);
            // The panel's swatch follows the form's button.
            contextConnections_ << connect(formColour, &colorButton::valueChanged, colour,
                                           [colour](int rgba) { colour->setColor(QColor::fromRgba(uint32_t(rgba))); });
        }
        colour->setEnabled(colourRb->isChecked());
        // Checking opColor here does the real work: its toggled signal runs ChangeTypeColorPen,
        // which moves the mask to the other layer. The panel never sets the layer itself.
        contextConnections_ << connect(colourRb, &QRadioButton::toggled, this, [this, colour, opColor](bool on) {
            colour->setEnabled(on);
            if (auto* c = W("maskColor"))
                c->setEnabled(on);
            if (opColor)
                opColor->setChecked(on);
        });
        row->addWidget(colourRb);
        row->addWidget(colour);
        lay->addLayout(row);

        auto* chessRb = new QRadioButton(panel);
        chessRb->setObjectName(QStringLiteral("context_ColorRB"));
        if (opChess) {
            chessRb->setText(opChess->text());
            chessRb->setToolTip(opChess->toolTip());
            chessRb->setChecked(opChess->isChecked());
            // Connected after setChecked above, so copying the form's state into the panel does
            // not write it back to the form.
            contextConnections_ << connect(chessRb, &QRadioButton::toggled, opChess, &QRadioButton::setChecked);
        }
        lay->addWidget(chessRb);

        auto* opacity = new ZorpaParam(panel);
        opacity->setObjectName(QStringLiteral("context_ZorpaParamOpacity"));
        if (formOpacity) {
            opacity->setText(formOpacity->text());
            opacity->setToolTip(formOpacity->toolTip());
            // The limits are taken from the form's spin box, so the panel follows the range set in
            // SetUpPenControls without repeating 10 and 90.
            opacity->setRange(formOpacity->spinBox()->minimum(), formOpacity->spinBox()->maximum());
            opacity->setValue(formOpacity->value());
            contextSavedOpacity_ = formOpacity->value();
            contextHasOpacity_ = true;
        }
        opacity->setDelay(250);
        contextConnections_ << connect(opacity, qOverload<int>(&ZorpaParam::finalizedValue), this,
                                       &PluginUI::ChangeContextUI);
        lay->addWidget(opacity);
    }
    panel->setLayout(lay);
    auto& filter = ContextFilter();
    // The filter is shared by successive panels, so the flags left by the last one have to be
    // cleared before it watches a new one.
    filter.sent = false;
    filter.dragging = false;
    panel->installEventFilter(&filter);
    // This connection belongs in the list as well: the filter outlives the panel, and one left
    // behind would make AcceptContextUI run twice for the next panel.
    contextConnections_ << connect(&filter, &Zorpa::GUI::ContextUiEvent::accept, this, &PluginUI::AcceptContextUI);
    contextPanel_ = panel;
    return panel;
}

void PluginUI::ExecContextUI()
{
    QWidget* panel = BuildContextPanel();
    if (!panel)
        return;
    panel->setProperty("ContextUI", true);
    // Two pixels up and left, so that the cursor starts inside the panel and not on its corner.
    QPoint at = QCursor::pos() - QPoint(2, 2);
    // No screen is found for a point that lies in none, as the shift above can cause at the
    // desktop's edge; the primary screen stands in then.
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // A panel that was never shown may not have its laid-out size yet, so the larger of hint
        // and present size is used.
        const int w = std::max(panel->sizeHint().width(), panel->width());
        const int h = std::max(panel->sizeHint().height(), panel->height());
        // Example: with a right edge of 1919 and a width of 200, x = 1800 would reach 2001, so the
        // panel moves to 1919 - 200 - 1 = 1718. The bottom edge is treated the same way.
        if (at.x() + w + 1 > area.right())
            at.setX(area.right() - w - 1);
        if (at.y() + h + 1 > area.bottom())
            at.setY(area.bottom() - h - 1);
    }
    panel->move(at);
    panel->show();
    panel->activateWindow();
}

void PluginUI::ChangeContextUI()
{
    // The size and opacity controls share this slot and are told apart by object name. A direct
    // call has no sender and does nothing.
    const QObject* s = sender();
    if (!s)
        return;
    if (s->objectName() == QLatin1String("context_PowerParamPenSize")) {
        // The cast relies on BuildContextPanel giving this name to a PowerParam; renaming or
        // retyping the control there has to be matched here.
        const int v = static_cast<const PowerParam*>(s)->value();
        if (auto* formSize = W<PowerParam>("maskingPenSize")) {
            // Blocked so that the form's own finalizedValue does not run setBrushSize as well; the
            // size is stored and passed to the tool below.
            formSize->blockSignals(true);
            formSize->setValue(v);
            formSize->blockSignals(false);
        }
        auto* red = W<QAbstractButton>("btnRedPen");
        auto* erase = W<QAbstractButton>("btnErasePen");
        // Same choice of pen as in setBrushSize, except that with neither pen checked the tool's
        // size is left alone.
        if (red && red->isChecked())
            sizeRedPen = v;
        else if (erase && erase->isChecked())
            sizeErasePen = v;
        else
            return;
        penTool_->SetSize(v);
    } else if (s->objectName() == QLatin1String("context_ZorpaParamOpacity")) {
        const int v = static_cast<const ZorpaParam*>(s)->value();
        if (auto* o = W<ZorpaParam>("apPenOpacity")) {
            // The form's control follows silently, and the viewports are then updated by the one
            // direct call below.
            o->blockSignals(true);
            o->setValue(v);
            o->blockSignals(false);
        }
        SetMaskOpacity(v / 100.0);
    }
}

void PluginUI::AcceptContextUI(bool ok)
{
    if (!mainView_ || !mainView_->GetTool() || !contextPanel_)
        return;
    // The panel's changes take effect while it is open, so accepting needs no more than the
    // clean-up below. A cancel has to put the saved values back.
    if (!ok) {
        if (auto* formSize = W<PowerParam>("maskingPenSize")) {
            formSize->blockSignals(true);
            formSize->setValue(contextSavedSize_);
            formSize->blockSignals(false);
        }
        // The form was blocked above, so this call is what returns the size to the checked pen and
        // to the tool.
        setBrushSize(contextSavedSize_);
        // False for a panel without the opacity control, such as the one for tool 2; the opacity
        // is then left alone.
        if (contextHasOpacity_) {
            if (auto* o = W<ZorpaParam>("apPenOpacity")) {
                o->blockSignals(true);
                o->setValue(contextSavedOpacity_);
                o->blockSignals(false);
            }
            SetMaskOpacity(contextSavedOpacity_ / 100.0);
        }
        // The colour goes back to the button and to the mask alike, so the
        // two never disagree after a cancel.
        if (contextHasColor_)
            if (auto* c = W<colorButton>("maskColor"))
                c->setColor(contextSavedColor_);
    }
    // Cut before the panel is hidden, so that a late signal from its controls or from the shared
    // filter no longer reaches the window.
    for (const auto& c : contextConnections_)
        disconnect(c);
    contextConnections_.clear();
    QWidget* panel = contextPanel_;
    panel->removeEventFilter(&ContextFilter());
    // Cleared before hide(): if hiding leads back into this method, the check at the top ends that
    // call.
    contextPanel_ = nullptr;
    panel->hide();
    // Deleted later, not at once, because this slot can run from inside an event that the panel is
    // still handling.
    panel->deleteLater();
}

// ---------------------------------------------------------------- events

bool PluginUI::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Shortcut:
        // Shortcuts are swallowed while a mouse button is down, so Ctrl+Z, for example, does not
        // run Undo in the middle of a brush stroke.
        if (QApplication::mouseButtons() != Qt::NoButton && Inside(watched, this))
            return true;
        break;
    case QEvent::StatusTip:
        if (Inside(watched, this)) {
            // A leave sends an empty tip: the boxes keep the last hint.
            const QString text = static_cast<QStatusTipEvent*>(e)->tip();
            if (!text.isEmpty())
                Zorpa::Editor::ShowHint(this,
                                        Zorpa::Editor::HintForStyle(text, style() ? style()->objectName() : QString()));
            // Consumed for empty tips too, or the default handling would pass them on to the
            // window's status bar.
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (mainView_ && mainView_->GetTool() && Inside(watched, mainView_) && (activeTool_ == 1 || activeTool_ == 2)) {
            // The panel opens after this event has been dealt with, since showing a popup from
            // inside the filter would nest it in the delivery of the right click.
            QTimer::singleShot(0, this, &PluginUI::ExecContextUI);
            return true;
        }
        break;
    default: break;
    }
    // Events of the active colour button itself are left out: its click ends the mode in
    // colorButtonClicked, its double click through the connection made in SetUpColorButtons.
    if (eyedropperButton_ && watched != eyedropperButton_) {
        bool leave = false;
        bool swallow = false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* w = qobject_cast<QWidget*>(watched);
            // A press on the view picks a colour, and a press on another colour button moves the
            // mode there, so neither ends it. Receivers that are no widgets fail the cast and are
            // passed over.
            if (w && !qobject_cast<colorButton*>(w) && w != mainView_ &&
                !(mainView_ && Inside(w, mainView_->GetGPUWidget())))
                leave = true;
            break;
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::ActivationChange:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick: leave = true; break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Modifier and lock keys leave the mode on, so they can be held or switched while
            // picking.
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Meta && key != Qt::Key_Alt &&
                key != Qt::Key_CapsLock && key != Qt::Key_NumLock && key != Qt::Key_ScrollLock) {
                leave = true;
                // Escape is used up by ending the mode. Other keys end it too but still go on to
                // their receiver.
                swallow = key == Qt::Key_Escape;
            }
            break;
        }
        default: break;
        }
        if (leave) {
            leaveEyedropperMode();
            if (swallow)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- eyedropper

QAbstractButton* PluginUI::EyedropperButton() const { return eyedropperButton_; }

void PluginUI::SetUpColorButtons()
{
    eyeDropTool_ = std::make_unique<Zorpa::EyeDropTool>();
    // Connected once for the tool's whole life; which button receives the colour is decided by
    // eyedropperButton_ when the colour arrives.
    connect(eyeDropTool_.get(), &Zorpa::EyeDropTool::colorSelected, this, &PluginUI::colorSelected);
    struct Row
    {
        const char* name;
        bool alpha;
    };
    for (const Row& r : {Row{"glamour_Color1", true}, Row{"glamour_Color2", true}, Row{"glamour_Color3", true},
                         Row{"glamour_Color4", true}, Row{"glamour_Color5", true}, Row{"glamour_Color6", true},
                         Row{"twoKeys_Black", false}, Row{"twoKeys_White", false}}) {
        // A button that the form does not have is skipped and the rest are still set up.
        auto* b = W<colorButton>(r.name);
        if (!b)
            continue;
        b->setOption(r.alpha);
        b->setDialogEnabled(1);
        connect(b, &QAbstractButton::clicked, this, &PluginUI::colorButtonClicked);
        // The first click of a double click has already started the mode, so the second has to end
        // it again.
        connect(b, &colorButton::mouseDblClickEvent, this, &PluginUI::leaveEyedropperMode);
    }
}

void PluginUI::colorButtonClicked()
{
    // Without a source picture there is nothing to pick from, and the click has no effect here.
    if (dataUtils.sourcePyramid.NumLevels() == 0 || !mainView_)
        return;
    auto* button = qobject_cast<colorButton*>(sender());
    if (!button)
        return;
    if (eyedropperButton_) {
        // A second click on the same button switches the mode off. With another button just the
        // old one's cursor and animation are reset, as the tool stays in use for the new one.
        if (eyedropperButton_ == button) {
            leaveEyedropperMode();
            return;
        }
        eyedropperButton_->unsetCursor();
        static_cast<colorButton*>(eyedropperButton_.data())->setAnimate(false);
    }
    eyedropperButton_ = button;
    button->setAnimate(true);
    button->setCursor(QCursor(Qt::CrossCursor));
    auto* before = W<QAbstractButton>("btnBefore");
    // Colours are taken from the picture chosen by Before/After at the moment of the click.
    eyeDropTool_->SetPyramid(before && before->isChecked() ? &dataUtils.sourcePyramid : &dataUtils.resultPyramid);
    mainView_->SetTool(eyeDropTool_.get());
}

void PluginUI::colorSelected(const QColor& color)
{
    // Copied first, because leaveEyedropperMode clears the member. The mode is ended before the
    // colour is set, so whatever reacts to the new colour finds the view's tool already released.
    QPointer<QAbstractButton> button = eyedropperButton_;
    leaveEyedropperMode();
    if (auto* b = qobject_cast<colorButton*>(button.data()))
        b->setColor(color);
}

// May be called with the mode off. The view's tool is taken away only if it is the eyedropper, so
// a pen chosen in the meantime stays active.
void PluginUI::leaveEyedropperMode()
{
    if (eyedropperButton_) {
        eyedropperButton_->unsetCursor();
        if (auto* b = qobject_cast<colorButton*>(eyedropperButton_.data()))
            b->setAnimate(false);
        eyedropperButton_ = nullptr;
    }
    if (mainView_ && eyeDropTool_ && mainView_->GetTool() == eyeDropTool_.get())
        mainView_->SetTool(nullptr);
}

// ---------------------------------------------------------------- keyboard

void PluginUI::RegisterShortcuts()
{
    shortcuts_.clear();
    // For commands that already have an action: the keys are taken from it, and the button is just
    // where the tip appears. A null action adds no entry.
    auto forAction = [this](const char* text, QAction* action, const char* button) {
        if (!action)
            return;
        ShortcutEntry e;
        e.action = action;
        e.target = W<QToolButton>(button);
        e.text = text;
        e.shortcuts = e.shortcutsCopy = action->shortcuts();
        shortcuts_.push_back(e);
    };
    // For commands without an action. With a null command the keys will click the button; with a
    // null button the command runs directly and no tip is shown.
    auto forButton = [this](const char* text, const char* button, QList<QKeySequence> keys,
                            void (PluginUI::*command)()) {
        ShortcutEntry e;
        e.target = button ? W<QToolButton>(button) : nullptr;
        e.text = text;
        e.shortcuts = e.shortcutsCopy = keys;
        e.command = command;
        shortcuts_.push_back(e);
    };
    forAction("Help", actionSet->actionHelp(), "btnHelp");
    forAction("About", actionSet->actionAbout(), "btnInfo");
    forAction("Run", actionSet->actionRun(), "btnRun");
    forAction("Open Image", actionSet->actionOpen(), "btnFileLoad");
    forAction("Save Image", actionSet->actionSave(), "btnFileSave");
    forAction("Save Image", actionSet->actionApply(), "btnOK");
    forAction("Print Image", actionSet->actionPrint(), "btnPrint");
    forButton("Undo", "btnUndo", {QKeySequence(Qt::CTRL + Qt::Key_Z)}, nullptr);
    forButton("Redo", "btnRedo", {QKeySequence(Qt::CTRL + Qt::Key_Y)}, nullptr);
    // On many keyboards Plus and Equal share a key, as do Minus and Underscore in the entry below,
    // so both are bound and Shift makes no difference.
    forButton("Zoom In", nullptr,
              {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::CTRL + Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
               QKeySequence(Qt::CTRL + Qt::Key_Equal)},
              &PluginUI::zoomIn);
    forButton("Zoom Out", nullptr,
              {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::CTRL + Qt::Key_Minus), QKeySequence(Qt::Key_Underscore),
               QKeySequence(Qt::CTRL + Qt::Key_Underscore)},
              &PluginUI::zoomOut);
    forButton("Fit Image", nullptr, {QKeySequence(Qt::CTRL + Qt::Key_0)}, &PluginUI::zoomFitToView);
    forButton("Actual Pixels", nullptr, {QKeySequence(Qt::CTRL + Qt::Key_1)}, &PluginUI::zoomActualPixels);
}

void PluginUI::InstallShortcuts()
{
    for (ShortcutEntry& e : shortcuts_) {
        if (e.action) {
            // The button gives up its own key: Qt treats one key bound in two places as ambiguous
            // and would trigger neither.
            if (auto* b = qobject_cast<QToolButton*>(e.target))
                b->setShortcut(QKeySequence());
            if (e.action->shortcuts() != e.shortcuts)
                e.action->setShortcuts(e.shortcuts);
            // The action has to be added to the window for its keys to work there.
            if (!e.shortcuts.isEmpty())
                addAction(e.action);
            continue;
        }
        // Without a command of its own the keys click the entry's button.
        QToolButton* clicked = nullptr;
        if (auto* a = qobject_cast<QAction*>(e.target)) {
            if (!a->shortcuts().isEmpty()) {
                if (a->shortcuts() != e.shortcuts)
                    a->setShortcuts(e.shortcuts);
                addAction(a);
                continue;
            }
        } else if (auto* b = qobject_cast<QToolButton*>(e.target)) {
            b->setShortcut(QKeySequence());
            if (!e.command)
                clicked = b;
        }
        // Nothing to bind without keys, or when there is neither a command nor a button to click,
        // as for Undo if btnUndo is not found.
        if (e.shortcuts.isEmpty() || (!e.command && !clicked))
            continue;
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("shortcut ") + QLatin1String(e.text));
        if (e.command)
            connect(action, &QAction::triggered, this, e.command);
        else
            connect(action, &QAction::triggered, clicked, &QToolButton::click);
        addAction(action);
        action->setShortcuts(e.shortcuts);
        // Remembering the action sends a second call through the first branch above instead of
        // creating another action. The tips set next need it as well.
        e.action = action;
    }
    RetranslateShortcutTips();
}

void PluginUI::RetranslateShortcutTips()
{
    for (ShortcutEntry& e : shortcuts_) {
        if (!e.target || e.shortcuts.isEmpty())
            continue;
        // Several keys may be bound but the tip names the first. The portable form reads the same
        // in each language, such as Ctrl+Z.
        const QString keys = e.shortcuts.first().toString(QKeySequence::PortableText);
        if (auto* b = qobject_cast<QToolButton*>(e.target)) {
            QString tip = b->toolTip();
            // Strips the keys added by an earlier call, so they do not pile up: "Undo (Ctrl+Z)" is
            // cut at 4 to "Undo" and then gets its suffix anew.
            const int cut = tip.lastIndexOf(QStringLiteral(" ("));
            if (cut > 0)
                tip = tip.left(cut);
            // A button without a tip of its own shows the command's name.
            if (tip.isEmpty() || cut == 0)
                tip = QCoreApplication::translate("Shortcuts", e.text);
            b->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys));
            if (e.action) {
                e.action->setToolTip(b->toolTip());
                e.action->setStatusTip(b->statusTip());
            }
        } else if (auto* a = qobject_cast<QAction*>(e.target)) {
            // Built from the action's text and not from its old tip, so there is no earlier suffix
            // to remove.
            a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), keys));
        }
    }
}

void PluginUI::zoomIn()
{
    if (mainView_)
        mainView_->SetImageZoom(Zorpa::ZoomStepUp(mainView_->GetImageZoomFactor()), true);
}

void PluginUI::zoomOut()
{
    if (mainView_)
        mainView_->SetImageZoom(Zorpa::ZoomStepDown(mainView_->GetImageZoomFactor()), true);
}

void PluginUI::zoomActualPixels()
{
    if (mainView_ && mainView_->HasImage())
        mainView_->Reset();
}

// ---------------------------------------------------------------- keys

void PluginUI::keyPressEvent(QKeyEvent* e)
{
    // Ignored by default, so a key that is not handled here travels on; the branches that use it
    // accept it.
    e->ignore();
    // A held key repeats, and the frame must be set up once per press. Combinations with Shift or
    // Alt are left to others.
    if (e->isAutoRepeat() || (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)))
        return;
    const FilterType type = currentEffect_ ? currentEffect_->Type() : FilterType::None;
    if (e->key() == Qt::Key_Control && type == FilterType::ArtisticCrop && mainView_) {
        // Holding Control shows the Artistic Crop frame on the result.
        if (!previewRectTool_) {
            // Made at the first use and kept. It starts inactive, which is what the comparison
            // with IsEnabled below relies on.
            previewRectTool_ = std::make_unique<Zorpa::DataView::PreviewRectTool>();
            previewRectTool_->SetActive(false, false);
            connect(previewRectTool_.get(), &Zorpa::DataView::PreviewRectTool::effectRectChanged, this,
                    &PluginUI::blurEffectPosChanged);
        }
        if (mainView_->GetTool() != previewRectTool_.get())
            mainView_->SetTool(previewRectTool_.get());
        auto* before = W<QAbstractButton>("btnBefore");
        // The frame belongs to the result, so it is switched off while Before is chosen.
        const bool show = !(before && before->isChecked());
        if (show != previewRectTool_->IsEnabled()) {
            if (show) {
                int mx = 0, my = 0, ox = 0, oy = 0;
                ArtisticCropMargins(currentEffect_, mx, my, ox, oy);
                const QSize size = dataUtils.sourcePyramid.Size();
                // Margins that meet or cross leave no frame to draw. With a width of 400 and mx =
                // 200 the key is accepted but the frame stays off.
                if (2 * mx >= size.width() || 2 * my >= size.height()) {
                    e->accept();
                    return;
                }
                // For a 1000 by 800 picture with mx = 100, my = 80, ox = 50 and oy = 0 this gives
                // (150, 80) to (950, 720): the offsets move the frame without changing its size.
                previewRectTool_->SetRect(
                    Zorpa::IRect(mx + ox, my + oy, size.width() - mx + ox, size.height() - my + oy));
            }
            previewRectTool_->SetActive(show, false);
        }
        e->accept();
        return;
    }
    // Control, Shift and Alt rule this out, while the keypad's Enter counts. The run starts from
    // the event loop, after the key event is finished.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && type == FilterType::PackFrames) {
        QTimer::singleShot(0, this, &PluginUI::runFilter);
        e->accept();
    }
}

void PluginUI::keyReleaseEvent(QKeyEvent* e)
{
    e->ignore();
    if (e->isAutoRepeat() || (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)))
        return;
    if (e->key() != Qt::Key_Control || !CurrentEffectIs(FilterType::ArtisticCrop) || !previewRectTool_)
        return;
    e->accept();
    // Another tool may have been set while Control was held; that one is left in place.
    if (mainView_ && mainView_->GetTool() == previewRectTool_.get())
        mainView_->SetTool(nullptr);
    const bool wasActive = previewRectTool_->IsEnabled();
    if (!wasActive)
        return;
    previewRectTool_->SetActive(false, false);
    const Zorpa::IRect r = previewRectTool_->GetRect();
    // x2 and y2 lie just outside the frame while QRect's second corner lies inside, hence the -1:
    // from 150 to 950 the width is 800, comparable with cropRect_.
    const QRect rect(QPoint(r.x1, r.y1), QPoint(r.x2 - 1, r.y2 - 1));
    // The frame was not moved since StoreCropRect, so there is nothing to compute again.
    if (rect == cropRect_)
        return;
    // The reverse of the last step in ArtisticCropMargins: with mx = 100 and the frame at 150, the
    // offset is (150 - 100) / 100 = 0.5. A zero margin gives 0 and avoids the division.
    int mx = 0, my = 0, ox = 0, oy = 0;
    ArtisticCropMargins(currentEffect_, mx, my, ox, oy);
    // The frame's position becomes the offsets, as fractions of the margins.
    if (auto* x = W<ZorpaParam>("blurOffsetX"))
        x->setValue(mx > 0 ? double(r.x1 - mx) / mx : 0.0);
    if (auto* y = W<ZorpaParam>("blurOffsetY"))
        y->setValue(my > 0 ? double(r.y1 - my) / my : 0.0);
    filterFldUpdated(true, false);
}

void PluginUI::blurEffectPosChanged(const QRect& rect)
{
    // The moved crop frame's corner becomes the offsets, as fractions of
    // the margins.
    if (!CurrentEffectIs(FilterType::ArtisticCrop))
        return;
    // Same conversion as on releasing Control, but without the comparison with cropRect_.
    int mx = 0, my = 0, ox = 0, oy = 0;
    ArtisticCropMargins(currentEffect_, mx, my, ox, oy);
    if (auto* x = W<ZorpaParam>("blurOffsetX"))
        x->setValue(mx > 0 ? double(rect.left() - mx) / mx : 0.0);
    if (auto* y = W<ZorpaParam>("blurOffsetY"))
        y->setValue(my > 0 ? double(rect.top() - my) / my : 0.0);
    filterFldUpdated(true, false);
}

// ---------------------------------------------------------------- seed

void PluginUI::SetUpSeedButton()
{
    if (auto* b = W<QAbstractButton>("rndSeed"))
        connect(b, &QAbstractButton::clicked, this, &PluginUI::RandomSeed);
}

void PluginUI::RandomSeed()
{
    auto* seed = W<QSpinBox>("Seed_Glitch");
    if (!seed)
        return;
    // 1..1000 from the C library's generator: 0 is never given.
    seed->setValue(std::rand() % 1000 + 1);
    // setValue does not send editingFinished, which a spin box emits by itself on Enter or when it
    // loses focus, so it is sent by hand.
    emit seed->editingFinished();
    filterFldUpdated(true, false);
}

// ---------------------------------------------------------------- Artistic Crop

void PluginUI::ArtisticCropMargins(filterBase* effect, int& xMargin, int& yMargin, int& xOffset, int& yOffset) const
{
    // The results are zeroed first. With no effect or no source picture the size m below is 0 and
    // the four stay at 0.
    xMargin = yMargin = xOffset = yOffset = 0;
    int border = 0;
    double s = 0, ox = 0, oy = 0;
    bool noScale = false, imageProportion = false;
    if (effect) {
        QStringList names;
        QVariantList values;
        effect->GetParams(names, values);
        // Parameters are found by name, so their order does not matter, and the loop ends with the
        // shorter list. Names that do not occur keep the defaults above.
        for (int i = 0; i < names.size() && i < values.size(); ++i) {
            const QString& n = names[i];
            if (n == QLatin1String("blurBorderSize"))
                border = values[i].toInt();
            else if (n == QLatin1String("blurSize"))
                s = values[i].toDouble();
            else if (n == QLatin1String("blurRadioNoScale"))
                noScale = values[i].toBool();
            else if (n == QLatin1String("blurRadioImage"))
                imageProportion = values[i].toBool();
            else if (n == QLatin1String("blurOffsetX"))
                ox = values[i].toDouble();
            else if (n == QLatin1String("blurOffsetY"))
                oy = values[i].toDouble();
        }
    }
    const QSize size = dataUtils.sourcePyramid.NumLevels() > 0 ? dataUtils.sourcePyramid.Size() : QSize(0, 0);
    // Inside this method W is the picture's width and hides the lookup template of that name.
    const int W = size.width(), H = size.height();
    // blurSize is a share of the shorter side, split over two edges: 1000 by 800 with 0.5 gives
    // 800 * 0.5 / 2 = 200.
    const int m = int(RoundHalfAway(std::min(W, H) * s / 2.0));
    int innerW = W, innerH = H;
    if (m > 0 && H > 0) {
        // The longer side loses m at both ends and the shorter one follows the picture's ratio.
        // For 1000 by 800 and m = 200 the inner picture is 600 wide and 600 / 1.25 = 480 high.
        const double r = double(W) / H;
        if (r <= 1) {
            innerH = H - 2 * m;
            innerW = int(std::floor(innerH * r + 0.5));
            if ((W - innerW) % 2)
                --innerW;
        } else {
            innerW = W - 2 * m;
            innerH = int(std::floor(innerW / r + 0.5));
            // The rest must be even to split into equal margins. For 1000 by 790 and m = 198, 604
            // / r gives 477 and leaves 313; with 476 it is 314, or 157 on each side.
            if ((H - innerH) % 2)
                --innerH;
        }
    }
    int x = m, y = m;
    // Without this the margin is m on all four sides. Keeping the picture's ratio gives 200 and
    // 160 in the 1000 by 800 example.
    if (imageProportion && !noScale) {
        x = (W - innerW) / 2;
        y = (H - innerH) / 2;
    }
    // The border is held between 0 and m: with m = 200, a border of 30 stays, 250 becomes 200 and
    // -5 becomes 0.
    const int b = m < border ? m : (border < 0 ? 0 : border);
    // The border takes its width out of the margin: 200 and 160 less 30 leave 170 and 130. With a
    // border of 200 the second would be -40 and is held at 0.
    xMargin = std::max(x - b, 0);
    yMargin = std::max(y - b, 0);
    // An offset is a fraction of the margin, rounded to whole pixels: 170 * 0.5 gives 85. At 0 the
    // frame is centred, and from -1 to 1 it stays within the picture.
    xOffset = int(std::floor(xMargin * ox + 0.5));
    yOffset = int(std::floor(yMargin * oy + 0.5));
}

// Records the frame's place in the same terms as keyReleaseEvent, which compares against it to
// tell whether the frame was moved.
void PluginUI::StoreCropRect()
{
    int mx = 0, my = 0, ox = 0, oy = 0;
    ArtisticCropMargins(currentEffect_, mx, my, ox, oy);
    const QSize size = dataUtils.resultPyramid.NumLevels() > 0 ? dataUtils.resultPyramid.Size() : QSize(0, 0);
    const int left = mx + ox, top = my + oy;
    cropRect_ = QRect(QPoint(left, top), QSize(size.width() - 2 * mx, size.height() - 2 * my));
}
