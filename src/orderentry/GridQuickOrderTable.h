#pragma once
// The price ladder of the grid quick-order panel: three columns, "委买" (buy
// cells), "价格" (price cells) and "委卖" (sell cells), one price level a
// row, every cell a painted CGridQuickCellWidget. Internal to the panel,
// GUI thread only.
//
// Rows. ladderRowCount() rows (61 to 1001) are made anew, with fresh cells,
// at construction and on every code change (setStockCode); a new cell starts
// blank and enabled, whatever setColumnEnabled said before. updateLadder
// fills them from a snapshot in one of the ladder modes (GridLadderMath.h):
// re-centring writes fresh prices around the reference price and rebuilds
// the map from price texts to rows; in place, each row keeps its price and
// only the sides, last marks and book volumes follow the snapshot.
//
// Events. A cell delivers, through the table, EventLadderCellClicked (1387:
// a = row id, b = column, text "1" for the left button, else "0") on a
// release, and, for buy and sell cells only, EventLadderCellEntered (1388)
// and EventLadderCellLeft (1389) with a = row id, b = column. The table
// delivers EventMouseEntered (0) and EventMouseLeft (1) with a = 9 when the
// pointer enters or leaves it, consumes its EventTableEvent16 (16), and lets
// its EventRowHovered (43) climb on after noting the row in manual centring.

#include "orderentry/GridLadderMath.h"
#include "orderentry/GridQuickOrderControlType.h"

#include "basewidget/BaseWidget.h"
#include "compositewidget/OddEvenRowTable.h"
#include "foundation/CachedTextLine.h"
#include "foundation/WnExport.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

#include <boost/shared_ptr.hpp>

namespace WN {

class CGridQuickOrderTable;
class CPriceData;

class WNCONTROLS_AUTOTEST_EXPORT CGridQuickCellWidget : public QY::CBaseWidget
{
public:
    enum EColumn : int { ColumnBuy = 0, ColumnPrice = 1, ColumnSell = 2 };

    CGridQuickCellWidget(int rowId, int controlType, int column, CGridQuickOrderTable* table);

    // 120 x 28 for a price cell, 60 x 28 for an order cell.
    QSize minimumSizeHint() const override;

    QString priceText() const { return m_strPriceText; }
    void setPriceText(const QString& text);
    // Price cells in mode 1 show whole-number prices as integers.
    void setWholeNumberMode(bool bWhole);
    // What the cell shows: the price (price cells), "买 %1" / "卖 %1" ("正 %1"
    // / "反 %1" for the spread panel) with the per-click volume, or "禁止"
    // while an order cell is disabled.
    QString cellText() const;

    int rowId() const { return m_iRowId; }
    int column() const { return m_iColumn; }
    bool isOrderCell() const { return m_iColumn != ColumnPrice; }
    // Price cell: the book volume at the row price; order cell: the
    // per-click order volume.
    int number() const { return m_iNumber; }
    void setNumber(int number);
    int priceIndent() const { return m_iPriceIndent; }
    void setPriceIndent(int indent);
    // The user's working orders at the row price (order cells).
    int orderCount() const { return m_iOrderCount; }
    void setOrderCount(int count);
    bool isHovered() const { return m_bHovered; }
    bool lastMark() const { return m_bLastMark; }
    void setLastMark(bool bLast);
    // gridladder::ESide; order cells keep SideBetween.
    int side() const { return m_iSide; }
    void setSide(int side);
    // 0 a frame in the buy colour, 1 in the sell colour, 2 none.
    int frameMark() const { return m_iFrameMark; }
    void setFrameMark(int mark);

    // The resource keys of the cell's look in its current state.
    QString backgroundKey() const;
    QString frameKey() const;
    QString textColorKey() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintOrderCell(QPainter& painter);
    void paintPriceCell(QPainter& painter);

    int m_iRowId;
    QString m_strPriceText;
    int m_iNumber = 0;
    int m_iPriceIndent = 0;
    // An order cell's text and count, a price cell's price and book volume.
    CCachedTextLine m_mainText;
    CCachedTextLine m_sideText;
    int m_iOrderCount = 0;
    bool m_bHovered = false;
    bool m_bLastMark = false;
    int m_iColumn;
    int m_iSide = gridladder::SideBetween;
    int m_iFrameMark = 2;
    QString m_strBackgroundKey;
    QString m_strLineKey;
    bool m_bWholeNumberMode = false;
    int m_iControlType;
};

class WNCONTROLS_AUTOTEST_EXPORT CGridQuickOrderTable : public QY::COddEvenRowTable
{
public:
    // Centring modes: on the last price, bid 1, ask 1, or the row the
    // pointer was last over.
    enum ECentreMode : int { CentreLast = 0, CentreBid = 1, CentreAsk = 2, CentreManual = 3 };
    // The a of the table's own enter and leave events.
    static constexpr int kEventSender = 9;

