// The ordinary tables as a host sees them: a multi-cell table of two-leg
// arbitrage orders (check box, a combo, a price and a volume sub-cell per
// leg, leg states by outside key), an odd-even table of working orders with a filter state label
// over it, header filters, a combo push button as an outside filter and
// cancel buttons as item widgets.
#include "../GalleryPage.h"

#include "recordtables/FilterStateLabel.h"
#include "recordtables/MultiCellTable.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/SmallNormalButton.h"
#include "compositewidget/ComboPushButton.h"
#include "compositewidget/OddEvenRowTable.h"
#include "uievent/BaseEventId.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A two-leg arbitrage order: its legs share a column each, one sub-cell per leg.
struct STSpread {
    const char* code;
    const char* name;
    // Both price types must be spelled exactly as an entry of the list in CSpreadTable, which
    // looks them up by text; another spelling gives index -1.
    const char* priceType1;
    const char* priceType2;
    double price1;
    double price2;
    int volume1;
    int volume2;
    bool bPicked;
    // Doubles as the stem of the leg keys, so it must differ from row to row: S240601 yields the
    // keys S240601-1 and S240601-2.
    const char* orderNo;
    const char* leg1;
    const char* leg2;
};

const STSpread kSpreads[] = {
    {"IF2406&IF2409", "沪深300跨期", "限价", "对手价", 3562.4, 3549.0, 2, 2, true, "S240601", "已成", "已报"},
    {"IC2406&IC2409", "中证500跨期", "对手价", "对手价", 5402.0, 5361.2, 1, 1, false, "S240602", "已报", "已报"},
    {"rb2410&hc2410", "螺纹热卷价差", "限价", "限价", 3688, 3801, 10, 10, true, "S240603", "部成", "已报"},
    {"au2408&au2412", "黄金跨期", "市价", "限价", 548.32, 553.10, 3, 3, false, "S240604", "已成", "已成"},
    {"m2409&RM2409", "豆粕菜粕价差", "最新价", "限价", 3412, 2796, 20, 20, false, "S240605", "未报", "未报"},
};

// The values serve as column indices, so they run from 0 without gaps and SpreadColumnCount stays
// last, where it equals the number of columns, 7.
enum ESpreadColumn { SpreadPick, SpreadCode, SpreadName, SpreadPriceType, SpreadPrice, SpreadVolume, SpreadState,
                     SpreadColumnCount };

