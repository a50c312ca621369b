#include "foundation/SafeTextEdit.h"

#include "dialog/MessageBox.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"
#include "utils/StringList.h"

#include <QRegularExpression>
#include <QTextCursor>

namespace WN {
namespace {

// Shared by every edit, in the order they are removed; the second text of a
// pair begins with a blank.
const QString s_arrKeywords[] = {
    QStringLiteral("select "),      QStringLiteral(" select "),      QStringLiteral("insert "),
    QStringLiteral(" insert "),     QStringLiteral("delete "),       QStringLiteral(" delete "),
    QStringLiteral("drop "),        QStringLiteral(" drop "),        QStringLiteral("update "),
    QStringLiteral(" update "),     QStringLiteral("truncate "),     QStringLiteral(" truncate "),
    QStringLiteral("xp_cmdshell "), QStringLiteral(" xp_cmdshell "), QStringLiteral("exec "),
    QStringLiteral(" exec "),       QStringLiteral("master "),       QStringLiteral(" master "),
    QStringLiteral("net "),         QStringLiteral(" net "),         QStringLiteral(" where "),
    QStringLiteral(" where("),      QStringLiteral("and "),          QStringLiteral(" and "),
};

// Full stop, plus sign, brackets, asterisk, blank, double and single quote,
// hyphen and colon.
const QRegularExpression s_reBracketText(QStringLiteral("[.+(.*) \" ' \\- : ]"));

} // namespace

CSafeTextEdit::CSafeTextEdit(int id, QWidget* parent)
    : QY::CTextEdit(id, parent)
{
    applyStyleSheet();
    connect(this, &QTextEdit::textChanged, this, &CSafeTextEdit::slotTextChangedSafe);
}

void CSafeTextEdit::themeChanged()
{
    applyStyleSheet();
    QY::CTextEdit::themeChanged();
}

void CSafeTextEdit::applyStyleSheet()
{
    const QY::CUiResource* store = QY::CUiResource::instance();
    setStyleSheet(QStringLiteral("QTextEdit {border: 1px solid %1}QTextEdit:focus {border: 1px solid %2}")
                      .arg(store->getColorSheetByKey(QStringLiteral("clr_lineedit_border")),
                           store->getColorSheetByKey(QStringLiteral("clr_lineedit_border_focus"))));
}

void CSafeTextEdit::slotTextChangedSafe()
{
    if (utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
            utils::CStringList() << "mdl_auth" << "mdl_auth_input_check_sql_injection"))
        replaceKeywords(toPlainText());
}

void CSafeTextEdit::replaceKeywords(const QString& text)
{
    QString copy = text;
    for (const QString& keyword : s_arrKeywords)
        copy.remove(keyword, Qt::CaseInsensitive);
    if (copy.size() < text.size())
        warnAndWrite(copy);
    if (copy.contains(QLatin1Char('(')) && copy.contains(QLatin1Char(')'))) {
        copy.remove(s_reBracketText);
        warnAndWrite(copy);
    }
}

void CSafeTextEdit::warnAndWrite(const QString& copy)
{
    QY::CMessageBox::information(this, QStringLiteral("提示信息"), QStringLiteral("输入检测到安全隐患"), QMessageBox::Ok,
                                 QMessageBox::NoButton, false);
    // Plain text: the copy came from toPlainText(), and reading it as rich
    // text would turn what the user typed into markup.
    setPlainText(copy);
    // Typing goes on at the end rather than at the start of the text.
    moveCursor(QTextCursor::End);
}

} // namespace WN
