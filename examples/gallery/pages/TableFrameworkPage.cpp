// The table framework as a host sees it: a position table whose prices tick
// (changed cells flash), a statistics row in its colour keys, a progress and
// a simple-text column, themed scroll bars, and the saved layout.
#include "../GalleryPage.h"

#include "basewidget/BaseTableColumnProgressWidgetDelegate.h"
#include "basewidget/BaseTableColumnSimpleTextDelegate.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/TableCellFlash.h"
#include "uiresource/UiResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The values are column indexes and also positions in the header array, so their order must match
// it. ColumnCount has to stay last, where it equals the number of columns, here 9.
enum EColumn { ColCode, ColName, ColVolume, ColCost, ColPrice, ColValue, ColProfit, ColProgress, ColState, ColumnCount };

// The texts are bare pointers, and copying the struct copies only the pointers. They must
// therefore refer to string literals or other data that lives as long as the rows.
struct STPosition {
    const char* code;
    const char* name;
    int volume;
    double cost;
    double price;
    int target; // shares the rebalancing wants in all
    const char* state;
};

// One position; the price and the profit it makes follow the quotes.
class CPositionRow : public QY::IBaseHpfTableData
{
public:
    // A row is a snapshot: its price never changes, and pushQuotes makes a new row for every
    // quote. That is why the colour can be chosen once, here. It compares the price with the cost
    // and not with the last price: 10.52 against a cost of 11.203 counts as a loss even while the
    // price rises.
    CPositionRow(const STPosition& p, double price)
        : m_position(p)
        , m_dPrice(price)
    {
        const QString key = QY::getStockColorKey(price, p.cost);
        m_pProfitColor = QY::CUiResource::instance()->getColor(key);
    }
    // Costs keep three decimals and prices two. Value and profit go through getDouble, so the text
    // and the number cannot drift apart. ColProgress has no case and yields an empty string, as
    // its delegate holds the progress itself.
    QString getQString(int column) override
    {
        switch (column) {
        case ColCode:
            return QString::fromLatin1(m_position.code);
        case ColName:
            return QString::fromUtf8(m_position.name);
        case ColVolume:
            return QString::number(m_position.volume);
        case ColCost:
            return QString::number(m_position.cost, 'f', 3);
        case ColPrice:
            return QString::number(m_dPrice, 'f', 2);
        case ColValue:
            return QString::number(getDouble(ColValue), 'f', 2);
        case ColProfit:
            return QString::number(getDouble(ColProfit), 'f', 2);
        case ColState:
            return QString::fromUtf8(m_position.state);
        default:
            return {};
        }
    }
    // INT_MAX marks a column that has no integer, just as DBL_MAX does in getDouble; neither is a
    // value to show or add up.
    int getInt(int column) override { return column == ColVolume ? m_position.volume : INT_MAX; }
    double getDouble(int column) override
    {
        switch (column) {
        case ColCost:
            return m_position.cost;
        case ColPrice:
            return m_dPrice;
        case ColValue:
            // For 200 shares of 600519 at 1712.50 the value is 342500.00, and the profit below is
            // (1712.50 - 1688.12) * 200 = 4876.00.
            return m_dPrice * m_position.volume;
        case ColProfit:
            return (m_dPrice - m_position.cost) * m_position.volume;
        default:
            return DBL_MAX;
        }
    }
    const QColor* getColor(int column) override
    {
        // A null pointer means that the row sets no colour of its own for that column.
        return column == ColPrice || column == ColProfit ? m_pProfitColor : nullptr;
    }
    // The code stays the same across the snapshots of one position, and the progress delegate is
    // filled under the same key.
    std::string key() override { return m_position.code; }

private:
    STPosition m_position;
    double m_dPrice;
    const QColor* m_pProfitColor;
};

class CPositionModel : public QY::IBaseHpfTableModel
{
public:
    int columnCount() override { return ColumnCount; }
    QString columnHeader(int column) override
    {
        static const char* const s_headers[] = {"证券代码", "证券名称", "持仓数量", "成本价", "最新价",
                                                "市值",     "浮动盈亏", "调仓进度", "状态"};
        // The limit is ColumnCount and not the length of the array, so a new column needs its
        // header at the matching place, or this would read past the end.
        return column >= 0 && column < ColumnCount ? QString::fromUtf8(s_headers[column]) : QString();
    }
    QVariant::Type columnType(int column) override
    {
        // The type has to fit the getters of CPositionRow: Int for the column that getInt answers,
        // Double for the four that getDouble answers, and String for the rest.
        switch (column) {
        case ColVolume:
            return QVariant::Int;
        case ColCost:
        case ColPrice:
        case ColValue:
        case ColProfit:
            return QVariant::Double;
        default:
            return QVariant::String;
        }
    }
    // Prices and what they move flash when they change.
    bool columnFlashChange(int column) override
    {
        return column == ColPrice || column == ColValue || column == ColProfit;
    }
    bool isValueCompare(int) override { return true; }
};

