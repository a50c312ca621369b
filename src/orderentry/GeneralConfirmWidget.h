#pragma once
// The table of the order confirmation box (orderentry/GeneralConfirmBox.h):
// the widget that holds it, its model and its row, one row per order leg.

#include "foundation/WnExport.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/WidgetList.h"
#include "traderstruct/CodeOrderParam.h"

#include <QMap>
#include <QString>

#include <boost/enable_shared_from_this.hpp>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

namespace QY {
class CStandardHpfTable;
}

namespace WN {

// The columns of the box.
enum EGeneralConfirmColumn : int {
    ConfirmColumnSource = 0,
    ConfirmColumnAccount,
    ConfirmColumnAccountName,
    ConfirmColumnProduct,
    ConfirmColumnOrderType,
    ConfirmColumnOperation,
    ConfirmColumnCode,
    ConfirmColumnName,
    ConfirmColumnVolume,
    ConfirmColumnPrice,
    ConfirmColumnAmount,
    ConfirmColumnCount
};

// One leg as the box shows it.
class WNCONTROLS_AUTOTEST_EXPORT CGeneralConfirmTableData : public QY::IBaseHpfTableData
{
public:
    CGeneralConfirmTableData();
    ~CGeneralConfirmTableData() override;

    // Takes the leg of a data source's group: its estimate, its account's
    // coin decimals and its product.
    void load(int group, const QString& sourceName, const gqservice::CCodeOrderParam& leg);
    // Works out the precision and the estimated amount from the leg.
    void calcEstimatedAmount();

    QString getDisplayQString(int column) override;
    QString getQString(int column) override;
    int getInt(int column) override;
    double getDouble(int column) override;
    long long getLongLong(int column) override;
    const QColor* getColor(int column) override;
    std::string key() override;

    // A coin row's volume and amount are millionths: the statistics add
    // them as units, with the coin's quantity decimals.
    bool isPrecFactorAtttibute() override;
    int getPrecFactor() override;
    bool isPrecFactorColumn(int column) override;

    int group() const { return m_iGroup; }
    int precision() const { return m_iPrecision; }
    // The largest double: none.
    double estimatedAmount() const { return m_dEstimatedAmount; }
    bool isDigicoin() const { return m_bDigicoin; }
    const gqservice::CCodeOrderParam& order() const { return m_order; }

private:
    int m_iGroup = -1;
    int m_iPrecision = 2;
    double m_dEstimatedAmount = DBL_MAX;
    QString m_strSourceName;
    gqservice::CCodeOrderParam m_order;
    QString m_strProductName;
    bool m_bDigicoin = false;
    int m_iCoinQuantityPrec = 0;
};

class WNCONTROLS_AUTOTEST_EXPORT CGeneralConfirmModel
    : public QY::IBaseHpfTableModel
    , public boost::enable_shared_from_this<CGeneralConfirmModel>
{
public:
    CGeneralConfirmModel();
    ~CGeneralConfirmModel() override;

    int columnCount() override;
    QString columnHeader(int column) override;
    QVariant::Type columnType(int column) override;
    QString getStatDispalyQString(int column) override;
    bool columnFlashChange(int column) override;
    const QColor* getBackgroundColor(int row) override;
    CFlags<utils::EFormatNumberFlag> columnFlag(int column) override;
};

class WNCONTROLS_AUTOTEST_EXPORT CGeneralConfirmWidget : public QY::CWidgetList
{
    Q_OBJECT
public:
    using Params = std::map<std::string, std::vector<gqservice::CCodeOrderParam>>;

    explicit CGeneralConfirmWidget(QWidget* parent = nullptr);
    ~CGeneralConfirmWidget() override;

    // The headers first, then a row per leg; a leg whose key a row of this
    // load already has replaces that row.
    void loadParams(const Params& params, const QMap<int, QString>& headers);
    void clear();
    void setHeaderOverrides(const QMap<int, QString>& headers);

    QY::CStandardHpfTable* table() const { return m_pTable; }
    CGeneralConfirmModel* model() const { return m_pModel; }

    // The group the next data source takes.
    static int nextGroup();

private:
    QY::CStandardHpfTable* m_pTable = nullptr;
    // Not the table's: freed here, after the table.
    CGeneralConfirmModel* m_pModel = nullptr;
};

} // namespace WN
