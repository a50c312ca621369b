#pragma once
// A table whose columns hold several sub-cells per row, for subclasses in
// the host's libraries (beside its constructor its whole interface is
// protected). Each column is of one type, and a column delegate of the base
// widget library draws and takes its sub-cells:
//   0  check box        QY::CBaseTableColumnCheckBoxDelegate, one per row
//   1  combo boxes      QY::CBaseTableColumnMultiComboxDelegate
//   2  texts            QY::CBaseTableColumnMultiCellDelegate
//   3  line edits       QY::CBaseTableColumnMultiLineEditDelegate
// with as many sub-cells per row as addColumn's cells says (types 1 to 3).
// Another type is recorded and gets no delegate. The delegates report to
// the table (their events climb on to its parent unless a subclass consumes
// them).
//
// Rows are the table's row ids (the ordinary table's rows); a delegate
// keeps a row's sub-cells under the decimal text of its id, so sub-cells
// stay with their row when it moves (relocateRow, resort, sorting).
//
// Every setter returns 0. An operation on a column of another type, or
// whose delegate is missing or of another class, does nothing; a sub-cell
// index a column does not have is ignored. A column's type is read with an
// inserting look-up: a column never added counts as type 0 from then on.
//
// Outside keys: setRowKey records that an outside key (an order number, for
// example) shows at a row and level; setTextByKey then writes a text into
// every place recorded for the key, using the level as the sub-cell index.
// A multi-row number names one level of one row: 2 x row + level, level 1
// or 2. setRowKey ignores any other level. The key index only grows.
//
// GUI thread only; nothing is logged and nothing throws.

#include "foundation/WnExport.h"

#include "compositewidget/OddEvenRowTable.h"
#include "utils/FormatNumberFlag.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <string>
#include <utility>

namespace QY {

class CBaseTableColumnWidgetDelegate;

class WNCONTROLS_EXPORT CMultiCellTable : public COddEvenRowTable
{
    Q_OBJECT
public:
    // Context-menu flags 255; no column, no key.
    CMultiCellTable(int id, QWidget* parent);
    ~CMultiCellTable() override;

    using COddEvenRowTable::addColumn;

protected:
    enum EMultiCellColumnType {
        MultiCellCheckBox = 0,
        MultiCellCombox = 1,
        MultiCellText = 2,
        MultiCellLineEdit = 3,
    };

    // Sets the header, records the type and installs the type's delegate
    // (replacing the column's delegate); the table grows to hold the column.
    int addColumn(int column, int cells, int type, QString header);
    // The column's delegate when it is of the class its type names, else null.
    CBaseTableColumnWidgetDelegate* getBaseDelegate(int column);

    // Types 1 to 3: a sub-cell's text; the texts of sub-cells 0, 1, ... in
    // order (std::string: UTF-8).
    int setDelegateText(int row, int column, int cell, QString text);
    int setDelegateText(int row, int column, QVector<QString> texts);
    int setDelegateText(int row, int column, QVector<std::string> texts);
    // Type 0: the row's check box.
    int setDelegateVisible(int row, int column, bool on);
    int setDelegateEnabled(int row, int column, bool on);
    int setDelegateChecked(int row, int column, bool on);
    // Type 1: a sub-cell's current item (see the combo delegate); the row's
    // items, then sub-cells 0 and 1 set to item index.
    int setDelegateCurItem(int row, int column, int cell, QString text, int index);
    int setDelegateItems(int row, int column, const QStringList& items, const QVector<QVariant>& datas, int index,
                         int last);
    // Types 2 and 3: a number's text. The largest double (the missing value)
    // reads as 0. precision 65536: two decimals and "%"; else that many
    // decimals. The last two arguments are not read.
    int setDelegateDouble(int row, int column, int cell, double value, int precision, int,
                          CFlags<utils::EFormatNumberFlag>);
    // Types 2 and 3: the value rounded to a whole number (the largest double
    // reads as 0). The last three arguments are not read.
    int setDelegateInt(int row, int column, int cell, double value, int, int, CFlags<utils::EFormatNumberFlag>);
    // Types 1 to 3: the texts of every sub-cell of the row.
    void delegateText(int row, int column, QVector<QString>& out);
    // Types 1 and 2: the text of one sub-cell; out stays as it was for a cell
    // index outside the row's texts (and for type 3).
    void delegateText(int row, int column, int cell, QString& out);
    // Type 1: the data of every sub-cell's current item.
    void delegateData(int row, int column, QVector<QVariant>& out);

    int getMultiRow(int row, int level);
    // (row, level) of a multi-row number: odd m gives ((m - 1) / 2, 1), even
    // m gives ((m - 2) / 2, 2).
    std::pair<int, int> getRowAndLevelId(int multiRow);
    // column is not read.
    int setRowKey(int row, int column, int level, std::string key);
    int setTextByKey(int column, std::string key, std::string text);

private:
    static std::string rowKey(int row) { return std::to_string(row); }
    int columnType(int column) { return m_mapColumnTypes[column]; }

    QMap<int, int> m_mapColumnTypes;
    QMap<std::string, QSet<int>> m_mapKeyRows;
};

} // namespace QY
