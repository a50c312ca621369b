/*
 * Shows either a start and an end time with a caption and a separator, or a single interval cell
 * with a unit. The edits and the cell are added after construction and may be absent, so accessors
 * test for them and give an invalid time, null, 0 or an empty unit. setTimeRange switches between
 * the two forms, and m_bInterval then decides what resetLayout places. The interval is passed in
 * and out in seconds, whatever unit the cell shows.
 */
#include "orderentry/TimePeriodWidget.h"

#include "orderentry/CustomFocusDateTimeEdit.h"

#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/ParameterCell.h"

#include <QResizeEvent>

#include <algorithm>

namespace WN {
namespace {
const int kRowHeight = 24;
const QSize kSeparatorSize(10, 24);
const int kCaptionLeft = 2;
const int kCaptionGap = 9;
const int kEditGap = 5;
// What the row keeps free besides the caption: the gaps around the separator
// and its width, with a little room at the right.
const int kRowReserve = 22;
const QString kMinutes = QStringLiteral("分");

QY::CSimpleTextWidget* makeText(const QString& text, const QString& fontKey, QWidget* parent)
{
    auto* widget = new QY::CSimpleTextWidget(text, parent);
    widget->setFontKey(fontKey);
    widget->setColorKey(QStringLiteral("clr_text_default"));
    widget->setMouseEventRule(QY::CSimpleTextWidget::MouseEventsPassThrough);
    return widget;
}
} // namespace

CTimePeriodWidget::CTimePeriodWidget(const QString& caption, const QString& separator, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("vobe_invest_timeperiodedit"), false, parent)
    , m_pCaption(makeText(caption, QStringLiteral("fnt_default_normal"), this))
    , m_pSeparator(makeText(separator, QStringLiteral("fnt_default_normal_fix"), this))
{
    m_pCaption->setFixedHeight(kRowHeight);
    m_pCaption->setFlag(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    m_pSeparator->setFixedSize(kSeparatorSize);
}

CTimePeriodWidget::~CTimePeriodWidget() = default;

// The text is read with the same format the edit is made with. A time that does not parse leaves
// the edit at its own initial value.
void CTimePeriodWidget::addEdit(ETimeEditType type, const QString& time, const QString& format)
{
    auto* edit = new CCustomFocusDateTimeEdit(this, format);
    const QTime value = QTime::fromString(time, format);
    if (value.isValid())
        edit->setTime(value);
    edit->setFixedHeight(kRowHeight);
    (type == StartTimeEdit ? m_pStartEdit : m_pEndEdit) = edit;
    // Added to a row already on screen, it shows at once.
    edit->setVisible(!m_bInterval);
    // The new edit gets its place now, as adding it does not resize the row.
    resetLayout(size());
}

// The same limits and step apply to each unit, so a maximum of 60 allows 60 of whichever unit is
// chosen.
void CTimePeriodWidget::addParamterCell(int id, const QString& text, const QStringList& units, int min, int max,
                                        int step, int value, int width)
{
    auto* cell = new QY::CParameterCell(id, text, units, this);
    for (const QString& unit : units)
        cell->setIntValidator(unit, min, max, step, true);
    cell->setInt(value);
    cell->setFixedWidth(width);
    // Hidden whatever the current form is, so add the cell before setTimeRange(true), which shows
    // it.
    cell->hide();
    m_pIntervalCell = cell;
}

void CTimePeriodWidget::setSeparatorText(const QString& text)
{
    m_pSeparator->setText(text, 100000);
}

void CTimePeriodWidget::setTime(ETimeEditType type, const QString& time)
{
    CCustomFocusDateTimeEdit* edit = type == StartTimeEdit ? m_pStartEdit.data()
                                     : type == EndTimeEdit ? m_pEndEdit.data()
                                                           : nullptr;
    // Expects "hh:mm:ss" whatever format addEdit was given. Other text, or an edit not yet added,
    // changes nothing.
    const QTime value = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    if (edit && value.isValid())
        edit->setTime(value);
}

QTime CTimePeriodWidget::startTime() const
{
    return m_pStartEdit ? m_pStartEdit->time() : QTime();
}

QTime CTimePeriodWidget::endTime() const
{
    return m_pEndEdit ? m_pEndEdit->time() : QTime();
}

QY::CTimeEdit* CTimePeriodWidget::getStartTimeWidget() const
{
    return m_pStartEdit.data();
}

QY::CTimeEdit* CTimePeriodWidget::getEndTimeWidget() const
{
    return m_pEndEdit.data();
}

// In seconds: 3 with the minute unit gives 180, and any other unit returns the number as it
// stands.
int CTimePeriodWidget::getTimeInterval() const
{
    if (!m_pIntervalCell)
        return 0;
    const int value = m_pIntervalCell->toInt();
    return m_pIntervalCell->unit() == kMinutes ? value * 60 : value;
}

// Set the unit first, because the unit in place decides the division. Minutes drop the rest: 150
// is stored as 2 and reads back as 120.
void CTimePeriodWidget::setTimeInterval(int seconds) const
{
    if (!m_pIntervalCell)
        return;
    m_pIntervalCell->setInt(m_pIntervalCell->unit() == kMinutes ? seconds / 60 : seconds);
}

QString CTimePeriodWidget::getIntervalUnit() const
{
    return m_pIntervalCell ? m_pIntervalCell->unit() : QString();
}

void CTimePeriodWidget::setIntervalUnit(const QString& unit) const
{
    if (m_pIntervalCell)
        m_pIntervalCell->setUnit(unit);
}

// The form is remembered even when parts are still to come, so an edit added later in interval
// form starts hidden.
void CTimePeriodWidget::setTimeRange(bool bInterval)
{
    m_bInterval = bInterval;
    if (m_pIntervalCell)
        m_pIntervalCell->setVisible(bInterval);
    m_pCaption->setVisible(!bInterval);
    m_pSeparator->setVisible(!bInterval);
    if (m_pStartEdit)
        m_pStartEdit->setVisible(!bInterval);
    if (m_pEndEdit)
        m_pEndEdit->setVisible(!bInterval);
    // The form being shown may have missed earlier resizes, since resetLayout places only the
    // current one.
    resetLayout(size());
}

void CTimePeriodWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resetLayout(event->size());
}

void CTimePeriodWidget::resetLayout(QSize size)
{
    if (m_bInterval) {
        // The cell keeps the width it was made with and does not follow the row's.
        if (m_pIntervalCell)
            m_pIntervalCell->setGeometry(0, 0, m_pIntervalCell->width(), kRowHeight);
        return;
    }
    m_pCaption->move(kCaptionLeft, 0);
    // A row 300 wide with a caption of 60 gives x = 69 and edits of (300 - 69 - 22) / 2 = 104. The
    // start edit is at 69, the separator at 178 and the end edit at 193, ending at 297.
    int x = m_pCaption->width() + kCaptionGap;
    // A narrow row leaves the edits no room rather than a negative width.
    const int editWidth = std::max(0, (size.width() - x - kRowReserve) / 2);
    if (m_pStartEdit) {
        m_pStartEdit->setGeometry(x, 0, editWidth, kRowHeight);
        x += editWidth + kEditGap;
    }
    // The separator belongs to the end edit and is placed only together with it.
    if (m_pEndEdit) {
        m_pSeparator->move(x, 0);
        x += m_pSeparator->width() + kEditGap;
        m_pEndEdit->setGeometry(x, 0, editWidth, kRowHeight);
    }
}

} // namespace WN
