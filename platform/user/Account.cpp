/*
 * Stores what identifies an account in the fields of the inherited record, where code that knows
 * only CAccountInfo can read it, and converts it to Qt strings on request.
 */
#include "user/Account.h"

#include "commonhelper/StringConvert.h"
#include "traderservice/TraderHelpers.h"

namespace WN {

CAccount::CAccount(const std::string& key, const QString& displayId, const QString& name,
                   gqservice::EKVBrokerType brokerType)
{
    setData(FieldAccountKey, key);
    setData(FieldAccountNumber, displayId.toStdString());
    setData(FieldAccountName, name.toStdString());
    setData(FieldBrokerType, static_cast<int>(brokerType));
}

QString CAccount::getDisplayId() const
{
    return QY::sToQs(accountNumber());
}

QString CAccount::getName() const
{
    return QY::sToQs(accountName());
}

QString accountDisplayIDQs(const gqservice::CAccountInfo& account)
{
    const std::string number = gqservice::accountDisplayID(account);
    const std::string name = account.accountName();
    if (name.empty())
        return QY::sToQs(number);
    // The two-argument arg fills both places in one pass, so a "%1" inside the number or name
    // stays as it is.
    return QStringLiteral("%1(%2)").arg(QY::sToQs(number), QY::sToQs(name));
}

} // namespace WN
