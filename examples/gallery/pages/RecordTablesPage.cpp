// Record tables: record models over the stand-in registry, their rows
// formatted field by field (volumes with their units, futures sides aligned,
// texts and item names by their business rules), shown in the standard
// high-performance table, with a column the host fills itself; futures
// orders and deals in sort-time rows, sorted by their times in the order of
// trading.
#include "../GalleryPage.h"
#include "../SampleOrders.h"

#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfData.h"
#include "recordtables/HpfSortTimeData.h"

#include "basewidget/StandardHpfTable.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace {

using namespace gallery;

// Builds one gallery page with six sections, each pairing a record model with a standard table. A
// builder creates the model for a record kind and a trade type, adds the host's own column if
// there is one, fills in the rows, and only then calls addTable, which connects the table and
// copies the column settings to it. The two futures sections with times are sorted as the last
// step. The page owns the models through shared pointers while the tables hold them as plain
// pointers, so the destructor has to take the tables down first.
enum EPageId {
    IdStockOrders = 61,
    IdFutureOrders = 62,
    IdFutureDeals = 63,
    IdOptionOrders = 64,
    IdFuturePositions = 65,
    IdNeeqOrders = 66,
};

// The trading day of the futures night session shown: it began on the
// evening of 20240618.
const char* const kTradingDay = "20240619";

// Order field ids of the registry beyond the sample order's.
enum EOrderField {
    // The sample order has no members for these three fields, so they are set on the finished
    // record: two in makeOrder, and the combination in the option section only.
    FieldInstruction = 53805,
    FieldTrader = 53828,
    FieldCombination = 54232,
};

// Deal field ids of the registry.
enum EDealField {
    DealOffset = 54411,
    DealHedge = 54413,
    DealPrice = 54414,
    DealVolume = 54415,
    DealAmount = 54418,
    DealFee = 54419,
    DealClearing = 54430,
};

// Position field ids of the registry.
enum EPositionField {
    PositionSide = 54707,
    PositionHedge = 54708,
    PositionVolume = 54710,
    PositionCost = 54713,
    // The page places this column but never sets the field on a position record.
    PositionExpiry = 54735,
};

// Stays an aggregate so that the lists below can use braces. The date comes last because it has a
// default: stock and option orders leave it out, while futures orders give the trading day. The
// status is given outright and not worked out from the dealt volume, so an entry has to keep the
// two consistent.
struct STOrder {
    const char* account;
    const char* accountName;
    const char* market;
    const char* code;
    const char* name;
    const char* orderNo;
    int direction;
    int operation;
    double price;
    int volume;
    int dealt;
    int status;
    const char* time;
    int offset;
    const char* date = "20240618";
};

// Copies the sample into a record through the shared gallery helper, then adds the fields that
// helper's structure does not carry. Rate and multiplier are parameters because they belong to the
// kind of trading and not to the single order.
boost::shared_ptr<gqservice::COrderDetail> makeOrder(const STOrder& o, double feeRate, double multiplier)
{
    gallery::STSampleOrder sample;
    sample.account = o.account;
    sample.accountName = o.accountName;
    sample.market = o.market;
    sample.code = o.code;
    sample.name = o.name;
    sample.orderNo = o.orderNo;
    sample.direction = o.direction;
    sample.operation = o.operation;
    sample.price = o.price;
    sample.volume = o.volume;
    sample.dealt = o.dealt;
    sample.status = o.status;
    sample.date = o.date;
    sample.time = o.time;
    sample.offset = o.offset;
    sample.feeRate = feeRate;
    sample.multiplier = multiplier;
    auto order = gallery::makeSampleOrder(sample);
    // The std::string on the left turns the plus into a join of texts; two character pointers
    // could not be added. Order 240618000101 gets ZL240618000101.
    order->setData(FieldInstruction, std::string("ZL") + o.orderNo);
    order->setData(FieldTrader, "王磊");
    return order;
}

