/*
 * Keeps the two option legs picked in the T-board, matches them with a strategy or a held
 * combination, and turns the match into order parameters. onCellPressed passes a press to pickLeg
 * or removeLeg, and a completed pair goes to the strategy or the position check according to the
 * table's display mode. The checks leave their result in m_pCombStrategy and m_bLegsSwapped, which
 * orderOperation and fillStockParams read later. The order therefore depends on the last check
 * having run for the pair now stored. Widgets are borrowed through QPointer, so they are tested
 * for null before use.
 */
#include "TBoardCombination.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/ParameterCell.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/AccountData.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/DataHelper.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QComboBox>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

namespace WN {

namespace {

const char* const kRightColor = "clr_global_rise";
const char* const kObligationColor = "clr_global_fall";
// '1', a speculative order.
constexpr int kHedgeSpeculation = 49;

using Detail = boost::shared_ptr<gqservice::CInstrumentDetail>;

// Gives null for a code the exchange client does not know; callers test the result before they
// read fields from it.
Detail instrumentOf(const QString& code)
{
    return utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code);
}

gqservice::IDataCenter* dataCenter()
{
    return gqservice::TraderCenter::instance()->getDataCenter();
}

void setText(QY::CSimpleTextWidget* widget, const QString& text)
{
    widget->setText(text, widget->maximumWidth());
}

// Whether leg definitions (a, b) fit the first leg (d1, s1) and the second
// (d2, s2): sides, rights (a kind other than call or put asks none), and
// the strike order the ranks give.
bool legsFit(const gqservice::COptionCombLegDef& a, const gqservice::COptionCombLegDef& b, const Detail& d1, int s1,
             const Detail& d2, int s2)
{
    // The sides are compared in the order given, so the caller has to try the definition's legs
    // both ways round. Both instruments must be non-null, because the strikes are read without a
    // further test.
    if (a.legSide != s1 || b.legSide != s2)
        return false;
    const auto rightFits = [](const gqservice::COptionCombLegDef& def, const Detail& d) {
        switch (def.optionKind) {
        case gqservice::KvCombOptionCall:
            return gqservice::DataHelper::isCallOrPut(d) == gqservice::KvOptionRightCall;
        case gqservice::KvCombOptionPut:
            return gqservice::DataHelper::isCallOrPut(d) == gqservice::KvOptionRightPut;
        default:
            return true;
        }
    };
    if (!rightFits(a, d1) || !rightFits(b, d2))
        return false;
    // A lower rank asks for the higher strike, and equal ranks ask for equal strikes. With ranks 1
    // and 2, strikes 3.1 and 3.0 fit, while 3.0 and 3.1, or two equal strikes, do not.
    if (a.strikeRank < b.strikeRank)
        return d1->strikePrice > d2->strikePrice;
    if (b.strikeRank < a.strikeRank)
        return d2->strikePrice > d1->strikePrice;
    return d1->strikePrice == d2->strikePrice;
}

} // namespace

CTBoardCombination::CTBoardCombination() = default;

CTBoardCombination::~CTBoardCombination() = default;

// Only stores the pointers; legs and strategy picked earlier are not touched.
void CTBoardCombination::bind(CTBoardManagerTable* table, QComboBox* accountCombo, QY::CParameterCell* volumeCell,
                              QY::CSimpleTextWidget* firstLegText, QY::CSimpleTextWidget* strategyText,
                              QY::CSimpleTextWidget* secondLegText)
{
    m_pTable = table;
    m_pAccountCombo = accountCombo;
    m_pVolumeCell = volumeCell;
    m_pFirstLegText = firstLegText;
    m_pStrategyText = strategyText;
    m_pSecondLegText = secondLegText;
}

