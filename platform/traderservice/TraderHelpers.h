#pragma once
// Small free helpers of the trader service: the record key splitter and the
// security classification word of an instrument.

#include "utils/WnPlatformExport.h"

#include <cstdint>

namespace gqservice {

class CInstrumentDetail;

// Joins the parts of a record key, as in a quote snapshot's key "SH|600000"
// (WN::CPriceData::getKey). No market or code holds it: the exchange client
// refuses an instrument whose code does.
inline constexpr char KEY_SPLITTER[] = "|";

// The 64-bit security classification word of an instrument: classFlags in
// the high 32 bits, securityFlags in the low 32 bits (both taken as unsigned
// 32-bit words). The field layout is described in exchangeclient/ExchangeClient.h.
WNPLATFORM_EXPORT std::uint64_t genSecu(const CInstrumentDetail& instrument);

} // namespace gqservice
