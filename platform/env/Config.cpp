#include "env/Config.h"

#include "utils/Singleton.h"

#include <QCoreApplication>
#include <QDir>

namespace WN {

const char* const CConfig::kDefaultTheme = "new";

namespace {
std::mutex s_rootDirMutex;
QString s_strRootDir;
} // namespace

CConfig::CConfig() : m_strTheme(QString::fromLatin1(kDefaultTheme)) {}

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

void CConfig::resetToDefaults()
{
    m_iMoneyPrecision.store(-1);
    m_bVeskClient.store(false);
    m_bEnumByStock.store(false);
    m_dFuturesMinInterval.store(kDefaultFuturesMinInterval);
    setTheme(QString::fromLatin1(kDefaultTheme));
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
    QString cleaned = dir.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(dir));
    std::lock_guard<std::mutex> lock(s_rootDirMutex);
    s_strRootDir = cleaned;
}

} // namespace WN
