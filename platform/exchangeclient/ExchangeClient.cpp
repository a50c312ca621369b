/*
 * Serves instrument details, kinds, price ticks and market statuses read from JSON, and tells
 * listeners of changes. loadData parses a whole file into a fresh snapshot and swaps it in under
 * m_mutex; instrument and tick queries take a shared pointer to the current snapshot and search it
 * without the lock. Statuses change one at a time, so they sit in a separate map used under that
 * lock. setMarketStatus stores a status and queues its key, and a worker thread started on first
 * need raises the signal. The queue has its own lock, in a state shared with the worker so that it
 * can outlive the client.
 */
#include "exchangeclient/ExchangeClient.h"

#include "traderservice/TraderHelpers.h"
#include "utils/JsonReader.h"
#include "utils/LogCenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <boost/make_shared.hpp>

#include <cfloat>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <utility>

namespace WN {

const char* const CExchangeClient::kDefaultResource = ":/exchangeclient/instruments.json";

namespace {

struct STKindName {
    const char* name;
    EInstrumentKind kind;
};
const STKindName s_kindNames[] = {
    {"stock", InstrumentStock},
    {"etf", InstrumentEtf},
    {"index", InstrumentIndex},
    {"bond", InstrumentBond},
    {"future", InstrumentFuture},
    {"option", InstrumentOption},
    {"futureOption", InstrumentFutureOption},
    {"hkConnect", InstrumentHkConnect},
    {"neeq", InstrumentNeeq},
    {"gold", InstrumentGold},
    {"outerFuture", InstrumentOuterFuture},
    {"interbank", InstrumentInterBank},
    {"digicoin", InstrumentDigicoin},
};

// The match is exact and case-sensitive. A name outside the table gives InstrumentUnknown, which
// parse takes as a reason to refuse the whole file, so a new kind needs its row here before data
// may use it.
EInstrumentKind kindByName(const QString& name)
{
    for (const STKindName& entry : s_kindNames) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return InstrumentUnknown;
}

// A price on a band's bound, or this little above it, is still in the band.
constexpr double kTickBandTolerance = 1e-5;

bool isMarketName(const std::string& market)
{
    return market.size() == 2 && market[0] >= 'A' && market[0] <= 'Z' && market[1] >= 'A' && market[1] <= 'Z';
}

// Most reads pass the member's present value as the fallback, so a key the file leaves out keeps
// the default that CInstrumentDetail sets. Type errors are not handled here; they collect in the
// reader's m_bOk, which parse tests after the call.
void readDetail(utils::CJsonReader& r, const QJsonObject& obj, gqservice::CInstrumentDetail& d)
{
    d.market = r.readStdString(obj, "market");
    d.productId = r.readStdString(obj, "productId");
    d.stockCode = r.readStdString(obj, "stockCode");
    d.instrumentName = r.readStdString(obj, "instrumentName");
    d.priceTickTableId = r.readInt(obj, "priceTickTableId", d.priceTickTableId);
    d.volumeMultiple = r.readInt(obj, "volumeMultiple", d.volumeMultiple);
    d.priceTick = r.readDouble(obj, "priceTick", d.priceTick);
    d.listingDate = r.readStdString(obj, "listingDate", d.listingDate);
    d.expireDate = r.readStdString(obj, "expireDate");
    d.basePrice = r.readDouble(obj, "basePrice", d.basePrice);
    d.upLimitPrice = r.readDouble(obj, "upLimitPrice", d.upLimitPrice);
    d.downLimitPrice = r.readDouble(obj, "downLimitPrice", d.downLimitPrice);
    d.productName = r.readStdString(obj, "productName");
    d.underlyingCode = r.readStdString(obj, "underlyingCode");
    d.underlyingMarket = r.readStdString(obj, "underlyingMarket");
    d.classFlags = r.readInt(obj, "classFlags", d.classFlags);
    const std::string callPut = r.readStdString(obj, "callPut");
    // Anything but exactly "C" or "P" is stored as 0, so an absent or different text means neither
    // a call nor a put.
    d.callPut = callPut == "C" || callPut == "P" ? callPut[0] : 0;
    d.strikePrice = r.readDouble(obj, "strikePrice", d.strikePrice);
    // The short name is the fallback, so instrumentName has to be read before this line.
    d.longName = r.readStdString(obj, "longName", d.instrumentName);
    d.bondInvestorFlag = r.readInt(obj, "bondInvestorFlag", d.bondInvestorFlag);
    d.neeqLayer = r.readInt(obj, "neeqLayer", d.neeqLayer);
    d.securityFlags = r.readInt(obj, "securityFlags", d.securityFlags);
    d.hkConnectFlags = r.readInt(obj, "hkConnectFlags", d.hkConnectFlags);
    d.coinQuantityDecimals = r.readInt(obj, "coinQuantityDecimals", d.coinQuantityDecimals);
    d.coinPriceDecimals = r.readInt(obj, "coinPriceDecimals", d.coinPriceDecimals);
    d.coinQuoteUnit = r.readStdString(obj, "coinQuoteUnit");
    d.currency = r.readStdString(obj, "currency", d.currency);
    d.marketDisplayText = r.readStdString(obj, "marketDisplayText");
    d.quoteDepth = r.readInt(obj, "quoteDepth", d.quoteDepth);
    d.priceIn32nds = r.readBool(obj, "priceIn32nds", d.priceIn32nds);
    d.quoteUnitMultiple = r.readDouble(obj, "quoteUnitMultiple", d.quoteUnitMultiple);
    for (const QJsonValue& type : r.readArray(obj, "types"))
        d.stockTypes.push_back(r.readInt(type, 0));
    for (const QJsonValue& mark : r.readArray(obj, "marks"))
        d.marks.push_back(mark.toString().toStdString());
}

// The first part of an option map entry: the product up to its first
// underscore ("m_o" -> "m"), so that the entry splits in two at "_".
std::string optionEntryProduct(const std::string& productId)
{
    // Without an underscore find returns npos and substr then yields the whole product id.
    return productId.substr(0, productId.find('_'));
}

} // namespace

// What the client and its worker thread share. Both hold it by shared pointer, so the worker can
// still lock the mutex and see bStop after a handler has destroyed the client. The mutex guards
// the queue and both flags; cvWork wakes the worker for a key or the stop, cvIdle wakes
// waitForNotifications.
struct CExchangeClient::STNotifier {
    StatusSignal sigStatus;
    std::mutex mutex;
    std::condition_variable cvWork;
    std::condition_variable cvIdle;
    std::deque<std::string> lstPending;
    bool bStop = false;
    bool bBusy = false;
};

// The notifier must be initialised before the public signal, which is bound to the one inside it.
// The snapshot starts empty rather than null, so queries need no null check even if the default
// file is refused below.
CExchangeClient::CExchangeClient()
    : m_pNotifier(std::make_shared<STNotifier>())
    , sigExchangeStatusChanged(m_pNotifier->sigStatus)
    , m_pData(std::make_shared<STData>())
{
    // Lets sigStockListChange carry its set of markets through a queued connection, as a receiver
    // on another thread needs.
    qRegisterMetaType<std::set<std::string>>("std::set<std::string>");
    // The singleton may first be asked for on a worker thread; it belongs to
    // the GUI thread like the rest of the terminal's services.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (thread() != app->thread())
            moveToThread(app->thread());
    }
    if (!loadFile(QString::fromLatin1(kDefaultResource)))
        GQ_LOG_WARN(this, "no instruments: the data file {} was refused", kDefaultResource);
}

