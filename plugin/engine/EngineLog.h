// The plug-in engine's log category ("lib.adobeplugin"): the steps of each
// host call, the image transfers and their failures.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)
