// Style names, the product's offer and the style factory.
#include "gui/styles/StyleSelection.h"

#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <algorithm>

namespace Zorpa::Style {

QStringList KnownStyleNames()
{
    return {QStringLiteral("ZorpaStyle"),        QStringLiteral("MidStyle"),
            QStringLiteral("DarkStyle"),         QStringLiteral("ModernStyle"),
            QStringLiteral("ModernGray"),        QStringLiteral("ModernDarkShadow"),
            QStringLiteral("ModernLightShadow"), QStringLiteral("ModernMidShadow")};
}

bool ProductUsesDarkStyle()
{
    static const int kDarkProducts[] = {1,  2,  4,  7,  8,  9,  10, 11, 12, 13,  14,  15,  16,  17,  20,  21, 26,
                                        31, 32, 38, 41, 43, 44, 45, 48, 53, 56, 68, 88, 98, 103, 109, 125, 134};
    const int id = GetProductId();
    return std::find(std::begin(kDarkProducts), std::end(kDarkProducts), id) != std::end(kDarkProducts);
}

QString DefaultStyleName()
{
    return ProductUsesDarkStyle() ? QStringLiteral("ModernDarkShadow") : QStringLiteral("ModernGray");
}

bool ShowOldStyle()
{
    auto* app = ZorpaApplication::instance();
    if (!app)
        return false;
    return app->SettingsGroup(QString()).value(QStringLiteral("Preferences/ShowOldStyle"), false).toBool();
}

bool IsStyleOffered(const QString& name)
{
    if (name.isEmpty() || !KnownStyleNames().contains(name))
        return false;
    if (ProductUsesDarkStyle())
        return name.endsWith(QLatin1String("Shadow"));
    if (name.startsWith(QLatin1String("Modern")))
        return true;
    return ShowOldStyle();
}

QString NormalizeStyleName(const QString& name)
{
    if (name.isEmpty() || !KnownStyleNames().contains(name))
        return DefaultStyleName();
    if (IsStyleOffered(name))
        return name;
    if (ProductUsesDarkStyle()) {
        if (name.contains(QLatin1String("Gray")) || name.contains(QLatin1String("Dark")))
            return QStringLiteral("ModernDarkShadow");
        if (name.contains(QLatin1String("Mid")))
            return QStringLiteral("ModernMidShadow");
        return QStringLiteral("ModernLightShadow");
    }
    if (name.contains(QLatin1String("Dark")) || name.contains(QLatin1String("Mid")))
        return QStringLiteral("ModernGray");
    return QStringLiteral("ModernStyle");
}

QStyle* CreateStyle(const QString& /*name*/)
{
    // Only the classic style has a class of its own so far; every name gets it.
    return new ZorpaStyle();
}

bool IsModernStyle()
{
    const auto* style = dynamic_cast<const BaseStyle*>(QApplication::style());
    return style && style->IsModern() == 1;
}

Qt::WindowFlags ClassicDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}

} // namespace Zorpa::Style
