#pragma once
// The date and time edit of the soft keyboard library: a line edit showing a
// date, a time or both in the form of its calendar type. The terminal's
// pop-up calendar is not part of this stand-in; typing follows the input
// mask a host gives (QLineEdit::setInputMask).

#include "basewidget/LineEdit.h"
#include "utils/WnPlatformExport.h"

#include <QDateTime>

namespace QY {

class WNPLATFORM_EXPORT CSoftCalendarLineEdit : public CLineEdit
{
    Q_OBJECT
public:
    enum ECalendarType {
        CalendarDate = 1,       // "yyyy-MM-dd"
        CalendarTime = 2,       // "HH:mm:ss"
        CalendarDateMinute = 3, // "yyyy-MM-dd HH:mm"
    };

    explicit CSoftCalendarLineEdit(int id, QWidget* parent = nullptr);

    // An unknown type counts as CalendarDateMinute. The text is shown again
    // in the new form.
    void setCalendarType(int type);
    int calendarType() const { return m_iCalendarType; }
    // The text form of the calendar type.
    QString displayFormat() const;

    void setDateTime(const QDateTime& dateTime);
    // The text read in the calendar type's form; invalid when it does not read.
    QDateTime dateTime() const;

private:
    int m_iCalendarType = CalendarDateMinute;
};

} // namespace QY
