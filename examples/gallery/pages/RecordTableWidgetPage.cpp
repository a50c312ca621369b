// The record table widget: stock orders arriving live (a few a second,
// changing state, the statistics row with its first text following),
// futures orders in sort-time rows, Hong Kong connect orders with their
// money headers in the currency shown, and the algorithm-performance table
// with both progress delegates.
#include "../GalleryPage.h"
#include "../SampleOrders.h"

#include "recordtables/CustomTableColumnProgressWidgetDelegate.h"
#include "recordtables/HpfAlgoPerformTable.h"
#include "recordtables/HpfDataTable.h"
#include "recordtables/HpfProgressDelegate.h"
#include "recordtables/HpfThreadDataModel.h"

#include "basewidget/HpfTableTypes.h"
#include "dynamicrecord/DynamicData.h"
#include "dynamicrecord/TypeManager.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"

#include <QTimer>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gallery;

// Builds one gallery page with four sections, each made the same way: a section area is added, a
// table is created in it, records are handed over and the columns are ordered. The constructor
// runs the four builders once. After that only the live section keeps moving: a timer advances the
// sample orders held in two parallel lists, turns the changed indexes into fresh records and hands
// them to the live table's own model. The algorithm section also registers its own schema first,
// and feeds a progress delegate beside the records.
enum EPageId {
    IdLiveOrders = 71,
    IdFutureOrders = 72,
    IdHkOrders = 73,
    IdAlgoPerformance = 74,
};

// The algorithm-performance records of the host's registry.
constexpr int kAlgoKind = 20305;
// These ids must equal the ids in the schema text below, since setData and getColumnIdByFileId
// find a field by number alone. AlgoKind is the field holding the algorithm's name, while
// kAlgoKind is the kind of the whole record.
enum EAlgoField {
    AlgoNo = 2030590,
    AlgoCode = 2030591,
    AlgoName = 2030592,
    AlgoKind = 2030593,
    AlgoProgress = 2030594,
    AlgoDone = 2030512,
    AlgoAmount = 2030501,
    AlgoVolume = 2030502,
    AlgoSlippage = 2030595,
};
// The key is field 2030590, the task number, so the task numbers must be unique. The same text
// also addresses the rate delegate's entries. A field's type here decides what the page has to
// store: the volume is int64, so it is cast before it is set.
const char* const kAlgoSchema = R"json({"kinds": [{"kind": 20305, "name": "算法绩效", "key": [2030590], "fields": [
    {"id": 2030590, "type": "text", "name": "算法编号", "properties": [2]},
    {"id": 2030591, "type": "text", "name": "证券代码", "properties": [2]},
    {"id": 2030592, "type": "text", "name": "证券名称", "properties": [2]},
    {"id": 2030593, "type": "text", "name": "算法", "properties": [3]},
    {"id": 2030594, "type": "text", "name": "执行进度", "properties": [3]},
    {"id": 2030512, "type": "double", "precision": 2, "name": "完成度(%)", "properties": [1, 4, 7]},
    {"id": 2030501, "type": "double", "precision": 2, "name": "成交金额", "properties": [1, 4, 10]},
    {"id": 2030502, "type": "int64", "name": "成交数量", "properties": [1, 4, 7]},
    {"id": 2030595, "type": "double", "precision": 2, "name": "滑点(bp)", "properties": [4]}
]}]})json";

// Kept an aggregate, without constructors, so that the sample lists can use plain braces. An entry
// that stops after the volume gets nothing dealt and not cancelled from the defaults, as the new
// orders in tick() do.
struct STOrder {
    const char* account;
    const char* market;
    const char* code;
    const char* name;
    int direction;
    double price;
    int volume;
    int dealt = 0;
    bool bCancelled = false;
};

using Record = WN::CHpfDataTable::RecordPtr;
using Batch = WN::CHpfDataTable::ColoredRecords;

// An order record as the trading service sends it.
Record makeOrder(const STOrder& o, const std::string& orderNo, const char* time, double multiplier = 1,
                 int offset = -1)
{
    gallery::STSampleOrder order;
    order.account = o.account;
    order.market = o.market;
    order.code = o.code;
    order.name = o.name;
    order.orderNo = orderNo;
    order.direction = o.direction;
    // The operation follows the direction, so a caller can't pass a pair that disagrees.
    order.operation = o.direction == Buy ? 18 : 19;
    order.price = o.price;
    order.volume = o.volume;
    order.dealt = o.dealt;
    // The order of the tests matters. Cancelled wins over any dealt volume, and a full deal is
    // tested before a partial one, because a full deal also has dealt > 0. For example, 3200 of
    // 5000 is part dealt, 5000 of 5000 is dealt, and 0 of 1000 with the cancel mark is cancelled.
    order.status = o.bCancelled ? StatusCancelled
                   : o.dealt >= o.volume ? StatusDealt
                   : o.dealt > 0        ? StatusPartDealt
                                        : StatusReported;
    order.date = "20240619";
    order.time = time;
    order.offset = offset;
    order.feeRate = 0.00025;
    order.multiplier = multiplier;
    return gallery::makeSampleOrder(order);
}

