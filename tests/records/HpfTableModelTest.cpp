#include "HpfTestRows.h"

#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableStatModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>

using namespace wntest;
using QY::HpfRowPtr;
using Keys = std::vector<std::string>;

namespace {

TEST(HpfModel, RowsAreStoredOncePerKeyAndReplacedInPlace)
{
    CTestModel model;
    EXPECT_TRUE(model.addData(testRow("a", "A", 1, 1.0)));
    EXPECT_TRUE(model.addData(testRow("b", "B", 2, 2.0)));
    EXPECT_TRUE(model.addData(testRow("c", "C", 3, 3.0)));
    const TestRowPtr newer = testRow("b", "B2", 20, 20.0);
    EXPECT_FALSE(model.addData(newer)); // an upsert, not a second row
    EXPECT_EQ(model.size(), 3);
    EXPECT_EQ(model.getDataByKey(std::string("b")), newer);
    EXPECT_EQ(keysOf(model.getAllDatas()), (Keys{"a", "b", "c"}));

    EXPECT_TRUE(model.updateData(testRow("a", "A2", 10, 10.0)));
    EXPECT_FALSE(model.updateData(testRow("d", "D", 4, 4.0))); // a new key is added, not lost
    EXPECT_EQ(keysOf(model.getAllDatas()), (Keys{"a", "b", "c", "d"}));

    // One batch: the later row of a key wins; new keys go at the end.
    const TestRowPtr last = testRow("e", "E2", 6, 6.0);
    model.updateDatas({testRow("e", "E1", 5, 5.0), testRow("c", "C2", 30, 30.0), last, HpfRowPtr()});
    EXPECT_EQ(model.size(), 5);
    EXPECT_EQ(model.getDataByKey(std::string("e")), last);
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"a", "b", "c", "d", "e"}));

    EXPECT_FALSE(model.addData(HpfRowPtr()));
    EXPECT_TRUE(model.removeDataByKey("b"));
    EXPECT_FALSE(model.removeDataByKey("b"));
    EXPECT_FALSE(model.containData("b"));
    EXPECT_TRUE(model.containData("a"));
    EXPECT_EQ(keysOf(model.getAllDatas()), (Keys{"a", "c", "d", "e"}));
    EXPECT_FALSE(model.getData(4));
    EXPECT_EQ(model.getData(0)->key(), "a");

    // Keys are bytes; a QString key is looked up by its UTF-8 bytes.
    model.addData(testRow("中文", "x", 0, 0.0));
    EXPECT_TRUE(model.getDataByKey(QString::fromUtf8("中文")));

    model.clear();
    EXPECT_EQ(model.size(), 0);
    EXPECT_TRUE(model.getDatas().isEmpty());
}

TEST(HpfModel, NewRowsGoFirstWhenNotAppended)
{
    CTestModel model;
    model.setAppendSeq(false);
    model.addData(testRow("a", "A", 1, 1.0));
    model.addData(testRow("b", "B", 2, 2.0));
    model.addData(testRow("a", "A2", 1, 1.0));
    model.addData(testRow("c", "C", 3, 3.0));
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"c", "b", "a"}));
    // Removing most rows compacts the store without changing the order.
    for (int i = 0; i < 200; ++i)
        model.addData(testRow("k" + std::to_string(i), "K", i, i));
    for (int i = 0; i < 200; ++i)
        model.removeDataByKey("k" + std::to_string(i));
    model.addData(testRow("d", "D", 4, 4.0));
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"d", "c", "b", "a"}));
    EXPECT_EQ(model.getDataByKey(std::string("b"))->getInt(ColInt), 2);
}

TEST(HpfModel, UpdatedFlagTellsOfEveryChangeOnce)
{
    CTestModel model;
    EXPECT_FALSE(model.tryUpdated());
    model.addData(testRow("a", "A", 1, 1.0));
    EXPECT_TRUE(model.tryUpdated());
    EXPECT_FALSE(model.tryUpdated());
    model.setUpdated(true);
    EXPECT_TRUE(model.tryUpdated());

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"updateDatas", [&] { model.updateDatas({testRow("b", "B", 2, 2.0)}); }},
        {"removeDataByKey", [&] { model.removeDataByKey("b"); }},
        {"sortByColumnID", [&] { model.sortByColumnID(ColInt, 1); }},
        {"filterColumn", [&] { model.filterColumn(ColText, {QY::FilterEqual, {"A"}}); }},
        {"clearFilter", [&] { model.clearFilter(); }},
        {"setCustomSortList", [&] { model.setCustomSortList({{1001, 0}}); }},
        {"clear", [&] { model.clear(); }},
    };
    for (const auto& change : changes) {
        change.second();
        EXPECT_TRUE(model.tryUpdated()) << change.first;
    }
    // Changes that change nothing leave the flag alone.
    model.clearFilter();
    EXPECT_FALSE(model.removeDataByKey("none"));
    EXPECT_FALSE(model.tryUpdated());
}

TEST(HpfModel, ShownRowsHandedOutStayAsTheyWere)
{
    CTestModel model;
    model.addData(testRow("a", "A", 1, 1.0));
    const auto before = model.shownRows();
    model.addData(testRow("b", "B", 2, 2.0));
    EXPECT_EQ(before->size(), 1u);
    EXPECT_EQ(model.shownRows()->size(), 2u);
    EXPECT_EQ(model.shownRows(), model.shownRows()); // no change, same list
}

struct SortCase {
    const char* what;
    int column;
    int order;
    Keys expected;
};

