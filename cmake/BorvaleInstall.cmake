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

# pkg-config: the prefix is found from the .pc file's own place, so the file
# stays right when the tree is installed with `cmake --install --prefix` or
# moved. A consumer of the static library adds -pthread with
# `pkg-config --static`; `pkg-config --variable=pkgdatadir borvale` is the
# data folder.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(BORVALE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  # One "/.." per component of <libdir>/pkgconfig.
  string(REGEX REPLACE "[^/]+" ".." BORVALE_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  set(BORVALE_PC_PREFIX "\${pcfiledir}/${BORVALE_PC_UP}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(BORVALE_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(BORVALE_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(BORVALE_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(BORVALE_PC_LIBDIR "\${exec_prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(BORVALE_PC_DATADIR "${CMAKE_INSTALL_DATADIR}")
else()
  set(BORVALE_PC_DATADIR "\${prefix}/${CMAKE_INSTALL_DATADIR}")
endif()
# What a static library needs linked beside it: threads, and the loader's
# dlopen where it is a library of its own.
set(BORVALE_PC_PRIVATE_LIBS "-pthread")
foreach(lib IN LISTS CMAKE_DL_LIBS)
  string(APPEND BORVALE_PC_PRIVATE_LIBS " -l${lib}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/borvale.pc.in
  ${PROJECT_BINARY_DIR}/borvale.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/borvale.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Borvale_Development)
