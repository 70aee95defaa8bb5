// Limited decoding of carried pictures: see LimitedPicture.h.
#include "fileformat/LimitedPicture.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/png/FileFormatPNG.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cmath>
#include <cstring>
#include <memory>

namespace Zorpa::Document::FileFormat {

ReaderLimits ThumbnailPictureLimits()
{
    ReaderLimits limits;
    limits.maxSide = 4096;
    limits.maxPixels = int64_t(4) << 20;
    limits.maxPlaneBytes = limits.maxPixels * 8;
    return limits;
}

ReaderLimits FramePictureLimits()
{
    ReaderLimits limits;
    limits.maxSide = 12000;
    limits.maxPixels = int64_t(48) << 20;
    limits.maxPlaneBytes = limits.maxPixels * 8;
    return limits;
}

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

bool Refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// Dots per metre from the /STD resolution a load records (unit 2 inch, 3
// centimetre); 0 when none is given.
int DotsPerMetre(const MetaDataPtr& meta, const char* key)
{
    const auto& std = meta ? meta->GetSection("/STD") : MetaData::SectionPtr();
    if (!std || !std->HasValue(key))
        return 0;
    const double v = std->GetValue(key).toDouble();
    const int unit = std->HasValue("ResolutionUnit") ? std->GetValue("ResolutionUnit").toInt() : 2;
    const double perMetre = unit == 3 ? v * 100.0 : (unit == 2 ? v / 0.0254 : 0.0);
    return std::isfinite(perMetre) && perMetre > 0 && perMetre < 1e7 ? int(std::lround(perMetre)) : 0;
}

} // namespace

bool DecodeLimitedPicture(const QByteArray& bytes, const char* format, const ReaderLimits& limits, QImage& out,
                          QString* why)
{
    out = QImage();
    if (bytes.isEmpty())
        return Refuse(why, TextBadFileFormat());
    const bool png = bytes.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = bytes.startsWith("\xff\xd8");
    const bool wantPng = !format || qstricmp(format, "PNG") == 0;
    const bool wantJpeg = !format || qstricmp(format, "JPEG") == 0 || qstricmp(format, "JPG") == 0;
    std::unique_ptr<FileFormatBase> reader;
    if (png && wantPng)
        reader.reset(new FileFormatPNG);
    else if (jpeg && wantJpeg)
        reader.reset(new FileFormatJpeg);
    else
        return Refuse(why, TextBadFileFormat());
    QByteArray copy = bytes; // shared, not copied: the buffer only reads
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatBase::ImageInfo info;
    if (!reader->GetImageInfo(&buffer, info))
        return Refuse(why, reader->GetLastError());
    const char* section = png ? "IHDR" : "SOF";
    if (info.width <= 0 || info.height <= 0 || info.width > limits.maxSide || info.height > limits.maxSide ||
        int64_t(info.width) * info.height > limits.maxPixels)
        return Refuse(why, LimitError(section, Tr("a picture of %1 x %2 pixels is larger than %3 x %4 or %5 "
                                                  "megapixels, the limit of a picture carried in other data")
                                                   .arg(info.width)
                                                   .arg(info.height)
                                                   .arg(limits.maxSide)
                                                   .arg(limits.maxSide)
                                                   .arg(double(limits.maxPixels) / 1e6, 0, 'f', 1))
                               .Message());
    if (!PlaneFits(limits, info.width, info.height, 4))
        return Refuse(why, LimitError(section, PlaneTooLargeText(limits, info.width, info.height, 4)).Message());
    buffer.seek(0);
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new MetaData());
    if (!reader->LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
        return Refuse(why, reader->GetLastError());
    QImage image;
    if (!DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), plane, false) || image.isNull())
        return Refuse(why, Tr("Not enough memory!"));
    if (const int x = DotsPerMetre(meta, "XResolution"))
        image.setDotsPerMeterX(x);
    if (const int y = DotsPerMetre(meta, "YResolution"))
        image.setDotsPerMeterY(y);
    out = image;
    return true;
}

} // namespace Zorpa::Document::FileFormat
