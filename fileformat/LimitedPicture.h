// Pictures that come with other data (a frame pack's icons, thumbnails,
// masks and frames, a pack list's thumbnails) decoded by our own PNG and
// JPEG readers under limits of their own, far below those of an opened
// file: the header's size is checked against them before anything of the
// picture's size is made, and a picture over them is refused, not scaled.
#pragma once

#include "fileformat/ReaderLimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Zorpa::Document::FileFormat {

// Limits of a thumbnail or an icon: a few megapixels.
ReaderLimits ThumbnailPictureLimits();
// Limits of a frame and its mask: an 8000 x 6000 frame fits.
ReaderLimits FramePictureLimits();

// Decodes a PNG or JPEG picture ("PNG", "JPEG", or null for either, by its
// signature) into a QImage (grey pictures as 8-bit indexed grey, others as
// RGB32 or ARGB32, with the file's resolution). False with why set when the
// bytes are no such picture, are damaged, or claim more than the limits'
// maxSide, maxPixels or maxPlaneBytes (4 bytes a pixel).
bool DecodeLimitedPicture(const QByteArray& bytes, const char* format, const ReaderLimits& limits, QImage& out,
                          QString* why = nullptr);

} // namespace Zorpa::Document::FileFormat
