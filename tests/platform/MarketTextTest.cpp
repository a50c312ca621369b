/*
 * Compares market display names and instrument display names with fixed texts. For NQ and NEEQ the
 * market name depends on the instrument's neeqLayer, and for NQ a non-empty long name replaces the
 * name passed in; in the SH rows the instrument changes neither text. Both tests get their
 * instruments from one helper that builds a new object per call, so no case can affect the next.
 */
#include "env/MarketText.h"

#include "exchangeclient/InstrumentDetail.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

boost::shared_ptr<gqservice::CInstrumentDetail> instrument(const std::string& market, int layer,
                                                           const std::string& longName)
{
    auto detail = boost::make_shared<gqservice::CInstrumentDetail>();
    detail->market = market;
    detail->stockCode = "430017";
    detail->instrumentName = "星昊医药";
    detail->neeqLayer = layer;
    detail->longName = longName;
    return detail;
}

TEST(MarketText, MarketIdsNameTheNationalEquitiesLayer)
{
    const struct {
        const char* what;
        const char* market;
        int layer; // -1 for no instrument
        const char* expected;
    } cases[] = {
        {"innovation layer", "NQ", 1, "股转创新层"},
        {"basic layer", "NQ", 2, "股转基础层"},
        {"Beijing layer", "NQ", 3, "北交所"},
        {"the long name", "NEEQ", 1, "股转创新层"},
        {"no layer", "NQ", 0, "股转系统"},
        {"no instrument", "NEEQ", -1, "股转系统"},
        {"another market", "SH", 1, "上交所"},
        {"an unknown market", "XX", -1, "XX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer 0 still yields an instrument, so "no layer" and "no instrument" are separate
        // inputs that must end in the same text.
        const auto detail = c.layer < 0 ? nullptr : instrument(c.market, c.layer, "");
        EXPECT_EQ(WN::kvMarketIdToString(c.market, detail), c.expected);
    }
}

TEST(MarketText, NationalEquitiesNamesAreFullNames)
{
    EXPECT_EQ(WN::kvMarketNameToString("星昊医药", instrument("NQ", 1, "北京星昊医药股份有限公司")),
              "北京星昊医药股份有限公司");
    EXPECT_EQ(WN::kvMarketNameToString("星昊医药", instrument("NQ", 1, "")), "星昊医药");
    EXPECT_EQ(WN::kvMarketNameToString("浦发银行", instrument("SH", 0, "上海浦东发展银行股份有限公司")), "浦发银行");
    EXPECT_EQ(WN::kvMarketNameToString("星昊医药", nullptr), "星昊医药");
}

} // namespace
