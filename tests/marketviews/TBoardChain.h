/*
 * Gives the T-board tests fixed instruments, a grid to load them into, user accounts with their
 * records, and ways to wait for background work. A test builds CTBoardHarness, which installs the
 * exchange and quote clients in process-wide holders, then calls loadEtf() to hand the chain to
 * the table; CTBoardAccounts fills the shared user configuration and data centre beside it.
 * Changes put into the centre pass its delivery, the common strand and the GUI event queue, and
 * settle() waits for these in that order. Both fixtures undo their global state on destruction, so
 * one of each may live at a time.
 */
#pragma once
// The option chains the T-board tests load: 50ETF options of June and July
// 2024 (with an adjusted twin, strikes that round badly, a strike only July
// lists and a call without its put) and soybean-meal options.

#include "marketviews/TBoardManagerTable.h"

#include "support/RecordingHost.h"

#include "exchangeclient/ExchangeClient.h"
#include "net/RPCEngine.h"
#include "quoteclient/QuoteClient.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QMap>
#include <QStringList>

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace wntest {

// Strike 2.95 appears twice in June, as the pair 10000003/10000004 and the pair 10000005/10000006
// whose names end in A, so a strike alone does not identify an option. Codes 10000021 to 10000024
// are known to the exchange client but absent from etfChain(); a test that wants them has to list
// them in a chain of its own.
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
    // Keys repeat each option's expireDate, and entries are market plus stockCode, so "SO" and
    // "10000001" give "SO10000001". June holds five calls (1, 3, 5, 7 and 9) and four puts; tests
    // multiply by these counts when they check column sums, so another June call changes their
    // expected totals.
    return {{QStringLiteral("20240626"),
             {"SO10000001", "SO10000002", "SO10000003", "SO10000004", "SO10000005", "SO10000006", "SO10000007",
              "SO10000008", "SO10000009"}},
            {QStringLiteral("20240724"), {"SO10000011", "SO10000012", "SO10000013", "SO10000014"}}};
}

inline QMap<QString, QString> etfUnderlyings()
{
    // An entry is needed for each expiry in etfChain(), under the same key.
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
        // The quote client is built over this very exchange pointer, so the exchange must exist
        // and hold its instruments first. Both are in their holders before the table is
        // constructed.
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
        // The table goes first, while both clients are still installed, and the quote client goes
        // before the exchange it was built on. A test that has already deleted the table must have
        // set the pointer to null, which makes this delete do nothing.
        delete table;
        utils::CManualSingletonT<WN::CQuoteClient>::reset();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        // The theme is process-wide, so a test that switched it would otherwise pass its colours
        // on to the next one.
        QY::CUiResource::instance()->setTheme(QStringLiteral("light"));
    }
    // A copy would delete the same table and reset the same holders a second time.
    CTBoardHarness(const CTBoardHarness&) = delete;
    CTBoardHarness& operator=(const CTBoardHarness&) = delete;

    void loadEtf(int mode = WN::CTBoardManagerTable::ModeContractName)
    {
        // Mode, trader type and underlyings are in place before loadUnderlying() receives the
        // chain. No account is chosen here; a test that needs positions or deals calls
        // setAccount() itself.
        table->setDisplayMode(mode);
        table->setTraderType(gqservice::KvTraderStockOption);
        table->setExpiryUnderlyings(etfUnderlyings());
        table->loadUnderlying(QStringLiteral("510050"), etfChain());
    }
    // The row of a strike text; -1 for none.
    int rowOf(const QString& strikeText) const
    {
        // Compares the displayed text exactly, so strike 2.9 has to be asked for as "2.9000". If
        // several rows show the same text, the first one in iteration order is returned.
        const auto rows = table->strikeRows();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
            if (it->strikeText == strikeText)
                return it.key();
        return -1;
    }

    CRecordingHost host;
    // Deleted by the destructor, not left to the host. A test may delete it earlier to check the
    // table's end, but must then null this pointer.
    WN::CTBoardManagerTable* table = nullptr;
};

inline boost::shared_ptr<net::RPCEngine::Strand> commonStrand()
{
    return utils::CSingletonT<net::RPCEngine>::instance()->getStrand("common");
}

