/*
 * Pins down the rules of a store that keeps formatted, coloured cells by string key and column. A
 * cell is written in two stages: addData leaves it pending, and updateDelegateData commits what is
 * pending for that key. The delegate getters see pending cells, while the plain getters, getData
 * and compare work on committed ones. Most tests use a bare store with one described column; the
 * last takes its store from a data model, because the two then share one statistics accumulator.
 */
#include "RecordModelTestSupport.h"

#include "recordtables/HpfExtraDataModel.h"

#include "basewidget/HpfTableStatModel.h"
#include "uiresource/UiResource.h"
#include "utils/Crc64.h"

#include <boost/make_shared.hpp>

#include <cfloat>
#include <climits>
#include <vector>

using namespace wntest;
using WN::CExtraColumnInfo;
using WN::CHpfExtraDataModel;

namespace {

// Colours are compared as pointers throughout, so these helpers rely on getColor handing back the
// same pointer for the same name.
const QColor* defaultColor()
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_text_default"));
}

const QColor* riseColor()
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_global_rise"));
}

// compare and the QVariant form of getData take the hashed key, so this must be the same hash the
// store applies to string keys.
quint64 hashOf(const std::string& key)
{
    return utils::hash(key);
}

// Gives each test a fresh store whose column 30 has the default text "--", two decimals and no
// format flag, so 12.5 reads as "12.50".
class ExtraDataModel : public CRecordModelTest
{
protected:
    ExtraDataModel() { store.addColumn(kColumn, CExtraColumnInfo(QStringLiteral("--"), 2, utils::FormatNumberNone)); }
    static constexpr int kColumn = 30;
    CHpfExtraDataModel store;
};

// A pending cell shows through the delegate getters at once and everywhere
// else only once its key is committed.
TEST_F(ExtraDataModel, PendingCellsShowInDelegatesFirstAndEverywhereOnceCommitted)
{
    store.addData("k1", kColumn, 12.5, riseColor());
    EXPECT_EQ(store.getDelegateString("k1", kColumn), "12.50");
    EXPECT_EQ(store.getDelegateData("k1").value(kColumn).m_pColor, riseColor());
    EXPECT_EQ(store.getString("k1", kColumn), "--");
    EXPECT_EQ(store.getColor("k1", kColumn), defaultColor());
    EXPECT_EQ(store.getDouble("k1", kColumn), DBL_MAX);
    // k2 is committed so that k1, still pending, is the only side without a value. It must then
    // compare exactly like "zz", a key that was never added.
    store.addData("k2", kColumn, 1.0, nullptr);
    store.updateDelegateData("k2");
    EXPECT_EQ(store.compare(hashOf("k1"), hashOf("k2"), kColumn), store.compare(hashOf("zz"), hashOf("k2"), kColumn));

    store.updateDelegateData("k1");
    EXPECT_EQ(store.getString("k1", kColumn), "12.50");
    EXPECT_EQ(store.getColor("k1", kColumn), riseColor());
    EXPECT_DOUBLE_EQ(store.getDouble("k1", kColumn), 12.5);
    // Both sides now have committed cells, so the numbers decide: 12.5 against 1.0 gives 1.
    EXPECT_EQ(store.compare(hashOf("k1"), hashOf("k2"), kColumn), 1);
    QVariant value;
    ASSERT_TRUE(store.getData(hashOf("k1"), kColumn, value));
    EXPECT_DOUBLE_EQ(value.toDouble(), 12.5);
    // A null colour stores the default text colour.
    EXPECT_EQ(store.getColor("k2", kColumn), defaultColor());
}

TEST_F(ExtraDataModel, DefaultTextWithDefaultColourLeavesTheEarlierValue)
{
    store.addData("k", kColumn, 3.0, riseColor());
    store.updateDelegateData("k");
    // Text and colour both equal the column's defaults, so this cell counts as no value and the
    // commit leaves 3.00 in place.
    store.addData("k", kColumn, QStringLiteral("--"), defaultColor());
    store.updateDelegateData("k");
    EXPECT_EQ(store.getString("k", kColumn), "3.00");
    // With another colour, or a null one, the default text is a value.
    store.addData("k", kColumn, QStringLiteral("--"), riseColor());
    store.updateDelegateData("k");
    EXPECT_EQ(store.getString("k", kColumn), "--");
    EXPECT_EQ(store.getColor("k", kColumn), riseColor());
    // A column without a description takes any cell.
    store.addData("k", 31, QStringLiteral(""), defaultColor());
    // Column 31 was never described, so there is no default text to match and the cell is kept.
    store.updateDelegateData("k");
    QVariant value;
    EXPECT_TRUE(store.getData("k", 31, value));
}

