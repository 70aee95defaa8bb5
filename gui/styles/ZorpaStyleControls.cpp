// Control elements and complex controls of the classic style: buttons,
// tabs, menus, headers, bars, frames, the application's own elements, spin
// boxes, combo boxes, scroll bars, sliders, tool buttons and group boxes.
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/TextGlow.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <qdrawutil.h>

#include <cmath>

namespace Zorpa::Style {

// Paints the widgets of the classic look in two layers: drawControl and drawComplexControl take
// each request, wrap the option in an EnabledLookGuard, and send values from the custom base
// upwards to DrawCustomControl and DrawCustomComplex. In drawControl a case that recognises its
// option paints and returns, while a break leaves the element to QCommonStyle. Composite elements
// (tabs, scroll bars, group boxes) are cut into parts that go back through proxy(), so a derived
// or proxy style can replace a single part. Painter changes are undone by PainterStateGuard; its
// light form covers pen, brush and clip, so code that alters font, transform or render hints takes
// the full form or puts them back by hand.
void DrawSimpleToolBarHandle(QPainter* painter, const QStyleOption* option, const QRect& area,
                             Qt::Orientation orientation, const QWidget* widget);

namespace {

// Reads the variant name a widget carries as a dynamic property. A null widget or an unset
// property gives an empty string, which equals none of the names compared in this file, so callers
// fall into their default branch without checking the widget first.
QString ShapeOf(const QWidget* widget) { return widget ? widget->property("zorpaShape").toString() : QString(); }

// Decides whether a tab gets a drawn body at all: CE_TabBarTabShape paints these four shapes and
// returns at once for the rounded ones, which then show just their label. CE_TabBarTab also uses
// it to choose which selected tab turns bold.
bool IsTriangular(QTabBar::Shape shape)
{
    return shape == QTabBar::TriangularNorth || shape == QTabBar::TriangularSouth || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

// True for tabs on the left or right side of the page, whose label CE_TabBarTabLabel lays out
// horizontally and then rotates.
bool IsVertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

// Gives the extra text flag for callers that already pass TextShowMnemonic. With the hint on it
// adds nothing and the shortcut letter is underlined; with it off, TextHideMnemonic still removes
// the '&' from the text but draws no underline, so the marker never appears as a character.
int HideMnemonic(const QStyle* style, const QStyleOption* option, const QWidget* widget)
{
    return style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? 0 : int(Qt::TextHideMnemonic);
}

} // namespace

// Paints the program's own control elements. Each block handles one element and returns, so
// anything that matches no block reaches QCommonStyle at the end. The records beyond the plain
// QStyleOption are obtained through OwnOption and tested for null before use. drawControl has
// already checked option and painter and applied the enabled look, so neither is repeated here.
void ZorpaStyle::DrawCustomControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // The light guard does not restore the font or the transform; the CE_PushButtonTab block
    // changes both and has to undo them itself before it returns.
    PainterStateGuard guard(painter);
    const QRect r = option->rect;
    const ExtendedPalette* ext = GetExtendedPalette();
    if (element == CE_HandlePanel) {
        // The Active group is named explicitly so the panel keeps one colour when its window loses
        // focus. The fill comes before the option test, so a panel without a handle, or with
        // another kind of option, still gets its background.
        painter->fillRect(r, option->palette.brush(QPalette::Active, QPalette::Window));
        if (const auto* panel = OwnOption<HandlePanelOption>(option); panel && panel->handle) {
            const QRect handle = subElementRect(SE_ToolBarHandle, option, widget);
            if (handle.isValid()) {
                // The copy keeps state, direction and palette of the panel and differs just in its
                // rectangle. It goes through proxy(), so the style that is really installed
                // decides how the handle looks.
                QStyleOption copy(*option);
                copy.rect = handle;
                proxy()->drawPrimitive(PE_IndicatorToolBarHandle, &copy, painter, widget);
            }
        }
        return;
    }
    if (element == CE_InfoPanelFrame) {
        if (!widget) {
            // Without a widget the plain panel background is drawn.
            painter->fillRect(r, option->palette.window());
            return;
        }
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3)
            QApplication::style()->drawPrimitive(PE_FrameMenu, option, painter, widget);
        QPainterPath path;
        // drawRect and an outlined path with a one-pixel pen cover one pixel more than the given
        // size, hence the - 1 here and in the many similar rectangles below. A 100 x 50 widget
        // gives a 99 x 49 path whose right and bottom lines fall on column 99 and row 49, the last
        // ones inside. The area is the widget's own, from its origin, not option->rect.
        path.addRect(QRectF(0, 0, widget->width() - 1, widget->height() - 1));
        const QColor base = StyleColor(WindowBase, option->palette.color(QPalette::Window));
        painter->fillPath(path, base);
        painter->setPen(StyleColor(ComboBoxFrameColor, option->palette.color(QPalette::Mid)));
        painter->drawPath(path);
        return;
    }
    if (element == CE_ColorButtonFace) {
        const auto* face = OwnOption<ColorButtonFaceOption>(option);
        if (!face)
            return;
        const QPalette& pal = widget ? widget->palette() : option->palette;
        // The frame unit is rounded and never below 1, so small scales still show a frame: 0.4
        // gives 1, 1.5 gives 2. It follows the current style's scale and not this object's scale
        // field.
        const int w = std::max(1, qRound(CurrentStyleScale()));
        const double half = w / 2.0;
        const QRect c = face->contentRect;
        // Three cases in order: a disabled widget shows the window background instead of its
        // colour, a colour with alpha 0 shows the checkerboard, and every other colour, half
        // transparent ones included, is used as it is. The test asks the widget itself, so the
        // enabled look applied to the option does not change it.
        QBrush brush = (widget && !widget->isEnabled()) ? pal.window()
                       : face->color.alpha() != 0       ? QBrush(face->color)
                                                        : QBrush(EmptyPatternPixmap(0));
        painter->setBrush(brush);
        painter->setPen(
            QPen(pal.color(QPalette::Active, QPalette::Mid), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRect(QRectF(c.left() + 1.5 * w, c.top() + 1.5 * w, c.width() - 3 * w, c.height() - 3 * w));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(pal.color(QPalette::Active, QPalette::Midlight), w));
        painter->drawRect(QRectF(c.left() + half, c.top() + half, c.width() - w, c.height() - w));
        if (face->highlight) {
            const int m = qRound(2.0 * w);
            const QRect h(QPoint(c.left() + m, c.top() + m), QPoint(c.right() - m - 1, c.bottom() - m - 1));
            // The solid white rectangle lies under the highlight pen, so a pen style with gaps
            // shows white between its dashes instead of the swatch colour.
            painter->setPen(Qt::white);
            painter->drawRect(h);
            QPen pen = face->highlightPen;
            pen.setWidthF(face->highlightPenWidth);
            painter->setPen(pen);
            painter->drawRect(h);
        }
        return;
    }
    if (element == CE_PushButtonTab) {
        // The widget library's push tab: a push-button option of its own version.
        bool checked = false, enabled = option->state & State_Enabled;
        QString text;
        // Two kinds of option can describe this tab. The program's own one must match its version
        // exactly and brings its own enabled flag; a tool-button option takes checked from
        // State_On and keeps the enabled value read from the state. With any other option nothing
        // is painted.
        if (const auto* tab = OwnOption<StyleOptionPushTab>(option);
            tab && option->version == StyleOptionPushTab::Version) {
            checked = tab->checked;
            enabled = tab->enabled;
            text = tab->text;
        } else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            checked = option->state & State_On;
            text = tool->text;
        } else {
            return;
        }
        const QPalette& pal = widget ? widget->palette() : option->palette;
        painter->fillRect(r, pal.window());
        const QColor line = ext->Color(TabLineHighlight, pal.color(QPalette::Dark));
        // w and h are the last column and row, and the painter is moved so that the tab starts at
        // 0,0. For an 80 x 24 tab, w is 79 and h is 23.
        const int h = r.height() - 1, w = r.width() - 1;
        painter->translate(r.topLeft());
        if (checked) {
            painter->setPen(line);
            // The checked tab is open at the bottom: the line climbs at x = 1, crosses the top and
            // comes down at w - 1, and the two short strokes join it to the base line of the tabs
            // beside it. An unchecked tab draws that base line across its whole width instead, so
            // just the checked one looks connected to the page below.
            painter->drawPolyline(QPolygon({QPoint(1, h), QPoint(1, 0), QPoint(w - 1, 0), QPoint(w - 1, h)}));
            painter->drawLine(0, h, 1, h);
            painter->drawLine(w - 1, h, w, h);
        } else {
            if (option->state & State_MouseOver) {
                painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
                painter->drawPolyline(QPolygon({QPoint(1, h), QPoint(1, 1), QPoint(w - 1, 1), QPoint(w - 1, h)}));
            }
            painter->setPen(line);
            painter->drawLine(0, h, w + 1, h);
        }
        // Must come before the text, which is placed in r in the original coordinates, and the
        // light guard would not restore the transform at the end either.
        painter->translate(-r.topLeft());
        const QFont saved = painter->font();
        // The widget's font is used when there is a widget and the option's metrics have a height,
        // otherwise the painter's. The weight is set in both directions, so a widget with a bold
        // font still shows its unchecked tabs in normal weight.
        QFont font = option->fontMetrics.height() > 0 && widget ? widget->font() : painter->font();
        font.setWeight(checked ? QFont::Bold : QFont::Normal);
        painter->setFont(font);
        QApplication::style()->drawItemText(painter, r, Qt::AlignCenter, pal, enabled, text, QPalette::ButtonText);
        painter->setFont(saved);
        return;
    }
    if (element == CE_ColorSwatch) {
        const auto* sw = OwnOption<ColorSwatchOption>(option);
        if (!sw)
            return;
        QColor colour = sw->color;
        // Greying keeps the alpha, so a fully transparent colour stays at alpha 0 and still
        // selects the checkerboard on the following line.
        if (!sw->enabled) {
            const int g = qGray(colour.rgb());
            colour = QColor(g, g, g, colour.alpha());
        }
        const QBrush fill = colour.alpha() != 0 ? QBrush(colour) : QBrush(EmptyPatternPixmap(0));
        const int b = sw->frameWidth;
        // Without a frame the swatch is a bare fill, and radius, bevel and selection ring are not
        // looked at. This test precedes the one for a negative radius, so a frameless swatch is
        // painted whatever its radius, while a framed one with a negative radius paints nothing.
        if (b == 0) {
            painter->fillRect(r, fill);
            return;
        }
        if (sw->radius < 0)
            return;
        if (sw->radius > 0) {
            // The full form is needed because antialiasing is switched on, which the light guard
            // above would leave on for the caller.
            PainterStateGuard full(painter, true);
            painter->setRenderHint(QPainter::Antialiasing);
            const double rad = sw->radius, H = r.height(), W = r.width();
            QBrush frameBrush(sw->frameColor);
            if (sw->bevel) {
                painter->setPen(ext->Color(ColorPaletteInnerFrame, QColor(217, 217, 217)));
                // The fill is painted exactly once for each combination. A bevel without a ring
                // fills here, a plain frame fills together with its outline further down, and a
                // selection ring delays it to the inner rectangle so that the gap between frame
                // and ring stays clear.
                painter->setBrush(sw->selectionRing ? QBrush(Qt::NoBrush) : fill);
                painter->drawRoundedRect(
                    QRectF(r.left() + b - 0.5, r.top() + b + 0.5, W - 2 * (b - 0.5), H - 2 * (b + 0.5)), rad, rad);
                // The gradient starts at the bottom edge, so position 0 is the bottom and 1 the
                // top. With radius 4 and height 20 the stops are 0, 0.2, 0.8 and 1: the side walls
                // have one even colour and the change happens within the rounded corners. The min
                // and max keep the stops within 0 to 1 when the radius exceeds the height.
                QLinearGradient gradient(r.left(), r.bottom(), r.left(), r.top());
                gradient.setColorAt(0, ext->Color(ColorPaletteGradient0, QColor(119, 119, 119)));
                gradient.setColorAt(std::min(1.0, rad / H), ext->Color(ColorPaletteGradient1, QColor(185, 185, 185)));
                gradient.setColorAt(std::max(0.0, 1 - rad / H),
                                    ext->Color(ColorPaletteGradient1, QColor(185, 185, 185)));
                gradient.setColorAt(1, ext->Color(ColorPaletteGradient2, Qt::white));
                frameBrush = QBrush(gradient);
            }
            painter->setPen(QPen(frameBrush, b, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush((sw->bevel || sw->selectionRing) ? QBrush(Qt::NoBrush) : fill);
            // The outline runs half the frame width inside r so that the whole stroke stays within
            // it. With b = 2 and a width of 30 the line goes from 1 to 29 and covers 0 to 2 and 28
            // to 30.
            painter->drawRoundedRect(QRectF(r.left() + b / 2.0, r.top() + b / 2.0, W - b, H - b), rad, rad);
            // The inner area lies inside the frame. A bevel takes one more row at the top and the
            // bottom, since its inner frame line was drawn there.
            QRect inner = r.adjusted(b, b, -b, -b);
            if (sw->bevel)
                inner.adjust(0, 1, 0, -1);
            if (sw->selectionRing) {
                painter->setBrush(fill);
                // The delimiter line and the fill are drawn together, last, inside the frame. The
                // half-pixel inset puts the one-pixel antialiased line on whole pixels instead of
                // smearing it over two.
                painter->setPen(ext->Color(ColorPaletteDelimiter, Qt::white));
                painter->drawRoundedRect(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
            }
            return;
        }
        // Integer half of the frame width, used to put square frames on the middle of their band:
        // 0 for a frame of 1, 1 for a frame of 2 or 3.
        const int k = b / 2;
        if (sw->bevel) {
            painter->setPen(ext->Color(ColorPalette1, QColor(0, 0, 0, 100)));
            // The four bevel lines are cut short at their ends so that each corner pixel belongs
            // to one line only. The fallback colours are translucent, and a pixel painted twice
            // would show as a darker or lighter dot.
            painter->drawLine(r.right() - k - 1, r.top() + k, r.left() + k, r.top() + k);
            painter->drawLine(r.left() + k, r.bottom() - k - 1, r.left() + k, r.top() + k + 1);
            painter->setPen(ext->Color(ColorPalette2, QColor(255, 255, 255, 155)));
            painter->drawLine(r.right() - k, r.bottom() - k, r.right() - k, r.top() + k);
            painter->drawLine(r.right() - k - 1, r.bottom() - k, r.left() + k, r.bottom() - k);
        } else {
            painter->setPen(QPen(sw->frameColor, b, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(QPoint(r.left() + k, r.top() + k), QPoint(r.right() - k - 1, r.bottom() - k - 1)));
        }
        // From here on the frame is finished and just the area inside it is painted. A selection
        // ring uses up one pixel on every side as a line in the window colour, so the fill shrinks
        // by one to leave it visible.
        QRect inner = r.adjusted(b, b, -b, -b);
        if (sw->selectionRing) {
            painter->setPen(option->palette.color(QPalette::Window));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(inner.adjusted(0, 0, -1, -1));
            inner.adjust(1, 1, -1, -1);
        }
        painter->fillRect(inner, fill);
        return;
    }
    if (element == CE_SwatchMarker) {
        const auto* marker = OwnOption<SwatchMarkerOption>(option);
        if (!marker)
            return;
        const int m = marker->inset;
        painter->setPen(ext->Color(ColorWidget2Pen, QColor(200, 0, 0)));
        // The marker sits inset inside the swatch, shifted by half a pixel in both directions. For
        // a 20 x 20 swatch with inset 3 it starts at 2.5, 3.5 and measures 15 x 13. AbsoluteSize
        // makes the radius count in pixels and not as a percentage of the size.
        painter->drawRoundedRect(
            QRectF(r.left() + m - 0.5, r.top() + m + 0.5, r.width() - 2 * (m - 0.5), r.height() - 2 * (m + 0.5)),
            marker->radius, marker->radius, Qt::AbsoluteSize);
        return;
    }
    QCommonStyle::drawControl(element, option, painter, widget);
}

// Entry point for control elements. Each case tests the type of its option with qstyleoption_cast,
// and often its version, because Qt may pass a plainer option for the same element. Cases made of
// several parts call proxy()->drawControl again for them.
void ZorpaStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (!option || !painter)
        return;
    // Must stand before anything is read from the option, since it may alter the state and the
    // palette group that `enabled` and `pal` are taken from. It lasts until the function returns,
    // so the nested calls see the same look.
    EnabledLookGuard look(option, widget);
    // Qt's custom elements start at 0xf0000000, which is negative as a signed int, so the
    // comparison has to be unsigned to sort them after the standard ones.
    if (unsigned(element) >= unsigned(CE_CustomBase)) {
        DrawCustomControl(element, option, painter, widget);
        return;
    }
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const double s = scale;
    const ExtendedPalette* ext = GetExtendedPalette();
    const bool enabled = option->state & State_Enabled;
    const bool hovered = option->state & State_MouseOver;
    const bool pressed = option->state & (State_Sunken | State_On);
    const QString shape = ShapeOf(widget);
    PainterStateGuard guard(painter);

    switch (element) {
    case CE_PushButtonBevel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // A flat button shows a wash of its button colour at 40 percent while the pointer is
            // over it and it is neither down nor checked. The case then breaks on purpose:
            // QCommonStyle still draws the regular bevel for flat and normal buttons alike.
            if ((button->features & QStyleOptionButton::Flat) && enabled && hovered && !pressed) {
                QColor c = pal.color(QPalette::Button);
                c.setAlphaF(0.4);
                painter->fillRect(r.adjusted(0, 0, -1, -1), c);
            }
        }
        break;
    case CE_TabBarTab:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            // A selected triangular tab has a bold label, which is wider than the text the option
            // was prepared with. The font is set on the painter here, and the shape and label
            // parts inherit it, so the full guard has to enclose both calls.
            if ((tab->state & State_Selected) && IsTriangular(tab->shape)) {
                PainterStateGuard full(painter, true);
                QFont bold = painter->font();
                bold.setWeight(QFont::Bold);
                painter->setFont(bold);
                QStyleOptionTab copy(*tab);
                if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
                    const QRect textRect = subElementRect(SE_TabBarTabText, tab, widget);
                    // The text is elided again from the complete tab text, since the option's own
                    // text may already have been shortened for the normal weight. The option holds
                    // no index, but this branch handles the selected tab, so the bar's current
                    // index is the right one. When the widget is not a QTabBar, the option's text
                    // stays.
                    copy.text = QFontMetrics(bold).elidedText(bar->tabText(bar->currentIndex()), bar->elideMode(),
                                                              textRect.width(), Qt::TextShowMnemonic);
                }
                // The shape goes first because its fill covers the whole tab and would hide a
                // label drawn before it.
                proxy()->drawControl(CE_TabBarTabShape, &copy, painter, widget);
                proxy()->drawControl(CE_TabBarTabLabel, &copy, painter, widget);
                return;
            }
            proxy()->drawControl(CE_TabBarTabShape, option, painter, widget);
            proxy()->drawControl(CE_TabBarTabLabel, option, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            if (!IsTriangular(tab->shape))
                return;
            const bool first =
                tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
            const bool border = shape == QLatin1String("BorderOver") || shape == QLatin1String("BorderNone");
            const QColor line = ext->Color(TabLineHighlight, pal.color(QPalette::Dark));
            const QColor shadowLine = ext->Color(TabLineShadow, pal.color(QPalette::Light));
            const QColor shadowFill = ext->Color(TabShadow, pal.color(QPalette::Mid));
            // A widget may set its own fill for the selected tab through this property. An unset
            // property or one without a valid colour falls back to the window colour, which makes
            // the tab blend into a page of that colour.
            const QVariant active = widget ? widget->property("ActiveTabColor") : QVariant();
            const QColor activeFill =
                active.value<QColor>().isValid() ? active.value<QColor>() : pal.color(QPalette::Window);
            QRect rr = r;
            // The widget can be the QTabWidget itself or the tab bar inside it, so the parent is
            // tried as well. Its contents margins then push the tab down, and the first tab also
            // to the right; without a tab widget the rectangle stays as given.
            const QTabWidget* tw = widget ? qobject_cast<const QTabWidget*>(widget) : nullptr;
            if (!tw && widget)
                tw = qobject_cast<const QTabWidget*>(widget->parentWidget());
            if (tw) {
                rr.setTop(rr.top() + tw->contentsMargins().top());
                if (first)
                    rr.setLeft(rr.left() + tw->contentsMargins().left());
            }
            if (tab->shape == QTabBar::TriangularNorth)
                rr.setBottom(rr.bottom() - 1);
            // The order of these three steps matters. The bottom row of a north tab is removed
            // before clipping so it is never painted, while the first tab of a bordered shape is
            // widened to the left after clipping. Its left line then falls at one column before
            // the clip, so that tab shows no left border.
            painter->setClipRect(rr);
            if (first && border && tab->shape == QTabBar::TriangularNorth)
                rr.setLeft(rr.left() - 1);
            QRect d = rr;
            // Three sides are pulled in so that drawRect's extra pixel stays inside the clip, and
            // the side facing the page is left to fall just outside it. For a north tab ending at
            // row 20 the bottom line would be on row 21 and is cut off; south, west and east do
            // the same at their top, right and left. The tab is therefore open towards the page.
            switch (tab->shape) {
            case QTabBar::TriangularNorth: d.setRight(d.right() - 1); break;
            case QTabBar::TriangularSouth: d.adjust(0, -1, -1, -1); break;
            case QTabBar::TriangularWest: d.setBottom(d.bottom() - 1); break;
            default: d.adjust(-1, 0, -1, -1); break;
            }
            const bool selected = tab->state & State_Selected;
            painter->setPen(selected ? line : shadowLine);
            painter->setBrush(selected ? activeFill : shadowFill);
            painter->drawRect(d);
            // An unselected tab is closed again on the page side with the highlight line, so this
            // line runs along the whole bar and is interrupted only at the selected tab.
            if (!selected) {
                painter->setPen(line);
                switch (tab->shape) {
                case QTabBar::TriangularNorth: painter->drawLine(rr.bottomLeft(), rr.bottomRight()); break;
                case QTabBar::TriangularSouth: painter->drawLine(rr.topLeft(), rr.topRight()); break;
                case QTabBar::TriangularWest: painter->drawLine(rr.topRight(), rr.bottomRight()); break;
                default: painter->drawLine(rr.topLeft(), rr.bottomLeft()); break;
                }
            }
            return;
        }
        break;
    case CE_TabBarTabLabel:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            PainterStateGuard full(painter, true);
            QStyleOptionTab copy(*tab);
            const bool vertical = IsVertical(tab->shape);
            // A side tab is laid out as if it were horizontal, in a rectangle at the origin with
            // width and height swapped, and the painter is turned to match. A west tab 24 wide and
            // 80 high at 0,0 moves the origin to 0,80 and turns by -90, so an 80 x 24 label reads
            // upwards; an east tab moves it to 24,0 and reads downwards.
            if (vertical) {
                const QRect tr = tab->rect;
                copy.rect = QRect(0, 0, tr.height(), tr.width());
                const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
                QTransform m;
                if (west) {
                    m.translate(tr.left(), tr.bottom() + 1);
                    m.rotate(-90);
                } else {
                    m.translate(tr.right() + 1, tr.top());
                    m.rotate(90);
                }
                painter->setTransform(m, true);
                // The copy is declared a north tab so that TabLayout works in the turned
                // coordinates and treats it as an ordinary horizontal tab.
                copy.shape = QTabBar::RoundedNorth;
            }
            QRect textRect, iconRect;
            TabLayout(&copy, widget, &textRect, &iconRect);
            // An option without a valid icon size gets 16 x 16. The On picture marks the selected
            // tab, and the pixmap is placed at the corner TabLayout returned without being
            // stretched.
            if (!tab->icon.isNull()) {
                const QPixmap pm = tab->icon.pixmap(tab->iconSize.isValid() ? tab->iconSize : QSize(16, 16),
                                                    enabled ? QIcon::Normal : QIcon::Disabled,
                                                    (tab->state & State_Selected) ? QIcon::On : QIcon::Off);
                painter->drawPixmap(iconRect.topLeft(), pm);
            }
            proxy()->drawItemText(painter, textRect,
                                  Qt::AlignCenter | Qt::TextShowMnemonic | HideMnemonic(this, option, widget), pal,
                                  enabled, tab->text, QPalette::WindowText);
            return;
        }
        break;
    case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            const QColor window = pal.color(QPalette::Window).lighter(103);
            // A separator may have a title: the text comes first and the line fills what is left
            // of the row. At scale 1 with a text 40 wide, n is 5 and tw is 45, so the line runs
            // from left + 50 to right - 5, and for right-to-left from left + 5 to right - 50.
            // Without a title tw stays 0 and the line spans the row.
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                painter->fillRect(r, window);
                const int n = int(5 * s);
                int tw = 0;
                if (!item->text.isEmpty()) {
                    const QFont saved = painter->font();
                    painter->setFont(item->font);
                    proxy()->drawItemText(painter,
                                          QRect(QPoint(r.left() + n, r.top()), QPoint(r.right() - n, r.bottom())),
                                          Qt::AlignLeft | Qt::AlignVCenter, pal, enabled, item->text, QPalette::Text);
                    painter->setFont(saved);
                    tw = n + item->fontMetrics.horizontalAdvance(item->text);
                }
                painter->setPen(MixColors(pal.color(QPalette::Disabled, QPalette::Window),
                                          pal.color(QPalette::Disabled, QPalette::WindowText), 50));
                const int y = (r.top() + r.bottom()) / 2;
                if (option->direction == Qt::RightToLeft)
                    painter->drawLine(r.left() + n, y, r.right() - tw - n, y);
                else
                    painter->drawLine(r.left() + n + tw, y, r.right() - n, y);
                return;
            }
            // A disabled entry is never treated as selected, so moving over it with the keyboard
            // or mouse leaves the plain background and text colour.
            const bool selected = (option->state & State_Selected) && enabled;
            painter->fillRect(r, selected ? ext->Color(MenuItemHighlight, pal.color(QPalette::Dark)) : window);
            const bool shapeSized = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                                    shape == QLatin1String("IconMenu");
            const int iconSide = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
            // Width of the column for icons and check marks, which also sets where the text
            // starts. With scale 1, 16-pixel icons and a widest icon of 20, the three tool shapes
            // get max(16, 20 - 4) = 16 and other menus max(14, 20) = 20. The 14 keeps room for a
            // check mark in a menu without icons.
            const int c = shapeSized ? std::max(iconSide, item->maxIconWidth - int(4 * s))
                                     : std::max(int(14 * s), item->maxIconWidth);
            const QRect check = visualRect(option->direction, r,
                                           QRect(QPoint(r.left(), r.top()), QPoint(r.left() + c - 1, r.bottom())));
            const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
            // A checkable entry without an icon shows the check mark itself. The primitive is
            // called for unchecked entries too and learns the difference from the `checked` field
            // of the copy. The side is truncated after scaling: 13 pixels at scale 1 and 19 at
            // 1.5.
            if (checkable && item->icon.isNull()) {
                QStyleOptionMenuItem copy(*item);
                const int side = int(12 * s + 1);
                copy.rect =
                    visualRect(option->direction, r,
                               QRect(r.left() + int(2 * s), int((r.top() + r.bottom()) / 2 - 6 * s), side, side));
                // The hover flag tells the primitive that it stands on a highlighted row.
                if (selected)
                    copy.state |= State_MouseOver;
                proxy()->drawPrimitive(PE_IndicatorMenuCheckMark, &copy, painter, widget);
            } else if (checkable && item->checked) {
                PainterStateGuard inner(painter);
                const int b = shapeSized ? std::max(iconSide, item->maxIconWidth - int(4 * s)) : item->maxIconWidth;
                const QRect sq =
                    visualRect(option->direction, r, QRect(r.left(), r.top() + (r.height() - b) / 2, b, b));
                // The square can be taller than the row: with a row of 20 and b = 24 it starts two
                // pixels above. The clip keeps it out of the neighbouring entries, and the inner
                // guard takes it off again before the icon and text.
                painter->setClipRect(r);
                const QColor h = ext->Color(ToolButtonHighlight, pal.color(QPalette::Dark));
                QColor fill = MixColors(pal.color(QPalette::Window), h, 85);
                // On a selected row the fill is half transparent so that the row's highlight shows
                // through it.
                fill.setAlphaF(selected ? 0.5 : 1.0);
                painter->setBrush(fill);
                painter->setPen(MixColors(pal.color(QPalette::Window), h, 40));
                const int k = int(s);
                painter->drawRect(sq.adjusted(k, k, -k, -k));
            }
            if (!item->icon.isNull()) {
                const QPixmap pm = item->icon.pixmap(iconSide,
                                                     !enabled   ? QIcon::Disabled
                                                     : selected ? QIcon::Active
                                                                : QIcon::Normal,
                                                     (checkable && item->checked) ? QIcon::On : QIcon::Off);
                // The icon is centred in the column. In a column 20 wide the centre is 9, so a
                // 16-pixel icon starts at 9 - 7 = 2 and leaves two pixels free on each side.
                const QPoint centre = check.center();
                painter->drawPixmap(centre.x() - (pm.width() - 1) / 2, centre.y() - (pm.height() - 1) / 2, pm);
            }
            if (!item->text.isEmpty()) {
                PainterStateGuard full(painter, true);
                painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
                // The text starts 3 scaled pixels after the icon column and ends before the room
                // kept for the shortcut and a submenu arrow. At scale 1 with a column of 20, a tab
                // width of 40 and a row from 0 to 199, it spans 23 to 145. The rectangle is
                // computed for left-to-right and mirrored afterwards.
                const int xm = c + int(3 * s);
                QRect textRect(QPoint(r.left() + xm, r.top() + int(2 * s)),
                               QPoint(r.right() + 1 - int(15 * s) - item->tabWidth, r.bottom() - int(2 * s)));
                textRect = visualRect(option->direction, r, textRect);
                const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip |
                                  Qt::TextSingleLine | HideMnemonic(this, option, widget);
                QFont font = item->font;
                if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
                    font.setBold(true);
                painter->setFont(font);
                QString text = item->text;
                // Qt's menus put the shortcut after a tab character in the same string. That part
                // is drawn in the space to the right of the text rectangle, and the text is cut so
                // it does not appear twice. It must happen before the main text is drawn.
                const int tab = text.indexOf(QLatin1Char('\t'));
                if (tab >= 0) {
                    const QRect after = visualRect(
                        option->direction, r,
                        QRect(QPoint(textRect.right(), textRect.top()), QPoint(r.right(), textRect.bottom())));
                    painter->drawText(after, flags, text.mid(tab + 1));
                    text = text.left(tab);
                }
                painter->drawText(textRect, flags, text);
            }
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
                // The arrow is a square of about half the row height, four pixels from the edge. A
                // row 24 high gives dim = 10, so it spans right - 13 to right - 4 and sits in the
                // vertical middle; visualRect and the choice of primitive turn it round for
                // right-to-left.
                const int dim = (r.height() - 4) / 2;
                QStyleOptionMenuItem copy(*item);
                copy.rect = visualRect(option->direction, r,
                                       QRect(QPoint(r.right() - dim - 3, r.top() + r.height() / 2 - dim / 2),
                                             QPoint(r.right() - 4, r.top() + r.height() / 2 - dim / 2 + dim - 1)));
                proxy()->drawPrimitive(option->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft
                                                                            : PE_IndicatorArrowRight,
                                       &copy, painter, widget);
            }
            return;
        }
        break;
    case CE_MenuBarItem: {
        const QColor windowDark = pal.color(QPalette::Window).darker(178);
        // The selected entry is a framed box with an inner bevel. The top and left lines are light
        // and the bottom and right ones dark; while the menu is open (State_Sunken) both pairs
        // change to darker shades of the button colour. The lines stop short of each other so that
        // no corner is painted by two of them.
        if ((option->state & State_Selected) && enabled) {
            painter->setPen(windowDark);
            painter->setBrush(pal.window());
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            const bool down = option->state & State_Sunken;
            painter->setPen(down ? pal.color(QPalette::Button).darker(118) : pal.color(QPalette::Light));
            painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
            painter->drawLine(r.left() + 1, r.top() + 2, r.left() + 1, r.bottom() - 2);
            painter->setPen(down ? pal.color(QPalette::Button).darker(114) : pal.color(QPalette::Dark).darker(102));
            painter->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            painter->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 2);
        } else {
            painter->fillRect(r, pal.window());
        }
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem copy(*item);
            // QCommonStyle adds the text or icon of the entry and paints no background, so it has
            // to run after the box or fill above.
            QCommonStyle::drawControl(CE_MenuBarItem, &copy, painter, widget);
        }
        return;
    }
    case CE_MenuBarEmptyArea:
        // A menu bar placed directly in a main window gets a background and a dividing line at its
        // bottom. Any other menu bar keeps whatever is already behind it.
        if (widget && qobject_cast<const QMainWindow*>(widget->parentWidget())) {
            painter->fillRect(r, pal.window());
            painter->setPen(pal.color(QPalette::Dark));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        return;
    case CE_HeaderSection:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const bool down = enabled && (option->state & State_Sunken);
            const QColor light = pal.color(QPalette::Light);
            const QColor fill = down ? pal.color(QPalette::Window).darker(110) : light;
            const QColor innerLine = down ? pal.color(QPalette::Window).darker(114) : light;
            // Neighbouring sections share one border line. In a horizontal header with several
            // sections the frame starts one column early: a section from 100 to 199 draws its left
            // line on column 99, where the previous section's right line already is. A vertical
            // header does the same upwards, using v.
            const int k =
                (header->position != QStyleOptionHeader::OnlyOneSection && header->orientation == Qt::Horizontal) ? 1
                                                                                                                  : 0;
            const int v = header->orientation == Qt::Vertical ? 1 : 0;
            painter->setPen(pal.color(QPalette::Window).darker(178));
            painter->drawRect(QRect(QPoint(r.left() - k, r.top() - v), QPoint(r.right() - 1, r.bottom() - 1)));
            // The second rectangle lies one pixel inside the frame and covers everything the first
            // one filled, so just the outer line of the first remains visible.
            painter->setPen(innerLine);
            painter->setBrush(fill);
            painter->drawRect(QRect(QPoint(r.left() + 1 - k, r.top() + 1 - v), QPoint(r.right() - 2, r.bottom() - 2)));
            return;
        }
        break;
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // Everything is confined to the edit field, so a long text cannot run into the arrow
            // button that the CC_ComboBox part has drawn.
            QRect e = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
            painter->setClipRect(e);
            if (!combo->currentIcon.isNull()) {
                const QPixmap pm =
                    combo->currentIcon.pixmap(combo->iconSize, enabled ? QIcon::Normal : QIcon::Disabled);
                // The icon gets its own width plus 4 pixels at the reading start, and the same
                // amount is then taken from the field so that the text begins after it. An
                // editable box also gets its base colour behind the icon.
                const QRect iconRect = alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                   QSize(pm.width() + 4, e.height()), e);
                if (combo->editable)
                    painter->fillRect(iconRect, pal.base());
                proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, pm);
                if (combo->direction == Qt::RightToLeft)
                    e.setRight(e.right() - pm.width() - 4);
                else
                    e.setLeft(e.left() + pm.width() + 4);
            }
            // An editable box shows its text in its own line editor, so the text is drawn here
            // only for boxes that cannot be edited.
            if (!combo->currentText.isEmpty() && !combo->editable)
                proxy()->drawItemText(painter, e.adjusted(1, 0, -1, 0),
                                      visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter), pal, enabled,
                                      combo->currentText, QPalette::NoRole);
            return;
        }
        break;
    case CE_ToolBoxTabShape:
        if (const auto* box = qstyleoption_cast<const QStyleOptionToolBox*>(option); box && box->version >= 2) {
            const bool rtl = option->direction == Qt::RightToLeft;
            // The outline is a folder tab: a short low line from a to b, a diagonal up to c, and a
            // long high line to e, mirrored for right-to-left. For a rectangle 200 x 30 at the
            // origin d is 20, a is 199,27, b is 179,27 and c is 151,0. The diagonal starts at
            // 178,27, so it covers 27 columns in 27 rows, exactly 45 degrees.
            const int d = r.width() / 10;
            const int x1 = r.left(), x2 = r.right(), y1 = r.top(), y2 = r.bottom();
            const QPoint a(rtl ? x1 : x2, y2 - 2);
            const QPoint b(rtl ? x1 + d : x2 - d, y2 - 2);
            const QPoint c(rtl ? x1 + (y2 - y1) + d - 1 : x2 - (y2 - y1) - d + 1, y1);
            const QPoint e(rtl ? x2 : x1, y1);
            // One pixel step in the drawing direction, so that each line begins next to the end of
            // the previous one instead of on it.
            const int u = rtl ? 1 : -1;
            auto lines = [&](int dy) {
                painter->drawLine(a + QPoint(0, dy), b + QPoint(0, dy));
                painter->drawLine(QPoint(b.x() + u, y2 - 2 + dy), c + QPoint(0, dy));
                painter->drawLine(QPoint(c.x() + u, y1 + dy), e + QPoint(0, dy));
            };
            painter->setPen(pal.color(QPalette::Window).darker(178));
            lines(0);
            painter->setPen(pal.color(QPalette::Base));
            // The second pass repeats the outline one row lower in the base colour, which gives an
            // etched edge. The low line ends at y2 - 1, still inside the rectangle.
            lines(1);
            return;
        }
        break;
    case CE_PushButtonLabel:
        // Just the wrapping variant is laid out here, because its text may take several lines.
        // Every other button label breaks out to QCommonStyle.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && shape == QLatin1String("PushWrapText")) {
            int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextWordWrap | HideMnemonic(this, option, widget);
            QRect textRect = r;
            if (button->icon.isNull()) {
                flags |= Qt::AlignHCenter;
            } else {
                const QIcon::Mode mode = !enabled                           ? QIcon::Disabled
                                         : (option->state & State_HasFocus) ? QIcon::Active
                                                                            : QIcon::Normal;
                const QPixmap pm =
                    button->icon.pixmap(button->iconSize, mode, (option->state & State_On) ? QIcon::On : QIcon::Off);
                // The pixmap can be denser than the screen's logical pixels, so its size is
                // divided by the ratio before it is used for layout.
                const QSize ps = pm.size() / pm.devicePixelRatio();
                int labelWidth = ps.width();
                if (!button->text.isEmpty())
                    labelWidth += button->fontMetrics.boundingRect(r, flags, button->text).width() + 4;
                // Icon and text are centred as one group. In a button 100 wide with a 16-pixel
                // icon and a text 40 wide the group is 60, so the icon stands at 20 and the text
                // begins at 40, after a gap of 4. The text has no horizontal centring flag in this
                // case, which keeps it next to the icon.
                QRect iconRect(r.left() + (r.width() - labelWidth) / 2, r.top() + (r.height() - ps.height()) / 2,
                               ps.width(), ps.height());
                iconRect = visualRect(option->direction, r, iconRect);
                if (option->direction == Qt::RightToLeft)
                    textRect.setRight(iconRect.left() - 4);
                else
                    textRect.setLeft(iconRect.right() + 5);
                // A pressed or checked button moves its content. The text rectangle has been
                // derived from the unmoved icon just before and gets its own shift below; doing
                // this earlier would move the text twice.
                if (option->state & (State_On | State_Sunken))
                    iconRect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                                       proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
                painter->drawPixmap(iconRect, pm);
            }
            if (option->state & (State_On | State_Sunken))
                textRect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                                   proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
            // Leaves the space of the menu arrow free at the end of the reading direction, so
            // wrapped text does not run under it.
            if (button->features & QStyleOptionButton::HasMenu) {
                const int indicator = proxy()->pixelMetric(PM_MenuButtonIndicator, option, widget);
                if (option->direction == Qt::RightToLeft)
                    textRect.setLeft(textRect.left() + indicator);
                else
                    textRect.setRight(textRect.right() - indicator);
            }
            proxy()->drawItemText(painter, textRect, flags, pal, enabled, button->text, QPalette::ButtonText);
            return;
        }
        break;
    case CE_SizeGrip: {
        // The order gives the disabled picture precedence over the pressed one and that over the
        // hovered one. If LoadSkinPixmap finds no picture, the grip is left blank and nothing else
        // is drawn in its place.
        const char* name = !enabled                         ? "skin/win/statusbar-resizeico-disabled.png"
                           : (option->state & State_Sunken) ? "skin/win/statusbar-resizeico-clicked.png"
                           : hovered                        ? "skin/win/statusbar-resizeico-hover.png"
                                                            : "skin/win/statusbar-resizeico.png";
        QPixmap pm;
        if (LoadSkinPixmap(name, pm))
            painter->drawPixmap(r.left(), r.top() - 5, pm);
        return;
    }
    case CE_Splitter: {
        if (enabled && hovered)
            painter->fillRect(r, ext->Color(Splitter1, QColor(255, 255, 255, 128)));
        const int W = r.width(), H = r.height();
        if (option->state & State_Horizontal)
            DrawSimpleToolBarHandle(painter, option,
                                    QRect(r.left() + (W - 2) / 2, (r.top() + r.bottom()) / 2 - H / 6, 3, H / 3),
                                    Qt::Horizontal, widget);
        else
            DrawSimpleToolBarHandle(painter, option,
                                    QRect((r.left() + r.right()) / 2 - W / 6, r.top() + (H - 2) / 2, W / 3, 3),
                                    Qt::Vertical, widget);
        return;
    }
    case CE_ProgressBarGroove:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option); bar && bar->version >= 2) {
            painter->setPen(MixColors(pal.color(QPalette::Active, QPalette::Midlight),
                                      pal.color(QPalette::Active, QPalette::Window), 75));
            painter->setBrush(ext->Color(ProgressBarBackground, pal.color(QPalette::Active, QPalette::Button)));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            return;
        }
        break;
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option); bar && bar->version >= 2) {
            // Minimum and maximum both 0 is Qt's sign for a busy bar without known progress.
            // Otherwise a progress of -1 means a bar that starts at 0 has no value yet, and no
            // filling is shown; the busy bar is exempt because its value has no meaning.
            const bool busy = bar->minimum == 0 && bar->maximum == 0;
            if (!busy && bar->progress == -1)
                return;
            PainterStateGuard full(painter, true);
            const bool vertical = bar->orientation == Qt::Vertical;
            int W = r.width(), H = r.height();
            painter->translate(r.topLeft());
            // After these transforms the filling always grows from left to right in local
            // coordinates, and the code below needs no further cases. A vertical bar swaps W and H
            // and is turned so that it grows upwards, or downwards when inverted. A horizontal one
            // is turned by 180 degrees when exactly one of right-to-left and inverted holds.
            if (vertical) {
                std::swap(W, H);
                if (bar->invertedAppearance) {
                    painter->translate(H, 0);
                    painter->rotate(90);
                } else {
                    painter->translate(0, W);
                    painter->rotate(-90);
                }
            } else if ((option->direction == Qt::RightToLeft) != bar->invertedAppearance) {
                painter->translate(W, H);
                painter->rotate(180);
            }
            // d is the scaled inset and also the gap between blocks. At scale 1 the filling loses
            // 4 pixels in each direction, for the frame and the inset on both sides; `a` is the
            // length that remains and is never negative.
            const int d = int(s);
            const int h = H - 2 * d - 2;
            const int a = std::max(0, W - 2 * d - 2);
            int x0 = d + 1;
            const int y0 = d + 1;
            qint64 t;
            if (busy) {
                t = pixelMetric(PM_Custom27, option, widget);
                // The busy block of length t slides in from the start and out at the end. With a =
                // 100 and t = 30 the offset is -30 at step 0 and 99 at step 129, and step 130
                // begins again. The step comes from the style's animation timer, so all busy bars
                // move together.
                x0 += int((animationStep % (a + t)) - t);
            } else {
                // 64-bit arithmetic, since both the range and the product with the length can
                // exceed an int. An empty or reversed range gives no filling. For example, 30 of 0
                // to 200 with a length of 196 gives 29 pixels.
                const qint64 range = qint64(bar->maximum) - bar->minimum;
                t = range > 0 ? (qint64(bar->progress) - bar->minimum) * a / range : 0;
            }
            if (t > 0 && h > 0) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(ext->Color(ProgressBarItem, Qt::gray));
                // The filling is a row of squares, and the clip cuts the last one at the exact
                // length, so progress moves pixel by pixel and not block by block. With h = 16, d
                // = 1 and t = 40 the squares start at 0, 17 and 34, and the last shows 6 pixels.
                // The test h > 0 also ensures that the loop advances when d is 0.
                painter->setClipRect(QRect(x0, y0, int(t), h));
                for (qint64 off = 0; off < t; off += h + d)
                    painter->drawRect(QRect(int(x0 + off), y0, h, h));
            }
            return;
        }
        break;
    case CE_ProgressBarLabel:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option); bar && bar->version >= 2) {
            // A busy bar has no percentage to show, so it gets no text.
            if (bar->minimum == 0 && bar->maximum == 0)
                return;
            PainterStateGuard full(painter, true);
            QFont font = QApplication::font();
            font.setWeight(QFont::Bold);
            painter->setFont(font);
            const QColor text = pal.color(QPalette::Text), filled = pal.color(QPalette::BrightText);
            QRectF rect = r;
            const bool vertical = bar->orientation == Qt::Vertical;
            if (vertical) {
                painter->translate(r.topLeft());
                // For a vertical bar the text is laid out in a rectangle with swapped sides, and
                // the painter is turned so that it reads upwards or downwards according to
                // bottomToTop.
                rect = QRectF(0, 0, r.height(), r.width());
                if (bar->bottomToTop) {
                    painter->translate(0, r.height());
                    painter->rotate(-90);
                } else {
                    painter->translate(r.width(), 0);
                    painter->rotate(90);
                }
            }
            const double width = rect.width();
            // Length of the filled part in the text's own coordinates. The max avoids a division
            // by zero for an empty range; 30 of 0 to 120 on a width of 200 gives 50.
            const int pos =
                int(double(bar->progress - bar->minimum) / std::max(bar->maximum - bar->minimum, 1) * width);
            // Tells whether the filling starts at the far end of the text. This is separate from
            // the transform used for the contents, because the text is not turned round together
            // with an inverted bar.
            const bool flip =
                vertical ? bar->invertedAppearance == bar->bottomToTop
                         : (option->direction == Qt::RightToLeft ? !bar->invertedAppearance : bar->invertedAppearance);
            const QTextOption textOption(Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter);
            // Draws the whole text in one colour, limited to the first clipWidth pixels; a
            // negative width means no limit. Saving and restoring inside keeps the limit of one
            // pass from affecting the next.
            auto pass = [&](const QColor& colour, double clipWidth) {
                painter->save();
                if (clipWidth >= 0)
                    painter->setClipRect(QRectF(rect.left(), rect.top(), clipWidth, rect.height()), Qt::IntersectClip);
                painter->setPen(colour);
                painter->drawText(rect, bar->text, textOption);
                painter->restore();
            };
            if (!flip) {
                if (pos > width)
                    pass(filled, -1);
                else if (pos < 0)
                    pass(text, -1);
                else {
                    // The text has two colours so that it reads on both the empty and the filled
                    // part. All of it is drawn in the normal colour and the first pos pixels are
                    // then painted over in the filled colour; with pos = 50 of 200 the change may
                    // fall in the middle of a letter. The flipped case starts with the filled
                    // colour and repaints the first width - pos.
                    pass(text, -1);
                    pass(filled, pos);
                }
            } else {
                const double q = width - pos;
                if (q > width)
                    pass(text, -1);
                else if (q < 0)
                    pass(filled, -1);
                else {
                    pass(filled, -1);
                    pass(text, q);
                }
            }
            return;
        }
        break;
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const bool horizontal = bar->orientation == Qt::Horizontal;
            const bool sub = element == CE_ScrollBarSubLine;
            // True for the button at the left or the top. In a right-to-left bar the button that
            // subtracts stands at the right, so it is then the adding one that starts the bar.
            const bool start = horizontal ? (sub == (option->direction != Qt::RightToLeft)) : sub;
            QColor arrow = ext->Color(SliderArrow, pal.color(QPalette::BrightText));
            if (hovered && enabled)
                arrow = arrow.lighter((option->state & State_Sunken) ? 120 : 110);
            QRect rr = r;
            const bool over = shape == QLatin1String("ScrollOver");
            // The last button ends one pixel earlier in the ScrollOver shape, which leaves its
            // outermost column or row free for the window-coloured line drawn below. For a button
            // from 100 to 115 the frame normally ends on 115 and here on 114.
            const int c = over ? -2 : -1;
            if (horizontal) {
                if (!start) {
                    rr.setLeft(rr.left() - 1);
                    rr.setRight(rr.right() + c);
                }
                rr.setBottom(rr.bottom() - 1);
            } else {
                rr.setRight(rr.right() - 1);
                if (!start) {
                    rr.setTop(rr.top() - 1);
                    rr.setBottom(r.bottom() + c);
                }
            }
            if (over && !start) {
                painter->setPen(QPen(pal.window(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                if (horizontal)
                    painter->drawLine(r.topRight(), r.bottomRight());
                else
                    painter->drawLine(r.bottomLeft(), r.bottomRight());
            }
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setBrush(pal.window());
            // The frame is made to overshoot r on the side of the track, and this clip removes
            // that edge. Both end buttons are therefore open towards the track and join the lines
            // of the page areas.
            painter->setClipRect(r);
            painter->drawRect(rr);
            painter->setPen(arrow);
            // Rows and tip offset of the arrow by shape, scaled and truncated. At scale 1.5 the
            // smallest shape has 3 rows and an offset of 1, the middle one 4 and 3, and the
            // default 6 and 3.
            const int n = shape == QLatin1String("ScrollMini") ? 2 : shape == QLatin1String("ScrollMidi") ? 3 : 4;
            const int k = shape == QLatin1String("ScrollMini") ? 1 : 2;
            const int direction = horizontal ? (start ? 0 : 2) : (start ? 1 : 3);
            DrawLineArrow(painter, r.center(), int(n * s), int(k * s), direction);
            return;
        }
        break;
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage: {
        QRect rr = r;
        if (option->state & State_Horizontal)
            rr.adjust(-1, 0, 0, -1);
        else
            rr.adjust(0, -1, -1, 0);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->setBrush(pal.window());
        painter->setClipRect(r);
        painter->drawRect(rr);
        return;
    }
    case CE_ScrollBarSlider: {
        // Without room for a slider the rectangle is invalid and nothing must be drawn, not even a
        // frame one pixel wide.
        if (!r.isValid())
            return;
        const QColor frame = ext->Color(SliderFrame, pal.color(QPalette::Active, QPalette::Mid));
        QColor fill = pal.color(QPalette::Button);
        if (hovered)
            fill = fill.lighter((option->state & State_Sunken) ? 120 : 110);
        const bool horizontal = option->state & State_Horizontal;
        QRect rr = r;
        if (horizontal)
            rr.adjust(0, 1, -1, -2);
        else
            rr.adjust(1, 0, -2, -1);
        // Shortens the three grip lines at both ends, less for the narrower shapes so that
        // something of the lines remains.
        const int g = int((shape == QLatin1String("ScrollMini")   ? 0
                           : shape == QLatin1String("ScrollMidi") ? 1
                                                                  : 2) *
                          s);
        const int gap = int(2 * s);
        painter->setPen(frame);
        painter->setBrush(fill);
        painter->drawRect(rr);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        if (horizontal) {
            // Three parallel grip lines around the middle. With a slider from 10 to 29 at scale 1
            // the centre is 20, so they stand at 18, 20 and 22.
            const int c = (rr.left() + rr.right()) / 2 + 1;
            for (int x : {c, c + gap, c - gap})
                painter->drawLine(x, rr.top() + g + 1, x, rr.bottom() - g);
        } else {
            const int c = (rr.top() + rr.bottom()) / 2 + 1;
            for (int y : {c, c + gap, c - gap})
                painter->drawLine(rr.left() + g + 1, y, rr.right() - g, y);
        }
        return;
    }
    case CE_ToolBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option)) {
            // The TopBar shape and bars without a line width are left without any frame.
            if (shape == QLatin1String("TopBar") || bar->lineWidth == 0)
                return;
            if (shape == QLatin1String("ToolBar")) {
                PainterStateGuard full(painter, true);
                painter->setClipRect(r);
                QRect rr = r;
                // The rectangle is pushed over the clip on the sides that should have no dark
                // line. In the right area just the left edge remains inside; the light rectangle
                // one pixel further in is then visible on more sides. The default case leaves a
                // floating bar's rectangle unchanged.
                switch (bar->toolBarArea) {
                case Qt::LeftToolBarArea: rr.adjust(-1, -1, 1, 0); break;
                case Qt::RightToolBarArea: rr.adjust(0, -1, 0, 0); break;
                case Qt::TopToolBarArea: rr.adjust(-1, -1, 0, 1); break;
                case Qt::BottomToolBarArea: rr.adjust(-1, 0, 0, 0); break;
                default: break;
                }
                painter->setPen(pal.color(QPalette::Dark));
                painter->drawRect(rr);
                rr.adjust(1, 1, -1, -1);
                painter->setPen(pal.color(QPalette::Light));
                painter->drawRect(rr);
                return;
            }
            const QColor light = pal.color(QPalette::Window).lighter(104);
            const QColor mid = MixColors(pal.color(widget ? widget->backgroundRole() : QPalette::Window),
                                         pal.color(QPalette::Window).darker(178), 50);
            auto hline = [&](const QColor& c, int y) {
                painter->setPen(c);
                painter->drawLine(r.left(), y, r.right(), y);
            };
            auto vline = [&](const QColor& c, int x) {
                painter->setPen(c);
                painter->drawLine(x, r.top(), x, r.bottom());
            };
            const auto pos = bar->positionOfLine;
            // The lines depend on the area and on where the bar stands among several lines of
            // bars. In the top area the End and OnlyOne bars close with a mid row over a light
            // last row, the others have a single mid row, and each has a light first row. The rows
            // overlap on very small bars, so the later call wins.
            switch (bar->toolBarArea) {
            case Qt::TopToolBarArea:
                if (pos == QStyleOptionToolBar::End || pos == QStyleOptionToolBar::OnlyOne) {
                    hline(light, r.bottom());
                    hline(mid, r.bottom() - 1);
                } else {
                    hline(mid, r.bottom());
                }
                hline(light, r.top());
                break;
            case Qt::BottomToolBarArea:
                if (pos == QStyleOptionToolBar::Middle || pos == QStyleOptionToolBar::End)
                    hline(mid, r.bottom());
                if (pos == QStyleOptionToolBar::Beginning || pos == QStyleOptionToolBar::OnlyOne) {
                    hline(mid, r.bottom() - 1);
                    hline(light, r.bottom());
                }
                if (pos == QStyleOptionToolBar::End) {
                    hline(mid, r.top());
                    hline(light, r.top() + 1);
                } else {
                    hline(light, r.top());
                }
                break;
            case Qt::LeftToolBarArea:
                if (pos == QStyleOptionToolBar::Middle || pos == QStyleOptionToolBar::End)
                    vline(light, r.left());
                if (pos == QStyleOptionToolBar::End) {
                    vline(mid, r.right() - 1);
                    vline(light, r.right());
                } else {
                    vline(mid, r.right());
                }
                break;
            case Qt::RightToolBarArea:
                if (pos == QStyleOptionToolBar::Middle || pos == QStyleOptionToolBar::End)
                    vline(mid, r.right());
                if (pos == QStyleOptionToolBar::End || pos == QStyleOptionToolBar::OnlyOne) {
                    vline(mid, r.left());
                    vline(light, r.left() + 1);
                } else {
                    vline(light, r.left());
                }
                break;
            default: break;
            }
            return;
        }
        break;
    case CE_ShapedFrame:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3) {
            const bool ignore = widget && widget->property("IgnoreScale").toBool();
            // Line widths follow the interface scale by rounding, so a width of 1 stays 1 at 1.25
            // and becomes 2 at 1.5. A widget whose IgnoreScale property is true keeps its widths
            // as given.
            const int lw = ignore ? frame->lineWidth : qRound(frame->lineWidth * s);
            const int mlw = ignore ? frame->midLineWidth : qRound(frame->midLineWidth * s);
            const bool sunken = option->state & State_Sunken;
            // A frame that is neither sunken nor raised is drawn flat in one colour; the others
            // use Qt's shading functions, where `sunken` reverses the light and the dark side.
            const bool plain = !sunken && !(option->state & State_Raised);
            const QColor plainColour = pal.color(QPalette::Active, QPalette::Midlight);
            switch (frame->frameShape) {
            case QFrame::Box:
                if (plain)
                    qDrawPlainRect(painter, r, plainColour, lw);
                else
                    qDrawShadeRect(painter, r, pal, sunken, lw, mlw);
                return;
            case QFrame::Panel:
                if (plain)
                    qDrawPlainRect(painter, r, plainColour, lw);
                else
                    qDrawShadePanel(painter, r, pal, sunken, lw);
                return;
            case QFrame::WinPanel:
                if (plain)
                    qDrawPlainRect(painter, r, plainColour, lw);
                else
                    qDrawWinPanel(painter, r, pal, sunken);
                return;
            case QFrame::HLine:
            case QFrame::VLine: {
                QPoint p1, p2;
                if (frame->frameShape == QFrame::HLine) {
                    p1 = QPoint(r.left(), r.top() + r.height() / 2);
                    p2 = QPoint(r.right() + 1, p1.y());
                } else {
                    p1 = QPoint(r.left() + r.width() / 2, r.top());
                    p2 = QPoint(p1.x(), r.bottom() + 1);
                }
                if (plain) {
                    painter->setPen(QPen(plainColour, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                    painter->drawLine(p1, p2);
                } else {
                    qDrawShadeLine(painter, p1, p2, pal, sunken, lw, mlw);
                }
                return;
            }
            case QFrame::StyledPanel:
                if (widget)
                    widget->style()->drawPrimitive(PE_Frame, option, painter, widget);
                else
                    proxy()->drawPrimitive(PE_Frame, option, painter, widget);
                return;
            default: return;
            }
        }
        break;
    case CE_ItemViewItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && item->version >= 4) {
            QStyleOptionViewItem copy(*item);
            // When an icon has no picture for the Selected mode, Qt generates a tinted one. The
            // normal pictures are therefore registered for that mode too, and icons keep their
            // colours in a selected row. The work is done on a copy that detaches on the first
            // addPixmap, so the icon held by the option is not altered; an icon that reports no
            // sizes stays as it was.
            if (!item->icon.isNull()) {
                QIcon icon = item->icon;
                for (const QSize& size : item->icon.availableSizes(QIcon::Normal, QIcon::Off))
                    icon.addPixmap(item->icon.pixmap(size, QIcon::Normal, QIcon::Off), QIcon::Selected, QIcon::Off);
                copy.icon = icon;
            }
            QCommonStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    default: break;
    }
    // Reached by elements the switch does not know and by those whose option had an unexpected
    // type or version. The light guard is still in force here.
    QCommonStyle::drawControl(element, option, painter, widget);
}

