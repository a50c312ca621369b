/*
 * Checks the dynamic records and the schema registry behind them. Schema text loaded into a
 * TypeManager defines kinds and fields, a CDynamicData takes its fields from its kind, and the
 * trader classes read named members from those same fields. Most tests make a record through the
 * fixture, write by field id, and read back values, keys or orderings. The schema merged in
 * SetUpTestSuite goes into the process-wide TypeManager that the tests share, so tests that load
 * further schemas build a registry of their own.
 */
#include "RecordTestSchema.h"

#include "dynamicrecord/DynamicData.h"
#include "dynamicrecord/TypeManager.h"
#include "traderstruct/TraderRecords.h"
#include "utils/Crc64.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using gqservice::CDynamicData;
using gqservice::FieldDes;
using gqservice::IData;
using gqservice::TypeManager;

namespace {

// The default kind 990 has a field for each value type tried here: int 99000, bool 99001, int64
// 99002, double 99003, text 99004 and nested record 99006. Kind 994 holds a text (99400) and
// another record of kind 994 (99401), which lets the tests build chains.
class Records : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, because records of kinds 990 and up have no
    // fields until this schema is merged. The streamed message is evaluated only on failure, so
    // the second call does not happen when the load succeeds.
    static void SetUpTestSuite() { ASSERT_TRUE(wntest::loadTestSchema().isEmpty()) << wntest::loadTestSchema().join("\n").toStdString(); }
    static boost::shared_ptr<CDynamicData> make(int kind = 990) { return boost::make_shared<CDynamicData>(kind); }
};

// The error list belongs to the shared registry and accumulates over loads, so one bad entry in
// any schema merged into it makes this test fail.
TEST_F(Records, ShippedSchemaLoadsWithoutProblemsAndNamesTheKindsTablesRead)
{
    // The test schema merged cleanly too (SetUpTestSuite); nothing else may
    // have reported a problem.
    EXPECT_TRUE(TypeManager::instance()->loadErrors().isEmpty())
        << TypeManager::instance()->loadErrors().join("\n").toStdString();
    for (int kind : {504, 538, 539, 542, 543, 544, 545, 546, 547, 864, 865, 867, 874, 876, 16336})
        EXPECT_TRUE(TypeManager::instance()->hasKind(kind)) << kind;
    const FieldDes* price = TypeManager::instance()->getFieldDes(54215);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->dataType(), gqservice::KV_DATA_DOUBLE);
    EXPECT_EQ(price->precision(), 3);
    // One field can carry several display names: the same descriptor gives a different Chinese
    // name for a futures account than for a stock account.
    EXPECT_EQ(TypeManager::instance()->getFieldChsNameByType(price, gqservice::KvTraderFuture), "报单价格");
    EXPECT_EQ(TypeManager::instance()->getFieldChsNameByType(price, gqservice::KvTraderStock), "委托价格");
    const FieldDes* account = TypeManager::instance()->getFieldDes(54201);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->iDataType(), 504);
}

// A missing value is not an error for the readers. Numbers give the largest value of the type
// asked for, text gives an empty string and a nested record gives a null pointer. A bool has no
// marker, so an unset bool cannot be told from a stored false through getBool.
TEST_F(Records, FieldsWithoutValueReadTheNoValueMarkers)
{
    const auto record = make();
    EXPECT_EQ(record->getInt(99000), INT_MAX);
    EXPECT_EQ(record->getLong(99002), LLONG_MAX);
    EXPECT_EQ(record->getDouble(99003), DBL_MAX);
    EXPECT_FALSE(record->getBool(99001));
    EXPECT_EQ(record->getString(99004), "");
    EXPECT_EQ(record->getInt(99005), INT_MAX);
    EXPECT_FALSE(record->getIData(99006));
    // Fields the kind does not have read the same, and a record of an
    // unknown kind has no fields at all.
    EXPECT_EQ(record->getInt(54215), INT_MAX);
    EXPECT_EQ(record->getDouble(-5), DBL_MAX);
    EXPECT_EQ(record->getString(99099), "");
    // A record of an unregistered kind can still be made. It has no descriptors, its reads give
    // the markers, and its writes return false.
    const auto unknown = make(12345);
    EXPECT_TRUE(unknown->getFieldDes().empty());
    EXPECT_EQ(unknown->getDouble(1234501), DBL_MAX);
    EXPECT_FALSE(unknown->setData(1234501, 1.0));
    // Through a descriptor, null included.
    EXPECT_EQ(record->getDoubleByFieldDes(nullptr), DBL_MAX);
    EXPECT_EQ(record->getIntByFieldDes(record->getFieldDes(99000)), INT_MAX);
}