// The state text is also read as data: the page constructor marks a row as failed when it equals
// 暂停, so rewording it here changes the progress column too.
const STPosition kPositions[] = {
    {"600519", "贵州茅台", 200, 1688.120, 1712.50, 300, "调仓中"},
    {"000001", "平安银行", 12000, 11.203, 10.52, 12000, "已完成"},
    {"600036", "招商银行", 8000, 32.870, 33.87, 5000, "调仓中"},
    {"300750", "宁德时代", 1500, 201.450, 186.20, 2000, "调仓中"},
    {"601318", "中国平安", 6000, 40.112, 42.15, 6000, "已完成"},
    {"510300", "沪深300ETF", 50000, 3.512, 3.586, 80000, "调仓中"},
    {"000858", "五粮液", 900, 152.300, 147.95, 900, "已完成"},
    {"002594", "比亚迪", 700, 238.600, 251.30, 1000, "调仓中"},
    {"601012", "隆基绿能", 10000, 23.450, 19.88, 4000, "暂停"},
    {"688981", "中芯国际", 3000, 45.210, 48.07, 3000, "已完成"},
};

class CTableFrameworkPage : public gallery::CGalleryPage
{
public:
    CTableFrameworkPage()
    {
        QWidget* area = addSection(
            QStringLiteral("CStandardHpfTable 持仓表"),
            QStringLiteral("最新价、市值、浮动盈亏列在行情变化时短暂闪烁；统计行首格与浮动盈亏合计按各自的颜色键绘制；"
                           "“调仓进度”为进度列代理，“状态”为简单文本列代理；滚动条随主题换色。"
                           "“保存布局”记下列序、列宽与隐藏列，调整后“恢复布局”还原。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pTable = new QY::CStandardHpfTable(70, area);
        m_pTable->setFixedSize(760, 250);
        // The model is attached before statistics, delegates and quotes, all of which work on this
        // one table and model pair.
        m_pTable->setDataModel(&m_model);
        m_model.setColumnStatEnable(ColValue, true, QY::HpfStatSum, 2, {});
        m_model.setColumnStatEnable(ColProfit, true, QY::HpfStatSum, 2, {});
        m_model.setColumnStatEnable(ColVolume, true, QY::HpfStatSum, -1, {});

        // Both delegates are children of the table and are deleted with it.
        m_pProgress = new QY::CBaseTableColumnProgressWidgetDelegate(ColProgress, m_pTable);
        m_pProgress->setStateColor(true);
        auto* state = new QY::CBaseTableColumnSimpleTextDelegate(ColState, m_pTable);
        state->setTextColorKey(QStringLiteral("clr_delete_or_edit_text"));
        m_pTable->setColumnDelegate(ColProgress, m_pProgress);
        m_pTable->setColumnDelegate(ColState, state);
        for (const STPosition& p : kPositions) {
            // The share is capped at the target, because a position can be larger than what is
            // wanted. 600519 gives 200 of 300, while 600036 holds 8000 for a target of 5000 and
            // gives 5000 of 5000.
            m_pProgress->setProgress(p.code, std::min(p.volume, p.target), p.target);
            m_pProgress->setItemFailed(p.code, QString::fromUtf8(p.state) == QStringLiteral("暂停"));
        }
        m_pTable->setStat1Color(QStringLiteral("clr_delete_or_edit_text"));
        m_pTable->setStatTextAlignment(ColVolume, Qt::AlignRight | Qt::AlignVCenter);
        // Tick 0 moves no price and only loads the opening rows. They have to be in the table
        // before the column widths are fitted to the contents.
        pushQuotes(0);
        m_pTable->updateTable();
        m_pTable->adjustColumnWidth();
        // Set after the automatic fitting, which would otherwise replace it; the progress column
        // has no text from the row to be measured.
        m_pTable->setColumnWidth(ColProgress, 120);
        column->addWidget(m_pTable);

        auto* bar = new QHBoxLayout;
        auto* save = new QPushButton(QStringLiteral("保存布局"), area);
        auto* restore = new QPushButton(QStringLiteral("恢复布局"), area);
        m_pLayoutText = new QLabel(QStringLiteral("未保存布局"), area);
        // The table is the context object, so the connection ends when the destructor deletes the
        // table. The layout is kept only in a member and is gone when the page closes.
        QObject::connect(save, &QPushButton::clicked, m_pTable, [this] {
            m_strLayout = m_pTable->getTableSetting().toConfigStr();
            // Counts the bytes of the UTF-8 form, which can exceed the number of characters in the
            // string.
            m_pLayoutText->setText(QStringLiteral("已保存布局（%1 字节）").arg(m_strLayout.toUtf8().size()));
        });
        QObject::connect(restore, &QPushButton::clicked, m_pTable, [this] {
            QY::CBaseTableSettingParam setting;
            // The table is touched only if the string could be parsed; otherwise the present
            // layout stays.
            if (setting.loadConfigStr(m_strLayout))
                m_pTable->setTableSetting(setting);
        });
        bar->addWidget(save);
        bar->addWidget(restore);
        bar->addWidget(m_pLayoutText);
        bar->addStretch();
        column->addLayout(bar);

        // Quotes tick as a host pushes them; the table pulls on its own.
        m_pTicker = new QTimer(m_pTable);
        // The counter is raised before use, so the first timed tick is 1 and 0 remains reserved
        // for the opening load. The timer is a child of the table, so no tick can arrive after the
        // table is gone.
        QObject::connect(m_pTicker, &QTimer::timeout, m_pTable, [this] { pushQuotes(++m_iTick); });
        m_pTicker->start(1500);
    }

    // The table goes first: it reads the model, which is a member.
    ~CTableFrameworkPage() override { delete m_pTable; }

    // One tick of quotes, with the flash kept long enough for both shots.
    void playDemo() override
    {
        // The duration is set by a static call and so is not tied to this one table.
        QY::CTableCellFlash::setDurationMs(5000);
        // Brings the table up to the current rows first, so that what differs after the next push
        // is the work of that single tick. The second update shows it at once, without waiting for
        // the table's own refresh.
        m_pTable->updateTable();
        pushQuotes(++m_iTick);
        m_pTable->updateTable();
    }

private:
    void pushQuotes(int tick)
    {
        QVector<QY::HpfRowPtr> rows;
        double profit = 0;
        // Only the first call adds elements, all 0; later calls find the size unchanged and keep
        // the prices.
        m_vecPrices.resize(std::size(kPositions), 0);
        for (std::size_t i = 0; i < std::size(kPositions); ++i) {
            const STPosition& p = kPositions[i];
            // Every third code moves at a tick, a few ticks up, then down.
            const bool bMoves = tick > 0 && (i + static_cast<std::size_t>(tick)) % 3 == 0;
            // At tick 1 the indexes 2, 5 and 8 move, at tick 2 the indexes 1, 4 and 7. The sine
            // keeps a step within 0.4 percent either way.
            const double step = bMoves ? std::sin(tick + static_cast<double>(i)) * 0.004 : 0;
            // A 0 means that no price has been set yet, so the opening price is taken once and
            // later ticks build on the last result.
            if (m_vecPrices[i] == 0)
                m_vecPrices[i] = p.price;
            // Rounds to cents. At tick 1, index 2 goes from 33.87 to 33.89, since sin(3) * 0.004
            // is about 0.00056. A small move on a low price can vanish in the rounding: index 5
            // stays at 3.59 in the same tick.
            m_vecPrices[i] = std::round(m_vecPrices[i] * (1 + step) * 100) / 100;
            rows.push_back(boost::make_shared<CPositionRow>(p, m_vecPrices[i]));
            profit += (m_vecPrices[i] - p.cost) * p.volume;
        }
        m_model.updateDatas(rows);
        // Only the sign of the total matters here: it is compared with 0 to colour the sum in the
        // statistics row. The sum itself comes from the statistics enabled on the model.
        m_pTable->setStatColorKey(ColProfit, QY::getStockColorKey(profit, 0));
        m_pTable->setStat1Text(QStringLiteral("合计 %1只").arg(rows.size()));
    }

    // The table reads this object. Members are destroyed before the QWidget base deletes its
    // children, so without the explicit delete in the destructor the table would outlive its
    // model.
    CPositionModel m_model;
    QY::CStandardHpfTable* m_pTable = nullptr;
    QY::CBaseTableColumnProgressWidgetDelegate* m_pProgress = nullptr;
    QLabel* m_pLayoutText = nullptr;
    QTimer* m_pTicker = nullptr;
    QString m_strLayout;
    // Last price of each entry of kPositions under the same index, carried from one tick to the
    // next.
    std::vector<double> m_vecPrices;
    int m_iTick = 0;
};

// Registers the page while the program's static objects are set up; the table, timer and model
// come into being only when the lambda is called.
const bool s_bTableFrameworkRegistered = gallery::registerPage(
    {19, QStringLiteral("tableframework"), QStringLiteral("表格框架"), [] { return new CTableFrameworkPage; }});

} // namespace
