# With globbed sources, moc must also run again when a file is added to an
# existing build folder: record the source list in a file that changes only
# when the list does, and make the target's autogen step depend on it.
# Ninja runs the autogen step by its own depfile, which knows only the files
# moc read before; so a changed list also drops the step's timestamp, which
# makes the step run again.
function(wn_autogen_track_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${sources}")
  set(old_content "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old_content)
  endif()
  if(NOT old_content STREQUAL "${content}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n" @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()
