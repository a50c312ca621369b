#pragma once
// The help of the grid quick-order panel's help button: how the ladder lays
// its prices out without a price difference, with one, and with one and full
// rounding, each with a picture. Made on the stack and run modally; OK
// (button 102) or the frame's close ends it. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CGridIntegerHelpDialog : public QY::CCommonDialog
{
    Q_OBJECT
public:
    explicit CGridIntegerHelpDialog(QWidget* parent);
    ~CGridIntegerHelpDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createUi();
};

} // namespace WN
