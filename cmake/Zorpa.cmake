# Shared helpers for the project's targets.

# ZORPA_WARNINGS: every target. ZORPA_PRODUCT_WARNINGS: libraries and
# shipped programs, which add -Werror under ZORPA_WERROR (tests, probes and
# benchmarks only warn).
set(ZORPA_WARNINGS -Wall -Wextra)
set(ZORPA_PRODUCT_WARNINGS ${ZORPA_WARNINGS})
if(ZORPA_WERROR)
  list(APPEND ZORPA_PRODUCT_WARNINGS -Werror)
endif()

# Files named *_sse41.cpp hold SSE4.1 kernels; *_avx2.cpp AVX2 kernels;
# *_avx512.cpp AVX-512 kernels (F, BW and VBMI: kSimdAvx512). They are the only
# files built with the extra instruction sets: the choice between them and the
# scalar code is made at run time.
function(zorpa_simd_flags)
  foreach(_src IN LISTS ARGN)
    if(_src MATCHES "_sse41\\.cpp$")
      set_source_files_properties(${_src} PROPERTIES COMPILE_OPTIONS "-msse4.1")
    elseif(_src MATCHES "_avx2\\.cpp$")
      set_source_files_properties(${_src} PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma")
    elseif(_src MATCHES "_avx512\\.cpp$")
      set_source_files_properties(${_src} PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma;-mavx512f;-mavx512bw;-mavx512vbmi")
    endif()
  endforeach()
endfunction()

# ZORPA_GL_TEST_ENV: what a sanitizer build adds to the environment of tests
# whose programs draw through OpenGL under an X server, where Mesa's llvmpipe
# compiles code and registers its unwind tables. libgcc's unwinder allocates
# while holding its own lock on its first search of those tables, so ASan's
# full unwinder on malloc (tests/common/sanitizer_defaults.cpp) would wait on
# that lock from inside it: these runs use the fast unwinder. Mesa also
# unloads its driver before the leak check, which can then name no module for
# the driver's one-time allocations, nor suppress them: the leak check is left
# to the offscreen runs of the same code.
set(ZORPA_GL_TEST_ENV "")
if(ZORPA_SANITIZE)
  set(ZORPA_GL_TEST_ENV "ASAN_OPTIONS=fast_unwind_on_malloc=1:detect_leaks=0")
endif()

# ZORPA_XVFB_SESSION: the command that runs a test program on a virtual X
# server of its own (scripts/xvfb-session.sh), empty when Xvfb is missing.
find_program(ZORPA_XVFB Xvfb)
set(ZORPA_XVFB_SESSION "")
if(ZORPA_XVFB)
  set(ZORPA_XVFB_SESSION ${PROJECT_SOURCE_DIR}/scripts/xvfb-session.sh)
endif()

# A file added to a folder is found by the glob when the build re-runs CMake,
# but Ninja only re-runs moc for the files its previous moc run listed, so a
# new Q_OBJECT class would link without its meta-object. When the list of a
# target's files changes, drop the moc step's stamp so it runs again.
function(zorpa_autogen_refresh name)
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.list)
  string(JOIN "\n" _content ${ARGN})
  set(_old "")
  if(EXISTS ${_list_file})
    file(READ ${_list_file} _old)
  endif()
  if(NOT _old STREQUAL _content)
    file(WRITE ${_list_file} "${_content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# zorpa_add_library(<name> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [EXCLUDE_DIRS ...]
#                   [EXCLUDE_FILES ...] [SOURCE_DIR dir])
# Builds every source file of the calling folder (recursively) into one static
# library. Include paths are relative to the repository root: "core/Logger.h".
# EXCLUDE_DIRS names sub-folders that hold a library of their own (or belong
# to another variant of the folder's library); EXCLUDE_FILES single files
# (relative to the folder). SOURCE_DIR takes the sources of another folder: a
# variant of that folder's library built in a sub-folder of its own, whose
# generated files (moc units) then do not collide with the library's.
function(zorpa_add_library name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR" "PUBLIC_LIBS;PRIVATE_LIBS;EXTRA_SOURCES;EXCLUDE_DIRS;EXCLUDE_FILES"
                        ${ARGN})
  set(_root ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCE_DIR)
    get_filename_component(_root ${ARG_SOURCE_DIR} ABSOLUTE)
  endif()
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${_root}/*.cpp ${_root}/*.h ${_root}/*.qrc)
  foreach(_dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER _srcs EXCLUDE REGEX "^${_root}/${_dir}/")
  endforeach()
  foreach(_file IN LISTS ARG_EXCLUDE_FILES)
    list(REMOVE_ITEM _srcs ${_root}/${_file})
  endforeach()
  zorpa_simd_flags(${_srcs})
  # Each header with a meta-object gets a moc unit of its own rather than a
  # share of the one file AUTOMOC compiles for the whole library: a program
  # that uses one QObject class of a library then links that class's
  # meta-object alone, not every widget of the library with it (and so not
  # the widget library itself, which costs every start of a file tool).
  set(_moc_headers "")
  foreach(_src IN LISTS _srcs)
    if(_src MATCHES "\\.h$")
      file(STRINGS ${_src} _meta LIMIT_COUNT 1 REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
      if(_meta)
        list(APPEND _moc_headers ${_src})
      endif()
    endif()
  endforeach()
  set_source_files_properties(${_moc_headers} PROPERTIES SKIP_AUTOMOC ON)
  add_library(${name} STATIC ${_srcs} ${ARG_EXTRA_SOURCES})
  if(_moc_headers)
    qt5_wrap_cpp(_moc_units ${_moc_headers} TARGET ${name})
    set_source_files_properties(${_moc_units} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
    target_sources(${name} PRIVATE ${_moc_units})
  endif()
  zorpa_autogen_refresh(${name} ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${ZORPA_PRODUCT_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# zorpa_add_test(<name> LIBS ...) builds every source of the calling folder
# into one GoogleTest executable with the shared test main, and registers its
# cases with CTest (headless).
function(zorpa_add_test name)
  cmake_parse_arguments(ARG "" "EXCLUDE_REGEX" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_EXCLUDE_REGEX)
    list(FILTER _srcs EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
  endif()
  zorpa_simd_flags(${_srcs})
  add_executable(${name} ${_srcs}
    ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp
    ${PROJECT_SOURCE_DIR}/tests/common/sanitizer_defaults.cpp)
  zorpa_autogen_refresh(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${ZORPA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt5::Test GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 600)
endfunction()

# zorpa_lean_executable(<target>): benchmarks and the fuzz replays of a
# plain build link without their debug information (symbols stay, so
# profiles still name functions): a build tree carries some twenty of them at
# close to 200 MB each otherwise. Sanitizer builds keep it for their reports.
function(zorpa_lean_executable name)
  if(NOT ZORPA_SANITIZE AND NOT ZORPA_TSAN AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# zorpa_quick_start(<target>): a command-line tool that tests start thousands
# of times links as a fixed-address executable. Its code stays
# position-independent (Qt requires it), but the loader then has no relative
# relocations to apply to it at each start (some 110,000 for imgprobe, an
# eighth of its page faults). Binding stays lazy: binding every symbol at
# start (-z now) measured slower. Input sections are laid out sorted by
# name: the type information objects (.data.rel.ro._ZTI*), whose every one
# takes a relocation at start, then lie together, and the loader writes 37
# pages of imgprobe's relocated data instead of 64 (20 page faults fewer).
function(zorpa_quick_start name)
  target_link_options(${name} PRIVATE -no-pie LINKER:--sort-section=name)
endfunction()

# zorpa_static_archives(<imported target> <library name>...): links the
# imported target from the static archives lib<name>.a of its library
# folders when every one of them is there, and leaves it as it is otherwise.
# A shared library costs each start of every program its mapping, its own
# relocations and a place in the search order of every other library's
# symbol lookups. LIBS names what the archives need after them. The names
# linked statically are listed in the global property ZORPA_STATIC_ARCHIVES.
function(zorpa_static_archives target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_target_property(_type ${target} TYPE)
  set(_archives "")
  foreach(_name IN LISTS ARG_UNPARSED_ARGUMENTS)
    string(MAKE_C_IDENTIFIER "ZORPA_ARCHIVE_${_name}" _var)
    find_library(${_var} NAMES lib${_name}.a)
    if(NOT ${_var})
      message(STATUS "${target}: no lib${_name}.a, linked as a shared library")
      return()
    endif()
    list(APPEND _archives ${${_var}})
  endforeach()
  if(_type STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${_archives};${ARG_LIBS}")
  else()
    list(POP_FRONT _archives _first)
    foreach(_property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_DEBUG)
      get_target_property(_location ${target} ${_property})
      if(_location)
        set_target_properties(${target} PROPERTIES ${_property} ${_first})
      endif()
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${_archives} ${ARG_LIBS})
  endif()
  # The names linked statically, for the tests of the programs' needed lists.
  set_property(GLOBAL APPEND PROPERTY ZORPA_STATIC_ARCHIVES ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# zorpa_file_tool(<target>): a command-line tool that only reads and writes
# files, with a plain core application. It links none of the window-system
# code below the painting layer (core/WindowSystem.h answers as a program
# without a GUI application), so that, with none of the painting code it
# calls linked either, it starts without the painting library.
function(zorpa_file_tool name)
  set_target_properties(${name} PROPERTIES ZORPA_FILE_TOOL ON)
endfunction()

# zorpa_add_bench(<name> LIBS ...): one Google Benchmark executable per folder.
function(zorpa_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  zorpa_simd_flags(${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/sanitizer_defaults.cpp)
  target_compile_options(${name} PRIVATE ${ZORPA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  zorpa_lean_executable(${name})
endfunction()

# zorpa_add_fuzz_folder(<dir> LIBS ...): every <dir>/fuzz_<name>.cpp defines
# LLVMFuzzerTestOneInput for one reader. Each becomes an executable fuzz_<name>
# (with clang a libFuzzer binary, with gcc the replay main of
# tests/common/fuzz_replay_main.cpp) and a test that replays the committed
# inputs of <dir>/seeds/<name>/ and <dir>/../regressions/<format>/ through it.
function(zorpa_add_fuzz_folder dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _entries CONFIGURE_DEPENDS ${dir}/fuzz_*.cpp)
  foreach(_src IN LISTS _entries)
    get_filename_component(_name ${_src} NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" _short ${_name})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND ZORPA_LIBFUZZER)
      # libFuzzer's own main; the application object comes from
      # LLVMFuzzerInitialize (the replay main makes it otherwise).
      add_executable(${_name} ${_src} ${PROJECT_SOURCE_DIR}/tests/common/fuzz_libfuzzer_init.cpp)
      target_compile_options(${_name} PRIVATE -fsanitize=fuzzer)
      target_link_options(${_name} PRIVATE -fsanitize=fuzzer)
    else()
      add_executable(${_name} ${_src} ${PROJECT_SOURCE_DIR}/tests/common/fuzz_replay_main.cpp
        ${PROJECT_SOURCE_DIR}/tests/common/sanitizer_defaults.cpp)
    endif()
    target_compile_options(${_name} PRIVATE ${ZORPA_WARNINGS})
    target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${dir})
    target_link_libraries(${_name} PRIVATE ${ARG_LIBS})
    zorpa_lean_executable(${_name})
    add_dependencies(fuzz_replays ${_name})
    # Files that once broke a reader are kept beside the seeds as named
    # regressions (regressions/<format>/): they replay through the same entry.
    string(REGEX REPLACE "_meta$" "" _format ${_short})
    set(_inputs ${dir}/seeds/${_short})
    if(IS_DIRECTORY ${dir}/../regressions/${_format})
      list(APPEND _inputs ${dir}/../regressions/${_format})
    endif()
    add_test(NAME ${_name} COMMAND ${_name} ${_inputs})
    # Fontconfig's configuration, kept until exit, is no leak of ours (the
    # libFuzzer binaries do not carry sanitizer_defaults.cpp).
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/common/lsan-fonts.supp:fast_unwind_on_malloc=0"
      TIMEOUT 600)
  endforeach()
endfunction()
