#pragma once
// A button that switches between the single-account and the multiple-account
// mode at each click, shows the mode's image and delivers EventButtonClicked
// with a = its id.

#include "foundation/WnExport.h"

#include "basewidget/PushButton.h"

namespace WN {

class WNCONTROLS_EXPORT CActButton : public QY::CPushButton
{
    Q_OBJECT
public:
    CActButton(int id, QWidget* parent, bool bSingle);

    // Raises no event.
    void setActMode(bool bSingle);
    void updateBtnImage();
    // A new key replaces the image and fits the button to it (the int is not used).
    void setImage(const QString& key, int) override;

protected slots:
    void slotClicked(bool checked) override;

private:
    bool m_bSingle;
};

} // namespace WN
