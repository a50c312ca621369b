/*
 * Finds instruments for a typed text by scanning the exchange client's list on each call; nothing
 * is kept between calls, so reloaded data shows at the next search. search sorts the text matches
 * into three groups and has matchesFilter drop those that the trader type does not cover.
 * matchesFilter asks matchesTradeType, once for a single type or bit by bit for a set of types.
 */
#include "keyboard/SmartKeyboardManager.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

namespace WN {

bool CSmartKeyboardManager::matchesTradeType(const QString& code, int tradeType)
{
    const CExchangeClient* client = utils::CManualSingletonT<CExchangeClient>::instance();
    switch (tradeType) {
    case gqservice::KvTraderStock:
    case gqservice::KvTraderCredit:
        return client->hasStock(code);
    case gqservice::KvTraderFuture:
        return client->hasFuture(code);
    case gqservice::KvTraderGold:
        return client->hasGold(code);
    case gqservice::KvTraderStockOption:
        return client->hasOption(code) || client->hasStock(code);
    case gqservice::KvTraderGlobal:
        return client->hasOuterFuture(code);
    case gqservice::KvTraderHGT:
        return client->hasHkstock(code) || client->hasSkstock(code);
    case gqservice::KvTraderNeeq:
        return client->hasNeeq(code);
    case gqservice::KvTraderFutureOption:
        return client->hasFutureOption(code);
    case gqservice::KvTraderEtf:
        return client->hasEtf(code);
    case gqservice::KvTraderInterbank:
        return client->hasInterBank(code);
    default:
        return client->hasCode(code);
    }
}

bool CSmartKeyboardManager::matchesFilter(const QString& code, int tradeType, int filterFlag)
{
    // With this flag tradeType is a set of types joined by or, and one matching type is enough: 33
    // tries 1, then 32. The flag is tested before FilterByTradeType and so wins over it; an empty
    // set (0) matches nothing.
    if (filterFlag & FilterByTradeTypeSet) {
        // The test for 0 ends the loop when the top bit is set: the shift then drops the bit out
        // of the word, and 0 would stay below any bound.
        for (unsigned bit = 1; bit != 0 && bit <= unsigned(tradeType); bit <<= 1)
            if ((unsigned(tradeType) & bit) && matchesTradeType(code, int(bit)))
                return true;
        return false;
    }
    return !(filterFlag & FilterByTradeType) || matchesTradeType(code, tradeType);
}

QVector<STKeyboardItem> CSmartKeyboardManager::search(const QString& text, int tradeType, int filterFlag,
                                                      int maxCount) const
{
    const QString typed = text.trimmed();
    QVector<STKeyboardItem> exact;
    QVector<STKeyboardItem> byCode;
    QVector<STKeyboardItem> byName;
    if (typed.isEmpty() || maxCount <= 0)
        return exact;
    const auto instruments = utils::CManualSingletonT<CExchangeClient>::instance()->getInstruments();
    for (const auto& detail : instruments) {
        const QString key = QString::fromStdString(detail->key());
        const QString code = QString::fromStdString(detail->stockCode);
        const QString name = QString::fromStdString(detail->instrumentName);
        // The tests run from strictest to loosest, so an instrument lands in one group at most.
        // The filter comes last, which keeps its look-ups to the text matches.
        QVector<STKeyboardItem>* group = nullptr;
        if (key.compare(typed, Qt::CaseInsensitive) == 0 || code.compare(typed, Qt::CaseInsensitive) == 0)
            group = &exact;
        else if (key.startsWith(typed, Qt::CaseInsensitive) || code.startsWith(typed, Qt::CaseInsensitive))
            group = &byCode;
        else if (name.contains(typed, Qt::CaseInsensitive))
            group = &byName;
        if (group && matchesFilter(key, tradeType, filterFlag))
            group->push_back({key, name});
    }
    // Joined before the cut: an exact code late in key order must still come ahead of earlier
    // prefix matches, even when maxCount is 1.
    exact += byCode;
    exact += byName;
    if (exact.size() > maxCount)
        exact.resize(maxCount);
    return exact;
}

} // namespace WN
