#pragma once
// The grid of the options T-board: one row per strike of an option product,
// the calls of every expiry on the left (latest expiry far left), the
// "行权价" strike column in the middle and the puts on the right (nearest
// expiry beside the strikes). Every option position carries a painted cell
// (CTBoardQuickCellWidget) whose mouse events pass through the grid to its
// owner, the T-board panel. Internal: the panel creates and drives it, on
// the GUI thread.
//
// Trader types 32 (stock options), 1024 (futures options) and 2 (futures)
// pick the strike keys, texts and headers:
// - strike key: round(strike × 1000) for 32, the strike truncated for 1024
//   and 2, 0 otherwise; rows go by strike key. A contract and its adjusted
//   ("A") twin share a key and get a row each, with their own options;
// - strike text: the strike with 4 decimals for 32, the key for 1024 and 2,
//   "A" appended for an adjusted contract;
// - headers: "2406" for an expiry of June 2024 (32); for 1024 and 2 the
//   expiry's futures underlying code, else the product in capitals and
//   "2406".
//
// The owner calls, in order: setDisplayMode, setTraderType (then
// assignTraderType when its picker resolves the type), setExpiryUnderlyings,
// loadUnderlying, setAccount; then, repeatedly, updateInstrumentInfo,
// refreshItems, setFontSize, setDisplayMode, setExpiryUnderlyings with
// loadUnderlying, setAccount and the look-ups.
// - loadUnderlying with an empty map only changes the product; otherwise it
//   replaces the whole grid (columns, rows, cells).
// - refreshItems rewrites texts, codes and backgrounds and creates only the
//   missing cells; it repaints only what changed, with one repaint of the
//   grid for all its cells. A position whose row has no option of its
//   column's expiry gets the disabled background and no cell; a call
//   without a put still gets a put cell, with an empty code.
// - updateInstrumentInfo takes the underlyings' prices in strike-key units
//   (× 1000 for 32) and marks, in each expiry of such an underlying, the call
//   at the nearest strike above the price and the put at the nearest strike
//   at or below it (within 1e-5 counts as at). A price of 0 or the largest
//   double marks nothing.
// - display modes 11 to 16 (see the cell); 12 to 16 show the statistics row
//   with the cells' net figures per column.
//
// Account context. setAccount ends the previous one (its subscriptions are
// released, every cell's sums and leg picks cleared) and starts a new one
// for "全部账号" (every account whose broker type fits the trader type: 6
// for 32, 1 and 5 for 1024 and 2), an account-group name (its members) or
// any other key (that account); the walk stops at the first key the data
// centre has no data for. For each account: a strand job with the deals
// (546) it holds, the deal subscription, then the same for the positions
// (876 for 1024 and 2, 547 otherwise). The handlers take records of the
// right kind, with an account whose broker type matches the trader type,
// and set that account's figures in the cell of the instrument code:
// - a deal sets one of four sums by direction ('0' buy) and offset flag
//   ('0' open), volume 3 bought or -3 sold;
// - a position of 547 sets long or short volume, buildable and unbindable,
//   one of 876 only the volume. Short figures are negated; a missing value
//   (INT_MAX) stays missing and leaves its sum alone.
// Every record that passed then hops to the GUI thread: a repaint, after a
// position also updateStatistics (a deal only repaints: the positions that
// follow deals refresh the statistics row).
//
// Stale and late work does nothing: each context has a generation, and the
// strand jobs and subscription records of an earlier one are dropped, so an
// account's figures never land in the cells of the next. Strand jobs reach
// the table only through a shared state (the cells by code, its lock, the
// generation) that the destructor retires under the exclusive lock before
// the cells go; GUI hops have the table as context and die with it.
//
// Cells. The base table owns them (setItemWidget) and deletes them with its
// rows: the grid forgets its cells (cellsByKey, and cellsByCode under the
// lock) before any base call that drops rows or columns, so neither a
// refresh nor a strand handler reaches a deleted cell.
//
// Threads: everything on the GUI thread, except the record handlers on the
// RPC engine's strand "common" (and the subscription callbacks, which only
// post to it), which hold the shared lock across the look-up of the cell by
// code and its update; the GUI thread takes the lock exclusively to change
// cellsByCode and to clear the sums.

