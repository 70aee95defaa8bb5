// Computation of the start-up tables. The mix of single and double precision
// below is deliberate: the block codecs' output is defined by these exact
// float values.
#include "fileformat/metadata/StartupTables.h"

#include "core/MathHelpers.h"

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

QMap<int, QString> makeColorModelNames()
{
    QMap<int, QString> names;
    names.insert(1, QStringLiteral("HSL"));
    names.insert(7, QStringLiteral("HCY"));
    names.insert(4, QStringLiteral("Lab"));
    names.insert(5, QStringLiteral("YUV"));
    names.insert(2, QStringLiteral("HSV"));
    names.insert(3, QStringLiteral("HSI"));
    names.insert(6, QStringLiteral("AHSL"));
    return names;
}

DctBasis16Table makeDctBasis16()
{
    DctBasis16Table t{};
    const float c0 = 1.0f / std::sqrt(16.0f);
    for (auto& row : t)
        row[0] = c0;
    const float s = std::sqrt(0.125f);
    for (int b = 1; b <= 31; b += 2) {
        const int x = (b - 1) / 2;
        for (int j = 1; j <= 15; ++j)
            t[size_t(x)][size_t(j)] = float(std::cos(double(b * j) * kPi * 0.03125) * double(s));
    }
    return t;
}

DctMatrix8Table makeDctMatrix8()
{
    DctMatrix8Table t{};
    const float c0 = 1.0f / std::sqrt(8.0f);
    for (float& v : t[0])
        v = c0;
    const float s = std::sqrt(0.25f);
    for (int u = 1; u <= 7; ++u)
        for (int x = 0; x <= 7; ++x)
            t[size_t(u)][size_t(x)] = float(std::cos(double((2 * x + 1) * u) * kPi * 0.0625) * double(s));
    return t;
}

} // namespace

const QMap<int, QString> ColorModelNames = makeColorModelNames();
const DctBasis16Table DctBasis16 = makeDctBasis16();
const DctMatrix8Table DctMatrix8 = makeDctMatrix8();

} // namespace Zorpa::Document::FileFormat
