/*
 * Lays out gallery pages as cards in a two-column grid, keeps the shared list of page makers, and
 * sends synthetic mouse and key events to widgets. Pages add themselves to the list while the
 * program starts; readers get a sorted copy and call the makers later. The input helpers return
 * only after the widget's handlers have run.
 */
#include "GalleryPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace gallery {
namespace {

// A card with a rounded frame in the palette's mid colour, so that it shows
// in every theme.
class CCard : public QWidget
{
public:
    explicit CCard(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(palette().color(QPalette::Base));
        // The half-pixel inset centres the one-pixel outline on pixels: a 100 by 40 card is framed
        // from 0.5 to 99.5 and 39.5, so no side is cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

std::vector<STPageInfo>& registry()
{
    // Built on first use, because pages register during static initialisation, possibly before
    // this file's own statics would exist.
    static std::vector<STPageInfo> s_lstPages;
    return s_lstPages;
}

} // namespace

CGalleryPage::CGalleryPage(QWidget* parent)
    : QWidget(parent)
    , m_pGrid(new QGridLayout(this))
{
    m_pGrid->setContentsMargins(16, 16, 16, 16);
    m_pGrid->setHorizontalSpacing(16);
    m_pGrid->setVerticalSpacing(16);
    m_pGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

QWidget* CGalleryPage::addSection(const QString& title, const QString& note, bool bWide)
{
    auto* card = new CCard(this);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(6);

    auto* heading = new QLabel(title, card);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* remark = new QLabel(note, card);
    remark->setWordWrap(true);
    remark->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(remark);

    auto* content = new QWidget(card);
    layout->addWidget(content);
    layout->addStretch();
    // A wide card cannot start in the second column, so it leaves that cell empty: narrow, wide,
    // narrow land in rows 0, 1 and 2.
    if (bWide && m_iColumn != 0) {
        ++m_iRow;
        m_iColumn = 0;
    }
    m_pGrid->addWidget(card, m_iRow, m_iColumn, 1, bWide ? 2 : 1);
    m_iColumn = bWide ? 2 : m_iColumn + 1;
    if (m_iColumn == 2) {
        ++m_iRow;
        m_iColumn = 0;
    }
    return content;
}

bool registerPage(const STPageInfo& info)
{
    registry().push_back(info);
    return true;
}

std::vector<STPageInfo> registeredPages()
{
    std::vector<STPageInfo> pages = registry();
    // Registration order across source files is not fixed, so the sort is what keeps the tabs in a
    // steady order.
    std::stable_sort(pages.begin(), pages.end(), [](const STPageInfo& l, const STPageInfo& r) {
        return l.iOrder != r.iOrder ? l.iOrder < r.iOrder : l.strName < r.strName;
    });
    return pages;
}

void clickWidget(QWidget* w, QPoint pos)
{
    if (!w)
        return;
    // QPoint(0, 0) counts as null and so means the centre: a 100 by 20 widget is clicked at (49,
    // 9).
    if (pos.isNull())
        pos = w->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void typeInto(QWidget* w, const QString& text, Qt::Key finalKey)
{
    if (!w)
        return;
    auto send = [w](int key, const QString& chars) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier, chars);
            QApplication::sendEvent(w, &e);
        }
    };
    // Qt's key codes for Latin letters are those of the capitals, so 'a' goes out as Key_A with
    // the text "a".
    for (const QChar c : text)
        send(c.toUpper().unicode(), QString(c));
    if (finalKey != Qt::Key_unknown)
        send(finalKey, QString());
}

} // namespace gallery
