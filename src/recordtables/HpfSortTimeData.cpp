#include "recordtables/HpfSortTimeData.h"

#include "RecordCompare.h"

#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfExtraDataModel.h"

#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Markets.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace WN {

namespace {

// Six time digits of a time text: fractions of a second are dropped (they
// would push the seconds out of the six digits kept), the colons removed,
// a text of another length is padded with six zeros and its last six
// characters kept ("9:30:00" gives 093000).
QString sixTimeDigits(const std::string& text)
{
    QString time = QY::sToQs(text);
    const int fraction = time.indexOf(QLatin1Char('.'));
    if (fraction >= 0)
        time.truncate(fraction);
    time.remove(QLatin1Char(':'));
    if (time.size() != 6)
        time.prepend(QStringLiteral("000000"));
    return time.right(6);
}

// The data centre's trading day as an integer: its leading digits, kept
// within the range of an int.
long long tradingDay()
{
    const std::string day = gqservice::TraderCenter::instance()->getDataCenter()->getTradingDay();
    return std::clamp<long long>(std::strtoll(day.c_str(), nullptr, 10), INT_MIN, INT_MAX);
}

} // namespace

CHpfSortTimeData::CHpfSortTimeData(const boost::shared_ptr<gqservice::IData>& record,
                                   const QMap<int, int>& fieldColumnMap, boost::shared_ptr<CHpfDataModel> model)
    : CHpfData(record, fieldColumnMap, std::move(model))
{
}

QString CHpfSortTimeData::getQString(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getString(key(), column);
    gqservice::FieldDes* descriptor = columnDescriptor(owner, column);
    if (!descriptor)
        return {};
    const boost::shared_ptr<gqservice::IData> record = getIData();
    boost::shared_ptr<gqservice::CTradeRecord> trade;
    switch (descriptor->fieldId()) {
    case gqservice::COrderDetail::FieldOrderTime:
        trade = boost::dynamic_pointer_cast<gqservice::COrderDetail>(record);
        break;
    case gqservice::CDealDetail::FieldDealTime:
        trade = boost::dynamic_pointer_cast<gqservice::CDealDetail>(record);
        break;
    default: {
        QVariant value;
        getData(column, value, record, descriptor);
        return value.toString();
    }
    }
    if (!trade)
        return {};
    return dateTimeToString(trade->market(), QY::sToQs(trade->date()), sixTimeDigits(trade->time()));
}

QString CHpfSortTimeData::getFilterQString(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return getEmptyValue(owner->getExtraDataModel()->getDelegateString(key(), column));
    return getEmptyValue(getIDataString(column));
}

QString CHpfSortTimeData::dateTimeToString(const std::string& market, const QString& date, const QString& time)
{
    // A night session's times belong to the day before the trading day
    // (after midnight) or the one before that (before midnight).
    const int rank = record_compare::nightSessionRank(isFutureMarket(market), time.toInt());
    if (rank == 0)
        return date + time;
    return QString::number(tradingDay() + rank) + time;
}

} // namespace WN
