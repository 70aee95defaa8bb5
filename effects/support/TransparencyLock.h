// The process-wide transparency lock. The plug-in engine sets it when the
// host layer's transparency is locked; the stand-alone program never does.
// While it is set, frame effects paint white where they would clear alpha and
// refuse their transparent-frame option.
#pragma once

#include <QString>

#include <atomic>

std::atomic<bool>& TransparencyLocked();
// "Transparency is locked on this layer. You can use color.\nOr back to the
// editor and unlock transparency / duplicate the layer." (context "Velmoria")
QString TransparencyLockedMessage();
