// The compiled-in CMYK profile. The other builders of the engine's own
// profiles are declared with the profile data in cmm/Profile.h.
#pragma once

#include "cmm/Profile.h"

#include <memory>

namespace Zorpa::CMM {

// The profile of the resource ":/profile/cmyk.icc" (a version 2 CMYK output
// profile with a Lab connection space, see cmm/resources/README.md), with
// 'desc' set to "CMYK virtual profile" when it has none and 'dmdd' to "CMYK
// built-in" when it has none. Null (logged) when the resource cannot be read.
std::unique_ptr<cProfileData> CreateDefaultCMYKProfile();

} // namespace Zorpa::CMM
