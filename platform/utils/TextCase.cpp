#include "utils/TextCase.h"

namespace utils {

std::string toUpper(const std::string& text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

} // namespace utils
