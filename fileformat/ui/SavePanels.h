// The save options panels of the formats. InstallSavePanels registers the
// maker of every format's panel with FileSaveOptionsBase, so that options
// made "with panel" from then on carry one; the save dialog, the batch
// options and the application call it before they ask for panels. Safe to
// call any number of times from any thread.
#pragma once

namespace Zorpa::Document::FileFormat {

void InstallSavePanels();

} // namespace Zorpa::Document::FileFormat
