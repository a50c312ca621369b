#pragma once
// A parameter cell whose editor is the narrow line edit, with one unit.

#include "foundation/WnExport.h"

#include "compositewidget/ParameterCell.h"

namespace WN {

class WNCONTROLS_EXPORT CShortParameterCell : public QY::CParameterCell
{
public:
    CShortParameterCell(int id, QString name, QString unit, QWidget* parent = nullptr);
};

} // namespace WN