// Splits the bar into its parts and sends each to drawControl through proxy(). One option copy is
// reused for all parts, so its rectangle and state are set anew in every round.
void ZorpaStyle::DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const
{
    QStyleOptionSlider copy(*option);
    // A bar with nothing to scroll looks disabled even when its widget is enabled. The changed
    // state is kept in `base`, from which every part starts.
    if (copy.minimum == copy.maximum)
        copy.state &= ~State_Enabled;
    const State base = copy.state;
    // The order is the painting order: the slider comes last and so lies over the page areas.
    static const struct
    {
        SubControl sc;
        ControlElement ce;
    } kParts[] = {{SC_ScrollBarSubLine, CE_ScrollBarSubLine}, {SC_ScrollBarAddLine, CE_ScrollBarAddLine},
                  {SC_ScrollBarSubPage, CE_ScrollBarSubPage}, {SC_ScrollBarAddPage, CE_ScrollBarAddPage},
                  {SC_ScrollBarFirst, CE_ScrollBarFirst},     {SC_ScrollBarLast, CE_ScrollBarLast},
                  {SC_ScrollBarSlider, CE_ScrollBarSlider}};
    for (const auto& part : kParts) {
        if (!(option->subControls & part.sc))
            continue;
        // Every part's rectangle comes from the whole bar, with the state of
        // the copy (a bar without range is disabled).
        QStyleOptionSlider whole(copy);
        whole.rect = option->rect;
        whole.state = base;
        copy.rect = proxy()->subControlRect(CC_ScrollBar, &whole, part.sc, widget);
        if (!copy.rect.isValid())
            continue;
        copy.state = base;
        // Hover and pressed belong to the bar as a whole in the option; just the part under the
        // pointer may keep them, otherwise all buttons would light up together.
        if (!(option->activeSubControls & part.sc))
            copy.state &= ~(State_Sunken | State_MouseOver);
        proxy()->drawControl(part.ce, &copy, painter, widget);
    }
}

