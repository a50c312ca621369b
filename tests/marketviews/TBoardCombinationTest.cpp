/*
 * Checks how two option legs picked in the T-board grid become a combination order, either
 * building a new combination or releasing held ones. Picks reach CTBoardCombination through the
 * host's cell event or directly through press(); it matches the pair against the strategy
 * definitions or against the account's held combinations, and fillStockParams() turns the match
 * into order legs. The fixture wires one combination object to the grid, account combo, volume
 * cell and three texts, all of which read shared exchange, account and data-centre state. Tests
 * that use Ctrl clicks put positions in first and then load the grid, since the cells check them
 * before they accept a pick.
 */
#include "marketviews/TBoardCombination.h"
#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardChain.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"

#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/ParameterCell.h"
#include "dynamicrecord/DynamicData.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/DataHelper.h"
#include "traderservice/StockOptionDataHelper.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace wntest;
using WN::CTBoardCombination;
using WN::CTBoardManagerTable;
using WN::CTBoardQuickCellWidget;

namespace {

const std::string kAccount = "6_9000010001";
// Selectable in the combo, but no test here gives it records, so a search under it finds no held
// combination.
const std::string kOtherAccount = "6_9000020002";
// June 50ETF options of the shipped instruments (multiplier 10000, and
// 10159 for the adjusted 2450A call), and a July call.
const char* const kCall2450 = "SO10007102";
// Has its own code and multiplier, so a pair of it with an ordinary call has unequal legs.
const char* const kCall2450A = "SO10007192";
const char* const kCall2500 = "SO10007103";
const char* const kCall2550 = "SO10007104";
const char* const kCall2600 = "SO10007105";
const char* const kPut2500 = "SO10007153";
const char* const kPut2550 = "SO10007154";
const char* const kJulyCall2600 = "SO10007203";

// The long half of a cell gives the right side and the text "-权利仓", the short half the obligation
// side and "-义务仓".
constexpr int kRight = gqservice::KvPositionSideRight;
constexpr int kObligation = gqservice::KvPositionSideObligation;

// A panel's stand-in: it owns the combination controls and forwards the
// cells' EventCellPressed to the combination, as the T-board panel does.
class CCombinationHost : public CRecordingHost
{
public:
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // Recorded before it is forwarded, so a test can count cell events whatever the
        // combination makes of them.
        CRecordingHost::handleEvent(id, a, b, text, data);
        if (id != EventCellPressed)
            return false;
        // Dereferenced without a check: a combination has to be set before any cell is pressed,
        // which the fixture's constructor does through bindTo().
        pCombination->onCellPressed(a, b, text);
        return true;
    }
    // Not owned. A test that points it at a local combination must point it elsewhere before that
    // object leaves scope, or the next press would reach a dead object.
    CTBoardCombination* pCombination = nullptr;
};

// Refuses the strategy parameters of one leg (counting from 1), as the
// trading services' library may.
class CRefusingCombination : public CTBoardCombination
{
public:
    // The count begins at 1, so the default 0 refuses nothing.
    int iRefusedLeg = 0;

protected:
    bool writeStrategyParams(bson::BSONObj& extraParams,
                             const boost::shared_ptr<gqservice::COptionCombStrategyParam>& parameters) const override
    {
        // With iRefusedLeg 2, the first call counts 1 and goes on to the real writer; the second
        // counts 2 and returns false without calling it.
        return ++m_iCalls != iRefusedLeg && CTBoardCombination::writeStrategyParams(extraParams, parameters);
    }

private:
    // Mutable because the overridden method is const. It is not reset between fills, so the
    // refused leg is counted over the object's whole life.
    mutable int m_iCalls = 0;
};

boost::shared_ptr<gqservice::CStkOptCombPositionDetail> combination(const std::string& id,
                                                                    const std::string& strategyCode,
                                                                    int available, const char* code1, int side1,
                                                                    const char* code2, int side2)
{
    using P = gqservice::CStkOptCombPositionDetail;
    // A held combination of kAccount, with its legs stored in the order given. Callers vary that
    // order on purpose, to show that matching does not depend on it.
    auto record = boost::make_shared<P>();
    record->setData(P::FieldAccount, boost::shared_ptr<gqservice::IData>(CTBoardAccounts::account(kAccount)));
    record->setData(P::FieldExchange, std::string("SO"));
    record->setData(P::FieldCombinationId, id);
    record->setData(P::FieldStrategyCode, strategyCode);
    // This name, and not the strategy's, is what the strategy text shows in release mode:
    // "C-THREE" appears as "组合C-THREE".
    record->setData(P::FieldPositionName, "组合" + id);
    record->setData(P::FieldAvailableVolume, available);
    record->setData(P::FieldFirstLegCode, std::string(code1));
    record->setData(P::FieldFirstLegSide, side1);
    record->setData(P::FieldSecondLegCode, std::string(code2));
    record->setData(P::FieldSecondLegSide, side2);
    return record;
}

