/*
 * Tests the widget that picks an option underlying through a product combo and an expiry combo. A
 * test puts instrument data into the shared exchange client, builds a picker inside a recording
 * host, drives it by setters, clicks or client signals, and then compares the combo rows, the
 * hidden edit's model, the getters and the events the host received. Because that client is one
 * shared instance, loaded data outlives a test and has to be put back. Data loaded before the
 * picker is built shapes its first fill, while data loaded afterwards exercises the reload path.
 * Tests that click in a combo must show the host first.
 */
#include "marketviews/OptionUnCodeSelectWidget.h"

#include "foundation/UiEventId.h"
#include "marketviews/OptionUnCodeSearchModel.h"

#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "autocompleteedit/AutoKeyboardLineEdit.h"
#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <log4cxx/level.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace wntest;
using WN::COptionUnCodeSelectWidget;
using WN::EShowOptionUnCodeType;

namespace {

// The one process-wide client that the pickers under test also listen to: loading data into it, or
// emitting its signal, reaches a live picker.
WN::CExchangeClient* client()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

QByteArray shippedJson()
{
    // A resource that cannot be opened gives an empty array instead of a failure here; the
    // fixture's ASSERT on loadData is where the load result is checked.
    QFile file(QString::fromLatin1(WN::CExchangeClient::kDefaultResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped data without the instruments that drop says, with extra ones.
QByteArray shippedJsonWith(const std::function<bool(const QJsonObject&)>& drop, const QJsonArray& extra = {})
{
    // Only the instruments array is replaced; the other keys of the shipped root object go back
    // unchanged. The source is the shipped file on each call, not what the client holds now, so
    // edits from an earlier load do not carry over.
    QJsonObject root = QJsonDocument::fromJson(shippedJson()).object();
    QJsonArray kept;
    for (const QJsonValue& v : root.value(QStringLiteral("instruments")).toArray())
        if (!drop(v.toObject()))
            kept.append(v);
    // Extras are appended after the kept instruments and do not pass through drop.
    for (const QJsonValue& v : extra)
        kept.append(v);
    root[QStringLiteral("instruments")] = kept;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Matches the productId field of the JSON exactly. That is not the id the picker shows: the
// options listed as SH510050 carry 510050 here, and those listed as cu carry cu_o. The lambda
// keeps the bare pointer, so the argument must outlive it, as a string literal does.
std::function<bool(const QJsonObject&)> productIs(const char* productId)
{
    return [productId](const QJsonObject& o) { return o.value(QStringLiteral("productId")).toString() == productId; };
}

QJsonObject instrument(const char* kind, const char* market, const char* code, const char* name,
                       const char* productId, const char* productName, const char* expire,
                       const char* underlyingMarket = "", const char* underlyingCode = "")
{
    // Without the last two arguments the underlying keys are still present, with empty values. The
    // base price is the same for each instrument because no test here looks at it.
    return QJsonObject{{"kind", kind},
                       {"market", market},
                       {"stockCode", code},
                       {"instrumentName", QString::fromUtf8(name)},
                       {"productId", productId},
                       {"productName", QString::fromUtf8(productName)},
                       {"basePrice", 10.0},
                       {"expireDate", expire},
                       {"underlyingMarket", underlyingMarket},
                       {"underlyingCode", underlyingCode}};
}

// The picker exposes no accessor for its combos, so they are found among its child widgets by
// their numeric id. The result is null if no combo has that id, and callers use it unchecked.
QY::CComboBox* combo(const COptionUnCodeSelectWidget* picker, int id)
{
    for (QY::CComboBox* c : picker->findChildren<QY::CComboBox*>())
        if (c->id() == id)
            return c;
    return nullptr;
}
QY::CComboBox* productCombo(const COptionUnCodeSelectWidget* picker)
{
    // Id 0 is the product combo and id 1 the expiry combo; the two helpers are the one place where
    // these tests spell out the ids.
    return combo(picker, 0);
}
QY::CComboBox* dateCombo(const COptionUnCodeSelectWidget* picker)
{
    return combo(picker, 1);
}
QY::CAutoKeyboardLineEdit* productEdit(const COptionUnCodeSelectWidget* picker)
{
    return picker->findChild<QY::CAutoKeyboardLineEdit*>();
}
const WN::COptionUnCodeSearchModel* searchModel(const COptionUnCodeSelectWidget* picker)
{
    // The cast is unchecked: it relies on the edit being filled from a COptionUnCodeSearchModel.
    // The returned model is the live one, so a pointer kept over a reload shows the reloaded
    // entries.
    return static_cast<const WN::COptionUnCodeSearchModel*>(productEdit(picker)->model());
}

QStringList itemTexts(const QComboBox* c)
{
    QStringList texts;
    for (int i = 0; i < c->count(); ++i)
        texts << c->itemText(i);
    return texts;
}
QStringList itemData(const QComboBox* c)
{
    // Reads the key stored behind each row: a product id in the product combo, an expiry date in
    // the expiry combo.
    QStringList data;
    for (int i = 0; i < c->count(); ++i)
        data << c->itemData(i).toString();
    return data;
}

// Opens the combo's list with a click and clicks the row, as a user does.
void pickRow(QComboBox* c, int row)
{
    click(c);
    QAbstractItemView* view = c->view();
    // The popup may need some turns of the event loop to appear. A failed ASSERT leaves pickRow
    // only, and the calling test goes on to its own checks.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
    // Away from the press first: the list ignores a release close to it.
    QWidget* viewport = view->viewport();
    // The row's rectangle is in viewport coordinates, so the same point serves for the move and
    // the click. The horizontal middle avoids the edges of the list.
    const QPoint at(viewport->width() / 2, view->visualRect(view->model()->index(row, 0)).center().y());
    move(viewport, viewport->rect().bottomRight());
    move(viewport, at);
    click(viewport, at);
    // A closed list shows that the click was accepted as a choice; one that was ignored would
    // leave the popup open.
    EXPECT_FALSE(view->isVisible());
}

QString lastText(const CRecordingHost& host, int id)
{
    // The marker text keeps "no such event" apart from an event that came with an empty text.
    const STRecordedEvent* e = host.last(id);
    return e ? e->text : QStringLiteral("<none>");
}

// A picker in a recording host; every test starts and ends with the shipped
// data.
struct STPickerHost {
    explicit STPickerHost(EShowOptionUnCodeType type)
        : picker(new COptionUnCodeSelectWidget(type, &host))
    {
        // The host is wide enough for caption, both combos and the gap; the picker gets its
        // geometry by hand since no layout is set here.
        host.resize(420, 60);
        picker->setGeometry(0, 10, 420, 24);
    }
    void show()
    {
        // Needed by tests that click or that ask for visibility. The others leave the host hidden,
        // because filling, selecting and sending events work without it.
        showAndWait(&host);
        QApplication::setActiveWindow(&host);
    }
    // Must stay declared before picker: members are initialised in declaration order, and the
    // picker already sends events to the host while it is being built.
    CRecordingHost host;
    // Created with the host as its parent, and not deleted by this struct.
    COptionUnCodeSelectWidget* picker;
};

class OptionUnCodeSelect : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on data that did not
    // load.
    void SetUp() override { ASSERT_TRUE(client()->loadData(shippedJson())); }
    // Puts the shipped data back after tests that loaded an edited set, since the client outlives
    // the fixture.
    void TearDown() override { client()->loadData(shippedJson()); }
};

TEST_F(OptionUnCodeSelect, FuturesOfTheFixedOrderComeFirstThenTheRestById)
{
    // The row for both kinds is the futures list followed by the stock list. Its trade type is
    // that of the futures options because the first product, cu, is the current one.
    const struct {
        const char* what;
        EShowOptionUnCodeType type;
        QStringList texts;
        QStringList ids;
        gqservice::EKvTraderType tradeType;
    } cases[] = {
        {"stock options", WN::ShowOptionUnCodeStock, {"50ETF.SH", "300ETF.SH"}, {"SH510050", "SH510300"},
         gqservice::KvTraderStockOption},
        {"futures and index options", WN::ShowOptionUnCodeFuture, {"沪铜\tcu", "豆粕\tm", "IO(沪深300)"},
         {"cu", "m", "IO"}, gqservice::KvTraderFutureOption},
        {"both", WN::ShowOptionUnCodeAll, {"沪铜\tcu", "豆粕\tm", "IO(沪深300)", "50ETF.SH", "300ETF.SH"},
         {"cu", "m", "IO", "SH510050", "SH510300"}, gqservice::KvTraderFutureOption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STPickerHost h(c.type);
        EXPECT_EQ(h.picker->showType(), c.type);
        EXPECT_EQ(itemTexts(productCombo(h.picker)), c.texts);
        EXPECT_EQ(itemData(productCombo(h.picker)), c.ids);
        // The hidden edit lists the same products, and finds each by its text.
        const WN::COptionUnCodeSearchModel* model = searchModel(h.picker);
        EXPECT_EQ(model->getStringList(), c.texts);
        EXPECT_EQ(model->getRealStringList(), c.texts);
        for (int i = 0; i < c.texts.size(); ++i) {
            // The three look-ups must agree on one numbering: text to row, row to id, and id to
            // row. For the stock list, 300ETF.SH gives 1, 1 gives SH510300, and SH510300 gives 1.
            EXPECT_EQ(model->testData(c.texts[i]), i);
            EXPECT_EQ(model->getData(i), c.ids[i]);
            EXPECT_EQ(model->getDataIndex(c.ids[i]), i);
        }
        // One past the end and -1 both give an empty string, so callers may pass an index that was
        // not found.
        EXPECT_EQ(model->getData(c.ids.size()), QString());
        EXPECT_EQ(model->getText(-1), QString());
        // Part of a text is no match: the list entry also holds a tab and the product code.
        EXPECT_EQ(model->testData(QStringLiteral("沪铜")), -1);
        EXPECT_EQ(productEdit(h.picker)->index(), 0);
        EXPECT_EQ(productEdit(h.picker)->text(), c.texts[0]);
        // The host was not shown, so isVisible would be false for its children anyway; isHidden
        // tells that the edit itself is hidden.
        EXPECT_TRUE(productEdit(h.picker)->isHidden());

        // The first product and its first expiry are current, and the parent
        // heard of the underlying while it was being built.
        EXPECT_EQ(h.picker->getProductID(), c.ids[0]);
        EXPECT_FALSE(h.picker->getCurrUnCode().isEmpty());
        EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), h.picker->getCurrUnCode());
        EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), h.picker->getCurrDate());
        EXPECT_EQ(h.picker->getCurTradeType(), c.tradeType);
    }
}

TEST_F(OptionUnCodeSelect, ExpiriesShowTheMonthOfAStockUnderlyingAndTheFutureOfAFuturesProduct)
{
    // One picker serves all the rows, so each row also checks the switch away from the product of
    // the row before.
    STPickerHost h(WN::ShowOptionUnCodeAll);
    const struct {
        const char* what;
        const char* underlying;
        const char* productId;
        QStringList texts;
        QStringList keys;
        int firstCodes;
        gqservice::EKvTraderType tradeType;
    } cases[] = {
        {"an ETF", "SH510050", "SH510050", {"202406", "202407", "202409"}, {"20240626", "20240724", "20240925"}, 22,
         gqservice::KvTraderStockOption},
        {"the second ETF", "SH510300", "SH510300", {"202406", "202407"}, {"20240626", "20240724"}, 6,
         gqservice::KvTraderStockOption},
        {"an index", "SH000300", "IO", {"202406"}, {"20240621"}, 6, gqservice::KvTraderFutureOption},
        {"a future", "DCm2409", "m", {"DCm2409", "DCm2501"}, {"20240807", "20241209"}, 8,
         gqservice::KvTraderFutureOption},
        {"copper", "SFcu2408", "cu", {"SFcu2408"}, {"20240725"}, 6, gqservice::KvTraderFutureOption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.picker->setCurrUnCode(QString::fromLatin1(c.underlying));
        EXPECT_EQ(h.picker->getProductID(), c.productId);
        // For funds and the index the text is the first six digits of the key, as 20240626 gives
        // 202406. For futures products it is the underlying future, since there each expiry has
        // its own: m shows DCm2409 for 20240807 and DCm2501 for 20241209.
        EXPECT_EQ(itemTexts(dateCombo(h.picker)), c.texts);
        EXPECT_EQ(itemData(dateCombo(h.picker)), c.keys);
        EXPECT_EQ(h.picker->getCurrDate(), c.keys.first());
        EXPECT_EQ(h.picker->getCurrUnCode(), c.underlying);
        EXPECT_EQ(h.picker->getCurrOptCodes().size(), c.firstCodes);
        // The maps are ordered by key, and yyyyMMdd keys sort by date as text, so the first key is
        // the nearest expiry and matches the combo's first row.
        EXPECT_EQ(h.picker->getDate2Codes().keys(), c.keys);
        EXPECT_EQ(h.picker->getDate2Codes().value(c.keys.first()), h.picker->getCurrOptCodes());
        EXPECT_EQ(h.picker->getCurrDate2UnCode().keys(), c.keys);
        // Both sides mean the latest expiry. For m this is DCm2501, which differs from the current
        // DCm2409, so the look-up cannot simply answer with the current underlying.
        EXPECT_EQ(h.picker->getCurrUnCodeByDate(c.keys.last()), h.picker->getCurrDate2UnCode().last());
        EXPECT_EQ(h.picker->getCurrFirstUnCodeByProductID(QString::fromLatin1(c.productId)), c.underlying);
        EXPECT_EQ(h.picker->getCurTradeType(), c.tradeType);
    }
    // Absent keys give empty answers.
    EXPECT_EQ(h.picker->getCurrUnCodeByDate(QString()), QString());
    EXPECT_EQ(h.picker->getCurrUnCodeByDate(QStringLiteral("20991231")), QString());
    EXPECT_EQ(h.picker->getCurrFirstUnCodeByProductID(QStringLiteral("zn")), QString());
    // The last row left copper current, with its single expiry 20240725. A key that is not in the
    // list must leave that choice standing.
    h.picker->setCurrDate(QStringLiteral("2024072")); // exact keys only
    EXPECT_EQ(h.picker->getCurrDate(), QStringLiteral("20240725"));
}

TEST_F(OptionUnCodeSelect, DisplayTextsComeFromTheUnderlyingsData)
{
    // A fund with a lower-case name, an option whose underlying the client
    // does not know, and one without an underlying at all.
    const QJsonArray extra{
        instrument("etf", "SH", "588000", "科创50etf", "", "", ""),
        instrument("option", "SO", "10008001", "科创50购6月1000", "588000", "科创50期权", "20240626", "SH", "588000"),
        instrument("option", "SO", "10008101", "某ETF购6月1000", "589999", "某ETF期权", "20240626", "SH", "589999"),
        instrument("option", "SO", "10008201", "无标的购6月1000", "580000", "无标的期权", "20240626"),
    };
    // The predicate drops nothing, so the extras join the complete shipped set. They are loaded
    // before the picker exists and therefore belong to its first fill.
    ASSERT_TRUE(client()->loadData(shippedJsonWith([](const QJsonObject&) { return false; }, extra)));
    STPickerHost h(WN::ShowOptionUnCodeStock);
    // By product id: "" (the unknown underlying) first, then the codes.
    EXPECT_EQ(itemTexts(productCombo(h.picker)), (QStringList{"", "50ETF.SH", "300ETF.SH", "科创50ETF.SH"}));
    EXPECT_EQ(itemData(productCombo(h.picker)), (QStringList{"", "SH510050", "SH510300", "SH588000"}));
    EXPECT_EQ(h.picker->getProductID(), QString());
    // The underlying code is put together from the option's own market and code fields, SH and
    // 589999, so it is available although the client has no such instrument. The option without an
    // underlying adds no entry.
    EXPECT_EQ(h.picker->getCurrDate2UnCode(), (QMap<QString, QString>{{"20240626", "SH589999"}}));
    // The empty product has no id to show a month for: its expiry shows the code.
    EXPECT_EQ(itemTexts(dateCombo(h.picker)), QStringList{"SH589999"});
}

TEST_F(OptionUnCodeSelect, InitSelectsThePreviousProductAndExpiryAgain)
{
    STPickerHost h(WN::ShowOptionUnCodeFuture);
    // Picks the second product and its second expiry, so that a picker falling back to its
    // defaults could not pass the checks below.
    h.picker->setCurrUnCode(QStringLiteral("DCm2501"));
    ASSERT_EQ(h.picker->getCurrDate(), QStringLiteral("20241209"));

    // Forgets the events of construction and of the setter, so the expiry event found below must
    // come from init.
    h.host.clear();
    h.picker->init(WN::ShowOptionUnCodeFuture);
    EXPECT_EQ(h.picker->getProductID(), QStringLiteral("m"));
    EXPECT_EQ(h.picker->getCurrDate(), QStringLiteral("20241209"));
    EXPECT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2501"));
    EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), QStringLiteral("20241209"));