// A host's table of arbitrage orders, on the multi-cell table's protected
// interface: leg 1 is level 1, leg 2 level 2 of the order's row.
class CSpreadTable : public QY::CMultiCellTable
{
public:
    explicit CSpreadTable(QWidget* parent)
        : QY::CMultiCellTable(81, parent)
    {
        setColumnCount(SpreadColumnCount);
        // The second argument is the number of sub-cells: one tick for the whole order, two where
        // each leg has its own value, and three in the state column, whose first sub-cell takes
        // the order number.
        addColumn(SpreadPick, 1, MultiCellCheckBox, QStringLiteral("选择"));
        setColumnHeader(SpreadCode, QStringLiteral("组合合约"));
        setColumnHeader(SpreadName, QStringLiteral("名称"));
        addColumn(SpreadPriceType, 2, MultiCellCombox, QStringLiteral("价格类型 一腿/二腿"));
        addColumn(SpreadPrice, 2, MultiCellText, QStringLiteral("委托价 一腿/二腿"));
        addColumn(SpreadVolume, 2, MultiCellLineEdit, QStringLiteral("数量 一腿/二腿"));
        addColumn(SpreadState, 3, MultiCellText, QStringLiteral("委托号/一腿/二腿"));
        // The order matters twice: indexOf turns an order's price type into a position here, and
        // the numbers 1 to 4 given to setDelegateItems run parallel to it. A new type needs an
        // entry in both.
        const QStringList types{QStringLiteral("限价"), QStringLiteral("对手价"), QStringLiteral("最新价"),
                                QStringLiteral("市价")};
        for (const STSpread& o : kSpreads) {
            const int row = appendRow();
            setItemText(row, SpreadCode, o.code);
            setItemText(row, SpreadName, o.name);
            setDelegateVisible(row, SpreadPick, true);
            setDelegateChecked(row, SpreadPick, o.bPicked);
            setDelegateItems(row, SpreadPriceType, types, {1, 2, 3, 4}, 0, 0);
            // Selects by position in the list: the first order's legs, 限价 and 对手价, give indices 0
            // and 1. The sub-cells of this column count from 0, so leg 1 is sub-cell 0.
            setDelegateCurItem(row, SpreadPriceType, 0, QString(), types.indexOf(QString::fromUtf8(o.priceType1)));
            setDelegateCurItem(row, SpreadPriceType, 1, QString(), types.indexOf(QString::fromUtf8(o.priceType2)));
            setDelegateDouble(row, SpreadPrice, 0, o.price1, 2, 0, {});
            setDelegateDouble(row, SpreadPrice, 1, o.price2, 2, 0, {});
            setDelegateInt(row, SpreadVolume, 0, o.volume1, 0, 0, {});
            setDelegateInt(row, SpreadVolume, 1, o.volume2, 0, 0, {});
            // Sub-cell 0 belongs to the order number, which moves the legs to sub-cells 1 and 2 in
            // this column, while price and volume keep them at 0 and 1.
            setDelegateText(row, SpreadState, 0, QString::fromUtf8(o.orderNo));
            // The legs' states arrive by order number, as a host's order feed gives them.
            setRowKey(row, SpreadState, 1, std::string(o.orderNo) + "-1");
            // A key is bound to its sub-cell before a text is written through it; setTextByKey
            // gets no row, just the column and the key. S240601-2 thus leads to sub-cell 2 of the
            // first order, which receives 已报.
            setRowKey(row, SpreadState, 2, std::string(o.orderNo) + "-2");
            setTextByKey(SpreadState, std::string(o.orderNo) + "-1", o.leg1);
            setTextByKey(SpreadState, std::string(o.orderNo) + "-2", o.leg2);
        }
        // The widths add up to 896, which fits the fixed width of 900 the page gives this table;
        // widening one column means narrowing another or enlarging the table.
        setColumnWidth(SpreadPick, 46);
        setColumnWidth(SpreadCode, 120);
        setColumnWidth(SpreadName, 110);
        setColumnWidth(SpreadPriceType, 170);
        setColumnWidth(SpreadPrice, 150);
        setColumnWidth(SpreadVolume, 100);
        setColumnWidth(SpreadState, 200);
    }
};

// One sample order with a single leg. The side is compared as text when the row is coloured and
// when the table is filtered, so it has to be exactly 买入 or 卖出.
struct STWorking {
    const char* code;
    const char* side;
    double price;
    int volume;
    int filled;
    const char* state;
};

// Four buys and four sells, with volumes adding up to 69 and filled volumes to 11; these are the
// totals the statistics row starts with.
const STWorking kWorking[] = {
    {"IF2406", "买入", 3561.8, 2, 0, "已报"},     {"IC2406", "卖出", 5410.0, 1, 0, "已报"},
    {"IF2406", "卖出", 3570.0, 3, 1, "部成"},     {"rb2410", "买入", 3685, 20, 0, "已报"},
    {"au2408", "卖出", 549.10, 2, 0, "已报"},     {"IH2406", "买入", 2489.6, 1, 0, "已报"},
    {"m2409", "买入", 3408, 30, 10, "部成"},      {"rb2410", "卖出", 3702, 10, 0, "已报"},
};

// Column indices again, with the count last. The header list in fillWorking follows the same order
// and needs one text per value.
enum EWorkingColumn { WorkCode, WorkSide, WorkPrice, WorkVolume, WorkFilled, WorkState, WorkCancel, WorkColumnCount };

