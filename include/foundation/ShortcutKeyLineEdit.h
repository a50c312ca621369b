#pragma once
// A read-only edit that records one keyboard shortcut: press a combination
// and it shows its portable text ("Ctrl+F5"), after the empty-field hint and
// in brackets when the edit has a hint ("刷新(Ctrl+F5)"). Backspace or any key
// with Shift clears it; a digit or character on its own is refused with a
// tip; the editing shortcuts Ctrl+S, C, V, A, D, Z and X are left alone.

#include "foundation/WnExport.h"

#include "basewidget/LineEdit.h"

namespace WN {

class WNCONTROLS_EXPORT CShortcutKeyLineEdit : public QY::CLineEdit
{
public:
    explicit CShortcutKeyLineEdit(int id, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Shows the empty-field hint, or "无" without one.
    void clearText();
};

} // namespace WN