// Both sort paths (compare at every comparison, values read once) order the
// same way: a cell without a value ends last in either order, doubles within
// the compare tick tie, ties go by key.
TEST(HpfModel, SortsByColumnWithNoValueLastAndTiesByKey)
{
    const std::vector<SortCase> cases = {
        {"double ascending", ColDouble, 0, {"p", "q", "m", "n", "x"}},
        {"double descending", ColDouble, 1, {"n", "m", "p", "q", "x"}},
        {"int ascending", ColInt, 0, {"n", "m", "p", "q", "x"}},
        {"int descending", ColInt, 1, {"p", "q", "m", "n", "x"}},
        {"long ascending", ColLong, 0, {"q", "p", "m", "n", "x"}},
        {"long descending", ColLong, 1, {"n", "m", "p", "q", "x"}},
        {"text ascending", ColText, 0, {"x", "n", "p", "m", "q"}},
        {"text descending", ColText, 1, {"q", "m", "p", "n", "x"}},
    };
    for (bool bValues : {false, true}) {
        CTestModel model;
        model.m_bValueCompare = bValues;
        model.addData(testRow("m", "c", 5, 2.0, 7));
        model.addData(testRow("x", "", INT_MAX, DBL_MAX, LLONG_MAX));
        model.addData(testRow("p", "b", 9, 1.000001, 3));
        model.addData(testRow("n", "a", 1, 3.0, 10));
        model.addData(testRow("q", "d", 9, 1.000002, -4));
        for (const SortCase& c : cases) {
            model.sortByColumnID(c.column, c.order);
            EXPECT_EQ(keysOf(model.getDatas()), c.expected) << c.what << (bValues ? " (values)" : " (compare)");
        }
        model.sortByColumnID(-1, 0);
        EXPECT_EQ(keysOf(model.getDatas()), (Keys{"m", "x", "p", "n", "q"}));
    }
}

// Orders rows by the custom sort list: keys 1001 the int column, 1002 the
// text column, each with its order.
class CCustomModel : public CTestModel
{
public:
    int customSort(HpfRowPtr left, HpfRowPtr right) const override
    {
        for (const auto& entry : m_lstCustomSort) {
            int r = 0;
            if (entry.first == 1001)
                r = (left->getInt(ColInt) > right->getInt(ColInt)) - (left->getInt(ColInt) < right->getInt(ColInt));
            else if (entry.first == 1002)
                r = left->getQString(ColText).compare(right->getQString(ColText));
            if (entry.second != 0)
                r = -r;
            if (r != 0)
                return r;
        }
        return 0;
    }
};

// Reverses the order of ties.
class CReverseKeyTraits : public QY::CHpfTableModelCompareTraits
{
public:
    using CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
    int compareKey(const HpfRowPtr&, std::string& left, const HpfRowPtr&, std::string& right) const override
    {
        return right.compare(left);
    }
};

// Orders by the double column whatever column is asked for.
class CDoubleTraits : public QY::CHpfTableModelCompareTraits
{
public:
    using CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
    int compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const override
    {
        return column < 0 ? CHpfTableModelCompareTraits::compare(left, right, column, order)
                          : m_pModel->compare(left, right, ColDouble, order);
    }
};

// Four rows whose ints tie in pairs, for the custom sort to part.
void addCustomRows(CTestModel& model)
{
    model.addData(testRow("a", "y", 2, 5.0));
    model.addData(testRow("b", "x", 1, 4.0));
    model.addData(testRow("c", "z", 2, 3.0));
    model.addData(testRow("d", "x", 1, 2.0));
}

TEST(HpfModel, CustomSortListAndReplacedTraits)
{
    CCustomModel model;
    addCustomRows(model);

    model.setCustomSortList({{1001, 1}, {1002, 0}});
    model.sortByColumnID(-1, 0);
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"a", "c", "b", "d"}));
    EXPECT_EQ(model.getCustomSortList(), (QList<QPair<int, int>>{{1001, 1}, {1002, 0}}));

    // A column sort first; its ties go to the custom sort.
    model.setCustomSortList({{1002, 1}});
    model.sortByColumnID(ColInt, 0);
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"b", "d", "c", "a"}));

    // Remaining ties go to the traits' key order.
    model.setCustomSortList({});
    model.setCompareTraits(0, new CReverseKeyTraits(&model));
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"d", "b", "c", "a"}));

    model.setCompareTraits(0, new CDoubleTraits(&model));
    model.setCompareTraits(5, new CDoubleTraits(&model)); // no such place: not kept
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"d", "c", "b", "a"}));
    EXPECT_NE(model.compareTraits(1), nullptr);
    EXPECT_EQ(model.compareTraits(2), nullptr);
}

// A sorted model that takes changes in small batches must show exactly what
// sorting all its rows afresh shows.
TEST(HpfModel, ChangesMergeIntoTheSortedRowsAsAFullSortWould)
{
    std::mt19937 random(7);
    for (bool bFilter : {false, true}) {
        CTestModel model;
        model.m_bValueCompare = true;
        std::vector<TestRowPtr> rows;
        for (int i = 0; i < 500; ++i) {
            rows.push_back(testRow("k" + std::to_string(i), QString::number(i % 7), static_cast<int>(random() % 50),
                                   static_cast<double>(random() % 100)));
            model.addData(rows.back());
        }
        if (bFilter)
            model.filterColumn(ColText, {QY::FilterEqual, {"1", "2", "3"}});
        model.sortByColumnID(ColDouble, 1);
        model.getDatas();
        for (int round = 0; round < 30; ++round) {
            QVector<HpfRowPtr> batch;
            for (int i = 0; i < 20; ++i) {
                TestRowPtr& row = rows[random() % rows.size()];
                if (i % 5 == 0) {
                    row->m_dReal = static_cast<double>(random() % 100); // changed in place and sent again
                    batch.push_back(row);
                } else {
                    row = testRow(row->m_strKey, QString::number(random() % 7), row->m_iWhole,
                                  static_cast<double>(random() % 100));
                    batch.push_back(row);
                }
            }
            const std::string added = "n" + std::to_string(round);
            rows.push_back(testRow(added, "2", 0, static_cast<double>(random() % 100)));
            batch.push_back(rows.back());
            model.updateDatas(batch);
            model.removeDataByKey(rows[random() % rows.size()]->m_strKey);

            CTestModel fresh;
            fresh.m_bValueCompare = true;
            fresh.updateDatas(model.getAllDatas());
            if (bFilter)
                fresh.filterColumn(ColText, {QY::FilterEqual, {"1", "2", "3"}});
            fresh.sortByColumnID(ColDouble, 1);
            ASSERT_EQ(keysOf(model.getDatas()), keysOf(fresh.getDatas())) << "round " << round;
        }
    }
}

