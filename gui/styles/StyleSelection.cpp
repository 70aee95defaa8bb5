// Style names, the product's offer and the style factory.
#include "gui/styles/StyleSelection.h"

#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "gui/styles/ModernStyles.h"
#include "gui/styles/OldStyle.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>

namespace Zorpa::Style {

// The order here is the order of the Preferences entries, because FillStyleChoices filters this
// list and keeps its sequence. "ZorpaOldStyle", which CreateStyle also accepts, is absent, so
// NormalizeStyleName replaces it with the default.
QStringList KnownStyleNames()
{
    return {QStringLiteral("ZorpaStyle"),        QStringLiteral("MidStyle"),       QStringLiteral("DarkStyle"),
            QStringLiteral("ModernStyle"),       QStringLiteral("ModernGray"),     QStringLiteral("ModernDarkShadow"),
            QStringLiteral("ModernLightShadow"), QStringLiteral("ModernMidShadow")};
}

bool ProductUsesDarkStyle()
{
    static const int kDarkProducts[] = {1,  2,  4,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,  20,  21,  26,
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

// Unknown names are turned away first, so the suffix and prefix tests below see only the eight
// known ones. On a dark-default product the three names ending in "Shadow" pass and ShowOldStyle
// isn't consulted; elsewhere a "Modern" name passes at once and a classic one depends on that
// setting.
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

// Keeps an offered name and maps a known but unoffered one to its nearest relative in brightness.
// On a dark-default product "ModernGray" becomes "ModernDarkShadow", "MidStyle" becomes
// "ModernMidShadow" and "ZorpaStyle" becomes "ModernLightShadow".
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
    // Only classic names get this far, since IsStyleOffered has accepted the modern ones:
    // "DarkStyle" and "MidStyle" turn gray, which leaves "ZorpaStyle" for the last line.
    if (name.contains(QLatin1String("Dark")) || name.contains(QLatin1String("Mid")))
        return QStringLiteral("ModernGray");
    return QStringLiteral("ModernStyle");
}

QStyle* CreateStyle(const QString& name)
{
    if (name == QLatin1String("MidStyle"))
        return new MidStyle();
    if (name == QLatin1String("DarkStyle"))
        return new DarkStyle();
    if (name == QLatin1String("ZorpaOldStyle"))
        return new ZorpaOldStyle();
    if (name == QLatin1String("ModernStyle"))
        return new ModernStyle();
    if (name == QLatin1String("ModernGray"))
        return new ModernGray();
    if (name == QLatin1String("ModernDarkShadow"))
        return new ModernDarkShadow();
    if (name == QLatin1String("ModernLightShadow"))
        return new ModernLightShadow();
    if (name == QLatin1String("ModernMidShadow"))
        return new ModernMidShadow();
    return new ZorpaStyle();
}

// The cast gives null for a style outside the BaseStyle family, such as a platform style, and the
// answer is then false.
bool IsModernStyle()
{
    const auto* style = dynamic_cast<const BaseStyle*>(QApplication::style());
    return style && style->IsModern() == 1;
}

bool IsModernDarkShadowStyle()
{
    QStyle* style = QApplication::style();
    return dynamic_cast<BaseStyle*>(style) && qobject_cast<ModernDarkShadow*>(style) && ProductUsesDarkStyle();
}

// Qt's index-change signals aren't blocked here, so slots already connected to the combo run while
// it is being filled.
void FillStyleChoices(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    combo->setIconSize(QSize(0, 0));
    QString current = QApplication::style() ? QApplication::style()->objectName() : QString();
    if (!IsStyleOffered(current))
        current = NormalizeStyleName(current);
    QStringList names = KnownStyleNames();
    if (!ShowOldStyle())
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QString& n) { return !n.contains(QLatin1String("Modern")); }),
                    names.end());
    // The dark-default list replaces whatever the ShowOldStyle filter left. Other products lose
    // the shadow names, so with old styles off just "ModernStyle" and "ModernGray" remain.
    if (ProductUsesDarkStyle()) {
        names = QStringList{QStringLiteral("ModernDarkShadow"), QStringLiteral("ModernLightShadow"),
                            QStringLiteral("ModernMidShadow")};
    } else {
        names.removeAll(QStringLiteral("ModernDarkShadow"));
        names.removeAll(QStringLiteral("ModernMidShadow"));
        names.removeAll(QStringLiteral("ModernLightShadow"));
    }
    // The visible text is translated while the raw name travels as item data, which keeps the
    // lookup below independent of the language.
    for (const QString& name : names)
        combo->addItem(QCoreApplication::translate("StyleName", name.toUtf8().constData()), name);
    const int index = combo->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Qt::CustomizeWindowHint switches off the default window decorations, so the title bar has to be
// requested explicitly.
Qt::WindowFlags ClassicDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}

} // namespace Zorpa::Style
