#pragma once
// The trader combo's pop-up: the shared pop-up with the check table at the
// left and, at the right, the priority list of the ticked keys under its
// warning strip, with the button "保存优先级". It writes ticks into the
// combo's ticked list and raises EventSelectionChanged (70) to the combo
// after each change, EventButtonClicked (5) when the button is pressed.

#include "CustomTableDataModel.h"
#include "SelectComboPopup.h"

#include "pickers/TraderSelectComboBox.h"

#include <memory>

namespace WN {

class CScrollDragListWidget;

class WNCONTROLS_AUTOTEST_EXPORT CTraderTableDataModel : public CCustomTableDataModel
{
public:
    using CCustomTableDataModel::CCustomTableDataModel;
};

// A trader's row: the key text in the name column, the identifier's decimal
// text as the row key.
class WNCONTROLS_AUTOTEST_EXPORT CTraderTableDataMainData : public QY::IBaseHpfTableData
{
public:
    void setItem(const boost::shared_ptr<QY::STTraderData>& item) { m_pItem = item; }
    const boost::shared_ptr<QY::STTraderData>& item() const { return m_pItem; }

    QString getDisplayQString(int column) override;
    QString getQString(int column) override;
    const QColor* getColor(int column) override;
    std::string key() override;

private:
    boost::shared_ptr<QY::STTraderData> m_pItem;
};

class WNCONTROLS_AUTOTEST_EXPORT CTraderSelectComboBoxDialog : public CSelectComboPopup
{
    Q_OBJECT
public:
    enum { SaveButtonId = 4 };

    CTraderSelectComboBoxDialog(int id, const QString& noun, QWidget* parent);
    ~CTraderSelectComboBoxDialog() override;

    int id() const { return m_iId; }
    CTraderTableDataModel* model() const { return m_pModel.get(); }
    CScrollDragListWidget* priorityList() const { return m_pPriority; }

    void setTraderItems(const QList<boost::shared_ptr<QY::STTraderData>>& items, QList<QString>* pTicked);
    void rebuildDragList(const QList<QString>& keys);
    // The list's order becomes the ticked keys' order.
    void takeDragOrder();
    void setAllChecked(bool bTicked);

    void forgetOwner() override { m_pTicked = nullptr; }
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    void rowTicked(bool bTicked, const QString& rowKey);
    // Keeps the owner's list of ticked items in step with a row's tick.
    void noteTick(const QY::HpfRowPtr& row, bool bTicked);

    std::unique_ptr<CTraderTableDataModel> m_pModel;
    QList<QString>* m_pTicked = nullptr;
    int m_iId;
    CScrollDragListWidget* m_pPriority;
};

} // namespace WN
