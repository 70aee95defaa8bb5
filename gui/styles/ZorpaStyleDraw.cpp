// Primitive drawing, item text and generated icon pixmaps of the classic
// style. Every entry first opens the fake-disabled guard; every element that
// changes the painter restores its pen, brush and clip before returning.
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPixmapCache>
#include <QStyleOption>
#include <qdrawutil.h>

namespace Zorpa::Style {

namespace {

// A null widget and a widget without the property both give an empty string, so callers can
// compare the result directly without testing the widget first.
QString ShapeOf(const QWidget* widget) { return widget ? widget->property("zorpaShape").toString() : QString(); }

// The tool-bar grip image with its colour-table entries 1..3 recoloured.
QImage HandleImage(const char* name, const QColor& panelMix, const QColor& light)
{
    // The file found through ResolveStyleResourcePath is tried first. When it cannot be loaded,
    // the image of the same name in the Qt resources stands in.
    QImage image(ResolveStyleResourcePath(QString::fromLatin1(name)));
    if (image.isNull())
        image = QImage(QStringLiteral(":/Styles/ZorpaStyle/") + QLatin1String(name));
    // The recolouring below writes entries 1 to 3, so it needs a colour table of at least four. An
    // image without a table has a colour count of 0 and is returned in its own colours. A null
    // image is returned too, so callers must check isNull before they divide by its size.
    if (image.isNull() || image.colorCount() < 4)
        return image;
    QColor dot = panelMix;
    // Entry 1 is partly transparent, so the tool bar's background shows through those pixels.
    // Entry 3 takes the light colour unchanged.
    dot.setAlpha(170);
    image.setColor(1, dot.rgba());
    image.setColor(2, MixColors(dot, light, 50).rgba());
    image.setColor(3, light.rgba());
    return image;
}

} // namespace

// Repeats the grip image along one axis of the area with a gap of two pixels: left to right along
// the top edge for Qt::Vertical, otherwise down the left edge. The option must not be null,
// because its palette is read at once. The widget may be null, and then the Window role supplies
// the background colour.
void DrawSimpleToolBarHandle(QPainter* painter, const QStyleOption* option, const QRect& area,
                             Qt::Orientation orientation, const QWidget* widget)
{
    const QPalette& pal = option->palette;
    const QColor windowDark = pal.color(QPalette::Window).darker(178);
    const QColor back = pal.color(widget ? widget->backgroundRole() : QPalette::Window);
    const QImage image =
        HandleImage("skin/toolbar-handle-simple.png", MixColors(back, windowDark, 50), pal.color(QPalette::Light));
    if (image.isNull())
        return;
    if (orientation == Qt::Vertical) {
        // The gap counts for the last copy as well. With an image 8 pixels wide, an area of 50
        // holds 50 / 10 = 5 copies at offsets 0, 10, 20, 30 and 40, while an area of 49 holds 4.
        // An area narrower than image plus gap gets none.
        const int n = area.width() / (image.width() + 2);
        for (int i = 0; i < n; ++i)
            painter->drawImage(area.left() + i * (image.width() + 2), area.top(), image);
    } else {
        const int n = area.height() / (image.height() + 2);
        for (int i = 0; i < n; ++i)
            painter->drawImage(area.left(), area.top() + i * (image.height() + 2), image);
    }
}

// Draws the text in the colour of the given role, or in the painter's present pen for NoRole.
// Disabled text is either dithered, which ends the method early, or etched, which puts a shifted
// copy underneath and then goes on to the normal drawing. If both style hints are set, dithering
// wins.
void ZorpaStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                              const QString& text, QPalette::ColorRole textRole) const
{
    if (text.isEmpty())
        return;
    const QPen saved = painter->pen();
    // The new pen keeps the width of the old one, and only a pen replaced here has to be put back
    // at the end.
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(pal.brush(textRole), saved.widthF(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QRect r = rect;
    // Moving only the top edge makes the rectangle one pixel taller. Top-aligned text rises by a
    // full pixel, centred text by about half of one, and bottom-aligned text stays where it is.
    r.setTop(r.top() - 1);
    if (!enabled) {
        if (proxy()->styleHint(SH_DitherDisabledText)) {
            QRect bounds;
            // The bounds reported by drawText limit the pattern to the area the text really takes
            // up, so the rest of the rectangle is not speckled with the background colour.
            painter->drawText(r, flags, text, &bounds);
            painter->fillRect(bounds, QBrush(painter->background().color(), Qt::Dense5Pattern));
            // This path leaves before the common restore at the end, so it has to put the pen back
            // itself.
            painter->setPen(saved);
            return;
        }
        if (proxy()->styleHint(SH_EtchDisabledText)) {
            const QColor role = pal.color(QPalette::Inactive, textRole == QPalette::NoRole ? QPalette::Text : textRole);
            // Integer brightness with weights 11, 16 and 5, which add up to 32, so the result
            // stays within 0 to 255. For the colour (200, 100, 50) it is (2200 + 1600 + 250) / 32
            // = 126, which is not above 140, so the etched copy takes the palette's Light colour.
            // Brighter text gets the fixed grey instead.
            const int grey = (role.red() * 11 + role.green() * 16 + role.blue() * 5) / 32;
            const QColor etch = grey <= 140 ? pal.color(QPalette::Light) : QColor(180, 180, 180, 255);
            const QPen textPen = painter->pen();
            painter->setPen(etch);
            // The offset grows half as fast as the scale: 1 pixel at scale 1 and 1.5 pixels at
            // scale 2. The rectangle is converted to QRectF so that the fraction is kept.
            const double shift = (scale - 1) * 0.5 + 1;
            painter->drawText(QRectF(r).translated(shift, shift), flags, text);
            // The text itself is drawn after this, on top of the etched copy, and must have its
            // own colour again by then.
            painter->setPen(textPen);
        }
    }
    painter->drawText(r, flags, text);
    if (textRole != QPalette::NoRole)
        painter->setPen(saved);
}

// When the palette gives Active and Disabled window text the same colour, disabled is not meant to
// look different. The icon is then requested in Active mode, for which QCommonStyle hands the
// pixmap back without greying it. Without an option there is no palette to compare, and the mode
// is passed on as it is.
QPixmap ZorpaStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    if (mode == QIcon::Disabled && option &&
        option->palette.color(QPalette::Active, QPalette::WindowText) ==
            option->palette.color(QPalette::Disabled, QPalette::WindowText))
        return QCommonStyle::generatedIconPixmap(QIcon::Active, pixmap, option);
    return QCommonStyle::generatedIconPixmap(mode, pixmap, option);
}

// Paints one arrow by way of a square pixmap kept in QPixmapCache and centres it in the option's
// rectangle. The square's side comes from the shorter edge of that rectangle, and nothing is drawn
// when either edge is below two pixels.
void ZorpaStyle::DrawArrow(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    const QRect r = option->rect;
    if (r.width() < 2 || r.height() < 2)
        return;
    const int size = std::min(r.width(), r.height());
    const QString shape = ShapeOf(widget);
    const bool toolArrow = shape == QLatin1String("ToolButton") || shape == QLatin1String("ToolType");
    // The key must hold everything that decides the look of the pixmap: the whole state for the
    // hover, selected and enabled colours, then the direction, size, palette and tool arrow form.
    // A new input to the drawing below has to be added here too, or a pixmap made for another case
    // would be reused.
    const QString key =
        QString::asprintf("%s-%s-%d-%d-%d-%lld%d", "$zorpa_ia", metaObject()->className(), int(option->state), int(pe),
                          size, option->palette.cacheKey(), toolArrow ? 1 : 0);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // S is the size rounded down to an even number, so that m is its exact middle, and d is
        // the margin. A size of 17 gives S = 16, d = 3 and m = 8.
        const int S = (size / 2) * 2, d = size / 5, m = S / 2;
        QImage image(std::max(S, 1), std::max(S, 1), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPolygon triangle;
        switch (pe) {
        case PE_IndicatorArrowDown:
            // Tool buttons get a right-angled triangle that fills the lower right corner instead
            // of an arrow pointing down. With S = 16 and d = 3 its corners are (3,13), (13,3) and
            // (13,13), while the ordinary arrow has (3,8), (8,13) and (13,8).
            triangle = toolArrow ? QPolygon({QPoint(d, S - d), QPoint(S - d, d), QPoint(S - d, S - d)})
                                 : QPolygon({QPoint(d, m), QPoint(m, S - d), QPoint(S - d, m)});
            break;
        case PE_IndicatorArrowLeft: triangle = QPolygon({QPoint(d, m), QPoint(m, d), QPoint(m, S - d)}); break;
        case PE_IndicatorArrowRight: triangle = QPolygon({QPoint(S - d, m), QPoint(m, d), QPoint(m, S - d)}); break;
        // Any direction not named above, and so PE_IndicatorArrowUp, ends up here.
        default: triangle = QPolygon({QPoint(d, m), QPoint(m, d), QPoint(S - d, m)}); break;
        }
        const QRect b = triangle.boundingRect();
        const ExtendedPalette* ext = GetExtendedPalette();
        const QPalette& pal = option->palette;
        const bool highlighted = option->state & (State_MouseOver | State_Selected);
        QColor colour = highlighted ? ext->Color(IndicatorArrowHidhlight, pal.color(QPalette::HighlightedText))
                                    : ext->Color(IndicatorArrowBase, pal.color(QPalette::Dark));
        const bool enabled = option->state & State_Enabled;
        // Disabled is tested last and replaces the highlight colour as well, so a hovered or
        // selected arrow still looks disabled.
        if (!enabled)
            colour = ext->Color(IndicatorArrowDisabled, pal.color(QPalette::HighlightedText));
        QPainter p(&image);
        // Moves the middle of the triangle's bounding box to the middle of the image. For the
        // ordinary down arrow with S = 16 the box runs from (3,8) to (13,13), so the shift is 8 -
        // 8 - 1 = -1 across and 8 - 10 - 1 = -3 down, and the arrow covers columns 2 to 12 and
        // rows 5 to 10.
        p.translate(m - (b.left() + b.right()) / 2 - 1, m - (b.top() + b.bottom()) / 2 - 1);
        p.setPen(colour);
        p.setBrush(colour);
        p.drawPolygon(triangle, Qt::OddEvenFill);
        if (toolArrow && enabled && !highlighted) {
            p.setPen(ext->Color(IndicatorArrowShadow, pal.color(QPalette::Dark)));
            // The shift is still in force, so the line lands exactly on the edge between the first
            // two corners. For the corner triangle that is its slanted side, which makes the order
            // of the points above matter.
            p.drawLine(triangle.point(0), triangle.point(1));
        }
        p.end();
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
    }
    // Centring uses size while the pixmap is S pixels wide, so an odd size leaves its spare pixel
    // at the right and at the bottom.
    painter->drawPixmap(r.left() + (r.width() - size) / 2, r.top() + (r.height() - size) / 2, pixmap);
}

// Handles the element numbers above PE_CustomBase for drawPrimitive, which has already checked
// option and painter for null. A known element returns even if the option has the wrong type, so
// it then paints nothing and does not reach QCommonStyle. Only unknown numbers get there.
void ZorpaStyle::DrawCustomPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const QRect r = option->rect;
    PainterStateGuard guard(painter);
    if (pe == PE_ViewItemBaseFill) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && item->version >= 4)
            painter->fillRect(
                r, option->palette.brush((option->state & State_Enabled) ? QPalette::Active : QPalette::Disabled,
                                         QPalette::Base));
        return;
    }
    if (pe == PE_NewsItemBackground) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3) {
            const QColor c = GetExtendedPalette()->Color(NotificationsNewsItemBackgroundColor);
            painter->setPen(c);
            painter->setBrush(c);
            painter->drawRect(r);
        }
        return;
    }
    if (pe == PE_ToolButtonOutline) {
        if (qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(option->palette.color(QPalette::Active, QPalette::Midlight));
            // A one-pixel pen draws the right and bottom lines just outside the rectangle it is
            // given. Taking one off the width and height keeps the outline within r.
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        return;
    }
    if (pe == PE_ToolButtonHighlight) {
        if (qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QColor c = StyleColor(MenuItemHighlight);
            // About half opaque, so whatever was painted below the highlight stays visible.
            c.setAlpha(128);
            painter->fillRect(r, c);
        }
        return;
    }
    if (pe == PE_PolygonArrow) {
        if (const auto* arrow = OwnOption<PolygonArrowOption>(option)) {
            const bool enabled = option->state & State_Enabled;
            const QColor c = enabled
                                 ? StyleColor(IndicatorArrowBase, option->palette.color(QPalette::Dark))
                                 : StyleColor(IndicatorArrowDisabled, option->palette.color(QPalette::HighlightedText));
            painter->setPen(c);
            painter->setBrush(c);
            // The points are used as the caller supplied them, in painter coordinates. The
            // option's rectangle does not move or scale the arrow.
            painter->drawPolygon(arrow->arrow, Qt::OddEvenFill);
            // As in DrawArrow, the shadow follows the first edge and is left out for a disabled
            // arrow. It needs two points, and a shorter polygon skips it.
            if (enabled && arrow->arrow.size() >= 2) {
                painter->setPen(StyleColor(IndicatorArrowShadow, option->palette.color(QPalette::Dark)));
                DrawLineBetween(painter, arrow->arrow.point(0), arrow->arrow.point(1));
            }
        } else if (option->type == QStyleOption::SO_Default) {
            // The floating dock's background is requested with this number
            // and a plain option.
            painter->fillRect(r, option->palette.window());
        }
        return;
    }
    // Returning here draws nothing and also keeps this element number away from QCommonStyle.
    if (pe == PE_RoundedPanel)
        return;
    QCommonStyle::drawPrimitive(pe, option, painter, widget);
}

