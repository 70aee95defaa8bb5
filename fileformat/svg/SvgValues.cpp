/*
 * Turns the text of SVG attributes and styles into typed values, and numbers, font weights and
 * matrices back into what a writer needs. The parsers report failure through their result (an
 * invalid length, an invalid variant or false) and ignore or drop pieces they cannot use where the
 * format allows several. Transform lists accumulate into a ProjectiveMatrix, and the gradient
 * functions map a vector through such a matrix into scale, angle and centre relative to a box. Two
 * lookup tables, for properties and blend modes, are shared by the small query functions; neither
 * changes once it is built.
 */
#include "fileformat/svg/SvgValues.h"

#include "fileformat/svg/SvgInternal.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

// --- property table ------------------------------------------------------------

const QMap<QByteArray, QVariant>& SvgPropertyTable()
{
    // Built once even when several threads ask at the same time. The map is never deleted, so the
    // returned reference stays valid until the program ends.
    static std::once_flag once;
    static QMap<QByteArray, QVariant>* table = nullptr;
    std::call_once(once, [] {
        auto* t = new QMap<QByteArray, QVariant>();
        const QColor black(0, 0, 0), white(255, 255, 255);
        t->insert("opacity", 1.0);
        t->insert("fill", black);
        t->insert("fill-opacity", 1.0);
        t->insert("fill-rule", QByteArray("nonzero"));
        t->insert("flood-color", black);
        t->insert("flood-opacity", 1.0);
        t->insert("lighting-color", white);
        // An invalid colour: no stroke is painted unless one is set, whereas fill starts as black.
        t->insert("stroke", QColor());
        // The defaults differ in type: this one is a plain int, font-size holds an SVG::Length and
        // letter-spacing a keyword. Code that reads a default must allow for the type stored here.
        t->insert("stroke-width", 1);
        t->insert("stroke-opacity", 1.0);
        t->insert("stroke-linecap", 0);
        t->insert("stroke-linejoin", 0);
        t->insert("stop-color", black);
        t->insert("stop-opacity", 1.0);
        // Entries with an invalid variant still make the name a property. SvgPropertyDefault
        // returns the same invalid variant for them as for an unknown name; only IsSvgProperty
        // tells the two apart.
        t->insert("style", QVariant());
        t->insert("transform", QVariant());
        t->insert("font-family", QStringLiteral("Times"));
        t->insert("font-style", 0);
        t->insert("font-variant", QByteArray("normal"));
        t->insert("font-weight", 400);
        t->insert("font-stretch", 5);
        // A sixth of an inch is 12 points, at the 72 points per inch that ParseSvgLength uses.
        t->insert("font-size", SVG::ToVariant(SVG::Length(SVG::LengthInches, 1.0 / 6.0)));
        t->insert("font-size-adjust", QVariant());
        t->insert("kerning", QByteArray("auto"));
        t->insert("letter-spacing", QByteArray("normal"));
        t->insert("word-spacing", QByteArray("normal"));
        t->insert("text-decoration", QVariant());
        t->insert("text-anchor", QByteArray("start"));
        t->insert("text-rendering", QByteArray("auto"));
        t->insert("text-indent", 0);
        t->insert("text-align", QVariant());
        t->insert("text-transform", QByteArray("none"));
        t->insert("unicode-bidi", QByteArray("normal"));
        t->insert("glyph-orientation-horizontal", 0);
        t->insert("glyph-orientation-vertical", QByteArray("auto"));
        t->insert("dominant-baseline", QByteArray("auto"));
        t->insert("alignment-baseline", QByteArray("auto"));
        t->insert("baseline-shift", QByteArray("baseline"));
        t->insert("writing-mode", QByteArray("lr-tb"));
        t->insert("xml:space", QByteArray("default"));
        t->insert("visibility", QByteArray("visible"));
        // "currentColor" paints resolve to it.
        t->insert("color", black);
        table = t;
    });
    return *table;
}

bool IsSvgProperty(const QByteArray& name) { return SvgPropertyTable().contains(name); }

namespace {

// CSS's blend modes and the layer modes that blend as they do. The layer
// modes Hue and Saturation keep the backdrop's luminosity otherwise than
// CSS's "hue" and "saturation": those have none.
const std::pair<const char*, int32_t> kBlendKeywords[] = {
    {"normal", 2},      {"multiply", 11},    {"screen", 21},     {"overlay", 30},    {"darken", 10},
    {"lighten", 20},    {"color-dodge", 22}, {"color-burn", 12}, {"hard-light", 32}, {"soft-light", 31},
    {"difference", 40}, {"exclusion", 41},   {"color", 53},      {"luminosity", 54},
};

} // namespace

