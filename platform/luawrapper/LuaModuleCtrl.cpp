/*
 * Holds on/off switches in a two-level map, group then module, and answers whether a path of them
 * is on. Loading parses a text into a map of its own and swaps it in whole, so a reader sees
 * either the old set or the new one. The switches sit behind a shared mutex; the ask log has a
 * separate mutex and an atomic flag, and the two mutexes are never held together.
 */
#include "luawrapper/LuaModuleCtrl.h"

#include "utils/LogCenter.h"

#include <QFile>
#include <QList>

#include <mutex>

namespace luawrapper {

const char* const LuaModuleCtrl::kDefaultsResource = ":/luawrapper/DefaultSwitches.ini";

namespace {

// Leaves bOn untouched when the word is not recognised; the return value tells the two cases
// apart.
bool parseSwitch(const QByteArray& value, bool& bOn)
{
    const QByteArray v = value.toLower();
    if (v == "on" || v == "true" || v == "yes" || v == "1") {
        bOn = true;
        return true;
    }
    if (v == "off" || v == "false" || v == "no" || v == "0") {
        bOn = false;
        return true;
    }
    return false;
}

} // namespace

LuaModuleCtrl::LuaModuleCtrl()
{
    loadDefaults();
}

std::string LuaModuleCtrl::catalogGroup(int catalog)
{
    switch (catalog) {
    case LuaModuleAuthCatalogTradeType:
        return "mdl_tradetype";
    case LuaModuleAuthCatalogOrder:
        return "mdl_order";
    case LuaModuleAuthCatalogAuth:
        return "mdl_auth";
    default:
        return std::string();
    }
}

bool LuaModuleCtrl::moduleOn(const STGroup& group, const std::string& key) const
{
    // find() rather than operator[], which would insert the key while other readers share the
    // lock.
    const auto it = group.mapModules.find(key);
    return it == group.mapModules.end() ? kDefaultOn : it->second;
}

bool LuaModuleCtrl::checkModule(const std::vector<std::string>& path) const
{
    // Recorded before the empty test, so an empty path is logged too, as an empty text.
    if (m_bAskLogOn.load(std::memory_order_relaxed))
        noteAsked(path);
    if (path.empty())
        return false;
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_mapGroups.find(path.front());
    if (it == m_mapGroups.end())
        return kDefaultOn;
    const STGroup& group = it->second;
    // The group switch wins: a module set on inside a group that is off still answers false.
    if (!group.bOn)
        return false;
    // Element 0 is the group. The others are all modules of that one group, not deeper levels, and
    // a path of the group alone skips the loop.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (!moduleOn(group, path[i]))
            return false;
    return true;
}

bool LuaModuleCtrl::checkModule(int catalog, const std::string& key) const
{
    const std::string group = catalogGroup(catalog);
    if (group.empty())
        return false;
    return checkModule(utils::CStringList() << group << key);
}

// On failure out may already hold the lines before the bad one, so callers pass a scratch map;
// badLine then holds the 1-based line number.
bool LuaModuleCtrl::parse(const QByteArray& iniText, GroupMap& out, int& badLine)
{
    // A UTF-8 byte order mark would otherwise become part of the first key or hide the opening
    // bracket of a section.
    QByteArray text = iniText;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    std::string section;
    bool bInSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        badLine = i + 1;
        QByteArray line = lines[i];
        // The earlier of the two signs starts the comment: in "k = on # a ; b" they stand at 7 and
        // 11, and the line is cut at 7.
        const int comment = [&line] {
            const int a = line.indexOf(';');
            const int b = line.indexOf('#');
            return a < 0 ? b : (b < 0 ? a : qMin(a, b));
        }();
        if (comment >= 0)
            line.truncate(comment);
        // Also removes the carriage return that splitting Windows line ends leaves behind.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return false;
            const QByteArray name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty())
                return false;
            section = name.toStdString();
            bInSection = true;
            // Enters the group even if no key follows; its own switch stays unset and on. A
            // section that appears twice adds to the same group.
            out[section];
            continue;
        }
        const int equals = line.indexOf('=');
        // Covers both a missing sign (-1) and a line that starts with one (0).
        if (equals <= 0)
            return false;
        const QByteArray key = line.left(equals).trimmed();
        bool bOn = kDefaultOn;
        if (key.isEmpty() || !parseSwitch(line.mid(equals + 1).trimmed(), bOn))
            return false;
        // Once a section has opened, each later key is a module, so group switches must come
        // first. A repeated key takes its last value.
        if (bInSection) {
            out[section].mapModules[key.toStdString()] = bOn;
        } else {
            STGroup& group = out[key.toStdString()];
            group.bSet = true;
            group.bOn = bOn;
        }
    }
    badLine = 0;
    return true;
}

bool LuaModuleCtrl::loadData(const QByteArray& iniText)
{
    GroupMap groups;
    int badLine = 0;
    if (!parse(iniText, groups, badLine)) {
        GQ_LOG_WARN(this, "module switches refused: line {} is not understood", badLine);
        return false;
    }
    // Taken only after parsing, so readers wait just for the swap. The lock is declared after
    // groups and is released before the old switches are destroyed.
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_mapGroups.swap(groups);
    return true;
}

bool LuaModuleCtrl::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GQ_LOG_WARN(this, "module switches not loaded: cannot read {}", path.toStdString());
        return false;
    }
    return loadData(file.readAll());
}

void LuaModuleCtrl::loadDefaults()
{
    // A failed load keeps the present switches, so they are cleared here to avoid passing for
    // defaults.
    if (!loadFile(QString::fromLatin1(kDefaultsResource)))
        clear();
}

void LuaModuleCtrl::clear()
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_mapGroups.clear();
}

void LuaModuleCtrl::setModule(const std::string& group, const std::string& key, bool bOn)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // Creates a missing group with its switch on and unset, so setting one module does not count
    // as setting the group.
    STGroup& entry = m_mapGroups[group];
    if (key.empty()) {
        entry.bSet = true;
        entry.bOn = bOn;
    } else {
        entry.mapModules[key] = bOn;
    }
}

bool LuaModuleCtrl::isModuleSet(const std::string& group, const std::string& key) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_mapGroups.find(group);
    if (it == m_mapGroups.end())
        return false;
    if (key.empty())
        return it->second.bSet;
    return it->second.mapModules.count(key) != 0;
}

void LuaModuleCtrl::noteAsked(const std::vector<std::string>& path) const
{
    std::string entry;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i != 0)
            entry += '/';
        entry += path[i];
    }
    // The text is joined before locking, which keeps the lock short when several threads ask at
    // once.
    std::lock_guard<std::mutex> lock(m_askLogMutex);
    m_lstAskLog.push_back(std::move(entry));
}

void LuaModuleCtrl::setAskLogEnabled(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_askLogMutex);
    m_lstAskLog.clear();
    m_bAskLogOn.store(bOn, std::memory_order_relaxed);
}

std::vector<std::string> LuaModuleCtrl::askLog() const
{
    std::lock_guard<std::mutex> lock(m_askLogMutex);
    // The copy is made while the lock is held, so the caller gets a snapshot that later checks do
    // not change.
    return m_lstAskLog;
}

void LuaModuleCtrl::clearAskLog()
{
    std::lock_guard<std::mutex> lock(m_askLogMutex);
    m_lstAskLog.clear();
}

} // namespace luawrapper
