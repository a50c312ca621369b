#pragma once
// The time row of a timed order: a caption, then either a start and an end
// time with a separator between them, or one interval cell in minutes ("分")
// or seconds ("秒"). The host adds the edits and the cell it needs and reads
// the values back. The time edits' EventFocusNavigate goes on to the host.
//
// Layout (every part 24 pixels high): in interval mode the cell alone at
// (0, 0); otherwise the caption at x 2, the start edit 9 pixels after it, the
// separator 5 pixels after the start edit and the end edit 5 pixels after the
// separator; the edits share what the row leaves less 22 pixels equally.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QPointer>
#include <QStringList>
#include <QTime>

namespace QY {
class CParameterCell;
class CSimpleTextWidget;
class CTimeEdit;
}

namespace WN {

class CCustomFocusDateTimeEdit;

class WNCONTROLS_EXPORT CTimePeriodWidget : public QY::CBaseWidget
{
public:
    enum ETimeEditType : int {
        StartTimeEdit = 0,
        EndTimeEdit = 1,
    };

    CTimePeriodWidget(const QString& caption, const QString& separator, QWidget* parent);
    ~CTimePeriodWidget() override;

    // A new time edit of the format, showing time (a text that does not
    // match the format leaves 00:00:00): the start edit for type 0, the end
    // edit for any other type. A second edit of a type replaces the first in
    // the row and the getters (the first stays a child).
    void addEdit(ETimeEditType type, const QString& time, const QString& format = QStringLiteral("hh:mm:ss"));
    // The interval cell, hidden until interval mode: one whole-number
    // validator from min to max in steps of step for each unit, showing value.
    void addParamterCell(int id, const QString& text, const QStringList& units, int min, int max, int step, int value,
                         int width);
    void setSeparatorText(const QString& text);
    // The time of the start (0) or end (1) edit from an "hh:mm:ss" text; a
    // text that does not parse, a missing edit or another type change nothing.
    void setTime(ETimeEditType type, const QString& time);
    // The edit's time; a null time without the edit.
    QTime startTime() const;
    QTime endTime() const;
    QY::CTimeEdit* getStartTimeWidget() const;
    QY::CTimeEdit* getEndTimeWidget() const;
    // The cell's value in seconds (the cell counts minutes under "分"); 0
    // without a cell.
    int getTimeInterval() const;
    // Shows seconds in the cell (whole minutes, rounded down, under "分").
    void setTimeInterval(int seconds) const;
    // The cell's current unit; empty without a cell.
    QString getIntervalUnit() const;
    void setIntervalUnit(const QString& unit) const;
    // Interval mode shows only the cell; otherwise the caption, the edits
    // and the separator.
    void setTimeRange(bool bInterval);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void resetLayout(QSize size);

private:
    bool m_bInterval = false;
    QPointer<CCustomFocusDateTimeEdit> m_pStartEdit;
    QPointer<CCustomFocusDateTimeEdit> m_pEndEdit;
    QY::CSimpleTextWidget* m_pCaption;
    QY::CSimpleTextWidget* m_pSeparator;
    QPointer<QY::CParameterCell> m_pIntervalCell;
};

} // namespace WN
