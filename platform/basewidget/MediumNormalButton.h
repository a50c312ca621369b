#pragma once
// The terminal's medium text button: the small normal button's face (primary
// unless set otherwise) at the medium size, for the main button of a dialog
// ("确定", "接受"). Its size: at least "siz_medium_normal_button_width" by
// "siz_medium_normal_button_height", wider for a longer text; the medium
// font "fnt_btn_medium" (or setTextFontKey's). A click delivers BaseEventButtonClicked (5) with
// a = the id, as every push button.

#include "basewidget/SmallNormalButton.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CMediumNormalButton : public CSmallNormalButton
{
    Q_OBJECT
public:
    // bTakeFocus: reachable by tab (and then framed); false never takes focus.
    CMediumNormalButton(int id, bool bTakeFocus, QWidget* parent = nullptr);

    QSize expectedSize() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QY
