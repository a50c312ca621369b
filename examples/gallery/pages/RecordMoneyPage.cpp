// Record tables, money and decimals: Hong Kong connect deals whose settled
// amounts show in the currency the user picks beside amounts in yuan,
// orders of a multi-asset line whose prices show the decimals of their
// instrument's tick, and positions coloured by their profits, with the
// fields a connect position lacks shown as "-".
#include "../GalleryPage.h"

#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfData.h"

#include "basewidget/StandardHpfTable.h"
#include "compositewidget/RadioButtonGroup.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

// Each table on the page gets its own id, which addTable hands to the CStandardHpfTable
// constructor.
enum EPageId {
    IdConnectDeals = 71,
    IdBasketOrders = 72,
    IdStockOrders = 73,
    IdBasketPositions = 74,
};

// Deal, order and position fields of the registry.
enum EField {
    // The same number serves twice: a record is filled under it with setData, and addTable turns
    // it into a column id through getColumnIdByFileId. A field that is stored but left out of a
    // table's list stays hidden there.
    DealPrice = 54414,
    DealVolume = 54415,
    DealAmount = 54418,
    DealFee = 54419,
    DealClearing = 54430,
    OrderPrice = 54215,
    OrderVolume = 54216,
    OrderDealt = 54220,
    OrderAmount = 54230,
    PositionVolume = 54710,
    PositionCost = 54713,
    PositionLast = 54716,
    PositionValue = 54712,
    PositionProfit = 54714,
    PositionRatio = 54718,
    PositionDayProfit = 54720,
};

// Repurchases quote a rate: their prices show with "%".
constexpr int OpRepurchase = 150;

// One row of sample data for makeOrder. The order's amount is computed from dealt, not volume, so
// a partly dealt order shows the value of the dealt part. The multiplier is what one unit of
// volume stands for in the amount: 1 for shares, 300 for the index future.
struct STOrder {
    const char* market;
    const char* code;
    const char* name;
    int direction;
    int operation;
    double price;
    int volume;
    int dealt;
    double multiplier;
};

// Builds a new account record on each call, so two records with the same account hold equal but
// separate objects. It is returned as the base type because it is stored as the value of a
// record's account field.
boost::shared_ptr<gqservice::IData> account(const char* key, const char* name, int brokerType)
{
    auto info = boost::make_shared<gqservice::CAccountInfo>();
    info->setData(gqservice::CAccountInfo::FieldAccountKey, key);
    info->setData(gqservice::CAccountInfo::FieldAccountName, name);
    info->setData(gqservice::CAccountInfo::FieldBrokerType, brokerType);
    return info;
}

// Four sections, each with a model and a table over it. The page owns the models through shared
// pointers, while the tables receive only a raw model pointer, so a model must outlive its table.
// The order and position models are filled before their tables exist; the deal model is filled
// afterwards by showCurrency, which also refills it whenever the currency changes.
class CRecordMoneyPage : public gallery::CGalleryPage
{
public:
    CRecordMoneyPage()
    {
        buildConnectDeals();
        buildBasketOrders();
        buildStockOrders();
        buildBasketPositions();
    }
    // The tables go before the models they show.
    ~CRecordMoneyPage() override
    {
        // This body runs before the members are destroyed, so the shared models are still alive
        // here. Deleting a child widget also detaches it from its parent, which therefore won't
        // delete it a second time.
        delete m_pDealTable;
        delete m_pBasketTable;
        delete m_pStockTable;
        delete m_pPositionTable;
    }

