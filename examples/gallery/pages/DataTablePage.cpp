// The field-driven data table as a host uses it: a funds table of account
// details whose columns follow the trader type (stock, credit, futures), with
// its statistics row; and a price table of trading-service prices with the
// security tags on the names, a market filter fed by a radio-button group and
// a cell that can be edited in place.
#include "../GalleryPage.h"

#include "recordtables/DataTable.h"

#include "compositewidget/RadioButtonGroup.h"
#include "dynamicrecord/IData.h"
#include "traderstruct/TraderRecords.h"

#include <QLabel>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

namespace {

using DataPtr = boost::shared_ptr<gqservice::IData>;

// One sample account as plain constants. accountDetail() turns it into records, copying the texts
// into std::string; broker decides whether the futures-only amount is filled.
struct STAccount {
    const char* key;
    const char* number;
    const char* name;
    int broker;
    double total;
    double net;
    double balance;
    double frozen;
    double marketValue;
    double profit;
    double available;
    double today;
};

// The rows are positional, so a new member of STAccount needs a value at the same place in each.
// The figures agree with each other: available is balance less frozen, and for the stock accounts
// total is balance plus frozen plus market value, as in 512300.20 + 12000.00 + 2332020.35 =
// 2856320.55.
const STAccount kAccounts[] = {
    {"ACC-S01", "310012345678", "华泰证券-张明", gqservice::KvBrokerStock, 2856320.55, 2856320.55, 512300.20, 12000.00,
     2332020.35, 86320.12, 500300.20, 23150.40},
    {"ACC-S02", "310087654321", "中信证券-李华", gqservice::KvBrokerStock, 1203488.10, 1203488.10, 303218.66, 0, 900269.44,
     -35210.08, 303218.66, -8420.55},
    {"ACC-S03", "310055512345", "国泰君安-产品一号", gqservice::KvBrokerStock, 9820331.00, 9820331.00, 1820331.00,
     150000.00, 7850000.00, 412003.66, 1670331.00, 98412.20},
    {"ACC-F01", "880001234", "永安期货-王强", gqservice::KvBrokerFuture, 5123080.30, 5123080.30, 3623080.30, 0, 0,
     -120330.50, 3623080.30, -60210.00},
};

// One sample quote. Change, percentage, limits and direction are not stored here but worked out in
// priceRecord(), which divides by previous, so that must not be zero.
struct STPrice {
    const char* market;
    const char* code;
    const char* name;
    double last;
    double previous;
    int volume;
    double amount;
    int bidVolume;
    int askVolume;
    int deals;
    int seconds; // of the trading day, Beijing time
};

// The rows cover a rise, a fall and an unchanged price (600000), and both markets; 300750 is the
// only Shenzhen row, so it alone is left when the filter is set to 2.
const STPrice kPrices[] = {
    {"SH", "600519", "贵州茅台", 1482.50, 1467.00, 21530, 3191820000.0, 300, 1200, 8833, 36000 + 1800},
    {"SH", "688981", "中芯国际", 47.92, 48.60, 562310, 2694680000.0, 8800, 12100, 40211, 36000 + 1805},
    {"SH", "688235", "百济神州-U", 133.06, 131.20, 30218, 402050000.0, 200, 500, 3120, 36000 + 1799},
    {"SZ", "300750", "宁德时代", 190.32, 186.50, 183220, 3487100000.0, 2500, 1300, 21870, 36000 + 1810},
    {"SH", "137801", "22招证G1", 100.412, 100.350, 1200, 120490.0, 100, 0, 12, 36000 + 1500},
    {"SH", "600000", "浦发银行", 7.12, 7.12, 1022000, 727600000.0, 330000, 280500, 30120, 36000 + 1808},
    {"SH", "601318", "中国平安", 41.66, 42.05, 402210, 1675600000.0, 12000, 9800, 22011, 36000 + 1806},
};

// Builds two records: the account's identity goes into its own record, which the detail then holds
// as a field, while the amounts sit on the detail under their numeric field ids.
DataPtr accountDetail(const STAccount& a)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, std::string(a.key));
    account->setData(gqservice::CAccountInfo::FieldBrokerType, a.broker);
    account->setData(gqservice::CAccountInfo::FieldAccountName, std::string(a.name));
    account->setData(gqservice::CAccountInfo::FieldAccountNumber, std::string(a.number));
    auto detail = boost::make_shared<gqservice::CAccountDetail>();
    detail->setData(gqservice::CAccountDetail::FieldAccount, DataPtr(account));
    detail->setData(54302, a.total);
    detail->setData(54303, a.net);
    detail->setData(54304, a.balance);
    detail->setData(54305, a.frozen);
    detail->setData(54306, a.marketValue);
    detail->setData(54308, a.profit);
    detail->setData(54310, a.available);
    detail->setData(54312, a.available);
    detail->setData(54315, a.today);
    // The available amount goes into three fields, 54310, 54312 and 54309; change them together to
    // keep the columns in step.
    detail->setData(54328, a.available - a.frozen);
    detail->setData(54309, a.available);
    detail->setData(54311, a.total * 0.00012);
    detail->setData(54337, 0.0);
    detail->setData(54341, 0.0);
    detail->setData(54342, 0.0);
    detail->setData(54346, a.today);
    // Only the futures account gets a value: 5123080.30 - 3623080.30 = 1500000.00. The stock
    // accounts get 0.
    detail->setData(54353, a.broker == gqservice::KvBrokerFuture ? a.total - a.available : 0.0);
    detail->setData(54365, a.balance * 0.0001);
    detail->setData(54366, 0.0);
    detail->setData(54319, 0.0);
    detail->setData(54330, 0.0);
    detail->setData(54340, 0.0);
    return detail;
}

