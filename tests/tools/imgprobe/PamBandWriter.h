// imgprobe's PAM output of a decoded plane: the same bytes as the PAM test
// format's writer, produced in bands of whole tile rows (one device write
// per band; 8-bit samples through the band transfer of interleaved rows,
// tile rows in parallel; 16-bit samples through the 16-bit band transfer,
// big-endian on the way; other wide samples through the general transfer
// and swapped to big-endian in place) instead of one transfer and one write per
// row. The following bands are filled on the job pool while one is
// written. Planes the band path does not cover (palette, Lab, mixed channel
// types) go through the test format's writer unchanged.
#pragma once

#include "datastorage/PixelPlane.h"

#include <QString>

class QIODevice;

namespace ImgProbe {

// Writes the plane's gray, RGB or CMYK channels (and alpha when withAlpha and
// present) as PAM; false with a message on a refused plane or a failed write.
bool WritePamBands(const Zorpa::DataStorage::PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error);

} // namespace ImgProbe
