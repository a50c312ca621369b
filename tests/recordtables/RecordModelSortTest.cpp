/*
 * Checks the order a record model gives its rows, along the two routes a sort can take: pairwise
 * through compare(), or through sort keys that sortKey() builds for each row. The first tests pin
 * compare(), customSort() and compareKey() on single pairs, covering no-value markers, missing
 * data, ties and custom keys. The last three then use compare() as the yardstick: they sort equal
 * data in two models, one with keys and one without, and demand the same sequence. CSortModel
 * makes this possible, as it can refuse keys and counts the ones it gives. A change to one route
 * therefore needs the matching change in the other.
 */
#include "RecordModelTestSupport.h"

#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableData.h"
#include "dynamicrecord/DynamicData.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace wntest;

namespace {

// This kind has a field for each value type to be sorted, so the type rules can be tested apart
// from the rules for particular business fields.
constexpr int kTestKind = 998;
constexpr int kInt = 99801;
constexpr int kText = 99802;
constexpr int kDouble = 99805;
constexpr int kBool = 99806;
constexpr int kInt64 = 99807;
constexpr int kEnum = 99808;
constexpr int kKey = 99810;

// Price and volume of kind 542, the orders. The constants after them take their IDs from the order
// class.
constexpr int kPrice = 54215;
constexpr int kVolume = 54216;
constexpr int kOrderNo = gqservice::COrderDetail::FieldOrderNo;
constexpr int kCode = gqservice::COrderDetail::FieldCode;
constexpr int kOrderTime = gqservice::COrderDetail::FieldOrderTime;
constexpr int kMarket = gqservice::COrderDetail::FieldMarket;

// A record model whose ties go to a field's text (-1 for none), and whose
// custom sort key 500 orders by the volume's last digit. With bKeys false
// it hands the framework no sort keys, so every sort goes through compare().
class CSortModel : public WN::CHpfDataModel
{
public:
    // The trader type is fixed to stock. The tests vary the kind, the tie-break field and whether
    // sort keys are given.
    CSortModel(int metaId, int tieField, bool bKeys = true)
        : WN::CHpfDataModel(metaId, gqservice::KvTraderStock)
        , m_iTieField(tieField)
        , m_bKeys(bKeys)
    {
    }
    // Asked when two values are equal. The field returned here then decides by its text, and -1
    // leaves the tie standing.
    int getDefaultSortFieldID() const override { return m_iTieField; }
    bool sortKey(const QY::HpfRowPtr& row, int column, QY::CHpfSortKey& key) override
    {
        // Refusing the key sends the sort back to compare(), which is what makes a model built
        // this way the reference. Nothing is counted on this path.
        if (!m_bKeys)
            return false;
        const bool bKey = WN::CHpfDataModel::sortKey(row, column, key);
        // The conditional picks which counter to raise. Tests read the two to prove which route a
        // sort took, as equal results alone would not show it.
        ++(bKey ? m_iKeys : m_iKeyless);
        return bKey;
    }
    // Rows the model gave a key, and rows it gave none.
    int m_iKeys = 0;
    int m_iKeyless = 0;

protected:
    // Reached from the custom sort list for keys below 1001. A key other than 500 ties, so the
    // next entry in the list decides.
    int customFieldSort(boost::shared_ptr<gqservice::IData> left, boost::shared_ptr<gqservice::IData> right,
                        int key) const override
    {
        if (key != 500)
            return 0;
        // The remainder keeps the sign, so extremes work without special treatment: INT_MAX gives
        // 7 and INT_MIN gives -8. Comparing the two results avoids any subtraction.
        const int a = left->getInt(kVolume) % 10;
        const int b = right->getInt(kVolume) % 10;
        return a < b ? -1 : (a > b ? 1 : 0);
    }

private:
    int m_iTieField;
    bool m_bKeys;
};

// A row that is not a record row.
class CPlainRow : public QY::IBaseHpfTableData
{
public:
    // The class derives from the table row interface directly, so the model's casts to its own row
    // type fail. The key is all such a row can offer to a sort.
    explicit CPlainRow(std::string key)
        : m_strKey(std::move(key))
    {
    }
    std::string key() override { return m_strKey; }

private:
    std::string m_strKey;
};

// An order that differs from others by number, market and time only. The market matters because it
// decides how the time is ordered.
boost::shared_ptr<gqservice::COrderDetail> timedOrder(const std::string& orderNo, const std::string& market,
                                                      const std::string& time)
{
    auto order = makeOrder("0010012345", orderNo, "600000", 10, 100);
    order->setData(kMarket, market);
    order->setData(kOrderTime, time);
    return order;
}

class RecordModelSort : public CRecordModelTest
{
protected:
    // Shared ownership is needed here, since the row helper below passes the model on as a shared
    // pointer.
    static boost::shared_ptr<CSortModel> makeModel(int metaId, int tieField = -1, bool bKeys = true)
    {
        return boost::make_shared<CSortModel>(metaId, tieField, bKeys);
    }

