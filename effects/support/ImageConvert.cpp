/*
 * Converts in stages: choose a work image and the pixel format describing its bytes, transfer its
 * rows into a fresh plane, then swap that plane into the caller's or convert it into the existing
 * one. The work image's format and the plane's format are kept apart, because the plane may gain
 * an alpha channel that the image bytes lack.
 */
#include "effects/support/ImageConvert.h"

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <vector>

using namespace Zorpa::DataStorage;

bool QImageToPlane(PixelPlane& plane, const QImage& image, bool reuse, bool addAlpha)
{
    // The swap happens even with reuse set, so the old plane's format and profile go too.
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        PixelPlane empty;
        plane.Swap(empty);
        return true;
    }
    QImage work;
    PixelFormat format;
    // Grey means every table entry is grey: Qt's own isGrayscale answers
    // false for any table but the identity ramp (a reversed ramp included).
    bool greyTable = image.format() == QImage::Format_Indexed8 && image.colorCount() > 0;
    for (int i = 0; greyTable && i < image.colorCount(); ++i)
        greyTable = qIsGray(image.color(i));
    if (greyTable) {
        work = image.copy();
        const QVector<QRgb> table = work.colorTable();
        bool identity = true;
        // Red stands for the grey level, since every entry has equal components. A table of 0, 255
        // fails at i = 1 and maps index 1 to 255.
        for (int i = 0; i < table.size(); ++i)
            if (qRed(table[i]) != i) {
                identity = false;
                break;
            }
        if (!identity) {
            uint8_t map[256];
            // Indices beyond a short table become 0, so any pixel byte has a defined entry.
            for (int i = 0; i < 256; ++i)
                map[i] = i < table.size() ? uint8_t(qRed(table[i])) : 0;
            for (int y = 0; y < work.height(); ++y) {
                uint8_t* row = work.scanLine(y);
                for (int x = 0; x < work.width(); ++x)
                    row[x] = map[row[x]];
            }
        }
        format = PixelFormat(uint32_t(1u << kChannelGray), -1);
    } else if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
        work = image;
        format = PixelFormat::Bgra8();
    } else {
        // Grayscale8 images also come here and end up with colour channels, as only Indexed8 takes
        // the grey path.
        work = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        format = PixelFormat::Bgra8();
    }
    const QSize size(work.width(), work.height());
    PixelFormat planeFormat = format;
    const bool withAlpha = addAlpha && !planeFormat.HasChannel(kChannelAlpha);
    if (withAlpha)
        planeFormat.AddChannel(kChannelAlpha, planeFormat.Type(0));
    PixelPlane fresh(planeFormat, size);
    // The image's rows keep their padding: the transfer takes the stride.
    setPlaneData(fresh, fresh.Bounds(), work.constBits(), unsigned(work.bytesPerLine()), format);
    // The transfer was given the format without alpha, so the added channel is filled here.
    if (withAlpha) {
        const uint8_t opaque = 255;
        fresh.FillRect(fresh.Bounds(), &opaque, PixelFormat(uint32_t(1u << kChannelAlpha), -1));
    }
    // A plane without channels has no format to keep and takes the fresh plane instead.
    if (reuse && plane.ChannelCount() > 0) {
        plane.Resize(size, true);
        plane.CopyRectConverted(fresh, fresh.Bounds(), QPoint(0, 0));
        return true;
    }
    plane.Swap(fresh);
    return true;
}
