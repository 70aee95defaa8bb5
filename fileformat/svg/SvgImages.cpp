// "image" elements: the picture of a data URI (decoded from the file as the
// PNG or JPEG reader consumes it, never collected in memory first) or of a
// linked file, placed by x, y, width, height and "preserveAspectRatio".
//
// Linked files are read only from the SVG's own folder and its sub-folders:
// absolute paths, "..", links that lead out of the folder, "file:" and
// network URLs are skipped with a log line, as is everything when the SVG
// was not read from a file, and a link to a pipe, device or socket. The
// links not read (those, and files that are missing or no PNG or JPEG
// picture) are kept in skippedPictures for the load to name.
#include "fileformat/svg/SvgFileStruct.h"

#include "core/RegularFile.h"
#include "fileformat/FfLog.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/svg/SvgInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

namespace {

bool DecodePicture(QIODevice& device, DataStorage::PixelPlane& plane, ProfilePtr& profile)
{
    MetaDataPtr meta(new MetaData());
    {
        FileFormatPNG png;
        DataStorage::PixelPlane p;
        ProfilePtr pr;
        if (png.LoadPlane(&device, p, pr, meta, nullptr, nullptr)) {
            plane = p;
            profile = pr;
            return true;
        }
    }
    device.seek(0);
    FileFormatJpeg jpeg;
    DataStorage::PixelPlane p;
    ProfilePtr pr;
    if (jpeg.LoadPlane(&device, p, pr, meta, nullptr, nullptr)) {
        plane = p;
        profile = pr;
        return true;
    }
    return false;
}

// The file a link names, when it lies in the folder or below; empty (and
// a log line) otherwise.
QString AllowedLink(const QString& folder, const QString& reference)
{
    QString path = reference;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.contains(QLatin1Char(':')) || path.startsWith(QLatin1Char('/'))) {
        const QUrl url(path);
        if (url.isValid() && !url.scheme().isEmpty() && url.scheme() != QLatin1String("file") &&
            url.scheme().size() > 1) {
            qCInfo(lcFf, "SVG image %s skipped: only files beside the SVG are read", qUtf8Printable(reference));
            return QString();
        }
        qCInfo(lcFf, "SVG image %s skipped: absolute paths are not read", qUtf8Printable(reference));
        return QString();
    }
    if (folder.isEmpty()) {
        qCInfo(lcFf, "SVG image %s skipped: the SVG is not read from a file", qUtf8Printable(reference));
        return QString();
    }
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + QUrl::fromPercentEncoding(path.toUtf8()));
    const QString target = QFileInfo(joined).canonicalFilePath();
    if (base.isEmpty() || target.isEmpty() || !(target.startsWith(base + QLatin1Char('/')))) {
        qCInfo(lcFf, "SVG image %s skipped: outside the SVG's folder or missing", qUtf8Printable(reference));
        return QString();
    }
    return target;
}

} // namespace

