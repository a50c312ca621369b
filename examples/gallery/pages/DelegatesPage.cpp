// Widget foundations: the table-column delegates, in a framework table of
// instruction lines.
#include "../GalleryPage.h"

#include "foundation/BaseTableColumnRatioBtnDelegate.h"
#include "foundation/BaseTableColumnStockCodeEditDelegate.h"
#include "foundation/UiEventId.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/LineEdit.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/StandardHpfTable.h"
#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <climits>

namespace {

// Shows two table-column delegates at work, one for choosing a row and one for editing a code,
// over a small basket of sample lines and a total. The table draws from the model, whose rows are
// found by string key, and the same keys address rows in the choice delegate. fillRows puts in the
// sample rows; a code picked in the table comes back by signal to changeCode, which swaps the row
// and redraws. The table and both delegates must exist before fillRows runs, and the table must be
// gone before the model is.
enum EColumn { ColPick, ColCode, ColName, ColVolume, ColState, ColumnCount };

// Key of the total row. isIgnoreSummary compares against it, so an instruction line must not use
// it.
const char* const kSummaryKey = "-1";

// One line of a basket instruction: the code the user may change, its name
// from the exchange client, a volume and a state.
class CLineRow : public QY::IBaseHpfTableData
{
public:
    CLineRow(std::string key, QString code, int volume, QString state)
        : m_strKey(std::move(key))
        , m_strCode(std::move(code))
        , m_iVolume(volume)
        , m_strState(std::move(state))
    {
        // The lookup reads m_strCode because the parameter has already been moved from. The name
        // is fetched once, here, so a change of code needs a new row; a null result leaves the
        // name empty.
        const auto detail = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(m_strCode);
        m_strName = detail ? QString::fromStdString(detail->instrumentName) : QString();
    }
    QString getQString(int column) override
    {
        switch (column) {
        case ColCode:
            return m_strCode;
        case ColName:
            return m_strName;
        case ColVolume:
            // A volume of zero or less shows as a blank cell, while getInt still returns the
            // number itself.
            return m_iVolume > 0 ? QString::number(m_iVolume) : QString();
        case ColState:
            return m_strState;
        // The pick column ends up here: the row has no text for it.
        default:
            return {};
        }
    }
    // Columns other than the volume have no number and answer INT_MAX.
    int getInt(int column) override { return column == ColVolume ? m_iVolume : INT_MAX; }
    std::string key() override { return m_strKey; }
    bool isIgnoreSummary() override { return m_strKey == kSummaryKey; }

