/*
 * Passes the parent to the framed dialog and sets the object name.
 */
#include "dialog/CommonDialog.h"

namespace QY {

CCommonDialog::CCommonDialog(QWidget* parent)
    : CCustomDialog(parent)
{
    setObjectName(QStringLiteral("common_dialog"));
}

CCommonDialog::~CCommonDialog() = default;

} // namespace QY
