#pragma once
#include "utils/WnPlatformExport.h"

#include <QString>

#include <string>

namespace QY {
// A std::string of UTF-8 bytes as a QString.
WNPLATFORM_EXPORT QString sToQs(const std::string& text);
// A std::string of GBK bytes (the encoding of older peers) as a QString.
WNPLATFORM_EXPORT QString sToQsGBK(const std::string& text);
} // namespace QY
