/*
 * Keeps trading-volume settings in a map from trader type and constants type to an immutable
 * shared setting. The list getters go through getTradeVolumeSetting, which holds the shared lock
 * just for the lookup and hands out a pointer, so the lists are copied after the lock is gone.
 * Writers take the exclusive lock and exchange one pointer or the whole map, so a reader goes on
 * with the setting it already holds.
 */
#include "user/TradingVolumeConfig.h"

#include <mutex>

namespace WN {

boost::shared_ptr<const TradeVolumeSetting> CTradingVolumeConfig::getTradeVolumeSetting(int traderType,
                                                                                      int constantsType) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_mapSettings.find(std::make_pair(traderType, constantsType));
    return it == m_mapSettings.end() ? boost::shared_ptr<const TradeVolumeSetting>() : it->second;
}

QVector<int> CTradingVolumeConfig::getContants(int traderType, int constantsType) const
{
    return getContantsVolume(traderType, constantsType);
}

QVector<int> CTradingVolumeConfig::getContantsVolume(int traderType, int constantsType) const
{
    const auto setting = getTradeVolumeSetting(traderType, constantsType);
    return setting ? setting->volumes : QVector<int>();
}

QVector<int> CTradingVolumeConfig::getContantsRadio(int traderType, int constantsType, bool bOpFlag) const
{
    const auto setting = getTradeVolumeSetting(traderType, constantsType);
    if (!setting)
        return QVector<int>();
    return bOpFlag ? setting->ratiosOpTrue : setting->ratiosOpFalse;
}

void CTradingVolumeConfig::setTradeVolumeSetting(int traderType, int constantsType, const TradeVolumeSetting& setting)
{
    // Copied before the lock is taken, so readers wait just for the pointer exchange.
    boost::shared_ptr<const TradeVolumeSetting> stored(new TradeVolumeSetting(setting));
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_mapSettings[std::make_pair(traderType, constantsType)] = stored;
}

void CTradingVolumeConfig::removeTradeVolumeSetting(int traderType, int constantsType)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_mapSettings.erase(std::make_pair(traderType, constantsType));
}

void CTradingVolumeConfig::replaceAll(SettingMap settings)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // The old map leaves in the parameter and is freed after the lock is released.
    m_mapSettings.swap(settings);
}

} // namespace WN
