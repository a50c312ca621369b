#pragma once
// Ids of the events that the base widget library raises. The values are the
// ones the control library and the host compare as plain ints: never renumber.
// Named apart from the control library's own list so both can be in scope.

namespace QY {

enum EBaseEventId {
    BaseEventButtonClicked = 5,        // a = button id; in dialogs a 0 OK, 1 Cancel
    BaseEventLinkClicked = 9,          // a = id of the text link
    BaseEventScrollBarMoved = 15,      // a = scroll bar id
    BaseEventRowHovered = 43,          // b = table row under the pointer
    BaseEventCellEdited = 48,
    BaseEventTableMenuAction = 50,
    BaseEventCheckBoxToggled = 66,     // a = check box id, b 1 = now checked
    BaseEventSelectionChanged = 70,
    BaseEventComboIndexChanged = 72,   // a = combo box id
    BaseEventLineEditSpin = 95,        // a = the line edit's id, b 1 stepped up, -1 stepped down
    BaseEventSearchTextChanged = 100,
    BaseEventParameterCellEdited = 115, // a = the parameter cell's id: its editing ended
    BaseEventRowCheckToggled = 226,
    BaseEventAutoCompleteChosen = 247,
    BaseEventCodeChosen = 1097,
};

} // namespace QY