// Each row makes one write and then reads the field as int, int64, double and text, so both the
// conversion on writing and the one on reading are covered.
TEST_F(Records, WritesConvertToTheFieldType)
{
    struct Case {
        const char* what;
        // A function per row is needed because the C++ type of the literal selects the setData
        // overload; a plain value column would force one type on all rows.
        std::function<bool(IData&)> write;
        int field;
        int asInt;
        long long asLong;
        double asDouble;
        const char* asText;
    };
    // A double going into an int is cut toward zero, so -7.9 becomes -7. A value too large for the
    // type read gives that type's marker: 5000000000 reads INT_MAX as an int but stays exact as an
    // int64. Writing a marker of a narrower type clears the field, so INT_MAX into the int64 field
    // later reads LLONG_MAX and not 2147483647.
    const std::vector<Case> cases = {
        {"int into int", [](IData& r) { return r.setData(99000, 42); }, 99000, 42, 42, 42.0, "42"},
        {"double into int truncates", [](IData& r) { return r.setData(99000, -7.9); }, 99000, -7, -7, -7.0, "-7"},
        {"text into int", [](IData& r) { return r.setData(99000, "+15"); }, 99000, 15, 15, 15.0, "15"},
        {"int into int64", [](IData& r) { return r.setData(99002, 5); }, 99002, 5, 5, 5.0, "5"},
        {"large int64", [](IData& r) { return r.setData(99002, 5000000000LL); }, 99002, INT_MAX, 5000000000LL, 5e9,
         "5000000000"},
        {"int into double", [](IData& r) { return r.setData(99003, 3); }, 99003, 3, 3, 3.0, "3"},
        {"double", [](IData& r) { return r.setData(99003, 10.25); }, 99003, 10, 10, 10.25, "10.25"},
        {"text into double", [](IData& r) { return r.setData(99003, "0.5"); }, 99003, 0, 0, 0.5, "0.5"},
        {"bool", [](IData& r) { return r.setData(99001, true); }, 99001, 1, 1, 1.0, "1"},
        {"number into text", [](IData& r) { return r.setData(99004, 12.5); }, 99004, 12, 12, 12.5, "12.5"},
        {"text that is no number", [](IData& r) { return r.setData(99004, "abc"); }, 99004, INT_MAX, LLONG_MAX, DBL_MAX,
         "abc"},
        {"int marker clears an int64", [](IData& r) { return r.setData(99002, INT_MAX); }, 99002, INT_MAX, LLONG_MAX,
         DBL_MAX, ""},
        {"empty text clears a double", [](IData& r) { return r.setData(99003, ""); }, 99003, INT_MAX, LLONG_MAX, DBL_MAX,
         ""},
    };
    for (const Case& c : cases) {
        const auto record = make();
        // Both fields start with a value, so the rows that clear them show a real removal and not
        // a field that was empty from the start.
        record->setData(99003, 1.0);
        record->setData(99002, 1LL);
        // A refused write ends the whole test here, since the four reads below would have nothing
        // meaningful to compare.
        ASSERT_TRUE(c.write(*record)) << c.what;
        EXPECT_EQ(record->getInt(c.field), c.asInt) << c.what;
        EXPECT_EQ(record->getLong(c.field), c.asLong) << c.what;
        EXPECT_EQ(record->getDouble(c.field), c.asDouble) << c.what;
        EXPECT_EQ(record->getString(c.field), c.asText) << c.what;
    }
}

