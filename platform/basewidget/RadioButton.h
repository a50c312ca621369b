#pragma once
// Radio buttons of the base widget library: an indicator image of the
// resource store ("img_radio_button_checked" / "_unchecked", with the "_d"
// looks when disabled) and a text beside it. The whole button answers the
// pointer. A radio button raises no event of its own: its group reports the
// choice (see compositewidget/RadioButtonGroup.h).

#include "basewidget/EventWidget.h"
#include "basewidget/Image.h"
#include "utils/WnPlatformExport.h"

#include <QRadioButton>

namespace QY {

class WNPLATFORM_EXPORT CRadioButton : public CEventWidgetT<QRadioButton>
{
public:
    CRadioButton(const QString& text, int id, QWidget* parent = nullptr);

    int id() const { return m_iId; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    // Height of the button's content: the indicator or a line of text.
    virtual int contentHeight() const;
    QFont textFont() const;

private:
    int m_iId;
    CImage m_imgChecked;
    CImage m_imgUnchecked;
};

// The radio button of the terminal's forms: the height of a form row
// (20 px at scale 1, "ic_siz_radio_button_height") whatever its font.
class WNPLATFORM_EXPORT CStandardRadioButton : public CRadioButton
{
public:
    CStandardRadioButton(const QString& text, int id, QWidget* parent = nullptr);

protected:
    int contentHeight() const override;
};

} // namespace QY
