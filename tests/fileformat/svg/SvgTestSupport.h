// Helpers of the SVG tests: reading an SVG from text through our reader,
// our composite of a document and the pixels of a plane. The colour of a
// pixel of no alpha shows nowhere (a layer may keep any colour there, and
// the composite takes it over where nothing is drawn): the helpers give
// such pixels as zero throughout.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatBase.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace SvgTest {

// The first document our reader makes of text; null when it fails or makes
// none, with the reader's message in error when one is given.
Zorpa::Document::FileFormat::DocumentPtr ReadSvgText(const QByteArray& text, QString* error = nullptr);

// The document's composite as ARGB32, pixels of no alpha zero.
QImage CompositeOf(const Zorpa::Document::FileFormat::DocumentPtr& doc);

// The document saved as an SVG file by our writer (its layers over its
// composite); a failed save is a test failure.
QByteArray SaveSvg(const Zorpa::Document::FileFormat::DocumentPtr& doc);

// rsvg-convert's drawing of the SVG text as ARGB32 (written into folder
// dir first); null, with a test failure, when the tool fails. A missing
// rsvg-convert fails the test.
QImage RsvgDrawing(const QByteArray& text, const QString& dir);

// Pixels of a and b (the same size) that differ by more than tolerance in
// a channel.
int PixelsApart(const QImage& a, const QImage& b, int tolerance);

// The plane's channel elements pixel after pixel, in ascending channel id;
// the elements of a pixel whose alpha is zero are zero.
std::vector<uint8_t> VisiblePixels(const Zorpa::DataStorage::PixelPlane& plane);

} // namespace SvgTest
