#pragma once
// The record row of tables whose order-time and deal-time columns sort and
// filter by date and time together.
//
// The raw text (getQString) of an order's time (field 54228) and a deal's
// time (54417) is the record's date digits followed by six time digits, so
// that a text sort orders the rows as they traded. A futures night session
// belongs to the next trading day, whose date its records carry; its times
// are dated before that day instead, by the data centre's trading day:
// times from 21:00:00 to 24:00:00 get the trading day less 2, times up to
// 03:00:00 the trading day less 1. The arithmetic is on the digits as an
// integer (20240101 less 2 gives 20240099): the order stays right, but the
// digits are no calendar date.
//
// The filter text of every column is its display text (through
// WN::getEmptyValue), so that a filter matches what the cell shows.
// Everything else is the record row's (CHpfData).
//
// Made with boost::make_shared and held by boost::shared_ptr, on the GUI
// thread or a worker strand, as a record row.

#include "foundation/WnExport.h"
#include "recordtables/HpfData.h"

#include <QString>

#include <string>

namespace WN {

class WNCONTROLS_EXPORT CHpfSortTimeData : public CHpfData
{
public:
    CHpfSortTimeData(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                     boost::shared_ptr<CHpfDataModel> model);

    // An order's or a deal's time as date and time digits; empty for an
    // order-time column of a record that is no order (a deal-time column of
    // one that is no deal). Other columns as the record row gives them.
    QString getQString(int column) override;
    // The display text, or the extra column's cell as a filter sees it
    // (pending cells first).
    QString getFilterQString(int column) override;

protected:
    // date + time, a futures night time dated before the trading day (see
    // above). time holds six digits.
    QString dateTimeToString(const std::string& market, const QString& date, const QString& time);
};

} // namespace WN