// Buys in the rising colour, sells in the falling one.
QString directionColor(int direction)
{
    return direction == Buy ? QStringLiteral("clr_global_rise") : QStringLiteral("clr_global_fall");
}

// The orders model of the live table, which builds the rows of a batch on
// its strand: its statistics row opens with the number of orders.
class CLiveOrderModel : public WN::CHpfThreadDataModel
{
public:
    CLiveOrderModel() : WN::CHpfThreadDataModel(gqservice::KindOrderDetail) {}
    // The text is made from the model's current size on each call, so no counter has to be kept in
    // step with arriving and leaving rows.
    QString getStat1QString() override { return QStringLiteral("合计 %1 笔").arg(size()); }
};

// The live table over that model.
class CLiveOrderTable : public WN::CHpfDataTable
{
public:
    CLiveOrderTable(int id, QWidget* parent)
        : WN::CHpfDataTable(id, gqservice::KindOrderDetail, parent)
        , m_pOrders(boost::make_shared<CLiveOrderModel>())
    {
        // The model is installed under the same kind as the one given to the base class and to the
        // model's own constructor; the three must agree.
        installModel(m_pOrders, gqservice::KindOrderDetail);
        // The flag is added to those already set, because assigning it alone would drop the
        // others.
        setFlag(flag() | QY::TableFlagStat1Refresh);
    }
    // Keeps the model under its own type, so that the page can call addDatas on it directly.
    const boost::shared_ptr<CLiveOrderModel> m_pOrders;
};

class CRecordTableWidgetPage : public gallery::CGalleryPage
{
public:
    CRecordTableWidgetPage()
    {
        // The user configuration is loaded before any table is built.
        WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        buildLiveOrders();
        buildFutureOrders();
        buildHkOrders();
        buildAlgoPerformance();
    }

private:
    static void place(QWidget* area, QWidget* table, int minimumWidth = 1000)
    {
        // Giving the area to the layout's constructor installs the layout on it, so an area can be
        // passed here only once.
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        table->setMinimumSize(minimumWidth, 190);
        column->addWidget(table);
    }
    // The order columns a trader reads first, then the others.
    static void leadWith(WN::CHpfDataTable* table, const QList<int>& fields)
    {
        // Callers name fields, but the table orders columns by column id, so each field is
        // translated first. Call this only after the trade type is set, since changing that
        // rebuilds the columns.
        QList<int> columns;
        for (int field : fields)
            columns << table->getColumnIdByFileId(field);
        table->setColumnOrder(columns);
        table->adjustColumnWidth();
    }

    // Where orders reach the live table after the first page: the rows are
    // built on the model's strand and the table's refresh pulls them.
    void pushLiveOrders(const Batch& batch)
    {
        QY::HpfFilter filter;
        m_pLiveTable->m_pOrders->addDatas(batch, 0, filter);
    }

    // Turns positions in m_lstLive into coloured records. Each call makes new record objects from
    // the present state, so records handed over earlier are not altered. Every index must be valid
    // in both lists, as there is no range check.
    Batch liveBatch(const std::vector<int>& indexes) const
    {
        Batch batch;
        for (int i : indexes) {
            const STOrder& o = m_lstLive[static_cast<size_t>(i)];
            // The order number depends only on the index: index 0 gives 240619000710 and index 5
            // gives 240619000715. An order sent again therefore carries the number it had before.
            batch.append({makeOrder(o, "2406190007" + std::to_string(10 + i), m_lstLiveTimes[size_t(i)].c_str()),
                          directionColor(o.direction)});
        }
        return batch;
    }

