#pragma once
// The commitment letter ("承诺函"): the client's commitment, either the text
// of the user configuration (getComitmentInfo) set in the letter's template
// or the built-in letter, with OK (accepts) and Cancel (rejects).
//
// A host builds it on the heap and runs it; it deletes itself when it
// closes (so nothing may read it after exec returns). The frame's close
// control is disabled: the user leaves through the buttons. The configured
// text is set into the letter's HTML as it stands. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace QY {
class CPushButton;
class CScrollArea;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CCommitletterHelpDialog : public QY::CCommonDialog
{
public:
    CCommitletterHelpDialog(QWidget* parent, bool bFromConfig);
    ~CCommitletterHelpDialog() override;

protected:
    void createUi();
    // A button click: OK (0) accepts, Cancel (1) rejects; every click is consumed.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    QY::CPushButton* m_pOkButton = nullptr;
    QY::CPushButton* m_pCancelButton = nullptr;
    QY::CScrollArea* m_pScrollArea = nullptr;
    bool m_bFromConfig;
};

} // namespace WN
