// Logging category of the effects editor: its window, presets and batch.
#pragma once

#include <QLoggingCategory>

// "lib.editor"
const QLoggingCategory& lcEditor();