// The shipped 50ETF chain in a T-board grid, with the combination controls
// of a panel beside it and the user's option accounts behind it.
class TBoardCombination : public ::testing::Test
{
protected:
    TBoardCombination()
    {
        // No loadData() call follows, unlike in CTBoardHarness, so the client keeps the
        // instruments it starts with. The quote client needs the pointer and is therefore built
        // second.
        auto* exchange = new WN::CExchangeClient; // the shipped instruments
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        utils::CManualSingletonT<WN::CQuoteClient>::setInstance(new WN::CQuoteClient(exchange));
        host.resize(1200, 560);
        table = new CTBoardManagerTable(false, &host);
        table->setGeometry(0, 0, 1200, 440);
        combo = new QY::CComboBox(9, &host);
        // The item's data carries the account key, while the name is only for display. Index 0 is
        // kAccount and index 1 is kOtherAccount.
        combo->addItem(QStringLiteral("稳健增长1号-期权"), QString::fromStdString(kAccount));
        combo->addItem(QStringLiteral("价值精选2号-期权"), QString::fromStdString(kOtherAccount));
        combo->setGeometry(0, 450, 160, 24);
        volume = new QY::CParameterCell(17, QString(), QStringLiteral("张"), &host);
        volume->setGeometry(170, 450, 80, 24);
        // Walks over the addresses of the three members, so each assignment sets the fixture's own
        // pointer.
        for (auto** text : {&firstText, &strategyText, &secondText})
            *text = new QY::CSimpleTextWidget(QString(), &host);
        firstText->setGeometry(0, 500, 300, 20);
        strategyText->setGeometry(300, 500, 300, 20);
        secondText->setGeometry(600, 500, 300, 20);
        // Comes last because bind() receives the controls' current pointers, which have to exist
        // by now.
        bindTo(subject);
    }
    ~TBoardCombination() override
    {
        // The table goes first and settle() then runs out what is still queued, with both clients
        // still installed for it. Only afterwards are the clients reset, the quote client ahead of
        // the exchange it was built on.
        delete table;
        settle();
        utils::CManualSingletonT<WN::CQuoteClient>::reset();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
    }

    void bindTo(CTBoardCombination& c)
    {
        // Binding and routing go together: a combination that is bound but not routed would get no
        // presses, and one that is routed but not bound would have no grid to look codes up in.
        c.bind(table, combo, volume, firstText, strategyText, secondText);
        host.pCombination = &c;
    }
    // The June and July 50ETF chain in a mode, the account's figures loaded.
    void load(int mode)
    {
        QMap<QString, QStringList> chain;
        QMap<QString, QString> underlyings;
        for (const auto& detail : utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstruments()) {
            // Keeps the 50ETF options and drops other products as well as entries without a
            // strike, such as the fund itself.
            if (detail->productId != "510050" || detail->strikePrice <= 0)
                continue;
            const QString expiry = QString::fromStdString(detail->expireDate);
            // The subscript creates an empty list at an expiry's first option, so the expiries
            // need no preparation.
            chain[expiry] << QString::fromStdString(detail->key());
            underlyings[expiry] = QStringLiteral("SH510050");
        }
        table->setDisplayMode(mode);
        table->setTraderType(gqservice::KvTraderStockOption);
        table->setExpiryUnderlyings(underlyings);
        table->loadUnderlying(QStringLiteral("510050"), chain);
        // The account follows the chain, so that its figures have cells to go to; settle() then
        // brings them in before the grid is shown.
        table->setAccount(kAccount);
        settle();
        showAndWait(&host);
    }
    static void put(const boost::shared_ptr<gqservice::IData>& record)
    {
        // A failed assertion leaves only this helper. The test is marked as failed but carries on.
        ASSERT_TRUE(CTBoardAccounts::centre()->putRecord(kAccount, record));
    }
    // Positions that can build and release every leg the tests pick.
    static void putPositions()
    {
        for (const char* code : {kCall2450, kCall2450A, kCall2500, kCall2550, kCall2600, kPut2500, kPut2550,
                                 kJulyCall2600}) {
            // Both directions get 10 buildable and 10 releasable, so either half of any of these
            // cells can be picked in both combination modes.
            put(CTBoardAccounts::position(kAccount, code, '0', 10, 10, 10));
            put(CTBoardAccounts::position(kAccount, code, '1', 10, 10, 10));
        }
    }
    CTBoardQuickCellWidget* cellOf(const char* code) const
    {
        // The result may be null when no cell shows the code; ctrlClick() asserts on that, other
        // callers expect a loaded code.
        return table->cellAt(table->rowOfCode(QString::fromLatin1(code)));
    }
    // A Ctrl + left press on the long (left) or short half of the option's
    // cell, as the user picks a leg.
    void ctrlClick(const char* code, bool longSide)
    {
        CTBoardQuickCellWidget* cell = cellOf(code);
        ASSERT_TRUE(cell) << code;
        // A cell not yet laid out may be too narrow for two distinct halves. At a width of 80 the
        // presses land at x = 2 and x = 77, well apart.
        if (cell->width() < 40)
            cell->resize(80, 28);
        click(cell, QPoint(longSide ? 2 : cell->width() - 3, cell->height() / 2), Qt::LeftButton,
              Qt::ControlModifier);
    }
    // What a cell would deliver, without the cell's own checks.
    void press(int a, const char* code)
    {
        // The row travels as a number and the column as text, the form in which the cell event
        // carries them. The call skips the host's handleEvent(), so it is not counted there, and
        // it needs no positions in the data centre.
        const auto key = table->rowOfCode(QString::fromLatin1(code));
        host.pCombination->onCellPressed(a, key.first, QString::number(key.second));
    }
    void pick(const char* code1, int side1, const char* code2, int side2)
    {
        // Action 0 picks the long side and 2 the short side. The first call becomes the first leg,
        // provided that the selection was empty.
        press(side1 == kRight ? 0 : 2, code1);
        press(side2 == kRight ? 0 : 2, code2);
    }
    bool fill(const CTBoardCombination& c, std::vector<gqservice::CCodeOrderParam>& legs, int op, QString& error)
    {
        // These two arguments start with recognisable values so that the checks below can tell
        // that fillStockParams() left them alone.
        QString untouched = QStringLiteral("留");
        bool untouchedFlag = true;
        const bool ok = c.fillStockParams(legs, gqservice::EOperationType(op), error, untouched, untouchedFlag);
        EXPECT_EQ(untouched, QStringLiteral("留"));
        EXPECT_TRUE(untouchedFlag);
        return ok;
    }

