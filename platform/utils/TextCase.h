#pragma once
// Case of byte texts as the trading services send them: ASCII letters only,
// every other byte (UTF-8 sequences among them) kept as it is.

#include "utils/WnPlatformExport.h"

#include <string>

namespace utils {

WNPLATFORM_EXPORT std::string toUpper(const std::string& text);

} // namespace utils