// Stops the worker in a fixed order: the stop flag is set and the thread handle taken under the
// notifier's lock, then the slots are cut, then the thread is joined. The join must come after the
// lock is released, because the worker needs that lock to see the flag and leave.
CExchangeClient::~CExchangeClient()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_pNotifier->mutex);
        m_pNotifier->bStop = true;
        worker = std::move(m_thread);
        m_pNotifier->cvWork.notify_all();
    }
    // An ended client notifies nobody more, not even the rest of an emission
    // under way.
    m_pNotifier->sigStatus.disconnect_all_slots();
    if (worker.joinable()) {
        // A handler that ends the client must not wait for its own thread;
        // the thread then finds the stop in the state it shares.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

std::string CExchangeClient::instrumentKey(const std::string& market, const std::string& code)
{
    return utils::kvStockKey(market, code);
}

// Only the pointer is copied under the lock. The caller's copy keeps that snapshot alive, so a
// search begun before loadData swaps the data finishes on the old set. A method should call this
// once and keep the result, or two lookups may see different sets.
std::shared_ptr<const CExchangeClient::STData> CExchangeClient::data() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pData;
}

// The key must have the form instrumentKey builds. An unknown key gives a null pointer; a found
// detail stays valid for its holder after a reload, though it then describes the earlier data.
CExchangeClient::InstrumentPtr CExchangeClient::getInstrument(const QString& code) const
{
    const std::shared_ptr<const STData> d = data();
    const auto it = d->mapInstruments.find(code);
    return it == d->mapInstruments.end() ? InstrumentPtr() : it->second.pDetail;
}