// A view's timed pull takes many changes in slices, the first ones first;
// every list is whole and in order, and the last shows what a full pull
// shows. While changes wait, the model stays updated.
TEST(HpfModel, SlicedPullsTakeTheFirstChangesFirstAndEndWhereAFullPullDoes)
{
    CTestModel model;
    model.m_bValueCompare = true;
    QVector<HpfRowPtr> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(testRow("k" + std::to_string(i), "t", i, static_cast<double>(i % 97)));
    model.updateDatas(rows);
    model.sortByColumnID(ColDouble, 0);
    model.getDatas();
    // A third of the changes replace held rows, the rest are new.
    QVector<HpfRowPtr> batch;
    for (int i = 0; i < 3000; ++i)
        batch.push_back(testRow((i % 3 ? "n" : "k") + std::to_string(i), "u", i, static_cast<double>(i * 7 % 97)));
    model.updateDatas(batch);
    (void)model.tryUpdated();

    std::vector<std::size_t> sizes;
    bool bMore = true;
    while (bMore && sizes.size() < 1000) {
        const boost::shared_ptr<const QY::CHpfShownRows> list = model.shownRowsInSlices(bMore);
        if (sizes.empty()) {
            EXPECT_GE(list->indexOfKey("n1"), 0);
            EXPECT_LT(list->indexOfKey("n2999"), 0);
        }
        sizes.push_back(list->size());
        EXPECT_EQ(model.tryUpdated(), bMore);
        for (std::size_t j = 1; j < list->size(); ++j)
            ASSERT_LE(list->at(j - 1)->getDouble(ColDouble), list->at(j)->getDouble(ColDouble)) << j;
    }
    EXPECT_GT(sizes.size(), 1u);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_FALSE(bMore);

    CTestModel fresh;
    fresh.m_bValueCompare = true;
    fresh.updateDatas(model.getAllDatas());
    fresh.sortByColumnID(ColDouble, 0);
    EXPECT_EQ(keysOf(model.getDatas()), keysOf(fresh.getDatas()));
    EXPECT_EQ(sizes.back(), 5000u);
}

// Hands the framework each row's key for a column, as compare() orders it.
class CKeyedModel : public CTestModel
{
public:
    bool sortKey(const HpfRowPtr& row, int column, QY::CHpfSortKey& key) override
    {
        switch (column) {
        case ColInt:
            row->getInt(column) == INT_MAX ? key.addMissing() : key.addWhole(row->getInt(column));
            return true;
        case ColDouble:
            row->getDouble(column) == DBL_MAX ? key.addMissing() : key.addReal(row->getDouble(column));
            return true;
        case ColLong:
            row->getLongLong(column) == LLONG_MAX ? key.addMissing() : key.addWhole(row->getLongLong(column));
            return true;
        default:
            key.addText(row->getQString(column));
            return true;
        }
    }
};

// Whatever way a model sorts (compare() at every comparison, the values
// read once, the model's sort keys), batches merged into a sorted, filtered
// model show the rows and statistics that a fresh model sorting through
// compare() shows.
TEST(HpfModel, EveryWayOfSortingMergesAsCompareOrders)
{
    struct Case {
        const char* what;
        int column;
        int order;
    };
    const std::vector<Case> cases = {
        {"double ascending", ColDouble, 0}, {"double descending", ColDouble, 1}, {"int ascending", ColInt, 0},
        {"long descending", ColLong, 1},    {"text ascending", ColText, 0},      {"text descending", ColText, 1},
    };
    enum EWay { ByCompare, ByValues, ByKeys };
    const auto makeModel = [](EWay way) {
        std::unique_ptr<CTestModel> model = way == ByKeys ? std::make_unique<CKeyedModel>() : std::make_unique<CTestModel>();
        model->m_bValueCompare = way == ByValues;
        model->setColumnStatEnable(ColDouble, true, QY::HpfStatMax, 2, {});
        model->setColumnStatEnable(ColInt, true, QY::HpfStatSum, -1, {});
        model->setColumnStatEnable(ColLong, true, QY::HpfStatMin, -1, {});
        model->filterColumn(ColText, {QY::FilterContain, {"a", "b"}});
        return model;
    };
    const auto anyRow = [](std::mt19937& random, const std::string& key) {
        static const char* s_texts[] = {"a", "ab", "b", "ba", "abc", "c", "", "bb"};
        const bool bMissing = random() % 10 == 0;
        return testRow(key, s_texts[random() % 8], bMissing ? INT_MAX : static_cast<int>(random() % 40),
                       bMissing ? DBL_MAX : static_cast<double>(random() % 60) / 4,
                       bMissing ? LLONG_MAX : static_cast<long long>(random() % 30) - 15);
    };
    for (const Case& c : cases) {
        for (EWay way : {ByCompare, ByValues, ByKeys}) {
            SCOPED_TRACE(std::string(c.what) + (way == ByCompare ? " by compare" : way == ByValues ? " by values" : " by keys"));
            std::mt19937 random(11);
            auto model = makeModel(way);
            std::vector<TestRowPtr> rows;
            for (int i = 0; i < 400; ++i)
                rows.push_back(anyRow(random, "k" + std::to_string(i)));
            model->updateDatas(QVector<HpfRowPtr>(rows.begin(), rows.end()));
            model->sortByColumnID(c.column, c.order);
            model->getDatas();
            for (int round = 0; round < 12; ++round) {
                QVector<HpfRowPtr> batch;
                for (int i = 0; i < 15; ++i) {
                    TestRowPtr& row = rows[random() % rows.size()];
                    row = anyRow(random, row->m_strKey);
                    batch.push_back(row);
                }
                rows.push_back(anyRow(random, "n" + std::to_string(round)));
                batch.push_back(rows.back());
                model->updateDatas(batch);
                model->removeDataByKey(rows[random() % rows.size()]->m_strKey);

                auto fresh = makeModel(ByCompare);
                fresh->updateDatas(model->getAllDatas());
                fresh->sortByColumnID(c.column, c.order);
                ASSERT_EQ(keysOf(model->getDatas()), keysOf(fresh->getDatas())) << "round " << round;
                EXPECT_EQ(model->getStatColumnDouble(ColDouble), fresh->getStatColumnDouble(ColDouble));
                EXPECT_EQ(model->getStatColumnLongLong(ColInt), fresh->getStatColumnLongLong(ColInt));
                EXPECT_EQ(model->getStatColumnDouble(ColLong), fresh->getStatColumnDouble(ColLong));
            }
        }
    }
}

