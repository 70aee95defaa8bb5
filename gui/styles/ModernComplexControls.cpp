// Complex controls of the modern style: the one-field spin box, the combo
// box, the scroll bar reduced to its handle, the two-coloured slider, the
// tool buttons (tab-bar scroll arrows, shaped buttons with the text glow,
// others) and the own controls (dock frames, panel header, colour pair,
// colour slider, dual slider). Lengths marked Scaled() follow the style's
// interface scale; CurrentStyleScale() ones follow the application style.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/TextGlow.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QLayoutItem>
#include <QPainterPath>
#include <QTabBar>
#include <QToolButton>

namespace Zorpa::Style {

namespace {

// The name comes from the application-wide style, not from the style object that is drawing. It
// picks both the picture folder in ComponentPath and the tint in ArrowTint, so a change to that
// style's object name also changes which arrow pictures are looked up. With no application style
// the result is empty.
QString AppStyleName()
{
    const QStyle* style = QApplication::style();
    return style ? style->objectName() : QString();
}

// A null widget and a property that was never set both read as false, so the drawing code can ask
// without checking the widget first.
bool Flag(const QWidget* widget, const char* name) { return widget && widget->property(name).toBool(); }

// The result is empty for a null widget or one without the property. DrawModernToolButton treats
// an empty shape like any other name outside its list of four and takes the common-style path.
QString ShapeOf(const QWidget* widget) { return widget ? widget->property("zorpaShape").toString() : QString(); }

// The arrow pictures of spin and combo boxes are lighter under the grey style.
int ArrowTint() { return AppStyleName() == QLatin1String("ModernGray") ? 150 : 100; }

// With the application style named ModernGray, "arrow_down-normal.svg" becomes
// ":/Styles/ModernGray/components/arrow_down-normal.svg". The object name must therefore match the
// resource folder letter for letter.
QString ComponentPath(const char* name)
{
    return QStringLiteral(":/Styles/") + AppStyleName() + QStringLiteral("/components/") + QLatin1String(name);
}

// True only for a QToolButton with an arrow type whose direct parent is a QTabBar. The cast yields
// null for a null widget, so the parent is read only once a button is known. The static cast to
// QToolButton in DrawModernToolButton rests on this answer.
bool IsTabScrollButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    return button && qobject_cast<const QTabBar*>(widget->parentWidget()) && button->arrowType() != Qt::NoArrow;
}

} // namespace

// Draws one half of the disc inscribed in the rect, the left or the right one. The pen and brush
// stay changed and antialiasing ends switched off whatever it was before, so a caller that needs
// the old state has to save it; the dual slider does so with its PainterStateSaver.
void DrawHalfDiscHandle(QPainter* painter, const QRect& rect, bool left)
{
    painter->setPen(StyleColor(SliderHandleFrameColor));
    painter->setBrush(StyleColor(SliderHandleColor));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF R(rect.x(), rect.y(), rect.width(), rect.height());
    QPainterPath path;
    path.moveTo(R.center());
    // Qt counts angles counter-clockwise from three o'clock, so 90 is the top of the disc. A sweep
    // of 180 runs down the left side and -180 down the right. Because the path starts at the
    // centre, closing it gives a flat edge along the vertical diameter.
    path.arcTo(R, 90, left ? 180 : -180);
    path.closeSubpath();
    painter->fillPath(path, painter->brush());
    painter->drawPath(path);
    painter->setRenderHint(QPainter::Antialiasing, false);
}

// Draws the button's text into a transparent image as large as the button, has TextGlowHalo make
// the halo from it and paints that at the button's corner. The real text is drawn later by
// DrawModernToolButton, so the text rectangle and alignment here must match its text step, or halo
// and letters drift apart.
void ModernStyle::DrawToolButtonGlow(const QStyleOptionToolButton* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const QSize size = option->rect.size();
    // A button with no width or height leaves no image to paint on, so it gets no glow.
    if (size.isEmpty())
        return;
    const int g = qRound(Scaled(5));
    QImage text(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without this clearing, leftover memory would go into
    // the halo along with the text.
    text.fill(0);
    {
        // The inner block ends this painter before the image is handed on. A painter on an image
        // does not take over the font of the button's painter, so the option's font is set
        // explicitly.
        QPainter p(&text);
        p.setFont(option->font);
        // The text area loses (g + 1) / 2 rows at the bottom. With g at 5 that is 3 rows, so in a
        // button 30 pixels high the text is centred in rows 0 to 26.
        QRect r(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1 - (g + 1) / 2));
        int flags = Qt::AlignCenter;
        if (widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred) {
            r.setLeft(r.left() + g);
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        }
        drawItemText(&p, r, flags, option->palette, true, option->text, QPalette::ButtonText);
    }
    painter->drawImage(option->rect.topLeft(), TextGlowHalo(text, g, StyleColor(ProductModeHoveredColor)));
}