// The text must be a complete number within the field's range and must not equal the field's
// no-value marker, because storing the marker would silently turn a value into no value. Empty
// text is the exception: it is accepted and clears the field.
TEST_F(Records, ATextGoesIntoANumericFieldOnlyAsANumberTheFieldHolds)
{
    // For a refused row, asText is the value stored before the write. "2147483647.5" is refused
    // because cutting the fraction would leave 2147483647, the int marker. The 64-bit maximum fits
    // a double field, but the nearest double is 2 to the power 63, so it reads back ending in 808
    // and not 807.
    struct {
        const char* what;
        int field;
        const char* text;
        bool bAccepted;
        const char* asText; // the field afterwards
    } cases[] = {
        {"the 64-bit maximum into an int", 99000, "9223372036854775807", false, "7"},
        {"the int maximum into an int: its no-value marker", 99000, "2147483647", false, "7"},
        {"a fraction just below it", 99000, "2147483647.5", false, "7"},
        {"the int minimum", 99000, "-2147483648", true, "-2147483648"},
        {"a plus sign", 99000, "+15", true, "15"},
        {"a plus and a minus sign", 99000, "+-5", false, "7"},
        {"two plus signs", 99000, "++5", false, "7"},
        {"a sign alone", 99000, "+", false, "7"},
        {"blanks around", 99000, " 5", false, "7"},
        {"a word", 99000, "true", false, "7"},
        {"the 64-bit maximum into a 64-bit field: its marker", 99002, "9223372036854775807", false, "1"},
        {"the 64-bit minimum", 99002, "-9223372036854775808", true, "-9223372036854775808"},
        {"the 64-bit maximum into a double", 99003, "9223372036854775807", true, "9223372036854775808"},
        {"the largest double: its marker", 99003, "1.7976931348623157e308", false, "2.5"},
        {"beyond the doubles", 99003, "1e400", false, "2.5"},
        {"infinity", 99003, "inf", false, "2.5"},
        {"two signs into a double", 99003, "+-0.5", false, "2.5"},
        {"the 64-bit maximum into a bool", 99001, "9223372036854775807", false, "1"},
        {"2 into a bool", 99001, "2", false, "1"},
        {"false into a bool", 99001, "false", true, "0"},
        {"0 into a bool", 99001, "0", true, "0"},
        {"the empty text clears", 99000, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = make();
        // These four values are what a refused row must still show afterwards: "7" for the int,
        // "1" for the bool and the int64, and "2.5" for the double.
        record->setData(99000, 7);
        record->setData(99001, true);
        record->setData(99002, 1LL);
        record->setData(99003, 2.5);
        EXPECT_EQ(record->setData(c.field, c.text), c.bAccepted);
        EXPECT_EQ(record->getString(c.field), c.asText);
    }
    // A text field read as a number takes the same rule.
    const auto record = make();
    // The text field stores any text, so the check happens on reading: "+-5" is kept but gives
    // INT_MAX as an int, while "+5" gives 5.
    record->setData(99004, "+-5");
    EXPECT_EQ(record->getInt(99004), INT_MAX);
    record->setData(99004, "+5");
    EXPECT_EQ(record->getInt(99004), 5);
}

// setData reports a refusal by returning false and leaves the old value in place. The reasons
// tried are text that is no number, numbers out of range, NaN and infinity, a field the kind
// lacks, and mixing plain values with record fields.
TEST_F(Records, RefusedWritesChangeNothing)
{
    const auto record = make();
    record->setData(99000, 7);
    record->setData(99003, 2.5);
    EXPECT_FALSE(record->setData(99000, "abc"));
    // 3e9 is above INT_MAX (2147483647), so it is refused instead of being clamped or wrapped.
    EXPECT_FALSE(record->setData(99000, 3e9));
    EXPECT_FALSE(record->setData(99000, 5000000000LL));
    EXPECT_FALSE(record->setData(99003, std::nan("")));
    EXPECT_FALSE(record->setData(99003, HUGE_VAL));
    EXPECT_FALSE(record->setData(54215, 1.0));
    EXPECT_FALSE(record->setData(99006, 1));
    EXPECT_FALSE(record->setData(99000, boost::shared_ptr<IData>(make(991))));
    EXPECT_EQ(record->getInt(99000), 7);
    EXPECT_EQ(record->getDouble(99003), 2.5);

    // A nested record of another kind, or one that would hold its holder.
    EXPECT_FALSE(record->setData(99006, boost::shared_ptr<IData>(make(990))));
    auto holder = make(542);
    auto info = boost::make_shared<gqservice::COrderInfo>();
    // The accepted write shows that field 54244 takes a record of the order information class, so
    // the refusal below is not a field that refuses every record.
    ASSERT_TRUE(holder->setData(54244, boost::shared_ptr<IData>(info)));
    const auto self = boost::make_shared<gqservice::COrderDetail>();
    EXPECT_FALSE(self->setData(54244, boost::shared_ptr<IData>(self)));
    EXPECT_FALSE(self->getIData(54244));
}

// Records hold each other through shared pointers, so a ring would never be released and a walk
// down the nested keys would never end. setData therefore has to refuse any record that already
// reaches the one being written, at whatever depth.
TEST_F(Records, NoRingOfRecordsHoweverLong)
{
    // Length 1 is a record put into itself. The longer chains show that the search does not stop
    // after a fixed number of levels.
    for (int length : {1, 2, 33, 34, 200}) {
        SCOPED_TRACE(length);
        std::vector<boost::shared_ptr<CDynamicData>> chain;
        for (int i = 0; i < length; ++i) {
            chain.push_back(make(994));
            chain.back()->setData(99400, std::to_string(i));
        }
        // Links run downward: chain[0] holds chain[1] and so on, so the last record holds nothing
        // and the first one reaches all the others.
        for (int i = 0; i + 1 < length; ++i)
            ASSERT_TRUE(chain[i]->setData(99401, boost::shared_ptr<IData>(chain[i + 1])));
        // Closing the ring, from its last record or from the middle.
        EXPECT_FALSE(chain.back()->setData(99401, boost::shared_ptr<IData>(chain.front())));
        // The record at a quarter of the length sits above the one at half. With 200 records,
        // number 50 already reaches number 100, so number 100 may not hold number 50.
        EXPECT_FALSE(chain[length / 2]->setData(99401, boost::shared_ptr<IData>(chain[length / 4])));
        // The nested key comes first and the record's own text second. With 200 records the last
        // key is "|199"; text before the bar would mean that the refused write had left a nested
        // record behind.
        EXPECT_EQ(chain.back()->getKey(), "|" + std::to_string(length - 1));
        // Sharing a record below is no ring.
        const auto other = make(994);
        EXPECT_TRUE(other->setData(99401, boost::shared_ptr<IData>(chain.back())));
    }
    // A record that already sits below, reached along two ways.
    const auto top = make(994);
    const auto middle = make(994);
    const auto bottom = make(994);
    ASSERT_TRUE(middle->setData(99401, boost::shared_ptr<IData>(bottom)));
    ASSERT_TRUE(top->setData(99401, boost::shared_ptr<IData>(middle)));
    EXPECT_FALSE(bottom->setData(99401, boost::shared_ptr<IData>(top)));
    // Writing a null record empties the field and counts as a successful write. That breaks the
    // path from top to bottom, so the link in the other direction becomes allowed.
    EXPECT_TRUE(top->setData(99401, boost::shared_ptr<IData>()));
    EXPECT_TRUE(bottom->setData(99401, boost::shared_ptr<IData>(top))) << "no longer below it";

    // Copying the values of a record that holds this one would nest it in itself.
    const auto holder = make(994);
    const auto held = make(994);
    held->setData(99400, "下级");
    ASSERT_TRUE(holder->setData(99401, boost::shared_ptr<IData>(held)));
    // The holder's field 99401 is the target itself, so copying it would close a ring. The copy is
    // refused as a whole: the holder has no text, yet the target keeps its own, so no field was
    // copied before the refusal.
    EXPECT_FALSE(held->copyValuesFrom(*holder));
    EXPECT_FALSE(held->getIData(99401));
    EXPECT_EQ(held->getString(99400), "下级");
}

// The key is the text of the key fields, 99000 and 99009 for kind 990, joined by a bar. It has to
// stay current after direct writes, after writes to a nested record, and after that nested record
// is exchanged.
TEST_F(Records, KeyJoinsTheKeyFieldsAndFollowsTheirChanges)
{
    const auto record = make();
    // The bar stays even when both fields are empty, so the positions of the parts do not shift.
    EXPECT_EQ(record->getKey(), "|");
    record->setData(99000, 7);
    record->setData(99009, "b");
    EXPECT_EQ(record->getKey(), "7|b");
    // Hash key 0 is the plain hash of the key text. Another argument gives a different hash for
    // the same key.
    EXPECT_EQ(record->getHashKey(0), utils::hash(std::string("7|b")));
    EXPECT_NE(record->getHashKey(1), record->getHashKey(0));
    record->setData(99003, 9.0); // not a key field
    EXPECT_EQ(record->getKey(), "7|b");
    record->setData(99000, 8);
    EXPECT_EQ(record->getKey(), "8|b");
    EXPECT_EQ(record->getHashKey(0), utils::hash(std::string("8|b")));

    // A nested record field gives its record's key.
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, "A1");
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(54201, boost::shared_ptr<IData>(account));
    order->setData(54204, "O1");
    EXPECT_EQ(order->getKey(), "A1|O1");

    // It follows a change of the nested key, and the replacement of the
    // nested record by one whose key changed fewer times.
    account->setData(gqservice::CAccountInfo::FieldAccountKey, "A2");
    // Only the account was written, not the order. The order still has to notice, so a key kept
    // from an earlier call may not be reused without looking at the nested record.
    EXPECT_EQ(order->getKey(), "A2|O1");
    EXPECT_EQ(order->getHashKey(0), utils::hash(std::string("A2|O1")));
    // Not a key field: the key stays.
    account->setData(gqservice::CAccountInfo::FieldAccountName, "名称");
    EXPECT_EQ(order->getKey(), "A2|O1");

    // An account made earlier, whose key changed fewer times.
    auto older = boost::make_shared<gqservice::CAccountInfo>();
    older->setData(gqservice::CAccountInfo::FieldAccountKey, "B1");
    order->setData(54201, boost::shared_ptr<IData>(older));
    EXPECT_EQ(order->getKey(), "B1|O1");
    account->setData(gqservice::CAccountInfo::FieldAccountKey, "A3");
    // The first account is no longer nested in the order, so its change from A2 to A3 must not
    // show.
    EXPECT_EQ(order->getKey(), "B1|O1");
    older->setData(gqservice::CAccountInfo::FieldAccountKey, "B2");
    EXPECT_EQ(order->getKey(), "B2|O1");
    order->setData(54201, boost::shared_ptr<IData>());
    EXPECT_EQ(order->getKey(), "|O1");

    // A copy of the values takes the other record's key.
    auto copy = boost::make_shared<gqservice::COrderDetail>();
    EXPECT_EQ(copy->getKey(), "|");
    ASSERT_TRUE(copy->copyValuesFrom(*order));
    EXPECT_EQ(copy->getKey(), "|O1");
}

