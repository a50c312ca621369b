#pragma once
// One instrument's market snapshot, as the quote client hands it out
// (always through boost::shared_ptr).
//
// The fields are plain members. The quote client fills a snapshot before it
// shares it and never changes it afterwards; nobody else may either, so any
// thread may read a shared snapshot. A field without a value holds the
// no-value marker: the largest double for prices, 2147483647 for volumes and
// stockStatus, "" for texts.
//
// Two keys name an instrument:
// - getKey(), the record key: market + gqservice::KEY_SPLITTER + stockCode
//   ("SH|600000");
// - utils::kvStockKey(market, stockCode), the exchange client's key
//   ("SH600000"), which getStockPrice and makeRequest take.
//
// As a gqservice::IData the snapshot is record kind kKind, described in
// dynamicrecord/schema/quotes.json. Each field reads through the getter of
// its type (texts getString, prices getDouble, volumes and stockStatus
// getInt); any other getter, a level the snapshot lacks and an unknown field
// read the no-value marker. setData refuses every write.

#include "dynamicrecord/IData.h"
#include "exchangeclient/InstrumentDetail.h"
#include "traderservice/TraderHelpers.h"
#include "utils/WnPlatformExport.h"

#include <boost/container/static_vector.hpp>

#include <cfloat>
#include <climits>
#include <string>

namespace WN {

class WNPLATFORM_EXPORT CPriceData : public gqservice::IData
{
public:
    static constexpr int kKind = 9001;
    // Levels a side a snapshot can hold.
    static constexpr int kMaxLevels = gqservice::CInstrumentDetail::kMaxQuoteDepth;
    static constexpr int kNoVolume = INT_MAX;

    using PriceLevels = boost::container::static_vector<double, kMaxLevels>;
    using VolumeLevels = boost::container::static_vector<int, kMaxLevels>;

    // Field ids, in the order of the record: the texts and prices, levels 1
    // to 5 (four fields each, see levelField), stockStatus, levels 6 to 10.
    enum EField : int {
        FieldMarket = kKind * 100,
        FieldStockCode,
        FieldLastPrice,
        FieldPriceChange,
        FieldChangeRatio,
        FieldReferencePrice,
        FieldTradingStatus,
        FieldAlternateReferencePrice,
        FieldUpLimitPrice,
        FieldDownLimitPrice,
        FieldFirstLevel,                 // bid price of level 1
        FieldStockStatus = kKind * 100 + 30,
        FieldSixthLevel,                 // bid price of level 6
        FieldLast = FieldSixthLevel + 19,
    };
    enum ELevelPart : int { LevelBidPrice = 0, LevelBidVolume, LevelAskPrice, LevelAskVolume };
    // The field id of one part of a level (1 to 10); -1 for another level.
    static int levelField(int level, ELevelPart part);

    std::string market;
    std::string stockCode;
    double lastPrice = DBL_MAX;
    double priceChange = DBL_MAX;    // lastPrice - referencePrice
    double changeRatio = DBL_MAX;    // priceChange in percent of referencePrice
    double referencePrice = DBL_MAX; // what the ladders colour against
    double tradingStatus = DBL_MAX;  // an int status code (12, 18, 19: call auction)
    double alternateReferencePrice = DBL_MAX;
    double upLimitPrice = DBL_MAX;
    double downLimitPrice = DBL_MAX;
    // Level 1 first: bids falling, asks rising, each volume list as long as
    // its price list. A book with less depth has shorter lists.
    PriceLevels bidPrices;
    VolumeLevels bidVolumes;
    PriceLevels askPrices;
    VolumeLevels askVolumes;
    int stockStatus = INT_MAX; // 6: a volatility interruption

    // One level (1 to 10) of a side; the no-value marker for a level the
    // snapshot lacks.
    double bidPrice(int level) const { return levelOf(bidPrices, level, DBL_MAX); }
    int bidVolume(int level) const { return levelOf(bidVolumes, level, kNoVolume); }
    double askPrice(int level) const { return levelOf(askPrices, level, DBL_MAX); }
    int askVolume(int level) const { return levelOf(askVolumes, level, kNoVolume); }

    CPriceData() = default;
    CPriceData(const CPriceData&) = default;
    CPriceData& operator=(const CPriceData&) = default;

    int getBaseId() const override;
    std::pair<int, int> getKindPair() const override;
    std::uint64_t getHashKey(int seed = 0) const override;

    int getInt(int fieldId) const override;
    long long getLong(int fieldId) const override;
    double getDouble(int fieldId) const override;
    bool getBool(int fieldId) const override;
    std::string getString(int fieldId) const override;
    boost::shared_ptr<IData> getIData(int fieldId) const override;

    std::string getKey() const override;
    int compareKey(const boost::shared_ptr<IData>& other) const override;

    const std::map<int, gqservice::FieldDes*>& getFieldDes() const override;
    gqservice::FieldDes* getFieldDes(int fieldId) const override;

    using IData::setData;
    bool setData(int fieldId, int value) override;
    bool setData(int fieldId, long long value) override;
    bool setData(int fieldId, bool value) override;
    bool setData(int fieldId, double value) override;
    bool setData(int fieldId, const std::string& value) override;
    bool setData(int fieldId, const boost::shared_ptr<IData>& record) override;

private:
    template <class Levels, class Value>
    static Value levelOf(const Levels& levels, int level, Value missing)
    {
        return level >= 1 && level <= static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(level - 1)]
                                                                       : missing;
    }
};

} // namespace WN
