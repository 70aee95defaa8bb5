// Logging category of the effects: the framework, the runs, the frame packs
// and the editor services below the window.
#pragma once

#include <QLoggingCategory>

// "lib.effects"
const QLoggingCategory& lcEffects();
