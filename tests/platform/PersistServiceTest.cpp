// The persistence service and the user's hint choices kept in it.
#include "persist/PersistService.h"
#include "user/UserConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using persist::CPersistService;

bson::BSONObj flagRecord(bool bValue)
{
    bson::BSONObjBuilder builder;
    builder.append("agreed", bValue);
    return builder.obj();
}

// Points the process-wide persistence service at a new temporary folder for each test and detaches
// it afterwards. Both the service and the user configuration outlive a test, so they are emptied
// or reset here to keep records and hint flags from leaking into the next one.
class PersistService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Records of an earlier test go before the new folder is set, so that reads in this one
        // depend on its own folder.
        CPersistService::instance()->clear();
        CPersistService::instance()->setStorageFolder(m_dir.path());
    }
    void TearDown() override
    {
        // Must happen while the folder still exists: m_dir is destroyed after TearDown, and its
        // files go with it. An empty path means storage in memory.
        CPersistService::instance()->setStorageFolder(QString());
        CPersistService::instance()->clear();
        WN::getUserConfig()->resetToDefaults();
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PersistService, ARecordSurvivesTheMemoryThroughItsFile)
{
    CPersistService* service = CPersistService::instance();
    EXPECT_TRUE(service->readData("user", "consent").isEmpty());
    service->asyncWriteData("user", "consent", flagRecord(true), true);
    service->waitForWrites();
    EXPECT_TRUE(QFile::exists(m_dir.filePath("user/consent.bson")));
    // Drops the records held in memory, so the read that follows can only be answered from the
    // file.
    service->clear();
    const bson::BSONObj back = service->readData("user", "consent");
    ASSERT_TRUE(back.hasField("agreed"));
    EXPECT_TRUE(back.getField("agreed").booleanSafe());
    service->asyncWriteData("user", "consent", flagRecord(false), false);
    // No waitForWrites comes before this, yet the read below expects the new value. So clear()
    // must not lose a write that is still queued.
    service->clear();
    EXPECT_FALSE(service->readData("user", "consent").getField("agreed").booleanSafe());
}

