// Parameter-widget adapters for the widget classes of the editor's pages
// that the effects framework does not know: the range rows of Glitch (a pair
// of reals kept as a point) and the shift row of Vintage.
#pragma once

// Registers them once per process (GUI thread, before pages are bound).
void RegisterEditorParamAdapters();
