/*
 * Turns a polar grid and its colour model into JSON text and back. Writer and reader walk the
 * nodes in the same flat order, so no index conversion is needed between them. The reader checks
 * from the outside in, fills a grid of its own and hands over both results only after the last
 * node has passed.
 */
#include "adjustpanels/lutedit/GridState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Zorpa::Document {

namespace {
// The position is the id minus one, so id 1 is HSL and id 7 is HCY. These texts are what a state
// stores: renaming one makes existing states fail with code 4.
const char* const kNames[] = {"HSL", "HSV", "HSI", "Lab", "YUV", "AHSL", "HCY"};
} // namespace

QString PolarView::ColorSpaceName(int id)
{
    return id >= 1 && id <= 7 ? QString::fromLatin1(kNames[id - 1]) : QString();
}

QByteArray MakeGridState(int colorSpace, const PolarGrid& grid)
{
    const QString name = PolarView::ColorSpaceName(colorSpace);
    const int sectors = grid.columns(), circles = grid.rows();
    if (name.isEmpty() || sectors <= 0 || circles <= 0)
        return QByteArray();
    QJsonArray nodes;
    for (int c = 0; c < circles; ++c)
        for (int s = 0; s < sectors; ++s) {
            // With 12 sectors, circle 2 and sector 3 give element 2 * 12 + 3 = 27.
            const PolarView::GridPoint& p = grid.data()[size_t(c) * size_t(sectors) + size_t(s)];
            nodes.append(QJsonObject{{QStringLiteral("x"), double(p.x)},
                                     {QStringLiteral("y"), double(p.y)},
                                     {QStringLiteral("z"), double(p.z)}});
        }
    QJsonObject state;
    // QJsonObject keeps its keys sorted, so the leading digits fix the order in the text whatever
    // the order of insertion.
    state.insert(QStringLiteral("1_ColorSpace"), name);
    state.insert(QStringLiteral("2_GridSize"),
                 QJsonObject{{QStringLiteral("sectors"), sectors}, {QStringLiteral("circles"), circles}});
    state.insert(QStringLiteral("3_GridData"), nodes);
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

int LoadGridState(const QByteArray& text, int& colorSpace, PolarGrid& grid)
{
    if (text.isEmpty())
        return 1;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return 2;
    const QJsonObject state = doc.object();
    for (const char* key : {"1_ColorSpace", "2_GridSize", "3_GridData"})
        if (!state.contains(QLatin1String(key)))
            return 3;
    const QString name = state.value(QStringLiteral("1_ColorSpace")).toString();
    int id = 0;
    for (int k = 1; k <= 7 && !name.isEmpty(); ++k)
        if (PolarView::ColorSpaceName(k) == name) {
            id = k;
            break;
        }
    if (id == 0)
        return 4;
    const QJsonValue size = state.value(QStringLiteral("2_GridSize"));
    if (!size.isObject())
        return 5;
    const int sectors = size.toObject().value(QStringLiteral("sectors")).toInt(0);
    const int circles = size.toObject().value(QStringLiteral("circles")).toInt(0);
    if (sectors < 4 || sectors > 32 || circles < 4 || circles > 12)
        return 6;
    // 8 sectors need 8 circles, while 16 sectors may have 4 to 12.
    if (sectors <= 12 && circles != sectors)
        return 7;
    const QJsonArray nodes = state.value(QStringLiteral("3_GridData")).toArray();
    // A value that is not an array reads as an empty one and ends here. The limits above keep the
    // product at 32 * 12 = 384 or less.
    if (nodes.size() != sectors * circles)
        return 8;
    PolarGrid read(circles, sectors);
    for (int i = 0; i < nodes.size(); ++i) {
        const QJsonObject node = nodes.at(i).toObject();
        float v[3];
        const char* keys[3] = {"x", "y", "z"};
        for (int k = 0; k < 3; ++k) {
            v[k] = float(node.value(QLatin1String(keys[k])).toDouble(0.0));
            // NaN needs its own test, as both range comparisons are false for it and would let it
            // pass.
            if (std::isnan(v[k]) || v[k] < -3.0f || v[k] > 3.0f)
                return 9;
        }
        read.data()[size_t(i)] = PolarView::GridPoint{v[0], v[1], v[2]};
    }
    grid = std::move(read);
    colorSpace = id;
    return 0;
}

} // namespace Zorpa::Document
