// Record tables: record models over the stand-in registry, their rows
// formatted field by field (volumes with their units, futures sides aligned),
// shown in the standard high-performance table, with a column the host fills
// itself.
#include "../GalleryPage.h"

#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfData.h"

#include "basewidget/StandardHpfTable.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace {

enum EPageId {
    IdStockOrders = 61,
    IdFutureOrders = 62,
    IdFutureDeals = 63,
};

// Order field ids of the registry.
enum EOrderField {
    FieldPrice = 54215,
    FieldVolume = 54216,
    FieldDealVolume = 54220,
    FieldCancelVolume = 54221,
    FieldStatus = 54219,
    FieldDealAverage = 54231,
    FieldDealAmount = 54230,
    FieldFrozen = 54225,
    FieldFee = 54226,
    FieldOffset = 54212,
    FieldHedge = 54214,
    FieldInstruction = 53805,
    FieldTrader = 53828,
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

// Order status items.
enum EStatus { StatusReported = 50, StatusCancelled = 54, StatusPartDealt = 55, StatusDealt = 56 };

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
};

boost::shared_ptr<gqservice::COrderDetail> makeOrder(const STOrder& o, double feeRate, double multiplier)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, o.account);
    account->setData(gqservice::CAccountInfo::FieldAccountName, o.accountName);
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
    order->setData(gqservice::COrderDetail::FieldMarket, o.market);
    order->setData(gqservice::COrderDetail::FieldCode, o.code);
    order->setData(gqservice::COrderDetail::FieldName, o.name);
    order->setData(gqservice::COrderDetail::FieldOrderNo, o.orderNo);
    order->setData(gqservice::COrderDetail::FieldDirection, o.direction);
    order->setData(gqservice::COrderDetail::FieldOperationType, o.operation);
    order->setData(FieldPrice, o.price);
    order->setData(FieldVolume, o.volume);
    order->setData(FieldDealVolume, o.dealt);
    order->setData(FieldCancelVolume, o.status == StatusCancelled ? o.volume - o.dealt : 0);
    order->setData(FieldStatus, o.status);
    const double amount = o.price * o.dealt * multiplier;
    order->setData(FieldDealAverage, o.dealt > 0 ? o.price : 0.0);
    order->setData(FieldDealAmount, amount);
    order->setData(FieldFee, o.dealt > 0 ? std::max(5.0, amount * feeRate) : 0.0);
    order->setData(FieldFrozen, o.status == StatusReported ? o.price * o.volume * multiplier : 0.0);
    order->setData(gqservice::COrderDetail::FieldOrderDate, "20240618");
    order->setData(gqservice::COrderDetail::FieldOrderTime, o.time);
    order->setData(FieldInstruction, std::string("ZL") + o.orderNo);
    order->setData(FieldTrader, "王磊");
    if (o.offset >= 0) {
        order->setData(FieldOffset, o.offset);
        order->setData(FieldHedge, 49);
    }
    return order;
}

class CRecordTablesPage : public gallery::CGalleryPage
{
public:
    CRecordTablesPage()
    {
        buildStockOrders();
        buildFutureOrders();
        buildFutureDeals();
    }
    // The tables go before the models they show.
    ~CRecordTablesPage() override
    {
        delete m_pStockTable;
        delete m_pFutureTable;
        delete m_pDealTable;
    }

