#include "user/Account.h"

#include "commonhelper/StringConvert.h"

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
    std::string number = account.accountNumber();
    if (number.empty())
        number = account.getKey();
    const std::string name = account.accountName();
    if (name.empty())
        return QY::sToQs(number);
    return QStringLiteral("%1(%2)").arg(QY::sToQs(number), QY::sToQs(name));
}

} // namespace WN
