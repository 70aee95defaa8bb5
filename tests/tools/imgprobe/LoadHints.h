// The warnings a load's hints ("/TMP/FileHints") give when a file opens, on
// standard error as the window says them: a damaged file read as far as its
// data goes, the parts of an SVG file the reader does not draw or draws
// otherwise, and the SVG's linked pictures that were not read. Every probe
// command that loads a file says them through this one helper.
#pragma once

#include "document/MetaData.h"

#include <QString>

namespace ImgProbe {

// The load hints of meta for the file at path, one "imgprobe: warning:"
// line each; nothing when meta holds none.
void PrintLoadHints(const QString& path, const Zorpa::Document::MetaData::ptr_t& meta);

} // namespace ImgProbe
