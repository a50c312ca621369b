#pragma once
// The column filter pop-up of the base widget library's tables: a floating
// box under a column's header with a filter text, the column's texts as a
// list of ticks (with "全选" above them), and the buttons "确定" and "取消".
//
// showFilter() opens it for one column. A click on an entry ticks or
// unticks it; "全选" ticks or unticks every entry shown. Typing narrows the list to the texts
// that contain the typed text (ignoring case). "确定" closes the box and
// hands the choice to onChosen(column, kind, texts):
// - in contains mode, with a filter text: kind FilterContain and the text;
// - otherwise kind FilterEqual and the ticked texts, or no text at all when
//   every text of the list is ticked (the column's filter is dropped).
// "确定" is disabled while nothing is ticked and no contains text is typed.
// "取消", Escape and a click outside close it without a choice. The choice
// is the last thing the box does: the receiver may delete the table and the
// box with it.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

#include <boost/function.hpp>

#include <QList>
#include <QSet>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace QY {

class CLineEdit;
class CSmallNormalButton;

class WNPLATFORM_EXPORT CBaseTableColumnFilterWidget : public CBaseWidget
{
    Q_OBJECT
public:
    using FnChosen = boost::function<void(int, int, QSet<QString>&)>;

    explicit CBaseTableColumnFilterWidget(QWidget* parent = nullptr);
    ~CBaseTableColumnFilterWidget() override;

    // Opens the box with its top-left corner at position (global). values:
    // the texts listed, in order; chosen: the texts of the column's current
    // filter, ticked (none: every text ticked; in contains mode a chosen text
    // that is none of the listed texts is the filter text instead); pinned:
    // texts listed before the values (a text in both is listed once).
    void showFilter(QPoint position, int column, bool containsMode, QList<QString>& values, QList<QString>& chosen,
                    FnChosen onChosen, QList<QString> pinned);

    int column() const { return m_iColumn; }
    CLineEdit* filterEdit() const { return m_pEdit; }
    QListWidget* valueList() const { return m_pList; }
    CSmallNormalButton* okButton() const { return m_pOk; }
    CSmallNormalButton* cancelButton() const { return m_pCancel; }
    // The texts ticked now.
    QSet<QString> checkedTexts() const;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void themeChanged() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum EButton { ButtonOk = 1, ButtonCancel = 2 };
    void narrow(const QString& text);
    void itemChanged(QListWidgetItem* item);
    void updateOk();
    void confirm();
    void applyLook();

    CLineEdit* m_pEdit;
    QListWidget* m_pList;
    QListWidgetItem* m_pAll = nullptr;
    CSmallNormalButton* m_pOk;
    CSmallNormalButton* m_pCancel;
    int m_iColumn = -1;
    bool m_bContains = false;
    bool m_bUpdating = false;
    FnChosen m_fnChosen;
};

} // namespace QY