    std::string m_strKey;
    QString m_strCode;
    QString m_strName;
    int m_iVolume;
    QString m_strState;
};

class CLineModel : public QY::IBaseHpfTableModel
{
public:
    CLineModel()
        : QY::IBaseHpfTableModel(false)
    {
    }
    int columnCount() override { return ColumnCount; }
    QString columnHeader(int column) override
    {
        // Entries follow the order of EColumn, so a new column needs its header at the same
        // position.
        static const char* const s_headers[] = {"选择", "合约代码", "合约名称", "委托数量", "状态"};
        // The range test keeps a column such as -1 or 5 from reading outside the array.
        return column >= 0 && column < ColumnCount ? QString::fromUtf8(s_headers[column]) : QString();
    }
    QVariant::Type columnType(int column) override
    {
        return column == ColVolume ? QVariant::Int : QVariant::String;
    }
};

class CDelegatesPage : public gallery::CGalleryPage
{
public:
    CDelegatesPage()
    {
        QWidget* area = addSection(
            QStringLiteral("CBaseTableColumnRatioBtnDelegate 单选列 / CBaseTableColumnStockCodeEditDelegate 代码列"),
            QStringLiteral("点击“选择”列的单选图标选中一行（EventRowCheckToggled 226，随后 EventRowCheckChanged 225）；"
                           "已报的行不可选。点击“合约代码”单元格输入代码或名称，从弹出的代码键盘中用方向键和回车或鼠标选择，"
                           "该行随之换成所选合约；“合计”行（行键 -1）不可编辑。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);

        m_pTable = new QY::CStandardHpfTable(60, area);
        m_pTable->setDataModel(&m_model);
        // Each delegate is given its column when it is made and must be set on the table for that
        // same column below.
        m_pRatio = new QY::CBaseTableColumnRatioBtnDelegate(ColPick, m_pTable);
        m_pCode = new WN::CBaseTableColumnStockCodeEditDelegate(ColCode, gqservice::KvTraderStock, m_pTable);
        m_pTable->setColumnDelegate(ColPick, m_pRatio);
        m_pTable->setColumnDelegate(ColCode, m_pCode);
        m_pTable->setColumnWidth(ColPick, 48);
        m_pTable->setColumnWidth(ColCode, 130);
        m_pTable->setColumnWidth(ColName, 130);
        m_pTable->setColumnWidth(ColVolume, 90);
        m_pTable->setColumnWidth(ColState, 90);
        m_pTable->setItemTextAlignment(ColVolume, Qt::AlignRight | Qt::AlignVCenter);
        m_pTable->setFixedSize(520, 210);
        fillRows();
        // The table is the context object, so the connection ends with the table and the lambda is
        // not called once the destructor has deleted it.
        QObject::connect(m_pCode, &WN::CBaseTableColumnStockCodeEditDelegate::sigSelectChanged, m_pTable,
                         [this](const std::string& key, const QString& code) { changeCode(key, code); });
        column->addWidget(m_pTable);

        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("代码列品种"), area));
        auto* kinds = new QComboBox(area);
        // The enum value travels as item data, so the handler does not depend on the order of the
        // items. The first entry matches the type given to the code delegate above.
        kinds->addItem(QStringLiteral("股票"), static_cast<int>(gqservice::KvTraderStock));
        kinds->addItem(QStringLiteral("期货"), static_cast<int>(gqservice::KvTraderFuture));
        kinds->addItem(QStringLiteral("股票期权"), static_cast<int>(gqservice::KvTraderStockOption));
        bar->addWidget(kinds);
        // Connected after the items are added, so the index change caused by the first addItem
        // does not reach the delegate. QOverload picks the int form of the signal.
        QObject::connect(kinds, QOverload<int>::of(&QComboBox::currentIndexChanged), m_pTable, [this, kinds](int) {
            m_pCode->setTradeType(static_cast<gqservice::EKvTraderType>(kinds->currentData().toInt()));
        });
        auto* first = new QPushButton(QStringLiteral("选中第一行"), area);
        QObject::connect(first, &QPushButton::clicked, m_pTable, [this] { m_pRatio->changeCheckedItem("L1", true); });
        bar->addWidget(first);
        auto* lock = new QPushButton(QStringLiteral("禁用/启用第二行"), area);
        // Reads the present state and sets its opposite, so repeated clicks alternate.
        QObject::connect(lock, &QPushButton::clicked, m_pTable,
                         [this] { m_pRatio->setItemEnabled("L2", !m_pRatio->itemEnabled("L2"), true); });
        bar->addWidget(lock);
        bar->addStretch();
        column->addLayout(bar);
        m_pStatus = new QLabel(QStringLiteral("当前选择: -"), area);
        column->addWidget(m_pStatus);
    }

    // The table goes first: it reads the model, which is a member.
    ~CDelegatesPage() override { delete m_pTable; }