// The factory returns the base interface, and the cast succeeds only if the kind number was mapped
// to the expected class.
TEST_F(Records, SummaryRecordClassesReadTheirMembers)
{
    auto sum = boost::dynamic_pointer_cast<gqservice::CPositionSumStatics>(gqservice::createTraderData(867));
    ASSERT_TRUE(sum);
    // The typed member gives -1 for a missing number, unlike getInt, which gives INT_MAX.
    EXPECT_EQ(sum->accountType(), -1);
    sum->setData(gqservice::CPositionSumStatics::FieldAccountType, 7);
    sum->setData(gqservice::CPositionSumStatics::FieldMarket, "HG");
    EXPECT_EQ(sum->accountType(), 7);
    EXPECT_EQ(sum->market(), "HG");
    EXPECT_FALSE(sum->account());
    auto deals = boost::dynamic_pointer_cast<gqservice::CStockDealStatics>(gqservice::createTraderData(16336));
    ASSERT_TRUE(deals);
    deals->setData(gqservice::CStockDealStatics::FieldDirection, 49);
    deals->setData(gqservice::CStockDealStatics::FieldCode, "600000");
    EXPECT_EQ(deals->direction(), 49);
    EXPECT_EQ(deals->stockCode(), "600000");
}

// Key fields are compared one by one by their type. As text "10|" would sort before "9|"; as
// numbers 9 comes before 10.
TEST_F(Records, CompareKeyOrdersNumbersAsNumbers)
{
    auto nine = make();
    auto ten = make();
    nine->setData(99000, 9);
    ten->setData(99000, 10);
    EXPECT_LT(nine->compareKey(ten), 0);
    EXPECT_GT(ten->compareKey(nine), 0);
    EXPECT_EQ(nine->compareKey(nine), 0);
    // A null record sorts before any real one.
    EXPECT_GT(nine->compareKey(boost::shared_ptr<IData>()), 0);
    // Same number, then the second key field decides.
    auto nineB = make();
    nineB->setData(99000, 9);
    nineB->setData(99009, "b");
    EXPECT_LT(nine->compareKey(nineB), 0);
    // Records of another kind compare by their key texts.
    auto other = make(991);
    other->setData(99100, "9");
    EXPECT_GT(nine->compareKey(other), 0); // "9|" after "9"
}

