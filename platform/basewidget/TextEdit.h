#pragma once
// The terminal's multi-line text edit: a QTextEdit that delivers events
// upward and knows its id.

#include "basewidget/EventWidget.h"

#include <QTextEdit>

namespace QY {

class CTextEdit : public CEventWidgetT<QTextEdit>
{
    Q_OBJECT
public:
    explicit CTextEdit(int id, QWidget* parent = nullptr);

    int id() const { return m_iId; }

private:
    int m_iId;
};

} // namespace QY
