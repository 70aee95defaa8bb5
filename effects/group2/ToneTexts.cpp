/*
 * Converts the tone effects' composite values to semicolon-joined numbers and back. Writers format
 * each float through NumberText. Readers put defaults in an array, let ReadNumberParts overwrite
 * the parts present, and copy the array into the record, so its order must match the writer's.
 */
#include "effects/group2/ToneTexts.h"

#include <QStringList>

#include <cmath>

namespace Zorpa::Effects {

QString NumberText(float v)
{
    // QString::number never uses the user's locale: a point, no grouping.
    return QString::number(double(v), 'g', 6);
}

void ReadNumberParts(const QString& text, float* out, int count)
{
    // Splitting an empty text would still yield one empty part and set out[0] to 0, losing its
    // default.
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (int i = 0; i < count && i < parts.size(); ++i) {
        bool ok = false;
        const double v = parts[i].toDouble(&ok);
        // The limit lies just below the largest float, so the narrowing cannot overflow.
        out[i] = ok && std::isfinite(v) && std::fabs(v) <= 3.0e38 ? float(v) : 0.0f;
    }
}

QString GrayMixerWeights::ToText(const std::array<float, 6>& weights)
{
    QStringList parts;
    for (float v : weights)
        parts << NumberText(v);
    return parts.join(QLatin1Char(';'));
}

GrayMixerWeights GrayMixerWeights::FromText(const QString& text)
{
    GrayMixerWeights v;
    ReadNumberParts(text, v.w.data(), 6);
    return v;
}

QString HueSaturationValue::ToText(float hue, float saturation)
{
    return QStringLiteral("%1;%2").arg(NumberText(hue), NumberText(saturation));
}

HueSaturationValue HueSaturationValue::FromText(const QString& text)
{
    float parts[2] = {0.0f, 0.0f};
    ReadNumberParts(text, parts, 2);
    HueSaturationValue v;
    v.hue = parts[0];
    v.saturation = parts[1];
    return v;
}

QString ShifterValue::ToText(const ShifterValue& v)
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(v.allColors ? 1 : 0)
        .arg(NumberText(v.leftBorder), NumberText(v.leftMiddle), NumberText(v.rightMiddle), NumberText(v.rightBorder),
             NumberText(v.hueDelta));
}

ShifterValue ShifterValue::FromText(const QString& text)
{
    ShifterValue v;
    // Text order, not declaration order: rightBorder follows both middles.
    float parts[6] = {0.0f, v.leftBorder, v.leftMiddle, v.rightMiddle, v.rightBorder, v.hueDelta};
    ReadNumberParts(text, parts, 6);
    // The flag is read as an integer: 2 sets it, 0.5 does not.
    v.allColors = std::trunc(parts[0]) != 0.0f;
    v.leftBorder = parts[1];
    v.leftMiddle = parts[2];
    v.rightMiddle = parts[3];
    v.rightBorder = parts[4];
    v.hueDelta = parts[5];
    return v;
}

QString MatrixRow::ToText(const MatrixRow& row)
{
    return QStringLiteral("%1;%2;%3;%4")
        .arg(NumberText(row.r), NumberText(row.g), NumberText(row.b), NumberText(row.offset));
}

MatrixRow MatrixRow::FromText(const QString& text, const MatrixRow& fallback)
{
    // With "1;0" as text, r becomes 1 and g 0, while b and offset stay as in fallback.
    float parts[4] = {fallback.r, fallback.g, fallback.b, fallback.offset};
    ReadNumberParts(text, parts, 4);
    return MatrixRow{parts[0], parts[1], parts[2], parts[3]};
}

} // namespace Zorpa::Effects
