/*
 * Wraps a parameter cell that holds a contract number, together with an open date. m_strCompactId
 * keeps the number last set by code, so a user's edit can be told apart from it and reported to
 * the owner.
 */
#include "foundation/CompactSelectWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/MessageTip.h"
#include "compositewidget/ParameterCell.h"
#include "uiresource/UiResource.h"

#include <QResizeEvent>

namespace WN {

CCompactSelectWidget::CCompactSelectWidget(QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("compact_select_widget"), false, parent)
    , m_pCell(new QY::CParameterCell(0, QStringLiteral("合约号"), QString(), this))
    , m_strOpenDate(QStringLiteral("-1"))
{
    setFocusPolicy(Qt::NoFocus);
    const int height = QY::CUiResource::instance()->getSize(QStringLiteral("siz_operation_cell_height"));
    setFixedHeight(height);
    m_pCell->setFixedHeight(height);
    m_pCell->setEnabled(true);
}

QString CCompactSelectWidget::getCompactId() const
{
    return m_pCell ? m_pCell->toString() : QString();
}

void CCompactSelectWidget::setCompactId(QString id)
{
    if (m_pCell)
        m_pCell->setString(id);
    m_strCompactId = id;
}

// A non-empty id fills the cell and locks it against editing; an empty one clears and unlocks it.
void CCompactSelectWidget::setCommand(QString id, bool notify)
{
    if (!id.isEmpty()) {
        setCompactId(id);
        if (m_pCell)
            m_pCell->setEnabled(false);
    } else {
        setCompactId(QString());
        if (m_pCell)
            m_pCell->setEnabled(true);
    }
    if (notify)
        reportChanged();
}

bool CCompactSelectWidget::getEnableEdit() const
{
    return m_pCell ? m_pCell->isEnabled() : true;
}

void CCompactSelectWidget::setEnableEdit(bool bEnable)
{
    if (m_pCell)
        m_pCell->setEnabled(bEnable);
}

void CCompactSelectWidget::setOpenDate(QString date)
{
    m_strOpenDate = date;
}

QString CCompactSelectWidget::getOpenDate() const
{
    return m_strOpenDate;
}

// The date is cleared even without a cell, and becomes empty rather than the "-1" it starts with.
void CCompactSelectWidget::clearCompact(bool showTip)
{
    m_strOpenDate.clear();
    if (!m_pCell)
        return;
    setCompactId(QString());
    if (showTip)
        QY::CMessageTip::showTip(m_pCell, QStringLiteral("合约号不存在或不匹配"), 65, 1, 2, 300);
}

bool CCompactSelectWidget::isFocus() const
{
    return m_pCell && m_pCell->isFocus();
}

bool CCompactSelectWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventParameterCellEdited) {
        // Typing does not update m_strCompactId: after setCompactId("123"), an edit to "124" is
        // reported, while an edit event with the text still "123" is not.
        if (m_pCell && m_pCell->toString().compare(m_strCompactId, Qt::CaseSensitive) != 0)
            reportChanged();
        // Consumed in both cases, so the base never sees this event.
        return true;
    }
    return QY::CBaseWidget::handleEvent(id, a, b, text, data);
}

void CCompactSelectWidget::resizeEvent(QResizeEvent* event)
{
    // Only the width follows the widget; the height stays as the constructor fixed it.
    if (m_pCell)
        m_pCell->setGeometry(0, 0, event->size().width(), m_pCell->height());
    QY::CBaseWidget::resizeEvent(event);
}

void CCompactSelectWidget::reportChanged()
{
    deliverEvent(EventCompactIdChanged, 1, 0, QString(), nullptr);
}

} // namespace WN
