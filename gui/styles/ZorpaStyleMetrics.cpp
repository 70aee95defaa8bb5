// Pixel metrics, style hints, sizes from contents, layout spacing and the
// standard icons of the classic style. Design values are at scale 1; a
// value n becomes int(n x scale), and the metrics that must stay odd (so
// arrows centre on a pixel) get their lowest bit set after scaling.
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

namespace Zorpa::Style {

namespace {

QString ShapeOf(const QWidget* widget) { return widget ? widget->property("zorpaShape").toString() : QString(); }

bool RoundedTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::RoundedWest ||
           shape == QTabBar::RoundedEast;
}

bool TriangularTab(QTabBar::Shape shape)
{
    return shape == QTabBar::TriangularNorth || shape == QTabBar::TriangularSouth || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

// Design values of the classic style's custom metrics, offsets 1..28.
const int kCustomMetrics[kCustomMetricCount + 1] = {0,  20,  0,  0,  -1, -1, -1, -1, 2,  1,  2,  1,  65, 65, 35,
                                                    36, 133, 12, 16, 50, 71, 64, -1, -1, 54, 22, 20, 82, 0};

} // namespace

int ZorpaStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const double s = scale;
    auto sc = [s](double n) { return int(n * s); };
    const unsigned custom = unsigned(metric) - unsigned(PM_CustomBase);
    if (unsigned(metric) >= unsigned(PM_CustomBase) && custom >= 1 && custom <= unsigned(kCustomMetricCount)) {
        switch (custom) {
        case 4:
        case 5:
        case 6:
        case 7: {
            // Only a line dock's own record says which way the dock runs; a
            // plain option handed here is never read past its end.
            const auto* dock = OwnOption<StyleOptionLineDock>(option);
            if (!dock)
                return QCommonStyle::pixelMetric(metric, option, widget);
            const bool horizontal = dock->orientation == Qt::Horizontal;
            const bool leftRight = custom == 4 || custom == 6;
            return sc(leftRight == horizontal ? 1 : 0);
        }
        case 22: return sc(sc(71));
        case 23: return sc(sc(64));
        default: return sc(kCustomMetrics[custom]);
        }
    }
    switch (metric) {
    case PM_ButtonMargin:
    case PM_SliderControlThickness:
    case PM_DockWidgetSeparatorExtent: return sc(6);
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarHMargin:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarItemMargin: return 0;
    case PM_MenuButtonIndicator:
    case PM_TabBarIconSize: return sc(12);
    case PM_DefaultFrameWidth: return qobject_cast<const QMenu*>(widget) ? sc(1) : sc(2);
    case PM_SpinBoxFrameWidth:
    case PM_SplitterWidth:
    case PM_MenuBarPanelWidth:
    case PM_ToolBarItemSpacing: return sc(1);
    case PM_MaximumDragDistance:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing: return -1;
    case PM_ScrollBarExtent: {
        const QString shape = ShapeOf(widget);
        const int n = shape == QLatin1String("ScrollMini") ? 6 : shape == QLatin1String("ScrollMidi") ? 10 : 14;
        return sc(n) | 1;
    }
    case PM_ScrollBarSliderMin: return sc(18) | 1;
    case PM_SliderThickness: return pixelMetric(PM_SliderControlThickness, option, widget) + 2 * int(s);
    case PM_SliderLength: return sc(26);
    case PM_SliderTickmarkOffset:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return (slider->tickPosition == QSlider::TicksAbove || slider->tickPosition == QSlider::TicksBelow) ? sc(12)
                                                                                                                : 0;
        return 0;
    case PM_SliderSpaceAvailable:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return (slider->orientation == Qt::Horizontal ? slider->rect.width() : slider->rect.height()) -
                   pixelMetric(PM_SliderLength, option, widget);
        return 0;
    case PM_DockWidgetHandleExtent: return sc(20);
    case PM_DockWidgetFrameWidth: return 1;
    case PM_TabBarTabOverlap:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->version >= 3)
            return sc(RoundedTab(tab->shape) ? 2 : TriangularTab(tab->shape) ? 1 : 3);
        return sc(3);
    case PM_TabBarTabHSpace:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && tab->text.isEmpty())
            return sc(6);
        return sc(24);
    case PM_TabBarTabVSpace:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
            return sc(RoundedTab(tab->shape) ? 6 : TriangularTab(tab->shape) ? 7 : 2);
        return sc(2);
    case PM_TabBarBaseOverlap:
    case PM_DockWidgetTitleMargin: return 2;
    case PM_ProgressBarChunkWidth:
    case PM_MenuPanelWidth:
    case PM_MenuBarVMargin: return sc(2);
    case PM_TitleBarHeight: {
        int spacing = 30;
        if (widget)
            spacing = widget->fontMetrics().lineSpacing();
        else if (option)
            spacing = option->fontMetrics.lineSpacing();
        return sc(std::max(30, spacing));
    }
    case PM_MenuBarItemSpacing:
    case PM_HeaderMargin:
    case PM_ToolBarSeparatorExtent: return sc(3);
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: {
        QPixmap pixmap;
        LoadSkinPixmap("skin/checkbox-normal.svg", pixmap);
        return metric == PM_IndicatorWidth ? pixmap.width() : pixmap.height();
    }
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        QPixmap pixmap;
        LoadSkinPixmap("skin/radiobutton-normal.svg", pixmap);
        return metric == PM_ExclusiveIndicatorWidth ? pixmap.width() : pixmap.height();
    }
    case PM_MdiSubWindowFrameWidth: return sc(4);
    case PM_TabBarScrollButtonWidth: return sc(16);
    case PM_ToolBarFrameWidth: return ShapeOf(widget) == QLatin1String("TopBar") ? 0 : sc(2);
    case PM_ToolBarHandleExtent: return sc(9);
    case PM_ToolBarExtensionExtent: return sc(11);
    case PM_ToolBarIconSize: return sc(29);
    case PM_SmallIconSize: {
        if (!widget)
            return sc(16);
        const QSize size = widget->property("zorpaIconSize").toSize();
        if (size.width() > 0 && size.height() > 0)
            return sc(size.height());
        const QString shape = ShapeOf(widget);
        if (shape.isEmpty())
            return sc(16);
        if (shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton"))
            return sc(29);
        return sc(21);
    }
    case PM_SizeGripSize: {
        QPixmap pixmap;
        LoadSkinPixmap("skin/win/statusbar-resizeico.png", pixmap);
        return sc(pixmap.height() - 5);
    }
    case PM_MessageBoxIconSize: return sc(32);
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin: {
        bool window = false;
        if (option)
            window = option->state & State_Window;
        else if (widget)
            window = widget->isWindow();
        return window ? 11 : 9;
    }
    default: break;
    }
    return QCommonStyle::pixelMetric(metric, option, widget);
}

int ZorpaStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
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
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    case SH_Slider_AbsoluteSetButtons:
    case SH_Slider_PageSetButtons:
    case SH_ItemView_ArrowKeysNavigateIntoChildren:
    case SH_FormLayoutFieldGrowthPolicy: return 1;
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_FormLayoutWrapPolicy: return 0;
    case SH_DialogButtonLayout:
    case SH_FormLayoutLabelAlignment: return 2;
    case SH_MessageBox_TextInteractionFlags: return 5;
    case SH_FormLayoutFormAlignment: return 33;
    case SH_ToolButton_PopupDelay: return 400;
    case SH_ComboBox_Popup:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return combo->editable ? 0 : 1;
        return 0;
    case SH_WindowFrame_Mask:
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
            if (option && option->type >= QStyleOption::SO_Complex) {
                mask->region = QRegion();
            } else if (option) {
                const QRect r = option->rect;
                QRegion region(r);
                region -= QRect(r.left(), r.top(), 2, 1);
                region -= QRect(r.right() - 1, r.top(), 2, 1);
                region -= QRect(r.left(), r.top() + 1, 1, 1);
                region -= QRect(r.right(), r.top() + 1, 1, 1);
                region -= QRect(r.left(), r.bottom(), 1, 1);
                region -= QRect(r.right(), r.bottom(), 1, 1);
                mask->region = region;
            }
        }
        return 1;
    default: break;
    }
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