TEST_F(ExtraDataModel, KeysWithoutCellsReadTheNoValueMarkersAndTheDefaults)
{
    // Each numeric getter reports a missing cell with the maximum of its own type, so callers must
    // test for that marker before calculating.
    EXPECT_EQ(store.getInt("none", kColumn), INT_MAX);
    EXPECT_EQ(store.getLonglong("none", kColumn), LLONG_MAX);
    EXPECT_EQ(store.getDouble("none", kColumn), DBL_MAX);
    EXPECT_EQ(store.getColor("none", kColumn), defaultColor());
    EXPECT_EQ(store.getString("none", kColumn), "--");
    EXPECT_EQ(store.getDelegateString("none", kColumn), "--");
    EXPECT_EQ(store.getString("none", 99), "");
    EXPECT_TRUE(store.getDelegateData("none").isEmpty());
    // The 5 is a sentinel: a failed getData must leave the caller's variable untouched.
    QVariant value(5);
    EXPECT_FALSE(store.getData("none", kColumn, value));
    EXPECT_EQ(value.toInt(), 5);
    EXPECT_EQ(store.getStatData(kColumn), DBL_MAX);
    store.setColumnStatEnable(kColumn, true, QY::HpfStatSum, -1, {});
    // Precision 7 serves the same purpose for getColumnInfo, which must not overwrite its output
    // for an unknown column.
    CExtraColumnInfo info(QStringLiteral("x"), 7, utils::FormatNumberPercent);
    EXPECT_FALSE(store.getColumnInfo(99, info));
    EXPECT_EQ(info.m_iPrecision, 7);
}

TEST_F(ExtraDataModel, RemovingKeepsPendingCellsAndPendingCellsShadowCommittedOnes)
{
    store.addColumn(40, CExtraColumnInfo(QStringLiteral("无"), 0, utils::FormatNumberNone));
    store.addData("k", kColumn, 1.0, nullptr);
    store.updateDelegateData("k");
    // Column 30 is committed and column 40 only pending. The delegate getter does not merge the
    // two stages, so column 30 falls back to "--" there while getString still gives "1.00".
    store.addData("k", 40, 7, nullptr);
    // While the key has a pending cell, only pending cells show.
    EXPECT_EQ(store.getDelegateString("k", 40), "7");
    EXPECT_EQ(store.getDelegateString("k", kColumn), "--");
    EXPECT_EQ(store.getString("k", kColumn), "1.00");

    // Removal drops committed cells only. The pending 7 survives, and the next commit brings the
    // key back with column 40 alone.
    store.removeData("k");
    EXPECT_EQ(store.getString("k", kColumn), "--");
    EXPECT_EQ(store.getDelegateString("k", 40), "7");
    store.updateDelegateData("k");
    EXPECT_EQ(store.getString("k", 40), "7");
    EXPECT_EQ(store.getInt("k", 40), 7);
    EXPECT_EQ(store.getString("k", kColumn), "--");
}

TEST_F(ExtraDataModel, NumbersFormatByTheirTypeWithTheColumnsPrecisionAndFlag)
{
    // Precision -1 and the user-segmented flag both take their meaning from the user
    // configuration, so it is set before any text is read.
    WN::CUserConfig* user = WN::getUserConfig();
    user->setPrecisionFormatFlag(4);
    user->setSegmentedFormat(true);
    store.addColumn(41, CExtraColumnInfo(QString(), -1, utils::FormatNumberNone));
    store.addColumn(42, CExtraColumnInfo(QString(), 1, utils::FormatNumberUserSegmented));
    store.addColumn(43, CExtraColumnInfo(QString(), 0, utils::FormatNumberSegmented));
    store.addData("k", kColumn, 5, nullptr);
    store.addData("k", 41, 1.234567, nullptr);
    // 1234567.25 is a tie at one decimal and rounds up to .3.
    store.addData("k", 42, 1234567.25, nullptr);
    store.addData("k", 43, 9876543210LL, nullptr);
    store.addData("k", 44, QStringLiteral("文本"), nullptr);
    store.addData("k", 45, 2.5, nullptr);
    store.updateDelegateData("k");
    EXPECT_EQ(store.getString("k", kColumn), "5.00");
    EXPECT_EQ(store.getString("k", 41), "1.2346");
    EXPECT_EQ(store.getString("k", 42), "1,234,567.3");
    EXPECT_EQ(store.getString("k", 43), "9,876,543,210");
    EXPECT_EQ(store.getString("k", 44), "文本");
    // Without a description: the user's precision and no flag.
    EXPECT_EQ(store.getString("k", 45), "2.5000");
    // Formatting happens on reading, not on storing: the cell committed earlier loses its
    // separators as soon as the setting changes.
    user->setSegmentedFormat(false);
    EXPECT_EQ(store.getString("k", 42), "1234567.3");
    // The marker of a double column is the invalid text.
    store.addData("m", 41, DBL_MAX, nullptr);
    store.updateDelegateData("m");
    EXPECT_EQ(store.getString("m", 41), "非法值");
}

