/*
 * Checks instrument search from the manager's lookup up to the code edit and its pop-up. The first
 * tests ask the shared manager directly; the widget tests send key, click and input-method events
 * to an edit and read the result from the pop-up's rows, the edit's text and code, and the events
 * kept by the recording host. The last test joins a plain line edit, an operator and a pop-up by
 * hand, and destroys them one after the other. The manager is one shared instance, so the expected
 * codes and counts depend on the instruments it holds.
 */
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/SmartKeyboardManager.h"
#include "keyboard/SmartKeyboardOperator.h"
#include "keyboard/StockCodeLineEdit.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "support/Input.h"
#include "support/RecordingHost.h"
#include "uievent/BaseEventId.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace wntest;
using WN::CSmartKeyboardManager;
using WN::CStockCodeLineEdit;

namespace {

// Keeps the order of the items, so comparing with a list checks the ranking as well as the
// matches.
QStringList codes(const QVector<WN::STKeyboardItem>& items)
{
    QStringList out;
    for (const WN::STKeyboardItem& item : items)
        out << item.strCode;
    return out;
}

// Text as an input method commits it (Chinese is not typed key by key).
void commit(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent returns only after the widget has handled the event, so the caller can check the
    // result at once and the event can live on the stack.
    QApplication::sendEvent(w, &event);
}

CSmartKeyboardManager* manager()
{
    return utils::CSingletonT<CSmartKeyboardManager>::instance();
}

TEST(Keyboard, SearchMatchesCodePrefixesAndNamesBestFirst)
{
    const int byType = WN::FilterByTradeType;
    // Exact codes first, then code prefixes, then names; case and blanks ignored.
    EXPECT_EQ(codes(manager()->search("600", gqservice::KvTraderStock, byType, 20)),
              (QStringList{"SH600000", "SH600519"}));
    EXPECT_EQ(codes(manager()->search(" sh600519 ", gqservice::KvTraderStock, byType, 20)), QStringList{"SH600519"});
    EXPECT_EQ(codes(manager()->search("茅台", gqservice::KvTraderStock, byType, 20)), QStringList{"SH600519"});
    // Blanks alone find nothing rather than everything. The last argument caps the result: 0 gives
    // no rows, and 1 cuts the two matches for 600 to one.
    EXPECT_TRUE(manager()->search("   ", gqservice::KvTraderStock, byType, 20).isEmpty());
    EXPECT_TRUE(manager()->search("600", gqservice::KvTraderStock, byType, 0).isEmpty());
    EXPECT_EQ(manager()->search("600", gqservice::KvTraderStock, byType, 1).size(), 1);
    const auto named = manager()->search("600519", gqservice::KvTraderStock, byType, 20);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0].strName, QStringLiteral("贵州茅台"));

    // The trader type keeps its own kinds; flag 0 offers everything.
    EXPECT_EQ(codes(manager()->search("m2409", gqservice::KvTraderFuture, byType, 20)), QStringList{"DCm2409"});
    EXPECT_EQ(manager()->search("m2409", gqservice::KvTraderFutureOption, byType, 20).size(), 8);
    // The future type finds 1 row for this text and the future-option type 8; without the filter
    // both groups appear, 1 + 8 = 9, although the trader type passed is still the future one.
    EXPECT_EQ(manager()->search("m2409", gqservice::KvTraderFuture, WN::FilterAllInstruments, 20).size(), 9);
    EXPECT_EQ(codes(manager()->search("50ETF", gqservice::KvTraderStock, byType, 50)), QStringList{"SH510050"});
    // The cap of 100 lies above the 59 rows expected, so the count shows the matches and not the
    // cap.
    const QStringList options = codes(manager()->search("50ETF", gqservice::KvTraderStockOption, byType, 100));
    EXPECT_EQ(options.size(), 1 + 58); // the fund and its options
    EXPECT_TRUE(manager()->search("IF", gqservice::KvTraderStock, byType, 20).isEmpty());
}

