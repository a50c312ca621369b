#pragma once
// boost.signals2 for the libraries' public notifications. Include it through
// this header: GCC 12 reports uninitialised reads inside boost.signals2 and
// boost.function wherever a slot is connected (false positives of its
// inliner), and the warnings are silenced here for the boost code only.

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
