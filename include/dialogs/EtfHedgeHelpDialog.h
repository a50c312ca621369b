#pragma once
// The one-click ETF arbitrage notice ("一键套利功能使用说明"): a modal list of
// fixed paragraphs on what the function does and what to watch. It has no
// buttons and keeps no choice; the frame's close control ends it.
//
// One instance for the process, made on the first doHelp with no parent and
// never deleted. GUI thread only; doHelp returns when the user closes it.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace QY {
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CEtfHedgeHelpDialog : public QY::CCommonDialog
{
public:
    ~CEtfHedgeHelpDialog() override;

    static void doHelp();

protected:
    explicit CEtfHedgeHelpDialog(QWidget* parent);

    // The paragraphs, in a list on this dialog; null leaves the notice empty.
    virtual QY::CWidgetList* initHelp();
    void createUi();

    QY::CWidgetList* m_pContentList = nullptr;
};

} // namespace WN