// Central entry for primitive elements. In the switch, a return means the element is finished,
// possibly with nothing drawn on purpose, and a break hands it to QCommonStyle at the end. A new
// case must choose between the two deliberately, since a stray break would paint the common look
// on top.
void ZorpaStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (!option || !painter)
        return;
    EnabledLookGuard look(option, widget);
    // PE_CustomBase itself is not above the limit, so it runs through the switch and on to
    // QCommonStyle. Comparing as unsigned makes numbers with the top bit set count as custom too.
    if (unsigned(pe) > unsigned(PE_CustomBase)) {
        DrawCustomPrimitive(pe, option, painter, widget);
        return;
    }
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const double s = scale;
    const QColor windowDark = pal.color(QPalette::Window).darker(178);
    const QColor panelMix = MixColors(pal.color(widget ? widget->backgroundRole() : QPalette::Window), windowDark, 50);
    const QColor textMix = MixColors(pal.color(QPalette::Window), pal.color(QPalette::Text), 50);
    const bool enabled = option->state & State_Enabled;
    const bool hovered = option->state & State_MouseOver;
    const bool sunken = option->state & State_Sunken;
    const bool on = option->state & State_On;
    // Draws the border on the outermost pixels of the rectangle: for columns 0 to 9 the lines fall
    // on 0 and 9. It also fills with the current brush, so callers that want a bare outline set
    // NoBrush first.
    auto outline = [painter](const QRect& rect) { painter->drawRect(rect.adjusted(0, 0, -1, -1)); };
    PainterStateGuard guard(painter);

    switch (pe) {
    case PE_Frame:
        // A line width of 0 means no frame at all. Other widths follow the scale and are rounded,
        // so width 1 at scale 1.5 becomes 2.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame && frame->version >= 3 && frame->lineWidth > 0)
            qDrawPlainRect(painter, r, pal.color(QPalette::Midlight), qRound(frame->lineWidth * s));
        return;
    // These four elements are left blank on purpose. A break instead of the return would bring
    // back the focus rectangle and the other frames of QCommonStyle.
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
    case PE_FrameTabBarBase:
    case PE_PanelMenuBar: return;
    case PE_FrameDockWidget:
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        // With the extra pixel that drawRect adds, the lines fall on left + 1 and right - 1, which
        // leaves a margin of one pixel on all four sides.
        painter->drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 2, r.bottom() - 2)));
        return;
    case PE_FrameGroupBox:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3) {
            if (!(frame->features & QStyleOptionFrame::Flat)) {
                // Going through the proxy lets a style wrapped around this one change the frame of
                // group boxes together with other frames. The flat form below draws just a line
                // along the top.
                proxy()->drawPrimitive(PE_Frame, option, painter, widget);
            } else {
                painter->setPen(QPen(pal.brush(QPalette::Midlight), qRound(frame->lineWidth * s), Qt::SolidLine,
                                     Qt::SquareCap, Qt::BevelJoin));
                painter->drawLine(r.topLeft(), r.topRight());
            }
        }
        return;
    case PE_FrameLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3) {
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            // This element paints the Base background as well as the border, so anything drawn
            // inside the field must come after it.
            painter->setBrush(pal.base());
            outline(r);
        }
        return;
    case PE_FrameMenu:
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pal.color(QPalette::Dark));
        outline(r);
        painter->setPen(pal.color(QPalette::Light));
        // The second outline lies one pixel inside the first, which gives a Dark outer edge and a
        // Light inner one. The empty brush leaves the menu's background untouched.
        painter->drawRect(r.adjusted(1, 1, -2, -2));
        return;
    case PE_FrameStatusBarItem:
        painter->setBrush(Qt::NoBrush);
        painter->setPen(windowDark);
        outline(r);
        return;
    case PE_FrameTabWidget:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
            frame && frame->version >= 2) {
            const QTabBar::Shape shape = frame->shape;
            // Tabs with rounded shapes use the pane of QCommonStyle. The code below deals with the
            // triangular shapes.
            if (shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::RoundedWest ||
                shape == QTabBar::RoundedEast)
                break;
            QRect rect = r;
            if (widget) {
                const QMargins m = widget->contentsMargins();
                rect = rect.marginsRemoved(m);
            }
            painter->fillRect(rect, pal.window());
            painter->setPen(GetExtendedPalette()->Color(TabLineHighlight, pal.color(QPalette::Dark)));
            painter->setBrush(Qt::NoBrush);
            // Pulls the edge next to the tabs in by one pixel for south, west and east tabs. It
            // follows the fill, so the background still covers the full rectangle and only the
            // border moves.
            if (shape == QTabBar::TriangularSouth)
                rect.setBottom(rect.bottom() - 1);
            else if (shape == QTabBar::TriangularWest)
                rect.setLeft(rect.left() + 1);
            else if (shape == QTabBar::TriangularEast)
                rect.setRight(rect.right() - 1);
            const QString wshape = ShapeOf(widget);
            // These two shapes get a single line on the side where the tabs are, in place of a
            // complete border.
            if (wshape == QLatin1String("BorderNone") || wshape == QLatin1String("ScrollOver")) {
                switch (shape) {
                case QTabBar::TriangularSouth: painter->drawLine(rect.bottomLeft(), rect.bottomRight()); break;
                case QTabBar::TriangularWest: painter->drawLine(rect.topLeft(), rect.bottomLeft()); break;
                case QTabBar::TriangularEast: painter->drawLine(rect.topRight(), rect.bottomRight()); break;
                default: painter->drawLine(rect.topLeft(), rect.topRight()); break;
                }
                return;
            }
            if (wshape == QLatin1String("BorderOver") && shape == QTabBar::TriangularNorth) {
                // The clip is set to the old rectangle before it is widened by one pixel on each
                // side. The left and right lines of the outline then fall outside the clip, and
                // only the top and bottom lines appear.
                painter->setClipRect(rect);
                rect.adjust(-1, 0, 1, 0);
            }
            outline(rect);
            return;
        }
        break;
    case PE_FrameWindow: {
        // The y coordinate where the title bar ends. The side lines start here, so the title bar
        // area stays free of the border.
        const int th = proxy()->pixelMetric(PM_TitleBarHeight, option, widget) + r.top();
        QPalette p = pal;
        const bool active = option->state & State_Active;
        if (!active)
            p.setCurrentColorGroup(QPalette::Disabled);
        const QColor hi = p.color(QPalette::Highlight), win = p.color(QPalette::Window);
        painter->setPen(MixColors(hi, Qt::black, 50));
        // The bottom line runs from left + 1 to right - 1 and the side lines stop at bottom - 1.
        // The two outermost bottom corner pixels therefore stay unpainted, which softens the
        // corners.
        painter->drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
        painter->drawLine(r.left(), th, r.left(), r.bottom() - 1);
        painter->drawLine(r.right(), th, r.right(), r.bottom() - 1);
        painter->drawPoint(r.left() + 1, r.bottom() - 1);
        painter->drawPoint(r.right() - 1, r.bottom() - 1);
        painter->setPen(MixColors(hi, win, 55));
        painter->drawPoint(r.left() + 2, r.bottom() - 1);
        painter->drawPoint(r.left() + 1, r.bottom() - 2);
        painter->drawPoint(r.right() - 2, r.bottom() - 1);
        painter->drawPoint(r.right() - 1, r.bottom() - 2);
        painter->setPen(active ? MixColors(hi, win, 50) : win.darker(120));
        painter->drawLine(r.left() + 1, th, r.left() + 1, r.bottom() - 2);
        painter->setPen(active ? MixColors(hi, win, 57) : win.darker(130));
        painter->drawLine(r.right() - 1, th, r.right() - 1, r.bottom() - 2);
        painter->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        return;
    }
    case PE_PanelButtonCommand:
        if (qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QColor fill = pal.color(QPalette::Button);
            if (hovered && enabled)
                fill = fill.lighter((sunken || on) ? 120 : 110);
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setBrush(fill);
            outline(r);
        }
        return;
    case PE_IndicatorButtonDropDown:
    case PE_PanelButtonTool: {
        QString shape = ShapeOf(widget);
        // A button inside a container often carries no shape of its own, so the parent's shape
        // decides. Only the direct parent is asked.
        if (shape.isEmpty() && widget)
            shape = ShapeOf(widget->parentWidget());
        const int k = int(s);
        const QColor highlight = GetExtendedPalette()->Color(ToolButtonHighlight, pal.color(QPalette::Dark));
        // The lines of this rectangle end up k pixels inside r on every side. For columns 0 to 19
        // with k = 1 it spans 1 to 17, and drawRect puts its right line on 18.
        const QRect inner(QPoint(r.left() + k, r.top() + k), QPoint(r.right() - k - 1, r.bottom() - k - 1));
        if (shape == QLatin1String("ToolButton") || shape == QLatin1String("None")) {
            // The states add up in the mixing value: 100 at rest, 85 when pressed, and 85 - 20 -
            // 10 = 55 when pressed, on and hovered together.
            int p = sunken ? 85 : 100;
            if (on)
                p -= 20;
            if (hovered)
                p -= 10;
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setBrush(MixColors(pal.color(QPalette::Window), highlight, p));
            painter->drawRect(inner);
            return;
        }
        if ((hovered && enabled) || on) {
            painter->fillRect(r, highlight);
            if (on) {
                painter->setPen(MixColors(pal.color(QPalette::Window), highlight, 40));
                QColor fill = MixColors(pal.color(QPalette::Window), highlight, 85);
                // While hovered, the plate is half transparent and the highlight filled in just
                // before shows through it, so hovering stays visible on a button that is on.
                fill.setAlphaF(hovered ? 0.5 : 1.0);
                painter->setBrush(fill);
                painter->drawRect(inner);
            }
        } else {
            painter->fillRect(r, pal.window());
        }
        if (shape != QLatin1String("ToolType") && shape != QLatin1String("ToolBar") && !on &&
            !(option->state & State_AutoRaise)) {
            QPen pen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Midlight));
            const int fw = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget) / 2;
            if (fw > 0) {
                pen.setWidth(fw);
                pen.setJoinStyle(Qt::MiterJoin);
            }
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // A wide pen straddles its path, so the path moves inwards by half the pen width to
            // stay inside r. With fw = 3 it starts at left + 1 and covers left to left + 2, while
            // the right line lies on right - 1 and covers right - 2 to right.
            painter->drawRect(QRect(QPoint(r.left() + fw / 2, r.top() + fw / 2),
                                    QPoint(r.right() - (fw + 1) / 2, r.bottom() - (fw + 1) / 2)));
        }
        return;
    }
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->version >= 3) {
            const QWidget* parent = widget ? widget->parentWidget() : nullptr;
            // A line edit that belongs to a combo box or spin box draws neither background nor
            // frame, so it does not paint over the enclosing control.
            if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
                return;
            const int lw = frame->lineWidth;
            painter->fillRect(r.adjusted(lw, lw, -lw, -lw), pal.base());
            if (lw > 0)
                proxy()->drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        }
        return;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: DrawArrow(pe, option, painter, widget); return;
    case PE_IndicatorBranch: {
        const QPoint c(r.left() + r.width() / 2, r.top() + r.height() / 2);
        const QBrush dots(textMix, Qt::Dense4Pattern);
        // The branch is made of separate pieces, each one pixel thick and filled with a dense
        // pattern that leaves every other pixel, which gives dotted lines. The item line points to
        // the text, so it goes left in right-to-left layouts; a sibling adds the part below the
        // centre.
        if (option->state & State_Item) {
            if (option->direction == Qt::RightToLeft)
                painter->fillRect(QRect(QPoint(r.left(), c.y()), QPoint(c.x() - 1, c.y())), dots);
            else
                painter->fillRect(QRect(QPoint(c.x(), c.y()), QPoint(r.right(), c.y())), dots);
        }
        if (option->state & State_Sibling)
            painter->fillRect(QRect(QPoint(c.x(), c.y()), QPoint(c.x(), r.bottom())), dots);
        if (option->state & (State_Open | State_Children | State_Item | State_Sibling))
            painter->fillRect(QRect(QPoint(c.x(), r.top()), QPoint(c.x(), c.y() - 1)), dots);
        // Drawn after the dotted lines so that the filled box hides them where they cross. With s
        // = 1 and a cell covering x 0 to 19, e is 3 and the box spans 6 to 14, centred on the
        // dotted line at 10. The horizontal stroke runs from 8 to 12, and a closed branch adds the
        // vertical stroke that turns minus into plus.
        if (option->state & State_Children) {
            const int e = int(s * 3);
            const QPoint b((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
            painter->setPen(textMix);
            painter->setBrush(pal.base());
            painter->drawRect(QRect(QPoint(b.x() - e, b.y() - e), QPoint(b.x() + e + 1, b.y() + e + 1)));
            const int q = (e + 1) / 2;
            painter->drawLine(b.x() + 1 - q, b.y() + 1, b.x() + 1 + q, b.y() + 1);
            if (!(option->state & State_Open))
                painter->drawLine(b.x() + 1, b.y() + 1 - q, b.x() + 1, b.y() + 1 + q);
        }
        return;
    }
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const bool radio = pe == PE_IndicatorRadioButton;
        // The undecided state comes before on, and radio buttons have no such state. In the
        // suffix, disabled beats pressed and pressed beats hovered, so an undecided box under the
        // mouse loads skin/checkbox-partial-hovered.svg.
        const char* mark = (!radio && (option->state & State_NoChange)) ? "partial" : on ? "checked" : "normal";
        const char* suffix = !enabled ? "-disabled" : sunken ? "-clicked" : hovered ? "-hovered" : "";
        const QByteArray name = QByteArray("skin/") + (radio ? "radiobutton-" : "checkbox-") + mark + suffix + ".svg";
        QPixmap pixmap;
        // The pixmap is drawn at its own size from the top left corner and is not stretched to r.
        // If it cannot be loaded, the indicator stays blank.
        if (LoadSkinPixmap(name.constData(), pixmap))
            painter->drawPixmap(r.topLeft(), pixmap);
        return;
    }
    case PE_IndicatorHeaderArrow: {
        PainterStateGuard full(painter, true);
        painter->setRenderHint(QPainter::Antialiasing);
        QCommonStyle::drawPrimitive(pe, option, painter, widget);
        return;
    }
    case PE_IndicatorMenuCheckMark: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item)
            break;
        if (!item->checked)
            return;
        // Entries of a combo box and entries of an exclusive group are marked with a round dot,
        // other checked entries with a tick.
        if (qobject_cast<const QComboBox*>(widget) || item->checkType == QStyleOptionMenuItem::Exclusive) {
            PainterStateGuard full(painter, true);
            painter->setBrush(hovered ? pal.highlightedText() : pal.buttonText());
            painter->setPen(Qt::NoPen);
            painter->setRenderHint(QPainter::Antialiasing);
            const int e = int(2 * s);
            const int cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
            painter->drawEllipse(QRect(QPoint(cx + 1 - e, cy + 1 - e), QPoint(cx + e, cy + e)));
            return;
        }
        painter->setPen(on ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        // The tick consists of short vertical strokes, one per column. At s = 1 in a 20 by 20
        // cell, n is 7, the first stroke is at (7,9) and each is 2 long. Three strokes go down to
        // (9,11), then four rise from (10,10) to (13,7).
        const int n = std::min(int(7 * s), r.width());
        double x = r.left() + 1 + (r.width() - n) / 2;
        double y = int(3 * s + r.top() + (r.height() - n) / 2);
        const int len = int(2 * s);
        for (int i = 0; i < n / 2; ++i, x += 1, y += 1)
            painter->drawLine(QLineF(x, y, x, y + len));
        // The first loop has already moved y one step past its lowest stroke. Taking off two makes
        // the next stroke start one pixel higher than that one: in the example 12 becomes 10,
        // after 11.
        y -= 2;
        for (int i = 0; i < n - n / 2; ++i, x += 1, y -= 1)
            painter->drawLine(QLineF(x, y, x, y + len));
        return;
    }
    case PE_IndicatorToolBarHandle: {
        const QString key = StylePixmapCacheKey(QStringLiteral("toolbarhandle"), option, r.size());
        QPixmap pixmap;
        if (!UsePixmapCache() || !QPixmapCache::find(key, &pixmap)) {
            // A pixmap without width or height is null and cannot be painted on, hence the minimum
            // of one pixel.
            pixmap = QPixmap(std::max(r.width(), 1), std::max(r.height(), 1));
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.fillRect(QRect(0, 0, r.width() - 1, r.height() - 1),
                       pal.brush(widget ? widget->backgroundRole() : QPalette::Window));
            const QImage image = HandleImage("skin/toolbar-handle.png", panelMix, pal.color(QPalette::Light));
            if (!image.isNull() && image.width() > 0 && image.height() > 0) {
                const int k = ShapeOf(widget) == QLatin1String("ToolBar") ? 1 : 3;
                if (option->state & State_Horizontal) {
                    // Only whole grips are drawn, and the remainder is split between both ends. A
                    // height of 30 with an 8 pixel image gives 3 copies, and the 6 pixels left
                    // over put the first at 3.
                    const int n = r.height() / image.height();
                    for (int i = 0; i < n; ++i)
                        p.drawImage(k, i * image.height() + (r.height() - n * image.height()) / 2, image);
                } else {
                    const int n = r.width() / image.width();
                    for (int i = 0; i < n; ++i)
                        p.drawImage(i * image.width() + (r.width() - n * image.width()) / 2, k, image);
                }
            }
            // Painting has to be finished before the pixmap goes into the cache or onto the
            // widget.
            p.end();
            if (UsePixmapCache())
                QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(r.topLeft(), pixmap);
        return;
    }
    case PE_IndicatorToolBarSeparator:
        painter->setPen(panelMix);
        // The two lines lie on opposite edges of r, across the direction of the tool bar. They
        // touch when the separator is two pixels thick, and at one pixel the Base line covers the
        // first.
        if (!(option->state & State_Horizontal)) {
            painter->drawLine(r.left() + 1, r.top(), r.right() - 2, r.top());
            painter->setPen(pal.color(QPalette::Base));
            painter->drawLine(r.left() + 1, r.bottom(), r.right() - 2, r.bottom());
        } else {
            painter->drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 2);
            painter->setPen(pal.color(QPalette::Base));
            painter->drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 2);
        }
        return;
    case PE_IndicatorItemViewItemDrop:
        if (r.width() == 0 && r.height() == 0)
            return;
        // A rectangle without height marks a place between two rows and becomes a horizontal line;
        // one without width becomes a vertical line. The painter's present pen is used, so the
        // caller sets the colour.
        if (r.height() == 0)
            painter->drawLine(r.topLeft(), r.topRight());
        else if (r.width() == 0)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        else if (r.isValid())
            outline(r);
        return;
    case PE_PanelItemViewRow:
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && item->version >= 4) {
            const QPalette::ColorGroup group = !enabled                          ? QPalette::Disabled
                                               : !(option->state & State_Active) ? QPalette::Inactive
                                                                                 : QPalette::Active;
            // Without the style hint a selected row is treated like any other here, and can still
            // receive the alternate row colour.
            if ((option->state & State_Selected) &&
                proxy()->styleHint(SH_ItemView_ShowDecorationSelected, option, widget))
                painter->fillRect(r, pal.brush(group, QPalette::Highlight));
            else if (item->features & QStyleOptionViewItem::Alternate)
                painter->fillRect(r, pal.brush(group, QPalette::AlternateBase));
        }
        return;
    case PE_PanelStatusBar: {
        // The colours come from the application palette and not from the option, so a palette set
        // on the status bar itself has no effect here.
        const QPalette app = QApplication::palette();
        painter->fillRect(r, app.window());
        painter->setPen(app.color(QPalette::Midlight));
        painter->drawLine(r.topLeft(), r.topRight());
        return;
    }
    default: break;
    }
    // Reached by elements without a case of their own, by rounded tab frames, and by tab frames or
    // menu check marks whose option has an unsuitable type.
    QCommonStyle::drawPrimitive(pe, option, painter, widget);
}

} // namespace Zorpa::Style
