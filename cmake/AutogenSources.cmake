# With globbed sources, moc must also run again when a file is added to an
# existing build folder. The autogen step depends on the files moc saw last
# time only, so a new header with Q_OBJECT would be missed: when a target's
# source list changes, drop its autogen stamp so that the step runs again.
function(wn_autogen_track_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${sources}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
