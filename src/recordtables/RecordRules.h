#pragma once
// Short names the record tables' rules use: the business lines they test,
// the end of an isValueIn list and the module switches.

#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/TraderTypes.h"
#include "utils/Singleton.h"

#include <climits>

namespace WN {
namespace record_rules {

// Ends an isValueIn list.
constexpr int kEnd = INT_MAX;

constexpr int TtStock = gqservice::KvTraderStock;
constexpr int TtFuture = gqservice::KvTraderFuture;
constexpr int TtBasket = gqservice::KvTraderBasket;
constexpr int TtCredit = gqservice::KvTraderCredit;
constexpr int TtGold = gqservice::KvTraderGold;
constexpr int TtStockOption = gqservice::KvTraderStockOption;
constexpr int TtGlobal = gqservice::KvTraderGlobal;
constexpr int TtHgt = gqservice::KvTraderHGT;
constexpr int TtNeeq = gqservice::KvTraderNeeq;
constexpr int TtOtc = gqservice::KvTraderOtc;
constexpr int TtFutureOption = gqservice::KvTraderFutureOption;
constexpr int TtElectronic = gqservice::KvTraderElectronic;
constexpr int TtReadonlyPbt = gqservice::KvTraderReadonlyPbt;
constexpr int TtSgt = gqservice::KvTraderSGT;
constexpr int TtInterbank = gqservice::KvTraderInterbank;
constexpr int TtLine10000 = gqservice::KvTraderLine10000;
constexpr int TtPortfolio = gqservice::KvTraderPortfolio;
constexpr int TtFicc = gqservice::KvTraderFicc;
constexpr int TtOverseaStock = gqservice::KvTraderOverseaStock;
constexpr int TtQuickTrade = gqservice::KvTraderQuickTrade;
constexpr int TtRateSwap = gqservice::KvTraderRateSwap;
constexpr int TtCreditSet = gqservice::KvTraderCreditSet;

inline luawrapper::LuaModuleCtrl* switches()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
}

} // namespace record_rules
} // namespace WN
