/*
 * Keeps small BSON records in a map that answers reads at once, and passes their bytes through a
 * queue to one worker thread, which puts them in memory or in files. A write changes the map and
 * joins the queue under the same lock, so a later read sees it before it has landed. The worker
 * lets go of the lock while it touches the disk and marks itself busy meanwhile, so waiting for it
 * takes both an empty queue and an idle worker. The first write starts the worker; the destructor
 * joins it.
 */
#include "persist/PersistService.h"

#include "utils/LogCenter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace persist {
namespace {

// A whole BSON document: its first four bytes hold its own length, the last is 0.
bool isWholeDocument(const QByteArray& bytes)
{
    // Four length bytes and the closing zero make five the smallest document; the test also keeps
    // the indexing below in range.
    if (bytes.size() < 5)
        return false;
    // Little-endian. Each byte passes through quint8 because char may be signed: a length of 200
    // starts with 0xC8, which would otherwise widen to -56 and spoil the upper bits.
    const qint32 iLength = static_cast<qint32>(static_cast<quint8>(bytes[0]) | static_cast<quint8>(bytes[1]) << 8 |
                                               static_cast<quint8>(bytes[2]) << 16 |
                                               static_cast<quint32>(static_cast<quint8>(bytes[3])) << 24);
    // A cut-off file, one with bytes appended and one with a negative length all fail the
    // comparison.
    return iLength == bytes.size() && bytes.back() == '\0';
}

} // namespace

CPersistService* CPersistService::instance()
{
    static CPersistService s_service;
    return &s_service;
}

CPersistService::~CPersistService()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so that the worker cannot miss it between testing its condition and
        // falling asleep.
        m_bStop = true;
    }
    m_cvWork.notify_all();
    // The worker empties the queue before it ends: no write is lost at exit.
    if (m_thread.joinable())
        m_thread.join();
}

bool CPersistService::isValidName(const std::string& name)
{
    // Refusing a leading dot rules out "." and ".."; as no separator passes the loop below either,
    // a name stays a single path component.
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

QString CPersistService::filePath(const QString& folder, const Key& key)
{
    // Folder "/data" with the key ("ui", "tips") gives "/data/ui/tips.bson".
    return folder + QLatin1Char('/') + QString::fromStdString(key.first) + QLatin1Char('/') +
           QString::fromStdString(key.second) + QStringLiteral(".bson");
}

QByteArray CPersistService::readStoredLocked(const Key& key) const
{
    if (m_strFolder.isEmpty()) {
        const auto it = m_mapMemoryStorage.find(key);
        return it == m_mapMemoryStorage.end() ? QByteArray() : it->second;
    }
    QFile file(filePath(m_strFolder, key));
    // A file that cannot be opened, for whatever reason, reads like a record that does not exist.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bson::BSONObj CPersistService::readData(const std::string& store, const std::string& key)
{
    if (!isValidName(store) || !isValidName(key)) {
        GQ_LOG_WARN(this, "persisted record refused: bad store or key name \"{}\" / \"{}\"", store, key);
        return bson::BSONObj();
    }
    const Key recordKey(store, key);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The map comes first because it may be ahead of the storage: a write still in the queue is
    // found only here.
    const auto it = m_mapRecords.find(recordKey);
    if (it != m_mapRecords.end())
        return it->second;
    const QByteArray bytes = readStoredLocked(recordKey);
    // A miss is not remembered, so the next call for the same record asks the storage again.
    if (bytes.isEmpty())
        return bson::BSONObj();
    if (!isWholeDocument(bytes)) {
        GQ_LOG_WARN(this, "persisted record {}/{} is damaged: ignored", store, key);
        return bson::BSONObj();
    }
    // The object built on constData only points into bytes, which ends with this call; getOwned
    // gives it a buffer of its own.
    const bson::BSONObj obj = bson::BSONObj(bytes.constData()).getOwned();
    m_mapRecords[recordKey] = obj;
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
    const Key recordKey(store, key);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Map and queue change under one lock, so when two threads write the same record, the
        // value that stays in the map is also the one that lands last.
        m_mapRecords[recordKey] = obj.getOwned();
        // The folder is copied now: a later setStorageFolder does not redirect this write.
        m_lstQueue.push_back({m_strFolder, recordKey, QByteArray(obj.objdata(), obj.objsize())});
        // Tested under the lock, so two first writers cannot both start a thread. The new thread
        // blocks on the mutex until this scope ends.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_cvWork.notify_one();
}

void CPersistService::run()
{
    utils::setThreadName("persist");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cvWork.wait(lock, [this] { return m_bStop || !m_lstQueue.empty(); });
        // With m_bStop set and writes left, the wait returns and the loop carries on; only an
        // empty queue ends the thread.
        if (m_lstQueue.empty())
            return; // stopped, and nothing is left to write
        const STWrite write = std::move(m_lstQueue.front());
        m_lstQueue.pop_front();
        // Covers the time when the queue is already empty but its last write is still on the way
        // to the disk.
        m_bBusy = true;
        if (write.strFolder.isEmpty()) {
            // Done with the lock held, because readStoredLocked reads the same map.
            m_mapMemoryStorage[write.key] = write.bytes;
        } else {
            lock.unlock();
            store(write);
            lock.lock();
        }
        m_bBusy = false;
        if (m_lstQueue.empty())
            m_cvIdle.notify_all();
    }
}

// On the worker, unlocked.
void CPersistService::store(const STWrite& write)
{
    const std::string& store = write.key.first;
    const std::string& key = write.key.second;
    if (!QDir().mkpath(write.strFolder + QLatin1Char('/') + QString::fromStdString(store))) {
        GQ_LOG_WARN(this, "persisted record {}/{} kept in memory only: cannot make its folder", store, key);
        return;
    }
    // QSaveFile writes a temporary file and commit renames it over the target, so a failed write
    // leaves the earlier record file as it was.
    QSaveFile file(filePath(write.strFolder, write.key));
    if (!file.open(QIODevice::WriteOnly) || file.write(write.bytes) != write.bytes.size() || !file.commit())
        GQ_LOG_WARN(this, "persisted record {}/{} kept in memory only: cannot write its file", store, key);
}

void CPersistService::waitForWrites()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvIdle.wait(lock, [this] { return m_lstQueue.empty() && !m_bBusy; });
}

QByteArray CPersistService::storedBytes(const std::string& store, const std::string& key)
{
    waitForWrites();
    std::lock_guard<std::mutex> lock(m_mutex);
    return readStoredLocked(Key(store, key));
}

void CPersistService::setStorageFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Affects later writes and reads that reach the storage; a record in m_mapRecords still
    // answers from there.
    m_strFolder = folder;
}

QString CPersistService::storageFolder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strFolder;
}

void CPersistService::clear()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits here instead of calling waitForWrites, to hold the lock without a gap from the idle
    // moment to the clearing. A write slipping in between could land in the memory storage after
    // it was emptied.
    m_cvIdle.wait(lock, [this] { return m_lstQueue.empty() && !m_bBusy; });
    m_mapRecords.clear();
    m_mapMemoryStorage.clear();
}

} // namespace persist
