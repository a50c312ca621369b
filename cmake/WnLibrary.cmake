# Helpers of the two shared libraries.

# Adds exported headers to a library: they go to its sources (so that moc
# sees them) and are installed under include/<target>/<folder>/, the include
# folder that the installed target carries.
function(wn_library_headers target folder dir)
  list(TRANSFORM ARGN PREPEND "${dir}/" OUTPUT_VARIABLE headers)
  target_sources(${target} PRIVATE ${headers})
  install(FILES ${headers}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target}/${folder}
    COMPONENT devel)
endfunction()

# A versioned shared library with a SONAME, whose installed copy finds the
# other one beside it.
function(wn_library_version target)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
endfunction()