void CTBoardCombination::onCellPressed(int a, int row, const QString& column)
{
    // The account combo and the volume cell are not needed for picking. Without a combo,
    // accountData gives null and a release pair finds no match; without a volume cell,
    // orderOperation stays 0.
    if (!m_pTable || !m_pFirstLegText || !m_pStrategyText || !m_pSecondLegText)
        return;
    // The column arrives as text. QString::toInt gives 0 for text that is not a number, so such
    // text would address column 0.
    const CellKey key(row, column.toInt());
    const QString code = m_pTable->codeAt(key);
    if (a == -1 || !instrumentOf(code))
        return;
    // The leg to remove is found by the cell's code, not by the action number, so 1 and 3 are
    // handled alike. For adding, the number matters: 0 is the right side and 2 the obligation
    // side.
    if (a == 1 || a == 3)
        removeLeg(code, key);
    else if (a == 0 || a == 2)
        pickLeg(a, code, key);
    // Repaints the cells after the pick marks may have changed.
    m_pTable->tableView()->viewport()->update();
}

void CTBoardCombination::pickLeg(int a, const QString& code, const CellKey& key)
{
    // Only called with 0 or 2, so anything but 0 means the obligation side here.
    const bool right = a == 0;
    const STLeg leg{code, right ? gqservice::KvPositionSideRight : gqservice::KvPositionSideObligation, key};
    const QString text = code + (right ? QStringLiteral("-权利仓") : QStringLiteral("-义务仓"));
    const QString colorKey = QLatin1String(right ? kRightColor : kObligationColor);
    // An empty code marks a free slot. The first slot is filled before the second, and no matching
    // runs yet because a pair is needed.
    if (m_stFirstLeg.code.isEmpty()) {
        m_stFirstLeg = leg;
        setText(m_pFirstLegText, text);
        m_pFirstLegText->setColorKey(colorKey);
        return;
    }
    // Both slots are taken, so the new pick replaces the second leg and the first one stays. The
    // old mark must be cleared before m_stSecondLeg is overwritten, since its key is the only
    // record of that cell. Picking A, B and then C leaves the pair A and C.
    if (!m_stSecondLeg.code.isEmpty())
        m_pTable->clearCellPick(m_stSecondLeg.key);
    m_stSecondLeg = leg;
    setText(m_pSecondLegText, text);
    m_pSecondLegText->setColorKey(colorKey);
    // Matching runs again after each change of the second leg, so the strategy belongs to the new
    // pair. In other display modes the pair is stored without a match.
    if (m_pTable->displayMode() == CTBoardManagerTable::ModeBuildCombination)
        checkOptionCombStrategy();
    else if (m_pTable->displayMode() == CTBoardManagerTable::ModeUnbindCombination)
        checkOptionCombPosition();
}

void CTBoardCombination::removeLeg(const QString& code, const CellKey& key)
{
    // The first leg is compared first, so if both slots hold the same code it is the first one
    // that goes.
    if (code == m_stFirstLeg.code) {
        // The second leg moves up, and clearing its old code frees that slot. If there was no
        // second leg, the copied code is empty and the pair becomes empty, so no separate case is
        // needed.
        m_stFirstLeg = m_stSecondLeg;
        m_stSecondLeg.code.clear();
        m_pTable->clearCellPick(key);
        // Text and colour are taken from the second leg's widget, so this must happen before that
        // widget is emptied further down.
        setText(m_pFirstLegText, m_pSecondLegText->text());
        m_pFirstLegText->setColorKey(m_pSecondLegText->colorKey());
    } else if (code == m_stSecondLeg.code) {
        m_stSecondLeg.code.clear();
        m_pTable->clearCellPick(key);
    } else {
        // The code belongs to neither leg, so the texts of the current pair must stay as they are.
        return;
    }
    setText(m_pSecondLegText, QString());
    // One leg is left at most, so the strategy name no longer applies. Only the text is cleared:
    // m_pCombStrategy keeps the last match until the next check or clearSelect, and
    // fillStockParams refuses the incomplete pair by its empty leg code.
    setStrategyText(QString());
}