int32_t SvgBlendModeOfKeyword(const QByteArray& keyword)
{
    const QByteArray k = keyword.trimmed().toLower();
    for (const auto& [name, mode] : kBlendKeywords)
        if (k == name)
            return mode;
    return 0;
}

const char* SvgKeywordOfBlendMode(int32_t mode)
{
    for (const auto& [name, id] : kBlendKeywords)
        if (id == mode)
            return name;
    return nullptr;
}

QVariant SvgPropertyDefault(const QByteArray& name) { return SvgPropertyTable().value(name); }

bool IsSvgColorAttribute(const QByteArray& name)
{
    return name == "fill" || name == "stroke" || name == "stop-color" || name == "flood-color" ||
           name == "lighting-color" || name == "color";
}

bool IsSvgLengthAttribute(const QByteArray& name)
{
    // Names are matched with case, as in "startOffset". "points" is here because its value is read
    // as a list of numbers.
    static const QSet<QByteArray> names = {"x",
                                           "y",
                                           "dx",
                                           "dy",
                                           "r",
                                           "rx",
                                           "ry",
                                           "cx",
                                           "cy",
                                           "x1",
                                           "y1",
                                           "x2",
                                           "y2",
                                           "width",
                                           "height",
                                           "stroke-width",
                                           "points",
                                           "startOffset",
                                           "letter-spacing"};
    return names.contains(name);
}

// --- lengths --------------------------------------------------------------------

SVG::Length ParseSvgLength(const QByteArray& textIn, int defaultUnit)
{
    // (Text without white space is as simplified as it gets.)
    const bool spaced = std::any_of(textIn.constBegin(), textIn.constEnd(),
                                    [](char c) { return IsSpace(static_cast<unsigned char>(c)); });
    QByteArray text = spaced ? textIn.simplified() : textIn;
    struct Suffix
    {
        const char* text;
        int unit;
        double divisor;
    };
    // Absolute units are brought to inches by the divisor: "36pt" gives 36 / 72 = 0.5 inch and
    // "25.4mm" gives 1 inch. Percentages keep their written number, so "50%" is 50. No text can
    // end in two of these suffixes, so their order does not matter.
    static const Suffix kSuffixes[] = {
        {"em", SVG::LengthEm, 1},        {"ex", SVG::LengthEx, 1},     {"pt", SVG::LengthInches, 72},
        {"pc", SVG::LengthInches, 6},    {"in", SVG::LengthInches, 1}, {"cm", SVG::LengthInches, 2.54},
        {"mm", SVG::LengthInches, 25.4}, {"%", SVG::LengthPercent, 1}, {"px", SVG::LengthPixels, 1},
    };
    int unit = defaultUnit;
    double divisor = 1;
    for (const Suffix& s : kSuffixes)
        if (text.endsWith(s.text)) {
            text.chop(int(std::strlen(s.text)));
            unit = s.unit;
            divisor = s.divisor;
            break;
        }
    double v = 0;
    // The second trim allows a space before the unit, as in "12 px". Failure shows in the unit,
    // LengthInvalid, and not in the value, since 0 is also a proper length.
    if (!ToNumber(text.trimmed(), v))
        return SVG::Length();
    return SVG::Length(unit, v / divisor);
}

QVariant ParseSvgLengthList(const QByteArray& textIn)
{
    // One length (no separator in it, the common case) is read as it is.
    const bool one = std::none_of(textIn.constBegin(), textIn.constEnd(),
                                  [](char c) { return c == ',' || IsSpace(static_cast<unsigned char>(c)); });
    // Empty text lands here too, as it has no separator, and gives an invalid variant.
    if (one) {
        const SVG::Length l = textIn.isEmpty() ? SVG::Length() : ParseSvgLength(textIn, SVG::LengthPixels);
        return l.unit != SVG::LengthInvalid ? SVG::ToVariant(l) : QVariant();
    }
    QByteArray text = textIn;
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t' || c == ',')
            c = ' ';
    QVariantList out;
    // Runs of separators collapse first, so "5,,7" gives two lengths. Text made of separators
    // alone still splits into one empty part, which is skipped.
    for (const QByteArray& part : text.simplified().split(' ')) {
        if (part.isEmpty())
            continue;
        const SVG::Length l = ParseSvgLength(part, SVG::LengthPixels);
        // An unreadable entry is left out and those after it move up, so a position in the result
        // need not match the position in the text.
        if (l.unit != SVG::LengthInvalid)
            out.append(SVG::ToVariant(l));
    }
    if (out.isEmpty())
        return QVariant();
    // A lone length is returned bare, as on the short path above, so a list in the result has at
    // least two entries.
    if (out.size() == 1)
        return out.front();
    return out;
}

