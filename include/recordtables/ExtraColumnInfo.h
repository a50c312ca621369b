#pragma once
// The description of a column whose cells a host supplies itself: how its
// numbers are formatted and what a row without a value shows.

#include "foundation/WnExport.h"

#include "utils/FormatNumberFlag.h"

#include <QString>

namespace WN {

struct WNCONTROLS_EXPORT CExtraColumnInfo {
    CExtraColumnInfo() = default;
    CExtraColumnInfo(const QString& text, int precision, utils::EFormatNumberFlag flag)
        : m_eFormatFlag(flag)
        , m_iPrecision(precision)
        , m_qsDefaultText(text)
    {
    }

    // Number-format flag of the values; with FormatNumberUserSegmented set
    // the user's digit-grouping flag is used in its place.
    utils::EFormatNumberFlag m_eFormatFlag = utils::FormatNumberNone;
    // Decimals of the numbers; -1 takes the user's precision setting.
    int m_iPrecision = 0;
    // What a row without a value for the column shows.
    QString m_qsDefaultText;
};

} // namespace WN
