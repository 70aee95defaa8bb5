// Helpers of the SVG tests: reading an SVG from text through our reader and
// our composite of a document.
#pragma once

#include "fileformat/FileFormatBase.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace SvgTest {

// The first document our reader makes of text; null when it fails or makes
// none, with the reader's message in error when one is given.
Zorpa::Document::FileFormat::DocumentPtr ReadSvgText(const QByteArray& text, QString* error = nullptr);

// The document's composite as ARGB32.
QImage CompositeOf(const Zorpa::Document::FileFormat::DocumentPtr& doc);

} // namespace SvgTest
