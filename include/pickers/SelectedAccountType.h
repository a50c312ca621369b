#pragma once
// What a picker's selection names: an account group (the key is the group's
// name) or a single account (the key is the account's key).

namespace WN {

enum ESelectedAccountType : int {
    SelectedAccountGroup = 0,
    SelectedAccountSingle = 1,
};

} // namespace WN
