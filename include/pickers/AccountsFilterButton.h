#pragma once
// The account filter button above a host's list of account assets: the user
// chooses which kinds of account the list shows (stock, futures, credit,
// Hong Kong connect ...) or all of them.
//
// A click opens a checkable menu (FilterFlagMenu_Assets) of "全部账号" and the
// kinds this installation offers; it stays open while the user ticks. When it
// closes, the ticked kinds become the filter: the button shows them as a
// short text ("全部账号", or the kinds' short names joined by "|", such as
// 股|期) and emits sigAssetStatusItemUpdateView(id). The host then reads
// getFilterFlag() or asks isPassBrokerTypeFilter() account by account. No
// event goes through the event channel (not even the base button's click).
//
// A filter is an int of account-kind bits (0x1 stock, 0x2 futures, 0x4
// credit, 0x8 Shanghai-Hong Kong connect ... 0x10000 electronic; not the
// gqservice::EKvTraderType bits). 0x7fffffff, and 0 given to
// updateAcntFilterShow, mean all accounts.
//
// The kinds offered (the kind mask) come from the trade-type module switches,
// asked once by initAcntTypeMask() in the constructor; the edition built for
// one brokerage firm offers foreign futures and electronic accounts only.
//
// A click within 150 ms of the last accepted one (utils::clockMSec) is
// ignored, so a double click opens the menu once.

#include "foundation/WnExport.h"

#include "basewidget/PushButton.h"

namespace WN {

class FilterFlagMenu_Assets;

class WNCONTROLS_EXPORT CAccountsFilterButton : public QY::CPushButton
{
    Q_OBJECT
public:
    // The image key, the id, the four cut lines of the nine-grid face and the
    // parent go to the base button's constructor of that shape unchanged.
    CAccountsFilterButton(const QString& s, int id, int leftX, int rightX, int topY, int bottomY, QWidget* parent);

    int getFilterFlag() const { return m_iFilterFlag; }
    int kindMask() const { return m_iKindMask; }

    // Asks the module switches again for the kinds offered.
    void initAcntTypeMask();
    // The menu text of a kind bit; "全部账号" for 0x40000000 and 0x7fffffff;
    // empty for any other value.
    QString getAcntFilterShowQs(int bit) const;
    // "全部账号" when the low 31 bits are all set; otherwise the short names of
    // the offered kinds in the flag, in menu order, "权" once for either
    // option kind, joined by "|" (empty when no offered kind is in it).
    QString getAcntFilterBtnShowText(int flag) const;
    // Whether an account of the broker type passes the filter: always for the
    // all filter; otherwise when an offered kind of the filter covers it.
    bool isPassBrokerTypeFilter(int brokerType) const;
    // Applies a filter (0 means all): text, width (120 px, or the text width
    // plus 30 for a text of 110 px or more) and the signal, last.
    void updateAcntFilterShow(int flag);

    // A width fitted by updateAcntFilterShow is fitted again to the new font.
    void themeChanged() override;
    void scaleChanged() override;

signals:
    void sigAssetStatusItemUpdateView(int nSenderID);

protected slots:
    // Opens the menu; the base button's click handling is not run.
    void slotClicked(bool checked) override;

private:
    void addFilterAction(int bit, bool bChecked);
    void fitWidth();
    void onFilterFlag(int flag);

    int m_iFilterFlag;
    int m_iKindMask;
    FilterFlagMenu_Assets* m_pMenu = nullptr; // a child, made at the first accepted click
};

} // namespace WN
