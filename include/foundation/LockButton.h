#pragma once
// A padlock button beside a buddy widget: locking disables the buddy,
// unlocking enables it again. Every change (a click or setLocked) delivers
// EventLockToggled with a = the id, b = locked, text = the button's text and
// data = the button.

#include "foundation/WnExport.h"

#include "basewidget/PushButton.h"

#include <QPointer>

namespace WN {

class WNCONTROLS_EXPORT CLockButton : public QY::CPushButton
{
    Q_OBJECT
public:
    // The buddy (may be null) is not owned; once it is destroyed the button
    // acts as one without a buddy.
    CLockButton(int id, QWidget* parent, QWidget* buddy);

    void setLocked(bool bLocked);
    bool isLocked() const { return m_bLocked; }
    // Kept for the host; the button's placement does not use it.
    void setXDeviation(int iDeviation);
    // Shows the button while the buddy is not hidden and places it one pixel
    // right of the buddy, centred on the buddy's first 26 pixels of height.
    void moveAddress();

protected slots:
    void slotClicked(bool checked) override;

private:
    using QY::CPushButton::setImage;
    void setImage(const QString& key);
    void updateImage();
    void applyLocked(bool bLocked);

    QPointer<QWidget> m_pBuddy;
    bool m_bLocked = false;
    int m_iXDeviation = -20;
};

} // namespace WN
