/*
 * Defines the effects' logging category and hands it out through lcEffects.
 */
#include "effects/EffectsLog.h"

Q_LOGGING_CATEGORY(lcEffectsCategory, "lib.effects")
const QLoggingCategory& lcEffects() { return lcEffectsCategory(); }
