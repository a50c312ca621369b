#pragma once
// Event ids that the base widget library's tables and column delegates
// raise or take. Their values are shared with the host and with the
// library's event list: never renumber.

namespace QY {

enum ETableEventId {
    // a = table id, b = the row clicked.
    TableEventRowClicked = 16,
    // a = table id: the table's columns were built again.
    TableEventColumnsChanged = 34,
    // a = table id, b = the row under the pointer.
    TableEventRowHovered = 43,
    // data -> the edited cell's row, column and text.
    TableEventCellEdited = 48,
    // a = the menu entry chosen (EBaseTableMenuAction), b = the row it was
    // opened on (-1 for none).
    TableEventMenuAction = 50,
    // a = a delegate's column: the table repaints that column.
    TableEventColumnRepaint = 58,
    // text = row key, b 2 now checked, 0 now unchecked.
    TableEventRowCheckChanged = 225,
    // a 0, b = the row is now checked, text = row key.
    TableEventRowCheckToggled = 226,
};

} // namespace QY
