#pragma once
// The host's window: the deliverer above its controls. It prints every
// event that reaches it, one line each, and acts on the expand button as a
// host panel would: the button shows and hides the order table.

#include "recordtables/HpfDataModel.h"

#include "basewidget/BaseWidget.h"

#include <boost/shared_ptr.hpp>

namespace QY {
class CStandardHpfTable;
}
namespace WN {
class CExpandButton;
class CSplitButtonContainer;
} // namespace WN

class CHostWindow : public QY::CBaseWidget
{
public:
    CHostWindow();
    ~CHostWindow() override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    // Clicks as a user would: the expand button twice, then the table's
    // first row; true when the three events arrived.
    bool playDemo();

private:
    void addOrders();

    boost::shared_ptr<WN::CHpfDataModel> m_pModel;
    WN::CExpandButton* m_pExpand;
    WN::CSplitButtonContainer* m_pSplit;
    QY::CStandardHpfTable* m_pTable;
    int m_iExpandEvents = 0;
    int m_iRowClicks = 0;
};