#include "foundation/WnExport.h"

#include "compositewidget/OddEvenRowTable.h"
#include "net/RPCEngine.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gqservice {
class IData;
}

namespace WN {

class CTBoardQuickCellWidget;
class CTBoardRecordTarget;

class WNCONTROLS_AUTOTEST_EXPORT CTBoardManagerTable : public QY::COddEvenRowTable
{
    Q_OBJECT
public:
    using CellKey = QPair<int, int>; // (row, column)

    enum EDisplayMode {
        ModeContractName = 11,      // 合约名称
        ModeTwoSidedPositions = 12, // 双边持仓
        ModeNetPositions = 13,      // 净持仓
        ModeTwoSidedDeals = 14,     // 双边成交
        ModeBuildCombination = 15,  // 构建组合
        ModeUnbindCombination = 16, // 解除组合
    };
    static constexpr int kMinFontSize = 5;
    static constexpr int kMaxFontSize = 17;

    struct StrikeRow {
        int strikeKey = 0;
        QString strikeText;
    };
    struct ColumnInfo {
        bool callColumn = false;
        QString expiry; // "yyyyMMdd", or "行权价" in the strike column
    };
    // Price and strikes in strike-key units; 0 in a strike means none.
    struct UnderlyingInfo {
        QString code;
        double price = 0.0;
        double upperStrike = 0.0;
        double lowerStrike = 0.0;
    };

    CTBoardManagerTable(bool requestQuotes, QWidget* parent = nullptr);
    ~CTBoardManagerTable() override;

    // Forgets the rows and cells (the columns stay), then takes the type.
    void setTraderType(gqservice::EKvTraderType traderType);
    // Takes the type, nothing else.
    void assignTraderType(gqservice::EKvTraderType traderType);
    gqservice::EKvTraderType traderType() const { return m_eTraderType; }

    // Expiry ("yyyyMMdd") -> its underlying's code.
    void setExpiryUnderlyings(const QMap<QString, QString>& expiryUnderlyings);
    // Expiry -> its option codes.
    void loadUnderlying(const QString& productId, const QMap<QString, QStringList>& expiryCodes);
    void refreshItems();
    // Underlying code -> price in strike-key units.
    void updateInstrumentInfo(const QMap<QString, double>& prices);

    void setDisplayMode(int mode);
    int displayMode() const { return m_iDisplayMode; }
    // Clamped to 5..17; sets the row and header heights.
    void setFontSize(int size);
    int fontSize() const { return m_iFontSize; }
    void updateStatistics();

    // "全部账号", an account-group name or an account key; empty for none.
    void setAccount(const std::string& key);
    // The account keys setAccount walks for a key, in order.
    std::vector<std::string> accountKeys(const std::string& key) const;
    // Whether "全部账号" takes an account of that broker type for the
    // trader type: 32 only 6; 2 and 1024 only 1 and 5; other types every one.
    static bool accountFitsTraderType(int brokerType, int traderType);
    // Also ends the account context.
    void clearAll();

    // Subscription callbacks, any thread: post the record's handler to the
    // strand, for the current account context.
    void postDealRecord(const boost::shared_ptr<gqservice::IData>& record);
    void postPositionRecord(const boost::shared_ptr<gqservice::IData>& record);
    // The strand handlers: apply one statistics record to its cell (see
    // Account context), for the current account context.
    void onDealRecord(const boost::shared_ptr<gqservice::IData>& record);
    void onPositionRecord(const boost::shared_ptr<gqservice::IData>& record);

