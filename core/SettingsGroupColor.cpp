// Colour values of settings texts, apart from the rest of SettingsGroup.cpp
// so that programs which never read or write a colour setting do not link
// the colour type's code (it lives in the painting library).
#include "core/Settings.h"

#include <QColor>
#include <QStringList>

#include <cmath>

namespace Zorpa {

QString SettingsGroupRO::WriteColor(const QColor& color)
{
    return QStringLiteral("RGB(%1/%2/%3)")
        .arg(color.redF(), 0, 'f', 5)
        .arg(color.greenF(), 0, 'f', 5)
        .arg(color.blueF(), 0, 'f', 5);
}

namespace {

double ReadFraction(const QString& part)
{
    bool ok = false;
    const double v = part.toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0.0;
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Pair k (0-based) of the hex digits after "#"; a missing or invalid pair is 0.
int HexPair(const QString& text, int k)
{
    const int at = 1 + 2 * k;
    if (at + 1 >= text.size())
        return 0;
    const int hi = HexDigit(text.at(at));
    const int lo = HexDigit(text.at(at + 1));
    if (hi < 0 || lo < 0)
        return 0;
    return hi * 16 + lo;
}

} // namespace

QColor SettingsGroupRO::ReadColor(const QString& text)
{
    QString rest = text;
    if (rest.startsWith(QLatin1String("RGB"), Qt::CaseInsensitive))
        rest = rest.mid(3);
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')) && rest.size() >= 2) {
        const QStringList parts = rest.mid(1, rest.size() - 2).split(QLatin1Char('/'));
        if (parts.size() != 3)
            return QColor(255, 255, 255);
        QColor c;
        c.setRgbF(ReadFraction(parts[0]), ReadFraction(parts[1]), ReadFraction(parts[2]), 1.0);
        return c;
    }
    if (text.startsWith(QLatin1Char('#')))
        return QColor(HexPair(text, 0), HexPair(text, 1), HexPair(text, 2));
    return QColor(255, 255, 255);
}

} // namespace Zorpa