    // Members are destroyed in reverse order: the combination first, then the host with its
    // controls, and the accounts last.
    CTBoardAccounts accounts;
    CCombinationHost host;
    CTBoardManagerTable* table = nullptr;
    QY::CComboBox* combo = nullptr;
    QY::CParameterCell* volume = nullptr;
    QY::CSimpleTextWidget* firstText = nullptr;
    QY::CSimpleTextWidget* strategyText = nullptr;
    QY::CSimpleTextWidget* secondText = nullptr;
    CTBoardCombination subject;
};

// One leg already in the vector, which a failure must leave alone.
std::vector<gqservice::CCodeOrderParam> earlierLegs()
{
    // Its code, 600000, belongs to no combination, so it is easily told from appended legs.
    gqservice::CCodeOrderParam earlier;
    earlier.stockInfo.stockCode = "600000";
    earlier.volume = 100;
    return {earlier};
}

} // namespace

TEST_F(TBoardCombination, CtrlClicksPickBothLegsAndMatchTheStrategyInEitherOrder)
{
    // Real clicks pass the cell's own check, so the volumes must be there before the grid loads
    // the account.
    putPositions();
    load(CTBoardManagerTable::ModeBuildCombination);
    volume->setInt(3);

    struct Case {
        const char* what;
        const char* first;
        bool firstLong;
        const char* second;
        bool secondLong;
        // Whether the picking order is the reverse of the definition's. The strategy is the same
        // in both cases, and so are the order legs checked at the end.
        bool swapped;
    } cases[] = {
        {"long 2500 call, then short 2550 call", kCall2500, true, kCall2550, false, false},
        {"the same legs the other way round", kCall2550, false, kCall2500, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->setAccount(kAccount); // a new account context drops the cells' picks
        settle();
        // The marks belong to the cells and the codes to the combination, so each has to be
        // cleared separately between rounds.
        subject.clearSelect();
        // Forgets the previous round's events, so that the count of two below covers this round's
        // clicks.
        host.clear();

        ctrlClick(c.first, c.firstLong);
        EXPECT_EQ(subject.firstLeg().code, c.first);
        EXPECT_EQ(firstText->text(), QString::fromLatin1(c.first) + (c.firstLong ? "-权利仓" : "-义务仓"));
        EXPECT_EQ(firstText->colorKey(), c.firstLong ? "clr_global_rise" : "clr_global_fall");
        EXPECT_TRUE(strategyText->text().isEmpty()) << "no match before the second leg";
        EXPECT_EQ(subject.combStrategy(), nullptr);

        ctrlClick(c.second, c.secondLong);
        EXPECT_EQ(host.count(EventCellPressed), 2) << host.dump();
        EXPECT_EQ(subject.secondLeg().code, c.second);
        EXPECT_EQ(subject.secondLeg().side, c.secondLong ? kRight : kObligation);
        EXPECT_EQ(secondText->text(), QString::fromLatin1(c.second) + (c.secondLong ? "-权利仓" : "-义务仓"));
        EXPECT_EQ(secondText->colorKey(), c.secondLong ? "clr_global_rise" : "clr_global_fall");
        EXPECT_EQ(strategyText->text(), "认购牛市价差策略");
        ASSERT_TRUE(subject.combStrategy());
        EXPECT_EQ(subject.combStrategy()->strategyCode, "CNSJC");
        EXPECT_EQ(subject.legsSwapped(), c.swapped);
        EXPECT_EQ(subject.orderOperation(), gqservice::KvOpBuildCombination);

        // The definition's leg order whatever the picking order: long 2500
        // first.
        std::vector<gqservice::CCodeOrderParam> legs;
        QString error;
        ASSERT_TRUE(fill(subject, legs, gqservice::KvOpBuildCombination, error)) << error.toStdString();
        ASSERT_EQ(legs.size(), 1u);
        // One order leg stands for the whole pair; its code joins both options, and the sides go
        // into the extra parameters.
        EXPECT_EQ(legs[0].stockInfo.stockCode, "SO10007103/SO10007104");
        const bson::BSONObj& extra = legs[0].extraParams;
        EXPECT_EQ(extra.getStringField("str_firstLegCode"), std::string(kCall2500));
        EXPECT_EQ(extra.getIntField("int_firstLegSide"), kRight);
        EXPECT_EQ(extra.getStringField("str_secondLegCode"), std::string(kCall2550));
        EXPECT_EQ(extra.getIntField("int_secondLegSide"), kObligation);
    }
}

TEST_F(TBoardCombination, PairsMatchTheirStrategyOrNone)
{
    // No positions are put in: press() skips the cells' checks, and in this mode the match uses
    // the strategy definitions alone.
    load(CTBoardManagerTable::ModeBuildCombination);
    struct Case {
        const char* what;
        const char* code1;
        int side1;
        const char* code2;
        int side2;
        const char* strategy; // "" for none
        // Relative to the definition's leg order. The call bear spread is defined with the short
        // 2550 leg first, so picking the long 2600 first counts as swapped; the put bear spread
        // has its long leg first, so the same habit does not.
        bool swapped;
    } cases[] = {
        {"a call bull spread", kCall2450, kRight, kCall2500, kObligation, "CNSJC", false},
        {"different multipliers never match", kCall2450A, kRight, kCall2500, kObligation, "", false},
        {"a call bear spread, long leg first", kCall2600, kRight, kCall2550, kObligation, "CXSJC", true},
        {"a put bull spread", kPut2500, kRight, kPut2550, kObligation, "PNSJC", false},
        {"a put bear spread", kPut2550, kRight, kPut2500, kObligation, "PXSJC", false},
        {"a short straddle", kCall2500, kObligation, kPut2500, kObligation, "KS", false},
        {"a short straddle, put first", kPut2500, kObligation, kCall2500, kObligation, "KS", true},
        {"a short strangle", kCall2550, kObligation, kPut2500, kObligation, "KKS", false},
        {"a strangle with the call below the put", kCall2500, kObligation, kPut2550, kObligation, "", false},
        {"two long calls", kCall2500, kRight, kCall2550, kRight, "", false},
        {"a spread at one strike", kCall2500, kRight, kCall2500, kObligation, "", false},
        {"a spread over two expiries", kCall2500, kRight, kJulyCall2600, kObligation, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case's first press would replace the previous case's second leg instead
        // of starting a new pair.
        subject.clearSelect();
        pick(c.code1, c.side1, c.code2, c.side2);
        const auto strategy = subject.combStrategy();
        EXPECT_EQ(strategy ? strategy->strategyCode : std::string(), c.strategy);
        EXPECT_EQ(strategyText->text(), strategy ? QString::fromStdString(strategy->strategyName) : QString());
        // The order has a meaning only for a matched pair, so it is not checked for the others.
        if (strategy) {
            EXPECT_EQ(subject.legsSwapped(), c.swapped);
        }
    }
}

TEST_F(TBoardCombination, TheFirstDefinitionThatFitsWinsAndMalformedOnesAreSkipped)
{
    load(CTBoardManagerTable::ModeBuildCombination);
    // Kept for the end of the test, because the definitions live in the shared data centre and
    // later tests match against the shipped ones.
    const auto shipped = CTBoardAccounts::centre()->getOptionCombStrategies();
    CTBoardAccounts::centre()->setOptionCombStrategies(gqservice::readOptionCombStrategies(R"({"strategies": [
        {"exchange": "SO", "strategyCode": "CNSJC", "strategyName": "三腿", "legDefs": [
            {"optionKind": 48, "legSide": 48, "strikeRank": 2}, {"optionKind": 48, "legSide": 49, "strikeRank": 1},
            {"optionKind": 48, "legSide": 49, "strikeRank": 3}]},
        {"exchange": "SH", "strategyCode": "CXSJC", "strategyName": "他所", "legDefs": [
            {"optionKind": 48, "legSide": 48, "strikeRank": 2}, {"optionKind": 48, "legSide": 49, "strikeRank": 1}]},
        {"exchange": "SO", "strategyCode": "PNSJC", "strategyName": "先到", "legDefs": [
            {"optionKind": 48, "legSide": 49, "strikeRank": 1}, {"optionKind": 48, "legSide": 48, "strikeRank": 2}]},
        {"exchange": "SO", "strategyCode": "PXSJC", "strategyName": "后到", "legDefs": [
            {"optionKind": 48, "legSide": 48, "strikeRank": 2}, {"optionKind": 48, "legSide": 49, "strikeRank": 1}]}]})"));
    // The long 2500 leg answers legSide 48 with strikeRank 2, the short 2550 leg 49 with
    // strikeRank 1. The third definition lists these two the other way round. Its code PNSJC plays
    // no part: the match goes by the leg definitions.
    pick(kCall2500, kRight, kCall2550, kObligation);
    // Three legs and another exchange do not count; the third definition
    // fits swapped and comes before the fourth, which fits as picked.
    ASSERT_TRUE(subject.combStrategy());
    EXPECT_EQ(subject.combStrategy()->strategyName, "先到");
    EXPECT_TRUE(subject.legsSwapped());
    CTBoardAccounts::centre()->setOptionCombStrategies(shipped);
}

TEST_F(TBoardCombination, RemovingTheFirstLegPromotesTheSecondAndAThirdPickReplacesIt)
{
    putPositions();
    load(CTBoardManagerTable::ModeBuildCombination);
    ctrlClick(kCall2500, true);
    ctrlClick(kCall2550, false);
    ASSERT_TRUE(subject.combStrategy());
    // Taken before the next click, because afterwards the second leg is empty and its key has to
    // turn up in the first.
    const auto secondKey = subject.secondLeg().key;

    // Dropping the first leg's mark: the second leg moves up, text and colour.
    ctrlClick(kCall2500, true);
    EXPECT_EQ(subject.firstLeg().code, kCall2550);
    EXPECT_EQ(subject.firstLeg().side, kObligation);
    EXPECT_EQ(subject.firstLeg().key, secondKey);
    EXPECT_TRUE(subject.secondLeg().code.isEmpty());
    EXPECT_EQ(firstText->text(), QString::fromLatin1(kCall2550) + "-义务仓");
    EXPECT_EQ(firstText->colorKey(), "clr_global_fall");
    EXPECT_TRUE(secondText->text().isEmpty());
    EXPECT_TRUE(strategyText->text().isEmpty());
    EXPECT_FALSE(cellOf(kCall2500)->leftPicked());
    EXPECT_TRUE(cellOf(kCall2550)->rightPicked());

    // A new second leg, then a third pick: the old second leg's mark goes.
    ctrlClick(kCall2450, true);
    // The short 2550 call is now the first leg, while the bull spread is defined with its long leg
    // first; hence the swap.
    EXPECT_EQ(subject.combStrategy()->strategyCode, "CNSJC");
    EXPECT_TRUE(subject.legsSwapped());
    ctrlClick(kCall2600, true);
    EXPECT_EQ(subject.secondLeg().code, kCall2600);
    EXPECT_FALSE(cellOf(kCall2450)->leftPicked()) << "the table cleared the replaced leg's mark";
    EXPECT_TRUE(cellOf(kCall2600)->leftPicked());
    // Short 2550 with long 2600 is a bear spread, whose definition begins with the short leg, so
    // the order picked is already the defined one.
    EXPECT_EQ(subject.combStrategy()->strategyCode, "CXSJC");
    EXPECT_FALSE(subject.legsSwapped());
    EXPECT_EQ(secondText->text(), QString::fromLatin1(kCall2600) + "-权利仓");

    // Dropping the second leg's mark leaves the first.
    ctrlClick(kCall2600, true);
    EXPECT_EQ(subject.firstLeg().code, kCall2550);
    EXPECT_TRUE(subject.secondLeg().code.isEmpty());
    EXPECT_TRUE(secondText->text().isEmpty());
    EXPECT_FALSE(cellOf(kCall2600)->leftPicked());

    // Switching the side of one cell drops its leg and picks the other side.
    ctrlClick(kCall2550, true);
    EXPECT_EQ(subject.firstLeg().code, kCall2550);
    EXPECT_EQ(subject.firstLeg().side, kRight);
    EXPECT_EQ(firstText->text(), QString::fromLatin1(kCall2550) + "-权利仓");
}

TEST_F(TBoardCombination, PicksNeedTheLegTextsAnInstrumentAndAPick)
{
    load(CTBoardManagerTable::ModeBuildCombination);
    press(-1, kCall2500);
    EXPECT_TRUE(subject.firstLeg().code.isEmpty()) << "a plain press";
    // The row is out of range, so the lookup yields no option and the pick is ignored.
    host.pCombination->onCellPressed(0, 9999, QStringLiteral("1"));
    EXPECT_TRUE(subject.firstLeg().code.isEmpty()) << "no option there";
    press(5, kCall2500);
    EXPECT_TRUE(subject.firstLeg().code.isEmpty()) << "no leg action";

    CTBoardCombination pickMode;
    // Only the table is given, so every control is missing from the start; further down, a control
    // disappears after binding.
    pickMode.bind(table, nullptr, nullptr, nullptr, nullptr, nullptr);
    host.pCombination = &pickMode;
    press(0, kCall2500);
    EXPECT_TRUE(pickMode.firstLeg().code.isEmpty()) << "no leg texts: the dialog's pick mode";
    EXPECT_EQ(pickMode.orderOperation(), 0);

    // A leg text deleted by the host stops picking, and nothing crashes.
    host.pCombination = &subject;
    // The combination has to notice by itself that the widget is gone. Missing just one of the
    // three texts is enough to refuse a pick.
    delete secondText;
    secondText = nullptr;
    press(0, kCall2500);
    EXPECT_TRUE(subject.firstLeg().code.isEmpty());
    // Clearing writes to the texts as well, so it too has to cope with the deleted one.
    subject.clearSelect();
}

TEST_F(TBoardCombination, TheOrderButtonAsksForTheModesOperation)
{
    load(CTBoardManagerTable::ModeBuildCombination);
    EXPECT_EQ(subject.orderOperation(), 0) << "no strategy yet";
    pick(kCall2500, kRight, kCall2550, kObligation);
    EXPECT_EQ(subject.orderOperation(), gqservice::KvOpBuildCombination);
    // The picks are left as they are: the operation is worked out from the table's mode at the
    // time of the call, not from the mode in which the legs were picked.
    table->setDisplayMode(CTBoardManagerTable::ModeUnbindCombination);
    EXPECT_EQ(subject.orderOperation(), gqservice::KvOpReleaseCombination);
    table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedDeals);
    EXPECT_EQ(subject.orderOperation(), 0);
    table->setDisplayMode(CTBoardManagerTable::ModeBuildCombination);
    // Even with a matched strategy and a combination mode, the operation is 0 when there is
    // nowhere to read a volume from.
    delete volume;
    volume = nullptr;
    EXPECT_EQ(subject.orderOperation(), 0) << "no volume cell";
}

