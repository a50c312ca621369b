#pragma once
// The terminal's small text button: a rounded, framed face whose colours come
// from its type ("ic_clr_btn_primary_..." or "ic_clr_btn_secondary_...") and
// its state. Derived buttons that paint their own content use the protected
// look accessors, so that they keep the same face.

#include "basewidget/PushButton.h"
#include "utils/WnPlatformExport.h"

#include <QMargins>

namespace QY {

enum ENormalButtonType {
    NormalButtonSecondary = 0, // framed, neutral face
    NormalButtonPrimary = 1,   // face filled with the emphasis colour
    // The main action of an order pad (a market buy): the emphasis face, as
    // primary; kept apart so that a pad's own look can change in one place.
    NormalButtonAction = 3,
};

class WNPLATFORM_EXPORT CSmallNormalButton : public CPushButton
{
    Q_OBJECT
public:
    // bTakeFocus: reachable by tab (and then framed); false never takes focus.
    CSmallNormalButton(int id, bool bTakeFocus, ENormalButtonType type = NormalButtonPrimary,
                       QWidget* parent = nullptr);

    ENormalButtonType buttonType() const { return m_eType; }
    // Another face; repaints.
    void setNormalBtnType(ENormalButtonType type);
    QSize expectedSize() const override;

    // The font of the text (default: the push button's font); an empty key
    // goes back to it. With bBold the text turns bold while the pointer is
    // over the button. Both re-measure and repaint.
    void setTextFontKey(const QString& key);
    const QString& textFontKey() const { return m_strFontKey; }
    void setBoldOnHover(bool bBold);
    bool isBoldOnHover() const { return m_bBoldOnHover; }

protected:
    void paintEvent(QPaintEvent* event) override;

    // The face (background and frame) of the current state.
    void drawBackground(QPainter& painter) const;
    // The text colour of the current state: the own key (setTextColorKey, or
    // the type's), its hover emphasis, or the type's disabled colour.
    QString textColorKey() const;
    // Where content goes: the button less its margins, one pixel lower while
    // pressed.
    QRect contentRect() const;
    static QMargins contentMargins();
    // The text's font: the own key's or fallbackKey's (the push button's
    // font when empty), bold under the pointer when asked.
    QFont textFont(const QString& fallbackKey = QString()) const;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString typeKey(const char* suffix) const;

    ENormalButtonType m_eType;
    QString m_strFontKey;
    bool m_bBoldOnHover = false;
};

} // namespace QY
