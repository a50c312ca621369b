#pragma once
// A line of text, plain or as a link. A link shows the pointing hand, is
// underlined under the pointer, and a left click on it delivers
// BaseEventLinkClicked (9) with a = its id.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

class QColor;
class QFont;

namespace QY {

class WNPLATFORM_EXPORT CSimpleTextWidget : public CBaseWidget
{
    Q_OBJECT
public:
    // A plain text.
    explicit CSimpleTextWidget(const QString& text, QWidget* parent = nullptr);
    CSimpleTextWidget(bool bLink, int id, const QString& text, QWidget* parent = nullptr);

    int id() const { return m_iId; }
    bool isLink() const { return m_bLink; }
    const QString& text() const { return m_strText; }
    // Shows text; the widget asks for at most iMaxWidth pixels of width (a
    // longer single line is elided). Without a layout it takes its new size.
    void setText(const QString& text, int iMaxWidth);
    // Colour of the text (default: "clr_text_default", a link "ic_clr_link_text").
    void setColorKey(const QString& key);
    const QString& colorKey() const { return m_strColorKey; }
    void setFontKey(const QString& key);
    // Qt alignment and text flags (default AlignLeft | AlignVCenter | TextSingleLine).
    void setFlag(int iFlag);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont currentFont() const;
    QString currentColorKey() const;
    bool wraps() const;
    void textChanged();

    int m_iId = 0;
    bool m_bLink = false;
    bool m_bHovered = false;
    bool m_bPressed = false;
    QString m_strText;
    int m_iMaxWidth = 100000;
    QString m_strColorKey;
    QString m_strFontKey;
    int m_iFlag;
};

} // namespace QY
