/*
 * Turns a short description of an order into a full order record with its account record nested
 * inside. The caller gives price, volumes, status and rates; the amounts, fee, cancelled and
 * frozen parts are derived here so that they agree with each other.
 */
#include "SampleOrders.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace gallery {

boost::shared_ptr<gqservice::COrderDetail> makeSampleOrder(const STSampleOrder& o)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, o.account);
    if (!o.accountName.empty())
        account->setData(gqservice::CAccountInfo::FieldAccountName, o.accountName);
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
    order->setData(gqservice::COrderDetail::FieldMarket, o.market);
    order->setData(gqservice::COrderDetail::FieldCode, o.code);
    order->setData(gqservice::COrderDetail::FieldName, o.name);
    order->setData(gqservice::COrderDetail::FieldOrderNo, o.orderNo);
    order->setData(gqservice::COrderDetail::FieldDirection, o.direction);
    order->setData(gqservice::COrderDetail::FieldOperationType, o.operation);
    order->setData(FieldPrice, o.price);
    order->setData(FieldVolume, o.volume);
    order->setData(FieldDealVolume, o.dealt);
    // The undealt rest counts as cancelled only in the cancelled state: 500 ordered and 200 dealt
    // gives 300.
    order->setData(FieldCancelVolume, o.status == StatusCancelled ? o.volume - o.dealt : 0);
    order->setData(FieldStatus, o.status);
    // At price 10 with 200 of 500 dealt and multiplier 1 the amount is 2000. A fee rate of 0.0003
    // gives 0.6, so the fee becomes 5; while partly dealt, 10 * 300 = 3000 is frozen.
    const double amount = o.price * o.dealt * o.multiplier;
    order->setData(FieldDealAverage, o.dealt > 0 ? o.price : 0.0);
    order->setData(FieldDealAmount, amount);
    order->setData(FieldFee, o.dealt > 0 ? std::max(5.0, amount * o.feeRate) : 0.0);
    const bool bWorking = o.status == StatusReported || o.status == StatusPartDealt;
    order->setData(FieldFrozen, bWorking ? o.price * (o.volume - o.dealt) * o.multiplier : 0.0);
    order->setData(gqservice::COrderDetail::FieldOrderDate, o.date);
    order->setData(gqservice::COrderDetail::FieldOrderTime, o.time);
    // Without an offset both fields stay unset, rather than holding -1.
    if (o.offset >= 0) {
        order->setData(FieldOffset, o.offset);
        order->setData(FieldHedge, 49);
    }
    return order;
}

} // namespace gallery
