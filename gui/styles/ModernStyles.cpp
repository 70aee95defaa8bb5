// The modern styles and the shadow family: classes, metrics, geometry,
// polish and the flat drawing. Lengths are designed at scale 1; "plain"
// values are pixels independent of the scale.
#include "gui/styles/ModernStyles.h"

#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSplitterHandle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>

namespace Zorpa::Style {

namespace {

QString ShapeOf(const QWidget* widget) { return widget ? widget->property("zorpaShape").toString() : QString(); }

bool Flag(const QWidget* widget, const char* name) { return widget && widget->property(name).toBool(); }

// The name is that of the style installed in the application, which need not be the object whose
// method is running. It is used as a folder name in resource paths and compared in ShadowStrength,
// so object names and folders must match to the letter.
QString AppStyleName()
{
    const QStyle* style = QApplication::style();
    return style ? style->objectName() : QString();
}

// The triangular shapes are the ones that fail this test. pixelMetric uses it to give rounded tabs
// a larger overlap and more vertical space.
bool RoundedTab(QTabBar::Shape s)
{
    return s == QTabBar::RoundedNorth || s == QTabBar::RoundedSouth || s == QTabBar::RoundedWest ||
           s == QTabBar::RoundedEast;
}

// The mask is made for a rectangle at the origin and then moved, so it depends on the size alone
// and the result is in the coordinates of rect.
QRegion RoundedRegion(const QRect& rect)
{
    return RoundedWindowMask(QRect(QPoint(0, 0), rect.size())).translated(rect.topLeft());
}

// Used by both polish and unpolish, so a class added here has hover tracking switched on and off
// together. A null widget fails all the casts and gives false.
bool HoverWidget(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QSplitterHandle*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSlider*>(w) || qobject_cast<const QSizeGrip*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The classes are matched by name, which works without their declarations. The widget must not be
// null; both callers check that first.
bool DockSeparator(const QWidget* w)
{
    return w->inherits("QWorkspaceTitleBar") || w->inherits("QDockSeparator") || w->inherits("QDockWidgetSeparator") ||
           w->inherits("Q3DockWindowResizeHandle");
}

} // namespace

// True means the picture was in the cache or could be loaded, not that it will still be there
// later: QPixmapCache may refuse or evict an entry at any time. A caller that needs the pixels has
// to look them up again, as DrawTintedPixmap does. A failed load is reported and gives false.
bool CacheStylePixmap(const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return true;
    if (!LoadScaledPixmap(pixmap, path)) {
        ReportMissingResource(QStringLiteral("picture"), path);
        return false;
    }
    QPixmapCache::insert(path, pixmap);
    return true;
}

// Draws the picture with its middle at centre, lightened by factor in the sense of
// QColor::lighter, where 100 means unchanged. Source and tinted copy both live in QPixmapCache and
// are rebuilt when evicted. If the picture can't be had, nothing is drawn.
void DrawTintedPixmap(QPainter* painter, const QString& path, const QPointF& centre, int factor)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        // The second lookup covers the case where the load succeeded but the cache did not keep
        // the entry.
        if (!CacheStylePixmap(path) || !QPixmapCache::find(path, &pixmap))
            return;
    }
    const int W = pixmap.width(), H = pixmap.height();
    const QPoint topLeft(qRound(centre.x() - W * 0.5), qRound(centre.y() - H * 0.5));
    if (factor == 100) {
        painter->drawPixmap(topLeft, pixmap);
        return;
    }
    // The lightened copy is kept beside its source: the same pixels every
    // time, without converting each pixel on every paint.
    const QString tintedKey = path + QStringLiteral("#lighter") + QString::number(factor);
    QPixmap tinted;
    if (!QPixmapCache::find(tintedKey, &tinted)) {
        // ARGB32 gives one QRgb per pixel with colours not multiplied by alpha. The cast of the
        // scan line relies on the first, and the lightening on the second, since premultiplied
        // colours would come out wrong at half-transparent edges.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < W; ++x) {
                // lighter scales the HSV value: with factor 150 a grey of 100 becomes 150, while
                // black stays black. The alpha is copied from the source pixel, so the outline of
                // the picture does not change.
                const QColor c = QColor::fromRgba(line[x]).lighter(factor);
                line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(line[x]));
            }
        }
        tinted = QPixmap::fromImage(image);
        // The copy must carry the pixel ratio of its source, otherwise it could be drawn at
        // another size than the untinted picture.
        tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
        QPixmapCache::insert(tintedKey, tinted);
    }
    painter->drawPixmap(topLeft, tinted);
}

// ---- ModernStyle

ModernStyle::ModernStyle()
{
    // AppStyleName reads this name back to build the ":/Styles/" paths, so renaming the style
    // means renaming its resource folder and the ResourcePath property too.
    setObjectName(QStringLiteral("ModernStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ModernStyle/"));
}

