#pragma once
// A small widget a host places near a table to show which filter is active:
// one line of text followed by a close button. Its width follows its content
// (fixed to the width of its whole text, a gap of 3 and the button), after
// every setText and resize; text and button are centred in its height.
//
// A click on the close button hides the label, empties its text, shrinks it
// to the gap and the button, and fires sigClosed (every slot runs before the
// click's event returns), on which the host drops its filter. The label
// consumes the button's EventButtonClicked (5): its parent does not receive
// it, and the label raises no event of its own. A slot may delete the
// label; nothing of it is touched after the signal. setText never shows a
// hidden label: showing it again is the host's.
//
// The text is plain (never read as rich text) in "clr_global_rise"; the
// button's image is "img_tab_header_close".

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "utils/Signals2.h"

#include <QSize>
#include <QString>

namespace QY {
class CPushButton;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CFilterStateLabel : public QY::CBaseWidget
{
public:
    explicit CFilterStateLabel(QWidget* parent = nullptr);
    ~CFilterStateLabel() override;

    void setText(const QString& text);
    QString text() const;

    boost::signals2::signal<void()> sigClosed;

protected:
    void createUi();
    void resizeEvent(QResizeEvent* event) override;
    void resetLayout(QSize size);
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    QY::CSimpleTextWidget* m_pText = nullptr;
    QY::CPushButton* m_pCloseButton = nullptr;
};

} // namespace WN
