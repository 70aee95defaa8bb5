// The settings store the panels keep their application settings in (the
// correction options, the gradient library's state, the LUT file paths):
// the running application's, or without one (tests, probes) a store of
// this process in memory.
#pragma once

#include "core/Settings.h"

namespace Zorpa::Document {

ISettings* PanelSettingsStore();

// The LUT file last opened or written by the 3D LUT panel or the LUT editor
// (one setting for both), with forward slashes.
QString LastLUTPath();
void SetLastLUTPath(const QString& path);
// `path` with its backslashes turned into forward slashes.
QString ForwardSlashes(QString path);

} // namespace Zorpa::Document
