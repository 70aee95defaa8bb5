// The page logic shared by the frame effects with a transparent-frame option
// (a boolean whose key ends in "ColorAlpha"): while the host layer's
// transparency is locked the option cannot stay on, and widgets whose use
// depends on other parameters are enabled by object name.
#pragma once

#include "effects/framework/FilterParam.h"

class QWidget;

// When the option is on and TransparencyLocked() is set: in mode 2 a
// critical message box on the page (title: the product's name, text:
// TransparencyLockedMessage(), button OK) first; in every mode the option is
// then cleared and its check box unchecked with its signals blocked.
void ApplyTransparencyLock(FilterParam& option, QWidget* page, int mode);

// Enables or disables the first descendant of page with that object name;
// nothing when there is none.
void SetNamedWidgetEnabled(QWidget* page, const char* objectName, bool enabled);