ModernGray::ModernGray()
{
    setObjectName(QStringLiteral("ModernGray"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ModernGray/"));
}

// The style's own metrics are answered first, by their distance from PM_CustomBase, then the
// standard ones; the rest goes to ZorpaStyle. sc cuts off fractions, so 25 at scale 1.25 gives 31.
// Values not passed through sc stay the same at each scale.
int ModernStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const double s = Scale();
    auto sc = [s](double n) { return int(n * s); };
    const unsigned custom = unsigned(metric) - unsigned(PM_CustomBase);
    // Both numbers are unsigned, so for a metric below the base the subtraction wraps to a huge
    // value. The explicit comparison with the base and the upper limit keep such metrics out of
    // this table.
    if (unsigned(metric) >= unsigned(PM_CustomBase) && custom >= 1 && custom <= unsigned(kCustomMetricCount)) {
        switch (custom) {
        case 1:
        case 26: return 20;
        case 2:
        case 3: return 2;
        case 4:
        case 5:
        case 6:
        case 7: return 0;
        case 8:
        case 9:
        case 10:
        case 11: return 1;
        case 12:
        case 13: return 65;
        case 14: return 35;
        case 15: return 36;
        case 16: return 233;
        case 17: return 14;
        case 18: return 22;
        // Of the fixed numbers in this table this is the one that follows the scale: at 1.5 it
        // gives 60, while its neighbours stay as written. Callers that want the others scaled do
        // it themselves, as the spin-box size does with PM_ParamEditMinWidth.
        case 19: return sc(40);
        case 20:
        case 21: return 64;
        case 22:
        case 23: return 70;
        case 24: return 62;
        case 25: return 23;
        case 27:
            // With a progress-bar option the answer is a quarter of the bar's width, so 200 pixels
            // give 50. Without one the fixed value below applies.
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option); bar && bar->version >= 2)
                return qRound(bar->rect.width() * 0.25);
            return 82;
        case 28: return 5;
        default: break;
        }
    }
    switch (metric) {
    case PM_SpinBoxFrameWidth:
    case PM_TabBarBaseOverlap: return 2;
    case PM_ScrollBarExtent: {
        const QString shape = ShapeOf(widget);
        const int c = (shape == QLatin1String("ScrollMini") || shape == QLatin1String("ScrollMidi")) ? 6
                      : shape == QLatin1String("ScrollBig")                                          ? 10
                                                                                                     : 8;
        // The core thickness follows the scale while the four extra pixels do not. The default
        // shape at scale 1.5 gives 12 + 4 = 16.
        return sc(c) + 4;
    }
    // Setting the lowest bit makes the length odd: at scale 2 the 50 becomes 51.
    case PM_ScrollBarSliderMin: return sc(25) | 1;
    case PM_SliderThickness: return sc(15);
    // The length and the thickness of the handle share one value on purpose of geometry:
    // subControlRect draws a square handle from the thickness, while PM_SliderSpaceAvailable
    // subtracts the length. If they differed, the handle would overrun the groove or stop before
    // its end.
    case PM_SliderControlThickness:
    case PM_SliderLength: return sc(13);
    case PM_SliderTickmarkOffset:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarItemMargin: return 0;
    case PM_SliderSpaceAvailable:
        // This is the distance the handle can travel, the slider's length minus the handle's. A
        // horizontal slider 200 wide at scale 1 leaves 187.
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return (slider->orientation == Qt::Horizontal ? slider->rect.width() : slider->rect.height()) -
                   pixelMetric(PM_SliderLength, option, widget);
        return 0;
    case PM_DockWidgetSeparatorExtent:
    case PM_ToolBarHandleExtent: return 6;
    case PM_DockWidgetHandleExtent: return 20;
    case PM_DockWidgetFrameWidth:
    case PM_SplitterWidth:
    case PM_ToolBarItemSpacing: return 1;
    case PM_TabBarTabOverlap:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3)
            return RoundedTab(tab->shape) ? 2 : 1;
        return 3;
    case PM_TabBarTabHSpace: return 24;
    case PM_TabBarTabVSpace:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3)
            return RoundedTab(tab->shape) ? sc(12) : sc(6);
        return -1;
    case PM_TitleBarHeight: {
        int spacing = 30;
        // The widget's font is preferred over the option's. The height grows with large fonts but
        // does not drop below 30, whatever the scale.
        if (widget)
            spacing = widget->fontMetrics().lineSpacing();
        else if (option)
            spacing = option->fontMetrics.lineSpacing();
        return std::max(30, spacing);
    }
    case PM_HeaderMargin:
    case PM_ToolBarSeparatorExtent: return 3;
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarIconSize: return 12;
    case PM_ToolBarFrameWidth: return ShapeOf(widget) == QLatin1String("TopBar") ? 0 : 1;
    case PM_ToolBarExtensionExtent: return 11;
    case PM_ToolBarIconSize: return 29;
    case PM_CheckBoxLabelSpacing: return 8;
    case PM_SizeGripSize: {
        QPixmap pixmap;
        LoadSkinPixmap("skin/win/statusbar-resizeico.png", pixmap);
        return pixmap.height() - 5;
    }
    default: break;
    }
    return ZorpaStyle::pixelMetric(metric, option, widget);
}

// Hints not listed go straight to QCommonStyle and pass over ZorpaStyle, unlike the metrics and
// sizes, whose last step is the base class. A hint added to ZorpaStyle would therefore not take
// effect here.
int ModernStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_MiddleClickAbsolutePosition:
    case SH_Slider_SnapToValue:
    case SH_PrintDialog_RightAlignButtons:
    case SH_FontDialog_SelectAssociatedText:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_MenuBar_AltKeyNavigation:
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
    case SH_MenuBar_MouseTracking:
    case SH_ItemView_ChangeHighlightOnFocus:
    case SH_TitleBar_NoBorder:
    case SH_Slider_StopMouseOverSlider:
    case SH_ToolBox_SelectedPageTitleBold:
    case SH_ScrollBar_LeftClickAbsolutePosition:
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    case SH_Slider_AbsoluteSetButtons:
    case SH_Slider_PageSetButtons:
    case SH_ItemView_ArrowKeysNavigateIntoChildren:
    case SH_FormLayoutFieldGrowthPolicy: return 1;
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_FormLayoutWrapPolicy: return 0;
    case SH_ComboBox_Popup:
        // Read-only combo boxes ask for the popup form of the list and editable ones do not.
        // Without a combo-box option the answer is 0.
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return combo->editable ? 0 : 1;
        return 0;
    case SH_ToolButton_PopupDelay: return 400;
    case SH_WindowFrame_Mask:
        // The region is filled in just when the caller passed a mask to receive it and a complex
        // option to take the rectangle from. The hint answers 1 in either case, so a caller should
        // not take that as proof that a region was written.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
            mask && option && option->type >= QStyleOption::SO_Complex && option->version >= 1)
            mask->region = RoundedRegion(option->rect);
        return 1;
    case SH_DialogButtonLayout:
    case SH_FormLayoutLabelAlignment: return 2;
    case SH_FormLayoutFormAlignment: return 33;
    case SH_MessageBox_TextInteractionFlags: return 5;
    default: break;
    }
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

