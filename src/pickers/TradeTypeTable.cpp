/*
 * Supplies the table, model and row data for the pop-up's single column of trade-type names. A row
 * holds nothing but its name, which serves as display text, string value and key, so the numeric
 * getters return constants.
 */
#include "TradeTypeTable.h"

#include "CustomTableDataModel.h"

#include "foundation/SharedHelpers.h"

#include "uiresource/UiResource.h"

#include <QScrollBar>
#include <QTableView>

namespace WN {
namespace {

const int kTradeTypeTableId = 4;

} // namespace

// The id passed in is ignored; each instance takes the fixed kTradeTypeTableId.
CTradeTypeTable::CTradeTypeTable(int, QWidget* parent)
    : QY::CStandardHpfTable(kTradeTypeTableId, parent, QY::MenuAll)
{
    // Clears the statistics-row bit and keeps the other flags the base has set.
    setFlag(flag() & ~QY::TableFlagStatRow);
    tableView()->horizontalScrollBar()->setEnabled(false);
}

CTradeTypeTableModel::CTradeTypeTableModel()
    : QY::IBaseHpfTableModel(true)
{
}

int CTradeTypeTableModel::columnCount()
{
    return 1;
}

QString CTradeTypeTableModel::columnHeader(int)
{
    return QStringLiteral("业务类别");
}

QVariant::Type CTradeTypeTableModel::columnType(int)
{
    return QVariant::String;
}

QString CTradeTypeTableModel::getStatDispalyQString(int)
{
    return QString();
}

bool CTradeTypeTableModel::columnFlashChange(int)
{
    return false;
}

const QColor* CTradeTypeTableModel::getBackgroundColor(int row)
{
    // Takes the colour from a helper by row number, so it belongs to the position and does not
    // move with a row's data when sorted.
    return selectComboRowBackground(row);
}

CFlags<utils::EFormatNumberFlag> CTradeTypeTableModel::columnFlag(int)
{
    return CFlags<utils::EFormatNumberFlag>();
}

CTradeTypeTableData::CTradeTypeTableData(const QString& name)
    : m_strName(name)
{
}

QString CTradeTypeTableData::getDisplayQString(int)
{
    return m_strName;
}

QString CTradeTypeTableData::getQString(int)
{
    return m_strName;
}

int CTradeTypeTableData::getInt(int)
{
    return 0;
}

double CTradeTypeTableData::getDouble(int)
{
    return 0.0;
}

long long CTradeTypeTableData::getLongLong(int)
{
    return 1;
}

const QColor* CTradeTypeTableData::getColor(int)
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_text_default"));
}

std::string CTradeTypeTableData::key()
{
    // Rows with equal names have equal keys, so the key tells rows apart only while names are
    // unique.
    return qsToS(m_strName);
}

} // namespace WN
