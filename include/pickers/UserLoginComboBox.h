#pragma once
// The user-name field of a login screen: an editable combo box with an icon
// (CIconComboBox) whose drop-down lists the user names the host remembers,
// one row widget (CLoginUserItem) per name.
//
// The field's text changes only by typing, a pick of a row (slotCheckedUser),
// setListViewIndex() and the mouse wheel (or Up and Down, which step as the
// wheel does); the rows' items are empty, so whatever else makes Qt change
// the current index (the first row added, PageUp and PageDown, Enter in the
// open list, Qt's own steps) leaves the text as it was. Enter in the field
// adds no row.
//
// A row's remove button delivers EventLoginUserRemoved (1280) with a = -1,
// b = -1 and text = the name, once for every row that bears the name, and
// takes those rows away; the host then forgets the user. The field's text
// stays.
//
// The drop-down list (a QListWidget) is the box's model, its view and the
// base combo box's own view; closing it scrolls it back to the top. The box
// keeps its look on a theme or scale switch: a login screen is built in the
// theme of the moment.

#include "foundation/WnExport.h"

#include "compositewidget/IconComboBox.h"

#include <QObject>
#include <QVariant>

class QListWidget;

namespace WN {

class WNCONTROLS_EXPORT CUserLoginComboBox : public QY::CIconComboBox
{
    Q_OBJECT
public:
    // s is the image key of the field's icon.
    CUserLoginComboBox(QString s, int id, QWidget* parent);
    ~CUserLoginComboBox() override;

    QListWidget* getListWidget() const { return m_pListWidget; }
    // A row for the name at the end of the list (names may repeat); data is
    // not used.
    void addListViewItem(const QString& name, const QVariant& data);
    // Puts the name of that row into the field; the list's current row stays.
    // A row outside the list, or one without a row widget, changes nothing.
    void setListViewIndex(int row);

    void hidePopup() override;
    void themeChanged() override;
    void scaleChanged() override;

public slots:
    // Closes the drop-down, then puts the name into the field.
    void slotCheckedUser(QString name);
    // Delivers 1280 for each row bearing the name, top to bottom, and takes
    // the row away; the row widget that asked is freed after its own event.
    void slotRemoveUser(QString name);

protected:
    // The base handling, then the press is kept from the parent.
    void mousePressEvent(QMouseEvent* event) override;
    // One row up for a positive delta, one down for a negative one, within
    // the list; the row becomes the list's current row and its name the
    // field's text. Never scrolls an enclosing widget.
    void wheelEvent(QWheelEvent* event) override;
    // Up and Down step as the wheel does; PageUp and PageDown do nothing.
    void keyPressEvent(QKeyEvent* event) override;
    // Enter in the open list picks the current row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name of a row's widget; false for a row outside the list or
    // without a widget.
    bool rowName(int row, QString& name) const;
    void stepRow(int delta);
    void watchFieldText();
    // Sets the field's text as the box's own choice.
    void setFieldText(const QString& text);
    // Puts the field's text back after Qt changed the current index.
    void keepFieldText();

    QListWidget* m_pListWidget;
    // The field's text as typing, the host and the box's own choices left it.
    QString m_strFieldText;
    // The current index last reported: a text change under another index is
    // Qt's copy of an item's text, and so is one while rows come or go.
    int m_iSeenIndex = -1;
    bool m_bModelChanging = false;
};

} // namespace WN
