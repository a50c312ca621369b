/*
 * Computes a table-driven CRC-64 and, separately, an FNV-1a text hash. The table is built at
 * compile time, so neither needs any set-up.
 */
#include "utils/Crc64.h"

#include <array>

namespace {
constexpr std::uint64_t kReflectedPoly = 0xC96C5795D7870F42ULL;

constexpr std::array<std::uint64_t, 256> makeTable()
{
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ kReflectedPoly : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kTable = makeTable();
} // namespace

std::uint64_t crc64(std::uint64_t crc, const void* bytes, std::size_t length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    // Undoes the closing inversion of the previous call, which lets calls chain; a crc of 0
    // becomes all ones.
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i)
        crc = kTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

namespace utils {
std::uint64_t hash(const char* text, std::size_t length)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < length; ++i) {
        // Where char is signed, the cast keeps bytes from 0x80 up from spreading into the upper
        // bits.
        h ^= static_cast<unsigned char>(text[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}
} // namespace utils
