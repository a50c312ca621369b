#pragma once
// The auto-complete edit library: a line edit that offers the entries of a
// search model (autocompleteedit/SearchDataModel.h) in a pop-up list while
// the user types, and lets the user pick one.
//
// Typing. Each edit of the text lists the entries that pass the model's
// filter for it (at most getTestDataSize() of them, in model order) in a
// pop-up under the edit, the first one current; a text that lists none
// hides the pop-up. With the upper-casing switch on, typed letters become
// capitals first.
//
// Picking. A click on a row, or Enter on the current row, picks that entry:
// the edit shows its edit text (getRealStringList), it becomes the current
// entry and the pop-up closes. Enter without a current row picks the entry
// whose edit text is the typed text (testData). The pull-down button at the
// right edge, and the Down key while the pop-up is closed, list every entry
// with the current one current; a second click closes the list. Up and Down
// move the current row (wrapping), Escape closes the pop-up.
//
// A typed text that names no entry. With bAcceptFreeText, Enter delivers it
// as it stands (b -1) and leaving the edit keeps it. Without, Enter and
// leaving the edit put back the current entry's text.
//
// Event to the parent, after the edit shows the pick:
//   BaseEventAutoCompleteChosen (247)  a = id, b = the picked entry (-1 for
//                                      free text), text = the edit's text
// setIndexAndText sets the entry and the text without an event. A pick made
// with a click comes from inside the list's own mouse handling: a receiver
// that wants the edit gone uses deleteLater(), never delete.
//
// The pop-up is a separate window that never takes the focus, so the keys
// stay with the edit; it closes when the edit loses the focus or is hidden.
// Looks: "clr_autocomplete_*", "fnt_autocomplete_item" and
// "siz_autocomplete_row_height"; the pull-down arrow is "ic_img_combox_arrow".

#include "utils/WnPlatformExport.h"

#include "autocompleteedit/SearchDataModel.h"
#include "basewidget/LineEdit.h"

#include <QVector>

#include <memory>

class QAbstractButton;
class QListView;
class QStringListModel;

namespace QY {

class WNPLATFORM_EXPORT CAutoKeyboardLineEdit : public CLineEdit
{
    Q_OBJECT
public:
    // pModel is not null; the edit owns it and deletes it with itself.
    CAutoKeyboardLineEdit(ISearchDataModel* pModel, int id, QWidget* parent, bool bAcceptFreeText);
    ~CAutoKeyboardLineEdit() override;

    ISearchDataModel* model() const { return m_pModel.get(); }
    bool acceptsFreeText() const { return m_bAcceptFreeText; }

    void setPullDownVisible(bool bVisible);
    bool isPullDownVisible() const { return m_bPullDownVisible; }
    QAbstractButton* pullDownButton() const { return m_pPullDown; }

    void setAutoUpperCase(bool bOn) { m_bAutoUpperCase = bOn; }
    bool isAutoUpperCase() const { return m_bAutoUpperCase; }

    // The current entry (-1 for none) and the text the edit shows for it;
    // closes the pop-up, delivers nothing.
    void setIndexAndText(int index, const QString& text);
    int index() const { return m_iIndex; }

    // Lists the entries for a typed text (an empty text: every entry, the
    // current one current) and shows the pop-up under the edit; hides it
    // when nothing is listed or the edit is hidden or disabled. Returns the
    // number of rows listed.
    int showPopup(const QString& typed);
    void hidePopup();
    bool isPopupShown() const;
    QListView* popup() const { return m_pPopup; }
    // The model entry a pop-up row stands for; -1 outside the rows.
    int entryOfRow(int row) const;

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void resetLayout(QSize size) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void textEditedByUser(const QString& text);
    void togglePullDown();
    void moveCurrentRow(int delta);
    void pick(int entry);
    // Enter without a current row.
    void pickTypedText();
    void applyPopupLook();
    int rowHeight() const;

    std::unique_ptr<ISearchDataModel> m_pModel;
    bool m_bAcceptFreeText;
    bool m_bAutoUpperCase = false;
    bool m_bPullDownVisible = false;
    int m_iIndex = -1;
    // What the edit shows for the current entry; put back over a typed text
    // that names no entry.
    QString m_strIndexText;
    QAbstractButton* m_pPullDown;
    QListView* m_pPopup;
    QStringListModel* m_pRows;
    // The model entry of each pop-up row.
    QVector<int> m_lstRowEntries;
};

} // namespace QY
