// The classic style object and the installation of a style with its scale.
#include "gui/styles/ZorpaStyle.h"

#include "core/ZorpaApplication.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>

namespace Zorpa::Style {

BaseStyle::BaseStyle(QStyle* base)
    : QProxyStyle(base)
{
}

BaseStyle::~BaseStyle() = default;

bool BaseStyle::ExtendedColor(int role, QColor* color) const
{
    auto it = extended.constFind(role);
    if (it == extended.constEnd())
        return false;
    if (color)
        *color = *it;
    return true;
}

void BaseStyle::SetExtendedColor(int role, const QColor& color)
{
    if (color.isValid())
        extended.insert(role, color);
    else
        extended.remove(role);
}

int BaseStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (uint(metric)) {
    case uint(PM_ParamSpinBoxWidth): return IsModern() ? 62 : 54;
    case uint(PM_LineDockBand):
    case uint(PM_FloatingDockMarginLeft):
    case uint(PM_FloatingDockMarginTop):
    case uint(PM_FloatingDockMarginRight):
    case uint(PM_FloatingDockMarginBottom): return 0;
    case uint(PM_LineDockMarginLeft):
    case uint(PM_LineDockMarginRight):
    case uint(PM_LineDockMarginTop):
    case uint(PM_LineDockMarginBottom): return 0;
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void BaseStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (uint(element)) {
    case uint(PE_DialogFrame): return; // only the shadowed modern styles outline the dialog
    case uint(PE_FloatingDockBackground):
        if (option)
            painter->fillRect(option->rect, option->palette.window());
        return;
    case uint(PE_InfoPanel):
        if (option) {
            painter->fillRect(option->rect, option->palette.toolTipBase());
            painter->setPen(option->palette.color(QPalette::Mid));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
        return;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void BaseStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    switch (uint(element)) {
    case uint(CE_PanelBackground):
        if (option)
            painter->fillRect(option->rect, option->palette.window());
        return;
    case uint(CE_StyledPushTab):
        if (const auto* tab = static_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton button(*tab);
            if (option->version == StyleOptionPushTab::Version) {
                const auto* pushTab = static_cast<const StyleOptionPushTab*>(option);
                if (pushTab->checked)
                    button.state |= State_On | State_Sunken;
                if (!pushTab->enabled)
                    button.state &= ~State_Enabled;
            }
            QProxyStyle::drawControl(CE_PushButton, &button, painter, widget);
        }
        return;
    default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void BaseStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (control == CC_Slider && option && option->version > 1) {
        const auto* slider = static_cast<const StyleOptionGeneralSlider*>(option);
        QStyleOptionSlider plain(*slider);
        plain.version = 1;
        if (slider->grooveBrush.style() != Qt::NoBrush && slider->grooveBrush.color() != Qt::transparent) {
            const QRect groove = subControlRect(CC_Slider, &plain, SC_SliderGroove, widget);
            painter->fillRect(groove, slider->grooveBrush);
            plain.subControls &= ~SC_SliderGroove;
        }
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        return;
    }
    if (control == CC_ColorSlider && option) {
        const auto* cs = static_cast<const StyleOptionColorSlider*>(option);
        const bool horizontal = cs->rect.width() >= cs->rect.height();
        QRect groove = cs->rect;
        if (horizontal)
            groove.adjust(cs->halfHandle, groove.height() / 4, -cs->halfHandle, -groove.height() / 4);
        else
            groove.adjust(groove.width() / 4, cs->halfHandle, -groove.width() / 4, -cs->halfHandle);
        painter->fillRect(groove, cs->grooveBrush);
        painter->setPen(cs->palette.color(QPalette::Mid));
        painter->drawRect(groove.adjusted(0, 0, -1, -1));
        painter->setPen(cs->palette.color(QPalette::WindowText));
        painter->setBrush(cs->palette.button());
        if (horizontal)
            painter->drawRect(QRect(cs->rect.left() + cs->handleOffset, cs->rect.top(), 2 * cs->halfHandle,
                                    cs->rect.height() - 1));
        else
            painter->drawRect(QRect(cs->rect.left(), cs->rect.bottom() - cs->handleOffset - 2 * cs->halfHandle,
                                    cs->rect.width() - 1, 2 * cs->halfHandle));
        return;
    }
    if (control == CC_DualSlider && option) {
        const auto* ds = static_cast<const StyleOptionDualSlider*>(option);
        const QRect r = ds->rect;
        const QRect groove(r.left(), r.center().y() - 2, r.width(), 4);
        const bool plainGroove = ds->grooveBrush.gradient() == nullptr && ds->grooveBrush.color() == Qt::transparent;
        painter->fillRect(groove, plainGroove ? ds->palette.mid() : ds->grooveBrush);
        QBrush band = ds->bandBrush;
        if (band.gradient() == nullptr && band.color() == Qt::transparent) {
            QColor c = ds->palette.color(QPalette::Highlight);
            if (ds->anyHovered || ds->anyPressed)
                c = c.lighter(120);
            band = QBrush(c);
        }
        painter->fillRect(QRect(QPoint(ds->leftPos, groove.top()), QPoint(ds->rightPos, groove.bottom())), band);
        for (int i = 0; i < 2; ++i) {
            const int c = i == 0 ? ds->leftPos : ds->rightPos;
            const bool hovered = i == 0 ? ds->leftHovered : ds->rightHovered;
            const bool pressed = i == 0 ? ds->leftPressed : ds->rightPressed;
            QColor fill = ds->handleBrush.color().isValid() ? ds->handleBrush.color() : ds->palette.color(QPalette::Button);
            if (pressed)
                fill = fill.darker(120);
            else if (hovered)
                fill = fill.lighter(115);
            painter->setPen(ds->palette.color(QPalette::WindowText));
            painter->setBrush(fill);
            painter->drawRect(QRect(c - ds->handleBefore, r.top() + ds->verticalOffset,
                                    std::max(1, ds->handleBefore + ds->handleAfter), r.height() - 1));
        }
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

ZorpaStyle::ZorpaStyle()
    : BaseStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("ZorpaStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ZorpaStyle/"));
}

ZorpaStyle::~ZorpaStyle() = default;

QString ZorpaStyle::ResourcePath() const
{
    return property("ResourcePath").toString();
}

void ZorpaStyle::SetScale(QStyle* style, double x)
{
    if (!style)
        return;
    // 0 asks for the automatic scale. A stored value that is no scale at all
    // (negative, NaN from a damaged settings file) is treated the same way:
    // it would otherwise reach every widget's size computation.
    if (x == 0 || !(x > 0))
        x = DefaultUiScale();
    const double maxScale = MaxUiScale();
    if (x > maxScale)
        x = maxScale;
    if (auto* zs = qobject_cast<ZorpaStyle*>(style))
        zs->scale = x;

    QApplication::setPalette(style->standardPalette());
    QPixmapCache::clear();
    QApplication::setStyle(style); // the application owns the style from here on

    if (auto* app = ZorpaApplication::instance()) {
        app->setStyleScale(x);
        emit app->styleChanged();
    }
}

} // namespace Zorpa::Style
