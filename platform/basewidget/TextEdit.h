#pragma once
// The terminal's multi-line text edit: a QTextEdit that delivers events
// upward and knows its id; its colours and font follow the theme (the line
// edit's keys).

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QTextEdit>

namespace QY {

class WNPLATFORM_EXPORT CTextEdit : public CEventWidgetT<QTextEdit>
{
    Q_OBJECT
public:
    explicit CTextEdit(int id, QWidget* parent = nullptr);

    int id() const { return m_iId; }

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    bool m_bApplyingLook = false;
    int m_iId;
};

} // namespace QY