    static QY::HpfRowPtr row(const boost::shared_ptr<CSortModel>& model,
                             const boost::shared_ptr<gqservice::IData>& record)
    {
        return makeRow(model, record);
    }

    // The keys of the model's rows after a sort by a column.
    static std::vector<std::string> keysSortedBy(CSortModel& model, int column, int order)
    {
        // The sort rearranges the model's own rows, so reading them back afterwards gives the
        // result. It also means a second sort starts from the order the first one left.
        model.sortByColumnID(column, order);
        std::vector<std::string> keys;
        for (const QY::HpfRowPtr& row : model.getDatas())
            keys.push_back(row->key());
        return keys;
    }

    // The same by the field's column.
    static std::vector<std::string> sortedKeys(CSortModel& model, int fieldId, int order)
    {
        // Reports a field without a column, which would otherwise sort by column -1 and could make
        // two models agree for the wrong reason.
        EXPECT_GE(model.getColumnIdByFileId(fieldId), 0);
        return keysSortedBy(model, model.getColumnIdByFileId(fieldId), order);
    }

    // One field of each row, in the model's order.
    static std::vector<std::string> sortedTexts(CSortModel& model, int sortField, int order, int shownField)
    {
        model.sortByColumnID(model.getColumnIdByFileId(sortField), order);
        std::vector<std::string> texts;
        for (const QY::HpfRowPtr& row : model.getDatas()) {
            auto* record = dynamic_cast<WN::CHpfData*>(row.get());
            // Rows of another type and rows without a record show as a dash, so they keep their
            // place in the result instead of being skipped.
            texts.push_back(record && record->getIData() ? record->getIData()->getString(shownField) : "-");
        }
        return texts;
    }
};

boost::shared_ptr<gqservice::IData> testRecord(const std::string& key)
{
    // Only the key is set. A field left unset reads as the no-value marker of its type, which the
    // case of the unset int relies on.
    auto record = boost::make_shared<gqservice::CDynamicData>(kTestKind);
    record->setData(kKey, key);
    return record;
}

// compare() on two values of one field, in both orders: markers after every
// value for order 0 and before them for another order, equal to each other;
// values by their sign, without overflow.
TEST_F(RecordModelSort, NoValueMarkersOrderLastForOrderZeroAndFirstOtherwise)
{
    struct STCase {
        const char* what;
        int field;
        boost::shared_ptr<gqservice::IData> left;
        boost::shared_ptr<gqservice::IData> right;
        // Expected results for order arguments 0 and 1. For real values the two are equal:
        // compare() does not reverse them, and 2.0 against 1.0 gives 1 both times. Only the
        // markers move.
        int ascending;
        int descending;
    };
    // The value keeps its own type on the way to setData(), so the literals in the cases matter:
    // 7LL is stored as a 64-bit value and 5 as an int.
    const auto with = [](int field, auto value) {
        auto record = testRecord("k");
        record->setData(field, value);
        return record;
    };
    // The extremes rule out comparing by subtraction: INT_MIN minus 1 does not fit an int and
    // could turn up positive. LLONG_MAX - 1 is the greatest value that is not a marker. For the
    // texts, B (0x42) comes before a (0x61) by bytes.
    const std::vector<STCase> cases = {
        {"int marker left", kInt, with(kInt, INT_MAX), with(kInt, 5), 1, -1},
        {"int marker right", kInt, with(kInt, 5), with(kInt, INT_MAX), -1, 1},
        {"int markers", kInt, with(kInt, INT_MAX), with(kInt, INT_MAX), 0, 0},
        {"int min against positive", kInt, with(kInt, INT_MIN), with(kInt, 1), -1, -1},
        {"int positive against min", kInt, with(kInt, 2), with(kInt, INT_MIN), 1, 1},
        {"enum marker", kEnum, with(kEnum, INT_MAX), with(kEnum, 48), 1, -1},
        {"int64 marker left", kInt64, with(kInt64, LLONG_MAX), with(kInt64, 7LL), 1, -1},
        {"int64 markers", kInt64, with(kInt64, LLONG_MAX), with(kInt64, LLONG_MAX), 0, 0},
        {"int64 min against max value", kInt64, with(kInt64, LLONG_MIN), with(kInt64, LLONG_MAX - 1), -1, -1},
        {"double marker left", kDouble, with(kDouble, DBL_MAX), with(kDouble, 1.5), 1, -1},
        {"double marker right", kDouble, with(kDouble, -1.5), with(kDouble, DBL_MAX), -1, 1},
        {"double markers", kDouble, with(kDouble, DBL_MAX), with(kDouble, DBL_MAX), 0, 0},
        {"double values", kDouble, with(kDouble, 2.0), with(kDouble, 1.0), 1, 1},
        {"bools", kBool, with(kBool, true), with(kBool, false), 1, 1},
        {"texts by bytes", kText, with(kText, std::string("B")), with(kText, std::string("a")), -1, -1},
        {"unset int is a marker", kInt, testRecord("k"), with(kInt, 0), 1, -1},
    };
    auto model = makeModel(kTestKind);
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int column = model->getColumnIdByFileId(c.field);
        // Stops at a field without a column, as comparing by -1 would say nothing about the
        // values.
        ASSERT_GE(column, 0);
        const QY::HpfRowPtr a = row(model, c.left);
        const QY::HpfRowPtr b = row(model, c.right);
        EXPECT_EQ(model->compare(a, b, column, 0), c.ascending);
        EXPECT_EQ(model->compare(a, b, column, 1), c.descending);
    }
}