class CRecordTablesPage : public gallery::CGalleryPage
{
public:
    CRecordTablesPage()
    {
        // The accounts' short names and the session's trading day, as the
        // terminal has them after login.
        WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        // Set before the futures rows are made, so that they are built with the trading day in
        // place.
        gqservice::TraderCenter::instance()->getDataCenter()->setTradingDay(kTradingDay);
        buildStockOrders();
        buildFutureOrders();
        buildFutureDeals();
        buildOptionOrders();
        buildFuturePositions();
        buildNeeqOrders();
    }
    // The tables go before the models they show.
    ~CRecordTablesPage() override
    {
        delete m_pStockTable;
        delete m_pFutureTable;
        delete m_pDealTable;
        delete m_pOptionTable;
        delete m_pPositionTable;
        delete m_pNeeqTable;
    }

    // Sorts the stock orders by the host's column, as a header click does.
    void playDemo() override
    {
        // The position is asked for at the moment of the click, because column order, widths and
        // scrolling all move the header section.
        QHeaderView* header = m_pStockTable->tableView()->horizontalHeader();
        const int x = header->sectionViewportPosition(m_iStockExtra) + 5;
        // Qt reports -1 for a hidden or unknown section, and a section scrolled off to the left
        // has a negative position. Both leave x below 5, and the click is left out. A section at
        // the left edge gives exactly 5 and is clicked.
        if (x >= 5)
            gallery::clickWidget(header->viewport(), QPoint(x, header->height() / 2));
    }

private:
    // leading: the fields shown first, after code, name and direction;
    // then every other column, the host's last when it has one.
    QY::CStandardHpfTable* addTable(QWidget* area, int id, const boost::shared_ptr<WN::CHpfDataModel>& model,
                                    const QList<int>& leading, bool bHostColumn = true, int minimumWidth = 1000)
    {
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* table = new QY::CStandardHpfTable(id, area);
        table->setMinimumSize(minimumWidth, 180);
        column->addWidget(table);
        // The table gets a plain pointer and no share in the model, so the caller must keep the
        // model alive for as long as the table exists.
        table->setDataModel(model.get());
        // Columns of the order as a trader reads it first.
        QList<int> order;
        for (int field : leading)
            order << model->getColumnIdByFileId(field);
        // Takes the last column to be the host's, which holds only if addExtra was called before
        // this and nothing was added after it. A model without a host column must pass false, or
        // its last ordinary column would be moved forward.
        if (bHostColumn)
            order << model->columnCount() - 1;
        table->setColumnOrder(order);
        // The model describes its columns, but alignment, visibility and bold type are applied to
        // the table here, column by column. A column for which the model returns no property keeps
        // the table's own settings.
        for (int c = 0; c < model->columnCount(); ++c) {
            WN::CHpfDataColumnProperty property;
            if (model->getColumnProperty(c, property)) {
                table->setItemTextAlignment(c, property.m_iAlign, false);
                table->setColumnVisible(c, property.m_bVisible);
                table->setColumnBoldFont(c, property.m_bBold);
            }
        }
        // Widths are fitted last, since visibility and bold type change the room a column needs.
        table->adjustColumnWidth();
        return table;
    }

    // A host column whose cells the page computes: stored per order key,
    // committed when the order row is handed over.
    static int addExtra(const boost::shared_ptr<WN::CHpfDataModel>& model, const QString& header)
    {
        // Call this before rows are added, and keep the returned column id, because addRow files
        // its values under it. The dashes are what a cell shows when no value was stored for its
        // order.
        WN::CHpfDataColumnProperty property;
        property.m_qsHeader = header;
        property.m_iType = QVariant::Double;
        property.m_iAlign = 130;
        return model->addColumn(property, QStringLiteral("--"), true);
    }

