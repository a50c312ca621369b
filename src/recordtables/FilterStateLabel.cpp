#include "recordtables/FilterStateLabel.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "uievent/BaseEventId.h"

#include <QResizeEvent>

namespace WN {

namespace {
// Room between the text and the close button.
constexpr int kGap = 3;
// No length limit on the text.
constexpr int kUnlimited = 100000;
} // namespace

CFilterStateLabel::CFilterStateLabel(QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("filter_state_label"), false, parent)
{
    createUi();
}

CFilterStateLabel::~CFilterStateLabel() = default;

void CFilterStateLabel::createUi()
{
    m_pText = new QY::CSimpleTextWidget(false, 0, QString(), this);
    m_pText->setColorKey(QStringLiteral("clr_global_rise"));
    m_pCloseButton = new QY::CPushButton(QStringLiteral("img_tab_header_close"), 0, this);
    m_pCloseButton->resize(m_pCloseButton->expectedSize());
}

void CFilterStateLabel::setText(const QString& text)
{
    m_pText->setText(text, kUnlimited);
    resetLayout(size());
}

QString CFilterStateLabel::text() const
{
    return m_pText->text();
}

void CFilterStateLabel::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resetLayout(event->size());
}

void CFilterStateLabel::resetLayout(QSize size)
{
    int x = 0;
    if (m_pText) {
        // The whole text: a single-line text widget would let its minimum
        // shrink to nothing (it elides), and the label is as wide as its text.
        const QSize hint = m_pText->sizeHint().expandedTo(m_pText->minimumSizeHint());
        m_pText->setGeometry(0, (size.height() - hint.height()) / 2, hint.width(), hint.height());
        x = hint.width() + kGap;
    }
    if (m_pCloseButton) {
        m_pCloseButton->move(x, (size.height() - m_pCloseButton->height()) / 2);
        x += m_pCloseButton->width();
    }
    setFixedWidth(x);
}

bool CFilterStateLabel::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != QY::BaseEventButtonClicked)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    hide();
    m_pText->setText(QString(), kUnlimited);
    resetLayout(size());
    // Last: a slot may delete the label.
    sigClosed();
    return true;
}

} // namespace WN