    // The user picks Hong Kong dollars for the connect amounts.
    void playDemo() override
    {
        // Looked up by currency value, the id the button was added with. The click lands 8 px from
        // the left edge at mid-height and takes the user's path, through the group's callback to
        // showCurrency.
        if (QY::CRadioButton* hkd = m_pCurrency->buttonById(WN::DisplayCurrencyHkd))
            gallery::clickWidget(hkd, QPoint(8, hkd->height() / 2));
    }

private:
    // Only the fields given show, in that order.
    static QY::CStandardHpfTable* addTable(QVBoxLayout* column, QWidget* area, int id,
                                           const boost::shared_ptr<WN::CHpfDataModel>& model,
                                           const QList<int>& fields, int height = 150)
    {
        // The table is parented to the section's area. It gets the model as a bare pointer below,
        // so the caller has to keep its shared pointer for as long as the table lives; the callers
        // here pass page members.
        auto* table = new QY::CStandardHpfTable(id, area);
        table->setMinimumSize(1000, height);
        column->addWidget(table);
        table->setDataModel(model.get());
        // The model knows columns by index, the callers know fields by number, so the list is
        // translated first. It then sets both the column order and, in the loop below, which
        // columns may show.
        QList<int> order;
        for (int field : fields)
            order << model->getColumnIdByFileId(field);
        table->setColumnOrder(order);
        // Goes through the model's whole column set, not just the listed fields, since unlisted
        // columns have to be hidden explicitly. A listed column still stays hidden if its own
        // property says it is not visible. A column without a property is left as the table set it
        // up.
        for (int c = 0; c < model->columnCount(); ++c) {
            WN::CHpfDataColumnProperty property;
            if (model->getColumnProperty(c, property)) {
                table->setItemTextAlignment(c, property.m_iAlign, false);
                table->setColumnVisible(c, property.m_bVisible && order.contains(c));
                table->setColumnBoldFont(c, property.m_bBold);
            }
        }
        // Done last, once visibility and bold fonts, which affect the widths, are settled.
        table->adjustColumnWidth();
        return table;
    }

    // Account, date and time are the same for the orders made here; the rest comes from the row
    // and the caller's number. For a repurchase the price is a rate and must stay out of the
    // amount: 1000 dealt at multiplier 100 gives 100000, whatever the rate. Otherwise the price
    // counts: 3531.2 with 1 dealt at 300 gives 1059360.
    static boost::shared_ptr<gqservice::COrderDetail> makeOrder(const STOrder& o, const std::string& orderNo)
    {
        auto order = boost::make_shared<gqservice::COrderDetail>();
        order->setData(gqservice::COrderDetail::FieldAccount,
                       account("2_0010012345", "稳健增长1号-普通", gqservice::KvBrokerStock));
        order->setData(gqservice::COrderDetail::FieldMarket, o.market);
        order->setData(gqservice::COrderDetail::FieldCode, o.code);
        order->setData(gqservice::COrderDetail::FieldName, o.name);
        order->setData(gqservice::COrderDetail::FieldOrderNo, orderNo);
        order->setData(gqservice::COrderDetail::FieldDirection, o.direction);
        order->setData(gqservice::COrderDetail::FieldOperationType, o.operation);
        order->setData(OrderPrice, o.price);
        order->setData(OrderVolume, o.volume);
        order->setData(OrderDealt, o.dealt);
        // A repurchase's amount is its principal.
        order->setData(OrderAmount, o.operation == OpRepurchase ? o.dealt * o.multiplier
                                                                : o.price * o.dealt * o.multiplier);
        order->setData(gqservice::COrderDetail::FieldOrderDate, "20240618");
        order->setData(gqservice::COrderDetail::FieldOrderTime, "093500");
        return order;
    }

