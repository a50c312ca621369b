/*
 * Checks low-level helpers: the clock, checksums, singleton stores, the log centre, text
 * conversion, file reading, version text and the placing of pop-ups. Much of this is process-wide
 * state, so the tests that install a test clock, switch the log centre or replace the system
 * information command put it back before they end. The logging tests share one path: a log macro
 * hands a line to the log centre, which passes the finished text to a capture object or a sink. In
 * asynchronous mode flush() has to come before the captured lines are read.
 */
#include "bson/Bson.h"
#include "commonhelper/AppInfo.h"
#include "commonhelper/StringConvert.h"
#include "uiutility/ScreenPoint.h"
#include "utils/Clock.h"
#include "utils/Crc64.h"
#include "utils/FileHelper.h"
#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include "support/LogCapture.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Test clocks nest: one takes over clockMSec() for its own scope and hands it back when destroyed.
// The inner clock starts at its default of 1.0e6 and can be set back to 3.0 without touching the
// outer one, which still stands at 500.0 + 149.5 = 649.5 afterwards. These values have exact
// binary forms, so EXPECT_EQ works on them.
TEST(Clock, SteadyMillisecondsUnlessATestClockStands)
{
    const double before = utils::clockMSec();
    EXPECT_GE(utils::clockMSec(), before);
    {
        utils::CTestClock outer(500.0);
        EXPECT_EQ(utils::clockMSec(), 500.0);
        outer.advance(149.5);
        EXPECT_EQ(utils::clockMSec(), 649.5);
        {
            utils::CTestClock inner;
            EXPECT_EQ(utils::clockMSec(), 1.0e6);
            inner.set(3.0);
            EXPECT_EQ(utils::clockMSec(), 3.0);
        }
        EXPECT_EQ(utils::clockMSec(), 649.5) << "the outer clock is back";
    }
    EXPECT_GE(utils::clockMSec(), before) << "the steady clock is back";
}

TEST(Crc64, PublishedCheckValueAndChaining)
{
    EXPECT_EQ(crc64(0, "123456789", 9), 0x995DC9BBDF1939FAULL);
    EXPECT_EQ(crc64(0, "", 0), 0u);
    // The first argument carries the running checksum, so data can be fed in pieces: the result
    // for the four bytes "1234" goes into the call for the five bytes "56789" and must equal one
    // call over all nine.
    EXPECT_EQ(crc64(crc64(0, "1234", 4), "56789", 5), crc64(0, "123456789", 9));
}

TEST(Hash, StableAndSpreads)
{
    EXPECT_EQ(utils::hash(std::string("SH600000")), utils::hash(std::string("SH600000")));
    EXPECT_NE(utils::hash(std::string("SH600000")), utils::hash(std::string("SH600001")));
    EXPECT_EQ(utils::hash(std::string("")), 0xcbf29ce484222325ULL);
}

// The counters are static and run on for the whole process, so another test that built a CCounted
// would shift the totals expected below.
struct CCounted {
    CCounted() { ++s_nCreated; }
    ~CCounted() { ++s_nDestroyed; }
    int m_iValue = 1;
    static inline int s_nCreated = 0;
    static inline int s_nDestroyed = 0;
};

TEST(Singleton, CreatesOnceAndCanBeReplacedOrReset)
{
    CCounted* first = utils::CSingletonT<CCounted>::instance();
    EXPECT_EQ(first, utils::CSingletonT<CCounted>::instance());
    EXPECT_EQ(CCounted::s_nCreated, 1);

    auto* replacement = new CCounted;
    replacement->m_iValue = 2;
    // The stored object is destroyed as the replacement goes in, so the pointer in first must not
    // be used from here on.
    utils::CSingletonT<CCounted>::setInstance(replacement);
    EXPECT_EQ(CCounted::s_nDestroyed, 1);
    EXPECT_EQ(utils::CSingletonT<CCounted>::instance()->m_iValue, 2);

    // The store is left empty, and the next instance() builds a fresh object: m_iValue is back at
    // its initial 1, not the replacement's 2.
    utils::CSingletonT<CCounted>::reset();
    EXPECT_EQ(utils::CSingletonT<CCounted>::instance()->m_iValue, 1);
    // The manual store is a separate one.
    EXPECT_FALSE(utils::CManualSingletonT<CCounted>::exists());
    EXPECT_NE(utils::CManualSingletonT<CCounted>::instance(), utils::CSingletonT<CCounted>::instance());
    utils::CManualSingletonT<CCounted>::destroy();
    EXPECT_FALSE(utils::CManualSingletonT<CCounted>::exists());
}

