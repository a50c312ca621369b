#pragma once
// The algorithm-trading notice ("算法交易使用提示"): a modal notice with a picture of the
// strategy's panel, its explanation, a box by which the user declines further
// reminders and the accept button "接受". Accepting stores the box's state as
// the user's hint flag `shouldHintAlgorithm` (a ticked box clears it); closing the
// notice another way leaves the flag.
//
// One instance for the process, made on the first showing with no parent and
// never deleted; each showing ticks the box exactly when the flag is clear.
// GUI thread only; the entries return when the user closes the notice.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"
#include "traderstruct/CodeOrderParam.h"

#include <vector>

namespace QY {
class CCheckBox;
class CMediumNormalButton;
class CScrollArea;
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CAlgorithmHelpDialog : public QY::CCommonDialog
{
public:
    ~CAlgorithmHelpDialog() override;

    // Shows the notice when the flag is set and a leg has order type 1 or 7.
    static void tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders);
    // Shows the notice whatever the flag.
    static void doHelp();

protected:
    explicit CAlgorithmHelpDialog(QWidget* parent);

    void onOK() override;
    void createUi();
    // Ticks the box exactly when the flag is clear.
    void setChecked();

    QY::CCheckBox* m_pCheckBox = nullptr;
    QY::CMediumNormalButton* m_pAcceptButton = nullptr;
    QY::CWidgetList* m_pContentList = nullptr;
    QY::CScrollArea* m_pScrollArea = nullptr;
};

} // namespace WN
