#pragma once
// The time-interval trading notice ("隔时交易使用提示"): a modal notice with a
// picture of the strategy's parameters, their explanation, a box by which
// the user declines further reminders and the accept button "接受".
// Accepting stores the box's state as the user's hint flag
// `shouldHintTimeInterval` (a ticked box clears it); closing the notice
// another way leaves the flag.
//
// One instance for the process, shared by both entries, made on the first
// showing with no parent and never deleted. Unlike the other notices it does
// not set its box again when shown: the box stays as the user last left it.
// GUI thread only; the entries return when the user closes the notice.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace QY {
class CCheckBox;
class CMediumNormalButton;
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CTimeIntervalHelpDialog : public QY::CCommonDialog
{
public:
    ~CTimeIntervalHelpDialog() override;

    // Shows the notice when the flag is set; it needs no orders.
    static void tryHelp();
    // Shows the notice whatever the flag.
    static void doHelp();

protected:
    explicit CTimeIntervalHelpDialog(QWidget* parent);

    void onOK() override;
    void createUi();

    QY::CCheckBox* m_pCheckBox = nullptr;
    QY::CMediumNormalButton* m_pAcceptButton = nullptr;
    QY::CWidgetList* m_pContentList = nullptr;
};

} // namespace WN