    // The array arrives as a pointer, so count must match its length; a larger one would read past
    // the end. Order numbers are the prefix followed by a count from 1: "B0618000" gives
    // B06180001, B06180002 and so on.
    static boost::shared_ptr<WN::CHpfDataModel> orderModel(gqservice::EKvTraderType line, const STOrder* orders,
                                                           int count, const char* prefix)
    {
        auto model = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, line);
        for (int i = 0; i < count; ++i)
            model->addData(boost::make_shared<WN::CHpfData>(makeOrder(orders[i], prefix + std::to_string(i + 1)),
                                                            model->fieldColumnMap(), model));
        return model;
    }

    // Installs the layout on the area. A widget holds a single layout, so this is called once per
    // section, and a section that adds more than a table keeps the returned column.
    static QVBoxLayout* columnOf(QWidget* area)
    {
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        return column;
    }

    void buildConnectDeals()
    {
        QWidget* area = addSection(
            QStringLiteral("CHpfData 港股通成交：人民币与港币"),
            QStringLiteral("成交价格为港币，按最小变动价位显示小数；清算金额为人民币；成交金额按成交方向的买入或卖出参考汇率，"
                           "以所选币种显示，表头标出币种。"),
            true);
        QVBoxLayout* column = columnOf(area);
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("显示币种"), area));
        m_pCurrency = new QY::CRadioButtonGroup(area, 12);
        // The button ids are the display currency values themselves, so the callback can pass its
        // id straight to showCurrency.
        m_pCurrency->addButton(QStringLiteral("人民币"), WN::DisplayCurrencyCny, true);
        m_pCurrency->addButton(QStringLiteral("港币"), WN::DisplayCurrencyHkd);
        // Set after the buttons are added, so adding them cannot call showCurrency. That matters
        // because the deal model and table it uses are still null at this point and are created
        // further down.
        m_pCurrency->setChangeStateCallbackFunc([this](int currency, QString) { showCurrency(currency); });
        bar->addWidget(m_pCurrency);
        bar->addStretch(1);
        column->addLayout(bar);

        m_pDealModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindDealDetail, gqservice::KvTraderHGT);
        struct STDeal {
            const char* market;
            const char* code;
            const char* name;
            const char* dealNo;
            int direction;
            double price;
            int volume;
            const char* time;
        };
        const STDeal deals[] = {
            {"HG", "00700", "腾讯控股", "H0618000401", 48, 370.2, 200, "100215"},
            {"HG", "00941", "中国移动", "H0618000402", 49, 74.35, 1000, "103008"},
            {"HG", "09988", "阿里巴巴-W", "H0618000403", 48, 73.5, 500, "133541"},
            {"SG", "01810", "小米集团-W", "S0618000404", 48, 18.52, 2000, "141022"},
        };
        gqservice::CExchangeRateCenter* rates = gqservice::TraderCenter::instance()->getExchangeRateCenter();
        for (const STDeal& d : deals) {
            // Wrapping the market in std::string compares the text rather than the pointers.
            // Markets other than "HG" get the second account.
            const bool bShanghai = std::string(d.market) == "HG";
            auto deal = boost::make_shared<gqservice::CDealDetail>();
            deal->setData(gqservice::CDealDetail::FieldAccount,
                          bShanghai ? account("7_0010023456", "价值精选2号-沪港通", gqservice::KvBrokerHGT)
                                    : account("11_0020023456", "价值精选2号-深港通", gqservice::KvBrokerSGT));
            deal->setData(gqservice::CDealDetail::FieldMarket, d.market);
            deal->setData(gqservice::CDealDetail::FieldCode, d.code);
            deal->setData(gqservice::CDealDetail::FieldName, d.name);
            deal->setData(gqservice::CDealDetail::FieldDealNo, d.dealNo);
            deal->setData(gqservice::CDealDetail::FieldDirection, d.direction);
            deal->setData(DealPrice, d.price);
            deal->setData(DealVolume, d.volume);
            // Settled in yuan at the day's reference rate of the deal's side.
            const double rate = rates->getConnectRate(
                d.market, d.direction == gqservice::KvEntrustBuy ? gqservice::KvMoneyRateBuy : gqservice::KvMoneyRateSell);
            // The price is in Hong Kong dollars and the rate turns the product into yuan. At a
            // rate of 0.91, 200 at 370.2 is 74040 Hong Kong dollars or 67376.40 yuan, with a fee
            // of 74.11.
            const double yuan = d.price * d.volume * rate;
            const double fee = yuan * 0.0011;
            deal->setData(DealAmount, yuan);
            deal->setData(DealFee, fee);
            // The fee is added to what a buyer pays and taken from what a seller receives; in the
            // example above a buy clears at 67450.51 yuan and a sale at 67302.29.
            deal->setData(DealClearing, d.direction == gqservice::KvEntrustBuy ? yuan + fee : yuan - fee);
            deal->setData(gqservice::CDealDetail::FieldDealDate, "20240618");
            deal->setData(gqservice::CDealDetail::FieldDealTime, d.time);
            // Only the record is kept here. No row enters the model yet, because showCurrency
            // builds the rows from these records.
            m_vecDeals.push_back(deal);
        }
        m_pDealTable = addTable(column, area, IdConnectDeals, m_pDealModel,
                                {gqservice::CDealDetail::FieldCode, gqservice::CDealDetail::FieldName,
                                 gqservice::CDealDetail::FieldDirection, DealPrice, DealVolume, DealAmount,
                                 DealClearing, DealFee, gqservice::CDealDetail::FieldDealTime,
                                 gqservice::CAccountInfo::FieldAccountName});
        // Must come after the table is made, since showCurrency uses both model and table. This
        // call puts the first rows in and also sets the shared user setting back to yuan whenever
        // the page is built.
        showCurrency(WN::DisplayCurrencyCny);
    }

    // The user's display currency: the connect amounts and their headers
    // follow it. The deals are handed over again, as the terminal does when
    // the setting changes, so that the rows and the sums take the new amounts.
    void showCurrency(int currency)
    {
        // Written first, so that the rows and the header renewed below meet the new setting. It
        // lives in the user configuration, not in the page, so it remains after the page is gone.
        WN::getUserConfig()->m_iDisplayCurrency = currency;
        QVector<QY::HpfRowPtr> rows;
        // New rows wrap the same deal records. The stored amounts stay in yuan and are not
        // converted here, so switching back and forth cannot pile up rounding errors.
        for (const auto& deal : m_vecDeals)
            rows << boost::make_shared<WN::CHpfData>(deal, m_pDealModel->fieldColumnMap(), m_pDealModel);
        m_pDealModel->updateDatas(rows);
        m_pDealModel->resetColumnHeader();
        m_pDealTable->updateUiData();
        // Amounts and header texts may change length with the currency, so the widths are fitted
        // again after the refresh.
        m_pDealTable->adjustColumnWidth();
    }

    void buildBasketOrders()
    {
        QWidget* area = addSection(
            QStringLiteral("CHpfData 篮子委托：各合约的价格精度"),
            QStringLiteral("委托价格的小数取自合约的最小变动价位：股票两位、ETF 三位、螺纹钢无小数、股指一位、期权四位。"),
            true);
        // The multipliers carry the contract sizes into the amounts: the rebar order gives 3612 *
        // 20 * 10 = 722400, the option 0.0748 * 10 * 10000 = 7480.
        const STOrder orders[] = {
            {"SH", "600519", "贵州茅台", 48, 18, 1712.5, 100, 100, 1},
            {"SH", "510050", "50ETF", 48, 18, 2.456, 20000, 20000, 1},
            {"SF", "rb2410", "螺纹钢2410", 49, 34, 3612, 20, 20, 10},
            {"CF", "IF2409", "沪深300股指2409", 48, 32, 3531.2, 2, 1, 300},
            {"SO", "10007101", "50ETF购6月2400", 48, 32, 0.0748, 10, 10, 10000},
        };
        // The 5 has to follow the array above when orders are added or removed.
        m_pBasketModel = orderModel(gqservice::KvTraderBasket, orders, 5, "B0618000");
        m_pBasketTable = addTable(columnOf(area), area, IdBasketOrders, m_pBasketModel, orderFields(), 190);
    }

    void buildStockOrders()
    {
        QWidget* area = addSection(
            QStringLiteral("CHpfData 股票委托：逆回购与债券"),
            QStringLiteral("逆回购的委托价格是年化利率，带“%”；债券按三位小数报价。"),
            true);
        // The bond's amount is 101.235 * 100 * 10 = 101235. makeOrder stores amounts for these
        // orders too, although this table does not list the field.
        const STOrder orders[] = {
            {"SH", "204001", "GC001", 49, OpRepurchase, 2.35, 1000, 1000, 100},
            {"SH", "137801", "22招证G1", 48, 18, 101.235, 100, 100, 10},
            {"SH", "600000", "浦发银行", 48, 18, 7.12, 5000, 5000, 1},
        };
        m_pStockModel = orderModel(gqservice::KvTraderStock, orders, 3, "S0618000");
        // A repurchase's deal amount is its principal; the amount column stays out.
        m_pStockTable = addTable(columnOf(area), area, IdStockOrders, m_pStockModel,
                                 {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                                  gqservice::COrderDetail::FieldDirection, OrderPrice, OrderVolume, OrderDealt,
                                  gqservice::CAccountInfo::FieldAccountName},
                                 130);
    }

    // The basket table's columns, in display order. The stock table has its own shorter list, so a
    // change here does not reach it.
    static QList<int> orderFields()
    {
        return {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                gqservice::COrderDetail::FieldDirection, gqservice::COrderDetail::FieldOperationType, OrderPrice,
                OrderVolume, OrderDealt, OrderAmount, gqservice::CAccountInfo::FieldAccountName};
    }

    void buildBasketPositions()
    {
        QWidget* area = addSection(
            QStringLiteral("CHpfData 篮子持仓：盈亏着色"),
            QStringLiteral("浮动盈亏、盈亏比例与当日盈亏按正负着色；价格按合约的最小变动价位显示小数，港股通与期货的成本价取字段精度；"
                           "港股通持仓在篮子中不显示最新价、盈亏比例与当日盈亏，以“-”代替。"),
            true);
        QVBoxLayout* column = columnOf(area);
        m_pPositionModel =
            boost::make_shared<WN::CHpfDataModel>(gqservice::KindPositionStatics, gqservice::KvTraderBasket);
        // Prices are per unit, and volume times multiplier gives the units. The multiplier need
        // not be whole: 1000 at 0.9126 counts as 912.6 units, which at 370.2 makes a value of
        // 337844.52.
        struct STPosition {
            const char* market;
            const char* code;
            const char* name;
            long long volume;
            double cost;
            double last;
            double previousClose;
            double multiplier;
        };
        const STPosition positions[] = {
            {"SH", "600519", "贵州茅台", 300, 1650.2, 1712.5, 1698.0, 1},
            {"SZ", "000001", "平安银行", 20000, 11.36, 10.52, 10.61, 1},
            {"SH", "510050", "50ETF", 50000, 2.512, 2.456, 2.449, 1},
            {"HG", "00700", "腾讯控股", 1000, 352.6, 370.2, 366.4, 0.9126},
            {"SF", "rb2410", "螺纹钢2410", 20, 3655, 3612, 3630, 10},
        };
        for (const STPosition& p : positions) {
            auto position = boost::make_shared<gqservice::CPositionStatics>();
            position->setData(gqservice::CPositionStatics::FieldAccount,
                              account("2_0010012345", "稳健增长1号-普通", gqservice::KvBrokerStock));
            position->setData(gqservice::CPositionStatics::FieldMarket, p.market);
            position->setData(gqservice::CPositionStatics::FieldCode, p.code);
            position->setData(gqservice::CPositionStatics::FieldName, p.name);
            position->setData(PositionVolume, p.volume);
            position->setData(PositionCost, p.cost);
            position->setData(PositionLast, p.last);
            const double units = static_cast<double>(p.volume) * p.multiplier;
            position->setData(PositionValue, p.last * units);
            // Measured from cost and signed, a fall counting as a loss: for the rebar row (3612 -
            // 3655) * 200 = -8600.
            position->setData(PositionProfit, (p.last - p.cost) * units);
            // Volume and multiplier cancel out, so the percentage needs prices alone: -43 / 3655 *
            // 100 is about -1.18. The cost is the divisor, so a sample row must not have a cost of
            // zero.
            position->setData(PositionRatio, (p.last - p.cost) / p.cost * 100);
            // Measured from the previous close instead of the cost, so it can differ in sign from
            // the total profit. The 510050 row loses 2800 against its cost but gains 350 on the
            // day.
            position->setData(PositionDayProfit, (p.last - p.previousClose) * units);
            // The connect position is filled like the others, last price and profits included;
            // nothing in this loop blanks the fields that its section text says show as "-".
            m_pPositionModel->addData(
                boost::make_shared<WN::CHpfData>(position, m_pPositionModel->fieldColumnMap(), m_pPositionModel));
        }
        m_pPositionTable = addTable(column, area, IdBasketPositions, m_pPositionModel,
                                    {gqservice::CPositionStatics::FieldCode, gqservice::CPositionStatics::FieldName,
                                     PositionVolume, PositionCost, PositionLast, PositionValue, PositionProfit,
                                     PositionRatio, PositionDayProfit, gqservice::CPositionStatics::FieldMarket},
                                    190);
    }

    QY::CRadioButtonGroup* m_pCurrency = nullptr;
    // Held for the life of the page, because each currency change rebuilds the deal rows from
    // these records.
    std::vector<boost::shared_ptr<gqservice::CDealDetail>> m_vecDeals;
    boost::shared_ptr<WN::CHpfDataModel> m_pDealModel;
    boost::shared_ptr<WN::CHpfDataModel> m_pBasketModel;
    boost::shared_ptr<WN::CHpfDataModel> m_pStockModel;
    boost::shared_ptr<WN::CHpfDataModel> m_pPositionModel;
    QY::CStandardHpfTable* m_pDealTable = nullptr;
    QY::CStandardHpfTable* m_pBasketTable = nullptr;
    QY::CStandardHpfTable* m_pStockTable = nullptr;
    QY::CStandardHpfTable* m_pPositionTable = nullptr;
};

// The constant exists for its initializer, which registers the page during static initialization.
// The page class is local to this file, so the lambda is how the gallery creates one; each call
// returns a new page.
const bool s_bRecordMoneyRegistered = gallery::registerPage(
    {21, QStringLiteral("recordmoney"), QStringLiteral("金额与精度"), [] { return new CRecordMoneyPage; }});

} // namespace
