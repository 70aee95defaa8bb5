// imgprobe convert [--layers] IN OUT [key=value ...]
#pragma once

#include <QStringList>

namespace ImgProbe {
// args: IN OUT and the key=value pairs. Returns the process exit code.
int RunConvertCommand(const QStringList& args, bool testFormat, bool allFormats);
} // namespace ImgProbe
