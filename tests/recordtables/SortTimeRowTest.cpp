// The sort-time row: order and deal times as date and time digits, futures
// night sessions dated before the data centre's trading day, filter texts
// as the cells show them, and a table sorted by the deal time in the order
// of trading.
#include "RecordRowTestSupport.h"

#include "recordtables/HpfSortTimeData.h"

#include "basewidget/StandardHpfTable.h"
#include "dynamicrecord/DynamicData.h"
#include "support/Input.h"
#include "traderservice/TraderCenter.h"
#include "user/UserConfig.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace wntest;

namespace {

// Checks the three texts a sort-time row gives for one cell: the raw text that sorting relies on,
// the displayed text and the filter text. The tests build a model of deals or orders, fill a
// record, wrap it in a row with the model's own field-to-column map, and read cells through column
// ids looked up from field ids. Expected night dates depend on the trading day held by the shared
// data centre, so it is set before the rows are made. The last test carries the raw texts through
// a shown table and real header clicks.
class SortTimeRow : public CRecordModelTest
{
protected:
    // The day goes into a data centre reached through a singleton, so it is state shared beyond
    // one test and not part of the record or the model. A test whose expected text has a shifted
    // date has to set it first.
    static void setTradingDay(const std::string& day)
    {
        gqservice::TraderCenter::instance()->getDataCenter()->setTradingDay(day);
    }
};

// The row gets the map of the same model whose column ids the tests later ask for; a map from
// another model could send a field id to the wrong column.
boost::shared_ptr<WN::CHpfSortTimeData> makeSortTimeRow(const boost::shared_ptr<WN::CHpfDataModel>& model,
                                                        const boost::shared_ptr<gqservice::IData>& record)
{
    return boost::make_shared<WN::CHpfSortTimeData>(record, model->fieldColumnMap(), model);
}

// Date and time are stored exactly as given, with or without colons or even empty, so the row does
// all the normalising. The deal number is what the table test uses to tell its rows apart.
boost::shared_ptr<gqservice::CDealDetail> timedDeal(const std::string& market, const std::string& code,
                                                    const std::string& dealNo, const std::string& date,
                                                    const std::string& time)
{
    auto deal = makeDeal(market, code, gqservice::KvEntrustBuy);
    deal->setData(gqservice::CDealDetail::FieldDealNo, dealNo);
    deal->setData(gqservice::CDealDetail::FieldDealDate, date);
    deal->setData(gqservice::CDealDetail::FieldDealTime, time);
    return deal;
}

TEST_F(SortTimeRow, TimesReadAsDateAndTimeDigitsWithNightSessionsBeforeTheTradingDay)
{
    // Times from 21:00:00 on take the trading day less 2, those up to and including 03:00:00 take
    // it less 1, and the rest keep the record's date. So 21:35:10 on 20240105 gives 20240105 - 2 =
    // 20240103, then 213510. After new year, 20240101 - 2 = 20240099 is no calendar date, yet it
    // still sorts below 20240100 and 20240101.
    const struct {
        const char* what;
        const char* tradingDay;
        const char* market;
        const char* time;
        const char* expected;
    } cases[] = {
        {"evening: the trading day less 2", "20240105", "DC", "21:35:10", "20240103213510"},
        {"after midnight: the trading day less 1", "20240105", "DC", "01:00:00", "20240104010000"},
        {"day session: the deal's own date", "20240105", "DC", "09:30:00", "20240105093000"},
        {"the evening starts at 21:00:00", "20240105", "SF", "21:00:00", "20240103210000"},
        {"the day runs up to it", "20240105", "SF", "20:59:59", "20240105205959"},
        {"midnight written as 24:00:00", "20240105", "IN", "24:00:00", "20240103240000"},
        {"after midnight ends at 03:00:00", "20240105", "CF", "03:00:00", "20240104030000"},
        {"and the day goes on after it", "20240105", "CF", "03:00:01", "20240105030001"},
        {"a time without colons", "20240105", "ZC", "213510", "20240103213510"},
        {"a short time is padded", "20240105", "DC", "9:30:00", "20240105093000"},
        {"fractions of a second are dropped", "20240105", "DC", "09:30:00.500", "20240105093000"},
        {"fractions of a night time", "20240105", "DC", "21:35:10.250", "20240103213510"},
        {"an empty time counts after midnight", "20240105", "DC", "", "20240104000000"},
        // Plain integer arithmetic on the digits: the order stays right.
        {"evening after new year", "20240101", "DC", "21:30:00", "20240099213000"},
        {"after midnight after new year", "20240101", "DC", "01:00:00", "20240100010000"},
        {"a stock deal keeps its date in the evening", "20240105", "SH", "21:35:10", "20240105213510"},
        {"a stock deal keeps its date after midnight", "20240105", "SZ", "01:00:00", "20240105010000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setTradingDay(c.tradingDay);
        // The SH and SZ deals run through this same futures model with the same code, so only the
        // record's market can be what keeps their date unshifted.
        auto model = boost::make_shared<WN::CHpfDataModel>(544, gqservice::KvTraderFuture);
        // The deal date stays 20240105 even where the trading day is 20240101, which shows that
        // night dates derive from the trading day and not from the deal.
        const auto row = makeSortTimeRow(model, timedDeal(c.market, "m2409", "T1", "20240105", c.time));
        EXPECT_EQ(u8(row->getQString(model->getColumnIdByFileId(gqservice::CDealDetail::FieldDealTime))),
                  c.expected);
    }
}

TEST_F(SortTimeRow, OrderTimesReadTheOrdersDate)
{
    setTradingDay("20240619");
    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderFuture);
    const int time = model->getColumnIdByFileId(gqservice::COrderDetail::FieldOrderTime);
    // The stock order is dated a day before the trading day, so its result proves that the order's
    // own date is read. Its five digits 93015 are padded on the left to 093015, both in the raw
    // text and in the cell.
    const struct {
        const char* what;
        const char* market;
        const char* date;
        const char* time;
        const char* expected;
        const char* shown;
    } cases[] = {
        {"a night order", "SF", "20240619", "213005", "20240617213005", "21:30:05"},
        {"a day order", "SF", "20240619", "093512", "20240619093512", "09:35:12"},
        {"a stock order", "SH", "20240618", "93015", "20240618093015", "09:30:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder(c.market, "rb2410", 20, gqservice::KvBrokerFuture);
        order->setData(gqservice::COrderDetail::FieldOrderDate, c.date);
        order->setData(gqservice::COrderDetail::FieldOrderTime, c.time);
        const auto row = makeSortTimeRow(model, order);
        EXPECT_EQ(u8(row->getQString(time)), c.expected);
        // The cell itself shows the time alone.
        EXPECT_EQ(u8(row->getDisplayQString(time)), c.shown);
    }
}

TEST_F(SortTimeRow, TimeOfARecordOfAnotherClassHasNoRawText)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
    const int time = model->getColumnIdByFileId(gqservice::COrderDetail::FieldOrderTime);
    // An order kind's record that is not the trader structure's order.
    auto record = boost::make_shared<gqservice::CDynamicData>(gqservice::KindOrderDetail);
    record->setData(gqservice::COrderDetail::FieldOrderNo, "1001");
    record->setData(gqservice::COrderDetail::FieldOrderDate, "20240618");
    record->setData(gqservice::COrderDetail::FieldOrderTime, "93015");
    const auto row = makeSortTimeRow(model, record);
    // The raw text needs the trader structure's class, not just the kind and the fields; the
    // display text is still formatted from the same stored digits.
    EXPECT_EQ(u8(row->getQString(time)), "");
    EXPECT_EQ(u8(row->getDisplayQString(time)), "09:30:15");
    // Other columns read as the record row reads them.
    EXPECT_EQ(u8(row->getQString(model->getColumnIdByFileId(gqservice::COrderDetail::FieldOrderNo))), "1001");
    // The date is present and readable, so the empty raw time above does not come from missing
    // data.
    EXPECT_EQ(u8(row->getQString(model->getColumnIdByFileId(gqservice::COrderDetail::FieldOrderDate))), "20240618");
}

TEST_F(SortTimeRow, FiltersSeeWhatTheCellsShow)
{
    // A visible placeholder makes an empty cell's filter text differ from an empty string, so the
    // check on the name column can tell the two apart.
    WN::getUserConfig()->setEmptyValueText(QStringLiteral("--"));
    auto model = boost::make_shared<WN::CHpfDataModel>(544, gqservice::KvTraderFuture);
    WN::CHpfDataColumnProperty property;
    property.m_qsHeader = QStringLiteral("备注");
    const int note = model->addColumn(property, QString(), true);
    auto deal = timedDeal("DC", "m2409", "T1", "20240105", "213510");
    deal->setData(54415, 3);
    const auto row = makeSortTimeRow(model, deal);
    const int time = model->getColumnIdByFileId(gqservice::CDealDetail::FieldDealTime);
    const int name = model->getColumnIdByFileId(gqservice::CDealDetail::FieldName);

    // The filter gets the clock time, not the 14 digits used for sorting, so a filter value
    // matches what the user reads in the cell.
    EXPECT_EQ(u8(row->getFilterQString(time)), "21:35:10");
    EXPECT_EQ(u8(row->getFilterQString(model->getColumnIdByFileId(54415))), "3");
    EXPECT_EQ(u8(row->getFilterQString(name)), "--") << "an empty cell filters as it shows";

    // A host cell filters as stored, pending or committed, while the raw
    // text reads the committed one.
    model->getExtraDataModel()->addData(deal->getKey(), note, QStringLiteral("套保"), nullptr);
    EXPECT_EQ(u8(row->getFilterQString(note)), "套保");
    EXPECT_EQ(u8(row->getQString(note)), "");
    // Commits the pending text under the record's key, the same key it was added with. The row was
    // never added to the model, yet it sees the note through the model it was built with.
    model->getExtraDataModel()->updateDelegateData(deal->getKey());
    EXPECT_EQ(u8(row->getQString(note)), "套保");
}

// A futures deal table sorted by its deal time, as a header click sorts it:
// the night session first, before and after midnight, then the day.
TEST_F(SortTimeRow, TableSortsDealsInTheOrderOfTrading)
{
    setTradingDay("20240619");
    auto model = boost::make_shared<WN::CHpfDataModel>(544, gqservice::KvTraderFuture);
    // Added out of order on purpose. The raw keys are T1 20240617213006, T2 20240618012045, T3
    // 20240619093513 and T4 20240619141530; sorting by the displayed times would instead put T2
    // first and T1 last.
    const struct {
        const char* dealNo;
        const char* time;
    } deals[] = {
        {"T4", "14:15:30"}, {"T1", "21:30:06"}, {"T3", "09:35:13"}, {"T2", "01:20:45"},
    };
    for (const auto& d : deals)
        model->addData(makeSortTimeRow(model, timedDeal("SF", "au2408", d.dealNo, "20240619", d.time)));

    // Declared after the model, so it is destroyed first, and the table, its child, goes with it
    // while the raw model pointer it was given is still valid.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new QY::CStandardHpfTable(3, &host);
    layout->addWidget(table);
    host.resize(700, 240);
    table->setRefreshInterval(0);
    table->setDataModel(model.get());
    const int time = model->getColumnIdByFileId(gqservice::CDealDetail::FieldDealTime);
    const int dealNo = model->getColumnIdByFileId(gqservice::CDealDetail::FieldDealNo);
    table->setColumnOrder({time, dealNo});
    showAndWait(&host);

    QHeaderView* header = table->tableView()->horizontalHeader();
    // The section position is only meaningful once the host is shown and laid out. The point lies
    // 5 pixels inside the time section, halfway down the header.
    click(header->viewport(), QPoint(header->sectionViewportPosition(time) + 5, header->height() / 2));
    // Stops the test if the click missed the time column, as the order checks below would then say
    // nothing about this sort.
    ASSERT_EQ(table->sortColumn(), time);
    // Reads the table afresh on every call, so the same lambda serves before and after the second
    // click. Each entry pairs the deal number with the displayed time.
    const auto shown = [&] {
        std::vector<std::string> order;
        for (int row = 0; row < table->rowCount(); ++row)
            order.push_back(u8(table->cellText(row, dealNo)) + " " + u8(table->cellText(row, time)));
        return order;
    };
    const std::vector<std::string> trading{"T1 21:30:06", "T2 01:20:45", "T3 09:35:13", "T4 14:15:30"};
    // Order 0 is the ascending one, as the row order checked next confirms.
    EXPECT_EQ(table->sortOrder(), 0);
    EXPECT_EQ(shown(), trading);
    // A second click turns the order round.
    click(header->viewport(), QPoint(header->sectionViewportPosition(time) + 5, header->height() / 2));
    // The four times differ, so there are no ties and the descending order is the exact reverse.
    EXPECT_EQ(shown(), std::vector<std::string>(trading.rbegin(), trading.rend()));
}

} // namespace