// Counts the keys the framework asks of it.
class CCountingKeyedModel : public CKeyedModel
{
public:
    bool sortKey(const HpfRowPtr& row, int column, QY::CHpfSortKey& key) override
    {
        ++m_iKeyCalls;
        return CKeyedModel::sortKey(row, column, key);
    }
    int m_iKeyCalls = 0;
};

// A sort by the model's keys keeps every shown row's key: placing a changed
// row asks the model for the replaced row's key and the new row's, never
// for the keys of the rows on their way; a row changed in place and sent
// again is placed by its new key, and the keys kept stay right after many
// changes (the kept keys are laid out again on the way).
TEST(HpfModel, KeptSortKeysFollowTheirRowsChanges)
{
    for (int order : {0, 1}) {
        SCOPED_TRACE(order ? "descending" : "ascending");
        std::mt19937 random(5);
        CCountingKeyedModel model;
        model.filterColumn(ColText, {QY::FilterContain, {"a", "b"}});
        std::vector<TestRowPtr> rows;
        const auto anyText = [&random] {
            static const char* s_texts[] = {"a", "ab", "b", "ba", "abc", "c", "bb"};
            return QString(s_texts[random() % 7]);
        };
        for (int i = 0; i < 3000; ++i)
            rows.push_back(testRow("k" + std::to_string(i), anyText(), 0, static_cast<double>(random() % 500) / 4));
        model.updateDatas(QVector<HpfRowPtr>(rows.begin(), rows.end()));
        model.sortByColumnID(ColDouble, order);
        model.getDatas();
        for (int round = 0; round < 60; ++round) {
            QVector<HpfRowPtr> batch;
            constexpr int kChanged = 100;
            for (int i = 0; i < kChanged; ++i) {
                TestRowPtr& row = rows[random() % rows.size()];
                if (i % 4 == 0) {
                    row->m_dReal = static_cast<double>(random() % 500) / 4; // changed in place and sent again
                } else {
                    row = testRow(row->m_strKey, anyText(), 0, static_cast<double>(random() % 500) / 4);
                }
                batch.push_back(row);
            }
            model.updateDatas(batch);
            model.m_iKeyCalls = 0;
            const QVector<HpfRowPtr> shown = model.getDatas();
            // A replaced row's old key and every new row's: at most two per row.
            ASSERT_LE(model.m_iKeyCalls, 2 * kChanged) << "round " << round;

            CTestModel fresh;
            fresh.updateDatas(model.getAllDatas());
            fresh.filterColumn(ColText, {QY::FilterContain, {"a", "b"}});
            fresh.sortByColumnID(ColDouble, order);
            ASSERT_EQ(keysOf(shown), keysOf(fresh.getDatas())) << "round " << round;
        }
    }
}

// A model whose compare() is its keys' own order: it sorts through its keys
// or, without them, through compare().
class CKeyOrderModel : public CTestModel
{
public:
    explicit CKeyOrderModel(bool bKeys)
        : m_bKeys(bKeys)
    {
    }
    virtual void keyOf(const HpfRowPtr& row, QY::CHpfSortKey& key) const = 0;
    bool sortKey(const HpfRowPtr& row, int, QY::CHpfSortKey& key) override
    {
        if (m_bKeys)
            keyOf(row, key);
        return m_bKeys;
    }
    int compare(const HpfRowPtr& left, const HpfRowPtr& right, int, int order) const override
    {
        QY::CHpfSortKey a;
        QY::CHpfSortKey b;
        keyOf(left, a);
        keyOf(right, b);
        return QY::CHpfSortKey::compare(a.words().data(), a.words().size(), b.words().data(), b.words().size(), order,
                                        0.00001);
    }

private:
    bool m_bKeys;
};

// Keys that start with every kind of part; its traits (CReversedKeyTraits)
// order ties by the row keys reversed and hand tie keys for that order.
class CMixedKeyModel : public CKeyOrderModel
{
public:
    using CKeyOrderModel::CKeyOrderModel;
    void keyOf(const HpfRowPtr& row, QY::CHpfSortKey& key) const override
    {
        auto& r = static_cast<CTestRow&>(*row);
        switch (r.m_iWhole % 8) {
        case 0:
            key.addFirst(r.m_iWhole % 3);
            break;
        case 1:
            key.addMissing();
            break;
        case 2:
            key.addText(r.m_qsText);
            break;
        case 3:
            key.addBytes(r.m_qsText.toStdString());
            break;
        case 4:
            key.addWhole(r.m_llBig);
            break;
        case 5:
            break; // an empty key
        default:
            key.addReal(r.m_dReal);
            break;
        }
        // A second part, so that rows tied on the first go on.
        if (r.m_iWhole % 5 != 0)
            key.addWhole(r.m_iWhole % 4);
    }
};

// Which rows the traits hand tie keys, and what they hold.
enum ETieKeys {
    TieKeysButSevens, // none for rows whose key ends in 7 (compareKey orders those)
    TieKeysAll,       // one for every row, as a record model's rows have
    TieKeysCoarse,    // one for every row, of its key's first three bytes: many rows share one
};