TEST(Keyboard, TradeTypesAcceptTheirOwnKinds)
{
    // The market prefix alone does not decide: type 4096 takes SH510050 but refuses SH600000, and
    // type 128 takes both HG and SG codes. The last value has many bits set, takes a bond code,
    // and still refuses the unknown prefix XX.
    const struct {
        int tradeType;
        const char* code;
        bool expected;
    } cases[] = {
        {1, "SH600000", true},      {1, "CFIF2406", false},       {8, "SZ000001", true},
        {2, "CFIF2406", true},      {2, "DCm2409-C-3400", false}, {1024, "DCm2409-C-3400", true},
        {32, "SO10007101", true},   {32, "SH510050", true},       {32, "CFIF2406", false},
        {16, "GEAu(T+D)", true},    {128, "HG00700", true},       {128, "SG01810", true},
        {128, "SH600000", false},   {256, "NQ430017", true},      {4096, "SH510050", true},
        {4096, "SH600000", false},  {64, "CMES2409", true},       {32768, "IB240011", true},
        {0x3FF3FFFF, "IB240011", true}, {0x3FF3FFFF, "XX1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSmartKeyboardManager::matchesTradeType(QString::fromUtf8(c.code), c.tradeType), c.expected)
            << c.tradeType << " " << c.code;
}

// A code edit in a recording host, shown.
struct STEditFixture {
    // The 41 given to the edit is the id that comes back in its events. The layout makes the edit
    // a child of the host, so the host deletes it and the raw pointer needs no clean-up.
    STEditFixture()
        : edit(new CStockCodeLineEdit(0, 41, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(edit);
        host.resize(260, 60);
        showAndWait(&host);
        edit->setFocus();
    }
    WN::CStockCodeSmartKeyboardWidget* popup() const { return edit->smartKeyboardWidget(); }

    // Must stay declared before the edit: members are built in this order, and the edit's
    // constructor takes the host's address.
    CRecordingHost host;
    CStockCodeLineEdit* edit;
};

TEST(KeyboardWidget, TypingACodeAndEnterPicksTheFirstMatch)
{
    STEditFixture f;
    type(f.edit, "60051");
    ASSERT_TRUE(f.popup()->isVisible());
    EXPECT_EQ(f.popup()->count(), 1);
    // Row 0 is current as soon as the pop-up opens, so Enter picks it without an arrow key first.
    EXPECT_EQ(f.popup()->currentIndex(), 0);
    key(f.edit, Qt::Key_Return);
    // The third field is 0 when the user picks a code; a code set through setStockCode carries
    // kCodeSetByHost there instead.
    EXPECT_TRUE(f.host.matches({{QY::BaseEventCodeChosen, 41, 0, "SH600519"}})) << f.host.dump();
    EXPECT_EQ(f.edit->getStockCode(), "SH600519");
    EXPECT_EQ(f.edit->text(), "SH600519");
    EXPECT_FALSE(f.popup()->isVisible());
}

TEST(KeyboardWidget, ArrowKeysMoveInThePopupAndEscapeClosesIt)
{
    STEditFixture f;
    type(f.edit, "600");
    ASSERT_EQ(f.popup()->count(), 2);
    key(f.edit, Qt::Key_Down);
    EXPECT_EQ(f.popup()->currentIndex(), 1);
    key(f.edit, Qt::Key_Down); // wraps
    EXPECT_EQ(f.popup()->currentIndex(), 0);
    // Up wraps as well: from row 0 of two rows it lands on row 1, which is why Enter then picks
    // SH600519, the second code in the search order.
    key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.popup()->currentIndex(), 1);
    key(f.edit, Qt::Key_Return);
    EXPECT_TRUE(f.host.matches({{QY::BaseEventCodeChosen, 41, 0, "SH600519"}})) << f.host.dump();

    // Both the recorded events and the picked text are cleared, so that the next checks see only
    // what the new typing causes.
    f.host.clear();
    f.edit->clear();
    type(f.edit, "60000");
    ASSERT_TRUE(f.popup()->isVisible());
    key(f.edit, Qt::Key_Escape);
    EXPECT_FALSE(f.popup()->isVisible());
    // Escape closes the pop-up and nothing more: the typed text stays and no code is reported.
    EXPECT_TRUE(f.host.events().isEmpty());
    EXPECT_EQ(f.edit->text(), "60000");
    // Enter on the code typed whole still picks it.
    type(f.edit, "0");
    // The text is now 600000. With the pop-up closed there is no row for Enter to take, so the
    // code has to be found from the text itself.
    key(f.edit, Qt::Key_Escape);
    key(f.edit, Qt::Key_Return);
    EXPECT_TRUE(f.host.matches({{QY::BaseEventCodeChosen, 41, 0, "SH600000"}})) << f.host.dump();
}

TEST(KeyboardWidget, AClickInThePopupPicksThatRow)
{
    STEditFixture f;
    commit(f.edit, QStringLiteral("平安"));
    ASSERT_TRUE(f.popup()->isVisible());
    ASSERT_EQ(f.popup()->count(), 2); // 中国平安 and 平安银行
    // Read from the pop-up so that the test does not depend on which of the two names ranks first,
    // and read before the click because the click closes the pop-up.
    const QString second = f.popup()->item(1).strCode;
    click(f.popup(), f.popup()->rowRect(1).center());
    EXPECT_TRUE(f.host.matches({{QY::BaseEventCodeChosen, 41, 0, second}})) << f.host.dump();
    EXPECT_EQ(f.edit->text(), second);
    EXPECT_FALSE(f.popup()->isVisible());
}

TEST(KeyboardWidget, OnlyInstrumentsOfTheTradeTypeAreOfferedOrAccepted)
{
    STEditFixture f;
    type(f.edit, "IF24");
    EXPECT_FALSE(f.popup()->isVisible());
    // The trade type binds the host too: a refused code returns false and leaves the stored code
    // as it was, here empty.
    EXPECT_FALSE(f.edit->setStockCode(QStringLiteral("CFIF2406"), true));
    EXPECT_EQ(f.edit->getStockCode(), "");

    f.edit->setTradeType(gqservice::KvTraderFuture);
    EXPECT_EQ(f.edit->getTradeType(), gqservice::KvTraderFuture);
    // The text is typed again so that a search runs under the new trade type; the same four
    // characters that opened nothing before now give two rows.
    f.edit->clear();
    type(f.edit, "IF24");
    EXPECT_TRUE(f.popup()->isVisible());
    EXPECT_EQ(f.popup()->count(), 2);

    EXPECT_TRUE(f.edit->setStockCode(QStringLiteral("CFIF2406"), true));
    EXPECT_TRUE(f.host.matches({{QY::BaseEventCodeChosen, 41, CStockCodeLineEdit::kCodeSetByHost, "CFIF2406"}}));
    EXPECT_EQ(f.edit->text(), "CFIF2406");
    EXPECT_FALSE(f.popup()->isVisible());
    f.host.clear();
    // One code belongs to another trade type and the other is unknown. Both are refused without an
    // event, and CFIF2406 stays in place.
    EXPECT_FALSE(f.edit->setStockCode(QStringLiteral("SH600000"), false));
    EXPECT_FALSE(f.edit->setStockCode(QStringLiteral("XX0"), false));
    EXPECT_EQ(f.edit->getStockCode(), "CFIF2406");
    EXPECT_TRUE(f.host.events().isEmpty());

    // Lists by market: a white list admits only what it names, a black list
    // refuses it; everything else follows the trader type or enable-all.
    f.edit->setEnableAll();
    // The same code was refused a few lines above under the future type; enable-all lifts that
    // limit.
    EXPECT_TRUE(f.edit->setStockCode(QStringLiteral("SH600000"), false));
    // Each entry pairs a market with its codes, and an empty list of codes stands for the whole
    // market. So SH600519 passes through the SH entry, while SZ admits 000001 and refuses 000858.
    f.edit->setWhiteList({{QStringLiteral("SH"), {}}, {QStringLiteral("SZ"), {QStringLiteral("000001")}}}, true);
    EXPECT_TRUE(f.edit->setStockCode(QStringLiteral("SH600519"), false));
    EXPECT_TRUE(f.edit->setStockCode(QStringLiteral("SZ000001"), false));
    EXPECT_FALSE(f.edit->setStockCode(QStringLiteral("SZ000858"), false));
    // The black list wins over the white list: SH600519 was admitted just before and is now
    // refused, while SH600000 still passes.
    f.edit->setBlackList({{QStringLiteral("SH"), {QStringLiteral("600519")}}}, true);
    EXPECT_FALSE(f.edit->setStockCode(QStringLiteral("SH600519"), false));
    EXPECT_TRUE(f.edit->setStockCode(QStringLiteral("SH600000"), false));
    f.edit->clear();
    type(f.edit, "6005"); // the pop-up offers only what the lists admit
    EXPECT_FALSE(f.popup()->isVisible());
    // An instrument without any content is refused even while enable-all is on.
    EXPECT_FALSE(f.edit->testFilterInstrument({}));

    f.edit->clearCode();
    EXPECT_EQ(f.edit->getStockCode(), "");
    EXPECT_EQ(f.edit->text(), "");
}

TEST(KeyboardWidget, TabKeysNavigateAsEventsWhenIgnored)
{
    STEditFixture f;
    key(f.edit, Qt::Key_Tab);
    // By default Tab causes no navigation event; the host gets one only after the inner line edit
    // is told to ignore the key.
    EXPECT_EQ(f.host.count(QY::BaseEventFocusNavigate), 0);
    f.edit->getLineEdit()->setIgnoreTabKey(true);
    key(f.edit, Qt::Key_Tab);
    key(f.edit, Qt::Key_Tab, Qt::ShiftModifier);
    // The third field gives the direction: 1 for Tab and 0 for Shift+Tab.
    EXPECT_TRUE(f.host.matches({{QY::BaseEventFocusNavigate, 41, 1, ""}, {QY::BaseEventFocusNavigate, 41, 0, ""}}))
        << f.host.dump();
    // A code typed by the host's keys goes through the pop-up too.
    f.edit->inputStockCodeChar(QStringLiteral("0008"));
    EXPECT_TRUE(f.popup()->isVisible());
}

TEST(KeyboardWidget, OperatorWithoutPushedSelectionAndEitherSideDestroyedFirst)
{
    CRecordingHost host;
    auto* edit = new QLineEdit(&host);
    host.resize(200, 40);
    showAndWait(&host);
    // Built without a parent, so the unique_ptr is the only owner and the test can destroy the
    // pop-up while the operator still refers to it.
    auto popup = std::make_unique<WN::CStockCodeSmartKeyboardWidget>(manager());
    auto op = std::make_unique<WN::CSmartKeyboardOperator>();
    op->setLineEdit(edit);
    op->setSmartKeyboardWidget(popup.get());
    QSignalSpy spy(op.get(), &WN::CSmartKeyboardOperator::sigChangeText);
    // Qt emits textEdited for typing but not for setText, so each typed key runs a lookup while
    // text set by the program does not. The operator is the connection's context, so the
    // connection ends with it.
    QObject::connect(edit, &QLineEdit::textEdited, op.get(), [&] { op->testSmartKeyboardWidget(); });
    type(edit, "000858");
    ASSERT_TRUE(popup->isVisible());
    // No row is current here, unlike in the code edit, so Enter must not pick until an arrow key
    // has chosen a row.
    EXPECT_EQ(popup->currentIndex(), -1);
    key(edit, Qt::Key_Return); // nothing current: Enter goes to the edit
    EXPECT_EQ(spy.count(), 0);
    key(edit, Qt::Key_Down);
    key(edit, Qt::Key_Return);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the name first and the code second.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("五粮液"));
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("SZ000858"));
    // The picked text shown in the edit does not open the pop-up again.
    edit->setText(QStringLiteral("SZ000858"));
    EXPECT_FALSE(op->testSmartKeyboardWidget());

    // The operator outlives both partners. With the pop-up gone a lookup answers false, and with
    // the edit gone as well, hiding and asking must still work.
    popup.reset();
    EXPECT_FALSE(op->testSmartKeyboardWidget());
    // Deleting a child widget takes it off its parent's list, so the host does not delete it a
    // second time.
    delete edit;
    op->hideSmartKeyboardWidget();
    EXPECT_FALSE(op->isSmartKeyboardWidgetShown());
}

} // namespace