    // bSortTime: a sort-time row, whose order time sorts with its date.
    static void addRow(const boost::shared_ptr<WN::CHpfDataModel>& model, int extraColumn,
                       const boost::shared_ptr<gqservice::COrderDetail>& order, double value, bool bSortTime = false)
    {
        // Zero or less means there is nothing to show: no value is stored, and the cell keeps its
        // dashes instead of reading 0.
        if (value > 0) {
            // From 100 upwards the value takes the rising colour, below that the default text
            // colour. A fee of 42.81 stays in the default colour, a margin of 72,240 does not.
            const QColor* colour = QY::CUiResource::instance()->getColor(
                value >= 100 ? QStringLiteral("clr_global_rise") : QStringLiteral("clr_text_default"));
            // The value is filed under the order's key, which is how it finds its row. It is
            // stored before the row is added, so that it is there when the row is committed.
            model->getExtraDataModel()->addData(order->getKey(), extraColumn, value, colour);
        }
        // Both row types are built from the same three arguments. The choice affects how the time
        // column sorts, so a table sorted by time needs the sort-time type for its rows.
        if (bSortTime)
            model->addData(boost::make_shared<WN::CHpfSortTimeData>(order, model->fieldColumnMap(), model));
        else
            model->addData(boost::make_shared<WN::CHpfData>(order, model->fieldColumnMap(), model));
    }

    // Sorts a table ascending by a field's column, as a header click does.
    static void sortBy(QY::CStandardHpfTable* table, const boost::shared_ptr<WN::CHpfDataModel>& model, int field)
    {
        // The field is turned into a column id, so the call does not depend on where the column is
        // shown. It acts on the table and must therefore follow addTable.
        table->sortByColumn(model->getColumnIdByFileId(field), 0);
    }