    // Another show type that still lists the product keeps it.
    h.picker->init(WN::ShowOptionUnCodeAll);
    EXPECT_EQ(h.picker->showType(), WN::ShowOptionUnCodeAll);
    EXPECT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2501"));
    // Five products prove that the list was really refilled for the new type; the futures type has
    // three.
    EXPECT_EQ(itemTexts(productCombo(h.picker)).size(), 5);

    // One that lists it no longer starts at the first product.
    h.host.clear();
    h.picker->init(WN::ShowOptionUnCodeStock);
    EXPECT_EQ(h.picker->getProductID(), QStringLiteral("SH510050"));
    EXPECT_EQ(h.picker->getCurrDate(), QStringLiteral("20240626"));
    // The hidden edit must follow the restart too; its index is a row of the refilled model, where
    // the old row of m no longer means the same product.
    EXPECT_EQ(productEdit(h.picker)->index(), 0);
    EXPECT_EQ(productEdit(h.picker)->text(), QStringLiteral("50ETF.SH"));
    EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), QStringLiteral("SH510050"));
    EXPECT_EQ(h.picker->getCurTradeType(), gqservice::KvTraderStockOption);
}

TEST_F(OptionUnCodeSelect, SettingAnUnderlyingSelectsItsProductAndExpiry)
{
    // A chain that expires with its future, beside the shipped ones that
    // expire before theirs.
    const QJsonArray extra{
        instrument("future", "ZC", "SR501", "白糖501", "SR", "白糖", "20250115"),
        instrument("futureOption", "ZC", "SR501C6000", "白糖501购6000", "SR_o", "白糖期权", "20250115", "ZC", "SR501"),
        instrument("futureOption", "ZC", "SR409C6000", "白糖409购6000", "SR_o", "白糖期权", "20240808", "ZC", "SR409"),
    };
    // SR has two expiries, 20240808 and 20250115. Setting ZCSR501 must therefore choose the
    // second, which a picker that always took the first expiry would miss.
    ASSERT_TRUE(client()->loadData(shippedJsonWith([](const QJsonObject&) { return false; }, extra)));
    const struct {
        const char* what;
        const char* code;
        const char* productId;
        const char* date;
        const char* underlying; // what is current afterwards
    } cases[] = {
        {"a future selects the expiry of its own expiry date", "ZCSR501", "SR", "20250115", "ZCSR501"},
        {"a future whose options expire before it selects the expiry it underlies", "DCm2501", "m", "20241209",
         "DCm2501"},
        {"a future of the current product", "DCm2409", "m", "20240807", "DCm2409"},
        {"a fund selects its first expiry", "SH510300", "SH510300", "20240626", "SH510300"},
        {"an index selects its option product", "SH000300", "IO", "20240621", "SH000300"},
        {"an unknown code changes no choice", "SH999999", "IO", "20240621", "SH000300"},
        {"a future without options changes no choice", "CFIF2406", "IO", "20240621", "SH000300"},
    };
    // The rows run in order on one picker. The last two expect IO, 20240621 and SH000300 only
    // because the index row before them selected these.
    STPickerHost h(WN::ShowOptionUnCodeAll);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.picker->setCurrUnCode(QString::fromLatin1(c.code));
        EXPECT_EQ(h.picker->getProductID(), c.productId);
        EXPECT_EQ(h.picker->getCurrDate(), c.date);
        EXPECT_EQ(h.picker->getCurrUnCode(), c.underlying);
        // The hidden edit follows the product (-1 and no text for none).
        const int entry = searchModel(h.picker)->getDataIndex(QString::fromLatin1(c.productId));
        // Built as std::string because comparing two const char* would compare addresses, not
        // characters.
        const bool bKnownProduct = std::string(c.code) != "SH999999" && std::string(c.code) != "CFIF2406";
        // For the two codes without a listed product the edit is cleared to -1, although the
        // combos keep IO. The row found for IO is then not the expected value.
        EXPECT_EQ(productEdit(h.picker)->index(), bKnownProduct ? entry : -1);
    }

    // The current code again: nothing happens.
    h.picker->setCurrUnCode(QStringLiteral("DCm2501"));
    // The first call makes DCm2501 current and may send events; clearing between the calls leaves
    // just those of the repeated one.
    h.host.clear();
    h.picker->setCurrUnCode(QStringLiteral("DCm2501"));
    EXPECT_TRUE(h.host.events().isEmpty()) << h.host.dump();
    EXPECT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2501"));
}

