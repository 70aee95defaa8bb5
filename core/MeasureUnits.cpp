// The unit table and length conversions.
#include "core/MeasureUnits.h"

#include <QCoreApplication>

#include <cmath>

namespace Zorpa {

namespace {

// Texts marked for the translation tools; translated when shown.
const char* const kNames[7] = {
    QT_TRANSLATE_NOOP("Measure", "pixels"),  QT_TRANSLATE_NOOP("Measure", "inches"),
    QT_TRANSLATE_NOOP("Measure", "mm"),      QT_TRANSLATE_NOOP("Measure", "cm"),
    QT_TRANSLATE_NOOP("Measure", "points"),  QT_TRANSLATE_NOOP("Measure", "picas"),
    QT_TRANSLATE_NOOP("Measure", "percent"),
};

// The short labels UnitLabel translates ("%" for "pr" is not translated).
[[maybe_unused]] const struct
{
    const char* source;
    const char* comment;
} kShortLabels[] = {
    QT_TRANSLATE_NOOP3("Measure", "px", "Short"), QT_TRANSLATE_NOOP3("Measure", "in", "Short"),
    QT_TRANSLATE_NOOP3("Measure", "mm", "Short"), QT_TRANSLATE_NOOP3("Measure", "cm", "Short"),
    QT_TRANSLATE_NOOP3("Measure", "pt", "Short"), QT_TRANSLATE_NOOP3("Measure", "pc", "Short"),
};

const double kTinyResolution = double(1e-6f);

double RoundTo(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double s = x * scale;
    const double r = s >= 0 ? std::trunc(s + 0.5) : std::trunc(s - 0.5);
    return r / scale;
}

} // namespace

const std::array<MeasureUnit, 7>& MeasureUnits()
{
    static const std::array<MeasureUnit, 7> table = {{
        {QStringLiteral("px"), QLatin1String(kNames[0]), 0.0, 0},
        {QStringLiteral("in"), QLatin1String(kNames[1]), 25.4, 3},
        {QStringLiteral("mm"), QLatin1String(kNames[2]), 1.0, 1},
        {QStringLiteral("cm"), QLatin1String(kNames[3]), 10.0, 2},
        {QStringLiteral("pt"), QLatin1String(kNames[4]), 0.35277, 3},
        {QStringLiteral("pc"), QLatin1String(kNames[5]), 4.23333, 3},
        {QStringLiteral("pr"), QLatin1String(kNames[6]), 0.0, 0},
    }};
    return table;
}

const MeasureUnit& MeasureUnitOf(int32_t id)
{
    const auto& t = MeasureUnits();
    return (id >= 0 && id < int32_t(t.size())) ? t[size_t(id)] : t[UnitPixels];
}

double ConvertLength(double value, const MeasureUnit& from, const MeasureUnit& to, double resolution)
{
    if (!(std::fabs(resolution) > kTinyResolution)) // also NaN
        return 0.0;
    if (&from == &to)
        return value;
    if (&to == &MeasureUnits()[UnitPercent])
        return 100.0;
    const double pixelMm = 25.4 / resolution;
    const double a = from.mmPerUnit != 0.0 ? from.mmPerUnit : pixelMm;
    if (to.mmPerUnit == 0.0)
        return a * value / pixelMm;
    const double x = a * value / to.mmPerUnit;
    return to.decimals > 0 ? RoundTo(x, to.decimals) : x;
}

double ConvertUnits(double value, const MeasureUnit& from, const MeasureUnit& to, double resolution, int32_t reference)
{
    const MeasureUnit& percent = MeasureUnits()[UnitPercent];
    const MeasureUnit& pixels = MeasureUnits()[UnitPixels];
    if (&from == &to)
        return value;
    if (&from == &percent) {
        if (!(std::fabs(value) > 1e-6))
            return 0.0;
        return ConvertLength(reference * (value / 100.0), pixels, to, resolution);
    }
    if (&to == &percent) {
        if (reference == 0)
            return 0.0;
        return ConvertLength(value, from, pixels, resolution) * 100.0 / reference;
    }
    return ConvertLength(value, from, to, resolution);
}

QString FormatWithUnit(double value, const MeasureUnit& unit, int32_t pixelDecimals)
{
    int d = unit.decimals;
    if (d == 0 && unit.code == QLatin1String("px"))
        d = pixelDecimals;
    if (d < 0)
        d = 0;
    if (d > 15)
        d = 15; // beyond that a double holds no more digits
    int digits = d;
    for (int i = 0; i < d; ++i) {
        const double s = value * std::pow(10.0, i);
        // Within 1e-6 of a whole number on either side: 0.29 scaled by 100 is
        // 28.999999999999996 and needs two decimals, not three.
        if (std::fabs(s - std::round(s)) <= 1e-6) {
            digits = i;
            break;
        }
    }
    return QString::number(value, 'f', digits);
}

QString UnitName(int32_t id)
{
    if (id < 0 || id >= int32_t(MeasureUnits().size()))
        return QString();
    return QCoreApplication::translate("Measure", kNames[id]);
}

QString UnitLabel(const QString& code)
{
    if (code == QLatin1String("pr"))
        return QStringLiteral("%");
    const QByteArray utf8 = code.toUtf8();
    return QCoreApplication::translate("Measure", utf8.constData(), "Short");
}

} // namespace Zorpa