// Rows that are not record rows, rows without a record and records without
// the field order first whatever the order argument.
TEST_F(RecordModelSort, MissingRowsRecordsAndFieldsOrderFirstInEitherOrder)
{
    auto model = makeModel(542);
    const int price = model->getColumnIdByFileId(kPrice);
    // The four rows below form a ladder: not a record row, a record row without a record, a record
    // without the price field, and an order that has the field.
    const QY::HpfRowPtr plain = boost::make_shared<CPlainRow>("plain");
    const QY::HpfRowPtr empty = row(model, nullptr);
    const QY::HpfRowPtr deal = row(model, boost::make_shared<gqservice::CDealDetail>());
    // The price is the marker, which goes before real values for order 1. A record that lacks the
    // field must still come before it in both orders.
    const QY::HpfRowPtr order = row(model, makeOrder("0010012345", "1", "600000", DBL_MAX, 100));
    for (int order_ : {0, 1}) {
        SCOPED_TRACE(order_);
        EXPECT_EQ(model->compare(plain, empty, price, order_), -1);
        EXPECT_EQ(model->compare(empty, plain, price, order_), 1);
        EXPECT_EQ(model->compare(plain, plain, price, order_), 0);
        EXPECT_EQ(model->compare(empty, deal, price, order_), -1);
        EXPECT_EQ(model->compare(deal, order, price, order_), -1);
        EXPECT_EQ(model->compare(order, deal, price, order_), 1);
    }
    // A column without a field descriptor ties every pair of records.
    const int added = model->addColumn(WN::CHpfDataColumnProperty(), QString(), false);
    EXPECT_EQ(model->compare(deal, order, added, 0), 0);
}

