// The saved layout of a table: taken, stored as text, read back and applied
// to a table whose columns were made again.
#include "HpfTestRows.h"

#include "basewidget/BaseTableSetting.h"
#include "basewidget/StandardHpfTable.h"

#include <gtest/gtest.h>

using namespace wntest;

namespace {

// Five rows whose integers run against their texts: k0 holds t0 and 5, k4 holds t4 and 1. An
// ascending sort on ColInt would thus put t4 first, while order 1 puts t0 first. The columns start
// in the order ColText, ColInt, ColDouble, ColLong, which the later tests build on.
struct STTable {
    STTable()
        : table(1)
    {
        table.setRefreshInterval(0);
        table.resize(500, 200);
        table.setDataModel(&model);
        QVector<QY::HpfRowPtr> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back(testRow("k" + std::to_string(i), QString("t%1").arg(i), 5 - i, i));
        model.updateDatas(rows);
        table.updateTable();
    }
    // The table is handed a pointer to the model, so the model is declared first: members go in
    // reverse order, and the table is destroyed while its model still exists.
    CTestModel model;
    QY::CStandardHpfTable table;
};

using CPart = QList<QY::CBaseTableColumnSetting>;
const int kCurrent = QY::CBaseTableSettingParam::PartCurrent;
const int kDefault = QY::CBaseTableSettingParam::PartDefault;

TEST(TableSetting, ALayoutTakenFromOneTableRestoresAnother)
{
    STTable a;
    // Only two of the four columns are named. The others follow in their former order, which gives
    // ColDouble, ColText, ColInt, ColLong, the order the second table must reach.
    a.table.setColumnOrder({ColDouble, ColText});
    a.table.setColumnWidth(ColDouble, 150);
    a.table.setColumnWidth(ColInt, 77);
    a.table.setColumnVisible(ColInt, false);
    a.table.sortByColumn(ColInt, 1);
    const QY::CBaseTableSettingParam taken = a.table.getTableSetting();

    const CPart& columns = taken.m_columns[kCurrent];
    ASSERT_EQ(columns.size(), ColTestCount);
    EXPECT_EQ(columns[0].m_iColumn, ColDouble);
    EXPECT_EQ(columns[0].m_iWidth, 150);
    EXPECT_EQ(columns[0].m_qsHeader, QStringLiteral("小数"));
    EXPECT_EQ(columns[2].m_iColumn, ColInt);
    EXPECT_EQ(columns[2].m_iHidden, 1);
    EXPECT_EQ(columns[2].m_iWidth, 77); // its width for when it shows again
    EXPECT_EQ(taken.m_frame[kCurrent].m_iSortColumn, ColInt);
    EXPECT_EQ(taken.m_frame[kCurrent].m_iSortOrder, 1);
    // Without a default of its own, the table hands out its layout twice.
    EXPECT_EQ(taken.m_columns[kDefault], columns);

    QY::CBaseTableSettingParam stored;
    ASSERT_TRUE(stored.loadConfigStr(taken.toConfigStr()));
    EXPECT_EQ(stored, taken);

    STTable b;
    b.table.setTableSetting(stored);
    EXPECT_EQ(b.table.columnOrder(), (QList<int>{ColDouble, ColText, ColInt, ColLong}));
    EXPECT_EQ(b.table.columnWidth(ColDouble), 150);
    EXPECT_FALSE(b.table.columnVisible(ColInt));
    EXPECT_EQ(b.model.sortColumn(), ColInt);
    EXPECT_EQ(b.table.cellText(0, ColText), "t0"); // sorted and pulled
    EXPECT_EQ(b.table.getTableSetting(), taken);
}

TEST(TableSetting, ApplyingALayoutSkipsWhatDoesNotFit)
{
    struct STCase {
        const char* what;
        CPart columns;
        QList<int> order;
        QSet<int> hidden;
    };
    // Each entry reads column, hidden flag, user value, width, header. The first entry for a
    // column wins: ColDouble stays visible although its second entry hides it. Columns that no
    // entry places keep their former order behind the placed ones, so ColLong alone gives ColLong,
    // ColText, ColInt, ColDouble.
    const STCase cases[] = {
        {"an empty layout changes nothing", {}, {ColText, ColInt, ColDouble, ColLong}, {ColLong}},
        {"unknown columns are skipped",
         {{99, 0, 0, 80, "gone"}, {ColLong, 0, 0, -1, ""}, {-1, 0, 0, 80, ""}},
         {ColLong, ColText, ColInt, ColDouble},
         {ColLong}},
        {"a column named twice counts once",
         {{ColDouble, 0, 0, -1, ""}, {ColInt, 1, 0, -1, ""}, {ColDouble, 1, 0, -1, ""}},
         {ColDouble, ColInt, ColText, ColLong},
         {ColInt, ColLong}},
        {"a layout never shows a column off the column list",
         {{ColLong, 0, 0, -1, ""}, {ColText, 1, 0, -1, ""}},
         {ColLong, ColText, ColInt, ColDouble},
         {ColText, ColLong}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        STTable t;
        // ColLong is off the column list and hidden before each layout is applied. That is why it
        // stands in each expected hidden set, even where its entry says 0 for hidden.
        t.table.setColListVisible(ColLong, false);
        t.table.setColumnVisible(ColLong, false);
        QY::CBaseTableSettingParam setting;
        setting.m_columns[kCurrent] = c.columns;
        t.table.setTableSetting(setting);
        EXPECT_EQ(t.table.columnOrder(), c.order);
        QSet<int> hidden;
        for (int column = 0; column < ColTestCount; ++column) {
            if (!t.table.columnVisible(column))
                hidden.insert(column);
        }
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(t.model.sortColumn(), -1); // a layout without a sort leaves it
    }
}

TEST(TableSetting, TheDefaultPartIsKeptAndCanBeRestored)
{
    STTable t;
    EXPECT_FALSE(t.table.restoreDefaultSetting());
    QY::CBaseTableSettingParam setting;
    setting.m_columns[kCurrent] = {{ColLong, 0, 7, 60, ""}};
    setting.m_columns[kDefault] = {{ColText, 0, 0, 90, ""}, {ColInt, 1, 0, -1, ""}};
    t.table.setTableSetting(setting);
    EXPECT_EQ(t.table.columnID(0), ColLong);
    EXPECT_TRUE(t.table.columnVisible(ColInt));
    const QY::CBaseTableSettingParam taken = t.table.getTableSetting();
    // The default part comes back as it was given, two entries long, and is not filled up with the
    // table's other columns.
    EXPECT_EQ(taken.m_columns[kDefault], setting.m_columns[kDefault]);
    EXPECT_EQ(taken.m_columns[kCurrent][0].m_iUserData, 7); // the host's value comes back

    // A later layout without a default keeps the first one.
    QY::CBaseTableSettingParam plain;
    plain.m_columns[kCurrent] = {{ColDouble, 0, 0, -1, ""}};
    t.table.setTableSetting(plain);
    EXPECT_TRUE(t.table.restoreDefaultSetting());
    // The first layout puts ColLong in front, the plain one then gives ColDouble, ColLong,
    // ColText, ColInt. The default names ColText and ColInt, so they lead, and ColDouble and
    // ColLong keep their turn behind them.
    EXPECT_EQ(t.table.columnOrder(), (QList<int>{ColText, ColInt, ColDouble, ColLong}));
    EXPECT_EQ(t.table.columnWidth(ColText), 90);
    EXPECT_FALSE(t.table.columnVisible(ColInt));
}

TEST(TableSetting, TextsThatAreNotALayoutLeaveTheSettingUnchanged)
{
    QY::CBaseTableSettingParam setting;
    setting.m_columns[kCurrent] = {{ColText, 1, 2, 30, QStringLiteral("文本")}};
    setting.m_frame[kCurrent].m_iSortColumn = ColText;
    const QY::CBaseTableSettingParam before = setting;
    // A layout has to be a JSON object of version 1 with one or two parts, whole numbers within
    // the int range and the right type for each member. So 1.5 fails as no whole number and 1e12
    // as too large for an int.
    const char* const bad[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"version": 2, "parts": [{}]})",
        R"({"version": 1, "parts": []})",
        R"({"version": 1, "parts": [{}, {}, {}]})",
        R"({"version": 1, "parts": [{"columns": [{"column": "one"}]}]})",
        R"({"version": 1, "parts": [{"columns": [{"column": 1.5}]}]})",
        R"({"version": 1, "parts": [{"columns": [{"width": 1e12}]}]})",
        R"({"version": 1, "parts": [{"columns": [{"header": 3}]}]})",
        R"({"version": 1, "parts": [{"sortColumn": true}]})",
        R"({"version": 1, "parts": [{"columns": {}}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(setting.loadConfigStr(QString::fromUtf8(text)));
        // A reader that filled the setting as it went would already have changed it when the bad
        // member turned up, so the result may be taken over only after the whole text is accepted.
        EXPECT_EQ(setting, before);
    }
    // Missing members take their defaults.
    ASSERT_TRUE(setting.loadConfigStr(R"({"version": 1, "parts": [{"columns": [{"column": 3}]}]})"));
    ASSERT_EQ(setting.m_columns[kCurrent].size(), 1);
    EXPECT_EQ(setting.m_columns[kCurrent][0], QY::CBaseTableColumnSetting(3, 0, 0, -1, QString()));
    EXPECT_EQ(setting.m_frame[kCurrent].m_iSortColumn, -1);
    EXPECT_TRUE(setting.isEmpty(kDefault));
}

} // namespace