// The key-order bytes of records of one kind order as compareKey does:
// numbers as numbers (negative ones, no value), texts with a zero byte and
// texts that start another, nested key records present or not, however deep.
TEST_F(Records, KeyOrderBytesOrderAsCompareKeyDoes)
{
    std::vector<boost::shared_ptr<IData>> records;
    // INT_MAX is the no-value marker, so these rows stand for a missing number. INT_MIN and -1
    // check that negative numbers sort below zero in the byte form too.
    const int numbers[] = {INT_MIN, -1, 0, 9, 10, INT_MAX};
    // The explicit lengths keep the zero bytes, since a string built from the bare literal would
    // end at the first one. "a", "a\0", "a\0b" and "ab" start one another, so the byte form must
    // mark where a text ends without confusing that mark with text content.
    const std::string texts[] = {"", "a", std::string("a\0", 2), std::string("a\0b", 3), "ab", "b", "\xff"};
    for (int n : numbers) {
        for (const std::string& text : texts) {
            auto record = make();
            record->setData(99000, n);
            record->setData(99009, text);
            records.push_back(record);
        }
    }
    // A record that was never written should order like the one given INT_MAX and empty text.
    auto unset = make();
    records.push_back(unset);
    std::vector<boost::shared_ptr<IData>> nested;
    for (const std::string& text : texts) {
        auto top = make(994);
        top->setData(99400, text);
        nested.push_back(top);
        // The empty parent text matters: a nested record with an empty key has to be ordered in
        // the same way by both methods as no nested record at all.
        for (const std::string& parentText : {std::string("a"), std::string("ab"), std::string()}) {
            auto parent = make(994);
            parent->setData(99400, parentText);
            auto child = make(994);
            child->setData(99401, boost::shared_ptr<IData>(parent));
            child->setData(99400, text);
            nested.push_back(child);
        }
    }
    // The groups are kept apart because the byte order is compared only among records of one kind.
    // Every ordered pair is tried, each record against itself included.
    for (const auto* group : {&records, &nested}) {
        for (const auto& a : *group) {
            std::string aBytes;
            ASSERT_TRUE(a->keyOrderBytes(aBytes));
            for (const auto& b : *group) {
                std::string bBytes;
                ASSERT_TRUE(b->keyOrderBytes(bBytes));
                const int byBytes = aBytes.compare(bBytes);
                SCOPED_TRACE(a->getKey() + " against " + b->getKey());
                // std::string::compare may return any positive or negative number, so it is
                // reduced to -1, 0 or 1. compareKey has to return exactly these values to match.
                EXPECT_EQ((byBytes > 0) - (byBytes < 0), a->compareKey(b));
            }
        }
    }
}