TEST_F(ExtraDataModel, CommittedCellsCompareByTheLeftValuesType)
{
    store.addColumn(50, CExtraColumnInfo(QStringLiteral("--"), 12, utils::FormatNumberNone));
    store.addColumn(51, CExtraColumnInfo(QStringLiteral("--"), 0, utils::FormatNumberNone));
    // Commits at once, because compare ignores pending cells. Later commits for the same key must
    // keep its other columns: "one" is filled in columns 30, 50 and 51 by separate calls.
    const auto put = [this](const std::string& key, int column, const QVariant& value) {
        store.addData(key, column, value, riseColor());
        store.updateDelegateData(key);
    };
    put("max", kColumn, DBL_MAX);
    put("one", kColumn, 1.0);
    put("near", kColumn, 1.000001);
    put("max", 50, DBL_MAX);
    put("one", 50, 1.0);
    put("imax", 51, INT_MAX);
    put("i5", 51, 5);
    put("i7", 51, 7);
    put("lmax", 52, LLONG_MAX);
    put("l1", 52, 1LL);
    put("ta", 53, QStringLiteral("a"));
    put("tB", 53, QStringLiteral("B"));
    put("one", 51, 4);

    struct STCase {
        const char* left;
        const char* right;
        int column;
        int expected;
    };
    // Doubles are compared at the column's precision, so 1.0 and 1.000001 tie at two decimals.
    // Text is case-sensitive by character code: "a" (97) sorts above "B" (66). With one side
    // missing, texts are compared, and "5" sorts above "--" because the digit's code 53 exceeds
    // the hyphen's 45.
    const STCase cases[] = {
        // Precision 2: the marker is greatest; precision 12: smallest.
        {"max", "one", kColumn, 1},
        {"one", "max", kColumn, -1},
        {"max", "one", 50, -1},
        {"one", "max", 50, 1},
        {"max", "max", kColumn, 0},
        {"one", "near", kColumn, 0},
        {"imax", "i5", 51, 1},
        {"i5", "imax", 51, -1},
        {"i5", "i7", 51, -1},
        {"i7", "i5", 51, 1},
        {"lmax", "l1", 52, 1},
        {"l1", "lmax", 52, -1},
        {"ta", "tB", 53, 1},
        {"tB", "ta", 53, -1},
        {"ta", "ta", 53, 0},
        // No cells on either side.
        {"nobody", "none", kColumn, 0},
        // One side only: its text against the default text "--".
        {"i5", "nobody", 51, 1},
        {"nobody", "i5", 51, -1},
        // One side only in a column without a description.
        {"ta", "nobody", 53, 0},
    };
    for (const STCase& c : cases)
        EXPECT_EQ(store.compare(hashOf(c.left), hashOf(c.right), c.column), c.expected)
            << c.left << " vs " << c.right << " in " << c.column;

    // The present side is formatted with the precision exactly as stored.
    store.addColumn(54, CExtraColumnInfo(QStringLiteral("1.5000"), -1, utils::FormatNumberNone));
    WN::getUserConfig()->setPrecisionFormatFlag(4);
    put("p", 54, 1.5);
    EXPECT_EQ(store.compare(hashOf("p"), hashOf("nobody"), 54), 0);
}

TEST_F(ExtraDataModel, ClearingColumnsDropsEverythingAndResetsTheStatistics)
{
    // The store of a model takes the model's statistics accumulator.
    WN::CHpfDataModel model(542, gqservice::KvTraderStock);
    const boost::shared_ptr<CHpfExtraDataModel> extra = model.getExtraDataModel();
    const int column = model.addColumn(WN::CHpfDataColumnProperty(), QStringLiteral("--"), true);
    // Enabling the statistic through the store must show in the model, and both must report the
    // same value.
    extra->setColumnStatEnable(column, true, QY::HpfStatSum, 2, {});
    EXPECT_TRUE(model.columnStatEnable(column));
    EXPECT_EQ(extra->getStatData(column), model.getStatModel()->getStatValueByColumn(column));
    EXPECT_FALSE(model.getStatModel()->isDirty());

    extra->addData("k", column, 1.0, nullptr);
    extra->updateDelegateData("k");
    // Left uncommitted so that clearColumn has a pending cell to drop as well as a committed one.
    extra->addData("p", column, 2.0, nullptr);
    // clear leaves committed cells readable, unlike clearColumn below, which also removes the
    // column descriptions.
    extra->clear();
    EXPECT_EQ(extra->getString("k", column), "1.00");

    extra->clearColumn();
    EXPECT_FALSE(extra->exist(column));
    EXPECT_EQ(extra->getString("k", column), "");
    EXPECT_TRUE(extra->getDelegateData("p").isEmpty());
    EXPECT_TRUE(model.getStatModel()->isDirty());
}

} // namespace
