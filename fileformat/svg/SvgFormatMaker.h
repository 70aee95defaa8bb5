// How the registry reaches the SVG format: the format's class uses the
// painting library (colours, fonts, text layout, the shapes renderer),
// which the file tools do not load. SvgFormatMakerQt.cpp installs the maker
// before main, and every program links that file except the file tools
// (zorpa_file_tool in cmake/Zorpa.cmake); in a file tool NewSvgFormat()
// answers null and the registry has no SVG row to create.
#pragma once

namespace Zorpa::Document::FileFormat {

class FileFormatBase;

namespace SvgFormatMaker {
using Maker = FileFormatBase* (*)();
// Called once, before main, by SvgFormatMakerQt.cpp.
void Install(Maker maker);
} // namespace SvgFormatMaker

// A new SVG format object; null without the installed maker.
FileFormatBase* NewSvgFormat();

} // namespace Zorpa::Document::FileFormat
