#pragma once
// Feature-module switches of the module-switch library.
//
// Reached as utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance(). A
// switch is named by a group ("mdl_tradetype", "mdl_order", "mdl_auth",
// "mdl_alg") and a module key inside it ("mdl_auth_pb_broker"); a group has a
// switch of its own that, when off, turns all its modules off.
//
// The switches come from an INI text:
//   ; comment            # comment
//   mdl_alg = off        a group switch (a key before any section)
//   [mdl_auth]
//   mdl_auth_pb_broker = off
// Values: on/off, true/false, yes/no, 1/0 (any case). A text with any other
// line is refused whole and the switches stay as they were.
//
// A new controller holds the terminal's shipped defaults (DefaultSwitches.ini
// in the resources). loadFile/loadData replace every switch; setModule changes
// one at run time. All operations are thread-safe; reads take a shared lock.
//
// A key that nobody set answers kDefaultOn (true): a switch exists to take a
// feature away, and a deployment that names no switch for a module has not
// taken it away, so the controls show what they can. The special-edition
// switches that change the ordinary look are set off in the shipped file.

#include "utils/StringList.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace luawrapper {

// The group a catalog names: 0 trade types, 1 orders, 2 rights.
enum LuaModuleAuthCatalog : int {
    LuaModuleAuthCatalogTradeType = 0,
    LuaModuleAuthCatalogOrder = 1,
    LuaModuleAuthCatalogAuth = 2,
};

class WNPLATFORM_EXPORT LuaModuleCtrl
{
public:
    static constexpr bool kDefaultOn = true;
    static const char* const kDefaultsResource;

    LuaModuleCtrl();
    LuaModuleCtrl(const LuaModuleCtrl&) = delete;
    LuaModuleCtrl& operator=(const LuaModuleCtrl&) = delete;

    // path = {group, module...}: true when the group switch and every module
    // named after it are on (each unset one counting as kDefaultOn). {group}
    // alone asks the group switch. An empty path names nothing: false.
    bool checkModule(const std::vector<std::string>& path) const;
    // The module key in the catalog's group; a catalog outside 0..2 names no
    // group: false.
    bool checkModule(int catalog, const std::string& key) const;

    // The group of a catalog, or an empty text for an unknown catalog.
    static std::string catalogGroup(int catalog);

    // Replace every switch with those of an INI file or text. False (and no
    // change) when the file cannot be read or a line is not understood.
    bool loadFile(const QString& path);
    bool loadData(const QByteArray& iniText);
    // Back to the shipped defaults.
    void loadDefaults();
    // Forget every switch: each key answers kDefaultOn.
    void clear();

    // One switch at run time; an empty key sets the group switch.
    void setModule(const std::string& group, const std::string& key, bool bOn);
    // Whether a switch has been set (by a file or setModule).
    bool isModuleSet(const std::string& group, const std::string& key) const;

    // The ask log, for tests that check which switches a control asks and in
    // which order. While it is on, every checkModule() records the path it
    // was asked, joined by '/' ("mdl_tradetype/mdl_tradetype_future"); the
    // catalog form records its group and key, an unknown catalog nothing.
    // Off by default, as a running terminal asks switches all the time;
    // turning it on or off empties it.
    void setAskLogEnabled(bool bOn);
    // The paths asked since the log was turned on or last cleared, in order.
    std::vector<std::string> askLog() const;
    void clearAskLog();

private:
    struct STGroup {
        bool bSet = false;
        bool bOn = kDefaultOn;
        std::map<std::string, bool, std::less<>> mapModules;
    };
    using GroupMap = std::map<std::string, STGroup, std::less<>>;

    static bool parse(const QByteArray& iniText, GroupMap& out, int& badLine);
    bool moduleOn(const STGroup& group, const std::string& key) const;
    void noteAsked(const std::vector<std::string>& path) const;

    mutable std::shared_mutex m_mutex;
    GroupMap m_mapGroups;

    std::atomic<bool> m_bAskLogOn{false};
    mutable std::mutex m_askLogMutex;
    mutable std::vector<std::string> m_lstAskLog;
};

} // namespace luawrapper