// Builds the record for one quote. The fields after the name are derived from last and previous
// where possible, so editing a row of kPrices keeps them in agreement.
DataPtr priceRecord(const STPrice& p)
{
    auto price = boost::make_shared<gqservice::CPriceData>();
    price->setData(gqservice::CPriceData::FieldMarket, std::string(p.market));
    price->setData(gqservice::CPriceData::FieldCode, std::string(p.code));
    price->setData(gqservice::CPriceData::FieldName, std::string(p.name));
    price->setData(54806, p.last);
    price->setData(54807, p.previous);
    price->setData(54808, p.last - p.previous);
    // In percent, not as a fraction: for 600519 it is 15.50 / 1467.00 * 100, about 1.06.
    price->setData(54809, (p.last - p.previous) / p.previous * 100.0);
    price->setData(54810, p.amount);
    price->setData(54811, p.volume);
    price->setData(54829, p.bidVolume);
    price->setData(54831, p.askVolume);
    price->setData(54830, p.deals);
    // Ten percent either side of the previous close, for each row alike: 1467.00 gives 1613.70 and
    // 1320.30.
    price->setData(54822, p.previous * 1.1);
    price->setData(54823, p.previous * 0.9);
    // A character code, not a number: '0' for a rise, '1' for a fall, '2' for no change. 1482.50
    // against 1467.00 gives '0', 7.12 against 7.12 gives '2'.
    price->setData(54812, p.last > p.previous ? '0' : (p.last < p.previous ? '1' : '2'));
    price->setData(54813, false);
    // 2024-06-03, Beijing time.
    price->setData(54872, 1717344000 - 8 * 3600 + p.seconds);
    return price;
}

// A host's price table: filter key 1 is the market (0 all, 1 Shanghai, 2 Shenzhen).
class CPriceTable : public WN::CDataTable
{
public:
    explicit CPriceTable(QWidget* parent)
        : WN::CDataTable(92, gqservice::KindPriceData, parent)
    {
    }

protected:
    // Only key 1 with a nonzero value is decided here; other keys, and the "all" choice, go to the
    // base class. Value 1 keeps "SH" rows and any other nonzero value keeps "SZ" rows, so a third
    // market needs its own case.
    bool passFilter(const DataPtr& record, int key, int value, QString text) const override
    {
        if (key != 1 || value == 0)
            return WN::CDataTable::passFilter(record, key, value, text);
        return record->getString(gqservice::CPriceData::FieldMarket) == (value == 1 ? "SH" : "SZ");
    }
};

