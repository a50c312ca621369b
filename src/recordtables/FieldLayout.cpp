/*
 * Resolves the references of a saved layout against the current table: placeColumns maps the sort
 * column and then the listed entries through columnOfReference, rewriting frame and columns in
 * place.
 */
#include "FieldLayout.h"

#include <QSet>

#include <algorithm>

namespace WN {
namespace field_layout {

int columnOfReference(const QMap<int, int>& fieldToColumn, const std::vector<int>& fieldless, int reference)
{
    const auto it = fieldToColumn.constFind(reference);
    // The field map is asked first, so a number that is both a mapped field and a fieldless column
    // id means the field.
    if (it != fieldToColumn.constEnd())
        return it.value();
    return std::find(fieldless.begin(), fieldless.end(), reference) != fieldless.end() ? reference : -1;
}

void placeColumns(const QMap<int, int>& fieldToColumn, const std::vector<int>& fieldless,
                  QY::CBaseTableFrameSetting& frame, QList<QY::CBaseTableColumnSetting>& columns)
{
    const int sortColumn = columnOfReference(fieldToColumn, fieldless, frame.m_iSortColumn);
    // A sort reference that resolves to nothing is left as it was saved.
    if (sortColumn != -1)
        frame.m_iSortColumn = sortColumn;
    // Every shown column is placed once: by the list where it names the
    // column, appended otherwise.
    QSet<int> placed;
    for (auto it = columns.begin(); it != columns.end();) {
        const int column = columnOfReference(fieldToColumn, fieldless, it->m_iColumn);
        // With fields 7 and 9 at columns 0 and 1, saved entries 9, 7, 9 become columns 1, 0.
        if (column == -1 || placed.contains(column)) {
            it = columns.erase(it);
            continue;
        }
        placed.insert(column);
        it->m_iColumn = column;
        ++it;
    }
    const auto append = [&](int column) {
        if (placed.contains(column))
            return;
        placed.insert(column);
        QY::CBaseTableColumnSetting entry;
        entry.m_iColumn = column;
        entry.m_iHidden = 0;
        columns.append(entry);
    };
    for (auto it = fieldToColumn.constBegin(); it != fieldToColumn.constEnd(); ++it)
        append(it.value());
    for (const int column : fieldless)
        append(column);
}

} // namespace field_layout
} // namespace WN
