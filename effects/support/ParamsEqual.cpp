#include "effects/support/ParamsEqual.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cmath>

namespace {

// qRound's rule on the value in thousandths: halves up.
long long Thousandths(double v) { return (long long)std::floor(v * 1000.0 + 0.5); }

bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    switch (a.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QString:
    case QMetaType::QColor: return a == b;
    case QMetaType::Double: return Thousandths(a.toDouble()) == Thousandths(b.toDouble());
    case QMetaType::QPointF: {
        const QPointF p = a.toPointF(), q = b.toPointF();
        return Thousandths(p.x()) == Thousandths(q.x()) && Thousandths(p.y()) == Thousandths(q.y());
    }
    case QMetaType::QImage:
        return a.value<QImage>().text(QStringLiteral("Url")) == b.value<QImage>().text(QStringLiteral("Url"));
    default: return false;
    }
}

} // namespace

bool ParamsEqual(const QStringList& names, const QVariantList& values, const QStringList& lastNames,
                 const QVariantList& lastValues)
{
    if (names.size() != lastNames.size() || values.size() != lastValues.size())
        return false;
    if (names.isEmpty())
        return true;
    for (int i = 0; i < names.size(); ++i) {
        const int j = lastNames.indexOf(names[i]);
        if (j < 0 || i >= values.size() || j >= lastValues.size())
            return false;
        if (!SameValue(values[i], lastValues[j]))
            return false;
    }
    return true;
}