class CReversedKeyTraits : public QY::CHpfTableModelCompareTraits
{
public:
    explicit CReversedKeyTraits(QY::IBaseHpfTableModel* model, ETieKeys tieKeys = TieKeysButSevens)
        : QY::CHpfTableModelCompareTraits(model)
        , m_eTieKeys(tieKeys)
    {
    }
    int compareKey(const HpfRowPtr&, std::string& leftKey, const HpfRowPtr&, std::string& rightKey) const override
    {
        const int r = rightKey.compare(leftKey);
        return (r > 0) - (r < 0);
    }
    // Each byte inverted, then a byte above them all: a key that starts
    // another orders after it.
    bool tieKey(const HpfRowPtr& row, QY::CHpfSortKey& key) const override
    {
        std::string rowKey = row->key();
        if (m_eTieKeys == TieKeysButSevens && !rowKey.empty() && rowKey.back() == '7')
            return false;
        if (m_eTieKeys == TieKeysCoarse)
            rowKey.resize(std::min<std::size_t>(rowKey.size(), 3));
        std::string bytes;
        for (char c : rowKey)
            bytes.push_back(static_cast<char>(0xFF - static_cast<unsigned char>(c)));
        bytes.push_back(static_cast<char>(0xFF));
        key.addBytes(bytes);
        return true;
    }

private:
    ETieKeys m_eTieKeys;
};

const std::pair<ETieKeys, const char*> kTieKeyCases[] = {
    {TieKeysButSevens, "no tie keys for sevens"},
    {TieKeysAll, "tie keys for all"},
    {TieKeysCoarse, "shared tie keys"},
};

// The rows sorted by ColText through a model's keys and through its
// compare() alone give one order; prepare sets each model up first.
template <class Model>
void expectKeysSortAsCompare(const std::vector<HpfRowPtr>& rows, ETieKeys eTieKeys, int order,
                             const std::function<std::unique_ptr<Model>(bool bKeys)>& make,
                             const std::function<void(Model&)>& prepare = {})
{
    std::vector<std::string> sorted[2];
    for (int m = 0; m < 2; ++m) {
        const std::unique_ptr<Model> model = make(m == 0);
        model->setCompareTraits(0, new CReversedKeyTraits(model.get(), eTieKeys));
        model->updateDatas(QVector<HpfRowPtr>(rows.begin(), rows.end()));
        if (prepare)
            prepare(*model);
        model->sortByColumnID(ColText, order);
        sorted[m] = keysOf(model->getDatas());
    }
    EXPECT_EQ(sorted[0], sorted[1]);
}

// Keys starting with ranks, missing values, texts, bytes, wholes, reals
// (within the tick, NaN) or nothing sort by the radix pass over their first
// parts and the traits' tie keys in the order compare() and compareKey give,
// in both orders, with and without a custom sort.
TEST(HpfModel, KeysOfEveryFirstPartAndTieKeysSortAsCompareDoes)
{
    std::mt19937 random(23);
    const QString texts[] = {"", "a", "ab", "abcd", "abcde", "abcdefghi", "abcdefghj", "b", QString::fromUtf8("中")};
    const double reals[] = {0.0, -0.0, 1.0, 1.000004, 1.000008, -3.5, std::nan(""), DBL_MAX, -INFINITY};
    const long long wholes[] = {LLONG_MIN, -1, 0, 5, LLONG_MAX};
    std::vector<HpfRowPtr> rows;
    for (int i = 0; i < 600; ++i) {
        rows.push_back(testRow("k" + std::to_string(random() % 1000) + "-" + std::to_string(i),
                               texts[random() % 9], static_cast<int>(random() % 40), reals[random() % 9],
                               wholes[random() % 5]));
    }
    for (const auto& [eTieKeys, what] : kTieKeyCases) {
        for (bool bCustom : {false, true}) {
            for (int order : {0, 1}) {
                // Sorted again from another order, the keys are read in the
                // store's order rather than the order shown.
                for (bool bResort : {false, true}) {
                    SCOPED_TRACE(std::string(what) + (bCustom ? ", custom sort, " : ", ")
                                 + (order ? "descending" : "ascending") + (bResort ? ", sorted again" : ""));
                    expectKeysSortAsCompare<CMixedKeyModel>(
                        rows, eTieKeys, order, [](bool bKeys) { return std::make_unique<CMixedKeyModel>(bKeys); },
                        [&](CMixedKeyModel& model) {
                            if (bCustom)
                                model.setCustomSortList({{ColInt, 0}});
                            if (bResort) {
                                model.sortByColumnID(ColInt, 1);
                                model.getDatas();
                            }
                        });
                }
            }
        }
    }
}

// Texts and bytes that share long beginnings (codes with suffixes, a
// trailing NUL, Chinese) sort by radix passes past what they share as
// compare() sorts them, ties going to the tie keys, in both orders.
TEST(HpfModel, KeysSharingLongBeginningsSortAsCompareDoes)
{
    class CPrefixKeyModel : public CKeyOrderModel
    {
    public:
        CPrefixKeyModel(bool bKeys, bool bBytes)
            : CKeyOrderModel(bKeys)
            , m_bBytes(bBytes)
        {
        }
        void keyOf(const HpfRowPtr& row, QY::CHpfSortKey& key) const override
        {
            const QString& text = static_cast<CTestRow&>(*row).m_qsText;
            if (m_bBytes)
                key.addBytes(text.toStdString());
            else
                key.addText(text);
        }

    private:
        bool m_bBytes;
    };
    const QString stem = QStringLiteral("SH600000.");
    const QString suffixes[] = {"", "1", "10", "2", "19", "1A", QString(QChar(0)), QString::fromUtf8("中"),
                                "abcdefghij", "abcdefghik", "abcdefghij0"};
    std::mt19937 random(29);
    std::vector<HpfRowPtr> rows;
    for (int i = 0; i < 400; ++i) {
        const QString& suffix = suffixes[random() % 11];
        // Mostly the shared stem; a few rows without it move what is shared.
        rows.push_back(testRow("r" + std::to_string(random() % 500) + "-" + std::to_string(i),
                               i % 97 == 0 ? suffix : stem + suffix, 0, 0.0));
    }
    for (bool bBytes : {false, true}) {
        for (const auto& [eTieKeys, what] : kTieKeyCases) {
            for (int order : {0, 1}) {
                SCOPED_TRACE(std::string(bBytes ? "bytes, " : "text, ") + what
                             + (order ? ", descending" : ", ascending"));
                expectKeysSortAsCompare<CPrefixKeyModel>(rows, eTieKeys, order, [bBytes](bool bKeys) {
                    return std::make_unique<CPrefixKeyModel>(bKeys, bBytes);
                });
            }
        }
    }
}

