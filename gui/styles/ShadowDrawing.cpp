// Control elements and primitives of the shadow family: document-like tabs
// over a header strip, pill scroll handles, rounded tool-bar and popup
// panels, joined styled tabs, filled line edits, framed buttons and the
// rounded widget panel. What is not listed is the modern style's.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace Zorpa::Style {

namespace {

// Draws the control elements and primitives of the shadow family through two virtual switches,
// each of which passes what it does not handle to ModernStyle. The tab shape has a method of its
// own, which gets the fill of the current tab from SelectedTabFill. Dynamic properties on the
// widget or its parent, and whether the widget sits inside a floating dock, select the variants.
// Colours come from the option's or widget's palette and from the extended palette, in places with
// a palette colour as fallback. The painter's state is saved around the drawing that changes it,
// so callers get their pen, brush and hints back.
QString ShapeOf(const QObject* object) { return object ? object->property("zorpaShape").toString() : QString(); }

bool Flag(const QObject* object, const char* name) { return object && object->property(name).toBool(); }

// The walk starts at the widget itself, so a floating dock counts as being in one, and a null
// widget gives false. Matching by class name also accepts subclasses and spares this code the
// class's header, but the string must follow any renaming of the class.
bool IsInFloatingDock(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->inherits("Zorpa::GUI::FloatingDock"))
            return true;
    return false;
}

// A soft shadow outside rect's right and bottom edges, depth pixels deep.
void DrawBoxShadow(QPainter* painter, const QRect& rect, int depth, double strength)
{
    // Each step outward is fainter: with depth 4 and strength 0.3 the alphas run 0.24, 0.18, 0.12,
    // 0.06. The horizontal line stops one pixel short of the vertical one, so that their shared
    // corner is not blended twice. Both lines start depth pixels in, which makes the shadow look
    // cast from the upper left.
    for (int i = 1; i <= depth; ++i) {
        QColor c(Qt::black);
        c.setAlphaF(strength * (depth - i + 1) / (depth + 1));
        painter->setPen(c);
        painter->drawLine(rect.right() + i, rect.top() + depth, rect.right() + i, rect.bottom() + i);
        painter->drawLine(rect.left() + depth, rect.bottom() + i, rect.right() + i - 1, rect.bottom() + i);
    }
}

} // namespace

// A valid "ActiveTabColor" property on the widget overrides the style's colour for that widget
// alone.
QColor ModernDarkShadow::SelectedTabFill(const QWidget* widget, const QPalette&) const
{
    const QVariant v = widget ? widget->property("ActiveTabColor") : QVariant();
    if (v.isValid())
        return v.value<QColor>();
    return GetExtendedPalette()->Color(TabRealBackgroundColor);
}