// Counts before it sleeps, so a second thread entering the constructor would show up in s_nBuilt.
// The 5 ms hold the first construction open, which gives the other threads time to ask for the
// instance while it is unfinished.
struct CSlowToBuild {
    CSlowToBuild()
    {
        ++s_nBuilt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static inline std::atomic<int> s_nBuilt{0};
};

TEST(SingletonThreads, FirstUseFromManyThreadsBuildsOne)
{
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread writes only its own slot and the vector never
    // reallocates, so no lock is needed.
    std::vector<CSlowToBuild*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = utils::CSingletonT<CSlowToBuild>::instance(); });
    // Joining first makes the writes to seen visible to this thread before they are compared.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(CSlowToBuild::s_nBuilt.load(), 1);
    for (auto* p : seen)
        EXPECT_EQ(p, seen.front());
}

// Captures finished lines for one test and restores the log centre after it.
class LogCapture : public ::testing::Test
{
protected:
    // Both switches belong to the one log centre and not to this fixture, so a test that leaves
    // them changed would alter the lines of the next one.
    void TearDown() override
    {
        utils::CLogCenter::instance()->setAsync(false);
        utils::CLogCenter::setLogEnabled(true);
    }
    std::vector<std::pair<int, std::string>> lines() const { return m_capture.lines(); }
    wntest::CLogCapture m_capture;
};

namespace probe {
// One method per kind of log line. The names matter, because the tests compare the qualified
// function name in the output; that text begins at probe:: although the namespace sits inside an
// unnamed one.
struct CWidgetProbe {
    void warnAbout(const std::string& key) const { GQ_LOG_WARN(this, "unknown key {}", key); }
    void debugOnly() const { GQ_LOG_DEBUG(this, "never built {}", 1); }
    void functionLine(const std::string& error) const { GQ_LOG_FUNCTION(utils::LogWarn, "[{}] parse failed", error); }
    void bareLine(int id) const { GQ_LOG_BARE(utils::LogWarn, "[tag] [cmd|{}] failed", id); }
};
} // namespace probe

TEST_F(LogCapture, LineCarriesAddressAndQualifiedFunction)
{
    probe::CWidgetProbe p;
    p.warnAbout("clr_missing");
    auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, utils::LogWarn);
    EXPECT_EQ(got[0].second, fmt::format("[{}] [probe::CWidgetProbe::warnAbout] unknown key clr_missing",
                                         static_cast<const void*>(&p)));
}

TEST_F(LogCapture, NothingIsBuiltBelowTheLevelOrWhenDisabled)
{
    // The two calls are dropped for different reasons: the first by its level, the second, which
    // would pass the level, by the global switch.
    probe::CWidgetProbe p;
    p.debugOnly(); // the default level is WARN
    utils::CLogCenter::setLogEnabled(false);
    p.warnAbout("x");
    EXPECT_TRUE(lines().empty());
}

TEST_F(LogCapture, AsyncLinesStartWithThreadTimeAndFunction)
{
    utils::CLogCenter::instance()->setAsync(true);
    utils::setThreadName("gui");
    probe::CWidgetProbe p;
    p.warnAbout("k");
    // Lines are finished away from the call in this mode; without the flush, lines() could be read
    // before the line arrives.
    utils::CLogCenter::instance()->flush();
    auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    // rfind with position 0 tests only the start of the text, so this reads "begins with". The
    // time that follows differs from run to run, which is why the line is checked in parts and not
    // as a whole.
    EXPECT_EQ(got[0].second.rfind("[gui] [", 0), 0u) << got[0].second;
    EXPECT_NE(got[0].second.find("] [probe::CWidgetProbe::warnAbout] ["), std::string::npos) << got[0].second;
}

