// Primitive elements of the modern style: flat frames in the Midlight
// colour, buttons filled from the extended palette, tool-button panels mixed
// from the button and highlight colours, check and radio indicators from the
// style's pictures, and qDrawStylePanel, the rounded optionally shaded frame.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPath>
#include <QStyleOption>
#include <qdrawutil.h>

namespace Zorpa::Style {

namespace {

// A null object yields an empty string, the same answer as an object without the property, so
// callers need no null check. The parameter is a QObject because the tool-button panel also passes
// widget->parent(), which is not typed as a widget.
QString ShapeOf(const QObject* object) { return object ? object->property("zorpaShape").toString() : QString(); }

// An unset property converts to false, so a flag counts as off until some code sets it on the
// object. A null object is off too.
bool Flag(const QObject* object, const char* name) { return object && object->property(name).toBool(); }

// PE_Frame uses this to choose between a plain square outline and qDrawStylePanel. A shape added
// here also needs a decision in that case about its fill: RoundedBox has no entry there and is
// drawn as an outline without one.
bool RoundedShape(const QString& shape)
{
    return shape == QLatin1String("RoundedBox") || shape == QLatin1String("RoundedFill") ||
           shape == QLatin1String("RoundedFillBack");
}

} // namespace

// A zero radius is handed to Qt's own square panels. Otherwise the frame is stroked so that its
// outer edge meets rect: one rounded rectangle for Plain, or lines and quarter arcs in two tones
// for a raised or sunken look. A null fill leaves the inside unpainted. Pen, brush and the
// antialiasing hint are put back by hand at the end, because Save is called just in the scaled
// branch.
void qDrawStylePanel(QPainter* painter, const QRect& rect, const QPalette& palette, int shadow, int lineWidth,
                     double radius, const QBrush* fill)
{
    if (!painter || rect.width() == 0 || rect.height() == 0)
        return;
    if (radius == 0) {
        if (shadow == QFrame::Plain)
            qDrawPlainRect(painter, rect, palette.color(QPalette::Midlight), lineWidth, fill);
        else
            qDrawShadePanel(painter, rect, palette, shadow == QFrame::Sunken, lineWidth, fill);
        return;
    }
    if (rect.width() < 0 || rect.height() < 0 || lineWidth < 0)
        qWarning("qDrawStylePanel: Invalid parameters");
    PainterRestoreGuard restore(painter);
    double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    int lw = lineWidth;
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // On a scaled device the painter is shrunk by the ratio and the geometry is rounded to whole
    // device pixels, which keeps the edges sharp. At ratio 1.5, x = 3 becomes 5 (4.5 rounded), w =
    // 11 becomes 17 (16.5 rounded) and a line width of 1 becomes 2.
    if (!qFuzzyCompare(ratio, 1.0)) {
        restore.Save();
        painter->scale(1 / ratio, 1 / ratio);
        x = qRound(x * ratio);
        y = qRound(y * ratio);
        w = qRound(w * ratio);
        h = qRound(h * ratio);
        lw = qRound(lw * ratio);
    }
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A pen paints half its width on each side of the path, so the path is inset by half a line.
    // With lw = 2 and a 20 by 10 rectangle at the origin, the path is (1, 1, 18, 8) and the stroke
    // still reaches 0 and 20 horizontally.
    const QRectF rf(x + lw / 2.0, y + lw / 2.0, w - lw, h - lw);
    painter->setBrush(fill ? *fill : QBrush(Qt::NoBrush));
    if (shadow == QFrame::Plain) {
        painter->setPen(QPen(palette.color(QPalette::Midlight), lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRoundedRect(rf, radius, radius);
    } else {
        const bool sunken = shadow == QFrame::Sunken;
        // c1 colours the top and left edges, c2 the bottom and right ones. Swapping Dark and Light
        // between them is the whole difference between sunken and raised; a shadow value that is
        // neither Plain nor Sunken is drawn as raised.
        const QColor c1 = palette.color(sunken ? QPalette::Dark : QPalette::Light);
        const QColor c2 = palette.color(sunken ? QPalette::Light : QPalette::Dark);
        // The fill goes down before the edges so that the two-tone strokes below land on top of
        // it.
        if (fill) {
            painter->setPen(QPen());
            painter->drawRoundedRect(rf, radius, radius);
            painter->setBrush(Qt::NoBrush);
        }
        // The straight edges stop k short of each corner and the arcs use boxes d wide to bridge
        // the gap. For a radius of 6 the top line runs from 6 to width - 6 and each corner box is
        // 12 by 12.
        const int k = int(radius);
        const double d = 2 * radius;
        auto penOf = [lw](const QBrush& b) { return QPen(b, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin); };
        painter->setPen(penOf(c1));
        painter->drawLine(QPointF(rf.x() + k, rf.y()), QPointF(rf.x() + rf.width() - k, rf.y()));
        painter->drawLine(QPointF(rf.x(), rf.y() + k), QPointF(rf.x(), rf.y() + rf.height() - k));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 * 16 and spanning 90 * 16 covers twelve to nine o'clock, the top left
        // corner.
        painter->drawArc(QRectF(rf.x(), rf.y(), d, d), 90 * 16, 90 * 16);
        painter->setPen(penOf(c2));
        painter->drawLine(QPointF(rf.x() + k, rf.y() + rf.height()),
                          QPointF(rf.x() + rf.width() - k, rf.y() + rf.height()));
        painter->drawLine(QPointF(rf.x() + rf.width(), rf.y() + k),
                          QPointF(rf.x() + rf.width(), rf.y() + rf.height() - k));
        painter->drawArc(QRectF(rf.x() + rf.width() - d, rf.y() + rf.height() - d, d, d), -90 * 16, 90 * 16);
        // The top right and bottom left corners join an edge in c1 to an edge in c2, so their pens
        // blend the two along the diagonal. Each gradient starts where the c1 line ends and
        // finishes where the c2 line begins; with a flat colour the change would show as a step.
        QLinearGradient upper(QPointF(rf.x() + rf.width() - k, rf.y()), QPointF(rf.x() + rf.width(), rf.y() + k));
        upper.setColorAt(0, c1);
        upper.setColorAt(1, c2);
        painter->setPen(penOf(upper));
        painter->drawArc(QRectF(rf.x() + rf.width() - d, rf.y(), d, d), 0, 90 * 16);
        QLinearGradient lower(QPointF(rf.x(), rf.y() + rf.height() - k), QPointF(rf.x() + k, rf.y() + rf.height()));
        lower.setColorAt(0, c1);
        lower.setColorAt(1, c2);
        painter->setPen(penOf(lower));
        painter->drawArc(QRectF(rf.x(), rf.y() + rf.height() - d, d, d), 180 * 16, 90 * 16);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->setPen(pen);
    painter->setBrush(brush);
}

// Each handled element returns from its own case, also when the option has the wrong type or too
// low a version, and then nothing is painted. Elements without a case reach ZorpaStyle at the end.
// A new case that breaks instead of returning would be painted a second time by the base class.
void ModernStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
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
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom(), W = r.width(), H = r.height();
    // The switch runs on an integer because the style's own element numbers share it with the
    // enumerators of QStyle::PrimitiveElement.
    switch (uint(pe)) {
    case PE_FrameFocusRect: DrawFocusFrame(option, painter); return;
    case PE_Frame: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->version < 3 || frame->lineWidth <= 0)
            return;
        const QString shape = ShapeOf(widget);
        const int lw = qRound(Scaled(frame->lineWidth));
        // Frames without a rounded shape ignore the raised and sunken states and get a flat
        // Midlight outline.
        if (!RoundedShape(shape)) {
            qDrawPlainRect(painter, r, pal.color(QPalette::Midlight), lw, nullptr);
            return;
        }
        // Sunken is tested first, so an option carrying both states is drawn sunken.
        const int shadow = (option->state & State_Sunken)   ? QFrame::Sunken
                           : (option->state & State_Raised) ? QFrame::Raised
                                                            : QFrame::Plain;
        const QBrush midlight = pal.brush(QPalette::Midlight), window = pal.brush(QPalette::Window);
        // fill points at the two local brushes above, so they must stay alive until
        // qDrawStylePanel has returned. Choosing between temporaries here would leave a dangling
        // pointer.
        const QBrush* fill = shape == QLatin1String("RoundedFill")       ? &midlight
                             : shape == QLatin1String("RoundedFillBack") ? &window
                                                                         : nullptr;
        // The radius is rounded to whole pixels. If it ever rounded to 0, qDrawStylePanel would
        // take its square branch and draw no corners.
        qDrawStylePanel(painter, r, pal, shadow, lw, qRound(Scaled(6)), fill);
        return;
    }
    case PE_FrameDockWidget: {
        PainterStateSaver saver(painter);
        // Asking for the Active group by name keeps the border colour the same when the window
        // loses focus or the widget is disabled.
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect paints one column and one row beyond the QRect's own size.
        // Ending at R - 2 therefore puts the right line on R - 1, which leaves a free pixel on all
        // four sides.
        painter->drawRect(QRect(QPoint(L + 1, T + 1), QPoint(R - 2, B - 2)));
        return;
    }
    case PE_FrameMenu: {
        PainterStateSaver saver(painter);
        painter->setPen(QPen(pal.color(QPalette::Midlight), 1));
        painter->setBrush(Qt::NoBrush);
        // Here the outline lies on the outermost pixels: a rectangle ending at R - 1 has its right
        // line drawn on R.
        painter->drawRect(QRect(QPoint(L, T), QPoint(R - 1, B - 1)));
        return;
    }
    case PE_FrameLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->version < 3)
            return;
        PainterStateSaver saver(painter);
        painter->setBrush(pal.brush(QPalette::Base));
        if (Flag(widget, "qlineEditModernStyle")) {
            const QColor colour = focus ? ext->Color(OnKeyBoardFocusColor) : ext->Color(ComboBoxFrameColor);
            painter->setRenderHint(QPainter::Antialiasing, true);
            // Focus doubles the pen and moves the outline inwards with it. The normal stroke is
            // centred at 0.5 and covers 0 to 1; the focused one is centred at 1.5 and covers 0.5
            // to 2.5, so neither is clipped by the widget's edge.
            painter->setPen(QPen(colour, focus ? 2.0 : 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawRoundedRect(
                focus ? QRectF(L + 1.5, T + 1.5, W - 3, H - 3) : QRectF(L + 0.5, T + 0.5, W - 1, H - 1), 4.0, 4.0);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            const QColor colour =
                focus ? ext->Color(OnKeyBoardFocusColor) : pal.color(QPalette::Active, QPalette::Midlight);
            const double w = focus ? 2.0 : 1.0;
            painter->setPen(QPen(colour, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // The inset follows the pen width: with focus w is 2, the rectangle starts at L + 1
            // with width W - 2, and the stroke covers L to L + 2.
            painter->drawRect(QRectF(L + w / 2, T + w / 2, W - w, H - w));
        }
        return;
    }
    case PE_FrameTabWidget: {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!frame || frame->version < 2)
            return;
        painter->save();
        const QMargins m = widget ? widget->contentsMargins() : QMargins();
        // The pane is painted inside the widget's contents margins; without a widget the margins
        // are zero and the whole option rectangle is used.
        const QRect f = r.marginsRemoved(m);
        painter->fillRect(f, pal.brush(QPalette::Window));
        painter->setPen(pal.color(QPalette::Midlight));
        painter->setBackground(pal.brush(QPalette::Window));
        const QString shape = ShapeOf(widget);
        const int fl = f.left(), ft = f.top(), fr = f.right(), fb = f.bottom();
        if (shape == QLatin1String("BorderNone") || shape == QLatin1String("ScrollOver") ||
            shape == QLatin1String("BorderOver")) {
            const bool over = shape == QLatin1String("BorderOver");
            // These shapes get a line just on the side where the tab bar sits, and BorderOver adds
            // the opposite side. A RoundedWest widget has its left edge drawn, and with BorderOver
            // its right edge as well. The default case serves tabs at the top.
            switch (frame->shape) {
            case QTabBar::RoundedSouth:
            case QTabBar::TriangularSouth:
                painter->drawLine(fl, fb, fr, fb);
                if (over)
                    painter->drawLine(fl, ft, fr, ft);
                break;
            case QTabBar::RoundedWest:
            case QTabBar::TriangularWest:
                painter->drawLine(fl, ft, fl, fb);
                if (over)
                    painter->drawLine(fr, ft, fr, fb);
                break;
            case QTabBar::RoundedEast:
            case QTabBar::TriangularEast:
                painter->drawLine(fr, ft, fr, fb);
                if (over)
                    painter->drawLine(fl, ft, fl, fb);
                break;
            default:
                painter->drawLine(fl, ft, fr, ft);
                if (over)
                    painter->drawLine(fl, fb, fr, fb);
                break;
            }
        } else if (Flag(widget, "rawDialogTabs")) {
            painter->drawLine(fl, ft, fr, ft);
            painter->drawLine(fl, fb, fr, fb);
        } else if (Flag(widget, "rawDialogTabsIns")) {
            painter->drawLine(fl, ft, fr, ft);
        } else {
            painter->setBrush(Qt::NoBrush);
            // The far corner is pulled in by one because drawRect paints one pixel further. The
            // offsetLeftTabBorder flag moves the left line one pixel outside the pane.
            painter->drawRect(
                QRect(QPoint(Flag(widget, "offsetLeftTabBorder") ? fl - 1 : fl, ft), QPoint(fr - 1, fb - 1)));
        }
        painter->restore();
        return;
    }
    case PE_FrameTabBarBase: {
        const auto* base = qstyleoption_cast<const QStyleOptionTabBarBase*>(option);
        if (!base || base->version < 2)
            return;
        PainterStateSaver saver(painter);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        const QRect t = base->tabBarRect;
        painter->drawLine(t.left(), t.bottom() - 1, t.right(), t.bottom() - 1);
        return;
    }
    case PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button || button->version < 1)
            return;
        PainterStateSaver saver(painter);
        QColor fill = ext->Color(ButtonNormalColor), border = ext->Color(ComboBoxFrameColor);
        if (enabled) {
            // The order of the tests sets the priority: hover beats checked, and checked beats
            // pressed. A button that is pressed under the mouse thus shows the hover colour. A
            // disabled button skips the tests and keeps the normal fill and frame colours.
            const int role = (option->state & State_MouseOver) ? ButtonHoveredColor
                             : (option->state & State_On)      ? ButtonCheckedColor
                             : (option->state & State_Sunken)  ? ButtonClickedColor
                                                               : -1;
            // Minus one means that no state applied and the defaults stand. In a matched state
            // border and fill share one colour, so the frame merges into the button.
            if (role >= 0)
                fill = border = ext->Color(role);
        }
        double w = qRound(Scaled(1));
        // Focus is applied after the state colours, so it replaces the border but leaves the fill
        // as chosen. The wider pen also feeds the inset of rect below.
        if (focus) {
            border = ext->Color(OnKeyBoardFocusColor);
            w = 2.0;
        }
        const double radius = Scaled(4);
        const QRectF rect(L + w / 2, T + w / 2, W - w, H - w);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(border, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(fill);
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (Flag(widget, "RectangularPushButton"))
            painter->drawRect(rect);
        else
            painter->drawRoundedRect(rect, radius, radius);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case PE_PanelButtonTool: {
        QString shape = ShapeOf(widget);
        // A tool button without a shape of its own takes the one of its direct parent, so setting
        // the shape on a container is enough to restyle the buttons in it.
        if (shape.isEmpty() && widget)
            shape = ShapeOf(widget->parent());
        const int i = int(Scaled(1));
        if (shape == QLatin1String("ToolButton") || shape == QLatin1String("None")) {
            PainterStateSaver saver(painter);
            const QColor highlight = ext->Color(ToolButtonHighlight, pal.color(QPalette::Dark));
            // The states add up. A button that is pressed, hovered and on passes 85 - 10 - 20 = 55
            // to MixColors, one that is merely on passes 80, and an idle one passes 100.
            int percent = (option->state & State_Sunken) ? 85 : 100;
            if (option->state & State_MouseOver)
                percent -= 10;
            if (option->state & State_On)
                percent -= 20;
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->setBrush(MixColors(ext->Color(ButtonNormalColor), highlight, percent));
            painter->drawRect(QRect(QPoint(L + i, T + i), QPoint(R - i - 1, B - i - 1)));
            return;
        }
        const bool on = option->state & State_On;
        // Hover counts just for enabled buttons, while a button that is on keeps its highlight
        // when disabled.
        const bool hot = ((option->state & State_MouseOver) && enabled) || on;
        const bool rectangular = Flag(widget, "RectangularPushButton");
        if (hot) {
            PainterStateSaver saver(painter);
            const QColor highlight = ext->Color(ToolButtonHighlight);
            const QColor border = ext->Color(TooLButtonBorder, pal.color(QPalette::Dark));
            // For a button that is on, the whole area is first painted in the border colour. The
            // highlight painted afterwards covers a smaller area, and the border colour left
            // around it is the visible ring. The common step below must therefore stay after this
            // block.
            if (on) {
                painter->setPen(border);
                painter->setBrush(highlight);
                painter->setRenderHint(QPainter::Antialiasing, true);
                if (rectangular) {
                    painter->fillRect(r, border);
                    painter->drawRect(r);
                    painter->drawRect(QRect(QPoint(L + i, T + i), QPoint(R - i, B - i)));
                } else {
                    QPainterPath outer;
                    outer.addRoundedRect(QRectF(L, T, W, H), 4.0, 4.0);
                    painter->fillPath(outer, border);
                    painter->drawPath(outer);
                    painter->drawRoundedRect(QRect(QPoint(L + i, T + i), QPoint(R - i - 1, B - i - 1)), 4.0, 4.0);
                }
            }
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(highlight);
            if (rectangular) {
                const QRect inner(QPoint(L + i, T + i), QPoint(R - i, B - i));
                painter->fillRect(inner, highlight);
                painter->drawRect(inner);
            } else {
                QPainterPath inner;
                inner.addRoundedRect(QRectF(L + i, T + i, W - 1 - 2 * i, H - 1 - 2 * i), 4.0, 4.0);
                painter->fillPath(inner, highlight);
                painter->drawPath(inner);
            }
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter->fillRect(r, ext->Color(ButtonNormalColor));
        }
        // The outline is left out for the two shapes used in bars, for buttons that are on, and
        // for auto-raise buttons. Where it applies it is drawn last, over either the hover or the
        // normal fill.
        if (shape != QLatin1String("ToolType") && shape != QLatin1String("ToolBar") &&
            !(option->state & (State_On | State_AutoRaise))) {
            PainterStateSaver saver(painter);
            const int fw = pixelMetric(PM_DefaultFrameWidth, option, widget) / 2;
            QPen pen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Midlight));
            if (fw > 0) {
                pen.setWidth(fw);
                pen.setJoinStyle(Qt::MiterJoin);
            }
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // The two roundings keep odd and even widths inside the rectangle. With fw = 3 the
            // left line is centred on L + 1 and the right one on R - 1, so the strokes cover L to
            // L + 2 and R - 2 to R.
            painter->drawRect(QRect(QPoint(L + fw / 2, T + fw / 2), QPoint(R - (fw + 1) / 2, B - (fw + 1) / 2)));
        }
        return;
    }
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const bool check = pe == PE_IndicatorCheckBox;
        // The file name is put together from type, value and state; a checked check box under the
        // mouse gives skin/checkbox-checked-hovered.svg. The partial state is considered for check
        // boxes alone, and disabled outranks pressed, which outranks hover. A new state needs a
        // picture for each combination that can arise.
        const char* kind = (check && (option->state & State_NoChange)) ? "partial"
                           : (option->state & State_On)                ? "checked"
                                                                       : "normal";
        const char* mode = !enabled                            ? "-disabled"
                           : (option->state & State_Sunken)    ? "-clicked"
                           : (option->state & State_MouseOver) ? "-hovered"
                                                               : "";
        const QString name = QStringLiteral("skin/") +
                             (check ? QStringLiteral("checkbox-") : QStringLiteral("radiobutton-")) +
                             QLatin1String(kind) + QLatin1String(mode) + QStringLiteral(".svg");
        QPixmap pixmap;
        const bool loaded = LoadSkinPixmap(name.toLatin1().constData(), pixmap);
        if (check) {
            if (loaded)
                painter->drawPixmap(QPoint(L, T), pixmap);
            // The focus mark does not depend on the picture having loaded, so keyboard focus stays
            // visible when the file is missing.
            if (focus) {
                PainterStateSaver saver(painter);
                painter->setPen(
                    QPen(ext->Color(OnKeyBoardFocusColor), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRect(QPoint(L + 1, T + 1), QPoint(R - 1, B - 1)));
            }
            return;
        }
        if (!focus) {
            if (loaded)
                painter->drawPixmap(QPoint(L, T), pixmap);
            return;
        }
        PainterStateSaver saver(painter);
        if (loaded)
            painter->drawPixmap(QPoint(L + 1, T), pixmap);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        // A wide ring in the window colour covers the rim of the picture first, and the thinner
        // focus ring is drawn over it. In the opposite order the window colour would wipe out most
        // of the focus ring.
        painter->setPen(QPen(pal.color(QPalette::Window), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawEllipse(QRectF(L + 1, T + 1, W - 2, H - 2));
        painter->setPen(QPen(ext->Color(OnKeyBoardFocusColor), 1.75, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawEllipse(QRectF(L + 1, T, W - 1, H - 1));
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case PE_IndicatorToolBarHandle: {
        if (option->version < 1)
            return;
        PainterStateSaver saver(painter);
        painter->setPen(StyleColor(ActiveTabHeaderColor));
        if (option->state & State_Horizontal)
            painter->drawLine(R, T, R, B);
        else
            painter->drawLine(L, B, R, B);
        return;
    }
    case PE_IndicatorToolBarSeparator: {
        PainterStateSaver saver(painter);
        // The separator is two lines on opposite edges of the rectangle, not next to each other.
        // In one three pixels wide, one column stays free between them.
        const QColor first = ext->Color(MenuAndComboboxSplittersColor), second = pal.color(QPalette::Base);
        if (option->state & State_Horizontal) {
            painter->setPen(first);
            painter->drawLine(L, T + 1, L, B - 2);
            painter->setPen(second);
            painter->drawLine(R, T + 1, R, B - 2);
        } else {
            painter->setPen(first);
            painter->drawLine(L + 1, T, R - 2, T);
            painter->setPen(second);
            painter->drawLine(L + 1, B, R - 2, B);
        }
        return;
    }
    case PE_PanelStatusBar: {
        PainterStateSaver saver(painter);
        // The background comes from the application's palette and not from the option, so a
        // palette set on the status bar itself does not change it.
        painter->fillRect(r, QGuiApplication::palette().brush(QPalette::Window));
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->drawLine(L, T, R, T);
        return;
    }
    case PE_CustomItemBackground: painter->fillRect(r, StyleColor(BrushPresetUncheckedColor)); return;
    case PE_NewsItemBackground: {
        PainterStateSaver saver(painter);
        const QColor c = ext->Color(NotificationsNewsItemBackgroundColor);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(c);
        painter->setBrush(c);
        painter->drawRoundedRect(QRectF(L, T, W, H), 12.0, 12.0);
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case PE_CustomToolButtonFrame: {
        PainterStateSaver saver(painter);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(StyleColor(ComboBoxFrameColor));
        painter->setRenderHint(QPainter::Antialiasing, true);
        const int w = qRound(Scaled(1));
        painter->drawRoundedRect(QRectF(L + w / 2.0, T + w / 2.0, W - w, H - w), Scaled(4), Scaled(4));
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case PE_CustomToolButtonHighlight: {
        QColor c = StyleColor(MenuItemHighlight);
        // An alpha of 128 out of 255 lets about half of what lies beneath show through, so this
        // highlight has to be painted after the button's background.
        c.setAlpha(128);
        QPainterPath path;
        path.addRoundedRect(QRectF(L + 1, T + 1, W - 2, H - 2), Scaled(4), Scaled(4));
        painter->fillPath(path, c);
        return;
    }
    case PE_CustomToolButtonArrow: {
        const auto* arrow = OwnOption<PolygonArrowOption>(option);
        if (!arrow)
            return;
        const double s = CurrentStyleScale();
        const QRect b = arrow->arrow.boundingRect();
        const QPointF centre(b.left() + b.width() / 2.0 - 5 * s, b.top() + b.height() / 2.0 - 3 * s);
        // The folder is named after the application's style object, as in ModernStyle::polish,
        // which loads the arrow pictures into the cache under the same paths. If the two spellings
        // drift apart, the preloaded entries go unused and the picture is loaded while painting.
        const QString name = QApplication::style() ? QApplication::style()->objectName() : QString();
        const QString path = QStringLiteral(":/Styles/") + name +
                             (enabled ? QStringLiteral("/components/arrow_down-normal.svg")
                                      : QStringLiteral("/components/arrow_down-disabled.svg"));
        painter->setRenderHint(QPainter::Antialiasing, true);
        DrawTintedPixmap(painter, path, centre, name == QLatin1String("ModernGray") ? 150 : 100);
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case PE_RoundedPanel: {
        // The rounded widgets' panel: kept from the classic look in the
        // modern colours, so rounded widgets are not left transparent.
        PainterStateSaver saver(painter);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(ext->Color(FloatingDockFrameColor, pal.color(QPalette::Midlight)));
        painter->setBrush(pal.window());
        // The corner radius is rounded to whole pixels, and the half-pixel inset on the next line
        // centres the one-pixel pen on a pixel row, which keeps the straight edges crisp under
        // antialiasing.
        const double k = qRound(8 * CurrentStyleScale());
        painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), k, k);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    default: break;
    }
    ZorpaStyle::drawPrimitive(pe, option, painter, widget);
}

} // namespace Zorpa::Style
