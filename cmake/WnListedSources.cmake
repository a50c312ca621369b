# With the source lists written out, a file that nobody lists is silently
# left out (a test that never runs, a header that is not installed). This
# fails the configure step for any source file, header or resource list
# under the checked folders that no target lists.
function(wn_check_listed_sources)
  set(listed "")
  get_property(targets GLOBAL PROPERTY WN_CHECKED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
      list(APPEND listed "${path}")
    endforeach()
  endforeach()
  set(unlisted "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE files "${PROJECT_SOURCE_DIR}/${folder}/*.h" "${PROJECT_SOURCE_DIR}/${folder}/*.cpp"
      "${PROJECT_SOURCE_DIR}/${folder}/*.qrc")
    foreach(file IN LISTS files)
      if(NOT file IN_LIST listed)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${file}")
        list(APPEND unlisted "${relative}")
      endif()
    endforeach()
  endforeach()
  if(unlisted)
    list(JOIN unlisted "\n  " text)
    message(FATAL_ERROR "Files in no CMakeLists.txt list (add each to its folder's list):\n  ${text}")
  endif()
endfunction()

# Targets whose sources count as listed.
function(wn_checked_target target)
  set_property(GLOBAL APPEND PROPERTY WN_CHECKED_TARGETS ${target})
endfunction()
