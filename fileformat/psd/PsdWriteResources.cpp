// The image resources section of a PSD or PSB save, and the path records
// that path resources and vector masks share.
//
// Blocks in the order written: 1005 resolution, 1024 target layer (layered
// files), 1028 IPTC, 1032 guides, 1035 the program's name, 1036 JPEG
// thumbnail, 1039 ICC profile, 1053 alpha identifiers, 1058 EXIF, 1060 XMP,
// 1069 selected layers (layered files), then 1025 (work path) and 2000 ...
// 2997 (saved paths). Each block is "8BIM", the id, the name (two zero
// bytes unless a saved path's), the data size and the data padded to even.
//
// Path records are 26 bytes: the path fill rule (6) and initial fill rule
// (8) records, then per subpath a length record (0 closed, 3 open: knot
// count and operation) and its knots (2 closed, 5 open: preceding control,
// anchor, leaving control, each y then x as 8.24 fractions of the image
// height and width). Every subpath of a path is a record of its own, so
// the rings of a compound path stay apart.
#include "fileformat/psd/PsdFileStruct.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/Pictures.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerTransform.h"
#include "fileformat/psd/PsdWriteBlocks.h"
#include "fileformat/psd/PsdXmpDate.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;
using DataStorage::VPath;
using DataStorage::VPaths;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

constexpr uint32_t k8BIM = PsdKey("8BIM");

int32_t Fixed16(double v) { return int32_t(std::lround(v * 65536.0)); }

int32_t Fixed24(double v)
{
    const double f = std::round(v * 16777216.0);
    return int32_t(int64_t(std::max(-2147483648.0, std::min(2147483647.0, f))));
}

// The path's combine mode as a subpath operation.
uint16_t Operation(int32_t mode)
{
    switch (mode) {
    case VPath::kAdd: return 1;
    case VPath::kSubtract: return 2;
    case VPath::kIntersect: return 3;
    default: return 2;
    }
}

// A Pascal name in the 8-bit code page, cut to 255 bytes, padded to even
// size with its length byte.
QByteArray PascalEven(const QString& name)
{
    QByteArray bytes = name.toLocal8Bit().left(255);
    QByteArray out;
    out.append(char(bytes.size()));
    out.append(bytes);
    if (out.size() % 2)
        out.append('\0');
    return out;
}

// A block's head: "8BIM", the id and the name (two zero bytes for none).
int64_t WriteResourceHead(PsdFileStruct& s, uint16_t id, const QByteArray& name)
{
    int64_t n = s.WriteUInt32(k8BIM);
    n += s.WriteUInt16(id);
    n += name.isEmpty() ? s.WriteUInt16(0) : s.WriteRawBytes(name.constData(), name.size());
    return n;
}

} // namespace

ProjectiveMatrix PathPlacement(const DocPath::sDataHolder& data)
{
    // The placement of DocPath::sDataHolder::Bounds, with the bounds taken
    // from the paths themselves (no painter paths are made).
    XFormUtils::Transform t;
    DataStorage::VRect b;
    bool any = false;
    if (data.paths)
        for (const VPath::ptr_t& p : data.paths->Paths()) {
            if (!p || p->IsEmpty())
                continue;
            const DataStorage::VRect r = p->Bounds();
            if (!any)
                b = r;
            b.left = std::min(b.left, r.left);
            b.top = std::min(b.top, r.top);
            b.right = std::max(b.right, r.right);
            b.bottom = std::max(b.bottom, r.bottom);
            any = true;
        }
    if (!any || !b.HasArea())
        return t.matrix;
    XFormUtils::SetParams(t, data.Params());
    XFormUtils::TransformSetRect(t, data.posX, data.posY, b.right - b.left, b.bottom - b.top);
    return t.matrix;
}

int64_t PsdFileStruct::WriteResource(uint16_t id, const QByteArray& data, const QByteArray& name)
{
    int64_t n = WriteResourceHead(*this, id, name);
    n += WriteUInt32(uint32_t(data.size()));
    if (!data.isEmpty() && WriteRawBytes(data.constData(), data.size()) != data.size())
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    n += data.size();
    if (data.size() % 2)
        n += WriteByte(0);
    return n;
}

