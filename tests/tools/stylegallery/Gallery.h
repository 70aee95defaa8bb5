// A page of every kind of widget in its states, and of the styles' own
// elements, for screenshots, benchmarks and the paint sweep under a window
// system.
#pragma once

class QWidget;

namespace ZorpaTest {

// A new top-level gallery page: standard widgets (enabled, hovered-looking,
// checked, disabled ...) and a panel that paints the custom elements with
// their option records. rtl mirrors it; disabled disables every control.
QWidget* BuildGallery(bool rtl, bool disabled);

} // namespace ZorpaTest
