#include "foundation/SafeTextEdit.h"

#include "foundation/KeywordFilter.h"

#include "dialog/MessageBox.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"
#include "utils/StringList.h"

#include <QTextCursor>

namespace WN {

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
    const QString cleaned = CKeywordFilter::clean(text);
    if (cleaned == text)
        return;
    QY::CMessageBox::information(this, QStringLiteral("提示信息"), QStringLiteral("输入检测到安全隐患"), QMessageBox::Ok,
                                 QMessageBox::NoButton, false);
    // Plain text: the copy came from toPlainText(), and reading it as rich
    // text would turn what the user typed into markup. The write is checked
    // again and found clean.
    setPlainText(cleaned);
    // Typing goes on at the end rather than at the start of the text.
    moveCursor(QTextCursor::End);
}

} // namespace WN
