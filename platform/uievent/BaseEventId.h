#pragma once
// Ids of the events that the base widget library raises. The values are the
// ones the control library and the host compare as plain ints: never renumber.
// Named apart from the control library's own list so both can be in scope.
//
// When they are raised: a change made by code raises the change events of a
// combo box (70, 72: every change of its current index, see
// basewidget/ComboBox.h) but never a check box's 66, which follows a user's
// click only (setChecked raises nothing), as Qt's clicked() does.

namespace QY {

enum EBaseEventId {
    BaseEventButtonClicked = 5,        // a = button id; in dialogs a 0 OK, 1 Cancel
    BaseEventLinkClicked = 9,          // a = id of the text link
    BaseEventScrollBarMoved = 15,      // a = scroll bar id
    BaseEventRowClicked = 16,          // a = table id, b = the row clicked
    BaseEventColumnsChanged = 34,      // a = table id: the columns were built again
    BaseEventRowHovered = 43,          // a = table id, b = table row under the pointer
    BaseEventCellEdited = 48,          // data -> the edited cell's row, column and text
    BaseEventTableMenuAction = 50,     // a = menu entry (EBaseTableMenuAction), b = row (-1 none)
    BaseEventColumnRepaint = 58,       // a = a delegate's column: the table repaints it
    BaseEventCheckBoxToggled = 66,     // a = check box id, b 1 = now checked; user clicks only
    BaseEventSelectionChanged = 70,    // a = combo id, b = index, data -> the chosen item's QVariant
    BaseEventComboIndexChanged = 72,   // a = combo box id, b = index
    BaseEventComboActivated = 73,      // a = combo box id, b = index chosen by the user
    BaseEventLineEditSpin = 95,        // a = the line edit's id, b 1 stepped up, -1 stepped down
    BaseEventSearchTextChanged = 100,
    BaseEventParameterCellEdited = 115, // a = the parameter cell's id: its editing ended
    BaseEventRowCheckChanged = 225,    // text = row key, b 2 now checked, 0 now unchecked
    BaseEventRowCheckToggled = 226,    // a 0, b = the row is now checked, text = row key
    BaseEventFocusNavigate = 237,      // a = sender id, b 1 to the next control, 0 to the previous
    BaseEventAutoCompleteChosen = 247,
    BaseEventCodeChosen = 1097,        // a = code edit id, text = the code; b 104: set by the host
};

} // namespace QY
