/*
 * Supplies the pop-up's table with its content: the model answers for the two columns and their
 * look, and each row wraps one shared item. Column 1 shows the item's name, which is also what the
 * pop-up's search filters on. The row's key ties it to its check box and to the owner's ticked
 * set, so it has to differ between items.
 */
#include "CustomTableDataModel.h"

#include "foundation/SharedHelpers.h"

#include "uiresource/UiResource.h"

#include <climits>
#include <limits>

namespace WN {

const QColor* selectComboRowBackground(int row)
{
    return QY::CUiResource::instance()->getColor(row % 2 != 0 ? QStringLiteral("clr_table_background2")
                                                              : QStringLiteral("clr_table_background"));
}

CCustomTableDataModel::CCustomTableDataModel(const QString& noun)
    : QY::IBaseHpfTableModel(true)
    , m_strNoun(noun)
{
}

int CCustomTableDataModel::columnCount()
{
    return 2;
}

QString CCustomTableDataModel::columnHeader(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("选择");
    case 1:
        // With the noun "产品" the header reads "产品名称".
        return m_strNoun + QStringLiteral("名称");
    default:
        return QString();
    }
}

QVariant::Type CCustomTableDataModel::columnType(int column)
{
    return column == 0 || column == 1 ? QVariant::String : QVariant::Invalid;
}

QString CCustomTableDataModel::getStatDispalyQString(int)
{
    return QString();
}

bool CCustomTableDataModel::columnFlashChange(int)
{
    return false;
}

const QColor* CCustomTableDataModel::getBackgroundColor(int row)
{
    return selectComboRowBackground(row);
}

CFlags<utils::EFormatNumberFlag> CCustomTableDataModel::columnFlag(int)
{
    return CFlags<utils::EFormatNumberFlag>();
}

QString CCustomTableDataMainData::getDisplayQString(int column)
{
    return getQString(column);
}

QString CCustomTableDataMainData::getQString(int column)
{
    // The check-box column, and a row whose item is not set, give an empty text.
    return column == 1 && m_pItem ? m_pItem->name : QString();
}

int CCustomTableDataMainData::getInt(int)
{
    // The numeric getters ignore the column, as both columns hold text.
    return INT_MAX;
}

double CCustomTableDataMainData::getDouble(int)
{
    return std::numeric_limits<double>::max();
}

long long CCustomTableDataMainData::getLongLong(int)
{
    return LLONG_MAX;
}

const QColor* CCustomTableDataMainData::getColor(int)
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_default"));
}

std::string CCustomTableDataMainData::key()
{
    // tickRow compares this with the event's key turned into UTF-8, so both sides must keep that
    // encoding.
    return m_pItem ? qsToS(m_pItem->key) : std::string();
}

} // namespace WN