// common is Qt's own size, computed up front and used where the option has an unexpected type or
// one dimension is kept. Types without a case go to ZorpaStyle with the original contents and not
// with common.
QSize ModernStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                    const QWidget* widget) const
{
    const double s = Scale();
    auto sc = [s](double n) { return int(n * s); };
    const QSize common = QCommonStyle::sizeFromContents(type, option, contents, widget);
    const QString shape = ShapeOf(widget);
    switch (type) {
    case CT_PushButton: {
        int w = contents.width();
        if (const auto* push = qobject_cast<const QPushButton*>(widget); push && !push->text().isEmpty())
            w = int(w + 10 * s);
        // Each side gets 10 units of padding, or 1 on the side named by PushLeft or PushRight. At
        // scale 1 a 50-pixel text gives 50 + 10 + 10 + 10 = 80; a shorter one is raised to the
        // minimum of 76. The height of 24 becomes 25, since the last bit is forced on.
        w += sc(shape == QLatin1String("PushLeft") ? 1 : 10) + sc(shape == QLatin1String("PushRight") ? 1 : 10);
        return QSize(std::max(w, sc(76)), sc(24) | 1);
    }
    case CT_ComboBox:
        if (qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QSize size(common.width(), sc(23) | 1);
            if (Flag(widget, "fixedWidthTwinCombo"))
                size.setWidth(int(size.width() + 20 * s));
            return size;
        }
        return common;
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            const QFontMetrics fm = item->fontMetrics;
            int h;
            // A separator without text is a thin three-pixel strip; one with a text needs a full
            // line of it.
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                h = item->text.isEmpty() ? 3 : fm.lineSpacing() + 1;
            } else {
                h = fm.height() + sc(6);
                if (!item->icon.isNull()) {
                    const int side = pixelMetric(PM_SmallIconSize, option, widget);
                    const QSize actual = item->icon.actualSize(QSize(side, side), QIcon::Normal, QIcon::Off);
                    // An icon can make the row taller than its text but not lower. The size asked
                    // for is the one the icon really delivers, which may be smaller than the
                    // small-icon metric.
                    h = std::max(h, actual.height() + 2 * sc(2));
                }
            }
            int w = contents.width();
            // A tab character in a menu text divides the label from the shortcut, so such items
            // get an extra gap between the two.
            if (item->text.contains(QLatin1Char('\t')))
                w += sc(12);
            // The default item is measured in bold, and the difference from the regular width is
            // added to w. Adding the whole bold width would count the text twice, as contents
            // already includes it.
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
                QFont bold = item->font;
                bold.setWeight(75);
                w += QFontMetrics(bold).horizontalAdvance(item->text) - fm.horizontalAdvance(item->text);
            }
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                w += (h - 4) / 2 + 8;
            const bool toolLike = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                                  shape == QLatin1String("IconMenu");
            // The icon column has a minimum width even when no item in the menu has an icon, so
            // texts start at the same place. Tool-like menus use the small-icon size as that
            // minimum, the others 14 units.
            const int column = toolLike
                                   ? std::max(pixelMetric(PM_SmallIconSize, option, widget), item->maxIconWidth - sc(4))
                                   : std::max(item->maxIconWidth, sc(14));
            int width = column + w;
            if (!item->text.isEmpty())
                width += sc(6);
            return QSize(width, h);
        }
        return common;
    case CT_MenuBarItem:
        // The padding is added to a real item alone; an empty size stays empty, so a hidden entry
        // takes no room. At scale 1 it is 12 pixels in width and 6 in height.
        if (common.width() >= 1 && common.height() >= 1)
            return QSize(common.width() + int(4 * (3 * s)), common.height() + int(2 * (3 * s)));
        return common;
    case CT_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            int thickness = pixelMetric(PM_SliderThickness, option, widget);
            const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
            // Ticks add PM_SliderTickmarkOffset on each side that has them. That metric is 0 in
            // this style, so they add no thickness unless a subclass answers differently.
            if (slider->tickPosition & QSlider::TicksBelow)
                thickness += offset;
            if (slider->tickPosition & QSlider::TicksAbove)
                thickness += offset;
            QSize size = common;
            if (slider->orientation == Qt::Horizontal)
                size.setHeight(thickness);
            else
                size.setWidth(thickness);
            return size;
        }
        return common;
    case CT_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const int e = pixelMetric(PM_ScrollBarExtent, option, widget);
            const int m = pixelMetric(PM_ScrollBarSliderMin, option, widget);
            // A bar drawn without some of its borders is made one pixel thinner for each border
            // left out. The length m is a minimum, taken from the shortest handle.
            if (bar->orientation == Qt::Horizontal)
                return QSize(m, Flag(widget, "noDownBorder") ? e - 1 : e);
            const int borders =
                (Flag(widget, "noScrollLeftBorder") ? 1 : 0) + (Flag(widget, "noScrollRightBorder") ? 1 : 0);
            return QSize(e - borders, m);
        }
        return common;
    case CT_SpinBox:
        if (qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return QSize(std::max(common.width(), qRound(pixelMetric(PM_ParamEditMinWidth, option, widget) * s)),
                         sc(23) | 1);
        return common;
    case CT_HeaderSection:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            // The icon is removed from a copy of the option so that it does not widen the column.
            // The caller's option is left untouched, and the height is fixed by the scale whatever
            // the font.
            QStyleOptionHeader plain(*header);
            plain.icon = QIcon();
            return QSize(QCommonStyle::sizeFromContents(type, &plain, contents, widget).width(), sc(16));
        }
        return common;
    default: break;
    }
    return ZorpaStyle::sizeFromContents(type, option, contents, widget);
}

