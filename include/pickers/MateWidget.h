#pragma once
// An entry of a settings page: a clickable name at the left and a companion
// widget, its mate, at the right (a star check box, a combo box ...), on one
// 24 px high row with 2 px side margins.
//
// The name is a text link with the entry's id: a click on it delivers
// EventLinkClicked (9) with a = that id. The entry handles no event itself:
// the name's and the mate's events climb on to the page that holds it.

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"

#include <QPointer>

namespace WN {

template <class T>
class TMateWidget : public QY::CWidgetList
{
public:
    TMateWidget(int id, QWidget* parent)
        : QY::CWidgetList(Qt::Horizontal, parent)
        , m_iId(id)
    {
        setSpacing(5);
        setMargin(2, 0, 2, 0);
        setFixedHeight(24);
    }
    ~TMateWidget() override = default;

    // Once: makes the name with the text and places the mate (which becomes
    // a child of the entry) at the right end.
    void initMate(const QString& text, T* mate)
    {
        Q_ASSERT(!m_pLabel);
        m_pMate = mate;
        m_pLabel = new QY::CSimpleTextWidget(true, m_iId, text, this);
        m_pLabel->setTextAttribute(QY::TextAttributeNone);
        m_pLabel->setFlag(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        addFixedWidget(m_pLabel, QY::AnchorFill, false);
        addStretchSpace(1);
        addFixedWidget(mate, QY::AnchorFill, false);
    }

    int id() const { return m_iId; }
    // Null before initMate and once the mate is destroyed.
    T* mate() const { return m_pMate; }
    QY::CSimpleTextWidget* label() const { return m_pLabel; }

private:
    int m_iId;
    QPointer<T> m_pMate;
    QY::CSimpleTextWidget* m_pLabel = nullptr;
};

} // namespace WN