// Kind 990 is extended by kind 992, so its records also hold the 992 field 99201, and writes to it
// work as for their own fields. The second number of the pair is -1 for a kind without an
// extension.
TEST_F(Records, KindPairAndDescriptorsCoverTheExtendedKind)
{
    const auto record = make();
    EXPECT_EQ(record->getBaseId(), 990);
    EXPECT_EQ(record->getKindPair(), std::make_pair(990, 992));
    EXPECT_TRUE(record->holdsField(99201));
    EXPECT_FALSE(record->holdsField(99101));
    ASSERT_TRUE(record->setData(99201, 1.5));
    EXPECT_EQ(record->getDouble(99201), 1.5);
    std::vector<int> ids;
    for (const auto& entry : record->getFieldDes())
        ids.push_back(entry.first);
    // The descriptors come in ascending id order, with the extension's field among them.
    EXPECT_EQ(ids, (std::vector<int>{99000, 99001, 99002, 99003, 99004, 99005, 99006, 99009, 99201}));
    EXPECT_NE(record->getFieldDes(99201), nullptr);
    EXPECT_EQ(record->getFieldDes(99007), nullptr);
    EXPECT_EQ(make(991)->getKindPair(), std::make_pair(991, -1));
}

TEST_F(Records, DescriptorPropertiesRulesNamesAndVisibility)
{
    const FieldDes* name = TypeManager::instance()->getFieldDes(99004);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->getProperty(0));
    EXPECT_TRUE(name->getProperty(9));
    EXPECT_TRUE(name->getProperty(63));
    EXPECT_FALSE(name->getProperty(1));
    // Property numbers run from 0 to 63. Numbers outside that range read as not set instead of
    // reaching a shift that C++ leaves undefined.
    EXPECT_FALSE(name->getProperty(64));
    EXPECT_FALSE(name->getProperty(-1));
    // findFunc hands its result back through this iterator, which may be read only after it
    // returned true.
    FieldDes::FuncMap::const_iterator it;
    ASSERT_TRUE(name->findFunc(2, it));
    EXPECT_EQ(it->second, (std::vector<std::vector<int>>{{99004}}));
    ASSERT_TRUE(name->findFunc(7, it)); // a rule may hold no path
    EXPECT_TRUE(it->second.empty());
    EXPECT_FALSE(name->findFunc(3, it));
    EXPECT_STREQ(name->enumTypeName(), "");

    const FieldDes* price = TypeManager::instance()->getFieldDes(99003);
    ASSERT_NE(price, nullptr);
    const TypeManager* registry = TypeManager::instance();
    // Exactly the type, else the lowest listed type sharing a bit, else the
    // default name.
    EXPECT_EQ(registry->getFieldChsNameByType(price, gqservice::KvTraderFuture), "报价");
    // The value 6 has two bits set and matches a listed type exactly. The basket type is not
    // listed itself and gets the same name through a shared bit, while the stock type shares none
    // and falls back to the default.
    EXPECT_EQ(registry->getFieldChsNameByType(price, static_cast<gqservice::EKvTraderType>(6)), "双名");
    EXPECT_EQ(registry->getFieldChsNameByType(price, gqservice::KvTraderBasket), "双名");
    EXPECT_EQ(registry->getFieldChsNameByType(price, gqservice::KvTraderStock), "价格");
    EXPECT_EQ(registry->getFieldChsNameByType(nullptr, gqservice::KvTraderStock), "");
    EXPECT_TRUE(registry->getFieldVisibleByType(price, gqservice::KvTraderStock));
    EXPECT_TRUE(registry->getFieldVisibleByType(price, gqservice::KvTraderFuture));
    EXPECT_FALSE(registry->getFieldVisibleByType(price, gqservice::KvTraderBasket));
    // Type 0 does not hide the field, whereas a missing descriptor counts as not visible.
    EXPECT_TRUE(registry->getFieldVisibleByType(price, static_cast<gqservice::EKvTraderType>(0)));
    EXPECT_FALSE(registry->getFieldVisibleByType(nullptr, gqservice::KvTraderStock));
}

// Keeps the iteration order of the set, so comparing the result with a vector checks the order as
// well as the content.
std::vector<int> ids(const TypeManager::FieldSet& fields)
{
    std::vector<int> out;
    for (const FieldDes* d : fields)
        out.push_back(d->fieldId());
    return out;
}

TEST_F(Records, FieldSetsFollowTheSchemaOrderAndTheTraderType)
{
    const TypeManager* registry = TypeManager::instance();
    // Record fields and fields kept out of columns are not in the set; the
    // extended kind's fields are.
    EXPECT_EQ(ids(registry->getAllFields({990}, gqservice::KvTraderStock)),
              (std::vector<int>{99000, 99001, 99002, 99003, 99004, 99005, 99201}));
    // The only difference from the stock set is 99003, the field hidden for the basket type.
    EXPECT_EQ(ids(registry->getAllFields({990}, gqservice::KvTraderBasket)),
              (std::vector<int>{99000, 99001, 99002, 99004, 99005, 99201}));
    EXPECT_TRUE(registry->getAllFields({-1, 12345}, gqservice::KvTraderStock).empty());

    const std::vector<int> futures = ids(registry->getAllFields({542}, gqservice::KvTraderFuture));
    const std::vector<int> stocks = ids(registry->getAllFields({542}, gqservice::KvTraderStock));
    auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    EXPECT_TRUE(has(futures, 54212));
    EXPECT_FALSE(has(stocks, 54212));
    // 50402 is a field of the account record nested in the order, so the set for kind 542 reaches
    // into nested kinds, while the record field 54201 itself stays out.
    for (int id : {54215, 53827, 50402})
        EXPECT_TRUE(has(stocks, id)) << id;
    EXPECT_FALSE(has(stocks, 54201));
    // Codes come before names, as the schema lists them.
    EXPECT_LT(std::find(stocks.begin(), stocks.end(), 54206), std::find(stocks.begin(), stocks.end(), 54203));
}