// Rectangles are worked out for left-to-right layouts and mirrored by visualRect before they are
// returned. An option of the wrong type leaves the switch and is answered by ZorpaStyle.
QRect ModernStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                                  const QWidget* widget) const
{
    const double s = Scale();
    switch (control) {
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const QRect r = spin->rect;
            const int f = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 1;
            QRect rect = r;
            // With this flag the spin box has no up button, and the edit field gives up 16 units
            // on the right. For a rectangle from 0 to 99 at scale 1 with f = 2, the field runs
            // from 8 to 81.
            if (Flag(widget, "SpinBoxDownArrow")) {
                const int x = int(16 * s);
                const int d = (r.right() - r.left()) - x - f;
                switch (sc) {
                case SC_SpinBoxUp: return QRect();
                case SC_SpinBoxDown:
                    rect = QRect(QPoint(d + 2, f - 2),
                                 QPoint(d + 2 + (r.bottom() - r.top()), (r.bottom() - r.top()) + f - 2));
                    break;
                case SC_SpinBoxEditField:
                    rect = QRect(QPoint(r.left() + f + 6, r.top() + f - 2), QPoint(r.right() - f - x, r.bottom() - f));
                    break;
                default: break;
                }
            } else if (sc == SC_SpinBoxEditField) {
                // Without the arrow the edit field takes the full width between the frames. Other
                // sub-controls keep the whole spin-box rectangle set above.
                rect = QRect(QPoint(r.left() + f, r.top() + f - 2), QPoint(r.right() - f, r.bottom() - f));
            }
            return visualRect(option->direction, r, rect);
        }
        break;
    case CC_ComboBox:
        if (qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const QRect r = option->rect;
            if (sc == SC_ComboBoxFrame)
                return r;
            if (sc == SC_ComboBoxEditField) {
                // The 16 units here and in the arrow branch below belong together: the field ends
                // at the column where the arrow begins. Changing one without the other opens a gap
                // or lets the text run under the arrow.
                const int a = qRound(16 * s), f = pixelMetric(PM_DefaultFrameWidth, option, widget);
                return visualRect(option->direction, r,
                                  QRect(QPoint(r.left() + f, r.top() + f), QPoint(r.right() - a, r.bottom() - f)));
            }
            if (sc == SC_ComboBoxArrow) {
                const int a = qRound(1 * s), b = qRound(16 * s);
                return visualRect(option->direction, r,
                                  QRect(QPoint(r.right() - b, r.top() + a), QPoint(r.right() - 1, r.bottom() - a)));
            }
            return QCommonStyle::subControlRect(control, option, sc, widget);
        }
        break;
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const QRect r = bar->rect;
            const bool horizontal = bar->orientation == Qt::Horizontal;
            const int len = horizontal ? r.width() : r.height();
            int m = pixelMetric(PM_ScrollBarSliderMin, option, widget);
            int l;
            // The handle is to the groove as the page is to the whole document. With a groove of
            // 300, a range of 100 and a page of 50 it is 300 * 50 / 150 = 100 long. With nothing
            // to scroll it fills the groove.
            if (bar->maximum != bar->minimum) {
                // The difference of two ints may not fit an int, for example from a large negative
                // minimum to a large positive maximum, so the sums and the product are done in 64
                // bits.
                const qint64 range = qint64(bar->maximum) - bar->minimum;
                const qint64 p = range + bar->pageStep > 0 ? qint64(len) * bar->pageStep / (range + bar->pageStep) : 0;
                // A proportional length below the minimum is ignored, so the handle stays large
                // enough to grab in long documents. For ranges of 2^30 and more the minimum is
                // used directly.
                if (p >= m && range < (qint64(1) << 30))
                    m = int(p);
                // A groove shorter than the minimum handle limits the handle to its own length, so
                // it does not stick out.
                l = std::min(len, m);
            } else {
                l = len;
            }
            l = std::max(l, 0);
            // The handle moves over what it leaves free of the groove. In the example above that
            // is 200 pixels, so position 50 of 0 to 100 starts at 100.
            const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      std::max(len - l, 0), bar->upsideDown);
            QRect rect;
            switch (sc) {
            case SC_ScrollBarSlider:
                // A disabled bar reports no handle at all, which shows that there is nothing to
                // drag.
                if (!(bar->state & State_Enabled))
                    return QRect();
                rect =
                    horizontal
                        ? QRect(QPoint(r.left() + start, r.top() + 1), QPoint(r.left() + start + l - 1, r.bottom() - 1))
                        : QRect(QPoint(r.left() + 1, r.top() + start), QPoint(r.right() - 1, r.top() + start + l - 1));
                break;
            // This style has no line buttons: both are empty and the groove takes the entire bar,
            // which is why len above is not reduced by any button size.
            case SC_ScrollBarAddLine:
            case SC_ScrollBarSubLine: return QRect();
            case SC_ScrollBarGroove: rect = r; break;
            default: rect = QCommonStyle::subControlRect(control, option, sc, widget); break;
            }
            // Empty rectangles are returned as they are, since mirroring them would give
            // coordinates without meaning.
            return rect.isValid() ? visualRect(option->direction, r, rect) : rect;
        }
        break;
    case CC_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const QRect r = slider->rect;
            const int t = pixelMetric(PM_SliderThickness, option, widget);
            const int c = pixelMetric(PM_SliderControlThickness, option, widget);
            const bool horizontal = slider->orientation == Qt::Horizontal;
            QRect rect;
            if (sc == SC_SliderGroove) {
                rect = horizontal ? QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + t - 1))
                                  : QRect(QPoint(r.left(), r.top()), QPoint(r.left() + t - 1, r.bottom()));
            } else if (sc == SC_SliderHandle) {
                // The position comes from the metric for the available space, so the handle stays
                // inside the groove at both ends.
                const int pos =
                    sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                            pixelMetric(PM_SliderSpaceAvailable, option, widget), slider->upsideDown);
                // The handle is centred across the groove rectangle: a thickness of 15 and a
                // handle of 13 give an offset of 1.
                const int g = (t - c) / 2;
                rect = horizontal ? QRect(r.left() + pos, r.top() + g, c, c) : QRect(r.left() + g, r.top() + pos, c, c);
            } else {
                rect = QCommonStyle::subControlRect(control, option, sc, widget);
            }
            return visualRect(option->direction, r, rect);
        }
        break;
    default: break;
    }
    return ZorpaStyle::subControlRect(control, option, sc, widget);
}

