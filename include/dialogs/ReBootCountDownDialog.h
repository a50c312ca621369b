#pragma once
// A modal box that ends itself when its count of seconds runs out: an icon,
// one line of a prefix, the seconds left in large digits and a suffix, for
// the restart reminder a link "点击设置重启时间", and up to three buttons.
// Its result is the id of the button pressed (1 to 3), 4 for the link, or 0
// when the count ran out or the box was closed otherwise.
//
// The count ticks every second (WN::CCountDownTick in tests) from
// construction on; -1 means no count-down: the box waits for a button. The
// box closes with 0 when a tick leaves the count at 0 or below, so that a
// count started at 0 or below -1 ends at the first tick. From 9 down the
// seconds show with a leading zero ("09").
//
// Every box shown is placed 4 pixels further right and down than the one
// shown before it, so that several open boxes cascade (s_nActive counts the
// shown ones). It deletes itself when it closes: build it on the heap and
// read nothing from it after exec. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QSet>

class QTimer;

namespace QY {

class CPushButton;
class CSimpleTextWidget;

// The face of a count-down box's button.
enum ECountDownButtonStyle {
    CountDownButtonPositive = 0, // "img_btn_positive", "clr_btn_text_positive"
    CountDownButtonNegative = 1, // any other value: "img_btn_negative", "clr_btn_text_negative"
};

// The faces of the buttons 1, 2 and 3; a null record means (positive,
// negative, positive).
struct CCDButtonStyle {
    ECountDownButtonStyle aStyles[3];
};

// The kind of a count-down box.
enum CCountDownType {
    CountDownReboot = 0, // the restart reminder: the link, buttons 96 x 29
    CountDownCommon = 1, // any other value: no link, buttons 72 x 29
};

class WNCONTROLS_EXPORT CReBootCountDownDialog : public CCommonDialog
{
    Q_OBJECT
public:
    // Empty button texts make no buttons; showLink shows the restart
    // reminder's link (the other kinds have none).
    CReBootCountDownDialog(const CCDButtonStyle* styles, QMessageBox::Icon icon, const QString& title,
                           const QString& prefix, int seconds, QString suffix, CCountDownType kind, bool showLink,
                           const QString& button1, const QString& button2, const QString& button3,
                           QWidget* parent = nullptr);
    ~CReBootCountDownDialog() override;

    // Builds a box with the information icon, no parent and the stay-on-top
    // hint, runs it and returns its result (see above). parent and the last
    // flag are not used.
    static int getChooseResult(const CCDButtonStyle* styles, QWidget* parent, const QString& title,
                               const QString& prefix, int seconds, const QString& suffix, CCountDownType kind,
                               bool showLink, const QString& button1, const QString& button2 = QString(),
                               const QString& button3 = QString(), bool bUnused = false);

public slots:
    // One tick of the count.
    void slot_MessageTimeout();

protected:
    static QPixmap getPixmap(QMessageBox::Icon icon);
    // A button of that face and id (-1: the number of ids that end the box)
    // showing text; null for an empty text.
    CPushButton* testAddButton(QString text, ECountDownButtonStyle style, int id);
    // Sizes the box and places the line, the link and the buttons.
    void resetSizeAndLayout();
    void setMessageCountDown(int seconds);

    // A click on a button or on the link that ends the box ends it with its id.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QSet<int> m_setEndIds;
    QPixmap m_pixIcon;
    CSimpleTextWidget* m_pCountLabel = nullptr;
    CSimpleTextWidget* m_pPrefixLabel = nullptr;
    CSimpleTextWidget* m_pSuffixLabel = nullptr;
    CSimpleTextWidget* m_pLinkLabel = nullptr; // null unless the kind is CountDownReboot
    QList<CPushButton*> m_listButtons;
    QTimer* m_pTimer = nullptr;
    int m_nCountDown = -1;
    CCountDownType m_eType;

    // The boxes shown now.
    static int s_nActive;

private:
    // The count's digits and, after them, the suffix.
    void showCount();
};

} // namespace QY
