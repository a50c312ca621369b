#pragma once
// Shared pieces of the record row tests: a model of a kind and line with
// one row over a record, read by field id, and records of the trader
// structure's kinds.

#include "RecordModelTestSupport.h"

#include "recordtables/HpfData.h"

#include "exchangeclient/ExchangeClient.h"
#include "traderstruct/TraderRecords.h"
#include "utils/Singleton.h"

#include <QByteArray>

#include <boost/make_shared.hpp>

#include <string>

namespace wntest {

// A table model of (meta ID, line) and one row of it, read by field.
struct STRow {
    boost::shared_ptr<WN::CHpfDataModel> model;
    boost::shared_ptr<WN::CHpfData> row;

    STRow(int metaId, int traderType, const boost::shared_ptr<gqservice::IData>& record)
        : model(boost::make_shared<WN::CHpfDataModel>(metaId, static_cast<gqservice::EKvTraderType>(traderType)))
        , row(makeRow(model, record))
    {
    }
    int column(int fieldId) const { return model->getColumnIdByFileId(fieldId); }
    // The cell's text; "<no column>" when the field is not a column of the model.
    std::string text(int fieldId) const
    {
        return column(fieldId) < 0 ? "<no column>" : u8(row->getDisplayQString(column(fieldId)));
    }
    std::string unit(int fieldId) const { return u8(row->getDisplayUnit(column(fieldId))); }
    // What the table shows: the text and its unit.
    std::string cell(int fieldId) const { return text(fieldId) + unit(fieldId); }
};

inline boost::shared_ptr<gqservice::CAccountInfo> makeAccount(const std::string& key, int brokerType)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, key);
    if (brokerType >= 0)
        account->setData(gqservice::CAccountInfo::FieldBrokerType, brokerType);
    return account;
}

inline boost::shared_ptr<gqservice::IData> asData(const boost::shared_ptr<gqservice::IData>& record)
{
    return record;
}

// An order of an instrument with a volume; the account is of the broker
// type given (none for -1).
inline boost::shared_ptr<gqservice::COrderDetail> makeVolumeOrder(const std::string& market, const std::string& code,
                                                                  int volume, int brokerType = gqservice::KvBrokerStock)
{
    auto order = boost::make_shared<gqservice::COrderDetail>();
    if (brokerType >= 0)
        order->setData(gqservice::COrderDetail::FieldAccount, asData(makeAccount("0010012345", brokerType)));
    order->setData(gqservice::COrderDetail::FieldOrderNo, "1001");
    order->setData(gqservice::COrderDetail::FieldMarket, market);
    order->setData(gqservice::COrderDetail::FieldCode, code);
    if (volume != INT_MAX)
        order->setData(54216, volume);
    return order;
}

// A deal of an instrument in a direction.
inline boost::shared_ptr<gqservice::CDealDetail> makeDeal(const std::string& market, const std::string& code,
                                                          int direction, int brokerType = gqservice::KvBrokerFuture)
{
    auto deal = boost::make_shared<gqservice::CDealDetail>();
    if (brokerType >= 0)
        deal->setData(gqservice::CDealDetail::FieldAccount, asData(makeAccount("88001001", brokerType)));
    deal->setData(gqservice::CDealDetail::FieldDealNo, "D1");
    deal->setData(gqservice::CDealDetail::FieldMarket, market);
    deal->setData(gqservice::CDealDetail::FieldCode, code);
    deal->setData(gqservice::CDealDetail::FieldDirection, direction);
    return deal;
}

// A position of an instrument.
inline boost::shared_ptr<gqservice::CPositionStatics> makePosition(const std::string& market, const std::string& code)
{
    auto position = boost::make_shared<gqservice::CPositionStatics>();
    position->setData(gqservice::CPositionStatics::FieldAccount, asData(makeAccount("0010012345", gqservice::KvBrokerStock)));
    position->setData(gqservice::CPositionStatics::FieldMarket, market);
    position->setData(gqservice::CPositionStatics::FieldCode, code);
    return position;
}

// A record of any kind with its key field set.
inline boost::shared_ptr<gqservice::IData> makeRecord(int kind, int keyField, const std::string& key = "1")
{
    auto record = gqservice::createTraderData(kind);
    record->setData(keyField, key);
    return record;
}

// Installs an exchange client holding the instruments of a data text for
// the life of the object, then the shipped one again.
class CInstrumentsScope
{
public:
    explicit CInstrumentsScope(const QByteArray& json)
    {
        auto* client = new WN::CExchangeClient;
        m_bLoaded = client->loadData(json);
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(client);
    }
    ~CInstrumentsScope() { utils::CManualSingletonT<WN::CExchangeClient>::reset(); }
    CInstrumentsScope(const CInstrumentsScope&) = delete;
    CInstrumentsScope& operator=(const CInstrumentsScope&) = delete;
    bool loaded() const { return m_bLoaded; }

private:
    bool m_bLoaded = false;
};

} // namespace wntest
