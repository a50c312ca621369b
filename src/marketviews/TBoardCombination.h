#pragma once
// The combination orders of the options T-board panel, in its display modes
// 15 (构建组合, build) and 16 (解除组合, release). Internal: the panel owns
// one, hands it its widgets (bind) and forwards to it; GUI thread.
//
// Legs. The user picks two legs by Ctrl-clicking T-board cells: the left
// half of a cell the right (long, 48) side, the right half the obligation
// (short, 49) side. onCellPressed takes the cell's EventCellPressed (44:
// a = the leg action, b = row, text = column): a = 0 or 2 sets the first
// leg, or else the second one (the table clears the old second leg's mark);
// a = 1 or 3 removes the leg of that code, the second leg becoming the
// first when the first goes. A leg text shows the code with "-权利仓" in
// "clr_global_rise" or "-义务仓" in "clr_global_fall". Picking does nothing
// without the table or one of the three leg texts, for a plain press
// (a = -1) and for a cell whose code the exchange client does not know.
//
// Matching runs once a second leg is set: in mode 15 against the data
// centre's strategy definitions (the first in map order whose legs fit the
// pair, in the picked order or else swapped: legsSwapped()), in mode 16
// against the combination positions (kind 850) of the account combo's
// account that can still be released. The strategy text shows the
// definition's strategyName or the position's positionName, and is empty
// without a match.
//
// Orders. orderOperation() is the b of the panel's EventOptionCombOrder
// (1061): 1090 in mode 15, 1091 in mode 16, once a strategy matched; 0
// (deliver nothing) otherwise. fillStockParams turns the pair, the volume
// cell and the account into order legs in the definition's leg order.
// It fails with one of "当前策略有误", "未选择有效数量的合约", "未选择账号"
// and "组合策略参数填充失败", leaving the legs as they were. A release fills
// the volume from the matching positions in their order, one leg per
// position with its combination id; it fails, appending nothing, when one
// of them cannot be filled or the positions cannot cover the volume, so
// the host never places part of a release it believes whole. A release of
// volume 0 appends nothing and succeeds; a build of volume 0 appends its
// leg (the host checks quantities).

#include "marketviews/TBoardManagerTable.h"

#include "foundation/WnExport.h"

#include "bson/Bson.h"
#include "traderservice/TraderTypes.h"
#include "traderstruct/CodeOrderParam.h"
#include "traderstruct/OptionCombStrategy.h"

#include <QPointer>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class QComboBox;

namespace QY {
class CParameterCell;
class CSimpleTextWidget;
} // namespace QY

namespace gqservice {
class CAccountData;
class CInstrumentDetail;
class CStkOptCombPositionDetail;
} // namespace gqservice

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CTBoardCombination
{
public:
    using CellKey = CTBoardManagerTable::CellKey;

    struct STLeg {
        QString code; // the option's instrument key ("SO10007103"); empty: no leg
        int side = gqservice::KvPositionSideRight;
        CellKey key{-1, -1};
    };

    CTBoardCombination();
    virtual ~CTBoardCombination();
    CTBoardCombination(const CTBoardCombination&) = delete;
    CTBoardCombination& operator=(const CTBoardCombination&) = delete;

    // The panel's widgets, borrowed; any may be null (pick mode has only the
    // table) or be deleted later. The account combo's current item data is
    // the account key.
    void bind(CTBoardManagerTable* table, QComboBox* accountCombo, QY::CParameterCell* volumeCell,
              QY::CSimpleTextWidget* firstLegText, QY::CSimpleTextWidget* strategyText,
              QY::CSimpleTextWidget* secondLegText);

    // EventCellPressed from a T-board cell (the panel consumes it).
    void onCellPressed(int a, int row, const QString& column);
    // The b of EventOptionCombOrder for the order button (18); 0: none.
    int orderOperation() const;
    // Appends the order legs of op (1090 or 1091; any other op appends
    // nothing and succeeds). The last two arguments are left untouched.
    bool fillStockParams(std::vector<gqservice::CCodeOrderParam>& legs, gqservice::EOperationType op,
                         QString& error, QString& unused, bool& unusedFlag) const;
    // Drops the strategy and both leg codes and empties the leg texts; the
    // sides, cell keys and the table's pick marks stay.
    void clearSelect();

    const STLeg& firstLeg() const { return m_stFirstLeg; }
    const STLeg& secondLeg() const { return m_stSecondLeg; }
    const boost::shared_ptr<gqservice::COptionCombStrategy>& combStrategy() const { return m_pCombStrategy; }
    bool legsSwapped() const { return m_bLegsSwapped; }

protected:
    // gqservice::DataHelper::fillExtraParam with type 64; a test may refuse
    // a leg here.
    virtual bool writeStrategyParams(bson::BSONObj& extraParams,
                                     const boost::shared_ptr<gqservice::COptionCombStrategyParam>& parameters) const;

private:
    using Positions = std::vector<boost::shared_ptr<gqservice::CStkOptCombPositionDetail>>;

    void pickLeg(int a, const QString& code, const CellKey& key);
    void removeLeg(const QString& code, const CellKey& key);
    void checkOptionCombStrategy();
    void checkOptionCombPosition();
    bool doFillStockParams(std::vector<gqservice::CCodeOrderParam>& legs, int op, QString& error,
                           const gqservice::CStockInfo& stockInfo,
                           const boost::shared_ptr<gqservice::CAccountInfo>& account, int volume,
                           const std::string& combinationId) const;
    // The account data of the account combo's current item; null for none.
    boost::shared_ptr<gqservice::CAccountData> accountData() const;
    // The account's combination positions, copied under its lock; records of
    // another class are null entries.
    static Positions combinationPositions(const gqservice::CAccountData& data);
    // Whether the position holds the two legs (codes and sides), and in
    // which order.
    bool holdsLegs(const gqservice::CStkOptCombPositionDetail& position, bool& swapped) const;
    void setStrategyText(const QString& text);
    // The legs in the order of the matched definition or position.
    const STLeg& definitionFirstLeg() const { return m_bLegsSwapped ? m_stSecondLeg : m_stFirstLeg; }
    const STLeg& definitionSecondLeg() const { return m_bLegsSwapped ? m_stFirstLeg : m_stSecondLeg; }

    STLeg m_stFirstLeg;
    STLeg m_stSecondLeg;
    boost::shared_ptr<gqservice::COptionCombStrategy> m_pCombStrategy;
    bool m_bLegsSwapped = false;

    QPointer<CTBoardManagerTable> m_pTable;
    QPointer<QComboBox> m_pAccountCombo;
    QPointer<QY::CParameterCell> m_pVolumeCell;
    QPointer<QY::CSimpleTextWidget> m_pFirstLegText;
    QPointer<QY::CSimpleTextWidget> m_pStrategyText;
    QPointer<QY::CSimpleTextWidget> m_pSecondLegText;
};

} // namespace WN
