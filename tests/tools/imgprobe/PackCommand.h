// imgprobe pack info|frame|create|list|holes|fetch: frame packs on the
// command line (see PackCommand.cpp for the forms).
#pragma once

#include <QStringList>

namespace ImgProbe {
// args: the words after "pack". Returns the process exit code.
int RunPackCommand(const QStringList& args);
} // namespace ImgProbe