// The path is a list of field ids, and the result is the record that holds the last one. A record
// field moves the walk into the nested record; a plain field leaves it where it is, which is why
// {54202, 54206} ends at the order itself.
TEST_F(Records, LastRecordOfAPath)
{
    const TypeManager* registry = TypeManager::instance();
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(50401, 7);
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(54201, boost::shared_ptr<IData>(account));
    const boost::shared_ptr<IData> record = order;

    EXPECT_EQ(registry->getLastIData(record, {54201, 50401}), account);
    EXPECT_EQ(registry->getLastIData(record, {54202}), record);
    EXPECT_EQ(registry->getLastIData(record, {54202, 54206}), record);
    // The order has a field for this nested record but nothing in it, so the walk stops with null.
    EXPECT_FALSE(registry->getLastIData(record, {54244, 53906})); // no order information
    EXPECT_FALSE(registry->getLastIData(record, {54201, 99101})); // not a field of the account
    EXPECT_FALSE(registry->getLastIData(record, {}));
    EXPECT_FALSE(registry->getLastIData(boost::shared_ptr<IData>(), {54202}));
}

TEST_F(Records, EnumerationNamesByTraderType)
{
    const TypeManager* registry = TypeManager::instance();
    EXPECT_EQ(registry->getEnumItemName("test::EColor", 1, gqservice::KvTraderStock), "红");
    EXPECT_EQ(registry->getEnumItemName("test::EColor", 2, gqservice::KvTraderStock), "绿");
    EXPECT_EQ(registry->getEnumItemName("test::EColor", 2, gqservice::KvTraderFuture), "青");
    EXPECT_EQ(registry->getEnumItemName("test::EColor", 3, gqservice::KvTraderStock), "");
    EXPECT_EQ(registry->getEnumItemName("test::ENone", 1, gqservice::KvTraderStock), "");
    // The cast picks the overload taking a C string. A null type name gives an empty text, like an
    // unknown type or number.
    EXPECT_EQ(registry->getEnumItemName(static_cast<const char*>(nullptr), 1, gqservice::KvTraderStock), "");
    EXPECT_EQ(registry->getEnumItemName(TypeManager::instance()->getFieldDes(54213)->enumTypeName(), 48,
                                        gqservice::KvTraderStock),
              "买入");
}

TEST_F(Records, SchemaProblemsAreReportedAndSkipOnlyTheirEntry)
{
    // It holds none of the test kinds, and the errors provoked below stay out of the shared
    // registry's list.
    TypeManager registry; // a fresh registry with the shipped files
    ASSERT_TRUE(registry.loadErrors().isEmpty());
    QStringList errors;
    EXPECT_FALSE(registry.loadSchema("{not json", "broken", &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("broken: "));

    errors.clear();
    const char* partly = R"({"kinds": [{"kind": 993, "fields": [
        {"id": 99300, "type": "int", "name": "好"},
        {"id": 99300, "type": "text", "name": "重复"},
        {"id": 99401, "type": "int", "name": "别的种类"},
        {"id": 99302, "type": "float", "name": "没有的类型"},
        {"id": 99303, "type": "double", "precision": 300, "name": "精度太大"}
      ]}, {"name": "没有种类"}],
      "enums": {"test::EOther": {"x": "不是数"}}})";
    EXPECT_FALSE(registry.loadSchema(partly, "partly", &errors));
    // The six are the repeated id 99300, the id 99401 that belongs to another kind, the unknown
    // type "float", the precision 300, the kind without a number, and the enumeration entry "x".
    EXPECT_EQ(errors.size(), 6) << errors.join("\n").toStdString();
    ASSERT_NE(registry.getFieldDes(99300), nullptr);
    // The first definition of a repeated id stays in force, so 99300 is an int and not a text.
    EXPECT_EQ(registry.getFieldDes(99300)->dataType(), gqservice::KV_DATA_INT);
    EXPECT_EQ(registry.getFieldDes(99401), nullptr);
    EXPECT_EQ(registry.getFieldDes(99302), nullptr);
    ASSERT_NE(registry.getFieldDes(99303), nullptr);
    // A bad precision costs only the precision: the field is kept and falls back to 0.
    EXPECT_EQ(registry.getFieldDes(99303)->precision(), 0);
    // The registry's own list keeps growing over loads: one error from the broken text plus six
    // from this one. Clearing the caller's list does not touch it.
    EXPECT_EQ(registry.loadErrors().size(), 7);
}