TEST_F(TBoardCombination, ABuildFillsOneLegOfTheCombination)
{
    load(CTBoardManagerTable::ModeBuildCombination);
    // Gives the leg a known user name to carry; the reset at the end keeps it out of other tests.
    WN::getUserConfig()->setUser("u1001", "交易员甲");
    // Picked short leg first, so the order code checked below also shows that the legs were put
    // back in the definition's order.
    pick(kCall2550, kObligation, kCall2500, kRight);
    volume->setInt(3);
    std::vector<gqservice::CCodeOrderParam> legs = earlierLegs();
    QString error;
    ASSERT_TRUE(fill(subject, legs, gqservice::KvOpBuildCombination, error));
    // New legs are appended after the caller's own, so the combination is at index 1.
    ASSERT_EQ(legs.size(), 2u);
    const gqservice::CCodeOrderParam& leg = legs[1];
    EXPECT_EQ(leg.operationType, gqservice::KvOpBuildCombination);
    EXPECT_EQ(leg.userName, "交易员甲");
    EXPECT_EQ(leg.hedgeFlag, '1');
    EXPECT_EQ(leg.stockInfo.market, "SO");
    EXPECT_EQ(leg.stockInfo.stockCode, "SO10007103/SO10007104");
    EXPECT_EQ(leg.stockInfo.instrumentName, "认购牛市价差策略");
    EXPECT_EQ(leg.account, CTBoardAccounts::account(kAccount));
    EXPECT_EQ(leg.volume, 3);
    EXPECT_EQ(leg.auxiliaryValue, 0);
    EXPECT_EQ(leg.priceType, gqservice::KvPriceCallBullSpread);
    EXPECT_EQ(leg.orderType, gqservice::KvOrderOrdinary);
    EXPECT_EQ(leg.price, 0.0);
    // Masks out one bit, so the other order flags may change without failing this test.
    EXPECT_EQ(leg.orderFlags & 0x40, 0x40);
    EXPECT_TRUE(leg.combinationId.empty());
    const bson::BSONObj& extra = leg.extraParams;
    EXPECT_EQ(extra.getStringField("str_market"), std::string("SO"));
    // Both options trade in equal number: 3 combinations mean 3 of each leg.
    EXPECT_EQ(extra.getField("int64_volume1").numberLong(), 3);
    EXPECT_EQ(extra.getField("int64_volume2").numberLong(), 3);
    EXPECT_FALSE(extra.hasField("str_combinationId")) << "a build names no combination";

    // Volume 0 still gives its leg: the host checks quantities.
    volume->setInt(0);
    // Emptied by the test itself, since filling only adds to the vector.
    legs.clear();
    ASSERT_TRUE(fill(subject, legs, gqservice::KvOpBuildCombination, error));
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].volume, 0);
    // Another operation appends nothing.
    EXPECT_TRUE(fill(subject, legs, gqservice::KvOpBuy, error));
    EXPECT_EQ(legs.size(), 1u);
    WN::getUserConfig()->resetToDefaults();
}

