#pragma once
// A small button inside a line edit (spin arrows, unit button, pull-down):
// it never takes the focus from the edit and repaints when the pointer
// enters or leaves it, for its hover look.

#include "utils/WnPlatformExport.h"

#include <QAbstractButton>

namespace QY {

class WNPLATFORM_EXPORT CLineEditButton : public QAbstractButton
{
public:
    explicit CLineEditButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void enterEvent(QEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }
};

} // namespace QY
