// Where display profiles come from on this platform: the ICC data a colour
// manager publishes on an X11 root window (_ICC_PROFILE for the first screen,
// _ICC_PROFILE_<n> for screen n). The registry's display operations are in
// cmm/ProfileRegistry.h.
#pragma once

#include <QByteArray>

namespace Zorpa::CMM::Detail {

// The profile bytes published for screen index on the X display (null: the
// default display); empty when there is no display, no X11 client library
// or no such property.
QByteArray X11ScreenProfileBytes(const char* display, int index);

} // namespace Zorpa::CMM::Detail
