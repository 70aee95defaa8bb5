// imgprobe lut IN.cube|IN.3dl OUT.cube|OUT.3dl: reads a LUT text and writes
// it in the format of the output's extension through our codec.
#pragma once

#include <QStringList>

namespace ImgProbe {
int RunLutCommand(const QStringList& args);
} // namespace ImgProbe