// Paints tick marks, groove and handle in this order, so the handle covers the groove and the
// marks never cover either. Each part is painted only when its subControls bit is set.
void ZorpaStyle::DrawSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const
{
    PainterStateGuard guard(painter);
    const QPalette& pal = option->palette;
    const double s = scale;
    const ExtendedPalette* ext = GetExtendedPalette();
    const QRect g = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    const int t = pixelMetric(PM_SliderTickmarkOffset, option, widget);
    const bool hot = (option->state & State_MouseOver) && (option->activeSubControls & SC_SliderHandle);
    const bool pressed = (option->state & State_Sunken) && (option->activeSubControls & SC_SliderHandle);
    const bool enabled = option->state & State_Enabled;
    const bool horizontal = option->orientation == Qt::Horizontal;
    if ((option->subControls & SC_SliderTickmarks) && t > 0) {
        const int len = pixelMetric(PM_SliderLength, option, widget);
        const int available = pixelMetric(PM_SliderSpaceAvailable, option, widget);
        const int fudge = len / 2;
        // Without an explicit tick interval the single step is used, unless two neighbouring ticks
        // would be less than 3 pixels apart; then the page step is taken. With a range of 1000 on
        // 200 pixels a step of 1 moves by 0 pixels, so the page step applies. The later max keeps
        // the loop advancing if that is 0 as well.
        int interval = option->tickInterval;
        if (interval < 1) {
            interval = option->singleStep;
            if (sliderPositionFromValue(option->minimum, option->maximum, interval, available) -
                    sliderPositionFromValue(option->minimum, option->maximum, 0, available) <
                3)
                interval = option->pageStep;
        }
        interval = std::max(interval, 1);
        const QColor tick = ext->Color(NavigatorTicks, QColor(179, 179, 179));
        const QColor blend = pal.color(QPalette::Window);
        const qint64 range = qint64(option->maximum) - option->minimum;
        // The counter is 64-bit so that adding the interval near the largest int cannot wrap. It
        // runs to one past the maximum and the value is clamped, which gives a range like 0 to 99
        // its last tick: with interval 10, v = 100 is drawn at 99.
        for (qint64 v = option->minimum; v <= qint64(option->maximum) + 1; v += interval) {
            const int vc = int(std::min<qint64>(v, option->maximum));
            // The ticks grow from the minimum to the maximum like a wedge: `exact` is the length
            // taken off the outer end. With t = 9 and scale 1 it is 6 at the minimum, which leaves
            // no length, 4.5 at a quarter of the range and 0 at the maximum.
            const double exact = range ? (t - 3 * s) * double(option->maximum - vc) / double(range) : 0.0;
            const int whole = int(exact);
            // Slider positions refer to the handle's near edge, so half the handle length is added
            // to put the tick under its centre.
            int pos = sliderPositionFromValue(option->minimum, option->maximum, vc, available) + fudge +
                      (horizontal ? g.left() : g.top());
            auto draw = [&](QPoint a, QPoint b) {
                painter->setPen(tick);
                painter->drawLine(a, b);
                // The lost fraction of a pixel is shown as a blend on the outermost point. For 4.5
                // the line ends after 4 and that point is half window colour and half tick colour,
                // which keeps the wedge smooth.
                painter->setPen(MixColors(blend, tick, int((exact - whole) * 100)));
                painter->drawPoint(b);
            };
            if (horizontal) {
                if (option->tickPosition & QSlider::TicksAbove)
                    draw(QPoint(pos, int(g.top() - 3 * s)), QPoint(pos, g.top() - t + whole));
                if (option->tickPosition & QSlider::TicksBelow)
                    draw(QPoint(pos, int(g.bottom() + 3 * s)), QPoint(pos, g.bottom() + t - whole));
            } else {
                if (option->tickPosition & QSlider::TicksLeft)
                    draw(QPoint(int(g.left() - 3 * s), pos), QPoint(g.left() - t + whole, pos));
                if (option->tickPosition & QSlider::TicksRight)
                    draw(QPoint(int(g.right() + 3 * s), pos), QPoint(g.right() + t - whole, pos));
            }
            if (interval == 1 && v == qint64(option->maximum) + 1)
                break;
        }
    }
    if (option->subControls & SC_SliderGroove) {
        QBrush brush = pal.button();
        // The program's own slider option is recognised by its version alone, and the static_cast
        // relies on that: an option with this version or a higher one must be a
        // StyleOptionGeneralSlider. Its solid transparent brush counts as "not set" and leaves the
        // normal button colour.
        if (option->version >= StyleOptionGeneralSlider::Version) {
            const auto* general = static_cast<const StyleOptionGeneralSlider*>(option);
            if (!(general->grooveBrush.style() == Qt::SolidPattern && general->grooveBrush.color() == Qt::transparent))
                brush = general->grooveBrush;
        }
        painter->setBrush(brush);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->drawRect(g.adjusted(0, 0, -1, -1));
    }
    if (option->subControls & SC_SliderHandle) {
        QColor frame = ext->Color(SliderFrame, pal.color(QPalette::Active, QPalette::Mid));
        // A disabled handle has a frame mixed with a quarter of the window colour and a fill less
        // light than usual, and it does not react to the pointer.
        if (!enabled)
            frame = MixColors(frame, pal.color(QPalette::Active, QPalette::Window), 75);
        QColor fill = pal.color(QPalette::Button).lighter(enabled ? 120 : 105);
        if (enabled && hot)
            fill = fill.lighter(pressed ? 120 : 110);
        const QRect h = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
        // The handle's rectangle has the full thickness of the slider, but the drawn handle is
        // narrower. With a thickness of 20 and a control thickness of 14, 3 pixels are left free
        // at the top and at the bottom.
        const int inset =
            (pixelMetric(PM_SliderThickness, option, widget) - pixelMetric(PM_SliderControlThickness, option, widget)) /
            2;
        const QRect hr(QPoint(h.left(), h.top() + inset), QPoint(h.right() - 1, h.bottom() - inset - 1));
        painter->setPen(frame);
        painter->setBrush(fill);
        painter->drawRect(hr);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        const int half = int(0.5 * s), gap = int(2 * s);
        if (horizontal) {
            const int c = (hr.left() + hr.right()) / 2 + 1;
            for (int x : {c, c + gap, c - gap})
                painter->drawLine(x, hr.top() + half + 1, x, hr.bottom() - half);
        } else {
            const int c = (hr.top() + hr.bottom()) / 2 + 1;
            for (int y : {c, c + gap, c - gap})
                painter->drawLine(hr.left() + half + 1, y, hr.right() - half, y);
        }
    }
}