int64_t PsdFileStruct::WriteResolutionInfo()
{
    const uint16_t unit = ResolutionUnit == 2 ? 1 : 2;
    int64_t n = WriteResourceHead(*this, 1005, QByteArray());
    n += WriteUInt32(16);
    // Per axis: the resolution (16.16 fixed), its unit and the unit of the size (3).
    for (const double resolution : {XResolution, YResolution}) {
        n += WriteUInt32(uint32_t(Fixed16(resolution)));
        n += WriteUInt16(unit);
        n += WriteUInt16(3);
    }
    return n;
}

int64_t PsdFileStruct::WriteGuides(const MetaDataPtr& meta)
{
    if (!meta)
        return 0;
    const MetaData::SectionPtr& section = meta->GetSection("/ZORPA");
    if (!section || !section->HasValue("Guidelines"))
        return 0;
    const QString text = section->GetValue("Guidelines").toString();
    std::vector<int32_t> horizontal, vertical;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(':'));
        if (f.size() != 3)
            continue;
        bool okX = false, okY = false, okA = false;
        const double x = f[0].toDouble(&okX), y = f[1].toDouble(&okY);
        double angle = f[2].toDouble(&okA);
        if (!okX || !okY || !okA || !std::isfinite(angle))
            continue;
        while (angle < -180)
            angle += 360;
        while (angle > 180)
            angle -= 360;
        // The position as text with 6 significant digits, read back.
        auto location = [](double v, bool& ok) {
            const double back = QString::number(v, 'g', 6).toDouble(&ok);
            return int32_t(int64_t(std::trunc(back * 32.0)));
        };
        bool ok = false;
        const double a = std::fabs(angle);
        if (a < 1e-6 || std::fabs(a - 180) < 1e-6) {
            const int32_t at = location(y, ok);
            if (ok)
                horizontal.push_back(at);
        } else if (std::fabs(a - 90) < 1e-6) {
            const int32_t at = location(x, ok);
            if (ok)
                vertical.push_back(at);
        }
    }
    const size_t count = horizontal.size() + vertical.size();
    if (count == 0)
        return 0;
    QByteArray data;
    auto u32 = [&data](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            data.append(char(v >> s));
    };
    u32(1);
    u32(576);
    u32(576);
    u32(uint32_t(count));
    for (int32_t h : horizontal) {
        u32(uint32_t(h));
        data.append(char(1));
    }
    for (int32_t v : vertical) {
        u32(uint32_t(v));
        data.append(char(0));
    }
    return WriteResource(1032, data);
}

void PsdFileStruct::MakeThumbnail(const PixelPlane& plane)
{
    Thumbnail = PsdThumbnail();
    DataStorage::ThumbnailRows rgb;
    if (!DataStorage::ThumbnailPixels(plane, 160, false, rgb) || rgb.width <= 0 || rgb.height <= 0)
        return;
    const QByteArray bytes = EncodeThumbnailJpeg(rgb, 100);
    Thumbnail.format = 1;
    Thumbnail.width = uint32_t(rgb.width);
    Thumbnail.height = uint32_t(rgb.height);
    Thumbnail.rowBytes = (Thumbnail.width * 3 + 3) / 4 * 4;
    Thumbnail.totalSize = Thumbnail.rowBytes * Thumbnail.height;
    Thumbnail.compressedSize = uint32_t(bytes.size());
    Thumbnail.bitsPerPixel = 24;
    Thumbnail.planes = 1;
    Thumbnail.data = bytes;
}

int64_t PsdFileStruct::WriteThumbnailResource()
{
    if (Thumbnail.data.isEmpty())
        return 0;
    QByteArray data;
    auto u32 = [&data](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            data.append(char(v >> s));
    };
    u32(Thumbnail.format);
    u32(Thumbnail.width);
    u32(Thumbnail.height);
    u32(Thumbnail.rowBytes);
    u32(Thumbnail.totalSize);
    u32(Thumbnail.compressedSize);
    data.append(char(Thumbnail.bitsPerPixel >> 8)).append(char(Thumbnail.bitsPerPixel));
    data.append(char(Thumbnail.planes >> 8)).append(char(Thumbnail.planes));
    data.append(Thumbnail.data);
    return WriteResource(1036, data);
}

