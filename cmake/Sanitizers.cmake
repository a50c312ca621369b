if(WN_SANITIZE)
  set(_wn_san_flags "-fsanitize=${WN_SANITIZE}" -fno-omit-frame-pointer -g)
  if(WN_SANITIZE MATCHES "undefined")
    list(APPEND _wn_san_flags -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${_wn_san_flags})
  add_link_options("-fsanitize=${WN_SANITIZE}")
  if(WN_SANITIZE STREQUAL "thread")
    # ThreadSanitizer does not model asio's extra fences around handlers
    # (GCC warns at every use); the queue's own locks order the handlers.
    add_compile_definitions(BOOST_ASIO_DISABLE_FENCED_BLOCK)
  endif()
  message(STATUS "Sanitizers: ${WN_SANITIZE}")
endif()

# The sanitizer options and suppressions of tests/, baked into every
# executable of a sanitized build.
add_library(wnsanitizeroptions OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/sanitizer/SanitizerOptions.cpp)
target_compile_definitions(wnsanitizeroptions PRIVATE
  "WN_SUPPRESSIONS_DIR=\"${PROJECT_SOURCE_DIR}/tests\"")
wn_checked_target(wnsanitizeroptions)

function(wn_sanitizer_options target)
  if(WN_SANITIZE)
    target_link_libraries(${target} PRIVATE wnsanitizeroptions)
  endif()
endfunction()