TEST_F(TBoardCombination, OrderLegsFailWithTheirErrorTextAndLeaveTheLegsAlone)
{
    load(CTBoardManagerTable::ModeBuildCombination);
    volume->setInt(2);
    {
        // Strategy parameters the trader service refuses.
        CRefusingCombination refusing;
        // A build writes a single leg, so refusing the first write makes the whole order fail.
        refusing.iRefusedLeg = 1;
        // The host has to deliver to the local object as well, because pick() goes through
        // host.pCombination.
        bindTo(refusing);
        pick(kCall2500, kRight, kCall2550, kObligation);
        std::vector<gqservice::CCodeOrderParam> legs = earlierLegs();
        QString error;
        EXPECT_FALSE(fill(refusing, legs, gqservice::KvOpBuildCombination, error));
        EXPECT_EQ(error, "组合策略参数填充失败");
        EXPECT_EQ(legs.size(), 1u);
        // Must happen inside the block, before the refusing combination is destroyed.
        bindTo(subject);
    }
    struct Case {
        // The cases run in order and leave traces: the third keeps the unloaded account selected
        // and the last deletes the combo, so a case that needs a usable account has to come before
        // them.
        const char* what;
        std::function<void()> setUp;
        const char* error;
    } cases[] = {
        {"before a strategy matched", [] {}, "当前策略有误"},
        {"one leg removed after the match",
         [this] {
             pick(kCall2500, kRight, kCall2550, kObligation);
             // Action 3 takes the short leg away again. The error differs from the first case, so
             // the matched strategy is still held and it is the missing leg that stops the order.
             press(3, kCall2550);
         },
         "未选择有效数量的合约"},
        {"an account the services have not loaded",
         [this] {
             pick(kCall2500, kRight, kCall2550, kObligation);
             combo->addItem(QStringLiteral("自有资金-期权"), QStringLiteral("6_9000000003"));
             // Selects the item just added, whose account exists in the user configuration but was
             // not added to the data centre.
             combo->setCurrentIndex(combo->count() - 1);
         },
         "未选择账号"},
        {"no account combo",
         [this] {
             pick(kCall2500, kRight, kCall2550, kObligation);
             delete combo;
             combo = nullptr;
         },
         "未选择账号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        subject.clearSelect();
        c.setUp();
        std::vector<gqservice::CCodeOrderParam> legs = earlierLegs();
        QString error;
        EXPECT_FALSE(fill(subject, legs, gqservice::KvOpBuildCombination, error));
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(legs.size(), 1u);
        EXPECT_EQ(legs[0].stockInfo.stockCode, "600000");
    }

}

// Mode 16: two positions of the pair (3 and 4 available), one of other
// legs, one used up and one record of another class.
class TBoardCombinationRelease : public TBoardCombination
{
protected:
    void SetUp() override
    {
        // The records go in before the grid is loaded, and their order matters: a release uses
        // C-THREE before C-FOUR. C-USED comes ahead of both, so a search that ignored the
        // available volume would stop at it.
        putPositions();
        put(combination("C-USED", "CNSJC", 0, kCall2500, kRight, kCall2550, kObligation));
        // It has the kind of a held combination but not its class, so a search that trusted the
        // kind alone would misread it.
        put(boost::make_shared<gqservice::CDynamicData>(gqservice::KindStkOptCombPositionDetail));
        put(combination("C-OTHER", "PNSJC", 9, kPut2500, kRight, kPut2550, kObligation));
        put(combination("C-THREE", "CNSJC", 3, kCall2500, kRight, kCall2550, kObligation));
        // The legs are stored the other way round, yet this position has to count for the same
        // pair.
        put(combination("C-FOUR", "CNSJC", 4, kCall2550, kObligation, kCall2500, kRight));
        load(CTBoardManagerTable::ModeUnbindCombination);
    }
    QVector<std::string> ids(const std::vector<gqservice::CCodeOrderParam>& legs) const
    {
        // Keeps the legs' order, so a comparison also checks which position was used first.
        QVector<std::string> out;
        for (const auto& leg : legs)
            out << leg.combinationId;
        return out;
    }
};

TEST_F(TBoardCombinationRelease, APositionMatchesInEitherOrder)
{
    ctrlClick(kCall2550, false);
    ctrlClick(kCall2500, true);
    EXPECT_EQ(strategyText->text(), "组合C-THREE") << "the first position with combinations left";
    // Measured against the held position: C-THREE stores 2500 first, while 2550 was picked first.
    EXPECT_TRUE(subject.legsSwapped());
    ASSERT_TRUE(subject.combStrategy());
    // The very object held by the data centre is expected, not an equal copy: both sides are
    // compared as pointers.
    EXPECT_EQ(subject.combStrategy(), CTBoardAccounts::centre()->findOptionCombStrategy(1, "SO", "CNSJC"));
    EXPECT_EQ(subject.orderOperation(), gqservice::KvOpReleaseCombination);

    subject.clearSelect();
    // The same two codes with the sides exchanged. No held combination has these, although both
    // options occur in one.
    pick(kCall2500, kObligation, kCall2550, kRight);
    EXPECT_EQ(subject.combStrategy(), nullptr) << "the sides count";
    EXPECT_TRUE(strategyText->text().isEmpty());

    // The match is made when a leg is picked, so after the account changes the legs are cleared
    // and picked anew.
    combo->setCurrentIndex(1);
    subject.clearSelect();
    pick(kCall2500, kRight, kCall2550, kObligation);
    EXPECT_EQ(subject.combStrategy(), nullptr) << "another account holds none";
}

TEST_F(TBoardCombinationRelease, AReleaseTakesThePositionsInTurn)
{
    pick(kCall2500, kRight, kCall2550, kObligation);
    ASSERT_TRUE(subject.combStrategy());
    EXPECT_FALSE(subject.legsSwapped());
    struct Case {
        const char* what;
        int volume;
        bool ok;
        // Each position gives what it has until the volume is met: 5 takes all 3 of C-THREE and 2
        // of the 4 in C-FOUR. The two hold 7 together, so 8 fails; the 9 of C-OTHER do not count,
        // as its legs differ.
        QVector<long long> volumes;
        QVector<std::string> ids;
        const char* error;
    } cases[] = {
        {"5 against 3 and 4", 5, true, {3, 2}, {"C-THREE", "C-FOUR"}, ""},
        {"all of them", 7, true, {3, 4}, {"C-THREE", "C-FOUR"}, ""},
        {"within the first", 2, true, {2}, {"C-THREE"}, ""},
        {"volume 0 appends nothing", 0, true, {}, {}, ""},
        {"more than the positions hold", 8, false, {}, {}, "未选择有效数量的合约"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        volume->setInt(c.volume);
        std::vector<gqservice::CCodeOrderParam> legs = earlierLegs();
        QString error;
        EXPECT_EQ(fill(subject, legs, gqservice::KvOpReleaseCombination, error), c.ok);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(legs.size(), 1u + c.volumes.size());
        EXPECT_EQ(legs[0].stockInfo.stockCode, "600000");
        // The earlier leg has been checked and is removed, so that the loop and the comparisons
        // see only what was appended.
        legs.erase(legs.begin());
        QVector<long long> volumes;
        for (const auto& leg : legs) {
            volumes << leg.volume;
            EXPECT_EQ(leg.operationType, gqservice::KvOpReleaseCombination);
            EXPECT_EQ(leg.extraParams.getStringField("str_combinationId"), leg.combinationId);
            EXPECT_EQ(leg.extraParams.getField("int64_volume1").numberLong(), leg.volume);
            // This also holds for C-FOUR, whose record has the legs reversed.
            EXPECT_EQ(leg.stockInfo.stockCode, "SO10007103/SO10007104");
        }
        EXPECT_EQ(volumes, c.volumes);
        EXPECT_EQ(ids(legs), c.ids);
    }
}

TEST_F(TBoardCombinationRelease, AReleaseWhoseSecondLegFailsAppendsNothing)
{
    CRefusingCombination refusing;
    // Volume 5 needs two order legs, 3 from C-THREE and 2 from C-FOUR. The first is accepted and
    // the second refused, so the accepted one must not remain in the caller's vector either.
    refusing.iRefusedLeg = 2;
    bindTo(refusing);
    pick(kCall2500, kRight, kCall2550, kObligation);
    volume->setInt(5);
    std::vector<gqservice::CCodeOrderParam> legs = earlierLegs();
    QString error;
    EXPECT_FALSE(fill(refusing, legs, gqservice::KvOpReleaseCombination, error));
    EXPECT_EQ(error, "组合策略参数填充失败");
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].stockInfo.stockCode, "600000");
    // The local combination is about to be destroyed while the host lives on, so the host's
    // pointer is moved off it.
    host.pCombination = &subject;
}

