#pragma once
// Futures market rules of the trader-service data library.

#include "utils/WnPlatformExport.h"

#include <string>

namespace gqservice {

// Whether a futures market tells today's positions from earlier ones when
// they are closed (平今 and 平昨): the Shanghai futures exchange (SF) and the
// energy exchange (IN). Any other market, and any other text, gives false.
WNPLATFORM_EXPORT bool isDistinguishDay(const std::string& market);

} // namespace gqservice