    // "当前已选择 name[code]" of the option at the key; empty when none.
    QString selectedCodeText(const CellKey& key) const;
    QString codeAt(const CellKey& key) const;
    // The first position (by key) showing the code; (-1, -1) for none.
    CellKey rowOfCode(const QString& code) const;
    void clearCellPick(const CellKey& key);
    // Where the middle of the strike column lies, for the title bars.
    int halfContentWidth() const;
    void scrollToCentre();

    CTBoardQuickCellWidget* getOrCreateCell(int row, int column, int kind, int strikeKey, const QString& expiry,
                                            const QString& underlyingCode);
    bool hasCell(int row, int column) const;
    // The cell at a key (GUI thread); null for none.
    CTBoardQuickCellWidget* cellAt(const CellKey& key) const;
    // The cell of an option code, looked up under the shared lock, which the
    // caller holds (lockForRead) across its use of the cell.
    CTBoardQuickCellWidget* cellOfCodeLocked(const QString& code) const;
    boost::shared_mutex& cellsLock() const;
    // Sets and returns the background key of one option position.
    QString moneynessBackground(int row, int column, double strike, const UnderlyingInfo& info, bool callSide);

    QMap<int, StrikeRow> strikeRows() const { return m_mapStrikeRows; }
    QMap<int, ColumnInfo> columnInfos() const { return m_mapColumnInfos; }
    QMap<QString, UnderlyingInfo> underlyingInfos() const { return m_mapUnderlyingInfos; }

    // The strike key of a strike price for a trader type.
    static int strikeKeyOf(double strikePrice, int traderType);
    // Nearest strikes of a price among the strike keys: (lower, upper), the
    // largest strike at or below it and the smallest above it (0 for none);
    // both the price itself when it is 0 or the largest double.
    static QPair<double, double> nearestStrikes(double price, const QVector<int>& strikeKeys);

public slots:
    // Any kind but 64 empties the grid.
    void slotInitSelectCodeFinish(int kind);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Options = QMap<QString, QPair<QString, QString>>; // expiry -> (call code, put code)

    void buildColumns(const QStringList& expiries);
    QString expiryHeader(const QString& expiry) const;
    void fillRows(const QMap<QString, QStringList>& expiryCodes);
    // Drops the cells from both maps (the widgets stay with the base table).
    void forgetCells();
    // Ends the account context: its subscriptions, and the strand work
    // posted for it.
    void endAccountContext();
    void postRecord(const boost::shared_ptr<gqservice::IData>& record, bool bDeal);
    // One record of an account context (a generation) on the strand: nothing
    // once the target is retired or the context is over.
    static void applyRecord(const boost::shared_ptr<CTBoardRecordTarget>& target, std::uint64_t generation,
                            const boost::shared_ptr<gqservice::IData>& record, bool bDeal);
    void setTextIfChanged(int row, int column, const QString& text);
    void setBackgroundIfChanged(int row, int column, const QString& key);
    void repaintGrid();
    int numberButtonWidth() const;

    const bool m_bRequestQuotes;
    gqservice::EKvTraderType m_eTraderType = gqservice::EKvTraderType(0);
    QString m_strProductId;
    int m_iDisplayMode = ModeContractName;
    int m_iFontSize = 12;
    QMap<int, StrikeRow> m_mapStrikeRows;
    QMap<int, ColumnInfo> m_mapColumnInfos;
    QMap<int, Options> m_mapRowOptions;
    QMap<CellKey, QString> m_mapCellCodes;
    QMap<QString, QString> m_mapExpiryUnderlyings;
    QMap<QString, UnderlyingInfo> m_mapUnderlyingInfos;
    QMap<CellKey, CTBoardQuickCellWidget*> m_mapCellsByKey;
    // What strand work reaches: the cells by code under their lock, the
    // trader type and the account context's generation.
    const boost::shared_ptr<CTBoardRecordTarget> m_pTarget;
    // The account's record subscriptions; releasing a handle ends one.
    QVector<gqservice::IDataCenter::SubscriptionHandle> m_vecSubscriptions;
    boost::shared_ptr<net::RPCEngine::Strand> m_pStrand;
};

} // namespace WN
