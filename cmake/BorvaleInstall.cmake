# Install rules: headers, the library, the tool (with its manual page and
# shell completions), the Python package, a CMake package
# (find_package(Borvale 1.0) -> Borvale::borvale) and a pkg-config file.
# Projects that pull Borvale in with add_subdirectory or FetchContent get
# none of this unless they ask for it with -DBORVALE_INSTALL=ON.
#
# The static and the shared library install side by side into one prefix:
# each has its own targets file (BorvaleStaticTargets.cmake,
# BorvaleSharedTargets.cmake), and everything else they install is the same.
option(BORVALE_INSTALL "Generate the install rules" ${PROJECT_IS_TOP_LEVEL})
if(NOT BORVALE_INSTALL)
  return()
endif()

include(CMakePackageConfigHelpers)

set(BORVALE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Borvale)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/borvale ${BORVALE_GENERATED_DIR}/include/borvale
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT Borvale_Development
  FILES_MATCHING PATTERN "*.h")

install(TARGETS borvale EXPORT BorvaleTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Borvale_Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Borvale_Runtime
          NAMELINK_COMPONENT Borvale_Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Borvale_Runtime
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The dated exchange-rate report of last resort (BVCurrencyRateSources), in
# the data folder the package names as Borvale_DATA_DIR.
install(FILES ${BORVALE_SHIPPED_REPORT} DESTINATION ${BORVALE_INSTALL_DATA_DIR} COMPONENT Borvale_Runtime)

if(TARGET borvale_tool)
  install(TARGETS borvale_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Borvale_Runtime)
  # Its manual page and shell completions, where man and the shells look.
  install(FILES ${PROJECT_SOURCE_DIR}/tools/doc/borvale.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT Borvale_Runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/borvale.bash RENAME borvale
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT Borvale_Runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/_borvale DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
    COMPONENT Borvale_Runtime)
endif()

# The Python package, into the interpreter's directory for packages under the
# prefix (BORVALE_PYTHON_INSTALL_DIR): the extension module carries the
# library inside it.
if(TARGET borvale_python)
  install(TARGETS borvale_python LIBRARY DESTINATION ${BORVALE_PYTHON_INSTALL_DIR}/borvale COMPONENT Borvale_Python)
  install(FILES ${BORVALE_PYTHON_FILES} DESTINATION ${BORVALE_PYTHON_INSTALL_DIR}/borvale COMPONENT Borvale_Python)
endif()

if(BORVALE_LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  set(BORVALE_TARGETS_FILE BorvaleSharedTargets.cmake)
else()
  set(BORVALE_TARGETS_FILE BorvaleStaticTargets.cmake)
endif()
install(EXPORT BorvaleTargets
  NAMESPACE Borvale::
  FILE ${BORVALE_TARGETS_FILE}
  DESTINATION ${BORVALE_CMAKE_DIR}
  COMPONENT Borvale_Development)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/templates/BorvaleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/BorvaleConfig.cmake
  INSTALL_DESTINATION ${BORVALE_CMAKE_DIR}
  PATH_VARS BORVALE_INSTALL_DATA_DIR)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/BorvaleConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/BorvaleConfig.cmake
    ${PROJECT_BINARY_DIR}/BorvaleConfigVersion.cmake
  DESTINATION ${BORVALE_CMAKE_DIR}
  COMPONENT Borvale_Development)

# pkg-config: the files are written when they are installed, with the
# prefix of that install (`cmake --install --prefix` included) normalised, so
# pkg-config prints plain paths (-I/opt/borvale/include). A tree moved
# elsewhere afterwards is found with `pkg-config --define-prefix` or
# `--define-variable=prefix=<its place>`. A consumer of the static library
# adds -pthread with `pkg-config --static`; `pkg-config --variable=pkgdatadir
# borvale` is the data folder. borvale-format.pc is borvale/format.h's:
# Borvale and fmt.
foreach(dir LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(BORVALE_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(BORVALE_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
# What a static library needs linked beside it: threads, and the loader's
# dlopen where it is a library of its own.
set(BORVALE_PC_PRIVATE_LIBS "-pthread")
foreach(lib IN LISTS CMAKE_DL_LIBS)
  string(APPEND BORVALE_PC_PRIVATE_LIBS " -l${lib}")
endforeach()
# The prefix itself is left for the install step to fill in.
set(BORVALE_PC_PREFIX "@BORVALE_INSTALLED_PREFIX@")
foreach(pc borvale borvale-format)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc.in @ONLY)
  install(CODE "
    cmake_path(SET BORVALE_INSTALLED_PREFIX NORMALIZE \"\${CMAKE_INSTALL_PREFIX}\")
    string(REGEX REPLACE \"(.)/$\" \"\\\\1\" BORVALE_INSTALLED_PREFIX \"\${BORVALE_INSTALLED_PREFIX}\")  # no trailing slash
    configure_file(\"${PROJECT_BINARY_DIR}/${pc}.pc.in\" \"${PROJECT_BINARY_DIR}/installed/${pc}.pc\" @ONLY)
    file(INSTALL \"${PROJECT_BINARY_DIR}/installed/${pc}.pc\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  " COMPONENT Borvale_Development)
endforeach()
