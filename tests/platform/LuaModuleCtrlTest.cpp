/*
 * Checks the store of on/off switches that says whether a module is enabled. A question names a
 * path, a group followed by modules, or a catalog number that stands for a group. Shipped switches
 * are there from the start; loading a file or text replaces the whole set, and setModule changes
 * one entry. A key that is not set falls back to a default, so many checks differ only in whether
 * a switch is off or missing. The last tests ask from several threads while the switches change.
 */
#include "luawrapper/LuaModuleCtrl.h"
#include "utils/Singleton.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using luawrapper::LuaModuleCtrl;
using utils::CStringList;

TEST(LuaModuleCtrl, ShippedDefaultsAnswerWithoutAnyLoad)
{
    LuaModuleCtrl ctrl;
    // Read from the shipped file, not the default for unset keys.
    EXPECT_TRUE(ctrl.isModuleSet("mdl_auth", "mdl_auth_pb_broker"));
    // Set and on are separate questions: this module has an entry, as the line above shows, and
    // the entry says off.
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker"));
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_bolvanter_plus"));
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_otc_fund_trading"));
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_tradetype" << "mdl_tradetype_stock"));
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_input_check_sql_injection"));
    // Catalogs name the groups.
    EXPECT_TRUE(ctrl.checkModule(luawrapper::LuaModuleAuthCatalogAuth, "mdl_auth_kcb_growing"));
    // Catalog 1 stands for the mdl_order group and 0 for mdl_tradetype.
    EXPECT_FALSE(ctrl.checkModule(1, "mdl_order_deal_no_comssion"));
    EXPECT_TRUE(ctrl.checkModule(0, "mdl_tradetype_future"));
}

