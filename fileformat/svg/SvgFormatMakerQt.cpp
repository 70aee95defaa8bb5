// The SVG format's maker (see SvgFormatMaker.h). Nothing calls into this
// file: programs link it by the name zorpa_svg_format
// (fileformat/CMakeLists.txt), and it installs its maker before main.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgFormatMaker.h"

namespace Zorpa::Document::FileFormat {

namespace {

FileFormatBase* MakeSvgFormat() { return new FileFormatSVG(); }

const bool g_installed = (SvgFormatMaker::Install(&MakeSvgFormat), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_svg_format = 1;
