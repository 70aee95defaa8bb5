// Sub-element and sub-control rectangles and hit testing of the classic
// style. Drawing uses the same rectangles, so drawing and hit testing agree.
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace Zorpa::Style {

namespace {

bool VerticalTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

bool SouthTab(QTabBar::Shape shape) { return shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth; }

bool RoundedTabShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::RoundedWest ||
           shape == QTabBar::RoundedEast;
}

QRect Square(int x, int y, int n) { return QRect(x, y, n, n); }

// The colour-pair parts; c is the application style's scale.
QRect ColorPairPart(int offset, double c)
{
    // Each value is scaled by itself and cut to a whole number. At a scale of 1.5, part 1 gets x =
    // 3, y = 4 and a side of 58.
    auto i = [c](double n) { return int(n * c); };
    switch (offset) {
    case 1: return Square(i(2), i(3), i(39));
    case 2: return Square(i(21), i(23), i(38));
    case 3: return Square(i(1), i(48), i(9));
    case 4: return Square(i(7), i(53), i(8));
    // Here, and in part 10, only the position follows the scale, while the size stays fixed.
    case 5: return QRect(i(42), i(1), 25, 22);
    case 6: return Square(i(2), i(2), i(19));
    case 7: return Square(i(16), i(16), i(18));
    case 8: return Square(i(1), i(24), i(7));
    case 9: return Square(i(5), i(28), i(6));
    case 10: return QRect(i(24), 0, 14, 14);
    default: return QRect();
    }
}

} // namespace

