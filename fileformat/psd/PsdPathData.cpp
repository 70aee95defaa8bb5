// Path records: each is 26 bytes, a 16-bit selector and 24 bytes of data.
//   0, 3    closed / open subpath length record: knot count, the path
//           component's combine operation (0xFFFF: a further subpath of the
//           component before) and fill rule (1 even-odd, 2 non-zero)
//   1, 2, 4, 5  Bezier knot: six 8.24 fixed-point numbers, (y, x) of the
//           control point before, the anchor and the control point after,
//           as fractions of the image height (y) and width (x)
//   6       path fill rule record: the fill rule of the following subpaths
//   7, 8    clipboard and initial fill rule records: not used
// A length record starts a subpath; its knot count only reserves room, the
// knots that follow are the subpath's until the next length record.
#include "fileformat/psd/PsdPathData.h"

#include "document/VPath.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QCoreApplication>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

uint16_t U16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

double Fixed824(const uint8_t* p)
{
    const int32_t v = int32_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    return double(v) / double(1 << 24);
}

QPointF YX(const uint8_t* p) { return QPointF(Fixed824(p + 4), Fixed824(p)); }

// Knots are fractions of the image size in 8.24 fixed point, so a
// coordinate a writer rounded comes back up to half a step (size / 2^25)
// off. A coordinate that close to a multiple of 1/1024 pixel is taken as
// that multiple; the grid is finer than a step only for images under 16384
// pixels a side, larger ones keep the values as read. Whole and simply
// fractional positions thereby read back as they were written.
double Snapped(double v, double size)
{
    const double tolerance = size / double(1 << 25) * (1.0 + 1e-9);
    if (!(tolerance < 1.0 / 2048.0))
        return v;
    const double grid = std::round(v * 1024.0) / 1024.0;
    return std::abs(v - grid) <= tolerance ? grid : v;
}

// The subpaths of from added to to, each starting with a move.
void AppendSubpaths(DataStorage::VPath& to, const DataStorage::VPath& from)
{
    const std::vector<DataStorage::VPathPoint>& p = from.Points();
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].type == 0) {
            to.MoveTo(p[i].x, p[i].y);
        } else if (p[i].type == 2 && i + 2 < p.size()) {
            to.CubicTo(QPointF(p[i].x, p[i].y), QPointF(p[i + 1].x, p[i + 1].y), QPointF(p[i + 2].x, p[i + 2].y));
            i += 2;
        } else {
            to.LineTo(p[i].x, p[i].y);
        }
    }
}

} // namespace

std::vector<PsdSubpath> ParsePathRecords(const uint8_t* data, int64_t size)
{
    std::vector<PsdSubpath> out;
    uint16_t fillRule = 0;
    for (int64_t at = 0; at + 26 <= size; at += 26) {
        const uint8_t* r = data + at;
        const uint16_t selector = U16(r);
        const uint8_t* d = r + 2;
        switch (selector) {
        case 0:
        case 3: {
            PsdSubpath s;
            const uint16_t operation = U16(d + 2), rule = U16(d + 4);
            s.continuesComponent = operation == 0xFFFF && !out.empty();
            if (s.continuesComponent) {
                s.operation = out.back().operation;
                s.fillRule = out.back().fillRule;
            } else {
                s.operation = uint16_t(operation & 3);
                s.fillRule = rule == 2 ? 1 : rule == 1 ? 0 : fillRule;
            }
            s.closed = selector == 0;
            // The count reserves room only; a hostile count is not trusted.
            s.knots.reserve(std::min<size_t>(U16(d), size_t((size - at) / 26)));
            out.push_back(std::move(s));
            break;
        }
        case 1:
        case 2:
        case 4:
        case 5:
            if (!out.empty())
                out.back().knots.push_back(PsdKnot{YX(d), YX(d + 8), YX(d + 16)});
            break;
        case 6: fillRule = uint16_t(U16(d) & 3); break;
        default: break;
        }
    }
    return out;
}

DataStorage::VPath::ptr_t PsdFileStruct::SubpathToVPath(PsdSubpath& subpath) const
{
    if (subpath.knots.empty())
        return {};
    const double w = Width, h = Height;
    for (PsdKnot& k : subpath.knots)
        for (QPointF* p : {&k.before, &k.anchor, &k.after})
            *p = QPointF(Snapped(p->x() * w, w), Snapped(p->y() * h, h));
    DataStorage::VPath::ptr_t path(new DataStorage::VPath());
    path->SetMode(DataStorage::VPath::ModeFromPsdOperation(subpath.operation));
    path->SetOptionBit(subpath.fillRule != 0);
    const std::vector<PsdKnot>& k = subpath.knots;
    path->MoveTo(k[0].anchor.x(), k[0].anchor.y());
    for (size_t i = 1; i < k.size(); ++i)
        path->CubicTo(k[i - 1].after, k[i].before, k[i].anchor);
    if (subpath.closed)
        path->CubicTo(k.back().after, k[0].before, k[0].anchor);
    return path;
}

void PsdFileStruct::ReadPathRecords(DataStorage::VPaths& paths, double& x, double& y, int64_t size, bool normalize)
{
    if (size < 26)
        return;
    const int64_t whole = size / 26 * 26;
    RequireBytes(uint64_t(size), QT_TRANSLATE_NOOP("FileFormat", "the path records"));
    const QByteArray bytes = ReadBlock(whole);
    if (bytes.size() != whole)
        Damaged(QCoreApplication::translate("FileFormat", "the path records hold %1 of their %2 bytes")
                    .arg(bytes.size())
                    .arg(whole));
    std::vector<PsdSubpath> subpaths =
        ParsePathRecords(reinterpret_cast<const uint8_t*>(bytes.constData()), int64_t(bytes.size()));
    bool any = false;
    DataStorage::VRect box;
    // The subpaths of one path component make one path, filled by the
    // component's rule and combined with the paths before it as a whole.
    DataStorage::VPath::ptr_t component;
    for (PsdSubpath& s : subpaths) {
        if (s.continuesComponent && component) {
            DataStorage::VPath::ptr_t more = SubpathToVPath(s);
            if (!more || !more->IsValid(true, false))
                continue;
            AppendSubpaths(*component, *more);
            const DataStorage::VRect b = more->Bounds();
            box.left = std::min(box.left, b.left);
            box.top = std::min(box.top, b.top);
            continue;
        }
        DataStorage::VPath::ptr_t p = SubpathToVPath(s);
        component = DataStorage::VPath::ptr_t();
        if (!p || !p->IsValid(true, false))
            continue;
        component = p;
        const DataStorage::VRect b = p->Bounds();
        if (!any) {
            box = b;
        } else {
            box.left = std::min(box.left, b.left);
            box.top = std::min(box.top, b.top);
        }
        any = true;
        paths.Paths().push_back(p);
    }
    if (size > whole && !Skip(size - whole))
        Damaged(QCoreApplication::translate("FileFormat", "the file ends inside the path records"));
    if (!any || !normalize)
        return;
    paths.Translate(-box.left, -box.top);
    x = box.left;
    y = box.top;
}

} // namespace Zorpa::Document::FileFormat