int64_t PsdFileStruct::WriteExifResource(const ContainerNode::ptr_t& ifd0)
{
    const QByteArray bytes = ExifTiffBytes(ifd0);
    return bytes.isEmpty() ? 0 : WriteResource(1058, bytes);
}

int64_t PsdFileStruct::WriteXmpResource(const MetaDataPtr& meta)
{
    if (!meta)
        return 0;
    // The document's packet, with the document's creation date added when
    // it states none: without EXIF the file keeps the date only there.
    const MetaData::SectionPtr& xmp = meta->GetSection("/XMP");
    QByteArray packet = xmp && xmp->HasValue("XMLPacket") ? xmp->GetValue("XMLPacket").toByteArray() : QByteArray();
    const MetaData::SectionPtr& std = meta->GetSection("/STD");
    // The creation date is the camera's wall-clock time: its zone is the
    // one the camera states, not this machine's.
    if (std && std->HasValue("CreationDate"))
        packet = WithXmpCreateDate(packet, WithExifCaptureOffset(std->GetValue("CreationDate").toDateTime(), *meta));
    return packet.isEmpty() ? 0 : WriteResource(1060, packet);
}

int64_t PsdFileStruct::WriteImageResources(const MetaDataPtr& meta, const ContainerNode::ptr_t& exif, bool layers,
                                           bool paths)
{
    const int64_t at = Pos();
    WriteUInt32(0);
    int64_t n = WriteResolutionInfo();
    if (layers) {
        QByteArray target;
        target.append(char(TargetLayer >> 8)).append(char(TargetLayer));
        n += WriteResource(1024, target);
    }
    const QByteArray iptc = BuildIptcData(meta);
    if (!iptc.isEmpty())
        n += WriteResource(1028, iptc);
    n += WriteGuides(meta);
    n += WriteResource(1035, QByteArray(SoftwareNameText()));
    n += WriteThumbnailResource();
    if (!IccProfile.isEmpty())
        n += WriteResource(1039, IccProfile);
    if (!AlphaIdentifiers.empty()) {
        QByteArray ids;
        for (int32_t id : AlphaIdentifiers)
            for (int s = 24; s >= 0; s -= 8)
                ids.append(char(uint32_t(id) >> s));
        n += WriteResource(1053, ids);
    }
    n += WriteExifResource(exif);
    n += WriteXmpResource(meta);
    if (layers && !SelectedLayerIds.empty()) {
        QByteArray sel;
        sel.append(char(SelectedLayerIds.size() >> 8)).append(char(SelectedLayerIds.size()));
        for (int32_t id : SelectedLayerIds)
            for (int s = 24; s >= 0; s -= 8)
                sel.append(char(uint32_t(id) >> s));
        n += WriteResource(1069, sel);
    }
    if (paths)
        n += WritePathResources();
    const int64_t end = Pos();
    SeekTo(at);
    WriteUInt32(uint32_t(n));
    SeekTo(end);
    return n + 4;
}

int64_t PsdFileStruct::WritePathResources()
{
    int64_t n = 0;
    int next = 2000;
    for (const DocPath::ptr_t& path : WritePaths) {
        if (!path || !path->Data() || !path->Data()->paths || path->Data()->paths->Paths().empty())
            continue;
        // The work path holds id 1; saved paths count from 2. The work
        // path's resource carries no name, so a work path the user named is
        // written as a saved path under its name.
        const bool work = path->Id() == 1 && path->Name().isEmpty();
        if (!work && next > 2997)
            break;
        const uint16_t id = work ? 1025 : uint16_t(next);
        n += WriteResourceHead(*this, id, work ? QByteArray() : PascalEven(path->Name()));
        const int64_t sizeAt = Pos();
        n += WriteUInt32(0);
        const DocPath::sDataHolder& data = *path->Data();
        const int64_t records = WritePathRecords(*data.paths, PathPlacement(data));
        const int64_t end = Pos();
        SeekTo(sizeAt);
        WriteUInt32(uint32_t(records));
        SeekTo(end);
        n += records;
        if (!work)
            ++next;
    }
    return n;
}