// Takes one of three paths. Scroll arrows of a tab bar are painted completely here; buttons whose
// shape is not one of the four known names go to QCommonStyle with adjusted colours; shaped
// buttons are built up in the numbered steps, where later steps paint over earlier ones.
void ModernStyle::DrawModernToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                                       bool shadowForm) const
{
    const QPalette& pal = option->palette;
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    const bool hovered = option->state & State_MouseOver;
    if (IsTabScrollButton(widget)) {
        PainterStateSaver saver(painter);
        const int W = r.width(), H = r.height();
        // An outline drawn with a one-pixel pen reaches one pixel past the right and bottom of its
        // QRect, hence the reduction. A 20 by 30 button at the origin gets a box to 18, 27, whose
        // frame lies on column 19 and row 28. When the width is at least the height, the spare
        // pixel is on the right instead of at the bottom.
        const QRect B(QPoint(r.left(), r.top()),
                      QPoint(r.right() - 2 + (W < H ? 1 : 0), r.bottom() - 2 + (W >= H ? 1 : 0)));
        const QColor frame = pal.color(QPalette::Active, QPalette::Midlight);
        QColor arrow = GetExtendedPalette()->Color(SliderArrow, pal.color(QPalette::BrightText));
        QColor fill = GetExtendedPalette()->Color(ButtonNormalColor);
        const bool pressed = option->state & (State_Sunken | State_On);
        // Pressed or checked counts only together with the pointer: the colours then become 20
        // percent lighter instead of 10. A checked button without the pointer over it looks like a
        // normal one.
        if (enabled && hovered) {
            arrow = arrow.lighter(pressed ? 120 : 110);
            fill = fill.lighter(pressed ? 120 : 110);
        } else if (!enabled) {
            arrow = MixColors(arrow, fill, 50);
        }
        painter->setPen(frame);
        painter->setBrush(QBrush(fill));
        painter->drawRect(B);
        painter->setPen(arrow);
        const auto type = static_cast<const QToolButton*>(widget)->arrowType();
        // DrawLineArrow is given the direction as a number: 0 left, 1 up, 2 right, 3 down. Right
        // is what remains, since IsTabScrollButton has already ruled out a button without an
        // arrow.
        const int direction = type == Qt::UpArrow ? 1 : type == Qt::DownArrow ? 3 : type == Qt::LeftArrow ? 0 : 2;
        DrawLineArrow(painter, QPoint((B.left() + B.right()) / 2, (B.top() + B.bottom()) / 2), int(Scaled(4)),
                      int(Scaled(2)), direction);
        return;
    }
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!tool)
        return;
    const QString shape = ShapeOf(widget);
    const bool shaped = shape == QLatin1String("None") || shape == QLatin1String("ToolType") ||
                        shape == QLatin1String("ToolButton") || shape == QLatin1String("AboutButton");
    if (!shaped) {
        // The colour changes go into a copy because the option belongs to the caller and is const.
        // A disabled button keeps the palette it came with.
        QStyleOptionToolButton copy(*tool);
        if (enabled) {
            // The hovered panel is filled with the tool-button highlight
            // (PE_PanelButtonTool): the text takes the highlighted-text colour
            // where that reads on it, else the button's own.
            if (hovered)
                copy.palette.setColor(QPalette::All, QPalette::ButtonText,
                                      ReadableOn(GetExtendedPalette()->Color(ToolButtonHighlight),
                                                 pal.color(QPalette::HighlightedText),
                                                 pal.color(QPalette::ButtonText)));
            // Under a parent shaped "ToolBar" the Dark brush changes only while the button is
            // hovered; under "TopBar" it changes for any enabled button with a menu.
            if (tool->features & QStyleOptionToolButton::HasMenu) {
                const QString parentShape = widget ? ShapeOf(widget->parentWidget()) : QString();
                if ((parentShape == QLatin1String("ToolBar") && hovered) || parentShape == QLatin1String("TopBar"))
                    copy.palette.setBrush(QPalette::All, QPalette::Dark, pal.brush(QPalette::HighlightedText));
            }
        }
        // The base class is named explicitly to skip this class's own override. An ordinary
        // virtual call would land in the CC_ToolButton case again and recurse without end.
        QCommonStyle::drawComplexControl(CC_ToolButton, &copy, painter, widget);
        if (option->state & State_HasFocus) {
            PainterStateSaver saver(painter);
            painter->setPen(QPen(GetExtendedPalette()->Color(OnKeyBoardFocusColor), 2, Qt::SolidLine, Qt::SquareCap,
                                 Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, false);
            // The pen is 2 wide and centred on the path, so the path is set in by 1. On a button
            // 24 pixels wide it runs from 1 to 23 and the stroke covers 0 to 24, which keeps the
            // frame within the button.
            painter->drawRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2));
            painter->setRenderHint(QPainter::Antialiasing, antialias);
        }
        return;
    }
    // 1-2: panel.
    const QSize actual = tool->icon.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off);
    // A null icon answers with an invalid size of -1 by -1, so testing against zero tells a
    // missing icon from a present one.
    const bool hasIcon = actual.width() >= 0 && actual.height() >= 0;
    const bool plain = shape == QLatin1String("None") || shape == QLatin1String("AboutButton");
    // "ToolType" and "ToolButton" get the panel in any case. "None" and "AboutButton" get it only
    // when they have neither icon nor text; otherwise they stay bare, apart from a plain fill if
    // the widget fills its own background.
    if (!plain || (!hasIcon && tool->text.isEmpty())) {
        drawPrimitive(PE_PanelButtonTool, option, painter, widget);
    } else if (widget && widget->autoFillBackground()) {
        painter->fillRect(r, widget->palette().brush(QPalette::Window));
    }
    // 3: the glow of text-only "None" buttons.
    const bool textOnly = tool->toolButtonStyle == Qt::ToolButtonTextOnly;
    const bool glow = textOnly && shape == QLatin1String("None");
    if (glow && enabled && hovered)
        DrawToolButtonGlow(tool, painter, widget);
    // 4: icon.
    if (!textOnly && !tool->icon.isNull()) {
        if (Flag(widget, "LearnPanelScrollButtons")) {
            PainterStateSaver saver(painter);
            painter->fillRect(r, QColor(155, 155, 155));
            painter->setPen(QColor(130, 130, 130));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
        } else if (Flag(widget, "LayoutScrollButtons")) {
            PainterStateSaver saver(painter);
            painter->setBrush(pal.brush(QPalette::Window));
            painter->setPen(GetExtendedPalette()->Color(ComboBoxFrameColor));
            const int pw = qRound(Scaled(1));
            const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, true);
            const int w = r.right() - r.left(), h = r.bottom() - r.top();
            const QRectF body(r.x() + pw / 2, r.y() + pw / 2, w - pw, h - pw);
            const double k = qRound(Scaled(4));
            QPainterPath p1;
            p1.addRoundedRect(body, k, k, Qt::AbsoluteSize);
            const int half = w / 2;
            // The second rectangle covers one half of the body with square corners, so the union
            // is rounded on the other side only. With w at 40 and pw at 1 the body spans 0 to 39:
            // a button flagged "left" is squared from 20 to 39, any other from 0 to 19. The union
            // leaves no seam where the two shapes meet.
            QPainterPath p2;
            if (Flag(widget, "left"))
                p2.addRect(QRectF(r.x() + half + pw / 2, body.y(), w - half - pw, body.height()));
            else
                p2.addRect(QRectF(r.x() + pw / 2, body.y(), half - pw, body.height()));
            painter->drawPath(p1.united(p2));
            painter->setRenderHint(QPainter::Antialiasing, antialias);
        }
        const bool sunken = option->state & State_Sunken;
        // The Selected picture needs both the pointer and the pressed state. If the pointer leaves
        // while the button is still held down, the icon goes back to Normal.
        const QIcon::Mode mode = !enabled            ? QIcon::Disabled
                                 : hovered && sunken ? QIcon::Selected
                                 : hovered           ? QIcon::Active
                                                     : QIcon::Normal;
        tool->icon.paint(painter, r, Qt::AlignCenter, mode, (option->state & State_On) ? QIcon::On : QIcon::Off);
    }
    // 6: text.
    if (tool->toolButtonStyle != Qt::ToolButtonIconOnly && !tool->text.isEmpty()) {
        if (shape == QLatin1String("AboutButton")) {
            QPalette white = pal;
            white.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
            QRect t = r;
            t.setBottom(t.bottom() - int(Scaled(10)));
            drawItemText(painter, t, Qt::AlignHCenter | Qt::AlignBottom, white, enabled, tool->text,
                         QPalette::ButtonText);
        } else {
            int flags =
                tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? int(Qt::AlignBottom) : int(Qt::AlignCenter);
            QRect t = r;
            // These offsets repeat those of DrawToolButtonGlow with the same g. They apply to
            // text-only "None" buttons even when no glow is showing, so the text does not jump
            // when the pointer enters.
            if (glow) {
                const int g = qRound(Scaled(5));
                t.setBottom(t.bottom() - (g + 1) / 2);
                if (widget && widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred) {
                    t.setLeft(t.left() + g);
                    flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
                }
            }
            drawItemText(painter, t, flags, pal, enabled, tool->text, QPalette::ButtonText);
        }
    }
    // 7: menu indicator.
    if (tool->features & QStyleOptionToolButton::HasMenu) {
        // A flat button that is not hovered loses its raised state, so unless it is pressed or
        // checked no panel is drawn behind the arrow of its menu part.
        State st = option->state;
        if ((st & State_AutoRaise) && !(st & State_MouseOver))
            st &= ~State_Raised;
        if (option->activeSubControls & SC_ToolButtonMenu)
            st |= State_Sunken;
        // A button with a separate menu part gets an arrow in that part's own rectangle. One whose
        // menu belongs to the whole button gets a small arrow in the lower right corner, except
        // for the shape "None".
        if (option->subControls & SC_ToolButtonMenu) {
            QStyleOption menu;
            menu.palette = pal;
            menu.state = st;
            menu.direction = option->direction;
            menu.rect = subControlRect(CC_ToolButton, option, SC_ToolButtonMenu, widget);
            if (st & (State_Raised | State_Sunken | State_On))
                drawPrimitive(PE_PanelButtonTool, &menu, painter, widget);
            menu.rect.setLeft(menu.rect.left() + 1);
            menu.rect.setTop(menu.rect.top() + 1);
            menu.rect.setBottom(menu.rect.bottom() - 1);
            drawPrimitive(PE_IndicatorArrowDown, &menu, painter, widget);
        } else if (shape != QLatin1String("None")) {
            const int i = pixelMetric(PM_MenuButtonIndicator, option, widget);
            const int d = int(Scaled(6));
            QStyleOptionToolButton copy(*tool);
            // The arrow's square ends flush with the corner. If i is 12 and d is 6 the side is 6,
            // and in a button whose right edge is 31 the square covers columns 26 to 31.
            const int side = i - d;
            // The shadow form measures from the button's height, not its bottom.
            const int bottom = shadowForm ? r.bottom() - r.top() : r.bottom();
            copy.rect = QRect(r.right() - side + 1, bottom - side + 1, side, side);
            drawPrimitive(PE_IndicatorArrowDown, &copy, painter, widget);
        }
    }
    // 8: focus.
    DrawFocusFrame(option, painter);
}