class CDataTablePage : public gallery::CGalleryPage
{
public:
    // Builds both cards as wide ones, so each takes a full row. The tables are children of their
    // card's content widget and go with the page; the members only point at them.
    CDataTablePage()
    {
        QWidget* funds = addSection(
            QStringLiteral("CDataTable 资金明细"),
            QStringLiteral("列来自资金明细的字段表，随交易类型变化：证券显示“证券可用资金”，信用加上信用资产，期货加上期货资金；"
                           "合计行汇总各统计列，盈亏按正负着色。"),
            true);
        auto* fundsBox = new QVBoxLayout(funds);
        fundsBox->setContentsMargins(0, 0, 0, 0);
        // The button ids are the trader type values themselves, which is what lets the callback
        // below cast its argument straight back.
        auto* lines = new QY::CRadioButtonGroup(funds, 12);
        lines->addButton(QStringLiteral("证券"), gqservice::KvTraderStock, true);
        lines->addButton(QStringLiteral("信用"), gqservice::KvTraderCredit);
        lines->addButton(QStringLiteral("期货"), gqservice::KvTraderFuture);
        fundsBox->addWidget(lines);
        m_pFunds = new WN::CDataTable(91, gqservice::KindAccountDetail, funds);
        m_pFunds->setFixedSize(1100, 170);
        fundsBox->addWidget(m_pFunds);
        QVector<DataPtr> details;
        for (const STAccount& a : kAccounts)
            details.push_back(accountDetail(a));
        // Widths are fitted to the contents and the totals count the rows, so both come after the
        // data.
        m_pFunds->updateDatas(details);
        m_pFunds->adjustColumnWidth();
        updateTotals();
        // A new trader type changes the set of columns, so the rows are refreshed next, then the
        // widths and totals are redone for the new columns. The first fill above does these last
        // two steps itself.
        lines->setChangeStateCallbackFunc([this](int type, QString) {
            m_pFunds->setTradeType(static_cast<gqservice::EKvTraderType>(type));
            m_pFunds->refreshDatas();
            m_pFunds->adjustColumnWidth();
            updateTotals();
        });

        QWidget* prices = addSection(
            QStringLiteral("CDataTable 行情价格"),
            QStringLiteral("名称列带证券标签（创业板、科创板、存托凭证、专业投资者债券）；最新价对昨收着色；"
                           "“市场”为外部筛选，表头可按列筛选；双击“名称”可改写记录。"),
            true);
        auto* priceBox = new QVBoxLayout(prices);
        priceBox->setContentsMargins(0, 0, 0, 0);
        auto* markets = new QY::CRadioButtonGroup(prices, 12);
        // The ids 0, 1 and 2 are the values that CPriceTable::passFilter() tests, so the two must
        // be changed together.
        markets->addButton(QStringLiteral("全部"), 0, true);
        markets->addButton(QStringLiteral("沪市"), 1);
        markets->addButton(QStringLiteral("深市"), 2);
        priceBox->addWidget(markets);
        m_pPrices = new CPriceTable(prices);
        m_pPrices->setFixedSize(1100, 230);
        priceBox->addWidget(m_pPrices);
        QVector<DataPtr> records;
        for (const STPrice& p : kPrices)
            records.push_back(priceRecord(p));
        m_pPrices->updateDatas(records);
        m_pPrices->adjustColumnWidth();
        // Room for the security tag before the name.
        const int name = m_pPrices->fieldID2columnID(gqservice::CPriceData::FieldName);
        m_pPrices->setColumnWidth(name, m_pPrices->columnWidth(name) + 24);
        // Ties the group to filter key 1, the one key that CPriceTable handles itself.
        m_pPrices->addRadioButtonGroup(1, markets);
    }

private:
    // Needs m_pFunds to exist and to be up to date, as the label takes its count from the table's
    // rows and not from kAccounts. The temporary account detail serves only to supply the field
    // descriptions.
    void updateTotals()
    {
        m_pFunds->updateStatData(gqservice::CAccountDetail().getFieldDes());
        m_pFunds->setStatInfoText(QStringLiteral("合计 %1户").arg(m_pFunds->rowCount()));
    }

    WN::CDataTable* m_pFunds = nullptr;
    WN::CDataTable* m_pPrices = nullptr;
};

// Runs during static initialisation, before there is a QApplication, so it stores a function that
// makes the page and creates no widget yet. The window calls it once for the tab and again for
// each shot.
const bool s_bDataTableRegistered = gallery::registerPage(
    {22, QStringLiteral("datatable"), QStringLiteral("数据表格"), [] { return new CDataTablePage; }});

} // namespace
