/*
 * Two helpers without shared state: one reduces a typed LUT file name to its base name, the other
 * lays a colour table out as a square Hald image.
 */
#include "adjustpanels/lutedit/LutExport.h"

#include "document/adjustments/LUT3D.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

QString CleanLutFileName(const QString& typed)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\<>|!%@:*?]"));
    QString name = typed;
    name.remove(forbidden);
    // Exact, case-sensitive and tested before the suffix is cut: Untitled.3dl gives an empty name,
    // Untitled.cube gives Untitled.
    if (name == QLatin1String("Untitled.3dl"))
        return QString();
    // Removes one suffix at most, so a.cube.3dl becomes a.cube.
    if (name.endsWith(QLatin1String(".cube"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".3dl"), Qt::CaseInsensitive))
        name.truncate(name.lastIndexOf(QLatin1Char('.')));
    return name;
}

QImage HaldImage(const cLUT_1D3_3D& table, int level)
{
    const int n = table.has3D ? table.Grid3DSize() : level * level;
    // The cube fills the square only if its edge is level squared: level 8 needs 64 nodes per
    // axis, and 64 cubed is 262144, or 512 x 512 pixels.
    if (level <= 0 || level > 16 || n != level * level)
        return QImage();
    const int side = level * level * level;
    const size_t count = size_t(n) * size_t(n) * size_t(n);
    // With no 3D data, or too few nodes, the image shows a linear ramp instead.
    const bool nodes = table.has3D && table.grid.nodes.size() >= count * 3;
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                // Pixels run with red fastest, the reverse of the stored nodes.
                const size_t k = size_t(r) + size_t(n) * size_t(g) + size_t(n) * size_t(n) * size_t(b);
                int rgb[3];
                if (nodes) {
                    // Stored red slowest, blue fastest.
                    const float* v =
                        &table.grid.nodes[((size_t(r) * size_t(n) + size_t(g)) * size_t(n) + size_t(b)) * 3];
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = byte(v[c]);
                } else {
                    const int idx[3] = {r, g, b};
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = (255 * idx[c] + n / 2) / (n - 1);
                }
                reinterpret_cast<QRgb*>(image.scanLine(int(k / size_t(side))))[k % size_t(side)] =
                    qRgb(rgb[0], rgb[1], rgb[2]);
            }
    return image;
}

} // namespace Zorpa::Document
