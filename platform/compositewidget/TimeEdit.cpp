/*
 * Gives a time edit its themed palette, font and frame. The constructor and both change handlers
 * go through applyLook(), which reads the colours and font from the resource store again, while
 * paintEvent() looks up the frame colour on each paint and so follows the focus.
 */
#include "compositewidget/TimeEdit.h"

#include "uiresource/UiResource.h"

#include <QPainter>

namespace QY {

CTimeEdit::CTimeEdit(int id, QWidget* parent, const QString& format)
    : CEventWidgetT<QTimeEdit>(parent)
    , m_iId(id)
{
    setDisplayFormat(format);
    applyLook();
}

void CTimeEdit::themeChanged()
{
    applyLook();
    refreshLook();
}

void CTimeEdit::scaleChanged()
{
    applyLook();
    refreshLook();
}

void CTimeEdit::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the frame lies on top of its edge pixels.
    CEventWidgetT<QTimeEdit>::paintEvent(event);
    QPainter painter(this);
    painter.setPen(*CUiResource::instance()->getColor(hasFocus() ? QStringLiteral("clr_lineedit_border_focus")
                                                                  : QStringLiteral("clr_control_border_grey")));
    // A one-pixel pen draws on the right and bottom edges of the rectangle, so it is one smaller:
    // a 100 x 24 widget gets 99 x 23.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CTimeEdit::applyLook()
{
    CUiResource* store = CUiResource::instance();
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Base, *store->getColor(QStringLiteral("clr_lineedit_background")));
    pal.setColor(QPalette::All, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text")));
    // The selected section as selected texts of the application palette.
    pal.setColor(QPalette::All, QPalette::Highlight, *store->getColor(QStringLiteral("clr_palette_highlight")));
    pal.setColor(QPalette::All, QPalette::HighlightedText,
                 *store->getColor(QStringLiteral("clr_palette_highlighted_text")));
    pal.setColor(QPalette::All, QPalette::ButtonText, *store->getColor(QStringLiteral("clr_lineedit_spin_arrow")));
    // QPalette::All writes the disabled group too, so the disabled colours must be set after it or
    // they would be overwritten.
    pal.setColor(QPalette::Disabled, QPalette::Base,
                 *store->getColor(QStringLiteral("clr_lineedit_background_disabled")));
    pal.setColor(QPalette::Disabled, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text_disabled")));
    setPalette(pal);
    setFont(*store->getFont(QStringLiteral("fnt_default_normal")));
}

} // namespace QY
