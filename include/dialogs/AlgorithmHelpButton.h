#pragma once
// The algorithm help button: a small image button beside a host's
// algorithm-order controls whose image tells whether the algorithm-trading
// notice is still due: "img_btn_medium_error" while the user's hint flag
// `shouldHintAlgorithm` is set, "img_btn_medium_help" once the user has
// declined further reminders. It follows the flag while it lives, through
// the user configuration's sigShouldHintAlgorithm (raised on any thread: a
// worker's signal arrives queued on the GUI thread); the signal's int is not
// used.
//
// It opens nothing itself: a click delivers BaseEventButtonClicked (5) with
// a = the id to the parent, as every push button, and the host decides.

#include "foundation/WnExport.h"

#include "basewidget/PushButton.h"

namespace WN {

class WNCONTROLS_EXPORT CAlgorithmHelpButton : public QY::CPushButton
{
    Q_OBJECT
public:
    CAlgorithmHelpButton(int id, QWidget* parent);
    ~CAlgorithmHelpButton() override;

protected slots:
    void slotShouldHint(int iFlag, bool bShouldHint);

protected:
    void updateButtonImageByShouldHint(bool bShouldHint);
};

} // namespace WN
