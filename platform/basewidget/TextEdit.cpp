/*
 * Sets up the event-delivering QTextEdit base and stores the id.
 */
#include "basewidget/TextEdit.h"

namespace QY {

CTextEdit::CTextEdit(int id, QWidget* parent)
    : CEventWidgetT<QTextEdit>(parent)
    , m_iId(id)
{
}

} // namespace QY
