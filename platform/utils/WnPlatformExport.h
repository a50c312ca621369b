#pragma once
// The export macro of the stand-in library: every class and free function
// that a header here declares for others carries WNPLATFORM_EXPORT (the
// library is built with hidden visibility, as a Windows DLL exports only
// what is marked). Templates are defined in their headers and need none,
// except a template whose static data must be one object in the whole
// process: it carries WNPLATFORM_TEMPLATE_VISIBLE.

#include <QtGlobal>

#if defined(WNPLATFORM_BUILDING)
#define WNPLATFORM_EXPORT Q_DECL_EXPORT
#else
#define WNPLATFORM_EXPORT Q_DECL_IMPORT
#endif

#if defined(Q_CC_GNU) || defined(Q_CC_CLANG)
#define WNPLATFORM_TEMPLATE_VISIBLE __attribute__((visibility("default")))
#else
#define WNPLATFORM_TEMPLATE_VISIBLE
#endif
