#pragma once
// The exchange client: the static data of every instrument, the option
// chains, the trading status of markets and products, and the last trading
// day.
//
// Reached as utils::CManualSingletonT<WN::CExchangeClient>::instance(). A new
// client holds the instruments of its data file in the resources
// (kDefaultResource; see instruments.json for the layout); loadFile/loadData
// replace them.
//
// Codes. An instrument's key is its two-letter market followed by its code
// ("SH600000", "CFIF2406", "SO10007101", "DCm2409-C-3400"); every look-up
// takes that key, compared exactly. Markets:
//   SH Shanghai and SZ Shenzhen stock exchanges (stocks, ETFs, indices,
//   bonds); NQ national equities exchange; HG Shanghai- and SG Shenzhen-Hong
//   Kong connect; SO Shanghai stock options; CF, SF, DC, ZC, IN the futures
//   exchanges (financial, Shanghai, Dalian, Zhengzhou, energy), which also
//   list the futures options; GE the gold exchange; CM an overseas futures
//   exchange; IB the interbank bond market; DG digital coins; and, for loaded data, the
//   markets of utils/Markets.h that the shipped file leaves out. The market predicates of
//   utils/Markets.h also name BJ (the Beijing stock exchange), HK and ZO;
//   the shipped file lists BJ stocks but no HK or ZO instrument.
// A code never holds gqservice::KEY_SPLITTER.
//
// Security classification: the 64-bit word of gqservice::genSecu has
// classFlags as its high half and securityFlags as its low half.
//   classFlags: the security kind in bits 26-29 and the sub-kind in bits
//   20-25 (bits 58-61 and 52-57 of the word). Kinds: 1 main-board stock,
//   2 fund, 3 bond (sub-kind 1 exchange bond, 2 repurchase, 3 interbank
//   bond), 4 index, 5 STAR-board stock (1 ordinary, 2 growth tier),
//   6 growth-enterprise-board stock, 7 national equities stock, 8 Hong Kong
//   stock, 9 future, 10 option (1 standard, 2 adjusted, 3 futures option).
//   securityFlags: see gqservice::CInstrumentDetail.
//
// Tick tables: a market whose tick depends on the price (the Hong Kong
// exchange) has its bands in the data file, under an id that instruments
// name in priceTickTableId.
//
// Trading status codes: 11 before the open, 12 call auction, 13 continuous
// trading, 14 break, 18 and 19 closing auction, 20 closed, 22 after-hours
// fixed price. A status is kept per (market, product); a market's own status
// has the empty product.
//
// Threads: every operation may be called from any thread (the data sit
// behind a lock and a reload swaps them whole). The status notification is
// raised on a thread of the client's own; sigStockListChange is emitted on
// the thread that reloaded (a receiver on the GUI thread gets it queued).

#include "exchangeclient/InstrumentDetail.h"
#include "traderservice/TraderTypes.h"
#include "utils/Signals2.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(std::set<std::string>)

namespace WN {

// What an instrument is, as the has* tests ask.
enum EInstrumentKind : int {
    InstrumentUnknown = 0,
    InstrumentStock,        // a stock of SH or SZ
    InstrumentEtf,          // an exchange-traded fund
    InstrumentIndex,
    InstrumentBond,         // an exchange bond or repurchase
    InstrumentFuture,
    InstrumentOption,       // a stock (ETF) option
    InstrumentFutureOption, // an option on a future or a futures-exchange index
    InstrumentHkConnect,    // on HG or SG
    InstrumentNeeq,
    InstrumentGold,
    InstrumentOuterFuture,
    InstrumentInterBank,
    InstrumentDigicoin,     // a digital coin (market DG)
};

class WNPLATFORM_EXPORT CExchangeClient : public QObject
{
    Q_OBJECT

    // What the notification thread shares with the client (the status
    // signal and the queue), so that a status handler may end the client:
    // they stay until the emission and the notify under way have finished.
    struct STNotifier;
    std::shared_ptr<STNotifier> m_pNotifier;

public:
    using InstrumentPtr = boost::shared_ptr<gqservice::CInstrumentDetail>;
    // Underlying entry -> expiry date -> option codes.
    using OptionMap = QMap<std::string, QMap<std::string, QStringList>>;

    static const char* const kDefaultResource;

    CExchangeClient();
    ~CExchangeClient() override;
    CExchangeClient(const CExchangeClient&) = delete;
    CExchangeClient& operator=(const CExchangeClient&) = delete;

    // market + code (utils::kvStockKey).
    static std::string instrumentKey(const std::string& market, const std::string& code);