TEST_F(LogCapture, LinesWithoutTheObjectOrBareInBothModes)
{
    probe::CWidgetProbe p;
    p.functionLine("no field");
    p.bareLine(7);
    auto got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(int(utils::LogWarn), std::string("[probe::CWidgetProbe::functionLine] [no field] parse failed")));
    EXPECT_EQ(got[1], std::make_pair(int(utils::LogWarn), std::string("[tag] [cmd|7] failed")));

    // Drops the two lines from the first half, so that the indexes and the size of 2 below count
    // asynchronous lines only.
    m_capture.clear();
    utils::CLogCenter::instance()->setAsync(true);
    utils::setThreadName("gui");
    p.functionLine("no field");
    p.bareLine(8);
    utils::CLogCenter::instance()->flush();
    got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].second.rfind("[gui] [", 0), 0u) << got[0].second;
    const std::string tail = "] [probe::CWidgetProbe::functionLine] [no field] parse failed";
    // Guards the subtraction below: with a line shorter than the tail the unsigned difference
    // would wrap round and substr would throw.
    ASSERT_GT(got[0].second.size(), tail.size());
    EXPECT_EQ(got[0].second.substr(got[0].second.size() - tail.size()), tail) << got[0].second;
    EXPECT_EQ(got[0].second.find("0x"), std::string::npos) << "no object address: " << got[0].second;
    // A bare line gets no thread, time or function in either mode; only the caller's own text
    // comes out.
    EXPECT_EQ(got[1].second, "[tag] [cmd|8] failed");

    m_capture.clear();
    utils::CLogCenter::setLogEnabled(false);
    p.functionLine("x");
    p.bareLine(9);
    EXPECT_TRUE(lines().empty());
}

TEST(QualifiedFunctionName, StripsReturnTypeParametersAndQualifiers)
{
    // Each case blocks a simple way of cutting the text. The map return type has a space inside
    // its angle brackets, T<A, B> has one that must stay in the name, main has no scope at all,
    // and operator() has a pair of parentheses before the one that opens the parameters.
    struct Case {
        const char* pretty;
        const char* expected;
    } cases[] = {
        {"virtual bool QY::CFoo::handleEvent(int, int, int, QString, void*)", "QY::CFoo::handleEvent"},
        {"void WN::CBar::paint() const", "WN::CBar::paint"},
        {"static std::map<int, int> ns::T<A, B>::make(int)", "ns::T<A, B>::make"},
        {"int main()", "main"},
        {"bool ns::C::operator()(int)", "ns::C::operator()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils::qualifiedFunctionName(c.pretty), c.expected);
}

TEST(LogCenterThreads, AsyncLoggingFromManyThreads)
{
    std::atomic<int> seen{0};
    auto* center = utils::CLogCenter::instance();
    // The sink holds a reference to the local counter, so it has to be removed before this test
    // returns.
    const int sink = center->addSink([&seen](int, const std::string&) { ++seen; });
    center->setAsync(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                GQ_LOG_WARN(nullptr, "line {}", i);
        });
    for (auto& t : threads)
        t.join();
    // The order matters: the threads are joined, so no further line can come; the flush delivers
    // what is pending; only then does the sink go. The total is 4 threads x 50 lines = 200.
    center->flush();
    center->setAsync(false);
    center->removeSink(sink);
    EXPECT_EQ(seen.load(), 200);
}

TEST(StringConvert, Utf8AndGbk)
{
    EXPECT_EQ(QY::sToQs("非法值"), QString::fromUtf8("非法值"));
    // "中文" in GBK.
    const std::string gbk("\xD6\xD0\xCE\xC4");
    // Each character takes two bytes in GBK, so four bytes must give two characters.
    EXPECT_EQ(QY::sToQsGBK(gbk), QString::fromUtf8("中文"));
    EXPECT_TRUE(QY::sToQs("").isEmpty());
}

TEST(Bson, ConsentRecordRoundTrips)
{
    bson::BSONObjBuilder builder;
    builder.append("agreed", true);
    const bson::BSONObj obj = builder.obj();
    // Only a bare pointer is passed, without a length, so the size has to come from the bytes
    // themselves. By the BSON format that is 4 for the length, 1 for the type, 7 for "agreed" with
    // its zero, 1 for the value and 1 for the end: 14 bytes.
    const bson::BSONObj copy(obj.objdata());
    EXPECT_TRUE(copy.getBoolField("agreed"));
    EXPECT_EQ(copy.objsize(), obj.objsize());
}

} // namespace

