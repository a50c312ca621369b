#pragma once
// A narrow line edit: the base line edit's parts in a compact layout, spin
// arrows at most 18 pixels wide stacked at the right before the label, and
// text margins to match.

#include "foundation/WnExport.h"

#include "basewidget/LineEdit.h"

namespace WN {

class WNCONTROLS_EXPORT CShortLineEdit : public QY::CLineEdit
{
public:
    explicit CShortLineEdit(int id, QWidget* parent = nullptr);

protected:
    void resetLayout(QSize size) override;
};

} // namespace WN
