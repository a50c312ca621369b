#pragma once
// The option chains the T-board tests load: 50ETF options of June and July
// 2024 (with an adjusted twin, strikes that round badly, a strike only July
// lists and a call without its put) and soybean-meal options.

#include "marketviews/TBoardManagerTable.h"

#include "support/RecordingHost.h"

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QMap>
#include <QStringList>

#include <memory>

namespace wntest {

inline const char* const kTBoardInstruments = R"({
    "instruments": [
        {"kind": "etf", "market": "SH", "stockCode": "510050", "instrumentName": "50ETF", "priceTick": 0.001},
        {"kind": "option", "market": "SO", "stockCode": "10000001", "instrumentName": "50ETF购6月2900", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.081, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 2.9},
        {"kind": "option", "market": "SO", "stockCode": "10000002", "instrumentName": "50ETF沽6月2900", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.021, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 2.9},
        {"kind": "option", "market": "SO", "stockCode": "10000003", "instrumentName": "50ETF购6月2950", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.052, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 2.95},
        {"kind": "option", "market": "SO", "stockCode": "10000004", "instrumentName": "50ETF沽6月2950", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.043, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 2.95},
        {"kind": "option", "market": "SO", "stockCode": "10000005", "instrumentName": "50ETF购6月2950A", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.050, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 2.95},
        {"kind": "option", "market": "SO", "stockCode": "10000006", "instrumentName": "50ETF沽6月2950A", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.045, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 2.95},
        {"kind": "option", "market": "SO", "stockCode": "10000007", "instrumentName": "50ETF购6月3000", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.031, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 3.0},
        {"kind": "option", "market": "SO", "stockCode": "10000008", "instrumentName": "50ETF沽6月3000", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.072, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 3.0},
        {"kind": "option", "market": "SO", "stockCode": "10000009", "instrumentName": "50ETF购6月3050", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.019, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 3.05},
        {"kind": "option", "market": "SO", "stockCode": "10000011", "instrumentName": "50ETF购7月2900", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.101, "expireDate": "20240724", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 2.9},
        {"kind": "option", "market": "SO", "stockCode": "10000012", "instrumentName": "50ETF沽7月2900", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.041, "expireDate": "20240724", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 2.9},
        {"kind": "option", "market": "SO", "stockCode": "10000013", "instrumentName": "50ETF购7月3100", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.021, "expireDate": "20240724", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 3.1},
        {"kind": "option", "market": "SO", "stockCode": "10000014", "instrumentName": "50ETF沽7月3100", "productId": "510050", "priceTick": 0.0001, "basePrice": 0.171, "expireDate": "20240724", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "P", "strikePrice": 3.1},
        {"kind": "option", "market": "SO", "stockCode": "10000021", "instrumentName": "50ETF购6月2010", "productId": "510050", "priceTick": 0.0001, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 2.01},
        {"kind": "option", "market": "SO", "stockCode": "10000022", "instrumentName": "50ETF购6月1005", "productId": "510050", "priceTick": 0.0001, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 1.005},
        {"kind": "option", "market": "SO", "stockCode": "10000023", "instrumentName": "50ETF购6月1000", "productId": "510050", "priceTick": 0.0001, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 1.0},
        {"kind": "option", "market": "SO", "stockCode": "10000024", "instrumentName": "50ETF购6月1001", "productId": "510050", "priceTick": 0.0001, "expireDate": "20240626", "underlyingMarket": "SH", "underlyingCode": "510050", "callPut": "C", "strikePrice": 1.001},
        {"kind": "future", "market": "DC", "stockCode": "m2409", "instrumentName": "豆粕2409", "productId": "m", "priceTick": 1},
        {"kind": "futureOption", "market": "DC", "stockCode": "m2409-C-3500", "instrumentName": "豆粕2409购3500", "productId": "m_o", "priceTick": 0.5, "expireDate": "20240807", "underlyingMarket": "DC", "underlyingCode": "m2409", "callPut": "C", "strikePrice": 3500.0},
        {"kind": "futureOption", "market": "DC", "stockCode": "m2409-P-3500", "instrumentName": "豆粕2409沽3500", "productId": "m_o", "priceTick": 0.5, "expireDate": "20240807", "underlyingMarket": "DC", "underlyingCode": "m2409", "callPut": "P", "strikePrice": 3500.0}
    ]})";

// June and July 50ETF: 2900, 2950, 2950A, 3000 and a 3050 call in June,
// 2900 and 3100 in July.
inline QMap<QString, QStringList> etfChain()
{
    return {{QStringLiteral("20240626"),
             {"SO10000001", "SO10000002", "SO10000003", "SO10000004", "SO10000005", "SO10000006", "SO10000007",
              "SO10000008", "SO10000009"}},
            {QStringLiteral("20240724"), {"SO10000011", "SO10000012", "SO10000013", "SO10000014"}}};
}

inline QMap<QString, QString> etfUnderlyings()
{
    return {{QStringLiteral("20240626"), QStringLiteral("SH510050")},
            {QStringLiteral("20240724"), QStringLiteral("SH510050")}};
}

// The exchange client of the chains, a stopped quote client over it, and a
// recording host with a T-board grid in it, loaded as the panel loads it.
class CTBoardHarness
{
public:
    explicit CTBoardHarness(bool requestQuotes = false)
    {
        auto* exchange = new WN::CExchangeClient;
        exchange->loadData(kTBoardInstruments);
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        utils::CManualSingletonT<WN::CQuoteClient>::setInstance(new WN::CQuoteClient(exchange));
        host.resize(900, 420);
        table = new WN::CTBoardManagerTable(requestQuotes, &host);
        table->setGeometry(0, 0, 900, 420);
    }
    ~CTBoardHarness()
    {
        delete table;
        utils::CManualSingletonT<WN::CQuoteClient>::reset();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        QY::CUiResource::instance()->setTheme(QStringLiteral("light"));
    }
    CTBoardHarness(const CTBoardHarness&) = delete;
    CTBoardHarness& operator=(const CTBoardHarness&) = delete;

    void loadEtf(int mode = WN::CTBoardManagerTable::ModeContractName)
    {
        table->setDisplayMode(mode);
        table->setTraderType(gqservice::KvTraderStockOption);
        table->setExpiryUnderlyings(etfUnderlyings());
        table->loadUnderlying(QStringLiteral("510050"), etfChain());
    }
    // The row of a strike text; -1 for none.
    int rowOf(const QString& strikeText) const
    {
        const auto rows = table->strikeRows();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
            if (it->strikeText == strikeText)
                return it.key();
        return -1;
    }

    CRecordingHost host;
    WN::CTBoardManagerTable* table = nullptr;
};

} // namespace wntest
