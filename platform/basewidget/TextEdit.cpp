#include "basewidget/TextEdit.h"

#include "uiresource/UiResource.h"

#include <QEvent>
#include <QStyle>

namespace QY {

CTextEdit::CTextEdit(int id, QWidget* parent)
    : CEventWidgetT<QTextEdit>(parent)
    , m_iId(id)
{
    applyLook();
}

void CTextEdit::themeChanged()
{
    applyLook();
    CEventWidgetT<QTextEdit>::themeChanged();
}

void CTextEdit::scaleChanged()
{
    applyLook();
    CEventWidgetT<QTextEdit>::scaleChanged();
}

void CTextEdit::changeEvent(QEvent* event)
{
    CEventWidgetT<QTextEdit>::changeEvent(event);
    // A style sheet puts back the palette it was polished with whenever the
    // application's palette changes: keep the theme's colours on top.
    if (event->type() == QEvent::PaletteChange && !m_bApplyingLook) {
        const QColor* base = CUiResource::instance()->getColor(QStringLiteral("clr_lineedit_background"));
        if (palette().color(QPalette::Active, QPalette::Base) != *base)
            applyLook();
    }
}

void CTextEdit::applyLook()
{
    m_bApplyingLook = true;
    CUiResource* store = CUiResource::instance();
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Base, *store->getColor(QStringLiteral("clr_lineedit_background")));
    pal.setColor(QPalette::All, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text")));
    pal.setColor(QPalette::Disabled, QPalette::Base,
                 *store->getColor(QStringLiteral("clr_lineedit_background_disabled")));
    pal.setColor(QPalette::Disabled, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text_disabled")));
    setPalette(pal);
    setFont(*store->getFont(QStringLiteral("fnt_default_normal")));
    // A widget with a style sheet keeps the palette it was polished with.
    if (!styleSheet().isEmpty()) {
        style()->unpolish(this);
        style()->polish(this);
    }
    m_bApplyingLook = false;
}

} // namespace QY