CExchangeClient::InstrumentPtr CExchangeClient::getInstrument(const std::string& market, const std::string& code) const
{
    return getInstrument(QString::fromStdString(instrumentKey(market, code)));
}

// InstrumentUnknown means that the key is not loaded: parse accepts no instrument of that kind,
// which is what lets hasCode test for it.
EInstrumentKind CExchangeClient::kindOf(const QString& code) const
{
    const std::shared_ptr<const STData> d = data();
    const auto it = d->mapInstruments.find(code);
    return it == d->mapInstruments.end() ? InstrumentUnknown : it->second.eKind;
}

EInstrumentKind CExchangeClient::getInstrumentKind(const QString& code) const
{
    return kindOf(code);
}

QVector<CExchangeClient::InstrumentPtr> CExchangeClient::getInstruments() const
{
    const std::shared_ptr<const STData> d = data();
    QVector<InstrumentPtr> list;
    list.reserve(static_cast<int>(d->mapInstruments.size()));
    for (const auto& entry : d->mapInstruments)
        list.push_back(entry.second.pDetail);
    return list;
}

// Funds and bonds count as stocks here, so a key can satisfy both hasStock and hasEtf. An index
// does not count.
bool CExchangeClient::hasStock(const QString& code) const
{
    const EInstrumentKind kind = kindOf(code);
    return kind == InstrumentStock || kind == InstrumentEtf || kind == InstrumentBond;
}

bool CExchangeClient::hasFuture(const QString& code) const
{
    return kindOf(code) == InstrumentFuture;
}

bool CExchangeClient::hasGold(const QString& code) const
{
    return kindOf(code) == InstrumentGold;
}

bool CExchangeClient::hasFutureOption(const QString& code) const
{
    return kindOf(code) == InstrumentFutureOption;
}

bool CExchangeClient::hasOption(const QString& code) const
{
    return kindOf(code) == InstrumentOption;
}

bool CExchangeClient::hasHkstock(const QString& code) const
{
    // Both connect markets share one kind, so the market letters at the start of the key tell them
    // apart: "HG" here, "SG" in hasSkstock.
    return kindOf(code) == InstrumentHkConnect && code.startsWith(QLatin1String("HG"));
}

bool CExchangeClient::hasSkstock(const QString& code) const
{
    return kindOf(code) == InstrumentHkConnect && code.startsWith(QLatin1String("SG"));
}

bool CExchangeClient::hasNeeq(const QString& code) const
{
    return kindOf(code) == InstrumentNeeq;
}

bool CExchangeClient::hasEtf(const QString& code) const
{
    return kindOf(code) == InstrumentEtf;
}

bool CExchangeClient::hasCode(const QString& code) const
{
    return kindOf(code) != InstrumentUnknown;
}

bool CExchangeClient::hasOuterFuture(const QString& code) const
{
    return kindOf(code) == InstrumentOuterFuture;
}

bool CExchangeClient::hasInterBank(const QString& code) const
{
    return kindOf(code) == InstrumentInterBank;
}

// Adds to the caller's map without clearing it, grouping option keys by underlying and then by
// expiry date. A trader type other than the two option types leaves the map untouched.
void CExchangeClient::getOptionMap(gqservice::EKvTraderType tradeType, OptionMap& map) const
{
    EInstrumentKind kind = InstrumentUnknown;
    if (tradeType == gqservice::KvTraderStockOption)
        kind = InstrumentOption;
    else if (tradeType == gqservice::KvTraderFutureOption)
        kind = InstrumentFutureOption;
    else
        return;
    const std::shared_ptr<const STData> d = data();
    for (const auto& entry : d->mapInstruments) {
        if (entry.second.eKind != kind)
            continue;
        const gqservice::CInstrumentDetail& option = *entry.second.pDetail;
        // For product "m_o" the outer key is "m_" followed by the underlying's instrument key. The
        // product is cut at its first underscore so that the first "_" of the result is the
        // separator.
        const std::string underlying = optionEntryProduct(option.productId) + "_" +
                                       instrumentKey(option.underlyingMarket, option.underlyingCode);
        QStringList& codes = map[underlying][option.expireDate];
        // Keeps a key from being listed twice when the same map is passed in again.
        if (!codes.contains(entry.first))
            codes.append(entry.first);
    }
}

