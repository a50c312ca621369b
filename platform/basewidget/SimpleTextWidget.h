#pragma once
// A line of text, plain or as a link. A link shows the pointing hand, is
// underlined under the pointer, and a left click on it delivers
// BaseEventLinkClicked (9) with a = its id and text = its own text.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

class QColor;
class QFont;
class QTextLayout;

namespace QY {

// Emphasis of a text widget's font, as bits; 0 shows the font as its key
// gives it.
enum ETextAttribute {
    TextAttributeNone = 0,
    TextAttributeBold = 0x1,
    TextAttributeItalic = 0x2,
};

class WNPLATFORM_EXPORT CSimpleTextWidget : public CBaseWidget
{
    Q_OBJECT
public:
    // Who takes the mouse over the text.
    enum EMouseEventRule {
        MouseEventsPassThrough = 0, // the widget beneath the text gets them
        MouseEventsHandled = 1,     // the text does (a link reacts); the default
    };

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
    const QString& fontKey() const { return m_strFontKey; }
    // The base widgets' fixed font, "fnt_default_normal_fix".
    void setFixFont();
    // Extra pixels between two lines of a wrapped text (default 0; a
    // negative value counts as 0).
    void setLineSpace(int iLineSpace);
    int lineSpace() const { return m_iLineSpace; }
    // ETextAttribute bits over the font of the key (default 0).
    void setTextAttribute(int iAttribute);
    int textAttribute() const { return m_iTextAttribute; }
    // Qt alignment and text flags (default AlignLeft | AlignVCenter | TextSingleLine).
    void setFlag(int iFlag);
    int flag() const { return m_iFlag; }
    // An EMouseEventRule; another value counts as MouseEventsHandled.
    void setMouseEventRule(int iRule);
    int mouseEventRule() const { return m_iMouseEventRule; }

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
    // Lines of the wrapped text at this width with the line spacing, placed
    // from y = 0; the height they take.
    int layoutSpacedLines(QTextLayout& layout, int width) const;
    void textChanged();

    int m_iId = 0;
    bool m_bLink = false;
    bool m_bHovered = false;
    bool m_bPressed = false;
    QString m_strText;
    int m_iMaxWidth = 100000;
    QString m_strColorKey;
    QString m_strFontKey;
    int m_iTextAttribute = TextAttributeNone;
    int m_iFlag;
    int m_iLineSpace = 0;
    int m_iMouseEventRule = MouseEventsHandled;
};

} // namespace QY