QSize ZorpaStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                   const QWidget* widget) const
{
    const double s = scale;
    auto sc = [s](double n) { return int(n * s); };
    if (type == CT_HeaderSection) {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            QStyleOptionHeader plain(*header);
            plain.icon = QIcon();
            return QCommonStyle::sizeFromContents(type, &plain, contents, widget);
        }
        return QCommonStyle::sizeFromContents(type, option, contents, widget);
    }
    QSize size = QCommonStyle::sizeFromContents(type, option, contents, widget);
    const QString shape = ShapeOf(widget);
    switch (type) {
    case CT_PushButton: {
        int c = contents.width();
        if (const auto* push = qobject_cast<const QPushButton*>(widget); push && !push->text().isEmpty())
            c = int(10 * s + c);
        const int left = shape == QLatin1String("PushLeft") ? sc(1) : sc(10);
        const int right = shape == QLatin1String("PushRight") ? sc(1) : sc(10);
        return QSize(std::max(c + left + right, sc(50)), sc(18) | 1);
    }
    case CT_ToolButton: {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (!button || !(shape == QLatin1String("None") || shape == QLatin1String("ToolType") ||
                         shape == QLatin1String("ToolButton") || shape == QLatin1String("AboutButton")))
            return size;
        bool replaced = false;
        if (button->icon().isNull()) {
            if (button->text().isEmpty()) {
                size = button->iconSize();
                replaced = true;
            }
        } else {
            const QSize actual = button->icon().actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off);
            size = (actual.width() < 0 || actual.height() < 0) ? button->iconSize() : actual;
            replaced = true;
        }
        if (replaced)
            if (const auto* tool = qobject_cast<const QToolButton*>(widget);
                tool && tool->popupMode() == QToolButton::MenuButtonPopup)
                size.rwidth() += pixelMetric(PM_MenuButtonIndicator, option, widget);
        return size;
    }
    case CT_ComboBox: return QSize(size.width(), sc(19) | 1);
    case CT_Splitter: {
        const int side = std::max(pixelMetric(PM_SplitterWidth, option, widget), 3);
        return QSize(side, side);
    }
    case CT_ProgressBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            const int thickness = int(18 * s + 1);
            if (bar->orientation == Qt::Horizontal)
                size.setHeight(thickness);
            else
                size.setWidth(thickness);
        }
        return size;
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            const bool toolLike = shape == QLatin1String("ToolType") || shape == QLatin1String("ToolButton") ||
                                  shape == QLatin1String("IconMenu");
            const QFontMetrics fm = item->fontMetrics;
            int e;
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                e = item->text.isEmpty() ? 2 : fm.lineSpacing();
            } else if (item->icon.isNull()) {
                e = fm.height() + sc(6);
            } else {
                const int iconSide = pixelMetric(PM_SmallIconSize, option, widget);
                const QSize actual = item->icon.actualSize(QSize(iconSide, iconSide), QIcon::Normal, QIcon::Off);
                e = std::max(fm.height() + sc(6), actual.height() + 2 * sc(2));
            }
            int d = contents.width();
            if (item->text.contains(QLatin1Char('\t')))
                d = int(12 * s + d);
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
                QFont bold = item->font;
                bold.setWeight(75);
                d += QFontMetrics(bold).horizontalAdvance(item->text) - fm.horizontalAdvance(item->text);
            }
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                d += (e - 4) / 2 + 8;
            if (toolLike)
                d += std::max(pixelMetric(PM_SmallIconSize, option, widget), item->maxIconWidth - sc(4));
            else
                d += std::max(sc(14), item->maxIconWidth);
            if (!item->text.isEmpty())
                d = int(6 * s + d);
            return QSize(d, e);
        }
        return size;
    case CT_MenuBarItem:
        if (size.width() >= 1 && size.height() >= 1)
            return QSize(size.width() + sc(12), size.height() + sc(6));
        return size;
    case CT_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            int thickness = pixelMetric(PM_SliderThickness, option, widget);
            const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
            if (slider->tickPosition & QSlider::TicksBelow)
                thickness += offset;
            if (slider->tickPosition & QSlider::TicksAbove)
                thickness += offset;
            if (slider->orientation == Qt::Horizontal)
                size.setHeight(thickness);
            else
                size.setWidth(thickness);
        }
        return size;
    case CT_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const int e = pixelMetric(PM_ScrollBarExtent, option, widget);
            const int l = pixelMetric(PM_ScrollBarSliderMin, option, widget) + 2 * e;
            return bar->orientation == Qt::Horizontal ? QSize(l, e) : QSize(e, l);
        }
        return size;
    case CT_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const int t = sc(18) | 1;
            const int g = spin->fontMetrics.horizontalAdvance(QStringLiteral("1000")) + 2;
            QStyleOptionSpinBox probe(*spin);
            probe.rect = QRect(spin->rect.topLeft(), QSize(g + 35, t + 6));
            const QRect e1 = subControlRect(CC_SpinBox, &probe, SC_SpinBoxEditField, widget);
            const int f = (g + 35) - e1.width();
            probe.rect = QRect(spin->rect.topLeft(), QSize(g + f, 2 * t - e1.height() + 6));
            const QRect e2 = subControlRect(CC_SpinBox, &probe, SC_SpinBoxEditField, widget);
            const int d = 2 * g + f - e2.width();
            const int fw = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 0;
            return QSize(std::max(contents.width() + 2 * fw + t, d), t);
        }
        return size;
    case CT_SizeGrip: {
        QPixmap pixmap;
        LoadSkinPixmap("skin/win/statusbar-resizeico.png", pixmap);
        return QSize(pixmap.width(), pixmap.height() - 5);
    }
    default: break;
    }
    return size;
}