// The tie keys a sort reads stay with the rows' places for the sorts after
// it: when rows come, are replaced or go, the store is compacted or cleared
// (its places numbered again, other rows at the same places), rows are
// placed before the others or other traits are set, the model still sorts
// as compare() does.
TEST(HpfModel, TieKeysKeptFromSortToSortFollowTheStore)
{
    std::mt19937 random(31);
    const QString texts[] = {"a", "ab", "b", QString::fromUtf8("中")};
    int made = 0;
    const auto anyRow = [&](const std::string& key) -> HpfRowPtr {
        return testRow(key, texts[random() % 4], static_cast<int>(random() % 40), static_cast<double>(random() % 7),
                       0);
    };
    const auto addRows = [&](CMixedKeyModel& model, int count) {
        QVector<HpfRowPtr> batch;
        for (int i = 0; i < count; ++i)
            batch.push_back(anyRow("k" + std::to_string(random() % 1000) + "-" + std::to_string(made++)));
        model.updateDatas(batch);
    };
    const auto anyKeys = [&](CMixedKeyModel& model, int count) {
        const QVector<HpfRowPtr> all = model.getAllDatas();
        std::vector<std::string> keys;
        for (int i = 0; i < count && !all.isEmpty(); ++i)
            keys.push_back(all[static_cast<int>(random() % static_cast<unsigned>(all.size()))]->key());
        return keys;
    };
    // Ties by the row keys forward, against CReversedKeyTraits's reversed.
    class CForwardKeyTraits : public QY::CHpfTableModelCompareTraits
    {
    public:
        using QY::CHpfTableModelCompareTraits::CHpfTableModelCompareTraits;
        bool tieKey(const HpfRowPtr& row, QY::CHpfSortKey& key) const override
        {
            key.addBytes(row->key());
            return true;
        }
    };
    bool bForward = false;
    const auto setTraits = [&](CMixedKeyModel& model) {
        if (bForward)
            model.setCompareTraits(0, new CForwardKeyTraits(&model));
        else
            model.setCompareTraits(0, new CReversedKeyTraits(&model, TieKeysAll));
    };
    CMixedKeyModel model(true);
    setTraits(model);
    addRows(model, 600);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"rows added", [&] { addRows(model, 50); }},
        {"rows replaced",
         [&] {
             QVector<HpfRowPtr> batch;
             for (const std::string& key : anyKeys(model, 100))
                 batch.push_back(anyRow(key));
             model.updateDatas(batch);
         }},
        {"rows removed",
         [&] {
             for (const std::string& key : anyKeys(model, 40))
                 model.removeDataByKey(key);
         }},
        {"compacted",
         [&] {
             for (const std::string& key : anyKeys(model, 2000))
                 model.removeDataByKey(key);
             addRows(model, 400);
         }},
        {"cleared",
         [&] {
             model.clear();
             model.getDatas(); // the rows go: new ones may take their memory
             addRows(model, 500);
         }},
        {"placed first",
         [&] {
             model.setAppendSeq(false);
             addRows(model, 80);
             model.setAppendSeq(true);
         }},
        {"other traits",
         [&] {
             bForward = !bForward;
             setTraits(model);
         }},
    };
    int order = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [what, step] : steps) {
            step();
            // Each sort in another order: the rows are ordered afresh, with
            // the tie keys the sort before kept.
            for (int sort = 0; sort < 2; ++sort) {
                order = 1 - order;
                SCOPED_TRACE(std::string(what) + ", round " + std::to_string(round) + ", sort "
                             + std::to_string(sort));
                model.sortByColumnID(ColText, order);
                CMixedKeyModel fresh(false);
                setTraits(fresh);
                fresh.updateDatas(model.getAllDatas());
                fresh.sortByColumnID(ColText, order);
                ASSERT_EQ(keysOf(model.getDatas()), keysOf(fresh.getDatas()));
            }
        }
    }
}

// A row the model's hook gives no key, while keys are kept: the column
// sorts through compare() from then on, in the same order.
TEST(HpfModel, ARowWithoutAKeyAmongKeptKeysTurnsTheSortToCompare)
{
    class CPickyModel : public CKeyedModel
    {
    public:
        bool sortKey(const HpfRowPtr& row, int column, QY::CHpfSortKey& key) override
        {
            return row->key() != "none" && CKeyedModel::sortKey(row, column, key);
        }
    };
    CPickyModel model;
    for (int i = 0; i < 50; ++i)
        model.addData(testRow("k" + std::to_string(i), "a", 0, static_cast<double>((i * 7) % 50)));
    model.sortByColumnID(ColDouble, 1);
    model.getDatas();
    model.updateDatas({testRow("none", "a", 0, 24.5), testRow("k3", "a", 0, 0.5)});
    CTestModel fresh;
    fresh.updateDatas(model.getAllDatas());
    fresh.sortByColumnID(ColDouble, 1);
    EXPECT_EQ(keysOf(model.getDatas()), keysOf(fresh.getDatas()));
}

