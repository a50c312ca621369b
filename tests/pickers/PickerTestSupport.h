#pragma once
// Shared pieces of the picker tests: a fixture that puts the module switches,
// the user's configuration, its shadow and the environment back to their
// defaults around each test and records the switches asked.

#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wntest {

struct STSwitch {
    const char* szGroup;
    const char* szKey;
    bool bOn;
};

inline luawrapper::LuaModuleCtrl* pickerSwitches()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
}

class CPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset();
        pickerSwitches()->setAskLogEnabled(true);
    }
    void TearDown() override
    {
        pickerSwitches()->setAskLogEnabled(false);
        reset();
    }
    static void reset()
    {
        pickerSwitches()->loadDefaults();
        WN::getUserConfig()->resetToDefaults();
        WN::getUserConfigShadow()->resetToDefaults();
        WN::getConfig()->resetToDefaults();
    }
    static void setSwitches(const std::vector<STSwitch>& lstSwitches)
    {
        for (const STSwitch& s : lstSwitches)
            pickerSwitches()->setModule(s.szGroup, s.szKey, s.bOn);
    }
    // The keys asked (without their group), in order, that are in keys.
    static std::vector<std::string> askedAmong(const std::vector<std::string>& keys)
    {
        std::vector<std::string> asked;
        for (const std::string& path : pickerSwitches()->askLog()) {
            const std::string key = path.substr(path.find('/') + 1);
            for (const std::string& k : keys)
                if (k == key)
                    asked.push_back(key);
        }
        return asked;
    }
};

} // namespace wntest