// Looks for the product's own status first, such as "SF|rb", and with the fallback allowed then
// for the market's, "SF|". When neither is stored it returns false and leaves status as the caller
// set it.
bool CExchangeClient::getMarketStatus(const std::string& market, const std::string& product, int& status,
                                      bool bMarketFallback) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapStatuses.find(getExchangeStatusKey(market, product, std::string(), false));
    if (it == m_mapStatuses.end() && bMarketFallback)
        it = m_mapStatuses.find(getExchangeStatusKey(market, product, std::string(), true));
    if (it == m_mapStatuses.end())
        return false;
    status = it->second;
    return true;
}

// The bar stays even without a product, so an empty product and bMarketOnly both give "SF|": a
// status set with an empty product is the market-wide one that getMarketStatus falls back to.
std::string CExchangeClient::getExchangeStatusKey(const std::string& market, const std::string& product,
                                                  const std::string& text, bool bMarketOnly) const
{
    if (bMarketOnly)
        return market + "|";
    std::string key = market + "|" + product;
    if (!text.empty())
        key += "|" + text;
    return key;
}

std::string CExchangeClient::getMaxTradingDay() const
{
    return data()->strMaxTradingDay;
}

// Returns the tick of the first band whose bound the price does not exceed, or 0 for an unknown
// table. This relies on what parse enforces: a table has at least one band, bounds rise, and the
// last band is open.
double CExchangeClient::getTableTick(int tableId, double price) const
{
    const std::shared_ptr<const STData> d = data();
    const auto it = d->mapTickTables.find(tableId);
    if (it == d->mapTickTables.end())
        return 0.0;
    for (const STTickBand& band : it->second) {
        // With a bound of 10, a price of 10.000005 still takes this band's tick, while 10.001
        // moves on to the next. The tolerance absorbs rounding in computed prices.
        if (!(price - band.dUpTo > kTickBandTolerance))
            return band.dTick;
    }
    return it->second.back().dTick;
}

bool CExchangeClient::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GQ_LOG_WARN(this, "instruments refused: {} cannot be read", path.toStdString());
        return false;
    }
    return loadData(file.readAll());
}

