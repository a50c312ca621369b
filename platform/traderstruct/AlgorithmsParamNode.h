#pragma once
// One entry of an algorithm's help: a name shown in bold, the key of a
// picture shown under it (empty: none) and its description. All UTF-8.

#include <string>

namespace gqservice {

struct CAlgorithmsParamNode {
    std::string paramName;
    std::string paramImageKey;
    std::string paramText;
};

} // namespace gqservice