// Works in layers: a strip behind the tab when the bar has several, then either a bare outline for
// a tab that is not current, which ends the method, or a filled shape. A current tab finally has
// its border towards the page painted over and, among several tabs, gets the accent on its outer
// edge. When widget is not a QTabBar the tab is treated as the only one.
void ModernDarkShadow::DrawDocumentTab(const QStyleOptionTab* tab, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qobject_cast<const QTabBar*>(widget);
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    const bool prefTab = Flag(parent, "PrefTab"), allTabs = Flag(parent, "AllTabs"), tabDoc = Flag(parent, "TabDoc");
    const bool zTab = widget && widget->inherits("Zorpa::GUI::TabBar");
    const bool floating = zTab && IsInFloatingDock(widget);
    const bool selected = tab->state & State_Selected;
    const bool first = tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
    const QPalette& pal = tab->palette;
    const QColor line = pal.color(QPalette::Active, QPalette::Midlight);
    // The current tab has the page's colour and the accent along its outer
    // edge; the others lie on a strip a shade darker than the page, so that
    // the accent marks the current tab and no other.
    const QColor accent = GetExtendedPalette()->Color(ActiveTabHeaderColor);
    const QColor strip = GetExtendedPalette()->Color(TabRealBackgroundColor).darker(125);
    const QColor tabColour = SelectedTabFill(widget, pal);
    PainterStateSaver saver(painter);
    // The clip is part of the drawing: edges moved past the tab's rectangle below are cut off by
    // it, which is how some borders disappear.
    painter->setClipRect(tab->rect);
    // P is how far the outer edge is pushed out past the clip and b does the same for the leading
    // edge of the first tab. With P = 1 the outer border is hidden completely, while 0.7 leaves a
    // faint trace of it.
    const double P = (tabDoc || (zTab && floating)) ? 1.0 : (zTab && !tabDoc && !floating) ? 0.7 : 0.0;
    const double b = (first && (tabDoc || zTab)) ? 1.0 : 0.0;
    double x = tab->rect.x(), y = tab->rect.y(), w = tab->rect.width(), h = tab->rect.height();
    // QTabBar::Shape lists north, south, west and east first for the rounded and then for the
    // triangular shapes, so the remainder gives the side for both kinds.
    const int side = int(tab->shape) % 4;
    switch (side) {
    // For a north tab with y = 0, h = 30 and P = 1 this gives y = -1 and h = 30, so the shape ends
    // at 29 and one row stays free towards the page. The other sides do the same along their own
    // axis.
    case 0: x -= b, y -= P, w += b, h += P - 1; break;
    case 1: x -= b, y += 1, w += b, h += P - 1; break;
    case 2: x -= P, y -= b, w += P - 1, h += b; break;
    default: x += 1, y -= b, w += P - 1, h += b; break;
    }
    const double r = Scaled(6);
    const int count = bar ? bar->count() : 1;
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (count > 1) {
        QPainterPath region;
        const double hh = h - 1;
        double lineFrom = x, lineTo = x + w;
        if (first && (allTabs || prefTab)) {
            region.moveTo(x, y + hh);
            region.lineTo(x, y + r);
            // Qt measures arc angles counter-clockwise from three o'clock, so a start of 180 with
            // a sweep of -90 runs clockwise from the left side to the top. The start point must
            // match the end of the line before it, or an extra connecting line appears.
            region.arcTo(QRectF(x, y, 2 * r, 2 * r), 180, -90);
            region.lineTo(x + w, y);
            region.lineTo(x + w, y + hh);
            // On a tab with a rounded end the top line covers just the last stretch of length r
            // beside its neighbour; the tabs in between get it over their full width.
            lineFrom = x + w - r;
        } else if (tab->position == QStyleOptionTab::End) {
            region.moveTo(x, y);
            region.lineTo(x + w - r, y);
            region.arcTo(QRectF(x + w - 2 * r, y, 2 * r, 2 * r), 90, -90);
            region.lineTo(x + w, y + hh);
            region.lineTo(x, y + hh);
            lineTo = x + r;
        } else {
            region.addRect(QRectF(x, y, w, hh));
        }
        region.closeSubpath();
        painter->fillPath(region, strip);
        painter->setPen(line);
        painter->drawLine(QPointF(lineFrom, y + 0.5), QPointF(lineTo, y + 0.5));
    }
    // Half a pixel in from each side places the pen on pixel centres, which keeps straight
    // antialiased edges crisp.
    const QRectF R(x + 0.5, y + 0.5, w - 1, h - 1);
    // Tabs that are not current get no fill, so the strip painted above shows through the outline.
    if (!selected && count != 1) {
        painter->setPen(line);
        painter->setBrush(Qt::NoBrush);
        QPainterPath outline;
        if (first && !allTabs && !prefTab && !floating) {
            outline.moveTo(R.bottomLeft());
            outline.lineTo(R.topLeft());
            outline.lineTo(R.topRight());
        } else {
            // The style option carries no index, so the bar is asked which tab lies under the
            // centre of the rectangle.
            const int i = first ? 0 : (bar ? bar->tabAt(tab->rect.center()) : 0);
            const int c = bar ? bar->currentIndex() : 0;
            // Each tab draws the top edge and the side facing away from the current tab, so
            // neighbours do not double their shared border. With tab 2 current, tab 3 draws its
            // top and right edges and tab 1 its left and top edges.
            if (c < i) {
                outline.moveTo(R.topLeft());
                outline.lineTo(R.right() - r, R.top());
                outline.arcTo(QRectF(R.right() - 2 * r, R.top(), 2 * r, 2 * r), 90, -90);
                outline.lineTo(R.bottomRight());
            } else {
                const double k = (first && floating) ? Scaled(8) : r;
                outline.moveTo(R.bottomLeft());
                outline.lineTo(R.left(), R.top() + k);
                outline.arcTo(QRectF(R.left(), R.top(), 2 * k, 2 * k), 180, -90);
                outline.lineTo(R.topRight());
            }
        }
        painter->drawPath(outline);
        return;
    }
    painter->setPen(line);
    // A tab that is not selected gets this far only when it is the single one, and it is then
    // filled with the accent colour.
    painter->setBrush(selected ? tabColour : accent);
    QPainterPath path;
    // The shape is built from overlapping pieces. The default odd-even rule would leave holes
    // where two of them overlap; the winding rule merges them, and simplified() then drops the
    // inner edges so that the pen follows the outer contour alone.
    path.setFillRule(Qt::WindingFill);
    const double band = Scaled(6);
    if (first && !allTabs && !prefTab) {
        const double k = Scaled(8);
        // The rounded rectangle starts k / 2 further in and supplies the rounded top right corner,
        // while the next rectangle fills the full width below k. The last piece decides the top
        // left corner: a circle of radius k in a floating dock, a square corner otherwise.
        path.addRoundedRect(R.adjusted(k / 2, 0, 0, 0), r, r);
        path.addRect(QRectF(R.x(), R.y() + k, R.width(), R.height() - k));
        if (floating)
            path.addEllipse(QRectF(R.x(), R.y(), 2 * k, 2 * k));
        else
            path.addRect(R.adjusted(0, 0, -r, 0));
    } else {
        path.addRoundedRect(R, r, r);
        // All four corners start out rounded, and a rectangle over the part nearest the page
        // squares the two corners there. For a north tab it begins band below the top, which
        // leaves the upper corners rounded.
        switch (side) {
        case 0: path.addRect(R.adjusted(0, band, 0, 0)); break;
        case 1: path.addRect(R.adjusted(0, 0, 0, -band)); break;
        case 2: path.addRect(R.adjusted(band, 0, 0, 0)); break;
        default: path.addRect(R.adjusted(0, 0, -band, 0)); break;
        }
    }
    painter->drawPath(path.simplified());
    if (selected) {
        // Antialiasing goes off first so that the line below replaces the border pixels
        // completely. Painted in the tab's own colour, it opens the tab towards the page, and
        // stopping a pixel short at both ends spares the side borders.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(tabColour);
        switch (side) {
        case 0:
            painter->drawLine(QPointF(R.x() + 1, R.y() + R.height()),
                              QPointF(R.x() + R.width() - 1, R.y() + R.height()));
            break;
        case 1: painter->drawLine(QPointF(R.x() + 1, R.y()), QPointF(R.x() + R.width() - 1, R.y())); break;
        case 2:
            painter->drawLine(QPointF(R.x() + R.width(), R.y() + 1),
                              QPointF(R.x() + R.width(), R.y() + R.height() - 1));
            break;
        default: painter->drawLine(QPointF(R.x(), R.y() + 1), QPointF(R.x(), R.y() + R.height() - 1)); break;
        }
        if (count > 1) {
            // The accent is at least 2 pixels thick even at small scales, and it stops r short of
            // both ends so that it does not run into the rounded corners. A single tab gets none,
            // as there is nothing to tell it apart from.
            const double t = std::max(2.0, Scaled(2));
            QRectF edge;
            switch (side) {
            case 0: edge = QRectF(R.x() + r, R.y() + 1, R.width() - 2 * r, t); break;
            case 1: edge = QRectF(R.x() + r, R.bottom() - t, R.width() - 2 * r, t); break;
            case 2: edge = QRectF(R.x() + 1, R.y() + r, t, R.height() - 2 * r); break;
            default: edge = QRectF(R.right() - t, R.y() + r, t, R.height() - 2 * r); break;
            }
            painter->fillRect(edge, accent);
        }
    }
}

