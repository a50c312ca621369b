/*
 * Translates a terminal theme name into the resource store's name and switches the store only if
 * that differs from its current theme, noting each request in a shared list that the other
 * functions copy or empty.
 */
#include "themeswitch/ThemeSwitch.h"

#include "uiresource/UiResource.h"
#include "utils/LogCenter.h"

namespace WN {

namespace {

QStringList& calls()
{
    static QStringList s_lstCalls;
    return s_lstCalls;
}

QString storeTheme(const QString& theme)
{
    if (theme == QLatin1String("new"))
        return QStringLiteral("light");
    if (theme == QLatin1String("skyblue"))
        return QStringLiteral("dark");
    return theme;
}

} // namespace

void setCurrentTheme(const QString& theme)
{
    // Comes before the early return, so a request for the current theme is recorded too.
    calls().append(theme);
    QY::CUiResource* store = QY::CUiResource::instance();
    const QString name = storeTheme(theme);
    if (name == store->currentTheme())
        return;
    if (!store->setTheme(name))
        GQ_LOG_FUNCTION(::utils::LogWarn, "no theme named {}", theme.toStdString());
}

QStringList currentThemeCalls()
{
    return calls();
}

void clearCurrentThemeCalls()
{
    calls().clear();
}

} // namespace WN