// Fills only the caller's objects, so a refusal halfway leaves the client's data as it was. The
// first problem ends the parse and is described in problem; out and statuses may then be partly
// filled and must be dropped.
bool CExchangeClient::parse(const QByteArray& json, STData& out, StatusMap& statuses, QString& problem)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        problem = QStringLiteral("not a JSON object: %1 at offset %2").arg(error.errorString()).arg(error.offset);
        return false;
    }
    utils::CJsonReader r;
    const QJsonObject root = doc.object();
    out.strMaxTradingDay = r.readStdString(root, "maxTradingDay");
    const QJsonArray instruments = r.readArray(root, "instruments");
    for (int i = 0; i < instruments.size() && r.m_bOk; ++i) {
        const QJsonObject obj = r.asObject(instruments.at(i));
        STEntry entry;
        entry.pDetail = boost::make_shared<gqservice::CInstrumentDetail>();
        readDetail(r, obj, *entry.pDetail);
        entry.eKind = kindByName(r.readString(obj, "kind"));
        // One test covers all the fields just read. It comes before the check for missing values
        // so that a wrong type is reported as such and not as an absent market or code.
        if (!r.m_bOk) {
            problem = QStringLiteral("instrument %1 has a value of the wrong type").arg(i);
            return false;
        }
        if (!isMarketName(entry.pDetail->market) || entry.pDetail->stockCode.empty() ||
            entry.eKind == InstrumentUnknown) {
            problem = QStringLiteral("instrument %1 lacks its market, code or kind").arg(i);
            return false;
        }
        // The splitter separates market and code in snapshot keys.
        if (entry.pDetail->stockCode.find(gqservice::KEY_SPLITTER) != std::string::npos) {
            problem = QStringLiteral("instrument %1 has a code holding \"%2\"")
                          .arg(i)
                          .arg(QLatin1String(gqservice::KEY_SPLITTER));
            return false;
        }
        const int maxDepth = gqservice::CInstrumentDetail::kMaxQuoteDepth;
        if (entry.pDetail->quoteDepth < 0 || entry.pDetail->quoteDepth > maxDepth) {
            problem = QStringLiteral("instrument %1 has a quote depth outside 0 to %2").arg(i).arg(maxDepth);
            return false;
        }
        // The key is built before entry is moved into the map, as the message for a repeated key
        // still needs it.
        const QString key = QString::fromStdString(entry.pDetail->key());
        if (!out.mapInstruments.emplace(key, std::move(entry)).second) {
            problem = QStringLiteral("instrument %1 repeats the key %2").arg(i).arg(key);
            return false;
        }
    }
    const QJsonArray tables = r.readArray(root, "tickTables");
    for (int i = 0; i < tables.size() && r.m_bOk; ++i) {
        const QJsonObject obj = r.asObject(tables.at(i));
        const int id = r.readInt(obj, "id", 0);
        std::vector<STTickBand> bands;
        const QJsonArray lstBands = r.readArray(obj, "bands");
        for (int k = 0; k < lstBands.size() && r.m_bOk; ++k) {
            const QJsonObject band = r.asObject(lstBands.at(k));
            const bool bLast = k + 1 == lstBands.size();
            // A missing bound reads as DBL_MAX, which marks the open band.
            const double upTo = r.readDouble(band, "upTo", DBL_MAX);
            const double tick = r.readDouble(band, "tick", 0.0);
            const bool bRising = bands.empty() || upTo > bands.back().dUpTo;
            // The open band must be the last one and only that one. Bounds 1 and none with ticks
            // 0.001 and 0.01 pass, so a price of 1 gets 0.001 and 1.5 gets 0.01; bounds 5 and 3
            // fail. A missing tick reads as 0 and is refused too.
            if (!(tick > 0.0) || (upTo == DBL_MAX) != bLast || !bRising) {
                problem = QStringLiteral("tick table %1 has a band %2 without a positive tick or a rising bound")
                              .arg(i)
                              .arg(k);
                return false;
            }
            bands.push_back({upTo, tick});
        }
        // A missing id reads as 0 and is refused like a negative one; emplace fails on an id used
        // by an earlier table.
        if (r.m_bOk && (id <= 0 || bands.empty() || !out.mapTickTables.emplace(id, std::move(bands)).second)) {
            problem = QStringLiteral("tick table %1 has no bands or no positive id of its own").arg(i);
            return false;
        }
    }
    const QJsonArray lstStatuses = r.readArray(root, "statuses");
    for (int i = 0; i < lstStatuses.size() && r.m_bOk; ++i) {
        const QJsonObject obj = r.asObject(lstStatuses.at(i));
        const std::string market = r.readStdString(obj, "market");
        const std::string product = r.readStdString(obj, "product");
        const int status = r.readInt(obj, "status", 0);
        // The key must keep the form getExchangeStatusKey builds without a text, or lookups would
        // miss it. When a pair is repeated the last status wins.
        if (r.m_bOk)
            statuses[market + "|" + product] = status;
    }
    // The loops above also end when the reader meets a wrong type, so this check is what turns
    // such an early end into a refusal.
    if (!r.m_bOk) {
        problem = QStringLiteral("a value has the wrong type");
        return false;
    }
    return true;
}

