#pragma once
// Lot sizes and volume unit texts of the trader-service configuration
// library, by instrument kind (see exchangeclient/ExchangeClient.h). Every
// helper may be called from any thread.

#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {

class CInstrumentDetail;

// The shares (or bonds, contracts) in one lot of an instrument: 100 for
// stocks, funds and Hong Kong connect and national equities stocks, 10 for
// bonds, 1 for futures, options and gold. A code the exchange client does not
// know gives 100 when its pattern is an A-share, B-share or Shanghai
// subscription code and 0 (no lot known) otherwise. kind 0 asks for the lot
// of an ordinary order, the only lot known here.
WNPLATFORM_EXPORT int getStockTradeUnit(const std::string& market, const std::string& code, int kind);

// The unit a volume of an instrument is counted in: "股" for stocks, "份"
// for funds, "张" for bonds and stock options, "手" for futures, futures
// options and gold contracts; empty for indices and interbank bonds. Without an
// instrument it is looked up by market and code, and an unknown code is
// counted as getStockTradeUnit counts it ("股" or empty). The
// operation type (-1 for none) leaves the unit as it is here.
WNPLATFORM_EXPORT std::string getStockUnit(const std::string& market, const std::string& code,
                         const boost::shared_ptr<CInstrumentDetail>& instrument, int operation);

} // namespace gqservice