    void buildLiveOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataTable 股票委托（实时）"),
                                   QStringLiteral("委托每秒陆续到达、成交推进状态；统计行首格显示委托笔数，数量与金额列显示合计。"
                                                  "买入红色、卖出绿色。"),
                                   true);
        m_pLiveTable = new CLiveOrderTable(IdLiveOrders, area);
        place(area, m_pLiveTable);
        // Four states are present from the start: dealt in full, part dealt, reported with nothing
        // dealt, and cancelled. The times set below must match this list entry by entry.
        m_lstLive = {
            {"2_0010012345", "SH", "600519", "贵州茅台", Buy, 1712.50, 100, 100},
            {"2_0010012345", "SZ", "000001", "平安银行", Buy, 10.52, 5000, 3200},
            {"2_0010023456", "SH", "600036", "招商银行", Sell, 33.87, 2000, 0},
            {"2_0010023456", "SZ", "300750", "宁德时代", Buy, 186.20, 300, 0},
            {"2_0010012345", "SH", "601318", "中国平安", Sell, 42.15, 1000, 0, true},
        };
        m_lstLiveTimes = {"093015", "094502", "101130", "103348", "110512"};
        // The first batch names every index, while later batches name just the orders that
        // changed.
        std::vector<int> all(m_lstLive.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = int(i);
        // The first page is there when the page shows.
        m_pLiveTable->updateDataFixColor(liveBatch(all), false);
        leadWith(m_pLiveTable, {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                                gqservice::COrderDetail::FieldDirection, FieldPrice, FieldVolume, FieldDealVolume,
                                FieldStatus, FieldFrozen});
        m_pLiveTable->updateTable();

        // The timer is a child of the page, and the page is also the context of the connection, so
        // no tick can reach a page that has been destroyed. It starts last, when the table and
        // both lists are filled.
        auto* timer = new QTimer(this);
        timer->setInterval(700);
        connect(timer, &QTimer::timeout, this, [this] { tick(); });
        timer->start();
    }

    // One step of the session: an open order deals some more, and now and
    // then a new order arrives (the oldest finished one leaves at twelve).
    void tick()
    {
        static const STOrder kNew[] = {
            {"2_0010023456", "SZ", "002594", "比亚迪", Buy, 238.60, 400},
            {"2_0010012345", "SH", "601012", "隆基绿能", Sell, 18.35, 3000},
            {"2_0010023456", "SH", "688981", "中芯国际", Buy, 47.90, 1200},
            {"2_0010012345", "SZ", "000858", "五粮液", Sell, 142.80, 600},
        };
        // Collects the indexes to send again. It holds at most two, the order that dealt and the
        // one that arrived. It may also be empty, and then an empty batch is pushed.
        std::vector<int> changed;
        for (size_t i = 0; i < m_lstLive.size(); ++i) {
            STOrder& o = m_lstLive[i];
            if (!o.bCancelled && o.dealt < o.volume) {
                // A step is a quarter of the volume but at least 100, cut off at the volume. The
                // order of 5000 with 3200 dealt goes to 4450 and then to 5000, while an order of
                // 300 moves by 100 and needs three ticks.
                o.dealt = std::min(o.volume, o.dealt + std::max(100, o.volume / 4));
                changed.push_back(int(i));
                // Only the first open order moves in a tick, so orders fill one after another in
                // list order.
                break;
            }
        }
        // At 700 ms a tick, a new order comes every 2.1 seconds. The counter is raised before the
        // test, so the first one comes on the third tick.
        if (++m_iTicks % 3 == 0) {
            // The first arrival takes entry 1, since 3 / 3 is 1. Entry 0 has its turn at tick 12,
            // and then the four repeat with new order numbers.
            STOrder fresh = kNew[(m_iTicks / 3) % 4];
            m_lstLive.push_back(fresh);
            // Builds a six-digit time: the hour is 13 or 14, changing every 60 ticks, and the rest
            // is the tick within those 60, padded to four digits. Tick 3 gives 130003 and tick 63
            // gives 140003. The time must be added together with the order to keep the lists
            // parallel.
            m_lstLiveTimes.push_back(QStringLiteral("1%1%2")
                                         .arg(3 + m_iTicks / 60 % 2)
                                         .arg(m_iTicks % 60, 4, 10, QLatin1Char('0'))
                                         .toStdString());
            changed.push_back(int(m_lstLive.size() - 1));
        }
        pushLiveOrders(liveBatch(changed));
        // Only the table's row is removed. The entry stays in m_lstLive, because erasing it would
        // shift the later indexes and so change the order numbers made from them.
        if (m_pLiveTable->count() > 12) {
            const Record oldest = m_pLiveTable->getAllDatas().first();
            m_pLiveTable->removeDataByKey(oldest->getKey(), false);
        }
    }

    void buildFutureOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataTable 期货报单"),
                                   QStringLiteral("交易类型切换为期货后，表格在同一模型上重建列（开平、投机套保、报单手数）；"
                                                  "报单以排序时间行加入，按报单时间排序时夜盘在前。"));
        m_pFutureTable = new WN::CHpfDataTable(IdFutureOrders, gqservice::KindOrderDetail, area);
        // The trade type is set before rows are added and before columns are looked up, because it
        // rebuilds the columns.
        m_pFutureTable->setTradeType(gqservice::KvTraderFuture);
        place(area, m_pFutureTable, 560);
        // Multiplier and offset stand beside the order because STOrder has no place for them; the
        // stock and Hong Kong orders use makeOrder's defaults instead.
        const struct {
            STOrder order;
            const char* no;
            const char* time;
            double multiplier;
            int offset;
        } orders[] = {
            {{"1_88001001", "CF", "IF2409", "沪深300股指2409", Sell, 3531.2, 2, 1}, "F0619000202", "093512", 300, 48},
            {{"1_88001001", "SF", "rb2410", "螺纹钢2410", Buy, 3612, 20, 20}, "F0619000201", "213005", 10, 48},
            {{"1_88001002", "DC", "m2501", "豆粕2501", Sell, 3356, 50, 50}, "F0619000204", "140208", 10, 49},
            {{"1_88001002", "SF", "au2408", "沪金2408", Buy, 556.30, 3, 0}, "F0619000203", "012218", 1000, 48},
        };
        Batch batch;
        for (const auto& o : orders)
            batch.append({makeOrder(o.order, o.no, o.time, o.multiplier, o.offset), directionColor(o.order.direction)});
        m_pFutureTable->updateDataFixColorForSortTime(batch, false);
        leadWith(m_pFutureTable, {gqservice::COrderDetail::FieldOrderTime, gqservice::COrderDetail::FieldCode,
                                  gqservice::COrderDetail::FieldDirection, FieldOffset, FieldPrice, FieldVolume,
                                  FieldDealVolume, FieldStatus});
        // Sorting comes after the rows are in. Compared as plain numbers, 012218 would come first
        // and 213005 last; the sort-time rows put both night orders ahead of 093512 and 140208.
        m_pFutureTable->sortByColumn(m_pFutureTable->getColumnIdByFileId(gqservice::COrderDetail::FieldOrderTime), 0);
    }

    void buildHkOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataTable 港股通委托"),
                                   QStringLiteral("交易类型 港股通：冻结金额、手续费、成交金额的表头带上显示币种。"));
        m_pHkTable = new WN::CHpfDataTable(IdHkOrders, gqservice::KindOrderDetail, area);
        m_pHkTable->setTradeType(gqservice::KvTraderHGT);
        place(area, m_pHkTable, 560);
        const STOrder orders[] = {
            {"7_0080012345", "HG", "00700", "腾讯控股", Buy, 368.40, 500, 500},
            {"7_0080012345", "HG", "09988", "阿里巴巴-W", Sell, 76.15, 2000, 800},
            {"7_0080012345", "HG", "03690", "美团-W", Buy, 112.30, 1000, 0},
        };
        // These records carry no colour of their own, so they go through updateDatas and not
        // through the fixed-colour call of the other order tables.
        QVector<Record> records;
        int n = 0;
        for (const STOrder& o : orders)
            records.append(makeOrder(o, "H06190001" + std::to_string(++n), "100512"));
        m_pHkTable->updateDatas(records, false);
        m_pHkTable->updateUiData();
        leadWith(m_pHkTable, {gqservice::COrderDetail::FieldName, gqservice::COrderDetail::FieldDirection, FieldPrice,
                              FieldVolume, FieldDealVolume, FieldDealAmount, FieldFee, FieldFrozen});
    }

    void buildAlgoPerformance()
    {
        QWidget* area = addSection(QStringLiteral("CHpfAlgoPerformTable 算法绩效"),
                                   QStringLiteral("“执行进度”列用 CHpfProgressDelegate 读取“已成交 / 目标”文本画底部进度条；"
                                                  "“完成率”列用 CCustomTableColumnProgressWidgetDelegate 按百分比画进度，"
                                                  "失败的任务显示失败色。统计行的完成度为宿主给出的总体完成度。"),
                                   true);
        // The schema must be loaded before the table is made, because the table is created for a
        // kind that this schema defines.
        gqservice::TypeManager::instance()->loadSchema(kAlgoSchema, QStringLiteral("gallery-algo"));
        m_pAlgoTable = new WN::CHpfAlgoPerformTable(IdAlgoPerformance, kAlgoKind, area);
        place(area, m_pAlgoTable);
        WN::CHpfDataColumnProperty rate;
        rate.m_qsHeader = QStringLiteral("完成率");
        // This column has no record field behind it. Its id exists only as the return value here,
        // and the delegate, the column order and the width below all need it.
        const int rateColumn = m_pAlgoTable->addColumn(rate, false);
        const int progressColumn = m_pAlgoTable->getColumnIdByFileId(AlgoProgress);
        // Each delegate is told which column it serves and has the table as its parent.
        m_pAlgoTable->setColumnDelegate(progressColumn, new WN::CHpfProgressDelegate(progressColumn, m_pAlgoTable));
        auto* rateDelegate = new WN::CCustomTableColumnProgressWidgetDelegate(rateColumn, m_pAlgoTable);
        rateDelegate->setValueType(WN::EExecutionProgressTypePercent);
        rateDelegate->setStateColor(true);
        m_pAlgoTable->setColumnDelegate(rateColumn, rateDelegate);

        const struct {
            const char* no;
            const char* code;
            const char* name;
            const char* algo;
            const char* progress;
            double done;
            double total;
            double price;
            double slippage;
            bool bFailed;
        } tasks[] = {
            {"A0619001", "600519", "贵州茅台", "TWAP", "3200 / 10000", 3200, 10000, 1712.5, 1.8, false},
            {"A0619002", "000001", "平安银行", "VWAP", "50万 / 50万", 500000, 500000, 10.52, -0.6, false},
            {"A0619003", "300750", "宁德时代", "冰山", "0 / 8000", 0, 8000, 186.2, 0, false},
            {"A0619004", "601318", "中国平安", "POV", "1.2万 / 3万", 12000, 30000, 42.15, 3.4, true},
        };
        double done = 0;
        double total = 0;
        QVector<Record> records;
        for (const auto& t : tasks) {
            auto record = boost::make_shared<gqservice::CDynamicData>(kAlgoKind);
            record->setData(AlgoNo, t.no);
            record->setData(AlgoCode, t.code);
            record->setData(AlgoName, t.name);
            record->setData(AlgoKind, t.algo);
            record->setData(AlgoProgress, t.progress);
            // The division needs a total above zero, which each task below has. Both numbers are
            // doubles, so 3200 of 10000 gives 32 and is not cut to 0.
            record->setData(AlgoDone, t.done / t.total * 100);
            record->setData(AlgoAmount, t.done * t.price);
            record->setData(AlgoVolume, static_cast<long long>(t.done));
            record->setData(AlgoSlippage, t.slippage);
            records.append(record);
            // The rate column's values go to the delegate, not into the record. They are filed
            // under the task number, which must be the same text as the record's AlgoNo.
            rateDelegate->setProgress(t.no, t.done, t.total);
            rateDelegate->setItemFailed(t.no, t.bFailed);
            // Weighting by price keeps a cheap stock with many shares from dominating. The four
            // tasks give 11,245,800 of 25,139,100, or about 44.73 percent, where counting shares
            // alone would give about 94.
            done += t.done * t.price;
            total += t.total * t.price;
        }
        m_pAlgoTable->updateDatas(records, false);
        // The overall completion by value, as the host works it out.
        m_pAlgoTable->setInfo(done / total * 100);
        // The statistics are reset after both the rows and the overall figure are in place.
        m_pAlgoTable->resetStatData();
        QList<int> columns;
        for (int field : {AlgoNo, AlgoCode, AlgoName, AlgoKind, AlgoProgress})
            columns << m_pAlgoTable->getColumnIdByFileId(field);
        m_pAlgoTable->setColumnOrder(columns << rateColumn);
        m_pAlgoTable->adjustColumnWidth();
        // Fixed widths are set after adjustColumnWidth, so that the automatic sizing does not
        // replace them.
        m_pAlgoTable->setColumnWidth(progressColumn, 130);
        m_pAlgoTable->setColumnWidth(rateColumn, 130);
        m_pAlgoTable->setColumnWidth(m_pAlgoTable->getColumnIdByFileId(AlgoAmount), 120);
        m_pAlgoTable->updateTable();
    }

    CLiveOrderTable* m_pLiveTable = nullptr;
    // Parallel to m_lstLiveTimes: entry i of both describes one order. Entries are only added at
    // the end, since the index is part of the order number.
    std::vector<STOrder> m_lstLive;
    std::vector<std::string> m_lstLiveTimes;
    int m_iTicks = 0;
    WN::CHpfDataTable* m_pFutureTable = nullptr;
    WN::CHpfDataTable* m_pHkTable = nullptr;
    WN::CHpfAlgoPerformTable* m_pAlgoTable = nullptr;
};

// Registration happens while this constant is initialised, before the page is ever opened. The
// page itself is made only when the registered function is called.
const bool s_bRecordTableWidgetRegistered = gallery::registerPage(
    {21, QStringLiteral("recordtablewidget"), QStringLiteral("记录表格控件"), [] { return new CRecordTableWidgetPage; }});

} // namespace
