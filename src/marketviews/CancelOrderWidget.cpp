/*
 * A strip with two cancel buttons, one for buys and one for sells, each followed by its order
 * count. New counts and layout changes lead to placeChildren, which uses fixed positions for the
 * layout in use. The style, operation and trade values only choose the background colour, so their
 * setters just repaint. A click cancels nothing here: it is passed on as an event with the side,
 * the current count and the code.
 */
#include "marketviews/CancelOrderWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNoNormalButton.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResource.h"
#include "user/UserHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace WN {

namespace {

const QSize kButtonSize(26, 15);
constexpr int kMaxTextWidth = 100000;

// Where the children stand in a layout: the buttons' left edges and the
// counts' right edges.
struct STPlaces {
    int cancelBuys;
    int buyCountRight;
    int cancelSells;
    int sellCountRight;
};
constexpr STPlaces kStandardPlaces = {8, 98, 111, 183};
constexpr STPlaces kHorizontalPlaces = {8, 118, 131, 203};

QString countText(qint64 count)
{
    // Format 'f' with precision 0 gives plain digits without an exponent. The double holds counts
    // up to 2^53 exactly.
    return QString::number(static_cast<double>(count), 'f', 0);
}

QY::CSimpleTextWidget* makeCount(QWidget* parent)
{
    auto* label = new QY::CSimpleTextWidget(false, 0, QString(), parent);
    label->setColorKey(QStringLiteral("clr_global_rise"));
    return label;
}

QY::CSmallNoNormalButton* makeButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QY::CSmallNoNormalButton(id, false, text, parent);
    button->setFixedSize(kButtonSize);
    return button;
}

} // namespace

CCancelOrderWidget::CCancelOrderWidget(QWidget* parent)
    : QY::CBaseWidget(QString(), true, parent)
    , m_pCancelBuys(makeButton(ButtonCancelBuys, QStringLiteral("撤买"), this))
    , m_pCancelSells(makeButton(ButtonCancelSells, QStringLiteral("撤卖"), this))
    , m_pBuyCount(makeCount(this))
    , m_pSellCount(makeCount(this))
{
    setFixedHeight(kHeight);
    setOrderNum(0, 0);
}

void CCancelOrderWidget::setOrderNum(qint64 buys, qint64 sells)
{
    bool bChanged = false;
    if (buys != m_iBuyCount) {
        m_iBuyCount = buys;
        m_pBuyCount->setText(countText(buys), kMaxTextWidth);
        bChanged = true;
    }
    if (sells != m_iSellCount) {
        m_iSellCount = sells;
        m_pSellCount->setText(countText(sells), kMaxTextWidth);
        bChanged = true;
    }
    // The counts are right-aligned, so a text of another width needs a new left edge.
    if (bChanged)
        placeChildren();
}

QString CCancelOrderWidget::buyCountText() const
{
    return m_pBuyCount->text();
}

QString CCancelOrderWidget::sellCountText() const
{
    return m_pSellCount->text();
}

void CCancelOrderWidget::setQuoteGraphType(EQuoteType layout)
{
    m_eLayout = layout;
    placeChildren();
}

void CCancelOrderWidget::setUiStyle(int uiStyle)
{
    m_iUiStyle = uiStyle;
    update();
}

void CCancelOrderWidget::setOperationType(int operationType)
{
    m_iOperationType = operationType;
    update();
}

void CCancelOrderWidget::setTradeType(int tradeType)
{
    m_iTradeType = tradeType;
    update();
}

void CCancelOrderWidget::placeChildren()
{
    // Only two layouts have positions; under any other the children stay where they last were.
    STPlaces places;
    if (m_eLayout == QuoteTypeStandard)
        places = kStandardPlaces;
    else if (m_eLayout == QuoteTypeLevel2Horizontal)
        places = kHorizontalPlaces;
    else
        return;
    m_pCancelBuys->move(places.cancelBuys, 0);
    // The table gives the right edge, so the left one follows from the text's width: with 98 and a
    // text 20 wide, the label starts at 78.
    m_pBuyCount->move(places.buyCountRight - m_pBuyCount->sizeHint().width(), 0);
    m_pCancelSells->move(places.cancelSells, 0);
    m_pSellCount->move(places.sellCountRight - m_pSellCount->sizeHint().width(), 0);
}

void CCancelOrderWidget::paintEvent(QPaintEvent* event)
{
    QY::CBaseWidget::paintEvent(event);
    QY::CUiResource* store = QY::CUiResource::instance();
    QPainter painter(this);
    const QString background = WN::getBackgroundColor(m_iUiStyle, m_iOperationType, m_iTradeType,
                                                       QStringLiteral("clr_bidoffer_price_background"));
    // Fills the whole strip over what the base class painted, so it must come before the border.
    painter.fillRect(rect(), store->color(background));
    // The ladder above draws the top edge.
    const QRect r = rect();
    // An open path down the left side, along the bottom and up the right. The painter has no brush
    // set, so drawing it does not fill the inside.
    QPainterPath edges(r.topLeft());
    edges.lineTo(r.bottomLeft());
    edges.lineTo(r.bottomRight());
    edges.lineTo(r.topRight());
    painter.setPen(store->color(QStringLiteral("clr_quote_border_line")));
    painter.drawPath(edges);
}

void CCancelOrderWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    placeChildren();
}

bool CCancelOrderWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventButtonClicked)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    // The count sent is the one last given to setOrderNum, narrowed to the event's int argument.
    if (a == ButtonCancelBuys)
        deliverEvent(EventCancelOrders, gqservice::KvOpBuy, static_cast<int>(m_iBuyCount), m_strCode);
    else if (a == ButtonCancelSells)
        deliverEvent(EventCancelOrders, gqservice::KvOpSell, static_cast<int>(m_iSellCount), m_strCode);
    // Clicks end here even when the id is neither of the two, so a button's raw click does not
    // travel on to the host.
    return true;
}

} // namespace WN
