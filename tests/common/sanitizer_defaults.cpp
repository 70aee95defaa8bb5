// Compiled into every test and benchmark executable (not a library: the
// sanitizer runtime defines these weakly, so an archive member would never be
// pulled in).
#if defined(__SANITIZE_ADDRESS__)
// Qt's offscreen platform plug-in never frees its screen objects; the full
// unwinder is needed for the suppression to see the plug-in's frame.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }
#endif