    // The instrument of a key; empty when there is none.
    InstrumentPtr getInstrument(const QString& code) const;
    InstrumentPtr getInstrument(const std::string& market, const std::string& code) const;
    EInstrumentKind getInstrumentKind(const QString& code) const;
    // Every instrument, by key.
    QVector<InstrumentPtr> getInstruments() const;

    // Whether the code is a known instrument of the kind. Stock: a stock, an
    // ETF or a bond of SH or SZ (what the stock business trades); Hkstock:
    // a Shanghai connect stock (HG); Skstock: a Shenzhen connect stock (SG);
    // Code: any known instrument.
    bool hasStock(const QString& code) const;
    bool hasFuture(const QString& code) const;
    bool hasGold(const QString& code) const;
    bool hasFutureOption(const QString& code) const;
    bool hasOption(const QString& code) const;
    bool hasHkstock(const QString& code) const;
    bool hasSkstock(const QString& code) const;
    bool hasNeeq(const QString& code) const;
    bool hasEtf(const QString& code) const;
    bool hasCode(const QString& code) const;
    bool hasOuterFuture(const QString& code) const;
    bool hasInterBank(const QString& code) const;

    // Adds the option codes of a trader type (32 stock options, 1024 futures
    // options; any other type adds nothing) to the map. An entry is
    // "<product>_<underlying key>" ("510050_SH510050", "m_DCm2409"), the
    // product being the option's productId up to its first underscore; under
    // it each expiry date (yyyyMMdd) lists its option keys, by key. Codes the
    // map lists already are not added twice.
    void getOptionMap(gqservice::EKvTraderType tradeType, OptionMap& map) const;

    // The trading status of a product of a market. bMarketFallback: when the
    // product has none, the market's own status. False (status untouched)
    // when none is known.
    bool getMarketStatus(const std::string& market, const std::string& product, int& status,
                         bool bMarketFallback) const;
    // The key that the status notification carries for a product:
    // "market|product", with "|text" appended when text is not empty.
    // bMarketOnly: the market's own key ("market|"), whatever the product.
    std::string getExchangeStatusKey(const std::string& market, const std::string& product,
                                     const std::string& text, bool bMarketOnly) const;

    // The last trading day of the calendar, "yyyyMMdd".
    std::string getMaxTradingDay() const;

    // The tick of a tick table at a price: the tick of the first band whose
    // upper bound the price does not pass by more than 1e-5 (the last band
    // has no bound); 0 for an unknown table id.
    double getTableTick(int tableId, double price) const;

    // Raised on the client's own thread with the key of a product whose
    // trading status changed. A handler may end the client (delete it); the
    // handlers after it are then not called.
    using StatusSignal = boost::signals2::signal<void(const std::string&)>;
    StatusSignal& sigExchangeStatusChanged;

    // Replace the instruments, the tick tables, the statuses and the trading
    // day with those of a data file or text. False (and nothing changed) when
    // the text cannot be read, or an instrument lacks its market (two capital
    // letters), its code or its kind, its code holds gqservice::KEY_SPLITTER,
    // its quote depth lies outside 0 to 10, or a key is repeated; or a tick
    // table has no positive id of its own, no bands, a tick that is not
    // positive, or bounds that do not rise (only the last band lacks one).
    // Afterwards sigStockListChange names the markets whose list of codes
    // changed (not emitted when none).
    bool loadFile(const QString& path);
    bool loadData(const QByteArray& json);

    // Stores a status and raises the notification for its key.
    void setMarketStatus(const std::string& market, const std::string& product, int status);
    // Raises the notification for a key on the client's thread.
    void raiseExchangeStatus(const std::string& key);
    // Blocks until every raised notification has been handled; false when
    // that took longer than msec.
    bool waitForNotifications(int msec = 5000);

signals:
    void sigStockListChange(const std::set<std::string>& markets);

private:
    struct STEntry {
        InstrumentPtr pDetail;
        EInstrumentKind eKind = InstrumentUnknown;
    };
    struct STTickBand {
        double dUpTo; // the largest double for the last band
        double dTick;
    };
    struct STData {
        std::map<QString, STEntry> mapInstruments;
        std::map<int, std::vector<STTickBand>> mapTickTables;
        std::string strMaxTradingDay;
    };
    using StatusMap = std::map<std::string, int>;

    static bool parse(const QByteArray& json, STData& out, StatusMap& statuses, QString& problem);
    std::shared_ptr<const STData> data() const;
    EInstrumentKind kindOf(const QString& code) const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const STData> m_pData;
    StatusMap m_mapStatuses;

    static void runNotifications(std::shared_ptr<STNotifier> pNotifier);

    // The notification thread, made on the first notification; touched
    // under the notifier's lock only.
    std::thread m_thread;
};

} // namespace WN
