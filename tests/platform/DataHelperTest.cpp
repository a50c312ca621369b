/*
 * Checks that options are recognised as calls or puts from the instrument data, and that a keyed
 * sum follows its updates. The first two tests look instruments up through an exchange client and
 * pass them to DataHelper::isCallCode(). The last one works on the sum container alone.
 */
#include "traderservice/DataHelper.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/StringMapSum.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <climits>

TEST(DataHelper, CallsArePutsAreAsTheExchangeListsThem)
{
    WN::CExchangeClient client;
    struct Case {
        const char* what;
        const char* code;
        bool call;
    } cases[] = {
        {"a 50ETF call", "SO10007101", true},
        {"a 50ETF put", "SO10007151", false},
        {"an adjusted call", "SO10007190", true},
        {"a futures-option call", "DCm2409-C-3350", true},
        {"a futures-option put", "DCm2409-P-3350", false},
        {"the underlying", "SH510050", false},
        {"an unknown code", "SO99999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An unknown code must also be answered with false, so callers need no check of their own
        // before asking.
        EXPECT_EQ(gqservice::DataHelper::isCallCode(client.getInstrument(QString::fromLatin1(c.code))), c.call);
    }
    // Every option of the shipped file says which it is.
    for (const auto& detail : client.getInstruments()) {
        // A positive strike price is what marks an instrument as an option here.
        if (detail->strikePrice > 0) {
            EXPECT_TRUE(detail->callPut == 'C' || detail->callPut == 'P') << detail->key();
        }
    }
}

// The right must be exactly "C" or "P"; a lower-case "c" and "CALL" load as 0, and the instrument
// is still kept.
TEST(DataHelper, ARightTheFileDoesNotKnowIsNoCall)
{
    WN::CExchangeClient client;
    ASSERT_TRUE(client.loadData(R"({"instruments": [
        {"kind": "option", "market": "SO", "stockCode": "1", "callPut": "c", "strikePrice": 2.5},
        {"kind": "option", "market": "SO", "stockCode": "2", "callPut": "CALL", "strikePrice": 2.5}]})"));
    for (const char* code : {"SO1", "SO2"}) {
        SCOPED_TRACE(code);
        const auto detail = client.getInstrument(QString::fromLatin1(code));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->callPut, 0);
        EXPECT_FALSE(gqservice::DataHelper::isCallCode(detail));
    }
}

TEST(StringMapSum, UpdateSetsAKeysValueAndTheSumFollows)
{
    utils::TStringMapSum<int> sum;
    EXPECT_EQ(sum.sum(), 0);
    // Needs more than 32 bits, so a container that narrowed its keys would alter it.
    const std::uint64_t bigKey = 0xF00DCAFEDEADBEEFull; // 64-bit account hashes
    sum.update(bigKey, 5);
    sum.update(2, 2);
    sum.update(3, -3);
    EXPECT_EQ(sum.sum(), 4);
    sum.update(bigKey, 1); // replaces, does not add
    // Replacing 5 by 1 gives 1 + 2 - 3 = 0. Three keys remain, so a zero sum does not mean an
    // empty container.
    EXPECT_EQ(sum.sum(), 0);
    EXPECT_EQ(sum.count(), 3);
    sum.clear();
    EXPECT_TRUE(sum.isEmpty());
    EXPECT_EQ(sum.sum(), 0);
}