// Waits until everything posted to the strand before it has run.
inline void drain(net::RPCEngine::Strand& strand)
{
    // The posted job refers to these locals, which is sound because the function cannot return
    // before the job has set the flag. Calling this from a job on the same strand, or while a
    // CStrandBlock holds it, would wait for ever.
    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    boost::asio::post(strand, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        bDone = true;
        // Notified with the mutex still held: otherwise the waiter could see the flag, return and
        // destroy the condition variable before this call reached it.
        done.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    // The flag covers a job that ran before the wait began, when its notification found nobody
    // waiting.
    done.wait(lock, [&] { return bDone; });
}

// Holds the strand in a job of its own until release() (or the end of the
// scope), so that work posted meanwhile waits behind it.
class CStrandBlock
{
public:
    // Returns without waiting for the job to start. Work posted before the block still runs; work
    // posted after it queues behind.
    explicit CStrandBlock(net::RPCEngine::Strand& strand)
        : m_pState(std::make_shared<STState>())
    {
        // The job holds its own reference to the state, since it may start or finish after the
        // block object is gone. If release() came first, it finds bReleased set and ends at once.
        boost::asio::post(strand, [state = m_pState] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->cv.wait(lock, [&] { return state->bReleased; });
        });
    }
    ~CStrandBlock() { release(); }
    CStrandBlock(const CStrandBlock&) = delete;
    CStrandBlock& operator=(const CStrandBlock&) = delete;

    // May be called repeatedly, and the destructor calls it again. The flag does not go back to
    // false, so a new hold needs a new object.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->bReleased = true;
        m_pState->cv.notify_all();
    }

private:
    struct STState {
        std::mutex mutex;
        std::condition_variable cv;
        bool bReleased = false;
    };
    std::shared_ptr<STState> m_pState;
};

// The strand's work done, then the GUI hops it posted.
inline void settle()
{
    // The order follows the data: delivery can post work to the strand, and strand jobs can post
    // events to the GUI. Draining earlier would miss what is posted later. This is a single pass,
    // so work that a GUI event sends back to the strand is not waited for. Call it on the GUI
    // thread.
    gqservice::TraderCenter::instance()->getDataCenter()->waitForDelivery();
    drain(*commonStrand());
    QApplication::processEvents();
}

// The user's option and futures accounts, loaded into the data centre (all
// but 6_9000000003, which the services have not loaded yet), with the group
// "期权组合" (6_9000010001 and 6_9000020002) and "期权待加载组" (whose first
// member 6_9000000003 has no data). Undone at the end.
class CTBoardAccounts
{
public:
    CTBoardAccounts()
    {
        using E = WN::CUserConfig::STAccountEntry;
        using G = WN::CUserConfig::STGroupEntry;
        auto* config = WN::getUserConfig();
        // The first field is the key used throughout the tests; the part after the underscore
        // repeats the account number in the second field.
        config->setAccounts(
            {
                E{"6_9000010001", "9000010001", QStringLiteral("稳健增长1号-期权"), gqservice::KvBrokerStockOption, ""},
                E{"2_0010012345", "0010012345", QStringLiteral("稳健增长1号-普通"), gqservice::KvBrokerStock, ""},
                E{"6_9000020002", "9000020002", QStringLiteral("价值精选2号-期权"), gqservice::KvBrokerStockOption, ""},
                E{"5_80050001", "80050001", QStringLiteral("量化对冲3号-期货期权"), gqservice::KvBrokerFutureOption, ""},
                E{"1_88001001", "88001001", QStringLiteral("稳健增长1号-期货"), gqservice::KvBrokerFuture, ""},
                E{"6_9000000003", "9000000003", QStringLiteral("自有资金-期权"), gqservice::KvBrokerStockOption, ""},
            },
            {
                G{QStringLiteral("期权组合"), gqservice::KvBrokerStockOption, {"6_9000020002", "6_9000010001"}},
                G{QStringLiteral("期权待加载组"), gqservice::KvBrokerStockOption, {"6_9000010001", "6_9000000003"}},
            },
            {});
        // The left-out account stays in the configuration, so it can be looked up and selected
        // although the data centre does not hold it.
        for (const auto& account : config->getAccountDatas())
            if (account->getKey() != "6_9000000003")
                centre()->addAccount(account);
    }
    ~CTBoardAccounts()
    {
        // Lets pending deliveries and GUI hops finish while the accounts still exist, before the
        // centre and then the configuration are emptied for the next test.
        settle();
        centre()->clearAccounts();
        WN::getUserConfig()->resetToDefaults();
    }
    CTBoardAccounts(const CTBoardAccounts&) = delete;
    CTBoardAccounts& operator=(const CTBoardAccounts&) = delete;

