#pragma once
// The futures-spot arbitrage parameter notice ("套利参数提示"): a modal list
// of fixed paragraphs on the arbitrage modes, ratios and trade directions,
// ending with a separator line. It has no buttons and keeps no choice; the
// frame's close control ends it.
//
// One instance for the process, made on the first doHelp with no parent and
// never deleted. GUI thread only; doHelp returns when the user closes it.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace QY {
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CCommonHelpDialog : public QY::CCommonDialog
{
public:
    ~CCommonHelpDialog() override;

    static void doHelp();

protected:
    explicit CCommonHelpDialog(QWidget* parent);

    // Nothing: the notice stores nothing.
    void onOK() override;
    // The paragraphs, in a list on this dialog; null leaves the notice empty.
    virtual QY::CWidgetList* initHelp();
    void createUi();

    QY::CWidgetList* m_pContentList = nullptr;
};

} // namespace WN
