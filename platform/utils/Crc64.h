#pragma once
#include "utils/WnPlatformExport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// CRC-64/XZ (ECMA-182 polynomial 0x42F0E1EBA9EA3693, reflected, initial and
// final value all ones). The running form chains: crc64(crc64(0, a), b) equals
// crc64(0, a + b), and crc64(0, "123456789", 9) is 0x995DC9BBDF1939FA.
WNPLATFORM_EXPORT std::uint64_t crc64(std::uint64_t crc, const void* bytes, std::size_t length);

namespace utils {
// A stable 64-bit hash of a text (FNV-1a); record keys hash through it.
WNPLATFORM_EXPORT std::uint64_t hash(const char* text, std::size_t length);
inline std::uint64_t hash(const std::string_view text) { return hash(text.data(), text.size()); }
} // namespace utils
