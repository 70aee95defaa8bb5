/*
 * Turns SVG path data into drawing commands with absolute points and hands them one by one to a
 * callback. Bytes pass from a character source through a counting wrapper into a token reader that
 * holds one token of lookahead, and the parser takes command letters and numbers from it. Between
 * commands the parser keeps the current point, the subpath's start and the last control point,
 * which relative, closing and smooth commands depend on. Arcs are first converted to a centre and
 * scaled radii, then cut into cubics. The string entry point runs the same parser and appends the
 * result to a vector path.
 */
#include "document/SvgPathData.h"

#include <cmath>
#include <cstring>

namespace Zorpa::Document {

namespace {

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Leaves out untouched on failure. Text such as "-", "." or a command letter fails the conversion,
// and a value too large for a double is refused too, so no infinity reaches the geometry.
bool ToNumber(const QByteArray& text, double& out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

// --- tokens ------------------------------------------------------------------

QByteArray SvgTokenReader::ReadToken()
{
    // Cleared first, so that running out of input leaves an empty token, which the parser's loop
    // takes as the end of the data.
    token.clear();
    char c = 0;
    for (;;) {
        if (!m_source->GetChar(c))
            return token;
        if (IsLetter(uchar(c)) || IsDigit(uchar(c)) || c == '-' || c == '+' || c == '.')
            break;
    }
    token.append(c);
    if (IsLetter(uchar(c)))
        return token; // one command letter at a time
    // These flags decide where a number ends without a separator: "1.5.5" splits into 1.5 and .5
    // because the second dot is refused, and "10-5" into 10 and -5 because a sign is accepted only
    // at the start or in an exponent.
    bool dot = c == '.', digits = IsDigit(uchar(c)), exponent = false;
    while (m_source->GetChar(c)) {
        if (IsDigit(uchar(c))) {
            digits = true;
        } else if (c == '.' && !dot && !exponent) {
            dot = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            // An exponent only when digits follow (after an optional sign);
            // otherwise the letter is a token of its own.
            char n1 = 0, n2 = 0;
            bool haveSecond = false;
            if (!m_source->GetChar(n1)) {
                m_source->UngetChar(c);
                break;
            }
            bool ok = IsDigit(uchar(n1));
            if (!ok && (n1 == '+' || n1 == '-')) {
                haveSecond = m_source->GetChar(n2);
                ok = haveSecond && IsDigit(uchar(n2));
            }
            // For "2e+x" the bytes x, + and e go back in that order, the reverse of reading, so
            // the next read gives e again. The token stays "2".
            if (!ok) {
                // Hand back what was read beyond the number.
                if (haveSecond)
                    m_source->UngetChar(n2);
                m_source->UngetChar(n1);
                m_source->UngetChar(c);
                break;
            }
            token.append(c).append(n1);
            if (haveSecond)
                token.append(n2);
            // The exponent's bytes are already in the token; continue skips the append at the
            // loop's end, which would add the e a second time.
            exponent = true;
            continue;
        } else {
            m_source->UngetChar(c);
            break;
        }
        token.append(c);
    }
    return token;
}

// Works on the token already held, so ReadToken must have run once before the first call. On
// failure the token stays where it is and out is unchanged.
bool SvgTokenReader::ReadNumber(double& out)
{
    double v = 0;
    if (token.isEmpty() || !ToNumber(token, v))
        return false;
    out = v;
    ReadToken();
    return true;
}

// Flags may be written without separators: the token "0110" gives the flags 0 and 1 and leaves
// "10" as the arc's end x. ReadNumber would take all four digits as one value.
bool SvgTokenReader::ReadFlag(bool& out)
{
    if (token.isEmpty() || (token[0] != '0' && token[0] != '1'))
        return false;
    out = token[0] == '1';
    if (token.size() == 1)
        ReadToken();
    else
        token.remove(0, 1);
    return true;
}

// --- arcs --------------------------------------------------------------------

namespace {

// The ellipse after any scaling of its radii, with its rotation kept as cosine and sine for
// mapping points to and from the unit circle.
struct ArcFrame
{
    double rx = 0, ry = 0, cosPhi = 1, sinPhi = 0;
    QPointF centre;
};

// The centre of the arc with radii scaled up when they cannot span the
// chord (the endpoint-to-centre conversion of SVG's implementation notes).
ArcFrame Centre(QPointF p1, QPointF p2, double angleDegrees, double rx, double ry, bool largeArc, bool sweep)
{
    ArcFrame f;
    const double phi = angleDegrees * M_PI / 180.0;
    f.cosPhi = std::cos(phi);
    f.sinPhi = std::sin(phi);
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Half the chord, turned by -phi below: in that frame the ellipse is axis-aligned and the
    // chord's midpoint is the origin.
    const double dx = (p1.x() - p2.x()) / 2, dy = (p1.y() - p2.y()) / 2;
    const double x1 = f.cosPhi * dx + f.sinPhi * dy;
    const double y1 = -f.sinPhi * dx + f.cosPhi * dy;
    // Above 1, the ellipse is too small to reach both ends. A chord of 100 with both radii 40
    // gives 2500 / 1600 = 1.5625, so the radii grow by its root, 1.25, to 50.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After scaling, num is about zero and rounding can make it negative; the clamp keeps the root
    // from becoming NaN.
    double t = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // An overflowing ratio falls back to the middle of the chord.
    if (!std::isfinite(t))
        t = 0;
    // Two ellipses pass through both ends, and the flags pick one. From (40, 0) to (0, 40) with
    // radii 40, t is 1: differing flags give the centre (0, 0), equal flags (40, 40).
    const double sign = largeArc == sweep ? -1 : 1;
    const double cx1 = sign * t * rx * y1 / ry;
    const double cy1 = -sign * t * ry * x1 / rx;
    f.centre = QPointF(f.cosPhi * cx1 - f.sinPhi * cy1 + (p1.x() + p2.x()) / 2,
                       f.sinPhi * cx1 + f.cosPhi * cy1 + (p1.y() + p2.y()) / 2);
    f.rx = rx;
    f.ry = ry;
    return f;
}

} // namespace

// The midpoint stands in for the centre when a radius is zero, since the conversion divides by
// both radii.
QPointF SvgArcCentre(QPointF p1, QPointF p2, double angleDegrees, double rx, double ry, bool largeArc, bool sweep)
{
    if (rx == 0 || ry == 0 || p1 == p2)
        return (p1 + p2) / 2;
    return Centre(p1, p2, angleDegrees, rx, ry, largeArc, sweep).centre;
}

void SvgArcToCubics(std::vector<QPointF>& out, QPointF p1, QPointF p2, double angleDegrees, double rx, double ry,
                    bool largeArc, bool sweep)
{
    // Cleared before any return, so a reused vector never keeps points of an earlier arc and equal
    // ends leave it empty.
    out.clear();
    if (p1 == p2)
        return;
    const bool finite = std::isfinite(rx) && std::isfinite(ry) && std::isfinite(angleDegrees);
    if (!finite || rx == 0 || ry == 0) {
        // A straight segment as a cubic.
        out.push_back(p1 + (p2 - p1) / 3);
        out.push_back(p1 + (p2 - p1) * 2 / 3);
        out.push_back(p2);
        return;
    }
    const ArcFrame f = Centre(p1, p2, angleDegrees, rx, ry, largeArc, sweep);
    // The unit frame: translate by -centre, rotate by -phi, scale by 1/r.
    auto toUnit = [&f](QPointF p) {
        const double x = p.x() - f.centre.x(), y = p.y() - f.centre.y();
        return QPointF((f.cosPhi * x + f.sinPhi * y) / f.rx, (-f.sinPhi * x + f.cosPhi * y) / f.ry);
    };
    auto fromUnit = [&f](QPointF p) {
        const double x = p.x() * f.rx, y = p.y() * f.ry;
        return QPointF(f.cosPhi * x - f.sinPhi * y + f.centre.x(), f.sinPhi * x + f.cosPhi * y + f.centre.y());
    };
    const QPointF s = toUnit(p1), e = toUnit(p2);
    // The signed angle from start to end, between -pi and pi, then moved by a full turn if its
    // direction disagrees with sweep. A start at (1, 0) and an end at (0, 1) give pi / 2; without
    // sweep this becomes -3 pi / 2. The large-arc flag is not needed here, as it already chose the
    // centre.
    double delta = std::atan2(s.x() * e.y() - s.y() * e.x(), s.x() * e.x() + s.y() * e.y());
    if (sweep && delta < 0)
        delta += 2 * M_PI;
    else if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    // The negated comparisons also catch NaN, which a plain test for <= 0 would let through.
    if (!std::isfinite(delta) || !std::isfinite(f.rx) || !std::isfinite(f.ry) || !(f.rx > 0) || !(f.ry > 0)) {
        out.push_back(p1 + (p2 - p1) / 3);
        out.push_back(p1 + (p2 - p1) * 2 / 3);
        out.push_back(p2);
        return;
    }
    // Segments of at most a quarter turn (an exact quarter is one), shorter
    // on large ellipses: one cubic strays from its piece of the unit circle
    // by at most 2.73e-4 for a quarter turn, and that error grows with the
    // sixth power of the piece's angle and linearly with the radius. Pieces
    // are cut so that the curve stays within kTolerance user units.
    constexpr double kTolerance = 0.005;
    constexpr double kQuarterError = 2.73e-4;
    const double radius = std::max(f.rx, f.ry);
    double maxStep = M_PI / 2;
    // Takes effect above a radius of about 18.3. At radius 1000 the quarter error is 0.273, the
    // factor is about 0.513 and the step about 0.807, so a quarter turn becomes two pieces.
    if (radius * kQuarterError > kTolerance)
        maxStep *= std::pow(kTolerance / (radius * kQuarterError), 1.0 / 6.0);
    // The small subtraction keeps rounding from turning an exact quarter into two pieces.
    const double pieces = std::ceil(std::abs(delta) / maxStep - 1e-9);
    // Limited while still a double, because converting an out-of-range value to int is undefined.
    // At least one piece keeps the division below valid.
    const int n = std::max(1, int(std::min(pieces, 256.0)));
    const double step = delta / n;
    // Carries the sign of step, so the tangent handles point backwards for a negative turn. A
    // quarter turn gives about 0.5523.
    const double h = 4.0 / 3.0 * std::tan(step / 4);
    const double theta0 = std::atan2(s.y(), s.x());
    QPointF a = s;
    for (int j = 1; j <= n; ++j) {
        const double theta = theta0 + step * j;
        // The last piece ends on the given end point itself, here and in the output below, so that
        // rounding leaves no gap before the next command.
        const QPointF b = j == n ? e : QPointF(std::cos(theta), std::sin(theta));
        const QPointF c1 = a + h * QPointF(-a.y(), a.x());
        const QPointF c2 = b - h * QPointF(-b.y(), b.x());
        out.push_back(fromUnit(c1));
        out.push_back(fromUnit(c2));
        out.push_back(j == n ? p2 : fromUnit(b));
        a = b;
    }
}

// --- commands ------------------------------------------------------------------

namespace {

// The test for 0 is needed because strchr also finds the string's terminating zero.
bool IsCommand(char c) { return c != 0 && std::strchr("MmLlHhVvCcSsQqTtAaZz", c) != nullptr; }

// Counts what the reader takes, for the error offset.
class CountingSource : public SvgCharSource
{
public:
    explicit CountingSource(SvgCharSource& inner) : m_inner(inner) {}
    bool GetChar(char& c) override
    {
        if (!m_inner.GetChar(c))
            return false;
        ++count;
        return true;
    }
    void UngetChar(char c) override
    {
        m_inner.UngetChar(c);
        // A byte handed back will be read again and must not count twice.
        --count;
    }
    int64_t count = 0;

private:
    SvgCharSource& m_inner;
};

} // namespace

namespace {

// The reader of path data: a command letter (or the one before, repeated)
// and its numbers, each handler sending what it makes to the sink. (cx,
// cy): the current point; (sx, sy): the subpath's start; (lx, ly): the
// control point a smooth curve reflects; prevKind: 'C' after a cubic, 'Q'
// after a quadratic, 0 otherwise (the reflection is then the current point
// itself).
class SvgPathParser
{
public:
    SvgPathParser(SvgCharSource& source, const std::function<bool(const SvgPathCommand&)>& sink)
        : m_reader(&source), m_sink(sink)
    {}

    // False at the first error.
    bool Run()
    {
        // Loads the first token; from here on each handler leaves the token after its last
        // argument in the reader.
        m_reader.ReadToken();
        // A sink that answers false also ends the loop, and Run then returns true: stopping is not
        // an error.
        while (!m_reader.token.isEmpty() && !m_stopped) {
            char command = 0;
            bool fromLetter = false;
            if (IsLetter(uchar(m_reader.token[0]))) {
                if (!IsCommand(m_reader.token[0]))
                    return false;
                command = m_reader.token[0];
                fromLetter = true;
                m_reader.ReadToken();
            } else {
                // A number without a letter repeats the last command. After a move that is a line,
                // so "M 0 0 10 10 20 20" gives one move and two lines.
                command = m_pending;
            }
            // Data must start with a move; a number with no command before
            // it, or right after a close, is an error.
            if (command == 0 || (!m_started && command != 'M' && command != 'm'))
                return false;
            // A close reads no numbers, so repeating it on a number would never consume the token
            // and the loop would not end.
            if ((command == 'Z' || command == 'z') && !fromLetter)
                return false;
            m_started = true;
            if ((m_pending == 'Z' || m_pending == 'z') && command != 'M' && command != 'm' && command != 'Z' &&
                command != 'z')
                Add('M', {QPointF(m_sx, m_sy)});
            if (!Command(command))
                return false;
        }
        return true;
    }

private:
    // Takes one to three points, the capacity of the command's array.
    void Add(char code, std::initializer_list<QPointF> points)
    {
        SvgPathCommand c;
        c.code = code;
        for (const QPointF& p : points)
            c.points[c.count++] = p;
        if (!m_sink(c))
            m_stopped = true;
    }

    // Fills m_v from index 0. The handlers read all their arguments before they send anything or
    // move the current point, so an incomplete segment is not delivered.
    bool Numbers(int count)
    {
        for (int i = 0; i < count; ++i)
            if (!m_reader.ReadNumber(m_v[i]))
                return false;
        return true;
    }

    bool Command(char command)
    {
        const bool rel = command >= 'a' && command <= 'z';
        m_ox = rel ? m_cx : 0;
        m_oy = rel ? m_cy : 0;
        // Both tests need the previous command's kind, so they come before m_prevKind is cleared.
        // Only the curve handlers set it again.
        const bool smoothCubic = (command == 'S' || command == 's') && m_prevKind == 'C';
        const bool smoothQuad = (command == 'T' || command == 't') && m_prevKind == 'Q';
        // Mirrors the last control point through the current point: with the current point (50,
        // 50) and the control (40, 30) it is (60, 70).
        m_reflected = smoothCubic || smoothQuad ? QPointF(2 * m_cx - m_lx, 2 * m_cy - m_ly) : QPointF(m_cx, m_cy);
        m_prevKind = 0;
        std::fill(std::begin(m_v), std::end(m_v), 0.0);
        switch (command) {
        case 'M':
        case 'm': return Move(rel);
        case 'L':
        case 'l':
        case 'H':
        case 'h':
        case 'V':
        case 'v': return Line(command);
        case 'C':
        case 'c':
        case 'S':
        case 's': return Cubic(command);
        case 'Q':
        case 'q':
        case 'T':
        case 't': return Quad(command);
        case 'A':
        case 'a': return Arc(command);
        case 'Z':
        case 'z':
            Add('Z', {QPointF(m_sx, m_sy)});
            m_cx = m_sx;
            m_cy = m_sy;
            m_pending = 'Z';
            return true;
        default: return false;
        }
    }

    // A relative move that opens the data counts from (0, 0), the initial current point. Numbers
    // that follow a relative move become relative lines.
    bool Move(bool rel)
    {
        if (!Numbers(2))
            return false;
        m_cx = m_sx = m_ox + m_v[0];
        m_cy = m_sy = m_oy + m_v[1];
        Add('M', {QPointF(m_cx, m_cy)});
        m_pending = rel ? 'l' : 'L';
        return true;
    }

    // L and l take a point, H and h an x, V and v a y.
    bool Line(char command)
    {
        // Setting bit 0x20 turns an ASCII capital into its small letter; m_ox and m_oy already
        // account for the difference between the two.
        const char kind = char(command | 0x20);
        if (!Numbers(kind == 'l' ? 2 : 1))
            return false;
        if (kind == 'l') {
            m_cx = m_ox + m_v[0];
            m_cy = m_oy + m_v[1];
        } else if (kind == 'h') {
            m_cx = m_ox + m_v[0];
        } else {
            m_cy = m_oy + m_v[0];
        }
        Add('L', {QPointF(m_cx, m_cy)});
        m_pending = command;
        return true;
    }

    bool Cubic(char command)
    {
        const bool smooth = command == 'S' || command == 's';
        if (!Numbers(smooth ? 4 : 6))
            return false;
        // For a relative curve all points count from the segment's start: "c 0 10 10 10 10 0" at
        // (5, 5) gives (5, 15), (15, 15) and (15, 5).
        const double ox = m_ox, oy = m_oy;
        const QPointF c1 = smooth ? m_reflected : QPointF(ox + m_v[0], oy + m_v[1]);
        const QPointF c2 = smooth ? QPointF(ox + m_v[0], oy + m_v[1]) : QPointF(ox + m_v[2], oy + m_v[3]);
        const QPointF e = smooth ? QPointF(ox + m_v[2], oy + m_v[3]) : QPointF(ox + m_v[4], oy + m_v[5]);
        Add('C', {c1, c2, e});
        m_prevKind = 'C';
        m_lx = c2.x();
        m_ly = c2.y();
        m_cx = e.x();
        m_cy = e.y();
        m_pending = command;
        return true;
    }

    bool Quad(char command)
    {
        const bool smooth = command == 'T' || command == 't';
        if (!Numbers(smooth ? 2 : 4))
            return false;
        const double ox = m_ox, oy = m_oy;
        const QPointF c1 = smooth ? m_reflected : QPointF(ox + m_v[0], oy + m_v[1]);
        const QPointF e = smooth ? QPointF(ox + m_v[0], oy + m_v[1]) : QPointF(ox + m_v[2], oy + m_v[3]);
        Add('Q', {c1, e});
        m_prevKind = 'Q';
        // A reflected control point is stored too, so a chain of T keeps alternating: after "M 0 0
        // Q 10 10 20 0", "T 40 0" uses (30, -10) and a further "T 60 0" uses (50, 10).
        m_lx = c1.x();
        m_ly = c1.y();
        m_cx = e.x();
        m_cy = e.y();
        m_pending = command;
        return true;
    }

    // Radii, rotation, the large-arc and sweep flags, the end point; sent
    // as cubics.
    bool Arc(char command)
    {
        bool large = false, sweep = false;
        double* v = m_v;
        // Slots 3 and 4 of v stay unused because the flags have their own reader.
        if (!m_reader.ReadNumber(v[0]) || !m_reader.ReadNumber(v[1]) || !m_reader.ReadNumber(v[2]) ||
            !m_reader.ReadFlag(large) || !m_reader.ReadFlag(sweep) || !m_reader.ReadNumber(v[5]) ||
            !m_reader.ReadNumber(v[6]))
            return false;
        const QPointF e(m_ox + v[5], m_oy + v[6]);
        SvgArcToCubics(m_arc, QPointF(m_cx, m_cy), e, v[2], v[0], v[1], large, sweep);
        // Equal ends produce no points and so send nothing. Although cubics are sent, m_prevKind
        // stays 0: an S after an arc starts from the current point.
        for (size_t i = 0; i + 2 < m_arc.size() && !m_stopped; i += 3)
            Add('C', {m_arc[i], m_arc[i + 1], m_arc[i + 2]});
        m_cx = e.x();
        m_cy = e.y();
        m_pending = command;
        return true;
    }

    SvgTokenReader m_reader;
    // A reference, so the caller's function must outlive the parser.
    const std::function<bool(const SvgPathCommand&)>& m_sink;
    double m_cx = 0, m_cy = 0, m_sx = 0, m_sy = 0, m_lx = 0, m_ly = 0;
    // The command's origin (the current point for a relative one), the
    // reflected control point and its numbers.
    double m_ox = 0, m_oy = 0;
    QPointF m_reflected;
    double m_v[7] = {0, 0, 0, 0, 0, 0, 0};
    char m_prevKind = 0;
    // The command a bare number repeats: 0 before the first command, 'Z' after a close of either
    // case.
    char m_pending = 0;
    bool m_started = false, m_stopped = false;
    std::vector<QPointF> m_arc;
};

} // namespace

bool ParseSvgPathCommands(SvgCharSource& input, const std::function<bool(const SvgPathCommand&)>& sink,
                          int64_t* errorOffset)
{
    CountingSource source(input);
    if (SvgPathParser(source, sink).Run())
        return true;
    // The count includes the token held as lookahead: "M 10 x" fails with 6, just past the x.
    if (errorOffset)
        *errorOffset = source.count;
    return false;
}

namespace {

class StringSource : public SvgCharSource
{
public:
    explicit StringSource(const QByteArray& data) : m_data(data) {}
    bool GetChar(char& c) override
    {
        if (m_i >= m_data.size())
            return false;
        c = m_data[m_i++];
        return true;
    }
    // Ignores its argument and steps back one byte, which is enough because the reader hands back
    // just what it read, last byte first.
    void UngetChar(char) override
    {
        if (m_i > 0)
            --m_i;
    }

private:
    QByteArray m_data;
    int m_i = 0;
};

} // namespace

bool ParseSvgPathData(const QString& data, DataStorage::VPath& path, QString* error)
{
    constexpr int kMaxLength = 1000000;
    if (data.size() > kMaxLength) {
        if (error)
            *error = QStringLiteral("path data at 0: longer than %1 characters").arg(kMaxLength);
        return false;
    }
    // One byte per character for Latin-1 text, so the offset in the message counts characters of
    // the string.
    StringSource source(data.toLatin1());
    QPointF current;
    int64_t offset = 0;
    const bool ok = ParseSvgPathCommands(
        source,
        [&](const SvgPathCommand& c) {
            switch (c.code) {
            case 'M': path.MoveTo(c.points[0].x(), c.points[0].y()); break;
            case 'L': path.LineTo(c.points[0].x(), c.points[0].y()); break;
            case 'C': path.CubicTo(c.points[0], c.points[1], c.points[2]); break;
            case 'Q': path.QuadTo(c.points[0], c.points[1]); break;
            case 'Z':
                // Compares with the last end point: "M 0 0 L 10 0 Z" gets a closing line to (0,
                // 0), while a subpath already ending there gets none.
                if (current != c.points[0])
                    path.LineTo(c.points[0].x(), c.points[0].y());
                break;
            default: break;
            }
            // The last point is where the pen ends up for every code; for a close it is the
            // subpath's start.
            current = c.points[c.count - 1];
            return true;
        },
        &offset);
    if (!ok && error)
        *error = QStringLiteral("path data at %1: not understood").arg(offset);
    return ok;
}

} // namespace Zorpa::Document
