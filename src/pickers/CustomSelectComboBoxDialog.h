#pragma once
// The pop-up of the multi-select combo: the shared pop-up (search, links,
// table, closing, layout rule) over the items' rows. It writes ticks into
// the combo's ticked set, which it is handed at every load, and for the
// noun "产品" raises EventSelectionChanged (70) after each change, as the
// last thing it does.

#include "CustomTableDataModel.h"
#include "SelectComboPopup.h"

#include <QList>
#include <QSet>

#include <memory>

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CCustomSelectComboBoxDialog : public CSelectComboPopup
{
    Q_OBJECT
public:
    CCustomSelectComboBoxDialog(int id, const QString& noun, QWidget* parent);
    ~CCustomSelectComboBoxDialog() override;

    CCustomTableDataModel* model() const { return m_pModel.get(); }

    // Loads a row per item, its box ticked when pTicked holds its key, and
    // keeps pTicked as the set it writes to.
    void setCustomItems(const QList<boost::shared_ptr<QY::STCustomData>>& items, QSet<QString>* pTicked);
    // Ticks or unticks every row, hidden by the search or not.
    void setAllChecked(bool bTicked);

    int id() const { return m_iId; }
    void forgetOwner() override { m_pTicked = nullptr; }
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    bool handleOwn(int id, int a, int b, const QString& text);
    void rowTicked(bool bTicked, const QString& rowKey);
    // Keeps the owner's list of ticked items in step with a row's tick.
    void noteTick(const QY::HpfRowPtr& row, bool bTicked);
    // The change event, for the noun "产品" only; last in every handler.
    void raiseChanged();

    std::unique_ptr<CCustomTableDataModel> m_pModel;
    QSet<QString>* m_pTicked = nullptr;
    int m_iId;
    QString m_strNoun;
};

} // namespace WN
