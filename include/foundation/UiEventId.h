#pragma once
// The integer ids of the events that controls deliver to their parents.
// The values are shared with the base widget library and the host, which
// compare them as plain ints: never renumber.
//
// Payload convention unless an id says otherwise: a = the sender's id,
// b = a value (state, count, delta), text empty, data null.

enum EUiEventId {
    // Raised by the base widget library (and by some controls here).
    EventMouseEntered = 0,          // pointer entered the price-ladder table
    EventMouseLeft = 1,             // pointer left the price-ladder table
    EventButtonClicked = 5,         // a = button id; in dialogs a 0 OK, 1 Cancel
    EventLinkClicked = 9,           // a = id of the text link or text button
    EventScrollBarMoved = 15,       // a 0 vertical, 1 horizontal
    EventTableEvent16 = 16,
    EventGridStrategyToggled = 17,  // grid quick-order panel's strategy check box
    EventTableEvent34 = 34,
    EventCellRightPressed = 39,     // right press on a T-board cell
    EventRowHovered = 43,           // b = table row under the pointer
    EventCellPressed = 44,          // left press on a T-board cell
    EventCellDoubleClicked = 45,    // double click on a T-board cell
    EventCellEdited = 48,           // data -> the edited cell's row, column and text
    EventTableMenuAction = 50,      // a 3 = "fit column widths"
    EventColumnRepaint = 58,        // a = delegate's column id: repaint that column
    EventCheckBoxToggled = 66,      // a = check box id, b 1 = now checked
    EventCompactIdChanged = 67,     // a 1
    EventSelectionChanged = 70,     // from a base combo: a = id, data -> chosen QVariant
    EventComboEvent71 = 71,
    EventComboIndexChanged = 72,    // a = combo box id
    EventComboEvent73 = 73,
    EventLineEditEvent95 = 95,      // a = the spin line edit's id
    EventPresetChosen = 96,         // preset button or volume edit of a rate/volume selector
    EventSearchTextChanged = 100,   // a pop-up's search line edit changed
    EventParameterCellEdited = 115, // a = the parameter cell whose editing finished
    EventRowCheckChanged = 225,     // text = row key, b 2 now checked, 0 now unchecked
    EventRowCheckToggled = 226,     // text = row key, b 1 = now checked
    EventFocusNavigate = 237,       // focus leaves for the next or previous control
    EventAutoCompleteChosen = 247,  // an auto-complete entry was chosen

    // Raised by the library's controls.
    EventAddInstrument = 1038,      // a -1, b 1 from the add button (0 a pick), text = code
    EventPlaceOrderAtPrice = 1052,  // b = operation type (18 buy, 19 sell), text = price
    EventOptionCombOrder = 1061,
    EventRateReferenceChanged = 1086,
    EventCodeChosen = 1097,         // text = the chosen instrument code
    EventCodeChanged = 1098,        // a = widget id, text = the new code
    EventDirectionChanged = 1099,   // a = widget id, b 1 long / buy, 0 short / sell
    EventQuotePriceTypeClicked = 1142,
    EventQuotePriceClicked = 1143,
    EventQuoteVolumeClicked = 1144,
    EventQuoteQuickOrder = 1146,
    EventExpandToggled = 1151,      // a = button id, b 1 expanded, 0 collapsed
    EventAccountTreeSelected = 1152, // b = ESelectedAccountType, text = group name or account key
    EventAccountSelected = 1188,    // a = combo id, b = ESelectedAccountType, text = key
    EventRefreshClicked = 1210,
    EventSplitterDragged = 1235,    // b = pointer offset from the press point
    EventSplitterFirstSideToggled = 1248,  // b = first pane now open (1) or closed (0)
    EventSplitterSecondSideToggled = 1249, // b = second pane now open (1) or closed (0)
    EventCancelOrders = 1254,       // grid panel: b = 18 buys, 19 sells, -1 all; cancel strip: a = 18/19, b = count, text = code
    EventLoginUserRemoved = 1280,   // a -1, b -1, text = removed user name
    EventVolumeSettingsClicked = 1285,
    EventPercentageChosen = 1313,
    EventCommandApprovalToggled = 1329, // a = selector id, b 1 approval on
    EventCommandModeChanged = 1330,     // a = selector id, b = new EKvCommandMode
    EventLockToggled = 1335,        // a = button id, b 1 locked, text = button text, data -> the button
    EventTradeTypeLabelClicked = 1336, // a = entry id 1..29, b = EKvTraderType bit
    EventTradeTypeStarToggled = 1337,  // a = star id 201..229, b = EKvTraderType bit
    EventRowDeleteClicked = 1385,   // a = widget id
    EventRowEditClicked = 1386,     // a = widget id
    EventLadderCellClicked = 1387,
    EventLadderCellEntered = 1388,
    EventLadderCellLeft = 1389,
    EventGridHedgeFlagChanged = 1401,
    EventGridAllAccountsToggled = 1402,
    EventGridCodeAreaPressed = 1403,
    EventGridPanelExpanded = 1404,
    EventOptionExpiryChosen = 1417,
    EventUnderlyingChanged = 1418,
};

// The enumerator's name ("EventButtonClicked"), or an empty string for an
// unknown value; hosts use it in traces.
#include "foundation/WnExport.h"

WNCONTROLS_EXPORT const char* uiEventIdName(int id);
