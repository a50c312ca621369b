#pragma once
// The trade-type pop-up's table of trade types: one column "业务类别", a row
// per trade-type name (two trade types of one name share a row), and its
// horizontal scroll bar disabled (the names fit the column).

#include "foundation/WnExport.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/StandardHpfTable.h"

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CTradeTypeTable : public QY::CStandardHpfTable
{
    Q_OBJECT
public:
    // The int is not read.
    CTradeTypeTable(int unused, QWidget* parent);
};

class WNCONTROLS_AUTOTEST_EXPORT CTradeTypeTableModel : public QY::IBaseHpfTableModel
{
public:
    CTradeTypeTableModel();

    int columnCount() override;
    QString columnHeader(int column) override;
    QVariant::Type columnType(int column) override;
    QString getStatDispalyQString(int column) override;
    bool columnFlashChange(int column) override;
    const QColor* getBackgroundColor(int row) override;
    CFlags<utils::EFormatNumberFlag> columnFlag(int column) override;
};

class WNCONTROLS_AUTOTEST_EXPORT CTradeTypeTableData : public QY::IBaseHpfTableData
{
public:
    explicit CTradeTypeTableData(const QString& name);

    const QString& name() const { return m_strName; }

    QString getDisplayQString(int column) override;
    QString getQString(int column) override;
    int getInt(int column) override;
    double getDouble(int column) override;
    long long getLongLong(int column) override;
    const QColor* getColor(int column) override;
    // The name in UTF-8.
    std::string key() override;

private:
    QString m_strName;
};

} // namespace WN
