#include "document/SvgPathData.h"

#include <QPointF>

#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr int kMaxLength = 1000000;
constexpr double kPi = 3.14159265358979323846;

class Reader
{
public:
    explicit Reader(const QString& s) : m_s(s) {}

    void SkipSeparators()
    {
        while (m_i < m_s.size() && (m_s[m_i].isSpace() || m_s[m_i] == QLatin1Char(',')))
            ++m_i;
    }
    void SkipSpaces()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    bool AtEnd()
    {
        SkipSpaces();
        return m_i >= m_s.size();
    }
    bool PeekNumber()
    {
        SkipSeparators();
        if (m_i >= m_s.size())
            return false;
        const QChar c = m_s[m_i];
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    QChar Command()
    {
        SkipSpaces();
        return m_i < m_s.size() ? m_s[m_i++] : QChar();
    }
    bool Number(double& out)
    {
        SkipSeparators();
        const int start = m_i;
        auto digits = [this] {
            int n = 0;
            while (m_i < m_s.size() && m_s[m_i].isDigit()) {
                ++m_i;
                ++n;
            }
            return n;
        };
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('-') || m_s[m_i] == QLatin1Char('+')))
            ++m_i;
        int n = digits();
        if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('.')) {
            ++m_i;
            n += digits();
        }
        if (n == 0) {
            m_i = start;
            return false;
        }
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('e') || m_s[m_i] == QLatin1Char('E'))) {
            const int e = m_i++;
            if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('-') || m_s[m_i] == QLatin1Char('+')))
                ++m_i;
            if (digits() == 0)
                m_i = e;
        }
        bool ok = false;
        out = m_s.mid(start, m_i - start).toDouble(&ok);
        return ok && std::isfinite(out);
    }
    // An arc flag: one character 0 or 1, separators optional around it.
    bool Flag(bool& out)
    {
        SkipSeparators();
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('0') || m_s[m_i] == QLatin1Char('1'))) {
            out = m_s[m_i++] == QLatin1Char('1');
            return true;
        }
        return false;
    }
    int Offset() const { return m_i; }

private:
    const QString& m_s;
    int m_i = 0;
};

// An elliptical arc from p0 to p1 as cubics (the endpoint parameterisation
// of SVG: radii scaled up when too small, zero radii make a line).
void ArcTo(DataStorage::VPath& path, const QPointF& p0, double rx, double ry, double phiDeg, bool large, bool sweep,
           const QPointF& p1)
{
    if (p0 == p1)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.LineTo(p1.x(), p1.y());
        return;
    }
    const double phi = phiDeg * kPi / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    const double dx = (p0.x() - p1.x()) / 2, dy = (p0.y() - p1.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    if (large == sweep)
        k = -k;
    const double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
    const double cx = c * cxp - s * cyp + (p0.x() + p1.x()) / 2;
    const double cy = s * cxp + c * cyp + (p0.y() + p1.y()) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double dt = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    if (!sweep && dt > 0)
        dt -= 2 * kPi;
    else if (sweep && dt < 0)
        dt += 2 * kPi;
    const int n = std::max(1, int(std::ceil(std::abs(dt) / (kPi / 2) - 1e-9)));
    const double step = dt / n;
    const double alpha = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t) {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return QPointF(c * ex - s * ey + cx, s * ex + c * ey + cy);
    };
    auto deriv = [&](double t) {
        const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return QPointF(c * ex - s * ey, s * ex + c * ey);
    };
    double t = t1;
    for (int i = 0; i < n; ++i) {
        const double tn = t + step;
        const QPointF a = point(t), b = i + 1 == n ? p1 : point(tn);
        path.CubicTo(a + deriv(t) * alpha, b - deriv(tn) * alpha, b);
        t = tn;
    }
}

} // namespace

