#pragma once
// Shared pieces of the record model tests: the test kinds merged into the
// registry once, a fixture that puts the module switches, the user's and the
// environment's configuration back to their defaults around each test,
// rows and orders.

#include "RecordRowTestSchema.h"
#include "RecordTextTestSchema.h"

#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfData.h"

#include "dynamicrecord/TypeManager.h"
#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QStringList>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

namespace wntest {

// Fixed-income, bond-valuation, market-split and product kinds with the
// field ids the column rules name, and kind 998 of header and property
// cases.
inline const char* kRecordModelSchema = R"({
  "kinds": [
    {"kind": 806, "fields": [
      {"id": 80601, "type": "text", "name": "债券代码"},
      {"id": 80602, "type": "double", "precision": 4, "name": "估值"}
    ]},
    {"kind": 16431, "fields": [
      {"id": 1643101, "type": "double", "precision": 4, "name": "估值全价"}
    ]},
    {"kind": 16347, "fields": [
      {"id": 1634701, "type": "double", "precision": 2, "name": "北交所市值"},
      {"id": 1634718, "type": "double", "precision": 2, "name": "沪A市值"},
      {"id": 1634719, "type": "double", "precision": 2, "name": "深A市值"}
    ]},
    {"kind": 998, "key": [99810], "fields": [
      {"id": 99801, "type": "int", "name": "委托数量-委托手数", "properties": [1, 8]},
      {"id": 99802, "type": "text", "name": "甲-乙-丙"},
      {"id": 99803, "type": "text", "name": "-尾"},
      {"id": 99804, "type": "text", "name": "备注", "properties": [4]},
      {"id": 99805, "type": "double", "precision": 3, "flag": 1, "name": "金额", "properties": [6, 11]},
      {"id": 99806, "type": "bool", "name": "标志", "properties": [3]},
      {"id": 99807, "type": "int64", "name": "份额", "properties": [2]},
      {"id": 99808, "type": "enum", "enum": "gqservice::EEntrustBS", "name": "方向"},
      {"id": 99809, "type": "record", "kind": 504, "name": "账号"},
      {"id": 99810, "type": "text", "name": "编号"}
    ]}
  ]
})";

// Every test schema, so that every test of the folder sees the same kinds
// whatever order the tests run in.
inline void loadRecordModelSchema()
{
    static const bool s_bLoaded = [] {
        gqservice::TypeManager::instance()->loadSchema(kRecordModelSchema, QStringLiteral("recordmodel-test"));
        gqservice::TypeManager::instance()->loadSchema(kRecordRowSchema, QStringLiteral("recordrow-test"));
        gqservice::TypeManager::instance()->loadSchema(kRecordTextSchema, QStringLiteral("recordtext-test"));
        return true;
    }();
    (void)s_bLoaded;
}

inline luawrapper::LuaModuleCtrl* switches()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
}

inline std::string u8(const QString& text)
{
    return text.toStdString();
}

class CRecordModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadRecordModelSchema();
        reset();
    }
    void TearDown() override { reset(); }
    static void reset()
    {
        switches()->loadDefaults();
        WN::getUserConfig()->resetToDefaults();
        WN::getConfig()->resetToDefaults();
        gqservice::TraderCenter::instance()->getDataCenter()->setTradingDay(std::string());
    }
};

// The header of a field's column as stored; "<none>" without a column.
inline std::string storedHeader(const WN::CHpfDataModel& model, int fieldId)
{
    WN::CHpfDataColumnProperty property;
    const int column = model.getColumnIdByFileId(fieldId);
    if (column < 0 || !model.getColumnProperty(column, property))
        return "<none>";
    return u8(property.m_qsHeader);
}

// A row of the model over a record, as the record table makes it.
inline boost::shared_ptr<WN::CHpfData> makeRow(const boost::shared_ptr<WN::CHpfDataModel>& model,
                                               const boost::shared_ptr<gqservice::IData>& record)
{
    return boost::make_shared<WN::CHpfData>(record, model->fieldColumnMap(), model);
}

// An order of a stock or futures account.
inline boost::shared_ptr<gqservice::COrderDetail> makeOrder(const std::string& account, const std::string& orderNo,
                                                            const std::string& code, double price, int volume)
{
    auto accountInfo = boost::make_shared<gqservice::CAccountInfo>();
    accountInfo->setData(gqservice::CAccountInfo::FieldAccountKey, account);
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(accountInfo));
    order->setData(gqservice::COrderDetail::FieldOrderNo, orderNo);
    order->setData(gqservice::COrderDetail::FieldCode, code);
    order->setData(54215, price);
    order->setData(54216, volume);
    order->setData(gqservice::COrderDetail::FieldDirection, int(gqservice::KvEntrustBuy));
    return order;
}

} // namespace wntest
