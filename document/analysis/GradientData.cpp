// Editing, derivation and settings of GradientData.
#include "document/analysis/GradientData.h"

#include "core/Settings.h"
#include "document/analysis/GradientColor.h"

#include <QColor>
#include <QDataStream>

#include <algorithm>
#include <utility>

namespace Zorpa::Document {

namespace {

// Ratio of x between two positions; a span of zero length (two points at one
// position) gives 0, the left point's value, instead of 0/0.
float Ratio(float x, float left, float right)
{
    const float span = right - left;
    // An exact comparison is enough, as equal floats subtract to exactly 0.
    if (span == 0.0f)
        return 0.0f;
    return (x - left) / span;
}

} // namespace

ColorExchange MixColors(const ColorExchange& a, const ColorExchange& b, float t)
{
    // Both colours are written in a's format and profile, so their samples can be mixed one by
    // one; a itself needs no conversion for that. Alpha is mixed like the components.
    const DataStorage::PixelFormat format = GradientColor::GetPixelFormat(a);
    // Eight floats leave room for the largest case, the five of CMYK with alpha.
    float pa[8] = {}, pb[8] = {}, out[8] = {};
    GradientColor::ToPixel(a, format, a.profile, pa);
    GradientColor::ToPixel(b, format, a.profile, pb);
    for (int i = 0; i < format.Count(); ++i) {
        // ToPixel places samples by channel offset, so the float index is derived from the offset
        // and not from i. With t = 0.25, samples 0.2 and 0.6 give 0.2 * 0.75 + 0.6 * 0.25 = 0.3.
        const int k = format.Offset(i) / int(sizeof(float));
        out[k] = pa[k] * (1.0f - t) + pb[k] * t;
    }
    return GradientColor::FromPixel(format, a.profile, out);
}

// Keeps 0, 0.5 and 1 and flattens the ends: 0.25 becomes 2.5 * 0.25 * 0.25 = 0.15625. The input is
// not clamped.
float SmoothStep(float x) { return ((3.0f - (x + x)) * x) * x; }

GradientData::Point::Point() : color(GradientColor::Make(GradientColor::kRgb)) {}

GradientData::GradientData()
{
    Point black, white;
    black.color = GradientColor::FromQColor(QColor(Qt::black));
    white.position = 1.0f;
    white.color = GradientColor::FromQColor(QColor(Qt::white));
    points.push_back(black);
    points.push_back(white);
}

int GradientData::AddPoint(const Point& p)
{
    points.push_back(p);
    // Starting from the back, the new point moves left only past greater positions, so it ends up
    // behind existing points at the same position.
    return SortPoint(int(points.size()) - 1);
}

int GradientData::InsertPoint(float x)
{
    const int count = int(points.size());
    if (count == 0)
        return -1;
    int i = 0;
    // Finds the first point strictly beyond x. If x equals the position of an inner point, that
    // point becomes the left neighbour, t is 0 and the new point copies its colour and opacity.
    while (i < count && !(points[size_t(i)].position > x))
        ++i;
    // Below the first point, or at or beyond the last: no pair to take the
    // colour from.
    if (i == 0 || i == count)
        return -1;
    // These references point into the vector and must not be used after the push_back below, which
    // may reallocate it.
    const Point& l = points[size_t(i - 1)];
    const Point& r = points[size_t(i)];
    const float t = Ratio(x, l.position, r.position);
    Point p;
    p.position = x;
    p.color = MixColors(l.color, r.color, t);
    // The cast truncates: halfway between 100 and 33 is 66.5, stored as 66.
    p.opacity = int32_t(float(l.opacity) * (1.0f - t) + float(r.opacity) * t);
    points.push_back(p);
    // The old count is the index of the point just appended. Both its flags are enabled by
    // default, so the refresh in SortPoint keeps its values and derived neighbours may now lean on
    // it.
    return SortPoint(count);
}

void GradientData::RemovePoint(int index)
{
    const int count = int(points.size());
    // With two points or fewer no index passes this test, so the list cannot shrink below its two
    // ends.
    if (index <= 0 || index >= count - 1)
        return;
    points.erase(points.begin() + index);
    // The removed point may have been the nearest enabled one for its neighbours, whose derived
    // values must then be worked out again.
    UpdatePoints();
}

int GradientData::SortPoint(int index)
{
    const int count = int(points.size());
    if (index < 0 || index >= count)
        return index;
    auto pos = [this](int k) { return points[size_t(k)].position; };
    // With the other points already in order, the point needs to move in one direction at most.
    // For positions 0, 0.7, 0.4, 1 and index 2, one swap brings it to index 1.
    if (index > 0 && pos(index - 1) > pos(index)) {
        while (index > 0 && pos(index - 1) > pos(index)) {
            std::swap(points[size_t(index - 1)], points[size_t(index)]);
            --index;
        }
    } else {
        while (index < count - 1 && pos(index) > pos(index + 1)) {
            std::swap(points[size_t(index)], points[size_t(index + 1)]);
            ++index;
        }
    }
    // Runs even if nothing moved, since a changed position alone alters the ratios, and only after
    // the swaps, because derivation relies on the order.
    UpdatePoints();
    return index;
}

void GradientData::UpdatePoints()
{
    const int count = int(points.size());
    if (count <= 2)
        return;
    const float s = float(smooth) * 0.01f;
    auto pos = [this](int k) { return points[size_t(k)].position; };
    // The searches stop only at an enabled point or at an end, so a derived value never feeds
    // another one and the order of this loop does not matter. An end point serves as support even
    // if its flag is off.
    for (int c = 1; c <= count - 2; ++c) {
        Point& p = points[size_t(c)];
        if (!p.colorEnabled) {
            int l = c - 1;
            while (l > 0 && !points[size_t(l)].colorEnabled)
                --l;
            int r = c + 1;
            while (r < count - 1 && !points[size_t(r)].colorEnabled)
                ++r;
            // Colour follows the plain linear ratio; smoothness affects only the opacity below.
            const float t = Ratio(pos(c), pos(l), pos(r));
            p.color = MixColors(points[size_t(l)].color, points[size_t(r)].color, t);
        }
        if (!p.opacityEnabled) {
            int l = c - 1;
            while (l > 0 && !points[size_t(l)].opacityEnabled)
                --l;
            int r = c + 1;
            while (r < count - 1 && !points[size_t(r)].opacityEnabled)
                ++r;
            const float u = Ratio(pos(c), pos(l), pos(r));
            // Blends the smooth curve with the straight line by s. For u = 0.25 and smoothness 50,
            // w = 0.15625 * 0.5 + 0.5 * 0.25 = 0.203125, so going from opacity 0 to 100 gives 20;
            // smoothness 0 would give 25 and 100 would give 15.
            const float w = ((3.0f - 2.0f * u) * u * u) * s + (1.0f - s) * u;
            p.opacity = int32_t(float(points[size_t(l)].opacity) * (1.0f - w) + float(points[size_t(r)].opacity) * w);
        }
    }
}

bool GradientData::AllColorEnabled() const
{
    return std::all_of(points.begin(), points.end(), [](const Point& p) { return p.colorEnabled; });
}

bool GradientData::AllOpacityEnabled() const
{
    return std::all_of(points.begin(), points.end(), [](const Point& p) { return p.opacityEnabled; });
}

void GradientData::Save(SettingsGroupRO& group) const
{
    SettingsGroupRW g(group, "GradientData");
    g.setValue("Smooth", smooth);
    // Load goes by this count and looks at no point group beyond it.
    g.setValue("Points", int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        SettingsGroupRW pg(g, QString("Point_%1").arg(i));
        pg.setValue("Position", double(p.position));
        pg.setValue("ColorEnabled", p.colorEnabled);
        pg.setValue("OpacityEnabled", p.opacityEnabled);
        pg.setValue("Opacity", p.opacity);
        GradientColor::Save(pg, "Color", p.color);
    }
}

void GradientData::Load(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, "GradientData");
    // Smoothness is taken over before the count is checked, so it changes even when the points are
    // left alone.
    smooth = g.value("Smooth", 100).toInt();
    const int n = g.value("Points", 0).toInt();
    // A stored count beyond any real gradient (a damaged or hostile file)
    // would make a huge list of default points: leave the points alone.
    constexpr int kMaxPoints = 65536;
    if (n < 2 || n > kMaxPoints)
        return;
    std::vector<Point> loaded;
    const ColorExchange black = GradientColor::Make(GradientColor::kRgb);
    for (int i = 0; i < n; ++i) {
        const SettingsGroupRO pg(g, QString("Point_%1").arg(i));
        Point p;
        p.position = float(pg.value("Position", 0.0).toDouble());
        p.colorEnabled = pg.value("ColorEnabled", true).toBool();
        p.opacityEnabled = pg.value("OpacityEnabled", true).toBool();
        p.opacity = pg.value("Opacity", 100).toInt();
        p.color = GradientColor::Load(pg, "Color", black);
        loaded.push_back(std::move(p));
    }
    // The points are replaced only once the whole list is built. Derived colours and opacities
    // stay as stored until the next UpdatePoints.
    points.swap(loaded);
}

