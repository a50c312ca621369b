#pragma once
// The trader service's centre, its data centre and its exchange-rate centre.
//
// Accounts and records. The data centre keeps the records of the accounts
// the trading services have loaded (findAccountData) and announces every
// added or changed record to the subscriptions of its account and kind
// (subscribeRecords), on the data centre's own thread, one
// record at a time in the order of the changes, never under a lock of the
// centre. A removed record or account is not announced (the services send
// a closed position with volume 0 before they drop it). The text of a
// subscription selects nothing here. Releasing the last handle of a
// subscription ends it and returns only once no callback of it runs on
// another thread; released inside its own callback, it returns at once and
// that call is the last. Tests and the gallery play the trading services
// with addAccount, putRecord and removeRecord, and waitForDelivery.
//
// gqservice::TraderCenter::instance() is the process-wide centre (never
// null); getDataCenter() and getExchangeRateCenter() hand out its data and
// exchange-rate centres (never null, living as long as the centre). The
// data centre answers from the exchange client's singleton
// (exchangeclient/ExchangeClient.h), looked up at each call, so a reload or
// a replaced client is seen at once; it holds the trading day and the
// stock-option combination strategies (at first those of the data file
// kOptionCombStrategiesResource).
//
// Threads: every operation may be called from any thread.

#include "traderservice/AccountData.h"
#include "traderservice/ExchangeRateCenter.h"
#include "traderstruct/OptionCombStrategy.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

namespace gqservice {

class CAccountInfo;
class CRecordHub;
class CRecordSubscriber;
class IData;

// A live record subscription; it ends when its last handle goes.
class WNPLATFORM_EXPORT CRecordSubscription
{
public:
    ~CRecordSubscription();
    CRecordSubscription(const CRecordSubscription&) = delete;
    CRecordSubscription& operator=(const CRecordSubscription&) = delete;

    const std::string& accountKey() const;
    int metadataId() const;

private:
    friend class CRecordHub;
    CRecordSubscription(std::weak_ptr<CRecordHub> pHub, std::shared_ptr<CRecordSubscriber> pSubscriber);

    std::weak_ptr<CRecordHub> m_pHub;
    std::shared_ptr<CRecordSubscriber> m_pSubscriber;
};

class WNPLATFORM_EXPORT IDataCenter
{
public:
    virtual ~IDataCenter() = default;

    // The Hong Kong tick of an instrument (market, code inside the market)
    // at a price: the tick of its tick table (priceTickTableId) at that
    // price, its priceTick when it names no known table, 0 for an unknown
    // instrument.
    virtual double getTickByCode(const std::string& market, const std::string& code, double price) const = 0;
    // The same for an instrument of the Hong Kong exchange traded overseas.
    virtual double getOuterHkTickByCode(const std::string& market, const std::string& code, double price) const = 0;
    // The tick of a tick table at a price; 0 for an unknown table.
    virtual double getTickByPrice(int tickTableId, double price) const = 0;

    // The trading day the session trades for, as the digits yyyyMMdd. The
    // service sets it at login; until then, and after an empty text is set,
    // it is the computer's date. A futures night session belongs to the
    // next trading day, so in the evening the trading day is ahead of the
    // calendar.
    virtual std::string getTradingDay() const = 0;
    virtual void setTradingDay(const std::string& day) = 0;

    using RecordCallback = boost::function<void(const boost::shared_ptr<IData>&)>;
    using SubscriptionHandle = boost::shared_ptr<CRecordSubscription>;

    // The records of an account; empty for an account key the services have
    // not loaded.
    virtual boost::shared_ptr<CAccountData> findAccountData(const std::string& accountKey) const = 0;
    // Subscribes the callback to the records of one kind of an account: the
    // handle is set, or emptied when nothing was subscribed (an account key
    // without data, an empty callback).
    virtual void subscribeRecords(SubscriptionHandle& handle, const std::string& accountKey, int metadataId,
                                  const std::string& text, const RecordCallback& callback) = 0;

    // The trading services' side. addAccount loads an account (its key is
    // the record's key) and returns its data, the existing one for a key
    // already loaded; null for a null account or an empty key. putRecord adds
    // a record to an account, or announces a change of one it holds; false
    // for an account not loaded or a null record. removeRecord and
    // removeAccount drop silently; false when there was nothing to drop.
    virtual boost::shared_ptr<CAccountData> addAccount(const boost::shared_ptr<CAccountInfo>& account) = 0;
    virtual bool removeAccount(const std::string& accountKey) = 0;
    virtual void clearAccounts() = 0;
    virtual bool putRecord(const std::string& accountKey, const boost::shared_ptr<IData>& record) = 0;
    virtual bool removeRecord(const std::string& accountKey, const boost::shared_ptr<IData>& record) = 0;
    // Returns once every change made before the call has been announced (at
    // once on the data centre's own thread).
    virtual void waitForDelivery() = 0;

    using OptionCombStrategies = std::map<COptionCombStrategyKey, boost::shared_ptr<COptionCombStrategy>>;
    // The stock-option combination strategies the services define, a copy
    // of the map (the definitions are shared and never change).
    virtual OptionCombStrategies getOptionCombStrategies() const = 0;
    // The definition under a key; null for none.
    virtual boost::shared_ptr<COptionCombStrategy> findOptionCombStrategy(int priceType, const std::string& exchange,
                                                                          const std::string& strategyCode) const = 0;
    // The services' side: replaces every definition.
    virtual void setOptionCombStrategies(const OptionCombStrategies& strategies) = 0;
};

// The stock-option combination strategies the data centre starts with.
WNPLATFORM_EXPORT extern const char* const kOptionCombStrategiesResource;

// The definitions of a JSON text: {"strategies": [{"exchange", "strategyCode",
// "strategyName", "sameExpiryFlag", "sameUnderlyingFlag", "legDefs":
// [{"optionKind", "legSide", "strikeRank"}, ...]}, ...]}, each keyed by
// DataHelper::getOptionCombStrategyPriceType of its code; a later
// definition under a key replaces an earlier one. Empty for a text that is
// not such an object.
WNPLATFORM_EXPORT IDataCenter::OptionCombStrategies readOptionCombStrategies(const QByteArray& json);

// The sample user's deal and position statistics (the gallery's).
WNPLATFORM_EXPORT extern const char* const kSampleRecordsResource;

// Puts the records of a JSON text into the data centre, in order:
// {"records": [{"account": key, "kind": metadata id, "fields": {"field id":
// text, ...}}]}, each text set with IData::setData and the record's account
// field (by the schema's convention the kind's first, kind × 100 + 1) set
// to the loaded account. Records of an account the data centre has not
// loaded are skipped. The number of records put; 0 for a text that is not
// such an object.
WNPLATFORM_EXPORT int putRecordsFromJson(IDataCenter* centre, const QByteArray& json);

class WNPLATFORM_EXPORT TraderCenter
{
public:
    TraderCenter();
    ~TraderCenter();
    TraderCenter(const TraderCenter&) = delete;
    TraderCenter& operator=(const TraderCenter&) = delete;

    // utils::CSingletonT<TraderCenter>::instance().
    static TraderCenter* instance();

    IDataCenter* getDataCenter() const { return m_pDataCenter.get(); }
    CExchangeRateCenter* getExchangeRateCenter() { return &m_exchangeRates; }

private:
    std::unique_ptr<IDataCenter> m_pDataCenter;
    CExchangeRateCenter m_exchangeRates;
};

} // namespace gqservice
