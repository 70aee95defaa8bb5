// The classic style object and the installation of a style with its scale.
#include "gui/ZorpaStyle.h"

#include "core/ZorpaApplication.h"
#include "gui/UiScale.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

namespace Zorpa::Style {

BaseStyle::BaseStyle(QStyle* base)
    : QProxyStyle(base)
{
}

BaseStyle::~BaseStyle() = default;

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