void CTBoardCombination::setStrategyText(const QString& text)
{
    if (m_pStrategyText)
        setText(m_pStrategyText, text);
}

void CTBoardCombination::checkOptionCombStrategy()
{
    // Dropped before the search, so a pair without a match cannot keep the strategy of the pair
    // before it.
    m_pCombStrategy.reset();
    m_bLegsSwapped = false;
    const Detail d1 = instrumentOf(m_stFirstLeg.code);
    const Detail d2 = instrumentOf(m_stSecondLeg.code);
    // The contract multipliers must be equal; one volume is later written for both legs.
    if (d1 && d2 && d1->volumeMultiple == d2->volumeMultiple) {
        const int s1 = m_stFirstLeg.side;
        const int s2 = m_stSecondLeg.side;
        for (const auto& entry : dataCenter()->getOptionCombStrategies()) {
            const auto& strategy = entry.second;
            // Only definitions with exactly two non-null legs can describe the pair. The test also
            // makes the two dereferences below valid.
            if (!strategy || strategy->legDefs.size() != 2 || !strategy->legDefs[0] || !strategy->legDefs[1])
                continue;
            if (strategy->exchange != d1->market || strategy->exchange != d2->market)
                continue;
            // Expiry dates, and likewise underlyings below, are compared only when the
            // definition's flag requires it; otherwise differing values are accepted.
            if (strategy->sameExpiryFlag == gqservice::kCombFlagRequired && d1->expireDate != d2->expireDate)
                continue;
            if (strategy->sameUnderlyingFlag == gqservice::kCombFlagRequired
                && d1->underlyingCode != d2->underlyingCode)
                continue;
            const auto& a = *strategy->legDefs[0];
            const auto& b = *strategy->legDefs[1];
            // The picked order is tried first, so a definition that fits both ways is taken
            // unswapped.
            if (legsFit(a, b, d1, s1, d2, s2)) {
                m_pCombStrategy = strategy;
                break;
            }
            // Here the first pick plays the definition's second leg. If a definition wants a right
            // leg and then an obligation leg, and the user picked the obligation first, the flag
            // makes definitionFirstLeg() return the second pick.
            if (legsFit(b, a, d1, s1, d2, s2)) {
                m_pCombStrategy = strategy;
                m_bLegsSwapped = true;
                break;
            }
        }
    }
    setStrategyText(m_pCombStrategy ? QString::fromStdString(m_pCombStrategy->strategyName) : QString());
}

// Takes the first position that has volume to release and holds the pair. The text comes from the
// position, but the order needs the strategy definition: if the lookup gives null, the name is
// still shown while orderOperation returns 0.
void CTBoardCombination::checkOptionCombPosition()
{
    m_pCombStrategy.reset();
    m_bLegsSwapped = false;
    QString name;
    if (const auto data = accountData()) {
        for (const auto& position : combinationPositions(*data)) {
            bool swapped = false;
            if (!position || position->availableVolume() < 1 || !holdsLegs(*position, swapped))
                continue;
            // Copied only after a match, because holdsLegs also changes its output when it finds
            // nothing.
            m_bLegsSwapped = swapped;
            m_pCombStrategy = dataCenter()->findOptionCombStrategy(
                gqservice::DataHelper::getOptionCombStrategyPriceType(position->strategyCode()),
                position->exchange(), position->strategyCode());
            name = QString::fromStdString(position->positionName());
            break;
        }
    }
    setStrategyText(name);
}

// Compares codes together with sides, first in the picked order and then reversed. For a position
// of A right and B obligation, picking B obligation and then A right gives true with swapped set.
// When the result is false, swapped is left true and has no meaning.
bool CTBoardCombination::holdsLegs(const gqservice::CStkOptCombPositionDetail& position, bool& swapped) const
{
    const std::string first = qsToS(m_stFirstLeg.code);
    const std::string second = qsToS(m_stSecondLeg.code);
    const auto holds = [&position](const std::string& code1, int side1, const std::string& code2, int side2) {
        return position.firstLegCode() == code1 && position.firstLegSide() == side1
            && position.secondLegCode() == code2 && position.secondLegSide() == side2;
    };
    swapped = false;
    if (holds(first, m_stFirstLeg.side, second, m_stSecondLeg.side))
        return true;
    swapped = true;
    return holds(second, m_stSecondLeg.side, first, m_stFirstLeg.side);
}