// Numbers sort by the order compare() gives them, whichever way the model
// sorts: negative numbers, -0.0 and 0.0 (equal), values within the compare
// tick (equal), infinities, NaN (after every number), no value (last either
// way), and ties by key whatever order the rows arrived in.
TEST(HpfModel, NumberSortsOrderAsCompareDoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct STValues {
        const char* key;
        int whole;
        double real;
        long long big;
    };
    const std::vector<STValues> rows = {
        {"m", 1, -tiny, 7},
        {"c", INT_MAX, DBL_MAX, LLONG_MAX},
        {"k", 0, -nan, 2},
        {"a", 5, -0.0, 0},
        {"h", INT_MAX - 1, 1.000001, 3},
        {"f", 0, nan, 1},
        {"b", -7, 0.0, LLONG_MIN},
        {"j", -7, -1e300, 0},
        {"e", 5, inf, LLONG_MAX - 1},
        {"d", INT_MIN, -inf, -1},
        {"l", 1, tiny, -5},
        {"i", 5, 1.000002, -1},
        {"g", -1, -2.5, LLONG_MIN},
    };
    const std::vector<SortCase> cases = {
        {"double ascending", ColDouble, 0, {"d", "j", "g", "a", "b", "l", "m", "h", "i", "e", "f", "k", "c"}},
        {"double descending", ColDouble, 1, {"f", "k", "e", "h", "i", "a", "b", "l", "m", "g", "j", "d", "c"}},
        {"int ascending", ColInt, 0, {"d", "b", "j", "g", "f", "k", "l", "m", "a", "e", "i", "h", "c"}},
        {"int descending", ColInt, 1, {"h", "a", "e", "i", "l", "m", "f", "k", "g", "b", "j", "d", "c"}},
        {"long ascending", ColLong, 0, {"b", "g", "l", "d", "i", "a", "j", "f", "k", "h", "m", "e", "c"}},
        {"long descending", ColLong, 1, {"e", "m", "h", "k", "f", "a", "j", "d", "i", "l", "b", "g", "c"}},
    };
    enum EWay { ByCompare, ByValues, ByKeys };
    for (EWay way : {ByCompare, ByValues, ByKeys}) {
        std::unique_ptr<CTestModel> model = way == ByKeys ? std::make_unique<CKeyedModel>() : std::make_unique<CTestModel>();
        model->m_bValueCompare = way == ByValues;
        for (const STValues& v : rows)
            model->addData(testRow(v.key, "", v.whole, v.real, v.big));
        for (const SortCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (way == ByCompare ? " by compare" : way == ByValues ? " by values" : " by keys"));
            model->sortByColumnID(c.column, c.order);
            EXPECT_EQ(keysOf(model->getDatas()), c.expected);
        }
    }

    // Many rows of many magnitudes and signs, with repeats: every byte of
    // the values decides somewhere. Distinct values lie further apart than
    // the tick, so that equality is the same to every sort.
    std::mt19937_64 random(5);
    const auto anyReal = [&]() {
        switch (random() % 6) {
        case 0:
            return static_cast<double>(static_cast<long long>(random() % 200) - 100);
        case 1:
            return DBL_MAX;
        default: {
            const double mantissa = static_cast<double>(random() % 1000000) / 1000.0 - 500.0;
            return std::ldexp(mantissa, static_cast<int>(random() % 100));
        }
        }
    };
    CTestModel byValues;
    byValues.m_bValueCompare = true;
    CTestModel byCompare;
    for (int i = 0; i < 3000; ++i) {
        const bool bMissing = random() % 10 == 0;
        // Half the keys share their first bytes, as an account's orders do.
        const std::string key = (i % 2 ? "ACCOUNT_" : "r") + std::to_string(random() % 100000) + "_" + std::to_string(i);
        const auto row = testRow(key, "",
                                 bMissing ? INT_MAX : static_cast<int>(random() % 400) - 200, anyReal(),
                                 bMissing ? LLONG_MAX : static_cast<long long>(random()) >> (random() % 64));
        byValues.addData(row);
        byCompare.addData(row);
    }
    for (int column : {ColDouble, ColInt, ColLong}) {
        for (int order : {0, 1}) {
            SCOPED_TRACE("random rows, column " + std::to_string(column) + " order " + std::to_string(order));
            byValues.sortByColumnID(column, order);
            byCompare.sortByColumnID(column, order);
            EXPECT_EQ(keysOf(byValues.getDatas()), keysOf(byCompare.getDatas()));
        }
    }

    // Ties of a number sort go on to the custom sort, then the traits' key
    // order.
    CCustomModel custom;
    custom.m_bValueCompare = true;
    addCustomRows(custom);
    custom.setCustomSortList({{1002, 1}});
    custom.sortByColumnID(ColInt, 0);
    EXPECT_EQ(keysOf(custom.getDatas()), (Keys{"b", "d", "c", "a"}));
    custom.setCustomSortList({});
    custom.setCompareTraits(0, new CReverseKeyTraits(&custom));
    EXPECT_EQ(keysOf(custom.getDatas()), (Keys{"d", "b", "c", "a"}));
}

// Shows only the rows whose int is even, on top of the column filters.
class CEvenModel : public CTestModel
{
public:
    bool onfilterColumn(const HpfRowPtr& row, int column, const QY::HpfFilter& filter) override
    {
        if (column == ColInt)
            return row->getInt(ColInt) % 2 == 0;
        return CTestModel::onfilterColumn(row, column, filter);
    }
};

TEST(HpfModel, FiltersOfSeveralColumnsAllApply)
{
    CEvenModel model;
    model.addData(testRow("a", "Apple", 1, 10.0));
    model.addData(testRow("b", "banana", 2, 20.0));
    model.addData(testRow("c", "cherry", 3, 30.0));
    model.addData(testRow("d", "date", 4, 40.0));
    model.addData(testRow("e", "", 6, DBL_MAX));

    const std::vector<std::tuple<const char*, int, QY::HpfFilter, Keys>> cases = {
        {"equal", ColText, {QY::FilterEqual, {"date", "Apple"}}, {"a", "d"}},
        {"equal is exact", ColText, {QY::FilterEqual, {"apple"}}, {}},
        {"contains, ignoring case", ColText, {QY::FilterContain, {"AN", "err"}}, {"b", "c"}},
        {"range", ColDouble, {QY::FilterRange, {"15~35"}}, {"b", "c"}},
        {"open ranges", ColDouble, {QY::FilterRange, {"~10", "40~"}}, {"a", "d"}},
        {"a missing value is in no range", ColDouble, {QY::FilterRange, {"~"}}, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        model.clearFilter();
        model.filterColumn(std::get<1>(c), std::get<2>(c));
        EXPECT_EQ(keysOf(model.getDatas()), std::get<3>(c)) << std::get<0>(c);
    }

    model.clearFilter();
    model.filterColumn(ColText, {QY::FilterContain, {"a"}});
    model.filterColumn(ColInt, {QY::FilterEqual, {"even"}}); // the subclass's own test
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"b", "d"}));
    EXPECT_EQ(model.columnFilters().size(), 2);
    model.filterColumn(ColText, {QY::FilterContain, {}}); // an empty set removes the filter
    EXPECT_EQ(keysOf(model.getDatas()), (Keys{"b", "d", "e"}));
    EXPECT_EQ(model.size(), 5);
    model.clearFilter();
    EXPECT_EQ(model.getDatas().size(), 5);
}

