/*
 * Converts between a date-time and the edit's text, with the calendar type choosing the format
 * both ways; the text is the only store of the value.
 */
#include "keyboard/SoftCalendarLineEdit.h"

namespace QY {

CSoftCalendarLineEdit::CSoftCalendarLineEdit(int id, QWidget* parent)
    : CLineEdit(id, parent)
{
}

void CSoftCalendarLineEdit::setCalendarType(int type)
{
    // Read before the type changes, while the text still fits its format. Fields missing from the
    // new form are lost: "2024-06-03 09:30" becomes "2024-06-03". Unreadable text stays.
    const QDateTime shown = dateTime();
    m_iCalendarType = type == CalendarDate || type == CalendarTime ? type : CalendarDateMinute;
    if (shown.isValid())
        setDateTime(shown);
}

QString CSoftCalendarLineEdit::displayFormat() const
{
    switch (m_iCalendarType) {
    case CalendarDate:
        return QStringLiteral("yyyy-MM-dd");
    case CalendarTime:
        return QStringLiteral("HH:mm:ss");
    default:
        return QStringLiteral("yyyy-MM-dd HH:mm");
    }
}

void CSoftCalendarLineEdit::setDateTime(const QDateTime& dateTime)
{
    setText(dateTime.toString(displayFormat()));
}

QDateTime CSoftCalendarLineEdit::dateTime() const
{
    return QDateTime::fromString(text(), displayFormat());
}

} // namespace QY