// The style's own elements are fixed boxes for small composed controls, looked up by number. They
// need a complex option for its rectangle and direction, and return an empty rectangle without
// one. Standard elements follow below and tolerate a null option by passing it on.
QRect ModernStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const unsigned custom = unsigned(element) - unsigned(SE_CustomBase);
    if (unsigned(element) >= unsigned(SE_CustomBase) && custom >= 1 && custom <= unsigned(kCustomSubElementCount)) {
        if (!option || option->type < QStyleOption::SO_Complex || option->version < 1)
            return QRect();
        const double s = CurrentStyleScale();
        auto i = [s](double n) { return int(n * s); };
        QRect rect;
        switch (custom) {
        case 1: rect = QRect(i(2), i(3), i(39), i(39)); break;
        case 2: rect = QRect(i(21), i(23), i(38), i(38)); break;
        case 3: rect = QRect(i(1), i(48), i(9), i(9)); break;
        case 4: rect = QRect(i(7), i(53), i(8), i(8)); break;
        // Here, and in case 10, the width and height are plain pixels while the position still
        // follows the scale, so at larger scales the gaps grow but the box does not.
        case 5: rect = QRect(i(42), i(1), 25, 22); break;
        case 6: rect = QRect(i(2), i(2), i(19), i(19)); break;
        case 7: rect = QRect(i(16), i(16), i(18), i(18)); break;
        case 8: rect = QRect(i(1), i(24), i(7), i(7)); break;
        case 9: rect = QRect(i(5), i(28), i(6), i(6)); break;
        case 10: rect = QRect(i(23), 0, 14, 14); break;
        default: break;
        }
        return visualRect(option->direction, option->rect, rect);
    }
    if (!option)
        return ZorpaStyle::subElementRect(element, option, widget);
    const QRect r = option->rect;
    switch (element) {
    case SE_HeaderLabel: {
        QRect rect = QCommonStyle::subElementRect(element, option, widget).adjusted(1, 0, -1, 0);
        if (widget && Flag(widget->parentWidget(), "noDownBorder"))
            rect.setTop(rect.top() - 4);
        return visualRect(option->direction, r, rect);
    }
    case SE_TabWidgetTabContents:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
            frame && frame->version >= 2) {
            QRect pane = QCommonStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
            // The contents are moved in to spare the lines that PE_FrameTabWidget draws: one pixel
            // at the top for ScrollOver, two at top and bottom for rawDialogTabs, and two all
            // round for the full outline. A frame of zero width needs no room. Changes to those
            // lines have to be matched here.
            if (frame->lineWidth > 0) {
                if (ShapeOf(widget) == QLatin1String("ScrollOver"))
                    pane.setTop(pane.top() + 1);
                else if (Flag(widget, "rawDialogTabs"))
                    pane.adjust(0, 2, 0, -2);
                else if (Flag(widget, "PrefTab"))
                    pane.setLeft(pane.left() + 1);
                else
                    pane.adjust(2, 2, -2, -2);
            }
            return pane;
        }
        break;
    case SE_TabBarTabText:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3) {
            // Text and icon positions come from the same TabLayout, so a caller of this element
            // and code that draws both agree on where the text goes.
            QStyleOptionTab copy(*tab);
            QRect text;
            TabLayout(&copy, widget, &text, nullptr);
            return text;
        }
        break;
    case SE_ToolBarHandle:
        if (option->version >= 1) {
            // A real tool-bar option is left to Qt. For others the handle is a strip at the left,
            // or at the top for vertical bars; with an extent of 6 it covers the pixels from 1 to
            // 5.
            if (qstyleoption_cast<const QStyleOptionToolBar*>(option))
                return QCommonStyle::subElementRect(element, option, widget);
            const int e = pixelMetric(PM_ToolBarHandleExtent, option, widget);
            const QRect rect = (option->state & State_Horizontal)
                                   ? QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + e - 1, r.bottom() - 1))
                                   : QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + e - 1));
            return visualRect(option->direction, r, rect);
        }
        break;
    default: break;
    }
    return ZorpaStyle::subElementRect(element, option, widget);
}

