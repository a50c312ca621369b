#pragma once
// The contract-number entry: one parameter cell "合约号" whose edits are
// reported to the parent as EventCompactIdChanged (67, a 1) whenever the
// text left by an edit differs from the recorded number. The host records a
// number with setCompactId or setCommand; an edit does not record it, so each
// further edit that leaves a different text reports again.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QPointer>
#include <QString>

namespace QY {
class CParameterCell;
}

namespace WN {

class WNCONTROLS_EXPORT CCompactSelectWidget : public QY::CBaseWidget
{
public:
    explicit CCompactSelectWidget(QWidget* parent = nullptr);

    // The cell's text.
    QString getCompactId() const;
    // Shows and records id.
    void setCompactId(QString id);
    // A non-empty id is shown and recorded and the cell locked; an empty one
    // empties cell and record and unlocks the cell. notify reports 67.
    void setCommand(QString id, bool notify);
    // Whether the cell takes edits (true when there is no cell).
    bool getEnableEdit() const;
    void setEnableEdit(bool bEnable);
    void setOpenDate(QString date);
    QString getOpenDate() const;
    // Empties the open date, the record and the cell; showTip tells the user
    // that the number does not exist or does not match.
    void clearCompact(bool showTip);
    bool isFocus() const;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reportChanged();

    QPointer<QY::CParameterCell> m_pCell;
    QString m_strOpenDate;
    QString m_strCompactId;
};

} // namespace WN
