# Options and build settings. Tests, benchmarks and the tool are on by
# default only when Borvale is the top-level project, and tests and
# benchmarks only when what they need is installed; a project that adds
# Borvale with add_subdirectory or FetchContent builds just the library, with
# its own build type and compiler settings.
include(GNUInstallDirs)

# The first configure of a top-level build picks the default from what it
# finds; an explicit -DBORVALE_BUILD_<X>=ON always wins, and then a missing
# dependency fails the configure.
set(BORVALE_TESTS_DEFAULT OFF)
set(BORVALE_BENCHMARKS_DEFAULT OFF)
set(BORVALE_PYTHON_DEFAULT OFF)
if(PROJECT_IS_TOP_LEVEL)
  if(NOT DEFINED CACHE{BORVALE_BUILD_TESTS})
    find_package(GTest QUIET)
    find_package(fmt QUIET)
    find_program(BORVALE_TEST_PYTHON NAMES python3)
    if(GTest_FOUND AND fmt_FOUND AND BORVALE_TEST_PYTHON AND NOT BUILD_SHARED_LIBS)
      set(BORVALE_TESTS_DEFAULT ON)
    else()
      message(STATUS "Borvale: tests off (they need GoogleTest, fmt, python3 and a static library)")
    endif()
  endif()
  if(NOT DEFINED CACHE{BORVALE_BUILD_BENCHMARKS})
    find_package(benchmark QUIET)
    find_path(BORVALE_BID_INCLUDE_DIR bid_functions.h)
    find_library(BORVALE_BID_LIBRARY NAMES bidgcc000)
    if(benchmark_FOUND AND BORVALE_BID_INCLUDE_DIR AND BORVALE_BID_LIBRARY)
      set(BORVALE_BENCHMARKS_DEFAULT ON)
    else()
      message(STATUS "Borvale: benchmarks off (they need Google Benchmark and libintelrdfpmath)")
    endif()
  endif()
  # The Python package needs pybind11 and the development files of the
  # interpreter it is for: the system's /usr/bin/python3 unless
  # Python_EXECUTABLE names another (not whichever python3 comes first on the
  # PATH). ThreadSanitizer leaves it out: it must instrument the whole
  # process; under AddressSanitizer its tests load the sanitizer's runtime
  # into the interpreter (python/CMakeLists.txt).
  if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python interpreter the package is built for")
  endif()
  if(NOT DEFINED CACHE{BORVALE_PYTHON})
    find_package(Python 3.9 QUIET COMPONENTS Interpreter Development.Module)
    find_package(pybind11 2.10 CONFIG QUIET)
    if(Python_FOUND AND pybind11_FOUND AND NOT BORVALE_SANITIZE MATCHES "thread")
      set(BORVALE_PYTHON_DEFAULT ON)
    else()
      message(STATUS "Borvale: Python package off (it needs pybind11 and Python's development files, no ThreadSanitizer)")
    endif()
  endif()
endif()

option(BORVALE_BUILD_TESTS "Build the tests (needs GoogleTest, fmt and python3)" ${BORVALE_TESTS_DEFAULT})
option(BORVALE_BUILD_BENCHMARKS "Build the benchmarks (needs Google Benchmark and libintelrdfpmath)"
  ${BORVALE_BENCHMARKS_DEFAULT})
option(BORVALE_BUILD_TOOLS "Build the borvale command-line tool" ${PROJECT_IS_TOP_LEVEL})
option(BORVALE_PYTHON "Build the Python package borvale (needs pybind11 and Python's development files)"
  ${BORVALE_PYTHON_DEFAULT})
option(BORVALE_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
option(BORVALE_BUILD_DOCS "Add the docs target: the reference documentation (needs Doxygen)" ${PROJECT_IS_TOP_LEVEL})
option(BORVALE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
set(BORVALE_SANITIZE "" CACHE STRING "Sanitizers for every target: e.g. address,undefined or thread")
# A one-shot conversion spends as long in the loader's relocation of the
# shared libstdc++ as in converting; the tool over the static library takes
# it in statically (and starts in about two thirds of the time). Off for the
# shared library, whose callers share one libstdc++ with it, and under the
# sanitizers, whose runtimes replace operator new.
if(NOT BUILD_SHARED_LIBS AND NOT BORVALE_SANITIZE AND NOT BORVALE_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(BORVALE_TOOL_STATIC_RUNTIME_DEFAULT ON)
else()
  set(BORVALE_TOOL_STATIC_RUNTIME_DEFAULT OFF)
endif()
option(BORVALE_TOOL_STATIC_RUNTIME "Link the borvale tool with the static libstdc++ and libgcc"
  ${BORVALE_TOOL_STATIC_RUNTIME_DEFAULT})

# The tests reach into the library's internals, which a shared library hides.
if(BORVALE_BUILD_TESTS AND BUILD_SHARED_LIBS)
  message(FATAL_ERROR "BORVALE_BUILD_TESTS needs the static library: configure without BUILD_SHARED_LIBS=ON")
endif()

# A build type of our own only for a top-level, single-configuration build.
if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

if(BORVALE_SANITIZE)
  add_compile_options(-fsanitize=${BORVALE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${BORVALE_SANITIZE})
endif()

# The fuzz targets need coverage feedback from the library and the tool's
# code as well as from their own; only the targets themselves link libFuzzer's
# main (fuzz/CMakeLists.txt adds -fsanitize=fuzzer there).
if(BORVALE_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BORVALE_BUILD_FUZZERS needs clang (libFuzzer); configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(borvale_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BORVALE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The unit tables are computed by the compiler from the declarations
# (units/BVUnits.def), and the budgets for one constant evaluation are short
# of them: clang's is about a million steps (a table of forty rows takes
# four), GCC's 2^25 operations (evaluating every declaration at once takes
# about ten times that).
function(borvale_allow_unit_tables target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fconstexpr-steps=1000000000)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fconstexpr-ops-limit=4294967296)
  endif()
endfunction()
