#pragma once
// Where the statement placement plugs into the account form. The form builds the tab "Financial
// Statement"; a placement installed here fills it and keeps the account's place on the statement.
// Without one the tab stays empty and the form skips the placement steps of saving.
//
// The account entry wizard steps through the same tabs: reaching the statement step shows the
// account's place as choosing the tab does.

#include <functional>
#include <memory>
#include <string_view>

namespace qrv {

class Control;
class Window;
class WindowManager;

class AccountFormPlacement {
public:
    virtual ~AccountFormPlacement() = default;
    // Adds the placement's controls inside the tab, while the window's control table is built.
    virtual void build(Window& window, const Control& tab) = 0;
    // The form has opened: format and department lists; changing: the placement of the account.
    virtual void open(WindowManager& form, bool changing) = 0;
    // The account number was accepted by the user (not during the OK pass).
    virtual void accountNumberAccepted(std::string_view accountNumber) = 0;
    // OK: pending placement changes are saved (a new account's inside its unit of work); false when
    // they could not be (the user was told why).
    [[nodiscard]] virtual bool savePending() = 0;
    // Whether the account is a member of a line item of the current statement format, or is placed
    // in the list shown and waits to be saved.
    virtual bool accountIsPlaced(std::string_view accountNumber) = 0;
    // The "Financial Statement" tab was brought to the front (by the user or the wizard).
    virtual void statementShown() {}
    // The save is about to ask about an account on no line item: the placement list takes the focus,
    // its tab brought to the front (nothing when the user's rights hide the tab).
    virtual void focusList() {}
};

using AccountFormPlacementFactory = std::function<std::unique_ptr<AccountFormPlacement>()>;

// Installs the placement every account form opened afterwards uses (an empty factory removes it).
void setAccountFormPlacement(AccountFormPlacementFactory factory);
std::unique_ptr<AccountFormPlacement> makeAccountFormPlacement();

}  // namespace qrv
