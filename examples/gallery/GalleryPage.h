#pragma once
// A page of the gallery: the controls of one subsystem with sample data.
//
// A page registers itself from its own source file in pages/:
//
//     namespace {
//     class CMyPage : public gallery::CGalleryPage { ... };
//     const bool s_bRegistered = gallery::registerPage(
//         {20, "recordtables", "记录表格", [] { return new CMyPage; }});
//     }
//
// Events of the page's controls climb through the page (which may act on
// them and answers false, as a host panel would) to the window, which logs
// every one.

#include "uievent/EventDeliverer.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace gallery {

class CGalleryPage : public QWidget, public QY::CEventDeliverer
{
public:
    explicit CGalleryPage(QWidget* parent = nullptr);

    // A few clicks a user would make, so that a shot shows events in the log.
    virtual void playDemo() {}

protected:
    // A titled card in the page's two-column grid (a wide one takes a whole
    // row); returns the card's content widget for the caller to fill (it has
    // no layout yet).
    QWidget* addSection(const QString& title, const QString& note, bool bWide = false);

private:
    QGridLayout* m_pGrid;
    int m_iRow = 0;
    int m_iColumn = 0;
};

struct STPageInfo {
    int iOrder;                          // tab position
    QString strName;                     // shot file stem, e.g. "foundation"
    QString strTitle;                    // tab title
    std::function<CGalleryPage*()> make;
};

bool registerPage(const STPageInfo& info);
// Sorted by order, then name.
std::vector<STPageInfo> registeredPages();

// A left click (press and release) on w, as a user's.
void clickWidget(QWidget* w, QPoint pos = QPoint());
// Keys as a user types them into w: each character of text, then the key
// (none for Qt::Key_unknown).
void typeInto(QWidget* w, const QString& text, Qt::Key finalKey = Qt::Key_unknown);

} // namespace gallery
