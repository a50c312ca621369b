# log4cxx and the BSON library of the legacy MongoDB driver have no CMake
# package of their own: this makes imported targets of them when missing
# and lists in WN_EXTERNALS_MISSING what was not found. Used by the build
# and by the installed package alike.
set(WN_EXTERNALS_MISSING "")
if(NOT TARGET PkgConfig::LOG4CXX)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(LOG4CXX QUIET IMPORTED_TARGET liblog4cxx)
  endif()
  if(NOT TARGET PkgConfig::LOG4CXX)
    list(APPEND WN_EXTERNALS_MISSING "log4cxx (pkg-config liblog4cxx)")
  endif()
endif()
if(NOT TARGET wncontrols::mongoclient)
  find_library(WN_MONGOCLIENT_LIBRARY NAMES mongoclient)
  if(WN_MONGOCLIENT_LIBRARY)
    add_library(wncontrols::mongoclient UNKNOWN IMPORTED)
    set_target_properties(wncontrols::mongoclient PROPERTIES IMPORTED_LOCATION "${WN_MONGOCLIENT_LIBRARY}")
  else()
    list(APPEND WN_EXTERNALS_MISSING "the legacy MongoDB driver (libmongoclient)")
  endif()
endif()