TEST_F(OptionUnCodeSelect, AnUnderlyingSetAgainAfterTheUserMovedTheExpiryIsSelected)
{
    STPickerHost h(WN::ShowOptionUnCodeFuture);
    h.show();
    h.picker->setCurrUnCode(QStringLiteral("DCm2409"));
    pickRow(dateCombo(h.picker), 1); // the user moves on to DCm2501: only 1417 tells
    // Establishes the starting point: the click, not a setter, has made DCm2501 current.
    ASSERT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2501"));
    // DCm2409 is the last code passed to the setter but no longer the current one. A check for
    // "same code again" must compare with the current underlying; comparing with the last code
    // passed in would skip this call and leave DCm2501 selected.
    h.picker->setCurrUnCode(QStringLiteral("DCm2409"));
    EXPECT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2409"));
    EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), QStringLiteral("20240807"));
}

TEST_F(OptionUnCodeSelect, UserPicksInTheCombosCascadeIntoExpiryAndUnderlying)
{
    STPickerHost h(WN::ShowOptionUnCodeAll);
    h.show();
    // Building the picker has already sent events for cu, which would otherwise satisfy look-ups
    // meant for the clicks.
    h.host.clear();

    // Rows follow the list for both kinds: 0 cu, 1 m, 2 IO, 3 SH510050, 4 SH510300.
    pickRow(productCombo(h.picker), 2); // IO(沪深300)
    EXPECT_EQ(h.picker->getProductID(), QStringLiteral("IO"));
    EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), QStringLiteral("SH000300"));
    EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), QStringLiteral("20240621"));
    EXPECT_EQ(h.picker->getCurTradeType(), gqservice::KvTraderFutureOption);

    pickRow(productCombo(h.picker), 4); // 300ETF.SH
    EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), QStringLiteral("SH510300"));
    EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), QStringLiteral("20240626"));
    EXPECT_EQ(h.picker->getCurTradeType(), gqservice::KvTraderStockOption);

    // An expiry pick tells the expiry; the underlying of a fund stays.
    h.host.clear();
    pickRow(dateCombo(h.picker), 1);
    EXPECT_EQ(lastText(h.host, EventOptionExpiryChosen), QStringLiteral("20240724"));
    // Both expiries of SH510300 have the fund itself as underlying, so moving from 20240626 to
    // 20240724 changes the date and not the underlying. With a futures product the same click
    // would change both.
    EXPECT_EQ(h.host.count(EventUnderlyingChanged), 0);
    EXPECT_EQ(h.picker->getCurrOptCodes().size(), 6);

    // A product whose first underlying is the current one tells no change.
    h.picker->setCurrUnCode(QStringLiteral("DCm2409"));
    pickRow(productCombo(h.picker), 0); // 沪铜
    // Drops the event for SFcu2408, so that the next check sees the return to DCm2409 alone.
    h.host.clear();
    pickRow(productCombo(h.picker), 1); // back to 豆粕: DCm2409 differs from SFcu2408
    EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), QStringLiteral("DCm2409"));
    h.host.clear();
    pickRow(productCombo(h.picker), 1); // the same product again
    EXPECT_EQ(h.host.count(EventUnderlyingChanged), 0);
    // The combos' own events stay inside.
    for (const int inner : {EventSelectionChanged, EventComboIndexChanged, EventComboEvent73})
        EXPECT_EQ(h.host.count(inner), 0) << inner;
}

