#pragma once
// The terminal's environment configuration, held by the environment library.
//
// One configuration lives for the process (WN::getConfig(), never null). All
// members may be read from any thread: the edition switch and the money
// precision are atomics, the texts sit behind a lock.

#include "utils/WnPlatformExport.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <string>

namespace WN {

class WNPLATFORM_EXPORT CConfig
{
public:
    static const char* const kDefaultTheme;

    CConfig();
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    // Decimals of the money columns that follow this setting, when it lies in
    // 0 to 6; -1 (the default) leaves them to their fields. Read directly.
    std::atomic<int> m_iMoneyPrecision{-1};

    // On: enumeration fields whose descriptor asks for it name their items
    // as the stock business does, whatever the table's trader type. Read
    // directly.
    std::atomic<bool> m_bEnumByStock{false};

    // The edition built for one brokerage firm.
    bool isVeskClient() const { return m_bVeskClient.load(); }
    void setVeskClient(bool bOn) { m_bVeskClient.store(bOn); }

    // The stored theme name ("new" unless set).
    QString getTheme() const;
    void setTheme(const QString& theme);

    // The shortest order or cancel interval of an algorithm order on
    // futures, in seconds (0.5 unless set).
    double getFuturesMinInterval() const { return m_dFuturesMinInterval.load(); }
    void setFuturesMinInterval(double seconds) { m_dFuturesMinInterval.store(seconds); }

    // The product as the about box names it (UTF-8): its name, its version
    // ("3.2.1.1024", shown through QY::version), the maker's web address and
    // the maker's company name. Neutral sample values unless set.
    std::string appName() const;
    void setAppName(const std::string& name);
    std::string appVersion() const;
    void setAppVersion(const std::string& version);
    std::string webSite() const;
    void setWebSite(const std::string& address);
    std::string companyName() const;
    void setCompanyName(const std::string& name);

    // Back to the defaults.
    void resetToDefaults();

private:
    std::string text(const std::string CConfig::*member) const;
    void setText(std::string CConfig::*member, const std::string& value);

    static constexpr double kDefaultFuturesMinInterval = 0.5;
    std::atomic<bool> m_bVeskClient{false};
    std::atomic<double> m_dFuturesMinInterval{kDefaultFuturesMinInterval};
    mutable std::mutex m_mutex;
    QString m_strTheme;
    std::string m_strAppName;
    std::string m_strAppVersion;
    std::string m_strWebSite;
    std::string m_strCompanyName;
};

// utils::CSingletonT<WN::CConfig>::instance().
WNPLATFORM_EXPORT CConfig* getConfig();

// The terminal's root folder, without a trailing separator: the folder set
// with setRootDir, else the application's folder when an application object
// exists, else the current folder.
WNPLATFORM_EXPORT QString getRootDir();
// An empty text returns to the default.
WNPLATFORM_EXPORT void setRootDir(const QString& dir);

} // namespace WN