TEST(FileHelper, ReadsWholeFilesByteForByteAndFailsOnWhatIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // The CR LF pair and the two high bytes would reveal a read that translates line ends or
    // decodes text.
    const QByteArray bytes("a\0b\r\n\xd6\xd0", 7);
    QFile file(dir.filePath(QStringLiteral("许可 info.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Starts with other text, so that the comparison also proves the old content is replaced and
    // not appended to.
    std::string out = "old";
    EXPECT_TRUE(utils::FileHelper::open(file.fileName().toLocal8Bit().toStdString(), out));
    EXPECT_EQ(out, bytes.toStdString());
    struct STCase {
        const char* what;
        std::string path;
    };
    const STCase cases[] = {
        {"a missing file", dir.filePath(QStringLiteral("missing.txt")).toLocal8Bit().toStdString()},
        {"a folder", dir.path().toLocal8Bit().toStdString()},
        {"an empty path", ""},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for every case: a failed read has to clear the output, not leave the
        // previous content in it.
        out = "old";
        EXPECT_FALSE(utils::FileHelper::open(c.path, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(AppInfo, VersionTextAndSystemInformationCommand)
{
    struct STCase {
        const char* what;
        QString configured;
        QString shown;
    };
    // Only a missing prefix is added. The second case also shows that outer spaces go and that a
    // lower-case v keeps its case.
    const STCase cases[] = {
        {"digits get a V", QStringLiteral("3.2.1.1024"), QStringLiteral("V3.2.1.1024")},
        {"a V stays one", QStringLiteral(" v3.2 "), QStringLiteral("v3.2")},
        {"nothing stays nothing", QString(), QString()},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QY::version(c.configured), c.shown);
    }
    // Taken before the override, to have something to compare with when it is lifted at the end.
    const QY::STCommand standard = QY::getSysInfoCmd();
    EXPECT_FALSE(standard.strProgram.isEmpty());
    EXPECT_FALSE(standard.strProgram.contains(QLatin1Char(' '))) << "a program, not a command line";
    QY::setSysInfoCmd({QStringLiteral("hardinfo"), {QStringLiteral("-r")}});
    EXPECT_EQ(QY::getSysInfoCmd().strProgram, QStringLiteral("hardinfo"));
    EXPECT_EQ(QY::getSysInfoCmd().lstArguments, QStringList{QStringLiteral("-r")});
    // An empty command lifts the override and brings the standard one back, which also leaves the
    // shared setting as the test found it.
    QY::setSysInfoCmd({});
    EXPECT_EQ(QY::getSysInfoCmd().strProgram, standard.strProgram);
}

// QRect::right() and bottom() are the last pixels inside, hence the + 1 in the expected values.
// With an area of 800 x 600 at (0, 0), the point (789, 589) and a size of 100 x 50 must give (800
// - 100, 600 - 50) = (700, 550). When the pop-up is larger than the area, both edges cannot fit
// and the top-left wins.
TEST(ScreenPoint, MovesAPopUpInsideTheAvailableArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const struct {
        const char* what;
        QPoint point;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"inside stays", area.topLeft() + QPoint(10, 20), {100, 50}, area.topLeft() + QPoint(10, 20)},
        {"past the right and bottom moves back", area.bottomRight() - QPoint(10, 10), {100, 50},
         QPoint(area.right() + 1 - 100, area.bottom() + 1 - 50)},
        {"left of and above the screen moves in", area.topLeft() - QPoint(30, 40), {100, 50}, area.topLeft()},
        {"larger than the screen keeps the top-left", area.topLeft() + QPoint(5, 5),
         area.size() + QSize(200, 200), area.topLeft()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QY::ptInsideScreen(c.point, screen, c.size.width(), c.size.height()), c.expected);
        // Without a screen the function has to find one itself and reach the same answer, even for
        // the point that lies outside this area.
        EXPECT_EQ(QY::ptInsideScreen(c.point, nullptr, c.size.width(), c.size.height()), c.expected);
    }
}