TEST_F(OptionUnCodeSelect, TheStripLaysOutCaptionProductAndExpiry)
{
    STPickerHost h(WN::ShowOptionUnCodeAll);
    h.show();
    auto* caption = h.picker->findChild<QY::CSimpleTextWidget*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("合约选择:"));
    QComboBox* product = productCombo(h.picker);
    QComboBox* date = dateCombo(h.picker);
    EXPECT_EQ(product->size(), QSize(120, 22));
    EXPECT_EQ(date->size(), QSize(100, 22));
    // QRect::right() is the last pixel inside the rectangle, x + width - 1, so the 1 gives the
    // first pixel after it: the combo touches the caption. The expiry combo follows after 5 more
    // pixels.
    EXPECT_EQ(product->x(), caption->geometry().right() + 1);
    EXPECT_EQ(date->x(), product->geometry().right() + 1 + 5);
    EXPECT_EQ(product->view()->height(), 380);

    // Taken with all parts shown, as the reference for the shrunken strip and for the restored
    // one.
    const int width = h.picker->sizeHint().width();
    h.picker->setTextShow(false);
    EXPECT_FALSE(caption->isVisible());
    // With the caption hidden its space is given up and the product combo moves to the left edge.
    EXPECT_EQ(product->x(), 0);
    h.picker->setDateComboShow(false);
    EXPECT_FALSE(date->isVisible());
    // Hiding takes away the caption's width and the 100 pixels of the expiry combo, while the 5
    // pixels between the combos still count.
    EXPECT_EQ(h.picker->sizeHint().width(), width - caption->width() - 100); // the gap stays
    h.picker->setTextShow(true);
    h.picker->setDateComboShow(true);
    EXPECT_EQ(h.picker->sizeHint().width(), width);
}