    CGridQuickOrderTable(int controlType, QWidget* parent, int traderType);

    // Rebuilds the columns, the rows and their cells.
    void initColumns();
    int ladderRowCount() const;
    // A new code: the instrument's tick, limits and reference price, then
    // fresh rows (blank until the next updateLadder). Nothing for the code
    // it has.
    void setStockCode(const QString& code);
    const QString& stockCode() const { return m_strCode; }
    // Fills the ladder from a snapshot: mode 0 tick steps of step, 1 steps
    // of the price difference step, 2 whole multiples of it; any other mode
    // writes no prices. Nothing for a null snapshot.
    void updateLadder(const boost::shared_ptr<CPriceData>& snapshot, double step, int mode, bool bRecentre);
    // Price cells blank (sides by half), the price map emptied; order cells
    // keep their volumes and counts.
    void resetCells();

    void setCentreMode(int mode);
    int centreMode() const { return m_iCentreMode; }
    void updateCentrePrice();
    // Selects and scrolls to the row of the centre price, else of the
    // reference price, else the middle row; nothing before the table is
    // ready.
    void centreOnPrice(double tick);
    void markCentrePrice(double tick);
    double centrePrice() const { return m_dCentrePrice; }
    int rememberedRow() const { return m_iRememberedRow; }

    // Every buy and sell cell's per-click volume.
    void setOperationOrderNum(int volume);
    // Working orders by price text with four decimals: (buys, sells).
    void setPrice2OrderNum(const QMap<QString, QPair<int, int>>& counts);
    void applyOrderCounts();
    void setColumnEnabled(bool bBuy, bool bEnabled);
    bool getColumnEnabled(bool bBuy) const { return bBuy ? m_bBuyEnabled : m_bSellEnabled; }
    void setGridInteger(int gridInteger) { m_iGridInteger = gridInteger; }
    int gridInteger() const { return m_iGridInteger; }
    void setPriceFrameMark(int row, bool bBuySide, bool bOn);
    // The price text of the row; "0.00" without a cell.
    QString rowPriceText(int row) const;
    // "w0-w1-w2-p0-p1-p2": the widths of the three columns, then their places.
    QString columnLayout() const;
    // Moves the columns to the places of a columnLayout text (widths are not
    // applied); a text of fewer than six parts, or a place outside the
    // columns, moves nothing.
    void setColumnLayout(const QString& layout);

    CGridQuickCellWidget* cell(int row, int column) const;
    double referencePrice() const { return m_dReferencePrice; }
    double bid1() const { return m_dBid1; }
    double ask1() const { return m_dAsk1; }
    double compareStep() const { return m_dCompareStep; }
    int priceIndent() const { return m_iPriceIndent; }
    // Row of a price text, as the last re-centring wrote it; -1 for none.
    int rowOfPrice(const QString& text) const { return m_mapPriceRows.value(text, -1); }

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Order cells back between the sides; with bPrice, the price cell blank
    // too (its side by half of rows).
    void resetRow(int row, int rows, bool bPrice);
    void buildDepthLevels(const CPriceData& snapshot);
    void showDepthVolume(int row, double price);
    gridladder::STLadderFrame frame() const;

    // The cells by row id and column, as initColumns made them (the table
    // owns them; a host's clearColumns drops them).
    QVector<QPointer<CGridQuickCellWidget>> m_vecCells;
    QString m_strCode;
    QVector<gridladder::STDepthLevel> m_vecBids;
    QVector<gridladder::STDepthLevel> m_vecAsks;
    int m_iPriceIndent = 0;
    double m_dReferencePrice = 0.0;
    double m_dBid1 = 0.0;
    double m_dAsk1 = 0.0;
    double m_dUpperLimit = 0.0;
    double m_dLowerLimit = 0.0;
    double m_dCompareStep = 0.001;
    double m_dCentrePrice = 0.0;
    int m_iRememberedRow = 0;
    int m_iGridInteger = 3;
    QMap<QString, int> m_mapPriceRows;
    QMap<QString, QPair<int, int>> m_mapOrderCounts;
    bool m_bBuyEnabled = false;
    bool m_bSellEnabled = false;
    int m_iCentreMode = CentreLast;
    int m_iTraderType;
    int m_iControlType;
};

} // namespace WN