int64_t PsdFileStruct::WritePathRecords(const VPaths& paths, const ProjectiveMatrix& matrix)
{
    int64_t n = 0;
    const bool nonZero = !paths.Paths().empty() && paths.Paths().front() && paths.Paths().front()->NonZeroFill();
    n += WriteUInt16(6);
    n += WriteUInt16(nonZero ? 1 : 0);
    for (int i = 0; i < 22; ++i)
        n += WriteByte(0);
    n += WriteUInt16(8);
    for (int i = 0; i < 24; ++i)
        n += WriteByte(0);
    for (const VPath::ptr_t& p : paths.Paths())
        if (p)
            n += WriteSubpath(*p, matrix);
    return n;
}

int64_t PsdFileStruct::WriteSubpath(const VPath& path, const ProjectiveMatrix& matrix)
{
    const double w = Width > 0 ? double(Width) : 1.0, h = Height > 0 ? double(Height) : 1.0;
    // Pieces as cubic point lists: start point, then (c1, c2, end) triples.
    std::vector<std::vector<QPointF>> pieces;
    const std::vector<DataStorage::VPathPoint>& pts = path.Points();
    QPointF last;
    for (size_t i = 0; i < pts.size(); ++i) {
        QPointF p;
        matrix.Map(pts[i].x, pts[i].y, p.rx(), p.ry());
        switch (pts[i].type) {
        case 0: pieces.push_back({p}); break;
        case 1:
            if (pieces.empty())
                pieces.push_back({last});
            pieces.back().insert(pieces.back().end(), {last, p, p});
            break;
        default:
            if (pieces.empty())
                pieces.push_back({last});
            pieces.back().push_back(p);
            break;
        }
        last = p;
    }
    int64_t n = 0;
    const uint16_t operation = Operation(path.Mode());
    auto point = [&](const QPointF& q) {
        const uint32_t yx[] = {uint32_t(Fixed24(q.y() / h)), uint32_t(Fixed24(q.x() / w))};
        return WriteUInt32Array(yx, 2);
    };
    // The first subpath of the path carries its operation; the others say
    // 0xFFFF, so that a reader keeps them in one component (a ring and its
    // hole stay one path under its fill rule).
    bool firstPiece = true;
    for (const std::vector<QPointF>& c : pieces) {
        const size_t segments = (c.size() - 1) / 3;
        // A piece without a segment has no knot to write.
        if (segments == 0)
            continue;
        const QPointF& first = c.front();
        const QPointF& end = c[segments * 3];
        const bool closed = std::fabs(end.x() - first.x()) < 1e-6 && std::fabs(end.y() - first.y()) < 1e-6;
        struct Knot
        {
            QPointF before, anchor, after;
        };
        std::vector<Knot> knots;
        knots.push_back({closed ? c[segments * 3 - 1] : first, first, c[1]});
        for (size_t s = 1; s < segments; ++s)
            knots.push_back({c[s * 3 - 1], c[s * 3], c[s * 3 + 1]});
        if (!closed)
            knots.push_back({c[segments * 3 - 1], end, end});
        n += WriteUInt16(closed ? 0 : 3);
        n += WriteUInt16(uint16_t(knots.size()));
        n += WriteUInt16(firstPiece ? operation : uint16_t(0xFFFF));
        firstPiece = false;
        for (int i = 0; i < 20; ++i)
            n += WriteByte(0);
        for (const Knot& k : knots) {
            n += WriteUInt16(closed ? 2 : 5);
            n += point(k.before);
            n += point(k.anchor);
            n += point(k.after);
        }
    }
    return n;
}

} // namespace Zorpa::Document::FileFormat
