# cmake --install: the two libraries, their headers, the theme resources and
# the CMake package wncontrolsConfig.cmake.
include(CMakePackageConfigHelpers)

set(WN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/wncontrols)
set(WN_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/wncontrols/uiresource)

install(TARGETS wnplatform wncontrols EXPORT wncontrolsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT devel
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT devel
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(EXPORT wncontrolsTargets
  NAMESPACE wncontrols::
  DESTINATION ${WN_INSTALL_CMAKEDIR}
  COMPONENT devel)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/wncontrolsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/wncontrolsConfig.cmake
  INSTALL_DESTINATION ${WN_INSTALL_CMAKEDIR}
  PATH_VARS WN_INSTALL_RESOURCEDIR)
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/wncontrolsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/wncontrolsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/wncontrolsConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/wncontrolsExternals.cmake
  DESTINATION ${WN_INSTALL_CMAKEDIR}
  COMPONENT devel)

install(DIRECTORY
  ${PROJECT_SOURCE_DIR}/platform/uiresource/themes
  ${PROJECT_SOURCE_DIR}/platform/uiresource/images
  DESTINATION ${WN_INSTALL_RESOURCEDIR}
  COMPONENT runtime)
