#pragma once
// What the T-board panel and dialog tests share: the option chains of
// TBoardChain.h (with an option whose underlying nobody lists) behind the
// exchange client and a stopped quote client, the user's accounts, and
// finders for the panel's children.

#include "TBoardChain.h"

#include "marketviews/OptionUnCodeSelectWidget.h"
#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardManagerWidget.h"

#include "basewidget/ComboBox.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/PushButtonGroup.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "utils/Singleton.h"

#include <QStringList>

#include <boost/make_shared.hpp>

namespace wntest {

// A soybean-oil option whose underlying "DCy2409" the exchange client lacks.
inline const char* const kOrphanOption =
    R"(,{"kind": "futureOption", "market": "DC", "stockCode": "y2409-C-8000", "instrumentName": "豆油2409购8000", "productId": "y_o", "priceTick": 0.5, "expireDate": "20240807", "underlyingMarket": "DC", "underlyingCode": "y2409", "callPut": "C", "strikePrice": 8000.0}]})";

inline QByteArray panelInstruments()
{
    QByteArray json(kTBoardInstruments);
    json.truncate(json.lastIndexOf(']'));
    return json + kOrphanOption;
}

// The exchange and quote clients of the chains, with the accounts.
class CTBoardPanelData
{
public:
    CTBoardPanelData()
    {
        auto* exchange = new WN::CExchangeClient;
        exchange->loadData(panelInstruments());
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        utils::CManualSingletonT<WN::CQuoteClient>::setInstance(new WN::CQuoteClient(exchange));
    }
    ~CTBoardPanelData()
    {
        utils::CManualSingletonT<WN::CQuoteClient>::reset();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
    }
    CTBoardPanelData(const CTBoardPanelData&) = delete;
    CTBoardPanelData& operator=(const CTBoardPanelData&) = delete;

    static WN::CQuoteClient* quotes() { return utils::CManualSingletonT<WN::CQuoteClient>::instance(); }
    // A snapshot of an instrument key ("SO10000001") with that last price.
    static void publish(const std::string& key, double lastPrice)
    {
        auto snapshot = boost::make_shared<WN::CPriceData>();
        snapshot->market = key.substr(0, 2);
        snapshot->stockCode = key.substr(2);
        snapshot->lastPrice = lastPrice;
        quotes()->publish(snapshot);
    }

    CTBoardAccounts accounts;
};

inline WN::CTBoardManagerTable* tableOf(const QWidget* panel)
{
    return panel->findChild<WN::CTBoardManagerTable*>();
}

inline WN::COptionUnCodeSelectWidget* pickerOf(const QWidget* panel)
{
    return panel->findChild<WN::COptionUnCodeSelectWidget*>();
}

inline QY::CPushButtonGroup* modesOf(const QWidget* panel)
{
    return panel->findChild<QY::CPushButtonGroup*>();
}

// The first push button of that id (the panel's own, not the picker's).
inline QY::CPushButton* buttonOf(const QWidget* panel, int id)
{
    for (QY::CPushButton* button : panel->findChildren<QY::CPushButton*>())
        if (button->id() == id)
            return button;
    return nullptr;
}

inline QY::CComboBox* accountComboOf(const QWidget* panel)
{
    for (QY::CComboBox* combo : panel->findChildren<QY::CComboBox*>())
        if (combo->id() == WN::CTBoardManagerWidget::AccountComboId)
            return combo;
    return nullptr;
}

inline QStringList comboTexts(const QY::CComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace wntest

namespace wntest {

// The text of the panel's status line that begins with prefix ("当前已选择",
// "最新价"); empty when none shows.
inline QString statusLine(const QWidget* panel, const QString& prefix)
{
    for (const QY::CSimpleTextWidget* text : panel->findChildren<QY::CSimpleTextWidget*>())
        if (text->text().startsWith(prefix))
            return text->text();
    return QString();
}

} // namespace wntest