// Shares out a tab between its side buttons, icon and text. The option must not be null, but
// either output pointer may be. For tabs on the left or right the results are in a rotated system
// starting at (0, 0), so the painter has to be turned and moved before they are used; for the
// others they are in the option's coordinates.
void ModernStyle::TabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                            QRect* iconRect) const
{
    const double s = CurrentStyleScale();
    const bool vertical = option->shape == QTabBar::RoundedWest || option->shape == QTabBar::RoundedEast ||
                          option->shape == QTabBar::TriangularWest || option->shape == QTabBar::TriangularEast;
    const QRect r = option->rect;
    // Width and height trade places for vertical tabs: one 30 wide and 100 tall becomes a
    // rectangle of 100 by 30. The corner is inclusive, hence the plain differences.
    QRect tr = vertical ? QRect(QPoint(0, 0), QPoint(r.bottom() - r.top(), r.right() - r.left())) : r;
    const int v = pixelMetric(PM_TabBarTabVSpace, option, widget);
    const int sh = pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    const bool south = option->shape == QTabBar::RoundedSouth || option->shape == QTabBar::TriangularSouth;
    // The vertical spacing was added when the tab was sized; here it is given back by extending
    // the rectangle by half of it at the top and the bottom, so the text may use the full height.
    // The shift metric is 0 in the styles of this file.
    tr.setTop(south ? tr.top() - sh - v / 2 : tr.top() + sh - v / 2);
    tr.setBottom(tr.bottom() + v / 2);
    const int q = int(4 * s);
    // The room at one end of the tab: just q without a button, otherwise the button's length along
    // the tab with q on both sides. At scale 1 a 16-pixel button takes 24.
    auto margin = [&](const QSize& b) {
        if (b.isEmpty())
            return q;
        return (vertical ? b.height() : b.width()) + 2 * q;
    };
    int g = margin(option->leftButtonSize);
    const int h = margin(option->rightButtonSize);
    QRect icon;
    if (!option->icon.isNull()) {
        QSize size = option->iconSize;
        if (!size.isValid()) {
            const int side = pixelMetric(PM_SmallIconSize, option, widget);
            size = QSize(side, side);
        }
        const QSize actual =
            option->icon.actualSize(size, (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                    (option->state & State_Selected) ? QIcon::On : QIcon::Off);
        // The icon is normally centred in the whole tab. The flag on the tab bar's parent puts it
        // at the left, directly after the left button.
        const bool leftIcon = widget && Flag(widget->parentWidget(), "leftTabHeaderIcon");
        const int left = leftIcon ? tr.left() + g : (tr.left() + tr.right()) / 2 - actual.width() / 2;
        icon = QRect(left, (tr.top() + tr.bottom()) / 2 - actual.height() / 2 + 1, actual.width(), actual.height());
        if (!vertical)
            icon = visualRect(option->direction, r, icon);
        // g is raised after the icon has been placed, because the icon itself starts at the old
        // value. Without a button and with a 16-pixel icon at scale 1, g goes from 4 to 24 and the
        // text begins there.
        g += q + actual.width();
    }
    tr.setLeft(tr.left() + std::max(g, 2));
    tr.setRight(tr.right() - std::max(h, 2));
    // Mirroring comes last, once both margins are off, so that the left margin ends up on the
    // right side in right-to-left layouts. Vertical tabs are not mirrored.
    if (!vertical)
        tr = visualRect(option->direction, r, tr);
    if (textRect)
        *textRect = tr;
    if (iconRect)
        *iconRect = icon;
}

// Loads the arrow pictures before the first paint needs them. The keys are full resource paths and
// have to equal the ones asked for when the arrow is drawn.
void ModernStyle::polish(QApplication* app)
{
    ZorpaStyle::polish(app);
    const QString base = QStringLiteral(":/Styles/") + AppStyleName();
    for (const char* suffix : {"/components/arrow_down-checked.svg", "/components/arrow_down-normal.svg",
                               "/components/arrow_down-disabled.svg"})
        CacheStylePixmap(base + QLatin1String(suffix));
}

// Settings are taken from dynamic properties, so those have to be on the widget before it is
// polished; a later change has no effect here until it is polished again. The steps build on each
// other: the default bold font comes before the flag that takes it back.
void ModernStyle::polish(QWidget* widget)
{
    if (!widget)
        return;
    const QString shape = ShapeOf(widget);
    if (shape == QLatin1String("TopBar")) {
        widget->setContentsMargins(0, 0, 0, 0);
        if (auto* frame = qobject_cast<QFrame*>(widget))
            frame->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
        QPalette palette = widget->palette();
        // The widget's present window colour serves as the fallback when the extended palette has
        // no entry. Filling the background must be switched on as well, or the new brush would not
        // be painted for a plain child widget.
        palette.setBrush(QPalette::All, QPalette::Window,
                         GetExtendedPalette()->Color(TopBarBackground, palette.color(QPalette::Window)));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString iconName = button->property("zorpaIcon").toString();
        if (!iconName.isEmpty()) {
            const QSize size = button->property("zorpaIconSize").toSize();
            // An icon that the program has set itself is kept; the property just fills the gap.
            if (button->icon().isNull())
                button->setIcon(iconByPrefix(iconName, size));
            if (!button->icon().isNull() && !shape.isEmpty())
                button->setIconSize(
                    size.isEmpty() ? button->icon().actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off) : size);
        }
    }
    const bool bold = qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                      qobject_cast<QPushButton*>(widget) || qobject_cast<QTabBar*>(widget) ||
                      qobject_cast<QTreeView*>(widget) || qobject_cast<QListView*>(widget);
    // With WA_Hover Qt repaints the widget when the mouse enters or leaves. The drawing code tests
    // State_MouseOver, and without the repaint a hover colour would appear late or stay behind.
    if (HoverWidget(widget) || qobject_cast<QToolButton*>(widget) || qobject_cast<QTreeView*>(widget) ||
        qobject_cast<QListView*>(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    if (bold) {
        QFont font = widget->font();
        font.setWeight(75);
        widget->setFont(font);
    }
    // This comes after the bold step so that the flag wins: a combo box with unBoldFont goes to 75
    // first and ends at 50.
    if (Flag(widget, "unBoldFont")) {
        QFont font = widget->font();
        font.setWeight(50);
        widget->setFont(font);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->setAlignment(Qt::AlignCenter);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setFlat(true);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (DockSeparator(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget) ||
        (widget->parentWidget() && qobject_cast<QToolBar*>(widget->parentWidget())))
        widget->setBackgroundRole(QPalette::Window);
    // Qt moves a filter that is already installed instead of adding it twice, so polishing the
    // same widget again does not make it see an event two times.
    if (qobject_cast<QProgressBar*>(widget) || widget->isWindow())
        widget->installEventFilter(this);
    ScaleWidget(widget, CurrentStyleScale(), false);
}

// Nothing was remembered in polish, so fixed defaults are put back: weight 50, left alignment for
// spin boxes, group boxes that are not flat. A step added to polish that must not outlive the
// style needs its counterpart here.
void ModernStyle::unpolish(QWidget* widget)
{
    if (!widget)
        return;
    if (HoverWidget(widget) || DockSeparator(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QPushButton*>(widget) || qobject_cast<QTabBar*>(widget)) {
        QFont font = widget->font();
        font.setWeight(50);
        widget->setFont(font);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setFlat(false);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBox*>(widget) || qobject_cast<QToolBar*>(widget) ||
        (widget->parentWidget() && qobject_cast<QToolBar*>(widget->parentWidget())))
        widget->setBackgroundRole(QPalette::Button);
    if (qobject_cast<QProgressBar*>(widget))
        widget->removeEventFilter(this);
    const auto* dialog = qobject_cast<QDialog*>(widget);
    const Qt::WindowFlags flags = widget->windowFlags();
    const bool framelessDialog = dialog && (flags & Qt::FramelessWindowHint) && !(flags & Qt::WindowTitleHint);
    if (qobject_cast<QMainWindow*>(widget) || (dialog && !framelessDialog))
        widget->removeEventFilter(this);
}

// The focus state is tested here, so callers may call it for any option, but option and painter
// must not be null. Opacity and the antialiasing hint are noted first and put back at the end.
void ModernStyle::DrawFocusFrame(const QStyleOption* option, QPainter* painter) const
{
    if (!(option->state & State_HasFocus))
        return;
    PainterStateGuard guard(painter);
    const double opacity = painter->opacity();
    const bool antialias = painter->testRenderHint(QPainter::Antialiasing);
    const double k = Scaled(4);
    painter->setPen(QPen(GetExtendedPalette()->Color(OnKeyBoardFocusColor, option->palette.color(QPalette::Highlight)),
                         2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->setOpacity(0.7);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect r = option->rect;
    // Insetting by one pixel keeps the two-pixel pen fully inside the rectangle: it covers the
    // outermost two pixels on each side.
    painter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2), k, k, Qt::AbsoluteSize);
    painter->setOpacity(opacity);
    painter->setRenderHint(QPainter::Antialiasing, antialias);
}

// Draws groove and handle from the same rectangles that subControlRect reports, so the picture and
// the area that reacts to the mouse agree. shadow selects the rounded, outlined groove and another
// colour for the part after the handle. Tick marks are not drawn here.
void ModernStyle::DrawModernSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget,
                                   bool shadow) const
{
    PainterStateSaver saver(painter);
    const QPalette& pal = option->palette;
    const ExtendedPalette* ext = GetExtendedPalette();
    const bool enabled = option->state & State_Enabled;
    const bool horizontal = option->orientation == Qt::Horizontal;
    const QRect G = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    QBrush left(ext->Color(SliderLeftColor));
    QBrush right(shadow ? ext->Color(SliderRightColor) : ext->Color(WindowBase).darker(120));
    // The version number is what tells the extended option from a plain slider option, and the
    // cast is valid just because of this test. A solid transparent brush means that no groove
    // colour was given; any other brush replaces the colours on both sides of the handle.
    if (option->version >= SliderGrooveBrushOption::Version) {
        const QBrush groove = static_cast<const SliderGrooveBrushOption*>(option)->grooveBrush;
        if (!(groove.style() == Qt::SolidPattern && groove.color() == QColor(Qt::transparent)))
            left = right = groove;
    }
    const int g = int(Scaled(pixelMetric(PM_SliderGrooveThickness, option, widget)));
    const int t = pixelMetric(PM_SliderThickness, option, widget);
    // The visible groove is thinner than the slider and centred in it: a thickness of 15 with a
    // groove of 3 starts 6 pixels in.
    const int offset = (t - g) / 2;
    const QRect groove = horizontal
                             ? QRect(QPoint(G.left(), G.top() + offset), QPoint(G.right(), G.top() + offset + g - 1))
                             : QRect(QPoint(G.left() + offset, G.top()), QPoint(G.left() + offset + g - 1, G.bottom()));
    const QRect H = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The part before the handle's centre takes the left brush.
    QRect before, after;
    if (horizontal) {
        // The two parts meet at the middle of the handle without overlapping. A handle at 40 with
        // width 13 gives m = 46, so one part ends at 45 and the other starts at 46; the handle
        // drawn later hides the joint.
        const int m = H.left() + H.width() / 2;
        before = QRect(QPoint(groove.left(), groove.top()), QPoint(m - 1, groove.bottom()));
        after = QRect(QPoint(m, groove.top()), QPoint(groove.right(), groove.bottom()));
    } else {
        const int m = H.top() + H.height() / 2;
        before = QRect(QPoint(groove.left(), groove.top()), QPoint(groove.right(), m - 1));
        after = QRect(QPoint(groove.left(), m), QPoint(groove.right(), groove.bottom()));
    }
    if (shadow) {
        const double k = qRound(CurrentStyleScale() * 3);
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        for (const auto& [part, brush] : {std::make_pair(before, left), std::make_pair(after, right)}) {
            painter->drawRoundedRect(part, k, k);
            QPainterPath path;
            path.addRoundedRect(QRectF(part.x(), part.y(), part.width(), part.height()), k, k);
            painter->fillPath(path, brush);
        }
    } else {
        painter->fillRect(before, left);
        painter->fillRect(after, right);
    }
    painter->setBrush(enabled ? ext->Color(SliderHandleColor) : ext->Color(SliderDisableHandleColor));
    painter->setPen(enabled ? ext->Color(SliderHandleFrameColor) : ext->Color(SliderDisableHandleFrameColor));
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps the circle within
    // the handle's rectangle. The handle must come after the groove, which would otherwise cross
    // it.
    painter->drawEllipse(QRectF(H.x() + 0.5, H.y() + 0.5, H.width() - 1, H.height() - 1));
    painter->setRenderHint(QPainter::Antialiasing, false);
}

// ---- The shadow family

ModernDarkShadow::ModernDarkShadow()
{
    setObjectName(QStringLiteral("ModernDarkShadow"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ModernDarkShadow/"));
}

ModernLightShadow::ModernLightShadow()
{
    setObjectName(QStringLiteral("ModernLightShadow"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ModernLightShadow/"));
}

ModernMidShadow::ModernMidShadow()
{
    setObjectName(QStringLiteral("ModernMidShadow"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ModernMidShadow/"));
}

// The strength follows the application's style name and not the object's class, so it is right
// also when a related style calls it. Any name other than the two listed, an empty one included,
// gives 0.2.
double ModernDarkShadow::ShadowStrength()
{
    const QString name = AppStyleName();
    if (name == QLatin1String("ModernLightShadow"))
        return 0.05;
    if (name == QLatin1String("ModernMidShadow"))
        return 0.1;
    return 0.2;
}

// The base class loads the component arrows; this adds the separate set for the top bar, under the
// same style folder.
void ModernDarkShadow::polish(QApplication* app)
{
    ModernStyle::polish(app);
    const QString base = QStringLiteral(":/Styles/") + AppStyleName();
    for (const char* suffix :
         {"/topbar/arrow_down-checked.svg", "/topbar/arrow_down-normal.svg", "/topbar/arrow_down-disabled.svg"})
        CacheStylePixmap(base + QLatin1String(suffix));
}

// This style's changes are made before the base class runs. The order matters for spin boxes: the
// base sets the bold weight on the font it finds, and assigning a new font afterwards would lose
// that weight again.
void ModernDarkShadow::polish(QWidget* widget)
{
    if (!widget)
        return;
    // Gives the widget its own Base colour as window background in all three colour groups, so it
    // does not change shade when the window becomes inactive. The colour is read from the current
    // group before any is changed.
    auto baseWindow = [](QWidget* w) {
        QPalette palette = w->palette();
        const QColor base = palette.color(QPalette::Base);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Window, base);
        w->setPalette(palette);
        w->update();
    };
    if (qobject_cast<QTabWidget*>(widget) || widget->inherits("Zorpa::GUI::TabWidget"))
        baseWindow(widget);
    if (Flag(widget, "ContextUI"))
        baseWindow(widget);
    if (auto* edit = qobject_cast<QTextEdit*>(widget); edit && !Flag(widget, "FrameNEED"))
        edit->setFrameShape(QFrame::NoFrame);
    if (qobject_cast<QAbstractSpinBox*>(widget))
        widget->setFont(QFont(QStringLiteral("Roboto Medium")));
    ModernStyle::polish(widget);
}

void ModernDarkShadow::unpolish(QWidget* widget)
{
    if (!widget)
        return;
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->setFrameShape(QFrame::Panel);
    // The font family is reset first, because the base class then takes the font it finds and sets
    // its weight to 50.
    if (qobject_cast<QAbstractSpinBox*>(widget))
        widget->setFont(QApplication::font());
    ModernStyle::unpolish(widget);
}

// Lists just the metrics for which this style gives an answer itself; all others, custom ones
// included, fall through to ModernStyle. For example custom metric 24 is 80 here and 62 there.
int ModernDarkShadow::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const unsigned custom = unsigned(metric) - unsigned(PM_CustomBase);
    if (unsigned(metric) >= unsigned(PM_CustomBase)) {
        switch (custom) {
        case 2:
        case 3:
        case 7:
        case 11: return 0;
        case 8:
        case 9:
        case 10: return 1;
        case 1: return 22;
        case 24: return 80;
        case 26: return 20;
        default: break;
        }
    }
    switch (metric) {
    case PM_SliderThickness: return int(Scaled(15));
    case PM_SplitterWidth:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarSeparatorExtent: return 0;
    case PM_MenuBarItemSpacing: return 8;
    case PM_TabBarTabShiftHorizontal: return 11;
    case PM_ToolBarItemSpacing: return 1;
    case PM_CheckBoxLabelSpacing: return 7;
    default: break;
    }
    return ModernStyle::pixelMetric(metric, option, widget);
}

QSize ModernDarkShadow::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                         const QWidget* widget) const
{
    switch (type) {
    case CT_PushButton: {
        const QString shape = ShapeOf(widget);
        const bool nm = Flag(widget, "NoMargins");
        int w = contents.width();
        if (const auto* push = qobject_cast<const QPushButton*>(widget); push && !push->text().isEmpty())
            w += qRound(Scaled(nm ? 2 : 10));
        const bool rightSmall = shape == QLatin1String("PushRight") || nm;
        const bool leftSmall = shape == QLatin1String("PushLeft") || nm;
        // For a 50-pixel text at scale 1 this gives 50 + 10 + 12 + 12 = 84. With NoMargins it is
        // 50 + 2 + 1 + 1 = 54, which the minimum raises to 76. So NoMargins makes a difference for
        // long texts alone.
        const int width =
            std::max(qRound(Scaled(76)), w + int(Scaled(rightSmall ? 1 : 12)) + qRound(Scaled(leftSmall ? 1 : 12)));
        // Clearing the last bit makes the height even, whereas the base style forces an odd one.
        return QSize(width, int(Scaled(22)) & ~1);
    }
    case CT_SpinBox:
        if (qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return QSize(qRound(Scaled(pixelMetric(PM_ParamEditMinWidth, option, widget))), int(Scaled(22)) | 1);
        return QCommonStyle::sizeFromContents(type, option, contents, widget);
    case CT_TabBarTab: {
        QSize size = ZorpaStyle::sizeFromContents(type, option, contents, widget);
        // Long tab titles are capped at 200 units, so the text has to be shortened when it is
        // drawn. The height is left as ZorpaStyle gave it.
        size.setWidth(std::min(size.width(), qRound(Scaled(200))));
        return size;
    }
    default: break;
    }
    return ModernStyle::sizeFromContents(type, option, contents, widget);
}

int ModernDarkShadow::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const
{
    // The same answers as the modern style: every hint it does not list
    // goes to QCommonStyle there too.
    return ModernStyle::styleHint(hint, option, widget, returnData);
}

// Group boxes are laid out here and everything else is left to the base class. Check box and label
// are placed as one block and then divided, and the frame and contents are derived from the height
// of the title.
QRect ModernDarkShadow::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                                       const QWidget* widget) const
{
    if (control != CC_GroupBox)
        return ModernStyle::subControlRect(control, option, sc, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box)
        return QCommonStyle::subControlRect(control, option, sc, widget);
    const QRect r = box->rect;
    if (sc == SC_GroupBoxCheckBox || sc == SC_GroupBoxLabel) {
        QFont font = widget ? widget->font() : QApplication::font();
        // The title is measured with weight 75 and a trailing space. Whatever draws it must use
        // the same weight, or the text would not fit the rectangle.
        font.setWeight(75);
        const QFontMetrics fm(font);
        const int th = fm.height();
        const int tw = fm.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' ')).width();
        const int m = int(Scaled(7));
        const QRect F(QPoint(r.left() + m, r.top()), QPoint(r.right() - m, r.top() + th - 1));
        const int iw = pixelMetric(PM_IndicatorWidth, option, widget);
        const int ih = pixelMetric(PM_IndicatorHeight, option, widget);
        const bool checkable = box->subControls & SC_GroupBoxCheckBox;
        // The check box takes its own width and the spacing less one: an indicator of 13 and a
        // spacing of 7 reserve 19 pixels. Without a check box nothing is reserved and the label is
        // the whole block.
        const int cw = checkable ? iw + pixelMetric(PM_CheckBoxLabelSpacing, option, widget) - 1 : 0;
        const QRect T = alignedRect(box->direction, box->textAlignment, QSize(cw + tw, th), F);
        if (!checkable)
            return T;
        if (sc == SC_GroupBoxCheckBox)
            return QRect(box->direction == Qt::RightToLeft ? T.right() - iw : T.left(), T.top() + (th - ih) / 2, iw,
                         ih);
        QRect label = T;
        if (box->direction == Qt::RightToLeft) {
            label.setRight(label.right() - cw);
        } else {
            // Both ends move by the same two pixels, so the label comes closer to the check box
            // but keeps the measured width tw.
            label.setLeft(label.left() + cw - 2);
            label.setRight(label.right() - 2);
        }
        return label;
    }
    if (sc == SC_GroupBoxFrame || sc == SC_GroupBoxContents) {
        int th = 0, t = 0;
        if (!box->text.isEmpty() || (box->subControls & SC_GroupBoxCheckBox)) {
            th = box->fontMetrics.height();
            const int a = styleHint(SH_GroupBox_TextLabelVerticalAlignment, option, widget);
            // Decides where the frame's top line runs relative to the title. With a title 16 high
            // it starts 8 down for centred, 16 down for top-aligned and at 0 otherwise. Without a
            // title or check box the frame takes the full rectangle.
            t = a == Qt::AlignVCenter ? th / 2 : a == Qt::AlignTop ? th : 0;
        }
        QRect frame = r;
        frame.setTop(r.top() + t);
        if (sc == SC_GroupBoxFrame)
            return frame;
        const bool flat = box->features & QStyleOptionFrame::Flat;
        // A flat box has no side borders to spare. ModernStyle::polish makes group boxes flat, so
        // 0 is the usual value here.
        const int fw = (flat || (widget && widget->inherits("Q3GroupBox")))
                           ? 0
                           : pixelMetric(PM_DefaultFrameWidth, option, widget);
        QRect contents = frame.adjusted(fw, 0, -fw, -fw);
        // The contents start below the whole title whatever the frame's offset t is, so child
        // widgets do not slide under the text when the title is centred on the frame line.
        contents.setTop(r.top() + fw + th);
        return contents;
    }
    return QCommonStyle::subControlRect(control, option, sc, widget);
}

} // namespace Zorpa::Style