bool ParseSvgPathData(const QString& data, DataStorage::VPath& path, QString* error)
{
    auto fail = [&](int offset, const QString& what) {
        if (error)
            *error = QStringLiteral("path data at %1: %2").arg(offset).arg(what);
        return false;
    };
    if (data.size() > kMaxLength)
        return fail(0, QStringLiteral("longer than %1 characters").arg(kMaxLength));
    Reader r(data);
    QPointF cur(0, 0), start(0, 0), lastControl(0, 0);
    QChar lastCommand;
    bool open = false;
    while (!r.AtEnd()) {
        const int at = r.Offset();
        const QChar cmd = r.Command();
        const bool rel = cmd.isLower();
        const char c = cmd.toUpper().toLatin1();
        if (!QStringLiteral("MLHVCSQTAZ").contains(QChar::fromLatin1(c)))
            return fail(at, QStringLiteral("unknown command '%1'").arg(cmd));
        if (!open && c != 'M')
            return fail(at, QStringLiteral("the data must start with a move"));
        if (c == 'Z') {
            if (cur != start)
                path.LineTo(start.x(), start.y());
            cur = start;
            lastCommand = cmd;
            continue;
        }
        bool first = true;
        do {
            const QPointF origin = rel ? cur : QPointF(0, 0);
            double v[7];
            auto numbers = [&](int n) {
                for (int i = 0; i < n; ++i)
                    if (!r.Number(v[i]))
                        return false;
                return true;
            };
            switch (c) {
            case 'M':
            case 'L':
            case 'T':
                if (!numbers(2))
                    return fail(r.Offset(), QStringLiteral("a coordinate pair is missing"));
                break;
            case 'H':
            case 'V':
                if (!numbers(1))
                    return fail(r.Offset(), QStringLiteral("a coordinate is missing"));
                break;
            case 'C':
                if (!numbers(6))
                    return fail(r.Offset(), QStringLiteral("a curve needs six numbers"));
                break;
            case 'S':
            case 'Q':
                if (!numbers(4))
                    return fail(r.Offset(), QStringLiteral("a curve needs four numbers"));
                break;
            case 'A': {
                bool large = false, sweep = false;
                if (!r.Number(v[0]) || !r.Number(v[1]) || !r.Number(v[2]) || !r.Flag(large) || !r.Flag(sweep) ||
                    !r.Number(v[5]) || !r.Number(v[6]))
                    return fail(r.Offset(), QStringLiteral("an arc needs rx ry rotation large-arc sweep x y"));
                v[3] = large;
                v[4] = sweep;
                break;
            }
            default: break;
            }
            const bool smoothAfterCubic =
                lastCommand.toUpper() == QLatin1Char('C') || lastCommand.toUpper() == QLatin1Char('S');
            const bool smoothAfterQuad =
                lastCommand.toUpper() == QLatin1Char('Q') || lastCommand.toUpper() == QLatin1Char('T');
            switch (c) {
            case 'M': {
                const QPointF p = origin + QPointF(v[0], v[1]);
                if (first) {
                    path.MoveTo(p.x(), p.y());
                    start = p;
                    open = true;
                } else {
                    path.LineTo(p.x(), p.y());
                }
                cur = p;
                break;
            }
            case 'L': {
                cur = origin + QPointF(v[0], v[1]);
                path.LineTo(cur.x(), cur.y());
                break;
            }
            case 'H':
                cur.setX((rel ? cur.x() : 0) + v[0]);
                path.LineTo(cur.x(), cur.y());
                break;
            case 'V':
                cur.setY((rel ? cur.y() : 0) + v[0]);
                path.LineTo(cur.x(), cur.y());
                break;
            case 'C': {
                const QPointF c1 = origin + QPointF(v[0], v[1]), c2 = origin + QPointF(v[2], v[3]),
                              p = origin + QPointF(v[4], v[5]);
                path.CubicTo(c1, c2, p);
                lastControl = c2;
                cur = p;
                break;
            }
            case 'S': {
                const QPointF c1 = smoothAfterCubic ? 2 * cur - lastControl : cur;
                const QPointF c2 = origin + QPointF(v[0], v[1]), p = origin + QPointF(v[2], v[3]);
                path.CubicTo(c1, c2, p);
                lastControl = c2;
                cur = p;
                break;
            }
            case 'Q': {
                const QPointF q = origin + QPointF(v[0], v[1]), p = origin + QPointF(v[2], v[3]);
                path.QuadTo(q, p);
                lastControl = q;
                cur = p;
                break;
            }
            case 'T': {
                const QPointF q = smoothAfterQuad ? 2 * cur - lastControl : cur;
                const QPointF p = origin + QPointF(v[0], v[1]);
                path.QuadTo(q, p);
                lastControl = q;
                cur = p;
                break;
            }
            case 'A': {
                const QPointF p = origin + QPointF(v[5], v[6]);
                ArcTo(path, cur, v[0], v[1], v[2], v[3] != 0, v[4] != 0, p);
                cur = p;
                break;
            }
            default: break;
            }
            // Within one command letter the smooth forms refer to the
            // previous repetition.
            lastCommand = cmd;
            first = false;
        } while (r.PeekNumber());
    }
    if (!open)
        return fail(0, QStringLiteral("no path data"));
    return true;
}

} // namespace Zorpa::Document
