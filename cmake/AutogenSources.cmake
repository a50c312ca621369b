# With globbed sources, moc must also run again when a file is added to an
# existing build folder: record the source list in a file that changes only
# when the list does, and make the target's autogen step depend on it.
function(wn_autogen_track_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${sources}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n" @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()
