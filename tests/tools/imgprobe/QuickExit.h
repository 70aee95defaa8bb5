// Whether a finished command may leave without running destructors (the
// end of the process gives back a plane's tiles and stops the idle pool's
// threads at once, where returning frees the tiles one by one first): not
// in sanitizer builds, whose checks (leaks, the race report's exit status)
// run at a normal exit.
#pragma once

namespace ImgProbe {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kQuickExit = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kQuickExit = false;
#else
constexpr bool kQuickExit = true;
#endif
#else
constexpr bool kQuickExit = true;
#endif

} // namespace ImgProbe