// Works out where a tab's text and icon go, and either pointer may be null. The tab is narrowed
// from both ends: buttons first, then the icon on the leading side, and the text gets what is
// left. Horizontal tabs yield mirrored widget coordinates. Vertical tabs yield coordinates of a
// lying tab that starts at (0,0), so the painter must be rotated before the rectangles are used.
void ZorpaStyle::TabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect, QRect* iconRect) const
{
    const int vs0 = pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    const int hs = pixelMetric(PM_TabBarTabShiftHorizontal, option, widget);
    const int hpad = pixelMetric(PM_TabBarTabHSpace, option, widget) / 2;
    const int vpad = pixelMetric(PM_TabBarTabVSpace, option, widget);
    const bool vertical = VerticalTab(option->shape);
    QRect tr = vertical ? QRect(0, 0, option->rect.height(), option->rect.width()) : option->rect;
    // The least distance between the text and the ends of the tab. It is compared with the space
    // for buttons and icon below and not added to it.
    const int m = RoundedTabShape(option->shape) ? hpad : 2;
    const int vs = SouthTab(option->shape) ? -vs0 : vs0;
    tr.setTop(tr.top() - vpad / 2 + vs);
    tr.setBottom(tr.bottom() + vpad / 2);
    // A selected rounded tab takes back the vertical shift applied just above, so its text moves
    // against that of its neighbours. It also gives up the horizontal shift on the right.
    if ((option->state & State_Selected) && RoundedTabShape(option->shape)) {
        tr.setRight(tr.right() - hs);
        tr.setTop(tr.top() - vs);
    }
    const int q = int(4 * CurrentStyleScale());
    // Space taken at one end of the tab. A button counts with a gap on both sides, so at scale 1 a
    // 16 pixel button takes 16 + 2 * 4 = 24, and no button leaves one gap of 4. On vertical tabs
    // the button's height runs along the tab and is used instead of its width.
    auto pad = [&](const QSize& button) {
        if (button.width() > 0 && button.height() > 0)
            return (vertical ? button.height() : button.width()) + 2 * q;
        return q;
    };
    int lp = pad(option->leftButtonSize);
    const int rp = pad(option->rightButtonSize);
    QRect icon;
    if (!option->icon.isNull()) {
        QSize requested = option->iconSize;
        // An icon size that was not set has negative sides. The small icon size of the style then
        // replaces it.
        if (requested.width() < 0 || requested.height() < 0) {
            const int side = pixelMetric(PM_SmallIconSize, option, widget);
            requested = QSize(side, side);
        }
        // The icon may provide less than the requested size, so both the centring and the start of
        // the text use the size it really has.
        const QSize actual =
            option->icon.actualSize(requested, (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                    (option->state & State_Selected) ? QIcon::On : QIcon::Off);
        icon = QRect(tr.left() + lp, (tr.top() + tr.bottom()) / 2 - actual.height() / 2 + 1, actual.width(),
                     actual.height());
        // Mirroring is done on the finished rectangle, while tr and lp stay in left-to-right terms
        // until the text is mirrored at the end.
        if (!vertical)
            icon = visualRect(option->direction, option->rect, icon);
        // The text starts after the icon and one more gap. At scale 1, without buttons and with a
        // 16 pixel icon, lp becomes 4 + 16 + 4 = 24.
        lp += actual.width() + q;
    }
    tr.setLeft(tr.left() + std::max(lp, m));
    tr.setRight(tr.right() - std::max(rp, m));
    if (!vertical)
        tr = visualRect(option->direction, option->rect, tr);
    if (textRect)
        *textRect = tr;
    // A tab without an icon yields a null rectangle here, so callers can test for it.
    if (iconRect)
        *iconRect = icon;
}

// Serves the style's own part numbers first, then adjusts selected standard elements, and leaves
// the others to QCommonStyle. A case that finds an unsuitable option type breaks to the same
// fallback.
QRect ZorpaStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const unsigned custom = unsigned(element) - unsigned(SE_CustomBase);
    // SE_CustomBase itself has a custom number of 0 and is treated as a standard element, as are
    // numbers beyond the known count. The first test is needed because the unsigned subtraction
    // wraps around for smaller element numbers.
    if (unsigned(element) >= unsigned(SE_CustomBase) && custom >= 1 && custom <= unsigned(kCustomSubElementCount)) {
        if (!option || option->type < QStyleOption::SO_Complex || option->version < 1)
            return QRect();
        // These rectangles are relative to the origin. The option's rectangle and layout direction
        // do not influence them.
        return ColorPairPart(int(custom), CurrentStyleScale());
    }
    if (!option)
        return QCommonStyle::subElementRect(element, option, widget);
    const QRect r = option->rect;
    switch (element) {
    case SE_RadioButtonIndicator: {
        // Applying visualRect a second time undoes the mirroring done by QCommonStyle. The
        // indicator is then enlarged in left-to-right terms and mirrored again, so in
        // right-to-left layouts the extra column is added on the left.
        QRect base = visualRect(option->direction, r, QCommonStyle::subElementRect(element, option, widget));
        base.adjust(0, 0, 1, 1);
        return visualRect(option->direction, r, base);
    }
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    // All three parts cover the full rectangle, so the label lies over the bar and takes no space
    // away from it.
    case SE_ProgressBarLabel: return r;
    case SE_HeaderLabel: return QCommonStyle::subElementRect(element, option, widget).adjusted(1, 0, -1, 0);
    case SE_TabWidgetTabContents:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
            frame && frame->version >= 2) {
            QRect pane = QCommonStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
            // A frame without line width leaves the pane whole. Otherwise the contents lose two
            // pixels on each side, except for the ScrollOver shape, which gives up a single row at
            // the top.
            if (frame->lineWidth > 0) {
                if (widget && widget->property("zorpaShape").toString() == QLatin1String("ScrollOver"))
                    pane.setTop(pane.top() + 1);
                else
                    pane.adjust(2, 2, -2, -2);
            }
            return pane;
        }
        break;
    case SE_GroupBoxLayoutItem:
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            QRect rect = r;
            if (box->subControls & (SC_GroupBoxCheckBox | SC_GroupBoxLabel))
                rect.setTop(rect.top() + 2);
            return visualRect(option->direction, r, rect);
        }
        break;
    case SE_TabBarTabLeftButton:
    case SE_TabBarTabRightButton:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            int v = proxy()->pixelMetric(PM_TabBarTabShiftVertical, option, widget);
            int hs = proxy()->pixelMetric(PM_TabBarTabShiftHorizontal, option, widget);
            const int pad = int(4 * CurrentStyleScale());
            const bool left = element == SE_TabBarTabLeftButton;
            const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
            const bool vertical = VerticalTab(tab->shape);
            if (SouthTab(tab->shape))
                v = -v;
            // On vertical tabs the two shifts trade places, because the tab is turned. The sign of
            // the horizontal one then depends on whether the tabs are on the west or the east
            // side.
            if (vertical) {
                std::swap(v, hs);
                v = -v;
                hs = -hs;
                if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest)
                    hs = -hs;
            }
            QRect tr = r;
            // Only unselected tabs are stretched by the shifts, which moves the centre used for
            // the button. With a tab height of 25, a shift of 2 and a 16 pixel button, the result
            // is 6 for an unselected tab and 5 for a selected one.
            if (!(option->state & State_Selected)) {
                tr.setRight(tr.right() + hs);
                tr.setBottom(tr.bottom() + v);
            }
            const int midHeight = int(std::ceil((tr.height() - size.height()) / 2.0));
            const int midWidth = (tr.width() - size.width()) / 2;
            if (!vertical) {
                const int x = left ? r.left() + pad : r.right() - size.width() - pad;
                return visualRect(option->direction, r, QRect(QPoint(x, midHeight), size));
            }
            // West and east tabs run in opposite directions. The left button is therefore at the
            // bottom of a west tab and at the top of an east tab, and the right button is at the
            // other end.
            const bool far = (left && (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest)) ||
                             (!left && (tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast));
            if (far)
                return QRect(QPoint(midWidth, tr.top() + r.height() - pad - size.height()), size);
            return QRect(QPoint(midWidth, tr.top() + pad), size);
        }
        break;
    case SE_TabBarTabText:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            QRect text;
            TabLayout(tab, widget, &text, nullptr);
            return text;
        }
        break;
    case SE_ToolBarHandle:
        // An option of the tool bar type goes on to QCommonStyle. Other options lack the data for
        // that, so the handle is placed from the widget's contents margins, and without a widget
        // the result is a null rectangle.
        if (!qstyleoption_cast<const QStyleOptionToolBar*>(option)) {
            if (!widget)
                return QRect();
            const QMargins m = widget->contentsMargins();
            const int e = pixelMetric(PM_ToolBarHandleExtent, nullptr, nullptr);
            QRect rect =
                (option->state & State_Horizontal)
                    ? QRect(QPoint(m.left(), m.top()), QPoint(m.left() + e - 1, m.top() + r.height() - 1 - m.bottom()))
                    : QRect(QPoint(m.left(), m.top()), QPoint(m.left() + r.width() - 1 - m.right(), m.top() + e - 1));
            return visualRect(option->direction, r, rect);
        }
        break;
    default: break;
    }
    return QCommonStyle::subElementRect(element, option, widget);
}

