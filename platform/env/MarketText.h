#pragma once
// Market and instrument texts of the environment library, as the terminal
// shows them (UTF-8). Markets may be given as their two letters or their
// long names ("NEEQ", utils::marketCode). Any thread may call them.

#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {
class CInstrumentDetail;
} // namespace gqservice

namespace WN {

// The text of a market id: for the national equities exchange the layer of
// the instrument when it has one ("股转创新层", "股转基础层", "北交所"), else the
// market's name (getMarketName, "股转系统"); the instrument may be null.
WNPLATFORM_EXPORT std::string kvMarketIdToString(const std::string& market,
                               const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument);
// The name an instrument of the national equities exchange shows: its full
// name when it has one, else the name given; the name given for any other
// instrument, or without one.
WNPLATFORM_EXPORT std::string kvMarketNameToString(const std::string& name,
                                 const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument);

} // namespace WN
