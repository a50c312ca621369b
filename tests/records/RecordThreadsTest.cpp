/*
 * Stress-tests records that several threads use at once with no lock of the tests' own. In two of
 * the tests, three readers loop until an atomic flag stops them and count every unexpected value,
 * while the main thread writes, then stops and joins them before it asserts. The remaining test
 * starts two writers against each other behind a spin barrier. The scheduler picks the
 * interleavings, so a pass shows only that no bad one came up in that run.
 */
#include "RecordTestSchema.h"

#include "dynamicrecord/DynamicData.h"
#include "traderstruct/TraderRecords.h"
#include "utils/Crc64.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Readers on several threads while one thread writes: every read is one of
// the values written, never a mix of two.
TEST(RecordThreads, ReadersNeverSeeATornValue)
{
    ASSERT_TRUE(wntest::loadTestSchema().isEmpty());
    auto record = boost::make_shared<gqservice::CDynamicData>(990);
    // The halves of these doubles differ in their bits, so a mix of the two equals neither. The
    // exact comparison also needs getDouble to return the value unrounded, although 99003 declares
    // precision 3.
    const double first = 1.0000000001;
    const double second = -98765.4321;
    const std::string shortText = "a";
    const std::string longText(200, 'z');
    // Every field the readers check is set before they start, because an unset one would count as
    // bad. Field 99009 stays unset, which leaves the second part of the key empty: "1|".
    record->setData(99003, first);
    record->setData(99004, shortText);
    record->setData(99002, 1LL);
    record->setData(99000, 1);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    // The readers capture locals by reference, so no fatal assertion may leave the test before the
    // joins; destroying a joinable thread terminates the program.
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                // Each field is judged alone. The writer sets them one after another, so a reader
                // may rightly see a new price beside an old text.
                const double d = record->getDouble(99003);
                if (d != first && d != second)
                    ++bad;
                const std::string s = record->getString(99004);
                if (s != shortText && s != longText)
                    ++bad;
                // -(1LL << 40) is 0xFFFFFF0000000000, so joining half of it with half of 1 gives 0
                // or 0xFFFFFF0000000001, and both count as bad.
                const long long n = record->getLong(99002);
                if (n != 1 && n != -(1LL << 40))
                    ++bad;
                // The key's hash always matches some key the record had.
                const std::string key = record->getKey();
                if (key != "1|" && key != "2|")
                    ++bad;
            }
        });
    }
    for (int round = 0; round < 20000; ++round) {
        const bool odd = round % 2;
        record->setData(99003, odd ? second : first);
        record->setData(99004, odd ? longText : shortText);
        record->setData(99002, odd ? -(1LL << 40) : 1LL);
        record->setData(99000, odd ? 2 : 1);
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
    // Compared only once writing has ended, since the key could change between the two calls.
    // Round 19999 is odd, so the key is then "2|".
    EXPECT_EQ(record->getHashKey(0), utils::hash(record->getKey()));
}

// Two threads nesting a into b and b into a at the same moment: one of them
// wins, never both (that would make a ring).
TEST(RecordThreads, CrossNestingAtOnceNeverMakesARing)
{
    ASSERT_TRUE(wntest::loadTestSchema().isEmpty());
    int both = 0;
    for (int round = 0; round < 300; ++round) {
        const auto a = boost::make_shared<gqservice::CDynamicData>(994);
        const auto b = boost::make_shared<gqservice::CDynamicData>(994);
        // Made anew each round, because the barrier counts up to 2 and is never reset.
        std::atomic<int> ready{0};
        bool bIntoA = false;
        bool bIntoB = false;
        auto nest = [&ready](const boost::shared_ptr<gqservice::CDynamicData>& holder,
                             const boost::shared_ptr<gqservice::CDynamicData>& held, bool& bDone) {
            ++ready;
            // Holds the first thread until the second arrives; otherwise one setData could often
            // finish before the other thread had started.
            while (ready.load() < 2) {
            }
            // The result tells whether the nesting was accepted. Each thread writes its own plain
            // bool, which is read only after both joins.
            bDone = holder->setData(99401, boost::shared_ptr<gqservice::IData>(held));
        };
        std::thread first(nest, a, b, std::ref(bIntoA));
        std::thread second(nest, b, a, std::ref(bIntoB));
        first.join();
        second.join();
        // Refusing both nestings would avoid a ring too, but it counts as a failure here.
        EXPECT_TRUE(bIntoA || bIntoB) << round;
        both += bIntoA && bIntoB ? 1 : 0;
        // Break whatever was made, so that the records can go.
        a->setData(99401, boost::shared_ptr<gqservice::IData>());
        b->setData(99401, boost::shared_ptr<gqservice::IData>());
    }
    EXPECT_EQ(both, 0);
}

// A key made of a nested record's key, read while the nested key and the
// nested record itself change: every read is a whole key the record had,
// and the last one is current.
TEST(RecordThreads, NestedKeyChangesReachReadersWhole)
{
    auto first = boost::make_shared<gqservice::CAccountInfo>();
    first->setData(gqservice::CAccountInfo::FieldAccountKey, "A");
    auto second = boost::make_shared<gqservice::CAccountInfo>();
    second->setData(gqservice::CAccountInfo::FieldAccountKey, "C");
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(first));
    order->setData(gqservice::COrderDetail::FieldOrderNo, "1");

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string key = order->getKey();
                if (key != "A|1" && key != "B|1" && key != "C|1" && key != "D|1")
                    ++bad;
                // This second call may already see a later key than the one just read, so the hash
                // is checked against all four keys.
                const std::uint64_t hash = order->getHashKey(0);
                if (hash != utils::hash("A|1") && hash != utils::hash("B|1") && hash != utils::hash("C|1")
                    && hash != utils::hash("D|1"))
                    ++bad;
            }
        });
    }
    for (int round = 0; round < 5000; ++round) {
        const bool odd = round % 2;
        first->setData(gqservice::CAccountInfo::FieldAccountKey, odd ? "B" : "A");
        second->setData(gqservice::CAccountInfo::FieldAccountKey, odd ? "D" : "C");
        // Rounds 0 to 3 end with the keys "C|1", "B|1", "A|1" and "D|1". Both accounts change
        // every round, so the one nested next may have got its new key while the order did not
        // hold it.
        order->setData(gqservice::COrderDetail::FieldAccount,
                       boost::shared_ptr<gqservice::IData>(round % 3 ? first : second));
    }
    // Fixes the final state whatever the loop count; round 4999 already ends with the first
    // account nested and keyed "B".
    first->setData(gqservice::CAccountInfo::FieldAccountKey, "B");
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(first));
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(order->getKey(), "B|1");
    EXPECT_EQ(order->getHashKey(0), utils::hash(std::string("B|1")));
}

} // namespace
