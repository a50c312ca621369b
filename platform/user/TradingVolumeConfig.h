#pragma once
// The user's trading-volume settings, held by the user configuration
// (CUserConfig::getTradingVolumeConfig()). A setting belongs to a trader type
// (one gqservice::EKvTraderType bit, or a mask of several under which a
// control reads one setting for all of them) and a constants type, and holds
// the preset order volumes of a volume selector, the per-mille ratios of a
// rate selector (one list for each operation flag) and whether a rate
// selector shows its fixed row of ratios.
//
// Threads: every reader may run on any thread; a setting handed out never
// changes (a new one replaces it).

#include "utils/WnPlatformExport.h"

#include <QVector>

#include <boost/shared_ptr.hpp>

#include <map>
#include <shared_mutex>
#include <utility>

namespace WN {

struct TradeVolumeSetting {
    // Preset volumes, one per preset button; 0 for a button left empty.
    QVector<int> volumes;
    // Ratios in per mille (1000 is everything), read with the operation flag
    // true and false.
    QVector<int> ratiosOpTrue;
    QVector<int> ratiosOpFalse;
    // A rate selector shows its fixed row of ratios while its system type is
    // 0 (fixedRowForType0) or 1 (fixedRowForType1).
    bool fixedRowForType0 = false;
    bool fixedRowForType1 = false;
};

class WNPLATFORM_EXPORT CTradingVolumeConfig
{
public:
    using SettingMap = std::map<std::pair<int, int>, boost::shared_ptr<const TradeVolumeSetting>>;

    CTradingVolumeConfig() = default;
    CTradingVolumeConfig(const CTradingVolumeConfig&) = delete;
    CTradingVolumeConfig& operator=(const CTradingVolumeConfig&) = delete;

    // The setting of the trader type and constants type; null when there is none.
    boost::shared_ptr<const TradeVolumeSetting> getTradeVolumeSetting(int traderType, int constantsType) const;
    // The preset volumes of a setting (empty without one). getContants is the
    // form the stock line asks with; both read the same list.
    QVector<int> getContants(int traderType, int constantsType) const;
    QVector<int> getContantsVolume(int traderType, int constantsType) const;
    // The per-mille ratios of a setting for the operation flag (empty without one).
    QVector<int> getContantsRadio(int traderType, int constantsType, bool bOpFlag) const;

    void setTradeVolumeSetting(int traderType, int constantsType, const TradeVolumeSetting& setting);
    void removeTradeVolumeSetting(int traderType, int constantsType);
    // Replaces every setting (the user configuration's load and reset).
    void replaceAll(SettingMap settings);

private:
    mutable std::shared_mutex m_mutex;
    SettingMap m_mapSettings;
};

} // namespace WN