TEST(LuaModuleCtrl, UnsetKeysAnswerTheDefaultAndBadRequestsAnswerFalse)
{
    LuaModuleCtrl ctrl;
    EXPECT_EQ(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_never_named"), LuaModuleCtrl::kDefaultOn);
    EXPECT_EQ(ctrl.checkModule(CStringList() << "mdl_unknown_group" << "mdl_x"), LuaModuleCtrl::kDefaultOn);
    // A path that names nothing and a catalog outside 0 to 2 answer false, while an unknown name
    // inside a well-formed path gets the default.
    EXPECT_FALSE(ctrl.checkModule(CStringList()));
    EXPECT_FALSE(ctrl.checkModule(3, "mdl_auth_kcb_growing"));
    EXPECT_FALSE(ctrl.checkModule(-1, "mdl_auth_kcb_growing"));
    EXPECT_EQ(LuaModuleCtrl::catalogGroup(2), "mdl_auth");
    EXPECT_EQ(LuaModuleCtrl::catalogGroup(7), "");
    ctrl.clear();
    EXPECT_FALSE(ctrl.isModuleSet("mdl_auth", "mdl_auth_pb_broker"));
    // The shipped entry was off. Once it is cleared the key is unset, so the default applies and
    // the answer turns to true.
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker"));
}

TEST(LuaModuleCtrl, FileReplacesEverySwitchAndGroupSwitchesRuleTheirModules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("switches.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Mixes the forms the reader must take: a byte order mark, both line endings, blanks inside
    // the brackets, comments after ; and #, and on, Yes, OFF and 0 as values. The mdl_alg line
    // before the first section is the switch of the group itself.
    file.write("\xEF\xBB\xBF; deployment switches\r\n"
               "mdl_alg = OFF\r\n"
               "\r\n"
               "[mdl_alg]\r\n"
               "mdl_alg_kv = on\r\n"
               "[ mdl_auth ]\n"
               "mdl_auth_pb_broker = Yes   ; the prime-broker edition\n"
               "mdl_auth_kcb_growing=0\n"
               "# no more\n");
    // Closing writes out what is still buffered, so the load below sees the whole text.
    file.close();

    LuaModuleCtrl ctrl;
    ASSERT_TRUE(ctrl.loadFile(path));
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker"));
    EXPECT_FALSE(ctrl.checkModule(2, "mdl_auth_kcb_growing"));
    // The group switch wins over its own modules.
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_alg" << "mdl_alg_kv"));
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_alg"));
    // A module that is off does not turn off its group: mdl_auth has no switch of its own and gets
    // the default.
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_auth"));
    // The shipped switches are gone: the file replaced them.
    EXPECT_FALSE(ctrl.isModuleSet("mdl_order", "mdl_order_otc_fund_trading"));
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_otc_fund_trading"));
    // A longer path needs every module on.
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker" << "mdl_auth_kcb_growing"));

    // An empty module name addresses the group's own switch. The file's entry for mdl_alg_kv was
    // kept all along, so it counts again once the group is on.
    ctrl.setModule("mdl_alg", "", true);
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_alg" << "mdl_alg_kv"));
    ctrl.setModule("mdl_auth", "mdl_auth_kcb_growing", true);
    EXPECT_TRUE(ctrl.checkModule(2, "mdl_auth_kcb_growing"));

    ctrl.loadDefaults();
    // This module was on in the file; off again shows that the defaults replaced the file's set.
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker"));
}

TEST(LuaModuleCtrl, RefusedTextsLeaveTheSwitchesAsTheyWere)
{
    LuaModuleCtrl ctrl;
    ctrl.setModule("mdl_order", "mdl_order_shortcut", false);
    for (const char* text : {"[mdl_auth]\nmdl_auth_pb_broker = maybe\n", "[mdl_auth\nmdl_auth_pb_broker = on\n",
                             "[]\n", "[mdl_auth]\njust a line\n", "[mdl_auth]\n= on\n"}) {
        // The texts hold a bad value, an unclosed section, an empty section name, a line without =
        // and an empty key. The two checks below catch a partial load: a lost mdl_order_shortcut
        // would answer true by default, and an applied mdl_auth_pb_broker would turn on.
        EXPECT_FALSE(ctrl.loadData(QByteArray(text))) << text;
        EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_shortcut")) << text;
        EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker")) << text;
    }
    EXPECT_FALSE(ctrl.loadFile(QStringLiteral("/nonexistent/switches.ini")));
    EXPECT_FALSE(ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_shortcut"));
    // An empty text is a valid file without switches.
    EXPECT_TRUE(ctrl.loadData(QByteArray()));
    // The empty text replaced the set, so the false stored by setModule is gone and the default
    // answers.
    EXPECT_TRUE(ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_shortcut"));
}

TEST(LuaModuleCtrl, TheSingletonHoldsTheShippedDefaults)
{
    const LuaModuleCtrl* ctrl = utils::CSingletonT<LuaModuleCtrl>::instance();
    EXPECT_FALSE(ctrl->checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker"));
    EXPECT_TRUE(ctrl->checkModule({"mdl_order", "mdl_order_shortcut"}));
}

TEST(LuaModuleCtrl, AskLogRecordsEveryPathInOrderOnlyWhileOn)
{
    LuaModuleCtrl ctrl;
    ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker");
    EXPECT_TRUE(ctrl.askLog().empty()) << "off by default";

    ctrl.setAskLogEnabled(true);
    ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker");
    ctrl.checkModule(luawrapper::LuaModuleAuthCatalogTradeType, "mdl_tradetype_stock");
    ctrl.checkModule(7, "mdl_x");
    ctrl.checkModule(CStringList() << "mdl_alg");
    ctrl.checkModule(CStringList());
    ctrl.checkModule(CStringList() << "mdl_auth" << "mdl_auth_pb_broker");
    // Six asks give five entries: catalog 7 names no group and leaves none, while the empty path
    // is logged as an empty string. Repeated paths are kept, and the ask made before logging was
    // on is missing.
    EXPECT_EQ(ctrl.askLog(), (std::vector<std::string>{"mdl_auth/mdl_auth_pb_broker", "mdl_tradetype/mdl_tradetype_stock",
                                                       "mdl_alg", "", "mdl_auth/mdl_auth_pb_broker"}));
    ctrl.clearAskLog();
    EXPECT_TRUE(ctrl.askLog().empty());
    ctrl.checkModule(CStringList() << "mdl_alg");
    ctrl.setAskLogEnabled(false);
    EXPECT_TRUE(ctrl.askLog().empty()) << "turning it off empties it";
    ctrl.checkModule(CStringList() << "mdl_alg");
    EXPECT_TRUE(ctrl.askLog().empty());
}

TEST(LuaModuleCtrlThreads, AskLogTakesEveryAskFromManyThreads)
{
    LuaModuleCtrl ctrl;
    ctrl.setAskLogEnabled(true);
    std::vector<std::thread> askers;
    for (int t = 0; t < 4; ++t)
        askers.emplace_back([&ctrl] {
            for (int i = 0; i < 200; ++i)
                ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_shortcut");
        });
    // Changes the very switch being asked about while the askers run. These calls are not asks and
    // must add nothing to the log.
    for (int i = 0; i < 50; ++i)
        ctrl.setModule("mdl_order", "mdl_order_shortcut", i % 2 == 0);
    for (auto& t : askers)
        t.join();
    // Four threads with 200 asks each make 800; a smaller number would mean that entries were
    // lost. The log is read only after all threads have been joined.
    EXPECT_EQ(ctrl.askLog().size(), 800u);
}

TEST(LuaModuleCtrlThreads, ReadersSeeWholeSwitchSetsWhileTheyChange)
{
    LuaModuleCtrl ctrl;
    // Each set has exactly one of the two modules on: a reader that ever sees
    // both on has seen half of a reload.
    const QByteArray first("[mdl_order]\nmdl_order_a = on\nmdl_order_b = off\n");
    const QByteArray second("[mdl_order]\nmdl_order_b = on\nmdl_order_a = off\n");
    ASSERT_TRUE(ctrl.loadData(first));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                // Both modules go into one call, which must be answered from one set. Two separate
                // calls could fall on either side of a reload and find both on without any set
                // being half loaded.
                if (ctrl.checkModule(CStringList() << "mdl_order" << "mdl_order_a" << "mdl_order_b"))
                    ++torn;
                ctrl.checkModule(1, "mdl_order_c");
                ++reads;
            }
        });
    for (int i = 0; i < 500; ++i) {
        // The first set is already loaded, so the loop starts with the second and each pass really
        // swaps them. Neither text has mdl_order_c, so each reload drops it and setModule adds it
        // again.
        ASSERT_TRUE(ctrl.loadData(i % 2 ? first : second));
        ctrl.setModule("mdl_order", "mdl_order_c", i % 2 == 0);
    }
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
    // Without this, readers that never ran would also leave the count of torn reads at zero.
    EXPECT_GT(reads.load(), 0);
}

} // namespace