TEST_F(OptionUnCodeSelect, AStockListChangeReloadsOnlyWhenItsFirstMarketConcernsTheShowType)
{
    log4cxx::LoggerPtr logger = g_GQStdLogger;
    // The logger is shared by the whole program, so its level is kept and put back at the end.
    // Info has to be enabled because the reload is recognised by an info line.
    const log4cxx::LevelPtr level = logger->getLevel();
    logger->setLevel(log4cxx::Level::getInfo());
    const struct {
        const char* what;
        EShowOptionUnCodeType type;
        std::set<std::string> markets;
        bool bReloads;
    } cases[] = {
        {"stock options on a stock-option market", WN::ShowOptionUnCodeStock, {"SO"}, true},
        {"stock options on the other stock-option market", WN::ShowOptionUnCodeStock, {"ZO"}, true},
        {"stock options on a futures market", WN::ShowOptionUnCodeStock, {"SF"}, false},
        {"futures options on a futures market", WN::ShowOptionUnCodeFuture, {"DC"}, true},
        {"futures options on a stock-option market", WN::ShowOptionUnCodeFuture, {"SO"}, false},
        {"both on neither", WN::ShowOptionUnCodeAll, {"HG", "SH"}, false},
        {"both on a futures market first", WN::ShowOptionUnCodeAll, {"CF", "SO"}, true},
        {"only the first market counts", WN::ShowOptionUnCodeStock, {"CF", "SO"}, false},
        {"no market", WN::ShowOptionUnCodeAll, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STPickerHost h(c.type);
        // Selects something other than the default: the second fund, or the second expiry of the
        // second futures product. A reload that lost the selection would then show up as a changed
        // underlying.
        h.picker->setCurrUnCode(c.type == WN::ShowOptionUnCodeStock ? QStringLiteral("SH510300")
                                                                    : QStringLiteral("DCm2501"));
        const QString underlying = h.picker->getCurrUnCode();
        h.host.clear();
        // Capturing starts after the picker is built and set, so the count covers the emit alone.
        const CLogCapture log;
        // Emitted on the picker's own thread, where the slot runs inside this statement; the
        // checks below need no waiting.
        emit client()->sigStockListChange(c.markets);
        // The first market of a std::set is the smallest by text, not the first one written: CF
        // comes before SO, and HG before SH. An empty set has no first element to read, hence the
        // test before begin().
        const std::string line =
            "stockListChange:" + (c.markets.empty() ? std::string() : *c.markets.begin()) +
            " , COptionUnCodeSelectWidget reinit start";
        EXPECT_EQ(log.count(utils::LogInfo, line), c.bReloads ? 1 : 0);
        // A reload empties the lists and fills them again (events on the way);
        // no reload touches nothing.
        EXPECT_EQ(h.host.events().isEmpty(), !c.bReloads) << h.host.dump();
        // Holds for both outcomes: a reload finds the product and expiry again, and without one
        // nothing was touched.
        EXPECT_EQ(h.picker->getCurrUnCode(), underlying);
    }
    logger->setLevel(level);
}

TEST_F(OptionUnCodeSelect, AReloadThatDropsAProductLeavesNoStaleTextLookUp)
{
    STPickerHost h(WN::ShowOptionUnCodeAll);
    const WN::COptionUnCodeSearchModel* model = searchModel(h.picker);
    // Row 3 is 50ETF.SH and row 4 is 300ETF.SH. After the drop 300ETF.SH sits in row 3, so a
    // look-up entry left over from before would lead to the wrong product.
    ASSERT_EQ(model->testData(QStringLiteral("50ETF.SH")), 3);
    // Makes the product that is about to vanish the current one, so that its selection cannot be
    // restored.
    h.picker->setCurrUnCode(QStringLiteral("SH510050"));

    // The 50ETF options go: the exchange client names SO, the picker reloads.
    ASSERT_TRUE(client()->loadData(shippedJsonWith(productIs("510050"))));
    EXPECT_EQ(itemTexts(productCombo(h.picker)), (QStringList{"沪铜\tcu", "豆粕\tm", "IO(沪深300)", "300ETF.SH"}));
    EXPECT_EQ(model->testData(QStringLiteral("50ETF.SH")), -1);
    EXPECT_EQ(model->testData(QStringLiteral("300ETF.SH")), 3);
    // The product is gone, so the picker starts over at the first one.
    EXPECT_EQ(h.picker->getProductID(), QStringLiteral("cu"));
    EXPECT_EQ(lastText(h.host, EventUnderlyingChanged), QStringLiteral("SFcu2408"));

    // The copper options go as well: SF changed, the second product moves up.
    ASSERT_TRUE(client()->loadData(shippedJsonWith([](const QJsonObject& o) {
        // The 510050 options have to be dropped again, because the edit starts from the shipped
        // data and would otherwise bring them back.
        return productIs("510050")(o) || productIs("cu_o")(o);
    })));
    EXPECT_EQ(itemTexts(productCombo(h.picker)), (QStringList{"豆粕\tm", "IO(沪深300)", "300ETF.SH"}));
    EXPECT_EQ(model->testData(QStringLiteral("沪铜\tcu")), -1);
    // With both dropped products gone the remaining rows close up, moving 300ETF.SH from 4 by way
    // of 3 to 2.
    EXPECT_EQ(model->testData(QStringLiteral("300ETF.SH")), 2);
    EXPECT_EQ(h.picker->getCurrUnCode(), QStringLiteral("DCm2409"));
}

// The host of the thread test notes the thread of every event.
class CThreadNotingHost : public CRecordingHost
{
public:
    // Notes the thread first and then forwards the unchanged arguments, so lastText and the other
    // look-ups work as with the plain host.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        m_lstThreads << QThread::currentThread();
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
    QVector<QThread*> m_lstThreads;
};

TEST(OptionUnCodeSelectThreads, AReloadOnAWorkerThreadReloadsThePickerOnTheGuiThread)
{
    // Uses no fixture, so this test loads the shipped data itself at the start and again at the
    // end.
    ASSERT_TRUE(client()->loadData(shippedJson()));
    CThreadNotingHost host;
    auto* picker = new COptionUnCodeSelectWidget(WN::ShowOptionUnCodeFuture, &host);
    ASSERT_EQ(picker->getProductID(), QStringLiteral("cu"));
    host.clear();
    // The thread list belongs to the derived class and is not emptied by the host's clear().
    // Without this line the events of construction on the GUI thread would be enough to make it
    // non-empty.
    host.m_lstThreads.clear();

    // Prepared here so that the worker does nothing but load. The lambda refers to it by
    // reference, which holds because the worker is joined before it goes out of scope.
    const QByteArray json = shippedJsonWith(productIs("cu_o"));
    std::thread worker([&json] { EXPECT_TRUE(client()->loadData(json)); });
    worker.join();
    // The load has finished, but no event loop has run on this thread since, so the picker still
    // shows the old list. A changed product here would mean that the worker had altered the widget
    // directly.
    EXPECT_EQ(picker->getProductID(), QStringLiteral("cu")); // queued: not yet
    // Waiting runs the event loop, which delivers the queued reload. With cu gone the picker
    // starts over at m.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->getProductID() == QStringLiteral("m"); }));
    EXPECT_EQ(itemTexts(productCombo(picker)), (QStringList{"豆粕\tm", "IO(沪深300)"}));
    EXPECT_EQ(lastText(host, EventUnderlyingChanged), QStringLiteral("DCm2409"));
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_FALSE(host.m_lstThreads.isEmpty());
    for (QThread* thread : host.m_lstThreads)
        EXPECT_EQ(thread, qApp->thread());
    client()->loadData(shippedJson());
}

} // namespace
