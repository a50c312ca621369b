#pragma once
// A tab control with a "刷新" button (the refresh image "wn_img_tab_refresh"
// and the text) just after its tab pages; a click on it reaches the host as
// EventRefreshClicked. The control consumes every
// EventButtonClicked, so buttons placed on its pages do not report to the
// host through it.

#include "foundation/WnExport.h"

#include "compositewidget/StandardTabControl.h"

namespace QY {
class CSmallNoNormalButton;
}

namespace WN {

class WNCONTROLS_EXPORT CStandardRefreshButtonTabControl : public QY::CStandardTabControl
{
public:
    static const int kRefreshButtonId = 2000;

    explicit CStandardRefreshButtonTabControl(QWidget* parent = nullptr);

    QY::CSmallNoNormalButton* refreshButton() const { return m_pRefreshButton; }

    void activateTab(int index) override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QY::CSmallNoNormalButton* m_pRefreshButton;
};

} // namespace WN
