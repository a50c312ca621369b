#pragma once
// The cancel strip under the quote panel's ladder: "撤买" and "撤卖" with the
// numbers of open buy and sell orders beside them. Internal: the quote panel
// creates it, feeds it and takes it away, on the GUI thread.
//
// A click on "撤买" delivers EventCancelOrders (1254) with a = 18 (buy), b =
// the buy count shown (cut to int) and text = the strip's code; "撤卖" the
// same with a = 19 and the sell count. The strip starts with no code, which
// the panel's next setStockCode gives it.
//
// The children stand where the ladder's columns are: in the standard layout
// the buttons at x 8 and 111 with the counts ending at 98 and 183, in the
// level-2 horizontal layout at 8 and 131 ending at 118 and 203; the level-2
// vertical layout leaves them where they are. The strip is filled with the
// background the user library gives the screen style, operation and trade
// type, and framed on the left, bottom and right like the ladder above it.

#include "foundation/WnExport.h"
#include "marketviews/QuoteType.h"

#include "basewidget/BaseWidget.h"

#include <QString>
#include <QtGlobal>

namespace QY {
class CSimpleTextWidget;
class CSmallNoNormalButton;
} // namespace QY

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CCancelOrderWidget : public QY::CBaseWidget
{
public:
    static constexpr int kHeight = 16;
    // The button ids, as their clicks reach the strip.
    enum EButton : int { ButtonCancelBuys = 0, ButtonCancelSells = 1 };

    explicit CCancelOrderWidget(QWidget* parent = nullptr);

    // Shows the counts; nothing happens when neither changed.
    void setOrderNum(qint64 buys, qint64 sells);
    qint64 buyCount() const { return m_iBuyCount; }
    qint64 sellCount() const { return m_iSellCount; }
    QString buyCountText() const;
    QString sellCountText() const;

    void setStockCode(const QString& code) { m_strCode = code; }
    const QString& stockCode() const { return m_strCode; }
    void setQuoteGraphType(EQuoteType layout);
    EQuoteType quoteGraphType() const { return m_eLayout; }
    void setUiStyle(int uiStyle);
    void setOperationType(int operationType);
    void setTradeType(int tradeType);

    QY::CSmallNoNormalButton* cancelBuysButton() const { return m_pCancelBuys; }
    QY::CSmallNoNormalButton* cancelSellsButton() const { return m_pCancelSells; }

    // Colours are read on every paint.
    void themeChanged() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    void placeChildren();

    qint64 m_iBuyCount = -1;
    qint64 m_iSellCount = -1;
    QString m_strCode;
    QY::CSmallNoNormalButton* m_pCancelBuys;
    QY::CSmallNoNormalButton* m_pCancelSells;
    QY::CSimpleTextWidget* m_pBuyCount;
    QY::CSimpleTextWidget* m_pSellCount;
    EQuoteType m_eLayout = QuoteTypeStandard;
    int m_iUiStyle = 0;
    int m_iOperationType = 18;
    int m_iTradeType = 0x3FF3FFFF;
};

} // namespace WN
