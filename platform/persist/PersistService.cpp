#include "persist/PersistService.h"

#include "utils/LogCenter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace persist {

CPersistService* CPersistService::instance()
{
    static CPersistService s_service;
    return &s_service;
}

bool CPersistService::isValidName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    for (const char c : name) {
        const bool bOk = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
        if (!bOk)
            return false;
    }
    return true;
}

QString CPersistService::filePath(const std::string& store, const std::string& key) const
{
    return m_strFolder + QLatin1Char('/') + QString::fromStdString(store) + QLatin1Char('/') +
           QString::fromStdString(key) + QStringLiteral(".bson");
}

bson::BSONObj CPersistService::readData(const std::string& store, const std::string& key)
{
    if (!isValidName(store) || !isValidName(key)) {
        GQ_LOG_WARN(this, "persisted record refused: bad store or key name \"{}\" / \"{}\"", store, key);
        return bson::BSONObj();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapRecords.find(std::make_pair(store, key));
    if (it != m_mapRecords.end())
        return it->second;
    if (m_strFolder.isEmpty())
        return bson::BSONObj();
    QFile file(filePath(store, key));
    if (!file.open(QIODevice::ReadOnly))
        return bson::BSONObj();
    const QByteArray bytes = file.readAll();
    // A record's first four bytes hold its own length; anything else is not one of ours.
    if (bytes.size() < 5) {
        GQ_LOG_WARN(this, "persisted record {} is damaged: ignored", file.fileName().toStdString());
        return bson::BSONObj();
    }
    const qint32 iLength = static_cast<qint32>(static_cast<quint8>(bytes[0]) | static_cast<quint8>(bytes[1]) << 8 |
                                               static_cast<quint8>(bytes[2]) << 16 |
                                               static_cast<quint32>(static_cast<quint8>(bytes[3])) << 24);
    if (iLength != bytes.size() || bytes.back() != '\0') {
        GQ_LOG_WARN(this, "persisted record {} is damaged: ignored", file.fileName().toStdString());
        return bson::BSONObj();
    }
    const bson::BSONObj obj = bson::BSONObj(bytes.constData()).getOwned();
    m_mapRecords[std::make_pair(store, key)] = obj;
    return obj;
}

void CPersistService::asyncWriteData(const std::string& store, const std::string& key, const bson::BSONObj& obj,
                                     bool bFlush)
{
    Q_UNUSED(bFlush);
    if (!isValidName(store) || !isValidName(key)) {
        GQ_LOG_WARN(this, "persisted record refused: bad store or key name \"{}\" / \"{}\"", store, key);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapRecords[std::make_pair(store, key)] = obj.getOwned();
    if (m_strFolder.isEmpty())
        return;
    if (!QDir().mkpath(m_strFolder + QLatin1Char('/') + QString::fromStdString(store))) {
        GQ_LOG_WARN(this, "persisted record {}/{} kept in memory only: cannot make its folder", store, key);
        return;
    }
    QSaveFile file(filePath(store, key));
    if (!file.open(QIODevice::WriteOnly) || file.write(obj.objdata(), obj.objsize()) != obj.objsize() ||
        !file.commit())
        GQ_LOG_WARN(this, "persisted record {}/{} kept in memory only: cannot write its file", store, key);
}

void CPersistService::setStorageFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strFolder = folder;
}

QString CPersistService::storageFolder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strFolder;
}

void CPersistService::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapRecords.clear();
}

} // namespace persist