TEST_F(PersistService, NamesThatWouldLeaveTheFolderAndDamagedFilesAreRefused)
{
    CPersistService* service = CPersistService::instance();
    struct STCase {
        const char* what;
        std::string store;
        std::string key;
    };
    // Each row has one bad name, either store or key. Both writing and reading must refuse it, the
    // read by giving an empty record.
    const STCase cases[] = {
        {"a parent folder as key", "user", "../escape"},
        {"a path as store", "a/b", "consent"},
        {"a hidden file", "user", ".consent"},
        {"an empty key", "user", ""},
        {"a blank in the key", "user", "my consent"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        service->asyncWriteData(c.store, c.key, flagRecord(true), true);
        EXPECT_TRUE(service->readData(c.store, c.key).isEmpty());
    }
    // Without waiting, a file written late by the worker could slip past the two checks below.
    service->waitForWrites();
    EXPECT_FALSE(QFile::exists(QDir(m_dir.path()).absoluteFilePath("../escape.bson")));
    // Catches what the line above cannot: "user/../escape" would end inside the folder itself. Not
    // even the store's subfolder may be created for a refused name.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // Made by hand, since the refused writes above have left no "user" folder to put the broken
    // files in.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("user")));
    // The second array needs its explicit length of 9 because it contains zero bytes, at which the
    // plain constructor would stop. The first, with two bytes, is too short even for the four-byte
    // length that opens a BSON document.
    for (const QByteArray& bytes : {QByteArray("ab"), QByteArray("\x20\0\0\0\x08x\0\x01\0", 9)}) {
        QFile file(m_dir.filePath("user/broken.bson"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Makes the service read the file again for each content instead of answering from memory.
        service->clear();
        EXPECT_TRUE(service->readData("user", "broken").isEmpty());
    }
}

TEST_F(PersistService, TheUsersHintChoicesAreKeptAndComeBackOverTheSettingsFile)
{
    WN::CUserConfig* config = WN::getUserConfig();
    const QByteArray settings = R"({"user": {"id": "wanglei01", "name": "王磊"},
        "hints": {"algorithm": true, "randVolume": false, "timeInterval": true}})";
    ASSERT_TRUE(config->loadFromData(settings));
    EXPECT_TRUE(config->shouldHintAlgorithm);
    EXPECT_FALSE(config->shouldHintRandVolume);
    EXPECT_TRUE(config->shouldHintKvAlgorithmHelpDialog) << "a flag the file leaves out is set";

    // The new values are the opposite of those in the settings, so after the second load it is
    // clear which source won.
    config->setShouldHintAlgorithm(false);
    config->setShouldHintRandVolume(true);
    CPersistService::instance()->waitForWrites();
    // The user id is part of the file name, which keeps the choices of different users apart.
    EXPECT_TRUE(QFile::exists(m_dir.filePath("user/hint_flags.wanglei01.bson")));

    // The next login reads the same settings file: the user's choices win.
    CPersistService::instance()->clear();
    // Together with clear() this stands in for a new process: flags and records are gone from
    // memory, and only the file can bring the choices back.
    config->resetToDefaults();
    ASSERT_TRUE(config->loadFromData(settings));
    EXPECT_FALSE(config->shouldHintAlgorithm);
    EXPECT_TRUE(config->shouldHintRandVolume);
    // The user left this flag alone, so it still has the value from the settings.
    EXPECT_TRUE(config->shouldHintTimeInterval);

    // Another user has choices of his own.
    ASSERT_TRUE(config->loadFromData(R"({"user": {"id": "li.na/02"}})"));
    // True by default, as these settings have no hints; the first user's false must not carry
    // over.
    EXPECT_TRUE(config->shouldHintAlgorithm);
    config->setShouldHintTimeInterval(false);
    CPersistService::instance()->waitForWrites();
    EXPECT_EQ(QDir(m_dir.filePath("user")).entryList(QDir::Files).size(), 2);
}

namespace {
// The same fixture for the suites that also run under ThreadSanitizer.
class PersistServiceThreads : public PersistService
{
};
} // namespace

// Writes land on the service's worker, in the order they were made, and a
// reader on any thread sees the newest record at once.
TEST_F(PersistServiceThreads, WritesLandInOrderInMemoryAndInFiles)
{
    CPersistService* service = CPersistService::instance();
    struct STCase {
        const char* what;
        bool bFiles;
    };
    // Memory has to come first. The check that writer0.bson is absent would fail if the pass with
    // files had already left one in the same folder.
    for (const STCase& c : {STCase{"memory", false}, STCase{"files", true}}) {
        SCOPED_TRACE(c.what);
        service->clear();
        service->setStorageFolder(c.bFiles ? m_dir.path() : QString());
        constexpr int kThreads = 4;
        constexpr int kWrites = 50;
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread writes to a key of its own, so no other writer can come between a write
            // and the read after it. The index is captured by value because the loop goes on
            // changing it.
            writers.emplace_back([service, t] {
                const std::string key = "writer" + std::to_string(t);
                for (int i = 0; i < kWrites; ++i) {
                    bson::BSONObjBuilder builder;
                    builder.append("n", i);
                    service->asyncWriteData("threads", key, builder.obj(), false);
                    EXPECT_EQ(service->readData("threads", key).getIntField("n"), i) << "read your own write";
                }
            });
        }
        // All writes must have been made before the stored bytes are looked at; otherwise a thread
        // might still have its last ones to go.
        for (std::thread& writer : writers)
            writer.join();
        for (int t = 0; t < kThreads; ++t) {
            const std::string key = "writer" + std::to_string(t);
            // Nothing waits for the worker between the joins and this call, so storedBytes must
            // itself account for queued writes. With 50 writes numbered from 0, the record has to
            // hold 49.
            const QByteArray bytes = service->storedBytes("threads", key);
            ASSERT_FALSE(bytes.isEmpty());
            // The BSON object is only a view of these bytes, so the array has to stay alive while
            // it is read.
            EXPECT_EQ(bson::BSONObj(bytes.constData()).getIntField("n"), kWrites - 1) << "the last write wins";
        }
        EXPECT_EQ(QFile::exists(m_dir.filePath("threads/writer0.bson")), c.bFiles);
        // What landed comes back once the process forgets its records.
        service->clear();
        const bson::BSONObj back = service->readData("threads", "writer3");
        if (c.bFiles)
            EXPECT_EQ(back.getIntField("n"), kWrites - 1);
        else
            EXPECT_TRUE(back.isEmpty()) << "the memory storage goes with clear()";
    }
}

TEST_F(PersistServiceThreads, AWriteGoesToTheFolderSetWhenItWasMade)
{
    CPersistService* service = CPersistService::instance();
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    service->asyncWriteData("user", "first", flagRecord(true), false);
    // The folder changes while the first write may still be queued. That write has to carry the
    // folder it was made with, since looking it up on the worker could send it to the new one.
    service->setStorageFolder(other.path());
    service->asyncWriteData("user", "second", flagRecord(true), false);
    // Needed before the four checks, because a missing file proves nothing while writes are
    // pending. Each record must be in its own folder and absent from the other.
    service->waitForWrites();
    EXPECT_TRUE(QFile::exists(m_dir.filePath("user/first.bson")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("user/second.bson")));
    EXPECT_TRUE(QFile::exists(QDir(other.path()).filePath("user/second.bson")));
    EXPECT_FALSE(QFile::exists(QDir(other.path()).filePath("user/first.bson")));
}
