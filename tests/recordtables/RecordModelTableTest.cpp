/*
 * Puts record models behind a real table widget and checks what a user would see: cell texts,
 * headers, colours, sort order and painted pixels. The fixture builds a stock order model with one
 * extra column, and a table inside a host window. The sorting and painting tests fill rows, hand
 * the model to the table, set the column order and show the window before they read anything back.
 * The settings they switch are shared by the whole process, and the base fixture restores them
 * after each test.
 */
#include "RecordRowTestSupport.h"

#include "basewidget/StandardHpfTable.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <vector>

using namespace wntest;

namespace {

class RecordModelTable : public CRecordModelTest
{
protected:
    void SetUp() override
    {
        // Runs first because it registers the test kinds and resets the configuration that the
        // model built next depends on.
        CRecordModelTest::SetUp();
        model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
        WN::CHpfDataColumnProperty property;
        property.m_qsHeader = QStringLiteral("预估费用");
        property.m_iType = QVariant::Double;
        // The returned index is kept because an extra column has no field id to look it up by.
        // "--" is the text of a cell without a stored value.
        fee = model->addColumn(property, QStringLiteral("--"), true);

        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        table = new QY::CStandardHpfTable(3, &host);
        layout->addWidget(table);
        host.resize(700, 240);
        table->setRefreshInterval(0);
    }

    // An order row; a fee is stored for its key first, as a host does
    // before it hands the row over.
    void addOrder(const std::string& orderNo, const char* code, double price, int volume, const QVariant& fee)
    {
        auto order = makeOrder("0010012345", orderNo, code, price, volume);
        // The parameter hides the member of the same name: this->fee is the column, fee the value.
        // An invalid QVariant stores nothing, which leaves the row with the column's default text.
        if (fee.isValid())
            model->getExtraDataModel()->addData(order->getKey(), this->fee, fee,
                                                QY::CUiResource::instance()->getColor(QStringLiteral("clr_global_fall")));
        model->addData(makeRow(model, order));
    }

    // Reads from the top row down, so the result is the order on screen and one comparison checks
    // a whole sort.
    std::vector<std::string> orderNumbers()
    {
        std::vector<std::string> numbers;
        const int column = model->getColumnIdByFileId(54204);
        for (int row = 0; row < table->rowCount(); ++row)
            numbers.push_back(u8(table->cellText(row, column)));
        return numbers;
    }

