#pragma once
// A check box of the base widget library: an indicator image of the resource
// store and a text beside it. The whole box answers the pointer.
//
// Indicator: "img_checkbox_checked" / "img_checkbox_unchecked" (a disabled
// box shows the key + "_d" where the theme has one, else the image faded);
// setOneStateImage() puts one image of its own in place of each.
//
// Events: a user's toggle (a click, or the space key while the box has
// focus) delivers BaseEventCheckBoxToggled (66) with a = the box's id and
// b 1 = now checked, 0 = now unchecked, as the last thing it does. A change
// made by code (setChecked, toggle) delivers nothing, as Qt's clicked() is
// not emitted for it: a host loading a state must not read it back as the
// user's choice.
//
// Texts: (id, text) draws the text right of the indicator; (id, leftText,
// rightText) draws one text on each side. An empty text takes no room, and a
// box with no text centres its indicator in whatever size it is given.

#include "utils/WnPlatformExport.h"

#include "basewidget/EventWidget.h"
#include "basewidget/Image.h"

#include <QCheckBox>

namespace QY {

class WNPLATFORM_EXPORT CCheckBox : public CEventWidgetT<QCheckBox>
{
public:
    CCheckBox(int id, const QString& text, QWidget* parent = nullptr);
    CCheckBox(int id, const QString& leftText, const QString& rightText, QWidget* parent = nullptr);

    int id() const { return m_iId; }
    const QString& leftText() const { return m_strLeftText; }

    // The images of the checked and of the unchecked state, in that order.
    void setOneStateImage(const QString& checkedKey, const QString& uncheckedKey);
    const QString& checkedImageKey() const { return m_imgChecked.key(); }
    const QString& uncheckedImageKey() const { return m_imgUnchecked.key(); }

    // The colour of the enabled texts (default "clr_text_default"), for a
    // box on a surface of its own.
    void setTextColorKey(const QString& key);
    const QString& textColorKey() const { return m_strTextColorKey; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    QFont textFont() const;

private:
    QSize indicatorSize() const;

    int m_iId;
    QString m_strLeftText;
    CImage m_imgChecked;
    CImage m_imgUnchecked;
    QString m_strTextColorKey = QStringLiteral("clr_text_default");
};

} // namespace QY