class COrdinaryTablesPage : public gallery::CGalleryPage
{
public:
    COrdinaryTablesPage()
    {
        QWidget* area = addSection(
            QStringLiteral("CMultiCellTable 套利组合单"),
            QStringLiteral("每列按类型带列代理，每条腿占一个子格：选择为勾选框，价格类型为两个下拉子格，委托价为两个文本子格，"
                           "数量为两个编辑子格；两腿状态按外部键（委托号-腿）写入。点击勾选、下拉或编辑子格即可操作。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pSpreads = new CSpreadTable(area);
        m_pSpreads->setFixedSize(900, 176);
        column->addWidget(m_pSpreads);

        QWidget* working = addSection(
            QStringLiteral("COddEvenRowTable 挂单与筛选标签"),
            QStringLiteral("奇偶行底色交替；合约、方向列表头带筛选按钮；“方向”为外部筛选按钮；撤单按钮为单元格控件，只有可见行才布局；"
                           "筛选生效时上方的筛选标签给出条件，点其关闭按钮即取消筛选。"),
            true);
        auto* box = new QVBoxLayout(working);
        box->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(0, 0, 0, 0);
        auto* sideLabel = new QLabel(QStringLiteral("方向"), working);
        m_pSide = new QY::CComboPushButton(QString(), 90, working);
        // The item ids are what the change callback hands to filterSide: 0 stands for no filter, 1
        // for buys and 2 for sells.
        m_pSide->addItem(0, QStringLiteral("全部"));
        m_pSide->addItem(1, QStringLiteral("买入"));
        m_pSide->addItem(2, QStringLiteral("卖出"));
        // Takes the size the button asks for, but at least 80 by 24, so that short item texts do
        // not shrink it below the height of the bar.
        m_pSide->setFixedSize(m_pSide->expectedSize().expandedTo(QSize(80, 24)));
        m_pLabel = new WN::CFilterStateLabel(working);
        m_pLabel->setFixedHeight(24);
        m_pLabel->hide();
        bar->addWidget(sideLabel);
        bar->addWidget(m_pSide);
        bar->addSpacing(16);
        bar->addWidget(m_pLabel);
        bar->addStretch();
        box->addLayout(bar);

        m_pWorking = new QY::COddEvenRowTable(82, working);
        m_pWorking->setFixedSize(900, 236);
        // Needs m_pWorking to exist already, since it sets up the columns and fills the rows
        // through that member.
        fillWorking();
        box->addWidget(m_pWorking);

        // Connected once the table and the label exist, because filterSide uses both. The item
        // text is ignored; the id alone decides.
        m_pSide->setChangeIndexCallback([this](int id, QString) { filterSide(id); });
        // Closing the label undoes the filter in both places: the combo returns to item 0 and the
        // table drops its condition. The totals come last, since they are read from the rows the
        // table then holds.
        m_pLabel->sigClosed.connect([this]() {
            m_pSide->setCurrentItem(0);
            m_pWorking->clearFilter();
            updateTotals();
        });
    }

    // A tick, a filter from the side button and its label.
    void playDemo() override
    {
        // The cast holds because the constructor of CSpreadTable adds this column as
        // MultiCellCheckBox; changing that type means changing this line too.
        auto* check = static_cast<QY::CBaseTableColumnCheckBoxDelegate*>(m_pSpreads->columnDelegate(SpreadPick));
        QRect box = check->itemRect("1");
        // A null rectangle means the delegate has no position for the box yet. repaint() paints at
        // once, where update() would just queue the work, so the rectangle can be asked for again
        // on the next line.
        if (box.isNull()) {
            m_pSpreads->tableView()->viewport()->repaint();
            box = check->itemRect("1");
        }
        gallery::clickWidget(m_pSpreads->tableView()->viewport(), box.center());
        m_pSide->setCurrentItem(1);
    }

private:
    void fillWorking()
    {
        m_pWorking->setColumnCount(WorkColumnCount);
        const QStringList headers{QStringLiteral("合约"), QStringLiteral("方向"), QStringLiteral("委托价"),
                                  QStringLiteral("委托量"), QStringLiteral("成交量"), QStringLiteral("状态"),
                                  QStringLiteral("操作")};
        for (int c = 0; c < WorkColumnCount; ++c)
            m_pWorking->setColumnHeader(c, headers[c]);
        m_pWorking->setColumnFilterable(WorkCode, true);
        m_pWorking->setColumnFilterable(WorkSide, true);
        // This column holds buttons and no cell text, so there is nothing to sort by.
        m_pWorking->setColumnSortable(WorkCancel, false);
        m_pWorking->setItemTextAlignment(WorkPrice, Qt::AlignRight | Qt::AlignVCenter, false);
        m_pWorking->setItemTextAlignment(WorkVolume, Qt::AlignRight | Qt::AlignVCenter, false);
        m_pWorking->setItemTextAlignment(WorkFilled, Qt::AlignRight | Qt::AlignVCenter, false);
        for (const STWorking& w : kWorking) {
            // The cells of a row are filled between addRowBegin and addRowEnd, using the row index
            // returned here.
            const int row = m_pWorking->addRowBegin();
            m_pWorking->setItemText(row, WorkCode, w.code);
            m_pWorking->setItemText(row, WorkSide, w.side);
            const bool bBuy = QString::fromUtf8(w.side) == QStringLiteral("买入");
            // Passes the name of a colour and not a colour value: the rise colour for buys, the
            // fall colour for sells.
            m_pWorking->setItemTextColorKey(row, WorkSide, bBuy ? "clr_global_rise" : "clr_global_fall");
            // The argument picked by price is 2 below 1000, as for 549.10, and 1 from 1000 up, as
            // for 3561.8, which matches the digits of the sample prices.
            m_pWorking->setItemDouble(row, WorkPrice, w.price, w.price < 1000 ? 2 : 1, {});
            m_pWorking->setItemInt(row, WorkVolume, w.volume, {});
            m_pWorking->setItemInt(row, WorkFilled, w.filled, {});
            m_pWorking->setItemText(row, WorkState, w.state);
            // The id is 100 plus the row index at insertion. The sort below does not renew it, so
            // it must not be read as the order's current position.
            auto* cancel = new QY::CSmallNormalButton(100 + row, false, QY::NormalButtonSecondary);
            cancel->setText(QStringLiteral("撤单"));
            m_pWorking->setItemWidget(row, WorkCancel, cancel, Qt::AlignCenter, false);
            m_pWorking->addRowEnd(true);
        }
        // Sorted once after the loop, so the row indices used while filling are not disturbed.
        m_pWorking->sortByColumn(WorkPrice, 1);
        updateTotals();
        m_pWorking->setStatTextAlignment(WorkVolume, Qt::AlignRight | Qt::AlignVCenter);
        m_pWorking->setStatTextAlignment(WorkFilled, Qt::AlignRight | Qt::AlignVCenter);
        m_pWorking->setColumnWidth(WorkCode, 110);
        m_pWorking->setColumnWidth(WorkSide, 90);
        m_pWorking->setColumnWidth(WorkPrice, 110);
        m_pWorking->setColumnWidth(WorkVolume, 90);
        m_pWorking->setColumnWidth(WorkFilled, 90);
        m_pWorking->setColumnWidth(WorkState, 90);
        m_pWorking->setColumnWidth(WorkCancel, 90);
    }

    // The statistics row sums the orders in view, as a host does after a filter.
    void updateTotals()
    {
        // Reads the numbers back from the cells instead of from kWorking, so the sums follow what
        // the filter left in the table. toInt() yields 0 for text that is not a plain integer,
        // including one with thousands separators, so these two columns must stay unformatted.
        int volume = 0;
        int filled = 0;
        const int count = m_pWorking->rowCount();
        for (int row = 0; row < count; ++row) {
            volume += m_pWorking->cellText(row, WorkVolume).toInt();
            filled += m_pWorking->cellText(row, WorkFilled).toInt();
        }
        m_pWorking->setStatInfoText(QStringLiteral("合计 %1笔").arg(count));
        m_pWorking->setStatText(WorkVolume, QString::number(volume));
        m_pWorking->setStatText(WorkFilled, QString::number(filled));
    }

    void filterSide(int id)
    {
        // For id 0 the set stays empty, which stands for no condition and also hides the label
        // below.
        QSet<QString> texts;
        if (id == 1)
            texts.insert(QStringLiteral("买入"));
        else if (id == 2)
            texts.insert(QStringLiteral("卖出"));
        // The filter runs before the totals and the label, since both use the row count it leaves.
        // With id 1 four orders remain, with a volume of 53 and 10 filled.
        m_pWorking->onFilterTrigger(WorkSide, QY::FilterEqual, texts);
        updateTotals();
        if (texts.isEmpty()) {
            m_pLabel->hide();
            return;
        }
        // The early return above guarantees one entry in the set, so begin() can be dereferenced.
        // For buys the text reads 筛选：方向 = 买入，4笔.
        m_pLabel->setText(QStringLiteral("筛选：方向 = %1，%2笔").arg(*texts.begin()).arg(m_pWorking->rowCount()));
        m_pLabel->show();
    }

    CSpreadTable* m_pSpreads = nullptr;
    QY::COddEvenRowTable* m_pWorking = nullptr;
    QY::CComboPushButton* m_pSide = nullptr;
    WN::CFilterStateLabel* m_pLabel = nullptr;
};

// Initialising this constant registers the page at program start. The lambda delays the
// construction until the page is asked for, which matters because widgets cannot be created before
// the QApplication.
const bool s_bOrdinaryTablesRegistered = gallery::registerPage(
    {21, QStringLiteral("ordinarytables"), QStringLiteral("普通表格"), [] { return new COrdinaryTablesPage; }});

} // namespace
