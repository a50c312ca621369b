/*
 * Gives a table columns whose rows can carry several values each, through one delegate per column.
 * addColumn picks the delegate by column type; the setters and getters then look it up, check both
 * the type and the delegate's class, and address it by the row's key rather than its number. A
 * mismatch is passed over quietly: setters return 0 either way, and getters leave out as it was.
 * setRowKey and setTextByKey add a second route, from a caller's key to the places registered
 * under it.
 */
#include "recordtables/MultiCellTable.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/BaseTableColumnMultiCellDelegate.h"
#include "basewidget/BaseTableColumnMultiComboxDelegate.h"
#include "basewidget/BaseTableColumnMultiLineEditDelegate.h"
#include "commonhelper/StringConvert.h"

#include <cfloat>

namespace QY {

namespace {
// The precision that asks for a percentage.
constexpr int kPercentPrecision = 0x10000;

// DBL_MAX stands for a missing number; printed in 'f' format it would run to 309 digits. The
// comparison is exact, so only that value turns into 0.
double orZero(double value)
{
    return value == DBL_MAX ? 0.0 : value;
}
} // namespace

CMultiCellTable::CMultiCellTable(int id, QWidget* parent)
    : COddEvenRowTable(id, parent, MenuAll)
{
    setObjectName(QStringLiteral("CMultiCellTable"));
}

CMultiCellTable::~CMultiCellTable() = default;

// The table only grows here: column 5 in a table of three columns makes it six wide. An unknown
// type still gets its header and its recorded type, but no new delegate.
int CMultiCellTable::addColumn(int column, int cells, int type, QString header)
{
    if (column >= columnCount())
        setColumnCount(column + 1);
    setColumnHeader(column, header);
    m_mapColumnTypes[column] = type;
    CBaseTableColumnWidgetDelegate* delegate = nullptr;
    switch (type) {
    case MultiCellCheckBox:
        delegate = new CBaseTableColumnCheckBoxDelegate(column, this);
        break;
    case MultiCellCombox:
        delegate = new CBaseTableColumnMultiComboxDelegate(column, cells, this);
        break;
    case MultiCellText:
        delegate = new CBaseTableColumnMultiCellDelegate(column, cells, this);
        break;
    case MultiCellLineEdit:
        delegate = new CBaseTableColumnMultiLineEditDelegate(column, cells, this);
        break;
    default:
        return 0;
    }
    setColumnDelegate(column, delegate);
    return 0;
}

// Returns the column's delegate only when its class fits the column's type; null for another
// class, an absent delegate or an unknown type.
CBaseTableColumnWidgetDelegate* CMultiCellTable::getBaseDelegate(int column)
{
    CBaseTableColumnWidgetDelegate* delegate = columnDelegate(column);
    switch (columnType(column)) {
    case MultiCellCheckBox:
        return dynamic_cast<CBaseTableColumnCheckBoxDelegate*>(delegate) ? delegate : nullptr;
    case MultiCellCombox:
        return dynamic_cast<CBaseTableColumnMultiComboxDelegate*>(delegate) ? delegate : nullptr;
    case MultiCellText:
        return dynamic_cast<CBaseTableColumnMultiCellDelegate*>(delegate) ? delegate : nullptr;
    case MultiCellLineEdit:
        return dynamic_cast<CBaseTableColumnMultiLineEditDelegate*>(delegate) ? delegate : nullptr;
    default:
        return nullptr;
    }
}

int CMultiCellTable::setDelegateText(int row, int column, int cell, QString text)
{
    const int type = columnType(column);
    // This tests a range of enumerators, so reordering them or inserting one can change which
    // column types pass.
    if (type < MultiCellCombox || type > MultiCellLineEdit)
        return 0;
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiCellBaseDelegate*>(columnDelegate(column)))
        delegate->setItemText(rowKey(row), text, cell);
    return 0;
}

int CMultiCellTable::setDelegateText(int row, int column, QVector<QString> texts)
{
    for (int i = 0; i < texts.size(); ++i)
        setDelegateText(row, column, i, texts[i]);
    return 0;
}

int CMultiCellTable::setDelegateText(int row, int column, QVector<std::string> texts)
{
    QVector<QString> converted;
    converted.reserve(texts.size());
    for (const std::string& text : texts)
        converted.append(sToQs(text));
    return setDelegateText(row, column, converted);
}

int CMultiCellTable::setDelegateVisible(int row, int column, bool on)
{
    if (columnType(column) != MultiCellCheckBox)
        return 0;
    // Type and delegate are stored apart, so the cast is tested as well; it gives null for an
    // absent delegate or one of another class.
    if (auto* delegate = dynamic_cast<CBaseTableColumnCheckBoxDelegate*>(columnDelegate(column)))
        delegate->setItemVisible(rowKey(row), on, true);
    return 0;
}

int CMultiCellTable::setDelegateEnabled(int row, int column, bool on)
{
    if (columnType(column) != MultiCellCheckBox)
        return 0;
    if (auto* delegate = dynamic_cast<CBaseTableColumnCheckBoxDelegate*>(columnDelegate(column)))
        delegate->setItemEnabled(rowKey(row), on, true);
    return 0;
}

