#pragma once
// The dialog that the terminal's notices and forms build on: the framed
// dialog (CCustomDialog) with the frame's buttons handled by CBaseDialog.
// It adds no behaviour; it is the one class the dialogs derive from, so that
// the frame's look can change in one place.

#include "dialog/CustomDialog.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CCommonDialog : public CCustomDialog
{
    Q_OBJECT
public:
    explicit CCommonDialog(QWidget* parent = nullptr);
    ~CCommonDialog() override;
};

} // namespace QY
