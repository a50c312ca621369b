#pragma once
// Saved layouts of the field-driven tables name a column by the field it
// shows, so that a layout saved before the columns were built in another
// order restores each field's place and width, and a column without a field
// by its column id (several such columns would all meet under -1).

#include "basewidget/BaseTableSetting.h"

#include <QList>
#include <QMap>

#include <vector>

namespace WN {
namespace field_layout {

// The column a saved reference names: the column of the field, else the
// column itself when it is one of the columns without a field; -1 for none.
int columnOfReference(const QMap<int, int>& fieldToColumn, const std::vector<int>& fieldless, int reference);

// Turns a saved part's references into columns. Entries naming nothing the
// table shows, or a column placed already, are dropped; the columns the
// layout does not name are appended (the fields by ascending id, then the
// columns without a field in the order given).
void placeColumns(const QMap<int, int>& fieldToColumn, const std::vector<int>& fieldless,
                  QY::CBaseTableFrameSetting& frame, QList<QY::CBaseTableColumnSetting>& columns);

} // namespace field_layout
} // namespace WN
