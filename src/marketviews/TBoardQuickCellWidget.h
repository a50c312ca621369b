#pragma once
// The painted cell of one option in the T-board grid (CTBoardManagerTable),
// and the 认购 / 认沽 title bars the T-board panel places above the grid's
// two halves. Internal: only the grid creates cells, only the panel titles.
//
// A cell is fixed at its (row, column) with its kind (0 call, 2 put), the
// row's strike key, its expiry ("yyyyMMdd") and its expiry's underlying
// code; its caption ("06月购2950") is built from those once. It reads the
// display mode and the font size of its table at every paint:
// - 11 (合约名称): the option's last price, in the rise, fall or default
//   colour by its change; under the pointer the caption on the side's tint;
// - 12 (双边持仓) long | short volume, 13 (净持仓) their sum, 14 (双边成交)
//   bought | sold deal volume, 15 (构建组合) long | short buildable,
//   16 (解除组合) long | short unbindable. Short and sold figures are kept
//   negated, so "7 | -3" reads long 7, short 3.
//
// Sums. Ten per-account sums (utils::TStringMapSum<int>, keyed by the
// account's 64-bit hash key). updateDealSums and updatePositionSums set one
// account's values; a value of INT_MAX leaves its sum unchanged.
//
// Events (deliverEvent to the parent chain; the grid passes them on):
// EventRowHovered (43: a 0, b row, text column) when the pointer enters;
// EventCellPressed (44: b row, text column) on a left press, a = -1 for a
// plain press; EventCellDoubleClicked (45: a 0, b row, text column);
// EventCellRightPressed (39: a 0, b 0, no text) on a right press.
// Leg picks: in modes 15 and 16 a Ctrl + left press on the left half picks
// or drops the long leg, on the right half the short leg; a = 0 picks the
// long leg, 1 drops it, 2 picks the short leg, 3 drops it. A cell holds one
// leg at most: picking one side drops the other first (its own event). A
// side whose figure is 0 and which is not picked refuses the pick, and the
// press is a plain one.
//
// Threads: a cell lives on the GUI thread. The sums are written on the
// grid's strand and the snapshot by the quote client's callback, each under
// the cell's reader/writer lock; painting, statisticValue and the leg pick
// read them under the shared lock. The destructor ends the quote request
// first: no callback runs once it returns.

#include "foundation/CachedTextLine.h"
#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "quoteclient/PriceData.h"
#include "quoteclient/QuoteClient.h"
#include "utils/StringMapSum.h"

#include <QString>

#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <cstdint>

namespace WN {

class CTBoardManagerTable;

class WNCONTROLS_AUTOTEST_EXPORT CTBoardQuickCellWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    enum EKind { KindCall = 0, KindPut = 2 };

    CTBoardQuickCellWidget(int row, int column, int kind, int strikeKey, const QString& expiry,
                           const QString& underlyingCode, CTBoardManagerTable* table);
    ~CTBoardQuickCellWidget() override;

    int row() const { return m_iRow; }
    int column() const { return m_iColumn; }
    int kind() const { return m_iKind; }
    int strikeKey() const { return m_iStrikeKey; }
    const QString& expiry() const { return m_strExpiry; }
    const QString& underlyingCode() const { return m_strUnderlyingCode; }
    const QString& caption() const { return m_strCaption; }
    int precision() const { return m_iPrecision; }

    // Price decimals from the instrument's tick (4 for an unknown code), a
    // quote request for the code (the previous one ends) and its current
    // snapshot.
    void setCode(const QString& code);
    // The request's callback, on any thread: keeps the newest snapshot for
    // the next paint.
    void onPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    boost::shared_ptr<CPriceData> snapshot() const;

    // One account's values; INT_MAX leaves a sum unchanged. Any thread.
    void updateDealSums(std::uint64_t account, int buyOpen, int buyOther, int sellOpen, int sellOther);
    void updatePositionSums(std::uint64_t account, int longVolume, int shortVolume, int longBuildable,
                            int shortBuildable, int longUnbindable, int shortUnbindable);
    void clearSums();
    void clearPicks();
    bool leftPicked() const { return m_bLeftPicked; }
    bool rightPicked() const { return m_bRightPicked; }

    // The cell's figure for the statistics row by the table's display mode
    // (net: the short and sold figures are negative); 0 in mode 11.
    long long statisticValue() const;

    const QString& backgroundKey() const { return m_strBackgroundKey; }
    // Repaints when the key changes and bUpdate is true (false: the caller
    // repaints the grid, which repaints its cells).
    void setBackgroundKey(const QString& key, bool bUpdate = true);

    // The pixel size of the cell texts for a table font size.
    static int textPixelSize(int fontSize);

    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The sums of one paint or test, copied under the lock.
    struct STSums {
        int longVolume = 0, shortVolume = 0;
        int longBuildable = 0, shortBuildable = 0;
        int longUnbindable = 0, shortUnbindable = 0;
        int buyOpen = 0, buyOther = 0, sellOpen = 0, sellOther = 0;
    };
    STSums sums() const;
    // The Ctrl + left press of modes 15 and 16; false when it is a plain press.
    bool toggleLegPick(const QMouseEvent& event);
    void deliverCellEvent(int id, int a);

    const int m_iRow;
    const int m_iColumn;
    const int m_iStrikeKey;
    bool m_bHovered = false;
    bool m_bLeftPicked = false;
    bool m_bRightPicked = false;
    const int m_iKind;
    QString m_strBackgroundKey;
    const QString m_strFrameKey;
    const QString m_strExpiry;
    const QString m_strUnderlyingCode;
    QString m_strCaption;
    int m_iPrecision = 4;
    CCachedTextLine m_priceText;
    boost::shared_ptr<CPriceData> m_pSnapshot;
    boost::shared_ptr<CQuoteRequest> m_pRequest;
    utils::TStringMapSum<int> m_sumLongVolume, m_sumShortVolume;
    utils::TStringMapSum<int> m_sumLongBuildable, m_sumShortBuildable;
    utils::TStringMapSum<int> m_sumLongUnbindable, m_sumShortUnbindable;
    utils::TStringMapSum<int> m_sumBuyOpen, m_sumBuyOther, m_sumSellOpen, m_sumSellOther;
    // The owning table, which outlives its cells.
    CTBoardManagerTable* const m_pTable;
    mutable boost::shared_mutex m_mutex;
};

// The title bar "认购" (isCall) or "认沽" over one half of the grid.
class WNCONTROLS_AUTOTEST_EXPORT CTBoardCallTitleWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    explicit CTBoardCallTitleWidget(bool isCall, QWidget* parent = nullptr);
    ~CTBoardCallTitleWidget() override;

    bool isCall() const { return m_bIsCall; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const bool m_bIsCall;
};

} // namespace WN
