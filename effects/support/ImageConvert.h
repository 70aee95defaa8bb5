// Images between Qt's QImage and pixel planes, and the integer rectangle of
// the painting operations. PlaneToQImage itself lives with the data storage
// (datastorage/ImageHelpers.h); this is its reverse.
#pragma once

#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"

#include <QImage>

using IntRect = Zorpa::Detail::RectT<int>;
using IntPoint = Zorpa::Detail::PointT<int>;

// The image as a plane. Grey Indexed8 images give one grey channel (id 1),
// with the colour table applied when it is not the identity ramp; RGB32 and
// ARGB32 give blue, green, red and alpha (RGB32: alpha 255); anything else is
// converted to ARGB32 (with alpha) or RGB32 first. reuse: the existing plane
// keeps its format and profile and is resized to the image, the pixels
// converted into it; otherwise a new plane of the image's format (plus an
// alpha channel of 255 when addAlpha and the format has none) replaces it.
// A null image gives an empty plane. Returns true.
bool QImageToPlane(Zorpa::DataStorage::PixelPlane& plane, const QImage& image, bool reuse, bool addAlpha);

// In place; an empty rect stays as it is (the engine's rule).
inline void IntersectRect(IntRect& rect, const IntRect& other) { rect.Intersect(other); }
inline void UniteRect(IntRect& rect, const IntRect& other) { rect.Unite(other); }
