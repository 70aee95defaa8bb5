#include "editor/EditorLog.h"

Q_LOGGING_CATEGORY(lcEditorCategory, "lib.editor")
const QLoggingCategory& lcEditor() { return lcEditorCategory(); }