SVG::Length ParseStopOffset(const QByteArray& textIn)
{
    QByteArray text = textIn.simplified();
    const bool percent = text.endsWith('%');
    if (percent)
        text.chop(1);
    double v = 0;
    if (!ToNumber(text.trimmed(), v))
        return SVG::Length();
    // Both spellings end on the percent scale: "25%" stays 25 and "0.25" becomes 25. Values
    // outside 0 to 100 pass through unclamped.
    return SVG::Length(SVG::LengthPercent, percent ? v : v * 100);
}

// --- transforms -------------------------------------------------------------------

namespace {

// The numbers of a transform function's arguments (SVG's number grammar,
// commas and white space between them).
std::vector<double> TransformArguments(const QByteArray& text, bool& ok)
{
    std::vector<double> out;
    DataSourceMem source(text);
    SvgTokenReader reader(&source);
    // The first token is loaded before the loop, whose end test looks at the current token.
    // Numbers read before a failure are still returned, so the caller has to check ok.
    reader.ReadToken();
    ok = true;
    while (!reader.token.isEmpty()) {
        double v = 0;
        if (!reader.ReadNumber(v)) {
            ok = false;
            break;
        }
        out.push_back(v);
    }
    return out;
}

} // namespace

void ParseTransformList(ProjectiveMatrix& matrix, const QByteArray& text)
{
    // A matrix that is nearly singular is replaced by the identity before anything is applied.
    // Written as a negated comparison so that a NaN determinant is caught as well.
    if (!(std::abs(matrix.Determinant()) > 1e-6f))
        matrix = ProjectiveMatrix();
    int i = 0;
    const int n = text.size();
    while (i < n) {
        while (i < n && (IsSpace(uchar(text[i])) || text[i] == ','))
            ++i;
        const int nameStart = i;
        while (i < n && IsLetter(uchar(text[i])))
            ++i;
        const QByteArray name = text.mid(nameStart, i - nameStart);
        while (i < n && IsSpace(uchar(text[i])))
            ++i;
        // Transforms applied before this point stay in the matrix.
        if (name.isEmpty() || i >= n || text[i] != '(')
            return; // not a transform list from here on
        const int close = text.indexOf(')', i);
        if (close < 0)
            return;
        bool ok = false;
        const std::vector<double> a = TransformArguments(text.mid(i + 1, close - i - 1), ok);
        // Moved past the parenthesis before any continue below; otherwise a skipped function would
        // be parsed again without end.
        i = close + 1;
        if (!ok || a.empty())
            continue;
        ProjectiveMatrix t;
        if (name == "translate") {
            t = ProjectiveMatrix::Translation(a[0], a.size() >= 2 ? a[1] : 0);
        } else if (name == "rotate") {
            // A centre counts only when both coordinates are given; with two arguments the second
            // is ignored.
            const double cx = a.size() >= 3 ? a[1] : 0, cy = a.size() >= 3 ? a[2] : 0;
            const double r = a[0] / kDegreesPerRadian, c = std::cos(r), s = std::sin(r);
            // T(-c) R T(c): (cx, cy) to the origin, rotate, back.
            t = ProjectiveMatrix(c, s, 0, -s, c, 0, cx - c * cx + s * cy, cy - s * cx - c * cy, 1);
        } else if (name == "scale") {
            // A single factor scales both axes, unlike translate, where a missing second value
            // means 0.
            t = ProjectiveMatrix::Scaling(a[0], a.size() >= 2 ? a[1] : a[0]);
        } else if (name == "skewX") {
            t.m21 = std::tan(a[0] * 0.017453292519943295);
        } else if (name == "skewY") {
            t.m12 = std::tan(a[0] * 0.017453292519943295);
        } else if (name == "matrix") {
            if (a.size() < 6)
                continue;
            t = ProjectiveMatrix(a[0], a[1], 0, a[2], a[3], 0, a[4], a[5], 1);
        } else {
            continue;
        }
        bool finite = true;
        for (double v : {t.m11, t.m12, t.m21, t.m22, t.dx, t.dy})
            finite = finite && std::isfinite(v);
        // One infinite or NaN entry would spoil the whole product, so such a function is dropped.
        // Multiplying in front makes later functions act first: "translate(10 0) scale(2)" takes
        // (1, 0) to (2, 0) and then to (12, 0).
        if (finite)
            matrix.PreMultiply(t);
    }
}