    // Sorts the stock orders by the host's column, as a header click does.
    void playDemo() override
    {
        QHeaderView* header = m_pStockTable->tableView()->horizontalHeader();
        const int x = header->sectionViewportPosition(m_iStockExtra) + 5;
        if (x >= 5)
            gallery::clickWidget(header->viewport(), QPoint(x, header->height() / 2));
    }

private:
    // leading: the fields shown first, after code, name and direction;
    // then every other column, the host's last when it has one.
    QY::CStandardHpfTable* addTable(QWidget* area, int id, const boost::shared_ptr<WN::CHpfDataModel>& model,
                                    const QList<int>& leading, bool bHostColumn = true)
    {
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* table = new QY::CStandardHpfTable(id, area);
        table->setMinimumSize(1000, 210);
        column->addWidget(table);
        table->setDataModel(model.get());
        // Columns of the order as a trader reads it first.
        QList<int> order;
        for (int field : leading)
            order << model->getColumnIdByFileId(field);
        if (bHostColumn)
            order << model->columnCount() - 1;
        table->setColumnOrder(order);
        for (int c = 0; c < model->columnCount(); ++c) {
            WN::CHpfDataColumnProperty property;
            if (model->getColumnProperty(c, property)) {
                table->setItemTextAlignment(c, property.m_iAlign, false);
                table->setColumnVisible(c, property.m_bVisible);
                table->setColumnBoldFont(c, property.m_bBold);
            }
        }
        table->adjustColumnWidth();
        return table;
    }

    // A host column whose cells the page computes: stored per order key,
    // committed when the order row is handed over.
    static int addExtra(const boost::shared_ptr<WN::CHpfDataModel>& model, const QString& header)
    {
        WN::CHpfDataColumnProperty property;
        property.m_qsHeader = header;
        property.m_iType = QVariant::Double;
        property.m_iAlign = 130;
        return model->addColumn(property, QStringLiteral("--"), true);
    }

    static void addRow(const boost::shared_ptr<WN::CHpfDataModel>& model, int extraColumn,
                       const boost::shared_ptr<gqservice::COrderDetail>& order, double value)
    {
        if (value > 0) {
            const QColor* colour = QY::CUiResource::instance()->getColor(
                value >= 100 ? QStringLiteral("clr_global_rise") : QStringLiteral("clr_text_default"));
            model->getExtraDataModel()->addData(order->getKey(), extraColumn, value, colour);
        }
        model->addData(boost::make_shared<WN::CHpfData>(order, model->fieldColumnMap(), model));
    }