int ZorpaStyle::layoutSpacing(QSizePolicy::ControlType c1, QSizePolicy::ControlType c2, Qt::Orientation o,
                              const QStyleOption*, const QWidget*) const
{
    using CT = QSizePolicy;
    if (c2 == CT::ButtonBox)
        return 11;
    if (c1 == CT::PushButton || c2 == CT::PushButton || c1 == CT::ButtonBox)
        return o == Qt::Horizontal ? 10 : 9;
    if (c1 == CT::Label && (c2 & (CT::LineEdit | CT::RadioButton | CT::Slider | CT::SpinBox | CT::ToolButton |
                                  CT::ComboBox | CT::Label | CT::CheckBox | CT::DefaultType)))
        return 6;
    if (o == Qt::Vertical) {
        if ((c1 == CT::CheckBox && c2 == CT::CheckBox) || (c1 == CT::CheckBox && c2 == CT::RadioButton) ||
            (c1 == CT::RadioButton && c2 == CT::CheckBox))
            return 2;
        if (c1 == CT::RadioButton && c2 == CT::RadioButton)
            return 1;
    }
    if (o == Qt::Horizontal && (c2 == CT::CheckBox || c2 == CT::RadioButton))
        return 8;
    if (c1 == CT::TabWidget || c2 == CT::TabWidget || c1 == CT::GroupBox || c2 == CT::GroupBox || c1 == CT::Frame ||
        c2 == CT::Frame)
        return 11;
    return 6;
}

QPixmap ZorpaStyle::standardPixmap(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const
{
    return QCommonStyle::standardPixmap(sp, option, widget);
}

QIcon ZorpaStyle::standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const
{
    const char* prefix = nullptr;
    switch (sp) {
    case SP_MessageBoxInformation: prefix = "std/MessageBoxInformation"; break;
    case SP_MessageBoxWarning: prefix = "std/MessageBoxWarning"; break;
    case SP_MessageBoxCritical: prefix = "std/MessageBoxCritical"; break;
    case SP_MessageBoxQuestion: prefix = "std/MessageBoxQuestion"; break;
    case SP_FileDialogToParent: prefix = "std/to_parent"; break;
    case SP_FileDialogNewFolder: prefix = "std/new_folder"; break;
    case SP_FileDialogDetailedView: prefix = "std/view_detail"; break;
    case SP_FileDialogContentsView: prefix = "std/view_thumb"; break;
    case SP_FileDialogListView: prefix = "std/view_list"; break;
    case SP_ArrowBack: prefix = "std/arrow_back"; break;
    case SP_ArrowForward: prefix = "std/arrow_forward"; break;
    default: break;
    }
    if (prefix) {
        const QIcon icon = iconByPrefix(QString::fromLatin1(prefix));
        if (!icon.isNull()) {
            if (auto* button = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(widget)))
                button->setProperty("zorpaIcon", QString::fromLatin1(prefix));
            return icon;
        }
    }
    return QCommonStyle::standardIcon(sp, option, widget);
}

} // namespace Zorpa::Style