// The popup panel is handled before the option is checked, because it is drawn from the widget
// alone and works with a null option. All other elements need an option.
void ModernDarkShadow::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (!painter)
        return;
    if (element == CE_PopupPanel) {
        if (!widget)
            return;
        PainterStateSaver saver(painter);
        const int r4 = int(std::round(Scaled(4))), r6 = int(std::round(Scaled(6)));
        // The panel gives up r4 pixels at the right and bottom to make room for the shadow inside
        // the widget. A widget of 100 by 50 with r4 = 4 gets a panel up to column 95 and row 45,
        // and the shadow fills columns 96 to 99 and rows 46 to 49.
        const QRect P(QPoint(0, 0), QPoint(widget->width() - 1 - r4, widget->height() - 1 - r4));
        DrawBoxShadow(painter, P, r4, 0.3);
        const QPalette& pal = widget->palette();
        painter->setPen(pal.color(QPalette::Midlight));
        // When both properties are set, "NewsWidgetsContainer" wins over "TXTpopup".
        painter->setBrush(Flag(widget, "NewsWidgetsContainer") ? pal.brush(QPalette::Window)
                          : Flag(widget, "TXTpopup") ? QBrush(GetExtendedPalette()->Color(ComboboxNormalColor))
                                                     : pal.brush(QPalette::Base));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(QRectF(P.left() + 0.5, P.top() + 0.5, P.width() - 1, P.height() - 1), r6, r6);
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    if (!option)
        return;
    EnabledLookGuard look(option, widget);
    PainterStateSaver keep(painter);
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    switch (uint(element)) {
    case CE_TabBarTabShape: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || tab->version < 3)
            return;
        DrawDocumentTab(tab, painter, widget);
        return;
    }
    case CE_ScrollBarSlider: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return;
        painter->setPen(GetExtendedPalette()->Color(SliderFrame, pal.color(QPalette::Active, QPalette::Mid)));
        QColor fill = GetExtendedPalette()->Color(ScrollSliderColor);
        // Pressing shows only together with hovering. The scroll bar drawing clears the hover bit
        // when the handle is not the active part, so the handle keeps its plain colour then.
        if (option->state & State_MouseOver)
            fill = fill.lighter((option->state & (State_Sunken | State_On)) ? 120 : 110);
        painter->setBrush(fill);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The handle keeps clear of the bar's border lines, and a side whose border is switched
        // off gives it one pixel more. For a vertical bar over columns 0 to 11 the handle spans
        // 1.5 to 10.5, or 0.5 to 10.5 without the left border.
        int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
        if (bar->orientation == Qt::Horizontal) {
            top = r.top() + 2;
            if (Flag(widget, "noDownBorder"))
                bottom = r.bottom() + 1;
        } else {
            right = Flag(widget, "noScrollRightBorder") ? r.right() - 1 : r.right() - 2;
            if (Flag(widget, "noScrollLeftBorder"))
                left = r.left() - 1;
        }
        const QRectF handle(left + 1.5, top - 0.5, right - left, bottom - top);
        // Half the shorter side as radius turns both ends into half circles, whatever the
        // orientation.
        const double k = std::min(handle.width(), handle.height()) / 2;
        painter->drawRoundedRect(handle, k, k);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case CE_ToolBarPanel: {
        if (option->version < 1 || !widget)
            return;
        QRect R = widget->contentsRect();
        R.setBottom(R.bottom() - int(CurrentStyleScale()));
        const QColor colour = GetExtendedPalette()->Color(ToolBarBackground, pal.color(QPalette::Window));
        painter->setPen(colour);
        painter->setBrush(colour);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // In a floating dock the panel follows the rounded frame; elsewhere it is a plain
        // rectangle.
        if (IsInFloatingDock(widget))
            painter->drawRoundedRect(R, 8 * CurrentStyleScale(), 8 * CurrentStyleScale());
        else
            painter->drawRect(R);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const auto* panel = OwnOption<HandlePanelOption>(option);
        // The panel is painted even when the option is of another type; just the handle is
        // skipped. The handle needs its own rectangle, hence the copy of the base option.
        if (panel && panel->handle) {
            QStyleOption copy(*option);
            copy.rect = subElementRect(SE_ToolBarHandle, option, widget);
            if (copy.rect.isValid())
                drawPrimitive(PE_IndicatorToolBarHandle, &copy, painter, widget);
        }
        return;
    }
    case CE_StyledTab: {
        const auto* tab = OwnOption<StyleOptionPushTab>(option);
        if (!tab || option->version != StyleOptionPushTab::Version)
            return;
        // What counts is that a property exists, not that it is true. A tab with "Before" set to
        // false is still drawn here, though without the frame, while a tab with neither property
        // goes to the modern style.
        if (!widget || (!widget->property("Before").isValid() && !widget->property("After").isValid()))
            break;
        // "After" takes precedence, so at most one of the two is true from here on.
        const bool after = Flag(widget, "After");
        const bool before = !after && Flag(widget, "Before");
        const QPalette& wp = widget->palette();
        const double x = r.x(), y = r.y(), w = r.width(), h = r.height(), m = x + r.width() / 2;
        painter->fillRect(r, wp.color(QPalette::Window));
        const double scale = CurrentStyleScale();
        const int pw = qRound(scale);
        const double a = pw / 2, k = 5 * scale;
        QPen pen(wp.color(QPalette::Midlight), pw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter->setBrush(wp.brush(QPalette::Base));
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double half = r.width() / 2, rest = r.width() - r.width() / 2;
        // A checked tab gets a solid frame. One that is not checked gets a frame only when its
        // flags are not zero, and then a dashed one.
        if ((tab->checked || tab->tabFlags != 0) && (before || after)) {
            if (!tab->checked)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            QPainterPath a1, a2, a3;
            // Three overlapping pieces are united so that a single corner stays rounded: the top
            // right for "Before", the top left for "After". The rounded half and the square half
            // overlap by k to hide the inner corners, and a3 squares the lower outer corner.
            if (before) {
                a1.addRect(QRectF(x - a, y - a, half, h + 2 * a));
                a2.addRoundedRect(QRectF(m - k, y - a, (rest - a) + k, h + 2 * a), k, k);
                a3.addRect(QRectF(m, y + r.height() / 2, rest - a, a + h - r.height() / 2));
            } else {
                a1.addRoundedRect(QRectF(x + a, y - a, half - 2 * a, h + 2 * a), k, k);
                a2.addRect(QRectF(m - k, y - a, a + rest + k, h + 2 * a));
                a3.addRect(QRectF(x + a, y + r.height() / 2, half - 2 * a, h + a - r.height() / 2));
            }
            painter->drawPath(a1.united(a2).united(a3).simplified());
        }
        // The line along the bottom separates an unchecked tab from the content; a checked one
        // leaves it out. The pen is set back to solid because the frame above may have made it
        // dashed.
        if (!tab->checked) {
            pen.setStyle(Qt::SolidLine);
            painter->setPen(pen);
            painter->drawLine(QPointF(x + a, y + h - a), QPointF(x + w - a, y + h - a));
        }
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        QFont font = widget->font();
        font.setWeight(tab->checked ? QFont::Bold : QFont::Normal);
        painter->setFont(font);
        // The text goes through the application's style, which need not be this object.
        QApplication::style()->drawItemText(painter, r, Qt::AlignCenter, wp, tab->enabled, tab->text,
                                            QPalette::ButtonText);
        return;
    }
    default: break;
    }
    ModernStyle::drawControl(element, option, painter, widget);
}

