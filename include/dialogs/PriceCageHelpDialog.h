#pragma once
// The price-cage rules ("有效价格申报说明"): the exchanges' rules on the valid
// prices of a declaration, as a fixed document with one OK button, which
// accepts.
//
// A host builds it on the heap and runs it; it deletes itself when it
// closes (so nothing may read it after exec returns). The frame's close
// control is disabled: the user leaves through OK. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace QY {
class CPushButton;
class CScrollArea;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CPriceCageHelpDialog : public QY::CCommonDialog
{
public:
    explicit CPriceCageHelpDialog(QWidget* parent = nullptr);
    ~CPriceCageHelpDialog() override;

protected:
    void createUi();
    // A button click: OK (0) accepts; every click is consumed.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    QY::CPushButton* m_pOkButton = nullptr;
    QY::CScrollArea* m_pScrollArea = nullptr;
};

} // namespace WN