    void buildStockOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataModel 股票委托"),
                                   QStringLiteral("列来自委托明细的字段元数据（交易类型 股票）；“预估费用”为宿主自填的扩展列，"
                                                  "无值时显示“--”，点击表头按扩展列排序。"),
                                   true);
        m_pStockModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderStock);
        // The id is kept in a member, unlike the futures section's, because playDemo needs it
        // later to find the header to click.
        m_iStockExtra = addExtra(m_pStockModel, QStringLiteral("预估费用"));
        // The entries leave out the date and so take the default of the structure, 20240618.
        const STOrder orders[] = {
            {"2_0010012345", "稳健增长1号-普通", "SH", "600519", "贵州茅台", "240618000101", 48, 18, 1712.50, 100, 100,
             StatusDealt, "093015", -1},
            {"2_0010012345", "稳健增长1号-普通", "SZ", "000001", "平安银行", "240618000102", 48, 18, 10.52, 5000, 3200,
             StatusPartDealt, "094502", -1},
            {"2_0010023456", "价值精选2号-普通", "SH", "600036", "招商银行", "240618000103", 49, 19, 33.87, 2000, 0,
             StatusReported, "101130", -1},
            {"2_0010023456", "价值精选2号-普通", "SZ", "300750", "宁德时代", "240618000104", 48, 18, 186.20, 300, 300,
             StatusDealt, "103348", -1},
            {"2_0010012345", "稳健增长1号-普通", "SH", "601318", "中国平安", "240618000105", 49, 19, 42.15, 1000, 0,
             StatusCancelled, "110512", -1},
        };
        for (const STOrder& o : orders) {
            // Commission, and stamp duty on sells, of what has dealt.
            const double amount = o.price * o.dealt;
            // Commission is 0.025 percent with a minimum of 5, which applies to amounts below
            // 20,000. Sells, direction 49, pay another 0.05 percent. For 3200 shares at 10.52 the
            // amount is 33,664 and the fee 8.416; a sell worth 40,000 would cost 10 plus 20.
            // Nothing dealt costs nothing, so the minimum must not apply there.
            const double fee = o.dealt > 0 ? std::max(5.0, amount * 0.00025) + (o.direction == 49 ? amount * 0.0005 : 0) : 0;
            // A cancelled order passes 0 whatever its fee, and so shows dashes like an order with
            // nothing dealt.
            addRow(m_pStockModel, m_iStockExtra, makeOrder(o, 0.00025, 1), o.status == StatusCancelled ? 0 : fee);
        }
        // Comes after addExtra and the rows, so that the host's column is counted and the widths
        // are fitted to real contents.
        m_pStockTable = addTable(area, IdStockOrders, m_pStockModel,
                                 {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                                  gqservice::COrderDetail::FieldDirection, FieldPrice, FieldVolume, FieldDealVolume,
                                  FieldStatus});
    }

    void buildFutureOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfSortTimeData 期货报单"),
                                   QStringLiteral("同一委托明细在交易类型 期货 下：合约代码、报单手数、开平与投机套保列；"
                                                  "“保证金占用”为扩展列。按报单时间排序：夜盘（含零点后）排在"
                                                  "日盘之前，交易日 20240619。"),
                                   true);
        m_pFutureModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderFuture);
        // A local is enough here, as the column id is needed only while the rows are added.
        const int extra = addExtra(m_pFutureModel, QStringLiteral("保证金占用"));
        // Wraps the order with the two contract figures that the margin needs; the multiplier also
        // goes into the record through makeOrder.
        struct STContract {
            STOrder order;
            double multiplier;
            double marginRate;
        };
        // Futures orders carry their trading day as their date, night orders too.
        const STContract contracts[] = {
            {{"1_88001001", "稳健增长1号-期货", "CF", "IF2409", "沪深300股指2409", "F0619000202", 49, 34, 3531.2, 2,
              1, StatusPartDealt, "093512", 48, kTradingDay},
             300, 0.12},
            {{"1_88001001", "稳健增长1号-期货", "SF", "rb2410", "螺纹钢2410", "F0619000201", 48, 32, 3612, 20, 20,
              StatusDealt, "213005", 48, kTradingDay},
             10, 0.10},
            {{"1_88001002", "量化对冲3号-期货", "DC", "m2501", "豆粕2501", "F0619000204", 49, 33, 3356, 50, 50,
              StatusDealt, "140208", 49, kTradingDay},
             10, 0.07},
            {{"1_88001002", "量化对冲3号-期货", "SF", "au2408", "沪金2408", "F0619000203", 48, 32, 556.30, 3, 0,
              StatusReported, "012218", 48, kTradingDay},
             1000, 0.08},
        };
        for (const STContract& c : contracts) {
            // Only orders with offset 48 tie up margin, counted on the whole volume ordered and
            // not on the part dealt. IF2409 gives 3531.2 * 2 * 300 * 0.12 = 254,246.4 although one
            // of its two lots is still open. The order with offset 49 gets 0 and shows dashes.
            const double margin = c.order.offset == 48 ? c.order.price * c.order.volume * c.multiplier * c.marginRate : 0;
            addRow(m_pFutureModel, extra, makeOrder(c.order, 0.00005, c.multiplier), margin, true);
        }
        m_pFutureTable = addTable(area, IdFutureOrders, m_pFutureModel,
                                  {gqservice::COrderDetail::FieldOrderTime, gqservice::COrderDetail::FieldCode,
                                   gqservice::COrderDetail::FieldName, gqservice::COrderDetail::FieldDirection,
                                   FieldOffset, FieldHedge, FieldPrice, FieldVolume, FieldDealVolume, FieldStatus});
        // The list above is not in time order. The rising sort gives 213005, 012218, 093512,
        // 140208, because the night session opens the trading day and runs past midnight.
        sortBy(m_pFutureTable, m_pFutureModel, gqservice::COrderDetail::FieldOrderTime);
    }

    void buildFutureDeals()
    {
        QWidget* area = addSection(QStringLiteral("CHpfSortTimeData 期货成交"),
                                   QStringLiteral("成交明细在交易类型 期货 下：买卖方向显示为开、平，开靠左、平靠右对齐；"
                                                  "成交手数带单位“手”；按成交时间排序，夜盘在前。"),
                                   true);
        m_pDealModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindDealDetail, gqservice::KvTraderFuture);
        // Deals are a record kind of their own, so makeOrder and addRow, which work on orders,
        // can't be used. The fields are set one by one in the loop below.
        struct STDeal {
            const char* account;
            const char* market;
            const char* code;
            const char* name;
            const char* dealNo;
            int direction;
            int offset;
            double price;
            int volume;
            double multiplier;
            const char* time;
        };
        // Deal times are written with colons here, while the order times elsewhere on the page are
        // six plain digits.
        const STDeal deals[] = {
            {"1_88001001", "CF", "IF2409", "沪深300股指2409", "T0619000302", 49, 49, 3531.2, 1, 300, "09:35:13"},
            {"1_88001002", "DC", "m2501", "豆粕2501", "T0619000303", 49, 49, 3356, 50, 10, "14:02:09"},
            {"1_88001001", "SF", "rb2410", "螺纹钢2410", "T0619000301", 48, 48, 3612, 20, 10, "21:30:06"},
            {"1_88001002", "SF", "au2408", "沪金2408", "T0619000304", 48, 48, 556.28, 2, 1000, "01:20:45"},
            {"1_88001002", "IN", "sc2408", "原油2408", "T0619000305", 49, 49, 612.4, 3, 1000, "23:48:30"},
        };
        for (const STDeal& d : deals) {
            auto account = boost::make_shared<gqservice::CAccountInfo>();
            account->setData(gqservice::CAccountInfo::FieldAccountKey, d.account);
            // Tells the two sample accounts apart by the tenth character, the last digit of the
            // key: 1_88001001 has a 1 there and 1_88001002 a 2. A key of another length or a third
            // account would need a different test.
            account->setData(gqservice::CAccountInfo::FieldAccountName,
                             d.account[9] == '1' ? "稳健增长1号-期货" : "量化对冲3号-期货");
            auto deal = boost::make_shared<gqservice::CDealDetail>();
            // The account is stored inside the deal as a record of its own. The pointer is
            // converted to the base record type explicitly, so that setData is given exactly that
            // type.
            deal->setData(gqservice::CDealDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
            deal->setData(gqservice::CDealDetail::FieldMarket, d.market);
            deal->setData(gqservice::CDealDetail::FieldCode, d.code);
            deal->setData(gqservice::CDealDetail::FieldName, d.name);
            deal->setData(gqservice::CDealDetail::FieldDealNo, d.dealNo);
            deal->setData(gqservice::CDealDetail::FieldDirection, d.direction);
            deal->setData(DealOffset, d.offset);
            deal->setData(DealHedge, 49);
            deal->setData(DealPrice, d.price);
            deal->setData(DealVolume, d.volume);
            // Price times lots is not yet money; the multiplier makes it so. One lot of IF2409 at
            // 3531.2 gives 1,059,360, and the fee of 0.005 percent on that is 52.968.
            const double amount = d.price * d.volume * d.multiplier;
            deal->setData(DealAmount, amount);
            deal->setData(DealFee, amount * 0.00005);
            deal->setData(DealClearing, amount);
            // Each deal carries the trading day as its date, also those dealt on the evening
            // before or after midnight. The time alone does not tell which session a deal belongs
            // to.
            deal->setData(gqservice::CDealDetail::FieldDealDate, kTradingDay);
            deal->setData(gqservice::CDealDetail::FieldDealTime, d.time);
            m_pDealModel->addData(
                boost::make_shared<WN::CHpfSortTimeData>(deal, m_pDealModel->fieldColumnMap(), m_pDealModel));
        }
        m_pDealTable = addTable(area, IdFutureDeals, m_pDealModel,
                                {gqservice::CDealDetail::FieldDealTime, gqservice::CDealDetail::FieldCode,
                                 gqservice::CDealDetail::FieldName, gqservice::CDealDetail::FieldDirection, DealOffset,
                                 DealPrice, DealVolume, DealAmount, DealFee},
                                false);
        // In the order of trading the rows read 21:30:06, 23:48:30, 01:20:45, 09:35:13, 14:02:09.
        sortBy(m_pDealTable, m_pDealModel, gqservice::CDealDetail::FieldDealTime);
    }

    // Option orders: a combination's direction shows "-" and its offset what
    // the combination does.
    void buildOptionOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfData 期权委托"),
                                   QStringLiteral("交易类型 股票期权：组合策略委托的买卖方向显示“-”，开平显示“构建”或“解除”。"));
        m_pOptionModel =
            boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderStockOption);
        // The combination's text is kept beside the order because STOrder is shared by the
        // sections and the others have no use for it.
        struct STOptionOrder {
            STOrder order;
            const char* combination;
        };
        // The first two entries are single options with a price. The last two are combinations:
        // they have operations 1090 and 1091, a price of 0 and a strategy text.
        const STOptionOrder orders[] = {
            {{"6_9000012345", "稳健增长1号-期权", "SO", "10007101", "50ETF购6月2400", "O0619000401", 48, 32, 0.0752,
              10, 10, StatusDealt, "093102", 48},
             ""},
            {{"6_9000012345", "稳健增长1号-期权", "SO", "10007151", "50ETF沽6月2400", "O0619000402", 49, 34, 0.0191,
              5, 0, StatusReported, "094518", 48},
             ""},
            {{"6_9000012345", "稳健增长1号-期权", "SO", "10007101", "50ETF购6月2400", "O0619000403", 48, 1090, 0, 5,
              5, StatusDealt, "101206", 48},
             "构建认购牛市价差策略"},
            {{"6_9000012345", "稳健增长1号-期权", "SO", "10007101", "50ETF购6月2400", "O0619000404", 49, 1091, 0, 2,
              2, StatusDealt, "135540", 49},
             "解除认购牛市价差策略"},
        };
        for (const STOptionOrder& o : orders) {
            // The fee rate is 0 and the multiplier 10000 for all four orders. The record is still
            // changed after this, so it is held in a local and becomes a row only when the
            // combination is set.
            auto order = makeOrder(o.order, 0, 10000);
            order->setData(FieldCombination, o.combination);
            m_pOptionModel->addData(boost::make_shared<WN::CHpfData>(order, m_pOptionModel->fieldColumnMap(), m_pOptionModel));
        }
        m_pOptionTable = addTable(area, IdOptionOrders, m_pOptionModel,
                                  {gqservice::COrderDetail::FieldName, gqservice::COrderDetail::FieldDirection,
                                   FieldOffset, FieldCombination, FieldVolume, FieldStatus},
                                  false, 560);
    }

    // Futures positions: the accounts' short names from the user's
    // configuration and the contracts' expiry dates from the exchange client.
    void buildFuturePositions()
    {
        QWidget* area = addSection(QStringLiteral("CHpfData 期货持仓"),
                                   QStringLiteral("持仓汇总在交易类型 期货 下：账号简称取用户配置，到期日取合约信息。"));
        m_pPositionModel =
            boost::make_shared<WN::CHpfDataModel>(gqservice::KindPositionStatics, gqservice::KvTraderFuture);
        // The volume is a long long here, unlike the int of the orders and deals, and it goes into
        // the record in that type.
        const struct {
            const char* account;
            const char* accountName;
            const char* market;
            const char* code;
            const char* name;
            int side;
            long long volume;
            double cost;
        } positions[] = {
            {"1_88001001", "稳健增长1号-期货", "CF", "IF2409", "沪深300股指2409", 48, 2, 3522.6},
            {"1_88001001", "稳健增长1号-期货", "SF", "rb2410", "螺纹钢2410", 48, 20, 3612},
            {"1_88001002", "量化对冲3号-期货", "DC", "m2501", "豆粕2501", 49, 50, 3361},
            {"1_88001002", "量化对冲3号-期货", "IN", "sc2408", "原油2408", 49, 3, 612.4},
        };
        for (const auto& p : positions) {
            // The service sends no short name: the user's own shows.
            auto account = boost::make_shared<gqservice::CAccountInfo>();
            // Key and full name are all that is set on the account. Each position gets an account
            // record of its own, even where two positions share an account.
            account->setData(gqservice::CAccountInfo::FieldAccountKey, p.account);
            account->setData(gqservice::CAccountInfo::FieldAccountName, p.accountName);
            auto position = boost::make_shared<gqservice::CPositionStatics>();
            position->setData(gqservice::CPositionStatics::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
            position->setData(gqservice::CPositionStatics::FieldMarket, p.market);
            position->setData(gqservice::CPositionStatics::FieldCode, p.code);
            position->setData(gqservice::CPositionStatics::FieldName, p.name);
            position->setData(PositionSide, p.side);
            position->setData(PositionHedge, 49);
            position->setData(PositionVolume, p.volume);
            position->setData(PositionCost, p.cost);
            m_pPositionModel->addData(
                boost::make_shared<WN::CHpfData>(position, m_pPositionModel->fieldColumnMap(), m_pPositionModel));
        }
        // The leading list mixes fields of two records: the short name belongs to the account
        // inside the position, the others to the position. There is no host column, so false is
        // passed to keep the last column where it is.
        m_pPositionTable = addTable(area, IdFuturePositions, m_pPositionModel,
                                    {gqservice::CAccountInfo::FieldShortName, gqservice::CPositionStatics::FieldCode,
                                     gqservice::CPositionStatics::FieldName, PositionSide, PositionVolume,
                                     PositionExpiry},
                                    false, 560);
    }

    // National equities orders: the market names the instrument's layer and
    // the name is the company's full name.
    void buildNeeqOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfData 股转委托"),
                                   QStringLiteral("交易类型 股转：市场显示挂牌层级，证券名称显示公司全称。"), true);
        // The same order kind as in the stock section, so makeOrder serves here too; the trade
        // type is what makes the columns and texts differ.
        m_pNeeqModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderNeeq);
        const STOrder orders[] = {
            {"2_0010012345", "稳健增长1号-普通", "NQ", "430017", "星昊医药", "N0619000501", 48, 18, 12.58, 1000, 1000,
             StatusDealt, "100512", -1},
            {"2_0010023456", "价值精选2号-普通", "NQ", "430017", "星昊医药", "N0619000502", 49, 19, 12.66, 500, 0,
             StatusReported, "104130", -1},
        };
        // Rows are added directly and not through addRow, because this model has no host column to
        // file a value under.
        for (const STOrder& o : orders)
            m_pNeeqModel->addData(
                boost::make_shared<WN::CHpfData>(makeOrder(o, 0, 1), m_pNeeqModel->fieldColumnMap(), m_pNeeqModel));
        m_pNeeqTable = addTable(area, IdNeeqOrders, m_pNeeqModel,
                                {gqservice::COrderDetail::FieldMarket, gqservice::COrderDetail::FieldCode,
                                 gqservice::COrderDetail::FieldName, gqservice::COrderDetail::FieldDirection,
                                 FieldPrice, FieldVolume, FieldDealVolume, FieldStatus},
                                false);
    }

    // The models are owned here. Members are released only after the destructor's body has run,
    // which is what lets that body delete the tables while their models still exist.
    boost::shared_ptr<WN::CHpfDataModel> m_pStockModel;
    boost::shared_ptr<WN::CHpfDataModel> m_pFutureModel;
    QY::CStandardHpfTable* m_pStockTable = nullptr;
    QY::CStandardHpfTable* m_pFutureTable = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> m_pDealModel;
    QY::CStandardHpfTable* m_pDealTable = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> m_pOptionModel;
    QY::CStandardHpfTable* m_pOptionTable = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> m_pPositionModel;
    QY::CStandardHpfTable* m_pPositionTable = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> m_pNeeqModel;
    QY::CStandardHpfTable* m_pNeeqTable = nullptr;
    // Stays -1 until buildStockOrders stores the real column id. The header knows no section -1,
    // so a click asked for before that would be left out.
    int m_iStockExtra = -1;
};

// The constant exists for its initialiser, which enters the page in the gallery at program start.
// The function given here makes a new page on each call, so the tables and models are not built
// until the page is asked for.
const bool s_bRecordTablesRegistered = gallery::registerPage(
    {20, QStringLiteral("recordtables"), QStringLiteral("记录表格"), [] { return new CRecordTablesPage; }});

} // namespace