namespace {

// Draws one of the two handles of the dual slider with the same colours and grip as DrawSlider,
// but from flags instead of an option, since each handle has its own hover and pressed state. It
// works in the rectangle exactly as given and changes pen and brush, so the caller's guard must
// still be in force.
void DrawSliderHandle(const ZorpaStyle* style, QPainter* painter, const QPalette& pal, const QRect& rect, bool enabled,
                      bool hover, bool pressed)
{
    const QColor frame = style->GetExtendedPalette()->Color(SliderFrame, pal.color(QPalette::Active, QPalette::Mid));
    QColor fill = pal.color(QPalette::Button).lighter(enabled ? 120 : 105);
    if (hover && enabled)
        fill = fill.lighter(pressed ? 120 : 110);
    const double c0 = CurrentStyleScale();
    const int gap = int(2 * c0), half = int(0.5 * c0);
    painter->setPen(frame);
    painter->setBrush(fill);
    painter->drawRect(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1)));
    painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
    const int c = (rect.left() + rect.right() - 1) / 2 + 1;
    for (int x : {c, c + gap, c - gap})
        painter->drawLine(x, rect.top() + half + 1, x, rect.bottom() - 1 - half);
}

} // namespace

// Paints the program's own complex controls, one block for each, with QCommonStyle for the rest. A
// block whose record is missing returns without painting. Some blocks draw from 0,0 and not from
// the option's corner, which expects a rectangle that starts at the widget's origin.
void ZorpaStyle::DrawCustomComplex(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    PainterStateGuard guard(painter);
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const ExtendedPalette* ext = GetExtendedPalette();
    const QPen midlight(pal.color(QPalette::Active, QPalette::Midlight));
    if (control == CC_IconButton) {
        const auto* news = OwnOption<NewsButtonOption>(option);
        if (!news || news->icon.isNull())
            return;
        // Disabled goes before pressed and pressed before hovered. The blink flag switches between
        // the On and the Off pictures of the same icon, so blinking needs just a repaint with the
        // flag changed.
        const QIcon::Mode mode = !(option->state & State_Enabled)    ? QIcon::Disabled
                                 : news->down                        ? QIcon::Selected
                                 : (option->state & State_MouseOver) ? QIcon::Active
                                                                     : QIcon::Normal;
        news->icon.paint(painter, r, Qt::AlignCenter, mode, news->blink ? QIcon::On : QIcon::Off);
        return;
    }
    if (control == CC_DockItemLines) {
        // The main window's item lines need the main window's items, which
        // this library does not know; the record is accepted and nothing drawn.
        return;
    }
    if (control == CC_LineDockFrame) {
        const auto* dock = OwnOption<StyleOptionLineDock>(option);
        if (!dock)
            return;
        painter->setPen(midlight);
        const int x2 = r.right(), y2 = r.bottom();
        auto top = [&] { painter->drawLine(0, 0, x2, 0); };
        auto bottom = [&] { painter->drawLine(0, y2, x2, y2); };
        auto left = [&] { painter->drawLine(0, 0, 0, y2); };
        auto right = [&] { painter->drawLine(x2, 0, x2, y2); };
        // A dock at the left or right side always has its top and bottom line, and a line at a
        // side only where a margin leaves space for it; docks at the top and bottom work the other
        // way round. An area that is none of the four gets the two side lines.
        switch (dock->side) {
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            top();
            bottom();
            if (dock->margins.left() > 0)
                left();
            if (dock->margins.right() > 0)
                right();
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            left();
            right();
            if (dock->margins.top() > 0)
                top();
            if (dock->margins.bottom() > 0)
                bottom();
            break;
        default:
            left();
            right();
            break;
        }
        return;
    }
    if (control == CC_InsetFrame) {
        painter->setPen(midlight);
        // Drawn one pixel inside the rectangle on all sides: for columns 0 to 99 the lines are at
        // 1 and 98, and the outermost ring stays untouched.
        painter->drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 2, r.bottom() - 2)));
        return;
    }
    if (control == CC_HeaderBar) {
        const auto* header = OwnOption<HeaderBarOption>(option);
        if (!header)
            return;
        const int h = header->headerHeight, x2 = r.right();
        painter->setPen(midlight);
        painter->drawLine(0, 0, x2, 0);
        // With a header height of 24 the first line is row 0, the fill covers rows 1 to 22, and
        // the dark line then overwrites row 22. The max keeps the height from becoming negative
        // for headers lower than 2. A header without a colour of its own uses the active window
        // brush.
        painter->fillRect(QRect(0, 1, r.width() - 1, std::max(0, h - 2)),
                          header->ownColor ? QBrush(header->color) : pal.brush(QPalette::Active, QPalette::Window));
        painter->setPen(ext->Color(TabLineHighlight, pal.color(QPalette::Dark)));
        painter->drawLine(0, h - 2, x2, h - 2);
        painter->setPen(midlight);
        if (!header->bottomLine)
            painter->drawLine(0, r.bottom(), x2, r.bottom());
        // Only mode 1 has its title painted here. The font is put back by hand because the light
        // guard does not cover it.
        if (header->titleMode == 1) {
            const QFont saved = painter->font();
            QFont bold = saved;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(pal.color(QPalette::WindowText));
            painter->drawText(QRect(11, 0, r.width() - 11, std::max(0, h - 2)), Qt::AlignLeft | Qt::AlignVCenter,
                              header->title);
            painter->setFont(saved);
        }
        return;
    }
    if (control == CC_ColorPairLarge || control == CC_ColorPairSmall) {
        const auto* pair = OwnOption<ColorPairOption>(option);
        if (!pair)
            return;
        const bool large = control == CC_ColorPairLarge;
        // The large and the small pair differ only in the sub-element rectangles they ask for; the
        // painting below is the same for both.
        const QRect back = subElementRect(large ? SE_ColorPairBack : SE_ColorPairSmallBack, option, widget);
        const QRect front = subElementRect(large ? SE_ColorPairFront : SE_ColorPairSmallFront, option, widget);
        const QRect markFront =
            subElementRect(large ? SE_ColorPairMarkFront : SE_ColorPairSmallMarkFront, option, widget);
        const QRect markBack = subElementRect(large ? SE_ColorPairMarkBack : SE_ColorPairSmallMarkBack, option, widget);
        painter->setBrush(pair->back);
        painter->drawRect(back);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(ext->Color(WindowBase));
        painter->drawRect(back.adjusted(1, 1, -1, -1));
        painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The front swatch may overlap the back one, so it comes second and gets a black line
        // around its white one, which separates it from any colour behind it. The two small marks
        // follow in opposite colours, white on black and black on white.
        painter->drawRect(front.adjusted(-1, -1, 1, 1));
        painter->setPen(Qt::white);
        painter->setBrush(pair->front);
        painter->drawRect(front);
        painter->setPen(Qt::black);
        painter->setBrush(Qt::white);
        painter->drawRect(markFront);
        painter->setPen(Qt::white);
        painter->setBrush(Qt::black);
        painter->drawRect(markBack);
        return;
    }
    if (control == CC_ColorSlider) {
        const auto* slider = OwnOption<StyleOptionColorSlider>(option);
        if (!slider)
            return;
        const int m = slider->halfHandle;
        const QRect c = widget ? widget->contentsRect() : r;
        const int thickness = pixelMetric(PM_SliderControlThickness, option, widget);
        const int top = c.top() + (c.height() - thickness + 1) / 2;
        // The groove is shorter than the contents by half a handle at each end. With handleOffset
        // 0 the handle's middle lies at c.left() + m, exactly where the groove starts, so the
        // handle can reach both ends without leaving the widget.
        const QRect groove(QPoint(c.left() + m, top), QPoint(c.right() - m, top + thickness - 1));
        painter->fillRect(groove, slider->grooveBrush);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        // Moves the outline to one pixel outside the groove on all four sides, so it does not
        // cover the end colours of the gradient or fill.
        painter->drawRect(groove.adjusted(-1, -1, 0, 0));
        PainterStateGuard full(painter, true);
        painter->setPen(QPen(ext->Color(RGBSliderHandleColor, pal.color(QPalette::Dark)), 1.1));
        painter->setBrush(Qt::white);
        painter->setRenderHint(QPainter::Antialiasing);
        const int p = c.left() + slider->handleOffset;
        const int y = groove.top() - 1 - int(CurrentStyleScale());
        // The handle is a diamond 2m wide and high that starts a little above the groove. With m =
        // 6, p = 10 and y = 5 its corners are 16,5, 10,11, 16,17 and 22,11.
        painter->drawPolygon(
            QPolygon({QPoint(p + m, y), QPoint(p, y + m), QPoint(p + m, y + 2 * m), QPoint(p + 2 * m, y + m)}),
            Qt::OddEvenFill);
        return;
    }
    if (control == CC_DualSlider) {
        const auto* dual = OwnOption<StyleOptionDualSlider>(option);
        if (!dual)
            return;
        const int i = int(CurrentStyleScale());
        const int top = r.top() + i, bottom = r.bottom() - i;
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBrush(pal.button());
        painter->drawRect(QRect(QPoint(r.left(), top), QPoint(r.right() - 1, bottom - 1)));
        QColor middle = ext->Color(DualSliderMiddleArea, pal.color(QPalette::Dark));
        if (dual->anyHovered)
            middle = middle.lighter(dual->anyPressed ? 130 : 120);
        painter->setPen(Qt::NoPen);
        painter->setBrush(middle);
        const int o = dual->verticalOffset;
        // The range between the two positions, kept one row inside the frame at the top and the
        // bottom. There is no pen, so the rectangle covers exactly its own pixels and not one
        // more.
        painter->drawRect(QRect(QPoint(r.left() + dual->leftPos, top + o + 1),
                                QPoint(r.left() + dual->rightPos - 1, top + o + (bottom - top + 1) - 2)));
        const int w = dual->handleBefore + dual->handleAfter, a = dual->handleBefore;
        const int m = IsModernStyle() ? 1 : 0;
        const bool enabled = option->state & State_Enabled;
        // Each handle is unequal around its position, and the right one mirrors the left. With 3
        // before and 7 after, the handle for position 50 covers 47 to 56, and the one for position
        // 120 covers 114 to 123. The modern styles move the left handle by one pixel.
        const int x1 = r.left() + dual->leftPos - a + m;
        DrawSliderHandle(this, painter, pal, QRect(QPoint(x1, top), QPoint(x1 + w - 1, bottom)), enabled,
                         dual->leftHovered, dual->leftPressed);
        const int x2 = r.left() + dual->rightPos - (w - a) + 1;
        // Drawn after the left handle, so it lies on top where the two meet.
        DrawSliderHandle(this, painter, pal, QRect(QPoint(x2, top), QPoint(x2 + w - 1, bottom)), enabled,
                         dual->rightHovered, dual->rightPressed);
        return;
    }
    QCommonStyle::drawComplexControl(control, option, painter, widget);
}

