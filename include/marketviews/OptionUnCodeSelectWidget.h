#pragma once
// The option underlying picker: a strip "合约选择:" [product ▾] [expiry ▾]
// with which the user picks an option product and one of its expiries. From
// the two it derives the current underlying code and its option codes. The
// options T-board panel embeds it and reads its maps.
//
// Products. Stock (ETF) options are filed under their underlying's own code
// ("SH510050", shown "50ETF.SH"); the index options under "IO", "MO" and
// "HO" (shown "IO(沪深300)" ...); futures options under their future's
// product ("cu", shown "沪铜\tcu": name, tab, id). Futures products of the
// terminal's fixed order come first, in that order; the rest follow by id.
// Expiries are the date keys of the exchange client's option map
// ("yyyyMMdd"): a stock-market underlying shows them as "yyyyMM", a futures
// product shows each expiry's future ("SFcu2408").
//
// Reloads. init() reads the option map again and selects the product and
// the expiry that were current, where they still exist; the exchange
// client's sigStockListChange reloads the picker (queued onto the GUI thread
// when it comes from another) when the first market named is a stock-option
// market (show type with 1) or a futures market (show type with 2).
//
// Events to the parent:
//   EventUnderlyingChanged (1418)  a 0, b 0, text = the new underlying code,
//                                  whenever a product change (or a reload)
//                                  changed it; also once from the
//                                  constructor, while the parent is built
//   EventOptionExpiryChosen (1417) a 0, b 0, text = the expiry key, on every
//                                  change of the expiry combo (code or user)
// Changing the product refills the expiry combo, so one change may raise
// several 1417 and 1418 on its way: the last of each names the end state.
// The combos' own events stay inside. The events come from inside the
// combo boxes' change handling: a receiver that wants the picker gone uses
// deleteLater(), never delete.
//
// Queries on an absent product or expiry give empty results.
//
// GUI thread only.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <set>
#include <string>

namespace QY {
class CAutoKeyboardLineEdit;
class CComboBox;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class COptionUnCodeSearchModel;

// Which option products the picker lists (bits).
enum EShowOptionUnCodeType : int {
    ShowOptionUnCodeStock = 1,  // stock options (trader type 32)
    ShowOptionUnCodeFuture = 2, // futures and index options (trader type 1024)
    ShowOptionUnCodeAll = 3,
};

class WNCONTROLS_EXPORT COptionUnCodeSelectWidget : public QY::CWidgetList
{
    Q_OBJECT
public:
    explicit COptionUnCodeSelectWidget(EShowOptionUnCodeType type = ShowOptionUnCodeAll, QWidget* parent = nullptr);
    ~COptionUnCodeSelectWidget() override;

    // Stores the type and reloads everything (see Reloads).
    void init(EShowOptionUnCodeType type);
    EShowOptionUnCodeType showType() const { return m_eShowType; }

    // The current product's id.
    QString getProductID() const;
    // The current expiry key.
    QString getCurrDate() const;
    // Selects the expiry of that key (exact match), if the product has it.
    void setCurrDate(const QString& date);
    // The underlying of the current product and expiry.
    QString getCurrUnCode() const;
    // Selects the product of an underlying and, for a future, its own
    // expiry (the one of the future's expiry date; else the one the future
    // underlies). Nothing when it is already current.
    void setCurrUnCode(const QString& code);
    // The current product's underlying for an expiry key.
    QString getCurrUnCodeByDate(const QString& date) const;
    // A product's underlying of its smallest expiry key.
    QString getCurrFirstUnCodeByProductID(const QString& productId) const;
    // The option codes of the current product and expiry.
    QStringList getCurrOptCodes() const;
    // The current product's expiry key -> option codes.
    QMap<QString, QStringList> getDate2Codes() const;
    // The current product's expiry key -> underlying code.
    QMap<QString, QString> getCurrDate2UnCode() const;
    // 32 for a stock-option underlying, else 1024; show types 1 and 2 give
    // their own.
    gqservice::EKvTraderType getCurTradeType() const;

    // Show or hide the expiry combo or the caption.
    void setDateComboShow(bool bShow);
    void setTextShow(bool bShow);

protected:
    void createUi();
    // Refills the expiry combo with the current product's expiries.
    void updateDateCombo();
    // Delivers 1418 when the current underlying differs from the last one
    // notified or set.
    void tryNotifyUnCodeChange();
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected slots:
    void slotStockListChange(const std::set<std::string>& markets);

private:
    EShowOptionUnCodeType m_eShowType;
    // Owned by the product edit.
    COptionUnCodeSearchModel* m_pSearchModel = nullptr;
    QY::CSimpleTextWidget* m_pCaption = nullptr;
    // Hidden; it holds the product index for the search model.
    QY::CAutoKeyboardLineEdit* m_pProductEdit = nullptr;
    QY::CComboBox* m_pProductCombo = nullptr;
    QY::CComboBox* m_pDateCombo = nullptr;
    QString m_strCurUnCode;
    // Product id -> expiry key -> underlying code.
    QMap<QString, QMap<QString, QString>> m_mapUnCode;
    // Product id -> expiry key -> option codes.
    QMap<QString, QMap<QString, QStringList>> m_mapOptCodes;
    // Product id -> display name.
    QMap<QString, QString> m_mapProductName;
};

} // namespace WN
