#pragma once
// Whole-file reads of the utility library.

#include "utils/WnPlatformExport.h"

#include <string>

namespace utils {

class WNPLATFORM_EXPORT FileHelper
{
public:
    // Reads the whole file at path (in the local 8-bit encoding) into out,
    // byte for byte. False, with out emptied, when the file cannot be read
    // (missing, a folder, no right to read it).
    static bool open(const std::string& path, std::string& out);
};

} // namespace utils
