/*
 * Checks how a record model turns a kind (its meta ID) and a trader type into table columns: which
 * fields get one, with what header, type, alignment and visibility, and what survives when either
 * of the two changes. The tests build CHpfDataModel objects on the CRecordModelTest fixture, go
 * from a field ID to a column ID with getColumnIdByFileId(), and ask the model about that column.
 * The rules also read shared state, the module switches and the singleton user config, so the rule
 * cases set those before they construct a model. Two settings change on a live model instead: the
 * volume unit, which the next query follows, and the display currency, which resetColumnHeader()
 * takes up.
 */
#include "RecordModelTestSupport.h"

#include "dynamicrecord/FieldDes.h"
#include "uiresource/UiResource.h"
#include "user/UserManager.h"

#include <QVariant>

#include <boost/make_shared.hpp>

#include <climits>
#include <utility>
#include <vector>

using namespace wntest;
using WN::CHpfDataColumnProperty;
using WN::CHpfDataModel;

namespace {

constexpr int kNone = INT_MIN;

// One module switch, addressed by group and key text, with the state a case gives it before its
// model is built.
struct STSwitch {
    const char* group;
    const char* key;
    bool bOn;
};

// One column rule: a model of (meta ID, trader type) built under the given
// switches, role and user flags; the field's column is absent (header
// nullptr) or carries that header and visibility.
struct STRuleCase {
    // Goes into each failure message, as the loop over the cases opens no trace scope of its own.
    const char* what;
    int metaId;
    // A plain int cast to EKvTraderType at the call, so a row can use a value without naming its
    // enumerator. The rows use single bits such as 1, 2, 4, 8 and 128.
    int traderType;
    int fieldId;
    // Set on top of the state reset() leaves, so an empty list means the fixture's own switches.
    std::vector<STSwitch> switches;
    int role;
    const char* header;
    // From here on the members have defaults and a row may stop early. The initialisation goes by
    // position, so a row that needs the currency must spell out the three flags before it.
    bool bVisible = true;
    bool bShowFiccList = false;
    bool bHkPlatform = false;
    int currency = WN::DisplayCurrencyCny;
};

// Takes the fee, frozen and amount columns listed below away, while the deal price 54414 keeps its
// column.
const STSwitch kNoCommission{"mdl_order", "mdl_order_deal_no_comssion", true};
// Wins over the role: 80601 is a column for role 500 until this is off. The user's own trade type
// list flag wins over the switch in turn.
const STSwitch kFixedIncomeOff{"mdl_tradetype", "mdl_tradetype_fixed_income_business", false};
// Needed even by role 500, since without it 1643101 has no column for that role.
const STSwitch kValuationOn{"mdl_auth", "mdl_auth_ficc_bond_pos_valuation", true};
// Hides the three basket fields 53827, 53829 and 53830 but leaves them in the model, so their IDs
// still resolve. The instruction number 53805 stays visible.
const STSwitch kBasketOff{"mdl_order", "mdl_order_basketinfo_for_deal", false};
// Makes the header of 53805 depend on the role: 100 gets one wording, 101, 102 and 200 another,
// and 300 keeps the plain one.
const STSwitch kPbDisplay{"mdl_order", "mdl_order_pb_display", true};

// Adds nothing to the base fixture. It gives these tests a suite name of their own, by which a
// gtest filter can pick them.
class RecordModelColumns : public CRecordModelTest
{
};

TEST_F(RecordModelColumns, SkipAndHeaderRulesByTraderTypeFieldSwitchesAndRole)
{
    // Rows do not depend on one another, so they can be added or moved freely. A pair of rows that
    // differ in one input pins the rule for that input: 54311 with no switch has its header, and
    // with kNoCommission it has no column.
    const std::vector<STRuleCase> cases = {
        // Hong Kong holdings are not columns of stock and credit assets.
        {"hk value, stock", 543, 1, 54319, {}, 200, nullptr},
        {"hk value, credit", 543, 8, 54319, {}, 200, nullptr},
        {"hk value, futures", 543, 2, 54319, {}, 200, "港股市值"},
        {"hk value, hgt", 543, 128, 54319, {}, 200, "港股市值[人民币]"},
        {"hk value, sgt", 543, 16384, 54319, {}, 200, "港股市值[人民币]"},
        {"product hk value, stock", 16842, 1, 1684208, {}, 200, nullptr},
        {"product hk value, futures", 16842, 2, 1684208, {}, 200, "港股市值"},
        {"hk cash, stock", 543, 1, 54330, {}, 200, nullptr},
        {"hk cash, basket", 543, 4, 54330, {}, 200, nullptr},
        {"hk cash, credit", 543, 8, 54330, {}, 200, nullptr},
        {"hk cash, 65536", 543, 65536, 54330, {}, 200, nullptr},
        {"hk cash, 524288", 543, 524288, 54330, {}, 200, nullptr},
        {"hk cash, quick trade", 543, 16777216, 54330, {}, 200, nullptr},
        {"hk cash, futures", 543, 2, 54330, {}, 200, "港股可用资金"},
        {"hk cash, hgt", 543, 128, 54330, {}, 200, "港股可用资金"},
        {"product hk cash, stock", 16842, 1, 1684227, {}, 200, nullptr},
        // Commission columns go with the no-commission switch.
        {"commission", 543, 1, 54311, {}, 200, "手续费"},
        {"commission, switch", 543, 1, 54311, {kNoCommission}, 200, nullptr},
        {"frozen, switch", 543, 1, 54305, {kNoCommission}, 200, nullptr},
        {"order fee, switch", 542, 1, 54226, {kNoCommission}, 200, nullptr},
        {"deal amount, switch", 544, 1, 54418, {kNoCommission}, 200, nullptr},
        {"deal stat amount, switch", 546, 1, 54611, {kNoCommission}, 200, nullptr},
        {"position fee, switch", 547, 1, 54719, {kNoCommission}, 200, nullptr},
        {"stamp duty, switch", 547, 1, 54721, {kNoCommission}, 200, nullptr},
        {"deal price, switch", 544, 1, 54414, {kNoCommission}, 200, "成交价格"},
        // Fixed-income columns for the basket and 65536 lines.
        {"ficc, trader", 806, 4, 80601, {}, 200, nullptr},
        {"ficc, 65536 trader", 806, 65536, 80602, {}, 200, nullptr},
        {"ficc, admin", 806, 4, 80601, {}, 500, "债券代码"},
        {"ficc, risk officer", 806, 65536, 80601, {}, 300, "债券代码"},
        {"ficc, admin without module", 806, 4, 80601, {kFixedIncomeOff}, 500, nullptr},
        {"ficc, list shown", 806, 4, 80601, {kFixedIncomeOff}, 200, "债券代码", true, true},
        {"ficc, stock line", 806, 1, 80601, {}, 200, "债券代码"},
        // Bond valuation needs its right, then the fixed-income rule.
        {"valuation, no right", 16431, 1, 1643101, {}, 500, nullptr},
        {"valuation, right", 16431, 1, 1643101, {kValuationOn}, 200, "估值全价"},
        {"valuation, right, basket trader", 16431, 4, 1643101, {kValuationOn}, 200, nullptr},
        {"valuation, right, basket admin", 16431, 4, 1643101, {kValuationOn}, 500, "估值全价"},
        // Basket fields stay columns, hidden without the basket module.
        {"basket name", 542, 1, 53827, {}, 200, "篮子名称"},
        {"basket name, off", 542, 1, 53827, {kBasketOff}, 200, "篮子名称", false},
        {"basket no, off", 542, 1, 53829, {kBasketOff}, 200, "篮子编号", false},
        {"basket seq, off", 542, 1, 53830, {kBasketOff}, 200, "篮子序号", false},
        {"instruction no, off", 542, 1, 53805, {kBasketOff}, 200, "指令编号", true},
        // Instruction numbers under the prime-broker display.
        {"instruction, adviser", 542, 1, 53805, {kPbDisplay}, 100, "建议编号"},
        {"instruction, manager", 542, 1, 53805, {kPbDisplay}, 101, "决策编号"},
        {"instruction, trader", 542, 1, 53805, {kPbDisplay}, 200, "决策编号"},
        {"instruction, investment manager", 542, 1, 53805, {kPbDisplay}, 102, "决策编号"},
        {"instruction, risk officer", 542, 1, 53805, {kPbDisplay}, 300, "指令编号"},
        {"instruction, adviser, no pb", 542, 1, 53805, {}, 100, "指令编号"},
        // Northbound holdings on the firm's own Hong Kong platform.
        {"holding, hk platform", 547, 1, 54741, {}, 200, "北向拥股", true, false, true},
        {"available, hk platform", 547, 4, 54742, {}, 200, "北向可用", true, false, true},
        {"holding, no platform", 547, 1, 54741, {}, 200, "拥股数量"},
        {"holding, futures platform", 547, 2, 54741, {}, 200, "拥股数量", true, false, true},
        {"trader column", 542, 1, 53828, {}, 100, "交易员"},
        // Money headers carry the display currency on Hong Kong lines.
        {"hgt market value", 547, 128, 54712, {}, 200, "市值[人民币]"},
        {"hgt market value, hkd", 547, 128, 54712, {}, 200, "市值[港币]", true, false, false, WN::DisplayCurrencyHkd},
        {"sgt order amount", 542, 16384, 54230, {}, 200, "成交金额[人民币]"},
        {"stock market value", 547, 1, 54712, {}, 200, "市值"},
        {"hgt rmb value", 547, 128, 54722, {}, 200, "港股市值[人民币]"},
        {"sgt rmb value", 547, 16384, 54722, {}, 200, "市值[人民币]"},
        {"option margin", 543, 32, 54353, {}, 200, "实时保证金"},
        {"stock margin", 543, 1, 54353, {}, 200, "保证金"},
        {"65536 value", 867, 65536, 86707, {}, 200, "市值[人民币]", true, false, false, WN::DisplayCurrencyHkd},
        {"65536 rmb value", 547, 65536, 54722, {}, 200, "市值[人民币]"},
        // Stock cash headers and the market split.
        {"stock available", 543, 1, 54310, {}, 200, "证券可用资金"},
        {"credit available", 543, 8, 54310, {}, 200, "证券可用资金"},
        {"futures available", 543, 2, 54310, {}, 200, "可用资金"},
        {"stock withdrawable", 543, 1, 54328, {}, 200, "证券可取资金"},
        {"product available", 16842, 1, 1684210, {}, 200, "证券可用资金"},
        {"product withdrawable", 16842, 8, 1684231, {}, 200, "证券可取资金"},
        {"product withdrawable, futures", 16842, 2, 1684231, {}, 200, "可取资金"},
        {"shanghai a", 16347, 2, 1634718, {}, 200, "沪市A股市值"},
        {"shenzhen a", 16347, 1, 1634719, {}, 200, "深市A股市值"},
        {"beijing", 16347, 1, 1634701, {}, 200, "北交所市值"},
    };

    for (const STRuleCase& c : cases) {
        // Without this the switches of one case would still be set in the next. The user fields
        // below are assigned in each pass, so a case that relies on the defaults also overwrites
        // what the one before it set.
        reset();
        for (const STSwitch& s : c.switches)
            switches()->setModule(s.group, s.key, s.bOn);
        WN::CUserConfig* user = utils::CSingletonT<WN::CUserManager>::instance()->getUserConfig();
        // The user config is filled before the model is constructed, because the constructor
        // already builds the columns and applies the role, flag and currency rules.
        user->setRole(c.role);
        user->setShowFiccTradeTypeList(c.bShowFiccList);
        user->setHKTradePlatform(c.bHkPlatform);
        user->m_iDisplayCurrency = c.currency;

        CHpfDataModel model(c.metaId, gqservice::EKvTraderType(c.traderType));
        const int column = model.getColumnIdByFileId(c.fieldId);
        // An expected absence ends the case here, as there is no property to look at. The lookup
        // answers -1 for a field that got no column.
        if (!c.header) {
            EXPECT_EQ(column, -1) << c.what;
            continue;
        }
        // An ASSERT, because a negative ID must not go on into the property checks. It leaves the
        // whole test, so a failure here also keeps the later cases from running.
        ASSERT_GE(column, 0) << c.what;
        CHpfDataColumnProperty property;
        ASSERT_TRUE(model.getColumnProperty(column, property)) << c.what;
        EXPECT_EQ(u8(property.m_qsHeader), c.header) << c.what;
        EXPECT_EQ(property.m_bVisible, c.bVisible) << c.what;
        // Closes the circle: the column found by the field ID names the same field.
        EXPECT_EQ(property.m_iFieldId, c.fieldId) << c.what;
    }
}

// The columns a stock, a futures and a Hong Kong connect table get.
TEST_F(RecordModelColumns, StockFuturesAndHongKongTablesGetTheirColumns)
{
    // Joins the headers in column order into one string, so that a missing, extra, renamed or
    // moved column all fail the same comparison and the message shows both lists.
    const auto headers = [](int metaId, int traderType) {
        CHpfDataModel model(metaId, gqservice::EKvTraderType(traderType));
        QStringList list;
        for (int column = 0; column < model.columnCount(); ++column)
            list << model.columnHeader(column);
        return list.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(headers(542, 1), "账号名称,市场,证券代码,证券名称,委托编号,买卖方向,操作类型,委托价格,委托数量,成交数量,"
                               "撤单数量,委托状态,成交均价,成交金额,冻结金额,手续费,委托均价,委托日期,委托时间,"
                               "指令编号,篮子名称,交易员,篮子编号,篮子序号");
    // Same kind, other trader type: the futures table has 26 columns against 24, because 开平 and
    // 投机套保 come in after the direction, and several headers change their wording, such as 委托编号 to
    // 报单编号.
    EXPECT_EQ(headers(542, 2), "账号名称,市场,合约代码,合约名称,报单编号,买卖方向,开平,投机套保,操作类型,报单价格,"
                               "报单手数,成交手数,撤单手数,委托状态,成交均价,成交金额,冻结金额,手续费,委托均价,"
                               "委托日期,委托时间,指令编号,篮子名称,交易员,篮子编号,篮子序号");
    // The currency suffix goes on the cost price, the market values and the floating profit. The
    // latest price, the day's profit and the fees stay without it.
    EXPECT_EQ(headers(547, 128), "账号名称,账号简称,市场,证券代码,证券名称,持仓数量,可用数量,冻结数量,在途数量,今买数量,"
                                 "昨日持仓,拥股数量,可用拥股,成本价[人民币],最新价,市值[人民币],港股市值[人民币],"
                                 "浮动盈亏[人民币],盈亏比例,手续费,当日盈亏,印花税,持仓天数,港币市值[人民币],"
                                 "保证金,到期日");
    // Credit assets add the credit fields after the asset fields.
    CHpfDataModel stock(543, gqservice::KvTraderStock);
    CHpfDataModel credit(543, gqservice::KvTraderCredit);
    // A mask of several trader types. It contains the bits 1 and 8 that the rule cases use for
    // stock and credit, so the credit fields must be there too.
    CHpfDataModel all(543, gqservice::EKvTraderType(0xC5DFF));
    EXPECT_EQ(stock.getColumnIdByFileId(1390302), -1);
    // IDs start at 0, so the stock model's column count is the ID of the first column after the
    // asset fields.
    EXPECT_EQ(credit.getColumnIdByFileId(1390302), stock.columnCount());
    EXPECT_EQ(credit.getColumnIdByFileId(1390306), credit.columnCount() - 1);
    EXPECT_GE(all.getColumnIdByFileId(1390302), 0);
    // Asked for on its own, the credit kind yields just its five columns. They are the ones
    // appended above, from 1390302 to 1390306.
    EXPECT_EQ(CHpfDataModel(13903, gqservice::KvTraderCredit).columnCount(), 5);
}

// Ids run 0 to n-1 in the registry's order, each with its field's
// descriptor; added columns follow without a field mapping.
TEST_F(RecordModelColumns, ColumnIdsFollowTheFieldOrderAndAddedColumnsFollowThem)
{
    CHpfDataModel model(542, gqservice::KvTraderFuture);
    // The expected order is read from the registry and not written out here, so a field added to
    // the schema does not break this test.
    const auto fields = gqservice::TypeManager::instance()->getAllFields({542}, gqservice::KvTraderFuture);
    const int n = model.columnCount();
    ASSERT_EQ(n, static_cast<int>(fields.size()));
    int expected = 0;
    for (gqservice::FieldDes* des : fields) {
        // Checks both directions for each field: field ID to column ID, and column ID back to the
        // very same descriptor object.
        EXPECT_EQ(model.getColumnIdByFileId(des->fieldId()), expected);
        gqservice::FieldDes* found = nullptr;
        ASSERT_TRUE(model.getFieldDesID(expected, found));
        EXPECT_EQ(found, des);
        ++expected;
    }
    EXPECT_EQ(model.fieldColumnMap().size(), n);

    CHpfDataColumnProperty extra;
    extra.m_qsHeader = QStringLiteral("预估费用");
    // A field ID set on an added column is not entered in the mapping, so the lookup of 99999
    // below still gives -1.
    extra.m_iFieldId = 99999;
    // addColumn() returns the new column's ID. Its last argument decides whether the extra data
    // store gets an entry too: n has one and n + 1 has none.
    EXPECT_EQ(model.addColumn(extra, QStringLiteral("--"), true), n);
    EXPECT_EQ(model.addColumn(extra, QString(), false), n + 1);
    EXPECT_EQ(model.columnCount(), n + 2);
    EXPECT_EQ(model.getColumnIdByFileId(99999), -1);
    EXPECT_EQ(model.fieldColumnMap().size(), n);
    // A value that is neither null nor a real descriptor shows that a failed lookup leaves the out
    // parameter alone. It is only compared and must not be dereferenced.
    gqservice::FieldDes* none = reinterpret_cast<gqservice::FieldDes*>(0x1);
    EXPECT_FALSE(model.getFieldDesID(n, none));
    EXPECT_EQ(none, reinterpret_cast<gqservice::FieldDes*>(0x1));
    EXPECT_EQ(model.columnHeader(n), "预估费用");
    WN::CExtraColumnInfo info;
    ASSERT_TRUE(model.getExtraDataModel()->getColumnInfo(n, info));
    // The description an added column gets when the caller gives only a default text: two decimals
    // and no number format.
    EXPECT_EQ(info.m_iPrecision, 2);
    EXPECT_EQ(info.m_eFormatFlag, utils::FormatNumberNone);
    EXPECT_EQ(info.m_qsDefaultText, "--");
    EXPECT_FALSE(model.getExtraDataModel()->exist(n + 1));

    CHpfDataColumnProperty out;
    out.m_iFieldId = 7;
    // With n + 2 columns the last ID is n + 1, so this asks one past the end. The 7 set above must
    // survive the failure.
    EXPECT_FALSE(model.getColumnProperty(n + 2, out));
    EXPECT_EQ(out.m_iFieldId, 7);
}

TEST_F(RecordModelColumns, PropertiesComeFromTheFieldDescriptor)
{
    CHpfDataModel model(998, gqservice::KvTraderStock);
    struct STExpect {
        int fieldId;
        QVariant::Type type;
        // The expected values equal Qt's alignment flags: 129 is AlignLeft with AlignVCenter (1 +
        // 128), 130 is AlignRight and 132 AlignHCenter with the same 128.
        int align;
        bool bStat;
        bool bVolume;
        bool bBold;
    };
    // One row for each field, with its type and flags. Statistics and volume are set for 99801
    // alone and bold for 99805 alone, so a flag that leaks to other columns is caught.
    const STExpect expects[] = {
        {99801, QVariant::Int, 130, true, true, false},
        {99802, QVariant::String, 129, false, false, false},
        {99804, QVariant::String, 130, false, false, false},
        {99805, QVariant::Double, 130, false, false, true},
        {99806, QVariant::Bool, 132, false, false, false},
        {99807, QVariant::LongLong, 129, false, false, false},
        {99808, QVariant::String, 129, false, false, false},
    };
    for (const STExpect& e : expects) {
        const int column = model.getColumnIdByFileId(e.fieldId);
        CHpfDataColumnProperty p;
        ASSERT_TRUE(model.getColumnProperty(column, p)) << e.fieldId;
        EXPECT_EQ(p.m_iType, int(e.type)) << e.fieldId;
        // Stored and reported type agree for the volume field 99801 only while volumes show in
        // shares. With that switch off, columnType() reports Double for it, as the next test
        // checks.
        EXPECT_EQ(model.columnType(column), e.type) << e.fieldId;
        EXPECT_EQ(p.m_iAlign, e.align) << e.fieldId;
        EXPECT_EQ(p.m_bStat, e.bStat) << e.fieldId;
        EXPECT_EQ(model.columnStatEnable(column), e.bStat) << e.fieldId;
        EXPECT_EQ(p.m_bVolume, e.bVolume) << e.fieldId;
        EXPECT_EQ(p.m_bBold, e.bBold) << e.fieldId;
    }
    // A record field makes no column of its own.
    EXPECT_EQ(model.getColumnIdByFileId(99809), -1);
    const int amount = model.getColumnIdByFileId(99805);
    EXPECT_TRUE(model.columnFlashChange(amount));
    EXPECT_EQ(model.columnFlag(amount).toInt(), int(utils::FormatNumberSegmented));
    const int text = model.getColumnIdByFileId(99802);
    EXPECT_FALSE(model.columnFlashChange(text));
    EXPECT_EQ(model.columnFlag(text).toInt(), 0);
    // A column ID beyond the end gets the answer false and no access out of range.
    EXPECT_FALSE(model.columnFlashChange(model.columnCount() + 3));
}

TEST_F(RecordModelColumns, HeadersAndVolumeTypesFollowTheVolumeInSharesSwitch)
{
    CHpfDataModel model(998, gqservice::KvTraderStock);
    CHpfDataColumnProperty plain;
    // Two names joined by one dash: the part before it is the header for shares, the part after it
    // the header for lots.
    plain.m_qsHeader = QStringLiteral("撤单数量-撤单手数");
    plain.m_iType = QVariant::LongLong;
    plain.m_bVolume = true;
    const int added = model.addColumn(plain, QString(), false);
    const int volume = model.getColumnIdByFileId(99801);
    // Three headers that test the split: one with two dashes is shown whole in either unit, one
    // with nothing before its dash is empty in shares, and one without a dash does not change.
    const int three = model.getColumnIdByFileId(99802);
    const int leadingDash = model.getColumnIdByFileId(99803);
    const int single = model.getColumnIdByFileId(99804);

    // A reference to the live setting. The model is built once and not refreshed, so the asserts
    // below hold only because headers and types are worked out at each query.
    std::atomic<bool>& inShares = WN::getUserConfig()->m_bVolumeInShares;
    inShares = true;
    EXPECT_EQ(model.columnHeader(volume), "委托数量");
    EXPECT_EQ(model.columnHeader(added), "撤单数量");
    EXPECT_EQ(model.columnHeader(three), "甲-乙-丙");
    EXPECT_EQ(model.columnHeader(leadingDash), "");
    EXPECT_EQ(model.columnHeader(single), "备注");
    EXPECT_EQ(model.columnType(volume), QVariant::Int);
    EXPECT_EQ(model.columnType(added), QVariant::LongLong);

    inShares = false;
    EXPECT_EQ(model.columnHeader(volume), "委托手数");
    EXPECT_EQ(model.columnHeader(added), "撤单手数");
    EXPECT_EQ(model.columnHeader(three), "甲-乙-丙");
    EXPECT_EQ(model.columnHeader(leadingDash), "尾");
    EXPECT_EQ(model.columnHeader(single), "备注");
    // In lots a volume column reports Double whatever integer type it stores: Int for the field's
    // column and LongLong for the added one. Columns that are not volumes keep their type.
    EXPECT_EQ(model.columnType(volume), QVariant::Double);
    EXPECT_EQ(model.columnType(added), QVariant::Double);
    EXPECT_EQ(model.columnType(single), QVariant::String);
}

TEST_F(RecordModelColumns, ModelWithoutMetaIdHasNoColumns)
{
    // A default-constructed model has no kind, so column 0 is already out of range. The queries
    // must answer with invalid, empty or -1 values in this state.
    CHpfDataModel model;
    EXPECT_EQ(model.getMetaID(), -1);
    EXPECT_EQ(model.tradeType(), gqservice::KvTraderStock);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.columnType(0), QVariant::Invalid);
    EXPECT_EQ(model.columnHeader(0), "");
    EXPECT_TRUE(model.fieldColumnMap().isEmpty());
    gqservice::FieldDes* des = nullptr;
    EXPECT_FALSE(model.getFieldDesID(0, des));
    EXPECT_FALSE(model.getFieldDesID(-1, des));
    EXPECT_EQ(model.getColumnIdByFileId(54202), -1);
    // An unknown kind builds nothing either.
    model.setMetaID(123456);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(RecordModelColumns, SwitchingMetaIdOrTraderTypeRebuildsAndDropsWhatItShould)
{
    // Held by shared pointer because makeRow() is given the model that way.
    auto model = boost::make_shared<CHpfDataModel>(542, gqservice::KvTraderStock);
    ASSERT_TRUE(model->addData(makeRow(model, makeOrder("a", "1", "600000", 10.5, 100))));
    CHpfDataColumnProperty property;
    property.m_qsHeader = QStringLiteral("备注");
    const int extra = model->addColumn(property, QStringLiteral("无"), true);
    // The added column comes right after the field columns, so its ID is also their number.
    const int stockColumns = extra;

    // Setting the kind the model already has changes nothing: the row and the added column both
    // stay.
    model->setMetaID(542);
    EXPECT_EQ(model->size(), 1);
    EXPECT_EQ(model->columnCount(), stockColumns + 1);

    // Another kind: rows and added columns go, the extra store stays.
    model->setMetaID(547);
    EXPECT_EQ(model->size(), 0);
    EXPECT_EQ(model->getMetaID(), 547);
    EXPECT_EQ(model->getColumnIdByFileId(54202), -1);
    EXPECT_EQ(model->getColumnIdByFileId(54702), 2);
    EXPECT_TRUE(model->getExtraDataModel()->exist(extra));

    model->setMetaID(542);
    // The row has to be added again, because the change to 547 dropped the first one and returning
    // to 542 does not bring it back.
    ASSERT_TRUE(model->addData(makeRow(model, makeOrder("a", "1", "600000", 10.5, 100))));
    model->setTradeType(gqservice::KvTraderStock);
    EXPECT_EQ(model->size(), 1);
    // A change of trader type goes further than a change of kind: besides the rows, the extra
    // store's entry for the added column goes too.
    model->setTradeType(gqservice::KvTraderFuture);
    EXPECT_EQ(model->size(), 0);
    EXPECT_EQ(model->tradeType(), gqservice::KvTraderFuture);
    EXPECT_FALSE(model->getExtraDataModel()->exist(extra));
    // The same field had the header 委托编号 in the stock table, so this shows that the columns were
    // rebuilt for futures.
    EXPECT_EQ(model->columnHeader(model->getColumnIdByFileId(54204)), "报单编号");
}

TEST_F(RecordModelColumns, HeaderRefreshTakesTheRegistryNamesOfHongKongMoneyColumns)
{
    CHpfDataModel model(547, gqservice::KvTraderHGT);
    // At construction 54722 gets a header special to this trader type. The refresh below replaces
    // it with 市值[人民币], so building and refreshing do not give the same text for this field.
    EXPECT_EQ(storedHeader(model, 54722), "港股市值[人民币]");
    EXPECT_EQ(storedHeader(model, 54712), "市值[人民币]");
    // Changed after construction on purpose: the new currency reaches the stored headers through
    // the refresh, without rebuilding the model.
    WN::getUserConfig()->m_iDisplayCurrency = WN::DisplayCurrencyHkd;
    model.resetColumnHeader();
    EXPECT_EQ(storedHeader(model, 54722), "市值[人民币]");
    EXPECT_EQ(storedHeader(model, 54712), "市值[港币]");
    EXPECT_EQ(storedHeader(model, 54716), "最新价");

    // Other lines keep their headers.
    CHpfDataModel stock(543, gqservice::KvTraderStock);
    stock.resetColumnHeader();
    EXPECT_EQ(storedHeader(stock, 54310), "证券可用资金");
    CHpfDataModel none;
    // A refresh with no columns to go over must neither fail nor create any.
    none.resetColumnHeader();
    EXPECT_EQ(none.columnCount(), 0);
}

TEST_F(RecordModelColumns, RowsAlternateTheTableBackgrounds)
{
    CHpfDataModel model(542, gqservice::KvTraderStock);
    QY::CUiResource* store = QY::CUiResource::instance();
    const QColor* even = store->getColor(QStringLiteral("clr_table_background"));
    const QColor* odd = store->getColor(QStringLiteral("clr_table_background2"));
    // These compare addresses: the model hands out the resource store's own colour objects, picked
    // by whether the row number is even or odd.
    EXPECT_EQ(model.getBackgroundColor(0), even);
    EXPECT_EQ(model.getBackgroundColor(1), odd);
    EXPECT_EQ(model.getBackgroundColor(6), even);
    EXPECT_EQ(model.getBackgroundColor(7), odd);
    // Compares the colours themselves, since two different objects could still hold the same
    // colour and the rows would look alike.
    EXPECT_NE(*even, *odd);
    // Both are theme keys, not the store's fallback grey.
    EXPECT_NE(*even, QColor(0x80, 0x80, 0x80));
    EXPECT_NE(*odd, QColor(0x80, 0x80, 0x80));
}

TEST_F(RecordModelColumns, ModelHandsOutItsOwnDefaults)
{
    CHpfDataModel model(542, gqservice::KvTraderStock);
    EXPECT_EQ(model.getStat1QString(), "");
    EXPECT_EQ(model.getStat1ColorKey(), "clr_text_default");
    // -1 means no tie-break field. The sort tests override this method to supply one.
    EXPECT_EQ(model.getDefaultSortFieldID(), -1);
    EXPECT_FALSE(model.getDisplayAllowMinus());
    model.setDisplayAllowMinus(true);
    EXPECT_TRUE(model.getDisplayAllowMinus());
    // Two calls must give the same store, or cells written through one call would be missing from
    // the next.
    EXPECT_EQ(model.getExtraDataModel(), model.getExtraDataModel());
    EXPECT_NE(model.getExtraDataModel(), nullptr);
}

} // namespace
