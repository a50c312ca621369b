#pragma once
// A multi-line text edit that takes a fixed list of SQL keywords out of what
// the user types, while the module switch {"mdl_auth",
// "mdl_auth_input_check_sql_injection"} is on.
//
// This is a keyword filter for free-text inputs, NOT an SQL protection: texts
// such as "select\tx", "select\nx" or "select/**/x" pass it, and ordinary
// words followed by a blank ("and ", "net ") are cut. Code that takes this
// text into SQL must still bind it as a parameter.
//
// Each change of the text is checked: the keywords (with their blanks, case
// ignored) are removed, and a text holding both "(" and ")" loses its full
// stops, plus signs, brackets, asterisks, blanks, quotes, hyphens and colons.
// Keywords that a removal joins are removed too, until none is left; then
// the warning box shows once and the cleaned text is written back once, as
// plain text.

#include "foundation/WnExport.h"

#include "basewidget/TextEdit.h"

namespace WN {

class WNCONTROLS_EXPORT CSafeTextEdit : public QY::CTextEdit
{
    Q_OBJECT
public:
    explicit CSafeTextEdit(int id, QWidget* parent = nullptr);

    void themeChanged() override;

protected:
    void replaceKeywords(const QString& text);

protected slots:
    void slotTextChangedSafe();

private:
    void applyStyleSheet();
};

} // namespace WN
