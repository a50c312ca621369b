#pragma once
// The code-entry keyboard library: what its pop-ups ask to find instruments
// by what the user typed.

#include "utils/WnPlatformExport.h"

#include <QString>
#include <QVector>

namespace WN {

// What a code keyboard offers (bits).
enum EFilterFlag : int {
    FilterAllInstruments = 0,
    // Only the instruments that the keyboard's trader type trades.
    FilterByTradeType = 1,
};

// One instrument offered for a typed text.
struct STKeyboardItem {
    QString strCode; // the instrument key, market and code ("SH600000")
    QString strName;

    bool operator==(const STKeyboardItem& other) const
    {
        return strCode == other.strCode && strName == other.strName;
    }
};

class WNPLATFORM_EXPORT IKeyboardManager
{
public:
    virtual ~IKeyboardManager() = default;
    // The instruments a text matches, best first, at most maxCount. tradeType
    // (gqservice::EKvTraderType) restricts them when filterFlag has
    // FilterByTradeType; an empty or blank text matches nothing.
    virtual QVector<STKeyboardItem> search(const QString& text, int tradeType, int filterFlag, int maxCount) const = 0;
};

} // namespace WN
