// What imgprobe's effect command gives a run besides its parameter lists, as
// the editor window has it: the texture library the program finds, a default
// library texture for the effects that need one and were given none, and for
// the frame-pack effect the pack and the frame it frames the picture with
// ("pack=ARCHIVE" and "frame=NAME", taken out of the pairs).
#pragma once

#include <QString>
#include <QStringList>

class filterBase;
class DataUtils;

namespace ImgProbe {

// Prepares data for a run of effect and takes the pairs only this step
// understands out of pairs. False with the reason in error.
bool PrepareEffectRun(filterBase& effect, DataUtils& data, QStringList& pairs, QString* error);

} // namespace ImgProbe