// Merging more fields into a known kind builds a new layout and leaves the old one intact, so
// slots already in use keep their meaning.
TEST_F(Records, LaterSchemaAddsFieldsWithoutDisturbingRecordsAlreadyMade)
{
    TypeManager registry;
    ASSERT_TRUE(registry.loadSchema(R"({"kinds": [{"kind": 994, "key": [99400], "fields": [
        {"id": 99400, "type": "text", "name": "键"}]}]})", "first"));
    const gqservice::CKindLayout* before = registry.getKindLayout(994);
    ASSERT_TRUE(registry.loadSchema(R"({"kinds": [{"kind": 994, "fields": [
        {"id": 99401, "type": "int", "name": "新"}]}]})", "second"));
    const gqservice::CKindLayout* after = registry.getKindLayout(994);
    EXPECT_NE(before, after);
    // The earlier pointer is still read after the second load, so the registry must keep replaced
    // layouts alive.
    EXPECT_EQ(before->fields().size(), 1u);
    EXPECT_EQ(after->fields().size(), 2u);
    // The second schema names no key, and the key of the first one carries over.
    EXPECT_EQ(after->keyFields(), std::vector<int>{99400});
    int index = 0;
    // slotStore tells in which store a field lives and hands back its place through index. The int
    // field gets a word slot in the new layout and none in the old one.
    EXPECT_EQ(after->slotStore(99401, index), gqservice::CKindLayout::SlotWord);
    EXPECT_EQ(before->slotStore(99401, index), gqservice::CKindLayout::SlotNone);
}

// The typed members are views on the fields: values written by id through the base interface show
// up after the cast, which points to the same object.
TEST_F(Records, TraderRecordsReadTheirMembersFromTheirFields)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, "A1");
    account->setData(gqservice::CAccountInfo::FieldBrokerType, 17);
    account->setData(gqservice::CAccountInfo::FieldAccountName, "一号");
    auto info = boost::make_shared<gqservice::COrderInfo>();
    info->setData(gqservice::COrderInfo::FieldOperationType, 1156);
    info->setData(gqservice::COrderInfo::FieldPriceType, 117);

    const boost::shared_ptr<IData> record = gqservice::createTraderData(542);
    record->setData(54201, boost::shared_ptr<IData>(account));
    record->setData(54202, "SH");
    record->setData(54206, "600000");
    record->setData(54213, 49);
    record->setData(54211, 18);
    record->setData(54227, "20240105");
    record->setData(54228, "093015");
    record->setData(54244, boost::shared_ptr<IData>(info));

    const auto order = boost::dynamic_pointer_cast<gqservice::COrderDetail>(record);
    ASSERT_TRUE(order);
    ASSERT_TRUE(order->account());
    EXPECT_EQ(order->account()->brokerType(), 17);
    EXPECT_EQ(order->account()->accountName(), "一号");
    EXPECT_EQ(order->market(), "SH");
    EXPECT_EQ(order->stockCode(), "600000");
    EXPECT_EQ(order->direction(), gqservice::KvEntrustSell);
    // The order's direction says sell (49) while its operation type says buy (18), so reading one
    // member from the other's field would show. The order information keeps its own operation
    // type, 1156.
    EXPECT_EQ(order->operationType(), gqservice::KvOpBuy);
    EXPECT_EQ(order->date(), "20240105");
    EXPECT_EQ(order->time(), "093015");
    ASSERT_TRUE(order->orderInfo());
    EXPECT_EQ(order->orderInfo()->operationType(), 1156);
    EXPECT_EQ(order->orderInfo()->priceType(), 117);

    // Unset members read -1 or empty; each kind has its class.
    const auto deal = boost::dynamic_pointer_cast<gqservice::CDealDetail>(gqservice::createTraderData(544));
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->direction(), -1);
    EXPECT_EQ(deal->operationType(), -1);
    EXPECT_FALSE(deal->account());
    EXPECT_FALSE(deal->orderInfo());
    EXPECT_EQ(boost::make_shared<gqservice::CAccountInfo>()->brokerType(), -1);
    // This member passes the double marker through, while the whole-number members above turn a
    // missing value into -1.
    EXPECT_EQ(boost::make_shared<gqservice::CPositionStatics>()->exchangeRate(), DBL_MAX);
    EXPECT_EQ(boost::make_shared<gqservice::CPositionDetail>()->direction(), -1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::CPositionDetail>(gqservice::createTraderData(545)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::CDealStatics>(gqservice::createTraderData(546)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::CPositionStatics>(gqservice::createTraderData(547)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::COrderSummary>(gqservice::createTraderData(865)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::CRemarkDealStatics>(gqservice::createTraderData(874)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::COrderInfo>(gqservice::createTraderData(539)));
    // For a kind from the test schema the factory still gives a usable record of that kind.
    EXPECT_EQ(gqservice::createTraderData(990)->getBaseId(), 990);
}

} // namespace
