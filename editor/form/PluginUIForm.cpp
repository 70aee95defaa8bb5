// Compiles the generated form header once inside the editor library, so that
// uic runs for PluginUI.ui and every custom widget header it names is checked.
#include "editor/form/PluginUIForm.h"
