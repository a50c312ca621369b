#pragma once
// The user's accounts and account groups as the user library holds them. The
// user configuration builds them when it loads and never changes one
// afterwards (a reload makes new ones), so a pointer handed out may be read
// from any thread; callers must not change them either.

#include "traderservice/TraderTypes.h"
#include "traderstruct/Product.h"
#include "traderstruct/TraderRecords.h"
#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace WN {

// One trading account of the user: the trading service's account record
// (key, number, name and kind as its fields) with what the user's settings
// add to it.
class WNPLATFORM_EXPORT CAccount : public gqservice::CAccountInfo
{
public:
    CAccount(const std::string& key, const QString& displayId, const QString& name,
             gqservice::EKVBrokerType brokerType);

    QString getKeyQs() const { return QString::fromStdString(getKey()); }
    // The account number as the user knows it.
    QString getDisplayId() const;
    QString getName() const;
    gqservice::EKVBrokerType getBrokerType() const { return static_cast<gqservice::EKVBrokerType>(brokerType()); }
    // The product the account trades for; empty when none.
    const std::string& getProductId() const { return m_strProductId; }
    // Names of the groups that list the account, in the configuration's order.
    const QStringList& getGroupNames() const { return m_lstGroupNames; }
    // Whether the settings list the account among the Shenzhen-Hong Kong
    // connect accounts as well (see CUserConfig::isNeedTranslateSgtAcc).
    bool isSgtTranslated() const { return m_bSgtTranslated; }

    // Set while the configuration builds the account, before anyone sees it.
    void setProductId(const std::string& productId) { m_strProductId = productId; }
    void setGroupNames(const QStringList& names) { m_lstGroupNames = names; }
    void setSgtTranslated(bool bOn) { m_bSgtTranslated = bOn; }

private:
    std::string m_strProductId;
    QStringList m_lstGroupNames;
    bool m_bSgtTranslated = false;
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

// What the account combo box and other pickers show for an account: its
// number and, where it has one, its name in brackets ("0010012345(稳健增长1号)");
// an account without a number shows its key in its place.
WNPLATFORM_EXPORT QString accountDisplayIDQs(const gqservice::CAccountInfo& account);

} // namespace WN
