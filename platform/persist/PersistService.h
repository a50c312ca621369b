#pragma once
// The terminal's persistence service: small BSON records kept by store and
// key for the logged-in user (choices such as "do not remind me again").
//
// readData answers from the records the process knows, which a write
// updates at once, and otherwise from the storage. asyncWriteData hands the
// record's bytes to the service's own worker thread, which writes them into
// the storage: memory (the default), or once a folder is set
// (setStorageFolder) one file per record, "<folder>/<store>/<key>.bson".
// Writes land in the order they were made. Store and key name files, so
// only letters, digits, '_', '-' and '.' (not leading) are taken; a record
// under another name is refused (readData gives an empty object,
// asyncWriteData writes nothing) and a WARN line says so. A stored record
// that is not a whole BSON document reads as an empty object.
//
// Threads: any thread; one lock guards the records and the queue. For
// tests (and a host about to exit), waitForWrites blocks until every write
// made so far has landed, and storedBytes reads back what landed.

#include "bson/Bson.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace persist {

class WNPLATFORM_EXPORT CPersistService
{
public:
    static CPersistService* instance();

    // The record of store and key; an empty object when there is none.
    bson::BSONObj readData(const std::string& store, const std::string& key);
    // Replaces the record now and queues its write; bFlush asks the
    // terminal's service not to batch it (here every write goes at once).
    void asyncWriteData(const std::string& store, const std::string& key, const bson::BSONObj& obj, bool bFlush);

    // Where records are kept as files; an empty folder keeps them in memory
    // (the default). Writes queued before go where they were meant to; the
    // records already read stay.
    void setStorageFolder(const QString& folder);
    QString storageFolder() const;

    // Blocks until every write queued so far has landed in the storage.
    void waitForWrites();
    // After waitForWrites: the bytes the storage holds for store and key
    // (empty when none).
    QByteArray storedBytes(const std::string& store, const std::string& key);
    // Waits for the writes, then forgets every record the process knows and
    // the memory storage (not the files); for tests.
    void clear();

    static bool isValidName(const std::string& name);

    ~CPersistService();
    CPersistService(const CPersistService&) = delete;
    CPersistService& operator=(const CPersistService&) = delete;

private:
    using Key = std::pair<std::string, std::string>;
    struct STWrite {
        QString strFolder; // empty: the memory storage
        Key key;
        QByteArray bytes;
    };

    CPersistService() = default;
    static QString filePath(const QString& folder, const Key& key);
    // The bytes the storage holds; called with the lock held.
    QByteArray readStoredLocked(const Key& key) const;
    void store(const STWrite& write);
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::condition_variable m_cvIdle;
    std::deque<STWrite> m_lstQueue;
    std::thread m_thread;
    bool m_bBusy = false;
    bool m_bStop = false;
    QString m_strFolder;
    std::map<Key, bson::BSONObj> m_mapRecords;
    std::map<Key, QByteArray> m_mapMemoryStorage;
};

} // namespace persist
