#pragma once
// Business-line, account-kind and operation enumerations of the trader
// service. Values are shared with the trading services: never renumber.

namespace gqservice {

// A business line as one bit; a user's enabled set is an int of these bits.
enum EKvTraderType : int {
    KvTraderStock = 0x1,
    KvTraderFuture = 0x2,
    KvTraderBasket = 0x4,
    KvTraderCredit = 0x8,
    KvTraderGold = 0x10,
    KvTraderStockOption = 0x20,
    KvTraderGlobal = 0x40,
    KvTraderHGT = 0x80,
    KvTraderNeeq = 0x100,
    KvTraderOtc = 0x200,
    KvTraderFutureOption = 0x400,
    KvTraderElectronic = 0x800,
    KvTraderEtf = 0x1000,
    KvTraderReadonlyPbt = 0x2000,
    KvTraderSGT = 0x4000,
    KvTraderInterbank = 0x8000,
    // A line the record rules name by its bit alone.
    KvTraderLine10000 = 0x10000,
    KvTraderQuickTradeFicc = 0x40000,
    KvTraderPortfolio = 0x80000,
    KvTraderFicc = 0x100000,
    KvTraderFinanceProducts = 0x200000,
    KvTraderLmt = 0x400000,
    KvTraderOverseaStock = 0x800000,
    KvTraderQuickTrade = 0x1000000,
    KvTraderTransferTrust = 0x2000000,
    KvTraderRateSwap = 0x4000000,
    KvTraderBondTender = 0x8000000,
    KvTraderOffIpo = 0x10000000,
    KvTraderSecLending = 0x20000000,
    KvTraderTransferInput = 0x40000000,
    // Not one line but the set of every line that trades on credit, as the
    // credit tables are opened with it.
    KvTraderCreditSet = 0xC5DFF,
};

// The kind of an account.
enum EKVBrokerType : int {
    KvBrokerFuture = 1,
    KvBrokerStock = 2,
    KvBrokerCredit = 3,
    KvBrokerGold = 4,
    KvBrokerFutureOption = 5,
    KvBrokerStockOption = 6,
    KvBrokerHGT = 7,
    KvBrokerUsEquitySwap = 8,
    KvBrokerNeeq = 10,
    KvBrokerSGT = 11,
    KvBrokerAllBusiness = 12,
    KvBrokerOtcWealth = 13, // off-exchange wealth management
    KvBrokerElectronic = 14,
    KvBrokerElectronicOther = 15, // a second electronic-trading kind
    KvBrokerGlobal = 16, // overseas securities of the global business
    KvBrokerDigicoin = 17, // digital coins of the global business
    KvBrokerForeignFuture = 1001,
    KvBrokerInterbank = 15002,
    KvBrokerBank = 15003,
    KvBrokerOtc = 15005,
};

// Which accounts an order server serves: those whose product takes orders from
// a signal list, or from a file list; any other value (no filter) serves all.
enum EOrderServerType : int {
    OrderServerNone = -1,
    OrderServerSignalList = 0,
    OrderServerFileList = 1,
};

enum EOperationType : int {
    KvOpBuy = 18,
    KvOpSell = 19,
    KvOpBuyOpen = 32,
    KvOpSellClose = 33,
    KvOpSellOpen = 34,
    KvOpBuyClose = 35,
    KvOpCoveredOpen = 36,
    KvOpCoveredClose = 37,
    KvOpBuildCombination = 1090,   // 构建组合, a stock-option combination
    KvOpReleaseCombination = 1091, // 解除组合
    KvOpNetBuy = 1154,
    KvOpNetSell = 1155,
    // A subscription by money (申购): the volume is the amount.
    KvOpSubscribeByAmount = 26,
    // ETF creation and redemption (ETF申购, ETF赎回): in baskets, no amount.
    KvOpEtfCreation = 30,
    KvOpEtfRedemption = 31,
    // Agreed repurchases (协议回购融资, 协议回购融券): the amount is agreed
    // in the order's extra parameters.
    KvOpAgreementRepurchaseFinancing = 1170,
    KvOpAgreementRepurchaseLending = 1171,
};

// Bits of a leg's order flags that say how a futures order opens or closes.
enum EKvExtraOrderParamType : int {
    KvExtraParamNone = 0,
    KvExtraParamClose = 0x1,
    KvExtraParamCloseToday = 0x2,
    KvExtraParamCloseYesterday = 0x4,
    KvExtraParamAutoOpenClose = 0x8,
    // A stock-option combination order; also the type of its strategy
    // parameters (DataHelper::fillExtraParam).
    KvExtraParamOptionComb = 0x40,
};

// Which rate turns one currency into another.
enum EMoneyRate : int {
    KvMoneyRateSell = 0,   // the reference rate of a sell
    KvMoneyRateBuy = 1,    // the reference rate of a buy
    KvMoneyRateSettle = 2, // the settlement rate, between the two
};

// A currency, as a character code (the user's display currency takes the
// same values).
enum EMoneyType : int {
    KvMoneyCny = '0',
    KvMoneyUsd = '1',
    KvMoneyHkd = '2',
};

// How an order is sent: straight to the market, or as an instruction that
// an approver of the product's work flow passes on.
enum EKvCommandMode : int {
    KvCommandDirect = 1,      // approval mode off
    KvCommandIndependent = 2, // approval mode on, but the order needs no approver
    KvCommandApproval = 3,    // an instruction for an approver
};

} // namespace gqservice