// No state saver covers the whole method, unlike in drawControl. A case that sets the pen, brush
// or render hints has to save them itself; those that merely call fillRect or fillPath have
// nothing to restore.
void ModernDarkShadow::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (!option || !painter)
        return;
    EnabledLookGuard look(option, widget);
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const ExtendedPalette* ext = GetExtendedPalette();
    const bool enabled = option->state & State_Enabled;
    const bool focus = option->state & State_HasFocus;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom(), w = r.width(), h = r.height();
    switch (uint(pe)) {
    case PE_FrameLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->version < 3)
            return;
        PainterStateSaver saver(painter);
        painter->setBrush(Flag(widget, "About") ? QColor(85, 85, 85) : ext->Color(ButtonNormalColor));
        // The rounded variant is tested first and so wins over "NoFrame". With "NoFrame" alone
        // nothing is painted, not even the background, because the brush takes effect only through
        // the shapes drawn here.
        if (Flag(widget, "qlineEditModernStyle")) {
            painter->setPen(QPen(focus ? ext->Color(OnKeyBoardFocusColor) : ext->Color(ComboBoxFrameColor),
                                 focus ? 2 : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawRoundedRect(
                focus ? QRectF(x1 + 1.5, y1 + 1.5, w - 3, h - 3) : QRectF(x1 + 0.5, y1 + 0.5, w - 1, h - 1), 4, 4);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else if (!Flag(widget, "NoFrame")) {
            const double L = focus ? 2 : 1;
            QPen pen(focus ? ext->Color(OnKeyBoardFocusColor) : pal.color(QPalette::Active, QPalette::Midlight), L);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            // Insetting by half the pen width keeps the whole stroke inside the rectangle: 1 pixel
            // for the focus pen of 2, half a pixel for the normal pen.
            painter->drawRect(QRectF(x1 + L / 2, y1 + L / 2, w - L, h - L));
        }
        return;
    }
    case PE_PanelButtonCommand: {
        if (!qstyleoption_cast<const QStyleOptionButton*>(option))
            return;
        QColor frame = ext->Color(ComboBoxFrameColor), fill = ext->Color(ButtonNormalColor);
        if (enabled) {
            // The first match wins, so a checked button under the mouse shows the hover colours. A
            // disabled button skips all of this and keeps the normal pair.
            if (option->state & State_MouseOver) {
                frame = ext->Color(ButtonHoveredFrame);
                fill = ext->Color(ButtonHoveredColor);
            } else if (option->state & State_On) {
                frame = fill = ext->Color(ButtonCheckedColor);
            } else if (option->state & State_Sunken) {
                frame = ext->Color(ButtonClickedFrame);
                fill = ext->Color(ButtonClickedColor);
            }
        }
        double pw = qRound(Scaled(1));
        // Focus replaces the frame colour and width chosen above but leaves the fill, so the
        // button's state can still be seen.
        if (focus) {
            frame = ext->Color(OnKeyBoardFocusColor);
            pw = 2;
        }
        PainterStateSaver saver(painter);
        painter->setPen(QPen(frame, pw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(fill);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF rect(x1 + pw / 2, y1 + pw / 2, w - pw, h - pw);
        if (Flag(widget, "RectangularPushButton"))
            painter->drawRect(rect);
        else
            painter->drawRoundedRect(rect, Scaled(4), Scaled(4));
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case PE_PanelButtonTool: {
        // The widget's own shape comes first; an empty one falls back to that of its parent, which
        // lets a container set it for its buttons.
        QString shape = ShapeOf(widget);
        if (shape.isEmpty() && widget)
            shape = ShapeOf(widget->parent());
        const int c = int(Scaled(1));
        if (shape == QLatin1String("ToolButton") || shape == QLatin1String("None")) {
            PainterStateSaver saver(painter);
            const QColor highlight = ext->Color(ToolButtonHighlight, pal.color(QPalette::Dark));
            // The deductions add up before the mix: a plain button has 100, a checked one under
            // the mouse 70, and one that is pressed, hovered and checked 55.
            int p = 100;
            if (option->state & State_Sunken)
                p -= 15;
            if (option->state & State_MouseOver)
                p -= 10;
            if (option->state & State_On)
                p -= 20;
            painter->setPen(StyleColor(TooLButtonBorder));
            painter->setBrush(MixColors(ext->Color(ButtonNormalColor), highlight, p));
            // The pen draws the right and bottom edges of a QRect one pixel outside it, so the
            // rectangle is made smaller by c to stay within the button.
            painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - c, y2 - c)));
            return;
        }
        const bool on = option->state & State_On;
        const bool rectangular = Flag(widget, "RectangularPushButton");
        // Hovering needs an enabled button, but a checked one is highlighted even when disabled.
        if ((enabled && (option->state & State_MouseOver)) || on) {
            PainterStateSaver saver(painter);
            const QColor highlight = ext->Color(ToolButtonHighlight);
            const QColor border = ext->Color(TooLButtonBorder, pal.color(QPalette::Dark));
            // The border colour is filled over the whole button first, and the highlight then goes
            // on inset by c, which leaves the border as a ring. A button that is just hovered gets
            // the inner highlight without the ring.
            if (on) {
                painter->setPen(border);
                painter->setBrush(highlight);
                painter->setRenderHint(QPainter::Antialiasing, true);
                if (rectangular) {
                    painter->fillRect(r, border);
                    painter->drawRect(r);
                    painter->drawRect(QRect(QPoint(x1 + c, y1 + c), QPoint(x2 - c, y2 - c)));
                } else {
                    QPainterPath outer;
                    outer.addRoundedRect(QRectF(r), 4, 4);
                    painter->fillPath(outer, border);
                    painter->drawPath(outer);
                    painter->drawRoundedRect(QRect(QPoint(x1 + c, y1 + c), QPoint(x2 - c - 1, y2 - c - 1)), 4, 4);
                }
            }
            painter->setPen(highlight);
            painter->setRenderHint(QPainter::Antialiasing, true);
            if (rectangular) {
                const QRect inner(QPoint(x1 + c, y1 + c), QPoint(x2 - c, y2 - c));
                painter->fillRect(inner, highlight);
                painter->drawRect(inner);
            } else {
                QPainterPath inner;
                inner.addRoundedRect(QRectF(x1 + c, y1 + c, x2 - 2 * c - x1, y2 - 2 * c - y1), 4, 4);
                painter->fillPath(inner, highlight);
                painter->drawPath(inner);
            }
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else if (!Flag(widget, "NoBG")) {
            painter->fillRect(r, ext->Color(ToolButtonBG));
        }
        if (shape != QLatin1String("ToolType") && shape != QLatin1String("ToolBar") &&
            !(option->state & (State_On | State_AutoRaise))) {
            PainterStateSaver saver(painter);
            QPen pen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Midlight));
            // The pen is half the default frame width, and the rectangle is inset to keep the
            // stroke inside. A frame width of 4 gives a pen of 2 and an inset of 1 on every side;
            // a width of 2 gives a pen of 1, no inset at the top left and 1 at the bottom right.
            const int f = pixelMetric(PM_DefaultFrameWidth, option, widget);
            if (f / 2 > 0) {
                pen.setWidth(f / 2);
                pen.setJoinStyle(Qt::MiterJoin);
            }
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(
                QRect(QPoint(x1 + f / 4, y1 + f / 4), QPoint(x2 - (f / 2 + 1) / 2, y2 - (f / 2 + 1) / 2)));
        }
        return;
    }
    case PE_IndicatorRadioButton: {
        const char* kind = (option->state & State_On) ? "checked" : "normal";
        // Disabled comes before pressed, and pressed before hovered. A checked, disabled button
        // therefore uses "skin/radiobutton-checked-disabled.svg".
        const char* mode = !enabled                            ? "-disabled"
                           : (option->state & State_Sunken)    ? "-clicked"
                           : (option->state & State_MouseOver) ? "-hovered"
                                                               : "";
        QPixmap pixmap;
        const QString name =
            QStringLiteral("skin/radiobutton-") + QLatin1String(kind) + QLatin1String(mode) + QStringLiteral(".svg");
        // The byte array is a temporary that ends with this condition, so the name pointer is
        // valid only during the call. If loading fails the image is left out, but the focus ring
        // is still drawn.
        if (LoadSkinPixmap(name.toLatin1().constData(), pixmap))
            painter->drawPixmap(r.topLeft(), pixmap);
        if (focus) {
            PainterStateSaver saver(painter);
            const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setBrush(Qt::NoBrush);
            const QRectF ring(x1 + 1, y1 + 1, w - 3, h - 3);
            // The same ellipse is drawn twice. The wider stroke in the window colour separates the
            // ring from the image, and the focus stroke of 1.75 leaves about 0.6 of it visible on
            // either side.
            painter->setPen(QPen(pal.color(QPalette::Window), 3));
            painter->drawEllipse(ring);
            painter->setPen(QPen(ext->Color(OnKeyBoardFocusColor), 1.75, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawEllipse(ring);
            painter->setRenderHint(QPainter::Antialiasing, antialias);
        }
        return;
    }
    case PE_PanelStatusBar: {
        PainterStateSaver saver(painter);
        // The background comes from the application's palette instead of the option's, so a
        // palette set on the status bar alone does not change it. The first row is left unpainted,
        // and the line goes on the row below it.
        painter->fillRect(QRect(QPoint(x1, y1 + 1), QPoint(x2, y2)),
                          QGuiApplication::palette().brush(QPalette::Window));
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->drawLine(x1, y1 + 1, x2, y1 + 1);
        return;
    }
    case PE_CustomItemBackground: painter->fillRect(r, pal.brush(QPalette::Base)); return;
    case PE_CustomToolButtonHighlight: {
        QPainterPath path;
        path.addRoundedRect(QRectF(x1 + 1, y1 + 1, w - 2, h - 2), Scaled(4), Scaled(4));
        painter->fillPath(path, pal.brush(QPalette::Base));
        return;
    }
    case PE_CustomWidgetPanel: {
        PainterStateSaver saver(painter);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double k = qRound(8 * CurrentStyleScale());
        painter->setPen(QPen(StyleColor(FloatingDockFrameColor, pal.color(QPalette::Midlight)), 1));
        painter->setBrush(Qt::NoBrush);
        // The panel is placed from the origin, not from the option's corner, so the rectangle is
        // expected to start at 0, 0. A width of 200 gives a frame from 4.5 to 195.5, which leaves
        // 4 pixels free on both sides.
        painter->drawRoundedRect(QRectF(4.5, 4.5, w - 1 - 8, h - 1 - 8), k, k);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    default: break;
    }
    ModernStyle::drawPrimitive(pe, option, painter, widget);
}

} // namespace Zorpa::Style
