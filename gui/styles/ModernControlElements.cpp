// Control elements of the modern style: push-button labels, tabs, menu and
// menu-bar items, header sections, the scroll-bar handle, combo-box labels,
// item-view items, shaped frames and the own panels, colour button and
// styled tab. Every other element is the classic style's.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>
#include <QTextOption>
#include <qdrawutil.h>

namespace Zorpa::Style {

namespace {

// A null object or an unset property gives an empty string, which equals none of the shape names
// compared below, so callers need no test of their own.
QString ShapeOf(const QObject* object) { return object ? object->property("zorpaShape").toString() : QString(); }

// A null object or an unset property reads as false, so a caller can pass widget->parentWidget()
// without checking it first.
bool Flag(const QObject* object, const char* name) { return object && object->property(name).toBool(); }

// A soft shadow outside rect's right and bottom edges, depth pixels deep,
// fading from strength to nothing.
void DrawBoxShadow(QPainter* painter, const QRect& rect, int depth, int radius, double strength)
{
    Q_UNUSED(radius);
    for (int i = 1; i <= depth; ++i) {
        QColor c(Qt::black);
        // The alpha falls by equal steps and the outermost line is still faintly visible. With
        // depth 4 and strength 0.3 the four lines get 0.24, 0.18, 0.12 and 0.06.
        c.setAlphaF(strength * (depth - i + 1) / (depth + 1));
        painter->setPen(c);
        // The vertical line owns the corner pixel at (right + i, bottom + i), and the horizontal
        // one below stops a pixel short of it. The colour is translucent, so a pixel painted by
        // both would come out darker than the rest of its line.
        painter->drawLine(rect.right() + i, rect.top() + depth, rect.right() + i, rect.bottom() + i);
        painter->drawLine(rect.left() + depth, rect.bottom() + i, rect.right() + i - 1, rect.bottom() + i);
    }
}

// QTabBar::Shape lists the four rounded shapes first and then the four triangular ones in the same
// order, so the remainder drops the difference between them. TriangularWest, for example, is 6 and
// gives 2, the same as RoundedWest.
int TabSide(QTabBar::Shape shape) { return int(shape) % 4; } // 0 north, 1 south, 2 west, 3 east

} // namespace

// A widget's own ActiveTabColor property wins over the extended palette. The tab's shape and its
// label both ask here, so the label's text colour is picked against the fill that was really
// painted behind it.
QColor ModernStyle::SelectedTabFill(const QWidget* widget, const QPalette& palette) const
{
    const QVariant v = widget ? widget->property("ActiveTabColor") : QVariant();
    if (v.isValid())
        return v.value<QColor>();
    return GetExtendedPalette()->Color(ActiveTabHeaderColor, palette.color(QPalette::Dark));
}

// Each case below returns by itself, and only elements without a case reach ZorpaStyle at the end.
// Most cases cast the option to the type they need and draw nothing when the cast fails or the
// version is too low, so a wrong option gives a blank element and not the base style's drawing.
void ModernStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (!painter)
        return;
    // This element is handled before the option test because it reads only the widget; it can
    // therefore be drawn with a null option.
    if (element == CE_PopupPanel) {
        if (!widget)
            return;
        PainterStateSaver saver(painter);
        const int W = widget->width(), H = widget->height();
        // QRect built from two points includes both corners, so the panel covers columns 0 to W -
        // 5 and leaves four columns and rows for the shadow. With a width of 100 the panel ends at
        // column 95 and the shadow fills 96 to 99. The inset here and the shadow depth must change
        // together.
        const QRect R(QPoint(0, 0), QPoint(W - 5, H - 5));
        DrawBoxShadow(painter, R, 4, 6, 0.3);
        painter->setPen(StyleColor(WindowBorder));
        painter->setBrush(StyleColor(ViewportBackground));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(QRectF(0.5, 0.5, W - 5, H - 5), 6, 6);
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    if (!option)
        return;
    // The arrow buttons at the ends of a scroll bar are left blank on purpose of this return:
    // without it they would fall through to ZorpaStyle's drawing.
    if (element == CE_ScrollBarAddLine || element == CE_ScrollBarSubLine)
        return;
    EnabledLookGuard look(option, widget);
    // Pen, brush and clip are the caller's again after every element (the
    // combo-box label's clip too).
    PainterStateSaver keep(painter);
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const ExtendedPalette* ext = GetExtendedPalette();
    const bool enabled = option->state & State_Enabled;
    // x2 and y2 are the last column and row inside the rectangle, not one past it: for a rectangle
    // at x 10 with width 100, x2 is 109. The added or subtracted ones in the cases below depend on
    // this.
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom(), w = r.width(), h = r.height();
    // The switch runs on the unsigned value because it mixes Qt's elements with the style's own
    // ones, such as CE_ToolBarPanel and CE_StyledTab, which are not in Qt's enumeration.
    switch (uint(element)) {
    case CE_PushButtonLabel: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button || button->version < 1)
            return;
        QRect T(QPoint(x1, y1 - 1), QPoint(x2, y2));
        int f = Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (ShapeOf(widget) == QLatin1String("PushWrapText"))
            f |= Qt::TextWordWrap;
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            f |= Qt::TextHideMnemonic;
        // The icon and the text move by this same offset while the button is pressed. State_On
        // counts as pressed too, so a checked button keeps its label shifted.
        const QPoint shift(pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                           pixelMetric(PM_ButtonShiftVertical, option, widget));
        const bool down = option->state & (State_Sunken | State_On);
        if (!button->icon.isNull()) {
            // The Active icon is tied to keyboard focus here, not to the mouse being over the
            // button; a disabled button ignores focus.
            const QIcon::Mode mode = !enabled                           ? QIcon::Disabled
                                     : (option->state & State_HasFocus) ? QIcon::Active
                                                                        : QIcon::Normal;
            const QIcon::State state = (option->state & State_On) ? QIcon::On : QIcon::Off;
            const QPixmap pixmap =
                button->icon.pixmap(widget ? widget->window()->windowHandle() : nullptr, button->iconSize, mode, state);
            // A pixmap's width and height are in device pixels while the layout is in logical
            // ones. A 32 pixel wide pixmap with ratio 2 therefore takes 16 units of the button.
            const double ratio = pixmap.devicePixelRatioF() > 0 ? pixmap.devicePixelRatioF() : 1.0;
            const int pw = pixmap.isNull() ? 0 : int(pixmap.width() / ratio);
            const int ph = pixmap.isNull() ? 0 : int(pixmap.height() / ratio);
            // In 64 bits: a text's bounding width may be anything Qt answers.
            qint64 labelWidth = pw;
            if (!button->text.isEmpty())
                labelWidth += qint64(painter->fontMetrics().boundingRect(r, f, button->text).width()) + 4;
            // Icon, gap of 4 and text are centred as one block, and the text rectangle then starts
            // where the block's text part begins. For a button 100 wide at x 0 with a 16 wide icon
            // and 40 wide text, the block is 60, the icon sits at 20 and the text starts at 20 +
            // 16 + 4 = 40. A block wider than the button gives a start left of its edge.
            QRect I(x1 + int((qint64(w) - labelWidth) / 2), y1 + (h - ph) / 2, pw, ph);
            I = visualRect(option->direction, r, I);
            // visualRect has already mirrored the icon to the right half, so here the text must
            // end before the icon and not start after it.
            if (option->direction == Qt::RightToLeft) {
                T.setRight(I.left() - 4);
                f |= Qt::AlignRight;
            } else {
                T.setLeft(I.left() + I.width() + 4);
                f |= Qt::AlignLeft;
            }
            // The icon moves only after the text rectangle has been cut against it. Moving it
            // earlier would carry the shift into the text rectangle, which gets its own shift
            // further down, and the text would move twice.
            if (down)
                I.translate(shift);
            painter->drawPixmap(I, pixmap);
        } else {
            f |= Qt::AlignHCenter;
        }
        if (down)
            T.translate(shift);
        // Room for the menu arrow is taken from the trailing edge, which is the left one in a
        // right-to-left layout.
        if (button->features & QStyleOptionButton::HasMenu) {
            const int m = pixelMetric(PM_MenuButtonIndicator, option, widget);
            if (option->direction == Qt::RightToLeft)
                T.setLeft(T.left() + m);
            else
                T.setRight(T.right() - m);
        }
        const bool lit = enabled && (option->state & (State_MouseOver | State_On | State_Sunken));
        proxy()->drawItemText(painter, T, f, pal, enabled, button->text,
                              lit ? QPalette::HighlightedText : QPalette::ButtonText);
        return;
    }
    case CE_TabBarTab: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || tab->version < 3)
            return;
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        // The option's text may already be shortened for the normal font, and bold letters are
        // wider, so the full text is fetched from the bar and elided again with bold metrics.
        // Reading it at currentIndex works because the selected tab is the bar's current one.
        // Shape and label both get the copy, and the label measures and draws with the bold font
        // set on the painter.
        if ((option->state & State_Selected) && bar) {
            const QFont saved = painter->font();
            QFont bold = saved;
            bold.setWeight(QFont::Bold);
            painter->setFont(bold);
            QStyleOptionTab copy(*tab);
            const int width = subElementRect(SE_TabBarTabText, option, widget).width();
            copy.text = QFontMetrics(bold).elidedText(bar->tabText(bar->currentIndex()), bar->elideMode(), width,
                                                      Qt::TextShowMnemonic);
            drawControl(CE_TabBarTabShape, &copy, painter, widget);
            drawControl(CE_TabBarTabLabel, &copy, painter, widget);
            painter->setFont(saved);
            return;
        }
        // A selected tab drawn without a QTabBar is bold as well, but there is no bar to ask for
        // the full text, so the option's text is used as it is.
        if (option->state & State_Selected) {
            const QFont saved = painter->font();
            QFont bold = saved;
            bold.setWeight(QFont::Bold);
            painter->setFont(bold);
            drawControl(CE_TabBarTabShape, option, painter, widget);
            drawControl(CE_TabBarTabLabel, option, painter, widget);
            painter->setFont(saved);
            return;
        }
        drawControl(CE_TabBarTabShape, option, painter, widget);
        drawControl(CE_TabBarTabLabel, option, painter, widget);
        return;
    }
    case CE_TabBarTabShape: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || tab->version < 3)
            return;
        const QColor lineHighlight = ext->Color(TabLineHighlight, pal.color(QPalette::Dark));
        const QColor lineShadow = ext->Color(TabLineShadow, pal.color(QPalette::Light));
        const QColor tabShadow = ext->Color(TabShadow, pal.color(QPalette::Mid));
        const QColor active = SelectedTabFill(widget, pal);
        PainterStateSaver saver(painter);
        // The clip and the extra pixel work together. For every position but End the outline
        // reaches one pixel past the tab, so its trailing border falls outside the clip and is not
        // seen. The next tab's leading border then serves as the single divider between the two;
        // without the clip both borders would be drawn.
        painter->setClipRect(r);
        const int extra = tab->position == QStyleOptionTab::End ? 0 : 1;
        const int side = TabSide(tab->shape);
        // These are the values for tabs above the page; the branches adapt them to the other
        // sides. In each case the edge facing the page gives up one pixel, and the extra pixel is
        // added along the direction in which the tabs follow each other.
        int L = x1, T = y1, R = x2 + extra, B = y2 - 1;
        if (side == 1) {
            T = y1 + 1;
            B = y2;
        } else if (side == 2) {
            R = x2 - 1;
            B = y2 + extra;
        } else if (side == 3) {
            L = x1 + 1;
            R = x2;
            B = y2 + extra;
        }
        const bool selected = option->state & State_Selected;
        painter->setPen(selected ? lineHighlight : lineShadow);
        painter->setBrush(selected ? active : tabShadow);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const int W = R - L + 1, H = B - T + 1;
        // The half-pixel offset puts the centre of a one pixel pen in the middle of a pixel, so
        // the antialiased straight edges stay sharp instead of spreading over two pixels.
        const QRectF body(L + 0.5, T + 0.5, W - 1, H - 1);
        QPainterPath path;
        // The path is a fully rounded box plus a plain rectangle over the half that faces the
        // page, which squares off the two corners there. The two parts overlap, so the winding
        // rule is needed to keep the overlap filled, and simplified() merges them into one
        // outline; otherwise the edge of the added rectangle would show across the middle of the
        // tab.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(body, Scaled(4), Scaled(4));
        switch (side) {
        case 0: path.addRect(QRectF(body.x(), body.center().y(), body.width(), body.height() / 2)); break;
        case 1: path.addRect(QRectF(body.x(), body.y(), body.width(), body.height() / 2)); break;
        case 2: path.addRect(QRectF(body.center().x(), body.y(), body.width() / 2, body.height())); break;
        default: path.addRect(QRectF(body.x(), body.y(), body.width() / 2, body.height())); break;
        }
        painter->drawPath(path.simplified());
        painter->setRenderHint(QPainter::Antialiasing, false);
        // The selected tab paints over its page-side border with its own fill, so it looks open
        // towards the page. The line stops one pixel short at both ends to keep the side borders.
        // Other tabs get that edge in the colour of the selected tab's outline, across their full
        // length, which makes the line run on beside the selected tab.
        if (selected) {
            painter->setPen(QPen(active, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            switch (side) {
            case 0: painter->drawLine(L + 1, B, R - 1, B); break;
            case 1: painter->drawLine(L + 1, T, R - 1, T); break;
            case 2: painter->drawLine(R, T + 1, R, B - 1); break;
            default: painter->drawLine(L, T + 1, L, B - 1); break;
            }
        } else {
            painter->setPen(lineHighlight);
            switch (side) {
            case 0: painter->drawLine(L, B, R, B); break;
            case 1: painter->drawLine(L, T, R, T); break;
            case 2: painter->drawLine(R, T, R, B); break;
            default: painter->drawLine(L, T, L, B); break;
            }
        }
        return;
    }
    case CE_TabBarTabLabel: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || tab->version < 3)
            return;
        QStyleOptionTab copy(*tab);
        int a = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            a |= Qt::TextHideMnemonic;
        const int side = TabSide(tab->shape);
        const bool vertical = side >= 2;
        // For vertical tabs the painter is turned so that the label is laid out and drawn as if
        // the tab were horizontal. East tabs read downwards: for a tab 24 wide at the origin,
        // local point (10, 5) lands at (19, 10). West tabs read upwards. The save here is paired
        // with the restore at the end of the case, so no return may be added between them.
        if (vertical) {
            painter->save();
            if (side == 3) {
                painter->translate(x1 + w, y1);
                painter->rotate(90);
            } else {
                painter->translate(x1, y1 + h);
                painter->rotate(-90);
            }
        }
        // The larger icon size has to be in the copy before TabLayout runs, because the text and
        // icon rectangles are computed from that copy.
        if (widget && Flag(widget->parentWidget(), "rawDialogTabs"))
            copy.iconSize = QSize(int(Scaled(32)), int(Scaled(24)));
        QRect text, icon;
        TabLayout(&copy, widget, &text, &icon);
        const bool selected = option->state & State_Selected;
        if (!copy.icon.isNull()) {
            const QPixmap pixmap = copy.icon.pixmap(copy.iconSize, enabled ? QIcon::Normal : QIcon::Disabled,
                                                    selected ? QIcon::On : QIcon::Off);
            painter->drawPixmap(icon.topLeft(), pixmap);
        }
        // Only the top edge moves, so the vertically centred text rises by about half of the three
        // pixels.
        text.setTop(text.top() - 3);
        QPalette look = pal;
        // Only a local copy of the palette is changed: its HighlightedText role receives the
        // colour chosen for the actual tab fill, including one set through ActiveTabColor. The
        // selected text is then drawn with that role, while other tabs keep WindowText.
        if (selected)
            look.setColor(QPalette::HighlightedText,
                          ReadableOn(SelectedTabFill(widget, pal), pal.color(QPalette::HighlightedText),
                                     ext->Color(TabSelectedTextColor, pal.color(QPalette::WindowText))));
        proxy()->drawItemText(painter, text, a, look, enabled, tab->text,
                              selected ? QPalette::HighlightedText : QPalette::WindowText);
        if (vertical)
            painter->restore();
        return;
    }
    case CE_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || item->version < 1)
            return;
        PainterStateSaver saver(painter);
        const QColor textColour = pal.color(QPalette::ButtonText);
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            painter->fillRect(r, pal.color(QPalette::Window).lighter(103));
            const int d = int(Scaled(5));
            int l = 0;
            // A separator may carry a title, and the line then starts after it. If Scaled(5) is 5
            // and the title is 40 wide, l is 45 and the line starts at x1 + 50, five pixels behind
            // the text. In a right-to-left layout the same length is taken from the right end
            // instead.
            if (!item->text.isEmpty()) {
                painter->setFont(item->font);
                proxy()->drawItemText(painter, QRect(QPoint(x1 + d, y1), QPoint(x2 - d, y2)),
                                      Qt::AlignLeft | Qt::AlignVCenter, pal, enabled, item->text, QPalette::Text);
                l = d + QFontMetrics(item->font).horizontalAdvance(item->text);
            }
            painter->setPen(ext->Color(MenuAndComboboxSplittersColor));
            const bool rtl = option->direction == Qt::RightToLeft;
            const int y = (y1 + y2) / 2;
            painter->drawLine(x1 + d + (rtl ? 0 : l), y, x2 - d + 2 - (rtl ? l : 0), y);
            return;
        }
        const QString shape = ShapeOf(widget);
        const bool toolMenu = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                              shape == QLatin1String("IconMenu");
        const bool selected = option->state & State_Selected;
        // A selected but disabled item keeps the plain background, the same shade that separators
        // use, so the highlight appears only on items that can be triggered.
        painter->fillRect(r, selected && enabled ? ext->Color(MenuItemHighlight, pal.color(QPalette::Dark))
                                                 : pal.color(QPalette::Window).lighter(103));
        const int small = pixelMetric(PM_SmallIconSize, option, widget);
        // c is the width of the column that holds the icon or check mark, and the text starts
        // right after it. With Scaled(n) equal to n and small icons of 16, a maxIconWidth of 24
        // gives 20 in a tool menu and 24 elsewhere; a maxIconWidth of 0 gives 16 and 14. The lower
        // limits keep the column present in menus without icons.
        const int c = toolMenu ? std::max(item->maxIconWidth - int(Scaled(4)), small)
                               : std::max(item->maxIconWidth, int(Scaled(14)));
        const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
        // A checkable item without an icon shows an indicator, whether it is checked or not. One
        // with an icon has no room for that, so its checked state is shown by a framed square
        // behind the icon; this is why the square is drawn before the icon.
        if (checkable && item->icon.isNull()) {
            const int n = int(Scaled(12) + 1);
            QStyleOptionMenuItem copy(*item);
            copy.rect = visualRect(option->direction, r,
                                   QRect(int(Scaled(2) + x1), int((y1 + y2) / 2 - Scaled(12) * 0.5), n, n));
            // The keyboard or mouse selection of a menu item is passed on as the hover state,
            // which is how the check mark primitive learns that the row is lit.
            if (selected && enabled)
                copy.state |= State_MouseOver;
            drawPrimitive(PE_IndicatorMenuCheckMark, &copy, painter, widget);
        } else if (checkable && item->checked) {
            const int z = toolMenu ? c : item->maxIconWidth;
            const int inset = int(Scaled(1));
            // The square is as high as the icon column is wide, which can be more than the row, so
            // it is cut to the row before the inset. In a row 22 high at y 0, a size of 30 spans
            // -4 to 25, is cut to 0 to 21 and ends up as 1 to 20 when Scaled(1) is 1.
            const QRect square = visualRect(option->direction, r, QRect(x1, y1 + (h - z) / 2, z, z))
                                     .intersected(r)
                                     .adjusted(inset, inset, -inset, -inset);
            const QColor base = ext->Color(ToolButtonHighlight, pal.color(QPalette::Dark));
            const QColor window = pal.color(QPalette::Window);
            PainterStateSaver inner(painter);
            QColor fill = MixColors(window, base, 85);
            // On a selected row the square is half transparent, so the row's highlight still shows
            // through it.
            fill.setAlphaF(selected ? 0.5 : 1.0);
            painter->setBrush(fill);
            painter->setPen(MixColors(window, base, 40));
            painter->drawRect(square);
        }
        if (!item->icon.isNull()) {
            const QRect column = visualRect(option->direction, r, QRect(QPoint(x1, y1), QPoint(x1 + c - 1, y2)));
            const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
            const QIcon::State state = checkable && item->checked ? QIcon::On : QIcon::Off;
            const QPixmap pixmap = item->icon.pixmap(small, small, mode, state);
            // The pixmap is drawn into a square of fixed size, so one that comes back smaller than
            // asked for is stretched to fill it, and icons of different sizes line up in the
            // column.
            QRect target(QPoint(0, 0), QSize(small, small));
            target.moveCenter(column.center());
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPixmap(target, pixmap);
        }
        painter->setPen(selected && enabled ? pal.color(QPalette::HighlightedText) : textColour);
        const int m = int(Scaled(2)), xm = int(Scaled(3) + c);
        // The width leaves out the column, a reserve of Scaled(15) on the trailing side and the
        // room for shortcuts. For a row 200 wide at x 0 with c 20, tabWidth 40 and Scaled(n) equal
        // to n, the text covers 23 to 145 and the shortcut 149 to 199.
        const QRect plainText(x1 + xm, y1 + m, w - xm - int(Scaled(15)) - item->tabWidth + 1, h - 2 * m);
        const QRect textRect = visualRect(option->direction, r, plainText);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            flags |= Qt::TextHideMnemonic;
        if (!item->text.isEmpty()) {
            painter->save();
            QString text = item->text;
            const int t = text.indexOf(QLatin1Char('\t'));
            if (t >= 0) {
                // The shortcut's place is derived from the unmirrored rectangle and mirrored
                // afterwards. Starting from textRect would mirror it twice in a right-to-left
                // layout.
                const QRect shortcut =
                    visualRect(option->direction, r,
                               QRect(QPoint(plainText.right() + 4, plainText.top()), QPoint(x2, plainText.bottom())));
                // The part behind the tab character is drawn before the item's font is set, so a
                // shortcut keeps the painter's font and does not turn bold for the default item.
                painter->drawText(shortcut, flags, text.mid(t + 1));
                text = text.left(t);
            }
            QFont font = item->font;
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
                font.setWeight(QFont::Bold);
            painter->setFont(font);
            painter->drawText(textRect, flags, text);
            painter->restore();
        }
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // The arrow's box is half the row height less a margin, centred vertically. A row 24
            // high gives a box of 10 that starts 7 below the top and ends 4 pixels before the last
            // column.
            const int e = (h - 4) / 2;
            QStyleOptionMenuItem copy(*item);
            copy.rect = visualRect(option->direction, r, QRect(x2 - e - 3, y1 + h / 2 - (h - 4) / 4, e, e));
            drawPrimitive(option->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight, &copy,
                          painter, widget);
        }
        return;
    }
    case CE_MenuBarItem: {
        PainterStateSaver saver(painter);
        const bool lit = (option->state & State_Selected) && enabled;
        if (lit) {
            painter->setPen(pal.color(QPalette::Highlight));
            painter->setBrush(pal.brush(QPalette::Highlight));
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), Scaled(4), Scaled(4));
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            // The background is painted before the option is cast, so an option of another type
            // still gets a filled cell, only without text.
            painter->fillRect(r, pal.brush(QPalette::Window));
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || item->version < 1)
            return;
        const int m = int(Scaled(5));
        // Hover, checked and pressed states change the text colour even where the cell has no
        // highlight. The text is drawn with NoRole, which tells drawItemText to keep this pen and
        // not to take a colour from the palette.
        painter->setPen(lit || (option->state & (State_MouseOver | State_On | State_Sunken))
                            ? ext->Color(TabSelectedTextColor)
                            : pal.color(QPalette::Text));
        proxy()->drawItemText(painter, QRect(QPoint(x1 + m, y1), QPoint(x2 - m, y2)), Qt::AlignLeft | Qt::AlignVCenter,
                              pal, enabled, item->text, QPalette::NoRole);
        return;
    }
    case CE_HeaderSection: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header || header->version < 1)
            return;
        PainterStateSaver saver(painter);
        const QColor border = ext->Color(WindowBorder), base = ext->Color(WindowBase);
        // Neighbouring sections share one dividing line. drawRect strokes one pixel past the right
        // and bottom of a QRect, so a section from 0 to 99 has its right line at 99, and the next
        // one, starting at 100, moves its left line back by dx onto that same column. Vertical
        // headers do the same with dy.
        const int dx = header->position != QStyleOptionHeader::OnlyOneSection && header->orientation == Qt::Horizontal;
        const int dy = header->orientation == Qt::Vertical;
        const QRect R(QPoint(x1 - dx, y1 - dy), QPoint(x2 - 1, y2 - 1));
        painter->setBrush(base);
        if (!(widget && Flag(widget->parentWidget(), "noDownBorder"))) {
            painter->setPen(border);
            painter->drawRect(R);
            // The second rectangle lies one pixel inside the first, so the frame is two pixels
            // thick. The brush is still the base colour, which repaints the inside.
            painter->drawRect(QRect(QPoint(x1 - dx + 1, y1 - dy + 1), QPoint(x2 - 2, y2 - 2)));
        } else {
            // With noDownBorder set on the header's parent, the fill's outline takes the base
            // colour and vanishes into it. Only single lines along the section's last row and last
            // column remain as borders.
            painter->setPen(base);
            painter->drawRect(R);
            painter->setPen(border);
            painter->drawLine(R.left(), R.bottom() + 1, R.right(), R.bottom() + 1);
            painter->drawLine(x2, y1, x2, y2);
        }
        return;
    }
    case CE_HeaderLabel: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header || header->version < 1)
            return;
        PainterStateSaver saver(painter);
        QTextOption text(Qt::AlignLeft);
        // The flag that thins the section's borders also decides the label's place. Without it the
        // text is centred both ways; with it only AlignLeft is set, which has no vertical part, so
        // the text starts at the top left.
        if (!(widget && Flag(widget->parentWidget(), "noDownBorder")))
            text.setAlignment(Qt::AlignCenter);
        painter->drawText(QRectF(r), header->text, text);
        return;
    }
    case CE_ScrollBarSlider: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || bar->version < 1)
            return;
        PainterStateSaver saver(painter);
        painter->setPen(ext->Color(SliderFrame, pal.color(QPalette::Active, QPalette::Mid)));
        QColor fill = ext->Color(ScrollSliderColor);
        // Pressing brightens the handle further only while the pointer is over it; a handle
        // without the hover state keeps the plain colour even when pressed.
        if (option->state & State_MouseOver)
            fill = fill.lighter((option->state & (State_Sunken | State_On)) ? 120 : 110);
        painter->setBrush(fill);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        int X1, Y1, X2, Y2;
        // The handle is inset by two pixels along the bar and by one across it. The border
        // properties, read from the scroll bar itself, remove the crosswise inset on one side so
        // that the handle reaches that edge.
        if (bar->orientation == Qt::Horizontal) {
            X1 = x1 + 2;
            X2 = x2 - 2;
            Y1 = y1 + 1;
            Y2 = Flag(widget, "noDownBorder") ? y2 : y2 - 1;
        } else {
            X1 = Flag(widget, "noScrollLeftBorder") ? x1 : x1 + 1;
            X2 = Flag(widget, "noScrollRightBorder") ? x2 : x2 - 1;
            Y1 = y1 + 2;
            Y2 = y2 - 2;
        }
        // Half of the shorter side as radius makes the ends full half circles. A vertical handle
        // 14 wide and 60 high at the origin gives X from 1 to 12 and Y from 2 to 57, so k is 11 /
        // 2 = 5.5.
        const double k = std::min(X2 - X1, Y2 - Y1) / 2.0;
        painter->drawRoundedRect(QRectF(X1 + 0.5, Y1 + 0.5, X2 - X1, Y2 - Y1), k, k);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case CE_ComboBoxLabel: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo || combo->version < 1)
            return;
        QRect E = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        painter->setClipRect(E, Qt::ReplaceClip);
        if (!combo->currentIcon.isNull()) {
            const QPixmap pixmap =
                combo->currentIcon.pixmap(combo->iconSize, enabled ? QIcon::Normal : QIcon::Disabled);
            // The icon takes a strip four pixels wider than itself at the leading edge, and E is
            // then shortened by the same amount. With a 16 wide icon in a field from 0 to 99, the
            // strip is 0 to 19 and the text starts at 20. Changing one of the two widths means
            // changing the other.
            const QRect I = alignedRect(option->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                        QSize(combo->iconSize.width() + 4, E.height()), E);
            if (combo->editable)
                painter->fillRect(I, pal.brush(QPalette::Window));
            proxy()->drawItemPixmap(painter, I, Qt::AlignCenter, pixmap);
            if (option->direction == Qt::RightToLeft)
                E.setRight(E.right() - combo->iconSize.width() - 4);
            else
                E.setLeft(E.left() + combo->iconSize.width() + 4);
        }
        // The text of an editable combo box is shown by its line edit, so drawing it here would
        // paint it twice. A field of eight pixels or less is too narrow for any text and is left
        // empty.
        if (combo->editable || E.width() <= 8)
            return;
        if (!combo->currentText.isEmpty()) {
            // The lit colour is put on the pen, and the text is drawn with NoRole so that it is
            // used. When the box is not lit, the text keeps the pen the caller had set.
            if (enabled && (option->state & (State_MouseOver | State_Sunken | State_On)))
                painter->setPen(ext->Color(TabSelectedTextColor));
            const QFontMetrics fm = widget ? widget->fontMetrics() : painter->fontMetrics();
            const auto* box = qobject_cast<const QComboBox*>(widget);
            Qt::Alignment align = Qt::AlignCenter;
            // The property counts only when the widget really is a QComboBox: for any other widget
            // box is null, Flag answers false and the text is centred.
            if (Flag(box, "leftTextAlign")) {
                E.translate(5, 0);
                align = Qt::AlignLeft | Qt::AlignVCenter;
            } else {
                E.translate(1, 0);
            }
            const QString text = fm.elidedText(combo->currentText, Qt::ElideRight, E.width());
            proxy()->drawItemText(painter, E, int(visualAlignment(option->direction, align)), pal, enabled, text,
                                  QPalette::NoRole);
        } else if (widget) {
            const QString placeholder = widget->property("PlaceholderText").toString();
            if (!placeholder.isEmpty()) {
                E.translate(1, 0);
                // The placeholder takes its colour from the disabled group even on an enabled box,
                // which sets it apart from a real entry. It is passed as enabled with NoRole, so
                // drawItemText uses the pen as it stands.
                painter->setPen(pal.color(QPalette::Disabled, QPalette::WindowText));
                proxy()->drawItemText(painter, E, int(visualAlignment(option->direction, Qt::AlignCenter)), pal, true,
                                      placeholder, QPalette::NoRole);
            }
        }
        return;
    }
    case CE_ItemViewItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        // While the guard is active, the base drawing gets no widget and has to rely on the option
        // alone.
        const QWidget* target = look.Active() ? nullptr : widget;
        if (item && item->version >= 4 && !item->icon.isNull()) {
            QStyleOptionViewItem copy(*item);
            // Qt tints an icon for the selected state when the icon has no pixmap for it.
            // Registering the normal pixmaps as the selected ones keeps the icon's colours
            // unchanged in a selected row. The icon is altered in the copy only, and an icon that
            // reports no sizes is passed on as it was.
            for (const QSize& size : item->icon.availableSizes(QIcon::Normal, QIcon::Off))
                copy.icon.addPixmap(item->icon.pixmap(size, QIcon::Normal, QIcon::Off), QIcon::Selected, QIcon::Off);
            // The call names QCommonStyle directly, so ZorpaStyle's handling of this element is
            // skipped; the same holds for items without an icon.
            QCommonStyle::drawControl(CE_ItemViewItem, &copy, painter, target);
            return;
        }
        QCommonStyle::drawControl(CE_ItemViewItem, option, painter, target);
        return;
    }
    case CE_ShapedFrame: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->version < 3)
            return;
        const int shadow = (option->state & State_Sunken)   ? QFrame::Sunken
                           : (option->state & State_Raised) ? QFrame::Raised
                                                            : QFrame::Plain;
        const bool sunken = shadow == QFrame::Sunken;
        const QColor frameColour = pal.color(QPalette::Active, QPalette::Midlight);
        const QString shape = ShapeOf(widget);
        const bool rounded = shape == QLatin1String("RoundedBox") || shape == QLatin1String("RoundedFill") ||
                             shape == QLatin1String("RoundedFillBack");
        const double radius = qRound(Scaled(6));
        const QBrush midlight = pal.brush(QPalette::Midlight), window = pal.brush(QPalette::Window);
        // The pointer refers to the two brushes declared just above, which live until the case
        // ends, so it may be used only inside it. RoundedBox is rounded but gets a null fill,
        // which means no brush is handed to the panel.
        const QBrush* fill = shape == QLatin1String("RoundedFill")       ? &midlight
                             : shape == QLatin1String("RoundedFillBack") ? &window
                                                                         : nullptr;
        // With IgnoreScale the frame's widths are used as given. Otherwise they are scaled and
        // rounded to whole pixels, so a scaled width of 1.5 is drawn as 2.
        const bool ignore = Flag(widget, "IgnoreScale");
        const int lw = ignore ? frame->lineWidth : qRound(Scaled(frame->lineWidth));
        const int mlw = ignore ? frame->midLineWidth : qRound(Scaled(frame->midLineWidth));
        switch (frame->frameShape) {
        case QFrame::Box:
            if (shadow == QFrame::Plain)
                qDrawPlainRect(painter, r, frameColour, lw);
            else
                qDrawShadeRect(painter, r, pal, sunken, lw, mlw);
            return;
        case QFrame::Panel:
            if (rounded)
                qDrawStylePanel(painter, r, pal, shadow, lw, radius, fill);
            else if (shadow == QFrame::Plain)
                qDrawPlainRect(painter, r, frameColour, lw);
            else
                qDrawShadePanel(painter, r, pal, sunken, lw);
            return;
        case QFrame::WinPanel:
            if (shadow == QFrame::Plain)
                qDrawPlainRect(painter, r, frameColour, lw);
            else
                qDrawWinPanel(painter, r, pal, sunken);
            return;
        case QFrame::StyledPanel:
            // The widget's own style draws the frame, so a style set on that widget alone is
            // respected; without a widget the proxy does it.
            if (widget)
                widget->style()->drawPrimitive(PE_Frame, option, painter, widget);
            else
                proxy()->drawPrimitive(PE_Frame, option, painter, widget);
            return;
        case QFrame::HLine:
        case QFrame::VLine: {
            const bool horizontal = frame->frameShape == QFrame::HLine;
            // This variant comes before all other line handling: it ignores the shadow and
            // needToHide, uses the unscaled line width and runs one pixel inside the edge, not
            // through the middle of the rectangle.
            if (Flag(widget, "Crutch")) {
                painter->setPen(QPen(frameColour, frame->lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                if (horizontal)
                    painter->drawLine(x1, y1 + 1, x2 + 1, y1 + 1);
                else
                    painter->drawLine(x1 + 1, y1, x1 + 1, y2 + 1);
                return;
            }
            const QPoint p1 = horizontal ? QPoint(x1, y1 + h / 2) : QPoint(x1 + w / 2, y1);
            const QPoint p2 = horizontal ? QPoint(x2 + 1, y1 + h / 2) : QPoint(x1 + w / 2, y2 + 1);
            if (shadow != QFrame::Plain) {
                // A sunken or raised line is drawn even when needToHide is set; the property hides
                // plain lines only.
                qDrawShadeLine(painter, p1, p2, pal, sunken, lw, mlw);
            } else if (!Flag(widget, "needToHide")) {
                const QPen previous = painter->pen();
                painter->setPen(QPen(frameColour, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                painter->drawLine(p1, p2);
                painter->setPen(previous);
            }
            return;
        }
        default: return;
        }
    }
    case CE_ToolBarPanel: {
        if (option->version < 1 || !widget)
            return;
        PainterStateSaver saver(painter);
        QRect R = widget->rect();
        // The panel is measured from the widget, not from the option's rectangle, and leaves a
        // strip free below it. The strip's height is cut to whole pixels: a scale of 1.5 gives 7.
        R.setBottom(R.bottom() - int(CurrentStyleScale() * 5));
        const QColor colour = pal.color(QPalette::Active, QPalette::Window);
        painter->setPen(colour);
        painter->setBrush(colour);
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addRoundedRect(QRectF(R.x(), R.y(), R.width(), R.height()), 4, 4);
        painter->fillPath(path, colour);
        painter->drawPath(path);
        painter->setRenderHint(QPainter::Antialiasing, false);
        // The handle is optional. It appears only when the option is a HandlePanelOption that asks
        // for it and the sub-element has a valid rectangle, so a plain option still gets the
        // panel's background.
        const auto* panel = OwnOption<HandlePanelOption>(option);
        if (panel && panel->handle) {
            const QRect handle = subElementRect(SE_ToolBarHandle, option, widget);
            if (handle.isValid()) {
                QStyleOption copy(*option);
                copy.rect = handle;
                drawPrimitive(PE_IndicatorToolBarHandle, &copy, painter, widget);
            }
        }
        return;
    }
    case CE_ColorButtonFace: {
        const auto* face = OwnOption<ColorButtonFaceOption>(option);
        if (!face || !widget)
            return;
        PainterStateSaver saver(painter);
        const QPalette& wp = widget->palette();
        const double scale = CurrentStyleScale();
        const int lw = qRound(scale);
        const double k = 4 * scale;
        const bool disabled = widget->testAttribute(Qt::WA_Disabled);
        const QRect q = face->contentRect;
        const double x = q.x(), y = q.y(), W = q.width(), H = q.height();
        // An alpha of zero stands for no colour chosen. Both looks then paint a pattern instead of
        // a colour, unless the widget is disabled, which takes precedence and shows the window
        // brush.
        const bool valid = face->alpha != 0;
        auto pen = [](const QColor& c, double width) {
            return QPen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        };
        if (face->styled) {
            const QBrush brush = disabled ? wp.brush(QPalette::Window)
                                 : valid  ? QBrush(face->color)
                                          : QBrush(EmptyPatternPixmap(0));
            painter->setBrush(brush);
            painter->setPen(pen(wp.color(QPalette::Active, QPalette::Mid), lw));
            painter->setRenderHint(QPainter::Antialiasing, true);
            // lw is an integer, so lw / 2 drops the fraction: a width of 1 gives an inset of 1, a
            // width of 2 gives 3. This keeps the coloured face clear of the outline drawn around
            // it next.
            const double e = lw + lw / 2;
            painter->drawRoundedRect(QRectF(x + e, y + e, W - 2 * e, H - 2 * e), k, k);
            painter->setRenderHint(QPainter::Antialiasing, false);
            // The outline is two pixels wide with keyboard focus, whatever the scale, and
            // otherwise as wide as the scaled line. Its radius is larger than the face's by that
            // width, so the outer corners follow the inner ones.
            const int pw = (option->state & State_HasFocus) ? 2 : lw;
            painter->setBrush(Qt::NoBrush);
            painter->setPen(
                pen((option->state & State_HasFocus) ? ext->Color(OnKeyBoardFocusColor) : ext->Color(SpinBoxFrameColor),
                    pw));
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawRoundedRect(QRectF(x + pw / 2, y + pw / 2, W - pw, H - pw), pw + k, pw + k);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(pen(disabled ? QColor(Qt::gray) : QColor(Qt::black), lw));
            painter->setBrush(Qt::NoBrush);
            const QRectF A(x + lw / 2, y + lw / 2, W - lw, H - lw);
            painter->drawRoundedRect(A, k, k);
            painter->setBrush(disabled ? wp.brush(QPalette::Window)
                              : valid  ? QBrush(face->color)
                                       : QBrush(Qt::gray, Qt::DiagCrossPattern));
            // The face lies two pixels inside the outline on every side and is stroked with the
            // same pen, so the button shows a double frame with the colour in the inner one.
            painter->drawRoundedRect(QRectF(A.x() + 2, A.y() + 2, A.width() - 4, A.height() - 4), k, k);
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
        if (face->highlight) {
            const double g = 2 * lw + 0.5, radius = k - (lw / 2 + 0.5);
            const QRectF hr(x + g, y + g, W - 2 * g, H - 2 * g);
            painter->setBrush(Qt::NoBrush);
            // The highlight is drawn twice on the same path, first in solid white. Where the
            // caller's pen leaves gaps or is translucent, the white shows, which keeps the
            // highlight visible on a dark colour.
            painter->setPen(Qt::white);
            painter->drawRoundedRect(hr, radius, radius);
            QPen highlight = face->highlightPen;
            highlight.setWidthF(face->highlightPenWidth);
            painter->setPen(highlight);
            painter->drawRoundedRect(hr, radius, radius);
        }
        return;
    }
    case CE_StyledTab: {
        const auto* tab = OwnOption<StyleOptionPushTab>(option);
        if (!tab || option->version != StyleOptionPushTab::Version || !widget)
            return;
        const QPalette& wp = widget->palette();
        PainterStateSaver saver(painter);
        painter->fillRect(r, wp.color(QPalette::Window));
        const QColor line = ext->Color(TabLineHighlight, wp.color(QPalette::Dark));
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double scale = CurrentStyleScale();
        const int lw = qRound(scale);
        // lw / 2 is again a whole number, so a scale of 1 gives a 0, b 1 and rr 5, and a scale of
        // 2 gives 1, 3 and 10. The path below relies on b being a full line width further in than
        // a.
        const double a = lw / 2, b = lw + a, rr = 5 * scale;
        const double W = w, H = h;
        painter->translate(r.topLeft());
        QPen pen(line, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        const bool outline = tab->tabFlags != 0;
        // A checked tab gets a solid outline and an unchecked one with any tab flag a dashed one;
        // other unchecked tabs have no outline at all.
        if (tab->checked || outline) {
            if (!tab->checked)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            QPainterPath path;
            // The outline runs from a short foot at the lower left, up, over the rounded top and
            // down to a foot at the lower right, and it is not closed, so the bottom stays open.
            // For 100 by 30 at scale 1 it passes (0, 30), (1, 30), (1, 5), (6, 0), (94, 0), (99,
            // 5), (99, 30) and (100, 30).
            path.moveTo(a, H - a);
            path.lineTo(b, H - a);
            path.lineTo(b, a + rr);
            path.arcTo(QRectF(b, a, 2 * rr, 2 * rr), 180, -90);
            path.lineTo(W - b - rr, a);
            path.arcTo(QRectF(W - b - 2 * rr, a, 2 * rr, 2 * rr), 90, -90);
            path.lineTo(W - b, H - a);
            path.lineTo(W - a, H - a);
            painter->drawPath(path);
        }
        // An unchecked tab is closed off by a line along its bottom, while a checked one stays
        // open there. The pen goes back to solid first because the outline may have left it
        // dashed.
        if (!tab->checked) {
            pen.setStyle(Qt::SolidLine);
            painter->setPen(pen);
            painter->drawLine(QPointF(a, H - a), QPointF(W - a, H - a));
        }
        // The origin is moved back before the text is drawn, because r is given in the painter's
        // original coordinates and would otherwise be offset twice.
        painter->translate(-r.topLeft());
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        QFont font = widget->font();
        font.setWeight(tab->checked ? QFont::Bold : QFont::Normal);
        painter->setFont(font);
        // The text is drawn by the application's style, not by this style's proxy, and its enabled
        // look comes from the tab's own field instead of the option's state.
        QApplication::style()->drawItemText(painter, r, Qt::AlignCenter, wp, tab->enabled, tab->text,
                                            QPalette::ButtonText);
        return;
    }
    default: break;
    }
    ZorpaStyle::drawControl(element, option, painter, widget);
}

} // namespace Zorpa::Style
