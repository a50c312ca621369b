#pragma once
// The keyboard manager over the exchange client's instruments; reached as
// utils::CSingletonT<WN::CSmartKeyboardManager>::instance().
//
// A text matches an instrument (case ignored, blanks around it dropped) when
// the instrument key starts with it ("SH6005"), its code starts with it
// ("6005", "m24", "IF"), or its name contains it ("茅台"). An exact key or code
// comes first, then the other code matches, then the name matches, each
// group by key.

#include "keyboard/IKeyboardManager.h"
#include "utils/WnPlatformExport.h"

namespace WN {

class WNPLATFORM_EXPORT CSmartKeyboardManager : public IKeyboardManager
{
public:
    QVector<STKeyboardItem> search(const QString& text, int tradeType, int filterFlag, int maxCount) const override;

    // Whether the exchange client knows the code as an instrument that the
    // trader type trades: 1 and 8 stocks, 2 futures, 16 gold, 32 stock
    // options or their underlying stocks, 64 overseas futures, 128 either
    // Hong Kong connect, 256 national equities, 1024 futures options, 4096
    // ETFs, 32768 interbank bonds; any other type: any known code.
    static bool matchesTradeType(const QString& code, int tradeType);
};

} // namespace WN