    // Shows the choices as a host panel would, then lets each event go on.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // Other values of b leave the label alone; the event still goes to the base class.
        if (id == EventRowCheckChanged && b == 2)
            showStatus(QStringLiteral("当前选择: %1").arg(text));
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // The first click takes its position from the delegate's status map, so the table is
        // refreshed and painted at once. A call to update() would leave the painting to the event
        // loop, after that read.
        m_pTable->updateTable();
        QWidget* viewport = m_pTable->tableView()->viewport();
        viewport->repaint();
        // L3 is a line that fillRows leaves enabled, unlike L4.
        gallery::clickWidget(viewport, m_pRatio->getStatusMap().value("L3").rect.center());
        // Rows count from zero, so row 1 is the L2 line. visualRect answers in viewport
        // coordinates, which is why the click goes to the viewport.
        const QRect cell = m_pTable->tableView()->visualRect(m_pTable->tableView()->model()->index(1, ColCode));
        gallery::clickWidget(viewport, cell.center());
        // A code typed into the cell's edit opens the code keyboard.
        QLineEdit* edit = m_pCode->getLineEdit();
        // With everything selected, the typed digits replace the old code instead of being added
        // to it.
        edit->selectAll();
        gallery::typeInto(edit, QStringLiteral("6000"));
    }

private:
    void fillRows()
    {
        const struct {
            const char* key;
            const char* code;
            int volume;
            const char* state;
        } lines[] = {
            {"L1", "SH600000", 1000, "未报"},
            {"L2", "SZ000001", 2000, "未报"},
            {"L3", "SH510050", 5000, "未报"},
            {"L4", "SZ300750", 300, "已报"},
            {"L5", "SH600519", 100, "未报"},
        };
        QVector<QY::HpfRowPtr> rows;
        int total = 0;
        for (const auto& line : lines) {
            rows.push_back(boost::make_shared<CLineRow>(line.key, QString::fromLatin1(line.code), line.volume,
                                                        QString::fromUtf8(line.state)));
            // Visibility and enabling are set on the delegate by row key, apart from the model;
            // the total row gets no such call.
            m_pRatio->setItemVisible(line.key, true, false);
            total += line.volume;
        }
        // An instruction line already reported cannot be chosen.
        m_pRatio->setItemEnabled("L4", false, false);
        // The total row carries 1000 + 2000 + 5000 + 300 + 100 = 8400 as its volume and has its
        // caption in the state column.
        rows.push_back(boost::make_shared<CLineRow>(kSummaryKey, QString(), total, QStringLiteral("合计")));
        m_model.updateDatas(rows);
        m_pTable->updateTable();
    }

    // Replaces the row instead of editing it, so that the constructor looks up the name for the
    // new code. Volume and state are carried over, and the key stays the same because the
    // delegates and buttons address the line by it.
    void changeCode(const std::string& key, const QString& code)
    {
        const auto old = boost::dynamic_pointer_cast<CLineRow>(m_model.getDataByKey(key));
        // A null pointer or a row of another type makes the cast null, and the change is dropped.
        if (!old)
            return;
        m_model.updateData(boost::make_shared<CLineRow>(key, code, old->m_iVolume, old->m_strState));
        m_pTable->updateTable();
        showStatus(QStringLiteral("%1 改为 %2").arg(QString::fromStdString(key), code));
    }

    void showStatus(const QString& text)
    {
        // The label is made last in the constructor, so the pointer is null until then.
        if (m_pStatus)
            m_pStatus->setText(text);
    }

    // Members are destroyed before the base class deletes child widgets, so without the explicit
    // delete in the destructor the table would outlive this model.
    CLineModel m_model;
    QY::CStandardHpfTable* m_pTable = nullptr;
    QY::CBaseTableColumnRatioBtnDelegate* m_pRatio = nullptr;
    WN::CBaseTableColumnStockCodeEditDelegate* m_pCode = nullptr;
    QLabel* m_pStatus = nullptr;
};

// The initializer runs during static initialization and registers the page; the page itself is
// made when the factory lambda is called.
const bool s_bDelegatesRegistered = gallery::registerPage(
    {12, QStringLiteral("delegates"), QStringLiteral("表格列代理"), [] { return new CDelegatesPage; }});

} // namespace
