#pragma once
// The export macros of the control library, which is built with hidden
// visibility: only what carries a macro can be reached from outside, as on a
// Windows DLL build.
//
// WNCONTROLS_EXPORT: every class and free function of a header in include/.
// WNCONTROLS_AUTOTEST_EXPORT: an internal class (its header under src/) that
// the tests reach; exported only in a build with WN_EXPORT_INTERNALS, as Qt's
// Q_AUTOTEST_EXPORT in a developer build.

#include <QtGlobal>

#if defined(WNCONTROLS_BUILDING)
#define WNCONTROLS_EXPORT Q_DECL_EXPORT
#else
#define WNCONTROLS_EXPORT Q_DECL_IMPORT
#endif

#if defined(WN_BUILD_INTERNAL)
#define WNCONTROLS_AUTOTEST_EXPORT WNCONTROLS_EXPORT
#else
#define WNCONTROLS_AUTOTEST_EXPORT
#endif
