#pragma once
// Ties a line edit to a code pop-up: what is typed filters the pop-up, the
// arrow keys move in it, Enter (or a click in the pop-up) picks a row, and
// Escape closes it. A pick is reported as sigChangeText(name, code) and the
// pop-up closes; the edit's text is the host's to set.
//
// Neither the edit nor the pop-up is owned; either may be destroyed first.

#include "utils/WnPlatformExport.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace WN {

class CStockCodeSmartKeyboardWidget;

class WNPLATFORM_EXPORT CSmartKeyboardOperator : public QObject
{
    Q_OBJECT
public:
    explicit CSmartKeyboardOperator(QObject* parent = nullptr);
    ~CSmartKeyboardOperator() override;

    void setLineEdit(QLineEdit* pEdit);
    QLineEdit* lineEdit() const { return m_pEdit; }
    void setSmartKeyboardWidget(CStockCodeSmartKeyboardWidget* pWidget);
    CStockCodeSmartKeyboardWidget* smartKeyboardWidget() const { return m_pWidget; }
    // On: each new text makes the first match current, so that Enter picks it;
    // off: nothing is current until an arrow key moves.
    void setPushSelectionOnTextEdit(bool bPush) { m_bPushSelection = bPush; }
    bool pushSelectionOnTextEdit() const { return m_bPushSelection; }

    // Shows the pop-up under the edit with the matches of the edit's text
    // while the edit is shown and enabled, its text is not blank, not the
    // text last picked, and matches something; hides it otherwise. Returns
    // whether it shows.
    bool testSmartKeyboardWidget();
    void hideSmartKeyboardWidget();
    bool isSmartKeyboardWidgetShown() const;

signals:
    // first: the instrument's name; second: its code (the instrument key).
    void sigChangeText(const QString& first, const QString& second);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slotItemChosen(const QString& code, const QString& name);

    QPointer<QLineEdit> m_pEdit;
    // The watched edit as a plain object: its events come in while it is
    // being destroyed too, when it is no longer a line edit.
    QPointer<QObject> m_pWatched;
    QPointer<CStockCodeSmartKeyboardWidget> m_pWidget;
    QMetaObject::Connection m_connChosen;
    bool m_bPushSelection = false;
    QString m_strPicked;
};

} // namespace WN
