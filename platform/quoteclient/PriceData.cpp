/*
 * Lets generic record code read a price snapshot by numeric field id, although the values are
 * plain members. The ids of the book levels are computed: four per level, in two runs with the
 * stock status between them, and decodeLevelField and levelField convert in opposite directions.
 * Each getter answers the fields of its own type and returns its no-value marker for other ids.
 * Field descriptions come from the type manager's layout for this record kind.
 */
#include "quoteclient/PriceData.h"

#include "dynamicrecord/TypeManager.h"
#include "traderservice/TraderHelpers.h"
#include "utils/Crc64.h"

namespace WN {

namespace {

constexpr int kLevelParts = 4;
constexpr int kLevelsBeforeStatus = 5;

// Where a level field lives: its level (1 to 10) and part, or false.
bool decodeLevelField(int fieldId, int& level, CPriceData::ELevelPart& part)
{
    int index = -1;
    int firstLevel = 0;
    // The first run is 900110 to 900129, levels 1 to 5; the second is 900131 to 900150. The id
    // between them, 900130, is the stock status and belongs to no level.
    if (fieldId >= CPriceData::FieldFirstLevel && fieldId < CPriceData::FieldStockStatus) {
        index = fieldId - CPriceData::FieldFirstLevel;
        firstLevel = 1;
    } else if (fieldId >= CPriceData::FieldSixthLevel && fieldId <= CPriceData::FieldLast) {
        index = fieldId - CPriceData::FieldSixthLevel;
        firstLevel = kLevelsBeforeStatus + 1;
    } else {
        return false;
    }
    // For 900137 the index is 6 in the second run: level 6 + 6 / 4 = 7, part 6 % 4 = 2, the ask
    // price.
    level = firstLevel + index / kLevelParts;
    part = static_cast<CPriceData::ELevelPart>(index % kLevelParts);
    return true;
}

const gqservice::CKindLayout* layout()
{
    // Both getFieldDes methods dereference the result at once, so the type manager must know this
    // kind before they are called.
    return gqservice::TypeManager::instance()->getKindLayout(CPriceData::kKind);
}

} // namespace

int CPriceData::levelField(int level, ELevelPart part)
{
    if (level < 1 || level > kMaxLevels)
        return -1;
    // Level 7 with LevelAskPrice gives 900131 + 1 * 4 + 2 = 900137, the id that decodeLevelField
    // takes apart again.
    const int first = level <= kLevelsBeforeStatus ? FieldFirstLevel + (level - 1) * kLevelParts
                                                   : FieldSixthLevel + (level - kLevelsBeforeStatus - 1) * kLevelParts;
    return first + part;
}

int CPriceData::getBaseId() const
{
    return kKind;
}

std::pair<int, int> CPriceData::getKindPair() const
{
    return {kKind, -1};
}

std::uint64_t CPriceData::getHashKey(int seed) const
{
    // Built from the key text alone, so snapshots of one instrument hash alike for the same seed,
    // whatever their prices.
    return seedKeyHash(utils::hash(getKey()), seed);
}

int CPriceData::getInt(int fieldId) const
{
    if (fieldId == FieldStockStatus)
        return stockStatus;
    int level = 0;
    ELevelPart part = LevelBidPrice;
    if (!decodeLevelField(fieldId, level, part))
        return INT_MAX;
    // Only the volume parts are ints. A price part falls through to the marker, and a level deeper
    // than the book gets the same value from bidVolume or askVolume.
    if (part == LevelBidVolume)
        return bidVolume(level);
    if (part == LevelAskVolume)
        return askVolume(level);
    return INT_MAX;
}

long long CPriceData::getLong(int) const
{
    return LLONG_MAX;
}

double CPriceData::getDouble(int fieldId) const
{
    switch (fieldId) {
    case FieldLastPrice:
        return lastPrice;
    case FieldPriceChange:
        return priceChange;
    case FieldChangeRatio:
        return changeRatio;
    case FieldReferencePrice:
        return referencePrice;
    // A status code, but stored as a double, so it is read here and not through getInt.
    case FieldTradingStatus:
        return tradingStatus;
    case FieldAlternateReferencePrice:
        return alternateReferencePrice;
    case FieldUpLimitPrice:
        return upLimitPrice;
    case FieldDownLimitPrice:
        return downLimitPrice;
    default:
        break;
    }
    int level = 0;
    ELevelPart part = LevelBidPrice;
    // Level ids are not in the switch because they are computed; this also sorts out the unknown
    // ids.
    if (!decodeLevelField(fieldId, level, part))
        return DBL_MAX;
    if (part == LevelBidPrice)
        return bidPrice(level);
    if (part == LevelAskPrice)
        return askPrice(level);
    return DBL_MAX;
}

bool CPriceData::getBool(int) const
{
    // No field is a bool, so false says nothing about the snapshot.
    return false;
}

std::string CPriceData::getString(int fieldId) const
{
    if (fieldId == FieldMarket)
        return market;
    if (fieldId == FieldStockCode)
        return stockCode;
    return {};
}

boost::shared_ptr<gqservice::IData> CPriceData::getIData(int) const
{
    return {};
}

std::string CPriceData::getKey() const
{
    std::string key;
    key.reserve(market.size() + stockCode.size() + 1);
    key += market;
    key += gqservice::KEY_SPLITTER;
    key += stockCode;
    return key;
}

int CPriceData::compareKey(const boost::shared_ptr<IData>& other) const
{
    return compareKeyText(other);
}

const std::map<int, gqservice::FieldDes*>& CPriceData::getFieldDes() const
{
    return layout()->fields();
}

gqservice::FieldDes* CPriceData::getFieldDes(int fieldId) const
{
    return layout()->field(fieldId);
}

// Readers on other threads take no lock, so a snapshot must not change once shared. The setters
// therefore store nothing and return false.
bool CPriceData::setData(int, int)
{
    return false;
}

bool CPriceData::setData(int, long long)
{
    return false;
}

bool CPriceData::setData(int, bool)
{
    return false;
}

bool CPriceData::setData(int, double)
{
    return false;
}

bool CPriceData::setData(int, const std::string&)
{
    return false;
}

bool CPriceData::setData(int, const boost::shared_ptr<IData>&)
{
    return false;
}

} // namespace WN