    void buildStockOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataModel 股票委托"),
                                   QStringLiteral("列来自委托明细的字段元数据（交易类型 股票）；“预估费用”为宿主自填的扩展列，"
                                                  "无值时显示“--”，点击表头按扩展列排序。"),
                                   true);
        m_pStockModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderStock);
        m_iStockExtra = addExtra(m_pStockModel, QStringLiteral("预估费用"));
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
            const double fee = o.dealt > 0 ? std::max(5.0, amount * 0.00025) + (o.direction == 49 ? amount * 0.0005 : 0) : 0;
            addRow(m_pStockModel, m_iStockExtra, makeOrder(o, 0.00025, 1), o.status == StatusCancelled ? 0 : fee);
        }
        m_pStockTable = addTable(area, IdStockOrders, m_pStockModel,
                                 {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                                  gqservice::COrderDetail::FieldDirection, FieldPrice, FieldVolume, FieldDealVolume,
                                  FieldStatus});
    }

    void buildFutureOrders()
    {
        QWidget* area = addSection(QStringLiteral("CHpfDataModel 期货报单"),
                                   QStringLiteral("同一委托明细在交易类型 期货 下：合约代码、报单手数、开平与投机套保列；"
                                                  "“保证金占用”为扩展列。"),
                                   true);
        m_pFutureModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderFuture);
        const int extra = addExtra(m_pFutureModel, QStringLiteral("保证金占用"));
        struct STContract {
            STOrder order;
            double multiplier;
            double marginRate;
        };
        const STContract contracts[] = {
            {{"1_88001001", "稳健增长1号-期货", "SF", "rb2410", "螺纹钢2410", "F0618000201", 48, 32, 3612, 20, 20,
              StatusDealt, "213005", 48},
             10, 0.10},
            {{"1_88001001", "稳健增长1号-期货", "CF", "IF2409", "沪深300股指2409", "F0618000202", 49, 34, 3531.2, 2,
              1, StatusPartDealt, "093512", 48},
             300, 0.12},
            {{"1_88001002", "量化对冲3号-期货", "SF", "au2408", "沪金2408", "F0618000203", 48, 32, 556.30, 3, 0,
              StatusReported, "101522", 48},
             1000, 0.08},
            {{"1_88001002", "量化对冲3号-期货", "DC", "m2501", "豆粕2501", "F0618000204", 49, 33, 3356, 50, 50,
              StatusDealt, "140208", 49},
             10, 0.07},
        };
        for (const STContract& c : contracts) {
            const double margin = c.order.offset == 48 ? c.order.price * c.order.volume * c.multiplier * c.marginRate : 0;
            addRow(m_pFutureModel, extra, makeOrder(c.order, 0.00005, c.multiplier), margin);
        }
        m_pFutureTable = addTable(area, IdFutureOrders, m_pFutureModel,
                                  {gqservice::COrderDetail::FieldCode, gqservice::COrderDetail::FieldName,
                                   gqservice::COrderDetail::FieldDirection, FieldOffset, FieldHedge, FieldPrice,
                                   FieldVolume, FieldDealVolume, FieldStatus});
    }

    void buildFutureDeals()
    {
        QWidget* area = addSection(QStringLiteral("CHpfData 期货成交"),
                                   QStringLiteral("成交明细在交易类型 期货 下：买入（开）靠左、卖出（平）靠右对齐；"
                                                  "成交手数带单位“手”。"),
                                   true);
        m_pDealModel = boost::make_shared<WN::CHpfDataModel>(gqservice::KindDealDetail, gqservice::KvTraderFuture);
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
        const STDeal deals[] = {
            {"1_88001001", "SF", "rb2410", "螺纹钢2410", "T0618000301", 48, 48, 3612, 20, 10, "213006"},
            {"1_88001001", "CF", "IF2409", "沪深300股指2409", "T0618000302", 49, 48, 3531.2, 1, 300, "093513"},
            {"1_88001002", "DC", "m2501", "豆粕2501", "T0618000303", 49, 49, 3356, 50, 10, "140209"},
            {"1_88001002", "SF", "au2408", "沪金2408", "T0618000304", 48, 49, 556.28, 2, 1000, "141530"},
        };
        for (const STDeal& d : deals) {
            auto account = boost::make_shared<gqservice::CAccountInfo>();
            account->setData(gqservice::CAccountInfo::FieldAccountKey, d.account);
            account->setData(gqservice::CAccountInfo::FieldAccountName,
                             d.account[9] == '1' ? "稳健增长1号-期货" : "量化对冲3号-期货");
            auto deal = boost::make_shared<gqservice::CDealDetail>();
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
            const double amount = d.price * d.volume * d.multiplier;
            deal->setData(DealAmount, amount);
            deal->setData(DealFee, amount * 0.00005);
            deal->setData(DealClearing, amount);
            deal->setData(gqservice::CDealDetail::FieldDealDate, "20240618");
            deal->setData(gqservice::CDealDetail::FieldDealTime, d.time);
            m_pDealModel->addData(boost::make_shared<WN::CHpfData>(deal, m_pDealModel->fieldColumnMap(), m_pDealModel));
        }
        m_pDealTable = addTable(area, IdFutureDeals, m_pDealModel,
                                {gqservice::CDealDetail::FieldCode, gqservice::CDealDetail::FieldName,
                                 gqservice::CDealDetail::FieldDirection, DealOffset, DealPrice,
                                 DealVolume, DealAmount, DealFee,
                                 gqservice::CDealDetail::FieldDealTime},
                                false);
    }

    boost::shared_ptr<WN::CHpfDataModel> m_pStockModel;
    boost::shared_ptr<WN::CHpfDataModel> m_pFutureModel;
    QY::CStandardHpfTable* m_pStockTable = nullptr;
    QY::CStandardHpfTable* m_pFutureTable = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> m_pDealModel;
    QY::CStandardHpfTable* m_pDealTable = nullptr;
    int m_iStockExtra = -1;
};

const bool s_bRecordTablesRegistered = gallery::registerPage(
    {20, QStringLiteral("recordtables"), QStringLiteral("记录表格"), [] { return new CRecordTablesPage; }});

} // namespace
