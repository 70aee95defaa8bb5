// Shared pieces of the RAW format object: see RawLibRawSupport.h.
#include "fileformat/raw/RawLibRawSupport.h"

#include "fileformat/ReaderLimits.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/LibRawLibrary.h"

#include <libraw/libraw.h>

#include <QBuffer>
#include <QFileDevice>

#include <cmath>

namespace Zorpa::Document::FileFormat {

RawFileBytes::RawFileBytes(QIODevice* device)
{
    if (auto* buffer = qobject_cast<QBuffer*>(device)) {
        const QByteArray& a = buffer->data();
        data_ = a.constData();
        size_ = size_t(a.size());
        return;
    }
    if (auto* f = qobject_cast<QFileDevice*>(device)) {
        const qint64 s = f->size();
        if (s > 0)
            if (uchar* m = f->map(0, s)) {
                file_ = f;
                map_ = m;
                data_ = reinterpret_cast<const char*>(m);
                size_ = size_t(s);
                return;
            }
    }
    device->seek(0);
    copy_ = device->readAll();
    data_ = copy_.constData();
    size_ = size_t(copy_.size());
}

RawFileBytes::~RawFileBytes()
{
    if (file_ && map_)
        file_->unmap(map_);
}

void ProcessorDeleter::operator()(LibRaw* p) const { LibRawLibrary::Destroy(p); }

namespace {
void QuietData(void*, const char*, const int) {}
} // namespace

ProcessorPtr NewProcessor()
{
    if (!LibRawLibrary::Load())
        return nullptr;
    ProcessorPtr p(LibRawLibrary::Create(0));
    if (p)
        p->set_dataerror_handler(&QuietData, nullptr);
    return p;
}

bool FailWithoutProcessor(FileFormatBase& format, const char* text)
{
    const char* why = nullptr;
    if (!LibRawLibrary::Load(&why))
        return Fail(format, why);
    return Fail(format, text);
}

bool RawFrameFits(FileFormatBase& format, const char* operation, LibRaw& processor)
{
    const ReaderLimits& limits = ReaderLimits::Default();
    const libraw_image_sizes_t& sizes = processor.imgdata.sizes;
    const int64_t w = sizes.raw_width, h = sizes.raw_height;
    int64_t pixels = 0;
    QString why;
    if (w > limits.maxSide || h > limits.maxSide)
        why = QCoreApplication::translate("FileFormat",
                                          "a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels")
                  .arg(w)
                  .arg(h)
                  .arg(limits.maxSide);
    else if (!CheckedMul(w, h, pixels) || pixels > limits.maxPixels)
        why = QCoreApplication::translate("FileFormat", "a frame of %1 x %2 pixels, more than the limit of %3 pixels")
                  .arg(w)
                  .arg(h)
                  .arg(limits.maxPixels);
    else if (!PlaneFits(limits, w, h, 8))
        why = PlaneTooLargeText(limits, w, h, 8);
    if (why.isEmpty())
        return true;
    const QString line = QStringLiteral("%1: [Raw frame] %2").arg(QLatin1String(operation), why);
    qCCritical(lcFf).noquote() << line;
    format.SetLastError(line);
    return false;
}

bool Fail(FileFormatBase& format, const char* text, int code)
{
    QString line = QString::fromUtf8(text);
    if (code != 0)
        line += QString::fromUtf8(LibRawLibrary::ErrorText(code));
    qCCritical(lcFf).noquote() << line;
    format.SetLastError(line);
    return false;
}

bool FailUnpack(FileFormatBase& format, const char* text, int code)
{
    Fail(format, text, code);
    if (code == LIBRAW_IO_ERROR)
        format.SetLastError(
            PartReadError(QStringLiteral("Raw data"),
                          QCoreApplication::translate("FileFormat", "the file ends before the sensor data does"))
                .Message());
    return false;
}

QSize DevelopedSize(const CameraSensor& s, LibRaw& p)
{
    const libraw_image_sizes_t& z = p.imgdata.sizes;
    int w = z.width, h = z.height;
    if (s.FullColor || s.FourColorGMCY) {
        // the visible area
    } else if (s.FujiRaf && s.DirectRaf) {
        w = z.raw_width - 2 * z.left_margin;
        h = z.raw_height - 2 * z.top_margin;
    } else if (s.FujiRaf) {
        const int frameW = z.raw_height > z.raw_width ? z.raw_width : z.raw_width / 2;
        w = 2 * (frameW - 2 * z.left_margin);
        h = (z.raw_height - 2 * z.top_margin) / 2;
    } else if (s.BayerRGBG && s.FujiWidth > 0 && s.DngVersion != 0) {
        w = z.raw_width;
        h = z.raw_height;
    } else if (!s.BayerRGBG) {
        return QSize();
    }
    if (w <= 0 || h <= 0)
        return QSize();
    const int outW = w, outH = h;
    if (s.BayerRGBG && s.FujiWidth > 0 && h >= 6) {
        w = int(float(w) * float(std::sqrt(2.0) * 0.5) + 0.5f);
        h = int(float(h) * float(std::sqrt(2.0)) + 0.5f);
    }
    if (s.PixelAspect > 0.0f && s.PixelAspect < 1.0f) {
        const float r = 1.0f / s.PixelAspect;
        if (outH > outW)
            w = int(float(w) * r + 0.5f);
        else
            h = int(float(h) * r + 0.5f);
    }
    if (s.Orientation == 4 || s.Orientation == 5 || s.Orientation == 6)
        std::swap(w, h);
    return QSize(w, h);
}

} // namespace Zorpa::Document::FileFormat
