#pragma once
// The table model and rows of the multi-select combo's pop-up: a check-box
// column (drawn by its delegate, so its texts are empty) and the items'
// names under "<noun>名称". Rows keep the order they were added in.

#include "foundation/WnExport.h"
#include "pickers/CustomSelectComboBox.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"

namespace WN {

// The background of a shown row of a multi-select pop-up's table:
// "clr_table_background2" for odd rows, "clr_table_background" for even.
const QColor* selectComboRowBackground(int row);

class WNCONTROLS_AUTOTEST_EXPORT CCustomTableDataModel : public QY::IBaseHpfTableModel
{
public:
    explicit CCustomTableDataModel(const QString& noun);

    int columnCount() override;
    QString columnHeader(int column) override;
    QVariant::Type columnType(int column) override;
    QString getStatDispalyQString(int column) override;
    bool columnFlashChange(int column) override;
    // "clr_table_background2" for odd rows, "clr_table_background" for even.
    const QColor* getBackgroundColor(int row) override;
    CFlags<utils::EFormatNumberFlag> columnFlag(int column) override;

private:
    QString m_strNoun;
};

class WNCONTROLS_AUTOTEST_EXPORT CCustomTableDataMainData : public QY::IBaseHpfTableData
{
public:
    void setItem(const boost::shared_ptr<QY::STCustomData>& item) { m_pItem = item; }
    const boost::shared_ptr<QY::STCustomData>& item() const { return m_pItem; }

    QString getDisplayQString(int column) override;
    QString getQString(int column) override;
    int getInt(int column) override;
    double getDouble(int column) override;
    long long getLongLong(int column) override;
    const QColor* getColor(int column) override;
    // The item's key in UTF-8.
    std::string key() override;

private:
    boost::shared_ptr<QY::STCustomData> m_pItem;
};

} // namespace WN
