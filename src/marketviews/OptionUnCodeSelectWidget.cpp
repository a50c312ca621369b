/*
 * Lets the user pick an option underlying by product and expiry. init reads the option lists from
 * the exchange client into maps keyed by product id and then by expiry date, and fills the product
 * combo and the search model in the same order. A product change comes back through handleEvent,
 * which refills the date combo and announces the underlying if it differs from the last one. The
 * getters keep no selection of their own: they take the product id and date from the combos' item
 * data and look them up in the maps. A relevant stock list change runs init again, which tries to
 * keep the selected product and date.
 */
#include "marketviews/OptionUnCodeSelectWidget.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"
#include "marketviews/OptionUnCodeSearchModel.h"

#include "autocompleteedit/AutoKeyboardLineEdit.h"
#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "commonhelper/StringConvert.h"
#include "exchangeclient/ExchangeClient.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QAbstractItemView>

namespace WN {
namespace {

// The combos' ids arrive as a in EventComboIndexChanged. The product edit shares the value 0 with
// the product combo, which causes no mix-up because its choice is handled under another event,
// EventAutoCompleteChosen.
const int kProductComboId = 0;
const int kDateComboId = 1;
const int kProductEditId = 0;
const QSize kProductSize(120, 22);
const QSize kDateSize(100, 22);
// The product list shows long names and many products at once.
const int kProductMinContentsLength = 380;
const int kProductViewHeight = 380;
const int kDateGap = 5;

// The futures products in the order the terminal lists them, ahead of every
// other product.
const char* const kFuturesProductOrder[] = {
    "pp", "TA", "v",  "eg", "ZC", "sc", "br", "l",  "PX", "si", "CF", "p",  "ru", "cu",
    "al", "zn", "pg", "SH", "c",  "MA", "SR", "ag", "lc", "PK", "eb", "OI", "RM", "rb",
    "y",  "m",  "i",  "a",  "b",  "au", "AP", "PF", "SA", "SF", "SM", "UR",
};

// The indices whose options trade on the financial futures exchange, filed
// under the option product rather than the index.
struct STIndexProduct {
    // The full code with its market prefix, compared exactly.
    const char* code;
    const char* productId;
    // Holds Chinese text, so it is read as UTF-8, while the other two fields are read as Latin-1.
    const char* name;
};
const STIndexProduct kIndexProducts[] = {
    {"SH000300", "IO", "沪深300"},
    {"SH000852", "MO", "中证1000"},
    {"SH000016", "HO", "上证50"},
};

// Points into the static table, so the result needs no freeing; null for a code that isn't one of
// these indices.
const STIndexProduct* indexProduct(const QString& code)
{
    for (const STIndexProduct& p : kIndexProducts)
        if (code == QLatin1String(p.code))
            return &p;
    return nullptr;
}

// An underlying outside the index table is its own product: SH000300 gives IO, while any other
// code comes back unchanged.
QString productIdOfUnderlying(const QString& code)
{
    const STIndexProduct* p = indexProduct(code);
    return p ? QString::fromLatin1(p->productId) : code;
}

// An index reads like "IO(沪深300)"; any other underlying is its name and market joined by a dot in
// upper case, so a name "abc" on market "SH" gives "ABC.SH".
QString underlyingDisplayName(const QString& code, const gqservice::CInstrumentDetail& detail)
{
    if (const STIndexProduct* p = indexProduct(code))
        return QStringLiteral("%1(%2)").arg(QLatin1String(p->productId), QString::fromUtf8(p->name));
    return (QY::sToQs(detail.instrumentName) + QLatin1Char('.') + QY::sToQs(detail.market)).toUpper();
}

CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

} // namespace

// The widgets must exist before init, which reads and fills the combos, and init must have run
// before the first underlying can be announced.
COptionUnCodeSelectWidget::COptionUnCodeSelectWidget(EShowOptionUnCodeType type, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, parent)
    , m_eShowType(type)
{
    createUi();
    init(type);
    tryNotifyUnCodeChange();
    connect(exchangeClient(), &CExchangeClient::sigStockListChange, this,
            &COptionUnCodeSelectWidget::slotStockListChange);
}

COptionUnCodeSelectWidget::~COptionUnCodeSelectWidget() = default;

// Children are added in the order they stand from left to right. The search model is created ahead
// of the product edit, which takes it in its constructor. The edit stays hidden, and its entries
// are those of the product combo.
void COptionUnCodeSelectWidget::createUi()
{
    setMargin(0, 0, 0, 0);
    setSpacing(0);

    m_pCaption = new QY::CSimpleTextWidget(QStringLiteral("合约选择:"), this);
    m_pCaption->setFixFont();
    addFixedWidget(m_pCaption, QY::AnchorFill, false);

    m_pSearchModel = new COptionUnCodeSearchModel;
    m_pProductEdit = new QY::CAutoKeyboardLineEdit(m_pSearchModel, kProductEditId, this, false);
    m_pProductEdit->setFixedSize(kProductSize);
    m_pProductEdit->setPullDownVisible(true);
    m_pProductEdit->setAutoUpperCase(false);
    m_pProductEdit->hide();
    addFixedWidget(m_pProductEdit, QY::AnchorFill, false);

    m_pProductCombo = new QY::CComboBox(kProductComboId, this);
    m_pProductCombo->setFixedSize(kProductSize);
    m_pProductCombo->setMinimumContentsLength(kProductMinContentsLength);
    m_pProductCombo->view()->setFixedHeight(kProductViewHeight);
    addFixedWidget(m_pProductCombo, QY::AnchorFill, false);

    addFixedSpace(kDateGap);

    m_pDateCombo = new QY::CComboBox(kDateComboId, this);
    m_pDateCombo->setFixedSize(kDateSize);
    m_pDateCombo->setFixFont();
    addFixedWidget(m_pDateCombo, QY::AnchorFill, false);

    addStretchSpace();
}

// Rebuilds the maps and the product list, then puts the earlier selection back where it still
// exists. The maps are emptied first, so products and expiries that have gone leave nothing
// behind.
void COptionUnCodeSelectWidget::init(EShowOptionUnCodeType type)
{
    m_eShowType = type;
    // Read before anything is rebuilt, because refilling the product combo can replace the
    // contents of the date combo.
    const QString rememberedDate = getCurrDate();
    m_mapUnCode.clear();
    m_mapOptCodes.clear();
    m_mapProductName.clear();

    CExchangeClient* client = exchangeClient();
    CExchangeClient::OptionMap options;
    if (type & ShowOptionUnCodeStock)
        client->getOptionMap(gqservice::KvTraderStockOption, options);
    if (type & ShowOptionUnCodeFuture)
        client->getOptionMap(gqservice::KvTraderFutureOption, options);

    for (auto entry = options.cbegin(); entry != options.cend(); ++entry) {
        // "<product>_<underlying code>"
        const QString key = QY::sToQs(entry.key());
        if (key.isEmpty())
            continue;
        // Empty parts are kept so that malformed keys show up: "x_" gives an empty second part and
        // "x_y_z" gives three parts, and both are skipped.
        const QStringList parts = key.split(QLatin1Char('_'), Qt::KeepEmptyParts);
        if (parts.size() != 2 || parts[1].isEmpty())
            continue;
        const QString& code = parts[1];
        QString productId;
        QString name;
        if (const auto detail = client->getInstrument(code)) {
            productId = QY::sToQs(detail->productId);
            name = QY::sToQs(detail->productName);
            // Stock-market underlyings are grouped by their own code, or by IO, MO or HO for the
            // three indices, instead of by the product id in their instrument detail.
            if (isStockMarket(detail->market)) {
                productId = productIdOfUnderlying(code);
                name = underlyingDisplayName(code, *detail);
            }
        }
        m_mapProductName[productId] = name;
        for (auto expiry = entry.value().cbegin(); expiry != entry.value().cend(); ++expiry) {
            const QString date = QY::sToQs(expiry.key());
            // Entries that share a product id, such as the contract months of one future, merge
            // here into one product with many dates. Both maps get the same dates, so a date found
            // in one has its counterpart in the other. If a date occurs twice under a product, the
            // later entry replaces the earlier.
            m_mapOptCodes[productId][date] = expiry.value();
            m_mapUnCode[productId][date] = code;
        }
    }

    // Must be read before the combo is cleared on the next line, since the combo is the only place
    // the selected product is kept.
    const QString rememberedProduct = getProductID();
    m_pProductCombo->clear();
    // The text look-up goes too: a product gone from the list must not keep
    // answering with an index that now names another one.
    m_pSearchModel->clear();

    // A working copy: products placed by the fixed order are erased from it, so that what remains
    // can follow without repeating any. m_mapProductName itself stays complete.
    QMap<QString, QString> rest = m_mapProductName;
    // Fills model and combo together, which keeps an index in one valid for the other.
    auto add = [this](const QString& text, const QString& productId) {
        m_pSearchModel->append(text, productId);
        m_pProductCombo->addItem(text, productId);
    };
    if (type & ShowOptionUnCodeFuture) {
        for (const char* ordered : kFuturesProductOrder) {
            const QString productId = QString::fromLatin1(ordered);
            const auto it = rest.find(productId);
            if (it == rest.end())
                continue;
            // The product id follows the name after a tab; the products added after this loop show
            // the name alone.
            add(QStringLiteral("%1\t%2").arg(it.value(), productId), productId);
            rest.erase(it);
        }
    }
    // The remainder comes out in the map's key order, that is, sorted by product id with capitals
    // ahead of small letters.
    for (auto it = rest.cbegin(); it != rest.cend(); ++it)
        add(it.value(), it.key());

    const int found = m_pProductCombo->findData(rememberedProduct);
    // The earlier product is gone, or there was none, as on the first run: the list starts from
    // its first entry and the old date is dropped.
    if (found < 0) {
        m_pProductCombo->setCurrentIndex(0);
        m_pProductEdit->setIndexAndText(0, m_pSearchModel->getText(0));
        return;
    }
    // The product goes first, because the remembered date can only be found among the dates of the
    // product shown.
    m_pProductCombo->setCurrentIndex(found);
    if (m_pDateCombo->findData(rememberedDate) >= 0)
        setCurrDate(rememberedDate);
}

QString COptionUnCodeSelectWidget::getProductID() const
{
    return m_pProductCombo->currentData().toString();
}

QString COptionUnCodeSelectWidget::getCurrDate() const
{
    return m_pDateCombo->currentData().toString();
}

// A date the combo doesn't list leaves the selection as it is.
void COptionUnCodeSelectWidget::setCurrDate(const QString& date)
{
    if (date == getCurrDate())
        return;
    const int index = m_pDateCombo->findData(date);
    if (index >= 0)
        m_pDateCombo->setCurrentIndex(index);
}

QString COptionUnCodeSelectWidget::getCurrUnCode() const
{
    return getCurrUnCodeByDate(getCurrDate());
}

// Gives an empty text for an empty date, and equally for a date the selected product doesn't have.
QString COptionUnCodeSelectWidget::getCurrUnCodeByDate(const QString& date) const
{
    if (date.isEmpty())
        return QString();
    return m_mapUnCode.value(getProductID()).value(date);
}

// Dates are sorted as text with the year in front, so the first entry belongs to the product's
// earliest expiry.
QString COptionUnCodeSelectWidget::getCurrFirstUnCodeByProductID(const QString& productId) const
{
    const auto it = m_mapUnCode.constFind(productId);
    return it == m_mapUnCode.cend() || it->isEmpty() ? QString() : it->first();
}

QStringList COptionUnCodeSelectWidget::getCurrOptCodes() const
{
    return m_mapOptCodes.value(getProductID()).value(getCurrDate());
}

QMap<QString, QStringList> COptionUnCodeSelectWidget::getDate2Codes() const
{
    return m_mapOptCodes.value(getProductID());
}

QMap<QString, QString> COptionUnCodeSelectWidget::getCurrDate2UnCode() const
{
    return m_mapUnCode.value(getProductID());
}

void COptionUnCodeSelectWidget::setCurrUnCode(const QString& code)
{
    // What the combos show decides, not the code last notified: a user's
    // expiry pick notifies 1417 only, and a product change notifies the
    // product's first underlying on its way.
    if (code == getCurrUnCode()) {
        m_strCurUnCode = code;
        return;
    }
    // Recorded before the combos move, so tryNotifyUnCodeChange compares the selection with the
    // requested code rather than the previous one.
    m_strCurUnCode = code;

    QString productId;
    QString expiry;
    // A stock-market underlying sets only the product, because one code serves all its expiries; a
    // future also supplies its own expiry date, which picks the month. A code without an
    // instrument leaves both texts empty.
    if (const auto detail = exchangeClient()->getInstrument(code)) {
        productId = QY::sToQs(detail->productId);
        if (isStockMarket(detail->market))
            productId = productIdOfUnderlying(code);
        else
            expiry = QY::sToQs(detail->expireDate);
    }

    // For a product not listed the entry is -1 and its text empty, while the combos keep what they
    // show.
    const int entry = m_pSearchModel->getDataIndex(productId);
    m_pProductEdit->setIndexAndText(entry, m_pSearchModel->getText(entry));

    if (!productId.isEmpty()) {
        const int item = m_pProductCombo->findData(productId);
        if (item >= 0) {
            m_pProductCombo->setCurrentIndex(item);
            // The date combo has to list the new product's dates before the expiry is searched for
            // below.
            updateDateCombo();
        }
    }
    if (expiry.isEmpty())
        return;
    int item = m_pDateCombo->findData(expiry);
    if (item < 0) {
        // A commodity option expires before its future: then the expiry is
        // the one this future underlies.
        const QString own = getCurrDate2UnCode().key(code);
        if (!own.isEmpty())
            item = m_pDateCombo->findData(own);
    }
    if (item >= 0)
        m_pDateCombo->setCurrentIndex(item);
}

// Rebuilds the expiry list from the product combo's current item. A product without options leaves
// the list empty, and the current underlying then becomes empty too.
void COptionUnCodeSelectWidget::updateDateCombo()
{
    const QString productId = getProductID();
    m_pDateCombo->clear();
    const auto product = m_mapOptCodes.constFind(productId);
    if (product == m_mapOptCodes.cend())
        return;
    const QMap<QString, QString> underlyings = m_mapUnCode.value(productId);
    for (auto it = product->cbegin(); it != product->cend(); ++it) {
        const QString& date = it.key();
        const QString underlying = underlyings.value(date);
        QString text = underlying;
        // A stock-market underlying is the same for every expiry: show the
        // month instead ("yyyyMM").
        if (!productId.isEmpty() && isStockMarket(qsToS(underlying.left(2))))
            text = date.left(6);
        // The full date stays as item data, because the maps are keyed by it. An expiry 20250625
        // on SH000300 shows as 202506, while on a future the item shows the future's code.
        m_pDateCombo->addItem(text, date);
    }
}

// Stays silent while the underlying is the same as the last one recorded; a change to an empty
// selection is announced like any other.
void COptionUnCodeSelectWidget::tryNotifyUnCodeChange()
{
    const QString code = getCurrUnCode();
    if (code == m_strCurUnCode)
        return;
    // Stored before delivery, so a receiver that calls back into the picker finds the new code in
    // place.
    m_strCurUnCode = code;
    deliverEvent(EventUnderlyingChanged, 0, 0, code, nullptr);
}

// A picker showing one kind answers from that alone. With both kinds the last recorded underlying
// decides, and without one the answer is future options.
gqservice::EKvTraderType COptionUnCodeSelectWidget::getCurTradeType() const
{
    if (m_eShowType == ShowOptionUnCodeFuture)
        return gqservice::KvTraderFutureOption;
    if (m_eShowType == ShowOptionUnCodeStock)
        return gqservice::KvTraderStockOption;
    if (m_strCurUnCode.isEmpty())
        return gqservice::KvTraderFutureOption;
    const auto detail = exchangeClient()->getInstrument(m_strCurUnCode);
    // Index options trade on the financial futures exchange, so SH000300 counts as a future option
    // although its market is a stock market.
    if (detail && isStockMarket(detail->market) && !indexProduct(m_strCurUnCode))
        return gqservice::KvTraderStockOption;
    return gqservice::KvTraderFutureOption;
}

void COptionUnCodeSelectWidget::setDateComboShow(bool bShow)
{
    m_pDateCombo->setVisible(bShow);
    updateWidgetLength();
}

void COptionUnCodeSelectWidget::setTextShow(bool bShow)
{
    m_pCaption->setVisible(bShow);
    updateWidgetLength();
}

bool COptionUnCodeSelectWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    // Consumed here, so these combo events don't reach the base class.
    case EventSelectionChanged:
    case EventComboEvent71:
    case EventComboEvent73:
        return true;
    case EventComboIndexChanged:
        if (a == kProductComboId) {
            updateDateCombo();
            tryNotifyUnCodeChange();
        } else if (a == kDateComboId) {
            // Carries the date, not the underlying, and leaves m_strCurUnCode alone; getCurrUnCode
            // already answers for the new date.
            deliverEvent(EventOptionExpiryChosen, 0, 0, getCurrDate(), nullptr);
        }
        return true;
    case EventAutoCompleteChosen:
        updateDateCombo();
        tryNotifyUnCodeChange();
        return true;
    default:
        return QY::CWidgetList::handleEvent(id, a, b, text, data);
    }
}

void COptionUnCodeSelectWidget::slotStockListChange(const std::set<std::string>& markets)
{
    if (markets.empty())
        return;
    const std::string& market = *markets.begin();
    // The kind shown and the kind of market must match: a picker with futures options only is not
    // rebuilt for a stock option market.
    const bool bConcerned = ((m_eShowType & ShowOptionUnCodeStock) && isStockOptionMarket(market)) ||
                            ((m_eShowType & ShowOptionUnCodeFuture) && isFutureMarket(market));
    if (!bConcerned)
        return;
    GQ_LOG_INFO(this, "stockListChange:{0} , COptionUnCodeSelectWidget reinit start", market);
    init(m_eShowType);
}

} // namespace WN
