/*
 * Builds a window with an expand button above a split container that holds an order table and an
 * account text, and fills the table with three sample orders. Controls report through handleEvent,
 * which prints each event, shows or hides the container on a toggle and counts toggles and row
 * clicks. playDemo sends synthetic clicks and judges success by those two counters. The table
 * works on a model that the window owns, so the model is made before the table and must outlive
 * it.
 */
#include "HostWindow.h"

#include "foundation/ExpandButton.h"
#include "foundation/SplitButtonContainer.h"
#include "foundation/UiEventId.h"
#include "recordtables/HpfData.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/StandardHpfTable.h"
#include "traderstruct/TraderRecords.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <cstdio>

namespace {

// The ids given to the controls; they come back as a in handleEvent, which tells the senders apart
// by them.
enum EHostId {
    IdOrdersExpand = 1,
    IdOrdersTable = 2,
};

// Order fields of the record registry that COrderDetail does not name.
enum EOrderField {
    FieldPrice = 54215,
    FieldVolume = 54216,
    FieldStatus = 54219,
    FieldDealVolume = 54220,
};

// sendEvent delivers synchronously, so the receiver has handled both events on return and the
// event can live on the stack. The release carries NoButton because Qt's buttons state excludes
// the button just let go.
void click(QWidget* w, QPoint pos)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

CHostWindow::CHostWindow()
    : QY::CBaseWidget(QStringLiteral("host_window"), false)
    , m_pModel(boost::make_shared<WN::CHpfDataModel>(gqservice::KindOrderDetail, gqservice::KvTraderStock))
    , m_pExpand(new WN::CExpandButton(IdOrdersExpand, QStringLiteral("当日委托"), this))
    , m_pSplit(new WN::CSplitButtonContainer(Qt::Horizontal, WN::SplitButtonStyleBlue, 3, 0, this))
    , m_pTable(new QY::CStandardHpfTable(IdOrdersTable))
{
    setWindowTitle(QStringLiteral("wncontrols 宿主示例"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pExpand);
    layout->addWidget(m_pSplit, 1);

    auto* account = new QY::CSimpleTextWidget(QStringLiteral("稳健增长1号-普通  可用 1,256,000.00"));
    m_pSplit->addChildWidget(m_pTable, account, false, 220);
    // Passes a raw pointer: m_pModel keeps the model alive for as long as the table uses it.
    m_pTable->setDataModel(m_pModel.get());
    addOrders();
    m_pTable->adjustColumnWidth();
    resize(900, 360);
}

// The table reads the model: it goes first.
CHostWindow::~CHostWindow()
{
    // Members are released after this body, and child widgets only later in the QWidget
    // destructor; left to a parent, the table would outlive m_pModel.
    delete m_pTable;
}

void CHostWindow::addOrders()
{
    const struct {
        const char* code;
        const char* name;
        int direction;
        double price;
        int volume;
        int dealt;
        int status;
    } orders[] = {
        {"600519", "贵州茅台", gqservice::KvEntrustBuy, 1712.50, 100, 100, 56},
        {"000001", "平安银行", gqservice::KvEntrustBuy, 10.52, 5000, 3200, 55},
        {"600036", "招商银行", gqservice::KvEntrustSell, 33.87, 2000, 0, 50},
    };
    // One account record is shared by all the orders.
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, std::string("2_0010012345"));
    account->setData(gqservice::CAccountInfo::FieldAccountName, std::string("稳健增长1号-普通"));
    const QMap<int, int> columns = m_pModel->fieldColumnMap();
    int orderNo = 101;
    for (const auto& o : orders) {
        auto order = boost::make_shared<gqservice::COrderDetail>();
        order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
        // The first digit picks the market: "600519" gives "SH", "000001" gives "SZ".
        order->setData(gqservice::COrderDetail::FieldMarket, std::string(o.code[0] == '6' ? "SH" : "SZ"));
        order->setData(gqservice::COrderDetail::FieldCode, std::string(o.code));
        order->setData(gqservice::COrderDetail::FieldName, std::string(o.name));
        // The numbers run from "240618000101" to "240618000103".
        order->setData(gqservice::COrderDetail::FieldOrderNo, "240618000" + std::to_string(orderNo++));
        order->setData(gqservice::COrderDetail::FieldDirection, o.direction);
        order->setData(FieldPrice, o.price);
        order->setData(FieldVolume, o.volume);
        order->setData(FieldDealVolume, o.dealt);
        order->setData(FieldStatus, o.status);
        m_pModel->addData(boost::make_shared<WN::CHpfData>(order, columns, m_pModel));
    }
    m_pTable->updateTable();
}

bool CHostWindow::handleEvent(int id, int a, int b, QString text, void* data)
{
    const char* name = uiEventIdName(id);
    // An id with an empty name prints as "?".
    std::printf("event %s (%d) a=%d b=%d text=\"%s\"\n", *name ? name : "?", id, a, b, text.toUtf8().constData());
    std::fflush(stdout);
    if (id == EventExpandToggled && a == IdOrdersExpand) {
        ++m_iExpandEvents;
        m_pSplit->setVisible(b == 1);
        return true;
    }
    // Only counted here; the event still goes on to the base class.
    if (id == EventTableEvent16 && a == IdOrdersTable)
        ++m_iRowClicks;
    return QY::CBaseWidget::handleEvent(id, a, b, text, data);
}

bool CHostWindow::playDemo()
{
    click(m_pExpand, m_pExpand->rect().center());
    click(m_pExpand, m_pExpand->rect().center());
    // Lets pending layout work finish before the row's position is read.
    QApplication::processEvents();
    QTableView* view = m_pTable->tableView();
    // visualRect is in viewport coordinates, so the click goes to the viewport, not to the view.
    click(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
    // The counters start at 0 and are never reset, so the exact counts fit one run on a fresh
    // window.
    return m_iExpandEvents == 2 && m_iRowClicks == 1;
}
