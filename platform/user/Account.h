#pragma once
// The user's accounts, account groups and products as the user library holds
// them. The user configuration builds them when it loads and never changes one
// afterwards (a reload makes new ones), so a pointer handed out may be read
// from any thread; callers must not change them either.

#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace WN {

// One trading account of the user.
class WNPLATFORM_EXPORT CAccount
{
public:
    CAccount() = default;
    CAccount(std::string key, QString displayId, QString name, gqservice::EKVBrokerType brokerType)
        : m_strKey(std::move(key)), m_strDisplayId(std::move(displayId)), m_strName(std::move(name)),
          m_eBrokerType(brokerType)
    {
    }

    // The trading service's key of the account (UTF-8).
    const std::string& getKey() const { return m_strKey; }
    QString getKeyQs() const { return QString::fromStdString(m_strKey); }
    // The account number as the user knows it.
    const QString& getDisplayId() const { return m_strDisplayId; }
    const QString& getName() const { return m_strName; }
    gqservice::EKVBrokerType getBrokerType() const { return m_eBrokerType; }
    // The product the account trades for; empty when none.
    const std::string& getProductId() const { return m_strProductId; }
    // Names of the groups that list the account, in the configuration's order.
    const QStringList& getGroupNames() const { return m_lstGroupNames; }

    void setProductId(const std::string& productId) { m_strProductId = productId; }
    void setGroupNames(const QStringList& names) { m_lstGroupNames = names; }

private:
    std::string m_strKey;
    QString m_strDisplayId;
    QString m_strName;
    gqservice::EKVBrokerType m_eBrokerType = gqservice::KvBrokerStock;
    std::string m_strProductId;
    QStringList m_lstGroupNames;
};

// A named set of accounts of one broker type. Members are keyed by account
// key (ascending); a key that names no account of the user maps to null.
class WNPLATFORM_EXPORT CAccountGroup
{
public:
    CAccountGroup() = default;
    CAccountGroup(QString name, gqservice::EKVBrokerType brokerType,
                  QMap<QString, boost::shared_ptr<CAccount>> members)
        : m_strName(std::move(name)), m_eBrokerType(brokerType), m_mapAccounts(std::move(members))
    {
    }

    const QString& getName() const { return m_strName; }
    gqservice::EKVBrokerType getBrokerType() const { return m_eBrokerType; }
    const QMap<QString, boost::shared_ptr<CAccount>>& getAccounts() const { return m_mapAccounts; }
    bool hasAccount(const QString& key) const { return m_mapAccounts.contains(key); }

private:
    QString m_strName;
    gqservice::EKVBrokerType m_eBrokerType = gqservice::KvBrokerStock;
    QMap<QString, boost::shared_ptr<CAccount>> m_mapAccounts;
};

// A product (fund or portfolio) that accounts trade for, and whether orders
// for it may come from a signal list or a file list.
class WNPLATFORM_EXPORT CProductInfo
{
public:
    CProductInfo() = default;
    CProductInfo(std::string id, QString name, bool bSignalList, bool bFileList)
        : m_strId(std::move(id)), m_strName(std::move(name)), m_bSignalList(bSignalList), m_bFileList(bFileList)
    {
    }

    const std::string& getId() const { return m_strId; }
    const QString& getName() const { return m_strName; }
    bool hasSignalList() const { return m_bSignalList; }
    bool hasFileList() const { return m_bFileList; }

private:
    std::string m_strId;
    QString m_strName;
    bool m_bSignalList = false;
    bool m_bFileList = false;
};

} // namespace WN