int CMultiCellTable::setDelegateChecked(int row, int column, bool on)
{
    if (columnType(column) != MultiCellCheckBox)
        return 0;
    if (auto* delegate = dynamic_cast<CBaseTableColumnCheckBoxDelegate*>(columnDelegate(column)))
        delegate->setItemChecked(rowKey(row), on, true, true);
    return 0;
}

int CMultiCellTable::setDelegateCurItem(int row, int column, int cell, QString text, int index)
{
    if (columnType(column) != MultiCellCombox)
        return 0;
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiComboxDelegate*>(columnDelegate(column)))
        delegate->setCurItem(rowKey(row), text, cell, index);
    return 0;
}

int CMultiCellTable::setDelegateItems(int row, int column, const QStringList& items, const QVector<QVariant>& datas,
                                      int index, int last)
{
    if (columnType(column) != MultiCellCombox)
        return 0;
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiComboxDelegate*>(columnDelegate(column))) {
        const std::string key = rowKey(row);
        // The list is set first, then the same index is applied to cells 0 and 1, so that both
        // choose from the new items.
        delegate->setItems(key, items, datas, last);
        delegate->setCurItem(key, QString(), 0, index);
        delegate->setCurItem(key, QString(), 1, index);
    }
    return 0;
}

int CMultiCellTable::setDelegateDouble(int row, int column, int cell, double value, int precision, int,
                                       CFlags<utils::EFormatNumberFlag>)
{
    const int type = columnType(column);
    if (type != MultiCellText && type != MultiCellLineEdit)
        return 0;
    auto* delegate = dynamic_cast<CBaseTableColumnMultiCellBaseDelegate*>(columnDelegate(column));
    if (!delegate)
        return 0;
    const double number = orZero(value);
    // A percentage gets two decimals and no scaling: 12.5 gives 12.50%, not 1250.00%. With
    // precision 3 the same value gives 12.500.
    const QString text = precision == kPercentPrecision ? QString::number(number, 'f', 2) + QStringLiteral("%")
                                                        : QString::number(number, 'f', precision);
    delegate->setItemText(rowKey(row), text, cell);
    return 0;
}

int CMultiCellTable::setDelegateInt(int row, int column, int cell, double value, int, int,
                                    CFlags<utils::EFormatNumberFlag>)
{
    const int type = columnType(column);
    if (type != MultiCellText && type != MultiCellLineEdit)
        return 0;
    // The double is rounded to a whole number in 'f' format, which never switches to an exponent:
    // 1234567.8 gives 1234568.
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiCellBaseDelegate*>(columnDelegate(column)))
        delegate->setItemText(rowKey(row), QString::number(orZero(value), 'f', 0), cell);
    return 0;
}

void CMultiCellTable::delegateText(int row, int column, QVector<QString>& out)
{
    const int type = columnType(column);
    if (type < MultiCellCombox || type > MultiCellLineEdit)
        return;
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiCellBaseDelegate*>(columnDelegate(column)))
        delegate->itemText(rowKey(row), out);
}

// Fetches all the cells and picks one. Line edit columns are not answered, unlike in the overload
// above; for those, or for a cell out of range, out is left unchanged.
void CMultiCellTable::delegateText(int row, int column, int cell, QString& out)
{
    const int type = columnType(column);
    if (type != MultiCellCombox && type != MultiCellText)
        return;
    QVector<QString> texts;
    delegateText(row, column, texts);
    if (cell >= 0 && cell < texts.size())
        out = texts[cell];
}

void CMultiCellTable::delegateData(int row, int column, QVector<QVariant>& out)
{
    if (columnType(column) != MultiCellCombox)
        return;
    if (auto* delegate = dynamic_cast<CBaseTableColumnMultiComboxDelegate*>(columnDelegate(column)))
        delegate->getItemData(rowKey(row), out);
}

// Packs a row and its level, 1 or 2, into one number: row 3 gives 7 and 8. getRowAndLevelId must
// stay the exact inverse.
int CMultiCellTable::getMultiRow(int row, int level)
{
    return 2 * row + level;
}

// Odd numbers are level 1 and even ones level 2: 7 gives (7 - 1) / 2, row 3, and 8 gives (8 - 2) /
// 2, row 3 as well.
std::pair<int, int> CMultiCellTable::getRowAndLevelId(int multiRow)
{
    if (multiRow % 2 != 0)
        return {(multiRow - 1) / 2, 1};
    return {(multiRow - 2) / 2, 2};
}

int CMultiCellTable::setRowKey(int row, int, int level, std::string key)
{
    // Only levels 1 and 2 have multi-row numbers of their own: another level
    // would be read back as a level of a neighbouring row.
    if (level != 1 && level != 2)
        return 0;
    // Adds a place and removes none: a key given to several rows reaches them all, and the same
    // place given twice counts once.
    m_mapKeyRows[key].insert(getMultiRow(row, level));
    return 0;
}

// Writes to each place registered under the key, the level serving as the cell number: 7 reaches
// row 3, cell 1. An unknown key yields an empty set, so nothing is written.
int CMultiCellTable::setTextByKey(int column, std::string key, std::string text)
{
    const QSet<int> rows = m_mapKeyRows[key];
    const QString converted = sToQs(text);
    for (int multiRow : rows) {
        const std::pair<int, int> place = getRowAndLevelId(multiRow);
        setDelegateText(place.first, column, place.second, converted);
    }
    return 0;
}

} // namespace QY