// Futures trade times order by session, the night before midnight first,
// with or without colons; a stock market's by their numbers.
TEST_F(RecordModelSort, FuturesNightSessionOrdersBeforeTheDay)
{
    struct STCase {
        const char* what;
        const char* market;
        std::vector<const char*> times;
        std::vector<std::string> expected;
    };
    // In the futures cases 21:30 opens the session, so 213000 and 235959 come before 010000 and
    // 093000. The seconds case mixes both spellings: compared as text, 213001 would precede
    // 21:30:00 because 3 is less than a colon, so the colons must not count.
    const std::vector<STCase> cases = {
        {"futures", "CF", {"093000", "010000", "235959", "213000"}, {"213000", "235959", "010000", "093000"}},
        {"futures with colons",
         "SF",
         {"09:30:00", "01:00:00", "23:59:59", "21:30:00"},
         {"21:30:00", "23:59:59", "01:00:00", "09:30:00"}},
        {"futures, seconds order", "DC", {"21:30:05", "213001", "21:30:00"}, {"21:30:00", "213001", "21:30:05"}},
        {"stock", "SH", {"093000", "010000", "235959", "213000"}, {"010000", "093000", "213000", "235959"}},
        {"stock with colons", "SZ", {"21:30:00", "09:30:15", "09:30:00"}, {"09:30:00", "09:30:15", "21:30:00"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs each case along both routes, so the session rule is held in the keys as well as in
        // compare().
        for (bool bKeys : {true, false}) {
            SCOPED_TRACE(bKeys ? "keys" : "compare");
            auto model = makeModel(542, -1, bKeys);
            int no = 0;
            // The running number gives each order a key of its own.
            for (const char* time : c.times)
                model->addData(row(model, timedOrder(std::to_string(++no), c.market, time)));
            // The texts come back as they were stored, with or without colons: the normalising
            // serves the comparison and does not alter the record.
            EXPECT_EQ(sortedTexts(*model, kOrderTime, 0, kOrderTime), c.expected);
        }
    }
}

// Prices within the compare tick are equal and go to the default sort
// field's text; without one they tie.
TEST_F(RecordModelSort, TiesInsideTheCompareTickFallToTheTieBreak)
{
    auto tied = makeModel(542, kOrderNo);
    auto plain = makeModel(542);
    // One column ID serves both models, as they have the same kind and trader type.
    const int price = tied->getColumnIdByFileId(kPrice);
    // The prices of a and b differ by 0.000008 and count as equal, while c is 0.000029 above a and
    // does not. The order numbers run against the prices, so the result shows which of the two
    // decided.
    const auto a = makeOrder("0010012345", "2", "600000", 10.000001, 100);
    const auto b = makeOrder("0010012345", "1", "600000", 10.000009, 100);
    const auto c = makeOrder("0010012345", "0", "600000", 10.00003, 100);
    EXPECT_EQ(tied->compare(row(tied, a), row(tied, b), price, 0), 1);
    // Same result as for order 0: the tie-break does not turn with the order argument.
    EXPECT_EQ(tied->compare(row(tied, a), row(tied, b), price, 1), 1);
    // Here the price decides. By order number, 2 against 0 would have given 1.
    EXPECT_EQ(tied->compare(row(tied, a), row(tied, c), price, 0), -1);
    EXPECT_EQ(plain->compare(row(plain, a), row(plain, b), price, 0), 0);
}

// Field 50407 never takes the tie-break; other fields of the same records do.
TEST_F(RecordModelSort, AccountFieldTakesNoTieBreak)
{
    // The tie-break field 50402 holds different names, while 50407 and 50409 hold equal texts. So
    // a result other than 0 can come only from the tie-break.
    auto model = makeModel(504, 50402);
    const auto account = [](const std::string& name) {
        auto record = boost::make_shared<gqservice::CAccountInfo>();
        record->setData(gqservice::CAccountInfo::FieldAccountKey, name);
        record->setData(50407, std::string("同一账号"));
        record->setData(50409, std::string("同一标签"));
        record->setData(50402, name);
        return record;
    };
    const QY::HpfRowPtr a = row(model, account("乙"));
    const QY::HpfRowPtr b = row(model, account("甲"));
    EXPECT_EQ(model->compare(a, b, model->getColumnIdByFileId(50407), 0), 0);
    // Only the inequality is checked, so the test does not depend on how the two names sort.
    EXPECT_NE(model->compare(a, b, model->getColumnIdByFileId(50409), 0), 0);
}

// A few code fields order whatever their case, by bytes otherwise.
TEST_F(RecordModelSort, CodeFieldsOrderByUpperCasedTexts)
{
    auto model = makeModel(545);
    // Code and name get the same text, so a difference in the results can come only from the
    // field's own rule.
    const auto position = [](const std::string& code) {
        auto record = boost::make_shared<gqservice::CPositionDetail>();
        record->setData(gqservice::CPositionDetail::FieldCode, code);
        record->setData(gqservice::CPositionDetail::FieldName, code);
        return record;
    };
    const int code = model->getColumnIdByFileId(gqservice::CPositionDetail::FieldCode);
    const int name = model->getColumnIdByFileId(gqservice::CPositionDetail::FieldName);
    const QY::HpfRowPtr lower = row(model, position("ag2412"));
    const QY::HpfRowPtr upper = row(model, position("AG2412"));
    const QY::HpfRowPtr next = row(model, position("AU2412"));
    EXPECT_EQ(model->compare(lower, upper, code, 0), 0);
    // Upper-cased, AG comes before AU. By raw bytes the lower-case a would sort after the
    // upper-case A and give 1.
    EXPECT_EQ(model->compare(lower, next, code, 0), -1);
    // The name is no code field and goes by bytes: a (0x61) is greater than A (0x41).
    EXPECT_EQ(model->compare(lower, upper, name, 0), 1);
}

// The custom sort list: field keys by their types (no-value cells greatest),
// keys below 1001 through customFieldSort, each pair with its own order.
TEST_F(RecordModelSort, CustomSortWithMixedKeys)
{
    auto model = makeModel(542);
    // Volumes 101, 202 and 102 end in 1, 2 and 2, so the model's own key 500 sees b and c as equal
    // although their volumes differ.
    const auto order = [](const char* no, double price, int volume) {
        return makeOrder("0010012345", no, "600000", price, volume);
    };
    const QY::HpfRowPtr a = row(model, order("1", 10, 101));
    const QY::HpfRowPtr b = row(model, order("2", 10, 202));
    const QY::HpfRowPtr c = row(model, order("3", 11, 102));
    const QY::HpfRowPtr none = row(model, order("4", DBL_MAX, INT_MAX));
    struct STCase {
        const char* what;
        QList<QPair<int, int>> list;
        QY::HpfRowPtr left;
        QY::HpfRowPtr right;
        int expected;
    };
    // Each pair is a key and its order, and the first pair that does not tie decides. Unlike
    // compare(), the custom sort applies the direction itself: volumes 101 and 202 give -1
    // ascending and 1 descending. With key 500 descending, a against c is digit 1 against 2,
    // reversed to 1, and the order number is not reached.
    const std::vector<STCase> cases = {
        {"no list", {}, a, b, 0},
        {"price ties, volume decides", {{kPrice, 0}, {kVolume, 0}}, a, b, -1},
        {"volume descending", {{kPrice, 0}, {kVolume, 1}}, a, b, 1},
        {"price decides first", {{kPrice, 0}, {kVolume, 0}}, b, c, -1},
        {"no-value price last ascending", {{kPrice, 0}}, none, c, 1},
        {"no-value price first descending", {{kPrice, 1}}, none, c, -1},
        {"no-value volume last ascending", {{kVolume, 0}}, a, none, -1},
        {"model's key by last digit", {{500, 0}}, b, a, 1},
        {"model's key descending, then text", {{500, 1}, {kOrderNo, 0}}, a, c, 1},
        {"text key", {{kOrderNo, 1}}, a, b, 1},
        {"unknown field ties", {{99999, 0}}, a, b, 0},
    };
    for (const STCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Replaces the list of the case before, so one model serves all cases.
        model->setCustomSortList(k.list);
        EXPECT_EQ(model->customSort(k.left, k.right), k.expected);
    }
    // A row without a record ties.
    model->setCustomSortList({{kPrice, 0}});
    // Differs from compare(), where a row without a record comes first. Here it decides nothing
    // and leaves the pair to later steps.
    EXPECT_EQ(model->customSort(row(model, nullptr), c), 0);
}

// Ties left by every sort key go to the records' own key order.
TEST_F(RecordModelSort, RecordKeysBreakTheLastTies)
{
    auto model = makeModel(542);
    auto* traits = model->compareTraits(0);
    ASSERT_NE(traits, nullptr);
    // Numbers 10 and 9 sort one way as text and the other way as numbers, so the pair is sensitive
    // to how the record compares its keys.
    const QY::HpfRowPtr a = row(model, makeOrder("0010012345", "10", "600000", 10, 100));
    const QY::HpfRowPtr b = row(model, makeOrder("0010012345", "9", "600000", 10, 100));
    std::string keyA = a->key();
    std::string keyB = b->key();
    // The expected value comes from the record itself, as the sort has to follow the record's rule
    // whatever that is. Casting to a reference throws when the row has another type, so no null
    // pointer can be used here.
    const int expected = dynamic_cast<WN::CHpfData&>(*a).getIData()->compareKey(
        dynamic_cast<WN::CHpfData&>(*b).getIData());
    EXPECT_EQ(traits->compareKey(a, keyA, b, keyB), expected);
    // The traits for the other order give the same result, so this last tie-break does not turn
    // with the direction.
    EXPECT_EQ(model->compareTraits(1)->compareKey(a, keyA, b, keyB), expected);
    // Rows that are not both record rows go by the key texts.
    const QY::HpfRowPtr plain = boost::make_shared<CPlainRow>("zz");
    std::string plainKey = "zz";
    // With one plain row there are no two records to ask, so the plain text comparison of the keys
    // decides.
    EXPECT_EQ(traits->compareKey(a, keyA, plain, plainKey), keyA < plainKey ? -1 : 1);
}

// The framework sorts by the model's keys in the order compare() gives,
// over every column type, both orders, markers, ties within the tick, a
// tie-break field, missing records and rows that are not record rows; rows
// tied through every key and the custom sort go by the records' key order
// (their tie keys), as compareKey orders them.
TEST_F(RecordModelSort, KeysSortAsCompareDoes)
{
    struct STCase {
        const char* what;
        int metaId;
        int field;
        int tieField;
        // Adds the custom sort by the volume's last digit, which then has to settle ties before
        // the record keys do.
        bool bCustom = false;
    };
    // The tie-break field differs in type from the sorted one in several cases, and in one it is
    // the sorted field itself, which cannot break its own ties.
    const std::vector<STCase> cases = {
        {"int", kTestKind, kInt, -1},
        {"int, tie-break", kTestKind, kInt, kText},
        {"int64", kTestKind, kInt64, kText},
        {"double", kTestKind, kDouble, -1},
        {"double, tie-break", kTestKind, kDouble, kText},
        {"bool", kTestKind, kBool, kText},
        {"enum", kTestKind, kEnum, kText},
        {"text", kTestKind, kText, kInt},
        {"order price", 542, kPrice, kCode},
        {"order volume", 542, kVolume, -1},
        {"order time", 542, kOrderTime, kCode},
        {"order code", 542, kCode, kCode},
        {"order code, tie-break", 542, kCode, kOrderNo},
        {"order price, custom sort", 542, kPrice, -1, true},
        {"order code, custom sort", 542, kCode, -1, true},
        {"order time, custom sort", 542, kOrderTime, -1, true},
    };
    // Values from small sets, so that equal values, markers and values
    // within the tick meet.
    const int ints[] = {INT_MAX, INT_MIN, -5, 0, 7, 7, 1000};
    const long long wholes[] = {LLONG_MAX, LLONG_MIN, -1, 3, 3};
    // The four values from 1.0 to 1.000012 lie 0.000004 apart, close enough to test the compare
    // tick. 0.0 and -0.0 are equal but differ in their bits, so a key must not take the raw bits
    // as they are.
    const double reals[] = {DBL_MAX, -2.5, 1.0, 1.000004, 1.000008, 1.000012, 0.0, -0.0};
    // Covers the empty text, case differences, a text that is the beginning of another, and
    // characters of several bytes.
    const char* texts[] = {"", "abc", "ABC", "abd", "中文", "ab"};
    const char* markets[] = {"CF", "SH"};
    // The first two are the same moment in two spellings and must tie. The empty time stands for
    // an order without one.
    const char* times[] = {"213000", "21:30:00", "010000", "09:30:15", "093000", "235959", ""};
    constexpr int kRows = 60;
    // Spreads the values over the rows without random numbers, so a failure can be repeated. The
    // array arrives by reference, which keeps sizeof right. For the seven ints with salt 1, rows 0
    // to 6 all give index 3 (value 0), and row 7 gives (49 + 3 + 1) % 7 = 4 (value 7). The i / n
    // term is what moves the index on when n divides 7.
    const auto pick = [](const auto& values, int i, int salt) {
        const int n = static_cast<int>(sizeof(values) / sizeof(values[0]));
        return values[(i * 7 + salt * 3 + i / n) % n];
    };
    const auto records = [&](int metaId) {
        std::vector<boost::shared_ptr<gqservice::IData>> out;
        for (int i = 0; i < kRows; ++i) {
            if (metaId == kTestKind) {
                auto record = testRecord("r" + std::to_string(i));
                // Leaves the int unset in rows 5, 16, 27, 38 and 49, so unset fields meet explicit
                // markers. The double below is left out in rows 4, 17, 30, 43 and 56.
                if (i % 11 != 5)
                    record->setData(kInt, pick(ints, i, 1));
                record->setData(kInt64, pick(wholes, i, 2));
                if (i % 13 != 4)
                    record->setData(kDouble, pick(reals, i, 3));
                record->setData(kBool, i % 3 == 0);
                record->setData(kEnum, pick(ints, i, 4));
                record->setData(kText, std::string(pick(texts, i, 5)));
                out.push_back(record);
            } else if (i % 17 == 3) {
                // A record of another kind lacks the order's fields.
                auto deal = boost::make_shared<gqservice::CDealDetail>();
                deal->setData(gqservice::CDealDetail::FieldDealNo, "d" + std::to_string(i));
                out.push_back(deal);
            } else {
                auto order = timedOrder("o" + std::to_string(i), pick(markets, i, 6), pick(times, i, 7));
                // Only five codes for all the orders, so sorting by code leaves large groups of
                // ties for the tie-break field, the custom sort or the record keys.
                order->setData(kCode, std::to_string(i % 5));
                order->setData(kPrice, pick(reals, i, 8));
                order->setData(kVolume, pick(ints, i, 9));
                out.push_back(order);
            }
        }
        return out;
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto byKeys = makeModel(c.metaId, c.tieField, true);
        auto byCompare = makeModel(c.metaId, c.tieField, false);
        // Both models get rows over the same record objects, in the same sequence, so only the
        // route of the sort differs.
        for (const auto& record : records(c.metaId)) {
            byKeys->addData(row(byKeys, record));
            byCompare->addData(row(byCompare, record));
        }
        // The two rows added here complete the data: one without a record and one that is no
        // record row. Each model then holds 62 rows.
        for (const auto& model : {byKeys, byCompare}) {
            model->addData(row(model, nullptr));
            model->addData(boost::make_shared<CPlainRow>("plain"));
            if (c.bCustom)
                model->setCustomSortList({{500, 0}});
        }
        // The second pass starts from rows already sorted in the first. The result must not depend
        // on that, since the last ties are settled by the records' keys.
        for (int order : {0, 1}) {
            SCOPED_TRACE(order);
            const std::vector<std::string> expected = sortedKeys(*byCompare, c.field, order);
            ASSERT_EQ(expected.size(), static_cast<std::size_t>(kRows + 2));
            // Counts from earlier work are cleared, so the checks below see this one sort only.
            byKeys->m_iKeys = 0;
            EXPECT_EQ(sortedKeys(*byKeys, c.field, order), expected);
            // One key for each of the 62 rows and none refused. A single refusal would send the
            // column to compare(), and the test would then compare that route with itself.
            EXPECT_EQ(byKeys->m_iKeys, kRows + 2);
            EXPECT_EQ(byKeys->m_iKeyless, 0);
        }
    }
}

// An extra column sorts by the host's cells through the keys too, ties by
// the default sort field; a row without a cell sends the column back to
// compare(), with the same order.
TEST_F(RecordModelSort, ExtraColumnKeysSortAsCompareDoes)
{
    struct STCase {
        const char* what;
        std::vector<QVariant> cells; // an invalid value: no cell
        // Goes into the column's description. The first two cases share their cells and differ
        // only here, which changes where the DBL_MAX marker belongs.
        int precision;
    };
    const std::vector<QVariant> doubles = {2.5, DBL_MAX, -1.0, 2.500004, 0.0, DBL_MAX, 7.25};
    const std::vector<STCase> cases = {
        {"doubles, marker greatest", doubles, 2},
        {"doubles, marker least", doubles, 12},
        {"ints", {3, INT_MAX, -4, 3, INT_MIN}, 0},
        {"int64s", {QVariant(5LL), QVariant(LLONG_MAX), QVariant(-9LL), QVariant(5LL)}, 0},
        {"texts", {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("买入"), QString()}, 0},
        {"a row without a cell", {1.5, QVariant(), 0.5, 1.5}, 2},
        {"a NaN cell", {1.5, std::nan(""), 0.5, 1.5}, 2},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 sorts by keys and index 1 by compare(). The checks at the end rely on this
        // order.
        std::vector<boost::shared_ptr<CSortModel>> models = {makeModel(542, kCode, true),
                                                             makeModel(542, kCode, false)};
        int extra = -1;
        for (const auto& model : models) {
            WN::CHpfDataColumnProperty property;
            // Stays Double for all cases, although some cells hold ints, 64-bit ints or texts. The
            // sort has to cope with what the cells contain.
            property.m_iType = QVariant::Double;
            extra = model->addColumn(property, QStringLiteral("--"), true);
            // Adding the column above already created a description with the default precision.
            // This call puts the case's own precision in its place.
            model->getExtraDataModel()->addColumn(
                extra, WN::CExtraColumnInfo(QStringLiteral("--"), c.precision, utils::FormatNumberNone));
            // Three rounds over the cells, so each value occurs in several rows. The number j * 3
            // + i is different for each row, and the code (j + i) % 4 differs between the rounds
            // of one cell, which gives the tie-break something to decide.
            for (int i = 0; i < 3; ++i) {
                for (std::size_t j = 0; j < c.cells.size(); ++j) {
                    auto order = makeOrder("0010012345", std::to_string(j * 3 + i), "600000", 10, 100);
                    order->setData(kCode, std::to_string((j + i) % 4));
                    if (c.cells[j].isValid()) {
                        // The cell is filed under the record's key. The code was set before this
                        // point, so the key asked for here is that of the finished record.
                        model->getExtraDataModel()->addData(order->getKey(), extra, c.cells[j], nullptr);
                        model->getExtraDataModel()->updateDelegateData(order->getKey());
                    }
                    model->addData(row(model, order));
                }
            }
        }
        // Keyless rows are counted over both orders together, and the check after the loop reads
        // the sum.
        for (int order : {0, 1}) {
            SCOPED_TRACE(order);
            const std::vector<std::string> byKeys = keysSortedBy(*models[0], extra, order);
            EXPECT_EQ(byKeys, keysSortedBy(*models[1], extra, order));
        }
        // Rows without a cell or with NaN, which compare() ties with every
        // row, leave the column to compare().
        const bool bKeys = std::all_of(c.cells.begin(), c.cells.end(), [](const QVariant& v) {
            return v.isValid() && !(v.type() == QVariant::Double && std::isnan(v.toDouble()));
        });
        // Checks both ways: with a usable cell in each row no key may be refused, and with a
        // missing or NaN cell at least one must be.
        EXPECT_EQ(models[0]->m_iKeyless == 0, bKeys);
    }
}

// The cells an extra column's sort takes stay for the next sort only while
// the store stands: changed and removed cells and a changed description (the
// marker moving first) sort as compare() sorts them afterwards.
TEST_F(RecordModelSort, ExtraColumnCellsTakenForASortFollowTheStore)
{
    // The same two models go through all the steps, so each step starts from the cells and row
    // order the one before it left.
    std::vector<boost::shared_ptr<CSortModel>> models = {makeModel(542, kCode, true), makeModel(542, kCode, false)};
    const std::vector<QVariant> doubles = {2.5, DBL_MAX, -1.0, 2.500004, 0.0, 7.25};
    int extra = -1;
    std::vector<std::string> keys;
    for (const auto& model : models) {
        WN::CHpfDataColumnProperty property;
        property.m_iType = QVariant::Double;
        extra = model->addColumn(property, QStringLiteral("--"), true);
        model->getExtraDataModel()->addColumn(extra,
                                              WN::CExtraColumnInfo(QStringLiteral("--"), 2, utils::FormatNumberNone));
        // The loop runs once for each model and fills in the same keys again. Without the clear,
        // the second pass would append to the first one's.
        keys.clear();
        // Values repeat every 6 rows and codes every 4, so rows 12 apart tie on both and come down
        // to the record keys.
        for (int i = 0; i < 30; ++i) {
            auto order = makeOrder("0010012345", std::to_string(i), "600000", 10, 100);
            order->setData(kCode, std::to_string(i % 4));
            keys.push_back(order->getKey());
            model->getExtraDataModel()->addData(keys.back(), extra, doubles[i % doubles.size()], nullptr);
            model->getExtraDataModel()->updateDelegateData(keys.back());
            model->addData(row(model, order));
        }
    }
    // Writes to both stores. If only one changed, the two sorts would differ for a reason that has
    // nothing to do with kept cells.
    const auto setCell = [&](int i, double value) {
        for (const auto& model : models) {
            model->getExtraDataModel()->addData(keys[i], extra, value, nullptr);
            model->getExtraDataModel()->updateDelegateData(keys[i]);
        }
    };
    // The sequence matters, as each step changes the state left by the last. The first one changes
    // nothing and gives the sort a chance to take the cells before they are touched.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as stored", [] {}},
        {"cells changed",
         [&] {
             // Every third row gets a new number, from 100 for row 0 down to 73 for row 27.
             // Sorting by cells taken earlier would leave these rows in their old places.
             for (int i = 0; i < 30; i += 3)
                 setCell(i, 100.0 - i);
         }},
        {"the marker first",
         [&] {
             // Only the description changes here and no cell does, so watching the cells alone
             // would not be enough to notice it.
             for (const auto& model : models)
                 model->getExtraDataModel()->addColumn(
                     extra, WN::CExtraColumnInfo(QStringLiteral("--"), 12, utils::FormatNumberNone));
         }},
        {"cells removed",
         [&] {
             for (const auto& model : models) {
                 // Rows 4 and 9 now have no cell, so until the next step puts them back the column
                 // has rows that can only be sorted through compare().
                 model->getExtraDataModel()->removeData(keys[4]);
                 model->getExtraDataModel()->removeData(keys[9]);
             }
         }},
        {"cells back",
         [&] {
             // New values, not the removed ones: -50 is now the least number in the column, so a
             // wrongly kept state would show at the end of the list.
             setCell(4, -50.0);
             setCell(9, 2.5);
         }},
    };
    int order = 0;
    for (const auto& [what, step] : steps) {
        step();
        // Two sorts for each step with nothing changed in between: the first has to notice the
        // step, and the second may use what the first took.
        for (int sort = 0; sort < 2; ++sort) {
            // Turns the direction before each sort. It starts at 0, so each step sorts descending
            // first and ascending second.
            order = 1 - order;
            SCOPED_TRACE(std::string(what) + (order ? ", descending" : ", ascending"));
            const std::vector<std::string> byKeys = keysSortedBy(*models[0], extra, order);
            EXPECT_EQ(byKeys, keysSortedBy(*models[1], extra, order));
        }
    }
}

} // namespace