// Renders the text alone into a transparent image, has a halo made from it and paints that under
// the button's text. drawComplexControl calls it before the text itself, and the placing must
// match what is used there or the halo will not sit behind the letters.
void ZorpaStyle::DrawTextGlow(const QStyleOptionToolButton* option, QPainter* painter, const QWidget* widget,
                              int raise) const
{
    const int g = qRound(5 * scale);
    const QRect r = option->rect;
    if (r.isEmpty())
        return;
    // The image is larger than the button by the glow's reach on each side, so the halo is not cut
    // at the button's edge: at scale 1.5 that is 8 pixels. It is painted back shifted by the same
    // amount.
    QImage text(r.width() + 2 * g, r.height() + 2 * g, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be cleared to transparent before text is
    // drawn on it.
    text.fill(0);
    {
        // The block ends this painter before the image is read for the halo. It starts with
        // default settings, so the font has to be set again.
        QPainter p(&text);
        p.setFont(option->font);
        // The same test and flags as for the raised text in the tool-button case: buttons with a
        // Preferred vertical policy have wrapped, left-aligned text, the others centred text.
        // Change both places together.
        const int flags = widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred
                              ? int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap)
                              : int(Qt::AlignCenter);
        proxy()->drawItemText(&p, QRect(QPoint(g, g - raise), QPoint(g + r.width() - 1, g + r.height() - 1 - raise)),
                              flags, option->palette, true, option->text, QPalette::ButtonText);
    }
    painter->drawImage(QPoint(r.left() - g, r.top() - g),
                       TextGlowHalo(text, g, option->palette.color(QPalette::BrightText)));
}

