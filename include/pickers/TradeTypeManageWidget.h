#pragma once
// The trade-type settings page: one entry per business line that this
// installation and this user may use (a name at the left, a star at the
// right), five entries to a row, in a fixed order.
//
// Which entries exist is decided once, in the constructor, from the module
// switches, the user's role and right 0, the fixed-income answer and the
// edition as they stand then; nothing rebuilds the page. The stars start
// unchecked; load() checks exactly those whose bit is in the trader-type set
// of the shadow configuration (WN::getUserConfigShadow()), and may be called
// again at any time. The page stores nothing: keeping the user's choice is
// the host's business.
//
// Events to the parent:
// - EventTradeTypeLabelClicked (1336): a name was clicked; a = the entry id
//   (1 to 28), b = its gqservice::EKvTraderType bit.
// - EventTradeTypeStarToggled (1337): the user toggled a star; a = the star
//   id (200 + entry id), b = the entry's bit, whichever way the star went.
// load() raises nothing. Name and star events with ids outside 1 to 29 and
// 201 to 229 are consumed silently.

#include "foundation/WnExport.h"
#include "pickers/MateWidget.h"

#include "basewidget/CheckBox.h"
#include "basewidget/WidgetList.h"
#include "traderservice/TraderTypes.h"

#include <QVector>

#include <array>

namespace WN {

class WNCONTROLS_EXPORT CTradeTypeManageWidget : public QY::CWidgetList
{
public:
    explicit CTradeTypeManageWidget(QWidget* parent = nullptr);
    ~CTradeTypeManageWidget() override;

    // Sets every star from the shadow configuration's trader-type set.
    void load();

protected:
    void createUi();
    void updateWidgetList();
    // The bit of an entry id or star id (n and 200 + n give the same bit);
    // 29 gives 0x40000; 1, 11 and every id without a bit give 0x1.
    gqservice::EKvTraderType getTradeType(int id);
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    using CEntry = TMateWidget<QY::CCheckBox>;
    static constexpr int kEntrySlots = 29;

    // By entry id - 1; null for entries not offered (and always for 11, 29).
    std::array<CEntry*, kEntrySlots> m_arrEntries{};
    // The entries in creation order; Qt owns them.
    QVector<QWidget*> m_lstEntries;
};

} // namespace WN
