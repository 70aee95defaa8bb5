// Complex controls of the shadow family: the spin box with its inner shadow,
// the combo box with the top-bar arrows, the scroll bar on the base colour,
// the rounded two-part slider and groove, the dock frames on the base colour
// and the rounded colour and dual sliders. Tool buttons, the icon button and
// the colour pairs are drawn as by the modern style.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QPainterPath>
#include <QRadialGradient>

namespace Zorpa::Style {

namespace {

// Paints the complex controls, Qt's own and the application's, through a single virtual method
// that reduces the option's state to a few flags and then switches on the control number. Cases
// that need a particular option type return without drawing when it does not fit, and a control
// without a case goes on to ModernStyle. Colours come from the option's palette and the extended
// palette, while dynamic widget properties read through Flag pick the variants. The scroll bar
// goes back through the virtual drawControl for its handle, so the handle's look is decided there.
// Arrow images are looked up in a resource folder named after the application style.
QString AppStyleName()
{
    const QStyle* style = QApplication::style();
    return style ? style->objectName() : QString();
}

// A null widget and a property that was never set both read as false, so callers can ask for a
// variant without checking the widget first.
bool Flag(const QWidget* widget, const char* name) { return widget && widget->property(name).toBool(); }

// With the application style named "ModernGray", "components" and "arrow_down-normal.svg" give
// ":/Styles/ModernGray/components/arrow_down-normal.svg". The folder follows the application's
// style object, not the style that is drawing, so the object name must match a resource folder.
QString StylePath(const char* folder, const char* name)
{
    return QStringLiteral(":/Styles/") + AppStyleName() + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') +
           QLatin1String(name);
}

// The clamp keeps the product of a shadow strength and a stop factor inside 0 to 1, the range that
// setAlphaF accepts.
QColor Black(double alpha)
{
    QColor c(Qt::black);
    c.setAlphaF(std::max(0.0, std::min(1.0, alpha)));
    return c;
}

} // namespace

// The scroll bar, slider and tool button can be drawn with a null widget, as can the rest: each
// use of widget is either guarded here or passed on. An option of the wrong type leaves its
// control undrawn, because those cases return instead of breaking out to ModernStyle.
void ModernDarkShadow::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    if (!option || !painter)
        return;
    EnabledLookGuard look(option, widget);
    // Every control leaves the caller's pen, brush and clip as it found them.
    PainterStateSaver keep(painter);
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const ExtendedPalette* ext = GetExtendedPalette();
    const bool enabled = option->state & State_Enabled;
    const bool focus = option->state & State_HasFocus;
    // One of the three bits is enough, but a disabled control is never active, even when the mouse
    // is over it or it is checked.
    const bool active = enabled && (option->state & (State_MouseOver | State_Sunken | State_On));
    // The cast to uint lets the application's own control numbers, which are not enumerators of
    // QStyle::ComplexControl, stand as labels beside Qt's.
    switch (uint(control)) {
    case CC_SpinBox: {
        // The type is tested without a cast because this case reads nothing beyond the base
        // option's fields; the spin box details are left to subControlRect.
        if (option->type != QStyleOption::SO_SpinBox || option->version < 1)
            return;
        PainterStateSaver saver(painter);
        // A strength of zero switches the inner shadow off below, so an active spin box shows its
        // plain hover fill.
        const double a = active ? 0.0 : ShadowStrength();
        const bool box = Flag(widget, "boxBorder");
        const QColor pen = (focus || active) ? ext->Color(OnKeyBoardFocusColor) : ext->Color(ComboBoxFrameColor);
        const int pw = focus ? 2 : box ? 1 : qRound(Scaled(1));
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double h = pw / 2;
        const QRectF R(r.x() + h, r.y() + h, r.width() - pw, r.height() - pw);
        painter->setPen(QPen(QBrush(pen), pw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(QBrush(active ? ext->Color(ComboboxHoveredColor) : ext->Color(ComboboxNormalColor)));
        const double k = Scaled(4);
        if (box) {
            painter->drawRect(R);
        } else {
            painter->drawRoundedRect(R, k, k, Qt::AbsoluteSize);
            if (a != 0 && R.width() > 0) {
                // The shadow spreads from just outside the top right corner with the width of the
                // field as its radius. It is full up to t, half the shorter side as a fraction of
                // the width, then fades out. A field of 100 by 20 gives t = 0.1 and further stops
                // at 0.28, 0.82 and 1. The test for a positive width above guards this division.
                QRadialGradient shadow(QPointF(R.x() + R.width() + 1, R.y() + 1), R.width());
                const double t = std::max(0.0, std::min(R.width(), R.height())) * 0.5 / R.width();
                shadow.setColorAt(0, Black(a));
                shadow.setColorAt(t, Black(a));
                shadow.setColorAt(t + (1 - t) * 0.2, Black(0.9 * a));
                shadow.setColorAt(t + (1 - t) * 0.8, Black(0.1 * a));
                shadow.setColorAt(1, Black(0));
                painter->setPen(Qt::NoPen);
                painter->setBrush(shadow);
                painter->drawRoundedRect(R, k, k, Qt::AbsoluteSize);
                // The background goes on last and covers most of the shadow. It starts at least 2
                // pixels below the top and ends about 3 pixels before the right edge, so the
                // shadow stays visible as a strip along those two sides. Drawn earlier, it would
                // be darkened by the gradient.
                painter->setBrush(QBrush(ext->Color(SpinBoxBackgroundColor)));
                painter->drawRoundedRect(QRectF(R.x() + h, R.y() + h + 2, R.width() - pw - 2, R.height() - pw - 2), k,
                                         k, Qt::AbsoluteSize);
            }
        }
        if (Flag(widget, "SpinBoxDownArrow")) {
            const QRect down = subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget);
            const QPointF centre((down.left() + down.right()) / 2 - Scaled(6),
                                 (down.top() + down.bottom()) / 2 + Scaled(1));
            DrawTintedPixmap(painter,
                             StylePath("components", enabled ? "arrow_down-normal.svg" : "arrow_down-disabled.svg"),
                             centre, AppStyleName() == QLatin1String("ModernGray") ? 150 : 100);
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case CC_ComboBox: {
        // The cast is needed here, unlike for the spin box, because the choice of arrow reads the
        // editable field.
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo || option->type != QStyleOption::SO_ComboBox || option->version < 1)
            return;
        PainterStateSaver saver(painter);
        const bool editableOn = enabled && combo->editable;
        const QColor fill = active                           ? ext->Color(ComboboxHoveredColor)
                            : (option->state & State_Sunken) ? ext->Color(ComboboxClickedColor)
                                                             : ext->Color(ComboboxNormalColor);
        const QRect F = subControlRect(CC_ComboBox, option, SC_ComboBoxFrame, widget);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const int u = focus ? 2 : qRound(Scaled(1));
        painter->setPen(QPen(active ? ext->Color(OnKeyBoardFocusColor) : ext->Color(ComboBoxFrameColor), u,
                             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(QBrush(fill));
        painter->drawRoundedRect(QRectF(F.x() + u / 2, F.y() + u / 2, F.width() - u, F.height() - u), Scaled(4),
                                 Scaled(4), Qt::AbsoluteSize);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRect A = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        const QPointF centre(A.x() + A.width() * 0.5 - Scaled(4), A.y() + A.height() * 0.5 + Scaled(1));
        // Disabled wins over everything else. An active combo box gets the checked arrow unless it
        // is editable, in which case the arrow stays normal while the frame and fill still change.
        const char* name = !enabled                  ? "arrow_down-disabled.svg"
                           : (active && !editableOn) ? "arrow_down-checked.svg"
                                                     : "arrow_down-normal.svg";
        DrawTintedPixmap(painter, StylePath("topbar", name), centre,
                         AppStyleName() == QLatin1String("ModernDarkShadow") ? 150 : 100);
        return;
    }
    case CC_ScrollBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || option->type != QStyleOption::SO_Slider || option->version < 1)
            return;
        // Naming the Active group keeps the border lines the same colour when the window is
        // inactive or the bar is disabled.
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->setBrush(pal.brush(QPalette::Base));
        painter->fillRect(r, pal.brush(QPalette::Base));
        const bool ends = Flag(widget, "drawScrollEndLines");
        const QPoint tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
        if (bar->orientation == Qt::Horizontal) {
            painter->drawLine(tl, tr);
            if (!Flag(widget, "noDownBorder"))
                painter->drawLine(bl, br);
            if (ends) {
                painter->drawLine(tl, bl);
                painter->drawLine(tr, br);
            }
        } else {
            if (!Flag(widget, "noScrollLeftBorder"))
                painter->drawLine(tl, bl);
            if (!Flag(widget, "noScrollRightBorder"))
                painter->drawLine(tr, br);
            if (ends) {
                painter->drawLine(tl, tr);
                painter->drawLine(bl, br);
            }
            if (Flag(widget, "OnlyEndBorder"))
                painter->drawLine(bl, br);
        }
        if (Flag(widget, "LineDockScrollBar"))
            painter->drawLine(QPointF(r.left(), r.bottom() - 1), QPointF(r.right(), r.bottom() - 1));
        // The handle is drawn from a copy, since its state and rectangle are changed below and the
        // caller's option is const. A bar with nothing to scroll, such as minimum 0 and maximum 0,
        // gets a disabled handle while its groove and borders stay as they are.
        QStyleOptionSlider copy(*bar);
        if (bar->minimum == bar->maximum)
            copy.state &= ~State_Enabled;
        if (option->subControls & SC_ScrollBarSlider) {
            // subControlRect still sees the whole bar in copy.rect, because the assignment happens
            // after the call returns. From then on the copy describes the handle alone.
            copy.rect = subControlRect(CC_ScrollBar, &copy, SC_ScrollBarSlider, widget);
            if (copy.rect.left() <= copy.rect.right() && copy.rect.top() <= copy.rect.bottom()) {
                // The state bits belong to the whole bar. Without this step, hovering or pressing
                // the groove or an arrow would light up the handle as well.
                if (!(option->activeSubControls & SC_ScrollBarSlider))
                    copy.state &= ~(State_Sunken | State_MouseOver);
                drawControl(CE_ScrollBarSlider, &copy, painter, widget);
            }
        }
        return;
    }
    case CC_Slider: {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider || option->type != QStyleOption::SO_Slider || option->version < 1)
            return;
        DrawModernSlider(slider, painter, widget, true);
        return;
    }
    case CC_ToolButton: DrawModernToolButton(option, painter, widget, true); return;
    case CC_LineDockFrame: {
        const auto* dock = OwnOption<LineDockFrameOption>(option);
        if (!dock)
            return;
        // The frame is drawn in widget coordinates from 0, with the option's rectangle as a
        // stand-by for the size. The fill leaves the first and last columns free for the side
        // lines: a width of 200 fills columns 1 to 198.
        const int W = widget ? widget->width() : r.width(), H = widget ? widget->height() : r.height();
        painter->setPen(Qt::NoPen);
        painter->setBrush(pal.color(QPalette::Base));
        painter->fillRect(QRect(QPoint(1, 0), QPoint(W - 2, H - 1)), pal.color(QPalette::Base));
        painter->setPen(pal.color(QPalette::Midlight));
        const int x2 = r.right(), b = r.bottom();
        // The dock side decides which edges get a line, and the margins then switch single edges
        // on or off. Any other value of side gets both vertical edges and no horizontal one.
        switch (dock->side) {
        case Qt::LeftDockWidgetArea:
            painter->drawLine(0, b, x2, b);
            if (dock->margins.left() > 0)
                painter->drawLine(0, 0, 0, b);
            if (dock->margins.right() > 0)
                painter->drawLine(x2, 0, x2, b);
            if (dock->trailingBand.isValid())
                painter->drawLine(dock->trailingBand.left(), dock->trailingBand.bottom(), dock->trailingBand.right(),
                                  dock->trailingBand.bottom());
            break;
        case Qt::RightDockWidgetArea:
            painter->drawLine(0, b, x2, b);
            if (dock->margins.left() == 0)
                painter->drawLine(0, 0, 0, b);
            if (dock->margins.right() > 0)
                painter->drawLine(x2, 0, x2, b);
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            painter->drawLine(-1, -4, -1, b);
            painter->drawLine(x2, -4, x2, b);
            if (dock->margins.top() > 0)
                painter->drawLine(0, 0, x2, 0);
            if (dock->margins.bottom() > 0)
                painter->drawLine(0, b, x2, b);
            break;
        default:
            painter->drawLine(0, 0, 0, b);
            painter->drawLine(x2, 0, x2, b);
            break;
        }
        return;
    }
    case CC_FloatingDockFrame: {
        if (option->version < 1)
            return;
        painter->save();
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        const QPen frame(pal.color(QPalette::Midlight));
        painter->setPen(frame);
        painter->setBrush(pal.color(QPalette::Base));
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double k = qRound(CurrentStyleScale() * 8 + 1);
        const int w = r.width(), h = r.height();
        QPainterPath outline;
        // The half pixel offset puts the one pixel pen on pixel centres, so the antialiased
        // straight edges stay sharp instead of smearing over two rows.
        outline.addRoundedRect(QRectF(r.x() + 0.5, r.y() + 0.5, w - 1, h - 1), k, k);
        painter->drawPath(outline);
        if (widget && widget->property("LUT") == QVariant(true)) {
            // The title area is a rounded shape with a plain rectangle over its lower part, which
            // squares the bottom corners so that it meets the line at t. At scale 1, t is 25 and c
            // is 14: the rounded shape covers y 2 to 25 and the rectangle y 14 to 25.
            const int t = int(CurrentStyleScale() * 27 - 2);
            const int c = int(CurrentStyleScale() * 27 * 0.5) + 1;
            QPainterPath title;
            title.addRoundedRect(QRectF(1, 2, w - 2, t - 2), k, k);
            painter->fillPath(title, pal.brush(QPalette::Window));
            QPainterPath lower;
            lower.addRect(QRectF(1, c, w - 3, t - c));
            painter->fillPath(lower, pal.brush(QPalette::Window));
            painter->setPen(frame);
            painter->drawLine(1, t, w - 2, t);
        }
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        painter->restore();
        return;
    }
    case CC_DockPanelHeader: {
        const auto* header = OwnOption<DockPanelHeaderOption>(option);
        if (!header)
            return;
        const int H = header->headerHeight, W1 = r.right() - r.left();
        const QColor fill = ext->Color(TabBackgroundColor);
        if (!header->rounded) {
            painter->fillRect(QRect(QPoint(0, 0), QPoint(W1 - 1, H - 3)), fill);
        } else {
            const double k = qRound(CurrentStyleScale() * 8);
            // Without wholeRect the shape is made k taller, which pushes its lower corners below
            // the clip and leaves a straight bottom edge. With H = 30 and k = 8 it ends at 36.5
            // while the clip stops after row 27. With wholeRect it ends at 28.5, so the lower
            // corners show as rounded.
            const QRectF R =
                header->wholeRect ? QRectF(-0.5, -0.5, W1 + 2, H - 1) : QRectF(-0.5, -0.5, W1 + 2, k + H - 1);
            const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setClipRect(QRect(QPoint(-1, -1), QPoint(W1 + 1, H - 3)));
            painter->setPen(ext->Color(FloatingDockFrameColor));
            painter->setBrush(fill);
            painter->drawRoundedRect(R, k + 1, k + 1, Qt::AbsoluteSize);
            // The clip has to go before the next steps, because the separator at H - 2 lies just
            // below the clip's last row, H - 3.
            painter->setClipping(false);
            painter->setRenderHint(QPainter::Antialiasing, antialias);
        }
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->drawLine(0, H - 2, r.right(), H - 2);
        if (header->bottomLine && !header->wholeRect)
            painter->drawLine(0, r.bottom(), r.right(), r.bottom());
        if (header->titleMode == 1) {
            QFont bold = painter->font();
            bold.setWeight(QFont::Bold);
            painter->setFont(bold);
            painter->setPen(pal.color(QPalette::WindowText));
            painter->drawText(QRect(QPoint(11, 0), QPoint(W1 - 10, H - 5)), Qt::AlignLeft | Qt::AlignVCenter,
                              header->title);
        }
        return;
    }
    case CC_ColorSlider: {
        const auto* slider = OwnOption<StyleOptionColorSlider>(option);
        if (!slider)
            return;
        const QRect C = widget ? widget->contentsRect() : r;
        const int t = pixelMetric(PM_SliderControlThickness, option, widget);
        const int m = slider->halfHandle;
        // The groove is shortened by half a handle at both ends, so that the handle's tip can
        // point at the first and last position without the handle leaving the contents rectangle.
        const QRect groove(QPoint(C.left() + m, 1), QPoint(C.right() - m, t / 2));
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double k = qRound(CurrentStyleScale() * 3);
        QPainterPath path;
        path.addRoundedRect(QRectF(groove), k, k);
        painter->fillPath(path, slider->grooveBrush);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(QPoint(groove.left() - 1, 0), QPoint(groove.right(), t / 2)), k, k);
        QPen pen(StyleColor(SliderHandleColor));
        pen.setWidthF(1.1);
        painter->setPen(pen);
        painter->setBrush(ext->Color(SliderHandleColor));
        const int p = slider->handleOffset, y0 = 1 - int(CurrentStyleScale());
        // The handle is a triangle pointing up at the groove. With p = 20, m = 5 and scale 1 the
        // tip is at (25, 9) and the base runs from (20, 17) to (30, 17).
        painter->drawPolygon(
            QPolygon({QPoint(p + m, y0 + 2 * m - 1), QPoint(p, y0 + 3 * m + 2), QPoint(p + 2 * m, y0 + 3 * m + 2)}));
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case CC_DualSlider: {
        const auto* dual = OwnOption<StyleOptionDualSlider>(option);
        if (!dual)
            return;
        const QColor frame = pal.color(QPalette::Active, QPalette::Midlight);
        const int gh = int(Scaled(pixelMetric(PM_SliderGrooveThickness)));
        const int t = pixelMetric(PM_SliderThickness);
        const int gy = (t - gh) / 2 - 1 + r.top();
        const double k = qRound(CurrentStyleScale() * 3);
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPainterPath groove;
        groove.addRoundedRect(QRectF(r.left(), gy, r.width(), gh + 1), k, k);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(QPoint(r.left(), gy), QPoint(r.right(), gy + gh)), k, k);
        // A brush coloured exactly Qt::transparent asks for the style's own colour. A default
        // QBrush does not count, since its colour is opaque black.
        painter->fillPath(groove, dual->grooveBrush.color() == QColor(Qt::transparent)
                                      ? QBrush(ext->Color(SliderRightColor))
                                      : dual->grooveBrush);
        const int left = r.left() + dual->leftPos, right = r.left() + dual->rightPos;
        const int top = (r.height() - gh) / 2 + r.top();
        QBrush range = dual->bandBrush;
        if (range.color() == QColor(Qt::transparent)) {
            QColor middle = StyleColor(DualSliderMiddleArea);
            // Hovering lightens the band, and pressing lightens it further, but pressing counts
            // only together with hovering. A brush supplied by the caller is used as it is.
            if (dual->anyHovered)
                middle = middle.lighter(dual->anyPressed ? 130 : 120);
            range = QBrush(middle);
        }
        const QRect band(QPoint(left, top), QPoint(right, top + gh - 1));
        painter->drawRect(band);
        painter->fillRect(band, range);
        // An explicit handle length wins over the sum of the two parts. With left = 40, right =
        // 100, both parts 6 and no length, the width is 12: the handles cover columns 34 to 45 and
        // 95 to 106, and a modern style moves the first one right by 1.
        const int width = dual->handleLength > 0 ? dual->handleLength : dual->handleBefore + dual->handleAfter;
        const int x1 = left - dual->handleBefore + (IsModernStyle() ? 1 : 0);
        const int x2 = right - dual->handleAfter + 1;
        DrawHalfDiscHandle(painter, QRect(QPoint(x1, r.top()), QPoint(x1 + width - 1, r.bottom())), true);
        DrawHalfDiscHandle(painter, QRect(QPoint(x2, r.top()), QPoint(x2 + width - 1, r.bottom())), false);
        return;
    }
    default: break;
    }
    ModernStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace Zorpa::Style
