// imgprobe histogram FILE: the 256-bin histograms of the decoded picture's
// colour channels (and, for RGB and CMYK, their sum under id 24 and the
// luminosity under id 25), counted by the raster-analysis code the panels
// use, one line per channel: "channel ID: C0 C1 ... C255". Pixels of zero
// alpha are left out, as the panels' histograms leave them out.
#pragma once

#include <QString>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

namespace ImgProbe {
int RunHistogramCommand(Zorpa::Document::FileFormat::FileFormatManager& manager, const QString& path);
} // namespace ImgProbe