    QWidget host;
    // Owned by host, its Qt parent, so it is not deleted here.
    QY::CStandardHpfTable* table = nullptr;
    boost::shared_ptr<WN::CHpfDataModel> model;
    int fee = -1;
};

// The table shows the record fields, the host's extra column and its
// default text, and a header click sorts by the extra cells.
TEST_F(RecordModelTable, ExtraColumnShowsAndSortsInTheTable)
{
    addOrder("1001", "600000", 10.52, 1000, 5.26);
    addOrder("1002", "000001", 12.30, 200, QVariant());
    addOrder("1003", "600519", 1680.00, 100, 16.8);
    table->setDataModel(model.get());
    table->setColumnOrder({fee, model->getColumnIdByFileId(54204)});
    showAndWait(&host);

    ASSERT_EQ(table->rowCount(), 3);
    // Ordering two columns drops none of the others.
    EXPECT_EQ(table->columnCount(), model->columnCount());
    QAbstractItemModel* view = table->tableView()->model();
    EXPECT_EQ(view->headerData(fee, Qt::Horizontal).toString(), "预估费用");
    EXPECT_EQ(view->headerData(model->getColumnIdByFileId(54215), Qt::Horizontal).toString(), "委托价格");
    EXPECT_EQ(table->cellText(0, model->getColumnIdByFileId(54206)), "600000");
    EXPECT_EQ(table->cellText(0, model->getColumnIdByFileId(54215)), "10.520");
    EXPECT_EQ(table->cellText(0, model->getColumnIdByFileId(54213)), "买入");
    EXPECT_EQ(table->cellText(0, fee), "5.26");
    EXPECT_EQ(table->cellText(1, fee), "--");
    EXPECT_EQ(view->data(view->index(0, fee), Qt::ForegroundRole).value<QColor>(),
              QY::CUiResource::instance()->color(QStringLiteral("clr_global_fall")));
    EXPECT_EQ(view->data(view->index(1, 0), Qt::BackgroundRole).value<QColor>(),
              QY::CUiResource::instance()->color(QStringLiteral("clr_table_background2")));

    QHeaderView* header = table->tableView()->horizontalHeader();
    // Aims five pixels inside the section's left edge. The position is in viewport coordinates, so
    // the click goes to the header's viewport, and it is read again on each click.
    const auto clickHeader = [&] {
        click(header->viewport(), QPoint(header->sectionViewportPosition(fee) + 5, header->height() / 2));
    };
    clickHeader();
    EXPECT_EQ(model->sortColumn(), fee);
    // The first click sorts upwards: the row without a fee, then 5.26, then 16.8. The second click
    // turns this round.
    EXPECT_EQ(orderNumbers(), (std::vector<std::string>{"1002", "1001", "1003"}));
    clickHeader();
    EXPECT_EQ(orderNumbers(), (std::vector<std::string>{"1003", "1001", "1002"}));

    // A later fee shows once the row is handed over again.
    auto again = makeOrder("0010012345", "1002", "000001", 12.30, 200);
    model->getExtraDataModel()->addData(again->getKey(), fee, 99.5, nullptr);
    // Storing the value alone does not change a row the table already holds; the new row handed
    // over below, with the same key, picks it up.
    EXPECT_EQ(table->cellText(again->getKey(), fee), "--");
    model->updateData(makeRow(model, again));
    table->updateTable();
    // The downward sort still holds after the update: 99.5, 16.8, 5.26.
    EXPECT_EQ(orderNumbers(), (std::vector<std::string>{"1002", "1003", "1001"}));
    EXPECT_EQ(table->cellText(0, fee), "99.50");
}

// What the rows format reaches the painted table: volumes in lots with
// their unit, and the sides of futures deals on either edge of their cells.
TEST_F(RecordModelTable, CellsShowTheFormattedFieldsWithTheirUnitsAndSides)
{
    WN::getUserConfig()->m_bVolumeInShares = false;
    // Replaces the fixture's stock model before the table has been given any model.
    model = boost::make_shared<WN::CHpfDataModel>(544, gqservice::KvTraderFuture);
    const struct {
        const char* dealNo;
        int direction;
        int volume;
    } deals[] = {{"T1", gqservice::KvEntrustBuy, 20}, {"T2", gqservice::KvEntrustSell, 3}};
    for (const auto& d : deals) {
        auto deal = makeDeal("SF", "rb2410", d.direction);
        deal->setData(gqservice::CDealDetail::FieldDealNo, d.dealNo);
        deal->setData(54415, d.volume);
        model->addData(makeRow(model, deal));
    }
    const int side = model->getColumnIdByFileId(gqservice::CDealDetail::FieldDirection);
    const int volume = model->getColumnIdByFileId(54415);
    table->setDataModel(model.get());
    table->setColumnOrder({side, volume});
    showAndWait(&host);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellText(0, volume), "20手");
    EXPECT_EQ(table->cellText(1, volume), "3手");

    // The futures line names the sides by what they do to the position,
    // in the colours of their directions.
    EXPECT_EQ(table->cellText(0, side), "开");
    EXPECT_EQ(table->cellText(1, side), "平");

    QTableView* view = table->tableView();
    const QImage image = view->viewport()->grab().toImage();
    // Counts pixels near the side's text colour in the left or right third of its cell. Row 0 is
    // the buy in the rise colour, row 1 the sell in the fall colour. An empty opposite third rules
    // out centred text.
    const auto inked = [&](int row, bool bLeft) {
        const QColor text = QY::CUiResource::instance()->color(
            row == 0 ? QStringLiteral("clr_global_rise") : QStringLiteral("clr_global_fall"));
        const QRect cell = view->visualRect(view->model()->index(row, side));
        const int third = cell.width() / 3;
        return countPixelsNear(image, text, 60,
                               QRect(bLeft ? cell.left() : cell.right() - third, cell.top(), third, cell.height()));
    };
    EXPECT_GT(inked(0, true), 5) << "a buy opens: its side sits on the left";
    EXPECT_EQ(inked(0, false), 0);
    EXPECT_EQ(inked(1, true), 0);
    EXPECT_GT(inked(1, false), 5) << "a sell closes: its side sits on the right";
}

// The field's name holds both headers, "委托数量-委托手数". The switch is flipped after the model is set
// and no header refresh follows, so the text has to be chosen when it is read.
TEST_F(RecordModelTable, HeadersFollowTheVolumeSwitchInTheView)
{
    model = boost::make_shared<WN::CHpfDataModel>(998, gqservice::KvTraderStock);
    table->setDataModel(model.get());
    const int volume = model->getColumnIdByFileId(99801);
    EXPECT_EQ(table->columnHeader(volume), "委托数量");
    WN::getUserConfig()->m_bVolumeInShares = false;
    EXPECT_EQ(table->columnHeader(volume), "委托手数");
    EXPECT_EQ(table->tableView()->model()->headerData(volume, Qt::Horizontal).toString(), "委托手数");
}

} // namespace
