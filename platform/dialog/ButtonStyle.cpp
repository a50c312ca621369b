/*
 * Answers which text and face a standard button gets. Two maps hold just the overrides set on this
 * object, and a button without an entry falls back to the static defaults, so text and face can be
 * overridden independently.
 */
#include "dialog/ButtonStyle.h"

namespace QY {

void CButtonStyle::setButtonText(QMessageBox::StandardButton button, const QString& text)
{
    m_mapTexts.insert(button, text);
}

QString CButtonStyle::buttonText(QMessageBox::StandardButton button) const
{
    // The fallback depends on the key being absent, not on the value: an empty text that was set
    // is returned as empty. After setting "Go" for Yes alone, Yes gives "Go" and No still gives
    // "否".
    return m_mapTexts.value(button, defaultText(button));
}

void CButtonStyle::setButtonType(QMessageBox::StandardButton button, ENormalButtonType type)
{
    m_mapTypes.insert(button, type);
}

ENormalButtonType CButtonStyle::buttonType(QMessageBox::StandardButton button) const
{
    // Setting a button's text leaves its face at the default, since the types have a map of their
    // own.
    return m_mapTypes.value(button, defaultType(button));
}

QString CButtonStyle::defaultText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("确定");
    case QMessageBox::Open: return QStringLiteral("打开");
    case QMessageBox::Save: return QStringLiteral("保存");
    case QMessageBox::Cancel: return QStringLiteral("取消");
    case QMessageBox::Close: return QStringLiteral("关闭");
    case QMessageBox::Discard: return QStringLiteral("放弃");
    case QMessageBox::Apply: return QStringLiteral("应用");
    case QMessageBox::Reset: return QStringLiteral("重置");
    case QMessageBox::RestoreDefaults: return QStringLiteral("恢复默认");
    case QMessageBox::Help: return QStringLiteral("帮助");
    case QMessageBox::SaveAll: return QStringLiteral("全部保存");
    case QMessageBox::Yes: return QStringLiteral("是");
    case QMessageBox::YesToAll: return QStringLiteral("全部是");
    case QMessageBox::No: return QStringLiteral("否");
    case QMessageBox::NoToAll: return QStringLiteral("全部否");
    case QMessageBox::Abort: return QStringLiteral("中止");
    case QMessageBox::Retry: return QStringLiteral("重试");
    case QMessageBox::Ignore: return QStringLiteral("忽略");
    // A value without a case, such as NoButton, has an empty text.
    default: return QString();
    }
}

ENormalButtonType CButtonStyle::defaultType(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
    case QMessageBox::Open:
    case QMessageBox::Save:
    case QMessageBox::SaveAll:
    case QMessageBox::Yes:
    case QMessageBox::YesToAll:
    case QMessageBox::Apply:
    case QMessageBox::Retry:
        return NormalButtonPrimary;
    // Cancel, Close, No, Discard and the other values not listed above fall here, so a new
    // accepting button needs its own case.
    default:
        return NormalButtonSecondary;
    }
}

} // namespace QY