    static gqservice::IDataCenter* centre() { return gqservice::TraderCenter::instance()->getDataCenter(); }
    static boost::shared_ptr<gqservice::CAccountInfo> account(const std::string& key)
    {
        // Looks in the user configuration, not in the data centre, so it also reaches
        // 6_9000000003.
        return WN::getUserConfig()->getAccountData(QString::fromStdString(key));
    }

    // A deal statistics record of an account: direction and offset flag as
    // characters ('0' buy, '0' open).
    static boost::shared_ptr<gqservice::CDealStatics> deal(const std::string& key, const std::string& code,
                                                           char direction, char offset, int volume)
    {
        auto record = boost::make_shared<gqservice::CDealStatics>();
        setInstrument(*record, gqservice::CDealStatics::FieldAccount, key, gqservice::CDealStatics::FieldMarket,
                      gqservice::CDealStatics::FieldCode, code);
        // The characters are stored as their integer codes: '0' becomes 48 and '1' becomes 49.
        record->setData(gqservice::CDealStatics::FieldDirection, static_cast<int>(direction));
        record->setData(gqservice::CDealStatics::FieldOffsetFlag, static_cast<int>(offset));
        // A deal's volume is stored as int, while a stock-option position's is stored as long
        // long. Code that updates such a record later has to keep to the same type, as the record
        // pusher of the threads test does.
        record->setData(gqservice::CDealStatics::FieldVolume, volume);
        return record;
    }
    // A stock-option position record (547); INT_MAX leaves a value unset.
    static boost::shared_ptr<gqservice::CPositionStatics> position(const std::string& key, const std::string& code,
                                                                   char direction, int volume, int buildable,
                                                                   int unbindable)
    {
        using P = gqservice::CPositionStatics;
        auto record = boost::make_shared<P>();
        setInstrument(*record, P::FieldAccount, key, P::FieldMarket, P::FieldCode, code);
        record->setData(P::FieldPositionDirection, static_cast<int>(direction));
        record->setData(P::FieldVolume, static_cast<long long>(volume));
        // Zero is still written, so a record with nothing buildable differs from one that does not
        // state the value.
        if (buildable != INT_MAX)
            record->setData(P::FieldBuildableVolume, buildable);
        if (unbindable != INT_MAX)
            record->setData(P::FieldUnbindableVolume, unbindable);
        return record;
    }
    // A futures position record (876).
    static boost::shared_ptr<gqservice::CFuturePositionStatics> futurePosition(const std::string& key,
                                                                              const std::string& code,
                                                                              char direction, int volume)
    {
        using P = gqservice::CFuturePositionStatics;
        auto record = boost::make_shared<P>();
        setInstrument(*record, P::FieldAccount, key, P::FieldMarket, P::FieldCode, code);
        record->setData(P::FieldDirection, static_cast<int>(direction));
        // Unlike position(), this stores the volume as int, and the direction goes to
        // FieldDirection.
        record->setData(P::FieldVolume, volume);
        return record;
    }

private:
    // "SO10000001": market "SO", code "10000001"; an empty key leaves the
    // record without account.
    static void setInstrument(gqservice::IData& record, int accountField, const std::string& key, int marketField,
                              int codeField, const std::string& code)
    {
        // The account is stored as a pointer to the base record type, hence the explicit
        // conversion.
        if (!key.empty())
            record.setData(accountField, boost::shared_ptr<gqservice::IData>(account(key)));
        // The market is taken to be exactly two characters, so a futures option is passed as
        // "DCm2409-C-3500". A code shorter than two characters makes substr(2) throw
        // std::out_of_range.
        record.setData(marketField, code.substr(0, 2));
        record.setData(codeField, code.substr(2));
    }
};

} // namespace wntest
