#pragma once
// The record model of the algorithm-performance table: a record model with
// one value the table hands in (setInfo), which two performance fields show
// in the statistics row instead of their column sums. Only that table makes
// one; it starts without columns until the table sets its meta ID.

#include "foundation/WnExport.h"
#include "recordtables/HpfDataModel.h"

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CHpfAlgoPerformModel : public CHpfDataModel
{
public:
    CHpfAlgoPerformModel();
    ~CHpfAlgoPerformModel() override;

    // Kept for the statistics row; nothing repaints here.
    void setInfo(double value) override;
    // Sums of the field columns, formatted with the field's precision and
    // flags (the two performance fields show the kept value); empty for a
    // column without a field.
    QString getStatDispalyQString(int column) override;

private:
    double m_dInfo = 0;
};

} // namespace WN