TEST(HpfModel, StatisticsCountOnlyShownValuedRowsThePredicatePicks)
{
    CTestModel model;
    model.addData(testRow("a", "x", 1, 1.5, 10));
    model.addData(testRow("b", "y", 2, 2.5, 20));
    model.addData(testRow("c", "x", INT_MAX, DBL_MAX, LLONG_MAX)); // no values
    model.addData(testRow("d", "x", 4, 4.0, 40));
    const TestRowPtr ignored = testRow("e", "x", 100, 100.0, 1000);
    ignored->m_bIgnore = true;
    model.addData(ignored);

    EXPECT_EQ(model.getStatColumnDouble(ColDouble), DBL_MAX); // no statistic yet
    EXPECT_EQ(model.getStatColumnLongLong(ColInt), LLONG_MAX);
    EXPECT_EQ(model.getStatDispalyQString(ColDouble), "");

    model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, -1, {});
    model.setColumnStatEnable(ColInt, true, QY::HpfStatSum, -1, {});
    model.setColumnStatEnable(ColLong, true, QY::HpfStatSum, -1,
                              [](const HpfRowPtr& row) { return row->getQString(ColText) == "x"; });
    EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColDouble), 8.0);
    EXPECT_EQ(model.getStatColumnLongLong(ColInt), 7);
    EXPECT_EQ(model.getStatColumnLongLong(ColLong), 50);
    EXPECT_EQ(model.getStatDispalyQString(ColDouble), "8.00");
    EXPECT_EQ(model.getStatDispalyQString(ColInt), "7");
    EXPECT_TRUE(model.columnStatEnable(ColInt));
    EXPECT_FALSE(model.columnStatEnable(ColText));

    const std::vector<std::tuple<QY::EHpfTableStatType, double, const char*>> kinds = {
        {QY::HpfStatAverage, 8.0 / 3, "2.67"},
        {QY::HpfStatMax, 4.0, "4.00"},
        {QY::HpfStatMin, 1.5, "1.50"},
        {QY::HpfStatCount, 3.0, "3"},
    };
    for (const auto& kind : kinds) {
        model.setColumnStatType(ColDouble, std::get<0>(kind));
        EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColDouble), std::get<1>(kind));
        EXPECT_EQ(model.getStatDispalyQString(ColDouble), std::get<2>(kind));
    }
    model.setColumnStatType(ColDouble, QY::HpfStatSum);

    // Filtered rows and replaced values count at the next question.
    model.filterColumn(ColText, {QY::FilterEqual, {"x"}});
    EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColDouble), 5.5);
    model.updateData(testRow("a", "x", 1, 10.5, 10));
    EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColDouble), 14.5);
    EXPECT_DOUBLE_EQ(model.getStatModel()->getStatValueByColumn(ColDouble), 14.5);

    // Over no rows a sum is 0 and an average has none.
    model.clear();
    EXPECT_EQ(model.getStatColumnDouble(ColDouble), 0.0);
    model.setColumnStatType(ColDouble, QY::HpfStatAverage);
    EXPECT_EQ(model.getStatColumnDouble(ColDouble), DBL_MAX);
    EXPECT_EQ(model.getStatDispalyQString(ColDouble), "");

    model.setColumnStatEnable(ColDouble, false, QY::HpfStatSum, -1, {});
    EXPECT_EQ(model.getStatColumnDouble(ColDouble), DBL_MAX);
    model._clearStatMap();
    EXPECT_FALSE(model.columnStatEnable(ColInt));
}

TEST(HpfModel, WholeSumsAreExactAndAnOverflowHasNoValue)
{
    CTestModel model;
    model.setColumnStatEnable(ColLong, true, QY::HpfStatSum, -1, {});
    model.addData(testRow("a", "", 0, 0.0, (1LL << 53) + 1));
    model.addData(testRow("b", "", 0, 0.0, 1));
    EXPECT_EQ(model.getStatColumnLongLong(ColLong), (1LL << 53) + 2);
    EXPECT_EQ(model.getStatDispalyQString(ColLong), "9007199254740994");
    model.addData(testRow("c", "", 0, 0.0, LLONG_MAX - 1));
    EXPECT_EQ(model.getStatColumnLongLong(ColLong), LLONG_MAX);
    EXPECT_EQ(model.getStatDispalyQString(ColLong), "");
}

TEST(HpfModel, PrecisionFactorRowsScaleTheirColumns)
{
    CTestModel model;
    model.setColumnStatEnable(ColInt, true, QY::HpfStatSum, -1, {});
    model.addData(testRow("a", "", 1500000, 0.0));
    EXPECT_FALSE(model.isOpenPrecFactorAttibute(ColInt));
    const TestRowPtr coin = testRow("b", "", 2500000, 0.0);
    coin->m_iPrecFactor = 4;
    model.addData(coin);
    const TestRowPtr other = testRow("c", "", 1000000, 0.0);
    other->m_iPrecFactor = 2;
    model.addData(other);
    EXPECT_TRUE(model.isOpenPrecFactorAttibute(ColInt));
    EXPECT_EQ(model.getStatColumnPrecFactor(ColInt), 4);
    EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColInt), 1500000 + 2.5 + 1.0);
    EXPECT_EQ(model.getStatDispalyQString(ColInt), "1500003.5000");
}

TEST(HpfModel, AModelWithoutStatisticsKeepsNone)
{
    CTestModel model(false);
    model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, -1, {});
    model.addData(testRow("a", "", 1, 1.0));
    EXPECT_FALSE(model.columnStatEnable(ColDouble));
    EXPECT_EQ(model.getStatColumnDouble(ColDouble), DBL_MAX);
    EXPECT_EQ(model.getStatDispalyQString(ColDouble), "");
}

} // namespace
