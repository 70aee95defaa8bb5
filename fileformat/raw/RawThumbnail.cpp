// The RAW file's own thumbnail as a picture (see FormatPictures.h): apart
// from the format's other code, which programs without the painting library
// also run.
#include "fileformat/raw/FileFormatLibRaw.h"

#include "fileformat/raw/LibRawLibrary.h"

#include <libraw/libraw.h>

#include <QImage>
#include <QTransform>

#include <cstring>

namespace Zorpa::Document::FileFormat {

// Returns a null image on every failure, after logging some of them, so callers have to test
// isNull(). side is the edge of the square box that the result fits into.
QImage DecodeThumbnail(LibRaw& p, int side, int flip)
{
    int code = LibRawLibrary::UnpackThumb(p);
    if (code != LIBRAW_SUCCESS) {
        qCCritical(lcFf).noquote() << "Open thumbnail: " << LibRawLibrary::ErrorText(code);
        return QImage();
    }
    code = 0;
    // The block made here only shows that LibRaw can deliver the thumbnail. The pixels are read
    // from imgdata.thumbnail below.
    libraw_processed_image_t* made = p.dcraw_make_mem_thumb(&code);
    if (!made) {
        qCCritical(lcFf).noquote() << "Null thumbnail, error code = " << code;
        return QImage();
    }
    const libraw_thumbnail_t& t = p.imgdata.thumbnail;
    QImage image;
    static const char* const kNames[] = {
        "LIBRAW_THUMBNAIL_UNKNOWN", "LIBRAW_THUMBNAIL_JPEG",   "LIBRAW_THUMBNAIL_BITMAP", "LIBRAW_THUMBNAIL_BITMAP16",
        "LIBRAW_THUMBNAIL_LAYER",   "LIBRAW_THUMBNAIL_ROLLEI", "LIBRAW_THUMBNAIL_H265"};
    if (!t.thumb) {
        qCCritical(lcFf) << "thumbData.thumb is nullptr";
    } else if (t.tcolors != 1 && t.tcolors != 3) {
        qCCritical(lcFf).noquote() << "thumbData.tcolors = " << t.tcolors;
    } else if (int(t.tformat) < 1 || int(t.tformat) > 6) {
        // Also keeps the index into kNames inside its seven entries.
        qCCritical(lcFf).noquote() << "Unknown thumbnail format = " << int(t.tformat);
    } else if (t.tformat == LIBRAW_THUMBNAIL_JPEG) {
        image.loadFromData(reinterpret_cast<const uchar*>(t.thumb), int(t.tlength));
    } else if (t.tformat == LIBRAW_THUMBNAIL_BITMAP) {
        const int w = t.twidth, h = t.theight, c = t.tcolors;
        // Computed in 64 bits because the product of the three sizes can exceed an int. A 160 x
        // 120 picture of 3 colours needs 57600 bytes; a shorter buffer leaves the image null.
        const int64_t need = int64_t(w) * h * c;
        if (w > 0 && h > 0 && need <= int64_t(t.tlength)) {
            image = QImage(w, h, c == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
            // Copied row by row because QImage pads its rows to 4 bytes while the source is
            // packed: 99 RGB pixels take 297 bytes there and 300 in the image.
            for (int r = 0; r < h; ++r)
                std::memcpy(image.scanLine(r), t.thumb + size_t(c) * size_t(w) * size_t(r), size_t(c) * size_t(w));
        }
    } else {
        qCCritical(lcFf).noquote() << "Unexpected thumbnail format: " << kNames[int(t.tformat)];
    }
    // Every branch above falls through to this line, so the block is released on failure too. A
    // return added in between would leak it.
    LibRawLibrary::ClearMemory(made);
    if (image.isNull())
        return image;
    // Scaling first leaves fewer pixels to rotate, and the box is square, so a quarter turn still
    // fits: 160 x 120 at side 80 becomes 80 x 60, then 60 x 80.
    image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
    // Positive angles turn clockwise, as the y axis points down. Flip values not listed here leave
    // the picture unrotated.
    double angle = 0.0;
    if (flip == 3)
        angle = 180.0;
    else if (flip == 4 || flip == 6)
        angle = 90.0;
    else if (flip == 5)
        angle = -90.0;
    if (angle != 0.0)
        image = image.transformed(QTransform().rotate(angle), Qt::FastTransformation);
    return image;
}

} // namespace Zorpa::Document::FileFormat