// All or nothing: a refused text changes neither instruments nor statuses. An accepted one
// replaces both, including statuses stored through setMarketStatus, and queues no status
// notification.
bool CExchangeClient::loadData(const QByteArray& json)
{
    auto fresh = std::make_shared<STData>();
    StatusMap statuses;
    QString problem;
    if (!parse(json, *fresh, statuses, problem)) {
        GQ_LOG_WARN(this, "instruments refused: {}", problem.toStdString());
        return false;
    }
    std::shared_ptr<const STData> old;
    {
        // Instruments and statuses are replaced under one lock. The old snapshot is kept for the
        // comparison below, which runs unlocked so that readers need not wait for it.
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_pData;
        m_pData = fresh;
        m_mapStatuses = std::move(statuses);
    }
    std::map<std::string, std::set<QString>> oldCodes;
    std::map<std::string, std::set<QString>> newCodes;
    for (const auto& entry : old->mapInstruments)
        oldCodes[entry.second.pDetail->market].insert(entry.first);
    for (const auto& entry : fresh->mapInstruments)
        newCodes[entry.second.pDetail->market].insert(entry.first);
    // A market counts as changed when its set of keys differs: from SH {a, b} to SH {a} and SZ
    // {c}, both are reported. New details under the same keys do not count.
    std::set<std::string> changed;
    for (const auto& market : oldCodes) {
        const auto it = newCodes.find(market.first);
        if (it == newCodes.end() || it->second != market.second)
            changed.insert(market.first);
    }
    // Markets on both sides were compared above, so only those that are new remain.
    for (const auto& market : newCodes) {
        if (oldCodes.find(market.first) == oldCodes.end())
            changed.insert(market.first);
    }
    GQ_LOG_INFO(this, "{} instruments loaded, {} markets changed", fresh->mapInstruments.size(), changed.size());
    // Emitted without m_mutex held, so a directly connected slot can query the client and finds
    // the new data.
    if (!changed.empty())
        emit sigStockListChange(changed);
    return true;
}

// The status is stored before its key is queued, so a handler that asks for it finds this value or
// a later one. Setting an unchanged status notifies again.
void CExchangeClient::setMarketStatus(const std::string& market, const std::string& product, int status)
{
    const std::string key = getExchangeStatusKey(market, product, std::string(), false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapStatuses[key] = status;
    }
    raiseExchangeStatus(key);
}

// Queues the key and returns without waiting for handlers. After the destructor has set bStop the
// key is dropped, so no thread is started for an ending client.
void CExchangeClient::raiseExchangeStatus(const std::string& key)
{
    STNotifier& n = *m_pNotifier;
    std::lock_guard<std::mutex> lock(n.mutex);
    if (n.bStop)
        return;
    n.lstPending.push_back(key);
    // The notifier's lock guards m_thread as well, so two callers cannot both start a worker. The
    // thread receives the shared state and not the client, which it may outlive.
    if (!m_thread.joinable())
        m_thread = std::thread(&CExchangeClient::runNotifications, m_pNotifier);
    // Under the lock: once it is released, a handler may end the client.
    n.cvWork.notify_one();
}

// True once the queue is empty and no handler runs, false when the time is up first. Both
// conditions count, because the worker removes a key before it calls the handlers. A handler that
// calls this keeps bBusy set itself and gets false after the full wait.
bool CExchangeClient::waitForNotifications(int msec)
{
    STNotifier& n = *m_pNotifier;
    std::unique_lock<std::mutex> lock(n.mutex);
    return n.cvIdle.wait_for(lock, std::chrono::milliseconds(msec), [&n] { return n.lstPending.empty() && !n.bBusy; });
}

// Delivers keys one at a time in the order they were queued. The parameter is taken by value so
// that this thread owns a share of the state for as long as it runs. A stop ends the loop even
// when keys are still waiting.
void CExchangeClient::runNotifications(std::shared_ptr<STNotifier> pNotifier)
{
    utils::setThreadName("exchangeclient");
    STNotifier& n = *pNotifier;
    std::unique_lock<std::mutex> lock(n.mutex);
    for (;;) {
        n.cvWork.wait(lock, [&n] { return n.bStop || !n.lstPending.empty(); });
        if (n.bStop)
            break;
        const std::string key = std::move(n.lstPending.front());
        n.lstPending.pop_front();
        n.bBusy = true;
        // Handlers run without the lock; otherwise one that sets another status, or destroys the
        // client, would block on a mutex its own thread holds.
        lock.unlock();
        // The signal is this thread's as much as the client's: a handler
        // may end the client meanwhile.
        n.sigStatus(key);
        lock.lock();
        n.bBusy = false;
        // Waiters are woken only when nothing is left, since a key queued by the handler just run
        // still has to be delivered.
        if (n.lstPending.empty())
            n.cvIdle.notify_all();
    }
    n.bBusy = false;
    n.cvIdle.notify_all();
}

} // namespace WN