void SvgFileStruct::LoadImageReference(SharedPtr<DataStorage::PixelPlane>& plane, const SvgNodePtr& node)
{
    const QVariant href = Href(*node);
    SVG::FileDataRef ref;
    const bool inFile = SVG::IsFileDataRef(href, &ref);
    QByteArray prefix;
    int64_t comma = -1;
    QByteArray bytes;
    if (inFile) {
        const int64_t end = int64_t(ref.offset + ref.length);
        for (int64_t at = int64_t(ref.offset); at < end && prefix.size() < 4096; ++at) {
            uint8_t b = 0;
            if (!PeekByteAt(at, b))
                Fail("Read error!", QCoreApplication::translate("FileFormat", "the picture's address cannot be read"));
            prefix.append(char(b));
            if (b == ',') {
                comma = at - int64_t(ref.offset) + 1;
                break;
            }
        }
    } else {
        bytes = ValueBytes(href);
        const int c = bytes.indexOf(',');
        if (c >= 0)
            comma = c + 1;
        prefix = c >= 0 ? bytes.left(c + 1) : bytes;
    }
    DataStorage::PixelPlane decoded;
    ProfilePtr profile;
    bool ok = false;
    if (comma >= 0 && prefix.trimmed().startsWith("data:")) {
        ImageLoader* loader = nullptr;
        QByteArray rest;
        if (inFile) {
            loader = new ImageLoaderFile(this, int64_t(ref.offset) + comma, int64_t(ref.length) - comma);
        } else {
            rest = bytes.mid(int(comma));
            loader = new ImageLoaderMemory(rest.constData(), uint32_t(rest.size()));
        }
        ImageData device(loader);
        if (device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            ok = DecodePicture(device, decoded, profile);
    } else if (comma < 0 || !prefix.trimmed().startsWith("data:")) {
        const QString reference = QString::fromUtf8(inFile ? ValueBytes(href) : bytes).trimmed();
        if (reference.isEmpty())
            return;
        // The links not read are named by the load: the first
        // kMaxSkippedPictures of them, then an ellipsis for the rest.
        auto skipped = [&] {
            if (skippedPictures.size() > kMaxSkippedPictures || skippedPictures.contains(reference))
                return;
            skippedPictures << (skippedPictures.size() < kMaxSkippedPictures ? reference : QStringLiteral("\u2026"));
        };
        const QString file = AllowedLink(imageFolder, reference);
        if (file.isEmpty()) {
            skipped();
            return;
        }
        // A pipe or device of that name would wait or read without end.
        QFile f;
        QString why;
        if (OpenRegularFile(f, file, QIODevice::ReadOnly, &why)) {
            ok = DecodePicture(f, decoded, profile);
            if (!ok || decoded.Width() <= 0 || decoded.Height() <= 0)
                skipped();
        } else {
            qCInfo(lcFf, "SVG image %s skipped: %s", qUtf8Printable(reference), qUtf8Printable(why));
            skipped();
        }
    }
    if (!ok || decoded.Width() <= 0 || decoded.Height() <= 0)
        return;
    decoded.SetProfile(profile);
    if (decoded.GetCommonType() == kType16)
        channelType = kType16;
    plane = SharedPtr<DataStorage::PixelPlane>(new DataStorage::PixelPlane(decoded));
}

SvgLayerPtr SvgFileStruct::ReadImage(const SvgNodePtr& node)
{
    auto r = std::make_shared<SVGLayerStruct>();
    r->kind = kSvgRaster;
    r->name = DecodeText(node->id);
    r->opacity = SvgOpacityOf(node.get());
    LoadImageReference(r->plane, node);
    if (!r->plane)
        return nullptr;
    CountLayer();
    const double pw = r->plane->Width(), ph = r->plane->Height();
    const SvgNodeData& n = *node;
    const double fs = LengthToPixels(SvgNodeFontSize(&n), height, 0);
    auto attr = [&](const char* name, double reference, double fallback) {
        if (!n.attributes.contains(name))
            return fallback;
        return LengthToPixels(n.Attribute(name), reference, fs);
    };
    const double x = attr("x", width, 0), y = attr("y", height, 0);
    const double w = attr("width", width, pw), h = attr("height", height, ph);
    if (!(w > 0) || !(h > 0))
        return nullptr;
    double sx = w / pw, sy = h / ph, tx = x, ty = y;
    const QByteArray aspect = n.attributes.contains("preserveAspectRatio")
                                  ? ValueBytes(n.Attribute("preserveAspectRatio")).simplified()
                                  : QByteArray("xMidYMid");
    if (aspect != "none") {
        // Uniform scale ("meet"), aligned in the viewport as asked.
        const double s = std::min(sx, sy);
        const QByteArray align = aspect.split(' ').front();
        const double spareX = w - pw * s, spareY = h - ph * s;
        if (align.contains("xMid"))
            tx += spareX / 2;
        else if (align.contains("xMax"))
            tx += spareX;
        if (align.contains("YMid"))
            ty += spareY / 2;
        else if (align.contains("YMax"))
            ty += spareY;
        sx = sy = s;
    }
    ProjectiveMatrix placed = ProjectiveMatrix::Scaling(sx, sy);
    placed.dx = tx;
    placed.dy = ty;
    r->matrix = ProjectiveMatrix::Multiply(placed, node->AccumulatedTransform());
    return r;
}

} // namespace Zorpa::Document::FileFormat
