#pragma once
// The record table of algorithm performance: a record table over the
// algorithm-performance model, whose statistics row shows the value the
// host hands in (setInfo) for the two performance fields instead of their
// column sums. Everything else is the record table's (HpfDataTable.h).

#include "foundation/WnExport.h"
#include "recordtables/HpfDataTable.h"

namespace WN {

class WNCONTROLS_EXPORT CHpfAlgoPerformTable : public CHpfDataTable
{
public:
    CHpfAlgoPerformTable(int id, int metaId, QWidget* parent = nullptr);
    ~CHpfAlgoPerformTable() override;

    // Kept by the model for the statistics row; shows at the next pull that
    // finds the model updated (resetStatData() asks for one).
    void setInfo(double value);
};

} // namespace WN
