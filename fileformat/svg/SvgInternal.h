// Helpers shared by the SVG reader's and writer's source files.
#pragma once

#include "datastorage/ColorExchange.h"
#include "fileformat/FileFormatError.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

#include <cmath>

namespace Zorpa::Document::FileFormat::SvgDetail {

[[noreturn]] inline void Throw(const char* text)
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", text));
}
[[noreturn]] inline void ThrowReadError() { Throw("Read error!"); }

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A number of the C locale; false for empty text, trailing bytes and
// values that are not finite.
inline bool ToNumber(const QByteArray& text, double& out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Round half away from zero, clamped into the int range.
inline int RoundToInt(double v)
{
    if (!(v == v))
        return 0;
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

// Truncation toward zero, clamped into the int range.
inline int TruncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

// Same colour model and components (profiles play no part).
inline bool SameColor(const DataStorage::ColorExchange& a, const DataStorage::ColorExchange& b)
{
    if (a.model != b.model || a.channelId != b.channelId)
        return false;
    for (int i = 0; i < 5; ++i)
        if (a.values[i] != b.values[i])
            return false;
    return true;
}

inline double Finite(double v, double fallback = 0) { return std::isfinite(v) ? v : fallback; }

constexpr double kDegreesPerRadian = 57.29577951308232;
// The handle length of a quarter circle of radius 1 drawn as one cubic.
const double kKappa = (1.0 / std::sqrt(2.0) - 0.5) / 0.375;

} // namespace Zorpa::Document::FileFormat::SvgDetail
