# Every target of the project: warnings on, and its sources count as listed.
function(wn_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-unused-parameter)
  wn_checked_target(${target})
endfunction()
