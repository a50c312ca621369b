#pragma once
#include <QtGlobal>

#if defined(WNCONTROLS_BUILDING)
#define WNCONTROLS_EXPORT Q_DECL_EXPORT
#else
#define WNCONTROLS_EXPORT Q_DECL_IMPORT
#endif
