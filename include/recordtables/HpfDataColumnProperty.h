#pragma once
// One column of a record table as the record model describes it: header,
// value type, alignment, statistics, volume, bold and visibility flags and
// the record field it shows. A plain value that hosts fill to add columns.

#include "foundation/WnExport.h"

#include <QString>

namespace WN {

class WNCONTROLS_EXPORT CHpfDataColumnProperty
{
public:
    // The header; two variants separated by "-" show by the user's
    // volume-in-shares switch (the first while on, the second while off).
    QString m_qsHeader;
    // The value type, a QVariant::Type.
    int m_iType = 0;
    // Qt alignment of the cell texts: 129 left, 132 centred, 130 right.
    int m_iAlign = 132;
    bool m_bStat = false;
    bool m_bVolume = false;
    bool m_bBold = false;
    bool m_bVisible = true;
    // The record field shown in the column, -1 for none.
    int m_iFieldId = -1;
};

} // namespace WN
