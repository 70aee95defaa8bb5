// imgprobe effect NAME|ID IN OUT [key=value ...] [--preset FILE]
#pragma once

#include <QStringList>

namespace ImgProbe {
// args: NAME|ID IN OUT and the rest. Returns the process exit code.
int RunEffectCommand(const QStringList& args, bool testFormat, bool allFormats);
} // namespace ImgProbe
