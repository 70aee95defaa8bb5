// Interface scale limits and the automatic scale.
#include "gui/styles/UiScale.h"

#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QScreen>
#include <QtGlobal>
#include <algorithm>

namespace Zorpa::Style {

namespace {
// -1 until the first DefaultUiScale; GUI thread only.
double g_autoScale = -1.0;
} // namespace

double RoundUiScale(double c)
{
    if (c <= 2.0)
        return qRound(c * 4) * 0.25;
    return qRound(c * 2) * 0.5;
}

double MaxUiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize size = screen->virtualSize();
    double c = std::min(size.height() / 500.0, size.width() / 900.0);
    c = std::min(c, 3.0);
    c = std::max(c, 1.0);
    return RoundUiScale(c);
}

double DefaultUiScale()
{
    if (g_autoScale < 0) {
        g_autoScale = 1.0;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            g_autoScale = static_cast<int>(screen->logicalDotsPerInch()) / 96.0;
    }
    double v = std::max(g_autoScale, 1.0);
    v = std::min(v, MaxUiScale());
    g_autoScale = v;
    return RoundUiScale(v);
}

double CurrentStyleScale()
{
    if (const auto* style = qobject_cast<const ZorpaStyle*>(QApplication::style()))
        return style->Scale();
    return 1.0;
}

} // namespace Zorpa::Style