TEST_F(TBoardCombination, ClearSelectDropsTheCodesAndTextsButKeepsTheMarks)
{
    putPositions();
    load(CTBoardManagerTable::ModeBuildCombination);
    ctrlClick(kCall2500, true);
    ctrlClick(kCall2550, false);
    // Read before clearing, to show that the key outlives the code.
    const auto firstKey = subject.firstLeg().key;
    subject.clearSelect();
    EXPECT_EQ(subject.combStrategy(), nullptr);
    EXPECT_TRUE(subject.firstLeg().code.isEmpty());
    EXPECT_TRUE(subject.secondLeg().code.isEmpty());
    // Only the code tells whether a leg is picked; key and side keep their old values after
    // clearing and must not be taken for a selection.
    EXPECT_EQ(subject.firstLeg().key, firstKey);
    EXPECT_EQ(subject.secondLeg().side, kObligation);
    for (auto* text : {firstText, strategyText, secondText})
        EXPECT_TRUE(text->text().isEmpty());
    EXPECT_TRUE(cellOf(kCall2500)->leftPicked());
    EXPECT_TRUE(cellOf(kCall2550)->rightPicked());
    std::vector<gqservice::CCodeOrderParam> legs;
    QString error;
    // The strategy is gone together with the codes, so filling stops at the same error as before
    // any pick.
    EXPECT_FALSE(fill(subject, legs, gqservice::KvOpBuildCombination, error));
    EXPECT_EQ(error, "当前策略有误");
}
