// Bounding the overlap of a rectangle with a transformed rectangle.
#include "core/MapRectCorners.h"

#include <cmath>
#include <limits>

namespace Zorpa {

namespace {

struct Pt
{
    double x, y;
};

const double kParallel = double(1e-6f);

double Cross(Pt a, Pt b, Pt p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside when the point lies on the same side of all four edges; a zero (on
// the edge's line) counts with the positive side, so it works for either
// winding of the quadrilateral.
bool Inside(const Pt (&quad)[4], Pt p)
{
    int positive = 0;
    for (int i = 0; i < 4; ++i) {
        if (Cross(quad[i], quad[(i + 1) % 4], p) >= 0)
            ++positive;
    }
    return positive == 0 || positive == 4;
}

double Up(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

} // namespace

void MapRectCorners(const ProjectiveMatrix& T, const ProjectiveMatrix& S, const CornerRect& A, const CornerRect& B,
                    CornerRect& out)
{
    const Pt a[4] = {{A.left, A.top}, {A.right, A.top}, {A.right, A.bottom}, {A.left, A.bottom}};
    const Pt bCorners[4] = {{B.left, B.top}, {B.right, B.top}, {B.right, B.bottom}, {B.left, B.bottom}};
    Pt q[4];
    for (int i = 0; i < 4; ++i)
        S.Map(bCorners[i].x, bCorners[i].y, q[i].x, q[i].y);

    // At most 4 + 4 corners and 16 crossings.
    Pt pts[24];
    int n = 0;
    for (const Pt& p : q) {
        if (Inside(a, p))
            pts[n++] = p;
    }
    for (const Pt& p : a) {
        if (Inside(q, p))
            pts[n++] = p;
    }
    for (int i = 0; i < 4; ++i) {
        const Pt p = a[i];
        const Pt r = {a[(i + 1) % 4].x - p.x, a[(i + 1) % 4].y - p.y};
        for (int j = 0; j < 4; ++j) {
            const Pt s0 = q[j];
            const Pt s = {q[(j + 1) % 4].x - s0.x, q[(j + 1) % 4].y - s0.y};
            const double det = r.x * s.y - r.y * s.x;
            if (!(std::fabs(det) > kParallel))
                continue; // parallel (or NaN): no single crossing
            const double qx = s0.x - p.x;
            const double qy = s0.y - p.y;
            const double t = (qx * s.y - qy * s.x) / det;
            const double u = (qx * r.y - qy * r.x) / det;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                pts[n++] = Pt{p.x + t * r.x, p.y + t * r.y};
        }
    }

    if (n <= 2) {
        out = CornerRect();
        return;
    }
    for (int i = 0; i < n; ++i)
        T.Map(pts[i].x, pts[i].y, pts[i].x, pts[i].y);

    CornerRect box;
    box.left = std::fmin(pts[0].x, pts[1].x);
    box.right = std::fmax(pts[0].x, pts[1].x);
    box.top = std::fmin(pts[0].y, pts[1].y);
    box.bottom = std::fmax(pts[0].y, pts[1].y);
    if (box.right == box.left)
        box.right = Up(box.right);
    if (box.bottom == box.top)
        box.bottom = Up(box.bottom);
    for (int i = 2; i < n; ++i) {
        box.left = std::fmin(box.left, pts[i].x);
        box.top = std::fmin(box.top, pts[i].y);
        box.right = std::fmax(box.right, Up(pts[i].x));
        box.bottom = std::fmax(box.bottom, Up(pts[i].y));
    }
    out = box;
}

} // namespace Zorpa
