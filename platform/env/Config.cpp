/*
 * Keeps the process-wide settings of the terminal and its root folder. The texts are read and
 * written under one lock, most of them through the helpers text and setText, while the switches
 * and numbers are atomics that bypass it. The root folder is not part of the configuration object:
 * it sits in file-level variables with a lock of their own, so resetToDefaults leaves it as it is.
 */
#include "env/Config.h"

#include "utils/Singleton.h"

#include <QCoreApplication>
#include <QDir>

namespace WN {

const char* const CConfig::kDefaultTheme = "new";

namespace {
const char kSampleAppName[] = "示例交易终端";
const char kSampleAppVersion[] = "3.2.1.1024";
const char kSampleWebSite[] = "https://www.example.com";
const char kSampleCompanyName[] = "示例信息技术有限公司";

std::mutex s_rootDirMutex;
QString s_strRootDir;
} // namespace

CConfig::CConfig()
    : m_strTheme(QString::fromLatin1(kDefaultTheme))
    , m_strAppName(kSampleAppName)
    , m_strAppVersion(kSampleAppVersion)
    , m_strWebSite(kSampleWebSite)
    , m_strCompanyName(kSampleCompanyName)
{
}

QString CConfig::getTheme() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strTheme;
}

void CConfig::setTheme(const QString& theme)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strTheme = theme;
}

// The member pointer selects the text, so the four getters share one locked read. The result is a
// copy made while the lock is held, never a reference into the object.
std::string CConfig::text(const std::string CConfig::*member) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return this->*member;
}

void CConfig::setText(std::string CConfig::*member, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    this->*member = value;
}

std::string CConfig::appName() const { return text(&CConfig::m_strAppName); }
void CConfig::setAppName(const std::string& name) { setText(&CConfig::m_strAppName, name); }
std::string CConfig::appVersion() const { return text(&CConfig::m_strAppVersion); }
void CConfig::setAppVersion(const std::string& version) { setText(&CConfig::m_strAppVersion, version); }
std::string CConfig::webSite() const { return text(&CConfig::m_strWebSite); }
void CConfig::setWebSite(const std::string& address) { setText(&CConfig::m_strWebSite, address); }
std::string CConfig::companyName() const { return text(&CConfig::m_strCompanyName); }
void CConfig::setCompanyName(const std::string& name) { setText(&CConfig::m_strCompanyName, name); }

// Each text setter takes the lock for itself and the mutex is not recursive, so it must not be
// held around these calls.
void CConfig::resetToDefaults()
{
    m_iMoneyPrecision.store(-1);
    m_bVeskClient.store(false);
    m_bEnumByStock.store(false);
    m_dFuturesMinInterval.store(kDefaultFuturesMinInterval);
    setTheme(QString::fromLatin1(kDefaultTheme));
    setAppName(kSampleAppName);
    setAppVersion(kSampleAppVersion);
    setWebSite(kSampleWebSite);
    setCompanyName(kSampleCompanyName);
}

CConfig* getConfig()
{
    return utils::CSingletonT<CConfig>::instance();
}

QString getRootDir()
{
    {
        std::lock_guard<std::mutex> lock(s_rootDirMutex);
        if (!s_strRootDir.isEmpty())
            return s_strRootDir;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setRootDir(const QString& dir)
{
    // On Windows "C:\term\" is stored as "C:/term"; an empty text stays empty, which getRootDir
    // reads as not set.
    QString cleaned = dir.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(dir));
    std::lock_guard<std::mutex> lock(s_rootDirMutex);
    s_strRootDir = cleaned;
}

} // namespace WN
