#pragma once
// A time edit ("hh:mm:ss" by default) whose keys walk through the time's
// sections and, at the edges, ask the host to move the keyboard focus with
// EventFocusNavigate (a 0, b 1 to the next control or 0 to the previous,
// text = the key code in decimal, data = the edit):
//   Left          the previous section; nothing in the first one
//   Right         the next section; in the last one the cursor goes to the
//                 end, and at the end of the text the event with b = 1
//   Up, Down      with a section selected, step its value; without a
//                 selection the event (Up b = 0, Down b = 1)
//   Return, Enter the event with b = 1
//   Tab           the event with b = 1; with Shift (Backtab) b = 0
// Every other key edits the time as in a Qt time edit.

#include "foundation/WnExport.h"

#include "compositewidget/TimeEdit.h"

namespace WN {

class WNCONTROLS_EXPORT CCustomFocusDateTimeEdit : public QY::CTimeEdit
{
public:
    explicit CCustomFocusDateTimeEdit(QWidget* parent = nullptr, const QString& format = QStringLiteral("hh:mm:ss"));
    ~CCustomFocusDateTimeEdit() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void deliverNavigate(const QKeyEvent* event, bool bForward);
};

} // namespace WN
