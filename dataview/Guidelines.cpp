#include "dataview/Guidelines.h"

#include "core/ProductInfo.h"
#include "dataview/MouseInfoPanel.h"
#include "gui/styles/StyleInterface.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Zorpa::DataView {

RulerStyle RulerStyle::Default()
{
    RulerStyle s;
    s.background = Style::StyleColor(49, QColor(Qt::white));
    s.ticks = Style::StyleColor(50, QColor(Qt::black));
    s.marker = Style::StyleColor(51, QColor(136, 136, 136));
    s.units = 0;
    return s;
}

Guidelines::Guidelines(QWidget* window) : window_(window), style_(RulerStyle::Default()) {}

Guidelines::~Guidelines()
{
    // The panel is a child of the window (which deletes it with itself);
    // a panel without window goes with the model.
    if (panel_ && !panel_->parent())
        delete panel_;
}

void Guidelines::SetGuides(const GuideList& guides)
{
    GuideSet::SetGuides(guides);
    if (onGuidesChanged)
        onGuidesChanged();
}

void Guidelines::SetGuideLinesEnabled(bool enabled)
{
    if (enabled == IsGuideLinesEnabled())
        return;
    GuideSet::SetGuideLinesEnabled(enabled);
    if (onGuidesChanged)
        onGuidesChanged();
}

void Guidelines::Reset(bool dropRectangle)
{
    if (dropRectangle)
        DropVisibleRect();
    if (onGuidesChanged)
        onGuidesChanged();
}

void Guidelines::SetGuidesShown(bool shown)
{
    if (shown == guidesShown_)
        return;
    guidesShown_ = shown;
    if (onGuidesShown)
        onGuidesShown(shown);
}

bool Guidelines::CheckLocked(QWidget* parent) const
{
    if (!locked_)
        return true;
    QMessageBox::critical(parent ? parent : window_, GetLocalizedProductName(),
                          QCoreApplication::translate("Guidelines", "Guidelines is locked"), QMessageBox::Ok);
    return false;
}

void Guidelines::SetOrigin(int x, int y)
{
    if (origin_ == QPoint(x, y))
        return;
    origin_ = QPoint(x, y);
    if (onRulersChanged)
        onRulersChanged(true);
}

void Guidelines::SetResolution(const GuidePoint& r)
{
    if (r.x == resolution_.x && r.y == resolution_.y)
        return;
    resolution_ = r;
    if (onRulersChanged)
        onRulersChanged(true);
}

void Guidelines::SetRulerStyle(const RulerStyle& style)
{
    if (style == style_)
        return;
    style_ = style;
    if (onRulersChanged)
        onRulersChanged(true);
}

void Guidelines::ShowRulers(bool shown)
{
    if (shown == rulersShown_)
        return;
    rulersShown_ = shown;
    if (onRulersShown)
        onRulersShown(shown);
}

void Guidelines::SetCursorPos(const QPoint& global)
{
    cursorPos_ = global;
    if (onRulersChanged)
        onRulersChanged(false);
}

void Guidelines::Refresh(bool rulers, bool guides)
{
    if (rulers && onRulersChanged)
        onRulersChanged(true);
    if (guides && onGuidesChanged)
        onGuidesChanged();
}

GuideTool* Guidelines::GetGuideTool() const
{
    return guidesShown_ ? guideTool_ : nullptr;
}

MouseInfoPanel* Guidelines::GetMouseInfoPanel(bool create)
{
    if (!panel_ && create)
        panel_ = new MouseInfoPanel(window_, this);
    return panel_;
}

} // namespace Zorpa::DataView
