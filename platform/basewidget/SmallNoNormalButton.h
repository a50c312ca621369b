#pragma once
// The terminal's small flat text button: no face and no frame, only a text
// in the emphasis colour (after an image, when one is set) and a light
// background under the pointer. It takes its own size from the text at
// construction (a host may fix another).
// A click delivers BaseEventButtonClicked (5) with a = its id.

#include "basewidget/PushButton.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CSmallNoNormalButton : public CPushButton
{
public:
    // bTakeFocus: reachable by tab (and then framed); false never takes focus.
    CSmallNoNormalButton(int id, bool bTakeFocus, const QString& text, QWidget* parent = nullptr);

    QSize expectedSize() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QY