bool ParseViewBox(double rect[4], const QByteArray& textIn)
{
    QByteArray text = textIn;
    for (char& c : text)
        if (IsSpace(uchar(c)))
            c = ',';
    double v[4];
    int count = 0;
    for (const QByteArray& part : text.split(',')) {
        if (part.isEmpty())
            continue;
        // Stops before a fifth number could be written past the end of v; further text is ignored.
        if (count == 4)
            break;
        if (!ToNumber(part, v[count]))
            return false;
        ++count;
    }
    if (count < 4)
        return false;
    // Written only after all four numbers were read, so a failed call leaves rect untouched. Width
    // and height become edges: "10 20 100 50" gives 10, 20, 110, 70.
    rect[0] = v[0];
    rect[1] = v[1];
    rect[2] = v[0] + v[2];
    rect[3] = v[1] + v[3];
    return true;
}

// --- gradients ----------------------------------------------------------------------

namespace {

void MapGradient(SvgGradientParams& out, const ProjectiveMatrix& m, QPointF p, QPointF q, const int box[4], bool radial)
{
    // The neutral values go in first, so each early return below leaves a usable result. The tests
    // have the form !(x > 0) to reject NaN along with zero and negative values.
    out = SvgGradientParams();
    const double w = double(box[2]) - box[0], h = double(box[3]) - box[1];
    if (!(w > 0) || !(h > 0))
        return;
    // The box's middle in double: its edges may lie near the ends of int.
    const double midX = (double(box[0]) + box[2]) / 2, midY = (double(box[1]) + box[3]) / 2;
    auto map = [&m](QPointF pt) {
        double x = 0, y = 0;
        m.Map(pt.x(), pt.y(), x, y);
        return QPointF(x, y);
    };
    auto length = [](QPointF v) { return std::hypot(v.x(), v.y()); };
    const QPointF a = map(p), b = map(q);
    // The vector turned by a quarter, from the same start. Its image gives the direction of the
    // colour stripes, which a skew or uneven scale does not keep at right angles to the image of
    // the vector.
    const QPointF qTurned = p + QPointF(-(q.y() - p.y()), q.x() - p.x());
    const QPointF c = map(qTurned);
    const double sx = m.m11 < 0 ? -1 : 1, sy = m.m22 < 0 ? -1 : 1;
    const double ca = length(c - a);
    if (!(ca > 0) || !std::isfinite(ca))
        return;
    const double hScale = length(b - a) * sx / (ca * sy);
    // A point at the distance of b from a, but at right angles to the mapped stripes.
    const QPointF c2 = a + hScale * QPointF((c - a).y(), -(c - a).x());
    const double d = length(c2 - a), e = length(c2 - b);
    if (!(d > 0) || !std::isfinite(d))
        return;
    double angle = std::atan2(c2.y() - a.y(), c2.x() - a.x());
    // Law of cosines: b and c2 are both d away from a, so the bracket is the cosine of the angle
    // between them, and the product is the gradient's length across its stripes. A vector (100, 0)
    // under skewX(45) has d = 100 and e = 76.5, which gives 70.7.
    const double along = d * sx * (1 - e * e / (2 * d * d));
    if (along < 0)
        angle += M_PI;
    // Length of the line through the middle of the box at this angle, cut by its edges. A 200 by
    // 100 box gives 200 at 0 degrees and 100 at 90 degrees.
    const double chord = w / std::max(std::abs(std::cos(angle)), std::abs(std::sin(angle)) * w / h);
    if (!(chord > 0))
        return;
    SvgGradientParams r;
    // The sign flips: with y pointing down, a gradient running downwards gives -90.
    r.angle = angle * -kDegreesPerRadian;
    if (radial) {
        r.scale = std::abs(along) / (chord * 0.5);
        r.centerX = (a.x() - midX) / w;
        r.centerY = (a.y() - midY) / h;
    } else {
        // A linear gradient is measured against the whole chord and placed by its midpoint; the
        // radial branch uses half the chord and the start point. From (0, 50) to (50, 50) in a 100
        // by 100 box, the scale is 0.5 and centerX is (25 - 50) / 100 = -0.25.
        r.scale = std::abs(along) / chord;
        r.centerX = (along / 2 * std::cos(angle) + a.x() - midX) / w;
        r.centerY = (along / 2 * std::sin(angle) + a.y() - midY) / h;
    }
    if (std::isfinite(r.angle) && std::isfinite(r.scale) && std::isfinite(r.centerX) && std::isfinite(r.centerY))
        out = r;
}

} // namespace

