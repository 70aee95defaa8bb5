// imgprobe native-dump FILE: the block tree of a native document, one line
// per block ("<indent><id in hex> size <n> at <offset>"), nested containers
// indented below their block, so that files can be inspected from outside.
#pragma once

#include <QString>

namespace ImgProbe {

int NativeDump(const QString& path);

} // namespace ImgProbe