void GradientData::WriteRecord(QDataStream& out, const ColorWriter& writeColor) const
{
    // QDataStream writes a float as a double by default; single precision keeps the position at
    // four bytes. The setting stays on the stream after the call, and ReadRecord has to use the
    // same one.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint32(smooth) << quint32(points.size());
    for (const Point& p : points) {
        out << p.position << quint8(p.colorEnabled ? 1 : 0) << quint8(p.opacityEnabled ? 1 : 0) << quint32(p.opacity);
        // Without a writer the record holds no colour bytes, so it must be read without a reader
        // too.
        if (writeColor)
            writeColor(out, p.color);
    }
}

bool GradientData::ReadRecord(QDataStream& in, const ColorReader& readColor)
{
    *this = GradientData();
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 storedSmooth = 0, count = 0;
    in >> storedSmooth >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    // Set before the points are read, so a record cut short later keeps the stored smoothness
    // along with the default points.
    smooth = int32_t(storedSmooth);
    if (count < 2)
        return true;
    // Points are read one at a time until the count or the end of the
    // stream: a damaged count never decides an allocation.
    std::vector<Point> loaded;
    for (quint32 i = 0; i < count; ++i) {
        Point p;
        quint8 colour = 0, opacity = 0;
        quint32 op = 0;
        in >> p.position >> colour >> opacity >> op;
        p.colorEnabled = colour != 0;
        p.opacityEnabled = opacity != 0;
        p.opacity = int32_t(op);
        if (readColor)
            p.color = readColor(in);
        // A QDataStream keeps its first error until it is reset, so one check per point covers all
        // its fields and the colour.
        if (in.status() != QDataStream::Ok)
            return false;
        loaded.push_back(std::move(p));
    }
    points.swap(loaded);
    return true;
}

} // namespace Zorpa::Document