void MapLinearGradient(SvgGradientParams& out, const ProjectiveMatrix& m, QPointF p, QPointF q, const int box[4])
{
    MapGradient(out, m, p, q, box, false);
}

void MapRadialGradient(SvgGradientParams& out, const ProjectiveMatrix& m, QPointF p, QPointF q, const int box[4])
{
    MapGradient(out, m, p, q, box, true);
}

// --- writing ------------------------------------------------------------------------

QByteArray SvgNumberText(double value)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.6g", value);
    // The C locale's decimal point is '.', whatever the user's locale; guard
    // anyway against a program that changed LC_NUMERIC.
    for (char* p = buffer; *p; ++p)
        if (*p == ',')
            *p = '.';
    QByteArray out(buffer);
    // Negative zero prints as "-0"; small negative numbers keep their digits and are not affected.
    if (out == "-0")
        out = "0";
    return out;
}

QByteArray CssFontWeightName(int weight)
{
    // Matches exact values only, and not CSS numbers: 74 and 700 both give "normal".
    switch (weight) {
    case 0: return "100";
    case 12: return "200";
    case 25: return "300";
    case 57: return "500";
    case 63: return "600";
    case 75: return "bold";
    case 81: return "800";
    case 87: return "900";
    default: return "normal";
    }
}

void SvgDecomposeMatrix(const ProjectiveMatrix& m, double& rotation, double& scaleX, double& scaleY, double& shear,
                        double& fifth)
{
    auto map = [&m](double x, double y) {
        double ox = 0, oy = 0;
        m.Map(x, y, ox, oy);
        return QPointF(ox, oy);
    };
    // The images of the unit square's corners. Only differences between them are used, so a
    // translation has no effect on the result.
    const QPointF p00 = map(0, 0), p10 = map(1, 0), p01 = map(0, 1), p11 = map(1, 1);
    auto len = [](QPointF v) { return std::hypot(v.x(), v.y()); };
    const double a = len(p10 - p00), b = len(p01 - p00), c = len(p10 - p01), d = len(p00 - p11);
    rotation = 0;
    shear = 0;
    fifth = 0;
    if (!(a > 0) || !std::isfinite(a)) {
        scaleX = scaleY = 0;
        return;
    }
    scaleX = a * (m.m11 < 0 ? -1 : 1);
    // The area of the mapped square divided by its base is its height across the x axis, so a
    // skewed y axis does not count as a larger scale.
    scaleY = std::abs(m.m11 * m.m22 - m.m21 * m.m12) * (m.m22 < 0 ? -1 : 1) / a;
    // Equal diagonals mean the axes are still at right angles and there is no shear. Otherwise k
    // is the cosine of the angle between them and the shear is its cotangent: skewX(45) has a = 1,
    // b = 1.414, c = 1, so k = 0.707 and shear = 1.
    if (std::abs(d - c) > 1e-5 && b > 0) {
        const double k = (b * b + a * a - c * c) / (2 * a * b);
        shear = std::abs(k) < 1 ? k / std::sqrt(1 - k * k) : 0;
    }
    // The arctangent stays within 90 degrees either way, and the signs of the scales carry the
    // rest: a half turn gives rotation 0 with both scales negative. With m11 at 0 the quotient is
    // undefined, so the sign of m12 picks the quarter turn.
    rotation = m.m11 != 0 ? std::atan(m.m12 / m.m11) * kDegreesPerRadian : (m.m12 > 0 ? 90 : -90);
    if (!std::isfinite(rotation))
        rotation = 0;
    if (!std::isfinite(scaleY))
        scaleY = 0;
    if (!std::isfinite(shear))
        shear = 0;
}

} // namespace Zorpa::Document::FileFormat
