#pragma once
// The line edit that the tables and their column delegates open over one
// cell (or one sub-cell) to edit its text, for the cell's owner to take back
// (internal to the tables).
//
// open() places the edit over a rect of a viewport (reparenting it there
// the first time) with a text, selected, and gives it the focus. Enter, or
// the edit losing the focus, closes it with a commit; Escape closes it
// without; close() closes it either way. On a commit whose text differs
// from the text it opened with, the closing callback runs with that text,
// as the last thing the editor does: the receiver may delete the editor's
// owner and the editor with it, also when the edit's own key or focus
// handling ended the edit (the edit then goes once Qt has finished with
// it). The edit's own events go to the event parent given at construction.

#include "utils/WnPlatformExport.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace QY {

class CEventDeliverer;
class CLineEdit;

class WNPLATFORM_EXPORT CTableCellEditor : public QObject
{
public:
    using FnCommitted = std::function<void(const QString& text)>;

    CTableCellEditor(int id, CEventDeliverer* pEventParent);
    ~CTableCellEditor() override;

    CLineEdit* lineEdit() const;
    bool isOpen() const { return m_bOpen; }
    const QString& originalText() const { return m_strOriginal; }

    void open(QWidget* viewport, const QRect& rect, const QString& text, FnCommitted onCommitted);
    void close(bool bCommit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CLineEdit> m_pEdit;
    QMetaObject::Connection m_connFinished;
    // Above 0 while the edit's own signal has the edit closed.
    int m_iInEditSignal = 0;
    // Cleared by the destructor, for the edit's signal to tell.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bOpen = false;
    QString m_strOriginal;
    FnCommitted m_fnCommitted;
};

} // namespace QY
