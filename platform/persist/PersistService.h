#pragma once
// The terminal's persistence service: small BSON records kept by store and
// key for the logged-in user (choices such as "do not remind me again").
//
// Records live in memory for the process and, once a folder is set
// (setStorageFolder), also as one file per record, "<folder>/<store>/<key>.bson",
// read back on first use. Store and key name files, so only letters, digits,
// '_', '-' and '.' (not leading) are taken; a record under another name is
// refused (readData gives an empty object, asyncWriteData writes nothing)
// and a WARN line says so.
//
// Threads: any thread; one lock guards the records. "async" is the caller's
// promise not to wait for the outcome: this service writes at once.

#include "bson/Bson.h"
#include "utils/WnPlatformExport.h"

#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace persist {

class WNPLATFORM_EXPORT CPersistService
{
public:
    static CPersistService* instance();

    // The record of store and key; an empty object when there is none.
    bson::BSONObj readData(const std::string& store, const std::string& key);
    // Replaces the record; bFlush also writes its file now when a folder is
    // set (without it the file follows at the same moment here as well: the
    // flag only tells the terminal's service not to batch the write).
    void asyncWriteData(const std::string& store, const std::string& key, const bson::BSONObj& obj, bool bFlush);

    // Where records are kept as files; an empty folder keeps them in memory
    // only (the default). Records already read stay.
    void setStorageFolder(const QString& folder);
    QString storageFolder() const;
    // Forgets every record in memory (not the files); for tests.
    void clear();

    static bool isValidName(const std::string& name);

private:
    CPersistService() = default;
    QString filePath(const std::string& store, const std::string& key) const;

    mutable std::mutex m_mutex;
    QString m_strFolder;
    std::map<std::pair<std::string, std::string>, bson::BSONObj> m_mapRecords;
};

} // namespace persist