// Each control handled here checks that the option is of the kind it needs before reading further
// fields, and draws nothing if it is not. Controls without a case, and those that break out of the
// switch, end in ZorpaStyle at the bottom.
void ModernStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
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
    // The application's own controls are not members of Qt's ComplexControl enumeration. Switching
    // on the plain number lets them share one switch with Qt's own.
    switch (uint(control)) {
    case CC_SpinBox: {
        if (option->type != QStyleOption::SO_SpinBox || option->version < 1)
            return;
        PainterStateSaver saver(painter);
        const bool box = Flag(widget, "boxBorder");
        const QColor frame = focus ? ext->Color(OnKeyBoardFocusColor) : ext->Color(SpinBoxFrameColor);
        // Focus wins over the box form and the box form over the scaled width. The 2 and the 1 are
        // fixed pixels and do not grow with the interface scale.
        const int w = focus ? 2 : box ? 1 : qRound(Scaled(1));
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double h = w / 2;
        const QRectF R(r.x() + h, r.y() + h, r.width() - h - h, r.height() - h - h);
        painter->setPen(QPen(QBrush(frame), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(QBrush(ext->Color(SpinBoxBackgroundColor)));
        if (box)
            painter->drawRect(R);
        else
            painter->drawRoundedRect(R, Scaled(4), Scaled(4), Qt::AbsoluteSize);
        if (Flag(widget, "SpinBoxDownArrow")) {
            const QRect down = subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget);
            // The point is the middle of the down button, moved left by 3 and down by 1 scaled
            // units. For a button covering columns 80 to 99 and rows 0 to 23 at scale 1, the
            // integer middle is 89, 11 and the point 86, 12.
            const QPointF centre((down.left() + down.right()) / 2 - Scaled(3),
                                 (down.top() + down.bottom()) / 2 + Scaled(1));
            DrawTintedPixmap(painter, ComponentPath(enabled ? "arrow_down-normal.svg" : "arrow_down-disabled.svg"),
                             centre, ArrowTint());
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case CC_ComboBox: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo || option->type != QStyleOption::SO_ComboBox || option->version < 1)
            return;
        PainterStateSaver saver(painter);
        const bool editableOn = enabled && combo->editable;
        const bool hot = enabled && (option->state & (State_MouseOver | State_Sunken | State_On));
        // An enabled editable box keeps the field colour even under the pointer. The highlight is
        // for enabled boxes that cannot be edited, and a disabled box falls back to the window
        // brush whether editable or not. The choice of arrow picture below uses the same
        // conditions, so the checked arrow appears exactly on the highlighted fill.
        const QBrush brush = editableOn ? QBrush(ext->Color(SpinBoxBackgroundColor))
                             : hot      ? QBrush(ext->Color(ActiveTabHeaderColor))
                                        : pal.brush(QPalette::Window);
        const QRect F = subControlRect(CC_ComboBox, option, SC_ComboBoxFrame, widget);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const int w = focus ? 2 : qRound(Scaled(1));
        painter->setPen(QPen(focus ? ext->Color(OnKeyBoardFocusColor) : ext->Color(ComboBoxFrameColor), w,
                             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(brush);
        painter->drawRoundedRect(QRectF(F.x() + w / 2, F.y() + w / 2, F.width() - w, F.height() - w), Scaled(4),
                                 Scaled(4), Qt::AbsoluteSize);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRect A = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        const QPointF centre(A.x() + A.width() * 0.5 - Scaled(3), A.y() + A.height() * 0.5 + Scaled(1));
        const char* name = !enabled               ? "arrow_down-disabled.svg"
                           : (hot && !editableOn) ? "arrow_down-checked.svg"
                                                  : "arrow_down-normal.svg";
        DrawTintedPixmap(painter, ComponentPath(name), centre, ArrowTint());
        return;
    }
    case CC_ScrollBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || option->type != QStyleOption::SO_Slider || option->version < 1)
            return;
        PainterStateSaver saver(painter);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->setBrush(pal.brush(QPalette::Window));
        // The whole bar is filled first and the border lines go on top; in the other order the
        // fill would wipe them out. The line along the top of a horizontal bar cannot be turned
        // off, while both long sides of a vertical bar can.
        painter->fillRect(r, pal.brush(QPalette::Window));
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
        }
        QStyleOptionSlider copy(*bar);
        // With an empty range there is nothing to scroll, so the handle is drawn as disabled even
        // if the widget itself is enabled. The change is made in the copy, which is also what the
        // handle's rectangle is computed from.
        if (bar->minimum == bar->maximum)
            copy.state &= ~State_Enabled;
        if (option->subControls & SC_ScrollBarSlider) {
            copy.rect = subControlRect(CC_ScrollBar, &copy, SC_ScrollBarSlider, widget);
            if (copy.rect.left() <= copy.rect.right() && copy.rect.top() <= copy.rect.bottom()) {
                // The hover and pressed bits describe the bar as a whole. They are kept only when
                // the active part is the handle, so that pointing at the empty track does not
                // light the handle up.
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
        DrawModernSlider(slider, painter, widget, false);
        return;
    }
    case CC_ToolButton: DrawModernToolButton(option, painter, widget); return;
    case CC_IconButton:
        // The base draws the button first and the focus frame follows, so the frame is not covered
        // by it.
        ZorpaStyle::drawComplexControl(control, option, painter, widget);
        DrawFocusFrame(option, painter);
        return;
    case CC_MainWindowItemLines:
        // Needs the main window's item type, which this library does not
        // have; the record is accepted and nothing drawn.
        return;
    case CC_LineDockFrame: {
        const auto* dock = OwnOption<LineDockFrameOption>(option);
        if (!dock)
            return;
        PainterStateSaver saver(painter);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        const int x2 = r.right(), b = r.bottom();
        // The lines start at coordinate 0 and end at the rect's right and bottom, so the painter's
        // origin is expected to be the frame's corner. For docks at the left or right the bottom
        // line is unconditional, and the side lines depend on a margin being present there.
        switch (dock->side) {
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            painter->drawLine(0, b, x2, b);
            if (dock->margins.left() > 0)
                painter->drawLine(0, 0, 0, b);
            if (dock->margins.right() > 0)
                painter->drawLine(x2, 0, x2, b);
            if (dock->trailingBand.isValid())
                painter->drawLine(dock->trailingBand.left(), dock->trailingBand.bottom(), dock->trailingBand.right(),
                                  dock->trailingBand.bottom());
            break;
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            // At the top and bottom areas both side lines are unconditional and start 4 pixels
            // above the origin; here the margins decide about the horizontal lines.
            painter->drawLine(0, -4, 0, b);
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
        // Only the rect and palette of the base option are read, so no particular option type is
        // asked for.
        if (option->version < 1)
            return;
        PainterStateSaver saver(painter);
        const QColor frame = StyleColor(FloatingDockFrameColor);
        const int c = qRound(CurrentStyleScale() * 8);
        // The corner squares are filled with the frame colour before the rounded body goes over
        // them, so the area outside the arcs shows that colour rather than old pixels. With c at 8
        // and a rect from 0 to 99, each square is 9 pixels wide and the right ones cover 91 to 99.
        for (const QPoint corner : {QPoint(r.left(), r.top()), QPoint(r.right() - c, r.top()),
                                    QPoint(r.left(), r.bottom() - c), QPoint(r.right() - c, r.bottom() - c)})
            painter->fillRect(QRect(corner, QSize(c + 1, c + 1)), frame);
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(frame);
        painter->setBrush(QBrush(pal.color(QPalette::Window)));
        // The half-pixel inset puts the middle of the one-pixel pen on pixel centres, so the
        // straight edges stay sharp despite antialiasing.
        painter->drawRoundedRect(QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1), c, c,
                                 Qt::AbsoluteSize);
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case CC_DockPanelHeader: {
        const auto* header = OwnOption<DockPanelHeaderOption>(option);
        if (!header)
            return;
        PainterStateSaver saver(painter);
        const int h = header->headerHeight;
        const QRect D(QPoint(0, 0), QPoint(r.right() - r.left(), h - 1));
        const QColor fill = header->ownColor ? header->color : pal.color(QPalette::Active, QPalette::Window);
        if (!header->rounded) {
            painter->fillRect(D, fill);
        } else {
            const double k = qRound(CurrentStyleScale() * 8);
            // Unless the whole rect is asked for, the shape reaches k pixels below the header so
            // that its lower corners fall outside the clip set below. With a height of 24 and k at
            // 8 the lower arcs begin at 24.5, while the clip ends with row 23: only the upper
            // corners look rounded.
            const QRectF R = header->wholeRect ? QRectF(r.x() - 0.5, r.y() - 0.5, r.width() + 1, r.height() + 1)
                                               : QRectF(-0.5, -0.5, D.width() + 1, D.height() + k + 1);
            const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setClipRect(QRect(QPoint(-1, -1), QPoint(D.right() + 1, D.bottom())));
            painter->setPen(ext->Color(FloatingDockFrameColor));
            painter->setBrush(QBrush(fill));
            painter->drawRoundedRect(R, k, k, Qt::AbsoluteSize);
            // The bottom line further down may lie at the rect's lower edge, well below the
            // header, and would be cut off if the clip stayed on. The caller's own clip comes back
            // when the state savers end.
            painter->setClipping(false);
            painter->setRenderHint(QPainter::Antialiasing, antialias);
        }
        painter->setPen(StyleColor(TabLineHighlight, pal.color(QPalette::Dark)));
        painter->drawLine(0, h - 2, r.right(), h - 2);
        if (header->bottomLine && !header->wholeRect) {
            painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
            painter->drawLine(0, r.bottom(), r.right(), r.bottom());
        }
        // Other title modes draw no text here. The text area ends at row h - 3, just above the
        // highlight line on row h - 2: for a header 24 high, the text has rows 0 to 21 and the
        // line row 22.
        if (header->titleMode == 1) {
            const QFont saved = painter->font();
            QFont bold = saved;
            bold.setWeight(QFont::Bold);
            painter->setFont(bold);
            painter->setPen(pal.color(QPalette::WindowText));
            painter->drawText(QRect(QPoint(D.left() + 11, D.top()), QPoint(D.right() - 10, D.bottom() - 2)),
                              Qt::AlignLeft | Qt::AlignVCenter, header->title);
            painter->setFont(saved);
        }
        return;
    }
    case CC_ColorPairLarge:
    case CC_ColorPairSmall: {
        const auto* pair = OwnOption<ColorPairOption>(option);
        if (!pair)
            return;
        PainterStateSaver saver(painter);
        // Both sizes share all the drawing and differ only in which sub-element rectangles they
        // ask for. The back swatch is painted first, so the front one covers it wherever they
        // overlap.
        const bool large = control == CC_ColorPairLarge;
        const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double k = qRound(Scaled(2));
        const QColor focusColour = ext->Color(OnKeyBoardFocusColor);
        const QPen focusPen(focusColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        const QRect A = subElementRect(large ? SE_ColorPairBack : SE_ColorPairSmallBack, option, widget);
        QPainterPath back;
        back.addRoundedRect(QRectF(A), k, k);
        painter->fillPath(back, QBrush(pair->back));
        painter->drawPath(back);
        painter->setPen(StyleColor(WindowBase));
        // The empty brush stays in force through all outlines up to the small default squares. A
        // brush left set here would paint over the front colour when its white outline is drawn.
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(QPoint(A.left() + 1, A.top() + 1), QPoint(A.right() - 1, A.bottom() - 1)), k, k);
        if (focus) {
            painter->setPen(focusPen);
            painter->drawRoundedRect(A, k, k);
        }
        const QRect B = subElementRect(large ? SE_ColorPairFront : SE_ColorPairSmallFront, option, widget);
        // The black outline runs one pixel outside the front swatch and the white one along its
        // edge, so the swatch stands out against both light and dark colours.
        const QRect B1(QPoint(B.left() - 1, B.top() - 1), QPoint(B.right() + 1, B.bottom() + 1));
        painter->setPen(QPen(QColor(0, 0, 0), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRoundedRect(B1, k, k);
        painter->setPen(Qt::white);
        QPainterPath front;
        front.addRoundedRect(QRectF(B), k, k);
        painter->fillPath(front, QBrush(pair->front));
        painter->drawPath(front);
        if (focus) {
            painter->setPen(focusPen);
            painter->drawRoundedRect(B1, k, k);
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRect C =
            subElementRect(large ? SE_ColorPairDefaultWhite : SE_ColorPairSmallDefaultWhite, option, widget);
        painter->setPen(Qt::black);
        painter->setBrush(Qt::white);
        painter->drawRect(C);
        const QRect Dk =
            subElementRect(large ? SE_ColorPairDefaultBlack : SE_ColorPairSmallDefaultBlack, option, widget);
        painter->setPen(Qt::white);
        painter->setBrush(Qt::black);
        painter->drawRect(Dk);
        if (focus) {
            QPainterPath both;
            both.addRect(QRectF(Dk));
            both.addRect(QRectF(C));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(focusColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Merging the two squares removes the edges inside their overlap, so the focus line
            // follows the outer contour of the pair instead of crossing it.
            painter->drawPath(both.simplified());
        }
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        return;
    }
    case CC_ColorSlider: {
        const auto* slider = OwnOption<StyleOptionColorSlider>(option);
        if (!slider)
            return;
        PainterStateSaver saver(painter);
        const QRect C = widget ? widget->rect() : r;
        const int t = pixelMetric(PM_SliderControlThickness, option, widget);
        const int m = slider->halfHandle;
        // The groove is inset by half a handle at both ends so that the tip of the handle can
        // reach either end. For a width of 200 and m at 5 it covers columns 5 to 194, and a handle
        // offset of 0 puts the tip on column 5.
        const QRect groove(QPoint(C.left() + m, 1), QPoint(C.left() + m + (C.width() - 2 * m) - 1, t / 2));
        painter->fillRect(groove, slider->grooveBrush);
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(QPoint(groove.left() - 1, 0), QPoint(groove.right(), t / 2)));
        QPen pen;
        pen.setColor(StyleColor(RGBSliderHandleColor));
        pen.setWidthF(1.1);
        painter->setPen(pen);
        painter->setBrush(Qt::white);
        const int p = slider->handleOffset, z = int(CurrentStyleScale());
        // The handle is a triangle pointing up at the groove. With p at 40, m at 5 and z at 1 the
        // tip is at 45, 8 and the base runs from 40 to 50 on row 16. Since z is cut to an integer,
        // a scale of 1.5 still moves it by 1.
        const QPolygon triangle(
            {QPoint(p + m, 2 * m - 1 - z), QPoint(p, 3 * m + 2 - z), QPoint(p + 2 * m, 3 * m + 2 - z)});
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawPolygon(triangle, Qt::OddEvenFill);
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case CC_DualSlider: {
        const auto* dual = OwnOption<StyleOptionDualSlider>(option);
        if (!dual)
            return;
        PainterStateSaver saver(painter);
        const int gh = int(Scaled(pixelMetric(PM_SliderGrooveThickness)));
        const int top = r.top() + (r.height() - gh) / 2;
        // A transparent colour means that the caller leaves the choice to the style; the range
        // brush below follows the same rule. A default-constructed QBrush is black, not
        // transparent, so it would count as a chosen colour.
        const QBrush groove = dual->grooveBrush.color() == QColor(Qt::transparent)
                                  ? QBrush(StyleColor(WindowBase).darker(120))
                                  : dual->grooveBrush;
        painter->fillRect(QRect(QPoint(r.left(), top), QPoint(r.right(), top + gh - 1)), groove);
        const int left = r.left() + dual->leftPos, right = r.left() + dual->rightPos;
        QBrush range = dual->bandBrush;
        if (range.color() == QColor(Qt::transparent)) {
            QColor middle = StyleColor(DualSliderMiddleArea);
            // A press brightens the range only while something is hovered as well.
            if (dual->anyHovered)
                middle = middle.lighter(dual->anyPressed ? 130 : 120);
            range = QBrush(middle);
        }
        // Without a pen the rectangle covers exactly the columns from left to right; an outline
        // would add one more column and row.
        painter->setPen(Qt::NoPen);
        painter->setBrush(range);
        painter->drawRect(QRect(QPoint(left, top), QPoint(right, top + gh - 1)));
        // An explicit handle length wins; otherwise the parts before and after the position add up
        // to the width.
        const int width = dual->handleLength > 0 ? dual->handleLength : dual->handleBefore + dual->handleAfter;
        const int x1 = left - dual->handleBefore + (IsModernStyle() ? 1 : 0);
        const int x2 = right - dual->handleAfter + 1;
        // The left handle shows the left half of its disc and the right handle the right half, so
        // their flat sides face each other across the range. With positions 50 and 150, 8 before
        // and after, and a modern application style, the rects cover 43 to 58 and 143 to 158.
        DrawHalfDiscHandle(painter, QRect(QPoint(x1, r.top()), QPoint(x1 + width - 1, r.bottom())), true);
        DrawHalfDiscHandle(painter, QRect(QPoint(x2, r.top()), QPoint(x2 + width - 1, r.bottom())), false);
        return;
    }
    default: break;
    }
    ZorpaStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace Zorpa::Style
