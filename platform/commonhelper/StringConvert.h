#pragma once
#include <QString>

#include <string>

namespace QY {
// A std::string of UTF-8 bytes as a QString.
QString sToQs(const std::string& text);
// A std::string of GBK bytes (the encoding of older peers) as a QString.
QString sToQsGBK(const std::string& text);
} // namespace QY