// Calculates spin box, combo box and scroll bar parts as if the layout ran left to right and
// mirrors the finished rectangle. hitTestComplexControl calls this method too, so a changed
// rectangle also changes what the mouse hits. Parts without a case here come from QCommonStyle.
QRect ZorpaStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                                 const QWidget* widget) const
{
    const double s = scale;
    switch (control) {
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const QRect r = spin->rect;
            // Setting the lowest bit makes the width odd, which gives the buttons a middle column:
            // 18 becomes 19 at scale 1, and 36 becomes 37 at scale 2.
            const int b = int(18 * s) | 1;
            const int fe = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 1;
            // The lower button takes the spare row of an odd height. With 25 rows the upper one
            // has rows 0 to 11 and the lower one 12 to 24.
            const int half = r.height() / 2;
            const bool noButtons = spin->buttonSymbols == QAbstractSpinBox::NoButtons;
            QRect rect;
            switch (sc) {
            case SC_SpinBoxUp:
                if (noButtons)
                    return QRect();
                rect = QRect(QPoint(r.right() - b + 1, r.top()), QPoint(r.right(), r.top() + half - 1));
                break;
            case SC_SpinBoxDown:
                if (noButtons)
                    return QRect();
                rect = QRect(QPoint(r.right() - b + 1, r.top() + half), QPoint(r.right(), r.bottom()));
                break;
            case SC_SpinBoxEditField:
                // With buttons the field ends right where they begin, at right - b. Without
                // buttons it extends to the frame.
                rect = QRect(QPoint(r.left() + fe, r.top() + fe),
                             QPoint(r.right() - (noButtons ? fe : b), r.bottom() - fe));
                break;
            default: rect = r; break;
            }
            return visualRect(option->direction, r, rect);
        }
        break;
    case CC_ComboBox:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const QRect r = combo->rect;
            const int a = int(19 * s) | 1;
            if (sc == SC_ComboBoxEditField) {
                const int f = pixelMetric(PM_DefaultFrameWidth, nullptr, nullptr);
                // The frame width is taken off after the arrow has been cut away, so the same gap
                // also separates the text from the arrow.
                const QRect rect =
                    QRect(QPoint(r.left(), r.top()), QPoint(r.right() - a, r.bottom())).adjusted(f, f, -f, -f);
                return visualRect(option->direction, r, rect);
            }
            if (sc == SC_ComboBoxArrow)
                return visualRect(option->direction, r,
                                  QRect(QPoint(r.right() - a + 1, r.top()), QPoint(r.right(), r.bottom())));
        }
        break;
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const QRect r = bar->rect;
            const bool horizontal = bar->orientation == Qt::Horizontal;
            const bool over = widget && widget->property("zorpaShape").toString() == QLatin1String("ScrollOver");
            const int e = pixelMetric(PM_ScrollBarExtent, option, widget);
            // The length left for the slider once the arrow button at each end is taken off. It
            // can be negative on a very short bar, which the limits further down take care of.
            const int len = (horizontal ? r.width() : r.height()) - 2 * e;
            const int sliderMin = pixelMetric(PM_ScrollBarSliderMin, option, widget);
            int sl;
            if (bar->maximum != bar->minimum) {
                const qint64 range = qint64(bar->maximum) - bar->minimum;
                // The slider's share of the track equals the page's share of range plus page. A
                // track of 168 with range 100 and page step 50 gives 168 * 50 / 150 = 56. The
                // 64-bit type keeps the product and the range from overflowing.
                const qint64 t = range + bar->pageStep > 0 ? qint64(len) * bar->pageStep / (range + bar->pageStep) : 0;
                // The minimum length also applies to huge ranges. The limits that follow keep the
                // slider within the track even if the track is shorter than that minimum.
                sl = (t >= sliderMin && range < (qint64(1) << 30)) ? int(t) : sliderMin;
                sl = std::min(sl, len);
            } else {
                sl = len;
            }
            sl = std::max(sl, 0);
            const int pos = e + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                        std::max(len - sl, 0), bar->upsideDown);
            const int start = horizontal ? r.left() : r.top();
            const int end = horizontal ? r.right() : r.bottom();
            // The two page areas meet under the middle of the slider and not at its ends, so the
            // slider overlaps both. Anyone testing a position must therefore ask for the slider
            // first.
            int mid = pos + sl / 2;
            const bool enabled = bar->state & State_Enabled;
            if (!enabled)
                mid = (end - start + 1) / 2;
            // For the ScrollOver shape the button at the far end starts one pixel earlier and the
            // page area before it ends one pixel earlier. The same k in both formulas keeps the
            // two adjacent without overlap.
            const int k = over ? 0 : 1;
            int a = 0, z = -1;
            switch (sc) {
            case SC_ScrollBarAddLine:
                a = end - e + k;
                z = end;
                break;
            case SC_ScrollBarSubLine:
                a = start;
                z = start + e - 1;
                break;
            case SC_ScrollBarAddPage:
                a = start + mid;
                z = end - e - (1 - k);
                break;
            case SC_ScrollBarSubPage:
                a = start + e;
                z = start + mid - 1;
                break;
            case SC_ScrollBarSlider:
                if (!enabled)
                    return QRect();
                a = start + pos;
                z = start + pos + sl - 1;
                break;
            case SC_ScrollBarGroove:
                a = start + e;
                z = end - e;
                break;
            default: return QCommonStyle::subControlRect(control, option, sc, widget);
            }
            const QRect rect = horizontal ? QRect(QPoint(a, r.top()), QPoint(z, r.bottom()))
                                          : QRect(QPoint(r.left(), a), QPoint(r.right(), z));
            // A page area can be empty, for example with no track left. Such a rectangle is
            // returned as it is, so callers can still recognise it as invalid.
            return rect.isValid() ? visualRect(option->direction, r, rect) : rect;
        }
        break;
    case CC_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const QRect r = slider->rect;
            const int to = pixelMetric(PM_SliderTickmarkOffset, option, widget);
            const int ct = pixelMetric(PM_SliderControlThickness, option, widget);
            const int th = pixelMetric(PM_SliderThickness, option, widget);
            // The amount by which the handle sticks out beyond the groove on each side.
            const int gap = (th - ct) / 2;
            const QSize sz = sizeFromContents(CT_Slider, option, r.size(), widget);
            const bool horizontal = slider->orientation == Qt::Horizontal;
            int x0 = r.left(), y0 = r.top();
            // Centres the control across its direction when the widget is more than one pixel
            // larger than the slider needs.
            if (horizontal && r.height() - sz.height() > 1)
                y0 += (r.height() - sz.height()) / 2;
            if (!horizontal && r.width() - sz.width() > 1)
                x0 += (r.width() - sz.width()) / 2;
            if (sc == SC_SliderGroove) {
                // Groove and handle use matching offsets, so the handle begins gap pixels before
                // the groove in both cases. With a gap of 5 and no tick marks they start at 5 and
                // 0; with a tick offset of 8 they start at 8 and 3.
                const int o = to ? to : gap;
                return horizontal ? QRect(QPoint(x0, y0 + o), QPoint(r.right(), y0 + o + ct - 1))
                                  : QRect(QPoint(x0 + o, y0), QPoint(x0 + o + ct - 1, r.bottom()));
            }
            if (sc == SC_SliderHandle) {
                const int len = pixelMetric(PM_SliderLength, option, widget);
                const int p =
                    sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                            pixelMetric(PM_SliderSpaceAvailable, option, widget), slider->upsideDown);
                const int o = to > 0 ? to - gap : to;
                return horizontal ? QRect(QPoint(x0 + p, y0 + o), QPoint(x0 + p + len - 1, y0 + o + th - 1))
                                  : QRect(QPoint(x0 + o, y0 + p), QPoint(x0 + o + th - 1, y0 + p + len - 1));
            }
        }
        break;
    case CC_GroupBox:
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            const QRect r = box->rect;
            if (sc == SC_GroupBoxCheckBox || sc == SC_GroupBoxLabel) {
                // Measured in the widget's font made bold (the application
                // font without a widget), also where the label is painted
                // in the normal weight.
                QFont font = widget ? widget->font() : QApplication::font();
                font.setWeight(75);
                const QFontMetrics fm(font);
                const int fh = fm.height();
                // The added space leaves some room after the title, and the flag keeps the
                // mnemonic marker from being counted as a visible character.
                const int tw = fm.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' ')).width();
                const QRect strip(QPoint(r.left() + int(8 * s), r.top()),
                                  QPoint(r.right() - int(8 * s), r.top() + fh - 1));
                const int iw = pixelMetric(PM_IndicatorWidth, option, widget);
                const int ih = pixelMetric(PM_IndicatorHeight, option, widget);
                const int sp = pixelMetric(PM_CheckBoxLabelSpacing, option, widget);
                const bool checkable = box->subControls & SC_GroupBoxCheckBox;
                const int cb = checkable ? iw + sp - 1 : 0;
                // Check box and label are aligned as one block, so a centred title stays centred
                // together with its box. Both rectangles below are cut from this block.
                const QRect block = alignedRect(box->direction, box->textAlignment, QSize(tw + cb, fh), strip);
                if (!checkable)
                    return block;
                if (sc == SC_GroupBoxCheckBox) {
                    const int x = box->direction == Qt::RightToLeft ? block.right() - iw : block.left();
                    return QRect(x, block.top() + (fh - ih) / 2, iw, ih);
                }
                QRect label = block;
                // Left to right, the label starts behind the check box; right to left, it keeps
                // the block's left edge and the box takes the right end. With cb = 18 and a text
                // width of 60, a block from 8 to 85 puts the label at 24 or 8, and it is 60 wide
                // both times.
                if (box->direction != Qt::RightToLeft)
                    label.setLeft(label.left() + cb - 2);
                label.setWidth(block.width() - cb);
                return label;
            }
            if (sc == SC_GroupBoxFrame || sc == SC_GroupBoxContents) {
                int fh2 = 0, margin = 0;
                if (!box->text.isEmpty() || (box->subControls & SC_GroupBoxCheckBox)) {
                    fh2 = box->fontMetrics.height();
                    const int align = proxy()->styleHint(SH_GroupBox_TextLabelVerticalAlignment, option, widget);
                    // The frame runs through the middle of the title, starts below it, or begins
                    // at the top of the rectangle, depending on the alignment hint. Without title
                    // and check box the margin is 0.
                    margin = align == Qt::AlignVCenter ? fh2 / 2 : align == Qt::AlignTop ? fh2 : 0;
                }
                QRect frame = r;
                frame.setTop(r.top() + margin);
                if (sc == SC_GroupBoxFrame)
                    return frame;
                const bool flat = box->features & QStyleOptionFrame::Flat;
                const int fw = (flat || (widget && widget->inherits("Q3GroupBox")))
                                   ? 0
                                   : pixelMetric(PM_DefaultFrameWidth, option, widget);
                QRect contents = frame.adjusted(fw, 0, -fw, -fw);
                // The contents start below the full title whatever the frame's position. With a
                // title height of 16, centred alignment and a frame width of 2, the frame starts
                // at 8 and the contents at 18.
                contents.setTop(r.top() + fh2 + fw);
                return contents;
            }
        }
        break;
    default: break;
    }
    return QCommonStyle::subControlRect(control, option, sc, widget);
}

// Checks the moving part before the areas it covers: the scroll bar's slider overlaps both page
// areas, and the slider's handle overlaps its groove. Positions that hit neither go to
// QCommonStyle, which tests the other parts through the style's own rectangles.
QStyle::SubControl ZorpaStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                     const QPoint& pos, const QWidget* widget) const
{
    if (control == CC_ScrollBar && qstyleoption_cast<const QStyleOptionSlider*>(option)) {
        if (subControlRect(control, option, SC_ScrollBarSlider, widget).contains(pos))
            return SC_ScrollBarSlider;
    } else if (control == CC_Slider && qstyleoption_cast<const QStyleOptionSlider*>(option)) {
        const QRect handle = subControlRect(control, option, SC_SliderHandle, widget);
        // The test for validity skips parts that have no area, so a position cannot be assigned to
        // them.
        if (handle.isValid() && handle.contains(pos))
            return SC_SliderHandle;
        const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
        if (groove.isValid() && groove.contains(pos))
            return SC_SliderGroove;
    }
    return QCommonStyle::hitTestComplexControl(control, option, pos, widget);
}

} // namespace Zorpa::Style