// Entry point for complex controls. Unlike drawControl, the cases here do not fall back to
// QCommonStyle when the option has the wrong type: they return without painting. Only controls not
// named in the switch reach the common style, under a guard.
void ZorpaStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!option || !painter)
        return;
    // As in drawControl, this has to precede every reading of state and palette, and the unsigned
    // comparison sorts the custom controls behind the standard ones.
    EnabledLookGuard look(option, widget);
    if (unsigned(control) >= unsigned(CC_CustomBase)) {
        DrawCustomComplex(control, option, painter, widget);
        return;
    }
    const QPalette& pal = option->palette;
    const double s = scale;
    const bool enabled = option->state & State_Enabled;
    const bool hover = option->state & State_MouseOver;
    const bool pressedState = option->state & State_Sunken;
    const ExtendedPalette* ext = GetExtendedPalette();
    switch (control) {
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            PainterStateGuard guard(painter);
            const QPen midlight(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setPen(midlight);
            painter->setBrush(pal.base());
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            // Both buttons are painted by the same code, up first. The clip is set to each button
            // in turn, and the rectangles overshoot it at the edge where they meet, so there is no
            // line between them and one frame surrounds the pair.
            for (int up = 1; up >= 0; --up) {
                const SubControl sc = up ? SC_SpinBoxUp : SC_SpinBoxDown;
                if (!(option->subControls & sc))
                    continue;
                const QRect r = subControlRect(CC_SpinBox, option, sc, widget);
                // A button whose step is not possible, for instance at the end of the range, is
                // shown disabled although the box itself is enabled.
                const bool possible =
                    enabled &&
                    (spin->stepEnabled & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled));
                const bool hot = hover && (option->activeSubControls & sc);
                const bool pressed = pressedState && (option->activeSubControls & sc);
                QColor fill = pal.color(QPalette::Shadow);
                if (!possible)
                    fill = fill.darker(120);
                else if (pressed)
                    fill = fill.lighter(130);
                else if (hot)
                    fill = fill.lighter(110);
                QColor arrow = pal.color(possible ? QPalette::Active : QPalette::Disabled, QPalette::BrightText);
                if (possible && hot)
                    arrow = arrow.lighter(pressed ? 130 : 110);
                painter->setClipRect(r);
                painter->setBrush(fill);
                painter->setPen(midlight);
                if (up)
                    painter->drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom())));
                else
                    painter->drawRect(QRect(QPoint(r.left(), r.top() - 1), QPoint(r.right() - 1, r.bottom() - 1)));
                painter->setPen(arrow);
                // The offset moves the tip against the arrow's direction and is truncated towards
                // zero: at scale 1 the up arrow moves by 1 and the down arrow not at all, at scale
                // 2 they move by 2 and 1.
                DrawLineArrow(painter, QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), int(3 * s),
                              up ? int(-1.0 * s) : int(-0.5 * s), up ? 1 : 3);
            }
            return;
        }
        return;
    case CC_ComboBox:
        if (qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            PainterStateGuard guard(painter);
            const QPen midlight(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setPen(midlight);
            painter->setBrush(pal.base());
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            // The arrow button is painted over the frame. Hover and pressed are taken from the
            // whole box and not from the active part, so it reacts wherever the pointer is. Text
            // and icon are not drawn here but by CE_ComboBoxLabel.
            const QRect r = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
            QColor fill = pal.color(QPalette::Shadow);
            if (!enabled)
                fill = fill.darker(120);
            else if (pressedState)
                fill = fill.lighter(130);
            else if (hover)
                fill = fill.lighter(110);
            QColor arrow = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::BrightText);
            if (enabled && hover)
                arrow = arrow.lighter(pressedState ? 130 : 110);
            painter->setBrush(fill);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            painter->setPen(arrow);
            DrawLineArrow(painter, r.center(), int(4 * s), int(2 * s), 3);
            return;
        }
        return;
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            DrawScrollBar(bar, painter, widget);
        return;
    case CC_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            DrawSlider(slider, painter, widget);
        return;
    case CC_ToolButton:
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            const QString shape = ShapeOf(widget);
            const auto* button = qobject_cast<const QToolButton*>(widget);
            // Recognises the scroll buttons Qt places in a tab bar with too many tabs: a tool
            // button with an arrow type whose parent is a QTabBar. A non-null `button` implies a
            // widget, so it can be used without a further test.
            if (button && qobject_cast<const QTabBar*>(widget->parentWidget()) && button->arrowType() != Qt::NoArrow) {
                PainterStateGuard guard(painter);
                const QRect r = option->rect;
                // The longer side ends two pixels early and the shorter one a single pixel. For a
                // button 20 wide the frame covers columns 0 to 18, which leaves one column free
                // before the next button.
                const QRect rr = r.width() >= r.height()
                                     ? QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 2, r.bottom() - 1))
                                     : QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 2));
                const int factor = pressedState ? 120 : 110;
                const QColor background = widget->palette().color(QPalette::Window);
                const QColor fill = enabled && hover ? background.lighter(factor) : background;
                QColor arrow = ext->Color(SliderArrow, pal.color(QPalette::BrightText));
                if (enabled && hover)
                    arrow = arrow.lighter(factor);
                if (!enabled)
                    arrow = MixColors(arrow, background, 50);
                painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
                painter->setBrush(fill);
                painter->drawRect(rr);
                painter->setPen(arrow);
                const int direction = button->arrowType() == Qt::DownArrow    ? 3
                                      : button->arrowType() == Qt::LeftArrow  ? 0
                                      : button->arrowType() == Qt::RightArrow ? 2
                                                                              : 1;
                DrawLineArrow(painter, rr.center(), int(4 * s), int(2 * s), direction);
                return;
            }
            const bool known = shape == QLatin1String("None") || shape == QLatin1String("ToolType") ||
                               shape == QLatin1String("ToolButton") || shape == QLatin1String("AboutButton");
            // Buttons without one of the four known shapes are drawn by QCommonStyle. The hover
            // look comes from a copied option whose text colour is replaced in all palette groups;
            // for a button with a menu inside a bar the Dark role is replaced too.
            if (!known) {
                QStyleOptionToolButton copy(*tool);
                if (enabled && hover) {
                    copy.palette.setBrush(QPalette::All, QPalette::ButtonText, pal.brush(QPalette::HighlightedText));
                    const QString parentShape = widget ? ShapeOf(widget->parentWidget()) : QString();
                    if ((tool->features & QStyleOptionToolButton::HasMenu) &&
                        (parentShape == QLatin1String("TopBar") || parentShape == QLatin1String("ToolBar")))
                        copy.palette.setBrush(QPalette::All, QPalette::Dark, pal.brush(QPalette::HighlightedText));
                }
                PainterStateGuard guard(painter);
                QCommonStyle::drawComplexControl(control, &copy, painter, widget);
                return;
            }
            PainterStateGuard guard(painter);
            // A null icon reports an invalid size. The large request only serves to find out
            // whether there is a picture; nothing is drawn in that size.
            const bool hasIcon = tool->icon.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off).isValid();
            const bool plainShape = shape == QLatin1String("None") || shape == QLatin1String("AboutButton");
            // Two shapes have no button panel as long as they show an icon or a text; they fill
            // their background only if the widget asks for it. Without any content they get the
            // panel like the other shapes, so the button stays visible.
            if (plainShape && (hasIcon || !tool->text.isEmpty())) {
                if (widget && widget->autoFillBackground())
                    painter->fillRect(option->rect, widget->palette().window());
            } else {
                proxy()->drawPrimitive(PE_PanelButtonTool, option, painter, widget);
            }
            const bool textOnly = tool->toolButtonStyle == Qt::ToolButtonTextOnly;
            // Text-only buttons of the None shape have their text lifted slightly, by 1 pixel at
            // scale 1, 2 at 1.5 and 3 at 2. The glow receives the same value so that both stay
            // aligned.
            const int raise = (textOnly && shape == QLatin1String("None")) ? qRound(1.4 * s) : 0;
            // The glow has to be painted before the text, which would otherwise disappear under
            // the halo.
            if (textOnly && shape == QLatin1String("None") && enabled && hover && !tool->text.isEmpty())
                DrawTextGlow(tool, painter, widget, raise);
            if (!textOnly && !tool->icon.isNull()) {
                // Pressed counts only while the pointer is over the button, so dragging away from
                // it shows the normal picture again.
                const QIcon::Mode mode = !enabled                  ? QIcon::Disabled
                                         : (hover && pressedState) ? QIcon::Selected
                                         : hover                   ? QIcon::Active
                                                                   : QIcon::Normal;
                tool->icon.paint(painter, option->rect, Qt::AlignCenter, mode,
                                 (option->state & State_On) ? QIcon::On : QIcon::Off);
            }
            if (tool->toolButtonStyle != Qt::ToolButtonIconOnly && !tool->text.isEmpty()) {
                const QFont saved = painter->font();
                painter->setFont(tool->font);
                if (shape == QLatin1String("AboutButton")) {
                    // The text of this shape is white whatever the palette says, set in a copy of
                    // the palette because drawItemText chooses its colour by role. It stands 10
                    // scaled pixels above the lower edge.
                    QPalette white = pal;
                    white.setColor(QPalette::All, QPalette::ButtonText, Qt::white);
                    const QRect r = option->rect;
                    proxy()->drawItemText(
                        painter, QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom() - int(10 * s))),
                        Qt::AlignHCenter | Qt::AlignBottom, white, enabled, tool->text, QPalette::ButtonText);
                } else {
                    int flags = tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? int(Qt::AlignBottom)
                                                                                     : int(Qt::AlignCenter);
                    QRect r = option->rect;
                    if (raise) {
                        r.translate(0, -raise);
                        if (widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred)
                            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
                    }
                    proxy()->drawItemText(painter, r, flags, pal, enabled, tool->text, QPalette::ButtonText);
                }
                painter->setFont(saved);
            }
            if (tool->features & QStyleOptionToolButton::HasMenu) {
                State state = option->state;
                // An auto-raise button without the pointer on it loses its raised state, so the
                // menu part shows no panel at rest. When the menu part is the active one it is
                // drawn pressed.
                if ((state & State_AutoRaise) && !hover)
                    state &= ~State_Raised;
                if (option->activeSubControls & SC_ToolButtonMenu)
                    state |= State_Sunken;
                if (option->subControls & SC_ToolButtonMenu) {
                    QStyleOption menu;
                    menu.palette = pal;
                    menu.state = state;
                    menu.direction = option->direction;
                    menu.rect = subControlRect(CC_ToolButton, option, SC_ToolButtonMenu, widget);
                    // The separate menu part gets a panel only in a state that would show one, but
                    // its arrow always. The rectangle is made smaller after the panel, so the
                    // arrow stands inside the edge.
                    if (state & (State_Sunken | State_On | State_Raised))
                        proxy()->drawPrimitive(PE_PanelButtonTool, &menu, painter, widget);
                    menu.rect.adjust(1, 1, -1, 0);
                    proxy()->drawPrimitive(PE_IndicatorArrowDown, &menu, painter, widget);
                } else if (shape != QLatin1String("None")) {
                    const int m = pixelMetric(PM_MenuButtonIndicator, option, widget);
                    const int k = int(6 * s);
                    QStyleOptionToolButton copy(*tool);
                    copy.state = state;
                    // With no separate menu part a small arrow marks the lower right corner. With
                    // an indicator of 12 and scale 1, k is 6, so the square has a side of 6,
                    // starts 5 pixels before the last column and ends on it.
                    copy.rect = QRect(option->rect.right() + 1 + k - m, option->rect.height() + k - m, m - k, m - k);
                    proxy()->drawPrimitive(PE_IndicatorArrowDown, &copy, painter, widget);
                }
            }
            return;
        }
        return;
    case CC_GroupBox:
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            // Both rectangles are needed for the gap in the frame as well as for the painting of
            // label and check box, so they are computed once from the original option.
            const QRect label = proxy()->subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
            const QRect check = proxy()->subControlRect(CC_GroupBox, option, SC_GroupBoxCheckBox, widget);
            if (option->subControls & SC_GroupBoxFrame) {
                PainterStateGuard guard(painter);
                QStyleOptionFrame frame;
                // Copies just the common part: state, direction, rectangle, metrics and palette.
                // Type and version are not copied by this operator, so the new option is still
                // recognised as a frame option. The focus rectangle and the check box below use
                // the same means.
                frame.QStyleOption::operator=(*option);
                frame.features = box->features;
                frame.lineWidth = box->lineWidth;
                frame.midLineWidth = box->midLineWidth;
                frame.rect = proxy()->subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
                QRegion region(option->rect);
                if (!box->text.isEmpty()) {
                    // The frame is interrupted behind the title. With a check box the gap covers
                    // both and 4 pixels more at the label's leading side. A box without a title
                    // has no gap, even if it has a check box. The guard ends with this block and
                    // removes the clip, otherwise the title would be clipped away.
                    QRect cut = label;
                    if (option->subControls & SC_GroupBoxCheckBox) {
                        cut = cut.united(check);
                        if (option->direction == Qt::RightToLeft)
                            cut.setRight(cut.right() + 4);
                        else
                            cut.setLeft(cut.left() - 4);
                    }
                    region -= cut;
                }
                painter->setClipRegion(region);
                proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
            }
            if ((option->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
                PainterStateGuard full(painter, true);
                // A valid text colour of the option is set as the pen, and NoRole then keeps the
                // palette from replacing it. An invalid one means the normal window text colour.
                const bool ownColour = box->textColor.isValid();
                if (ownColour)
                    painter->setPen(box->textColor);
                QFont font = widget ? widget->font() : painter->font();
                font.setWeight(QFont::Bold);
                painter->setFont(font);
                int flags = int(box->textAlignment) | Qt::TextShowMnemonic | Qt::AlignHCenter;
                if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
                    flags |= Qt::TextHideMnemonic;
                proxy()->drawItemText(painter, label, flags, pal, enabled, box->text,
                                      ownColour ? QPalette::NoRole : QPalette::WindowText);
                if (option->state & State_HasFocus) {
                    QStyleOptionFocusRect focus;
                    focus.QStyleOption::operator=(*option);
                    focus.rect = label;
                    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
                }
            }
            if (option->subControls & SC_GroupBoxCheckBox) {
                QStyleOptionButton button;
                button.QStyleOption::operator=(*option);
                button.rect = check;
                proxy()->drawPrimitive(PE_IndicatorCheckBox, &button, painter, widget);
            }
            return;
        }
        return;
    default: break;
    }
    PainterStateGuard guard(painter);
    QCommonStyle::drawComplexControl(control, option, painter, widget);
}

// Entry for widgets that must draw one of the program's own controls whatever style is installed.
// The cast to BaseStyle tells whether the given style knows them; a null style takes the same way
// as a foreign one.
void DrawOwnComplexControl(const QStyle* style, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                           QPainter* painter, const QWidget* widget)
{
    if (!style || !dynamic_cast<const BaseStyle*>(style)) {
        // Made once on the GUI thread and owned by the application.
        static QPointer<ZorpaStyle> classic;
        // The pointer is guarded, so it turns null when the application object deletes its
        // children. A later call, for example under a new application object, then builds another
        // style instead of using the deleted one.
        if (!classic) {
            classic = new ZorpaStyle();
            classic->setParent(QCoreApplication::instance());
        }
        style = classic.data();
    }
    style->drawComplexControl(control, option, painter, widget);
}

} // namespace Zorpa::Style
