// Options baked into every test executable, so that a test behaves the same
// under ctest, a debugger or a plain shell.
#ifndef WN_SUPPRESSIONS_DIR
#define WN_SUPPRESSIONS_DIR "."
#endif

extern "C" {
__attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    // Full malloc stacks, so that the leak suppressions can match frames
    // inside system libraries; freed memory scribbled over, so that a use
    // after free inside Qt (which reads through the freed object's private
    // part) fails at once rather than reading stale but plausible values.
    return "detect_leaks=1:fast_unwind_on_malloc=0:detect_odr_violation=0:max_free_fill_size=4096:free_fill_byte=190";
}
__attribute__((used, visibility("default"))) const char* __lsan_default_options()
{
    return "suppressions=" WN_SUPPRESSIONS_DIR "/lsan.supp:print_suppressions=0";
}
__attribute__((used, visibility("default"))) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1:suppressions=" WN_SUPPRESSIONS_DIR "/ubsan.supp";
}
__attribute__((used, visibility("default"))) const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1:suppressions=" WN_SUPPRESSIONS_DIR "/tsan.supp";
}
}