boost::shared_ptr<gqservice::CAccountData> CTBoardCombination::accountData() const
{
    if (!m_pAccountCombo)
        return {};
    // A combo without a current item gives an invalid QVariant and so an empty key. Callers test
    // the returned pointer.
    return dataCenter()->findAccountData(qsToS(m_pAccountCombo->currentData().toString()));
}

CTBoardCombination::Positions CTBoardCombination::combinationPositions(const gqservice::CAccountData& data)
{
    Positions positions;
    // A failed cast stores null instead of being skipped, so loops over the result have to test
    // each entry.
    for (const auto& record : data.getVector(gqservice::KindStkOptCombPositionDetail))
        positions.push_back(boost::dynamic_pointer_cast<gqservice::CStkOptCombPositionDetail>(record));
    return positions;
}

int CTBoardCombination::orderOperation() const
{
    if (!m_pTable || !m_pVolumeCell || !m_pCombStrategy)
        return 0;
    switch (m_pTable->displayMode()) {
    case CTBoardManagerTable::ModeBuildCombination:
        return gqservice::KvOpBuildCombination;
    case CTBoardManagerTable::ModeUnbindCombination:
        return gqservice::KvOpReleaseCombination;
    default:
        return 0;
    }
}

// Checks strategy, legs and account in that order, and the first failure decides the error text.
// The strategy comes first because its exchange and name are read for the stock info.
bool CTBoardCombination::fillStockParams(std::vector<gqservice::CCodeOrderParam>& legs, gqservice::EOperationType op,
                                         QString& error, QString& /*unused*/, bool& /*unusedFlag*/) const
{
    if (!m_pCombStrategy) {
        error = QStringLiteral("当前策略有误");
        return false;
    }
    if (m_stFirstLeg.code.isEmpty() || m_stSecondLeg.code.isEmpty()) {
        error = QStringLiteral("未选择有效数量的合约");
        return false;
    }
    // Legs are taken in the definition's order, not the picked one. The joined code built here and
    // the parameters in doFillStockParams use the same accessors, so they agree.
    const STLeg& first = definitionFirstLeg();
    const STLeg& second = definitionSecondLeg();
    const gqservice::CStockInfo stockInfo{m_pCombStrategy->exchange, qsToS(first.code) + "/" + qsToS(second.code),
                                          m_pCombStrategy->strategyName};
    const auto data = accountData();
    if (!data) {
        error = QStringLiteral("未选择账号");
        return false;
    }
    const auto& account = data->getAccountInfo();
    const int volume = m_pVolumeCell ? m_pVolumeCell->toInt() : 0;

    switch (op) {
    case gqservice::KvOpBuildCombination:
        // A build is one order leg for the whole volume. The empty combination id makes
        // doFillStockParams leave out the id fields.
        return doFillStockParams(legs, op, error, stockInfo, account, volume, std::string());
    case gqservice::KvOpReleaseCombination: {
        // Built aside: a release that cannot be placed whole appends nothing.
        std::vector<gqservice::CCodeOrderParam> release;
        int rest = volume;
        // The positions are read again rather than remembered from the match, so volumes that
        // changed since then count. With volume 5 and matching positions of 3 and 4, the legs are
        // 3 and 2; with volume 10, 3 remain uncovered and the release fails.
        for (const auto& position : combinationPositions(*data)) {
            if (rest < 1)
                break;
            bool swapped = false;
            if (!position || position->availableVolume() < 1 || !holdsLegs(*position, swapped))
                continue;
            // Never more than the position has available, and never more than is still wanted, so
            // rest cannot fall below 0 here.
            const int n = std::min(rest, position->availableVolume());
            rest -= n;
            if (!doFillStockParams(release, op, error, stockInfo, account, n, position->combinationId()))
                return false;
        }
        if (rest > 0) {
            error = QStringLiteral("未选择有效数量的合约");
            return false;
        }
        legs.insert(legs.end(), std::make_move_iterator(release.begin()), std::make_move_iterator(release.end()));
        return true;
    }
    // The checks above have already run, so another operation also fails without a strategy, two
    // legs or an account.
    default:
        return true;
    }
}

// Builds one order leg and appends it as the last step, so a failure leaves the vector unchanged.
// m_pCombStrategy must be set, because it is dereferenced here without a test; fillStockParams
// makes sure of that.
bool CTBoardCombination::doFillStockParams(std::vector<gqservice::CCodeOrderParam>& legs, int op, QString& error,
                                           const gqservice::CStockInfo& stockInfo,
                                           const boost::shared_ptr<gqservice::CAccountInfo>& account, int volume,
                                           const std::string& combinationId) const
{
    gqservice::CCodeOrderParam leg;
    leg.operationType = op;
    leg.userName = getUserConfig()->getUserNameStr();
    leg.hedgeFlag = kHedgeSpeculation;
    leg.stockInfo = stockInfo;
    leg.account = account;
    leg.volume = volume;
    leg.auxiliaryValue = 0;
    leg.priceType = gqservice::DataHelper::getOptionCombStrategyPriceType(m_pCombStrategy->strategyCode);
    leg.orderType = gqservice::KvOrderOrdinary;
    leg.price = 0.0;

    const auto parameters = boost::make_shared<gqservice::COptionCombStrategyParam>();
    const STLeg& first = definitionFirstLeg();
    const STLeg& second = definitionSecondLeg();
    parameters->market = stockInfo.market;
    // Both legs carry the same volume: a release of 3 from one position writes 3 and 3.
    parameters->volume1 = volume;
    parameters->volume2 = volume;
    parameters->firstLegCode = qsToS(first.code);
    parameters->firstLegSide = first.side;
    parameters->secondLegCode = qsToS(second.code);
    parameters->secondLegSide = second.side;

    // The flag is added to those already set in a new CCodeOrderParam, not put in their place.
    leg.orderFlags |= gqservice::KvExtraParamOptionComb;
    if (!writeStrategyParams(leg.extraParams, parameters)) {
        error = QStringLiteral("组合策略参数填充失败");
        return false;
    }
    // Only a release has an id. It is stored in the leg's own field and also appended to the extra
    // parameters, after the strategy parameters were written there.
    if (!combinationId.empty()) {
        leg.combinationId = combinationId;
        if (!gqservice::COrderCommandHelper::appendBsonFieldData(leg.extraParams,
                                                                 gqservice::KvCommandFieldCombinationId, combinationId)) {
            error = QStringLiteral("组合策略参数填充失败");
            return false;
        }
    }
    legs.push_back(std::move(leg));
    return true;
}

bool CTBoardCombination::writeStrategyParams(
    bson::BSONObj& extraParams, const boost::shared_ptr<gqservice::COptionCombStrategyParam>& parameters) const
{
    return gqservice::DataHelper::fillExtraParam(extraParams, gqservice::KvExtraParamOptionComb, parameters);
}

void CTBoardCombination::clearSelect()
{
    m_pCombStrategy.reset();
    m_stFirstLeg.code.clear();
    m_stSecondLeg.code.clear();
    // A widget that was never bound or has since been deleted gives null here and is skipped, so
    // this can be called before bind.
    for (QY::CSimpleTextWidget* text : {m_pFirstLegText.data(), m_pStrategyText.data(), m_pSecondLegText.data()})
        if (text)
            setText(text, QString());
}

} // namespace WN
